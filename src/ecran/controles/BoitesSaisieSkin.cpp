/*
 * Builds the combo box, spin box, line edits, scroll box and list on Qt's widgets. Handlers are
 * plain members looked up when a Qt signal arrives, so the combo can silence them by moving them
 * out and back. The spin box leaves bounds, rounding and change detection to Qt, while the numeric
 * edit keeps its own value and reconciles it with the text when the focus leaves. The mask edit
 * translates the program's mask once, then reads the typed text by walking the translated mask
 * beside the displayed characters. The scroll box and the list box colour themselves in a callback
 * of their skin companion.
 */
#include "ecran/controles/BoitesSaisieSkin.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "core/text/ReglagesRegionaux.h"
#include "ecran/controles/MenuContextuel.h"
#include "ecran/controles/MenuEdition.h"
#include "ecran/skin/SkinData.h"
#include "impression/moteur/Couleurs.h"

namespace ks {

namespace {

// The colour of a box's background (its palette's window and base).
void PrendreCouleurFond(QWidget& AControle, TColor ACouleur) {
  QPalette palette = AControle.palette();
  // Both roles are set because the list's viewport is painted with Base, while a plain widget
  // fills itself with Window.
  palette.setColor(QPalette::Window, CouleurQt(ACouleur));
  palette.setColor(QPalette::Base, CouleurQt(ACouleur));
  AControle.setPalette(palette);
  AControle.setAutoFillBackground(true);
}

// Gives back a combo's events when the scope ends, an exception included.
class TEvenementsRendus {
 public:
  // Holds references to the caller's two members, which must outlive this object. The handlers are
  // parked in the two FGarde fields.
  TEvenementsRendus(TNotifyEventControle& AChange, TNotifyEventControle& AClick)
      : FChange(AChange), FClick(AClick), FGardeChange(std::move(AChange)), FGardeClick(std::move(AClick)) {
    // Moving out does not promise an empty source, so both members are cleared explicitly;
    // otherwise the signal lambdas might still find something to call.
    FChange = nullptr;
    FClick = nullptr;
  }
  ~TEvenementsRendus() {
    // Whatever the members hold by now is overwritten, so a handler installed during the scope
    // does not survive it.
    FChange = std::move(FGardeChange);
    FClick = std::move(FGardeClick);
  }
  TEvenementsRendus(const TEvenementsRendus&) = delete;
  TEvenementsRendus& operator=(const TEvenementsRendus&) = delete;

 private:
  TNotifyEventControle& FChange;
  TNotifyEventControle& FClick;
  TNotifyEventControle FGardeChange;
  TNotifyEventControle FGardeClick;
};

}  // namespace

TQSbsPopupListBox::TQSbsPopupListBox(QWidget* AParent) : QListView(AParent) {
  QPalette palette = this->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  // The viewport is a widget of its own and covers the view, so it needs the fill as well.
  viewport()->setAutoFillBackground(true);
}

TQSbsSkinComboBox::TQSbsSkinComboBox(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("combobox"), AParent) {
  setView(new TQSbsPopupListBox(this));
  // The lambda reads OnChange at each signal, so replacing or emptying the member takes effect at
  // once without reconnecting.
  QObject::connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (OnChange) OnChange(this);
  });
  // Qt emits activated for a choice made by the user, even of the item already current, and not
  // for setCurrentIndex. OnClick therefore stays silent when code moves the index.
  QObject::connect(this, &QComboBox::activated, this, [this] {
    if (OnClick) OnClick(this);
  });
}

// Measures every item in the list's own font, which may differ from the combo's. For a combo 100
// wide, a widest text of 70 gives 90 and returns 0; 120 gives 140; 400 gives 420, cut to 300.
int TQSbsSkinComboBox::LargeurListe() const {
  const QFontMetrics mesure(view()->font());
  int plusLarge = 0;
  for (int i = 0; i < count(); ++i) plusLarge = std::max(plusLarge, mesure.horizontalAdvance(itemText(i)));
  int largeur = 20 + plusLarge;
  if (largeur <= width()) return 0;
  // The scroll bar is added after the fit test, so it never turns a fitting list into a widened
  // one.
  if (count() > maxVisibleItems()) largeur += view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
  return std::min(largeur, 3 * width());
}

