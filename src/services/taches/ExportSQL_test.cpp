/*
 * Checks the SQL export at three levels: the statements one table structure gives in each dialect,
 * the buffer that groups script pieces before handing them on, and the export of a whole base to a
 * file. The first two tests need no base; the others share a fixture that creates one in a
 * temporary folder and adds awkward texts to it. Script writes script.sql and returns its text;
 * the sqlite3 and PostgreSQL tests then load that same file and compare the row counts with
 * LignesAttendues. The last test goes through the automatic launch, judged by its journal entries
 * and the files on disk.
 */
#include "services/taches/ExportSQL.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <unistd.h>

#include "core/testing/PostgreSQLEssai.h"
#include "core/text/Chaines.h"
#include "core/text/ReglagesRegionaux.h"
#include "database/donnees/NetXi.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/testing/ArchivesEssai.h"
#include "model/testing/BaseCompleteKSEssai.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

using F = TypeFormatSpecifiqueSQL;

// Two tables: T1 (IDENT key, a name with a plain and a unique index) and T2,
// whose column REF refers to T1 inline and through a deferred key.
struct TTablesEssaiSQL {
  // Both keys of t2 receive the address of t1 and a pointer to its column, so the pair is used
  // where it was built and not copied.
  explicit TTablesEssaiSQL(F AFormat) : t1(AFormat), t2(AFormat) {
    t1.SetNomTable(QStringLiteral("KAL_T1"));
    // The unique_ptr hands the column over to the table; the raw pointer returned is what the key
    // and the indexes below refer to.
    TStructureChamp* ident = t1.AjouterChamp(std::make_unique<TStructureChampCardinal>(QStringLiteral("IDENT")));
    TStructureChamp* nom = t1.AjouterChamp(std::make_unique<TStructureChampChaine>(QStringLiteral("NOM"), 20));
    // IDENT alone refuses null, so the expected texts have NOT NULL after it and not after NOM or
    // REF.
    ident->SetNullInterdit(true);
    t1.SetContraintePK(std::make_unique<TStructureContraintePK>(QStringLiteral("PK_T1"), std::initializer_list<TStructureChamp*>{ident}));
    // The index follows the order of this list, not that of the table: nom then ident gives (NOM,
    // IDENT). The last argument selects UNIQUE.
    t1.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_T1_NOM"), std::initializer_list<TStructureChamp*>{nom, ident}, false));
    t1.AjouterIndex(std::make_unique<TStructureIndex>(QStringLiteral("IX_T1_U"), std::initializer_list<TStructureChamp*>{nom}, true));
    t2.SetNomTable(QStringLiteral("KAL_T2"));
    TStructureChamp* ref = t2.AjouterChamp(std::make_unique<TStructureChampReference>(QStringLiteral("REF")));
    // FK_T2 is written inside CREATE TABLE, while FK_T2B comes out as ALTER TABLE statements of
    // its own, one to add it and one to drop it.
    t2.AjouterContrainteFK(std::make_unique<TStructureContrainteFK>(QStringLiteral("FK_T2"), ref, &t1, ident));
    t2.AjouterContrainteAlterFK(std::make_unique<TStructureContrainteFK>(QStringLiteral("FK_T2B"), ref, &t1, ident));
  }
  // Declared before t2, so destroyed after it: the keys of t2 were given its address.
  TStructureTableSQL t1;
  TStructureTableSQL t2;
};

