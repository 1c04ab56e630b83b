// The parties: the request and answer blocks of a remote call, their
// processing on the receiving side, the dispatch by key, the recipients of
// each kind of party, sending through a communicant and the connection
// tracking of a server party.
#include "core/testing/BouclageProxies.h"
#include "network/orders/Interlocuteur.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"
#include "database/resultats/ResultatsNetBase.h"
#include "network/testing/CommuniquantTest.h"

namespace ks {
namespace interlocuteur_test {

constexpr TGUID GuidServiceCours = TGUID::Lire("{0B325C63-CA36-42AB-A33F-60A3514733AC}");
constexpr TGUID GuidNotificationEssai = TGUID::Lire("{4E1D7A20-93C8-4B5F-8D61-2A0F7C93E514}");

// Each int is narrowed to one byte, so tests can write 0xD2 or 'S' without a cast.
TByteDynArray OctetsDe(std::initializer_list<int> AOctets) {
  TByteDynArray o;
  for (int v : AOctets) o.push_back(uint8_t(v));
  return o;
}

// The message of what AAction raises; empty when it raises nothing.
template <class E = Exception>
QString MessageLeve(const std::function<void()>& AAction) {
  // Only E and its derived classes are caught. Anything else leaves the helper and fails the test,
  // so the template argument also checks the family of the exception.
  try {
    AAction();
  } catch (const E& e) {
    return e.Message();
  }
  return {};
}

// A party whose other side is a second party of the same process: the
// request is handed to its TraiterRequeteDistante, its answer block comes back.
class TInterlocuteurBoucleTest : public TInterlocuteurDistant {
  KS_CLASSE(TInterlocuteurBoucleTest, TInterlocuteurDistant)
 public:
  explicit TInterlocuteurBoucleTest(uint32_t AIdentifiant) : TInterlocuteurDistant(AIdentifiant) {
    // The manager is created here so that a proxy can be added to its list as soon as the party
    // exists; the fixture's constructor does so on the called side.
    FGestionnaireInvocateursMultiplesCS = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
  }

  // The link is set on the calling side only, so the two parties do not hold each other in a
  // cycle. It must be set before a call unless ReponseImposee is true, because Transporter goes
  // through it.
  Ptr<TInterlocuteurBoucleTest> Autre;
  // What was carried last, and its answer when set by the test instead of
  // the other side.
  TByteDynArray RequeteTransportee;
  // -1 stands for nothing carried yet, a value none of the calls in these tests passes.
  int32_t AutorisationsTransportees = -1;
  bool AsynchroneTransporte = false;
  bool ReponseImposee = false;
  TByteDynArray Reponse;

  // Stands in for the network. It records what was carried, then either gives the imposed answer
  // or runs the other party at once on the same stack, so an exception that leaves the remote
  // processing unwinds straight into the caller.
  void Transporter(TByteDynArray& ARequete, int32_t AAutorisations, TByteDynArray& AReponse,
                   bool AAsynchrone) override {
    // Copied before the hand-over, since TraiterRequeteDistante gets the block by non-const
    // reference and may empty it.
    RequeteTransportee = ARequete;
    AutorisationsTransportees = AAutorisations;
    AsynchroneTransporte = AAsynchrone;
    if (ReponseImposee) {
      AReponse = Reponse;
      return;
    }
    Autre->TraiterRequeteDistante(ARequete, AReponse);
    // The other side has already run and may have filled the block. Clearing it gives the caller
    // what an asynchronous send gives: no answer.
    if (AAsynchrone) AReponse.clear();
  }
  // The list is created empty: the server-level key then finds a list, but no service in it.
  void DonnerListePropre() { FListeProxies = std::make_unique<TListeProxiesServicesInvocables>(); }
};

// What the notification receiver of the other side got, and what it does.
struct TRecepteurEssai {
  // Stays at -1 until a call arrives, which lets a test prove that a refused request never reached
  // the receiver.
  int32_t Methode = -1;
  TByteDynArray Parametres;
  TByteDynArray Sorties;
  // When set, it runs after the method and parameters are recorded and before the outputs are
  // given, so a throwing call can still be inspected but returns no output.
  std::function<void()> Lever;
  void Recevoir(int32_t AMethode, const std::vector<uint8_t>& AParametres, std::vector<uint8_t>& AResultat) {
    Methode = AMethode;
    Parametres = AParametres;
    if (Lever) Lever();
    AResultat = Sorties;
  }
};

class InterlocuteurDistant : public ::testing::Test {
 protected:
  // Only the called side gets the proxy, and the lambda writes into the fixture's Recepteur. The
  // body may use all three members because they are built before it runs.
  InterlocuteurDistant() {
    Appelant->Autre = Appele;
    Appele->GestionnaireInvocateursMultiplesCS()->ListeProxies()->AjouterProxy(
        Nouveau<test::TProxyEssaiOctets>(GuidNotificationEssai, [this](int32_t m, const TByteDynArray& p, TByteDynArray& r) {
          Recepteur.Recevoir(m, p, r);
        }).get());
  }
  ~InterlocuteurDistant() override { Appelant->Autre = nullptr; }

