#include "network/login/OrdresLogin.h"

#include <arpa/inet.h>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/clientserveur/Serveur.h"
#include "network/plateforme/InfosReseau.h"

namespace ks {

KS_CHAINE_RESSOURCE(OrdresLogin, Ok, "Ok")
KS_CHAINE_RESSOURCE(OrdresLogin, LoginInconnu, "Login inconnu")
KS_CHAINE_RESSOURCE(OrdresLogin, MotDePasseIncorrect, "Mot de passe incorrect")
KS_CHAINE_RESSOURCE(OrdresLogin, DroitsInsuffisants, "Droits insuffisants")
KS_CHAINE_RESSOURCE(OrdresLogin, GroupeInconnu, "Groupe inconnu")
KS_CHAINE_RESSOURCE(OrdresLogin, DemandeIncompatibleAvecGroupe, "Demande incompatible avec le groupe de l'utilisateur")
KS_CHAINE_RESSOURCE(OrdresLogin, ConnexionRefusee, "Connexion refusée")
KS_CHAINE_RESSOURCE(OrdresLogin, GenreClientNonAutorise, "Genre Client non autorisé")
KS_CHAINE_RESSOURCE(OrdresLogin, ErreurCommunication, "Le contrôleur n'a pas pu être joint")
KS_CHAINE_RESSOURCE(OrdresLogin, ResultatInconnu, "???")
KS_CHAINE_RESSOURCE(OrdresLogin, GestionnaireLoginAbsent, "Impossible de trouver le gestionnaire de login")
KS_CHAINE_RESSOURCE(OrdresLogin, ServeurAbsent, "Impossible de trouver le Serveur")
KS_CHAINE_RESSOURCE(OrdresLogin, GestionnaireLoginClientAbsent, "Impossible de trouver le gestionnaire login client")
KS_CHAINE_RESSOURCE(OrdresLogin, ValeurInconnue, "Valeur inconnue dans un ordre de login : %s = %d")
KS_CHAINE_RESSOURCE(OrdresLogin, RaisonIdentification, "Identification")
KS_CHAINE_RESSOURCE(OrdresLogin, RaisonAuthentification, "Authentification")

QString TexteResultatReponseLogin(TypeResultatReponseLogin AResultat) {
  switch (AResultat) {
    case TypeResultatReponseLogin::LoginOk: return OrdresLogin_RS_Ok();
    case TypeResultatReponseLogin::LoginInconnu: return OrdresLogin_RS_LoginInconnu();
    case TypeResultatReponseLogin::MotDePasseIncorrect: return OrdresLogin_RS_MotDePasseIncorrect();
    case TypeResultatReponseLogin::DroitsInsuffisants: return OrdresLogin_RS_DroitsInsuffisants();
    case TypeResultatReponseLogin::GroupeInconnu: return OrdresLogin_RS_GroupeInconnu();
    case TypeResultatReponseLogin::DemandeIncompatibleAvecGroupe: return OrdresLogin_RS_DemandeIncompatibleAvecGroupe();
    case TypeResultatReponseLogin::ConnexionRefusee: return OrdresLogin_RS_ConnexionRefusee();
    case TypeResultatReponseLogin::GenreClientNonAutorise: return OrdresLogin_RS_GenreClientNonAutorise();
    case TypeResultatReponseLogin::ErreurCommunication: return OrdresLogin_RS_ErreurCommunication();
  }
  return OrdresLogin_RS_ResultatInconnu();
}

namespace ordreslogin {

constexpr int32_t CapaciteTexteLogin = 60;

void LuLogin(int32_t ACode) {
  if (ACode < 0) throw EReadError(Exception_RS_ErreurLectureFlux());
}

void EcrireBrut(IFormatter* AFormateur, uint8_t AOctet) { AFormateur->EcrireOctets(&AOctet, 1); }

uint8_t LireBrut(IFormatter* AFormateur) {
  uint8_t octet = 0;
  LuLogin(AFormateur->LireOctets(&octet, 1));
  return octet;
}

void EcrireResultat(IFormatter* AFormateur, TypeResultatReponseLogin AResultat) {
  EcrireBrut(AFormateur, uint8_t(AResultat));
}

// Any byte reads: a value the table does not name shows as "???".
TypeResultatReponseLogin LireResultat(IFormatter* AFormateur) {
  return TypeResultatReponseLogin(LireBrut(AFormateur));
}

uint32_t LireCardinalLogin(IFormatter* AFormateur) {
  uint32_t valeur = 0;
  LuLogin(AFormateur->LireCardinal(valeur));
  return valeur;
}

uint8_t LireByteLogin(IFormatter* AFormateur) {
  uint8_t valeur = 0;
  LuLogin(AFormateur->LireByte(valeur));
  return valeur;
}

// A text of at most 60 characters; a longer one refuses the order (cutting
// a session key would make another key).
QString LireTexte60(IFormatter* AFormateur, const char* ANom) {
  QString texte;
  LuLogin(AFormateur->LireString(texte));
  if (texte.size() > CapaciteTexteLogin)
    throw EReadError(Format(OrdresLogin_RS_ValeurInconnue(), QString::fromLatin1(ANom), int32_t(texte.size())));
  return texte;
}

QString TexteAdresseClientLogin(const TypeClientIP& AClient) {
  return TexteIPv4(ntohl(AClient.Adresse.sin_addr.s_addr));
}

// The client-side login manager, when one is registered.
Ptr<IGestionnaireLoginClient> GestionnaireClient() {
  Ptr<IGestionnaireLoginClient> gestionnaire;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire);
  return gestionnaire;
}

template <class E, class R>
void DeclencherEvenementLogin(const R& AReponse) {
  if (Ptr<IGestionnaireLoginClient> gestionnaire = GestionnaireClient())
    if (TGestionnaireInvocateursMultiples* evenements = gestionnaire->GestionnaireEvenementsLogin())
      evenements->GetInvocateurMultiple<E>().Invoquer(AReponse);
}

}  // namespace ordreslogin


