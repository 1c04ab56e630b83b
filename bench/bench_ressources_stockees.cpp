// Reading 50,000 stored resources into the resources table through the
// planning's descriptors, beside SQLite reading the same rows into the same
// row records in the same run.
//
//  - Xi_LectureCourante: a block of the current layout (a sixth of rooms, a
//    third of teachers, the rest groups and classes; every reference of the
//    rows resolved: civility, status, place, calendar, site, profile,
//    templates, hourly cost) read into an empty table.
//  - Xi_LectureAvant10: the same rows in the layout of files below 10.0.0,
//    with its post-read actions: every teacher and room gets its login
//    through a fake authenticators' service (a test cipher), every room's
//    managers' text ("r<i>@x.fr") a staff member, its login and its link.
//  - Sqlite_LectureCourante: one in-memory SQLite table with the columns of
//    the current layout, every row selected back into a TypeRessource, each
//    reference resolved from Ident to article number through a hash map of
//    the referenced table, as the descriptor resolves them through the
//    table's ident index.
//  - Xi_InsertionSeule: the rows the reading leaves, only inserted into an
//    empty table (the cost both sides share).
// The base and its reference rows are made outside the timed part of each
// run. At the end: the CPU medians and the ratio to SQLite (goal: at least
// twice SQLite on the current layout).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unordered_map>
#include <vector>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "core/testing/FormateursTest.h"
#include "model/Model.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/stockage/NetTableKS_Ressource.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_StatutProfesseur.h"
#include "model/testing/StockageEssai.h"

namespace ks::bench_ressources_stockees {

// Shared by both stored blocks, the SQLite table, the row-count checks and the item rates, so that
// the lines measure the same amount of work. Changing it changes them together.
constexpr int NombreRessources = 50'000;

// A base at a data version with the reference rows (Idents as in the tests).
struct TStandBanc {
  // Member order matters. The cipher is built before the base and destroyed after it, while
  // Service, declared last, lets go of its reference before Stand is torn down. Service is filled
  // in the constructor's body because it needs a table of the finished base.
  test::TChiffreurValeursEssai Chiffreur;
  essai::TStandStockage Stand;
  Ptr<essai::TServiceAuthentifiantEssai> Service;

  // Builds the base at the given version, replaces the authenticators' service, then leaves known
  // reference rows for the resources to point to. The version must be the one whose layout the
  // block was written in, since the descriptor that reads the block comes from this stand.
  explicit TStandBanc(const TypeVersion& AVersion) : Stand(AVersion) {
    TBaseXiKS& b = *Stand.Base.Base;
    Service = Nouveau<essai::TServiceAuthentifiantEssai>(b.XiAuthentifiant(), false);
    // The proxy is made for the interface's IID and then given the test service as its
    // implementation. The cast picks the interface part of the object, whose address can differ
    // from that of the object itself.
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceAuthentifiant::IID);
    proxy->SetImplementation(static_cast<IServiceAuthentifiant*>(Service.get()));
    Stand.Proxies.AjouterProxy(proxy.get());
    // These six tables are emptied first, so that the row added to each below is its only one and
    // the only one marked as default. The element type is written out because the tables are of
    // different classes and a braced list could not deduce their common base.
    for (auto* t : std::initializer_list<TXiClientServeur_*>{b.XiStatutProfesseur(), b.XiCalendrier(), b.XiSite(),
                                                             b.XiAutorisationProfesseur(), b.XiMaquetteReleve(),
                                                             b.XiMaquetteBulletin()})
      t->Vider();
    // The number given to each call is the Ident of the row, and RessourceBanc refers to these
    // same numbers: 3 civility, 4 status, 5 place, 8 calendar, 9 site, 10 profile, 12 and 13
    // templates, 14 hourly cost. Change one here and the matching field there must follow, or the
    // reference resolves to nothing.
    essai::AjouterBrutEssai(b.XiCivilite(), 3, [](TypeCivilite& r) { r.Nom = QStringLiteral("M."); });
    essai::AjouterBrutEssai(b.XiStatutProfesseur(), 4, [](TypeStatutProfesseur& r) { r.Nom = QStringLiteral("S"); });
    essai::AjouterBrutEssai(b.XiLieu(), 5, [](auto&) {});
    essai::AjouterBrutEssai(b.XiCalendrier(), 8, [](TypeCalendrier& r) { r.EstParDefaut = true; });
    essai::AjouterBrutEssai(b.XiSite(), 9, [](TypeSite& r) { r.EstParDefaut = true; });
    essai::AjouterBrutEssai(b.XiAutorisationProfesseur(), 10, [](TypeAutorisationProfesseur& r) {
      r.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
    });
    essai::AjouterBrutEssai(b.XiMaquetteReleve(), 12, [](auto& r) { r.EstParDefaut = true; });
    essai::AjouterBrutEssai(b.XiMaquetteBulletin(), 13, [](auto& r) { r.EstParDefaut = true; });
    essai::AjouterBrutEssai(b.XiCoutHoraire(), 14, [](auto&) {});
  }
};

