// The SQL source against real databases: a SQLite file made by the sqlite3
// command and a PostgreSQL cluster of the test's own, both filled by one
// script whose texts are written as the program writes SQL values (quotes,
// accents, NULL). Connection strings, the one-statement check, the row
// limit, read-only sessions, framed errors without the password, and the
// settings a saved format keeps.
#include "importexport/sql/SourceImportSQL.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

#include "core/options/Proprietes.h"
#include "core/testing/PostgreSQLEssai.h"
#include "core/testing/ProgressionTest.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "model/sql/StructureSQL.h"

namespace ks {
namespace source_import_sql_test {

// --- connection strings and statements ---

TEST(SourceImportSQL, ChainesDeConnexion) {
  const TypeConnexionSQL pg = LireChaineConnexionSQL(
      QStringLiteral(" driver = qpsql ; Host=127.0.0.1;Port=5433;Database=ecole;User=ks;Password=\" a;\"\"b \";"));
  EXPECT_EQ(pg.Driver, QStringLiteral("QPSQL"));
  EXPECT_EQ(pg.Host, QStringLiteral("127.0.0.1"));
  EXPECT_EQ(pg.Port, 5433);
  EXPECT_EQ(pg.Database, QStringLiteral("ecole"));
  EXPECT_EQ(pg.User, QStringLiteral("ks"));
  EXPECT_EQ(pg.Password, QStringLiteral(" a;\"b "));
  // Written back (with or without its password), it reads the same.
  const TypeConnexionSQL relue = LireChaineConnexionSQL(EcrireChaineConnexionSQL(pg, true));
  EXPECT_EQ(relue.Password, pg.Password);
  EXPECT_EQ(relue.Port, 5433);
  EXPECT_FALSE(EcrireChaineConnexionSQL(pg, false).contains(QStringLiteral("Password")));

  // Refused before anything connects, the password never in the message.
  const struct {
    const char* Chaine;
    const char* Message;
  } refus[] = {
      {"Driver=QSQLITE;Provider=SQLOLEDB", "Paramètre de connexion inconnu : Provider"},
      {"Driver=QSQLITE;Database=a;database=b", "Paramètre de connexion donné deux fois : database"},
      {"Driver=QPSQL;motdepasse-seul", "Paramètre de connexion sans valeur (Clé=Valeur attendu)."},
      {"Driver=QPSQL;Port=99999", "Port de connexion invalide : 99999"},
      {"Driver=QODBC;DSN=x", "Pilote de base de données inconnu : QODBC (QSQLITE ou QPSQL)"},
      {"Database=a.db", "Pilote de base de données inconnu :  (QSQLITE ou QPSQL)"},
      {"Driver=QPSQL;Password=\"ouvert", "Guillemet non fermé dans la chaîne de connexion."},
  };
  for (const auto& cas : refus) {
    SCOPED_TRACE(cas.Chaine);
    try {
      LireChaineConnexionSQL(QString::fromUtf8(cas.Chaine));
      ADD_FAILURE() << "accepted";
    } catch (const EErreurRechercheSQL& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(cas.Message));
      EXPECT_FALSE(e.Message().contains(QStringLiteral("motdepasse")));
    }
  }
}

TEST(SourceImportSQL, UneSeuleInstruction) {
  const struct {
    const char* Requete;
    bool Unique;
  } cas[] = {
      {"SELECT * FROM SALLES", true},
      {"SELECT * FROM SALLES;", true},
      {"SELECT * FROM SALLES ; -- fin\n", true},
      {"SELECT 'a;b', \"c;d\" FROM t", true},
      {"SELECT 'l''amphi;' FROM t", true},
      {"SELECT $x$;$x$, $$;$$ FROM t", true},
      {"SELECT 1 /* ; /* ; */ ; */ FROM t", true},
      {"SELECT 1; DELETE FROM SALLES", false},
      {"SELECT 1;;SELECT 2", false},
      {"SELECT 'ouvert; DELETE FROM t", false},
      {"SELECT 1 /* ouvert; DELETE", false},
      {"SELECT $x$ ouvert; DELETE", false},
      {"SELECT E'\\'; DELETE FROM t; --'", true},
  };
  for (const auto& c : cas) EXPECT_EQ(RequeteSQLUnique(QString::fromUtf8(c.Requete)), c.Unique) << c.Requete;
}

// --- one script, two real databases ---

// 25 rooms: a name, a code (NULL on the third), a capacity; texts with
// quotes and accents.
struct TSalleSQL {
  QString Nom;
  QString Code;  // empty: NULL
  int32_t Capacite;
};

std::vector<TSalleSQL> SallesSQL() {
  std::vector<TSalleSQL> salles;
  for (int32_t i = 1; i <= 25; ++i)
    salles.push_back({QStringLiteral("Salle %1").arg(i, 2, 10, QChar(u'0')), QStringLiteral("S%1").arg(i), 10 + i});
  salles[0].Nom = QStringLiteral("L'amphithéâtre \"Curie\"");
  salles[1].Nom = QStringLiteral("Réunion; étage 2 -- nord");
  salles[2].Code.clear();
  return salles;
}

QString ValeurTexteSQL(const QString& AValeur) {
  TStructureChampChaine champ(QStringLiteral("NOM"), 100);
  champ.SetValeur(AValeur);
  return champ.GetValeur();
}

QString ScriptSalles() {
  QString script = QStringLiteral("CREATE TABLE SALLES (NOM VARCHAR(100), CODE VARCHAR(20), CAPACITE INTEGER);\n");
  for (const TSalleSQL& s : SallesSQL())
    script += QStringLiteral("INSERT INTO SALLES VALUES (%1, %2, %3);\n")
                  .arg(ValeurTexteSQL(s.Nom), s.Code.isEmpty() ? QStringLiteral("NULL") : ValeurTexteSQL(s.Code))
                  .arg(s.Capacite);
  return script;
}

// A SQLite file filled by the sqlite3 command; empty on failure.
QString BaseSQLite(const QTemporaryDir& ADossier, const QString& ANom = QStringLiteral("salles.db")) {
  const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (sqlite3.isEmpty()) return {};
  const QString chemin = ADossier.filePath(ANom);
  QProcess p;
  p.start(sqlite3, {chemin});
  p.write(ScriptSalles().toUtf8());
  p.closeWriteChannel();
  if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
  return chemin;
}

QString CompterSQLite(const QString& AChemin) {
  QProcess p;
  p.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")), {AChemin, QStringLiteral("SELECT count(*) FROM SALLES")});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Every row the source gives with ALimite, its columns chosen in order.
std::vector<QStringList> Lignes(TSourceImportSQL& ASource, int32_t ALimite) {
  ASource.SetNombreLignes(ALimite);
  ASource.InitialiserSource();
  std::vector<QStringList> lignes;
  while (ASource.ProchainTupleImport()) {
    const std::optional<QStringList> entree = ASource.GetEntreeCourante();
    if (!entree) break;
    EXPECT_EQ(ASource.GetNumeroEntreeCourante(), int32_t(lignes.size()) + 1);
    lignes.push_back(*entree);
  }
  return lignes;
}

// What a database gives back of the script, read through the source: the
// rows equal the script's, NULL as "", the limits 10, -1 and 0 hold, the
// progress counts the rows, and a query that would write is refused with
// the source unchanged.
void VerifierSource(const QString& AConnexion, const std::function<QString()>& ACompter) {
  TOptionsFormatImportExport options;
  TSourceImportSQL source(AConnexion, options, QStringLiteral("SELECT NOM, CODE, CAPACITE FROM SALLES ORDER BY CAPACITE"));
  source.InitialiserListeChamps();
  // (PostgreSQL names unquoted columns in lower case.)
  QStringList noms = source.ChampsSource();
  for (QString& nom : noms) nom = nom.toUpper();
  ASSERT_EQ(noms, (QStringList{"NOM", "CODE", "CAPACITE"}));
  const std::vector<TSalleSQL> attendues = SallesSQL();
  const std::vector<QStringList> toutes = Lignes(source, -1);
  ASSERT_EQ(toutes.size(), attendues.size());
  for (std::size_t i = 0; i < attendues.size(); ++i)
    EXPECT_EQ(toutes[i], (QStringList{attendues[i].Nom, attendues[i].Code, QString::number(attendues[i].Capacite)}));
  const std::vector<QStringList> dix = Lignes(source, 10);
  ASSERT_EQ(dix.size(), 10u);
  EXPECT_EQ(dix.back()[0], attendues[9].Nom);
  EXPECT_TRUE(Lignes(source, 0).empty());

  // The progress display's maximum is the row count.
  Ptr<test::TProgressionTest> progression = Nouveau<test::TProgressionTest>();
  source.SetProgression(progression.get());
  EXPECT_EQ(Lignes(source, -1).size(), 25u);
  EXPECT_EQ(progression->Max, 25u);
  source.SetProgression(nullptr);

  // A mapped column receives its values through the mapping.
  std::unique_ptr<TCorrespondanceImport> correspondance;
  source.SetListeChamps({QStringLiteral("CODE")});
  source.InitialiserCorrespondance(correspondance);
  ASSERT_EQ(correspondance->NbChampsSources(), 1);
  EXPECT_EQ(correspondance->GetChampSource(0).toUpper(), QStringLiteral("CODE"));

  const QString avant = ACompter();
  EXPECT_EQ(avant, QStringLiteral("25"));
  for (const char* ecriture : {"DELETE FROM SALLES", "SELECT 1; DELETE FROM SALLES", "UPDATE SALLES SET CAPACITE = 0"}) {
    SCOPED_TRACE(ecriture);
    source.SetRequeteSQL(QString::fromUtf8(ecriture));
    try {
      source.InitialiserListeChamps();
      ADD_FAILURE() << "the query ran";
    } catch (const EErreurRechercheSQL& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur renvoyée par la requète SQL.\r\n~~~~~~\r\n")));
      EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\r\n~~~~~~")));
      // Refused as a write (or as a second statement), not for its syntax.
      EXPECT_TRUE(e.Message().contains(QStringLiteral("read"), Qt::CaseInsensitive) ||
                  e.Message().contains(QStringLiteral("plusieurs instructions")))
          << qPrintable(e.Message());
    }
    EXPECT_EQ(ACompter(), avant);
  }
}

TEST(SourceImportSQL, SQLite) {
  QTemporaryDir dossier;
  const QString base = BaseSQLite(dossier);
  ASSERT_FALSE(base.isEmpty()) << "sqlite3 is in scripts/debian-packages.txt";
  VerifierSource(QStringLiteral("Driver=QSQLITE;Database=") + base, [&] { return CompterSQLite(base); });

  // A file that does not exist is not created.
  const QString absente = dossier.filePath(QStringLiteral("absente.db"));
  TOptionsFormatImportExport options;
  try {
    TSourceImportSQL source(QStringLiteral("Driver=QSQLITE;Database=") + absente, options, QStringLiteral("SELECT 1"));
    ADD_FAILURE() << "connected";
  } catch (const EErreurRechercheSQL& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erreur durant la connexion à la base de données.\r\n~~~~~~\r\n"
                                          "Base de données introuvable : ") +
                               absente + QStringLiteral("\r\n~~~~~~"));
  }
  EXPECT_FALSE(QFile::exists(absente));
  // A query the database refuses.
  TSourceImportSQL source(QStringLiteral("Driver=QSQLITE;Database=") + base, options, QStringLiteral("SELECT * FROM ABSENTE"));
  EXPECT_THROW(source.InitialiserListeChamps(), EErreurRechercheSQL);
  // No row: nothing to import.
  source.SetRequeteSQL(QStringLiteral("SELECT * FROM SALLES WHERE CAPACITE < 0"));
  source.InitialiserListeChamps();
  EXPECT_TRUE(Lignes(source, -1).empty());
}