  // A synchronous call of the other side's notification receiver.
  TByteDynArray Appeler(const TGUID& AClef, TByteDynArray AParametres = {}, TByteDynArray AAnnexes = {},
                        int32_t AMethode = 5) {
    TByteDynArray reponse;
    // The blocks are passed as this function's own copies, which InvoquerDistant is free to empty.
    // The 12 is the authorisation value that a test expects to find again in
    // AutorisationsTransportees.
    Appelant->InvoquerDistant(AClef, GuidNotificationEssai, reponse, false, 12, AAnnexes, AParametres, AMethode);
    return reponse;
  }

  Ptr<TInterlocuteurBoucleTest> Appelant = Nouveau<TInterlocuteurBoucleTest>(8);
  Ptr<TInterlocuteurBoucleTest> Appele = Nouveau<TInterlocuteurBoucleTest>(8);
  TRecepteurEssai Recepteur;
};

// Fixes the request layout byte by byte: key (16), service (16), method (4), parameter length P
// (4), annex length A (4), then the parameters and the annexes. The header is thus 44 bytes, and
// 44 + 5 + 0 gives the 49 of the first case.
TEST_F(InterlocuteurDistant, LaRequeteAlaDispositionDuBlocEtLibereLesBlocsDeLAppelant) {
  // A course-relation removal: method 58 of the course service, the
  // relation's ident 1234 and a Boolean true, no annex data: 49 bytes.
  TByteDynArray parametres = OctetsDe({0xD2, 0x04, 0x00, 0x00, 0x01});
  TByteDynArray annexes;
  TByteDynArray requete;
  TInterlocuteurDistant::ConstruireRequete(ClefListeProxiesServeur, GuidServiceCours, 58, parametres, annexes, requete);
  // Integers go low byte first: 58 is 3A 00 00 00 and 1234 is D2 04 00 00. In a GUID the first
  // three fields are also reversed and the last eight bytes keep their text order, so
  // 0B325C63-CA36-42AB-A33F starts as 63 5C 32 0B 36 CA AB 42 A3 3F.
  const TByteDynArray attendu =
      OctetsDe({0xEA, 0xCA, 0x76, 0x17, 0xFE, 0xEA, 0xE1, 0x41, 0xB0, 0x8C, 0x06, 0x74, 0x13, 0xC0, 0x36, 0x08,
                0x63, 0x5C, 0x32, 0x0B, 0x36, 0xCA, 0xAB, 0x42, 0xA3, 0x3F, 0x60, 0xA3, 0x51, 0x47, 0x33, 0xAC,
                0x3A, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                0xD2, 0x04, 0x00, 0x00, 0x01});
  EXPECT_EQ(requete, attendu);
  // The caller's block is taken, not copied, so the caller must not count on its content after the
  // call.
  EXPECT_TRUE(parametres.empty());

  TByteDynArray p = OctetsDe({1, 2});
  TByteDynArray a = OctetsDe({'S', 'I', 'M', 'U', 'L', 'A', 'T', 'I', 'O', 'N'});
  // The output block still holds the 49 bytes of the first request. A size of 44 + 2 + 10 = 56
  // shows that they are replaced and not appended to.
  TInterlocuteurDistant::ConstruireRequete(ClefListeProxiesServeur, GuidServiceCours, 3, p, a, requete);
  ASSERT_EQ(requete.size(), 56u);
  // P sits at offset 36 and A at offset 40. The parameters start at 44 and the annexes follow
  // them, so the last byte is the final 'N'.
  EXPECT_EQ(requete[36], 2);
  EXPECT_EQ(requete[40], 10);
  EXPECT_EQ(TByteDynArray(requete.begin() + 44, requete.begin() + 46), OctetsDe({1, 2}));
  EXPECT_EQ(requete.back(), 'N');
  EXPECT_TRUE(p.empty());
  EXPECT_TRUE(a.empty());
}

// A call without parameters or annexes is the bare 44-byte header, the smallest request accepted.
// The second call checks that the receiver gets the parameters alone, stripped of the header.
TEST_F(InterlocuteurDistant, UneRequeteDe44OctetsEstAccepteeEtDistribuee) {
  Recepteur.Sorties = OctetsDe({7, 8, 9});
  EXPECT_EQ(Appeler(ClefInvocateursMultiples), OctetsDe({7, 8, 9}));
  EXPECT_EQ(Appelant->RequeteTransportee.size(), 44u);
  EXPECT_EQ(Appelant->AutorisationsTransportees, 12);
  EXPECT_EQ(Recepteur.Methode, 5);
  EXPECT_TRUE(Recepteur.Parametres.empty());

  Appeler(ClefInvocateursMultiples, OctetsDe({4, 5}), {}, 9);
  EXPECT_EQ(Recepteur.Methode, 9);
  EXPECT_EQ(Recepteur.Parametres, OctetsDe({4, 5}));
}

TEST_F(InterlocuteurDistant, UnAppelAsynchroneNAttendRien) {
  Recepteur.Sorties = OctetsDe({1});
  // Filled beforehand so that the empty block seen after the call proves the old content was
  // dropped. The receiver's output {1} must not show up either.
  TByteDynArray reponse = OctetsDe({0xEE});
  TByteDynArray parametres = OctetsDe({3});
  TByteDynArray annexes;
  // The transport hands back an empty block here. A synchronous call refuses such an answer as
  // malformed, while an asynchronous one accepts it because it reads no answer.
  Appelant->InvoquerDistant(ClefInvocateursMultiples, GuidNotificationEssai, reponse, true, 0, annexes, parametres, 4);
  EXPECT_TRUE(Appelant->AsynchroneTransporte);
  EXPECT_TRUE(reponse.empty());
  // The request was still delivered and processed; only the answer is given up.
  EXPECT_EQ(Recepteur.Methode, 4);
  EXPECT_TRUE(parametres.empty());
}

// Two refusals tell how far the dispatch went: an unknown list means the key matched nothing, an
// unknown service means the key found a list that lacks the service. The second message is
// therefore the sign that a list was reached.
TEST_F(InterlocuteurDistant, LesClesChoisissentLaListe) {
  const QString serviceInconnu = QStringLiteral("Service non recensé ") + GuidNotificationEssai.ToString();
  // An unknown key comes back as the remote exception.
  const TGUID inconnue = TGUID::Lire("{11111111-2222-3333-4444-555555555555}");
  EXPECT_EQ(MessageLeve<EExceptionSerialisable>([&] { Appeler(inconnue); }),
            "Liste proxies non recensée {11111111-2222-3333-4444-555555555555}");
  // The server-level key without a list of the party: refused the same way.
  EXPECT_EQ(MessageLeve<EExceptionSerialisable>([&] { Appeler(ClefListeProxiesServeur); }),
            "Liste proxies non recensée {1776CAEA-EAFE-41E1-B08C-067413C03608}");
  // The same key now passes the first step, and the refusal moves from the list to the service.
  Appele->DonnerListePropre();
  EXPECT_EQ(MessageLeve<EExceptionSerialisable>([&] { Appeler(ClefListeProxiesServeur); }), serviceInconnu);

  // A list added is reached by its identifier until it is taken out.
  TListeProxiesServicesInvocables publiee;
  publiee.SetIdentifiantReseau(inconnue);
  // The party is given the address of a local object and does not own it. The list must be taken
  // out before it goes out of scope, as is done below.
  Appele->AjouterListeProxies(&publiee);
  // A null list is ignored, here and on removal.
  Appele->AjouterListeProxies(nullptr);
  EXPECT_EQ(MessageLeve<EExceptionSerialisable>([&] { Appeler(inconnue); }), serviceInconnu);
  TListeProxiesServicesInvocables homonyme;
  homonyme.SetIdentifiantReseau(inconnue);
  // An identifier can name only one list at a time. The second list is refused, so the removal
  // below concerns the first one alone.
  EXPECT_THROW(Appele->AjouterListeProxies(&homonyme), EListError);
  Appele->RetirerListeProxies(&publiee);
  Appele->RetirerListeProxies(nullptr);
  // Once the list is removed, its key is as unknown as it was at the start.
  EXPECT_EQ(MessageLeve<EExceptionSerialisable>([&] { Appeler(inconnue); }),
            "Liste proxies non recensée {11111111-2222-3333-4444-555555555555}");
}

// The called side turns an Exception into an answer block, and the calling side reads the object
// back and raises it. The test covers a plain message, a class with a field of its own, and a type
// outside the family.
TEST_F(InterlocuteurDistant, LesExceptionsReviennentCommeObjets) {
  // One not serialisable comes back as a serialisable one with its message;
  // a serialisable one with its own class and fields.
  Recepteur.Lever = [] { throw EListError(QStringLiteral("Index hors limites")); };
  try {
    Appeler(ClefInvocateursMultiples);
    // Without this line, a call that returned normally would skip the catch block and let the test
    // pass.
    ADD_FAILURE() << "no exception";
  } catch (const EExceptionSerialisable& e) {
    // The handler would also take a derived class, so the exact class is checked by name.
    EXPECT_EQ(e.ClassType().ClassName(), QStringLiteral("EExceptionSerialisable"));
    EXPECT_EQ(e.Message(), "Index hors limites");
  }
  Recepteur.Lever = [] { throw EExceptionSerialisableAvecTitre(QStringLiteral("Refusé"), QStringLiteral("Cours")); };
  try {
    Appeler(ClefInvocateursMultiples);
    ADD_FAILURE() << "no exception";
  } catch (const EExceptionSerialisableAvecTitre& e) {
    EXPECT_EQ(e.Message(), "Refusé");
    EXPECT_EQ(e.Titre(), "Cours");
  }
  // Anything but an Exception passes through the processing untouched.
  Recepteur.Lever = [] { throw std::runtime_error("hors famille"); };
  // It is not written into an answer block. It reaches this point only because the loop transport
  // runs both sides on one stack.
  EXPECT_THROW(Appeler(ClefInvocateursMultiples), std::runtime_error);
}

// This exception is the exception to the rule: it leaves the processing instead of becoming an
// answer, so that the receiving process itself can act on it. The called party is addressed
// directly, without the calling side.
TEST_F(InterlocuteurDistant, UnArretDuServeurRepartSansBlocDeReponse) {
  Recepteur.Lever = [] { throw EExceptionArretServeurNecessaire(Nouveau<TErreur>("Disque plein").get()); };
  TByteDynArray requete;
  TByteDynArray parametres;
  TByteDynArray annexes;
  TInterlocuteurDistant::ConstruireRequete(ClefInvocateursMultiples, GuidNotificationEssai, 3, parametres, annexes,
                                           requete);
  // The earlier bytes must be gone after the throw, or they could be sent as if they were an
  // answer.
  TByteDynArray reponse = OctetsDe({1, 2, 3});
  EXPECT_THROW(Appele->TraiterRequeteDistante(requete, reponse), EExceptionArretServeurNecessaire);
  EXPECT_TRUE(reponse.empty());
}

// A request is accepted only when its size is exactly 44 + P + A. The refusal is thrown to the
// receiving side and not written into an answer block, and it comes before any dispatch.
TEST_F(InterlocuteurDistant, LesRequetesMalFormeesSontRefuseesSansRienToucher) {
  // Key, service and method are those of a good request; P and A as given.
  const auto requete = [](uint32_t P, uint32_t A, std::size_t ATaille) {
    TByteDynArray r(ATaille, 0);
    // A shorter block has no room for the two lengths. They are written low byte first, so P = 1
    // gives 01 00 00 00 at offset 36.
    if (ATaille >= 44) {
      for (int i = 0; i < 4; ++i) {
        r[36 + i] = uint8_t(P >> (8 * i));
        r[40 + i] = uint8_t(A >> (8 * i));
      }
    }
    return r;
  };
  // The sum must be made on more than 32 bits. With P = 0xFFFFFFFF and A = 2, a 32-bit 44 + P + A
  // wraps to 45, the very size of the block, and the request would pass. In the crossed case 44 +
  // 2 + 1 is 47 against 46 bytes.
  const struct {
    const char* Cas;
    TByteDynArray Requete;
  } cas[] = {
      {"vide", {}},
      {"43 octets", TByteDynArray(43, 0)},
      {"P annonce un octet absent", requete(1, 0, 44)},
      {"un octet de trop", requete(0, 0, 45)},
      {"P et A croisés avec le reste", requete(2, 1, 46)},
      {"P et A qui bouclent sur 32 bits", requete(0xFFFFFFFFu, 2, 45)},
      {"A au maximum", requete(0, 0xFFFFFFFFu, 44)},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    // The processing gets a copy, so that the block can be compared with the original after the
    // refusal.
    TByteDynArray r = c.Requete;
    TByteDynArray reponse;
    EXPECT_EQ(MessageLeve([&] { Appele->TraiterRequeteDistante(r, reponse); }),
              "La requête provenant du processus distant a un format incorrect");
    EXPECT_EQ(r, c.Requete);
    EXPECT_TRUE(reponse.empty());
  }
  // Still the initial value: none of the cases reached the receiver.
  EXPECT_EQ(Recepteur.Methode, -1);
}

// A stop is a matter for the process that raised it. When such an exception arrives in an answer,
// only its message is kept, so a remote peer cannot make the caller stop.
TEST_F(InterlocuteurDistant, UneReponseNeDemandePasLArretDeLAppelant) {
  // The other side's answer carries an exception that asks to stop: the
  // caller raises a plain serialisable exception with its message.
  EExceptionArretServeurNecessaire arret(Nouveau<TErreur>(QStringLiteral("Disque plein")).get());
  TMemoryStream flux;
  {
    // The formatter writes into flux and lives only in this inner scope, so it is gone before the
    // content of the stream is read.
    Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, false, &flux);
    formateur->EcrireInstance(&arret, TFSTout::Class());
  }
  Appelant->ReponseImposee = true;
  // The true marks the content as an exception rather than as output.
  TInterlocuteurDistant::ConstruireReponse(flux.Contenu(), true, Appelant->Reponse);
  try {
    Appeler(ClefInvocateursMultiples);
    ADD_FAILURE() << "no exception";
  } catch (const EExceptionSerialisable& e) {
    // The class objects are compared by address, so a derived class, which the handler would also
    // catch, fails here.
    EXPECT_EQ(&e.ClassType(), &EExceptionSerialisable::Class());
    EXPECT_EQ(e.Message(), arret.Message());
  }
}

// An answer is a content length L (4 bytes), a kind (4 bytes, 0 for output and 1 for an
// exception), then L bytes. Whatever breaks this, or an exception content that does not yield an
// exception, ends in one and the same message.
TEST_F(InterlocuteurDistant, LesReponsesMalFormeesSontRefusees) {
  TByteDynArray exceptionLisible;
  TInterlocuteurDistant::ConstruireReponse(OctetsDe({1, 2}), true, exceptionLisible);
  // The first cases break the header: 9 bytes with L = 0 leave one too many, and L = 0xFFFFFFFF
  // would wrap 8 + L to 7 on 32 bits. The last three have a correct header and fail on their
  // content: {1, 2} is no object, "NIL" is a null one (4 + 3 = 7 bytes) and "TERREUR" is of
  // another class (4 + 7 = 11 bytes).
  const struct {
    const char* Cas;
    TByteDynArray Reponse;
  } cas[] = {
      {"vide", {}},
      {"7 octets", TByteDynArray(7, 0)},
      {"genre 2", OctetsDe({0, 0, 0, 0, 2, 0, 0, 0})},
      {"L trop grand", OctetsDe({1, 0, 0, 0, 0, 0, 0, 0})},
      {"L trop petit", OctetsDe({0, 0, 0, 0, 0, 0, 0, 0, 9})},
      {"L au maximum", OctetsDe({0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0})},
      {"exception illisible", exceptionLisible},
      {"exception nulle", OctetsDe({7, 0, 0, 0, 1, 0, 0, 0, 3, 0, 0, 0, 'N', 'I', 'L'})},
      {"objet qui n'est pas une exception",
       OctetsDe({11, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 'T', 'E', 'R', 'R', 'E', 'U', 'R'})},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    Appelant->ReponseImposee = true;
    Appelant->Reponse = c.Reponse;
    EXPECT_EQ(MessageLeve([&] { Appeler(ClefInvocateursMultiples); }),
              "La réponse du processus distant a un format incorrect");
  }
  // Eight zero bytes: no output, and no failure.
  Appelant->Reponse = TByteDynArray(8, 0);
  // The counterpart of the refusals: L = 0 with kind 0 is a complete answer, that of a method
  // without output.
  EXPECT_TRUE(Appeler(ClefInvocateursMultiples).empty());
}

// ---------------------------------------------------------------------------
// Network parties.

TEST(InterlocuteurReseau, LesDestinatairesSelonLesAutorisations) {
  Ptr<test::TCommuniquantTest> communiquant = Nouveau<test::TCommuniquantTest>();
  Ptr<IInterlocuteur> diffusion;
  CreerInterlocuteurDiffusionTcp(1, communiquant.get(), nullptr, diffusion, nullptr);
  auto* d = dynamic_cast<TInterlocuteurDiffusionTCP*>(diffusion.get());
  ASSERT_NE(d, nullptr);
  using G = TypeGenreEchange;
  // The bits are tested in a fixed order: 32, then 64, then 512, then 128, and the first one set
  // decides. So 64 + 512 + 128 gives the recipients of 64, and -1, with every bit set, gives those
  // of 32. The other bits have no effect, and without a deciding bit the choice is all connected.
  const struct {
    int32_t Autorisations;
    G Genre;
  } cas[] = {
      {0, G::GE_TousConnectes},
      {32, G::GE_TousConnectes},
      {32 + 64, G::GE_TousConnectes},
      {64, G::GE_TousLogues},
      {64 + 512 + 128, G::GE_TousLogues},
      {512 + 128, G::GE_TousDuruvOvoLoguesEnService},
      {512, G::GE_TousDuruvOvoLoguesEnService},
      {128, G::GE_TousLoguesAvecBasePublieeDemandee},
      {128 + 1 + 4 + 8 + 256, G::GE_TousLoguesAvecBasePublieeDemandee},
      {1 + 2 + 4 + 8 + 16 + 256, G::GE_TousConnectes},
      {-1, G::GE_TousConnectes},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Autorisations);
    // Filled with values that are wrong for a broadcast, so that a field left unwritten would
    // show.
    TypeInfosEchange infos{99, G::GE_Unique};
    d->InfosEchange(c.Autorisations, infos);
    EXPECT_EQ(infos, (TypeInfosEchange{0, c.Genre}));
  }

