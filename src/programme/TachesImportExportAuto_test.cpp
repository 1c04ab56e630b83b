// The automatic export and import tasks of the base the program opens, on the
// test clock: made with the base, programmed when its file has been read,
// run by their own timers through the entries of their runs.
#include "services/taches/TachesImportExportAuto.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>

#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "importexport/Importexport.h"
#include "impression/Impression.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/serveur/ExecutionsAutomatiques.h"
#include "programme/ServeurProgramme.h"
#include "programme/testing/CadreTachesEssai.h"
#include "services/taches/TachesAutoKS.h"

namespace ks {
namespace tachesimportexportauto_test {

using F = TypeFrequenceImportExport;

TReglagesEcouteTcp ReglagesTIE() {
  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  return reglages;
}

TDateTime Instant(const QDate& AJour, int AHeure, int AMinute) {
  return EncodeDate(AJour.year(), AJour.month(), AJour.day()) + EncodeTime(AHeure, AMinute, 0, 0);
}

// The runs the tasks start, recorded with the hour they ran at
// ("ExportTexte 4 FE_IntervalleRegulier 2024-03-14 19h"); the program's
// entries put back afterwards. The text export of rooms fails.
struct TEntreesEssai {
  TEntreesExecutionsAutomatiques Avant = EntreesExecutionsAutomatiques();
  QStringList Executions;
  explicit TEntreesEssai(test::THorlogeTachesEssai& AHorloge) {
    auto& entrees = EntreesExecutionsAutomatiques();
    entrees = {};
    const auto noter = [this, &AHorloge](const QString& ARun, int AGenre, F AFrequence, bool AForcer) {
      Executions << QStringLiteral("%1 %2 %3%4 %5")
                        .arg(ARun)
                        .arg(AGenre)
                        .arg(NomValeurEnumeration(AFrequence), AForcer ? QStringLiteral(" forcé") : QString(),
                             AHorloge.Maintenant().toString(QStringLiteral("yyyy-MM-dd HH'h'")));
    };
    entrees.LancerExportAutomatique = [noter](TBaseXiKS&, TNetBase* ANetBase, TypeExportAsciiAutomatique AGenre,
                                              F AFrequence, bool AForcer) {
      EXPECT_NE(ANetBase, nullptr);
      noter(QStringLiteral("ExportTexte"), int(AGenre), AFrequence, AForcer);
      if (AGenre == TypeExportAsciiAutomatique::teaSalle) throw Exception(QStringLiteral("Format introuvable"));
    };
    entrees.LancerImportSQLAutomatique = [noter](TBaseXiKS&, TNetBase*, TypeImportAsciiAutomatique AGenre,
                                                 F AFrequence, bool AForcer) {
      noter(QStringLiteral("ImportSQL"), int(AGenre), AFrequence, AForcer);
    };
  }
  ~TEntreesEssai() { EntreesExecutionsAutomatiques() = Avant; }
  TEntreesEssai(const TEntreesEssai&) = delete;
  TEntreesEssai& operator=(const TEntreesEssai&) = delete;
};

class TachesImportExportAuto : public ::testing::Test {
 protected:
  ~TachesImportExportAuto() override { TSingletonTachesPlanifiees::Finaliser(); }
};

// The base's parameter set of ASlot as a T.
template <class T>
T* Jeu(TBaseXi& ABase, TypeParametresKS ASlot) {
  return dynamic_cast<T*>(static_cast<TBaseXiKS&>(ABase).Parametres(ASlot));
}
TParametresExportTexte& ExportTexte(TBaseXi& ABase) {
  return *Jeu<TParametresExportTexte>(ABase, TypeParametresKS::pkExportTexte);
}
TParametresImportSQL& ImportSQL(TBaseXi& ABase) {
  return *Jeu<TParametresImportSQL>(ABase, TypeParametresKS::pkImportSQL);
}
TImplTachesAutoKS& Taches(TBaseXi& ABase) { return *dynamic_cast<TImplTachesAutoKS*>(TTachesAutoKS::De(ABase)); }

// A base whose settings give the SQL import of courses every day at 06:30,
// saved, then opened again by the program at 07:00: the import runs tomorrow
// at 06:30, then every day; a task whose record is active at saving time
// (FE_Enregistrement) stays inactive; the iCalendar tasks are those of six
// kinds (none for TD).
TEST_F(TachesImportExportAuto, UneHeureFixePasseeSeProgrammeAuLendemain) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QDate jour(2024, 3, 14);
  test::TCadreTachesEssai cadre(QDateTime(jour, QTime(6, 0)));
  TEntreesEssai entrees(cadre.horloge);
  const QString fichier = dossier.filePath(QStringLiteral("Lycee.kal"));
  const auto cours = TypeImportAsciiAutomatique::tiaCours;
  {
    TServeurProgramme serveur(ReglagesTIE());
    TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
    ASSERT_NE(netBase, nullptr);
    TBaseXi& base = *serveur.Bases().GetBaseXi(0);
    EXPECT_EQ(Taches(base).TacheExportICAL(TypeGenreRessourceImp::TDImp), nullptr);
    TTacheExportAutoICAL* salles = Taches(base).TacheExportICAL(TypeGenreRessourceImp::SalleImp);
    ASSERT_NE(salles, nullptr);
    EXPECT_EQ(salles->Genre(), TypeGenreRessourceImp::SalleImp);
    int ical = 0;
    for (int g = 0; g <= int(TypeGenreRessourceImp::AucunImp); ++g)
      ical += Taches(base).TacheExportICAL(TypeGenreRessourceImp(g)) != nullptr;
    EXPECT_EQ(ical, 6);
    netBase->CreerBase(fichier, {}, {}, nullptr);
    ImportSQL(base).SetFrequence(cours, F::FE_HeureFixe);
    ImportSQL(base).SetHeure(cours, EncodeTime(6, 30, 0, 0));
    ImportSQL(base).SetActif(cours, true);
    ExportTexte(base).SetFrequence(TypeExportAsciiAutomatique::teaCours, F::FE_Enregistrement);
    ExportTexte(base).SetActif(TypeExportAsciiAutomatique::teaCours, true);
    Ptr<IResultat> erreur;
    netBase->EnregistrerSous(fichier, {}, erreur, nullptr, false, 0, 0, 0, nullptr);
    ASSERT_FALSE(erreur && erreur->EstErreur()) << erreur->GetMessage().toStdString();
    serveur.Arreter();
  }
  cadre.minuteries.Avancer(3600000);  // 07:00
  entrees.Executions.clear();

