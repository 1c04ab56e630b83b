// Saving and opening a whole planning base through the stored-base path the
// server uses (the planning's persisted base, TNetBaseClientServeurKS, over
// its base file object, TFichierNetBase), beside SQLite writing and reading
// the same rows to and from one file in the same run.
//
// The base: every line of the planning's list of stored tables (152, under
// their registered names, in their order) holds one synthetic table of
// NombreLignes rows of seven fields: the ident, two integers, two texts (a
// name, a comment on a quarter of the rows), a date and a reference to a row
// of the first table (none in the first table itself), resolved on reading.
//  - Ours, save: the whole base written as a save does (the identity card
//    computed and written into the properties, image, new file beside the
//    base, fsync, rename, folder fsync).
//  - Ours, open: the base file read whole into a new base (examined, opened
//    with its sharing, every table read and its references resolved).
//  - SQLite, save: a new database file, one table per test table with the
//    same columns, every row inserted through prepared statements in one
//    transaction, synchronous=FULL.
//  - SQLite, open: that file opened and every row of every table selected
//    back into memory (rows of the same record, references resolved through
//    the first table's rows).
//  - Yardsticks: the base file read whole into memory (`cat` into a buffer:
//    the physical limit of the opening) and copied with fsync (CopierFichier:
//    that of the save).
// Counters (MesuresFichier.h): the file's size, bytes per second, the peak of
// resident memory each operation adds and that peak over the file's size.
// At the end: the CPU and real-time medians of the runs and the ratios
// (goal: at least twice SQLite on both).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "BancSqlite.h"
#include "MesuresFichier.h"
#include "RapporteurMedianes.h"
#include "core/system/Fichiers.h"
#include "model/Model.h"
#include "model/serveur/CarteIdentiteBaseKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks::bench_base_stockee {

constexpr int NombreLignes = 10'000;

struct TypeLigneBanc {
  uint32_t Ident = 0;
  int32_t Entier1 = 0, Entier2 = 0;
  QString Nom, Commentaire;
  TDateTime Date;
  uint32_t Ref = 0;
};
KS_TYPE_RECORD(TypeLigneBanc, Ident, Entier1, Entier2, Nom, Commentaire, Date, Ref)
struct TypeNetLigneBanc {
  uint32_t Ident = 0;
  int32_t Entier1 = 0, Entier2 = 0;
  QString Nom, Commentaire;
  TDateTime Date;
  uint32_t IdentRef = 0;
};
KS_TYPE_RECORD(TypeNetLigneBanc, Ident, Entier1, Entier2, Nom, Commentaire, Date, IdentRef)

class TTableLignesBanc : public TXiClientServeur<TypeLigneBanc> {
  KS_CLASSE(TTableLignesBanc, TXiClientServeur<TypeLigneBanc>)
};

using TNetXiKSTypeLigneBanc = TNetXiKSType<TypeLigneBanc, TypeNetLigneBanc>;

class TNetLigneBanc : public TNetXiKSTypeLigneBanc {
  KS_CLASSE(TNetLigneBanc, TNetXiKSTypeLigneBanc)
 public:
  using TNetXiKSTypeLigneBanc::TNetXiKSTypeLigneBanc;
  TXiClientServeur_* Refs = nullptr;  // the first table (nil in the first table itself)

  void ConvertirLecture(const TypeNetLigneBanc& E, TypeLigneBanc& R, Ptr<IResultat>& AErreur) override {
    R.Ident = E.Ident;
    R.Entier1 = E.Entier1;
    R.Entier2 = E.Entier2;
    R.Nom = E.Nom;
    R.Commentaire = E.Commentaire;
    R.Date = E.Date;
    R.Ref = Refs ? IdentEnNumero(Refs, E.IdentRef, TypeRegleReference::RR_Optionnelle, AErreur, Table()) : 0;
  }
  void ConvertirEcriture(const TypeLigneBanc& R, uint32_t, bool, TypeNetLigneBanc& E, Ptr<IResultat>& AErreur) override {
    E.Ident = R.Ident;
    E.Entier1 = R.Entier1;
    E.Entier2 = R.Entier2;
    E.Nom = R.Nom;
    E.Commentaire = R.Commentaire;
    E.Date = R.Date;
    E.IdentRef = Refs ? NumeroEnIdent(Refs, R.Ref, TypeRegleReference::RR_Optionnelle, AErreur, Table()) : 0;
  }
};

