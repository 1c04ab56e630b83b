/*
 * Checks the course table: the values of a new course, the references it holds to other tables,
 * its states and week sets, and its memo text. Each test builds its own base, then creates courses
 * from the defaults and changes only the fields under test. References are exercised in both
 * directions, by creating rows that point to nothing and by deleting rows that a course still
 * uses. The table schema is also checked, since its correctors decide what happens to a lost
 * reference. A last test covers the sorted set of number and week-set pairs.
 */
#include "model/tables/TableKS_Cours.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base with a subject (number 1), a default site and a teacher.
struct BaseCours {
  // The base must be declared before cours, whose initialiser reads the table pointer from it.
  test::TBaseKSTest base;
  TXiCours* cours = base->XiCours();
  uint32_t matiere = 0;
  uint32_t site = 0;
  uint32_t prof = 0;
  uint32_t copie = 0;

  BaseCours() {
    // A new course takes subject 1 by default, so this subject must exist before a course can be
    // created without naming one.
    matiere = test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    // The default site is here to prove a negative: a new course must keep site 0 although a
    // default is available.
    TypeSite s{.Nom = "Campus", .EstParDefaut = true};
    site = base->XiSite()->CreerArticle(s);
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = "Durand";
    prof = base->XiRessource()->CreerArticle(r);
    TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
    copie = base->XiCopieUtilisateur()->CreerArticle(u);
  }
  // AModifier receives the course after its defaults are set and before it is stored, so a test
  // states only what differs from a valid course.
  template <class F>
  uint32_t Creer(F&& AModifier) {
    return test::TBaseKSTest::CreerDepuisDefauts(cours, AModifier);
  }
  uint32_t Creer() {
    return Creer([](TypeCours&) {});
  }
};

TypeDomaine Semaines(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}

// A new course is a simple course to be placed, at the non-place, with
// subject 1, the default weighting three times, the default typology and no site.
TEST(TableKS_Cours, UnNouveauCours) {
  BaseCours b;
  TypeCours c;
  b.cours->InitialiserNouvelArticle(c);
  EXPECT_EQ(c.ParenteCours, TypeParenteCours::CoursSimple);
  EXPECT_EQ(c.Etat, TypeEtatCours::APoser);
  EXPECT_EQ(c.Place, 4 * 10 * 6);  // 4 places an hour, 10 hours, Monday to Saturday
  EXPECT_EQ(c.Fractionnement, TypeGenreFractionnement::NonFractionnable);
  EXPECT_EQ(c.NumeroMatiere, 1u);
  const uint32_t ponderation = b.base->XiPonderation()->NumeroPonderationParDefaut();
  // This check stops the test early because a default weighting of 0 would let the three
  // comparisons below pass on fields that were never filled.
  ASSERT_NE(ponderation, 0u);
  EXPECT_EQ(c.NumeroPonderationAvantApport, ponderation);
  EXPECT_EQ(c.NumeroPonderationApresApport, ponderation);
  EXPECT_EQ(c.NumeroPonderationT2, ponderation);
  EXPECT_EQ(c.NumeroTypologie, b.base->XiTypologieCours()->NumeroTypologieParDefaut());
  EXPECT_EQ(c.NumeroSite, 0u);  // a course gets no site, even with a default site
  EXPECT_EQ(c.Protection, TypeProtectionAcces::AccesLibre);
  EXPECT_EQ(c.Persistance, TypePersistance::epBase);
  EXPECT_EQ(c.Proprietaire, 0u);
  EXPECT_TRUE(c.DomaineCours.EstVide());
  EXPECT_EQ(c.Duree, 0);

  // The grid's non-place is read at each new course.
  b.base.Temps()->FPlacesParHeure = 2;
  // The same variable still holds place 240 from the first call. Getting 2 * 10 * 6 = 120 shows
  // that the place is computed again and written over the old one.
  b.cours->InitialiserNouvelArticle(c);
  EXPECT_EQ(c.Place, 2 * 10 * 6);
}

