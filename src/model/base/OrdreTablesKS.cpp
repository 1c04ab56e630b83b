/*
 * Holds the planning's table list as a constant array and checks it in two stages: the list by
 * itself, then a base's tables against it. Each check returns the text of the first fault it
 * meets, empty when there is none, and VerifierOrdreTablesKS turns that text into an exception.
 * The second check walks the list and the base's tables side by side, so it needs the tables
 * already made.
 */
#include "model/base/OrdreTablesKS.h"

#include <QHash>
#include <QSet>
#include <stdexcept>

#include "database/base/BaseXi.h"
#include "database/xi/XiClientServeur.h"
#include "model/tables/SchemaTable.h"

namespace ks {

namespace {

// The list file is included with both line macros defined to give one initialiser each. They
// differ only in EnMemoire; #Nom makes the text from the identifier, and the further arguments of
// a line are dropped.
constexpr TDescriptionTableKS cDescriptionsTablesKS[] = {
#define KS_LIGNE_TABLE(Rang, Nom, NomInscrit, ...) {Rang, #Nom, NomInscrit, true},
#define KS_LIGNE_TABLE_ANCIENNE(Rang, Nom, NomInscrit, ...) {Rang, #Nom, NomInscrit, false},
#include "model/base/ListeTablesKS.def"
};

}  // namespace

std::span<const TDescriptionTableKS> DescriptionsTablesKS() { return cDescriptionsTablesKS; }

QString DefautListeTablesKS(std::span<const TDescriptionTableKS> ALignes) {
  QSet<QString> noms;
  QSet<QString> inscrits;
  for (std::size_t i = 0; i < ALignes.size(); ++i) {
    const TDescriptionTableKS& ligne = ALignes[i];
    const QString nom = QString::fromLatin1(ligne.Nom);
    // The rank is tested before the names, so a line with both faults is reported for its rank.
    if (ligne.Rang != int32_t(i + 1))
      return QStringLiteral("%1: rank %2 at place %3 of the list").arg(nom).arg(ligne.Rang).arg(i + 1);
    if (noms.contains(nom)) return QStringLiteral("%1: listed twice").arg(nom);
    const QString inscrit = QString::fromLatin1(ligne.NomInscrit);
    if (inscrits.contains(inscrit)) return QStringLiteral("%1: registered name %2 used twice").arg(nom, inscrit);
    noms.insert(nom);
    inscrits.insert(inscrit);
  }
  return {};
}

QString DefautTablesBaseKS(const TBaseXi& ABase, std::span<const TDescriptionTableKS> ALignes) {
  // Each table's place in the base, to tell a kept table made after its keeper.
  QHash<const TXiClientServeur_*, int32_t> places;
  places.reserve(ABase.NombreTables());
  for (int32_t i = 0; i < ABase.NombreTables(); ++i) places.insert(ABase.GetTableFromIndex(i), i);
  int32_t index = 0;
  for (const TDescriptionTableKS& ligne : ALignes) {
    // An older files' line uses up no table: index stays, and the next in-memory line is compared
    // with the same table.
    if (!ligne.EnMemoire) continue;
    const QString classe = QStringLiteral("TXi") + QString::fromLatin1(ligne.Nom);
    // Must precede GetTableFromIndex, as the list may be longer than the base.
    if (index >= ABase.NombreTables()) return QStringLiteral("%1: not made by the base").arg(classe);
    const TXiClientServeur_* table = ABase.GetTableFromIndex(index);
    if (table->ClassName() != classe)
      return QStringLiteral("%1: made where the list has %2").arg(table->ClassName(), classe);
    if (const TSchemaTable* schema = SchemaDeTable(table))
      for (const QString& gardee : schema->TablesGardees) {
        // A kept table that the base lacks is passed over. For one found, only a later place is a
        // fault: kept at place 1 by the table of place 0, it is reported.
        const TXiClientServeur_* cible = TableDeNomClasse(&ABase, gardee);
        if (cible && places.value(cible, -1) > index)
          return QStringLiteral("%1: made before %2, which it keeps").arg(classe, gardee);
      }
    ++index;
  }
  // Here index is the number of tables matched, so it designates the first one in excess.
  if (index != ABase.NombreTables())
    return QStringLiteral("%1: made but not listed").arg(ABase.GetTableFromIndex(index)->ClassName());
  return {};
}

void VerifierOrdreTablesKS(const TBaseXi& ABase) {
  // The list is the program's own data: checked once per process; each base's
  // tables are checked against it every time.
  static const QString defautListe = DefautListeTablesKS(DescriptionsTablesKS());
  QString defaut = defautListe;
  // The base is compared only with a list found sound; otherwise the list's own fault is the one
  // reported.
  if (defaut.isEmpty()) defaut = DefautTablesBaseKS(ABase, DescriptionsTablesKS());
  if (!defaut.isEmpty()) throw std::logic_error("the planning's table list: " + defaut.toStdString());
}

}  // namespace ks
