/*
 * Carries out the console's orders on the supervisor's password, the profiles file, the security
 * settings, the service connection's login and the automatic update. The classes keep no state:
 * they find their delegates in the extension dictionary at each call, then pass the values on,
 * checked, filtered or enciphered where needed. The two operations on users work on the users
 * base, where the supervisor's row is found through NumeroSuperviseur. Failures reach the console
 * as exceptions, and the password change also leaves a trace of its failure in the journal.
 */
#include "programme/ServicesUtilisateursSecurite.h"

#include "core/application/DictionnaireExtensions.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/serialisation/ValeursChiffrees.h"
#include "core/text/RoutinesTexte.h"
#include "http/journals/FiltreFailleXSS.h"
#include "messaging/miseajour/ClientSvcMaj.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/acces/BlackListageClientServeur.h"
#include "network/clientserveur/Serveur.h"
#include "network/securite/ParametreSecuriteClientServeur.h"
#include "programme/ConnexionServiceProgramme.h"
#include "programme/ServicesEtatPublication.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, AttributionMotDePasseSPR, "Attribution du mot de passe SPR")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, EchecAttributionMotDePasseSPR,
                    "Echec lors de l'attribution du mot de passe SPR")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, MotDePasseSPRTropCourt,
                    "Le mot de passe doit comporter au moins 8 caractères")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, PasDeSuperviseur, "La base des utilisateurs n'a pas de superviseur")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, EnregistrementImpossible,
                    "La base des utilisateurs n'a pas pu être enregistrée")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, EchecRemplacement, "Echec du remplacement")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, CheminRefuse,
                    "Le fichier \"%s\" n'est pas dans un répertoire du serveur")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, DeblocageIPSuspendues, "Déblocage des IP suspendues")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, EchecDeblocageIPSuspendues,
                    "Echec lors du déblocage des IP suspendues  (%s)")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, ConnexionServiceAbsente,
                    "SetParametresConnexionServiceNTClient GetParametresConnexionServiceNTClient = NIL")
KS_CHAINE_RESSOURCE(ServicesUtilisateursSecurite, ClientSvcMajAbsent,
                    "SetParametresMiseAJourAutomatique GetClientSvcMaj = NIL")

KS_CLASSE_DEFINIE(TSWGestionUtilisateurs)
KS_CLASSE_DEFINIE(TSWParametresSecurite)
KS_CLASSE_DEFINIE(TSWParametresConnexionServiceNTClient)
KS_CLASSE_DEFINIE(TSWParametresMiseAJourAutomatique)

namespace {

// The category under which the password change and the black list's clearing are journalled.
const QString cCategorieHist = QStringLiteral("HIST");

// Looked up at each use and not kept, so the settings reached are those of the delegate registered
// at that moment.
Ptr<IAdminParametresSecuriteClientServeur> Securite() {
  return TSingletonDictionnaireExtensions::GetParTypeInfo<IAdminParametresSecuriteClientServeur>();
}

// The supervisor's row given APasse (exact comparison), the users base
// saved; the row as it was when the save fails.
void AttribuerMotDePasseSuperviseur(const TypeMotDePasseChiffre& APasse) {
  // This lookup runs inside the caller's try, so an exception raised by it is journalled and
  // reported like a failed save.
  const Ptr<IGestionNetBaseUtilisateurs> gestion =
      TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionNetBaseUtilisateurs>();
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  TXiUtilisateur* utilisateurs = base ? base->Utilisateurs() : nullptr;
  // A supervisor number of 0 means that the base has none; reading or changing row 0 must be
  // avoided.
  if (!utilisateurs || utilisateurs->NumeroSuperviseur == 0)
    throw Exception(ServicesUtilisateursSecurite_RS_PasDeSuperviseur());
  const uint32_t numero = utilisateurs->NumeroSuperviseur;
  // Two copies of the row: "avant" stays untouched for the way back, "ligne" takes the new
  // password.
  const TypeUtilisateur avant = utilisateurs->Lire(numero);
  TypeUtilisateur ligne = avant;
  ligne.MotDePasse = APasse;
  // Set after the password is assigned, since the assignment replaces the whole value, its
  // comparison mode included.
  ligne.MotDePasse.FModeComparaison = ModeComparaisonExact;
  utilisateurs->ModifierArticle(numero, &ligne);
  // The row is already changed in memory here. On false the former row is put back, otherwise the
  // base in memory would hold a password that the caller is told was refused.
  if (!gestion->EnregistrerSiNecessaire()) {
    utilisateurs->ModifierArticle(numero, &avant);
    throw Exception(ServicesUtilisateursSecurite_RS_EnregistrementImpossible());
  }
}

}  // namespace

