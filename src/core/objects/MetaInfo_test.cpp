/*
 * Exercises the meta-information registry: GUID and class entries, lookup by name, ambiguous
 * names, the generation counter, locking and finalisation. The tests that go through
 * TSingletonMetaInfo share one registry, and an entry stays in it until FinaliserCore runs. A name
 * made ambiguous or a class already requested therefore affects later tests, which is why several
 * tests have classes or names of their own. Where the number of names matters, the test builds a
 * local TListeMetaInfo instead.
 */
#include "core/objects/MetaInfo.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/Core.h"

namespace ks {

// Two classes of one name, as two units could declare them.
namespace un {
class TDoublon : public TObjetInterfacable {
  KS_CLASSE(TDoublon, TObjetInterfacable)
};
}  // namespace un
namespace deux {
class TDoublon : public TObjetInterfacable {
  KS_CLASSE(TDoublon, TObjetInterfacable)
};
}  // namespace deux

namespace {

class TMetaCible : public TObjetInterfacable {
  KS_CLASSE(TMetaCible, TObjetInterfacable)
};

// Used by the homonym test alone: entries are not removed one by one, so its name stays ambiguous
// in the shared registry.
class TMetaVictime : public TObjetInterfacable {
  KS_CLASSE(TMetaVictime, TObjetInterfacable)
};

// Makes TMetaCible objects, not self-freeing.
class TInstanciateurCible : public TCustomInstanciateur {
  KS_CLASSE(TInstanciateurCible, TCustomInstanciateur)
 public:
  TInstanciateurCible() : TCustomInstanciateur(&TMetaCible::Class()) {}
  // release() gives up the holder's ownership, so the object outlives this call and the caller has
  // to free it.
  TObject* Instancier() override { return NouveauDetenu<TMetaCible>().release(); }
};

// An interface that only these tests declare.
struct IEssaiCasse : virtual IInterface {
  KS_INTERFACE(IEssaiCasse, "{6C0B1D52-8F3E-4A71-9D24-2E5B7A90C613}")

 protected:
  ~IEssaiCasse() = default;
};

constexpr TGUID GuidEssai = TGUID::Lire("{D1F4250A-DF3E-4D08-9F88-B6B499260904}");
// Declared both in the shared registry and in a local list; each list has its own GUID map, so the
// two do not meet.
constexpr TGUID GuidHomonyme = TGUID::Lire("{1B200AFF-7B58-470B-9419-5BD25DBB9DD1}");

TEST(MetaInfo, UnGuidDeclareDeuxFoisGardeLaPremiere) {
  Ptr<IMetaInfo> premiere = TSingletonMetaInfo::GetMetaInfo(GuidEssai, "IEssaiMeta", {"IAutreNom"});
  // The GUID is found before the names are looked at, so "ISecondNom" gets no list.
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
  Ptr<IMetaInfo> declaree = DeclarerMetaInfoInterface<IEssaiCasse>();
  Ptr<IMetaInfo> trouvee = TSingletonMetaInfo::GetMetaInfoParNom("IEssaiCasse");
  ASSERT_TRUE(trouvee);
  EXPECT_EQ(trouvee, declaree);
  EXPECT_EQ(trouvee->GetNom(), "IEssaiCasse") << "the declared name is kept as written";
  // Each new spelling is upper-cased once to find the list, then remembered as written.
  for (const char* nom : {"iessaicasse", "IESSAICASSE", "iEsSaIcAsSe"})
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(nom), trouvee) << nom;
  EXPECT_EQ(Supports<ICacheGuid4>(trouvee)->GetGuid(), IEssaiCasse::IID);
}

TEST(MetaInfo, LaMetaInfoDeClasseSuitLaChaineDesParents) {
  Ptr<IMetaInfoClasse> meta = TSingletonMetaInfo::GetMetaInfoClasse(&TInstanciateurCible::Class());
  QStringList chaine;
  // The walk ends because the root class has a nil parent class, for which the registry answers
  // nil. The names are in upper case since a class entry is made under its normalised name.
  for (Ptr<IMetaInfoClasse> m = meta; m; m = m->GetMetaInfoParent()) chaine << m->GetNom();
  EXPECT_EQ(chaine, (QStringList{"TINSTANCIATEURCIBLE", "TCUSTOMINSTANCIATEUR", "TOBJETINTERFACABLE", "TOBJECT"}));
  EXPECT_EQ(meta->GetClasse(), &TInstanciateurCible::Class());
  EXPECT_FALSE(Supports<ICacheGuid4>(meta)->GetGuidConnu());
  EXPECT_TRUE(Supports<ICacheGuid4>(meta)->GetGuid().EstNul());
  EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoClasse(&TInstanciateurCible::Class()), meta) << "made once";
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoClasse(nullptr));
}

