// Indexes of an Xi table: an order of its articles other than their numbers,
// and key lookups.
//
// An index is a hook of its table: asked before each creation and
// modification (a unique index refuses a duplicate key), told after each
// change, opened, committed and rolled back with the table's levels.
// TIndexCreation_ is the creation order (the numbers ascending), computed
// from the table's holes. TIndexComparaison_ keeps the numbers of the records
// in key order in a transactional order-statistic B-tree (ArbreRangs.h);
// each record has a mode: left out of the index, inserted at its place at once
// (unique: an equal key is refused), or deferred (non-unique: sorted in before
// the next read, all pending ones in one pass). Order: key fields, then mode,
// then article number.
// Beside each number the tree keeps an abbreviated key, made once when the
// entry goes in: the leading integer key fields (up to 64 bits, order kept)
// packed into one word, or, for a leading text field, the first 16 bytes of
// the text's sort key (CleTriTexte), or, for a leading field whose comparison
// declared its abbreviation (DeclarerAbreviationComparaison), the 16 bytes
// that abbreviation gives. A search compares the abbreviated keys
// first and reads the article only when they are equal; when every key field
// compared is abbreviated, wholly (a text whose sort key fits), and the mode
// is the same for all records, it does not read the article at all.
//
// Threads: the table's. Ownership: an index is made first, then attached to
// its table, which owns it from then on (TCustomXi::NouveauHook does both).
// An index owns its field comparer and its associated index: it attaches the
// associate once it is complete itself (AfterConstruction) and detaches it
// from the table before freeing it, so the table never frees it a second time.
#pragma once

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/serialisation/InfosChamps.h"
#include "database/xi/ArbreRangs.h"
#include "database/xi/ListesValeurs.h"
#include "database/xi/Xi.h"

namespace ks {

enum class TypeModeIndexation : uint8_t { modeNonIndexe, modeUnique, modeNonUnique };
KS_TYPE_ENUM(TypeModeIndexation, modeNonIndexe, modeUnique, modeNonUnique)

// Decides a record's mode.
using TFonctionModeIndexation = TypeModeIndexation (*)(void* AContexte, const void* ARecord);
// Compares a record with a key record on the first AK key fields (all when AK is 0).
using TFonctionComparaisonIndex = int32_t (*)(void* AContexte, const void* ARecord, const void* ACle, int32_t AK);

class TIndexXi : public THookXi {
  KS_CLASSE_DECLAREE(TIndexXi, THookXi)
 public:
  TIndexXi(TCustomXi* ATable, TFonctionComparaisonIndex AComparaison, void* AContexte,
           std::unique_ptr<TObject> AAide = nullptr);

  // Steps an iteration: ARang grows by one, ANumero becomes the next number (0 at the end).
  virtual void Suivant(int32_t& ARang, uint32_t& ANumero) = 0;
  // The number at ARang (1-based); 0 outside 1..count.
  virtual uint32_t NumeroDeRang(int32_t ARang) = 0;
  // The rank of ANumero; 0 when it is not in the index.
  virtual int32_t RangDeNumero(uint32_t ANumero) = 0;
  // The numbers in index order.
  virtual TCardinalDynArray TousLesNumeros() = 0;
  virtual int32_t NbNumeros() = 0;

  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}

  // Compares ARecord with ACle on the first AK key fields.
  int32_t Comparer(const void* ARecord, const void* ACle, int32_t AK = 0) const {
    return FComparaison(FContexte, ARecord, ACle, AK);
  }
  // "ClassName helper": the class name, a blank, the helper's text.
  virtual QString ToString() const;
  TObject* Aide() const { return FAide.get(); }

 protected:
  TFonctionComparaisonIndex FComparaison;
  void* FContexte;

 private:
  std::unique_ptr<TObject> FAide;
};

// The creation order: the live numbers ascending.
class TIndexCreation_ : public TIndexXi {
  KS_CLASSE_DECLAREE(TIndexCreation_, TIndexXi)
 public:
  explicit TIndexCreation_(TCustomXi* ATable);
  void Suivant(int32_t& ARang, uint32_t& ANumero) override;
  uint32_t NumeroDeRang(int32_t ARang) override;
  int32_t RangDeNumero(uint32_t ANumero) override;
  TCardinalDynArray TousLesNumeros() override;
  int32_t NbNumeros() override;
};

