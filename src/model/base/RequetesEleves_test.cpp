#include "model/requetes/RequetesEleves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "core/testing/Affichage.h"
#include "model/requetes/RequetesCours.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using test::SemainesRequetes;
using GenreRE = TypeGenreRessource;

// A class with a TD and an option, a group of the class and of the TD,
// another class; three students.
struct BaseElevesRequetes {
  test::TBaseRequetesTest base;
  TRequetesEleves& r = *base.R().Eleves;
  uint32_t classe = base.Ressource(GenreRE::Classe, "6A");
  uint32_t td = base.PartieDeClasse(classe, GenreRE::TD, "6A-1");
  uint32_t option = base.PartieDeClasse(classe, GenreRE::Option, "Latin");
  uint32_t classeB = base.Ressource(GenreRE::Classe, "6B");
  uint32_t groupe = base.Ressource(GenreRE::Groupe, "G");
  uint32_t alice = base.Eleve("Alice", "alice@ecole.fr");
  uint32_t bruno = base.Eleve("Bruno");
  uint32_t chloe = base.Eleve("Chloé");
  BaseElevesRequetes() {
    base.Relier(groupe, classe);
    base.Relier(groupe, td);
  }
};

TEST(RequetesEleves, AppartenancesEtPresence) {
  BaseElevesRequetes b;
  b.base.Inscrire(b.alice, b.classe);  // dates 0: always
  b.base.Inscrire(b.alice, b.td, b.base.Date(10, 3));  // from Wednesday of week 10
  b.base.Inscrire(b.bruno, b.td, 0, b.base.Date(5, 5));  // until Friday of week 5
  b.base.Inscrire(b.chloe, b.option);
  // A group gives the students of its class and TD, each once.
  EXPECT_EQ(b.r.ListeElevesDeRessource(b.groupe, 0), (TCardinalDynArray{b.alice, b.bruno}));
  EXPECT_EQ(b.r.ListeElevesDeRessource(b.groupe, b.base.Date(20, 1)), TCardinalDynArray{b.alice});
  EXPECT_EQ(b.r.ListeElevesDeRessource(b.td, b.base.Date(10, 3)), (TCardinalDynArray{b.alice}));
  EXPECT_TRUE(b.r.ListeElevesDeRessource(b.td, b.base.Date(10, 2) + 0.9).empty());  // the day before, late
  EXPECT_EQ(b.r.ListeElevesDeRessourceDansDomaine(b.groupe, SemainesDeA(1, 4), true), TCardinalDynArray{b.alice});
  EXPECT_EQ(b.r.ListeElevesDeRessourceDansDomaine(b.td, SemainesDeA(6, 9), false), TCardinalDynArray{});
  // Dates 0 and 0: the whole year, every date.
  EXPECT_EQ(b.r.DomaineDePresence(0, 0), cDomaineComplet);
  EXPECT_EQ(b.r.DomainePresenceEleveDansRessource(b.alice, b.classe), cDomaineComplet);
  EXPECT_EQ(b.r.DomainePresenceEleveDansRessource(b.alice, b.td), SemainesDeA(10, 52));
  EXPECT_EQ(b.r.DomainePresenceEleveDansRessource(b.bruno, b.td), SemainesDeA(1, 5));
  EXPECT_TRUE(b.r.DomainePresenceEleveDansRessource(b.chloe, b.td).EstVide());
  EXPECT_TRUE(b.r.EleveDansRessourceALaDate(b.alice, b.classe, b.base.Date(52, 6)));
  EXPECT_TRUE(b.r.EleveDansRessourceALaDate(b.bruno, b.groupe, b.base.Date(5, 5)));
  EXPECT_FALSE(b.r.EleveDansRessourceALaDate(b.bruno, b.groupe, b.base.Date(5, 6)));
  EXPECT_TRUE(b.r.EleveDansRessourceSurDomaine(b.bruno, b.td, SemainesDeA(5, 6)));
  EXPECT_FALSE(b.r.EleveDansRessourceSurDomaine(b.bruno, b.groupe, cDomaineComplet));  // no components
  // Entering on Wednesday of week 10: not at a Monday course that week, at a Thursday one.
  const TypeDomaine s10 = SemainesRequetes({10});
  EXPECT_TRUE(b.r.DomainePresenceEleveDansRessourceALaPlace(b.alice, b.td, b.base.Place(1, 2), s10).EstVide());
  EXPECT_EQ(b.r.DomainePresenceEleveDansRessourceALaPlace(b.alice, b.td, b.base.Place(4, 2), s10), s10);
  EXPECT_EQ(b.r.DomainePresenceEleveDansRessourceALaPlace(b.alice, b.td, b.base.Place(3), SemainesDeA(9, 11)),
            SemainesDeA(10, 11));
  // Leaving on Friday of week 5: not at a Saturday course that week.
  EXPECT_EQ(b.r.DomainePresenceEleveDansRessourceALaPlace(b.bruno, b.td, b.base.Place(6), SemainesDeA(4, 6)),
            SemainesRequetes({4}));
  EXPECT_TRUE(b.r.DomainePresenceEleveDansRessourceALaPlace(999, b.td, 0, cDomaineComplet).EstVide());
  // Between days: Bruno until Friday of week 5, asked from Saturday (rank 5) of week 5.
  EXPECT_TRUE(b.r.EleveDansRessourceEntreJours(b.bruno, b.td, SemainesDeA(5, 6), 4, 5));
  EXPECT_FALSE(b.r.EleveDansRessourceEntreJours(b.bruno, b.td, SemainesDeA(5, 6), 5, 5));
  EXPECT_TRUE(b.r.EleveAEmail(b.alice));
  EXPECT_FALSE(b.r.EleveAEmail(b.bruno));
  EXPECT_FALSE(b.r.EleveAEmail(999));
}