// The genres repeat every six rows: i = 0 to 5 gives 5, 0, 2, 1, 0, 1. The test for 5 comes first,
// so a multiple of six never reaches the parity test. Over 50,000 rows that makes 8,334 of genre
// 5, 16,667 of genre 0, 8,333 of genre 2 and 16,666 of genre 1.
uint32_t GenreBanc(int i) { return i % 6 == 0 ? 5u : i % 3 == 1 ? 0u : i % 2 == 0 ? 2u : 1u; }

// Makes row i from its index alone, with nothing random. The stored block and the SQLite table
// both call it, which is what keeps the two sides reading the same rows. Fields not assigned here
// keep the record's defaults.
TypeNetRessource RessourceBanc(int i) {
  TypeNetRessource e;
  // Idents run from 1 to 50,000, so none is 0 and none repeats. Xi_InsertionSeule relies on the
  // largest being equal to NombreRessources.
  e.Ident = uint32_t(i + 1);
  e.Genre = GenreBanc(i);
  e.Nom = QStringLiteral("Ressource %1").arg(i);
  e.Code = QStringLiteral("R%1").arg(i);
  e.EffectifSaisi = i % 40;
  e.MaxHeuresJour = 8;
  e.MaxHeuresHebdo = 40;
  e.Email = QStringLiteral("r%1@x.fr").arg(i);
  e.QuotiteService = 1080;
  e.IdentCivilite = 3;
  e.IdentStatut = 4;
  // Only genre 0 has a first name. The other genres carry an empty text, so a reader that reuses a
  // record must still assign the field.
  e.Prenom = e.Genre == 0 ? QStringLiteral("Prénom") : QString();
  e.Adresse.Adresse1 = QStringLiteral("1 rue des Écoles");
  e.Adresse.IdentLieu = 5;
  e.Telephone.Portable.Indicatif = QStringLiteral("+33");
  e.IdentCalendrier = 8;
  e.IdentSite = 9;
  e.NombreSalles = 1;
  e.Couleur = 0x00FF00;
  // Despite its name this holds a reference, the Ident of the hourly cost row made by TStandBanc,
  // and not an amount.
  e.CoutHoraire = 14;
  e.IdentMaquetteReleve = 12;
  e.IdentMaquetteBulletin = 13;
  e.IdentAutorisation = 10;
  e.ECTSNoteSeuilRattrapage = 2560;
  return e;
}

// Derives the old record from the current one, so that Ident, genre, names and address agree row
// by row between the two layouts. Telephone, colour, hourly cost, templates and profile are not
// carried over, so the two blocks do not hold equal data.
TypeNetRessourceAvant_10_0_0 RessourceAncienneBanc(int i) {
  const TypeNetRessource c = RessourceBanc(i);
  TypeNetRessourceAvant_10_0_0 e;
  e.Ident = c.Ident;
  e.Genre = c.Genre;
  e.Nom = c.Nom;
  e.Code = c.Code;
  e.EffectifSaisi = c.EffectifSaisi;
  e.MaxHeuresJour = c.MaxHeuresJour;
  e.MaxHeuresHebdo = c.MaxHeuresHebdo;
  e.Email = c.Email;
  e.QuotiteService = 1800;
  e.IdentCivilite = 3;
  e.IdentStatut = 4;
  e.Prenom = c.Prenom;
  e.Adresse = c.Adresse;
  e.IdentCalendrier = 8;
  e.IdentSite = 9;
  e.NombreSalles = 1;
  e.MotDePasse = QStringLiteral("secret");
  if (e.Genre == 5) e.EmailResponsable = QStringLiteral("resp%1@x.fr").arg(i);
  return e;
}

