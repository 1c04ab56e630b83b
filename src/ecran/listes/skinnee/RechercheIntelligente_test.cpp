/*
 * Checks the search edit in two layers: the pure functions that split, filter, highlight and
 * place, run on tables of cases, then the real edit and its drop-down, driven by simulated keys.
 * The window tests share one fixture, which shows a form, gives the edit the focus and fills it
 * with the same seven candidates. Filtering and moves in the list are posted, so the tests let the
 * event loop run after a key before they read the result. The 50 ms timer is moved by hand through
 * FMinuteries, and the drawing is checked by reading pixels of a captured image.
 */
#include "ecran/listes/skinnee/RechercheIntelligente.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTest>

#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

using test::CouleurPixel;

const QString cSuiteRecherche = QStringLiteral("RechercheIntelligente");

// The objects are the numbers 1 to 7 in list order, so a test can tell which candidate a match
// came from: Madurel is 3, Durand Marc is 6. The tests below rely on this order and on the counts
// it gives: "du" has 3 matches, "ma" has 4.
TListeStringItems CandidatsRecherche() {
  TListeStringItems items;
  int numero = 1;
  for (const char* texte : {"Dupont", "Martin", "Madurel", "décor", "DÉCOR", "Durand Marc", "Lemaire"}) {
    items.push_back({QString::fromUtf8(texte), QVariant(numero++)});
  }
  return items;
}

// Turns positions into texts so that a failed comparison prints names. The positions must be valid
// indexes of AItems, as they are not checked here.
QStringList Textes(const TListeStringItems& AItems, const std::vector<int>& APositions) {
  QStringList resultat;
  for (int i : APositions) resultat << AItems[size_t(i)].Texte;
  return resultat;
}

TEST(RechercheIntelligente, FiltreDesCandidats) {
  struct Cas {
    const char* Tape;
    QStringList Attendus;
  };
  // A repeated word ("du ma du") changes nothing, since a candidate has to contain each word, not
  // a number of them. The order of the words does not count either: "ma du" finds "Durand Marc",
  // where DU comes first. In quotes the blank belongs to the word, so "d marc" is found across the
  // two words of "DURAND MARC".
  const Cas cas[] = {
      {"du", {"Dupont", "Madurel", "Durand Marc"}},
      // Only a to z change case: "dé" is "Dé", found in "DéCOR", not in "DÉCOR".
      {"dé", {"décor"}},
      {"ma du", {"Madurel", "Durand Marc"}},
      {"du ma du", {"Madurel", "Durand Marc"}},
      {"\"d marc\"", {"Durand Marc"}},
      {"  du  ", {"Dupont", "Madurel", "Durand Marc"}},
      {"zz", {}},
  };
  const TListeStringItems items = CandidatsRecherche();
  for (const Cas& c : cas) {
    // FiltrerCandidats upper-cases the candidates but not the filter, so the caller has to do it,
    // as the edit does.
    const QString filtre = MajusculesAscii(QString::fromUtf8(c.Tape));
    EXPECT_EQ(Textes(items, FiltrerCandidats(items, filtre)), c.Attendus) << c.Tape;
  }
  EXPECT_EQ(MajusculesAscii(QString::fromUtf8("dé ça z")), QString::fromUtf8("Dé çA Z"));
  EXPECT_FALSE(FiltreSignificatif(QStringLiteral("d")));
  // The tab and the line feed are trimmed like the blank, which leaves one character.
  EXPECT_FALSE(FiltreSignificatif(QStringLiteral(" d\t\n")));
  EXPECT_TRUE(FiltreSignificatif(QStringLiteral(" du ")));
  // Inside quotes a doubled quote stands for one quote, so the third word is D"E, and the two
  // blanks before F add no empty word.
  EXPECT_EQ(MotsFiltre(QStringLiteral("A \"B C\" \"D\"\"E\"  F")),
            (QStringList{"A", "B C", "D\"E", "F"}));
}

TEST(RechercheIntelligente, TexteDesResultats) {
  EXPECT_EQ(TexteResultats(0), QString::fromUtf8("Aucun résultat "));
  EXPECT_EQ(TexteResultats(1), QString::fromUtf8("1 résultat "));
  EXPECT_EQ(TexteResultats(12), QString::fromUtf8("12 résultats "));
}