  Ptr<IInterlocuteur> unique;
  CreerInterlocuteurClientUnique(16, communiquant.get(), ProtocoleTcp, unique, 42);
  TypeInfosEchange infos;
  // A single-client party ignores the authorisations: bit 32 would widen a broadcast, yet the
  // target stays connection 42. That connection ident is distinct from the party's own identifier,
  // 16.
  dynamic_cast<TInterlocuteurReseau*>(unique.get())->InfosEchange(32, infos);
  EXPECT_EQ(infos, (TypeInfosEchange{42, G::GE_Unique}));
  EXPECT_EQ(unique->Identifiant(), 16u);
}

TEST(InterlocuteurReseau, LaDiffusionTientLaListeServeurEtLeGestionnaireDonnes) {
  auto liste = std::make_unique<TListeProxiesServicesInvocables>();
  auto gestionnaire = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
  // The addresses are noted before the moves, which leave both unique_ptr empty. Finding the same
  // addresses later shows that the party holds the given objects and no copies.
  TListeProxiesServicesInvocables* l = liste.get();
  TGestionnaireInvocateursMultiplesCS* g = gestionnaire.get();
  Ptr<IInterlocuteur> diffusion;
  CreerInterlocuteurDiffusionTcp(1, nullptr, std::move(liste), diffusion, std::move(gestionnaire));
  EXPECT_EQ(diffusion->ListeProxies(), l);
  EXPECT_EQ(diffusion->GestionnaireInvocateursMultiplesCS(), g);
  EXPECT_EQ(dynamic_cast<TInterlocuteurReseau*>(diffusion.get())->Protocole(), ProtocoleTcp);
}

