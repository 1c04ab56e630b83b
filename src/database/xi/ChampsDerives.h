// Derived fields: a field of every record of a table kept up to date from the
// rest of the table. TChampTri keeps a rank field (int32) in step with an
// order of the records: 1, 2, 3 ... in that order, ties by article number.
// TChampTriAvecParente orders a tree (a parent field holding the parent's
// article number): every article comes after its parent, a parent's subtree
// stays together, siblings follow their own order. TCalculChampBool keeps a
// Boolean field (one byte) equal to a predicate on the article;
// TCalculChampBoolAvecParente computes a parent before its children, so a
// predicate may read its parent's fresh value.
//
// Recalculer writes through the table's Modifier, so hooks (indexes) and
// transactions apply to the derived field as to any change, and writes only
// when something is out of date: a rank field is rewritten when the order it
// shows is broken, a Boolean field where its value changed.
//
// Threads: the table's. Ownership: the helpers are self-freeing counted
// objects, made with Nouveau<T> (they go with their last reference); they do
// not own their table, which must outlive them.
#pragma once

#include <optional>
#include <vector>

#include "database/xi/ListesValeurs.h"
#include "database/xi/Xi.h"

namespace ks {

// Negative, 0 or positive as record A sorts before, with or after record B.
using TFonctionComparaisonRecords = int32_t (*)(void* AContexte, const void* A, const void* B);
// The value of a Boolean field for the article ANumero.
using TFonctionPredicatArticle = bool (*)(void* AContexte, uint32_t ANumero);

struct IChampTri : virtual IInterface {
  KS_INTERFACE(IChampTri, "{228B6B14-4D9D-478A-9E33-A80A88E2F916}")
  // Brings the rank field of every article up to date.
  virtual void Recalculer() = 0;

 protected:
  ~IChampTri() = default;
};

struct IMajChampBool : virtual IInterface {
  KS_INTERFACE(IMajChampBool, "{BBA467B7-D3C5-4B41-8CB9-2C6B74E743A4}")
  // Brings the Boolean field of every article up to date.
  virtual void Recalculer() = 0;

 protected:
  ~IMajChampBool() = default;
};

// A rank field following an order of the records.
class TChampTri : public TObjetInterfacable, public virtual IChampTri {
  KS_CLASSE_DECLAREE(TChampTri, TObjetInterfacable)
  KS_INTERFACES(IChampTri)
 public:
  // The int32 field at AOffsetRang of ATable's records, ranking them by AComparaison.
  TChampTri(TCustomXi* ATable, int32_t AOffsetRang, TFonctionComparaisonRecords AComparaison, void* AContexte);

  // With at least 2 articles: when the ranks no longer follow the order, sorts
  // the articles and rewrites every rank 1, 2, 3 ... through Modifier.
  void Recalculer() override;
  // The order last found (article numbers); empty before the first Recalculer.
  const TCardinalDynArray& Ordre() const { return FOrdre; }

 protected:
  // Negative, 0 or positive as the live article A sorts before, with or after the live article B.
  virtual int32_t ComparerArticles(uint32_t A, uint32_t B);

  TCustomXi* FTable;
  int32_t FOffsetRang;
  TFonctionComparaisonRecords FComparaison;
  void* FContexte;

 private:
  // The order held is a permutation of the live articles.
  bool OrdreCouvreLaTable() const;
  int32_t Rang(uint32_t ANumero) const;
  // ComparerArticles, ties by number.
  static int32_t ComparerNumeros(void* AContexte, const uint32_t& A, const uint32_t& B);
  void TrierEtRenumeroter();

  TCardinalDynArray FOrdre;
};

// A rank field following a tree of the records.
class TChampTriAvecParente : public TChampTri {
  KS_CLASSE_DECLAREE(TChampTriAvecParente, TChampTri)
 public:
  // AComparaisonFreres orders siblings; AOffsetParent is the uint32 field
  // holding the parent's article number (0 for none).
  TChampTriAvecParente(TCustomXi* ATable, int32_t AOffsetRang, TFonctionComparaisonRecords AComparaisonFreres,
                       void* AContexteFreres, int32_t AOffsetParent);

 protected:
  // Siblings by their comparison; an article after its ancestors; otherwise
  // the first different ancestors from the roots down decide, ties by number.
  int32_t ComparerArticles(uint32_t A, uint32_t B) override;

 private:
  // The parent of a live article; 0 when it has none or it is no live article.
  uint32_t Parent(uint32_t ANumero) const;
  // Fills AChaine with ANumero and its ancestors, upwards; true when it meets AAutre on the way.
  bool Remonter(uint32_t ANumero, uint32_t AAutre, TypeListeCardinal& AChaine) const;

  int32_t FOffsetParent;
  TypeListeCardinal FChaineA;
  TypeListeCardinal FChaineB;
};

// A Boolean field equal to a predicate on the article.
class TCalculChampBool : public TObjetInterfacable, public virtual IMajChampBool {
  KS_CLASSE_DECLAREE(TCalculChampBool, TObjetInterfacable)
  KS_INTERFACES(IMajChampBool)
 public:
  // The one-byte field at AOffsetBool of ATable's records, equal to APredicat.
  TCalculChampBool(TCustomXi* ATable, int32_t AOffsetBool, TFonctionPredicatArticle APredicat, void* AContexte);

  // In number order, writes the field (through Modifier) where the predicate changed.
  void Recalculer() override;

 protected:
  // Computes the article's field; writes it when it changed, through the
  // scratch record ATampon (taken at the first write of a Recalculer).
  void Calculer(uint32_t ANumero, std::optional<TTamponRecord>& ATampon);

  TCustomXi* FTable;
  int32_t FOffsetBool;
  TFonctionPredicatArticle FPredicat;
  void* FContexte;
};

// A Boolean field computed for a parent before its children.
class TCalculChampBoolAvecParente : public TCalculChampBool {
  KS_CLASSE_DECLAREE(TCalculChampBoolAvecParente, TCalculChampBool)
 public:
  // AOffsetParent is the uint32 field holding the parent's article number (0 for none).
  TCalculChampBoolAvecParente(TCustomXi* ATable, int32_t AOffsetBool, TFonctionPredicatArticle APredicat,
                              void* AContexte, int32_t AOffsetParent);

  // As the inherited one, every article once, its ancestors first.
  void Recalculer() override;

 private:
  int32_t FOffsetParent;
};

}  // namespace ks
