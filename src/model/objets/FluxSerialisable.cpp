/*
 * Writes an in-memory stream through a formatter and reads it back, calling the base class first
 * in both directions. The two methods must keep the same sequence of fields. Reading fills locals
 * and touches the held stream only once every value has passed its check.
 */
#include "model/objets/FluxSerialisable.h"

#include <vector>

#include "core/serialisation/CustomFormateur.h"
#include "core/serialisation/Formatter.h"

namespace ks {

void TFluxSerialisable::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Serialiser(AFormateur, AFormat);
  const std::vector<uint8_t>& octets = FFlux.Contenu();
  AFormateur->EcrireInt64(int64_t(octets.size()));
  if (!octets.empty()) AFormateur->EcrireOctets(octets.data(), int32_t(octets.size()));
  AFormateur->EcrireInt64(FFlux.Position());
}

void TFluxSerialisable::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  TObjetSerialisable::Deserialiser(AFormateur, AFormat);
  int64_t taille = 0;
  if (AFormateur->LireInt64(taille) < 0) return;
  if (taille > INT32_MAX || !AFormateur->VerifierReste(taille)) {
    if (AFormateur->GetAvecExceptions()) throw TCustomFormateur::ErreurLecture();
    return;
  }
  std::vector<uint8_t> octets(static_cast<std::size_t>(taille));
  if (taille > 0 && AFormateur->LireOctets(octets.data(), int32_t(taille)) < 0) return;
  int64_t position = 0;
  if (AFormateur->LireInt64(position) < 0) return;
  // Equality is allowed: ten bytes with position 10 is a stream standing at its end.
  if (position < 0 || position > taille) {
    if (AFormateur->GetAvecExceptions()) throw TCustomFormateur::ErreurLecture();
    return;
  }
  // Everything read: the stream takes it at once.
  FFlux = TMemoryStream(std::move(octets));
  // The assignment above replaces the whole stream, so the position can only be set after it.
  FFlux.SetPosition(position);
}

KS_CLASSE_DEFINIE(TFluxSerialisable)

}  // namespace ks
