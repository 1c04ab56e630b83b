// The automatic export to the school-records product: its gating, its
// folder under the roots, its journal lines, the groups kept or dropped.
#include "importexport/velmara/ExportVelmaraAuto.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

#include "core/system/Horloge.h"
#include "model/calendrier/Calendrier.h"
#include "core/testing/SystemeTest.h"
#include "importexport/testing/LecteurDbfEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/serveur/ExecutionsAutomatiques.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/testing/ArchivesEssai.h"

namespace ks {
namespace export_velmara_auto_test {
using F = TypeFrequenceImportExport;
using G = TypeGestionGroupeExportVersVelmara;

// A planning with a course of two classes placed on week 12, a clock in
// force on a day of that week, the journal recorded.
struct AutoVelmara : ::testing::Test {
  test::TPlanningImportEssai p;
  QTemporaryDir racine;
  Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  // Declared after the journal it points to: members are destroyed in reverse order, so the
  // registration goes before the object it refers to.
  essai::TInscriptionJournauxArchiveEssai inscription{journaux.get()};
  // Must outlive its use as the clock in force; TearDown withdraws it before the fixture's members
  // are destroyed.
  std::unique_ptr<test::THorlogeTest> horloge;
  QString dossier;
  uint32_t seconde = 0, premiere = 0;

  // The course sits in week 12 and the clock in week 10, so an export starting today still has the
  // course ahead of it.
  void SetUp() override {
    dossier = racine.filePath(QStringLiteral("Velmara"));
    ASSERT_TRUE(QDir().mkpath(dossier));
    const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
    const uint32_t prof = p.Professeur(QStringLiteral("Durand"));
    seconde = p.Promotion(QStringLiteral("2nde"));
    premiere = p.Promotion(QStringLiteral("1ère"));
    TypeDomaine semaines;
    semaines.AjouterSemaine(12);
    const uint32_t n = p.Cours(maths, {prof, seconde, premiere}, semaines);
    // The service only creates the course; these lines put it by hand in the state of a simple
    // course placed at the week's first slot, in week 12.
    TypeCours c = p.B.XiCours()->Lire(n);
    c.ParenteCours = TypeParenteCours::CoursSimple;
    c.Etat = TypeEtatCours::Pose;
    c.Place = 0;
    c.DomaineCours = semaines;
    ASSERT_TRUE(p.B.XiCours()->ModifierArticle(n, c));
    // Today: the Monday of week 10.
    const double lundi = TJourKS::DateDuJourKSEtDeLaSemaineNumero(p.B.ParametresTemps()->PremiereDate(), 1, 10);
    // Day 0 of a TDateTime is 30 December 1899, hence the base of the sum. The hour of 18:00 gives
    // Now() a fraction of a day, so the date written in the file also shows that the time is
    // dropped.
    horloge = std::make_unique<test::THorlogeTest>(
        QDateTime(QDate(1899, 12, 30).addDays(qint64(lundi)), QTime(18, 0)));
    DefinirHorloge(horloge.get());
  }
  // The clock is global to the program: left in place, it would point to a destroyed object in the
  // next test.
  void TearDown() override { DefinirHorloge(nullptr); }