void EcrireStatutConnexion(IFormatter* AFormateur, TypeStatutConnexion AStatut) {
  ordreslogin::EcrireBrut(AFormateur, uint8_t(AStatut));
}

void LireStatutConnexion(IFormatter* AFormateur, TypeStatutConnexion& AStatut) {
  const uint8_t octet = ordreslogin::LireBrut(AFormateur);
  if (octet > uint8_t(TypeStatutConnexion::DemandeAutomatique))
    throw EReadError(Format(OrdresLogin_RS_ValeurInconnue(), QStringLiteral("Statut"), int32_t(octet)));
  AStatut = TypeStatutConnexion(octet);
}

// ---------------------------------------------------------------------------
// The requests

TOrdreLogin::TOrdreLogin(IInterlocuteur* AContexte) : TCommandeReseau(AContexte) { SetReponseAttendue(true); }

Ptr<IGestionnaireLoginServeur> TOrdreLogin::GestionnaireServeur(Ptr<IResultat>& AResultat) {
  Ptr<IGestionnaireLoginServeur> gestionnaire;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire))
    AResultat = Nouveau<TErreur>(OrdresLogin_RS_GestionnaireLoginAbsent());
  return gestionnaire;
}

void TDemanderIdentification::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IGestionnaireLoginServeur> gestionnaire = GestionnaireServeur(AResultat);
  if (!gestionnaire) return;
  TypeGenreProcess genre = TypeGenreProcess::GP_Inconnu;
  Ptr<IServeur> serveur;
  TypeClientIP client;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur) &&
      serveur->LireClientConnecte(GetIdentEmetteur(), client))
    genre = client.GenreClient;
  FReponseIdentification = {};
  FResultat = gestionnaire->DemanderIdentification(GetIdentEmetteur(), genre, FMode, FChallenge, FReponseIdentification);
}

void TDemanderIdentification::SerialiserRequete(IFormatter* AFormateur) {
  TOrdreLogin::SerialiserRequete(AFormateur);
  ordreslogin::EcrireBrut(AFormateur, FMode);
  TRequeteReseau::EcrireTableauOctets(AFormateur, FChallenge);
}

void TDemanderIdentification::DeserialiserRequete(IFormatter* AFormateur) {
  TOrdreLogin::DeserialiserRequete(AFormateur);
  FMode = ordreslogin::LireBrut(AFormateur);
  TRequeteReseau::LireTableauOctets(AFormateur, FChallenge);
}

