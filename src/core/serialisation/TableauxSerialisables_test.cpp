#include "core/serialisation/TableauxSerialisables.h"

#include <gtest/gtest.h>

#include "core/testing/FormateursTest.h"

#include <QStringList>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/FormateurTexte.h"
#include "core/serialisation/Parametres.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

using test::MessageDe;
using BancBinaire = test::Banc<TBinaryFormatter>;

class TableauxSerialisables : public ::testing::Test {
 protected:
  // Runs before each test, so within one process the declaration is repeated and has to bear it.
  void SetUp() override { DeclarerMetaInfoTableaux(); }
};

// A new array holding AValeurs, appended in order (so not flagged sorted when non-empty).
Ptr<TArrayOfString> Tableau(const QStringList& AValeurs) {
  Ptr<TArrayOfString> t = Nouveau<TArrayOfString>(true);
  for (const QString& v : AValeurs) t->Ajouter(v);
  return t;
}

// The iterator starts before the first element: MoveNext comes before the first Current, and an
// empty array gives an empty list.
QStringList Elements(TArrayOfString* ATableau) {
  QStringList liste;
  for (TIterateurArrayOfString it = ATableau->GetEnumerator(); it.MoveNext();) liste << it.Current();
  return liste;
}

// The stored form of an array of strings ("NIL" comparison parameter), in hexadecimal.
QByteArray FormeStockee(int32_t ATaille, bool ATrie, bool AToujoursTrie, bool ADoublons, const QStringList& AValeurs) {
  QByteArray o;
  // Four bytes, low byte first: 100 gives 64 00 00 00. The cast to unsigned makes the shifts plain
  // bit moves for a negative value too, so -1 gives FF FF FF FF.
  auto entier = [&](int32_t v) {
    for (int i = 0; i < 4; ++i) o.append(char(uint32_t(v) >> (8 * i)));
  };
  // The length prefix counts UTF-8 bytes, not characters: "é" is stored as 02 00 00 00 C3 A9.
  auto chaine = [&](const QString& s) {
    const QByteArray u = s.toUtf8();
    entier(int32_t(u.size()));
    o.append(u);
  };
  // The order of the fields matters to the tests that alter the bytes: the capacity is at offset 0
  // and the growth step at offset 4.
  entier(ATaille);
  entier(100);
  o.append(char(0));
  o.append(char(ATrie));
  entier(0);
  chaine("NIL");
  o.append(char(AToujoursTrie));
  o.append(char(ADoublons));
  // The count comes from the list and not from ATaille, so a test can store a capacity below or
  // far above it. With no values these four bytes end the form, which lets a test chop them off
  // and put another count in their place.
  entier(int32_t(AValeurs.size()));
  for (const QString& v : AValeurs) chaine(v);
  return o;
}

// --- creation and positions ------------------------------------------------------------

TEST_F(TableauxSerialisables, UnTableauNeufEstVideTrieEtAccepteLesDoublons) {
  Ptr<TArrayOfString> t = Nouveau<TArrayOfString>(true);
  EXPECT_EQ(t->GetNombreElements(), 0);
  EXPECT_EQ(t->GetTaille(), 0);
  EXPECT_EQ(t->IncrementTaille(), 100);
  EXPECT_TRUE(t->Trie());
  EXPECT_TRUE(t->DoublonsAutorises());
  EXPECT_FALSE(t->ToujoursTrie());
  EXPECT_FALSE(t->LibererElements());
  EXPECT_EQ(t->ModeComparaison(), 0);
  EXPECT_FALSE(t->ParamComparaison());

  // Create takes the capacity first, then the growth step; the capacity makes room without adding
  // elements.
  Ptr<TCustomArray> c(TArrayOfString::Class().Create(7, 3));
  EXPECT_EQ(c->ClassName(), "TArrayOfString");
  EXPECT_EQ(c->GetTaille(), 7);
  EXPECT_EQ(c->IncrementTaille(), 3);
  EXPECT_EQ(c->GetNombreElements(), 0);
}

// The capacity starts at 2 with a step of 3. The third element finds the storage full and takes it
// to 2 + 3 = 5, and the two deletions that follow do not shrink it.
TEST_F(TableauxSerialisables, LeStockageGranditParPasEtNeRetrecitPas) {
  Ptr<TArrayOfString> t(static_cast<TArrayOfString*>(TArrayOfString::Class().Create(2, 3)));
  t->Ajouter("a");
  t->Ajouter("b");
  EXPECT_EQ(t->GetTaille(), 2);
  t->Ajouter("c");
  EXPECT_EQ(t->GetTaille(), 5) << "full: one step more";
  t->Supprimer(0);
  t->Supprimer(0);
  EXPECT_EQ(t->GetTaille(), 5);
  // One element is left, so 1 equals the count and is ignored, while the 3 asked for next is above
  // the count and is taken.
  t->SetTaille(1);
  EXPECT_EQ(t->GetTaille(), 5) << "not above the count: nothing";
  t->SetTaille(3);
  EXPECT_EQ(t->GetTaille(), 3) << "spare room given back";

  // With no capacity and no step, two additions take the storage from 0 to 1, then to 2.
  Ptr<TArrayOfString> sansPas(static_cast<TArrayOfString*>(TArrayOfString::Class().Create(0, 0)));
  sansPas->Ajouter("x");
  sansPas->Ajouter("y");
  EXPECT_EQ(Elements(sansPas.get()), QStringList({"x", "y"})) << "a step of 0 still grows by one place";
  EXPECT_EQ(sansPas->GetTaille(), 2);
}

