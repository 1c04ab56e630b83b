/*
 * Runs short inputs in place: a field is laid over a rectangle of a control, and a nested event
 * loop keeps the caller waiting until the input state shared through the singleton leaves esInit.
 * Keys, a loss of focus or an exception set that state from the field's event handlers; the input
 * function then reads it and returns true with the new value, or false with the value left alone.
 * Creating a field sets the state back to esInit, so an input calls SortirSiEnSaisie() before it
 * builds one. The facade and cell variants find the rectangle and hand over to the general
 * functions, except the password input, which runs its own field.
 */
#include "ecran/controles/Saisies.h"

#include <QApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <algorithm>

#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "ecran/controles/ControlesSkin.h"
#include "ecran/controles/FormeArrondie.h"
#include "impression/moteur/Canevas.h"

namespace ks {

// Each text is read below through a function named Saisies_RS_ plus its name; the two %d receive
// AMin and AMax, in that order.
KS_CHAINE_RESSOURCE(Saisies, ErreurMinMaxEntier, "Le nombre saisi doit être compris entre %d et %d.")
KS_CHAINE_RESSOURCE(Saisies, TitreEntreeInvalide, "Saisie incorrecte")
KS_CHAINE_RESSOURCE(Saisies, SansRectangleEdition, "Interface non supportée")

using G = TSingletonGestionSaisies;
using E = TEtatSaisie;
using TV = TypeToucheDeValidation;

// The key must be in ATouches and must also pass its own condition on modifiers or cursor. With
// End in the list, Ctrl+End gives tvFin, while End alone returns false and stays an ordinary
// cursor key.
bool EstToucheDeValidation(std::initializer_list<int> ATouches, int ATouche, Qt::KeyboardModifiers AEtat,
                           bool ACurseurAuDebut, bool ACurseurALaFin, TypeToucheDeValidation& AToucheValidation) {
  if (std::find(ATouches.begin(), ATouches.end(), ATouche) == ATouches.end()) return false;
  const bool shift = AEtat.testFlag(Qt::ShiftModifier);
  const bool ctrl = AEtat.testFlag(Qt::ControlModifier);
  bool valide = false;
  TV touche = TV::tvAucune;
  switch (ATouche) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:  // Shift+Tab as Qt delivers it
      valide = true;
      touche = shift || ATouche == Qt::Key_Backtab ? TV::tvTabulationArriere : TV::tvTabulationAvant;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      valide = !shift;
      touche = TV::tvRetour;
      break;
    case Qt::Key_PageUp:
      valide = true;
      touche = TV::tvPageHaut;
      break;
    case Qt::Key_PageDown:
      valide = true;
      touche = TV::tvPageBas;
      break;
    case Qt::Key_End:
      valide = ctrl;
      touche = TV::tvFin;
      break;
    case Qt::Key_Home:
      valide = ctrl;
      touche = TV::tvDebut;
      break;
    case Qt::Key_Left:
      // Without Ctrl, an arrow validates at the edge of the text it points to. In "abc", Left
      // validates with the cursor at 0 but just moves it from 2; Right mirrors this at the end.
      valide = ctrl || ACurseurAuDebut;
      touche = TV::tvFlecheGauche;
      break;
    case Qt::Key_Up:
      valide = !shift;
      touche = TV::tvFlecheHaut;
      break;
    case Qt::Key_Right:
      valide = ctrl || ACurseurALaFin;
      touche = TV::tvFlecheDroite;
      break;
    case Qt::Key_Down:
      valide = !shift;
      touche = TV::tvFlecheBas;
      break;
    default:
      break;
  }
  // AToucheValidation is written on success alone, so a refused key leaves the caller's earlier
  // value.
  if (valide) AToucheValidation = touche;
  return valide;
}

bool ToucheValidationRetour(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut, bool ACurseurALaFin,
                            TypeToucheDeValidation& AToucheValidation) {
  return EstToucheDeValidation({Qt::Key_Return, Qt::Key_Enter}, ATouche, AEtat, ACurseurAuDebut, ACurseurALaFin,
                               AToucheValidation);
}

bool ToucheValidationRetourTabulation(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut,
                                      bool ACurseurALaFin, TypeToucheDeValidation& AToucheValidation) {
  return EstToucheDeValidation({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab}, ATouche, AEtat,
                               ACurseurAuDebut, ACurseurALaFin, AToucheValidation);
}

