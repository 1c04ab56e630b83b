/*
 * Decides which services a planning base offers to remote calls and in which order they are made.
 * Two constant tables are merged once into a creation table, and a registry maps class names to
 * makers. Building a list walks that table and calls the maker of each row; the server's list then
 * adds its own services around the setting of its call envelope. Makers are looked up only while a
 * list is being built, so they must be registered before. Calls on a list pass through
 * InvoquerViaProxy, which can refuse the verification service.
 */
#include "model/services/ProxiesServicesLocauxKS.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "core/application/LigneDeCommande.h"
#include "core/diagnostics/Traces.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/netbase/NetBase.h"
#include "database/services/GestionProxies.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Tests.h"
#include "model/services/DroitsServiceKS.h"
#include "model/services/ServicesFichierExterne.h"

namespace ks {

// The %s takes one class name, except in ServicesSansFabrique, where it takes all the missing ones
// joined by commas.
KS_CHAINE_RESSOURCE(ProxiesServicesLocauxKS, ServiceHorsTable, "Service absent de la table de création : %s")
KS_CHAINE_RESSOURCE(ProxiesServicesLocauxKS, FabriqueEnDouble, "Fabrique déjà enregistrée pour le service %s")
KS_CHAINE_RESSOURCE(ProxiesServicesLocauxKS, ServicesSansFabrique, "Services de la table de création non construits : %s")
KS_CHAINE_RESSOURCE(ProxiesServicesLocauxKS, ServiceTestsFerme,
                    "Le service de vérification n'est pas ouvert aux clients de ce serveur")

namespace {

// The creation order of a planning base's services: first the rows with a
// place, at that place (from 1, without gap); then the others: the rows of
// this table in their order, each row of the tables' services (from the
// planning's list of tables, ListeTablesKS.def) in the alphabetical order of
// its class, before the first row of this table whose class comes after its
// own; then the rows after the others. The settings that
// choose where the automatic tasks write or read, and the web publication's
// settings, go to the administration's clients only.
// The verification service, made by the server's list alone, after its
// proxy-management service.
constexpr const char* cServiceTestsServeurKS = "TServiceTests";
// The web-space entry service, made by the server's list alone, after the
// table's services and before the call envelope.
constexpr const char* cServiceDuruvOvoServeurKS = "TServiceDuruvOvo";

// A row with its place: from 1, that place; 0, among the others; cApresLesAutres, after them.
struct TLigneServicePlaceeKS {
  int32_t Place;
  TypeServiceLocalKS Ligne;
};
// Negative, so that OrdonnerServicesLocauxKS tells it from a place (above 0) and from the unplaced
// rows (0).
constexpr int32_t cApresLesAutres = -1;

// The services that are no table's.
// clang-format off
constexpr TLigneServicePlaceeKS cLignesServicesPropres[] = {
    {1, {"TServiceArchivage", TypeConstructionServiceKS::Archivage, {"IServiceArchivage", nullptr}, TypeDeClientAdministration}},
    {2, {"TServiceSauvegarde", TypeConstructionServiceKS::Sauvegarde, {"IServiceSauvegarde", nullptr}, TypeDeClientAdministration}},
    {3, {"TServiceParametresStatutProfesseur", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresStatutProfesseur", nullptr}, TypeDeClientPlanning}},
    {4, {"TServiceParametresConfiguration", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresConfiguration", nullptr}, TypeDeClientPlanning}},
    {5, {"TServiceParametresTemps", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresTemps", nullptr}, TypeDeClientPlanning}},
    {6, {"TServiceParametresIndispoParDefaut", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresIndispoParDefaut", nullptr}, TypeDeClientPlanning}},
    {7, {"TServiceParametresPropriete", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresPropriete", nullptr}, TypeDeClientPlanning}},
    {8, {"TServiceParametresNotation", TypeConstructionServiceKS::ServiceKS, {"IServiceParametresNotation", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceAdministreUtilisateur", TypeConstructionServiceKS::ServiceKS, {"IServiceAdministreUtilisateur", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceClasse", TypeConstructionServiceKS::ServiceKS, {"IServiceClasse", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceDemiPension", TypeConstructionServiceKS::ServiceKS, {"IServiceDemiPension", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceExportICAL", TypeConstructionServiceKS::ServiceKS, {"IServiceExportICAL", nullptr}, TypeDeClientAdministration}},
    {0, {"TServiceExportVelmara", TypeConstructionServiceKS::ServiceKS, {"IServiceExportVelmara", nullptr}, TypeDeClientAdministration}},
    {0, {"TServiceExportSQL", TypeConstructionServiceKS::ServiceKS, {"IServiceExportSQL", nullptr}, TypeDeClientAdministration}},
    {0, {"TServiceExportTexte", TypeConstructionServiceKS::ServiceKS, {"IServiceExportTexte", nullptr}, TypeDeClientAdministration}},
    {0, {"TServiceGroupe", TypeConstructionServiceKS::ServiceKS, {"IServiceGroupe", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceImportSQL", TypeConstructionServiceKS::ServiceKS, {"IServiceImportSQL", nullptr}, TypeDeClientAdministration}},
    {0, {"TServiceImportTexte", TypeConstructionServiceKS::ServiceKS, {"IServiceImportTexte", nullptr}, TypeDeClientAdministration}},
    {0, {"TServiceIncompatibiliteMatieres", TypeConstructionServiceKS::ServiceKS, {"IServiceIncompatibiliteMatieres", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceLibelleHeure", TypeConstructionServiceKS::ServiceKS, {"IServiceLibelleHeure", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceLibelleSequence", TypeConstructionServiceKS::ServiceKS, {"IServiceLibelleSequence", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceOption", TypeConstructionServiceKS::ServiceKS, {"IServiceOption", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceProfesseur", TypeConstructionServiceKS::ServiceKS, {"IServiceProfesseur", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceSalle", TypeConstructionServiceKS::ServiceKS, {"IServiceSalle", nullptr}, TypeDeClientPlanning}},
    {0, {"TServiceTD", TypeConstructionServiceKS::ServiceKS, {"IServiceTD", nullptr}, TypeDeClientPlanning}},
    {cApresLesAutres, {"TServiceFichierParametreUtilisateur", TypeConstructionServiceKS::FichierParametreUtilisateur, {"IServiceFichierParametreUtilisateur", nullptr}, TousTypesDeClient}},
};
// clang-format on

// The services of the tables: each entry of the list that has one.
#define KS_SANS_SERVICE SANS, 0, ServiceKS, 0, UNE
// A marker of the list unfolds into five arguments: whether there is a service, its place, its
// construction, its clients and its number of interfaces. Without a place given, the place is 0
// and the construction ServiceKS.
#define KS_SERVICE(Clients) AVEC, 0, ServiceKS, Clients, UNE
// DEUX adds a second interface, named like the first with "Serveur" at its end.
#define KS_SERVICE_ET_SERVEUR(Clients) AVEC, 0, ServiceKS, Clients, DEUX
// Places given here share one numbering with those of cLignesServicesPropres, which holds 1 to 8:
// a place used in both lists, or a gap, stops the ordering with an error.
#define KS_SERVICE_PLACE(Place, Construction, Clients) AVEC, Place, Construction, Clients, UNE
#define KS_SERVICE_ET_SERVEUR_PLACE(Place, Construction, Clients) AVEC, Place, Construction, Clients, DEUX
// This extra step is needed: the marker arrives as one argument and is unfolded here, so that
// KS_LIGNE_SERVICE_ receives its five parts separately.
#define KS_LIGNE_SERVICE(Nom, ...) KS_LIGNE_SERVICE_(Nom, __VA_ARGS__)
// Pasting the first part, AVEC or SANS, onto the name picks the macro that writes the row or the
// one that writes nothing.
#define KS_LIGNE_SERVICE_(Nom, Genre, Place, Construction, Clients, Interfaces) \
  KS_LIGNE_SERVICE_##Genre(Nom, Place, Construction, Clients, Interfaces)
// Leaves no trace of the entry, not even a comma, as the comma belongs to the row written by the
// AVEC form.
#define KS_LIGNE_SERVICE_SANS(...)
// For a table Xxx marked KS_SERVICE(TypeDeClientPlanning) this writes {0, {"TServiceXxx",
// TypeConstructionServiceKS::ServiceKS, {"IServiceXxx", nullptr}, TypeDeClientPlanning}}, with its
// comma.
#define KS_LIGNE_SERVICE_AVEC(Nom, Place, Construction, Clients, Interfaces) \
  {Place,                                                                    \
   {"TService" #Nom,                                                         \
    TypeConstructionServiceKS::Construction,                                 \
    {"IService" #Nom, KS_SECONDE_INTERFACE_##Interfaces(Nom)},               \
    Clients}},
// The null pointer stands for "no second interface", as in the rows written by hand above.
#define KS_SECONDE_INTERFACE_UNE(Nom) nullptr
#define KS_SECONDE_INTERFACE_DEUX(Nom) "IService" #Nom "Serveur"
// Only the name and the service part of an entry matter here; the other columns are dropped.
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, Verification, Creation, Service) \
  KS_LIGNE_SERVICE(Nom, Service)
// An entry of this second form can carry a service too, so it goes through the same macro.
#define KS_LIGNE_TABLE_ANCIENNE(Rang, Nom, NomInscrit, VersionMinimale, Anciennes, Disparition, Service) \
  KS_LIGNE_SERVICE(Nom, Service)
// At least one entry must have a service, as an array cannot be empty. The macros are undefined
// right after, so that the list can be read again with other definitions.
constexpr TLigneServicePlaceeKS cLignesServicesTables[] = {
#include "model/base/ListeTablesKS.def"
};
#undef KS_SANS_SERVICE
#undef KS_SERVICE
#undef KS_SERVICE_ET_SERVEUR
#undef KS_SERVICE_PLACE
#undef KS_SERVICE_ET_SERVEUR_PLACE
#undef KS_LIGNE_SERVICE
#undef KS_LIGNE_SERVICE_
#undef KS_LIGNE_SERVICE_SANS
#undef KS_LIGNE_SERVICE_AVEC
#undef KS_SECONDE_INTERFACE_UNE
#undef KS_SECONDE_INTERFACE_DEUX

// Compares bytes, with no regard to language or case folding: "TServiceTD" comes before
// "TServiceTable" because capitals precede small letters.
bool ClasseAvant(const TypeServiceLocalKS& A, const TypeServiceLocalKS& B) {
  return std::strcmp(A.Classe, B.Classe) < 0;
}

// The creation table in its order (above); a fault of the two lists (a place
// missing or taken twice, a class twice) is the program's: std::logic_error.
std::vector<TypeServiceLocalKS> OrdonnerServicesLocauxKS() {
  // Rows are first sorted into groups: those with a place from both tables, then the others of
  // each table, then those that close the list.
  std::vector<TLigneServicePlaceeKS> placees;
  std::vector<TypeServiceLocalKS> propres, tables, apres;
  for (const TLigneServicePlaceeKS& ligne : cLignesServicesPropres) {
    if (ligne.Place > 0)
      placees.push_back(ligne);
    else if (ligne.Place == 0)
      propres.push_back(ligne.Ligne);
    else
      apres.push_back(ligne.Ligne);
  }
  // There is no closing group for the tables' services: a row without a place above 0 goes among
  // the others.
  for (const TLigneServicePlaceeKS& ligne : cLignesServicesTables) {
    if (ligne.Place > 0)
      placees.push_back(ligne);
    else
      tables.push_back(ligne.Ligne);
  }
  // Brings the placed rows of both tables into one sequence, so that the check below can compare
  // each with its rank.
  std::stable_sort(placees.begin(), placees.end(),
                   [](const TLigneServicePlaceeKS& a, const TLigneServicePlaceeKS& b) { return a.Place < b.Place; });
  std::stable_sort(tables.begin(), tables.end(), ClasseAvant);
  std::vector<TypeServiceLocalKS> lignes;
  // One comparison finds both faults. With places 1, 2, 2 the third row holds 2 where 3 is due;
  // with 1, 2, 4 it holds 4 where 3 is due.
  for (std::size_t i = 0; i < placees.size(); ++i) {
    if (placees[i].Place != int32_t(i + 1))
      throw std::logic_error(std::string("the services' creation table: ") + placees[i].Ligne.Classe + " at place " +
                             std::to_string(placees[i].Place) + " where place " + std::to_string(i + 1) + " is due");
    lignes.push_back(placees[i].Ligne);
  }
  // A table's row goes before the first row of this table whose class comes after its own.
  std::size_t table = 0;
  // A merge in which this table's rows keep their written order and are not sorted. With own rows
  // C, G and tables' rows A, D, H the result is A, C, D, G, H; with own rows G, C it is A, D, G,
  // C, H.
  for (const TypeServiceLocalKS& propre : propres) {
    while (table < tables.size() && ClasseAvant(tables[table], propre)) lignes.push_back(tables[table++]);
    lignes.push_back(propre);
  }
  // The tables' rows that come after the last own row, or all of them if there is no own row.
  lignes.insert(lignes.end(), tables.begin() + std::ptrdiff_t(table), tables.end());
  lignes.insert(lignes.end(), apres.begin(), apres.end());
  // Each row is compared with those before it, by text. A class may be named once over both
  // tables, since makers are found by class name alone.
  for (std::size_t i = 0; i < lignes.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (std::strcmp(lignes[i].Classe, lignes[j].Classe) == 0)
        throw std::logic_error(std::string("the services' creation table: ") + lignes[i].Classe + " twice");
  return lignes;
}

// Built at the first call, then shared by every list. The vector does not change afterwards, so
// pointers and spans into it stay valid.
const std::vector<TypeServiceLocalKS>& LignesServicesLocauxKS() {
  static const std::vector<TypeServiceLocalKS> lignes = OrdonnerServicesLocauxKS();
  return lignes;
}

// A static inside a function exists as soon as it is asked for, even by a registration that runs
// during the start-up of another source file. No lock guards the map: do not register or remove
// makers while another thread builds a list.
std::unordered_map<QString, TFabriqueServiceKS>& FabriquesServicesKS() {
  static std::unordered_map<QString, TFabriqueServiceKS> fabriques;
  return fabriques;
}

// The two services of the server's list are in no table, so they are accepted by name; without
// that their makers could not be registered.
bool LigneServiceKSExiste(const char* AClasse) {
  for (const TypeServiceLocalKS& ligne : LignesServicesLocauxKS())
    if (std::strcmp(ligne.Classe, AClasse) == 0) return true;
  return std::strcmp(AClasse, cServiceTestsServeurKS) == 0 || std::strcmp(AClasse, cServiceDuruvOvoServeurKS) == 0;
}

// Without a value, the command line decides; see ServiceTestsOuvertAuxClients.
std::optional<bool> g_ServiceTestsForce;
bool g_SansFabriqueTraces = false;

// The rows without a maker, named once to the "Services" trace.
void TracerServicesSansFabrique() {
  // The flag is set only once something has been traced. While every row has its maker the check
  // goes on at each new list, so a maker removed later is still reported.
  if (g_SansFabriqueTraces) return;
  const std::vector<const TypeServiceLocalKS*> absents = ServicesLocauxSansFabrique();
  if (absents.empty()) return;
  g_SansFabriqueTraces = true;
  QStringList noms;
  for (const TypeServiceLocalKS* ligne : absents) noms << QString::fromLatin1(ligne->Classe);
  TTraceSimple::Tracer(QStringLiteral("Services"),
                       Format(ProxiesServicesLocauxKS_RS_ServicesSansFabrique(), noms.join(QStringLiteral(", "))), 1);
}

// The function given to DefinirFabriqueListeProxiesBase. The services need a TBaseXiKS, so any
// other base is refused with EInvalidCast before a list is made.
std::unique_ptr<TListeProxiesServicesInvocables> CreerListeProxiesServicesKS(TNetBase* ANetBase, bool AServeur) {
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) throw EInvalidCast();
  if (AServeur) return std::make_unique<TProxiesServicesLocauxServeurKS>(base, ANetBase);
  return std::make_unique<TProxiesServicesLocauxKS>(base, ANetBase);
}

}  // namespace

// A view of the shared table, not a copy.
std::span<const TypeServiceLocalKS> ServicesLocauxKS() { return LignesServicesLocauxKS(); }

// A class that no list would create and a null maker are refused with the same error.
void EnregistrerFabriqueServiceKS(const char* AClasse, TFabriqueServiceKS AFabrique) {
  const QString classe = QString::fromLatin1(AClasse);
  if (!LigneServiceKSExiste(AClasse) || !AFabrique)
    throw EListError(Format(ProxiesServicesLocauxKS_RS_ServiceHorsTable(), classe));
  // emplace leaves an existing entry alone, so after the error the first maker is still the one in
  // use.
  if (!FabriquesServicesKS().emplace(classe, AFabrique).second)
    throw EListError(Format(ProxiesServicesLocauxKS_RS_FabriqueEnDouble(), classe));
}

// Does nothing for a class that has no maker. Lists already built are not touched, as they looked
// up their makers when they were made.
void RetirerFabriqueServiceKS(const char* AClasse) { FabriquesServicesKS().erase(QString::fromLatin1(AClasse)); }

// The pointers lead into the shared table, so the caller may keep them. The two services of the
// server's list are not rows and are not reported here.
std::vector<const TypeServiceLocalKS*> ServicesLocauxSansFabrique() {
  std::vector<const TypeServiceLocalKS*> absents;
  for (const TypeServiceLocalKS& ligne : LignesServicesLocauxKS())
    if (!FabriquesServicesKS().contains(QString::fromLatin1(ligne.Classe))) absents.push_back(&ligne);
  return absents;
}

// A forced value wins over the command line, whether it opens or closes the service. It is read
// again at each call, so a change counts for lists already built.
bool ServiceTestsOuvertAuxClients() {
  if (g_ServiceTestsForce) return *g_ServiceTestsForce;
  return TLigneDeCommande::ParametrePresent(QStringLiteral("ServiceTests"));
}

// Passing std::nullopt hands the decision back to the command line.
void ForcerServiceTestsOuvertAuxClients(std::optional<bool> AOuvert) { g_ServiceTestsForce = AOuvert; }

// Makers run in the order of the table, and a row without a maker is skipped, so the list can be
// built with some services absent. They receive this list while it is still being constructed: for
// a server's list, the derived part does not exist yet.
TProxiesServicesLocauxKS::TProxiesServicesLocauxKS(TBaseXiKS* ABaseXiKS, TNetBase* ANetBase) {
  TracerServicesSansFabrique();
  const TypeCreationServiceKS creation{this, ANetBase, ABaseXiKS};
  for (const TypeServiceLocalKS& ligne : LignesServicesLocauxKS()) {
    const auto it = FabriquesServicesKS().find(QString::fromLatin1(ligne.Classe));
    if (it != FabriquesServicesKS().end()) it->second(creation);
  }
}

void TProxiesServicesLocauxKS::InvoquerViaProxy(const TGUID& AGuidService, int32_t AIndiceMethode, TByteDynArray& AReponse,
                                                const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                                                IInterface* AContexteSerialisation) {
  // Refused before anything runs: the envelope opens no transaction.
  if (AGuidService == IServiceTests::IID && !ServiceTestsOuvertAuxClients())
    throw Exception(ProxiesServicesLocauxKS_RS_ServiceTestsFerme());
  // Must stay a named variable: it then lives until the inherited call has returned or thrown,
  // whereas a temporary would end on this line.
  const TInstantaneDroitsAppel droits;
  TListeProxiesServicesInvocables::InvoquerViaProxy(AGuidService, AIndiceMethode, AReponse, ADonneesAnnexes, AParametres,
                                                    AContexteSerialisation);
}

// The order of these steps counts. The base constructor has already made the table's services;
// those of external files and of web-space entry follow, then the envelope is set, and last come
// proxy management and verification.
TProxiesServicesLocauxServeurKS::TProxiesServicesLocauxServeurKS(TBaseXiKS* ABaseXiKS, TNetBase* ANetBase)
    : TProxiesServicesLocauxKS(ABaseXiKS, ANetBase) {
  CreerServicesFichierExterne(this, ABaseXiKS, dynamic_cast<IControleBase*>(ANetBase));
  // Looked up apart because the base constructor only walks the table. Without a maker it is left
  // out, and the "Services" trace does not mention it.
  const auto duruvOvo = FabriquesServicesKS().find(QString::fromLatin1(cServiceDuruvOvoServeurKS));
  if (duruvOvo != FabriquesServicesKS().end()) duruvOvo->second(TypeCreationServiceKS{this, ANetBase, ABaseXiKS});
  // From here on every remote call on this list runs in a transaction of the base.
  SetGestionDonneesAnnexes(Nouveau<TGestionDonneesAnnexesBaseXi>(ABaseXiKS).get());
  Nouveau<TServiceGestionProxies>(this, ABaseXiKS->GestionnaireInvocateurs());
  // Made whether or not it is open to clients: the refusal is decided at each call, in
  // InvoquerViaProxy.
  const auto tests = FabriquesServicesKS().find(QString::fromLatin1(cServiceTestsServeurKS));
  if (tests != FabriquesServicesKS().end()) tests->second(TypeCreationServiceKS{this, ANetBase, ABaseXiKS});
}

// Must run before the first list is asked for, since it is what links the creation of lists to the
// classes of this namespace.
void DeclarerListesProxiesServicesKS() { DefinirFabriqueListeProxiesBase(&CreerListeProxiesServicesKS); }

KS_CLASSE_DEFINIE(TProxiesServicesLocauxKS)
KS_CLASSE_DEFINIE(TProxiesServicesLocauxServeurKS)

}  // namespace ks