// Reads outside the positions answer an empty string and writes there are ignored, with no
// exception in either case. Inserer differs by one place from the others: it accepts a position
// equal to the count, which Deplacer refuses as a destination.
TEST_F(TableauxSerialisables, HorsDesPositionsRienNEstUneErreur) {
  Ptr<TArrayOfString> t = Tableau({"a", "b"});
  EXPECT_EQ(t->GetElement(-1), "");
  EXPECT_EQ(t->GetElement(2), "");
  EXPECT_TRUE(t->EstNul(2));
  EXPECT_TRUE(t->EstNul(-1));
  t->SetElement(2, "z");
  t->Inserer("z", 3);
  t->Inserer("z", -1);
  t->Supprimer(2);
  t->Echanger(0, 5);
  t->Deplacer(5, 0);
  t->Deplacer(0, 2);
  EXPECT_EQ(Elements(t.get()), QStringList({"a", "b"}));
  t->Inserer("c", 2);
  t->Inserer("", 0);
  EXPECT_EQ(Elements(t.get()), QStringList({"", "a", "b", "c"})) << "count itself appends";
  // An empty string counts as null even at a valid position, so EstNul alone does not tell an
  // empty element from a position outside the array.
  EXPECT_TRUE(t->EstNul(0));
  EXPECT_FALSE(t->EstNul(1));
}

// The sorted flag follows the operations made and not a check of the contents: adding "z" to a, b
// clears it although the order still holds.
TEST_F(TableauxSerialisables, EcrireEtInsererOublientLeTriSupprimerNon) {
  struct Cas {
    const char* nom;
    void (*operation)(TArrayOfString*);
    bool trie;
  };
  const Cas cas[] = {
      {"SetElement", [](TArrayOfString* t) { t->SetElement(0, "z"); }, false},
      {"Inserer", [](TArrayOfString* t) { t->Inserer("z", 0); }, false},
      {"Ajouter", [](TArrayOfString* t) { t->Ajouter("z"); }, false},
      {"Supprimer", [](TArrayOfString* t) { t->Supprimer(0); }, true},
      {"SupprimerValeur", [](TArrayOfString* t) { t->SupprimerValeur("a", -1); }, true},
      {"Echanger", [](TArrayOfString* t) { t->Echanger(0, 1); }, true},
  };
  for (const Cas& c : cas) {
    // A new array for each operation, since the previous one may have changed both the elements
    // and the flag.
    Ptr<TArrayOfString> t = Tableau({"a", "b"});
    t->Trier(0, nullptr);
    ASSERT_TRUE(t->Trie());
    c.operation(t.get());
    EXPECT_EQ(t->Trie(), c.trie) << c.nom;
  }
}

// --- search ----------------------------------------------------------------------------

struct CasRecherche {
  const char* nom;
  QStringList elements;
  bool trie;  // sorted ascending before the search
  const char* valeur;
  int32_t mode;
  bool enAvant;
  int32_t debut;
  bool trouve;
  // Meaningful when nothing is found too. A start outside the array comes back unchanged; a linear
  // search gives the count forwards and -1 backwards; a bisection gives the insertion place
  // forwards and the last smaller element backwards.
  int32_t position;
};

// Comparison ignores case, and bisection is used when the array is sorted under the mode asked
// for. Forwards it finds the first of several equal elements from the start on, backwards the last
// one not above the start.
TEST_F(TableauxSerialisables, Chercher) {
  const QStringList melange = {"c", "a", "b", "a"};
  // Three equal elements at 1, 2 and 3 let the cases tell the two ends of a run apart. Looking for
  // "c" forwards gives 4, the place of "d"; backwards it gives 3, the last "b".
  const QStringList triee = {"a", "b", "B", "b", "d"};
  const CasRecherche cas[] = {
      {"empty", {}, true, "a", 0, true, 0, false, 0},
      {"empty backwards", {}, true, "a", 0, false, 0, false, 0},
      {"start below 0", melange, false, "a", 0, true, -1, false, -1},
      {"start at count", melange, false, "a", 0, true, 4, false, 4},
      {"linear forwards", melange, false, "a", 0, true, 0, true, 1},
      {"linear forwards from 2", melange, false, "a", 0, true, 2, true, 3},
      {"linear forwards, case ignored", melange, false, "C", 0, true, 0, true, 0},
      {"linear forwards absent", melange, false, "z", 0, true, 0, false, 4},
      {"linear backwards", melange, false, "a", 0, false, 2, true, 1},
      {"linear backwards absent", melange, false, "z", 0, false, 3, false, -1},
      {"sorted, other mode: linear", triee, true, "b", 1, true, 0, true, 1},
      {"bisection first of three", triee, true, "b", 0, true, 0, true, 1},
      {"bisection first element", triee, true, "a", 0, true, 0, true, 0},
      {"bisection insertion place", triee, true, "c", 0, true, 0, false, 4},
      {"bisection above all", triee, true, "e", 0, true, 0, false, 5},
      {"bisection below all", triee, true, "0", 0, true, 0, false, 0},
      {"bisection from a start", triee, true, "a", 0, true, 2, false, 2},
      {"bisection backwards last of three", triee, true, "b", 0, false, 4, true, 3},
      {"bisection backwards below the start", triee, true, "b", 0, false, 2, true, 2},
      {"bisection backwards absent", triee, true, "c", 0, false, 4, false, 3},
      {"bisection backwards below all", triee, true, "0", 0, false, 4, false, -1},
  };
  for (const CasRecherche& c : cas) {
    Ptr<TArrayOfString> t = Tableau(c.elements);
    if (c.trie) t->Trier(0, nullptr);
    // 99 is the answer of none of the cases, so a search that left the position unwritten would be
    // noticed.
    int32_t position = 99;
    EXPECT_EQ(t->Chercher(c.valeur, c.mode, c.enAvant, c.debut, position, nullptr), c.trouve) << c.nom;
    EXPECT_EQ(position, c.position) << c.nom;
  }
}

