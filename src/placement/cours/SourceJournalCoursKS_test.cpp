// The course-operation journal made with a planning base's objects: the
// lines it writes read the course's texts, the author of the operation and
// the connected user's login from the base itself, and leave its cursors
// where they were.
#include "placement/cours/SourceJournalCoursKS.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <span>

#include "core/objects/ObjetInterfacable.h"
#include "database/base/ParametresBase.h"
#include "model/serveur/JournalisationOperationCours.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using test::SemainesDeA;

// The base file's name as the configuration set's persistence gives it.
class TPersistanceFichierSJ : public TObjetInterfacable, public virtual IPersistanceParametresBase {
  KS_CLASSE(TPersistanceFichierSJ, TObjetInterfacable)
  KS_INTERFACES(IPersistanceParametresBase)
 public:
  explicit TPersistanceFichierSJ(const QString& ANom) : TObjetInterfacable(true), FNom(ANom) {}
  void EnregistrerModification(uint32_t, std::span<const Ptr<ICustomParametre>>, bool) override {}
  bool SansCommandeModification() override { return true; }
  int32_t ValeurTousDroitsBase() override { return 0; }
  QString NomFichierBase() override { return FNom; }
  bool BaseChargee() override { return true; }
  QString FNom;
};

// A course placed on weeks 1 to 3, by teacher Durand, for class 2A and its
// TD group, in room B12 and in a room group asked twice.
class SourceJournalCoursSJ : public ::testing::Test {
 protected:
  SourceJournalCoursSJ() {
    Persistance = Nouveau<TPersistanceFichierSJ>(Dossier.path() + QStringLiteral("/Planning.kal"));
    B.Configuration()->SetPersistance(Persistance.get());
    B.Configuration()->FConserverTrace = true;
    B.Gestion->Login = QStringLiteral("jdupont");
    Prof = B.Professeur(QStringLiteral("Durand"));
    Classe = B.Classe(QStringLiteral("2A"));
    Td = B.TD(Classe, QStringLiteral("2A-TD1"));
    Salle = B.Salle(QStringLiteral("B12"));
    Ateliers = B.GroupeDeSalles(QStringLiteral("Ateliers"), 2);
    C = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(0, 8), 4, SemainesDeA(1, 3));
    Autre = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(5, 6));
    LienProf = B.Lier(C, Prof, SemainesDeA(1, 3), 1);
    B.Lier(C, Classe, SemainesDeA(1, 3), 1);
    B.Lier(C, Td, SemainesDeA(1, 3), 1);
    B.Lier(C, Salle, SemainesDeA(1, 3), 1);
    B.Lier(C, Ateliers, SemainesDeA(1, 2), 1);
    B.Lier(C, Ateliers, SemainesDeA(3, 3), 2);
    Journal = CreerJournalisationOperationCoursKS(*B, nullptr, nullptr, nullptr);
  }
  ~SourceJournalCoursSJ() override { TJournalisationOperationCoursKS::IlyADejaEuUnMessage() = false; }

  QString Fichier() const { return Dossier.path() + QStringLiteral("/Planning/Journaux/24-03-14.txt"); }
  QStringList Lignes() {
    Journal->FermerJournal();
    QFile f(Fichier());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lignes = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!lignes.isEmpty() && lignes.back().isEmpty()) lignes.removeLast();
    return lignes;
  }
  QStringList Champs(const QString& ALigne) { return ALigne.split(u'\t'); }

  QTemporaryDir Dossier;
  test::TBasePlacementTest B;
  Ptr<TPersistanceFichierSJ> Persistance;
  uint32_t Prof = 0, Classe = 0, Td = 0, Salle = 0, Ateliers = 0, C = 0, Autre = 0, LienProf = 0;
  TJournalisationOperationCoursKS* Journal = nullptr;  // the base's companion
};

