/*
 * Checks the availability rows of resources and courses, and the rows that open a course or
 * resource to a user or group. A shared fixture builds a base holding two teachers and a course.
 * The test bodies then add rows through the tables, keep the returned numbers and compare them
 * with what the searches give back. Rows are often created in an order that differs from the
 * expected result, so a search that merely followed creation order would fail. Refused creations
 * and deletions are checked through the exception they raise.
 */
#include "model/tables/TableKS_DisponibiliteRessource.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

constexpr TypeGenreDisponibilite DispoVoeu = TypeGenreDisponibilite::GRVoeu;
// The enumerator is GRDisponibilite, yet rows of this genre are the ones counted as unavailable:
// CumulerDomainesEnPlace puts their weeks in the indispos argument.
constexpr TypeGenreDisponibilite DispoIndispo = TypeGenreDisponibilite::GRDisponibilite;

// An empty list gives an empty domain, which meets no week; cDomaineComplet is the value to pass
// when weeks must not filter.
TypeDomaine SemainesDispo(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}

// A planning base with two teachers and a course.
struct BaseDisponibilites {
  // Declared first because members are initialised in declaration order and dispos is read from
  // base.
  test::TBaseKSTest base;
  TXiDisponibiliteRessource* dispos = base->XiDisponibiliteRessource();
  uint32_t prof1 = 0, prof2 = 0, cours = 0;

  BaseDisponibilites() {
    // Looping over the addresses lets one body fill both fields; comparing the pointer with &prof1
    // picks the name, so prof1 is Durand and prof2 is Dupont.
    for (uint32_t* prof : {&prof1, &prof2}) {
      TypeRessource r;
      base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
      r.Nom = prof == &prof1 ? "Durand" : "Dupont";
      *prof = base->XiRessource()->CreerArticle(r);
    }
    test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    cours = test::TBaseKSTest::CreerDepuisDefauts(base->XiCours(), [](TypeCours&) {});
  }
  // Stores one row covering places ADebut to AFin over the given weeks and returns its number. A
  // refused row throws out of the helper, so callers never receive a number for it.
  uint32_t Dispo(uint32_t ARessource, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                 std::initializer_list<int32_t> ASemaines) {
    TypeDisponibiliteRessource d{.Genre = AGenre, .NumeroRessource = ARessource, .PlaceDebut = ADebut,
                                 .PlaceFin = AFin, .DomaineDisponibilite = SemainesDispo(ASemaines)};
    return dispos->CreerArticle(d);
  }
};

// The rows of a resource come wishes first; a search keeps the rows whose
// weeks meet the given ones and whose genre is asked, in that order.
TEST(TableKS_DisponibiliteRessource, LesRecherchesParSemainesEtGenres) {
  BaseDisponibilites b;
  // The unavailability is created before the wishes, so finding it last below proves that the
  // genre ranks before the creation order.
  const uint32_t i1 = b.Dispo(b.prof1, DispoIndispo, 0, 3, {1, 2});
  const uint32_t v1 = b.Dispo(b.prof1, DispoVoeu, 4, 7, {2});
  const uint32_t v2 = b.Dispo(b.prof1, DispoVoeu, 0, 1, {5});
  // This row belongs to the other teacher: it must stay out of every search on prof1, and it is
  // what later blocks the deletion of prof2.
  b.Dispo(b.prof2, DispoIndispo, 0, 3, {1});
  EXPECT_EQ(b.dispos->IdentsParRessource(b.prof1), TCardinalDynArray({v1, v2, i1}));
  // Week 2 is in v1 {2} and in i1 {1, 2}, but not in v2 {5}. One shared week is enough for a row
  // to be kept.
  EXPECT_EQ(b.dispos->IdentsParRessourceEtDomaine(b.prof1, SemainesDispo({2})), TCardinalDynArray({v1, i1}));
  EXPECT_EQ(b.dispos->IdentsParRessourceDomaineEtGenres(b.prof1, cDomaineComplet, TypeGenresDisponibilite{DispoVoeu}),
            TCardinalDynArray({v1, v2}));
  // An empty set of genres asks for nothing and so finds nothing; it doesn't mean every genre.
  EXPECT_TRUE(b.dispos->IdentsParRessourceDomaineEtGenres(b.prof1, cDomaineComplet, TypeGenresDisponibilite{}).empty());
  EXPECT_TRUE(b.dispos->IdentsParRessourceEtDomaine(b.prof1, SemainesDispo({9})).empty());

  TypeDisponibiliteRessource d;
  b.dispos->InitialiserNouvelArticle(d);
  EXPECT_EQ(d.Genre, DispoVoeu);
  // A row must name an existing resource, and 0 does not count as one here.
  d.NumeroRessource = 0;
  EXPECT_THROW(b.dispos->CreerArticle(d), EExceptionReferencementInvalide);
  EXPECT_THROW(b.base->XiRessource()->SupprimerArticle(b.prof2), EExceptionReferencementArticleSurSuppression);
}

