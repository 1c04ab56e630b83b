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
  palette.setColor(QPalette::Window, CouleurQt(ACouleur));
  palette.setColor(QPalette::Base, CouleurQt(ACouleur));
  AControle.setPalette(palette);
  AControle.setAutoFillBackground(true);
}

// Gives back a combo's events when the scope ends, an exception included.
class TEvenementsRendus {
 public:
  TEvenementsRendus(TNotifyEventControle& AChange, TNotifyEventControle& AClick)
      : FChange(AChange), FClick(AClick), FGardeChange(std::move(AChange)), FGardeClick(std::move(AClick)) {
    FChange = nullptr;
    FClick = nullptr;
  }
  ~TEvenementsRendus() {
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
  viewport()->setAutoFillBackground(true);
}

TQSbsSkinComboBox::TQSbsSkinComboBox(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("combobox"), AParent) {
  setView(new TQSbsPopupListBox(this));
  QObject::connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (OnChange) OnChange(this);
  });
  QObject::connect(this, &QComboBox::activated, this, [this] {
    if (OnClick) OnClick(this);
  });
}

int TQSbsSkinComboBox::LargeurListe() const {
  const QFontMetrics mesure(view()->font());
  int plusLarge = 0;
  for (int i = 0; i < count(); ++i) plusLarge = std::max(plusLarge, mesure.horizontalAdvance(itemText(i)));
  int largeur = 20 + plusLarge;
  if (largeur <= width()) return 0;
  if (count() > maxVisibleItems()) largeur += view()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view());
  return std::min(largeur, 3 * width());
}

void TQSbsSkinComboBox::showPopup() {
  if (FAutoListSize) {
    const int largeur = LargeurListe();
    view()->setMinimumWidth(largeur == 0 ? width() : largeur);
  }
  QComboBox::showPopup();
}

void TQSbsSkinComboBox::Vider() {
  setCurrentIndex(-1);
  clear();
}

template <class F>
void TQSbsSkinComboBox::SansEvenement(F AAction) {
  TEvenementsRendus rendus(OnChange, OnClick);
  AAction();
}

void TQSbsSkinComboBox::ViderSansEvenement() {
  SansEvenement([this] { Vider(); });
}

void TQSbsSkinComboBox::AjouterSansEvenement(const QString& ATexte) {
  SansEvenement([this, &ATexte] { addItem(ATexte); });
}

void TQSbsSkinComboBox::SetItemIndexSansEvenement(int AIndex) {
  SansEvenement([this, AIndex] { setCurrentIndex(AIndex); });
}

int TQSbsSkinComboBox::SelectionnerTexte(const QString& ATexte) {
  const int indice = findText(ATexte, Qt::MatchFixedString);
  if (indice != -1) setCurrentIndex(indice);
  return indice;
}

TQSbsSkinEdit::TQSbsSkinEdit(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("edit"), AParent) {}

TQSSkinPopupMenu* TQSbsSkinEdit::ConstruireMenuContextuel() {
  delete FMenu;
  TEtatEdition etat;
  etat.PeutAnnuler = isUndoAvailable();
  etat.Selection = hasSelectedText();
  etat.LectureSeule = isReadOnly();
  etat.PressePapiersTexte = !QApplication::clipboard()->text().isEmpty();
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

TQSbsSkinPasswordEdit::TQSbsSkinPasswordEdit(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("edit"), AParent) {
  setEchoMode(QLineEdit::Password);
}

TQSbsSkinNumericEdit::TQSbsSkinNumericEdit(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("edit"), AParent) {
  setText(TexteValeur(0));
}

QString TQSbsSkinNumericEdit::TexteValeur(double AValue) const {
  if (FValueType == TValueType::vtInteger) return QString::number(std::llround(AValue));
  QString texte = QString::number(AValue, 'g', 15);
  texte.replace(u'.', FormatSettingsUtilisateur().DecimalSeparator);
  return texte;
}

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
  FValue = AValue;
  setText(TexteValeur(AValue));
}

void TQSbsSkinNumericEdit::SetBornes(double AMin, double AMax) {
  FMinValue = AMin;
  FMaxValue = AMax;
}

void TQSbsSkinNumericEdit::SetValueType(TValueType AValeur) {
  FValueType = AValeur;
  setText(TexteValeur(FValue));
}

void TQSbsSkinNumericEdit::keyPressEvent(QKeyEvent* AEvenement) {
  const QString texte = AEvenement->text();
  if (texte.size() == 1 && texte[0].isPrint() && !(AEvenement->modifiers() & Qt::ControlModifier)) {
    QChar touche = texte[0];
    const QChar separateur = FormatSettingsUtilisateur().DecimalSeparator;
    if (touche == u'.') touche = separateur;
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
  double valeur = FValue;
  if (!LireValeur(valeur)) valeur = FValue;
  if ((OnAutoCorrectionMinMax || bornes) && (valeur < FMinValue || valeur > FMaxValue) && OnAutoCorrectionMinMax)
    OnAutoCorrectionMinMax(this);
  // The value kept within its bounds, its text written again.
  if (bornes) valeur = std::clamp(valeur, FMinValue, FMaxValue);
  SetValue(valeur);
  QLineEdit::focusOutEvent(AEvenement);
}

TQSbsSkinScrollBox::TQSbsSkinScrollBox(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("panel"), AParent) {
  FQSSkinInformations->SetOnInitialiseSkinData(
      [this](TQSbsSkinData* ASkin) { PrendreCouleurFond(*this, ASkin->SkinJeuxCouleurs().CouleurLight); });
}

TQSbsSkinListBox::TQSbsSkinListBox(QWidget* AParent) : TBoiteSaisieSkin(QStringLiteral("listbox"), AParent) {
  FQSSkinInformations->SetOnInitialiseSkinData([this](TQSbsSkinData* ASkin) {
    PrendreCouleurFond(*this, ASkin->SkinJeuxCouleurs().CouleurLight);
    if (OnPostInitSkinData) OnPostInitSkinData(ASkin);
  });
}

}  // namespace ks
