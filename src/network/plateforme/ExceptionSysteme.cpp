#include "network/plateforme/ExceptionSysteme.h"

#include <cerrno>
#include <cstring>

#include "core/text/RoutinesTexte.h"

namespace ks {

QString SysErrorMessage(int ACode) {
  char tampon[256] = {};
  // The GNU form answers a pointer that may or may not be the buffer.
  const char* texte = strerror_r(ACode, tampon, sizeof tampon);
  return QString::fromLocal8Bit(texte ? texte : tampon);
}

Exception CreerExceptionSysteme(const QString& AFormat, int ACode) {
  return Exception(Format(AFormat, ACode, SysErrorMessage(ACode)));
}

Exception CreerExceptionDerniereErreur(const QString& AFormat) {
  const int code = errno;
  return CreerExceptionSysteme(AFormat, code);
}

}  // namespace ks
