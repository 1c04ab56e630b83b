// The clipboard as the import and export ends see it: its text, read and
// replaced. A program with a display registers its clipboard in the
// extension dictionary under IPressePapiers (the screen layer's form sits on
// the window system's clipboard); the server registers none, and the
// clipboard ends are then refused.
//
// Threads: the main thread (the extension dictionary's).
#pragma once

#include <QString>

#include "core/objects/Interface.h"

namespace ks {

struct IPressePapiers : virtual IInterface {
  KS_INTERFACE(IPressePapiers, "{0D88D80F-92F6-40E3-A9BA-E8A63B91980E}")
  // The clipboard's text; empty when it holds none.
  virtual QString GetTexte() = 0;
  // Replaces the clipboard's content by ATexte.
  virtual void SetTexte(const QString& ATexte) = 0;

 protected:
  ~IPressePapiers() = default;
};

// The clipboard the program registered. Raises EExceptionImportExport
// "Presse-papiers indisponible" when it registered none.
Ptr<IPressePapiers> PressePapiersImportExport();

}  // namespace ks
