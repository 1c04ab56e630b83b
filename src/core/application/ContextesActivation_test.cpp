/*
 * Checks that the protocol set packs into one byte, with UDP as bit 0 and TCP as bit 1, and that a
 * second Init on either context record leaves nothing of the first.
 */
#include "core/application/ContextesActivation.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

TEST(ContextesActivation, EnsembleDeProtocolesSurUnOctet) {
  static_assert(sizeof(TypeEnsembleProtocoles) == 1);
  static_assert(sizeof(TypeModeDeconnexionApplicatif) == 1);
  const TypeEnsembleProtocoles tcp{TypeDefinitionProtocole::TCP};
  const TypeEnsembleProtocoles udp{TypeDefinitionProtocole::UDP};
  EXPECT_EQ(tcp.Octets()[0], 2);
  EXPECT_EQ(udp.Octets()[0], 1);
}

TEST(ContextesActivation, InitNeLaisseRienDuContenuPrecedent) {
  using enum TypeDefinitionProtocole;
  TypeContexteActivation activation;
  activation.Init({UDP, TCP}, true, true);
  // The values are chosen so that a merge would show: adding TCP to the earlier UDP and TCP would
  // still contain UDP, and an or of the flags would leave VerifierEmplacementBase true.
  activation.Init({TCP}, false, true);
  EXPECT_EQ(activation.Protocoles, (TypeEnsembleProtocoles{TCP}));
  EXPECT_FALSE(activation.VerifierEmplacementBase);
  EXPECT_TRUE(activation.VerifierArchiveSauvegarde);

  TypeContexteDesactivation desactivation;
  desactivation.Init({UDP, TCP}, TypeModeDeconnexionApplicatif::MDA_ArretFonctionServeur, true);
  EXPECT_EQ(uint8_t(desactivation.Motif), 4);
  desactivation.Init({}, TypeModeDeconnexionApplicatif::MDA_Aucun, false);
  EXPECT_TRUE(desactivation.Protocoles.EstVide());
  EXPECT_EQ(desactivation.Motif, TypeModeDeconnexionApplicatif::MDA_Aucun);
  EXPECT_FALSE(desactivation.VerifierClients);
}

}  // namespace
}  // namespace ks
