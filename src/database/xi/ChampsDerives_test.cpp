/*
 * Runs the rank and Boolean helpers on small tables and checks both the stored values and which
 * articles were written. Each test builds its own fixture, whose hook logs the modified article
 * numbers; taking the log also empties it, so a check sees only the writes since the previous one.
 * Article numbers follow creation order from 1, which is why the expected lists can name them
 * directly.
 */
#include "database/xi/ChampsDerives.h"

#include <gtest/gtest.h>

#include <utility>

namespace ks::essai {
struct TypeBranche {
  int32_t Cle;
  int32_t Rang;
  uint32_t Parent;
  bool Marque;
  bool Actif;
};
KS_TYPE_RECORD(TypeBranche, Cle, Rang, Parent, Marque, Actif)
}  // namespace ks::essai

namespace ks {
namespace {

using essai::TypeBranche;
using TableBranches = TXi<TypeBranche>;
using V = std::vector<uint32_t>;
using R = std::vector<int32_t>;

TypeBranche B(int32_t cle, uint32_t parent = 0, bool marque = false) {
  // Rang starts at 0 and Actif at false, so a new article shows neither a rank nor a computed flag
  // until a Recalculer writes it.
  return TypeBranche{cle, 0, parent, marque, false};
}

// The helpers address fields by byte offset in the record, so these must come from the same struct
// the table stores.
constexpr int32_t OffsetRang = offsetof(TypeBranche, Rang);
constexpr int32_t OffsetParent = offsetof(TypeBranche, Parent);
constexpr int32_t OffsetActif = offsetof(TypeBranche, Actif);

int32_t ParCle(void*, const void* a, const void* b) {
  const int32_t x = static_cast<const TypeBranche*>(a)->Cle;
  const int32_t y = static_cast<const TypeBranche*>(b)->Cle;
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Notes the articles modified.
class THookModifications : public THookXi {
  KS_CLASSE(THookModifications, THookXi)
 public:
  using THookXi::THookXi;
  void ApresModification(uint32_t n) override { Modifies.push_back(n); }
  // The log takes no part in transactions: a rollback leaves the noted numbers in place.
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}
  V Modifies;
};

struct Arbre {
  // Declaration order matters: the table must exist before the reference to it is bound and the
  // hook is added.
  const Detenu<TableBranches> tableT = NouveauDetenu<TableBranches>();
  TableBranches& t = *tableT;
  THookModifications* journal = t.NouveauHook<THookModifications>();
  // The modifications seen since the last call.
  V Modifies() { return std::exchange(journal->Modifies, {}); }
  // Listed by article number, not by rank: {3, 1, 2} means article 1 is third.
  R Rangs() const {
    R r;
    for (uint32_t n : t.Numeros()) r.push_back(t.Lire(n).Rang);
    return r;
  }
  V Actifs() const {
    V v;
    for (uint32_t n : t.Numeros())
      if (t.Lire(n).Actif) v.push_back(n);
    return v;
  }
  // Changes the key, keeping the rest of the record.
  void ChangerCle(uint32_t n, int32_t cle) {
    TypeBranche b = t.Lire(n);
    b.Cle = cle;
    t.Modifier(n, b);
    // Empties the log so that this change is not counted among the helper's own writes.
    Modifies();
  }
};

TableBranches* TableDe(void* contexte) { return static_cast<TableBranches*>(contexte); }

TEST(ChampTri, LeRangNEstReecritQueQuandLOrdreEstRompu) {
  Arbre a;
  a.t.Creer(B(30));
  a.t.Creer(B(10));
  a.t.Creer(B(20));
  Ptr<IChampTri> tri = Nouveau<TChampTri>(&a.t, OffsetRang, &ParCle, nullptr);
  tri->Recalculer();
  // Keys 30, 10, 20 give the order 2, 3, 1; read back by article number, the ranks are 3, 1, 2.
  EXPECT_EQ(a.Rangs(), (R{3, 1, 2}));
  EXPECT_EQ(a.Modifies(), (V{2, 3, 1})) << "every rank, in order, through Modifier";
  tri->Recalculer();
  EXPECT_TRUE(a.Modifies().empty()) << "nothing changed: nothing written";

  a.ChangerCle(2, 25);
  tri->Recalculer();
  EXPECT_EQ(a.Rangs(), (R{3, 2, 1}));
  // Article 1 stays third yet is written too, since a broken order rewrites every rank.
  EXPECT_EQ(a.Modifies().size(), 3u);

  a.t.InitTrans();
  a.ChangerCle(1, 5);
  tri->Recalculer();
  // Article 1 now has key 5 and comes before 3 (20) and 2 (25).
  EXPECT_EQ(a.Rangs(), (R{1, 3, 2}));
  a.t.Rollback();
  EXPECT_EQ(a.Rangs(), (R{3, 2, 1})) << "the rollback of the enclosing level undoes the ranks";
  EXPECT_EQ(a.t.Lire(1).Cle, 30);

  a.t.Supprimer(2);
  tri->Recalculer();
  // Articles 1 (key 30) and 3 (key 20) remain, so 3 ranks first.
  EXPECT_EQ(a.Rangs(), (R{2, 1})) << "the order is taken again from the live articles";
}

TEST(ChampTri, LesClesEgalesSeRangentParNumero) {
  Arbre a;
  a.t.Creer(B(5));
  Ptr<IChampTri> tri = Nouveau<TChampTri>(&a.t, OffsetRang, &ParCle, nullptr);
  tri->Recalculer();
  EXPECT_EQ(a.Rangs(), R{0}) << "a single article is not ranked";
  EXPECT_TRUE(a.Modifies().empty());

  a.t.Creer(B(1));
  a.t.Creer(B(5));
  a.t.Creer(B(1));
  tri->Recalculer();
  // Keys 5, 1, 5, 1 sort as articles 2, 4, 1, 3: each pair of equal keys stays in number order.
  EXPECT_EQ(a.Rangs(), (R{3, 1, 4, 2}));
  a.Modifies();
  tri->Recalculer();
  EXPECT_TRUE(a.Modifies().empty()) << "equal keys in number order are in order";
}

TEST(ChampTriAvecParente, LesEnfantsSuiventLeurParentEtLesFreresLeurOrdre) {
  // B(1)         roots by key: B, then A
  //   F(9)
  // A(2)
  //   D(0), G(0) equal siblings: by number
  //   C(1)
  //     E(0)
  Arbre a;
  // The child is created before its parent: 3 is the number C receives two lines below. Numbers
  // thus run against the tree, and a sort by number alone could not pass.
  const uint32_t E = a.t.Creer(B(0, 3));
  const uint32_t A = a.t.Creer(B(2));
  const uint32_t C = a.t.Creer(B(1, 2));
  const uint32_t Bb = a.t.Creer(B(1));
  const uint32_t D = a.t.Creer(B(0, 2));
  const uint32_t F = a.t.Creer(B(9, 4));
  const uint32_t G = a.t.Creer(B(0, 2));
  const auto tri = Nouveau<TChampTriAvecParente>(&a.t, OffsetRang, &ParCle, nullptr, OffsetParent);
  tri->Recalculer();
  EXPECT_EQ(tri->Ordre(), (V{Bb, F, A, D, G, C, E}));
  // In number order the articles are E, A, C, Bb, D, F, G, so the leading 7 is E, last in the tree
  // order.
  EXPECT_EQ(a.Rangs(), (R{7, 3, 6, 1, 4, 2, 5}));
  a.Modifies();
  tri->Recalculer();
  EXPECT_TRUE(a.Modifies().empty());

  a.ChangerCle(C, -1);  // C and its child E move before D
  tri->Recalculer();
  EXPECT_EQ(tri->Ordre(), (V{Bb, F, A, C, E, D, G}));
}

struct Seuil {
  // The helper holds a pointer to this object, so changing valeur between two passes changes the
  // predicate's answers without touching any record.
  TableBranches* t;
  int32_t valeur;
  static bool Depasse(void* contexte, uint32_t n) {
    auto* s = static_cast<Seuil*>(contexte);
    return s->t->Lire(n).Cle > s->valeur;
  }
};

TEST(CalculChampBool, NEcritQueLesChampsQuiChangent) {
  Arbre a;
  for (int32_t cle = 1; cle <= 5; ++cle) a.t.Creer(B(cle));
  Seuil seuil{&a.t, 2};
  Ptr<IMajChampBool> maj = Nouveau<TCalculChampBool>(&a.t, OffsetActif, &Seuil::Depasse, &seuil);
  maj->Recalculer();
  EXPECT_EQ(a.Actifs(), (V{3, 4, 5}));
  EXPECT_EQ(a.Modifies(), (V{3, 4, 5}));
  maj->Recalculer();
  EXPECT_TRUE(a.Modifies().empty());
  seuil.valeur = 3;
  maj->Recalculer();
  // Raising the threshold to 3 turns off article 3 alone; 4 and 5 keep their value and are not
  // written.
  EXPECT_EQ(a.Modifies(), V{3});
  EXPECT_EQ(a.Actifs(), (V{4, 5}));
  seuil.valeur = 0;
  maj->Recalculer();
  // Every key now exceeds 0, but 4 and 5 were already active.
  EXPECT_EQ(a.Modifies(), (V{1, 2, 3}));
}

// Active when marked or when its parent is.
bool MarqueOuParentActif(void* contexte, uint32_t n) {
  const TableBranches& t = *TableDe(contexte);
  const TypeBranche& b = t.Lire(n);
  // Reads the parent's stored flag, not a recomputed one, so the answer depends on whether the
  // parent was written first. The test against 0 keeps a root from looking up a parent.
  return b.Marque || (b.Parent != 0 && t.Lire(b.Parent).Actif);
}

TEST(CalculChampBoolAvecParente, LeParentEstCalculeAvantLEnfantQuelleQueSoitLaNumerotation) {
  // Nodes: 0 a marked root, 1 its child, 2 its grandchild, 3 an unmarked root, 4 its child.
  constexpr int kParent[] = {-1, 0, 1, -1, 3};
  // Entry k is the article number of node k: in {3, 1, 2, 5, 4} the marked root is article 3 and
  // its child article 1.
  const std::vector<V> numerotations = {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, {3, 1, 2, 5, 4}};
  for (const V& numeros : numerotations) {
    SCOPED_TRACE(::testing::PrintToString(numeros));
    for (bool avecParente : {true, false}) {
      Arbre a;
      for (uint32_t n = 1; n <= 5; ++n) {
        // Creation hands out numbers 1 to 5 in turn, so the list is searched backwards for the
        // node that must receive n.
        const int noeud = int(std::find(numeros.begin(), numeros.end(), n) - numeros.begin());
        const uint32_t parent = kParent[noeud] < 0 ? 0 : numeros[std::size_t(kParent[noeud])];
        a.t.Creer(B(0, parent, noeud == 0));
      }
      // Both branches are converted to the interface pointer because the conditional operator
      // needs one common type.
      Ptr<IMajChampBool> maj =
          avecParente ? Ptr<IMajChampBool>(Nouveau<TCalculChampBoolAvecParente>(&a.t, OffsetActif, &MarqueOuParentActif,
                                                                              &a.t, OffsetParent))
                      : Ptr<IMajChampBool>(Nouveau<TCalculChampBool>(&a.t, OffsetActif, &MarqueOuParentActif, &a.t));
      maj->Recalculer();
      const bool tousActifs = a.t.Lire(numeros[0]).Actif && a.t.Lire(numeros[1]).Actif && a.t.Lire(numeros[2]).Actif;
      if (avecParente) {
        EXPECT_TRUE(tousActifs);
        EXPECT_EQ(a.Actifs().size(), 3u) << "the unmarked branch stays inactive";
      } else if (numeros[2] < numeros[0]) {
        // With {3, 1, 2, 5, 4}, articles 1 and 2 are computed while root 3 is still inactive, and
        // one pass does not return to them. The ascending numbering is exempt, as number order
        // already puts parents first there.
        EXPECT_FALSE(tousActifs) << "in number order alone, the grandchild comes too early";
      }
    }
  }
}

}  // namespace
}  // namespace ks