// The block of a table: head, then each row behind its marker.
template <class T, class F>
QByteArray BlocBanc(F AFabrique) {
  QByteArray bloc;
  // Both words of the head hold the row count here. They are copied with the rest as raw memory,
  // so the block is in the byte order of the machine that runs the benchmark.
  const uint32_t tete[2] = {uint32_t(NombreRessources), uint32_t(NombreRessources)};
  bloc.append(reinterpret_cast<const char*>(tete), 8);
  // Copied into a 32-bit local so that there is an address to append from and exactly four bytes
  // are written before each row, as the append below assumes.
  const uint32_t marqueur = MarqueurArticleEcrit;
  for (int i = 0; i < NombreRessources; ++i) {
    const T e = AFabrique(i);
    const std::vector<uint8_t> o = OctetsEnregistrementStocke(e);
    bloc.append(reinterpret_cast<const char*>(&marqueur), 4);
    bloc.append(reinterpret_cast<const char*>(o.data()), qsizetype(o.size()));
  }
  return bloc;
}

// Built at the first call and kept until the process ends. The benchmarks call it before entering
// their timed loop, so encoding the 50,000 rows is not counted, and later runs reuse the same
// bytes.
const QByteArray& BlocCourant() {
  static const QByteArray bloc = BlocBanc<TypeNetRessource>(RessourceBanc);
  return bloc;
}
const QByteArray& BlocAncien() {
  static const QByteArray bloc = BlocBanc<TypeNetRessourceAvant_10_0_0>(RessourceAncienneBanc);
  return bloc;
}

// Times the descriptor's Deserialiser call against a new base in each iteration. The caller must
// pass a version and a block that go together: {12, 0, 2, 0} with the current layout, {9, 0, 0}
// with the one below 10.0.0.
void LireBlocBanc(benchmark::State& state, const TypeVersion& AVersion, const QByteArray& ABloc) {
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<TStandBanc>(AVersion);
    // A new stream for each iteration, loaded with the whole block, so that reading starts again
    // at the head.
    test::Banc<TBinaryFormatter> flux;
    flux.Charger(ABloc);
    TNetXi* descripteur = stand->Stand.Descripteur("RESSOURCE");
    state.ResumeTiming();
    descripteur->Deserialiser(flux.formateur, TFSTout::Class());
    state.PauseTiming();
    // Checked before the stand is released, with the clock stopped. A reading that lost rows would
    // otherwise pass for a fast one.
    if (stand->Stand.Base->XiRessource()->NombreArticles() != NombreRessources) state.SkipWithError("rows missing");
    stand.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * NombreRessources);
}

void Xi_LectureCourante(benchmark::State& state) { LireBlocBanc(state, {12, 0, 2, 0}, BlocCourant()); }