TEST(ExportSQL, InstructionsParDialecte) {
  const QString crlf = QStringLiteral("\r\n");
  // The generic and Oracle formats must give identical statements here; MySQL alone differs, so
  // one flag is enough to pick the expected text.
  for (F format : {F::FSSQL_Aucun, F::FSSQL_MySQL, F::FSSQL_Oracle}) {
    TTablesEssaiSQL t(format);
    const bool mysql = format == F::FSSQL_MySQL;
    const QString cardinal = mysql ? QStringLiteral("INTEGER UNSIGNED") : QStringLiteral("INTEGER");
    // Without a deferred key the result is an empty string, not an incomplete ALTER TABLE.
    EXPECT_EQ(t.t1.GetSQLStructure(TypeActionSQL::AS_DropAlterFK), QString());
    // FK_T2 is not dropped here: being part of CREATE TABLE, it disappears with its table.
    EXPECT_EQ(t.t2.GetSQLStructure(TypeActionSQL::AS_DropAlterFK),
              mysql ? QStringLiteral("ALTER TABLE KAL_T2 DROP FOREIGN KEY FK_T2B")
                    : QStringLiteral("ALTER TABLE KAL_T2 DROP CONSTRAINT FK_T2B"));
    // Without IF EXISTS, the generic and Oracle drops fail on an empty database; the tests that
    // run the generic script have to allow for that.
    EXPECT_EQ(t.t1.GetSQLStructure(TypeActionSQL::AS_Drop),
              mysql ? QStringLiteral("DROP TABLE IF EXISTS KAL_T1") : QStringLiteral("DROP TABLE KAL_T1"));
    // Each column or constraint opens with CR LF and three spaces, and commas stand only between
    // them, so the closing parenthesis directly follows the last one.
    const QString corps = crlf + QStringLiteral("   IDENT ") + cardinal + QStringLiteral(" NOT NULL,") + crlf +
                          QStringLiteral("   NOM VARCHAR (20),") + crlf +
                          QStringLiteral("   CONSTRAINT PK_T1 PRIMARY KEY (IDENT)");
    EXPECT_EQ(t.t1.GetSQLStructure(TypeActionSQL::AS_CreateTable),
              mysql ? QStringLiteral("CREATE TABLE IF NOT EXISTS KAL_T1 (") + corps + QStringLiteral(") COLLATE latin1_general_cs")
                    : QStringLiteral("CREATE TABLE KAL_T1 (") + corps + u')');
    // Compared from the REF column to the end. REF has the same SQL type as the IDENT it refers
    // to.
    EXPECT_TRUE(t.t2.GetSQLStructure(TypeActionSQL::AS_CreateTable)
                    .endsWith(QStringLiteral("   REF ") + cardinal + u',' + crlf +
                              QStringLiteral("   CONSTRAINT FK_T2 FOREIGN KEY (REF) REFERENCES KAL_T1 (IDENT)") +
                              (mysql ? QStringLiteral(") COLLATE latin1_general_cs") : QStringLiteral(")"))));
    // A plain index has two spaces between CREATE and INDEX; a table without index, nothing.
    EXPECT_EQ(t.t1.GetSQLStructure(TypeActionSQL::AS_CreateIndex),
              QStringLiteral("CREATE  INDEX IX_T1_NOM ON KAL_T1 (NOM, IDENT);") + crlf +
                  QStringLiteral("CREATE UNIQUE INDEX IX_T1_U ON KAL_T1 (NOM)"));
    EXPECT_EQ(t.t2.GetSQLStructure(TypeActionSQL::AS_CreateIndex), QString());
    EXPECT_EQ(t.t2.GetSQLStructure(TypeActionSQL::AS_AlterFK),
              QStringLiteral("ALTER TABLE KAL_T2 ADD CONSTRAINT FK_T2B FOREIGN KEY (REF) REFERENCES KAL_T1 (IDENT)"));
    // Values: quoted by the column; a "%1" in a text stays as it is.
    t.t1.GetChampDepuisIndex(0)->SetValeur(7u);
    // The literal is five characters: l, quote, %, 1, backslash. The quote is doubled in every
    // dialect; the backslash is doubled for MySQL only, where it is an escape character inside
    // strings by default. Building the statement with chained QString::arg calls could replace the
    // %1.
    t.t1.GetChampDepuisIndex(1)->SetValeur(QStringLiteral("l'%1\\"));
    EXPECT_EQ(t.t1.GetSQLDonnees(), mysql ? QStringLiteral("INSERT INTO KAL_T1 (IDENT, NOM) VALUES (7, 'l''%1\\\\')")
                                          : QStringLiteral("INSERT INTO KAL_T1 (IDENT, NOM) VALUES (7, 'l''%1\\')"));
  }
}

