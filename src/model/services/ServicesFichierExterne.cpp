/*
 * Keeps files on disk in step with the rows that describe them, so that undoing a transaction
 * restores both. A changing method resolves the path under its kind's root, opens a transaction,
 * saves the former content in the rollback folder and records a step in the transaction's
 * TChangementsFichiersExternes. That object undoes its steps at rollback; at commit it hands them
 * to the parent, deletes the copies or leaves them for RollBack, which matches them with the rows.
 * FCopiesEnCours names the copies that open transactions still need. A second service only reads
 * content, after a check of the reading rules.
 */
#include "model/services/ServicesFichierExterne.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/application/DictionnaireExtensions.h"
#include "core/diagnostics/Journaux.h"
#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/CheminsSousRacine.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Hachage.h"
#include "core/system/Hexa.h"
#include "database/base/TransactionBase.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/netbase/NetBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/base/BaseXiKS.h"
#include "model/conteneurs/Associations.h"
#include "model/objets/FluxSerialisable.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServicesFichierExterne, NomFichierTropLong, "Le nom de fichier est trop long. Veuillez le renommer.")
KS_CHAINE_RESSOURCE(ServicesFichierExterne, CheminRefuse,
                    "Chemin de fichier externe refusé : \"%1\" doit rester sous le dossier de son genre")
KS_CHAINE_RESSOURCE(ServicesFichierExterne, GenreInconnu, "Genre de fichier externe sans dossier : %1")
KS_CHAINE_RESSOURCE(ServicesFichierExterne, EchecAnnulation, "Fichier externe non rétabli")
KS_CHAINE_RESSOURCE(ServicesFichierExterne, EchecNettoyage, "Copie de fichier externe non supprimée")

namespace {

using enum TypeCompteRenduActionFichierExterne;

const QString cNomChangementsFichiersExternes = QStringLiteral("FichiersExternes");

// The map is built at the first call, so a rule can be declared even while other static objects
// are being initialised.
std::map<uint32_t, TRegleLectureFichierExterne>& ReglesLecture() {
  static std::map<uint32_t, TRegleLectureFichierExterne> regles;
  return regles;
}

// Marked noreturn, so callers can use the checked stream or row on the next line without a return
// of their own.
[[noreturn]] void LeverContexteIncorrectFichierExterne() {
  Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
}

[[noreturn]] void LeverArticleInexistantFichierExterne() {
  Nouveau<TResultatBaseArticleInexistant>()->CreerException()->Declencher();
}

// A failure that nothing can raise to (a rollback, a commit): the journals.
void JournaliserFichierExterne(const QString& ATitre, const QString& ADetail) {
  // With no journal registered the failure is dropped, and the caller carries on with its
  // remaining steps either way.
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
    journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), ATitre, ADetail, 1);
}

// Hashes the whole buffer, whatever the stream's current position.
QString EmpreinteFlux(TMemoryStream& AFlux) { return OctetsEnHexa(HacherMD5Tampon(AFlux.Memory(), AFlux.Size())); }

bool EstEmpreinte(const QString& ATexte) {
  // An MD5 digest is 16 bytes, hence 32 hexadecimal digits.
  if (ATexte.size() != 32) return false;
  return std::all_of(ATexte.begin(), ATexte.end(), [](QChar c) { return std::isxdigit(c.unicode()) != 0 && c.unicode() < 0x80; });
}

// The size and digest of the file AChemin; false when it cannot be read.
bool DecrireFichier(const QString& AChemin, int64_t& ATaille, QString& AEmpreinte) {
  // The outputs count only when true is returned: ATaille is already set if the hashing then
  // fails.
  try {
    TFileStream fichier(AChemin, TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus);
    ATaille = fichier.Size();
    AEmpreinte = OctetsEnHexa(HacherMD5Flux(fichier));
    return ATaille >= 0;
  } catch (const Exception&) {
    return false;
  }
}

QString DossierDe(const QString& AChemin) { return QFileInfo(AChemin).absolutePath(); }

}  // namespace

// One rule per kind: a second declaration replaces the first, and an empty rule removes the entry,
// which brings back the default of LectureFichierExterneAutorisee.
void DeclarerRegleLectureFichierExterne(uint32_t AGenre, TRegleLectureFichierExterne ARegle) {
  if (ARegle)
    ReglesLecture()[AGenre] = ARegle;
  else
    ReglesLecture().erase(AGenre);
}

// Two conditions decide: the kind must have a root folder, and its rule, if one is declared, must
// accept the row. A kind with a root and no rule is readable.
bool LectureFichierExterneAutorisee(TBaseXiKS& ABase, const TypeFichierExterne& ALigne) {
  QString racine;
  ABase.XiFichierExterne()->RepertoireRacineDuGenre(ALigne.Genre, racine);
  if (racine.isEmpty()) return false;
  const auto it = ReglesLecture().find(ALigne.Genre);
  return it == ReglesLecture().end() || it->second(ABase, ALigne);
}

// ---------------------------------------------------------------------------
// The changes of files one transaction made, undone at its rollback.

class TChangementsFichiersExternes : public TInfosTransactionSupplementaire {
  KS_CLASSE(TChangementsFichiersExternes, TInfosTransactionSupplementaire)
 public:
  // These values travel through Enregistrer as uint8_t and are cast back there, so callers must
  // pass a value of this enum.
  enum class Genre : uint8_t { Creation, Reecriture, Renommage, Suppression };
  struct Etape {
    Genre Quoi;
    QString Chemin;   // the file changed (a renaming's new name)
    QString Ancien;   // a renaming's former name
    QString Copie;    // the former content; empty when there was no file
  };