// The value looked for is absent on purpose: a value present once would be found at the same
// position by both kinds of search and would not show which one ran.
TEST_F(TableauxSerialisables, LaRechercheDichotomiqueDemandeLeMemeParametre) {
  Ptr<TArrayOfString> t = Tableau({"b", "a"});
  Ptr<IParametreString> parametre = TParametreString::Creer("", "P");
  t->Trier(0, parametre.get());
  // Checks identity, not equal contents: the array keeps the very parameter passed to Trier. Both
  // sides are compared as IInterface pointers.
  EXPECT_EQ(t->ParamComparaison().get(), static_cast<IInterface*>(parametre.get()));
  int32_t position = 0;
  // Under another parameter the search is linear: an absent value answers the count.
  EXPECT_FALSE(t->Chercher("aa", 0, true, 0, position, nullptr));
  EXPECT_EQ(position, 2);
  EXPECT_FALSE(t->Chercher("aa", 0, true, 0, position, parametre.get()));
  EXPECT_EQ(position, 1) << "the insertion place";
  EXPECT_FALSE(t->Chercher("aa", true, 0, position)) << "the array's own order";
  EXPECT_EQ(position, 1);
}

// --- additions and removals --------------------------------------------------------------

TEST_F(TableauxSerialisables, AjouterSousToujoursTrie) {
  Ptr<TArrayOfString> t = Tableau({"d", "b"});
  // Turning the mode on sorts what is already there, so d, b becomes b, d before the first
  // addition. From then on Ajouter returns the place where the value went, not the last position.
  t->SetToujoursTrie(true);
  EXPECT_EQ(Elements(t.get()), QStringList({"b", "d"}));
  EXPECT_EQ(t->Ajouter("c"), 1);
  EXPECT_EQ(t->Ajouter("a"), 0);
  EXPECT_EQ(t->Ajouter("e"), 4);
  EXPECT_EQ(t->Ajouter("C"), 2) << "a duplicate goes before its equals";
  EXPECT_EQ(Elements(t.get()), QStringList({"a", "b", "C", "c", "d", "e"}));
  EXPECT_TRUE(t->Trie());

  Ptr<TArrayOfString> u = Tableau({"d", "b"});
  // Refusing duplicates also sorts the array, which is why "D" is then matched with the "d" at
  // position 1 and not at 0.
  u->SetDoublonsAutorises(false);
  ASSERT_FALSE(u->DoublonsAutorises());
  EXPECT_EQ(u->Ajouter("D"), 1) << "the existing element's position";
  EXPECT_EQ(u->GetNombreElements(), 2);
  EXPECT_EQ(Elements(u.get()), QStringList({"b", "d"}));
}

// In a kept-sorted array the caller may not choose a position, as that could break the order;
// SetElement and Inserer do nothing there. Once the mode is off the elements stay as they were and
// the same write goes through.
TEST_F(TableauxSerialisables, ToujoursTrieRefuseLesEcrituresPositionnelles) {
  Ptr<TArrayOfString> t = Tableau({"b", "a"});
  t->SetToujoursTrie(true);
  t->SetElement(0, "z");
  t->Inserer("z", 0);
  EXPECT_EQ(Elements(t.get()), QStringList({"a", "b"}));
  t->SetToujoursTrie(false);
  EXPECT_TRUE(t->DoublonsAutorises());
  t->SetElement(0, "z");
  EXPECT_EQ(Elements(t.get()), QStringList({"z", "b"}));
}

// Removal starts from the front and ignores case: from x, y, x, x a limit of 2 leaves y, x. A
// negative limit means no limit, and 0 removes nothing.
TEST_F(TableauxSerialisables, SupprimerValeurAuPlusNFois) {
  struct Cas {
    int32_t n;
    int32_t supprimes;
    QStringList reste;
  };
  const Cas cas[] = {
      {2, 2, {"y", "x"}},
      {-1, 3, {"y"}},
      {0, 0, {"x", "y", "x", "x"}},
      {9, 3, {"y"}},
  };
  for (const Cas& c : cas) {
    Ptr<TArrayOfString> t = Tableau({"x", "y", "x", "x"});
    EXPECT_EQ(t->SupprimerValeur("X", c.n), c.supprimes) << c.n;
    EXPECT_EQ(Elements(t.get()), c.reste) << c.n;
  }
  Ptr<TArrayOfString> t = Tableau({"x", "y", "x"});
  // One call takes out both "x", so the second call finds none and answers false.
  EXPECT_TRUE(t->RetirerValeur("x"));
  EXPECT_FALSE(t->RetirerValeur("x"));
  EXPECT_EQ(Elements(t.get()), QStringList({"y"}));
}

