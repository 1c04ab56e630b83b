/*
 * Checks service proxies end to end by looping a calling proxy back into the list that holds the
 * owning one. A call on Service is written to bytes, carried by Bouclage to Liste, read by the
 * owning proxy and run on a strict mock; the answer returns the same way. Tests compare both the
 * values and the exact bytes kept by the loopback. Others skip the calling side and feed hand-made
 * bytes to Liste, or write a proxy and read it back, to check which input is refused.
 */
#include "core/invocation/ProxyServiceInvocable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/invocation/InterfacesEssai.h"
#include "core/invocation/InterfacesEssaiProxies.h"
#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/system/Stream.h"
#include "core/testing/BouclageProxies.h"
#include "core/testing/TypesEssaiDescriptions.h"

namespace ks {
namespace {

using ::testing::_;
using ::testing::Invoke;
using ::testing::Return;
using ::testing::StrictMock;
using test::TInvocateurBouclage;

// The order of the methods matters to the tests that use numbers: the interface's own methods
// start at 3, so Vider is 3, Valeurs 4, ResultatBooleen 9, ResultatTexte 13 and Lever, the last,
// 17.
class TMockFormesProxies : public TObjetInterfacable, public virtual IServiceEssaiFormes {
  KS_CLASSE(TMockFormesProxies, TObjetInterfacable)
  KS_INTERFACES(IServiceEssaiFormes, IInvokable)
 public:
  TMockFormesProxies() : TObjetInterfacable(true) {}
  MOCK_METHOD(void, Vider, (), (override));
  MOCK_METHOD(void, Valeurs, (int32_t, bool, double, const QString&, IResultat*), (override));
  MOCK_METHOD(void, Constantes, (const int32_t&, const double&, const QString&, const TGUID&, IResultat*,
                                 const TCardinalDynArray&), (override));
  MOCK_METHOD(void, Variables, (int32_t&, QString&, Ptr<IResultat>&, TIntegerDynArray&), (override));
  MOCK_METHOD(void, Sorties, (uint32_t&, QString&, Ptr<IResultat>&, TCardinalDynArray&), (override));
  MOCK_METHOD(void, TableauxOuverts, (std::span<const uint32_t>, std::span<const QString>, int64_t&), (override));
  MOCK_METHOD(bool, ResultatBooleen, (int32_t), (override));
  MOCK_METHOD(uint32_t, ResultatCardinal, (), (override));
  MOCK_METHOD(double, ResultatReel, (double, double), (override));
  MOCK_METHOD(Extended, ResultatExtended, (Extended), (override));
  MOCK_METHOD(QString, ResultatTexte, (const QString&, int32_t), (override));
  MOCK_METHOD(Ptr<IResultat>, ResultatInterface, (const QString&), (override));
  MOCK_METHOD(TCardinalDynArray, ResultatTableau, (int32_t), (override));
  MOCK_METHOD(TGUID, ResultatGuid, (), (override));
  MOCK_METHOD(void, Lever, (const QString&), (override));
};

// Any call not expected fails the test.
class TMockStrictFormesProxies : public StrictMock<TMockFormesProxies> {
  KS_CLASSE(TMockStrictFormesProxies, TMockFormesProxies)
};

// Records what the list's envelope is asked.
class TEnveloppeEssaiProxies : public TObjetInterfacable, public virtual IGestionDonneesAnnexes {
  KS_CLASSE(TEnveloppeEssaiProxies, TObjetInterfacable)
  KS_INTERFACES(IGestionDonneesAnnexes)
 public:
  TEnveloppeEssaiProxies() : TObjetInterfacable(true) {}
  // What the calling side attaches to its next call. Tests change it between calls to pass from
  // accepted to refused data.
  QByteArray Envoyees;
  QStringList Journal;
  void GetDonneesAnnexes(QByteArray& ADonnees) override { ADonnees = Envoyees; }
  void OuvrirDonneesAnnexes(const QByteArray& ADonnees, Ptr<IInterface>& ATransaction) override {
    // Thrown before the journal is written and before a transaction exists, so refused data leaves
    // no "ouvrir" entry and nothing to close.
    if (ADonnees == "REFUS") throw Exception(QStringLiteral("format inconnu"));
    Journal << "ouvrir " + QString::fromLatin1(ADonnees);
    // A non-null object, so that FermerDonneesAnnexes can show in the journal whether the list
    // handed back the transaction it was given.
    ATransaction = Nouveau<TErreur>(QStringLiteral("transaction"));
  }
  void FermerDonneesAnnexes(IInterface* ATransaction, bool ASucces) override {
    Journal << (ATransaction ? QStringLiteral("fermer ") : QStringLiteral("fermer rien ")) +
                   (ASucces ? QStringLiteral("succès") : QStringLiteral("échec"));
  }
};

// Builds expected or hostile byte sequences with the same formatter settings as the other helpers
// here, UTF8 included. The result is copied before the formatter and its stream go away.
TByteDynArray OctetsEcrits(const std::function<void(TBinaryFormatter&)>& AEcrire) {
  auto* flux = new TMemoryStream();
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  AEcrire(*f);
  return TByteDynArray(flux->Memory(), flux->Memory() + flux->Size());
}

// The members form a chain and are initialised in declaration order: Bouclage takes the address of
// Liste, Proprietaire files Mock in it, Appelant takes Bouclage, and Service is asked of Appelant.
// Moving one above what it uses would read an unbuilt member.
class ProxiesServices : public ::testing::Test {
 protected:
  // First: the members below need the generated code.
  const bool Enregistre = [] {
    EnregistrerInterfaces_InterfacesEssai();
    EnregistrerInterfaces_InterfacesEssaiProxies();
    TObjetEssai::Class().DeclarerMetaInfoClasse();
    return true;
  }();

