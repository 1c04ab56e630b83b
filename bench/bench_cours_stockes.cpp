// Reading 50,000 stored courses and 200,000 course-resource links (four a
// course among 200 resources) through the planning's descriptors, beside
// SQLite reading the same rows into the same row records in the same run.
//
//  - Xi_LectureCourante: the two blocks of the current layout (courses, then
//    links) read into empty tables; every reference of a course resolved
//    (subject, three weightings, typology, owner, creator, last modifier,
//    site), the links' resource and course.
//  - Sqlite_LectureCourante: two in-memory SQLite tables with the columns of
//    the current layout, every row selected back into a TypeCours or a
//    TypeRelationCours, each reference resolved from Ident to article number
//    through a hash map of the referenced table, as the descriptors resolve
//    them through the tables' ident indexes.
//  - Xi_LectureAvant12Conversion: the same rows in the layouts of files below
//    12.0.0 (one weighting, no order number: each counted among the links
//    already read), read while the base's grid is converted from Monday to
//    Saturday to Monday to Friday with twice the places an hour: every course
//    rescaled, re-placed and recorded for the conversion.
// The base and its reference rows are made outside the timed part of each
// run. At the end: the CPU medians and the ratio to SQLite (goal: at least
// twice SQLite on the current layout).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unordered_map>
#include <vector>

#include "BancCoursSqlite.h"
#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "model/Model.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/StockageEssai.h"

namespace ks::bench_cours_stockes {

constexpr int NombreCours = 50'000;
constexpr int LiensParCours = 4;
constexpr int NombreLiens = NombreCours * LiensParCours;
constexpr int NombreRessources = 200;
constexpr uint32_t PremiereRessource = 100;

// A base at a data version with the reference rows: subject 3, weighting 4
// (the default), typology 6 (the default), user copy 9, site 11, resources
// 100 to 299.
struct TStandBanc {
  essai::TStandStockage Stand;

