// Curricula and modules: a curriculum is a named programme of study, a
// module a named unit of teaching that curricula gather. Courses are attached
// to a curriculum (and possibly to one of its modules); resources (classes,
// groups) follow a curriculum, for one calendar period or without period.
//
// Curricula and modules have the same shape: unique on name and code, owned
// by the connected user's copy when made. The owner allows 0, and a lost
// owner is set to 0 by the verifier rather than deleting the row.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

// --- curricula and modules --------------------------------------------------------------

struct TypeCursus {
  uint32_t Ident = 0;
  QString Libelle{};
  QString Code{};
  uint32_t Proprietaire = 0;  // owning user copy, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeCursus)

KS_TABLE_EXTERNE(TypeCursus)
class TXiCursus_Base : public TXiSchema<TypeCursus> {
  KS_TABLE_SCHEMA(TXiCursus_Base, TypeCursus)
  // The curricula of owner AProprietaire.
  TCardinalDynArray IdentsParProprietaire(uint32_t AProprietaire) { return TrouverNumeros(Index(2), AProprietaire); }
};

class TXiCursus : public TXiCursus_Base {
  KS_TABLE(TXiCursus, TXiCursus_Base)
 protected:
  // Owned by the connected user's copy.
  void InitialiserNouveau(TypeCursus& ARecord) override;
};

struct TypeModule {
  uint32_t Ident = 0;
  QString Libelle{};
  QString Code{};
  uint32_t Proprietaire = 0;  // owning user copy, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeModule)

KS_TABLE_EXTERNE(TypeModule)
class TXiModule_Base : public TXiSchema<TypeModule> {
  KS_TABLE_SCHEMA(TXiModule_Base, TypeModule)
  // The modules of owner AProprietaire.
  TCardinalDynArray IdentsParProprietaire(uint32_t AProprietaire) { return TrouverNumeros(Index(2), AProprietaire); }
};

class TXiModule : public TXiModule_Base {
  KS_TABLE(TXiModule, TXiModule_Base)
 protected:
  // Owned by the connected user's copy.
  void InitialiserNouveau(TypeModule& ARecord) override;
};

// --- the modules of a curriculum --------------------------------------------------------

struct TypeRelationCursusModule {
  uint32_t Ident = 0;
  uint32_t NumeroCursus = 0;
  uint32_t NumeroModule = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationCursusModule)

KS_TABLE_EXTERNE(TypeRelationCursusModule)
class TXiRelationCursusModule_Base : public TXiSchema<TypeRelationCursusModule> {
  KS_TABLE_SCHEMA(TXiRelationCursusModule_Base, TypeRelationCursusModule)
  // The links of module AModule, by curriculum.
  TCardinalDynArray IdentsParModule(uint32_t AModule) { return TrouverNumeros(Index(1), AModule); }
  // The modules of curriculum ACursus, ascending.
  TCardinalDynArray NumerosModulesDuCursus(uint32_t ACursus);
  // The curricula of module AModule, ascending.
  TCardinalDynArray NumerosCursusDuModule(uint32_t AModule);
};

class TXiRelationCursusModule : public TXiRelationCursusModule_Base {
  KS_TABLE(TXiRelationCursusModule, TXiRelationCursusModule_Base)
};

// --- the courses of a curriculum --------------------------------------------------------

struct TypeRelationCoursCursus {
  uint32_t Ident = 0;
  uint32_t NumeroCours = 0;
  uint32_t NumeroCursus = 0;
  uint32_t NumeroModule = 0;  // 0: the course is attached to the curriculum itself
};
KS_TYPE_RECORD_DECLAREE(TypeRelationCoursCursus)

KS_TABLE_EXTERNE(TypeRelationCoursCursus)
class TXiRelationCoursCursus_Base : public TXiSchema<TypeRelationCoursCursus> {
  KS_TABLE_SCHEMA(TXiRelationCoursCursus_Base, TypeRelationCoursCursus)
  // The one row with these three values; 0 when none.
  uint32_t IdentParCoursCursusModule(uint32_t ACours, uint32_t ACursus, uint32_t AModule) {
    return TrouverPremier(Index(0), ACours, ACursus, AModule);
  }
  TCardinalDynArray IdentsParCours(uint32_t ACours) { return TrouverNumeros(Index(1), ACours); }
  TCardinalDynArray IdentsParCursus(uint32_t ACursus) { return TrouverNumeros(Index(2), ACursus); }
  // The rows of the course in the curriculum, by module.
  TCardinalDynArray IdentsParCoursEtCursus(uint32_t ACours, uint32_t ACursus) {
    return TrouverNumeros(Index(0), ACours, ACursus);
  }
  // The curriculum and the module (0 for none) of each row of the course,
  // as two lists of the same length, element i of both from the same row.
  void CursusEtModulesDeCours(uint32_t ACours, TCardinalDynArray& ACursus, TCardinalDynArray& AModules);
};

class TXiRelationCoursCursus : public TXiRelationCoursCursus_Base {
  KS_TABLE(TXiRelationCoursCursus, TXiRelationCoursCursus_Base)
};

// --- the curricula that resources follow ------------------------------------------------

struct TypeRessourceCursus {
  uint32_t Ident = 0;
  uint32_t NumeroRessource = 0;
  uint32_t NumeroCursus = 0;
  uint32_t NumeroPeriode = 0;  // calendar period, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeRessourceCursus)

KS_TABLE_EXTERNE(TypeRessourceCursus)
class TXiRessourceCursus_Base : public TXiSchema<TypeRessourceCursus> {
  KS_TABLE_SCHEMA(TXiRessourceCursus_Base, TypeRessourceCursus)
  // The one row with these values; 0 when none.
  uint32_t IdentParRessourceCursusPeriode(uint32_t ARessource, uint32_t ACursus, uint32_t APeriode) {
    return TrouverPremier(Index(0), ARessource, ACursus, APeriode);
  }
  TCardinalDynArray IdentsParCursus(uint32_t ACursus) { return TrouverNumeros(Index(3), ACursus); }
  int32_t NombreParCursus(uint32_t ACursus) { return int32_t(IdentsParCursus(ACursus).size()); }
  // The rows of the resource, by period.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(Index(2), ARessource); }
  TCardinalDynArray IdentsParRessourceEtCursus(uint32_t ARessource, uint32_t ACursus) {
    return TrouverNumeros(Index(0), ARessource, ACursus);
  }
  TCardinalDynArray IdentsParRessourceEtPeriode(uint32_t ARessource, uint32_t APeriode) {
    return TrouverNumeros(Index(2), ARessource, APeriode);
  }
  // The curriculum the resource follows in period APeriode (0: without
  // period): that of the first such row on the index by resource (so the
  // lowest article number); 0 when none.
  uint32_t CursusDeRessourceEnPeriode(uint32_t ARessource, uint32_t APeriode);
};

class TXiRessourceCursus : public TXiRessourceCursus_Base {
  KS_TABLE(TXiRessourceCursus, TXiRessourceCursus_Base)
};

}  // namespace ks
