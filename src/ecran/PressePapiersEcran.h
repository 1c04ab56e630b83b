// The clipboard of a program with a display, for the import and export
// ends (importexport/engine/PressePapiers.h): the window system's clipboard
// through Qt. A screen program registers it at its start; the server, which
// has no display, does not, and its clipboard ends are refused.
//
// Threads: the interface thread (Qt's clipboard and the extension
// dictionary both belong to it).
#pragma once

#include "core/objects/ObjetInterfacable.h"
#include "importexport/engine/PressePapiers.h"

namespace ks {

class TPressePapiersEcran : public TObjetInterfacable, public virtual IPressePapiers {
  KS_CLASSE_DECLAREE(TPressePapiersEcran, TObjetInterfacable)
  KS_INTERFACES(IPressePapiers)
 public:
  TPressePapiersEcran() : TObjetInterfacable(true) {}
  // The clipboard's text; empty when it holds none, or without application.
  QString GetTexte() override;
  // Puts ATexte on the clipboard (nothing without application).
  void SetTexte(const QString& ATexte) override;
};

// Registers the window system's clipboard in the extension dictionary
// (REQUIRES: a QGuiApplication), and takes it out again.
void EnregistrerPressePapiersEcran();
void RetirerPressePapiersEcran();

}  // namespace ks
