/*
 * Answers the console's requests about the current data server: reading its row, changing one
 * field of it, and watching over the server and its base. Reads go through LireServeurCourant,
 * which finds the row, then Publication, which turns its settings into the console's own type.
 * Setters go through ModifierServeurCourant, which checks the row's state and then hands the
 * service and the row's number to a lambda. The monitoring operations have a registered delegate
 * fill an XML document, or verify the open base. The classes hold no data of their own, so the
 * collaborators are looked up again at each call.
 */
#include "programme/ServicesInfosSurveillance.h"

#include <functional>

#include "core/application/DictionnaireExtensions.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/verification/VerificationBase.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/utilisateurs/EtatServeurDonneesUTI.h"
#include "programme/InformationApplicationKS.h"

namespace ks {

// The name and the key make the function that gives the text: ServeurActif is read below as
// ServicesInfosSurveillance_RS_ServeurActif().
KS_CHAINE_RESSOURCE(ServicesInfosSurveillance, ServeurActif, "Modification impossible : le serveur est actif.")
KS_CHAINE_RESSOURCE(ServicesInfosSurveillance, AucuneErreur, "AUCUNE ERREUR !!!!")
KS_CHAINE_RESSOURCE(ServicesInfosSurveillance, Detail, "Détail :")
KS_CHAINE_RESSOURCE(ServicesInfosSurveillance, ExceptionVerification, "EXCEPTION = %s")

KS_CLASSE_DEFINIE(TSWInfosServeurDonnees)
KS_CLASSE_DEFINIE(TSWAdminSurveillance)

namespace {

// The current data server's row in the registered users base; false without one.
bool LireServeurCourant(TypeServeurDonnees& AServeur, uint32_t& ANumero) {
  // ANumero is written before the tests, so the caller has the number even when the answer is
  // false; 0 stands for no current server.
  ANumero = GetServeurDonneesCourant();
  Ptr<IGestionBaseUtilisateurs> gestion;
  // The number is tested first, so that without a current server the dictionary is not consulted.
  if (ANumero == 0 || !TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion) || !gestion) return false;
  TBaseXiUTI* base = gestion->GetBaseXiUTI();
  if (!base) return false;
  // AServeur is written on this path alone; after a false answer it still holds what the caller
  // put in it.
  AServeur = base->ServeursDonnees()->Lire(ANumero);
  return true;
}

// One change of the row through the owner's service, refused in service.
void ModifierServeurCourant(const std::function<void(IServiceServeurDonnees&, uint32_t)>& AChangement) {
  TypeServeurDonnees serveur{};
  uint32_t numero = 0;
  // The state is read afresh for each change and tested before AChangement runs, so the exception
  // leaves with no modifier of the service called.
  if (LireServeurCourant(serveur, numero) && serveur.Etat == TypeEtatServeur::ES_EnService)
    throw Exception(ServicesInfosSurveillance_RS_ServeurActif());
  Ptr<IGestionBaseUtilisateurs> gestion;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestion);
  AChangement(*ServiceServeurDonneesUTI(gestion.get()), numero);
}

// Copies the settings field by field because the base and the console use two distinct types; a
// field added to both has to be added here too, or it reaches the console with its default value.
TParametresPublication Publication(const TypeParametresPublication& AParametres) {
  TParametresPublication p;
  p.AdresseIPEcoute = AParametres.AdresseIPEcoute;
  p.PortTcpEcoute = AParametres.PortTcpEcoute;
  p.AdresseIPEcouteAdmin = AParametres.AdresseIPEcouteAdmin;
  p.PortTcpAdmin = AParametres.PortTcpAdmin;
  p.Chiffre = AParametres.Chiffre;
  p.Racine = AParametres.Racine;
  for (const QString& adresse : AParametres.AdressesIPLocale) {
    TTexteAdresseIP texte;
    // Writes the text into the QString that TTexteAdresseIP derives from, which makes a typed
    // address out of a plain string.
    static_cast<QString&>(texte) = adresse;
    p.AdressesIPLocale.push_back(std::move(texte));
  }
  p.NomMachineLocal = AParametres.NomMachineLocal;
  p.AdressePublique = AParametres.AdressePublique;
  p.PortTcpPublic = AParametres.PortTcpPublic;
  // The console's type wraps the date, so the value goes into its DateHeure member.
  p.DateDerniereUtilisation.DateHeure = AParametres.DateDerniereUtilisation;
  return p;
}

// A document of root ARacine filled by the registered delegate.
QString DocumentSurveillance(const QString& ARacine, void (IInfosSurveillanceServeur::*ARemplir)(TNoeudXml&)) {
  // The document is declared outside the try, so that it can still be written out after a failed
  // filling.
  TDocumentXml document;
  TNoeudXml racine = document.CreerElementDocument(ARacine);
  try {
    Ptr<IInfosSurveillanceServeur> infos;
    // ARemplir is a pointer to member: one function serves both documents, the caller choosing the
    // operation. The parentheses are needed, as a call binds tighter than the member access.
    if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(infos) && infos) ((*infos).*ARemplir)(racine);
  } catch (const Exception& e) {
    // Elements added before the exception stay in the document; this one is put after them.
    racine.AjouterElement(QStringLiteral("EXCEPTION")).SetTexte(e.Message());
  } catch (const std::exception& e) {
    // A standard exception carries bytes rather than a QString, and they are read as UTF-8.
    racine.AjouterElement(QStringLiteral("EXCEPTION")).SetTexte(QString::fromUtf8(e.what()));
  }
  return QString::fromUtf8(document.EnOctets());
}

}  // namespace

