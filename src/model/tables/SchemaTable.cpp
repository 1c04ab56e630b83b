/*
 * Checks a table's declaration against its row's field descriptions, then applies the parts that
 * need other tables of the base. The checks run when the table is constructed and throw at the
 * first mismatch. References are declared later, when the table is asked for them, and kept tables
 * are looked up on demand. Both resolve class names through TableDeNomClasse, so a target that is
 * absent gives a pending entry or nil, not an exception.
 */
#include "model/tables/SchemaTable.h"

#include "core/objects/ChainesRessources.h"
#include "database/base/BaseXi.h"

namespace ks {

// The two macro arguments form the name used below, SchemaTable_RS_ChampReferenceInvalide. Most
// messages take the table's class as %1 and the path or name at fault as %2.
KS_CHAINE_RESSOURCE(SchemaTable, ChampReferenceInvalide,
                    "Table %1 : le champ de référence \"%2\" n'est pas un champ Cardinal de la rangée")
KS_CHAINE_RESSOURCE(SchemaTable, ChampGenreInvalide,
                    "Table %1 : le champ de genre \"%2\" n'est pas une énumération d'un octet de la rangée")
KS_CHAINE_RESSOURCE(SchemaTable, CibleInvalide, "Table %1 : la référence du champ \"%2\" ne nomme aucune table")
KS_CHAINE_RESSOURCE(SchemaTable, CorrecteurSansReference,
                    "Table %1 : le correcteur du champ \"%2\" ne corrige aucune référence déclarée")
KS_CHAINE_RESSOURCE(SchemaTable, TableGardeeInvalide, "Table %1 : la table gardée \"%2\" n'est pas une table")
KS_CHAINE_RESSOURCE(SchemaTable, AutreTable, "Table %1 : la déclaration est celle de la table %2")
KS_CHAINE_RESSOURCE(SchemaTable, CleInvalide,
                    "Recherche : la valeur n° %1, de type %2, ne correspond à aucun champ de ce type dans l'index")

namespace {

// The descriptions of APath: one per element with "[*]"; empty when one is missing.
std::vector<TInfoChamp*> ChampsSchemaDuChemin(const TInfosChamps& AInfos, const QString& APath) {
  std::vector<TInfoChamp*> champs = AInfos.GetChamps(APath);
  // One null makes the whole result empty, so callers may dereference every pointer they receive:
  // {field, null} becomes {}.
  for (TInfoChamp* c : champs)
    if (!c) return {};
  return champs;
}

bool CheminSchemaCardinal(const TInfosChamps& AInfos, const QString& APath) {
  const std::vector<TInfoChamp*> champs = ChampsSchemaDuChemin(AInfos, APath);
  // Without this test an unknown path would pass, as the loop below would have nothing to refuse.
  if (champs.empty()) return false;
  for (TInfoChamp* c : champs)
    if (c->FTypeInfo != TypeInfo<uint32_t>()) return false;
  return true;
}

bool ClasseSchemaNommee(const TClass& AClasse, const QByteArray& ANom) {
  // Starts at the class itself and climbs, so a class derived from the declared one is accepted
  // too.
  for (const TClass* c = &AClasse; c; c = c->ClassParent())
    if (ANom == c->ClassNameAscii()) return true;
  return false;
}

// Tests only the form of the name, case included: "TXiSite" passes, "TXi" alone does not. Whether
// the base holds such a table is not asked here.
bool NomSchemaDeTable(const QString& AClasse) { return AClasse.startsWith(QStringLiteral("TXi")) && AClasse.size() > 3; }

}  // namespace

void VerifierSchemaTable(const TSchemaTable& ASchema, const TInfosChamps& AInfos) {
  // Throws, so a call never returns and the checks after it may rely on what it has refused.
  const auto echec = [&](const TChaineRessource& AMessage, const QString& AChamp) {
    throw EExceptionErreurCreationIndex(AMessage().arg(ASchema.Classe, AChamp));
  };
  for (const TIndexSchema& index : ASchema.Index) {
    TComparateurChamps essai;  // raises the engine's own index-creation error
    essai.CreerDepuisChamps(index.Champs, AInfos);
  }
  for (const TReferenceSchema& r : ASchema.References) {
    if (!CheminSchemaCardinal(AInfos, r.Champ)) echec(SchemaTable_RS_ChampReferenceInvalide, r.Champ);
    switch (r.Genre) {
      case TypeGenreReferenceSchema::rsNumero:
      case TypeGenreReferenceSchema::rsIdent:
        if (!NomSchemaDeTable(r.Cible)) echec(SchemaTable_RS_CibleInvalide, r.Champ);
        break;
      case TypeGenreReferenceSchema::rsParGenre:
      case TypeGenreReferenceSchema::rsModifiant: {
        const TInfoChamp* genre = AInfos.GetInfoChamp(r.ChampGenre);
        // A TypeModifiant pair has a fixed kind enumeration, and ReferenceModifiant leaves
        // TypeGenre null. For rsParGenre the declaration must supply it, and null is refused
        // below.
        const TTypeInfo* attendu =
            r.Genre == TypeGenreReferenceSchema::rsModifiant ? TypeInfo<TypeGenreModifiant>() : r.TypeGenre;
        if (!genre || !attendu || genre->FTypeInfo != attendu || genre->FSize != 1)
          echec(SchemaTable_RS_ChampGenreInvalide, r.ChampGenre);
        break;
      }
    }
  }
  for (const QString& gardee : ASchema.TablesGardees)
    if (!NomSchemaDeTable(gardee)) echec(SchemaTable_RS_TableGardeeInvalide, gardee);
  for (const TCorrecteurSchema& c : ASchema.Correcteurs) {
    if (!CheminSchemaCardinal(AInfos, c.Champ)) echec(SchemaTable_RS_ChampReferenceInvalide, c.Champ);
    bool declare = false;
    // Paths are compared as whole texts, ignoring case: "numerositea" matches "NumeroSiteA".
    for (const TReferenceSchema& r : ASchema.References)
      declare = declare || r.Champ.compare(c.Champ, Qt::CaseInsensitive) == 0;
    if (!declare) echec(SchemaTable_RS_CorrecteurSansReference, c.Champ);
  }
}

void VerifierClasseSchemaTable(const TSchemaTable& ASchema, const TClass& AClasse) {
  if (!ClasseSchemaNommee(AClasse, ASchema.Classe.toLatin1()))
    throw EExceptionErreurCreationIndex(SchemaTable_RS_AutreTable().arg(AClasse.ClassName(), ASchema.Classe));
}

TXiClientServeur_* TableDeNomClasse(const TBaseXi* ABase, const QString& AClasse) {
  return ABase ? ABase->GetTableDeNomClasse(AClasse) : nullptr;
}

QString MessageCleInvalide(std::size_t ARang, const TTypeInfo* AType) {
  // The rank is 0-based in the code and 1-based in the message: rank 0 reads "n° 1".
  return SchemaTable_RS_CleInvalide().arg(qulonglong(ARang + 1)).arg(AType ? AType->Nom : QStringLiteral("?"));
}

void TAppliqueurSchema::DeclarerReferencements(TXiClientServeur_& ATable) {
  // Emptied first so that a repeated declaration lists only its own pending references.
  FEnAttente.clear();
  for (const TReferenceSchema& r : FSchema.References) {
    switch (r.Genre) {
      case TypeGenreReferenceSchema::rsNumero:
      case TypeGenreReferenceSchema::rsIdent:
        if (TXiClientServeur_* cible = TableDeNomClasse(FBase, r.Cible)) {
          if (r.Genre == TypeGenreReferenceSchema::rsIdent)
            ATable.DeclarerReferencementParIdent(r.Champ, cible, r.NulAutorise);
          else
            ATable.DeclarerReferencement(r.Champ, cible, r.NulAutorise);
        } else {
          FEnAttente << QStringLiteral("%1 -> %2").arg(r.Champ, r.Cible);
        }
        break;
      case TypeGenreReferenceSchema::rsParGenre:
        ATable.DeclarerReferencementParGenre(r.TypeGenre, r.ParIdent, r.NulAutorise, r.ChampGenre, r.Champ);
        break;
      case TypeGenreReferenceSchema::rsModifiant:
        ATable.DeclarerReferencementParGenre(TypeInfo<TypeGenreModifiant>(), false, r.NulAutorise, r.ChampGenre,
                                             r.Champ);
        break;
    }
  }
}

const TSchemaTable* SchemaDeTable(const TXiClientServeur_* ATable) {
  // A cross-cast from the engine's table to the interface beside it; a null ATable also gives nil.
  const auto* declaree = dynamic_cast<const ITableDeclaree*>(ATable);
  return declaree ? &declaree->SchemaDeclare() : nullptr;
}

TXiClientServeur_* TAppliqueurSchema::TableGardee(int32_t ARang) {
  // Sized once, on first use. ARang must be below the number of declared kept tables.
  if (FTablesGardees.empty()) FTablesGardees.resize(std::size_t(FSchema.TablesGardees.size()), nullptr);
  TXiClientServeur_*& table = FTablesGardees[std::size_t(ARang)];
  // Only a table found is remembered; nil is searched again at the next call, so a table added to
  // the base later is still picked up.
  if (!table) table = TableDeNomClasse(FBase, FSchema.TablesGardees[ARang]);
  return table;
}

}  // namespace ks
