/*
 * Compares a server's announced product, country and version with the program's to tell whether an
 * update is needless, possible, required or excluded, and remembers the server of the last login
 * for each executable. The comparison and its texts are free functions without state. For the
 * memory, TGestionMemorisationServeurPourMaj listens to login answers and passes the connection's
 * address and port to the storage object, which writes them to the store it was given.
 * StorePourMaj finds or makes such a store, and the storage object accepts a null one.
 */
#include "programme/ClientPourMaj.h"

#include <QCoreApplication>

#include "core/application/ContextesActivation.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/objects/Exception.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/text/Xml.h"
#include "network/clientserveur/Client.h"
#include "network/login/InterfacesLogin.h"
#include "network/tcp/CommunicationTcpClient.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "network/acces/EnvoiHost.h"
#include "network/udp/CommunicationUdp.h"

namespace ks {

KS_CHAINE_RESSOURCE(ClientPourMaj, MiseAJourInutile, "Mise à jour inutile")
KS_CHAINE_RESSOURCE(ClientPourMaj, MiseAJourPossible, "Mise à jour possible")
KS_CHAINE_RESSOURCE(ClientPourMaj, MiseAJourObligatoire, "Mise à jour obligatoire")
KS_CHAINE_RESSOURCE(ClientPourMaj, VersionsCompatibles, "Versions compatibles")
KS_CHAINE_RESSOURCE(ClientPourMaj, VersionsIncompatibles, "Versions incompatibles")
KS_CHAINE_RESSOURCE(ClientPourMaj, ApplicationsIncompatibles, "Applications incompatibles")
KS_CHAINE_RESSOURCE(ClientPourMaj, ResultatInconnu, "???")
KS_CHAINE_RESSOURCE(ClientPourMaj, RaisonProduits, "(Produits incompatibles)")
KS_CHAINE_RESSOURCE(ClientPourMaj, RaisonVersions, "(Versions incompatibles)")
KS_CHAINE_RESSOURCE(ClientPourMaj, RaisonDistributions, "(Distributions incompatibles)")
KS_CHAINE_RESSOURCE(ClientPourMaj, RaisonAutre, "(%1)")

KS_CLASSE_DEFINIE(TStockageConnexionServeurPourMaj)
KS_CLASSE_DEFINIE(TGestionMemorisationServeurPourMaj)

namespace {

// The section holds one EXECUTABLE element per program path, told apart by its Localisation
// attribute, with the flag, the address and the port as text children.
const QString cSectionPourMaj = QStringLiteral("PARAMETRESCONNEXIONCLIENTPOURMAJ");
constexpr int32_t cVersionSectionPourMaj = 2;
const QString cElementExecutable = QStringLiteral("EXECUTABLE");
const QString cAttributLocalisation = QStringLiteral("Localisation");
const QString cInfosMemorisees = QStringLiteral("INFOSMEMORISEES");
const QString cAdresseServeur = QStringLiteral("ADRESSESERVEUR");
const QString cPortTcpServeur = QStringLiteral("PORTTCPSERVEUR");

// This executable's element of the section; null when none.
TNoeudXml ElementExecutablePourMaj(const TNoeudXml& ASection, const QString& AExecutable) {
  // The comparison is exact, so the path has to be passed in the lower case in which it was
  // written.
  for (const TNoeudXml& element : ASection.ElementsEnfants(cElementExecutable))
    if (element.Attribut(cAttributLocalisation) == AExecutable) return element;
  return {};
}

QString TexteEnfantPourMaj(const TNoeudXml& AElement, const QString& ANom) {
  const TNoeudXml enfant = AElement.PremierElementEnfant(ANom);
  return enfant ? enfant.Texte() : QString();
}

}  // namespace

// Prefers the store already registered at this level and builds one over the special folders only
// when there is none. A null result means that nothing can be remembered.
Ptr<IPersistanceParametresApplicatif> StorePourMaj() {
  Ptr<IListePersistanceParametresApplicatif> liste;
  Ptr<IPersistanceParametresApplicatif> store;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) && liste)
    liste->Get(TypeNiveauDossierSpecial::NDS_AppliVersionnee, store);
  if (store) return store;
  Ptr<IDossierSpecial> dossiers;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(dossiers) || !dossiers) return nullptr;
  try {
    // No folder of that kind: nothing is remembered (never a file of the
    // working folder).
    if (dossiers->Dossier(cRacineDonneesCommunes, TypeNiveauDossierSpecial::NDS_AppliVersionnee, cDossierPays, QString())
            .isEmpty())
      return nullptr;
    return Nouveau<TPersistanceParametresApplicatif>(dossiers.get(), nullptr, QString(),
                                                     TypeNiveauDossierSpecial::NDS_AppliVersionnee);
  } catch (const Exception&) {  // no folder there: nothing is remembered
    return nullptr;
  }
}

