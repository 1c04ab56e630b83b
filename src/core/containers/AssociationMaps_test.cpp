/*
 * Exercises the maps through their published operations, and reads the pool and array lengths
 * where place reuse or growth matters. Two value classes add to a counter owned by the test when
 * they are destroyed, which shows when an owning map releases a value and when it leaves it alone.
 * The string-to-object tests cover order, cursor and ownership; the others cover null values,
 * freed places, growth and unsigned keys, the last against a std::map given the same writes.
 */
#include "core/containers/AssociationMaps.h"

#include <gtest/gtest.h>

#include <map>

#include "core/objects/Exception.h"

namespace ks {
namespace {

// Values that count their destruction: a plain object (deleted) and a counted
// one (freed).
class TValeurSimple : public TObject {
  KS_CLASSE(TValeurSimple, TObject)
 public:
  explicit TValeurSimple(int& ADestructions) : FDestructions(ADestructions) {}
  // The counter is held by reference, so it must outlive the object.
  ~TValeurSimple() override { ++FDestructions; }

 private:
  int& FDestructions;
};

class TValeurComptee : public TObjetInterfacable {
  KS_CLASSE(TValeurComptee, TObjetInterfacable)
 public:
  explicit TValeurComptee(int& ADestructions) : TObjetInterfacable(false), FDestructions(ADestructions) {}

 protected:
  void Destroy() override {
    // Counted in Destroy, which is where a counted object ends when it is freed, before the base
    // class finishes the work.
    ++FDestructions;
    TObjetInterfacable::Destroy();
  }

