// The base instanciator: publication of one base to the interlocutor that
// serves remote calls, and its default answers to the base.
#include <gtest/gtest.h>

#include "core/application/ApplicationCommune.h"
#include "core/testing/InterlocuteurTest.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/base/BaseXi.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/netbase/NetBase.h"
#include "database/testing/NetBaseEssai.h"
#include "database/verification/VerificationBase.h"

namespace ks {
namespace instanciateur_base_test {
using essai::TBaseEssai;
using essai::TFichierNetBaseDisque;
using essai::TNetBaseEssai;

// The interlocutor of the published base: its context, and its proxy lists
// kept as the transport keeps them (a list already present is refused).
using TInterlocuteurPublicationEssai = test::TInterlocuteurTest;

// Builds test bases and stands in for the application on the publishing side. Each instanciator
// owns its interlocutor, so what one test instanciator publishes cannot appear in another's.
class TInstanciateurPublicationEssai : public TCustomInstanciateurBase {
  KS_CLASSE(TInstanciateurPublicationEssai, TCustomInstanciateurBase)
 public:
  using TCustomInstanciateurBase::TCustomInstanciateurBase;
  Ptr<TInterlocuteurPublicationEssai> Interlocuteur = Nouveau<TInterlocuteurPublicationEssai>();
  // When set, GetInterlocuteurPublication answers null, which plays an application that has no
  // interlocutor.
  bool SansInterlocuteur = false;

