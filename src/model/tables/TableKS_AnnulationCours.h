// Course cancellations and room logisticians.
//
// TXiMotifAnnulation: the reasons for which a course may be cancelled, with
// the texts and codes shown to teachers, to the public and on rooms; one
// may be the default. TXiAnnulationCours: one cancellation of a course on a
// set of weeks, with what the course was then (place, duration, subject,
// typology, site, weightings), why, when and by whom (Modifiant: a user copy
// or a resource, through the base's map for TypeGenreModifiant). A
// cancellation may outlive its course (NumeroCours 0) and may have no
// reason, site or author. TXiRelationAnnulationCoursRessource: the
// resources of a cancelled course, a resource possibly more than once (told
// apart by NumeroOrdre). TXiRelationLogisticienSalle: the staff members in
// charge of the logistics of a room, a pair at most once.
//
// Threads: the main thread. Ownership: the base owns the tables; each keeps
// the tables it references (not owned).
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeMotifAnnulation {
  uint32_t Ident = 0;
  QString Libelle;  // unique
  Boolean EstDefaut;
  QString LibelleProf;
  QString LibellePublic;
  QString LibelleSalle;
  QString CodeProf;
  QString CodePublic;
  QString CodeSalle;
};
KS_TYPE_RECORD_DECLAREE(TypeMotifAnnulation)

KS_TABLE_EXTERNE(TypeMotifAnnulation)
class TXiMotifAnnulation_Base : public TXiSchema<TypeMotifAnnulation> {
  KS_TABLE_SCHEMA(TXiMotifAnnulation_Base, TypeMotifAnnulation)
};

class TXiMotifAnnulation : public TXiMotifAnnulation_Base {
  KS_TABLE(TXiMotifAnnulation, TXiMotifAnnulation_Base)
  // The first reason of the index EstDefaut whose EstDefaut is True; 0 when none.
  uint32_t NumeroMotifParDefaut() { return TrouverPremier(Index(1), Boolean(true)); }
  // The name; empty when the reason does not exist (the label getter).
  QString LibelleMotif(uint32_t ANumero) const { return ChampDe(ANumero, &TypeMotifAnnulation::Libelle); }
};

struct TypeAnnulationCours {
  uint32_t Ident = 0;
  uint32_t NumeroCours = 0;       // 0 once the course is gone
  TypeDomaine DomaineAnnulation;  // the cancelled weeks
  int32_t Place = 0;
  int32_t Duree = 0;  // in places
  uint32_t NumeroMatiere = 0;
  uint32_t NumeroTypologie = 0;
  uint32_t NumeroSite = 0;  // 0 = none
  uint32_t NumeroPonderationAvantApport = 0;
  uint32_t NumeroPonderationApresApport = 0;
  uint32_t NumeroPonderationT2 = 0;
  uint32_t NumeroMotifAnnulation = 0;  // 0 = none
  TDateTime DateAnnulation = 0;
  TypeModifiant Modifiant;  // who cancelled
};
KS_TYPE_RECORD_DECLAREE(TypeAnnulationCours)

KS_TABLE_EXTERNE(TypeAnnulationCours)
class TXiAnnulationCours_Base : public TXiSchema<TypeAnnulationCours> {
  KS_TABLE_SCHEMA(TXiAnnulationCours_Base, TypeAnnulationCours)
  // The cancellations of a course, of a subject, of a reason.
  TCardinalDynArray IdentsParCours(uint32_t ANumeroCours) { return TrouverNumeros(Index(1), ANumeroCours); }
  TCardinalDynArray IdentsParMatiere(uint32_t ANumeroMatiere) { return TrouverNumeros(Index(2), ANumeroMatiere); }
  TCardinalDynArray IdentsParMotifAnnulation(uint32_t ANumeroMotif) { return TrouverNumeros(Index(3), ANumeroMotif); }
};

class TXiAnnulationCours : public TXiAnnulationCours_Base {
  KS_TABLE(TXiAnnulationCours, TXiAnnulationCours_Base)
};

struct TypeRelationAnnulationCoursRessource {
  uint32_t Ident = 0;
  uint32_t NumeroAnnulationCours = 0;
  uint32_t NumeroRessource = 0;
  int32_t NumeroOrdre = 0;      // among the links of the same cancellation and resource
  TypeDomaine DomaineRelation;  // the weeks the resource took part
};
KS_TYPE_RECORD_DECLAREE(TypeRelationAnnulationCoursRessource)

KS_TABLE_EXTERNE(TypeRelationAnnulationCoursRessource)
class TXiRelationAnnulationCoursRessource_Base : public TXiSchema<TypeRelationAnnulationCoursRessource> {
  KS_TABLE_SCHEMA(TXiRelationAnnulationCoursRessource_Base, TypeRelationAnnulationCoursRessource)
  // The links of a cancellation, by resource then order number.
  TCardinalDynArray IdentsParAnnulation(uint32_t ANumeroAnnulation) {
    return TrouverNumeros(Index(1), ANumeroAnnulation);
  }
  // The links of a resource.
  TCardinalDynArray IdentsParRessource(uint32_t ANumeroRessource) { return TrouverNumeros(Index(2), ANumeroRessource); }
  // The links of a cancellation and a resource, by order number.
  TCardinalDynArray IdentsParAnnulationEtRessource(uint32_t ANumeroAnnulation, uint32_t ANumeroRessource) {
    return TrouverNumeros(Index(1), ANumeroAnnulation, ANumeroRessource);
  }
  // The link of a cancellation and a resource when there is exactly one; 0 otherwise.
  uint32_t IdentUniqueParAnnulationEtRessource(uint32_t ANumeroAnnulation, uint32_t ANumeroRessource) {
    const TCardinalDynArray liens = IdentsParAnnulationEtRessource(ANumeroAnnulation, ANumeroRessource);
    return liens.size() == 1 ? liens.front() : 0;
  }
};

class TXiRelationAnnulationCoursRessource : public TXiRelationAnnulationCoursRessource_Base {
  KS_TABLE(TXiRelationAnnulationCoursRessource, TXiRelationAnnulationCoursRessource_Base)
};

struct TypeRelationLogisticienSalle {
  uint32_t Ident = 0;
  uint32_t NumeroLogisticien = 0;  // a staff member
  uint32_t NumeroSalle = 0;        // a room (resource)
};
KS_TYPE_RECORD_DECLAREE(TypeRelationLogisticienSalle)

KS_TABLE_EXTERNE(TypeRelationLogisticienSalle)
class TXiRelationLogisticienSalle_Base : public TXiSchema<TypeRelationLogisticienSalle> {
  KS_TABLE_SCHEMA(TXiRelationLogisticienSalle_Base, TypeRelationLogisticienSalle)
  // The row of that logistician and room; 0 when none.
  uint32_t IdentParLogisticienEtSalle(uint32_t ALogisticien, uint32_t ASalle) {
    return TrouverPremier(Index(0), ALogisticien, ASalle);
  }
  // The rooms of a logistician, ascending.
  TCardinalDynArray NumerosSallesDeLogisticien(uint32_t ALogisticien);
  // The logisticians of a room, ascending.
  TCardinalDynArray NumerosLogisticiensDeSalle(uint32_t ASalle);
};

class TXiRelationLogisticienSalle : public TXiRelationLogisticienSalle_Base {
  KS_TABLE(TXiRelationLogisticienSalle, TXiRelationLogisticienSalle_Base)
};

}  // namespace ks
