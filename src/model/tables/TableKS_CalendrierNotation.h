// The grading calendars, their periods (semesters, terms ...) and the
// settings of each graded resource (a class in practice) for a period: its
// own dates, closing, publication dates, coefficient and rounding.
//
// Grading values (marks, averages, scales, coefficients) are stored as in
// model/valeurs/ValeursNote.h: 256 is 1.00, 65534 no value. Roundings are
// TypeArrondiNote values.
//
// Owners: a calendar and a period carry the user copy that owns them
// (0: none). Losing that copy clears the owner; the rows stay.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"
#include "model/valeurs/TypeArrondiNote.h"

namespace ks {

// --- grading calendars --------------------------------------------------------------

struct TypeCalendrierNotation {
  uint32_t Ident = 0;
  QString Libelle;            // unique
  uint32_t Proprietaire = 0;  // owning user copy, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeCalendrierNotation)

KS_TABLE_EXTERNE(TypeCalendrierNotation)
class TXiCalendrierNotation_Base : public TXiSchema<TypeCalendrierNotation> {
  KS_TABLE_SCHEMA(TXiCalendrierNotation_Base, TypeCalendrierNotation)
  TIndexComparaison<TypeCalendrierNotation>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypeCalendrierNotation>* IndexProprietaire() const { return Index(1); }
};

class TXiCalendrierNotation : public TXiCalendrierNotation_Base {
  KS_TABLE(TXiCalendrierNotation, TXiCalendrierNotation_Base)
  // Owner of calendar ANumero; 0 when absent.
  uint32_t Proprietaire(uint32_t ANumero) const { return ChampDe(ANumero, &TypeCalendrierNotation::Proprietaire); }

 protected:
  // Owned by the connected user's copy.
  void InitialiserNouveau(TypeCalendrierNotation& ARecord) override;
};

// --- grading periods ----------------------------------------------------------------

struct TypePeriodeNotation {
  uint32_t Ident = 0;
  QString Libelle;                        // unique over every calendar
  uint32_t NumeroCalendrierNotation = 0;  // grading calendars, 0 allowed
  TDateTime DateDebut;
  TDateTime DateFin;
  uint32_t Proprietaire = 0;  // owning user copy, 0 for none
  TColor Couleur = 0;
  QString Abrev;  // "S1", "T2" ...
};
KS_TYPE_RECORD_DECLAREE(TypePeriodeNotation)

KS_TABLE_EXTERNE(TypePeriodeNotation)
class TXiPeriodeNotation_Base : public TXiSchema<TypePeriodeNotation> {
  KS_TABLE_SCHEMA(TXiPeriodeNotation_Base, TypePeriodeNotation)
  // The periods of the calendar, by start date then label.
  TCardinalDynArray IdentsParCalendrierNotation(uint32_t ACalendrier) {
    return TrouverNumeros(IndexCalendrierDateLibelle(), ACalendrier);
  }

  TIndexComparaison<TypePeriodeNotation>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypePeriodeNotation>* IndexCalendrierDateLibelle() const { return Index(1); }
  TIndexComparaison<TypePeriodeNotation>* IndexProprietaire() const { return Index(2); }
};

class TXiPeriodeNotation : public TXiPeriodeNotation_Base {
  KS_TABLE(TXiPeriodeNotation, TXiPeriodeNotation_Base)
  // The field of period ANumero; 0 when absent.
  uint32_t NumeroCalendrierNotation(uint32_t ANumero) const {
    return ChampDe(ANumero, &TypePeriodeNotation::NumeroCalendrierNotation);
  }
  uint32_t Proprietaire(uint32_t ANumero) const { return ChampDe(ANumero, &TypePeriodeNotation::Proprietaire); }
  TDateTime DateDebut(uint32_t ANumero) const { return ChampDe(ANumero, &TypePeriodeNotation::DateDebut); }
  TDateTime DateFin(uint32_t ANumero) const { return ChampDe(ANumero, &TypePeriodeNotation::DateFin); }

  // The default abbreviation of a period label: "S1" to "S8" for "Semestre 1"
  // to "Semestre 8", "T1" to "T3" for "Trimestre 1" to "Trimestre 3", the
  // texts as translated, compared exactly (case included); empty otherwise.
  static QString AbreviationParDefaut(const QString& ALibelle);

