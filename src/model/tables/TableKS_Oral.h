// Orals: a course during which students pass one after another, each for
// the same number of minutes. One row of TXiOral makes a course an oral (at
// most one per course): the minutes per student, how the ranks of passage
// are drawn, whether it is published, the letter template that convenes the
// students. One row of TXiRelationOralEleve puts a student in an oral with
// a rank of passage: a student once per oral, one student per rank.
//
// Threads: the main thread. Ownership: the base owns the tables; each keeps
// the tables it references (not owned).
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

// How the ranks of passage are drawn.
enum class TypeRepartitionOral : uint8_t { ro_alphabetique, ro_aleatoire };
KS_TYPE_ENUM(TypeRepartitionOral, ro_alphabetique, ro_aleatoire)

struct TypeOral {
  uint32_t Ident = 0;
  uint32_t NumeroCours = 0;
  int32_t DureeOralParEleve = 0;  // minutes
  TypeRepartitionOral Repartition = TypeRepartitionOral::ro_alphabetique;
  Boolean EstPublie;
  uint32_t NumeroLettreType = 0;  // 0 = none
};
KS_TYPE_RECORD_DECLAREE(TypeOral)

KS_TABLE_EXTERNE(TypeOral)
class TXiOral_Base : public TXiSchema<TypeOral> {
  KS_TABLE_SCHEMA(TXiOral_Base, TypeOral)
  // The course's oral; 0 when the course is no oral.
  uint32_t IdentParCours(uint32_t ANumeroCours) { return TrouverPremier(Index(0), ANumeroCours); }
  // EstPublie of the oral; false when it does not exist.
  bool EstPublieDe(uint32_t ANumero) const { return bool(ChampDe(ANumero, &TypeOral::EstPublie)); }
  // NumeroCours of the oral; 0 when it does not exist.
  uint32_t NumeroCoursDe(uint32_t ANumero) const { return ChampDe(ANumero, &TypeOral::NumeroCours); }
  // The orals of the courses ACours, each once, in ascending number order.
  void IdentsParCours(const TCardinalDynArray& ACours, TCardinalDynArray& ANumeros);
  // The courses from APremier to ADernier (included) that are orals, in
  // ascending order, by one walk of the course key; false, with ACours
  // incomplete, as soon as there are more than AMaximum of them (a caller
  // with few courses then asks each one).
  bool CoursOrauxEntre(uint32_t APremier, uint32_t ADernier, std::size_t AMaximum, TCardinalDynArray& ACours);
};

class TXiOral : public TXiOral_Base {
  KS_TABLE(TXiOral, TXiOral_Base)
};

struct TypeRelationOralEleve {
  uint32_t Ident = 0;
  uint32_t NumeroOral = 0;
  uint32_t NumeroEleve = 0;
  int32_t NumeroOrdreOral = 0;  // rank of passage
};
KS_TYPE_RECORD_DECLAREE(TypeRelationOralEleve)

KS_TABLE_EXTERNE(TypeRelationOralEleve)
class TXiRelationOralEleve_Base : public TXiSchema<TypeRelationOralEleve> {
  KS_TABLE_SCHEMA(TXiRelationOralEleve_Base, TypeRelationOralEleve)
  // The student's row in the oral; 0 when none.
  uint32_t IdentParOralEtEleve(uint32_t ANumeroOral, uint32_t ANumeroEleve) {
    return TrouverPremier(Index(0), ANumeroOral, ANumeroEleve);
  }
  // The student's rows.
  TCardinalDynArray IdentsParEleve(uint32_t ANumeroEleve) { return TrouverNumeros(Index(2), ANumeroEleve); }
  // The oral's students, in order of passage.
  TCardinalDynArray IdentsParOral(uint32_t ANumeroOral) { return TrouverNumeros(Index(1), ANumeroOral); }
  // The student's rank in the oral; 0 when the student is not in it.
  int32_t NumeroOrdreOralDe(uint32_t ANumeroOral, uint32_t ANumeroEleve) {
    return ChampDe(IdentParOralEtEleve(ANumeroOral, ANumeroEleve), &TypeRelationOralEleve::NumeroOrdreOral);
  }
};

class TXiRelationOralEleve : public TXiRelationOralEleve_Base {
  KS_TABLE(TXiRelationOralEleve, TXiRelationOralEleve_Base)
};

}  // namespace ks