TEST(RequetesEleves, RessourcesDUnEleve) {
  BaseElevesRequetes b;
  const uint32_t td2 = b.base.PartieDeClasse(b.classeB, GenreRE::TD, "6B-1");
  b.base.Inscrire(b.alice, b.classe, b.base.Date(1, 1), b.base.Date(20, 6));
  b.base.Inscrire(b.alice, b.classeB, b.base.Date(21, 1));
  b.base.Inscrire(b.alice, b.td);
  EXPECT_EQ(b.r.ListeClassesDEleve(b.alice, 0), (TCardinalDynArray{b.classe, b.classeB}));
  EXPECT_EQ(b.r.ListeClassesDEleve(b.alice, b.base.Date(30, 1)), TCardinalDynArray{b.classeB});
  EXPECT_EQ(b.r.ListeTDDEleve(b.alice, 0), TCardinalDynArray{b.td});
  EXPECT_TRUE(b.r.ListeOptionsDEleve(b.alice, 0).empty());
  EXPECT_EQ(b.r.ListeGroupesDEleve(b.alice, 0), TCardinalDynArray{b.groupe});
  EXPECT_EQ(b.r.ListeRessourcesDEleve(b.alice, {GenreRE::TD, GenreRE::Groupe}, 0), (TCardinalDynArray{b.td, b.groupe}));
  EXPECT_EQ(b.r.GetRessourcePrincipaleDEleve(b.alice), b.classe);
  // No class but two TDs: the lower-numbered TD.
  b.base.Inscrire(b.bruno, td2);
  b.base.Inscrire(b.bruno, b.td);
  EXPECT_EQ(b.r.GetRessourcePrincipaleDEleve(b.bruno), std::min(b.td, td2));
  EXPECT_EQ(b.r.GetRessourcePrincipaleDEleve(b.chloe), 0u);
  // The days in the components of the class (the class itself is not one).
  b.base.Inscrire(b.chloe, b.td, b.base.Date(3, 1), b.base.Date(4, 2));
  b.base.Inscrire(b.chloe, b.option, b.base.Date(4, 3), b.base.Date(6, 1));
  b.base.Inscrire(b.chloe, b.classe, b.base.Date(40, 1));
  const TIntervalDatetimeDynArray jours = b.r.ListeIntervallesPresenceEleveDansRessource(b.chloe, b.classe);
  ASSERT_EQ(jours.size(), 1u);
  EXPECT_EQ(double(jours[0].DateDebut), double(b.base.Date(3, 1)));
  EXPECT_EQ(double(jours[0].DateFin), double(b.base.Date(6, 1)));
}

