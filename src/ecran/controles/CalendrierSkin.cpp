/*
 * Paints a month of days under a header and turns clicks, list choices and year entries into one
 * chosen date, FDate. Changes made in the header pass through DecalerDate and then SetDate, while
 * a click on a day calls SetDate directly. SetDate clamps and stores the date, then
 * RafraichirEntete rewrites the year box and month list from it, without firing their change
 * handlers. Painting and hit testing both measure the grid with MesurerGrille, so a click is
 * matched against the geometry that was drawn. A date equal to 0 means "no bound" for the limits
 * and "no cell" for the hit test.
 */
#include "ecran/controles/CalendrierSkin.h"

#include <QDate>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "ecran/controles/BoitesSaisieSkin.h"
#include "ecran/skin/Arrondi.h"
#include "ecran/skin/SkinData.h"
#include "impression/moteur/Canevas.h"
#include "impression/moteur/Couleurs.h"

namespace ks {

namespace {

constexpr int cHauteurEntete = 29;
constexpr int cAnneeMin = 1761;
constexpr int cAnneeMax = 9999;

// Cuts off the time of day so that dates compare as whole days: 10.75 becomes 10.
TDateTime Jour(TDateTime ADate) { return std::floor(double(ADate)); }

int AnneeDe(TDateTime ADate) {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(ADate, a, m, j);
  return a;
}

// QDate settles leap years: February gives 29 in 2016 and 28 in 2015.
int JoursDuMois(int AAnnee, int AMois) { return QDate(AAnnee, AMois, 1).daysInMonth(); }

// The rectangles of a ring relative to its centre (left, top, right, bottom;
// right and bottom excluded): the common ones, then the filled ring's three
// and the thin ring's two.
struct TRect {
  int G, H, D, B;
};
constexpr TRect cAnneau[] = {{2, -6, 8, -4},    {7, -5, 11, -3},  {11, -4, 13, -3}, {11, -3, 14, -2}, {12, -2, 14, 3},
                             {10, 3, 13, 4},    {6, 4, 11, 6},    {-10, 5, 7, 7},   {-12, 4, -9, 6},  {-14, 3, -12, 5},
                             {-15, 2, -13, 3},  {-16, 1, -14, 2}, {-15, 0, -13, 1}, {-14, -2, -12, 0}, {-12, -3, -10, -1}};
constexpr TRect cAnneauPlein[] = {{-10, -4, -7, -2}, {-7, -5, -5, -4}, {-5, -6, 2, -5}};
constexpr TRect cAnneauFin[] = {{-10, -4, -8, -2}, {-16, -7, 3, -5}};

QRegion RegionRectangles(int ACx, int ACy, bool APlein) {
  QRegion region;
  // Right and bottom are excluded, so plain differences give the size: {2, -6, 8, -4} centred on
  // (50, 40) becomes x 52, y 34, width 6, height 2.
  const auto ajouter = [&](const TRect& r) { region += QRect(ACx + r.G, ACy + r.H, r.D - r.G, r.B - r.H); };
  for (const TRect& r : cAnneau) ajouter(r);
  if (APlein)
    for (const TRect& r : cAnneauPlein) ajouter(r);
  else
    for (const TRect& r : cAnneauFin) ajouter(r);
  return region;
}

// The filled ring and its inside, centred on (0, 0): the rectangles, then the
// inside reached from (-11, 1) in the four directions without crossing them
// (what a flood fill up to the ring's colour gives on a plain background).
QRegion RegionAnneauPleinOrigine() {
  // The work grid puts the ring's centre at (20, 20). The filled ring's rectangles span -16..13
  // across and -6..6 down, that is columns 4..33 and rows 14..26. The marking loop has no bounds
  // test, so a larger ring needs a larger grid.
  constexpr int cCote = 40;
  constexpr int cO = cCote / 2;
  std::vector<bool> pris(cCote * cCote, false);
  const auto indice = [](int x, int y) { return std::size_t(y * cCote + x); };
  // QRect's right() and bottom() are the last pixels inside the rectangle, hence the <= in both
  // loops.
  for (const QRect& r : RegionRectangles(cO, cO, true)) {
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) pris[indice(x, y)] = true;
  }
  // The seed must lie inside the ring on an unmarked pixel; on a marked one the fill would stop at
  // once and leave only the outline.
  std::vector<QPoint> pile{QPoint(cO - 11, cO + 1)};
  while (!pile.empty()) {
    const QPoint p = pile.back();
    pile.pop_back();
    // The range test must come before indice, which would otherwise address outside the array. A
    // pixel can be stacked by several neighbours; the mark drops the repeats and makes the loop
    // end.
    if (p.x() < 0 || p.y() < 0 || p.x() >= cCote || p.y() >= cCote || pris[indice(p.x(), p.y())]) continue;
    pris[indice(p.x(), p.y())] = true;
    pile.insert(pile.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
  }
  // The runs of each row.
  QRegion region;
  for (int y = 0; y < cCote; ++y) {
    for (int x = 0; x < cCote;) {
      if (!pris[indice(x, y)]) {
        ++x;
        continue;
      }
      const int debut = x;
      while (x < cCote && pris[indice(x, y)]) ++x;
      // Here x is already one past the run, so x - debut is its width. Subtracting cO brings the
      // run back to coordinates centred on (0, 0).
      region += QRect(debut - cO, y - cO, x - debut, 1);
    }
  }
  return region;
}

}  // namespace

// The header panel comes first because the list and the year box are created as its children. The
// final SetDate fills both, so it must follow their creation and the layout.
TQSbsSkinMonthCalendar::TQSbsSkinMonthCalendar(QWidget* AParent)
    : TQSbsSkinPanel(AParent), FJeuxCouleurs(JeuCouleursSouris()) {
  SetSkinDataName(QStringLiteral("QSCalendar"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(false);
  FEntete = new TQSPanelArrondi(this);
  FEntete->SetParentCoinsArrondis(false);
  FEntete->SetParentRayonCourbure(false);
  FEntete->SetRayonCourbure(8);
  FEntete->SetCoinsArrondis(TCoinsArrondis{TCoinsArrondisKind::akBasGauche, TCoinsArrondisKind::akBasDroit});
  FEntete->SetColor(FJeuxCouleurs.CouleurFoncee);
  FListeMois = new TQSbsSkinComboBox(FEntete);
  FListeMois->resize(100, HauteurBoiteSaisie);
  FListeMois->SetDropDownCount(12);
  FListeMois->OnChange = [this](QObject*) { MoisChoisi(); };
  FBoiteAnnee = new TQSbsSkinSpinEdit(FEntete);
  FBoiteAnnee->resize(60, HauteurBoiteSaisie);
  FBoiteAnnee->SetValueType(TValueType::vtInteger);
  FBoiteAnnee->SetMaxLength(4);
  FBoiteAnnee->OnChange = [this](QObject*) { AnneeChangee(); };
  // The lambda calls the virtual PrendreSkinData when skin data arrives, so once construction is
  // over a derived class's override is the one reached.
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) { PrendreSkinData(ASkin); });
  resize(200, 150);
  // Called explicitly because Qt holds back the resize event of a widget not yet shown.
  PlacerEntete();
  SetDate(Now());
}

// The handlers capture this, and the two boxes are destroyed only later, by the QWidget base
// destructor, when FDate and FMois no longer exist. Clearing the handlers first keeps a late
// change from reaching those members.
TQSbsSkinMonthCalendar::~TQSbsSkinMonthCalendar() {
  // The children's events reach a calendar no more.
  FListeMois->OnChange = nullptr;
  FBoiteAnnee->OnChange = nullptr;
}

// A request for IInterface itself is answered through the ISkinnable base, so it gets the same
// address each time. On failure *Obj is set to null. References are not counted (_AddRef and
// _Release return -1): the widget's own lifetime decides.
HRESULT TQSbsSkinMonthCalendar::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSbsSkinMonthCalendar, ISkinnable, IGestionCalendrier>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

// ASkin must not be null here. The colour set is copied, so a later change to it shows in the
// calendar only when this method runs again.
void TQSbsSkinMonthCalendar::PrendreSkinData(TQSbsSkinData* ASkin) {
  FListeMois->SetQSSkinData(ASkin);
  FBoiteAnnee->SetQSSkinData(ASkin);
  FJeuxCouleurs = ASkin->SkinJeuxCouleurs();
  FEntete->SetColor(FJeuxCouleurs.CouleurFoncee);
  update();
}

// The bounds are compared with their time of day: with a maximum of 30 June at midnight, 30 June
// at 10:00 is brought back to midnight. The maximum is applied last and wins if the bounds cross.
// Forbidden days are not tested here but by the click handler.
void TQSbsSkinMonthCalendar::SetDate(TDateTime ADate) {
  if (double(FDateMin) != 0 && ADate < FDateMin) ADate = FDateMin;
  if (double(FDateMax) != 0 && ADate > FDateMax) ADate = FDateMax;
  FDate = ADate;
  RafraichirEntete();
}

void TQSbsSkinMonthCalendar::SetDateMin(TDateTime ADate) {
  if (double(ADate) == double(FDateMin)) return;
  // Stored before SetDate, which clamps against this field.
  FDateMin = ADate;
  if (double(ADate) != 0 && ADate > FDate) SetDate(ADate);
  FBoiteAnnee->SetMinValue(double(ADate) == 0 ? 0 : AnneeDe(ADate));
  // Needed even when the date did not move, since a new bound can add or remove months in the
  // list.
  RafraichirEntete();
}

// Mirrors SetDateMin: the field is stored first, then a date beyond it is pulled back, and 0
// removes the bound.
void TQSbsSkinMonthCalendar::SetDateMax(TDateTime ADate) {
  if (double(ADate) == double(FDateMax)) return;
  FDateMax = ADate;
  if (double(ADate) != 0 && ADate < FDate) SetDate(ADate);
  FBoiteAnnee->SetMaxValue(double(ADate) == 0 ? 0 : AnneeDe(ADate));
  RafraichirEntete();
}

void TQSbsSkinMonthCalendar::SetModeAffichageMois(TypeModeAffichageMois AMode) {
  if (AMode == FModeAffichageMois) return;
  FModeAffichageMois = AMode;
  // The layout reads ModePlage at this moment, so the new mode must already be stored.
  PlacerEntete();
  RafraichirEntete();
}

void TQSbsSkinMonthCalendar::SetFirstDayOfWeek(TbsDaysOfWeek AJour) {
  FFirstDayOfWeek = AJour;
  update();
}

void TQSbsSkinMonthCalendar::SetBoldDays(bool AValeur) {
  FBoldDays = AValeur;
  update();
}

// The set holds whole days, so 25 December at 18:00 is a duplicate of 25 December: it returns
// false and causes no repaint.
bool TQSbsSkinMonthCalendar::AjouterDateInterdite(TDateTime ADate) {
  const bool ajoutee = FDatesInterdites.Add(Jour(ADate));
  if (ajoutee) update();
  return ajoutee;
}

void TQSbsSkinMonthCalendar::AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) {
  // Only the start is cut to its day; the end may keep a time. From 24 December to 2 January at
  // noon, the last step is 2 January at midnight, which makes ten days. The days go straight into
  // the set so that one repaint serves the whole period.
  for (double jour = Jour(ADebut); jour <= double(AFin); jour += 1) FDatesInterdites.Add(jour);
  update();
}

