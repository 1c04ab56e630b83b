/*
 * Implements a search edit with a drop-down list of the candidates that match the text typed. A
 * text change queues one filtering for the next turn of the event loop; it lets a handler update
 * the candidates, refills the list, shows or hides it, and gives the focus and caret back to the
 * edit. Keys and clicks in the list go through an event filter and end in Choisir, which writes
 * the match into the edit under FMiseAJour so that no new filtering starts. While the drop-down is
 * shown, a timer makes it follow the edit or hides it once the focus has gone elsewhere. The
 * drop-down and its delegate read the edit through bare pointers, so the edit must outlive them.
 */
#include "ecran/listes/skinnee/RechercheIntelligente.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "core/application/Minuteries.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/listes/grille/PrimitivesDessin.h"
#include "ecran/skin/ProprietesControle.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

KS_CHAINE_RESSOURCE(RechercheIntelligente, AucunResultat, "Aucun résultat")
KS_CHAINE_RESSOURCE(RechercheIntelligente, UnResultat, "1 résultat")
KS_CHAINE_RESSOURCE(RechercheIntelligente, NResultats, "%d résultats")
KS_CHAINE_RESSOURCE(RechercheIntelligente, OK, "OK")

namespace {

// The list item's data role that carries the candidate's Objet; Filtrer writes it, Correspondance
// and the delegate read it.
constexpr int cRoleObjetCorrespondance = Qt::UserRole + 1;
constexpr int cIntervalleSurveillance = 50;

// Covers the space and the control characters below it, tabs and line breaks included. A
// non-breaking space (0xA0) is above the limit and counts as a letter of the word.
bool EstBlancOuControleFiltre(QChar ACar) { return ACar.unicode() <= 0x20; }

}  // namespace

// ---------------------------------------------------------------------------
// Pure routines

QString MajusculesAscii(const QString& ATexte) {
  // Accented letters stay as they are, so "é" and "É" do not match each other. The length does not
  // change: a position in the result is the same position in ATexte, which the delegate relies on
  // to highlight letters.
  QString resultat = ATexte;
  for (QChar& c : resultat) {
    if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
  }
  return resultat;
}

bool FiltreSignificatif(const QString& ATexte) {
  qsizetype debut = 0, fin = ATexte.size();
  while (debut < fin && EstBlancOuControleFiltre(ATexte[debut])) ++debut;
  while (fin > debut && EstBlancOuControleFiltre(ATexte[fin - 1])) --fin;
  // The two characters are counted between the first and last non-blank ones, with inner blanks
  // included: "a b" counts 3 and passes, " a " counts 1 and does not.
  return fin - debut >= 2;
}