  // A record that passes the gates when its folder does; the tests below spoil one setting at a
  // time.
  TParametresExportAutoVelmara Record(const QString& ARepertoire, G AGestion = G::GGEP_Suppression) const {
    TParametresExportAutoVelmara r;
    r.Repertoire = ARepertoire;
    r.Actif = true;
    r.Frequence = F::FE_HeureFixe;
    r.GestionGroupe = AGestion;
    return r;
  }
  // A folder that does not exist counts 0 files, like an empty one, so absence needs its own
  // check.
  int32_t Fichiers(const QString& ARepertoire) const { return int32_t(QDir(ARepertoire).entryList(QDir::Files).size()); }
  // The groups of the base named AName, and their components.
  QList<uint32_t> Composants(const QString& ANom) {
    // A 0 is put in front for each group of that name, which tells a group without components,
    // {0}, from no group at all, {}.
    QList<uint32_t> composants;
    for (const uint32_t n : p.B.XiRessource()->GetNumerosArticles()) {
      if (p.B.XiRessource()->Lire(n).Nom != ANom) continue;
      for (const uint32_t l : p.B.XiRelationRessources()->GetNumerosArticles()) {
        // A relation of the group with itself is not a component and is skipped.
        const TypeRelationRessources& r = p.B.XiRelationRessources()->Lire(l);
        if (r.NumeroRessource1 == n && r.NumeroRessource2 != n) composants << r.NumeroRessource2;
      }
      composants.prepend(0);  // the group is there
    }
    return composants;
  }
};

// One recorded event reads category, priority, title and text, in that order.
const QString cSucces = QStringLiteral("Export | Informations | Export automatique VELMARA | Succès de l'opération");

TEST_F(AutoVelmara, ExportDansSonDossierAHeureFixe) {
  const auto& entree = EntreesExecutionsAutomatiques().LancerExportAutoVelmara;
  ASSERT_TRUE(bool(entree));  // filled when the library initialises
  // Called directly with the test's own root; the registered entry would take its roots from the
  // base's settings.
  LancerExportAutoVelmara(p.B, Record(dossier), F::FE_HeureFixe, {racine.path()});
  EXPECT_EQ(journaux->Evenements, QStringList{cSucces});
  ASSERT_EQ(Fichiers(dossier), 29);
  // All weeks from today: the course of week 12, split by nothing, with its group.
  const QString cours = QDir(dossier).filePath(QStringLiteral("ZOL_COURS.dbf"));
  const QString constante = QDir(dossier).filePath(QStringLiteral("ZOL_CONSTANTE.dbf"));
  const QJsonObject lus = test::LireFichiersDbf({cours, constante});
  // One week gives one course: there is nothing to split by week, and the two classes are joined
  // in a single group.
  EXPECT_EQ(lus.value(cours).toObject().value("nombre").toInt(), 1);
  // IMPDATE is read by position, as the last field of the single record; a field added after it in
  // the layout would break this check.
  const QJsonArray impdate = lus.value(constante).toObject().value("enregistrements").toArray().at(0).toArray();
  EXPECT_EQ(impdate.last().toString(), horloge->Maintenant().date().toString(Qt::ISODate));
  // Dropped groups: the base has no new group.
  EXPECT_TRUE(Composants(QStringLiteral("_GR_00001")).isEmpty());
}

TEST_F(AutoVelmara, GroupesConservesAvecLeursComposants) {
  LancerExportAutoVelmara(p.B, Record(dossier, G::GGEP_ConservationDansListeGroupe), F::FE_HeureFixe, {racine.path()});
  EXPECT_EQ(journaux->Evenements, QStringList{cSucces});
  // Both lists are sorted because the order of the relation rows does not matter. A single 0 in
  // the result also shows that one group, not two, bears the name.
  QList<uint32_t> composants = Composants(QStringLiteral("_GR_00001"));
  std::sort(composants.begin(), composants.end());
  QList<uint32_t> attendus{0, seconde, premiere};
  std::sort(attendus.begin(), attendus.end());
  EXPECT_EQ(composants, attendus);
}

// What does nothing and journals nothing, what journals a refusal.
TEST_F(AutoVelmara, LesRunsQuiNeFontRien) {
  // Lies under the allowed root, so its absence alone is what stops the run.
  const QString absent = racine.filePath(QStringLiteral("absent"));
  // Exists but lies outside the root, so it passes the folder test and fails the roots test.
  QTemporaryDir ailleurs;
  struct Cas {
    const char* Nom;
    TParametresExportAutoVelmara Record;
    F Frequence;
    QStringList Journal;
  };
  TParametresExportAutoVelmara inactif = Record(dossier);
  inactif.Actif = false;
  // The run below is given the same closing frequency as the record, so the two agree and what
  // stops it is that closing is not a scheduled frequency.
  TParametresExportAutoVelmara fermeture = Record(dossier);
  fermeture.Frequence = F::FE_Fermeture;
  TParametresExportAutoVelmara gestion = Record(dossier);
  // A value that is neither of the two known group handlings, as a damaged or newer setting could
  // hold.
  gestion.GestionGroupe = G(7);
  const QString horsRacines = QStringLiteral(
                                  "Export | Anomalie | Export automatique VELMARA | Echec de l'opération : le dossier %1 "
                                  "n'est pas un dossier des exports automatiques.")
                                  .arg(ailleurs.path());
  for (const Cas& c : {Cas{"inactif", inactif, F::FE_HeureFixe, {}},
                       Cas{"autre frequence", Record(dossier), F::FE_IntervalleRegulier, {}},
                       Cas{"a la fermeture", fermeture, F::FE_Fermeture, {}},
                       Cas{"gestion inconnue", gestion, F::FE_HeureFixe, {}},
                       Cas{"dossier absent", Record(absent), F::FE_HeureFixe, {}},
                       Cas{"sans dossier ni hebergement", Record(QString()), F::FE_HeureFixe, {}},
                       Cas{"hors des racines", Record(ailleurs.path()), F::FE_HeureFixe, {horsRacines}}}) {
    SCOPED_TRACE(c.Nom);
    // Cleared for each case, so that a line left by one case cannot satisfy or spoil the next.
    journaux->Evenements.clear();
    LancerExportAutoVelmara(p.B, c.Record, c.Frequence, {racine.path()});
    EXPECT_EQ(journaux->Evenements, c.Journal);
    // Both real folders are checked each time, since a refusal has to come before the first file
    // is written.
    EXPECT_EQ(Fichiers(dossier), 0);
    EXPECT_EQ(Fichiers(ailleurs.path()), 0);
    EXPECT_FALSE(QDir(absent).exists());
  }
  // No folder, a hosting number: the hosted export is not there yet, and says so.
  journaux->Evenements.clear();
  const TCardinalDynArray etablissements = p.B.XiEtablissement()->GetNumerosArticles();
  // Guards the front() calls below, which are undefined on an empty list.
  ASSERT_FALSE(etablissements.empty());
  TypeEtablissement e = p.B.XiEtablissement()->Lire(etablissements.front());
  // The one change from the silent case "sans dossier ni hebergement": the number alone turns
  // silence into a journal line.
  e.NumeroHebergement = QStringLiteral("H123");
  ASSERT_TRUE(p.B.XiEtablissement()->ModifierArticle(etablissements.front(), e));
  LancerExportAutoVelmara(p.B, Record(QString()), F::FE_HeureFixe, {racine.path()});
  EXPECT_EQ(journaux->Evenements,
            QStringList{QStringLiteral("Export | Anomalie | Export automatique VELMARA | L'export automatique vers un "
                                       "serveur hébergé n'est pas disponible sur ce serveur.")});
}

}  // namespace export_velmara_auto_test
}  // namespace ks
