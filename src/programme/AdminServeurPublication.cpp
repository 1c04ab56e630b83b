/*
 * Puts a thin administrative layer over the data server object: commands and settings go straight
 * to it, and the journal entries, the saving and the refusals are added around them. A start makes
 * a loop: MettreEnService activates the server, whose query-activation event comes back into
 * ControlerMotDePasse on this same object, and a refusal thrown there reaches the handlers of
 * MettreEnService. The password rule is a virtual method, so the derived class decides it from the
 * users base. No setting is cached here; each getter asks the server or the start-up object again.
 */
#include "programme/AdminServeurPublication.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "programme/BaseDemarrageServeur.h"
#include "programme/ErreursMiseEnService.h"

namespace ks {

KS_CHAINE_RESSOURCE(AdminServeurPublication, MiseEnService, "Mise en service de la base courante")
KS_CHAINE_RESSOURCE(AdminServeurPublication, DemandeMotDePasse, "Demande du mot de passe SPR")
KS_CHAINE_RESSOURCE(AdminServeurPublication, EchecMiseEnService,
                    "Échec lors de la mise en service de la base courante (%s)")
KS_CHAINE_RESSOURCE(AdminServeurPublication, ArretMiseEnService, "Arrêt de la mise en service")
KS_CHAINE_RESSOURCE(AdminServeurPublication, EchecArret, "Échec lors de l'arrêt de la mise en service (%s)")
KS_CHAINE_RESSOURCE(AdminServeurPublication, ChargementObligatoire,
                    "%s étant associé à un service Windows, le chargement automatique de la base est obligatoire.")

namespace {
// Built on the first call and kept for the program's life, so the returned reference stays valid
// and no order of static initialisation matters.
const QString& CategorieHistorique() {
  static const QString categorie = QStringLiteral("HIST");
  return categorie;
}
}  // namespace

TAdminServeurPublication::TAdminServeurPublication(IInformationApplication* AInformation, TQsServeur* AServeur,
                                                   IStockageParametresConnexionServeur* AStockage,
                                                   IAdminJournalEvenement* AJournal,
                                                   IGestionBaseDemarrageServeur* ABaseDemarrage,
                                                   std::function<bool()> AServiceInstalle)
    : TObjetInterfacable(true),
      FInformation(AInformation),
      FServeur(AServeur),
      FStockage(AStockage),
      FJournal(AJournal),
      FBaseDemarrage(ABaseDemarrage),
      FServiceInstalle(std::move(AServiceInstalle)) {
  // AServeur is dereferenced here without a test, hence required. The password check runs only
  // when the event fires, so the virtual call then reaches the derived class's rule.
  FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryActivation>().Ajouter(
      Methode<&TAdminServeurPublication::ControlerMotDePasse>(this));
}

TAdminServeurPublication::~TAdminServeurPublication() {
  // The method and object pair has to match the one given to Ajouter. The server must still exist
  // here, and a subscription left behind would call into a destroyed object.
  FServeur->GestionnaireInvocateursMultiples()->GetInvocateurMultiple<TEvenementQueryActivation>().Enlever(
      Methode<&TAdminServeurPublication::ControlerMotDePasse>(this));
}

void TAdminServeurPublication::ControlerMotDePasse(TypeContexteActivation&) {
  // The exception is the only way this handler refuses; returning normally lets the activation go
  // on.
  if (!MotDePasseAdministrateurValide()) throw EErreurMiseEnServiceMdPAdminNonValide();
}

void TAdminServeurPublication::Journaliser(int32_t AGenre, const QString& AMessage) {
  if (FJournal) FJournal->AjouterEvenement(CategorieHistorique(), AGenre, AMessage);
}

// The store receives the whole server object, not the changed value, so a setter must call this
// after the server has taken the value.
void TAdminServeurPublication::Enregistrer() {
  if (FStockage) FStockage->EnregistrerParametres(FServeur);
}

void TAdminServeurPublication::MettreEnService(TypeContexteActivation& AContexte) {
  try {
    FServeur->Activer(AContexte, false);
  } catch (const EErreurMiseEnServiceMdPAdminNonValide&) {
    // Handlers are tried in order: standing first, this one records a password refusal as a kind 0
    // request and not as a kind 2 failure.
    Journaliser(0, AdminServeurPublication_RS_DemandeMotDePasse());
    // The bare throw keeps the exception's own type, by which a caller can tell the password case
    // from the rest.
    throw;
  } catch (const Exception& e) {
    Journaliser(2, Format(AdminServeurPublication_RS_EchecMiseEnService(), e.Message()));
    throw;
  }
  // Reached only when Activer returned, since both handlers throw again; one call therefore writes
  // at most one entry.
  Journaliser(0, AdminServeurPublication_RS_MiseEnService());
}

void TAdminServeurPublication::ArreterMiseEnService(TypeContexteDesactivation& AContexte) {
  try {
    FServeur->Desactiver(AContexte, false);
  } catch (const EErreurArretMiseEnServiceClientsConnectes&) {
    // Rethrown ahead of the general handler, so that a refusal for connected clients leaves no
    // kind 2 entry.
    throw;
  } catch (const Exception& e) {
    Journaliser(2, Format(AdminServeurPublication_RS_EchecArret(), e.Message()));
    throw;
  }
  Journaliser(0, AdminServeurPublication_RS_ArretMiseEnService());
}

void TAdminServeurPublication::InitialiserParametres() {
  FServeur->InitialiserPorts();
  Enregistrer();
}

void TAdminServeurPublication::DeconnecterClient(int32_t AIdentConnexion) {
  FServeur->DeconnecterClient(AIdentConnexion, TypeModeDeconnexionApplicatif::MDA_DeconnexionParAdministrateur);
}

bool TAdminServeurPublication::GetUdpActif() { return FServeur->GetUdpVoulu(); }

void TAdminServeurPublication::SetUdpActif(bool AValeur) {
  FServeur->SetUdpVoulu(AValeur);
  Enregistrer();
}

QString TAdminServeurPublication::GetPortLocal() { return FServeur->GetPortLocalTcp(); }

void TAdminServeurPublication::SetPortLocal(const QString& AValeur) {
  FServeur->SetPortLocalTcp(AValeur);
  Enregistrer();
}

QString TAdminServeurPublication::GetPortLocal2() { return FServeur->GetPortLocalUdp(); }

void TAdminServeurPublication::SetPortLocal2(const QString& AValeur) {
  FServeur->SetPortLocalUdp(AValeur);
  Enregistrer();
}

void TAdminServeurPublication::SetAdresseIP(const QString& AValeur) {
  FServeur->SetAdresseLocale(AValeur);
  Enregistrer();
}

QString TAdminServeurPublication::GetAdresseIP() { return FServeur->GetAdresseLocale(); }

bool TAdminServeurPublication::GetChargementBase() { return FBaseDemarrage && FBaseDemarrage->GetChargementBase(); }

void TAdminServeurPublication::SetChargementBase(bool AValeur) {
  // Only switching off is tested, and the service is asked at that moment. The test of
  // FServiceInstalle itself comes first because calling an empty std::function throws. The
  // exception leaves before the setting is touched.
  if (!AValeur && FServiceInstalle && FServiceInstalle())
    throw EExceptionGestionPublication(
        Format(AdminServeurPublication_RS_ChargementObligatoire(), FInformation ? FInformation->Titre() : QString()));
  // Without a start-up object the call ends with nothing changed and nothing raised.
  if (FBaseDemarrage) FBaseDemarrage->SetChargementBase(AValeur);
}

// Looks the users base up at each call, so a password set since the last attempt counts at the
// next one. Each missing link in the chain answers false.
bool TAdminServeurPublicationKS::MotDePasseAdministrateurValide() {
  Ptr<IGestionBaseUtilisateurs> gestion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion) return false;
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  TXiUtilisateur* utilisateurs = base ? base->Utilisateurs() : nullptr;
  // The order matters: the table pointer is tested before its use, number 0 stands for no
  // supervisor, and the row must exist before Lire is asked for it.
  if (!utilisateurs || utilisateurs->NumeroSuperviseur == 0 ||
      !utilisateurs->ArticleExiste(utilisateurs->NumeroSuperviseur))
    return false;
  return MotDePasseUtilisable(utilisateurs->Lire(utilisateurs->NumeroSuperviseur).MotDePasse);
}

KS_CLASSE_DEFINIE(EExceptionGestionPublication)
KS_CLASSE_DEFINIE(TAdminServeurPublication)
KS_CLASSE_DEFINIE(TAdminServeurPublicationKS)

}  // namespace ks
