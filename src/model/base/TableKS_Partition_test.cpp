/*
 * Checks how a planning base stores the division of a class into partitions, the placing of
 * resources in them, links between two resources and typed relations between resources. Each test
 * builds its own BasePartitions, so no row passes from one test to another. Rows go in through
 * CreerArticle and are read back through the lookups of the same base. Two refusals recur:
 * EExceptionCreationImpossible for a key already taken, and EExceptionReferencementInvalide for a
 * reference left at 0.
 */
#include "model/tables/TableKS_Partition.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base with a class, two TD groups and an option group.
struct BasePartitions {
  test::TBaseKSTest base;
  // Must stay declared after base: members are initialised in declaration order, and this pointer
  // is taken from base.
  TXiPartition* partitions = base->XiPartition();
  uint32_t classe = 0, td1 = 0, td2 = 0, option = 0;

  BasePartitions() {
    classe = Ressource(TypeGenreRessource::Classe, "6A");
    td1 = Ressource(TypeGenreRessource::TD, "G1");
    td2 = Ressource(TypeGenreRessource::TD, "G2");
    option = Ressource(TypeGenreRessource::Option, "Latin");
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const char* ANom) {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    r.Code = ANom;
    return base->XiRessource()->CreerArticle(r);
  }
  uint32_t Partition(uint32_t AClasse, const char* ANom) {
    TypePartition p{.Nom = ANom, .NumeroClasse = AClasse};
    return partitions->CreerArticle(p);
  }
};

// A class has one unnamed partition, named "Options", and any number of
// named ones, one per name; the partitions of a genre of parts.
TEST(TableKS_Partition, UnePartitionSansNomParClasse) {
  BasePartitions b;
  const uint32_t options = b.Partition(b.classe, "");
  const uint32_t langues = b.Partition(b.classe, "Langues");
  const uint32_t groupes = b.Partition(b.classe, "Groupes");
  EXPECT_THROW(b.Partition(b.classe, ""), EExceptionCreationImpossible);
  EXPECT_THROW(b.Partition(b.classe, "Langues"), EExceptionCreationImpossible);
  EXPECT_THROW(b.Partition(0, "X"), EExceptionReferencementInvalide);
  // Accepted although td1 is a TD group, so the owner of a partition need not be of genre Classe.
  const uint32_t autre = b.Partition(b.td1, "");  // another resource may have its own

  EXPECT_EQ(b.partitions->NomPartition(options), "Options");
  EXPECT_EQ(b.partitions->NomPartition(langues), "Langues");
  EXPECT_EQ(b.partitions->NomPartition(autre + 10), "");
  EXPECT_EQ(b.partitions->NumeroParClasseEtNom(b.classe, "Groupes"), groupes);
  EXPECT_EQ(b.partitions->NumeroParClasseEtNom(b.classe, "Sport"), 0u);
  // Sorted by name, not by creation: "" comes first, then "Groupes", then "Langues", although
  // "Langues" was created before "Groupes".
  EXPECT_EQ(b.partitions->IdentsParClasse(b.classe), TCardinalDynArray({options, groupes, langues}));

  // The 99 plays the part of old content; it must be gone after the call, because the method
  // replaces the list and does not append to it.
  TCardinalDynArray liste{99};
  b.partitions->NumerosPartitionsDeClasseParGenre(b.classe, TypeGenreRessource::TD, liste);
  EXPECT_EQ(liste, TCardinalDynArray({groupes, langues}));
  b.partitions->NumerosPartitionsDeClasseParGenre(b.classe, TypeGenreRessource::Option, liste);
  EXPECT_EQ(liste, TCardinalDynArray({options}));
  for (TypeGenreRessource g : {TypeGenreRessource::Classe, TypeGenreRessource::Professeur}) {
    // Refilled for each genre: after the first pass the list is empty, and the second would
    // succeed even if the method left it untouched.
    liste = {99};
    b.partitions->NumerosPartitionsDeClasseParGenre(b.classe, g, liste);
    EXPECT_TRUE(liste.empty());
  }
}

// A part is in one partition at most; its partition and class, and the
// parts of a partition.
TEST(TableKS_RelationRessourcePartition, UnePartitionParRessource) {
  BasePartitions b;
  const uint32_t groupes = b.Partition(b.classe, "Groupes");
  TXiRelationRessourcePartition* liens = b.base->XiRelationRessourcePartition();
  auto placer = [&](uint32_t ARessource, uint32_t APartition) {
    TypeRelationRessourcePartition r{.NumeroRessource = ARessource, .NumeroPartition = APartition};
    return liens->CreerArticle(r);
  };
  // td2 is placed before td1, yet both lists below start with td1, so they do not follow the order
  // of placing.
  const uint32_t l2 = placer(b.td2, groupes);
  const uint32_t l1 = placer(b.td1, groupes);
  // The inner call runs first and does create "Autres"; what is refused is a second row for td1,
  // although the partition differs.
  EXPECT_THROW(placer(b.td1, b.Partition(b.classe, "Autres")), EExceptionCreationImpossible);
  EXPECT_THROW(placer(b.option, 0), EExceptionReferencementInvalide);
  EXPECT_EQ(liens->IdentParRessource(b.td1), l1);
  EXPECT_EQ(liens->IdentsParPartition(groupes), TCardinalDynArray({l1, l2}));
  EXPECT_EQ(liens->NumerosRessourcesDePartition(groupes), TCardinalDynArray({b.td1, b.td2}));
  EXPECT_EQ(liens->NumeroPartitionDeRessource(b.td2), groupes);
  EXPECT_EQ(liens->NumeroClasseDeRessource(b.td2), b.classe);
  EXPECT_EQ(liens->NumeroPartitionDeRessource(b.option), 0u);
  EXPECT_EQ(liens->NumeroClasseDeRessource(b.option), 0u);
  EXPECT_THROW(b.partitions->SupprimerArticle(groupes), EExceptionReferencementArticleSurSuppression);
}

