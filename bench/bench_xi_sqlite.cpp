// The engine against SQLite in memory and against the standard containers,
// on the same work, in one process: a parent table of 1,000 rows and a child
// table of 100,000 rows (ident, a name under a unique index compared without
// case, a code and a parent under a non-unique two-field index, and the
// parent reference under the index that referential integrity keeps).
//
// The work is equal on the three sides:
// - every index is maintained, or read, inside the timed work (the engine
//   sorts its non-unique entries in at the next read: each line reads them);
// - SQLite compares names with NOCASE, as the engine's index does without
//   case, and runs without its mutex (one connection, one thread);
// - the inputs (records, names, keys) are made before the timing, and bases
//   are freed outside it;
// - the standard containers are a vector of rows, a hash map on the name and
//   ordered sets on the other keys, with an undo log for the transactions.
// Times are CPU times. The table printed at the end gives, per line, the
// median of the real runs (with --benchmark_repetitions=N, N runs; the
// aggregates Google Benchmark adds are not runs) and the ratios SQLite /
// engine and containers / engine (above 1: the engine is faster).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "core/system/Memoire.h"
#include "database/xi/XiClientServeur.h"

namespace ks::banc {
struct Parent {
  uint32_t Ident;
  QString Nom;
};
KS_TYPE_RECORD(Parent, Ident, Nom)
struct Enfant {
  uint32_t Ident;
  QString Nom;
  int32_t Code;
  uint32_t Parent;
};
KS_TYPE_RECORD(Enfant, Ident, Nom, Code, Parent)
}  // namespace ks::banc

namespace {

using ks::banc::Enfant;
using ks::banc::Parent;
constexpr int NbParents = 1'000;
constexpr int NbEnfants = 100'000;
constexpr int NbRecherches = 100'000;

int32_t CodeEnfant(int i) { return i % 97; }
uint32_t ParentEnfant(int i) { return uint32_t(1 + i % NbParents); }
// The key looked up at step i: every row once, in a scattered order.
int CleRecherchee(int i) { return (i * 7919) % NbEnfants; }

// The inputs of every line, made once before any timing.
struct EntreesBanc {
  std::vector<Parent> parentsXi;
  std::vector<Enfant> enfantsXi;
  std::vector<std::string> nomsParents;
  std::vector<std::string> nomsEnfants;
  std::vector<Enfant> clesNomXi;      // the names looked up, in upper case (the indexes ignore case)
  std::vector<std::string> clesNom;   // the same, UTF-8
  std::vector<Enfant> clesCodeXi;     // the codes looked up
  std::vector<Enfant> clesCodeParentXi;  // the (code, parent) pairs looked up
  EntreesBanc() {
    for (int i = 0; i < NbParents; ++i) {
      nomsParents.push_back("parent " + std::to_string(i));
      parentsXi.push_back(Parent{0, QString::fromStdString(nomsParents.back())});
    }
    for (int i = 0; i < NbEnfants; ++i) {
      nomsEnfants.push_back("enfant " + std::to_string(i));
      enfantsXi.push_back(Enfant{0, QString::fromStdString(nomsEnfants.back()), CodeEnfant(i), ParentEnfant(i)});
    }
    for (int i = 0; i < NbRecherches; ++i) {
      const int k = CleRecherchee(i);
      clesNom.push_back("ENFANT " + std::to_string(k));
      clesNomXi.push_back(Enfant{0, QString::fromStdString(clesNom.back()), 0, 0});
      clesCodeXi.push_back(Enfant{0, QString(), CodeEnfant(k), 0});
      clesCodeParentXi.push_back(Enfant{0, QString(), CodeEnfant(k), ParentEnfant(k)});
    }
  }
};
const EntreesBanc& Entrees() {
  static const EntreesBanc entrees;
  return entrees;
}

// The rows changed by the modification and rollback lines: one in ten.
uint32_t IdentModifie(int i) { return uint32_t(1 + i * 10); }

// --- the engine ------------------------------------------------------------------

class TParentsBanc : public ks::TXiClientServeur<Parent> {
  KS_CLASSE(TParentsBanc, ks::TXiClientServeur<Parent>)
};
class TEnfantsBanc : public ks::TXiClientServeur<Enfant> {
  KS_CLASSE(TEnfantsBanc, ks::TXiClientServeur<Enfant>)

