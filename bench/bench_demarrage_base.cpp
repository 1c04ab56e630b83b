// The data server's start-up: a realistic planning base file opened through
// the real stored descriptors and the real base read the server does
// (TNetBaseClientServeurKS over its base file object, every table of the
// registration list), beside SQLite loading the same rows from one file into
// the same row records and tables in the same run.
//
// The base (BaseDemarrage.h): 300 classes, 600 teachers and 200 rooms, 5,000
// students, 20,000 courses and 60,000 course-resource links, with the
// reference rows and the initial rows of a new base.
//  - Base_Ouvrir: the base file read whole into a new base (examined,
//    opened, every table read, its references resolved, the initial rows
//    of the tables the file lacks made).
//  - Sqlite_Ouvrir: one SQLite file with the five tables of these rows (the
//    courses', links' and memberships' every stored column; the resources'
//    and students' columns that hold values), opened and every row selected
//    back into its row record, each reference resolved from Ident to
//    article number through a hash map of the referenced table, and added to
//    the same in-memory tables of a new base (its reference rows made before
//    the timing).
//  - Fichier_LireEntier: the base file read whole into memory (`cat`).
// Counters (MesuresFichier.h): the file's size, bytes per second, the peak of
// resident memory the open adds and that peak over the size. At the end: the
// CPU and real medians and the ratio to SQLite (goal: at least twice SQLite).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>

#include "BancCoursSqlite.h"
#include "BancSqlite.h"
#include "BaseDemarrage.h"
#include "MesuresFichier.h"
#include "RapporteurMedianes.h"
#include "core/system/Fichiers.h"
#include "model/Model.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/testing/BaseCompleteKSEssai.h"