// A link between parts is found in either order; linked resources and
// links of a resource come sorted without repeats.
TEST(TableKS_LiensPartie, UnLienSansSens) {
  BasePartitions b;
  TXiLiensPartie* liens = b.base->XiLiensPartie();
  auto lier = [&](uint32_t A, uint32_t B) {
    TypeLiensPartie l{.NumeroRessource1 = A, .NumeroRessource2 = B};
    return liens->CreerArticle(l);
  };
  const uint32_t l12 = lier(b.td1, b.td2);
  EXPECT_THROW(lier(b.td1, b.td2), EExceptionCreationImpossible);
  // IdentParRessources takes the pair as stored, (td1, td2), and misses the reversed one;
  // IdentLienEntre and SontLiees accept both orders.
  EXPECT_EQ(liens->IdentParRessources(b.td2, b.td1), 0u);
  EXPECT_EQ(liens->IdentLienEntre(b.td2, b.td1), l12);
  EXPECT_TRUE(liens->SontLiees(b.td2, b.td1));
  EXPECT_FALSE(liens->SontLiees(b.td2, b.option));
  const uint32_t l21 = lier(b.td2, b.td1);  // the other order is allowed
  const uint32_t lo = lier(b.option, b.td1);
  const uint32_t l11 = lier(b.td1, b.td1);
  // Four links touch td1 but three resources come out: td2 is reached through l12 and l21 and
  // listed once, and td1 lists itself because of l11.
  EXPECT_EQ(liens->RessourcesLiees(b.td1), TCardinalDynArray({b.td1, b.td2, b.option}));
  EXPECT_EQ(liens->RessourcesLiees(b.td2), TCardinalDynArray({b.td1}));
  EXPECT_EQ(liens->IdentsLiensDeRessource(b.td1), TCardinalDynArray({l12, l21, lo, l11}));
  EXPECT_THROW(lier(b.td1, 0), EExceptionReferencementInvalide);
}

// A resource relation starts with both flags; it is found by the four
// values, or by the two numbers whose genres the resources give.
TEST(TableKS_RelationRessources, LesCompositionsDeRessources) {
  BasePartitions b;
  const uint32_t groupe = b.Ressource(TypeGenreRessource::Groupe, "Tous");
  TXiRelationRessources* relations = b.base->XiRelationRessources();
  TypeRelationRessources r;
  relations->InitialiserNouvelArticle(r);
  EXPECT_TRUE(bool(r.EstExtrait));
  EXPECT_TRUE(bool(r.EstVisualisable));
  r.GenreRessource1 = TypeGenreRessource::Groupe;
  r.NumeroRessource1 = groupe;
  r.GenreRessource2 = TypeGenreRessource::Classe;
  r.NumeroRessource2 = b.classe;
  const uint32_t n = relations->CreerArticle(r);
  EXPECT_THROW(relations->CreerArticle(r), EExceptionCreationImpossible);
  EXPECT_EQ(relations->IdentParRessources(TypeGenreRessource::Groupe, groupe, TypeGenreRessource::Classe, b.classe), n);
  // The numbers are right but the first genre is not, so the four-value key finds nothing.
  EXPECT_EQ(relations->IdentParRessources(TypeGenreRessource::Classe, groupe, TypeGenreRessource::Classe, b.classe),
            0u);
  EXPECT_EQ(relations->IdentParNumerosRessources(groupe, b.classe), n);
  // Unlike the links between parts, a relation has a direction: the reversed pair is not found.
  EXPECT_EQ(relations->IdentParNumerosRessources(b.classe, groupe), 0u);
  EXPECT_EQ(relations->NumeroRessource1De(n), groupe);
  EXPECT_EQ(relations->NumeroRessource2De(n), b.classe);
  EXPECT_EQ(relations->NumeroRessource1De(n + 1), 0u);
  // r still holds the values of row n; with the second number at 0 its key is new, and the missing
  // reference is what gets refused.
  r.NumeroRessource2 = 0;
  EXPECT_THROW(relations->CreerArticle(r), EExceptionReferencementInvalide);
}

}  // namespace
}  // namespace ks
