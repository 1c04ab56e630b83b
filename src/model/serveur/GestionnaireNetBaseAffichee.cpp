/*
 * Carries out the file operations on the displayed base, which is the one at rank 0 of the list of
 * bases: read, create, save, copy and close. Each free function that acts on it asks the
 * registered instanciator for a manager that lives for that call only, so the state that lasts is
 * in the list, not in the manager. The manager hands the real work to functions held in members
 * such as FILireBase; a missing reader, creator or saver makes the operation return false.
 * LireBaseAffichee asks for the current base to be closed before it calls LireBase, which itself
 * empties rank 0 without asking.
 */
#include "model/serveur/GestionnaireNetBaseAffichee.h"

#include <QFileInfo>
#include <algorithm>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/Progression.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/verification/VerificationBase.h"
#include "model/serveur/DernieresBasesOuvertes.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionnaireNetBaseAffichee, FichierInexistant, "Fichier inexistant ou inacessible (%s)")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAffichee, LectureImpossible, "Lecture de la base impossible")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAffichee, EnregistrerNouveauFormatSous,
                    "Enregistrer la base au nouveau format sous")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAffichee, EcritureEnErreur, "Ecriture du fichier en erreur")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAffichee, EnregistrementEnCours, "Enregistrement en cours...")
KS_CHAINE_RESSOURCE(GestionnaireNetBaseAffichee, ObjetSansParametrage,
                    "L'objet doit implémenter l'interface IParametrageCreationBase")

namespace gestionnaire_netbase_affichee {

// The option bytes of the progress displays: a percentage (reads and saves),
// an endless one (creations and copies).
constexpr uint8_t cProgressionPourcentageGNBA = 1u << uint8_t(TQSPatienceOption::QSPOPourcentageProgression);
// An option is the bit at the rank of its enumerator, so several could be joined with | in the
// same byte.
constexpr uint8_t cProgressionInfinieGNBA = 1u << uint8_t(TQSPatienceOption::QSPOInfinie);

// Hides a progress display however its step ends.
struct TMasquerProgressionGNBA {
  // Borrowed, and nil when nothing is displayed. The Ptr that owns the display must be declared
  // before this guard: locals are destroyed in reverse order, and Masquer needs the display alive.
  IProgression* Progression;
  ~TMasquerProgressionGNBA() {
    if (Progression) Progression->Masquer();
  }
};

// The registered instanciator; nil when none.
Ptr<IInstanciateurGestionNetBaseAffichee> InstanciateurGNBA() {
  Ptr<IInstanciateurGestionNetBaseAffichee> instanciateur;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(instanciateur);
  return instanciateur;
}

// Null when no instanciator is registered, so callers test the result before they use it.
std::unique_ptr<TGestionnaireNetBaseAffichee> GestionnaireGNBA(IIHMGestionFichier* AIHM) {
  const Ptr<IInstanciateurGestionNetBaseAffichee> instanciateur = InstanciateurGNBA();
  return instanciateur ? instanciateur->CreerGestionnaire(AIHM) : nullptr;
}

// Closes the base of rank 0 when it is loaded, then empties the rank; never
// raises (it runs on the way out of a failed read or creation).
void ViderRangAfficheGNBA(IListeNetBases* AListe) {
  // Two separate blocks, so that a closing that raises does not keep the rank from being emptied.
  // The callers are destructors, where an exception that escaped would end the program.
  try {
    if (TNetBase* base = AListe->GetNetBase(0); base && base->EstChargee()) base->Fermer();
  } catch (const Exception&) {  // the failure under way is the one that counts
  }
  try {
    AListe->SupprimerNetBase(0);
  } catch (const Exception&) {  // likewise
  }
}

// The folder part of APath with its final '/' (empty without one).
QString DossierCheminGNBA(const QString& APath) { return APath.left(APath.lastIndexOf(u'/') + 1); }

// The extension of APath, dot included (empty without one).
QString ExtensionCheminGNBA(const QString& APath) {
  // The name is isolated first so that a dot in a folder does not count: "/a.b/base" gives an
  // empty extension, "/a.b/base.kal" gives ".kal".
  const QString nom = APath.mid(APath.lastIndexOf(u'/') + 1);
  const qsizetype point = nom.lastIndexOf(u'.');
  return point < 0 ? QString() : nom.mid(point);
}

}  // namespace gestionnaire_netbase_affichee

