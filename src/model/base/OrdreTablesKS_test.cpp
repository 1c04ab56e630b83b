#include "model/base/OrdreTablesKS.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_RapportDImport.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/BaseTablesTest.h"

namespace ks {
namespace {

// The list: 152 lines, the 148 in-memory tables then the four of older files.
TEST(OrdreTablesKS, LaListeEstSaineEtFinitParLesTablesAnciennes) {
  const auto lignes = DescriptionsTablesKS();
  ASSERT_EQ(lignes.size(), 152u);
  EXPECT_EQ(DefautListeTablesKS(lignes), QString());
  int32_t enMemoire = 0;
  for (const TDescriptionTableKS& ligne : lignes) enMemoire += ligne.EnMemoire ? 1 : 0;
  EXPECT_EQ(enMemoire, 148);
  EXPECT_STREQ(lignes[123].Nom, "Cours");
  EXPECT_STREQ(lignes[123].NomInscrit, "COURS");
  for (std::size_t i = 148; i < 152; ++i) EXPECT_FALSE(lignes[i].EnMemoire) << lignes[i].Nom;
}

// A planning base holds the list's tables in its order, each after the tables
// it keeps (checked when it is made: a base that is made passed).
TEST(OrdreTablesKS, LaBaseSuitLaListe) {
  test::TBaseKSTest base;
  EXPECT_EQ(DefautTablesBaseKS(*base, DescriptionsTablesKS()), QString());
  EXPECT_NO_THROW(VerifierOrdreTablesKS(*base));
}

// What a hand's slip in the list gives: the first fault, named.
TEST(OrdreTablesKS, UneListeFautiveEstNommee) {
  struct Cas {
    const char* nom;
    std::vector<TDescriptionTableKS> lignes;
    QString attendu;
  };
  const std::vector<Cas> cas{
      {"rang sauté", {{1, "A", "A", true}, {3, "B", "B", true}}, "B: rank 3 at place 2 of the list"},
      {"rang répété", {{1, "A", "A", true}, {1, "B", "B", true}}, "B: rank 1 at place 2 of the list"},
      {"ne commence pas à 1", {{0, "A", "A", true}}, "A: rank 0 at place 1 of the list"},
      {"nom répété", {{1, "A", "A", true}, {2, "A", "B", true}}, "A: listed twice"},
      {"nom inscrit répété", {{1, "A", "X", true}, {2, "B", "X", false}}, "B: registered name X used twice"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(DefautListeTablesKS(c.lignes), c.attendu);
  }
}

// The base's tables against a list: a table made out of the list's order, a
// table made before the one it keeps, a table the list lacks or the base.
TEST(OrdreTablesKS, LesTablesDeLaBaseContreLaListe) {
  auto base = test::NouvelleBaseTablesTest([](test::TBaseTablesTest& b) {
    b.NouvelleTable<TXiRapportDImport>(&b);  // keeps the external files, made after it
    b.NouvelleTable<TXiFichierExterne>(&b);
  });
  const std::vector<TDescriptionTableKS> ordreDeLaBase{{1, "RapportDImport", "R", true},
                                                       {2, "FichierExterne", "F", true}};
  EXPECT_EQ(DefautTablesBaseKS(*base, ordreDeLaBase), "TXiRapportDImport: made before TXiFichierExterne, which it keeps");

  const std::vector<TDescriptionTableKS> autreOrdre{{1, "FichierExterne", "F", true},
                                                    {2, "RapportDImport", "R", true}};
  EXPECT_EQ(DefautTablesBaseKS(*base, autreOrdre), "TXiRapportDImport: made where the list has TXiFichierExterne");

  auto saine = test::NouvelleBaseTablesTest([](test::TBaseTablesTest& b) {
    b.NouvelleTable<TXiFichierExterne>(&b);
    b.NouvelleTable<TXiRapportDImport>(&b);
  });
  EXPECT_EQ(DefautTablesBaseKS(*saine, autreOrdre), QString());
  // A line of older files only is no table of the base.
  const std::vector<TDescriptionTableKS> avecAncienne{
      {1, "FichierExterne", "F", true}, {2, "Photo", "P", false}, {3, "RapportDImport", "R", true}};
  EXPECT_EQ(DefautTablesBaseKS(*saine, avecAncienne), QString());
  EXPECT_EQ(DefautTablesBaseKS(*saine, std::vector<TDescriptionTableKS>{{1, "FichierExterne", "F", true}}),
            "TXiRapportDImport: made but not listed");
  const std::vector<TDescriptionTableKS> plusLongue{
      {1, "FichierExterne", "F", true}, {2, "RapportDImport", "R", true}, {3, "Cours", "C", true}};
  EXPECT_EQ(DefautTablesBaseKS(*saine, plusLongue), "TXiCours: not made by the base");
}

}  // namespace
}  // namespace ks
