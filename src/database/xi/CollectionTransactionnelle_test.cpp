#include "database/xi/CollectionTransactionnelle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace ks {
namespace {

using V = std::vector<uint32_t>;

// Positions of holes, as the tables hand them over.
struct Positions {
  std::vector<int32_t> p;
  int32_t Count() const { return int32_t(p.size()); }
  int32_t GetVal(int32_t i) const { return p[std::size_t(i)]; }
};

struct CasTransaction {
  const char* nom;
  V depart;
  std::function<void(TListe_Transactionnelle&)> scenario;
  V attendu;
  int32_t niveauxRestants;
};

TEST(CollectionTransactionnelle, TableDesComportements) {
  auto ajouter = [](TListe_Transactionnelle& l, std::initializer_list<uint32_t> v) {
    for (uint32_t x : v) l.Insert(l.Count(), x);
  };
  auto inserer = [](TListe_Transactionnelle& l, std::vector<int32_t> positions, std::vector<uint32_t> valeurs) {
    l.InsererPlusieurs(positions.data(), valeurs.data(), int32_t(valeurs.size()));
  };
  const CasTransaction cas[] = {
      {"insertions rolled back", {}, [&](auto& l) { l.InitTrans(); ajouter(l, {1, 2, 3}); l.Rollback(); }, {}, 0},
      {"clear inside a level", {5},
       [&](auto& l) { l.InitTrans(); l.Clear(); ajouter(l, {7}); l.Rollback(); }, {5}, 0},
      {"clear committed", {5}, [&](auto& l) { l.InitTrans(); l.Clear(); ajouter(l, {7}); l.Commit(); }, {7}, 0},
      {"inner commit, outer rollback", {},
       [&](auto& l) { l.InitTrans(); ajouter(l, {1}); l.InitTrans(); ajouter(l, {2}); l.Commit(); l.Rollback(); }, {}, 0},
      {"inner rollback keeps the outer", {},
       [&](auto& l) { l.InitTrans(); ajouter(l, {1}); l.InitTrans(); ajouter(l, {2}); l.Rollback(); }, {1}, 1},
      {"deletions, moves and removals undone", {1, 2, 3, 4},
       [&](auto& l) {
         l.InitTrans();
         l.Delete(1);
         l.MovePos(0, 2);
         l.Insert(0, 9);
         l.RemoveAll(4);
         l.Rollback();
       },
       {1, 2, 3, 4}, 0},
      {"moves committed", {1, 2, 3, 4}, [&](auto& l) { l.MovePos(3, 0); l.MovePos(1, 3); }, {4, 2, 3, 1}, 0},
      {"batch deletion rolled back", {4, 5, 6},
       [&](auto& l) {
         l.InitTrans();
         l.DeclarerModeBatch(Positions{{0, 2}});
         l.SortirModeBatch();
         EXPECT_EQ(l.Items(), V{5});
         l.Rollback();
       },
       {4, 5, 6}, 0},
      {"batch deletion without a level", {4, 5, 6},
       [&](auto& l) { l.DeclarerModeBatch(Positions{{0, 2}}); l.SortirModeBatch(); }, {5}, 0},
      {"clear, then a nested clear committed, then rolled back", {1, 2},
       [&](auto& l) {
         l.InitTrans();
         l.Clear();
         ajouter(l, {3});
         l.InitTrans();
         l.Clear();
         ajouter(l, {4});
         l.Commit();
         EXPECT_EQ(l.NbBackups(), 1) << "the inner copy is dropped, the outer one alone remains";
         l.Rollback();
       },
       {1, 2}, 0},
      {"merged insertions without a level", {10, 20, 30},
       [&](auto& l) { inserer(l, {0, 1, 1, 3, 3}, {5, 12, 14, 40, 41}); }, {5, 10, 12, 14, 20, 30, 40, 41}, 0},
      {"merged insertions rolled back, one restore copy", {10, 20, 30},
       [&](auto& l) {
         l.InitTrans();
         l.Delete(0);
         inserer(l, {0, 1, 1}, {1, 25, 26});
         EXPECT_EQ(l.Items(), (V{1, 20, 25, 26, 30}));
         EXPECT_EQ(l.NbBackups(), 1);
         l.Insert(0, 7);  // not journalled: the copy covers it
         inserer(l, {6}, {99});
         EXPECT_EQ(l.NbBackups(), 1);
         l.Rollback();
       },
       {10, 20, 30}, 0},
      {"merged insertions into an empty list, nested, inner committed, outer rolled back", {},
       [&](auto& l) {
         l.InitTrans();
         l.InitTrans();
         inserer(l, {0, 0}, {3, 4});
         l.Commit();
         inserer(l, {1}, {9});
         EXPECT_EQ(l.Items(), (V{3, 9, 4}));
         l.Rollback();
       },
       {}, 0},
      {"merged insertions committed after a clear", {1, 2},
       [&](auto& l) {
         l.InitTrans();
         l.Clear();
         inserer(l, {0, 0}, {6, 8});
         l.Commit();
       },
       {6, 8}, 0},
      {"nested clears, inner first level without one", {1},
       [&](auto& l) {
         l.InitTrans();
         ajouter(l, {2});
         l.InitTrans();
         l.Clear();
         l.Commit();
         EXPECT_EQ(l.NbBackups(), 1) << "the outer level takes the inner copy";
         ajouter(l, {8});
         l.Rollback();
       },
       {1}, 0},
      // Levels that have only appended journal nothing but their first count.
      {"appends rolled back", {1, 2}, [&](auto& l) { l.InitTrans(); ajouter(l, {3, 4}); l.Rollback(); }, {1, 2}, 0},
      {"appending levels, inner committed, outer rolled back", {1},
       [&](auto& l) {
         l.InitTrans();
         ajouter(l, {2});
         l.InitTrans();
         ajouter(l, {3});
         l.Commit();
         ajouter(l, {4});
         EXPECT_EQ(l.Items(), (V{1, 2, 3, 4}));
         l.Rollback();
       },
       {1}, 0},
      {"an inner level journals after both appended: inner rolled back, then outer", {1, 2},
       [&](auto& l) {
         l.InitTrans();
         ajouter(l, {3});
         l.InitTrans();
         ajouter(l, {4});
         l.Delete(0);
         l.MovePos(0, 2);
         l.Rollback();
         EXPECT_EQ(l.Items(), (V{1, 2, 3})) << "the outer level's append stays";
         ajouter(l, {5});
         l.Rollback();
       },
       {1, 2}, 0},
      {"an inner level journals after both appended: committed, outer rolled back", {1, 2},
       [&](auto& l) {
         l.InitTrans();
         ajouter(l, {3});
         l.InitTrans();
         ajouter(l, {4});
         l.Insert(0, 9);
         l.Commit();
         EXPECT_EQ(l.Items(), (V{9, 1, 2, 3, 4}));
         l.Rollback();
       },
       {1, 2}, 0},
      {"three appending levels, the innermost replaces: rolled back one by one", {1},
       [&](auto& l) {
         l.InitTrans();
         ajouter(l, {2});
         l.InitTrans();
         ajouter(l, {3});
         l.InitTrans();
         ajouter(l, {4});
         l.Remplacer(0, 7);
         l.Commit();
         EXPECT_EQ(l.Items(), (V{7, 2, 3, 4}));
         l.Rollback();
         EXPECT_EQ(l.Items(), (V{1, 2}));
         l.Rollback();
       },
       {1}, 0},
      {"an appending level inside a journalling one: rolled back, then committed", {1, 2, 3},
       [&](auto& l) {
         l.InitTrans();
         l.Delete(1);
         l.InitTrans();
         ajouter(l, {7});
         l.Rollback();
         EXPECT_EQ(l.Items(), (V{1, 3}));
         l.InitTrans();
         ajouter(l, {7, 8});
         l.Commit();
         EXPECT_EQ(l.Items(), (V{1, 3, 7, 8}));
         l.Rollback();
       },
       {1, 2, 3}, 0},
      {"an appending level inside a journalling one, both committed", {1, 2, 3},
       [&](auto& l) {
         l.InitTrans();
         l.Delete(1);
         l.InitTrans();
         ajouter(l, {7, 8});
         l.Commit();
         l.Commit();
       },
       {1, 3, 7, 8}, 0},
      {"appends, then a clear, in one level rolled back", {1, 2},
       [&](auto& l) { l.InitTrans(); ajouter(l, {3}); l.Clear(); ajouter(l, {5}); l.Rollback(); }, {1, 2}, 0},
      {"an appending level under a cleared one", {1, 2},
       [&](auto& l) {
         l.InitTrans();
         l.Clear();
         l.InitTrans();
         ajouter(l, {5});
         l.Commit();
         l.Rollback();
       },
       {1, 2}, 0},
      {"appends, then a batch deletion, rolled back", {1, 2},
       [&](auto& l) {
         l.InitTrans();
         ajouter(l, {3});
         l.DeclarerModeBatch(Positions{{0}});
         l.SortirModeBatch();
         EXPECT_EQ(l.Items(), (V{2, 3}));
         l.Rollback();
       },
       {1, 2}, 0},
      {"appends, then merged insertions, rolled back", {10, 20},
       [&](auto& l) { l.InitTrans(); ajouter(l, {30}); inserer(l, {0, 3}, {5, 40}); l.Rollback(); }, {10, 20}, 0},
  };
  for (const CasTransaction& c : cas) {
    TListe_Transactionnelle l;
    for (uint32_t x : c.depart) l.Insert(l.Count(), x);
    c.scenario(l);
    EXPECT_EQ(l.Items(), c.attendu) << c.nom;
    EXPECT_EQ(l.NbTransactions(), c.niveauxRestants) << c.nom;
    if (c.niveauxRestants == 0) {
      EXPECT_EQ(l.NbBackups(), 0) << c.nom;
    }
  }
}

// Levels opened and closed over and over under an enclosing one (a bulk
// operation's pattern), their records and journal entries sharing the
// journal's blocks: each level's changes, and its end, against a copy.
// AAjouts: the share of changes (in percent of the steps) that append at
// the end, before the mix of insertions anywhere and deletions; AAutres: the
// share that replace, move or clear.
void NiveauxSuccessifsContreUneCopie(uint32_t AAjouts, uint32_t AAutres) {
  TListe_Transactionnelle l;
  for (uint32_t x = 1; x <= 40; ++x) l.Insert(l.Count(), x);
  V attendu = l.Items();
  std::vector<V> niveaux;
  std::mt19937 alea(20261217);
  l.InitTrans();
  niveaux.push_back(attendu);
  for (int pas = 0; pas < 3000; ++pas) {
    const uint32_t choix = alea() % 100;
    if (choix < 30 && niveaux.size() < 5) {
      l.InitTrans();
      niveaux.push_back(attendu);
    } else if (choix < 50 && niveaux.size() > 1) {
      l.Commit();
      niveaux.pop_back();
    } else if (choix < 65 && niveaux.size() > 1) {
      l.Rollback();
      attendu = niveaux.back();
      niveaux.pop_back();
    } else if (choix >= 65 && choix < 65 + AAjouts) {
      const uint32_t valeur = 100 + alea() % 1000;
      l.Insert(l.Count(), valeur);
      attendu.push_back(valeur);
    } else if (choix >= 65 + AAjouts && choix < 65 + AAjouts + AAutres && !attendu.empty()) {
      const uint32_t genre = alea() % 10;
      const int32_t position = int32_t(alea() % attendu.size());
      if (genre == 0) {
        l.Clear();
        attendu.clear();
      } else if (genre < 6) {
        const uint32_t valeur = 100 + alea() % 1000;
        l.Remplacer(position, valeur);
        attendu[std::size_t(position)] = valeur;
      } else {
        const int32_t cible = int32_t(alea() % attendu.size());
        l.MovePos(position, cible);
        const uint32_t x = attendu[std::size_t(position)];
        attendu.erase(attendu.begin() + position);
        attendu.insert(attendu.begin() + cible, x);
      }
    } else if (choix < 85 || attendu.empty()) {
      const int32_t position = int32_t(alea() % (attendu.size() + 1));
      const uint32_t valeur = 100 + alea() % 1000;
      l.Insert(position, valeur);
      attendu.insert(attendu.begin() + position, valeur);
    } else {
      const int32_t position = int32_t(alea() % attendu.size());
      l.Delete(position);
      attendu.erase(attendu.begin() + position);
    }
    ASSERT_EQ(l.Items(), attendu) << "pas " << pas;
    ASSERT_EQ(l.NbTransactions(), int32_t(niveaux.size())) << "pas " << pas;
  }
  while (niveaux.size() > 1) {
    l.Commit();
    niveaux.pop_back();
  }
  l.Rollback();
  EXPECT_EQ(l.Items(), niveaux.back());
  EXPECT_EQ(l.NbTransactions(), 0);
  EXPECT_EQ(l.NbBackups(), 0);
}

TEST(CollectionTransactionnelle, NiveauxSuccessifsContreUneCopie) {
  NiveauxSuccessifsContreUneCopie(0, 0);
  // Mostly appends (a level over a collection that grows), now and then
  // another change: the levels that have only appended, and those that stop.
  NiveauxSuccessifsContreUneCopie(14, 3);
}

TEST(CollectionTransactionnelle, LeModeBatchRefuseLesAutresOperations) {
  TListe_Transactionnelle l;
  for (uint32_t x : {4u, 5u, 6u}) l.Insert(l.Count(), x);
  l.DeclarerModeBatch(Positions{{1}});
  const std::vector<std::pair<const char*, std::function<void()>>> interdites = {
      {"GetVal", [&] { l.GetVal(0); }},  {"Items", [&] { l.Items(); }},       {"Insert", [&] { l.Insert(0, 1); }},
      {"Delete", [&] { l.Delete(0); }},  {"Clear", [&] { l.Clear(); }},       {"RemoveAll", [&] { l.RemoveAll(4); }},
      {"begin", [&] { (void)l.begin(); }}, {"MovePos", [&] { l.MovePos(0, 1); }},
  };
  for (const auto& [nom, operation] : interdites) {
    try {
      operation();
      ADD_FAILURE() << nom << " accepted in batch mode";
    } catch (const EModeBatchInterdit& e) {
      EXPECT_EQ(e.Message(), "Opération interdite en mode batch suppression") << nom;
    }
  }
  try {
    l.DeclarerModeBatch(Positions{{0}});
    FAIL();
  } catch (const EModeBatchInterdit& e) {
    EXPECT_EQ(e.Message(), "modes batch imbriqués");
  }
  l.InitTrans();  // allowed
  l.Commit();
  l.SortirModeBatch();
  EXPECT_EQ(l.Items(), (V{4, 6}));
}

TEST(EnsembleTransactionnel, RestTrieEtSeRetablit) {
  TEnsemble_Transactionnel e;
  for (uint32_t x : {9u, 3u, 0x80000000u, 5u}) EXPECT_TRUE(e.Add(x));
  EXPECT_FALSE(e.Add(5));
  EXPECT_EQ(e.Items(), (V{3, 5, 9, 0x80000000u})) << "unsigned order";
  EXPECT_EQ(e.Find(9), 2);
  TEnsemble_Transactionnel trois;
  for (uint32_t x : {1u, 2u, 3u}) trois.Add(x);
  EXPECT_EQ(trois.Find(7), -4);

  e.InitTrans();
  EXPECT_TRUE(e.Remove(3));
  EXPECT_FALSE(e.Remove(4));
  e.Add(4);
  EXPECT_TRUE(e.Retirer(9));
  e.Rollback();
  EXPECT_EQ(e.Items(), (V{3, 5, 9, 0x80000000u}));
}

TEST(CollectionTransactionnelle, RemplacerSeJournaliseEtLesPointeursSontPris) {
  int a = 1, b = 2, c = 3;
  struct TListePointeurs : TCollection_Transactionnelle<int*> {
    void Ajouter(int* p) { InsererA(Count(), p); }
  } l;
  l.Ajouter(&a);
  l.Ajouter(&b);
  l.InitTrans();
  EXPECT_EQ(l.Remplacer(1, &c), &b);
  l.Remplacer(0, nullptr);
  EXPECT_EQ(l.GetVal(1), &c);
  l.Rollback();
  EXPECT_EQ(l.Items(), (std::vector<int*>{&a, &b}));
}

// The merge gives what inserting the values one by one gives, whether it
// merges in place (room enough, nothing to journal) or into new storage.
TEST(CollectionTransactionnelle, LaFusionDonneLesInsertionsUneAUne) {
  for (const bool niveau : {false, true}) {
    for (const int32_t reserve : {0, 400}) {
      TListe_Transactionnelle fusion, uneAUne;
      for (uint32_t i = 1; i <= uint32_t(reserve); ++i) fusion.Insert(0, i);
      for (int32_t i = 0; i < reserve; ++i) fusion.Delete(0);  // capacity kept
      for (uint32_t i = 0; i < 100; ++i) {
        fusion.Insert(fusion.Count(), 1000 + i * 10);
        uneAUne.Insert(uneAUne.Count(), 1000 + i * 10);
      }
      if (niveau) {
        fusion.InitTrans();
        uneAUne.InitTrans();
      }
      std::vector<int32_t> positions;
      std::vector<uint32_t> valeurs;
      for (int32_t i = 0; i < 60; ++i) {
        positions.push_back((i * 37) % 101 < 50 ? i * 5 / 3 : std::min(100, i * 2));
        valeurs.push_back(5000 + uint32_t(i));
      }
      std::sort(positions.begin(), positions.end());
      for (std::size_t i = 0; i < positions.size(); ++i) uneAUne.Insert(positions[i] + int32_t(i), valeurs[i]);
      fusion.InsererPlusieurs(positions.data(), valeurs.data(), int32_t(valeurs.size()));
      EXPECT_EQ(fusion.Items(), uneAUne.Items()) << "level " << niveau << ", reserve " << reserve;
      if (niveau) {
        fusion.Rollback();
        EXPECT_EQ(fusion.Count(), 100);
        EXPECT_EQ(fusion.GetVal(99), 1990u);
      }
    }
  }
}

// A level journals entry by entry up to a share of the list's size, then
// takes one copy; on an empty list its first change takes the (empty) copy.
TEST(CollectionTransactionnelle, UnNiveauQuiChangeBeaucoupPrendUneCopie) {
  TListe_Transactionnelle l;
  V depart;
  for (uint32_t i = 1; i <= 1000; ++i) {
    l.Insert(l.Count(), i);
    depart.push_back(i);
  }
  l.InitTrans();
  for (int i = 0; i < 40; ++i) l.Delete(0);
  EXPECT_EQ(l.NbBackups(), 0) << "40 entries: below the share of 1,000";
  for (int i = 0; i < 40; ++i) l.MovePos(0, l.Count() - 1);
  EXPECT_EQ(l.NbBackups(), 1);
  l.InitTrans();
  l.Delete(5);
  l.Commit();
  l.Remplacer(0, 77);
  l.Rollback();
  EXPECT_EQ(l.Items(), depart);
  EXPECT_EQ(l.NbBackups(), 0);

  TListe_Transactionnelle vide;
  vide.InitTrans();
  vide.Insert(0, 3);
  EXPECT_EQ(vide.NbBackups(), 0) << "an append of a level that has only appended journals nothing";
  vide.Delete(0);
  vide.Insert(0, 3);
  EXPECT_EQ(vide.NbBackups(), 1) << "a journalled change that finds the collection empty takes its copy";
  vide.Insert(0, 4);
  vide.InitTrans();
  vide.Delete(1);
  vide.Rollback();
  EXPECT_EQ(vide.Items(), (V{4, 3}));
  vide.Rollback();
  EXPECT_EQ(vide.Count(), 0);
}

// The journal's entries alive, levels' records included.
class TListeJournalVisible : public TListe_Transactionnelle {
 public:
  int32_t ElementsJournal() const { return FJournal ? FJournal->NbElemsAlloues() : 0; }
};

// The enclosing level of a case ended: committed, the list holds what the
// vector holds; rolled back, the list it found. No level or copy is left.
void TerminerEnglobant(TListeJournalVisible& l, bool AValider, const V& AAttendu, const V& ADepart, const char* ANom) {
  if (AValider) {
    l.Commit();
    EXPECT_EQ(l.Items(), AAttendu) << ANom;
  } else {
    l.Rollback();
    EXPECT_EQ(l.Items(), ADepart) << ANom;
  }
  EXPECT_EQ(l.NbTransactions(), 0) << ANom;
  EXPECT_EQ(l.NbBackups(), 0) << ANom;
}

// Many inner levels opened and ended one after the other inside one level
// (a bulk operation's elements, each in its own), at one or two depths, each
// making a few journalled changes and committed or rolled back at random:
// the list matches the vector after each, the enclosing level's journal
// stays within its share (it takes its copy once the inner levels' entries
// pass it, then the inner levels give theirs back), and the enclosing level
// rolls back to the list it found, or commits what the vector holds.
TEST(CollectionTransactionnelle, NiveauxInterieursSuccessifsContreUneCopie) {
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
    TListeJournalVisible l;
    V depart;
    for (uint32_t i = 1; i <= 3000; ++i) {
      l.Insert(l.Count(), i);
      depart.push_back(i);
    }
    V attendu = depart;
    l.InitTrans();
    if (cas.intermediaire) {
      l.InitTrans();
      l.Delete(0);  // the level between journals first
      attendu.erase(attendu.begin());
    }
    int32_t journalMax = 0;
    for (int32_t element = 0; element < 2000; ++element) {
      V avant = attendu;
      l.InitTrans();
      for (uint32_t k = 0, n = 1 + alea() % 3; k < n; ++k) {
        const uint32_t choix = alea() % 4;
        const int32_t p = int32_t(alea() % attendu.size());
        const uint32_t valeur = 5000 + alea() % 1000;
        if (choix == 0) {
          l.Insert(p, valeur);
          attendu.insert(attendu.begin() + p, valeur);
        } else if (choix == 1) {
          l.Delete(p);
          attendu.erase(attendu.begin() + p);
        } else if (choix == 2) {
          l.Remplacer(p, valeur);
          attendu[std::size_t(p)] = valeur;
        } else {
          const int32_t vers = int32_t(alea() % attendu.size());
          l.MovePos(p, vers);
          const uint32_t v = attendu[std::size_t(p)];
          attendu.erase(attendu.begin() + p);
          attendu.insert(attendu.begin() + vers, v);
        }
      }
      if (alea() % 4 == 0) {
        l.Rollback();
        attendu = std::move(avant);
      } else {
        l.Commit();
      }
      journalMax = std::max(journalMax, l.ElementsJournal());
      ASSERT_EQ(l.Items(), attendu) << cas.nom << " element " << element;
    }
    EXPECT_LE(journalMax, 3000 / 32 + 16 + 8) << cas.nom;
    EXPECT_EQ(l.NbBackups(), 1) << cas.nom;
    if (cas.intermediaire) l.Commit();
    TerminerEnglobant(l, cas.validerEnglobant, attendu, depart, cas.nom);
  }
}

