/*
 * Drives TFrameGenreDonnees in a real window and checks the kind, the box and the two events. The
 * fixture's Initialiser gives the frame events that write into Journal, so the tests can compare
 * both the number of calls and their order. Choices are made through SetItemIndex and clicks
 * through QTest, which run the same handlers as a user's actions.
 */
#include "ecran/impression/FrameGenreDonnees.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QtTest/QTest>

#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/controles/CaseACocher.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

using enum TypeGenreRessourceImp;

// A new frame and an empty journal for each test, as GoogleTest builds the fixture again for every
// TEST_F.
class FrameGenreDonneesEssai : public test::TEssaiEcran {
 protected:
  // Cadre is declared further down but already exists here, since member initialisers run before
  // the constructor's body. The wait makes sure the window is exposed before simulated clicks and
  // captures.
  FrameGenreDonneesEssai() {
    Cadre->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(Cadre.get()));
  }
  // The frame initialised, its events writing to Journal.
  void Initialiser(bool AAvecParties, bool AGestionParEleves) {
    Cadre->Initialiser(
        AAvecParties, [this] { Journal << QStringLiteral("après ") + QString::number(int(Cadre->Genre())); },
        [this](QObject* ASender) {
          // The kind is written as it stands at the moment of the call, which shows whether the
          // event came before or after the change. A sender other than the list would leave " ?"
          // in the entry.
          Journal << QStringLiteral("avant ") + QString::number(int(Cadre->Genre())) +
                         (ASender == Cadre->CBTypeDonnees() ? QStringLiteral(" liste") : QStringLiteral(" ?"));
        },
        AGestionParEleves);
  }
  QStringList Lignes() const {
    QStringList lignes;
    for (int i = 0; i < Cadre->CBTypeDonnees()->count(); ++i) lignes << Cadre->CBTypeDonnees()->itemText(i);
    return lignes;
  }
  std::unique_ptr<TFrameGenreDonnees> Cadre{NouveauCadre<TFrameGenreDonnees>()};
  QStringList Journal;
};

// Three initialisations of one frame; the exact list after the first and the count of 6 after the
// second show that refilling replaces the lines instead of adding to them.
TEST_F(FrameGenreDonneesEssai, InitialisationSelonLaGestionDesEtudiants) {
  EXPECT_EQ(Cadre->Genre(), ProfesseurImp);
  EXPECT_FALSE(Cadre->AvecParties());
  EXPECT_EQ(Cadre->CBTypeDonnees()->DropDownCount(), 16);
  // Students not managed: a kind of students becomes teachers.
  Cadre->SetGenre(EleveImp);
  Initialiser(true, false);
  EXPECT_EQ(Cadre->LabelTypeDonneesExport()->text(), QStringLiteral("Type de données à exporter : "));
  EXPECT_EQ(Lignes(), (QStringList{"Matières", "Enseignants", "Promotion", "Regroupement", "Salles"}));
  EXPECT_EQ(Cadre->Genre(), ProfesseurImp);
  EXPECT_EQ(Cadre->CBTypeDonnees()->currentText(), QStringLiteral("Enseignants"));
  // Parts are allowed here, but the kind is teachers, which has no box.
  EXPECT_TRUE(Cadre->CBAvecLesParties()->isHidden());
  // Managed: students last, kept; a promotion shows its box at once.
  Cadre->SetGenre(EleveImp);
  Initialiser(true, true);
  EXPECT_EQ(Lignes().size(), 6);
  EXPECT_EQ(Cadre->CBTypeDonnees()->currentText(), QStringLiteral("Etudiants"));
  EXPECT_EQ(Cadre->Genre(), EleveImp);
  Cadre->SetGenre(ClasseImp);
  Cadre->MettreAvecParties(true);
  // The flag was set while the box was hidden, so it is this call that shows the box and checks
  // it.
  Initialiser(true, true);
  EXPECT_FALSE(Cadre->CBAvecLesParties()->isHidden());
  EXPECT_TRUE(Cadre->CBAvecLesParties()->Checked());
  EXPECT_EQ(Cadre->CBAvecLesParties()->Caption(), QStringLiteral("avec les TD/Options"));
  // Initialiser ran three times in this test, and the journal shows that it raised no event.
  EXPECT_TRUE(Journal.isEmpty());
}

