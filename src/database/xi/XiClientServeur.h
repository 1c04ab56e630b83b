// Client/server tables: idents and referential integrity.
//
// Every table that clients see is a TXiClientServeur_: a cursor table whose
// records carry an "Ident" field (a Cardinal), given from the table's own
// counter and never reused; an ident index finds an article from its ident.
// Its records refer to articles of other tables through fields holding an
// article number or an ident; once the whole base exists the table declares
// these references (TReferencement), and from then on its checked operations
// refuse a record whose references do not point at existing articles, refuse
// changing an ident, and refuse deleting an article another record refers to.
// Every refusal is an exception and leaves the table as it was; a refused
// creation gives its ident back. With a persistence attached, the checked
// operations hand their changes to it.
//
// Threads: the main thread, like every Xi table. Ownership: a table owns the
// references declared on its fields; the kind association is shared by the base.
// Tables are explicitly freed objects (NouveauDetenu<T>()): the ident index
// is made once the table is complete (AfterConstruction).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "database/xi/PersistanceXi.h"
#include "database/xi/XiCourant.h"

namespace ks {

class TXiClientServeur_;
class TReferencement;
using TReferencements = std::vector<TReferencement*>;
// The article numbers a reference may not point at.
using TListeValInterdites = TCardinalDynArray;

struct IXiClientServeur : virtual IInterface {
  KS_INTERFACE(IXiClientServeur, "{6C9E2F30-4B58-4D7A-9F16-803BAE5D7C42}")
  virtual Ptr<IPersistanceXi> GetPersistance() = 0;
  virtual void SetPersistance(IPersistanceXi* APersistance) = 0;

 protected:
  ~IXiClientServeur() = default;
};

// The base's association of enumeration types to the tables their values designate.
class TAssocParGenreValeurEtTable : public TObject {
  KS_CLASSE_DECLAREE(TAssocParGenreValeurEtTable, TObject)
 public:
  void Definir(const TTypeInfo* AGenre, std::vector<TXiClientServeur_*> ATables) { FAssoc[AGenre] = std::move(ATables); }
  // The tables by value (empty when the type is unknown).
  const std::vector<TXiClientServeur_*>& Tables(const TTypeInfo* AGenre) const;

 private:
  std::map<const TTypeInfo*, std::vector<TXiClientServeur_*>> FAssoc;
};

// --- exceptions ---------------------------------------------------------------------

class EOperationImpossibleCS : public Exception {
  KS_CLASSE_DECLAREE(EOperationImpossibleCS, Exception)
 public:
  using Exception::Exception;
};

class EExceptionReferencementInvalide : public EOperationImpossibleCS {
  KS_CLASSE_DECLAREE(EExceptionReferencementInvalide, EOperationImpossibleCS)
 public:
  explicit EExceptionReferencementInvalide(TReferencements AReferencements);
  const TReferencements& Referencements() const { return FReferencements; }

 private:
  TReferencements FReferencements;
};

class EExceptionReferencementArticleSurSuppression : public EOperationImpossibleCS {
  KS_CLASSE_DECLAREE(EExceptionReferencementArticleSurSuppression, EOperationImpossibleCS)
 public:
  EExceptionReferencementArticleSurSuppression(TXiClientServeur_* ATable, const TReferencements& AEntrants,
                                               uint32_t ANumeroArticle);
  const TReferencements& Referencements() const { return FReferencements; }
  TXiClientServeur_* Table() const { return FTable; }
  uint32_t NumeroArticle() const { return FNumeroArticle; }

 private:
  TReferencements FReferencements;
  TXiClientServeur_* FTable;
  uint32_t FNumeroArticle;
};

class EExceptionModificationIdent : public Exception {
  KS_CLASSE_DECLAREE(EExceptionModificationIdent, Exception)
 public:
  EExceptionModificationIdent();
};

class EExceptionModificationImpossible : public EOperationImpossibleCS {
  KS_CLASSE_DECLAREE(EExceptionModificationImpossible, EOperationImpossibleCS)
 public:
  EExceptionModificationImpossible();
};

class EExceptionCreationImpossible : public EOperationImpossibleCS {
  KS_CLASSE_DECLAREE(EExceptionCreationImpossible, EOperationImpossibleCS)
 public:
  explicit EExceptionCreationImpossible(const TXiClientServeur_* ATable);
};

// --- references -----------------------------------------------------------------------

// Rewrites a reference: (context, target table, value as an article number,
// null allowed, by ident) -> the new field value.
using TFonctionRenumerotation = uint32_t (*)(void* AContexte, TXiClientServeur_* ATable, uint32_t AValeur,
                                            bool ANullAutorise, bool AParIdent);

class TReferencement : public TObject {
  KS_CLASSE_DECLAREE(TReferencement, TObject)
 public:
  TReferencement(TInfoChamp* AChamp, TXiClientServeur_* AOwner) : FChamp(AChamp), FOwner(AOwner) {}

