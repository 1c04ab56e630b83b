/*
 * Exercises the interface hub end to end: a caller uses an ordinary interface pointer, the hub
 * turns the call into a numbered method with a frame of slot addresses, and a real implementation
 * behind it receives the call. The fixture builds an owner object that contains a recording hub,
 * points that hub at an implementation and hands the test the hub's callable interface. Some tests
 * run twice, once through Executer and once with a direct target that bypasses it. The rest check
 * the frame layout, method numbering, declaration tables, reference counting through the owner,
 * and the errors raised for unknown interfaces or numbers. Generated interface code must be
 * registered before a hub is initialised, which the fixture does in SetUp.
 */
#include "core/invocation/ConcentrateurDInterface.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/invocation/InterfacesEssai.h"
#include "core/invocation/InterfacesEssaiProfesseur.h"
#include "core/invocation/InterfacesEssaiRessource.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"

namespace ks {
namespace {

// --- Real implementations of the test interfaces --------------------------

class TImplEssaiFormes : public TObjetInterfacable, public virtual IServiceEssaiFormes {
  // Stands at the far end of the calls: several methods write what they received into Recu, so a
  // test can compare one string instead of many arguments.
  KS_CLASSE(TImplEssaiFormes, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiFormes, IInvokable)
 public:
  TImplEssaiFormes() : TObjetInterfacable(true) {}

  // What the last call received.
  QString Recu;