  TServeurProgramme serveur(ReglagesTIE());
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  TBaseXi& base = *serveur.Bases().GetBaseXi(0);
  TTacheImportAutoSQL* import = Taches(base).TacheImportSQL(cours);
  ASSERT_NE(import, nullptr);
  EXPECT_FALSE(import->GetActif()) << "nothing runs before the base is read";
  Ptr<IResultat> erreur;
  netBase->LireBaseDepuisFichiers(fichier, {}, erreur, nullptr, nullptr, nullptr);
  ASSERT_TRUE(netBase->EstChargee());
  EXPECT_TRUE(import->GetActif());
  EXPECT_EQ(double(import->GetDateDebut()), double(Instant(jour.addDays(1), 6, 30)));
  TypeDuree periode;
  import->GetPeriode(periode);
  EXPECT_DOUBLE_EQ(periode.FValeur, 1.0);
  EXPECT_FALSE(Taches(base).TacheExportTexte(TypeExportAsciiAutomatique::teaCours)->GetActif())
      << "a saving-time export is not a task's";
  EXPECT_FALSE(Taches(base).TacheImportTexte(cours)->GetActif());

  // Two days on: the import ran each morning at 06:30 (the timer's margin
  // after it), never forced.
  cadre.minuteries.Avancer(48 * 3600000u);
  EXPECT_EQ(entrees.Executions, (QStringList{QStringLiteral("ImportSQL 7 FE_HeureFixe 2024-03-15 06h"),
                                             QStringLiteral("ImportSQL 7 FE_HeureFixe 2024-03-16 06h")}))
      << entrees.Executions.join(u'\n').toStdString();
  serveur.Arreter();
}

// Regular exports changed while the base is served (07:00): the runs come
// every Intervalle hours from the change that activated them; a new interval
// of an active export keeps its start, of an inactive one counts from the
// change. A failing run (the rooms' export) and a run this program does not
// have (the teachers' iCalendar files) are journalled under their task's
// category and title, the other tasks running on and theirs staying
// scheduled. Once the base is closed, nothing runs.
TEST_F(TachesImportExportAuto, LesIntervallesEtLesEchecsDesExportsTexte) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  test::TCadreTachesEssai cadre(QDateTime(QDate(2024, 3, 14), QTime(7, 0)));
  TEntreesEssai entrees(cadre.horloge);
  const auto matieres = TypeExportAsciiAutomatique::teaMatiere;
  const auto salles = TypeExportAsciiAutomatique::teaSalle;
  TServeurProgramme serveur(ReglagesTIE());
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  TBaseXi& base = *serveur.Bases().GetBaseXi(0);
  netBase->CreerBase(dossier.filePath(QStringLiteral("Lycee.kal")), {}, {}, nullptr);
  TParametresExportTexte& texte = ExportTexte(base);
  for (const auto genre : {matieres, salles}) {
    texte.SetIntervalle(genre, 12);
    texte.SetFrequence(genre, F::FE_IntervalleRegulier);
    texte.SetActif(genre, true);
  }
  auto* ical = Jeu<TParametresExportICAL>(base, TypeParametresKS::pkExportICAL);
  ical->SetFrequence(TypeGenreRessourceImp::ProfesseurImp, F::FE_HeureFixe);
  ical->SetHeure(TypeGenreRessourceImp::ProfesseurImp, EncodeTime(8, 0, 0, 0));
  ical->SetActif(TypeGenreRessourceImp::ProfesseurImp, true);
  TTacheExportAutoAscii* tacheSalles = Taches(base).TacheExportTexte(salles);
  EXPECT_EQ(double(tacheSalles->GetDateDebut()), double(Instant(QDate(2024, 3, 14), 19, 0)));

