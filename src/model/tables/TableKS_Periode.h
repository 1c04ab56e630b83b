// The periods of a calendar (terms, semesters): each a set of weeks, named
// and ranked uniquely within its calendar. A period that a row points to
// cannot be deleted.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct TypePeriode {
  uint32_t Ident = 0;
  QString Libelle;                // unique within the calendar
  uint32_t NumeroCalendrier = 0;  // the calendar (calendars)
  TypeDomaine Domaine;            // the weeks of the period
  uint32_t Ordre = 0;             // rank in the calendar, unique within it
  TColor Couleur = 0;
};
KS_TYPE_RECORD_DECLAREE(TypePeriode)

KS_TABLE_EXTERNE(TypePeriode)
class TXiPeriode_Base : public TXiSchema<TypePeriode> {
  KS_TABLE_SCHEMA(TXiPeriode_Base, TypePeriode)
  // The period of the calendar with that name, or that rank; 0 when none.
  uint32_t NumeroParCalendrierEtLibelle(uint32_t ACalendrier, const QString& ALibelle) {
    return TrouverPremier(IndexCalendrierLibelle(), ACalendrier, ALibelle);
  }
  uint32_t NumeroParCalendrierEtOrdre(uint32_t ACalendrier, uint32_t AOrdre) {
    return TrouverPremier(IndexCalendrierOrdre(), ACalendrier, AOrdre);
  }
  // The periods of the calendar, by rank.
  TCardinalDynArray IdentsParCalendrier(uint32_t ACalendrier) {
    return TrouverNumeros(IndexCalendrierOrdre(), ACalendrier);
  }

  TIndexComparaison<TypePeriode>* IndexCalendrierLibelle() const { return Index(0); }
  TIndexComparaison<TypePeriode>* IndexCalendrierOrdre() const { return Index(1); }
};

class TXiPeriode : public TXiPeriode_Base {
  KS_TABLE(TXiPeriode, TXiPeriode_Base)
  // Only a period no row points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }

 protected:
  // Couleur grey, everything else cleared.
  void InitialiserNouveau(TypePeriode& ARecord) override;
};

}  // namespace ks