// 250 pieces: flushed after the 101st and the 202nd, then at the end, each
// flush followed by an empty line.
TEST(ExportSQL, VidageToutesLes101Pieces) {
  QStringList ecrits;
  // The buffer passes each flushed block to this function, so the list gets one entry per flush.
  TTamponScriptSQL tampon([&](const QString& ATexte) { ecrits << ATexte; });
  // The three kinds of piece take turns, which shows that they share one count: with a count per
  // kind, none would pass 84 and nothing would be flushed inside the loop.
  for (int32_t i = 1; i <= 250; ++i) {
    if (i % 3 == 0) tampon.AjouterRequete(QStringLiteral("R%1").arg(i));
    else if (i % 3 == 1) tampon.AjouterLigne(QStringLiteral("L%1").arg(i));
    else tampon.AjouterCommentaire(QStringLiteral("C%1").arg(i));
  }
  // 202 pieces have been handed on; the last 48 wait for Terminer.
  EXPECT_EQ(ecrits.size(), 2);
  tampon.Terminer();
  tampon.Terminer();  // nothing left: nothing more
  ASSERT_EQ(ecrits.size(), 3);
  // By index: 0 to 100 are the first block and 101 its empty line, 102 to 202 the second and 203
  // its empty line, 204 to 251 the last 48 pieces, 252 their empty line, 253 what follows the
  // final CR LF.
  const QStringList lignes = ecrits.join(QString()).split(QStringLiteral("\r\n"));
  // 250 pieces, 3 empty lines, and the empty text after the last CR LF.
  ASSERT_EQ(lignes.size(), 254);
  EXPECT_EQ(lignes[101], QString());
  // 101 leaves remainder 2 when divided by 3, so that piece is a comment; 202 and 250 leave 1 and
  // are plain lines.
  EXPECT_EQ(lignes[100], QStringLiteral("/*C101*/"));
  EXPECT_EQ(lignes[203], QString());
  EXPECT_EQ(lignes[202], QStringLiteral("L202"));
  EXPECT_EQ(lignes[252], QString());
  EXPECT_EQ(lignes[251], QStringLiteral("L250"));
  // 48 pieces and the empty line, each ended by CR LF.
  EXPECT_EQ(ecrits[2].count(QStringLiteral("\r\n")), 49);
}

// A whole base with hostile texts, its script in each dialect.
class ExportSQLBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running on a base that has no folder.
    ASSERT_TRUE(dossier.isValid());
    stand.NetBase().CreerBase(dossier.filePath(QStringLiteral("Lycee.kal")), {}, {}, nullptr);
    // One row per text. The queries that later expect a count of exactly 1 rely on the texts being
    // distinct and on no other row carrying one of them.
    for (const QString& libelle : Hostiles())
      test::TBaseKSTest::CreerDepuisDefauts(stand.Base()->XiMatiere(), [&](TypeMatiere& m) { m.Libelle = libelle; });
  }
  static QStringList Hostiles() {
    // The space after \x07 ends the escape: without it, the f of "fin" is a hexadecimal digit and
    // would be read as part of the character.
    return {QStringLiteral("l'élève"), QStringLiteral("a\\b'); DROP TABLE KAL_MATIERE; --"),
            QStringLiteral("tab\tbell\x07 fin"), QStringLiteral("日本語 ∑ €"), QStringLiteral("'"),
            QStringLiteral("\\'")};
  }
  QString Script(F AFormat, TypeEncodageFichier ACodage = TypeEncodageFichier::TEF_Utf8) {
    // Each call writes to the same path, so the file on disk is that of the latest call; a test
    // comparing several scripts keeps the returned strings.
    const QString chemin = dossier.filePath(QStringLiteral("script.sql"));
    TExportSQL export_(&stand.NetBase(), chemin, AFormat, ACodage, QStringLiteral("2026.1"));
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and does not
    // compile in a function that returns one.
    EXPECT_TRUE(export_.Executer());
    QFile f(chemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    // The first two bytes are the UTF-16 byte order mark and are not part of the text.
    if (ACodage == TypeEncodageFichier::TEF_Unicode) return TEncodage::Unicode()->GetString(octets.mid(2));
    return QString::fromUtf8(octets);
  }
  // The exported tables with their row counts, and the parameter sets' tables.
  QMap<QString, int32_t> LignesAttendues() {
    // A QMap is sorted by key, so this gives the tables by name and not in the order of the
    // script.
    QMap<QString, int32_t> lignes;
    TNetBase& netBase = stand.NetBase();
    for (int32_t i = 0; i < netBase.NombreNetTables(); ++i) {
      TNetXi* d = netBase.GetNetTableParNum(i);
      const Ptr<IGestionStructure> gestion = Supports<IGestionStructure>(static_cast<IInterface*>(d));
      // DeclarerStructureSQL fills s and is called last in the condition, so the name is read only
      // after it has succeeded. An entry without the interface, without a table or whose
      // declaration returns false is left out.
      TStructureTable s(F::FSSQL_Aucun);
      if (gestion && d->Table() && gestion->DeclarerStructureSQL(s)) lignes.insert(s.NomTable(), d->Table()->NombreArticles());
    }
    for (int32_t i = 0; i < stand.Base()->NombreParametres(); ++i) {
      const auto gestion = Supports<IGestionStructureParam>(static_cast<IInterface*>(stand.Base()->GetParametresBaseFromIndex(i)));
      TStructureTable s(F::FSSQL_Aucun);
      if (gestion && gestion->DeclarerStructureSQL({}, &s)) lignes.insert(s.NomTable(), gestion->NombreLignesSQL());
    }
    return lignes;
  }

  // Declared before stand, so destroyed after it: the folder with the base file is still there
  // while the stand is torn down.
  QTemporaryDir dossier;
  essai::TStandBaseCompleteKS stand;
};