TEST(RechercheIntelligente, CaracteresSurlignes) {
  // Draws the flags as a string, x for a covered character and a dot for the others, so that a
  // failure shows where the highlight went wrong.
  auto marques = [](const char* ATexte, QStringList AMots) {
    QString resultat;
    for (bool m : CaracteresSurlignes(QString::fromUtf8(ATexte), AMots)) resultat += m ? QLatin1Char('x') : QLatin1Char('.');
    return resultat;
  };
  EXPECT_EQ(marques("MADUREL", {"DU"}), QStringLiteral("..xx..."));
  EXPECT_EQ(marques("DURAND MARC", {"MA", "DU"}), QStringLiteral("xx.....xx.."));
  EXPECT_EQ(marques("DUDU", {"DU"}), QStringLiteral("xxxx"));
  // The occurrences at 0 and 1 overlap. The search has to resume one character after the start of
  // the previous occurrence; resuming after its end would give "xx.".
  EXPECT_EQ(marques("AAA", {"AA"}), QStringLiteral("xxx"));
  EXPECT_EQ(marques("ABC", {}), QStringLiteral("..."));
}

TEST(RechercheIntelligente, PlacementDeLaListe) {
  struct Cas {
    const char* Nom;
    QRect Edit;
    QRect Moniteur;
    int Voulue;
    QRect Attendu;
  };
  const QRect moniteur(0, 0, 800, 600);
  // Below, the list starts one pixel left of the edit and over its last row: x = 100 - 1, y = 100
  // + 20 - 1 = 119. At the bottom edge 569 + 100 passes 600, so it goes above, at 550 - 100 = 450.
  // At the right edge it is pushed back to 800 - 200 = 600. With 51 pixels below (120 - 69) and 50
  // above, it stays below and is cut to 51. The left edge is not held in the monitor: x may be -1.
  const Cas cas[] = {
      {"place dessous", {100, 100, 200, 20}, moniteur, 100, {99, 119, 200, 100}},
      {"bord du bas: au-dessus", {100, 550, 200, 20}, moniteur, 100, {99, 450, 200, 100}},
      {"bord droit: décalée", {700, 100, 200, 20}, moniteur, 100, {600, 119, 200, 100}},
      {"peu de place: la plus grande", {0, 50, 200, 20}, {0, 0, 800, 120}, 100, {-1, 69, 200, 51}},
      {"second moniteur", {900, 100, 200, 20}, {800, 0, 400, 600}, 80, {899, 119, 200, 80}},
  };
  for (const Cas& c : cas) EXPECT_EQ(PlacementListeDeroulante(c.Edit, c.Moniteur, c.Voulue), c.Attendu) << c.Nom;
  EXPECT_EQ(PlacementListeDeroulante({100, 100, 200, 20}, moniteur, 100, 50).width(), 250);
}

// Edit and Autre are children of Fiche, which deletes them. Autre exists to take the focus away
// from the edit.
class SaisieRechercheEssai : public test::TEssaiEcran {
 protected:
  SaisieRechercheEssai() {
    Fiche.resize(400, 300);
    Edit = new TQSbsSkinSmartSearch(&Fiche);
    Edit->setGeometry(20, 20, 300, 20);
    Autre = new QLineEdit(&Fiche);
    Autre->setGeometry(20, 200, 100, 20);
    Edit->Items() = CandidatsRecherche();
    Fiche.show();
    Fiche.activateWindow();
    // A widget has the focus in Qt's sense only while its window is active, so the tests on
    // hasFocus need this wait.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Fiche));
    Edit->setFocus();
  }
  // The filtering asked by the keys is posted; without processEvents the list would still show the
  // previous state.
  void Taper(const QString& ATexte) {
    QTest::keyClicks(Edit, ATexte);
    QCoreApplication::processEvents();
  }
  TQSSkinListBoxForm& Liste() { return *Edit->DropDown(); }

  QWidget Fiche;
  TQSbsSkinSmartSearch* Edit;
  QLineEdit* Autre;
};

