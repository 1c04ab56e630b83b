/*
 * Exercises the cursor on a small table of three cards with a unique index by name and a filtered
 * index of the visible ones. Tests move through the indexes or change the table, then check the
 * current number, the window, and the result left for the thread. The last two cover the
 * separation of results between threads and the destruction of a table with a level still open.
 */
#include "database/xi/XiCourant.h"

#include <gtest/gtest.h>

#include <thread>

namespace ks::essai {
struct TypeCarte {
  QString Nom;
  // No index reads this field, so tests change it freely to tell a reloaded window from an edited
  // one.
  int32_t Valeur;
  bool Visible;
};
KS_TYPE_RECORD(TypeCarte, Nom, Valeur, Visible)
}  // namespace ks::essai

namespace ks {
namespace {

using essai::TypeCarte;
using TableCartes = TXiCourantT<TypeCarte>;
using IndexCartes = TIndexComparaison<TypeCarte>;

TypeCarte C(const QString& nom, int32_t valeur = 0, bool visible = true) { return TypeCarte{nom, valeur, visible}; }

// The comparator passes to the hook, and the index belongs to the table; the pointer returned is
// only for use while the table lives.
IndexCartes* CreerIndex(TableCartes& t, const TDeclIndex& mode) {
  auto comparateur = std::make_unique<TComparateurChamps>();
  comparateur->CreerDepuisChamps({"Nom"}, *t.GetInfosChamps());
  return t.NouveauHook<IndexCartes>(nullptr, mode, std::move(comparateur));
}

// Three cards numbered d = 1, f = 2, b = 3: by name, b (3), d (1), f (2); f is not visible.
class Curseur : public ::testing::Test {
 protected:
  Curseur() {
    t.Creer(C("d", 10));
    t.Creer(C("f", 20, false));
    t.Creer(C("b", 30));
  }
  // Visible matters here: the empty record has it false, while a card built by C has it true by
  // default.
  bool FenetreVide() { return t.Fenetre().Nom.isEmpty() && t.Fenetre().Valeur == 0 && !t.Fenetre().Visible; }