TEST_F(ExportSQLBase, EnTetesEtOrdreParDialecte) {
  // The export runs under a locale whose decimal separator is a comma, so the SQL written must
  // hold up under it too.
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
  const QString generique = Script(F::FSSQL_Aucun);
  EXPECT_TRUE(generique.startsWith(QStringLiteral("/* Version : 2026.1 */\r\n/* Script  : Générique */\r\n \r\n/*---")));
  EXPECT_FALSE(generique.contains(QStringLiteral("WHENEVER")));
  EXPECT_FALSE(generique.contains(QStringLiteral("IF EXISTS")));
  const QString oracle = Script(F::FSSQL_Oracle);
  EXPECT_TRUE(oracle.startsWith(
      QStringLiteral("/* Version : 2026.1 */\r\n/* Script  : ORACLE */\r\n \r\nWHENEVER SQLERROR CONTINUE;\r\n \r\n/*---")));
  const QString mysql = Script(F::FSSQL_MySQL);
  EXPECT_TRUE(mysql.contains(QStringLiteral("DROP TABLE IF EXISTS KAL_MATIERE;")));
  EXPECT_TRUE(mysql.contains(QStringLiteral("COLLATE latin1_general_cs;")));
  // Dropped in reverse order, created in table order.
  const QStringList noms = LignesAttendues().keys();
  QStringList drops, creates;
  for (const QString& ligne : generique.split(QStringLiteral("\r\n"))) {
    // "DROP TABLE " is 11 characters and "CREATE TABLE " 13. "DROP TABLE KAL_MATIERE;" loses its
    // start and its semicolon and leaves KAL_MATIERE; a CREATE line is cut at the first space
    // after the name. Names starting with KAL_PARAM are left out of both lists.
    if (ligne.startsWith(QStringLiteral("DROP TABLE KAL_")) && !ligne.startsWith(QStringLiteral("DROP TABLE KAL_PARAM")))
      drops << ligne.mid(11).chopped(1);
    if (ligne.startsWith(QStringLiteral("CREATE TABLE KAL_")) && !ligne.startsWith(QStringLiteral("CREATE TABLE KAL_PARAM")))
      creates << ligne.mid(13).section(u' ', 0, 0);
  }
  // Two empty lists would be equal, so the comparison below means something only once tables have
  // been found.
  ASSERT_GT(creates.size(), 10);
  std::reverse(drops.begin(), drops.end());
  EXPECT_EQ(drops, creates);
  // The script ends with its last flush's empty line.
  EXPECT_TRUE(generique.endsWith(QStringLiteral(" \r\n\r\n")));
  // UTF-16 little-endian with its mark gives the same text.
  const QString utf16 = Script(F::FSSQL_Aucun, TypeEncodageFichier::TEF_Unicode);
  EXPECT_EQ(utf16, generique);
}

