// The SQLite side of the benchmarks that set our tables beside SQLite: a
// statement that fails is reported on standard error and the run goes on
// (a wrong figure then shows why).
#pragma once

#include <sqlite3.h>

#include <cstdio>

namespace ks::banc {

inline void ExecSqlite(sqlite3* ABase, const char* ASql) {
  if (sqlite3_exec(ABase, ASql, nullptr, nullptr, nullptr) != SQLITE_OK)
    std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(ABase));
}

inline sqlite3_stmt* PreparerSqlite(sqlite3* ABase, const char* ASql) {
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(ABase, ASql, -1, &s, nullptr) != SQLITE_OK)
    std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(ABase));
  return s;
}

}  // namespace ks::banc