void TQSbsSkinComboBox::showPopup() {
  if (FAutoListSize) {
    const int largeur = LargeurListe();
    // Must come before the base call, which lays the popup out from the view's minimum width.
    view()->setMinimumWidth(largeur == 0 ? width() : largeur);
  }
  QComboBox::showPopup();
}

void TQSbsSkinComboBox::Vider() {
  // Dropping the index first means OnChange can fire here, with the items still present; clear()
  // then finds no current item left to change.
  setCurrentIndex(-1);
  clear();
}

template <class F>
void TQSbsSkinComboBox::SansEvenement(F AAction) {
  // Lives until the end of this method, so the handlers come back after AAction has finished or
  // thrown.
  TEvenementsRendus rendus(OnChange, OnClick);
  AAction();
}

void TQSbsSkinComboBox::ViderSansEvenement() {
  SansEvenement([this] { Vider(); });
}

void TQSbsSkinComboBox::AjouterSansEvenement(const QString& ATexte) {
  // Qt makes the first item added to an empty combo current, which would otherwise reach OnChange.
  SansEvenement([this, &ATexte] { addItem(ATexte); });
}

void TQSbsSkinComboBox::SetItemIndexSansEvenement(int AIndex) {
  SansEvenement([this, AIndex] { setCurrentIndex(AIndex); });
}

int TQSbsSkinComboBox::SelectionnerTexte(const QString& ATexte) {
  // MatchFixedString compares whole texts without regard to case, so "MARDI" finds "Mardi" but
  // "Mar" does not.
  const int indice = findText(ATexte, Qt::MatchFixedString);
  if (indice != -1) setCurrentIndex(indice);
  return indice;
}

TQSbsSkinEdit::TQSbsSkinEdit(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("edit"), AParent) {}

TQSSkinPopupMenu* TQSbsSkinEdit::ConstruireMenuContextuel() {
  // Deleting the previous menu makes any pointer obtained from an earlier call invalid. Its
  // destroyed signal also resets FMenu through the lambda connected below.
  delete FMenu;
  // A snapshot taken while the menu is built; later changes to the text or the clipboard do not
  // reach it.
  TEtatEdition etat;
  etat.PeutAnnuler = isUndoAvailable();
  etat.Selection = hasSelectedText();
  etat.LectureSeule = isReadOnly();
  etat.PressePapiersTexte = !QApplication::clipboard()->text().isEmpty();
  // An empty text counts as fully selected, since there is nothing more to select.
  etat.ToutSelectionne = text().isEmpty() || (selectionStart() == 0 && selectedText().size() == text().size());
  TActionsEdition actions;
  actions.Annuler = [this] { undo(); };
  actions.Couper = [this] { cut(); };
  actions.Copier = [this] { copy(); };
  actions.Coller = [this] { paste(); };
  actions.Supprimer = [this] { del(); };
  actions.SelectionnerTout = [this] {
    selectAll();
    update();
  };
  FMenu = ConstruireMenuEdition(this, etat, actions);
  // The menu can also be destroyed from elsewhere, and FMenu must not keep pointing at it.
  // Comparing with the captured pointer keeps the end of an old menu from wiping out a newer one.
  QObject::connect(FMenu, &QObject::destroyed, this, [this, menu = FMenu] {
    if (FMenu == menu) FMenu = nullptr;
  });
  return FMenu;
}

void TQSbsSkinEdit::contextMenuEvent(QContextMenuEvent* AEvenement) {
  TQSSkinPopupMenu* menu = ConstruireMenuContextuel();
  menu->Popup(AEvenement->globalPos().x(), AEvenement->globalPos().y());
  AEvenement->accept();
}

