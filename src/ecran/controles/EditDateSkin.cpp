/*
 * Implements the date edit and its drop-down calendar around one path. A typed character is first
 * tried on a copy of the displayed text; if TexteDateAcceptable takes it, the base class writes
 * it, and textChanged leads to TexteChange, which reads the date and tells OnDateChange. A day
 * picked in the calendar joins the same path through SetDate. Bounds and forbidden weekdays are
 * held by both the edit and the calendar and must be set together, while single forbidden dates
 * live in the calendar alone.
 */
#include "ecran/controles/EditDateSkin.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "ecran/skin/SkinData.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "impression/moteur/Canevas.h"

namespace ks {

namespace {

constexpr QChar cBlanc = u' ';

// True for an empty text: LirePositions thus passes over an empty part, and NombreDans must reject
// it by its value, 0.
bool ChiffresSeulement(const QString& ATexte) {
  for (QChar c : ATexte)
    if (c < u'0' || c > u'9') return false;
  return true;
}

// Made only of digits, blanks and date separators.
bool Numerique(const QString& ATexte, QChar ASeparateur) {
  for (QChar c : ATexte)
    if ((c < u'0' || c > u'9') && c != cBlanc && c != ASeparateur) return false;
  return true;
}

// Where the day, the month and the year stand in the reference text.
struct TPositions {
  int Jour = 0;
  int Mois = 0;
  int Annee = 0;
  bool MoisEnLettres = false;
  int JourMax = 31;
  int AnneeMax = 9999;
};

// Works because 31, 12 and 9999 cannot be mistaken for one another: 31/12/9999 gives day 0, month
// 1, year 2, and 12/31/9999 gives month 0, day 1. A part with anything but digits is taken as the
// month's name. Indices stay within 0 to 2, which TexteDateAcceptable relies on.
TPositions LirePositions(const QString& AReference, QChar ASeparateur) {
  TPositions positions;
  const QStringList parties = AReference.split(ASeparateur);
  for (int k = 0; k < std::min(3, int(parties.size())); ++k) {
    const QString& p = parties[k];
    if (p == u"12") {
      positions.Mois = k;
    } else if (p == u"31") {
      positions.Jour = k;
    } else if (p == u"99" || p == u"9999") {
      positions.Annee = k;
      positions.AnneeMax = p == u"99" ? 99 : 9999;
    } else if (!ChiffresSeulement(p)) {
      positions.Mois = k;
      positions.MoisEnLettres = true;
    }
  }
  return positions;
}

// The month written in letters: its number from the long or short names, 0
// when none matches.
int MoisDeNom(const QString& ANom, const TFormatSettings& AReglages) {
  for (std::size_t m = 0; m < 12; ++m)
    if (ANom.compare(AReglages.LongMonthNames[m], Qt::CaseInsensitive) == 0 ||
        ANom.compare(AReglages.ShortMonthNames[m], Qt::CaseInsensitive) == 0)
      return int(m) + 1;
  return 0;
}

// A part of one or more characters without blank, all digits, from 1 to AMax.
bool NombreDans(const QString& AD, int AMax) {
  // Four digits at most, so the conversion cannot overflow. A value of 0 is refused, as in a day
  // typed 00.
  if (!ChiffresSeulement(AD) || AD.size() > 4) return false;
  const int valeur = AD.toInt();
  return valeur >= 1 && valeur <= AMax;
}

}  // namespace

// ---------------------------------------------------------------------------

TQSbsSkinPopupMonthCalendar::TQSbsSkinPopupMonthCalendar(QWidget* AOwner)
    : TQSbsSkinMonthCalendar(AOwner), FArrondi(std::make_unique<TQSCustomArrondi>(this)) {
  // The window takes no focus, so keys keep going to the edit while it is open; that is why Escape
  // is handled in the edit's keyPressEvent.
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint);
  setAttribute(Qt::WA_ShowWithoutActivating);
  SetSkinDataName(QStringLiteral("Calendar"));
  SetRayonCourbure(8);
  SetCoinsArrondis(CoinsArrondisParDefaut);
  SetParentRayonCourbure(false);
  SetParentCoinsArrondis(false);
  SetBordure(true);
  SetLargeurBordure(1);
  SetMAJRegion(true);
  setFrameStyle(QFrame::NoFrame);
}

