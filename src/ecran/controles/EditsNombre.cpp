/*
 * Two line edits check their content at two points: a typed character before it enters the text,
 * then the whole text on textChanged, which also catches pastes and setText. The integer field
 * leaves the insertion to QLineEdit, then stores the value or rewrites the last valid one. The
 * time field writes its characters itself, once its OnKeyPress handler has let them through, and
 * falls back on the last text that fitted the mask. FChangementInterne marks the rewrites that
 * must not be checked in turn.
 */
#include "ecran/controles/EditsNombre.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>
#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"

namespace ks {

KS_CHAINE_RESSOURCE(EditsNombre, HeureIncorrecte, "'%1' n'est pas une heure correcte")

namespace {

// The character a key event types; null for a key that types nothing.
QChar CaractereFrappe(const QKeyEvent* AEvenement) {
  // Return or Backspace carries a control character, and Ctrl, Alt or Meta makes a shortcut, so
  // they count as typing nothing.
  const QString texte = AEvenement->text();
  if (texte.size() != 1 || !texte[0].isPrint()) return QChar();
  if (AEvenement->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return QChar();
  return texte[0];
}

bool MemeTexteUtilisateur(const QString& A, const QString& B) {
  return MajusculesUtilisateur(A) == MajusculesUtilisateur(B);
}

}  // namespace

QKeyEvent* ToucheVoulue(QEvent* AEvenement, std::initializer_list<int> AToucheVoulues) {
  if (AEvenement->type() != QEvent::KeyPress && AEvenement->type() != QEvent::ShortcutOverride) return nullptr;
  auto* touche = static_cast<QKeyEvent*>(AEvenement);
  return std::find(AToucheVoulues.begin(), AToucheVoulues.end(), touche->key()) == AToucheVoulues.end() ? nullptr
                                                                                                       : touche;
}

bool ToucheGardeeParLeChamp(QWidget* AWidget, const QKeyEvent& ATouche) {
  if (!AWidget || !AWidget->property(ProprieteTouchesVoulues).toBool()) return false;
  QKeyEvent question(QEvent::ShortcutOverride, ATouche.key(), ATouche.modifiers(), ATouche.text());
  // The question starts unaccepted, so it comes back accepted only if the widget claimed the key.
  question.ignore();
  QCoreApplication::sendEvent(AWidget, &question);
  return question.isAccepted();
}

TQSEditEntier::TQSEditEntier(QWidget* AParent) : QLineEdit(AParent) {
  setProperty(ProprieteTouchesVoulues, true);
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QObject::connect(this, &QLineEdit::textChanged, this, [this] { Changement(); });
}

// textChanged still fires when the text differs, so OnChange is told, but Changement skips its
// checks. The former flag is put back rather than cleared, because an OnChange handler may call
// SetValeur during such a write.
void TQSEditEntier::EcrireTexte(const QString& ATexte) {
  const bool avant = FChangementInterne;
  FChangementInterne = true;
  setText(ATexte);
  FChangementInterne = avant;
}

void TQSEditEntier::SetValeur(int32_t AValeur) {
  FValeur = AValeur;
  EcrireTexte(QString::number(AValeur));
}

void TQSEditEntier::SetBornes(bool ANegatifAutorise, int32_t AMin, int32_t AMax) {
  FNegatifAutorise = ANegatifAutorise;
  FMin = AMin;
  FMax = AMax;
  if (AMin >= 0 && AMin != AMax) FNegatifAutorise = false;
}

// Typing limits only the length: with bounds 0 and 100, 150 can be typed and becomes the value,
// and this is what tells that it is out.
bool TQSEditEntier::ValeurDansBornes() const { return !BornesActives() || (FMin <= FValeur && FValeur <= FMax); }

void TQSEditEntier::AfficherTexteIndetermine(const QString& ATexte) {
  if (!ATexte.isEmpty()) FTexteIndetermine = ATexte;
  FValeur = 0;
  EcrireTexte(FTexteIndetermine);
}

bool TQSEditEntier::EstTexteIndetermine() const { return MemeTexteUtilisateur(text(), FTexteIndetermine); }

bool TQSEditEntier::SigneMoinsValide(const QString& ATexte) {
  const int moins = int(ATexte.indexOf(u'-'));
  if (moins > 0) return false;
  QString reste = ATexte;
  if (moins == 0) reste.remove(0, 1);
  return !reste.contains(u'-');
}

// Checks the form only: a lone "-" passes, and so do more digits than an int32_t can hold, so
// callers still need TryStrToInt.
bool TQSEditEntier::TexteEntierValide(const QString& ATexte) {
  if (ATexte.isEmpty()) return false;
  for (const QChar c : ATexte)
    if (!QStringLiteral("01234567890-").contains(c)) return false;
  return SigneMoinsValide(ATexte);
}

// With bounds -50 and 20, "205" is measured against 20 and is too long, while "-50" is measured
// against -50 and fits. A text that is no integer, or not yet one such as "-", is not judged here
// and passes.
bool TQSEditEntier::LongueurCompatible(const QString& ATexte) const {
  if (!BornesActives() || !TexteEntierValide(ATexte)) return true;
  int32_t nombre = 0;
  if (!TryStrToInt(ATexte, nombre)) return true;
  int32_t reference = FMax;
  if (FMin < 0) reference = (FMax <= 0 || nombre < 0) ? FMin : FMax;
  return ATexte.size() <= QString::number(reference).size();
}

bool TQSEditEntier::CaractereAutorise(QChar ATouche) const {
  if (ATouche.isDigit() && ATouche.unicode() < 128) return true;
  if (ATouche != u'-' || !FNegatifAutorise) return false;
  QString reste = text();
  // The typed character will replace the selection, so a minus sign inside it does not count.
  if (hasSelectedText()) reste.remove(selectionStart(), selectedText().size());
  return !reste.contains(u'-');
}

bool TQSEditEntier::TexteApresFrappeValide(QChar ATouche) const {
  QString resultat = text();
  int position = cursorPosition();
  if (hasSelectedText()) {
    position = selectionStart();
    resultat.remove(position, selectedText().size());
  }
  resultat.insert(position, ATouche);
  return SigneMoinsValide(resultat) && LongueurCompatible(resultat);
}

void TQSEditEntier::Biper() { QApplication::beep(); }

void TQSEditEntier::keyPressEvent(QKeyEvent* AEvenement) {
  const QChar touche = CaractereFrappe(AEvenement);
  if (!touche.isNull() && !(CaractereAutorise(touche) && TexteApresFrappeValide(touche))) {
    AEvenement->accept();
    Biper();
    return;
  }
  QLineEdit::keyPressEvent(AEvenement);
}

bool TQSEditEntier::event(QEvent* AEvenement) {
  // Shift+Tab reaches a widget as Backtab.
  if (QKeyEvent* touche = ToucheVoulue(AEvenement, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                                    Qt::Key_Escape, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right,
                                                    Qt::Key_Down})) {
    // Calling keyPressEvent directly bypasses the focus change on Tab. The event is accepted
    // afterwards whatever QLineEdit made of it, or a key it ignored could go on to the parent.
    if (AEvenement->type() == QEvent::KeyPress) keyPressEvent(touche);
    touche->accept();
    return true;
  }
  return QLineEdit::event(AEvenement);
}

void TQSEditEntier::Changement() {
  if (!FChangementInterne) {
    const QString texte = text();
    int32_t nombre = 0;
    if (texte.isEmpty()) {
      // Otherwise the former value is kept, and comes back as text when the field loses the focus.
      if (FVideAutorise) FValeur = 0;
    } else if (TexteEntierValide(texte) && LongueurCompatible(texte)) {
      // A lone "-" stays, the value unchanged.
      if (TryStrToInt(texte, nombre) && nombre != FValeur) FValeur = nombre;
    } else {
      // With 42 as the value, "12a" becomes "42". This write re-enters Changement through
      // textChanged, so OnChange runs for it and then once more below.
      EcrireTexte(QString::number(FValeur));
    }
  }
  if (OnChange) OnChange(this);
}

void TQSEditEntier::focusOutEvent(QFocusEvent* AEvenement) {
  QLineEdit::focusOutEvent(AEvenement);
  // Also tidies what typing allowed: an empty text, a lone "-" or "007" becomes the value's text.
  if (!EstTexteIndetermine()) EcrireTexte(QString::number(FValeur));
}

// ---------------------------------------------------------------------------

TQSEditHeure::TQSEditHeure(QWidget* AParent)
    : QLineEdit(AParent), FFormatSettings(FormatSettingsUtilisateur()), FSeparateur(TFormatSettings().TimeSeparator) {
  FFormatSettings.TimeSeparator = FSeparateur;
  OnKeyPress = [this](QChar& ATouche) { SurToucheHeure(ATouche); };
  setMaxLength(5);
  ConstruireMasque();
  QObject::connect(this, &QLineEdit::textChanged, this, [this] { TexteChange(); });
}

void TQSEditHeure::ConstruireMasque() {
  const QString garde = FDernierTexte;
  FTexteVide = QStringLiteral("  ") + FSeparateur + QStringLiteral("  ");
  // Nothing is kept yet at construction, so the empty text is used; later, changing the separator
  // to h turns "08:30" into "08h30".
  QString remis = garde.size() == 5 ? garde : FTexteVide;
  remis[2] = FSeparateur;
  FChangementInterne = true;
  setText(remis);
  FChangementInterne = false;
  // TexteChange does nothing under the flag, so the text to fall back on is recorded here.
  FDernierTexte = remis;
}

void TQSEditHeure::SetSeparateur(QChar ASeparateur) {
  FSeparateur = ASeparateur;
  FFormatSettings.TimeSeparator = ASeparateur;
  ConstruireMasque();
}

bool TQSEditHeure::FormeMasque(const QString& ATexte) const {
  if (ATexte.size() != 5 || ATexte[2] != FSeparateur) return false;
  // Ranges are not looked at: "99:99" has the form, and it is GetHeure that refuses it.
  for (int i : {0, 1, 3, 4})
    if (ATexte[i] != u' ' && !(ATexte[i].isDigit() && ATexte[i].unicode() < 128)) return false;
  return true;
}

void TQSEditHeure::TexteChange() {
  if (FChangementInterne) return;
  // What the mask would not take (a paste, a cut) gives the last text back.
  if (!FormeMasque(text())) {
    FChangementInterne = true;
    const int position = cursorPosition();
    setText(FDernierTexte);
    setCursorPosition(std::min(position, 5));
    FChangementInterne = false;
    return;
  }
  FDernierTexte = text();
}

void TQSEditHeure::SetHeure(TDateTime ATemps) {
  // Quoted, because a separator such as h would otherwise be read as a format letter.
  const QString format = QStringLiteral("hh\"") + FSeparateur + QStringLiteral("\"nn");
  setText(FormatDateTime(format, ATemps, FFormatSettings));
}

TDateTime TQSEditHeure::GetHeure() {
  int32_t heures = 0;
  int32_t minutes = 0;
  LireHeuresMinutes(text(), heures, minutes);
  if (!HeureValide(uint32_t(heures), uint32_t(minutes))) throw EConvertError(EditsNombre_RS_HeureIncorrecte().arg(text()));
  const TDateTime temps = (double(heures) * 60 + minutes) / 1440;
  SetHeure(temps);
  return temps;
}

void TQSEditHeure::LireHeuresMinutes(const QString& ATexte, int32_t& AHeures, int32_t& AMinutes) {
  const auto lire = [&ATexte](int ADebut) {
    QString chiffres = ATexte.mid(ADebut, 2);
    // A blank becomes a zero in its own place: " 8" reads as 8, but "1 " reads as 10.
    chiffres.replace(u' ', u'0');
    return StrToInt(chiffres);
  };
  AHeures = lire(0);
  AMinutes = lire(3);
}

bool TQSEditHeure::EstVide() const { return MemeTexteUtilisateur(text(), FTexteVide); }

void TQSEditHeure::SurToucheHeure(QChar& ATouche) {
  if (ATouche == u'\r' || ATouche == u'\b') return;
  QString texte = text();
  if (selectedText().size() > 1) setSelection(selectionStart(), 1);
  const int position = PositionSaisie(hasSelectedText() ? selectionStart() : cursorPosition());
  // Tries the digit on a copy; keyPressEvent does the real writing if the key survives.
  if (ATouche.isDigit() && position < texte.size()) texte[position] = ATouche;
  int32_t heures = 0;
  int32_t minutes = 0;
  QString h = texte.mid(0, 2), m = texte.mid(3, 2);
  h.replace(u' ', u'0');
  m.replace(u' ', u'0');
  if (!TryStrToInt(h, heures) || !TryStrToInt(m, minutes)) {
    ATouche = QChar();
    return;
  }
  if (HeureValide(uint32_t(heures), uint32_t(minutes))) return;
  // Only the first hour digit can be corrected; 12:60, or a 5 typed after a 2, is refused.
  if (heures <= 23 || position != 0) {
    ATouche = QChar();
    return;
  }
  if (HeureValide(23, uint32_t(minutes))) {
    // The first hour digit makes 24 or more: the hours become 23.
    if (heures >= 30) ATouche = u'2';
    // 7 over 15:30 would give 75: the key becomes 2, the text 13:30 here, and keyPressEvent then
    // writes the 2 to give 23:30. The caret goes back to 0 because setText moved it to the end and
    // keyPressEvent reads it again.
    QString corrige = text();
    corrige[1] = u'3';
    setText(corrige);
    setCursorPosition(0);
  }
}

void TQSEditHeure::Biper() { QApplication::beep(); }

void TQSEditHeure::keyPressEvent(QKeyEvent* AEvenement) {
  const int touche = AEvenement->key();
  QString texte = text();
  if (touche == Qt::Key_Backspace || touche == Qt::Key_Delete) {
    // A blank in place of the digit, the separator kept.
    int position = cursorPosition();
    if (touche == Qt::Key_Backspace) {
      if (position == 0) return AEvenement->accept();
      // From 3, just after the separator, the digit to blank is at 1.
      position = position == 3 ? 1 : position - 1;
    } else {
      position = PositionSaisie(position);
      if (position >= 5) return AEvenement->accept();
    }
    texte[position] = u' ';
    setText(texte);
    setCursorPosition(touche == Qt::Key_Backspace ? position : PositionSaisie(position + 1));
    AEvenement->accept();
    return;
  }
  QChar caractere = CaractereFrappe(AEvenement);
  if (caractere.isNull()) {
    // Navigation, Return and shortcuts; a paste goes through the form check.
    QLineEdit::keyPressEvent(AEvenement);
    return;
  }
  AEvenement->accept();
  if (OnKeyPress) OnKeyPress(caractere);
  if (caractere.isNull()) return;
  // Worked out after the handler, which may have moved the caret, cut the selection or changed the
  // text.
  const int position = PositionSaisie(hasSelectedText() ? selectionStart() : cursorPosition());
  // Over a valid time a letter passes SurToucheHeure, which tries only digits, and is stopped
  // here.
  if (!(caractere.isDigit() && caractere.unicode() < 128) || position >= 5) {
    Biper();
    return;
  }
  texte = text();
  texte[position] = caractere;
  setText(texte);
  setCursorPosition(PositionSaisie(position + 1));
}

}  // namespace ks
