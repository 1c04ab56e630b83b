/*
 * Checks logins against the users base in steps that must follow one another on a connection:
 * identification, authentication, then log-in, with a log-out ending them. FEtats carries what one
 * step leaves for the next, by connection ident, and a refused identification or authentication
 * leaves no entry there, so the program starts again from identification. FCles holds one cheap
 * filter per user and first login, which finds the user behind a challenge that names nobody.
 * Changes to a connection's flow that must wait for an answer to leave are only noted by the
 * steps, and ApresReponse applies them. For a client reached through a data server, each step also
 * sends that server a signal.
 */
#include "controleur/LoginControleur.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <bit>
#include <cstring>

#include "controleur/ControleurKS.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/ChainesAleatoires.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/acces/NiveauxSecurite.h"
#include "network/login/GestionnaireLogin.h"
#include "network/login/OrdresLogin.h"
#include "network/transport/AdresseIP.h"
#include "network/tcp/CommunicationTcpServeur.h"
#include "network/transport/ChiffrementClientServeur.h"

namespace ks {

// The first key of one candidate (a first login and a user's login), kept
// to try a challenge's last block: a block that deciphers under it ends with
// a whole block of padding (16 clear bytes pad to 32).
class TFiltreCleLogin {
 public:
  // The key is the MD5 of the text in UTF-8, 16 bytes as AES-128 needs. The text and the key are
  // wiped once the context holds its own key schedule. When the setup fails the context is null
  // and the filter stays usable, but lets no candidate through.
  explicit TFiltreCleLogin(const QString& ATexteCle) : FContexte(EVP_CIPHER_CTX_new()) {
    QByteArray texte = ATexteCle.toUtf8();
    unsigned char cle[16];
    unsigned int taille = 0;
    EVP_Digest(texte.constData(), std::size_t(texte.size()), cle, &taille, EVP_md5(), nullptr);
    EffacerOctetsClairs(texte);
    if (!FContexte || EVP_DecryptInit_ex(FContexte, EVP_aes_128_ecb(), nullptr, cle, nullptr) != 1) {
      // Freeing a null context does nothing, so this covers both a failed allocation and a failed
      // initialisation.
      EVP_CIPHER_CTX_free(FContexte);
      FContexte = nullptr;
    } else {
      // With padding on, OpenSSL holds back the last block it deciphers and waits for a final
      // call: the update in Possible would give 0 bytes instead of 16.
      EVP_CIPHER_CTX_set_padding(FContexte, 0);
    }
    OPENSSL_cleanse(cle, sizeof cle);
  }
  // The filter owns its context, hence the deleted copies: two owners would free it twice.
  ~TFiltreCleLogin() { EVP_CIPHER_CTX_free(FContexte); }
  TFiltreCleLogin(const TFiltreCleLogin&) = delete;
  TFiltreCleLogin& operator=(const TFiltreCleLogin&) = delete;

  // ABloc: a block of 16 clear bytes (TailleApresChiffrement(16) bytes).
  bool Possible(const uint8_t* ABloc) const {
    // A filter without a context means its user is not found by this first login; the search goes
    // on with the other candidates.
    if (!FContexte) return false;
    constexpr int32_t entete = TailleEnteteChiffrementCS;
    uint8_t dernier[16];
    int sortie = 0;
    // The block cipher runs in ECB on the second ciphered block alone, and the loop below does the
    // chaining by hand by combining it with the first ciphered block. Neither the initial vector
    // nor the first clear block is needed. The caller must have checked the size, as this reads up
    // to 32 bytes past the header.
    if (EVP_DecryptUpdate(FContexte, dernier, &sortie, ABloc + entete + 16, 16) != 1 || sortie != 16) return false;
    bool possible = true;
    // Each byte of a whole padding block is 16. For example, a deciphered 0x5A against a ciphered
    // 0x4A gives 0x10, which is 16, and passes; one different byte rejects the candidate.
    for (int i = 0; i < 16; ++i) possible = possible && uint8_t(dernier[i] ^ ABloc[entete + i]) == 16;
    OPENSSL_cleanse(dernier, sizeof dernier);
    return possible;
  }

