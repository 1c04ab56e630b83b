// The columns the stored tables' SQL declarations share: the primary key
// IDENT, a reference column, a foreign key toward another stored table (found
// by its in-memory table's class name), a unique index.
//
// Threads: the main thread (the SQL export's).
#pragma once

#include <initializer_list>

#include "model/sql/StructureSQL.h"

namespace ks {

// The column IDENT (Cardinal, not null).
inline TStructureChamp* ColonneIdentSQL(TStructureTable& AStructure) {
  TStructureChamp* ident = AStructure.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
  ident->SetNullInterdit(true);
  return ident;
}

// A reference column (an Ident, NULL for 0); ANonNul: null refused.
inline TStructureChamp* ColonneReferenceSQL(TStructureTable& AStructure, const char* ANom, bool ANonNul) {
  TStructureChamp* champ = AStructure.AjouterChamp(std::make_unique<TStructureChampReference>(QString::fromLatin1(ANom)));
  champ->SetNullInterdit(ANonNul);
  return champ;
}

// The primary key APK on IDENT.
inline void ClePrimaireSQL(TStructureTable& AStructure, const char* APK, TStructureChamp* AIdent) {
  AStructure.SetContraintePK(std::make_unique<TStructureContraintePK>(QString::fromLatin1(APK),
                                                                      std::initializer_list<TStructureChamp*>{AIdent}));
}

// The unique index ANom on AChamps.
inline void IndexUniqueSQL(TStructureTable& AStructure, const char* ANom,
                           std::initializer_list<TStructureChamp*> AChamps) {
  AStructure.AjouterIndex(std::make_unique<TStructureIndex>(QString::fromLatin1(ANom), AChamps, true));
}

// The foreign key ANom from AColonne to IDENT of the table whose in-memory
// class is AClasse; nothing when either is missing from the export.
inline void CleEtrangereSQL(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures,
                            const char* ANom, const char* AColonne, const char* AClasse) {
  TStructureTable* cible = AStructures.value(QString::fromLatin1(AClasse), nullptr);
  TStructureChamp* champ = AStructure.GetChampDepuisNom(QString::fromLatin1(AColonne));
  TStructureChamp* champCible = cible ? cible->GetChampDepuisNom(QStringLiteral("IDENT")) : nullptr;
  if (!champ || !champCible) return;
  AStructure.AjouterContrainteFK(
      std::make_unique<TStructureContrainteFK>(QString::fromLatin1(ANom), champ, cible, champCible));
}

}  // namespace ks