// The tests run from the broadest to the finest: product, country, first two version numbers, then
// the whole version. ARaison is written only for a refusal or a required update; in the other
// cases it keeps the caller's value.
TypeCompatibiliteApplications TesterCompatibilitePourMaj(const TEnvoiHostServeur& AHost,
                                                         const TypeVersion& AVersionProgramme,
                                                         TypeProduitsCompatibles AProduitsCompatibles,
                                                         bool AControlerPays, TypePaysDistribution APaysProgramme,
                                                         int32_t AProfondeur, TypeModeDeconnexionApplicatif& ARaison) {
  using C = TypeCompatibiliteApplications;
  using R = TypeModeDeconnexionApplicatif;
  const uint8_t produit = uint8_t(AHost.FGenreProduit);
  // Each product is one bit of the mask: product 5 needs bit 32. The range test comes first, so
  // the shift never exceeds 15.
  if (produit > 15 || (AProduitsCompatibles & (1u << produit)) == 0) {
    ARaison = R::MDA_ProduitsIncompatibles;
    return C::CA_ApplicationsIncompatibles;
  }
  // A server of product 3 is accepted by a Swiss program whatever its own country.
  if (AControlerPays && AHost.FPaysDeDistribution != APaysProgramme &&
      !(produit == 3 && APaysProgramme == TypePaysDistribution::SUISSE)) {
    ARaison = R::MDA_DistributionsIncompatibles;
    return C::CA_ApplicationsIncompatibles;
  }
  const TypeVersion& serveur = AHost.FVersion;
  // A difference in the first two numbers ends the comparison whatever AProfondeur is: 12.0
  // against 13.0 gives incompatible applications, not a required update.
  if (TypeVersion::Comparer(TypeVersion(serveur, 2), TypeVersion(AVersionProgramme, 2)) != 0) {
    ARaison = R::MDA_VersionsIncompatibles;
    return C::CA_ApplicationsIncompatibles;
  }
  const int32_t ordre = TypeVersion::Comparer(AVersionProgramme, serveur);
  if (ordre == 0) return C::CA_MiseAJourInutile;
  const bool memePrefixe =
      TypeVersion::Comparer(TypeVersion(serveur, AProfondeur), TypeVersion(AVersionProgramme, AProfondeur)) == 0;
  if (memePrefixe) return ordre < 0 ? C::CA_MiseAJourPossible : C::CA_VersionsCompatibles;
  ARaison = R::MDA_VersionsIncompatibles;
  return ordre < 0 ? C::CA_MiseAJourObligatoire : C::CA_VersionsIncompatibles;
}

QString TexteCompatibilitePourMaj(TypeCompatibiliteApplications AResultat) {
  using C = TypeCompatibiliteApplications;
  switch (AResultat) {
    case C::CA_MiseAJourInutile: return ClientPourMaj_RS_MiseAJourInutile();
    case C::CA_MiseAJourPossible: return ClientPourMaj_RS_MiseAJourPossible();
    case C::CA_MiseAJourObligatoire: return ClientPourMaj_RS_MiseAJourObligatoire();
    case C::CA_VersionsCompatibles: return ClientPourMaj_RS_VersionsCompatibles();
    case C::CA_VersionsIncompatibles: return ClientPourMaj_RS_VersionsIncompatibles();
    case C::CA_ApplicationsIncompatibles: return ClientPourMaj_RS_ApplicationsIncompatibles();
  }
  // Reached only by a value outside the enumeration; the switch has no default.
  return ClientPourMaj_RS_ResultatInconnu();
}

QString TexteRaisonPourMaj(TypeCompatibiliteApplications AResultat, TypeModeDeconnexionApplicatif ARaison) {
  using C = TypeCompatibiliteApplications;
  using R = TypeModeDeconnexionApplicatif;
  // For the other results the comparison leaves ARaison unset, so it is not turned into text.
  if (AResultat != C::CA_MiseAJourObligatoire && AResultat != C::CA_VersionsIncompatibles &&
      AResultat != C::CA_ApplicationsIncompatibles)
    return {};
  switch (ARaison) {
    case R::MDA_ProduitsIncompatibles: return ClientPourMaj_RS_RaisonProduits();
    case R::MDA_VersionsIncompatibles: return ClientPourMaj_RS_RaisonVersions();
    case R::MDA_DistributionsIncompatibles: return ClientPourMaj_RS_RaisonDistributions();
    // A reason without a text of its own shows its number, so a code of 7 gives "(7)".
    default: return ClientPourMaj_RS_RaisonAutre().arg(int(ARaison));
  }
}