TEST(SourceImportSQL, PostgreSQL) {
  test::TPostgreSQLEssai serveur;
  ASSERT_TRUE(serveur.Erreur().isEmpty()) << qPrintable(serveur.Erreur());
  serveur.Psql({QStringLiteral("-c"), ScriptSalles()});
  ASSERT_EQ(serveur.Psql({QStringLiteral("-c"), QStringLiteral("SELECT count(*) FROM SALLES")}), QStringLiteral("25"))
      << qPrintable(serveur.ErreursPsql());
  const QString connexion = QStringLiteral("Driver=QPSQL;Host=127.0.0.1;Port=%1;Database=postgres;User=ks;Password=s3cr3t")
                                .arg(serveur.Port());
  VerifierSource(connexion, [&] { return serveur.Psql({QStringLiteral("-c"), QStringLiteral("SELECT count(*) FROM SALLES")}); });

  // The server gone: the connection's framed message, without the password.
  serveur.Arreter();
  TOptionsFormatImportExport options;
  try {
    TSourceImportSQL source(connexion, options, QStringLiteral("SELECT 1"));
    ADD_FAILURE() << "connected";
  } catch (const EErreurRechercheSQL& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erreur durant la connexion à la base de données.\r\n~~~~~~\r\n")));
    EXPECT_FALSE(e.Message().contains(QStringLiteral("s3cr3t")));
  }
}