void TQSbsSkinEdit::focusOutEvent(QFocusEvent* AEvenement) {
  // The caret back at the start: a long text shows from its beginning.
  home(false);
  QLineEdit::focusOutEvent(AEvenement);
}

TQSbsSkinSpinEdit::TQSbsSkinSpinEdit(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("edit"), AParent) {
  setDecimals(0);
  setSingleStep(1);
  // Needed before any value is set: Qt's own range stops at 99.99.
  Borner();
  setValue(0);
  QObject::connect(this, &QDoubleSpinBox::valueChanged, this, [this] {
    if (OnChange) OnChange(this);
  });
}

// Applies the bounds to the editor. setRange pulls the current value inside, so calling this can
// fire OnChange: -30000 becomes 1761 once the bounds are 1761 and 9999.
void TQSbsSkinSpinEdit::Borner() {
  // A free value: the widest range the editor still shows in full.
  constexpr double cLibre = 1e15;
  if (BornesActives())
    setRange(FMinValue, FMaxValue);
  else
    setRange(-cLibre, cLibre);
}

void TQSbsSkinSpinEdit::SetMinValue(double AValeur) {
  // The bounds arrive one at a time and are judged as a pair after each call. Going from 0..10 to
  // 20..30 with the minimum first passes through 20..10, which leaves the value free until the
  // maximum follows.
  FMinValue = AValeur;
  Borner();
}

void TQSbsSkinSpinEdit::SetMaxValue(double AValeur) {
  FMaxValue = AValeur;
  Borner();
}

void TQSbsSkinSpinEdit::SetValueType(TValueType AValeur) {
  FValueType = AValeur;
  // setDecimals also rounds the value held, so passing to vtInteger turns 0.9 into 1 and going
  // back does not restore it.
  setDecimals(AValeur == TValueType::vtInteger ? 0 : FDecimal);
}

void TQSbsSkinSpinEdit::SetDecimal(int AValeur) {
  // Remembered even for an integer box, where it waits for SetValueType(vtFloat). Negative counts
  // become 0.
  FDecimal = std::max(0, AValeur);
  if (FValueType == TValueType::vtFloat) setDecimals(FDecimal);
}

int TQSbsSkinSpinEdit::MaxLength() const { return lineEdit()->maxLength(); }

// 32767 is the line edit's own default limit, so zero or a negative length means no particular
// limit.
void TQSbsSkinSpinEdit::SetMaxLength(int AValeur) { lineEdit()->setMaxLength(AValeur > 0 ? AValeur : 32767); }