namespace ks::bench_demarrage_base {

struct TFichiersBanc {
  QTemporaryDir Dossier;
  QString Base = Dossier.filePath(QStringLiteral("Demarrage.kal"));
  QString Sqlite = Dossier.filePath(QStringLiteral("Demarrage.sqlite"));
};
TFichiersBanc& Fichiers() {
  static TFichiersBanc fichiers;
  return fichiers;
}

using namespace ks::base_demarrage;

// ---------------------------------------------------------------------------
// SQLite's side: the columns of each table, written from the rows of our
// tables (the same rows), read back into the same records.

const char* const cColonnesCours = banc::cColonnesCoursSqlite;
const char* const cColonnesLiens = banc::cColonnesLiensCoursSqlite;
const char* const cColonnesMembres = "IDENT, GENRERESSOURCE, IDENTRESSOURCE, IDENTELEVE, DATEENTREE, DATESORTIE";
const char* const cColonnesRessources = "IDENT, IDENTIFIANT, CODE, NOM, LIBELLELONG, GENRE, PRENOM, EMAIL, MEMO";
const char* const cColonnesEleves = "IDENT, IDENTIFIANT, NOM, NOMJF, PRENOM, NUMERONATIONAL, COMMENTAIRE, EMAIL";

int NombreColonnes(const char* AColonnes) { return int(std::count(AColonnes, AColonnes + std::strlen(AColonnes), ',')) + 1; }

using TSqliteBanc = banc::TFichierSqlite;

// Binds the columns of one row in order.
struct TLieurBanc {
  sqlite3_stmt* s;
  int c = 1;
  QByteArray tampon;
  void Entier(int64_t v) { sqlite3_bind_int64(s, c++, v); }
  void Reel(double v) { sqlite3_bind_double(s, c++, v); }
  void Texte(const QString& t) {
    tampon = t.toUtf8();
    sqlite3_bind_text(s, c++, tampon.constData(), int(tampon.size()), SQLITE_TRANSIENT);
  }
};

template <class X, class F>
void InsererTableSqlite(sqlite3* ADb, const char* ANom, const char* AColonnes, X* ATable, F ALier) {
  banc::ExecSqlite(ADb, (std::string("CREATE TABLE ") + ANom + " (" + AColonnes + ")").c_str());
  std::string insertion = std::string("INSERT INTO ") + ANom + " (" + AColonnes + ") VALUES (?";
  for (int c = 1; c < NombreColonnes(AColonnes); ++c) insertion += ", ?";
  insertion += ")";
  sqlite3_stmt* s = banc::PreparerSqlite(ADb, insertion.c_str());
  for (uint32_t n : ATable->Numeros()) {
    TLieurBanc l{s, 1, {}};
    ALier(l, ATable->Lire(n));
    if (sqlite3_step(s) != SQLITE_DONE) std::fprintf(stderr, "SQLite: %s\n", sqlite3_errmsg(ADb));
    sqlite3_reset(s);
  }
  sqlite3_finalize(s);
}

void EcrireSqliteBanc(TBaseXiKS& b) {
  TSqliteBanc base(Fichiers().Sqlite, true);
  sqlite3* db = base.Db;
  const auto ident = [](TXiClientServeur_* ATable, uint32_t ANumero) -> int64_t {
    return ANumero ? ATable->IdentContenu(ATable->GetDonneesArticle(ANumero)) : 0;
  };
  banc::ExecSqlite(db, "BEGIN");
  InsererTableSqlite(db, "RESSOURCE", cColonnesRessources, b.XiRessource(), [](TLieurBanc& l, const TypeRessource& r) {
    l.Entier(r.Ident), l.Texte(r.Identifiant), l.Texte(r.Code), l.Texte(r.Nom), l.Texte(r.LibelleLong);
    l.Entier(int64_t(r.Genre)), l.Texte(r.Prenom), l.Texte(r.Email), l.Texte(r.Memo);
  });
  InsererTableSqlite(db, "ELEVE", cColonnesEleves, b.XiEleve(), [](TLieurBanc& l, const TypeEleve& r) {
    l.Entier(r.Ident), l.Texte(r.Identifiant), l.Texte(r.Nom), l.Texte(r.NomJF), l.Texte(r.Prenom);
    l.Texte(r.NumeroNational), l.Texte(r.Commentaire), l.Texte(r.Email);
  });
  InsererTableSqlite(db, "RELATIONRESSOURCEELEVE", cColonnesMembres, b.XiRelationRessourceEleve(),
                     [&](TLieurBanc& l, const TypeRelationRessourceEleve& r) {
                       l.Entier(r.Ident), l.Entier(int64_t(r.GenreRessource));
                       l.Entier(ident(b.XiRessource(), r.NumeroRessource)), l.Entier(ident(b.XiEleve(), r.NumeroEleve));
                       l.Reel(r.DateEntree), l.Reel(r.DateSortie);
                     });
  InsererTableSqlite(db, "COURS", cColonnesCours, b.XiCours(), [&](TLieurBanc& l, const TypeCours& e) {
    l.Entier(e.Ident), l.Entier(int64_t(e.ParenteCours)), l.Entier(int64_t(e.Etat));
    l.Entier(int64_t(e.DomaineCours.Valeur())), l.Entier(int64_t(e.DomainePotentiel.Valeur()));
    l.Entier(e.CoursMobile.Octet), l.Entier(e.Compactabilite.Octets()[0]), l.Entier(int64_t(e.Fractionnement));
    l.Entier(e.Place), l.Entier(e.Duree), l.Entier(e.NombreSemaines), l.Entier(ident(b.XiMatiere(), e.NumeroMatiere));
    l.Entier(ident(b.XiPonderation(), e.NumeroPonderationAvantApport));
    l.Entier(ident(b.XiPonderation(), e.NumeroPonderationApresApport));
    l.Entier(ident(b.XiPonderation(), e.NumeroPonderationT2)), l.Entier(ident(b.XiTypologieCours(), e.NumeroTypologie));
    l.Entier(e.NumeroRegroupement), l.Entier(int64_t(e.RaisonEchec)), l.Entier(e.Couleur);
    l.Entier(int64_t(e.Protection)), l.Entier(ident(b.XiCopieUtilisateur(), e.Proprietaire)), l.Texte(e.Memo);
    l.Entier(e.EffectifCours), l.Entier(int64_t(e.Createur.Genre)), l.Entier(ident(b.XiRessource(), e.DernierModifiant.Numero));
    l.Entier(int64_t(e.DernierModifiant.Genre)), l.Entier(ident(b.XiCopieUtilisateur(), e.Createur.Numero));
    l.Reel(double(e.DateModif)), l.Entier(e.DerniereModif), l.Entier(ident(b.XiSite(), e.NumeroSite));
    l.Entier(int64_t(e.StatusExportationVelmara)), l.Entier(e.RespecterPauses.Octet), l.Entier(e.AppelOblig.Octet);
  });
  InsererTableSqlite(db, "RELATIONCOURS", cColonnesLiens, b.XiRelationCours(), [&](TLieurBanc& l, const TypeRelationCours& r) {
    l.Entier(r.Ident), l.Entier(ident(b.XiRessource(), r.NumeroRessource)), l.Entier(ident(b.XiCours(), r.NumeroCours));
    l.Entier(int64_t(r.DomaineRelation.Valeur())), l.Entier(r.NumeroOrdre);
  });
  banc::ExecSqlite(db, "COMMIT");
}

QString TexteSqlite(sqlite3_stmt* s, int c) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

using TCarteIdents = banc::TCarteIdentsSqlite;
constexpr auto NumeroCarte = banc::NumeroCarteSqlite;

// Selects every row of ATable's SQLite table; ALire fills a record from the
// statement, which is added to ATable, its number recorded by Ident in ACarte (if given).
template <class X, class R, class F>
void ChargerTableSqlite(sqlite3* ADb, const char* ANom, const char* AColonnes, X* ATable, R& ARecord, F ALire,
                        TCarteIdents* ACarte) {
  sqlite3_stmt* s =
      banc::PreparerSqlite(ADb, (std::string("SELECT ") + AColonnes + " FROM " + ANom).c_str());
  if (ACarte) ACarte->reserve(ACarte->size() + 1024);
  while (sqlite3_step(s) == SQLITE_ROW) {
    ALire(s, ARecord);
    if (ARecord.Ident > ATable->DernierIdent()) ATable->SetDernierIdent(ARecord.Ident);
    const uint32_t numero = ATable->Ajouter(ARecord);
    if (ACarte) ACarte->emplace(ARecord.Ident, numero);
  }
  sqlite3_finalize(s);
}

void LireSqliteBanc(TBaseXiKS& b) {
  TSqliteBanc base(Fichiers().Sqlite, false);
  sqlite3* db = base.Db;
  const auto carte = [](TXiClientServeur_* ATable) {
    TCarteIdents m;
    for (uint32_t n : ATable->Numeros()) m.emplace(ATable->IdentContenu(ATable->GetDonneesArticle(n)), n);
    return m;
  };
  const TCarteIdents matieres = carte(b.XiMatiere()), ponderations = carte(b.XiPonderation()),
                     typologies = carte(b.XiTypologieCours()), copies = carte(b.XiCopieUtilisateur()),
                     sites = carte(b.XiSite());
  TCarteIdents ressources, eleves, cours;
  TypeRessource ressource;
  ChargerTableSqlite(db, "RESSOURCE", cColonnesRessources, b.XiRessource(), ressource,
                     [](sqlite3_stmt* s, TypeRessource& r) {
                       r.Ident = uint32_t(sqlite3_column_int64(s, 0));
                       r.Identifiant = TexteSqlite(s, 1), r.Code = TexteSqlite(s, 2), r.Nom = TexteSqlite(s, 3);
                       r.LibelleLong = TexteSqlite(s, 4), r.Genre = TypeGenreRessource(sqlite3_column_int64(s, 5));
                       r.Prenom = TexteSqlite(s, 6), r.Email = TexteSqlite(s, 7), r.Memo = TexteSqlite(s, 8);
                     },
                     &ressources);
  TypeEleve eleve;
  ChargerTableSqlite(db, "ELEVE", cColonnesEleves, b.XiEleve(), eleve,
                     [](sqlite3_stmt* s, TypeEleve& r) {
                       r.Ident = uint32_t(sqlite3_column_int64(s, 0));
                       r.Identifiant = TexteSqlite(s, 1), r.Nom = TexteSqlite(s, 2), r.NomJF = TexteSqlite(s, 3);
                       r.Prenom = TexteSqlite(s, 4), r.NumeroNational = TexteSqlite(s, 5);
                       r.Commentaire = TexteSqlite(s, 6), r.Email = TexteSqlite(s, 7);
                     },
                     &eleves);
  TypeRelationRessourceEleve membre;
  ChargerTableSqlite(db, "RELATIONRESSOURCEELEVE", cColonnesMembres, b.XiRelationRessourceEleve(), membre,
                     [&](sqlite3_stmt* s, TypeRelationRessourceEleve& r) {
                       r.Ident = uint32_t(sqlite3_column_int64(s, 0));
                       r.GenreRessource = TypeGenreRessource(sqlite3_column_int64(s, 1));
                       r.NumeroRessource = NumeroCarte(ressources, sqlite3_column_int64(s, 2));
                       r.NumeroEleve = NumeroCarte(eleves, sqlite3_column_int64(s, 3));
                       r.DateEntree = sqlite3_column_double(s, 4), r.DateSortie = sqlite3_column_double(s, 5);
                     },
                     nullptr);
  TypeCours unCours;
  cours.reserve(NombreCours);
  const banc::TCartesCoursSqlite cartes{matieres, ponderations, typologies, copies, sites, ressources};
  ChargerTableSqlite(
      db, "COURS", cColonnesCours, b.XiCours(), unCours,
      [&](sqlite3_stmt* s, TypeCours& r) { banc::LireCoursSqlite(s, cartes, r); }, &cours);
  TypeRelationCours lien;
  ChargerTableSqlite(db, "RELATIONCOURS", cColonnesLiens, b.XiRelationCours(), lien,
                     [&](sqlite3_stmt* s, TypeRelationCours& r) {
                       r.Ident = uint32_t(sqlite3_column_int64(s, 0));
                       r.NumeroRessource = NumeroCarte(ressources, sqlite3_column_int64(s, 1));
                       r.NumeroCours = NumeroCarte(cours, sqlite3_column_int64(s, 2));
                       r.DomaineRelation = TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(s, 3)));
                       r.NumeroOrdre = int32_t(sqlite3_column_int64(s, 4));
                     },
                     nullptr);
}

