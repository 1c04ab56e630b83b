/*
 * Drives the list control through its public calls, scroll messages, scroll bars and wheel events,
 * then reads back geometry, counts, bar positions and event traces. Most tests build a fresh
 * TListeZoLEssai, and those that depend on geometry show it first through Montrer, which gives 20
 * columns and 50 rows. Small recorder objects are hooked to the list's events through Methode and
 * count or log what arrives. Snapshots of the settings, compared before and after, check that a
 * refused or failed change leaves the list as it was. Expected scroll positions come from the
 * list's own DrawInfo and MaxTopLeft, since they depend on the size of the bars.
 */
#include "ecran/listes/grille/ListeZoL.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <vector>

#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// The list as the tests reach it: its edit flag, its writes to the bars, a
// SizeChanged that can fail.
class TListeZoLEssai : public TZoLStringList {
 public:
  using TZoLStringList::TZoLStringList;
  using TZoLCustomAbstractList::SetEnEdition;
  // Counts writes to both bars together, so a test compares it with an earlier reading rather than
  // with a fixed number.
  int32_t EcrituresBarres() const { return FEcrituresBarres; }
  void SizeChanged(int32_t AOldColCount, int32_t AOldRowCount) override {
    // Counted before the throw, so a call that fails is counted too.
    ++AppelsSizeChanged;
    if (EchecSizeChanged) throw Exception(QStringLiteral("échec voulu"));
    TZoLStringList::SizeChanged(AOldColCount, AOldRowCount);
  }
  bool EchecSizeChanged = false;
  int AppelsSizeChanged = 0;
};

// What the events received.
struct TEvenementsListeEssai {
  int RowCountChanged = 0;
  int TopLeftChanged = 0;
  int AvantDefilement = 0;
  // One "X,Y" entry for each cell asked about, in the order of the requests.
  std::vector<QString> Requetes;
  bool Reponse = true;
  void SurRowCountChanged(QObject*) { ++RowCountChanged; }
  void SurTopLeftChanged(QObject*) { ++TopLeftChanged; }
  void SurAvantDefilement(QObject*) { ++AvantDefilement; }
  bool SurRequete(QObject*, TListCoord ACellule) {
    Requetes.push_back(QStringLiteral("%1,%2").arg(ACellule.X).arg(ACellule.Y));
    return Reponse;
  }
};

// The message an EInvalidListOperation carried; empty when none was raised.
QString ErreurListeEssai(const std::function<void()>& AAction) {
  try {
    // Only EInvalidListOperation is turned into text; another exception type passes through and
    // fails the calling test.
    AAction();
  } catch (const EInvalidListOperation& e) {
    return e.Message();
  }
  return QString();
}

// What a refused setting must leave as it was.
struct TEtatListeEssai {
  // Sizes are sampled at index 0 only; a test that cares about another column or row checks it
  // separately.
  int32_t ColCount, RowCount, FixedCols, RightFixedCols, FixedRows, Largeur0, Hauteur0;
  TListCoord TopLeft, Current;
  explicit TEtatListeEssai(const TZoLCustomAbstractList& L)
      : ColCount(L.ColCount()),
        RowCount(L.RowCount()),
        FixedCols(L.FixedCols()),
        RightFixedCols(L.RightFixedCols()),
        FixedRows(L.FixedRows()),
        Largeur0(L.GetColWidths(0)),
        Hauteur0(L.GetRowHeights(0)),
        TopLeft(L.TopLeft()),
        Current(L.Current()) {}
  // The defaulted comparison covers each member, so a field added here is compared without further
  // code.
  friend bool operator==(const TEtatListeEssai&, const TEtatListeEssai&) = default;
};