void TDemanderIdentification::SerialiserReponse(IFormatter* AFormateur) {
  TOrdreLogin::SerialiserReponse(AFormateur);
  const TypeChampsReponseIdentification& r = FReponseIdentification;
  AFormateur->EcrireByte(r.GenreUtilisateur);
  for (uint32_t valeur : {r.IdentUtilisateur, r.IdentEtendu, r.Reserve1, r.ModeComparaisonMotDePasse, r.Reserve2,
                          r.ModeComparaisonMotDePasseEtendu})
    AFormateur->EcrireCardinal(valeur);
  ordreslogin::EcrireResultat(AFormateur, FResultat);
  TRequeteReseau::EcrireTableauOctets(AFormateur, r.Preuve);
}

void TDemanderIdentification::DeserialiserReponse(IFormatter* AFormateur) {
  TOrdreLogin::DeserialiserReponse(AFormateur);
  TypeChampsReponseIdentification r;
  r.GenreUtilisateur = ordreslogin::LireByteLogin(AFormateur);
  for (uint32_t* valeur : {&r.IdentUtilisateur, &r.IdentEtendu, &r.Reserve1, &r.ModeComparaisonMotDePasse,
                           &r.Reserve2, &r.ModeComparaisonMotDePasseEtendu})
    *valeur = ordreslogin::LireCardinalLogin(AFormateur);
  const TypeResultatReponseLogin resultat = ordreslogin::LireResultat(AFormateur);
  TRequeteReseau::LireTableauOctets(AFormateur, r.Preuve);
  FReponseIdentification = std::move(r);
  FResultat = resultat;
}

void TDemanderAuthentification::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IGestionnaireLoginServeur> gestionnaire = GestionnaireServeur(AResultat);
  if (!gestionnaire) return;
  FReponseAuthentification = {};
  FResultat = gestionnaire->DemanderAuthentification(GetIdentEmetteur(), FPreuve, FReponseAuthentification);
}

void TDemanderAuthentification::SerialiserRequete(IFormatter* AFormateur) {
  TOrdreLogin::SerialiserRequete(AFormateur);
  TRequeteReseau::EcrireTableauOctets(AFormateur, FPreuve);
}

void TDemanderAuthentification::DeserialiserRequete(IFormatter* AFormateur) {
  TOrdreLogin::DeserialiserRequete(AFormateur);
  TRequeteReseau::LireTableauOctets(AFormateur, FPreuve);
}

void TDemanderAuthentification::SerialiserReponse(IFormatter* AFormateur) {
  TOrdreLogin::SerialiserReponse(AFormateur);
  const TypeChampsReponseAuthentification& r = FReponseAuthentification;
  AFormateur->EcrireOctets(r.Octets, sizeof r.Octets);
  ordreslogin::EcrireResultat(AFormateur, FResultat);
  AFormateur->EcrireByte(r.Octet);
  AFormateur->EcrireCardinal(r.Cardinal1);
  AFormateur->EcrireCardinal(r.Cardinal2);
  AFormateur->EcrireString(r.Texte.left(ordreslogin::CapaciteTexteLogin));
  TRequeteReseau::EcrireTableauOctets(AFormateur, r.Session);
}

void TDemanderAuthentification::DeserialiserReponse(IFormatter* AFormateur) {
  TOrdreLogin::DeserialiserReponse(AFormateur);
  TypeChampsReponseAuthentification r;
  ordreslogin::LuLogin(AFormateur->LireOctets(r.Octets, sizeof r.Octets));
  const TypeResultatReponseLogin resultat = ordreslogin::LireResultat(AFormateur);
  r.Octet = ordreslogin::LireByteLogin(AFormateur);
  r.Cardinal1 = ordreslogin::LireCardinalLogin(AFormateur);
  r.Cardinal2 = ordreslogin::LireCardinalLogin(AFormateur);
  r.Texte = ordreslogin::LireTexte60(AFormateur, "Texte");
  TRequeteReseau::LireTableauOctets(AFormateur, r.Session);
  FReponseAuthentification = std::move(r);
  FResultat = resultat;
}

