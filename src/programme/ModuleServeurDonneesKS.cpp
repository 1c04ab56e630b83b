/*
 * Decides whether a data server may go into service or stop, and passes the result on. The
 * handlers subscribe to the server's events manager: those of the query events refuse by throwing,
 * and the one of the change event marks the base as served or not, then reports to the controller.
 * The server's row in the users base, found through FIdentServeurDonnees, supplies the port, the
 * address and the published name, so an activation is refused until that identifier is set. Two
 * smaller classes add their own refusals to the same query events, subscribing in the constructor
 * and unsubscribing in the destructor. The server must outlive these objects.
 */
#include "programme/ModuleServeurDonneesKS.h"

#include <QFileInfo>
#include <QString>
#include <utility>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/diagnostics/Journaux.h"
#include "core/objects/Exception.h"
#include "core/system/PointsMontage.h"
#include "database/base/FichiersAssociesBase.h"
#include "database/formats/InterfacesFichierNetBase.h"
#include "database/formats/NetFormatter.h"
#include "database/donnees/NetDonnee.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/serveur/GestionnaireNetBaseAffichee.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/controleur/ModuleClientControleur.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "network/securite/ParametreSecuriteClientServeur.h"
#include "network/transport/UtilitairesReseau.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "network/utilisateurs/EtatServeurDonneesUTI.h"
#include "programme/ErreursMiseEnService.h"

namespace ks {

namespace {

// The first three numbers of a version ((7, 1) is 7.1.0).
TypeVersion TroisPremiersNumerosMES(const TypeVersion& AVersion) { return TypeVersion(AVersion, 3); }

// Answers false alike when no client service is registered, when the service has no client and
// when the client's TCP link is not active.
bool ControleurConnecteMES() {
  Ptr<IGestionClientControleur> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion)) return false;
  TQsClientControleur* client = gestion->ClientControleur();
  return client && client->TcpActif();
}

}  // namespace

TModuleServeurDonneesKS::TModuleServeurDonneesKS(TQsServeurDonnees* AServeur, IPersistanceParametresApplicatif* APersistance)
    : FServeur(AServeur) {
  TClassBlackListageClientServeur* liste = FServeur ? FServeur->BlackList() : nullptr;
  // Made only with both a server and a list, because this check uses the two pointers without
  // testing them.
  if (FServeur && liste) FControleBlackList = std::make_unique<TControleurBlacklistageAvantActivation>(FServeur, liste);
  Abonner(true);
  FParametresSecurite = Nouveau<TParametreSecuriteClientServeur>(APersistance, false);
  FParametresSecurite->Appliquer(liste, FServeur ? FServeur->LimitationDemandeDePresence() : nullptr);
  try {
    FParametresSecurite->Recharger();
  } catch (const EConvertError& e) {
    // The stored text does not read: the defaults stay in force, and the
    // administrator learns why.
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) && journaux)
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), e.Message(),
                                        QStringLiteral("ParametresSecurite"), 1);
  }
  FParametresSecurite->SetSousRepertoire(QStringLiteral("Journaux"));
  FParametresSecurite->SetNomJournal(QStringLiteral("connexions_serveur"));
  FParametresSecurite->ArmerTimerRapport();
  SuivreBaseAffichee();
  Ptr<IAdminParametresSecuriteClientServeur> presents;
  // Registered only when no other object already answers for this interface. The flag remembers
  // it, so that the destructor removes this module's own entry and not another's.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(presents)) {
    TSingletonDictionnaireExtensions::AjouterExtension(
        IAdminParametresSecuriteClientServeur::IID,
        static_cast<IAdminParametresSecuriteClientServeur*>(FParametresSecurite.get()));
    FParametresSecuriteRecenses = true;
  }
}

TModuleServeurDonneesKS::~TModuleServeurDonneesKS() {
  // The base's events are cut first, so that none reaches the module while the members below are
  // taken down.
  FAbonneurBase.reset();
  if (FParametresSecuriteRecenses)
    TSingletonDictionnaireExtensions::SupprimerExtension(IAdminParametresSecuriteClientServeur::IID);
  // The settings may outlive the module (a list of providers holds them):
  // they no longer touch the object's list and limiter.
  FParametresSecurite->Appliquer(nullptr, nullptr);
  FParametresSecurite = nullptr;
  FControleBlackList.reset();
  Abonner(false);
}

