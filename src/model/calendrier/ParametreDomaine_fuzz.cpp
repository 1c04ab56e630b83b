// Fuzz target of the week-set array and parameter read in place. The first
// byte chooses the object; the rest is its stored form for the binary
// formatter. An array whose read is refused is left empty; what is read
// writes bytes that read and write again the same.
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/Fuzz.h"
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

QByteArray EcrireObjetDomaineFuzz(IInterface* AObjet) {
  auto* flux = new TMemoryStream;
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  TFSTout::Class().SerialiserObjet(AObjet, f.get());
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

bool LireObjetDomaineFuzz(IInterface* AObjet, const QByteArray& AOctets) {
  auto* flux = new TMemoryStream(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  try {
    TFSTout::Class().DeserialiserObjet(AObjet, f.get());
  } catch (const Exception&) {
    return false;
  }
  return true;
}

}  // namespace

KS_FUZZ(ParametreDomaine) {
  if (Taille == 0) return;
  const Ptr<IInterface> objet = NouvelObjetDomaineFuzz(Donnees[0]);
  if (!LireObjetDomaineFuzz(objet.get(), ks::fuzz::Octets(Donnees + 1, Taille - 1))) {
    if (auto* tableau = dynamic_cast<ks::TCustomArray*>(objet.get()))
      KS_FUZZ_VERIFIER(tableau->GetNombreElements() == 0);
    return;
  }
  const QByteArray ecrit = EcrireObjetDomaineFuzz(objet.get());
  const Ptr<IInterface> relu = NouvelObjetDomaineFuzz(Donnees[0]);
  KS_FUZZ_VERIFIER(LireObjetDomaineFuzz(relu.get(), ecrit));
  KS_FUZZ_VERIFIER(EcrireObjetDomaineFuzz(relu.get()) == ecrit);
}

KS_FUZZ_GRAINES(ParametreDomaine) {
  using namespace ks;
  TypeDomaine d;
  d.AjouterIntervalle(1, 52);
  Ptr<TArrayOfDomaine> t = Nouveau<TArrayOfDomaine>(true);
  t->SetToujoursTrie(true);
  t->Ajouter(d);
  t->Ajouter(TypeDomaine());
  Graines.append(char(0) + EcrireObjetDomaineFuzz(t.get()));
  Graines.append(char(1) + EcrireObjetDomaineFuzz(TParametreDomaine::Creer(d, QStringLiteral("ADomaine")).get()));
}