TEST_F(SaisieRechercheEssai, TaperFiltreEtMontreLesCorrespondances) {
  QStringList valeurs;
  Edit->OnUpdateValueNeeded = [&](QWidget*, const QString& ATexte) { valeurs << ATexte; };
  // The two letters are typed in separate calls so that each gets its own turn of the event loop,
  // hence its own filtering and its own entry in valeurs.
  Taper(QStringLiteral("d"));
  EXPECT_FALSE(Liste().isVisible()) << "one letter hides the drop-down";
  Taper(QStringLiteral("u"));
  ASSERT_TRUE(Liste().isVisible());
  EXPECT_EQ(Liste().NombreCorrespondances(), 3);
  EXPECT_EQ(Liste().Correspondance(1).Texte, QStringLiteral("Madurel"));
  EXPECT_EQ(Liste().Correspondance(1).Objet, QVariant(3));
  EXPECT_EQ(Liste().EditResultats()->text(), QString::fromUtf8("3 résultats "));
  EXPECT_EQ(valeurs, (QStringList{"d", "du"}));
  EXPECT_TRUE(Edit->hasFocus());
  EXPECT_EQ(Edit->cursorPosition(), 2);
  // Under the edit, as wide, one pixel over it.
  const QPoint coin = Edit->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(Liste().geometry().topLeft(), QPoint(coin.x() - 1, coin.y() + Edit->height() - 1));
  EXPECT_EQ(Liste().width(), Edit->width());
  // Going back to one letter hides it; no match hides it.
  QTest::keyClick(Edit, Qt::Key_Backspace);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Liste().isVisible());
  // The text is now "dzz": the new letters follow the "d" left by the backspace.
  Taper(QStringLiteral("zz"));
  EXPECT_FALSE(Liste().isVisible());
  // The results text is kept up to date even when the drop-down stays hidden.
  EXPECT_EQ(Liste().EditResultats()->text(), QString::fromUtf8("Aucun résultat "));
  // The caller may change the results text.
  Edit->OnStatusBarInfo = [](QWidget*, int ANombre, QString& ATexte) { ATexte = QString::number(ANombre) + "!"; };
  Edit->setText(QStringLiteral("ma"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Liste().EditResultats()->text(), QStringLiteral("4!"));
}

