// The SQLite side of the benchmarks that set our tables beside SQLite: a
// statement that fails is reported on standard error and the run goes on
// (a wrong figure then shows why).
#pragma once

#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <cstdio>
#include <string>

namespace ks::banc {

// A private in-memory base for one thread (no mutex): the side every
// comparison runs on.
inline sqlite3* OuvrirSqliteMemoire() {
  sqlite3* base = nullptr;
  if (sqlite3_open_v2(":memory:", &base, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK)
    std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(base));
  return base;
}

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

// Runs the insertion ASql ANombre times: its first parameter is the row's
// rank from 1, ALier(statement, rank from 0) binds the others.
template <class F>
void InsererLignesSqlite(sqlite3* ABase, const char* ASql, int ANombre, F&& ALier) {
  sqlite3_stmt* s = PreparerSqlite(ABase, ASql);
  for (int i = 0; i < ANombre; ++i) {
    sqlite3_bind_int(s, 1, i + 1);
    ALier(s, i);
    if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(ABase));
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
}

// A SQLite base file for one thread (no mutex): made anew (the file removed
// first) or opened as it stands; closed with the object.
struct TFichierSqlite {
  sqlite3* Db = nullptr;
  TFichierSqlite(const QString& AChemin, bool ANouveau) {
    if (ANouveau) QFile::remove(AChemin);
    sqlite3_open_v2(AChemin.toUtf8().constData(), &Db,
                    SQLITE_OPEN_READWRITE | (ANouveau ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX, nullptr);
  }
  ~TFichierSqlite() { sqlite3_close(Db); }
  TFichierSqlite(const TFichierSqlite&) = delete;
  TFichierSqlite& operator=(const TFichierSqlite&) = delete;
  void Exec(const std::string& ASql) { ExecSqlite(Db, ASql.c_str()); }
  sqlite3_stmt* Preparer(const std::string& ASql) { return PreparerSqlite(Db, ASql.c_str()); }
};

}  // namespace ks::banc
