// In-place inputs: a borderless field over a rectangle (of a control, a cell
// of a list, a control that offers an editor's rectangle), a local event loop
// until the input ends, then whether the value is to be taken and the key
// that ended it (the caller moves on to the next cell by it). One input at a
// time: starting one while another runs ends that one (validated) and
// answers False.
//
// How an input ends (TSingletonGestionSaisies, GestionSaisies.h): Escape
// cancels; a validation key validates (the caller's function, Return alone by
// default; Shift+Return never); a click elsewhere, or the field losing the
// focus, validates; the program may end it (SortirSiEnSaisie). Then, for a
// validation other than by key: empty-means-cancel with nothing typed, or
// cancel-if-unchanged with the text (the value) given back as it was,
// cancel. A cancelled or failed input leaves the caller's text and value as
// they were.
//
// An exception raised by the field's own handlers while the input runs (a
// key override, the reading of the time) ends it as esError: it is shown
// and the answer is False. Qt carries no exception through its event loop:
// the other windows' handlers keep theirs.
//
// The integer input refuses a value out of its bounds with "Le nombre saisi
// doit être compris entre %d et %d." (or the caller's message) under
// "Saisie incorrecte" and goes on while the field keeps the focus (its text
// back to the first one, all selected); ended by the program, it cancels
// without a message.
//
// The validation keys (EstToucheDeValidation): Tab always (Shift+Tab, Qt's
// Backtab, backwards), Return without Shift, Page Up and Down always, Home
// and End with Ctrl, Left with Ctrl or the caret at the start, Right with
// Ctrl or the caret at the end, Up and Down without Shift; each only when
// the caller's list holds it. ToucheValidationEditionListe (Return, Tab and
// Right) reports tvRetour whatever the key.
//
// The fields keep Tab, Return, Escape, Left and Right (the integer field Up
// and Down too) for themselves: no focus move, no dialog button.
//
// Threads: the interface thread.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>
#include <functional>
#include <initializer_list>

#include "ecran/controles/EditsNombre.h"
#include "ecran/controles/GestionSaisies.h"
#include "ecran/skin/Skinnable.h"

namespace ks {

class TCanvas;

// The list grid's cells as the inputs use them (the grid,
// TZoLCustomAbstractList in ecran/listes, derives from it).
class TListeCellulesSaisie : public QWidget {
 public:
  using QWidget::QWidget;
  // The flag of EtatEdition set while the list edits its cells one after another.
  static constexpr uint8_t EtatEditionCellules = 2;
  virtual uint8_t EtatEdition() const = 0;
  // A cell's rectangle in the list widget's coordinates.
  virtual QRect RectangleCellule(int ACol, int ARow) const = 0;
  // What the list draws with; its font is the cells' font.
  virtual TCanvas& GetCanvas() = 0;
  virtual int GetRowHeights(int ARow) const = 0;
};

using TypeFonctionToucheValidation =
    std::function<bool(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut, bool ACurseurALaFin,
                       TypeToucheDeValidation& AToucheValidation)>;
// Called with each character typed in a text field before the field takes
// it: may change it, or clear it (null) to drop it.
using TypeProcKeyOverride = std::function<void(QChar& ATouche)>;

// Whether ATouche (a Qt::Key), among ATouches, validates (above); the key
// reported in AToucheValidation, left as it was otherwise.
bool EstToucheDeValidation(std::initializer_list<int> ATouches, int ATouche, Qt::KeyboardModifiers AEtat,
                           bool ACurseurAuDebut, bool ACurseurALaFin, TypeToucheDeValidation& AToucheValidation);
bool ToucheValidationRetour(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut, bool ACurseurALaFin,
                            TypeToucheDeValidation& AToucheValidation);
bool ToucheValidationRetourTabulation(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut,
                                      bool ACurseurALaFin, TypeToucheDeValidation& AToucheValidation);
bool ToucheValidationEditionListe(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut,
                                  bool ACurseurALaFin, TypeToucheDeValidation& AToucheValidation);

// What the three fields share: borderless, hidden at creation, no
// auto-select, registered by the input that runs them.
template <class TBase>
class TChampSaisieDynamique : public TBase, public TInterfacesWidget<IControleDynamiqueSaisie> {
 public:
  explicit TChampSaisieDynamique(QWidget* AParent);
  ~TChampSaisieDynamique() override;

  bool EstVisible() override { return this->isVisible(); }
  QWidget* GetHandle() override { return this; }
  bool EstVide() override { return this->text().isEmpty(); }

  bool VideEgalAnnulation() const { return FVideEgalAnnulation; }
  void SetVideEgalAnnulation(bool AValeur) { FVideEgalAnnulation = AValeur; }
  // Nil: ToucheValidationRetour.
  void SetFonctionToucheValidation(TypeFonctionToucheValidation AFonction);
  TypeToucheDeValidation ToucheValidation() const { return FToucheValidation; }
  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool AValeur) { FAutoSelect = AValeur; }
  // An empty rectangle hides the field; else it covers ARect and takes the focus.
  void Placer(const QRect& ARect, bool AInvalider);