// Groups of equal keys: each lists, in index order, consecutive records.
using TypeTableauDoublons = std::vector<TCardinalDynArray>;

// The mode functions of plain indexes, and the Boolean-field filter.
class TAuxDeclIndex : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TAuxDeclIndex, TClasseNonInstanciable)
 public:
  static TypeModeIndexation DeclIndexUnique(void*, const void*) { return TypeModeIndexation::modeUnique; }
  static TypeModeIndexation DeclIndexNonUnique(void*, const void*) { return TypeModeIndexation::modeNonUnique; }
};

// Chooses the mode by the value of a Boolean field.
class TFiltreChampBool : public TObject {
  KS_CLASSE_DECLAREE(TFiltreChampBool, TObject)
 public:
  TFiltreChampBool(int32_t AOffset, TypeModeIndexation ASiFaux, TypeModeIndexation ASiVrai)
      : FOffset(AOffset), FVals{ASiFaux, ASiVrai} {}
  static TypeModeIndexation Filtrer(void* AContexte, const void* ARecord);

  int32_t FOffset;
  TypeModeIndexation FVals[2];
};

// The abbreviation of a field comparison: 16 bytes of the field's value
// whose order (unsigned bytes, first difference) is the comparison's wherever
// two values' bytes differ; when the last byte is 0, equal bytes are equal
// values. May keep what it computes in the value (a key cached in a mutable
// member), never changes what the value compares as.
using TAbregeurChamp = void (*)(const void* AValeur, uint8_t (&AOctets)[16]);
// Declares AAbregeur as the abbreviation of AComparaison for the indexes made
// from then on whose first key field compares by it (the same again: no-op).
void DeclarerAbreviationComparaison(TComparateur_ AComparaison, TAbregeurChamp AAbregeur);

// A mode function with its context (the context is owned when it is a filter).
struct TDeclIndex {
  TFonctionModeIndexation Fonction = &TAuxDeclIndex::DeclIndexNonUnique;
  void* Contexte = nullptr;
  std::shared_ptr<TObject> ContexteDetenu;
};

class TIndexComparaison_ : public TIndexXi {
  KS_CLASSE_DECLAREE(TIndexComparaison_, TIndexXi)
 public:
  // An index of ATable keyed by the fields of AComparateur (owned from now
  // on), not attached yet: ATable->NouveauHook<I>(...) makes and attaches it.
  // AIndexAssocie (may be nil) is an index of the same table not attached
  // yet, owned by this one from now on.
  TIndexComparaison_(TCustomXi* ATable, Detenu<TIndexComparaison_> AIndexAssocie, const TDeclIndex& AMode,
                     std::unique_ptr<TComparateurChamps> AComparateur);
  // With an explicit comparison and its key fields.
  TIndexComparaison_(TCustomXi* ATable, Detenu<TIndexComparaison_> AIndexAssocie, const TDeclIndex& AMode,
                     TFonctionComparaisonIndex AComparaison, void* AContexte, std::vector<TInfoChamp*> AChamps);
  ~TIndexComparaison_() override;
  // Attaches the associate to the table (owned by this index).
  void AfterConstruction() override;

