/*
 * Checks each kind of answer to a change of room count on a small base, then the lookups by name,
 * kind, course and class on a shared one. The first test is a table: every row builds its own
 * rooms and courses, and one loop runs the analysis and compares the code. Both tests also make a
 * chosen resource current beforehand, to see that the cursor is back in place afterwards.
 */
#include "placement/ressources/AnalyseSalles.h"
#include "placement/ressources/RecherchesRessources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using A = TypeAnalyseNombreSalles;
using EtatAS = TypeEtatCours;
using test::SemainesDeA;
using test::SemainesRequetes;

// Each case builds its rooms and courses, then asks for a number of rooms.
TEST(AnalyserModificationNombreSalles, CodesSelonLaSalleEtSesUsages) {
  using B = test::TBasePlacementTest;
  // One row of the table. Construire runs on the base made for that row, and the number it answers
  // is handed to the analysis with Nombre.
  struct Cas {
    const char* Nom;
    std::function<uint32_t(B&)> Construire;  // answers the room asked about
    int32_t Nombre;
    A Attendu;
  };
  // The rows capture this and the next lambda by reference, which holds because the table is used
  // up before the test body ends.
  auto groupeDe4 = [](B& b) { return b.GroupeDeSalles(QStringLiteral("G4"), 4); };
  // A course on week 12 at APlace holding the group ALiens times.
  auto cours = [](B& b, uint32_t AGroupe, int32_t APlace, int32_t ADuree, int32_t ALiens,
                  EtatAS AEtat = EtatAS::Pose) {
    const uint32_t c = b.CoursDe(AEtat, APlace, ADuree, SemainesRequetes({12}));
    // The links cover the same week and differ by the last argument, so the count of simultaneous
    // links of this course is exactly ALiens.
    for (int32_t i = 1; i <= ALiens; ++i) b.Lier(c, AGroupe, SemainesRequetes({12}), i);
    return c;
  };
  const std::vector<Cas> cas = {
      {"salle seule vers 3", [](B& b) { return b.Salle(QStringLiteral("S")); }, 3, A::ANS_SalleDevientGroupe},
      {"salle d'un groupe vers 3",
       [&](B& b) { return b.SalleDuGroupe(groupeDe4(b), QStringLiteral("S")); }, 3, A::ANS_SalleDansUnGroupe},
      {"salle avec logisticien vers 3",
       [](B& b) {
         // The room stands outside any group, so the analysis gets past the membership test and
         // reaches the one on logisticians.
         const uint32_t s = b.Salle(QStringLiteral("S"));
         const uint32_t agent = B::CreerDepuisDefauts(b->XiPersonnel(), [](TypePersonnel& p) { p.Nom = "Régie"; });
         B::CreerDepuisDefauts(b->XiRelationLogisticienSalle(), [&](TypeRelationLogisticienSalle& r) {
           r.NumeroSalle = s;
           r.NumeroLogisticien = agent;
         });
         return s;
       },
       3, A::ANS_SalleAvecLogisticiens},
      {"salle seule vers 1", [](B& b) { return b.Salle(QStringLiteral("S")); }, 1, A::ANS_GenreInchange},
      {"professeur", [](B& b) { return b.Professeur(QStringLiteral("P")); }, 3, A::ANS_PasUneSalle},
      {"inexistante", [](B&) { return uint32_t(9999); }, 3, A::ANS_PasUneSalle},
      {"groupe de 4 vers 4", groupeDe4, 4, A::ANS_GenreInchange},
      {"groupe de 4 vers 6", groupeDe4, 6, A::ANS_GroupeAgrandi},
      {"groupe de 4 vers 3, usages de 2", [&](B& b) {
         const uint32_t g = groupeDe4(b);
         // Two links at places 0 and 1 make the minimum 2, and 3 rooms are still enough.
         cours(b, g, 0, 2, 2);
         return g;
       }, 3, A::ANS_GroupeReduit},
      {"groupe de 4 vers 3, un cours en prend 4", [&](B& b) {
         const uint32_t g = groupeDe4(b);
         // The course is still to be placed, which shows that the links of one course count
         // without a place: it needs 4 and 3 are asked.
         cours(b, g, 0, 2, 4, EtatAS::APoser);
         return g;
       }, 3, A::ANS_TropPeuDeSalles},
      {"groupe de 4 vers 3, deux cours de 2 à la même place", [&](B& b) {
         const uint32_t g = groupeDe4(b);
         // The courses cover places 4 to 5 and 5 to 6. Each needs only 2 rooms, but at place 5 in
         // week 12 the four links add up to 4, above the 3 asked.
         cours(b, g, 4, 2, 2);
         cours(b, g, 5, 2, 2);
         return g;
       }, 3, A::ANS_TropPeuDeSalles},
      {"groupe de 4 vers 1 avec salles", [&](B& b) {
         const uint32_t g = groupeDe4(b);
         // No course is needed here: the group is refused for the room it holds before its uses
         // are looked at.
         b.SalleDuGroupe(g, QStringLiteral("S"));
         return g;
       }, 1, A::ANS_GroupeAvecSalles},
      {"groupe vide inutilisé vers 1", groupeDe4, 1, A::ANS_GroupeDevientSalle},
      {"groupe vide, deux cours à la même place en semaine 12", [&](B& b) {
         const uint32_t g = groupeDe4(b);
         // One link per course keeps the maximum at 1, so the answer rests on the search for a
         // clash, found at place 4 in week 12.
         cours(b, g, 4, 2, 1);
         cours(b, g, 4, 2, 1);
         return g;
       }, 1, A::ANS_UtiliseSimultanement},
      {"groupe vide, deux cours à des places différentes", [&](B& b) {
         const uint32_t g = groupeDe4(b);
         // Places 4 to 5, then 6 to 7: the end of a course is exclusive, so courses that follow
         // each other do not clash.
         cours(b, g, 4, 2, 1);
         cours(b, g, 6, 2, 1);
         return g;
       }, 1, A::ANS_GroupeDevientSalle},
      {"groupe vide, cours de durée 0 à la même place", [&](B& b) {
         const uint32_t g = groupeDe4(b);
         // With duration 0 the loop over places runs zero times, so nothing is marked as occupied
         // and the equal places do not matter.
         cours(b, g, 4, 0, 1);
         cours(b, g, 4, 0, 1);
         return g;
       }, 1, A::ANS_GroupeDevientSalle},
      {"groupe vide, un cours prend 2 salles", [&](B& b) {
         const uint32_t g = groupeDe4(b);
         // Two links in week 12 give a maximum of 2, which is refused before any search for a
         // clash between courses.
         cours(b, g, 4, 2, 2);
         return g;
       }, 1, A::ANS_PlusieursSallesParCours},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new base for each row keeps the rooms and links of one case from weighing on the next.
    B b;
    const uint32_t salle = c.Construire(b);
    // The witness is a different resource from the room asked about, so a cursor left on the room
    // would show in the second check.
    const uint32_t autre = b.Professeur(QStringLiteral("Témoin"));
    b->XiRessource()->GestionCourant()->Acceder(autre);
    EXPECT_EQ(AnalyserModificationNombreSalles(*b, salle, c.Nombre), c.Attendu);
    EXPECT_EQ(b->XiRessource()->GestionCourant()->NumeroArticleCourant(), autre);
  }
}

