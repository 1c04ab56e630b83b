/*
 * Keeps a sequence of entries, a key and a number apiece, in a balanced tree addressed by rank:
 * inner nodes store how many entries lie below their children, and a descent subtracts those
 * counts until it reaches a leaf. Single insertions and removals ask AvantChangement, before
 * touching the tree, whether to journal their inverse; bulk changes take a full copy instead. The
 * unjournalled InsererBrut, SupprimerBrut and Construire then do the work, and RollbackNiveau
 * calls the same three to undo it. FVersion ties the cached leaf and the cached right edge to one
 * state of the tree. Batch mode freezes the ranks, marks holes with number 0 and ends with a
 * rebuild.
 */
#include "database/xi/ArbreRangs.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "database/xi/CollectionTransactionnelle.h"

namespace ks {

namespace arbre_rangs {
// Below this many entries (or children) a node takes from or merges with a sibling.
constexpr int32_t MinFeuille = TArbreRangs::CapaciteFeuille / 4;
constexpr int32_t MinInterne = TArbreRangs::CapaciteInterne / 4;
// A bulk build fills nodes to this share of their capacity (room for growth).
constexpr int32_t RemplissageFeuille = TArbreRangs::CapaciteFeuille * 3 / 4;
constexpr int32_t RemplissageInterne = TArbreRangs::CapaciteInterne * 3 / 4;
// InsererPlusieurs merges in one pass from this many entries per 16 in the tree.
constexpr int32_t FractionFusion = 16;
}  // namespace arbre_rangs

// The leaf allocator starts with the widest key, 16 bytes; DefinirOctetsCle gives it the real
// element size before the first leaf is obtained.
TArbreRangs::TArbreRangs(int32_t AOctetsCle)
    : FBlocsFeuilles(int32_t(TailleFeuille(16)), 1), FBlocsInternes(int32_t(sizeof(TInterne)), 1) {
  // A null root tells DefinirOctetsCle that there is no tree yet: it neither returns early nor has
  // a node to release.
  FRacine = nullptr;
  DefinirOctetsCle(AOctetsCle);
}

// Sets the key width and starts again from one empty leaf; the same width on an existing tree
// changes nothing. Widths other than 0, 4 and 8 become 16, so 12 gives 16.
void TArbreRangs::DefinirOctetsCle(int32_t AOctets) {
  if (AOctets != 0 && AOctets != 4 && AOctets != 8) AOctets = 16;
  if (FRacine && AOctets == FOctetsCle) return;
  if (FRacine) {
    LibererNoeud(FRacine);
    FRacine = nullptr;
  }
  // The allocator accepts a new element size only while it holds no block, so Clear must come
  // before DefinirTailleElement.
  FBlocsFeuilles.Clear();
  FOctetsCle = AOctets;
  // A leaf's numbers follow its keys. There is room for one key beyond the capacity, because an
  // insertion fills a full leaf first and splits it afterwards.
  FDebutNumeros = (CapaciteFeuille + 1) * AOctets;
  FBlocsFeuilles.DefinirTailleElement(int32_t(TailleFeuille(AOctets)));
  // An inner node's counts and keys, its children's places after them.
  constexpr int32_t teteInterne = int32_t(sizeof(TNoeud) + sizeof(int32_t) * (CapaciteInterne + 1) +
                                          sizeof(TCleAbregee) * (CapaciteInterne + 1));
  FTete = std::max(int32_t(DebutDonneesFeuille) + FDebutNumeros, teteInterne);
  ++FVersion;
  // Both cached leaves lay in the blocks just freed.
  FFeuilleCache = nullptr;
  FFeuilleBord = nullptr;
  FRacine = NouvelleFeuille();
}

// Stores a key in the tree's width and drops what does not fit. With 4 bytes, a Haut of
// 0x1122334455667788 is kept as 0x11223344 and Bas is lost, so keys that differ further down read
// back equal; with 0 bytes nothing is written.
void TArbreRangs::EcrireCle(TFeuille* AFeuille, int32_t AI, const TCleAbregee& ACle) const {
  unsigned char* p = ClesDe(AFeuille) + std::size_t(AI) * std::size_t(FOctetsCle);
  switch (FOctetsCle) {
    case 0: break;
    case 4: {
      const uint32_t haut = uint32_t(ACle.Haut >> 32);
      std::memcpy(p, &haut, 4);
      break;
    }
    case 8: std::memcpy(p, &ACle.Haut, 8); break;
    default:
      std::memcpy(p, &ACle.Haut, 8);
      std::memcpy(p + 8, &ACle.Bas, 8);
      break;
  }
}

// The nodes go with their blocks.
TArbreRangs::~TArbreRangs() = default;

TArbreRangs::TFeuille* TArbreRangs::NouvelleFeuille() { return ::new (FBlocsFeuilles.Allouer()) TFeuille; }

TArbreRangs::TInterne* TArbreRangs::NouvelInterne() {
  auto* interne = ::new (FBlocsInternes.Allouer()) TInterne;
  // This flag decides which type a node is cast to and which allocator takes it back, so it is set
  // before the node is linked anywhere.
  interne->Feuille = false;
  return interne;
}

// Gives back one node without its children. The allocator writes its free-list link over the start
// of the element, so nothing may be read from the node afterwards.
void TArbreRangs::LibererNoeud(TNoeud* ANoeud) {
  if (ANoeud->Feuille)
    FBlocsFeuilles.Liberer(ANoeud);
  else
    FBlocsInternes.Liberer(ANoeud);
}

// Releases a whole subtree, children first: once the parent's element is given back, its list of
// children can no longer be relied on.
void TArbreRangs::Liberer(TNoeud* ANoeud) {
  if (!ANoeud->Feuille) {
    auto* interne = static_cast<TInterne*>(ANoeud);
    for (int32_t i = 0; i < interne->Nombre; ++i) Liberer(interne->Enfants[i]);
  }
  LibererNoeud(ANoeud);
}

int32_t TArbreRangs::NbCopies() const { return int32_t(FCopies.size()); }

// The leftmost branch is enough, as the leaves share one depth. A tree made of a single leaf has
// height 1.
int32_t TArbreRangs::Hauteur() const {
  int32_t h = 1;
  for (const TNoeud* n = FRacine; !n->Feuille; n = static_cast<const TInterne*>(n)->Enfants[0]) ++h;
  return h;
}

void TArbreRangs::VerifierModeBatch() const {
  if (FModeBatch) EchecModeBatch();
}

// --- reads ----------------------------------------------------------------------------

const TArbreRangs::TFeuille* TArbreRangs::FeuilleDe(int32_t& APos) const {
  // On return APos is the index inside the leaf. A cached leaf that starts at rank 100 with 40
  // entries serves ranks 100 to 139, and rank 120 becomes 20. The version is compared first, so a
  // pointer to a leaf that may be gone is not followed.
  if (FVersionCache == FVersion && APos >= FDebutCache && APos < FDebutCache + FFeuilleCache->Nombre) {
    APos -= FDebutCache;
    return FFeuilleCache;
  }
  const TNoeud* noeud = FRacine;
  int32_t debut = 0;
  int32_t pos = APos;
  while (!noeud->Feuille) {
    const auto* interne = static_cast<const TInterne*>(noeud);
    int32_t i = 0;
    // With counts 10, 20, 15, rank 25 passes the first child and stops in the second at 15, with
    // debut at 10. The rank must be below Count(), since nothing else stops this loop at the last
    // child.
    while (pos >= interne->Comptes[i]) {
      pos -= interne->Comptes[i];
      debut += interne->Comptes[i];
      ++i;
    }
    noeud = interne->Enfants[i];
  }
  FFeuilleCache = static_cast<const TFeuille*>(noeud);
  FDebutCache = debut;
  FVersionCache = FVersion;
  APos = pos;
  return FFeuilleCache;
}

// Tries to find the first entry whose key is not below ACle by looking at the cached leaf alone.
// False means that this leaf cannot decide, and the outputs are then untouched; the caller has to
// search the tree.
bool TArbreRangs::BorneCleDansDerniereFeuille(const TCleAbregee& ACle, int32_t& APos,
                                              TEntreeArbreRangs& AEntree) const {
  if (FVersionCache != FVersion || !FFeuilleCache) return false;
  const TFeuille* feuille = FFeuilleCache;
  const int32_t nombre = feuille->Nombre;
  if (nombre == 0) return false;
  // Every entry before the leaf is at most its first key, every one after it
  // at least its last: the bound over the tree is the bound in the leaf.
  if (FDebutCache > 0 && !(CleFeuille(feuille, 0) < ACle)) return false;
  // When the last key is still too small, the bound lies in a later leaf, unless this is the last
  // leaf; there the answer is Count().
  if (FDebutCache + nombre < Count() && CleFeuille(feuille, nombre - 1) < ACle) return false;
  // Halved without a branch on the keys (a lookup's keys are unpredictable).
  const unsigned char* cles = ClesDe(feuille);
  // The key width arrives as a type, so the loop is compiled for a fixed width instead of testing
  // it at each read.
  const int32_t bas = SelonOctets([&](auto AOctets) {
    constexpr int32_t octets = decltype(AOctets)::value;
    const auto avant = [&](int32_t AI) {
      const TCleAbregee A = LireCle<octets>(cles, AI);
      // The operators | and & evaluate both sides, where || and && could add a jump that depends
      // on the keys.
      return (A.Haut < ACle.Haut) | ((A.Haut == ACle.Haut) & (A.Bas < ACle.Bas));
    };
    int32_t debut = 0;
    // Keys 10, 20, 30, 40, 50 searched for 35: 20 is below, debut becomes 2 with 3 left; 30 is
    // below, debut becomes 3 with 2 left; 40 is not, 1 left. The answer is index 3.
    for (int32_t reste = nombre; reste > 1;) {
      const int32_t moitie = reste / 2;
      debut = avant(debut + moitie - 1) ? debut + moitie : debut;
      reste -= moitie;
    }
    // One candidate remains untested. If it is below ACle too, the result is the place after it,
    // which can equal nombre.
    return debut + (avant(debut) ? 1 : 0);
  });
  APos = FDebutCache + bas;
  // bas equals nombre only in the tree's last leaf, given the test above: no entry follows, and an
  // empty one is returned with APos at Count().
  AEntree = bas < nombre ? TEntreeArbreRangs{CleFeuille(feuille, bas), NumerosDe(feuille)[bas]} : TEntreeArbreRangs{};
  return true;
}

// FeuilleDe rewrites the local APos from a rank in the tree to an index in the leaf.
uint32_t TArbreRangs::Numero(int32_t APos) const {
  const TFeuille* feuille = FeuilleDe(APos);
  return NumerosDe(feuille)[APos];
}

TCleAbregee TArbreRangs::Cle(int32_t APos) const {
  const TFeuille* feuille = FeuilleDe(APos);
  return CleFeuille(feuille, APos);
}

// The tree must not be empty, because the entry at Nombre - 1 is read without a test. The plain
// descent serves trees too deep for the edge cache.
TEntreeArbreRangs TArbreRangs::Derniere() const {
  const TNoeud* noeud = FeuilleBord();
  if (!noeud) {
    noeud = FRacine;
    while (!noeud->Feuille) {
      const auto* interne = static_cast<const TInterne*>(noeud);
      noeud = interne->Enfants[interne->Nombre - 1];
    }
  }
  const auto* feuille = static_cast<const TFeuille*>(noeud);
  return {CleFeuille(feuille, feuille->Nombre - 1), NumerosDe(feuille)[feuille->Nombre - 1]};
}

// Finds the rightmost leaf and records in FBord the inner nodes above it, root first, so that an
// append can update their counts without descending again. The path stays valid until FVersion
// moves on without it.
TArbreRangs::TFeuille* TArbreRangs::FeuilleBord() const {
  if (FVersionBord == FVersion) return FFeuilleBord;
  TNoeud* noeud = FRacine;
  int32_t profondeur = 0;
  while (!noeud->Feuille) {
    // FBord has no more places. FVersionBord is left behind, so the half-written path is not taken
    // for a valid one.
    if (profondeur == ProfondeurBordMax) return nullptr;
    auto* interne = static_cast<TInterne*>(noeud);
    FBord[profondeur++] = interne;
    noeud = interne->Enfants[interne->Nombre - 1];
  }
  FProfondeurBord = profondeur;
  FFeuilleBord = static_cast<TFeuille*>(noeud);
  FVersionBord = FVersion;
  return FFeuilleBord;
}

// The short way for entries added near the end. It answers false, with the tree unchanged, when
// the rank lies before the last leaf or at its start, when that leaf is full, or when the edge is
// too deep to be recorded.
bool TArbreRangs::InsererDansFeuilleBord(int32_t APos, uint32_t ANumero, TCleAbregee ACle) {
  TFeuille* feuille = FeuilleBord();
  if (!feuille) return false;
  const int32_t n = feuille->Nombre;
  // With 100 entries, 30 of them in the last leaf, rank 100 gives 30, an append; rank 70 gives 0
  // and is refused below. An empty tree also gives 0.
  const int32_t pos = APos - (Count() - n);
  // At 0 the leaf's first entry, which the nodes above keep, would change.
  if (pos <= 0 || pos > n || n >= CapaciteFeuille) return false;
  InsererEntree(feuille, pos, ANumero, ACle);
  // The recorded nodes lead to the last leaf through their last child, so one count per node
  // changes. Their first keys and numbers stay right, as the leaf's first entry did not move.
  for (int32_t i = 0; i < FProfondeurBord; ++i) {
    TInterne* interne = FBord[i];
    ++interne->Total;
    ++interne->Comptes[interne->Nombre - 1];
  }
  ChangementSansDeplacement();
  return true;
}

// Opens a gap at APos and writes the entry there. A full leaf is accepted and ends one over its
// capacity; the caller must then split it.
void TArbreRangs::InsererEntree(TFeuille* AFeuille, int32_t APos, uint32_t ANumero, TCleAbregee ACle) const {
  const int32_t n = AFeuille->Nombre;
  DeplacerCles(AFeuille, APos + 1, AFeuille, APos, n - APos);
  EcrireCle(AFeuille, APos, ACle);
  NumerosDe(AFeuille)[APos] = ANumero;
  AFeuille->Nombre = int16_t(n + 1);
  AFeuille->Total = n + 1;
}

// Advances the version but carries along the caches that were valid. To be used only when no node
// was freed or replaced and no leaf begins at another rank.
void TArbreRangs::ChangementSansDeplacement() {
  // Validity has to be read before the increment. At version 7 with the leaf cache at 7 and the
  // edge at 5, the version and the cache go to 8 while the edge stays stale.
  const bool cacheValide = FVersionCache == FVersion;
  const bool bordValide = FVersionBord == FVersion;
  ++FVersion;
  if (cacheValide) FVersionCache = FVersion;
  if (bordValide) FVersionBord = FVersion;
}

// Appends the subtree's entries in rank order, visiting children from left to right.
void TArbreRangs::Aplatir(const TNoeud* ANoeud, std::vector<TEntreeArbreRangs>& AEntrees) const {
  if (ANoeud->Feuille) {
    const auto* feuille = static_cast<const TFeuille*>(ANoeud);
    const uint32_t* numeros = NumerosDe(feuille);
    for (int32_t i = 0; i < feuille->Nombre; ++i) AEntrees.push_back({CleFeuille(feuille, i), numeros[i]});
  } else {
    const auto* interne = static_cast<const TInterne*>(ANoeud);
    for (int32_t i = 0; i < interne->Nombre; ++i) Aplatir(interne->Enfants[i], AEntrees);
  }
}

std::vector<TEntreeArbreRangs> TArbreRangs::Entrees() const {
  std::vector<TEntreeArbreRangs> entrees;
  entrees.reserve(std::size_t(Count()));
  Aplatir(FRacine, entrees);
  return entrees;
}

TCardinalDynArray TArbreRangs::Numeros() const {
  VerifierModeBatch();
  TCardinalDynArray numeros;
  numeros.reserve(std::size_t(Count()));
  for (const TEntreeArbreRangs& e : Entrees()) numeros.push_back(e.Numero);
  return numeros;
}

// --- structure ------------------------------------------------------------------------

void TArbreRangs::Rafraichir(TInterne* ANoeud, int32_t AI) const {
  // Copies the child's total and first entry into slot AI of its parent. An inner child answers
  // from its own slot 0, so changes must be refreshed from the bottom up.
  const TNoeud* enfant = ANoeud->Enfants[AI];
  ANoeud->Comptes[AI] = enfant->Total;
  if (enfant->Feuille) {
    const auto* feuille = static_cast<const TFeuille*>(enfant);
    // An empty leaf has no first entry to read; a default key and number 0 stand in the slot.
    ANoeud->Cles[AI] = feuille->Nombre ? CleFeuille(feuille, 0) : TCleAbregee();
    ANoeud->Premiers[AI] = feuille->Nombre ? NumerosDe(feuille)[0] : 0;
  } else {
    const auto* interne = static_cast<const TInterne*>(enfant);
    ANoeud->Cles[AI] = interne->Cles[0];
    ANoeud->Premiers[AI] = interne->Premiers[0];
  }
}

// Only a hint to the leaf allocator. The division rounds down, hence the added leaf; a count of
// zero or less announces nothing.
void TArbreRangs::PrevoirEntrees(int32_t ANombre) {
  // Leaves filled from their end keep about three quarters of their entries (see InsererDans).
  if (ANombre > 0) FBlocsFeuilles.PrevoirElements(ANombre / (CapaciteFeuille - arbre_rangs::MinFeuille) + 1);
}

// Inserts into the subtree; answers the new right sibling when the node split.
TArbreRangs::TNoeud* TArbreRangs::InsererDans(TNoeud* ANoeud, int32_t APos, uint32_t ANumero, TCleAbregee ACle) {
  // The entry goes in before the size is checked, which lets a split share out the new entry like
  // the others.
  if (ANoeud->Feuille) {
    auto* feuille = static_cast<TFeuille*>(ANoeud);
    const int32_t n = feuille->Nombre;
    InsererEntree(feuille, APos, ANumero, ACle);
    if (n + 1 <= CapaciteFeuille) return nullptr;
    auto* droite = NouvelleFeuille();
    // An entry added at a leaf's end (entries coming in order, as a read
    // brings them) leaves the left leaf nearly full rather than half empty.
    const int32_t gauche = APos == n ? n + 1 - arbre_rangs::MinFeuille : (n + 1) / 2;
    // If the capacity were 8 and the minimum 2, an append to a full leaf would share 9 entries as
    // 7 and 2, and an insertion elsewhere as 4 and 5. Neither side falls below the minimum.
    const int32_t reste = n + 1 - gauche;
    DeplacerCles(droite, 0, feuille, gauche, reste);
    droite->Nombre = int16_t(reste);
    droite->Total = reste;
    feuille->Nombre = int16_t(gauche);
    feuille->Total = gauche;
    return droite;
  }
  auto* interne = static_cast<TInterne*>(ANoeud);
  int32_t i = 0;
  int32_t pos = APos;
  // A rank equal to a child's count goes to that child's end, not to the start of the next: with
  // counts 10 and 20, rank 10 is appended to the first child. The next child's first entry then
  // stays as its parent knows it. The last child takes whatever is left, including the end of the
  // tree.
  while (i < interne->Nombre - 1 && pos > interne->Comptes[i]) {
    pos -= interne->Comptes[i];
    ++i;
  }
  TNoeud* nouveau = InsererDans(interne->Enfants[i], pos, ANumero, ACle);
  ++interne->Total;
  // Needed even without a split, as the child may have a new first entry; after a split its total
  // has already dropped to the left part.
  Rafraichir(interne, i);
  if (!nouveau) return nullptr;
  const int32_t n = interne->Nombre;
  const std::size_t apres = std::size_t(n - i - 1);
  // The four arrays are parallel and must shift together. They have a place beyond the capacity,
  // so the node may be overfull until the split below.
  std::memmove(interne->Comptes + i + 2, interne->Comptes + i + 1, sizeof(int32_t) * apres);
  std::memmove(interne->Cles + i + 2, interne->Cles + i + 1, sizeof(TCleAbregee) * apres);
  std::memmove(interne->Premiers + i + 2, interne->Premiers + i + 1, sizeof(uint32_t) * apres);
  std::memmove(interne->Enfants + i + 2, interne->Enfants + i + 1, sizeof(TNoeud*) * apres);
  interne->Enfants[i + 1] = nouveau;
  interne->Nombre = int16_t(n + 1);
  Rafraichir(interne, i + 1);
  if (n + 1 <= CapaciteInterne) return nullptr;
  auto* droite = NouvelInterne();
  // The same choice as for leaves: when the last child split, the left node stays nearly full.
  const int32_t gauche = i + 1 == n ? n + 1 - arbre_rangs::MinInterne : (n + 1) / 2;
  const int32_t reste = n + 1 - gauche;
  std::memcpy(droite->Comptes, interne->Comptes + gauche, sizeof(int32_t) * std::size_t(reste));
  std::memcpy(droite->Cles, interne->Cles + gauche, sizeof(TCleAbregee) * std::size_t(reste));
  std::memcpy(droite->Premiers, interne->Premiers + gauche, sizeof(uint32_t) * std::size_t(reste));
  std::memcpy(droite->Enfants, interne->Enfants + gauche, sizeof(TNoeud*) * std::size_t(reste));
  droite->Nombre = int16_t(reste);
  // Total counts entries, not children, so the right node's share is summed from the counts it
  // received and then taken off the left node.
  int32_t total = 0;
  for (int32_t k = 0; k < reste; ++k) total += droite->Comptes[k];
  droite->Total = total;
  interne->Nombre = int16_t(gauche);
  interne->Total -= total;
  return droite;
}

// Removes the entry at APos and returns it through AEntree, which the journal needs for the
// inverse operation. Nodes left too small are repaired by their parent as the recursion unwinds.
void TArbreRangs::SupprimerDans(TNoeud* ANoeud, int32_t APos, TEntreeArbreRangs& AEntree) {
  if (ANoeud->Feuille) {
    auto* feuille = static_cast<TFeuille*>(ANoeud);
    const int32_t n = feuille->Nombre;
    AEntree = {CleFeuille(feuille, APos), NumerosDe(feuille)[APos]};
    DeplacerCles(feuille, APos, feuille, APos + 1, n - APos - 1);
    feuille->Nombre = int16_t(n - 1);
    feuille->Total = n - 1;
    return;
  }
  auto* interne = static_cast<TInterne*>(ANoeud);
  int32_t i = 0;
  int32_t pos = APos;
  // Here >= is used, unlike insertion: the entry must exist, so with counts 10 and 20 rank 10 is
  // the first entry of the second child.
  while (pos >= interne->Comptes[i]) {
    pos -= interne->Comptes[i];
    ++i;
  }
  TNoeud* enfant = interne->Enfants[i];
  SupprimerDans(enfant, pos, AEntree);
  --interne->Total;
  // Reequilibrer adds up and moves the slots of this level, so they must be exact before it runs.
  Rafraichir(interne, i);
  if (enfant->Nombre < (enfant->Feuille ? arbre_rangs::MinFeuille : arbre_rangs::MinInterne)) Reequilibrer(interne, i);
}

// Child AI is under its minimum: it takes entries from a sibling, or the two merge.
void TArbreRangs::Reequilibrer(TInterne* ANoeud, int32_t AI) {
  // A lone child has no sibling to take from.
  if (ANoeud->Nombre < 2) return;
  // The left sibling is preferred; child 0 is paired with the one on its right.
  const int32_t a = AI > 0 ? AI - 1 : AI;
  const int32_t b = a + 1;
  TNoeud* gauche = ANoeud->Enfants[a];
  TNoeud* droite = ANoeud->Enfants[b];
  const int32_t somme = gauche->Nombre + droite->Nombre;
  const int32_t capacite = gauche->Feuille ? CapaciteFeuille : CapaciteInterne;
  // The two merge whenever one node can hold both. With a capacity of 8, 1 and 6 merge into 7,
  // while 1 and 8 become 4 and 5.
  const int32_t cibleGauche = somme <= capacite ? somme : somme / 2;
  // Moves entries so that the left node holds cibleGauche of the somme.
  if (gauche->Feuille) {
    auto* g = static_cast<TFeuille*>(gauche);
    auto* d = static_cast<TFeuille*>(droite);
    if (cibleGauche > g->Nombre) {
      const int32_t k = cibleGauche - g->Nombre;
      // The right leaf's first entries follow the left leaf's last ones, which keeps the rank
      // order; the right leaf then closes up.
      DeplacerCles(g, g->Nombre, d, 0, k);
      DeplacerCles(d, 0, d, k, d->Nombre - k);
    } else {
      const int32_t k = g->Nombre - cibleGauche;
      // The gap at the front of the right leaf is opened first. Copying the left leaf's tail
      // before that would overwrite entries still in use.
      DeplacerCles(d, k, d, 0, d->Nombre);
      DeplacerCles(d, 0, g, cibleGauche, k);
    }
    g->Nombre = int16_t(cibleGauche);
    g->Total = cibleGauche;
    d->Nombre = int16_t(somme - cibleGauche);
    d->Total = somme - cibleGauche;
  } else {
    auto* g = static_cast<TInterne*>(gauche);
    auto* d = static_cast<TInterne*>(droite);
    int32_t deplaces = 0;  // entries below the children moved
    if (cibleGauche > g->Nombre) {
      const int32_t k = cibleGauche - g->Nombre;
      // The counts are summed before the arrays move, since the memmove below overwrites them.
      for (int32_t j = 0; j < k; ++j) deplaces += d->Comptes[j];
      std::memcpy(g->Comptes + g->Nombre, d->Comptes, sizeof(int32_t) * std::size_t(k));
      std::memcpy(g->Cles + g->Nombre, d->Cles, sizeof(TCleAbregee) * std::size_t(k));
      std::memcpy(g->Premiers + g->Nombre, d->Premiers, sizeof(uint32_t) * std::size_t(k));
      std::memcpy(g->Enfants + g->Nombre, d->Enfants, sizeof(TNoeud*) * std::size_t(k));
      const std::size_t reste = std::size_t(d->Nombre - k);
      std::memmove(d->Comptes, d->Comptes + k, sizeof(int32_t) * reste);
      std::memmove(d->Cles, d->Cles + k, sizeof(TCleAbregee) * reste);
      std::memmove(d->Premiers, d->Premiers + k, sizeof(uint32_t) * reste);
      std::memmove(d->Enfants, d->Enfants + k, sizeof(TNoeud*) * reste);
      g->Total += deplaces;
      d->Total -= deplaces;
    } else {
      const int32_t k = g->Nombre - cibleGauche;
      for (int32_t j = cibleGauche; j < g->Nombre; ++j) deplaces += g->Comptes[j];
      const std::size_t n = std::size_t(d->Nombre);
      // As with leaves, the right node's slots make room before the left node's last k are copied
      // in front of them.
      std::memmove(d->Comptes + k, d->Comptes, sizeof(int32_t) * n);
      std::memmove(d->Cles + k, d->Cles, sizeof(TCleAbregee) * n);
      std::memmove(d->Premiers + k, d->Premiers, sizeof(uint32_t) * n);
      std::memmove(d->Enfants + k, d->Enfants, sizeof(TNoeud*) * n);
      std::memcpy(d->Comptes, g->Comptes + cibleGauche, sizeof(int32_t) * std::size_t(k));
      std::memcpy(d->Cles, g->Cles + cibleGauche, sizeof(TCleAbregee) * std::size_t(k));
      std::memcpy(d->Premiers, g->Premiers + cibleGauche, sizeof(uint32_t) * std::size_t(k));
      std::memcpy(d->Enfants, g->Enfants + cibleGauche, sizeof(TNoeud*) * std::size_t(k));
      g->Total -= deplaces;
      d->Total += deplaces;
    }
    g->Nombre = int16_t(cibleGauche);
    d->Nombre = int16_t(somme - cibleGauche);
  }
  if (cibleGauche == somme) {
    // Merged: the emptied right node goes.
    LibererNoeud(droite);
    // Slots after b close the gap: with 5 children and b at 2, two slots move.
    const std::size_t apres = std::size_t(ANoeud->Nombre - b - 1);
    std::memmove(ANoeud->Comptes + b, ANoeud->Comptes + b + 1, sizeof(int32_t) * apres);
    std::memmove(ANoeud->Cles + b, ANoeud->Cles + b + 1, sizeof(TCleAbregee) * apres);
    std::memmove(ANoeud->Premiers + b, ANoeud->Premiers + b + 1, sizeof(uint32_t) * apres);
    std::memmove(ANoeud->Enfants + b, ANoeud->Enfants + b + 1, sizeof(TNoeud*) * apres);
    --ANoeud->Nombre;
    Rafraichir(ANoeud, a);
  } else {
    // Entries only changed sides, so the parent's Total holds; the two slots need their new
    // counts, and the right one its new first entry.
    Rafraichir(ANoeud, a);
    Rafraichir(ANoeud, b);
  }
}

// Inserts without journalling, for Inserer and for the rollback. The append path is tried first,
// and falls back to a full descent.
void TArbreRangs::InsererBrut(int32_t APos, uint32_t ANumero, TCleAbregee ACle) {
  if (InsererDansFeuilleBord(APos, ANumero, ACle)) return;
  // The split may shift entries between leaves, so both caches are given up before the tree
  // changes.
  ++FVersion;
  if (TNoeud* droite = InsererDans(FRacine, APos, ANumero, ACle)) {
    // The old root split: a new root above the two halves is how an insertion makes the tree
    // taller, and it deepens the leaves equally.
    auto* racine = NouvelInterne();
    racine->Enfants[0] = FRacine;
    racine->Enfants[1] = droite;
    racine->Nombre = 2;
    racine->Total = FRacine->Total + droite->Total;
    Rafraichir(racine, 0);
    Rafraichir(racine, 1);
    FRacine = racine;
  }
}

TEntreeArbreRangs TArbreRangs::SupprimerBrut(int32_t APos) {
  ++FVersion;
  TEntreeArbreRangs entree;
  SupprimerDans(FRacine, APos, entree);
  // Merges can leave the root with a single child, which then becomes the root. An empty tree is
  // kept as an empty leaf.
  while (!FRacine->Feuille && FRacine->Nombre == 1) {
    auto* racine = static_cast<TInterne*>(FRacine);
    // The child is read before the old root is released, as releasing overwrites the element.
    FRacine = racine->Enfants[0];
    LibererNoeud(racine);
  }
  return entree;
}

void TArbreRangs::Construire(const std::vector<TEntreeArbreRangs>& AEntrees) {
  Construire(
      int32_t(AEntrees.size()),
      [](const void* AContexte, int32_t AI) {
        return (*static_cast<const std::vector<TEntreeArbreRangs>*>(AContexte))[std::size_t(AI)];
      },
      &AEntrees);
}

// Builds the tree from its leaves upwards, calling AEntree once per rank from 0 to ATotal - 1, in
// order.
void TArbreRangs::Construire(int32_t ATotal, TLireEntree AEntree, const void* AContexte) {
  ++FVersion;
  // The new tree is built beside the old one, which goes once the new one
  // stands: a failure while building (an entry's reader, memory) leaves the
  // tree as it was, the nodes made so far given back.
  const int32_t total = ATotal;
  std::vector<TNoeud*> niveau;   // the level being made, then its children's
  std::vector<TNoeud*> parents;  // the level above, while it is made
  try {
    // Leaves, filled evenly.
    const int32_t nbFeuilles =
        std::max(1, (total + arbre_rangs::RemplissageFeuille - 1) / arbre_rangs::RemplissageFeuille);
    // With the room reserved, push_back cannot fail between obtaining a node and recording it, so
    // the cleanup below knows about each node made.
    niveau.reserve(std::size_t(nbFeuilles));
    int32_t source = 0;
    for (int32_t f = 0; f < nbFeuilles; ++f) {
      auto* feuille = NouvelleFeuille();
      niveau.push_back(feuille);
      // The remainder goes to the first leaves: 10 entries in 3 leaves give 4, 3 and 3. With a
      // total of 0 there is still one leaf, empty.
      const int32_t n = total / nbFeuilles + (f < total % nbFeuilles ? 1 : 0);
      for (int32_t k = 0; k < n; ++k, ++source) {
        const TEntreeArbreRangs e = AEntree(AContexte, source);
        EcrireCle(feuille, k, e.Cle);
        NumerosDe(feuille)[k] = e.Numero;
      }
      feuille->Nombre = int16_t(n);
      feuille->Total = n;
    }
    // Inner levels until one node is left.
    while (niveau.size() > 1) {
      const int32_t nb = int32_t(niveau.size());
      const int32_t nbParents = (nb + arbre_rangs::RemplissageInterne - 1) / arbre_rangs::RemplissageInterne;
      parents.reserve(std::size_t(nbParents));
      int32_t enfant = 0;
      for (int32_t p = 0; p < nbParents; ++p) {
        auto* interne = NouvelInterne();
        parents.push_back(interne);
        const int32_t n = nb / nbParents + (p < nb % nbParents ? 1 : 0);
        for (int32_t k = 0; k < n; ++k, ++enfant) {
          interne->Enfants[k] = niveau[std::size_t(enfant)];
          // The level below is finished, so the child's total and first entry can be copied at
          // once.
          Rafraichir(interne, k);
          interne->Total += interne->Comptes[k];
        }
        interne->Nombre = int16_t(n);
      }
      // The parents become the level to group next, and the other vector is emptied for reuse.
      // When the loop ends, niveau holds the root alone.
      niveau.swap(parents);
      parents.clear();
    }
  } catch (...) {
    // The level above holds its children's places only: each node once.
    for (TNoeud* noeud : parents) LibererNoeud(noeud);
    // These nodes are complete, so their whole subtrees are released; the unfinished parents above
    // were given back without descending.
    for (TNoeud* noeud : niveau) Liberer(noeud);
    throw;
  }
  // The new root is in place before the old tree is released.
  if (TNoeud* ancienne = std::exchange(FRacine, niveau.front())) Liberer(ancienne);
}

// Checks depth, fill, counts and the first entries copied into the parents. It does not compare
// the order of the keys.
bool TArbreRangs::Verifier(const TNoeud* ANoeud, int32_t AProfondeur, int32_t& AFeuilles, bool ARacine) const {
  if (ANoeud->Feuille) {
    // The first leaf met sets the depth that the others must share.
    if (AFeuilles < 0) AFeuilles = AProfondeur;
    if (AFeuilles != AProfondeur) return false;
    if (!ARacine && ANoeud->Nombre < arbre_rangs::MinFeuille) return false;
    return ANoeud->Nombre <= CapaciteFeuille && ANoeud->Total == ANoeud->Nombre;
  }
  const auto* interne = static_cast<const TInterne*>(ANoeud);
  // An inner root may hold fewer children than the minimum, but not fewer than 2, since
  // SupprimerBrut replaces a root with one child.
  if (interne->Nombre > CapaciteInterne || interne->Nombre < (ARacine ? 2 : arbre_rangs::MinInterne)) return false;
  int32_t total = 0;
  for (int32_t i = 0; i < interne->Nombre; ++i) {
    const TNoeud* enfant = interne->Enfants[i];
    if (interne->Comptes[i] != enfant->Total) return false;
    const TNoeud* n = enfant;
    while (!n->Feuille) n = static_cast<const TInterne*>(n)->Enfants[0];
    const auto* feuille = static_cast<const TFeuille*>(n);
    // The copies are compared with the leaf itself. In batch mode a hole made at a leaf's first
    // entry fails this test until SortirModeBatch rebuilds the tree.
    if (feuille->Nombre == 0 || NumerosDe(feuille)[0] != interne->Premiers[i] || CleFeuille(feuille, 0) != interne->Cles[i])
      return false;
    if (!Verifier(enfant, AProfondeur + 1, AFeuilles, false)) return false;
    total += interne->Comptes[i];
  }
  return total == interne->Total;
}

bool TArbreRangs::StructureValide() const {
  // -1 stands for no leaf met yet.
  int32_t profondeur = -1;
  return Verifier(FRacine, 0, profondeur, true);
}

// --- changes and their journal -----------------------------------------------------------

void TArbreRangs::OuvrirNiveauxVides() {
  // Nothing changed since they began: each begins where the journal stands.
  const std::size_t debut = FJournal.size();
  // The counter drops after each push, so if a push throws, the levels not yet opened are still
  // counted.
  for (; FNiveauxVides > 0; --FNiveauxVides) FNiveaux.push_back(TNiveau{debut});
}

// To be called before the tree changes. True asks the caller to journal the inverse once the
// change is made; false means there is no level to roll back to, or that the level has a full copy
// that already covers the change.
inline bool TArbreRangs::AvantChangement() {
  // One level opened over the tree since its last change, the common case
  // (a bulk operation's element), is pushed here.
  if (FNiveauxVides > 0) {
    // The direct push is taken only when the vector has room, so it does not reallocate.
    if (FNiveauxVides == 1 && FNiveaux.size() < FNiveaux.capacity()) {
      FNiveaux.push_back(TNiveau{FJournal.size()});
      FNiveauxVides = 0;
    } else {
      OuvrirNiveauxVides();
    }
  }
  if (FNiveaux.empty()) return false;
  TNiveau& niveau = FNiveaux.back();
  // Rollback returns to the copy, so what happens after it need not be recorded.
  if (niveau.Copie >= 0) return false;
  // The journal is allowed about one entry per 32 in the tree, plus 16. With 3200 entries the
  // limit is 116: the change that follows the 116th journalled one takes a copy instead. An empty
  // tree is copied at once, as that costs next to nothing.
  if (Count() == 0 || niveau.NbEntrees >= Count() / 32 + 16) {
    SauvegardeComplete();
    return false;
  }
  // The room is made before the tree changes, so that recording the inverse afterwards needs no
  // memory.
  if (FJournal.size() == FJournal.capacity()) ReserverJournal();
  ++niveau.NbEntrees;
  return true;
}

void TArbreRangs::ReserverJournal() { FJournal.reserve(std::max<std::size_t>(16, FJournal.capacity() * 2)); }

// Gives the innermost level a copy of the tree as it stands, unless there is no level or it has
// one. ADejaAplaties, when given, must be the tree's present entries and saves flattening it
// again.
void TArbreRangs::SauvegardeComplete(std::vector<TEntreeArbreRangs>* ADejaAplaties) {
  if (FNiveauxVides > 0) OuvrirNiveauxVides();
  if (FNiveaux.empty() || FNiveaux.back().Copie >= 0) return;
  auto copie = std::make_unique<std::vector<TEntreeArbreRangs>>();
  if (ADejaAplaties)
    *copie = *ADejaAplaties;
  else
    *copie = Entrees();
  // The journal's room first: the copy and its entry are recorded together or not at all.
  if (FJournal.size() == FJournal.capacity()) ReserverJournal();
  // Indice is the journal place that the next line fills. Copies are added in journal order, so
  // the last copy belongs to the last restore entry.
  FCopies.push_back(TCopie{FJournal.size(), std::move(copie)});
  FJournal.push_back(TOp{TCleAbregee(), 0, 0, TGenreOp::Restaurer});
  FNiveaux.back().Copie = int64_t(FJournal.size()) - 1;
}

// Cuts the journal back to ATaille entries and drops the copies whose restore entries go with
// them. A journal already that short is left alone.
void TArbreRangs::TronquerJournal(std::size_t ATaille) {
  if (FJournal.size() <= ATaille) return;
  if (!FCopies.empty() && FCopies.back().Indice >= ATaille) LibererCopies(ATaille);
  FJournal.erase(FJournal.begin() + std::ptrdiff_t(ATaille), FJournal.end());
}

void TArbreRangs::LibererCopies(std::size_t ATaille) {
  while (!FCopies.empty() && FCopies.back().Indice >= ATaille) FCopies.pop_back();
}

void TArbreRangs::Inserer(int32_t APos, uint32_t ANumero, TCleAbregee ACle) {
  if (FModeBatch) EchecModeBatch();
  const bool journaliser = AvantChangement();
  InsererBrut(APos, ANumero, ACle);
  // The inverse of an insertion is a removal at the same rank; key and number are not needed for
  // it.
  if (journaliser) FJournal.push_back(TOp{TCleAbregee(), APos, 0, TGenreOp::Supprimer});
}

uint32_t TArbreRangs::Supprimer(int32_t APos) {
  if (FModeBatch) EchecModeBatch();
  const bool journaliser = AvantChangement();
  const TEntreeArbreRangs e = SupprimerBrut(APos);
  // To undo a removal the whole entry is needed, key included.
  if (journaliser) FJournal.push_back(TOp{e.Cle, APos, e.Numero, TGenreOp::Inserer});
  return e.Numero;
}

// ANouvelle is a rank in the tree once the entry is out: in A B C D, moving rank 0 to 2 gives B C
// A D. The journal sees a removal and an insertion, undone in the opposite order.
void TArbreRangs::Deplacer(int32_t AAncienne, int32_t ANouvelle, TCleAbregee ACle) {
  VerifierModeBatch();
  const uint32_t numero = Supprimer(AAncienne);
  Inserer(ANouvelle, numero, ACle);
}

// The positions are ranks in the tree before the call, in ascending order and at most Count();
// equal positions keep the order of AEntrees.
void TArbreRangs::InsererPlusieurs(const int32_t* APositions, const TEntreeArbreRangs* AEntrees, int32_t ANombre) {
  VerifierModeBatch();
  if (ANombre <= 0) return;
  // Ten entries go one by one into a tree of 200, as 160 is below 200, but are merged into a tree
  // of 160. The 64-bit product cannot overflow.
  if (int64_t(ANombre) * arbre_rangs::FractionFusion < Count()) {
    // Adding i allows for the entries already inserted: positions 2, 2, 5 become ranks 2, 3, 7.
    for (int32_t i = 0; i < ANombre; ++i) Inserer(APositions[i] + i, AEntrees[i].Numero, AEntrees[i].Cle);
    return;
  }
  // One pass: the entries as they stand become the level's restore copy (when
  // it has none), and the tree is built again from the merge.
  std::vector<TEntreeArbreRangs> anciennes = Entrees();
  std::vector<TEntreeArbreRangs> fusion;
  fusion.reserve(anciennes.size() + std::size_t(ANombre));
  std::size_t source = 0;
  for (int32_t i = 0; i < ANombre; ++i) {
    // Old entries before position p are copied first, then the new one. A position lower than the
    // one before it would copy nothing and leave its entry too far along.
    const std::size_t p = std::size_t(APositions[i]);
    while (source < p) fusion.push_back(anciennes[source++]);
    fusion.push_back(AEntrees[i]);
  }
  while (source < anciennes.size()) fusion.push_back(anciennes[source++]);
  // The copy must be taken while anciennes still describes the tree, thus before Construire
  // replaces it.
  SauvegardeComplete(&anciennes);
  Construire(fusion);
}

void TArbreRangs::Remplir(const std::vector<TEntreeArbreRangs>& AEntrees) {
  VerifierModeBatch();
  SauvegardeComplete();
  Construire(AEntrees);
}

void TArbreRangs::RemplirPar(int32_t ANombre, TLireEntree AEntree, const void* AContexte) {
  VerifierModeBatch();
  SauvegardeComplete();
  // A negative count is taken as zero and gives an empty tree.
  Construire(std::max(ANombre, 0), AEntree, AContexte);
}

void TArbreRangs::Vider() {
  VerifierModeBatch();
  SauvegardeComplete();
  Construire({});
}

// Turns the given ranks into holes by writing number 0 there, which is why 0 cannot be an ordinary
// number in this mode. No rank moves until SortirModeBatch.
void TArbreRangs::DeclarerModeBatch(const std::vector<int32_t>& APositions) {
  if (FModeBatch) EchecModesBatchImbriques();
  // Holes and replacements are not journalled, so an open level needs its copy before the first
  // number is erased.
  SauvegardeComplete();
  for (int32_t p : APositions) {
    int32_t pos = p;
    // FeuilleModifiable changes pos from a rank to an index in the leaf; the subscript reads it
    // afterwards, an order C++17 guarantees.
    NumerosDe(FeuilleModifiable(pos))[pos] = 0;
  }
  ChangementSansDeplacement();
  FModeBatch = true;
}

TArbreRangs::TFeuille* TArbreRangs::FeuilleModifiable(int32_t& APos) {
  // Only numbers inside a leaf change: the first entries kept above are
  // refreshed when the holes are compacted.
  return const_cast<TFeuille*>(FeuilleDe(APos));
}

void TArbreRangs::Remplacer(int32_t APos, uint32_t ANumero) {
  // Batch mode only: the level has its restore copy, and the first entries
  // kept above the leaves are refreshed when the holes are compacted.
  int32_t pos = APos;
  NumerosDe(FeuilleModifiable(pos))[pos] = ANumero;
  ChangementSansDeplacement();
}

// Drops the holes nobody filled and closes the ranks up: numbers 5, 0, 7, 0 with rank 1 replaced
// by 9 leave 5, 9, 7. The rebuild also renews the first entries kept in the inner nodes.
void TArbreRangs::SortirModeBatch() {
  if (!FModeBatch) return;
  std::vector<TEntreeArbreRangs> entrees = Entrees();
  std::erase_if(entrees, [](const TEntreeArbreRangs& e) { return e.Numero == 0; });
  Construire(entrees);
  // Cleared last: if the rebuild throws, the tree still has its holes and the mode stays on.
  FModeBatch = false;
}

// --- levels ---------------------------------------------------------------------------------

void TArbreRangs::CommitNiveau() {
  const std::size_t n = FNiveaux.size();
  if (n >= 2 && FNiveaux[n - 2].Copie >= 0) {
    // The enclosing level goes back to its copy: what the inner one did is not needed.
    const std::size_t debut = FNiveaux[n - 1].Debut;
    // The inner level's journal entries go, and TronquerJournal takes its copies with them.
    FNiveaux.pop_back();
    TronquerJournal(debut);
    return;
  }
  CommitNiveauJournalise();
}

void TArbreRangs::CommitNiveauJournalise() {
  if (FNiveaux.empty()) return;
  // The outermost level ends: nothing is left to roll back to, so journal and copies are emptied.
  if (FNiveaux.size() == 1) {
    FNiveaux.clear();
    FJournal.clear();
    FCopies.clear();
    return;
  }
  const TNiveau interieur = FNiveaux.back();
  FNiveaux.pop_back();
  TNiveau& englobant = FNiveaux.back();
  // The enclosing level journals (CommitNiveau took the other case).
  if (interieur.Copie >= 0) {
    // Its restore entry serves the enclosing level; the entries above it are not needed.
    englobant.Copie = interieur.Copie;
    // Entries the inner level journalled before its copy stay, for the enclosing rollback. If it
    // began at 10 and took its copy at 14, entries 10 to 14 remain.
    TronquerJournal(std::size_t(interieur.Copie) + 1);
    return;
  }
  // The inner entries stay in the journal and now count towards the enclosing level's limit.
  englobant.NbEntrees += interieur.NbEntrees;
  // Past its share, the enclosing level takes its copy of the tree as it
  // stands: its rollback restores it, then replays the entries journalled
  // before it. Only a saving: without the memory for it, it journals on.
  if (!FModeBatch && interieur.NbEntrees > 0 && englobant.NbEntrees >= Count() / 32 + 16) {
    try {
      SauvegardeComplete();
    } catch (const std::bad_alloc&) {
      englobant.NbEntrees = 0;  // asked again after as many entries
    }
  }
}

// Undoes the innermost level. With no level open it does nothing, even in batch mode.
void TArbreRangs::RollbackNiveau() {
  if (FNiveaux.empty() && FNiveauxVides == 0) return;
  VerifierModeBatch();
  if (FNiveauxVides > 0) {
    // A level merely counted has seen no change, so there is nothing to undo.
    --FNiveauxVides;
    return;
  }
  const TNiveau niveau = FNiveaux.back();
  FNiveaux.pop_back();
  // Entries after the restore entry would be overwritten by the copy, so they are dropped
  // unplayed.
  if (niveau.Copie >= 0) TronquerJournal(std::size_t(niveau.Copie) + 1);
  // Entries are undone from last to first, as a rank is right only in the state its change left
  // behind. After an insertion at 3 and a removal at 1, the entry goes back in at 1, then rank 3
  // is removed.
  while (FJournal.size() > niveau.Debut) {
    TOp& op = FJournal.back();
    switch (op.Genre) {
      // The unjournalled functions are used so that undoing adds nothing to the journal being
      // read.
      case TGenreOp::Inserer: InsererBrut(op.Position, op.Numero, op.Cle); break;
      case TGenreOp::Supprimer: SupprimerBrut(op.Position); break;
      case TGenreOp::Restaurer:
        // Copies of later entries are gone by now, so the last copy is the one this entry refers
        // to.
        Construire(*FCopies.back().Entrees);
        FCopies.pop_back();
        break;
    }
    FJournal.pop_back();
  }
}

}  // namespace ks
