/*
 * Checks two link tables of a planning base: directed links between two subjects, and links
 * between a resource and a subject. A fixture fills a fresh base with subjects and resources, and
 * its helpers create links through the same calls as other code, so duplicates and missing
 * references surface as exceptions. The tests then read the links back by key, by one end, and as
 * lists of subject numbers. Expected lists are compared in order, so they also fix how results are
 * sorted.
 */
#include "model/tables/TableKS_RelationMatieres.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base with four subjects and a teacher and a class.
struct BaseLiensMatieres {
  test::TBaseKSTest base;
  // Members are initialised in declaration order, so base has to stay above the table pointers
  // taken from it.
  TXiRelationMatieres* liens = base->XiRelationMatieres();
  TXiRelationRessourceMatiere* matieresRessources = base->XiRelationRessourceMatiere();
  uint32_t maths = 0, physique = 0, chimie = 0, sport = 0, prof = 0, classe = 0;

  BaseLiensMatieres() {
    int32_t rang = 0;
    // Looping over pointers to the members stores the new numbers straight into them, in the order
    // maths, physique, chimie, sport, which the ascending lists in the tests rely on.
    for (uint32_t* m : {&maths, &physique, &chimie, &sport})
      *m = test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [&rang](TypeMatiere& AMatiere) {
        // The counter is captured by reference, so the subjects become M1 to M4 and no two share a
        // label or a code.
        AMatiere.Libelle = QStringLiteral("M%1").arg(++rang);
        AMatiere.CodeMatiere = AMatiere.Libelle;
      });
    for (uint32_t* r : {&prof, &classe}) {
      TypeRessource ressource;
      base->XiRessource()->InitialiserArticle(
          ressource, r == &prof ? TypeGenreRessource::Professeur : TypeGenreRessource::Classe);
      ressource.Nom = r == &prof ? "Durand" : "6A";
      *r = base->XiRessource()->CreerArticle(ressource);
    }
  }
  uint32_t Lien(uint32_t A1, uint32_t A2) {
    TypeRelationMatieres l{.NumeroMatiere1 = A1, .NumeroMatiere2 = A2};
    return liens->CreerArticle(l);
  }
  // Reads the whole record, changes one field and writes it all back, so the subject's other
  // fields keep their values.
  void MaxHeuresJour(uint32_t AMatiere, int32_t AMax) {
    TypeMatiere m = base->XiMatiere()->Lire(AMatiere);
    m.MaxHeuresJour = AMax;
    base->XiMatiere()->ModifierArticle(AMatiere, m);
  }
  // Starts from the table's defaults and then sets both ends; APerso left at 0 means no
  // personalised subject.
  uint32_t MatiereDe(uint32_t ARessource, TypeGenreRessource AGenre, uint32_t AMatiere, uint32_t APerso = 0) {
    TypeRelationRessourceMatiere r;
    matieresRessources->InitialiserNouvelArticle(r);
    r.GenreRessource = AGenre;
    r.NumeroRessource = ARessource;
    r.NumeroMatiere = AMatiere;
    r.NumeroMatierePerso = APerso;
    return matieresRessources->CreerArticle(r);
  }
};

// Links are directed; a subject's linked subjects come in ascending order,
// its link to itself only while it has no limit of hours a day.
TEST(TableKS_RelationMatieres, LiensDirigesEtLienASoiMeme) {
  BaseLiensMatieres b;
  const uint32_t mp = b.Lien(b.maths, b.physique);
  const uint32_t pm = b.Lien(b.physique, b.maths);
  b.Lien(b.maths, b.sport);
  b.Lien(b.maths, b.maths);
  b.Lien(b.maths, b.chimie);
  EXPECT_THROW(b.Lien(b.maths, b.physique), EExceptionCreationImpossible);
  EXPECT_THROW(b.Lien(b.maths, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Lien(99, b.maths), EExceptionReferencementInvalide);

  EXPECT_EQ(b.liens->IdentParMatieres(b.maths, b.physique), mp);
  // The opposite direction is a separate article with its own number, not a second way to find the
  // first.
  EXPECT_EQ(b.liens->IdentParMatieres(b.physique, b.maths), pm);
  EXPECT_EQ(b.liens->IdentParMatieres(b.chimie, b.maths), 0u);
  EXPECT_EQ(b.liens->IdentsParMatiere1(b.physique), TCardinalDynArray({pm}));

  // The links were created towards physique, sport, maths, then chimie, so this order comes from
  // the subject numbers and not from creation.
  EXPECT_EQ(b.liens->NumerosMatieresLiees(b.maths), TCardinalDynArray({b.maths, b.physique, b.chimie, b.sport}));
  // Only the subject changes here; its link to itself is not deleted, yet it leaves the list once
  // a daily limit is set.
  b.MaxHeuresJour(b.maths, 3);
  EXPECT_EQ(b.liens->NumerosMatieresLiees(b.maths), TCardinalDynArray({b.physique, b.chimie, b.sport}));
  EXPECT_EQ(b.liens->NumerosMatieresLiees(b.chimie), TCardinalDynArray());
  EXPECT_EQ(b.liens->NumerosMatieresLiees(99), TCardinalDynArray()) << "no such subject";
  EXPECT_EQ(b.liens->NumerosMatieresLiees(0), TCardinalDynArray());
}

// A subject once per resource, any number of resources per subject; the
// personalised subject may be none but not a missing one.
TEST(TableKS_RelationRessourceMatiere, UneMatiereUneFoisParRessource) {
  BaseLiensMatieres b;
  using enum TypeGenreRessource;
  TypeRelationRessourceMatiere neuve;
  b.matieresRessources->InitialiserNouvelArticle(neuve);
  EXPECT_EQ(neuve.GenreRessource, Professeur);

  const uint32_t profMaths = b.MatiereDe(b.prof, Professeur, b.maths, b.physique);
  const uint32_t profSport = b.MatiereDe(b.prof, Professeur, b.sport);
  const uint32_t classeMaths = b.MatiereDe(b.classe, Classe, b.maths);
  EXPECT_THROW(b.MatiereDe(b.prof, Professeur, b.maths), EExceptionCreationImpossible);
  // Chimie is not yet linked to this teacher, so the missing personalised subject 99 is the only
  // cause of the refusal.
  EXPECT_THROW(b.MatiereDe(b.prof, Professeur, b.chimie, 99), EExceptionReferencementInvalide);
  EXPECT_THROW(b.MatiereDe(b.prof, Professeur, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(b.MatiereDe(0, Professeur, b.chimie), EExceptionReferencementInvalide);

  EXPECT_EQ(b.matieresRessources->NumeroParRessourceEtMatiere(Professeur, b.prof, b.maths), profMaths);
  // The genre is part of the key: the teacher's number asked as a class finds nothing.
  EXPECT_EQ(b.matieresRessources->NumeroParRessourceEtMatiere(Classe, b.prof, b.maths), 0u);
  EXPECT_EQ(b.matieresRessources->IdentsParMatiere(b.maths), TCardinalDynArray({profMaths, classeMaths}));
  EXPECT_EQ(b.matieresRessources->IdentsParRessource(b.prof), TCardinalDynArray({profMaths, profSport}));
  // This list holds subject numbers, whereas IdentsParRessource above gives the numbers of the
  // links.
  EXPECT_EQ(b.matieresRessources->NumerosMatieresDeRessource(b.prof), TCardinalDynArray({b.maths, b.sport}));
  EXPECT_EQ(b.matieresRessources->NumerosMatieresDeRessource(b.classe + 10), TCardinalDynArray());
}

}  // namespace
}  // namespace ks