 protected:
  bool event(QEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void focusInEvent(QFocusEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  // A key no end rule took: the field's own handling.
  virtual void ToucheNonTraitee(QKeyEvent* AEvenement) { TBase::keyPressEvent(AEvenement); }

 private:
  bool FVideEgalAnnulation = false;
  bool FAutoSelect = false;
  TypeFonctionToucheValidation FFonctionToucheValidation;
  TypeToucheDeValidation FToucheValidation = TypeToucheDeValidation::tvAucune;
};

class TChampsSaisieSimple : public TChampSaisieDynamique<QLineEdit> {
 public:
  explicit TChampsSaisieSimple(QWidget* AParent = nullptr) : TChampSaisieDynamique(AParent) {}
  void SetProcKeyOverride(TypeProcKeyOverride AProc) { FProcKeyOverride = std::move(AProc); }

 protected:
  void ToucheNonTraitee(QKeyEvent* AEvenement) override;

 private:
  TypeProcKeyOverride FProcKeyOverride;
};

class TChampsSaisieHeure : public TChampSaisieDynamique<TQSEditHeure> {
 public:
  explicit TChampsSaisieHeure(QWidget* AParent = nullptr) : TChampSaisieDynamique(AParent) {}
  bool EstVide() override { return TQSEditHeure::EstVide(); }
};

class TChampsSaisieEntier : public TChampSaisieDynamique<TQSEditEntier> {
 public:
  explicit TChampsSaisieEntier(QWidget* AParent = nullptr) : TChampSaisieDynamique(AParent) {}
};

// The inputs: True when the value is to be taken. AFonction nil:
// ToucheValidationRetour. AParent's coordinates for ARect.
bool SaisieChaine(QWidget* AParent, const QRect& ARect, int AMaxLength, bool AAutoSelect, bool AVideEgalAnnulation,
                  const TypeFonctionToucheValidation& AFonction, TypeToucheDeValidation& AToucheValidation,
                  QString& ATexte, const TypeProcKeyOverride& AKeyOverride, bool AAnnulerSiInchange);
// Over AControle's editor rectangle (IControleFacadeEdition, EIntfCastError
// without it), cancel-if-unchanged.
bool SaisieChaineDansFacade(QWidget* AControle, int AMaxLength, bool AAutoSelect, bool AVideEgalAnnulation,
                            const TypeFonctionToucheValidation& AFonction, TypeToucheDeValidation& AToucheValidation,
                            QString& ATexte, const TypeProcKeyOverride& AKeyOverride);
// Over a cell: while the list edits its cells one after another,
// ToucheValidationEditionListe and no cancel-if-unchanged.
bool SaisieChaineDansCellule(TListeCellulesSaisie* AListe, int ACol, int ARow, int AMaxLength, bool AAutoSelect,
                             bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                             TypeToucheDeValidation& AToucheValidation, QString& ATexte,
                             const TypeProcKeyOverride& AKeyOverride);
// A password over a cell: shown as "*", in the cells' font in black, the
// row's height, all selected; no end rule after the loop.
bool SaisieMotDePasseDansCellule(TListeCellulesSaisie* AListe, int ACol, int ARow, int AMaxLength,
                                 bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                                 TypeToucheDeValidation& AToucheValidation, QString& ATexte);
// ATexte: the time's text in normal form when taken, else empty.
bool SaisieHeure(QWidget* AParent, const QRect& ARect, QChar ASeparateur, bool AAutoSelect, bool AVideEgalAnnulation,
                 const TypeFonctionToucheValidation& AFonction, TypeToucheDeValidation& AToucheValidation,
                 TDateTime& AHeure, QString& ATexte);
bool SaisieHeureDansFacade(QWidget* AControle, QChar ASeparateur, bool AAutoSelect, bool AVideEgalAnnulation,
                           const TypeFonctionToucheValidation& AFonction, TypeToucheDeValidation& AToucheValidation,
                           TDateTime& AHeure, QString& ATexte);
// AVide (in and out): the field empty; AIndetermine: the field starts on its
// undetermined text (an input left on it cancels); AMessage empty: the
// bounds' message.
bool SaisieEntierAvecVide(QWidget* AParent, const QRect& ARect, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                          bool AAutoSelect, bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                          TypeToucheDeValidation& AToucheValidation, int32_t& AValeur, bool& AVide,
                          bool AVideAutorise, bool AIndetermine, const QString& AMessage, bool AAnnulerSiInchange);
bool SaisieEntier(QWidget* AParent, const QRect& ARect, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                  bool AAutoSelect, bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                  TypeToucheDeValidation& AToucheValidation, int32_t& AValeur, bool AIndetermine,
                  const QString& AMessage, bool AAnnulerSiInchange);
bool SaisieEntierDansFacade(QWidget* AControle, bool ANegatifAutorise, int32_t AMin, int32_t AMax, bool AAutoSelect,
                            bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                            TypeToucheDeValidation& AToucheValidation, int32_t& AValeur, bool AIndetermine,
                            const QString& AMessage);

// An input's error: kind error, a close button, stacking off; nothing off
// the main thread or without a message handler.
void AfficherErreurSaisie(const QString& ATitre, const QString& AMessage);

}  // namespace ks