  // Rank of the first entry whose first AK key fields are not below ACle's;
  // AEgal when one is equal.
  int32_t RangCle(const void* ACle, int32_t AK, bool& AEgal);
  // Entries from RangCle on equal to ACle on AK fields.
  int32_t NombreCle(const void* ACle, int32_t AK);
  // Their numbers, in index order.
  TCardinalDynArray Numeros(const void* ACle, int32_t AK);
  std::vector<TArticleXi_*> Articles(const void* ACle, int32_t AK);
  // The first equal entry's number; 0 when none.
  uint32_t Premier(const void* ACle, int32_t AK);
  // The same for an index keyed by one integer field that the abbreviated
  // key holds whole, under a plain mode, given the field's value: one descent
  // over the tree's keys, no record built or read (ANumero 0 when none).
  // False when the index is not keyed so (ask Premier with a record then).
  bool PremierParEntier(uint64_t AValeur, uint32_t& ANumero);
  // Whether an entry's first key field holds AValeur, for an index under a
  // plain mode whose abbreviated key holds that integer field whole (other
  // fields may follow): one descent over the keys, no record built or read.
  // False when the index is not keyed so (ask Numeros with a record then).
  bool ExisteParPremierEntier(uint64_t AValeur, bool& AExiste);
  // Numeros on the first AValeurs.size() key fields, given their values'
  // bytes (each little-endian in a word, the bytes above its ATailles[i]
  // ones 0), for an index whose abbreviated key holds those integer fields
  // whole (other fields may follow): one descent over the keys and a walk,
  // no record built or read (ANumeros empty when none). False when the index
  // is not keyed so, or a width is not its field's (ask Numeros then).
  bool NumerosParEntiers(std::span<const uint64_t> AValeurs, std::span<const uint8_t> ATailles,
                         TCardinalDynArray& ANumeros);
  // PremierParEntier's answer when it is remembered from the tree as it
  // stands, without a search: what the rows read in turn ask most (false:
  // ask PremierParEntier).
  bool PremierParEntierRetenu(uint64_t AValeur, uint32_t& ANumero) {
    if (!FMemoEntiers || !FModeSimple) return false;
    IntegrerEnAttente();
    if (FVersionDense == FArbre.Version()) {
      ANumero = NumeroDense(AValeur);
      return true;
    }
    const TMemoEntier& memo = FMemoEntiers[AValeur & FMasqueMemo];
    if (memo.Version != FArbre.Version() || memo.Valeur != AValeur) return false;
    ANumero = memo.Numero;
    return true;
  }
  // Calls AFaire(numero, record) on the entries from RangCle on, in index
  // order, until it answers false or the entries end: a leaf at a time,
  // without a lookup per entry. AFaire must not change the table.
  template <class Fonction>
  void ParcourirDepuisCle(const void* ACle, int32_t AK, Fonction&& AFaire) {
    bool egal;
    const int32_t rang = RangCle(ACle, AK, egal);
    FArbre.Parcourir(rang - 1, [&](const TCleAbregee&, uint32_t ANumero) { return AFaire(ANumero, RecordDe(ANumero)); });
  }
  // Calls AFaire(numero, record) on the entries equal to ACle on its first AK
  // fields (AEgale(record) tells), in index order, until AFaire answers false:
  // a leaf at a time while the index stands still. When AFaire changes the
  // table all the same, the walk goes on after its last entry's new place,
  // as a step by rank would (nothing freed is read).
  template <class Egale, class Fonction>
  void ParcourirCle(const void* ACle, int32_t AK, Egale&& AEgale, Fonction&& AFaire) {
    bool egal;
    int32_t pos = RangCle(ACle, AK, egal) - 1;
    for (;;) {
      const uint64_t version = FArbre.Version();
      uint32_t dernier = 0;
      int32_t rangDernier = pos;  // 1-based rank of the entry last given
      bool change = false;
      FArbre.Parcourir(pos, [&](const TCleAbregee&, uint32_t ANumero) {
        const void* record = ANumero ? RecordDe(ANumero) : nullptr;  // 0: a batch's hole ends the walk
        if (!record || !AEgale(record)) return false;
        dernier = ANumero;
        ++rangDernier;
        if (!AFaire(ANumero, record)) return false;
        change = FArbre.Version() != version || FChargementPris || FEnAttente.Count() != 0 || FNbAjouts != 0;
        return !change;
      });
      if (!change) return;
      // Never back: an entry moved before where the walk stood ends it.
      const int32_t rang = RangDeNumero(dernier);  // brings the pending numbers in
      if (rang <= 0 || rang < rangDernier) return;
      pos = rang;
    }
  }
  // Replaces the mode function, then sorts in the pending numbers.
  void DefinirModeIndexation(const TDeclIndex& AMode);
  // Checks the order; raises "Erreur de tri !" and its variants.
  void VerifierTri();
  TypeTableauDoublons Doublons();
  // The live, indexed numbers of ANumeros in index order (without repeats when asked).
  TCardinalDynArray TrierNumeros(const TCardinalDynArray& ANumeros, bool ASansDoublons);

  const std::vector<TInfoChamp*>& Champs() const { return FChamps; }
  TIndexComparaison_* IndexAssocie() const { return FIndexAssocie.get(); }
  bool EstSimple() const;  // the mode function is one of the two plain ones
  bool EstUnique() const { return FMode.Fonction == &TAuxDeclIndex::DeclIndexUnique; }
  TypeModeIndexation ModeDe(const void* ARecord) const { return FMode.Fonction(FMode.Contexte, ARecord); }

