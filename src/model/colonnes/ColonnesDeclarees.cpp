/*
 * Does the work behind the column tables that needs no template. For the export, a structure first
 * receives its columns, then its primary key and indexes, which look those columns up by name;
 * foreign keys come once the target tables are in the map with their IDENT column, and values are
 * filled into columns found by name. Apart from this, the reader of older layouts works out its
 * copy plan once, at construction, then replays it for each record.
 */
#include "model/colonnes/ColonnesDeclarees.h"

#include <cstring>
#include <memory>
#include <stdexcept>

namespace ks {

// ATaille serves only the Texte kind. Each kind needs its own case, since champ stays null until
// one sets it.
TStructureChamp* AjouterColonneSQLStockee(TStructureTable& AStructure, TypeColonneSQL AGenre, const char* ANom,
                                          bool ANonNul, int32_t ATaille) {
  const QString nom = QString::fromLatin1(ANom);
  std::unique_ptr<TStructureChamp> champ;
  switch (AGenre) {
    case TypeColonneSQL::Cardinal: champ = std::make_unique<TStructureChampCardinal>(nom); break;
    case TypeColonneSQL::Reference: champ = std::make_unique<TStructureChampReference>(nom); break;
    case TypeColonneSQL::Entier: champ = std::make_unique<TStructureChampInteger>(nom); break;
    case TypeColonneSQL::Texte: champ = std::make_unique<TStructureChampChaine>(nom, ATaille); break;
    case TypeColonneSQL::Booleen: champ = std::make_unique<TStructureChampBoolean>(nom); break;
    case TypeColonneSQL::Sexe:
      champ = std::make_unique<TStructureChampBoolean>(nom, 10, QStringLiteral("Masculin"), QStringLiteral("Feminin"));
      break;
    case TypeColonneSQL::Date: champ = std::make_unique<TStructureChampDate>(nom); break;
    case TypeColonneSQL::Reel: champ = std::make_unique<TStructureChampDouble>(nom); break;
    case TypeColonneSQL::Couleur: champ = std::make_unique<TStructureChampCouleur>(nom); break;
    case TypeColonneSQL::Domaine: champ = std::make_unique<TStructureChampDomaine>(nom); break;
    case TypeColonneSQL::Entiers: champ = std::make_unique<TStructureChampIntegerDynArray>(nom); break;
  }
  // The structure takes ownership; the pointer returned only refers to the column and must not be
  // deleted.
  TStructureChamp* ajoute = AStructure.AjouterChamp(std::move(champ));
  if (ANonNul) ajoute->SetNullInterdit(true);
  return ajoute;
}

TStructureChamp* ColonneARemplirSQL(TDictionnaireStructureChamp& AChamps, const char* ANom) {
  TStructureChamp* champ = AChamps.GetItem(ANom);
  // The export fills the columns the table declared: a missing one is a fault of the table's rows.
  if (!champ) throw std::logic_error(std::string("stored table without its SQL column ") + ANom);
  return champ;
}

void DeclarerCleSQLStockee(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                           const TCleSQL& ACle, const char* AColonne) {
  if (!ACle.Nom || !AColonne) return;
  // A key whose target class is not in the map, or whose column is not declared, is left out
  // without an error, whereas an index on an undeclared column raises one.
  TStructureTable* cible = AStructures.value(QString::fromLatin1(ACle.Classe), nullptr);
  TStructureChamp* champ = AStructure.GetChampDepuisNom(QString::fromLatin1(AColonne));
  TStructureChamp* champCible = cible ? cible->GetChampDepuisNom(QStringLiteral("IDENT")) : nullptr;
  if (!champ || !champCible) return;
  AStructure.AjouterContrainteFK(
      std::make_unique<TStructureContrainteFK>(QString::fromLatin1(ACle.Nom), champ, cible, champCible));
}

QStringList NomsSQLStockes(const char* AListe) {
  QStringList noms;
  // "A, B" splits into "A" and " B": without the trimming, the second name would match no column.
  for (const QString& nom : QString::fromLatin1(AListe).split(u',', Qt::SkipEmptyParts)) noms << nom.trimmed();
  return noms;
}

void TerminerStructureSQLStockee(TStructureTable& AStructure, const TTableSQLStockee& ATable,
                                 const char* AClePrimaire) {
  if (AClePrimaire) {
    TStructureChamp* ident = AStructure.GetChampDepuisNom(QStringLiteral("IDENT"));
    const QString nom = *AClePrimaire ? QString::fromLatin1(AClePrimaire)
                                      : QStringLiteral("PK_") + QString::fromLatin1(ATable.Nom);
    AStructure.SetContraintePK(
        std::make_unique<TStructureContraintePK>(nom, std::initializer_list<TStructureChamp*>{ident}));
  }
  // The columns are collected in the order of the list, which becomes the index's order.
  for (const TIndexSQLStocke& index : ATable.Indexes) {
    std::vector<TStructureChamp*> champs;
    for (const QString& nom : NomsSQLStockes(index.Colonnes)) {
      TStructureChamp* champ = AStructure.GetChampDepuisNom(nom);
      if (!champ) throw std::logic_error("an index of a stored table on a column it does not declare");
      champs.push_back(champ);
    }
    AStructure.AjouterIndex(
        std::make_unique<TStructureIndex>(QString::fromLatin1(index.Nom), std::move(champs), index.Unique));
  }
}

// Only a field that starts exactly at the offset is found; an offset inside a nested record gives
// "".
QString NomChampStockeA(const TTypeInfo* AType, std::size_t ADecalage) {
  for (const TChampInfo& champ : AType->Champs)
    if (champ.Offset == ADecalage) return champ.Nom;
  return {};
}

// Each older field ends in one of three ways: shared fields are copied, those in ADifferents are
// left to the descriptor, and the rest raise the error. The known names start from ACompletes.
TLectureAncienneStockee::TLectureAncienneStockee(const TTypeInfo* AAncien, const TTypeInfo* ACourant,
                                                 const QStringList& ADifferents, const QStringList& ACompletes)
    : FConnus(ACompletes) {
  for (const TChampInfo& ancien : AAncien->Champs) {
    const TChampInfo* courant = ACourant->Champ(ancien.Nom);
    // Types are compared by the address of their description, so two distinct descriptions never
    // match, even with equal content. A name in ADifferents is not copied even when its type has
    // not changed.
    if (courant && courant->Type == ancien.Type && !ADifferents.contains(ancien.Nom, Qt::CaseInsensitive)) {
      // Only types that need finalising keep their operations; a null pointer makes Copier take
      // the bytes.
      const TOperationsValeur* operations = ancien.Type->AFinaliser ? ancien.Type->Operations : nullptr;
      FChamps.push_back({ancien.Offset, courant->Offset, ancien.Type->Taille, operations});
      FConnus << courant->Nom;
    } else if (!ADifferents.contains(ancien.Nom, Qt::CaseInsensitive)) {
      throw std::logic_error("the older layout " + AAncien->Nom.toStdString() + " has a field " +
                             ancien.Nom.toStdString() + " its descriptor does not read");
    }
  }
}

// Both records must have the layouts given at construction, as the offsets are applied unchecked.
// Fields outside the plan keep what ACourant already held.
void TLectureAncienneStockee::Copier(const void* AAncien, void* ACourant) const {
  const auto* source = static_cast<const char*>(AAncien);
  auto* destination = static_cast<char*>(ACourant);
  for (const TChampCopie& champ : FChamps) {
    // A value that owns something must be assigned: copying its bytes would leave two records
    // releasing the same resource.
    if (champ.Operations) champ.Operations->Affecter(destination + champ.Destination, source + champ.Source);
    else std::memcpy(destination + champ.Destination, source + champ.Source, champ.Taille);
  }
}

}  // namespace ks
