// Classes used only through their class methods, and the finalisation of the
// holders of process-wide state.
//
// A holder (TSingletonMetaInfo, the extension dictionary, ...) derives from
// TClasseFinalisable, declares a static Finaliser() that frees its state, and
// calls EnregistrerFinalisation(Class()) when it creates that state. At exit,
// ExecuterFinalisations() finalises the holders in the reverse order of their
// registration; holders registered during the pass are finalised too.
// Registration is safe from any thread; the pass runs on one thread.
#pragma once

#include "core/objects/Objet.h"

namespace ks {

// Base of classes of class methods only; nothing stops an instance being made.
class TClasseNonInstanciable : public TObject {
  KS_CLASSE_DECLAREE(TClasseNonInstanciable, TObject)
};

class TClasseFinalisableClass : public TClass {
 public:
  using TClass::TClass;
  // The class's Finaliser (its own, or the nearest inherited one).
  void Finaliser() const { FFinaliser(); }

  template <class T>
  static void Lier(TClasseFinalisableClass& m) {
    TClass::Lier<T>(m);
    m.FFinaliser = &T::Finaliser;
  }

 private:
  void (*FFinaliser)() = nullptr;
};

class TClasseFinalisable : public TClasseNonInstanciable {
  KS_CLASSE_META(TClasseFinalisable, TClasseNonInstanciable, TClasseFinalisableClass)
 public:
  // Appends a holder to the process-wide list.
  static void EnregistrerFinalisation(const TClasseFinalisableClass& Classe);
  // Frees the holder's state; each holder declares its own.
  static void Finaliser() {}
  // The finalisation pass: empties the list from its end, calling each
  // Finaliser (an Exception it raises is ignored; anything else propagates,
  // the holders not yet finalised staying registered). Holders registered
  // during the pass are finalised in it, up to 100 rounds of re-registration.
  static void ExecuterFinalisations();
  // How many holders wait for finalisation (tests).
  static int NombreEnregistres();
  // True while the finalisation pass runs (any thread may ask).
  static bool FinalisationEnCours();
};

}  // namespace ks
