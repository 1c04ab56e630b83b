/*
 * Keeps a table of records in memory, each under a number from 1 up, with a list of hooks such as
 * indexes and dependent sets that follow it. Creer, Modifier and Supprimer first ask the hooks,
 * which may refuse, then open any pending transaction level, then touch the rows, then report back
 * to the hooks. Levels are lazy: InitTrans just counts, and a later write turns the count into one
 * real level holding backups, created rows and deleted rows. Commit hands those lists to the
 * enclosing level, while Rollback uses them to undo. TNiveauxBaseXi does the same across several
 * tables, closing the ones written. Freed numbers are kept as sorted holes and reused lowest
 * first.
 */
#include "database/xi/Xi.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "core/objects/ChainesRessources.h"
#include "core/options/OptionsLibrairies.h"
#include "database/xi/IndexXi.h"

namespace ks {

// Read below as Xi_RS_ArticleInexistant(). The exception puts the table's class name in front when
// the debug option is on and a table was given.
KS_CHAINE_RESSOURCE(Xi, ArticleInexistant, "Article inexistant")

EExceptionArticleInexistant::EExceptionArticleInexistant(const TCustomXi* ATable, uint32_t AValeur)
    : Exception(OptionsLibrairies.debug && ATable
                    ? ATable->ClassName() + QLatin1Char(' ') + Xi_RS_ArticleInexistant()
                    : Xi_RS_ArticleInexistant()),
      FTable(ATable),
      FValeur(AValeur) {}

namespace {
// Stamp of a row whose outermost level was committed. Levels are numbered from 4, so this value
// can match neither "created in" (level + 1) nor "saved in" (level + 2) of a level.
constexpr int32_t EstampilleHorsNiveau = -2;

// A backup copy is built like an article of the table.
TDescriptionObjetsBruts DescriptionSauvegarde(const TDescriptionArticle& d) { return d.Article; }
}  // namespace

TCustomXi::TCustomXi(const TDescriptionArticle& ADescription)
    : TObjetInterfacable(false),
      FDescription(ADescription),
      FAllocateurBackups(std::make_unique<TAllocateurRawObjects>(DescriptionSauvegarde(ADescription), false, 5)),
      FAllocateurArticles(std::make_unique<TAllocateurRawObjects>(ADescription.Article, false, 10)),
      FAllocateurBuffers(std::make_unique<TAllocateurRawObjects>(ADescription.Record, false, 1)) {
  // The blank row stands in for missing ones. It has its own malloc block, outside
  // FAllocateurArticles, so clearing that allocator or swapping it with another table's leaves the
  // blank row in place. Detruire and free in Destroy mirror Construire and malloc here.
  FArticleVide = static_cast<TArticleXi_*>(std::malloc(std::size_t(FAllocateurArticles->TailleElement())));
  if (!FArticleVide) throw std::bad_alloc();
  FDescription.Article.Construire(FArticleVide);
  FIndexCreation = NouveauDetenu<TIndexCreation_>(this);
}

TCustomXi::~TCustomXi() {
  // Covers a table destroyed without Destroy having been called; the test keeps the teardown from
  // running twice. Called from a destructor, Destroy resolves to this class's version, as the
  // derived parts are already gone.
  if (!EnDestruction()) Destroy();
}

void TCustomXi::Destroy() {
  // Pending levels are zeroed on each turn because Rollback would otherwise just decrement that
  // count, and because each Rollback restores the count saved when its level was opened.
  while (FInfosTransaction) {
    FNbTransEnAttente = 0;
    Rollback();
  }
  FNiveauLibre.reset();
  FNbTransEnAttente = 0;
  FHookRefus = nullptr;
  FChargement = false;  // the hooks go with the table: none needs to hear of the end
  FHooksLigne.clear();
  // One by one from the last attached, each taken out of the list before it
  // goes: freeing a hook may detach another (an index frees its associate).
  while (!FHooks.empty()) {
    THookXi* hook = FHooks.back();
    FHooks.pop_back();
    // Hooks attached through AjouterHookDetenuAilleurs do not carry the flag: they leave the list
    // but are not freed, since their owner does that. The flag is cleared before Free so that
    // ownership is given up once.
    if (std::exchange(hook->FDetenuParSaTable, false)) hook->Free();
  }
  if (FArticleVide) {
    FDescription.Article.Detruire(FArticleVide);
    std::free(std::exchange(FArticleVide, nullptr));
  }
  FIndexCreation.reset();
  FAllocateurBackups->Clear();
  if (FEnPlace) FAllocateurArticles->DetruireObjet(std::exchange(FEnPlace, nullptr));
  FAllocateurArticles->Clear();
  FAllocateurBuffers->Clear();
  TObjetInterfacable::Destroy();
}

// --- lookups -------------------------------------------------------------------

bool TCustomXi::ArticleExiste(uint32_t ANumero) const {
  // Without holes, each number from 1 to the highest is a live row, so no slot has to be read.
  // With holes, an empty slot marks a deleted number.
  if (ANumero == 0 || ANumero > PlusGrandNumero()) return false;
  return FNumerosLibres.Count() == 0 || FArticles.Case(int32_t(ANumero) - 1) != nullptr;
}

void TCustomXi::ControlerArticleExiste(uint32_t ANumero, bool ANilPermis) const {
  if (ANumero == 0 && ANilPermis) return;
  if (!ArticleExiste(ANumero)) throw EExceptionArticleInexistant(this, ANumero);
}

// AMode decides what a missing number gives: nullptr, an exception, or the shared blank row. The
// blank row belongs to the table and must not be written to.
TArticleXi_* TCustomXi::GetArticle(uint32_t ANumero, TypeModeRecherche AMode) const {
  if (ANumero != 0 && ANumero <= PlusGrandNumero())
    if (TArticleXi_* article = FArticles.Case(int32_t(ANumero) - 1)) return article;
  switch (AMode) {
    case TypeModeRecherche::rmNil: return nullptr;
    case TypeModeRecherche::rmException: throw EExceptionArticleInexistant(this, ANumero);
    default: return FArticleVide;
  }
}

const void* TCustomXi::GetDonneesArticle(uint32_t ANumero) const {
  const TArticleXi_* article = GetArticle(ANumero);
  return article ? Contenu(article) : nullptr;
}

bool TCustomXi::TryLireArticle(uint32_t ANumero, void* ARecord) const {
  const TArticleXi_* article = GetArticle(ANumero, TypeModeRecherche::rmVide);
  // ARecord is written in both cases: a missing number fills it with the blank record. The result
  // tells the two apart, and also requires the row to carry the number asked for.
  FDescription.Copier(Contenu(article), ARecord);
  return article != FArticleVide && article->FNumero == ANumero;
}

TCardinalDynArray TCustomXi::GetNumerosArticles() const {
  TCardinalDynArray numeros;
  numeros.reserve(std::size_t(FNbArticles));
  for (uint32_t n : Numeros()) numeros.push_back(n);
  return numeros;
}

uint32_t TCustomXi::ProchainNumero() const {
  // Holes are sorted, so the first is the lowest free number. Without holes the rows are 1 to
  // FNbArticles, and the next number follows. Nothing is reserved: two calls with no creation
  // between them give the same number.
  return FNumerosLibres.Count() > 0 ? FNumerosLibres.GetVal(0) : uint32_t(FNbArticles) + 1;
}

// Finds the ARang-th live number in increasing order, which is the rank plus the holes below the
// answer. With holes 2 and 5 and live rows 1, 3, 4, 6, rank 3 passes hole 2 (2 <= 3) but not hole
// 5 (5 > 3 + 1), giving 4. A rank outside 1 to FNbArticles gives 0.
uint32_t TCustomXi::NumeroDeRangCreation(int32_t ARang) const {
  if (ARang <= 0 || ARang > FNbArticles) return 0;
  const int32_t trous = FNumerosLibres.Count();
  if (trous == 0) return uint32_t(ARang);
  const uint32_t rang = uint32_t(ARang);
  // From the last hole up, all holes lie below the answer. With holes 2 and 5, rank 5 gives 7.
  if (rang >= FNumerosLibres.GetVal(trous - 1)) return rang + uint32_t(trous);
  // r + k, k the holes below the answer: the smallest k whose hole (from 0) is above r + k.
  if (trous <= 7) {
    int32_t k = 0;
    while (k < trous && FNumerosLibres.GetVal(k) <= rang + uint32_t(k)) ++k;
    return rang + uint32_t(k);
  }
  // Holes strictly increase, so hole minus position never decreases: the test holds up to some
  // position and fails from there on, which is what makes halving valid.
  int32_t bas = 0, haut = trous;
  while (bas < haut) {
    const int32_t milieu = (bas + haut) / 2;
    if (FNumerosLibres.GetVal(milieu) <= rang + uint32_t(milieu))
      bas = milieu + 1;
    else
      haut = milieu;
  }
  return rang + uint32_t(bas);
}

// Inverse of NumeroDeRangCreation: the number less the holes below it. With holes 2 and 5, row 6
// has rank 6 - 2 = 4. A missing row gives 0.
int32_t TCustomXi::RangDeNumeroCreation(uint32_t ANumero) const {
  if (!ArticleExiste(ANumero)) return 0;
  int32_t dessous = 0;
  // The number is live, so it is not among the holes; the search is used for the position it
  // leaves in dessous, which is the count of smaller holes.
  FNumerosLibres.Dichotomie(ANumero, dessous);
  return int32_t(ANumero) - dessous;
}

const TInfosChamps* TCustomXi::GetInfosChamps() const {
  // Built at the first request and then kept. A description without TypeInfo gives nullptr, which
  // callers must expect.
  if (!FInfosChamps && FDescription.TypeInfo) FInfosChamps = TInfosChamps::CreerInfosChamps(FDescription.TypeInfo);
  return FInfosChamps.get();
}

void* TCustomXi::AllouerBuffer() { return FAllocateurBuffers->AllouerObjet(); }

void TCustomXi::LibererBuffer(void* ARecord) { FAllocateurBuffers->DetruireObjet(ARecord); }

// Hands out the record part of a fresh row so that the caller can fill it where it will live.
// Passing that same pointer to Creer adopts the row without a copy; AbandonnerEnPlace gives it up.
// One such row can be out at a time: a second request gets nullptr.
void* TCustomXi::PreparerEnPlace() {
  if (FEnPlace) return nullptr;
  FEnPlace = static_cast<TArticleXi_*>(FAllocateurArticles->AllouerObjet());
  return reinterpret_cast<uint8_t*>(FEnPlace) + FDescription.PositionRecord;
}

void TCustomXi::AbandonnerEnPlace(void* ARecord) {
  // A pointer that is not the record handed out by PreparerEnPlace is ignored, so the call does
  // nothing once Creer has adopted the row.
  if (!FEnPlace || reinterpret_cast<uint8_t*>(FEnPlace) + FDescription.PositionRecord != ARecord) return;
  FAllocateurArticles->DetruireObjet(std::exchange(FEnPlace, nullptr));
}

// Steps over empty slots and ends on 0, which is no row's number and so serves as the end mark.
// The highest number is read again at each step, so rows appended during a walk are visited too.
TCustomXi::TEnumerateurNumerosArticlesXi& TCustomXi::TEnumerateurNumerosArticlesXi::operator++() {
  const uint32_t plusGrand = FTable->PlusGrandNumero();
  do {
    ++FNumero;
  } while (FNumero <= plusGrand && !FTable->FArticles.Case(int32_t(FNumero) - 1));
  if (FNumero > plusGrand) FNumero = 0;
  return *this;
}

TCustomXi::TEnumerateurNumerosArticlesXi TCustomXi::TNumerosArticlesXi::begin() const {
  // Starting from 0 and stepping once finds the first live row, or lands back on 0 when the table
  // is empty.
  TEnumerateurNumerosArticlesXi e(FTable, 0);
  return ++e;
}

// --- hooks -----------------------------------------------------------------------

THookXi* TCustomXi::AjouterHook(Detenu<THookXi> AHook) {
  // Ends the load first, because a load's split between deferred and row-by-row hooks was made for
  // the hook list as it stood at its start.
  TerminerChargement();
  FHooks.push_back(AHook.get());  // when this throws, the owner frees the hook
  AHook->FDetenuParSaTable = true;
  return AHook.release();
}

// The table calls this hook like the others but does not own it. Whoever does must take it out
// with RetirerHook before freeing it, or the list would keep a dangling pointer.
void TCustomXi::AjouterHookDetenuAilleurs(THookXi* AHook) {
  TerminerChargement();
  FHooks.push_back(AHook);
}

// Returns ownership just when the table held it. For an unknown hook, or one held elsewhere, the
// result is nullptr, although the latter has been detached.
Detenu<THookXi> TCustomXi::RetirerHook(THookXi* AHook) {
  TerminerChargement();
  const auto it = std::find(FHooks.begin(), FHooks.end(), AHook);
  if (it == FHooks.end()) return nullptr;
  const std::size_t position = std::size_t(it - FHooks.begin());
  FHooks.erase(it);
  // The levels kept the hooks' states by position: this one's goes with it.
  for (TInfosTransaction* niveau = FInfosTransaction; niveau; niveau = niveau->FEtatSauve->FInfosTransaction) {
    auto& etats = niveau->FEtatSauve->FEtatsHooks;
    // A hook attached after a level was opened has no entry there, hence the size test. Without
    // the erase, the hooks that follow would receive their neighbour's state at commit or
    // rollback.
    if (position < etats.size()) etats.erase(etats.begin() + std::ptrdiff_t(position));
  }
  if (FHookRefus == AHook) FHookRefus = nullptr;
  if (!std::exchange(AHook->FDetenuParSaTable, false)) return nullptr;
  return Detenu<THookXi>(AHook);
}

// A trial run: it asks each hook instead of stopping at the first refusal as Creer does, and
// changes neither the rows nor FHookRefus.
THooks TCustomXi::GetHooksRefusantCreation(const void* ARecord) {
  THooks refus;
  const uint32_t numero = ProchainNumero();
  for (THookXi* hook : FHooks)
    if (!hook->AvantCreation(numero, ARecord)) refus.push_back(hook);
  return refus;
}

// --- changes ---------------------------------------------------------------------

TArticleXi_* TCustomXi::NouvelArticleCopie(const void* ARecord) {
  void* element = FAllocateurArticles->Allouer();
  // A copy that raises (memory) gives the raw element back unbuilt.
  struct TRendreElement {
    TAllocateurParBloc* Allocateur;
    void* Element;
    ~TRendreElement() {
      if (Element) Allocateur->Liberer(Element);
    }
  } rendre{FAllocateurArticles.get(), element};
  FDescription.ConstruireCopie(element, ARecord);
  rendre.Element = nullptr;
  return static_cast<TArticleXi_*>(element);
}

void TCustomXi::PrevoirCreations(int32_t ANombre) {
  if (ANombre <= 0) return;
  // The sum is made in 64 bits because the highest number plus ANombre can exceed 32 bits. Past
  // the limit the slot reservation is skipped; it is just a preparation, and the rows can still be
  // added one by one.
  const int64_t total = int64_t(PlusGrandNumero()) + ANombre;
  if (total < std::numeric_limits<int32_t>::max()) FArticles.Reserver(int32_t(total));
  FAllocateurArticles->PrevoirElements(ANombre);
  for (THookXi* hook : FHooks) hook->PrevoirCreations(ANombre);
}

void TCustomXi::DetruireArticle(TArticleXi_* AArticle) { FAllocateurArticles->DetruireObjet(AArticle); }

void TCustomXi::RetirerDe(std::vector<TArticleXi_*>& AListe, TArticleXi_* AArticle) {
  // Searched from the end, where a row created recently is found quickly. A reverse iterator's
  // base() points one element further on, hence the next() before converting.
  auto it = std::find(AListe.rbegin(), AListe.rend(), AArticle);
  if (it != AListe.rend()) AListe.erase(std::next(it).base());
}

// --- loads -------------------------------------------------------------------------

bool TCustomXi::DebuterChargement() {
  // A load needs an empty table outside any level, real, pending or of the base: its rows are then
  // exactly 1 to the count, and there is no earlier state that hooks would have to keep.
  if (FChargement || PlusGrandNumero() != 0 || EnTransaction() || (FNiveauxBase && FNiveauxBase->FProfondeur != 0))
    return false;
  THooks ligne;
  ligne.reserve(FHooks.size());
  bool pris = false;
  // A hook that answers true takes its rows in one go at FinChargement and is left out of each
  // Creer. The others go to ligne and are still called for each row. If no hook defers or gains
  // from a load, nothing is recorded and the caller carries on normally.
  for (THookXi* hook : FHooks)
    if (hook->DebutChargement()) {
      pris = true;
    } else {
      ligne.push_back(hook);
      if (hook->GagneAuChargement()) pris = true;
    }
  if (!pris) return false;
  FHooksLigne = std::move(ligne);
  FChargement = true;
  return true;
}

void TCustomXi::TerminerChargement() noexcept {
  if (!FChargement) return;
  // Cleared before the hooks are called, so a hook that comes back into the table finds no load
  // open and this does not run again.
  FChargement = false;  // FHooksLigne stays as it is: a creation may be walking it
  // No hole is made during a load: the rows are 1 to the count.
  for (THookXi* hook : FHooks) hook->FinChargement(uint32_t(FNbArticles));
}

void TCustomXi::FinirChargement() {
  TerminerChargement();
  for (THookXi* hook : FHooks) hook->IntegrerChargement();
}

// Moves all rows of ASource into this empty table without copying them: the row pointers are taken
// over and the allocators that own the rows are exchanged. False means that no row moved, and the
// caller must copy them some other way; ASource's load may have been ended all the same.
bool TCustomXi::PrendreLignesDe(TCustomXi& ASource) {
  if (&ASource == this || typeid(*this) != typeid(ASource) || FHooks.size() != ASource.FHooks.size()) return false;
  const auto horsNiveau = [](const TCustomXi& ATable) {
    return !ATable.EnTransaction() && !ATable.NiveauEnAttente() &&
           !(ATable.FNiveauxBase && ATable.FNiveauxBase->FProfondeur != 0) && !ATable.FEnPlace;
  };
  // ASource must have no holes because its slots are appended in order: slot i becomes row i + 1
  // here. Levels are ruled out on both sides since their lists point at rows whose owner is about
  // to change.
  if (FChargement || PlusGrandNumero() != 0 || !horsNiveau(*this) || !horsNiveau(ASource) ||
      ASource.FNumerosLibres.Count() != 0 || FDescription.TailleRecord != ASource.FDescription.TailleRecord)
    return false;
  // The hooks pair one by one: the same class; an index empty here, ordering
  // as its peer does.
  std::vector<std::pair<TIndexComparaison_*, TIndexComparaison_*>> index;
  std::vector<THookXi*> autres;
  for (std::size_t i = 0; i < FHooks.size(); ++i) {
    THookXi* ici = FHooks[i];
    THookXi* pair = ASource.FHooks[i];
    if (typeid(*ici) != typeid(*pair)) return false;
    auto* indexIci = dynamic_cast<TIndexComparaison_*>(ici);
    if (!indexIci) {
      autres.push_back(ici);
      continue;
    }
    auto* indexPair = static_cast<TIndexComparaison_*>(pair);
    // An index can take its peer's entries as they are just when both order rows alike; otherwise
    // the entries would sit in the wrong places.
    if (!indexIci->EstVide() || !indexIci->MemeOrdreQue(*indexPair)) return false;
    index.emplace_back(indexIci, indexPair);
  }
  // Its load ended, ASource's indexes hold their rows as a reading left them.
  ASource.TerminerChargement();
  // The other hooks take the rows as a load, or none is moved (a load of no
  // row ends what was begun).
  std::size_t pris = 0;
  // These hooks have no peer entries to take, so each must accept a load. On a refusal at position
  // pris, the ones before it are closed with a count of 0.
  for (; pris < autres.size(); ++pris)
    if (!autres[pris]->DebutChargement()) break;
  if (pris < autres.size()) {
    for (std::size_t i = 0; i < pris; ++i) autres[i]->FinChargement(0);
    return false;
  }
  const int32_t nombre = ASource.FNbArticles;
  FArticles.Reserver(nombre);
  for (int32_t i = 0; i < nombre; ++i) FArticles.Ajouter(ASource.FArticles.Case(i));
  // The rows live in the allocator's blocks, so it must change hands with the pointers. ASource
  // receives this table's allocator, which holds no row of its own.
  std::swap(FAllocateurArticles, ASource.FAllocateurArticles);
  FNbArticles = nombre;
  try {
    for (auto& [ici, pair] : index) ici->PrendreEntreesDe(*pair);
  } catch (...) {
    // Memory: the rows go back to ASource as they came, this table empty again.
    for (auto& [ici, pair] : index) ici->AvantVidage();
    std::swap(FAllocateurArticles, ASource.FAllocateurArticles);
    FArticles.Clear();
    FNbArticles = 0;
    for (THookXi* hook : autres) hook->FinChargement(0);
    throw;
  }
  for (THookXi* hook : autres) hook->FinChargement(uint32_t(nombre));
  // ASource keeps no row: as emptied.
  for (THookXi* hook : ASource.FHooks) hook->AvantVidage();
  // FNumerosLibres needs no clearing: ASource was accepted only without holes.
  ASource.FArticles.Clear();
  ASource.FNbArticles = 0;
  return true;
}

uint32_t TCustomXi::Creer(const void* ARecord) {
  // Reset on entry, so FHookRefus names a hook after a refusal of this very call and not of an
  // earlier one.
  FHookRefus = nullptr;
  // A level to materialise ends the load: its hooks' states must hold every row.
  if (FChargement && NiveauEnAttente()) TerminerChargement();
  // Chosen once for the whole call: the hooks asked before the creation are then the ones told
  // after it, even if one of them ends the load meanwhile.
  const THooks& hooks = FChargement ? FHooksLigne : FHooks;
  const uint32_t numero = ProchainNumero();
  for (THookXi* hook : hooks)
    if (!hook->AvantCreation(numero, ARecord)) {
      FHookRefus = hook;
      FStatut = StatutCreationRefusee;
      return 0;
    }
  // Comes after the hooks have agreed, so a refused creation opens no level, and before any
  // change, so the level saves the state as it was.
  Materialiser();
  TArticleXi_* article;
  // The caller filled the row from PreparerEnPlace: it becomes the article itself. Clearing
  // FEnPlace passes ownership to the table and allows another to be prepared.
  if (FEnPlace && reinterpret_cast<uint8_t*>(FEnPlace) + FDescription.PositionRecord == ARecord)
    article = std::exchange(FEnPlace, nullptr);
  else
    article = NouvelArticleCopie(ARecord);
  // The lowest hole is the number just taken, as ProchainNumero read it from position 0.
  if (FNumerosLibres.Count() > 0) FNumerosLibres.Delete(0);
  if (FInfosTransaction) {
    // level + 1 marks a row created in this level: changing it needs no backup and deleting it
    // destroys it at once, as Rollback would drop it anyway.
    article->FEstampille = FInfosTransaction->FNiveau + 1;
    FInfosTransaction->FCrees.push_back(article);
  } else {
    article->FEstampille = 0;
  }
  article->FNumero = numero;
  // Deleting the highest rows leaves empty slots at the end of FArticles, so a new highest number
  // may find its slot already there.
  if (int32_t(numero) - 1 < FArticles.Count())
    FArticles.SetVal(int32_t(numero) - 1, article);
  else
    FArticles.Ajouter(article);
  ++FNbArticles;
  for (THookXi* hook : hooks) hook->ApresCreation(numero);
  FStatut = StatutCree;
  return numero;
}

// Words of 8 bytes per chunk, such that a record fits in the 64 bits of a mask. A 100-byte record
// has 13 words and gets 1 per chunk; a 1000-byte one has 125 words and gets (125 + 63) / 64 = 2,
// which makes 63 chunks.
int32_t TCustomXi::MotsParTranche() const {
  const int32_t mots = (FDescription.TailleRecord + 7) / 8;
  return std::max(1, (mots + 63) / 64);
}

// Mask of the chunks that a byte range touches, in the numbering of TranchesDifferentes. With one
// word per chunk, 8 bytes at offset 20 cover words 2 and 3, giving binary 1100. A negative offset
// or empty size gives all bits, which means "call for each modification".
uint64_t TCustomXi::MasqueOctets(int32_t AOffset, int32_t ATaille) const {
  if (AOffset < 0 || ATaille <= 0) return ~uint64_t(0);
  const int32_t parTranche = MotsParTranche();
  const int32_t premiere = AOffset / 8 / parTranche;
  const int32_t derniere = std::min((AOffset + ATaille - 1) / 8 / parTranche, 63);
  uint64_t masque = 0;
  for (int32_t t = premiere; t <= derniere; ++t) masque |= uint64_t(1) << t;
  return masque;
}

// Compares stored bytes, not field values. Chunks are wider than fields, so a watching hook may be
// called for a neighbouring field's change; it must tolerate that.
uint64_t TCustomXi::TranchesDifferentes(const void* A, const void* B) const {
  const auto* a = static_cast<const uint8_t*>(A);
  const auto* b = static_cast<const uint8_t*>(B);
  const int32_t taille = FDescription.TailleRecord;
  const int32_t mots = taille / 8;
  const int32_t parTranche = MotsParTranche();
  uint64_t differences = 0;
  for (int32_t w = 0, tranche = 0, dansTranche = 0; w < mots; ++w) {
    uint64_t u, v;
    // Copied out with memcpy because the records need not be aligned for 8-byte reads.
    std::memcpy(&u, a + 8 * w, 8);
    std::memcpy(&v, b + 8 * w, 8);
    differences |= uint64_t(u != v) << tranche;
    if (++dansTranche == parTranche) {
      dansTranche = 0;
      ++tranche;
    }
  }
  // The bytes after the last full word form one more word, whose index is mots. In a 20-byte
  // record they are bytes 16 to 19, word 2, bit 2. MotsParTranche rounds up, so the shift stays
  // below 64.
  if (const int32_t reste = taille - 8 * mots; reste > 0 && std::memcmp(a + 8 * mots, b + 8 * mots, std::size_t(reste)) != 0)
    differences |= uint64_t(1) << (mots / parTranche);
  return differences;
}

bool TCustomXi::Modifier(uint32_t ANumero, const void* ARecord) {
  TerminerChargement();
  FHookRefus = nullptr;
  TArticleXi_* article = GetArticle(ANumero);
  if (!article) {
    FStatut = StatutModificationInexistant;
    return false;
  }
  // Hooks that watch some bytes only hear of a change of them; the chunks
  // that differ are found once, and only when such a hook is there.
  uint64_t differences = ~uint64_t(0);
  bool differencesConnues = false;
  for (THookXi* hook : FHooks) {
    if (hook->FMasqueModification != ~uint64_t(0)) {
      if (!differencesConnues) {
        differences = TranchesDifferentes(Contenu(article), ARecord);
        differencesConnues = true;
      }
      if (!(hook->FMasqueModification & differences)) continue;
    }
    if (!hook->AvantModification(ANumero, Contenu(article), ARecord)) {
      FHookRefus = hook;
      FStatut = StatutModificationRefusee;
      return false;
    }
  }
  Materialiser();
  if (FInfosTransaction) {
    const int32_t niveau = FInfosTransaction->FNiveau;
    // One backup per row and level is enough: it holds the contents before the level's first
    // change. Rows created in the level (+1) need none, and rows already saved (+2) must keep
    // their older copy.
    if (article->FEstampille != niveau + 1 && article->FEstampille != niveau + 2) {
      auto* sauvegarde = static_cast<TArticleXi_*>(FAllocateurBackups->AllouerObjet());
      // The previous stamp travels with the backup, since it tells Commit whether an enclosing
      // level already created or saved the row.
      sauvegarde->FEstampille = article->FEstampille;
      sauvegarde->FOriginal = article;
      article->FEstampille = niveau + 2;
      FInfosTransaction->FSauvegardes.push_back(sauvegarde);
      FDescription.Copier(Contenu(article), Contenu(sauvegarde));
    }
  }
  FDescription.Copier(ARecord, Contenu(article));
  // Uses the differences found before the copy: by now the old contents are overwritten and could
  // not be compared again. The hooks called are thus the ones that were asked.
  for (THookXi* hook : FHooks)
    if (hook->FMasqueModification == ~uint64_t(0) || (hook->FMasqueModification & differences))
      hook->ApresModification(ANumero);
  FStatut = StatutFait;
  return true;
}

bool TCustomXi::Supprimer(uint32_t ANumero) {
  TerminerChargement();
  FHookRefus = nullptr;
  // Tested after the load has ended and before any hook is asked, so hooks can count on
  // AvantSuppression naming a live row.
  if (!ArticleExiste(ANumero)) {
    FStatut = StatutSuppressionInexistant;
    return false;
  }
  TArticleXi_* article = FArticles.Case(int32_t(ANumero) - 1);
  for (THookXi* hook : FHooks)
    if (!hook->AvantSuppression(ANumero, Contenu(article))) {
      FHookRefus = hook;
      FStatut = StatutSuppressionRefusee;
      return false;
    }
  Materialiser();
  SupprimerArticle(ANumero, article);
  FStatut = StatutFait;
  return true;
}

namespace {
// A push onto a full list of a level's articles: the growth, out of the
// levels' common path.
[[gnu::noinline]] void EmpilerArticleNiveauXi(std::vector<TArticleXi_*>& AListe, TArticleXi_* AArticle) {
  AListe.push_back(AArticle);
}
}  // namespace

// Declared inline: the levels' path's own steps, called from this unit alone.
void TCustomXi::ReleguerArticle(TArticleXi_* AArticle, TInfosTransaction* ANiveau) {
  // A row older than the level stays alive in FSupprimes, because Rollback brings its slot back
  // and that slot must still point at a valid row.
  if (ANiveau && AArticle->FEstampille != ANiveau->FNiveau + 1) {
    std::vector<TArticleXi_*>& supprimes = ANiveau->FSupprimes;
    if (supprimes.size() != supprimes.capacity()) [[likely]]
      supprimes.push_back(AArticle);
    else
      EmpilerArticleNiveauXi(supprimes, AArticle);
    return;
  }
  // Outside levels, or created in the level itself: gone for good.
  if (ANiveau) RetirerDe(ANiveau->FCrees, AArticle);
  DetruireArticle(AArticle);
}

// Keeps the rule that the holes all lie below the highest live number, on which ProchainNumero and
// the rank methods rest.
void TCustomXi::SupprimerArticle(uint32_t ANumero, TArticleXi_* AArticle) {
  const uint32_t plusGrand = PlusGrandNumero();
  if (ANumero < plusGrand) {
    FNumerosLibres.Add(ANumero);
  } else {
    // The highest goes: the holes above the next live number are dead slots now.
    uint32_t dessous = ANumero - 1;
    while (dessous > 0 && FNumerosLibres.Find(dessous) >= 0) --dessous;
    while (FNumerosLibres.Count() > 0 && FNumerosLibres.GetVal(FNumerosLibres.Count() - 1) > dessous)
      FNumerosLibres.Delete(FNumerosLibres.Count() - 1);
  }
  FArticles.SetVal(int32_t(ANumero) - 1, nullptr);
  ReleguerArticle(AArticle, FInfosTransaction);
  // The slot is empty and the row may already be freed, so hooks get just the number. FNbArticles
  // still includes the row during these calls.
  for (THookXi* hook : FHooks) hook->ApresSuppression(ANumero);
  --FNbArticles;
}

namespace {
// Brings the hooks out of a deletion batch however the deletions end.
class TFinBatch {
 public:
  explicit TFinBatch(const THooks* AHooks) : FHooks(AHooks) {}
  TFinBatch(const TFinBatch&) = delete;
  TFinBatch& operator=(const TFinBatch&) = delete;
  ~TFinBatch() {
    if (FHooks)
      for (THookXi* hook : *FHooks) hook->FinSuppressionBatch();
  }