 public:
  TParentsBanc* Parents = nullptr;
  void DeclarerReferencements() override { DeclarerReferencement("Parent", Parents, false); }
};

struct BaseXi {
  const ks::Detenu<TParentsBanc> detenuParents = ks::NouveauDetenu<TParentsBanc>();
  const ks::Detenu<TEnfantsBanc> detenuEnfants = ks::NouveauDetenu<TEnfantsBanc>();
  TParentsBanc* parents = detenuParents.get();
  TEnfantsBanc* enfants = detenuEnfants.get();
  ks::TIndexComparaison<Enfant>* noms = enfants->CreerIndex({"Nom"}, true);
  ks::TIndexComparaison<Enfant>* codes = enfants->CreerIndex({"Code", "Parent"}, false);
  ks::TIndexComparaison_* refParents = nullptr;  // kept by referential integrity
  BaseXi() {
    enfants->Parents = parents;
    enfants->DeclarerReferencements();
    refParents = ks::TrouverIndexSurChamps(*enfants, {"Parent"});
  }
  void Remplir() {
    const EntreesBanc& entrees = Entrees();
    parents->InitTrans();
    enfants->InitTrans();
    for (const Parent& p : entrees.parentsXi) {
      Parent copie = p;
      parents->CreerArticle(copie);
    }
    for (const Enfant& e : entrees.enfantsXi) {
      Enfant copie = e;
      enfants->CreerArticle(copie);
    }
    enfants->Commit();
    parents->Commit();
    LireIndexes();
  }
  // What a reader does first: the pending entries of the non-unique indexes are sorted in.
  void LireIndexes() {
    benchmark::DoNotOptimize(codes->NbNumeros());
    if (refParents) benchmark::DoNotOptimize(refParents->NbNumeros());
  }
};

// --- SQLite ------------------------------------------------------------------------

struct BaseSqlite {
  sqlite3* db = nullptr;
  BaseSqlite() {
    // One connection used by one thread: no mutex.
    db = ks::banc::OuvrirSqliteMemoire();
    Exec("PRAGMA foreign_keys=ON");
    Exec("CREATE TABLE parent(id INTEGER PRIMARY KEY, nom TEXT NOT NULL)");
    Exec("CREATE TABLE enfant(id INTEGER PRIMARY KEY, nom TEXT NOT NULL UNIQUE COLLATE NOCASE,"
         " code INTEGER NOT NULL, parent INTEGER NOT NULL REFERENCES parent(id))");
    Exec("CREATE INDEX ix_enfant_code ON enfant(code, parent)");
    Exec("CREATE INDEX ix_enfant_parent ON enfant(parent)");
  }
  ~BaseSqlite() { sqlite3_close(db); }
  BaseSqlite(const BaseSqlite&) = delete;
  BaseSqlite& operator=(const BaseSqlite&) = delete;
  void Exec(const char* sql) { ks::banc::ExecSqlite(db, sql); }
  sqlite3_stmt* Preparer(const char* sql) { return ks::banc::PreparerSqlite(db, sql); }
  void Remplir() {
    const EntreesBanc& entrees = Entrees();
    Exec("BEGIN");
    sqlite3_stmt* p = Preparer("INSERT INTO parent(id, nom) VALUES(?, ?)");
    for (int i = 0; i < NbParents; ++i) {
      const std::string& nom = entrees.nomsParents[std::size_t(i)];
      sqlite3_bind_int(p, 1, i + 1);
      sqlite3_bind_text(p, 2, nom.c_str(), int(nom.size()), SQLITE_STATIC);
      sqlite3_step(p);
      sqlite3_reset(p);
    }
    sqlite3_finalize(p);
    sqlite3_stmt* e = Preparer("INSERT INTO enfant(id, nom, code, parent) VALUES(?, ?, ?, ?)");
    for (int i = 0; i < NbEnfants; ++i) {
      const std::string& nom = entrees.nomsEnfants[std::size_t(i)];
      sqlite3_bind_int(e, 1, i + 1);
      sqlite3_bind_text(e, 2, nom.c_str(), int(nom.size()), SQLITE_STATIC);
      sqlite3_bind_int(e, 3, CodeEnfant(i));
      sqlite3_bind_int64(e, 4, ParentEnfant(i));
      sqlite3_step(e);
      sqlite3_reset(e);
    }
    sqlite3_finalize(e);
    Exec("COMMIT");
  }
};

// --- the standard containers ----------------------------------------------------------

// Names compared without case (ASCII), as NOCASE does.
struct HachageSansCasse {
  std::size_t operator()(std::string_view s) const {
    std::size_t h = 14695981039346656037ull;
    for (unsigned char c : s) h = (h ^ std::size_t(std::tolower(c))) * 1099511628211ull;
    return h;
  }
};
struct EgalSansCasse {
  bool operator()(std::string_view a, std::string_view b) const {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
  }
};

struct EnfantStd {
  uint32_t Ident = 0;  // 0: deleted
  std::string Nom;
  int32_t Code = 0;
  uint32_t Parent = 0;
};

class BaseStd {
 public:
  std::vector<std::string> parents;  // parent n at n - 1
  std::vector<EnfantStd> enfants;    // child n at n - 1
  std::unordered_map<std::string, uint32_t, HachageSansCasse, EgalSansCasse> noms;
  std::set<std::tuple<int32_t, uint32_t, uint32_t>> codes;  // (code, parent, ident)
  std::set<std::pair<uint32_t, uint32_t>> refParents;       // (parent, ident)

