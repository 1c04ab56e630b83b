// The teachers' sessions cache: its sorted path, and which changes of the
// base forget which teachers' rows.
#include "model/caches/CacheSeancesProfesseur.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "database/base/PublisherBaseXi.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using GenreCSP = TypeGenreRessource;

// A base with the cache, three teachers, two courses (P and Q on the first,
// nobody on the second) and two cached sessions of each teacher.
struct TBaseSeancesProfesseurEssai : test::TBaseRequetesTest {
  // Declared ahead of the teachers and courses, so the cache exists before any of them is created.
  // The pointer is only borrowed: nothing here frees it.
  TCacheSeancesProfesseur* Cache = TCacheSeancesProfesseur::Creer(
      {Base.get(), Base->XiCours(), Base->XiRelationCours(), Base->XiRessource(), Base->Requetes().Cours});
  uint32_t p = Ressource(GenreCSP::Professeur, "P");
  uint32_t q = Ressource(GenreCSP::Professeur, "Q");
  uint32_t r = Ressource(GenreCSP::Professeur, "R");
  // Members are initialised in the order they are declared, so p and q must stay above this line;
  // moved below it, CoursAvec would link the course to numbers not yet set.
  uint32_t coursPQ = CoursAvec({p, q});
  uint32_t coursVide = CoursAvec({});

  // Makes one course, then one link per teacher over the same weeks as the course. An empty list
  // skips the loop and leaves a course without links, which is what coursVide needs.
  uint32_t CoursAvec(std::initializer_list<uint32_t> AProfesseurs) {
    const TypeDomaine semaines = test::SemainesRequetes({2, 9});
    const uint32_t cours = Cours([&](TypeCours& c) {
      // front() needs a non-empty list, so the base must already hold at least one subject.
      c.NumeroMatiere = Base->XiMatiere()->GetNumerosArticles().front();
      c.DomaineCours = semaines;
      c.DomainePotentiel = semaines;
      c.Duree = 4;
    });
    for (const uint32_t prof : AProfesseurs) Lier(cours, prof, semaines);
    return cours;
  }
  // Six rows in all. The later date is created first, so creation order and date order disagree
  // and the sort can be told from plain insertion. R's rows name coursPQ too, though R is not
  // linked to it: when a change of that course leaves R at 2, forgetting went by the course's
  // links and not by the course number in the row.
  void Remplir() {
    for (const uint32_t prof : {p, q, r})
      for (const double date : {45300.5, 45290.25})
        Cache->XiSeanceProfesseur()->Creer({prof, {date, coursPQ, 2}});
  }
  // Only sends the notification. ANumero is an article number of ATable, so the two must be given
  // together: a link's number with XiRelationCours, a teacher's with XiRessource.
  void Publier(TCustomXi* ATable, TypeOperation AOperation, uint32_t ANumero) {
    Base->Publisher()->NotifierTable(ATable, AOperation, nullptr, ANumero);
  }
  // The number of rows left of each teacher, by name.
  std::map<QString, int> Restes() {
    // A teacher without rows still gets an entry, with 0, so the expected maps must name all
    // three. The casts are needed because braces refuse to narrow a size to int.
    return {{"P", int(Cache->XiSeanceProfesseur()->SeancesDuProfesseur(p).size())},
            {"Q", int(Cache->XiSeanceProfesseur()->SeancesDuProfesseur(q).size())},
            {"R", int(Cache->XiSeanceProfesseur()->SeancesDuProfesseur(r).size())}};
  }
};

TEST(CacheSeancesProfesseur, RangeeDansLaBaseEtTrieeParProfesseurPuisDate) {
  TBaseSeancesProfesseurEssai e;
  EXPECT_EQ(TCacheSeancesProfesseur::De(e.Base.get()), e.Cache);
  // Pins the size of a cached row: a field that makes it grow fails here.
  EXPECT_EQ(sizeof(TypeSeanceProfesseur), 24u);
  e.Remplir();
  TXiSeanceProfesseur& table = *e.Cache->XiSeanceProfesseur();
  const TCardinalDynArray seancesQ = table.SeancesDuProfesseur(e.q);
  // ASSERT and not EXPECT: a shorter list ends the test before indexes 0 and 1 are read.
  ASSERT_EQ(seancesQ.size(), 2u);
  // Created later, the earlier session comes first.
  EXPECT_EQ(table.Lire(seancesQ[0]).SeanceAvecDate.DateEtHeure.Valeur, 45290.25);
  EXPECT_EQ(table.Lire(seancesQ[1]).SeanceAvecDate.DateEtHeure.Valeur, 45300.5);
  EXPECT_EQ(table.Lire(seancesQ[0]).NumeroProfesseur, e.q);
}