// Splits the filter at blanks, except inside quotes: "DE LA" X, typed with its quotes, gives the
// two words DE LA and X. A quote opens a quoted part only at the start of a word; inside one, as
// in A"B, it is an ordinary character.
QStringList MotsFiltre(const QString& AFiltre) {
  QStringList mots;
  qsizetype i = 0;
  const qsizetype n = AFiltre.size();
  while (i < n) {
    while (i < n && EstBlancOuControleFiltre(AFiltre[i])) ++i;
    if (i >= n) break;
    QString mot;
    if (AFiltre[i] == QLatin1Char('"')) {
      ++i;
      while (i < n) {
        if (AFiltre[i] == QLatin1Char('"')) {
          // A doubled quote inside a quoted part stands for one quote character, so it must be
          // tested before the quote is taken as the closing one. Without a closing quote, the word
          // runs to the end of the filter.
          if (i + 1 < n && AFiltre[i + 1] == QLatin1Char('"')) {
            mot += QLatin1Char('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        mot += AFiltre[i++];
      }
    }
    while (i < n && !EstBlancOuControleFiltre(AFiltre[i])) mot += AFiltre[i++];
    // Text touching a closing quote has been joined to the quoted part: "A B"C gives the single
    // word A BC. An empty pair of quotes gives no word.
    if (!mot.isEmpty()) mots << mot;
  }
  return mots;
}

// Keeps the candidates that contain all the words, anywhere and in any order: PONT DU keeps
// "Dupont". The result holds positions in ACandidats, ascending, so it is valid only while that
// list stays unchanged. Without words every candidate is kept, as with a filter of two quotes,
// which FiltreSignificatif lets through. AFiltreMajuscule must already be in capitals, because the
// comparison is case-sensitive.
std::vector<int> FiltrerCandidats(const TListeStringItems& ACandidats, const QString& AFiltreMajuscule) {
  const QStringList mots = MotsFiltre(AFiltreMajuscule);
  std::vector<int> resultat;
  for (size_t i = 0; i < ACandidats.size(); ++i) {
    const QString texte = MajusculesAscii(ACandidats[i].Texte);
    const bool garde = std::all_of(mots.begin(), mots.end(),
                                   [&](const QString& AMot) { return texte.contains(AMot, Qt::CaseSensitive); });
    if (garde) resultat.push_back(int(i));
  }
  return resultat;
}

// The trailing blank keeps the text off the right edge of the count box, which is right-aligned.
QString TexteResultats(int ANombre) {
  const QString blanc = QStringLiteral(" ");
  if (ANombre == 0) return RechercheIntelligente_RS_AucunResultat() + blanc;
  if (ANombre == 1) return RechercheIntelligente_RS_UnResultat() + blanc;
  return Format(RechercheIntelligente_RS_NResultats(), ANombre) + blanc;
}

std::vector<bool> CaracteresSurlignes(const QString& ATexteMajuscule, const QStringList& AMots) {
  std::vector<bool> marques(size_t(ATexteMajuscule.size()), false);
  for (const QString& mot : AMots) {
    if (mot.isEmpty()) continue;
    qsizetype position = ATexteMajuscule.indexOf(mot, 0, Qt::CaseSensitive);
    while (position >= 0) {
      for (qsizetype k = position; k < position + mot.size(); ++k) marques[size_t(k)] = true;
      // Moving on by one character rather than by the word's length also finds overlapping
      // occurrences: ANA in BANANA is found at 1 and 3, which marks positions 1 to 5.
      position = ATexteMajuscule.indexOf(mot, position + 1, Qt::CaseSensitive);
    }
  }
  return marques;
}

// Puts the list under the edit, or above it when it does not fit below. With a monitor of 800 x
// 600 at the origin, an edit at (100, 500) of 200 x 20 and a wanted height of 100, the top would
// be 519 and the bottom 619, past 600; the list goes to 500 - 100 = 400, its left edge at 99.
QRect PlacementListeDeroulante(const QRect& AEdit, const QRect& AMoniteur, int AHauteurVoulue, int ALargeurEnPlus) {
  // The platform's right and bottom edges are past the rectangles.
  const int basMoniteur = AMoniteur.top() + AMoniteur.height();
  const int droiteMoniteur = AMoniteur.left() + AMoniteur.width();
  // The list covers the edit's last row and, further down, starts one pixel to its left, so the
  // two borders overlap.
  int haut = AEdit.top() + AEdit.height() - 1;
  const int dessous = basMoniteur - haut;
  const int dessus = AEdit.top() - AMoniteur.top();
  // Limited to the larger of the two free spaces. If the result does not fit below, the space
  // above was the larger one, so the flipped list cannot pass the monitor's top.
  const int hauteur = std::min(std::max(dessus, dessous), AHauteurVoulue);
  if (haut + hauteur > basMoniteur) haut = AEdit.top() - hauteur;
  int gauche = AEdit.left() - 1;
  const int largeur = AEdit.width() + ALargeurEnPlus;
  if (gauche + largeur > droiteMoniteur) gauche = droiteMoniteur - largeur;
  return {gauche, haut, largeur, std::max(0, hauteur)};
}

// ---------------------------------------------------------------------------
// The drawing of a match

namespace {

// Paints a row letter by letter so that the letters matching the filter get their own background.
// Neither pointer is owned: the list form is this object's parent, and the edit deletes that form
// in its destructor.
class TDelegueCorrespondance : public QStyledItemDelegate {
 public:
  TDelegueCorrespondance(TQSbsSkinSmartSearch* AEdit, TQSSkinListBoxForm* AListe)
      : QStyledItemDelegate(AListe), FEdit(AEdit), FListe(AListe) {}

  QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex&) const override {
    return {AOption.rect.width(), FEdit->DropDownItemHeight()};
  }

  void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    APeintre->save();
    TCanvas canvas(APeintre);
    canvas.Font() = FEdit->Police();
    const QRect r = AOption.rect;
    const bool selectionne = AOption.state & QStyle::State_Selected;
    canvas.Brush().Color = selectionne ? clHighlight : clWhite;
    canvas.Brush().Style = TBrushStyle::bsSolid;
    canvas.FillRect(r);
    const QString texte = AIndex.data(Qt::DisplayRole).toString();
    const QVariant objet = AIndex.data(cRoleObjetCorrespondance);
    const TGraphic* image = nullptr;
    bool parDefaut = true;
    // The handler may supply a picture for the row or turn parDefaut off to do all the drawing
    // itself. It runs after the background is filled, so it draws over a row already in its
    // selected or plain colour.
    if (FEdit->OnDropDownDrawItem) {
      FEdit->OnDropDownDrawItem(FEdit, canvas, AIndex.row(), texte, objet, r, AOption.state, image, parDefaut);
    }
    if (!parDefaut) {
      APeintre->restore();
      return;
    }
    int x = r.left() + 2;
    if (image && !image->Empty()) {
      // Two pixels are left free above and below: a row 16 high gives a square of 12, and the text
      // then starts 2 + 12 + 2 = 16 pixels from the row's left edge.
      const int cote = r.height() - 4;
      const QRect carre(r.left() + 2, r.top() + 2, cote, cote);
      QRect place;
      DessinerImageAjustee(canvas, carre, image, 2, 2, place);
      x = carre.left() + carre.width() + 2;
    }
    const int hauteurTexte = canvas.TextHeight(texte.isEmpty() ? QStringLiteral("W") : texte);
    const int y = r.top() + (r.height() - hauteurTexte) / 2;
    std::vector<bool> marques;
    // The marks are found in the capitalised text but used on the original one, which works
    // because both have the same length. A selected row gets none, its whole background being
    // clHighlight already.
    if (!selectionne) marques = CaracteresSurlignes(MajusculesAscii(texte), MotsFiltre(FListe->FiltreCourant()));
    // The brush may still hold the highlight colour after a marked letter; in transparent mode
    // TextOut does not fill behind the letters with it.
    canvas.SetBkMode(TRANSPARENT);
    canvas.Font().SetColor(selectionne ? clHighlightText : clBlack);
    for (qsizetype i = 0; i < texte.size(); ++i) {
      const QString car(texte[i]);
      const int largeur = canvas.TextWidth(car);
      if (!marques.empty() && marques[size_t(i)]) {
        canvas.Brush().Color = clHighlight;
        canvas.FillRect(QRect(x, y, largeur, hauteurTexte));
      }
      canvas.TextOut(x, y, car);
      x += largeur;
    }
    APeintre->restore();
  }

 private:
  TQSbsSkinSmartSearch* FEdit;
  TQSSkinListBoxForm* FListe;
};

}  // namespace

// ---------------------------------------------------------------------------
// The drop-down

TQSSkinListBoxForm::TQSSkinListBoxForm(TQSbsSkinSmartSearch* AEdit)
    : QWidget(AEdit, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                        Qt::NoDropShadowWindowHint),
      FEdit(AEdit) {
  // Shown without taking the activation: it takes it only when the keyboard
  // moves into the list (PrendreFocus).
  setAttribute(Qt::WA_ShowWithoutActivating);
  // The window's own colour is never seen: only its controls show.
  setAttribute(Qt::WA_TranslucentBackground);
  auto* couche = new QVBoxLayout(this);
  couche->setContentsMargins(0, 0, 0, 0);
  couche->setSpacing(0);
  FPanelPrincipal = new QWidget(this);
  couche->addWidget(FPanelPrincipal);
  auto* couchePanel = new QVBoxLayout(FPanelPrincipal);
  couchePanel->setContentsMargins(0, 0, 0, 0);
  couchePanel->setSpacing(0);
  FListBox = new TQSbsSkinListBox(FPanelPrincipal);
  FListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  // The form is the delegate's parent, because the list view does not take ownership of a
  // delegate.
  FListBox->setItemDelegate(new TDelegueCorrespondance(AEdit, this));
  FListBox->setUniformItemSizes(true);
  // Without tracking, mouse moves would arrive only while a button is held, and eventFilter could
  // not keep the tool tip on the row under the pointer.
  FListBox->setMouseTracking(true);
  couchePanel->addWidget(FListBox, 1);
  FEditResultats = new TQSbsSkinEdit(FPanelPrincipal);
  QFont police = FEditResultats->font();
  police.setBold(true);
  police.setItalic(true);
  FEditResultats->setFont(police);
  FEditResultats->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Disabled, so the count can neither take the focus nor be edited.
  FEditResultats->setEnabled(false);
  FEditResultats->setFixedHeight(HauteurBoiteSaisie);
  couchePanel->addWidget(FEditResultats);
  FBoutonOK = new TQSbsSkinButton(FPanelPrincipal);
  FBoutonOK->SetCaption(RechercheIntelligente_RS_OK());
  FBoutonOK->hide();
  FPanelPrevisualisation = new QWidget(this);
  FPanelPrevisualisation->hide();
  // Both are needed: key presses reach the list itself, mouse events reach its viewport.
  FListBox->installEventFilter(this);
  FListBox->viewport()->installEventFilter(this);
  FMinuterie = CreerMinuterie(cIntervalleSurveillance);
  FMinuterie->OnTimer = [this] { Surveiller(); };
}

TQSSkinListBoxForm::~TQSSkinListBoxForm() {
  // The timer's callback holds a bare pointer to this form, so it is stopped before the members
  // go.
  if (FMinuterie) FMinuterie->SetEnabled(false);
}

// Any position outside the list, such as the -1 of PositionCourante, gives an empty item.
TStringItem TQSSkinListBoxForm::Correspondance(int APosition) const {
  const QListWidgetItem* item = APosition >= 0 ? FListBox->item(APosition) : nullptr;
  if (!item) return {};
  return {item->text(), item->data(cRoleObjetCorrespondance)};
}

int TQSSkinListBoxForm::NombreCorrespondances() const { return FListBox->count(); }

int TQSSkinListBoxForm::PositionCourante() const {
  const QListWidgetItem* item = FListBox->currentItem();
  // A list can have a current item that is not selected; that counts as no position.
  return item && item->isSelected() ? FListBox->row(item) : -1;
}

// With ResolvePosition the candidates are filtered here, and a filter too short to be significant
// hides the drop-down. Otherwise all the candidates are listed whatever the filter, which leaves
// the choice to whoever fills Items(), for example in OnUpdateValueNeeded, called just before.
void TQSSkinListBoxForm::Filtrer(const QString& AFiltreMajuscule) {
  auto remplir = [this](const std::vector<int>& APositions) {
    FListBox->clear();
    for (int i : APositions) {
      auto* item = new QListWidgetItem(FCandidats[size_t(i)].Texte);
      item->setData(cRoleObjetCorrespondance, FCandidats[size_t(i)].Objet);
      FListBox->addItem(item);
    }
    AfficherResultats();
  };
  if (FEdit->ResolvePosition()) {
    if (FiltreSignificatif(AFiltreMajuscule)) {
      // Set before the list is filled, so the new rows are painted with the words that selected
      // them.
      FFiltreCourant = AFiltreMajuscule;
      remplir(FiltrerCandidats(FCandidats, AFiltreMajuscule));
      MontrerOuCacher();
      FFiltrePrecedent = AFiltreMajuscule;
    } else {
      FFiltrePrecedent.clear();
      // The old rows stay in the list, so the Down key in the edit can still reopen it.
      Cacher();
    }
  } else {
    std::vector<int> tous(FCandidats.size());
    for (size_t i = 0; i < tous.size(); ++i) tous[i] = int(i);
    remplir(tous);
    MontrerOuCacher();
  }
}

void TQSSkinListBoxForm::AfficherResultats() {
  const int n = FListBox->count();
  QString texte = TexteResultats(n);
  if (FEdit->OnStatusBarInfo) FEdit->OnStatusBarInfo(FEdit, n, texte);
  FEditResultats->setText(texte);
}

void TQSSkinListBoxForm::MontrerOuCacher() {
  if (FListBox->count() == 0) {
    Cacher();
  } else {
    Montrer();
  }
}

void TQSSkinListBoxForm::Montrer() {
  FBoutonOK->hide();
  FPanelPrevisualisation->hide();
  if (TQSbsSkinData* skin = FEdit->GetQSSkinData()) {
    FListBox->SetQSSkinData(skin);
    FEditResultats->SetQSSkinData(skin);
  }
  if (!FEdit->ShowHint()) FListBox->setToolTip(QString());
  Positionner();
  // Positionner shows the form itself when it has to move it; this covers a hidden form whose
  // place has not changed.
  if (!isVisible()) show();
  FMinuterie->SetEnabled(true);
}

void TQSSkinListBoxForm::PrendreFocus() {
  // Must be set before the activation below: event() hands the activation back to the edit as long
  // as this is false.
  FFocusDemande = true;
  // Changed on the native window, as QWidget::setWindowFlags would hide the form. There is no
  // handle until the native window has been created.
  if (QWindow* fenetre = windowHandle()) fenetre->setFlag(Qt::WindowDoesNotAcceptFocus, false);
  activateWindow();
  FListBox->setFocus(Qt::OtherFocusReason);
}

void TQSSkinListBoxForm::Cacher() {
  FFocusDemande = false;
  // Hidden while active: the activation goes back to the edit's window.
  const bool actif = isVisible() && isActiveWindow();
  // The activation was read above because a hidden window is no longer the active one.
  if (isVisible()) hide();
  if (actif && FEdit->isVisible()) FEdit->window()->activateWindow();
  // Put back so that the next Montrer again shows the list without taking the keyboard from the
  // edit.
  if (QWindow* fenetre = windowHandle()) fenetre->setFlag(Qt::WindowDoesNotAcceptFocus, true);
  FMinuterie->SetEnabled(false);
  FBoutonOK->hide();
  FPanelPrevisualisation->hide();
}

bool TQSSkinListBoxForm::event(QEvent* AEvenement) {
  // A platform that activates every window it shows (the offscreen one):
  // the activation goes back to the edit unless the keyboard moved here.
  if (AEvenement->type() == QEvent::WindowActivate && !FFocusDemande && FEdit->isVisible()) {
    FEdit->window()->activateWindow();
    FEdit->setFocus(Qt::ActiveWindowFocusReason);
  }
  return QWidget::event(AEvenement);
}

void TQSSkinListBoxForm::hideEvent(QHideEvent* AEvenement) {
  // Also stops the timer when the form is hidden by another way than Cacher.
  FMinuterie->SetEnabled(false);
  QWidget::hideEvent(AEvenement);
}

void TQSSkinListBoxForm::Positionner() {
  const QRect edit(FEdit->mapToGlobal(QPoint(0, 0)), FEdit->size());
  QScreen* ecran = FEdit->screen() ? FEdit->screen() : QGuiApplication::primaryScreen();
  const QRect moniteur = ecran ? ecran->availableGeometry() : QRect(edit.left(), edit.top(), 10000, 10000);
  // Room for the wanted rows, the count box and 4 more pixels; with the smallest settings the rows
  // take 16 * 4 = 64.
  const int voulue = FEdit->DropDownItemHeight() * FEdit->DropDownCount() + FEditResultats->height() + 4;
  const int enPlus = FPanelPrevisualisation->isVisible() ? FPanelPrevisualisation->width() : 0;
  const QRect place = PlacementListeDeroulante(edit, moniteur, voulue, enPlus);
  // The timer calls this repeatedly while the list is shown; an unchanged place causes no window
  // move.
  if (place != geometry()) {
    // Top-most by its flags.
    setGeometry(place);
    if (!isVisible()) show();
  }
}

// Requests made before the event loop runs again are merged and the last one wins: posting 3 then
// 5 selects row 5 once.
void TQSSkinListBoxForm::PosterSelection(int APosition) {
  FSelectionDemandee = APosition;
  if (FSelectionEnAttente) return;
  FSelectionEnAttente = true;
  QPointer<TQSSkinListBoxForm> garde(this);
  QMetaObject::invokeMethod(
      this,
      [this, garde] {
        if (!garde) return;
        // Cleared before the selection, so that a request made by the OnDropDownChange handler is
        // queued instead of being dropped.
        FSelectionEnAttente = false;
        Selectionner(FSelectionDemandee);
      },
      Qt::QueuedConnection);
}

void TQSSkinListBoxForm::Selectionner(int APosition) {
  // The position was queued, and the list may have been refilled with fewer rows since.
  if (APosition < 0 || APosition >= FListBox->count()) return;
  FListBox->setCurrentRow(APosition, QItemSelectionModel::ClearAndSelect);
  if (FEdit->OnDropDownChange) {
    Positionner();
    const TStringItem item = Correspondance(APosition);
    FEdit->OnDropDownChange(FEdit, item.Texte, item.Objet, nullptr);
  }
}

// Writes the selected match into the edit and closes the list. If the edit is hidden or disabled
// it cannot take the focus back, and nothing is chosen.
void TQSSkinListBoxForm::Choisir() {
  QPointer<TQSSkinListBoxForm> garde(this);
  if (!FEdit->ReprendreFocus()) return;
  const TStringItem item = Correspondance(PositionCourante());
  // Plain setText would emit textChanged and queue a filtering that could open the list again.
  FEdit->SetTexteSansFiltrer(item.Texte);
  FEdit->setCursorPosition(int(FEdit->text().size()));
  FEdit->SetSelectedItem(item);
  if (FEdit->OnItemSelected) FEdit->OnItemSelected(FEdit);
  // The OnItemSelected handler may have destroyed the edit, and this form with it.
  if (garde) Cacher();
}

void TQSSkinListBoxForm::Surveiller() {
  try {
    // Neither the list's window is active nor the edit focused: the user has gone to another
    // control or window.
    if (!isActiveWindow() && !FEdit->hasFocus()) {
      Cacher();
    } else {
      Positionner();
    }
  } catch (...) {  // a tick that fails hides the drop-down and goes no further
    Cacher();
  }
}

// Answering true consumes the event, so the list does not also apply its own handling of the key
// or click.
bool TQSSkinListBoxForm::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == FListBox && AEvenement->type() == QEvent::KeyPress) {
    auto* touche = static_cast<QKeyEvent*>(AEvenement);
    const int position = PositionCourante();
    switch (touche->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        Choisir();
        return true;
      case Qt::Key_Escape:
        if (FEdit->ReprendreFocus()) {
          FEdit->setCursorPosition(int(FEdit->text().size()));
          Cacher();
          return true;
        }
        return false;
      case Qt::Key_Up:
        // True on the first row and also without a selection (-1): Up then leaves the list for the
        // edit.
        if (position <= 0) {
          FEdit->ReprendreFocus();
          Cacher();
        } else {
          PosterSelection(position - 1);
        }
        return true;
      case Qt::Key_Down:
        // Without a selection the position is -1, so Down goes to row 0; on the last row it does
        // nothing but is still consumed.
        if (position < FListBox->count() - 1) PosterSelection(position + 1);
        return true;
      default:
        return false;
    }
  }
  if (AObjet == FListBox->viewport()) {
    if (AEvenement->type() == QEvent::MouseButtonPress) {
      auto* souris = static_cast<QMouseEvent*>(AEvenement);
      const int ligne = FListBox->row(FListBox->itemAt(souris->position().toPoint()));
      // A click below the last row finds no item, which gives row -1, and is left to the list.
      if (ligne >= 0) {
        FListBox->setCurrentRow(ligne, QItemSelectionModel::ClearAndSelect);
        Choisir();
        return true;
      }
    } else if (AEvenement->type() == QEvent::MouseMove && FEdit->ShowHint()) {
      const QListWidgetItem* item = FListBox->itemAt(static_cast<QMouseEvent*>(AEvenement)->position().toPoint());
      FListBox->setToolTip(item ? item->text() : QString());
    }
  }
  return QWidget::eventFilter(AObjet, AEvenement);
}

