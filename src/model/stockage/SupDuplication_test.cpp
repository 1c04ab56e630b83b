/*
 * Checks the name given at a chosen attempt, and the counting of attempts, on generators set up by
 * Init.
 */
#include "model/stockage/SupDuplication.h"

#include <gtest/gtest.h>

namespace ks {

TEST(NomCopie, CandidatsSuccessifs) {
  const struct {
    const char* nom;
    int32_t tailleMaxi;
    bool uniquementNumero;
    int32_t essai;
    QString attendu;
  } cas[] = {
      // The origin's last 2 characters cut so that the suffix stays whole; trimmed.
      {"coupé", 14, false, 1, "Plann - Copie"},
      {"deuxième essai", 40, false, 2, "Plannin - Copie  (2)"},
      {"numéro seul", 40, true, 1, "Plannin (1)"},
      {"trop court", 12, false, 1, ""},
      {"trop court, plus tard", 12, false, 3, ""},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    TNomCopie nom;
    nom.Init(QStringLiteral("Plannin"), "/bases", ".kal",
             c.tailleMaxi, 5, c.uniquementNumero);
    QString candidat;
    // Only the last candidate is compared; the earlier calls serve to advance the attempt number.
    for (int32_t i = 0; i < c.essai; ++i) candidat = nom.ProchainNomDestination();
    EXPECT_EQ(candidat, c.attendu);
  }
  TNomCopie nom;
  nom.Init(QString(), "", "", 40, 2, false);
  EXPECT_EQ(nom.ProchainNomDestination(), "");
  EXPECT_FALSE(nom.NombreMaximalEssaiAtteint());
  // The first call, though it gave no name, was attempt 1 of 2; this one reaches the maximum.
  nom.ProchainNomDestination();
  EXPECT_TRUE(nom.NombreMaximalEssaiAtteint());
}

}  // namespace ks
