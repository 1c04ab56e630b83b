/*
 * Ordered associations from unsigned keys to values, and a lighter mapping from keys to integers.
 * Entries sit in numbered slots that do not move, while sorted vectors of slot numbers give the
 * order by key and, when enabled, by value. Searches are binary and read the slots through these
 * vectors, so a slot's value may change only while no index whose order depends on it still lists
 * the slot. Removed slots are reused through a list of holes. An owning association releases a
 * value once no entry holds it any more. Walks keep their cursor in the association itself, and
 * removals can be queued during a walk and applied afterwards.
 */
#include "model/conteneurs/Associations.h"

#include <algorithm>
#include <bit>
#include <set>

namespace ks {

// Orders two domains by the lowest week bit on which they differ, the one holding that bit coming
// first. With bits 0110 and 0100 the difference is 0010, which the first holds, so the result is
// -1. An empty domain therefore sorts after any other. Bits outside cMasque do not count.
int32_t ComparerDomainesParSemaines(const TypeDomaine& A, const TypeDomaine& B) {
  const uint64_t difference = (A.Valeur() ^ B.Valeur()) & TypeDomaine::cMasque;
  if (difference == 0) return 0;
  // Two's complement isolates the lowest set bit: 1100 gives 0100.
  const uint64_t plusBasse = difference & (~difference + 1);
  return (A.Valeur() & plusBasse) != 0 ? -1 : 1;
}

template <class V>
TAssociationCardinal<V>::TAssociationCardinal(V AValeurDefaut, bool AClesUniques, bool AProprietaire,
                                              bool AIndexParValeur)
    : TObjetInterfacable(true),
      FValeurDefaut(AValeurDefaut),
      FClesUniques(AClesUniques),
      FProprietaire(AProprietaire),
      FIndexParValeur(AIndexParValeur) {}

template <class V>
TAssociationCardinal<V>::~TAssociationCardinal() = default;

// The entries are emptied, and owned values released, before the base class tears the object down;
// the destructor itself does nothing of the kind.
template <class V>
void TAssociationCardinal<V>::Destroy() {
  ViderAssociation();
  TObjetInterfacable::Destroy();
}

// Returns the first position whose key is not below ACle, or the index size when there is none.
// The caller must check both the bound and the key before using it as a match; otherwise it is the
// insertion point.
template <class V>
int32_t TAssociationCardinal<V>::ChercherCle(uint32_t ACle) const {
  const auto it = std::lower_bound(FIndexCle.begin(), FIndexCle.end(), ACle,
                                   [this](int32_t s, uint32_t c) { return FSlots[std::size_t(s)].Cle < c; });
  return int32_t(it - FIndexCle.begin());
}

template <class V>
int32_t TAssociationCardinal<V>::ChercherCleValeur(uint32_t ACle, const V& AValeur) const {
  // The 0 given to lower_bound is a dummy: the comparison uses the captured key and value. This
  // search relies on equal keys being sorted by value, which IndexerSlot ensures only when keys
  // may repeat.
  const auto it = std::lower_bound(FIndexCle.begin(), FIndexCle.end(), 0, [&](int32_t s, int32_t) {
    const TSlot& e = FSlots[std::size_t(s)];
    return e.Cle != ACle ? e.Cle < ACle : Comparer(e.Valeur, AValeur) < 0;
  });
  return int32_t(it - FIndexCle.begin());
}

// Same search over the other index, sorted by value and then by key, so that the entries sharing a
// value are contiguous.
template <class V>
int32_t TAssociationCardinal<V>::ChercherValeurCle(const V& AValeur, uint32_t ACle) const {
  const auto it = std::lower_bound(FIndexValeur.begin(), FIndexValeur.end(), 0, [&](int32_t s, int32_t) {
    const TSlot& e = FSlots[std::size_t(s)];
    const int32_t c = Comparer(e.Valeur, AValeur);
    return c != 0 ? c < 0 : e.Cle < ACle;
  });
  return int32_t(it - FIndexValeur.begin());
}

// An absent key gives the default value, which SetValeur never stores, so the two cases cannot be
// confused.
template <class V>
V TAssociationCardinal<V>::GetValeur(uint32_t ACle) const {
  const int32_t pos = ChercherCle(ACle);
  if (pos < int32_t(FIndexCle.size())) {
    const TSlot& e = FSlots[std::size_t(FIndexCle[std::size_t(pos)])];
    if (e.Cle == ACle) return e.Valeur;
  }
  return FValeurDefaut;
}

template <class V>
void TAssociationCardinal<V>::SetValeur(uint32_t ACle, const V& AValeur) {
  // Storing the default value means removing the key, with all its entries when keys may repeat.
  if (EstDefaut(AValeur)) {
    SupprimerCle(ACle);
    return;
  }
  const int32_t pos = ChercherCle(ACle);
  if (pos < int32_t(FIndexCle.size()) && FSlots[std::size_t(FIndexCle[std::size_t(pos)])].Cle == ACle) {
    if (FClesUniques) {
      // An equal value is left alone, which avoids reindexing and any release.
      if (Comparer(FSlots[std::size_t(FIndexCle[std::size_t(pos)])].Valeur, AValeur) != 0) RemplacerA(pos, AValeur);
      return;
    }
    // Several entries per key: the pair is added unless present.
    const int32_t exacte = ChercherCleValeur(ACle, AValeur);
    if (exacte < int32_t(FIndexCle.size())) {
      const TSlot& e = FSlots[std::size_t(FIndexCle[std::size_t(exacte)])];
      if (e.Cle == ACle && Comparer(e.Valeur, AValeur) == 0) return;
    }
  }
  Inserer(ACle, AValeur);
}

// Enters a slot in the indexes. Its key and value must already be written, since the searches take
// them from there. Positions are kept as offsets rather than iterators, so they survive a
// reallocation by PreparerAjoutAssociation.
template <class V>
void TAssociationCardinal<V>::IndexerSlot(int32_t ASlot) {
  const TSlot& e = FSlots[std::size_t(ASlot)];
  if (FIndexParValeur) {
    const int32_t posValeur = ChercherValeurCle(e.Valeur, e.Cle);
    PreparerAjoutAssociation(FIndexValeur);
    FIndexValeur.insert(FIndexValeur.begin() + posValeur, ASlot);
  }
  const int32_t posCle = FClesUniques ? ChercherCle(e.Cle) : ChercherCleValeur(e.Cle, e.Valeur);
  PreparerAjoutAssociation(FIndexCle);
  FIndexCle.insert(FIndexCle.begin() + posCle, ASlot);
}

// The slot must still hold the value it was indexed under, or the search would start at the wrong
// place. From the first entry with that value and key, the walk goes on until it meets this very
// slot, because identical pairs are told apart only by slot number.
template <class V>
void TAssociationCardinal<V>::RetirerDeIndexValeur(int32_t ASlot) {
  if (!FIndexParValeur) return;
  const TSlot& e = FSlots[std::size_t(ASlot)];
  for (int32_t p = ChercherValeurCle(e.Valeur, e.Cle); p < int32_t(FIndexValeur.size()); ++p) {
    if (FIndexValeur[std::size_t(p)] == ASlot) {
      FIndexValeur.erase(FIndexValeur.begin() + p);
      return;
    }
  }
}

template <class V>
void TAssociationCardinal<V>::Inserer(uint32_t ACle, const V& AValeur) {
  int32_t slot;
  if (!FTrous.empty()) {
    // The hole freed last is reused first, without disturbing the slot numbers held by the
    // indexes.
    slot = FTrous.back();
    FTrous.pop_back();
    FSlots[std::size_t(slot)] = TSlot{ACle, AValeur};
  } else {
    PreparerAjoutAssociation(FSlots);
    slot = int32_t(FSlots.size());
    FSlots.push_back(TSlot{ACle, AValeur});
  }
  IndexerSlot(slot);
  ++FNbVivants;
}

// Order matters here: the value index is searched while the slot still has its value, and the
// release comes last because ValeurEncoreTenue must no longer find this entry.
template <class V>
void TAssociationCardinal<V>::SupprimerA(int32_t APosition) {
  const int32_t slot = FIndexCle[std::size_t(APosition)];
  RetirerDeIndexValeur(slot);
  FIndexCle.erase(FIndexCle.begin() + APosition);
  const V ancienne = FSlots[std::size_t(slot)].Valeur;
  // A hole keeps no trace of the old value, which may be about to be released.
  FSlots[std::size_t(slot)].Valeur = FValeurDefaut;
  PreparerAjoutAssociation(FTrous);
  FTrous.push_back(slot);
  --FNbVivants;
  LibererSiOrphelin(ancienne);
}

template <class V>
void TAssociationCardinal<V>::RemplacerA(int32_t APosition, const V& AValeur) {
  const int32_t slot = FIndexCle[std::size_t(APosition)];
  const V ancienne = FSlots[std::size_t(slot)].Valeur;
  // When the value takes part in an index order, the slot is taken out, changed and indexed again.
  // With unique keys and no value index, the position depends on the key alone and the value is
  // changed in place.
  if (!FClesUniques || FIndexParValeur) {
    RetirerDeIndexValeur(slot);
    FIndexCle.erase(FIndexCle.begin() + APosition);
    FSlots[std::size_t(slot)].Valeur = AValeur;
    IndexerSlot(slot);
  } else {
    FSlots[std::size_t(slot)].Valeur = AValeur;
  }
  LibererSiOrphelin(ancienne);
}

template <class V>
bool TAssociationCardinal<V>::ValeurEncoreTenue(const V& AValeur) const {
  if (FIndexParValeur) {
    // Key 0 is the smallest possible, so the search lands on the first entry of this value if
    // there is one.
    const int32_t p = ChercherValeurCle(AValeur, 0);
    return p < int32_t(FIndexValeur.size()) && Comparer(FSlots[std::size_t(FIndexValeur[std::size_t(p)])].Valeur, AValeur) == 0;
  }
  // Without the value index, a walk over the live entries: one object kept
  // under two keys must not be freed while the other still holds it.
  for (const int32_t s : FIndexCle)
    if (Comparer(FSlots[std::size_t(s)].Valeur, AValeur) == 0) return true;
  return false;
}

// The value is taken by copy because LibererValeur may overwrite its argument. Callers must first
// have removed or replaced the entry concerned, otherwise it would count as still holding the
// value.
template <class V>
void TAssociationCardinal<V>::LibererSiOrphelin(V AValeur) {
  if (!FProprietaire || EstDefaut(AValeur) || ValeurEncoreTenue(AValeur)) return;
  LibererValeur(AValeur);
}

template <class V>
void TAssociationCardinal<V>::ViderAssociation() {
  // The entries go first, so that a value freed here is no longer reachable
  // from the association even if its release raises.
  std::vector<V> aLiberer;
  if (FProprietaire) {
    std::vector<int32_t> ordre = FIndexParValeur ? FIndexValeur : FIndexCle;
    // Sorting by value puts equal values side by side, so comparing with the last one kept is
    // enough. An object stored under keys 3 and 8 is thus released once.
    if (!FIndexParValeur)
      std::sort(ordre.begin(), ordre.end(), [this](int32_t a, int32_t b) {
        return Comparer(FSlots[std::size_t(a)].Valeur, FSlots[std::size_t(b)].Valeur) < 0;
      });
    for (const int32_t s : ordre) {
      const V& v = FSlots[std::size_t(s)].Valeur;
      if (EstDefaut(v)) continue;
      if (!aLiberer.empty() && Comparer(aLiberer.back(), v) == 0) continue;  // each distinct value once
      aLiberer.push_back(v);
    }
  }
  FSlots.clear();
  FTrous.clear();
  FIndexCle.clear();
  FIndexValeur.clear();
  FSuppressionsDifferees.clear();
  FNbVivants = 0;
  FCurseurCle = -1;
  FCurseurValeur = -1;
  for (V& v : aLiberer) LibererValeur(v);
}

template <class V>
int32_t TAssociationCardinal<V>::SupprimerCle(uint32_t ACle) {
  int32_t nombre = 0;
  const int32_t pos = ChercherCle(ACle);
  // The position does not advance: each removal shifts the next entry into it. Three entries of
  // one key at positions 2 to 4 are all removed at position 2, and 3 is returned.
  while (pos < int32_t(FIndexCle.size()) && FSlots[std::size_t(FIndexCle[std::size_t(pos)])].Cle == ACle) {
    SupprimerA(pos);
    ++nombre;
  }
  return nombre;
}

// Starts a walk in key order. The cursor belongs to the association, so two nested walks over the
// same one would disturb each other.
template <class V>
bool TAssociationCardinal<V>::PremierCouple(uint32_t& ACle, V& AValeur) {
  FCurseurCle = -1;
  return CoupleSuivant(ACle, AValeur);
}

template <class V>
bool TAssociationCardinal<V>::CoupleSuivant(uint32_t& ACle, V& AValeur) {
  if (FCurseurCle + 1 >= int32_t(FIndexCle.size())) {
    // The end rewinds the cursor: a further call would start again at the first pair. The output
    // arguments are left as they were.
    FCurseurCle = -1;
    return false;
  }
  ++FCurseurCle;
  const TSlot& e = FSlots[std::size_t(FIndexCle[std::size_t(FCurseurCle)])];
  ACle = e.Cle;
  AValeur = e.Valeur;
  return true;
}

// Starts a walk over the distinct values, which needs the value index; without it the answer is
// false even if entries exist.
template <class V>
bool TAssociationCardinal<V>::PremiereValeur(V& AValeur) {
  FCurseurValeur = -1;
  if (!FIndexParValeur || FIndexValeur.empty()) return false;
  FCurseurValeur = 0;
  AValeur = FSlots[std::size_t(FIndexValeur[0])].Valeur;
  return true;
}

template <class V>
bool TAssociationCardinal<V>::ValeurSuivante(V& AValeur) {
  if (!FIndexParValeur || FCurseurValeur < 0) return false;
  const V precedente = FSlots[std::size_t(FIndexValeur[std::size_t(FCurseurValeur)])].Valeur;
  // Entries equal to the previous value are skipped: with 4, 4, 9 in the index, the walk gives 4,
  // then 9, then false. Unlike CoupleSuivant, a call after the end stays false until
  // PremiereValeur is called again.
  while (++FCurseurValeur < int32_t(FIndexValeur.size())) {
    const V& v = FSlots[std::size_t(FIndexValeur[std::size_t(FCurseurValeur)])].Valeur;
    if (Comparer(v, precedente) != 0) {
      AValeur = v;
      return true;
    }
  }
  FCurseurValeur = -1;
  return false;
}

// Only queues the removal, leaving the indexes and cursors untouched so that a walk in progress
// keeps its place. A default value stands for every entry of the key.
template <class V>
void TAssociationCardinal<V>::DiffererSuppression(uint32_t ACle, const V& AValeur) {
  PreparerAjoutAssociation(FSuppressionsDifferees);
  FSuppressionsDifferees.emplace_back(ACle, AValeur);
}

template <class V>
int32_t TAssociationCardinal<V>::AppliquerSuppressionsDifferees() {
  std::vector<std::pair<uint32_t, V>> file;
  // The queue is detached first, so a removal deferred while this one runs waits for the next call
  // instead of altering the list being read.
  file.swap(FSuppressionsDifferees);
  int32_t nombre = 0;
  for (const auto& [cle, valeur] : file) {
    if (EstDefaut(valeur)) {
      nombre += SupprimerCle(cle);
      continue;
    }
    // With unique keys the key alone locates the entry. The value is still compared below, so an
    // entry whose value changed since the removal was queued is kept.
    const int32_t pos = FClesUniques ? ChercherCle(cle) : ChercherCleValeur(cle, valeur);
    if (pos < int32_t(FIndexCle.size())) {
      const TSlot& e = FSlots[std::size_t(FIndexCle[std::size_t(pos)])];
      if (e.Cle == cle && Comparer(e.Valeur, valeur) == 0) {
        SupprimerA(pos);
        ++nombre;
      }
    }
  }
  return nombre;
}

// Returns a copy in key order, which lets a caller modify the association while looping over the
// result.
template <class V>
std::vector<std::pair<uint32_t, V>> TAssociationCardinal<V>::Couples() const {
  std::vector<std::pair<uint32_t, V>> couples;
  couples.reserve(FIndexCle.size());
  for (const int32_t s : FIndexCle) couples.emplace_back(FSlots[std::size_t(s)].Cle, FSlots[std::size_t(s)].Valeur);
  return couples;
}

// The template bodies live in this source file, so other units can link only against the value
// types instantiated here; a new one needs its own line.
template class TAssociationCardinal<TObject*>;
template class TAssociationCardinal<TypeDomaine>;

void TAssociationCardinalObjet::LibererValeur(TObject*& AValeur) {
  LibererObjet(AValeur);
  AValeur = nullptr;
}

// An absent key starts from the default value. If the sum is itself the default, SetValeur removes
// the key instead of storing it.
void TAssociationCardinalDomaine::AjouterSemainesACle(uint32_t ACle, const TypeDomaine& ADomaine, TypeDomaine& ARes) {
  ARes = GetValeur(ACle) + ADomaine;
  SetValeur(ACle, ARes);
}

void TAssociationCardinalDomaine::EnleverSemainesDeTout(const TypeDomaine& ADomaine) {
  // The loop runs over a copy, so SetValeur may change entries meanwhile. Keys left with no week
  // are queued with the default value, which removes the whole key, and the queue is applied after
  // the loop. That last step also applies removals queued earlier by others.
  for (const auto& [cle, domaine] : Couples()) {
    const TypeDomaine reste = domaine - ADomaine;
    if (reste.EstVide())
      DiffererSuppression(cle, ValeurDefaut());
    else if (reste != domaine)
      SetValeur(cle, reste);
  }
  AppliquerSuppressionsDifferees();
}

TypeCardinalDomaineDynArray TAssociationCardinalDomaine::CouplesCardinalDomaine() const {
  TypeCardinalDomaineDynArray couples;
  for (const auto& [cle, domaine] : Couples()) couples.push_back(TypeCardinalDomaine{cle, domaine});
  return couples;
}

// --- TMappingCardinalInteger ----------------------------------------------------

void TMappingCardinalInteger::Init(bool AAvecLookupInverse) {
  AvecLookupInverse = AAvecLookupInverse;
  Clear();
}

// Assocs keeps its storage: with NbAssocs back at 0, slots are handed out from the start and
// overwritten. The size of Assocs therefore says nothing about how many entries exist.
void TMappingCardinalInteger::Clear() {
  Trous.clear();
  IndexParCle.clear();
  IndexParValeur.clear();
  NbAssocs = 0;
  NbAssocsIndexees = 0;
}

int32_t TMappingCardinalInteger::ChercherCleMapping(uint32_t ACle) const {
  const auto it = std::lower_bound(IndexParCle.begin(), IndexParCle.end(), ACle,
                                   [this](int32_t s, uint32_t c) { return Assocs[std::size_t(s)].Cle < c; });
  return int32_t(it - IndexParCle.begin());
}

int32_t TMappingCardinalInteger::ChercherValeurMapping(int32_t AValeur, uint32_t ACle) const {
  const auto it = std::lower_bound(IndexParValeur.begin(), IndexParValeur.end(), 0, [&](int32_t s, int32_t) {
    const TAssoc& a = Assocs[std::size_t(s)];
    return a.Valeur != AValeur ? a.Valeur < AValeur : a.Cle < ACle;
  });
  return int32_t(it - IndexParValeur.begin());
}

// Keys are unique here: a known key has its value replaced, a new one gets a slot.
// NbAssocsIndexees follows the size of IndexParCle and serves as the bound for positions.
void TMappingCardinalInteger::SetValue(uint32_t ACle, int32_t AValeur) {
  const int32_t pos = ChercherCleMapping(ACle);
  if (pos < NbAssocsIndexees && Assocs[std::size_t(IndexParCle[std::size_t(pos)])].Cle == ACle) {
    const int32_t slot = IndexParCle[std::size_t(pos)];
    TAssoc& a = Assocs[std::size_t(slot)];
    if (a.Valeur == AValeur) return;
    if (AvecLookupInverse) {
      // The old position must be found and erased before the value changes, as the search reads
      // values from Assocs. The new position is then sought in an index without this slot. The key
      // index is unaffected.
      IndexParValeur.erase(IndexParValeur.begin() + ChercherValeurMapping(a.Valeur, a.Cle));
      a.Valeur = AValeur;
      IndexParValeur.insert(IndexParValeur.begin() + ChercherValeurMapping(AValeur, ACle), slot);
    } else {
      a.Valeur = AValeur;
    }
    return;
  }
  int32_t slot;
  if (!Trous.empty()) {
    slot = Trous.back();
    Trous.pop_back();
  } else {
    slot = NbAssocs++;
    // Storage grows by steps: slot 0 brings the size to 10, slot 10 brings it to 20.
    if (slot >= int32_t(Assocs.size())) Assocs.resize(std::size_t(slot) + 10);
  }
  Assocs[std::size_t(slot)] = TAssoc{ACle, AValeur};
  IndexParCle.insert(IndexParCle.begin() + pos, slot);
  if (AvecLookupInverse) IndexParValeur.insert(IndexParValeur.begin() + ChercherValeurMapping(AValeur, ACle), slot);
  ++NbAssocsIndexees;
}

// Returns false for an absent key and leaves AValeur as it was.
bool TMappingCardinalInteger::TryGetValue(uint32_t ACle, int32_t& AValeur) const {
  const int32_t pos = ChercherCleMapping(ACle);
  if (pos >= NbAssocsIndexees) return false;
  const TAssoc& a = Assocs[std::size_t(IndexParCle[std::size_t(pos)])];
  if (a.Cle != ACle) return false;
  AValeur = a.Valeur;
  return true;
}

// Without the inverse lookup, a request for value order falls back to key order. For 1 to 9 and 2
// to 4, the values come out as 4, 9 with it and 9, 4 without. The result is a copy, so reversing
// it leaves the index alone.
std::vector<int32_t> TMappingCardinalInteger::OrdreIndex(bool AParValeur, bool AReverse) const {
  std::vector<int32_t> ordre = AParValeur && AvecLookupInverse ? IndexParValeur : IndexParCle;
  if (AReverse) std::reverse(ordre.begin(), ordre.end());
  return ordre;
}

std::vector<uint32_t> TMappingCardinalInteger::Clefs(bool AReverse) const {
  std::vector<uint32_t> clefs;
  for (const int32_t s : OrdreIndex(false, AReverse)) clefs.push_back(Assocs[std::size_t(s)].Cle);
  return clefs;
}

// Values shared by several keys appear once per key.
std::vector<int32_t> TMappingCardinalInteger::Valeurs(bool AParValeur, bool AReverse) const {
  std::vector<int32_t> valeurs;
  for (const int32_t s : OrdreIndex(AParValeur, AReverse)) valeurs.push_back(Assocs[std::size_t(s)].Valeur);
  return valeurs;
}

// The level decides first and the value only breaks a tie: (2, 7) against (2, 9) becomes (2, 9),
// and (3, 1) replaces either. Equal pairs leave APaire unchanged.
void GarderNiveauMaximal(TypePaireNiveauValeur& APaire, const TypePaireNiveauValeur& AAutre) {
  if (AAutre.Niveau > APaire.Niveau || (AAutre.Niveau == APaire.Niveau && AAutre.Valeur > APaire.Valeur))
    APaire = AAutre;
}

KS_CLASSE_DEFINIE(TAssociationCardinalDomaine)

}  // namespace ks
