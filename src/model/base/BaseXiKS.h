// The planning base: the in-memory base of one planning, which owns every
// parameter set, every planning table and every query object of it. It is
// made whenever a planning is opened (the data server's base, or a base
// opened beside it), before the persisted base and the verifier are built
// over it; everything else reaches the planning's data through it.
//
// Building (NouvelleBaseXiKS, the engine's fixed order, BaseXi.h):
//   1. the parameter sets, in the order of TypeParametresKS, each made by
//      the sets' maker the base is given (a set receives the sets made
//      before it through the base); a slot the maker leaves empty stays nil;
//   2. the tables, in the planning's table order (TBaseXiKS.cpp): each table
//      only once every table it keeps exists, so a later table takes its
//      place in the list without moving the others;
//   3. the kind maps: for each kind enumeration, the table of each value
//      (nil while that table is not built);
//   4. then the engine declares every table's references;
//   5. the query objects, in the order of TRequetesKS (RequetesBaseKS.cpp):
//      each is given the tables, the time parameters and the query objects
//      made before it; the base owns them and reaches them by Requetes().
//      Then the week-and-place factory over the time parameters, the hour
//      labels and the time-grid queries; then the display queries, in the
//      order of TRequetesVisuKS.
// Emptying (the persisted base empties every table, then calls
// InitialiserValeursParDefaut): the time parameters go back to the defaults
// of a new base (ParametresCreationParDefaut: the Monday nearest today,
// Monday to Saturday, 2 places an hour, 10 hours a day), then every other
// set to its defaults in the order of ReinitialisationParametresKS(); the
// SQL import settings keep their values.
//
// Threads: the main thread. Ownership: whoever made the base owns it; the
// engine owns its sets and tables; the base keeps the connected-user manager
// (counted) and the sets' maker (counted) for its life.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/types/TypeInfo.h"
#include "database/base/BaseXi.h"
#include "model/requetes/RequetesKS.h"

namespace ks {

class TBaseXiKS;
class TCacheLiens;
class TCacheEffectifCalcule;
class TGestionSeanceDeService;
class TParametresBase;
// The planning's table classes (ListeTablesKS.def).
#define KS_LIGNE_TABLE(Rang, Nom, ...) class TXi##Nom;
#define KS_LIGNE_TABLE_ANCIENNE(...)
#include "model/base/ListeTablesKS.def"
class TFactoryTypeSemaineEtPlace;
struct IConfigurationModele;
struct IGestionUtilisateurConnecte;
struct IParametresConfiguration;
struct IPausesGrille;
struct INotationModele;
struct IStatutProfesseurModele;
struct ITempsGrille;
struct TypeParametresCreationTemps;

// The parameter sets of a planning base, in creation order.
enum class TypeParametresKS : uint8_t {
  pkArchivage,
  pkConfiguration,    // answers IConfigurationModele
  pkExportICAL,
  pkExportVelmara,
  pkExportSQL,
  pkExportTexte,
  pkImportSQL,
  pkImportTexte,
  pkIndispoParDefaut,
  pkModificationTraduction,
  pkNotation,         // answers INotationModele
  pkProprietes,
  pkSauvegarde,
  pkSauvegardeMonoposte,
  pkStatutProfesseur, // answers IStatutProfesseurModele
  pkTemps,            // answers ITempsGrille
  pkLibelleHeure,     // made after pkTemps, which it reads
  pkDemiPension,      // after pkLibelleHeure and pkTemps
  pkLibelleSequence,  // after pkTemps
  pkSite              // after pkTemps
};
KS_TYPE_ENUM(TypeParametresKS, pkArchivage, pkConfiguration, pkExportICAL, pkExportVelmara, pkExportSQL, pkExportTexte,
             pkImportSQL, pkImportTexte, pkIndispoParDefaut, pkModificationTraduction, pkNotation, pkProprietes,
             pkSauvegarde, pkSauvegardeMonoposte, pkStatutProfesseur, pkTemps, pkLibelleHeure, pkDemiPension,
             pkLibelleSequence, pkSite)
inline constexpr std::size_t NombreParametresKS = 20;

// The class name of the set of a slot ("TParametresTemps").
QString NomClasseParametresKS(TypeParametresKS AParametres);

// The sets put back to their defaults after the time parameters when a base
// is emptied, in that order (every set but the time and SQL import ones).
const std::vector<TypeParametresKS>& ReinitialisationParametresKS();

// Makes the parameter sets of a planning base, one slot at a time, in
// creation order. A slot whose set is not made (nil) stays empty.
struct IFabriqueParametresKS : virtual IInterface {
  KS_INTERFACE(IFabriqueParametresKS, "{3E9B1C75-0D2A-4A86-B4F7-6C81E2D5A093}")
  // The set of AParametres; the sets made before it are in ABase already.
  virtual Detenu<TParametresBase> CreerParametres(TypeParametresKS AParametres, TBaseXiKS& ABase) = 0;

 protected:
  ~IFabriqueParametresKS() = default;
};

class TBaseXiKS : public TBaseXi {
  KS_CLASSE_DECLAREE(TBaseXiKS, TBaseXi)
 public:
  // AValeur: the base instanciator's creation option (kept by the engine).
  // AGestionUtilisateurConnecte goes to the user copies; AFabriqueParametres
  // makes the parameter sets (nil: none). Use NouvelleBaseXiKS.
  TBaseXiKS(int32_t AValeur, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte,
            IFabriqueParametresKS* AFabriqueParametres);
  ~TBaseXiKS() override;