void TQSbsSkinMonthCalendar::AjouterDatesInterdites(const std::vector<TDateTime>& ADates) {
  for (TDateTime d : ADates) AjouterDateInterdite(d);
}

void TQSbsSkinMonthCalendar::AjouterJourInterdit(int AJour) {
  // The test comes before the cast, which would otherwise make an enum value outside the set's
  // range 0..6.
  if (AJour < 0 || AJour > 6) return;
  FJoursInterdits.Inclure(TbsDaysOfWeek(AJour));
  update();
}

bool TQSbsSkinMonthCalendar::HorsBornesOuJourInterdit(TDateTime ADate, TDateTime AMin, TDateTime AMax,
                                                      TbsDaysOfWeeks AJours) {
  if (double(AMin) != 0 && ADate < AMin) return true;
  if (double(AMax) != 0 && ADate > AMax) return true;
  // DayOfWeek counts from 1 for Sunday while the enum starts at 0, hence the - 1.
  return AJours.Contient(TbsDaysOfWeek(DayOfWeek(ADate) - 1));
}

// Bounds and weekday are tested on the value as given, the single dates on its day: a date
// forbidden at midnight is also found at 21:36.
bool TQSbsSkinMonthCalendar::EstDateInterdite(TDateTime ADate) const {
  return HorsBornesOuJourInterdit(ADate, FDateMin, FDateMax, FJoursInterdits) || FDatesInterdites.Contains(Jour(ADate));
}