TEST(RequetesEleves, ElevesEnCommun) {
  BaseElevesRequetes b;
  // Alice in the class all year and in the TD from week 10; Bruno leaves the
  // class the day before he enters the TD.
  b.base.Inscrire(b.alice, b.classe);
  b.base.Inscrire(b.alice, b.td, b.base.Date(10, 1));
  b.base.Inscrire(b.bruno, b.classe, 0, b.base.Date(4, 6));
  b.base.Inscrire(b.bruno, b.td, b.base.Date(5, 1));
  b.base.Inscrire(b.chloe, b.option);
  b.base.Inscrire(b.chloe, b.classeB);
  EXPECT_EQ(b.r.ListeElevesEnCommun(b.classe, b.td), TCardinalDynArray{b.alice});
  EXPECT_TRUE(b.r.IlExisteUnEleveEnCommun(b.classe, b.td, 0));
  EXPECT_FALSE(b.r.IlExisteUnEleveEnCommun(b.classe, b.td, b.alice));
  EXPECT_TRUE(b.r.ListeElevesEnCommunDansDomaine(b.classe, b.td, SemainesDeA(1, 9)).empty());
  EXPECT_EQ(b.r.ListeElevesEnCommunDansDomaine(b.classe, b.td, SemainesDeA(1, 10)), TCardinalDynArray{b.alice});
  // Shared students, but an option on either side: false.
  EXPECT_FALSE(b.r.IlExisteUnEleveEnCommunAuxDates(b.option, 1, 1, b.classeB, 1, 1));
  EXPECT_FALSE(b.r.IlExisteUnEleveEnCommunAuxDates(b.classeB, 1, 1, b.option, 1, 1));
  EXPECT_TRUE(b.r.IlExisteUnEleveEnCommunAuxDates(b.classe, 1, 2, b.td, 2, 12));
  EXPECT_TRUE(b.r.IlExisteUnEleveEnCommunAuxDates(b.classe, 1, 2, b.td, 2, 8));    // Bruno
  EXPECT_FALSE(b.r.IlExisteUnEleveEnCommunAuxDates(b.classe, 1, 6, b.td, 2, 8));   // Bruno gone, Alice not yet
  // Common dates: from the later entry to the grid's last day.
  const TIntervalDatetimeDynArray alice = b.r.GetIntervallesDatePresenceEnCommunDeLEtudiant(b.classe, b.td, b.alice);
  ASSERT_EQ(alice.size(), 1u);
  EXPECT_EQ(double(alice[0].DateDebut), double(b.base.Date(10, 1)));
  EXPECT_EQ(double(alice[0].DateFin), double(b.base.Date(1, 1) + 52 * 7 - 1));
  EXPECT_TRUE(b.r.GetIntervallesDatePresenceEnCommunDeLEtudiant(b.classe, b.td, b.bruno).empty());
  // Two students with overlapping common ranges merge into one.
  b.base.Inscrire(b.chloe, b.classe, b.base.Date(2, 1), b.base.Date(12, 1));
  b.base.Inscrire(b.chloe, b.td, b.base.Date(3, 1), b.base.Date(11, 1));
  const TIntervalDatetimeDynArray tous = b.r.GetIntervallesDatePresenceEnCommunDesEtudiants(b.classe, b.td, 0);
  ASSERT_EQ(tous.size(), 1u);
  EXPECT_EQ(double(tous[0].DateDebut), double(b.base.Date(3, 1)));
  const TIntervalDatetimeDynArray sansAlice =
      b.r.GetIntervallesDatePresenceEnCommunDesEtudiants(b.classe, b.td, b.alice);
  ASSERT_EQ(sansAlice.size(), 1u);
  EXPECT_EQ(double(sansAlice[0].DateFin), double(b.base.Date(11, 1)));
}