// ---------------------------------------------------------------------------
// The edit

TQSbsSkinSmartSearch::TQSbsSkinSmartSearch(QWidget* AParent) : TQSbsSkinEdit(AParent) {
  SetPolice(PoliceControleParDefaut());
  // Created before the two setters below, which reach through it to the list.
  FDropDown = new TQSSkinListBoxForm(this);
  SetDropDownItemHeight(16);
  SetDropDownCount(4);
  // textChanged is also emitted for setText, hence the FMiseAJour test, which SetTexteSansFiltrer
  // relies on.
  QObject::connect(this, &QLineEdit::textChanged, this, [this] {
    if (!FMiseAJour) PosterFiltrage();
  });
}

TQSbsSkinSmartSearch::~TQSbsSkinSmartSearch() {
  // The drop-down goes first: its drawing reads the edit.
  delete FDropDown;
  FDropDown = nullptr;
}

TListeStringItems& TQSbsSkinSmartSearch::Items() { return FDropDown->Candidats(); }

void TQSbsSkinSmartSearch::SetDropDownItemHeight(int AValeur) {
  FDropDownItemHeight = std::max(16, AValeur);
  // The delegate reads the height: the list lays its items out again.
  FDropDown->ListBox()->doItemsLayout();
  // The list's minimum height is the count times the row height, so a new row height needs it
  // computed again: 4 rows of 20 give 80.
  SetDropDownCount(FDropDownCount);
}