// Subject, weightings and typology allow no zero; site, grouping and the
// rest do; what a course uses cannot be deleted.
TEST(TableKS_Cours, References) {
  BaseCours b;
  // Each creation starts from valid defaults, so the one field set to 0 is the only reason for the
  // refusal.
  EXPECT_THROW(b.Creer([](TypeCours& c) { c.NumeroMatiere = 0; }), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Creer([](TypeCours& c) { c.NumeroPonderationT2 = 0; }), EExceptionReferencementInvalide);
  EXPECT_THROW(b.Creer([](TypeCours& c) { c.NumeroTypologie = 0; }), EExceptionReferencementInvalide);
  // This field accepts 0, but a number other than 0 must name an existing resource.
  EXPECT_THROW(b.Creer([](TypeCours& c) { c.NumeroRessourceEchec = 99; }), EExceptionReferencementInvalide);
  const uint32_t cours = b.Creer([&](TypeCours& c) {
    c.NumeroSite = 0;
    c.NumeroRessourceEchec = b.prof;
    c.Proprietaire = b.copie;
  });
  // A course may refer to another row of its own table, here as the copy of the first course.
  const uint32_t copie = b.Creer([&](TypeCours& c) { c.NumeroCoursCopie = cours; });
  EXPECT_EQ(b.cours->IdentsParCoursCopie(cours), TCardinalDynArray({copie}));
  EXPECT_EQ(b.cours->IdentsParMatiere(b.matiere), TCardinalDynArray({cours, copie}));
  EXPECT_EQ(b.cours->IdentsParProprietaire(b.copie), TCardinalDynArray({cours}));
  // Site 0 is indexed like any other value, so searching for it lists the courses without a site,
  // here both of them.
  EXPECT_EQ(b.cours->IdentsParSite(0).size(), 2u);

  EXPECT_THROW(b.base->XiMatiere()->SupprimerArticle(b.matiere), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.base->XiRessource()->SupprimerArticle(b.prof), EExceptionReferencementArticleSurSuppression);
  TypePonderation p{.Numerateur = 30, .Denominateur = 60};
  // A weighting apart from the default one is needed here: both courses use the default, whereas
  // demi will be used by the first course alone.
  const uint32_t demi = b.base->XiPonderation()->CreerArticle(p);
  TypeCours c = b.cours->Lire(cours);
  c.NumeroPonderationApresApport = demi;
  // The change must move the course to its new place in the index and register the new reference;
  // the search and the refused deletion that follow depend on it.
  ASSERT_TRUE(b.cours->ModifierArticle(cours, c));
  EXPECT_EQ(b.cours->IdentsParPonderationApresApport(demi), TCardinalDynArray({cours}));
  EXPECT_THROW(b.base->XiPonderation()->SupprimerArticle(demi), EExceptionReferencementArticleSurSuppression);
  const uint32_t typologie = b.base->XiTypologieCours()->NumeroTypologieParDefaut();
  // ArticleSupprimable answers the question without attempting the deletion, so no exception is
  // expected.
  EXPECT_FALSE(b.base->XiTypologieCours()->ArticleSupprimable(typologie));
  // The creations refused at the start of the test must leave no reference waiting to be resolved.
  EXPECT_TRUE(b.cours->ReferencesEnAttente().isEmpty());
}

