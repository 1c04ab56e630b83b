// The list grid's drawing (row walk, colours), selection and keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <vector>

#include "ecran/listes/grille/ListeZoL.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// Paints the list grid into pictures and sends it keys, then checks what its callbacks saw and how
// selection, top row and colours ended up. TPeintresEssai is the recorder: Brancher ties its
// methods to the list's events, Peindre forces a painting, and the tests read back the row walk,
// the cells' colours and states, or the searched texts. Keyboard tests show the widget with
// Montrer first. Data lines are numbered from 1 under the title rows, so with one title row a line
// number equals its grid row, and with two it is one less.
const QString cSuiteDessin = QStringLiteral("ListeZoLDessin");

// What the painters and the row walk saw.
struct TPeintresEssai {
  // What the canvas and the state held when the painter was entered, before it changed the
  // colours.
  struct TCellule {
    int32_t Col, Row;
    TColor Fond, Texte;
    TListZoLDrawState Etat;
  };
  std::vector<QString> Marche;
  std::vector<TCellule> Cellules;
  std::vector<QString> Recherches;
  int32_t LigneTrouvee = -1;
  // Dessiner dereferences it, so it must be set before a painting; Brancher does this.
  TZoLCustomAbstractList* Liste = nullptr;
  void Sauver(QObject*) { Marche.push_back(QStringLiteral("sauver")); }
  void Restaurer(QObject*) { Marche.push_back(QStringLiteral("restaurer")); }
  void Premier(QObject*, TListCoord C) { Marche.push_back(QStringLiteral("premier %1,%2").arg(C.X).arg(C.Y)); }
  void Avancer(QObject*, TListCoord C) { Marche.push_back(QStringLiteral("avancer %1,%2").arg(C.X).arg(C.Y)); }
  // Records the colours first, then leaves red and lime on the canvas: a later cell recorded with
  // them would show that the list had not set its own again.
  void Dessiner(QObject*, int32_t ACol, int32_t ARow, QRect& ARect, TListZoLDrawState AEtat) {
    TCanvas& c = Liste->GetCanvas();
    Cellules.push_back({ACol, ARow, c.Brush().Color, c.Font().Color(), AEtat});
    c.TextOut(ARect.left() + 2, ARect.top() + 2, QStringLiteral("%1:%2").arg(ACol).arg(ARow));
    // A painter's colours do not leak into the next cell.
    c.Brush().Color = clRed;
    c.Font().SetColor(clLime);
  }
  int32_t Parseur(QObject*, const QString& ATexte) {
    Recherches.push_back(ATexte);
    return LigneTrouvee;
  }
  // Gives the first record of the cell, or null if it was not painted. The pointer goes into
  // Cellules and may dangle once another painting adds records.
  const TCellule* Cellule(int32_t ACol, int32_t ARow) const {
    for (const TCellule& c : Cellules)
      if (c.Col == ACol && c.Row == ARow) return &c;
    return nullptr;
  }
};

class ListeZoLDessin : public test::TEssaiEcran {
 protected:
  // The modifier state lies outside the list object, so without this reset one test's keys could
  // affect the next.
  void SetUp() override { RemettreEtatShiftListes(); }
  // The handlers keep the address of APeintres, which must stay alive while the list can still
  // call them.
  void Brancher(TZoLStringList& AListe, TPeintresEssai& APeintres) {
    APeintres.Liste = &AListe;
    AListe.SurSauverPointeurs = Methode<&TPeintresEssai::Sauver>(&APeintres);
    AListe.SurRestaurerPointeurs = Methode<&TPeintresEssai::Restaurer>(&APeintres);
    AListe.SurAccederAuPremier = Methode<&TPeintresEssai::Premier>(&APeintres);
    AListe.SurAvancer = Methode<&TPeintresEssai::Avancer>(&APeintres);
    AListe.OnDrawCell = Methode<&TPeintresEssai::Dessiner>(&APeintres);
  }
  // The list painted on a picture of its size, kept as an artefact.
  QImage Peindre(TZoLCustomAbstractList& AListe, const QString& ANom) {
    const QImage image = test::CaptureWidget(AListe);
    test::EnregistrerArtefact(image, cSuiteDessin, ANom);
    return image;
  }
  void Montrer(QWidget& AListe) {
    AListe.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AListe));
  }
};