class ListeZoL : public test::TEssaiEcran {
 protected:
  // A list of 20 columns and 50 rows in a window, shown.
  void Montrer(TListeZoLEssai& AListe, int ALargeur = 300, int AHauteur = 200) {
    AListe.SetColCount(20);
    AListe.SetRowCount(50);
    AListe.resize(ALargeur, AHauteur);
    AListe.show();
    // The geometry is read only once the window is exposed. A failed ASSERT leaves this helper,
    // not the test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&AListe));
  }
  // Sends one wheel event straight to the list. ADelta is the angle delta, 120 for one notch,
  // negative to go down; the pixel delta stays null. sendEvent returns after the event is handled,
  // so the result can be checked at once.
  void Molette(TZoLCustomAbstractList& AListe, int ADelta) {
    const QPointF point(20, 40);
    QWheelEvent evenement(point, AListe.mapToGlobal(point), QPoint(), QPoint(0, ADelta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&AListe, &evenement);
  }
};

TEST_F(ListeZoL, UneListeNeuveALesReglagesParDefaut) {
  TListeZoLEssai liste;
  EXPECT_EQ(liste.size(), QSize(320, 95));
  EXPECT_EQ(liste.BorderStyle(), TBorderStyle::bsSingle);
  EXPECT_EQ(liste.Color(), clWindow);
  EXPECT_EQ(liste.ColCount(), 5);
  EXPECT_EQ(liste.RowCount(), 5);
  EXPECT_EQ(liste.FixedCols(), 1);
  EXPECT_EQ(liste.RightFixedCols(), 0);
  EXPECT_EQ(liste.FixedRows(), 1);
  EXPECT_EQ(liste.DefaultColWidth(), 64);
  EXPECT_EQ(liste.DefaultMinColWidth(), 5);
  EXPECT_EQ(liste.DefaultRowHeight(), 19);
  EXPECT_TRUE(liste.DefaulTZoLDrawing());
  EXPECT_FALSE(liste.SansFillRectImpose());
  EXPECT_EQ(liste.FixedColor(), clBtnFace);
  EXPECT_EQ(liste.CreateColor(), TColor(0x00FFFF80));
  EXPECT_EQ(liste.ListLineWidth(), 1);
  using enum TListOption;
  EXPECT_EQ(liste.Options(),
            (TListOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect, goThumbTracking}));
  EXPECT_EQ(liste.ZoLOptions(), TZoLOptions{TZoLOption::AvecMultiSelec});
  EXPECT_TRUE(liste.Editable());
  EXPECT_EQ(liste.ScrollBars(), TListScrollStyle::ssBoth);
  EXPECT_FALSE(liste.ShowZoLHint());
  EXPECT_FALSE(liste.ShowZolLigne());
  EXPECT_TRUE(liste.TabStop());
  // The view, the current cell and the anchor all start at the first cell past the fixed column
  // and the fixed row.
  EXPECT_EQ(liste.TopLeft(), (TListCoord{1, 1}));
  EXPECT_EQ(liste.Current(), (TListCoord{1, 1}));
  EXPECT_EQ(liste.Anchor(), (TListCoord{1, 1}));
  EXPECT_EQ(liste.EtatEdition(), TZoLCustomAbstractList::cModeAucun);
  EXPECT_EQ(liste.GetCanvas().Font(), liste.Font());
}

TEST_F(ListeZoL, LesCellulesSontEnCoordonneesClientEtLesSaisiesEnCoordonneesDuControle) {
  TListeZoLEssai liste;
  Montrer(liste);
  const int barre = liste.BarreVerticale()->width();
  EXPECT_EQ(liste.BarresAffichees(), 3);
  // The 4 pixels are the border, 2 on each side; the bars are taken off as well.
  EXPECT_EQ(liste.ClientRect(), QRect(0, 0, 300 - 4 - barre, 200 - 4 - liste.BarreHorizontale()->height()));
  EXPECT_EQ(liste.CellRect(1, 1), QRect(65, 20, 64, 19));
  // The same cell counted from the control's corner: the 2 pixel border moves 65, 20 to 67, 22.
  EXPECT_EQ(liste.RectangleCellule(1, 1), QRect(67, 22, 64, 19));
  EXPECT_EQ(liste.CellRectEcran(1, 1).topLeft(), liste.mapToGlobal(QPoint(67, 22)));
  EXPECT_EQ(liste.MouseCoord(65, 20), (TListCoord{1, 1}));
  int32_t colonne = 0, ligne = 0;
  // Pixel 64 is the line after column 0, whose cell covers 0 to 63, and pixel 19 the line under
  // row 0. A point on a line belongs to the cell before it, hence 0, 0.
  liste.MouseToCell(64, 19, colonne, ligne);
  EXPECT_EQ(colonne, 0);
  EXPECT_EQ(ligne, 0);
  // The border and the bars are left out of the geometry.
  EXPECT_EQ(liste.DrawInfo().RightFixedBoundary, liste.ClientRect().width());
}

