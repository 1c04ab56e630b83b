// The TCP connection trace as the units that write into it see it: the
// tracer registered in the extension dictionary (the data server's, made by
// network/login/TraceurEvenementsTcp.h), and the free function the other
// units call, which writes nothing when no tracer is registered.
//
// The trace never holds a login or a password: a user is named by the
// user's ident.
//
// Threads: the main thread.
#pragma once

#include <QString>

#include "core/objects/Interface.h"

namespace ks {

struct ITraceurEvenementsTcp : virtual IInterface {
  KS_INTERFACE(ITraceurEvenementsTcp, "{80346874-B748-4633-9B7C-FADE9A181658}")
  virtual bool EstActif() = 0;
  // Switch the trace on or off, the choice kept in the store.
  virtual void Activer() = 0;
  virtual void Desactiver() = 0;
  // Both write ALigne only while the trace is on.
  virtual void Tracer(const QString& ALigne) = 0;
  virtual void TracerSiActif(const QString& ALigne) = 0;

 protected:
  ~ITraceurEvenementsTcp() = default;
};

// ALigne into the registered tracer, when there is one.
void TracerEvenementTcp(const QString& ALigne);

}  // namespace ks