TEST(InterlocuteurReseau, EnvoiParLeCommuniquantOuRefusSurConnexionClose) {
  Ptr<test::TCommuniquantTest> communiquant = Nouveau<test::TCommuniquantTest>();
  Ptr<IInterlocuteur> i;
  CreerInterlocuteurClientUnique(8, communiquant.get(), ProtocoleTcp, i, 7);
  auto* reseau = dynamic_cast<TInterlocuteurReseau*>(i.get());
  auto* ordre = reinterpret_cast<TOrdreReseau*>(uintptr_t(0x1000));  // carried, never read

  // The double returns this result for both kinds of sending, so the checks below also show that
  // an asynchronous send passes on what the communicant gives.
  communiquant->AuEnvoi = [](const test::TCommuniquantTest::TEnvoi&, Ptr<IResultat>& AResultat) {
    AResultat = Nouveau<TErreur>("du serveur");
  };
  Ptr<IResultat> r = reseau->EnvoyerSynchrone(ordre, 6);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->GetMessage(), "du serveur");
  EXPECT_FALSE(reseau->EnvoyerAsynchrone(ordre, 9).get() == nullptr);
  ASSERT_EQ(communiquant->Envois.size(), 2u);
  const test::TCommuniquantTest::TEnvoi& premier = communiquant->Envois[0];
  EXPECT_TRUE(premier.Synchrone);
  EXPECT_EQ(premier.Protocole, ProtocoleTcp);
  // The target is the connection ident 7, not the party's identifier 8.
  EXPECT_EQ(premier.Infos, (TypeInfosEchange{7, TypeGenreEchange::GE_Unique}));
  EXPECT_EQ(premier.Autorisations, 6);
  EXPECT_EQ(premier.Ordre, ordre);
  EXPECT_FALSE(communiquant->Envois[1].Synchrone);
  EXPECT_EQ(communiquant->Envois[1].Autorisations, 9);

  // TCP inactive (even for a party over UDP), or no communicant: nothing sent.
  communiquant->Envois.clear();
  communiquant->Tcp = false;
  communiquant->Udp = true;
  Ptr<IInterlocuteur> udp;
  // Only TCP counts for sending. This party's own protocol is up, and its orders are refused all
  // the same.
  CreerInterlocuteurClientUnique(8, communiquant.get(), ProtocoleUdp, udp, 7);
  Ptr<IInterlocuteur> sans;
  CreerInterlocuteurClientUnique(0, nullptr, ProtocoleTcp, sans, 0);
  for (IInterlocuteur* cible : {i.get(), udp.get(), sans.get()}) {
    auto* c = dynamic_cast<TInterlocuteurReseau*>(cible);
    for (const bool synchrone : {true, false}) {
      // The refusal is a returned result, not an exception, so a caller must look at the result to
      // know that nothing was sent.
      Ptr<IResultat> refus = synchrone ? c->EnvoyerSynchrone(ordre, 0) : c->EnvoyerAsynchrone(ordre, 0);
      ASSERT_TRUE(refus);
      EXPECT_EQ(refus->GetMessage(), "Tentative d'envoi sur connexion close");
    }
  }
  EXPECT_TRUE(communiquant->Envois.empty());
}

