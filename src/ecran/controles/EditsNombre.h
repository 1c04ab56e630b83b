// Two edit fields that keep a typed value valid while it is typed: the
// integer field TQSEditEntier (right-aligned, optional bounds) and the time
// field TQSEditHeure (hours and minutes behind a mask).
//
// Integer field. A typed character passes only when it is a digit, or a "-"
// while negatives are allowed and the text (less its selection) holds none,
// and when the text it would give keeps the minus sign first and alone and,
// with active bounds (Min ≠ Max), no longer than the decimal text of the
// bound it aims at (Max when Min ≥ 0; with Min < 0, Min for a negative
// number or when Max ≤ 0, else Max). A refused key beeps and changes nothing.
// A text that reaches the field otherwise (pasted, set) and is no integer
// gives back the text of the last valid value; an empty one means 0 when
// VideAutorise. Leaving the field rewrites the value's text (the
// undetermined text, "XXX" by default, stays). The field keeps Tab, Return,
// Escape and the four arrows for itself (keyPressEvent sees them; they move
// no focus and reach no dialog button): an in-place input ends on them.
//
// Time field. The text is always "hh:mm" in five characters, the separator
// a literal, blanks standing for digits not typed (the mask "!90:00;1; ",
// hand-made: typing overwrites one character and steps over the separator).
// SurToucheHeure, the field's key-press handler, refuses a digit that gives
// no valid time, except that a first hour digit giving 24 or more clamps the
// hours to 23 (7 over 15:30 gives 23:30). GetHeure reads the hours and
// minutes (blanks as zeros; EConvertError on anything else), rewrites the
// text in normal form and returns the fraction of a day. A text that is no
// time of the day (hours above 23 or minutes above 59, which a set or pasted
// text can hold) raises EConvertError too and stays as it was: read as such
// it would give a time beyond the day while the text rewritten showed another.
//
// Threads: the interface thread.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <initializer_list>

#include "core/text/RoutinesTexte.h"
#include "ecran/controles/TransmetteurActivation.h"

class QKeyEvent;

namespace ks {

// A field that keeps keys for itself says so by this property (True); the
// dialog keys of its window (the default and Cancel buttons) then ask it.
inline constexpr char ProprieteTouchesVoulues[] = "ksTouchesVoulues";
// Whether AWidget keeps ATouche: it has the property and accepts the key's
// shortcut check (QEvent::ShortcutOverride).
bool ToucheGardeeParLeChamp(QWidget* AWidget, const QKeyEvent& ATouche);

// For a field's event(): the key event when AEvenement is a press (or the
// shortcut check) of one of AToucheVoulues, the keys the field keeps from
// the focus chain, the window's shortcuts and the dialog's buttons; else nil.
// The field then gives a press to its keyPressEvent and accepts it.
QKeyEvent* ToucheVoulue(QEvent* AEvenement, std::initializer_list<int> AToucheVoulues);

class TQSEditEntier : public QLineEdit {
 public:
  explicit TQSEditEntier(QWidget* AParent = nullptr);

  int32_t Valeur() const { return FValeur; }
  void SetValeur(int32_t AValeur);
  int32_t Min() const { return FMin; }
  int32_t Max() const { return FMax; }
  bool NegatifAutorise() const { return FNegatifAutorise; }
  // Stores the three; non-negative active bounds forbid the minus sign.
  void SetBornes(bool ANegatifAutorise, int32_t AMin, int32_t AMax);
  bool BornesActives() const { return FMin != FMax; }
  bool ValeurDansBornes() const;
  bool EstVide() const { return text().isEmpty(); }
  bool VideAutorise() const { return FVideAutorise; }
  void SetVideAutorise(bool AValeur) { FVideAutorise = AValeur; }
  const QString& TexteIndetermine() const { return FTexteIndetermine; }
  // A non-empty ATexte becomes the undetermined text; the value 0, the text shown.
  void AfficherTexteIndetermine(const QString& ATexte = QString());
  // The text is the undetermined one (case ignored, the user's locale).
  bool EstTexteIndetermine() const;

  // After every change of the text, the field's own rules applied.
  TNotifyEventControle OnChange;

  // The typing rules, on a text.
  static bool SigneMoinsValide(const QString& ATexte);
  static bool TexteEntierValide(const QString& ATexte);
  bool LongueurCompatible(const QString& ATexte) const;
 protected:
  bool event(QEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void focusOutEvent(QFocusEvent* AEvenement) override;
  // A refused key: QApplication::beep.
  virtual void Biper();

 private:
  bool CaractereAutorise(QChar ATouche) const;
  bool TexteApresFrappeValide(QChar ATouche) const;
  void Changement();
  void EcrireTexte(const QString& ATexte);

  int32_t FValeur = 0;
  int32_t FMin = 0;
  int32_t FMax = 0;
  bool FNegatifAutorise = false;
  bool FChangementInterne = false;
  QString FTexteIndetermine = QStringLiteral("XXX");
  bool FVideAutorise = false;
};

class TQSEditHeure : public QLineEdit {
 public:
  explicit TQSEditHeure(QWidget* AParent = nullptr);

  QChar Separateur() const { return FSeparateur; }
  void SetSeparateur(QChar ASeparateur);
  // The text written "hh<separator>nn".
  void SetHeure(TDateTime ATemps);
  // (hours × 60 + minutes) / 1440; the text rewritten in normal form.
  // EConvertError when the text holds other than digits and blanks there,
  // or is no time of the day (the text then unchanged).
  TDateTime GetHeure();
  bool EstVide() const;
  // Characters 1-2 and 4-5 of ATexte, blanks as zeros; EConvertError on
  // anything else (the mask keeps the field's own text from it).
  static void LireHeuresMinutes(const QString& ATexte, int32_t& AHeures, int32_t& AMinutes);
  const QString& TexteVide() const { return FTexteVide; }
  static bool HeureValide(uint32_t AHeures, uint32_t AMinutes) { return AHeures <= 23 && AMinutes <= 59; }

  // The key-press handler (SurToucheHeure at creation; a screen may replace
  // it): the key by reference, a null character refuses it.
  std::function<void(QChar& ATouche)> OnKeyPress;
  void SurToucheHeure(QChar& ATouche);

 protected:
  void keyPressEvent(QKeyEvent* AEvenement) override;
  virtual void Biper();

 private:
  void ConstruireMasque();
  // Whether ATexte has the mask's form (digits or blanks, the separator).
  bool FormeMasque(const QString& ATexte) const;
  void TexteChange();
  // Where a digit typed at APosition goes (the separator stepped over).
  static int PositionSaisie(int APosition) { return APosition == 2 ? 3 : APosition; }

  TFormatSettings FFormatSettings;
  QChar FSeparateur;
  QString FTexteVide;
  QString FDernierTexte;
  bool FChangementInterne = false;
};

}  // namespace ks