// The two files, written once: the base by a new base filled at its
// creation, SQLite's from that base's rows.
void PreparerFichiers() {
  static const bool prets = [] {
    essai::TStandBaseCompleteKS stand;
    stand.NetBase().CreerBase(Fichiers().Base, {}, [&stand](TNetBase*) { RemplirBase(*stand.Base()); }, nullptr);
    EcrireSqliteBanc(*stand.Base());
    return true;
  }();
  (void)prets;
}

// ---------------------------------------------------------------------------

void CompteursLignes(benchmark::State& state) {
  state.counters["lignes/s"] =
      benchmark::Counter(double(NombreLignesBanc() * int64_t(state.iterations())), benchmark::Counter::kIsRate);
}

void Base_Ouvrir(benchmark::State& state) {
  PreparerFichiers();
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<essai::TStandBaseCompleteKS>();
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    Ptr<IResultat> erreur;
    stand->NetBase().LireBaseDepuisFichiers(Fichiers().Base, {}, erreur, nullptr, nullptr, nullptr);
    pic = std::max(pic, mesure.PicOctets());
    state.PauseTiming();
    if (erreur || NombreLignesLues(*stand->Base()) != NombreLignesBanc()) state.SkipWithError("read failed");
    stand.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  CompteursLignes(state);
  banc::CompteursFichier(state, TFile::GetSize(Fichiers().Base), pic);
}