// Adds or removes the same three handlers, so the two branches must stay paired: a handler added
// and not removed would be called on a destroyed module. Does nothing without a server or its
// events manager.
void TModuleServeurDonneesKS::Abonner(bool AAbonner) {
  TGestionnaireInvocateursMultiples* gestionnaire = FServeur ? FServeur->GestionnaireInvocateursMultiples() : nullptr;
  if (!gestionnaire) return;
  auto& activation = gestionnaire->GetInvocateurMultiple<TEvenementQueryActivation>();
  auto& desactivation = gestionnaire->GetInvocateurMultiple<TEvenementQueryDesactivation>();
  auto& changement = gestionnaire->GetInvocateurMultiple<TEvenementChangementActivation>();
  if (AAbonner) {
    activation.Ajouter(Methode<&TModuleServeurDonneesKS::ControlerActivation>(this));
    desactivation.Ajouter(Methode<&TModuleServeurDonneesKS::ControlerDesactivation>(this));
    changement.Ajouter(Methode<&TModuleServeurDonneesKS::SurChangementActivation>(this));
  } else {
    activation.Enlever(Methode<&TModuleServeurDonneesKS::ControlerActivation>(this));
    desactivation.Enlever(Methode<&TModuleServeurDonneesKS::ControlerDesactivation>(this));
    changement.Enlever(Methode<&TModuleServeurDonneesKS::SurChangementActivation>(this));
  }
}

// The identifier is also passed to the connected-user service, but only when the registered one is
// a TGestionUtilisateurConnecte. A service registered later is not told by this call.
void TModuleServeurDonneesKS::SetIdentServeurDonnees(uint32_t AIdent) {
  FIdentServeurDonnees = AIdent;
  Ptr<IGestionUtilisateurConnecte> utilisateur;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateur))
    if (auto* gestion = dynamic_cast<TGestionUtilisateurConnecte*>(utilisateur.get()))
      gestion->SetIdentServeurDonnees(AIdent);
}

// Goes from the identifier to the row number, then to the row, at each call, so a changed row is
// seen by the next call. Zero means none, for the identifier and for the number. AServeur is
// written only when the answer is true.
bool TModuleServeurDonneesKS::LireServeurDonnees(TypeServeurDonnees& AServeur) const {
  if (FIdentServeurDonnees == 0) return false;
  Ptr<IGestionBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion)) return false;
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  TXiServeurDonnees* serveurs = base ? base->ServeursDonnees() : nullptr;
  if (!serveurs) return false;
  const uint32_t numero = serveurs->NumeroDepuisIdent(FIdentServeurDonnees);
  if (numero == 0) return false;
  AServeur = serveurs->Lire(numero);
  return true;
}

// The first condition that fails decides which error is thrown. This method changes nothing until
// its checks have passed, so a refusal does not stop the countdown and leaves the server's port
// and address as they were.
void TModuleServeurDonneesKS::ControlerActivation(TypeContexteActivation& AContexte) {
  if (!ControleurConnecteMES()) throw EErreurMiseEnServiceServeurDeconnecteDuControleur();
  TNetBase* base = GetNetBaseOuverte(0);
  if (!base || !base->EstChargee()) throw EErreurMiseEnServiceBaseNonChargee();
  const bool modifiee = base->Session() && base->Session()->EstMarquee();
  if (modifiee || TypeVersion::Comparer(TroisPremiersNumerosMES(base->VersionSauvegarde()),
                                        TroisPremiersNumerosMES(base->VersionProgramme())) != 0)
    throw EErreurMiseEnServiceBaseNonSauvee();
  if (!base->FichierOuvertValide(true)) throw EErreurMiseEnServiceFichierInaccessible();
  ControlerFichiersBase(*base, AContexte);
  TypeServeurDonnees serveur{};
  if (!LireServeurDonnees(serveur) || serveur.NomPublie.isEmpty())
    throw EErreurMiseEnServiceServeurDonneesSansNomPublie();

  if (OnArreterDecompte) OnArreterDecompte();
  // Read again: the countdown's stop may have changed it.
  if (!LireServeurDonnees(serveur)) return;
  const TypeParametresPublication& publication = serveur.ParametresPublication;
  // An empty port gives PortTcpParDefaut. An address is kept only if EstUneAdresseIPLocale accepts
  // it; otherwise an empty text is set, as if none had been entered.
  FServeur->SetPortLocalTcp(publication.PortTcpEcoute.isEmpty() ? QString::fromLatin1(PortTcpParDefaut)
                                                                : publication.PortTcpEcoute);
  FServeur->SetAdresseLocale(!publication.AdresseIPEcoute.isEmpty() && EstUneAdresseIPLocale(publication.AdresseIPEcoute)
                                 ? publication.AdresseIPEcoute
                                 : QString());
}

