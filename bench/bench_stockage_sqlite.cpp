// Writing and reading 1,000,000 rows of a stored planning record of 30
// fields (texts, week sets, five references) through its descriptor into an
// in-memory table, beside SQLite doing the same work in the same run: a
// file database, prepared statements, one transaction; the rows selected
// back into the same row records, resolving the same references.
//
// Both sides make their rows' memory in each read: our table is emptied
// before it, SQLite's rows go to a new vector; each side frees what it made
// outside the timing.
//
// Each line reports rows per second and, for ours, the objects made per row
// once warm (operator new counted): none but the texts' own data, which Qt
// allocates with malloc and the count does not see.
#include <benchmark/benchmark.h>

#include "BancSqlite.h"
#include "CompteurAllocations.h"
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "database/xi/XiClientServeur.h"
#include "model/Model.h"
#include "model/calendrier/Domaine.h"
#include "model/stockage/NetXiKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/ChampsTables.h"

namespace ks::bench_stockage {

constexpr int NbLignes = 1'000'000;
// FicheBanc takes its references from 1 to this count, so both sides must create exactly this many
// reference rows.
constexpr int NbReferences = 1000;

// The row: references are article numbers.
struct TypeFiche {
  // FicheBanc leaves it at 0. The SQLite side fills it in itself, while our side passes the 0 to
  // CreerArticle.
  uint32_t Ident = 0;
  QString Nom, Prenom, Code, Adresse, Ville, Courriel, Telephone, Commentaire;
  TypeDomaine Semaines, SemainesOptions, SemainesStage;
  // 0 stands for no reference; the SQLite side stores it as NULL.
  uint32_t Ref1 = 0, Ref2 = 0, Ref3 = 0, Ref4 = 0, Ref5 = 0;
  int32_t Entier1 = 0, Entier2 = 0, Entier3 = 0;
  uint16_t Mot1 = 0, Mot2 = 0;
  Boolean Drapeau1, Drapeau2, Drapeau3;
  double Reel = 0;
  TDateTime Date1, Date2;
  TColor Couleur = 0;
};
// A field added to the row must also go into this list, the stored record and its list, both
// conversions of TNetFiche, and the SQLite table with its insert and its read.
KS_TYPE_RECORD(TypeFiche, Ident, Nom, Prenom, Code, Adresse, Ville, Courriel, Telephone, Commentaire, Semaines,
               SemainesOptions, SemainesStage, Ref1, Ref2, Ref3, Ref4, Ref5, Entier1, Entier2, Entier3, Mot1, Mot2,
               Drapeau1, Drapeau2, Drapeau3, Reel, Date1, Date2, Couleur)
// The stored record: the same fields, references as Idents.
struct TypeNetFiche {
  uint32_t Ident = 0;
  QString Nom, Prenom, Code, Adresse, Ville, Courriel, Telephone, Commentaire;
  TypeDomaine Semaines, SemainesOptions, SemainesStage;
  // The only fields that differ from the row: they hold the Ident of the referenced article, where
  // the row holds its number. The conversions copy all the others as they are.
  uint32_t IdentRef1 = 0, IdentRef2 = 0, IdentRef3 = 0, IdentRef4 = 0, IdentRef5 = 0;
  int32_t Entier1 = 0, Entier2 = 0, Entier3 = 0;
  uint16_t Mot1 = 0, Mot2 = 0;
  Boolean Drapeau1, Drapeau2, Drapeau3;
  double Reel = 0;
  TDateTime Date1, Date2;
  TColor Couleur = 0;
};
KS_TYPE_RECORD(TypeNetFiche, Ident, Nom, Prenom, Code, Adresse, Ville, Courriel, Telephone, Commentaire, Semaines,
               SemainesOptions, SemainesStage, IdentRef1, IdentRef2, IdentRef3, IdentRef4, IdentRef5, Entier1, Entier2,
               Entier3, Mot1, Mot2, Drapeau1, Drapeau2, Drapeau3, Reel, Date1, Date2, Couleur)

struct TypeRefBanc {
  uint32_t Ident = 0;
  int32_t Valeur = 0;
};
KS_TYPE_RECORD(TypeRefBanc, Ident, Valeur)

class TTableFiches : public TXiClientServeur<TypeFiche> {
  KS_CLASSE(TTableFiches, TXiClientServeur<TypeFiche>)
};
// The table the five references point into. TNetFiche resolves through it in both directions, and
// Sqlite_Lire fills one of its own so that its reads pay for the same lookups.
class TTableRefsBanc : public TXiClientServeur<TypeRefBanc> {
  KS_CLASSE(TTableRefsBanc, TXiClientServeur<TypeRefBanc>)
};

using TNetXiKSTypeFiche = TNetXiKSType<TypeFiche, TypeNetFiche>;

// The descriptor measured on our side: it turns a table row into its stored record and back, and
// the serialisation goes through these two conversions.
class TNetFiche : public TNetXiKSTypeFiche {
  KS_CLASSE(TNetFiche, TNetXiKSTypeFiche)
 public:
  using TNetXiKSTypeFiche::TNetXiKSTypeFiche;
  // Borrowed, not owned: BancStockage sets it right after construction, before the first
  // serialisation, and keeps the table alive longer than the descriptor.
  TTableRefsBanc* Refs = nullptr;

