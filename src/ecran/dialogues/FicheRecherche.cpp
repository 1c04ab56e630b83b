/*
 * Builds the search window and uses it as a modal question. ExecuterRecherche creates the window,
 * replaces the constructor's defaults with the caller's settings, hands it to ExecuterModal and
 * reads the selected match before the window is freed. The key filter ends the run just by storing
 * a modal result. Two states serve once: FPremierClic until the first mouse press, FBornes until
 * the next show.
 */
#include "ecran/dialogues/FicheRecherche.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include "core/objects/ChainesRessources.h"
#include "ecran/controles/GestionSkin.h"
#include "ecran/dialogues/ExecutionModale.h"
#include "ecran/skin/CacheImages.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

KS_CHAINE_RESSOURCE(FicheRecherche, OutilDeRecherche, "Outil de recherche")
KS_CHAINE_RESSOURCE(FicheRecherche, TaperIci, "<Taper ici les mots de votre recherche >")

namespace {

// Both differ from 0, which ExecuterModal takes as no answer yet and keeps waiting on.
constexpr int cResultatOk = 1;
constexpr int cResultatAnnule = 2;

}  // namespace

void InitialiserParametresRecherche(TSmartSearchSettings& ASettings) {
  // Assigning a fresh value also drops the handlers and sizes left by an earlier use.
  ASettings = TSmartSearchSettings();
  ASettings.FCaption = FicheRecherche_RS_OutilDeRecherche();
  ASettings.FInitText = FicheRecherche_RS_TaperIci();
}

TFicheSmartSearch::TFicheSmartSearch(QWidget* AParent) : TQSSkinFormArrondie(AParent) {
  SetAide(false);
  SetConfiguration(false);
  SetMaximiser(false);
  SetFermer(true);
  SetKeyPreview(true);
  SetCaption(FicheRecherche_RS_OutilDeRecherche());
  setWindowTitle(FicheRecherche_RS_OutilDeRecherche());

  auto* couche = new QVBoxLayout(this);
  couche->setContentsMargins(3, 3, 3, 3);
  FSmartSearch = new TQSbsSkinSmartSearch(this);
  FSmartSearch->SetPolice(TFont(QStringLiteral("Arial"), 14, clBlack));
  FSmartSearch->SetDropDownItemHeight(20);
  FSmartSearch->SetDropDownCount(4);
  FSmartSearch->SetResolvePosition(true);
  // The height limits are lifted so that the layout alone sizes the edit: a client area of 26 less
  // two margins of 3 leaves 20 pixels.
  FSmartSearch->setMinimumHeight(0);
  FSmartSearch->setMaximumHeight(QWIDGETSIZE_MAX);
  FSmartSearch->OnMouseDown = [this](QWidget*, QMouseEvent*) { OnSmartSearchMouseDown(); };
  couche->addWidget(FSmartSearch);

  // The client area: 533 × 26.
  setMinimumSize(100, 60);
  // resize takes the whole window's width, so what the borders use is added: if they take 6
  // pixels, the window becomes 539 wide and the client area 533.
  resize(533 + width() - ClientWidth(), height());
  SetClientHeight(26);
  if (QScreen* ecran = QGuiApplication::primaryScreen()) {
    QRect place = frameGeometry();
    place.moveCenter(ecran->geometry().center());
    move(place.topLeft());
  }
  FicheSmartSearchCreate();
}

TFicheSmartSearch::~TFicheSmartSearch() = default;

void TFicheSmartSearch::FicheSmartSearchCreate() {
  FPremierClic = true;
  // One state of the six of the strip.
  try {
    const TReferenceGraphique bande = ObtenirImageCache(QStringLiteral("SystemeRechercher"));
    // Under 6 pixels the integer division would give a slice of width 0. A strip 100 wide gives
    // 16, the remainder being dropped.
    if (bande && !bande->Empty() && bande->Width() >= 6) {
      FImageTitre = std::make_unique<TBitmap>();
      FImageTitre->SetImage(bande->Image().copy(0, 0, bande->Width() / 6, bande->Height()));
      SetImage(FImageTitre.get());
    }
  } catch (const std::exception&) {  // no image cache registered: the band has no picture
    FImageTitre.reset();
  }
}

