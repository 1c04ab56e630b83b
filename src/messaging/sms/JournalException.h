// The exception journal: where a program that keeps one (registered in the
// extension dictionary under IJournalException) is told of the failures of
// outside exchanges. The server registers none: the routines then do nothing.
//
// Threads: the main thread (the dictionary finds nothing elsewhere).
#pragma once

#include <QString>

#include "core/objects/Interface.h"

namespace ks {

class Exception;

struct IJournalException : virtual IInterface {
  KS_INTERFACE(IJournalException, "{6C0E2B91-3D54-4F0A-9E7B-2A81C4D5F613}")
  // AException raised in the operation AOperation.
  virtual void JournaliserException(const Exception& AException, const QString& AOperation) = 0;
  // The error ATexte met in the operation AOperation.
  virtual void JournaliserErreur(const QString& ATexte, const QString& AOperation) = 0;

 protected:
  ~IJournalException() = default;
};

void JournaliserException(const Exception& AException, const QString& AOperation);
void JournaliserErreur(const QString& ATexte, const QString& AOperation);

}  // namespace ks
