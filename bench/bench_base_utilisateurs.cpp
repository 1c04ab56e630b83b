// A users base of 20,000 users, 500 groups and 60,000 assignments (three data
// servers per user out of twenty) received whole from a stream, as a copy
// receives it from its owner: the stream read into plain rows with the
// server states, then merged into the copy's rows by ident, as the fetch
// of the whole base does (Xi_ChargerFusionner), or read into a temporary
// base taking the place of the copy's content, as the fetch of a part does
// (Xi_ChargerRemplacer); beside
// SQLite loading the same rows from an in-memory base into the same
// records, assignments' idents turned into row positions through a hash map
// (Sqlite_ChargerFusionner). Goal: the users base at least 2 times SQLite.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "BancSqlite.h"
#include "RapporteurMedianes.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/system/Stream.h"
#include "core/testing/ChiffreurValeursEssai.h"
#include "model/Model.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"

namespace {

using namespace ks;

// The sizes also give the expected result: the checks at the end of each benchmark compare the
// assignments loaded with cUtilisateurs * cAffectationsParUtilisateur, 20,000 * 3 = 60,000.
constexpr int cUtilisateurs = 20000;
constexpr int cGroupes = 500;
constexpr int cServeurs = 20;
constexpr int cAffectationsParUtilisateur = 3;  // 60,000 assignments

// Both sides' data, built once and shared by the three benchmarks: the source base serialized into
// flux, the copy that receives it, and the same rows in SQLite. Members are destroyed in reverse
// order, so the folder holding the source's file and the cipher outlive both bases.
struct BancBaseUtilisateurs {
  test::TChiffreurValeursEssai chiffreur;  // the users' logins and passwords
  QTemporaryDir dossier;
  Ptr<TInstanciateurBaseUTIKSClient> instanciateur = Nouveau<TInstanciateurBaseUTIKSClient>(nullptr);
  Ptr<TGestionBaseUtilisateurs> source;
  Ptr<TGestionBaseUtilisateurs> copie;
  std::vector<uint8_t> flux;
  sqlite3* sqlite = nullptr;

