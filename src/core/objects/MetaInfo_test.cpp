#include "core/objects/MetaInfo.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/Core.h"
#include "core/objects/ObjetSerialisable.h"

namespace ks {

// Two classes of one name, as two units could declare them.
namespace un {
class TDoublon : public TObjetSerialisable {
  KS_CLASSE(TDoublon, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};
}  // namespace un
namespace deux {
class TDoublon : public TObjetSerialisable {
  KS_CLASSE(TDoublon, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};
}  // namespace deux

namespace {

class TMetaCible : public TObjetSerialisable {
  KS_CLASSE(TMetaCible, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};

class TMetaVictime : public TObjetSerialisable {
  KS_CLASSE(TMetaVictime, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
};

constexpr TGUID GuidEssai = TGUID::Lire("{D1F4250A-DF3E-4D08-9F88-B6B499260904}");
constexpr TGUID GuidHomonyme = TGUID::Lire("{1B200AFF-7B58-470B-9419-5BD25DBB9DD1}");

TEST(MetaInfo, UnGuidDeclareDeuxFoisGardeLaPremiere) {
  Ptr<IMetaInfo> premiere = TSingletonMetaInfo::GetMetaInfo(GuidEssai, "IEssaiMeta", {"IAutreNom"});
  Ptr<IMetaInfo> seconde = TSingletonMetaInfo::GetMetaInfo(GuidEssai, "ISecondNom");
  EXPECT_EQ(premiere, seconde);
  EXPECT_EQ(premiere->GetNom(), "IEssaiMeta");
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom("iautrenom"), premiere) << "other names are registered";
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("ISecondNom")) << "the second call's name is ignored";
  Ptr<ICacheGuid4> cache = Supports<ICacheGuid4>(premiere);
  ASSERT_TRUE(cache);
  EXPECT_EQ(cache->GetGuid(), GuidEssai);
  EXPECT_TRUE(cache->GetGuidConnu());
}

TEST(MetaInfo, LesNomsSontTrouvesDansToutesLesCasses) {
  Ptr<IMetaInfo> tout = TSingletonMetaInfo::GetMetaInfoParNom("IFSTout");
  ASSERT_TRUE(tout) << "declared at start-up";
  EXPECT_EQ(tout->GetNom(), "IFSTout") << "the declared name is kept as written";
  for (const char* nom : {"ifstout", "IFSTOUT", "iFsToUt"})
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(nom), tout) << nom;
  EXPECT_EQ(Supports<ICacheGuid4>(tout)->GetGuid(), IFSTout::IID);
}

TEST(MetaInfo, LaMetaInfoDeClasseSuitLaChaineDesParents) {
  Ptr<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(&TInstanciateurObjetSerialisable::Class());
  QStringList chaine;
  for (Ptr<IMetaInfoClasse> m = meta; m; m = m->GetMetaInfoParent()) chaine << m->GetNom();
  EXPECT_EQ(chaine, (QStringList{"TINSTANCIATEUROBJETSERIALISABLE", "TCUSTOMINSTANCIATEUR", "TOBJETINTERFACABLE",
                                 "TOBJECT"}));
  EXPECT_EQ(meta->GetClasse(), &TInstanciateurObjetSerialisable::Class());
  EXPECT_FALSE(Supports<ICacheGuid4>(meta)->GetGuidConnu());
  EXPECT_TRUE(Supports<ICacheGuid4>(meta)->GetGuid().EstNul());
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoClasse(&TInstanciateurObjetSerialisable::Class()), meta)
      << "made once";
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasse(nullptr));
}

TEST(MetaInfo, LaMetaInfoDUneMetaInfoEstCelleDeSaClasse) {
  Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom("IFSTout");
  Ptr<IMetaInfoClasse> deSaClasse = Supports<IAvecMetaInfoClasse>(meta)->GetMetaInfoClasse();
  EXPECT_EQ(deSaClasse->GetClasse(), &TMetaInfo::Class());
}

TEST(MetaInfo, DeuxClassesDeMemeNomRendentLeNomAmbigu) {
  Ptr<IMetaInfoClasse> a = TSingletonMetaInfo::GetMetaInfoClasse(&un::TDoublon::Class());
  Ptr<IMetaInfoClasse> b = TSingletonMetaInfo::GetMetaInfoClasse(&deux::TDoublon::Class());
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetNom(), b->GetNom());
  EXPECT_EQ(a->GetClasse(), &un::TDoublon::Class());
  EXPECT_EQ(b->GetClasse(), &deux::TDoublon::Class());
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("TDoublon"));
}

TEST(MetaInfo, UnGuidHomonymeDUneClasseRendLeNomDeClasseAmbigu) {
  ASSERT_TRUE(TSingletonMetaInfo::GetMetaInfoClasse(&TMetaVictime::Class()));
  ASSERT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("TMetaVictime"));
  TSingletonMetaInfo::GetMetaInfo(GuidHomonyme, "TMETAVICTIME");
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("TMetaVictime"));
}

TEST(MetaInfo, UnNomInconnuDonneNilEtUneListeVide) {
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("JamaisDeclare"));
  EXPECT_TRUE(TSingletonMetaInfo::GetListe().GetListeParNom("JAMAISDECLARE").empty());
}

TEST(MetaInfo, UnSecondInstanciateurEstRefuse) {
  Ptr<IMetaInfoClasse> meta = TMetaCible::Class().DeclarerMetaInfoClasse();
  Ptr<IInstanciateur> premier = Supports<IInstanciateur>(meta);
  ASSERT_TRUE(premier);
  Ptr<IAvecConteneur> second = Nouveau<TInstanciateurObjetSerialisable>(&TMetaCible::Class());
  EXPECT_FALSE(meta->DeclarerExtension(IInstanciateur::IID, second.get()));
  EXPECT_EQ(Supports<IInstanciateur>(meta), premier);
}

TEST(MetaInfo, LesRecherchesEncadreesParLaSectionCritiqueSupportentHuitThreads) {
  // Meaningful under the tsan preset; elsewhere it checks that nothing breaks.
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        TVerrouMetaInfo verrou;
        TSingletonMetaInfo::EntrerSectionCritique();  // re-entrant
        Ptr<IMetaInfo> tout = TSingletonMetaInfo::GetMetaInfoParNom("IFSTout");
        Ptr<IMetaInfoClasse> classe = TSingletonMetaInfo::GetMetaInfoClasse(
            t % 2 ? &TMetaCible::Class() : &TInstanciateurObjetSerialisable::Class());
        EXPECT_TRUE(tout && classe);
        tout = nullptr;
        classe = nullptr;
        TSingletonMetaInfo::SortirSectionCritique();
      }
    });
  for (auto& t : threads) t.join();
}

TEST(MetaInfo, ApresLaFinalisationUnNouveauRegistreVide) {
  TSingletonMetaInfo::GetMetaInfo(GuidEssai, "IEssaiMeta");
  FinaliserCore();
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("IEssaiMeta"));
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("IFSTout"));
  InitialiserCore();
  EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("IFSTout"));
}

}  // namespace
}  // namespace ks