  TChangementsFichiersExternes(TServiceFichierExterne* AService, ITransactionBase* ATransaction)
      : TInfosTransactionSupplementaire(cNomChangementsFichiersExternes), FService(AService), FTransaction(ATransaction) {}

  // Steps must be added in the order the changes happen, because Rollback relies on it.
  void Ajouter(Etape AEtape) { FEtapes.push_back(std::move(AEtape)); }

  void Rollback(bool) override {
    // Newest first. If a file was created as a and then renamed to b, b is moved back to a, then a
    // is deleted; in the other order a would be left behind.
    for (auto it = FEtapes.rbegin(); it != FEtapes.rend(); ++it) {
      if (!Annuler(*it)) {
        JournaliserFichierExterne(ServicesFichierExterne_RS_EchecAnnulation(), it->Chemin);
        continue;  // its copy stays: RollBack can still put it back
      }
      // After a deletion undone by a move the copy no longer exists, and this call merely takes
      // its name out of FCopiesEnCours.
      SupprimerCopie(it->Copie);
    }
    FEtapes.clear();
  }

  void Commit() override {
    Ptr<ITransactionBase> parent;
    FTransaction->GetTransactionParente(parent);
    if (parent) {
      // The enclosing transaction may still roll back: it takes the changes over.
      TChangementsFichiersExternes& englobant = FService->Changements(parent.get());
      // Appended after the steps the parent already holds, which happened earlier, so the parent's
      // rollback still runs in reverse order.
      for (Etape& e : FEtapes) englobant.Ajouter(std::move(e));
    } else if (FService->CommitsDurables()) {
      // The commit is on the disk (its commands journalled): the copies served their turn.
      for (const Etape& e : FEtapes) SupprimerCopie(e.Copie);
    } else {
      // The commit lasts only once the base is saved whole: until then a
      // crash brings back the saved rows, which the copies still match.
      // The first copy of a row since the save is the one a crash needs.
      for (const Etape& e : FEtapes) {
        // No former content was saved for this step, so there is nothing to keep or drop.
        if (e.Copie.isEmpty()) continue;
        const QFileInfo copie(e.Copie);
        // Cuts the suffix off: 12.2 gives 12, the name NomCopieLibre tries first. While 12 exists,
        // 12.2 is deleted. The copy 12 itself stays on the disk and only leaves FCopiesEnCours, so
        // that RollBack and the cleanup may take it.
        const QString premiere = TPath::Make(copie.absolutePath(), copie.fileName().section(u'.', 0, 0));
        if (premiere != e.Copie && TFile::Exists(premiere))
          SupprimerCopie(e.Copie);
        else
          FService->OublierCopie(e.Copie);
      }
    }
    FEtapes.clear();
  }

 private:
  // Returns true when the former state stands again, including when it never changed: steps may be
  // recorded before the disk is touched, so the change itself may not have happened. False tells
  // Rollback to keep the copy.
  bool Annuler(const Etape& AEtape) {
    switch (AEtape.Quoi) {
      case Genre::Creation:
        // The step is recorded before the write, so the file may not exist yet; its absence counts
        // as undone.
        return !TFile::Exists(AEtape.Chemin) || TFile::Delete(AEtape.Chemin);
      case Genre::Suppression:
        // A deleted file is moved back from its copy (nothing stands at its place).
        if (!AEtape.Copie.isEmpty() && !TFile::Exists(AEtape.Chemin))
          return TDirectory::CreateDirectory(DossierDe(AEtape.Chemin)) && DeplacerFichier(AEtape.Copie, AEtape.Chemin);
        // A file still at its place, as when SupprimerFichierPhysique recorded the step but could
        // not delete, is handled like a rewriting: the copy is written over it.
        [[fallthrough]];
      case Genre::Reecriture:
        // No copy means that no file stood here before, so undoing the write is deleting its
        // result.
        if (AEtape.Copie.isEmpty()) return !TFile::Exists(AEtape.Chemin) || TFile::Delete(AEtape.Chemin);
        // The folder is made again first, as it may have gone since the copy was taken.
        return TDirectory::CreateDirectory(DossierDe(AEtape.Chemin)) && CopierFichier(AEtape.Copie, AEtape.Chemin, true);
      case Genre::Renommage:
        // The usual case: the new name holds the file and the former one is free, so one move
        // restores both.
        if (TFile::Exists(AEtape.Chemin) && !TFile::Exists(AEtape.Ancien)) return DeplacerFichier(AEtape.Chemin, AEtape.Ancien);
        // Moved already, or lost: the copy gives the former name its content.
        if (TFile::Exists(AEtape.Ancien)) return true;
        // Without a copy, as RenommerFichierPhysique records its step, a file found under neither
        // name cannot be rebuilt and the undo fails.
        return !AEtape.Copie.isEmpty() && TDirectory::CreateDirectory(DossierDe(AEtape.Ancien)) &&
               CopierFichier(AEtape.Copie, AEtape.Ancien, true);
    }
    // Reached only by a value outside the enum, which the cast from uint8_t could carry; it counts
    // as not undone.
    return false;
  }

