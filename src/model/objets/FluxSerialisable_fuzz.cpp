// Fuzz target of the stored form of in-memory streams: any bytes are read or
// refused; a refused read leaves the stream as it was; what is read writes
// back to the very bytes it was read from.
#include <algorithm>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/Fuzz.h"
#include "model/objets/FluxSerialisable.h"

KS_FUZZ(FluxSerialisable) {
  using namespace ks;
  auto* entree = new TMemoryStream(std::vector<uint8_t>(Donnees, Donnees + Taille));
  Detenu<TBinaryFormatter> lecteur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, entree);
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  flux->Flux().Write("xyz", 3);
  try {
    flux->Deserialiser(lecteur.get(), TFSTout::Class());
  } catch (const Exception&) {
    KS_FUZZ_VERIFIER(flux->Flux().Size() == 3 && flux->Flux().Position() == 3);
    return;
  }
  const int64_t lus = entree->Position();
  auto* sortie = new TMemoryStream;
  Detenu<TBinaryFormatter> ecrivain = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, sortie);
  flux->Serialiser(ecrivain.get(), TFSTout::Class());
  KS_FUZZ_VERIFIER(sortie->Size() == lus);
  KS_FUZZ_VERIFIER(std::equal(sortie->Contenu().begin(), sortie->Contenu().end(), Donnees));
}

KS_FUZZ_GRAINES(FluxSerialisable) {
  using namespace ks;
  for (int32_t n : {0, 1, 10}) {
    auto* sortie = new TMemoryStream;
    Detenu<TBinaryFormatter> ecrivain = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, sortie);
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    for (int32_t i = 0; i < n; ++i) flux->Flux().Write("k", 1);
    flux->Flux().SetPosition(n / 2);
    flux->Serialiser(ecrivain.get(), TFSTout::Class());
    Graines.append(QByteArray(reinterpret_cast<const char*>(sortie->Memory()), qsizetype(sortie->Size())));
  }
}