  void Vider() override { Recu = QStringLiteral("Vider"); }
  // The Boolean goes through int so that it prints as 1 or 0, and a null interface prints as "nil"
  // instead of being dereferenced. The last two texts go in through one arg call, so a percent
  // marker inside ATexte is not taken for a place to fill.
  void Valeurs(int32_t AEntier, bool ABooleen, double AReel, const QString& ATexte, IResultat* AResultat) override {
    Recu = QStringLiteral("%1 %2 %3 %4 %5")
               .arg(AEntier)
               .arg(int(ABooleen))
               .arg(AReel)
               .arg(ATexte, AResultat ? AResultat->GetMessage() : QStringLiteral("nil"));
  }
  void Constantes(const int32_t& AEntier, const double& AReel, const QString& ATexte, const TGUID& AGuid,
                  IResultat* AResultat, const TCardinalDynArray& ATableau) override {
    // Of the array only the length is noted, so {1, 2, 3} shows as a final 3.
    Recu = QStringLiteral("%1 %2 %3 %4 %5 %6")
               .arg(AEntier)
               .arg(AReel)
               .arg(ATexte, AGuid.ToString(), AResultat ? AResultat->GetMessage() : QStringLiteral("nil"))
               .arg(qsizetype(ATableau.size()));
  }
  void Variables(int32_t& AEntier, QString& ATexte, Ptr<IResultat>& AResultat, TIntegerDynArray& ATableau) override {
    // Recu is written before any parameter changes, so it proves what came in, while the caller's
    // variables prove what went back.
    Recu = QStringLiteral("%1 %2 %3").arg(AEntier).arg(ATexte, AResultat ? AResultat->GetMessage() : QStringLiteral("nil"));
    AEntier *= 2;
    ATexte += QStringLiteral("!");
    // Replaces the reference held by the caller's variable; the object it pointed to before is not
    // modified.
    AResultat = Nouveau<TErreur>(QStringLiteral("remplacé"));
    // The value appended is the length before the append, so {4} becomes {4, 1}.
    ATableau.push_back(int32_t(ATableau.size()));
  }
  void Sorties(uint32_t& ACardinal, QString& ATexte, Ptr<IResultat>& AResultat, TCardinalDynArray& ATableau) override {
    // Above the largest signed 32-bit value, so a path that treated the slot as signed and widened
    // it would give a different number.
    ACardinal = 4000000000u;
    ATexte = QStringLiteral("sortie");
    AResultat = Nouveau<TErreur>(QStringLiteral("créé"));
    ATableau = {7, 8, 9};
  }
  void TableauxOuverts(std::span<const uint32_t> ANumeros, std::span<const QString> ATextes, int64_t& ASomme) override {
    // Adds to the caller's total without resetting it, so ASomme has to be initialised by the
    // caller and must arrive with its old value.
    for (uint32_t n : ANumeros) ASomme += n;
    // Appends to Recu, unlike the other methods that assign it; a test has to clear Recu first to
    // compare the result.
    for (const QString& t : ATextes) Recu += t;
  }
  bool ResultatBooleen(int32_t AValeur) override { return AValeur > 0; }
  uint32_t ResultatCardinal() override { return 0xFFFFFFFEu; }
  double ResultatReel(double AA, double AB) override { return AA / AB; }
  Extended ResultatExtended(Extended AValeur) override { return AValeur * 3; }
  QString ResultatTexte(const QString& APrefixe, int32_t ANombre) override {
    return APrefixe + QString::number(ANombre);
  }
  Ptr<IResultat> ResultatInterface(const QString& AMessage) override { return Nouveau<TErreur>(AMessage); }
  // ANombre must be zero or more, because it is converted to an unsigned size; zero gives an empty
  // array.
  TCardinalDynArray ResultatTableau(int32_t ANombre) override { return TCardinalDynArray(std::size_t(ANombre), 5u); }
  TGUID ResultatGuid() override { return IServiceEssaiFormes::IID; }
  // Gives the tests an exception with a known type and text that starts inside the implementation
  // and has to cross the forwarder.
  void Lever(const QString& AMessage) override { throw EListError(AMessage); }
};

// Implements a derived interface together with its parent's numbered methods, which makes it
// possible to check how inherited methods are numbered.
class TImplEssaiProfesseur : public TObjetInterfacable, public virtual IServiceEssaiProfesseur {
  KS_CLASSE(TImplEssaiProfesseur, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiProfesseur, IServiceEssaiRessource, IInvokable)
 public:
  TImplEssaiProfesseur() : TObjetInterfacable(true) {}
// Each generated method returns a value that identifies both the method and its argument:
// Methode33(2) gives 200 + 133 - 100 = 233. The digit 1 is pasted before k because 08 and 09 alone
// would be invalid octal literals; 108 - 100 gives the 8 wanted.
#define KS_METHODE_ESSAI_RESSOURCE(k) \
  int32_t Methode##k(int32_t AValeur) override { return AValeur * 100 + (1##k - 100); }
  KS_METHODE_ESSAI_RESSOURCE(01) KS_METHODE_ESSAI_RESSOURCE(02) KS_METHODE_ESSAI_RESSOURCE(03)
  KS_METHODE_ESSAI_RESSOURCE(04) KS_METHODE_ESSAI_RESSOURCE(05) KS_METHODE_ESSAI_RESSOURCE(06)
  KS_METHODE_ESSAI_RESSOURCE(07) KS_METHODE_ESSAI_RESSOURCE(08) KS_METHODE_ESSAI_RESSOURCE(09)
  KS_METHODE_ESSAI_RESSOURCE(10) KS_METHODE_ESSAI_RESSOURCE(11) KS_METHODE_ESSAI_RESSOURCE(12)
  KS_METHODE_ESSAI_RESSOURCE(13) KS_METHODE_ESSAI_RESSOURCE(14) KS_METHODE_ESSAI_RESSOURCE(15)
  KS_METHODE_ESSAI_RESSOURCE(16) KS_METHODE_ESSAI_RESSOURCE(17) KS_METHODE_ESSAI_RESSOURCE(18)
  KS_METHODE_ESSAI_RESSOURCE(19) KS_METHODE_ESSAI_RESSOURCE(20) KS_METHODE_ESSAI_RESSOURCE(21)
  KS_METHODE_ESSAI_RESSOURCE(22) KS_METHODE_ESSAI_RESSOURCE(23) KS_METHODE_ESSAI_RESSOURCE(24)
  KS_METHODE_ESSAI_RESSOURCE(25) KS_METHODE_ESSAI_RESSOURCE(26) KS_METHODE_ESSAI_RESSOURCE(27)
  KS_METHODE_ESSAI_RESSOURCE(28) KS_METHODE_ESSAI_RESSOURCE(29) KS_METHODE_ESSAI_RESSOURCE(30)
  KS_METHODE_ESSAI_RESSOURCE(31) KS_METHODE_ESSAI_RESSOURCE(32) KS_METHODE_ESSAI_RESSOURCE(33)
  KS_METHODE_ESSAI_RESSOURCE(34) KS_METHODE_ESSAI_RESSOURCE(35) KS_METHODE_ESSAI_RESSOURCE(36)
  KS_METHODE_ESSAI_RESSOURCE(37) KS_METHODE_ESSAI_RESSOURCE(38) KS_METHODE_ESSAI_RESSOURCE(39)
  KS_METHODE_ESSAI_RESSOURCE(40) KS_METHODE_ESSAI_RESSOURCE(41) KS_METHODE_ESSAI_RESSOURCE(42)
  KS_METHODE_ESSAI_RESSOURCE(43) KS_METHODE_ESSAI_RESSOURCE(44) KS_METHODE_ESSAI_RESSOURCE(45)
  KS_METHODE_ESSAI_RESSOURCE(46) KS_METHODE_ESSAI_RESSOURCE(47) KS_METHODE_ESSAI_RESSOURCE(48)
  KS_METHODE_ESSAI_RESSOURCE(49) KS_METHODE_ESSAI_RESSOURCE(50) KS_METHODE_ESSAI_RESSOURCE(51)
  KS_METHODE_ESSAI_RESSOURCE(52) KS_METHODE_ESSAI_RESSOURCE(53) KS_METHODE_ESSAI_RESSOURCE(54)
  KS_METHODE_ESSAI_RESSOURCE(55) KS_METHODE_ESSAI_RESSOURCE(56) KS_METHODE_ESSAI_RESSOURCE(57)
  KS_METHODE_ESSAI_RESSOURCE(58) KS_METHODE_ESSAI_RESSOURCE(59) KS_METHODE_ESSAI_RESSOURCE(60)
  KS_METHODE_ESSAI_RESSOURCE(61) KS_METHODE_ESSAI_RESSOURCE(62) KS_METHODE_ESSAI_RESSOURCE(63)
  KS_METHODE_ESSAI_RESSOURCE(64) KS_METHODE_ESSAI_RESSOURCE(65) KS_METHODE_ESSAI_RESSOURCE(66)
#undef KS_METHODE_ESSAI_RESSOURCE
  void Creer(const QString& ANom, uint32_t& ANumero) override { ANumero = uint32_t(ANom.size()); }
  // A fixed answer with no parameter, for the last method of the derived interface.
  int32_t Nombre() override { return 42; }
};

// --- Hubs of the tests ----------------------------------------------------

// Passes every call on to a real interface, noting the method numbers and
// the slots of each frame.
class TConcentrateurRelaisEssai : public TConcentrateurDInterface {
  KS_CLASSE(TConcentrateurRelaisEssai, TConcentrateurDInterface)
 public:
  TConcentrateurRelaisEssai() : TConcentrateurDInterface(false) {}

