// The search-as-you-type edit (TQSbsSkinSmartSearch): a skinned edit that
// filters its candidates (Items: a text and an object each) while the user
// types, and shows the matches in a drop-down window under it (the typed
// words highlighted, the number of results at the bottom).
//
// Typing: each change of the text (not while the edit sets it itself) asks
// for one filtering after the current event (several changes in one turn of
// the event loop give one). The filtering fires OnUpdateValueNeeded, then
// filters with the text upper-cased in ASCII only (a to z; accented letters
// stay as they are), the edit keeping the focus and its caret. With
// ResolvePosition, a text of at least 2 significant characters (blanks and
// control characters trimmed) keeps, in the candidates' order, every
// candidate whose upper-cased text contains each of its words (split at
// blanks, a part in double quotes one word); a shorter text hides the
// drop-down. Without, every candidate is listed. No match hides it.
//
// The drop-down (TQSSkinListBoxForm) is a frameless tool window shown
// without activation, placed by PlacementListeDeroulante (a pure function of
// the edit's screen rectangle and its monitor's available geometry) on every
// show and every tick of its 50 ms timer, which hides it once neither it is
// active nor the edit has the focus. Its list is drawn by a delegate: the
// item's background (clHighlight when selected, else white), the caller's
// OnDropDownDrawItem (a picture fitted at the left, or no default drawing),
// then the text char by char, the occurrences of the filter's words on a
// clHighlight background in an unselected item.
//
// Keys in the edit: Enter hides the drop-down and highlights the match equal
// to the text (case ignored); Escape hides it; Down, with matches, shows it
// and moves into it. In the list: Enter (or a click) chooses the match, Up on
// the first one goes back to the edit, Escape goes back to the edit's end.
// Choosing: the edit takes the focus back, then its text becomes the match's
// (without filtering), SelectedItem the highlighted match (empty and nil
// with none), OnItemSelected fires and the drop-down hides. The matches are
// copies held by the list: candidates changed while it shows are read at the
// next filtering, never at a stale position.
//
// Threads: the interface thread. Ownership: the edit owns its drop-down.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "ecran/controles/BoitesSaisieSkin.h"
#include "impression/moteur/Canevas.h"

class QListWidgetItem;

namespace ks {

class TGraphic;
class TMinuterie;
class TQSbsSkinButton;
class TQSbsSkinSmartSearch;

// A candidate or a match: its text and the caller's object (null: nil).
struct TStringItem {
  QString Texte;
  QVariant Objet;
  friend bool operator==(const TStringItem&, const TStringItem&) = default;
};
using TListeStringItems = std::vector<TStringItem>;

using TUpdateValueEvent = std::function<void(QWidget* ASender, const QString& ATexte)>;
using TDropDownChangeEvent =
    std::function<void(QWidget* ASender, const QString& ATexte, const QVariant& AObjet, QObject* APrevisualiseur)>;
// AImage: a picture to fit at the left of the text; ADessinParDefaut false:
// nothing more is drawn.
using TDropDownDrawItemEvent =
    std::function<void(QWidget* ASender, TCanvas& ACanvas, int AIndex, const QString& ATexte, const QVariant& AObjet,
                       const QRect& ARect, QStyle::State AEtat, const TGraphic*& AImage, bool& ADessinParDefaut)>;
using TStatusBarInfoEvent = std::function<void(QWidget* ASender, int ANombre, QString& ATexte)>;

// a to z become A to Z; every other character stays.
QString MajusculesAscii(const QString& ATexte);
// Whether ATexte, trimmed of blanks and control characters, has at least 2 characters.
bool FiltreSignificatif(const QString& ATexte);
// The words of a filter: split at blanks, a part in double quotes one word
// (two double quotes in it one double quote); no empty word.
QStringList MotsFiltre(const QString& AFiltre);
// The positions of the candidates containing every word of AFiltreMajuscule
// (already upper-cased) once upper-cased, in their order.
std::vector<int> FiltrerCandidats(const TListeStringItems& ACandidats, const QString& AFiltreMajuscule);
// "Aucun résultat ", "1 résultat ", "<n> résultats ".
QString TexteResultats(int ANombre);
// For each character of ATexteMajuscule, whether an occurrence of a word of
// AMots covers it (every occurrence, searched again just after the previous one).
std::vector<bool> CaracteresSurlignes(const QString& ATexteMajuscule, const QStringList& AMots);
// The drop-down's bounds under (or above) AEdit, both in screen coordinates
// (AMoniteur: the available geometry of the edit's monitor).
QRect PlacementListeDeroulante(const QRect& AEdit, const QRect& AMoniteur, int AHauteurVoulue, int ALargeurEnPlus = 0);

// The drop-down window of the edit.
class TQSSkinListBoxForm : public QWidget {
 public:
  explicit TQSSkinListBoxForm(TQSbsSkinSmartSearch* AEdit);
  ~TQSSkinListBoxForm() override;

