// The operations of the query objects on classes, users, course merging,
// grading services, orals, photos, teachers and internship masters, through
// a whole test base.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using test::SemainesRequetes;
using test::TBaseRequetesTest;
namespace FusionM = RegroupementCours;

// --- classes and groups --------------------------------------------------------------------

TEST(OperationsRequetes, ClassesGroupesEtPartitions) {
  TBaseRequetesTest b;
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "6A");
  // The TD is assembled by hand: being in a partition and being linked to the class are two
  // distinct relations, and both are needed. The partition's number is kept for the name checks at
  // the end.
  const uint32_t td = b.Ressource(TypeGenreRessource::TD, "6A-TD");
  const uint32_t partition = b.Partition(classe, "Demi-groupes");
  b.MettreDansPartition(td, partition);
  b.Relier(classe, td);
  const uint32_t option1 = b.PartieDeClasse(classe, TypeGenreRessource::Option, "Latin");
  const uint32_t option2 = b.PartieDeClasse(classe, TypeGenreRessource::Option, "Grec");
  const uint32_t groupe = b.Ressource(TypeGenreRessource::Groupe, "G");
  // The group contains the whole class and the Latin option, but neither the Greek option nor the
  // TD.
  b.Relier(groupe, classe);
  b.Relier(groupe, option1);
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "Martin");
  const TRequetesClasses& c = *b.R().Classes;

  EXPECT_EQ(c.ListeOptionsDeClasse(classe).Items(), (TCardinalDynArray{option1, option2}));
  const TCardinalDynArray relations = c.RelationsTDEtOptionsDeClasse(classe).Items();
  // One TD and two options make three relations; the class's link with the group is left out. The
  // size is asserted first so that an empty list cannot pass the loop unnoticed.
  ASSERT_EQ(relations.size(), 3u);
  // The class is on the first side of each relation, the part on the second.
  for (uint32_t relation : relations) EXPECT_EQ(b->XiRelationRessources()->Lire(relation).NumeroRessource1, classe);
  // Not a class, or no resource at all: empty, never a refusal.
  for (uint32_t pasUneClasse : {td, option1, groupe, prof, 999u}) {
    EXPECT_EQ(c.ListeOptionsDeClasse(pasUneClasse).Count(), 0) << pasUneClasse;
    EXPECT_EQ(c.RelationsTDEtOptionsDeClasse(pasUneClasse).Count(), 0) << pasUneClasse;
  }
  // The longer-named form of the same query throws for an unknown number, where the one above
  // gives an empty list.
  EXPECT_THROW(c.ListeRelationsTDEtOptionsDeClasse(999), EExceptionArticleInexistant);

  // Only a direct link counts. The TD belongs to a class that is in the group, yet it is not
  // itself a component; an unknown number on either side gives false.
  const struct {
    uint32_t Ressource, Groupe;
    bool Attendu;
  } composantes[] = {
      {classe, groupe, true}, {option1, groupe, true}, {option2, groupe, false}, {td, groupe, false},
      {999, groupe, false},  {classe, 999, false},    {prof, groupe, false},
  };
  for (const auto& k : composantes)
    EXPECT_EQ(c.EstComposanteDeGroupe(k.Ressource, k.Groupe), k.Attendu) << k.Ressource << " " << k.Groupe;

  EXPECT_TRUE(c.NomExisteDansPartition("6A-TD", partition));
  EXPECT_FALSE(c.NomExisteDansPartition("6a-td", partition));  // exact comparison
  EXPECT_FALSE(c.NomExisteDansPartition("Latin", partition));  // in another partition
  // An unknown partition contains no name, so the answer is false without an exception.
  EXPECT_FALSE(c.NomExisteDansPartition("6A-TD", 999));
}

// --- users and groups ----------------------------------------------------------------------

