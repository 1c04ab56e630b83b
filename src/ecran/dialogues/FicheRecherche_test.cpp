/*
 * Tests the search window in three ways: its default settings, the window shown directly, and
 * whole modal runs through ExecuterRecherche driven by simulated keys and clicks. In the modal
 * tests the steps are given to PendantModal before the blocking call; they note what they see in
 * locals captured by reference, checked once the call has returned. Traiter lets queued events run
 * between steps.
 */
#include "ecran/dialogues/FicheRecherche.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "ecran/testing/BancEcran.h"
#include "ecran/testing/PendantModal.h"

namespace ks {
namespace {

const QString cSuiteFiche = QStringLiteral("FicheRecherche");

// Typing "du" matches three of the four: Dupont, Durand Marc and also Madurel, where it stands
// inside the word. The numbers tell which candidate came back.
TListeStringItems CandidatsFiche() {
  return {{QStringLiteral("Dupont"), QVariant(11)},
          {QStringLiteral("Martin"), QVariant(12)},
          {QStringLiteral("Madurel"), QVariant(13)},
          {QStringLiteral("Durand Marc"), QVariant(14)}};
}

void Traiter() {
  // Several passes, so that events queued by the handlers of one pass can be handled in the next.
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

TEST(FicheRecherche, ParametresInitiaux) {
  TSmartSearchSettings reglages;
  // Filled in beforehand to show that initialising clears old values and handlers.
  reglages.FDropDownCount = 9;
  reglages.FOnItemSelected = [](QWidget*) {};
  InitialiserParametresRecherche(reglages);
  EXPECT_EQ(reglages.FCaption, QStringLiteral("Outil de recherche"));
  EXPECT_EQ(reglages.FInitText, QStringLiteral("<Taper ici les mots de votre recherche >"));
  EXPECT_EQ(reglages.FDropDownCount, 0);
  EXPECT_EQ(reglages.FDropDownItemHeight, 0);
  EXPECT_FALSE(reglages.FOnItemSelected);
  EXPECT_FALSE(reglages.FOnDropDownDrawItem);
}

TEST(FicheRecherche, LaFenetre) {
  TFicheSmartSearch fiche;
  EXPECT_EQ(fiche.ClientWidth(), 533);
  EXPECT_EQ(fiche.ClientHeight(), 26);
  EXPECT_EQ(fiche.minimumSize(), QSize(100, 60));
  EXPECT_EQ(fiche.Caption(), QStringLiteral("Outil de recherche"));
  EXPECT_TRUE(fiche.Fermer());
  EXPECT_FALSE(fiche.Aide());
  EXPECT_FALSE(fiche.Maximiser());
  TQSbsSkinSmartSearch* edit = fiche.SmartSearch();
  EXPECT_EQ(edit->DropDownItemHeight(), 20);
  EXPECT_EQ(edit->DropDownCount(), 4);
  EXPECT_TRUE(edit->ResolvePosition());
  EXPECT_EQ(edit->Police().Name(), QStringLiteral("Arial"));
  EXPECT_EQ(edit->Police().Height(), 14);
  fiche.show();
  // The geometry is compared only after the window is exposed, when the layout has placed the
  // edit.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fiche));
  // Within 3 pixels of the client area.
  EXPECT_EQ(edit->geometry(), fiche.ClientRect().adjusted(3, 3, -3, -3));
  // The first press empties the prompt without filtering.
  edit->SetTexteSansFiltrer(QStringLiteral("<invite>"));
  EXPECT_TRUE(fiche.PremierClic());
  // Taken after the prompt is set and before the click, so an equal count afterwards means that
  // emptying the edit ran no filtering.
  const int filtrages = edit->NombreFiltrages();
  QTest::mouseClick(edit, Qt::LeftButton);
  Traiter();
  EXPECT_FALSE(fiche.PremierClic());
  EXPECT_EQ(edit->text(), QString());
  EXPECT_EQ(edit->NombreFiltrages(), filtrages);
  edit->SetTexteSansFiltrer(QStringLiteral("garde"));
  QTest::mouseClick(edit, Qt::LeftButton);
  EXPECT_EQ(edit->text(), QStringLiteral("garde")) << "only the first press";
}

TEST(FicheRecherche, EntreeSurUneCorrespondancePuisEntreeDansLEdit) {
  TSmartSearchSettings reglages;
  InitialiserParametresRecherche(reglages);
  reglages.FDropDownCount = 2;
  reglages.FDropDownItemHeight = 22;
  int choix = 0;
  reglages.FOnItemSelected = [&](QWidget*) { ++choix; };
  bool fenetreOuverteApresChoix = false;
  QString invite;
  QRect bornes;
  test::PendantModal([&](QWidget& f) {
    auto& fiche = static_cast<TFicheSmartSearch&>(f);
    TQSbsSkinSmartSearch* edit = fiche.SmartSearch();
    invite = edit->text();
    bornes = fiche.geometry();
    // The settings asked for 2 and the edit answers 4, while the height of 22 is taken as given.
    EXPECT_EQ(edit->DropDownCount(), 4);
    EXPECT_EQ(edit->DropDownItemHeight(), 22);
    fiche.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fiche));
    // This click uses up the first press and removes the prompt; without it the letters would be
    // added to the prompt's text.
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("du"));
    Traiter();
    TQSSkinListBoxForm* liste = edit->DropDown();
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->NombreCorrespondances(), 3);
    // The picture has a margin of 10 pixels on each side. The drop-down is drawn at its screen
    // offset from the window, so both appear placed as the user sees them.
    QImage planche(fiche.width() + 20, fiche.height() + liste->height() + 20, QImage::Format_ARGB32);
    planche.fill(Qt::white);
    {
      QPainter peintre(&planche);
      peintre.drawImage(10, 10, test::CaptureWidget(fiche));
      peintre.drawImage(10 + liste->x() - fiche.x(), 10 + liste->y() - fiche.y(), test::CaptureWidget(*liste));
    }
    test::EnregistrerArtefact(planche, cSuiteFiche, QStringLiteral("OutilDeRecherche"));
    // Down in the edit, then Down in the list, ends on the second match in candidate order:
    // Dupont, then Madurel.
    QTest::keyClick(edit, Qt::Key_Down);
    Traiter();
    QTest::keyClick(liste->ListBox(), Qt::Key_Down);
    Traiter();
    // Enter in the drop-down chooses; the window stays.
    QTest::keyClick(liste->ListBox(), Qt::Key_Return);
    Traiter();
    // Noted between the two Enters: a modal result still at 0 shows that the first one chose a
    // match without ending the run.
    fenetreOuverteApresChoix = fiche.isVisible() && !liste->isVisible() && fiche.ModalResult() == 0;
    // The window must be active again, since its key filter compares the target of the press with
    // the application's focus widget.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fiche));
    QTest::keyClick(edit, Qt::Key_Return);
  });
  // Starts with other content, so the final check proves that the run replaced it.
  TStringItem resultat{QStringLiteral("avant"), QVariant(1)};
  const int reponse =
      TFicheSmartSearch::ExecuterRecherche(reglages, CandidatsFiche(), QRect(100, 120, 500, 60), resultat);
  EXPECT_EQ(reponse, 1);
  // One selection only: the second Enter closes the window without raising the event again.
  EXPECT_EQ(choix, 1);
  EXPECT_TRUE(fenetreOuverteApresChoix);
  EXPECT_EQ(resultat, (TStringItem{QStringLiteral("Madurel"), QVariant(13)}));
  EXPECT_EQ(invite, QStringLiteral("<Taper ici les mots de votre recherche >"));
  EXPECT_EQ(bornes, QRect(100, 120, 500, 60));
}

TEST(FicheRecherche, EchapAnnuleSansResultat) {
  TSmartSearchSettings reglages;
  InitialiserParametresRecherche(reglages);
  test::PendantModal([&](QWidget& f) {
    auto& fiche = static_cast<TFicheSmartSearch&>(f);
    fiche.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&fiche));
    TQSbsSkinSmartSearch* edit = fiche.SmartSearch();
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClicks(edit, QStringLiteral("du"));
    Traiter();
    // A match is chosen before Escape on purpose: cancelling must still give an empty text and a
    // null object, neither that match nor the initial "avant" and 1.
    edit->DropDown()->Selectionner(0);
    edit->DropDown()->Choisir();
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  TStringItem resultat{QStringLiteral("avant"), QVariant(1)};
  EXPECT_EQ(TFicheSmartSearch::ExecuterRecherche(reglages, CandidatsFiche(), QRect(50, 50, 500, 60), resultat), 2);
  EXPECT_EQ(resultat.Texte, QString());
  EXPECT_TRUE(resultat.Objet.isNull());
}

}  // namespace
}  // namespace ks