  // The record's reference is acceptable.
  virtual bool EstValide(const void* ARecord) const = 0;
  // The table the record refers to; nil for none.
  virtual TXiClientServeur_* TableCible(const void* ARecord) const = 0;
  // The referenced article number (an ident converted).
  virtual uint32_t ValeurReference(const void* ARecord) const = 0;
  virtual void Renumeroter(void* ARecord, TFonctionRenumerotation AFonction, void* AContexte) const = 0;
  virtual bool EstAutoReference() const = 0;
  // Registers itself with its target tables.
  virtual void Enregistrer() = 0;
  virtual bool MemeReference(const void* ARecord1, const void* ARecord2) const = 0;
  virtual std::vector<TXiClientServeur_*> TablesCibles() const = 0;
  // The owner's articles whose reference points at ANumeroArticle of ATableDest.
  virtual void ListeNumerosReferencant(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle,
                                       TypeListeCardinal& AResultat, bool AIgnorerAutoreference) const = 0;
  // Whether ListeNumerosReferencant would name any article (the check of a
  // deletion): an owner without rows is not searched.
  virtual bool EstReferencePar(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle,
                               bool AIgnorerAutoreference) const;
  // "TOwner : (par_ident, null_ok) Champ -> TCible".
  virtual QString ToString() const = 0;
  // The same, then "[n1, n2]".
  QString ToStringAvecNumeros(const TypeListeCardinal& ANumeros) const;

  TInfoChamp* Champ() const { return FChamp; }
  TXiClientServeur_* Owner() const { return FOwner; }

 protected:
  TInfoChamp* FChamp;
  TXiClientServeur_* FOwner;
};

class TImplReferencement : public TReferencement {
  KS_CLASSE_DECLAREE(TImplReferencement, TReferencement)
 public:
  TImplReferencement(TInfoChamp* AChamp, TXiClientServeur_* AOwner, bool ANullAutorise, bool AParIdent);

  bool EstValide(const void* ARecord) const override;
  uint32_t ValeurReference(const void* ARecord) const override;
  void Renumeroter(void* ARecord, TFonctionRenumerotation AFonction, void* AContexte) const override;
  QString ToString() const override;
  // Article numbers the record may not refer to.
  virtual const TListeValInterdites& ValeursInterdites(const void* ARecord) const = 0;
  // The target as text.
  virtual QString NomCible() const = 0;

  bool NullAutorise() const { return FNullAutorise; }
  bool ParIdent() const { return FParIdent; }
  TIndexComparaison_* IndexRecherche() const { return FIndexRecherche_; }

 protected:
  uint32_t ValeurChamp(const void* ARecord) const { return LireCardinalA(ARecord, FChamp->FOffset); }
  // The owner's articles whose field (and kind field) holds AValeur.
  void Chercher(const std::function<void(void* AScratch)>& ARemplir, uint32_t ANumeroArticle, bool AIgnorer,
                TypeListeCardinal& AResultat) const;

  bool FNullAutorise;
  bool FParIdent;
  TIndexComparaison_* FIndexRecherche_ = nullptr;
  int32_t FNbChamps = 1;
};

class TReferencementSimple : public TImplReferencement {
  KS_CLASSE_DECLAREE(TReferencementSimple, TImplReferencement)
 public:
  TReferencementSimple(TInfoChamp* AChamp, TXiClientServeur_* AOwner, TXiClientServeur_* ATableDest,
                       bool ANullAutorise, bool AParIdent);