// Works in two passes: the mask is first cut from its two optional fields, then translated letter
// by letter. "!90:00;1; " becomes "09:99; " when the time separator is ":".
QString TQSbsSkinMaskEdit::MasqueQt(const QString& AMasque, bool& ALitterauxGardes) {
  // The fields: the mask, whether literals are kept ("0": not), the blank.
  QString masque;
  int i = 0;
  for (; i < AMasque.size() && AMasque[i] != u';'; ++i) {
    masque += AMasque[i];
    // An escaped character is copied with its backslash, so an escaped ";" does not end the mask.
    if (AMasque[i] == u'\\' && i + 1 < AMasque.size()) masque += AMasque[++i];
  }
  const QStringList champs = AMasque.mid(i).split(u';');  // "", saving, blank
  // Only a field starting with "0" drops the literals; a missing or empty field keeps them.
  ALitterauxGardes = !(champs.size() > 1 && champs[1].startsWith(u'0'));
  const QChar blanc = champs.size() > 2 && !champs[2].isEmpty() ? champs[2][0] : QChar(u'_');

  const TFormatSettings reglages = FormatSettingsUtilisateur();
  // Characters with a meaning of their own in a Qt mask. As literals they need a backslash, so "H"
  // becomes "\H" while "-" stays as it is.
  const QString speciaux = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{}");
  const auto litteral = [&speciaux](QChar c) { return speciaux.contains(c) ? QStringLiteral("\\") + c : QString(c); };
  QString qt;
  for (int k = 0; k < masque.size(); ++k) {
    const QChar c = masque[k];
    switch (c.unicode()) {
      case u'\\':
        if (k + 1 < masque.size()) qt += litteral(masque[++k]);
        break;
      case u'!': break;  // the leading blanks' rule: the editor has none
      case u'<':
        if (k + 1 < masque.size() && masque[k + 1] == u'>') {
          // "<>" ends the case conversion, which Qt writes as "!"; the second character is
          // consumed here.
          qt += u'!';
          ++k;
        } else {
          qt += u'<';
        }
        break;
      case u'>': qt += u'>'; break;
      case u'L': qt += u'A'; break;
      case u'l': qt += u'a'; break;
      case u'A': qt += u'N'; break;
      case u'a': qt += u'n'; break;
      case u'C': qt += u'X'; break;
      case u'c': qt += u'x'; break;
      // The two digit letters swap roles: in a Qt mask "9" is the required digit and "0" the
      // optional one.
      case u'0': qt += u'9'; break;
      case u'9': qt += u'0'; break;
      case u'#': qt += u'#'; break;
      // The separator is read at translation time, so a later change of the regional settings does
      // not alter a mask already set.
      case u':': qt += litteral(reglages.TimeSeparator); break;
      case u'/': qt += litteral(reglages.DateSeparator); break;
      default: qt += litteral(c); break;
    }
  }
  // Nothing left to edit, as for an empty mask or "!" alone. Adding the blank field would make the
  // result non-empty, and callers test emptiness to know there is no mask.
  if (qt.isEmpty()) return QString();
  return qt + u';' + blanc;
}

void TQSbsSkinMaskEdit::SetEditMask(const QString& AMasque) {
  FEditMask = AMasque;
  // The call also fills FLitterauxGardes, which Text relies on; the two must always come from the
  // same mask.
  setInputMask(MasqueQt(AMasque, FLitterauxGardes));
}

// Follows two positions: k in the mask and place in the displayed text. With "99.99.99;_" showing
// "01.23.__", the result is "0123" without literals and "01.23.  " with them.
QString TQSbsSkinMaskEdit::Text() const {
  const QString masque = inputMask();
  if (masque.isEmpty()) return text();
  // The places of the editor's mask: literals and typed positions.
  const QString affiche = displayText();
  const QChar blanc = masque.back();
  QString resultat;
  int place = 0;
  // The blank cannot be ";" because the fields were split on it, so the last ";" ends the mask
  // even when an earlier one is a literal.
  const int fin = int(masque.lastIndexOf(u';'));
  for (int k = 0; k < fin && place < affiche.size(); ++k) {
    const QChar c = masque[k];
    // Case switches occupy no place on the screen, so place must not advance.
    if (c == u'>' || c == u'<' || c == u'!') continue;
    const bool echappe = c == u'\\';
    // The backslash and its character are two positions in the mask but one on the screen.
    if (echappe) ++k;
    const bool litteral = echappe || !QStringLiteral("AaNnXx90Dd#HhBb").contains(c);
    const QChar montre = affiche[place++];
    if (litteral) {
      if (FLitterauxGardes) resultat += montre;
    } else if (montre != blanc) {
      resultat += montre;
    } else if (FLitterauxGardes) {
      // A space holds the untyped place, so the characters after it keep their positions.
      resultat += u' ';
    }
  }
  return resultat;
}

TQSbsSkinPasswordEdit::TQSbsSkinPasswordEdit(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("edit"), AParent) {
  setEchoMode(QLineEdit::Password);
}

TQSbsSkinNumericEdit::TQSbsSkinNumericEdit(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("edit"), AParent) {
  setText(TexteValeur(0));
}

QString TQSbsSkinNumericEdit::TexteValeur(double AValue) const {
  if (FValueType == TValueType::vtInteger) return QString::number(std::llround(AValue));
  // Fifteen significant digits hide binary noise: 0.1 + 0.2 is shown as 0.3.
  QString texte = QString::number(AValue, 'g', 15);
  texte.replace(u'.', FormatSettingsUtilisateur().DecimalSeparator);
  return texte;
}

