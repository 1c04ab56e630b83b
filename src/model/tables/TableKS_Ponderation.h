// The weightings by which a course's hours are counted: the fraction
// Numerateur / Denominateur. One weighting is the default (60 / 60 in a new
// base), kept by number; it can be neither modified nor deleted. Besides the
// unique pair, two indexes order the rows by value: as reals, and by the
// value in thousandths taken to the nearest integer (so weightings equal to
// three decimals sort together).
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

struct TypePonderation {
  uint32_t Ident = 0;
  int32_t Numerateur = 0;
  int32_t Denominateur = 0;
};
KS_TYPE_RECORD_DECLAREE(TypePonderation)

KS_TABLE_EXTERNE(TypePonderation)
class TXiPonderation_Base : public TXiSchema<TypePonderation> {
  KS_TABLE_SCHEMA(TXiPonderation_Base, TypePonderation)
  // The declared index, then the two value indexes.
  void AfterConstruction() override;

  TIndexComparaison<TypePonderation>* IndexDenominateurNumerateur() const { return Index(0); }
  // By value (as reals), then by article number.
  TIndexComparaison<TypePonderation>* IndexValeur() const { return FIndexValeur; }
  // By the value in thousandths, rounded, then by article number.
  TIndexComparaison<TypePonderation>* IndexValeurMilliemes() const { return FIndexValeurMilliemes; }

 private:
  static int32_t ComparerValeurs(void* AContexte, const TypePonderation& A, const TypePonderation& B);
  static int32_t ComparerValeursMilliemes(void* AContexte, const TypePonderation& A, const TypePonderation& B);

  TIndexComparaison<TypePonderation>* FIndexValeur = nullptr;           // hooks of the table
  TIndexComparaison<TypePonderation>* FIndexValeurMilliemes = nullptr;
};

class TXiPonderation : public TXiPonderation_Base {
  KS_TABLE(TXiPonderation, TXiPonderation_Base)
  // The default weighting; 0 until the initial rows set it, and after Vider.
  uint32_t NumeroPonderationParDefaut() const { return FNumeroPonderationParDefaut; }
  void SetNumeroPonderationParDefaut(uint32_t ANumero) { FNumeroPonderationParDefaut = ANumero; }

  // Any weighting but the default one.
  bool ArticleModifiable(uint32_t ANumero) override { return !EstPonderationParDefaut(ANumero); }
  bool ArticleSupprimable(uint32_t ANumero) override { return !EstPonderationParDefaut(ANumero); }
  // Empties the table; no weighting is the default any more.
  void Vider() override;

  // Numerateur / Denominateur; 0 when Denominateur is 0.
  static double Valeur(const TypePonderation& ARow);
  // The first weighting, on the value index, whose value is that of
  // ANumerateur / ADenominateur; 0 when none.
  uint32_t NumeroParValeur(int32_t ANumerateur, int32_t ADenominateur);

 protected:
  // 1 / 1.
  void InitialiserNouveau(TypePonderation& ARecord) override;

 private:
  bool EstPonderationParDefaut(uint32_t ANumero) const {
    return FNumeroPonderationParDefaut != 0 && ANumero == FNumeroPonderationParDefaut;
  }
  uint32_t FNumeroPonderationParDefaut = 0;
};

}  // namespace ks