  // Members are initialised in this order, and the ones below all reach into the table, so it
  // comes first. The constructor body runs last: the cards are created with both indexes and the
  // manager already in place.
  const Detenu<TableCartes> tableT = NouveauDetenu<TableCartes>();
  TableCartes& t = *tableT;
  IndexCartes* noms = CreerIndex(t, GetDeclIndexStandard(true));
  IndexCartes* visibles = CreerIndex(t, CreerDeclIndex(t, "Visible", true));  // b and d
  TGestionCourant_& c = *t.GestionCourant();
};

TEST_F(Curseur, ChercherPlaceSurLaCleOuLaSuivante) {
  struct Cas {
    const char* cle;
    int32_t rang;
    int32_t resultat;
    uint32_t numero;
    const char* nomLu;
  };
  const Cas cas[] = {
      {"d", 2, 1, 1, "d"},  // equal to an entry
      {"D", 2, 1, 1, "d"},  // equal for the index's comparison
      {"c", 2, 2, 1, "d"},  // between b and d: the next one
      {"a", 1, 2, 3, "b"},  // below all
      {"g", 4, 0, 0, ""},   // above all: nothing
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.cle);
    // No card holds 99, so the value check below fails if only the name was replaced. Setting the
    // window on each turn also makes the cases independent of one another.
    t.Fenetre() = C(k.cle, 99);
    EXPECT_EQ(c.Chercher(noms), k.rang);
    EXPECT_EQ(ResultatDerniereOperationXi(), k.resultat);
    EXPECT_EQ(t.Statut(), k.resultat);
    EXPECT_EQ(c.NumeroArticleCourant(), k.numero);
    EXPECT_EQ(t.Fenetre().Nom, k.nomLu);
    if (k.numero)
      EXPECT_EQ(t.Fenetre().Valeur, t.Lire(k.numero).Valeur) << "the window holds the record found";
    else
      EXPECT_TRUE(FenetreVide());
  }
}

TEST_F(Curseur, AvancerEtReculerLeLongDUnIndex) {
  EXPECT_TRUE(c.AccederAuPremier(noms));
  EXPECT_EQ(c.NumeroArticleCourant(), 3u);
  EXPECT_EQ(ResultatDerniereOperationXi(), 2) << "the empty window held another key";
  EXPECT_EQ(c.IndexCourant(), noms);
  EXPECT_TRUE(c.Avancer(noms));
  EXPECT_EQ(c.NumeroArticleCourant(), 1u);
  EXPECT_TRUE(c.Avancer(noms));
  EXPECT_EQ(c.NumeroArticleCourant(), 2u);

  // From f at rank 3 this asks for rank 4, which does not exist.
  EXPECT_FALSE(c.Avancer(noms)) << "beyond the last rank";
  EXPECT_EQ(c.NumeroArticleCourant(), 0u);
  EXPECT_EQ(ResultatDerniereOperationXi(), 0);
  EXPECT_TRUE(FenetreVide());

  EXPECT_TRUE(c.Reculer(noms)) << "from no article in the index: the last rank";
  EXPECT_EQ(c.NumeroArticleCourant(), 2u);
  // From f at rank 3, two steps back pass d at rank 2 and reach b at rank 1.
  EXPECT_TRUE(c.Reculer(noms));
  EXPECT_TRUE(c.Reculer(noms));
  EXPECT_EQ(c.NumeroArticleCourant(), 3u);
  EXPECT_FALSE(c.Reculer(noms)) << "before rank 1";
  EXPECT_EQ(c.NumeroArticleCourant(), 0u);
  EXPECT_TRUE(FenetreVide());

  EXPECT_TRUE(c.AccederAuPremier(t.IndexCreation()));
  EXPECT_EQ(c.NumeroArticleCourant(), 1u);
  EXPECT_EQ(ResultatDerniereOperationXi(), 1) << "the creation order has no key to differ";
  EXPECT_TRUE(c.AccederAuDernier(t.IndexCreation()));
  EXPECT_EQ(c.NumeroArticleCourant(), 3u);

  EXPECT_TRUE(c.AccederAuPremier(visibles));
  EXPECT_FALSE(c.AccederAuDernier(visibles)) << "two entries: nothing at rank NombreArticles() = 3";
  EXPECT_EQ(c.NumeroArticleCourant(), 0u);
}

TEST_F(Curseur, SauverPuisRestaurerRevientALArticleSauve) {
  c.Acceder(1);
  c.Sauver();
  c.Acceder(2);
  c.Sauver();
  // Moves away to b, so that the restore has something to undo and a current index to forget.
  c.AccederAuPremier(noms);
  EXPECT_TRUE(c.Restaurer());
  EXPECT_EQ(c.NumeroArticleCourant(), 2u);
  // The window held b and receives f, yet the result is 1: a restore goes by number and compares
  // no key.
  EXPECT_EQ(ResultatDerniereOperationXi(), 1);
  EXPECT_EQ(c.IndexCourant(), nullptr);
  EXPECT_TRUE(c.Restaurer());
  EXPECT_EQ(c.NumeroArticleCourant(), 1u);
  EXPECT_EQ(t.Fenetre().Nom, "d");

  // An edit that exists only in the window: any reload of article 1 would bring back 10.
  t.Fenetre().Valeur = 55;
  EXPECT_FALSE(c.Restaurer()) << "the stack is empty";
  EXPECT_EQ(c.NumeroArticleCourant(), 1u);
  EXPECT_EQ(t.Fenetre().Valeur, 55) << "an empty stack changes nothing";

  c.Sauver();
  // Deleting an article does not take its number off the stack, so the pop below still succeeds.
  t.Supprimer(1);
  EXPECT_TRUE(c.Restaurer()) << "a number was popped...";
  EXPECT_EQ(c.NumeroArticleCourant(), 0u) << "...but its article has gone";
  EXPECT_EQ(ResultatDerniereOperationXi(), 0);
}

TEST_F(Curseur, LaPileGranditDeMoitiePlusUn) {
  // The numbers run 2, 3, 1 and repeat, so neighbouring entries differ and a wrong pop order
  // shows. The eleventh push is the one that grows the stack.
  for (uint32_t n = 1; n <= 12; ++n) {
    c.Acceder(n % 3 + 1);
    c.Sauver();
  }
  EXPECT_EQ(c.PileSauvegarde().Count(), 12);
  EXPECT_EQ(c.PileSauvegarde().Capacite(), 16) << "10, then 10 + 5 + 1";
  for (uint32_t n = 12; n >= 1; --n) {
    ASSERT_TRUE(c.Restaurer());
    EXPECT_EQ(c.NumeroArticleCourant(), n % 3 + 1);
  }
  EXPECT_FALSE(c.Restaurer());
}

TEST_F(Curseur, LesChangementsDeLaTableSuiventLArticleCourant) {
  t.Fenetre() = C("d");
  c.Chercher(noms);
  ASSERT_EQ(c.NumeroArticleCourant(), 1u);
  // The record is a separate one, so the table has to copy it into the window.
  EXPECT_TRUE(t.Modifier(1, C("d", 42)));
  EXPECT_EQ(t.Fenetre().Valeur, 42) << "the change of the current article reaches the window";
  EXPECT_EQ(c.IndexCourant(), nullptr);
  EXPECT_EQ(ResultatDerniereOperationXi(), StatutFait);

  t.Fenetre().Valeur = 7;
  // Here the record passed is the window itself, the case in which the table makes no copy.
  EXPECT_TRUE(t.Modifier(1, t.Fenetre()));
  EXPECT_EQ(t.Lire(1).Valeur, 7) << "the window written back";
  EXPECT_TRUE(t.Modifier(2, C("f", 21)));
  EXPECT_EQ(t.Fenetre().Valeur, 7) << "another article leaves the window";
  // Article 3 already has the name b, so the unique index refuses; the window must keep d.
  EXPECT_FALSE(t.Modifier(1, C("b")));
  EXPECT_EQ(ResultatDerniereOperationXi(), StatutModificationRefusee);
  EXPECT_EQ(t.Fenetre().Nom, "d");

  // Never written to the table, so the reload returns to the 7 stored earlier.
  t.Fenetre().Valeur = 1000;
  EXPECT_TRUE(c.AnnulerModifications());
  EXPECT_EQ(t.Fenetre().Valeur, 7);
  EXPECT_EQ(ResultatDerniereOperationXi(), 1);

  EXPECT_FALSE(t.Supprimer(9));
  EXPECT_EQ(ResultatDerniereOperationXi(), StatutSuppressionInexistant);
  EXPECT_EQ(c.NumeroArticleCourant(), 1u);
  EXPECT_TRUE(t.Supprimer(3));
  EXPECT_EQ(c.NumeroArticleCourant(), 1u) << "another article leaves the cursor";
  EXPECT_TRUE(t.Supprimer(1));
  EXPECT_EQ(c.NumeroArticleCourant(), 0u);
  EXPECT_TRUE(FenetreVide());

  c.Acceder(2);
  // Article 2 is current and listed, but still exists because the deletion stopped before it; the
  // cursor must not move.
  EXPECT_EQ(t.SupprimerListe({9, 2}), 9u) << "stops at 9: 2 stays";
  EXPECT_EQ(c.NumeroArticleCourant(), 2u);
  EXPECT_EQ(t.SupprimerListe({2}), 0u);
  EXPECT_EQ(c.NumeroArticleCourant(), 0u);
  EXPECT_TRUE(FenetreVide());

  c.Acceder(t.Creer(C("x", 1)));
  t.Vider();
  EXPECT_EQ(c.NumeroArticleCourant(), 0u);
  EXPECT_TRUE(FenetreVide());
}

TEST_F(Curseur, CreerEtAccederPuisRollbackDeLaCreation) {
  // Sets a current index, so that finding nil after the creation proves it was forgotten.
  c.Chercher(noms);
  t.InitTrans();
  t.Fenetre() = C("c", 5);
  EXPECT_EQ(c.CreerEtAcceder(), 4u);
  EXPECT_EQ(c.NumeroArticleCourant(), 4u);
  EXPECT_EQ(c.IndexCourant(), nullptr);
  EXPECT_EQ(ResultatDerniereOperationXi(), StatutCree);
  // Article 4 was created inside the level, so the reload that follows the rollback finds nothing
  // and leaves 0.
  t.Rollback();
  EXPECT_FALSE(t.ArticleExiste(4));
  EXPECT_EQ(c.NumeroArticleCourant(), 0u);
  EXPECT_TRUE(FenetreVide());
  EXPECT_EQ(ResultatDerniereOperationXi(), 0);

  c.Acceder(1);
  t.InitTrans();
  // The window first takes 99 with this change; the rollback has to bring 10 back.
  t.Modifier(1, C("d", 99));
  t.Rollback();
  EXPECT_EQ(t.Fenetre().Valeur, 10) << "the window follows the rolled-back record";
  EXPECT_EQ(ResultatDerniereOperationXi(), 1);

  // The index by name ignores case, so B collides with card b.
  t.Fenetre() = C("B");
  EXPECT_EQ(c.CreerEtAcceder(), 0u) << "the unique index refuses b";
  EXPECT_EQ(ResultatDerniereOperationXi(), StatutCreationRefusee);
  // The refused card is still in the window, but the current article remains the one reached
  // before.
  EXPECT_EQ(c.NumeroArticleCourant(), 1u);
}

TEST_F(Curseur, LeResultatEstPropreAChaqueThread) {
  // Between b and d, so the result is 2: neither a new thread's 0 nor the 1 the other thread will
  // produce.
  t.Fenetre() = C("c");
  c.Chercher(noms);
  ASSERT_EQ(ResultatDerniereOperationXi(), 2);
  int32_t auDepart = -1, apres = -1;
  std::thread autre([&] {
    // Read before any cursor operation in this thread, to see its initial value.
    auDepart = ResultatDerniereOperationXi();
    const auto tableU = NouveauDetenu<TableCartes>();
    TableCartes& u = *tableU;
    u.Creer(C("z"));
    u.GestionCourant()->Acceder(1);
    apres = ResultatDerniereOperationXi();
  });
  // The thread writes to these locals by reference, so they are read only once it has ended.
  autre.join();
  EXPECT_EQ(auDepart, 0);
  EXPECT_EQ(apres, 1);
  EXPECT_EQ(ResultatDerniereOperationXi(), 2);
}

TEST(XiCourant, SeLibereAvecUnNiveauOuvertEtUnArticleCourant) {
  // Run under the asan preset: the manager goes before the table's last rollback.
  auto t = NouveauDetenu<TableCartes>();
  t->Creer(C("a"));
  t->InitTrans();
  t->Fenetre() = C("b", 2);
  // Leaves an article current that exists only in the open level, so undoing that level during
  // destruction concerns the cursor.
  t->GestionCourant()->CreerEtAcceder();
  t.reset();

  // The base class makes no manager, so creation has to work with GestionCourant answering nil.
  const auto sansGestion = NouveauDetenu<TXiCourant>(DecrireArticle<TypeCarte>());
  EXPECT_EQ(sansGestion->GestionCourant(), nullptr);
  const TypeCarte carte = C("a");
  EXPECT_EQ(sansGestion->Creer(&carte), 1u);
}

}  // namespace
}  // namespace ks