 private:
  const THooks* FHooks;
};
}  // namespace

// Stops at the first number that cannot be deleted and returns it, leaving the earlier deletions
// done. A duplicate stops it as well, as its row is gone the second time.
uint32_t TCustomXi::SupprimerListe(const TCardinalDynArray& ANumeros) {
  TerminerChargement();
  const bool enBatch = ANumeros.size() > 70;
  if (enBatch) {
    // In a batch the level is opened before DebutSuppressionBatch, so the hooks' saved states date
    // from before their batch preparations.
    Materialiser();
    for (THookXi* hook : FHooks) hook->DebutSuppressionBatch(ANumeros);
  }
  // Declared after the hooks entered the batch. Its destructor takes them out on the early return,
  // at the normal end and on an exception; without a batch it holds nullptr and does nothing.
  const TFinBatch fin(enBatch ? &FHooks : nullptr);
  for (uint32_t numero : ANumeros)
    if (!Supprimer(numero)) return numero;
  return 0;
}

// Hooks are told but cannot refuse. Inside a level each row is set aside one by one so that
// Rollback can bring it back; outside, the allocator drops them all at once.
void TCustomXi::Vider() {
  TerminerChargement();
  Materialiser();
  for (THookXi* hook : FHooks) hook->AvantVidage();
  if (FInfosTransaction) {
    const uint32_t plusGrand = PlusGrandNumero();
    for (uint32_t n = 1; n <= plusGrand; ++n)
      if (TArticleXi_* article = FArticles.Case(int32_t(n) - 1)) ReleguerArticle(article, FInfosTransaction);
  } else {
    FAllocateurArticles->Clear();
    FEnPlace = nullptr;  // went with the blocks
  }
  FNumerosLibres.Clear();
  FArticles.Clear();
  FNbArticles = 0;
}

// --- transactions ------------------------------------------------------------------

TCustomXi* TCustomXi::InitTrans() {
  // Opening a level costs a counter until something is written. Three calls followed by a write
  // make one real level with 2 kept as merged; three Commits or Rollbacks are still needed to
  // balance them.
  ++FNbTransEnAttente;
  return this;
}

void TCustomXi::SauverEtat(TEtatXi& AEtat) const {
  AEtat.FInfosTransaction = FInfosTransaction;
  AEtat.FNbTransEnAttente = FNbTransEnAttente;
  AEtat.FNbArticles = FNbArticles;
}

void TCustomXi::RestaurerEtat(const TEtatXi& AEtat) {
  FInfosTransaction = AEtat.FInfosTransaction;
  FNbTransEnAttente = AEtat.FNbTransEnAttente;
  FNbArticles = AEtat.FNbArticles;
}

void TCustomXi::CompterNiveauxBase() {
  // Files the table with the base at its first write under the open levels; the count of 0 ensures
  // it is filed once. With depth 3 and 1 already counted, 2 more pending levels are added.
  if (FNiveauxBaseComptes == 0) FNiveauxBase->Inscrire(this);
  FNbTransEnAttente += FNiveauxBase->FProfondeur - FNiveauxBaseComptes;
  FNiveauxBaseComptes = FNiveauxBase->FProfondeur;
}

std::unique_ptr<TInfosTransaction> TCustomXi::NouveauNiveau() const {
  auto niveau = std::make_unique<TInfosTransaction>();
  niveau->FEtatSauve = CreerEtat();
  return niveau;
}

void TCustomXi::MaterialiserNiveau() {
  if (FNiveauxBase && FNiveauxBase->FProfondeur > FNiveauxBaseComptes) CompterNiveauxBase();
  if (FNbTransEnAttente == 0) return;
  // One pending level becomes real and the remaining ones are saved in its state as merged into
  // it. They see the same contents, since nothing was written between their openings.
  --FNbTransEnAttente;
  std::unique_ptr<TInfosTransaction> niveau = std::move(FNiveauLibre);
  if (!niveau) niveau = NouveauNiveau();
  TEtatXi& etat = *niveau->FEtatSauve;
  SauverEtat(etat);
  // A kept level's entries are all nil: only the hooks that answer a state
  // write theirs.
  std::vector<std::unique_ptr<TObject>>& etats = etat.FEtatsHooks;
  if (etats.size() != FHooks.size()) etats.resize(FHooks.size());
  std::unique_ptr<TObject>* etatHook = etats.data();
  for (THookXi* hook : FHooks) {
    // The level takes ownership of the object returned. A hook that keeps its own undo data
    // returns nullptr and its entry stays empty.
    if (TObject* rendu = hook->DebutTransaction()) {
      etatHook->reset(rendu);
      etat.FEtatsHooksTenus = true;
    }
    ++etatHook;
  }
  FNumerosLibres.InitTrans();
  FArticles.InitTrans();
  // Steps of 4 keep the stamps of nested levels apart: level 4 uses 5 and 6, level 8 uses 9 and
  // 10.
  niveau->FNiveau = FInfosTransaction ? FInfosTransaction->FNiveau + 4 : 4;
  FInfosTransaction = niveau.release();
  FNbTransEnAttente = 0;
}

void TCustomXi::GarderNiveauFerme(TInfosTransaction* ANiveau) noexcept {
  // One closed level is kept for the next MaterialiserNiveau, sparing its allocations; a second
  // one is freed.
  if (FNiveauLibre) {
    delete ANiveau;
    return;
  }
  // Lists grown past a few hundred entries (a level that wrote much) give
  // their room back rather than hold it for good.
  constexpr std::size_t cPlaceGardee = 256;
  const auto vider = [](auto& AListe) {
    if (AListe.empty()) return;
    if (AListe.capacity() > cPlaceGardee)
      std::remove_reference_t<decltype(AListe)>().swap(AListe);
    else
      AListe.clear();
  };
  vider(ANiveau->FSauvegardes);
  vider(ANiveau->FCrees);
  vider(ANiveau->FSupprimes);
  TEtatXi& etat = *ANiveau->FEtatSauve;
  // The flag spares the walk when no hook gave a state. Entries must be empty before reuse, as
  // MaterialiserNiveau writes just the non-null ones.
  if (etat.FEtatsHooksTenus) {
    for (std::unique_ptr<TObject>& etatHook : etat.FEtatsHooks) etatHook.reset();
    etat.FEtatsHooksTenus = false;
  }
  FNiveauLibre.reset(ANiveau);
}

// Closes the innermost level, in this order: a pending one, then one merged into the real level,
// then the real level itself. The first two cost a decrement. With no level open it does nothing.
void TCustomXi::Commit() {
  if (FNbTransEnAttente > 0) {
    --FNbTransEnAttente;
    return;
  }
  TInfosTransaction* niveau = FInfosTransaction;
  if (!niveau) return;
  TEtatXi& etat = *niveau->FEtatSauve;
  if (etat.FNbTransEnAttente > 0) {
    --etat.FNbTransEnAttente;  // a merged enclosing level is still open
    return;
  }
  TInfosTransaction* englobant = etat.FInfosTransaction;
  for (TArticleXi_* sauvegarde : niveau->FSauvegardes) {
    TArticleXi_* article = sauvegarde->FOriginal;
    // Stamps go back first, as the loops below read them. A row created in level 4 (stamp 5) and
    // changed then deleted in level 8 (stamp 10) returns to 5, so ReleguerArticle sees that level
    // 4 created it and destroys it.
    article->FEstampille = sauvegarde->FEstampille;
    // The enclosing level already has an older copy, or created the row, or there is none: this
    // backup is of no use. Otherwise it moves outward and now serves that level's Rollback.
    if (!englobant || article->FEstampille == englobant->FNiveau + 1 ||
        article->FEstampille == englobant->FNiveau + 2) {
      FAllocateurBackups->DetruireObjet(sauvegarde);
    } else {
      englobant->FSauvegardes.push_back(sauvegarde);
      article->FEstampille = englobant->FNiveau + 2;
    }
  }
  // The deleted rows stay alive until the outermost commit: handed to the
  // enclosing level, unless it created them.
  for (TArticleXi_* article : niveau->FSupprimes) ReleguerArticle(article, englobant);
  for (TArticleXi_* article : niveau->FCrees) {
    if (englobant) {
      article->FEstampille = englobant->FNiveau + 1;
      englobant->FCrees.push_back(article);
    } else {
      article->FEstampille = EstampilleHorsNiveau;
    }
  }
  // From here the level is owned locally, so it is freed if a hook raises, and FInfosTransaction
  // already points at the enclosing one.
  std::unique_ptr<TInfosTransaction> ferme(niveau);
  FInfosTransaction = englobant;
  FNumerosLibres.Commit();
  FArticles.Commit();
  // States are paired with hooks by position. Hooks attached since the level was opened have no
  // entry and are not called.
  for (std::size_t i = 0; i < FHooks.size() && i < etat.FEtatsHooks.size(); ++i)
    FHooks[i]->CommitTransaction(etat.FEtatsHooks[i].get());
  GarderNiveauFerme(ferme.release());
}

// Undoes the innermost level. When a merged level is real, the count of the others is restored as
// pending, so the enclosing ones remain open with nothing written in them.
void TCustomXi::Rollback() {
  if (FNbTransEnAttente > 0) {
    --FNbTransEnAttente;
    return;
  }
  TInfosTransaction* niveau = FInfosTransaction;
  if (!niveau) return;
  for (TArticleXi_* sauvegarde : niveau->FSauvegardes) {
    TArticleXi_* article = sauvegarde->FOriginal;
    // Contents are copied back into the original row, so its address stays valid for whoever holds
    // it. Rows in FSupprimes need no work: they were kept alive and reappear when FArticles rolls
    // back.
    FDescription.Copier(Contenu(sauvegarde), Contenu(article));
    article->FEstampille = sauvegarde->FEstampille;
    FAllocateurBackups->DetruireObjet(sauvegarde);
  }
  for (TArticleXi_* article : niveau->FCrees) DetruireArticle(article);
  std::unique_ptr<TInfosTransaction> ferme(niveau);
  const TEtatXi& sauve = *ferme->FEtatSauve;
  FInfosTransaction = sauve.FInfosTransaction;  // never left pointing at the level gone
  // Hooks roll back after the created rows are destroyed and before FNumerosLibres, the counts and
  // FArticles are restored. They must rely on their own saved state rather than look rows up in
  // the table here.
  for (std::size_t i = 0; i < FHooks.size() && i < sauve.FEtatsHooks.size(); ++i)
    FHooks[i]->RollbackTransaction(sauve.FEtatsHooks[i].get());
  FNumerosLibres.Rollback();
  RestaurerEtat(sauve);
  FArticles.Rollback();
  GarderNiveauFerme(ferme.release());
}

// --- the levels of a base --------------------------------------------------------------

void TNiveauxBaseXi::Inscrire(TCustomXi* ATable) {
  // Keeps FEcrites sorted by position in the base, which fixes the order in which tables close and
  // lets FermerPlusieurs merge instead of sorting.
  const auto avant = std::upper_bound(FEcrites.begin(), FEcrites.end(), ATable->FPositionBase,
                                      [](int32_t APosition, const TCustomXi* t) { return APosition < t->FPositionBase; });
  FEcrites.insert(avant, ATable);
}

void TNiveauxBaseXi::Fermer(bool AValider) {
  if (FProfondeur == 0) return;
  // Lowered before the tables are examined: a table counting more than the new depth took part in
  // the closed level. Going from 3 to 2, a table counting 3 closes one level and a table counting
  // 2 is left alone.
  --FProfondeur;
  if (FEcrites.size() != 1) {
    if (!FEcrites.empty()) FermerPlusieurs(AValider);
    return;
  }
  // One table written (a bulk operation's element): closed in place, with no
  // list moved aside.
  TCustomXi* table = FEcrites.front();
  if (table->FNiveauxBaseComptes <= FProfondeur) return;  // untouched in the closed level
  if (table->FNiveauxBaseComptes == 1) {
    FermerSeule(AValider);
    return;
  }
  // It still counts an enclosing level: it stays where it stands.
  --table->FNiveauxBaseComptes;
  if (AValider)
    table->Commit();
  else
    table->Rollback();
}

void TNiveauxBaseXi::FermerSeule(bool AValider) {
  // A table filed meanwhile (a hook's work) takes its place by its position
  // as always; the closed table leaves the list once it counts no level,
  // however its close ends, unless it was written again meanwhile (then it
  // is there once).
  TCustomXi* table = FEcrites.front();
  // Lowered before the close, so that a write made by a hook during it sees the table as counting
  // no level and files it again.
  --table->FNiveauxBaseComptes;
  struct TRetrait {
    TNiveauxBaseXi& N;
    TCustomXi* Table;
    ~TRetrait() {
      // Erases each occurrence, including one added by a hook during the close, then files the
      // table once if it counts a level again.
      std::erase(N.FEcrites, Table);
      if (Table->FNiveauxBaseComptes > 0) N.Inscrire(Table);
    }
  } retrait{*this, table};
  if (AValider)
    table->Commit();
  else
    table->Rollback();
}

void TNiveauxBaseXi::FermerPlusieurs(bool AValider) {
  // The tables to close move aside: one written for the first time while
  // another closes (a hook's work) files itself in FEcrites meanwhile.
  FEnCours.clear();
  FEnCours.swap(FEcrites);
  // Whatever happens, the tables that still count a level go back, merged in
  // table order with those filed meanwhile.
  struct TRetour {
    TNiveauxBaseXi& N;
    ~TRetour() {
      const auto milieu = N.FEcrites.size();
      for (TCustomXi* t : N.FEnCours)
        if (t->FNiveauxBaseComptes > 0) N.FEcrites.push_back(t);
      const auto parPosition = [](const TCustomXi* a, const TCustomXi* b) { return a->FPositionBase < b->FPositionBase; };
      // A merge is needed just when both parts hold something; each is sorted by itself. A table
      // present in both ends up side by side with its copy, which unique removes.
      if (milieu != 0 && milieu != N.FEcrites.size()) {
        std::inplace_merge(N.FEcrites.begin(), N.FEcrites.begin() + std::ptrdiff_t(milieu), N.FEcrites.end(), parPosition);
        N.FEcrites.erase(std::unique(N.FEcrites.begin(), N.FEcrites.end()), N.FEcrites.end());
      }
      N.FEnCours.clear();
    }
  } retour{*this};
  std::exception_ptr premiere;
  for (TCustomXi* table : FEnCours) {
    if (table->FNiveauxBaseComptes <= FProfondeur) continue;  // untouched in the closed level
    --table->FNiveauxBaseComptes;
    // One table's failure must not leave the others a level too deep, so all are closed and the
    // first exception is raised at the end.
    try {
      if (AValider)
        table->Commit();
      else
        table->Rollback();
    } catch (...) {
      if (!premiere) premiere = std::current_exception();
    }
  }
  if (premiere) std::rethrow_exception(premiere);
}

// --- the set that follows its table ---------------------------------------------------

class TWrapperCollection : public THookXi {
  KS_CLASSE(TWrapperCollection, THookXi)
 public:
  // Ties a set of row numbers to its table: deletions and emptying are passed on, and the set's
  // levels follow the table's. Creations are not, so a new row does not enter the set by itself.
  TWrapperCollection(TCustomXi* ATable, TEnsembleNumerosArticles* AEnsemble) : THookXi(ATable), FEnsemble(AEnsemble) {}
  void ApresSuppression(uint32_t ANumero) override { FEnsemble->Remove(ANumero); }
  void AvantVidage() override { FEnsemble->Clear(); }
  TObject* DebutTransaction() override {
    // The set keeps its own undo data, so there is no state for the level to hold.
    FEnsemble->InitTrans();
    return nullptr;
  }
  void RollbackTransaction(TObject*) override { FEnsemble->Rollback(); }
  void CommitTransaction(TObject*) override { FEnsemble->Commit(); }