TEST_F(TableauxSerialisables, AjouterToutEtSupprimerTout) {
  Ptr<TArrayOfString> t = Tableau({"a", "b"});
  Ptr<TArrayOfString> autre = Tableau({"c", "a"});
  t->AjouterTout(autre.get());
  EXPECT_EQ(Elements(t.get()), QStringList({"a", "b", "c", "a"}));
  // The source grows while it is being copied. The bound has to be the count at the start, 4,
  // giving 8 elements; a bound read again at each turn would keep moving away.
  t->AjouterTout(t.get());
  EXPECT_EQ(Elements(t.get()), QStringList({"a", "b", "c", "a", "a", "b", "c", "a"})) << "its own elements, once";
  // The values c and a of the other array are removed wherever they occur, not once per occurrence
  // in that array, which leaves the two "b".
  t->SupprimerTout(autre.get());
  EXPECT_EQ(Elements(t.get()), QStringList({"b", "b"}));
  // Here the list of values to remove shrinks during the removal, and the array must still end up
  // empty.
  t->SupprimerTout(t.get());
  EXPECT_EQ(t->GetNombreElements(), 0);
}

// The destination is the element's position once the move is done: 0 to 2 turns a, b, c into b, c,
// a. A position equal to the count, 3 here, is refused and the array is left alone.
TEST_F(TableauxSerialisables, Deplacer) {
  struct Cas {
    int32_t de, vers;
    QStringList attendu;
  };
  const Cas cas[] = {
      {0, 2, {"b", "c", "a"}},
      {2, 0, {"c", "a", "b"}},
      {1, 1, {"a", "b", "c"}},
      {0, 3, {"a", "b", "c"}},
      {-1, 0, {"a", "b", "c"}},
  };
  for (const Cas& c : cas) {
    Ptr<TArrayOfString> t = Tableau({"a", "b", "c"});
    t->Deplacer(c.de, c.vers);
    EXPECT_EQ(Elements(t.get()), c.attendu) << c.de << " -> " << c.vers;
  }
}

// Inserer does nothing on a kept-sorted array, so a move made of a deletion and then an insertion
// would lose the element. The array has to come out whole and in order.
TEST_F(TableauxSerialisables, DeplacerSousToujoursTrieNePerdPasLElement) {
  Ptr<TArrayOfString> t = Tableau({"a", "b", "c"});
  t->SetToujoursTrie(true);
  t->Deplacer(0, 2);
  EXPECT_EQ(Elements(t.get()), QStringList({"a", "b", "c"}));
}

// --- sort and duplicates ---------------------------------------------------------------------

TEST_F(TableauxSerialisables, TrierSansCasseLaisseLesEgauxADroiteDuPivotEtAutoriseLesDoublons) {
  // Read with duplicates refused and unsorted, so that the sort's effect shows.
  Ptr<TArrayOfString> t = Nouveau<TArrayOfString>(true);
  BancBinaire b;
  // This state has to come from stored bytes: SetDoublonsAutorises(false) would sort the array at
  // once and leave Trier nothing to show.
  b.Charger(FormeStockee(3, false, false, false, {"b", "A", "a"}));
  TFSTout::Class().DeserialiserObjet(t.get(), b.formateur);
  ASSERT_FALSE(t->DoublonsAutorises());
  t->Trier(0, nullptr);
  EXPECT_EQ(Elements(t.get()), QStringList({"A", "a", "b"}));
  EXPECT_TRUE(t->Trie());
  EXPECT_TRUE(t->DoublonsAutorises()) << "an element equal to a pivot was met";
}

TEST_F(TableauxSerialisables, TrierDansLesDeuxSens) {
  struct Cas {
    QStringList elements;
    // Mode 0 sorts in ascending order, mode 1 in descending order.
    int32_t mode;
    QStringList attendu;
  };
  // The accented case rules out a comparison by code point, which would put é (U+00E9) after f
  // (U+0066) instead of between e and f.
  const Cas cas[] = {
      {{}, 0, {}},
      {{"x"}, 0, {"x"}},
      {{"d", "a", "c", "b", "e"}, 0, {"a", "b", "c", "d", "e"}},
      {{"d", "a", "c", "b", "e"}, 1, {"e", "d", "c", "b", "a"}},
      {{"é", "f", "e", "É"}, 0, {"e", "é", "É", "f"}},  // é and É equal, case ignored
      {{"b", "b", "a", "b"}, 0, {"a", "b", "b", "b"}},
  };
  for (const Cas& c : cas) {
    Ptr<TArrayOfString> t = Tableau(c.elements);
    t->Trier(c.mode, nullptr);
    EXPECT_EQ(Elements(t.get()), c.attendu) << c.mode;
    EXPECT_EQ(t->ModeComparaison(), c.mode);
    EXPECT_TRUE(t->Trie());
  }
  Ptr<TArrayOfString> t = Tableau({"b", "a"});
  t->TriRapide(1, 0);
  t->TriRapide(0, 0);
  EXPECT_EQ(Elements(t.get()), QStringList({"b", "a"})) << "nothing when first >= last";
}

