/*
 * Checks which panels the course filter shows for a kind of resource, how high the stack is, and
 * which bits come back from the boxes. The first test runs a table of kinds through Initialiser;
 * the second follows one filter through display, clicks, disabling and hiding. Panels are reached
 * through the frame's accessors and boxes through CaseDe, so the tests depend on the options and
 * not on the order in which the boxes were created.
 */
#include "ecran/impression/FrameImpKS_FiltreCours.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/CaseACocher.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

using enum TypeOptionFiltreCours;
using enum TypeGenreRessourceImp;

// Gives each test its own frame, already shown.
class FrameFiltreCoursEssai : public test::TEssaiEcran {
 protected:
  // The second test sends real mouse clicks, hence the wait for an exposed window.
  FrameFiltreCoursEssai() {
    Cadre->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Cadre.get()));
  }
  // Names the shown panels in a fixed order, so that the result compares directly with a list.
  // isHidden is used because a panel scrolled out of view still counts as shown.
  QStringList Montres() const {
    const std::pair<const char*, QWidget*> panneaux[] = {
        {"annulés", Cadre->PanelCoursAnnule()},        {"regroupement", Cadre->PanelRegroupement()},
        {"promotion", Cadre->PanelDiplomeSeul()},       {"partitions", Cadre->PanelPartitions()},
        {"TD et options", Cadre->PanelRegrouperTDOptions()}, {"réservations", Cadre->PanelDemandeReservations()}};
    QStringList montres;
    for (const auto& [nom, panel] : panneaux)
      if (!panel->isHidden()) montres << QString::fromUtf8(nom);
    return montres;
  }
  std::unique_ptr<TFrameFiltreCoursAImprimer> Cadre{NouveauCadre<TFrameFiltreCoursAImprimer>()};
};

// Starts with the fixed parts (scroll bar, captions, an option without a box), then runs the
// table.
TEST_F(FrameFiltreCoursEssai, PanneauxSelonLeGenre) {
  EXPECT_EQ(Cadre->VScrollBar()->SkinDataName(), QStringLiteral("vscrollbar"));
  EXPECT_EQ(Cadre->ScrollBoxFiltre()->verticalScrollBar(), Cadre->VScrollBar());
  EXPECT_EQ(Cadre->CaseDe(impAvecCoursAnnules)->Caption(), QStringLiteral("Cours annulés"));
  EXPECT_EQ(Cadre->CaseDe(impAvecPartiePourPartie)->Caption(), QStringLiteral("Cours des TD et options lié(e)s"));
  EXPECT_EQ(Cadre->CaseDe(impRegrouperRessourcesMemeClasse), nullptr);
  struct Cas {
    const char* Nom;
    TypeGenreRessourceImp Genre;
    bool Annules;
    bool Partitions;
    QStringList Montres;
    int Hauteur;
  };
  // Hauteur is the sum of the shown panels plus 5: 22 + 215 + 50 + 5 = 292 for the first promotion
  // row, 215 + 50 + 5 = 270 for the part, and 5 alone when nothing applies. The first row asks for
  // partitions with teachers, to see them refused.
  const Cas cas[] = {
      {"enseignant, annulés", ProfesseurImp, true, true, {"annulés"}, 27},
      {"enseignant", ProfesseurImp, false, false, {}, 5},
      {"promotion, partitions, annulés", ClasseImp, true, true, {"annulés", "promotion", "partitions"}, 292},
      {"TD, partitions", PartieImp, false, true, {"promotion", "partitions"}, 270},
      {"option, partitions non permises", OptionImp, false, true, {}, 5},
      {"regroupement", GroupeImp, false, false, {"regroupement", "promotion"}, 254},
      {"salle", SalleImp, false, false, {"réservations"}, 27},
  };
  for (const Cas& c : cas) {
    // The same frame serves all the rows, so panels left by the previous kind must disappear. The
    // null event is accepted, as no box is clicked here.
    Cadre->Initialiser(c.Genre, {}, c.Annules, false, nullptr, c.Partitions);
    EXPECT_EQ(Montres(), c.Montres) << c.Nom;
    EXPECT_EQ(Cadre->PanelFiltreCours()->height(), c.Hauteur) << c.Nom;
    EXPECT_EQ(Cadre->AvecPartitions(), c.Partitions && (c.Genre == ClasseImp || c.Genre == PartieImp)) << c.Nom;
  }
  // Shown panels are stacked from the top.
  Cadre->Initialiser(ClasseImp, {}, true, false, nullptr, true);
  EXPECT_EQ(Cadre->PanelDiplomeSeul()->y(), 22);
  // Below the cancelled courses and the promotion panel: 22 + 215 = 237.
  EXPECT_EQ(Cadre->PanelPartitions()->y(), 237);
}

