// The grading modules (groups of grading services of one class or
// promotion, with a coefficient, an order and ECTS settings), the place of
// each service in a module, and in which grading periods a module and a
// service are graded, with their averaging settings there.
//
// Coefficients, thresholds and averages are grading values
// (model/valeurs/ValeursNote.h: 256 is 1.00); roundings are TypeArrondiNote.
// These tables store the settings; the averages are computed elsewhere.
//
// Threads: the main thread. Ownership: the base owns the tables; the grading
// parameters are the base's.
#pragma once

#include "model/tables/SchemaTable.h"
#include "model/valeurs/TypeArrondiNote.h"

namespace ks {

struct INotationModele;

// --- modules ------------------------------------------------------------------------

struct TypeModuleNotation {
  uint32_t Ident = 0;
  QString Libelle;               // unique within the resource
  uint32_t NumeroRessource = 0;  // resources
  uint16_t Coefficient = 0;      // grading value
  uint32_t Ordre = 0;            // unique within the resource
  int32_t NombrePointsECTS = 0;
  uint16_t MoyenneSeuilECTS = 0;  // grading value
};
KS_TYPE_RECORD_DECLAREE(TypeModuleNotation)

KS_TABLE_EXTERNE(TypeModuleNotation)
class TXiModuleNotation_Base : public TXiSchema<TypeModuleNotation> {
  KS_TABLE_SCHEMA(TXiModuleNotation_Base, TypeModuleNotation)
  // The module of the resource with exactly that label; 0 when none.
  uint32_t NumeroParRessourceEtLibelle(uint32_t ARessource, const QString& ALibelle);
  // The modules of the resource, by label.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) {
    return TrouverNumeros(IndexRessourceLibelle(), ARessource);
  }

  TIndexComparaison<TypeModuleNotation>* IndexRessourceOrdre() const { return Index(0); }
  TIndexComparaison<TypeModuleNotation>* IndexRessourceLibelle() const { return Index(1); }
};

class TXiModuleNotation : public TXiModuleNotation_Base {
  KS_CLASSE_DECLAREE(TXiModuleNotation, TXiModuleNotation_Base)
 public:
  // ANotation: the base's grading parameters (nil: a scale of 0).
  TXiModuleNotation(TBaseXi* ABase, INotationModele* ANotation) : TXiModuleNotation_Base(ABase), FNotation(ANotation) {}

  // The field of module ANumero; empty or 0 when absent.
  QString Libelle(uint32_t ANumero) const { return ChampDe(ANumero, &TypeModuleNotation::Libelle); }
  uint32_t NumeroRessource(uint32_t ANumero) const { return ChampDe(ANumero, &TypeModuleNotation::NumeroRessource); }

 protected:
  // Coefficient 1.00, the ECTS threshold at half the scale.
  void InitialiserNouveau(TypeModuleNotation& ARecord) override;

 private:
  INotationModele* FNotation;
};

// --- the services of a module -------------------------------------------------------

struct TypeRelationServiceNotationModuleNotation {
  uint32_t Ident = 0;
  uint32_t NumeroServiceNotation = 0;  // grading services
  uint32_t NumeroModuleNotation = 0;   // modules
  uint32_t NumeroServicePere = 0;      // grading services, 0: at the top of the module
  uint32_t Ordre = 0;                  // 0, 1, 2 ... under the same parent
};
KS_TYPE_RECORD_DECLAREE(TypeRelationServiceNotationModuleNotation)