// With a bound missing, there is no finite range to list, so the calendar falls back to the civil
// year.
bool TQSbsSkinMonthCalendar::ModePlage() const {
  return FModeAffichageMois == TypeModeAffichageMois::MAM_TousEntreMinEtMax && double(FDateMin) != 0 &&
         double(FDateMax) != 0;
}

// The list is resized before the year box is placed, because the box's x depends on the list's
// width: 8 + 100 + 8 = 116 outside range mode.
void TQSbsSkinMonthCalendar::PlacerEntete() {
  FEntete->setGeometry(1, 1, width() - 1, cHauteurEntete);
  const bool plage = ModePlage();
  FListeMois->resize(plage ? 150 : 100, FListeMois->height());
  FListeMois->move(8, FEntete->height() / 2 - FListeMois->height() / 2);
  FBoiteAnnee->setVisible(!plage);
  FBoiteAnnee->move(FListeMois->x() + FListeMois->width() + 8, FEntete->height() / 2 - FBoiteAnnee->height() / 2);
}

// FMois mirrors the list entry by entry. The new months are compared with it first, and the
// control is left untouched when nothing differs, as when the date moves within one year.
bool TQSbsSkinMonthCalendar::RemplirMois(TDateTime ADate) {
  const TFormatSettings reglages = FormatSettingsUtilisateur();
  int32_t a = 0, m = 0, j = 0;
  // The first and the last month listed, as year × 12 + month - 1.
  int premier = 0, dernier = -1;
  const bool plage = ModePlage();
  if (plage) {
    DecodeDate(FDateMin, a, m, j);
    // One number per month makes ranges across years simple: September 2014 is 2014 × 12 + 8 =
    // 24176 and June 2015 is 24185, so ten months are listed.
    premier = a * 12 + m - 1;
    DecodeDate(FDateMax, a, m, j);
    dernier = a * 12 + m - 1;
  } else {
    DecodeDate(ADate, a, m, j);
    // Kept apart because the next DecodeDate calls overwrite a.
    const int annee = a;
    premier = annee * 12;
    dernier = annee * 12 + 11;
    if (double(FDateMin) != 0) {
      DecodeDate(FDateMin, a, m, j);
      // A bound trims the list only in its own year: a minimum of 15 September 2014 starts 2014 at
      // September but leaves 2015 starting in January.
      if (a == annee) premier = a * 12 + m - 1;
    }
    if (double(FDateMax) != 0) {
      DecodeDate(FDateMax, a, m, j);
      if (a == annee) dernier = a * 12 + m - 1;
    }
  }
  // Crossed bounds give a negative difference; without the floor at 0, the cast to std::size_t
  // below would ask for a huge vector.
  const int nombre = std::max(0, dernier - premier + 1);
  // Taken before the resize. A list that only loses its last months changes no remaining entry, so
  // the count alone reveals it.
  const bool memeNombre = std::size_t(nombre) == FMois.size();
  bool change = false;
  FMois.resize(std::size_t(nombre));
  QStringList libelles;
  for (int k = 0; k < nombre; ++k) {
    const int mois = premier + k;
    // Undoes the month number: 24176 / 12 = 2014 and 24176 % 12 + 1 = 9.
    const TDateTime premierJour = EncodeDate(mois / 12, mois % 12 + 1, 1);
    if (double(FMois[std::size_t(k)].Date) != double(premierJour)) {
      FMois[std::size_t(k)].Date = premierJour;
      change = true;
    }
    QString libelle = reglages.LongMonthNames[std::size_t(mois % 12)];
    if (plage) libelle += u' ' + QString::number(mois / 12);
    libelles << libelle;
  }
  if (!change && memeNombre) return false;
  // Cleared and refilled without events, so that MoisChoisi never runs against a half-filled list.
  FListeMois->ViderSansEvenement();
  for (const QString& libelle : libelles) FListeMois->AjouterSansEvenement(libelle);
  return true;
}