  void Suivant(int32_t& ARang, uint32_t& ANumero) override;
  uint32_t NumeroDeRang(int32_t ARang) override;
  int32_t RangDeNumero(uint32_t ANumero) override;
  TCardinalDynArray TousLesNumeros() override;
  int32_t NbNumeros() override;

  bool AvantCreation(uint32_t ANumero, const void* ARecord) override;
  void ApresCreation(uint32_t ANumero) override;
  bool AvantModification(uint32_t ANumero, const void* AActuel, const void* ANouveau) override;
  void ApresModification(uint32_t ANumero) override;
  bool AvantSuppression(uint32_t ANumero, const void* ARecord) override;
  void ApresSuppression(uint32_t ANumero) override;
  void AvantVidage() override;
  void PrevoirCreations(int32_t ANombre) override { FArbre.PrevoirEntrees(ANombre); }
  TObject* DebutTransaction() override;
  void RollbackTransaction(TObject* AEtat) override;
  void CommitTransaction(TObject* AEtat) override;
  void DebutSuppressionBatch(const TCardinalDynArray& ANumeros) override;
  void FinSuppressionBatch() override;
  // Takes a load when its mode never makes a record unique (nothing to
  // refuse) and it is empty.
  bool DebutChargement() override;
  void FinChargement(uint32_t ADernier) noexcept override;
  // A plain unique index, empty, keyed by integers it abbreviates: during a
  // load it sets aside the rows whose key is above every one it holds (idents
  // in file order), unique by their order alone, and builds them in one pass.
  bool GagneAuChargement() override;
  // The rows set aside alone: those a non-unique index took wait for its next
  // read, held as a count only (nothing per row for an index never read).
  void IntegrerChargement() override {
    if (FNbAjouts != 0) IntegrerAjouts();
  }
  // Holds nothing: no entry, none pending, no load to take.
  bool EstVide() const {
    return FArbre.Count() == 0 && FEnAttente.Count() == 0 && !FChargementPris && FNbAjouts == 0;
  }
  // APair, an index of a table of the same records, orders them as this one
  // does: the same class, key fields, comparisons, abbreviation and mode.
  bool MemeOrdreQue(const TIndexComparaison_& APair) const;
  // The load from a peer (TCustomXi::PrendreLignesDe): this index, empty,
  // takes APair's entries for the rows that came with their numbers from
  // APair's table: a load APair had not taken yet is left to be taken here
  // the same way, otherwise the tree is built from APair's entries in one
  // pass (keys as they stand). APair is left as it was (its pending entries
  // brought in). REQUIRES: EstVide(), MemeOrdreQue(APair), the rows here.
  void PrendreEntreesDe(TIndexComparaison_& APair);

 protected:
  // Detaches the associate from the table and frees it, then the index.
  void Destroy() override;
  // Brings the pending numbers in (before every read).
  void IntegrerEnAttente() {
    if (FChargementPris || FEnAttente.Count() != 0 || FNbAjouts != 0) IntegrerEnAttenteMaintenant();
  }
  void IntegrerEnAttenteMaintenant();
  // The rows a load created that the index has not taken yet join the
  // pending numbers (before every read and every change).
  // So do the rows set aside (FNbAjouts).
  void RattraperChargement() {
    if (FChargementPris) PrendreChargement();
    if (FNbAjouts != 0) IntegrerAjouts();
  }
  // The records the table already holds join the index.
  void IndexerExistants();

