#include "model/utilisateurs/GestionBaseUtilisateurs.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ComparaisonLoginsChiffres.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/base/TransactionBase.h"
#include "database/formats/NetFormatter.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/formats/SqueletteNetFichier.h"
#include "database/netbase/NetBase.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionBaseUtilisateurs, LectureImpossible, "Lecture de la base utilisateurs %s impossible (%s)")
KS_CHAINE_RESSOURCE(GestionBaseUtilisateurs, ErreurRelecture, "Erreur relecture fichier profils suite à remplacement")
KS_CHAINE_RESSOURCE(GestionBaseUtilisateurs, LectureAvecErreurs, "Base utilisateurs %s lue avec des erreurs")
KS_CHAINE_RESSOURCE(GestionBaseUtilisateurs, EnregistrementImpossible,
                    "Enregistrement de la base utilisateurs %s impossible (%s)")
KS_CHAINE_RESSOURCE(GestionBaseUtilisateurs, FichierMisDeCote, "Le fichier illisible est conservé sous %s")
KS_CHAINE_RESSOURCE(GestionBaseUtilisateurs, MiseDeCoteImpossible,
                    "Le fichier illisible %s ne peut être mis de côté : il n'est pas remplacé")

namespace gestionbaseutilisateurs {

// The items a transfer without user tables leaves out.
QStringList NetDonneesSansUtilisateurs() {
  return {QString::fromLatin1(NomNetDonneeSolamir), QString::fromLatin1(NomNetDonneeGroupeUtilisateurs),
          QString::fromLatin1(NomNetDonneeUtilisateur), QString::fromLatin1(NomNetDonneeAffectationUtilisateur)};
}

QString NomSansDossierUTI(const QString& AChemin) { return QFileInfo(AChemin).fileName(); }

// The exception's message, followed by those of the results it carries
// (where the reading says why, in the format's own words).
QString MessageExceptionUTI(const std::exception& E) {
  const auto* e = dynamic_cast<const Exception*>(&E);
  if (!e) return QString::fromUtf8(E.what());
  QStringList messages{e->Message()};
  if (const auto* r = dynamic_cast<const EResultat*>(e))
    if (const Ptr<IResultat>& resultat = r->ResultatPorte()) {
      const auto ajouter = [&](const QString& AMessage) {
        if (!AMessage.isEmpty() && !messages.contains(AMessage)) messages << AMessage;
      };
      ajouter(resultat->GetMessage());
      for (const Ptr<IResultat>& enfant : resultat->GetTousLesResultats()) ajouter(enfant->GetMessage());
    }
  return messages.join(QStringLiteral(" - "));
}

// The errors a reading of the users file AChemin answered, in one event of
// the journals (category "Base"): the file was read, without what they name.
void JournaliserLectureUTI(const QString& AChemin, IResultat* AErreur) {
  Ptr<IJournauxEvenements> journaux;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux)) return;
  QStringList messages{AErreur->GetMessage()};
  for (const Ptr<IResultat>& r : AErreur->GetTousLesResultats())
    if (!r->GetMessage().isEmpty()) messages << r->GetMessage();
  journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteWarning(),
                                    Format(GestionBaseUtilisateurs_RS_LectureAvecErreurs(), NomSansDossierUTI(AChemin)),
                                    messages.join(QStringLiteral("\n")), 1);
}

// Renames the unreadable file ANom beside itself, under its name followed by
// ".illisible-<date and time>" (a number added when that name is taken);
// the new name, empty when the rename failed.
QString MettreDeCoteFichierIllisibleUTI(const QString& ANom) {
  const QString base = ANom + QStringLiteral(".illisible-") +
                       QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
  QString cible = base;
  for (int n = 2; QFile::exists(cible) && n < 1000; ++n) cible = base + QStringLiteral("-%1").arg(n);
  if (!QFile::rename(ANom, cible)) return {};
  // What survives a crash: the rename once the folder is flushed (done
  // before the new file is made, so the old one is never lost).
  SynchroniserDossier(QFileInfo(cible).absolutePath());
  return cible;
}

}  // namespace gestionbaseutilisateurs