TEST_F(ListeZoL, LesReglagesRefusesNeChangentRien) {
  TListeZoLEssai liste;
  Montrer(liste);
  // A change of the fixed parts resets the view, so the right fixed column comes before the
  // scrolling and the focus.
  liste.SetRightFixedCols(1);
  liste.MoveTopLeft(3, 4);
  liste.FocusCell(4, 6);
  struct TCas {
    std::function<void()> Action;
    QString Message;
  };
  // The actions capture the list by reference and run only in the loop below. With one right fixed
  // column, 19 fixed ones make 20 of 20 and are refused. Deleting 10 rows at 45 would reach row 55
  // of 50, which is also too many.
  const TCas cas[] = {
      {[&] { liste.SetFixedCols(19); }, QStringLiteral("Le nombre de colonnes fixes doit être inférieur au nombre de colonnes")},
      {[&] { liste.SetRightFixedCols(20); },
       QStringLiteral("Le nombre de colonnes fixes doit être inférieur au nombre de colonnes")},
      {[&] { liste.SetFixedCols(-1); }, QStringLiteral("Indice de grille hors limites")},
      {[&] { liste.SetRightFixedCols(-1); }, QStringLiteral("Indice de grille hors limites")},
      {[&] { liste.SetFixedRows(-1); }, QStringLiteral("Indice de grille hors limites")},
      {[&] { liste.SetFixedRows(51); }, QStringLiteral("Le nombre de lignes fixes doit être inférieur au nombre de lignes")},
      {[&] { liste.SetColWidths(20, 30); }, QStringLiteral("Indice de grille hors limites")},
      {[&] { liste.SetRowHeights(50, 30); }, QStringLiteral("Indice de grille hors limites")},
      {[&] { liste.FocusCell(20, 1); }, QStringLiteral("Indice de grille hors limites")},
      {[&] { liste.InsererSupprimer(40, -51, true); }, QStringLiteral("Trop de lignes ou colonnes supprimées")},
      {[&] { liste.InsererSupprimer(45, -10, true); }, QStringLiteral("Trop de lignes ou colonnes supprimées")},
      {[&] { liste.InsererSupprimer(-1, 2, true); }, QStringLiteral("Index de grille hors limites")},
      {[&] { liste.InsererSupprimer(0, int32_t(cMaxTaillesListe), true); },
       QStringLiteral("Grille trop grande pour l'opération")},
  };
  // Gives row 0 a height other than the default 19, so that a refused call dropping the stored
  // heights would show. It must come before the snapshot.
  liste.SetRowHeights(0, 25);
  const TEtatListeEssai avant(liste);
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Message.toStdString());
    EXPECT_EQ(ErreurListeEssai(c.Action), c.Message);
    // Compared after each case, so the first one to leave a trace is named by SCOPED_TRACE.
    EXPECT_TRUE(TEtatListeEssai(liste) == avant);
  }
}

TEST_F(ListeZoL, LesReglesDesReglages) {
  TListeZoLEssai liste;
  TEvenementsListeEssai evenements;
  liste.OnRowCountChanged = Methode<&TEvenementsListeEssai::SurRowCountChanged>(&evenements);
  // The minimum width wins over a smaller default, and widens what is narrower.
  liste.SetDefaultColWidth(3);
  EXPECT_EQ(liste.DefaultColWidth(), 5);
  liste.SetDefaultColWidth(64);
  liste.SetColWidths(2, 30);
  liste.SetColWidths(3, 2);
  EXPECT_EQ(liste.GetColWidths(3), 5);
  // Column 2 rises from 30 to 40, while column 1, at 64, is already wide enough and keeps its
  // width.
  liste.SetDefaultMinColWidth(40);
  EXPECT_EQ(liste.GetColWidths(2), 40);
  EXPECT_EQ(liste.GetColWidths(1), 64);
  // A new default width discards every column's own.
  liste.SetDefaultColWidth(50);
  EXPECT_EQ(liste.GetColWidths(2), 50);
  // RowCount 0 stores 1, and the event fires even when nothing changes.
  liste.SetRowCount(0);
  EXPECT_EQ(liste.RowCount(), 1);
  // The single row left is the fixed one: here the fixed rows may equal the row count.
  EXPECT_EQ(liste.FixedRows(), 1);
  EXPECT_EQ(evenements.RowCountChanged, 1);
  liste.SetRowCount(1);
  EXPECT_EQ(evenements.RowCountChanged, 2);
  // ColCount: negative is 1 (the fixed columns below it), 0 leaves no fixed column.
  liste.SetColCount(-4);
  EXPECT_EQ(liste.ColCount(), 1);
  EXPECT_EQ(liste.FixedCols(), 0);
  liste.SetColCount(6);
  liste.SetFixedCols(2);
  liste.SetRightFixedCols(2);
  // 2 + 2 fixed columns no longer leave a free one among 4. The right ones are given up and the
  // left ones kept.
  liste.SetColCount(4);
  EXPECT_EQ(liste.FixedCols(), 2);
  EXPECT_EQ(liste.RightFixedCols(), 0);
  liste.SetColCount(0);
  EXPECT_EQ(liste.FixedCols(), 0);
  EXPECT_EQ(liste.RightFixedCols(), 0);
  // A change of the fixed parts resets the view.
  liste.SetColCount(5);
  liste.SetRowCount(5);
  // No column is fixed at this point, so the view restarts at column 0, and at row 2, the first
  // below the fixed rows.
  liste.SetFixedRows(2);
  EXPECT_EQ(liste.TopLeft(), (TListCoord{0, 2}));
  EXPECT_EQ(liste.Current(), (TListCoord{0, 2}));
  // SansSelection takes multiple selection off; creation asks a fixed row.
  liste.SetZoLOptions({TZoLOption::AvecMultiSelec, TZoLOption::SansSelection});
  EXPECT_EQ(liste.ZoLOptions(), TZoLOptions{TZoLOption::SansSelection});
  // The fixed row is removed first, so that the 1 found afterwards can only come from
  // AvecCreation.
  liste.SetFixedRows(0);
  liste.SetZoLOptions({TZoLOption::AvecCreation});
  EXPECT_EQ(liste.FixedRows(), 1);
}

