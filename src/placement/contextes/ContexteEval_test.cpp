/*
 * Exercises the evaluation context of a course on a small test base: which evaluated resources it
 * derives from the course's links, which start places and weeks it retains, how it makes
 * cousinages and gathers direct genants, and how it is re-aimed at another course. The fixture
 * fills the base first; tests then add their own courses and links before building a context,
 * which takes ownership of the master given to it. A cousinage is obtained only for a kind of
 * dependence that the evaluated resource was told to record beforehand. Evaluated resources belong
 * to the context, so pointers to them must be fetched again after a successful re-aiming.
 */
#include "placement/contextes/ContexteEval.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <vector>

#include "database/xi/Xi.h"
#include "model/tables/TableKS_RelationCours.h"
#include "core/testing/CompteurAllocationsEssai.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using test::SemainesRequetes;
using Dep = TypeDependanceCousinage;

// A course (duration 3, weeks 1 to 10, not placed) with a teacher, a class,
// a room group, one of its rooms, and a group of classes; resources created
// in that order, so that the links come in that order.
class ContexteEvalTest : public ::testing::Test {
 protected:
  ContexteEvalTest() {
    Prof = B.Professeur(QStringLiteral("Martin"));
    Classe = B.Classe(QStringLiteral("6A"));
    Groupe = B.GroupeDeSalles(QStringLiteral("Labos"), 3);
    Salle = B.SalleDuGroupe(Groupe, QStringLiteral("Labo 1"));
    GroupeClasses = B.Groupe(QStringLiteral("Sixièmes"));
    Cours = B.CoursDe(TypeEtatCours::APoser, 0, 3, SemainesDeA(1, 10));
    LienProf = B.Lier(Cours, Prof, SemainesDeA(1, 10));
    B.Lier(Cours, Classe, SemainesDeA(1, 10));
    // The group's own weeks stop at 5 while its room's go on to 8; the gap, weeks 6 to 8, is what
    // the echo expectations rest on.
    LienGroupe = B.Lier(Cours, Groupe, SemainesDeA(1, 5));
    LienSalle = B.Lier(Cours, Salle, SemainesDeA(1, 8));
    B.Lier(Cours, GroupeClasses, SemainesDeA(1, 10));
  }
  // Each call makes a new master, since the context takes it over. ADuree is handed on as given
  // and is not read from the course, so a caller interested in the start places must pass the
  // duration it means.
  std::unique_ptr<TContexteEvalCours> Contexte(uint32_t ACours, TypeHoraire ADuree = 3) {
    return std::make_unique<TContexteEvalCours>(test::MasterEssai(B), ACours, ADuree);
  }

  // The contexts are locals of the tests and so are destroyed before B, which matters because
  // their master refers to the base without owning it.
  test::TBasePlacementTest B;
  uint32_t Prof = 0, Classe = 0, Groupe = 0, Salle = 0, GroupeClasses = 0, Cours = 0;
  uint32_t LienProf = 0, LienGroupe = 0, LienSalle = 0;
};