TEST(OperationsRequetes, AdministresEtUtilisateurCourant) {
  TBaseRequetesTest b;
  // The users base is separate from the planning and has its own numbers. A copy in the planning
  // points to its user or group through NoOriginal.
  test::TBaseUtilisateursTest& base = *b.Gestion->Utilisateurs;
  base.Utilisateurs = {2, 3};
  // Group 5 is the only one left, so a copy of group 6 refers to nothing.
  base.Groupes = {5};
  const auto copie = [&](const QString& ANom, uint32_t ANoOriginal) {
    return b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [&](TypeCopieUtilisateur& c) {
      c.Nom = ANom;
      c.NoOriginal = ANoOriginal;
    });
  };
  const auto copieGroupe = [&](const QString& ANom, uint32_t ANoOriginal) {
    return b.CreerDepuisDefauts(b->XiCopieGroupeUtilisateur(), [&](TypeCopieGroupeUtilisateur& g) {
      g.Nom = ANom;
      g.NoOriginal = ANoOriginal;
    });
  };
  // The copy's number and the user's number 2 are different things: queries take the first, the
  // users base knows the second.
  const uint32_t paul = copie("Paul", 2);
  const uint32_t parti = copie("Parti", 9);  // no longer in the users base
  const uint32_t profs = copieGroupe("Profs", 5);
  const uint32_t ancien = copieGroupe("Ancien", 6);
  const TRequetesAdministreUtilisateur& r = *b.R().AdministreUtilisateur;
  using G = TypeGenreAdministre;

  EXPECT_EQ(r.NomAdministre({G::User, paul}), "Paul");
  EXPECT_EQ(r.NomAdministre({G::Grp, profs}), "Profs");
  // An unknown copy has an empty name.
  EXPECT_EQ(r.NomAdministre({G::Grp, 999}), QString());
  // Existing takes two steps: the copy must have a row, and its original must still be in the
  // users base. Parti fails on the second step, 999 on the first.
  const struct {
    TypeAdministre Administre;
    bool Existe;
  } existences[] = {
      {{G::User, paul}, true}, {{G::User, parti}, false}, {{G::User, 999}, false},
      {{G::Grp, profs}, true}, {{G::Grp, ancien}, false}, {{G::Grp, 999}, false},
  };
  for (const auto& e : existences) {
    EXPECT_EQ(r.AdministreExiste(e.Administre), e.Existe) << int(e.Administre.Genre) << " " << e.Administre.NumeroAdministre;
    const uint32_t n = e.Administre.NumeroAdministre;
    // The queries for a single kind must agree with the general one on each entry.
    EXPECT_EQ(e.Administre.Genre == G::User ? r.UtilisateurExiste(n) : r.GroupeExiste(n), e.Existe);
  }
  EXPECT_TRUE(TRequetesAdministreUtilisateur::EstUtilisateur({G::User, paul}, paul));
  // Users and groups are numbered in separate tables, so the same number can stand for one of
  // each; the kind has to match as well as the number.
  EXPECT_FALSE(TRequetesAdministreUtilisateur::EstUtilisateur({G::Grp, paul}, paul));
  EXPECT_FALSE(TRequetesAdministreUtilisateur::EstUtilisateur({G::User, paul}, parti));

  // The current user's copy: by its number in the users base.
  EXPECT_EQ(r.CopieUtilisateurCourant(), 0u);  // nobody marked
  // The mark holds the number in the users base, 2, and the answer is the number of the copy whose
  // original is 2.
  base.UtilisateurCourant = 2;
  EXPECT_EQ(r.CopieUtilisateurCourant(), paul);
  base.UtilisateurCourant = 3;  // a user with no copy in this planning
  EXPECT_EQ(r.CopieUtilisateurCourant(), 0u);
  // User 2 is marked again first, so that only the absence of the users base can explain the 0
  // that follows.
  base.UtilisateurCourant = 2;
  b.Gestion->AvecBaseUtilisateurs = false;
  EXPECT_EQ(r.CopieUtilisateurCourant(), 0u);
  // Without a users base no original can be confirmed, so even Paul, who has a copy, does not
  // exist.
  EXPECT_FALSE(r.UtilisateurExiste(paul));
  EXPECT_FALSE(r.GroupeExiste(profs));
}

// --- merging courses -----------------------------------------------------------------------

// Course A (weeks 1) against a course B made from A's settings, changed by
// the case; each case in a base of its own.
struct CasFusionCours {
  // Shown with each failure, since all the cases run through the same checks.
  const char* Nom;
  // Applied to A and also to B, since B starts from the same settings. An empty function changes
  // nothing.
  std::function<void(TypeCours&)> ModifierA;
  // Applied to B alone and last, so it can override what the loop sets.
  std::function<void(TypeCours&)> ModifierB;
  // Runs once both courses are stored, for what lives in other tables or needs the number of a new
  // row.
  std::function<void(TBaseRequetesTest&, uint32_t A, uint32_t B)> Ajouter;
  // The exact set of flags: one flag too many fails the case as surely as one too few.
  uint16_t Attendu;
};

// A course of 4 places that asks for one week, with the same weeks as placed and potential. Two
// such courses differ in their weeks only, unless a modifier says otherwise.
uint32_t CoursDeFusion(TBaseRequetesTest& ABase, const std::function<void(TypeCours&)>& AModifier,
                       const TypeDomaine& ASemaines) {
  return ABase.Cours([&](TypeCours& c) {
    c.Duree = 4;
    c.DomaineCours = ASemaines;
    c.DomainePotentiel = ASemaines;
    c.NombreSemaines = 1;
    // Called after the defaults so that it has the last word on each field.
    if (AModifier) AModifier(c);
  });
}