  // A copy that cannot be deleted is journalled, not raised, since the rollback or commit has to
  // go on. It leaves FCopiesEnCours all the same, so SupprimerRollBackInformations can try it
  // again later.
  void SupprimerCopie(const QString& ACopie) {
    if (ACopie.isEmpty()) return;
    if (TFile::Exists(ACopie) && !TFile::Delete(ACopie))
      JournaliserFichierExterne(ServicesFichierExterne_RS_EchecNettoyage(), ACopie);
    FService->OublierCopie(ACopie);
  }

  // Held by a Ptr because Rollback and Commit still call the service when the transaction ends.
  Ptr<TServiceFichierExterne> FService;
  ITransactionBase* FTransaction;  // the owner
  std::vector<Etape> FEtapes;
};

// ---------------------------------------------------------------------------
// TServiceFichierExterne

TServiceFichierExterne::TServiceFichierExterne(TListeProxiesServicesInvocables* AListeProxies, TBaseXiKS* ABaseXiKS,
                                               IControleBase* AControleBase)
    : TServiceBaseTransactionnel(AListeProxies, ABaseXiKS),
      FTableFichierExterne(ABaseXiKS->XiFichierExterne()),
      FControleBase(AControleBase) {}

// Without a base control a commit counts as lasting at once; with one, only while its server is
// active. Commit uses the answer to choose between deleting the copies and keeping them.
bool TServiceFichierExterne::CommitsDurables() { return !FControleBase || FControleBase->GetServeurActif(); }

// Changing methods ask this before they touch the disk: in a simulation the rows may change within
// the transaction, but the files do not.
bool TServiceFichierExterne::SimulationEnCours() const { return BaseXi() && BaseXi()->SimulationEnCours(); }

void TServiceFichierExterne::DeclarerProxies() {
  // Local-only: never handed to a client, every call as bytes refused.
  RecenserProxy(Nouveau<TProxyServiceLocal>(IServiceFichierExterne::IID).get());
}

// Does nothing here. CreerFichier, CreerEnregistrementFichier and ModifierFichier call it before
// opening their transaction, so an exception raised from it leaves rows and files as they were.
void TServiceFichierExterne::AvantEcritureFichier(const QString&, TFluxSerialisable*) {}

// The result can be empty, when the table gives no folder; callers test for that before they build
// a path from it.
QString TServiceFichierExterne::RepertoireRollBack() {
  QString dossier;
  FTableFichierExterne->RepertoireTransaction(dossier);
  return dossier;
}

// The single way from a row's relative name to a full path in this service. It raises on an
// unknown kind, a refused name or a path too long, so callers that answer with a bool must catch.
QString TServiceFichierExterne::CheminSousGenre(uint32_t AGenre, const QString& ANom) {
  QString racine;
  FTableFichierExterne->RepertoireRacineDuGenre(AGenre, racine);
  // Tested before the name is resolved, which would otherwise be done against an empty root.
  if (racine.isEmpty()) throw Exception(ServicesFichierExterne_RS_GenreInconnu().arg(AGenre));
  QString chemin;
  if (!ResoudreSousRacine(racine, ANom, chemin)) throw ENomFichierRefuse(ServicesFichierExterne_RS_CheminRefuse().arg(ANom));
  // The limit bears on the full path, root included, and a path of exactly
  // LongueurMaxCheminFichierExterne characters is already refused.
  if (chemin.size() >= LongueurMaxCheminFichierExterne) throw Exception(ServicesFichierExterne_RS_NomFichierTropLong());
  return chemin;
}

// One object per transaction, found again by its name, so that the steps of successive calls in
// one transaction form a single ordered list.
TChangementsFichiersExternes& TServiceFichierExterne::Changements(ITransactionBase* ATransaction) {
  if (auto* changements = dynamic_cast<TChangementsFichiersExternes*>(ATransaction->GetInfoSupplementaire(cNomChangementsFichiersExternes)))
    return *changements;
  auto nouveaux = std::make_unique<TChangementsFichiersExternes>(this, ATransaction);
  // Taken before ownership moves to the transaction: moving the unique_ptr leaves the object at
  // the same address, so the reference stays good.
  TChangementsFichiersExternes& resultat = *nouveaux;
  std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> infos;
  infos.push_back(std::move(nouveaux));
  ATransaction->AjouterInfosSupplementaires(std::move(infos));
  return resultat;
}

// AGenre is here the sort of change, a TChangementsFichiersExternes::Genre value, and not the file
// kind that the same name means in the other methods. The copy passes to the transaction's list,
// which decides its end.
void TServiceFichierExterne::Enregistrer(ITransactionBase* ATransaction, uint8_t AGenre, const QString& AChemin,
                                         const QString& AAncien, const QString& ACopie) {
  if (!ATransaction) {
    // No transaction to undo it: the change stands, its copy is not needed.
    if (!ACopie.isEmpty()) {
      TFile::Delete(ACopie);
      OublierCopie(ACopie);
    }
    return;
  }
  Changements(ATransaction).Ajouter({TChangementsFichiersExternes::Genre(AGenre), AChemin, AAncien, ACopie});
}

// Returns an empty name when there is no file to save, which the recorded step then reads as an
// empty place. Otherwise the copy is finished when the name comes back, so the caller may change
// the file at once.
QString TServiceFichierExterne::CopierAvantChangement(uint32_t AIdent, const QString& AChemin) {
  if (!TFile::Exists(AChemin)) return {};
  const QString dossier = RepertoireRollBack();
  if (dossier.isEmpty() || !TDirectory::CreateDirectory(dossier))
    TResultatFichierExterne::Lever(CRFEX_ErreurCreationRepertoire, dossier);
  const QString copie = NomCopieLibre(dossier, AIdent);
  // Complete on the disk before the file changes (written beside, flushed, renamed).
  if (!CopierFichier(AChemin, copie, false) || !SynchroniserDossier(dossier))
    TResultatFichierExterne::Lever(CRFEX_ErreurCopieFlux, AChemin);
  // From here the cleanup and RollBack skip this copy, until OublierCopie releases it.
  FCopiesEnCours.insert(copie);
  return copie;
}