// The floor both sides share: the rows already converted (those the reading
// leaves), only inserted into an empty table.
void Xi_InsertionSeule(benchmark::State& state) {
  // The rows come from one real reading of the current block, made once before the loop and
  // therefore untimed. They are copied out by value, since the stand they were read in is
  // destroyed when the lambda returns.
  static const std::vector<TypeRessource> lignes = [] {
    TStandBanc stand({12, 0, 2, 0});
    test::Banc<TBinaryFormatter> flux;
    flux.Charger(BlocCourant());
    stand.Stand.Descripteur("RESSOURCE")->Deserialiser(flux.formateur, TFSTout::Class());
    std::vector<TypeRessource> v;
    TXiRessource* t = stand.Stand.Base->XiRessource();
    for (uint32_t n : t->Numeros()) v.push_back(t->Lire(n));
    return v;
  }();
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<TStandBanc>(TypeVersion{12, 0, 2, 0});
    TXiRessource* table = stand->Stand.Base->XiRessource();
    // The rows keep the Idents they were read with, up to 50,000, so the last ident is set once
    // before the clock starts. The SQLite loop raises it row by row inside its timing.
    table->SetDernierIdent(uint32_t(NombreRessources));
    state.ResumeTiming();
    for (const TypeRessource& r : lignes) table->Ajouter(r);
    state.PauseTiming();
    stand.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * NombreRessources);
}
void Xi_LectureAvant10(benchmark::State& state) { LireBlocBanc(state, {9, 0, 0}, BlocAncien()); }

// --- SQLite ----------------------------------------------------------------------------

const char* const cColonnesBanc =
    "IDENT, IDENTIFIANT, NOM, LIBELLELONG, CODE, EFFECTIFSAISI, ESTPUBLIE, MAXHEURESJOUR, MAXHEURESHEBDO, "
    "DOMAINEMODIFIE, IDENTPROPRIETAIRE, GENRE, QUOTITESERVICE, QUOTITET1, QUOTITET1MAXHEBDO, QUOTITET1MAXCYCLE, "
    "QUOTITET2, QUOTITET3, NOMBREMOISDETRAVAIL, QUOTITEMENSUELLE, MODECALCULHS, IDENTCIVILITE, IDENTSTATUT, PRENOM, "
    "EMAIL, NOMJF, ADRESSE1, ADRESSE2, ADRESSE3, ADRESSE4, CODEPOSTAL, IDENTLIEU, IDENTPAYS, IDENTPROVINCE, "
    "TELEPHONEFIXE, TELEPHONEPORTABLEINDICATIF, TELEPHONEPORTABLENUMERO, TELEPHONEBUREAU, INFONAISSANCEDATE, "
    "IDENTNAISSLIEU, IDENTCALENDRIER, LIENSSELONELEVES, NOMBRESALLES, PROTECTION, IDENTSITE, JOURSPARANMAXIMUM, "
    "JOURSPARSEMAINEMAXIMUM, DEMIJOURSPARSEMAINEMAXIMUM, AVECRECEPTIONSMS, AVECRECEPTIONEMAIL, "
    "ACCESSIBLEALARESERVATION, COULEUR, IDENTCOUTHORAIRE, PERIODEZOLDEPORTESALLE, MEMO, CODEFISCAL, IDENTMAQRELEVE, "
    "IDENTMAQBULLETIN, IDENTPHOTO, IDENTAUTORISATION, ECTSATTRIBUTIONMODULE, ECTSAVECRATTRAPAGE, "
    "ECTSNOTESEUILRATTRAPAGE";
// Must equal the number of names in cColonnesBanc, as it sets how many placeholders the INSERT
// gets: one written in the text and 62 added by the loop. A column added to the list needs this
// count, a bind in BaseSqliteBanc and a read in Sqlite_LectureCourante, all at the same position.
constexpr int cNombreColonnesBanc = 63;