// Runs the six lines twice, with and without parts allowed, and checks the journal at each step.
TEST_F(FrameGenreDonneesEssai, ChoixDuGenre) {
  struct Cas {
    int Ligne;
    TypeGenreRessourceImp Genre;
    bool CaseVisible;
    const char* Texte;
  };
  const Cas cas[] = {
      {3, GroupeImp, true, "avec les composantes"}, {4, SalleImp, false, nullptr},
      {2, ClasseImp, true, "avec les TD/Options"},  {0, MatiereImp, false, nullptr},
      {5, EleveImp, false, nullptr},                {1, ProfesseurImp, false, nullptr},
  };
  for (bool partiesPermises : {true, false}) {
    Cadre->SetGenre(ProfesseurImp);
    Initialiser(partiesPermises, true);
    for (const Cas& c : cas) {
      Journal.clear();
      // Taken before the change, for comparison with the number in the "avant" entry.
      const TypeGenreRessourceImp avant = Cadre->Genre();
      Cadre->CBTypeDonnees()->SetItemIndex(c.Ligne);
      EXPECT_EQ(Cadre->Genre(), c.Genre) << c.Ligne;
      EXPECT_EQ(!Cadre->CBAvecLesParties()->isHidden(), c.CaseVisible && partiesPermises) << c.Ligne;
      // The caption is checked in the second pass too, since the frame sets it even while the box
      // stays hidden.
      if (c.Texte) EXPECT_EQ(Cadre->CBAvecLesParties()->Caption(), QString::fromUtf8(c.Texte));
      // The start of the change with the list, before the kind changes; then its end.
      EXPECT_EQ(Journal.size(), 2) << c.Ligne;
      EXPECT_EQ(Journal.value(0), QStringLiteral("avant %1 liste").arg(int(avant))) << c.Ligne;
      EXPECT_EQ(Journal.value(1), QStringLiteral("après ") + QString::number(int(c.Genre)));
    }
  }
  // A line that stands for no kind keeps the kind.
  Cadre->CBTypeDonnees()->SetItemIndex(-1);
  EXPECT_EQ(Cadre->Genre(), ProfesseurImp);
}

// Follows the flag and the box through clicks, hiding and showing, and captures the main states
// along the way.
TEST_F(FrameGenreDonneesEssai, AvecLesParties) {
  test::TPlancheContact planche(QStringLiteral("FrameGenreDonnees"), 3);
  Initialiser(true, true);
  planche.Ajouter(QStringLiteral("enseignants"), *Cadre);
  // Groups must be chosen first: MettreAvecParties checks the box only when it is shown.
  Cadre->CBTypeDonnees()->SetItemIndex(3);
  Cadre->MettreAvecParties(true);
  EXPECT_TRUE(Cadre->CBAvecLesParties()->Checked());
  planche.Ajouter(QStringLiteral("regroupement, avec les composantes"), *Cadre);
  // A click on the box: the flag follows it.
  QTest::mouseClick(Cadre->CBAvecLesParties(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_FALSE(Cadre->CBAvecLesParties()->Checked());
  EXPECT_FALSE(Cadre->AvecParties());
  QTest::mouseClick(Cadre->CBAvecLesParties(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 8));
  EXPECT_TRUE(Cadre->AvecParties());
  // Hidden, the box is unchecked; the flag is kept for the next group.
  Cadre->CBTypeDonnees()->SetItemIndex(4);
  EXPECT_FALSE(Cadre->CBAvecLesParties()->Checked());
  EXPECT_TRUE(Cadre->AvecParties());
  planche.Ajouter(QStringLiteral("salles"), *Cadre);
  Cadre->CBTypeDonnees()->SetItemIndex(2);
  // The flag kept during the room step checks the box again, although promotions are not the kind
  // it was set for.
  EXPECT_TRUE(Cadre->CBAvecLesParties()->Checked());
  // Set while hidden: the flag, the box left unchecked.
  Cadre->CBTypeDonnees()->SetItemIndex(4);
  Cadre->MettreAvecParties(false);
  Cadre->CBTypeDonnees()->SetItemIndex(2);
  // The reverse case: a flag cleared while the box was hidden must not bring back the earlier
  // check.
  EXPECT_FALSE(Cadre->CBAvecLesParties()->Checked());
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  Cadre->SetQSSkinData(&skin);
  Cadre->MettreAvecParties(true);
  planche.Ajouter(QStringLiteral("Caramel, promotion"), *Cadre);
  // Enregistrer is expected to answer something other than an empty value once the captures are
  // added.
  EXPECT_FALSE(planche.Enregistrer(QStringLiteral("FrameGenreDonnees")).isEmpty());
}

}  // namespace
}  // namespace ks
