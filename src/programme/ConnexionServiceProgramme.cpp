#include "programme/ConnexionServiceProgramme.h"

#include "core/application/DossiersSpeciaux.h"
#include "core/objects/Exception.h"
#include "core/text/Xml.h"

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
  const TNoeudXml section = FStore->Document().ElementDocument().PremierElementEnfant(cSectionConnexionService);
  const TNoeudXml element = section ? section.PremierElementEnfant(AElement) : TNoeudXml{};
  return element ? element.Texte() : QString();
}

void TParametresConnexionServiceNTClient::Ecrire(const QString& AElement, const QString& ATexte) {
  if (!FStore || Lire(AElement) == ATexte) return;
  TNoeudXml section = FStore->Section(cSectionConnexionService, -1);
  TNoeudXml element = section.PremierElementEnfant(AElement);
  if (!element) element = section.AjouterElement(AElement);
  element.SetTexte(ATexte);
  FStore->Enregistrer();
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
}

}  // namespace ks