  cadre.minuteries.Avancer(13 * 3600000 + 30 * 60000);  // 20:30
  texte.SetIntervalle(matieres, 2);
  texte.SetActif(salles, false);
  texte.SetIntervalle(salles, 2);
  texte.SetActif(salles, true);
  EXPECT_EQ(double(Taches(base).TacheExportTexte(matieres)->GetDateDebut()),
            double(Instant(QDate(2024, 3, 14), 19, 0)));
  cadre.minuteries.Avancer(3 * 3600000);  // 23:30
  const auto de = [&](int AGenre) {
    QStringList executions;
    for (const QString& e : entrees.Executions)
      if (e.startsWith(QStringLiteral("ExportTexte %1 ").arg(AGenre))) executions << e.mid(e.lastIndexOf(u' ') + 1);
    return executions;
  };
  EXPECT_EQ(de(int(matieres)), (QStringList{QStringLiteral("19h"), QStringLiteral("21h"), QStringLiteral("23h")}))
      << entrees.Executions.join(u'\n').toStdString();
  EXPECT_EQ(de(int(salles)), (QStringList{QStringLiteral("19h"), QStringLiteral("22h")}));
  EXPECT_TRUE(entrees.Executions.first().contains(QStringLiteral("FE_IntervalleRegulier 2024-03-14")));

  const QStringList& journal = cadre.journaux->Evenements;
  const auto entreesDe = [&](const QString& ADebut) {
    return std::count_if(journal.begin(), journal.end(), [&](const QString& e) { return e.startsWith(ADebut); });
  };
  EXPECT_EQ(entreesDe(QStringLiteral("Export | Anomalie | Exception levée lors d'un export texte automatique | "
                                     "Format introuvable")),
            2)
      << journal.join(u'\n').toStdString();
  EXPECT_EQ(entreesDe(QStringLiteral("ExportICAL | Anomalie | Exception levée lors de l'export auto ICAL | "
                                     "Exécution automatique non disponible dans ce programme")),
            1);
  EXPECT_TRUE(Taches(base).TacheExportICAL(TypeGenreRessourceImp::ProfesseurImp)->GetActif());
  EXPECT_TRUE(tacheSalles->GetActif());

