// The overlap answer of the search of students in common read directly
// against the overlap evaluation's diagnostic, course by course, over
// random bases: courses of several slots running past the end of their day,
// partial weeks of courses, links and potentials, father and child courses,
// every state (unplaced courses among them), TD and option groups linked by
// students over part of the year or by hand, classes, teachers, rooms,
// room groups and their rooms, a grid whose days skip a weekday; and the
// fallback to the evaluation for a part that cannot be read.
#include "placement/conformite/SuperpositionsConformite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <vector>

#include "model/calendrier/Calendrier.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/testing/ConformiteEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;

// A random base over a grid of 5 days (Wednesday left out) of 6 slots.
struct TBaseAleatoireSuperpositions : test::TBaseConformiteEssai {
  std::mt19937 alea;
  std::vector<uint32_t> parties;  // classes, TD and option groups, ascending
  std::vector<uint32_t> cours;

  int32_t Tirage(int32_t AMin, int32_t AMax) { return std::uniform_int_distribution<int32_t>(AMin, AMax)(alea); }
  bool Chance(int32_t APourCent) { return Tirage(0, 99) < APourCent; }
  TypeDomaine Semaines() {
    switch (Tirage(0, 4)) {
      case 0: return SemainesDeA(Tirage(1, 20), Tirage(21, 52));
      case 1: return TypeDomaine::DepuisValeur(std::uniform_int_distribution<uint64_t>()(alea)) * cDomaineComplet;
      case 2: return SemainesDeA(1, 26);
      default: return cDomaineComplet;
    }
  }
  // Often the weeks given, else some of them, or others.
  TypeDomaine Partie(const TypeDomaine& ASemaines) {
    if (Chance(60)) return ASemaines;
    return Chance(70) ? ASemaines * Semaines() : Semaines();
  }

  explicit TBaseAleatoireSuperpositions(uint32_t AGraine) : alea(AGraine) {
    Temps()->FPlacesParHeure = 1;
    Temps()->FHeuresParJour = 6;
    Temps()->FJoursOuvres.SetValeur(TJourKS::CardinalEnEnsembleJoursKS(2 + 4 + 16 + 32 + 64));
    std::vector<uint32_t> classes{a, b}, groupes{a1, a2, b1}, profs, salles;
    classes.push_back(ClasseLiee("C"));
    groupes.push_back(TD(classes.back(), "C1"));
    groupes.push_back(PartieDeClasse(classes.back(), TypeGenreRessource::Option, "C-opt"));
    groupes.push_back(PartieDeClasse(a, TypeGenreRessource::Option, "A-opt"));
    for (int32_t i = 0; i < 4; ++i) profs.push_back(Professeur(QStringLiteral("P%1").arg(i)));
    for (int32_t i = 0; i < 3; ++i) salles.push_back(Salle(QStringLiteral("S%1").arg(i)));
    const uint32_t groupeSalles = GroupeDeSalles("GS", 2);
    salles.push_back(groupeSalles);
    salles.push_back(SalleDuGroupe(groupeSalles, "GS-1"));
    salles.push_back(SalleDuGroupe(groupeSalles, "GS-2"));
    const uint32_t groupe = Groupe("G");
    // Students: their class's groups, sometimes another class's, often for
    // part of the year only.
    for (int32_t i = 0; i < 24; ++i) {
      const uint32_t eleve = Eleve(QStringLiteral("E%1").arg(i));
      const int32_t k = Tirage(0, int32_t(classes.size()) - 1);
      Inscrire(eleve, classes[std::size_t(k)]);
      for (int32_t n = Tirage(1, 3); n > 0; --n) {
        const uint32_t g = groupes[std::size_t(Tirage(0, int32_t(groupes.size()) - 1))];
        const int32_t entree = Chance(40) ? Tirage(1, 30) : 0;
        const int32_t sortie = Chance(30) ? Tirage(std::max(entree, 1) + 1, 52) : 0;
        Inscrire(eleve, g, entree ? Date(entree, Tirage(1, 6)) : TDateTime(0),
                 sortie ? Date(sortie, Tirage(1, 6)) : TDateTime(0));
      }
    }
    // A manual link: the two groups are linked whatever the dates.
    test::TBaseKSTest::CreerDepuisDefauts(Base->XiLiensPartie(), [&](TypeLiensPartie& l) {
      l.NumeroRessource1 = groupes[0];
      l.NumeroRessource2 = groupes[4];
    });
    std::vector<uint32_t> tout = profs;
    for (const auto* liste : {&classes, &groupes, &salles}) tout.insert(tout.end(), liste->begin(), liste->end());
    tout.push_back(groupe);
    const int32_t places = Jours() * PlacesParJour();
    const TypeEtatCours etats[] = {TypeEtatCours::Pose,   TypeEtatCours::Impose,      TypeEtatCours::TjsPose,
                                   TypeEtatCours::APoser, TypeEtatCours::NonPlacable, TypeEtatCours::EnEchec};
    auto lierAuHasard = [&](uint32_t ACours, const TypeDomaine& ASemaines) {
      for (int32_t n = Tirage(1, 4); n > 0; --n) {
        // Mostly the parts, which the search asks about.
        const std::vector<uint32_t>& liste = Chance(50) ? groupes : tout;
        Lier(ACours, liste[std::size_t(Tirage(0, int32_t(liste.size()) - 1))], Partie(ASemaines), n);
      }
    };
    for (int32_t i = 0; i < 70; ++i) {
      const TypeDomaine s = Semaines();
      const TypeEtatCours etat = Chance(75) ? etats[Tirage(0, 2)] : etats[Tirage(3, 5)];
      // Any start place: some run past the end of their day.
      const uint32_t c = CoursDe(etat, Tirage(0, places - 1), Tirage(0, 9) == 0 ? 0 : Tirage(1, 4), s);
      if (Chance(30)) {
        // Potential weeks that differ from the placed ones.
        TypeCours r = Base->XiCours()->Lire(c);
        r.DomainePotentiel = Partie(s);
        Base->XiCours()->ModifierArticle(c, r);
      }
      lierAuHasard(c, s);
      cours.push_back(c);
    }
    for (int32_t i = 0; i < 4; ++i) {
      const TypeDomaine s = Semaines();
      const uint32_t pere = Pere(s);
      lierAuHasard(pere, s);
      cours.push_back(pere);
      for (int32_t f = 0; f < 2; ++f) {
        const uint32_t fils = Fils(pere, etats[Tirage(0, 3)], Partie(s), Tirage(0, places - 1));
        lierAuHasard(fils, s);
        cours.push_back(fils);
      }
    }
    parties = classes;
    parties.insert(parties.end(), groupes.begin(), groupes.end());
    std::sort(parties.begin(), parties.end());
    Calculer();
  }