// Checks the derivation of evaluated resources from links: their order, their weeks and the
// relations attached to each.
TEST_F(ContexteEvalTest, RessourcesEvalueesLesGroupesDeSallesEnDernier) {
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
  // Fatal on purpose: the indexes 0 to 3 are read right after, and later lines dereference entries
  // 2 and 3.
  ASSERT_EQ(contexte->RessourcesEvaluees().size(), 4u);
  std::vector<uint32_t> numeros;
  for (std::size_t i = 0; i < 4; ++i) numeros.push_back(contexte->RessourceEvalueeKS(i)->FNumero);
  // The group of classes gets none; the room comes before its group.
  EXPECT_EQ(numeros, (std::vector<uint32_t>{Prof, Classe, Salle, Groupe}));

  const TRessourceEvalueeKS& salle = *contexte->RessourceEvalueeKS(2);
  EXPECT_EQ(salle.FDomainePresence, SemainesDeA(1, 8));
  // The room has a row of its own for all its weeks, so nothing reaches it by echo.
  EXPECT_TRUE(salle.FDomainePresenceParEcho.EstVide());
  EXPECT_EQ(std::vector<uint32_t>(salle.FRelationsAssociees.begin(), salle.FRelationsAssociees.end()),
            std::vector<uint32_t>{LienSalle});
  EXPECT_EQ(salle.GetCategorie(), TypeCategorieCousinage::cParSuperposition);

  TRessourceEvalueeKS& groupe = *contexte->RessourceEvalueeKS(3);
  EXPECT_EQ(groupe.GetCategorie(), TypeCategorieCousinage::cParOccurrences);
  // Its presence: its own rows and its rooms'; its echo: the rooms' weeks its own rows lack.
  EXPECT_EQ(groupe.FDomainePresence, SemainesDeA(1, 8));
  // Union of rows: 1-5 and 1-8 give a presence of 1-8; taking away the group's own 1-5 leaves 6-8
  // as echo.
  EXPECT_EQ(groupe.FDomainePresenceParEcho, SemainesDeA(6, 8));
  EXPECT_EQ(std::vector<uint32_t>(groupe.FRelationsAssociees.begin(), groupe.FRelationsAssociees.end()),
            (std::vector<uint32_t>{LienGroupe, LienSalle}));
  // The report list starts with the group itself, followed by its evaluated room; the comparison
  // is by address, so these must be the context's own objects and not copies.
  const std::vector<TRessourceEvalueeKS*> report(groupe.SallesReportGroupe().begin(), groupe.SallesReportGroupe().end());
  EXPECT_EQ(report, (std::vector<TRessourceEvalueeKS*>{&groupe, contexte->RessourceEvalueeKS(2)}));
  // Every resource met is kept once; the evaluated ones are the four.
  EXPECT_EQ(contexte->NombreRessources(), 5);
  // The group of classes makes the difference between the two counts: it is kept as a resource,
  // the fifth, but has no evaluated resource.
  EXPECT_EQ(contexte->NombreRessourcesEvaluees(), 4);
  EXPECT_EQ(contexte->CoursEvalue(), Cours);
  EXPECT_EQ(contexte->ContenuCoursEvalue().Duree, 3);
}

// Covers two edge cases of construction: a course number that is not in the base, and a room whose
// group has no link to the course.
TEST_F(ContexteEvalTest, UnCoursAbsentLeveAvantQueRienNeSoitConstruit) {
  EXPECT_THROW(Contexte(999), EExceptionArticleInexistant);
  // A room of a group, linked alone: the group still gets its evaluated
  // resource, in echo only.
  const uint32_t seul = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 4));
  // With no row for the group, its own weeks are empty, so the room's weeks 2 and 3 pass whole
  // into the group's echo.
  B.Lier(seul, Salle, SemainesDeA(2, 3));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(seul);
  ASSERT_EQ(contexte->RessourcesEvaluees().size(), 2u);
  EXPECT_EQ(contexte->RessourceEvalueeKS(1)->FNumero, Groupe);
  EXPECT_EQ(contexte->RessourceEvalueeKS(1)->FDomainePresenceParEcho, SemainesDeA(2, 3));
}

// Checks that the start places depend on the duration and on the user grid, while the weeks come
// from the master unchanged.
TEST_F(ContexteEvalTest, GrilleDEvaluationSelonLaDuree) {
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
  // 40 slots a day, a course of 3: its last start is slot 37.
  EXPECT_EQ(contexte->GrilleEval().FCoordFin, (TypeCoordGrille{5, 37}));
  // 6 days of 40 slots make 240 cells; the duration shortens the evaluation grid only, never the
  // master grid.
  EXPECT_EQ(contexte->GrilleMaster().NbCases(), 240);
  EXPECT_EQ(contexte->DomaineEvalue(), cDomaineComplet);

  // One place whose course would pass the end of the day: no start place.
  std::unique_ptr<TContexteMasterKS> master = test::MasterEssai(B, SemainesDeA(1, 4));
  // Day 1, slot 38 is place 1 * 40 + 38 = 78. A course of 3 may start no later than slot 37, so
  // the grid would run from slot 38 to slot 37 and is empty.
  master->SetGrillePlaceUnique(uint32_t(B.PlaceGrille(1, 38)));
  // The master must be fully set up before this move, as the local pointer is null afterwards.
  TContexteEvalCours unique(std::move(master), Cours, 3);
  EXPECT_TRUE(unique.GrilleEval().EstVide());
  // An empty grid does not empty the weeks: they are still those given to the master.
  EXPECT_EQ(unique.DomaineEvalue(), SemainesDeA(1, 4));
  EXPECT_EQ(unique.DomaineModeleRessource(), SemainesDeA(1, 4));
}