// Used while cells are edited one after another. Whichever listed key validates is reported as
// tvRetour: Tab, Shift+Tab, or Right at the end of the text all look like Return to the caller,
// who cannot tell them apart.
bool ToucheValidationEditionListe(int ATouche, Qt::KeyboardModifiers AEtat, bool ACurseurAuDebut,
                                  bool ACurseurALaFin, TypeToucheDeValidation& AToucheValidation) {
  if (!EstToucheDeValidation({Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Right}, ATouche,
                             AEtat, ACurseurAuDebut, ACurseurALaFin, AToucheValidation))
    return false;
  AToucheValidation = TV::tvRetour;
  return true;
}

void AfficherErreurSaisie(const QString& ATitre, const QString& AMessage) {
  // The closing button alone (the buttons' bit 3), stacking off (1).
  AfficherMessageSimple(true, AMessage, ATitre, TypeMessageSimple::tmsErreur,
                        TypeBoutonsMessage{TypeBoutonMessage::bmAnnuler}, nullptr, false, true, 1);
}

namespace {

// An exception in an input: its state, then the message.
void EchecSaisie(const std::exception& AErreur) {
  // The state changes before the message is shown, so a loss of focus meanwhile no longer finds
  // esInit and cannot turn the error into a validation.
  G::SetEtatSaisie(E::esError);
  const auto* erreur = dynamic_cast<const Exception*>(&AErreur);
  AfficherErreurSansTitre(erreur ? erreur->Message() : QString::fromLocal8Bit(AErreur.what()));
}

// The password's character of the cells.
class TStyleMotDePasse : public QProxyStyle {
 public:
  int styleHint(StyleHint AIndice, const QStyleOption* AOption, const QWidget* AWidget,
                QStyleHintReturn* ARetour) const override {
    if (AIndice == SH_LineEdit_PasswordCharacter) return u'*';
    return QProxyStyle::styleHint(AIndice, AOption, AWidget, ARetour);
  }
};

// One input's field, registered while it lives; the form's key preview off
// meanwhile (unless asked not to touch it).
template <class TChamp>
class TSaisieEnCours {
 public:
  // The field becomes a child of AParent, so its rectangle is in AParent's coordinates. FForme
  // stays null when AApercu is false or when the window is not a TQSCustomFormArrondie, and the
  // preview is then left alone.
  TSaisieEnCours(QWidget* AParent, bool AApercu) : Champ(new TChamp(AParent)) {
    if (AApercu) FForme = dynamic_cast<TQSCustomFormArrondie*>(AParent->window());
    if (FForme) {
      // The previous setting is kept so that the destructor gives back what was found, which may
      // already have been off.
      FApercu = FForme->KeyPreview();
      FForme->SetKeyPreview(false);
    }
    // focusOutEvent() compares itself with this registration; an unregistered field would not
    // validate when the focus leaves it.
    G::AffecterControleDynamiqueSaisie(Champ);
  }
  ~TSaisieEnCours() {
    if (FForme) FForme->SetKeyPreview(FApercu);
    // Unregistered before it is deleted, so that the singleton does not go on pointing to a
    // destroyed field.
    G::AffecterControleDynamiqueSaisie(nullptr);
    delete Champ;
  }
  TSaisieEnCours(const TSaisieEnCours&) = delete;
  TSaisieEnCours& operator=(const TSaisieEnCours&) = delete;

  // Shows the field and takes the focus when it can.
  void Montrer() {
    Champ->show();
    if (Champ->isEnabled() && Champ->window()->isVisible()) Champ->setFocus(Qt::OtherFocusReason);
  }
  // The field's events until the state leaves esInit.
  static void Boucler() {
    // The loop is nested in the caller: timers, paints and other controls go on working during the
    // input. WaitForMoreEvents sleeps until something arrives, and the state is looked at again
    // after each round of events.
    QEventLoop boucle;
    while (G::EtatSaisie() == E::esInit) boucle.processEvents(QEventLoop::WaitForMoreEvents);
  }

  TChamp* Champ;