void TModuleServeurDonneesKS::ControlerFichiersBase(TNetBase& ABase, const TypeContexteActivation& AContexte) {
  IFichierNetBase* fichier = ABase.GetFichierNetBase();
  IListeNetFormatterClass* formats = ABase.ListeNetFormatterClass();
  // The format is judged only when a file is open and a list of formats exists; otherwise this
  // test is passed over.
  if (fichier && formats && fichier->GetFichierOuvert() && !formats->ReconnaitreFichierNetBase(fichier))
    throw EErreurMiseEnServiceFormatFichierInconnu();
  const QString nom = ABase.NomFichier();
  // The suffix is the text after the last dot, without the dot: "plan.tar.gz" gives "gz", hence
  // the dot put back for EstExtensionArchive. The comparison with "sauv" ignores letter case, so
  // "plan.SAUV" is refused too.
  const QString extension = QFileInfo(nom).suffix();
  if (extension.compare(QLatin1String("sauv"), Qt::CaseInsensitive) == 0 ||
      EstExtensionArchive(QLatin1Char('.') + extension))
    throw EErreurMiseEnServiceArchiveOuverte();
  // The companion folder holds the users' settings: something else under
  // its name leaves them nowhere to go.
  const QFileInfo compagnon(RepertoireAssocieBase(nom));
  if (compagnon.exists() && !compagnon.isDir()) throw EErreurMiseEnServiceFichiersBaseInvalides();
  // The mounts are read only when the context asks for this check. OnLireMontages, when set,
  // supplies the list in place of the process's own.
  if (AContexte.VerifierEmplacementBase &&
      TPointsMontage::EstSurDisqueReseau(nom, OnLireMontages ? OnLireMontages() : TPointsMontage::LireProcessus()))
    throw EErreurMiseEnServiceEmplacementBaseInaproprie(QFileInfo(nom).fileName(), true);
}

// Opposes the stop only while a registered service says that the exclusive mode is on; without
// such a service, this handler lets it through.
void TModuleServeurDonneesKS::ControlerDesactivation(TypeContexteDesactivation&) {
  Ptr<IConsultationEtatModeExclusif> etat;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(etat) && etat->ExclusifOn())
    throw EErreurArretMiseEnServiceClientEnModeExclusif();
}

void TModuleServeurDonneesKS::SurChangementActivation(const TypeChangementActivation& AChangement) {
  // The other kinds of event are ignored, so the base and the controller are told once for each
  // change. The base is marked first, then the controller is told.
  if (AChangement.Genre != TypeGenreEvenementChangementActivation::ECA_Post) return;
  SignalerBaseServie(AChangement.ActifApres);
  SignalerEtatAuControleur(AChangement.ActifApres);
}

void TModuleServeurDonneesKS::SuivreBaseAffichee() {
  Ptr<IListeNetBases> liste;
  // An existing subscriber ends the call, so calling again does not subscribe twice. If the list
  // of bases is not registered yet, nothing is kept and a later call can still succeed.
  if (FAbonneurBase || !TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) || !liste) return;
  FAbonneurBase = std::make_unique<TAbonneurEvenementListeNetBase>(
      0, TEvenementListeNetBase{}, Methode<&TModuleServeurDonneesKS::SurEvenementBaseAffichee>(this),
      TSessionDeTravailAbonne{});
}

// Follows a change of the base's file name by writing the new name to the server's row. A row that
// already holds this name is not written again.
void TModuleServeurDonneesKS::SurEvenementBaseAffichee(TNetBase* ANetBase, TypeEvenementNetBase AEvenement) {
  if (AEvenement != TypeEvenementNetBase::evt_NomBaseChange || !ANetBase || ANetBase->NomFichier().isEmpty()) return;
  TypeServeurDonnees serveur{};
  if (!LireServeurDonnees(serveur) || serveur.FichierBase == ANetBase->NomFichier()) return;
  Ptr<IGestionBaseUtilisateurs> gestion;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion);
  TXiServeurDonnees* serveurs = gestion && gestion->GetBaseXiUTI() ? gestion->GetBaseXiUTI()->ServeursDonnees() : nullptr;
  // A zero number covers a missing service, a missing table and an unknown identifier, so past the
  // next test gestion is known to be set.
  const uint32_t numero = serveurs ? serveurs->NumeroDepuisIdent(FIdentServeurDonnees) : 0;
  if (numero == 0) return;
  try {
    ServiceServeurDonneesUTI(gestion.get())->ModifierNomBaseAssociee(numero, ANetBase->NomFichier());
  } catch (const Exception& e) {
    // The row keeps its former file: the next start reads that one.
    Ptr<IJournauxEvenements> journaux;
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(journaux) && journaux)
      journaux->EcrireEvenementJournaux(QStringLiteral("Base"), RS_PrioriteErreur(), e.Message(),
                                        QStringLiteral("ModifierNomBaseAssociee"), 1);
  }
}