// For ident 12, with 12 on the disk and 12.1 held by a transaction, the result is 12.2. A name in
// FCopiesEnCours is taken even if its file has gone. The part before the dot must stay the ident:
// Commit and RollBack both read it back.
QString TServiceFichierExterne::NomCopieLibre(const QString& ADossier, uint32_t AIdent) {
  QString copie = TPath::Make(ADossier, QString::number(AIdent));
  for (int32_t k = 1; TFile::Exists(copie) || FCopiesEnCours.contains(copie); ++k)
    copie = TPath::Make(ADossier, QStringLiteral("%1.%2").arg(AIdent).arg(k));
  return copie;
}

// Gives the same kind of copy as CopierAvantChangement, but by moving the file, so the content is
// not duplicated and the caller has nothing left to delete.
QString TServiceFichierExterne::DeplacerAvantSuppression(uint32_t AIdent, const QString& AChemin,
                                                         const QString& ANomRelatif) {
  const QString dossier = RepertoireRollBack();
  if (dossier.isEmpty() || !TDirectory::CreateDirectory(dossier))
    TResultatFichierExterne::Lever(CRFEX_ErreurCreationRepertoire, dossier);
  const QString copie = NomCopieLibre(dossier, AIdent);
  if (!DeplacerFichier(AChemin, copie)) TResultatFichierExterne::Lever(CRFEX_ErreurSuppressionFichierPhysique, ANomRelatif);
  FCopiesEnCours.insert(copie);
  return copie;
}

// Only the name is released; the file, if there is one, stays on the disk.
void TServiceFichierExterne::OublierCopie(const QString& ACopie) { FCopiesEnCours.remove(ACopie); }

void TServiceFichierExterne::EcrireFichier(const QString& AChemin, TFluxSerialisable* AStream) {
  const QString dossier = DossierDe(AChemin);
  if (!TDirectory::CreateDirectory(dossier)) TResultatFichierExterne::Lever(CRFEX_ErreurCreationRepertoire, dossier);
  TMemoryStream& flux = AStream->Flux();
  // The whole content is written wherever the caller had stopped reading. The position is put back
  // before the result is tested, so a failed write that returns false restores it too.
  const int64_t position = flux.Position();
  flux.SetPosition(0);
  const bool ecrit = EcrireFichierEntier(AChemin, flux);
  flux.SetPosition(position);
  if (!ecrit) TResultatFichierExterne::Lever(CRFEX_ErreurCopieFlux, AChemin);
}

void TServiceFichierExterne::ReecrireFichier(uint32_t ANumero, ITransactionBase* ATransaction, const QString& AChemin,
                                             TFluxSerialisable* AStream) {
  // The copy is named after the row's Ident, not its number, because RollBack goes from the ident
  // back to the row.
  const uint32_t ident = FTableFichierExterne->Lire(ANumero).Ident;
  // Empty when the described file is missing: undoing then deletes what the write produced.
  const QString copie = CopierAvantChangement(ident, AChemin);
  // Recorded before the write: a write that fails half-way is undone too.
  Enregistrer(ATransaction, uint8_t(TChangementsFichiersExternes::Genre::Reecriture), AChemin, {}, copie);
  EcrireFichier(AChemin, AStream);
}

void TServiceFichierExterne::CreerFichier(const QString& ANomFichierRelatif, uint32_t AGenre,
                                          TFluxSerialisable* AStream, uint32_t& ANumeroCree) {
  // Stays 0 until the transaction has ended well, so a caller never receives the number of a row
  // that was undone.
  ANumeroCree = 0;
  if (!AStream) LeverContexteIncorrectFichierExterne();
  // The name is resolved and the hook run before the transaction opens, so a refusal by either
  // leaves nothing to undo.
  const QString chemin = CheminSousGenre(AGenre, ANomFichierRelatif);
  AvantEcritureFichier(ANomFichierRelatif, AStream);
  TTransactionService transaction(*this);
  uint32_t numero = 0;
  // The row comes before the file, because its Ident names the rollback copy.
  CreerEnregistrement(ANomFichierRelatif, AGenre, AStream->Flux().Size(), EmpreinteFlux(AStream->Flux()), numero);
  // A simulation creates the row and returns its number, but writes no file and takes no copy.
  if (SimulationEnCours()) {
    transaction.Terminer(nullptr);
    ANumeroCree = numero;
    return;
  }
  // A file no row described may lie at that name: put back if this is undone.
  const QString copie = CopierAvantChangement(FTableFichierExterne->Lire(numero).Ident, chemin);
  // An empty copy means the place was free, so undoing deletes the new file; otherwise undoing
  // writes the earlier file back over it.
  Enregistrer(transaction.Transaction(),
              uint8_t(copie.isEmpty() ? TChangementsFichiersExternes::Genre::Creation : TChangementsFichiersExternes::Genre::Reecriture), chemin, {},
              copie);
  EcrireFichier(chemin, AStream);
  transaction.Terminer(nullptr);
  ANumeroCree = numero;
}

