/*
 * Exercises the calendar inside a shown window, with the clock fixed on 11 December 2014 so that
 * "today" is known. Clicks are aimed at cell centres computed from the sizes of the last drawing,
 * and results are read back from the date, the header controls, the handler counts and grabbed
 * pixels. The cases cover the first cell, hit testing, both list modes, month and year changes,
 * forbidden days and the two rings. A last case renders the calendar under two colour sets and
 * saves the pictures.
 */
#include "ecran/controles/CalendrierSkin.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "core/text/RoutinesTexte.h"
#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/skin/Arrondi.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Couleurs.h"

namespace ks {
namespace {

const QString cSuiteCalendrier = QStringLiteral("CalendrierSkin");

// Takes day, month, year, the reverse of EncodeDate's order.
TDateTime D(int AJour, int AMois, int AAnnee) { return EncodeDate(AAnnee, AMois, AJour); }

// The declaration order of the members matters: the clock is set before Calendrier is built,
// because its constructor reads Now().
class CalendrierEssai : public test::TEssaiEcran {
 protected:
  CalendrierEssai() {
    Fenetre.resize(240, 190);
    Calendrier.move(10, 10);
    Fenetre.show();
    // Drawing and clicks need a window that is really on screen, so each test waits for it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Fenetre));
  }
  QStringList Libelles() const {
    QStringList libelles;
    for (int i = 0; i < Calendrier.ListeMois()->count(); ++i) libelles << Calendrier.ListeMois()->itemText(i);
    return libelles;
  }
  // The centre of cell ACellule (0 .. 41), from the last drawing's grid.
  QPoint CentreCellule(int ACellule) {
    // Forces a drawing so that the grid sizes read below match the current state.
    Calendrier.repaint();
    const QRect r = Calendrier.contentsRect();
    const int w = Calendrier.LargeurCellule(), h = Calendrier.HauteurCellule();
    const int ligne = ACellule / 7, colonne = ACellule % 7;
    // Repeats the drawing's own arithmetic: the bottom of the row less half a cell, the point on
    // which the number and rings are centred.
    return {r.left() + 2 + colonne * w + w / 2, Calendrier.HautGrille() + h + 3 + ligne * h - h / 2};
  }
  // The cell of ADate in the month shown.
  int CelluleDe(TDateTime ADate) {
    int32_t a = 0, m = 0, j = 0;
    DecodeDate(ADate, a, m, j);
    // Only the day number is used, so ADate must belong to the month shown. For December 2014 the
    // first cell is day 1, which puts the 11th in cell 10.
    return j - Calendrier.PremierJourAffiche();
  }
  // Today for the calendars, before they are made: Thursday 11 December 2014.
  bool FAujourdhui = (FHorloge.FMaintenant = QDateTime(QDate(2014, 12, 11), QTime(10, 0)), true);
  QWidget Fenetre;
  TQSbsSkinMonthCalendar Calendrier{&Fenetre};
};

TEST_F(CalendrierEssai, CreationEtPremiereCellule) {
  EXPECT_EQ(Calendrier.size(), QSize(200, 150));
  EXPECT_EQ(Calendrier.SkinDataName(), QStringLiteral("QSCalendar"));
  EXPECT_EQ(Calendrier.FirstDayOfWeek(), TbsDaysOfWeek::Mon);
  // The constructor keeps the time of Now(), hence the ten hours added to the day.
  EXPECT_DOUBLE_EQ(double(Calendrier.Date()), double(D(11, 12, 2014)) + 10.0 / 24);
  EXPECT_EQ(Calendrier.Entete()->geometry(), QRect(1, 1, 199, 29));
  EXPECT_EQ(Calendrier.Entete()->Arrondi()->RayonCourbure(), 8);
  EXPECT_EQ(Calendrier.Entete()->Arrondi()->CoinsArrondis(),
            (TCoinsArrondis{TCoinsArrondisKind::akBasGauche, TCoinsArrondisKind::akBasDroit}));
  EXPECT_EQ(Calendrier.ListeMois()->width(), 100);
  EXPECT_EQ(Calendrier.ListeMois()->DropDownCount(), 12);
  // x is the list's left margin, its width and the gap: 8 + 100 + 8 = 116.
  EXPECT_EQ(Calendrier.BoiteAnnee()->geometry(), QRect(116, Calendrier.ListeMois()->y(), 60, HauteurBoiteSaisie));
  EXPECT_EQ(Calendrier.ListeMois()->currentText(), QStringLiteral("décembre"));
  EXPECT_EQ(Calendrier.BoiteAnnee()->Value(), 2014);
  // The cell the first of the month stands in (Monday first).
  struct Cas {
    const char* Nom;
    TDateTime Date;
    int Cellule;
  };
  // The three cases cover the first column, a middle one and the last, where the column formula
  // gives 0 and takes its separate branch.
  const Cas cas[] = {
      {"un lundi", D(1, 9, 2014), 0},
      {"un mercredi", D(1, 10, 2014), 2},
      {"un dimanche", D(1, 6, 2014), 6},
  };
  for (const Cas& c : cas) {
    Calendrier.SetDate(c.Date);
    bool dansLeMois = true;
    EXPECT_EQ(double(Calendrier.DateDeCellule(Calendrier.PremierJourAffiche() + c.Cellule, dansLeMois)),
              double(c.Date))
        << c.Nom;
    EXPECT_TRUE(dansLeMois) << c.Nom;
    Calendrier.DateDeCellule(Calendrier.PremierJourAffiche(), dansLeMois);
    // The first cell belongs to the month only when the month starts there; otherwise it shows a
    // day of the month before.
    EXPECT_EQ(dansLeMois, c.Cellule == 0) << c.Nom;
  }
  // Sunday first: June 2014 starts in the first cell.
  Calendrier.SetFirstDayOfWeek(TbsDaysOfWeek::Sun);
  // The date is still 1 June 2014, a Sunday, from the last case above.
  EXPECT_EQ(Calendrier.PremierJourAffiche(), 1);
}

TEST_F(CalendrierEssai, GrilleEtClics) {
  // Replaces the constructor's 10:00 with midnight, so that the later comparisons of the date are
  // exact.
  Calendrier.SetDate(D(11, 12, 2014));
  int clics = 0;
  Calendrier.OnNumberClick = [&](TQSbsSkinMonthCalendar*) { ++clics; };
  // Six rows one week apart, the cells of a row one day apart, under the header.
  EXPECT_GT(Calendrier.HautGrille(), Calendrier.Entete()->geometry().bottom());
  const TDateTime premier = Calendrier.DateSousPoint(CentreCellule(0).x(), CentreCellule(0).y());
  EXPECT_EQ(double(premier), double(D(1, 12, 2014)));  // December 2014 starts on a Monday
  for (int cellule = 0; cellule < 42; ++cellule) {
    const QPoint p = CentreCellule(cellule);
    // Cell dates are whole days, so neighbours differ by exactly 1, across the end of December
    // too.
    EXPECT_EQ(double(Calendrier.DateSousPoint(p.x(), p.y())), double(premier) + cellule) << cellule;
  }
  const int h = Calendrier.HauteurCellule();
  // The first pixel row below the six weeks; the one just above it must still hit a cell.
  const int basGrille = Calendrier.HautGrille() + 3 + 6 * h;
  EXPECT_LE(basGrille, Calendrier.contentsRect().bottom() + 1);
  EXPECT_NE(double(Calendrier.DateSousPoint(20, basGrille - 1)), 0.0);
  // Under the last row, above the grid, outside: nothing, and a click there
  // changes nothing.
  for (const QPoint p : {QPoint(20, basGrille), QPoint(20, Calendrier.HautGrille() + 2), QPoint(-1, 60)}) {
    // The second point lies between the line under the day names and the first week, which starts
    // 3 pixels below that line.
    EXPECT_EQ(double(Calendrier.DateSousPoint(p.x(), p.y())), 0.0) << p.x() << "," << p.y();
    QTest::mouseClick(&Calendrier, Qt::LeftButton, Qt::NoModifier, p);
  }
  EXPECT_EQ(double(Calendrier.Date()), double(D(11, 12, 2014)));
  EXPECT_EQ(clics, 0);
  // A day of the next month, then a right click that picks nothing.
  QTest::mouseClick(&Calendrier, Qt::LeftButton, Qt::NoModifier, CentreCellule(CelluleDe(D(31, 12, 2014)) + 2));
  // 31 December stands in cell 30, so the click lands in cell 32, day 33 counted from 1 December,
  // which is 2 January. The header must follow into the new month.
  EXPECT_EQ(double(Calendrier.Date()), double(D(2, 1, 2015)));
  EXPECT_EQ(clics, 1);
  EXPECT_EQ(Calendrier.ListeMois()->currentText(), QStringLiteral("janvier"));
  // Cell 10 now holds 8 January, not the chosen day, so a wrongly accepted right click would show
  // in the date.
  QTest::mouseClick(&Calendrier, Qt::RightButton, Qt::NoModifier, CentreCellule(10));
  EXPECT_EQ(double(Calendrier.Date()), double(D(2, 1, 2015)));
  EXPECT_EQ(clics, 1);
}

TEST_F(CalendrierEssai, ModesDeLaListeDesMois) {
  Calendrier.SetDateMin(D(15, 9, 2014));
  Calendrier.SetDateMax(D(30, 6, 2015));
  // Both bounds are set beforehand, so ModePlage is already true when the mode change lays out the
  // header.
  Calendrier.SetModeAffichageMois(TypeModeAffichageMois::MAM_TousEntreMinEtMax);
  EXPECT_EQ(Libelles(), (QStringList{"septembre 2014", "octobre 2014", "novembre 2014", "décembre 2014",
                                     "janvier 2015", "février 2015", "mars 2015", "avril 2015", "mai 2015",
                                     "juin 2015"}));
  EXPECT_EQ(Calendrier.ListeMois()->width(), 150);
  EXPECT_TRUE(Calendrier.BoiteAnnee()->isHidden());
  // Changing the bounds and the mode leaves the date alone, since 11 December 2014 lies within
  // them.
  EXPECT_EQ(Calendrier.ListeMois()->currentText(), QStringLiteral("décembre 2014"));
  // Dates are brought within the bounds.
  Calendrier.SetDate(D(1, 1, 2014));
  // The date becomes the bound itself, not the first day of its month.
  EXPECT_EQ(double(Calendrier.Date()), double(D(15, 9, 2014)));
  EXPECT_EQ(Calendrier.ListeMois()->ItemIndex(), 0);
  Calendrier.SetDate(D(1, 1, 2016));
  EXPECT_EQ(double(Calendrier.Date()), double(D(30, 6, 2015)));
  EXPECT_EQ(Calendrier.ListeMois()->ItemIndex(), 9);
  // Choosing a month of the list in range mode moves across the years.
  Calendrier.ListeMois()->SetItemIndex(1);
  // Entry 1 is October 2014. From 30 June 2015 the year moves by -1 and the month by +4, and the
  // 30th exists in both months.
  EXPECT_EQ(double(Calendrier.Date()), double(D(30, 10, 2014)));
  // The civil year: its months within the bounds, without the year.
  Calendrier.SetModeAffichageMois(TypeModeAffichageMois::MAM_AnneeCivile);
  EXPECT_EQ(Calendrier.ListeMois()->width(), 100);
  EXPECT_FALSE(Calendrier.BoiteAnnee()->isHidden());
  // The date is in 2014, so only the minimum trims this list; the maximum belongs to 2015.
  EXPECT_EQ(Libelles(), (QStringList{"septembre", "octobre", "novembre", "décembre"}));
  // March comes before September, the first month listed, in the same year.
  EXPECT_EQ(Calendrier.IndexMois(2014, 3), -1);
  Calendrier.SetDate(D(10, 3, 2015));
  // In 2015 the roles are swapped: the minimum no longer counts and the maximum ends the list at
  // June.
  EXPECT_EQ(Libelles(), (QStringList{"janvier", "février", "mars", "avril", "mai", "juin"}));
  EXPECT_EQ(Calendrier.ListeMois()->currentText(), QStringLiteral("mars"));
  // Without bounds a civil year lists its twelve months.
  TQSbsSkinMonthCalendar libre;
  libre.SetDate(D(10, 3, 2015));
  EXPECT_EQ(libre.ListeMois()->count(), 12);
  // A later year than the first listed one gives -2 whatever the month.
  EXPECT_EQ(libre.IndexMois(2016, 1), -2);
  EXPECT_EQ(libre.IndexMois(2014, 12), -2);  // a later month number: past the end
  EXPECT_EQ(libre.IndexMois(2015, 3), 2);
  EXPECT_EQ(Calendrier.IndexMois(2015, 1), 0);
  EXPECT_EQ(Calendrier.IndexMois(2014, 12), -2);
}

TEST_F(CalendrierEssai, MoisEtAnneeChoisis) {
  // The day is reduced to the last of the month chosen.
  struct Cas {
    TDateTime Depart;
    int Mois;
    TDateTime Attendu;
  };
  const Cas cas[] = {
      {D(31, 1, 2015), 2, D(28, 2, 2015)},
      {D(31, 1, 2016), 2, D(29, 2, 2016)},
      {D(31, 3, 2015), 4, D(30, 4, 2015)},
      {D(15, 3, 2015), 12, D(15, 12, 2015)},
  };
  int clics = 0;
  Calendrier.OnClick = [&](TQSbsSkinMonthCalendar*) { ++clics; };
  for (const Cas& c : cas) {
    Calendrier.SetDate(c.Depart);
    // SetItemIndex fires the change handler, as a choice by the user would. Without bounds the
    // list holds all twelve months, so month n is entry n - 1.
    Calendrier.ListeMois()->SetItemIndex(c.Mois - 1);
    EXPECT_EQ(double(Calendrier.Date()), double(c.Attendu)) << c.Mois;
  }
  // One call for each of the four choices. The SetDate calls between them refill the list when the
  // year changes, but fire nothing because the month selected is the date's own.
  EXPECT_EQ(clics, 4);
  // The year box: 29 February moves to 28 February; years outside 1761..9999 are ignored.
  Calendrier.SetDate(D(29, 2, 2016));
  Calendrier.BoiteAnnee()->SetValue(2017);
  EXPECT_EQ(double(Calendrier.Date()), double(D(28, 2, 2017)));
  // One below the lowest accepted year, one above the highest, and zero; none of them may move the
  // date.
  for (int annee : {1760, 10000, 0}) {
    Calendrier.BoiteAnnee()->SetValue(annee);
    EXPECT_EQ(double(Calendrier.Date()), double(D(28, 2, 2017))) << annee;
  }
  Calendrier.BoiteAnnee()->SetValue(1761);
  EXPECT_EQ(double(Calendrier.Date()), double(D(28, 2, 1761)));
  // The four month choices plus the years 2017 and 1761; the three refused years add nothing.
  EXPECT_EQ(clics, 6);
}

TEST_F(CalendrierEssai, DatesInterdites) {
  Calendrier.SetDate(D(11, 12, 2014));
  // The end carries a time of noon and its day still counts: eight days in December and two in
  // January.
  Calendrier.AjouterPeriodeInterdite(D(24, 12, 2014), double(D(2, 1, 2015)) + 0.5);
  EXPECT_EQ(Calendrier.DatesInterdites().Count(), 10);
  // The same day at 18:00 is already in the set, so the call reports that nothing was added.
  EXPECT_FALSE(Calendrier.AjouterDateInterdite(double(D(25, 12, 2014)) + 0.75));
  // A period whose start is after its end adds no day.
  Calendrier.AjouterPeriodeInterdite(D(5, 1, 2015), D(4, 1, 2015));
  EXPECT_EQ(Calendrier.DatesInterdites().Count(), 10);
  EXPECT_TRUE(Calendrier.AjouterDateInterdite(D(17, 12, 2014)));
  // One date is already present and one is new, which takes the count from 11 to 12.
  Calendrier.AjouterDatesInterdites({D(17, 12, 2014), D(18, 12, 2014)});
  EXPECT_EQ(Calendrier.DatesInterdites().Count(), 12);
  Calendrier.AjouterJourInterdit(0);
  // Nine is no day of the week, so only Sunday ends up in the set.
  Calendrier.AjouterJourInterdit(9);
  EXPECT_EQ(Calendrier.JoursInterdits(), TbsDaysOfWeeks{TbsDaysOfWeek::Sun});
  Calendrier.SetDateMin(D(3, 12, 2014));
  struct Cas {
    TDateTime Date;
    bool Interdite;
  };
  // In order: before the minimum, on the minimum, a Sunday, a day of the period, its last day late
  // in the evening, and the free day after it.
  const Cas cas[] = {{D(2, 12, 2014), true},  {D(3, 12, 2014), false}, {D(7, 12, 2014), true},
                     {D(24, 12, 2014), true}, {double(D(2, 1, 2015)) + 0.9, true}, {D(3, 1, 2015), false}};
  for (const Cas& c : cas) EXPECT_EQ(Calendrier.EstDateInterdite(c.Date), c.Interdite) << double(c.Date);
  int clics = 0;
  Calendrier.OnNumberClick = [&](TQSbsSkinMonthCalendar*) { ++clics; };
  // Each click meets a different reason for refusal: a date in the set, a Sunday, and a day before
  // the minimum.
  for (TDateTime interdite : {D(25, 12, 2014), D(14, 12, 2014), D(2, 12, 2014)})
    QTest::mouseClick(&Calendrier, Qt::LeftButton, Qt::NoModifier, CentreCellule(CelluleDe(interdite)));
  EXPECT_EQ(double(Calendrier.Date()), double(D(11, 12, 2014)));
  EXPECT_EQ(clics, 0);
  // An allowed day clicked in the same way is accepted, which shows that the refusals above do not
  // come from badly aimed clicks.
  QTest::mouseClick(&Calendrier, Qt::LeftButton, Qt::NoModifier, CentreCellule(CelluleDe(D(22, 12, 2014))));
  EXPECT_EQ(double(Calendrier.Date()), double(D(22, 12, 2014)));
  EXPECT_EQ(clics, 1);
}

TEST_F(CalendrierEssai, Anneaux) {
  // The filled ring: every rectangle of its table and its inside; the thin
  // one: its rectangles with the overshoot, its inside left.
  const QRegion plein = TQSbsSkinMonthCalendar::RegionAnneau(50, 40, true);
  const QRegion fin = TQSbsSkinMonthCalendar::RegionAnneau(50, 40, false);
  // The table shared by both rings, moved to the centre (50, 40) and written as position and size:
  // left 2, top -6, right 8, bottom -4 becomes 52, 34, 6, 2.
  const QRect communs[] = {{52, 34, 6, 2}, {57, 35, 4, 2}, {61, 36, 2, 1}, {61, 37, 3, 1}, {62, 38, 2, 5},
                           {60, 43, 3, 1}, {56, 44, 5, 2}, {40, 45, 17, 2}, {38, 44, 3, 2}, {36, 43, 2, 2},
                           {35, 42, 2, 1}, {34, 41, 2, 1}, {35, 40, 2, 1}, {36, 38, 2, 2}, {38, 37, 2, 2}};
  for (const QRect& r : communs) {
    // The intersection equals the rectangle only if the region covers all of it, so one missing
    // pixel fails the test.
    EXPECT_EQ(plein.intersected(r), QRegion(r)) << r.x() << "," << r.y();
    EXPECT_EQ(fin.intersected(r), QRegion(r)) << r.x() << "," << r.y();
  }
  // These three pieces close the outline of the filled ring only; the thin ring has two others in
  // their place.
  for (const QRect& r : {QRect(40, 36, 3, 2), QRect(43, 35, 2, 1), QRect(45, 34, 7, 1)})
    EXPECT_EQ(plein.intersected(r), QRegion(r));
  // The first point is where the inside fill starts, at (-11, 1) from the centre. The others test
  // the rest of the inside and the outline.
  for (const QPoint p : {QPoint(39, 41), QPoint(50, 40), QPoint(61, 40), QPoint(45, 35), QPoint(40, 44)})
    EXPECT_TRUE(plein.contains(p)) << p.x() << "," << p.y();
  // Points just outside the outline on several sides show that the fill did not leak. The last one
  // belongs to the thin ring's overshoot.
  for (const QPoint p : {QPoint(50, 33), QPoint(64, 40), QPoint(33, 41), QPoint(50, 47), QPoint(34, 33)})
    EXPECT_FALSE(plein.contains(p)) << p.x() << "," << p.y();
  EXPECT_TRUE(fin.contains(QPoint(34, 33)));
  EXPECT_TRUE(fin.contains(QPoint(52, 34)));
  EXPECT_FALSE(fin.contains(QPoint(50, 40)));
  EXPECT_FALSE(fin.contains(QPoint(43, 35)));
  // Drawn: the chosen date (a one-digit day) on its filled ring, today's thin
  // ring, read where no digit is drawn.
  Calendrier.SetDate(D(4, 12, 2014));
  const QPoint choisi = CentreCellule(CelluleDe(D(4, 12, 2014)));
  const QPoint aujourdhui = CentreCellule(CelluleDe(D(11, 12, 2014)));
  const QImage image = Calendrier.grab().toImage();
  const TColor surligne = CouleurDepuisQt(CouleurQt(clHighlight));
  // Offsets from the centre, some on the outline and some inside, all away from the digit; the
  // filled ring has the same colour at each of them.
  for (const QPoint d : {QPoint(12, 0), QPoint(-15, 0), QPoint(0, 6), QPoint(-11, 1), QPoint(9, 3)})
    EXPECT_EQ(test::CouleurPixel(image, choisi.x() + d.x(), choisi.y() + d.y()), surligne) << d.x() << "," << d.y();
  const TColor foncee = Calendrier.JeuxCouleurs().CouleurFoncee;
  // The first two offsets are the two ends of the stroke that overshoots the outline, the others
  // lie on the right and left sides.
  for (const QPoint d : {QPoint(-16, -7), QPoint(2, -7), QPoint(12, 0), QPoint(-15, 0)})
    EXPECT_EQ(test::CouleurPixel(image, aujourdhui.x() + d.x(), aujourdhui.y() + d.y()), foncee)
        << d.x() << "," << d.y();
  // The same offset that is filled in the chosen ring shows the calendar's background here.
  EXPECT_EQ(test::CouleurPixel(image, aujourdhui.x() - 11, aujourdhui.y() + 1), Calendrier.JeuxCouleurs().CouleurLight);
}

TEST_F(CalendrierEssai, CouleursEtPlanche) {
  test::TPlancheContact planche(QStringLiteral("Calendrier"), 2);
  // Declared outside the loop, so it outlives the calendars that are given its address.
  TQSbsSkinData skin;
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  for (const TJeuxCouleurs& jeu : {JeuCouleursReference(), JeuCouleursCaramel()}) {
    skin.SetSkinJeuxCouleurs(jeu);
    TQSbsSkinMonthCalendar civil;
    civil.SetQSSkinData(&skin);
    EXPECT_EQ(civil.JeuxCouleurs().CouleurLight, jeu.CouleurLight);
    EXPECT_EQ(civil.Entete()->Color(), jeu.CouleurFoncee);
    EXPECT_EQ(civil.ListeMois()->GetQSSkinData(), &skin);
    EXPECT_EQ(civil.BoiteAnnee()->GetQSSkinData(), &skin);
    // Nil skin data leaves the colours.
    civil.SetQSSkinData(nullptr);
    // The colours were copied when the skin was received, so removing it does not reset them.
    EXPECT_EQ(civil.JeuxCouleurs().CouleurLight, jeu.CouleurLight);
    civil.SetQSSkinData(&skin);
    // The 4th is chosen while today is the 11th, so the picture shows both rings, along with a
    // forbidden period and greyed Sundays.
    civil.SetDate(D(4, 12, 2014));
    civil.AjouterPeriodeInterdite(D(24, 12, 2014), D(2, 1, 2015));
    civil.AjouterJourInterdit(0);
    civil.show();
    planche.Ajouter(jeu.Nom + QStringLiteral(", année civile"), civil);
    TQSbsSkinMonthCalendar plage;
    plage.SetQSSkinData(&skin);
    plage.SetDateMin(D(15, 9, 2014));
    plage.SetDateMax(D(30, 6, 2015));
    // The bounds come first again, so that the wide list and the hidden year box are in place for
    // the picture.
    plage.SetModeAffichageMois(TypeModeAffichageMois::MAM_TousEntreMinEtMax);
    plage.SetDate(D(15, 12, 2014));
    plage.AjouterPeriodeInterdite(D(22, 12, 2014), D(31, 12, 2014));
    plage.show();
    planche.Ajouter(jeu.Nom + QStringLiteral(", entre les bornes"), plage);
  }
  EXPECT_FALSE(planche.Enregistrer(cSuiteCalendrier).isEmpty());
}

}  // namespace
}  // namespace ks