// On failure AValue is left untouched. An empty text or "1-2" is unreadable.
bool TQSbsSkinNumericEdit::LireValeur(double& AValue) const {
  QString texte = text().trimmed();
  if (FValueType == TValueType::vtInteger) {
    int32_t entier = 0;
    if (!TryStrToInt(texte, entier)) return false;
    AValue = entier;
    return true;
  }
  texte.replace(FormatSettingsUtilisateur().DecimalSeparator, u'.');
  bool ok = false;
  const double reel = texte.toDouble(&ok);
  if (ok) AValue = reel;
  return ok;
}

void TQSbsSkinNumericEdit::SetValue(double AValue) {
  // Stored as given, without clamping; the bounds are applied when the focus leaves.
  FValue = AValue;
  setText(TexteValeur(AValue));
}

void TQSbsSkinNumericEdit::SetBornes(double AMin, double AMax) {
  FMinValue = AMin;
  FMaxValue = AMax;
}

void TQSbsSkinNumericEdit::SetValueType(TValueType AValeur) {
  FValueType = AValeur;
  // The text is rebuilt from FValue, so characters typed since the last SetValue are replaced.
  setText(TexteValeur(FValue));
}

void TQSbsSkinNumericEdit::keyPressEvent(QKeyEvent* AEvenement) {
  const QString texte = AEvenement->text();
  // Only single printable characters are filtered. Backspace, Return and Ctrl shortcuts fall
  // through to the base class.
  if (texte.size() == 1 && texte[0].isPrint() && !(AEvenement->modifiers() & Qt::ControlModifier)) {
    QChar touche = texte[0];
    const QChar separateur = FormatSettingsUtilisateur().DecimalSeparator;
    if (touche == u'.') touche = separateur;
    // Only the character is judged, not its place: "1-2" can be typed, and the reading on leaving
    // then refuses it.
    const bool admise = touche.isDigit() || touche == u'-' || (FValueType == TValueType::vtFloat && touche == separateur);
    // A refused keystroke is dropped.
    if (admise) insert(QString(touche));
    AEvenement->accept();
    return;
  }
  QLineEdit::keyPressEvent(AEvenement);
}

void TQSbsSkinNumericEdit::focusOutEvent(QFocusEvent* AEvenement) {
  home(false);
  const bool bornes = FMaxValue != FMinValue;
  // Unreadable text falls back to the last accepted value, which is then written back into the
  // box.
  double valeur = FValue;
  if (!LireValeur(valeur)) valeur = FValue;
  // The handler runs before the correction: Value() still gives the previous value and the text is
  // still the typed one. A SetValue made inside it is overwritten below.
  if ((OnAutoCorrectionMinMax || bornes) && (valeur < FMinValue || valeur > FMaxValue) && OnAutoCorrectionMinMax)
    OnAutoCorrectionMinMax(this);
  // The value kept within its bounds, its text written again.
  if (bornes) valeur = std::clamp(valeur, FMinValue, FMaxValue);
  SetValue(valeur);
  QLineEdit::focusOutEvent(AEvenement);
}

TQSbsSkinScrollBox::TQSbsSkinScrollBox(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("panel"), AParent) {
  // The callback captures this; the companion holding it is released in the base destructor, so it
  // does not outlive the control.
  FQSSkinInformations->SetOnInitialiseSkinData(
      [this](TQSbsSkinData* ASkin) { PrendreCouleurFond(*this, ASkin->SkinJeuxCouleurs().CouleurLight); });
}

TQSbsSkinListBox::TQSbsSkinListBox(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("listbox"), AParent) {
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) {
    PrendreCouleurFond(*this, ASkin->SkinJeuxCouleurs().CouleurLight);
    // Called after the palette is set, so a handler can replace the colours just applied.
    if (OnPostInitSkinData) OnPostInitSkinData(ASkin);
  });
}

}  // namespace ks
