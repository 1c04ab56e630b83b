// Names for copies: "<origin> - Copie", then "<origin> - Copie  (2)", ...
// (or "<origin> (1)", "<origin> (2)" with numbers only), cut to a maximum
// length from the end of the origin so that the suffix stays whole.
//
// Threads: any; a generator belongs to its caller.
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

class TNomCopie {
 public:
  // AUniquementNumero: no copy text, only the number.
  void Init(const QString& ANomOrigine, const QString& ANomLecteurEtRepertoire, const QString& ANomExtension,
            int32_t ATailleMaxi, int32_t ANombreMaxEssai, bool AUniquementNumero);
  // The next candidate (one more attempt), trimmed at both ends; empty with
  // an empty origin or a maximum length below the copy text's length + 4.
  QString ProchainNomDestination();
  // The attempts made reached the maximum.
  bool NombreMaximalEssaiAtteint() const { return FEssai >= FNombreMaxEssai; }

  const QString& NomRepertoire() const { return FNomRepertoire; }
  const QString& NomExtension() const { return FNomExtension; }

 private:
  QString FNomOrigine;
  QString FNomRepertoire;
  QString FNomExtension;
  int32_t FEssai = 0;
  QString FChaineCopie;
  int32_t FTailleMaxi = 0;
  int32_t FNombreMaxEssai = 0;
};

}  // namespace ks
