// What a student's report card says beyond the marks: the list of decisions
// of the staff, the result of a student in a resource (class or group) for a
// grading period (general observation, decision, corrected general
// average), the teacher's appraisal and the student's bonus in a service
// graded in a period (a row of TXiRelationPeriodeNotationServiceNotation),
// and the coordinator of each promotion.
//
// Averages and bonuses are grading values (model/valeurs/ValeursNote.h: 256
// is 1.00, 65534 no value).
//
// A stored Correction of 0 means "no correction", as every base file and
// client reads it: Correction(N) answers 65534 for it, like a missing row.
// A corrected average of exactly 0.00 therefore cannot be stored; the
// grading services refuse such a correction with a message rather than let
// it vanish. (Storing 65534 for "none" would tell them apart, but a file
// does not say which meaning it was written with.)
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

// --- decisions ----------------------------------------------------------------------

struct TypeDecision {
  uint32_t Ident = 0;
  QString Libelle;  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeDecision)

KS_TABLE_EXTERNE(TypeDecision)
class TXiDecision_Base : public TXiSchema<TypeDecision> {
  KS_TABLE_SCHEMA(TXiDecision_Base, TypeDecision)
  TIndexComparaison<TypeDecision>* IndexLibelle() const { return Index(0); }
};

class TXiDecision : public TXiDecision_Base {
  KS_TABLE(TXiDecision, TXiDecision_Base)
  // The decision with exactly that label; 0 when none.
  uint32_t NumeroParLibelle(const QString& ALibelle);
  QString Libelle(uint32_t ANumero) const { return ChampDe(ANumero, &TypeDecision::Libelle); }
};

// --- period results -----------------------------------------------------------------

struct TypeRelationEleveRessourcePeriodeNotation {
  uint32_t Ident = 0;
  uint32_t NumeroEleve = 0;            // students
  uint32_t NumeroRessource = 0;        // resources (class or group)
  uint32_t NumeroPeriodeNotation = 0;  // grading periods
  uint32_t NumeroDecision = 0;         // decisions, 0: none
  QString ObservationGenerale;
  uint16_t Correction = 0;  // corrected general average, grading value; 0: none (see above)
};
KS_TYPE_RECORD_DECLAREE(TypeRelationEleveRessourcePeriodeNotation)

KS_TABLE_EXTERNE(TypeRelationEleveRessourcePeriodeNotation)
class TXiRelationEleveRessourcePeriodeNotation_Base : public TXiSchema<TypeRelationEleveRessourcePeriodeNotation> {
  KS_TABLE_SCHEMA(TXiRelationEleveRessourcePeriodeNotation_Base, TypeRelationEleveRessourcePeriodeNotation)
  uint32_t NumeroParEleveRessourceEtPeriode(uint32_t AEleve, uint32_t ARessource, uint32_t APeriode) {
    return TrouverPremier(IndexEleveRessourcePeriode(), AEleve, ARessource, APeriode);
  }
  // The rows of the student, by resource then period.
  TCardinalDynArray IdentsParEleve(uint32_t AEleve) { return TrouverNumeros(IndexEleveRessourcePeriode(), AEleve); }
  TCardinalDynArray IdentsParPeriode(uint32_t APeriode) { return TrouverNumeros(IndexPeriode(), APeriode); }
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) { return TrouverNumeros(IndexRessource(), ARessource); }

  TIndexComparaison<TypeRelationEleveRessourcePeriodeNotation>* IndexEleveRessourcePeriode() const { return Index(0); }
  TIndexComparaison<TypeRelationEleveRessourcePeriodeNotation>* IndexDecision() const { return Index(1); }
  TIndexComparaison<TypeRelationEleveRessourcePeriodeNotation>* IndexPeriode() const { return Index(2); }
  TIndexComparaison<TypeRelationEleveRessourcePeriodeNotation>* IndexRessource() const { return Index(3); }
};

class TXiRelationEleveRessourcePeriodeNotation : public TXiRelationEleveRessourcePeriodeNotation_Base {
  KS_TABLE(TXiRelationEleveRessourcePeriodeNotation, TXiRelationEleveRessourcePeriodeNotation_Base)
  // The field of row ANumero; empty or 0 when absent.
  QString ObservationGenerale(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypeRelationEleveRessourcePeriodeNotation::ObservationGenerale);
  }
  uint32_t NumeroDecision(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypeRelationEleveRessourcePeriodeNotation::NumeroDecision);
  }
  uint32_t NumeroPeriodeNotation(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypeRelationEleveRessourcePeriodeNotation::NumeroPeriodeNotation);
  }
  // The corrected average of row ANumero; 65534 (no value) when the row
  // does not exist or holds 0.
  uint16_t Correction(uint32_t ANumero) const;
};

// --- appraisals ---------------------------------------------------------------------

struct TypeAppreciation {
  uint32_t Ident = 0;
  uint32_t NumeroEleve = 0;                                   // students
  uint32_t NumeroRelationPeriodeNotationServiceNotation = 0;  // a service graded in a period
  QString Intitule;                                           // the appraisal
};
KS_TYPE_RECORD_DECLAREE(TypeAppreciation)

