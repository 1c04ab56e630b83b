#include "programme/ConnexionServiceProgramme.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/objects/Exception.h"
#include "core/text/Xml.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/RegistresChangementsUtilisateurs.h"

namespace ks {

namespace {

const QString cSectionConnexionService = QStringLiteral("PARAMETRESSERVICENT");
const QString cElementLogin = QStringLiteral("LOGIN");
const QString cElementMotDePasse = QStringLiteral("MOTDEPASSE");

// The text form of an enciphered value (the same for a login as for a
// password), and back: a text that does not read gives an empty value.
QString TexteValeurCSP(const QByteArray& ABloc, uint32_t AMode) {
  if (ABloc.isEmpty()) return {};
  TypeMotDePasseChiffre valeur;
  valeur.FValeurChiffree = ABloc;
  valeur.FModeComparaison = AMode;
  return valeur.EnChaineHexa();
}
bool ValeurDepuisTexteCSP(const QString& ATexte, TypeMotDePasseChiffre& AValeur) {
  AValeur = {};
  if (ATexte.isEmpty()) return false;
  try {
    AValeur.DepuisChaineHexa(ATexte);
    return true;
  } catch (const EConvertError&) {  // not a text form: no value
    AValeur = {};
    return false;
  }
}

}  // namespace

TParametresConnexionServiceNTClient::TParametresConnexionServiceNTClient(IPersistanceParametresApplicatif* AStore,
                                                                         TGestionnaireLoginClient* AGestionnaire)
    : TGestionReponseLogin(AGestionnaire), FStore(AStore), FGestionnaireLogin(AGestionnaire) {}

QString TParametresConnexionServiceNTClient::Lire(const QString& AElement) {
  if (!FStore) return {};
  const TNoeudXml section = FStore->GetRacine().PremierElementEnfant(cSectionConnexionService);
  const TNoeudXml element = section ? section.PremierElementEnfant(AElement) : TNoeudXml{};
  return element ? element.Texte() : QString();
}

void TParametresConnexionServiceNTClient::Ecrire(const QString& AElement, const QString& ATexte) {
  if (!FStore || Lire(AElement) == ATexte) return;
  TNoeudXml section;
  FStore->AjouterSection(cSectionConnexionService, 0, section, false);
  TNoeudXml element = section.PremierElementEnfant(AElement);
  if (!element) element = section.AjouterElement(AElement);
  element.SetTexte(ATexte);
  FStore->Sauvegarder();
}

TypeLoginChiffre TParametresConnexionServiceNTClient::GetLogin() {
  TypeMotDePasseChiffre valeur;
  TypeLoginChiffre login;
  if (ValeurDepuisTexteCSP(Lire(cElementLogin), valeur)) {
    login.FValeurChiffree = valeur.FValeurChiffree;
    login.FModeComparaison = valeur.FModeComparaison;
  }
  return login;
}

void TParametresConnexionServiceNTClient::SetLogin(const TypeLoginChiffre& ALogin) {
  Ecrire(cElementLogin, TexteValeurCSP(ALogin.FValeurChiffree, ALogin.FModeComparaison));
}

TypeMotDePasseChiffre TParametresConnexionServiceNTClient::GetMotDePasse() {
  TypeMotDePasseChiffre motDePasse;
  ValeurDepuisTexteCSP(Lire(cElementMotDePasse), motDePasse);
  return motDePasse;
}

void TParametresConnexionServiceNTClient::SetMotDePasse(const TypeMotDePasseChiffre& AMotDePasse) {
  Ecrire(cElementMotDePasse, TexteValeurCSP(AMotDePasse.FValeurChiffree, AMotDePasse.FModeComparaison));
}

void TParametresConnexionServiceNTClient::ReagirReponseLogin(const TypeReponseLogin& AReponse) {
  if (!AReponse.Client || AReponse.Resultat != TypeResultatReponseLogin::LoginOk || !FGestionnaireLogin) return;
  SetLogin(FGestionnaireLogin->LoginEtendu());
  SetMotDePasse(FGestionnaireLogin->MotDePasseEtendu());
  // The stored user: the row of that login in the users base just fetched.
  FIdentUtilisateurGarde = 0;
  Ptr<IGestionBaseUtilisateurs> gestion;
  TBaseXiUTI* base = TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) ? gestion->GetBaseXiUTI() : nullptr;
  if (!base || !base->Utilisateurs()) return;
  const TypeLoginChiffre login = FGestionnaireLogin->LoginEtendu();
  if (login.FValeurChiffree.isEmpty()) return;
  const uint32_t numero = base->Utilisateurs()->ChercherParLogin(login);
  if (numero != 0) FIdentUtilisateurGarde = base->Utilisateurs()->Lire(numero).Ident;
}