TEST(OperationsRequetes, FusionDeCoursDrapeaux) {
  // A protection row of the course for the first copy of that kind (made when missing).
  const auto protegerPour = [](TBaseRequetesTest& b, uint32_t ACours, TypeGenreAdministre AGenre) {
    // Copies are numbered from 1 in a new base, so testing for row 1 finds the one made by an
    // earlier call. Protecting A and then B thus names the same group.
    uint32_t copie = 0;
    if (AGenre == TypeGenreAdministre::User) {
      copie = b->XiCopieUtilisateur()->ArticleExiste(1)
                  ? 1
                  : b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [](TypeCopieUtilisateur& u) { u.Nom = "U"; });
    } else {
      copie = b->XiCopieGroupeUtilisateur()->ArticleExiste(1)
                  ? 1
                  : b.CreerDepuisDefauts(b->XiCopieGroupeUtilisateur(), [](TypeCopieGroupeUtilisateur& g) { g.Nom = "G"; });
    }
    b.CreerDepuisDefauts(b->XiProtectionCours(), [&](TypeProtectionCours& p) {
      p.NumeroCours = ACours;
      p.Administre = {AGenre, copie};
    });
  };
  // A wish on a single place that covers weeks 1 and 2, hence the weeks of both courses. The same
  // call for A and B gives equal availabilities.
  const auto voeu = [](TBaseRequetesTest& b, uint32_t ACours, int32_t APlace) {
    b.CreerDepuisDefauts(b->XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
      d.NumeroCours = ACours;
      d.Genre = TypeGenreDisponibilite::GRVoeu;
      d.PlaceDebut = d.PlaceFin = APlace;
      d.DomaineDisponibilite = SemainesRequetes({1, 2});
    });
  };
  const auto oral = [](TBaseRequetesTest& b, uint32_t ACours) {
    b.CreerDepuisDefauts(b->XiOral(), [&](TypeOral& o) { o.NumeroCours = ACours; });
  };
  // Brings B back from week 2 to week 1, the week of A.
  const auto semaines1 = [](TypeCours& c) { c.DomaineCours = SemainesRequetes({1}); };
  // Both mobile courses can go in week 1 only while each asks for one week: two weeks are needed
  // and one is offered.
  const auto mobile = [](TypeCours& c) {
    c.CoursMobile = true;
    c.DomainePotentiel = SemainesRequetes({1});
  };
  // The courses start out mergeable, with weeks 1 and 2, and each entry upsets one thing. Pairs of
  // entries show the limit of a rule: a wish on B alone is a difference, the same wish on both is
  // not.
  const CasFusionCours cas[] = {
      {"identiques, semaines disjointes", {}, {}, {}, FusionM::Possible},
      {"semaines communes", {}, semaines1, {}, FusionM::SemainesCommunes},
      {"semaines communes et oral", {}, semaines1, [&](auto& b, uint32_t, uint32_t B) { oral(b, B); },
       FusionM::SemainesCommunes | FusionM::AvecOral},
      {"superposables, semaines communes", [](TypeCours& c) { c.Fractionnement = TypeGenreFractionnement::Superposable; },
       [&](TypeCours& c) {
         // When both courses may overlap, a shared week is no longer an obstacle; the same week
         // without this setting raises the flag.
         c.Fractionnement = TypeGenreFractionnement::Superposable;
         semaines1(c);
       },
       {}, FusionM::Possible},
      {"mobilité", {}, [](TypeCours& c) { c.CoursMobile = true; }, {}, FusionM::MobiliteDifferente},
      {"semaines potentielles trop peu nombreuses", mobile, mobile, {}, FusionM::SemainesPotentiellesInsuffisantes},
      {"regroupement", {}, {},
       [](auto& b, uint32_t, uint32_t B) {
         TypeCours c = b->XiCours()->Lire(B);
         // The grouping row is created while B is being changed, then B is stored again with its
         // number. A stays without a grouping.
         c.NumeroRegroupement =
             b.CreerDepuisDefauts(b->XiRegroupementCours(), [](TypeRegroupementCours& r) { r.Nom = "R"; });
         b->XiCours()->ModifierArticle(B, c);
       },
       FusionM::RegroupementDifferent},
      {"propriétaire", {}, [](TypeCours& c) { c.Proprietaire = 0; }, [](auto& b, uint32_t A, uint32_t) {
         TypeCours a = b->XiCours()->Lire(A);
         // A gets a real owner while B was made with owner 0, so the two differ.
         a.Proprietaire = b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [](TypeCopieUtilisateur& u) { u.Nom = "U"; });
         b->XiCours()->ModifierArticle(A, a);
       },
       FusionM::ProprietaireDifferent},
      {"protection", {}, [](TypeCours& c) { c.Protection = TypeProtectionAcces::AccesProtege; }, {}, FusionM::ProtectionDifferente},
      {"protection d'un utilisateur", {}, {},
       [&](auto& b, uint32_t, uint32_t B) { protegerPour(b, B, TypeGenreAdministre::User); },
       FusionM::ProtectionDifferente},
      {"protections d'un même groupe", {}, {},
       [&](auto& b, uint32_t A, uint32_t B) {
         // Both rows name the same group copy, so the protections are equal although they are two
         // separate rows. With a row on B only, the courses differ.
         protegerPour(b, A, TypeGenreAdministre::Grp);
         protegerPour(b, B, TypeGenreAdministre::Grp);
       },
       FusionM::Possible},
      {"exportation", {}, [](TypeCours& c) { c.StatusExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterZOL; }, {},
       FusionM::ExportationDifferente},
      {"disponibilités", {}, {}, [&](auto& b, uint32_t, uint32_t B) { voeu(b, B, 3); },
       FusionM::DisponibilitesDifferentes},
      {"mêmes disponibilités", {}, {},
       [&](auto& b, uint32_t A, uint32_t B) {
         // Equal wishes on both sides cancel out, where the previous case has one on B only.
         voeu(b, A, 3);
         voeu(b, B, 3);
       },
       FusionM::Possible},
      {"cours local", {}, [](TypeCours& c) { c.Persistance = TypePersistance::epLocale; }, {},
       FusionM::EnsembleInvalide},
  };
  for (const CasFusionCours& k : cas) {
    SCOPED_TRACE(k.Nom);
    // A new base for each case: rows left by another case would change the numbering that the
    // protection helper depends on.
    TBaseRequetesTest b;
    const uint32_t a = CoursDeFusion(b, k.ModifierA, SemainesRequetes({1}));
    const uint32_t c = CoursDeFusion(b, [&](TypeCours& x) {
      // The order matters: first A's settings, then week 2 to set B apart, then the case's own
      // change. If week 2 came last, the cases with shared weeks could not share one.
      if (k.ModifierA) k.ModifierA(x);
      x.DomaineCours = SemainesRequetes({2});
      if (k.ModifierB) k.ModifierB(x);
    }, SemainesRequetes({2}));
    if (k.Ajouter) k.Ajouter(b, a, c);
    TypeEnsembleCardinal cours;
    // Added in reverse on purpose: the set gives its numbers back in ascending order, as the last
    // check expects.
    cours.Add({c, a});
    uint16_t drapeaux = 0;
    // The returned value is the father's number, 0 for simple courses; the verdict comes through
    // the second parameter.
    EXPECT_EQ(b.R().CoursProtectionDemande->TesterFusionCours(cours, drapeaux), 0u) << k.Nom;
    EXPECT_EQ(drapeaux, k.Attendu) << k.Nom;
    // Simple courses have nothing to expand, so the set holds the same courses after the test.
    EXPECT_EQ(cours.Items(), (TCardinalDynArray{a, c})) << k.Nom;
  }
}