  TQSbsSkinListBox* ListBox() const { return FListBox; }
  TQSbsSkinEdit* EditResultats() const { return FEditResultats; }
  TListeStringItems& Candidats() { return FCandidats; }
  const QString& FiltreCourant() const { return FFiltreCourant; }
  // The match at APosition (empty and nil out of range).
  TStringItem Correspondance(int APosition) const;
  int NombreCorrespondances() const;
  int PositionCourante() const;

  // The filtering of the edit's text upper-cased (see the header).
  void Filtrer(const QString& AFiltreMajuscule);
  void Montrer();
  void Cacher();
  // The keyboard moves into the list: the window activated, the list focused.
  void PrendreFocus();
  bool Montree() const { return isVisible(); }
  // Placed again (PlacementListeDeroulante); shown when it moves.
  void Positionner();
  // 0x1401: highlights APosition after the current event (the last asked wins).
  void PosterSelection(int APosition);
  // Highlights APosition now; OnDropDownChange is told.
  void Selectionner(int APosition);
  // The highlighted match chosen (see the header).
  void Choisir();
  // A tick of the timer: hidden, or placed again.
  void Surveiller();
  TMinuterie* Minuterie() const { return FMinuterie.get(); }

 protected:
  bool event(QEvent* AEvenement) override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void hideEvent(QHideEvent* AEvenement) override;

 private:
  void AfficherResultats();
  void MontrerOuCacher();

  TQSbsSkinListBox* FListBox = nullptr;
  TQSbsSkinEdit* FEditResultats = nullptr;
  QWidget* FPanelPrincipal = nullptr;
  TQSbsSkinButton* FBoutonOK = nullptr;
  QWidget* FPanelPrevisualisation = nullptr;
  TListeStringItems FCandidats;
  QObject* FPrevisualiseur = nullptr;  // never set in this program
  QString FFiltreCourant;
  QString FFiltrePrecedent;
  std::unique_ptr<TMinuterie> FMinuterie;
  TQSbsSkinSmartSearch* FEdit;
  int FSelectionDemandee = -1;
  bool FSelectionEnAttente = false;
  bool FFocusDemande = false;
};

class TQSbsSkinSmartSearch : public TQSbsSkinEdit {
 public:
  explicit TQSbsSkinSmartSearch(QWidget* AParent = nullptr);
  ~TQSbsSkinSmartSearch() override;

  // The candidates, filled by the caller.
  TListeStringItems& Items();
  TQSSkinListBoxForm* DropDown() const { return FDropDown; }
  const TStringItem& SelectedItem() const { return FSelectedItem; }
  void SetSelectedItem(const TStringItem& AItem) { FSelectedItem = AItem; }

  int DropDownItemHeight() const { return FDropDownItemHeight; }
  // Stores max(16, AValeur), the list's item height.
  void SetDropDownItemHeight(int AValeur);
  int DropDownCount() const { return FDropDownCount; }
  // Stores max(4, AValeur); the list that many lines high.
  void SetDropDownCount(int AValeur);
  bool ResolvePosition() const { return FResolvePosition; }
  void SetResolvePosition(bool AValeur) { FResolvePosition = AValeur; }
  // The edit's font, which the matches are drawn in too.
  const TFont& Police() const { return FPolice; }
  void SetPolice(const TFont& APolice);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool AValeur) { FShowHint = AValeur; }

  // The text set by the program: no filtering.
  void SetTexteSansFiltrer(const QString& ATexte);
  // Takes the focus back when it can (shown and enabled); false otherwise.
  bool ReprendreFocus();
  // 0x1402: the filtering asked after the current event (coalesced).
  void PosterFiltrage();
  // The filtering now (what 0x1402 runs).
  void FiltrerMaintenant();
  // Filterings run (for the tests of the coalescing).
  int NombreFiltrages() const { return FNombreFiltrages; }

  TUpdateValueEvent OnUpdateValueNeeded;
  TNotifyEventControle OnItemSelected;
  TDropDownChangeEvent OnDropDownChange;
  TDropDownDrawItemEvent OnDropDownDrawItem;
  TStatusBarInfoEvent OnStatusBarInfo;
  std::function<void(QWidget* ASender, QMouseEvent* AEvenement)> OnMouseDown;

 protected:
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  void mousePressEvent(QMouseEvent* AEvenement) override;

 private:
  friend class TQSSkinListBoxForm;
  TStringItem FSelectedItem;
  bool FMiseAJour = false;
  bool FFiltrageEnAttente = false;
  int FNombreFiltrages = 0;
  int FDropDownItemHeight = 16;
  int FDropDownCount = 4;
  bool FResolvePosition = true;
  bool FShowHint = false;
  TFont FPolice;
  TQSSkinListBoxForm* FDropDown = nullptr;
};

}  // namespace ks
