/*
 * Checks the level counter and copy chain through a small counter class, then the one-per-class
 * rule of the collection, then the call order of the initial-records runner. The counter and the
 * journalling manager record which hooks ran, so the tests compare values and call sequences.
 */
#include "database/xi/ObjetTransactionnel.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

// A counter that follows the levels.
class TCompteur : public TObjetTransactionnel {
  KS_CLASSE(TCompteur, TObjetTransactionnel)
 public:
  void Changer(int32_t AValeur, const QString& ANom = {}) {
    // Must come before the assignments, or the copy would hold the new value and a rollback would
    // restore nothing.
    Sauvegarder();
    Valeur = AValeur;
    Nom = ANom;
  }
  void AffecterDepuis(const TObjetTransactionnel& ASource) override {
    // The cast holds because the copies passed here come from CopierEtat, which creates a
    // TCompteur.
    const auto& source = static_cast<const TCompteur&>(ASource);
    Valeur = source.Valeur;
    Nom = source.Nom;
  }
  void AnnulerSansSauvegarde() override { ++AnnulationsSansSauvegarde; }
  void LibererSauvegarde() override { ++SauvegardesLiberees; }

  int32_t Valeur = 0;
  QString Nom;
  // Neither copied nor restored, so the count survives rollbacks.
  int AnnulationsSansSauvegarde = 0;
  static inline int SauvegardesLiberees = 0;

 protected:
  Detenu<TObjetTransactionnel> CopierEtat() const override {
    auto copie = NouveauDetenu<TCompteur>();
    copie->Valeur = Valeur;
    copie->Nom = Nom;
    return copie;
  }
};

TEST(ObjetTransactionnel, NiveauxFusionnesCommitEnChaineEtRollback) {
  auto c = NouveauDetenu<TCompteur>();
  c->InitTrans();
  c->InitTrans();
  c->Changer(1, "un");
  EXPECT_EQ(c->NbTransEnAttente(), 0) << "one copy for the two levels";
  // Only lowers the copy's count from 1 to 0; the next Commit finds 0 and releases the copy.
  c->Commit();
  EXPECT_NE(c->Sauvegarde(), nullptr) << "the merged enclosing level is still open";
  c->Commit();
  EXPECT_EQ(c->Sauvegarde(), nullptr);
  EXPECT_EQ(c->Valeur, 1);

  c->InitTrans();
  c->Changer(2, "deux");
  c->InitTrans();
  // The chain is now the copy with 2, then the copy with 1, and each Rollback below takes one off.
  c->Changer(3, "trois");
  c->Rollback();
  EXPECT_EQ(c->Valeur, 2);
  EXPECT_EQ(c->Nom, "deux");
  c->Rollback();
  EXPECT_EQ(c->Valeur, 1);
  EXPECT_EQ(c->Nom, "un");

  c->InitTrans();
  c->Changer(4);
  c->InitTrans();
  c->Changer(5);
  // Drops the copy holding 4 and makes the one holding 1 current again, so the Rollback goes
  // straight from 5 to 1.
  c->Commit();
  c->Rollback();
  EXPECT_EQ(c->Valeur, 1) << "inner commit, outer rollback";

  // No level is open here, so this reaches AnnulerSansSauvegarde.
  c->Rollback();
  EXPECT_EQ(c->AnnulationsSansSauvegarde, 1);
  c->InitTrans();
  c->Changer(6);
  c.reset();  // an open level is rolled back; no copy leaks (asan)
}

TEST(CollectionSingletons, UnParClasseVisitesDansLOrdre) {
  TCollectionSingletonsTransactionnels collection;
  auto detenu = NouveauDetenu<TCompteur>();
  TCompteur* c = detenu.get();
  collection.Ajouter(std::move(detenu));
  Detenu<TObjetTransactionnel> second = NouveauDetenu<TCompteur>();
  EXPECT_THROW(collection.Ajouter(std::move(second)), EListError);
  EXPECT_NE(second, nullptr) << "refused: still the caller's";
  EXPECT_EQ(collection.Singleton(TCompteur::Class()), c);
  // The stored object derives from this class, yet the lookup wants the exact class.
  EXPECT_EQ(collection.Singleton(TObjetTransactionnel::Class()), nullptr);
  // The level is opened on the object itself; the collection's Rollback reaches the same object
  // and restores 0.
  c->InitTrans();
  c->Changer(9);
  collection.Rollback();
  EXPECT_EQ(c->Valeur, 0);
}

class TGestionnaireEssai : public TGestionnaireArticlesInitiaux {
  KS_CLASSE(TGestionnaireEssai, TGestionnaireArticlesInitiaux)
 public:
  QStringList* Journal = nullptr;
  bool Echouer = false;
  void AvantArticlesInitiaux(bool f) override { *Journal << QString("Avant(%1)").arg(f); }
  // Journals before throwing, so a failed run still shows its Creer entry.
  void CreerArticlesInitiaux(bool f) override {
    *Journal << QString("Creer(%1)").arg(f);
    if (Echouer) throw Exception("échec");
  }
  void ApresArticlesInitiaux(int32_t n) override { *Journal << QString("Apres(%1)").arg(n); }
};

TEST(ArticlesInitiaux, AvantCreerPuisApresSeulementSansLeDrapeau) {
  struct L {
    int32_t v;
  };
  const auto detenue = NouveauDetenu<TXi<L>>();
  TXi<L>& table = *detenue;
  // This single record is the count that Apres receives, hence "Apres(1)".
  table.Creer(L{1});
  QStringList journal;
  const Ptr<TGestionnaireEssai> g = Nouveau<TGestionnaireEssai>();
  g->Journal = &journal;
  Ptr<IGestionnaireArticlesInitiaux> gestionnaire(g);
  ExecuterGestionnaireArticlesInitiaux(gestionnaire.get(), table, false);
  ExecuterGestionnaireArticlesInitiaux(gestionnaire.get(), table, true);
  // The third run throws in Creer: Apres is skipped and no exception reaches the test.
  g->Echouer = true;
  ExecuterGestionnaireArticlesInitiaux(gestionnaire.get(), table, false);
  EXPECT_EQ(journal, (QStringList{"Avant(0)", "Creer(0)", "Apres(1)", "Avant(1)", "Creer(1)", "Avant(0)", "Creer(0)"}));
}

}  // namespace
}  // namespace ks
