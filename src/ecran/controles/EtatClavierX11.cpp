// The keyboard state read from X11 (kept out of the unity build: the X
// headers define macros that would reach the other sources).
#include <QGuiApplication>

#include "ecran/controles/LabelVerrMaj.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace ks {

namespace {

class TEtatClavierX11 : public IEtatClavier {
 public:
  explicit TEtatClavierX11(Display* ADisplay) : FDisplay(ADisplay) {}
  std::optional<TEtatVerrMaj> EtatVerrMaj() override {
    if (!FDisplay) return std::nullopt;
    XkbStateRec etat{};
    // A failed query gives no state at all, so that it is not taken for an unlocked key.
    if (XkbGetState(FDisplay, XkbUseCoreKbd, &etat) != Success) return std::nullopt;
    TEtatVerrMaj resultat;
    // The lock and the key are separate facts: locked_mods holds the toggle, which stays on after
    // the key is released.
    resultat.Verrouillee = (etat.locked_mods & LockMask) != 0;
    char touches[32] = {};
    XQueryKeymap(FDisplay, touches);
    const KeyCode code = XKeysymToKeycode(FDisplay, XK_Caps_Lock);
    // The key map has one bit per key code, eight to a byte: code 66 is bit 2 of byte 8. Code 0
    // means that no key carries the symbol.
    resultat.Enfoncee = code != 0 && (touches[code / 8] & (1 << (code % 8))) != 0;
    return resultat;
  }

 private:
  // Borrowed: the class does not close it.
  Display* FDisplay;
};

class TEtatClavierAbsent : public IEtatClavier {
 public:
  std::optional<TEtatVerrMaj> EtatVerrMaj() override { return std::nullopt; }
};

}  // namespace

std::unique_ptr<IEtatClavier> EtatClavierX11(void* ADisplay) {
  return std::make_unique<TEtatClavierX11>(static_cast<Display*>(ADisplay));
}

IEtatClavier& EtatClavierApplication() {
  // Chosen once, at the first call, which must therefore come after the QGuiApplication exists.
  static const std::unique_ptr<IEtatClavier> etat = []() -> std::unique_ptr<IEtatClavier> {
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
      return EtatClavierX11(x11->display());
    return std::make_unique<TEtatClavierAbsent>();
  }();
  return *etat;
}

}  // namespace ks
