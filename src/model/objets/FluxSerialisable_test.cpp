#include "model/objets/FluxSerialisable.h"

#include <gtest/gtest.h>

#include "core/objects/MetaInfo.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"

namespace ks {
namespace {

TEST(FluxSerialisable, ReluAvecLesMemesOctetsEtLaMemePosition) {
  test::Banc<TBinaryFormatter> banc;
  Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
  const char octets[] = "abcdefghij";
  flux->Flux().Write(octets, 10);
  flux->Flux().SetPosition(5);
  flux->Serialiser(banc.formateur, TFSTout::Class());
  EXPECT_EQ(flux->Flux().Position(), 5);
  EXPECT_EQ(banc.Hexa(), QStringLiteral("0A 00 00 00 00 00 00 00 61 62 63 64 65 66 67 68 69 6A 05 00 00 00 00 00 00 00"));

  banc.Relire();
  Ptr<TFluxSerialisable> relu = Nouveau<TFluxSerialisable>();
  relu->Deserialiser(banc.formateur, TFSTout::Class());
  EXPECT_EQ(relu->Flux().Contenu(), flux->Flux().Contenu());
  EXPECT_EQ(relu->Flux().Position(), 5);
}

// A length past the bytes held, or a position outside the content, is a read
// error that leaves the stream as it was.
TEST(FluxSerialisable, LectureRefuseeNeChangeRien) {
  const char* cas[] = {
      "FF FF FF FF FF FF FF 7F 61",                          // length far past the end
      "FF FF FF FF FF FF FF FF",                             // negative length
      "02 00 00 00 00 00 00 00 61 62 03 00 00 00 00 00 00 00",  // position past the content
      "02 00 00 00 00 00 00 00 61 62 FF FF FF FF FF FF FF FF",  // negative position
  };
  for (const char* hexa : cas) {
    test::Banc<TBinaryFormatter> banc;
    banc.ChargerHexa(hexa);
    Ptr<TFluxSerialisable> flux = Nouveau<TFluxSerialisable>();
    flux->Flux().Write("xyz", 3);
    EXPECT_THROW(flux->Deserialiser(banc.formateur, TFSTout::Class()), EReadError) << hexa;
    EXPECT_EQ(flux->Flux().Size(), 3) << hexa;
    EXPECT_EQ(flux->Flux().Position(), 3) << hexa;
  }
}

// The class is known by its name once the model is initialised, and its
// instantiator makes a stream.
TEST(FluxSerialisable, InstanciableParSonNom) {
  Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TFLUXSERIALISABLE"));
  ASSERT_TRUE(meta);
  Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
  ASSERT_TRUE(instanciateur);
  TObject* objet = instanciateur->Instancier();
  EXPECT_EQ(objet->ClassName(), QStringLiteral("TFluxSerialisable"));
  LibererObjet(objet);
}

}  // namespace
}  // namespace ks
