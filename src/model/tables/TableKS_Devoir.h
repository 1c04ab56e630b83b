// The assessments of the grading services, the students' marks in them, and
// for which resources (classes, groups) and grading periods each assessment
// counts.
//
// Marks, scales and coefficients are grading values
// (model/valeurs/ValeursNote.h: 256 is 1.00, 65534 no value). A mark may
// also be one of the codes below (what the grids' abbreviations become).
// An assessment is published from the day of its DatePublication on, as the
// clock in force (core/system/Horloge.h) gives today.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

// --- assessments --------------------------------------------------------------------

struct TypeDevoir {
  uint32_t Ident = 0;
  uint32_t NumeroServiceNotation = 0;  // grading services
  TDateTime DateDevoir;
  uint16_t Coefficient = 0;  // grading value
  Boolean Verrouille;
  Boolean Facultatif;
  Boolean Bonus;
  QString Commentaire;
  uint16_t Bareme = 0;  // the scale of the marks, grading value (20.00 is 5120)
  Boolean RamenerSur20;
  TDateTime DatePublication;         // published from that day on
  uint32_t NumeroGenreNotation = 0;  // kinds of assessment
};
KS_TYPE_RECORD_DECLAREE(TypeDevoir)

KS_TABLE_EXTERNE(TypeDevoir)
class TXiDevoir_Base : public TXiSchema<TypeDevoir> {
  KS_TABLE_SCHEMA(TXiDevoir_Base, TypeDevoir)
  // The assessments of the service, by date.
  TCardinalDynArray IdentsParServiceNotation(uint32_t AService) {
    return TrouverNumeros(IndexServiceDate(), AService);
  }
  TCardinalDynArray IdentsParGenreNotation(uint32_t AGenre) { return TrouverNumeros(IndexGenre(), AGenre); }
  // The assessments of the service that are of the kind, ascending.
  TCardinalDynArray NumerosDevoirsDuServiceEtDuGenre(uint32_t AService, uint32_t AGenre);
  // The field of assessment ANumero; 0 when absent, 65534 for the scale.
  uint32_t NumeroServiceNotation(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypeDevoir::NumeroServiceNotation);
  }
  TDateTime DateDevoir(uint32_t ANumero) const { return ChampDe(ANumero, &TypeDevoir::DateDevoir); }
  uint16_t Bareme(uint32_t ANumero) const;
  bool EstVerrouille(uint32_t ANumero) const { return bool(ChampDe(ANumero, &TypeDevoir::Verrouille)); }
  // Whether assessment ANumero exists and today is on or after its DatePublication.
  bool EstPublie(uint32_t ANumero) const;
  // The same with today given.
  bool EstPublieAu(uint32_t ANumero, TDateTime AAujourdhui) const;

  TIndexComparaison<TypeDevoir>* IndexServiceDate() const { return Index(0); }
  TIndexComparaison<TypeDevoir>* IndexDate() const { return Index(1); }
  TIndexComparaison<TypeDevoir>* IndexGenre() const { return Index(2); }
};

class TXiDevoir : public TXiDevoir_Base {
  KS_TABLE(TXiDevoir, TXiDevoir_Base)
};

// --- marks --------------------------------------------------------------------------

// The codes a mark may hold besides a grading value (no mark at all is
// ValeurNoteAucune, 65534).
inline constexpr uint16_t NoteAbsent = 65533;    // "Abs"
inline constexpr uint16_t NoteDispense = 65532;  // "Disp"
inline constexpr uint16_t NoteNonNote = 65531;   // "N.Not"
inline constexpr uint16_t NoteInapte = 65530;    // "Inap"
inline constexpr uint16_t NoteNonRendu = 65529;  // "N.Rdu"

struct TypeNoteDEleve {
  uint32_t Ident = 0;
  uint16_t Note = 0;          // a grading value on the assessment's scale, or a code above
  uint32_t NumeroEleve = 0;   // students
  uint32_t NumeroDevoir = 0;  // assessments
};
KS_TYPE_RECORD_DECLAREE(TypeNoteDEleve)