// Checks that the context keeps one object per resource, so that repeated requests give the same
// address.
TEST_F(ContexteEvalTest, RessourcesGardeesEtDomaineDeRessource) {
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
  TRessourceKS* prof = contexte->GetRessourceKS(Prof);
  ASSERT_NE(prof, nullptr);
  EXPECT_EQ(prof->FContenu.Nom, QStringLiteral("Martin"));
  EXPECT_EQ(contexte->GetRessourceKS(Classe), contexte->GetRessourceKS(Classe));
  EXPECT_EQ(contexte->GetRessourceKS(Prof), prof);
  // An unknown resource gives null, where an unknown course raises; the count below shows that the
  // failed request added nothing.
  EXPECT_EQ(contexte->GetRessourceKS(999), nullptr);
  EXPECT_EQ(contexte->NombreRessources(), 5);

  // Model weeks (all) minus the potential weeks (1-10), plus the potential weeks asked.
  EXPECT_EQ(contexte->GetDomaineRessource(SemainesDeA(3, 12)), SemainesDeA(3, 52));
}

// Follows CreerCousinage through its outcomes: refused, same weeks every day, cousin without a
// place, resources always linked, and resources linked on certain dates only.
TEST_F(ContexteEvalTest, CousinagesConstruitsSelonLaRessource) {
  const uint32_t placeCousin = uint32_t(B.PlaceGrille(1, 5));
  const uint32_t cousin = B.CoursDe(TypeEtatCours::Pose, int32_t(placeCousin), 2, SemainesDeA(1, 10));
  const uint32_t lienCousin = B.Lier(cousin, Prof, SemainesDeA(1, 10));
  const uint32_t td = B.TD(Classe, QStringLiteral("6A-1"));
  const uint32_t autreClasse = B.Classe(QStringLiteral("6B"));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
  TRessourceEvalueeKS& prof = *contexte->RessourceEvalueeKS(0);
  TRessourceEvalueeKS& classe = *contexte->RessourceEvalueeKS(1);
  // The kinds are recorded before any creation, because CreerCousinage returns null for a kind
  // missing from the resource's set. Here the teacher has two kinds and the class one.
  prof.AjouterDependancesCousinages({Dep::cFixe, Dep::cNonPlace});
  classe.AjouterDependancesCousinages({Dep::cFixe});
  // A copy of the row, passed to the creations below and altered later without touching the base.
  const TypeCours contenu = B->XiCours()->Lire(cousin);

  // Nothing for no week, nor for a kind the resource does not record.
  EXPECT_EQ(contexte->CreerCousinage(prof, *contexte->GetRessourceKS(Prof), lienCousin, cousin, cDomaineVide, {},
                                     contenu, Dep::cFixe),
            nullptr);
  // The weeks are valid this time; cSynchrone alone causes the refusal, as the teacher records
  // only cFixe and cNonPlace.
  EXPECT_EQ(contexte->CreerCousinage(prof, *contexte->GetRessourceKS(Prof), lienCousin, cousin, SemainesDeA(1, 4), {},
                                     contenu, Dep::cSynchrone),
            nullptr);
  EXPECT_EQ(contexte->NombreCousinages(), 0);

  // A teacher: the same weeks every day, at the cousin's place.
  TCousinageKS* fixe = contexte->CreerCousinage(prof, *contexte->GetRessourceKS(Prof), lienCousin, cousin,
                                                SemainesDeA(1, 4), {}, contenu, Dep::cFixe);
  ASSERT_NE(fixe, nullptr);
  EXPECT_EQ(fixe->CoordCousin, (TypeCoordGrille{1, 5}));
  EXPECT_EQ(fixe->DureeCousin, 2);
  EXPECT_EQ(fixe->DomaineCousinageMemeJour, SemainesDeA(1, 4));
  // The set of weeks per day stays empty when every day has the same weeks;
  // DomaineCousinageMemeJour then carries them.
  EXPECT_TRUE(fixe->DomaineCousinageParJour.empty());
  // Given one course of the pair, NumeroCousin answers the other.
  EXPECT_EQ(fixe->NumeroCousin(Cours), cousin);
  EXPECT_EQ(fixe->FNumeroRelation, lienCousin);
  EXPECT_EQ(fixe->RessourceEvalueeKS(), &prof);
  EXPECT_FALSE(fixe->FCousinProtege);
  EXPECT_EQ(prof.GetCousinages(Dep::cFixe).Count(), 1);

  // Not placed: no place.
  TypeCours nonPlace = contenu;
  // Only the copied state changes. Its Place still holds the cousin's old cell, so the result
  // shows that the state decides whether a place is used.
  nonPlace.Etat = TypeEtatCours::APoser;
  TCousinageKS* attente = contexte->CreerCousinage(prof, *contexte->GetRessourceKS(Prof), lienCousin, cousin,
                                                   SemainesDeA(5, 6), {}, nonPlace, Dep::cNonPlace);
  ASSERT_NE(attente, nullptr);
  EXPECT_EQ(attente->CoordCousin, TypeCoordGrille::HorsGrille());

  // A class seeing a cousin through its TD: always linked, every day.
  TCousinageKS* parTD = contexte->CreerCousinage(classe, *contexte->GetRessourceKS(td), 0, cousin, SemainesDeA(1, 4),
                                                 {}, contenu, Dep::cFixe);
  ASSERT_NE(parTD, nullptr);
  // One entry per day of the grid, six here. The size is asserted first because the loop below
  // would pass on an empty list.
  ASSERT_EQ(parTD->DomaineCousinageParJour.size(), 6u);
  for (const TypeDomaine& d : parTD->DomaineCousinageParJour) EXPECT_EQ(d, SemainesDeA(1, 4));
  EXPECT_EQ(parTD->DomaineCousinageMemeJour, SemainesDeA(1, 4));

  // A class seeing a cousin through another class, linked on Tuesday and
  // Wednesday of week 3: those days only, own day the cousin's (Tuesday).
  const TypeIntervalDateTime lien[] = {CreerIntervalleDateTime(B.Date(3, 2), B.Date(3, 3))};
  TCousinageKS* lie = contexte->CreerCousinage(classe, *contexte->GetRessourceKS(autreClasse), 0, cousin,
                                               SemainesDeA(1, 4), lien, contenu, Dep::cFixe);
  ASSERT_NE(lie, nullptr);
  const std::vector<TypeDomaine> parJour(lie->DomaineCousinageParJour.begin(), lie->DomaineCousinageParJour.end());
  // Entries are indexed by grid day from 0, so Tuesday and Wednesday are entries 1 and 2. Weeks 1,
  // 2 and 4 were asked for too but drop out, as the link's dates lie in week 3.
  EXPECT_EQ(parJour, (std::vector<TypeDomaine>{{}, SemainesRequetes({3}), SemainesRequetes({3}), {}, {}, {}}));
  EXPECT_EQ(lie->DomaineCousinageMemeJour, SemainesRequetes({3}));
  // Day 2 is Wednesday, which is not the cousin's day: the answer comes from the entry for that
  // day.
  EXPECT_EQ(lie->GetDomaineCousinage(2), SemainesRequetes({3}));
  // The four successful calls count; the two refused at the start do not.
  EXPECT_EQ(contexte->NombreCousinages(), 4);
}