void TSeLoguer::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IGestionnaireLoginServeur> gestionnaire = GestionnaireServeur(AResultat);
  if (!gestionnaire) return;
  FStatutObtenu = TypeStatutConnexion::NonAutorise;
  FResultat = gestionnaire->SeLoguer(GetIdentEmetteur(), FStatutDemande, FOption, FStatutObtenu);
}

void TSeLoguer::SerialiserRequete(IFormatter* AFormateur) {
  TOrdreLogin::SerialiserRequete(AFormateur);
  EcrireStatutConnexion(AFormateur, FStatutDemande);
  AFormateur->EcrireBoolean(FOption);
}

void TSeLoguer::DeserialiserRequete(IFormatter* AFormateur) {
  TOrdreLogin::DeserialiserRequete(AFormateur);
  TypeStatutConnexion statut{};
  LireStatutConnexion(AFormateur, statut);
  bool option = false;
  ordreslogin::LuLogin(AFormateur->LireBoolean(option));
  FStatutDemande = statut;
  FOption = option;
}

void TSeLoguer::SerialiserReponse(IFormatter* AFormateur) {
  TOrdreLogin::SerialiserReponse(AFormateur);
  EcrireStatutConnexion(AFormateur, FStatutObtenu);
  ordreslogin::EcrireResultat(AFormateur, FResultat);
}

void TSeLoguer::DeserialiserReponse(IFormatter* AFormateur) {
  TOrdreLogin::DeserialiserReponse(AFormateur);
  TypeStatutConnexion statut{};
  LireStatutConnexion(AFormateur, statut);
  FResultat = ordreslogin::LireResultat(AFormateur);
  FStatutObtenu = statut;
}

void TSeDeloguer::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  if (Ptr<IGestionnaireLoginServeur> gestionnaire = GestionnaireServeur(AResultat))
    gestionnaire->SeDeloguer(GetIdentEmetteur());
}

// ---------------------------------------------------------------------------
// The signal orders

void TSignalLoginClient::SerialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::SerialiserRequete(AFormateur);
  AFormateur->EcrireCardinal(FIdentConnexion);
}

void TSignalLoginClient::DeserialiserRequete(IFormatter* AFormateur) {
  TCommandeReseau::DeserialiserRequete(AFormateur);
  FIdentConnexion = ordreslogin::LireCardinalLogin(AFormateur);
}

bool TSignalLoginClient::TrouverClient(Ptr<IResultat>& AResultat, Ptr<IServeur>& AServeur, int32_t& ANumero,
                                       TypeClientIP& AClient) {
  AResultat = nullptr;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(AServeur)) {
    AResultat = Nouveau<TErreur>(OrdresLogin_RS_ServeurAbsent());
    return false;
  }
  const TXiClientConnecte* table = AServeur->TableClientsConnectes();
  ANumero = table ? table->TrouverParIdent(int32_t(FIdentConnexion), &AClient) : 0;
  return ANumero != 0;
}

void TSignalLoginClient::EnregistrerBlackList(IServeur* AServeur, const TypeClientIP& AClient,
                                              const QString& ANomEvenement, bool AEchec) {
  if (TClassBlackListageClientServeur* liste = AServeur->BlackList())
    liste->EnregistrerResultatEvenement(
        ANomEvenement, ordreslogin::TexteAdresseClientLogin(AClient), AClient.Host, AEchec,
        ANomEvenement == cEvenementBlackListIdentification ? OrdresLogin_RS_RaisonIdentification()
                                                           : OrdresLogin_RS_RaisonAuthentification());
}

void TSignalerReponseIdentificationClient::SerialiserRequete(IFormatter* AFormateur) {
  TSignalLoginClient::SerialiserRequete(AFormateur);
  ordreslogin::EcrireResultat(AFormateur, FResultat);
  AFormateur->EcrireByte(FGenreUtilisateur);
  AFormateur->EcrireCardinal(FIdentUtilisateur);
  AFormateur->EcrireCardinal(FIdentEtendu);
  AFormateur->EcrireString(FStrIdentiteClient);
}

void TSignalerReponseIdentificationClient::DeserialiserRequete(IFormatter* AFormateur) {
  TSignalLoginClient::DeserialiserRequete(AFormateur);
  FResultat = ordreslogin::LireResultat(AFormateur);
  FGenreUtilisateur = ordreslogin::LireByteLogin(AFormateur);
  FIdentUtilisateur = ordreslogin::LireCardinalLogin(AFormateur);
  FIdentEtendu = ordreslogin::LireCardinalLogin(AFormateur);
  ordreslogin::LuLogin(AFormateur->LireString(FStrIdentiteClient));
}

