// The order that carries a remote call and the network invoker: the order's
// wire layout both ways, its execution by the receiving party, a whole call
// through a party and a communicant that plays the other side, and what the
// invoker hands to its party.
#include "core/testing/BouclageProxies.h"
#include "network/orders/OrdreInvocationService.h"

#include <gtest/gtest.h>

#include "core/serialisation/Resultat.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/testing/AnnexesSimulationEssai.h"
#include "network/orders/Interlocuteur.h"
#include "network/testing/CommuniquantTest.h"

namespace ks {
namespace ordre_invocation_service_test {

// Both the proxy registered by the receiving party and the calls made below use this identifier,
// so a call finds its receiver by it.
constexpr TGUID GuidNotificationInvocation = TGUID::Lire("{6B0F3D85-21C7-4A9E-B45D-E8A1F0732C96}");

// Each value goes through uint8_t before char, so 0xAA keeps its bit pattern whether char is
// signed or not; only the low eight bits of a value are kept.
QByteArray OctetsInvocation(std::initializer_list<int> AOctets) {
  QByteArray o;
  for (int v : AOctets) o.append(char(uint8_t(v)));
  return o;
}

// Builds a string as the formatter writes it: a four-byte length, low byte first, then the bytes.
// "NIL" gives 3, 0, 0, 0, 'N', 'I', 'L'. The length counts bytes, not characters.
QByteArray ChaineFormateur(const QByteArray& ATexte) {
  const auto n = uint32_t(ATexte.size());
  return OctetsInvocation({int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF), int(n >> 24)}) + ATexte;
}

// The receiving party of the tests: its notification receiver echoes the
// parameters reversed, and raises for method 13.
class TInterlocuteurInvocationRecepteur : public TInterlocuteurClientUnique {
  KS_CLASSE(TInterlocuteurInvocationRecepteur, TInterlocuteurClientUnique)
 public:
  TInterlocuteurInvocationRecepteur() : TInterlocuteurClientUnique(8, 3, ProtocoleTcp, nullptr) {
    // The manager has to exist before the next statement asks it for its proxy list.
    FGestionnaireInvocateursMultiplesCS = std::make_unique<TGestionnaireInvocateursMultiplesCS>();
    // The lambda holds a bare this: the proxy must not be called once this party is gone.
    FGestionnaireInvocateursMultiplesCS->ListeProxies()->AjouterProxy(
        Nouveau<test::TProxyEssaiOctets>(GuidNotificationInvocation,
                                         [this](int32_t m, const TByteDynArray& p, TByteDynArray& r) { Recevoir(m, p, r); })
            .get());
  }
  // Counts the calls that reached the receiver, including those that raise.
  int32_t Appels = 0;