// Every pair's common dates in one walk are those the pair-by-pair query
// answers, merged in the same order: random memberships, several rows of one
// student in one resource, rows outside the retained resources.
TEST(RequetesEleves, IntervallesDeToutesLesPairesCommePaireParPaire) {
  BaseElevesRequetes b;
  std::vector<uint32_t> ressources{b.classe, b.td, b.option, b.classeB};
  for (int i = 0; i < 5; ++i) ressources.push_back(b.base.Ressource(GenreRE::Classe, QStringLiteral("C%1").arg(i)));
  std::vector<uint32_t> eleves{b.alice, b.bruno, b.chloe};
  for (int i = 0; i < 12; ++i) eleves.push_back(b.base.Eleve(QStringLiteral("E%1").arg(i)));
  std::mt19937 alea(11);
  auto date = [&](bool AOuverte) {
    return AOuverte ? TDateTime(0) : b.base.Date(1 + int32_t(alea() % 52), 1 + int32_t(alea() % 6));
  };
  for (int i = 0; i < 90; ++i) {
    const uint32_t eleve = eleves[alea() % eleves.size()];
    const uint32_t ressource = ressources[alea() % ressources.size()];
    TDateTime entree = date(alea() % 3 == 0), sortie = date(alea() % 3 == 0);
    if (entree != 0 && sortie != 0 && sortie < entree) std::swap(entree, sortie);
    b.base.Inscrire(eleve, ressource, entree, sortie);
  }
  // The last resource is left out: its rows pair with nothing.
  std::vector<bool> retenues;
  for (std::size_t i = 0; i + 1 < ressources.size(); ++i) {
    if (ressources[i] >= retenues.size()) retenues.resize(ressources[i] + 1);
    retenues[ressources[i]] = true;
  }
  const auto paires = b.r.IntervallesEnCommunDesPaires(retenues);
  // The search's index answers as the query does for every pair, both ways
  // round, the same resource twice included, asked in any order.
  TElevesEnCommunParRessource parRessource(b.r);
  for (const uint32_t p : ressources)
    for (const uint32_t q : ressources) {
      EXPECT_EQ(parRessource.ListeElevesEnCommun(p, q), b.r.ListeElevesEnCommun(p, q)) << p << "-" << q;
    }
  EXPECT_TRUE(parRessource.ListeElevesEnCommun(b.classe, 9999).empty());
  std::size_t k = 0, nonVides = 0;
  std::vector<uint32_t> triees(ressources.begin(), ressources.end() - 1);
  std::sort(triees.begin(), triees.end());
  for (std::size_t i = 0; i < triees.size(); ++i)
    for (std::size_t j = i + 1; j < triees.size(); ++j) {
      const uint32_t p = triees[i], q = triees[j];
      SCOPED_TRACE(testing::Message() << p << "-" << q);
      const TIntervalDatetimeDynArray attendus = b.r.GetIntervallesDatePresenceEnCommunDesEtudiants(p, q, 0);
      EXPECT_EQ(b.r.IlExisteUnEleveEnCommun(p, q, 0), !attendus.empty());
      if (attendus.empty()) continue;
      ++nonVides;
      ASSERT_LT(k, paires.size());
      EXPECT_EQ(paires[k].first, uint64_t(p) << 32 | q);
      EXPECT_EQ(paires[k].second, attendus);
      ++k;
    }
  EXPECT_EQ(k, paires.size());
  EXPECT_GT(nonVides, 10u);  // the draw does make pairs
  // One resource against all the others of the classes and TD groups (the
  // option's rows are left out), itself as A whichever number is smaller.
  const TypeGenresRessources genres{GenreRE::Classe, GenreRE::TD};
  for (const uint32_t r : ressources) {
    std::vector<std::pair<uint32_t, TIntervalDatetimeDynArray>> attendus;
    for (const uint32_t autre : triees)
      if (autre != r && autre != b.option)
        if (auto dates = b.r.GetIntervallesDatePresenceEnCommunDesEtudiants(r, autre, 0); !dates.empty())
          attendus.emplace_back(autre, std::move(dates));
    if (ressources.back() != r && ressources.back() != b.option)
      if (auto dates = b.r.GetIntervallesDatePresenceEnCommunDesEtudiants(r, ressources.back(), 0); !dates.empty())
        attendus.emplace_back(ressources.back(), std::move(dates));
    std::sort(attendus.begin(), attendus.end(), [](const auto& X, const auto& Y) { return X.first < Y.first; });
    EXPECT_EQ(b.r.IntervallesEnCommunAvecLesAutres(r, genres), attendus) << r;
  }
}

// Lookups by identifier and login; the password comes back in clear for the
// one use that needs it.
TEST(RequetesEleves, RecherchesEtIdentifiants) {
  BaseElevesRequetes b;
  TypeEleve e = b.base->XiEleve()->Lire(b.bruno);
  e.Identifiant = "UID-7";
  b.base->XiEleve()->ModifierArticle(b.bruno, e);
  EXPECT_EQ(b.r.ChercherEleveParIdentifiant("UID-7"), b.bruno);
  EXPECT_EQ(b.r.ChercherEleveParIdentifiant("uid-7"), 0u);
  const uint32_t net = b.base.Authentifier(b.bruno, "bruno.m", "s3cret");
  const uint32_t cas = b.base.Authentifier(b.alice, "alice-cas", "", TypeGenreAuthentifiant::GAut_CAS);
  EXPECT_EQ(b.r.ChercherEleveParLogin("BRUNO.M"), b.bruno);  // logins compare without case
  EXPECT_EQ(b.r.ChercherEleveParLogin("alice-cas"), 0u);
  EXPECT_EQ(b.r.ChercherEleveParIdentifiantCAS("alice-cas"), b.alice);
  EXPECT_EQ(b.r.GetAuthentifiantDEleve(b.bruno), net);
  EXPECT_EQ(b.r.GetAuthentifiantCASDEleve(b.alice), cas);
  EXPECT_EQ(b.r.GetAuthentifiantDEleve(b.chloe), 0u);
  EXPECT_EQ(b.r.GetMotDePasse(b.bruno), "s3cret");
  EXPECT_EQ(b.r.GetMotDePasse(b.chloe), QString());
  // A password that does not decipher: the cipher's error, which holds no clear text.
  TypeAuthentifiant a = b.base->XiAuthentifiant()->Lire(net);
  a.MotDePasse.FValeurChiffree = QByteArray("\x01\x02", 2);
  b.base->XiAuthentifiant()->ModifierArticle(net, a);
  try {
    b.r.GetMotDePasse(b.bruno);
    ADD_FAILURE() << "no error";
  } catch (const Exception& erreur) {
    EXPECT_EQ(erreur.Message(), "Erreur de déchiffrement.");
  }
}