 private:
  enum Situation : uint8_t { sRien = 0, sEnAttente = 1, sNonIndexe = 2, sTriee = 3 };
  void LibererAssocie();
  void PrendreChargement();
  void IntegrerAjouts();
  // No record is ever in the unique mode.
  bool ModeJamaisUnique() const;
  const void* RecordDe(uint32_t ANumero) const { return Table()->ContenuParNumero(ANumero); }
  // Lower bound over the sorted list from ARangDepart (1-based) for (ACle, AMode, ANumero);
  // AEgal when an entry is equal to ACle on its fields compared. ADepuisFin:
  // looked for in the last leaf first (a key likely near the end). AAbregee:
  // ACle's abbreviated key when the caller has made it already (a text's sort
  // key costs a pass of the collator).
  int32_t BorneInferieure(int32_t ARangDepart, const void* ACle, int32_t AK, TypeModeIndexation AMode,
                          uint32_t ANumero, bool& AEgal, bool ADepuisFin = false,
                          const TCleAbregee* AAbregee = nullptr) const;
  // The rank of the entry holding ANumero (with its record and mode), or 0.
  int32_t RangExact(uint32_t ANumero, const void* ARecord, TypeModeIndexation AMode) const;
  // Where the entry of an article is: FSituation and FPosition.
  void Localiser(uint32_t ANumero, const void* ARecord, TypeModeIndexation AMode);
  void VerifierSiDemande();
  // The abbreviated key of a record (0 without abbreviated fields), and the
  // bits of it that the first AK key fields fill.
  TCleAbregee Abreger(const void* ARecord) const;
  // The bits of one abbreviated integer field whose bytes are at AOctets.
  struct TChampAbrege;
  static uint64_t AbregerChamp(const TChampAbrege& AChamp, const uint8_t* AOctets);
  TCleAbregee MasqueAbrege(int32_t AK) const;
  // Key fields the abbreviated key holds (the text counts as one).
  int32_t NbChampsAbreges() const { return FTexteAbrege ? 1 : int32_t(FChampsAbreges.size()); }
  // Equal abbreviated keys are equal abbreviated fields: always for integers,
  // for a text when its whole sort key fits (its last byte is its end).
  bool CleEntiere(const TCleAbregee& ACle) const {
    return !FTexteAbrege || uint8_t(ACle.Bas) == (FTexteAbrege->Inverse ? 0xFF : 0);
  }
  // Chooses the abbreviated fields from the comparer's leading fields.
  void PreparerAbreviation(const TComparateurChamps& AComparateur);
  static int32_t ComparerChamps(void* AContexte, const void* ARecord, const void* ACle, int32_t AK);
  static int32_t ComparerArticles(void* AContexte, TArticleXi_* const& A, TArticleXi_* const& B);

  TArbreRangs FArbre;
  // PremierParEntier's recent answers, one per slot of the value's low bits,
  // each under the tree's version when it was found: the rows read in turn
  // refer to the same subject, course or few resources again and again. Made
  // at the first question (an index never asked by value has none); read
  // under a plain mode only, as PremierParEntier answers.
  struct TMemoEntier {
    uint64_t Version = 0;
    uint64_t Valeur = 0;
    uint32_t Numero = 0;
  };
  // At most 512 slots; as many as the rows (a power of two, at least 16)
  // of a smaller table when it is first asked.
  static constexpr uint32_t CasesMemoEntier = 512;
  std::unique_ptr<TMemoEntier[]> FMemoEntiers;
  uint64_t FMasqueMemo = 0;
  // PremierParEntier's dense table: the number of each value from FMinDense
  // on (0: none), made from the tree's entries in one walk once the values
  // asked under one version of the tree that cost a descent (missed by the
  // slots above and the last leaf) reach a sixteenth of the entries (a read's
  // references to a large table in no useful order), when the values span at most about
  // twice the entries (idents). It answers while the tree keeps that version
  // (FVersionDense; 0: none) and is dropped at the first question after.
  std::vector<uint32_t> FNumerosDenses;
  uint64_t FMinDense = 0;
  uint64_t FVersionDense = 0;
  uint64_t FVersionManques = 0;  // the version FManques counts under
  int64_t FManques = 0;          // -1: no dense table under that version
  uint32_t NumeroDense(uint64_t AValeur) const {
    const uint64_t i = AValeur - FMinDense;
    return i < FNumerosDenses.size() ? FNumerosDenses[std::size_t(i)] : 0;
  }
  // Counts a missed value; makes the dense table when due (true when it answers).
  bool CompterManqueDense();
  std::vector<TInfoChamp*> FChamps;
  // One abbreviated field: where it is, its width, how it sorts, where its bits go.
  struct TChampAbrege {
    int32_t Offset;
    uint8_t Octets;
    bool Signe;
    bool Inverse;
    uint8_t Decalage;
  };
  std::vector<TChampAbrege> FChampsAbreges;
  // A leading text field (a string compared without case, or a field whose
  // comparison has a declared abbreviation, Abregeur): where it is, how it sorts.
  struct TTexteAbrege {
    int32_t Offset;
    bool Inverse;
    TAbregeurChamp Abregeur = nullptr;
  };
  std::optional<TTexteAbrege> FTexteAbrege;
  // The byte spans of the key fields, merged, when equal bytes there are an
  // equal key (the fields' own comparer, every field of known size): a
  // modification that leaves them alone leaves the entry where it is without
  // a comparison. Empty: compare. Used only while the mode is a plain one.
  struct TPlageCle {
    uint32_t Offset;
    uint32_t Taille;
  };
  std::vector<TPlageCle> FPlagesCle;
  bool FModeSimple = false;  // EstSimple(), kept with the mode
  bool ClesIdentiques(const void* AActuel, const void* ANouveau) const;
  // The table hears this index only of modifications of its key's chunks.
  void CalculerMasqueModification();
  TCleAbregee FCleNouvelle;
  TypeModeIndexation FModeNouveau = TypeModeIndexation::modeNonIndexe;
  uint8_t FSituation = sRien;
  TDeclIndex FMode;
  Detenu<TIndexComparaison_> FIndexAssocie;
  int32_t FDernierRang = 0;
  int32_t FPosition = 0;
  int32_t FRangInsertion = 0;
  TEnsemble_Transactionnel FEnAttente;
  int32_t FIndiceAttente = 0;  // where Localiser last found a pending entry (a hint only)
  // A load taken: the rows from FChargesPris + 1 up are not in the index yet;
  // up to the table's count while it runs, up to FFinChargement once ended.
  bool FChargementPris = false;
  bool FChargementFini = false;
  uint32_t FChargesPris = 0;
  uint32_t FFinChargement = 0;
  // A plain unique index keyed by integers during a load: the rows set aside,
  // numbers FPremierAjout on (FNbAjouts of them, consecutive: each one set
  // aside is the next number, any other creation brings them in first),
  // whose abbreviated keys ascend from above the tree's last one, the last
  // being FDerniereCleAjoutee (each key unique by that order alone). Nothing
  // is held per row: they join the tree, their keys made again from their
  // records (integers, cheap), at its next read or change or at the reading's
  // end (IntegrerChargement). FAjoutDiffere: the creation AvantCreation
  // accepted is set aside.
  uint32_t FPremierAjout = 0;
  int32_t FNbAjouts = 0;
  TCleAbregee FDerniereCleAjoutee;
  bool FAjoutDiffere = false;
  // Deletion batch: the entries marked, to put back those whose article survived.
  std::vector<std::pair<int32_t, uint32_t>> FMarquesTriee;
  std::vector<std::pair<int32_t, uint32_t>> FMarquesEnAttente;
};