  // Must hold the address of the exact interface type the hub was initialised with, converted
  // before it becomes void*, since with virtual inheritance the object and its interfaces can have
  // different addresses. It takes no reference, so the test keeps the implementation alive.
  void* FCible = nullptr;  // the real interface, as the hub's interface
  std::vector<int32_t> Indices;
  // A copy of the slot addresses, not of the values. After the call, an address is still good to
  // read through only if it designates a variable of the caller.
  std::vector<void*> DerniereTrame;
  // Looks at the frame during the call (its by-value slots live only then).
  std::function<void(void* const*)> Inspecter;

  void Executer(int32_t AIndice, void* const* ATrame) override {
    // Numbers 0 to 2 are the query and counting methods, which belong to the hub and its
    // container. Passing them to FCible would count on the implementation instead of the owner,
    // and recording them would mix them into Indices.
    if (AIndice < 3) return TConcentrateurDInterface::Executer(AIndice, ATrame);
    Indices.push_back(AIndice);
    // The declaration table starts at the first service method, hence the shift by three: number
    // 10 is entry 7.
    const TDeclarationMethode& m = Declaration()->Methode(AIndice - 3);
    // A frame has one slot for the interface, one for each parameter and one more when there is a
    // result. Variables gives 4 + 1 = 5 slots, ResultatTexte 2 + 1 + 1 = 4. Copying more would
    // read past the end of the frame.
    DerniereTrame.assign(ATrame, ATrame + m.NombreParametres + 1 + (m.TypeResultat ? 1 : 0));
    if (Inspecter) Inspecter(ATrame);
    // The target is given separately from the frame, whose interface slot still designates the
    // hub's callable interface.
    Appeler(FCible, AIndice, ATrame);
  }
  // The methods from 3 straight to FCible (nothing noted), or back through Executer.
  void Directe(bool ADirecte) { DefinirCibleDirecte(ADirecte ? FCible : nullptr); }
};

// The owner of a hub (as a proxy or a multicast invoker is): the hub is
// contained in it, with or without delegation of queries.
struct IEssaiProprietaire : virtual IInterface {
  KS_INTERFACE(IEssaiProprietaire, "{FDAD1C03-A97B-4AA9-A76F-F586C9E13C8C}")
  virtual int32_t Marque() = 0;

 protected:
  // Protected, so that code holding this interface cannot delete the object through it; the
  // object's life is governed by its reference count.
  ~IEssaiProprietaire() = default;
};

class TProprietaireEssai : public TObjetInterfacable, public virtual IEssaiProprietaire {
  KS_CLASSE(TProprietaireEssai, TObjetInterfacable)
 public:
  // ADetruit may be null; otherwise it is set to true when the object is destroyed, so the flag
  // has to outlive the object.
  TProprietaireEssai(bool ADelegation, bool* ADetruit)
      : TObjetInterfacable(true), FDelegation(ADelegation), FDetruit(ADetruit) {}
  // The hub is made here and not in the constructor: FDelegation is already set, and the object
  // given to the hub as its container is fully constructed.
  void AfterConstruction() override {
    TObjetInterfacable::AfterConstruction();
    FConcentrateur = NouveauDetenu<TConcentrateurRelaisEssai>();
    FConcentrateur->DefinirConteneur(AsIInterface(), FDelegation);
  }
  int32_t Marque() override { return 7; }
  TConcentrateurRelaisEssai& Concentrateur() { return *FConcentrateur; }
  // Our interfaces, then the hub's (its callable interface), as a proxy answers.
  using TObjetInterfacable::QueryInterface;
  // The order decides who answers: this class's own interface, then those of the base, then the
  // hub. The null test on FConcentrateur covers queries made before the hub exists or after
  // Destroy has released it.
  bool QueryInterface(const TGUID& IID, void*& Obj) override {
    return ChercherInterface<TProprietaireEssai, IEssaiProprietaire>(this, IID, Obj) ||
           TObjetInterfacable::QueryInterface(IID, Obj) || (FConcentrateur && FConcentrateur->QueryInterface(IID, Obj));
  }

