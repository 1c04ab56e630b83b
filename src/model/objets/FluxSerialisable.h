// A byte stream in memory that travels through the formatters as a
// serialisable object: its content, then its position.
//
// Stored form: the length (Int64), the bytes, then the position (Int64).
// Reading checks the length against what the stream holds before taking
// memory, and the position against the length; a refused read leaves the
// stream as it was.
//
// Ownership and threads: a counted object (Nouveau) of one thread.
#pragma once

#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Stream.h"

namespace ks {

class TFluxSerialisable : public TObjetSerialisable {
  KS_CLASSE_DECLAREE(TFluxSerialisable, TObjetSerialisable)
 public:
  explicit TFluxSerialisable(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}

  // The bytes and the position.
  TMemoryStream& Flux() { return FFlux; }

  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 private:
  TMemoryStream FFlux;
};

}  // namespace ks
