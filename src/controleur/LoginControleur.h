// The controller's login manager (IGestionnaireLoginServeur): the login of
// network/login/OrdresLogin.h checked against the controller's users base.
//
// A program logs in with two pairs of credentials: a first login that is
// empty (a login typed) or the guest's "INV" (a start with nobody there), with
// an empty password, then the user as the extended login and password. The
// guest never logs in as the user itself, and a user whose password is empty
// (or does not decipher) cannot log in at all.
//
//  - Identification: the challenge deciphers with the two-login key of one
//    of those first logins and the login of one user (its block of 16 bytes
//    naming 16 distinct positions). Else LoginInconnu. The answer gives the
//    user's kind and Ident (IdentEtendu 0, comparison modes 0) and 16 fresh
//    bytes of the system's generator enciphered with the four-part key.
//  - Authentication: the 48-byte block deciphers with the four-part key and
//    holds the 16 bytes at the challenge's positions, else
//    MotDePasseIncorrect (the four-part key takes the logins as the user
//    typed them and the first key ignores letter case: a login typed in
//    another case than its row's is refused here). The password proved, what
//    the user may do is checked, its refusal the step's result (read in
//    clear, like every refusal of the login): for a client of a data server,
//    the super user may, another user needs a profile on that data server
//    (GroupeInconnu) that lets its kind of business client connect
//    (DroitsInsuffisants); a connection that declared itself a data server
//    must be an administrator (DroitsInsuffisants), since it then receives
//    the whole users base. On success a new session key (16 bytes of the
//    system's generator in hexadecimal) in the 122-byte session block, and
//    the connection's frames are enciphered with it from then on (its
//    reception side at once, its emission side once this answer left).
//  - Log-in: only after a successful authentication, else ConnexionRefusee.
//    The status granted is the one asked (DemandeModif, DemandeAdmin and
//    DemandeAutomatique give AutoriseModif, DemandeModifRestreinte
//    AutoriseModifRestreinte, DemandeConsult and DemandeInvite
//    AutoriseConsult; NonAutorise is refused with ConnexionRefusee) within
//    the level of the user's profile on the data server that relays it (the
//    super user's and a direct connection's: any).
//  - Log-out: the connection's login is forgotten and its flow goes back to
//    plain once the answer left.
// A failure answers its result, records a failure of its event in the
// controller's black-list ("Identification", "Authentification") and
// changes nothing of the connection; a success gives the connection's
// points back.
//
// A client of a data server logs in through it: its flow is the data
// server's, so each step's outcome goes to the data server as its signal
// order (TSignalerReponseIdentificationClient, ...AuthentificationClient with
// the session key, ...LoginClient), about the client's ident there, before
// the step's answer (TSignalerClientDelogue after the log-out's answer, which
// the data server passes on enciphered); its log-in is counted on
// the data server's row by its kind (TypeGenreUtilisateurLogue: a server,
// web server, web service or relay by the process kind it declared, else
// the super user, or its profile's level) and taken off at its log-out or
// when it leaves its data server (the data server tells its end) or when
// its data server's link ends.
//
// The users' first keys are made once from the users table and again when
// one of its rows changed (GenerationDroitsUTI moved), only for the rows whose
// login changed: an identification tries each candidate with one block
// deciphered (the last one, whose padding must be whole), then the whole
// block only for a candidate that passes.
//
// Threads: main thread only. Ownership: self-freeing; the controller
// outlives it.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "network/login/InterfacesLogin.h"

namespace ks {

class TControleurKS;
class TFiltreCleLogin;

class TGestionnaireLoginControleur : public TObjetInterfacable, public virtual IGestionnaireLoginServeur {
  KS_CLASSE_DECLAREE(TGestionnaireLoginControleur, TObjetInterfacable)
  KS_INTERFACES(IGestionnaireLoginServeur)
 public:
  explicit TGestionnaireLoginControleur(TControleurKS& AControleur);
  ~TGestionnaireLoginControleur() override;

  TypeResultatReponseLogin DemanderIdentification(int32_t AIdentConnexion, TypeGenreProcess AGenreClient, uint8_t AMode,
                                                  const TByteDynArray& AChallenge,
                                                  TypeChampsReponseIdentification& AReponse) override;
  TypeResultatReponseLogin DemanderAuthentification(int32_t AIdentConnexion, const TByteDynArray& APreuve,
                                                    TypeChampsReponseAuthentification& AReponse) override;
  TypeResultatReponseLogin SeLoguer(int32_t AIdentConnexion, TypeStatutConnexion AStatutDemande, bool AOption,
                                    TypeStatutConnexion& AStatutObtenu) override;
  void SeDeloguer(int32_t AIdentConnexion) override;

  // Once the answer of the order run for AIdentConnexion left: a log-out's
  // flow back to plain, a log-in's emission side enciphered.
  void ApresReponse(int32_t AIdentConnexion);
  // The connection AIdent is gone: its login is forgotten (its count taken
  // off by the controller).
  void Oublier(int32_t AIdent);

 private:
  struct TCleUtilisateur;
  struct TEtatLogin;
  void MettreAJourCles();
  TypeResultatReponseLogin Echec(int32_t AIdent, const QString& AEvenement, TypeResultatReponseLogin AResultat);
  void Compter(int32_t AIdent, const QString& AEvenement, bool AEchec);
  // Whether the user AEtat proved may log in on AIdent (its profile's kind
  // kept in AEtat); LoginOk or the refusal.
  TypeResultatReponseLogin Permis(int32_t AIdent, TEtatLogin& AEtat);

  TControleurKS& FControleur;
  std::vector<TCleUtilisateur> FCles;
  uint64_t FGeneration = 0;
  bool FClesFaites = false;
  std::map<int32_t, TEtatLogin> FEtats;
};

}  // namespace ks