// Display and reading must be inverse operations for bits that have a box, whatever the panel
// shown.
TEST_F(FrameFiltreCoursEssai, AfficherEtLireLeFiltre) {
  // A promotion shown: the bit of a group's panel survives, the grouping of
  // one promotion's resources (no box) is dropped, a disabled box does not count.
  const TypeOptionsFiltreCours filtre{impAvecClassePourClasse, impAvecOptionPourClasse, impAvecComposantePourGroupe,
                                      impRegrouperRessourcesMemeClasse, impAvecDemandeReservation};
  int appels = 0;
  QObject* expediteur = nullptr;
  Cadre->Initialiser(ClasseImp, filtre, false, false,
                     [&](QObject* ASender) {
                       ++appels;
                       expediteur = ASender;
                     },
                     false);
  EXPECT_FALSE(Cadre->CaseDe(impRegrouperRessourcesMemeClasse));
  EXPECT_TRUE(Cadre->CaseDe(impAvecComposantePourGroupe)->Checked());
  EXPECT_FALSE(Cadre->CaseDe(impAvecPartiePourClasse)->Checked());
  // The set given above without impRegrouperRessourcesMemeClasse. The booking request bit returns
  // although its panel belongs to rooms.
  const TypeOptionsFiltreCours lu{impAvecClassePourClasse, impAvecOptionPourClasse, impAvecComposantePourGroupe,
                                  impAvecDemandeReservation};
  EXPECT_EQ(Cadre->LireFiltre(), lu);
  // Neither the initialisation nor the reading called the event.
  EXPECT_EQ(appels, 0);
  // A click tells the owner, with the box as sender; the owner reads the filter.
  TQSSkinCheckBox* td = Cadre->CaseDe(impAvecPartiePourClasse);
  // The promotion panel is shown for this kind, so the click reaches the box; the point lies near
  // its left edge.
  QTest::mouseClick(td, Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(expediteur, td);
  EXPECT_TRUE(Cadre->LireFiltre().Contient(impAvecPartiePourClasse));
  td->setEnabled(false);
  // The box is still checked: only its disabled state removes the bit, which is why enabling it
  // again is enough to restore it.
  EXPECT_FALSE(Cadre->LireFiltre().Contient(impAvecPartiePourClasse));
  td->setEnabled(true);
  // Hiding the box itself differs from hiding its panel, which leaves the bit in the set.
  td->hide();
  EXPECT_FALSE(Cadre->LireFiltre().Contient(impAvecPartiePourClasse));
  // Put back so that the next reading takes this box into account again.
  td->show();
  // Another display unchecks what the set lacks.
  Cadre->AfficherFiltre({impAvecCoursAnnules});
  // Cancelled courses were not asked for, so their panel is hidden; the bit comes back all the
  // same, alone.
  EXPECT_EQ(Cadre->LireFiltre(), TypeOptionsFiltreCours{impAvecCoursAnnules});
  // The contact sheet: a promotion with partitions and cancelled courses, then a room, in Caramel.
  test::TPlancheContact planche(QStringLiteral("FiltreCours"), 3);
  // The null event also replaces the one that refers to this test's local variables.
  Cadre->Initialiser(ClasseImp, filtre, true, false, nullptr, true);
  planche.Ajouter(QStringLiteral("promotion, partitions, annulés"), *Cadre);
  Cadre->Initialiser(GroupeImp, filtre, false, false, nullptr, false);
  planche.Ajouter(QStringLiteral("regroupement"), *Cadre);
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  Cadre->SetQSSkinData(&skin);
  // Two panels of 22 pixels are stacked here, for a height of 49. The booking box is checked from
  // the set, the cancelled courses box is not.
  Cadre->Initialiser(SalleImp, filtre, true, false, nullptr, false);
  planche.Ajouter(QStringLiteral("Caramel, salle, annulés"), *Cadre);
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("FrameFiltreCours")).isEmpty());
}

}  // namespace
}  // namespace ks
