/*
 * Carries an application through its start, its service errors and its end, in layers whose
 * overrides call the inherited step. At start, the graphical layer publishes the message stack
 * before the inherited checks run, so a failed check can still be reported; an exception from any
 * check stops the start. The layers share no fields: they meet through the extension dictionary,
 * where each one registers its services by interface identifier and takes them out at Finalize.
 * Questions and messages look their service up there at each call and have an answer ready when it
 * is absent.
 */
#include "core/application/ApplicationCommune.h"

#include <QByteArray>
#include <cstdio>
#include <memory>
#include <utility>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/application/InformationApplication.h"
#include "core/application/MessagesSimples.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/text/Xml.h"

namespace ks {

KS_CHAINE_RESSOURCE(ApplicationCommune, EnteteXmlManquant, "Entête XML manquant")
KS_CHAINE_RESSOURCE(ApplicationCommune, ErreurSelectionNoeud, "Erreur IDOMNodeSelect")
KS_CHAINE_RESSOURCE(ApplicationCommune, BibliothequeXmlAbsente, "La bibliothèque XML (libxml2) est introuvable ou trop ancienne.\r\n")
KS_CHAINE_RESSOURCE(ApplicationCommune, DroitsEcritureDossier, "Vous devez avoir les droits en écriture sur le dossier \"%1\" pour continuer.")
KS_CHAINE_RESSOURCE(ApplicationCommune, DroitsInsuffisants, "Droits insuffisants")
KS_CHAINE_RESSOURCE(ApplicationCommune, ErreurBaseDeDonnees, "Erreur Base de données")

namespace application_commune {

using TDictionnaire = TSingletonDictionnaireExtensions;

// The handler of a program without a screen: shows nothing, writes the
// message to the standard error, answers the default of its kind.
class TGestionMessageSimpleSansEcran : public TObjetInterfacable, public virtual IGestionMessageSimple {
  KS_CLASSE(TGestionMessageSimpleSansEcran, TObjetInterfacable)
  KS_INTERFACES(IGestionMessageSimple)
 public:
  TGestionMessageSimpleSansEcran() : TObjetInterfacable(true) {}
  int32_t AfficherMessage(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                          TypeBoutonsMessage, QObject*, bool, bool, uint8_t) override {
    // AAfficher silences the output alone; the answer below is the same either way, so callers can
    // rely on it.
    if (AAfficher) Ecrire(ATexte, ATitre);
    return ReponseParDefautMessageSimple(AType);
  }
  int32_t AfficherMessageTemporise(bool AAfficher, const QString& ATexte, const QString& ATitre, TypeMessageSimple,
                                   TypeBoutonsMessage, QObject*, bool, bool, uint8_t, uint32_t) override {
    if (AAfficher) Ecrire(ATexte, ATitre);
    // Answers at once without waiting for the delay, and with the "no result" value rather than
    // the default answer of the message's type.
    return ResultatModalAucun;
  }
  bool GetOption() override { return true; }

