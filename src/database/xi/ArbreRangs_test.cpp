#include "database/xi/ArbreRangs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <stdexcept>
#include <vector>

#include "database/xi/CollectionTransactionnelle.h"

namespace ks {
namespace {

using EntreesArbreEssai = std::vector<TEntreeArbreRangs>;

// The tree's entries with the key each one was given (the number times 10).
EntreesArbreEssai SuiteArbreEssai(uint32_t APremier, int32_t ANombre) {
  EntreesArbreEssai e;
  for (int32_t i = 0; i < ANombre; ++i) e.push_back({uint64_t(APremier + uint32_t(i)) * 10, APremier + uint32_t(i)});
  return e;
}

void RemplirArbreEssai(TArbreRangs& AArbre, const EntreesArbreEssai& AEntrees) {
  for (const auto& e : AEntrees) AArbre.Inserer(AArbre.Count(), e.Numero, e.Cle);
}

// The tree holds exactly AAttendu (numbers and keys, by position and in one
// pass), and its structure is sound.
void VerifierArbreEssai(const TArbreRangs& AArbre, const EntreesArbreEssai& AAttendu, const char* ACas) {
  ASSERT_TRUE(AArbre.StructureValide()) << ACas;
  ASSERT_EQ(AArbre.Count(), int32_t(AAttendu.size())) << ACas;
  const EntreesArbreEssai entrees = AArbre.Entrees();
  for (std::size_t i = 0; i < AAttendu.size(); ++i) {
    ASSERT_EQ(entrees[i].Numero, AAttendu[i].Numero) << ACas << " position " << i;
    ASSERT_EQ(entrees[i].Cle, AAttendu[i].Cle) << ACas << " position " << i;
  }
  // By position, from the end (no help from the walk cache).
  for (int32_t i = AArbre.Count() - 1; i >= 0; i -= 7) {
    ASSERT_EQ(AArbre.Numero(i), AAttendu[std::size_t(i)].Numero) << ACas << " position " << i;
    ASSERT_EQ(AArbre.Cle(i), AAttendu[std::size_t(i)].Cle) << ACas << " position " << i;
  }
}

struct CasArbreRangs {
  const char* nom;
  int32_t depart;  // entries 1..depart, keys 10 per number
  std::function<void(TArbreRangs&, EntreesArbreEssai&)> scenario;  // changes both
  int32_t hauteurMin;  // the height the scenario reaches at some point, checked by it
};

TEST(ArbreRangs, TableDesCas) {
  constexpr int32_t F = TArbreRangs::CapaciteFeuille;
  const CasArbreRangs cas[] = {
      {"a full leaf splits in two", F,
       [](auto& a, auto& m) {
         EXPECT_EQ(a.Hauteur(), 1);
         a.Inserer(F / 2, 999, 5);
         m.insert(m.begin() + F / 2, {5, 999});
         EXPECT_EQ(a.Hauteur(), 2);
       },
       2},
      {"insertions at the front split the first leaf again and again", 0,
       [](auto& a, auto& m) {
         for (uint32_t i = 1; i <= 5000; ++i) {
           a.Inserer(0, i, i);
           m.insert(m.begin(), {i, i});
         }
         EXPECT_EQ(a.Hauteur(), 3);
       },
       3},
      {"removals from the middle merge and borrow down to one leaf", 5000,
       [](auto& a, auto& m) {
         while (a.Count() > 3) {
           const int32_t p = a.Count() / 2;
           EXPECT_EQ(a.Supprimer(p), m[std::size_t(p)].Numero);
           m.erase(m.begin() + p);
         }
         EXPECT_EQ(a.Hauteur(), 1);
       },
       1},
      {"removals from the front, then the back, to empty", 3000,
       [](auto& a, auto& m) {
         for (int32_t i = 0; i < 1500; ++i) {
           a.Supprimer(0);
           m.erase(m.begin());
         }
         while (a.Count() > 0) {
           a.Supprimer(a.Count() - 1);
           m.pop_back();
         }
         EXPECT_EQ(a.Hauteur(), 1);
       },
       1},
      {"moves keep the count and carry the new key", 200,
       [](auto& a, auto& m) {
         a.Deplacer(0, 199, 7);
         auto e = m.front();
         m.erase(m.begin());
         e.Cle = 7;
         m.push_back(e);
         a.Deplacer(150, 3, 8);
         e = m[150];
         m.erase(m.begin() + 150);
         e.Cle = 8;
         m.insert(m.begin() + 3, e);
       },
       2},
      {"merged insertions into a large tree, positions repeated", 4000,
       [](auto& a, auto& m) {
         std::vector<int32_t> positions;
         EntreesArbreEssai nouvelles;
         for (int32_t i = 0; i < 1000; ++i) {
           positions.push_back(i * 4 - i % 2);
           nouvelles.push_back({1, uint32_t(10000 + i)});
         }
         positions[0] = 0;
         EntreesArbreEssai attendu;
         std::size_t source = 0;
         for (int32_t i = 0; i < 1000; ++i) {
           while (source < std::size_t(positions[std::size_t(i)])) attendu.push_back(m[source++]);
           attendu.push_back(nouvelles[std::size_t(i)]);
         }
         while (source < m.size()) attendu.push_back(m[source++]);
         a.InsererPlusieurs(positions.data(), nouvelles.data(), 1000);
         m = attendu;
       },
       2},
      {"few merged insertions go in one by one", 4000,
       [](auto& a, auto& m) {
         const int32_t positions[] = {0, 0, 2000, 4000};
         const TEntreeArbreRangs nouvelles[] = {{1, 9001}, {2, 9002}, {3, 9003}, {4, 9004}};
         a.InsererPlusieurs(positions, nouvelles, 4);
         m.insert(m.begin() + 4000, nouvelles[3]);
         m.insert(m.begin() + 2000, nouvelles[2]);
         m.insert(m.begin(), nouvelles + 0, nouvelles + 2);
       },
       2},
      {"batch holes compacted", 3000,
       [](auto& a, auto& m) {
         std::vector<int32_t> trous;
         for (int32_t p = 2999; p >= 0; p -= 3) trous.push_back(p);
         a.DeclarerModeBatch(trous);
         EXPECT_THROW(a.Inserer(0, 1, 1), EModeBatchInterdit);
         a.Remplacer(2999, 3000);  // a hole refilled: that entry stays
         a.SortirModeBatch();
         EntreesArbreEssai restes;
         for (std::size_t i = 0; i < m.size(); ++i)
           if ((2999 - i) % 3 != 0 || i == 2999) restes.push_back(m[i]);
         m = restes;
       },
       2},
  };
  for (const auto& c : cas) {
    TArbreRangs arbre;
    EntreesArbreEssai modele = SuiteArbreEssai(1, c.depart);
    RemplirArbreEssai(arbre, modele);
    c.scenario(arbre, modele);
    VerifierArbreEssai(arbre, modele, c.nom);
  }
}

TEST(ArbreRangs, BorneInferieureSurCleEtNumero) {
  // Keys 0, 0, 1, 1, 2, 2 ... (two numbers per key), numbers ascending; the
  // high word steps every 1000 keys, the low word holds the key.
  TArbreRangs arbre;
  for (uint32_t i = 0; i < 6000; ++i) arbre.Inserer(arbre.Count(), i + 1, {i / 2000, i / 2});
  struct Cas {
    TCleAbregee cle;
    uint32_t numero;
    int32_t attendu;
  };
  const Cas cas[] = {{{0, 0}, 0, 0},          {{0, 0}, 2, 1},          {{0, 1}, 0, 2},         {{1, 1000}, 2002, 2001},
                     {{0, 1000}, 0, 2000},    {{2, 2999}, 6000, 5999}, {{2, 3000}, 0, 6000},   {{3, 0}, 0, 6000}};
  for (const auto& c : cas) {
    const int32_t rang = arbre.BorneInferieure([&](const TCleAbregee& cle, uint32_t numero) {
      return cle < c.cle || (cle == c.cle && numero < c.numero);
    });
    EXPECT_EQ(rang, c.attendu) << c.cle.Haut << ":" << c.cle.Bas << "/" << c.numero;
  }
  TArbreRangs vide;
  EXPECT_EQ(vide.BorneInferieure([](const TCleAbregee&, uint32_t) { return true; }), 0);
}

TEST(ArbreRangs, ParcourirDUnePositionJusquAuRefus) {
  // Many leaves; the walk crosses them in order and stops where it is told,
  // also when another position was read meanwhile (the last leaf found moves).
  TArbreRangs arbre;
  for (uint32_t i = 0; i < 3000; ++i) arbre.Inserer(arbre.Count(), i + 1, {i});
  struct Cas {
    int32_t depart, limite;  // entries read: from depart up to limite excluded
  };
  for (const Cas c : {Cas{0, 3000}, Cas{37, 500}, Cas{2999, 3000}, Cas{3000, 3000}, Cas{-1, -1}, Cas{100, 100}}) {
    std::vector<uint32_t> lus;
    arbre.Parcourir(c.depart, [&](const TCleAbregee& cle, uint32_t numero) {
      EXPECT_EQ(cle.Haut + 1, numero);
      if (int32_t(numero) > c.limite) return false;
      (void)arbre.Numero(2999 - int32_t(lus.size()));
      lus.push_back(numero);
      return true;
    });
    std::vector<uint32_t> attendus;
    for (int32_t i = std::max(c.depart, 0); c.depart >= 0 && i < c.limite; ++i) attendus.push_back(uint32_t(i + 1));
    EXPECT_EQ(lus, attendus) << c.depart << ".." << c.limite;
  }
}

// Levels: each one is rolled back, or committed then the enclosing one
// rolled back, and the entries come back exactly; also past the journal's
// bound (a restore copy) and across a batch deletion or an emptying.
TEST(ArbreRangs, RollbackAChaqueNiveau) {
  std::mt19937 alea(7);
  for (int32_t taille : {0, 50, 3000}) {
    for (int32_t changements : {3, 40, 400}) {
      TArbreRangs arbre;
      EntreesArbreEssai modele = SuiteArbreEssai(1, taille);
      RemplirArbreEssai(arbre, modele);
      std::vector<EntreesArbreEssai> pile;
      uint32_t suivant = 100000;
      auto changer = [&] {
        for (int32_t k = 0; k < changements; ++k) {
          if (modele.empty() || alea() % 3) {
            const int32_t p = int32_t(alea() % (modele.size() + 1));
            // Keys in both words: the low one travels with its entry too.
            const TCleAbregee cle(suivant % 5, suivant % 97);
            arbre.Inserer(p, suivant, cle);
            modele.insert(modele.begin() + p, {cle, suivant});
            ++suivant;
          } else {
            const int32_t p = int32_t(alea() % modele.size());
            arbre.Supprimer(p);
            modele.erase(modele.begin() + p);
          }
        }
      };
      for (int32_t niveau = 0; niveau < 4; ++niveau) {
        pile.push_back(modele);
        arbre.InitTrans();
        changer();
        if (niveau == 2 && !modele.empty()) {
          arbre.DeclarerModeBatch({0});
          arbre.SortirModeBatch();
          modele.erase(modele.begin());
        }
      }
      // Innermost rolled back, the next committed, the next rolled back.
      arbre.Rollback();
      modele = pile.back();
      pile.pop_back();
      VerifierArbreEssai(arbre, modele, "after the innermost rollback");
      arbre.Commit();
      pile.pop_back();
      arbre.Rollback();
      modele = pile.back();
      pile.pop_back();
      VerifierArbreEssai(arbre, modele, "after the commit and the rollback of the level below");
      changer();
      arbre.Vider();
      modele.clear();
      arbre.Rollback();
      modele = pile.back();
      VerifierArbreEssai(arbre, modele, "after the outermost rollback");
      EXPECT_EQ(arbre.NbTransactions(), 0);
      EXPECT_EQ(arbre.NbOperationsJournal(), 0);
    }
  }
}

// Levels in which the tree does not change are only counted: opened around
// and inside levels that change it, committed and rolled back in every
// order, they leave the tree and the count of levels as a model says.
TEST(ArbreRangs, DesNiveauxSansChangementNeSontQueComptes) {
  TArbreRangs arbre;
  EntreesArbreEssai modele = SuiteArbreEssai(1, 50);
  RemplirArbreEssai(arbre, modele);
  std::vector<EntreesArbreEssai> pile;
  std::mt19937 alea(11);
  uint32_t suivant = 1000;
  for (int32_t pas = 0; pas < 2000; ++pas) {
    const uint32_t choix = alea() % 10;
    if (choix < 3 && pile.size() < 6) {
      arbre.InitTrans();
      pile.push_back(modele);
    } else if (choix < 5 && !pile.empty()) {
      arbre.Commit();
      pile.pop_back();
    } else if (choix < 7 && !pile.empty()) {
      arbre.Rollback();
      modele = pile.back();
      pile.pop_back();
    } else if (choix == 7) {
      const int32_t p = int32_t(alea() % (modele.size() + 1));
      const TCleAbregee cle(suivant % 7, 0);
      arbre.Inserer(p, suivant, cle);
      modele.insert(modele.begin() + p, {cle, suivant});
      ++suivant;
    } else if (choix == 8 && !modele.empty()) {
      const int32_t p = int32_t(alea() % modele.size());
      arbre.Supprimer(p);
      modele.erase(modele.begin() + p);
    }
    ASSERT_EQ(arbre.NbTransactions(), int32_t(pile.size())) << "pas " << pas;
    if (pas % 50 == 0) VerifierArbreEssai(arbre, modele, "along the steps");
  }
  while (!pile.empty()) {
    arbre.Rollback();
    modele = pile.back();
    pile.pop_back();
  }
  VerifierArbreEssai(arbre, modele, "every level rolled back");
  EXPECT_EQ(arbre.NbOperationsJournal(), 0);
}

// The journal stays bounded: past its share of the size a level keeps one
// copy and journals nothing more.
TEST(ArbreRangs, JournalBorne) {
  TArbreRangs arbre;
  RemplirArbreEssai(arbre, SuiteArbreEssai(1, 3200));
  arbre.InitTrans();
  for (int32_t i = 0; i < 1000; ++i) arbre.Deplacer(0, 3199, 1);
  EXPECT_EQ(arbre.NbCopies(), 1);
  EXPECT_LE(arbre.NbOperationsJournal(), 3200 / 32 + 16 + 1);
  arbre.Rollback();
  VerifierArbreEssai(arbre, SuiteArbreEssai(1, 3200), "bounded journal rolled back");
}

// Many inner levels opened and ended one after the other inside one level
// (a bulk operation's elements, each in its own), at one or two depths, each
// changing a few entries and committed or rolled back at random: the tree
// matches the vector after each, the enclosing level's journal stays within
// its share (it takes its copy once the inner levels' entries pass it, then
// the inner levels give theirs back), and the enclosing level rolls back to
// the entries it found, or commits what the vector holds.
TEST(ArbreRangs, NiveauxInterieursSuccessifsContreUnVecteur) {
  struct Cas {
    const char* nom;
    uint32_t graine;
    bool intermediaire;  // a level between the enclosing one and the inner ones
    bool validerEnglobant;
  };
  for (const Cas& cas : {Cas{"rolled back", 3, false, false}, Cas{"committed", 5, false, true},
                         Cas{"under a level between, rolled back", 7, true, false},
                         Cas{"under a level between, committed", 9, true, true}}) {
    std::mt19937 alea(cas.graine);
    TArbreRangs arbre;
    const EntreesArbreEssai depart = SuiteArbreEssai(1, 3000);
    RemplirArbreEssai(arbre, depart);
    EntreesArbreEssai modele = depart;
    uint32_t suivant = 5000;
    arbre.InitTrans();
    if (cas.intermediaire) {
      arbre.InitTrans();
      arbre.Supprimer(0);  // the level between journals first
      modele.erase(modele.begin());
    }
    int32_t journalMax = 0;
    for (int32_t element = 0; element < 2000; ++element) {
      EntreesArbreEssai avant = modele;
      arbre.InitTrans();
      for (uint32_t k = 0, n = 1 + alea() % 3; k < n; ++k) {
        const uint32_t r = alea();
        if (r % 3 == 0 || modele.empty()) {
          const int32_t p = int32_t(alea() % (modele.size() + 1));
          arbre.Inserer(p, suivant, {r});
          modele.insert(modele.begin() + p, {{r}, suivant++});
        } else {
          const int32_t p = int32_t(alea() % modele.size());
          ASSERT_EQ(arbre.Supprimer(p), modele[std::size_t(p)].Numero) << cas.nom;
          modele.erase(modele.begin() + p);
        }
      }
      if (alea() % 4 == 0) {
        arbre.Rollback();
        modele = std::move(avant);
      } else {
        arbre.Commit();
      }
      journalMax = std::max(journalMax, arbre.NbOperationsJournal());
      if (element % 97 == 0) VerifierArbreEssai(arbre, modele, cas.nom);
    }
    EXPECT_LE(journalMax, 3000 / 32 + 16 + 8) << cas.nom;
    EXPECT_EQ(arbre.NbCopies(), 1) << cas.nom;
    VerifierArbreEssai(arbre, modele, cas.nom);
    if (cas.intermediaire) arbre.Commit();
    if (cas.validerEnglobant) {
      arbre.Commit();
      VerifierArbreEssai(arbre, modele, cas.nom);
    } else {
      arbre.Rollback();
      VerifierArbreEssai(arbre, depart, cas.nom);
    }
    EXPECT_EQ(arbre.NbTransactions(), 0) << cas.nom;
    EXPECT_EQ(arbre.NbOperationsJournal(), 0) << cas.nom;
  }
}

// Levels nested at random up to six deep, each committed or rolled back,
// mixing what journals entries one by one (a few edits, runs of inner levels
// of one or two edits each, as a bulk operation's elements) with what makes a
// level take its restore copy (edits past its share, an emptying and a
// filling, a merge of many entries, a batch deletion): every rollback gives
// back the entries its level began with, the copies held never outnumber
// the levels open, and nothing is left once the outermost level ends.
TEST(ArbreRangs, NiveauxMelesDeCopiesContreUnVecteur) {
  for (uint32_t graine : {21u, 22u, 23u}) {
    std::mt19937 alea(graine);
    TArbreRangs arbre;
    EntreesArbreEssai modele = SuiteArbreEssai(1, 800);
    RemplirArbreEssai(arbre, modele);
    std::vector<EntreesArbreEssai> pile;
    uint32_t suivant = 10000;
    const auto editer = [&](int32_t ANombre) {
      for (int32_t k = 0; k < ANombre; ++k) {
        if (modele.empty() || (modele.size() < 2000 && alea() % 2)) {
          const int32_t p = int32_t(alea() % (modele.size() + 1));
          const TCleAbregee cle(suivant % 13, suivant % 7);
          arbre.Inserer(p, suivant, cle);
          modele.insert(modele.begin() + p, {cle, suivant++});
        } else {
          const int32_t p = int32_t(alea() % modele.size());
          ASSERT_EQ(arbre.Supprimer(p), modele[std::size_t(p)].Numero) << graine;
          modele.erase(modele.begin() + p);
        }
      }
    };
    const auto ouvrir = [&] {
      arbre.InitTrans();
      pile.push_back(modele);
    };
    const auto finir = [&](bool AValider, const char* ACas) {
      if (AValider) {
        arbre.Commit();
      } else {
        arbre.Rollback();
        modele = pile.back();
      }
      pile.pop_back();
      if (!AValider) VerifierArbreEssai(arbre, modele, ACas);
    };
    for (int32_t pas = 0; pas < 1500; ++pas) {
      const uint32_t choix = alea() % 16;
      if (choix < 4 && pile.size() < 6) {
        ouvrir();
      } else if (choix < 6 && !pile.empty()) {
        finir(true, "committed");
      } else if (choix < 8 && !pile.empty()) {
        finir(false, "rolled back");
      } else if (choix < 10) {
        editer(1 + int32_t(alea() % 3));
      } else if (choix == 10) {
        for (int32_t e = 0, n = 1 + int32_t(alea() % 60); e < n; ++e) {
          ouvrir();
          editer(1 + int32_t(alea() % 2));
          finir(alea() % 4 != 0, "an inner level of a run rolled back");
        }
      } else if (choix == 11) {
        editer(int32_t(modele.size()) / 32 + 20);
      } else if (choix == 12) {
        arbre.Vider();
        modele = SuiteArbreEssai(suivant, 300 + int32_t(alea() % 600));
        suivant += uint32_t(modele.size());
        arbre.Remplir(modele);
      } else if (choix == 13) {
        std::vector<int32_t> positions;
        EntreesArbreEssai nouvelles;
        for (int32_t i = 0, n = int32_t(modele.size()) / 8 + 1; i < n; ++i)
          positions.push_back(int32_t(alea() % (modele.size() + 1)));
        std::sort(positions.begin(), positions.end());
        EntreesArbreEssai fusion;
        std::size_t source = 0;
        for (int32_t p : positions) {
          while (source < std::size_t(p)) fusion.push_back(modele[source++]);
          nouvelles.push_back({TCleAbregee(suivant % 11, 1), suivant});
          fusion.push_back(nouvelles.back());
          ++suivant;
        }
        while (source < modele.size()) fusion.push_back(modele[source++]);
        arbre.InsererPlusieurs(positions.data(), nouvelles.data(), int32_t(nouvelles.size()));
        modele = std::move(fusion);
      } else if (choix == 14 && !modele.empty()) {
        std::vector<int32_t> trous;
        for (int32_t p = int32_t(alea() % 5); p < int32_t(modele.size()); p += 3 + int32_t(alea() % 9)) trous.push_back(p);
        arbre.DeclarerModeBatch(trous);
        // The first hole refilled: its entry stays.
        arbre.Remplacer(trous.front(), modele[std::size_t(trous.front())].Numero);
        arbre.SortirModeBatch();
        for (std::size_t i = trous.size(); i-- > 1;) modele.erase(modele.begin() + trous[i]);
      }
      ASSERT_EQ(arbre.NbTransactions(), int32_t(pile.size())) << graine << " pas " << pas;
      ASSERT_LE(arbre.NbCopies(), arbre.NbTransactions()) << graine << " pas " << pas;
      if (pas % 100 == 0) VerifierArbreEssai(arbre, modele, "along the steps");
    }
    while (!pile.empty()) finir(false, "every level rolled back");
    EXPECT_EQ(arbre.NbCopies(), 0) << graine;
    EXPECT_EQ(arbre.NbOperationsJournal(), 0) << graine;
  }
}

// Mixed random edits against a vector, ranks checked after each batch.
TEST(ArbreRangs, EditionsMeleesContreUnVecteur) {
  std::mt19937 alea(11);
  TArbreRangs arbre;
  EntreesArbreEssai modele;
  uint32_t suivant = 1;
  for (int32_t tour = 0; tour < 40; ++tour) {
    const bool grandir = tour % 8 < 5;
    for (int32_t k = 0; k < 500; ++k) {
      const uint32_t r = alea();
      if (modele.empty() || (grandir ? r % 4 != 0 : r % 4 == 0)) {
        const int32_t p = int32_t(alea() % (modele.size() + 1));
        arbre.Inserer(p, suivant, {r % 3, r});
        modele.insert(modele.begin() + p, {{r % 3, r}, suivant});
        ++suivant;
      } else if (r % 5 == 0) {
        const int32_t de = int32_t(alea() % modele.size());
        const int32_t vers = int32_t(alea() % modele.size());
        arbre.Deplacer(de, vers, {r, r % 3});
        auto e = modele[std::size_t(de)];
        modele.erase(modele.begin() + de);
        e.Cle = {r, r % 3};
        modele.insert(modele.begin() + vers, e);
      } else {
        const int32_t p = int32_t(alea() % modele.size());
        ASSERT_EQ(arbre.Supprimer(p), modele[std::size_t(p)].Numero);
        modele.erase(modele.begin() + p);
      }
    }
    VerifierArbreEssai(arbre, modele, "mixed edits");
  }
}

// Keys in about ascending order (a read's): most insertions fall inside the
// last leaf, some at its first entry, some far back; deletions anywhere;
// some inside levels rolled back or kept. After each round the tree matches
// the vector, its last entry, and the bound from the end matches the bound
// from the root for targets near the end and far from it.
TEST(ArbreRangs, InsertionsVersLaFinContreUnVecteur) {
  std::mt19937 alea(23);
  TArbreRangs arbre;
  EntreesArbreEssai modele;
  const auto avant = [](const TEntreeArbreRangs& A, const TEntreeArbreRangs& B) {
    return A.Cle < B.Cle || (A.Cle == B.Cle && A.Numero < B.Numero);
  };
  uint32_t suivant = 1;
  uint64_t base = 0;
  for (int32_t tour = 0; tour < 60; ++tour) {
    const bool niveau = tour % 3 == 1;
    const EntreesArbreEssai avantNiveau = modele;
    if (niveau) arbre.InitTrans();
    for (int32_t k = 0; k < 300; ++k) {
      const uint32_t r = alea();
      if (!modele.empty() && r % 10 == 0) {
        const int32_t p = int32_t(alea() % modele.size());
        ASSERT_EQ(arbre.Supprimer(p), modele[std::size_t(p)].Numero);
        modele.erase(modele.begin() + p);
        continue;
      }
      // Mostly just above or a little below the last keys, now and then far back.
      base += r % 4;
      const uint64_t haut = r % 17 == 0 ? alea() % (base + 1) : base - std::min<uint64_t>(base, alea() % 6);
      const TEntreeArbreRangs e{{haut, r % 3}, suivant++};
      const int32_t p = int32_t(std::lower_bound(modele.begin(), modele.end(), e, avant) - modele.begin());
      arbre.Inserer(p, e.Numero, e.Cle);
      modele.insert(modele.begin() + p, e);
    }
    if (niveau) {
      if (tour % 2) {
        arbre.Rollback();
        modele = avantNiveau;
      } else {
        arbre.Commit();
      }
    }
    VerifierArbreEssai(arbre, modele, "insertions near the end");
    if (modele.empty()) continue;
    EXPECT_EQ(arbre.Derniere().Numero, modele.back().Numero);
    for (int32_t essai = 0; essai < 40; ++essai) {
      const uint64_t haut = essai % 2 ? base - std::min<uint64_t>(base, alea() % 8) : alea() % (base + 2);
      const TEntreeArbreRangs cible{{haut, alea() % 3}, uint32_t(alea() % suivant)};
      const auto predicat = [&](const TCleAbregee& ACle, uint32_t ANumero) {
        return avant(TEntreeArbreRangs{ACle, ANumero}, cible);
      };
      const int32_t attendu =
          int32_t(std::lower_bound(modele.begin(), modele.end(), cible, avant) - modele.begin());
      ASSERT_EQ(arbre.BorneInferieure(predicat), attendu);
      ASSERT_EQ(arbre.BorneInferieureDepuisFin(predicat), attendu);
    }
  }
  EXPECT_GE(arbre.Hauteur(), 3);
}

// A leaf keeps each key in the width the tree is given: keys of that form
// (an ident in the high half, a 64-bit integer in the high word, nothing)
// come back whole through every path that moves entries (insertions at their
// place, deletions that borrow and merge, many merged at once, batch holes,
// levels rolled back to their journal or their copy), and the bounds over
// (key, number) are those of the same entries in a sorted vector.
TEST(ArbreRangs, ClesDeChaqueLargeurContreUnVecteur) {
  struct Cas {
    int32_t octets;
    TCleAbregee (*forme)(uint32_t);
  };
  const Cas cas[] = {
      {16, [](uint32_t v) { return TCleAbregee(v % 7, v); }},
      {8, [](uint32_t v) { return TCleAbregee(uint64_t(v) * 0x100000001u); }},
      {4, [](uint32_t v) { return TCleAbregee(uint64_t(v) << 32); }},
      {0, [](uint32_t) { return TCleAbregee(); }},
  };
  const auto avant = [](const TEntreeArbreRangs& A, const TEntreeArbreRangs& B) {
    return A.Cle < B.Cle || (A.Cle == B.Cle && A.Numero < B.Numero);
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.octets);
    std::mt19937 alea(31);
    TArbreRangs arbre(c.octets);
    EXPECT_EQ(arbre.OctetsCle(), c.octets);
    EntreesArbreEssai modele;
    uint32_t suivant = 1;
    const auto place = [&](const TEntreeArbreRangs& e) {
      return int32_t(std::lower_bound(modele.begin(), modele.end(), e, avant) - modele.begin());
    };
    for (int32_t tour = 0; tour < 12; ++tour) {
      const bool niveau = tour % 3 == 2;
      const EntreesArbreEssai avantNiveau = modele;
      if (niveau) arbre.InitTrans();
      for (int32_t k = 0; k < 1500; ++k) {
        const uint32_t r = alea();
        if (!modele.empty() && r % 4 == 0) {
          const int32_t p = int32_t(alea() % modele.size());
          ASSERT_EQ(arbre.Supprimer(p), modele[std::size_t(p)].Numero);
          modele.erase(modele.begin() + p);
        } else {
          const TEntreeArbreRangs e{c.forme(alea() % 5000), suivant++};
          const int32_t p = place(e);
          arbre.Inserer(p, e.Numero, e.Cle);
          modele.insert(modele.begin() + p, e);
        }
      }
      if (tour % 4 == 1) {
        // Many at once: merged in one pass.
        std::vector<TEntreeArbreRangs> nouvelles;
        for (int32_t k = 0; k < int32_t(modele.size()) / 8 + 1; ++k) nouvelles.push_back({c.forme(alea() % 5000), suivant++});
        std::sort(nouvelles.begin(), nouvelles.end(), avant);
        std::vector<int32_t> positions;
        for (const auto& e : nouvelles) positions.push_back(place(e));
        arbre.InsererPlusieurs(positions.data(), nouvelles.data(), int32_t(nouvelles.size()));
        for (std::size_t k = nouvelles.size(); k-- > 0;)
          modele.insert(modele.begin() + positions[k], nouvelles[k]);
      }
      if (tour % 4 == 3 && modele.size() > 10) {
        // Batch holes compacted away.
        std::vector<int32_t> trous;
        for (int32_t p = int32_t(modele.size()) - 1; p >= 0; p -= 5) trous.push_back(p);
        arbre.DeclarerModeBatch(trous);
        arbre.SortirModeBatch();
        EntreesArbreEssai restes;
        for (std::size_t i = 0; i < modele.size(); ++i)
          if ((modele.size() - 1 - i) % 5 != 0) restes.push_back(modele[i]);
        modele = restes;
      }
      if (niveau) {
        if (tour % 2) {
          arbre.Rollback();
          modele = avantNiveau;
        } else {
          arbre.Commit();
        }
      }
      VerifierArbreEssai(arbre, modele, "keys of the tree's width");
      if (modele.empty()) continue;
      EXPECT_EQ(arbre.Derniere().Cle, modele.back().Cle);
      for (int32_t essai = 0; essai < 50; ++essai) {
        const TEntreeArbreRangs cible{c.forme(alea() % 5100), uint32_t(alea() % suivant)};
        const auto predicat = [&](const TCleAbregee& ACle, uint32_t ANumero) {
          return avant(TEntreeArbreRangs{ACle, ANumero}, cible);
        };
        ASSERT_EQ(arbre.BorneInferieure(predicat), place(cible));
        ASSERT_EQ(arbre.BorneInferieureDepuisFin(predicat), place(cible));
        // By key alone, from the leaf the search found, when it can answer.
        const int32_t parCle = place(TEntreeArbreRangs{cible.Cle, 0});
        int32_t pos = -1;
        TEntreeArbreRangs entree;
        if (arbre.BorneCleDansDerniereFeuille(cible.Cle, pos, entree)) {
          ASSERT_EQ(pos, parCle);
          if (pos < int32_t(modele.size())) ASSERT_EQ(entree.Numero, modele[std::size_t(pos)].Numero);
        }
      }
    }
    EXPECT_GE(arbre.Hauteur(), 2);
  }
}

// Every change of the entries gives a new version, changes made in place
// (numbers refilled in batch mode) included: answers kept under a version
// do not outlive what they were read from.
TEST(ArbreRangs, ChaqueChangementDonneUneNouvelleVersion) {
  TArbreRangs arbre;
  RemplirArbreEssai(arbre, SuiteArbreEssai(1, 300));
  uint64_t version = arbre.Version();
  const auto change = [&](const char* ACas) {
    EXPECT_NE(arbre.Version(), version) << ACas;
    version = arbre.Version();
  };
  arbre.Inserer(arbre.Count(), 1000, {5000, 0});
  change("appended inside the last leaf");
  arbre.Inserer(0, 1001, {0, 0});
  change("inserted at the start");
  arbre.Supprimer(10);
  change("deleted");
  arbre.DeclarerModeBatch({3, 4});
  change("holes of a batch");
  arbre.Remplacer(3, 4);
  change("number refilled");
  arbre.SortirModeBatch();
  change("batch compacted");
  arbre.InitTrans();
  arbre.Inserer(5, 1002, {40, 1});
  change("inside a level");
  arbre.Rollback();
  change("rolled back");
  arbre.Vider();
  change("emptied");
}

// A fill whose entry reader fails partway (on the first entry, inside a
// leaf, on the last) leaves the tree as it was, inside a level or not, and
// the tree takes its changes after.
TEST(ArbreRangs, UnRemplissageQuiEchoueLaisseLArbre) {
  struct TLecteurEssai {
    int32_t Echec;
    static TEntreeArbreRangs Entree(const void* AContexte, int32_t AI) {
      if (AI == static_cast<const TLecteurEssai*>(AContexte)->Echec) throw std::runtime_error("reader");
      return {uint64_t(AI) * 3, uint32_t(AI) + 1};
    }
  };
  for (const bool dansUnNiveau : {false, true}) {
    for (const int32_t echec : {0, 777, 19999}) {
      const char* cas = dansUnNiveau ? "inside a level" : "outside levels";
      TArbreRangs arbre;
      EntreesArbreEssai attendu = SuiteArbreEssai(1, 5000);
      RemplirArbreEssai(arbre, attendu);
      if (dansUnNiveau) arbre.InitTrans();
      const TLecteurEssai lecteur{echec};
      EXPECT_THROW(arbre.RemplirPar(20000, &TLecteurEssai::Entree, &lecteur), std::runtime_error) << cas << " " << echec;
      VerifierArbreEssai(arbre, attendu, cas);
      arbre.Inserer(0, 9000, {1, 0});
      attendu.insert(attendu.begin(), TEntreeArbreRangs{TCleAbregee{1, 0}, 9000});
      if (dansUnNiveau) {
        arbre.Rollback();
        attendu.erase(attendu.begin());
      }
      VerifierArbreEssai(arbre, attendu, cas);
    }
  }
}

}  // namespace
}  // namespace ks
