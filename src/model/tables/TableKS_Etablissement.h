// The establishments the planning serves and their kinds. One establishment
// is the default one (the main establishment a new base gets), which cannot
// be deleted; the table keeps its number, set by the initial rows of a base,
// 0 until then and after Vider (every establishment may then be deleted).
// The register number (NumeroRNE) is unique over every row, so only one
// establishment may leave it empty.
//
// Beside them, the texts the SQL export writes for a few enumerations of the
// planning (the rank of an establishment, and the extra-hours mode, remote
// period and protection of resources, courses and course templates); those
// texts are what the export script holds, never translated.
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

enum class TypeModeCalculHS : uint8_t;
enum class TypePeriodeZOLDeporte : uint8_t;

// How the base was made: a new base, or any other origin.
enum class TypeOrigineConstruction : uint8_t { OC_NouvelleBase, OC_AUTRE };
KS_TYPE_ENUM(TypeOrigineConstruction, OC_NouvelleBase, OC_AUTRE)

struct TypeGenreEtablissement {
  uint32_t Ident = 0;
  QString Libelle{};  // unique
};
KS_TYPE_RECORD_DECLAREE(TypeGenreEtablissement)

KS_TABLE_EXTERNE(TypeGenreEtablissement)
class TXiGenreEtablissement_Base : public TXiSchema<TypeGenreEtablissement> {
  KS_TABLE_SCHEMA(TXiGenreEtablissement_Base, TypeGenreEtablissement)
  // The kind of that label; 0 when none.
  uint32_t NumeroParLibelle(const QString& ALibelle) { return TrouverPremier(Index(0), ALibelle); }
};

class TXiGenreEtablissement : public TXiGenreEtablissement_Base {
  KS_TABLE(TXiGenreEtablissement, TXiGenreEtablissement_Base)
  // Only a kind no declared reference points to.
  bool ArticleSupprimable(uint32_t ANumero) override { return !ArticleEstReference(ANumero); }
};

struct TypeEtablissement {
  uint32_t Ident = 0;
  QString Nom{};
  uint32_t RangEtablissement = 0;  // 0: the main establishment, 1: a secondary one
  QString Adresse{};
  uint32_t NumeroGenreEtablissement = 0;  // TableKS_GenreEtablissement, 0: none
  QString NumeroRNE{};                      // national register number, unique
  QString CP{};
  QString Ville{};
  QString TelSecretariat{};
  QString Fax{};
  Boolean Sensible{};
  TypeOrigineConstruction OrigineConstruction = TypeOrigineConstruction::OC_NouvelleBase;
  QString CheminExportationVelmara{};  // folder of the exports to the school-records product
  QString NumeroHebergement{};         // number of the hosted installation
};
KS_TYPE_RECORD_DECLAREE(TypeEtablissement)

KS_TABLE_EXTERNE(TypeEtablissement)
class TXiEtablissement_Base : public TXiSchema<TypeEtablissement> {
  KS_TABLE_SCHEMA(TXiEtablissement_Base, TypeEtablissement)
  // The establishments of that rank, in index order.
  TCardinalDynArray IdentsParRang(uint32_t ARang) { return TrouverNumeros(Index(0), ARang); }
  // The establishment of that register number; 0 when none.
  uint32_t NumeroParRNE(const QString& ANumeroRNE) { return TrouverPremier(Index(1), ANumeroRNE); }
  // The establishments of that kind, in index order.
  TCardinalDynArray IdentsParGenreEtablissement(uint32_t ANumeroGenreEtablissement) {
    return TrouverNumeros(Index(2), ANumeroGenreEtablissement);
  }
};

class TXiEtablissement : public TXiEtablissement_Base {
  KS_TABLE(TXiEtablissement, TXiEtablissement_Base)
  // The default establishment; 0 until the initial rows set it, and after Vider.
  uint32_t NumeroEtablissementParDefaut() const { return FNumeroEtablissementParDefaut; }
  void SetNumeroEtablissementParDefaut(uint32_t ANumero) { FNumeroEtablissementParDefaut = ANumero; }

  // Any establishment but the default one can be deleted.
  bool ArticleSupprimable(uint32_t ANumero) override;
  // Empties the table; no establishment is the default any more.
  void Vider() override;

  // The name of a new establishment, read from the program's texts at each call.
  static QString NomParDefaut();

 protected:
  // Rank 0, NomParDefaut, no kind, not sensitive, OC_NouvelleBase.
  void InitialiserNouveau(TypeEtablissement& ARecord) override;

 private:
  uint32_t FNumeroEtablissementParDefaut = 0;
};

// Texts of the SQL export: "Principal" (0), "Secondaire" (1), empty for any other rank.
QString LibelleRangEtablissement(uint32_t ARang);
// "AvecT3Min", "CalculReel".
QString ModeCalculHSEnTexte(TypeModeCalculHS AMode);
// "pesd_Jour", "pesd_Semaine"; empty for any other value.
QString PeriodeZOLDeporteEnTexte(TypePeriodeZOLDeporte APeriode);
// "AccesLibre", "AccesProtege".
QString ProtectionAccesEnTexte(TypeProtectionAcces AProtection);

}  // namespace ks