// Fewer than two courses, a missing course, and fathers expanded into
// their children, the father's row standing for each child.
TEST(OperationsRequetes, FusionDeCoursEnsemblesEtPeres) {
  TBaseRequetesTest b;
  const TRequetesCoursProtectionDemande& r = *b.R().CoursProtectionDemande;
  const uint32_t simple = CoursDeFusion(b, {}, SemainesRequetes({1}));
  // Used for all the calls without being reset: the exact comparisons hold only because each call
  // replaces the flags instead of adding to them.
  uint16_t drapeaux = 0;
  TypeEnsembleCardinal un;
  // A simple course alone has nothing to merge with. A father alone is accepted further down,
  // because it stands for its children.
  un.Add(simple);
  EXPECT_EQ(r.TesterFusionCours(un, drapeaux), 0u);
  EXPECT_EQ(drapeaux, FusionM::EnsembleInvalide);
  TypeEnsembleCardinal avecAbsent;
  // One number without a row spoils the whole set, even beside a valid course.
  avecAbsent.Add({simple, 999});
  r.TesterFusionCours(avecAbsent, drapeaux);
  EXPECT_EQ(drapeaux, FusionM::EnsembleInvalide);

  const uint32_t proprietaire = b.CreerDepuisDefauts(b->XiCopieUtilisateur(), [](TypeCopieUtilisateur& u) { u.Nom = "U"; });
  const auto pere = [&]() { return b.Cours([](TypeCours& x) { x.ParenteCours = TypeParenteCours::CoursPere; }); };
  // A child carries its own week and owner. It needs both the mark on its row and the relation to
  // its father, without which it could not be traced back.
  const auto fils = [&](uint32_t APere, int32_t ASemaine, uint32_t AProprietaire) {
    const uint32_t f = b.Cours([&](TypeCours& x) {
      x.ParenteCours = TypeParenteCours::CoursFils;
      x.DomaineCours = SemainesRequetes({ASemaine});
      x.Proprietaire = AProprietaire;
    });
    b.Parente(APere, f);
    return f;
  };
  // The children's own owners differ; their father's row is compared for each.
  const uint32_t p1 = pere();
  // Weeks 5 and 6 do not meet, and the owners are 0 and a real user. If the children's own rows
  // were compared, the owner flag would appear.
  const uint32_t f1 = fils(p1, 5, 0);
  const uint32_t f2 = fils(p1, 6, proprietaire);
  TypeEnsembleCardinal lePere;
  lePere.Add(p1);
  // The set is read and rewritten: it goes in with the father and comes out with the two children.
  // The father's number is returned.
  EXPECT_EQ(r.TesterFusionCours(lePere, drapeaux), p1);
  // Only the absence of a simple course is reported, nothing about the owners.
  EXPECT_EQ(drapeaux, FusionM::AucunCoursSimple);
  EXPECT_EQ(lePere.Items(), (TCardinalDynArray{f1, f2}));

  // Children of two fathers; a father with a simple course.
  const uint32_t p2 = pere();
  const uint32_t f3 = fils(p2, 7, 0);
  TypeEnsembleCardinal deuxPeres;
  // Children can be given directly, without their father; each one is traced back to its own.
  deuxPeres.Add({f1, f3});
  // With two fathers involved, the one returned is that of the first child, while the flag tells
  // that they are not the same.
  EXPECT_EQ(r.TesterFusionCours(deuxPeres, drapeaux), p1);
  EXPECT_EQ(drapeaux, FusionM::AucunCoursSimple | FusionM::PeresDifferents);
  // Week 9 is used by no child, so the simple course adds no shared week.
  const uint32_t simpleDuPere = CoursDeFusion(b, {}, SemainesRequetes({9}));
  TypeEnsembleCardinal mixte;
  mixte.Add({p2, simpleDuPere});
  EXPECT_EQ(r.TesterFusionCours(mixte, drapeaux), p2);
  // The father is replaced by its only child, and the simple course stays as it was given.
  EXPECT_EQ(mixte.Items(), (TCardinalDynArray{f3, simpleDuPere}));
  // Only this flag is tested: one simple course is enough to clear it, and the other flags are
  // left open.
  EXPECT_EQ(drapeaux & FusionM::AucunCoursSimple, 0);

  // The array form answers the same.
  uint32_t pereCommun = 99;
  const uint32_t tableau[] = {p1};
  // The roles are swapped compared with the set form: the flags are returned and the father comes
  // through the parameter, where the 99 set beforehand must be replaced. The expanded children are
  // not handed back.
  EXPECT_EQ(r.ControlerRegroupementCours(tableau, pereCommun), FusionM::AucunCoursSimple);
  EXPECT_EQ(pereCommun, p1);
}