// Each change of the base, and the teachers whose rows it forgets.
TEST(CacheSeancesProfesseur, CeQueChaqueChangementOublie) {
  // One line of the table: changer receives a freshly filled base, and restes gives the rows
  // expected afterwards, 2 for a teacher left alone and 0 for one forgotten.
  struct Cas {
    const char* nom;
    std::function<void(TBaseSeancesProfesseurEssai&)> changer;
    std::map<QString, int> restes;
  };
  // The persisted base publishes each change of a stored table; here the
  // test publishes it after making the change.
  const std::vector<Cas> cas = {
      {"cours modifié: ses deux professeurs",
       [](TBaseSeancesProfesseurEssai& e) {
         // c is a copy; the stored course changes only at ModifierArticle.
         TypeCours c = e.Base->XiCours()->Lire(e.coursPQ);
         c.Duree = 8;
         e.Base->XiCours()->ModifierArticle(e.coursPQ, c);
         e.Publier(e.Base->XiCours(), TypeOperation::cNotifApresModification, e.coursPQ);
       },
       {{"P", 0}, {"Q", 0}, {"R", 2}}},
      {"avant la suppression d'un cours: ses professeurs, lus tant qu'il est là",
       [](TBaseSeancesProfesseurEssai& e) {
         // The course is not removed, only announced as about to be, so its links can still be
         // followed to P and Q.
         e.Publier(e.Base->XiCours(), TypeOperation::cNotifAvantSuppression, e.coursPQ);
       },
       {{"P", 0}, {"Q", 0}, {"R", 2}}},
      {"relation créée: sa ressource",
       [](TBaseSeancesProfesseurEssai& e) {
         // The number published is the link's, neither the course's nor the teacher's: the cache
         // has to go through the link to reach R.
         const uint32_t l = e.Lier(e.coursVide, e.r, test::SemainesRequetes({4}));
         e.Publier(e.Base->XiRelationCours(), TypeOperation::cNotifApresCreation, l);
       },
       {{"P", 2}, {"Q", 2}, {"R", 0}}},
      {"professeur modifié: lui seul",
       [](TBaseSeancesProfesseurEssai& e) {
         TypeRessource res = e.Base->XiRessource()->Lire(e.q);
         res.Nom = QStringLiteral("Q2");
         e.Base->XiRessource()->ModifierArticle(e.q, res);
         // P shares coursPQ with Q and still keeps both rows: a change of a teacher does not
         // spread through the courses.
         e.Publier(e.Base->XiRessource(), TypeOperation::cNotifApresModification, e.q);
       },
       {{"P", 2}, {"Q", 0}, {"R", 2}}},
      {"cours sans professeur modifié: personne",
       [](TBaseSeancesProfesseurEssai& e) {
         e.Publier(e.Base->XiCours(), TypeOperation::cNotifApresModification, e.coursVide);
       },
       {{"P", 2}, {"Q", 2}, {"R", 2}}},
      {"salle créée, matière créée: personne",
       [](TBaseSeancesProfesseurEssai& e) {
         // The room is created while the arguments are evaluated, so it is in the base before the
         // notification leaves.
         e.Publier(e.Base->XiRessource(), TypeOperation::cNotifApresCreation, e.Ressource(GenreCSP::Salle, "S"));
         const uint32_t m = test::TBaseKSTest::CreerDepuisDefauts(
             e.Base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Histoire"); });
         // The subjects table is not among the sources given to the cache in the fixture.
         e.Publier(e.Base->XiMatiere(), TypeOperation::cNotifApresCreation, m);
       },
       {{"P", 2}, {"Q", 2}, {"R", 2}}},
      {"notifications génériques, avant modification, avant création: personne",
       [](TBaseSeancesProfesseurEssai& e) {
         // Same table and same number as in the first case, which empties P and Q; only the
         // operation differs, so it alone must decide that nothing is forgotten.
         e.Publier(e.Base->XiCours(), TypeOperation::cNotifGenerique, e.coursPQ);
         e.Publier(e.Base->XiCours(), TypeOperation::cNotifAvantModification, e.coursPQ);
         e.Publier(e.Base->XiRessource(), TypeOperation::cNotifAvantCreation, e.p);
       },
       {{"P", 2}, {"Q", 2}, {"R", 2}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // A new base for each case, so rows forgotten by one never lower the counts of the next.
    TBaseSeancesProfesseurEssai e;
    e.Remplir();
    c.changer(e);
    EXPECT_EQ(e.Restes(), c.restes);
  }
}

}  // namespace
}  // namespace ks
