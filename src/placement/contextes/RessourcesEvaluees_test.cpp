/*
 * Checks the evaluated resource and its cousinages: which declarations are accepted, which
 * resource covers another, which category a room group falls in, and which weeks and number a
 * cousinage reports. Most tests run a table of cases through objects built afresh, so no case sees
 * what another declared. RessourceDe and EvalueeDe chain together, a bare resource first and then
 * its evaluated form over the complete domain.
 */
#include "placement/contextes/RessourcesEvaluees.h"

#include <gtest/gtest.h>

#include <vector>

namespace ks {
namespace {

using Dep = TypeDependanceCousinage;
using GenreRE = TypeGenreRessource;

// The position in this array is the column index of Accepte in the first test. A new kind needs a
// new column in each row there, and the loop bound of 6 raised with it.
constexpr Dep cToutesDependances[] = {Dep::cFixe,       Dep::cSynchrone,       Dep::cSynchroneSelf,
                                      Dep::cHorsDomaine, Dep::cHorsDomaineSelf, Dep::cNonPlace};

// Registers every listed kind, so that a refusal in the first test can only come from the weeks
// and not from an unhandled dependance.
TypeDependancesCousinages Toutes() {
  TypeDependancesCousinages d;
  for (Dep x : cToutesDependances) d.Inclure(x);
  return d;
}

TEST(RessourcesEvaluees, DeclarationSelonLaDependanceEtLesSemaines) {
  // Only day 1 has weeks. The own-day weeks stay empty in that form, so acceptance can only come
  // from the table of days.
  const TypeDomaine parJour[3] = {cDomaineVide, cDomaineComplet, cDomaineVide};
  enum class Forme { SemainesDuJour, SansSemainesDuJour, JourParJour };
  struct Cas {
    Forme F;
    bool Accepte[6];  // in the order of cToutesDependances
  };
  const Cas cas[] = {
      {Forme::SemainesDuJour, {true, true, true, true, true, true}},
      // No own-day weeks: only the kinds outside the evaluated weeks keep it.
      {Forme::SansSemainesDuJour, {false, false, false, true, true, false}},
      // Weeks day by day: recorded whatever its own-day weeks.
      {Forme::JourParJour, {true, true, true, true, true, true}},
  };
  for (const Cas& c : cas) {
    for (std::size_t k = 0; k < 6; ++k) {
      // A new resource for each pair, so the count is 0 or 1 and DejaAvecCousinages answers for
      // this one declaration.
      TRessourceEvalueeKS ressource;
      ressource.AjouterDependancesCousinages(Toutes());
      TCousinageKS cousinage;
      // The all-days weeks are complete in every form. The refusals of the second row therefore
      // show that all-days weeks alone do not get a cFixe, cSynchrone, cSynchroneSelf or cNonPlace
      // cousinage accepted.
      cousinage.DomaineCousinageTousJours = cDomaineComplet;
      if (c.F == Forme::SemainesDuJour) cousinage.DomaineCousinageMemeJour.AjouterSemaine(4);
      if (c.F == Forme::JourParJour) cousinage.DomaineCousinageParJour = parJour;
      EXPECT_EQ(ressource.DeclarerCousinage(&cousinage, cToutesDependances[k]), c.Accepte[k])
          << int(c.F) << " " << k;
      EXPECT_EQ(ressource.GetCousinages(cToutesDependances[k]).Count(), c.Accepte[k] ? 1 : 0);
      EXPECT_EQ(ressource.DejaAvecCousinages(), c.Accepte[k]);
    }
  }
}

// The two registrations add up: cFixe from the first call is still accepted after the second one
// brings cSynchrone. All four cousinages have complete weeks, so the two refusals of a depend on
// the dependance alone, and a refused cousinage leaves its list empty.
TEST(RessourcesEvaluees, DependanceNonGereeRefuseeMemeAvecDesSemaines) {
  TRessourceEvalueeKS ressource;
  ressource.AjouterDependancesCousinages({Dep::cFixe, Dep::cHorsDomaine});
  ressource.AjouterDependancesCousinages({Dep::cSynchrone});
  TCousinageKS a, b, c, d;
  for (TCousinageKS* x : {&a, &b, &c, &d}) x->DomaineCousinageMemeJour = x->DomaineCousinageTousJours = cDomaineComplet;
  EXPECT_FALSE(ressource.DeclarerCousinage(&a, Dep::cNonPlace));
  EXPECT_FALSE(ressource.DeclarerCousinage(&a, Dep::cHorsDomaineSelf));
  EXPECT_TRUE(ressource.DeclarerCousinage(&b, Dep::cFixe));
  EXPECT_TRUE(ressource.DeclarerCousinage(&c, Dep::cSynchrone));
  EXPECT_TRUE(ressource.DeclarerCousinage(&d, Dep::cFixe));
  // In the order declared, each list on its own.
  std::vector<TCousinage*> fixes;
  for (TCousinage* x : ressource.GetCousinages(Dep::cFixe)) fixes.push_back(x);
  EXPECT_EQ(fixes, (std::vector<TCousinage*>{&b, &d}));
  EXPECT_EQ(ressource.GetCousinages(Dep::cSynchrone).Count(), 1);
  EXPECT_TRUE(ressource.GetCousinages(Dep::cNonPlace).EstVide());
  // Clearing empties the lists but keeps the registered dependances, so the resource can take new
  // declarations without its constraints being made again.
  ressource.ClearCousinages();
  EXPECT_FALSE(ressource.DejaAvecCousinages());
  EXPECT_TRUE(ressource.DependanceGeree(Dep::cFixe));
}

// ANombreSalles only counts for the Salle genre, so the other tests leave it at 0.
TRessourceKS RessourceDe(uint32_t ANumero, GenreRE AGenre, int32_t ANombreSalles = 0) {
  TRessourceKS r;
  TypeRessource contenu;
  contenu.Genre = AGenre;
  contenu.NombreSalles = ANombreSalles;
  r.Initialiser(ANumero, contenu);
  return r;
}

TRessourceEvalueeKS EvalueeDe(const TRessourceKS& ARessource) {
  TRessourceEvalueeKS evaluee;
  evaluee.Initialiser(ARessource, {}, cDomaineComplet, cDomaineVide);
  return evaluee;
}

// Coverage is not symmetric: a TD or an option is covered by a class, even one with no declared
// link to it, while a class is not covered by a TD. Between two resources of the same genre only
// the identical one covers, and a null cousin covers nothing.
TEST(RessourcesEvaluees, CouvertureParLaRessourceCousine) {
  const TRessourceKS td = RessourceDe(1, GenreRE::TD), option = RessourceDe(2, GenreRE::Option),
                     classe = RessourceDe(3, GenreRE::Classe), autreClasse = RessourceDe(4, GenreRE::Classe),
                     prof = RessourceDe(5, GenreRE::Professeur), autreProf = RessourceDe(6, GenreRE::Professeur),
                     autreTD = RessourceDe(7, GenreRE::TD);
  struct Cas {
    const TRessourceKS* Evaluee;
    const TRessourceKS* Cousine;
    bool Couverte;
  };
  const Cas cas[] = {
      {&td, &td, true},        {&td, &classe, true},     {&td, &autreClasse, true}, {&td, &autreTD, false},
      {&td, &prof, false},     {&option, &classe, true}, {&classe, &td, false},     {&classe, &classe, true},
      {&classe, &autreClasse, false}, {&prof, &prof, true}, {&prof, &autreProf, false}, {&prof, &classe, false},
      {&td, nullptr, false},
  };
  for (const Cas& c : cas) {
    const TRessourceEvalueeKS evaluee = EvalueeDe(*c.Evaluee);
    // The last case has a null Cousine, so the failure message prints 0 instead of reading its
    // number.
    EXPECT_EQ(evaluee.CouvertePar(c.Cousine), c.Couverte)
        << c.Evaluee->FNumero << " par " << (c.Cousine ? c.Cousine->FNumero : 0);
  }
}

// Counting by occurrences needs both the Salle genre and more than one room. Three rooms on a
// professor still give cParSuperposition.
TEST(RessourcesEvaluees, CategorieDuGroupeDeSalles) {
  struct Cas {
    GenreRE Genre;
    int32_t NombreSalles;
    TypeCategorieCousinage Categorie;
  };
  const Cas cas[] = {
      {GenreRE::Salle, 3, TypeCategorieCousinage::cParOccurrences},
      {GenreRE::Salle, 1, TypeCategorieCousinage::cParSuperposition},  // a "group" of one room is a room
      {GenreRE::Salle, 0, TypeCategorieCousinage::cParSuperposition},
      {GenreRE::Professeur, 3, TypeCategorieCousinage::cParSuperposition},
  };
  for (const Cas& c : cas) {
    const TRessourceKS r = RessourceDe(1, c.Genre, c.NombreSalles);
    EXPECT_EQ(EvalueeDe(r).GetCategorie(), c.Categorie) << c.NombreSalles;
    // The plain resource and its evaluated form must agree on what a room group is.
    EXPECT_EQ(r.EstGroupeSalles(), c.Categorie == TypeCategorieCousinage::cParOccurrences);
  }
}

// Without a table of days the day is ignored, so day 3 gets the all-days weeks s2. Once a table is
// set it replaces them completely: day 0 gives s4, day 1 is in the table but empty, and days 2 and
// -1 fall outside its two entries. None of these falls back to s2.
TEST(RessourcesEvaluees, CousinageParJourEtNumeroDuCousin) {
  TCousinageKS cousinage;
  TypeDomaine s2, s4;
  s2.AjouterSemaine(2);
  s4.AjouterSemaine(4);
  cousinage.DomaineCousinageTousJours = s2;
  EXPECT_EQ(cousinage.GetDomaineCousinage(3), s2);
  const TypeDomaine parJour[2] = {s4, cDomaineVide};
  cousinage.DomaineCousinageParJour = parJour;
  EXPECT_EQ(cousinage.GetDomaineCousinage(0), s4);
  EXPECT_TRUE(cousinage.GetDomaineCousinage(1).EstVide());
  EXPECT_TRUE(cousinage.GetDomaineCousinage(2).EstVide());
  EXPECT_TRUE(cousinage.GetDomaineCousinage(-1).EstVide());
  // With no cousin number set, the number passed in comes back, which is how a course's own
  // cousinage resolves to the evaluated course. Once FNumeroCousin is 30, the argument no longer
  // matters.
  EXPECT_EQ(cousinage.NumeroCousin(12), 12u);
  cousinage.FNumeroCousin = 30;
  EXPECT_EQ(cousinage.NumeroCousin(12), 30u);
}

}  // namespace
}  // namespace ks
