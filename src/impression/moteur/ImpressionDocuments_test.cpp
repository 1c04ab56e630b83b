/*
 * Checks the page set and the document list through their public methods, with small runs of
 * pages, some filed out of order. Numeros reduces a set to its numbers in iteration order, so one
 * comparison covers sorting, duplicates and losses. Inside the longer tests the steps share one
 * object, and an expectation rests on the calls before it.
 */
#include "impression/moteur/ImpressionDocuments.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ks {
namespace {

using P = TPrinterOrientation;

TPage Page(int32_t ANumero, P AOrientation = P::poPortrait) {
  TPage page;
  page.Init(ANumero, AOrientation);
  return page;
}

std::vector<int32_t> Numeros(const TypeEnsemblePages& AEnsemble) {
  std::vector<int32_t> numeros;
  for (const TPage& page : AEnsemble) numeros.push_back(page.FNumeroPage);
  return numeros;
}

TEST(EnsemblePages, TriSansDoublonsEtPositions) {
  TypeEnsemblePages pages;
  // The order 3, 1, 2, 10 covers an empty set, the front, the middle and the end.
  EXPECT_TRUE(pages.Add(Page(3)));
  EXPECT_TRUE(pages.Add(Page(1, P::poLandscape)));
  EXPECT_TRUE(pages.Add(Page(2)));
  EXPECT_TRUE(pages.Add(Page(10)));
  // A page of a number already there, whatever its orientation: refused.
  EXPECT_FALSE(pages.Add(Page(2, P::poLandscape)));
  EXPECT_EQ(Numeros(pages), (std::vector<int32_t>{1, 2, 3, 10}));
  EXPECT_EQ(pages.Items(0).FOrientation, P::poLandscape);
  EXPECT_EQ(pages.Items(1).FOrientation, P::poPortrait);
  EXPECT_TRUE(pages.Contains(Page(10)));
  EXPECT_FALSE(pages.Contains(Page(4)));
  int32_t position = -1;
  EXPECT_FALSE(pages.Dichotomy(Page(5), position));
  // The lower bound goes from 0 to 2 to 3 as pages 2 and 3 prove too low; 10 is too high, which
  // ends the search.
  EXPECT_EQ(position, 3);
  EXPECT_TRUE(pages.Dichotomy(Page(3), position));
  EXPECT_EQ(position, 2);
  // Page 1 is at position 0, below the bound, so it is missed and the bound itself comes back.
  EXPECT_FALSE(pages.Dichotomy(Page(1), position, 1));  // searched from position 1 on
  EXPECT_EQ(position, 1);
  // Negative positions count from the end; outside the set, a range error.
  EXPECT_EQ(pages.Items(-1).FNumeroPage, 10);
  EXPECT_EQ(pages.Items(-4).FNumeroPage, 1);
  // With four pages, -4 to 3 are valid, so 4 and -5 are the nearest misses.
  for (const int32_t hors : {4, -5, 1000}) {
    try {
      pages.Items(hors);
      ADD_FAILURE() << hors;
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Erreur de vérification d'étendue") << hors;
    }
  }
  std::vector<int32_t> inverse;
  for (auto it = pages.rbegin(); it != pages.rend(); ++it) inverse.push_back(it->FNumeroPage);
  EXPECT_EQ(inverse, (std::vector<int32_t>{10, 3, 2, 1}));
  EXPECT_EQ(pages.Pages().size(), 4u);
  // Emptied, the array stays.
  pages.Clear();
  EXPECT_EQ(pages.Count(), 0);
  EXPECT_EQ(pages.Capacite(), 8);
  EXPECT_TRUE(pages.Pages().empty());
}

TEST(EnsemblePages, CroissanceEtCopieAuChangement) {
  TypeEnsemblePages pages;
  std::vector<int32_t> capacites;
  for (int32_t n = 1; n <= 19; ++n) {
    pages.Add(Page(n));
    if (capacites.empty() || capacites.back() != pages.Capacite()) capacites.push_back(pages.Capacite());
  }
  // The 9th page needs 8 + 4 places, the 13th 12 + 6 and the 19th 18 + 9, so 19 pages are the
  // fewest that show four sizes.
  EXPECT_EQ(capacites, (std::vector<int32_t>{8, 12, 18, 27}));
  // A copy changed leaves its original as it was, and the other way round.
  TypeEnsemblePages copie = pages;
  // The array has 27 places for 19 pages, so it is sharing, not lack of room, that forces the
  // copy.
  EXPECT_TRUE(copie.Add(Page(0)));
  EXPECT_EQ(pages.Count(), 19);
  EXPECT_EQ(pages.Items(0).FNumeroPage, 1);
  EXPECT_EQ(copie.Items(0).FNumeroPage, 0);
  TypeEnsemblePages autre = pages;
  pages.Add(Page(50));
  EXPECT_EQ(autre.Count(), 19);
  EXPECT_FALSE(autre.Contains(Page(50)));
  // Emptying a copy leaves the other's pages.
  autre.Clear();
  EXPECT_EQ(pages.Count(), 20);
  // Adding 50 gave pages an array of its own, so page 7 written at position 0 here does not reach
  // it.
  EXPECT_TRUE(autre.Add(Page(7)));
  EXPECT_EQ(pages.Items(6).FNumeroPage, 7);
  EXPECT_EQ(pages.Count(), 20);
}

TEST(ListeDocuments, PagesRangeesParDocument) {
  TListeDocuments liste;
  EXPECT_EQ(liste.NumeroPremierePage(), 0);
  EXPECT_EQ(liste.NombrePagesDocumentCourant(), 0);
  EXPECT_TRUE(liste.AjouterPage(QStringLiteral("A"), 3, P::poPortrait));
  EXPECT_EQ(liste.NumeroPremierePage(), 1);
  EXPECT_EQ(liste.NumeroDernierePage(), 3);
  // Page 3 again under another name: kept in "A" only.
  EXPECT_FALSE(liste.AjouterPage(QStringLiteral("B"), 3, P::poPortrait));
  EXPECT_EQ(liste.Count(), 1);
  EXPECT_TRUE(liste.AjouterPage(QStringLiteral("  A\t"), 1, P::poLandscape));
  EXPECT_TRUE(liste.AjouterPage(QStringLiteral("a"), 2, P::poPortrait));  // names compare exactly
  EXPECT_TRUE(liste.AjouterPage(QStringLiteral(" "), 5, P::poPortrait));
  // A blank and a null name both trim to empty and share one document.
  EXPECT_TRUE(liste.AjouterPage(QString(), 4, P::poPortrait));
  // Stops the test here if a document is missing, since the next lines dereference what GetValeur
  // returns.
  ASSERT_EQ(liste.Count(), 3);
  EXPECT_EQ(liste.GetValeur(0)->Nom(), QStringLiteral("A"));
  EXPECT_EQ(Numeros(liste.GetValeur(0)->Pages()), (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(liste.GetValeur(1)->Nom(), QStringLiteral("a"));
  EXPECT_EQ(liste.GetValeur(2)->Nom(), QStringLiteral("DocumentSansNom"));
  EXPECT_EQ(Numeros(liste.GetValeur(2)->Pages()), (std::vector<int32_t>{4, 5}));
  EXPECT_EQ(liste.GetValeur(3), nullptr);
  EXPECT_EQ(liste.GetValeur(-1), nullptr);
  EXPECT_EQ(Numeros(liste.DocumentUnique().Pages()), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_EQ(liste.NombrePagesTotal(), 5);
  EXPECT_EQ(liste.NombrePagesDocumentCourant(), 2);
  EXPECT_EQ(liste.NumeroDernierePage(), 5);
  // The range, clamped to the pages.
  liste.SetPremierePage(0);
  EXPECT_EQ(liste.NumeroPremierePage(), 1);
  liste.SetDernierePage(40);
  EXPECT_EQ(liste.NumeroDernierePage(), 5);
  liste.SetDernierePage(2);
  // 4 is above the last page 2, so the last page is raised with it.
  liste.SetPremierePage(4);
  EXPECT_EQ(liste.NumeroPremierePage(), 4);
  EXPECT_EQ(liste.NumeroDernierePage(), 4);
  // -3 becomes 1, and the first page comes down from 4.
  liste.SetDernierePage(-3);
  EXPECT_EQ(liste.NumeroDernierePage(), 1);
  EXPECT_EQ(liste.NumeroPremierePage(), 1);
  liste.Clear();
  EXPECT_EQ(liste.Count(), 0);
  EXPECT_EQ(liste.DocumentUnique().Pages().Count(), 0);
  EXPECT_EQ(liste.NumeroPremierePage(), 0);
  EXPECT_EQ(liste.NumeroDernierePage(), 0);
}

TEST(ListeDocuments, NomEnAscii) {
  EXPECT_EQ(TDocument(QStringLiteral("Emploi du temps: 3ème B?")).NomEnAscii(),
            QStringLiteral("Emploi_du_temps_3eme_B"));
  // Unlike the spaces above, these characters vanish without an underscore.
  EXPECT_EQ(TDocument(QStringLiteral("a/b\\c<d>|e*f\"g~h,i")).NomEnAscii(), QStringLiteral("abcdefghi"));
}

}  // namespace
}  // namespace ks