void TServiceFichierExterne::CreerEnregistrement(const QString& ANomFichierRelatif, uint32_t AGenre, int64_t ATaille,
                                                 const QString& ACheckSum, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // Called for its refusals alone, as the path is not used: this method can be called without
  // going through CreerFichier.
  CheminSousGenre(AGenre, ANomFichierRelatif);
  // An empty digest is accepted, the state GestionFichierPhysiqueAbsent also leaves; any other
  // must have the form of an MD5 in hexadecimal.
  if (ATaille < 0 || !(ACheckSum.isEmpty() || EstEmpreinte(ACheckSum))) LeverContexteIncorrectFichierExterne();
  TypeFichierExterne ligne;
  FTableFichierExterne->InitialiserNouvelArticle(ligne);
  ligne.Genre = AGenre;
  ligne.CheminRelatif = ANomFichierRelatif;
  ligne.Taille = ATaille;
  // Stored in upper case whatever the caller sent.
  ligne.Checksum = ACheckSum.toUpper();
  ANumeroCree = FTableFichierExterne->CreerArticle(ligne);
}

// Adds a row for a file already in place. Size and digest are taken from AStream; the file on the
// disk is neither read nor written.
void TServiceFichierExterne::CreerEnregistrementFichier(const QString& ANomFichierRelatif, uint32_t AGenre,
                                                        TFluxSerialisable* AStream, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  if (!AStream) LeverContexteIncorrectFichierExterne();
  const QString chemin = CheminSousGenre(AGenre, ANomFichierRelatif);
  // No file at that name: returns without raising, and the 0 left in ANumeroCree tells the caller
  // that no row was made.
  if (!TFile::Exists(chemin)) return;
  AvantEcritureFichier(ANomFichierRelatif, AStream);
  TTransactionService transaction(*this);
  uint32_t numero = 0;
  CreerEnregistrement(ANomFichierRelatif, AGenre, AStream->Flux().Size(), EmpreinteFlux(AStream->Flux()), numero);
  transaction.Terminer(nullptr);
  ANumeroCree = numero;
}

void TServiceFichierExterne::ModifierNomFichier(uint32_t ANumeroFichierExterne, const QString& ANomFichierRelatif,
                                                bool ARenommageFichierPhysique) {
  if (!FTableFichierExterne->GetDonneesArticle(ANumeroFichierExterne)) LeverArticleInexistantFichierExterne();
  TypeFichierExterne ligne = FTableFichierExterne->Lire(ANumeroFichierExterne);
  // The former path is worked out from the row before its name is replaced; the kind, and so the
  // root, stays the same.
  const QString ancien = CheminSousGenre(ligne.Genre, ligne.CheminRelatif);
  const QString nouveau = CheminSousGenre(ligne.Genre, ANomFichierRelatif);
  TTransactionService transaction(*this);
  ligne.CheminRelatif = ANomFichierRelatif;
  // The row changes first. A refusal further down raises before the transaction is ended, so the
  // new name is not kept without its file.
  FTableFichierExterne->ModifierArticle(ANumeroFichierExterne, ligne);
  // With the same resolved path there is nothing to move, yet the row still takes the new text.
  // Without ARenommageFichierPhysique the row alone changes.
  if (ARenommageFichierPhysique && ancien != nouveau) {
    // Never over another file: a renaming onto a taken name is refused.
    if (!TFile::Exists(ancien) || TPath::Exists(nouveau))
      TResultatFichierExterne::Lever(CRFEX_ErreurRenommageFichierPhysique, ANomFichierRelatif);
    // Placed after the checks, so a simulation refuses a missing source or a taken name just as a
    // real run does.
    if (SimulationEnCours()) {
      transaction.Terminer(nullptr);
      return;
    }
    // The undo normally moves the file back; this copy serves when the file is found under neither
    // name.
    const QString copie = CopierAvantChangement(ligne.Ident, ancien);
    Enregistrer(transaction.Transaction(), uint8_t(TChangementsFichiersExternes::Genre::Renommage), nouveau, ancien, copie);
    if (!TDirectory::CreateDirectory(DossierDe(nouveau)) || !DeplacerFichier(ancien, nouveau))
      TResultatFichierExterne::Lever(CRFEX_ErreurRenommageFichierPhysique, ANomFichierRelatif);
  }
  transaction.Terminer(nullptr);
}

// With AFichierPhysiqueSeulement the row keeps its former size and digest, and so describes the
// old content until ModifierEnregistrement is called with the new one.
void TServiceFichierExterne::ModifierFichier(uint32_t ANumeroFichierExterne, TFluxSerialisable* AStream,
                                             bool AFichierPhysiqueSeulement) {
  if (!FTableFichierExterne->GetDonneesArticle(ANumeroFichierExterne)) LeverArticleInexistantFichierExterne();
  if (!AStream) LeverContexteIncorrectFichierExterne();
  TypeFichierExterne ligne = FTableFichierExterne->Lire(ANumeroFichierExterne);
  const QString chemin = CheminSousGenre(ligne.Genre, ligne.CheminRelatif);
  AvantEcritureFichier(ligne.CheminRelatif, AStream);
  TTransactionService transaction(*this);
  // A simulation skips the file but still updates the row below.
  if (!SimulationEnCours()) ReecrireFichier(ANumeroFichierExterne, transaction.Transaction(), chemin, AStream);
  if (!AFichierPhysiqueSeulement) {
    ligne.Taille = AStream->Flux().Size();
    ligne.Checksum = EmpreinteFlux(AStream->Flux());
    FTableFichierExterne->ModifierArticle(ANumeroFichierExterne, ligne);
  }
  transaction.Terminer(nullptr);
}