  // The owning side: the mock behind its proxy in Liste; the calling side:
  // a proxy whose invoker feeds Liste.
  TListeProxiesServicesInvocables Liste;
  // Strict, so a refused call that still reached the implementation would fail its test without
  // any further check.
  Ptr<TMockStrictFormesProxies> Mock = Nouveau<TMockStrictFormesProxies>();
  Ptr<TInvocateurBouclage> Bouclage = Nouveau<TInvocateurBouclage>(&Liste);
  Ptr<TProxyGeneriqueServiceInvocable> Proprietaire =
      test::RecenserEssai<IServiceEssaiFormes>(Liste, static_cast<IServiceEssaiFormes*>(Mock.get()));
  Ptr<TProxyGeneriqueServiceInvocable> Appelant = test::ProxyAppelant<IServiceEssaiFormes>(Bouclage.get());
  // Obtained by querying the calling proxy itself, so tests call typed C++ methods while the proxy
  // turns them into bytes.
  Ptr<IServiceEssaiFormes> Service = Supports<IServiceEssaiFormes>(static_cast<IInterface*>(Appelant.get()));

  // Enters on the owning side with raw bytes, without the calling proxy, which would write
  // well-formed parameters. This is how truncated, overlong or misnumbered calls are made.
  void Appel(int32_t AMethode, const TByteDynArray& AParametres, TByteDynArray& AReponse) {
    Liste.InvoquerViaProxy(IServiceEssaiFormes::IID, AMethode, AReponse, {}, AParametres, nullptr);
  }
};

// --- the list -------------------------------------------------------------------------------

TEST_F(ProxiesServices, LaListeDonneSesProxiesParGenreDeClientDansLOrdreDesAjouts) {
  TListeProxiesServicesInvocables liste;
  constexpr TGUID g1 = TGUID::Lire("{11111111-0000-0000-0000-000000000001}");
  constexpr TGUID g2 = TGUID::Lire("{11111111-0000-0000-0000-000000000002}");
  Ptr<test::TProxyEssaiOctets> a = Nouveau<test::TProxyEssaiOctets>(g1, nullptr);
  Ptr<TProxyServiceLocal> local = Nouveau<TProxyServiceLocal>(g2);
  // Made for client type 4, unlike the two others, to test the filter by kind of client.
  Ptr<TProxyGeneriqueServiceInvocable> quatre = Nouveau<TProxyGeneriqueServiceInvocable>(
      test::DescriptionDe<IEcouteEssaiProxies>(), true, 4u);
  liste.AjouterProxy(a.get());
  liste.AjouterProxy(local.get());
  liste.AjouterProxy(quatre.get());
  // Keeps the order of TableauProxies, so the comparisons below check the order as well as the
  // choice.
  const auto guids = [&](uint32_t AType) {
    std::vector<TGUID> g;
    for (const auto& p : liste.TableauProxies(AType)) g.push_back(p->GetGuidService());
    return g;
  };
  // Type 0 selects nothing. The proxy made with 4 is found by 4 and by 0x7FFFFFFF, which contains
  // that bit, but not by 2; g1 is found by all three. The local proxy appears under
  // TousTypesDeClient alone.
  EXPECT_TRUE(guids(0).empty());
  EXPECT_EQ(guids(TousTypesDeClient), (std::vector<TGUID>{g1, g2, IEcouteEssaiProxies::IID}));
  EXPECT_EQ(guids(0x7FFFFFFFu), (std::vector<TGUID>{g1, IEcouteEssaiProxies::IID})) << "the local proxy is never handed out";
  EXPECT_EQ(guids(4), (std::vector<TGUID>{g1, IEcouteEssaiProxies::IID}));
  EXPECT_EQ(guids(2), (std::vector<TGUID>{g1}));

  // Replacing keeps the place; nil removes.
  Ptr<test::TProxyEssaiOctets> b = Nouveau<test::TProxyEssaiOctets>(g1, nullptr);
  // b has the GUID of a, so it takes its place: the count stays 3 and g1 remains first.
  liste.AjouterProxy(b.get());
  EXPECT_EQ(liste.Nombre(), 3);
  EXPECT_EQ(liste.GetProxy(g1).get(), static_cast<IProxyServiceInvocable*>(b.get()));
  EXPECT_EQ(guids(TousTypesDeClient).front(), g1);
  liste.SetProxy(g2, nullptr);
  EXPECT_FALSE(liste.ProxyRecense(g2));
  liste.SetProxy(g2, nullptr);  // nothing to remove
  EXPECT_EQ(guids(TousTypesDeClient), (std::vector<TGUID>{g1, IEcouteEssaiProxies::IID}));
  // Caught by hand instead of with EXPECT_THROW, because the message is checked too: it must name
  // the missing GUID.
  try {
    liste.GetProxy(g2);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Service non recensé {11111111-0000-0000-0000-000000000002}");
  }
  liste.Vider();
  EXPECT_EQ(liste.Nombre(), 0);
  EXPECT_FALSE(liste.ProxyRecense(g1));
}

// The same request gives two kinds of object. The owner's list returns the mock itself, with no
// bytes involved; a list holding just the calling proxy returns a callable interface whose calls
// are serialised and reach the mock through the loopback.
TEST_F(ProxiesServices, GetServiceDonneLImplementationChezLeProprietaireEtLInterfaceAppelableAilleurs) {
  EXPECT_EQ(Liste.GetService<IServiceEssaiFormes>().get(), static_cast<IServiceEssaiFormes*>(Mock.get()));

  TListeProxiesServicesInvocables appelante;
  appelante.AjouterProxy(Appelant.get());
  Ptr<IServiceEssaiFormes> distant = appelante.GetService<IServiceEssaiFormes>();
  ASSERT_TRUE(distant);
  EXPECT_NE(distant.get(), static_cast<IServiceEssaiFormes*>(Mock.get()));
  EXPECT_CALL(*Mock, Valeurs(-5, true, 2.5, QString("texte"), nullptr));
  distant->Valeurs(-5, true, 2.5, QStringLiteral("texte"), nullptr);
  // Pins the byte format and not just the round trip: if both sides changed the order in the same
  // way, the mock would still receive the right values, but this comparison would fail.
  EXPECT_EQ(Bouclage->DerniersParametres, OctetsEcrits([](TBinaryFormatter& f) {
              f.EcrireInteger(-5);
              f.EcrireBoolean(true);
              f.EcrireDouble(2.5);
              f.EcrireString(QStringLiteral("texte"));
              f.EcrireObjet(nullptr, TFSTout::Class());
            })) << "the inputs in declaration order";
  // This list holds a proxy for IServiceEssaiFormes alone, so another interface is an error and
  // not a null result.
  EXPECT_THROW(appelante.GetService<IServiceEssaiProxies>(), Exception);

  // A local-only service: found by GetService, refused as bytes.
  Ptr<TProxyServiceLocal> local = Nouveau<TProxyServiceLocal>(IServiceEssaiProxies::IID);
  EXPECT_EQ(local->TypesDeClient(), TypeDeClientAucunClient);
  EXPECT_FALSE(local->SansSortie());
  Ptr<TMockFormesProxies> autre = Nouveau<TMockFormesProxies>();
  // The object implements another interface than the GUID it is filed under. ObjetService gives it
  // back all the same, so the local proxy serves as a plain holder here.
  local->SetImplementation(static_cast<IServiceEssaiFormes*>(autre.get()));
  Liste.AjouterProxy(local.get());
  EXPECT_EQ(Supports<IServiceEssaiFormes>(Liste.ObjetService(IServiceEssaiProxies::IID)).get(),
            static_cast<IServiceEssaiFormes*>(autre.get()));
  TByteDynArray reponse;
  try {
    // Method 3 is a valid number and the service is in the list, so the refusal comes from the
    // kind of proxy, as the message confirms.
    Liste.InvoquerViaProxy(IServiceEssaiProxies::IID, 3, reponse, {}, {}, nullptr);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "L'invocation à distance n'est pas autorisée pour ce type de service");
  }
}

// --- a call through the loopback ------------------------------------------------------------

TEST_F(ProxiesServices, VarEnvoieEtRecoitOutRecoitSeulementConstEnvoieSeulement) {
  // var: sent, and the new values come back into the caller's variables.
  EXPECT_CALL(*Mock, Variables(_, _, _, _))
      .WillOnce(Invoke([](int32_t& e, QString& t, Ptr<IResultat>& r, TIntegerDynArray& a) {
        // The values checked first prove that var parameters were sent; the changes that follow
        // prove that they come back.
        EXPECT_EQ(e, 21);
        EXPECT_EQ(t, "v");
        EXPECT_EQ(a, TIntegerDynArray{4});
        EXPECT_TRUE(r);
        e *= 2;
        t += "!";
        // Replaces the object instead of changing it, so the caller must end up with a newly read
        // object in place of its own.
        r = Nouveau<TErreur>(QStringLiteral("remplacé"));
        a.push_back(1);
      }));
  int32_t entier = 21;
  QString texte = QStringLiteral("v");
  Ptr<IResultat> resultat = Nouveau<TErreur>(QStringLiteral("erreur"));
  TIntegerDynArray tableau{4};
  Service->Variables(entier, texte, resultat, tableau);
  EXPECT_EQ(entier, 42);
  EXPECT_EQ(texte, "v!");
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->GetMessage(), "remplacé");
  EXPECT_EQ(tableau, (TIntegerDynArray{4, 1}));
  // The outputs travel from the last parameter to the first.
  const TByteDynArray attendue = OctetsEcrits([&](TBinaryFormatter& f) {
    // The array comes first, being the last parameter: its count 2, then 4 and 1. Parameters go
    // backwards but the elements of an array keep their order. The object, the text and the
    // integer 42 follow.
    f.EcrireInteger(2);
    f.EcrireInteger(4);
    f.EcrireInteger(1);
    f.EcrireObjet(resultat.get(), TFSTout::Class());
    f.EcrireString(QStringLiteral("v!"));
    f.EcrireInteger(42);
  });
  EXPECT_EQ(Bouclage->DerniereReponse, attendue);

