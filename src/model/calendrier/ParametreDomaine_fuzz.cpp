// Fuzz target of the week-set array and parameter read in place. The first
// byte chooses the object; the rest is its stored form for the binary
// formatter. An array whose read is refused is left empty; what is read
// writes bytes that read and write again the same.
#include "core/testing/FuzzObjetsEnPlace.h"
#include "model/calendrier/ParametreDomaine.h"

namespace {

using namespace ks;

Ptr<IInterface> NouvelObjetDomaineFuzz(uint8_t AGenre) {
  TypeDomaine d;
  d.AjouterSemaine(3);
  if (AGenre % 2 == 0) {
    Ptr<TArrayOfDomaine> t = Nouveau<TArrayOfDomaine>(true);
    t->Ajouter(d);
    return t;
  }
  return TParametreDomaine::Creer(d, QStringLiteral("P"));
}

}  // namespace

KS_FUZZ(ParametreDomaine) { ks::fuzz::VerifierObjetEnPlace(NouvelObjetDomaineFuzz, Donnees, Taille); }

KS_FUZZ_GRAINES(ParametreDomaine) {
  using namespace ks;
  TypeDomaine d;
  d.AjouterIntervalle(1, 52);
  Ptr<TArrayOfDomaine> t = Nouveau<TArrayOfDomaine>(true);
  t->SetToujoursTrie(true);
  t->Ajouter(d);
  t->Ajouter(TypeDomaine());
  Graines.append(char(0) + ks::fuzz::EcrireObjetEnPlace(t.get()));
  Graines.append(char(1) + ks::fuzz::EcrireObjetEnPlace(TParametreDomaine::Creer(d, QStringLiteral("ADomaine")).get()));
}