  TXiClientServeur_* TableCible(const void*) const override { return FTableDest; }
  bool EstAutoReference() const override;
  void Enregistrer() override;
  bool MemeReference(const void* ARecord1, const void* ARecord2) const override;
  std::vector<TXiClientServeur_*> TablesCibles() const override { return {FTableDest}; }
  void ListeNumerosReferencant(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle, TypeListeCardinal& AResultat,
                               bool AIgnorerAutoreference) const override;
  bool EstReferencePar(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle,
                       bool AIgnorerAutoreference) const override;
  const TListeValInterdites& ValeursInterdites(const void*) const override { return FValsInterdites; }
  QString NomCible() const override;

  TListeValInterdites FValsInterdites;

 private:
  TXiClientServeur_* FTableDest;
};

// The target table depends on a kind field of the same record: a one-byte
// enumeration, or an Integer holding the kind's ordinal (a value outside
// 0..255 designates no table: it is never cut down to its low byte).
class TReferencementParGenre : public TImplReferencement {
  KS_CLASSE_DECLAREE(TReferencementParGenre, TImplReferencement)
 public:
  TReferencementParGenre(TInfoChamp* AChamp, TXiClientServeur_* AOwner, TInfoChamp* AChampGenre,
                         const TTypeInfo* AGenre, std::vector<TXiClientServeur_*> ATables, bool ANullAutorise,
                         bool AParIdent);

  TXiClientServeur_* TableCible(const void* ARecord) const override;
  bool EstAutoReference() const override;
  void Enregistrer() override;
  bool MemeReference(const void* ARecord1, const void* ARecord2) const override;
  std::vector<TXiClientServeur_*> TablesCibles() const override;
  void ListeNumerosReferencant(TXiClientServeur_* ATableDest, uint32_t ANumeroArticle, TypeListeCardinal& AResultat,
                               bool AIgnorerAutoreference) const override;
  const TListeValInterdites& ValeursInterdites(const void* ARecord) const override;
  QString NomCible() const override;

  std::vector<TListeValInterdites> FValsInterdites;  // by kind value

 private:
  // The kind; -1 for an Integer kind outside 0..255.
  int32_t Genre(const void* ARecord) const;

  int32_t FMaxValGenre;
  TInfoChamp* FChampGenre;
  const TTypeInfo* FTypeInfoChampGenre;
  std::vector<TXiClientServeur_*> FTables;
};

// --- the table ---------------------------------------------------------------------------

// What a level saves of a client/server table: the table's state and its
// ident counter; a table that keeps more extends it (CreerEtat, SauverEtat,
// RestaurerEtat).
struct TEtatXiClientServeur : TEtatXi {
  uint32_t FDernierIdent = 0;
};

class TXiClientServeur_ : public TXiCourant, public virtual IXiClientServeur {
  KS_CLASSE_DECLAREE(TXiClientServeur_, TXiCourant)
  KS_INTERFACES(IXiClientServeur)
 public:
  explicit TXiClientServeur_(const TDescriptionArticle& ADescription);
  ~TXiClientServeur_() override;
  void AfterConstruction() override;

  // --- idents ---
  // The last ident given, plus one (kept).
  uint32_t NouvelIdent() { return ++FDernierIdent; }
  void SetDernierIdent(uint32_t AIdent) { FDernierIdent = AIdent; }
  uint32_t DernierIdent() const { return FDernierIdent; }
  bool AIdent() const { return FOffsetIdent >= 0 && FIndexIdent; }
  TIndexComparaison_* IndexIdent() const { return FIndexIdent; }
  // The Ident of a record buffer (0 without ident index), and its writing.
  uint32_t IdentContenu(const void* ARecord) const;
  void DefinirIdentContenu(void* ARecord, uint32_t AIdent) const;
  // 0 when absent or without ident index.
  uint32_t NumeroDepuisIdent(uint32_t AIdent);
  uint32_t IdentDepuisNumero(uint32_t ANumero) const;
  // 0 for 0; raises EExceptionArticleInexistant when absent.
  uint32_t NumeroDepuisIdentExistant(uint32_t AIdent);
  uint32_t IdentDepuisNumeroExistant(uint32_t ANumero) const;