  explicit TStandBanc(const TypeVersion& AVersion) : Stand(AVersion) {
    TBaseXiKS& b = *Stand.Base.Base;
    for (auto* t : std::initializer_list<TXiClientServeur_*>{b.XiMatiere(), b.XiPonderation(), b.XiTypologieCours(),
                                                             b.XiSite()})
      t->Vider();
    essai::AjouterBrutEssai(b.XiMatiere(), 3, [](auto&) {});
    b.XiPonderation()->SetNumeroPonderationParDefaut(
        essai::AjouterBrutEssai(b.XiPonderation(), 4, [](TypePonderation& r) { r.Numerateur = r.Denominateur = 60; }));
    b.XiTypologieCours()->SetNumeroTypologieParDefaut(
        essai::AjouterBrutEssai(b.XiTypologieCours(), 6, [](TypeTypologieCours& r) { r.Nom = QStringLiteral("Aucun"); }));
    essai::AjouterBrutEssai(b.XiCopieUtilisateur(), 9, [](auto&) {});
    essai::AjouterBrutEssai(b.XiSite(), 11, [](auto&) {});
    for (int i = 0; i < NombreRessources; ++i)
      essai::AjouterBrutEssai(b.XiRessource(), PremiereRessource + uint32_t(i), [](auto&) {});
  }
};

TypeNetCours CoursBanc(int i) {
  TypeNetCours e;
  e.Ident = uint32_t(i + 1);
  e.ParenteCours = TypeParenteCours::CoursSimple;
  e.Etat = i % 3 == 0 ? TypeEtatCours::APoser : TypeEtatCours::Pose;
  e.DomaineCours = TypeDomaine::DepuisValeur(0x1FFFE);
  e.DomainePotentiel = e.DomaineCours;
  e.CoursMobile = i % 7 == 0;
  e.Place = e.Etat == TypeEtatCours::APoser ? 120 : (i * 7) % 120;  // old grid: 20 a day, 6 days
  e.Duree = 2 + i % 3;
  e.NombreSemaines = 16;
  e.IdentMatiere = 3;
  e.IdentPonderationAvantApport = e.IdentPonderationApresApport = e.IdentPonderationT2 = 4;
  e.IdentTypologie = 6;
  e.Couleur = 0x00FF00;
  e.IdentProprietaire = 9;
  e.EffectifCours = uint32_t(i % 40);
  e.IdentCreateur = 9;
  e.GenreDernierModifiant = TypeGenreModifiant::dmRessource;
  e.IdentDernierModifiant = PremiereRessource;
  e.DateModif = 45000.5;
  e.IdentSite = 11;
  e.Memo = i % 10 == 0 ? QStringLiteral("Mémo du cours %1").arg(i) : QString();
  return e;
}

TypeNetCoursAvant12_0_0 CoursAncienBanc(int i) {
  const TypeNetCours c = CoursBanc(i);
  TypeNetCoursAvant12_0_0 e;
  e.Ident = c.Ident;
  e.ParenteCours = c.ParenteCours;
  e.Etat = c.Etat;
  e.DomaineCours = c.DomaineCours;
  e.DomainePotentiel = c.DomainePotentiel;
  e.CoursMobile = c.CoursMobile;
  e.Place = c.Place;
  e.Duree = c.Duree;
  e.NombreSemaines = c.NombreSemaines;
  e.IdentMatiere = 3;
  e.IdentPonderation = 4;
  e.IdentPonderationT2 = 4;
  e.IdentTypologie = 6;
  e.Couleur = c.Couleur;
  e.IdentProprietaire = 9;
  e.EffectifCours = c.EffectifCours;
  e.IdentCreateur = 9;
  e.GenreDernierModifiant = c.GenreDernierModifiant;
  e.IdentDernierModifiant = c.IdentDernierModifiant;
  e.DateModif = c.DateModif;
  e.IdentSite = 11;
  return e;
}

// Link k of course i: four distinct resources, the last one twice in a
// course of every tenth (order numbers 1 and 2).
TypeNetRelationCours LienBanc(int ALien) {
  const int i = ALien / LiensParCours, k = ALien % LiensParCours;
  TypeNetRelationCours e;
  e.Ident = uint32_t(ALien + 1);
  e.IdentCours = uint32_t(i + 1);
  const bool double_ = i % 10 == 0 && k == 3;
  e.IdentRessource = PremiereRessource + uint32_t((i * 3 + (double_ ? 2 : k)) % NombreRessources);
  e.NumeroOrdre = double_ ? 2 : 1;
  e.DomaineRelation = TypeDomaine::DepuisValeur(0x1FFFE);
  return e;
}

TypeNetRelationCoursAvant12_0_0 LienAncienBanc(int ALien) {
  const TypeNetRelationCours c = LienBanc(ALien);
  TypeNetRelationCoursAvant12_0_0 e;
  e.Ident = c.Ident;
  e.IdentRessource = c.IdentRessource;
  e.IdentCours = c.IdentCours;
  e.DomaineRelation = c.DomaineRelation;
  return e;
}

// The block of a table: head, then each row behind its marker.
template <class T, class F>
QByteArray BlocBanc(int ANombre, F AFabrique) {
  QByteArray bloc;
  const uint32_t tete[2] = {uint32_t(ANombre), uint32_t(ANombre)};
  bloc.append(reinterpret_cast<const char*>(tete), 8);
  const uint32_t marqueur = MarqueurArticleEcrit;
  for (int i = 0; i < ANombre; ++i) {
    const T e = AFabrique(i);
    const std::vector<uint8_t> o = OctetsEnregistrementStocke(e);
    bloc.append(reinterpret_cast<const char*>(&marqueur), 4);
    bloc.append(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
  }
  return bloc;
}

struct TBlocsBanc {
  QByteArray Cours, Liens;
};
const TBlocsBanc& BlocsCourants() {
  static const TBlocsBanc blocs{BlocBanc<TypeNetCours>(NombreCours, CoursBanc),
                                BlocBanc<TypeNetRelationCours>(NombreLiens, LienBanc)};
  return blocs;
}
const TBlocsBanc& BlocsAnciens() {
  static const TBlocsBanc blocs{BlocBanc<TypeNetCoursAvant12_0_0>(NombreCours, CoursAncienBanc),
                                BlocBanc<TypeNetRelationCoursAvant12_0_0>(NombreLiens, LienAncienBanc)};
  return blocs;
}

void LireBloc(TNetXi* ADescripteur, const QByteArray& ABloc) {
  test::Banc<TBinaryFormatter> flux;
  flux.Charger(ABloc);
  ADescripteur->Deserialiser(flux.formateur, TFSTout::Class());
}

void LireBlocsBanc(benchmark::State& state, const TypeVersion& AVersion, const TBlocsBanc& ABlocs, bool AConversion) {
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<TStandBanc>(AVersion);
    std::unique_ptr<TGestionConversionGrilleHoraire> conversion;
    TBaseXiKS* base = stand->Stand.Base.Base.get();
    if (AConversion) {
      auto* temps = stand->Stand.Base.Temps();
      temps->FPlacesParHeure = 2;
      temps->FHeuresParJour = 10;
      temps->FJoursOuvres.SetValeur(126);
      conversion = std::make_unique<TGestionConversionGrilleHoraire>(nullptr, base, 40, 10, uint8_t(62));
      conversion->AffecterDonneesLues();
      conversion->AffecterDonneesChoisies();
      temps->FPlacesParHeure = 4;
      temps->FJoursOuvres.SetValeur(62);
      InscrireConversionGrille(base, conversion.get());
    }
    TNetXi* cours = stand->Stand.Descripteur("COURS");
    TNetXi* liens = stand->Stand.Descripteur("RELATIONCOURS");
    state.ResumeTiming();
    LireBloc(cours, ABlocs.Cours);
    LireBloc(liens, ABlocs.Liens);
    state.PauseTiming();
    if (base->XiCours()->NombreArticles() != NombreCours || base->XiRelationCours()->NombreArticles() != NombreLiens)
      state.SkipWithError("rows missing");
    if (AConversion) RetirerConversionGrille(base);
    stand.reset();
    conversion.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (NombreCours + NombreLiens));
}

void Xi_LectureCourante(benchmark::State& state) { LireBlocsBanc(state, {12, 0, 1, 0}, BlocsCourants(), false); }
void Xi_LectureAvant12Conversion(benchmark::State& state) {
  LireBlocsBanc(state, {11, 0, 0, 0}, BlocsAnciens(), true);
}

// --- SQLite ----------------------------------------------------------------------------

const char* const cColonnesCoursBanc = banc::cColonnesCoursSqlite;
constexpr int cNombreColonnesCoursBanc = banc::cNombreColonnesCoursSqlite;
const char* const cColonnesLiensBanc = banc::cColonnesLiensCoursSqlite;

sqlite3* BaseSqliteBanc() {
  static sqlite3* base = [] {
    sqlite3* b = banc::OuvrirSqliteMemoire();
    banc::ExecSqlite(b, (std::string("CREATE TABLE COURS (") + cColonnesCoursBanc + ")").c_str());
    banc::ExecSqlite(b, (std::string("CREATE TABLE REL_COURS (") + cColonnesLiensBanc + ")").c_str());
    banc::ExecSqlite(b, "BEGIN");
    std::string insertion = std::string("INSERT INTO COURS (") + cColonnesCoursBanc + ") VALUES (?";
    for (int c = 1; c < cNombreColonnesCoursBanc; ++c) insertion += ", ?";
    insertion += ")";
    banc::InsererLignesSqlite(b, insertion.c_str(), NombreCours, [](sqlite3_stmt* s, int i) {
      const TypeNetCours e = CoursBanc(i);
      int c = 2;
      auto entier = [&](int64_t v) { sqlite3_bind_int64(s, c++, v); };
      entier(int64_t(e.ParenteCours)), entier(int64_t(e.Etat));
      entier(int64_t(e.DomaineCours.Valeur())), entier(int64_t(e.DomainePotentiel.Valeur()));
      entier(e.CoursMobile.Octet), entier(e.Compactabilite.Octets()[0]), entier(int64_t(e.Fractionnement));
      entier(e.Place), entier(e.Duree), entier(e.NombreSemaines), entier(e.IdentMatiere);
      entier(e.IdentPonderationAvantApport), entier(e.IdentPonderationApresApport), entier(e.IdentPonderationT2);
      entier(e.IdentTypologie), entier(e.IdentRegroupement), entier(int64_t(e.RaisonEchec)), entier(e.Couleur);
      entier(int64_t(e.Protection)), entier(e.IdentProprietaire);
      const QByteArray memo = e.Memo.toUtf8();
      sqlite3_bind_text(s, c++, memo.constData(), int(memo.size()), SQLITE_TRANSIENT);
      entier(e.EffectifCours), entier(int64_t(e.GenreCreateur)), entier(e.IdentDernierModifiant);
      entier(int64_t(e.GenreDernierModifiant)), entier(e.IdentCreateur);
      sqlite3_bind_double(s, c++, double(e.DateModif));
      entier(e.DerniereModif), entier(e.IdentSite), entier(int64_t(e.StatusExportationVelmara));
      entier(e.RespecterPauses.Octet), entier(e.AppelOblig.Octet);
    });
    banc::InsererLignesSqlite(
        b, (std::string("INSERT INTO REL_COURS (") + cColonnesLiensBanc + ") VALUES (?, ?, ?, ?, ?)").c_str(),
        NombreLiens, [](sqlite3_stmt* s, int i) {
          const TypeNetRelationCours e = LienBanc(i);
          sqlite3_bind_int64(s, 2, e.IdentRessource);
          sqlite3_bind_int64(s, 3, e.IdentCours);
          sqlite3_bind_int64(s, 4, int64_t(e.DomaineRelation.Valeur()));
          sqlite3_bind_int64(s, 5, e.NumeroOrdre);
        });
    banc::ExecSqlite(b, "COMMIT");
    return b;
  }();
  return base;
}

void Sqlite_LectureCourante(benchmark::State& state) {
  sqlite3* base = BaseSqliteBanc();
  const std::string requeteCours = std::string("SELECT ") + cColonnesCoursBanc + " FROM COURS";
  const std::string requeteLiens = std::string("SELECT ") + cColonnesLiensBanc + " FROM REL_COURS";
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<TStandBanc>(TypeVersion{12, 0, 1, 0});
    TBaseXiKS& b = *stand->Stand.Base.Base;
    // Ident to article number of each referenced table, as its ident index answers.
    const auto carte = [](TXiClientServeur_* ATable) {
      std::unordered_map<uint32_t, uint32_t> m;
      for (uint32_t n : ATable->Numeros()) m.emplace(ATable->IdentContenu(ATable->GetDonneesArticle(n)), n);
      return m;
    };
    TXiCours* cours = b.XiCours();
    TXiRelationCours* liens = b.XiRelationCours();
    state.ResumeTiming();
    const auto matieres = carte(b.XiMatiere()), ponderations = carte(b.XiPonderation()),
               typologies = carte(b.XiTypologieCours()), copies = carte(b.XiCopieUtilisateur()),
               sites = carte(b.XiSite()), ressources = carte(b.XiRessource());
    std::unordered_map<uint32_t, uint32_t> numerosCours;
    numerosCours.reserve(NombreCours);
    const auto numero = [](const std::unordered_map<uint32_t, uint32_t>& AM, int64_t AIdent) {
      const auto it = AM.find(uint32_t(AIdent));
      return it == AM.end() ? 0u : it->second;
    };
    sqlite3_stmt* s = banc::PreparerSqlite(base, requeteCours.c_str());
    TypeCours r;
    const banc::TCartesCoursSqlite cartes{matieres, ponderations, typologies, copies, sites, ressources};
    while (sqlite3_step(s) == SQLITE_ROW) {
      banc::LireCoursSqlite(s, cartes, r);
      if (r.Ident > cours->DernierIdent()) cours->SetDernierIdent(r.Ident);
      numerosCours.emplace(r.Ident, cours->Ajouter(r));
    }
    sqlite3_finalize(s);
    s = banc::PreparerSqlite(base, requeteLiens.c_str());
    TypeRelationCours l;
    while (sqlite3_step(s) == SQLITE_ROW) {
      l.Ident = uint32_t(sqlite3_column_int64(s, 0));
      l.NumeroRessource = numero(ressources, sqlite3_column_int64(s, 1));
      l.NumeroCours = numero(numerosCours, sqlite3_column_int64(s, 2));
      l.DomaineRelation = TypeDomaine::DepuisValeur(uint64_t(sqlite3_column_int64(s, 3)));
      l.NumeroOrdre = int32_t(sqlite3_column_int64(s, 4));
      if (l.Ident > liens->DernierIdent()) liens->SetDernierIdent(l.Ident);
      liens->Ajouter(l);
    }
    sqlite3_finalize(s);
    state.PauseTiming();
    if (cours->NombreArticles() != NombreCours || liens->NombreArticles() != NombreLiens)
      state.SkipWithError("rows missing");
    stand.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * (NombreCours + NombreLiens));
}

BENCHMARK(Xi_LectureCourante)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Sqlite_LectureCourante)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Xi_LectureAvant12Conversion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace ks::bench_cours_stockes

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("50,000 courses and 200,000 course-resource links read", "ours",
                                   {"LectureCourante"});
  if (const auto ancien = rapporteur.Mediane("Xi_LectureAvant12Conversion"))
    std::printf("%-28s %12.3f (layout below 12.0.0, with a grid conversion)\n", "LectureAvant12Conversion", *ancien);
  return 0;
}