TEST(MetaInfo, LaMetaInfoDUneMetaInfoEstCelleDeSaClasse) {
  Ptr<IMetaInfo> meta = DeclarerMetaInfoInterface<IEssaiCasse>();
  // The entry was declared for an interface, but the object that holds it is a TMetaInfo, and that
  // is the class answered.
  Ptr<IMetaInfoClasse> deSaClasse = Supports<IAvecMetaInfoClasse>(meta)->GetMetaInfoClasse();
  EXPECT_EQ(deSaClasse->GetClasse(), &TMetaInfo::Class());
}

TEST(MetaInfo, DeuxClassesDeMemeNomRendentLeNomAmbigu) {
  Ptr<IMetaInfoClasse> a = TSingletonMetaInfo::GetMetaInfoClasse(&un::TDoublon::Class());
  // The scan of the name's list meets the first class's entry, sees another TClass address and
  // adds a second entry. With two entries in the list, the lookup by name answers nil.
  Ptr<IMetaInfoClasse> b = TSingletonMetaInfo::GetMetaInfoClasse(&deux::TDoublon::Class());
  EXPECT_NE(a, b);
  EXPECT_EQ(a->GetNom(), b->GetNom());
  EXPECT_EQ(a->GetClasse(), &un::TDoublon::Class());
  EXPECT_EQ(b->GetClasse(), &deux::TDoublon::Class());
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("TDoublon"));
}

TEST(MetaInfo, UnGuidHomonymeDUneClasseRendLeNomDeClasseAmbigu) {
  ASSERT_TRUE(TSingletonMetaInfo::GetMetaInfoClasse(&TMetaVictime::Class()));
  // Two spellings found once (each kept by the name as asked), then a homonym.
  ASSERT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("TMetaVictime"));
  ASSERT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("tmetavictime"));
  // Both spellings above already point to the name's list. This adds to that same list, whose size
  // goes from 1 to 2, so the remembered spellings must turn nil as well.
  TSingletonMetaInfo::GetMetaInfo(GuidHomonyme, "TMETAVICTIME");
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("TMetaVictime"));
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("tmetavictime"));
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("TMETAVICTIME"));
}

// Kept for the generation test, which needs the first request for this class to be its own.
class TMetaNouvelle : public TObjetInterfacable {
  KS_CLASSE(TMetaNouvelle, TObjetInterfacable)
};

TEST(MetaInfo, LaGenerationBougeAChaqueEntreeAjouteeEtAChaqueRegistre) {
  // What a lookup answers is kept for a generation: every entry added must
  // move it, a lookup must not.
  DeclarerMetaInfoInterface<IEssaiCasse>();
  // Read after the declaration above, which adds an entry itself when no earlier test has declared
  // the interface.
  uint64_t generation = TSingletonMetaInfo::Generation();
  EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("IEssaiCasse"));
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("TMetaNouvelle"));
  // Asking for the list creates an empty one under this name, yet the generation must stay: no
  // lookup answer has changed.
  EXPECT_TRUE(TSingletonMetaInfo::GetListe().GetListeParNom("JAMAISDECLAREICI").empty());
  DeclarerMetaInfoInterface<IEssaiCasse>();  // known: nothing added
  EXPECT_EQ(TSingletonMetaInfo::Generation(), generation);

  // Compares with the generation seen by the previous call and then stores the new one, so each
  // check covers just the step before it. It tests for greater, not for plus one, because a class
  // request may also add entries for parents.
  const auto bouge = [&generation] {
    const uint64_t nouvelle = TSingletonMetaInfo::Generation();
    const bool a = nouvelle > generation;
    generation = nouvelle;
    return a;
  };
  ASSERT_TRUE(TSingletonMetaInfo::GetMetaInfoClasse(&TMetaNouvelle::Class()));
  EXPECT_TRUE(bouge()) << "a class's meta-information";
  ASSERT_TRUE(TSingletonMetaInfo::GetMetaInfoClasse(&TMetaNouvelle::Class()));
  EXPECT_FALSE(bouge()) << "the same class again";
  TSingletonMetaInfo::GetMetaInfo(TGUID::Lire("{0D6E2B71-3C94-4F58-A2E7-91B4C5D8E06A}"), "IEssaiGeneration");
  EXPECT_TRUE(bouge()) << "a new GUID";
  {
    // The counter is common to all registries, so a local one moves it too, once when made and
    // once when destroyed at the end of the scope.
    TListeMetaInfo locale;
    EXPECT_TRUE(bouge()) << "a registry made";
  }
  EXPECT_TRUE(bouge()) << "a registry freed";
}