  // Stored record to row. Each field has its own assignment, so one left out here would keep
  // whatever R already held, with no error.
  void ConvertirLecture(const TypeNetFiche& E, TypeFiche& R, Ptr<IResultat>& AErreur) override {
    R.Ident = E.Ident;
    R.Nom = E.Nom;
    R.Prenom = E.Prenom;
    R.Code = E.Code;
    R.Adresse = E.Adresse;
    R.Ville = E.Ville;
    R.Courriel = E.Courriel;
    R.Telephone = E.Telephone;
    R.Commentaire = E.Commentaire;
    R.Semaines = E.Semaines;
    R.SemainesOptions = E.SemainesOptions;
    R.SemainesStage = E.SemainesStage;
    // Ref1 is mandatory, Ref2 and Ref3 optional, Ref4 and Ref5 tolerant. The rules must match
    // those of ConvertirEcriture, and the data respects them: FicheBanc never leaves Ref1 at 0 but
    // does so for some Ref3 and Ref5. The five calls share one AErreur.
    R.Ref1 = IdentEnNumero(Refs, E.IdentRef1, TypeRegleReference::RR_Obligatoire, AErreur, Table());
    R.Ref2 = IdentEnNumero(Refs, E.IdentRef2, TypeRegleReference::RR_Optionnelle, AErreur, Table());
    R.Ref3 = IdentEnNumero(Refs, E.IdentRef3, TypeRegleReference::RR_Optionnelle, AErreur, Table());
    R.Ref4 = IdentEnNumero(Refs, E.IdentRef4, TypeRegleReference::RR_Tolerante, AErreur, Table());
    R.Ref5 = IdentEnNumero(Refs, E.IdentRef5, TypeRegleReference::RR_Tolerante, AErreur, Table());
    R.Entier1 = E.Entier1;
    R.Entier2 = E.Entier2;
    R.Entier3 = E.Entier3;
    R.Mot1 = E.Mot1;
    R.Mot2 = E.Mot2;
    R.Drapeau1 = E.Drapeau1;
    R.Drapeau2 = E.Drapeau2;
    R.Drapeau3 = E.Drapeau3;
    R.Reel = E.Reel;
    R.Date1 = E.Date1;
    R.Date2 = E.Date2;
    R.Couleur = E.Couleur;
  }
  // Row to stored record, the mirror of ConvertirLecture: a field copied in one and not in the
  // other would be lost in a write followed by a read. The row number and the flag passed in play
  // no part.
  void ConvertirEcriture(const TypeFiche& R, uint32_t, bool, TypeNetFiche& E, Ptr<IResultat>& AErreur) override {
    E.Ident = R.Ident;
    E.Nom = R.Nom;
    E.Prenom = R.Prenom;
    E.Code = R.Code;
    E.Adresse = R.Adresse;
    E.Ville = R.Ville;
    E.Courriel = R.Courriel;
    E.Telephone = R.Telephone;
    E.Commentaire = R.Commentaire;
    E.Semaines = R.Semaines;
    E.SemainesOptions = R.SemainesOptions;
    E.SemainesStage = R.SemainesStage;
    E.IdentRef1 = NumeroEnIdent(Refs, R.Ref1, TypeRegleReference::RR_Obligatoire, AErreur, Table());
    E.IdentRef2 = NumeroEnIdent(Refs, R.Ref2, TypeRegleReference::RR_Optionnelle, AErreur, Table());
    E.IdentRef3 = NumeroEnIdent(Refs, R.Ref3, TypeRegleReference::RR_Optionnelle, AErreur, Table());
    E.IdentRef4 = NumeroEnIdent(Refs, R.Ref4, TypeRegleReference::RR_Tolerante, AErreur, Table());
    E.IdentRef5 = NumeroEnIdent(Refs, R.Ref5, TypeRegleReference::RR_Tolerante, AErreur, Table());
    E.Entier1 = R.Entier1;
    E.Entier2 = R.Entier2;
    E.Entier3 = R.Entier3;
    E.Mot1 = R.Mot1;
    E.Mot2 = R.Mot2;
    E.Drapeau1 = R.Drapeau1;
    E.Drapeau2 = R.Drapeau2;
    E.Drapeau3 = R.Drapeau3;
    E.Reel = R.Reel;
    E.Date1 = R.Date1;
    E.Date2 = R.Date2;
    E.Couleur = R.Couleur;
  }
  // Does nothing with the action and the numbers it is given: the benchmark measures whole-table
  // writes and reads, not the recording of single changes.
  void EnregistrerCommande(TypeActionNetXi, std::span<const uint32_t>) override {}
};

// The row depends on i alone, so both sides store the same content. For i = 15: Nom15, no comment,
// weeks 6 to 45, option week 16, Ref1 = 16, Ref2 = 106, Ref3 = 0, Ref4 = 466 and Ref5 = 0.
TypeFiche FicheBanc(int i) {
  TypeFiche f;
  f.Nom = QStringLiteral("Nom%1").arg(i);
  f.Prenom = QStringLiteral("Prénom%1").arg(i % 977);
  f.Code = QStringLiteral("C%1").arg(i % 100);
  f.Adresse = QStringLiteral("%1 rue des Écoles").arg(i % 300);
  f.Ville = QStringLiteral("Ville%1").arg(i % 50);
  f.Courriel = QStringLiteral("n%1@exemple.fr").arg(i);
  // Padded with zeros to eight digits after the 06: row 42 gives 0600000042.
  f.Telephone = QStringLiteral("06%1").arg(i % 100000000, 8, 10, QLatin1Char('0'));
  f.Commentaire = i % 4 == 0 ? QStringLiteral("à revoir") : QString();
  // The first week runs from 1 to 10 and the last from 30 to 49, so the interval is never
  // reversed.
  f.Semaines.AjouterIntervalle(1 + i % 10, 30 + i % 20);
  f.SemainesOptions.AjouterSemaine(1 + i % 52);
  f.SemainesStage.AjouterIntervalle(40, 44);
  f.Ref1 = uint32_t(1 + i % NbReferences);
  // The multipliers scatter the lookups over the reference table instead of following the row
  // order. The largest product, 999,999 * 31, still fits an int, and the modulo plus one keeps
  // each result between 1 and 1000.
  f.Ref2 = uint32_t(1 + (i * 7) % NbReferences);
  f.Ref3 = i % 3 == 0 ? 0u : uint32_t(1 + (i * 13) % NbReferences);
  f.Ref4 = uint32_t(1 + (i * 31) % NbReferences);
  f.Ref5 = i % 5 == 0 ? 0u : uint32_t(1 + (i * 17) % NbReferences);
  f.Entier1 = i;
  f.Entier2 = -i;
  f.Entier3 = i % 1000;
  // Wraps past 65535, which is fine for test data: row 70000 gives 4464. Mot2 wraps from row 21846
  // on.
  f.Mot1 = uint16_t(i);
  f.Mot2 = uint16_t(i * 3);
  f.Drapeau1 = Boolean::DepuisOctet(uint8_t(i % 2));
  f.Drapeau3 = Boolean::DepuisOctet(1);
  f.Reel = i * 0.25;
  f.Date1 = TDateTime(45000.0 + i % 365);
  f.Date2 = TDateTime(45000.5 + i % 30);
  f.Couleur = TColor(i & 0xFFFFFF);
  return f;
}

// Our side: the references table, the rows' table and its descriptor.
struct BancStockage {
  // The members depend on their order. netxi is built on fiches and later given refs, so both
  // stand before it and are destroyed after it.
  Detenu<TTableRefsBanc> refs = NouveauDetenu<TTableRefsBanc>();
  Detenu<TTableFiches> fiches = NouveauDetenu<TTableFiches>();
  Detenu<TNetFiche> netxi =
      NouveauDetenu<TNetFiche>(nullptr, TypeVersion{}, nullptr, QStringLiteral("FICHE"), fiches.get(), nullptr);
  TMemoryStream* flux = new TMemoryStream;
  // Built on flux, which must therefore be declared above it. The benchmarks keep flux as well, to
  // move its position between passes.
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);