TEST_F(ListeZoL, UnSizeChangedQuiEchoueRemetLesAnciensNombres) {
  TListeZoLEssai liste;
  // A width of its own for column 1 shows whether the stored sizes come back along with the
  // counts.
  liste.SetColWidths(1, 30);
  liste.EchecSizeChanged = true;
  const TEtatListeEssai avant(liste);
  EXPECT_THROW(liste.SetColCount(8), Exception);
  EXPECT_TRUE(TEtatListeEssai(liste) == avant);
  EXPECT_EQ(liste.GetColWidths(1), 30);
  EXPECT_THROW(liste.SetRowCount(12), Exception);
  EXPECT_TRUE(TEtatListeEssai(liste) == avant);
  // The fixed columns lowered on the way are given back too.
  EXPECT_THROW(liste.SetColCount(1), Exception);
  EXPECT_TRUE(TEtatListeEssai(liste) == avant);
  // One call for each refused setter: putting the old counts back does not call SizeChanged again.
  EXPECT_EQ(liste.AppelsSizeChanged, 3);
  liste.EchecSizeChanged = false;
  // The list still works after the failures: the new columns take the default width and column 1
  // keeps its 30.
  liste.SetColCount(8);
  EXPECT_EQ(liste.ColCount(), 8);
  EXPECT_EQ(liste.GetColWidths(1), 30);
  EXPECT_EQ(liste.GetColWidths(7), 64);
}

TEST_F(ListeZoL, InsererSupprimerDeplaceLaLigneCouranteSelonSaPlace) {
  // Nombre is the number of rows inserted, or deleted when negative, from Position on; Courante
  // and Attendue are the current row before and after.
  struct TCas {
    int32_t Position, Nombre, Courante, Attendue;
  };
  // All cases start from 20 rows. Deleting 10 to 12 with row 12 current leaves the current row at
  // 10, where the following rows close up. Deleting 17 to 19 leaves rows 0 to 16, so 19 falls back
  // to 16.
  const TCas cas[] = {
      {10, 3, 5, 5},    {10, -3, 5, 5},    // below the range
      {10, -3, 10, 10}, {10, -3, 12, 10},  // inside the deleted range
      {10, 3, 10, 13},  {10, 3, 15, 18},   // at or after it
      {10, -3, 15, 12},
      // The current row deleted with the last rows stays on the new last one.
      {17, -3, 19, 16},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.Position << " " << c.Nombre << " " << c.Courante);
    TListeZoLEssai liste;
    liste.SetRowCount(20);
    liste.SetRowHeights(11, 30);
    liste.FocusCell(1, c.Courante);
    // SetRowCount has already called SizeChanged, so the count restarts here to measure the
    // insertion alone.
    liste.AppelsSizeChanged = 0;
    liste.InsererSupprimer(c.Position, c.Nombre, true);
    EXPECT_EQ(liste.RowCount(), 20 + c.Nombre);
    EXPECT_EQ(liste.Row(), c.Attendue);
    EXPECT_EQ(liste.AppelsSizeChanged, 1);
    // The heights follow the rows: row 11's is at 14 after inserting 3 at 10, gone after deleting 10..12.
    if (c.Position == 10) EXPECT_EQ(liste.GetRowHeights(c.Nombre > 0 ? 14 : 11), c.Nombre > 0 ? 30 : 19);
  }
  TListeZoLEssai liste;
  // The last argument picks the direction: true works on rows, false on columns.
  liste.InsererSupprimer(2, 3, false);
  EXPECT_EQ(liste.ColCount(), 8);
  // A count of zero is accepted and changes nothing.
  liste.InsererSupprimer(2, 0, false);
  EXPECT_EQ(liste.ColCount(), 8);
}