TQSbsSkinPopupMonthCalendar::~TQSbsSkinPopupMonthCalendar() = default;

HRESULT TQSbsSkinPopupMonthCalendar::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  // IInterface is not in the searched list and is answered apart, through ISkinnable, so that it
  // gives the same pointer each time. Obj receives null when nothing matches. No reference is
  // counted, _AddRef being a constant: the widget's life is ruled by Qt.
  if (!ChercherInterface<TQSbsSkinPopupMonthCalendar, ISkinnable, IGestionCalendrier, IArrondissable>(this, IID, o) &&
      IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

void TQSbsSkinPopupMonthCalendar::PrendreSkinData(TQSbsSkinData* ASkin) {
  TQSbsSkinMonthCalendar::PrendreSkinData(ASkin);
  // Both states get the same colour, so the outline does not change with the activation.
  FArrondi->CouleurBordure()->SetCouleurActive(JeuxCouleurs().CouleurFoncee);
  FArrondi->CouleurBordure()->SetCouleurInactive(JeuxCouleurs().CouleurFoncee);
}

void TQSbsSkinPopupMonthCalendar::paintEvent(QPaintEvent* AEvenement) {
  TQSbsSkinMonthCalendar::paintEvent(AEvenement);
  // The painter is opened once the base class has finished, so that the outline lies over the
  // calendar's own drawing.
  QPainter peintre(this);
  TCanvas canevas(&peintre);
  AppliquerArrondis(true, canevas, FRegion, rect(), true);
}

void TQSbsSkinPopupMonthCalendar::resizeEvent(QResizeEvent* AEvenement) {
  TQSbsSkinMonthCalendar::resizeEvent(AEvenement);
  SetMAJRegion(true);
}

void TQSbsSkinPopupMonthCalendar::changeEvent(QEvent* AEvenement) {
  TQSbsSkinMonthCalendar::changeEvent(AEvenement);
  // Losing the activation is not enough: with the pointer still over the calendar it stays open,
  // so a click in it can be handled.
  if (AEvenement->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
      !frameGeometry().contains(QCursor::pos()))
    hide();
}

// ---------------------------------------------------------------------------

TQSbsSkinDateEdit::TQSbsSkinDateEdit(QWidget* AParent)
    : TBoiteSaisieSkin(QStringLiteral("edit"), AParent), FReference(TexteReference(FormatSettingsUtilisateur())) {
  // The mask of the reference: a digit or a letter where it has one, its
  // separators as they stand, a blank where nothing is typed.
  const QChar separateur = FormatSettingsUtilisateur().DateSeparator;
  // For 31/12/9999 the mask is 00\/00\/0000. Qt does not require the 0 and x positions to be
  // filled, which lets a partial date stand. The backslash keeps the separator from being read as
  // a mask character. There is one mask position per reference character, and keyPressEvent counts
  // on this to find the separators.
  QString masque;
  for (QChar c : FReference) {
    if (c >= u'0' && c <= u'9')
      masque += u'0';
    else if (c == separateur)
      masque += QStringLiteral("\\") + c;
    else
      masque += u'x';
  }
  setInputMask(masque + u';' + cBlanc);
  FBouton = new QToolButton(this);
  FBouton->setArrowType(Qt::DownArrow);
  // A click on the button leaves the focus, and so the typing, in the edit.
  FBouton->setFocusPolicy(Qt::NoFocus);
  FBouton->setCursor(Qt::ArrowCursor);
  QObject::connect(FBouton, &QToolButton::clicked, this, [this] {
    if (FCalendrier->isVisible())
      FCalendrier->hide();
    else
      OuvrirCalendrier();
  });
  FCalendrier = new TQSbsSkinPopupMonthCalendar(this);
  FCalendrier->OnNumberClick = [this](TQSbsSkinMonthCalendar* ACalendrier) {
    // A picked day may carry a time; the whole part is the day.
    const TDateTime jour = std::floor(double(ACalendrier->Date()));
    FCalendrier->hide();
    SetDate(jour);
  };
  // Connected after the mask is set, so that building the edit does not run TexteChange.
  QObject::connect(this, &QLineEdit::textChanged, this, [this] { TexteChange(); });
  PlacerBouton();
}

// The callback captures the edit, and the calendar, a Qt child, is destroyed only in the QWidget
// destructor, after the edit's own members are gone.
TQSbsSkinDateEdit::~TQSbsSkinDateEdit() { FCalendrier->OnNumberClick = nullptr; }

HRESULT TQSbsSkinDateEdit::QueryInterface(const TGUID& IID, void** Obj) {
  void* o = nullptr;
  if (!ChercherInterface<TQSbsSkinDateEdit, ISkinnable, IGestionCalendrier>(this, IID, o) && IID == IInterface::IID)
    o = static_cast<IInterface*>(static_cast<ISkinnable*>(this));
  *Obj = o;
  return o ? S_OK : E_NOINTERFACE;
}

QString TQSbsSkinDateEdit::TexteReference(const TFormatSettings& AReglages) {
  return DateToStr(EncodeDate(9999, 12, 31), AReglages);
}

// Partial texts get a loose check and complete ones a full check. With day, month, year order,
// 31/02/202 and a last blank passes, since 31 and 02 are each possible; adding the 4 leaves no
// blank, 31 February 2024 does not exist, and the answer is false.
bool TQSbsSkinDateEdit::TexteDateAcceptable(const QString& ATexte, const QString& AReference,
                                            const TFormatSettings& AReglages,
                                            const std::function<bool(TDateTime)>& AEstInterdite) {
  const QChar separateur = AReglages.DateSeparator;
  const TPositions positions = LirePositions(AReference, separateur);
  QString sansBlancs = ATexte;
  sansBlancs.remove(cBlanc);
  if (Numerique(AReference, separateur) != Numerique(sansBlancs, separateur)) return false;
  // Padded to three parts so that each position read from the reference can be indexed.
  QStringList parties = ATexte.split(separateur);
  while (parties.size() < 3) parties << QString();
  // Gives the part without its blanks and tells whether it had some. Both are needed: a 1 followed
  // by a blank may still become 12, whereas a finished part must be in range.
  const auto partie = [&parties](int AIndice, QString& AD) {
    AD = parties[AIndice];
    const bool blanc = AD.contains(cBlanc);
    AD.remove(cBlanc);
    return blanc;
  };
  QString jour, mois, annee;
  const bool blancJour = partie(positions.Jour, jour);
  const bool blancMois = partie(positions.Mois, mois);
  const bool blancAnnee = partie(positions.Annee, annee);
  // Day, then month, then year, each still able to lead to a valid one.
  if (jour.size() == 1 && !(jour[0] >= u'0' && jour[0] <= u'3')) return false;
  if (jour.size() >= 2 && !blancJour && !NombreDans(jour, positions.JourMax)) return false;
  if (!positions.MoisEnLettres) {
    if (mois.size() == 1 && mois[0] != u'0' && mois[0] != u'1') return false;
    if (mois.size() >= 2 && !blancMois && !NombreDans(mois, 12)) return false;
  }
  if (!annee.isEmpty() && !blancAnnee && !NombreDans(annee, positions.AnneeMax)) return false;
  // Any blank left ends the check here, so neither the calendar's rules nor the forbidden dates
  // are applied before the last character.
  if (ATexte.contains(cBlanc)) return true;
  // Complete: a real date, not forbidden.
  const int numeroMois = positions.MoisEnLettres ? MoisDeNom(mois, AReglages) : mois.toInt();
  int numeroAnnee = annee.toInt();
  // With a two-digit reference, 24 is read as 2024.
  if (positions.AnneeMax == 99) numeroAnnee += 2000;
  if (jour.isEmpty() || numeroMois == 0 || annee.isEmpty() || numeroAnnee > 9999 ||
      !QDate::isValid(numeroAnnee, numeroMois, jour.toInt()))
    return false;
  const TDateTime date = EncodeDate(numeroAnnee, numeroMois, jour.toInt());
  // An empty function forbids nothing.
  return !(AEstInterdite && AEstInterdite(date));
}

void TQSbsSkinDateEdit::keyPressEvent(QKeyEvent* AEvenement) {
  const QString texte = AEvenement->text();
  const TFormatSettings reglages = FormatSettingsUtilisateur();
  const bool caractere = texte.size() == 1 && texte[0].isPrint() &&
                         !(AEvenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (AEvenement->key() == Qt::Key_F4 || (AEvenement->key() == Qt::Key_Down && AEvenement->modifiers() & Qt::AltModifier)) {
    OuvrirCalendrier();
    return;
  }
  if (AEvenement->key() == Qt::Key_Escape && FCalendrier->isVisible()) {
    FCalendrier->hide();
    return;
  }
  // Deletion, arrows and shortcuts go to the base class without the date check; TexteChange then
  // reads whatever text results.
  if (!caractere) {
    TBoiteSaisieSkin::keyPressEvent(AEvenement);
    return;
  }
  // The separator is skipped by the mask, never typed.
  if (texte[0] == reglages.DateSeparator) {
    AEvenement->accept();
    return;
  }
  // The text the key would give: the position under the caret (past the
  // separators) replaced, a selection blanked first.
  QString candidat = displayText();
  const auto litteral = [this](int APosition) { return APosition < FReference.size() && FReference[APosition] == FormatSettingsUtilisateur().DateSeparator; };
  // With 31/12 typed and the caret at 2, position 2 is a separator and the key is tried at 3. With
  // a selection, its start counts rather than the caret, as the base class replaces the selected
  // text.
  int position = hasSelectedText() ? selectionStart() : cursorPosition();
  if (hasSelectedText())
    for (int k = selectionStart(); k < selectionStart() + int(selectedText().size()) && k < candidat.size(); ++k)
      if (!litteral(k)) candidat[k] = cBlanc;
  while (position < candidat.size() && litteral(position)) ++position;
  // Nothing can be typed past the last position; the key is accepted so that it does not travel on
  // to the parent.
  if (position >= candidat.size()) {
    AEvenement->accept();
    return;
  }
  candidat[position] = texte[0];
  if (!TexteDateAcceptable(candidat, FReference, reglages, [this](TDateTime ADate) { return EstDateInterdite(ADate); })) {
    AEvenement->accept();
    return;
  }
  TBoiteSaisieSkin::keyPressEvent(AEvenement);
}

// Zero stands for no date, whether a blank remains or StrToDate throws on the text. Returning on
// an equal date keeps OnDateChange silent while a partial text grows, and FDate is updated before
// the call so that the handler reads the new value.
void TQSbsSkinDateEdit::TexteChange() {
  const QString texte = displayText();
  TDateTime date = 0;
  if (!texte.contains(cBlanc)) {
    try {
      date = StrToDate(texte, FormatSettingsUtilisateur());
    } catch (const Exception&) {
      date = 0;
    }
  }
  if (double(date) == double(FDate)) return;
  FDate = date;
  if (OnDateChange) OnDateChange(this);
}

void TQSbsSkinDateEdit::SetDate(TDateTime ADate) {
  const double jour = std::floor(double(ADate));
  // Only the whole day counts: 0.5 has a whole part of 0 and blanks the edit. Forbidden dates are
  // not tested here, so a caller bound by them asks EstDateInterdite first.
  setText(jour == 0 ? QString() : DateToStr(jour, FormatSettingsUtilisateur()));
  // When setText changed the text, textChanged has already run this; the second call then finds
  // the same date and tells nothing twice.
  TexteChange();
}

void TQSbsSkinDateEdit::SetDateSansEvenement(TDateTime ADate) {
  // The handler is taken out during SetDate, so TexteChange finds none to call, and it is put back
  // on an exception as well.
  auto garde = std::exchange(OnDateChange, nullptr);
  try {
    SetDate(ADate);
  } catch (...) {
    OnDateChange = std::move(garde);
    throw;
  }
  OnDateChange = std::move(garde);
}

// The edit's copy serves the check of typed keys, the calendar's serves the drop-down. The date
// already in the edit is not checked again.
void TQSbsSkinDateEdit::SetMinDate(TDateTime ADate) {
  FMinDate = ADate;
  FCalendrier->SetDateMin(ADate);
}

void TQSbsSkinDateEdit::SetMaxDate(TDateTime ADate) {
  FMaxDate = ADate;
  FCalendrier->SetDateMax(ADate);
}

void TQSbsSkinDateEdit::SetJoursInterdits(TbsDaysOfWeeks AJours) {
  FJoursInterdits = AJours;
  FCalendrier->SetJoursInterdits(AJours);
}

bool TQSbsSkinDateEdit::EstDateInterdite(TDateTime ADate) const {
  if (TQSbsSkinMonthCalendar::HorsBornesOuJourInterdit(ADate, FMinDate, FMaxDate, FJoursInterdits)) return true;
  // The calendar's list is searched by whole day, so 45000.75 is looked up as 45000.
  return FCalendrier && FCalendrier->DatesInterdites().Contains(std::floor(double(ADate)));
}

bool TQSbsSkinDateEdit::AjouterDateInterdite(TDateTime ADate) { return FCalendrier->AjouterDateInterdite(ADate); }

void TQSbsSkinDateEdit::AjouterPeriodeInterdite(TDateTime ADebut, TDateTime AFin) {
  FCalendrier->AjouterPeriodeInterdite(ADebut, AFin);
}

void TQSbsSkinDateEdit::AjouterDatesInterdites(const std::vector<TDateTime>& ADates) {
  FCalendrier->AjouterDatesInterdites(ADates);
}

void TQSbsSkinDateEdit::SetModeAffichageMois(TypeModeAffichageMois AMode) { FCalendrier->SetModeAffichageMois(AMode); }

void TQSbsSkinDateEdit::AjouterJourInterdit(int AJour) {
  // The range is tested before the cast because the edit's set holds only days 0 to 6; the
  // calendar receives the number as given.
  if (AJour >= 0 && AJour <= 6) FJoursInterdits.Inclure(TbsDaysOfWeek(AJour));
  FCalendrier->AjouterJourInterdit(AJour);
}

void TQSbsSkinDateEdit::SetButtonMode(bool AValeur) {
  FButtonMode = AValeur;
  PlacerBouton();
}

void TQSbsSkinDateEdit::PlacerBouton() {
  FBouton->setVisible(FButtonMode);
  // The button is a square at the right end: in an edit 120 by 24 it starts at 96, and the text
  // margin of 24 keeps the text from running under it. Hidden, it takes no width and the margin
  // goes back to 0.
  const int largeur = FButtonMode ? height() : 0;
  FBouton->setGeometry(width() - largeur, 0, largeur, height());
  setTextMargins(0, 0, largeur, 0);
}

void TQSbsSkinDateEdit::resizeEvent(QResizeEvent* AEvenement) {
  TBoiteSaisieSkin::resizeEvent(AEvenement);
  PlacerBouton();
}

void TQSbsSkinDateEdit::changeEvent(QEvent* AEvenement) {
  TBoiteSaisieSkin::changeEvent(AEvenement);
  // The frame drawn again at once in its new state.
  if (AEvenement->type() == QEvent::EnabledChange && isVisible()) repaint();
}

void TQSbsSkinDateEdit::OuvrirCalendrier() {
  TQSbsSkinData* skin = nullptr;
  // The skin is looked up at each opening, so the calendar follows one set since the last time;
  // when none is found it keeps what it has.
  if (TOutilSkinnable::ChercherSkinData(this, skin) && skin) FCalendrier->SetQSSkinData(skin);
  FCalendrier->SetDate(double(FDate) != 0 ? FDate : Today());
  // The calendar is a window of its own, so its place is given in screen coordinates, from the
  // edit's bottom-left corner.
  FCalendrier->move(mapToGlobal(QPoint(0, height())));
  FCalendrier->show();
}

}  // namespace ks
