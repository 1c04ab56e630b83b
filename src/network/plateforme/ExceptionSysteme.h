// Exceptions carrying a system error: an errno value and the system's text
// for it, filled into the caller's format.
//
// The format takes two arguments, the code (an integer) and the text, as in
// "Impossible de lire (0x%0:.8x) : %1:s". Threads: any.
#pragma once

#include <QString>

#include "core/objects/Exception.h"

namespace ks {

// The system's text for the error code ACode (strerror_r, in the language of
// the process's messages locale).
QString SysErrorMessage(int ACode);

// An Exception whose message is AFormat filled with ACode and its text.
Exception CreerExceptionSysteme(const QString& AFormat, int ACode);
// The same with the calling thread's errno.
Exception CreerExceptionDerniereErreur(const QString& AFormat);

}  // namespace ks