using namespace gestionnaire_netbase_affichee;

// Either argument may be null; the fields it would have filled then keep their initial values.
TypeTamponsNetBase TamponsNetBase(IGestionUtilisateurConnecte* AUtilisateur, IInformationApplication* AInformation) {
  TypeTamponsNetBase tampons;
  if (AUtilisateur) {
    tampons.GenreUtilisateur = AUtilisateur->GenreUtilisateurConnecte();
    tampons.NumeroUtilisateur = AUtilisateur->NumeroUtilisateurConnecte();
  }
  if (AInformation) tampons.GenreApplication = uint8_t(AInformation->GenreProcess());
  return tampons;
}

void DeclarerMetaInfoGestionnaireNetBaseAffichee() {
  EExceptionGestionFichierADistance::Class().DeclarerMetaInfoClasse();
  EExceptionGFADDemandeEnregistrerSous::Class().DeclarerMetaInfoClasse();
}

// The complete text of the result carried by an EResultat comes first; the exception's own message
// serves for other exceptions, for an EResultat without a result and for an empty text.
QString MessageExceptionGestionFichier(const Exception& AException) {
  const auto* resultat = dynamic_cast<const EResultat*>(&AException);
  const QString texte = resultat && resultat->ResultatPorte() ? TexteCompletResultat(resultat->ResultatPorte().get())
                                                              : QString();
  return texte.isEmpty() ? AException.Message() : texte;
}

// ---------------------------------------------------------------------------

TGestionnaireNetBaseAffichee::TGestionnaireNetBaseAffichee(IListeNetBases* AListeNetBases,
                                                           IIHMGestionFichier* AIHMGestionFichier)
    : FListeNetBases(AListeNetBases), FIHMGestionFichier(AIHMGestionFichier) {}

TGestionnaireNetBaseAffichee::~TGestionnaireNetBaseAffichee() = default;

// Gives nil without a user interface; callers pass that nil on to the functions they call, and the
// hiding guard accepts it.
Ptr<IProgression> TGestionnaireNetBaseAffichee::CreerProgressionGNBA(const QString& ATexte, uint8_t AOptions) {
  Ptr<IProgression> progression;
  if (FIHMGestionFichier) FIHMGestionFichier->CreerProgression(ATexte, AOptions, progression);
  return progression;
}

TBaseXi* TGestionnaireNetBaseAffichee::GetBaseXi() { return FListeNetBases ? FListeNetBases->GetBaseXi(0) : nullptr; }

// Looked up at each call rather than kept, since reads, creations and closings replace or remove
// the base at rank 0.
TNetBase* TGestionnaireNetBaseAffichee::GetNetBase() {
  return FListeNetBases ? FListeNetBases->GetNetBase(0) : nullptr;
}