KS_TABLE_EXTERNE(TypeAppreciation)
class TXiAppreciation_Base : public TXiSchema<TypeAppreciation> {
  KS_TABLE_SCHEMA(TXiAppreciation_Base, TypeAppreciation)
  // The appraisals of the student, in period-service link order.
  TCardinalDynArray IdentsParEleve(uint32_t AEleve) { return TrouverNumeros(IndexEleveRelation(), AEleve); }
  TCardinalDynArray IdentsParRelationPeriodeService(uint32_t ARelation) {
    return TrouverNumeros(IndexRelation(), ARelation);
  }

  TIndexComparaison<TypeAppreciation>* IndexEleveRelation() const { return Index(0); }
  TIndexComparaison<TypeAppreciation>* IndexRelation() const { return Index(1); }
};

class TXiAppreciation : public TXiAppreciation_Base {
  KS_TABLE(TXiAppreciation, TXiAppreciation_Base)
};

// --- bonuses ------------------------------------------------------------------------

struct TypeRelationEleveServiceNotation {
  uint32_t Ident = 0;
  uint32_t NumeroEleve = 0;                           // students
  uint32_t NumeroRelationPeriodeNotationService = 0;  // a service graded in a period
  uint16_t Bonus = 0;                                 // grading value
};
KS_TYPE_RECORD_DECLAREE(TypeRelationEleveServiceNotation)

KS_TABLE_EXTERNE(TypeRelationEleveServiceNotation)
class TXiRelationEleveServiceNotation_Base : public TXiSchema<TypeRelationEleveServiceNotation> {
  KS_TABLE_SCHEMA(TXiRelationEleveServiceNotation_Base, TypeRelationEleveServiceNotation)
  uint32_t NumeroParEleveEtRelation(uint32_t AEleve, uint32_t ARelation) {
    return TrouverPremier(IndexEleveRelation(), AEleve, ARelation);
  }
  TCardinalDynArray IdentsParEleve(uint32_t AEleve) { return TrouverNumeros(IndexEleveRelation(), AEleve); }
  // The rows of the link, by student.
  TCardinalDynArray IdentsParRelationPeriodeService(uint32_t ARelation) {
    return TrouverNumeros(IndexRelationEleve(), ARelation);
  }

  TIndexComparaison<TypeRelationEleveServiceNotation>* IndexEleveRelation() const { return Index(0); }
  TIndexComparaison<TypeRelationEleveServiceNotation>* IndexRelationEleve() const { return Index(1); }
};

class TXiRelationEleveServiceNotation : public TXiRelationEleveServiceNotation_Base {
  KS_TABLE(TXiRelationEleveServiceNotation, TXiRelationEleveServiceNotation_Base)
};

// --- coordinators -------------------------------------------------------------------

struct TypeRelationCoordinateurPromotion {
  uint32_t Ident = 0;
  uint32_t NumeroCoordinateur = 0;  // resources (a teacher)
  uint32_t NumeroPromotion = 0;     // resources (a class); one coordinator each
};
KS_TYPE_RECORD_DECLAREE(TypeRelationCoordinateurPromotion)

KS_TABLE_EXTERNE(TypeRelationCoordinateurPromotion)
class TXiRelationCoordinateurPromotion_Base : public TXiSchema<TypeRelationCoordinateurPromotion> {
  KS_TABLE_SCHEMA(TXiRelationCoordinateurPromotion_Base, TypeRelationCoordinateurPromotion)
  uint32_t NumeroParPromotion(uint32_t APromotion) { return TrouverPremier(IndexPromotion(), APromotion); }
  // The coordinator of the promotion; 0 when it has none.
  uint32_t NumeroCoordinateurDePromotion(uint32_t APromotion) {
    return ChampDe(NumeroParPromotion(APromotion), &TypeRelationCoordinateurPromotion::NumeroCoordinateur);
  }
  TCardinalDynArray IdentsParCoordinateur(uint32_t ACoordinateur) {
    return TrouverNumeros(IndexCoordinateurPromotion(), ACoordinateur);
  }
  uint32_t NumeroPromotion(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypeRelationCoordinateurPromotion::NumeroPromotion);
  }
  // The promotions of the coordinator, ascending.
  TCardinalDynArray NumerosPromotionsDuCoordinateur(uint32_t ACoordinateur);

  TIndexComparaison<TypeRelationCoordinateurPromotion>* IndexPromotion() const { return Index(0); }
  TIndexComparaison<TypeRelationCoordinateurPromotion>* IndexCoordinateurPromotion() const { return Index(1); }
  TIndexComparaison<TypeRelationCoordinateurPromotion>* IndexPromotionCoordinateur() const { return Index(2); }
};

class TXiRelationCoordinateurPromotion : public TXiRelationCoordinateurPromotion_Base {
  KS_TABLE(TXiRelationCoordinateurPromotion, TXiRelationCoordinateurPromotion_Base)
};

}  // namespace ks