// Creator and last modifier: a user copy or a resource, by their kind.
TEST(TableKS_Cours, ModifiantsParGenre) {
  BaseCours b;
  // A modifier is a kind followed by a number, and the kind decides whether the number is looked
  // up among the user copies or the resources.
  const uint32_t parUtilisateur = b.Creer([&](TypeCours& c) {
    c.Createur = {TypeGenreModifiant::dmUtilisateur, b.copie};
    c.DernierModifiant = {TypeGenreModifiant::dmRessource, b.prof};
  });
  const uint32_t parRessource = b.Creer([&](TypeCours& c) { c.Createur = {TypeGenreModifiant::dmRessource, b.prof}; });
  // A user copy number that is no resource, and the reverse, are refused.
  EXPECT_THROW(b.Creer([&](TypeCours& c) { c.Createur = {TypeGenreModifiant::dmRessource, b.prof + 5}; }),
               EExceptionReferencementInvalide);
  EXPECT_THROW(b.Creer([&](TypeCours& c) { c.DernierModifiant = {TypeGenreModifiant::dmUtilisateur, b.copie + 5}; }),
               EExceptionReferencementInvalide);
  // The search needs the kind along with the number, because a user copy and a resource can bear
  // the same number.
  EXPECT_EQ(b.cours->IdentsParCreateur(b.copie, TypeGenreModifiant::dmUtilisateur), TCardinalDynArray({parUtilisateur}));
  EXPECT_EQ(b.cours->IdentsParCreateur(b.prof, TypeGenreModifiant::dmRessource), TCardinalDynArray({parRessource}));
  // The teacher is the last modifier of the first course and the creator of the second. The two
  // roles have separate indexes, so only the first course is listed.
  EXPECT_EQ(b.cours->IdentsParDernierModifiant(b.prof, TypeGenreModifiant::dmRessource),
            TCardinalDynArray({parUtilisateur}));
  EXPECT_THROW(b.base->XiRessource()->SupprimerArticle(b.prof), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.base->XiCopieUtilisateur()->SupprimerArticle(b.copie), EExceptionReferencementArticleSurSuppression);

  // Owner and authors allow 0, and a lost one is set to 0 rather than deleting the course.
  const TSchemaTable& schema = TXiCours_Base::Schema();
  // These totals pin the schema: adding or removing an index, a reference or a corrector on the
  // course table means updating them.
  EXPECT_EQ(schema.Index.size(), 16u);
  EXPECT_EQ(schema.References.size(), 12u);
  // A wrong size ends the test here, before the accesses by position further down.
  ASSERT_EQ(schema.Correcteurs.size(), 12u);
  for (const char* champ : {"Proprietaire", "Createur.Numero", "DernierModifiant.Numero", "NumeroSite"}) {
    SCOPED_TRACE(champ);
    bool trouve = false;
    for (const TCorrecteurSchema& c : schema.Correcteurs)
      if (c.Champ == champ) {
        trouve = true;
        EXPECT_EQ(c.Correction, TypeCorrectionSchema::ccZero);
      }
    // Without this check, a field that has no corrector at all would pass unnoticed, since the
    // loop would simply find nothing to compare.
    EXPECT_TRUE(trouve);
  }
  EXPECT_EQ(schema.Correcteurs[0].Correction, TypeCorrectionSchema::ccSuppression);  // NumeroMatiere
  // Correctors 0, 1 and 4 are reached by position, unlike the four searched by name above, so
  // changing the order of the correctors breaks these lines.
  EXPECT_EQ(schema.Correcteurs[1].Correction, TypeCorrectionSchema::ccPonderationInitiale);
  EXPECT_EQ(schema.Correcteurs[4].Correction, TypeCorrectionSchema::ccTypologieInitiale);
}

TEST(TableKS_Cours, EtatsParentesEtDomaines) {
  BaseCours b;
  // The placed weeks {3, 4} lie within the potential weeks {1..5} but differ from them, so each
  // result below shows which of the two sets was read.
  const TypeDomaine places = Semaines({3, 4});
  const TypeDomaine potentielles = Semaines({1, 2, 3, 4, 5});
  const uint32_t aPoser = b.Creer([&](TypeCours& c) {
    c.DomaineCours = places;
    c.DomainePotentiel = potentielles;
  });
  const uint32_t pose = b.Creer([&](TypeCours& c) {
    c.Etat = TypeEtatCours::Pose;
    // Week 7 is outside the potential weeks, so it can only come from DomaineCours; being alone,
    // it also makes the course a single-week one.
    c.DomaineCours = Semaines({7});
    c.DomainePotentiel = potentielles;
    c.ParenteCours = TypeParenteCours::CoursPere;
    c.Fractionnement = TypeGenreFractionnement::Superposable;
  });
  const uint32_t impose = b.Creer([&](TypeCours& c) {
    c.Etat = TypeEtatCours::Impose;
    c.ParenteCours = TypeParenteCours::CoursFils;
  });
  const uint32_t pere2 = b.Creer([&](TypeCours& c) { c.ParenteCours = TypeParenteCours::CoursPere; });

  EXPECT_EQ(b.cours->DomaineDuCours(aPoser), potentielles);  // to be placed: the potential weeks
  EXPECT_EQ(b.cours->DomaineDuCours(pose), Semaines({7}));
  EXPECT_TRUE(b.cours->DomaineDuCours(99).EstVide());
  struct Cas {
    int32_t Genre;
    TypeDomaine Domaine;
  };
  // For a course with weeks {3, 4}, kind 0 gives the full set, kind 1 everything except {3, 4},
  // kind 2 {3, 4} itself and kind 3 the potential weeks. Values on either side of that range, 4
  // and -1, give the empty set.
  for (const Cas& c : {Cas{0, cDomaineComplet}, Cas{1, cDomaineComplet - places}, Cas{2, places},
                       Cas{3, potentielles}, Cas{4, cDomaineVide}, Cas{-1, cDomaineVide}}) {
    SCOPED_TRACE(c.Genre);
    EXPECT_EQ(b.cours->DomaineSelonGenre(aPoser, c.Genre), c.Domaine);
  }
  // Kind 0 gives the full set for an existing course, yet an unknown course gives the empty one:
  // existence comes before the kind.
  EXPECT_TRUE(b.cours->DomaineSelonGenre(99, 0).EstVide());

  EXPECT_TRUE(b.cours->EstPose(pose));
  EXPECT_TRUE(b.cours->EstPose(impose));
  EXPECT_FALSE(b.cours->EstPose(aPoser));
  // Placed and imposed courses both count as placed, but a course that is merely placed does not
  // pass this narrower test.
  EXPECT_TRUE(b.cours->EstImposeOuTjsPose(impose));
  EXPECT_FALSE(b.cours->EstImposeOuTjsPose(pose));
  EXPECT_TRUE(b.cours->EstCoursPere(pose));
  EXPECT_TRUE(b.cours->EstCoursFils(impose));
  EXPECT_TRUE(b.cours->EstCoursSimple(aPoser));
  // Simple is the parenthood of a new course, yet an unknown number must answer false rather than
  // fall back on that default.
  EXPECT_FALSE(b.cours->EstCoursSimple(99));
  EXPECT_TRUE(b.cours->EstSuperposable(pose));
  EXPECT_FALSE(b.cours->EstSuperposable(aPoser));
  EXPECT_TRUE(b.cours->EstSurUneSemaine(pose));
  EXPECT_FALSE(b.cours->EstSurUneSemaine(aPoser));
  EXPECT_EQ(b.cours->IdentsCoursPeres(), TCardinalDynArray({pose, pere2}));
  EXPECT_EQ(b.cours->NombreParParente(TypeParenteCours::CoursPere), 2);
  // Only the course to be placed kept the default parenthood; the three others were made parent or
  // child.
  EXPECT_EQ(b.cours->NombreParParente(TypeParenteCours::CoursSimple), 1);
}