// A fixed column, two title rows, 3 data rows: the row walk runs per area
// holding data rows, in area order (fixed columns then data cells).
TEST_F(ListeZoLDessin, LaMarcheDesLignesParZone) {
  TZoLStringList liste;
  TPeintresEssai peintres;
  Brancher(liste, peintres);
  liste.SetColCount(3);
  liste.SetRowCount(5);
  liste.SetFixedRows(2);
  // Large enough for the whole grid: 3 x (64 + 1) = 195 wide and 5 x (19 + 1) = 100 high, borders
  // aside. A cell out of view could go unpainted and break the count of 15.
  liste.resize(260, 140);
  Peindre(liste, QStringLiteral("lignes_et_colonnes_fixes"));
  // Rows 0 and 1 are titles, so the walk starts at row 2. X is the first column of the area: 0 for
  // the fixed column, 1 for the data cells. The pointers are restored in between because the
  // second area walks the same rows again.
  const std::vector<QString> attendu = {
      QStringLiteral("sauver"),      QStringLiteral("premier 0,2"), QStringLiteral("avancer 0,3"),
      QStringLiteral("avancer 0,4"), QStringLiteral("restaurer"),   QStringLiteral("sauver"),
      QStringLiteral("premier 1,2"), QStringLiteral("avancer 1,3"), QStringLiteral("avancer 1,4"),
      QStringLiteral("restaurer")};
  EXPECT_EQ(peintres.Marche, attendu);
  // Every cell painted once: 3 columns x 5 rows.
  EXPECT_EQ(peintres.Cellules.size(), 15u);
}

TEST_F(ListeZoLDessin, LesCouleursQueRecoiventLesPeintres) {
  TZoLStringList liste;
  TPeintresEssai peintres;
  Brancher(liste, peintres);
  liste.SetColCount(4);
  liste.SetRowCount(6);
  liste.SetRightFixedCols(1);
  liste.SetZoLOptions({TZoLOption::AvecCreation});
  liste.SetFixedRows(2);
  liste.resize(300, 160);
  liste.AjouterLigneSelectionnee(2);  // row 3
  Peindre(liste, QStringLiteral("selection_creation_fixes_droite"));
  using enum TListZoLDrawStateElement;
  // A selected cell of the fixed column keeps the fixed colour.
  const auto* fixe = peintres.Cellule(0, 3);
  ASSERT_TRUE(fixe);
  EXPECT_EQ(fixe->Fond, clBtnFace);
  // The state still reports the selection, although the background does not show it.
  EXPECT_TRUE(fixe->Etat.Contient(gdSelected));
  EXPECT_TRUE(fixe->Etat.Contient(gdFixed));
  // A selected scrollable cell: the selection colours.
  const auto* selection = peintres.Cellule(1, 3);
  ASSERT_TRUE(selection);
  EXPECT_EQ(selection->Fond, clHighlight);
  EXPECT_EQ(selection->Texte, clHighlightText);
  // The right fixed column keeps the fixed colour too.
  const auto* droite = peintres.Cellule(3, 3);
  ASSERT_TRUE(droite);
  EXPECT_EQ(droite->Fond, clBtnFace);
  // The creation line (row FixedRows - 1).
  const auto* creation = peintres.Cellule(1, 1);
  ASSERT_TRUE(creation);
  EXPECT_EQ(creation->Fond, liste.CreateColor());
  // A plain data cell after a painter that changed the colours.
  const auto* simple = peintres.Cellule(2, 4);
  ASSERT_TRUE(simple);
  EXPECT_EQ(simple->Fond, clWindow);
  EXPECT_EQ(simple->Texte, liste.Font().Color());
}

// The lines' colour of a silver list is grey, even with silver lines asked for.
TEST_F(ListeZoLDessin, UneListeArgentTraceDesLignesGrises) {
  TZoLStringList liste;
  liste.SetColCount(3);
  liste.SetRowCount(4);
  liste.SetColor(TColor(0x00C0C0C0));
  // Comes before the line colour is set: setters called while custom colours are off can be
  // ignored, as the next test shows for the selection and the background.
  liste.SetCouleursPersonnalisees(true);
  liste.SetCouleurLignes(TColor(0x00C0C0C0));
  liste.resize(240, 120);
  const QImage image = Peindre(liste, QStringLiteral("fond_argent"));
  // The vertical line after data column 1: client x = 64 + 1 + 64 + 0 (half of 1) + 1, control x + 2.
  const int32_t x = 2 + 64 + 1 + 64;
  // Row 0 covers 2 to 20 and row 1 covers 22 to 40, so 46 falls inside row 2, a data row, clear of
  // the horizontal lines.
  const int32_t y = 2 + 19 + 1 + 19 + 5;
  EXPECT_EQ(test::CouleurPixel(image, x, y), ColorToRGB(TColor(0x00808080)));
}