// The row i of the table of rank ARang (1 to 152); its ident is i + 1.
TypeLigneBanc LigneBanc(int ARang, int i) {
  TypeLigneBanc l;
  l.Ident = uint32_t(i + 1);
  l.Entier1 = i;
  l.Entier2 = ARang * i;
  l.Nom = QStringLiteral("Ligne %1 de la table %2").arg(i).arg(ARang);
  if (i % 4 == 0) l.Commentaire = QStringLiteral("à revoir");
  l.Date = TDateTime(45000.0 + i % 365);
  l.Ref = ARang > 1 ? uint32_t(1 + (i * 7) % NombreLignes) : 0u;
  return l;
}

// The planning's persisted base in which every line of the list registers a
// synthetic table under its name.
class TNetBaseKSBanc : public TNetBaseClientServeurKS {
  KS_CLASSE(TNetBaseKSBanc, TNetBaseClientServeurKS)
 public:
  using TNetBaseClientServeurKS::TNetBaseClientServeurKS;
  std::vector<TTableLignesBanc*> Tables;  // by rank - 1

  TNetXi* InstancierLigneKS(const TLigneTableKS& ALigne) override {
    TTableLignesBanc* table = Tables[std::size_t(ALigne.Rang - 1)];
    Detenu<TNetLigneBanc> descripteur =
        NouveauDetenu<TNetLigneBanc>(this, TypeVersion{}, Session(), QString::fromLatin1(ALigne.NomInscrit), table, BaseXi());
    descripteur->Refs = ALigne.Rang > 1 ? Tables[0] : nullptr;
    descripteur->SetConvertisseurs(Convertisseurs());
    return static_cast<TNetXi*>(AjouterNetDonnee(Detenu<TCustomNetDonnee>(descripteur.release())));
  }
};

// A planning base with the 152 synthetic tables and its persisted base (the
// program's version registered while it lives).
struct TStandBaseBanc {
  TStandBaseBanc() {
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, Information.get());
    // The card every save of the server writes.
    TSingletonDictionnaireExtensions::AjouterExtension(ICarteIdentiteBaseKS::IID,
                                                       static_cast<ICarteIdentiteBaseKS*>(Carte.get()));
    std::vector<TTableLignesBanc*> tables;
    for (std::size_t i = 0; i < TablesKS().size(); ++i)
      tables.push_back(Base.Base->NouvelleTable<TTableLignesBanc>());
    NetBase = NouveauDetenu<TNetBaseKSBanc>(0, &Application, Instanciateur.get(), 0u, Base.Base.get());
    NetBase->Tables = std::move(tables);
    NetBase->SetVersions(essai::VersionProgrammeKSEssai(), false);
  }
  ~TStandBaseBanc() {
    NetBase.reset();
    TSingletonDictionnaireExtensions::SupprimerExtension(ICarteIdentiteBaseKS::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IInformationApplication::IID);
  }
  TStandBaseBanc(const TStandBaseBanc&) = delete;
  TStandBaseBanc& operator=(const TStandBaseBanc&) = delete;

  int64_t NombreLignesLues() const {
    int64_t n = 0;
    for (TTableLignesBanc* t : NetBase->Tables) n += t->NombreArticles();
    return n;
  }

  test::TBaseKSTest Base;
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, essai::VersionProgrammeKSEssai());
  Ptr<TCarteIdentiteBaseKS> Carte = Nouveau<TCarteIdentiteBaseKS>(true);
  TGestionnaireInvocateursMultiples Application;
  Ptr<essai::TInstanciateurBaseKSEssai> Instanciateur = Nouveau<essai::TInstanciateurBaseKSEssai>();
  Detenu<TNetBaseKSBanc> NetBase;
};

int64_t NombreLignesTotal() { return int64_t(TablesKS().size()) * NombreLignes; }

// The folder of the run and the base file written once, by a base filled at its creation.
struct TFichiersBanc {
  QTemporaryDir Dossier;
  QString Base = Dossier.filePath(QStringLiteral("Banc.kal"));
  QString Sqlite = Dossier.filePath(QStringLiteral("Banc.sqlite"));
};
TFichiersBanc& Fichiers() {
  static TFichiersBanc fichiers;
  return fichiers;
}

void Remplir(TStandBaseBanc& AStand) {
  AStand.NetBase->CreerBase(Fichiers().Base, {}, [&AStand](TNetBase*) {
    for (std::size_t r = 0; r < AStand.NetBase->Tables.size(); ++r)
      for (int i = 0; i < NombreLignes; ++i) {
        TypeLigneBanc l = LigneBanc(int(r + 1), i);
        AStand.NetBase->Tables[r]->CreerArticle(l);
      }
  }, nullptr);
}

// ---------------------------------------------------------------------------
// SQLite's side.

using TSqliteBanc = banc::TFichierSqlite;

std::string NomTableSqlite(std::size_t ARang) { return "t" + std::to_string(ARang); }

