/*
 * Checks when counted objects are destroyed and when their memory goes, alone and inside a
 * container. A probe class and an extensible container class write both events to a Journal on the
 * test's stack, so a test can tell them apart. The first tests follow a lone object through its
 * last release, Liberer() and Free(); later ones put a probe in a container by hand, and the last
 * ones through DeclarerExtension. References are dropped in a chosen order and the counters read
 * between the steps.
 */
#include "core/objects/ObjetInterfacable.h"

#include <gtest/gtest.h>

namespace ks {
namespace {

struct ISonde : virtual IInterface {
  KS_INTERFACE(ISonde, "{B5C7ECE2-6191-43D4-B92D-EBD07F26D9B3}")
  virtual int Valeur() = 0;

 protected:
  // Protected, so a holder of the interface cannot delete through it; the object goes by its count
  // or by Free().
  ~ISonde() = default;
};

struct IConteneurSeul : virtual IInterface {
  KS_INTERFACE(IConteneurSeul, "{DBA11D23-F16C-44A0-A125-33CA63E5C986}")
  virtual int Profondeur() = 0;

 protected:
  ~IConteneurSeul() = default;
};

// Counts its destructions (Destroy) and the return of its memory.
struct Journal {
  int destructions = 0;
  // Lags behind destructions when Free() runs with references outstanding: Destroy has run, but
  // the C++ destructor waits for the last release.
  int memoireRendue = 0;
};

// Lists ISonde alone; a query for IAvecConteneur or IInterface falls through to the table of
// TObjetInterfacable.
class TSonde : public TObjetInterfacable, public virtual ISonde {
  KS_CLASSE(TSonde, TObjetInterfacable)
  KS_INTERFACES(ISonde)
 public:
  TSonde(bool AutoLiberation, Journal* AJournal) : TObjetInterfacable(AutoLiberation), FJournal(AJournal) {}
  ~TSonde() override { ++FJournal->memoireRendue; }
  int Valeur() override { return 42; }

 protected:
  void Destroy() override {
    ++FJournal->destructions;
    TObjetInterfacable::Destroy();
  }

 private:
  // Not owned, and written by the destructor, so the Journal must outlive the object. The tests
  // declare it before their references, which makes it go after them.
  Journal* FJournal;
};

class TConteneur : public TObjetInterfacableExtensible, public virtual IConteneurSeul {
  KS_CLASSE(TConteneur, TObjetInterfacableExtensible)
  KS_INTERFACES(IConteneurSeul)
 public:
  TConteneur(bool AutoLiberation, Journal* AJournal)
      : TObjetInterfacableExtensible(AutoLiberation), FJournal(AJournal) {}
  ~TConteneur() override { ++FJournal->memoireRendue; }
  int Profondeur() override { return 7; }

 protected:
  void Destroy() override {
    ++FJournal->destructions;
    // The inherited Destroy is what destroys the self-freeing extensions, so their journals change
    // during this call, after this object's own count.
    TObjetInterfacableExtensible::Destroy();
  }