TEST_F(ListeZoLDessin, LesCouleursDuSchemaNeSontGardeesQueSchemaActif) {
  TZoLStringList liste;
  liste.SetColor(clYellow);
  liste.SetCouleurSelection(clRed);
  liste.SetCouleurFond(clRed);
  // With custom colours off, the selection answers with the system colour, the background with the
  // list's own colour and the title text with its font.
  EXPECT_EQ(liste.GetCouleurSelection(), clHighlight);
  EXPECT_EQ(liste.GetCouleurFond(), clYellow);
  EXPECT_EQ(liste.GetCouleurLignes(), TColor(0x00C0C0C0));
  EXPECT_EQ(liste.GetCouleurTexteTitre(), liste.Font().Color());
  liste.SetCouleursPersonnalisees(true);
  // The defaults stored, the earlier setters ignored.
  EXPECT_EQ(liste.GetCouleurSelection(), clHighlight);
  // Switching custom colours on stored clWindow, so the background no longer follows the yellow
  // given to SetColor.
  EXPECT_EQ(liste.GetCouleurFond(), clWindow);
  EXPECT_EQ(liste.GetCouleurTexteCreation(), clBlack);
  liste.SetCouleurSelection(clRed);
  liste.SetCouleurLignesFixes(clBlue);
  EXPECT_EQ(liste.GetCouleurSelection(), clRed);
  EXPECT_EQ(liste.GetCouleurLignesFixes(), clBlue);
}

TEST_F(ListeZoLDessin, LesOperationsDeSelection) {
  TZoLStringList liste;
  liste.SetRowCount(10);
  EXPECT_FALSE(liste.EstLigneSelectionnee(0));
  liste.AjouterLigneSelectionnee(5);
  liste.AjouterLigneSelectionnee(2);
  EXPECT_EQ(liste.GetNombreLignesSelectionnees(), 2);
  // Positions start at 1 and follow line order, not insertion order: 5 was added first, 2 is read
  // first.
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 2u);
  EXPECT_EQ(liste.GetLigneSelectionnee(2), 5u);
  // A position outside 1 to 2 gives 0, which cannot be mistaken for a line since lines start at 1.
  EXPECT_EQ(liste.GetLigneSelectionnee(0), 0u);
  EXPECT_EQ(liste.GetLigneSelectionnee(3), 0u);
  liste.RetirerLigneSelectionnee(2);
  EXPECT_FALSE(liste.EstLigneSelectionnee(2));
  const int32_t valeurs[] = {3, 1};
  liste.DefinirLignesSelectionnees(valeurs);
  EXPECT_TRUE(liste.EstLigneSelectionnee(4));
  EXPECT_TRUE(liste.EstLigneSelectionnee(2));
  // A title row is never selected.
  liste.ViderSelection();
  liste.SelectionnerLigne({1, 0});
  EXPECT_EQ(liste.GetNombreLignesSelectionnees(), 0);
  liste.SelectionnerLigne({1, 4});
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 4u);
}

TEST_F(ListeZoLDessin, LeClavier) {
  TZoLStringList liste;
  liste.SetColCount(4);
  liste.SetRowCount(30);
  liste.resize(280, 120);
  Montrer(liste);
  liste.setFocus();
  // Down with no selection selects the first line without moving.
  QTest::keyClick(&liste, Qt::Key_Down);
  EXPECT_EQ(liste.GetNombreLignesSelectionnees(), 1);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 1u);
  QTest::keyClick(&liste, Qt::Key_Down);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 2u);
  EXPECT_EQ(liste.Row(), 2);
  // Page Up within the first page goes to the first line.
  QTest::keyClick(&liste, Qt::Key_PageUp);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 1u);
  EXPECT_EQ(liste.TopRow(), 1);
  // End, then Ctrl+Up moves the top only.
  QTest::keyClick(&liste, Qt::Key_End);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 29u);
  // Read from the list because the top row after End depends on how many rows fit in its height.
  const int32_t haut = liste.TopRow();
  QTest::keyClick(&liste, Qt::Key_Up, Qt::ControlModifier);
  EXPECT_EQ(liste.TopRow(), haut - 1);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 29u);
  // Ctrl+Down keeps the selection.
  QTest::keyClick(&liste, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 29u);
  EXPECT_EQ(EtatShiftListes(), Qt::KeyboardModifiers(Qt::ControlModifier));
  // Home.
  QTest::keyClick(&liste, Qt::Key_Home);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 1u);
  EXPECT_EQ(liste.TopRow(), 1);
}