void TSignalerReponseIdentificationClient::CopierUtilisateur(TypeClientIP& AClient) const {
  AClient.GenreUtilisateur = FGenreUtilisateur;
  AClient.IdentUtilisateur = FIdentUtilisateur;
  AClient.IdentEtendu = FIdentEtendu;
  AClient.StrIdentiteClient = FStrIdentiteClient;
}

void TSignalerReponseIdentificationClient::Traiter(Ptr<IResultat>& AResultat) {
  Ptr<IServeur> serveur;
  int32_t numero = 0;
  TypeClientIP client;
  if (!TrouverClient(AResultat, serveur, numero, client)) return;
  const bool succes = FResultat == TypeResultatReponseLogin::LoginOk;
  if (succes) {
    CopierUtilisateur(client);
    serveur->ModifierClientConnecte(numero, client, false);
  }
  EnregistrerBlackList(serveur.get(), client, cEvenementBlackListIdentification, !succes);
  ordreslogin::DeclencherEvenementLogin<TEvenementReponseIdentification>(TypeReponseIdentificationLogin{
      false, client.IdentConnexion, FGenreUtilisateur, FIdentUtilisateur, FIdentEtendu, client.Statut, FResultat});
}

void TSignalerReponseAuthentificationClient::SerialiserRequete(IFormatter* AFormateur) {
  TSignalerReponseIdentificationClient::SerialiserRequete(AFormateur);
  AFormateur->EcrireString(FCleSession.left(ordreslogin::CapaciteTexteLogin));
}

void TSignalerReponseAuthentificationClient::DeserialiserRequete(IFormatter* AFormateur) {
  TSignalerReponseIdentificationClient::DeserialiserRequete(AFormateur);
  FCleSession = ordreslogin::LireTexte60(AFormateur, "CleSession");
}

void TSignalerReponseAuthentificationClient::Traiter(Ptr<IResultat>& AResultat) {
  Ptr<IServeur> serveur;
  int32_t numero = 0;
  TypeClientIP client;
  if (!TrouverClient(AResultat, serveur, numero, client)) return;
  const bool succes = FResultat == TypeResultatReponseLogin::LoginOk;
  if (succes) {
    CopierUtilisateur(client);
    // From now on the client's frames must arrive enciphered.
    TypeFormatFluxDonnees& reception = client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Reception];
    reception.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
    reception.Cle = FCleSession;
  }
  EnregistrerBlackList(serveur.get(), client, cEvenementBlackListAuthentification, !succes);
  // The connection's points are given back by the success counted above,
  // and only by a real authentication.
  if (succes) client.PointsBlackListageConnexionARecuperer = false;
  serveur->ModifierClientConnecte(numero, client, false);
  ordreslogin::DeclencherEvenementLogin<TEvenementReponseAuthentification>(TypeReponseAuthentificationLogin{
      {false, client.IdentConnexion, FGenreUtilisateur, FIdentUtilisateur, FIdentEtendu, client.Statut, FResultat}});
}

void TSignalerReponseLoginClient::SerialiserRequete(IFormatter* AFormateur) {
  TSignalLoginClient::SerialiserRequete(AFormateur);
  EcrireStatutConnexion(AFormateur, FStatutDemande);
  EcrireStatutConnexion(AFormateur, FStatutObtenu);
}

void TSignalerReponseLoginClient::DeserialiserRequete(IFormatter* AFormateur) {
  TSignalLoginClient::DeserialiserRequete(AFormateur);
  TypeStatutConnexion demande{}, obtenu{};
  LireStatutConnexion(AFormateur, demande);
  LireStatutConnexion(AFormateur, obtenu);
  FStatutDemande = demande;
  FStatutObtenu = obtenu;
}