// Unlike sending, Actif looks at the party's own protocol alone. A protocol that is neither TCP
// nor UDP is inactive even when both are up.
TEST(InterlocuteurReseau, ActifSurLeProtocoleDeLInterlocuteur) {
  Ptr<test::TCommuniquantTest> communiquant = Nouveau<test::TCommuniquantTest>();
  const struct {
    uint8_t Protocole;
    bool Udp, Tcp, Actif;
  } cas[] = {
      {ProtocoleTcp, false, true, true}, {ProtocoleTcp, true, false, false}, {ProtocoleUdp, true, false, true},
      {ProtocoleUdp, false, true, false}, {2, true, true, false},
  };
  for (const auto& c : cas) {
    // Packs the case into one number: protocol 2 with both transports up is traced as 2 * 10 + 2 +
    // 1 = 23.
    SCOPED_TRACE(int(c.Protocole) * 10 + c.Udp * 2 + c.Tcp);
    communiquant->Udp = c.Udp;
    communiquant->Tcp = c.Tcp;
    Ptr<IInterlocuteur> i;
    CreerInterlocuteurClientUnique(8, communiquant.get(), c.Protocole, i, 1);
    EXPECT_EQ(Supports<IInterlocuteurReseau>(i)->Actif(), c.Actif);
  }
  Ptr<IInterlocuteur> sans;
  CreerInterlocuteurClientUnique(0, nullptr, ProtocoleTcp, sans, 0);
  EXPECT_FALSE(Supports<IInterlocuteurReseau>(sans)->Actif());
}