 protected:
  // The hub goes first, while its container is still whole. FDetruit is a member, so it is read
  // before the base's Destroy runs.
  void Destroy() override {
    FConcentrateur.reset();
    if (FDetruit) *FDetruit = true;
    TObjetInterfacable::Destroy();
  }

 private:
  bool FDelegation;
  bool* FDetruit;
  // Owned by this object and not counted on its own: references to the callable interface count on
  // the container instead.
  Detenu<TConcentrateurRelaisEssai> FConcentrateur;
};

// SetUp runs before each test, so the same registrations are repeated within one process; this
// works because registering the same code again is accepted.
class ConcentrateurDInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    EnregistrerInterfaces_InterfacesEssai();
    EnregistrerInterfaces_InterfacesEssaiRessource();
    EnregistrerInterfaces_InterfacesEssaiProfesseur();
  }

  // An owner whose hub answers I and passes its calls on to AImpl.
  template <class I, class T>
  Ptr<TProprietaireEssai> Proprietaire(const Ptr<T>& AImpl, bool ADelegation = false, bool* ADetruit = nullptr) {
    Ptr<TProprietaireEssai> p = Nouveau<TProprietaireEssai>(ADelegation, ADetruit);
    // Choosing the interface comes first, since the callable interface and the method numbers
    // depend on it.
    p->Concentrateur().Initialiser<I>();
    // The cast to the interface type comes before the conversion to void*; storing the
    // implementation's own address could give the dispatcher a wrong pointer.
    p->Concentrateur().FCible = static_cast<I*>(AImpl.get());
    // Has to follow the assignment of FCible, because Directe passes on the value FCible has at
    // that moment.
    p->Concentrateur().Directe(Directe);
    return p;
  }
  // Tests that read the recorded numbers or frames need false, because a direct target leaves
  // nothing recorded.
  bool Directe = false;  // the hubs made name their target as the direct one
  template <class I>
  static Ptr<I> Appelable(TProprietaireEssai& AProprietaire) {
    // GetInterfaceDynamique gives a bare pointer without adding a reference; Supports turns it
    // into a counted one, which is empty if the interface is not answered.
    return Supports<I>(AProprietaire.Concentrateur().GetInterfaceDynamique());
  }
};

// --- Calls through the callable interface ----------------------------------

// The calls of the methods from 3 through Executer (false) or straight to the
// direct target (true): the same calls, the same answers.
class ConcentrateurDInterfaceParChemin : public ConcentrateurDInterface, public ::testing::WithParamInterface<bool> {
 protected:
  // Directe must be set before Proprietaire is called, which reads it while setting up the hub.
  void SetUp() override {
    ConcentrateurDInterface::SetUp();
    Directe = GetParam();
  }
};
// Bool() yields false and true, so each parameterised test runs once on each path.
INSTANTIATE_TEST_SUITE_P(ExecuterOuCibleDirecte, ConcentrateurDInterfaceParChemin, ::testing::Bool());

TEST_P(ConcentrateurDInterfaceParChemin, LesParametresDeChaqueFormeArriventALImplementationEtLesSortiesReviennent) {
  Ptr<TImplEssaiFormes> impl = Nouveau<TImplEssaiFormes>();
  Ptr<TProprietaireEssai> proprietaire = Proprietaire<IServiceEssaiFormes>(impl);
  Ptr<IServiceEssaiFormes> service = Appelable<IServiceEssaiFormes>(*proprietaire);
  ASSERT_TRUE(service);
  Ptr<IResultat> erreur = Nouveau<TErreur>(QStringLiteral("erreur"));

  service->Vider();
  EXPECT_EQ(impl->Recu, "Vider");
  service->Valeurs(-5, true, 2.5, QStringLiteral("texte"), erreur.get());
  EXPECT_EQ(impl->Recu, "-5 1 2.5 texte erreur");
  // The empty text leaves nothing between its two spaces, hence the double space expected before
  // nil.
  service->Valeurs(0, false, 0, {}, nullptr);
  EXPECT_EQ(impl->Recu, "0 0 0  nil");
  service->Constantes(12, 0.25, QStringLiteral("c"), IServiceEssaiFormes::IID, erreur.get(), {1, 2, 3});
  EXPECT_EQ(impl->Recu, "12 0.25 c {7C90E979-4729-446E-9031-33D04956FEB7} erreur 3");

  // var: the caller's variables are read and changed in place.
  int32_t entier = 21;
  QString texte = QStringLiteral("v");
  // Both variables hold the same object at this point, which lets the test check later that the
  // call replaced the reference and left the object alone.
  Ptr<IResultat> resultat = erreur;
  TIntegerDynArray tableau{4};
  service->Variables(entier, texte, resultat, tableau);
  EXPECT_EQ(impl->Recu, "21 v erreur");
  EXPECT_EQ(entier, 42);
  EXPECT_EQ(texte, "v!");
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->GetMessage(), "remplacé");
  EXPECT_EQ(tableau, (TIntegerDynArray{4, 1}));
  EXPECT_EQ(erreur->GetMessage(), "erreur");  // the object the variable held is untouched

  // out: the callee assigns.
  uint32_t cardinal = 0;
  QString sortie;
  Ptr<IResultat> cree;
  // Starts non-empty to show that the out parameter replaces the content: the 1 must be gone
  // afterwards.
  TCardinalDynArray valeurs{1};
  service->Sorties(cardinal, sortie, cree, valeurs);
  EXPECT_EQ(cardinal, 4000000000u);
  EXPECT_EQ(sortie, "sortie");
  ASSERT_TRUE(cree);
  EXPECT_EQ(cree->GetMessage(), "créé");
  EXPECT_EQ(valeurs, (TCardinalDynArray{7, 8, 9}));

  // Open arrays, empty or not.
  impl->Recu.clear();
  const uint32_t numeros[] = {1, 2, 3000000000u};
  const QString textes[] = {QStringLiteral("a"), QStringLiteral("b")};
  // Starting from 10 proves that the total is read as well as written: 10 + 1 + 2 + 3000000000 =
  // 3000000013.
  int64_t somme = 10;
  service->TableauxOuverts(numeros, textes, somme);
  EXPECT_EQ(somme, 3000000013);
  EXPECT_EQ(impl->Recu, "ab");
  // With empty spans the loops do not run, so the total keeps its previous value.
  service->TableauxOuverts({}, {}, somme);
  EXPECT_EQ(somme, 3000000013);
}

