/*
 * Runs the search, download and installation of a newer program version, and decides whether the
 * running program may stop for it. The low-level classes answer the stop question from registered
 * extensions, open-base state and, for interactive clients, a confirmation box. The update classes
 * share one low-level client: they record the version found, compare it with the current one, then
 * download if needed and install. Graphical runs funnel into ProposerEtInstaller, while
 * non-graphical ones decide from settings and earlier failures and go straight to Installer.
 * Extensions are looked up at the moment of use, and most lookups here have a path for when
 * nothing is registered.
 */
#include "messaging/miseajour/ClientSvcMaj.h"

#include "core/application/Anomalies.h"
#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/application/Progression.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "messaging/miseajour/EvenementsSvcMaj.h"
#include "services/communication/AttenteMaxInterlocuteurServiceCommunication.h"

namespace ks {

// Each text is read through a generated function such as ClientSvcMaj_RS_ModeExclusif().
// AutresProcessus and MiseAJourImpossible go through Format with a single argument, so a rewording
// must keep exactly one %s in each.
KS_CHAINE_RESSOURCE(ClientSvcMaj, ModeExclusif, "Le serveur est en mode exclusif.")
KS_CHAINE_RESSOURCE(ClientSvcMaj, SaisieEnCours, "Une saisie est en cours.")
KS_CHAINE_RESSOURCE(ClientSvcMaj, BaseModifiee, "La base a été modidiée et doit être enregistrée.")
KS_CHAINE_RESSOURCE(ClientSvcMaj, DemandeArret,
                    "Le service de mise à jour demande l'arrêt de l'application pour installer une version plus "
                    "récente. Cliquez sur \"Annuler\" si vous souhaitez annuler cette installation.")
KS_CHAINE_RESSOURCE(ClientSvcMaj, AnnuleeParUtilisateur, "L'installation a été annulée par l'utilisateur.")
KS_CHAINE_RESSOURCE(ClientSvcMaj, DejaDerniereVersion, "Vous disposez déjà de la dernière version.")
KS_CHAINE_RESSOURCE(ClientSvcMaj, VersionDisponibleInstaller,
                    "Une version plus récente est disponible. Voulez-vous l'installer ?")
KS_CHAINE_RESSOURCE(ClientSvcMaj, TelechargerEtInstaller,
                    "Voulez-vous télécharger et installer une version plus récente ?")
KS_CHAINE_RESSOURCE(ClientSvcMaj, VersionIncompatible, "Cette version ne vous permet pas de vous connecter.")
KS_CHAINE_RESSOURCE(ClientSvcMaj, AutresProcessus,
                    "%s est lancé plusieurs fois. Acceptez-vous l'arrêt des autres processus pour mise à jour ?")
KS_CHAINE_RESSOURCE(ClientSvcMaj, MiseAJourImpossible, "Mise à jour impossible : %s")

namespace {

// What a question that closes itself waits for (ms), the interval given to
// InstallerVersionAEchoue (the service's unit), and how much of a refused
// response the journal keeps.
constexpr uint32_t cDelaiQuestionTemporisee = 20000;
constexpr int32_t cIntervalleEchecInstallation = 5;
constexpr qsizetype cTailleMaxReponseJournalisee = 4000;

// The pointer starts null and the lookup's result is not checked here, so callers test the pointer
// itself to learn whether an extension is registered.
template <class I>
Ptr<I> Extension() {
  Ptr<I> extension;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(extension);
  return extension;
}

// The progress factory is looked up when the policy is built, that is, while the low-level
// graphical client is being constructed. One registered later does not reach that client's policy.
Ptr<IGestionAttenteMaxInterlocuteurServiceCommunication> PolitiquePatience() {
  return Nouveau<TPatienceInterlocuteurServiceCommunication>(true, Extension<IInstanciateurProgression>());
}

// The MIME-type error a failure carries, itself or among its results.
Ptr<IErreurTypeMimeNonValide> ErreurTypeMime(const EResultat& AException) {
  const Ptr<IResultat>& resultat = AException.ResultatPorte();
  if (!resultat) return nullptr;
  // The carried result is tried first, then its list in order; the first match wins. Null means
  // the failure is an ordinary one, to be shown by its message.
  if (Ptr<IErreurTypeMimeNonValide> mime = Supports<IErreurTypeMimeNonValide>(resultat)) return mime;
  for (const Ptr<IResultat>& enfant : resultat->GetTousLesResultats())
    if (Ptr<IErreurTypeMimeNonValide> mime = Supports<IErreurTypeMimeNonValide>(enfant)) return mime;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// Low-level clients

TClientBasNiveauSvcMajNonGraphique::TClientBasNiveauSvcMajNonGraphique(IInformationApplication* AInformation,
                                                                       bool AConnecterMaintenant,
                                                                       const TypeParamClientSvcMaj& ADefauts,
                                                                       IPersistanceParametresApplicatif* AStore)
    : TClientBasNiveauSvcMaj(AInformation, AConnecterMaintenant,
                             Nouveau<TTimeoutInterlocuteurServiceCommunication>(cDureeMaxAppelSvcMajNonGraphique),
                             ADefauts, AStore) {}

bool TClientBasNiveauSvcMajNonGraphiqueAvecBase::ArretPossiblePourMaj(QString& ARaisonRefus) {
  // Cleared first so that a true answer leaves no reason from an earlier call. With no
  // exclusive-use state registered the stop is allowed.
  ARaisonRefus.clear();
  const Ptr<IConsultationEtatModeExclusif> etat = Extension<IConsultationEtatModeExclusif>();
  if (etat && etat->ExclusifOn()) {
    ARaisonRefus = ClientSvcMaj_RS_ModeExclusif();
    return false;
  }
  return true;
}

TClientBasNiveauSvcMajGraphique::TClientBasNiveauSvcMajGraphique(IInformationApplication* AInformation,
                                                                 bool AInteractif,
                                                                 const TypeParamClientSvcMaj& ADefauts,
                                                                 IPersistanceParametresApplicatif* AStore)
    : TClientBasNiveauSvcMaj(AInformation, true, PolitiquePatience(), ADefauts, AStore), FInteractif(AInteractif) {}

// Virtual because both stop decisions below go through it: a subclass adds its own condition here
// and it counts before the box as well as at the later check.
bool TClientBasNiveauSvcMajGraphique::EtatPermetArret(QString& ARaisonRefus) {
  const Ptr<ISaisieEnCoursSvcMaj> saisie = Extension<ISaisieEnCoursSvcMaj>();
  if (saisie && saisie->SaisieEnCours()) {
    ARaisonRefus = ClientSvcMaj_RS_SaisieEnCours();
    return false;
  }
  return true;
}

bool TClientBasNiveauSvcMajGraphique::ArretPossiblePourMaj(QString& ARaisonRefus) {
  ARaisonRefus.clear();
  // The state is tested before the box, so the user is not asked about a stop that would be
  // refused anyway.
  if (!EtatPermetArret(ARaisonRefus)) return false;
  if (FInteractif) {
    const Ptr<IConfirmationArretPourMaj> boite = Extension<IConfirmationArretPourMaj>();
    // Only the cancelled result (5) refuses. Every other answer, including the box closing by
    // itself, lets the stop go on.
    if (boite && boite->ConfirmerAvecDelai(ClientSvcMaj_RS_DemandeArret(), cDelaiConfirmationArretPourMaj) ==
                     ResultatConfirmationAnnulee) {
      ARaisonRefus = ClientSvcMaj_RS_AnnuleeParUtilisateur();
      return false;
    }
  }
  return true;
}

bool TClientBasNiveauSvcMajGraphique::ArretEncorePossiblePourMaj(QString& ARaisonRefus) {
  ARaisonRefus.clear();
  return EtatPermetArret(ARaisonRefus);
}

bool TClientBasNiveauSvcMajGraphiqueAvecBase::EtatPermetArret(QString& ARaisonRefus) {
  // Tested ahead of the inherited check, so with both an unsaved base and an input in progress the
  // reason given is the unsaved base.
  if (NetBaseOuverteModifiee(0)) {
    ARaisonRefus = ClientSvcMaj_RS_BaseModifiee();
    return false;
  }
  return TClientBasNiveauSvcMajGraphique::EtatPermetArret(ARaisonRefus);
}

// ---------------------------------------------------------------------------
// Update clients

TClientSvcMaj::TClientSvcMaj(IClientBasNiveauSvcMaj* ABasNiveau) : TObjetInterfacable(true), FBasNiveau(ABasNiveau) {}

// Drops the low-level client before the inherited destruction. The forwarding methods use
// FBasNiveau without a test, so none of them may be called from here on.
void TClientSvcMaj::Destroy() {
  FBasNiveau = nullptr;
  TObjetInterfacable::Destroy();
}

void TClientSvcMaj::Journal(std::span<const QString> ACategories, int32_t AIndiceJournal,
                            std::unique_ptr<TDocumentXml>& ADocument) {
  // The text is parsed before the assignment, so when parsing raises, ADocument keeps what it
  // held.
  ADocument = TDocumentXml::ChargerOctets(FBasNiveau->GetJournal(ACategories, AIndiceJournal).toUtf8());
}

void TClientSvcMaj::MettreAJour() {
  if (GetParametres().Options.Contient(TypeOptionSvcMaj::osmDerniereVersion)) {
    InstallerDerniereVersion(false);
    return;
  }
  TypeVersion version;
  // The version found is the one last recorded through SetVersionTrouvee. It is passed as
  // compatible and not automatic, so the start-up setting does not block it and errors reach the
  // user or the caller.
  GetVersionTrouvee(version);
  InstallerVersionDonnee(version, true, false);
}

TypeVersion TClientSvcMaj::VersionCourante() { return GetInformationApplication()->Version(); }

void TClientSvcMaj::Installer(const TypeVersion& AVersion, bool ADisponible) {
  // The download must come first, and an exception from it leaves the installation unattempted.
  if (!ADisponible) FBasNiveau->TelechargerVersion(AVersion);
  FBasNiveau->InstallerVersion(AVersion);
}

void TClientSvcMajNonGraphique::InstallerDerniereVersion(bool AAutomatique) {
  IClientBasNiveauSvcMaj& client = *BasNiveau();
  try {
    const TypeVersion courante = VersionCourante();
    TypeVersion derniere;
    client.ChercherDerniereVersionEx(!AAutomatique, derniere);
    // Recorded before the comparison, so the version found is kept even when it is not newer.
    client.SetVersionTrouvee(derniere);
    // Strictly newer only: with 7.2 running, finding 7.2 or 7.1 ends here without an error.
    if (!(derniere > courante)) return;
    // Update mode or a user's run goes ahead at once. Otherwise the start-up setting must be on
    // and no recent failure of this version reported, which keeps automatic runs from repeating a
    // failing installation. The failure query is made only when the earlier tests have not settled
    // the matter.
    if (client.EstLanceEnModeMaj() || !AAutomatique ||
        (client.GetParametres().MajDemarrage &&
         !client.InstallerVersionAEchoue(derniere, cIntervalleEchecInstallation)))
      Installer(derniere, client.VersionDisponible(derniere));
  } catch (const Exception&) {
    if (!AAutomatique) throw;
  }
}

void TClientSvcMajNonGraphique::InstallerVersionDonnee(const TypeVersion& AVersion, bool ACompatible,
                                                       bool AAutomatique) {
  IClientBasNiveauSvcMaj& client = *BasNiveau();
  try {
    client.SetVersionTrouvee(AVersion);
    if (!(AVersion > VersionCourante())) return;
    // Asked before the decision because both the condition and Installer need the answer.
    const bool disponible = client.VersionDisponible(AVersion);
    // An automatic run skips a compatible version that the service has not downloaded yet, but an
    // incompatible one is downloaded on the spot. For example, compatible and not available gives
    // false || false, so nothing is installed; incompatible and not available gives false || true.
    if (client.EstLanceEnModeMaj() || !AAutomatique ||
        (client.GetParametres().MajDemarrage && (disponible || !ACompatible) &&
         !client.InstallerVersionAEchoue(AVersion, cIntervalleEchecInstallation)))
      Installer(AVersion, disponible);
  } catch (const Exception&) {
    if (!AAutomatique) throw;
  }
}

bool TClientSvcMajNonGraphiqueSecondaire::InstallerVersionServeur(const TypeVersion& AVersion, bool ACompatible,
                                                                  bool AAutomatique) {
  InstallerVersionDonnee(AVersion, ACompatible, AAutomatique);
  // Tells whether the application is now ending, not whether an installation was made: a version
  // that was skipped or failed gives false unless the application was ending for another reason.
  return ApplicationEnTerminaison();
}

TClientSvcMajGraphique::TClientSvcMajGraphique(IClientBasNiveauSvcMaj* ABasNiveau, bool AQuestionTemporisee,
                                               bool AAccepterSansDemander)
    : TClientSvcMaj(ABasNiveau), QuestionTemporisee(AQuestionTemporisee), AccepterSansDemander(AAccepterSansDemander) {}

bool TClientSvcMajGraphique::Confirmer(const QString& ATexte, bool AAutomatique) {
  // Tested before the flags, so even a client that accepts without asking goes no further once the
  // application is ending.
  if (ApplicationEnTerminaison()) return false;
  const QString titre = GetInformationApplication()->Titre();
  // Takes precedence over QuestionTemporisee: when both are set, no question appears in an
  // automatic run.
  if (AAutomatique && AccepterSansDemander) return true;
  if (AAutomatique && QuestionTemporisee)
    // A time-out, or nobody to show it to, is no refusal.
    return AfficherMessageTemporise(true, ATexte, titre, TypeMessageSimple::tmsQuestion,
                                    {TypeBoutonMessage::bmOui, TypeBoutonMessage::bmNon}, nullptr, false, false, 0,
                                    cDelaiQuestionTemporisee) != ResultatModalNon;
  // Here only an explicit Yes accepts, the reverse of the timed question above. An automatic run
  // with neither flag set also ends up here.
  return AfficherQuestionOuiNon(ATexte, titre) == ResultatModalOui;
}

void TClientSvcMajGraphique::Signaler(const QString& AMessage) {
  if (!ApplicationEnTerminaison()) AfficherErreurSansTitre(AMessage);
}

void TClientSvcMajGraphique::ProposerEtInstaller(const TypeVersion& AVersion, QString AQuestion, bool AAutomatique,
                                                 bool ADisponible, bool AChercherDisponibilite) {
  IClientBasNiveauSvcMaj& client = *BasNiveau();
  try {
    // When asked to look up availability, the question and ADisponible given by the caller are
    // replaced. The lookup sits inside the try so that its failure is reported like that of a
    // download.
    if (AChercherDisponibilite) {
      ADisponible = client.VersionDisponible(AVersion);
      AQuestion = ADisponible ? ClientSvcMaj_RS_VersionDisponibleInstaller() : ClientSvcMaj_RS_TelechargerEtInstaller();
    }
    if (!Confirmer(AQuestion, AAutomatique)) return;
    if (!ADisponible) client.TelechargerVersion(AVersion);
    // Counted after the download, so processes started meanwhile are included. A refusal here
    // leaves the version downloaded but not installed by this run.
    if (client.NombreAutresClientsDeMemeExecutable() != 0 &&
        !Confirmer(Format(ClientSvcMaj_RS_AutresProcessus(), GetInformationApplication()->Titre()), AAutomatique))
      return;
    client.InstallerVersion(AVersion);
  } catch (const EAbort&) {
  } catch (const EResultat& e) {
    const Ptr<IErreurTypeMimeNonValide> mime = ErreurTypeMime(e);
    if (!mime) {
      Signaler(e.Message());
      return;
    }
    // Signaler makes this test itself; the window and the journal entry below do not, so it is
    // repeated for them.
    if (ApplicationEnTerminaison()) return;
    // The refused response is outside text (a proxy's page): handed over as
    // text, never run.
    if (const Ptr<IFenetreMiseAJourImpossible> fenetre = Extension<IFenetreMiseAJourImpossible>())
      fenetre->AfficherMiseAJourImpossible(e.Message(), mime->GetContenuReponse());
    else
      SignalerAnomalie(Format(ClientSvcMaj_RS_MiseAJourImpossible(), e.Message()),
                       mime->GetContenuReponse().left(cTailleMaxReponseJournalisee));
  } catch (const Exception& e) {
    Signaler(e.Message());
  }
}

void TClientSvcMajGraphique::InstallerDerniereVersion(bool AAutomatique) {
  IClientBasNiveauSvcMaj& client = *BasNiveau();
  const TypeVersion courante = VersionCourante();
  TypeVersion derniere;
  try {
    client.ChercherDerniereVersionEx(!AAutomatique, derniere);
    client.SetVersionTrouvee(derniere);
  } catch (const EAbort&) {
    return;
  } catch (const Exception& e) {
    // A failed search stays silent in an automatic run, whereas errors after this stage, in
    // ProposerEtInstaller, are shown in both kinds of run.
    if (!AAutomatique) Signaler(e.Message());
    return;
  }
  // Comes after the search, so the version found is recorded even when start-up updates are
  // switched off.
  if (AAutomatique && !client.GetParametres().MajDemarrage) return;
  if (!(derniere > courante)) {
    if (!AAutomatique) Signaler(ClientSvcMaj_RS_DejaDerniereVersion());
    return;
  }
  // The empty question and the false are placeholders: the last argument makes ProposerEtInstaller
  // fill in both.
  ProposerEtInstaller(derniere, {}, AAutomatique, false, true);
}

void TClientSvcMajGraphique::InstallerVersionDonnee(const TypeVersion& AVersion, bool ACompatible, bool AAutomatique) {
  IClientBasNiveauSvcMaj& client = *BasNiveau();
  client.SetVersionTrouvee(AVersion);
  if (!(AVersion > VersionCourante())) {
    if (!AAutomatique) Signaler(ClientSvcMaj_RS_DejaDerniereVersion());
    return;
  }
  // Not a return yet, because an incompatible version is still proposed when start-up updates are
  // off.
  const bool refuse = AAutomatique && !client.GetParametres().MajDemarrage;
  bool disponible = false;
  try {
    disponible = client.VersionDisponible(AVersion);
  } catch (const EAbort&) {
    return;
  } catch (const Exception& e) {
    // If availability cannot be read, a run with updates off stops quietly. Others show the error
    // and carry on as if the version were not downloaded.
    if (refuse) return;
    Signaler(e.Message());
    disponible = false;
  }
  // Three outcomes follow. An incompatible version always gets its warning line and the question;
  // a compatible one in an automatic run is proposed only if updates are on and it is already
  // available; a user's run is asked either way.
  QString question = disponible ? ClientSvcMaj_RS_VersionDisponibleInstaller() : ClientSvcMaj_RS_TelechargerEtInstaller();
  if (!ACompatible)
    question = ClientSvcMaj_RS_VersionIncompatible() + QStringLiteral("\r\n") + question;
  else if (refuse || (AAutomatique && !disponible))
    return;
  ProposerEtInstaller(AVersion, question, AAutomatique, disponible, false);
}

bool TClientSvcMajGraphiqueSecondaire::InstallerVersionServeur(const TypeVersion& AVersion, bool ACompatible,
                                                               bool AAutomatique) {
  InstallerVersionDonnee(AVersion, ACompatible, AAutomatique);
  return ApplicationEnTerminaison();
}

// ---------------------------------------------------------------------------

void RecenserClientSvcMaj(TClientSvcMaj* AClient) {
  TSingletonDictionnaireExtensions::AjouterExtension(IClientSvcMaj::IID, static_cast<IClientSvcMaj*>(AClient));
  // TClientSvcMaj does not derive from the secondary interface, so only a run-time cast can tell
  // whether this client's class also implements it.
  if (auto* secondaire = dynamic_cast<IClientSvcMajSecondaire*>(AClient))
    TSingletonDictionnaireExtensions::AjouterExtension(IClientSvcMajSecondaire::IID, secondaire);
}

void RetirerClientSvcMaj() {
  TSingletonDictionnaireExtensions::SupprimerExtension(IClientSvcMajSecondaire::IID);
  TSingletonDictionnaireExtensions::SupprimerExtension(IClientSvcMaj::IID);
}

Ptr<TClientSvcMajGraphiqueSecondaire> CreerClientsSvcMajServeur(IInformationApplication* AInformation, bool AEnService,
                                                                IPersistanceParametresApplicatif* AStore) {
  // In service mode the two clients complement each other: the low-level one is not interactive,
  // so no stop box is shown, and the update client accepts automatic runs without a question.
  const Ptr<TClientBasNiveauSvcMajGraphiqueAvecBase> basNiveau = Nouveau<TClientBasNiveauSvcMajGraphiqueAvecBase>(
      AInformation, !AEnService, ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmServeurOuLanceur), AStore);
  // The update client keeps its own counted reference, so the low-level client outlives the local
  // pointer.
  return Nouveau<TClientSvcMajGraphiqueSecondaire>(basNiveau.get(), true, AEnService);
}

KS_CLASSE_DEFINIE(TClientBasNiveauSvcMajNonGraphique)
KS_CLASSE_DEFINIE(TClientBasNiveauSvcMajNonGraphiqueAvecBase)
KS_CLASSE_DEFINIE(TClientBasNiveauSvcMajGraphique)
KS_CLASSE_DEFINIE(TClientBasNiveauSvcMajGraphiqueAvecBase)
KS_CLASSE_DEFINIE(TClientSvcMaj)
KS_CLASSE_DEFINIE(TClientSvcMajNonGraphique)
KS_CLASSE_DEFINIE(TClientSvcMajNonGraphiqueSecondaire)
KS_CLASSE_DEFINIE(TClientSvcMajGraphique)
KS_CLASSE_DEFINIE(TClientSvcMajGraphiqueSecondaire)

}  // namespace ks