// Creates and fills the table at the first call and returns the same connection afterwards. The
// columns are declared without a type, so SQLite applies no conversion and keeps integers, reals
// and texts as they were bound.
sqlite3* BaseSqliteBanc() {
  static sqlite3* base = [] {
    sqlite3* b = banc::OuvrirSqliteMemoire();
    banc::ExecSqlite(b, (std::string("CREATE TABLE RESSOURCE (") + cColonnesBanc + ")").c_str());
    banc::ExecSqlite(b, "BEGIN");
    std::string insertion = std::string("INSERT INTO RESSOURCE (") + cColonnesBanc + ") VALUES (?";
    for (int c = 1; c < cNombreColonnesBanc; ++c) insertion += ", ?";
    insertion += ")";
    banc::InsererLignesSqlite(b, insertion.c_str(), NombreRessources, [](sqlite3_stmt* s, int i) {
      const TypeNetRessource e = RessourceBanc(i);
      // SQLite numbers parameters from 1, and this lambda binds from the second one, IDENTIFIANT,
      // leaving IDENT out. Each helper moves c on by one, so the calls must follow the order of
      // cColonnesBanc; the last one binds parameter 63.
      int c = 2;
      auto texte = [&](const QString& t) {
        const QByteArray u = t.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy at once. The UTF-8 bytes belong to a
        // local that is gone when the helper returns, before the statement is stepped.
        sqlite3_bind_text(s, c++, u.constData(), int(u.size()), SQLITE_TRANSIENT);
      };
      auto entier = [&](int64_t v) { sqlite3_bind_int64(s, c++, v); };
      texte(e.Identifiant), texte(e.Nom), texte(e.LibelleLong), texte(e.Code);
      entier(e.EffectifSaisi), entier(e.EstPublie.Octet), entier(e.MaxHeuresJour), entier(e.MaxHeuresHebdo);
      entier(e.DomaineModifie.FValeur), entier(e.IdentProprietaire), entier(e.Genre);
      for (int32_t q : {e.QuotiteService, e.QuotiteT1, e.QuotiteT1MaxHebdo, e.QuotiteT1MaxCycle, e.QuotiteT2,
                        e.QuotiteT3, e.NombreMoisDeTravail, e.QuotiteMensuelle})
        entier(q);
      entier(e.ModeCalculHS), entier(e.IdentCivilite), entier(e.IdentStatut);
      texte(e.Prenom), texte(e.Email), texte(e.NomJF);
      texte(e.Adresse.Adresse1), texte(e.Adresse.Adresse2), texte(e.Adresse.Adresse3), texte(e.Adresse.Adresse4);
      texte(e.Adresse.CodePostal);
      entier(e.Adresse.IdentLieu), entier(e.Adresse.IdentPays), entier(e.Adresse.IdentProvince);
      texte(e.Telephone.Fixe), texte(e.Telephone.Portable.Indicatif), texte(e.Telephone.Portable.Numero);
      texte(e.Telephone.Bureau);
      sqlite3_bind_double(s, c++, double(e.InfoNaissance.Date));
      entier(e.InfoNaissance.IdentLieu), entier(e.IdentCalendrier), entier(e.LiensSelonEleves.Octet);
      entier(e.NombreSalles), entier(e.Protection), entier(e.IdentSite), entier(e.JoursParAnMaximum);
      entier(e.JoursParSemaineMaximum), entier(e.DemiJoursParSemaineMaximum), entier(e.AvecReceptionSMS.Octet);
      entier(e.AvecReceptionEMAIL.Octet), entier(e.AccessibleALaReservation.Octet), entier(e.Couleur);
      entier(e.CoutHoraire), entier(e.PeriodeZOLDeporte);
      texte(e.Memo), texte(e.CodeFiscal);
      entier(e.IdentMaquetteReleve), entier(e.IdentMaquetteBulletin), entier(e.IdentPhoto), entier(e.IdentAutorisation);
      entier(e.ECTSAttributionParModule.Octet), entier(e.ECTSAvecRattrapage.Octet), entier(e.ECTSNoteSeuilRattrapage);
    });
    banc::ExecSqlite(b, "COMMIT");
    return b;
  }();
  return base;
}

// Takes the length from SQLite rather than looking for a terminator. The decoding makes a copy,
// which is needed because SQLite's own buffer lasts only until the next step or the finalize.
QString TexteSqliteBanc(sqlite3_stmt* s, int c) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
}