void TQSbsSkinSmartSearch::SetDropDownCount(int AValeur) {
  FDropDownCount = std::max(4, AValeur);
  FDropDown->ListBox()->setMinimumHeight(FDropDownCount * FDropDownItemHeight);
}

void TQSbsSkinSmartSearch::SetPolice(const TFont& APolice) {
  FPolice = APolice;
  setFont(APolice.EnQFont());
}

void TQSbsSkinSmartSearch::SetTexteSansFiltrer(const QString& ATexte) {
  // The former value is restored rather than false, so a call nested in another update does not
  // lift the outer one's guard.
  const bool avant = FMiseAJour;
  FMiseAJour = true;
  setText(ATexte);
  FMiseAJour = avant;
}

// Answers true once the focus is held or has been asked for, false if the edit is hidden or
// disabled; Choisir and the Escape key of the list then leave the drop-down open.
bool TQSbsSkinSmartSearch::ReprendreFocus() {
  if (hasFocus()) return true;
  if (!isVisible() || !isEnabled()) return false;
  window()->activateWindow();
  setFocus(Qt::OtherFocusReason);
  return true;
}

// Several changes before the next turn of the event loop give a single filtering, which reads the
// text as it then stands.
void TQSbsSkinSmartSearch::PosterFiltrage() {
  if (FFiltrageEnAttente) return;
  FFiltrageEnAttente = true;
  QPointer<TQSbsSkinSmartSearch> garde(this);
  QMetaObject::invokeMethod(
      this,
      [this, garde] {
        if (!garde) return;
        FFiltrageEnAttente = false;
        FiltrerMaintenant();
      },
      Qt::QueuedConnection);
}

