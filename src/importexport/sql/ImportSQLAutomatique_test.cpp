// The automatic SQL import of rooms into a planning over a base file with
// the server's services, from a SQLite file made by the sqlite3 command and
// from a PostgreSQL cluster of the test's own: the saved format (the default
// beside the base, or one under the import roots), the journal entries, the
// gating, the mapping check, and what a refused run leaves (nothing).
#include "importexport/sql/ImportSQLAutomatique.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "core/testing/PostgreSQLEssai.h"
#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/ImportExport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/sql/SourceImportSQL.h"
#include "importexport/tables/JournauxImport.h"
#include "importexport/tables/RegistreTables.h"
#include "importexport/testing/BaseFichierImportEssai.h"
#include "database/base/ParametresBase.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/ArchivesEssai.h"

namespace ks {
namespace import_sql_automatique_test {

using T = TypeImportAsciiAutomatique;
using F = TypeFrequenceImportExport;

QString Script() {
  QString script = QStringLiteral("CREATE TABLE SALLES (NOM VARCHAR(50), CODE VARCHAR(16));\n");
  for (int32_t i = 1; i <= 25; ++i)
    script += QStringLiteral("INSERT INTO SALLES VALUES ('Salle %1', 'S%1');\n").arg(i, 2, 10, QChar(u'0'));
  script += QStringLiteral("INSERT INTO SALLES VALUES ('L''amphi', NULL);\n");
  return script;
}

struct TStandImportSQL {
  QTemporaryDir Dossier;
  QString CheminBase = Dossier.filePath(QStringLiteral("Lycee.kal"));
  QString Imports = Dossier.filePath(QStringLiteral("Imports"));
  essai::TBaseFichierImportEssai Fichier{CheminBase, {TypeParametresKS::pkImportSQL, TypeParametresKS::pkImportTexte}};
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};