 private:
  void Recevoir(int32_t AMethode, const std::vector<uint8_t>& AParametres, std::vector<uint8_t>& AResultat) {
    // Counted before the test on the method, so a call to method 13 is counted too.
    ++Appels;
    if (AMethode == 13) throw EExceptionSerialisable(QStringLiteral("treize"));
    // Reversing, rather than copying, tells a real answer from a request that merely came back:
    // {5, 6} must return as {6, 5}.
    AResultat.assign(AParametres.rbegin(), AParametres.rend());
  }
};

TEST(OrdreInvocationService, LesDeuxSensSurLeFil) {
  TByteDynArray requete{0xAA, 0xBB, 0xCC};
  Detenu<TOrdreInvocationService> ordre = NouveauDetenu<TOrdreInvocationService>(nullptr, requete);
  // The order takes the content of the array it is given; a caller that needs the block afterwards
  // must keep its own copy.
  EXPECT_TRUE(requete.empty());
  const QByteArray nom = ChaineFormateur("TORDREINVOCATIONSERVICE");
  const QByteArray envoyee = EcrireOrdreRequete(ordre.get());
  // The leading 1 is the flag that an answer is expected. The name takes 4 + 23 bytes and the
  // block 4 + 3, so the whole request is 35 bytes long.
  EXPECT_EQ(envoyee, OctetsInvocation({1}) + nom + OctetsInvocation({3, 0, 0, 0, 0xAA, 0xBB, 0xCC}));

  Ptr<TInterlocuteurInvocationRecepteur> recepteur = Nouveau<TInterlocuteurInvocationRecepteur>();
  Detenu<TOrdreReseau> lu = LireOrdreRequete(envoyee, recepteur.get());
  auto* recu = dynamic_cast<TOrdreInvocationService*>(lu.get());
  // Fatal on purpose, since the lines below dereference the pointer.
  ASSERT_NE(recu, nullptr);
  EXPECT_EQ(recu->BlocRequete(), (TByteDynArray{0xAA, 0xBB, 0xCC}));

  // An empty answer block: the length 0 alone, after the nil result.
  const QByteArray reponse = EcrireOrdreReponse(recu);
  // An answer has no leading flag: it begins with the class name, then comes the result, then the
  // block, 27 + 7 + 4 = 38 bytes here.
  EXPECT_EQ(reponse, nom + ChaineFormateur("NIL") + OctetsInvocation({0, 0, 0, 0}));
  // Nothing is returned because the answer names the class of the order sent: it was read into
  // that order itself.
  EXPECT_FALSE(LireOrdreReponse(reponse, nullptr, ordre.get()));
  EXPECT_TRUE(ordre->BlocReponse().empty());
}

TEST(OrdreInvocationService, SonExecutionFaitTraiterLaRequeteParSonInterlocuteur) {
  Ptr<TInterlocuteurInvocationRecepteur> recepteur = Nouveau<TInterlocuteurInvocationRecepteur>();
  TByteDynArray parametres{1, 2, 3};
  TByteDynArray annexes;
  TByteDynArray requete;
  TInterlocuteurDistant::ConstruireRequete(ClefInvocateursMultiples, GuidNotificationInvocation, 4, parametres, annexes,
                                           requete);
  Detenu<TOrdreInvocationService> ordre = NouveauDetenu<TOrdreInvocationService>(recepteur.get(), requete);
  // Starts as a real result so that the null expected below proves Executer replaced it.
  Ptr<IResultat> resultat = Nouveau<TErreur>("avant");
  ordre->Executer(resultat);
  EXPECT_FALSE(resultat);
  EXPECT_FALSE(ordre->GetReponse());
  // Execution uses up the request block, so the same order cannot be executed twice with the same
  // content.
  EXPECT_TRUE(ordre->BlocRequete().empty());
  // Eight header bytes come first, then the parameters 1, 2, 3 in reverse, as the receiver answers
  // them.
  EXPECT_EQ(ordre->BlocReponse(), (TByteDynArray{3, 0, 0, 0, 0, 0, 0, 0, 3, 2, 1}));
  EXPECT_EQ(recepteur->Appels, 1);

  // A context that processes no remote call.
  TByteDynArray autre{0};
  Detenu<TOrdreInvocationService> sansInterlocuteur = NouveauDetenu<TOrdreInvocationService>(nullptr, autre);
  EXPECT_THROW(sansInterlocuteur->Executer(resultat), EIntfCastError);
}

// The calling party's communicant plays the other side as the client/server
// objects do: the order written in request mode is read by the receiving
// party's side, executed, written in answer mode and read back into the
// order sent (an answer of another class is executed: it raises).
class OrdreInvocationServiceAppel : public ::testing::Test {
 protected:
  // The members below have their initialisers run before this body, so the communicant and the
  // receiving party are ready here. The whole exchange takes place inside the AuEnvoi callback,
  // that is, during the send: when Appeler returns, even an asynchronous call has already been
  // executed.
  OrdreInvocationServiceAppel() {
    CreerInterlocuteurClientUnique(8, Communiquant.get(), ProtocoleTcp, Appelant, 3);
    Communiquant->AuEnvoi = [this](const test::TCommuniquantTest::TEnvoi& AEnvoi, Ptr<IResultat>&) {
      // Going through bytes gives the receiver an order of its own, so nothing can pass between
      // the two sides except what the wire format carries.
      Detenu<TOrdreReseau> recu = LireOrdreRequete(EcrireOrdreRequete(AEnvoi.Ordre), Recepteur.get());
      // Noted before the execution, so that an order whose execution raises is recorded as well.
      ReponsesAttendues.push_back(recu->GetReponseAttendue());
      QByteArray reponse;
      try {
        // This result can be dropped: Executer has also kept it in the order, where
        // EcrireOrdreReponse finds it.
        Ptr<IResultat> r;
        recu->Executer(r);
        reponse = EcrireOrdreReponse(recu.get());
      } catch (Exception& e) {
        // A serialisable exception is only pointed to by this order, not copied, so the answer has
        // to be written before the handler ends and the exception is destroyed.
        Detenu<TOrdreDeclencherException> exception =
            NouveauDetenu<TOrdreDeclencherException>(&e, static_cast<IInterlocuteur*>(Recepteur.get()));
        reponse = EcrireOrdreReponse(exception.get());
      }
      // An asynchronous send stops here: its answer was written but is never read back, and a
      // failure of the receiver stays unknown to the caller.
      if (!AEnvoi.Synchrone) return;
      Detenu<TOrdreReseau> autre = LireOrdreReponse(reponse, Appelant.get(), AEnvoi.Ordre);
      // Set only when the answer is of another class than the order sent. Executing an exception
      // order raises out of this callback, and so out of the send.
      if (autre) {
        Ptr<IResultat> r;
        autre->Executer(r);
      }
    };
  }