// The real sqlite3 runs the generic script on a new file: every table
// exists with the base's rows, and the hostile texts come back as they were.
TEST_F(ExportSQLBase, ScriptGeneriqueExecuteParSqlite3) {
  const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  ASSERT_FALSE(sqlite3.isEmpty()) << "sqlite3 is in scripts/debian-packages.txt";
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
  Script(F::FSSQL_Aucun);
  const QString base = dossier.filePath(QStringLiteral("essai.db"));
  QProcess p;
  // The generic script first drops tables a new file does not have. Reading from standard input,
  // sqlite3 reports those errors and goes on, so the test judges the result by the contents and
  // not by the exit code.
  p.setStandardInputFile(dossier.filePath(QStringLiteral("script.sql")));
  p.start(sqlite3, {base});
  ASSERT_TRUE(p.waitForFinished(60000));
  // Each query runs in a process of its own on the database file, so it sees only what the script
  // really stored.
  const auto requete = [&](const QString& ASql) {
    QProcess q;
    q.start(sqlite3, {base, ASql});
    EXPECT_TRUE(q.waitForFinished(30000));
    return QString::fromUtf8(q.readAllStandardOutput()).trimmed();
  };
  const QMap<QString, int32_t> attendues = LignesAttendues();
  ASSERT_TRUE(attendues.contains(QStringLiteral("KAL_MATIERE")));
  for (auto it = attendues.cbegin(); it != attendues.cend(); ++it)
    EXPECT_EQ(requete(QStringLiteral("SELECT count(*) FROM ") + it.key()), QString::number(it.value())) << qPrintable(it.key());
  // Each hostile text, back byte for byte (hexadecimal of its UTF-8).
  TStructureTable matiere(F::FSSQL_Aucun);
  QString colonne;
  for (const QString& libelle : Hostiles()) {
    // Comparing hexadecimal keeps quotes and backslashes out of the query itself: a lone quote
    // becomes 27. The upper case matches what SQLite's hex() returns.
    const QString hexa = QString::fromLatin1(libelle.toUtf8().toHex().toUpper());
    EXPECT_EQ(requete(QStringLiteral("SELECT count(*) FROM KAL_MATIERE WHERE hex(LIBELLE) = '%1'").arg(hexa)),
              QStringLiteral("1"))
        << qPrintable(libelle);
  }
}

// A real PostgreSQL runs the generic script (its DATETIME a domain over
// timestamp): every table with the base's rows, the texts back as they were,
// no error but the first drops' on an empty database.
TEST_F(ExportSQLBase, ScriptGeneriqueExecuteParPostgreSQL) {
  test::TPostgreSQLEssai serveur;
  ASSERT_TRUE(serveur.Erreur().isEmpty()) << qPrintable(serveur.Erreur());
  DefinirLocaleUtilisateur(QLocale(QLocale::French, QLocale::France));
  Script(F::FSSQL_Aucun);
  // The domain must exist before the script runs, or each CREATE TABLE with a DATETIME column
  // would fail.
  serveur.Psql({QStringLiteral("-c"), QStringLiteral("CREATE DOMAIN DATETIME AS timestamp")});
  serveur.Psql({QStringLiteral("-f"), serveur.Copier(dossier.filePath(QStringLiteral("script.sql")))});
  // Errors with "does not exist" are accepted for the drops; a table that was never created shows
  // up in the row counts below.
  QStringList erreurs;
  for (const QString& ligne : serveur.ErreursPsql().split(u'\n'))
    if (ligne.contains(QStringLiteral("ERROR")) && !ligne.contains(QStringLiteral("does not exist"))) erreurs << ligne;
  EXPECT_EQ(erreurs, QStringList());
  const QMap<QString, int32_t> attendues = LignesAttendues();
  for (auto it = attendues.cbegin(); it != attendues.cend(); ++it)
    EXPECT_EQ(serveur.Psql({QStringLiteral("-c"), QStringLiteral("SELECT count(*) FROM ") + it.key()}), QString::number(it.value()))
        << qPrintable(it.key());
  for (const QString& libelle : Hostiles()) {
    // No upper case here, unlike the SQLite test: PostgreSQL's encode gives lower-case
    // hexadecimal, as toHex does.
    const QString hexa = QString::fromLatin1(libelle.toUtf8().toHex());
    EXPECT_EQ(serveur.Psql({QStringLiteral("-c"),
                            QStringLiteral("SELECT count(*) FROM KAL_MATIERE WHERE encode(convert_to(LIBELLE, 'UTF8'), 'hex') = '%1'").arg(hexa)}),
              QStringLiteral("1"))
        << qPrintable(libelle);
  }
}