  TStandImportSQL() {
    Fichier.Creer();
    QDir().mkpath(Imports);
  }
  TBaseXiKS& Base() { return Fichier.Base(); }
  IParametresImportSQLRW& Parametres() {
    TParametresBase* jeu = Base().Parametres(TypeParametresKS::pkImportSQL);
    EXPECT_NE(jeu, nullptr);
    Ptr<IParametresImportSQLRW> rw = Supports<IParametresImportSQLRW>(jeu);
    EXPECT_NE(rw.get(), nullptr) << (jeu ? qPrintable(jeu->ClassName()) : "");
    return *rw;
  }
  // A SQLite file of the script; empty on failure.
  QString SQLite() {
    const QString chemin = Dossier.filePath(QStringLiteral("salles.db"));
    QProcess p;
    p.start(QStandardPaths::findExecutable(QStringLiteral("sqlite3")), {chemin});
    p.write(Script().toUtf8());
    p.closeWriteChannel();
    return p.waitForFinished(30000) && p.exitCode() == 0 ? chemin : QString();
  }
  // A rooms format at AChemin: the connection, the query, and the columns
  // mapped to the fields of APaths (none for a column given "").
  bool EcrireFormat(const QString& AChemin, const QString& AConnexion, const QString& ARequete,
                    const std::vector<std::pair<QString, QString>>& AColonnes) {
    auto vueBase = CreerViewBase<TViewImportBaseKS>(&Base(), true);
    if (!vueBase->SetTableActivePourImportAutomatique(T::tiaSalle)) return false;
    TViewImportSimulationSQLKS vue;
    vue.ViewSourceSQL().FConnectionString = AConnexion;
    vue.ViewSourceSQL().FRequeteSQL = ARequete;
    TCorrespondanceImport correspondance(false);
    for (const auto& [colonne, chemin] : AColonnes)
      correspondance.Associer(colonne, chemin.isEmpty() ? nullptr : vueBase->Table()->ChercherChampParPath(chemin));
    TImportExportSauvegardeFormat format;
    return format.EcrireLesParametresDImport(AChemin, vueBase.get(), &correspondance, &vue);
  }
  QStringList Salles() {
    QStringList noms;
    for (uint32_t id : Base().XiRessource()->IdentsParGenre(TypeGenreRessource::Salle))
      noms << Base().XiRessource()->Lire(id).Nom + u'|' + Base().XiRessource()->Lire(id).Code;
    noms.sort();
    return noms;
  }
  QStringList Evenements() {
    QStringList e = Journaux->Evenements;
    Journaux->Evenements.clear();
    return e;
  }
};

const QString cSucces = QStringLiteral("Import | Informations | Import SQL automatique: Salles | Succès de l'opération");
const QString cEchecTable = QStringLiteral("Import | Anomalie | Import SQL automatique: Salles | Echec de l'opération");
QString Echec(const QString& ACause) {
  return QStringLiteral("Import | Anomalie | Import SQL automatique | Echec de l'opération:") + ACause;
}

// From SQLite through the default format beside the base: all 26 rooms, the
// journal's success; gating by activity and frequency; the same query again
// imports again (the rooms' own find-or-create keeps one of each).
TEST(ImportSQLAutomatique, SallesDepuisSQLiteParLeFormatParDefaut) {
  TStandImportSQL s;
  const QString base = s.SQLite();
  ASSERT_FALSE(base.isEmpty()) << "sqlite3 is in scripts/debian-packages.txt";
  ASSERT_EQ(CheminFormatImportSQLParDefaut(s.Base()), s.Dossier.filePath(QStringLiteral("Defaut_ImportSQL.xml")));
  ASSERT_TRUE(s.EcrireFormat(CheminFormatImportSQLParDefaut(s.Base()), QStringLiteral("Driver=QSQLITE;Database=") + base,
                             QStringLiteral("SELECT NOM, CODE FROM SALLES"), {{"NOM", "CLE~NOM"}, {"CODE", "CODE"}}));
  struct stat etat {};
  ASSERT_EQ(::stat(QFile::encodeName(CheminFormatImportSQLParDefaut(s.Base())).constData(), &etat), 0);
  EXPECT_EQ(etat.st_mode & 0777, 0600u) << "a format naming a database is its owner's only";

  // Inactive, or due at another frequency: nothing, not a word.
  s.Parametres().SetActif(T::tiaSalle, false);
  s.Parametres().SetFrequence(T::tiaSalle, F::FE_HeureFixe);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, false);
  s.Parametres().SetActif(T::tiaSalle, true);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_IntervalleRegulier, false);
  EXPECT_TRUE(s.Evenements().isEmpty());
  EXPECT_TRUE(s.Salles().isEmpty());
  // Set to run at closing: refused unforced.
  s.Parametres().SetFrequence(T::tiaSalle, F::FE_Fermeture);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_Fermeture, false);
  EXPECT_EQ(s.Evenements(), QStringList{Echec(QStringLiteral("Horaire d'import incohérent"))});
  EXPECT_TRUE(s.Salles().isEmpty());

  // Due: imported.
  s.Parametres().SetFrequence(T::tiaSalle, F::FE_HeureFixe);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, false);
  EXPECT_EQ(s.Evenements(), QStringList{cSucces});
  const QStringList salles = s.Salles();
  ASSERT_EQ(salles.size(), 26);
  EXPECT_EQ(salles.first(), QStringLiteral("L'amphi|"));
  EXPECT_EQ(salles.last(), QStringLiteral("Salle 25|S25"));
  // Forced while inactive: the same rows again, no history to stop them.
  s.Parametres().SetActif(T::tiaSalle, false);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, true);
  EXPECT_EQ(s.Evenements(), QStringList{cSucces});
  EXPECT_EQ(s.Salles(), salles);
}