TParametresPublication TSWInfosServeurDonnees::GetParametresPublicationServeurDonnees() {
  TypeServeurDonnees serveur{};
  uint32_t numero = 0;
  return LireServeurCourant(serveur, numero) ? Publication(serveur.ParametresPublication) : TParametresPublication{};
}

TInfosServeurDonnees TSWInfosServeurDonnees::GetInfosServeurDonnees() {
  TypeServeurDonnees serveur{};
  uint32_t numero = 0;
  TInfosServeurDonnees infos;
  if (!LireServeurCourant(serveur, numero)) return infos;
  infos.GUID = serveur.GUID;
  infos.NomSysteme = serveur.NomSysteme;
  infos.NomPublie = serveur.NomPublie;
  infos.FichierBase = serveur.FichierBase;
  infos.ParametresPublication = Publication(serveur.ParametresPublication);
  return infos;
}

// This setter and the following ones capture their argument by reference, which holds because
// ModifierServeurCourant runs the lambda before it returns.
void TSWInfosServeurDonnees::SetNomSystemeServeurDonnees(const QString& ANomSysteme) {
  ModifierServeurCourant([&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierNomSysteme(N, ANomSysteme); });
}
void TSWInfosServeurDonnees::SetNomPublieServeurDonnees(const QString& ANomPublie) {
  ModifierServeurCourant([&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierNomPublie(N, ANomPublie); });
}
// The file is kept as the row's associated base: the service's name for the operation differs from
// the console's.
void TSWInfosServeurDonnees::SetFichierBaseServeurDonnees(const QString& AFichierBase) {
  ModifierServeurCourant([&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierNomBaseAssociee(N, AFichierBase); });
}
void TSWInfosServeurDonnees::SetAdresseIPEcouteServeurDonnees(const QString& AAdresseIPEcoute) {
  ModifierServeurCourant(
      [&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierAdresseIpEcoute(N, AAdresseIPEcoute); });
}
void TSWInfosServeurDonnees::SetPortTcpEcouteServeurDonnees(const QString& APortTcpEcoute) {
  ModifierServeurCourant([&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierPortTcpEcoute(N, APortTcpEcoute); });
}
void TSWInfosServeurDonnees::SetAdresseIPEcouteAdminServeurDonnees(const QString& AdresseIPEcouteAdmin) {
  ModifierServeurCourant(
      [&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierAdresseIpEcouteAdmin(N, AdresseIPEcouteAdmin); });
}
void TSWInfosServeurDonnees::SetPortTcpAdminServeurDonnees(const QString& APortTcpAdmin) {
  ModifierServeurCourant(
      [&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierPortTcpEcouteAdmin(N, APortTcpAdmin); });
}
void TSWInfosServeurDonnees::SetAdressePubliqueServeurDonnees(const QString& AAdressePublique) {
  ModifierServeurCourant(
      [&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierAdressePublique(N, AAdressePublique); });
}
void TSWInfosServeurDonnees::SetPortTcpPublicServeurDonnees(const QString& APortTcpPublic) {
  ModifierServeurCourant([&](IServiceServeurDonnees& S, uint32_t N) { S.ModifierPortTcpPublic(N, APortTcpPublic); });
}

QString TSWAdminSurveillance::GetInformations() {
  return DocumentSurveillance(QStringLiteral("ROOT"), &IInfosSurveillanceServeur::RemplirInformations);
}

QString TSWAdminSurveillance::GetStatistiques() {
  return DocumentSurveillance(QStringLiteral("statistiques"), &IInfosSurveillanceServeur::RemplirStatistiques);
}

// With a message "A" and the children "B" and "C", the text is "A\r\n\r\nDétail :\r\n\r\nB\r\nC":
// the blank line after the title comes from its own line end plus the one put before each child.
// The children's own children are not visited.
QString TexteRapportVerification(IErreur* AErreur) {
  if (!AErreur) return ServicesInfosSurveillance_RS_AucuneErreur();
  QString rapport = AErreur->GetMessage();
  const TListeResultats enfants = AErreur->GetResultats();
  if (!enfants.empty()) {
    rapport += QStringLiteral("\r\n\r\n") + ServicesInfosSurveillance_RS_Detail() + QStringLiteral("\r\n");
    for (const Ptr<IResultat>& enfant : enfants) rapport += QStringLiteral("\r\n") + enfant->GetMessage();
  }
  return rapport;
}

QString TSWAdminSurveillance::GetRapportVerificateurBase() {
  try {
    TNetBase* base = GetNetBaseOuverte(0);
    // A base that is absent or not yet loaded gives an empty report, which the console can tell
    // from the text for a verification without errors.
    if (!base || !base->EstChargee()) return {};
    const Ptr<IVerifiable> verifiable = base->GetVerifiable();
    if (!verifiable) return {};
    Ptr<IErreur> erreur;
    // The options are a temporary that lives until the end of this statement, long enough for the
    // call. A verification that finds nothing leaves erreur null, which TexteRapportVerification
    // turns into its "no error" text.
    verifiable->Verifier(CreerOptionsVerification(12).get(), erreur);
    return TexteRapportVerification(erreur.get());
  } catch (const Exception& e) {
    return Format(ServicesInfosSurveillance_RS_ExceptionVerification(), e.Message());
  }
}

}  // namespace ks