  // --- checked operations ---
  // Creates an article from ARecord once its references are checked; with an
  // ident index, ARecord receives the new ident first (and keeps it: the
  // caller learns it). A refusal raises and leaves the table and ARecord as
  // they were; the ident is given back.
  uint32_t CreerArticle(void* ARecord);
  bool ModifierArticle(uint32_t ANumero, const void* ARecord);
  bool SupprimerArticle(uint32_t ANumero);
  void SupprimerArticles(const TCardinalDynArray& ANumeros);

  // --- references ---
  // Run by the base once every table exists (empty here), then the hook after it.
  virtual void DeclarerReferencements() {}
  virtual void ApresDeclarerReferencements() {}
  void DeclarerReferencement(const QString& AChamp, TXiClientServeur_* ATableCible, bool ANullAutorise);
  void DeclarerReferencementParIdent(const QString& AChamp, TXiClientServeur_* ATableCible, bool ANullAutorise);
  void DeclarerReferencementParGenre(const TTypeInfo* AGenre, bool AParIdent, bool ANullAutorise,
                                     const QString& AChampGenre, const QString& AChamp);
  TReferencements ReferencementsInvalides(const void* ARecord) const;
  bool ArticleEstReference(uint32_t ANumero) const;
  bool ArticleEstReferencePar(uint32_t ANumero, TXiClientServeur_* ATable) const;
  int32_t NbReferences(uint32_t ANumero) const;
  TypeListeCardinal NumerosReferencant(uint32_t ANumero, TXiClientServeur_* AOwner) const;
  std::vector<TXiClientServeur_*> GetTablesReferencantes() const;
  std::vector<TXiClientServeur_*> TablesCiblesDuChamp(const TInfoChamp* AChamp) const;
  // The reference declared on AChamp: its article number and target table.
  bool ReferenceDuChamp(const TInfoChamp* AChamp, const void* ARecord, uint32_t& ANumero,
                        TXiClientServeur_*& ATable) const;

  // The references declared on this table's fields (owned by it).
  TReferencements Referencements() const;
  const TReferencements& ReferencementsEntrants() const { return FReferencementsEntrants; }
  void SetAssocParGenre(TAssocParGenreValeurEtTable* AAssoc) { FAssocParGenre = AAssoc; }
  void SetReferenceNulleToleree(bool AValeur) { FReferenceNulleToleree = AValeur; }
  bool ReferenceNulleToleree() const { return FReferenceNulleToleree; }

  // IXiClientServeur
  Ptr<IPersistanceXi> GetPersistance() override { return FPersistance; }
  // The table-bound serialisers write the persistence's name: a new one is a
  // change of what proxies describe (InfoServiceInvocable.h).
  void SetPersistance(IPersistanceXi* APersistance) override;

  // The raw creation: with an ident index missing so far, it is made first.
  uint32_t Creer(const void* ARecord) override;
  // The ident index is made before the load (attaching it later would end it).
  bool DebuterChargement() override;
  // The ident indexes of both made first (so that the hooks pair). The ident
  // counter stays as it is: the caller gives it (SetDernierIdent).
  bool PrendreLignesDe(TCustomXi& ASource) override;

 protected:
  // 0 no ident index, 1 unique, 2 non-unique.
  virtual int32_t ModeIndexIdent() const { return 1; }
  // An index on the field list "ident" (the typed tables build it).
  virtual TIndexComparaison_* CreerIndexIdent(bool AUnique) = 0;
  std::unique_ptr<TEtatXi> CreerEtat() const override;
  void SauverEtat(TEtatXi& AEtat) const override;
  void RestaurerEtat(const TEtatXi& AEtat) override;
  void Destroy() override;

 private:
  friend class TImplReferencement;
  friend class TReferencementSimple;
  friend class TReferencementParGenre;
  void AssurerIndexIdent();
  void AjouterReferencement(std::unique_ptr<TReferencement> AReferencement);

  int32_t FOffsetIdent = -1;
  uint32_t FDernierIdent = 0;
  TIndexComparaison_* FIndexIdent = nullptr;  // one of the hooks
  bool FIndexIdentFait = false;
  TAssocParGenreValeurEtTable* FAssocParGenre = nullptr;
  bool FReferenceNulleToleree = false;
  std::vector<std::unique_ptr<TReferencement>> FReferencements;
  TReferencements FReferencementsEntrants;
  Ptr<IPersistanceXi> FPersistance;
  TInfoChamp* FChampIdent = nullptr;
};

// A client/server table of records T.
template <class T>
class TXiClientServeur : public TXiClientServeur_ {
  KS_CLASSE(TXiClientServeur, TXiClientServeur_)
 public:
  // The constructor, the destructor and the virtual members are defined out
  // of the class (below): a table whose templates are instantiated in one
  // unit (extern template elsewhere) is then built, destroyed and bound by
  // that unit's code alone, where an inline member would be instantiated again
  // by every unit that builds a derived table.
  TXiClientServeur();
  ~TXiClientServeur() override;