// At a place, a row counts when its span holds the place (both ends
// included) and its weeks meet the given ones; it then adds all of its own
// weeks, to the wishes or the unavailabilities; over several resources the
// weeks add up.
TEST(TableKS_DisponibiliteRessource, LesSemainesEnPlace) {
  BaseDisponibilites b;
  b.Dispo(b.prof1, DispoIndispo, 4, 4, {1, 2, 3});
  b.Dispo(b.prof1, DispoVoeu, 2, 6, {10, 11});
  b.Dispo(b.prof1, DispoIndispo, 5, 8, {20});
  b.Dispo(b.prof2, DispoIndispo, 0, 9, {30});
  // One call and what it must add. Domaine filters the rows, while Indispos and Voeux hold the
  // weeks expected from those that pass. For example, at place 6 with weeks {11, 20}, the wish 2
  // to 6 and the unavailability 5 to 8 both pass and give {10, 11} and {20}. At place 9 only the
  // row of prof2 applies, so prof1 gets nothing.
  struct Cas {
    int32_t Place;
    TypeDomaine Domaine;
    TypeDomaine Indispos;
    TypeDomaine Voeux;
  } cas[] = {
      {4, cDomaineComplet, SemainesDispo({1, 2, 3}), SemainesDispo({10, 11})},
      {4, SemainesDispo({2}), SemainesDispo({1, 2, 3}), {}},  // the whole weeks of the row
      {3, cDomaineComplet, {}, SemainesDispo({10, 11})},
      {6, SemainesDispo({11, 20}), SemainesDispo({20}), SemainesDispo({10, 11})},
      {9, cDomaineComplet, {}, {}},
      {4, SemainesDispo({40}), {}, {}},
  };
  for (const Cas& c : cas) {
    // Week 52 appears in no row, so finding it again after the call shows that the accumulating
    // method keeps the caller's content.
    TypeDomaine indispos = SemainesDispo({52}), voeux = SemainesDispo({52});
    b.dispos->CumulerDomainesEnPlace(b.prof1, c.Place, c.Domaine, indispos, voeux);
    EXPECT_EQ(indispos, c.Indispos + SemainesDispo({52})) << c.Place;  // added to what was there
    EXPECT_EQ(voeux, c.Voeux + SemainesDispo({52})) << c.Place;
  }
  TypeDomaine indispos = SemainesDispo({52}), voeux = SemainesDispo({52});
  // Unlike CumulerDomainesEnPlace, this method starts from empty results: week 52 is gone
  // afterwards. Week 30 comes from prof2, whose row spans places 0 to 9.
  b.dispos->DomainesEnPlace({b.prof1, b.prof2}, 4, cDomaineComplet, indispos, voeux);
  EXPECT_EQ(indispos, SemainesDispo({1, 2, 3, 30}));
  EXPECT_EQ(voeux, SemainesDispo({10, 11}));
  // With no resource the results are still emptied, so the weeks left by the previous call don't
  // survive.
  b.dispos->DomainesEnPlace({}, 4, cDomaineComplet, indispos, voeux);
  EXPECT_TRUE(indispos.EstVide() && voeux.EstVide());
}

// The rows of a course, wishes first, or of one genre; a new row is a wish
// stored in the base.
TEST(TableKS_DisponibiliteCours, LesLignesDUnCours) {
  BaseDisponibilites b;
  TXiDisponibiliteCours* dispos = b.base->XiDisponibiliteCours();
  TypeDisponibiliteCours d;
  dispos->InitialiserNouvelArticle(d);
  EXPECT_EQ(d.Genre, DispoVoeu);
  EXPECT_EQ(d.Persistance, TypePersistance::epBase);
  d.NumeroCours = b.cours;
  // The same variable serves for both rows; only the genre changes, and the unavailability goes in
  // first so that the order of the search can be told from the order of creation.
  d.Genre = DispoIndispo;
  const uint32_t i1 = dispos->CreerArticle(d);
  d.Genre = DispoVoeu;
  const uint32_t v1 = dispos->CreerArticle(d);
  EXPECT_EQ(dispos->IdentsParCours(b.cours), TCardinalDynArray({v1, i1}));
  EXPECT_EQ(dispos->IdentsParCoursEtGenre(b.cours, DispoIndispo), TCardinalDynArray({i1}));
  // Course 0 is refused just as resource 0 is: an availability cannot stand without its owner.
  d.NumeroCours = 0;
  EXPECT_THROW(dispos->CreerArticle(d), EExceptionReferencementInvalide);
  // The two rows created above still name the course, which keeps it from being deleted.
  EXPECT_THROW(b.base->XiCours()->SupprimerArticle(b.cours), EExceptionReferencementArticleSurSuppression);
}

