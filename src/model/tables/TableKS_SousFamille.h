// The sub-families of a family, named uniquely within it. While the
// configuration's apprentice-training-centre mode is on, the sub-families
// "T1", "T2", "T3", "A1" and "A2" of the family "CFA" are fixed rows: they
// can be neither modified nor deleted (the same names in another family are
// ordinary rows).
//
// Threads: the main thread. Ownership: the base owns the table; the table
// keeps the base's configuration (not counted, as TXiFamille does).
#pragma once

#include "model/parametres/ConfigurationModele.h"
#include "model/tables/SchemaTable.h"

namespace ks {

class TXiFamille;

struct TypeSousFamille {
  uint32_t Ident = 0;
  uint32_t NumeroFamille = 0;  // the family (families)
  QString Nom;                 // unique within the family
};
KS_TYPE_RECORD_DECLAREE(TypeSousFamille)

KS_TABLE_EXTERNE(TypeSousFamille)
class TXiSousFamille_Base : public TXiSchema<TypeSousFamille> {
  KS_TABLE_SCHEMA(TXiSousFamille_Base, TypeSousFamille)
  // The sub-family of the family with that name; 0 when none.
  uint32_t NumeroParFamilleEtNom(uint32_t AFamille, const QString& ANom) {
    return TrouverPremier(IndexFamilleNom(), AFamille, ANom);
  }

  TIndexComparaison<TypeSousFamille>* IndexFamilleNom() const { return Index(0); }
  TIndexComparaison<TypeSousFamille>* IndexNom() const { return Index(1); }
};

class TXiSousFamille : public TXiSousFamille_Base {
  KS_CLASSE_DECLAREE(TXiSousFamille, TXiSousFamille_Base)
 public:
  // AConfiguration: the base's configuration (nil: the mode is off).
  TXiSousFamille(TBaseXi* ABase, IConfigurationModele* AConfiguration)
      : TXiSousFamille_Base(ABase), FConfiguration(AConfiguration) {}

  // Any sub-family but the five fixed ones while the mode is on.
  bool ArticleSupprimable(uint32_t ANumero) override;
  bool ArticleModifiable(uint32_t ANumero) override { return ArticleSupprimable(ANumero); }

  // The sub-families of the family, by name.
  TCardinalDynArray IdentsParFamille(uint32_t AFamille) { return TrouverNumeros(IndexFamilleNom(), AFamille); }
  // The sub-families "T1" ... "A2" of the family "CFA"; 0 when none.
  uint32_t NumeroSousFamilleT1() { return NumeroSousFamilleCFA(QStringLiteral("T1")); }
  uint32_t NumeroSousFamilleT2() { return NumeroSousFamilleCFA(QStringLiteral("T2")); }
  uint32_t NumeroSousFamilleT3() { return NumeroSousFamilleCFA(QStringLiteral("T3")); }
  uint32_t NumeroSousFamilleA1() { return NumeroSousFamilleCFA(QStringLiteral("A1")); }
  uint32_t NumeroSousFamilleA2() { return NumeroSousFamilleCFA(QStringLiteral("A2")); }
  // The kept families; nil while the base holds none.
  TXiFamille* Familles();

 private:
  uint32_t NumeroSousFamilleCFA(const QString& ANom);

  IConfigurationModele* FConfiguration;
};

}  // namespace ks