TEST_F(TableauxSerialisables, SetDoublonsAutorisesFalse) {
  Ptr<TArrayOfString> avec = Tableau({"b", "a", "B"});
  // With b and B present the request takes effect in part: the array is sorted and kept sorted,
  // but duplicates stay allowed.
  avec->SetDoublonsAutorises(false);
  // Just the first element is checked, as b and B compare equal and their relative order is not
  // part of what is tested.
  EXPECT_EQ(avec->GetElement(0), "a");
  EXPECT_TRUE(avec->ToujoursTrie());
  EXPECT_TRUE(avec->Trie());
  EXPECT_TRUE(avec->DoublonsAutorises()) << "refused while the array holds some";

  Ptr<TArrayOfString> sans = Tableau({"b", "a"});
  sans->SetDoublonsAutorises(false);
  EXPECT_EQ(Elements(sans.get()), QStringList({"a", "b"}));
  EXPECT_TRUE(sans->ToujoursTrie());
  EXPECT_FALSE(sans->DoublonsAutorises());
  // Allowing duplicates again does not undo the other half of the earlier call: the array remains
  // kept sorted.
  sans->SetDoublonsAutorises(true);
  EXPECT_TRUE(sans->DoublonsAutorises());
  EXPECT_TRUE(sans->ToujoursTrie());
}

// The answer must be right with or without a prior sort. In a, b, A the equal elements are not
// neighbours, so comparing adjacent elements would miss them in the unsorted array.
TEST_F(TableauxSerialisables, ContientDoublons) {
  struct Cas {
    QStringList elements;
    bool trier;
    bool attendu;
  };
  const Cas cas[] = {
      {{}, false, false},       {{"a"}, false, false},           {{"a", "b", "A"}, false, true},
      {{"a", "b", "c"}, false, false}, {{"b", "a", "B"}, true, true}, {{"c", "a", "b"}, true, false},
  };
  for (const Cas& c : cas) {
    Ptr<TArrayOfString> t = Tableau(c.elements);
    if (c.trier) t->Trier(0, nullptr);
    EXPECT_EQ(t->ContientDoublons(0, nullptr), c.attendu) << c.elements.join(',').toStdString();
  }
}

// --- copies and parameters ---------------------------------------------------------------------

TEST_F(TableauxSerialisables, CreerCopieRecopieReglagesEtElements) {
  Ptr<TArrayOfString> t = Tableau({"b", "a"});
  t->SetIncrementTaille(7);
  t->SetLibererElements(true);
  t->Trier(1, nullptr);
  // Follows the descending sort and keeps its mode: the elements stay b, a, and the copy must take
  // them in that order without sorting them its own way.
  t->SetDoublonsAutorises(false);
  Ptr<TCustomArray> copie = t->CreerCopie();
  auto* c = dynamic_cast<TArrayOfString*>(copie.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Elements(c), QStringList({"b", "a"}));
  // The source itself has room for 100, since its first addition grew the storage from 0 by the
  // default step; the step of 7 was set later.
  EXPECT_EQ(c->GetTaille(), 2) << "the source's count";
  EXPECT_EQ(c->IncrementTaille(), 7);
  EXPECT_TRUE(c->LibererElements());
  EXPECT_TRUE(c->Trie());
  EXPECT_EQ(c->ModeComparaison(), 1);
  EXPECT_TRUE(c->ToujoursTrie());
  EXPECT_FALSE(c->DoublonsAutorises());
  // An assignment that emptied its target before reading the source would lose the elements here,
  // the two being the same object.
  t->Assign(t.get());
  EXPECT_EQ(Elements(t.get()), QStringList({"b", "a"})) << "assigning itself changes nothing";
}

TEST_F(TableauxSerialisables, OperationsParParametre) {
  Ptr<TArrayOfString> t = Tableau({"a"});
  Ptr<IParametreString> p = TParametreString::Creer("b", "P");
  EXPECT_EQ(t->AjouterParametre(p.get()), 1);
  // The same parameter is used again with another value. The "b" already added must not change,
  // which shows that the array holds the value and not the parameter.
  p->SetValeur("c");
  t->InsererParametre(p.get(), 0);
  // The insertion gave c, a, b; replacing position 1 gives c, c, b. The backward search from 2
  // then meets the second "c" first, at 1.
  t->SetElementParametre(1, p.get());
  EXPECT_EQ(Elements(t.get()), QStringList({"c", "c", "b"}));
  int32_t position = 0;
  EXPECT_TRUE(t->ChercherParametre(p.get(), 0, false, 2, position, nullptr));
  EXPECT_EQ(position, 1);
  EXPECT_EQ(t->SupprimerParametre(p.get(), -1), 2);
  // The parameter is the output here: it receives the "b" that is left and drops its "c".
  t->GetElementParametre(0, p.get());
  EXPECT_EQ(p->GetValeur(), "b");

  Ptr<IParametreInteger> entier = TParametreInteger::Creer(1, "N");
  QString classe;
  // An integer parameter does not offer the string interface the array asks for. The error has to
  // come before the array changes, hence the check that the count is still 1.
  MessageDe([&] { t->AjouterParametre(entier.get()); }, &classe);
  EXPECT_EQ(classe, "EIntfCastError");
  EXPECT_EQ(t->GetNombreElements(), 1);
}

// --- stored and trace forms ------------------------------------------------------------------------

TEST_F(TableauxSerialisables, FormeStockeeOctetParOctet) {
  Ptr<TArrayOfString> t = Tableau({"b", "é"});
  BancBinaire b;
  TFSTout::Class().SerialiserObjet(t.get(), b.formateur);
  // The first two integers are the capacity and the step, both 100 (64 in hexadecimal). 03 00 00
  // 00 4E 49 4C is "NIL" with its length, followed by the kept-sorted and duplicates flags, then
  // the count of 2 and the elements.
  EXPECT_EQ(b.Hexa(),
            "64 00 00 00 64 00 00 00 00 00 00 00 00 00 03 00 00 00 4E 49 4C 00 01 "
            "02 00 00 00 01 00 00 00 62 02 00 00 00 C3 A9");
  // Ties the FormeStockee helper to the real serialiser: both forms are 38 bytes long, "é"
  // counting for two bytes.
  EXPECT_EQ(b.flux->Size(), FormeStockee(100, false, false, true, {"b", "é"}).size());
}

