/*
 * Sets the indexes, references and repair rules of the two establishment tables, and adds the
 * default-row logic. The default number is a field kept beside the rows: the deletion check reads
 * it and emptying the table resets it. The text functions at the end hold no state and turn ranks
 * and enumeration values into fixed export words.
 */
#include "model/tables/TableKS_Etablissement.h"

#include "core/objects/ChainesRessources.h"
#include "model/conteneurs/TextesEnum.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeGenreEtablissement, Ident, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeEtablissement, Ident, Nom, RangEtablissement, Adresse, NumeroGenreEtablissement, NumeroRNE, CP, Ville,
               TelSecretariat, Fax, Sensible, OrigineConstruction, CheminExportationVelmara, NumeroHebergement)

KS_CHAINE_RESSOURCE(TableKS_Etablissement, NomParDefaut, "Établissement principal")

const TSchemaTable& TXiGenreEtablissement_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiGenreEtablissement"),
      .Index = {IndexUnique({"Libelle"})},
  };
  return schema;
}

const TSchemaTable& TXiEtablissement_Base::Schema() {
  // The position of each index matters: the header's lookups use 0 for the rank, 1 for the
  // register number and 2 for the kind, so reordering this list would make them search the wrong
  // column.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiEtablissement"),
      .Index = {IndexNonUnique({"RangEtablissement"}), IndexUnique({"NumeroRNE"}),
                IndexNonUnique({"NumeroGenreEtablissement"})},
      .References = {Reference("NumeroGenreEtablissement", "TXiGenreEtablissement", ZeroAutorise)},
      .TablesGardees = {"TXiGenreEtablissement"},
      .Correcteurs = {CorrecteurZero("NumeroGenreEtablissement")},
  };
  return schema;
}

bool TXiEtablissement::ArticleSupprimable(uint32_t ANumero) {
  // With default 3, row 3 is refused and row 4 accepted. At 0 no default is set, so every number
  // passes.
  return FNumeroEtablissementParDefaut == 0 || ANumero != FNumeroEtablissementParDefaut;
}

void TXiEtablissement::Vider() {
  TXiEtablissement_Base::Vider();
  // Left in place, the old number would go on protecting whichever row later received it.
  FNumeroEtablissementParDefaut = 0;
}

QString TXiEtablissement::NomParDefaut() { return TableKS_Etablissement_RS_NomParDefaut(); }

void TXiEtablissement::InitialiserNouveau(TypeEtablissement& ARecord) {
  TXiEtablissement_Base::InitialiserNouveau(ARecord);
  ARecord.RangEtablissement = 0;
  ARecord.Nom = NomParDefaut();
  ARecord.NumeroGenreEtablissement = 0;
  ARecord.Sensible = false;
  ARecord.OrigineConstruction = TypeOrigineConstruction::OC_NouvelleBase;
}

QString LibelleRangEtablissement(uint32_t ARang) {
  switch (ARang) {
    case 0: return QStringLiteral("Principal");
    case 1: return QStringLiteral("Secondaire");
    default: return QString();
  }
}

// The exported word is the enumerator's own identifier, so renaming an enumerator changes the
// export.
QString ModeCalculHSEnTexte(TypeModeCalculHS AMode) { return IdentifiantEnum(AMode); }

QString PeriodeZOLDeporteEnTexte(TypePeriodeZOLDeporte APeriode) { return IdentifiantEnum(APeriode); }

QString ProtectionAccesEnTexte(TypeProtectionAcces AProtection) { return IdentifiantEnum(AProtection); }

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeGenreEtablissement)
KS_TABLE_INSTANCES(TypeEtablissement)

}  // namespace ks