  BancBaseUtilisateurs() {
    Ptr<IInformationApplication> information(Nouveau<TInformationApplicationProvisoire>(
        TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{6, 0, 0, 1}));
    TSingletonDictionnaireExtensions::AjouterExtension(IInformationApplication::IID, information.get());
    // The transfer stream copies the source's file: the source has one, filled
    // with its saving at each change held, then saved once.
    source = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), dossier.path(), QStringLiteral("U.profils"), nullptr);
    source->Creer();
    source->Ouvrir(false);
    source->GetNetBaseUTI()->SuspendreEnregistrement();
    // The copy starts without rows; the Xi benchmarks fill it from flux. It is never emptied
    // between passes or between those benchmarks, so what one leaves is what the next one finds.
    copie = Nouveau<TGestionBaseUtilisateurs>(instanciateur.get(), QString(), QString(), nullptr);
    copie->Creer();
    TBaseXiUTI& base = *source->GetBaseXiUTI();
    // CreerArticle returns the number of the row in its table. These numbers are kept to read the
    // rows back for SQLite and to link the assignments.
    std::vector<uint32_t> serveurs, groupes;
    for (int s = 0; s < cServeurs; ++s) {
      TypeServeurDonnees serveur{};
      serveur.NomSysteme = QStringLiteral("Planning%1").arg(s);
      serveur.GUID = QStringLiteral("{%1}").arg(s);
      serveurs.push_back(base.ServeursDonnees()->CreerArticle(serveur));
    }
    for (int g = 0; g < cGroupes; ++g) {
      TypeGroupeUtilisateurs groupe{};
      groupe.Nom = QStringLiteral("Profil %1").arg(g);
      groupe.Autorisations = uint8_t(1 + g % 3);
      // 32 bytes, each the group's rank modulo 256: group 300 gets 32 times 44, and groups 0 and
      // 256 get zeros.
      groupe.Droits = TByteDynArray(32, uint8_t(g));
      groupes.push_back(base.Groupes()->CreerArticle(groupe));
    }
    sqlite = banc::OuvrirSqliteMemoire();
    // The BEGIN that ends this batch leaves a transaction open until the COMMIT after the
    // assignments, so the 80,520 rows (20 + 500 + 20,000 + 60,000) are written together.
    banc::ExecSqlite(sqlite,
                     "CREATE TABLE serveur(ident INTEGER PRIMARY KEY, guid TEXT, nomsysteme TEXT);"
                     "CREATE TABLE groupe(ident INTEGER PRIMARY KEY, nom TEXT, autorisations INTEGER, droits BLOB);"
                     "CREATE TABLE utilisateur(ident INTEGER PRIMARY KEY, genre INTEGER, nom TEXT, login BLOB, modelogin INTEGER,"
                     " mdp BLOB, modemdp INTEGER);"
                     "CREATE TABLE affectation(ident INTEGER PRIMARY KEY, serveur INTEGER, groupe INTEGER, utilisateur INTEGER);"
                     "BEGIN");
    // The callback leaves out parameter 1, the ident. SQLite's idents must equal those of the
    // users base, because the assignments store the latter as their links; a mismatch would make
    // the lookups of Sqlite_ChargerFusionner miss.
    banc::InsererLignesSqlite(sqlite, "INSERT INTO serveur VALUES(?, ?, ?)", cServeurs, [&](sqlite3_stmt* s, int i) {
      const TypeServeurDonnees& r = base.ServeursDonnees()->Lire(serveurs[size_t(i)]);
      // toUtf8() makes a temporary that dies at the end of the statement, so SQLITE_TRANSIENT is
      // needed for SQLite to take its own copy. The length -1 means up to the terminating zero.
      sqlite3_bind_text(s, 2, r.GUID.toUtf8().constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(s, 3, r.NomSysteme.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    });
    banc::InsererLignesSqlite(sqlite, "INSERT INTO groupe VALUES(?, ?, ?, ?)", cGroupes, [&](sqlite3_stmt* s, int i) {
      const TypeGroupeUtilisateurs& r = base.Groupes()->Lire(groupes[size_t(i)]);
      sqlite3_bind_text(s, 2, r.Nom.toUtf8().constData(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(s, 3, r.Autorisations);
      // The length is given explicitly because the rights may contain zero bytes, as those of
      // group 0 do.
      sqlite3_bind_blob(s, 4, r.Droits.data(), int(r.Droits.size()), SQLITE_TRANSIENT);
    });
    std::vector<uint32_t> utilisateurs;
    for (int u = 0; u < cUtilisateurs; ++u) {
      TypeUtilisateur utilisateur{};
      utilisateur.GenreUtilisateur = GenreUtilisateurStandard;
      utilisateur.Nom = QStringLiteral("Nom %1").arg(u);
      utilisateur.LoginUtilisateur.SetValeurEnClair(QStringLiteral("login%1").arg(u));
      utilisateur.MotDePasse.SetValeurEnClair(QStringLiteral("mdp%1").arg(u));
      utilisateurs.push_back(base.Utilisateurs()->CreerArticle(utilisateur));
    }
    // The rows' idents in SQLite are those of the users base (ranks from 1, as created).
    banc::InsererLignesSqlite(sqlite, "INSERT INTO utilisateur VALUES(?, ?, ?, ?, ?, ?, ?)", cUtilisateurs,
                              [&](sqlite3_stmt* s, int i) {
                                const TypeUtilisateur& r = base.Utilisateurs()->Lire(utilisateurs[size_t(i)]);
                                sqlite3_bind_int(s, 2, r.GenreUtilisateur);
                                sqlite3_bind_text(s, 3, r.Nom.toUtf8().constData(), -1, SQLITE_TRANSIENT);
                                // The encrypted bytes are stored as they stand, beside their
                                // FModeComparaison. The SQLite load can then put both straight
                                // back into the record, with no encryption in the timed loop.
                                const QByteArray& login = r.LoginUtilisateur.FValeurChiffree;
                                const QByteArray& mdp = r.MotDePasse.FValeurChiffree;
                                sqlite3_bind_blob(s, 4, login.constData(), int(login.size()), SQLITE_TRANSIENT);
                                // Bound on 64 bits, and read back the same way, so that an
                                // unsigned 32-bit value above 2,147,483,647 does not turn negative
                                // on the way.
                                sqlite3_bind_int64(s, 5, r.LoginUtilisateur.FModeComparaison);
                                sqlite3_bind_blob(s, 6, mdp.constData(), int(mdp.size()), SQLITE_TRANSIENT);
                                sqlite3_bind_int64(s, 7, r.MotDePasse.FModeComparaison);
                              });
    // This statement is run by hand, not through InsererLignesSqlite, so the ident is bound here
    // too, from 1 to 60,000.
    int rang = 0;
    sqlite3_stmt* insertion = banc::PreparerSqlite(sqlite, "INSERT INTO affectation VALUES(?, ?, ?, ?)");
    for (int u = 0; u < cUtilisateurs; ++u) {
      for (int k = 0; k < cAffectationsParUtilisateur; ++k) {
        TypeAffectationUtilisateur a{};
        a.NumeroUtilisateur = utilisateurs[size_t(u)];
        // The steps of 7 modulo 20 give each user three different servers: user 15 gets the
        // indexes 15, 2 (22 % 20) and 9 (29 % 20).
        a.NumeroServeurDonnees = serveurs[size_t((u + 7 * k) % cServeurs)];
        // Three consecutive groups, modulo 500: user 100 starts at 1300 % 500 = 300 and gets 300,
        // 301 and 302. As 13 and 500 share no factor, 500 successive users start at 500 different
        // groups, which spreads the assignments evenly, 120 per group.
        a.NumeroGroupeUtilisateurs = groupes[size_t((u * 13 + k) % cGroupes)];
        base.Affectations()->CreerArticle(a);
        sqlite3_bind_int(insertion, 1, ++rang);
        // The record links rows by number, while the SQLite table links them by ident, hence the
        // conversion of the three links. Loading has to do the reverse, which is part of what is
        // measured.
        sqlite3_bind_int(insertion, 2, int(base.ServeursDonnees()->IdentDepuisNumero(a.NumeroServeurDonnees)));
        sqlite3_bind_int(insertion, 3, int(base.Groupes()->IdentDepuisNumero(a.NumeroGroupeUtilisateurs)));
        sqlite3_bind_int(insertion, 4, int(base.Utilisateurs()->IdentDepuisNumero(a.NumeroUtilisateur)));
        sqlite3_step(insertion);
        // A statement that has been stepped must be reset before it can be bound and run again.
        sqlite3_reset(insertion);
      }
    }
    sqlite3_finalize(insertion);
    banc::ExecSqlite(sqlite, "COMMIT");
    // Saving resumes and the file is written before EcrireDansFlux: the stream is taken from the
    // source's file, so without this save it would not carry the rows just created.
    source->GetNetBaseUTI()->ReprendreEnregistrement();
    source->GetNetBaseUTI()->EnregistrerApresChangementHorsTransaction();
    TMemoryStream ecrit;
    source->EcrireDansFlux(&ecrit, false);
    const auto* octets = static_cast<const uint8_t*>(ecrit.Memory());
    // The bytes are copied out because ecrit, which owns them, ends with the constructor.
    flux.assign(octets, octets + ecrit.Size());
  }
  ~BancBaseUtilisateurs() {
    // sqlite3_close refuses to close while a prepared statement remains, so each one prepared on
    // this connection has to be finalized first, as the code here and in Sqlite_ChargerFusionner
    // does.
    sqlite3_close(sqlite);
    // Both bases are released here, before the members go, while the instantiator and the folder
    // they were given still exist.
    copie->Liberer();
    source->Liberer();
  }
};

// Built on the first call and held by a plain pointer, so that main can destroy it before
// FinaliserModel; a static object would only go after main returns. The pointer is not cleared by
// that delete, so Banc() must not be called afterwards.
BancBaseUtilisateurs& Banc() {
  static BancBaseUtilisateurs* banc = new BancBaseUtilisateurs;
  return *banc;
}

void Xi_ChargerFusionner(benchmark::State& AEtat) {
  BancBaseUtilisateurs& b = Banc();
  for (auto _ : AEtat) {
    // A new stream for each pass, so that reading starts again at the first byte.
    TMemoryStream flux(b.flux);
    b.copie->FusionnerDepuisFlux(&flux);
    benchmark::DoNotOptimize(b.copie->GetBaseXiUTI()->Affectations()->NombreArticles());
  }
  // Checked once, outside the timing. As the copy keeps its rows from pass to pass, this also
  // shows that merging matched them: rows added a second time would give 120,000 instead of
  // 60,000.
  if (b.copie->GetBaseXiUTI()->Affectations()->NombreArticles() != cUtilisateurs * cAffectationsParUtilisateur)
    AEtat.SkipWithError("copy incomplete");
}
BENCHMARK(Xi_ChargerFusionner)->Unit(benchmark::kMillisecond);

void Xi_ChargerRemplacer(benchmark::State& AEtat) {
  BancBaseUtilisateurs& b = Banc();
  for (auto _ : AEtat) {
    TMemoryStream flux(b.flux);
    // Here the content is replaced, not matched row by row, so the count must stay at 60,000
    // however many passes have run and whatever the copy held before.
    b.copie->LireDepuisFlux(&flux, false);
    benchmark::DoNotOptimize(b.copie->GetBaseXiUTI()->Affectations()->NombreArticles());
  }
  if (b.copie->GetBaseXiUTI()->Affectations()->NombreArticles() != cUtilisateurs * cAffectationsParUtilisateur)
    AEtat.SkipWithError("copy incomplete");
}
BENCHMARK(Xi_ChargerRemplacer)->Unit(benchmark::kMillisecond);

// The same rows read from SQLite into the same records: servers, groups and
// users with a hash map from ident to position, then the assignments with
// their three idents turned into positions.
void Sqlite_ChargerFusionner(benchmark::State& AEtat) {
  BancBaseUtilisateurs& b = Banc();
  for (auto _ : AEtat) {
    // Declared inside the loop: each pass starts from empty containers, and their growth and
    // destruction count in the time.
    std::vector<TypeServeurDonnees> serveurs;
    std::vector<TypeGroupeUtilisateurs> groupes;
    std::vector<TypeUtilisateur> utilisateurs;
    std::vector<TypeAffectationUtilisateur> affectations;
    // From ident to position in the vector above, counted from 1, so that 0 can stand for no row.
    std::unordered_map<uint32_t, uint32_t> numServeur, numGroupe, numUtilisateur;
    // The pointers SQLite returns for a column last only until the next step at most, so these
    // three helpers build an object owning its data at once.
    auto texte = [](sqlite3_stmt* s, int c) {
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)), sqlite3_column_bytes(s, c));
    };
    auto octets = [](sqlite3_stmt* s, int c) {
      // An empty blob comes back as a null pointer with a size of 0, which makes an empty range.
      const auto* p = static_cast<const uint8_t*>(sqlite3_column_blob(s, c));
      return TByteDynArray(p, p + sqlite3_column_bytes(s, c));
    };
    auto blocSqlite = [](sqlite3_stmt* s, int c) {
      return QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c));
    };
    sqlite3_stmt* s = banc::PreparerSqlite(b.sqlite, "SELECT ident, guid, nomsysteme FROM serveur");
    while (sqlite3_step(s) == SQLITE_ROW) {
      TypeServeurDonnees r{};
      r.Ident = uint32_t(sqlite3_column_int(s, 0));
      r.GUID = texte(s, 1);
      r.NomSysteme = texte(s, 2);
      // No column holds this state, so it is set by hand on each server.
      r.Synchronise = true;
      // Taken before push_back, size() + 1 is the position the row is about to get: with four
      // servers already read, the fifth gets 5. It must also come before r is moved from.
      numServeur[r.Ident] = uint32_t(serveurs.size() + 1);
      serveurs.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    s = banc::PreparerSqlite(b.sqlite, "SELECT ident, nom, autorisations, droits FROM groupe");
    while (sqlite3_step(s) == SQLITE_ROW) {
      TypeGroupeUtilisateurs r{};
      r.Ident = uint32_t(sqlite3_column_int(s, 0));
      r.Nom = texte(s, 1);
      r.Autorisations = uint8_t(sqlite3_column_int(s, 2));
      r.Droits = octets(s, 3);
      numGroupe[r.Ident] = uint32_t(groupes.size() + 1);
      groupes.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    s = banc::PreparerSqlite(b.sqlite, "SELECT ident, genre, nom, login, modelogin, mdp, modemdp FROM utilisateur");
    while (sqlite3_step(s) == SQLITE_ROW) {
      TypeUtilisateur r{};
      r.Ident = uint32_t(sqlite3_column_int(s, 0));
      r.GenreUtilisateur = uint8_t(sqlite3_column_int(s, 1));
      r.Nom = texte(s, 2);
      r.LoginUtilisateur.FValeurChiffree = blocSqlite(s, 3);
      r.LoginUtilisateur.FModeComparaison = uint32_t(sqlite3_column_int64(s, 4));
      r.MotDePasse.FValeurChiffree = blocSqlite(s, 5);
      r.MotDePasse.FModeComparaison = uint32_t(sqlite3_column_int64(s, 6));
      numUtilisateur[r.Ident] = uint32_t(utilisateurs.size() + 1);
      utilisateurs.push_back(std::move(r));
    }
    sqlite3_finalize(s);
    // Read last, since the links are resolved through the three maps, which must be complete by
    // then.
    s = banc::PreparerSqlite(b.sqlite, "SELECT ident, serveur, groupe, utilisateur FROM affectation");
    while (sqlite3_step(s) == SQLITE_ROW) {
      TypeAffectationUtilisateur r{};
      r.Ident = uint32_t(sqlite3_column_int(s, 0));
      // For an unknown ident, operator[] would add an entry and answer 0, a position no row has;
      // no error would be raised.
      r.NumeroServeurDonnees = numServeur[uint32_t(sqlite3_column_int(s, 1))];
      r.NumeroGroupeUtilisateurs = numGroupe[uint32_t(sqlite3_column_int(s, 2))];
      r.NumeroUtilisateur = numUtilisateur[uint32_t(sqlite3_column_int(s, 3))];
      affectations.push_back(r);
    }
    sqlite3_finalize(s);
    benchmark::DoNotOptimize(affectations.data());
    // Checked within the pass, because the vector does not outlive it.
    if (affectations.size() != size_t(cUtilisateurs * cAffectationsParUtilisateur)) AEtat.SkipWithError("rows missing");
  }
}
BENCHMARK(Sqlite_ChargerFusionner)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  ks::InitialiserModel();
  // Built before the benchmarks run, and after InitialiserModel because it creates bases of the
  // model.
  Banc();
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  // Only ChargerFusionner has a SQLite function of the same name. ChargerRemplacer is therefore
  // printed separately below, against Sqlite_ChargerFusionner, and only when both medians exist,
  // which a filtered run may not give. The ratio is SQLite's time over ours: 12 ms against 4 ms
  // prints 3.00x.
  rapporteur.ImprimerRapportSqlite("ratio = SQLite / users base (goal 2)", "users base", {"ChargerFusionner"});
  // The part's fetch: the same stream taking the place of the copy's content.
  if (const auto xi = rapporteur.Mediane("Xi_ChargerRemplacer"), sq = rapporteur.Mediane("Sqlite_ChargerFusionner");
      xi && sq)
    std::printf("%-24s %12.3f %12.3f %9.2fx\n", "ChargerRemplacer", *xi, *sq, *sq / *xi);
  // The bases must be gone before FinaliserModel takes down the model they were created under.
  delete &Banc();
  ks::FinaliserModel();
  benchmark::Shutdown();
  return 0;
}