  // out: nothing sent, the values received.
  EXPECT_CALL(*Mock, Sorties(_, _, _, _)).WillOnce(Invoke([](uint32_t& c, QString& t, Ptr<IResultat>& r, TCardinalDynArray& a) {
    // Above the largest signed 32-bit value, so passing the number through a signed integer that
    // widens or clamps would show.
    c = 4000000000u;
    t = QStringLiteral("sortie");
    r = Nouveau<TErreur>(QStringLiteral("créé"));
    a = {7, 8, 9};
  }));
  uint32_t cardinal = 0;
  QString sortie;
  Ptr<IResultat> cree;
  // Starts with an element so that the check sees the array replaced by {7, 8, 9}, not extended.
  TCardinalDynArray valeurs{1};
  Service->Sorties(cardinal, sortie, cree, valeurs);
  // The caller's initial values, including the 1 already in valeurs, are not transmitted for out
  // parameters.
  EXPECT_TRUE(Bouclage->DerniersParametres.empty());
  EXPECT_EQ(cardinal, 4000000000u);
  EXPECT_EQ(sortie, "sortie");
  ASSERT_TRUE(cree);
  EXPECT_EQ(cree->GetMessage(), "créé");
  EXPECT_EQ(valeurs, (TCardinalDynArray{7, 8, 9}));