// The rows as both sides hold them, made once for SQLite's writes.
using TLignesBanc = std::vector<std::vector<TypeLigneBanc>>;
const TLignesBanc& LignesSqlite() {
  static const TLignesBanc lignes = [] {
    TLignesBanc l(TablesKS().size());
    for (std::size_t r = 0; r < l.size(); ++r) {
      l[r].reserve(NombreLignes);
      for (int i = 0; i < NombreLignes; ++i) l[r].push_back(LigneBanc(int(r + 1), i));
    }
    return l;
  }();
  return lignes;
}

void LierTexteBancStockee(sqlite3_stmt* s, int i, const QString& t, QByteArray& tampon) {
  tampon = t.toUtf8();
  sqlite3_bind_text(s, i, tampon.constData(), int(tampon.size()), SQLITE_TRANSIENT);
}

void EcrireSqliteBanc(const TLignesBanc& ALignes) {
  TSqliteBanc b(Fichiers().Sqlite, true);
  b.Exec("PRAGMA synchronous=FULL");
  b.Exec("BEGIN");
  for (std::size_t r = 1; r <= ALignes.size(); ++r)
    b.Exec("CREATE TABLE " + NomTableSqlite(r) +
           "(ident INTEGER PRIMARY KEY, entier1 INTEGER, entier2 INTEGER, nom TEXT, commentaire TEXT, date REAL, ref "
           "INTEGER" + (r > 1 ? " REFERENCES t1(ident))" : ")"));
  QByteArray tampon;
  for (std::size_t r = 1; r <= ALignes.size(); ++r) {
    sqlite3_stmt* s = b.Preparer("INSERT INTO " + NomTableSqlite(r) + " VALUES(?,?,?,?,?,?,?)");
    for (const TypeLigneBanc& l : ALignes[r - 1]) {
      sqlite3_bind_int64(s, 1, l.Ident);
      sqlite3_bind_int(s, 2, l.Entier1);
      sqlite3_bind_int(s, 3, l.Entier2);
      LierTexteBancStockee(s, 4, l.Nom, tampon);
      LierTexteBancStockee(s, 5, l.Commentaire, tampon);
      sqlite3_bind_double(s, 6, l.Date);
      if (l.Ref) sqlite3_bind_int64(s, 7, l.Ref);
      else sqlite3_bind_null(s, 7);
      if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(b.Db));
      sqlite3_reset(s);
    }
    sqlite3_finalize(s);
  }
  b.Exec("COMMIT");
}

QString TexteColonneBancStockee(sqlite3_stmt* s, int i) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)), sqlite3_column_bytes(s, i));
}

// Every row of every table into ALignes; references resolved to the
// position (from 1) of the first table's row of that ident.
void LireSqliteBanc(TLignesBanc& ALignes) {
  TSqliteBanc b(Fichiers().Sqlite, false);
  ALignes.resize(TablesKS().size());
  std::unordered_map<uint32_t, uint32_t> numeros;
  for (std::size_t r = 1; r <= ALignes.size(); ++r) {
    std::vector<TypeLigneBanc>& lignes = ALignes[r - 1];
    lignes.reserve(NombreLignes);
    sqlite3_stmt* s = b.Preparer("SELECT * FROM " + NomTableSqlite(r));
    while (sqlite3_step(s) == SQLITE_ROW) {
      TypeLigneBanc& l = lignes.emplace_back();
      l.Ident = uint32_t(sqlite3_column_int64(s, 0));
      l.Entier1 = sqlite3_column_int(s, 1);
      l.Entier2 = sqlite3_column_int(s, 2);
      l.Nom = TexteColonneBancStockee(s, 3);
      l.Commentaire = TexteColonneBancStockee(s, 4);
      l.Date = TDateTime(sqlite3_column_double(s, 5));
      if (r == 1) numeros.emplace(l.Ident, uint32_t(lignes.size()));
      else if (sqlite3_column_type(s, 6) != SQLITE_NULL) {
        auto it = numeros.find(uint32_t(sqlite3_column_int64(s, 6)));
        l.Ref = it == numeros.end() ? 0u : it->second;
      }
    }
    sqlite3_finalize(s);
  }
}

// ---------------------------------------------------------------------------

void Base_Enregistrer(benchmark::State& state) {
  TStandBaseBanc stand;
  Remplir(stand);
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    Ptr<IResultat> erreur;
    stand.NetBase->EcrireBase(nullptr, nullptr, erreur);
    if (erreur) {
      state.SkipWithError("save answered an error");
      break;  // the timer is not touched again once skipped
    }
    pic = std::max(pic, mesure.PicOctets());
  }
  state.counters["lignes/s"] =
      benchmark::Counter(double(NombreLignesTotal() * int64_t(state.iterations())), benchmark::Counter::kIsRate);
  banc::CompteursFichier(state, TFile::GetSize(Fichiers().Base), pic);
}