TEST(RecherchesRessources, ParNomParGenreEtDesCours) {
  test::TBasePlacementTest b;
  const uint32_t durand = b.Ressource(TypeGenreRessource::Professeur, QStringLiteral("Durand"),
                                      [](TypeRessource& r) { r.Prenom = QStringLiteral("Anne"); });
  const uint32_t classe = b.Classe(QStringLiteral("6A"));
  const uint32_t td = b.TD(classe, QStringLiteral("6A1"));
  const uint32_t groupe = b.GroupeDeSalles(QStringLiteral("Labos"), 2);
  const uint32_t labo = b.SalleDuGroupe(groupe, QStringLiteral("Labo 1"));
  const uint32_t seule = b.Salle(QStringLiteral("B12"));
  const uint32_t physique =
      test::TBasePlacementTest::CreerDepuisDefauts(b->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Physique"; });
  const uint32_t c1 = b.CoursDe(EtatAS::Pose, 0, 2, SemainesDeA(1, 5));
  const uint32_t c2 = b.CoursDe(EtatAS::APoser, 0, 2, SemainesDeA(1, 5));
  // The row is copied, changed and written back, which gives c2 a subject other than the one c1
  // received by default.
  TypeCours r2 = b->XiCours()->Lire(c2);
  r2.NumeroMatiere = physique;
  b->XiCours()->ModifierArticle(c2, r2);
  for (auto [c, r] : {std::pair{c1, durand}, std::pair{c1, classe}, std::pair{c2, durand}, std::pair{c2, td},
                      std::pair{c2, seule}})
    b.Lier(c, r, SemainesDeA(1, 5));

  // Made current first so that the failed lookup, which differs only by the first name, can be
  // seen to leave the cursor where it was.
  b->XiRessource()->GestionCourant()->Acceder(classe);
  EXPECT_FALSE(ChercherRessourceParGenreNomPrenom(*b, TypeGenreRessource::Professeur, QStringLiteral("Durand"),
                                                  QStringLiteral("Paul")));
  EXPECT_EQ(b->XiRessource()->GestionCourant()->NumeroArticleCourant(), classe);
  EXPECT_TRUE(ChercherRessourceParGenreNomPrenom(*b, TypeGenreRessource::Professeur, QStringLiteral("Durand"),
                                                 QStringLiteral("Anne")));
  EXPECT_EQ(b->XiRessource()->GestionCourant()->NumeroArticleCourant(), durand);

  // The default subject is read from the base, since the test does not choose it.
  const uint32_t maths = b->XiCours()->Lire(c1).NumeroMatiere;
  TCardinalDynArray matieres{maths, physique};
  // The function answers in ascending order, and nothing here fixes which of the two numbers is
  // smaller.
  std::sort(matieres.begin(), matieres.end());
  EXPECT_EQ(MatieresDesCoursDeRessource(*b, durand), matieres);
  // Durand reaches the class through c1 and the TD through c2. The teacher and the room B12 are
  // linked to these courses too and must not appear.
  EXPECT_EQ(PublicsDesCoursDeRessource(*b, durand), (TCardinalDynArray{classe, td}));
  EXPECT_TRUE(PublicsDesCoursDeRessource(*b, 9999).empty());

  // The three situations: a room on its own, the group itself, and a room held by a group. Only
  // the first one qualifies.
  EXPECT_TRUE(SalleHorsGroupe(*b, seule));
  EXPECT_FALSE(SalleHorsGroupe(*b, groupe));
  EXPECT_FALSE(SalleHorsGroupe(*b, labo));

  b->XiRessource()->GestionCourant()->Acceder(durand);
  // The group is a resource of the room kind too: Labos, Labo 1 and B12 make 3.
  EXPECT_EQ(CompterRessourcesDeGenre(*b, TypeGenreRessource::Salle), 3);
  EXPECT_EQ(CompterRessourcesDeGenre(*b, TypeGenreRessource::Option), 0);
  EXPECT_EQ(b->XiRessource()->GestionCourant()->NumeroArticleCourant(), durand);
  EXPECT_EQ(NomProprietaireRessource(*b, durand), QString());

  // The TD created in the class is found as a partition under its own name; a name absent from the
  // class answers false.
  EXPECT_TRUE(ChercherPartitionDeClasse(*b, classe, QStringLiteral("6A1")));
  EXPECT_FALSE(ChercherPartitionDeClasse(*b, classe, QStringLiteral("6A2")));
}

}  // namespace
}  // namespace ks