// Checks that protection is relative to the connected user: the cousin is protected for others,
// not for its owner.
TEST_F(ContexteEvalTest, CousinProtegeContreLUtilisateurConnecte) {
  const uint32_t cousin = B.CoursDe(TypeEtatCours::Pose, 0, 2, SemainesDeA(1, 10));
  const uint32_t lienCousin = B.Lier(cousin, Prof, SemainesDeA(1, 10));
  const uint32_t proprietaire = B.CopieUtilisateur(100, QStringLiteral("Propriétaire"));
  B.CopieUtilisateur(500, QStringLiteral("Autre"));
  // Proteger takes the number returned by CopieUtilisateur, whereas the loop connects with the
  // numbers given to it, 100 for the owner and 500 for the other user.
  B.Proteger(cousin, proprietaire);
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
  TRessourceEvalueeKS& prof = *contexte->RessourceEvalueeKS(0);
  prof.AjouterDependancesCousinages({Dep::cFixe});
  for (const auto& [connecte, protege] : {std::pair{100u, false}, std::pair{500u, true}}) {
    // The user changes after the context was built, so the protection has to be worked out when
    // each cousinage is created.
    B.Gestion->UtilisateurConnecte = connecte;
    TCousinageKS* c = contexte->CreerCousinage(prof, *contexte->GetRessourceKS(Prof), lienCousin, cousin,
                                               SemainesDeA(1, 4), {}, B->XiCours()->Lire(cousin), Dep::cFixe);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->FCousinProtege, protege) << connecte;
  }
}