TEST_F(SourceJournalCoursSJ, LigneDUnCoursLueDansLaBase) {
  EXPECT_EQ(B->GetCompagnon(TJournalisationOperationCours::Class()), Journal);
  TGestionDerniereOperationCours::Creer(*B);
  // The cursors the caller left stay where they are.
  B->XiCours()->GestionCourant()->Acceder(Autre);
  B->XiRessource()->GestionCourant()->Acceder(Salle);
  B->XiRelationCours()->GestionCourant()->Acceder(LienProf);
  {
    const auto operation = TOperationUtilisateur::SetOperation(TypeOperationUtilisateur::TO_CoursPlacement, *B,
                                                               TypeModifiant{TypeGenreModifiant::dmRessource, Prof});
    JournaliserOperationCours(*B, TypeOperationUtilisateur::TO_CoursPlacement, TypeGenreJournal::Cours, C);
    JournaliserOperationCours(*B, TypeOperationUtilisateur::TO_CoursPlacement, TypeGenreJournal::RelationsCours,
                              LienProf);
  }
  EXPECT_EQ(B->XiCours()->GestionCourant()->NumeroArticleCourant(), Autre);
  EXPECT_EQ(B->XiRessource()->GestionCourant()->NumeroArticleCourant(), Salle);
  EXPECT_EQ(B->XiRelationCours()->GestionCourant()->NumeroArticleCourant(), LienProf);

  const QStringList lignes = Lignes();
  ASSERT_EQ(lignes.size(), 3);
  const QStringList champs = Champs(lignes[1]);
  ASSERT_EQ(champs.size(), 13);
  EXPECT_EQ(champs[2], TOperationUtilisateur::IntituleOperation(TypeOperationUtilisateur::TO_CoursPlacement));
  EXPECT_EQ(champs[3], QStringLiteral("Durand")) << "the teacher who made the operation";
  EXPECT_EQ(champs[4], QStringLiteral("Maths"));
  EXPECT_EQ(champs[5].trimmed(), QStringLiteral("1h00"));
  EXPECT_EQ(champs[6], QStringLiteral("Durand"));
  EXPECT_EQ(champs[7], QStringLiteral("2A, 2A-TD1"));
  EXPECT_EQ(champs[8], QStringLiteral("B12, Ateliers")) << "a room group asked twice is named once";
  EXPECT_EQ(champs[9], QStringLiteral("05 au 19 janv.")) << "weeks 1 to 3, on the Monday of its place";
  EXPECT_EQ(champs[10], QStringLiteral("3"));
  EXPECT_EQ(champs.mid(11), (QStringList{"60/60", "60/60"})) << "the base's default weighting, before and after";
  EXPECT_EQ(lignes[2].section(u'\t', 4), lignes[1].section(u'\t', 4)) << "a link's line is its course's";
}

TEST_F(SourceJournalCoursSJ, CoursDisparuModeExclusifEtInterrupteur) {
  // A course that no longer exists: its number; a link that does not exist: no line.
  Journal->JournaliserOperationGenre(QStringLiteral("Suppression"), TypeGenreJournal::Cours, 999);
  Journal->JournaliserOperationGenre(QStringLiteral("Lien"), TypeGenreJournal::RelationsCours, 999);
  // Without an operation tracker, no author.
  Journal->JournaliserOperationGenre(QStringLiteral("Sans auteur"), TypeGenreJournal::SansTable, 0);
  // The connected user's login, from the base's holder.
  Journal->JournaliserModificationMode(true, false);
  // The switch is read at each line: off, nothing more is written.
  B.Configuration()->FConserverTrace = false;
  Journal->JournaliserOperationGenre(QStringLiteral("Ignorée"), TypeGenreJournal::Cours, C);
  const QStringList lignes = Lignes();
  ASSERT_EQ(lignes.size(), 4);
  EXPECT_EQ(Champs(lignes[1]).mid(2, 3), (QStringList{"Suppression", "", "999"}));
  EXPECT_EQ(Champs(lignes[2]).mid(2, 3), (QStringList{"Sans auteur", "", ""}));
  EXPECT_EQ(Champs(lignes[3]).mid(2, 3), (QStringList{"", "jdupont", "passe en mode Usage Exclusif"}));
}

TEST_F(SourceJournalCoursSJ, RetentionDeLaConfigurationEtBaseSansFichier) {
  // The number of files kept comes from the configuration set.
  B.Configuration()->FJoursConservationJournaux = 1;
  QDir().mkpath(Dossier.path() + QStringLiteral("/Planning/Journaux"));
  QFile ancien(Dossier.path() + QStringLiteral("/Planning/Journaux/24-03-13.txt"));
  ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
  ancien.close();
  Journal->MettreAJourTimerJournal();
  EXPECT_FALSE(QFile::exists(ancien.fileName()));
  EXPECT_TRUE(QFile::exists(Fichier()));
  Journal->FermerJournal();
  // A base without file: no folder, nothing written.
  Persistance->FNom.clear();
  EXPECT_TRUE(Journal->RepertoireJournaux().isEmpty());
  Journal->JournaliserOperationGenre(QStringLiteral("Création"), TypeGenreJournal::Cours, C);
  EXPECT_FALSE(Journal->EstOuvert());
}

}  // namespace
}  // namespace ks