// When the month is absent, it is compared with the first listed one: a later year, or a month
// number at or above the first's, gives -2, otherwise -1. With September 2014 first, March 2014
// gives -1. An empty list gives -1.
int TQSbsSkinMonthCalendar::IndexMois(int AAnnee, int AMois) const {
  int32_t a = 0, m = 0, j = 0;
  for (std::size_t k = 0; k < FMois.size(); ++k) {
    DecodeDate(FMois[k].Date, a, m, j);
    if (a == AAnnee && m == AMois) return int(k);
  }
  if (FMois.empty()) return -1;
  DecodeDate(FMois.front().Date, a, m, j);
  return a < AAnnee || AMois >= m ? -2 : -1;
}

void TQSbsSkinMonthCalendar::RafraichirEntete() {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(FDate, a, m, j);
  {
    // The year shown is no change of the user's.
    auto garde = std::exchange(FBoiteAnnee->OnChange, nullptr);
    FBoiteAnnee->SetValue(a);
    FBoiteAnnee->OnChange = std::move(garde);
  }
  const bool change = RemplirMois(FDate);
  const int i = IndexMois(a, m);
  // An absent month selects an end of the list: -2 the last entry, -1 the first.
  FListeMois->SetItemIndexSansEvenement(i == -2 ? FListeMois->count() - 1 : i == -1 ? 0 : i);
  // When the selected entry is FDate's own month, MoisChoisi returns at once. When it is an end
  // chosen for want of the month, the date moves there through SetDate, which enters this method
  // again.
  if (change) MoisChoisi();
  update();
}