TGestionBaseUtilisateurs::TGestionBaseUtilisateurs(IInstanciateurBase* AInstanciateur, const QString& ADossierDonnees,
                                                   const QString& ANomFichier,
                                                   TGestionnaireInvocateursMultiples* AGestionnaire)
    : TObjetInterfacable(true),
      FInstanciateur(AInstanciateur),
      FNomFichier(ANomFichier.isEmpty() ? QString() : TPath::Make(ADossierDonnees, ANomFichier)),
      FGestionnaire(AGestionnaire) {}

void TGestionBaseUtilisateurs::Destroy() {
  Liberer();
  TObjetInterfacable::Destroy();
}

TBaseXiUTI* TGestionBaseUtilisateurs::GetBaseXiUTI() { return static_cast<TBaseXiUTI*>(FBaseXi.get()); }

TNetBaseUTI* TGestionBaseUtilisateurs::GetNetBaseUTI() { return static_cast<TNetBaseUTI*>(FNetBase.get()); }

void TGestionBaseUtilisateurs::Creer() {
  if (FNetBase) return;
  FInstanciateur->Instancier(0, FBaseXi, FNetBase);
  FNetBase->SetGestionVerrouillage(Nouveau<TGestionnaireResultatVerrouillageFichierUTI>().get());
  if (FGestionnaire)
    FGestionnaire->GetInvocateurMultiple<TEvenementCreationBaseUtilisateurs>().Invoquer(
        TypeCreationBaseUtilisateurs{{GetBaseXiUTI(), GetNetBaseUTI()}});
}

void TGestionBaseUtilisateurs::Liberer() {
  if (!FNetBase && !FBaseXi) return;
  if (FGestionnaire)
    FGestionnaire->GetInvocateurMultiple<TEvenementLiberationBaseUtilisateurs>().Invoquer(
        TypeLiberationBaseUtilisateurs{{GetBaseXiUTI(), GetNetBaseUTI()}});
  if (FNetBase) {
    FNetBase->Fermer();
    FNetBase.reset();
  }
  FBaseXi.reset();
  FReserveZones.Vider();
}

void TGestionBaseUtilisateurs::CreerCoupleTemporaire(std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) {
  FInstanciateur->Instancier(1, ABaseXi, ANetBase);
}

// --- reading and creating the file ---------------------------------------------------

TGestionBaseUtilisateurs::TypeLectureFichierUTI TGestionBaseUtilisateurs::LireFichier(
    const QString& ANomFichier, const std::vector<TypeModeOuvertureFichier>& AModes, QString& AMessage) {
  using namespace gestionbaseutilisateurs;
  AMessage.clear();
  try {
    // A file held by another process cannot even be examined: that is a
    // refused lock, not an unreadable file (which would be replaced).
    if (IListeNetFormatterClass* liste = FNetBase->ListeNetFormatterClass()) {
      const TNetFormatterClass* classe = nullptr;
      uint8_t produit = 0;
      TypeVersion version;
      if (liste->ExaminerFichier(ANomFichier, classe, produit, version) == -2) {
        AMessage = Format(InstanciateurBaseUTI_RS_FichierEnCoursDUtilisation(), NomSansDossierUTI(ANomFichier));
        return TypeLectureFichierUTI::VerrouRefuse;
      }
    }
    Ptr<IResultat> erreur;
    FNetBase->LireBaseDepuisFichiers(ANomFichier, AModes, erreur, nullptr, nullptr, nullptr);
    // What the reading answered (a row an older file could not give whole,
    // left out) is written to the event journals.
    if (erreur) JournaliserLectureUTI(ANomFichier, erreur.get());
    return TypeLectureFichierUTI::Lu;
  } catch (const EExceptionVerrouillageFichier& e) {
    AMessage = e.Message();
    return TypeLectureFichierUTI::VerrouRefuse;
  } catch (const std::exception& e) {
    AMessage = Format(GestionBaseUtilisateurs_RS_LectureImpossible(), NomSansDossierUTI(ANomFichier), MessageExceptionUTI(e));
    return TypeLectureFichierUTI::Illisible;
  }
}

