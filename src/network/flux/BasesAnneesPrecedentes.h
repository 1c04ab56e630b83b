// The bases of the planning's previous years, as the streams of a base name
// them (FluxBase.h): a client that opened the base of an earlier year asks
// for its own parameter file of that base, or for the base itself, by the
// base's name.
//
// The server's answer (TGestionBasesAnneesPrecedentes): the bases of earlier
// years are the base files kept in the folder of the published base (rank 0
// of the open bases). A name is the bare name of one of them, with or
// without its ".kal" extension; it resolves to that file when it is a
// regular file (not a link, not a folder) other than the published base's
// own. Anything else names no base: a name with a folder part, "." or "..",
// a drive, a control character, another extension, a missing file, or no
// published base.
//
// Threads: the main thread. Ownership: counted.
#pragma once

#include <QString>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IGestionBasesAnneesPrecedentes : virtual IInterface {
  KS_INTERFACE(IGestionBasesAnneesPrecedentes, "{9BB1C223-38A4-4153-BF03-F59CE8F28D50}")
  // The base file of the previous year's base named ANom; empty when it names none.
  virtual QString CheminBaseAnneePrecedente(const QString& ANom) = 0;

 protected:
  ~IGestionBasesAnneesPrecedentes() = default;
};

class TGestionBasesAnneesPrecedentes : public TObjetInterfacable, public virtual IGestionBasesAnneesPrecedentes {
  KS_CLASSE_DECLAREE(TGestionBasesAnneesPrecedentes, TObjetInterfacable)
  KS_INTERFACES(IGestionBasesAnneesPrecedentes)
 public:
  TGestionBasesAnneesPrecedentes() : TObjetInterfacable(true) {}
  QString CheminBaseAnneePrecedente(const QString& ANom) override;
};

// The answer of the one registered in the extension dictionary; empty when
// none is registered.
QString CheminBaseAnneePrecedente(const QString& ANom);

}  // namespace ks