bool TGestionnaireNetBaseAffichee::LireBase(const QString& ANomFichier, QString& ATracesDebug,
                                            const QString& ANomFichierEnregistrerSous,
                                            TypeOptionsLireBase AOptionsLireBase) {
  ATracesDebug.clear();
  if (!FListeNetBases) return false;
  const Ptr<IProgression> progression = CreerProgressionGNBA(QString(), cProgressionPourcentageGNBA);
  QString backup;
  bool lu = false;
  {
    // Declared before fin, hence destroyed after it: the display is hidden once a failed read has
    // been cleaned up.
    TMasquerProgressionGNBA masquer{progression.get()};
    FListeNetBases->SupprimerNetBase(0);
    TNetBase* base = FListeNetBases->CreerNetBase(0, nullptr);
    // A read that did not succeed leaves no displayed base, however it ended.
    struct TFinLectureGNBA {
      // Lu is a reference, so the destructor sees the value lu has when the block ends, not the
      // false it has here.
      IListeNetBases* Liste;
      const bool& Lu;
      ~TFinLectureGNBA() {
        if (!Lu) ViderRangAfficheGNBA(Liste);
      }
    } fin{FListeNetBases.get(), lu};
    if (!base) return false;
    // Tested once rank 0 has been replaced and fin is in place, so a wrong name also ends with no
    // displayed base.
    if (ANomFichier.isEmpty() || !QFileInfo(ANomFichier).isFile())
      throw Exception(Format(GestionnaireNetBaseAffichee_RS_FichierInexistant(), ANomFichier));
    const bool sansMessages = AOptionsLireBase.Contient(TypeOptionLireBase::OLB_DesactiverMessagesMetiersBase);
    if (sansMessages) base->ActiverEtat(EtatNetBaseMessagesMetiersDesactives);
    try {
      lu = FILireBase && FILireBase->LireNetBase(base, ANomFichier, AOptionsLireBase, ANomFichierEnregistrerSous,
                                                 progression.get());
    } catch (const EExceptionAbandonPourRecuperationBackup& e) {
      // Only the name is kept here. lu is still false, so fin closes and empties rank 0 at the end
      // of the block, and the backup is read after that, outside the handler and with the first
      // display hidden.
      backup = e.NomFichierBackup();
    }
    // Lifted on success only: after a failure the base that carries the state is discarded by fin.
    if (lu && sansMessages) base->DesactiverEtat(EtatNetBaseMessagesMetiersDesactives);
  }
  if (backup.isEmpty()) return lu;
  // The person chose to recover a backup: it is read instead, the same way.
  if (!FermerBaseElementaire(false)) return false;
  // The same options and save-as name apply to the backup. It may in turn lead to another backup,
  // each one adding a level of recursion.
  return LireBase(backup, ATracesDebug, ANomFichierEnregistrerSous, AOptionsLireBase);
}

bool TGestionnaireNetBaseAffichee::CreerBase(IParametrageCreationBase* AParametrage,
                                             const QString& ANomFichierOuRepInitial) {
  if (!FListeNetBases) return false;
  // Set only when the parameters are built here. It keeps the object as SaisirParametrage expects
  // it, while parametres is the same object seen through the interface the creation needs.
  Ptr<IInterface> parametresCrees;
  Ptr<IParametrageCreationBase> parametres(AParametrage);
  if (!parametres && FIGestionParametresCreationBase) {
    parametresCrees = FIGestionParametresCreationBase->CreerParametrage();
    parametres = Supports<IParametrageCreationBase>(parametresCrees);
    if (!parametres) throw Exception(GestionnaireNetBaseAffichee_RS_ObjetSansParametrage());
    // Has to come before the closing below, since the open base supplies the initial values.
    if (TNetBase* ouverte = GetNetBase(); ouverte && ouverte->EstChargee()) parametres->InitialiserDepuisBase(ouverte);
  }
  if (!FermerBaseAvecConfirmation(false)) return false;
  // Parameters given by the caller are used without a question, as parametresCrees is then nil.
  // The entry comes after the closing, so giving it up returns false with the previous base
  // already closed.
  if (parametresCrees && !FIGestionParametresCreationBase->SaisirParametrage(parametresCrees.get())) return false;
  const Ptr<IProgression> progression = CreerProgressionGNBA(QString(), cProgressionInfinieGNBA);
  TMasquerProgressionGNBA masquer{progression.get()};
  bool cree = false;
  struct TFinCreationGNBA {
    IListeNetBases* Liste;
    const bool& Cree;
    ~TFinCreationGNBA() {
      if (!Cree) ViderRangAfficheGNBA(Liste);
    }
  } fin{FListeNetBases.get(), cree};
  FListeNetBases->SupprimerNetBase(0);
  TNetBase* base = FListeNetBases->CreerNetBase(0, nullptr);
  // cree changes only once the whole expression has been evaluated: if CreerNetBase raises, it is
  // still false and fin clears rank 0.
  cree = base && FICreerBase &&
         FICreerBase->CreerNetBase(base, parametres.get(), ANomFichierOuRepInitial, progression.get());
  return cree;
}