KS_TABLE_EXTERNE(TypeRelationServiceNotationModuleNotation)
class TXiRelationServiceNotationModuleNotation_Base : public TXiSchema<TypeRelationServiceNotationModuleNotation> {
  KS_TABLE_SCHEMA(TXiRelationServiceNotationModuleNotation_Base, TypeRelationServiceNotationModuleNotation)
  uint32_t NumeroParModulePereEtOrdre(uint32_t AModule, uint32_t APere, uint32_t AOrdre) {
    return TrouverPremier(IndexModulePereOrdre(), AModule, APere, AOrdre);
  }
  uint32_t NumeroParServiceEtModule(uint32_t AService, uint32_t AModule) {
    return TrouverPremier(IndexServiceModule(), AService, AModule);
  }
  // The rows of the module, by parent then order.
  TCardinalDynArray IdentsParModule(uint32_t AModule) { return TrouverNumeros(IndexModulePereOrdre(), AModule); }
  // The rows of the module under the parent, by order.
  TCardinalDynArray IdentsParModuleEtPere(uint32_t AModule, uint32_t APere) {
    return TrouverNumeros(IndexModulePereOrdre(), AModule, APere);
  }
  TCardinalDynArray IdentsParService(uint32_t AService) { return TrouverNumeros(IndexServiceModule(), AService); }
  // Whether the service has a row (one lookup, no list).
  bool EstPlace(uint32_t AService) { return TrouverPremier(IndexServiceModule(), AService) != 0; }
  // The modules of the service, ascending.
  TCardinalDynArray NumerosModulesDuService(uint32_t AService);
  // The services of the module, by parent then order.
  TCardinalDynArray NumerosServicesDuModule(uint32_t AModule);
  // The services of the module under the parent, by order.
  TCardinalDynArray NumerosServicesDuModuleEtDuPere(uint32_t AModule, uint32_t APere);
  // Ordre of the row (AService, AModule): the module comes first. 0 without it.
  uint32_t Ordre(uint32_t AModule, uint32_t AService) {
    return ChampDe(NumeroParServiceEtModule(AService, AModule), &TypeRelationServiceNotationModuleNotation::Ordre);
  }

  TIndexComparaison<TypeRelationServiceNotationModuleNotation>* IndexModulePereOrdre() const { return Index(0); }
  TIndexComparaison<TypeRelationServiceNotationModuleNotation>* IndexServiceModule() const { return Index(1); }
  TIndexComparaison<TypeRelationServiceNotationModuleNotation>* IndexServicePere() const { return Index(2); }
};

class TXiRelationServiceNotationModuleNotation : public TXiRelationServiceNotationModuleNotation_Base {
  KS_TABLE(TXiRelationServiceNotationModuleNotation, TXiRelationServiceNotationModuleNotation_Base)
};

// --- the periods of a module --------------------------------------------------------

struct TypeRelationPeriodeNotationModuleNotation {
  uint32_t Ident = 0;
  uint32_t NumeroModuleNotation = 0;      // modules, 0 allowed
  uint32_t NumeroPeriodeNotation = 0;     // grading periods, 0 allowed
  uint32_t NumeroCalendrierNotation = 0;  // the period's calendar, kept for lookups; 0 allowed
  TypeArrondiNote ArrondiEleve = TypeArrondiNote::PasDArrondi;
  TypeArrondiNote ArrondiGeneral = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationPeriodeNotationModuleNotation)

KS_TABLE_EXTERNE(TypeRelationPeriodeNotationModuleNotation)
class TXiRelationPeriodeNotationModuleNotation_Base : public TXiSchema<TypeRelationPeriodeNotationModuleNotation> {
  KS_TABLE_SCHEMA(TXiRelationPeriodeNotationModuleNotation_Base, TypeRelationPeriodeNotationModuleNotation)
  uint32_t NumeroParPeriodeEtModule(uint32_t APeriode, uint32_t AModule) {
    return TrouverPremier(IndexPeriodeModule(), APeriode, AModule);
  }
  TCardinalDynArray IdentsParCalendrierNotation(uint32_t ACalendrier) {
    return TrouverNumeros(IndexCalendrier(), ACalendrier);
  }
  // The modules of the period, ascending.
  TCardinalDynArray NumerosModulesDePeriode(uint32_t APeriode);
  // The periods of the module, in index order.
  TCardinalDynArray NumerosPeriodesDuModule(uint32_t AModule);
  // The modules of the calendar's rows, ascending without duplicates.
  TCardinalDynArray NumerosModulesDuCalendrier(uint32_t ACalendrier);

  TIndexComparaison<TypeRelationPeriodeNotationModuleNotation>* IndexPeriodeModule() const { return Index(0); }
  TIndexComparaison<TypeRelationPeriodeNotationModuleNotation>* IndexCalendrier() const { return Index(1); }
  TIndexComparaison<TypeRelationPeriodeNotationModuleNotation>* IndexModule() const { return Index(2); }
};

class TXiRelationPeriodeNotationModuleNotation : public TXiRelationPeriodeNotationModuleNotation_Base {
  KS_TABLE(TXiRelationPeriodeNotationModuleNotation, TXiRelationPeriodeNotationModuleNotation_Base)
};