// Levels in which the collection does not change are only counted: no
// journal is made for them; the first change opens them all, each from the
// collection as it stood when it began, and each rolls back to that.
TEST(CollectionTransactionnelle, UnNiveauSansChangementNEstQueCompte) {
  TListeJournalVisible l;
  for (uint32_t i = 1; i <= 10; ++i) l.Insert(l.Count(), i);
  l.InitTrans();
  l.InitTrans();
  EXPECT_EQ(l.NbTransactions(), 2);
  EXPECT_EQ(l.ElementsJournal(), 0);
  l.Commit();
  l.Rollback();
  EXPECT_EQ(l.NbTransactions(), 0);
  EXPECT_EQ(l.ElementsJournal(), 0);

  l.InitTrans();
  l.InitTrans();
  l.Delete(0);  // both levels open here, from the ten values
  EXPECT_EQ(l.NbTransactions(), 2);
  l.InitTrans();
  l.Remplacer(0, 99);
  l.InitTrans();  // nothing changes in this one
  l.Rollback();
  EXPECT_EQ(l.Items(), (V{99, 3, 4, 5, 6, 7, 8, 9, 10}));
  l.Rollback();
  EXPECT_EQ(l.Items(), (V{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  l.Rollback();
  EXPECT_EQ(l.Count(), 10);
  l.Rollback();
  EXPECT_EQ(l.Items(), (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(l.NbTransactions(), 0);
  EXPECT_EQ(l.ElementsJournal(), 0);

  // A pending level in batch mode refuses its rollback, as a journalled one does.
  l.DeclarerModeBatch(Positions{{0}});
  l.InitTrans();
  EXPECT_THROW(l.Rollback(), EModeBatchInterdit);
  l.Commit();
  l.SortirModeBatch();
  EXPECT_EQ(l.Count(), 9);
}

TEST(CollectionTransactionnelle, CroissanceDeLaCapacite) {
  TListe_Transactionnelle l;
  for (uint32_t i = 1; i <= 1000; ++i) l.Insert(0, i);
  EXPECT_EQ(l.Count(), 1000);
  EXPECT_EQ(l.GetVal(0), 1000u);
  EXPECT_EQ(l.GetVal(999), 1u);
  l.InitTrans();
  for (int i = 0; i < 500; ++i) l.Delete(0);
  l.Rollback();
  EXPECT_EQ(l.Count(), 1000);
  EXPECT_EQ(l.GetVal(0), 1000u);
}

// A bulk operation's levels, one per element, under an enclosing level in
// each of the states its first changes leave it in: nothing changed yet,
// only appended (the pending numbers of an index), journalling (the record
// list), holding its copy, or with a pending level between. Each element
// appends only, or changes in place, or both, sometimes in a level of its
// own inside, or past its share (its own copy), and is committed or rolled
// back at random; the list matches
// the vector after each, and the enclosing level rolls back to the list it
// found or commits what the vector holds, its journal left empty.
TEST(CollectionTransactionnelle, UnNiveauParElementSelonLEtatDeLEnglobant) {
  enum class Etat { Rien, Ajouts, Journal, Copie, NiveauEntre };
  struct Cas {
    const char* nom;
    Etat etat;
    bool validerEnglobant;
  };
  for (const Cas& cas :
       {Cas{"nothing changed, rolled back", Etat::Rien, false}, Cas{"nothing changed, committed", Etat::Rien, true},
        Cas{"appended, rolled back", Etat::Ajouts, false}, Cas{"appended, committed", Etat::Ajouts, true},
        Cas{"journalling, rolled back", Etat::Journal, false}, Cas{"journalling, committed", Etat::Journal, true},
        Cas{"its copy, rolled back", Etat::Copie, false}, Cas{"its copy, committed", Etat::Copie, true},
        Cas{"a level between, rolled back", Etat::NiveauEntre, false},
        Cas{"a level between, committed", Etat::NiveauEntre, true}}) {
    std::mt19937 alea(20261220 + uint32_t(cas.etat) * 2 + uint32_t(cas.validerEnglobant));
    TListeJournalVisible l;
    for (uint32_t i = 1; i <= 3000; ++i) l.Insert(l.Count(), i);
    const V depart = l.Items();
    const int32_t auDelaDeLaPart = l.Count() / 32 + 20;
    V attendu = depart;
    l.InitTrans();
    if (cas.etat == Etat::Ajouts) {
      l.Insert(l.Count(), 999);
      attendu.push_back(999);
    } else if (cas.etat == Etat::Journal) {
      l.Remplacer(3, 998);
      attendu[3] = 998;
    } else if (cas.etat == Etat::Copie) {
      for (int32_t i = 0; i < auDelaDeLaPart; ++i) {
        l.Remplacer(i, 900 + uint32_t(i));
        attendu[std::size_t(i)] = 900 + uint32_t(i);
      }
      ASSERT_EQ(l.NbBackups(), 1) << cas.nom;
    } else if (cas.etat == Etat::NiveauEntre) {
      l.Remplacer(3, 998);
      attendu[3] = 998;
      l.InitTrans();
    }
    const auto changer = [&](bool AAjout) {
      const uint32_t valeur = 5000 + alea() % 1000;
      if (AAjout) {
        l.Insert(l.Count(), valeur);
        attendu.push_back(valeur);
        return;
      }
      const int32_t p = int32_t(alea() % attendu.size());
      switch (alea() % 3) {
        case 0:
          l.Remplacer(p, valeur);
          attendu[std::size_t(p)] = valeur;
          break;
        case 1:
          l.Delete(p);
          attendu.erase(attendu.begin() + p);
          break;
        default:
          l.Insert(p, valeur);
          attendu.insert(attendu.begin() + p, valeur);
          break;
      }
    };
    for (int32_t element = 0; element < 600; ++element) {
      const V avant = attendu;
      l.InitTrans();
      // 0-2 appends only, 3-4 in place, 5 both, 6 in place past the level's share (its copy).
      // The 40th takes its copy and is committed: a journalling enclosing
      // level, its share not reached yet, receives it.
      const uint32_t genre = element == 40 ? 6 : alea() % 7;
      for (int32_t k = 0, n = genre == 6 ? auDelaDeLaPart : 1 + int32_t(alea() % 2); k < n; ++k)
        changer(genre < 3 || (genre == 5 && k == 0));
      if (alea() % 3 == 0) {
        const V avantInterieur = attendu;
        l.InitTrans();
        changer(genre < 3);
        if (alea() % 2 == 0) {
          l.Rollback();
          attendu = avantInterieur;
        } else {
          l.Commit();
        }
        if (genre == 5) changer(true);
      }
      if (element != 40 && alea() % 4 == 0) {
        l.Rollback();
        attendu = avant;
      } else {
        l.Commit();
      }
      ASSERT_EQ(l.Items(), attendu) << cas.nom << " element " << element;
      ASSERT_LE(l.NbBackups(), 1) << cas.nom << " element " << element << ": only the enclosing copy outlives it";
    }
    if (cas.etat == Etat::NiveauEntre) l.Commit();
    EXPECT_EQ(l.NbTransactions(), 1) << cas.nom;
    TerminerEnglobant(l, cas.validerEnglobant, attendu, depart, cas.nom);
    EXPECT_EQ(l.ElementsJournal(), 0) << cas.nom;
  }
}

}  // namespace
}  // namespace ks