bool TGestionnaireNetBaseAffichee::Enregistrer() {
  TNetBase* base = GetNetBase();
  if (!base || !FIEnregistrerBase) return false;
  const Ptr<IProgression> progression =
      CreerProgressionGNBA(GestionnaireNetBaseAffichee_RS_EnregistrementEnCours(), cProgressionPourcentageGNBA);
  TMasquerProgressionGNBA masquer{progression.get()};
  // Shown at once because this save goes to the base as it is, with no name to ask for first,
  // unlike EnregistrerBaseSous.
  if (progression) progression->Afficher();
  return FIEnregistrerBase->EnregistrerNetBase(base, progression.get());
}

bool TGestionnaireNetBaseAffichee::EnregistrerBaseSous(const QString& ARepertoire) {
  TNetBase* base = GetNetBase();
  if (!base || !FIEnregistrerSous) return false;
  // Shown by the save once a name is chosen, not before the question.
  const Ptr<IProgression> progression =
      CreerProgressionGNBA(GestionnaireNetBaseAffichee_RS_EnregistrementEnCours(), cProgressionPourcentageGNBA);
  TMasquerProgressionGNBA masquer{progression.get()};
  return FIEnregistrerSous->EnregistrerNetBaseSous(base, QString(), ARepertoire, progression.get(), QString(), false);
}

bool TGestionnaireNetBaseAffichee::CreerUneCopie(QString& ARepertoire) {
  TNetBase* base = GetNetBase();
  if (!base || !FICreerCopieBase) return false;
  const Ptr<IProgression> progression =
      CreerProgressionGNBA(GestionnaireNetBaseAffichee_RS_EnregistrementEnCours(), cProgressionInfinieGNBA);
  TMasquerProgressionGNBA masquer{progression.get()};
  if (progression) progression->Afficher();
  return FICreerCopieBase->ProposerCopie(base, ARepertoire);
}

bool TGestionnaireNetBaseAffichee::FermerBaseAvecConfirmation(bool) {
  TNetBase* base = GetNetBase();
  if (!base) return true;
  // A refusal here leaves the base open at rank 0. Past this point the rank is emptied whatever
  // the outcome.
  if (FIGestionFermetureBase && !FIGestionFermetureBase->AutoriserFermeture(base)) return false;
  return FermerBaseInterne(base, true);
}

// Closes without asking AutoriserFermeture, for callers that have already settled the matter, such
// as the recovery of a backup in LireBase. Having no base counts as closed.
bool TGestionnaireNetBaseAffichee::FermerBaseElementaire(bool AEcrireParametresUtilisateurSiNecessaire) {
  TNetBase* base = GetNetBase();
  if (!base) return true;
  return FermerBaseInterne(base, AEcrireParametresUtilisateurSiNecessaire);
}

bool TGestionnaireNetBaseAffichee::FermerBaseInterne(TNetBase* ABase, bool AEcrireParametresUtilisateurSiNecessaire) {
  // Rank 0 is emptied in every case, also when the closing raises.
  struct TViderRangGNBA {
    IListeNetBases* Liste;
    ~TViderRangGNBA() {
      // The catch must be inside the destructor: it may run while an exception from the closing is
      // already on its way, and a second one escaping would end the program.
      try {
        Liste->SupprimerNetBase(0);
      } catch (const Exception&) {  // a closing that raised is the failure that goes on
      }
    }
  } vider{FListeNetBases.get()};
  // A base that is not loaded has nothing to close: the answer is false, yet vider still removes
  // it from rank 0.
  if (!ABase->EstChargee()) return false;
  // No automatic verification of a base that is going.
  if (const Ptr<IVerifiable> verifiable = ABase->GetVerifiable()) verifiable->SetAVerifier(false);
  // Without this function the base is closed directly, and the request to write the user's
  // parameters plays no part.
  if (FIGestionFermetureBase)
    FIGestionFermetureBase->FermerNetBase(ABase, AEcrireParametresUtilisateurSiNecessaire);
  else
    ABase->Fermer();
  return true;
}