void Sqlite_Ouvrir(benchmark::State& state) {
  PreparerFichiers();
  int64_t pic = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<essai::TStandBaseCompleteKS>();
    AjouterReferences(*stand->Base());
    banc::TPicMemoire mesure;
    state.ResumeTiming();
    LireSqliteBanc(*stand->Base());
    pic = std::max(pic, mesure.PicOctets());
    state.PauseTiming();
    if (NombreLignesLues(*stand->Base()) != NombreLignesBanc()) state.SkipWithError("rows missing");
    stand.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  CompteursLignes(state);
  banc::CompteursFichier(state, TFile::GetSize(Fichiers().Sqlite), pic);
}

void Fichier_LireEntier(benchmark::State& state) {
  PreparerFichiers();
  banc::MesurerLectureEntiere(state, Fichiers().Base);
}

BENCHMARK(Base_Ouvrir)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Sqlite_Ouvrir)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Fichier_LireEntier)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace ks::bench_demarrage_base

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  std::printf("\nMedians of the runs (ms, CPU / real); ratio = the other's time / ours\n");
  const auto ligne = [&](const char* ANom, const char* ANous, const char* AAutre) {
    const auto nous = rapporteur.Mediane(ANous), autre = rapporteur.Mediane(AAutre);
    const auto nousR = rapporteur.MedianeReelle(ANous), autreR = rapporteur.MedianeReelle(AAutre);
    if (!nous || !autre) return;
    std::printf("%-22s %9.1f / %9.1f  against %9.1f / %9.1f  CPU %5.2fx  real %5.2fx\n", ANom, *nous, *nousR, *autre,
                *autreR, *autre / *nous, *autreR / *nousR);
  };
  ligne("open / SQLite", "Base_Ouvrir", "Sqlite_Ouvrir");
  ligne("open / whole read", "Base_Ouvrir", "Fichier_LireEntier");
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