TEST(TableKS_Cours, TextesDuMemo) {
  BaseCours b;
  const uint32_t deux = b.Creer([](TypeCours& c) { c.Memo = "premier\nsecond"; });
  const uint32_t une = b.Creer([](TypeCours& c) { c.Memo = "seul"; });
  EXPECT_EQ(b.cours->NombreLignesMemo(deux), 2);
  EXPECT_EQ(b.cours->NombreLignesMemo(une), 1);
  EXPECT_EQ(b.cours->NombreLignesMemo(99), 0);
  QString texte;
  bool tronque = false;
  // With a limit of 2, the two-line memo gives only its first line and reports the cut. The same
  // memo needs a limit of 3, used below, to come back whole.
  b.cours->TexteMemo(deux, 2, tronque, texte, "", 0);
  EXPECT_EQ(texte, "premier");
  EXPECT_TRUE(tronque);
  // The flag is still true from the previous call, so the call must also write false when nothing
  // is cut.
  b.cours->TexteMemo(une, 2, tronque, texte, "", 0);
  EXPECT_EQ(texte, "seul");
  EXPECT_FALSE(tronque);
  b.cours->TexteMemo(deux, 3, texte, "", 5);
  EXPECT_EQ(texte, "premier\nsecond");
  // The text still holds the previous memo, so an unknown course has to clear it rather than leave
  // it alone.
  b.cours->TexteMemo(99, 3, texte, "", 0);
  EXPECT_EQ(texte, "");
}

// --- pairs of a number and a week set ----------------------------------------------------

TEST(TypeEnsembleCardinalDomaine, TrieParNumeroPuisSemaines) {
  TypeCardinalDomaine a, b, c;
  a.Init(5, Semaines({2}));
  b.Init(5, Semaines({1}));
  // This pair has the smallest number and the highest week. It must still come first, because
  // weeks only decide between equal numbers.
  c.Init(3, Semaines({9}));
  TypeEnsembleCardinalDomaine ensemble;
  EXPECT_TRUE(ensemble.Add(a));
  EXPECT_TRUE(ensemble.Add(b));
  EXPECT_TRUE(ensemble.Add(c));
  EXPECT_FALSE(ensemble.Add(b));  // already there: unchanged
  ASSERT_EQ(ensemble.Count(), 3);
  EXPECT_EQ(ensemble[0], c);
  EXPECT_EQ(ensemble[1], b);  // weeks {1} below {2}
  EXPECT_EQ(ensemble[2], a);
  TypeEnsembleCardinalDomaine autre;
  // The list is unsorted and holds a twice; the result must equal the set built by single
  // additions, so Assign sorts and removes duplicates as Add does.
  autre.Assign({a, c, b, a});
  EXPECT_EQ(autre, ensemble);
  autre.Clear();
  EXPECT_EQ(autre.Count(), 0);
  EXPECT_EQ(ensemble.Items().size(), 3u);
}

}  // namespace
}  // namespace ks