 private:
  Journal* FJournal;
};

TEST(ObjetInterfacable, NonAutoLibereSurvitASesReferencesPuisLibererLeDetruit) {
  Journal j;
  Detenu<TSonde> sonde = NouveauDetenu<TSonde>(false, &j);
  {
    Ptr<ISonde> ref(sonde.get());
    EXPECT_EQ(sonde->RefCount(), 1);
  }
  EXPECT_EQ(sonde->RefCount(), 0);
  EXPECT_EQ(j.destructions, 0);
  // release() comes first, so the owner's deleter cannot call Free() on the object again. With a
  // count of 0 and no container, Liberer() destroys at once.
  sonde.release()->Liberer();
  EXPECT_EQ(j.destructions, 1);
  EXPECT_EQ(j.memoireRendue, 1);
}

TEST(ObjetInterfacable, AutoLibereDetruitASaDerniereReference) {
  Journal j;
  Ptr<ISonde> ref = Nouveau<TSonde>(true, &j);
  Ptr<ISonde> copie = ref;
  ref = nullptr;
  EXPECT_EQ(j.destructions, 0);
  copie = nullptr;
  EXPECT_EQ(j.destructions, 1);
  EXPECT_EQ(j.memoireRendue, 1);
}

TEST(ObjetInterfacable, LibererAvecDesReferencesAttendLaDerniere) {
  Journal j;
  Detenu<TSonde> sonde = NouveauDetenu<TSonde>(false, &j);
  Ptr<ISonde> ref(sonde.get());
  // The count is 1 here, so Liberer() only sets the self-freeing flag, and dropping ref does the
  // destruction.
  sonde.release()->Liberer();
  EXPECT_EQ(j.destructions, 0);
  ref = nullptr;
  EXPECT_EQ(j.destructions, 1);
  EXPECT_EQ(j.memoireRendue, 1);
}

// The tests below watch the counting itself, so they make their objects raw,
// with a count of 0 (detail::NouveauBrut), as the virtual constructors do.
TEST(ObjetInterfacable, RienNeDetruitLObjetAvantLaFinDeSaConstruction) {
  // A reference taken and dropped in a constructor must not destroy the object.
  class TPrudent : public TObjetInterfacable {
    KS_CLASSE(TPrudent, TObjetInterfacable)
   public:
    // The temporary takes the count from 0 to 1 and back to 0. The object survives although it is
    // self-freeing, because FConstruit stays false until AfterConstruction.
    TPrudent() : TObjetInterfacable(true) { Ptr<IInterface> temporaire(AsIInterface()); }
  };
  TPrudent* objet = detail::NouveauBrut<TPrudent>();
  EXPECT_TRUE(objet->EstConstruit());
  EXPECT_EQ(objet->RefCount(), 0);
  Ptr<IInterface> ref(objet->AsIInterface());  // destroyed when ref goes
}

TEST(ObjetInterfacable, DestructionExpliciteAvecReferencesGardeLaMemoire) {
  // Runs under the asan preset too: the later releases touch kept memory only.
  Journal j;
  TSonde* sonde = detail::NouveauBrut<TSonde>(true, &j);
  Ptr<ISonde> a(sonde);
  Ptr<ISonde> b(sonde);
  // Two references are out, so Destroy runs now but FreeInstance leaves the memory. The
  // self-freeing flag is cleared as well, and the release that reaches 0 only deletes.
  sonde->Free();
  EXPECT_EQ(j.destructions, 1);
  EXPECT_EQ(j.memoireRendue, 0);
  EXPECT_EQ(a->Valeur(), 42);
  a = nullptr;
  EXPECT_EQ(j.memoireRendue, 0);
  b = nullptr;
  EXPECT_EQ(j.destructions, 1) << "the releases never destroy it a second time";
  EXPECT_EQ(j.memoireRendue, 1) << "the last release gives the memory back";
}

TEST(ObjetInterfacable, QueryInterfaceRepondSelonLaTableDeLaClasse) {
  Journal j;
  Ptr<ISonde> sonde = Nouveau<TSonde>(true, &j);
  EXPECT_TRUE(Supports<IAvecConteneur>(sonde));
  EXPECT_TRUE(Supports<IInterface>(sonde));
  EXPECT_FALSE(Supports<IConteneurSeul>(sonde));
  // Starts non-null, so the check below proves that a failed query clears the pointer.
  void* obj = reinterpret_cast<void*>(1);
  EXPECT_EQ(AsIInterface(sonde.get())->QueryInterface(IConteneurSeul::IID, &obj), E_NOINTERFACE);
  EXPECT_EQ(obj, nullptr);
}

TEST(ObjetInterfacable, DefinirConteneurTransfereLesComptesAuConteneur) {
  Journal jc, js;
  TConteneur* c = detail::NouveauBrut<TConteneur>(true, &jc);
  Ptr<IConteneurSeul> conteneur(c);
  TSonde* sonde = detail::NouveauBrut<TSonde>(true, &js);
  // The temporary Ptr makes a fourth reference, gone by the end of the statement, which leaves 3.
  std::vector<Ptr<ISonde>> refs(3, Ptr<ISonde>(sonde));
  ASSERT_EQ(sonde->RefCount(), 3);
  EXPECT_EQ(c->RefCount(), 1);

  EXPECT_TRUE(sonde->DefinirConteneur(c->AsIInterface(), false));
  EXPECT_EQ(sonde->RefCount(), 0);
  // The probe's 3 references moved onto the container's own 1, so 1 + 3 = 4.
  EXPECT_EQ(c->RefCount(), 4);
  EXPECT_FALSE(sonde->DefinirConteneur(c->AsIInterface(), true)) << "one container only";
  EXPECT_EQ(c->RefCount(), 4);
  EXPECT_EQ(sonde->GetConteneur().get(), c->AsIInterface());

  // Without delegation, the contained object answers its own interfaces only.
  EXPECT_FALSE(Supports<IConteneurSeul>(refs[0]));
  refs.clear();
  EXPECT_EQ(c->RefCount(), 1);
  EXPECT_EQ(js.destructions, 0) << "a contained object lives as long as its container";
  c->Free();  // the probe is not an extension of the container: free it ourselves
  // Clearing refs did not destroy the probe, as its container was not being destroyed then, and
  // the container's Destroy reaches declared extensions only.
  sonde->Free();
}

TEST(ObjetInterfacable, LaDelegationRepondLesInterfacesDuConteneur) {
  Journal jc, js;
  Ptr<IConteneurSeul> conteneur = Nouveau<TConteneur>(true, &jc);
  TSonde* sonde = detail::NouveauBrut<TSonde>(false, &js);
  ASSERT_TRUE(sonde->DefinirConteneur(AsIInterface(conteneur.get()), true));
  // Succeeds through the probe's identity, whose query is delegated to the container; the probe's
  // own class table does not list IConteneurSeul.
  Ptr<IConteneurSeul> parLaSonde = Supports<IConteneurSeul>(sonde);
  ASSERT_TRUE(parLaSonde);
  EXPECT_EQ(parLaSonde->Profondeur(), 7);
  // Asked through the interface on purpose: given a TSonde*, Supports would fall back to the class
  // table and find ISonde there.
  EXPECT_FALSE(Supports<ISonde>(sonde->AsIInterface())) << "the container does not have it";
  parLaSonde = nullptr;
  sonde->Free();
}

// --- extensions -------------------------------------------------------------

TEST(ObjetInterfacableExtensible, DeclarerExtensionTrouveLExtensionParSonInterface) {
  Journal jc, js;
  Ptr<IInterfaceExtensible> conteneur = Nouveau<TConteneur>(true, &jc);
  Ptr<IAvecConteneur> extension = Nouveau<TSonde>(true, &js);
  ASSERT_TRUE(conteneur->DeclarerExtension(ISonde::IID, extension.get()));
  // The extension's reference was already counted on the container, so this brings the container
  // from 2 to 1 and leaves the extension alive.
  extension = nullptr;

  Ptr<ISonde> trouvee = Supports<ISonde>(conteneur);
  ASSERT_TRUE(trouvee);
  EXPECT_EQ(trouvee->Valeur(), 42);
  // The extension delegates: asked for the container's interface, it answers it.
  EXPECT_TRUE(Supports<IConteneurSeul>(trouvee));
  trouvee = nullptr;

  EXPECT_EQ(js.destructions, 0);
  conteneur = nullptr;
  EXPECT_EQ(jc.destructions, 1);
  EXPECT_EQ(js.destructions, 1) << "self-freeing extensions go with their container";
  EXPECT_EQ(js.memoireRendue, 1);
  EXPECT_EQ(jc.memoireRendue, 1);
}

TEST(ObjetInterfacableExtensible, RefuseUnDoublonEtUneExtensionSansLInterface) {
  Journal jc, j1, j2, j3;
  Ptr<IInterfaceExtensible> conteneur = Nouveau<TConteneur>(true, &jc);
  TSonde* premiere = detail::NouveauBrut<TSonde>(true, &j1);
  Ptr<IAvecConteneur> p1(premiere);
  ASSERT_TRUE(conteneur->DeclarerExtension(ISonde::IID, p1.get()));

  TSonde* second = detail::NouveauBrut<TSonde>(true, &j2);
  Ptr<IAvecConteneur> doublon(second);
  EXPECT_FALSE(conteneur->DeclarerExtension(ISonde::IID, doublon.get()));
  // The duplicate is refused before DefinirConteneur is reached, so it keeps its own count and
  // dies below with its own last reference.
  EXPECT_FALSE(second->EstContenu());

  Ptr<IAvecConteneur> sansInterface = Nouveau<TSonde>(true, &j3);
  EXPECT_FALSE(conteneur->DeclarerExtension(IConteneurSeul::IID, sansInterface.get()));

  Ptr<ISonde> trouvee = Supports<ISonde>(conteneur);
  EXPECT_EQ(static_cast<ISonde*>(premiere), trouvee.get()) << "the first extension stays";

  doublon = nullptr;
  sansInterface = nullptr;
  EXPECT_EQ(j2.destructions, 1);
  EXPECT_EQ(j3.destructions, 1);
  trouvee = nullptr;
  p1 = nullptr;
  // trouvee and p1 also count on the container, so it goes only now that both are dropped, taking
  // the first extension along.
  conteneur = nullptr;
  EXPECT_EQ(j1.destructions, 1);
}

TEST(ObjetInterfacableExtensible, LaDerniereReferenceTenueParUneExtensionDetruitToutUneFois) {
  // The container's last reference is one to its extension: the container
  // goes, and the extension with it, each destroyed exactly once.
  Journal jc, js;
  Ptr<ISonde> parLExtension;
  {
    Ptr<IInterfaceExtensible> conteneur = Nouveau<TConteneur>(true, &jc);
    Ptr<IAvecConteneur> extension = Nouveau<TSonde>(true, &js);
    ASSERT_TRUE(conteneur->DeclarerExtension(ISonde::IID, extension.get()));
    parLExtension = Supports<ISonde>(conteneur);
  }
  EXPECT_EQ(jc.destructions, 0);
  EXPECT_EQ(parLExtension->Valeur(), 42);
  // The probe's release sees the count reach 0 but holds back, since the container is not yet
  // being destroyed. It then drops the container's last reference; the container's Destroy
  // destroys the probe while that release is still running, which is why it touches no member
  // afterwards.
  parLExtension = nullptr;
  EXPECT_EQ(jc.destructions, 1);
  EXPECT_EQ(js.destructions, 1);
  EXPECT_EQ(jc.memoireRendue, 1);
  EXPECT_EQ(js.memoireRendue, 1);
}

}  // namespace
}  // namespace ks
