// Fuzz target of the parameter section of a planning base file: the first
// byte chooses the data version of the file (one of each version path:
// below 9.0.0, 9.x, 10.0.0, 10.0.1 to 10.x, 11.0.0, 11.0.1 to 11.x, 12.x),
// the rest is read as the section. A refused section leaves every set as it
// was; a section that reads writes back (in the current layout) to bytes
// that a base of the current version reads and writes again the same.
#include "core/testing/Fuzz.h"
#include "model/testing/NetParametresKSEssai.h"

namespace {

using namespace ks;

const TypeVersion& VersionCheminFuzzNPK(uint8_t AChoix) {
  static const TypeVersion versions[] = {{8, 5, 0, 0},  {9, 2, 0, 0},  {10, 0, 0, 0}, {10, 0, 3, 0},
                                         {11, 0, 0, 0}, {11, 0, 2, 0}, {12, 0, 2, 0}};
  return versions[AChoix % std::size(versions)];
}

}  // namespace

KS_FUZZ_GRAINES(NetParametresKS) {
  essai::TStandParametresNetBaseKS stand;
  Graines.append(QByteArray(1, char(6)) + stand.EcrireSection());
}

KS_FUZZ(NetParametresKS) {
  if (Taille < 1) return;
  essai::TStandParametresNetBaseKS stand(VersionCheminFuzzNPK(Donnees[0]));
  const QByteArray avant = stand.ImagesJeux();
  if (!stand.LireSection(fuzz::Octets(Donnees + 1, Taille - 1)).isEmpty()) {
    KS_FUZZ_VERIFIER(stand.ImagesJeux() == avant);
    return;
  }
  const QByteArray ecrit = stand.EcrireSection();
  essai::TStandParametresNetBaseKS relu;
  KS_FUZZ_VERIFIER(relu.LireSection(ecrit).isEmpty());
  KS_FUZZ_VERIFIER(relu.EcrireSection() == ecrit);
}