 private:
  QPointer<TQSCustomFormArrondie> FForme;
  bool FApercu = true;
};

// The two validations that no key caused. The text and integer inputs turn them into a
// cancellation when the content is unchanged, if asked to, whereas a key validates it as it is.
bool EstValidationSansTouche(E AEtat) {
  return AEtat == E::esValidationParClickAilleurs || AEtat == E::esValidationParSortirSiEnSaisie;
}
bool EstEchec(E AEtat) { return AEtat == E::esAnnulation || AEtat == E::esError; }

// AGenre goes to the facade as it is: 0 from the text input, 2 from the hour and integer inputs. A
// control that is not a facade, or a null one, raises EIntfCastError before a field has been
// created.
QRect RectangleFacade(QWidget* AControle, int AGenre) {
  auto* facade = dynamic_cast<IControleFacadeEdition*>(AControle);
  if (!facade) throw EIntfCastError(Saisies_RS_SansRectangleEdition());
  return facade->RectangleEdition(AGenre);
}

}  // namespace

// ---------------------------------------------------------------------------

template <class TBase>
TChampSaisieDynamique<TBase>::TChampSaisieDynamique(QWidget* AParent) : TBase(AParent) {
  this->hide();
  this->setFrame(false);
  this->setProperty(ProprieteTouchesVoulues, true);
  FFonctionToucheValidation = ToucheValidationRetour;
  // This is what makes the waiting loops wait. It also wipes the outcome of an earlier input, so
  // that outcome must be read before another field is created.
  G::SetEtatSaisie(E::esInit);
}

template <class TBase>
TChampSaisieDynamique<TBase>::~TChampSaisieDynamique() = default;

template <class TBase>
void TChampSaisieDynamique<TBase>::SetFonctionToucheValidation(TypeFonctionToucheValidation AFonction) {
  // An empty function is replaced by the default, Return or Enter, because keyPressEvent() calls
  // it without testing it.
  FFonctionToucheValidation = AFonction ? std::move(AFonction) : TypeFonctionToucheValidation(ToucheValidationRetour);
}

template <class TBase>
void TChampSaisieDynamique<TBase>::Placer(const QRect& ARect, bool AInvalider) {
  // An empty rectangle hides the field and leaves its geometry as it was.
  if (ARect.isEmpty()) {
    this->hide();
    return;
  }
  this->update();
  this->setGeometry(ARect);
  if (AInvalider) this->update();
  // The focus is taken here if the field is already shown. An input that places its field before
  // showing it gets the focus from Montrer() instead.
  if (this->isVisible() && this->isEnabled()) this->setFocus(Qt::OtherFocusReason);
}

template <class TBase>
bool TChampSaisieDynamique<TBase>::event(QEvent* AEvenement) {
  try {
    // QWidget::event() would use Tab and Backtab to move the focus, so these keys are caught first
    // and sent to keyPressEvent(). An event of another type for which ToucheVoulue() gives a key
    // is accepted without being acted on.
    if (QKeyEvent* touche = ToucheVoulue(AEvenement, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Return, Qt::Key_Enter,
                                                      Qt::Key_Escape, Qt::Key_Left, Qt::Key_Right})) {
      if (AEvenement->type() == QEvent::KeyPress) keyPressEvent(touche);
      touche->accept();
      return true;
    }
    return TBase::event(AEvenement);
  } catch (const std::exception& erreur) {
    // Qt does not support exceptions passing through its event dispatch. Caught here, the
    // exception becomes esError, which ends the waiting loop and makes the input return false.
    EchecSaisie(erreur);
    return true;
  }
}

template <class TBase>
void TChampSaisieDynamique<TBase>::keyPressEvent(QKeyEvent* AEvenement) {
  const int touche = AEvenement->key();
  // Escape cancels before the validation function is asked, so no choice of function can take it
  // over.
  if (touche == Qt::Key_Escape) {
    G::SetEtatSaisie(E::esAnnulation);
    AEvenement->accept();
    return;
  }
  // With a selection neither edge counts as reached. After selectAll() on "12" the cursor is at 2,
  // yet Right drops the selection instead of validating. In an empty field both edges are reached
  // at once.
  const bool sansSelection = !this->hasSelectedText();
  const bool debut = sansSelection && this->cursorPosition() == 0;
  const bool fin = sansSelection && this->cursorPosition() == this->text().size();
  // With FVideEgalAnnulation, an empty field is not validated by a key: the state stays esInit and
  // the key goes on to ToucheNonTraitee() like an ordinary one.
  if (FFonctionToucheValidation(touche, AEvenement->modifiers(), debut, fin, FToucheValidation) &&
      !(FVideEgalAnnulation && EstVide())) {
    G::SetEtatSaisie(E::esValidationParClavier);
    AEvenement->accept();
    return;
  }
  ToucheNonTraitee(AEvenement);
}