void TSWGestionUtilisateurs::SetMotDePasseSPR(const QString& AMotDePasse) {
  // The length is counted in Unicode code points, not bytes or UTF-16 units: seven "é" take 14
  // bytes in UTF-8 but count 7 and are refused. This test stands before the try, so a password
  // that is too short leaves no journal entry.
  if (AMotDePasse.toUcs4().size() < cLongueurMinMotDePasseSPR)
    throw REMotDePasseNonValide(ServicesUtilisateursSecurite_RS_MotDePasseSPRTropCourt());
  TypeMotDePasseChiffre passe;
  passe.SetValeurEnClair(AMotDePasse);
  try {
    AttribuerMotDePasseSuperviseur(passe);
  } catch (const Exception& e) {
    // A refused change is told as such, not as done.
    JournaliserAdministration(cCategorieHist, 2, ServicesUtilisateursSecurite_RS_EchecAttributionMotDePasseSPR());
    // The reason is added after the general text, as in "Echec lors de l'attribution du mot de
    // passe SPR : La base des utilisateurs n'a pas de superviseur".
    throw Exception(ServicesUtilisateursSecurite_RS_EchecAttributionMotDePasseSPR() + QStringLiteral(" : ") +
                    e.Message());
  }
  // Reached when the base has been saved; the catch above leaves by an exception.
  JournaliserAdministration(cCategorieHist, 0, ServicesUtilisateursSecurite_RS_AttributionMotDePasseSPR());
}

void TSWGestionUtilisateurs::RemplacerFichierProfils(const QString& AFichierProfil) {
  Ptr<IGestionnaireRepertoire> repertoires;
  QString chemin;
  // The path is decoded and accepted before the users base is looked up, so a refusal changes
  // nothing. From here on "chemin", the decoded form, is used, not the text received.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(repertoires) || !repertoires ||
      !repertoires->DecoderCheminSousRepertoire(AFichierProfil, chemin) || chemin.isEmpty())
    throw Exception(Format(ServicesUtilisateursSecurite_RS_CheminRefuse(), AFichierProfil));
  const Ptr<IGestionNetBaseUtilisateurs> gestion =
      TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionNetBaseUtilisateurs>();
  // The base and its tables are fetched after this call, not before, since the replacement reloads
  // them.
  if (!gestion->Remplacer(chemin)) throw Exception(ServicesUtilisateursSecurite_RS_EchecRemplacement());
  // The supervisor of the file just read: its password where the program run
  // as a service reads it.
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  TXiUtilisateur* utilisateurs = base ? base->Utilisateurs() : nullptr;
  // A file without a supervisor still counts as replaced: the method ends normally, and the
  // server's name is left alone too.
  if (!utilisateurs || utilisateurs->NumeroSuperviseur == 0) return;
  const TypeUtilisateur superviseur = utilisateurs->Lire(utilisateurs->NumeroSuperviseur);
  // The file is already replaced at this point. An exception here tells the console of a failure
  // without bringing the former base back.
  TSingletonDictionnaireExtensions::GetParTypeInfo<IFichierMDPSPRPourServiceNT>()->EcrireMotDePasseSPR(
      superviseur.LoginUtilisateur, superviseur.MotDePasse);
  // The server object takes the system name of its row in that file.
  Ptr<IServeur> serveur;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur) || !serveur || !base->ServeursDonnees()) return;
  // The server knows its ident, while Lire needs the row's number in the table: the first has to
  // be turned into the second, and 0 means that the file has no such row.
  const uint32_t numero = base->ServeursDonnees()->NumeroDepuisIdent(serveur->GetIdentServeurDonnees());
  if (numero == 0) return;
  const QString nom = base->ServeursDonnees()->Lire(numero).NomSysteme;
  // An empty system name in the row leaves the server with the name it had.
  if (!nom.isEmpty()) serveur->SetNomApplication(nom);
}