class InterlocuteurServeur : public ::testing::Test {
 protected:
  // Three communicants are offered, and ADernier is the index of the last one kept. The default of
  // 1 keeps Premier and Second.
  Ptr<IInterlocuteur> Creer(uint32_t AIdentifiant, int32_t ADernier = 1) {
    ICommuniquantReseau* communiquants[] = {Premier.get(), Second.get(), Troisieme.get()};
    Ptr<IInterlocuteur> i;
    CreerInterlocuteurServeur(AIdentifiant, communiquants, ADernier, i, 4);
    return i;
  }
  // Adds the subscribers of the two events a server party follows, so one party counts for 2 on
  // each communicant it keeps.
  static int32_t Abonnes(test::TCommuniquantTest& ACommuniquant) {
    return ACommuniquant.Gestionnaire.GetInvocateurMultiple<TEvenementDeconnexionServeur>().Nombre() +
           ACommuniquant.Gestionnaire.GetInvocateurMultiple<TEvenementIdentConnexionAttribue>().Nombre();
  }
  Ptr<test::TCommuniquantTest> Premier = Nouveau<test::TCommuniquantTest>();
  Ptr<test::TCommuniquantTest> Second = Nouveau<test::TCommuniquantTest>();
  Ptr<test::TCommuniquantTest> Troisieme = Nouveau<test::TCommuniquantTest>();
};