void TQSbsSkinSmartSearch::FiltrerMaintenant() {
  ++FNombreFiltrages;
  QPointer<TQSbsSkinSmartSearch> garde(this);
  // Kept because the handler and the return of the focus below can both move the caret.
  const int curseur = cursorPosition();
  if (OnUpdateValueNeeded) OnUpdateValueNeeded(this, text());
  // The handler may have destroyed the edit. Otherwise the text is read again below, so a change
  // the handler made to it is taken into account.
  if (!garde) return;
  FDropDown->Filtrer(MajusculesAscii(text()));
  ReprendreFocus();
  setCursorPosition(curseur);
}

void TQSbsSkinSmartSearch::keyPressEvent(QKeyEvent* AEvenement) {
  switch (AEvenement->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      FDropDown->Cacher();
      QListWidget* liste = FDropDown->ListBox();
      for (int i = 0; i < liste->count(); ++i) {
        // This comparison ignores case for accented letters too, unlike the filter, which folds
        // only a to z. The row found is selected, but SelectedItem is not set and OnItemSelected
        // is not called.
        if (liste->item(i)->text().compare(text(), Qt::CaseInsensitive) == 0) {
          liste->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
          break;
        }
      }
      // The base class is not called, so QLineEdit does not emit returnPressed.
      return;
    }
    case Qt::Key_Escape:
      FDropDown->Cacher();
      return;
    case Qt::Key_Down: {
      QListWidget* liste = FDropDown->ListBox();
      // With nothing to move into, the key goes on to the base class.
      if (liste->count() == 0) break;
      AEvenement->accept();
      if (!FDropDown->isVisible() || !liste->isVisible()) FDropDown->Montrer();
      // The row equal to the text is selected if there is one, otherwise the first.
      int position = 0;
      for (int i = 0; i < liste->count(); ++i) {
        if (liste->item(i)->text().compare(text(), Qt::CaseInsensitive) == 0) {
          position = i;
          break;
        }
      }
      FDropDown->PosterSelection(position);
      FDropDown->PrendreFocus();
      return;
    }
    default:
      break;
  }
  TQSbsSkinEdit::keyPressEvent(AEvenement);
}

void TQSbsSkinSmartSearch::focusOutEvent(QFocusEvent* AEvenement) {
  // The activation passing to the drop-down keeps the caret where it is.
  if (AEvenement->reason() == Qt::ActiveWindowFocusReason && FDropDown->isVisible()) {
    // Calls QLineEdit directly, which skips the focus-loss handling of TQSbsSkinEdit.
    QLineEdit::focusOutEvent(AEvenement);
    return;
  }
  TQSbsSkinEdit::focusOutEvent(AEvenement);
}

void TQSbsSkinSmartSearch::mousePressEvent(QMouseEvent* AEvenement) {
  QPointer<TQSbsSkinSmartSearch> garde(this);
  if (OnMouseDown) OnMouseDown(this, AEvenement);
  // The handler may have destroyed the edit, in which case the press goes no further.
  if (garde) TQSbsSkinEdit::mousePressEvent(AEvenement);
}

}  // namespace ks