void TQSbsSkinMonthCalendar::MoisChoisi() {
  const int indice = FListeMois->ItemIndex();
  if (indice < 0 || std::size_t(indice) >= FMois.size()) return;
  int32_t a = 0, m = 0, j = 0, ac = 0, mc = 0;
  DecodeDate(FMois[std::size_t(indice)].Date, a, m, j);
  DecodeDate(FDate, ac, mc, j);
  if (a == ac && m == mc) return;
  // Year and month move together because the range list crosses years: from 30 June 2015 to
  // October 2014 the shifts are -1 and +4. The handler runs after the move and so reads the new
  // date.
  DecalerDate(a - ac, m - mc);
  if (OnClick) OnClick(this);
}

// Values outside the accepted years are dropped without touching the date, so 201, on the way to
// 2014, has no effect. An unchanged year does not fire OnClick.
void TQSbsSkinMonthCalendar::AnneeChangee() {
  const double valeur = FBoiteAnnee->Value();
  if (valeur < cAnneeMin || valeur > cAnneeMax) return;
  const int annee = int(std::lround(valeur));
  if (annee == AnneeDe(FDate)) return;
  DecalerDate(annee - AnneeDe(FDate), 0);
  if (OnClick) OnClick(this);
}

void TQSbsSkinMonthCalendar::DecalerDate(int AAnnees, int AMois) {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(FDate, a, m, j);
  a += AAnnees;
  m += AMois;
  // Months do not carry into the year. MoisChoisi passes differences that land within 1..12, so
  // this line leaves them alone.
  if (m <= 0 || m > 12) m = 1;
  a = std::clamp(a, 1, 9999);
  // Must follow the final year and month: 31 January 2016 plus one month gives 29 February, and 29
  // February 2016 plus one year gives 28 February.
  j = std::min(j, JoursDuMois(a, m));
  // The time of day is carried over to the new date, since EncodeDate gives only the day.
  const double heure = double(FDate) - std::floor(double(FDate));
  SetDate(double(EncodeDate(a, m, j)) + heure);
}

// c is the column of the first of the month counted from 1, with 0 for the seventh. With Monday
// first, Wednesday 1 October 2014 gives (4 - 1 + 7) % 7 = 3, so the first cell is day -1 and day 1
// stands in the third. A Sunday gives c = 0 and a first cell of -5.
int TQSbsSkinMonthCalendar::PremierJourAffiche() const {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(FDate, a, m, j);
  const int d = DayOfWeek(EncodeDate(a, m, 1));
  const int c = (d - int(FFirstDayOfWeek) + 7) % 7;
  return c != 0 ? 2 - c : -5;
}

TDateTime TQSbsSkinMonthCalendar::DateDeCellule(int AN, bool& ADansLeMois) const {
  int32_t a = 0, m = 0, j = 0;
  DecodeDate(FDate, a, m, j);
  ADansLeMois = AN >= 1 && AN <= JoursDuMois(a, m);
  // Plain day arithmetic crosses month ends: in October 2014, cell number -1 is 29 September. The
  // result is at midnight.
  return double(EncodeDate(a, m, 1)) + AN - 1;
}

QRect TQSbsSkinMonthCalendar::RectangleGrille() const { return contentsRect(); }