  // Some of the parts, ascending.
  std::vector<uint32_t> QuelquesParties() {
    std::vector<uint32_t> p;
    for (uint32_t x : parties)
      if (Chance(50)) p.push_back(x);
    return p;
  }
};

// Both answers for every course, over the whole year and some weeks, with
// every part asked or some of them.
void ComparerTousLesCours(TBaseXiKS& ABase, std::span<const uint32_t> ACours,
                          const std::function<std::vector<uint32_t>()>& AParties, std::mt19937& AAlea,
                          int32_t& ANomme) {
  TSuperpositionsConformite evaluation(ABase), directe(ABase);
  for (uint32_t c : ACours) {
    for (int32_t tour = 0; tour < 3; ++tour) {
      const TypeDomaine domaine =
          tour == 0 ? cDomaineComplet : TypeDomaine::DepuisValeur(std::uniform_int_distribution<uint64_t>()(AAlea));
      const std::vector<uint32_t> parties = AParties();
      SCOPED_TRACE(testing::Message() << "cours " << c << ", tour " << tour);
      const bool attendu = evaluation.Diagnostiquer(c, domaine, parties);
      ASSERT_EQ(directe.DiagnostiquerDirect(c, domaine, parties), attendu);
      for (uint32_t x : parties) {
        EXPECT_EQ(directe.DomaineRencontre(x).Valeur(), evaluation.DomaineRencontre(x).Valeur()) << "partie " << x;
        if (!evaluation.DomaineRencontre(x).EstVide()) ++ANomme;
      }
    }
  }
}

TEST(SuperpositionsConformite, LaReponseDirecteEstCelleDeLEvaluation) {
  int32_t nomme = 0;
  for (uint32_t graine = 1; graine <= 16; ++graine) {
    SCOPED_TRACE(testing::Message() << "graine " << graine);
    TBaseAleatoireSuperpositions e(graine);
    ComparerTousLesCours(*e.Base, e.cours,
                         [&]() { return e.Chance(50) ? e.parties : e.QuelquesParties(); }, e.alea, nomme);
  }
  // The bases name parts often enough for the comparison to mean something.
  EXPECT_GT(nomme, 300);
}

TEST(SuperpositionsConformite, UnePartieIntrouvableRendLaMainALEvaluation) {
  // A part asked that does not exist (as a damaged link row would): the
  // evaluation answers for the course; the other parts alone, the direct reading.
  TBaseAleatoireSuperpositions e(7);
  const uint32_t absente = uint32_t(e.Base->XiRessource()->NombreArticles()) + 100;
  TSuperpositionsConformite evaluation(*e.Base), directe(*e.Base);
  int32_t diagnostiques = 0;
  for (uint32_t c : e.cours) {
    std::vector<uint32_t> parties = e.parties;
    parties.push_back(absente);
    const bool attendu = evaluation.Diagnostiquer(c, cDomaineComplet, parties);
    ASSERT_EQ(directe.DiagnostiquerDirect(c, cDomaineComplet, parties), attendu);
    if (!attendu) continue;
    ++diagnostiques;
    EXPECT_TRUE(directe.ParEvaluation());
    for (uint32_t x : parties) EXPECT_EQ(directe.DomaineRencontre(x).Valeur(), evaluation.DomaineRencontre(x).Valeur());
    ASSERT_TRUE(directe.DiagnostiquerDirect(c, cDomaineComplet, e.parties));
    EXPECT_FALSE(directe.ParEvaluation());
  }
  EXPECT_GT(diagnostiques, 0);
}

}  // namespace
}  // namespace ks