// --- saved settings ---

// One connection string and a query per table; the password kept apart,
// enciphered; the chosen columns from the table's saved mapping.
TEST(SourceImportSQL, FormatEnregistre) {
  QTemporaryDir dossier;
  const QString base = BaseSQLite(dossier);
  ASSERT_FALSE(base.isEmpty());
  TProprietes proprietes;
  {
    TViewImportSimulationSQLKS vue;
    vue.ViewSourceSQL().FConnectionString = QStringLiteral("Driver=QSQLITE;Database=%1;Password=s3cr3t").arg(base);
    vue.EcrireOptions(proprietes);
    vue.ViewSourceSQL().FRequeteSQL = QStringLiteral("SELECT NOM, CODE FROM SALLES");
    vue.EcrireOptionsTable(proprietes, QStringLiteral("Salles"));
    vue.ViewSourceSQL().FRequeteSQL = QStringLiteral("SELECT NOM FROM PROFS");
    vue.EcrireOptionsTable(proprietes, QStringLiteral("Enseignants"));
  }
  EXPECT_EQ(proprietes.Get(QStringLiteral("CONNEXION"), QString()), QStringLiteral("Driver=QSQLITE;Database=") + base);
  EXPECT_TRUE(proprietes.ProprieteExiste(QStringLiteral("PWD")));
  EXPECT_FALSE(proprietes.Get(QStringLiteral("PWD"), QString()).contains(QStringLiteral("s3cr3t")));
  EXPECT_EQ(proprietes.Get(QStringLiteral("REQUETES.REQ_Salles"), QString()), QStringLiteral("SELECT NOM, CODE FROM SALLES"));
  EXPECT_EQ(proprietes.Get(QStringLiteral("REQUETES.REQ_Enseignants"), QString()), QStringLiteral("SELECT NOM FROM PROFS"));

  TViewImportSimulationSQLKS relue;
  relue.LireOptions(proprietes);
  EXPECT_EQ(LireChaineConnexionSQL(relue.ViewSourceSQL().FConnectionString).Password, QStringLiteral("s3cr3t"));
  relue.LireOptionsTable(proprietes, QStringLiteral("Salles"));
  EXPECT_EQ(relue.ViewSourceSQL().FRequeteSQL, QStringLiteral("SELECT NOM, CODE FROM SALLES"));

  // With a source: the columns the table's mapping names, in the result's
  // order; the first column when it names none.
  TSourceImportSQL& source = relue.ViewSourceSQL().CreerSource(*relue.OptionsFormat());
  source.InitialiserListeChamps();
  auto mapping = std::make_unique<TProprietes>();
  mapping->Affecter(QStringLiteral("CODE"), TypeValeurProp(QStringLiteral("NUMERO")));
  proprietes.Affecter(QStringLiteral("Salles"), std::move(mapping));
  relue.LireOptionsTable(proprietes, QStringLiteral("Salles"));
  EXPECT_EQ(source.GetListeChamps(), QStringList{QStringLiteral("CODE")});
  auto autre = std::make_unique<TProprietes>();
  autre->Affecter(QStringLiteral("ADRESSE"), TypeValeurProp(QStringLiteral("NOM")));
  proprietes.Affecter(QStringLiteral("Salles"), std::move(autre));
  relue.LireOptionsTable(proprietes, QStringLiteral("Salles"));
  EXPECT_EQ(source.GetListeChamps(), QStringList{QStringLiteral("NOM")});

  // An older file's string with its password in clear is read as it stands.
  TProprietes ancien;
  ancien.Affecter(QStringLiteral("CONNEXION"), TypeValeurProp(QStringLiteral("Driver=QPSQL;Password=clair")));
  TViewImportSimulationSQLKS vueAncienne;
  vueAncienne.LireOptions(ancien);
  EXPECT_EQ(LireChaineConnexionSQL(vueAncienne.ViewSourceSQL().FConnectionString).Password, QStringLiteral("clair"));
  TProprietes reecrit;
  vueAncienne.EcrireOptions(reecrit);
  EXPECT_EQ(reecrit.Get(QStringLiteral("CONNEXION"), QString()), QStringLiteral("Driver=QPSQL"));
  EXPECT_TRUE(reecrit.ProprieteExiste(QStringLiteral("PWD")));
}

}  // namespace source_import_sql_test
}  // namespace ks