// Whole-pixel cells leave any remainder unused at the right and bottom: a width of 198 gives (198
// - 4) / 7 = 27. The canvas must already carry the drawing font, as the height of the day names
// sets where the grid starts.
void TQSbsSkinMonthCalendar::MesurerGrille(const TCanvas& ACanvas) {
  const QRect r = RectangleGrille();
  FLargeurCellule = (r.width() - 4) / 7;
  const int y = r.top() + FEntete->height() + 8;
  FHautGrille = y + ACanvas.TextHeight(QStringLiteral("Wq")) + 1;
  FHauteurCellule = (r.top() + r.height() - FHautGrille - 4) / 6;
}

TDateTime TQSbsSkinMonthCalendar::DateSousPoint(int AX, int AY) const {
  const QRect r = RectangleGrille();
  if (!r.contains(AX, AY)) return 0;
  // Measured afresh, as the widget may have been resized since the last drawing. The font must be
  // the one DessinerCalendrier uses, or the rows would not match. The const_cast lets this const
  // method update the stored grid sizes.
  TCanvas mesure;
  mesure.Font() = DefaultFont();
  const_cast<TQSbsSkinMonthCalendar*>(this)->MesurerGrille(mesure);
  const int g = FHautGrille, w = FLargeurCellule, h = FHauteurCellule;
  // A widget too small for the grid has no cells to hit.
  if (w <= 0 || h <= 0) return 0;
  const int premier = PremierJourAffiche();
  for (int ligne = 0; ligne < 6; ++ligne) {
    // The upper limit is excluded, so a border pixel belongs to the next row alone: with g = 50
    // and h = 12, row 1 covers 65 to 76.
    if (AY < g + 3 + ligne * h || AY >= g + 3 + (ligne + 1) * h) continue;
    for (int colonne = 0; colonne < 7; ++colonne) {
      if (AX < r.left() + 1 + colonne * w || AX >= r.left() + 1 + (colonne + 1) * w) continue;
      bool dansLeMois = false;
      return DateDeCellule(premier + colonne + 7 * ligne, dansLeMois);
    }
  }
  return 0;
}

QRegion TQSbsSkinMonthCalendar::RegionAnneau(int ACx, int ACy, bool APlein) {
  if (!APlein) return RegionRectangles(ACx, ACy, false);
  // The fill is computed once, around (0, 0), on first use; later calls only move a copy.
  static const QRegion cPlein = RegionAnneauPleinOrigine();
  return cPlein.translated(ACx, ACy);
}

void TQSbsSkinMonthCalendar::DessinerAnneau(TCanvas& ACanvas, int ACx, int ACy, bool APlein) {
  // The caller's brush is restored at the end, because the cells rely on a clear brush to draw
  // their text.
  const TBrush pinceau = ACanvas.Brush();
  ACanvas.Brush().Style = TBrushStyle::bsSolid;
  ACanvas.Brush().Color = APlein ? clHighlight : FJeuxCouleurs.CouleurFoncee;
  ACanvas.FillRgn(RegionAnneau(ACx, ACy, APlein));
  ACanvas.Brush() = pinceau;
}