void TModuleServeurDonneesKS::SignalerEtatAuControleur(bool AEnService) {
  if (FEnArret || !ControleurConnecteMES()) return;
  Ptr<IGestionBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion->GetBaseXiUTI()) return;
  const uint32_t numero = FIdentServeurDonnees
                              ? gestion->GetBaseXiUTI()->ServeursDonnees()->NumeroDepuisIdent(FIdentServeurDonnees)
                              : 0;
  if (numero == 0) return;
  const int32_t connexion = IdentConnexionControleurUTI();
  // A server that leaves service is reported as started, since the program itself still runs. The
  // host's name goes with that report alone.
  if (AEnService)
    SignalerServeurDonneesEnService(gestion.get(), numero, connexion);
  else
    SignalerServeurDonneesLance(gestion.get(), numero, connexion, NomPosteHoteUTI());
}

void TModuleServeurDonneesKS::SignalerBaseServie(bool AServie) {
  TNetBase* base = GetNetBaseOuverte(0);
  if (!base || !base->EstChargee()) return;
  IControleBase* controle = static_cast<IControleBase*>(base);
  // The save is done only on the passage from not served to served; a base already marked as
  // served skips it. When the save fails, the return leaves the base marked as not served.
  if (AServie && !controle->GetServeurActif()) {
    // The journal of a served base starts from its file: changes made while
    // it was not served (journalled nowhere) are saved whole first (a failure
    // journalled by the displayed-base manager).
    if (!EnregistrerBaseAfficheeSiModifiee()) return;
  }
  controle->SetServeurActif(AServie);
}

// ---------------------------------------------------------------------------

TControleurBlacklistageAvantActivation::TControleurBlacklistageAvantActivation(
    TQsServeurDonnees* AServeur, TClassBlackListageClientServeur* ABlackListe)
    : FServeur(AServeur), FBlackListe(ABlackListe) {
  FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryActivation>().Ajouter(
      Methode<&TControleurBlacklistageAvantActivation::ControlerActivation>(this));
}

TControleurBlacklistageAvantActivation::~TControleurBlacklistageAvantActivation() {
  FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryActivation>().Enlever(
      Methode<&TControleurBlacklistageAvantActivation::ControlerActivation>(this));
}

// Nothing is caught here: an error thrown by the list goes out through the query event, as the
// module's own refusals do.
void TControleurBlacklistageAvantActivation::ControlerActivation(TypeContexteActivation& AContexte) {
  FBlackListe->ControlerParametresAvantActivation(AContexte);
}

// ---------------------------------------------------------------------------

TControleurClientsConnectesAvantDesactivationKSServeur::TControleurClientsConnectesAvantDesactivationKSServeur(
    TQsServeurDonnees* AServeur, std::function<bool(TypeServeurDonnees&)> ALireServeurDonnees)
    : FServeur(AServeur), FLireServeurDonnees(std::move(ALireServeurDonnees)) {
  // Without a server the object subscribes to nothing, and the destructor, under the same test,
  // removes nothing.
  if (FServeur)
    FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryDesactivation>().Ajouter(
        Methode<&TControleurClientsConnectesAvantDesactivationKSServeur::ControlerAvantDesactivation>(this));
}

TControleurClientsConnectesAvantDesactivationKSServeur::~TControleurClientsConnectesAvantDesactivationKSServeur() {
  if (FServeur)
    FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryDesactivation>().Enlever(
        Methode<&TControleurClientsConnectesAvantDesactivationKSServeur::ControlerAvantDesactivation>(this));
}

void TControleurClientsConnectesAvantDesactivationKSServeur::ControlerAvantDesactivation(
    TypeContexteDesactivation& AContexte) {
  // The stop is not opposed when the context does not ask for the client check or when no reader
  // was given, nor, just below, when the server's row cannot be read.
  if (!AContexte.VerifierClients || !FLireServeurDonnees) return;
  TypeServeurDonnees serveur{};
  if (!FLireServeurDonnees(serveur)) return;
  // The copy loop takes its bound from nombres, so the build must fail if the size of that type
  // stops matching NombreGenresUtilisateurLogue.
  static_assert(std::tuple_size_v<TypeNbUtilisateursLogues> == NombreGenresUtilisateurLogue);
  TypeNbUtilisateursLogues nombres{};
  for (std::size_t i = 0; i < nombres.size(); ++i) nombres[i] = serveur.NbUtilisateursLogues[i];
  // The counts that are judged are also the ones put in the error, so the message agrees with the
  // decision.
  if (EErreurArretMiseEnServiceClientsConnectesServeurKS::RefuserArret(nombres))
    throw EErreurArretMiseEnServiceClientsConnectesServeurKS(serveur.NomSysteme, nombres);
}

}  // namespace ks