  void Remplir() {
    const EntreesBanc& entrees = Entrees();
    Debut();
    for (const std::string& nom : entrees.nomsParents) parents.push_back(nom);
    for (int i = 0; i < NbEnfants; ++i)
      Creer(entrees.nomsEnfants[std::size_t(i)], CodeEnfant(i), ParentEnfant(i));
    Commit();
  }
  uint32_t Creer(const std::string& ANom, int32_t ACode, uint32_t AParent) {
    if (AParent == 0 || AParent > parents.size() || parents[AParent - 1].empty()) return 0;
    const auto ident = uint32_t(enfants.size() + 1);
    if (!noms.emplace(ANom, ident).second) return 0;
    enfants.push_back(EnfantStd{ident, ANom, ACode, AParent});
    Indexer(enfants.back());
    FAnnulations.push_back({Operation::Creation, EnfantStd{ident, {}, 0, 0}});
    return ident;
  }
  bool Modifier(uint32_t AIdent, int32_t ACode) {
    EnfantStd& e = enfants[AIdent - 1];
    if (e.Ident == 0) return false;
    FAnnulations.push_back({Operation::Modification, e});
    codes.erase({e.Code, e.Parent, e.Ident});
    e.Code = ACode;
    codes.emplace(e.Code, e.Parent, e.Ident);
    return true;
  }
  void Supprimer(uint32_t AIdent) {
    EnfantStd& e = enfants[AIdent - 1];
    if (e.Ident == 0) return;
    FAnnulations.push_back({Operation::Suppression, e});
    Desindexer(e);
    e = EnfantStd{};
  }
  // Refused while a child refers to the parent.
  bool SupprimerParent(uint32_t AParent) {
    auto it = refParents.lower_bound({AParent, 0});
    if (it != refParents.end() && it->first == AParent) return false;
    parents[AParent - 1].clear();
    return true;
  }
  const EnfantStd* ParNom(const std::string& ANom) const {
    auto it = noms.find(ANom);
    return it == noms.end() ? nullptr : &enfants[it->second - 1];
  }
  uint32_t ParCode(int32_t ACode) const {
    auto it = codes.lower_bound({ACode, 0, 0});
    return it != codes.end() && std::get<0>(*it) == ACode ? std::get<2>(*it) : 0;
  }
  uint32_t ParCodeParent(int32_t ACode, uint32_t AParent) const {
    auto it = codes.lower_bound({ACode, AParent, 0});
    return it != codes.end() && std::get<0>(*it) == ACode && std::get<1>(*it) == AParent ? std::get<2>(*it) : 0;
  }