void TGestionnaireNetBaseAffichee::AjouterFonction(const TGUID& AIID, IInterface* AFonction) {
  // An identifier is kept once at most, which lets GetFonction stop at the first match. A second
  // registration raises instead of replacing the first.
  for (const auto& [iid, fonction] : FListeFonctions)
    if (iid == AIID) throw EListError(Exception_RS_DoublonsNonAutorises());
  FListeFonctions.emplace_back(AIID, Ptr<IInterface>(AFonction));
}

Ptr<IInterface> TGestionnaireNetBaseAffichee::GetFonction(const TGUID& AIID) const {
  for (const auto& [iid, fonction] : FListeFonctions)
    if (iid == AIID) return fonction;
  return nullptr;
}

// ---------------------------------------------------------------------------

TInstanciateurGestionNetBaseAffichee::TInstanciateurGestionNetBaseAffichee(IIHMGestionFichier* AIHMParDefaut,
                                                                           uint8_t AOptions,
                                                                           IListeNetBases* AListeNetBases,
                                                                           IDossierSpecial* ADossierSpecial,
                                                                           IInformationApplication* AInformation)
    : TObjetInterfacable(true),
      FIHMParDefaut(AIHMParDefaut),
      FOptions(AOptions),
      FListeNetBases(AListeNetBases),
      FDossierSpecial(ADossierSpecial),
      FInformation(AInformation) {}

std::unique_ptr<TGestionnaireNetBaseAffichee> TInstanciateurGestionNetBaseAffichee::CreerGestionnaire(
    IIHMGestionFichier* AIHMGestionFichier) {
  IIHMGestionFichier* ihm = AIHMGestionFichier ? AIHMGestionFichier : FIHMParDefaut.get();
  auto gestionnaire = std::make_unique<TGestionnaireNetBaseAffichee>(FListeNetBases.get(), ihm);
  // The constructor sets only the list and the user interface, so this is the step where the
  // functions the operations rely on can be plugged in, before a caller gets the manager.
  InitialiserGestionnaire(ihm, FListeNetBases.get(), *gestionnaire);
  return gestionnaire;
}

// ---------------------------------------------------------------------------
// Free functions.

bool EnregistrerBaseAffichee(IIHMGestionFichier* AIHMGestionFichier) {
  const std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = GestionnaireGNBA(AIHMGestionFichier);
  return gestionnaire && gestionnaire->Enregistrer();
}

bool CreerCopieBaseAffichee(QString& ARepertoire, IIHMGestionFichier* AIHMGestionFichier) {
  const std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = GestionnaireGNBA(AIHMGestionFichier);
  return gestionnaire && gestionnaire->CreerUneCopie(ARepertoire);
}

bool EnregistrerBaseAfficheeSous(const QString& ARepertoire, IIHMGestionFichier* AIHMGestionFichier) {
  const std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = GestionnaireGNBA(AIHMGestionFichier);
  return gestionnaire && gestionnaire->EnregistrerBaseSous(ARepertoire);
}

bool FermerBaseAffichee(bool AQuitterApplication, IIHMGestionFichier* AIHMGestionFichier) {
  const std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = GestionnaireGNBA(AIHMGestionFichier);
  return gestionnaire && gestionnaire->FermerBaseAvecConfirmation(AQuitterApplication);
}

// Returns 0 when the base is read, 1 when there is no manager or the read returned false, and 2
// when the current base was not closed. ABaseXi is null in the last two cases. Exceptions from the
// read, such as the one for a missing file, go through to the caller.
int32_t LireBaseAffichee(const QString& ANomFichier, TBaseXi*& ABaseXi, QString& ATracesDebug,
                         const QString& ANomFichierEnregistrerSous, TypeOptionsLireBase AOptionsLireBase,
                         IIHMGestionFichier* AIHMGestionFichier) {
  ABaseXi = nullptr;
  ATracesDebug.clear();
  const std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = GestionnaireGNBA(AIHMGestionFichier);
  if (!gestionnaire) return 1;
  if (!gestionnaire->FermerBaseAvecConfirmation(false)) return 2;
  if (!gestionnaire->LireBase(ANomFichier, ATracesDebug, ANomFichierEnregistrerSous, AOptionsLireBase)) return 1;
  ABaseXi = gestionnaire->GetBaseXi();
  return 0;
}