 private:
  static void Ecrire(const QString& ATexte, const QString& ATitre) {
    // With the title "Erreur" and the text "Disque plein" the line is "Erreur : Disque plein";
    // without a title it is the text alone.
    const QString ligne = ATitre.isEmpty() ? ATexte : ATitre + QStringLiteral(" : ") + ATexte;
    // The message is passed as an argument, not as the format, so a percent sign in it is written
    // as is. The converted bytes live until the end of this statement, long enough for the call.
    std::fprintf(stderr, "%s\n", ligne.toLocal8Bit().constData());
  }
};

// Used both as the written xmlns value and as the address bound to the prefix when the document is
// read back; the prefixed selection finds the element because the two are identical.
const QString cNamespaceVerificationXml = QStringLiteral("urn:quarnsolvane:verification-xml");

}  // namespace application_commune

// ---------------------------------------------------------------------------

void TGestionnaireInterlocuteurs::Recenser(const std::vector<int32_t>& ACles, IInterlocuteur* AInterlocuteur) {
  for (int32_t cle : ACles) {
    // Checked key by key as the entries go in, so nothing is rolled back: {4, 7, 4} on an empty
    // manager registers 4 and 7, then raises on the second 4. A nil interlocutor also takes its
    // key.
    if (FInterlocuteurs.contains(cle)) throw EListError(Exception_RS_DoublonsNonAutorises());
    FInterlocuteurs.emplace(cle, Ptr<IInterlocuteur>(AInterlocuteur));
  }
}

bool TGestionnaireInterlocuteurs::Interlocuteur(int32_t ACle, Ptr<IInterlocuteur>& AInterlocuteur) {
  // Uses find rather than operator[], which would insert a nil entry for an unknown key and make a
  // later Recenser of that key raise.
  auto it = FInterlocuteurs.find(ACle);
  AInterlocuteur = it == FInterlocuteurs.end() ? Ptr<IInterlocuteur>() : it->second;
  // A key registered with nil answers False, exactly like an absent one.
  return bool(AInterlocuteur);
}

void TGestionnaireInterlocuteurs::Vider() {
  // An interlocutor registered under several keys is met once per key, so its lists may be emptied
  // more than once in a pass.
  for (auto& [cle, interlocuteur] : FInterlocuteurs) {
    if (!interlocuteur) continue;
    if (TListeProxiesServicesInvocables* liste = interlocuteur->ListeProxies()) liste->Vider();
    if (TGestionnaireInvocateursMultiplesCS* gestionnaire = interlocuteur->GestionnaireInvocateursMultiplesCS())
      gestionnaire->ViderListeProxies();
  }
  FInterlocuteurs.clear();
}

void TGestionnaireInterlocuteurs::Destroy() {
  // Drops the references without emptying the proxy lists; a caller that wants those emptied calls
  // Vider beforehand.
  FInterlocuteurs.clear();
  TObjetInterfacable::Destroy();
}

// ---------------------------------------------------------------------------

void TApplicationDBQuarn::SurErreurService(IResultat*) {}

QString TApplicationCommuneQuarn::NomCommercial() { return {}; }

void TApplicationCommuneQuarn::VerifierVersionSysteme() {}

void TApplicationCommuneQuarn::VerifierServicesXml() {
  // Stays empty while everything works; each failure puts its reason here, so that one throw at
  // the end gives them all the same introduction.
  QString detail;
  try {
    TDocumentXml document;
    TNoeudXml racine = document.CreerElementDocument(QStringLiteral("racine"));
    TNoeudXml element = racine.AjouterElement(QStringLiteral("element"));
    element.SetAttribut(QStringLiteral("xmlns"), application_commune::cNamespaceVerificationXml);
    element.SetTexte(QStringLiteral("valeur"));
    // Read back from its bytes: the namespace declaration becomes the
    // element's namespace.
    const QByteArray octets = document.EnOctets();
    if (!octets.startsWith("<?xml")) {
      detail = ApplicationCommune_RS_EnteteXmlManquant();
    } else {
      std::unique_ptr<TDocumentXml> relu = TDocumentXml::ChargerOctets(octets);
      // The prefix exists only for the queries; the document itself has none. It is needed because
      // an unprefixed name in XPath 1.0 matches only elements in no namespace, so "//element"
      // would miss this one, while name() compares the name as written.
      relu->DeclarerEspaceDeNoms(QStringLiteral("truc"), application_commune::cNamespaceVerificationXml);
      const TNoeudXml parPrefixe = relu->SelectionnerPremier(QStringLiteral("//truc:element/text()"));
      const TNoeudXml parNom = relu->SelectionnerPremier(QStringLiteral("//*[name()='element']/text()"));
      // Each node is tested before its value is read, so a selection that finds nothing ends as an
      // error detail.
      if (!parPrefixe || parPrefixe.Valeur() != QLatin1String("valeur") || !parNom ||
          parNom.Valeur() != QLatin1String("valeur"))
        detail = ApplicationCommune_RS_ErreurSelectionNoeud();
    }
  } catch (const Exception& E) {
    detail = E.Message();
  }
  // The introduction ends with a line break, which puts the detail on its own line.
  if (!detail.isEmpty())
    throw Exception(ApplicationCommune_RS_BibliothequeXmlAbsente() + detail);
}

void TApplicationCommuneQuarn::VerifierFormatDate() {}

bool TApplicationCommuneQuarn::IsModeExclusifInfo(TypeInfoModeExclusif AInfo) {
  Ptr<IConsultationEtatModeExclusif> etat;
  // Fills etat when a state is published; the cases below test recense first, so etat is not used
  // when nothing was found.
  const bool recense = application_commune::TDictionnaire::TryGetParTypeInfo(etat);
  switch (AInfo) {
    case TypeInfoModeExclusif::IME_PassageModeExclusifSupporte:
      return recense;
    case TypeInfoModeExclusif::IME_ExclusifOn:
      return recense && etat->ExclusifOn();
    case TypeInfoModeExclusif::IME_ConsultationTemporaire:
      // The permission flag is not enough: with the flag set and the exclusive mode on, the answer
      // is False.
      return recense && etat->ConsultationTemporaireAutorisee() && !etat->ExclusifOn();
    // The two IME_ChangementAutorise questions end here and get False, whatever state is
    // published.
    default:
      return false;
  }
}

bool TApplicationCommuneQuarn::ChangeModeExclusif(bool AOn, const QString& AChaineCommande, bool AbSilencieux) {
  return ChangeModeExclusif(AOn, TypeActionExclusive::AE_ChangementManuelMode, true, AChaineCommande, AbSilencieux);
}

bool TApplicationCommuneQuarn::ChangeModeExclusif(bool, TypeActionExclusive, bool, const QString&, bool) {
  return true;
}

void TApplicationCommuneQuarn::GestionContexteTestsUnitaires(bool) {}

void TApplicationCommuneQuarn::Initialize() {
  TApplicationDBQuarn::Initialize();
  // The checks come before the registration below, so a failed one leaves no manager of
  // interlocutors in the dictionary.
  VerifierVersionSysteme();
  VerifierServicesXml();
  VerifierFormatDate();
  Ptr<IGestionnaireInterlocuteurs> interlocuteurs = Nouveau<TGestionnaireInterlocuteurs>();
  application_commune::TDictionnaire::AjouterExtension(IGestionnaireInterlocuteurs::IID, interlocuteurs.get());
}

void TApplicationCommuneQuarn::LancerApplication() {
  TApplicationDBQuarn::LancerApplication();
  Ptr<IModeCommit> mode;
  // A mode registered before this point is kept; registering the default regardless would compete
  // with it under the same identifier.
  if (application_commune::TDictionnaire::TryGetParTypeInfo(mode)) return;
  mode = Nouveau<TModeCommitApplication>();
  application_commune::TDictionnaire::AjouterExtension(IModeCommit::IID, mode.get());
}

void TApplicationCommuneQuarn::Finalize() {
  application_commune::TDictionnaire::SupprimerExtension(IGestionnaireInterlocuteurs::IID);
  // Removal goes by identifier, so it also takes out a mode that was registered by something other
  // than LancerApplication.
  application_commune::TDictionnaire::SupprimerExtension(IModeCommit::IID);
  TApplicationDBQuarn::Finalize();
}

bool TApplicationCommuneQuarn::ReserverInstance(const QString& ANom, const QString& AClasseFenetre, int32_t ANombre) {
  const QString nom = ANom.isEmpty() ? Nom() : ANom;
  for (int32_t i = 1; i <= ANombre; ++i) {
    // The first slot bears the bare name: "Quarn" with ANombre 3 tries "Quarn", "Quarn2",
    // "Quarn3". The loop stops at the first free one, so a single slot is taken; with ANombre at 0
    // or below nothing is tried and the answer is False.
    const QString nomPlace = i == 1 ? nom : nom + QString::number(i);
    if (!InstanceDejaLancee(nomPlace, AClasseFenetre)) return true;
  }
  return false;
}

// ---------------------------------------------------------------------------

namespace {
TFabriqueGestionMessageSimple fabriqueGestionMessageSimple = nullptr;
}

TFabriqueGestionMessageSimple DefinirFabriqueGestionMessageSimple(TFabriqueGestionMessageSimple AFabrique) {
  // Returning the previous maker lets the caller put it back later. Initialize asks for the
  // handler when it builds the stack, so a maker given afterwards does not change a stack already
  // built.
  return std::exchange(fabriqueGestionMessageSimple, AFabrique);
}

Ptr<IGestionMessageSimple> TApplicationCommuneGraphique::CreerGestionMessageSimple() {
  if (fabriqueGestionMessageSimple) return fabriqueGestionMessageSimple();
  return Nouveau<application_commune::TGestionMessageSimpleSansEcran>();
}

void TApplicationCommuneGraphique::Initialize() {
  Ptr<IGestionMessageSimple> gestion = CreerGestionMessageSimple();
  Ptr<IPileGestionMessageSimple> pile = Nouveau<TPileGestionMessageSimple>(gestion.get());
  application_commune::TDictionnaire::AjouterExtension(IPileGestionMessageSimple::IID, pile.get());
  TApplicationCommuneQuarn::Initialize();
  InstallerIntercepteurAssert();

  // The maker's common folder is made for the service's group (2770): only
  // that group may write there; nothing is opened to other accounts.
  Ptr<IDossierSpecial> dossiers;
  // Without a special-folders service, as when the application was built without an information
  // object, the folder check is skipped and the start goes on.
  if (!application_commune::TDictionnaire::TryGetParTypeInfo(dossiers)) return;
  const QString dossier =
      dossiers->Dossier(cRacineDonneesCommunes, TypeNiveauDossierSpecial::NDS_Societe, cDossierCreer, QString());
  if (dossier.isEmpty() || TFile::DroitReelDEcrireDansRepertoire(dossier)) return;
  // Shown here because it names the folder; the exception that follows carries just a short text
  // for the Initialize handler, and it is what stops the start.
  AfficherErreur(
      ApplicationCommune_RS_DroitsEcritureDossier().arg(dossier),
      QString());
  throw Exception(ApplicationCommune_RS_DroitsInsuffisants());
}

void TApplicationCommuneGraphique::Finalize() {
  // Taken out before the inherited part, so the layers below finalize with this stack no longer
  // published.
  application_commune::TDictionnaire::SupprimerExtension(IPileGestionMessageSimple::IID);
  DesinstallerIntercepteurAssert();
  TApplicationCommuneQuarn::Finalize();
}

void TApplicationCommuneGraphique::AfficherMessage(const QString& ATitre, const QString& AMessage) {
  Ptr<IInformationApplication> information;
  const QString legende =
      application_commune::TDictionnaire::TryGetParTypeInfo(information) ? information->Titre() : QString();
  // The heading goes into the body, followed by an empty line, because the caption is already used
  // for the application's title; that caption is empty when no information object is registered.
  AfficherInformation(ATitre + QStringLiteral("\r\n\r\n") + AMessage, legende);
}

void TApplicationCommuneGraphique::SurErreurService(IResultat* AResultat) {
  // Goes through the virtual AfficherMessage, so a derived application that overrides the display
  // also receives service errors.
  AfficherMessage(ApplicationCommune_RS_ErreurBaseDeDonnees(), TexteCompletResultat(AResultat));
}

// Completes the classes declared with KS_CLASSE_DECLAREE; a class added that way needs its line
// here, unlike the handler without screen, which uses KS_CLASSE.
KS_CLASSE_DEFINIE(TGestionnaireInterlocuteurs)
KS_CLASSE_DEFINIE(TModeCommitApplication)
KS_CLASSE_DEFINIE(TApplicationDBQuarn)
KS_CLASSE_DEFINIE(TApplicationCommuneQuarn)
KS_CLASSE_DEFINIE(TApplicationCommuneGraphique)

}  // namespace ks
