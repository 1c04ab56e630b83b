// The program-wide state of the in-place inputs (Saisies.h): whether one is
// running, how the last one ended, and the mouse watch that ends it when the
// user clicks elsewhere. Any screen may ask whether an input runs
// (EstEnSaisie, to leave its shortcuts alone) or end it before it acts
// (SortirSiEnSaisie).
//
// The mouse watch is a filter of the application, installed while a field
// is registered: a press (any button), a double click, a release of the right
// or middle button, a press or a move over a window frame, on a widget that
// is neither the field nor inside it, ends the input as
// esValidationParClickAilleurs and is swallowed: it reaches nothing. While
// another modal window is up (a message shown during the input), the field's
// window counts as disabled and every click passes.
//
// Threads: the interface thread.
#pragma once

#include <cstdint>

#include "core/objects/Interface.h"

class QWidget;

namespace ks {

// The state of the current or the last input.
enum class TEtatSaisie : uint8_t {
  esInit,                           // running
  esAnnulation,                     // cancelled
  esError,                          // an exception was raised during it
  esValidationParClavier,           // a validation key
  esValidationParClickAilleurs,     // a click elsewhere, or the field left
  esValidationParSortirSiEnSaisie,  // the program asked to leave it
};

// The key that validated an input.
enum class TypeToucheDeValidation : uint8_t {
  tvAucune,
  tvRetour,
  tvTabulationAvant,
  tvTabulationArriere,
  tvFlecheHaut,
  tvFlecheBas,
  tvDebut,
  tvFin,
  tvPageHaut,
  tvPageBas,
  tvFlecheGauche,
  tvFlecheDroite,
};

// An in-place field as the input state sees it.
struct IControleDynamiqueSaisie : virtual IInterface {
  KS_INTERFACE(IControleDynamiqueSaisie, "{58366D2B-98DB-4F02-993B-22A3F5383FA0}")
  virtual bool EstVisible() = 0;
  // The field's widget.
  virtual QWidget* GetHandle() = 0;
  // Nothing typed: an empty text (the time field: its blank mask).
  virtual bool EstVide() = 0;

 protected:
  ~IControleDynamiqueSaisie() = default;
};

class TSingletonGestionSaisies {
 public:
  TSingletonGestionSaisies() = delete;

  static TEtatSaisie EtatSaisie();
  // esInit clears the keyboard flag, esValidationParClavier sets it.
  static void SetEtatSaisie(TEtatSaisie AEtat);
  // A field is registered and visible.
  static bool EstEnSaisie();
  // When an input runs: esAnnulation with AAbandonner, else
  // esValidationParSortirSiEnSaisie (its loop ends at its next event);
  // whether one ran.
  static bool SortirSiEnSaisie(bool AAbandonner);
  // Registers the field (state esInit, the mouse watch installed) or, with
  // nil, unregisters it (the watch removed). Not counted: the field outlives
  // its registration.
  static void AffecterControleDynamiqueSaisie(IControleDynamiqueSaisie* AControle);
  static IControleDynamiqueSaisie* ControleDynamiqueSaisie();
  static bool SaisieTermineeAvecClavier();
  // The mouse watch's rule: AClique is the field AChamp or inside it, or
  // AChamp's window is disabled or under another modal window.
  static bool EstDansControle(QWidget* AClique, QWidget* AChamp);
};

}  // namespace ks