bool CreerBaseAffichee(IParametrageCreationBase* AParametrage, const QString& ANomFichierOuRepInitial,
                       TBaseXi*& ABaseXi, IIHMGestionFichier* AIHMGestionFichier) {
  // Cleared before anything can fail, so that a false result or an exception does not leave the
  // caller with a pointer to an earlier base.
  ABaseXi = nullptr;
  const std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = GestionnaireGNBA(AIHMGestionFichier);
  if (!gestionnaire || !gestionnaire->CreerBase(AParametrage, ANomFichierOuRepInitial)) return false;
  ABaseXi = gestionnaire->GetBaseXi();
  return true;
}

// True means that nothing is left to save, either because there was no need or because the save
// succeeded. Without a manager the base is still looked up, so that false is returned only if it
// really needed saving.
bool EnregistrerBaseAfficheeSiModifiee(IIHMGestionFichier* AIHMGestionFichier) {
  const std::unique_ptr<TGestionnaireNetBaseAffichee> gestionnaire = GestionnaireGNBA(AIHMGestionFichier);
  TNetBase* base = gestionnaire ? gestionnaire->GetNetBase() : GetNetBaseOuverte(0);
  if (!BaseAEnregistrer(base)) return true;
  return gestionnaire && gestionnaire->Enregistrer();
}

bool BaseAEnregistrer(TNetBase* ABase) {
  if (!ABase || !ABase->EstChargee()) return false;
  // An unmodified base also counts when the version it was saved with differs from that of its
  // data, as after a change of format in memory. A null or unloaded base has been ruled out above.
  return ABase->BaseModifiee() ||
         !(TypeVersion(ABase->VersionSauvegarde(), 3) == TypeVersion(ABase->GetVersionDonnees(), 3));
}

QString RepertoireProgramme() {
  // Worked out at the first call and kept for the rest of the run.
  static const QString repertoire = RepertoireExecutable();
  return repertoire;
}

QString CheminInitialOuvertureBase(const QString& AExtension, const QString& ASousRepertoire, bool AViderSiParDefaut) {
  QString chemin;
  bool parDefaut = false;
  Ptr<IGestionDernieresBasesOuvertes> dernieres;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(dernieres) && dernieres) {
    chemin = dernieres->GetNbBases() > 0 ? dernieres->GetBase(0) : QString();
    if (ExtensionCheminGNBA(chemin).compare(AExtension, Qt::CaseInsensitive) != 0 && !TFile::Exists(chemin)) {
      chemin = DossierCheminGNBA(chemin) + u'*' + AExtension;
      parDefaut = true;
    }
  } else {
    QString sousRepertoire = ASousRepertoire;
    if (!sousRepertoire.isEmpty() && !sousRepertoire.endsWith(u'/')) sousRepertoire += u'/';
    chemin = RepertoireProgramme() + sousRepertoire + u'*' + AExtension;
    parDefaut = true;
  }
  // Catches a recent base whose folder has gone as well as a path without a folder; what remains
  // is the bare pattern, such as "*.kal".
  const QString dossier = DossierCheminGNBA(chemin);
  if (dossier.isEmpty() || !TDirectory::Exists(dossier)) {
    chemin = u'*' + AExtension;
    parDefaut = true;
  }
  // Only a pattern made up above is emptied on request; the path of a recent base is returned
  // whatever AViderSiParDefaut says.
  return parDefaut && AViderSiParDefaut ? QString() : chemin;
}

KS_CLASSE_DEFINIE(EExceptionGestionFichierADistance)
KS_CLASSE_DEFINIE(EExceptionGFADDemandeEnregistrerSous)
KS_CLASSE_DEFINIE(EExceptionControlePreEcriture)
KS_CLASSE_DEFINIE(TGestionnaireNetBaseAffichee)
KS_CLASSE_DEFINIE(TInstanciateurGestionNetBaseAffichee)

}  // namespace ks