// --- grading services ----------------------------------------------------------------------

TEST(OperationsRequetes, ServicesEtSousServices) {
  TBaseRequetesTest b;
  // The first argument makes the service follow the general parameters; the second is the
  // service's own option, which its sub-services read.
  const auto service = [&](bool AParDefaut, bool AParSousService) {
    return b.CreerDepuisDefauts(b->XiServiceNotation(), [&](TypeServiceNotation& s) {
      s.NumeroMatiere = 1;
      s.AvecParamParDefaut = AParDefaut;
      s.OptionsBulletin.AppreciationParSousService = AParSousService;
    });
  };
  const auto lier = [&](uint32_t APere, uint32_t AFils) {
    b.CreerDepuisDefauts(b->XiRelationServicesNotation(), [&](TypeRelationServicesNotation& l) {
      l.NumeroPere = APere;
      l.NumeroFils = AFils;
    });
  };
  const uint32_t pereOui = service(false, true);
  const uint32_t pereNon = service(false, false);
  // This father's own option is off but it follows the general parameters, so the answer for its
  // child changes with them.
  const uint32_t pereDefaut = service(true, false);
  // The first two children carry the opposite of their father's option. A query that read the
  // child's own row would therefore give the wrong answer both times.
  const uint32_t fOui = service(false, false), fNon = service(false, true), fDefaut = service(false, false);
  lier(pereOui, fOui);
  lier(pereNon, fNon);
  lier(pereDefaut, fDefaut);
  const TRequetesNotation& r = *b.R().Notation;

  EXPECT_TRUE(r.EstSousService(fOui));
  EXPECT_FALSE(r.EstSousService(pereOui));
  EXPECT_TRUE(r.AvecSousServices(pereOui));
  EXPECT_FALSE(r.AvecSousServices(fOui));
  // An unknown service has no sub-services, and gives false without an exception.
  EXPECT_FALSE(r.AvecSousServices(999));
  EXPECT_TRUE(r.AvecAppreciationSurService(pereNon));  // no parent
  EXPECT_TRUE(r.AvecAppreciationSurService(fOui));     // the parent's option, not its own
  EXPECT_FALSE(r.AvecAppreciationSurService(fNon));
  EXPECT_FALSE(r.AvecAppreciationSurService(999));
  // The parameter is set to one value and then the other with the rows untouched, so the change in
  // the answer can only come from it.
  b.Notation()->FAppreciationSousService = false;
  EXPECT_FALSE(r.AvecAppreciationSurService(fDefaut));  // the parameters' default
  b.Notation()->FAppreciationSousService = true;
  EXPECT_TRUE(r.AvecAppreciationSurService(fDefaut));
}

// --- orals ---------------------------------------------------------------------------------

// A one-hour course (4 places of 15 minutes) with 20-minute orals.
struct BaseOperationsOral : TBaseRequetesTest {
  // Each row needs the number of the one before, hence the order: class, course, link between the
  // two, oral. With 60 minutes and 20 per student there is room for three.
  BaseOperationsOral() {
    Classe = Ressource(TypeGenreRessource::Classe, "C1");
    CoursOral = CoursPose(Place(1), 4, SemainesRequetes({3}));
    Lier(CoursOral, Classe, SemainesRequetes({3}));
    Oral = CreerDepuisDefauts(Base->XiOral(), [&](TypeOral& o) {
      o.NumeroCours = CoursOral;
      o.DureeOralParEleve = 20;
    });
  }
  // Ranks start at 0 and are stored as given. The caller has to keep them distinct and without
  // gaps, since the start of a passage depends on them.
  uint32_t Passage(uint32_t AEleve, int32_t ARang) {
    return CreerDepuisDefauts(Base->XiRelationOralEleve(), [&](TypeRelationOralEleve& e) {
      e.NumeroOral = Oral;
      e.NumeroEleve = AEleve;
      e.NumeroOrdreOral = ARang;
    });
  }
  // Numbers of the rows made by the constructor, filled in before a test body runs.
  uint32_t Classe = 0, CoursOral = 0, Oral = 0;
};