  void Instancier(int32_t AOption, std::unique_ptr<TBaseXi>& ABaseXi, Detenu<TNetBase>& ANetBase) override {
    // The base must exist before the net base, which is given its plain pointer. The same option
    // goes to both; a value of 1 makes the net base an all-rights one.
    ABaseXi = NouvelleBaseXi<TBaseEssai>(AOption);
    ANetBase = NouveauDetenu<TNetBaseEssai>(AOption, nullptr, this, 0, ABaseXi.get());
  }
  Ptr<IInterlocuteur> GetInterlocuteurPublication() override {
    if (SansInterlocuteur) return nullptr;
    return Interlocuteur;
  }
  Ptr<IFichierNetBase> CreerFichierNetBase(TNetBase*, TGestionnaireInvocateursMultiples*) override {
    return Nouveau<TFichierNetBaseDisque>();
  }
};

// One base built by the instanciator, with a proxy list of its own.
struct TBaseConstruite {
  TBaseConstruite(IInstanciateurBase* AInstanciateur, int32_t AOption) {
    AInstanciateur->Instancier(AOption, BaseXi, NetBase);
    BaseXi->SetListeProxies(&Proxies);
  }
  // The net base goes first, while the base and the proxy list it works with still exist.
  ~TBaseConstruite() { NetBase.reset(); }
  // Declared before BaseXi, which holds its address, so the list is destroyed after it.
  TListeProxiesServicesInvocables Proxies;
  std::unique_ptr<TBaseXi> BaseXi;
  Detenu<TNetBase> NetBase;
};

class InstanciateurBaseTest : public ::testing::Test {
 protected:
  // The argument true asks for the proxy lists to be published along with the context; another
  // test passes false.
  Ptr<TInstanciateurPublicationEssai> Instanciateur = Nouveau<TInstanciateurPublicationEssai>(true);
  TInterlocuteurPublicationEssai& Interlocuteur() { return *Instanciateur->Interlocuteur; }
  // The proxy lists the interlocutor holds, as the bases' own lists.
  std::vector<TListeProxiesServicesInvocables*> Listes(std::initializer_list<TBaseConstruite*> ABases) {
    // Collects addresses, so a comparison checks that the interlocutor holds these very lists, in
    // this order and with none besides.
    std::vector<TListeProxiesServicesInvocables*> l;
    for (TBaseConstruite* b : ABases) l.push_back(&b->Proxies);
    return l;
  }
};

TEST_F(InstanciateurBaseTest, InstancierFaitLesDeuxBasesAvecLOption) {
  TBaseConstruite b(Instanciateur.get(), 1);
  EXPECT_EQ(b.NetBase->BaseXi(), b.BaseXi.get());
  // The option given to Instancier can be read back here; ApresLecture relies on it to leave an
  // all-rights base unpublished.
  EXPECT_EQ(b.NetBase->GetValeurTousDroits(), 1);
  EXPECT_EQ(b.NetBase->Instanciateur(), Instanciateur.get());
  auto* contexte = dynamic_cast<TContexteSerialisationNetBase*>(b.NetBase->ContexteSerialisation());
  ASSERT_NE(contexte, nullptr);
  EXPECT_EQ(contexte->NetBase(), b.NetBase.get());
  EXPECT_EQ(Instanciateur->ModesOuverture(), std::vector{TypeModeOuvertureFichier::GOF_LectureEcriture});
  // This instanciator does not override CreerVerificateur, so this is the default answer: no
  // verifier.
  EXPECT_FALSE(Instanciateur->CreerVerificateur(b.BaseXi.get()));
  EXPECT_TRUE(Instanciateur->ApresEnregistrementActif());
}

TEST_F(InstanciateurBaseTest, UneSeuleBasePublieeALaFois) {
  TBaseConstruite premiere(Instanciateur.get(), 0);
  TBaseConstruite seconde(Instanciateur.get(), 0);
  Instanciateur->Publier(premiere.NetBase.get());
  EXPECT_EQ(Instanciateur->GetBasePubliee(), premiere.NetBase.get());
  // The cast brings both sides to the same interface type, so that the addresses compared are
  // those of the same part of the object.
  EXPECT_EQ(Interlocuteur().Contexte.get(), static_cast<IInterface*>(premiere.NetBase->ContexteSerialisation()));
  EXPECT_EQ(Interlocuteur().Listes, Listes({&premiere}));

  // The same base again: nothing (the interlocutor would refuse its list twice).
  Instanciateur->Publier(premiere.NetBase.get());
  // The count stays at 1: publishing the base that is already published must return before it
  // reaches the interlocutor.
  EXPECT_EQ(Interlocuteur().ContextesDonnes, 1);

  try {
    Instanciateur->Publier(seconde.NetBase.get());
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Impossible de publier deux bases");
  }
  // The refused publication must change nothing: the first base, its context and its list are
  // still in place.
  EXPECT_EQ(Instanciateur->GetBasePubliee(), premiere.NetBase.get());
  EXPECT_EQ(Interlocuteur().Contexte.get(), static_cast<IInterface*>(premiere.NetBase->ContexteSerialisation()));
  EXPECT_EQ(Interlocuteur().Listes, Listes({&premiere}));

  // Null withdraws the published base, together with its context and its list. Only after this can
  // another base be published.
  Instanciateur->Publier(nullptr);
  EXPECT_EQ(Instanciateur->GetBasePubliee(), nullptr);
  EXPECT_FALSE(Interlocuteur().Contexte);
  EXPECT_TRUE(Interlocuteur().Listes.empty());
  Instanciateur->Publier(seconde.NetBase.get());
  EXPECT_EQ(Interlocuteur().Listes, Listes({&seconde}));
}

TEST_F(InstanciateurBaseTest, DepublierSansBasePublieeNeTouchePasALInterlocuteur) {
  // The interlocutor may serve a base another instanciator published.
  Interlocuteur().Contexte = Nouveau<TContexteSerialisation>();
  Instanciateur->Publier(nullptr);
  EXPECT_TRUE(Interlocuteur().Contexte);
  // The context above was put in place directly, without going through the counted call, so the
  // count is still 0. Any other value would mean the instanciator touched the interlocutor.
  EXPECT_EQ(Interlocuteur().ContextesDonnes, 0);
  EXPECT_EQ(Interlocuteur().Retraits, 0);
}

TEST_F(InstanciateurBaseTest, SansPublicationDesProxiesSeulLeContexteEstDonne) {
  Ptr<TInstanciateurPublicationEssai> sansListes = Nouveau<TInstanciateurPublicationEssai>(false);
  TBaseConstruite b(sansListes.get(), 0);
  sansListes->Publier(b.NetBase.get());
  EXPECT_TRUE(sansListes->Interlocuteur->Listes.empty());
  EXPECT_TRUE(sansListes->Interlocuteur->Contexte);
  sansListes->Publier(nullptr);
  // No list was given, so none may be taken back when the base is withdrawn.
  EXPECT_EQ(sansListes->Interlocuteur->Retraits, 0);

  // Without an interlocutor the base is published all the same.
  sansListes->SansInterlocuteur = true;
  sansListes->Publier(b.NetBase.get());
  // The instanciator remembers the published base by itself; the interlocutor is only told of it
  // when there is one.
  EXPECT_EQ(sansListes->GetBasePubliee(), b.NetBase.get());
  sansListes->Publier(nullptr);
}

TEST_F(InstanciateurBaseTest, ApresLecturePublieSaufUneBaseTousDroits) {
  // Held by pointer so that the test can close this base while the other one is still open.
  auto tousDroits = std::make_unique<TBaseConstruite>(Instanciateur.get(), 1);
  Instanciateur->ApresLecture(tousDroits->NetBase.get());
  EXPECT_EQ(Instanciateur->GetBasePubliee(), nullptr);

  TBaseConstruite normale(Instanciateur.get(), 0);
  Instanciateur->ApresLecture(normale.NetBase.get());
  EXPECT_EQ(Instanciateur->GetBasePubliee(), normale.NetBase.get());
  // Closing the all-rights base leaves the published one published.
  tousDroits.reset();
  // Closing a base withdraws it only if it is the one published; otherwise closing an all-rights
  // base would cut off remote calls to the normal one.
  EXPECT_EQ(Instanciateur->GetBasePubliee(), normale.NetBase.get());
  EXPECT_EQ(Interlocuteur().Listes, Listes({&normale}));
  EXPECT_TRUE(Interlocuteur().Contexte);
}

TEST_F(InstanciateurBaseTest, FermerLaBasePublieeLaDepublieEtLibereLaListeDuGestionnaire) {
  auto premiere = std::make_unique<TBaseConstruite>(Instanciateur.get(), 0);
  // The base's manager has a proxy list of its own, distinct from the one in TBaseConstruite. It
  // is fetched now because the base is destroyed further down.
  TListeProxiesServicesInvocables* listeGestionnaire = premiere->BaseXi->GestionnaireInvocateurs()->ListeProxies();
  // Given straight to the interlocutor, so it is not part of what Publier adds. Closing the base
  // must still remove it, or the interlocutor would keep the address of a destroyed list.
  Interlocuteur().AjouterListeProxies(listeGestionnaire);
  Instanciateur->ApresLecture(premiere->NetBase.get());
  premiere.reset();
  EXPECT_EQ(Instanciateur->GetBasePubliee(), nullptr);
  EXPECT_TRUE(Interlocuteur().Listes.empty()) << "its own list and its manager's both gone";
  EXPECT_FALSE(Interlocuteur().Contexte);

  TBaseConstruite seconde(Instanciateur.get(), 0);
  // Would raise the refusal for two bases if the closed one were still held as published.
  EXPECT_NO_THROW(Instanciateur->Publier(seconde.NetBase.get()));
  EXPECT_EQ(Instanciateur->GetBasePubliee(), seconde.NetBase.get());
}

}  // namespace instanciateur_base_test
}  // namespace ks