TEST_F(TableauxSerialisables, AllerRetourSansNouveauTri) {
  // Flagged sorted and always sorted, yet out of order: reading must not sort.
  Ptr<TArrayOfString> t = Nouveau<TArrayOfString>(true);
  {
    BancBinaire b;
    b.Charger(FormeStockee(9, true, true, false, {"b", "a"}));
    TFSTout::Class().DeserialiserObjet(t.get(), b.formateur);
    // Nothing may remain: a field left unread would shift whatever follows the array in a longer
    // stream.
    EXPECT_EQ(b.flux->Restant(), 0);
  }
  EXPECT_EQ(Elements(t.get()), QStringList({"b", "a"}));
  EXPECT_EQ(t->GetTaille(), 9);
  EXPECT_TRUE(t->Trie());
  EXPECT_TRUE(t->ToujoursTrie());
  EXPECT_FALSE(t->DoublonsAutorises());

  BancBinaire b;
  // EcrireObjet writes enough for LireObjet to create the object by itself, whereas
  // SerialiserObjet and DeserialiserObjet deal with the contents of an array the caller already
  // has.
  b.formateur->EcrireObjet(t.get(), TFSTout::Class());
  const QString ecrit = b.Hexa();
  b.Relire();
  Ptr<IInterface> lu = b.formateur->LireObjet(TFSTout::Class());
  auto* relu = dynamic_cast<TArrayOfString*>(dynamic_cast<TObjetInterfacable*>(lu.get()));
  ASSERT_NE(relu, nullptr);
  EXPECT_EQ(b.flux->Restant(), 0);
  EXPECT_EQ(Elements(relu), QStringList({"b", "a"}));
  EXPECT_EQ(relu->GetTaille(), 9);
  EXPECT_EQ(relu->IncrementTaille(), 100);
  EXPECT_TRUE(relu->Trie());
  EXPECT_TRUE(relu->ToujoursTrie());
  EXPECT_FALSE(relu->DoublonsAutorises());
  BancBinaire encore;
  // Writing the array read back must give the same bytes, which also covers the fields not checked
  // one by one above.
  encore.formateur->EcrireObjet(relu, TFSTout::Class());
  EXPECT_EQ(encore.Hexa(), ecrit);
}

TEST_F(TableauxSerialisables, LeParametreDeComparaisonVoyageCommeObjet) {
  Ptr<TArrayOfString> t = Tableau({"b", "a"});
  Ptr<IParametreString> p = TParametreString::Creer("v", "P");
  t->Trier(1, p.get());
  BancBinaire b;
  b.formateur->EcrireObjet(t.get(), TFSTout::Class());
  b.Relire();
  Ptr<IInterface> lu = b.formateur->LireObjet(TFSTout::Class());
  auto* relu = dynamic_cast<TArrayOfString*>(dynamic_cast<TObjetInterfacable*>(lu.get()));
  ASSERT_NE(relu, nullptr);
  // The parameter takes the place that "NIL" holds when there is none. It is checked by its
  // interface and its value, together with the mode it was used with.
  Ptr<IParametreString> param = Supports<IParametreString>(relu->ParamComparaison());
  ASSERT_TRUE(param);
  EXPECT_EQ(param->GetValeur(), "v");
  EXPECT_EQ(relu->ModeComparaison(), 1);
}

TEST_F(TableauxSerialisables, UnPasDeCroissanceLuSansBorneNeDebordePas) {
  // The step comes from the stream: the largest one makes the storage as long
  // as it can be, without overflowing (the asan preset checks the arithmetic).
  QByteArray octets = FormeStockee(1, false, false, true, {"a"});
  // Bytes 4 to 7 are the growth step, replaced here by 0x7FFFFFFF, the largest int32_t.
  octets.replace(4, 4, QByteArray::fromHex("FF FF FF 7F"));
  Ptr<TArrayOfString> t = Nouveau<TArrayOfString>(true);
  BancBinaire b;
  b.Charger(octets);
  TFSTout::Class().DeserialiserObjet(t.get(), b.formateur);
  ASSERT_EQ(t->IncrementTaille(), 0x7FFFFFFF);
  // Capacity and count are both 1, so this addition has to grow the storage. 1 + 0x7FFFFFFF does
  // not fit in an int32_t; the new capacity stops at 0x7FFFFFFF.
  t->Ajouter("b");
  EXPECT_EQ(t->GetTaille(), 0x7FFFFFFF);
  EXPECT_EQ(Elements(t.get()), QStringList({"a", "b"}));
}