void TQSbsSkinMonthCalendar::DessinerCalendrier(TCanvas& ACanvas) {
  const QRect r = RectangleGrille();
  ACanvas.Brush().Style = TBrushStyle::bsSolid;
  ACanvas.Brush().Color = FJeuxCouleurs.CouleurLight;
  ACanvas.FillRect(r);
  // Set before MesurerGrille, which measures the text height with this font.
  ACanvas.Font() = DefaultFont();
  ACanvas.Brush().Style = TBrushStyle::bsClear;
  ACanvas.SetBkMode(TRANSPARENT);
  MesurerGrille(ACanvas);
  const int w = FLargeurCellule, h = FHauteurCellule, g = FHautGrille;
  const TFormatSettings reglages = FormatSettingsUtilisateur();
  // The names of the days.
  int x = r.left() + 2;
  const int y = r.top() + FEntete->height() + 8;
  for (int i = 0; i < 7; ++i) {
    // Wraps after Saturday: with Monday first, column 6 is (1 + 6) % 7 = 0, Sunday.
    const int d = (int(FFirstDayOfWeek) + i) % 7;
    ACanvas.Font().SetColor(FJoursInterdits.Contient(TbsDaysOfWeek(d)) ? FJeuxCouleurs.CouleurLegere : clBlack);
    ACanvas.Font().SetStyle({});
    const QString nom = reglages.ShortDayNames[std::size_t(d)];
    ACanvas.TextOut(x + (w - ACanvas.TextWidth(nom)) / 2, y, nom);
    x += w;
  }
  ACanvas.Pen().Color = FJeuxCouleurs.CouleurFoncee;
  ACanvas.MoveTo(r.left() + 1, g);
  ACanvas.LineTo(r.left() + r.width() - 1, g);
  const TFontStyles styleJour = FBoldDays ? TFontStyles{TFontStyle::fsBold} : TFontStyles{};
  TFontStyles styleItalique = styleJour;
  styleItalique.Inclure(TFontStyle::fsItalic);
  const int premier = PremierJourAffiche();
  const double aujourdhui = Jour(Now());
  // Cut to the day, because the cells are dates at midnight while FDate may hold a time.
  const double choisi = Jour(FDate);
  for (int ligne = 0; ligne < 6; ++ligne) {
    const int bas = g + h + 3 + ligne * h;
    for (int colonne = 0; colonne < 7; ++colonne) {
      const int gauche = r.left() + 2 + colonne * w;
      bool dansLeMois = false;
      const TDateTime date = DateDeCellule(premier + colonne + 7 * ligne, dansLeMois);
      int32_t a = 0, m = 0, j = 0;
      DecodeDate(date, a, m, j);
      const QString texte = QString::number(j);
      const int cx = gauche + w / 2, cy = bas - h / 2;
      const bool interdite = EstDateInterdite(date);
      const TBrush pinceau = ACanvas.Brush();
      // Forbidden wins over chosen: such a date gets the greyed italics and no filled ring. It
      // also wins over the style for days of other months.
      if (double(date) != choisi || interdite) {
        ACanvas.Brush().Style = TBrushStyle::bsClear;
        if (interdite) {
          ACanvas.Font().SetColor(FJeuxCouleurs.CouleurClaire);
          ACanvas.Font().SetStyle(styleItalique);
        } else if (dansLeMois) {
          ACanvas.Font().SetColor(FJeuxCouleurs.CouleurFoncee);
          ACanvas.Font().SetStyle(styleJour);
        } else {
          ACanvas.Font().SetColor(FJeuxCouleurs.CouleurMoyen2);
          ACanvas.Font().SetStyle(styleItalique);
        }
      } else {
        ACanvas.Font().SetColor(clWhite);
        ACanvas.Font().SetStyle(styleJour);
        DessinerAnneau(ACanvas, cx, cy, true);
        ACanvas.Brush().Style = TBrushStyle::bsClear;
      }
      // The number goes over the filled ring, which would hide it if drawn later. Today's thin
      // ring comes last, so it also shows on top of the chosen date's.
      ACanvas.TextOut(cx - ACanvas.TextWidth(texte) / 2, cy - ACanvas.TextHeight(texte) / 2, texte);
      if (double(date) == aujourdhui) DessinerAnneau(ACanvas, cx, cy, false);
      ACanvas.Brush() = pinceau;
    }
  }
}

void TQSbsSkinMonthCalendar::paintEvent(QPaintEvent* AEvenement) {
  TQSbsSkinPanel::paintEvent(AEvenement);
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  DessinerCalendrier(canevas);
}

void TQSbsSkinMonthCalendar::resizeEvent(QResizeEvent* AEvenement) {
  TQSbsSkinPanel::resizeEvent(AEvenement);
  PlacerEntete();
}

void TQSbsSkinMonthCalendar::showEvent(QShowEvent* AEvenement) {
  TQSbsSkinPanel::showEvent(AEvenement);
  // RemplirMois has already listed the months here, so RafraichirEntete finds no change and only
  // selects the entry.
  if (FListeMois->count() == 0 && RemplirMois(FDate)) RafraichirEntete();
}

void TQSbsSkinMonthCalendar::mouseReleaseEvent(QMouseEvent* AEvenement) {
  TQSbsSkinPanel::mouseReleaseEvent(AEvenement);
  if (AEvenement->button() != Qt::LeftButton) return;
  const QPoint p = AEvenement->position().toPoint();
  const TDateTime date = DateSousPoint(p.x(), p.y());
  // The value 0 stands for a point outside the cells and must be tested before it is treated as a
  // date.
  if (double(date) == 0 || EstDateInterdite(date)) return;
  // A cell's date is at midnight, so a pick drops the previous time of day. A greyed day of a
  // neighbouring month moves the calendar to that month. OnNumberClick comes after, so its handler
  // reads the new date.
  SetDate(date);
  if (OnNumberClick) OnNumberClick(this);
}

}  // namespace ks