bool TGestionBaseUtilisateurs::CreerFichier(QString& AMessage) {
  using namespace gestionbaseutilisateurs;
  AMessage.clear();
  const TypeModeOuvertureFichier mode = GetNetBaseUTI()->AccesPartage()
                                            ? TypeModeOuvertureFichier::GOF_LectureEcriture
                                            : TypeModeOuvertureFichier::GOF_LectureEcritureExclusive;
  try {
    // A new base is written whole beside the file and renamed over it: a
    // crash leaves either no users file or a complete one.
    FNetBase->CreerBase(FNomFichier, {mode}, nullptr, nullptr);
    return true;
  } catch (const EExceptionVerrouillageFichier& e) {
    AMessage = e.Message();
  } catch (const std::exception& e) {
    AMessage = Format(GestionBaseUtilisateurs_RS_LectureImpossible(), NomSansDossierUTI(FNomFichier), MessageExceptionUTI(e));
  }
  return false;
}

int32_t TGestionBaseUtilisateurs::Ouvrir(bool AControleEnregistrement) {
  if (FNomFichier.isEmpty() || !FNetBase) return OuvertureUTISansFichier;
  QString message;
  int32_t resultat;
  if (TFile::Exists(FNomFichier)) {
    std::vector<TypeModeOuvertureFichier> modes;  // empty: the base's default modes
    if (GetNetBaseUTI()->AccesPartage())
      modes = {TypeModeOuvertureFichier::GOF_LectureEcriture, TypeModeOuvertureFichier::GOF_LectureSeule};
    switch (LireFichier(FNomFichier, modes, message)) {
      case TypeLectureFichierUTI::Lu:
        resultat = OuvertureUTILue;
        break;
      case TypeLectureFichierUTI::Illisible: {
        if (!FRemplacerIllisible) {
          resultat = OuvertureUTIRefusee;
          break;
        }
        // The unreadable file is kept beside, before the new one is made.
        const QString deCote = gestionbaseutilisateurs::MettreDeCoteFichierIllisibleUTI(FNomFichier);
        if (deCote.isEmpty()) {
          message += QStringLiteral("\n") + Format(GestionBaseUtilisateurs_RS_MiseDeCoteImpossible(),
                                                   gestionbaseutilisateurs::NomSansDossierUTI(FNomFichier));
          resultat = OuvertureUTIRefusee;
          break;
        }
        AfficherErreurSansTitre(message + QStringLiteral("\n") +
                                Format(GestionBaseUtilisateurs_RS_FichierMisDeCote(), deCote));
        resultat = CreerFichier(message) ? OuvertureUTIRemplacee : OuvertureUTIRefusee;
        break;
      }
      case TypeLectureFichierUTI::VerrouRefuse:
      default:
        resultat = OuvertureUTIRefusee;
        break;
    }
  } else {
    resultat = CreerFichier(message) ? OuvertureUTICreee : OuvertureUTICreationImpossible;
  }
  const bool reussi = resultat == OuvertureUTILue || resultat == OuvertureUTIRemplacee || resultat == OuvertureUTICreee;
  if (reussi && AControleEnregistrement && !EnregistrerSiNecessaire(message))
    resultat = OuvertureUTIEnregistrementImpossible;
  if (resultat != OuvertureUTILue && resultat != OuvertureUTIRemplacee && resultat != OuvertureUTICreee &&
      !message.isEmpty())
    AfficherErreurSansTitre(message);
  return resultat;
}

bool TGestionBaseUtilisateurs::EnregistrerSiNecessaire() {
  QString message;
  if (EnregistrerSiNecessaire(message)) return true;
  // The caller is answered False only: the reason goes to the journals.
  Ptr<IJournauxEvenements> journaux;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux))
    journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), message, QString(), 1);
  return false;
}

bool TGestionBaseUtilisateurs::EnregistrerSiNecessaire(QString& AMessage) {
  using namespace gestionbaseutilisateurs;
  AMessage.clear();
  if (!FNetBase) return true;
  // A base not opened for writing has nothing to save.
  const TypeModeOuvertureFichier mode = FNetBase->ModeOuverture();
  if (mode == TypeModeOuvertureFichier::GOF_Aucun || mode == TypeModeOuvertureFichier::GOF_LectureSeule ||
      mode == TypeModeOuvertureFichier::GOF_LectureSeuleExclusive)
    return true;
  try {
    // A full save: written beside the file and renamed over it.
    Ptr<IResultat> erreur;
    FNetBase->EcrireBase(nullptr, nullptr, erreur);
    return true;
  } catch (const std::exception& e) {
    // The file keeps its last save; the reason is answered.
    AMessage = Format(GestionBaseUtilisateurs_RS_EnregistrementImpossible(), NomSansDossierUTI(FNomFichier),
                      MessageExceptionUTI(e));
    return false;
  }
}

