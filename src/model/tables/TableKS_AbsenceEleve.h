// The absences of the students and the roll calls of the courses.
//
// An absence is one student absent over a span of the week grid, from
// (SemaineDebut, PlaceDebut) to (SemaineFin, PlaceFin), both included, in
// the order of weeks then places; it carries its reason, whether it is
// settled, the letter and SMS templates chosen to tell the people concerned,
// the counts of letters and SMS sent, and who changed it last (Modifiant: a
// user copy or a resource, through the base's map for TypeGenreModifiant).
// Two absences of one student never end at the same place: the first index
// is unique on (student, end week, end place), and the walks of a student's
// absences follow it, so in the order of their ends.
//
// A roll call records that the attendance of a course was taken for one
// week: at most one per course and week.
//
// Threads: the main thread. Ownership: the base owns the tables; each keeps
// the tables it references (not owned).
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeAbsenceEleve {
  uint32_t Ident = 0;
  uint32_t SemaineDebut = 0;
  int32_t PlaceDebut = 0;
  uint32_t SemaineFin = 0;
  int32_t PlaceFin = 0;
  uint32_t NumeroEleve = 0;
  Boolean Reglee;                      // settled
  uint32_t NumeroMotifAbsence = 0;     // 0 = none
  uint32_t NumeroLettreTypeEleve = 0;  // letter templates, 0 = none
  uint32_t NumeroLettreTypeResponsable = 0;
  uint32_t NumeroLettreTypeTuteur = 0;
  uint32_t NumeroLettreTypeMaitreDeStage = 0;
  uint32_t NumeroLettreTypeResponsableDeStage = 0;
  uint32_t NumeroSMSTypeEleve = 0;  // SMS templates, 0 = none
  uint32_t NumeroSMSTypeResponsable = 0;
  int32_t CompteurLettresEnvoyees = 0;
  int32_t CompteurSMSEnvoyes = 0;
  TypeModifiant Modifiant;  // the author of the last change
};
KS_TYPE_RECORD_DECLAREE(TypeAbsenceEleve)

KS_TABLE_EXTERNE(TypeAbsenceEleve)
class TXiAbsenceEleve_Base : public TXiSchema<TypeAbsenceEleve> {
  KS_TABLE_SCHEMA(TXiAbsenceEleve_Base, TypeAbsenceEleve)
  // The student's absences, in the order of their ends.
  TCardinalDynArray IdentsParEleve(uint32_t ANumeroEleve) { return TrouverNumeros(IndexEleveFin(), ANumeroEleve); }
  // The absences whose field of that name is ANumero.
  TCardinalDynArray IdentsParLettreTypeEleve(uint32_t ANumero) { return TrouverNumeros(Index(4), ANumero); }
  TCardinalDynArray IdentsParLettreTypeResponsable(uint32_t ANumero) { return TrouverNumeros(Index(6), ANumero); }
  TCardinalDynArray IdentsParSMSTypeEleve(uint32_t ANumero) { return TrouverNumeros(Index(10), ANumero); }
  TCardinalDynArray IdentsParSMSTypeResponsable(uint32_t ANumero) { return TrouverNumeros(Index(11), ANumero); }
  // The student's absences that share a place with the span from
  // (ASemaineDebut, APlaceDebut) to (ASemaineFin, APlaceFin), both included,
  // settled ones when AAvecReglees, unsettled ones when AAvecNonReglees, in
  // the order of their ends. The walk starts at the student's first absence
  // that does not end before the span's start.
  TCardinalDynArray IdentsParEleveSurIntervalle(uint32_t ANumeroEleve, uint32_t ASemaineDebut, int32_t APlaceDebut,
                                                uint32_t ASemaineFin, int32_t APlaceFin, bool AAvecReglees,
                                                bool AAvecNonReglees);

  TIndexComparaison<TypeAbsenceEleve>* IndexEleveFin() const { return Index(0); }
};

class TXiAbsenceEleve : public TXiAbsenceEleve_Base {
  KS_TABLE(TXiAbsenceEleve, TXiAbsenceEleve_Base)
};

struct TypeAppel {
  uint32_t Ident = 0;
  uint32_t NumeroCours = 0;
  uint32_t Semaine = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeAppel)

KS_TABLE_EXTERNE(TypeAppel)
class TXiAppel_Base : public TXiSchema<TypeAppel> {
  KS_TABLE_SCHEMA(TXiAppel_Base, TypeAppel)
  // The roll call of that course and week; 0 when none.
  uint32_t NumeroParCoursEtSemaine(uint32_t ANumeroCours, uint32_t ASemaine) {
    return TrouverPremier(Index(0), ANumeroCours, ASemaine);
  }
  // The course's roll calls, in week order.
  TCardinalDynArray IdentsParCours(uint32_t ANumeroCours) { return TrouverNumeros(Index(0), ANumeroCours); }
};

class TXiAppel : public TXiAppel_Base {
  KS_TABLE(TXiAppel, TXiAppel_Base)
};

}  // namespace ks