 private:
  EVP_CIPHER_CTX* FContexte;
};

namespace {

// The first logins of the pair: none (a login typed) and the guest's.
const QString cPremiersLogins[2] = {QString(), QStringLiteral("INV")};

// An empty text leaves the value as constructed, without enciphering an empty string.
TypeLoginChiffre LoginDepuisTexte(const QString& ATexte) {
  TypeLoginChiffre login;
  if (!ATexte.isEmpty()) login.SetValeurEnClair(ATexte);
  return login;
}

// The wanted level of a requested status: 0 modification, 1 restricted, 2
// consultation; -1 refused.
int NiveauDemande(TypeStatutConnexion AStatut) {
  using enum TypeStatutConnexion;
  // A greater number means fewer rights, which lets SeLoguer combine the request and the profile
  // with a plain maximum. A status not listed here, NonAutorise among them, gives -1 and must be
  // tested before that maximum, which would otherwise hide it.
  switch (AStatut) {
    case AutoriseModif:
    case DemandeModif:
    case DemandeAdmin:
    case DemandeAutomatique: return 0;
    case AutoriseModifRestreinte:
    case DemandeModifRestreinte: return 1;
    case AutoriseConsult:
    case DemandeConsult:
    case DemandeInvite: return 2;
    default: return -1;
  }
}

// Uses the same scale as NiveauDemande. An unlisted kind falls to consultation, the level with the
// fewest rights.
int NiveauGroupe(uint8_t AAutorisations) {
  switch (AAutorisations) {
    case GA_Admin:
    case GA_Modif: return 0;
    case GA_ModifRestreinte: return 1;
    default: return 2;
  }
}

// The inverse of the scale above; any value other than 0 or 1 gives consultation, so a negative
// level must not reach it.
TypeStatutConnexion StatutDuNiveau(int ANiveau) {
  return ANiveau == 0   ? TypeStatutConnexion::AutoriseModif
         : ANiveau == 1 ? TypeStatutConnexion::AutoriseModifRestreinte
                        : TypeStatutConnexion::AutoriseConsult;
}

// Used for counting only: it keeps administrators apart from modifiers, which NiveauGroupe merges
// into level 0.
TypeGenreUtilisateurLogue GenreLogueDuGroupe(uint8_t AAutorisations) {
  switch (AAutorisations) {
    case GA_Admin: return TypeGenreUtilisateurLogue::GUL_Admin;
    case GA_Modif: return TypeGenreUtilisateurLogue::GUL_Modif;
    case GA_ModifRestreinte: return TypeGenreUtilisateurLogue::GUL_ModifRestreinte;
    default: return TypeGenreUtilisateurLogue::GUL_Consult;
  }
}

}  // namespace

// Filtres has the same order as cPremiersLogins, so the rank of the filter that passes also tells
// which first login the program used.
struct TGestionnaireLoginControleur::TCleUtilisateur {
  uint32_t Ident = 0;
  QByteArray BlocLogin;  // the row's login block, to see it change
  std::unique_ptr<TFiltreCleLogin> Filtres[2];
};

// Created by a successful identification or by a log-out, and kept until a refusal, a new
// identification, a log-out or the end of the connection. Challenge gives the positions and Valeur
// the bytes expected there by the authentication.
struct TGestionnaireLoginControleur::TEtatLogin {
  uint32_t Utilisateur = 0;  // the row's Ident
  int Premier = 0;           // the rank of the first login in cPremiersLogins
  uint8_t Challenge[16] = {};
  uint8_t Valeur[16] = {};
  bool Authentifie = false;
  bool ChiffrerEmission = false;  // its emission side enciphered after the answer
  bool Delogue = false;           // its flow goes back to plain after the answer
  QString Cle;                    // the session key, until the emission side takes it
  uint8_t Autorisations = 0;      // the profile's kind on the data server that relays it (GA_Admin: any)
  ~TEtatLogin();
};

// Runs for each copy, including the local one that DemanderIdentification fills before storing it
// in the map, so no copy leaves its challenge bytes behind in memory.
TGestionnaireLoginControleur::TEtatLogin::~TEtatLogin() {
  OPENSSL_cleanse(Challenge, sizeof Challenge);
  OPENSSL_cleanse(Valeur, sizeof Valeur);
  EffacerTexteClair(Cle);
}

TGestionnaireLoginControleur::TGestionnaireLoginControleur(TControleurKS& AControleur)
    : TObjetInterfacable(true), FControleur(AControleur) {}

// Defined here because the header only declares TCleUtilisateur and TEtatLogin, and destroying the
// containers needs the complete types.
TGestionnaireLoginControleur::~TGestionnaireLoginControleur() = default;

// Brings FCles in step with the users table. A changed password needs no new filter, since the
// first key comes from the logins alone, but the row is still tested again for a usable password.
void TGestionnaireLoginControleur::MettreAJourCles() {
  // FClesFaites tells a first call apart from an unchanged table, as FGeneration starts at 0,
  // which could also be a real generation.
  if (FClesFaites && GenerationDroitsUTI() == FGeneration) return;
  TXiUtilisateur& utilisateurs = *FControleur.Base().Utilisateurs();
  std::map<uint32_t, TCleUtilisateur> anciennes;
  // The former entries are moved aside by Ident; those not taken back below are freed with the
  // map, which drops deleted users and replaced logins.
  for (TCleUtilisateur& cle : FCles) anciennes.emplace(cle.Ident, std::move(cle));
  FCles.clear();
  for (uint32_t numero : utilisateurs.GetNumerosArticles()) {
    const TypeUtilisateur& ligne = utilisateurs.Lire(numero);
    // The guest never logs in as itself; a user without a usable password not at all.
    if (ligne.GenreUtilisateur == GenreUtilisateurInvite || ligne.LoginUtilisateur.FValeurChiffree.isEmpty() ||
        !MotDePasseUtilisable(ligne.MotDePasse))
      continue;
    const auto trouve = anciennes.find(ligne.Ident);
    // The enciphered blocks are compared as they are, so an unchanged row costs no deciphering and
    // no new key.
    if (trouve != anciennes.end() && trouve->second.BlocLogin == ligne.LoginUtilisateur.FValeurChiffree) {
      FCles.push_back(std::move(trouve->second));
      continue;
    }
    QString login;
    // A login that does not decipher gives no key: that user is left out until the table's
    // generation moves again.
    if (!TryDechiffrerValeur(ligne.LoginUtilisateur.FValeurChiffree, login)) continue;
    TCleUtilisateur cle;
    cle.Ident = ligne.Ident;
    cle.BlocLogin = ligne.LoginUtilisateur.FValeurChiffree;
    for (int p = 0; p < 2; ++p) {
      QString texte = TChiffreurClientServeur::TexteCleLogins(cPremiersLogins[p], login);
      cle.Filtres[p] = std::make_unique<TFiltreCleLogin>(texte);
      EffacerTexteClair(texte);
    }
    EffacerTexteClair(login);
    FCles.push_back(std::move(cle));
  }
  // Recorded last: if an exception stops the loop, the former generation stays and the next
  // identification builds the list again.
  FGeneration = GenerationDroitsUTI();
  FClesFaites = true;
}

// Records successes as well as failures. Nothing is recorded when the connection can no longer be
// read, since its address is what the result is filed under.
void TGestionnaireLoginControleur::Compter(int32_t AIdent, const QString& AEvenement, bool AEchec) {
  TypeClientIP client;
  if (!FControleur.LireClient(AIdent, client)) return;
  // The address as the TCP layer counted the connection's points (in network order).
  FControleur.BlackList().EnregistrerResultatEvenement(AEvenement, TIPAddress::EnChaine(client.Adresse.sin_addr.s_addr),
                                                       client.Host, AEchec, AEvenement);
}

// Returns the result it is given, so that a step can record its failure and answer in one
// statement.
TypeResultatReponseLogin TGestionnaireLoginControleur::Echec(int32_t AIdent, const QString& AEvenement,
                                                            TypeResultatReponseLogin AResultat) {
  Compter(AIdent, AEvenement, true);
  return AResultat;
}

namespace {

// The identification's or the authentication's outcome told to the data
// server that relays AIdent (nothing for a direct connection).
template <class TSignal>
void SignalerEtape(TControleurKS& AControleur, int32_t AIdent, TypeResultatReponseLogin AResultat, uint8_t AGenre,
                   uint32_t AUtilisateur, const QString& ACle = QString()) {
  // The data server knows its client by its own ident, local, not by AIdent, and the order goes
  // out on the data server's connection, parent.
  int32_t parent = 0, local = 0;
  if (!AControleur.Relayee(AIdent, parent, local)) return;
  TSignal signal;
  signal.FIdentConnexion = uint32_t(local);
  signal.FResultat = AResultat;
  if (AResultat == TypeResultatReponseLogin::LoginOk) {
    signal.FGenreUtilisateur = AGenre;
    signal.FIdentUtilisateur = AUtilisateur;
  }
  // Only the authentication signal has a session key field; the compile-time test lets both signal
  // types share this body.
  if constexpr (std::is_same_v<TSignal, TSignalerReponseAuthentificationClient>) signal.FCleSession = ACle;
  AControleur.EnvoyerOrdre(parent, &signal);
}

// Works on a copy of the connection's row: read, changed by AModification, then written back. When
// the connection is gone, AModification is not called at all, so it must not hold work that is
// needed in any case.
template <class F>
void ModifierLigne(TControleurKS& AControleur, int32_t AIdent, F AModification) {
  int32_t numero = 0;
  TypeClientIP client;
  if (!AControleur.Tcp().TrouverClientConnecteDIdent(AIdent, numero, client)) return;
  AModification(client);
  AControleur.Tcp().ModifierClientConnecteAvecNotifications(numero, client, false);
}

}  // namespace

// Tries the filters in the order of the users, with both first logins for each, and stops at the
// first candidate that passes all the tests. A wrong size, an unknown login and an invalid block
// all end in the same refusal.
TypeResultatReponseLogin TGestionnaireLoginControleur::DemanderIdentification(
    int32_t AIdentConnexion, TypeGenreProcess, uint8_t, const TByteDynArray& AChallenge,
    TypeChampsReponseIdentification& AReponse) {
  constexpr auto refus = TypeResultatReponseLogin::LoginInconnu;
  // A new identification cancels what the connection had proved before: SeLoguer refuses until it
  // authenticates again.
  FEtats.erase(AIdentConnexion);
  MettreAJourCles();
  // Checked before any filter runs, because Possible reads at fixed offsets without knowing the
  // length.
  const bool taille = AChallenge.size() == std::size_t(TChiffreurClientServeur::TailleApresChiffrement(16));
  for (const TCleUtilisateur& cle : FCles) {
    if (!taille) break;
    for (int p = 0; p < 2; ++p) {
      if (!cle.Filtres[p]->Possible(AChallenge.data())) continue;
      TXiUtilisateur& utilisateurs = *FControleur.Base().Utilisateurs();
      const uint32_t numero = utilisateurs.NumeroDepuisIdent(cle.Ident);
      if (numero == 0) continue;
      const TypeUtilisateur& ligne = utilisateurs.Lire(numero);
      TEtatLogin etat;
      const TypeLoginChiffre premier = LoginDepuisTexte(cPremiersLogins[p]);
      TChiffreurClientServeur chiffreur(premier, ligne.LoginUtilisateur);
      // The filter has seen only the last block; this deciphers the whole challenge with the row's
      // current login.
      if (!chiffreur.TryDechiffrer(AChallenge.data(), int32_t(AChallenge.size()), etat.Challenge, 16)) continue;
      uint32_t positions = 0;
      // The low five bits of each byte name a position from 0 to 31, and the mask collects them.
      // Bytes 0x05 and 0x25 both name position 5, leaving at most 15 bits set, and the candidate
      // is dropped. Without distinct positions, one place in the authentication block might have
      // to hold two different bytes.
      for (uint8_t octet : etat.Challenge) positions |= 1u << (octet & 31);
      if (std::popcount(positions) != 16) continue;
      etat.Utilisateur = ligne.Ident;
      etat.Premier = p;
      // Drawn anew for each identification, so an authentication block prepared for an earlier one
      // does not fit this one.
      OctetsAleatoires(etat.Valeur, 16);
      AReponse.GenreUtilisateur = ligne.GenreUtilisateur;
      AReponse.IdentUtilisateur = ligne.Ident;
      AReponse.IdentEtendu = 0;
      AReponse.ModeComparaisonMotDePasse = ModeComparaisonExact;
      AReponse.ModeComparaisonMotDePasseEtendu = ModeComparaisonExact;
      // This key also takes the user's password, so only a program that knows it can read Valeur
      // and place its bytes in the next step.
      TChiffreurClientServeur second(premier, TypeMotDePasseChiffre{}, ligne.LoginUtilisateur, ligne.MotDePasse);
      AReponse.Preuve.resize(std::size_t(TChiffreurClientServeur::TailleApresChiffrement(16)));
      second.Chiffrer(etat.Valeur, 16, AReponse.Preuve.data(), int32_t(AReponse.Preuve.size()));
      // Stored only once the answer is built, so an exception before this point leaves no
      // half-made login.
      FEtats[AIdentConnexion] = etat;
      Compter(AIdentConnexion, cEvenementBlackListIdentification, false);
      SignalerEtape<TSignalerReponseIdentificationClient>(FControleur, AIdentConnexion, TypeResultatReponseLogin::LoginOk,
                                                          ligne.GenreUtilisateur, ligne.Ident);
      return TypeResultatReponseLogin::LoginOk;
    }
  }
  SignalerEtape<TSignalerReponseIdentificationClient>(FControleur, AIdentConnexion, refus, 0, 0);
  return Echec(AIdentConnexion, cEvenementBlackListIdentification, refus);
}

// Accepts one attempt per identification. On success it prepares the session key, but the
// connection has no status until SeLoguer.
TypeResultatReponseLogin TGestionnaireLoginControleur::DemanderAuthentification(
    int32_t AIdentConnexion, const TByteDynArray& APreuve, TypeChampsReponseAuthentification& AReponse) {
  constexpr auto refus = TypeResultatReponseLogin::MotDePasseIncorrect;
  // Erases the state, so the references into FEtats are dead after this call: return its result at
  // once, as the uses below do.
  const auto refuser = [&] {
    FEtats.erase(AIdentConnexion);
    SignalerEtape<TSignalerReponseAuthentificationClient>(FControleur, AIdentConnexion, refus, 0, 0);
    return Echec(AIdentConnexion, cEvenementBlackListAuthentification, refus);
  };
  const auto trouve = FEtats.find(AIdentConnexion);
  // A second authentication on a state already proved is refused too, and loses that state. The
  // size is checked before anything is deciphered.
  if (trouve == FEtats.end() || trouve->second.Authentifie ||
      APreuve.size() != std::size_t(TChiffreurClientServeur::TailleApresChiffrement(TailleBlocAuthentificationLogin)))
    return refuser();
  TEtatLogin& etat = trouve->second;
  TXiUtilisateur& utilisateurs = *FControleur.Base().Utilisateurs();
  // The row is read again because the users table may have changed between the two steps: a
  // deleted user or a password made unusable is refused here, and a changed password gives another
  // key.
  const uint32_t numero = utilisateurs.NumeroDepuisIdent(etat.Utilisateur);
  if (numero == 0) return refuser();
  const TypeUtilisateur& ligne = utilisateurs.Lire(numero);
  if (!MotDePasseUtilisable(ligne.MotDePasse)) return refuser();
  TChiffreurClientServeur second(LoginDepuisTexte(cPremiersLogins[etat.Premier]), TypeMotDePasseChiffre{},
                                 ligne.LoginUtilisateur, ligne.MotDePasse);
  uint8_t bloc[TailleBlocAuthentificationLogin];
  bool valide = second.TryDechiffrer(APreuve.data(), int32_t(APreuve.size()), bloc, TailleBlocAuthentificationLogin);
  // Byte i of Valeur must stand at the position named by byte i of the challenge. If Challenge[3]
  // is 0x47, its low five bits give 7, so bloc[7] must equal Valeur[3]. The mask keeps the index
  // below 32.
  for (int i = 0; valide && i < 16; ++i) valide = bloc[etat.Challenge[i] & 31] == etat.Valeur[i];
  OPENSSL_cleanse(bloc, sizeof bloc);
  if (!valide) return refuser();
  // The password proved: what this user may do here is known now, its
  // refusal read in clear like the step's.
  const TypeResultatReponseLogin permis = Permis(AIdentConnexion, etat);
  // This refusal does not go through refuser: the password was right, and no failure is recorded
  // for the event. The login state is dropped all the same.
  if (permis != TypeResultatReponseLogin::LoginOk) {
    FEtats.erase(AIdentConnexion);
    SignalerEtape<TSignalerReponseAuthentificationClient>(FControleur, AIdentConnexion, permis, 0, 0);
    return permis;
  }
  uint8_t aleatoire[16];
  OctetsAleatoires(aleatoire, 16);
  // The key is used as text: 16 bytes become 32 upper-case hexadecimal characters, a byte 0x0F
  // giving "0F".
  QString cle = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(aleatoire), 16).toHex().toUpper());
  OPENSSL_cleanse(aleatoire, sizeof aleatoire);
  TByteDynArray clair(TailleBlocSessionLogin);
  OctetsSessionLogin(cle, clair.data());
  AReponse.Session.resize(std::size_t(TChiffreurClientServeur::TailleApresChiffrement(int32_t(clair.size()))));
  // The session block is enciphered with the four-part key, so the answer can carry the new key on
  // a flow that is still plain.
  second.Chiffrer(clair.data(), int32_t(clair.size()), AReponse.Session.data(), int32_t(AReponse.Session.size()));
  OPENSSL_cleanse(clair.data(), clair.size());
  etat.Authentifie = true;
  const uint8_t genre = ligne.GenreUtilisateur;
  const uint32_t ident = ligne.Ident;
  // Sent before the answer, so that the data server has the session key when it passes that answer
  // on to its client.
  SignalerEtape<TSignalerReponseAuthentificationClient>(FControleur, AIdentConnexion, TypeResultatReponseLogin::LoginOk,
                                                        genre, ident, cle);
  // A direct connection's frames arrive enciphered from now on, and leave
  // so once this answer left (a relayed one's flow is its data server's).
  int32_t parent = 0, local = 0;
  if (!FControleur.Relayee(AIdentConnexion, parent, local)) {
    ModifierLigne(FControleur, AIdentConnexion, [&](TypeClientIP& AClient) {
      TypeFormatFluxDonnees& reception = AClient.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Reception];
      reception.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
      reception.Cle = cle;
    });
    // Only noted here: switching the emission side now would encipher the very answer that brings
    // the program its key.
    etat.ChiffrerEmission = true;
    etat.Cle = cle;
  }
  EffacerTexteClair(cle);
  Compter(AIdentConnexion, cEvenementBlackListAuthentification, false);
  return TypeResultatReponseLogin::LoginOk;
}