// The base file as Base_Enregistrer writes it, written here first when no
// benchmark has written it yet (the order of the benchmarks is random).
const QString& BaseEcrite() {
  if (!TFile::Exists(Fichiers().Base)) {
    TStandBaseBanc source;
    Remplir(source);
    Ptr<IResultat> erreur;
    source.NetBase->EcrireBase(nullptr, nullptr, erreur);
  }
  return Fichiers().Base;
}

void Base_Ouvrir(benchmark::State& state) {
  BaseEcrite();
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<TStandBaseBanc>();
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    Ptr<IResultat> erreur;
    stand->NetBase->LireBaseDepuisFichiers(Fichiers().Base, {}, erreur, nullptr, nullptr, nullptr);
    if (erreur || stand->NombreLignesLues() != NombreLignesTotal()) {
      state.SkipWithError("read failed");
      break;  // the timer is not touched again once skipped
    }
    pic = std::max(pic, mesure.PicOctets());
    state.PauseTiming();
    stand.reset();
    state.ResumeTiming();
  }
  state.counters["lignes/s"] =
      benchmark::Counter(double(NombreLignesTotal() * int64_t(state.iterations())), benchmark::Counter::kIsRate);
  banc::CompteursFichier(state, TFile::GetSize(Fichiers().Base), pic);
}

void Sqlite_Enregistrer(benchmark::State& state) {
  const TLignesBanc& lignes = LignesSqlite();
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    EcrireSqliteBanc(lignes);
    pic = std::max(pic, mesure.PicOctets());
  }
  state.counters["lignes/s"] =
      benchmark::Counter(double(NombreLignesTotal() * int64_t(state.iterations())), benchmark::Counter::kIsRate);
  banc::CompteursFichier(state, TFile::GetSize(Fichiers().Sqlite), pic);
}

void Sqlite_Ouvrir(benchmark::State& state) {
  if (!TFile::Exists(Fichiers().Sqlite)) EcrireSqliteBanc(LignesSqlite());
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    TLignesBanc lues;
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    LireSqliteBanc(lues);
    int64_t n = 0;
    for (const auto& t : lues) n += int64_t(t.size());
    if (n != NombreLignesTotal() || lues[1][0].Ref != 1) {
      state.SkipWithError("rows missing");
      break;  // the timer is not touched again once skipped
    }
    pic = std::max(pic, mesure.PicOctets());
    state.PauseTiming();
    lues = {};
    state.ResumeTiming();
  }
  state.counters["lignes/s"] =
      benchmark::Counter(double(NombreLignesTotal() * int64_t(state.iterations())), benchmark::Counter::kIsRate);
  banc::CompteursFichier(state, TFile::GetSize(Fichiers().Sqlite), pic);
}

void Fichier_LireEntier(benchmark::State& state) { banc::MesurerLectureEntiere(state, BaseEcrite()); }

void Fichier_CopierAvecFsync(benchmark::State& state) {
  banc::MesurerCopieAvecFsync(state, BaseEcrite(), Fichiers().Dossier.filePath(QStringLiteral("Copie.kal")));
}

// The openings and the file measures read the file the save writes (written
// first by BaseEcrite when they come before it).
BENCHMARK(Base_Enregistrer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sqlite_Enregistrer)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Fichier_CopierAvecFsync)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Base_Ouvrir)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sqlite_Ouvrir)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Fichier_LireEntier)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace ks::bench_base_stockee

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nMedians of the runs (ms, CPU / real); ratio = the other's time / ours\n");
  const auto ligne = [&](const char* ANom, const char* ANous, const char* AAutre) {
    const auto nous = rapporteur.Mediane(ANous);
    const auto autre = rapporteur.Mediane(AAutre);
    const auto nousR = rapporteur.MedianeReelle(ANous);
    const auto autreR = rapporteur.MedianeReelle(AAutre);
    if (!nous || !autre) return;
    std::printf("%-26s %9.1f / %9.1f  against %9.1f / %9.1f  CPU %5.2fx  real %5.2fx\n", ANom, *nous, *nousR, *autre,
                *autreR, *autre / *nous, *autreR / *nousR);
  };
  ligne("save / SQLite", "Base_Enregistrer", "Sqlite_Enregistrer");
  ligne("open / SQLite", "Base_Ouvrir", "Sqlite_Ouvrir");
  ligne("save / copy with fsync", "Base_Enregistrer", "Fichier_CopierAvecFsync");
  ligne("open / whole read", "Base_Ouvrir", "Fichier_LireEntier");
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
