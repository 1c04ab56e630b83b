// A test object that counts its destructions, to see what a container or a
// parameter frees and when. Only tests include it.
#pragma once

#include <cstdint>

#include "core/objects/Objet.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Stream.h"

namespace ks::test {

class TSondeDestruction : public TObject {
  KS_CLASSE(TSondeDestruction, TObject)
 public:
  explicit TSondeDestruction(int32_t& ADetruits) : FDetruits(ADetruits) {}
  ~TSondeDestruction() override { ++FDetruits; }

 private:
  int32_t& FDetruits;
};

// A serialisable object made to be freed explicitly (as an order is), readable
// by its name; Vivants counts those made and not yet destroyed.
class TObjetLuEssai : public TObjetSerialisable {
  KS_CLASSE(TObjetLuEssai, TObjetSerialisable)
 public:
  explicit TObjetLuEssai(bool AutoLiberation = false) : TObjetSerialisable(AutoLiberation) { ++Vivants; }
  static inline int32_t Vivants = 0;

 protected:
  void Destroy() override {
    --Vivants;
    TObjetSerialisable::Destroy();
  }
};

// AObjet written by a binary formatter, then read back by it: the object read
// (nil when the read was refused); ACoupe bytes are cut off the end first.
inline Ptr<IInterface> EcrireEtRelire(IInterface* AObjet, int64_t ACoupe = 0) {
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  formateur->EcrireObjet(AObjet, TFSTout::Class());
  TStream* flux = formateur->GetFlux();
  if (ACoupe > 0) flux->SetSize(flux->Size() - ACoupe);
  flux->SetPosition(0);
  try {
    return formateur->LireObjet(TFSTout::Class());
  } catch (const Exception&) {
  }
  return nullptr;
}

}  // namespace ks::test
