// The pieces of a stored table's SQL export declaration, so that a
// descriptor states its table as a list of lines: the columns in order
// (each of its kind, not null or not), the primary key, the indexes, and
// the foreign keys added once every table's structure exists.
//
// Threads: the main thread (the export's). Ownership: the structure owns
// its columns, key, indexes and foreign keys.
#pragma once

#include <QHash>
#include <QString>
#include <initializer_list>
#include <memory>

#include "model/sql/StructureSQL.h"

namespace ks {

// Adds the column ANom of kind C (AArguments after the name: the size of a
// text), not null when ANonNul.
template <class C, class... A>
TStructureChamp* ColonneSQLStockee(TStructureTable& AStructure, const char* ANom, bool ANonNul, A... AArguments) {
  TStructureChamp* champ = AStructure.AjouterChamp(std::make_unique<C>(QString::fromLatin1(ANom), AArguments...));
  if (ANonNul) champ->SetNullInterdit(true);
  return champ;
}

// The IDENT column (cardinal, not null) and the primary key ANomCle on it.
TStructureChamp* ColonneIdentSQLStockee(TStructureTable& AStructure, const char* ANomCle);
// The index ANom on AChamps, in that order.
void IndexSQLStockee(TStructureTable& AStructure, const char* ANom, std::initializer_list<TStructureChamp*> AChamps,
                     bool AUnique);
// The foreign key ANom from the column AColonne to the IDENT of the table
// of class AClasseCible in AStructures; nothing when either is missing
// (a table not exported, or absent from the base).
void CleEtrangereSQLStockee(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                            const char* ANom, const char* AColonne, const char* AClasseCible);

}  // namespace ks