// An empty AExecutable stands for the running program. The path is put in lower case here once, so
// that reading and writing use the same key however the path was typed.
TStockageConnexionServeurPourMaj::TStockageConnexionServeurPourMaj(IPersistanceParametresApplicatif* AStore,
                                                                   const QString& AExecutable)
    : TObjetInterfacable(true),
      FStore(AStore),
      FExecutable((AExecutable.isEmpty() ? QCoreApplication::applicationFilePath() : AExecutable).toLower()) {
  Lire();
}

void TStockageConnexionServeurPourMaj::Lire() {
  if (!FStore) return;
  TNoeudXml section;
  int32_t version = 0;
  bool depuisDefauts = false;
  // A section that comes from the defaults is not a remembered server; the fields then keep their
  // initial values.
  if (!FStore->GetSection(cSectionPourMaj, section, version, depuisDefauts) || depuisDefauts) return;
  const TNoeudXml element = ElementExecutablePourMaj(section, FExecutable);
  if (!element) return;
  // A missing element reads as empty text and so counts as false.
  FInfosMemorisees = TexteEnfantPourMaj(element, cInfosMemorisees).compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
  FAdresseServeur = TexteEnfantPourMaj(element, cAdresseServeur);
  FPortServeur = TexteEnfantPourMaj(element, cPortTcpServeur);
}

void TStockageConnexionServeurPourMaj::Memoriser(const QString& AAdresse, const QString& APort) {
  FAdresseServeur = AAdresse;
  FPortServeur = APort;
  // Ecrire adds the element only when this flag is set, so it has to be raised first.
  FInfosMemorisees = true;
  Ecrire();
}

void TStockageConnexionServeurPourMaj::Ecrire() {
  if (!FStore) return;
  if (FInfosMemorisees) {
    TNoeudXml section;
    int32_t version = 0;
    bool depuisDefauts = false;
    // Without a section of the store's own, or with one from the defaults, a new one is added and
    // filled instead.
    if (!FStore->GetSection(cSectionPourMaj, section, version, depuisDefauts) || depuisDefauts)
      FStore->AjouterSection(cSectionPourMaj, cVersionSectionPourMaj, section, false);
    // Only this executable's entry is replaced; those of other program paths stay in the section.
    if (TNoeudXml ancien = ElementExecutablePourMaj(section, FExecutable)) ancien.Supprimer();
    TNoeudXml element = section.AjouterElement(cElementExecutable);
    element.SetAttribut(cAttributLocalisation, FExecutable);
    element.AjouterElement(cInfosMemorisees).SetTexte(QStringLiteral("true"));
    element.AjouterElement(cAdresseServeur).SetTexte(FAdresseServeur);
    element.AjouterElement(cPortTcpServeur).SetTexte(FPortServeur);
  }
  FStore->Sauvegarder();
}

TGestionMemorisationServeurPourMaj::TGestionMemorisationServeurPourMaj(TQsClient* AClient,
                                                                       IStockageConnexionServeurPourMaj* AStockage,
                                                                       TGestionnaireInvocateursMultiples* AEvenements)
    : TObjetInterfacable(true), FClient(AClient), FStockage(AStockage), FEvenements(AEvenements) {
  // Without an event manager the object is never told of a login and remembers nothing. Destroy
  // has to remove this same object and method pair.
  if (FEvenements)
    FEvenements->GetInvocateurMultiple<TEvenementReponseLogin>().Ajouter(
        Methode<&TGestionMemorisationServeurPourMaj::SurReponseLogin>(this));
}

// Unsubscribes before the base class ends the object, so that no later login answer calls it.
// Clearing FEvenements keeps a second call from removing the subscription again.
void TGestionMemorisationServeurPourMaj::Destroy() {
  if (FEvenements)
    FEvenements->GetInvocateurMultiple<TEvenementReponseLogin>().Enlever(
        Methode<&TGestionMemorisationServeurPourMaj::SurReponseLogin>(this));
  FEvenements = nullptr;
  FStockage = nullptr;
  TObjetInterfacable::Destroy();
}

void TGestionMemorisationServeurPourMaj::SurReponseLogin(const TypeReponseLogin& AReponse) {
  // The storage is null once Destroy has run, and the address can be read only while the TCP link
  // is up.
  if (!AReponse.Client || !FClient || !FStockage || !FClient->TcpActif()) return;
  TCommunicationTcpClient* tcp = FClient->ClientTcp();
  if (!tcp) return;
  // The values are those of the live connection's remote end, not fields of the login answer.
  FStockage->Memoriser(tcp->AdresseDistant(), tcp->PortDistant());
}

}  // namespace ks