// The other half of ModifierFichier's file-only mode: it brings size and digest up to date without
// touching the disk. It returns true or raises, never false.
bool TServiceFichierExterne::ModifierEnregistrement(uint32_t ANumeroFichierExterne, TFluxSerialisable* AStream) {
  if (!AStream || !FTableFichierExterne->GetDonneesArticle(ANumeroFichierExterne))
    LeverArticleInexistantFichierExterne();
  TypeFichierExterne ligne = FTableFichierExterne->Lire(ANumeroFichierExterne);
  ligne.Taille = AStream->Flux().Size();
  ligne.Checksum = EmpreinteFlux(AStream->Flux());
  FTableFichierExterne->ModifierArticle(ANumeroFichierExterne, ligne);
  return true;
}

// Renames the file alone; the rows are left to the caller. Refused names, a missing source, a
// taken target and a failed move all come back as false.
bool TServiceFichierExterne::RenommerFichierPhysique(const QString& AAncienFichierRelatif,
                                                     const QString& ANouveauFichierRelatif, uint32_t AGenre) {
  QString ancien, nouveau;
  try {
    ancien = CheminSousGenre(AGenre, AAncienFichierRelatif);
    nouveau = CheminSousGenre(AGenre, ANouveauFichierRelatif);
  } catch (const Exception&) {
    return false;
  }
  // Nothing to move, so the answer is simply whether the file is there.
  if (ancien == nouveau) return TFile::Exists(ancien);
  if (!TFile::Exists(ancien) || TPath::Exists(nouveau)) return false;
  if (SimulationEnCours()) return true;
  TTransactionService transaction(*this);
  // Recorded without a copy, so undoing it depends on moving the file back.
  Enregistrer(transaction.Transaction(), uint8_t(TChangementsFichiersExternes::Genre::Renommage), nouveau, ancien, {});
  // Returns without calling Terminer, which leaves the step recorded above to be undone rather
  // than committed.
  if (!TDirectory::CreateDirectory(DossierDe(nouveau)) || !DeplacerFichier(ancien, nouveau)) return false;
  transaction.Terminer(nullptr);
  return true;
}

// Keeps the row and its name but marks its content as absent. An empty file also has size 0, yet
// its digest has 32 digits, so the cleared digest tells the two apart. It also means that no copy
// can match the row in RollBack.
void TServiceFichierExterne::GestionFichierPhysiqueAbsent(uint32_t ANumeroFichierExterne) {
  if (!FTableFichierExterne->GetDonneesArticle(ANumeroFichierExterne)) return;
  TypeFichierExterne ligne = FTableFichierExterne->Lire(ANumeroFichierExterne);
  ligne.Taille = 0;
  ligne.Checksum.clear();
  TTransactionService transaction(*this);
  FTableFichierExterne->ModifierArticle(ANumeroFichierExterne, ligne);
  transaction.Terminer(nullptr);
}

void TServiceFichierExterne::SupprimerFichier(uint32_t ANumeroFichierExterne, bool AAccepteFichierPhysiqueAbsent) {
  if (!FTableFichierExterne->GetDonneesArticle(ANumeroFichierExterne)) LeverArticleInexistantFichierExterne();
  const TypeFichierExterne ligne = FTableFichierExterne->Lire(ANumeroFichierExterne);
  const QString chemin = CheminSousGenre(ligne.Genre, ligne.CheminRelatif);
  TTransactionService transaction(*this);
  if (TFile::Exists(chemin)) {
    // The file itself becomes its rollback copy (moved, not copied): gone
    // from its place, put back by a rollback, dropped with the copies. In a
    // simulation it stays where it is.
    if (!SimulationEnCours()) {
      const QString copie = DeplacerAvantSuppression(ligne.Ident, chemin, ligne.CheminRelatif);
      Enregistrer(transaction.Transaction(), uint8_t(TChangementsFichiersExternes::Genre::Suppression), chemin, {},
                  copie);
    }
  } else if (!AAccepteFichierPhysiqueAbsent) {
    // Raised before the row is deleted, so a missing file blocks the deletion unless the caller
    // accepts it.
    TResultatFichierExterne::Lever(CRFEX_ErreurSuppressionFichierPhysique, ligne.CheminRelatif);
  }
  // The row goes in the same transaction: both stay, or both go.
  FTableFichierExterne->SupprimerArticle(ANumeroFichierExterne);
  transaction.Terminer(nullptr);
}

// Deletes the file and keeps its row. A missing row, a refused path, a missing file or a failed
// deletion gives false.
bool TServiceFichierExterne::SupprimerFichierPhysique(uint32_t ANumeroFichierExterne) {
  if (!FTableFichierExterne->GetDonneesArticle(ANumeroFichierExterne)) return false;
  const TypeFichierExterne ligne = FTableFichierExterne->Lire(ANumeroFichierExterne);
  QString chemin;
  try {
    chemin = CheminSousGenre(ligne.Genre, ligne.CheminRelatif);
  } catch (const Exception&) {
    return false;
  }
  if (!TFile::Exists(chemin)) return false;
  if (SimulationEnCours()) return true;
  TTransactionService transaction(*this);
  const QString copie = CopierAvantChangement(ligne.Ident, chemin);
  // Recorded between the copy and the deletion, so there is a step to undo even if Delete fails.
  Enregistrer(transaction.Transaction(), uint8_t(TChangementsFichiersExternes::Genre::Suppression), chemin, {}, copie);
  if (!TFile::Delete(chemin)) return false;
  transaction.Terminer(nullptr);
  return true;
}