TEST_P(ConcentrateurDInterfaceParChemin, ChaqueGenreDeResultatRevientAuAppelant) {
  Ptr<TImplEssaiFormes> impl = Nouveau<TImplEssaiFormes>();
  Ptr<TProprietaireEssai> proprietaire = Proprietaire<IServiceEssaiFormes>(impl);
  Ptr<IServiceEssaiFormes> service = Appelable<IServiceEssaiFormes>(*proprietaire);
  ASSERT_TRUE(service);

  EXPECT_TRUE(service->ResultatBooleen(1));
  EXPECT_FALSE(service->ResultatBooleen(-1));
  EXPECT_EQ(service->ResultatCardinal(), 0xFFFFFFFEu);
  // One quarter has an exact binary form, so a plain equality is enough.
  EXPECT_EQ(service->ResultatReel(1, 4), 0.25);
  // The expected value repeats the same operations in the same type, so the comparison can be
  // exact; a passage through double on the way could lose digits where Extended is wider.
  EXPECT_EQ(service->ResultatExtended(Extended(1) / 3), Extended(1) / 3 * 3);
  EXPECT_EQ(service->ResultatTexte(QStringLiteral("n°"), 12), "n°12");
  Ptr<IResultat> r = service->ResultatInterface(QStringLiteral("message"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetMessage(), "message");
  EXPECT_EQ(service->ResultatTableau(3), (TCardinalDynArray{5, 5, 5}));
  EXPECT_TRUE(service->ResultatTableau(0).empty());
  EXPECT_EQ(service->ResultatGuid(), IServiceEssaiFormes::IID);
}

// Uses the Executer path, the one on which the hub records frames. Comparing addresses and not
// values proves that the caller's own variables are passed, with no copy in between.
TEST_F(ConcentrateurDInterface, LesEmplacementsDeLaTrameDesignentLesVariablesDeLAppelant) {
  Ptr<TImplEssaiFormes> impl = Nouveau<TImplEssaiFormes>();
  Ptr<TProprietaireEssai> proprietaire = Proprietaire<IServiceEssaiFormes>(impl);
  Ptr<IServiceEssaiFormes> service = Appelable<IServiceEssaiFormes>(*proprietaire);
  auto& hub = proprietaire->Concentrateur();

  int32_t entier = 1;
  QString texte;
  Ptr<IResultat> resultat;
  TIntegerDynArray tableau;
  service->Variables(entier, texte, resultat, tableau);
  ASSERT_EQ(hub.DerniereTrame.size(), 5u);
  EXPECT_EQ(hub.DerniereTrame[0], static_cast<void*>(service.get()));  // the interface, no result
  EXPECT_EQ(hub.DerniereTrame[1], &entier);
  EXPECT_EQ(hub.DerniereTrame[2], &texte);
  EXPECT_EQ(hub.DerniereTrame[3], &resultat);
  EXPECT_EQ(hub.DerniereTrame[4], &tableau);

  const QString prefixe = QStringLiteral("p");
  int32_t nombreVu = 0;
  // The slots are result, interface, APrefixe, ANombre, so the number is in slot 3. It is read
  // during the call because its storage belongs to the forwarder and is gone once the call
  // returns.
  hub.Inspecter = [&](void* const* ATrame) { nombreVu = *static_cast<const int32_t*>(ATrame[3]); };
  service->ResultatTexte(prefixe, 3);
  ASSERT_EQ(hub.DerniereTrame.size(), 4u);  // the result first, then the interface
  EXPECT_EQ(hub.DerniereTrame[1], static_cast<void*>(service.get()));
  EXPECT_EQ(hub.DerniereTrame[2], &prefixe);
  EXPECT_EQ(nombreVu, 3);  // a by-value argument: the forwarder's own copy
}

TEST_P(ConcentrateurDInterfaceParChemin, UneExceptionDeLImplementationTraverseLAppel) {
  Ptr<TImplEssaiFormes> impl = Nouveau<TImplEssaiFormes>();
  Ptr<TProprietaireEssai> proprietaire = Proprietaire<IServiceEssaiFormes>(impl);
  Ptr<IServiceEssaiFormes> service = Appelable<IServiceEssaiFormes>(*proprietaire);
  try {
    service->Lever(QStringLiteral("refusé"));
    // Reached only if the call returned normally; an exception of another type would escape the
    // catch and fail the test as well.
    FAIL() << "no exception";
  } catch (const EListError& e) {
    EXPECT_EQ(e.Message(), "refusé");
  }
  // The hub and the forwarder go on serving.
  EXPECT_EQ(service->ResultatCardinal(), 0xFFFFFFFEu);
}

// --- Method numbers, inheritance -------------------------------------------

TEST_P(ConcentrateurDInterfaceParChemin, LesMethodesHeriteesSontNumeroteesDAbord) {
  // Inherited methods take the first numbers and the derived interface's own follow, so a number
  // valid for the parent means the same method in the derived hub.
  Ptr<TImplEssaiProfesseur> impl = Nouveau<TImplEssaiProfesseur>();
  Ptr<TProprietaireEssai> proprietaire = Proprietaire<IServiceEssaiProfesseur>(impl);
  Ptr<IServiceEssaiProfesseur> service = Appelable<IServiceEssaiProfesseur>(*proprietaire);
  ASSERT_TRUE(service);
  auto& indices = proprietaire->Concentrateur().Indices;

  EXPECT_EQ(service->Methode01(1), 101);
  EXPECT_EQ(service->Methode33(2), 233);
  EXPECT_EQ(service->Methode66(3), 366);
  uint32_t numero = 0;
  service->Creer(QStringLiteral("Dupont"), numero);
  // Creer answers the length of the name, and "Dupont" has six characters.
  EXPECT_EQ(numero, 6u);
  EXPECT_EQ(service->Nombre(), 42);
  // The parent interface of the same object, seen through the derived hub.
  Ptr<IServiceEssaiRessource> ressource(service.get());
  EXPECT_EQ(ressource->Methode02(5), 502);
  if (Directe) {
    EXPECT_TRUE(indices.empty()) << "the direct target bypasses Executer";
    // Without it, the calls go through Executer again.
    proprietaire->Concentrateur().Directe(false);
    EXPECT_EQ(service->Nombre(), 42);
    // The list holds just this last call, which shows that the earlier ones never reached
    // Executer.
    EXPECT_EQ(indices, std::vector<int32_t>{70});
  } else {
    // The number is three plus the table position: Methode01 is 3, Methode33 is 3 + 32 = 35,
    // Methode66 is 68, then Creer 69 and Nombre 70. The final 4 is Methode02, called through the
    // parent interface.
    EXPECT_EQ(indices, (std::vector<int32_t>{3, 35, 68, 69, 70, 4}));
  }
}

TEST_F(ConcentrateurDInterface, LaTableDeDeclarationTranscritLesSignatures) {
  const TCodeInterface* code = TrouverCodeInterface(IServiceEssaiProfesseur::IID);
  ASSERT_TRUE(code);
  const TDeclarationInterface& prof = *code->Declaration;
  EXPECT_STREQ(prof.Nom, "IServiceEssaiProfesseur");
  ASSERT_TRUE(prof.Parent);
  EXPECT_EQ(prof.Parent->Guid, IServiceEssaiRessource::IID);
  EXPECT_EQ(prof.Parent->Parent, nullptr);
  // Counts the interface's own methods, while the total below adds the 66 inherited ones: 66 + 2 =
  // 68.
  EXPECT_EQ(prof.NombreMethodes, 2);
  EXPECT_EQ(prof.NombreMethodesTotal(), 68);
  EXPECT_STREQ(prof.Methode(0).Nom, "Methode01");
  EXPECT_STREQ(prof.Methode(65).Nom, "Methode66");
  // Entries 0 to 65 are inherited, so 66 is the first method declared by the derived interface
  // itself.
  const TDeclarationMethode& creer = prof.Methode(66);
  EXPECT_STREQ(creer.Nom, "Creer");
  EXPECT_EQ(creer.TypeResultat, nullptr);
  ASSERT_EQ(creer.NombreParametres, 2);
  EXPECT_STREQ(creer.Parametres[1].Nom, "ANumero");
  EXPECT_EQ(creer.Parametres[1].Drapeaux, TypeDrapeauxParametre{TypeDrapeauParametre::pfOut});
  EXPECT_EQ(creer.Parametres[1].Type()->Nom, "Cardinal");

  // Each form's flags and type, as declared.
  const TDeclarationInterface& formes = *TrouverCodeInterface(IServiceEssaiFormes::IID)->Declaration;
  struct TCasDeclaration {
    int32_t Methode, Parametre;
    TypeDrapeauxParametre Drapeaux;
    TTypeKind Kind;
    const char* NomType;
  };
  using enum TypeDrapeauParametre;
  // Methode is the position in the table, without the shift by three used for calls: 1 is Valeurs
  // and 5 is TableauxOuverts. A null NomType means that the type's name is not checked. The last
  // two rows show that an open array is described by its element type plus pfArray, with pfConst
  // present only in the first.
  const TCasDeclaration cas[] = {
      {1, 0, {}, TTypeKind::tkInteger, "Integer"},
      {1, 1, {}, TTypeKind::tkEnumeration, "Boolean"},
      {1, 4, {}, TTypeKind::tkInterface, "IResultat"},
      {2, 3, {pfConst}, TTypeKind::tkRecord, "TGUID"},
      {2, 5, {pfConst}, TTypeKind::tkDynArray, nullptr},
      {3, 1, {pfVar}, TTypeKind::tkUString, "string"},
      {4, 0, {pfOut}, TTypeKind::tkInteger, "Cardinal"},
      {5, 0, {pfConst, pfArray}, TTypeKind::tkInteger, "Cardinal"},
      {5, 1, {pfArray}, TTypeKind::tkUString, "string"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.Methode << "." << c.Parametre);
    const TDeclarationParametre& p = formes.Methode(c.Methode).Parametres[c.Parametre];
    EXPECT_EQ(p.Drapeaux, c.Drapeaux);
    EXPECT_EQ(p.Type()->Kind, c.Kind);
    if (c.NomType) {
      EXPECT_EQ(p.Type()->Nom, c.NomType);
    }
  }
  // Position 11 is ResultatInterface; the type's GUID is compared, which identifies the interface
  // more strictly than its kind.
  EXPECT_EQ(GuidInterfaceDeType(*formes.Methode(11).TypeResultat()), IResultat::IID);
  EXPECT_EQ(formes.Methode(6).TypeResultat()->Nom, "Boolean");
  EXPECT_EQ(formes.Methode(9).TypeResultat()->Kind, TTypeKind::tkFloat);
}

// --- Counting and queries through the callable interface -------------------

TEST_P(ConcentrateurDInterfaceParChemin, LInterfaceAppelableCompteSurLeProprietaireEtLeGardeEnVie) {
  Ptr<TImplEssaiFormes> impl = Nouveau<TImplEssaiFormes>();
  // Declared before the owner so that it is still there when the owner's Destroy writes to it.
  bool detruit = false;
  Ptr<TProprietaireEssai> proprietaire = Proprietaire<IServiceEssaiFormes>(impl, false, &detruit);
  // A bare pointer, so that looking at the count does not change it. It stays usable after
  // proprietaire is cleared for as long as service holds a reference.
  TProprietaireEssai* brut = proprietaire.get();
  IInterface* appelable = brut->Concentrateur().GetInterfaceDynamique();
  ASSERT_TRUE(appelable);

  // _AddRef and _Release through the callable interface answer the owner's count.
  EXPECT_EQ(appelable->_AddRef(), 2);
  EXPECT_EQ(brut->RefCount(), 2);
  EXPECT_EQ(appelable->_Release(), 1);

  // The service GUID answers the callable interface itself.
  Ptr<IServiceEssaiFormes> service = Supports<IServiceEssaiFormes>(appelable);
  ASSERT_TRUE(service);
  EXPECT_EQ(static_cast<IInterface*>(service.get()), appelable);
  // The temporary made by this query is released at the end of the statement, so the count checked
  // next is still 2.
  EXPECT_EQ(Supports<IServiceEssaiFormes>(service).get(), service.get());
  EXPECT_EQ(brut->RefCount(), 2);  // the owner's and the query's
  EXPECT_FALSE(Supports<IServiceEssaiProfesseur>(service));

  // Only the callable interface left: the owner lives on, and goes with it.
  proprietaire = nullptr;
  EXPECT_FALSE(detruit);
  EXPECT_EQ(service->ResultatCardinal(), 0xFFFFFFFEu);
  // Drops the last reference, which destroys the owner and the hub inside it.
  service = nullptr;
  EXPECT_TRUE(detruit);
}

TEST_F(ConcentrateurDInterface, AvecDelegationLInterfaceAppelableRepondDesInterfacesDuProprietaire) {
  Ptr<TImplEssaiFormes> impl = Nouveau<TImplEssaiFormes>();
  Ptr<TProprietaireEssai> proprietaire = Proprietaire<IServiceEssaiFormes>(impl, true);
  Ptr<IServiceEssaiFormes> service = Appelable<IServiceEssaiFormes>(*proprietaire);
  ASSERT_TRUE(service);
  // The query starts from the hub's interface and is answered by the container, since delegation
  // was switched on when the owner was built.
  Ptr<IEssaiProprietaire> autre = Supports<IEssaiProprietaire>(service);
  ASSERT_TRUE(autre);
  EXPECT_EQ(autre->Marque(), 7);
  // Without delegation, the hub answers only its own interfaces.
  Ptr<TProprietaireEssai> sans = Proprietaire<IServiceEssaiFormes>(impl, false);
  EXPECT_FALSE(Supports<IEssaiProprietaire>(Appelable<IServiceEssaiFormes>(*sans)));
}

// --- Refusals ---------------------------------------------------------------

struct IServiceSansCode : virtual IInvokable {
  // Has a GUID like the other interfaces, but SetUp registers no code for it, which is the case
  // the next test needs.
  KS_INTERFACE(IServiceSansCode, "{99C9D11A-7464-4647-98FE-F7DCF4AD0DDA}")

 protected:
  ~IServiceSansCode() = default;
};

TEST_F(ConcentrateurDInterface, UneInterfaceSansCodeGenereEstRefuseeAvecSonNom) {
  Detenu<TConcentrateurDInterface> hub = NouveauDetenu<TConcentrateurDInterface>(false);
  try {
    hub->Initialiser<IServiceSansCode>();
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "L'interface IServiceSansCode n'a pas de code généré : elle ne peut pas être invoquée");
  }
  // After the failed initialisation the hub has neither a callable interface nor a declaration, so
  // nothing half set up can be used.
  EXPECT_EQ(hub->GetInterfaceDynamique(), nullptr);
  EXPECT_EQ(hub->Declaration(), nullptr);
}