// A course is open to a party once; a course may hold users and groups; the
// party is a reference by kind, to the user copies or the group copies.
TEST(TableKS_Protection, LesProtectionsDesCoursEtDesRessources) {
  BaseDisponibilites b;
  TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
  const uint32_t anne = b.base->XiCopieUtilisateur()->CreerArticle(u);
  TypeCopieGroupeUtilisateur g{.NoOriginal = 3, .Nom = "Profs"};
  const uint32_t profs = b.base->XiCopieGroupeUtilisateur()->CreerArticle(g);
  // The kind selects the table in which the number is looked up, so a number has no meaning
  // without it.
  const TypeAdministre user{TypeGenreAdministre::User, anne}, grp{TypeGenreAdministre::Grp, profs};

  TXiProtectionCours* cours = b.base->XiProtectionCours();
  TypeProtectionCours p{.NumeroCours = b.cours, .Administre = user};
  const uint32_t pu = cours->CreerArticle(p);
  // The pair of course and party is the key: p is unchanged since the previous creation, so it is
  // refused.
  EXPECT_THROW(cours->CreerArticle(p), EExceptionCreationImpossible);
  p.Administre = grp;
  const uint32_t pg = cours->CreerArticle(p);
  // Two ways for the party to be invalid: a user number that no copy has, and a group number of 0.
  for (TypeAdministre a : {TypeAdministre{TypeGenreAdministre::User, anne + 5}, TypeAdministre{TypeGenreAdministre::Grp, 0}}) {
    p.Administre = a;
    EXPECT_THROW(cours->CreerArticle(p), EExceptionReferencementInvalide);
  }
  EXPECT_EQ(cours->IdentsParCours(b.cours), TCardinalDynArray({pg, pu}));  // groups before users
  EXPECT_EQ(cours->IdentsParAdministre(user), TCardinalDynArray({pu}));
  // These two searches return the numbers of the parties, not those of the protection rows, and
  // each keeps a single kind.
  EXPECT_EQ(cours->NumerosUtilisateursDeCours(b.cours), TCardinalDynArray({anne}));
  EXPECT_EQ(cours->NumerosGroupesDeCours(b.cours), TCardinalDynArray({profs}));
  EXPECT_THROW(b.base->XiCopieUtilisateur()->SupprimerArticle(anne), EExceptionReferencementArticleSurSuppression);

  TXiProtectionRessource* ressources = b.base->XiProtectionRessource();
  TypeProtectionRessource r{.GenreRessource = TypeGenreRessource::Professeur, .NumeroRessource = b.prof1,
                            .Administre = user};
  const uint32_t r1 = ressources->CreerArticle(r);
  EXPECT_THROW(ressources->CreerArticle(r), EExceptionCreationImpossible);
  // The same user may be given several resources, since uniqueness covers the resource and the
  // party together.
  r.NumeroRessource = b.prof2;
  const uint32_t r2 = ressources->CreerArticle(r);
  EXPECT_EQ(ressources->IdentsParAdministre(user), TCardinalDynArray({r1, r2}));
  // The group was given a course but no resource: the two protection tables don't see each other's
  // rows.
  EXPECT_TRUE(ressources->IdentsParAdministre(grp).empty());

  // In both tables the second corrector watches the number nested in the party field. With
  // ccSuppression, a protection whose course, resource or party is lost is deleted rather than
  // left pointing at nothing.
  for (const std::vector<TCorrecteurSchema>* c :
       {&TXiProtectionCours_Base::Schema().Correcteurs, &TXiProtectionRessource_Base::Schema().Correcteurs}) {
    // Stops the test before the second element is read if the size is wrong.
    ASSERT_EQ(c->size(), 2u);
    EXPECT_EQ((*c)[1].Champ, "Administre.NumeroAdministre");
    for (const TCorrecteurSchema& k : *c) EXPECT_EQ(k.Correction, TypeCorrectionSchema::ccSuppression);
  }
}

}  // namespace
}  // namespace ks