  IGestionUtilisateurConnecte* GestionUtilisateurConnecte() const { return FGestionUtilisateurConnecte.get(); }

  // --- parameter sets ----------------------------------------------------------------
  // The set of a slot; nil when its maker made none.
  TParametresBase* Parametres(TypeParametresKS AParametres) const { return FParametresKS[std::size_t(AParametres)]; }
  // The time parameters as the model reads them; nil when absent.
  ITempsGrille* ParametresTemps() const;
  // The breaks of the day, of the lunch-break parameters (nil without them).
  IPausesGrille* PausesGrille() const;
  // The configuration parameters as the model reads them; nil when absent.
  IConfigurationModele* ConfigurationModele() const;
  // The configuration set's own interface, found once when the sets are
  // made (a hot path asks it on every write); nil when absent.
  IParametresConfiguration* ParametresConfiguration() const { return FParametresConfiguration; }
  // The grading and teacher-status parameters as the model reads them; nil when absent.
  INotationModele* NotationModele() const;
  IStatutProfesseurModele* StatutProfesseurModele() const;

  // --- tables, in table order ---------------------------------------------------------
#define KS_LIGNE_TABLE(Rang, Nom, ...) \
  TXi##Nom* Xi##Nom() const { return FXi##Nom; }
#define KS_LIGNE_TABLE_ANCIENNE(...)
#include "model/base/ListeTablesKS.def"

  // --- the week-and-place factory (made with the queries, freed first) ----------------
  TFactoryTypeSemaineEtPlace* FactoryTypeSemaineEtPlace() const { return FFactoryTypeSemaineEtPlace.get(); }

  // --- query objects, in creation order (every field set once built) ----------------------
  const TRequetesKS& Requetes() const { return FRequetesKS; }
  // The display queries, made after the query objects (RequetesBaseKS.cpp).
  const TRequetesVisuKS& RequetesVisu() const { return FRequetesVisuKS; }
  // The links cache registered in the base (CachesBaseKS.h); nil when it has none.
  TCacheLiens* GetCacheLiens() const;
  // The headcounts cache and the sessions manager registered in the base; nil when absent.
  TCacheEffectifCalcule* GetCacheEffectifCalcule() const;
  TGestionSeanceDeService* GetGestionSeanceDeService() const;

  // Puts the parameter sets back to their defaults after the base was
  // emptied (see the top of this file).
  void InitialiserValeursParDefaut() override;
  // The parameters of a new base: the time parameters from ACreation, then
  // every other set but the SQL import settings to its defaults, in the
  // order of ReinitialisationParametresKS(). An unsound grid is refused
  // (EGrilleTempsInvalide) before anything changes.
  void InitialiserParametresNouvelleBase(const TypeParametresCreationTemps& ACreation);

 protected:
  void CreerParametres() override;
  void CreerTables() override;
  void AssocierGenresEtTables() override;
  void CreerRequetes() override;
  void CreerRequetesVisu() override;

 private:
  // Every set but the time and SQL import ones to its defaults, in order.
  void InitialiserAutresParametresParDefaut();
  // Enters the map of kind AGenre: for each value, in order, the table of
  // that class name (nil while the base holds none).
  void AssocierGenre(const TTypeInfo* AGenre, std::initializer_list<const char*> AClasses);
  // The four parts of CreerTables, in order, each in a unit of its own
  // (TablesBaseXiKS1.cpp ...): no compile step holds every table's header.
  void CreerTables1();
  void CreerTables2();
  void CreerTables3();
  void CreerTables4();

  Ptr<IGestionUtilisateurConnecte> FGestionUtilisateurConnecte;
  Ptr<IFabriqueParametresKS> FFabriqueParametres;
  std::array<TParametresBase*, NombreParametresKS> FParametresKS{};  // owned by the engine
  IParametresConfiguration* FParametresConfiguration = nullptr;  // the pkConfiguration set's, not owned
  // Owned by the engine.
#define KS_LIGNE_TABLE(Rang, Nom, ...) TXi##Nom* FXi##Nom = nullptr;
#define KS_LIGNE_TABLE_ANCIENNE(...)
#include "model/base/ListeTablesKS.def"
  // Owned; freed before the engine frees the queries, tables and sets.
  std::unique_ptr<TFactoryTypeSemaineEtPlace> FFactoryTypeSemaineEtPlace;
  TRequetesKS FRequetesKS;  // owned by the engine
  TRequetesVisuKS FRequetesVisuKS;  // owned by the engine
};

// Makes a planning base and builds it; the caller owns it.
std::unique_ptr<TBaseXiKS> NouvelleBaseXiKS(int32_t AValeur, IGestionUtilisateurConnecte* AGestionUtilisateurConnecte,
                                            IFabriqueParametresKS* AFabriqueParametres);

// The program's current planning base (not owned); nil when none. Read by
// whoever serves the displayed planning; written only when the displayed
// base changes (and set to nil before that base is freed). Main thread only.
TBaseXiKS* BaseXiKSGlobale();
void DefinirBaseXiKSGlobale(TBaseXiKS* ABase);

}  // namespace ks