// Checks that entries for one cell are merged by course, and that the container does not exist
// until the first entry.
TEST_F(ContexteEvalTest, GenantsDirectsReunisParCours) {
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
  EXPECT_EQ(contexte->GenantsDirects(), nullptr);
  contexte->AjouterGenantDirect({1, 2}, 9, SemainesRequetes({1}));
  contexte->AjouterGenantDirect({1, 2}, 4, SemainesRequetes({2}));
  contexte->AjouterGenantDirect({1, 2}, 9, SemainesRequetes({3}));
  contexte->AjouterGenantDirect({1, 39}, 9, SemainesRequetes({3}));  // beyond the start places
  ASSERT_NE(contexte->GenantsDirects(), nullptr);
  // Course 9 was added for week 1 and again for week 3: one entry remains with both weeks and an
  // occurrence count of 1. Entries come by ascending course number, so 4 precedes 9 although it
  // was added later.
  EXPECT_EQ(contexte->GenantsDirects()->GetNumerosEtDomaines({1, 2}),
            (TypeNumerosEtDomaines{{4, SemainesRequetes({2}), 1}, {9, SemainesRequetes({1, 3}), 1}}));
  EXPECT_TRUE(contexte->GenantsDirects()->GetNumerosEtDomaines({1, 39}).empty());
}

