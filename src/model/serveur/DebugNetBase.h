// The debug collector of a planning base: the errors of every read and write
// of the base (the persisted base's error listener) are kept as text for the
// displayed-base manager, which takes them after a read (RecupererTraces);
// shown through the event journals (category "Base", title "Erreur Base de
// données") when the show flag is set; appended, in UTF-8, to the file that
// the command line's "logerreurbase" names.
//
// The file is created owner-only (read and write for the program's user);
// each error is appended whole and flushed, followed by a line break: after a
// crash the file holds every error but perhaps the last one's end.
//
// Threads: main thread. Ownership: a companion of the in-memory base, freed
// with it (after the persisted base, whose listener points to it); made by
// TDebugNetBase::Creer.
#pragma once

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TBaseXi;
class TNetBase;
struct IResultat;

KS_CHAINE_RESSOURCE_EXTERNE(DebugNetBase, ErreurBaseDeDonnees)

struct IDebugNetBase : virtual IInterface {
  KS_INTERFACE(IDebugNetBase, "{8E2F6A13-47C9-4D0B-9B51-2C7D0E34A6F8}")
  // Keeps, shows and logs the full text of AResultat (nothing for nil or an
  // empty text).
  virtual void SignalerErreurBase(IResultat* AResultat) = 0;
  // The text kept since the last call, then forgotten.
  virtual QString RecupererTraces() = 0;

 protected:
  ~IDebugNetBase() = default;
};

class TDebugNetBase : public TObjetInterfacable, public virtual IDebugNetBase {
  KS_CLASSE_DECLAREE(TDebugNetBase, TObjetInterfacable)
  KS_INTERFACES(IDebugNetBase)
 public:
  // Not self-freeing. AAfficher: the show flag.
  explicit TDebugNetBase(bool AAfficher) : TObjetInterfacable(false), FAfficher(AAfficher) {}

  // A collector made a companion of ABaseXi (owned by it) and set as the
  // error listener of ANetBase; answers it.
  static TDebugNetBase* Creer(TBaseXi& ABaseXi, TNetBase& ANetBase, bool AAfficher);
  // The collector of ABaseXi; nil when it has none.
  static TDebugNetBase* De(TBaseXi* ABaseXi);

  void SignalerErreurBase(IResultat* AResultat) override;
  QString RecupererTraces() override;

 private:
  // The persisted base's error listener.
  void SurErreurNetBase(TNetBase* ANetBase, IResultat* AResultat);

  bool FAfficher;
  QString FTraces;
};

}  // namespace ks