 private:
  int& FDestructions;
};

// The keys of a map in iteration order.
QStringList Cles(TAssociationStringObject& AMap) {
  QStringList cles;
  QString cle;
  TObject* valeur = nullptr;
  // This uses the map's only cursor, so it disturbs any iteration already under way; running to
  // the end leaves the cursor reset.
  for (bool ok = AMap.Premier(cle, valeur); ok; ok = AMap.Suivant(cle, valeur)) cles << cle;
  return cles;
}

TEST(AssociationStringObject, ParcoursDansLOrdreDesClesPuisRetourAuPremier) {
  Detenu<TAssociationStringObject> map = NouveauDetenu<TAssociationStringObject>(false);
  QString cle = "inchangée";
  TObject* valeur = nullptr;
  // On an empty map the cursor 0 is already past the end (0 >= 0), so it is reset and neither
  // output is written.
  EXPECT_FALSE(map->Premier(cle, valeur));
  EXPECT_EQ(cle, "inchangée");

  // Declared after the map, these objects are destroyed before it; that works because a map that
  // does not own its values never follows the pointers.
  TObject a, b, c;
  map->SetValeur("b", &b);
  map->SetValeur("a", &a);
  map->SetValeur("c", &c);
  EXPECT_EQ(map->NbCles(), 3);
  ASSERT_TRUE(map->Premier(cle, valeur));
  EXPECT_EQ(cle, "a");
  EXPECT_EQ(valeur, &a);
  ASSERT_TRUE(map->Suivant(cle, valeur));
  EXPECT_EQ(cle, "b");
  EXPECT_EQ(valeur, &b);
  ASSERT_TRUE(map->Suivant(cle, valeur));
  EXPECT_EQ(cle, "c");
  EXPECT_EQ(valeur, &c);
  // The cursor moves from 2 to 3, which equals the pair count, and falls back to -1; the next
  // Suivant raises it to 0, hence "a" again.
  EXPECT_FALSE(map->Suivant(cle, valeur));
  ASSERT_TRUE(map->Suivant(cle, valeur)) << "the iteration starts again";
  EXPECT_EQ(cle, "a");
  EXPECT_EQ(valeur, &a);

  // A change during the iteration leaves the cursor where it was, now on the
  // new key order: after removing "a", position 1 holds "c".
  map->SetValeur("a", nullptr);
  // "b" is never answered: the removal moved it to position 0, where the cursor already stood.
  ASSERT_TRUE(map->Suivant(cle, valeur));
  EXPECT_EQ(cle, "c");
  EXPECT_FALSE(map->Suivant(cle, valeur));
}

TEST(AssociationStringObject, ClesOrdonneesParUnitesUTF16SensiblesALaCasse) {
  Detenu<TAssociationStringObject> map = NouveauDetenu<TAssociationStringObject>(false);
  TObject objets[7];
  // U+FF21 is one code unit; U+1F600 is a surrogate pair starting at D83D.
  const QStringList cles{"a", "\u00e9", "B", QString::fromUtf16(u"\U0001F600"), "z", "A", "\uFF21"};
  for (int i = 0; i < cles.size(); ++i) map->SetValeur(cles[i], &objets[i]);
  // In code units the order is 0041, 0042, 0061, 007A, 00E9, D83D, FF21. By code point the last
  // two would be swapped, since U+1F600 is above U+FF21.
  EXPECT_EQ(Cles(*map), (QStringList{"A", "B", "a", "z", "\u00e9", QString::fromUtf16(u"\U0001F600"), "\uFF21"}));
  EXPECT_EQ(map->GetValeur("A"), &objets[5]);
  EXPECT_EQ(map->GetValeur("a"), &objets[0]);
  EXPECT_EQ(map->GetValeur("b"), nullptr);
}

TEST(AssociationStringObject, ValeurNilLibereLObjetEtSupprimeLaCle) {
  int detruites[3] = {};
  auto* premier = new TValeurSimple(detruites[0]);
  auto* second = NouveauDetenu<TValeurComptee>(detruites[1]).release();  // the map frees it
  auto* autre = new TValeurSimple(detruites[2]);
  Detenu<TAssociationStringObject> map = NouveauDetenu<TAssociationStringObject>(true);

  map->SetValeur("k", premier);
  // Storing the same pointer again must not release it, or the map would keep a reference to a
  // destroyed object.
  map->SetValeur("k", premier);
  map->SetValeur("k", second);
  EXPECT_EQ(detruites[0], 0) << "a replaced value stays alive";
  EXPECT_EQ(map->GetValeur("k"), second);
  map->SetValeur("autre", autre);

  map->SetValeur("k", nullptr);
  EXPECT_EQ(detruites[1], 1);
  EXPECT_EQ(map->GetValeur("k"), nullptr);
  EXPECT_EQ(map->NbCles(), 1);
  // A null value for an absent key matches neither branch of SetValeur, so the count stays at 1.
  map->SetValeur("absente", nullptr);
  EXPECT_EQ(map->NbCles(), 1);

  // Freeing the map runs Destroy, then Vider, which finds only "autre" still held.
  map.reset();
  EXPECT_EQ(detruites[1], 1);
  EXPECT_EQ(detruites[2], 1) << "the map's end frees what it still holds";
  EXPECT_EQ(detruites[0], 0);
  // The map dropped this object without freeing it when "k" was replaced, so the test still has to
  // delete it.
  delete premier;
}

TEST(AssociationStringObject, ViderLibereChaqueValeurVivanteUneFois) {
  int detruites[5] = {};
  Detenu<TAssociationStringObject> map = NouveauDetenu<TAssociationStringObject>(true);
  map->SetValeur("a", new TValeurSimple(detruites[0]));
  map->SetValeur("b", NouveauDetenu<TValeurComptee>(detruites[1]).release());
  map->SetValeur("c", new TValeurSimple(detruites[2]));
  // The freed place stays among the three that Vider walks, but holds null, so its object is not
  // released a second time.
  map->SetValeur("b", nullptr);  // freed here, skipped by Vider
  const auto longueurReserve = map->Reserve().size();

  map->Vider();
  EXPECT_EQ(std::vector<int>(detruites, detruites + 3), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(map->NbCles(), 0);
  EXPECT_EQ(map->GetValeur("a"), nullptr);
  EXPECT_TRUE(Cles(*map).isEmpty());
  EXPECT_EQ(map->Reserve().size(), longueurReserve);

  // Vider put the place count back to 0, so "d" and "e" take places 0 and 1 again and overwrite
  // the old keys.
  map->SetValeur("d", new TValeurSimple(detruites[3]));
  map->SetValeur("e", NouveauDetenu<TValeurComptee>(detruites[4]).release());
  EXPECT_EQ(Cles(*map), (QStringList{"d", "e"}));
  map.reset();
  EXPECT_EQ(std::vector<int>(detruites, detruites + 5), (std::vector<int>{1, 1, 1, 1, 1}));
}

TEST(AssociationStringObject, SansPossessionRienNEstLibere) {
  int detruites = 0;
  TValeurSimple a(detruites), b(detruites), c(detruites);
  Detenu<TAssociationStringObject> map = NouveauDetenu<TAssociationStringObject>(false);
  map->SetValeur("a", &a);
  map->SetValeur("b", &b);
  map->SetValeur("c", &c);
  // Three ways for a pair to go are tried in turn: a null store, Vider and the end of the map.
  // None may destroy these stack objects.
  map->SetValeur("a", nullptr);
  map->Vider();
  map->SetValeur("c", &c);
  map.reset();
  EXPECT_EQ(detruites, 0);
}

TEST(Associations, StockerLaValeurNulleSupprimeLaCle) {
  Detenu<TAssociationCardinalCardinal> cardinaux = NouveauDetenu<TAssociationCardinalCardinal>(0u);
  cardinaux->SetValeur(5, 8);
  cardinaux->SetValeur(6, 9);
  cardinaux->SetValeur(5, 0);
  EXPECT_FALSE(cardinaux->Existe(5));
  EXPECT_EQ(cardinaux->GetValeur(5), 0u);
  uint32_t cle = 0;
  ASSERT_TRUE(cardinaux->PremiereCle(cle));
  EXPECT_EQ(cle, 6u);
  // One pair is left, so the cursor goes from 0 to 1 and the iteration ends.
  EXPECT_FALSE(cardinaux->CleSuivante(cle));
  cardinaux.reset();

  // Any value can be the null one; 0 is then an ordinary value.
  Detenu<TAssociationStringCardinal> noms = NouveauDetenu<TAssociationStringCardinal>(7u);
  EXPECT_EQ(noms->GetValeur("x"), 7u);
  noms->SetValeur("x", 0);
  EXPECT_EQ(noms->GetValeur("x"), 0u);
  noms->SetValeur("x", 7);
  EXPECT_EQ(noms->GetValeur("x"), 7u);
  // Freed places count as used: one place here, with no live pair.
  EXPECT_EQ(noms->NbPlacesUtilisees(), 1);
  EXPECT_EQ(noms->Reserve()[0].Valeur, 7u) << "the freed place holds the null value";
  noms.reset();

  Detenu<TAssociationClasseClasse> classes = NouveauDetenu<TAssociationClasseClasse>();
  classes->SetValeur(&TObjetInterfacable::Class(), &Exception::Class());
  // TObject is the null value of this map, so this write removes the pair just stored.
  classes->SetValeur(&TObjetInterfacable::Class(), &TObject::Class());
  EXPECT_EQ(classes->GetValeur(&TObjetInterfacable::Class()), &TObject::Class());
}

TEST(AssociationStringCardinal, PlacesLibereesReutiliseesLaDernierePremiere) {
  Detenu<TAssociationStringCardinal> map = NouveauDetenu<TAssociationStringCardinal>(0u);
  // Values start at 1 because 0 would remove the key; "k0" to "k4" take places 0 to 4.
  for (uint32_t i = 0; i < 5; ++i) map->SetValeur(QString("k%1").arg(i), i + 1);
  map->SetValeur("k1", 0);
  map->SetValeur("k3", 0);
  // The free list holds 1 then 3. With 5 places used and 3 live, the top index is 5 - 3 - 1 = 1,
  // which gives place 3 to "x"; the index then drops to 0 and "y" gets place 1.
  map->SetValeur("x", 10);
  map->SetValeur("y", 11);
  EXPECT_EQ(map->Reserve()[3].Cle, "x") << "the last freed place first";
  EXPECT_EQ(map->Reserve()[1].Cle, "y");
  EXPECT_EQ(map->NbPlacesUtilisees(), 5);
  EXPECT_EQ(map->Reserve().size(), 20u);
  // The surviving keys must still reach their own places after the reuse.
  for (const char* cle : {"k0", "k2", "k4"}) EXPECT_NE(map->GetValeur(cle), 0u) << cle;
  EXPECT_EQ(map->GetValeur("k1"), 0u);
  EXPECT_EQ(map->GetValeur("k3"), 0u);
  EXPECT_EQ(map->GetValeur("x"), 10u);
  EXPECT_EQ(map->GetValeur("y"), 11u);
}

TEST(AssociationStringCardinal, LesTableauxCroissentParVingt) {
  Detenu<TAssociationStringCardinal> map = NouveauDetenu<TAssociationStringCardinal>(0u);
  // Keys inserted in descending order, each at the front of the key order.
  auto cle = [](int i) { return QString("c%1").arg(i, 2, 10, QChar('0')); };
  // Keys 40 down to 21 make exactly 20 insertions, which fill the first block without a second
  // growth.
  for (int i = 40; i > 20; --i) map->SetValeur(cle(i), uint32_t(i));
  EXPECT_EQ(map->Reserve().size(), 20u);
  EXPECT_EQ(map->LongueurOrdre(), 20);
  map->SetValeur(cle(20), 20);
  EXPECT_EQ(map->Reserve().size(), 40u) << "the 21st insertion";
  EXPECT_EQ(map->LongueurOrdre(), 40);
  // Only a removal lengthens the free list, and none has happened yet.
  EXPECT_EQ(map->LongueurLibres(), 0);
  for (int i = 20; i <= 40; ++i) EXPECT_EQ(map->GetValeur(cle(i)), uint32_t(i)) << i;

  // 21 places are used and 20 pairs remain live, so the list is resized to 21 - 20 + 19 = 20.
  map->SetValeur(cle(30), 0);
  EXPECT_EQ(map->LongueurLibres(), 20) << "the first free place: 1 + 19";

  map->Vider();
  EXPECT_EQ(map->GetValeur(cle(20)), 0u);
  // Vider resets the counts, not the arrays, so later insertions reuse the same storage.
  EXPECT_EQ(map->Reserve().size(), 40u);
  EXPECT_EQ(map->LongueurOrdre(), 40);
  EXPECT_EQ(map->LongueurLibres(), 20);
}

TEST(AssociationCardinalCardinal, SuitUnDictionnaireTrieNonSigne) {
  Detenu<TAssociationCardinalCardinal> map = NouveauDetenu<TAssociationCardinalCardinal>(0u);
  std::map<uint32_t, uint32_t> modele;
  // Keys spread over the whole unsigned range (half of them above 2^31),
  // many inserted again, replaced or removed.
  uint32_t graine = 12345;
  // Unsigned arithmetic wraps modulo 2^32, and the fixed seed gives the same sequence on every
  // run.
  auto tirer = [&graine] { return graine = graine * 1103515245u + 12345u; };
  for (int i = 0; i < 3000; ++i) {
    // The remainder is taken before the product, giving 97 possible keys. The largest, 96 *
    // 0x02A30001 = 0xFD200060, still fits in 32 bits, so the keys stay distinct. From multiple 49
    // on they exceed 2^31, and a signed comparison would put them first.
    const uint32_t cle = (tirer() >> 8) % 97 * 0x02A3'0001u;
    const uint32_t valeur = tirer() % 4;  // a quarter of the writes remove
    map->SetValeur(cle, valeur);
    if (valeur)
      modele[cle] = valeur;
    else
      modele.erase(cle);
  }
  // More than 20 keys means that the pool and the key order have grown past their first block.
  ASSERT_GT(modele.size(), 20u);
  std::vector<uint32_t> attendues, lues;
  for (const auto& [cle, valeur] : modele) attendues.push_back(cle);
  uint32_t cle = 0;
  for (bool ok = map->PremiereCle(cle); ok; ok = map->CleSuivante(cle)) lues.push_back(cle);
  // std::map iterates in ascending unsigned order, so comparing the lists checks the order as well
  // as the set of keys.
  EXPECT_EQ(lues, attendues);
  // Walks the whole set of possible keys, so one missing from the model would have to answer the
  // null value 0.
  for (uint32_t c = 0; c < 97; ++c) {
    const uint32_t k = c * 0x02A3'0001u;
    const auto it = modele.find(k);
    EXPECT_EQ(map->Existe(k), it != modele.end()) << k;
    EXPECT_EQ(map->GetValeur(k), it != modele.end() ? it->second : 0u) << k;
  }
  // At most 97 pairs can be live, and growth by 20 places rounds that up to 100.
  EXPECT_LE(map->Reserve().size(), 100u) << "freed places are reused";
}

TEST(AssociationsDeClasses, ClasseOuObjetAbsentDonneTObject) {
  Detenu<TAssociationClasseClasse> classes = NouveauDetenu<TAssociationClasseClasse>();
  classes->SetValeur(&Exception::Class(), &EListError::Class());
  classes->SetValeur(&TObjetInterfacable::Class(), &TObjetInterfacableExtensible::Class());
  EXPECT_EQ(classes->GetValeur(&Exception::Class()), &EListError::Class());
  EXPECT_EQ(classes->GetValeur(&TObjetInterfacable::Class()), &TObjetInterfacableExtensible::Class());
  // Class keys match by address alone, so a class that was used only as a value is still absent as
  // a key.
  EXPECT_EQ(classes->GetValeur(&EListError::Class()), &TObject::Class()) << "no inheritance lookup";
  // TObject was not stored as a key either; the answer is the null value itself.
  EXPECT_EQ(classes->GetValeur(&TObject::Class()), &TObject::Class());
  classes.reset();

  TObject objet;
  Detenu<TAssociationObjetClasse> objets = NouveauDetenu<TAssociationObjetClasse>();
  // This map publishes GetValeur but no way to store, so the answer for an absent object is what
  // can be observed here.
  EXPECT_EQ(objets->GetValeur(&objet), &TObject::Class());
}

}  // namespace
}  // namespace ks