// Guards the cost of creating cousinages: after the first pair, 24 further pairs must not allocate
// at all.
TEST_F(ContexteEvalTest, AucuneAllocationParObjetUneFoisLesPremiersBlocsPris) {
  test::TCompteurAllocationsEssai compteur;
  if (!compteur.Disponible()) GTEST_SKIP() << "allocations are counted in the sanitized builds";
  const uint32_t td = B.TD(Classe, QStringLiteral("6A-1"));
  // Holds all that a creation needs, read from the base in advance so that the measured loop does
  // no reading or linking.
  struct TCousinEssai {
    uint32_t Cours, Lien;
    TypeCours Contenu;
  };
  std::vector<TCousinEssai> cousins;
  for (int32_t i = 0; i < 25; ++i) {
    // Places differ for every i: the day cycles through 0 to 5 and the slot goes from 0 to 24,
    // leaving room for the 2 slots of the course.
    const uint32_t cours = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(i % 6, i), 2, SemainesDeA(1, 10));
    cousins.push_back({cours, B.Lier(cours, Prof, SemainesDeA(1, 10)), B->XiCours()->Lire(cours)});
  }
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
  TRessourceEvalueeKS& prof = *contexte->RessourceEvalueeKS(0);
  TRessourceEvalueeKS& classe = *contexte->RessourceEvalueeKS(1);
  prof.AjouterDependancesCousinages({Dep::cFixe});
  classe.AjouterDependancesCousinages({Dep::cFixe});
  TRessourceKS& ressourceProf = *contexte->GetRessourceKS(Prof);
  // The TD is not linked to the course, so it is requested here, before counting starts, to keep
  // its loading out of the measure.
  TRessourceKS& ressourceTD = *contexte->GetRessourceKS(td);
  // Makes two cousinages per cousin: the teacher's, with the same weeks every day, and the class's
  // through its TD, which stores weeks day by day.
  auto creer = [&](const TCousinEssai& c) {
    return contexte->CreerCousinage(prof, ressourceProf, c.Lien, c.Cours, SemainesDeA(1, 4), {}, c.Contenu,
                                    Dep::cFixe) &&
           contexte->CreerCousinage(classe, ressourceTD, c.Lien, c.Cours, SemainesDeA(1, 4), {}, c.Contenu,
                                    Dep::cFixe);
  };
  // The first cousinages take the first blocks (of cousinages, of week sets day by day).
  ASSERT_TRUE(creer(cousins[0]));
  compteur.Demarrer();
  bool tous = true;
  // The call stands to the left of &&, so every cousin is processed even after a failure.
  for (std::size_t i = 1; i < cousins.size(); ++i) tous = creer(cousins[i]) && tous;
  // Counting stops before the assertions, so that whatever they allocate is not included.
  const int64_t parCousinages = compteur.Arreter();
  ASSERT_TRUE(tous);
  EXPECT_EQ(contexte->NombreCousinages(), 50);
  // 48 cousinages, each with its row's copy, 24 with their weeks day by day: no allocation.
  EXPECT_EQ(parCousinages, 0);

  // What making a whole context costs (master, context, first blocks, maps).
  compteur.Demarrer();
  { TContexteEvalCours autre(test::MasterEssai(B), Cours, 3); }
  // The inner braces destroy the context before the count is taken. The figure is reported without
  // any bound being checked.
  const int64_t parContexte = compteur.Arreter();
  RecordProperty("AllocationsParContexte", int(parContexte));
  std::cout << "[ allocations ] one evaluation context of a course with four evaluated resources: " << parContexte
            << std::endl;
}

// A context of the base class, which cannot be re-aimed.
class TContexteEvalEssai : public TContexteEval {
  KS_CLASSE(TContexteEvalEssai, TContexteEval)
 public:
  using TContexteEval::TContexteEval;
  // No evaluated resource is needed here; Rebrancher is deliberately left as inherited, since its
  // behaviour in the base class is what is tested.
  std::span<TRessourceEvaluee* const> RessourcesEvaluees() const override { return {}; }
};

TEST_F(ContexteEvalTest, RebrancherNonPrevuDansLaClasseDeBase) {
  TypeGrille g;
  g.InitMaster(5, 10);
  TContexteEvalEssai contexte(std::make_unique<TContexteMaster>(g, cDomaineComplet), 1, 2);
  // A try block is used because the message is checked as well as the type; FAIL covers the case
  // where nothing is raised.
  try {
    contexte.Rebrancher(2, {});
    FAIL() << "re-aimed";
  } catch (const ENotImplemented& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Pour exploiter cette fonctionnalité il faut l'implémenter."));
  }
  // The master detached outlives the context.
  std::unique_ptr<TContexteMaster> master = contexte.DetacherContexteMaster_();
  ASSERT_NE(master, nullptr);
  // Ownership has moved to the local pointer, so the context no longer has a master to offer.
  EXPECT_EQ(contexte.ContexteMaster(), nullptr);
  EXPECT_EQ(master->GrilleMaster().NbCases(), 50);
}