TEST_F(ListeZoL, LesPositionsDesBarresSuiventLeHautGaucheSansReecrireUneValeurEgale) {
  TListeZoLEssai liste;
  Montrer(liste);
  const TListCoord maximum = liste.MaxTopLeft();
  // The position formulas below divide by the maximum minus 1, so the list must have room to
  // scroll in both directions.
  ASSERT_GT(maximum.Y, 1);
  ASSERT_GT(maximum.X, 1);
  const int32_t ecritures = liste.EcrituresBarres();
  liste.SetTopRow(7);
  // The first scrollable row is 1 and maps to 0, the last top row maps to 32767. Row 7 is
  // therefore 6 steps out of maximum.Y - 1.
  EXPECT_EQ(liste.BarreVerticale()->value(), MulDivListe(7 - 1, 32767, maximum.Y - 1));
  EXPECT_EQ(liste.EcrituresBarres(), ecritures + 1);
  // Only the horizontal bar changes: the vertical one is not written again.
  liste.SetLeftCol(3);
  EXPECT_EQ(liste.BarreHorizontale()->value(), MulDivListe(3 - 1, 32767, maximum.X - 1));
  EXPECT_EQ(liste.EcrituresBarres(), ecritures + 2);
  liste.SetLeftCol(3);
  // The range is worked out again, but both bars already hold the result, so the write count stays
  // put.
  liste.UpdateScrollRange();
  EXPECT_EQ(liste.EcrituresBarres(), ecritures + 2);
  liste.SetTopRow(maximum.Y);
  EXPECT_EQ(liste.BarreVerticale()->value(), 32767);
  EXPECT_EQ(liste.BarreVerticale()->maximum(), 32767);
}

TEST_F(ListeZoL, LesMessagesDeDefilement) {
  using enum TCodeDefilement;
  TListeZoLEssai liste;
  Montrer(liste);
  TEvenementsListeEssai evenements;
  liste.OnBeforeScroll = Methode<&TEvenementsListeEssai::SurAvantDefilement>(&evenements);
  const TListCoord maximum = liste.MaxTopLeft();
  struct TCas {
    int32_t Depart;
    TCodeDefilement Code;
    int32_t Position;
    // A function rather than a number, because a page depends on the rows visible from the
    // starting position.
    std::function<int32_t(const TZoLCustomAbstractList&)> Attendu;
  };
  const auto derniere = [](const TZoLCustomAbstractList& l) { return l.DrawInfo().LastFullVisibleRow; };
  // A page down brings the last fully visible row to the top, moving by at least one row. The two
  // line moves that start at an end stay there.
  const TCas cas[] = {
      {5, SB_LINEDOWN, 0, [](auto&) { return 6; }},
      {5, SB_LINEUP, 0, [](auto&) { return 4; }},
      {1, SB_LINEUP, 0, [](auto&) { return 1; }},
      {maximum.Y, SB_LINEDOWN, 0, [&](auto&) { return maximum.Y; }},
      {5, SB_PAGEDOWN, 0, [&](auto& l) { return 5 + std::max(1, derniere(l) - 5); }},
      {5, SB_TOP, 0, [](auto&) { return 1; }},
      {5, SB_BOTTOM, 0, [&](auto&) { return maximum.Y; }},
      {5, SB_THUMBPOSITION, 32767, [&](auto&) { return maximum.Y; }},
      {5, SB_THUMBTRACK, 0, [](auto&) { return 1; }},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(int(c.Code));
    liste.SetTopRow(c.Depart);
    // Worked out before the message is sent: afterwards DrawInfo describes the view already
    // scrolled.
    const int32_t attendu = c.Attendu(liste);
    liste.DemanderDefilement(Qt::Vertical, c.Code, c.Position);
    EXPECT_EQ(liste.TopRow(), attendu);
    // A vertical message leaves the horizontal position alone.
    EXPECT_EQ(liste.LeftCol(), 1);
  }
  // One notification for each message, including those that could not move the list.
  EXPECT_EQ(evenements.AvantDefilement, int(std::size(cas)));
  // Thumb tracking off: tracking moves nothing, the final position does.
  liste.SetOptions({TListOption::goVertLine});
  liste.SetTopRow(5);
  liste.DemanderDefilement(Qt::Vertical, SB_THUMBTRACK, 0);
  EXPECT_EQ(liste.TopRow(), 5);
  liste.DemanderDefilement(Qt::Vertical, SB_THUMBPOSITION, 0);
  EXPECT_EQ(liste.TopRow(), 1);
  // Refused while a column's edit procedure runs.
  liste.SetEnEdition(true);
  liste.DemanderDefilement(Qt::Vertical, SB_LINEDOWN, 0);
  EXPECT_EQ(liste.TopRow(), 1);
  // Three messages were sent since the last count, yet only two raised the event.
  EXPECT_EQ(evenements.AvantDefilement, int(std::size(cas)) + 2);
}

