/*
 * Logs this program in to a controller and out again. The service turns each request into one
 * synchronous order and reports a failed link as EEchecCommunicationLogin. The manager keeps the
 * credentials of the last Loguer, so that Reloguer can replay the same sequence: identification,
 * authentication, session key, log-in order, users base, recorded user. Each stage needs what an
 * earlier one returned, so their order is fixed. Subscribers follow the progress through the
 * manager's events; TGestionReponseLogin subscribes to the final answer.
 */
#include "network/login/GestionnaireLogin.h"

#include <cstring>
#include <exception>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/ChainesCourtes.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/serialisation/Resultat.h"
#include "core/text/ChainesAleatoires.h"
#include "core/text/RoutinesTexte.h"
#include "network/clientserveur/Client.h"
#include "network/clientserveur/ContexteUtilisateurConnecte.h"
#include "network/login/OrdresLogin.h"
#include "network/orders/Interlocuteur.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "network/transport/CommuniquantReseau.h"
#include "network/transport/Chiffrement.h"
#include "network/transport/ChiffrementClientServeur.h"
#include "network/utilisateurs/RecuperationBaseUtilisateurs.h"

namespace ks {

// The %s receives the message of the exception or error result that ended the send.
KS_CHAINE_RESSOURCE(GestionnaireLogin, ControleurInjoignable, "Le contrôleur n'est pas joignable : %s")
KS_CHAINE_RESSOURCE(GestionnaireLogin, AucunInterlocuteurControleur, "Aucun interlocuteur du contrôleur")
KS_CHAINE_RESSOURCE(GestionnaireLogin, AucunClientConnecte, "Aucune liaison connectée au contrôleur")

namespace gestionnairelogin {

// Ident of the interlocutor used for the login orders and, in Sequence, for fetching the users
// base.
constexpr uint32_t IdentifiantInterlocuteurLogin = 8;

// A uniform value of 0..ABorne-1 (ABorne at most 256) from bytes of the
// source: draws at or above the last whole run of ABorne are drawn again, at
// most 32 times (a source that keeps giving such bytes is no random source:
// its last byte is then taken modulo ABorne).
uint8_t TirerOctetBorne(const TSourceAleatoireLogin& ASource, uint32_t ABorne) {
  // With ABorne 31, 256 % 31 is 8, so limite is 248 and draws of 248 to 255 are rejected; kept,
  // they would favour the remainders 0 to 7. ABorne must not be 0.
  const uint32_t limite = 256 - 256 % ABorne;
  uint8_t tirage = 0;
  // When ABorne divides 256, limite is 256 and the first draw is kept. Otherwise the number of
  // bytes taken from the source depends on what it gives.
  for (int essai = 0; essai < 32; ++essai) {
    ASource(&tirage, 1);
    if (tirage < limite) break;
  }
  return uint8_t(tirage % ABorne);
}

// The block of AClair enciphered with AChiffreur.
TByteDynArray ChiffrerBlocLogin(TChiffreurClientServeur& AChiffreur, const uint8_t* AClair, int32_t ATaille) {
  // The enciphered block may be larger than the plain one, so its size is asked of the cipher
  // class rather than taken from ATaille.
  TByteDynArray bloc(std::size_t(TChiffreurClientServeur::TailleApresChiffrement(ATaille)));
  AChiffreur.Chiffrer(AClair, ATaille, bloc.data(), int32_t(bloc.size()));
  return bloc;
}

// Deciphers ABloc into exactly ATaille bytes; false (AClair untouched) when
// the block is of another size or does not decipher.
bool DechiffrerBlocLogin(TChiffreurClientServeur& AChiffreur, const TByteDynArray& ABloc, uint8_t* AClair,
                         int32_t ATaille) {
  // Sizes are passed on as int32_t, so a larger block is refused before the casts below.
  if (ABloc.empty() || ABloc.size() > std::size_t(INT32_MAX)) return false;
  try {
    // AClair has room for ATaille bytes, so the plain size is compared before anything is written
    // there. A cipher exception ends in the same false as a wrong size, which leaves callers a
    // single failure path.
    if (TChiffreurClientServeur::TailleApresDechiffrement(ABloc.data(), int32_t(ABloc.size())) != ATaille) return false;
    return AChiffreur.TryDechiffrer(ABloc.data(), int32_t(ABloc.size()), AClair, ATaille);
  } catch (const EExceptionChiffrement&) {
    return false;
  }
}

}  // namespace gestionnairelogin

void SourceAleatoireSystemeLogin(uint8_t* AOctets, int32_t ATaille) { OctetsAleatoires(AOctets, ATaille); }

// Gives each byte of the challenge a distinct position from 0 to 31 in its low five bits, in
// random order, and random top bits. ConstruireBlocAuthentification relies on the positions being
// distinct.
void ConstruireChallengeLogin(const TSourceAleatoireLogin& ASource, uint8_t* AChallenge) {
  uint32_t masque = 0;
  for (int32_t i = 0; i < TailleChallengeLogin; ++i) {
    // The draw is a rank among the 32 - i positions still free. If 2 is drawn first, position 2 is
    // taken; if 2 is drawn again, the scan meets the used position 2, moves k to 3 and ends there,
    // on a free one.
    uint32_t k = gestionnairelogin::TirerOctetBorne(ASource, uint32_t(32 - i));
    // The k-th free position: every used position met on the way moves it on.
    for (uint32_t position = 0; position <= k; ++position)
      if (masque & (1u << position)) ++k;
    masque |= 1u << k;
    // Only the top three bits of this byte are kept, so the position stays readable: k = 3 and
    // haut = 0xB7 give 3 + 0xA0 = 0xA3.
    uint8_t haut = 0;
    ASource(&haut, 1);
    AChallenge[i] = uint8_t(k + (haut & 0xE0));
  }
}

// Scatters the 16 bytes of AValeur among 32 random bytes and appends 16 random ones, so ABloc
// needs room for 48. The first 16 challenge bytes say where each byte went, so whoever holds the
// challenge can collect them again.
void ConstruireBlocAuthentification(const TSourceAleatoireLogin& ASource, const uint8_t* AChallenge,
                                    const uint8_t* AValeur, uint8_t* ABloc) {
  // The random fill comes first; after the loop it would overwrite the value.
  ASource(ABloc, 32);
  // The mask drops the random top bits: a challenge byte 0xA3 sends its byte to offset 3.
  for (int32_t i = 0; i < 16; ++i) ABloc[AChallenge[i] & 31] = AValeur[i];
  ASource(ABloc + 32, 16);
}

// Writes the key in a fixed layout of 122 bytes, whatever its length: the length on two bytes, low
// byte first, then 60 characters of two bytes each. An A in first place gives 0x41 at offset 2 and
// 0 at offset 3. CleSessionLogin reads this layout back.
void OctetsSessionLogin(const QString& ACle, uint8_t* AOctets) {
  TypeChaineCourte60 cle(ACle);
  AOctets[0] = uint8_t(cle.FLongueur);
  AOctets[1] = uint8_t(cle.FLongueur >> 8);
  for (int i = 0; i < 60; ++i) {
    AOctets[2 + 2 * i] = uint8_t(cle.FCaracteres[i]);
    AOctets[3 + 2 * i] = uint8_t(cle.FCaracteres[i] >> 8);
  }
}

// ACle is assigned only on success. A length of 0 is accepted and gives an empty key.
bool CleSessionLogin(const uint8_t* AOctets, QString& ACle) {
  const uint16_t longueur = uint16_t(AOctets[0] | (AOctets[1] << 8));
  // The bytes 03 01 read as 0x0103, that is 259. Such a length is refused here, since the loop
  // would otherwise read past the 60 character places.
  if (longueur > 60) return false;
  QString cle(longueur, Qt::Uninitialized);
  for (int i = 0; i < longueur; ++i) cle[i] = QChar(char16_t(AOctets[2 + 2 * i] | (AOctets[3 + 2 * i] << 8)));
  ACle = cle;
  return true;
}

// ---------------------------------------------------------------------------
// The service

TServiceLoginQuarn::TServiceLoginQuarn(IGestionnaireInterlocuteurs* AInterlocuteurs)
    : TObjetInterfacable(true), FInterlocuteurs(AInterlocuteurs) {}

// Looked up again for each order instead of being kept. A missing manager, a failed lookup and a
// null result all raise the same exception, so callers use the pointer without testing it.
Ptr<IInterlocuteur> TServiceLoginQuarn::InterlocuteurControleur() {
  Ptr<IInterlocuteur> interlocuteur;
  if (!FInterlocuteurs ||
      !FInterlocuteurs->Interlocuteur(int32_t(gestionnairelogin::IdentifiantInterlocuteurLogin), interlocuteur) ||
      !interlocuteur)
    throw EEchecCommunicationLogin(GestionnaireLogin_RS_AucunInterlocuteurControleur());
  return interlocuteur;
}

// Sends the order and waits for its answer, which arrives in the order's own fields; callers read
// them after this returns. The catch order matters: the controller's exceptions and the already
// translated ones pass unchanged before the general case rewraps the rest.
template <class O>
void TServiceLoginQuarn::EnvoyerOrdreLogin(O& AOrdre) {
  Ptr<IResultat> resultat;
  try {
    AOrdre.Envoyer(TComportementSynchrone::Class(), 0, resultat);
  } catch (const EExceptionSerialisable&) {
    throw;  // the controller's own answer
  } catch (const EEchecCommunicationLogin&) {
    throw;
  } catch (const Exception& e) {
    // No answer came back: the link, not the login, failed.
    throw EEchecCommunicationLogin(Format(GestionnaireLogin_RS_ControleurInjoignable(), e.Message()));
  }
  // An error of the controller's execution comes back as the order's
  // answer: the result fields keep their values; any other error is the
  // send's own.
  if (resultat && resultat.get() != AOrdre.GetReponse().get())
    throw EEchecCommunicationLogin(Format(GestionnaireLogin_RS_ControleurInjoignable(), resultat->GetMessage()));
}

// AStatutObtenu is written only when the send did not raise, whatever the result returned with it.
TypeResultatReponseLogin TServiceLoginQuarn::SeLoguer(TypeStatutConnexion AStatutDemande, bool AOption,
                                                      TypeStatutConnexion& AStatutObtenu) {
  Ptr<IInterlocuteur> interlocuteur = InterlocuteurControleur();
  Detenu<TSeLoguer> ordre = NouveauDetenu<TSeLoguer>(interlocuteur.get());
  ordre->FStatutDemande = AStatutDemande;
  ordre->FOption = AOption;
  EnvoyerOrdreLogin(*ordre);
  AStatutObtenu = ordre->FStatutObtenu;
  return ordre->FResultat;
}

// A refusal by the controller leaves here as an exception; Deloguer holds it back until its local
// work is done.
void TServiceLoginQuarn::SeDeloguer() {
  Ptr<IInterlocuteur> interlocuteur = InterlocuteurControleur();
  Detenu<TSeDeloguer> ordre = NouveauDetenu<TSeDeloguer>(interlocuteur.get());
  EnvoyerOrdreLogin(*ordre);
}

// AChallenge must already be enciphered. The reply is copied out whatever the result, so the
// caller can go on with its fields after a refusal too.
TypeResultatReponseLogin TServiceLoginQuarn::DemanderIdentification(uint8_t AMode, const TByteDynArray& AChallenge,
                                                                    TypeChampsReponseIdentification& AReponse) {
  Ptr<IInterlocuteur> interlocuteur = InterlocuteurControleur();
  Detenu<TDemanderIdentification> ordre = NouveauDetenu<TDemanderIdentification>(interlocuteur.get());
  ordre->FMode = AMode;
  ordre->FChallenge = AChallenge;
  EnvoyerOrdreLogin(*ordre);
  AReponse = ordre->FReponseIdentification;
  return ordre->FResultat;
}

// Both blocks stay enciphered here: the manager makes the proof and deciphers the session.
TypeResultatReponseLogin TServiceLoginQuarn::DemanderAuthentification(const TByteDynArray& APreuve,
                                                                      TByteDynArray& ASession) {
  Ptr<IInterlocuteur> interlocuteur = InterlocuteurControleur();
  Detenu<TDemanderAuthentification> ordre = NouveauDetenu<TDemanderAuthentification>(interlocuteur.get());
  ordre->FPreuve = APreuve;
  EnvoyerOrdreLogin(*ordre);
  ASession = ordre->FReponseAuthentification.Session;
  return ordre->FResultat;
}

// ---------------------------------------------------------------------------
// The manager

TGestionnaireLoginClient::TGestionnaireLoginClient(IServiceLoginQuarn* AService, TQsClient* AClientPrefere,
                                                   TQsClient* AClientSecours, IInterface* AReserve)
    : TObjetInterfacable(true),
      FService(AService),
      FClientPrefere(AClientPrefere),
      FClientSecours(AClientSecours),
      FReserve(AReserve),
      FEvenements(std::make_unique<TGestionnaireInvocateursMultiples>()) {}

TGestionnaireLoginClient::~TGestionnaireLoginClient() = default;

// Evaluated at each call, so the choice follows the state of the links. The fallback client is
// returned without a connection test and may be null, which the callers check.
TQsClient* TGestionnaireLoginClient::ClientUtilise() const {
  return FClientPrefere && FClientPrefere->EstConnecte() ? FClientPrefere : FClientSecours;
}

// The arguments are stored before the attempt and stay stored after a failure, so Reloguer can try
// again without asking for them.
TypeResultatReponseLogin TGestionnaireLoginClient::Loguer(const TypeLoginChiffre& ALogin,
                                                          const TypeMotDePasseChiffre& AMotDePasse,
                                                          const TypeLoginChiffre& ALoginEtendu,
                                                          const TypeMotDePasseChiffre& AMotDePasseEtendu, uint8_t AMode,
                                                          TypeStatutConnexion AStatutDemande, bool AOption) {
  FLogin = ALogin;
  FMotDePasse = AMotDePasse;
  FLoginEtendu = ALoginEtendu;
  FMotDePasseEtendu = AMotDePasseEtendu;
  FMode = AMode;
  FStatutDemande = AStatutDemande;
  FOption = AOption;
  return ExecuterLogin(false);
}

TypeResultatReponseLogin TGestionnaireLoginClient::Reloguer() { return ExecuterLogin(true); }

// Wraps the sequence so that a failure inside it becomes a result and the final event is still
// sent. ARelogin only marks that event; the exchange is the same both times.
TypeResultatReponseLogin TGestionnaireLoginClient::ExecuterLogin(bool ARelogin) {
  // A subscriber may drop the last outside reference while an event is running; this one keeps the
  // object alive until the return.
  const Ptr<IGestionnaireLoginClient> garde(this);
  TypeReponseLogin evenement;
  evenement.Client = true;
  evenement.Relogin = ARelogin;
  evenement.StatutDemande = FStatutDemande;
  FErreurRecuperation.clear();
  TypeResultatReponseLogin resultat = TypeResultatReponseLogin::LoginInconnu;
  try {
    TQsClient* client = ClientUtilise();
    if (!client || !client->ClientTcp()) throw EEchecCommunicationLogin(GestionnaireLogin_RS_AucunClientConnecte());
    evenement.IdentConnexion = int32_t(client->GetIdentConnexionDirecte());
    // Sequence fills the event as it advances, so after an exception the event still carries what
    // was learned before it.
    resultat = Sequence(*client, ARelogin, evenement);
  } catch (const EEchecCommunicationLogin&) {
    resultat = TypeResultatReponseLogin::ErreurCommunication;
  } catch (const Exception&) {
    // Any failure other than the link's is reported as an unknown login, and its message is not
    // passed on.
    resultat = TypeResultatReponseLogin::LoginInconnu;
  }
  evenement.Resultat = resultat;
  FEvenements->GetInvocateurMultiple<TEvenementReponseLogin>().Invoquer(evenement);
  return resultat;
}

TypeResultatReponseLogin TGestionnaireLoginClient::Sequence(TQsClient& AClient, bool, TypeReponseLogin& AEvenement) {
  using namespace gestionnairelogin;
  // This first cipher is keyed from the logins alone: the comparison modes that the passwords need
  // come only with the identification reply.
  TChiffreurClientServeur premier(FLogin, FLoginEtendu);
  uint8_t challenge[TailleChallengeLogin];
  ConstruireChallengeLogin(FSource, challenge);
  TypeChampsReponseIdentification identification;
  // The result is kept but not tested yet. Authentication is requested even after a refusal here,
  // and both step events are sent.
  const TypeResultatReponseLogin resultatIdentification = FService->DemanderIdentification(
      FMode, ChiffrerBlocLogin(premier, challenge, TailleChallengeLogin), identification);
  AEvenement.GenreUtilisateur = identification.GenreUtilisateur;
  AEvenement.IdentUtilisateur = identification.IdentUtilisateur;
  AEvenement.IdentEtendu = identification.IdentEtendu;
  FEvenements->GetInvocateurMultiple<TEvenementReponseIdentification>().Invoquer(TypeReponseIdentificationLogin{
      true, AEvenement.IdentConnexion, identification.GenreUtilisateur, identification.IdentUtilisateur,
      identification.IdentEtendu, FStatutDemande, resultatIdentification});

  // The controller's comparison mode is set on copies, so the stored passwords stay as Loguer
  // received them. It must be set before the second cipher is built from them.
  TypeMotDePasseChiffre motDePasse = FMotDePasse;
  motDePasse.FModeComparaison = identification.ModeComparaisonMotDePasse;
  TypeMotDePasseChiffre motDePasseEtendu = FMotDePasseEtendu;
  motDePasseEtendu.FModeComparaison = identification.ModeComparaisonMotDePasseEtendu;
  TChiffreurClientServeur second(FLogin, motDePasse, FLoginEtendu, motDePasseEtendu);
  uint8_t valeur[16] = {};
  // A proof that does not decipher is replaced by zeros and the exchange goes on; the controller's
  // answers then settle the outcome.
  if (!DechiffrerBlocLogin(second, identification.Preuve, valeur, 16)) std::memset(valeur, 0, sizeof valeur);
  uint8_t bloc[TailleBlocAuthentificationLogin];
  ConstruireBlocAuthentification(FSource, challenge, valeur, bloc);
  TByteDynArray session;
  const TypeResultatReponseLogin resultatAuthentification =
      FService->DemanderAuthentification(ChiffrerBlocLogin(second, bloc, TailleBlocAuthentificationLogin), session);
  // The plain value and block are no longer needed once the enciphered block is sent, and are
  // wiped before subscribers are called.
  EffacerMemoireSensible(valeur, sizeof valeur);
  EffacerMemoireSensible(bloc, sizeof bloc);
  FEvenements->GetInvocateurMultiple<TEvenementReponseAuthentification>().Invoquer(TypeReponseAuthentificationLogin{
      {true, AEvenement.IdentConnexion, identification.GenreUtilisateur, identification.IdentUtilisateur,
       identification.IdentEtendu, FStatutDemande, resultatAuthentification}});

  // The first refusal wins: LoginInconnu from identification followed by MotDePasseIncorrect from
  // authentication gives LoginInconnu.
  TypeResultatReponseLogin resultat = resultatIdentification != TypeResultatReponseLogin::LoginOk
                                          ? resultatIdentification
                                          : resultatAuthentification;
  TCommunicationTcpClient* tcp = AClient.ClientTcp();
  if (resultat == TypeResultatReponseLogin::LoginOk) {
    uint8_t octets[TailleBlocSessionLogin];
    QString cle;
    // The session block opens only with the cipher made from the passwords, and must then hold a
    // valid key length. If either fails, the login ends as a wrong password although the
    // controller had answered LoginOk.
    if (DechiffrerBlocLogin(second, session, octets, TailleBlocSessionLogin) && CleSessionLogin(octets, cle)) {
      // Starts from the current settings so that only the kind and key change, in each direction
      // of the flow.
      TypeInfosFluxDonnees flux = tcp->InfosFluxDonnees();
      for (TypeFormatFluxDonnees& sens : flux.Format) {
        sens.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
        sens.Cle = cle;
      }
      // The enciphered flow is set before SeLoguer sends the log-in order on this link.
      tcp->SetInfosFlux(nullptr, flux);
    } else {
      resultat = TypeResultatReponseLogin::MotDePasseIncorrect;
    }
    EffacerMemoireSensible(octets, sizeof octets);
    if (!cle.isEmpty()) EffacerMemoireSensible(cle.data(), std::size_t(cle.size()) * sizeof(QChar));
  }
  if (resultat == TypeResultatReponseLogin::LoginOk) {
    TypeStatutConnexion obtenu = TypeStatutConnexion::NonAutorise;
    resultat = FService->SeLoguer(FStatutDemande, FOption, obtenu);
    // Copied before the result is tested, so the final event shows the status obtained even when
    // the log-in order is refused.
    AEvenement.StatutObtenu = obtenu;
    if (resultat == TypeResultatReponseLogin::LoginOk) {
      // The whole users base, over this link's own connection, before the
      // user is recorded: the user's row comes with it. A failed fetch
      // leaves the login as it is (the reason is kept).
      Ptr<IInterlocuteur> lien;
      CreerInterlocuteurClientUnique(IdentifiantInterlocuteurLogin, static_cast<ICommuniquantReseau*>(&AClient),
                                     ProtocoleTcp, lien, int32_t(tcp->IdentConnexionDirecte()));
      DemanderBaseUtilisateurs(lien.get(), PartieUTIComplete, FErreurRecuperation);
      // Without a registered holder the login still succeeds; the user is just not recorded.
      if (Ptr<IContexteUtilisateurConnecte> utilisateur = ContexteUtilisateurConnecteRecense()) {
        TypeContexteUtilisateurConnecte contexte;
        contexte.IdentConnexionDirecte = tcp->IdentConnexionDirecte();
        contexte.IdentConnexionServeurDonnees = tcp->IdentConnexionServeurDonnees();
        contexte.IdentConnexionControleur = tcp->IdentConnexionControleur();
        contexte.Statut = obtenu;
        contexte.GenreUtilisateur = identification.GenreUtilisateur;
        contexte.IdentUtilisateur = identification.IdentUtilisateur;
        contexte.IdentEtendu = identification.IdentEtendu;
        utilisateur->EnregistrerUtilisateurConnecte(contexte);
      }
    }
  }
  return resultat;
}

// Tells the controller first, while the flow still has its session settings, then undoes the local
// state step by step.
void TGestionnaireLoginClient::Deloguer() {
  const Ptr<IGestionnaireLoginClient> garde(this);
  // The log-out is local whatever the controller answers: a refusal of its
  // own must not leave this program logged in (enciphered flow, the user and
  // his rights recorded). That refusal is raised again once the log-out is done.
  std::exception_ptr refus;
  try {
    FService->SeDeloguer();
  } catch (const EEchecCommunicationLogin&) {  // the link is down: nothing to tell the caller
  } catch (const Exception&) {
    refus = std::current_exception();
  }
  TQsClient* client = ClientUtilise();
  TCommunicationTcpClient* tcp = client ? client->ClientTcp() : nullptr;
  // Default settings replace the session's format and key in the flow.
  if (tcp) tcp->SetInfosFlux(nullptr, TypeInfosFluxDonnees{});
  if (Ptr<IContexteUtilisateurConnecte> utilisateur = ContexteUtilisateurConnecteRecense())
    utilisateur->EnregistrerUtilisateurConnecte(TypeContexteUtilisateurConnecte{});
  // Subscribers are told last, when the flow and the user are already reset. Without a TCP client
  // the event carries ident 0.
  try {
    FEvenements->GetInvocateurMultiple<TEvenementAnnulationLogin>().Invoquer(
        TypeAnnulationLogin{true, tcp ? int32_t(tcp->IdentConnexionDirecte()) : 0});
  } catch (const Exception&) {  // a subscriber's failure does not undo the log-out
  }
  if (refus) std::rethrow_exception(refus);
}

// ---------------------------------------------------------------------------

TGestionReponseLogin::TGestionReponseLogin(IGestionnaireLoginClient* AGestionnaire)
    : TObjetInterfacable(true), FGestionnaire(AGestionnaire) {}

// Subscribes here and not in the constructor, so the object is complete before a login answer can
// reach it.
void TGestionReponseLogin::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  if (FGestionnaire && FGestionnaire->GestionnaireEvenementsLogin()) {
    FGestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseLogin>().Ajouter(
        Methode<&TGestionReponseLogin::SurReponseLogin>(this));
    // Remembers that the subscription took place, so that Destroy removes only what was added.
    FAbonne = true;
  }
}

// Unsubscribes while FGestionnaire is still set, since the event list is reached through it;
// otherwise the list would keep a method bound to a destroyed object. The base class's Destroy
// runs last.
void TGestionReponseLogin::Destroy() {
  if (FAbonne && FGestionnaire && FGestionnaire->GestionnaireEvenementsLogin())
    FGestionnaire->GestionnaireEvenementsLogin()->GetInvocateurMultiple<TEvenementReponseLogin>().Enlever(
        Methode<&TGestionReponseLogin::SurReponseLogin>(this));
  FAbonne = false;
  FGestionnaire = nullptr;
  TObjetInterfacable::Destroy();
}

KS_CLASSE_DEFINIE(EEchecCommunicationLogin)
KS_CLASSE_DEFINIE(TServiceLoginQuarn)
KS_CLASSE_DEFINIE(TGestionnaireLoginClient)
KS_CLASSE_DEFINIE(TGestionReponseLogin)

}  // namespace ks