// Removes the row alone: no file is touched and no step is recorded.
void TServiceFichierExterne::SupprimerArticle(uint32_t ANumeroFichierExterne) {
  if (!FTableFichierExterne->GetDonneesArticle(ANumeroFichierExterne)) LeverArticleInexistantFichierExterne();
  FTableFichierExterne->SupprimerArticle(ANumeroFichierExterne);
}

void TServiceFichierExterne::SupprimerFichiersObsoletes() {
  // The deletions below keep no copy and belong to no transaction, so they could not be taken back
  // after a simulation.
  if (SimulationEnCours()) return;
  TAssociationCardinalObjet* genres = FTableFichierExterne->GenresFichiers();
  if (!genres) return;
  std::vector<const TInfosGenreFichierExterne*> aNettoyer;
  uint32_t cle = 0;
  TObject* objet = nullptr;
  for (bool encore = genres->PremierCouple(cle, objet); encore; encore = genres->CoupleSuivant(cle, objet)) {
    const auto* infos = dynamic_cast<const TInfosGenreFichierExterne*>(objet);
    if (!infos) continue;
    // A kind must carry both options to be swept; with only one, its unknown files stay.
    const TypeOptionsGenreFichierExterne options = infos->Options();
    if (options.Contient(TypeOptionGenreFichierExterne::OGFEX_ASynchroniser) &&
        options.Contient(TypeOptionGenreFichierExterne::OGFEX_SuppressionFichiersObsoletes))
      aNettoyer.push_back(infos);
  }
  for (const TInfosGenreFichierExterne* infos : aNettoyer) {
    const QString racine = infos->RepertoireRacine();
    // A kind without a root, or whose root is not on the disk, is passed over and the others are
    // still treated.
    if (racine.isEmpty() || !TDirectory::Exists(racine)) continue;
    // Full paths, compared as exact strings with those of the recursive listing, so both must be
    // written in the same form.
    QSet<QString> decrits;
    for (uint32_t numero : FTableFichierExterne->IdentsParGenre(infos->Genre())) {
      QString chemin;
      // A row whose name does not resolve under the root protects no file.
      if (ResoudreSousRacine(racine, FTableFichierExterne->Lire(numero).CheminRelatif, chemin)) decrits.insert(chemin);
    }
    // Links to folders are not entered: nothing outside the root is touched.
    for (const QString& fichier : TDirectory::GetFilesRecursif(racine, QStringLiteral("*.*"), {}))
      if (!decrits.contains(fichier)) TFile::Delete(fichier);
    // The sub-folders left without file, the deepest first.
    QStringList dossiers;
    // Lists a folder after its own sub-folders: a/b comes before a, so if b was all that a held, a
    // is empty when its turn comes.
    std::function<void(const QString&)> lister = [&](const QString& ADossier) {
      for (const QString& nom : TDirectory::GetFiles(ADossier, QStringLiteral("*.*"), false)) {
        const QString sous = TPath::Make(ADossier, nom);
        // A link to a folder is neither entered nor listed for removal.
        if (TDirectory::Exists(sous) && !QFileInfo(sous).isSymLink()) {
          lister(sous);
          dossiers << sous;
        }
      }
    };
    // The root itself is not added to the list, so it stays even when nothing is left in it.
    lister(racine);
    // Hidden and system entries count as content, so a folder that holds only those is kept.
    for (const QString& dossier : dossiers)
      if (QDir(dossier).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        QDir().rmdir(dossier);
  }
}

// Drops the kept copies as well. Called before the base is saved whole, it would lose those that
// Commit left for RollBack.
void TServiceFichierExterne::SupprimerRollBackInformations() {
  const QString dossier = RepertoireRollBack();
  if (dossier.isEmpty() || !TDirectory::Exists(dossier)) return;
  for (const QString& nom : TDirectory::GetFiles(dossier, QStringLiteral("*"), false)) {
    const QString chemin = TPath::Make(dossier, nom);
    if (FCopiesEnCours.contains(chemin)) continue;  // an open transaction's
    // The copies made here are plain files, but a sub-folder found among them is removed with its
    // content. One failure is journalled and the loop goes on.
    const bool supprime = TDirectory::Exists(chemin) ? TDirectory::Delete(chemin, true) : TFile::Delete(chemin);
    if (!supprime) JournaliserFichierExterne(ServicesFichierExterne_RS_EchecNettoyage(), chemin);
  }
}

// Puts files back to match the rows as they are now loaded. Each copy goes through a series of
// checks, and one that fails a check is skipped without stopping the others.
void TServiceFichierExterne::RollBack() {
  const QString dossier = RepertoireRollBack();
  if (dossier.isEmpty() || !TDirectory::Exists(dossier)) return;
  QStringList noms = TDirectory::GetFiles(dossier, QStringLiteral("*"), true);
  // Sorted as text, 12 comes before 12.1, so the first copy taken for a row is tried first. Once a
  // copy is put back, the row's later ones are skipped if VerifierFichierPhysique finds the file
  // valid.
  std::sort(noms.begin(), noms.end());
  for (const QString& nom : noms) {
    const QString copie = TPath::Make(dossier, nom);
    if (FCopiesEnCours.contains(copie)) continue;
    bool ok = false;
    // Reverses NomCopieLibre: both 12 and 12.2 give 12. A name that does not start with a number,
    // or gives 0, is passed over.
    const uint32_t ident = nom.section(u'.', 0, 0).toUInt(&ok);
    if (!ok || ident == 0) continue;
    const uint32_t numero = FTableFichierExterne->NumeroDepuisIdent(ident);
    if (numero == 0) continue;  // a row deleted since
    bool valide = false;
    // A file that already agrees with its row is left alone, whatever the copies hold.
    if (FTableFichierExterne->VerifierFichierPhysique(numero, valide) && valide) continue;
    const TypeFichierExterne ligne = FTableFichierExterne->Lire(numero);
    int64_t taille = -1;
    QString empreinte;
    // Only the content the row describes comes back (see the header).
    if (!DecrireFichier(copie, taille, empreinte) || taille != ligne.Taille ||
        empreinte.compare(ligne.Checksum, Qt::CaseInsensitive) != 0)
      continue;
    QString chemin;
    try {
      chemin = CheminSousGenre(ligne.Genre, ligne.CheminRelatif);
    } catch (const Exception&) {
      // A row whose name is refused must not keep the other files from being put back.
      continue;
    }
    if (!TDirectory::CreateDirectory(DossierDe(chemin)) || !CopierFichier(copie, chemin, true))
      JournaliserFichierExterne(ServicesFichierExterne_RS_EchecAnnulation(), chemin);
  }
  // Runs last, once each copy has had its chance, and also removes those that matched no row.
  SupprimerRollBackInformations();
}

// Fills the caller's stream with its own copy of the bytes, so the loaded stream can be released
// on return.
void TServiceFichierExterne::GetStreamFichier(uint32_t ANumeroFichierExterne, TFluxSerialisable* AStream) {
  if (!AStream) LeverContexteIncorrectFichierExterne();
  const Ptr<TFluxSerialisable> flux = FTableFichierExterne->ChargerFichier(ANumeroFichierExterne);
  TMemoryStream& source = flux->Flux();
  TMemoryStream& cible = AStream->Flux();
  // Sized first, so that the buffer can take the copy and a longer former content is cut off.
  cible.SetSize(source.Size());
  // Skipped for an empty file, because memcpy needs valid pointers even for 0 bytes.
  if (source.Size() > 0) std::memcpy(cible.MemoireModifiable(), source.Memory(), std::size_t(source.Size()));
  // Rewound, so the caller reads from the first byte.
  cible.SetPosition(0);
}

// ---------------------------------------------------------------------------
// TServiceFichierExterneServeur

TServiceFichierExterneServeur::TServiceFichierExterneServeur(TListeProxiesServicesInvocables* AListeProxies,
                                                             TBaseXiKS* ABaseXiKS)
    : TServiceBaseTransactionnel(AListeProxies, ABaseXiKS), FTableFichierExterne(ABaseXiKS->XiFichierExterne()) {}

void TServiceFichierExterneServeur::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceFichierExterneServeur::IID)->Declaration);
  // The method and its argument are named as text, so renaming either in the interface needs the
  // same change here.
  SetSerialisateurNumeroArticle(description.get(), QStringLiteral("GetStreamFichierServeur"),
                                QStringLiteral("ANumeroFichierExterne"), FTableFichierExterne);
  if (TInfoMethodeServiceInvocable* methode = description->GetInfoMethodeDeNom(QStringLiteral("GetStreamFichierServeur")))
    methode->AutorisationsSpeciales = 8;
  // Built from the interface's description for TypeDeClientPlanning, unlike the local-only proxy
  // of TServiceFichierExterne.
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
}