// Run once the password is proved. It also sets the profile's kind that SeLoguer reads later, so a
// profile changed between the two steps counts only from the next authentication.
TypeResultatReponseLogin TGestionnaireLoginControleur::Permis(int32_t AIdent, TEtatLogin& AEtat) {
  TBaseXiUTI& base = FControleur.Base();
  const uint32_t utilisateur = base.Utilisateurs()->NumeroDepuisIdent(AEtat.Utilisateur);
  TypeClientIP client;
  if (utilisateur == 0 || !FControleur.LireClient(AIdent, client)) return TypeResultatReponseLogin::LoginInconnu;
  const bool super = base.Utilisateurs()->Lire(utilisateur).GenreUtilisateur == GenreUtilisateurSuperUtilisateur;
  // The value kept for a direct connection and for the super user; only a client with a profile on
  // the data server replaces it, at the end.
  AEtat.Autorisations = GA_Admin;
  int32_t parent = 0, local = 0;
  if (!FControleur.Relayee(AIdent, parent, local)) {
    // A data server receives the whole users base: an administrator only.
    if (client.GenreClient == TypeGenreProcess::GP_Serveur && !FControleur.EstAdministrateur(AEtat.Utilisateur))
      return TypeResultatReponseLogin::DroitsInsuffisants;
    return TypeResultatReponseLogin::LoginOk;
  }
  // A client of a data server: its profile there.
  const uint32_t serveur = base.ServeursDonnees()->NumeroDepuisIdent(FControleur.Connexion(parent).ServeurDonneesTenu);
  // Tested before the super user's exemption: when the relaying connection holds no known
  // data-server row, the super user is refused too.
  if (serveur == 0) return TypeResultatReponseLogin::GroupeInconnu;
  if (super) return TypeResultatReponseLogin::LoginOk;
  const uint32_t groupe = base.Affectations()->GroupeDeLUtilisateur(utilisateur, serveur);
  // Covers both a user without a profile on this data server and an assignment to a group that is
  // no longer there.
  if (groupe == 0 || !base.Groupes()->ArticleExiste(groupe)) return TypeResultatReponseLogin::GroupeInconnu;
  const TypeGroupeUtilisateurs& ligne = base.Groupes()->Lire(groupe);
  const std::size_t metier = std::size_t(client.GenreClientMetier);
  // The client's business kind serves as an index, so a value beyond the table is refused before
  // the table is read.
  if (metier >= std::size(ligne.ConnexionAutorisee) || !ligne.ConnexionAutorisee[metier])
    return TypeResultatReponseLogin::DroitsInsuffisants;
  AEtat.Autorisations = ligne.Autorisations;
  return TypeResultatReponseLogin::LoginOk;
}