TEST(RequetesElevesCours, ElevesDUnCours) {
  BaseElevesRequetes b;
  TRequetesElevesCours& ec = *b.base.R().ElevesCours;
  const uint32_t cours = b.base.CoursPose(b.base.Place(1, 1), 4, SemainesDeA(8, 12));  // Mondays
  b.base.Lier(cours, b.td, SemainesDeA(8, 12));
  b.base.Lier(cours, b.classeB, SemainesDeA(8, 12));
  b.base.Inscrire(b.alice, b.td, b.base.Date(10, 3));   // from Wednesday of week 10: weeks 11-12
  b.base.Inscrire(b.bruno, b.td, 0, b.base.Date(8, 2));  // until Tuesday of week 8: week 8
  b.base.Inscrire(b.chloe, b.classeB);
  EXPECT_EQ(ec.DomainePresenceEleveAuCours(b.alice, b.td, cours), SemainesDeA(11, 12));
  EXPECT_EQ(ec.DomainePresenceEleveAuCours(b.bruno, b.td, cours), SemainesRequetes({8}));
  EXPECT_TRUE(ec.DomainePresenceEleveAuCours(b.alice, b.td, 999).EstVide());
  EXPECT_EQ(ec.ListeElevesDeCoursParGenre(cours, SemainesDeA(9, 10), GenreRE::TD), TCardinalDynArray{});
  EXPECT_EQ(ec.ListeElevesDeCoursParGenre(cours, cDomaineComplet, GenreRE::TD), (TCardinalDynArray{b.alice, b.bruno}));
  EXPECT_EQ(ec.ListeElevesDeCoursDansDomaine(cours, SemainesDeA(11, 11)), (TCardinalDynArray{b.alice, b.chloe}));
}

// The list walks each resource's rows once: it answers what the presence of
// each student at the course answers, whatever the days of entry and exit
// (two rows of one student in a resource included) and the course's day.
TEST(RequetesElevesCours, ListeSelonLaPresenceDeChaqueEleve) {
  BaseElevesRequetes b;
  TRequetesElevesCours& ec = *b.base.R().ElevesCours;
  std::mt19937 alea(12);
  const uint32_t eleves[] = {b.alice, b.bruno, b.chloe};
  const uint32_t ressources[] = {b.classe, b.td, b.option, b.classeB};
  for (int fois = 0; fois < 2; ++fois)
    for (uint32_t eleve : eleves)
      for (uint32_t ressource : ressources) {
        if (alea() % 3 == 0) continue;
        const int32_t semaine = int32_t(1 + alea() % 20);
        const TDateTime entree = alea() % 3 == 0 ? TDateTime(0) : b.base.Date(semaine, int32_t(1 + alea() % 6));
        const TDateTime sortie = alea() % 3 == 0 ? TDateTime(0) : b.base.Date(semaine + int32_t(alea() % 10), int32_t(1 + alea() % 6));
        b.base.Inscrire(eleve, ressource, entree, sortie != TDateTime(0) && sortie < entree ? entree : sortie);
      }
  for (int32_t jour = 1; jour <= 6; ++jour) {
    const uint32_t cours = b.base.CoursPose(b.base.Place(jour, 1), 4, SemainesDeA(1, 30));
    for (uint32_t ressource : ressources) b.base.Lier(cours, ressource, SemainesDeA(1, 30));
    for (const TypeDomaine& domaine : {cDomaineComplet, SemainesDeA(5, 12), SemainesRequetes({9}), SemainesDeA(31, 40)}) {
      TCardinalDynArray attendus;
      for (uint32_t ressource : ressources)
        for (uint32_t eleve : eleves)
          if (!(ec.DomainePresenceEleveAuCours(eleve, ressource, cours) * domaine).EstVide()) attendus.push_back(eleve);
      std::sort(attendus.begin(), attendus.end());
      attendus.erase(std::unique(attendus.begin(), attendus.end()), attendus.end());
      EXPECT_EQ(ec.ListeElevesDeCoursDansDomaine(cours, domaine), attendus) << "day " << jour;
    }
  }
}

}  // namespace
}  // namespace ks