// --- the periods of a service -------------------------------------------------------

struct TypeRelationPeriodeNotationServiceNotation {
  uint32_t Ident = 0;
  uint32_t NumeroServiceNotation = 0;     // grading services
  uint32_t NumeroPeriodeNotation = 0;     // grading periods, 0 allowed
  uint32_t NumeroCalendrierNotation = 0;  // the period's calendar, kept for lookups; 0 allowed
  Boolean PeriodeActive;                  // the service is graded in the period
  Boolean MoyenneParSousMatiere;          // the average is taken sub-subject by sub-subject
  Boolean AvecBonus;                      // the students' bonuses count
  uint16_t CoefficientService = 0;        // grading values
  uint16_t CoefficientNoteBasse = 0;
  uint16_t CoefficientNoteHaute = 0;
  TypeArrondiNote Arrondi = TypeArrondiNote::PasDArrondi;                 // a student's average
  TypeArrondiNote ArrondiMoyClasseGroupe = TypeArrondiNote::PasDArrondi;  // the class or group average
};
KS_TYPE_RECORD_DECLAREE(TypeRelationPeriodeNotationServiceNotation)

KS_TABLE_EXTERNE(TypeRelationPeriodeNotationServiceNotation)
class TXiRelationPeriodeNotationServiceNotation_Base : public TXiSchema<TypeRelationPeriodeNotationServiceNotation> {
  KS_TABLE_SCHEMA(TXiRelationPeriodeNotationServiceNotation_Base, TypeRelationPeriodeNotationServiceNotation)
  uint32_t NumeroParPeriodeEtService(uint32_t APeriode, uint32_t AService) {
    return TrouverPremier(IndexPeriodeService(), APeriode, AService);
  }
  TCardinalDynArray IdentsParCalendrierNotation(uint32_t ACalendrier) {
    return TrouverNumeros(IndexCalendrier(), ACalendrier);
  }
  // The rows of the period, by service.
  TCardinalDynArray IdentsParPeriode(uint32_t APeriode) { return TrouverNumeros(IndexPeriodeService(), APeriode); }
  // The services of the period, ascending.
  TCardinalDynArray NumerosServicesDePeriode(uint32_t APeriode);
  // The periods of the service, ascending.
  TCardinalDynArray NumerosPeriodesDuService(uint32_t AService);
  // The services of the calendar's rows, ascending without duplicates.
  TCardinalDynArray NumerosServicesDuCalendrier(uint32_t ACalendrier);

  TIndexComparaison<TypeRelationPeriodeNotationServiceNotation>* IndexPeriodeService() const { return Index(0); }
  TIndexComparaison<TypeRelationPeriodeNotationServiceNotation>* IndexServicePeriode() const { return Index(1); }
  TIndexComparaison<TypeRelationPeriodeNotationServiceNotation>* IndexPeriodeActive() const { return Index(2); }
  TIndexComparaison<TypeRelationPeriodeNotationServiceNotation>* IndexCalendrier() const { return Index(3); }
};

class TXiRelationPeriodeNotationServiceNotation : public TXiRelationPeriodeNotationServiceNotation_Base {
  KS_TABLE(TXiRelationPeriodeNotationServiceNotation, TXiRelationPeriodeNotationServiceNotation_Base)
  // PeriodeActive of the row (APeriode, AService); False without it.
  bool EstPeriodeActive(uint32_t APeriode, uint32_t AService);
  // Whether the row (APeriode, AService) exists and does not average by
  // sub-subject; False without it.
  bool SansMoyenneParSousMatiere(uint32_t APeriode, uint32_t AService);
  // CoefficientService of the row (APeriode, AService); 1.00 (256) without it.
  uint16_t CoefficientService(uint32_t APeriode, uint32_t AService);
  // The field of row ANumero; 0 when absent.
  uint32_t NumeroPeriodeNotation(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypeRelationPeriodeNotationServiceNotation::NumeroPeriodeNotation);
  }
  uint32_t NumeroServiceNotation(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypeRelationPeriodeNotationServiceNotation::NumeroServiceNotation);
  }

 protected:
  // Inactive, averaged by sub-subject, no bonus, the three coefficients
  // 1.00, no rounding.
  void InitialiserNouveau(TypeRelationPeriodeNotationServiceNotation& ARecord) override;
};

}  // namespace ks