// Turns a proved login into a status on the connection. The state stays in FEtats, so a program
// may ask again for another status without a new authentication.
TypeResultatReponseLogin TGestionnaireLoginControleur::SeLoguer(int32_t AIdentConnexion,
                                                               TypeStatutConnexion AStatutDemande, bool,
                                                               TypeStatutConnexion& AStatutObtenu) {
  const auto trouve = FEtats.find(AIdentConnexion);
  if (trouve == FEtats.end() || !trouve->second.Authentifie)
    return Echec(AIdentConnexion, cEvenementBlackListAuthentification, TypeResultatReponseLogin::ConnexionRefusee);
  const TEtatLogin& etat = trouve->second;
  const int niveau = NiveauDemande(AStatutDemande);
  const uint32_t utilisateur = etat.Utilisateur;
  const uint32_t numero = FControleur.Base().Utilisateurs()->NumeroDepuisIdent(utilisateur);
  // Answered without recording a failure, unlike the missing authentication above.
  if (niveau < 0 || numero == 0) return TypeResultatReponseLogin::ConnexionRefusee;
  const uint8_t genre = FControleur.Base().Utilisateurs()->Lire(numero).GenreUtilisateur;
  const bool super = genre == GenreUtilisateurSuperUtilisateur;
  // The status asked, within the profile's level.
  const TypeStatutConnexion statut = StatutDuNiveau(std::max(niveau, super ? 0 : NiveauGroupe(etat.Autorisations)));
  AStatutObtenu = statut;
  TypeClientIP client;
  FControleur.LireClient(AIdentConnexion, client);
  uint8_t genreCompte = 0;
  using enum TypeGenreProcess;
  // The process kind comes before the user's: a super user logged in from a web server is counted
  // as GUL_ServeurHttp, not as GUL_SPR.
  switch (client.GenreClient) {
    case GP_Serveur: genreCompte = uint8_t(TypeGenreUtilisateurLogue::GUL_Serveur); break;
    case GP_ServeurHttp: genreCompte = uint8_t(TypeGenreUtilisateurLogue::GUL_ServeurHttp); break;
    case GP_ServiceWeb: genreCompte = uint8_t(TypeGenreUtilisateurLogue::GUL_ServiceWeb); break;
    case GP_Relais: genreCompte = uint8_t(TypeGenreUtilisateurLogue::GUL_Relais); break;
    default:
      genreCompte = uint8_t(super ? TypeGenreUtilisateurLogue::GUL_SPR : GenreLogueDuGroupe(etat.Autorisations));
      break;
  }
  int32_t parent = 0, local = 0;
  const bool relayee = FControleur.Relayee(AIdentConnexion, parent, local);
  if (relayee) {
    TSignalerReponseLoginClient signal;
    signal.FIdentConnexion = uint32_t(local);
    signal.FStatutDemande = AStatutDemande;
    signal.FStatutObtenu = statut;
    FControleur.EnvoyerOrdre(parent, &signal);
  }
  ModifierLigne(FControleur, AIdentConnexion, [&](TypeClientIP& AClient) {
    AClient.Statut = statut;
    AClient.GenreUtilisateur = genre;
    AClient.IdentUtilisateur = utilisateur;
  });
  if (relayee) {
    TypeConnexionControleur& connexion = FControleur.Connexion(AIdentConnexion);
    const uint32_t serveur = FControleur.Connexion(parent).ServeurDonneesTenu;
    // A repeated log-in first takes off the former count, so a connection counts at most once.
    // This must come before the two assignments below, which overwrite the server and the kind it
    // was counted under.
    if (connexion.ServeurDonneesCompte != 0) FControleur.CompterLogue(connexion.ServeurDonneesCompte, connexion.GenreCompte, false);
    connexion.ServeurDonneesCompte = serveur;
    connexion.GenreCompte = genreCompte;
    if (serveur != 0) FControleur.CompterLogue(serveur, genreCompte, true);
  }
  return TypeResultatReponseLogin::LoginOk;
}