void TParametresConnexionServiceNTClient::AfterConstruction() {
  TGestionReponseLogin::AfterConstruction();
  AbonnerChangementsUtilisateurs(Methode<&TParametresConnexionServiceNTClient::SurChangementUtilisateur>(this));
  FAbonneUtilisateurs = true;
}

void TParametresConnexionServiceNTClient::Destroy() {
  if (FAbonneUtilisateurs)
    DesabonnerChangementsUtilisateurs(Methode<&TParametresConnexionServiceNTClient::SurChangementUtilisateur>(this));
  FAbonneUtilisateurs = false;
  TGestionReponseLogin::Destroy();
}

void TParametresConnexionServiceNTClient::SurChangementUtilisateur(TypeGenreModifBU AGenre, uint32_t AIdent,
                                                                   TXiUtilisateur* ATable) {
  if (AGenre != TypeGenreModifBU::GM_Modification || !FGestionnaireLogin || !ATable || AIdent == 0 ||
      AIdent != FIdentUtilisateurGarde)
    return;
  const uint32_t numero = ATable->NumeroDepuisIdent(AIdent);
  if (numero == 0) return;
  const TypeUtilisateur ligne = ATable->Lire(numero);
  // The login: anew only when its clear text changed (letter case aside).
  if (!ligne.LoginUtilisateur.FValeurChiffree.isEmpty()) {
    bool meme = false;
    try {
      meme = ligne.LoginUtilisateur.MemeValeurQue(GetLogin());
    } catch (const Exception&) {
      meme = false;  // a kept login that does not decipher is replaced
    }
    QString clair;
    const bool lisible = TryDechiffrerValeur(ligne.LoginUtilisateur.FValeurChiffree, clair) && !clair.isEmpty();
    EffacerTexteClair(clair);
    if (lisible && !meme) SetLogin(ligne.LoginUtilisateur);
  }
  // The password: the row's record; one that does not decipher to a text is
  // no credential.
  TypeMotDePasseChiffre motDePasse = GetMotDePasse();
  const TypeMotDePasseChiffre& nouveau = ligne.MotDePasse;
  const bool lisible = MotDePasseUtilisable(nouveau);
  if (lisible && !nouveau.MemeValeurQue(motDePasse)) SetMotDePasse(nouveau);
}

// ---------------------------------------------------------------------------

namespace {

// Whether the stored login AGarde is ALogin (a block that does not read is no one).
bool MemeLoginCSP(const TypeLoginChiffre& AGarde, const TypeLoginChiffre& ALogin) {
  try {
    return AGarde.MemeValeurQue(ALogin);
  } catch (const Exception&) {
    return false;
  }
}

}  // namespace

bool TFichierMDPSPRServiceSysteme::LireMotDePasseSPR(const TypeLoginChiffre& ALoginSPR,
                                                     TypeMotDePasseChiffre& AMotDePasse) {
  AMotDePasse = {};
  const TypeLoginChiffre garde = FConnexion->GetLogin();
  if (garde.FValeurChiffree.isEmpty() || !MemeLoginCSP(garde, ALoginSPR)) return false;
  AMotDePasse = FConnexion->GetMotDePasse();
  return true;
}

void TFichierMDPSPRServiceSysteme::EcrireMotDePasseSPR(const TypeLoginChiffre& ALoginSPR,
                                                       const TypeMotDePasseChiffre& AMotDePasse) {
  const TypeLoginChiffre garde = FConnexion->GetLogin();
  if (garde.FValeurChiffree.isEmpty())
    FConnexion->SetLogin(ALoginSPR);
  else if (!MemeLoginCSP(garde, ALoginSPR))
    return;
  // What survives a crash here: the store's own saving (see the setters).
  FConnexion->SetMotDePasse(AMotDePasse);
}

}  // namespace ks