template <class TBase>
void TChampSaisieDynamique<TBase>::focusInEvent(QFocusEvent* AEvenement) {
  TBase::focusInEvent(AEvenement);
  // Done after the base handler, which may set a selection of its own. The first character typed
  // then replaces the whole text.
  if (FAutoSelect) this->selectAll();
}

template <class TBase>
void TChampSaisieDynamique<TBase>::focusOutEvent(QFocusEvent* AEvenement) {
  TBase::focusOutEvent(AEvenement);
  // Leaving the field for another control; not for a menu or another window
  // (a message shown during the input).
  const Qt::FocusReason raison = AEvenement->reason();
  // The test on esInit keeps an outcome already reached: hiding the field after Return or Escape
  // also takes its focus away, and must not turn that outcome into a click elsewhere.
  if (raison != Qt::PopupFocusReason && raison != Qt::ActiveWindowFocusReason &&
      G::ControleDynamiqueSaisie() == static_cast<IControleDynamiqueSaisie*>(this) && G::EtatSaisie() == E::esInit)
    G::SetEtatSaisie(E::esValidationParClickAilleurs);
}

// The member bodies are in this source file, so each base class in use has to be instantiated
// here; a new one without its line would fail at link time.
template class TChampSaisieDynamique<QLineEdit>;
template class TChampSaisieDynamique<TQSEditHeure>;
template class TChampSaisieDynamique<TQSEditEntier>;

void TChampsSaisieSimple::ToucheNonTraitee(QKeyEvent* AEvenement) {
  const QString texte = AEvenement->text();
  // The override sees single printable characters. Backspace, whose text is a control character,
  // and the arrows, which have no text, go straight to QLineEdit.
  if (!FProcKeyOverride || texte.size() != 1 || !texte[0].isPrint()) {
    QLineEdit::keyPressEvent(AEvenement);
    return;
  }
  QChar caractere = texte[0];
  FProcKeyOverride(caractere);
  AEvenement->accept();
  // The override refuses a character by setting it to null: the key is already accepted and
  // nothing is inserted.
  if (caractere.isNull()) return;
  if (caractere == texte[0]) {
    QLineEdit::keyPressEvent(AEvenement);
    return;
  }
  // A replaced character travels in a new event with key code 0, so that its text alone counts. If
  // the override turns "." into ",", the field receives ",".
  QKeyEvent change(QEvent::KeyPress, 0, AEvenement->modifiers(), QString(caractere));
  QLineEdit::keyPressEvent(&change);
}

// ---------------------------------------------------------------------------

bool SaisieChaine(QWidget* AParent, const QRect& ARect, int AMaxLength, bool AAutoSelect, bool AVideEgalAnnulation,
                  const TypeFonctionToucheValidation& AFonction, TypeToucheDeValidation& AToucheValidation,
                  QString& ATexte, const TypeProcKeyOverride& AKeyOverride, bool AAnnulerSiInchange) {
  // Comes before the field is created, since creating it resets the shared state. When this
  // returns true, ATexte and AToucheValidation are left untouched.
  if (G::SortirSiEnSaisie(false)) return false;
  TSaisieEnCours<TChampsSaisieSimple> saisie(AParent, true);
  TChampsSaisieSimple* champ = saisie.Champ;
  champ->resize(champ->width(), ARect.height());
  // Zero or less keeps QLineEdit's own limit. Set before the text, the limit also cuts the initial
  // value: with 5, "abcdefg" is shown as "abcde".
  if (AMaxLength > 0) champ->setMaxLength(AMaxLength);
  champ->setText(ATexte);
  champ->SetAutoSelect(AAutoSelect);
  champ->SetVideEgalAnnulation(AVideEgalAnnulation);
  champ->SetFonctionToucheValidation(AFonction);
  champ->SetProcKeyOverride(AKeyOverride);
  champ->Placer(ARect, true);
  saisie.Montrer();
  saisie.Boucler();
  champ->hide();
  AToucheValidation = champ->ToucheValidation();
  // Leaving without a key can still cancel. With AAnnulerSiInchange and "abc" unchanged, Return
  // gives true while a click elsewhere gives false.
  if (EstValidationSansTouche(G::EtatSaisie())) {
    if ((AVideEgalAnnulation && champ->text().isEmpty()) || (AAnnulerSiInchange && champ->text() == ATexte))
      G::SetEtatSaisie(E::esAnnulation);
  }
  if (EstEchec(G::EtatSaisie())) return false;
  // The text is written on success alone, whereas AToucheValidation has been set even for a
  // cancelled input.
  ATexte = champ->text();
  return true;
}