// The erase wipes the former state, with any key still waiting for the emission side. The new
// entry is not authenticated, so a log-in request is refused from now on, even before the answer
// has left.
void TGestionnaireLoginControleur::SeDeloguer(int32_t AIdentConnexion) {
  FEtats.erase(AIdentConnexion);
  // The answer leaves on the enciphered flow (a relayed client's through its
  // data server, under its session key); the log-out takes effect after it.
  FEtats[AIdentConnexion].Delogue = true;
}

// Must run after each answer has left, not before. Without a state for the connection, or with
// neither flag set, it changes nothing.
void TGestionnaireLoginControleur::ApresReponse(int32_t AIdentConnexion) {
  const auto trouve = FEtats.find(AIdentConnexion);
  if (trouve == FEtats.end()) return;
  if (trouve->second.ChiffrerEmission) {
    // The authentication's answer left in clear; every later frame leaves enciphered.
    trouve->second.ChiffrerEmission = false;
    // Takes the key out of the state, which has no more use for it; the connection's row holds it
    // from here.
    QString cle = std::exchange(trouve->second.Cle, QString());
    ModifierLigne(FControleur, AIdentConnexion, [&](TypeClientIP& AClient) {
      TypeFormatFluxDonnees& emission = AClient.InfosFluxDonnees.Format[TypeInfosFluxDonnees::Emission];
      emission.Genre = TypeGenreFormatDonnees::GFD_Cryptees;
      emission.Cle = cle;
    });
    EffacerTexteClair(cle);
  }
  if (!trouve->second.Delogue) return;
  // Erased before the rest, as nothing below needs the state; the iterator must not be used after
  // this.
  FEtats.erase(trouve);
  int32_t parent = 0, local = 0;
  if (FControleur.Relayee(AIdentConnexion, parent, local)) {
    // Told to the data server after the answer it passes on: the signal
    // puts its client's flow back to plain, and a clear answer on a flow
    // still enciphered would be refused by the client.
    TSignalerClientDelogue signal;
    signal.FIdentConnexion = uint32_t(local);
    FControleur.EnvoyerOrdre(parent, &signal);
    ModifierLigne(FControleur, AIdentConnexion, [](TypeClientIP& AClient) {
      AClient.Statut = TypeStatutConnexion::NonAutorise;
      AClient.IdentUtilisateur = 0;
      AClient.GenreUtilisateur = 0;
    });
    TypeConnexionControleur& connexion = FControleur.Connexion(AIdentConnexion);
    // Setting the counted server to 0 marks the connection as no longer counted, so a later log-in
    // does not take the same count off again.
    if (connexion.ServeurDonneesCompte != 0)
      FControleur.CompterLogue(std::exchange(connexion.ServeurDonneesCompte, 0), connexion.GenreCompte, false);
    return;
  }
  // A direct connection carries its own flow, so both directions are reset together with the
  // status; the relayed case above leaves the flow fields alone.
  ModifierLigne(FControleur, AIdentConnexion, [](TypeClientIP& AClient) {
    AClient.InfosFluxDonnees = {};
    AClient.Statut = TypeStatutConnexion::NonAutorise;
    AClient.IdentUtilisateur = 0;
    AClient.GenreUtilisateur = 0;
  });
}

// Does nothing when the connection holds no login; otherwise the state's destructor wipes the
// challenge and any key still waiting.
void TGestionnaireLoginControleur::Oublier(int32_t AIdent) { FEtats.erase(AIdent); }

KS_CLASSE_DEFINIE(TGestionnaireLoginControleur)

}  // namespace ks