void TFicheSmartSearch::OnSmartSearchMouseDown() {
  // Later presses must leave the typed words alone.
  if (!FPremierClic) return;
  FPremierClic = false;
  FSmartSearch->SetTexteSansFiltrer(QString());
}

void TFicheSmartSearch::showEvent(QShowEvent* AEvenement) {
  TQSSkinFormArrondie::showEvent(AEvenement);
  // Bounds given by the caller replace the centring of the first show.
  if (FBornes) setGeometry(*FBornes);
  // Used once, so a later show does not bring the window back from where the user has moved it.
  FBornes.reset();
}

bool TFicheSmartSearch::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (KeyPreview() && AEvenement->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(AObjet);
    const int touche = static_cast<QKeyEvent*>(AEvenement)->key();
    // Only a press aimed at the focus widget counts, or at the window itself when nothing has the
    // focus. Keys of another window, such as the drop-down, go on to the base class.
    if (widget && widget->window() == this && isVisible() &&
        widget == (QApplication::focusWidget() ? QApplication::focusWidget() : this)) {
      if (touche == Qt::Key_Return || touche == Qt::Key_Enter) {
        // Storing the result is enough: the wait in ExecuterModal sees it is not 0 and hides the
        // window. Returning true keeps the key from the edit.
        SetModalResult(cResultatOk);
        return true;
      }
      if (touche == Qt::Key_Escape) {
        SetModalResult(cResultatAnnule);
        return true;
      }
    }
  }
  return TQSSkinFormArrondie::eventFilter(AObjet, AEvenement);
}

int TFicheSmartSearch::ExecuterRecherche(const TSmartSearchSettings& ASettings, const TListeStringItems& AItems,
                                         const QRect& ARect, TStringItem& AResultat) {
  std::unique_ptr<TFicheSmartSearch> fiche;
  if (const Ptr<IGestionSkin> gestion = ExtensionGestionSkin()) {
    QWidget* reference = nullptr;
    // The factory builds nothing but a TFicheSmartSearch, which is what the static_cast below
    // relies on.
    gestion->CreerFicheApplicationSkinnee([](QWidget* AParent) -> QWidget* { return new TFicheSmartSearch(AParent); },
                                          reference);
    fiche.reset(static_cast<TFicheSmartSearch*>(reference));
  } else {
    fiche = std::make_unique<TFicheSmartSearch>();
  }
  TQSbsSkinSmartSearch* edit = fiche->SmartSearch();
  // Set without filtering, so the prompt is not searched for as if the user had typed it.
  edit->SetTexteSansFiltrer(ASettings.FInitText);
  fiche->SetResizeable(true);
  fiche->SetCaption(ASettings.FCaption);
  fiche->setWindowTitle(ASettings.FCaption);
  edit->OnItemSelected = ASettings.FOnItemSelected;
  edit->OnDropDownDrawItem = ASettings.FOnDropDownDrawItem;
  edit->SetDropDownItemHeight(ASettings.FDropDownItemHeight);
  edit->SetDropDownCount(ASettings.FDropDownCount);
  edit->Items() = AItems;
  fiche->setGeometry(ARect);
  // Kept for showEvent, which applies the bounds again after the base class has handled the show.
  fiche->FBornes = ARect;
  const int resultat = ExecuterModal(*fiche);
  // Any answer but 1 clears what the caller had in AResultat, even when a match was chosen before
  // Escape.
  AResultat = resultat == cResultatOk ? edit->SelectedItem() : TStringItem();
  return resultat;
}

}  // namespace ks
