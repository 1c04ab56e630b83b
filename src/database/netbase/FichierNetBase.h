// What the base-file formatters see of the base file they serve: its name,
// its extension and the open file as a binary formatter. The base file object
// itself (opening modes, reading and writing the whole base, the command
// journal) builds on this interface.
#pragma once

#include <QString>

#include "core/objects/Interface.h"

namespace ks {

struct IBinaryFormatter;

struct IFichierNetBase : virtual IInterface {
  KS_INTERFACE(IFichierNetBase, "{9D2B6E41-3C7A-4F18-B5E0-7A4C1D8F2E63}")
  // The extension, with its dot (".kal").
  virtual QString GetExtension() = 0;
  // The full file name.
  virtual QString GetNomFichier() = 0;
  // The open file as a binary formatter; nil when the file is not open.
  virtual IBinaryFormatter* GetFichierOuvert() = 0;

 protected:
  ~IFichierNetBase() = default;
};

}  // namespace ks