  // The raw operations.
  uint32_t Ajouter(const T& ARecord) { return TXiClientServeur_::Creer(&ARecord); }
  bool MettreAJour(uint32_t ANumero, const T& ARecord) { return TXiClientServeur_::Modifier(ANumero, &ARecord); }
  // The checked ones; the creation writes the new ident into ARecord.
  uint32_t CreerArticle(T& ARecord) { return TXiClientServeur_::CreerArticle(&ARecord); }
  bool ModifierArticle(uint32_t ANumero, const T& ARecord) { return TXiClientServeur_::ModifierArticle(ANumero, &ARecord); }
  using TXiClientServeur_::CreerArticle;
  using TXiClientServeur_::ModifierArticle;
  // Sets ARecord to what a creation starts from, through InitialiserNouveau.
  void InitialiserNouvelArticle(void* ARecord) final;
  void InitialiserNouvelArticle(T& ARecord) { InitialiserNouveau(ARecord); }

  // The article object, or nil.
  bool TryGetArticle(uint32_t ANumero, TArticle<T>*& AArticle) const {
    AArticle = reinterpret_cast<TArticle<T>*>(GetArticle(ANumero));
    return AArticle != nullptr;
  }
  TArticle<T>* GetArticleExistant(uint32_t ANumero) const {
    return reinterpret_cast<TArticle<T>*>(GetArticle(ANumero, TypeModeRecherche::rmException));
  }
  // Copies the article's record into ARecord; the empty record and the exception when absent.
  void LireArticle(uint32_t ANumero, T& ARecord) const {
    if (!TryLireArticle(ANumero, &ARecord)) throw EExceptionArticleInexistant(this, ANumero);
  }
  const T& Lire(uint32_t ANumero) const { return GetArticleExistant(ANumero)->Contenu; }
  // An index on field names, unique or not (attached to the table, which owns it).
  TIndexComparaison<T>* CreerIndex(const QStringList& AChamps, bool AUnique);
  T& Fenetre() { return *static_cast<T*>(GestionCourant()->PointeurFenetre()); }

 protected:
  // The record a creation starts from: the empty record here; a table whose
  // new records have other defaults overrides it.
  virtual void InitialiserNouveau(T& ARecord);
  TIndexComparaison_* CreerIndexIdent(bool AUnique) override;
  std::unique_ptr<TGestionCourant_> CreerGestionCourant() override;
};

template <class T>
TXiClientServeur<T>::TXiClientServeur() : TXiClientServeur_(DecrireArticle<T>()) {}

template <class T>
TXiClientServeur<T>::~TXiClientServeur() = default;

template <class T>
void TXiClientServeur<T>::InitialiserNouvelArticle(void* ARecord) {
  InitialiserNouveau(*static_cast<T*>(ARecord));
}

template <class T>
TIndexComparaison<T>* TXiClientServeur<T>::CreerIndex(const QStringList& AChamps, bool AUnique) {
  auto comparateur = std::make_unique<TComparateurChamps>();
  comparateur->CreerDepuisChamps(AChamps, *GetInfosChamps());
  return NouveauHook<TIndexComparaison<T>>(nullptr, GetDeclIndexStandard(AUnique), std::move(comparateur));
}

template <class T>
void TXiClientServeur<T>::InitialiserNouveau(T& ARecord) {
  ARecord = T{};
}

template <class T>
TIndexComparaison_* TXiClientServeur<T>::CreerIndexIdent(bool AUnique) {
  return CreerIndex({QStringLiteral("ident")}, AUnique);
}

template <class T>
std::unique_ptr<TGestionCourant_> TXiClientServeur<T>::CreerGestionCourant() {
  return std::make_unique<TGestionCourant<T>>(this);
}

}  // namespace ks
