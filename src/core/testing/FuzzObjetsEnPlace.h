// What the fuzz targets of objects read in place share: the object's stored
// form for the binary formatter, written and read, and the round trip every
// such target checks.
#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/TableauxSerialisables.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"

namespace ks::fuzz {

// AObjet's stored form.
inline QByteArray EcrireObjetEnPlace(IInterface* AObjet) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  TFSTout::Class().SerialiserObjet(AObjet, f.get());
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

// Reads AOctets into AObjet; false when refused.
inline bool LireObjetEnPlace(IInterface* AObjet, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  try {
    TFSTout::Class().DeserialiserObjet(AObjet, f.get());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

// The first byte chooses the object (ANouvel(byte)); the rest is read into
// it. An array whose read is refused is left empty; what is read writes
// bytes that read and write again the same.
template <class FNouvel>
void VerifierObjetEnPlace(FNouvel&& ANouvel, const uint8_t* ADonnees, size_t ATaille) {
  if (ATaille == 0) return;
  const Ptr<IInterface> objet = ANouvel(ADonnees[0]);
  if (!LireObjetEnPlace(objet.get(), Octets(ADonnees + 1, ATaille - 1))) {
    if (auto* tableau = dynamic_cast<TCustomArray*>(objet.get())) KS_FUZZ_VERIFIER(tableau->GetNombreElements() == 0);
    return;
  }
  const QByteArray ecrit = EcrireObjetEnPlace(objet.get());
  const Ptr<IInterface> relu = ANouvel(ADonnees[0]);
  KS_FUZZ_VERIFIER(LireObjetEnPlace(relu.get(), ecrit));
  KS_FUZZ_VERIFIER(EcrireObjetEnPlace(relu.get()) == ecrit);
}

}  // namespace ks::fuzz
