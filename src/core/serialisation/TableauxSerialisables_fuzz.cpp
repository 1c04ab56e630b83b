// Fuzz target of the serialisable arrays and typed parameters read in place
// (what a reader does with an object it already has). The first byte chooses
// the object; the rest is its stored form for the binary formatter. An array
// whose read is refused is left empty; what is read writes bytes that read
// and write again the same.
#include "core/serialisation/Parametres.h"
#include "core/serialisation/TableauxSerialisables.h"
#include "core/testing/FuzzObjetsEnPlace.h"

namespace {

using namespace ks;

Ptr<IInterface> Nouvel(uint8_t AGenre) {
  switch (AGenre % 9) {
    case 0: {
      Ptr<TArrayOfString> t = Nouveau<TArrayOfString>(true);
      t->Ajouter(QStringLiteral("avant"));
      return t;
    }
    case 1: return TParametreBooleen::Creer(true, QStringLiteral("P"));
    case 2: return TParametreCardinal::Creer(7, QStringLiteral("P"));
    case 3: return TParametreInt64::Creer(7, QStringLiteral("P"));
    case 4: return TParametreInteger::Creer(7, QStringLiteral("P"));
    case 5: return TParametreIntegerArray::Creer({7}, QStringLiteral("P"));
    case 6: return TParametreReal::Creer(0.5, QStringLiteral("P"));
    case 7: {
      Ptr<TArrayOfCardinal> t = TArrayOfCardinal::Creer(false, true);
      t->Ajouter(7);
      return t;
    }
    default: return TParametreString::Creer(QStringLiteral("avant"), QStringLiteral("P"));
  }
}

}  // namespace

KS_FUZZ(TableauxSerialisables) { ks::fuzz::VerifierObjetEnPlace(Nouvel, Donnees, Taille); }

KS_FUZZ_GRAINES(TableauxSerialisables) {
  Ptr<TArrayOfString> tableau = Nouveau<TArrayOfString>(true);
  for (const char* s : {"été", "", "b", "a"}) tableau->Ajouter(QString::fromUtf8(s));
  tableau->Trier(0, TParametreInteger::Creer(1, QStringLiteral("Mode")).get());
  const Ptr<IInterface> objets[] = {
      tableau,
      TParametreBooleen::Creer(false, QStringLiteral("ABool")),
      TParametreCardinal::Creer(4294967295u, QStringLiteral("ACard")),
      TParametreInt64::Creer(INT64_MIN, QStringLiteral("AInt64")),
      TParametreInteger::Creer(-3, QStringLiteral("ANombre")),
      TParametreIntegerArray::Creer({1, -1, 7}, QStringLiteral("ATableau")),
      TParametreReal::Creer(-0.25, QStringLiteral("AReel")),
      TParametreString::Creer(QStringLiteral("Hélène"), QStringLiteral("ATexte")),
  };
  Ptr<TArrayOfCardinal> cardinaux = TArrayOfCardinal::Creer(false, true);
  for (uint32_t v : {9u, 0u, 4294967295u}) cardinaux->Ajouter(v);
  Graines.append(char(7) + ks::fuzz::EcrireObjetEnPlace(cardinaux.get()));
  for (uint8_t genre = 0; genre < 8; ++genre)
    Graines.append(char(genre == 7 ? 8 : genre) + ks::fuzz::EcrireObjetEnPlace(objets[genre].get()));
}