// The plain non-unique index that referential integrity creates on reference fields.
class TIndexComparaisonInterne_ : public TIndexComparaison_ {
  KS_CLASSE_DECLAREE(TIndexComparaisonInterne_, TIndexComparaison_)
 public:
  using TIndexComparaison_::TIndexComparaison_;
  // "IndexReferencement : " then the index's text.
  QString ToString() const override;
};

// Index declarations on a table.
// The mode function of a plain index (AChamp empty), or of a filter on the
// Boolean field AChamp ("!Champ": the records whose field is False).
TDeclIndex CreerDeclIndex(const TCustomXi& ATable, const QString& AChamp, bool AUnique);
TDeclIndex GetDeclIndexStandard(bool AUnique);
// Makes AIndex unique: ACorriger (when given) is shown the duplicates and may
// fix them; EExceptionDetectionDoublon when duplicates remain.
void RendreIndexUnique(TIndexComparaison_& AIndex,
                       const std::function<void(const TypeTableauDoublons&)>& ACorriger = nullptr);
// Makes a plain unique index non-unique.
void RendreIndexNonUnique(TIndexComparaison_& AIndex);
// The plain index whose first key fields cover AChamps (unique ones first), or nil.
TIndexComparaison_* TrouverIndexSurChamps(const TCustomXi& ATable, const QStringList& AChamps);
// A plain non-unique internal index on AChamps, attached to ATable.
TIndexComparaisonInterne_* CreerIndexInterne(TCustomXi& ATable, const QStringList& AChamps);

// A walk along an index (untyped; the typed walk TParcoursIndexXi<T> adds the
// current row object).
struct TParcoursIndexXi_ {
  uint8_t FEtat = 2;  // 0 not started, 1 walking, 2 ended
  int32_t FRang = 0;
  uint32_t FNumeroCourant = 0;
  TIndexXi* FIndex = nullptr;
  TCustomXi* FTable = nullptr;

