// The serialisation context: the named objects and interfaces that a
// formatter carries while it reads or writes, for the objects of a stream
// that name something outside it (the data item a modification command
// targets, the table of a record snapshot, a live table's article). A
// formatter holds it through SetContexteSerialisation; readers ask it for
// what they need by name.
//
// Names are compared exactly (case-sensitive): "a" and "A" are two entries.
// Asking for a name that is not registered raises EListError; a descendant
// may answer more names than were registered.
//
// Threads: the thread of the formatter that carries it. Ownership: the
// context is self-freeing; it does not own the objects registered in it
// (whoever registers one keeps it alive while the context may answer it),
// and holds a counted reference on each registered interface until the name
// is removed or replaced or the context is destroyed.
#pragma once

#include <QHash>
#include <QString>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IContexteSerialisation : virtual IInterface {
  KS_INTERFACE(IContexteSerialisation, "{AC55D6EC-7940-45DF-97AC-D231B2F52276}")
  // The object registered under ANom; EListError when there is none.
  virtual TObject* GetObjet(const QString& ANom) = 0;
  // Registers AObjet under ANom, replacing what was there; nil removes the name.
  virtual void SetObjet(const QString& ANom, TObject* AObjet) = 0;
  // The interface registered under ANom; EListError when there is none.
  virtual void GetInterface(const QString& ANom, Ptr<IInterface>& AInterface) = 0;
  // Registers AInterface under ANom (counted), replacing what was there; nil removes the name.
  virtual void SetInterface(const QString& ANom, IInterface* AInterface) = 0;

 protected:
  ~IContexteSerialisation() = default;
};

class TContexteSerialisation : public TObjetInterfacable, public virtual IContexteSerialisation {
  KS_CLASSE_DECLAREE(TContexteSerialisation, TObjetInterfacable)
  KS_INTERFACES(IContexteSerialisation)
 public:
  // An empty, self-freeing context.
  TContexteSerialisation() : TObjetInterfacable(true) {}

  TObject* GetObjet(const QString& ANom) override;
  void SetObjet(const QString& ANom, TObject* AObjet) override;
  void GetInterface(const QString& ANom, Ptr<IInterface>& AInterface) override;
  void SetInterface(const QString& ANom, IInterface* AInterface) override;

 protected:
  // Releases the registered interfaces; the registered objects are left alone.
  void Destroy() override;

 private:
  QHash<QString, TObject*> FObjets;              // not owned
  QHash<QString, Ptr<IInterface>> FInterfaces;  // counted
};

}  // namespace ks