// The states come from one merge of the oral's rows with the course's
// students: the same answer as a lookup of each student, whatever the order
// of passage against the order of the students' numbers.
TEST(OperationsRequetes, EtatsDOralDesDeuxListes) {
  BaseOperationsOral b;
  const TRequetesOral& r = *b.R().Oral;
  // A fixed seed, so that a failure can be run again. The order given by std::shuffle may still
  // vary between standard libraries, and the last check makes sure the draw covered each state.
  std::mt19937 alea(5);
  TCardinalDynArray tous, classe;
  for (int k = 0; k < 24; ++k) {
    tous.push_back(b.Eleve(QString("E%1").arg(k)));
    // About two students in three attend the course; the others can only appear through the oral.
    if (alea() % 3) {
      b.Inscrire(tous.back(), b.Classe);
      classe.push_back(tous.back());
    }
  }
  // Shuffled after the enrolment, so that the order of passage no longer follows the students'
  // numbers.
  std::shuffle(tous.begin(), tous.end(), alea);
  TCardinalDynArray passages;  // in order of passage
  for (uint32_t eleve : tous)
    if (alea() % 3) {
      // The size is read before the student is added, which gives ranks 0, 1, 2 and so on without
      // gaps, whoever was skipped.
      b.Passage(eleve, int32_t(passages.size()));
      passages.push_back(eleve);
    }
  using E = TypeEtatEleveOral;
  TEleveOralAvecEtatDynArray attendus;
  for (uint32_t eleve : passages) {
    // A plain search for each student, slow but independent of the merge it is compared with.
    const bool auCours = std::find(classe.begin(), classe.end(), eleve) != classe.end();
    // Absence from the course is tested before the slot: a student at rank 5 who is not in the
    // class counts as absent, not as running over. Only ranks 0 to 2 get a slot.
    attendus.push_back({eleve, !auCours                                   ? E::eeo_PresentOralAbsentCours
                               : r.DebutOralEleve(b.Oral, eleve) == -1 ? E::eeo_PresentOralDepassantHoraire
                                                                         : E::eeo_OK});
  }
  // Those who attend the course without passing come after all the others, in ascending number and
  // not in order of passage.
  std::sort(classe.begin(), classe.end());
  for (uint32_t eleve : classe)
    if (std::find(passages.begin(), passages.end(), eleve) == passages.end())
      attendus.push_back({eleve, E::eeo_PresentCoursAbsentOral});
  EXPECT_EQ(r.ElevesOralAvecEtat(b.Oral), attendus);
  // Every state was met.
  for (E etat : {E::eeo_OK, E::eeo_PresentOralAbsentCours, E::eeo_PresentOralDepassantHoraire,
                 E::eeo_PresentCoursAbsentOral})
    EXPECT_TRUE(std::any_of(attendus.begin(), attendus.end(), [&](const auto& A) { return A.EtatEleveOral == etat; }))
        << int(etat);
}