// The automatic run: only its own frequency; a folder outside the roots, or a
// file name that is a path, fails and writes nothing.
TEST_F(ExportSQLBase, LancementAutomatiqueJournalise) {
  Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai inscription{journaux.get()};
  const QString racine = dossier.filePath(QStringLiteral("Exports"));
  ASSERT_TRUE(QDir().mkpath(racine));
  TParametresExportAutoSQL record;
  record.Actif = true;
  record.Frequence = TypeFrequenceImportExport::FE_HeureFixe;
  record.Repertoire = racine + u'/';
  record.NomFichier = QStringLiteral("Lycee.sql");
  // The record asks for a fixed hour and the call is for the regular interval, so nothing is
  // journalled, not even a failure.
  LancerExportAutoSQL(record, TypeFrequenceImportExport::FE_IntervalleRegulier, &stand.NetBase(), {racine});
  EXPECT_TRUE(journaux->Evenements.isEmpty());
  LancerExportAutoSQL(record, TypeFrequenceImportExport::FE_HeureFixe, &stand.NetBase(), {racine});
  EXPECT_TRUE(QFile::exists(racine + QStringLiteral("/Lycee.sql")));
  const QString succes = QStringLiteral("Export | Informations | Export automatique SQL | Succès de l'opération");
  const QString echec = QStringLiteral("Export | Anomalie | Export automatique SQL | Echec de l'opération");
  EXPECT_EQ(journaux->Evenements, QStringList{succes});
  // In turn: the parent of the allowed root, a file name that climbs out of the root, and a folder
  // under the root that does not exist.
  for (const auto& [repertoire, nom] : {std::pair{dossier.path(), QStringLiteral("x.sql")},
                                        {racine, QStringLiteral("../x.sql")},
                                        {racine + QStringLiteral("/absent"), QStringLiteral("x.sql")}}) {
    // Cleared on each pass, since the whole list is compared with a single failure entry.
    journaux->Evenements.clear();
    record.Repertoire = repertoire;
    record.NomFichier = nom;
    LancerExportAutoSQL(record, TypeFrequenceImportExport::FE_HeureFixe, &stand.NetBase(), {racine});
    EXPECT_EQ(journaux->Evenements, QStringList{echec}) << qPrintable(repertoire + u' ' + nom);
  }
  // One check covers the first two cases, as both would have written x.sql directly in the
  // temporary folder.
  EXPECT_FALSE(QFile::exists(dossier.filePath(QStringLiteral("x.sql"))));
  // A script that cannot be written leaves the earlier one whole.
  const QByteArray avant = [&] { QFile f(racine + QStringLiteral("/Lycee.sql")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
  TExportSQL refuse(&stand.NetBase(), racine + QStringLiteral("/absent/Lycee.sql"), F::FSSQL_Aucun, TypeEncodageFichier::TEF_Utf8);
  // A target folder that does not exist is reported by the return value.
  EXPECT_FALSE(refuse.Executer());
  QFile f(racine + QStringLiteral("/Lycee.sql"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), avant);
}

}  // namespace
}  // namespace ks