  // Closed while the program serves: the tasks go with the base and none
  // runs any more.
  const int avant = int(entrees.Executions.size());
  serveur.Bases().SupprimerNetBase(0);
  cadre.minuteries.Avancer(24 * 3600000u);
  EXPECT_EQ(int(entrees.Executions.size()), avant);
  serveur.Arreter();
}

// The program's own SQL export, run by its task every hour into the base's
// "Exports" folder: the script written there, the run journalled.
TEST_F(TachesImportExportAuto, LExportSQLDuProgrammeEcritSonScript) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  test::TCadreTachesEssai cadre(QDateTime(QDate(2024, 3, 14), QTime(7, 0)));
  ASSERT_TRUE(EntreesExecutionsAutomatiques().LancerExportAutoSQL);
  const QString exports = dossier.filePath(QStringLiteral("Exports"));
  ASSERT_TRUE(QDir().mkpath(exports));
  TServeurProgramme serveur(ReglagesTIE());
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  TBaseXi& base = *serveur.Bases().GetBaseXi(0);
  netBase->CreerBase(dossier.filePath(QStringLiteral("Lycee.kal")), {}, {}, nullptr);
  auto* sql = Jeu<TParametresExportSQL>(base, TypeParametresKS::pkExportSQL);
  sql->SetRepertoire(exports);
  sql->SetNomFichier(QStringLiteral("Lycee.sql"));
  sql->SetIntervalle(1);
  sql->SetFrequence(F::FE_IntervalleRegulier);
  sql->SetActif(true);
  cadre.minuteries.Avancer(3600000 + 60000);
  QFile script(exports + QStringLiteral("/Lycee.sql"));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  EXPECT_TRUE(script.readAll().contains("CREATE TABLE"));
  EXPECT_TRUE(cadre.journaux->Evenements.contains(
      QStringLiteral("Export | Informations | Export automatique SQL | Succès de l'opération")))
      << cadre.journaux->Evenements.join(u'\n').toStdString();
  serveur.Arreter();
}

// The runs the import/export and printing libraries register are the
// tasks' own: the rooms' text export, every hour into the base's "Exports"
// folder, writes its file and journals its success; the iCalendar entry is
// filled too.
TEST_F(TachesImportExportAuto, LesExecutionsDesBibliothequesSontCellesDesTaches) {
  struct TBibliotheques {
    TEntreesExecutionsAutomatiques Avant = EntreesExecutionsAutomatiques();
    TBibliotheques() {
      InitialiserImportExport();
      InitialiserImpression();
    }
    ~TBibliotheques() {
      FinaliserImpression();
      FinaliserImportExport();
      EntreesExecutionsAutomatiques() = Avant;
    }
  } bibliotheques;
  ASSERT_TRUE(EntreesExecutionsAutomatiques().LancerExportAutomatique);
  ASSERT_TRUE(EntreesExecutionsAutomatiques().LancerImportAutomatique);
  ASSERT_TRUE(EntreesExecutionsAutomatiques().LancerImportSQLAutomatique);
  ASSERT_TRUE(EntreesExecutionsAutomatiques().ExporterICALAutomatique);
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  test::TCadreTachesEssai cadre(QDateTime(QDate(2024, 3, 14), QTime(7, 0)));
  const QString exports = dossier.filePath(QStringLiteral("Exports"));
  ASSERT_TRUE(QDir().mkpath(exports));
  TServeurProgramme serveur(ReglagesTIE());
  TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
  TBaseXi& base = *serveur.Bases().GetBaseXi(0);
  netBase->CreerBase(dossier.filePath(QStringLiteral("Lycee.kal")), {}, {}, nullptr);
  const auto salles = TypeExportAsciiAutomatique::teaSalle;
  TParametresExportTexte& texte = ExportTexte(base);
  texte.SetNomFormat(salles, QString());
  texte.SetRepertoire(salles, exports + u'/');
  texte.SetNomFichier(salles, QStringLiteral("Salles"));
  texte.SetExtension(salles, QStringLiteral(".txt"));
  texte.SetIntervalle(salles, 1);
  texte.SetFrequence(salles, F::FE_IntervalleRegulier);
  texte.SetActif(salles, true);
  // The teachers' calendars every day at 06:30: tomorrow morning the
  // iCalendar library's run says what it did (no teacher here: nothing to
  // write), never that the run is missing.
  auto* ical = Jeu<TParametresExportICAL>(base, TypeParametresKS::pkExportICAL);
  const auto profs = TypeGenreRessourceImp::ProfesseurImp;
  ical->SetRepertoire(profs, dossier.filePath(QStringLiteral("ICAL")));
  ical->SetHeure(profs, EncodeTime(6, 30, 0, 0));
  ical->SetFrequence(profs, F::FE_HeureFixe);
  ical->SetActif(profs, true);
  cadre.minuteries.Avancer(3600000 + 60000);
  EXPECT_TRUE(QFile::exists(exports + QStringLiteral("/Salles.txt")));
  EXPECT_TRUE(cadre.journaux->Evenements.contains(
      QStringLiteral("Export | Informations | Export automatique : Salles | Succès de l'opération")))
      << cadre.journaux->Evenements.join(u'\n').toStdString();
  cadre.journaux->Evenements.clear();
  cadre.minuteries.Avancer(24 * 3600000);
  const QStringList evenements = cadre.journaux->Evenements;
  EXPECT_TRUE(std::any_of(evenements.begin(), evenements.end(), [](const QString& AEvenement) {
    return AEvenement.contains(QStringLiteral("Export des emplois du temps au format ical"));
  })) << evenements.join(u'\n').toStdString();
  EXPECT_FALSE(evenements.join(u'\n').contains(QStringLiteral("non disponible")));
  serveur.Arreter();
}

