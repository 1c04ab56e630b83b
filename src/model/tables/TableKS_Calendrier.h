// The calendars that divide the weeks of the year into periods (their
// periods: TableKS_Periode.h). Classes follow a calendar; the default
// calendar (EstParDefaut) is given to new classes and cannot be deleted.
// A new calendar is owned by the connected user's copy.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypeCalendrier {
  uint32_t Ident = 0;
  QString Libelle;            // unique
  Boolean EstParDefaut;       // the default calendar
  uint32_t Proprietaire = 0;  // owning user copy, 0 for none
};
KS_TYPE_RECORD_DECLAREE(TypeCalendrier)

KS_TABLE_EXTERNE(TypeCalendrier)
class TXiCalendrier_Base : public TXiSchema<TypeCalendrier> {
  KS_TABLE_SCHEMA(TXiCalendrier_Base, TypeCalendrier)
  // The calendar of that name; 0 when none.
  uint32_t NumeroParLibelle(const QString& ALibelle) { return TrouverPremier(IndexLibelle(), ALibelle); }
  // The calendars of owner AProprietaire.
  TCardinalDynArray IdentsParProprietaire(uint32_t AProprietaire) {
    return TrouverNumeros(IndexProprietaire(), AProprietaire);
  }

  TIndexComparaison<TypeCalendrier>* IndexLibelle() const { return Index(0); }
  TIndexComparaison<TypeCalendrier>* IndexEstParDefaut() const { return Index(1); }
  TIndexComparaison<TypeCalendrier>* IndexProprietaire() const { return Index(2); }
};

class TXiCalendrier : public TXiCalendrier_Base {
  KS_TABLE(TXiCalendrier, TXiCalendrier_Base)
  // Any calendar but the default one.
  bool ArticleSupprimable(uint32_t ANumero) override;
  // The first calendar of the index EstParDefaut whose EstParDefaut is set
  // (a stray byte included); 0 when none.
  uint32_t NumeroCalendrierParDefaut();

 protected:
  // Owned by the connected user's copy.
  void InitialiserNouveau(TypeCalendrier& ARecord) override;
};

}  // namespace ks