bool SaisieChaineDansFacade(QWidget* AControle, int AMaxLength, bool AAutoSelect, bool AVideEgalAnnulation,
                            const TypeFonctionToucheValidation& AFonction, TypeToucheDeValidation& AToucheValidation,
                            QString& ATexte, const TypeProcKeyOverride& AKeyOverride) {
  // Tested before the facade is asked for its rectangle; SaisieChaine() tests again before it
  // creates the field.
  if (G::SortirSiEnSaisie(false)) return false;
  const QRect rectangle = RectangleFacade(AControle, 0);
  return SaisieChaine(AControle, rectangle, AMaxLength, AAutoSelect, AVideEgalAnnulation, AFonction,
                      AToucheValidation, ATexte, AKeyOverride, true);
}

namespace {
bool EditionEnChaine(const TListeCellulesSaisie* AListe) {
  return AListe->EtatEdition() & TListeCellulesSaisie::EtatEditionCellules;
}
}  // namespace

bool SaisieChaineDansCellule(TListeCellulesSaisie* AListe, int ACol, int ARow, int AMaxLength, bool AAutoSelect,
                             bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                             TypeToucheDeValidation& AToucheValidation, QString& ATexte,
                             const TypeProcKeyOverride& AKeyOverride) {
  // While cells are edited in a chain, AFonction is ignored in favour of the list's keys, and an
  // unchanged text left by a click elsewhere counts as validated. Outside a chain, AFonction
  // applies and that same click cancels.
  const bool enChaine = EditionEnChaine(AListe);
  return SaisieChaine(AListe, AListe->RectangleCellule(ACol, ARow), AMaxLength, AAutoSelect, AVideEgalAnnulation,
                      enChaine ? TypeFonctionToucheValidation(ToucheValidationEditionListe) : AFonction,
                      AToucheValidation, ATexte, AKeyOverride, !enChaine);
}

bool SaisieMotDePasseDansCellule(TListeCellulesSaisie* AListe, int ACol, int ARow, int AMaxLength,
                                 bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                                 TypeToucheDeValidation& AToucheValidation, QString& ATexte) {
  if (G::SortirSiEnSaisie(false)) return false;
  const bool enChaine = EditionEnChaine(AListe);
  // The false leaves the form's key preview as it is, unlike the other inputs.
  TSaisieEnCours<TChampsSaisieSimple> saisie(AListe, false);
  TChampsSaisieSimple* champ = saisie.Champ;
  // A copy of the list's font: turning it black does not change the canvas the cells are drawn
  // with. The palette is set to black as well.
  TFont police = AListe->GetCanvas().Font();
  police.SetColor(clBlack);
  champ->setFont(police.EnQFont());
  QPalette palette = champ->palette();
  palette.setColor(QPalette::Text, Qt::black);
  champ->setPalette(palette);
  const QRect cellule = AListe->RectangleCellule(ACol, ARow);
  champ->resize(champ->width(), AListe->GetRowHeights(ARow));
  if (AMaxLength > 0) champ->setMaxLength(AMaxLength);
  champ->setText(ATexte);
  champ->SetAutoSelect(true);
  auto* style = new TStyleMotDePasse;
  // QWidget::setStyle() does not take ownership, so the style is made a child of the field and
  // goes away with it.
  style->setParent(champ);
  champ->setStyle(style);
  champ->setEchoMode(QLineEdit::Password);
  champ->SetVideEgalAnnulation(AVideEgalAnnulation);
  champ->SetFonctionToucheValidation(enChaine ? TypeFonctionToucheValidation(ToucheValidationEditionListe)
                                              : AFonction);
  champ->Placer(cellule, true);
  saisie.Montrer();
  saisie.Boucler();
  champ->hide();
  AToucheValidation = champ->ToucheValidation();
  // A click elsewhere is not examined further here: an unchanged or empty password is returned as
  // validated, even with AVideEgalAnnulation, which acts on the keys alone.
  if (EstEchec(G::EtatSaisie())) return false;
  ATexte = champ->text();
  return true;
}