// Checks when cousinages survive a re-aiming: the new course must have a matching link, and the
// filter must accept the resource.
TEST_F(ContexteEvalTest, RebrancherTransmetLesCousinagesAuxJumelles) {
  // Two courses of the same shape, each with its own link to the teacher.
  const uint32_t jumeau = B.CoursDe(TypeEtatCours::APoser, 0, 3, SemainesDeA(1, 10));
  B.Lier(jumeau, Prof, SemainesDeA(1, 10));
  const uint32_t different = B.CoursDe(TypeEtatCours::APoser, 0, 3, SemainesDeA(1, 10));
  // Only the weeks of the link differ from the first course, 1-6 against 1-10; that is enough to
  // prevent the handover.
  B.Lier(different, Prof, SemainesDeA(1, 6));
  const uint32_t cousin = B.CoursDe(TypeEtatCours::Pose, 0, 2, SemainesDeA(1, 10));
  const uint32_t lienCousin = B.Lier(cousin, Prof, SemainesDeA(1, 10));
  const TypeCours contenu = B->XiCours()->Lire(cousin);

  // One re-aiming: the target course, the filter's constant answer and the number of cousinages
  // expected afterwards.
  struct Cas {
    const char* Nom;
    uint32_t Vers;
    bool Filtre;
    int32_t CousinagesApres;
  };
  const Cas cas[] = {{"jumeau", jumeau, true, 1}, {"refusé par le filtre", jumeau, false, 0},
                     {"semaines différentes", different, true, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new context for each case, since re-aiming alters it for good.
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
    contexte->RessourceEvalueeKS(0)->AjouterDependancesCousinages({Dep::cFixe});
    ASSERT_NE(contexte->CreerCousinage(*contexte->RessourceEvalueeKS(0), *contexte->GetRessourceKS(Prof), lienCousin,
                                       cousin, SemainesDeA(1, 4), {}, contenu, Dep::cFixe),
              nullptr);
    contexte->AjouterGenantDirect({0, 0}, cousin, SemainesDeA(1, 4));
    const TypeFiltreRessource filtre = [&](const TRessourceEvaluee&) { return c.Filtre; };
    contexte->Rebrancher(c.Vers, filtre);
    EXPECT_TRUE(contexte->EstRebranche());
    EXPECT_EQ(contexte->CoursEvalue(), c.Vers);
    // Direct genants are dropped in all three cases, even when the cousinages are handed over.
    EXPECT_EQ(contexte->GenantsDirects(), nullptr);
    // Four evaluated resources become one, because the target courses are linked to the teacher
    // alone.
    ASSERT_EQ(contexte->RessourcesEvaluees().size(), 1u);
    TRessourceEvalueeKS& prof = *contexte->RessourceEvalueeKS(0);
    EXPECT_EQ(prof.FNumero, Prof);
    // The old evaluated resources are gone with every cousinage not handed over.
    EXPECT_EQ(contexte->NombreRessourcesEvaluees(), 1);
    EXPECT_EQ(contexte->NombreCousinages(), c.CousinagesApres);
    EXPECT_EQ(prof.GetCousinages(Dep::cFixe).Count(), c.CousinagesApres);
    // A cousinage handed over must point to the new evaluated resource; the old one has been
    // destroyed.
    for (TCousinage* x : prof.GetCousinages(Dep::cFixe)) EXPECT_EQ(x->RessourceEvaluee, &prof);
  }
}

// Checks that a failed re-aiming leaves the context as it was: same course, same flag and the very
// same evaluated resources.
TEST_F(ContexteEvalTest, RebrancherVersUnCoursAbsentNeChangeRien) {
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(Cours);
  // The address is kept to tell an untouched resource from one rebuilt with equal content.
  TRessourceEvaluee* premiere = contexte->RessourcesEvaluees()[0];
  EXPECT_THROW(contexte->Rebrancher(999, {}), EExceptionArticleInexistant);
  EXPECT_EQ(contexte->CoursEvalue(), Cours);
  EXPECT_FALSE(contexte->EstRebranche());
  EXPECT_EQ(contexte->RessourcesEvaluees()[0], premiere);
  EXPECT_EQ(contexte->RessourcesEvaluees().size(), 4u);
}

}  // namespace
}  // namespace ks