// A base last used in a hosted installation, opened by this server (which is
// none): its backup and archive settings are its defaults again; another
// base keeps its own.
TEST_F(TachesImportExportAuto, UneBaseHebergeeRetrouveSesReglagesDeSauvegarde) {
  for (const bool hebergee : {true, false}) {
    SCOPED_TRACE(hebergee ? "hosted" : "not hosted");
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    test::TCadreTachesEssai cadre(QDateTime(QDate(2024, 3, 14), QTime(7, 0)));
    const QString fichier = dossier.filePath(QStringLiteral("Lycee.kal"));
    const auto sauvegarde = [](TBaseXi& ABase) {
      return Jeu<IParametresSauvegardeRW>(ABase, TypeParametresKS::pkSauvegarde);
    };
    const auto archivage = [](TBaseXi& ABase) {
      return Jeu<IParametresArchivageRW>(ABase, TypeParametresKS::pkArchivage);
    };
    int32_t frequence = 0, archives = 0;
    {
      TServeurProgramme serveur(ReglagesTIE());
      TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
      TBaseXi& base = *serveur.Bases().GetBaseXi(0);
      netBase->CreerBase(fichier, {}, {}, nullptr);
      frequence = sauvegarde(base)->GetFrequenceSauvegarde();
      archives = archivage(base)->GetNombreArchivesMax();
      sauvegarde(base)->SetFrequenceSauvegarde(frequence + 3);
      archivage(base)->SetNombreArchivesMax(archives + 5);
      Jeu<IParametresProprietesRW>(base, TypeParametresKS::pkProprietes)->SetVersionHebergee(hebergee);
      Ptr<IResultat> erreur;
      netBase->EnregistrerSous(fichier, {}, erreur, nullptr, false, 0, 0, 0, nullptr);
      ASSERT_FALSE(erreur && erreur->EstErreur()) << erreur->GetMessage().toStdString();
      serveur.Arreter();
    }
    TServeurProgramme serveur(ReglagesTIE());
    TNetBase* netBase = serveur.Bases().CreerNetBase(0, nullptr);
    Ptr<IResultat> erreur;
    netBase->LireBaseDepuisFichiers(fichier, {}, erreur, nullptr, nullptr, nullptr);
    ASSERT_TRUE(netBase->EstChargee());
    TBaseXi& base = *serveur.Bases().GetBaseXi(0);
    EXPECT_EQ(sauvegarde(base)->GetFrequenceSauvegarde(), hebergee ? frequence : frequence + 3);
    EXPECT_EQ(archivage(base)->GetNombreArchivesMax(), hebergee ? archives : archives + 5);
    serveur.Arreter();
  }
}

}  // namespace tachesimportexportauto_test
}  // namespace ks