TEST_F(InterlocuteurServeur, GardeSesCommuniquantsEtSAbonneAChacun) {
  Ptr<IInterlocuteur> i = Creer(2);
  EXPECT_EQ(Abonnes(*Premier), 2);
  EXPECT_EQ(Abonnes(*Second), 2);
  EXPECT_EQ(Abonnes(*Troisieme), 0);  // beyond ADernier
  EXPECT_TRUE(i->GestionnaireInvocateursMultiplesCS());
  EXPECT_EQ(i->ListeProxies(), nullptr);
  // The first communicant active over TCP carries its orders.
  Ptr<ICommuniquantReseau> c;
  // The choice is made at each request and not stored: with Premier down it falls on Second, and
  // with both down the pointer held from before is reset to null.
  Premier->Tcp = false;
  Supports<IInterlocuteurReseau>(i)->Communiquant(c);
  EXPECT_EQ(c.get(), static_cast<ICommuniquantReseau*>(Second.get()));
  Second->Tcp = false;
  Supports<IInterlocuteurReseau>(i)->Communiquant(c);
  EXPECT_FALSE(c);
  EXPECT_FALSE(Supports<IInterlocuteurReseau>(i)->Actif());
  // The communicants outlive the party. It must unsubscribe from both when destroyed, or they
  // would go on notifying an object that is gone.
  i = nullptr;
  EXPECT_EQ(Abonnes(*Premier), 0);
  EXPECT_EQ(Abonnes(*Second), 0);
}