  // On the first entry not below ACle (AK fields); true when one is equal.
  bool PositionnerSurCle(TIndexComparaison_* AIndex, const void* ACle, int32_t AK);
  // On the first entry.
  void PositionnerAuDebut(TIndexXi* AIndex);
  // Steps; false once ended. A walk from a key does not stop at the key's end.
  bool Suivant();
  // Suivant, then copies the current record into ARecord when there is one.
  bool SuivantEtLire(void* ARecord);
};

// A walk along an index of a table of records T. Each step also keeps the
// current row object (the empty article once the walk has ended), so a walk
// drives a range-for loop over the articles:
//   TParcoursIndexXi<T> parcours;
//   index->PositionnerAuDebut(parcours);
//   for (TArticle<T>* article : parcours) ...
// A walk started on a key goes on past the key's end: the loop compares.
template <class T>
struct TParcoursIndexXi : TParcoursIndexXi_ {
  TArticle<T>* FArticle = nullptr;  // the current row object; nil before the first step

  // Steps (Suivant) and keeps the current row object; false once ended.
  bool MoveNext() {
    const bool suite = Suivant();
    if (FTable)
      FArticle = reinterpret_cast<TArticle<T>*>(FTable->GetArticle(FNumeroCourant, TypeModeRecherche::rmVide));
    return suite;
  }
  TArticle<T>* Current() const { return FArticle; }
  // MoveNext, then copies the current record into ARecord when there is one.
  bool SuivantEtLire(T& ARecord) {
    const bool suite = MoveNext();
    if (suite) ARecord = FArticle->Contenu;
    return suite;
  }

  // Range-for: begin() takes the first step.
  class TIterateur {
   public:
    explicit TIterateur(TParcoursIndexXi* AParcours) : FParcours(AParcours) {}
    TArticle<T>* operator*() const { return FParcours->FArticle; }
    TIterateur& operator++() {
      FParcours->MoveNext();
      return *this;
    }
    bool operator!=(std::default_sentinel_t) const { return FParcours->FEtat != 2; }

   private:
    TParcoursIndexXi* FParcours;
  };
  TIterateur begin() {
    MoveNext();
    return TIterateur(this);
  }
  std::default_sentinel_t end() const { return {}; }
};

// A sorted index of a table of records T: typed keys and walks.
template <class T>
class TIndexComparaison : public TIndexComparaison_ {
  KS_CLASSE(TIndexComparaison, TIndexComparaison_)
 public:
  using TIndexComparaison_::TIndexComparaison_;
  // The article objects of the entries equal to ACle, in index order.
  std::vector<TArticle<T>*> Articles(const T& ACle, int32_t AK = 0) {
    std::vector<TArticle<T>*> articles;
    for (TArticleXi_* a : TIndexComparaison_::Articles(&ACle, AK)) articles.push_back(reinterpret_cast<TArticle<T>*>(a));
    return articles;
  }
  int32_t RangCle(const T& ACle, int32_t AK, bool& AEgal) { return TIndexComparaison_::RangCle(&ACle, AK, AEgal); }
  TCardinalDynArray Numeros(const T& ACle, int32_t AK = 0) { return TIndexComparaison_::Numeros(&ACle, AK); }
  uint32_t Premier(const T& ACle, int32_t AK = 0) { return TIndexComparaison_::Premier(&ACle, AK); }
  // The first equal entry's number, its record copied into ACle; 0 when none.
  uint32_t PremierEtLire(T& ACle, int32_t AK = 0) {
    const uint32_t n = TIndexComparaison_::Premier(&ACle, AK);
    if (n) ACle = *static_cast<const T*>(Table()->ContenuParNumero(n));
    return n;
  }
  int32_t NombreCle(const T& ACle, int32_t AK = 0) { return TIndexComparaison_::NombreCle(&ACle, AK); }
  // Starts AParcours at the first entry not below ACle (AK fields); true when one is equal.
  bool PositionnerSurCle(const T& ACle, int32_t AK, TParcoursIndexXi<T>& AParcours) {
    AParcours.FArticle = nullptr;
    return AParcours.PositionnerSurCle(this, &ACle, AK);
  }
  // Starts AParcours at the first entry.
  void PositionnerAuDebut(TParcoursIndexXi<T>& AParcours) {
    AParcours.FArticle = nullptr;
    AParcours.PositionnerAuDebut(this);
  }
};

}  // namespace ks