TEST(MetaInfo, UnNomInconnuDonneNilEtUneListeVide) {
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("JamaisDeclare"));
  EXPECT_TRUE(TSingletonMetaInfo::GetListe().GetListeParNom("JAMAISDECLARE").empty());
}

TEST(MetaInfo, LesNomsInconnusQueDemandentLesPairsNAgrandissentPasLeRegistre) {
  // An order's class is looked up by the name a peer sends: a peer sending
  // names that match nothing must not make the registry grow.
  TListeMetaInfo liste;
  liste.GetMetaInfo(GuidHomonyme, "IConnu");
  const std::size_t avant = liste.NombreNoms();
  // The lookup searches without inserting; going through GetListeParNom here would leave 1000
  // empty lists behind.
  for (int i = 0; i < 1000; ++i) EXPECT_FALSE(liste.GetMetaInfoParNom(QStringLiteral("TInconnu%1").arg(i)));
  EXPECT_EQ(liste.NombreNoms(), avant);
  EXPECT_TRUE(liste.GetMetaInfoParNom("iconnu"));
}

TEST(MetaInfo, LesRecherchesEncadreesParLaSectionCritiqueSupportentHuitThreads) {
  // Meaningful under the tsan preset; elsewhere it checks that nothing breaks.
  DeclarerMetaInfoInterface<IEssaiCasse>();
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 2000; ++i) {
        TVerrouMetaInfo verrou;
        // The same thread takes the lock a second time, so this needs its own
        // SortirSectionCritique; the outer hold ends with the scope of verrou.
        TSingletonMetaInfo::EntrerSectionCritique();  // re-entrant
        Ptr<IMetaInfo> tout = TSingletonMetaInfo::GetMetaInfoParNom("IEssaiCasse");
        // Odd threads ask for one class and even threads for the other; a first request adds
        // entries, so the lock has to cover writes as well as reads.
        Ptr<IMetaInfoClasse> classe = TSingletonMetaInfo::GetMetaInfoClasse(
            t % 2 ? &TMetaCible::Class() : &TInstanciateurCible::Class());
        EXPECT_TRUE(tout && classe);
        // Reference counts are not atomic and the entries are shared by the threads, so both
        // references are dropped while the lock is held.
        tout = nullptr;
        classe = nullptr;
        TSingletonMetaInfo::SortirSectionCritique();
      }
    });
  // Joining is required: destroying a std::thread that is still joinable ends the process.
  for (auto& t : threads) t.join();
}

TEST(MetaInfo, ApresLaFinalisationUnNouveauRegistreVide) {
  // The start of the library declares the names that streams may carry
  // (IFSTout among them); its end empties the registry.
  TSingletonMetaInfo::GetMetaInfo(GuidEssai, "IEssaiMeta");
  FinaliserCore();
  // This lookup already makes the new registry, which is why it can answer nil after the old one
  // is freed.
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("IEssaiMeta"));
  EXPECT_FALSE(TSingletonMetaInfo::GetMetaInfoParNom("IFSTout"));
  // Puts the library's own names back, for the check below and for tests that run afterwards.
  InitialiserCore();
  EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom("IFSTout"));
}

}  // namespace
}  // namespace ks