TEST_F(InterlocuteurServeur, SuitLesIdentsDeSaConnexion) {
  // The party's identifier decides which ident it takes as that of the server: 2, 4 and 8 take the
  // third value given, 1 and 16 the fourth, and the others leave 0. The connection ident is the
  // second value in each case.
  const struct {
    uint32_t Identifiant;
    int32_t IdentServeur;
  } cas[] = {{2, 30}, {4, 30}, {8, 30}, {1, 40}, {16, 40}, {32, 0}, {0, 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Identifiant);
    Ptr<IInterlocuteur> i = Creer(c.Identifiant);
    Ptr<IInterlocuteurServeur> serveur = Supports<IInterlocuteurServeur>(i);
    // Given through Second, to show that the idents are followed on each communicant kept and not
    // on the first alone.
    Second->AttribuerIdents({0, 20, 30, 40});
    EXPECT_EQ(serveur->GetIdentConnexion(), 20);
    EXPECT_EQ(serveur->GetIdentServeur(), c.IdentServeur);
    // Another connection's idents (local ident not 0) change nothing.
    Premier->AttribuerIdents({5, 21, 31, 41});
    EXPECT_EQ(serveur->GetIdentConnexion(), 20);
    TypeInfosEchange infos;
    // Authorisation 64 would address a group in a broadcast; a server party keeps to its one
    // connection.
    dynamic_cast<TInterlocuteurServeur*>(i.get())->InfosEchange(64, infos);
    EXPECT_EQ(infos, (TypeInfosEchange{20, TypeGenreEchange::GE_Unique}));
  }
}

TEST_F(InterlocuteurServeur, UneReconnexionRepartDUnEtatNeuf) {
  Ptr<IInterlocuteur> i = Creer(8);
  Ptr<IInterlocuteurServeur> serveur = Supports<IInterlocuteurServeur>(i);
  // Kept to check that the manager survives the reconnection: what is registered in it need not be
  // registered again.
  TGestionnaireInvocateursMultiplesCS* gestionnaire = i->GestionnaireInvocateursMultiplesCS();
  TGUID identifiantListe;
  gestionnaire->IdentifiantReseauListeProxies(identifiantListe);
  Premier->AttribuerIdents({0, 11, 12, 13});
  EXPECT_EQ(serveur->GetIdentServeur(), 12);

  // The ident given is that of the current connection, 11. Both idents fall back to 0.
  Premier->Deconnecter(11);
  EXPECT_EQ(serveur->GetIdentConnexion(), 0);
  EXPECT_EQ(serveur->GetIdentServeur(), 0);
  EXPECT_EQ(i->ListeProxies(), nullptr);
  // Sending waits for the connection to be back.
  Second->Tcp = false;
  EXPECT_EQ(dynamic_cast<TInterlocuteurReseau*>(i.get())->EnvoyerSynchrone(nullptr, 0)->GetMessage(),
            "Tentative d'envoi sur connexion close");

  Premier->AttribuerIdents({0, 14, 15, 16});
  EXPECT_EQ(serveur->GetIdentConnexion(), 14);
  EXPECT_EQ(serveur->GetIdentServeur(), 15);
  EXPECT_EQ(i->GestionnaireInvocateursMultiplesCS(), gestionnaire);
  // A null result is the normal outcome here, since the double has no AuEnvoi set; the refusal
  // above gave a result instead.
  EXPECT_EQ(dynamic_cast<TInterlocuteurReseau*>(i.get())->EnvoyerSynchrone(nullptr, 0), nullptr);
  // One send only: the attempt made while disconnected never reached the communicant.
  ASSERT_EQ(Premier->Envois.size(), 1u);
  EXPECT_EQ(Premier->Envois[0].Infos, (TypeInfosEchange{14, TypeGenreEchange::GE_Unique}));
}

// The number kept is the smaller of ADernier + 1 and the number given: -1 keeps none and 5 keeps
// the single one offered. A party without communicants is valid and merely inactive.
TEST(InterlocuteurReseau, UnServeurSansCommuniquantNiDernier) {
  Ptr<IInterlocuteur> i;
  CreerInterlocuteurServeur(2, {}, -1, i, 0);
  EXPECT_FALSE(Supports<IInterlocuteurReseau>(i)->Actif());
  Ptr<test::TCommuniquantTest> c = Nouveau<test::TCommuniquantTest>();
  ICommuniquantReseau* un[] = {c.get()};
  CreerInterlocuteurServeur(2, un, -1, i, 0);  // ADernier -1: none kept
  EXPECT_FALSE(Supports<IInterlocuteurReseau>(i)->Actif());
  CreerInterlocuteurServeur(2, un, 5, i, 0);  // ADernier beyond: those given
  EXPECT_TRUE(Supports<IInterlocuteurReseau>(i)->Actif());
}

}  // namespace interlocuteur_test
}  // namespace ks