TEST_F(TableauxSerialisables, UnFluxForgeOuTronqueEstUneErreurDeLecture) {
  // A count far above what remains allocates nothing.
  QByteArray forge = FormeStockee(0, false, false, true, {});
  // Drops the count of zero that ends the form, so that the next bytes are read as the count:
  // 0x7FFFFFFF, followed by a single element "a".
  forge.chop(4);
  forge.append(QByteArray::fromHex("FF FF FF 7F 01 00 00 00 61"));
  QByteArray negatif = FormeStockee(0, false, false, true, {});
  negatif.chop(4);
  negatif.append(QByteArray::fromHex("FF FF FF FF"));
  QByteArray tronque = FormeStockee(0, false, false, true, {"abc"});
  // The length still says 3 but one byte of "abc" is left, so the read fails inside an element and
  // not on the count.
  tronque.chop(2);
  const QByteArray cas[] = {forge, negatif, tronque};
  for (const QByteArray& octets : cas) {
    // Starts with one element, so that the count of 0 checked after the error shows that the array
    // was emptied and not merely left alone.
    Ptr<TArrayOfString> t = Tableau({"z"});
    BancBinaire b;
    b.Charger(octets);
    QString classe;
    MessageDe([&] { TFSTout::Class().DeserialiserObjet(t.get(), b.formateur); }, &classe);
    EXPECT_EQ(classe, "EReadError") << octets.toHex(' ').toStdString();
    EXPECT_EQ(t->GetNombreElements(), 0);
  }
  // A huge capacity is only a figure.
  Ptr<TArrayOfString> t = Nouveau<TArrayOfString>(true);
  BancBinaire b;
  b.Charger(FormeStockee(0x7FFFFFFF, false, false, true, {"a"}));
  TFSTout::Class().DeserialiserObjet(t.get(), b.formateur);
  // The capacity is kept as read although one element is present; storage for that many strings is
  // not reserved.
  EXPECT_EQ(t->GetTaille(), 0x7FFFFFFF);
  EXPECT_EQ(Elements(t.get()), QStringList({"a"}));
  // A capacity below the count takes the count.
  b.Charger(FormeStockee(1, false, false, true, {"a", "b", "c"}));
  Ptr<TArrayOfString> u = Nouveau<TArrayOfString>(true);
  TFSTout::Class().DeserialiserObjet(u.get(), b.formateur);
  EXPECT_EQ(u->GetTaille(), 3);
  u->Ajouter("d");
  EXPECT_EQ(Elements(u.get()), QStringList({"a", "b", "c", "d"}));
}

TEST_F(TableauxSerialisables, LaTraceEcritSesSectionsNommees) {
  Ptr<TArrayOfString> t = Tableau({"x", "y"});
  auto* flux = new TMemoryStream;
  Detenu<TFormateurTexte> f = NouveauDetenu<TFormateurTexte>(TypeEncodageFormateur::UTF8, "  ", QString(), true, flux);
  TFSPourTrace::Class().SerialiserObjet(t.get(), f.get());
  const QByteArray texte(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  // Nested values are indented by two more spaces, the string given to the formatter. Taille is
  // 100 because the first addition grew the storage by the default step. A missing comparison
  // parameter appears as an object named NIL, after the flags, whereas the binary form puts it
  // before the last two.
  EXPECT_EQ(texte,
            "Classe\r\n  TArrayOfString\r\n"
            "NombreElements\r\n  2\r\n"
            "Taille\r\n  100\r\n"
            "IncrementTaille\r\n  100\r\n"
            "LibererElements\r\n  false\r\n"
            "Trie\r\n  false\r\n"
            "ModeComparaison\r\n  0\r\n"
            "ToujoursTrie\r\n  false\r\n"
            "DoublonsAutorises\r\n  true\r\n"
            "ParamComparaison\r\n  Objet\r\n    NomMetaInfo\r\n      NIL\r\n"
            "Elements\r\n  Element 0\r\n    x\r\n  Element 1\r\n    y\r\n");
}

// --- meta-information -----------------------------------------------------------------------------

TEST_F(TableauxSerialisables, LesMetaInformationsLientLaClasseEtLeTypeDesElements) {
  DeclarerMetaInfoTableaux();  // a second call changes nothing
  for (const char* nom : {"IInstanciateurArray", "IAvecMetaInfoTypeElements", "IAvecClasseArray"})
    EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(nom)) << nom;

  // The links are followed in a circle: from the array class to its element type, STRING, and from
  // that type back to the class. Meta-information names are in capitals, unlike ClassName.
  Ptr<IMetaInfoClasse> meta = TArrayOfString::Class().DeclarerMetaInfoClasse();
  EXPECT_EQ(meta->GetNom(), "TARRAYOFSTRING");
  Ptr<IAvecMetaInfoTypeElements> versType = Supports<IAvecMetaInfoTypeElements>(meta);
  ASSERT_TRUE(versType);
  Ptr<IMetaInfo> type = versType->GetMetaInfoTypeElements();
  ASSERT_TRUE(type);
  EXPECT_EQ(type->GetNom(), "STRING");
  Ptr<IAvecClasseArray> versClasse = Supports<IAvecClasseArray>(type);
  ASSERT_TRUE(versClasse);
  // The two pointers have different interface types, so both are brought to IInterface to compare
  // the objects behind them.
  EXPECT_EQ(static_cast<IInterface*>(versClasse->GetClasseArray().get()), static_cast<IInterface*>(meta.get()));

  Ptr<IInstanciateurArray> instanciateur = Supports<IInstanciateurArray>(meta);
  ASSERT_TRUE(instanciateur);
  Ptr<TCustomArray> a(instanciateur->InstancierArray(5, 2));
  EXPECT_EQ(a->ClassName(), "TArrayOfString");
  EXPECT_EQ(a->GetTaille(), 5);
  EXPECT_EQ(a->IncrementTaille(), 2);
  // The same meta-information creates arrays in two ways: InstancierArray takes a capacity and a
  // step, while InstancierInterface uses the defaults, 0 and 100.
  Ptr<IInstanciateur> simple = Supports<IInstanciateur>(meta);
  ASSERT_TRUE(simple);
  Ptr<IInterface> objet = simple->InstancierInterface();
  auto* b = dynamic_cast<TArrayOfString*>(dynamic_cast<TObjetInterfacable*>(objet.get()));
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetTaille(), 0);
  EXPECT_EQ(b->IncrementTaille(), 100);
}