  // Makes one remote call with the parameters {5, 6}. The answer starts as {0xEE}, so a test sees
  // whether the call replaced or emptied it instead of leaving it alone.
  TByteDynArray Appeler(int32_t AMethode, bool AAsynchrone = false, TGUID AClef = ClefInvocateursMultiples) {
    TByteDynArray parametres{5, 6};
    TByteDynArray annexes;
    TByteDynArray reponse{0xEE};
    Appelant->InvoquerDistant(AClef, GuidNotificationInvocation, reponse, AAsynchrone, 64, annexes, parametres,
                              AMethode);
    return reponse;
  }

  Ptr<test::TCommuniquantTest> Communiquant = Nouveau<test::TCommuniquantTest>();
  Ptr<TInterlocuteurInvocationRecepteur> Recepteur = Nouveau<TInterlocuteurInvocationRecepteur>();
  Ptr<IInterlocuteur> Appelant;
  // One entry per order received, in the order of arrival: the flag as it was read from the wire.
  std::vector<bool> ReponsesAttendues;
};

TEST_F(OrdreInvocationServiceAppel, UnAppelSynchroneRameneLesSorties) {
  EXPECT_EQ(Appeler(3), (TByteDynArray{6, 5}));
  ASSERT_EQ(Communiquant->Envois.size(), 1u);
  EXPECT_TRUE(Communiquant->Envois[0].Synchrone);
  // The 64 given by Appeler reaches the communicant unchanged.
  EXPECT_EQ(Communiquant->Envois[0].Autorisations, 64);
  EXPECT_EQ(Communiquant->Envois[0].Infos, (TypeInfosEchange{3, TypeGenreEchange::GE_Unique}));
  EXPECT_EQ(ReponsesAttendues, std::vector<bool>{true});
}

TEST_F(OrdreInvocationServiceAppel, UnAppelAsynchroneNeDemandePasDeReponse) {
  // Empty, and not {0xEE}: an asynchronous call clears the caller's answer.
  EXPECT_TRUE(Appeler(3, true).empty());
  // The call was executed all the same; only its answer is missing.
  EXPECT_EQ(Recepteur->Appels, 1);
  ASSERT_EQ(Communiquant->Envois.size(), 1u);
  EXPECT_FALSE(Communiquant->Envois[0].Synchrone);
  EXPECT_EQ(ReponsesAttendues, std::vector<bool>{false});
}

TEST_F(OrdreInvocationServiceAppel, LesEchecsDeLAutreCoteEtDeLEnvoiSontLevesChezLAppelant) {
  // Failure of the call: an answer block of kind 1.
  try {
    // The order itself succeeds here; the exception travels inside its answer block and is raised
    // again by the caller with its message.
    Appeler(13);
    ADD_FAILURE() << "no exception";
  } catch (const EExceptionSerialisable& e) {
    EXPECT_EQ(e.Message(), "treize");
  }
  // Failure of the order's execution (an unknown list is answered by the
  // party; a party that processes nothing is answered by an exception order).
  const TGUID inconnue = TGUID::Lire("{00000000-0000-0000-0000-0000000000AB}");
  try {
    Appeler(3, false, inconnue);
    ADD_FAILURE() << "no exception";
  } catch (const EExceptionSerialisable& e) {
    EXPECT_EQ(e.Message(), "Liste proxies non recensée {00000000-0000-0000-0000-0000000000AB}");
  }
  // Sending refused: its error result raised, for both kinds of call.
  Communiquant->Tcp = false;
  // Even an asynchronous caller learns that the send was refused, because the refusal happens on
  // its own side, before any exchange.
  for (const bool asynchrone : {false, true}) {
    try {
      Appeler(3, asynchrone);
      ADD_FAILURE() << "no exception";
    } catch (const EResultat& e) {
      EXPECT_EQ(e.Message(), "Tentative d'envoi sur connexion close");
    }
  }
  // Only the calls to method 13 and to the unknown list were recorded; the two refused sends added
  // nothing.
  EXPECT_EQ(Communiquant->Envois.size(), 2u);
}

// ---------------------------------------------------------------------------

// A party that records the remote calls it is asked to make.
class TInterlocuteurInvocationEnregistreur : public TInterlocuteurDistant {
  KS_CLASSE(TInterlocuteurInvocationEnregistreur, TInterlocuteurDistant)
 public:
  TInterlocuteurInvocationEnregistreur() : TInterlocuteurDistant(2) {}
  // Left empty because InvoquerDistant is overridden as well and records the call without
  // transporting anything.
  void Transporter(TByteDynArray&, int32_t, TByteDynArray&, bool) override {}
  void InvoquerDistant(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse, bool AAsynchrone,
                       int32_t AAutorisations, TByteDynArray& ADonneesAnnexes, TByteDynArray& AParametres,
                       int32_t AIndiceMethode) override {
    Clef = AClef;
    Service = AGuidService;
    Asynchrone = AAsynchrone;
    Autorisations = AAutorisations;
    // The arrays are copied, so the tests can compare them after the caller has reused its own.
    Annexes = ADonneesAnnexes;
    Parametres = AParametres;
    Methode = AIndiceMethode;
    // A fixed answer, to check that the invoker passes the party's answer back to its caller.
    AReponse = {42};
  }
  TGUID Clef, Service;
  bool Asynchrone = false;
  int32_t Autorisations = 0, Methode = 0;
  TByteDynArray Annexes, Parametres;
};

TEST(NetInvocateurService, PasseChaqueAppelAuInterlocuteur) {
  Ptr<TInterlocuteurInvocationEnregistreur> interlocuteur = Nouveau<TInterlocuteurInvocationEnregistreur>();
  Ptr<IInterface> contexte = Nouveau<essai::TAnnexesSimulationEssai>();
  interlocuteur->SetContexteSerialisation(contexte.get());
  const TGUID liste = TGUID::Lire("{ABCDEF01-2345-6789-ABCD-EF0123456789}");
  Ptr<IInvocateurService> invocateur = Nouveau<TNetInvocateurService>(interlocuteur.get(), 0x7FFFFFFFu, liste);
  EXPECT_EQ(invocateur->TypeDeClient(), 0x7FFFFFFFu);
  EXPECT_FALSE(invocateur->EstInvocateurNotifications());
  Ptr<IInterface> c;
  invocateur->GetContexteSerialisation(c);
  // The invoker has no context of its own here: it gives the one set on its party.
  EXPECT_EQ(c.get(), contexte.get());

  TByteDynArray parametres{1, 2};
  TByteDynArray reponse;
  // No extra bits are set yet, so 4 + 8 must arrive as 12. The list key does not appear in the
  // call: the invoker adds the one it was built with.
  invocateur->Invoquer(GuidNotificationInvocation, 7, parametres, 4 + 8, false, reponse);
  EXPECT_EQ(interlocuteur->Clef, liste);
  EXPECT_EQ(interlocuteur->Service, GuidNotificationInvocation);
  EXPECT_EQ(interlocuteur->Methode, 7);
  EXPECT_EQ(interlocuteur->Autorisations, 12);
  EXPECT_TRUE(interlocuteur->Annexes.empty());
  EXPECT_EQ(interlocuteur->Parametres, (TByteDynArray{1, 2}));
  EXPECT_EQ(reponse, TByteDynArray{42});

  // The extra bits are added, the envelope gives the annex data.
  invocateur->SetAutorisationsSpecialesSupplementaires(512);
  EXPECT_EQ(invocateur->GetAutorisationsSpecialesSupplementaires(), 512);
  Ptr<IGestionDonneesAnnexes> enveloppe = Nouveau<essai::TAnnexesSimulationEssai>();
  invocateur->SetGestionDonneesAnnexes(enveloppe.get());
  EXPECT_EQ(invocateur->GetGestionDonneesAnnexes().get(), enveloppe.get());
  invocateur->Invoquer(GuidNotificationInvocation, 3, parametres, 256, true, reponse);
  // The call's own bits and the extra ones arrive together: 256 + 512 = 768.
  EXPECT_EQ(interlocuteur->Autorisations, 256 + 512);
  EXPECT_TRUE(interlocuteur->Asynchrone);
  const QByteArray simulation = DonneesAnnexesSimulation();
  // The same call without an envelope gave empty annex data above; here it carries the bytes of
  // the simulation.
  EXPECT_EQ(interlocuteur->Annexes, TByteDynArray(simulation.begin(), simulation.end()));
}

}  // namespace ordre_invocation_service_test
}  // namespace ks