// The order of a move: the request before the bars, the notification after the display.
struct TOrdreDeplacementEssai {
  // Must be set before an event arrives, since both handlers read the bar through it.
  TZoLCustomAbstractList* Liste = nullptr;
  std::vector<QString> Appels;
  void Avant(QObject*, const TListCoord& AOld, const TListCoord& ANew) {
    Appels.push_back(QStringLiteral("avant %1 -> %2, barre %3")
                         .arg(AOld.Y)
                         .arg(ANew.Y)
                         .arg(Liste->BarreVerticale()->value()));
  }
  void Apres(QObject*) {
    Appels.push_back(QStringLiteral("après %1, barre %2").arg(Liste->TopRow()).arg(Liste->BarreVerticale()->value()));
  }
};

TEST_F(ListeZoL, DeplacerLeHautGaucheAvertitAvantLesBarresEtNotifieApres) {
  TListeZoLEssai liste;
  Montrer(liste);
  // Hooked after the list is shown, so the log holds only the moves made by the test.
  TOrdreDeplacementEssai ordre{&liste, {}};
  liste.OnPreTopLeftChanged = Methode<&TOrdreDeplacementEssai::Avant>(&ordre);
  liste.OnTopLeftChanged = Methode<&TOrdreDeplacementEssai::Apres>(&ordre);
  liste.SetTopRow(7);
  const int position = PositionBarreListe(7, 1, liste.MaxTopLeft().Y);
  // The bar still reads 0 when the request arrives, and already has its final position when the
  // notification does.
  EXPECT_EQ(ordre.Appels, (std::vector<QString>{QStringLiteral("avant 1 -> 7, barre 0"),
                                                 QStringLiteral("après 7, barre %1").arg(position)}));
  // Unchanged: nothing.
  liste.MoveTopLeft(1, 7);
  EXPECT_EQ(ordre.Appels.size(), 2u);
}

TEST_F(ListeZoL, LesActionsDesBarresDeviennentDesMessagesDeDefilement) {
  TListeZoLEssai liste;
  Montrer(liste);
  QScrollBar* barre = liste.BarreVerticale();
  // triggerAction acts as a user would on the bar. The list answers by moving one row and the bar
  // ends on the position of row 2, not one unit further.
  barre->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(liste.TopRow(), 2);
  EXPECT_EQ(barre->value(), PositionBarreListe(2, 1, liste.MaxTopLeft().Y));
  barre->triggerAction(QAbstractSlider::SliderToMaximum);
  EXPECT_EQ(liste.TopRow(), liste.MaxTopLeft().Y);
  EXPECT_EQ(barre->value(), 32767);
  barre->triggerAction(QAbstractSlider::SliderPageStepSub);
  // Paging up from the last top row puts that row at the bottom of the view.
  EXPECT_EQ(liste.DrawInfo().LastFullVisibleRow, liste.MaxTopLeft().Y);
  barre->triggerAction(QAbstractSlider::SliderToMinimum);
  EXPECT_EQ(liste.TopRow(), 1);
  EXPECT_EQ(barre->value(), 0);
  // The horizontal bar goes through the same path and leaves the top row untouched.
  liste.BarreHorizontale()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(liste.LeftCol(), 2);
  EXPECT_EQ(liste.TopRow(), 1);
}

TEST_F(ListeZoL, LaPageMonteeMontreLAncienHautEnDernier) {
  TListeZoLEssai liste;
  Montrer(liste);
  liste.SetTopRow(20);
  // Rows 20 to the last full one, both included. With 7 of them, 20 to 26, the page up ends with
  // row 14 on top and 14 to 20 visible.
  const int32_t visibles = liste.DrawInfo().LastFullVisibleRow - 20 + 1;
  liste.DemanderDefilement(Qt::Vertical, TCodeDefilement::SB_PAGEUP, 0);
  // Row 20 is now the last fully visible one.
  EXPECT_EQ(liste.TopRow(), 20 - visibles + 1);
  EXPECT_EQ(liste.DrawInfo().LastFullVisibleRow, 20);
  EXPECT_EQ(liste.PageHeight(), visibles);
}