TEST_F(ConcentrateurDInterface, UnNumeroDeMethodeHorsDeLInterfaceEstRefuse) {
  Ptr<TImplEssaiFormes> impl = Nouveau<TImplEssaiFormes>();
  Detenu<TConcentrateurDInterface> hub = NouveauDetenu<TConcentrateurDInterface>(false);
  hub->Initialiser<IServiceEssaiFormes>();
  uint32_t resultat = 0;
  IServiceEssaiFormes* cible = impl.get();
  // A frame built by hand: the result's address first, then the interface. The pointer must
  // already have the interface type, because the array stores it as void*.
  void* trame[] = {&resultat, cible};
  hub->Appeler(cible, 10, trame);  // ResultatCardinal
  EXPECT_EQ(resultat, 0xFFFFFFFEu);
  // The frame itself is left as it was: only the values its slots point at change.
  EXPECT_EQ(trame[0], &resultat);
  EXPECT_EQ(trame[1], static_cast<void*>(cible));
  // The interface has 15 methods, numbered 3 to 17, so 18 is the first number past the end.
  EXPECT_THROW(hub->Appeler(cible, 18, trame), EListError);
  EXPECT_THROW(hub->Appeler(cible, -1, trame), EListError);
  // A method's own function (what a broadcast calls) does what the dispatcher
  // does; it exists for the declared methods only.
  resultat = 0;
  ASSERT_TRUE(hub->Methode(10));
  hub->Methode(10)(cible, trame);
  EXPECT_EQ(resultat, 0xFFFFFFFEu);
  // Unlike Appeler, which accepts 0 to 2, Methode gives null for them, so a caller must test the
  // pointer before using it.
  for (int32_t horsTable : {-1, 0, 2, 18}) EXPECT_EQ(hub->Methode(horsTable), nullptr) << horsTable;
  // The base hub handles only the three methods of every interface.
  EXPECT_THROW(hub->Executer(3, trame), EListError);
  // Appeler on methods 0 to 2 reaches the real object's counting and queries.
  int32_t compte = 0;
  void* trameCompte[] = {&compte, cible};
  // Number 1 adds a real reference to the implementation; the call with number 2 below gives it
  // back, otherwise the object would outlive the test.
  hub->Appeler(cible, 1, trameCompte);
  EXPECT_EQ(compte, impl->RefCount());
  hub->Appeler(cible, 2, trameCompte);
  HRESULT statut = E_NOINTERFACE;
  void* obtenu = nullptr;
  // The slots are the result, the interface, the GUID asked for and the address of the pointer to
  // fill.
  void* trameQuery[] = {&statut, cible, AdresseTrame(IResultat::IID), &obtenu};
  hub->Appeler(cible, 0, trameQuery);
  EXPECT_EQ(statut, E_NOINTERFACE);
  EXPECT_EQ(obtenu, nullptr);
}

TEST_F(ConcentrateurDInterface, UnAutreCodeSousUnGuidPrisEstRefuse) {
  const TCodeInterface* code = TrouverCodeInterface(IServiceEssaiFormes::IID);
  ASSERT_TRUE(code);
  EXPECT_NO_THROW(EnregistrerCodeInterface(*code));
  // A copy has the same content at another address. It is refused where the original was accepted,
  // so registration goes by the object's identity and not by its content.
  const TCodeInterface autre = *code;
  EXPECT_THROW(EnregistrerCodeInterface(autre), EListError);
  EXPECT_EQ(TrouverCodeInterface(IServiceEssaiFormes::IID), code);
}

}  // namespace
}  // namespace ks