  BancStockage() {
    netxi->Refs = refs.get();
    // The references come first, giving the descriptor articles to resolve the rows' numbers
    // against.
    for (int i = 0; i < NbReferences; ++i) {
      TypeRefBanc r{0, i};
      refs->CreerArticle(r);
    }
    for (int i = 0; i < NbLignes; ++i) {
      TypeFiche f = FicheBanc(i);
      fiches->CreerArticle(f);
    }
  }
};

// SQLite's side: a file database.
struct BancSqliteStockage {
  QTemporaryDir dossier;
  sqlite3* db = nullptr;
  // Prepared once in the constructor, so the timed writing does not include making the texts.
  std::vector<TypeFiche> lignes;

  BancSqliteStockage() {
    // NOMUTEX drops SQLite's lock on the connection, which may then be used by one thread at a
    // time, as here.
    sqlite3_open_v2(QDir(dossier.path()).filePath("banc.sqlite").toUtf8().constData(), &db,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Exec("CREATE TABLE ref(ident INTEGER PRIMARY KEY, valeur INTEGER)");
    // Without the explicit transaction each of the 1,000 inserts would be committed on its own.
    Exec("BEGIN");
    for (int i = 1; i <= NbReferences; ++i) Exec(("INSERT INTO ref VALUES(" + std::to_string(i) + ", 0)").c_str());
    Exec("COMMIT");
    lignes.reserve(NbLignes);
    for (int i = 0; i < NbLignes; ++i) {
      lignes.push_back(FicheBanc(i));
      // The ident is the table's primary key: left at 0 in all rows, it would make the second
      // insert fail.
      lignes.back().Ident = uint32_t(i + 1);
    }
  }
  // The body runs before the members are destroyed, so the database is closed before its temporary
  // folder is removed.
  ~BancSqliteStockage() { sqlite3_close(db); }
  void Exec(const char* sql) { ks::banc::ExecSqlite(db, sql); }
  sqlite3_stmt* Preparer(const char* sql) { return ks::banc::PreparerSqlite(db, sql); }
  // Starts each write from an empty table; without the drop, a second pass would collide with the
  // idents of the first. The column order is a contract with EcrireSqlite, which binds by
  // position, and with LireSqlite, which selects *.
  void CreerTable() {
    Exec("DROP TABLE IF EXISTS fiche");
    Exec("CREATE TABLE fiche(ident INTEGER PRIMARY KEY, nom TEXT, prenom TEXT, code TEXT, adresse TEXT, ville TEXT,"
         " courriel TEXT, telephone TEXT, commentaire TEXT, semaines INTEGER, semainesoptions INTEGER,"
         " semainesstage INTEGER, ref1 INTEGER REFERENCES ref(ident), ref2 INTEGER REFERENCES ref(ident),"
         " ref3 INTEGER REFERENCES ref(ident), ref4 INTEGER REFERENCES ref(ident), ref5 INTEGER REFERENCES ref(ident),"
         " entier1 INTEGER, entier2 INTEGER, entier3 INTEGER, mot1 INTEGER, mot2 INTEGER, drapeau1 INTEGER,"
         " drapeau2 INTEGER, drapeau3 INTEGER, reel REAL, date1 REAL, date2 REAL, couleur INTEGER)");
  }
};

void LierTexteBanc(sqlite3_stmt* s, int i, const QString& t, QByteArray& tampon) {
  tampon = t.toUtf8();
  // TRANSIENT makes SQLite take its own copy. It is needed because the same buffer is overwritten
  // by the next text before the row is inserted.
  sqlite3_bind_text(s, i, tampon.constData(), int(tampon.size()), SQLITE_TRANSIENT);
}
QString TexteColonneBanc(sqlite3_stmt* s, int i) {
  // SQLite's pointer is good only until the next step, so the text is copied into the QString
  // here. The length comes from SQLite rather than from a search for the final zero.
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// One timed pass: table made anew, one statement prepared and reused for all the rows, one commit
// at the end.
void EcrireSqlite(BancSqliteStockage& b) {
  b.CreerTable();
  b.Exec("BEGIN");
  sqlite3_stmt* s = b.Preparer("INSERT INTO fiche VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
  QByteArray t;
  for (const TypeFiche& f : b.lignes) {
    // Parameters count from 1: the ident takes 1, the texts 2 to 9, the week sets 10 to 12, the
    // references 13 to 17, the integers 18 to 20, the words 21 and 22, the flags 23 to 25, the
    // real 26, the dates 27 and 28, the colour 29.
    int c = 1;
    sqlite3_bind_int64(s, c++, f.Ident);
    for (const QString* texte : {&f.Nom, &f.Prenom, &f.Code, &f.Adresse, &f.Ville, &f.Courriel, &f.Telephone, &f.Commentaire})
      LierTexteBanc(s, c++, *texte, t);
    // A week set is stored as its raw value in one integer column, and read back the same way.
    for (const TypeDomaine* d : {&f.Semaines, &f.SemainesOptions, &f.SemainesStage}) sqlite3_bind_int64(s, c++, d->FValeur);
    // References as the file holds them: the rows' idents (the same as their numbers here).
    for (uint32_t r : {f.Ref1, f.Ref2, f.Ref3, f.Ref4, f.Ref5}) {
      // The NULL has to be bound explicitly: a reset keeps the earlier bindings, so a skipped
      // parameter would repeat the reference of the row before.
      if (r) sqlite3_bind_int64(s, c++, r);
      else sqlite3_bind_null(s, c++);
    }
    for (int32_t e : {f.Entier1, f.Entier2, f.Entier3}) sqlite3_bind_int(s, c++, e);
    sqlite3_bind_int(s, c++, f.Mot1);
    sqlite3_bind_int(s, c++, f.Mot2);
    for (const Boolean* d : {&f.Drapeau1, &f.Drapeau2, &f.Drapeau3}) sqlite3_bind_int(s, c++, d->Octet);
    sqlite3_bind_double(s, c++, f.Reel);
    sqlite3_bind_double(s, c++, f.Date1);
    sqlite3_bind_double(s, c++, f.Date2);
    sqlite3_bind_int(s, c++, f.Couleur);
    // A failed insert is reported and the loop goes on; when reading, Sqlite_Lire notices the
    // missing row by its count.
    if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(b.db));
    // A statement that has been stepped must be reset before it can take new bindings.
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
  b.Exec("COMMIT");
}

// Appends to ALignes, which the caller passes in empty. ARefs must hold the idents the file refers
// to; a NULL reference reads as 0 and goes through the same lookup.
void LireSqlite(BancSqliteStockage& b, std::vector<TypeFiche>& ALignes, TTableRefsBanc& ARefs) {
  sqlite3_stmt* s = b.Preparer("SELECT * FROM fiche");
  // Reserved once, so that growing the vector never moves rows already read.
  ALignes.reserve(NbLignes);
  // The loop ends on an error just as on the last row, which is why the caller compares the number
  // of rows.
  while (sqlite3_step(s) == SQLITE_ROW) {
    TypeFiche& f = ALignes.emplace_back();
    // Columns count from 0, one less than the parameters of EcrireSqlite: the first text is column
    // 1, the colour column 28.
    int c = 0;
    f.Ident = uint32_t(sqlite3_column_int64(s, c++));
    for (QString* texte : {&f.Nom, &f.Prenom, &f.Code, &f.Adresse, &f.Ville, &f.Courriel, &f.Telephone, &f.Commentaire})
      *texte = TexteColonneBanc(s, c++);
    for (TypeDomaine* d : {&f.Semaines, &f.SemainesOptions, &f.SemainesStage}) d->FValeur = sqlite3_column_int64(s, c++);
    // The same resolution of the references as ours.
    for (uint32_t* r : {&f.Ref1, &f.Ref2, &f.Ref3, &f.Ref4, &f.Ref5})
      *r = ARefs.NumeroDepuisIdent(uint32_t(sqlite3_column_int64(s, c++)));
    for (int32_t* e : {&f.Entier1, &f.Entier2, &f.Entier3}) *e = sqlite3_column_int(s, c++);
    f.Mot1 = uint16_t(sqlite3_column_int(s, c++));
    f.Mot2 = uint16_t(sqlite3_column_int(s, c++));
    for (Boolean* d : {&f.Drapeau1, &f.Drapeau2, &f.Drapeau3}) *d = Boolean::DepuisOctet(uint8_t(sqlite3_column_int(s, c++)));
    f.Reel = sqlite3_column_double(s, c++);
    f.Date1 = TDateTime(sqlite3_column_double(s, c++));
    f.Date2 = TDateTime(sqlite3_column_double(s, c++));
    f.Couleur = sqlite3_column_int(s, c++);
  }
  sqlite3_finalize(s);
}

// Made on the first call, with its million rows, and shared by the two benchmarks of our side;
// both call it before their timed loop.
BancStockage& Banc() {
  static BancStockage banc;
  return banc;
}

void Stockage_Ecrire(benchmark::State& state) {
  BancStockage& b = Banc();
  b.flux->SetPosition(0);
  b.netxi->Serialiser(b.formateur.get(), TFSTout::Class());  // warm-up: the stream takes its size
  long allocations = 0;
  for (auto _ : state) {
    // Each pass overwrites the stream from its start; without this it would grow by a whole table
    // every time.
    b.flux->SetPosition(0);
    const long avant = ks::bench::NombreAllocations();
    b.netxi->Serialiser(b.formateur.get(), TFSTout::Class());
    allocations += ks::bench::NombreAllocations() - avant;
  }
  // Three iterations make 3,000,000 rows; in 1.5 s that is 2,000,000 rows per second. With no
  // UseRealTime on these benchmarks, the library divides by CPU time.
  state.counters["lignes/s"] = benchmark::Counter(double(int64_t(state.iterations()) * NbLignes), benchmark::Counter::kIsRate);
  state.counters["allocations/ligne"] = benchmark::Counter(double(allocations) / double(int64_t(state.iterations()) * NbLignes));
}
void Stockage_Lire(benchmark::State& state) {
  BancStockage& b = Banc();
  // Writes the stream it is going to read, so this benchmark also works when a filter runs it
  // alone.
  b.flux->SetPosition(0);
  b.netxi->Serialiser(b.formateur.get(), TFSTout::Class());
  const int64_t taille = b.flux->Size();
  long allocations = 0;
  for (auto _ : state) {
    // Emptying the table frees the previous rows, which must not count as reading. The stream is
    // then put back to its start and its full size, so every pass reads the same bytes.
    state.PauseTiming();
    b.fiches->Vider();
    b.flux->SetPosition(0);
    b.flux->SetSize(taille);
    state.ResumeTiming();
    const long avant = ks::bench::NombreAllocations();
    b.netxi->Deserialiser(b.formateur.get(), TFSTout::Class());
    allocations += ks::bench::NombreAllocations() - avant;
  }
  // Checks the last pass: each one starts from an empty table, so a full count means that all the
  // rows came back.
  if (b.fiches->NombreArticles() != NbLignes) state.SkipWithError("table incomplete");
  state.counters["lignes/s"] = benchmark::Counter(double(int64_t(state.iterations()) * NbLignes), benchmark::Counter::kIsRate);
  state.counters["allocations/ligne"] = benchmark::Counter(double(allocations) / double(int64_t(state.iterations()) * NbLignes));
}
void Sqlite_Ecrire(benchmark::State& state) {
  // Building the database and its rows stays outside the loop. The timed pass does include
  // dropping the previous table, creating the new one and committing.
  BancSqliteStockage b;
  for (auto _ : state) EcrireSqlite(b);
  state.counters["lignes/s"] = benchmark::Counter(double(int64_t(state.iterations()) * NbLignes), benchmark::Counter::kIsRate);
}
void Sqlite_Lire(benchmark::State& state) {
  BancSqliteStockage b;
  EcrireSqlite(b);
  // Filled like the table of BancStockage, so the idents resolve alike, but kept separate so that
  // this benchmark does not have to build our million rows.
  Detenu<TTableRefsBanc> refs = NouveauDetenu<TTableRefsBanc>();
  for (int i = 0; i < NbReferences; ++i) {
    TypeRefBanc r{0, i};
    refs->CreerArticle(r);
  }
  for (auto _ : state) {
    // The rows' memory made in each run, as ours is (our table starts empty).
    std::vector<TypeFiche> lues;
    LireSqlite(b, lues, *refs);
    if (lues.size() != std::size_t(NbLignes)) state.SkipWithError("rows missing");
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.PauseTiming();
    // The rows and their texts are destroyed while the timer is stopped, as Vider does for our
    // table.
    lues = {};
    state.ResumeTiming();
  }
  state.counters["lignes/s"] = benchmark::Counter(double(int64_t(state.iterations()) * NbLignes), benchmark::Counter::kIsRate);
}
// The passes are fixed at three because each one already handles a million rows. Benchmarks run in
// the order registered, which puts each of ours next to its SQLite counterpart.
BENCHMARK(Stockage_Ecrire)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sqlite_Ecrire)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Stockage_Lire)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sqlite_Lire)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace ks::bench_stockage

// The model is initialised first, since the tables and descriptors are made inside the benchmarks,
// while RunSpecifiedBenchmarks runs.
int main(int argc, char** argv) {
  ks::InitialiserModel();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ks::FinaliserModel();
  return 0;
}