TEST(OperationsRequetes, OralCreneauxEtEtats) {
  BaseOperationsOral b;
  const TRequetesOral& r = *b.R().Oral;
  // With nobody in the class or in the oral the state is 16, a value of its own and not one of the
  // bits for the students' states.
  EXPECT_EQ(r.EtatOral(b.Oral), 16);
  TCardinalDynArray eleves;
  for (const char* nom : {"A", "B", "C", "D"}) {
    eleves.push_back(b.Eleve(nom));
    b.Inscrire(eleves.back(), b.Classe);
  }
  b.Passage(eleves[0], 0);
  b.Passage(eleves[1], 1);
  b.Passage(eleves[2], 2);
  // Starts are in minutes from the beginning of the course: rank * 20 gives 0, 20 and 40.
  const struct {
    uint32_t Eleve;
    int32_t Debut;
  } creneaux[] = {{eleves[0], 0}, {eleves[1], 20}, {eleves[2], 40},
                  {eleves[3], -1},  // attends the course, not in the oral: no slot
                  {999, -1}};
  for (const auto& k : creneaux) EXPECT_EQ(r.DebutOralEleve(b.Oral, k.Eleve), k.Debut) << k.Eleve;
  EXPECT_EQ(r.DebutOralEleve(999, eleves[0]), -1);
  EXPECT_EQ(r.DomaineOral(b.Oral), SemainesRequetes({3}));
  // An unknown oral has an empty set of weeks.
  EXPECT_EQ(r.DomaineOral(999), TypeDomaine());

  using E = TypeEtatEleveOral;
  EXPECT_EQ(r.ElevesOralAvecEtat(b.Oral), (TEleveOralAvecEtatDynArray{{eleves[0], E::eeo_OK},
                                                                      {eleves[1], E::eeo_OK},
                                                                      {eleves[2], E::eeo_OK},
                                                                      {eleves[3], E::eeo_PresentCoursAbsentOral}}));
  // Only the problem of the fourth student shows; the bit for students in order is absent once
  // there is a problem.
  EXPECT_EQ(r.EtatOral(b.Oral), 1 << 1);
  b.Passage(eleves[3], 3);  // the fourth would end after the course
  // Rank 3 would run from 60 to 80 in a course of 60 minutes. The answer is the same -1 as for a
  // student who is not in the oral.
  EXPECT_EQ(r.DebutOralEleve(b.Oral, eleves[3]), -1);
  EXPECT_EQ(r.ElevesOralAvecEtat(b.Oral).back(), (TypeEleveOralAvecEtat{eleves[3], E::eeo_PresentOralDepassantHoraire}));
  // The fourth student is now in both lists, so bit 1 gives way to bit 3.
  EXPECT_EQ(r.EtatOral(b.Oral), 1 << 3);
  EXPECT_FALSE(r.OralSansProbleme(b.Oral));
  // The existing row is found by its oral and student and removed first; adding another without
  // that would leave the student twice in the oral.
  b->XiRelationOralEleve()->SupprimerArticle(b->XiRelationOralEleve()->IdentParOralEtEleve(b.Oral, eleves[3]));
  b.Passage(eleves[3], 3);
  TypeOral oral = b->XiOral()->Lire(b.Oral);
  // The last passage runs from 45 to 60: ending exactly with the course is accepted.
  oral.DureeOralParEleve = 15;  // four of 15 minutes fit
  b->XiOral()->ModifierArticle(b.Oral, oral);
  // Bit 0 alone: each student is in order, the only state without a problem here.
  EXPECT_EQ(r.EtatOral(b.Oral), 1);
  EXPECT_TRUE(r.OralSansProbleme(b.Oral));
  EXPECT_TRUE(r.OralPubliable(b.Oral));  // the fixture's subject is published

  // A grid with fewer places a day than hours has no minutes per place:
  // no slot for anyone, never a division by zero.
  b.Temps()->FPlacesParHeure = 0;
  // Even the first student, at rank 0, loses the slot, although the start would be 0 whatever the
  // length of a place.
  EXPECT_EQ(r.DebutOralEleve(b.Oral, eleves[0]), -1);
  // All four attend and pass, so having no slot puts them all in the state of running over the
  // course.
  EXPECT_EQ(r.EtatOral(b.Oral), 1 << 3);
}

TEST(OperationsRequetes, CreationDOral) {
  BaseOperationsOral b;
  const TRequetesOral& r = *b.R().Oral;
  const uint32_t eleve = b.Eleve("A");
  // The class now has a student, and both the fixture's course and the new one reach that student
  // through it.
  b.Inscrire(eleve, b.Classe);
  // A placed simple course of one week with students and no oral.
  const uint32_t libre = b.CoursPose(b.Place(2), 4, SemainesRequetes({3}));
  b.Lier(libre, b.Classe, SemainesRequetes({3}));
  EXPECT_FALSE(r.CoursAOral(libre));
  // 0 means that nothing prevents the creation.
  EXPECT_EQ(r.EtatCreationOral(libre, true), 0);
  EXPECT_TRUE(r.CoursAOral(b.CoursOral));
  // The same kind of course but with an oral already: 8 is the only obstacle left.
  EXPECT_EQ(r.EtatCreationOral(b.CoursOral, true), 8);
  // A father course of two weeks, not placed, without students.
  const uint32_t pere = b.Cours([](TypeCours& c) {
    c.ParenteCours = TypeParenteCours::CoursPere;
    // Both sets of weeks are given two weeks, as an oral needs a course of a single week.
    c.DomaineCours = c.DomainePotentiel = SemainesRequetes({4, 5});
  });
  // The obstacles add up: 1 + 2 + 32 = 35, where 32 marks the father course.
  EXPECT_EQ(r.EtatCreationOral(pere, false), 1 | 2 | 32);
  // The second argument adds one more condition, worth 4, and the total becomes 39.
  EXPECT_EQ(r.EtatCreationOral(pere, true), 1 | 2 | 4 | 32);
  // An unknown course gives 16 alone, since nothing else can be examined.
  EXPECT_EQ(r.EtatCreationOral(999, true), 16);
}

// --- photos, teachers, internship masters --------------------------------------------------