bool TGestionBaseUtilisateurs::Remplacer(const QString& ANomFichier) {
  Liberer();
  Creer();
  QString message;
  bool lu = LireFichier(ANomFichier, {TypeModeOuvertureFichier::GOF_LectureEcritureExclusive}, message) ==
            TypeLectureFichierUTI::Lu;
  if (lu) {
    // The users file is replaced only by a file that was read; the copy is
    // written whole and renamed over it, so a failure leaves it as it was.
    Ptr<IResultat> resultat;
    FNetBase->CopierBase(FNomFichier, resultat, false, false);
    if (resultat) {
      lu = false;
      message = resultat->GetMessage();
    }
  }
  Liberer();
  Creer();
  const int32_t reouverture = Ouvrir(false);
  if (!lu) throw Exception(message);
  if (reouverture != OuvertureUTILue) throw Exception(GestionBaseUtilisateurs_RS_ErreurRelecture());
  return true;
}

// --- transfer -------------------------------------------------------------------------

void TGestionBaseUtilisateurs::EcrireDansFlux(TStream* AFlux, bool ASansTablesUtilisateurs) {
  if (!FNetBase) return;
  // The stream carries the file's bytes: a journal of changes is folded
  // into the file first, so that what is sent is the base alone.
  if (!GetNetBaseUTI()->ReplierJournal()) throw EWriteError(GetNetBaseUTI()->ErreurEnregistrement());
  if (ASansTablesUtilisateurs) {
    EcrireFluxMonoFichier(FNetBase.get(), gestionbaseutilisateurs::NetDonneesSansUtilisateurs(), AFlux);
  } else {
    Detenu<TBinaryFormatterWithSize> formateur =
        NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, AFlux);
    if (formateur->EcrireString(FNetBase->NomFichier()) < 0) throw EWriteError(Exception_RS_ErreurEcritureFlux());
    FNetBase->CopierFichierDansFormatter(formateur.get(), true);
  }
  Detenu<TBinaryFormatterWithSize> additions =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, AFlux);
  GetNetBaseUTI()->EcrireAdditions(additions.get());
}

void TGestionBaseUtilisateurs::LireDepuisFlux(TStream* AFlux, bool AComplet) {
  if (!FNetBase) return;
  AFlux->SetPosition(0);
  Detenu<TBinaryFormatterWithSize> formateur =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, AFlux);
  QString nom;
  if (formateur->LireString(nom) < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
  if (AComplet) {
    Ptr<IResultat> erreur;
    FNetBase->LireBaseDepuisStream(formateur.get(), nullptr, erreur, nullptr);
    GetNetBaseUTI()->LireAdditions(formateur.get());
  } else {
    RemplacerContenu(formateur.get());
  }
}

void TGestionBaseUtilisateurs::RemplacerContenu(IBinaryFormatter* AFormateur) {
  if (!FBaseXi) return;
  // The temporary base's rows take the zones the last replacement emptied,
  // and the zones emptied now (the replaced rows, the temporary base's)
  // wait for the next one: declared first, the reserve is current until the
  // temporary base has gone.
  TUtilisationReserveZones reserve(FReserveZones);
  std::unique_ptr<TBaseXi> baseXi;
  Detenu<TNetBase> netBase;
  CreerCoupleTemporaire(baseXi, netBase);
  // Declared in this order, the persisted base goes before its in-memory base.
  // The temporary base reads first: a stream that cannot be read raises
  // here and the users base is left as it was.
  Ptr<IResultat> erreur;
  netBase->LireBaseDepuisStream(AFormateur, nullptr, erreur, nullptr);
  // What the base adds after itself (the server states) is read into the
  // temporary base too: a refused part leaves the users base as it was.
  static_cast<TNetBaseUTI&>(*netBase).LireAdditions(AFormateur);
  {
    // Saved once, after the whole content is taken.
    TSuspensionEnregistrementUTI suspension(GetNetBaseUTI());
    GetBaseXiUTI()->PrendreContenu(static_cast<TBaseXiUTI&>(*baseXi));
  }
  GetNetBaseUTI()->EnregistrerApresChangement();
}