  void Debut() { FAnnulations.clear(); }
  void Commit() { FAnnulations.clear(); }
  void Rollback() {
    for (auto it = FAnnulations.rbegin(); it != FAnnulations.rend(); ++it) {
      switch (it->op) {
        case Operation::Creation: {
          Desindexer(enfants.back());
          enfants.pop_back();
          break;
        }
        case Operation::Modification: {
          EnfantStd& e = enfants[it->avant.Ident - 1];
          codes.erase({e.Code, e.Parent, e.Ident});
          e = std::move(it->avant);
          codes.emplace(e.Code, e.Parent, e.Ident);
          break;
        }
        case Operation::Suppression: {
          EnfantStd& e = enfants[it->avant.Ident - 1];
          e = std::move(it->avant);
          noms.emplace(e.Nom, e.Ident);
          Indexer(e);
          break;
        }
      }
    }
    FAnnulations.clear();
  }

 private:
  enum class Operation : uint8_t { Creation, Modification, Suppression };
  struct Annulation {
    Operation op;
    EnfantStd avant;
  };
  std::vector<Annulation> FAnnulations;

  void Indexer(const EnfantStd& e) {
    codes.emplace(e.Code, e.Parent, e.Ident);
    refParents.emplace(e.Parent, e.Ident);
  }
  void Desindexer(const EnfantStd& e) {
    noms.erase(e.Nom);
    codes.erase({e.Code, e.Parent, e.Ident});
    refParents.erase({e.Parent, e.Ident});
  }
};

// --- the lines ------------------------------------------------------------------------

// A base made outside the timing (or not, for the creation line), freed outside it.
template <class B>
class TBaseChronometree {
 public:
  explicit TBaseChronometree(benchmark::State& AEtat) : FEtat(AEtat) {}
  ~TBaseChronometree() { FBase.reset(); }
  // Frees the previous base and makes an empty one, untimed.
  B& Nouvelle() {
    FEtat.PauseTiming();
    FBase.reset();
    FBase.emplace();
    FEtat.ResumeTiming();
    return *FBase;
  }