void TServiceFichierExterneServeur::GetStreamFichierServeur(uint32_t ANumeroFichierExterne, TFluxSerialisable* AStream) {
  if (!AStream) LeverContexteIncorrectFichierExterne();
  // Null when there is no such row, which is tested before the row is dereferenced.
  const auto* ligne = static_cast<const TypeFichierExterne*>(FTableFichierExterne->GetDonneesArticle(ANumeroFichierExterne));
  // The downcast holds because the constructor takes a TBaseXiKS and passes it on as the service's
  // base.
  auto* base = static_cast<TBaseXiKS*>(BaseXi());
  // Not readable by the caller: as if there were no such row.
  if (!ligne || !LectureFichierExterneAutorisee(*base, *ligne))
    TResultatFichierExterne::Lever(CRFEX_ArticleInexistant);
  // Loaded only once the rules have accepted the row, so a refused call reads nothing from the
  // disk.
  const Ptr<TFluxSerialisable> flux = FTableFichierExterne->ChargerFichier(ANumeroFichierExterne);
  TMemoryStream& source = flux->Flux();
  TMemoryStream& cible = AStream->Flux();
  cible.SetSize(source.Size());
  if (source.Size() > 0) std::memcpy(cible.MemoireModifiable(), source.Memory(), std::size_t(source.Size()));
  cible.SetPosition(0);
}

void CreerServicesFichierExterne(TListeProxiesServicesInvocables* AListe, TBaseXiKS* ABaseXiKS,
                                 IControleBase* AControleBase) {
  // The new services are not stored here: each constructor receives AListe, through which they are
  // reached afterwards.
  Nouveau<TServiceFichierExterne>(AListe, ABaseXiKS, AControleBase);
  Nouveau<TServiceFichierExterneServeur>(AListe, ABaseXiKS);
}

KS_CLASSE_DEFINIE(TServiceFichierExterne)
KS_CLASSE_DEFINIE(TServiceFichierExterneServeur)

}  // namespace ks
