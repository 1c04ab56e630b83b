// The skinned input boxes: Qt's combo box, spin box, line edits, scroll area
// and list drawn by TStyleSkin from the skin data they find (the pack
// controls' pattern: a TQSBSCustomSkinnable companion, the skin looked up at
// the first paint, no window region), 17 pixels high, with what the program
// adds:
// - the combo box sizes its drop-down list to its widest item (AutoListSize:
//   20 + that width, the combo's width when it fits, plus the list's scroll
//   bar with more items than DropDownCount, at most three times the combo's
//   width), empties and fills without events (...SansEvenement: OnChange and
//   OnClick detached and given back, an exception included), selects a text
//   whatever its case; its list (TQSbsPopupListBox) is white;
// - the edit has the text fields' context menu (MenuEdition.h) and puts the
//   caret back at the start when it loses the focus;
// - the numeric edit turns a typed "." into the locale's decimal separator and
//   tells OnAutoCorrectionMinMax when the value left on leaving is out of its
//   bounds (which it then keeps);
// - the scroll box and the list box take the skin's CouleurLight;
// - the spin edit holds an integer or a decimal value, bounded when its two
//   bounds differ (Min < Max), steps by Increment, tells OnChange at each
//   change of the value and keeps its text within MaxLength characters;
// - the mask edit takes its mask in the mask letters of the program's
//   screens ("!90:00;1;_": L/l a letter, A/a a letter or digit, C/c any
//   character, 0 a digit, 9 an optional digit, # a digit or sign, the capital
//   letter required and the small one optional; > and < the case of what
//   follows, <> none; \ a literal; : and / the locale's time and date
//   separators; then whether literals are kept in Text, then the blank
//   character, "_" when not given), turned into the Qt editor's own mask.
//
// Threads: the interface thread.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QScrollArea>
#include <QDoubleSpinBox>
#include <functional>

#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/SkinPack.h"
#include "ecran/skin/Skinnable.h"

namespace ks {

class TQSSkinPopupMenu;
class TQSbsSkinData;

// The height the boxes are made with.
inline constexpr int HauteurBoiteSaisie = 17;

// A box of the skin pack: the companion, the skin object's name, the height.
template <class TBase>
class TBoiteSaisieSkin : public TBase, public TControleSkinPack, public TSkinnableParCompagnon<TQSBSCustomSkinnable> {
 public:
  TBoiteSaisieSkin(const QString& ANomSkin, QWidget* AParent)
      : TBase(AParent), TControleSkinPack(TypeGenreControleSkinPack::gcsControle, ANomSkin), TSkinnableParCompagnon(this) {
    this->resize(this->width(), HauteurBoiteSaisie);
  }
  ~TBoiteSaisieSkin() override { this->FQSSkinInformations.reset(); }

 protected:
  void paintEvent(QPaintEvent* AEvenement) override {
    if (auto* compagnon = this->QSSkinInformations()) compagnon->InitSiNecessaire();
    TBase::paintEvent(AEvenement);
  }
};

// The drop-down list of the combo box: white.
class TQSbsPopupListBox : public QListView {
 public:
  explicit TQSbsPopupListBox(QWidget* AParent = nullptr);
};

class TQSbsSkinComboBox : public TBoiteSaisieSkin<QComboBox> {
 public:
  explicit TQSbsSkinComboBox(QWidget* AParent = nullptr);

  bool AutoListSize() const { return FAutoListSize; }
  void SetAutoListSize(bool AValeur) { FAutoListSize = AValeur; }
  int DropDownCount() const { return maxVisibleItems(); }
  void SetDropDownCount(int AValeur) { setMaxVisibleItems(AValeur); }
  // The width the list is given: 0 for the combo's own (above).
  int LargeurListe() const;

  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int AIndex) { setCurrentIndex(AIndex); }
  // ItemIndex -1, then no items.
  void Vider();
  void ViderSansEvenement();
  void AjouterSansEvenement(const QString& ATexte);
  void SetItemIndexSansEvenement(int AIndex);
  // The index of ATexte (case ignored), made ItemIndex when found; -1 otherwise.
  int SelectionnerTexte(const QString& ATexte);

  // A change of ItemIndex (from the user or the code); a choice in the list.
  TNotifyEventControle OnChange;
  TNotifyEventControle OnClick;

  void showPopup() override;

 private:
  template <class F>
  void SansEvenement(F AAction);
  bool FAutoListSize = true;
};