 protected:
  // Grey, owned by the connected user's copy; the abbreviation stays empty
  // (whoever names the period fills it).
  void InitialiserNouveau(TypePeriodeNotation& ARecord) override;
};

// --- the settings of a resource for a period ---------------------------------------

struct TypeRelationRessourcePeriodeNotation {
  uint32_t Ident = 0;
  uint32_t NumeroRessource = 0;           // resources, 0 allowed
  uint32_t NumeroPeriodeNotation = 0;     // grading periods
  uint32_t NumeroCalendrierNotation = 0;  // the period's calendar, kept for lookups; 0 allowed
  TDateTime DateDebut;                    // 0: the period's own
  TDateTime DateFin;                      // 0: the period's own
  Boolean EstCloture;
  Boolean EstClotureAuto;  // closes by itself once its end has passed
  TDateTime DatePublicationReleve;
  TDateTime DatePublicationBulletin;
  uint16_t Coefficient = 0;  // grading value
  TypeArrondiNote Arrondi = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationRessourcePeriodeNotation)

KS_TABLE_EXTERNE(TypeRelationRessourcePeriodeNotation)
class TXiRelationRessourcePeriodeNotation_Base : public TXiSchema<TypeRelationRessourcePeriodeNotation> {
  KS_TABLE_SCHEMA(TXiRelationRessourcePeriodeNotation_Base, TypeRelationRessourcePeriodeNotation)
  // The row of the resource for the period; 0 when none.
  uint32_t NumeroParRessourceEtPeriode(uint32_t ARessource, uint32_t APeriode) {
    return TrouverPremier(IndexRessourcePeriode(), ARessource, APeriode);
  }
  TCardinalDynArray IdentsParCalendrierNotation(uint32_t ACalendrier) {
    return TrouverNumeros(IndexCalendrier(), ACalendrier);
  }
  TCardinalDynArray IdentsParPeriodeNotation(uint32_t APeriode) { return TrouverNumeros(IndexPeriode(), APeriode); }
  // The rows of the resource, by calendar.
  TCardinalDynArray IdentsParRessource(uint32_t ARessource) {
    return TrouverNumeros(IndexRessourceCalendrier(), ARessource);
  }
  // The periods of the resource's rows, ascending.
  TCardinalDynArray NumerosPeriodesDeRessource(uint32_t ARessource);
  // The resources of the period's rows, in index order.
  TCardinalDynArray NumerosRessourcesDePeriode(uint32_t APeriode);
  // The resources of the calendar's rows, ascending without duplicates.
  TCardinalDynArray NumerosRessourcesDuCalendrier(uint32_t ACalendrier);
  // The grading calendar of a class: the highest calendar of its rows (0
  // ignored); 0 for a resource that is not a class.
  uint32_t NumeroCalendrierNotationDeClasse(uint32_t ARessource);
  // The periods of a class's rows that have a calendar, ascending; empty for
  // a resource that is not a class.
  TCardinalDynArray NumerosPeriodesDeClasse(uint32_t ARessource);
  // EstCloture of the row (ARessource, APeriode): the period comes first.
  // False without a row.
  bool EstCloturee(uint32_t APeriode, uint32_t ARessource);
  // Whether one of the resource's rows is not closed.
  bool APeriodeNonCloturee(uint32_t ARessource);

  TIndexComparaison<TypeRelationRessourcePeriodeNotation>* IndexRessourcePeriode() const { return Index(0); }
  TIndexComparaison<TypeRelationRessourcePeriodeNotation>* IndexRessourceCalendrier() const { return Index(1); }
  TIndexComparaison<TypeRelationRessourcePeriodeNotation>* IndexCalendrier() const { return Index(2); }
  TIndexComparaison<TypeRelationRessourcePeriodeNotation>* IndexPeriode() const { return Index(3); }

 private:
  // Whether ARessource is a class of the resources table.
  bool EstClasse(uint32_t ARessource);
};

class TXiRelationRessourcePeriodeNotation : public TXiRelationRessourcePeriodeNotation_Base {
  KS_TABLE(TXiRelationRessourcePeriodeNotation, TXiRelationRessourcePeriodeNotation_Base)

 protected:
  // Closes by itself, coefficient 1.00, no rounding.
  void InitialiserNouveau(TypeRelationRessourcePeriodeNotation& ARecord) override;
};

}  // namespace ks
