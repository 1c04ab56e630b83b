/*
 * Keeps sorted, copy-on-write sets of pages and files each accepted page twice, under a named
 * document and in one set of all pages. An insertion finds its place, then gets an unshared array
 * with room, and only then shifts the tail. The list looks for the page number in its documents
 * before it creates one. The range setters clamp to the pages filed so far, so their result
 * depends on when they are called.
 */
#include "impression/moteur/ImpressionDocuments.h"

#include <algorithm>
#include <stdexcept>

#include "core/objects/Exception.h"
#include "core/text/Chaines.h"
#include "core/text/RoutinesTexte.h"
#include "impression/moteur/ChainesImpression.h"

namespace ks {

KS_CLASSE_DEFINIE(TDocument)
KS_CLASSE_DEFINIE(TListeDocuments)

// ---------------------------------------------------------------------------
// Page sets

void TypeEnsemblePages::PreparerAjout() {
  const int32_t capacite = Capacite();
  // Another set holding this array would see a write made in place, so a shared one is copied even
  // when it has room.
  const bool partage = FItems && FItems.use_count() > 1;
  if (!partage && FCount < capacite) return;
  int32_t nouvelle = capacite;
  if (FCount >= capacite) nouvelle = capacite <= 7 ? 8 : capacite + capacite / 2;
  auto items = std::make_shared<std::vector<TPage>>(std::size_t(nouvelle));
  if (FItems) std::copy(FItems->begin(), FItems->begin() + FCount, items->begin());
  FItems = std::move(items);
}

bool TypeEnsemblePages::Dichotomy(const TPage& APage, int32_t& APosition, int32_t ABorneBasse) const {
  // On an empty set haut is -1, so the loop never runs and FItems, perhaps null, is not read.
  int32_t bas = std::max(0, ABorneBasse), haut = FCount - 1;
  while (bas <= haut) {
    const int32_t milieu = (bas + haut) / 2;
    const TPage& page = (*FItems)[std::size_t(milieu)];
    if (page == APage) {
      APosition = milieu;
      return true;
    }
    if (page < APage)
      bas = milieu + 1;
    else
      haut = milieu - 1;
  }
  APosition = bas;
  return false;
}

bool TypeEnsemblePages::Add(const TPage& APage) {
  int32_t position = FCount;
  // A page above the last one skips the search and goes at the end. A duplicate leaves here,
  // before the array is copied or grown.
  if (FCount > 0 && !(APage > (*FItems)[std::size_t(FCount - 1)]) && Dichotomy(APage, position)) return false;
  PreparerAjout();
  std::vector<TPage>& items = *FItems;
  // Moves from the back because the ranges overlap: adding 2 to 1, 3 moves 3 from position 1 to 2.
  std::move_backward(items.begin() + position, items.begin() + FCount, items.begin() + FCount + 1);
  items[std::size_t(position)] = APage;
  ++FCount;
  return true;
}

bool TypeEnsemblePages::Contains(const TPage& APage) const {
  int32_t position = 0;
  return Dichotomy(APage, position);
}

const TPage& TypeEnsemblePages::Items(int32_t AIndice) const {
  const int64_t indice = AIndice < 0 ? int64_t(AIndice) + FCount : AIndice;
  if (indice < 0 || indice >= FCount) throw std::out_of_range(Exception_RS_VerificationEtendue().toStdString());
  // The reference points into the array, so a later Add to this set may leave it dangling.
  return (*FItems)[std::size_t(indice)];
}

std::vector<TPage> TypeEnsemblePages::Pages() const { return std::vector<TPage>(begin(), end()); }

// ---------------------------------------------------------------------------
// Documents

bool TDocument::AjouterPage(int32_t ANumeroPage, TPrinterOrientation AOrientation) {
  TPage page;
  page.Init(ANumeroPage, AOrientation);
  return FPages.Add(page);
}

QString TDocument::NomEnAscii() const { return NomFichierValide(FNom); }

TListeDocuments::TListeDocuments() : FDocumentUnique(QString()) {}

void TListeDocuments::Clear() {
  FListeDocuments.clear();
  // A new set rather than Clear: the single document's array of pages goes too.
  FDocumentUnique = TDocument(QString());
  FNumeroPremierePage = 0;
  FNumeroDernierePage = 0;
}

bool TListeDocuments::AjouterPage(const QString& ANom, int32_t ANumeroPage, TPrinterOrientation AOrientation) {
  if (FNumeroPremierePage == 0) FNumeroPremierePage = 1;
  QString nom = Trim(ANom);
  if (nom.isEmpty()) nom = ChainesImpression_RS_DocumentSansNom();
  TPage page;
  page.Init(ANumeroPage, AOrientation);
  // Tested before the name is looked up, so a refused page leaves no empty document behind.
  for (const std::unique_ptr<TDocument>& document : FListeDocuments)
    if (document->Pages().Contains(page)) return false;
  TDocument* document = nullptr;
  for (const std::unique_ptr<TDocument>& d : FListeDocuments)
    if (d->Nom() == nom) {
      document = d.get();
      break;
    }
  // Each document is allocated apart, so pointers from GetValeur outlast growth of the list, until
  // Clear.
  if (!document) document = FListeDocuments.emplace_back(std::make_unique<TDocument>(nom)).get();
  const bool ajoutee = document->AjouterPage(ANumeroPage, AOrientation);
  FDocumentUnique.AjouterPage(ANumeroPage, AOrientation);
  // Filing page 6 after the range was cut to end at 2 makes it end at 6 again.
  FNumeroDernierePage = std::max(FNumeroDernierePage, ANumeroPage);
  return ajoutee;
}

void TListeDocuments::SetPremierePage(int32_t AValeur) {
  if (AValeur <= 0) AValeur = 1;
  // Done after the lower bound, so with no pages filed the result is 0, not 1.
  AValeur = std::min(AValeur, NombrePagesTotal());
  FNumeroPremierePage = AValeur;
  FNumeroDernierePage = std::max(FNumeroDernierePage, AValeur);
}

void TListeDocuments::SetDernierePage(int32_t AValeur) {
  if (AValeur <= 0) AValeur = 1;
  AValeur = std::min(AValeur, NombrePagesTotal());
  FNumeroDernierePage = AValeur;
  FNumeroPremierePage = std::min(FNumeroPremierePage, AValeur);
}

int32_t TListeDocuments::NombrePagesTotal() const {
  int32_t total = 0;
  for (const std::unique_ptr<TDocument>& document : FListeDocuments) total += document->Pages().Count();
  return total;
}

int32_t TListeDocuments::NombrePagesDocumentCourant() const {
  return FListeDocuments.empty() ? 0 : FListeDocuments.back()->Pages().Count();
}

TDocument* TListeDocuments::GetValeur(int32_t AIndice) const {
  if (AIndice < 0 || AIndice >= Count()) return nullptr;
  return FListeDocuments[std::size_t(AIndice)].get();
}

}  // namespace ks