TEST(OperationsRequetes, PhotosEtAutorisations) {
  TBaseRequetesTest b;
  TypeAutorisationProfesseur profil;
  profil.Libelle = "Complet";
  // Rights are kept for each way of connecting. Turning one on makes the profile differ from the
  // default rights, which are also the answer when there is no profile.
  profil.Autorisations[TypeModeConnectionProfesseur::MCP_KS].Cours.AutoriserCreationCours = true;
  const uint32_t numeroProfil = b->XiAutorisationProfesseur()->CreerArticle(profil);
  const uint32_t prof = b.Ressource(TypeGenreRessource::Professeur, "Martin",
                                    [&](TypeRessource& r) { r.NumeroAutorisation = numeroProfil; });
  // The profile is set to 0 explicitly, so the test does not depend on the default of the table.
  const uint32_t sansProfil = b.Ressource(TypeGenreRessource::Professeur, "Petit",
                                          [](TypeRessource& r) { r.NumeroAutorisation = 0; });
  const uint32_t classe = b.Ressource(TypeGenreRessource::Classe, "C1");
  const TRequetesProfesseurs& p = *b.R().Professeurs;
  EXPECT_EQ(p.NumeroAutorisationProfesseur(prof), numeroProfil);
  EXPECT_EQ(p.NumeroAutorisationProfesseur(999), 0u);
  EXPECT_EQ(p.AutorisationsProfesseur(prof), profil.Autorisations);
  // No profile and no teacher both give the default rights, so a caller cannot tell them apart
  // from this answer.
  EXPECT_EQ(p.AutorisationsProfesseur(sansProfil), TypeModeAutorisationProfesseur{});
  EXPECT_EQ(p.AutorisationsProfesseur(999), TypeModeAutorisationProfesseur{});

  const TRequetesPhoto& photo = *b.R().Photo;
  const uint32_t eleve = b.Eleve("Alice");
  // The file is named after the Ident field of the row and not after its number, and the folder
  // depends on the kind of photo.
  EXPECT_EQ(photo.CheminPhoto(prof, TRequetesPhoto::GenrePhotoProfesseur),
            "Enseignants\\" + QString::number(b->XiRessource()->Lire(prof).Ident) + ".jpg");
  EXPECT_EQ(photo.CheminPhoto(eleve, TRequetesPhoto::GenrePhotoEleve),
            "Etudiants\\" + QString::number(b->XiEleve()->Lire(eleve).Ident) + ".jpg");
  // The kind of resource is checked: a class has a valid number but no teacher's photo, so the
  // path is empty.
  EXPECT_EQ(photo.CheminPhoto(classe, TRequetesPhoto::GenrePhotoProfesseur), QString());  // not a teacher
  EXPECT_EQ(photo.CheminPhoto(999, TRequetesPhoto::GenrePhotoEleve), QString());
  // 2 is not one of the two kinds of photo used above, and the path is empty even for an existing
  // teacher.
  EXPECT_EQ(photo.CheminPhoto(prof, 2), QString());
}

TEST(OperationsRequetes, MaitresDeStage) {
  TBaseRequetesTest b;
  const uint32_t civilite = b.CreerDepuisDefauts(b->XiCivilite(), [](TypeCivilite& c) { c.Nom = "Mme"; });
  const uint32_t lieu = b.CreerDepuisDefauts(b->XiLieu(), [](TypeLieu& l) { l.Libelle = "Brest"; });
  const uint32_t pays = b.CreerDepuisDefauts(b->XiPays(), [](TypePays& p) { p.Nom = "France"; });
  const uint32_t entreprise = b.CreerDepuisDefauts(b->XiEntreprise(), [](TypeEntreprise& e) { e.Nom = "ACME"; });
  // A title of 0 means none. The masters share one company, so their names differ only by what is
  // passed here.
  const auto maitre = [&](const QString& ANom, const QString& APrenoms, uint32_t ACivilite) {
    return b.CreerDepuisDefauts(b->XiMaitreDeStage(), [&](TypeMaitreDeStage& m) {
      m.Nom = ANom;
      m.Prenoms = APrenoms;
      m.NumeroCivilite = ACivilite;
      m.NumeroEntreprise = entreprise;
    });
  };
  // The first name is in lower case on purpose: the modes with an initial must give A. while the
  // modes with the full first name leave anne as stored.
  const uint32_t leroy = maitre("Leroy", "anne", civilite);
  // Neither first name nor title, to see what the modes do when a part is absent.
  const uint32_t seul = maitre("Morel", "", 0);
  const TRequetesVisuMaitreDeStage& v = *b->RequetesVisu().MaitreDeStage;
  EXPECT_EQ(v.NomCivilite(civilite), "Mme");
  EXPECT_EQ(v.LibelleLieu(lieu), "Brest");
  EXPECT_EQ(v.NomPays(pays), "France");
  // No title and an unknown country both give an empty text.
  EXPECT_EQ(v.NomCivilite(0), QString());
  EXPECT_EQ(v.NomPays(999), QString());
  // The mode chooses the parts and their order. An absent part leaves no stray space: mode 1 gives
  // Morel alone. Mode 7 gives initials, LA with a first name and M. without one. Modes 13 and 20
  // and an unknown master give an empty text.
  const struct {
    uint32_t Maitre;
    TypeModeNomEtPrenom Mode;
    // Decoded as UTF-8 when compared, so an accented name could be added to the table.
    const char* Attendu;
  } noms[] = {
      {leroy, 0, "Leroy"},      {leroy, 1, "Mme Leroy"},      {leroy, 4, "Mme Leroy anne"}, {leroy, 6, "Mme Leroy A."},
      {leroy, 7, "LA"},         {leroy, 9, "Mme A. Leroy"},   {leroy, 11, "Mme anne Leroy"}, {leroy, 13, ""},
      {leroy, 20, ""},          {seul, 1, "Morel"},           {seul, 7, "M."},              {seul, 8, "Morel"},
      {999, 0, ""},
  };
  for (const auto& k : noms)
    EXPECT_EQ(v.NomMaitreDeStage(k.Maitre, k.Mode), QString::fromUtf8(k.Attendu)) << k.Maitre << " mode " << int(k.Mode);
}

}  // namespace
}  // namespace ks
