/*
 * Checks the context's name lookup and, above all, who keeps what alive. TTemoin raises a flag
 * when it is destroyed, which lets a test see the moment the context drops its reference. Objects
 * are registered as plain locals, since the context neither counts nor frees them. The last tests
 * cover a descendant that answers a name of its own and a formatter that holds the context.
 */
#include "database/resultats/ContexteSerialisation.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

// A counted object that says when it is destroyed.
class TTemoin : public TObjetInterfacable {
  KS_CLASSE(TTemoin, TObjetInterfacable)
 public:
  // ADetruit may be null when the destruction is of no interest; otherwise the flag must outlive
  // the object, which writes to it on its way out.
  TTemoin(bool AutoLiberation, bool* ADetruit) : TObjetInterfacable(AutoLiberation), FDetruit(ADetruit) {}

 protected:
  void Destroy() override {
    if (FDetruit) *FDetruit = true;
    TObjetInterfacable::Destroy();
  }

 private:
  bool* FDetruit;
};

Ptr<IContexteSerialisation> NouveauContexte() {
  return Ptr<IContexteSerialisation>(Nouveau<TContexteSerialisation>());
}

// Turns the output parameter into a return value. The result is a counted reference of its own, so
// holding it would delay a destruction that a test is watching for.
Ptr<IInterface> Interface(IContexteSerialisation* AContexte, const QString& ANom) {
  Ptr<IInterface> i;
  AContexte->GetInterface(ANom, i);
  return i;
}

TEST(ContexteSerialisation, UnNomAbsentLeveEListError) {
  Ptr<IContexteSerialisation> contexte = NouveauContexte();
  EXPECT_NO_THROW(contexte->SetObjet("A", nullptr)) << "removing an absent name does nothing";
  EXPECT_NO_THROW(contexte->SetInterface("A", nullptr));
  EXPECT_THROW(contexte->GetObjet("A"), EListError);
  EXPECT_THROW(Interface(contexte.get(), "A"), EListError);

  TObject objet;
  contexte->SetObjet("A", &objet);
  EXPECT_THROW(Interface(contexte.get(), "A"), EListError) << "objects and interfaces are apart";
  contexte->SetObjet("A", nullptr);
  EXPECT_THROW(contexte->GetObjet("A"), EListError) << "nil removes the name";
}

TEST(ContexteSerialisation, LesNomsRespectentLaCasse) {
  Ptr<IContexteSerialisation> contexte = NouveauContexte();
  // Declared after the context, these objects die before it while still registered. That works
  // because the context's destruction does not touch the objects behind its pointers.
  TObject petit, grand;
  contexte->SetObjet("a", &petit);
  contexte->SetObjet("A", &grand);
  EXPECT_EQ(contexte->GetObjet("a"), &petit);
  EXPECT_EQ(contexte->GetObjet("A"), &grand);
  // The escape is "À": an accented letter does not fall back to "A" or "a", which are both
  // registered here.
  EXPECT_THROW(contexte->GetObjet("\u00C0"), EListError);

  Ptr<IInterface> i1(Nouveau<TTemoin>(true, nullptr)->AsIInterface());
  Ptr<IInterface> i2(Nouveau<TTemoin>(true, nullptr)->AsIInterface());
  contexte->SetInterface("table", i1.get());
  contexte->SetInterface("Table", i2.get());
  EXPECT_EQ(Interface(contexte.get(), "table"), i1);
  EXPECT_EQ(Interface(contexte.get(), "Table"), i2);
}

TEST(ContexteSerialisation, RemplacerRelacheLInterfacePrecedente) {
  Ptr<IContexteSerialisation> contexte = NouveauContexte();
  bool premiereDetruite = false;
  // The reference returned by Nouveau ends with this statement, leaving the context as sole
  // holder. Replacing the entry must therefore destroy the object at once.
  contexte->SetInterface("I", Nouveau<TTemoin>(true, &premiereDetruite)->AsIInterface());
  EXPECT_FALSE(premiereDetruite) << "the context holds it";
  Ptr<IInterface> seconde(Nouveau<TTemoin>(true, nullptr)->AsIInterface());
  contexte->SetInterface("I", seconde.get());
  EXPECT_TRUE(premiereDetruite);
  EXPECT_EQ(Interface(contexte.get(), "I"), seconde);

  TObject o1, o2;
  contexte->SetObjet("O", &o1);
  contexte->SetObjet("O", &o2);
  EXPECT_EQ(contexte->GetObjet("O"), &o2);
}