TEST_F(SaisieRechercheEssai, FiltrageRegroupeEtTexteDuProgramme) {
  // Counted from here, so that filterings run by the set-up would not matter.
  const int avant = Edit->NombreFiltrages();
  Edit->setText(QStringLiteral("d"));
  Edit->setText(QStringLiteral("du"));
  Edit->setText(QStringLiteral("dup"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Edit->NombreFiltrages(), avant + 1);
  // The one filtering reads the last text, "dup", which Dupont alone contains.
  EXPECT_EQ(Liste().NombreCorrespondances(), 1);
  Edit->SetTexteSansFiltrer(QStringLiteral("ma"));
  // Gives a filtering posted by mistake the chance to run and be counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(Edit->NombreFiltrages(), avant + 1);
}

TEST_F(SaisieRechercheEssai, ReglagesDeLaListe) {
  Edit->SetDropDownCount(2);
  // Values under the minimum are raised, not refused: 2 lines become 4, and below a height of 10
  // becomes 16.
  EXPECT_EQ(Edit->DropDownCount(), 4);
  Edit->SetDropDownItemHeight(10);
  EXPECT_EQ(Edit->DropDownItemHeight(), 16);
  Edit->SetDropDownItemHeight(20);
  Edit->SetDropDownCount(6);
  EXPECT_EQ(Edit->DropDownCount(), 6);
  // 6 lines of 20 pixels.
  EXPECT_GE(Liste().ListBox()->minimumHeight(), 120);
  Taper(QStringLiteral("ma"));
  EXPECT_EQ(Liste().ListBox()->visualItemRect(Liste().ListBox()->item(0)).height(), 20);
  EXPECT_EQ(Liste().height(), 20 * 6 + Liste().EditResultats()->height() + 4);
  // Without ResolvePosition every candidate shows.
  Edit->SetResolvePosition(false);
  // One letter, found in no candidate: with ResolvePosition it would hide the drop-down, here it
  // still lists all 7.
  Edit->setText(QStringLiteral("x"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Liste().NombreCorrespondances(), 7);
  EXPECT_TRUE(Liste().isVisible());
}

TEST_F(SaisieRechercheEssai, ClavierEntreLEditEtLaListe) {
  QStringList changements;
  Edit->OnDropDownChange = [&](QWidget*, const QString& ATexte, const QVariant&, QObject* APrevisualiseur) {
    changements << ATexte;
    EXPECT_EQ(APrevisualiseur, nullptr);
  };
  int choix = 0;
  Edit->OnItemSelected = [&](QWidget*) { ++choix; };
  Taper(QStringLiteral("du"));
  QTest::keyClick(Edit, Qt::Key_Down);
  // The highlight moves after the current event, so each arrow key is followed by a turn of the
  // event loop before the position is read or the next key sent.
  QCoreApplication::processEvents();
  // The drop-down is a window of its own shown without activation; Down has to activate it before
  // its list can have the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Liste()));
  EXPECT_TRUE(Liste().ListBox()->hasFocus());
  EXPECT_EQ(Liste().PositionCourante(), 0);
  QTest::keyClick(Liste().ListBox(), Qt::Key_Down);
  QCoreApplication::processEvents();
  QTest::keyClick(Liste().ListBox(), Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_EQ(Liste().PositionCourante(), 2);
  QTest::keyClick(Liste().ListBox(), Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_EQ(Liste().PositionCourante(), 2) << "the last match stays";
  // Entering the list reports the first match too, and the Down that stayed on the last one
  // reported nothing.
  EXPECT_EQ(changements, (QStringList{"Dupont", "Madurel", "Durand Marc"}));
  QTest::keyClick(Liste().ListBox(), Qt::Key_Up);
  QCoreApplication::processEvents();
  QTest::keyClick(Liste().ListBox(), Qt::Key_Up);
  QCoreApplication::processEvents();
  EXPECT_EQ(Liste().PositionCourante(), 0);
  // Up on the first match: back to the edit, the drop-down closed.
  QTest::keyClick(Liste().ListBox(), Qt::Key_Up);
  EXPECT_FALSE(Liste().isVisible());
  // Activating the form again may take some time in the window system, hence a wait instead of a
  // direct check.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Edit->hasFocus(); }, 1000));
  EXPECT_EQ(choix, 0);

  // Enter in the list chooses the highlighted match.
  const int filtrages = Edit->NombreFiltrages();
  // The matches of "du" are still held, so Down shows them again without a new filtering. The next
  // Down goes from Dupont to Madurel, whose object is 3.
  QTest::keyClick(Edit, Qt::Key_Down);
  QCoreApplication::processEvents();
  QTest::keyClick(Liste().ListBox(), Qt::Key_Down);
  QCoreApplication::processEvents();
  QTest::keyClick(Liste().ListBox(), Qt::Key_Return);
  EXPECT_EQ(choix, 1);
  EXPECT_EQ(Edit->text(), QStringLiteral("Madurel"));
  EXPECT_EQ(Edit->SelectedItem(), (TStringItem{QStringLiteral("Madurel"), QVariant(3)}));
  EXPECT_EQ(Edit->cursorPosition(), 7);
  EXPECT_FALSE(Liste().isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(Edit->NombreFiltrages(), filtrages) << "the chosen text is not filtered";

  // Enter in the edit: the match equal to its text (case ignored) highlighted.
  Edit->SetTexteSansFiltrer(QStringLiteral("DUPONT"));
  // The text was set without filtering, so the matches are still those of "du", with Dupont at 0.
  QTest::keyClick(Edit, Qt::Key_Return);
  EXPECT_EQ(Liste().PositionCourante(), 0);
  // Escape in the edit hides the drop-down.
  Taper(QStringLiteral("x"));
  Edit->setText(QStringLiteral("du"));
  QCoreApplication::processEvents();
  ASSERT_TRUE(Liste().isVisible());
  QTest::keyClick(Edit, Qt::Key_Escape);
  EXPECT_FALSE(Liste().isVisible());
}

TEST_F(SaisieRechercheEssai, ChoixSansSurbrillanceEtCandidatsChanges) {
  Taper(QStringLiteral("du"));
  ASSERT_TRUE(Liste().isVisible());
  // An earlier choice is planted to show that choosing with nothing highlighted replaces it by an
  // empty item instead of leaving it.
  Edit->SetSelectedItem({QStringLiteral("ancien"), QVariant(99)});
  Liste().ListBox()->clearSelection();
  Liste().Choisir();
  EXPECT_EQ(Edit->SelectedItem(), TStringItem());
  EXPECT_TRUE(Edit->SelectedItem().Objet.isNull());
  EXPECT_EQ(Edit->text(), QString());

  // The candidates change while the matches show: the matches are the list's
  // own, read as they are; the next key filters the new candidates.
  Taper(QStringLiteral("du"));
  Liste().Selectionner(2);
  // Items now has one element, so position 2 no longer exists there; the choice still has to give
  // Durand Marc, from the list's copies.
  Edit->Items().clear();
  Edit->Items().push_back({QStringLiteral("Dumas"), QVariant(40)});
  Liste().Choisir();
  EXPECT_EQ(Edit->SelectedItem(), (TStringItem{QStringLiteral("Durand Marc"), QVariant(6)}));
  Edit->setText(QStringLiteral("du"));
  QCoreApplication::processEvents();
  EXPECT_EQ(Liste().NombreCorrespondances(), 1);
  EXPECT_EQ(Liste().Correspondance(0).Texte, QStringLiteral("Dumas"));
  EXPECT_EQ(Liste().Correspondance(5).Texte, QString()) << "out of range: empty";
}

TEST_F(SaisieRechercheEssai, LaMinuterieFermeQuandLeFocusPart) {
  Taper(QStringLiteral("du"));
  ASSERT_TRUE(Liste().isVisible());
  EXPECT_TRUE(Liste().Minuterie()->Enabled());
  // One tick of the timer, without waiting in real time.
  FMinuteries.Avancer(50);
  EXPECT_TRUE(Liste().isVisible()) << "the edit has the focus";
  // The focus moves within the form, so neither the edit nor the drop-down has it at the next
  // tick, and hiding also stops the timer.
  Autre->setFocus();
  FMinuteries.Avancer(50);
  EXPECT_FALSE(Liste().isVisible());
  EXPECT_FALSE(Liste().Minuterie()->Enabled());
}

TEST_F(SaisieRechercheEssai, DessinDesCorrespondances) {
  Edit->SetPolice(TFont(QStringLiteral("Arial"), 14, clBlack));
  Edit->SetDropDownItemHeight(24);
  // Twice as wide as high, so that fitting it in a square leaves blank bands that the last check
  // can see. The handler gives out its address, so it must exist whenever an item is drawn.
  TBitmap rouge;
  rouge.SetSize(40, 20);
  rouge.Image().fill(Qt::red);
  Edit->OnDropDownDrawItem = [&](QWidget*, TCanvas&, int AIndex, const QString&, const QVariant& AObjet, const QRect&,
                                 QStyle::State, const TGraphic*& AImage, bool& ADessinParDefaut) {
    if (AObjet.toInt() == 6) AImage = &rouge;  // "Durand Marc"
    if (AIndex == 0 && AObjet.toInt() == 1) ADessinParDefaut = false;  // "Dupont": its background only
  };
  Taper(QStringLiteral("du"));
  ASSERT_TRUE(Liste().isVisible());
  Liste().Selectionner(0);
  QListWidget* liste = Liste().ListBox();
  // Taken from the viewport because visualItemRect is in its coordinates; an image of the whole
  // list could be shifted by its frame.
  const QImage image = test::CaptureWidget(*liste->viewport());
  test::EnregistrerArtefact(test::CaptureWidget(Liste()), cSuiteRecherche, QStringLiteral("ListeDeroulante"));
  // Measures with the edit's font, so the sampled points follow the font really used instead of
  // fixed widths.
  TCanvas mesure;
  mesure.Font() = Edit->Police();
  const int hauteurTexte = mesure.TextHeight(QStringLiteral("Madurel"));
  // The selected match on clHighlight; the others on white, the filter's
  // letters on clHighlight.
  const QRect r0 = liste->visualItemRect(liste->item(0));
  EXPECT_EQ(CouleurPixel(image, r0.right() - 1, r0.top() + 1), ColorToRGB(clHighlight));
  EXPECT_EQ(CouleurPixel(image, r0.left() + 4, r0.center().y()), ColorToRGB(clHighlight)) << "no text drawn";
  const QRect r1 = liste->visualItemRect(liste->item(1));
  // The top row of the vertically centred text, where the background of the letters is expected.
  // The text starts 2 pixels from the left, so "du" in Madurel starts after the width of "Ma".
  const int haut = r1.top() + (r1.height() - hauteurTexte) / 2;
  const int xDu = r1.left() + 2 + mesure.TextWidth(QStringLiteral("Ma"));
  EXPECT_EQ(CouleurPixel(image, r1.right() - 1, r1.top() + 1), clWhite);
  EXPECT_EQ(CouleurPixel(image, xDu + 1, haut), ColorToRGB(clHighlight));
  EXPECT_EQ(CouleurPixel(image, r1.left() + 3, haut), clWhite);
  // A picture fitted at the left, the text after it.
  const QRect r2 = liste->visualItemRect(liste->item(2));
  // The item is 24 high, so the picture's square is 20 wide, 2 pixels in from the left and the
  // top. The 40 × 20 picture becomes 20 × 10: red at the centre, with 5 white rows above it, which
  // the next check reads at the corner.
  EXPECT_EQ(CouleurPixel(image, r2.left() + 2 + (r2.height() - 4) / 2, r2.top() + r2.height() / 2), clRed);
  EXPECT_EQ(CouleurPixel(image, r2.left() + 2, r2.top() + 2), clWhite) << "fitted: 20 × 10 centred in the square";
}

}  // namespace
}  // namespace ks
