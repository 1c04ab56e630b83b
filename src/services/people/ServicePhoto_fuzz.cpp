// Fuzz target of the check of a photo's bytes (a client's stream): any bytes
// give either a refusal with no JPEG, or a JPEG that the same check takes
// as it is.
#include <QByteArray>

#include "core/testing/Fuzz.h"
#include "services/people/ServicePhoto.h"

using namespace ks;

KS_FUZZ(ServicePhoto) {
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  QByteArray jpeg;
  if (!PhotoEnJPEG(TByteDynArray(octets.begin(), octets.end()), jpeg)) {
    KS_FUZZ_VERIFIER(jpeg.isEmpty());
    return;
  }
  KS_FUZZ_VERIFIER(!jpeg.isEmpty());
  QByteArray encore;
  KS_FUZZ_VERIFIER(PhotoEnJPEG(TByteDynArray(jpeg.begin(), jpeg.end()), encore));
  KS_FUZZ_VERIFIER(encore == jpeg);
}

KS_FUZZ_GRAINES(ServicePhoto) {
  // A bitmap of one pixel, a JPEG's start alone, text.
  Graines.append(QByteArray::fromHex("424D3A000000000000003600000028000000010000000100000001001800000000000400000013"
                                     "0B0000130B0000000000000000000080204000"));
  Graines.append(QByteArray::fromHex("FFD8FFE0"));
  Graines.append(QByteArrayLiteral("pas une image"));
}