bool SaisieHeure(QWidget* AParent, const QRect& ARect, QChar ASeparateur, bool AAutoSelect, bool AVideEgalAnnulation,
                 const TypeFonctionToucheValidation& AFonction, TypeToucheDeValidation& AToucheValidation,
                 TDateTime& AHeure, QString& ATexte) {
  // Cleared first, so ATexte is empty whenever the function returns false, while AHeure keeps its
  // value.
  ATexte.clear();
  if (G::SortirSiEnSaisie(false)) return false;
  TSaisieEnCours<TChampsSaisieHeure> saisie(AParent, true);
  TChampsSaisieHeure* champ = saisie.Champ;
  champ->SetSeparateur(ASeparateur);
  champ->SetAutoSelect(AAutoSelect);
  champ->resize(champ->width(), ARect.height());
  champ->SetHeure(AHeure);
  champ->deselect();
  champ->setCursorPosition(int(champ->text().size()));
  champ->SetVideEgalAnnulation(AVideEgalAnnulation);
  champ->SetFonctionToucheValidation(AFonction);
  // Shown before it is placed, the other way round from the text input, so Placer() finds the
  // field visible and gives it the focus again.
  saisie.Montrer();
  champ->Placer(ARect, true);
  saisie.Boucler();
  champ->hide();
  AToucheValidation = champ->ToucheValidation();
  // Emptiness is the one test made here: an unchanged hour left by a click elsewhere is validated.
  if (EstValidationSansTouche(G::EtatSaisie()) && AVideEgalAnnulation && champ->EstVide())
    G::SetEtatSaisie(E::esAnnulation);
  if (EstEchec(G::EtatSaisie())) return false;
  try {
    // Reading the hour may raise an exception. AHeure is assigned afterwards, so it keeps its old
    // value; the error is shown, the state becomes esError and the input returns false.
    const TDateTime heure = champ->GetHeure();
    AHeure = heure;
  } catch (const std::exception& erreur) {
    EchecSaisie(erreur);
    return false;
  }
  ATexte = champ->text();
  return true;
}

bool SaisieHeureDansFacade(QWidget* AControle, QChar ASeparateur, bool AAutoSelect, bool AVideEgalAnnulation,
                           const TypeFonctionToucheValidation& AFonction, TypeToucheDeValidation& AToucheValidation,
                           TDateTime& AHeure, QString& ATexte) {
  ATexte.clear();
  // ATexte is already cleared at this point, so a refused input returns an empty text here too.
  if (G::SortirSiEnSaisie(false)) return false;
  const QRect rectangle = RectangleFacade(AControle, 2);
  return SaisieHeure(AControle, rectangle, ASeparateur, AAutoSelect, AVideEgalAnnulation, AFonction,
                     AToucheValidation, AHeure, ATexte);
}

