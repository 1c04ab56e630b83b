// Fuzz target of a peer's fingerprints (DeserialiserEmpreintes): any bytes
// give a list or the empty answer with size 0, never a crash or a huge
// allocation. A list read writes back to bytes that read to the same list and
// write again the same.
#include "core/testing/Fuzz.h"
#include "database/testing/SqueletteEssai.h"

namespace {

using namespace ks;

bool EmpreintesEgalesFuzz(const std::vector<TypeEmpreinteElementSquelette>& A,
                          const std::vector<TypeEmpreinteElementSquelette>& B) {
  if (A.size() != B.size()) return false;
  for (size_t i = 0; i < A.size(); ++i)
    if (A[i].Nom != B[i].Nom || A[i].Genre != B[i].Genre || A[i].Empreintes != B[i].Empreintes) return false;
  return true;
}

}  // namespace

KS_FUZZ(SqueletteNetFichier) {
  const auto [empreintes, taille] = essai::LireEmpreintes(fuzz::Octets(Donnees, Taille));
  if (taille == 0) {
    KS_FUZZ_VERIFIER(empreintes.empty());
    return;
  }
  KS_FUZZ_VERIFIER(taille >= 1 && taille <= TUtilitairesSqueletteNetFichier::TailleEmpreinteMax);
  for (const TypeEmpreinteElementSquelette& e : empreintes)
    for (const QByteArray& empreinte : e.Empreintes) KS_FUZZ_VERIFIER(empreinte.size() == taille);
  const QByteArray ecrit = essai::OctetsEmpreintes(taille, empreintes);
  const auto [relues, tailleRelue] = essai::LireEmpreintes(ecrit);
  KS_FUZZ_VERIFIER(tailleRelue == taille);
  KS_FUZZ_VERIFIER(EmpreintesEgalesFuzz(relues, empreintes));
  KS_FUZZ_VERIFIER(essai::OctetsEmpreintes(tailleRelue, relues) == ecrit);
}

KS_FUZZ_GRAINES(SqueletteNetFichier) {
  using G = TypeGenreElementSquelette;
  Graines.append(essai::OctetsEmpreintes(32, {}));
  Graines.append(essai::OctetsEmpreintes(
      32, {{"PARAMETRES", G::GES_ParametresBase, {QByteArray(32, 'a')}},
           {"SALLES", G::GES_NetDonnee, {QByteArray(32, 'b'), QByteArray(32, 'c')}},
           {"AMPHIS", G::GES_NetDonnee, {}}}));
  Graines.append(essai::OctetsEmpreintes(4, {{"Bé", G::GES_Commandes, {QByteArray(4, '\0')}}}));
}
