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

// The shorter forms some descriptors write their lines with.
// The column IDENT (Cardinal, not null), the primary key set apart.
inline TStructureChamp* ColonneIdentSQL(TStructureTable& AStructure) {
  return ColonneSQLStockee<TStructureChampCardinal>(AStructure, "IDENT", true);
}
// A reference column (an Ident, NULL for 0); ANonNul: null refused.
inline TStructureChamp* ColonneReferenceSQL(TStructureTable& AStructure, const char* ANom, bool ANonNul) {
  return ColonneSQLStockee<TStructureChampReference>(AStructure, ANom, ANonNul);
}
// A text column of ATaille characters; ANonNul: null refused.
inline TStructureChamp* ColonneTexteSQL(TStructureTable& AStructure, const char* ANom, int32_t ATaille,
                                        bool ANonNul = false) {
  return ColonneSQLStockee<TStructureChampChaine>(AStructure, ANom, ANonNul, ATaille);
}
// An integer column, null allowed.
inline TStructureChamp* ColonneEntierSQL(TStructureTable& AStructure, const char* ANom) {
  return ColonneSQLStockee<TStructureChampInteger>(AStructure, ANom, false);
}
// The primary key APK on IDENT.
inline void ClePrimaireSQL(TStructureTable& AStructure, const char* APK, TStructureChamp* AIdent) {
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QString::fromLatin1(APK),
                                                                      std::initializer_list<TStructureChamp*>{AIdent}));
}
// The unique index ANom on AChamps.
inline void IndexUniqueSQL(TStructureTable& AStructure, const char* ANom,
                           std::initializer_list<TStructureChamp*> AChamps) {
  IndexSQLStockee(AStructure, ANom, AChamps, true);
}
// As CleEtrangereSQLStockee.
inline void CleEtrangereSQL(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                            const char* ANom, const char* AColonne, const char* AClasse) {
  CleEtrangereSQLStockee(AStructure, AStructures, ANom, AColonne, AClasse);
}

}  // namespace ks