enum class TValueType : uint8_t { vtInteger, vtFloat };

class TQSbsSkinSpinEdit : public TBoiteSaisieSkin<QDoubleSpinBox> {
 public:
  explicit TQSbsSkinSpinEdit(QWidget* AParent = nullptr);
  double Value() const { return value(); }
  // Brought within the bounds when they are active, rounded to the type.
  void SetValue(double AValue) { setValue(AValue); }
  double MinValue() const { return FMinValue; }
  double MaxValue() const { return FMaxValue; }
  void SetMinValue(double AValeur);
  void SetMaxValue(double AValeur);
  // MinValue < MaxValue; otherwise the value is free.
  bool BornesActives() const { return FMinValue < FMaxValue; }
  double Increment() const { return singleStep(); }
  void SetIncrement(double AValeur) { setSingleStep(AValeur); }
  TValueType ValueType() const { return FValueType; }
  // vtInteger shows no decimal, vtFloat Decimal ones (2 at creation).
  void SetValueType(TValueType AValeur);
  int Decimal() const { return FDecimal; }
  void SetDecimal(int AValeur);
  int MaxLength() const;
  void SetMaxLength(int AValeur);
  TNotifyEventControle OnChange;

 private:
  void Borner();
  double FMinValue = 0;
  double FMaxValue = 0;
  TValueType FValueType = TValueType::vtInteger;
  int FDecimal = 2;
};

class TQSbsSkinEdit : public TBoiteSaisieSkin<QLineEdit> {
 public:
  explicit TQSbsSkinEdit(QWidget* AParent = nullptr);
  // The menu of a right click, built anew (the last one freed).
  TQSSkinPopupMenu* ConstruireMenuContextuel();
  TQSSkinPopupMenu* MenuContextuel() const { return FMenu; }

 protected:
  void contextMenuEvent(QContextMenuEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;

 private:
  TQSSkinPopupMenu* FMenu = nullptr;
};

class TQSbsSkinMaskEdit : public TBoiteSaisieSkin<QLineEdit> {
 public:
  explicit TQSbsSkinMaskEdit(QWidget* AParent = nullptr) : TBoiteSaisieSkin(QStringLiteral("edit"), AParent) {}
  // The mask as given (above); empty: none.
  const QString& EditMask() const { return FEditMask; }
  void SetEditMask(const QString& AMasque);
  // The text shown: literals and the blank character where nothing is typed.
  QString EditText() const { return displayText(); }
  // What was typed, with the literals when the mask keeps them (the places
  // not typed then as spaces); the whole text without a mask.
  QString Text() const;
  // The Qt mask for AMasque; ALitterauxGardes tells whether Text keeps them.
  static QString MasqueQt(const QString& AMasque, bool& ALitterauxGardes);

 private:
  QString FEditMask;
  bool FLitterauxGardes = true;
};

class TQSbsSkinPasswordEdit : public TBoiteSaisieSkin<QLineEdit> {
 public:
  explicit TQSbsSkinPasswordEdit(QWidget* AParent = nullptr);
};

class TQSbsSkinNumericEdit : public TBoiteSaisieSkin<QLineEdit> {
 public:
  explicit TQSbsSkinNumericEdit(QWidget* AParent = nullptr);
  double Value() const { return FValue; }
  void SetValue(double AValue);
  double MinValue() const { return FMinValue; }
  double MaxValue() const { return FMaxValue; }
  // Bounds active when they differ.
  void SetBornes(double AMin, double AMax);
  TValueType ValueType() const { return FValueType; }
  void SetValueType(TValueType AValeur);
  // The value left on leaving is out of the bounds (then brought into them).
  TNotifyEventControle OnAutoCorrectionMinMax;

 protected:
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;

 private:
  QString TexteValeur(double AValue) const;
  bool LireValeur(double& AValue) const;
  double FValue = 0;
  double FMinValue = 0;
  double FMaxValue = 0;
  TValueType FValueType = TValueType::vtInteger;
};

class TQSbsSkinScrollBox : public TBoiteSaisieSkin<QScrollArea> {
 public:
  explicit TQSbsSkinScrollBox(QWidget* AParent = nullptr);
};

class TQSbsSkinListBox : public TBoiteSaisieSkin<QListWidget> {
 public:
  explicit TQSbsSkinListBox(QWidget* AParent = nullptr);
  std::function<void(TQSbsSkinData* ASender)> OnPostInitSkinData;
};

}  // namespace ks