 private:
  benchmark::State& FEtat;
  std::optional<B> FBase;
};

void Xi_Creation(benchmark::State& state) {
  Entrees();
  TBaseChronometree<BaseXi> base(state);
  for (auto _ : state) base.Nouvelle().Remplir();
  state.SetItemsProcessed(int64_t(state.iterations()) * (NbParents + NbEnfants));
}
void Sqlite_Creation(benchmark::State& state) {
  Entrees();
  TBaseChronometree<BaseSqlite> base(state);
  for (auto _ : state) base.Nouvelle().Remplir();
  state.SetItemsProcessed(int64_t(state.iterations()) * (NbParents + NbEnfants));
}
void Std_Creation(benchmark::State& state) {
  Entrees();
  TBaseChronometree<BaseStd> base(state);
  for (auto _ : state) base.Nouvelle().Remplir();
  state.SetItemsProcessed(int64_t(state.iterations()) * (NbParents + NbEnfants));
}

// 100,000 lookups by name (in another case than stored), reading the row's code.
void Xi_RechercheParNom(benchmark::State& state) {
  BaseXi b;
  b.Remplir();
  const std::vector<Enfant>& cles = Entrees().clesNomXi;
  for (auto _ : state) {
    int64_t somme = 0;
    for (const Enfant& cle : cles) somme += b.enfants->Lire(b.noms->Premier(cle)).Code;
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}
void Sqlite_RechercheParNom(benchmark::State& state) {
  BaseSqlite b;
  b.Remplir();
  const std::vector<std::string>& cles = Entrees().clesNom;
  sqlite3_stmt* s = b.Preparer("SELECT code FROM enfant WHERE nom = ?");
  for (auto _ : state) {
    int64_t somme = 0;
    for (const std::string& cle : cles) {
      sqlite3_bind_text(s, 1, cle.c_str(), int(cle.size()), SQLITE_STATIC);
      if (sqlite3_step(s) == SQLITE_ROW) somme += sqlite3_column_int(s, 0);
      sqlite3_reset(s);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}
void Std_RechercheParNom(benchmark::State& state) {
  BaseStd b;
  b.Remplir();
  const std::vector<std::string>& cles = Entrees().clesNom;
  for (auto _ : state) {
    int64_t somme = 0;
    for (const std::string& cle : cles) somme += b.ParNom(cle)->Code;
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}

// 100,000 lookups by an integer key (the first child of a code), reading its parent.
void Xi_RechercheParCode(benchmark::State& state) {
  BaseXi b;
  b.Remplir();
  const std::vector<Enfant>& cles = Entrees().clesCodeXi;
  for (auto _ : state) {
    int64_t somme = 0;
    for (const Enfant& cle : cles) somme += b.enfants->Lire(b.codes->Premier(cle, 1)).Parent;
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}
void Sqlite_RechercheParCode(benchmark::State& state) {
  BaseSqlite b;
  b.Remplir();
  const std::vector<Enfant>& cles = Entrees().clesCodeXi;
  sqlite3_stmt* s = b.Preparer("SELECT parent FROM enfant WHERE code = ? ORDER BY code, parent, id LIMIT 1");
  for (auto _ : state) {
    int64_t somme = 0;
    for (const Enfant& cle : cles) {
      sqlite3_bind_int(s, 1, cle.Code);
      if (sqlite3_step(s) == SQLITE_ROW) somme += sqlite3_column_int(s, 0);
      sqlite3_reset(s);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}
void Std_RechercheParCode(benchmark::State& state) {
  BaseStd b;
  b.Remplir();
  const std::vector<Enfant>& cles = Entrees().clesCodeXi;
  for (auto _ : state) {
    int64_t somme = 0;
    for (const Enfant& cle : cles) somme += b.enfants[b.ParCode(cle.Code) - 1].Parent;
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}

// 100,000 lookups by a two-field key (code, parent), reading the row's ident.
void Xi_RechercheParCodeParent(benchmark::State& state) {
  BaseXi b;
  b.Remplir();
  const std::vector<Enfant>& cles = Entrees().clesCodeParentXi;
  for (auto _ : state) {
    int64_t somme = 0;
    for (const Enfant& cle : cles) somme += b.enfants->Lire(b.codes->Premier(cle, 2)).Ident;
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}
void Sqlite_RechercheParCodeParent(benchmark::State& state) {
  BaseSqlite b;
  b.Remplir();
  const std::vector<Enfant>& cles = Entrees().clesCodeParentXi;
  sqlite3_stmt* s = b.Preparer("SELECT id FROM enfant WHERE code = ? AND parent = ? ORDER BY code, parent, id LIMIT 1");
  for (auto _ : state) {
    int64_t somme = 0;
    for (const Enfant& cle : cles) {
      sqlite3_bind_int(s, 1, cle.Code);
      sqlite3_bind_int64(s, 2, cle.Parent);
      if (sqlite3_step(s) == SQLITE_ROW) somme += sqlite3_column_int(s, 0);
      sqlite3_reset(s);
    }
    benchmark::DoNotOptimize(somme);
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}
void Std_RechercheParCodeParent(benchmark::State& state) {
  BaseStd b;
  b.Remplir();
  const std::vector<Enfant>& cles = Entrees().clesCodeParentXi;
  for (auto _ : state) {
    int64_t somme = 0;
    for (const Enfant& cle : cles) somme += b.ParCodeParent(cle.Code, cle.Parent);
    benchmark::DoNotOptimize(somme);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * NbRecherches);
}

// 10,000 code changes, in transactions of 100; the indexes are read after each transaction.
int32_t CodeModifie(int32_t ACode, int ATour) { return (ACode + ATour) % 97; }

void Xi_Modifications(benchmark::State& state) {
  BaseXi b;
  b.Remplir();
  int tour = 0;
  for (auto _ : state) {
    ++tour;
    for (int t = 0; t < 100; ++t) {
      b.enfants->InitTrans();
      for (int i = 0; i < 100; ++i) {
        const uint32_t n = IdentModifie(t * 100 + i);
        Enfant e = b.enfants->Lire(n);
        e.Code = CodeModifie(e.Code, tour);
        b.enfants->ModifierArticle(n, e);
      }
      b.enfants->Commit();
      b.LireIndexes();
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}
void Sqlite_Modifications(benchmark::State& state) {
  BaseSqlite b;
  b.Remplir();
  sqlite3_stmt* s = b.Preparer("UPDATE enfant SET code = (code + ?) % 97 WHERE id = ?");
  int tour = 0;
  for (auto _ : state) {
    ++tour;
    for (int t = 0; t < 100; ++t) {
      b.Exec("BEGIN");
      for (int i = 0; i < 100; ++i) {
        sqlite3_bind_int(s, 1, tour);
        sqlite3_bind_int64(s, 2, IdentModifie(t * 100 + i));
        sqlite3_step(s);
        sqlite3_reset(s);
      }
      b.Exec("COMMIT");
    }
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}
void Std_Modifications(benchmark::State& state) {
  BaseStd b;
  b.Remplir();
  int tour = 0;
  for (auto _ : state) {
    ++tour;
    for (int t = 0; t < 100; ++t) {
      b.Debut();
      for (int i = 0; i < 100; ++i) {
        const uint32_t n = IdentModifie(t * 100 + i);
        b.Modifier(n, CodeModifie(b.enfants[n - 1].Code, tour));
      }
      b.Commit();
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}

// One transaction of 10,000 code changes, its indexes read, then rolled back.
void Xi_Rollback(benchmark::State& state) {
  BaseXi b;
  b.Remplir();
  for (auto _ : state) {
    b.enfants->InitTrans();
    for (int i = 0; i < 10'000; ++i) {
      const uint32_t n = IdentModifie(i);
      Enfant e = b.enfants->Lire(n);
      e.Code = CodeModifie(e.Code, 1);
      b.enfants->ModifierArticle(n, e);
    }
    b.LireIndexes();
    b.enfants->Rollback();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}
void Sqlite_Rollback(benchmark::State& state) {
  BaseSqlite b;
  b.Remplir();
  sqlite3_stmt* s = b.Preparer("UPDATE enfant SET code = (code + 1) % 97 WHERE id = ?");
  for (auto _ : state) {
    b.Exec("BEGIN");
    for (int i = 0; i < 10'000; ++i) {
      sqlite3_bind_int64(s, 1, IdentModifie(i));
      sqlite3_step(s);
      sqlite3_reset(s);
    }
    b.Exec("ROLLBACK");
  }
  sqlite3_finalize(s);
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}
void Std_Rollback(benchmark::State& state) {
  BaseStd b;
  b.Remplir();
  for (auto _ : state) {
    b.Debut();
    for (int i = 0; i < 10'000; ++i) {
      const uint32_t n = IdentModifie(i);
      b.Modifier(n, CodeModifie(b.enfants[n - 1].Code, 1));
    }
    b.Rollback();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 10'000);
}

// Deleting 10% of the children in one transaction, then 100 refused deletions
// of referenced parents; the base is made (its indexes sorted) untimed.
// Parent p lost all of its children when p - 1 is a multiple of 10: those are skipped.
constexpr uint32_t PremierParentRefuse = 2;
constexpr uint32_t DernierParentRefuse = 112;
bool ParentSansEnfants(uint32_t AParent) { return (AParent - 1) % 10 == 0; }

void Xi_Suppressions(benchmark::State& state) {
  std::vector<uint32_t> numeros;
  for (uint32_t n = 1; n <= uint32_t(NbEnfants); n += 10) numeros.push_back(n);
  TBaseChronometree<BaseXi> base(state);
  for (auto _ : state) {
    BaseXi& b = base.Nouvelle();
    state.PauseTiming();
    b.Remplir();
    state.ResumeTiming();
    b.enfants->SupprimerArticles(numeros);
    int refus = 0;
    for (uint32_t p = PremierParentRefuse; p <= DernierParentRefuse; ++p) {
      if (ParentSansEnfants(p)) continue;
      try {
        b.parents->SupprimerArticle(p);
      } catch (const ks::EExceptionReferencementArticleSurSuppression&) {
        ++refus;
      }
    }
    b.LireIndexes();
    if (refus != 100) state.SkipWithError("referenced parents were deleted");
  }
}
void Sqlite_Suppressions(benchmark::State& state) {
  TBaseChronometree<BaseSqlite> base(state);
  for (auto _ : state) {
    BaseSqlite& b = base.Nouvelle();
    state.PauseTiming();
    b.Remplir();
    sqlite3_stmt* e = b.Preparer("DELETE FROM enfant WHERE id = ?");
    sqlite3_stmt* p = b.Preparer("DELETE FROM parent WHERE id = ?");
    state.ResumeTiming();
    b.Exec("BEGIN");
    for (int n = 1; n <= NbEnfants; n += 10) {
      sqlite3_bind_int(e, 1, n);
      sqlite3_step(e);
      sqlite3_reset(e);
    }
    b.Exec("COMMIT");
    int refus = 0;
    for (uint32_t n = PremierParentRefuse; n <= DernierParentRefuse; ++n) {
      if (ParentSansEnfants(n)) continue;
      sqlite3_bind_int64(p, 1, n);
      if (sqlite3_step(p) != SQLITE_DONE) ++refus;
      sqlite3_reset(p);
    }
    if (refus != 100) state.SkipWithError("referenced parents were deleted");
    sqlite3_finalize(e);
    sqlite3_finalize(p);
  }
}
void Std_Suppressions(benchmark::State& state) {
  TBaseChronometree<BaseStd> base(state);
  for (auto _ : state) {
    BaseStd& b = base.Nouvelle();
    state.PauseTiming();
    b.Remplir();
    state.ResumeTiming();
    b.Debut();
    for (uint32_t n = 1; n <= uint32_t(NbEnfants); n += 10) b.Supprimer(n);
    b.Commit();
    int refus = 0;
    for (uint32_t p = PremierParentRefuse; p <= DernierParentRefuse; ++p)
      if (!ParentSansEnfants(p) && !b.SupprimerParent(p)) ++refus;
    if (refus != 100) state.SkipWithError("referenced parents were deleted");
  }
}

#define KS_BANC_LIGNE(Ligne, ...)                                           \
  BENCHMARK(Xi_##Ligne)->Unit(benchmark::kMillisecond) __VA_ARGS__;         \
  BENCHMARK(Sqlite_##Ligne)->Unit(benchmark::kMillisecond) __VA_ARGS__;     \
  BENCHMARK(Std_##Ligne)->Unit(benchmark::kMillisecond) __VA_ARGS__;
KS_BANC_LIGNE(Creation)
KS_BANC_LIGNE(RechercheParNom)
KS_BANC_LIGNE(RechercheParCode)
KS_BANC_LIGNE(RechercheParCodeParent)
KS_BANC_LIGNE(Modifications)
KS_BANC_LIGNE(Rollback)
KS_BANC_LIGNE(Suppressions, ->Iterations(3))
#undef KS_BANC_LIGNE

}  // namespace

int main(int argc, char** argv) {
  // The heap's policy of the engine's start-up (InitialiserDatabase), for the three sides.
  ks::ConserverMemoireLiberee();
  benchmark::Initialize(&argc, argv);
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nCPU time, median of the runs (ms); ratio = peer / engine\n");
  std::printf("%-22s %5s %12s %12s %12s %10s %10s\n", "line", "runs", "engine", "SQLite", "containers", "/SQLite",
              "/contain.");
  for (const char* ligne : {"Creation", "RechercheParNom", "RechercheParCode", "RechercheParCodeParent",
                            "Modifications", "Rollback", "Suppressions"}) {
    const auto xi = rapporteur.Mediane(std::string("Xi_") + ligne);
    if (!xi) continue;
    const auto sq = rapporteur.Mediane(std::string("Sqlite_") + ligne);
    const auto sd = rapporteur.Mediane(std::string("Std_") + ligne);
    std::printf("%-22s %5zu %12.3f %12.3f %12.3f %9.2fx %9.2fx\n", ligne, rapporteur.NbRuns(std::string("Xi_") + ligne),
                *xi, sq.value_or(0), sd.value_or(0), sq ? *sq / *xi : 0.0, sd ? *sd / *xi : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