TEST_F(ListeZoL, UneSeuleColonneDefileParPixelsDeLaLargeurDuZero) {
  using enum TCodeDefilement;
  TListeZoLEssai liste;
  Montrer(liste);
  // With a single column there is no column to step to, so the horizontal bar counts pixels of
  // ColOffset and LeftCol stays at 0.
  liste.SetColCount(1);
  liste.SetColWidths(0, 1000);
  const int32_t client = liste.ClientRect().width();
  // The bar's range is the hidden part of the column in pixels, not the 32767 scale used for
  // several columns.
  EXPECT_EQ(liste.BarreHorizontale()->maximum(), 1000 - client);
  const int zero = QFontMetrics(liste.Font().EnQFont()).horizontalAdvance(QStringLiteral("0"));
  ASSERT_GT(zero, 0);
  EXPECT_EQ(liste.GetCanvas().TextWidth(QStringLiteral("0")), zero);
  liste.DemanderDefilement(Qt::Horizontal, SB_LINEDOWN, 0);
  EXPECT_EQ(liste.ColOffset(), zero);
  EXPECT_EQ(liste.BarreHorizontale()->value(), zero);
  EXPECT_EQ(liste.LeftCol(), 0);
  // A page is one client width. The client is under 300 wide, so two of them and a digit still fit
  // in 1000 and the end does not cut this move short.
  liste.DemanderDefilement(Qt::Horizontal, SB_PAGEDOWN, 0);
  EXPECT_EQ(liste.ColOffset(), zero + client);
  // In this pixel mode SB_TOP leads to the far end and SB_BOTTOM back to 0, unlike the vertical
  // messages above.
  liste.DemanderDefilement(Qt::Horizontal, SB_TOP, 0);
  EXPECT_EQ(liste.ColOffset(), 1000 - client);
  liste.DemanderDefilement(Qt::Horizontal, SB_LINEDOWN, 0);
  EXPECT_EQ(liste.ColOffset(), 1000 - client);
  liste.DemanderDefilement(Qt::Horizontal, SB_BOTTOM, 0);
  EXPECT_EQ(liste.ColOffset(), 0);
  liste.DemanderDefilement(Qt::Horizontal, SB_LINEUP, 0);
  EXPECT_EQ(liste.ColOffset(), 0);
  // The position is taken as pixels, without scaling.
  liste.DemanderDefilement(Qt::Horizontal, SB_THUMBPOSITION, 123);
  EXPECT_EQ(liste.ColOffset(), 123);
  EXPECT_EQ(liste.BarreHorizontale()->value(), 123);
}

TEST_F(ListeZoL, AvecCreationUneLigneJusteAuDessusDuHautNeDefilePas) {
  for (const bool creation : {true, false}) {
    SCOPED_TRACE(creation);
    // A new list for each pass, so neither options nor scrolling carry over to the other one.
    TListeZoLEssai liste;
    Montrer(liste);
    if (creation) liste.SetZoLOptions({TZoLOption::AvecCreation});
    liste.SetTopRow(10);
    liste.FocusCell(1, 9);
    // Row 9 is just above the top row 10: with creation on the view stays, otherwise it moves up
    // to show the row.
    EXPECT_EQ(liste.TopRow(), creation ? 10 : 9);
    // Further up, or below the last full row, it does.
    liste.FocusCell(1, 5);
    EXPECT_EQ(liste.TopRow(), 5);
    liste.FocusCell(1, 40);
    // Going down, the view moves only as far as needed to show the target as the last full row;
    // the columns do the same below.
    EXPECT_EQ(liste.DrawInfo().LastFullVisibleRow, 40);
    liste.FocusCell(8, 40);
    EXPECT_EQ(liste.DrawInfo().LastFullVisibleCol, 8);
  }
}

TEST_F(ListeZoL, LaMoletteDeplaceLeHautSansToucherLaSelection) {
  TListeZoLEssai liste;
  Montrer(liste);
  TEvenementsListeEssai evenements;
  liste.OnTopLeftChanged = Methode<&TEvenementsListeEssai::SurTopLeftChanged>(&evenements);
  liste.FocusCell(2, 3);
  Molette(liste, -120);
  Molette(liste, -120);
  // One row for each notch: from 1 to 3. The focus stays on row 3, and each step raises one
  // notification.
  EXPECT_EQ(liste.TopRow(), 3);
  EXPECT_EQ(liste.Current(), (TListCoord{2, 3}));
  EXPECT_EQ(evenements.TopLeftChanged, 2);
  Molette(liste, 120);
  EXPECT_EQ(liste.TopRow(), 2);
  Molette(liste, 120);
  // The first of these two reaches row 1 and the second is held there, below the fixed row.
  Molette(liste, 120);
  EXPECT_EQ(liste.TopRow(), 1);
  liste.SetTopRow(liste.MaxTopLeft().Y);
  Molette(liste, -120);
  EXPECT_EQ(liste.TopRow(), liste.MaxTopLeft().Y);
  // The edit flag blocks the wheel as it blocks the scroll messages, so the view stays at its last
  // position.
  liste.SetEnEdition(true);
  Molette(liste, 120);
  EXPECT_EQ(liste.TopRow(), liste.MaxTopLeft().Y);
  EXPECT_EQ(liste.Current(), (TListCoord{2, 3}));
}