TEST_F(ListeZoLDessin, SupprimerSansSelectionNeChangeRien) {
  TZoLStringList liste;
  liste.SetColCount(4);
  liste.SetRowCount(30);
  liste.SetZoLOptions({TZoLOption::AvecSuppression});
  liste.resize(280, 120);
  int suppressions = 0;
  struct TCompte {
    int* N;
    void Supprimer(QObject*) { ++*N; }
  } compte{&suppressions};
  liste.SurSuppression = Methode<&TCompte::Supprimer>(&compte);
  Montrer(liste);
  // Scrolled away from the first row, so that an unwanted jump back would show in the checks.
  liste.SetTopRow(5);
  const TListCoord courant = liste.Current();
  QTest::keyClick(&liste, Qt::Key_Delete);
  EXPECT_EQ(suppressions, 0);
  EXPECT_EQ(liste.TopRow(), 5);
  EXPECT_EQ(liste.Current(), courant);
  liste.AjouterLigneSelectionnee(7);
  QTest::keyClick(&liste, Qt::Key_Delete);
  EXPECT_EQ(suppressions, 1);
}

TEST_F(ListeZoLDessin, LaRechercheIncrementaleSurUneSeconde) {
  TZoLStringList liste;
  TPeintresEssai peintres;
  liste.SetColCount(3);
  liste.SetRowCount(30);
  liste.resize(240, 120);
  liste.SurParseur = Methode<&TPeintresEssai::Parseur>(&peintres);
  Montrer(liste);
  peintres.LigneTrouvee = 12;
  QTest::keyClick(&liste, Qt::Key_A);
  // The clock is moved by hand instead of waiting. 500 ms is within the second, so 'b' is added to
  // 'a'.
  FHorloge.FMaintenant = FHorloge.FMaintenant.addMSecs(500);
  QTest::keyClick(&liste, Qt::Key_B);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 12u);
  EXPECT_LE(liste.TopRow(), 12);
  // 1100 ms after 'b' the second is over, and 'c' starts a new text.
  FHorloge.FMaintenant = FHorloge.FMaintenant.addMSecs(1100);
  QTest::keyClick(&liste, Qt::Key_C);
  // No time has passed, so Backspace takes off the 'c'; the search is still called, with an empty
  // text.
  QTest::keyClick(&liste, Qt::Key_Backspace);
  const std::vector<QString> attendu = {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("c"),
                                        QString()};
  EXPECT_EQ(peintres.Recherches, attendu);
  // A negative answer changes nothing.
  peintres.LigneTrouvee = -1;
  QTest::keyClick(&liste, Qt::Key_D);
  EXPECT_EQ(liste.GetLigneSelectionnee(1), 12u);
}

TEST_F(ListeZoLDessin, LeTexteDeCreationEtUneListeDefilee) {
  TZoLStringList liste;
  TPeintresEssai peintres;
  Brancher(liste, peintres);
  liste.SetColCount(6);
  liste.SetRowCount(40);
  liste.SetZoLOptions({TZoLOption::AvecCreation});
  liste.SetFixedRows(2);
  liste.SetCouleursPersonnalisees(true);
  liste.SetTexteCreationCourt(QStringLiteral("Créer"));
  liste.SetTexteCreationLong(QStringLiteral("Cliquer ici pour créer"));
  liste.resize(300, 180);
  Peindre(liste, QStringLiteral("texte_de_creation"));
  liste.SetTopRow(20);
  liste.SetLeftCol(3);
  // Drops the walk of the first painting, so that index 1 below belongs to the scrolled one.
  peintres.Marche.clear();
  Peindre(liste, QStringLiteral("liste_defilee"));
  ASSERT_FALSE(peintres.Marche.empty());
  // Entry 0 is the saving of the pointers. The walk begins at the first visible row, 20, not at
  // the first data row, 2, and in the fixed column 0, which stays in place although LeftCol is 3.
  EXPECT_EQ(peintres.Marche[1], QStringLiteral("premier 0,20"));
}

}  // namespace
}  // namespace ks