TEST_F(TableauxSerialisables, LIterateurParcourtDansLOrdre) {
  Ptr<TArrayOfString> t = Tableau({"a", "b"});
  TIterateurArrayOfString it = t->GetEnumerator();
  ASSERT_TRUE(it.MoveNext());
  EXPECT_EQ(it.Current(), "a");
  ASSERT_TRUE(it.MoveNext());
  EXPECT_EQ(it.Current(), "b");
  EXPECT_FALSE(it.MoveNext());
  Ptr<TArrayOfString> vide = Tableau({});
  EXPECT_FALSE(vide->GetEnumerator().MoveNext());
}


// --- Cardinals -------------------------------------------------------------------------

TEST_F(TableauxSerialisables, CardinauxToujoursTriesSansDoublons) {
  // The first argument allows duplicates, the second keeps the array sorted.
  Ptr<TArrayOfCardinal> t = TArrayOfCardinal::Creer(false, true);
  EXPECT_EQ(t->IncrementTaille(), 100);
  EXPECT_EQ(t->Ajouter(5), 0);
  EXPECT_EQ(t->Ajouter(3), 0);
  EXPECT_EQ(t->Ajouter(5), 1);  // refused: the place of the 5 already there
  EXPECT_EQ(t->VersTableau(), (TCardinalDynArray{3, 5}));
  // Positional writes are refused; a deletion and a move of a kept-sorted array keep it whole.
  t->Inserer(1, 0);
  t->SetElement(0, 9);
  t->Deplacer(0, 1);
  EXPECT_EQ(t->VersTableau(), (TCardinalDynArray{3, 5}));
  // Unsigned order: the largest Cardinal goes last.
  t->Ajouter(0xFFFFFFFFu);
  // Read as a signed number, 0xFFFFFFFF would be -1 and would go before 3.
  EXPECT_EQ(t->VersTableau(), (TCardinalDynArray{3, 5, 0xFFFFFFFFu}));
  t->Supprimer(1);
  EXPECT_EQ(t->VersTableau(), (TCardinalDynArray{3, 0xFFFFFFFFu}));
  // Outside the positions the answer is 0, which is also a possible element.
  EXPECT_EQ(t->GetElement(-1), 0u);
  EXPECT_EQ(t->GetElement(2), 0u);
  EXPECT_TRUE(t->EstNul(2));
  EXPECT_FALSE(t->EstNul(0));
  // Searches past either end of the sorted elements.
  int32_t position = 0;
  // The array holds 3 and 0xFFFFFFFF, so the value just below the largest one belongs at position
  // 1.
  EXPECT_FALSE(t->Chercher(0xFFFFFFFFu - 1, true, 0, position));
  EXPECT_EQ(position, 1);
  t->Ajouter(7);
  // With 3, 7, 0xFFFFFFFF and a backward search from 2, no element is smaller than 1, hence -1.
  EXPECT_FALSE(t->Chercher(1, false, 2, position));
  EXPECT_EQ(position, -1);
  t->SupprimerValeur(0xFFFFFFFFu, -1);
  EXPECT_FALSE(t->Chercher(8, true, 0, position));
  EXPECT_EQ(position, t->GetNombreElements());
  // Allowed duplicates: an equal value goes before those already there.
  Ptr<TArrayOfNumero> n = TArrayOfCardinal::Creer<TArrayOfNumero>(true, true);
  for (uint32_t v : {4u, 2u, 4u}) n->Ajouter(v);
  EXPECT_EQ(n->VersTableau(), (TCardinalDynArray{2, 4, 4}));
  EXPECT_EQ(n->ClassName(), "TArrayOfNumero");
}

TEST_F(TableauxSerialisables, CardinauxFormeStockeeEtAllerRetour) {
  Ptr<TArrayOfCardinal> t = TArrayOfCardinal::Creer(true, false);
  t->Ajouter(1);
  // Four different bytes make their order visible: 0x01020304 is stored as 04 03 02 01.
  t->Ajouter(0x01020304);
  BancBinaire b;
  b.formateur->EcrireObjet(t.get(), TFSTout::Class());
  b.Relire();
  Ptr<IInterface> lu = b.formateur->LireObjet(TFSTout::Class());
  auto* relu = dynamic_cast<TArrayOfCardinal*>(dynamic_cast<TObjetInterfacable*>(lu.get()));
  ASSERT_NE(relu, nullptr);
  EXPECT_EQ(relu->VersTableau(), (TCardinalDynArray{1, 0x01020304}));
  // The elements alone: the count, then each Cardinal in 4 bytes.
  BancBinaire elements;
  TFSTout::Class().SerialiserObjet(t.get(), elements.formateur);
  // Compares the end of the form, so the settings written before the count do not matter here.
  EXPECT_TRUE(elements.Hexa().endsWith("02 00 00 00 01 00 00 00 04 03 02 01")) << elements.Hexa().toStdString();
  Ptr<TArrayOfCardinal> recu = TArrayOfCardinal::Creer(true, false);
  recu->AjouterParametre(TParametreCardinal::Creer(12, QStringLiteral("P")).get());
  EXPECT_EQ(recu->VersTableau(), TCardinalDynArray{12});
}

}  // namespace
}  // namespace ks