TEST_F(ListeZoL, LesRequetesNonAffecteesAutorisentDansLeursOptions) {
  TListeZoLEssai liste;
  TEvenementsListeEssai evenements;
  // The three cells stand for the three zones: data, fixed row and fixed column.
  const TListCoord donnee{1, 2};
  const TListCoord titre{1, 0};
  const TListCoord fixe{0, 2};
  // Without the options nothing is allowed.
  EXPECT_FALSE(liste.RequeteSuppression(donnee));
  EXPECT_FALSE(liste.RequeteDeplacement(donnee));
  EXPECT_FALSE(liste.RequeteCreation({1, 0}));
  EXPECT_FALSE(liste.RequeteModification(donnee));
  EXPECT_FALSE(liste.CanEdit());
  EXPECT_TRUE(liste.RequeteSelection(donnee));
  EXPECT_FALSE(liste.RequeteSelection(titre));
  EXPECT_FALSE(liste.RequeteSelection(fixe));
  using enum TZoLOption;
  liste.SetZoLOptions({AvecCreation, AvecSuppression, AvecModification, AvecDeplacement, AvecSelectionFixedCol});
  EXPECT_TRUE(liste.CanEdit());
  EXPECT_TRUE(liste.RequeteSuppression(donnee));
  EXPECT_FALSE(liste.RequeteSuppression(titre));
  EXPECT_FALSE(liste.RequeteSuppression(fixe));
  EXPECT_TRUE(liste.RequeteDeplacement(donnee));
  EXPECT_TRUE(liste.RequeteCreation({1, 0}));
  // Creation is asked on the fixed row, so a data cell is refused even with the option on.
  EXPECT_FALSE(liste.RequeteCreation(donnee));
  EXPECT_TRUE(liste.RequeteModification(donnee));
  // AvecSelectionFixedCol opens the fixed column, which was refused above.
  EXPECT_TRUE(liste.RequeteSelection(fixe));
  // An assigned request answers.
  evenements.Reponse = false;
  // The five events share one type, so the same handler is assigned to each through a pointer to
  // the member.
  for (TRequeteEvent* requete : {&liste.SurRequeteSuppression, &liste.SurRequeteDeplacement,
                                 &liste.SurRequeteCreation, &liste.SurRequeteModification,
                                 &liste.SurRequeteSelection})
    *requete = Methode<&TEvenementsListeEssai::SurRequete>(&evenements);
  EXPECT_FALSE(liste.RequeteSuppression(donnee));
  EXPECT_FALSE(liste.RequeteDeplacement(donnee));
  EXPECT_FALSE(liste.RequeteCreation({1, 0}));
  EXPECT_FALSE(liste.RequeteModification(donnee));
  EXPECT_FALSE(liste.RequeteSelection(donnee));
  // Five calls, five entries: each request asks its handler exactly once.
  EXPECT_EQ(evenements.Requetes.size(), 5u);
  // While an edit runs, selection is refused without asking.
  liste.SetEnEdition(true);
  EXPECT_FALSE(liste.RequeteSelection(donnee));
  EXPECT_EQ(evenements.Requetes.size(), 5u);
  EXPECT_FALSE(liste.DoCreation());
}

TEST_F(ListeZoL, LeProprietaireEstLaPremiereFenetreOuLePremierCadre) {
  QWidget fenetre;
  QWidget panneau(&fenetre);
  // The panel owns the list and deletes it. Being declared after the window, the panel is
  // destroyed first and detaches itself, so the window does not delete it a second time.
  auto* liste = new TListeZoLEssai(&panneau);
  EXPECT_EQ(TZoLStringList::GetFicheProprietaire(liste), &fenetre);
  // A widget that is not itself a list gets no owner, although it sits in a window; a list without
  // a parent gets none either.
  EXPECT_EQ(TZoLStringList::GetFicheProprietaire(&panneau), nullptr);
  TListeZoLEssai seule;
  EXPECT_EQ(TZoLStringList::GetFicheProprietaire(&seule), nullptr);
}

}  // namespace
}  // namespace ks