 protected:
  // Freed by its table's end: the set is left on its own.
  void Destroy() override {
    if (FEnsemble) {
      // Tells the set that its table is gone: its destructor then returns at once instead of
      // detaching from a freed table.
      FEnsemble->FTable = nullptr;
      FEnsemble->FWrapper = nullptr;
    }
    THookXi::Destroy();
  }

 private:
  friend class TEnsembleNumerosArticles;
  TEnsembleNumerosArticles* FEnsemble;
};

TEnsembleNumerosArticles::TEnsembleNumerosArticles(TCustomXi* ATable) : FTable(ATable) {
  // Attached last, once the set is complete: nothing after it can fail.
  FWrapper = static_cast<TWrapperCollection*>(FTable->AjouterHook(NouveauDetenu<TWrapperCollection>(ATable, this)));
}

TEnsembleNumerosArticles::~TEnsembleNumerosArticles() {
  if (!FTable) return;
  // The wrapper is now owned here and freed at the end of the scope. Its FEnsemble is cleared
  // before that, so its Destroy does not write into a set being destroyed.
  Detenu<THookXi> wrapper = FTable->RetirerHook(FWrapper);
  FWrapper->FEnsemble = nullptr;
}

// --- debug dumps ---------------------------------------------------------------------

namespace {
constexpr uint32_t MarqueurDump = 0xDEADBEEF;

// Layout: 4 bytes of marker, 4 bytes of payload length, then the payload, with integers in the
// machine's own byte order. Lire expects the same.
QByteArray Emballer(const TDebugStream& AFlux) {
  QByteArray dump;
  const uint32_t marqueur = MarqueurDump;
  const uint32_t longueur = uint32_t(AFlux.Contenu().size());
  dump.append(reinterpret_cast<const char*>(&marqueur), 4);
  dump.append(reinterpret_cast<const char*>(&longueur), 4);
  dump.append(reinterpret_cast<const char*>(AFlux.Memory()), qsizetype(longueur));
  return dump;
}
}  // namespace

// A dump that raises gives no buffer: the debugger that asked shows nothing.
QByteArray TDbgXi::NomsChamps(const TCustomXi& ATable) {
  try {
    TDebugStream flux;
    if (const TInfosChamps* infos = ATable.GetInfosChamps()) infos->AjouterNomsChamps(flux, TypeModeFiltreChamps::mfStd);
    return Emballer(flux);
  } catch (const Exception&) {
    return {};
  }
}

// Dumps ANombre rows from rank ARang on, so 11 and 10 give ranks 11 to 20. Ranks follow AIndex
// when given, otherwise the order of row numbers. Each row starts with its number, and a missing
// one still gets an entry.
QByteArray TDbgXi::ContenuArticles(const TCustomXi& ATable, int32_t ARang, int32_t ANombre, TIndexXi* AIndex) {
  try {
    TDebugStream flux;
    const TInfosChamps* infos = ATable.GetInfosChamps();
    for (int32_t r = ARang; r < ARang + ANombre; ++r) {
      const uint32_t numero = AIndex ? AIndex->NumeroDeRang(r) : ATable.NumeroDeRangCreation(r);
      flux.AjouterChaine(QString::number(numero));
      if (const void* record = ATable.GetDonneesArticle(numero); record && infos)
        infos->AjouterStrContenu(record, flux, TypeModeFiltreChamps::mfStd);
      else if (infos)
        infos->AjouterContenuInexistant(flux, TypeModeFiltreChamps::mfStd);
      else
        flux.AjouterChaine(QStringLiteral("<article inexistant>"));
    }
    return Emballer(flux);
  } catch (const Exception&) {
    return {};
  }
}

QStringList TDbgXi::Lire(const QByteArray& ADump) {
  // The size test comes first: it makes the two header reads valid and keeps size - 8 below from
  // going negative.
  if (ADump.size() < 8) return {};
  uint32_t marqueur, longueur;
  std::memcpy(&marqueur, ADump.constData(), 4);
  std::memcpy(&longueur, ADump.constData() + 4, 4);
  // A wrong marker or a length beyond the bytes received gives an empty list. Extra bytes after
  // the payload are accepted and ignored.
  if (marqueur != MarqueurDump || longueur > uint32_t(ADump.size() - 8)) return {};
  return TDebugStream::Decoder(reinterpret_cast<const uint8_t*>(ADump.constData()) + 8, longueur);
}

KS_CLASSE_DEFINIE(THookXi)
KS_CLASSE_DEFINIE(EExceptionArticleInexistant)
KS_CLASSE_DEFINIE(EExceptionDetectionDoublon)
KS_CLASSE_DEFINIE(TInfosTransaction)
KS_CLASSE_DEFINIE(TCustomXi)
KS_CLASSE_DEFINIE(TDbgXi)

}  // namespace ks
