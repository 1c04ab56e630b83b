// The derived caches beside a persisted planning base: the base's transaction
// step gives each transaction the caches' infos, and the base file's events
// reach the caches until the persisted base goes.
#include <gtest/gtest.h>

#include "database/base/TransactionBase.h"
#include "database/netbase/NetBase.h"
#include "database/xi/ObjetTransactionnel.h"
#include "model/base/CachesBaseKS.h"
#include "model/caches/CacheEffectifCalcule.h"
#include "model/caches/CacheLiens.h"
#include "model/caches/GestionSeanceDeService.h"
#include "model/stockage/NetBaseKS.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks {
namespace {

TEST(CacheLiensStockage, TransactionsEtEvenementsDeLaBaseStockee) {
  essai::TStandNetBaseKS stand;
  TBaseXiKS& base = *stand.Base.Base;
  TCacheLiens* cache = CreerCacheLiensKS(base, &stand.NetBase->Gestionnaire(), nullptr, nullptr);
  ASSERT_EQ(base.GetCacheLiens(), cache);
  Ptr<TParticipantTransactionCacheLiens> participant = Nouveau<TParticipantTransactionCacheLiens>(&base);
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheLiens, participant.get());
  // Two TD groups outside any partition (the same class: none), and a part link between them.
  uint32_t tds[2];
  for (uint32_t& td : tds) {
    TypeRessource r;
    base.XiRessource()->InitialiserArticle(r, TypeGenreRessource::TD);
    r.Nom = QStringLiteral("TD%1").arg(&td - tds);
    td = base.XiRessource()->CreerArticle(r);
  }
  TypeLiensPartie partie{0, tds[0], tds[1]};
  base.XiLiensPartie()->CreerArticle(partie);
  // The end of a reading computes everything.
  InvocateurEvenementNetBase(stand.NetBase->Gestionnaire())
      .Invoquer(stand.NetBase.get(), TypeEvenementNetBase::evt_FinLectureBase);
  ASSERT_EQ(cache->XiLiensCalcules()->NombreArticles(), 1);
  {
    Ptr<ITransactionBase> transaction;
    stand.NetBase->CreerTransaction(false, transaction);
    ASSERT_TRUE(transaction);
    EXPECT_NE(transaction->GetInfoSupplementaire(QStringLiteral("TInfosTransactionCacheLiens")), nullptr);
    cache->XiLiensCalcules()->Vider();
    transaction->Rollback();
  }
  EXPECT_EQ(cache->XiLiensCalcules()->NombreArticles(), 1);
  EXPECT_TRUE(cache->IlExisteUnLienManuelEntreLesRessources(tds[1], tds[0]));
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheLiens, nullptr);
}

TEST(CacheLiensStockage, SeancesEtEffectifsDansLesTransactionsDeLaBaseStockee) {
  essai::TStandNetBaseKS stand;
  TBaseXiKS& base = *stand.Base.Base;
  TGestionSeanceDeService* seances = CreerGestionSeanceDeServiceKS(base, &stand.NetBase->Gestionnaire(), nullptr);
  TCacheEffectifCalcule* effectifs = CreerCacheEffectifCalculeKS(base, &stand.NetBase->Gestionnaire(), nullptr);
  Ptr<TParticipantTransactionCompagnonKS> participantSeances =
      Nouveau<TParticipantTransactionCompagnonKS>(&base, &InfosTransactionSeancesKS);
  Ptr<TParticipantTransactionCompagnonKS> participantEffectifs =
      Nouveau<TParticipantTransactionCompagnonKS>(&base, &InfosTransactionEffectifsKS);
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptGestionSeanceDeService,
                                                participantSeances.get());
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheEffectifCalcule,
                                                participantEffectifs.get());
  InvocateurEvenementNetBase(stand.NetBase->Gestionnaire())
      .Invoquer(stand.NetBase.get(), TypeEvenementNetBase::evt_FinLectureBase);
  const int32_t periodes = effectifs->XiEffectifCalcule()->NombreArticles();
  {
    Ptr<ITransactionBase> transaction;
    stand.NetBase->CreerTransaction(false, transaction);
    ASSERT_TRUE(transaction);
    EXPECT_NE(transaction->GetInfoSupplementaire(QStringLiteral("TInfosTransactionGestionSeanceDeService")), nullptr);
    EXPECT_NE(transaction->GetInfoSupplementaire(QStringLiteral("TInfosTransactionCacheEffectifCalcule")), nullptr);
    seances->XiSeanceDeService()->CoursModifies().Add(7);
    TypeEffectifCalculeDuJour periode{1, 10, 20, {3, 4}};
    effectifs->XiEffectifCalcule()->Creer(periode);
    transaction->Rollback();
  }
  EXPECT_EQ(seances->XiSeanceDeService()->CoursModifies().Count(), 0);
  EXPECT_EQ(effectifs->XiEffectifCalcule()->NombreArticles(), periodes);
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptGestionSeanceDeService, nullptr);
  stand.NetBase->DeclarerParticipantTransaction(TypeParticipantTransactionKS::ptCacheEffectifCalcule, nullptr);
}

}  // namespace
}  // namespace ks