bool SaisieEntierAvecVide(QWidget* AParent, const QRect& ARect, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                          bool AAutoSelect, bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                          TypeToucheDeValidation& AToucheValidation, int32_t& AValeur, bool& AVide,
                          bool AVideAutorise, bool AIndetermine, const QString& AMessage, bool AAnnulerSiInchange) {
  if (G::SortirSiEnSaisie(false)) return false;
  TSaisieEnCours<TChampsSaisieEntier> saisie(AParent, true);
  TChampsSaisieEntier* champ = saisie.Champ;
  champ->SetVideAutorise(AVideAutorise);
  champ->SetBornes(ANegatifAutorise, AMin, AMax);
  // The indeterminate text wins over the other two contents. AVide counts on entry just when
  // AVideAutorise is set; otherwise AValeur is shown.
  if (AIndetermine)
    champ->AfficherTexteIndetermine();
  else if (AVideAutorise && AVide)
    champ->setText(QString());
  else
    champ->SetValeur(AValeur);
  // Kept to put the field back after a value out of bounds.
  const QString texteInitial = champ->text();
  champ->resize(champ->width(), ARect.height());
  champ->SetAutoSelect(AAutoSelect);
  champ->SetVideEgalAnnulation(AVideEgalAnnulation);
  champ->SetFonctionToucheValidation(AFonction);
  champ->Placer(ARect, true);
  saisie.Montrer();
  QEventLoop boucle;
  // Boucler() is not used because a refused value sets the state back to esInit and the input goes
  // on in the same field.
  do {
    boucle.processEvents(QEventLoop::WaitForMoreEvents);
    // In a do-while, continue jumps to the condition at the bottom: esInit waits again, while a
    // cancellation or an error leaves the loop without the value being examined.
    const E etat = G::EtatSaisie();
    // An error ends the input whatever the value.
    if (etat == E::esInit || etat == E::esAnnulation || etat == E::esError) continue;
    // Validating the indeterminate text means that no number was entered, so it cancels, even with
    // Return.
    if (champ->EstTexteIndetermine()) {
      G::SetEtatSaisie(E::esAnnulation);
    } else if (!champ->ValeurDansBornes()) {
      // An input ended through SortirSiEnSaisie() cannot go on, so a value out of bounds cancels
      // it without a message.
      if (etat == E::esValidationParSortirSiEnSaisie) {
        G::SetEtatSaisie(E::esAnnulation);
        continue;
      }
      // Without a message from the caller, bounds of 1 and 99 give "Le nombre saisi doit être
      // compris entre 1 et 99."
      const QString message = AMessage.isEmpty() ? Format(Saisies_RS_ErreurMinMaxEntier(), AMin, AMax) : AMessage;
      AfficherErreurSaisie(Saisies_RS_TitreEntreeInvalide(), message);
      // focusWidget() still names the field while another window is active, so this tells a key
      // from a click elsewhere. With bounds 1 to 10 and 5 at the start, 50 and Return bring back
      // 5, selected, and the input goes on; 50 and a click on another control that takes the focus
      // cancel it.
      if (champ->window()->focusWidget() == champ && champ->isVisible()) {
        champ->setText(texteInitial);
        G::SetEtatSaisie(E::esInit);
        champ->selectAll();
      } else {
        G::SetEtatSaisie(E::esAnnulation);
      }
    }
  } while (G::EtatSaisie() == E::esInit);
  champ->hide();
  AToucheValidation = champ->ToucheValidation();
  if (EstValidationSansTouche(G::EtatSaisie())) {
    // The parsed number is compared, not the text, so the same value typed differently counts as
    // unchanged.
    if ((AVideEgalAnnulation && champ->text().isEmpty()) || (AAnnulerSiInchange && champ->Valeur() == AValeur))
      G::SetEtatSaisie(E::esAnnulation);
  }
  if (EstEchec(G::EtatSaisie())) return false;
  AValeur = champ->Valeur();
  AVide = champ->text().isEmpty();
  return true;
}

bool SaisieEntier(QWidget* AParent, const QRect& ARect, bool ANegatifAutorise, int32_t AMin, int32_t AMax,
                  bool AAutoSelect, bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                  TypeToucheDeValidation& AToucheValidation, int32_t& AValeur, bool AIndetermine,
                  const QString& AMessage, bool AAnnulerSiInchange) {
  // A placeholder: with AVideAutorise false it is ignored on entry, and what comes back in it is
  // dropped.
  bool vide = false;
  return SaisieEntierAvecVide(AParent, ARect, ANegatifAutorise, AMin, AMax, AAutoSelect, AVideEgalAnnulation,
                              AFonction, AToucheValidation, AValeur, vide, false, AIndetermine, AMessage,
                              AAnnulerSiInchange);
}

bool SaisieEntierDansFacade(QWidget* AControle, bool ANegatifAutorise, int32_t AMin, int32_t AMax, bool AAutoSelect,
                            bool AVideEgalAnnulation, const TypeFonctionToucheValidation& AFonction,
                            TypeToucheDeValidation& AToucheValidation, int32_t& AValeur, bool AIndetermine,
                            const QString& AMessage) {
  if (G::SortirSiEnSaisie(false)) return false;
  const QRect rectangle = RectangleFacade(AControle, 2);
  // The final true makes a click elsewhere on an unchanged value cancel, as in the facade's text
  // input.
  return SaisieEntier(AControle, rectangle, ANegatifAutorise, AMin, AMax, AAutoSelect, AVideEgalAnnulation, AFonction,
                      AToucheValidation, AValeur, AIndetermine, AMessage, true);
}

}  // namespace ks