QString TSWParametresSecurite::GetParametres() { return Securite()->GetTousParametres(); }

QString TSWParametresSecurite::GetInfosSurveillance() { return Securite()->GetTexteAffichage(); }

void TSWParametresSecurite::Initialiser(const QString& ADonnees) {
  // Each character the filter rejects is replaced by a blank, so "<script>" arrives as " script ",
  // and the words on either side do not run together.
  Securite()->SetTousParametres(
      TFiltreFailleXSS::FiltrePourParametreSecuriteClientServeur(ADonnees, QStringLiteral(" ")));
}

void TSWParametresSecurite::EffacerBlackList() {
  try {
    Ptr<IServeur> serveur;
    // With no server, or a server without a black list, there is nothing to clear; the operation
    // still succeeds and is journalled.
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(serveur) && serveur && serveur->BlackList())
      serveur->BlackList()->EffacerBlacklist();
    JournaliserAdministration(cCategorieHist, 0, ServicesUtilisateursSecurite_RS_DeblocageIPSuspendues());
  } catch (const Exception& e) {
    // The journal call is inside the try as well, so its exception takes this text too. The
    // failure itself is not journalled here.
    throw Exception(Format(ServicesUtilisateursSecurite_RS_EchecDeblocageIPSuspendues(), e.Message()));
  }
}

bool TSWParametresSecurite::GetModePasDeBlacklistage() { return Securite()->GetModePasDeBlacklistage(); }

void TSWParametresSecurite::SetModePasDeBlacklistage(bool AValeur) { Securite()->SetModePasDeBlacklistage(AValeur); }

bool TSWParametresSecurite::GetModeBlacklistageMachine() { return Securite()->GetModeMachine(); }

void TSWParametresSecurite::SetModeBlacklistageMachine(bool AValeur) { Securite()->SetModeMachine(AValeur); }

void TSWParametresConnexionServiceNTClient::SetParametresConnexionServiceNTClient(
    const TInfosConnexionServiceNTClient& AParametres) {
  Ptr<IParametresConnexionServiceNTClient> connexion;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(connexion) || !connexion)
    throw Exception(ServicesUtilisateursSecurite_RS_ConnexionServiceAbsente());
  // The address and port: fixed here, the service runs beside the program.
  if (!AParametres.Login.isEmpty()) {
    // An empty login or password means "leave as is", not "erase": either one can be changed
    // without the other.
    TypeLoginChiffre login;
    login.SetValeurEnClair(AParametres.Login);
    connexion->SetLogin(login);
  }
  if (!AParametres.MotDePasse.isEmpty()) {
    TypeMotDePasseChiffre passe;
    passe.SetValeurEnClair(AParametres.MotDePasse);
    connexion->SetMotDePasse(passe);
  }
}

void TSWParametresMiseAJourAutomatique::SetParametresMiseAJourAutomatique(
    const TInfosMiseAJourAutomatique& AParametres) {
  Ptr<IClientSvcMaj> client;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(client);
  if (!client) throw Exception(ServicesUtilisateursSecurite_RS_ClientSvcMajAbsent());
  // Starts from the present settings, so the options and fields not touched below go back to the
  // client with the values they had.
  TypeParamClientSvcMaj parametres = client->GetParametres();
  if (AParametres.Active)
    parametres.Options.Inclure(TypeOptionSvcMaj::osmMajAutomatique);
  else
    parametres.Options.Exclure(TypeOptionSvcMaj::osmMajAutomatique);
  // The hour is written whether or not the automatic update is active.
  parametres.HeureMaj = int32_t(AParametres.HeureFixe);
  parametres.MajDemarrage = AParametres.AuDemarrage;
  // Until this call the changes are made to the local copy alone.
  client->SetParametres(parametres);
}

}  // namespace ks