void Sqlite_LectureCourante(benchmark::State& state) {
  sqlite3* base = BaseSqliteBanc();
  const std::string requete = std::string("SELECT ") + cColonnesBanc + " FROM RESSOURCE";
  for (auto _ : state) {
    state.PauseTiming();
    auto stand = std::make_unique<TStandBanc>(TypeVersion{12, 0, 2, 0});
    TBaseXiKS& b = *stand->Stand.Base.Base;
    // Ident to article number of each referenced table, as its ident index answers.
    const auto carte = [](TXiClientServeur_* ATable) {
      std::unordered_map<uint32_t, uint32_t> m;
      for (uint32_t n : ATable->Numeros()) m.emplace(ATable->IdentContenu(ATable->GetDonneesArticle(n)), n);
      return m;
    };
    TXiRessource* table = b.XiRessource();
    state.ResumeTiming();
    // The maps are built with the clock running, so their cost counts on the SQLite side, as do
    // preparing and finalizing the statement.
    const auto civilites = carte(b.XiCivilite()), statuts = carte(b.XiStatutProfesseur()), lieux = carte(b.XiLieu()),
               calendriers = carte(b.XiCalendrier()), sites = carte(b.XiSite()), profils = carte(b.XiAutorisationProfesseur()),
               releves = carte(b.XiMaquetteReleve()), bulletins = carte(b.XiMaquetteBulletin()),
               couts = carte(b.XiCoutHoraire());
    // An Ident that the map lacks gives article number 0, the value for no reference, instead of
    // an error.
    const auto numero = [](const std::unordered_map<uint32_t, uint32_t>& AM, int64_t AIdent) {
      const auto it = AM.find(uint32_t(AIdent));
      return it == AM.end() ? 0u : it->second;
    };
    sqlite3_stmt* s = banc::PreparerSqlite(base, requete.c_str());
    // One record serves for all the rows, which saves building one each time. Every field must
    // then be assigned on each turn: a field left out would keep the previous row's value, such as
    // a teacher's first name showing up on the next room.
    TypeRessource r;
    // Stops at the end of the rows and equally on an error, since both return something other than
    // SQLITE_ROW. The row count checked after the loop is what tells them apart.
    while (sqlite3_step(s) == SQLITE_ROW) {
      // Result columns are numbered from 0, unlike the parameters of the INSERT, so IDENT is
      // column 0 here.
      int c = 0;
      auto entier = [&] { return sqlite3_column_int64(s, c++); };
      auto texte = [&] { return TexteSqliteBanc(s, c++); };
      // Every field is a column: no genre defaults to start from.
      r.Ident = uint32_t(entier());
      // Several reads share a statement through the comma operator, which evaluates from left to
      // right, so the columns are consumed in order. Passing two of these reads as arguments of
      // one call would lose that guarantee.
      r.Identifiant = texte(), r.Nom = texte(), r.LibelleLong = texte(), r.Code = texte();
      r.EffectifSaisi = int32_t(entier());
      r.EstPublie = Boolean::DepuisOctet(uint8_t(entier()));
      r.MaxHeuresJour = int32_t(entier()), r.MaxHeuresHebdo = int32_t(entier());
      // The set of domains passes through SQLite's signed 64-bit integer. A value with its top bit
      // set is stored as negative and gets the same bits back from the cast.
      r.DomaineModifie = TypeDomaine::DepuisValeur(uint64_t(entier()));
      r.Proprietaire = uint32_t(entier());
      r.Genre = TypeGenreRessource(entier());
      r.QuotiteService = int32_t(entier()), r.QuotiteT1 = int32_t(entier()), r.QuotiteT1MaxHebdo = int32_t(entier());
      r.QuotiteT1MaxCycle = int32_t(entier()), r.QuotiteT2 = int32_t(entier()), r.QuotiteT3 = int32_t(entier());
      r.NombreMoisDeTravail = int32_t(entier()), r.QuotiteMensuelle = int32_t(entier());
      r.ModeCalculHS = TypeModeCalculHS(entier());
      r.NumeroCivilite = numero(civilites, entier()), r.NumeroStatut = numero(statuts, entier());
      r.Prenom = texte(), r.Email = texte(), r.NomJF = texte();
      r.Adresse.Adresse1 = texte(), r.Adresse.Adresse2 = texte(), r.Adresse.Adresse3 = texte();
      r.Adresse.Adresse4 = texte(), r.Adresse.CodePostal = texte();
      // The place is resolved through its map, whereas country and province are taken as stored,
      // as are the owner and the photo below: TStandBanc makes no rows for these.
      r.Adresse.Ville = numero(lieux, entier()), r.Adresse.NumeroPays = uint32_t(entier());
      r.Adresse.NumeroProvince = uint32_t(entier());
      // The stored prefix has a plus sign and the record's does not: "+33" becomes "33".
      r.Telephone.Fixe = texte(), r.Telephone.Portable.Indicatif = texte().remove(u'+');
      r.Telephone.Portable.Numero = texte(), r.Telephone.Bureau = texte();
      // The one real column is read without a helper, so it has to advance c itself.
      r.InfoNaissance.Date = sqlite3_column_double(s, c++);
      r.InfoNaissance.NumeroLieu = numero(lieux, entier());
      r.NumeroCalendrier = numero(calendriers, entier());
      r.LiensSelonEleves = Boolean::DepuisOctet(uint8_t(entier()));
      r.NombreSalles = int32_t(entier());
      r.Protection = TypeProtectionAcces(entier());
      r.NumeroSite = numero(sites, entier());
      r.JoursParAnMaximum = int32_t(entier()), r.JoursParSemaineMaximum = int32_t(entier());
      r.DemiJoursParSemaineMaximum = int32_t(entier());
      r.AvecReceptionSMS = Boolean::DepuisOctet(uint8_t(entier()));
      r.AvecReceptionEMAIL = Boolean::DepuisOctet(uint8_t(entier()));
      r.AccessibleALAReservation = Boolean::DepuisOctet(uint8_t(entier()));
      r.Couleur = TColor(entier());
      r.CoutHoraire = numero(couts, entier());
      r.PeriodeZOLDeporte = TypePeriodeZOLDeporte(entier());
      r.Memo = texte(), r.CodeFiscal = texte();
      r.NumeroMaquetteReleve = numero(releves, entier()), r.NumeroMaquetteBulletin = numero(bulletins, entier());
      r.NumeroPhoto = uint32_t(entier()), r.NumeroAutorisation = numero(profils, entier());
      r.ECTSAttributionParModule = Boolean::DepuisOctet(uint8_t(entier()));
      r.ECTSAvecRattrapage = Boolean::DepuisOctet(uint8_t(entier()));
      r.ECTSNoteSeuilRattrapage = uint16_t(entier());
      // The last ident is only ever raised, so the order in which the SELECT returns the rows does
      // not matter: Idents 3 then 2 leave it at 3.
      if (r.Ident > table->DernierIdent()) table->SetDernierIdent(r.Ident);
      table->Ajouter(r);
    }
    sqlite3_finalize(s);
    state.PauseTiming();
    // The table belongs to the stand, so it has to be counted before the reset on the next line
    // destroys both.
    if (table->NombreArticles() != NombreRessources) state.SkipWithError("rows missing");
    stand.reset();
    if (state.error_occurred()) break;  // the timer is not touched once skipped
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * NombreRessources);
}

// The function names registered here are also looked up as text in main, in full for
// Xi_InsertionSeule and Xi_LectureAvant10 and by the common ending LectureCourante for the pair
// compared. Renaming a function means changing the text there.
BENCHMARK(Xi_LectureCourante)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Sqlite_LectureCourante)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Xi_InsertionSeule)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(Xi_LectureAvant10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace ks::bench_ressources_stockees

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Comes before the benchmarks run, as each of them builds bases of the model.
  ks::InitialiserModel();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  rapporteur.ImprimerRapportSqlite("50,000 resources read into the resources table", "ours", {"LectureCourante"});
  // The median may be absent, for instance when a filter on the command line left this benchmark
  // out; its line is then not printed.
  if (const auto insertion = rapporteur.Mediane("Xi_InsertionSeule"))
    std::printf("%-24s %12.3f (the converted rows only inserted: the floor both share)\n", "InsertionSeule", *insertion);
  if (const auto ancien = rapporteur.Mediane("Xi_LectureAvant10"))
    std::printf("%-24s %12.3f (layout below 10.0.0, with its post-read actions)\n", "LectureAvant10", *ancien);
  return 0;
}