// Refused runs leave the base as it was: no format at all (no connection),
// a format outside the import roots or writable by others, a mapping without
// the rooms' key, a query that would write. Those the engine raises reach
// the caller after both entries.
TEST(ImportSQLAutomatique, RefusSansRienChanger) {
  TStandImportSQL s;
  const QString base = s.SQLite();
  ASSERT_FALSE(base.isEmpty());
  s.Parametres().SetActif(T::tiaSalle, true);
  s.Parametres().SetFrequence(T::tiaSalle, F::FE_HeureFixe);
  const QString connexion = QStringLiteral("Driver=QSQLITE;Database=") + base;

  // No format: no connection string, the connection fails.
  EXPECT_THROW(LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, false), EErreurRechercheSQL);
  EXPECT_EQ(s.Evenements(), (QStringList{cEchecTable, Echec(QString())}));

  const QString dehors = s.Dossier.filePath(QStringLiteral("Ailleurs.xml"));
  ASSERT_TRUE(s.EcrireFormat(dehors, connexion, QStringLiteral("SELECT NOM FROM SALLES"), {{"NOM", "CLE~NOM"}}));
  s.Parametres().SetNomFormat(T::tiaSalle, dehors);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, false);
  EXPECT_EQ(s.Evenements(),
            (QStringList{cEchecTable, Echec(QStringLiteral("Format hors des dossiers des imports : ") + dehors)}));

  const QString partage = s.Imports + QStringLiteral("/Partage.xml");
  ASSERT_TRUE(s.EcrireFormat(partage, connexion, QStringLiteral("SELECT NOM FROM SALLES"), {{"NOM", "CLE~NOM"}}));
  QFile::setPermissions(partage, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
  s.Parametres().SetNomFormat(T::tiaSalle, partage);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, false);
  ASSERT_EQ(s.Evenements().size(), 2);

  const QString sansCle = s.Imports + QStringLiteral("/SansCle.xml");
  ASSERT_TRUE(s.EcrireFormat(sansCle, connexion, QStringLiteral("SELECT NOM, CODE FROM SALLES"), {{"CODE", "CODE"}}));
  s.Parametres().SetNomFormat(T::tiaSalle, sansCle);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, true);
  const QStringList evenements = s.Evenements();
  ASSERT_EQ(evenements.size(), 2);
  EXPECT_TRUE(evenements[1].startsWith(Echec(QStringLiteral("Le champ obligatoire ")))) << qPrintable(evenements[1]);

  const QString ecriture = s.Imports + QStringLiteral("/Ecriture.xml");
  ASSERT_TRUE(s.EcrireFormat(ecriture, connexion, QStringLiteral("DELETE FROM SALLES"), {{"NOM", "CLE~NOM"}}));
  s.Parametres().SetNomFormat(T::tiaSalle, ecriture);
  EXPECT_THROW(LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, true), EErreurRechercheSQL);
  EXPECT_EQ(s.Evenements(), (QStringList{cEchecTable, Echec(QString())}));
  EXPECT_TRUE(s.Salles().isEmpty());
}