void TSignalerReponseLoginClient::Traiter(Ptr<IResultat>& AResultat) {
  Ptr<IServeur> serveur;
  int32_t numero = 0;
  TypeClientIP client;
  if (!TrouverClient(AResultat, serveur, numero, client)) return;
  // From now on the server's frames to the client are enciphered with the
  // key its own frames arrive with.
  TypeFormatFluxDonnees& emission = client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission];
  emission.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
  emission.Cle = client.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Reception].Cle;
  client.Statut = FStatutObtenu;
  serveur->ModifierClientConnecte(numero, client, false);
  ordreslogin::DeclencherEvenementLogin<TEvenementReponseLogin>(
      TypeReponseLogin{false, client.IdentConnexion, client.GenreUtilisateur, client.IdentUtilisateur,
                       client.IdentEtendu, false, FStatutDemande, FStatutObtenu, TypeResultatReponseLogin::LoginOk});
}

void TSignalerClientDelogue::Traiter(Ptr<IResultat>& AResultat) {
  Ptr<IServeur> serveur;
  int32_t numero = 0;
  TypeClientIP client;
  if (!TrouverClient(AResultat, serveur, numero, client)) return;
  client.Login = {};
  client.MotDePasse = {};
  client.LoginEtendu = {};
  client.MotDePasseEtendu = {};
  client.StrIdentiteClient.clear();
  client.Statut = TypeStatutConnexion::NonAutorise;
  client.EnService = false;
  client.GenreBaseDemandee = TypeGenreBaseDemandee::GBD_Nul;
  client.StrBaseDemandee.clear();
  client.InfosFluxDonnees = {};
  serveur->ModifierClientConnecte(numero, client, false);
  ordreslogin::DeclencherEvenementLogin<TEvenementAnnulationLogin>(TypeAnnulationLogin{false, client.IdentConnexion});
}

void TSignalerReconnexion::Traiter(Ptr<IResultat>& AResultat) {
  AResultat = nullptr;
  Ptr<IGestionnaireLoginClient> gestionnaire = ordreslogin::GestionnaireClient();
  if (!gestionnaire) {
    AResultat = Nouveau<TErreur>(OrdresLogin_RS_GestionnaireLoginClientAbsent());
    return;
  }
  gestionnaire->Reloguer();
}

void DeclarerMetaInfoOrdresLogin() {
  TDemanderIdentification::Class().DeclarerMetaInfoClasse();
  TDemanderAuthentification::Class().DeclarerMetaInfoClasse();
  TSeLoguer::Class().DeclarerMetaInfoClasse();
  TSeDeloguer::Class().DeclarerMetaInfoClasse();
  TSignalerReponseIdentificationClient::Class().DeclarerMetaInfoClasse();
  TSignalerReponseAuthentificationClient::Class().DeclarerMetaInfoClasse();
  TSignalerReponseLoginClient::Class().DeclarerMetaInfoClasse();
  TSignalerClientDelogue::Class().DeclarerMetaInfoClasse();
  TSignalerReconnexion::Class().DeclarerMetaInfoClasse();
  // A client sends the three before its login (the data server passes them
  // on to the controller).
  TDescriptionsOrdresReseau::DeclarerAutorisations(TDemanderIdentification::Class(), AutorisationAvantConnexion);
  TDescriptionsOrdresReseau::DeclarerAutorisations(TDemanderAuthentification::Class(), AutorisationAvantConnexion);
  TDescriptionsOrdresReseau::DeclarerAutorisations(TSeLoguer::Class(), AutorisationAvantConnexion);
  // The common class covers its descendants.
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TSignalLoginClient::Class());
  TDescriptionsOrdresReseau::DeclarerReserveAuControleur(TSignalerReconnexion::Class());
}

KS_CLASSE_DEFINIE(TOrdreLogin)
KS_CLASSE_DEFINIE(TDemanderIdentification)
KS_CLASSE_DEFINIE(TDemanderAuthentification)
KS_CLASSE_DEFINIE(TSeLoguer)
KS_CLASSE_DEFINIE(TSeDeloguer)
KS_CLASSE_DEFINIE(TSignalLoginClient)
KS_CLASSE_DEFINIE(TSignalerReponseIdentificationClient)
KS_CLASSE_DEFINIE(TSignalerReponseAuthentificationClient)
KS_CLASSE_DEFINIE(TSignalerReponseLoginClient)
KS_CLASSE_DEFINIE(TSignalerClientDelogue)
KS_CLASSE_DEFINIE(TSignalerReconnexion)

}  // namespace ks