KS_TABLE_EXTERNE(TypeNoteDEleve)
class TXiNoteDEleve_Base : public TXiSchema<TypeNoteDEleve> {
  KS_TABLE_SCHEMA(TXiNoteDEleve_Base, TypeNoteDEleve)
  // The student's mark in the assessment; 0 when none.
  uint32_t NumeroParDevoirEtEleve(uint32_t ADevoir, uint32_t AEleve) {
    return TrouverPremier(IndexDevoirEleve(), ADevoir, AEleve);
  }
  // The marks of the assessment, by student.
  TCardinalDynArray IdentsParDevoir(uint32_t ADevoir) { return TrouverNumeros(IndexDevoirEleve(), ADevoir); }
  // The marks of the student, by assessment.
  TCardinalDynArray IdentsParEleve(uint32_t AEleve) { return TrouverNumeros(IndexEleveDevoir(), AEleve); }

  TIndexComparaison<TypeNoteDEleve>* IndexDevoirEleve() const { return Index(0); }
  TIndexComparaison<TypeNoteDEleve>* IndexEleveDevoir() const { return Index(1); }
};

class TXiNoteDEleve : public TXiNoteDEleve_Base {
  KS_TABLE(TXiNoteDEleve, TXiNoteDEleve_Base)
};

// --- where an assessment counts -----------------------------------------------------

struct TypeRelationDevoirRessourcePeriodeNotation {
  uint32_t Ident = 0;
  uint32_t NumeroDevoir = 0;              // assessments
  uint32_t NumeroRessource = 0;           // resources
  uint32_t NumeroPeriodeNotation = 0;     // grading periods
  uint32_t NumeroCalendrierNotation = 0;  // the period's calendar, kept for lookups; 0 allowed
};
KS_TYPE_RECORD_DECLAREE(TypeRelationDevoirRessourcePeriodeNotation)

KS_TABLE_EXTERNE(TypeRelationDevoirRessourcePeriodeNotation)
class TXiRelationDevoirRessourcePeriodeNotation_Base : public TXiSchema<TypeRelationDevoirRessourcePeriodeNotation> {
  KS_TABLE_SCHEMA(TXiRelationDevoirRessourcePeriodeNotation_Base, TypeRelationDevoirRessourcePeriodeNotation)
  uint32_t NumeroParDevoirRessourceEtPeriode(uint32_t ADevoir, uint32_t ARessource, uint32_t APeriode) {
    return TrouverPremier(IndexDevoirRessourcePeriode(), ADevoir, ARessource, APeriode);
  }
  TCardinalDynArray IdentsParDevoir(uint32_t ADevoir) { return TrouverNumeros(IndexDevoirRessourcePeriode(), ADevoir); }
  TCardinalDynArray IdentsParPeriode(uint32_t APeriode) { return TrouverNumeros(IndexPeriode(), APeriode); }
  // The assessments of the period's rows, ascending; with APublies, only
  // those published today.
  TCardinalDynArray NumerosDevoirsDePeriode(uint32_t APeriode, bool APublies);
  // The periods of the assessment's rows, ascending.
  TCardinalDynArray NumerosPeriodesDuDevoir(uint32_t ADevoir);
  // The periods of the assessment's rows for the resource, ascending.
  TCardinalDynArray NumerosPeriodesDuDevoirPourRessource(uint32_t ARessource, uint32_t ADevoir);
  // The resources of the assessment's rows in the period, ascending.
  TCardinalDynArray NumerosRessourcesDuDevoirPourPeriode(uint32_t APeriode, uint32_t ADevoir);

  TIndexComparaison<TypeRelationDevoirRessourcePeriodeNotation>* IndexDevoirRessourcePeriode() const {
    return Index(0);
  }
  TIndexComparaison<TypeRelationDevoirRessourcePeriodeNotation>* IndexRessourcePeriode() const { return Index(1); }
  TIndexComparaison<TypeRelationDevoirRessourcePeriodeNotation>* IndexCalendrier() const { return Index(2); }
  TIndexComparaison<TypeRelationDevoirRessourcePeriodeNotation>* IndexPeriode() const { return Index(3); }
};

class TXiRelationDevoirRessourcePeriodeNotation : public TXiRelationDevoirRessourcePeriodeNotation_Base {
  KS_TABLE(TXiRelationDevoirRessourcePeriodeNotation, TXiRelationDevoirRessourcePeriodeNotation_Base)
};

}  // namespace ks