// The same rooms through SQL and through a text file: the same base.
TEST(ImportSQLAutomatique, CommeParUnFichierTexte) {
  QStringList parSQL;
  {
    TStandImportSQL s;
    const QString base = s.SQLite();
    ASSERT_FALSE(base.isEmpty());
    ASSERT_TRUE(s.EcrireFormat(CheminFormatImportSQLParDefaut(s.Base()), QStringLiteral("Driver=QSQLITE;Database=") + base,
                               QStringLiteral("SELECT NOM, CODE FROM SALLES"), {{"NOM", "CLE~NOM"}, {"CODE", "CODE"}}));
    LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, true);
    ASSERT_EQ(s.Evenements(), QStringList{cSucces});
    parSQL = s.Salles();
  }
  TStandImportSQL parTexte;
  QString texte = QStringLiteral("NOM;CODE\r\n");
  for (int32_t i = 1; i <= 25; ++i) texte += QStringLiteral("Salle %1;S%1\r\n").arg(i, 2, 10, QChar(u'0'));
  texte += QStringLiteral("L'amphi;\r\n");
  const QString fichier = parTexte.Imports + QStringLiteral("/salles.csv");
  {
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write("\xef\xbb\xbf" + texte.toUtf8());
  }
  {
    auto vueBase = CreerViewBase<TViewImportBaseKS>(&parTexte.Base(), true);
    ASSERT_TRUE(vueBase->SetTableActivePourImportAutomatique(T::tiaSalle));
    TViewImportSimulationKS vue(TypeSourceImport::tsiTexteAvecSeparateur);
    vue.GetViewSourceTxt()->SetSeparateur(u';');
    TCorrespondanceImport correspondance(false);
    correspondance.Associer(QStringLiteral("1"), vueBase->Table()->ChercherChampParPath(QStringLiteral("CLE~NOM")));
    correspondance.Associer(QStringLiteral("2"), vueBase->Table()->ChercherChampParPath(QStringLiteral("CODE")));
    TImportExportSauvegardeFormat format;
    ASSERT_TRUE(format.EcrireLesParametresDImport(parTexte.Imports + QStringLiteral("/DefautImportAuto.xml"), vueBase.get(),
                                                  &correspondance, &vue));
  }
  IParametresImportTexteRW& p = *Supports<IParametresImportTexteRW>(parTexte.Base().Parametres(TypeParametresKS::pkImportTexte));
  p.SetNomFormat(T::tiaSalle, QString());
  p.SetRepertoire(T::tiaSalle, fichier);
  LancerImportAutomatique(parTexte.Base(), T::tiaSalle, F::FE_HeureFixe, true);
  EXPECT_EQ(parTexte.Evenements(),
            QStringList{QStringLiteral("Import | Informations | Import automatique : Salles | Succès de l'opération")});
  EXPECT_EQ(parTexte.Salles(), parSQL);
  EXPECT_EQ(parSQL.size(), 26);
}

// From PostgreSQL, through a format under the import roots; the server
// stopped before a forced run: the failure, the base unchanged.
TEST(ImportSQLAutomatique, SallesDepuisPostgreSQL) {
  test::TPostgreSQLEssai serveur;
  ASSERT_TRUE(serveur.Erreur().isEmpty()) << qPrintable(serveur.Erreur());
  serveur.Psql({QStringLiteral("-c"), Script()});
  TStandImportSQL s;
  const QString format = s.Imports + QStringLiteral("/Salles.xml");
  ASSERT_TRUE(s.EcrireFormat(format,
                             QStringLiteral("Driver=QPSQL;Host=127.0.0.1;Port=%1;Database=postgres;User=ks;Password=s3cr3t")
                                 .arg(serveur.Port()),
                             QStringLiteral("SELECT nom AS \"NOM\", code AS \"CODE\" FROM salles"),
                             {{"NOM", "CLE~NOM"}, {"CODE", "CODE"}}));
  QFile lu(format);
  ASSERT_TRUE(lu.open(QIODevice::ReadOnly));
  EXPECT_FALSE(lu.readAll().contains("s3cr3t")) << "the password is kept enciphered";
  s.Parametres().SetNomFormat(T::tiaSalle, format);
  LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, true);
  EXPECT_EQ(s.Evenements(), QStringList{cSucces});
  ASSERT_EQ(s.Salles().size(), 26);

  serveur.Arreter();
  const QStringList avant = s.Salles();
  EXPECT_THROW(LancerImportSQLAutomatique(s.Base(), T::tiaSalle, F::FE_HeureFixe, true), EErreurRechercheSQL);
  const QStringList evenements = s.Evenements();
  EXPECT_EQ(evenements, (QStringList{cEchecTable, Echec(QString())}));
  EXPECT_FALSE(evenements.join(u'\n').contains(QStringLiteral("s3cr3t")));
  EXPECT_EQ(s.Salles(), avant);
}

}  // namespace import_sql_automatique_test
}  // namespace ks