namespace gestionbaseutilisateurs {

// The formatter of a transfer stream read from its start, past the file name.
Detenu<TBinaryFormatterWithSize> FormateurTransfertUTI(TStream* AFlux) {
  AFlux->SetPosition(0);
  Detenu<TBinaryFormatterWithSize> formateur =
      NouveauDetenu<TBinaryFormatterWithSize>(TypeEncodageFormateur::UTF8, false, AFlux);
  QString nom;
  if (formateur->LireString(nom) < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
  return formateur;
}

}  // namespace gestionbaseutilisateurs

void TGestionBaseUtilisateurs::FusionnerDepuisFlux(TStream* AFlux) {
  using namespace gestionbaseutilisateurs;
  if (!FNetBase || !FBaseXi) return;
  Detenu<TBinaryFormatterWithSize> formateur = FormateurTransfertUTI(AFlux);
  // The zones the merge and the reads free are kept for the next fetch
  // (declared first: current until the temporary couples have gone).
  TUtilisationReserveZones reserve(FReserveZones);
  // The received logins mostly come as the copy holds them, in its order:
  // they take copies of the keys the copy's logins hold for the same blocks
  // instead of being deciphered (the logins given stay while the range lives:
  // the copy changes only once both reads are over).
  std::vector<const TypeLoginChiffre*> logins;
  TXiUtilisateur& utilisateurs = *GetBaseXiUTI()->Utilisateurs();
  logins.reserve(std::size_t(utilisateurs.NombreArticles()));
  for (uint32_t n : utilisateurs.Numeros()) logins.push_back(&utilisateurs.Lire(n).LoginUtilisateur);
  // Everything received is read before the users base changes. The stream
  // is read by a temporary couple whose tables give every row they read to
  // the received content instead of filing it (the same checks): nothing is
  // indexed twice. The content outlives the couple.
  TContenuRecuUTI recu;
  recu.Prevoir(*GetBaseXiUTI());
  // The rows received as the copy holds them are only compared, not made.
  recu.ComparerA(*GetBaseXiUTI());
  std::unique_ptr<TBaseXi> baseXi;
  Detenu<TNetBase> netBase;
  CreerCoupleTemporaire(baseXi, netBase);
  TBaseXiUTI* lue = static_cast<TBaseXiUTI*>(baseXi.get());
  lue->SetContenuRecu(&recu);
  Ptr<IResultat> erreur;
  {
    TPlageClesLogins cles(logins);
    netBase->LireBaseDepuisStream(formateur.get(), nullptr, erreur, nullptr);
  }
  lue->SetContenuRecu(nullptr);
  recu.Terminer(*lue);
  const bool complet = recu.Complet();
  if (complet) {
    TrouverArticlesInitiauxRecus(recu);
    static_cast<TNetBaseUTI&>(*netBase).LireAdditions(formateur.get(), recu);
  } else {
    // A row the read into a base refuses or reports: the stream is read
    // again into a new temporary base, which decides as it always did (its
    // rows, refusals and references).
    netBase.reset();
    baseXi.reset();
    formateur = FormateurTransfertUTI(AFlux);
    CreerCoupleTemporaire(baseXi, netBase);
    {
      TPlageClesLogins cles(logins);
      netBase->LireBaseDepuisStream(formateur.get(), nullptr, erreur, nullptr);
    }
    static_cast<TNetBaseUTI&>(*netBase).LireAdditions(formateur.get());
  }
  TNetBaseUTI* base = GetNetBaseUTI();
  {
    Ptr<ITransactionBase> transaction;
    base->CreerTransaction(false, transaction);
    try {
      // Only the rows that differ are written (the received rows, dropped
      // after, give their values).
      if (complet)
        GetBaseXiUTI()->FusionnerDepuis(recu);
      else
        GetBaseXiUTI()->FusionnerDepuis(static_cast<TBaseXiUTI&>(*baseXi));
    } catch (...) {
      transaction->Rollback();
      throw;
    }
    // The commit of the outermost transaction saves the base once.
    transaction->Commit();
  }
}

TStream* TGestionBaseUtilisateurs::FluxFichier() {
  IFichierNetBase* fichier = FNetBase ? FNetBase->GetFichierNetBase() : nullptr;
  IBinaryFormatter* ouvert = fichier ? fichier->GetFichierOuvert() : nullptr;
  return ouvert ? ouvert->GetFlux() : nullptr;
}

KS_CLASSE_DEFINIE(TGestionBaseUtilisateurs)

}  // namespace ks