  // const: sent, nothing comes back.
  EXPECT_CALL(*Mock, Constantes(12, 0.25, QString("c"), IServiceEssaiFormes::IID, nullptr, TCardinalDynArray{1, 2}));
  Service->Constantes(12, 0.25, QStringLiteral("c"), IServiceEssaiFormes::IID, nullptr, {1, 2});
  EXPECT_TRUE(Bouclage->DerniereReponse.empty());

  // Open arrays go as their last index then their elements.
  EXPECT_CALL(*Mock, TableauxOuverts(_, _, _))
      .WillOnce(Invoke([](std::span<const uint32_t> n, std::span<const QString> t, int64_t& s) {
        // Adds to the value received: 10 + 1 + 2 + 3000000000, then 1 for the single text, gives
        // 3000000014. The total exceeds a signed 32-bit integer, so it also checks that the
        // int64_t travels whole both ways.
        for (uint32_t v : n) s += v;
        s += t.size();
      }));
  const uint32_t numeros[] = {1, 2, 3000000000u};
  const QString textes[] = {QStringLiteral("a")};
  int64_t somme = 10;
  Service->TableauxOuverts(numeros, textes, somme);
  EXPECT_EQ(somme, 3000000014);
}

// Checks the bytes by hand, without the formatter, so a change in the formatter itself would be
// noticed here.
TEST_F(ProxiesServices, LeResultatDUneFonctionRevientEnDernier) {
  EXPECT_CALL(*Mock, ResultatTexte(QString("p"), 3)).WillOnce(Return(QStringLiteral("p3")));
  EXPECT_EQ(Service->ResultatTexte(QStringLiteral("p"), 3), "p3");
  EXPECT_EQ(Bouclage->DerniereMethode, 13);
  // A string is a four-byte length, low byte first, then its characters: 1 and 'p'. The integer 3
  // follows in four bytes, also low byte first.
  EXPECT_EQ(Bouclage->DerniersParametres, (TByteDynArray{1, 0, 0, 0, 'p', 3, 0, 0, 0}));
  EXPECT_EQ(Bouclage->DerniereReponse, (TByteDynArray{2, 0, 0, 0, 'p', '3'}));

  EXPECT_CALL(*Mock, ResultatInterface(QString("m"))).WillOnce(Invoke([](const QString& m) -> Ptr<IResultat> {
    return Nouveau<TErreur>(m);
  }));
  Ptr<IResultat> r = Service->ResultatInterface(QStringLiteral("m"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetMessage(), "m");
  // Would be -2 if read as signed; it must come back as the same unsigned number.
  EXPECT_CALL(*Mock, ResultatCardinal()).WillOnce(Return(0xFFFFFFFEu));
  EXPECT_EQ(Service->ResultatCardinal(), 0xFFFFFFFEu);
  EXPECT_CALL(*Mock, ResultatTableau(2)).WillOnce(Return(TCardinalDynArray{5, 6}));
  EXPECT_EQ(Service->ResultatTableau(2), (TCardinalDynArray{5, 6}));
}

// One envelope serves both sides: the loopback asks it for the data to attach, and the list opens
// and closes it around the call. The journal then shows how the opening, the call and the closing
// follow one another.
TEST_F(ProxiesServices, LEnveloppeGardeUnAppelReussiEtDefaitUnAppelEnErreur) {
  Ptr<TEnveloppeEssaiProxies> enveloppe = Nouveau<TEnveloppeEssaiProxies>();
  Liste.SetGestionDonneesAnnexes(enveloppe.get());
  Bouclage->SetGestionDonneesAnnexes(enveloppe.get());
  enveloppe->Envoyees = "SIMULATION";
  // Expected once although Vider is called twice below: the second call carries refused data and
  // must stop before the mock.
  EXPECT_CALL(*Mock, Vider());
  Service->Vider();
  EXPECT_CALL(*Mock, Lever(QString("refusé"))).WillOnce(Invoke([](const QString& m) { throw EListError(m); }));
  // The exception keeps its type across the loopback, since EListError and not just Exception is
  // expected on the calling side.
  EXPECT_THROW(Service->Lever(QStringLiteral("refusé")), EListError);
  enveloppe->Envoyees = "REFUS";
  EXPECT_THROW(Service->Vider(), Exception) << "refused annex data: the call does not run";
  // Two entries for each of the first two calls, with success or failure passed to the closing.
  // The third call adds none, because opening it threw.
  EXPECT_EQ(enveloppe->Journal,
            (QStringList{"ouvrir SIMULATION", "fermer succès", "ouvrir SIMULATION", "fermer échec"}));
}

// Each proxy reuses a method's containers and buffers from call to call.
TEST_F(ProxiesServices, UnAppelNeVoitRienDeLAppelPrecedentDeLaMemeMethode) {
  // out values start empty on the owning side, whatever the previous call left.
  EXPECT_CALL(*Mock, Sorties(_, _, _, _))
      .Times(2)
      .WillRepeatedly(Invoke([](uint32_t& c, QString& t, Ptr<IResultat>& r, TCardinalDynArray& a) {
        // Checked in both rounds of the loop below. In the second, any value kept from the first,
        // such as 5 or the 20000 elements, would fail here.
        EXPECT_EQ(c, 0u);
        EXPECT_TRUE(t.isNull());
        EXPECT_FALSE(r);
        EXPECT_TRUE(a.empty());
        c = 5;
        t = QStringLiteral("sortie");
        r = Nouveau<TErreur>(QStringLiteral("créé"));
        a.assign(20000, 3);  // an answer past what a kept call holds on to
      }));
  // The caller's variables are new in each round, so a value found by the mock could only come
  // from the proxies' own reused containers.
  for (int i = 0; i < 2; ++i) {
    uint32_t c = 0;
    QString t;
    Ptr<IResultat> r;
    TCardinalDynArray a;
    Service->Sorties(c, t, r, a);
    EXPECT_EQ(c, 5u);
    EXPECT_EQ(a.size(), 20000u);
  }

  // An open array holds exactly what this call sent; an interface read for a
  // call is released when the call ends.
  std::vector<std::size_t> tailles;
  EXPECT_CALL(*Mock, TableauxOuverts(_, _, _))
      .Times(3)
      .WillRepeatedly(Invoke([&](std::span<const uint32_t> n, std::span<const QString> t, int64_t&) {
        // Packs both sizes into one number: 3 numbers and 2 texts give 32, 1 and 0 give 10, 0 and
        // 2 give 2.
        tailles.push_back(n.size() * 10 + t.size());
      }));
  const uint32_t trois[] = {1, 2, 3};
  const QString deux[] = {QStringLiteral("a"), QStringLiteral("b")};
  int64_t somme = 0;
  Service->TableauxOuverts(trois, deux, somme);
  // Shorter than the call before in both arrays, then empty in the first one: a container that
  // kept its former size would report too many elements.
  Service->TableauxOuverts(std::span<const uint32_t>(trois, 1), {}, somme);
  Service->TableauxOuverts({}, deux, somme);
  EXPECT_EQ(tailles, (std::vector<std::size_t>{32, 10, 2}));

  Ptr<IResultat> recu;
  EXPECT_CALL(*Mock, Valeurs(1, true, 0.5, QString("v"), _)).WillOnce(Invoke([&](int32_t, bool, double, const QString&, IResultat* r) {
    // Takes a reference beyond the call, so the object survives and its count can be read
    // afterwards.
    recu = r;
  }));
  // The object sent is a temporary that dies with this statement. The mock receives a different
  // object, rebuilt from bytes.
  Service->Valeurs(1, true, 0.5, QStringLiteral("v"), Nouveau<TErreur>(QStringLiteral("envoyé")).get());
  ASSERT_TRUE(recu);
  // The remaining reference is the one held by recu. A count of 2 would mean that the proxy's kept
  // call state still holds the interface.
  EXPECT_EQ(dynamic_cast<TObjetInterfacable*>(recu.get())->RefCount(), 1) << "the call's copy was released";
}

// Covers reentrancy: while a call is running, its kept containers are in use, so a nested call of
// the same method must work on others. If they were shared, the inner call would overwrite the
// outer one's p and n before n is appended.
TEST_F(ProxiesServices, UnAppelFaitPendantUnAppelDeLaMemeMethodeADesValeursASoi) {
  // The implementation calls the same method through the same proxies.
  EXPECT_CALL(*Mock, ResultatTexte(_, _)).Times(4).WillRepeatedly(Invoke([&](const QString& p, int32_t n) {
    return n == 0 ? p : Service->ResultatTexte(p + QString::number(n), n - 1) + QString::number(n);
  }));
  // The prefix grows on the way down, "p3", "p32", "p321", and the numbers are added on the way
  // back, 1, 2, 3, giving "p321" + "123". The four calls are those for n = 3, 2, 1 and 0.
  EXPECT_EQ(Service->ResultatTexte(QStringLiteral("p"), 3), "p321123");
  // A refused call, then a good one: the failed call's state was freed, not kept.
  TByteDynArray reponse;
  // The text "p" is complete but the integer has two bytes of four, so the failure comes when one
  // value has already been read into the call's state.
  EXPECT_THROW(Appel(13, {1, 0, 0, 0, 'p', 3, 0}, reponse), Exception);
  EXPECT_CALL(*Mock, ResultatTexte(QString("q"), 0)).WillOnce(Return(QStringLiteral("q0")));
  EXPECT_EQ(Service->ResultatTexte(QStringLiteral("q"), 0), "q0");
  // A serialiser replaced in a description after calls: the containers the
  // old one made are not reused.
  for (TProxyGeneriqueServiceInvocable* proxy : {Proprietaire.get(), Appelant.get()})
    SetSerialisateurParametre(proxy->GetInfoServiceInvocable().get(), QStringLiteral("ResultatTexte"),
                              QStringLiteral("APrefixe"), Nouveau<TSerialisateurParametreString>());
  // The serialiser was replaced in both proxies' descriptions, so the writing and the reading side
  // each have to drop a container made by the former one.
  EXPECT_CALL(*Mock, ResultatTexte(QString("r"), 0)).WillOnce(Return(QStringLiteral("r0")));
  EXPECT_EQ(Service->ResultatTexte(QStringLiteral("r"), 0), "r0");
}

// --- what a peer may send --------------------------------------------------------------------

TEST_F(ProxiesServices, LesNumerosDeMethodeHorsInterfaceSontRefusesSansRienLire) {
  // Numbers 0 to 2 stand for the methods inherited from the base interface, among them those that
  // count references. An unchanged count shows that a peer can't reach them.
  const int32_t comptes = Mock->RefCount();
  // Both edges are covered: 2 is just below the first method, 3, and 18 just above the last, 17. A
  // negative and a far number complete them.
  for (int32_t numero : {0, 1, 2, -1, 18, 1000}) {
    // Starts with a byte in it, so finding it empty shows that the refusal cleared the answer
    // instead of merely not writing one.
    TByteDynArray reponse{9};
    try {
      Appel(numero, {1, 2, 3}, reponse);
      ADD_FAILURE() << numero;
    } catch (const EListError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Méthode %1 hors").arg(numero))) << e.Message().toStdString();
    }
    EXPECT_TRUE(reponse.empty());
  }
  EXPECT_EQ(Mock->RefCount(), comptes) << "no counting method was reached";
  // No action is given, so the mock's Lever returns normally here and the call counts as accepted.
  EXPECT_CALL(*Mock, Lever(QString("x")));
  TByteDynArray reponse;
  Appel(17, {1, 0, 0, 0, 'x'}, reponse);  // the last method is in
}

// A call must consume its parameter bytes exactly: one too many is an error just as one too few
// is. The cases stop at different depths, from a method that reads nothing to one where an
// interface has been built.
TEST_F(ProxiesServices, DesOctetsDeParametresEnTropOuEnMoinsSontRefusesEtToutEstLibere) {
  struct Cas {
    const char* Nom;
    int32_t Methode;
    TByteDynArray Octets;
  } cas[] = {
      {"one byte left over", 13, {1, 0, 0, 0, 'p', 3, 0, 0, 0, 0}},
      {"parameters of a method without any", 3, {0}},
      {"integer cut short", 13, {1, 0, 0, 0, 'p', 3, 0}},
      {"string longer than the bytes", 13, {9, 0, 0, 0, 'p'}},
      {"an interface read, then nothing", 4, OctetsEcrits([](TBinaryFormatter& f) {
         // These five values are a complete set of parameters for Valeurs. The extra byte after
         // them causes the refusal, at a point where the object read already exists and has to be
         // released.
         f.EcrireInteger(1);
         f.EcrireBoolean(true);
         f.EcrireDouble(1);
         f.EcrireString(QStringLiteral("t"));
         Ptr<IResultat> r = Nouveau<TErreur>(QStringLiteral("lu"));
         f.EcrireObjet(r.get(), TFSTout::Class());
         f.EcrireByte(0);
       })},
  };
  for (const Cas& c : cas) {
    TByteDynArray reponse;
    EXPECT_THROW(Appel(c.Methode, c.Octets, reponse), Exception) << c.Nom;
  }
  // The implementation never ran (StrictMock); ASan checks that the values read were freed.
}

// The implementation changes its var parameters and then throws. Those values belong to the call
// on the owning side, so they are freed there and none is written back to the caller.
TEST_F(ProxiesServices, UneExceptionDeLImplementationLibereLesValeursDeLAppel) {
  EXPECT_CALL(*Mock, Variables(_, _, _, _)).WillOnce(Invoke([](int32_t&, QString&, Ptr<IResultat>& r, TIntegerDynArray& a) {
    r = Nouveau<TErreur>(QStringLiteral("sortie perdue"));
    // Enlarges the owning side's array before the throw, so there is a new allocation to free and
    // a visible difference from the caller's {1, 2}.
    a.assign(100, 7);
    throw EListError(QStringLiteral("échec"));
  }));
  int32_t e = 1;
  QString t = QStringLiteral("t");
  Ptr<IResultat> r = Nouveau<TErreur>(QStringLiteral("entrée"));
  TIntegerDynArray a{1, 2};
  EXPECT_THROW(Service->Variables(e, t, r, a), EListError);
  // The calling proxy stores outputs after a successful answer; with an exception the variables
  // keep what they held before the call.
  EXPECT_EQ(e, 1);
  EXPECT_EQ(a, (TIntegerDynArray{1, 2})) << "the caller's variables are untouched";
  EXPECT_EQ(r->GetMessage(), "entrée");
}

// --- proxies read from a peer ----------------------------------------------------------------

TByteDynArray ProxyEcrit(IProxyServiceInvocable* AProxy) {
  return OctetsEcrits([&](TBinaryFormatter& f) { f.EcrireObjet(AProxy, TFSTout::Class()); });
}

// The reading half of ProxyEcrit. LireProxy may refuse the bytes with an exception, which is what
// several tests below expect from this function.
Ptr<IProxyServiceInvocable> ProxyLu(const TByteDynArray& AOctets) {
  auto* flux = new TMemoryStream(AOctets);
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  return LireProxy(f.get(), TFSTout::Class());
}

// A declaration that takes the GUID of IServiceEssaiFormes with other methods.
constexpr TDeclarationParametre ParametresFauxProxies[] = {{"ATexte", {}, &TypeInfo<QString>}};
// Here Vider takes one text, while the real one has no parameter. The declared shape therefore
// contradicts the interface whose GUID it borrows.
constexpr TDeclarationMethode MethodesFaussesProxies[] = {{"Vider", nullptr, ParametresFauxProxies, 1}};
constexpr TDeclarationInterface DeclarationFausseProxies{IServiceEssaiFormes::IID, "IServiceEssaiFormes", nullptr,
                                                        MethodesFaussesProxies, 1};
// The same method table under a GUID that no registration in this fixture covers, so there is no
// interface to compare it with.
constexpr TDeclarationInterface DeclarationSansCodeProxies{TGUID::Lire("{0BADC0DE-0000-4000-8000-000000000001}"),
                                                          "IServiceSansCode", nullptr, MethodesFaussesProxies, 1};

// What travels is the description of the service, not the means to call it: the proxy read needs
// an invoker of its own before it can be used.
TEST_F(ProxiesServices, UnProxyLuAppelleCommeLOriginal) {
  Ptr<IProxyServiceInvocable> lu = ProxyLu(ProxyEcrit(Appelant.get()));
  ASSERT_TRUE(lu);
  EXPECT_EQ(lu->GetGuidService(), IServiceEssaiFormes::IID);
  EXPECT_FALSE(lu->AsynchronePossible());
  // Must come before the first call. The same loopback is used, so the call ends on the same mock
  // as one made through Service.
  lu->SetInvocateur(Bouclage.get());
  Ptr<IServiceEssaiFormes> service = Supports<IServiceEssaiFormes>(static_cast<IInterface*>(lu.get()));
  ASSERT_TRUE(service);
  // The degree sign takes two bytes in UTF-8, so the length written differs from the number of
  // characters: three bytes for two.
  EXPECT_CALL(*Mock, ResultatTexte(QString("n°"), 12)).WillOnce(Return(QStringLiteral("n°12")));
  EXPECT_EQ(service->ResultatTexte(QStringLiteral("n°"), 12), "n°12");
}

// A serialiser that stands for a number bound to a table, as the database's do.
class TSerialisateurLieProxiesEssai : public TSerialisateurParametreRaw {
  KS_CLASSE(TSerialisateurLieProxiesEssai, TSerialisateurParametreRaw)
 public:
  explicit TSerialisateurLieProxiesEssai(bool AutoLiberation = true) : TSerialisateurParametreRaw(AutoLiberation) {}
  // An integer argument such as 4 selects this overload and sets the size; a bool would select the
  // other constructor, where the value means AutoLiberation.
  explicit TSerialisateurLieProxiesEssai(int32_t ATaille) : TSerialisateurParametreRaw(ATaille) {}
};

TEST_F(ProxiesServices, UnSerialisateurLieAUneTableRemplaceSeulementUnNombreDeMemeTaille) {
  TSerialisateurLieProxiesEssai::Class().DeclarerMetaInfoClasse();
  // Done before any proxy is read: the reader looks up the class named in the bytes and accepts it
  // as a replacement because it was authorised here.
  AutoriserSerialisateurLie(TSerialisateurLieProxiesEssai::Class());
  Ptr<IInfoServiceInvocable> description = test::DescriptionDe<IServiceEssaiFormes>();
  SetSerialisateurParametre(description.get(), QStringLiteral("ResultatBooleen"), QStringLiteral("AValeur"),
                            Nouveau<TSerialisateurLieProxiesEssai>(4));
  // Index 9 is ResultatBooleen, the method whose AValeur has just been given a four-byte
  // serialiser, the size of its int32_t. The value 256 is there to check that this field also
  // survives writing and reading.
  description->GetInfoMethodeDIndice(9)->AutorisationsSpeciales = 256;
  Ptr<IProxyServiceInvocable> lu =
      ProxyLu(ProxyEcrit(Nouveau<TProxyGeneriqueServiceInvocable>(description, false).get()));
  ASSERT_TRUE(lu);
  Ptr<IInfoServiceInvocable> lue = Supports<IAvecInfoServiceInvocable>(lu)->GetInfoServiceInvocable();
  TInfoMethodeServiceInvocable* methode = lue->GetInfoMethodeDIndice(9);
  EXPECT_EQ(methode->AutorisationsSpeciales, 256u);
  // The class itself must come back, not the plain raw serialiser that an int32_t would have by
  // default.
  EXPECT_TRUE(dynamic_cast<TSerialisateurLieProxiesEssai*>(methode->GetInfoParametre("AValeur")->Serialisateur.get()));

  // Standing for a string (the same frame size) is refused.
  Ptr<IInfoServiceInvocable> autre = test::DescriptionDe<IServiceEssaiFormes>();
  // The size is again 4, but APrefixe is a text: matching sizes are not enough, the parameter
  // replaced must be a number.
  SetSerialisateurParametre(autre.get(), QStringLiteral("ResultatTexte"), QStringLiteral("APrefixe"),
                            Nouveau<TSerialisateurLieProxiesEssai>(4));
  EXPECT_THROW(ProxyLu(ProxyEcrit(Nouveau<TProxyGeneriqueServiceInvocable>(autre, false).get())), EReadError);
}

// Three degrees of mismatch: a known GUID with other methods is refused on reading, an unknown
// GUID is read but can't be called, and an object that isn't a proxy is refused outright.
TEST_F(ProxiesServices, UnProxyLuDontLaDescriptionDiffereDeSonInterfaceEstRefuse) {
  Ptr<TProxyGeneriqueServiceInvocable> faux =
      Nouveau<TProxyGeneriqueServiceInvocable>(Nouveau<TInfoServiceInvocableAuto>(&DeclarationFausseProxies), false);
  EXPECT_THROW(ProxyLu(ProxyEcrit(faux.get())), EReadError);

  // An interface without generated code: read, but every call refused.
  Ptr<TProxyGeneriqueServiceInvocable> inconnu =
      Nouveau<TProxyGeneriqueServiceInvocable>(Nouveau<TInfoServiceInvocableAuto>(&DeclarationSansCodeProxies), false);
  Ptr<IProxyServiceInvocable> lu = ProxyLu(ProxyEcrit(inconnu.get()));
  ASSERT_TRUE(lu);
  void* appelable = nullptr;
  // With no generated code for this GUID, the proxy has no typed interface to offer, and the query
  // must say so.
  EXPECT_NE(static_cast<IInterface*>(lu.get())->QueryInterface(DeclarationSansCodeProxies.Guid, &appelable), S_OK);
  // Gives the proxy an implementation, so the refusal below can't be put down to the lack of one.
  lu->SetImplementation(static_cast<IServiceEssaiFormes*>(Mock.get()));
  TByteDynArray reponse;
  // The number and the bytes fit the declaration: method 3 with the text "x". The call still has
  // to fail, since no code exists to pass the text on.
  EXPECT_THROW(lu->Invoquer(3, nullptr, {1, 0, 0, 0, 'x'}, reponse), Exception);

  // Not a proxy at all: refused before anything is made.
  Ptr<IResultat> erreur = Nouveau<TErreur>(QStringLiteral("pas un proxy"));
  EXPECT_THROW(ProxyLu(OctetsEcrits([&](TBinaryFormatter& f) { f.EcrireObjet(erreur.get(), TFSTout::Class()); })),
               Exception);
}

}  // namespace
}  // namespace ks