TEST(ContexteSerialisation, NilRetireLeNomEtRelacheLInterface) {
  Ptr<IContexteSerialisation> contexte = NouveauContexte();
  bool detruite = false;
  contexte->SetInterface("I", Nouveau<TTemoin>(true, &detruite)->AsIInterface());
  Ptr<IInterface> autre(Nouveau<TTemoin>(true, nullptr)->AsIInterface());
  contexte->SetInterface("J", autre.get());
  contexte->SetInterface("I", nullptr);
  EXPECT_TRUE(detruite) << "the context's reference is dropped";
  EXPECT_THROW(Interface(contexte.get(), "I"), EListError);
  EXPECT_EQ(Interface(contexte.get(), "J"), autre) << "the other names stay";
  // A second removal of the same name must do nothing, in particular to its neighbour "J".
  contexte->SetInterface("I", nullptr);
  EXPECT_EQ(Interface(contexte.get(), "J"), autre);
}

// A descendant answers names of its own before the registered ones.
class TContexteAvecTable : public TContexteSerialisation {
  KS_CLASSE(TContexteAvecTable, TContexteSerialisation)
 public:
  // The descendant's own name is tested first and exactly, so "TABLE" never reaches the hash
  // table, while "table" goes on to the inherited lookup and raises its error.
  TObject* GetObjet(const QString& ANom) override {
    return ANom == "TABLE" ? &FTable : TContexteSerialisation::GetObjet(ANom);
  }
  TObject FTable;
};

TEST(ContexteSerialisation, UnDescendantRepondDAutresNoms) {
  // The typed reference is kept beside the interface one, so that the address of FTable can be
  // compared.
  const Ptr<TContexteAvecTable> objet = Nouveau<TContexteAvecTable>();
  Ptr<IContexteSerialisation> contexte(objet);
  TObject autre;
  contexte->SetObjet("AUTRE", &autre);
  EXPECT_EQ(contexte->GetObjet("TABLE"), &objet->FTable);
  EXPECT_EQ(contexte->GetObjet("AUTRE"), &autre);
  EXPECT_THROW(contexte->GetObjet("table"), EListError);
}

TEST(ContexteSerialisation, LaDestructionRelacheLesInterfacesPasLesObjets) {
  bool interfaceDetruite = false;
  bool objetDetruit = false;
  // Without self-freeing, the count does not rule this object's life; the local holder does, and
  // the count can be checked at 0 while the object is registered.
  auto objet = NouveauDetenu<TTemoin>(false, &objetDetruit);
  {
    Ptr<IContexteSerialisation> contexte = NouveauContexte();
    contexte->SetInterface("I", Nouveau<TTemoin>(true, &interfaceDetruite)->AsIInterface());
    contexte->SetObjet("O", objet.get());
    EXPECT_EQ(objet->RefCount(), 0) << "objects are not counted";
  }
  EXPECT_TRUE(interfaceDetruite);
  EXPECT_FALSE(objetDetruit);
  // Shows that the flag does work, so the false read just above really meant that the object was
  // still alive.
  objet.reset();
  EXPECT_TRUE(objetDetruit);
}

TEST(ContexteSerialisation, LeFormateurPorteLeContexte) {
  const auto formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, new TMemoryStream);
  TObject table;
  {
    Ptr<IContexteSerialisation> contexte = NouveauContexte();
    contexte->SetObjet("COURS", &table);
    // The local reference ends with this block, so from there on the formatter's own reference is
    // what keeps the context alive.
    formateur->SetContexteSerialisation(contexte.get());
  }
  Ptr<IContexteSerialisation> lu = Supports<IContexteSerialisation>(formateur->GetContexteSerialisation());
  ASSERT_TRUE(lu) << "the formatter keeps the context alive";
  EXPECT_EQ(lu->GetObjet("COURS"), &table);
  lu = nullptr;
}

}  // namespace
}  // namespace ks
