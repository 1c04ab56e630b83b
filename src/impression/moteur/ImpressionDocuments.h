// The documents of a report: while a report generates, every finished page
// is filed under the name of the document it belongs to (one document per
// resource printed, say), so that a target prints or writes one output per
// document, or all the pages as one, and the page frame counts the pages of
// each document.
//
// TypeEnsemblePages is a set of pages sorted by page number, without two of
// one number, with value semantics: copies share their array of pages until
// one of them changes (then it copies the array first), so a copy never sees
// another's changes. Its array grows to 8 places while it has 7 or fewer,
// else by half its length.
//
// A bad position raises std::out_of_range ("Erreur de vérification
// d'étendue").
//
// Threads: a set is a plain value (copies may be read by several threads, a
// set being changed by one thread must not be used by another); the lists
// belong to the main thread.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

#include "core/objects/Objet.h"
#include "impression/moteur/ImpressionDessin.h"

namespace ks {

// A page of a report: its number (from 1) and its orientation. Pages
// compare by their numbers only.
struct TPage {
  int32_t FNumeroPage = 0;
  TPrinterOrientation FOrientation = TPrinterOrientation::poPortrait;

  void Init(int32_t ANumeroPage, TPrinterOrientation AOrientation) {
    FNumeroPage = ANumeroPage;
    FOrientation = AOrientation;
  }
  friend bool operator==(const TPage& A, const TPage& B) { return A.FNumeroPage == B.FNumeroPage; }
  friend std::strong_ordering operator<=>(const TPage& A, const TPage& B) { return A.FNumeroPage <=> B.FNumeroPage; }
};

class TypeEnsemblePages {
 public:
  using TIterateurFwd = const TPage*;
  using TIterateurRev = std::reverse_iterator<const TPage*>;
  using TypeMethodeFiltre = std::function<bool(const TPage&)>;

  int32_t Count() const { return FCount; }
  // The places of the array (at least Count).
  int32_t Capacite() const { return FItems ? int32_t(FItems->size()) : 0; }
  // No page; the array stays.
  void Clear() { FCount = 0; }
  // Files APage in its place; False, nothing changed, when a page of its
  // number is there.
  bool Add(const TPage& APage);
  bool Contains(const TPage& APage) const;
  // Searches APage from ABorneBasse to the end: True and its position, or
  // False and the position where it would go.
  bool Dichotomy(const TPage& APage, int32_t& APosition, int32_t ABorneBasse = 0) const;
  // The page at AIndice; a negative one counts from the end (AIndice + Count).
  const TPage& Items(int32_t AIndice) const;
  // A copy of the pages, in order.
  std::vector<TPage> Pages() const;

  TIterateurFwd begin() const { return FItems ? FItems->data() : nullptr; }
  TIterateurFwd end() const { return begin() + FCount; }
  TIterateurRev rbegin() const { return TIterateurRev(end()); }
  TIterateurRev rend() const { return TIterateurRev(begin()); }

 private:
  // Makes the array this set's own, with room for one more page.
  void PreparerAjout();

  int32_t FCount = 0;
  std::shared_ptr<std::vector<TPage>> FItems;  // its size is the capacity
};

// A document: a name and its pages.
class TDocument : public TObject {
  KS_CLASSE_DECLAREE(TDocument, TObject)
 public:
  explicit TDocument(const QString& ANom) : FNom(ANom) {}

  const QString& Nom() const { return FNom; }
  const TypeEnsemblePages& Pages() const { return FPages; }
  // True when the page was not yet in it.
  bool AjouterPage(int32_t ANumeroPage, TPrinterOrientation AOrientation);
  // The name made safe for a file name (NomFichierValide).
  QString NomEnAscii() const;

 private:
  QString FNom;
  TypeEnsemblePages FPages;
};

// The documents of a report, in the order they were made, with the single
// document of every page and the range of pages to output.
class TListeDocuments : public TObject {
  KS_CLASSE_DECLAREE(TListeDocuments, TObject)
 public:
  TListeDocuments();

  // No document; the single document empty; the range 0 to 0.
  void Clear();
  // Files page ANumeroPage under the trimmed name (an empty one:
  // "DocumentSansNom"), and in the single document; the range starts at 1
  // and ends at the highest page. False, nothing changed, when a document
  // already holds that page.
  bool AjouterPage(const QString& ANom, int32_t ANumeroPage, TPrinterOrientation AOrientation);
  // The range's first page: 1 for AValeur <= 0, the page count above it; the
  // last page is raised to it when below.
  void SetPremierePage(int32_t AValeur);
  // The range's last page, clamped alike; the first page is lowered to it
  // when above.
  void SetDernierePage(int32_t AValeur);
  int32_t NumeroPremierePage() const { return FNumeroPremierePage; }
  int32_t NumeroDernierePage() const { return FNumeroDernierePage; }
  // The pages of the named documents.
  int32_t NombrePagesTotal() const;
  // The pages of the last document; 0 when there is none.
  int32_t NombrePagesDocumentCourant() const;
  int32_t Count() const { return int32_t(FListeDocuments.size()); }
  // The document at AIndice (from 0); nil outside the list.
  TDocument* GetValeur(int32_t AIndice) const;
  // Every page of the report, whatever its document.
  const TDocument& DocumentUnique() const { return FDocumentUnique; }

 private:
  std::vector<std::unique_ptr<TDocument>> FListeDocuments;
  TDocument FDocumentUnique;
  int32_t FNumeroPremierePage = 0;
  int32_t FNumeroDernierePage = 0;
};

}  // namespace ks
