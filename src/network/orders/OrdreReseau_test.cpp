/*
 * Checks network orders byte for byte and then by behaviour: what the writers produce, what the
 * readers make of it, and what executing or sending the result does. Expected bytes are assembled
 * by hand with BooleenFil, ChaineFil and EntierFil, so a writer and a reader that changed together
 * would still fail here. The usual path is to write an order, read it into a second object,
 * execute that one, then write its answer and read it into the first. The tests share a fixture
 * that declares the test orders and supplies the interlocutor, and nothing can be read by name
 * before that declaration. The later tests feed the readers bytes they must refuse and follow name
 * lookups while the registry changes.
 */
#include "network/orders/OrdreReseau.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ExceptionSerialisable.h"
#include "core/serialisation/Resultat.h"
#include "core/serialisation/SerialisationXml.h"
#include "core/system/Stream.h"
#include "core/text/Xml.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/objets/ArrayOfObject.h"
#include "model/objets/ParametreObject.h"
#include "network/testing/InterlocuteurEssai.h"
#include "network/testing/OrdresEssai.h"

namespace ks {
namespace ordre_reseau_test {

using test::BooleenFil;
using test::ChaineFil;
using test::EntierFil;

// Runs AAction, which must raise an object of class E itself (not of a
// descendant: the copy answered would hide its class), and answers a copy.
template <class E, class F>
E ExceptionLevee(F&& AAction) {
  // The handler also takes descendants of E, which is why the class is checked before the copy. An
  // exception unrelated to E leaves the helper and fails the test in gtest itself.
  try {
    AAction();
  } catch (E& e) {
    EXPECT_EQ(&e.ClassType(), &E::Class()) << "raised: " << e.ClassName().toStdString();
    return e;
  }
  // Reached only when AAction returned normally. ADD_FAILURE is used because FAIL returns void and
  // cannot stand in a function with a result. The test goes on with a default E, so E needs a
  // default constructor.
  ADD_FAILURE() << "nothing of the expected class was raised";
  return E();
}

// A new fixture is made for each test, so what the interlocutor records (Requetes, Reponses,
// Autorisations) starts afresh and can be compared as a whole.
class OrdresReseau : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before any read: the readers accept only names the registry holds. It runs again
    // for each test, so it must bear repetition.
    test::DeclarerOrdresEssai();
    Interlocuteur = Nouveau<test::TInterlocuteurEssai>();
    Contexte = Nouveau<TErreur>(QStringLiteral("contexte de sérialisation"));
    Interlocuteur->SetContexteSerialisation(Contexte.get());
  }

  // A borrowed pointer of the interface type that the constructors and readers take; it is valid
  // as long as the fixture.
  IInterlocuteur* Ici() { return Interlocuteur.get(); }

  // ATexte chooses what the execution does: "erreur" gives an error result, "exception" a plain
  // exception, "serialisable" one with a title, and an empty text a nil result. The answer holds
  // twice ANombre in Double and AOctets reversed in Retour.
  Detenu<test::TRequeteEssai> Requete(int32_t ANombre, const QString& ATexte, TByteDynArray AOctets = {}) {
    Detenu<test::TRequeteEssai> requete = NouveauDetenu<test::TRequeteEssai>(Ici());
    requete->Nombre = ANombre;
    requete->Texte = ATexte;
    requete->Octets = std::move(AOctets);
    return requete;
  }

  Ptr<test::TInterlocuteurEssai> Interlocuteur;
  // Kept here so that tests can compare by identity: the context an order saw while being read
  // must be this very object, not an equal one.
  Ptr<IResultat> Contexte;
};

TEST_F(OrdresReseau, UneCommandePartSansReponseEtLeRecepteurPrendLeDrapeauDesOctets) {
  Detenu<test::TCommandeEssai> commande = NouveauDetenu<test::TCommandeEssai>(Ici());
  EXPECT_FALSE(commande->GetReponseAttendue());
  commande->Valeur = 42;
  QByteArray octets = EcrireOrdreRequete(commande.get());
  // The name travels in upper case although the class is TCommandeEssai. The flag in front is
  // false because a command expects no answer.
  EXPECT_EQ(octets, BooleenFil(false) + ChaineFil("TCOMMANDEESSAI") + EntierFil(42));

  Detenu<TOrdreReseau> recue = LireOrdreRequete(octets, Ici());
  ASSERT_TRUE(dynamic_cast<test::TCommandeEssai*>(recue.get()));
  EXPECT_FALSE(recue->GetReponseAttendue());
  EXPECT_EQ(recue->GetContexte(), Ici());
  EXPECT_EQ(static_cast<test::TCommandeEssai*>(recue.get())->Valeur, 42);

  // Re-created by name, an order expects an answer until the bytes say otherwise.
  const TObjetSerialisableClass* classe = ClasseOrdreReseauParNom(QStringLiteral("TCommandeEssai"));
  ASSERT_EQ(classe, &test::TCommandeEssai::Class());
  // Create(false) makes an order that does not free itself, so the Detenu has to take it at once.
  Detenu<TOrdreReseau> neuve(static_cast<TOrdreReseau*>(classe->Create(false)));
  EXPECT_TRUE(neuve->GetReponseAttendue());
  // Byte 0 is the answer flag. Changing it from 0 to 1 leaves the name and the field intact, so
  // the same command now reads as one that expects an answer.
  octets[0] = 1;
  EXPECT_TRUE(LireOrdreRequete(octets, Ici())->GetReponseAttendue());

  // Sent synchronously, it is executed on the other side and gets no answer.
  Ptr<IResultat> resultat;
  commande->Envoyer(TComportementSynchrone::Class(), 0, resultat);
  EXPECT_FALSE(resultat);
  // A nil result also stands for a successful send, so it proves little alone; the empty list is
  // what shows that no answer was produced.
  EXPECT_TRUE(Interlocuteur->Reponses.isEmpty());
}

TEST_F(OrdresReseau, UneRequeteFaitLAllerRetourEtSaReponseRevientDansLeMemeObjet) {
  Detenu<test::TRequeteEssai> requete = Requete(21, QStringLiteral("erreur"), {1, 2, 3});
  const QByteArray octets = EcrireOrdreRequete(requete.get());
  // The fields follow in the order Nombre, Texte, Octets. The array {1, 2, 3} is its length 3 on
  // four bytes, then the three bytes themselves.
  EXPECT_EQ(octets, BooleenFil(true) + ChaineFil("TREQUETEESSAI") + EntierFil(21) + ChaineFil("erreur") +
                        EntierFil(3) + QByteArray("\x01\x02\x03", 3));

  Detenu<TOrdreReseau> recue = LireOrdreRequete(octets, Ici());
  auto* cote = dynamic_cast<test::TRequeteEssai*>(recue.get());
  ASSERT_TRUE(cote);
  // The reader gives its formatter the interlocutor's context. Both sides are compared as
  // IInterface pointers because one object can have a different address for each of its
  // interfaces.
  EXPECT_EQ(cote->ContexteLu.get(), static_cast<IInterface*>(Contexte.get()));
  EXPECT_EQ(cote->Octets, (TByteDynArray{1, 2, 3}));
  Ptr<IResultat> resultat;
  recue->Executer(resultat);
  // One letter for each step of Executer: AvantTraitement, Traiter, ApresTraitement. The order of
  // the letters is the order of the calls.
  EXPECT_EQ(cote->Trace, QStringLiteral("ATP"));
  ASSERT_TRUE(resultat);
  EXPECT_EQ(recue->GetReponse().get(), resultat.get());

  const QByteArray reponse = EcrireOrdreReponse(recue.get());
  // An answer has no flag in front: it begins with the order's name, followed directly by the
  // class name of its result.
  EXPECT_TRUE(reponse.startsWith(ChaineFil("TREQUETEESSAI") + ChaineFil("TERREUR")));
  // The name in the bytes is that of requete's own class, so the answer is read into requete and
  // nothing is handed back. Double becomes 2 x 21 = 42 and {1, 2, 3} returns as {3, 2, 1}.
  Detenu<TOrdreReseau> autre = LireOrdreReponse(reponse, Ici(), requete.get());
  EXPECT_FALSE(autre);
  EXPECT_EQ(requete->Double, 42);
  EXPECT_EQ(requete->Retour, (TByteDynArray{3, 2, 1}));
  ASSERT_TRUE(requete->GetReponse());
  EXPECT_TRUE(requete->GetReponse()->EstErreur());
  EXPECT_EQ(requete->GetReponse()->GetMessage(), QStringLiteral("Erreur demandée"));
  EXPECT_EQ(requete->ContexteLu.get(), static_cast<IInterface*>(Contexte.get()));
  EXPECT_TRUE(requete->Trace.isEmpty());  // executed on the other side only
}

TEST_F(OrdresReseau, UnResultatNilSEcritNIL) {
  Detenu<test::TRequeteEssai> requete = Requete(5, QString());
  // Starts with an old result on purpose: an execution that merely left the variable alone would
  // otherwise look like one that set it to nil.
  Ptr<IResultat> resultat = Nouveau<TErreur>(QStringLiteral("ancienne"));
  requete->Executer(resultat);
  EXPECT_FALSE(resultat);
  EXPECT_FALSE(requete->GetReponse());
  // After "NIL" come only answer fields: Double, 2 x 5 = 10, and the length 0 of the empty Retour.
  // Nombre and Texte belong to the request and are not repeated.
  EXPECT_EQ(EcrireOrdreReponse(requete.get()),
            ChaineFil("TREQUETEESSAI") + ChaineFil("NIL") + EntierFil(10) + EntierFil(0));

  // Read into an order that held a result, the answer leaves it nil.
  Detenu<test::TRequeteEssai> autre = Requete(0, QString());
  autre->SetReponse(Nouveau<TErreur>(QStringLiteral("avant")).get());
  EXPECT_FALSE(LireOrdreReponse(EcrireOrdreReponse(requete.get()), Ici(), autre.get()));
  EXPECT_FALSE(autre->GetReponse());
  EXPECT_EQ(autre->Double, 10);
}

TEST_F(OrdresReseau, UneExecutionQuiEchoueLaisseLaReponseEtSauteLApres) {
  Detenu<test::TRequeteEssai> requete = Requete(3, QStringLiteral("exception"));
  Ptr<IResultat> avant = Nouveau<TErreur>(QStringLiteral("avant"));
  // Executer stores the result only once Traiter has returned, so an exception must leave this one
  // in place. The last check compares the pointer, which an equal but new result would not
  // satisfy.
  requete->SetReponse(avant.get());
  Ptr<IResultat> resultat;
  const Exception e = ExceptionLevee<Exception>([&] { requete->Executer(resultat); });
  EXPECT_EQ(e.Message(), QStringLiteral("Refus : 3"));
  // The P is missing: the exception left Executer before ApresTraitement.
  EXPECT_EQ(requete->Trace, QStringLiteral("AT"));
  EXPECT_EQ(requete->GetReponse().get(), avant.get());
}

TEST_F(OrdresReseau, LOrdreDExceptionDeclencheLExceptionQuIlPorte) {
  // Any other exception becomes a serialisable one with its message, owned.
  Exception simple(QStringLiteral("Disque plein"));
  {
    // Built from a plain Exception, the order makes and owns a serialisable one, hence the false
    // GetExceptionCedee below. The inner block destroys the order before the next case starts.
    Detenu<TOrdreDeclencherException> ordre = NouveauDetenu<TOrdreDeclencherException>(&simple, Ici());
    EXPECT_FALSE(ordre->GetReponseAttendue());
    EXPECT_FALSE(ordre->GetExceptionCedee());
    ASSERT_TRUE(ordre->GetException());
    EXPECT_EQ(&ordre->GetException()->ClassType(), &EExceptionSerialisable::Class());
    EXPECT_EQ(ordre->GetException()->Message(), QStringLiteral("Disque plein"));
    Ptr<IResultat> resultat;
    // Raised as often as it is executed; destroyed once, with the order.
    for (int i = 0; i < 2; ++i) {
      const EExceptionSerialisable e =
          ExceptionLevee<EExceptionSerialisable>([&] { ordre->Executer(resultat); });
      EXPECT_EQ(e.Message(), QStringLiteral("Disque plein"));
      EXPECT_EQ(&e.ClassType(), &EExceptionSerialisable::Class());
    }
    // TraiterReponse is the way in on the client for an asynchronous answer; it must raise just as
    // Executer does, and after two earlier raises.
    EXPECT_EQ(ExceptionLevee<EExceptionSerialisable>([&] { ordre->TraiterReponse(resultat); }).Message(),
              QStringLiteral("Disque plein"));
  }
  // A serialisable exception is used itself, and is not the order's to free.
  EExceptionSerialisableAvecTitre titree(QStringLiteral("Base verrouillée"), QStringLiteral("Verrou"));
  {
    // titree is a local object declared outside the block, as it must outlive the order. An order
    // that freed it would delete something that was never on the heap.
    Detenu<TOrdreDeclencherException> ordre = NouveauDetenu<TOrdreDeclencherException>(&titree, Ici());
    EXPECT_EQ(ordre->GetException(), &titree);
    EXPECT_TRUE(ordre->GetExceptionCedee());
    Ptr<IResultat> resultat;
    EXPECT_EQ(ExceptionLevee<EExceptionSerialisableAvecTitre>([&] { ordre->Executer(resultat); }).Titre(),
              QStringLiteral("Verrou"));
  }
  // Read once the order is gone, to show that neither raising nor freeing the order touched the
  // caller's exception.
  EXPECT_EQ(titree.Message(), QStringLiteral("Base verrouillée"));
}

TEST_F(OrdresReseau, LOrdreDExceptionPasseLeFilDansLesDeuxModes) {
  EExceptionSerialisableAvecTitre titree(QStringLiteral("Base verrouillée"), QStringLiteral("Verrou"));
  Detenu<TOrdreDeclencherException> ordre = NouveauDetenu<TOrdreDeclencherException>(&titree, Ici());
  // The exception as an object instance: its name, then its fields with the ancestor's first, so
  // the message precedes the title.
  const QByteArray exception =
      ChaineFil("EEXCEPTIONSERIALISABLEAVECTITRE") + ChaineFil("Base verrouillée") + ChaineFil("Verrou");
  const QByteArray requete = EcrireOrdreRequete(ordre.get());
  EXPECT_EQ(requete, BooleenFil(false) + ChaineFil("TORDREDECLENCHEREXCEPTION") + exception);
  const QByteArray reponse = EcrireOrdreReponse(ordre.get());
  // The same exception follows in both modes. Answer mode drops the flag and adds the result,
  // which is "NIL" because this order was never executed.
  EXPECT_EQ(reponse, ChaineFil("TORDREDECLENCHEREXCEPTION") + ChaineFil("NIL") + exception);

  Ptr<IResultat> resultat;
  Detenu<TOrdreReseau> recue = LireOrdreRequete(requete, Ici());
  EXPECT_EQ(ExceptionLevee<EExceptionSerialisableAvecTitre>([&] { recue->Executer(resultat); }).Titre(),
            QStringLiteral("Verrou"));
  // An answer of another class than the request: the exception order, re-created.
  Detenu<test::TRequeteEssai> question = Requete(1, QString());
  // The bytes name another class than that of question, so the reader makes a new order, gives it
  // the interlocutor passed in, and hands it back to be executed.
  Detenu<TOrdreReseau> autre = LireOrdreReponse(reponse, Ici(), question.get());
  ASSERT_TRUE(dynamic_cast<TOrdreDeclencherException*>(autre.get()));
  EXPECT_EQ(autre->GetContexte(), Ici());
  EXPECT_EQ(ExceptionLevee<EExceptionSerialisableAvecTitre>([&] { autre->TraiterReponse(resultat); }).Message(),
            QStringLiteral("Base verrouillée"));
  // Read into an exception order that owned one: the old one is freed, the new one owned.
  Exception simple(QStringLiteral("ancienne"));
  Detenu<TOrdreDeclencherException> reecrite = NouveauDetenu<TOrdreDeclencherException>(&simple, Ici());
  // Here the name matches the target's class, so the answer goes into reecrite and the return is
  // nil. The false GetExceptionCedee shows that the exception read now belongs to the order.
  EXPECT_FALSE(LireOrdreReponse(reponse, Ici(), reecrite.get()));
  EXPECT_FALSE(reecrite->GetExceptionCedee());
  EXPECT_EQ(reecrite->GetException()->Message(), QStringLiteral("Base verrouillée"));
}

TEST_F(OrdresReseau, UnPairNeDemandePasLArretDeCeProgramme) {
  // An exception order from a peer whose exception asks the program to stop:
  // executed here, it raises a plain serialisable exception with its message,
  // read as a request and as an answer alike.
  EExceptionArretServeurNecessaire arret(Nouveau<TErreur>(QStringLiteral("Disque plein")).get());
  // The order carries arret itself, with its class; the replacement takes place on reading. That
  // is why both readers are tried, each with its own bytes.
  Detenu<TOrdreDeclencherException> ordre = NouveauDetenu<TOrdreDeclencherException>(&arret, Ici());
  Ptr<IResultat> resultat;
  Detenu<TOrdreReseau> recue = LireOrdreRequete(EcrireOrdreRequete(ordre.get()), Ici());
  Detenu<test::TRequeteEssai> question = Requete(1, QString());
  Detenu<TOrdreReseau> reponse = LireOrdreReponse(EcrireOrdreReponse(ordre.get()), Ici(), question.get());
  // Neither pointer is nil: a request reader always hands back its order, and the answer names
  // another class than question's.
  for (TOrdreReseau* lue : {recue.get(), reponse.get()}) {
    try {
      lue->Executer(resultat);
      ADD_FAILURE() << "no exception";
    } catch (const EExceptionSerialisable& e) {  // by reference: its own class
      EXPECT_EQ(&e.ClassType(), &EExceptionSerialisable::Class());
      EXPECT_EQ(e.Message(), arret.Message());
    }
  }
}

TEST_F(OrdresReseau, UnEnvoiSynchroneDeclencheLExceptionDistante) {
  // A plain exception on the other side comes back serialisable, with its message.
  Detenu<test::TRequeteEssai> requete = Requete(5, QStringLiteral("exception"));
  Ptr<IResultat> resultat;
  // The other side's exception travels back inside an exception order; executing that order here
  // is what raises it out of Envoyer. The caller sees an exception, not an error result.
  const EExceptionSerialisable e = ExceptionLevee<EExceptionSerialisable>(
      [&] { requete->Envoyer(TComportementSynchrone::Class(), 0, resultat); });
  EXPECT_EQ(e.Message(), QStringLiteral("Refus : 5"));
  EXPECT_EQ(&e.ClassType(), &EExceptionSerialisable::Class());
  EXPECT_EQ(Interlocuteur->Reponses.last(), ChaineFil("TORDREDECLENCHEREXCEPTION") + ChaineFil("NIL") +
                                                ChaineFil("EEXCEPTIONSERIALISABLE") + ChaineFil("Refus : 5"));
  // A serialisable one keeps its class and fields.
  requete->Texte = QStringLiteral("serialisable");
  // The same order is sent a second time: an exception raised by the first send does not stop it
  // from being used again.
  EXPECT_EQ(ExceptionLevee<EExceptionSerialisableAvecTitre>(
                [&] { requete->Envoyer(TComportementSynchrone::Class(), 0, resultat); })
                .Titre(),
            QStringLiteral("Titre"));
}

TEST_F(OrdresReseau, EnvoyerAvecChaqueComportement) {
  Detenu<test::TRequeteEssai> requete = Requete(4, QStringLiteral("erreur"), {9});
  Ptr<IResultat> resultat;
  // The 8 is the special authorisations, checked against Autorisations further down. It is
  // unrelated to the 8 expected in Double, which is 2 x 4.
  requete->Envoyer(TComportementSynchrone::Class(), 8, resultat);
  ASSERT_TRUE(resultat);
  EXPECT_EQ(resultat->GetMessage(), QStringLiteral("Erreur demandée"));
  EXPECT_EQ(requete->Double, 8);
  EXPECT_EQ(requete->Retour, (TByteDynArray{9}));

  // Asynchronous: sent as a request, nothing waited for or read back.
  Detenu<test::TRequeteEssai> seconde = Requete(6, QString());
  // resultat still holds the error of the synchronous send, so the nil below shows that Envoyer
  // overwrote it.
  seconde->Envoyer(TComportementAsynchrone::Class(), 64, resultat);
  EXPECT_FALSE(resultat);
  EXPECT_EQ(Interlocuteur->Requetes.last(), EcrireOrdreRequete(seconde.get()));
  // The only answer recorded is that of the synchronous send; Double also stays at 0, since
  // nothing was read back into seconde.
  EXPECT_EQ(Interlocuteur->Reponses.size(), 1);
  EXPECT_EQ(seconde->Double, 0);
  EXPECT_EQ(Interlocuteur->Autorisations, (std::vector<int32_t>{8, 64}));

  // What the interlocutor answers for a send it could not make is the result.
  Interlocuteur->ResultatEnvoi = Nouveau<TErreur>(QStringLiteral("Tentative d'envoi sur connexion close"));
  // The pointers are compared, so each behaviour must pass on the interlocutor's own result and
  // not wrap it in another.
  for (const TComportementCSClass* comportement : {&TComportementSynchrone::Class(), &TComportementAsynchrone::Class()}) {
    seconde->Envoyer(*comportement, 0, resultat);
    EXPECT_EQ(resultat.get(), Interlocuteur->ResultatEnvoi.get());
  }
}

TEST_F(OrdresReseau, UnInterlocuteurSansComportementDonneUneErreur) {
  // An interlocutor that implements neither sending interface. Such a case must give the same
  // error as having no interlocutor at all.
  Ptr<test::TInterlocuteurMuetEssai> muet = Nouveau<test::TInterlocuteurMuetEssai>();
  struct Cas {
    IInterlocuteur* Interlocuteur;
    const TComportementCSClass* Comportement;
    const char* Message;
  } const cas[] = {
      {muet.get(), &TComportementSynchrone::Class(),
       "L'interlocuteur de l'ordre réseau TCommandeEssai ne sait pas l'envoyer de façon synchrone"},
      {muet.get(), &TComportementAsynchrone::Class(),
       "L'interlocuteur de l'ordre réseau TCommandeEssai ne sait pas l'envoyer de façon asynchrone"},
      {nullptr, &TComportementSynchrone::Class(),
       "L'interlocuteur de l'ordre réseau TCommandeEssai ne sait pas l'envoyer de façon synchrone"},
      {nullptr, &TComportementAsynchrone::Class(),
       "L'interlocuteur de l'ordre réseau TCommandeEssai ne sait pas l'envoyer de façon asynchrone"},
  };
  for (const Cas& c : cas) {
    // The field is typed IInterlocuteur*, so even its null value selects the constructor that
    // takes an interlocutor and not the one that takes a bool.
    Detenu<test::TCommandeEssai> commande = NouveauDetenu<test::TCommandeEssai>(c.Interlocuteur);
    Ptr<IResultat> resultat;
    commande->Envoyer(*c.Comportement, 0, resultat);
    ASSERT_TRUE(resultat) << c.Message;
    EXPECT_TRUE(resultat->EstErreur());
    EXPECT_EQ(resultat->GetMessage(), QString::fromUtf8(c.Message));
    // The order must not be executed locally as a substitute for a send that could not be made.
    EXPECT_EQ(commande->Executions, 0);
  }
  // The base behaviour is abstract and must raise before it looks at its arguments, since the
  // order passed is nil. EXPECT_THROW also accepts descendants of Exception.
  EXPECT_THROW(TComportementCS::Class().Traiter(nullptr, nullptr, 0), Exception);
}

TEST_F(OrdresReseau, LesLecteursRefusentCeQuIlsNeSaventPasLire) {
  // A sound request up to its byte array, which each case completes. With length 1 and two bytes,
  // one is left over; with length 1000 and two bytes, the read fails.
  const QByteArray entete = BooleenFil(true) + ChaineFil("TREQUETEESSAI") + EntierFil(1) + ChaineFil("ab");
  // An exception order cut just before the name of the exception it carries, so each case chooses
  // that name: a result, nothing, an order, or a proper exception without its message.
  const QByteArray exception = BooleenFil(false) + ChaineFil("TORDREDECLENCHEREXCEPTION");
  // The whole message is compared because it tells which check refused the bytes. The name quoted
  // is empty when reading failed before a name was known. TREQUETERESEAU and TORDRERESEAU are
  // known orders, but leave Traiter pure and cannot be made.
  struct Cas {
    QByteArray Octets;
    const char* Message;
  } const requetes[] = {
      {BooleenFil(true) + ChaineFil("TORDREINCONNU"), "Ordre réseau inconnu : \"TORDREINCONNU\""},
      {BooleenFil(true) + ChaineFil("NIL"), "Ordre réseau inconnu : \"NIL\""},
      {BooleenFil(true) + ChaineFil("TERREUR") + EntierFil(0) + ChaineFil("x"), "\"TERREUR\" n'est pas un ordre réseau"},
      {BooleenFil(true) + ChaineFil("EEXCEPTIONSERIALISABLE") + ChaineFil("x"),
       "\"EEXCEPTIONSERIALISABLE\" n'est pas un ordre réseau"},
      {BooleenFil(true) + ChaineFil("TREQUETERESEAU"), "L'ordre réseau \"TREQUETERESEAU\" ne peut pas être créé"},
      {BooleenFil(true) + ChaineFil("TORDRERESEAU"), "L'ordre réseau \"TORDRERESEAU\" ne peut pas être créé"},
      {entete + EntierFil(1) + QByteArray("\x05\x00", 2),
       "L'ordre réseau \"TREQUETEESSAI\" est suivi de 1 octets inattendus"},
      {entete + EntierFil(1000) + QByteArray("\x05\x06", 2),
       "Ordre réseau \"TREQUETEESSAI\" illisible : Erreur de lecture du flux"},
      {entete + EntierFil(-1), "Ordre réseau \"TREQUETEESSAI\" illisible : Erreur de lecture du flux"},
      {BooleenFil(true) + EntierFil(0x7FFFFFFF) + QByteArray("T"), "Ordre réseau \"\" illisible : Erreur de lecture du flux"},
      {QByteArray(), "Ordre réseau \"\" illisible : Erreur de lecture du flux"},
      {exception + ChaineFil("TERREUR") + EntierFil(0) + ChaineFil("x"),
       "\"TERREUR\" n'est pas une exception sérialisable"},
      {exception + ChaineFil("NIL"), "\"NIL\" n'est pas une exception sérialisable"},
      {exception + ChaineFil("TORDREDECLENCHEREXCEPTION"),
       "\"TORDREDECLENCHEREXCEPTION\" n'est pas une exception sérialisable"},
      {exception + ChaineFil("EEXCEPTIONSERIALISABLE"),
       "Ordre réseau \"TORDREDECLENCHEREXCEPTION\" illisible : Erreur de lecture du flux"},
  };
  // The helper requires EOrdreReseauRefuse itself, so a read error of the formatter has to arrive
  // converted, with its own text after "illisible :".
  for (const Cas& c : requetes)
    EXPECT_EQ(ExceptionLevee<EOrdreReseauRefuse>([&] { LireOrdreRequete(c.Octets, Ici()); }).Message(),
              QString::fromUtf8(c.Message))
        << c.Message;

  const QByteArray nomReponse = ChaineFil("TREQUETEESSAI");
  // The third case puts a registered order where the result belongs: being known is not enough,
  // the class must be a TResultat. The last announces five bytes for Retour with none left.
  const Cas reponses[] = {
      {ChaineFil("TORDREINCONNU") + ChaineFil("NIL"), "Ordre réseau inconnu : \"TORDREINCONNU\""},
      {ChaineFil("TERREUR") + EntierFil(0) + ChaineFil("x"), "\"TERREUR\" n'est pas un ordre réseau"},
      {nomReponse + ChaineFil("TCOMMANDEESSAI") + EntierFil(0) + EntierFil(0),
       "Ordre réseau \"TREQUETEESSAI\" illisible : La classe TCOMMANDEESSAI n'est pas une classe TResultat attendue ici"},
      {nomReponse + ChaineFil("NIL") + EntierFil(0) + EntierFil(0) + QByteArray(2, '\0'),
       "L'ordre réseau \"TREQUETEESSAI\" est suivi de 2 octets inattendus"},
      {nomReponse + ChaineFil("NIL") + EntierFil(0) + EntierFil(5),
       "Ordre réseau \"TREQUETEESSAI\" illisible : Erreur de lecture du flux"},
  };
  for (const Cas& c : reponses) {
    // A new target for each case, because a refused answer may leave the order partly read.
    Detenu<test::TRequeteEssai> requete = Requete(0, QString());
    EXPECT_EQ(ExceptionLevee<EOrdreReseauRefuse>([&] { LireOrdreReponse(c.Octets, Ici(), requete.get()); }).Message(),
              QString::fromUtf8(c.Message))
        << c.Message;
  }

  // Every truncation of a sound request and of a sound answer is refused.
  Detenu<test::TRequeteEssai> requete = Requete(12, QStringLiteral("erreur"), {7, 8});
  const QByteArray complete = EcrireOrdreRequete(requete.get());
  // The loop stops short of the full size, which is valid. No shorter prefix can pass for a
  // smaller order, because the last field announces its length: after the 2, both 7 and 8 must
  // follow.
  for (qsizetype n = 0; n < complete.size(); ++n)
    EXPECT_THROW(LireOrdreRequete(complete.left(n), Ici()), EOrdreReseauRefuse) << n;
  Ptr<IResultat> resultat;
  requete->Executer(resultat);
  const QByteArray reponse = EcrireOrdreReponse(requete.get());
  for (qsizetype n = 0; n < reponse.size(); ++n) {
    Detenu<test::TRequeteEssai> cible = Requete(0, QString());
    EXPECT_THROW(LireOrdreReponse(reponse.left(n), Ici(), cible.get()), EOrdreReseauRefuse) << n;
  }
}

// AObjet as a formatter writes it: its name, then its fields.
QByteArray ObjetFil(IInterface* AObjet) {
  // Uses TFSTout and no serialisation context, so the bytes are the object's name and full fields,
  // ready to be placed inside an answer made by hand.
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  formateur->EcrireObjet(AObjet, TFSTout::Class());
  auto* flux = static_cast<TMemoryStream*>(formateur->GetFlux());
  // Copies the bytes, as the formatter and its stream do not outlive this function.
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

TEST_F(OrdresReseau, UnOrdreNommeDansUneReponseOuEnXmlEstRefuseSansRienGarder) {
  // A peer's answer whose result holds, in place of a child result, an object
  // parameter or an object array carrying an order: refused at the holder's
  // name, before the order is made (asan sees any order left behind).
  Detenu<test::TRequeteEssai> porte = Requete(3, QStringLiteral("porté"));
  Ptr<IParametreObject> parametre = TParametreObject::Creer(porte.get(), QStringLiteral("Objet"));
  Ptr<TArrayOfObject> tableau = Nouveau<TArrayOfObject>();
  tableau->Ajouter(porte.get());
  Detenu<test::TRequeteEssai> modele = Requete(0, QString());
  modele->SetReponse(Nouveau<TErreur>(QStringLiteral("x")).get());
  // The opening of a childless result: its name, then the number 0, in the place where the forged
  // version has 1 followed by a child.
  const QByteArray sansEnfant = ChaineFil("TERREUR") + EntierFil(0);
  const QByteArray reponse = EcrireOrdreReponse(modele.get());
  // The replacement below works by position, so this layout must hold first; otherwise the forged
  // bytes would be refused for another reason than the one tested.
  ASSERT_TRUE(reponse.startsWith(ChaineFil("TREQUETEESSAI") + sansEnfant));
  const struct {
    IInterface* Intrus;
    const char* Nom;
  } cas[] = {{parametre.get(), "TPARAMETREOBJECT"}, {tableau->AsIInterface(), "TARRAYOFOBJECT"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    QByteArray octets = reponse;
    // Starts just after the order's name and replaces the name and the 0 with the name, a 1 and
    // the intruder. The message "x" and the answer fields stay behind it, so only the child is
    // wrong.
    octets.replace(ChaineFil("TREQUETEESSAI").size(), sansEnfant.size(),
                   ChaineFil("TERREUR") + EntierFil(1) + ObjetFil(c.Intrus));
    Detenu<test::TRequeteEssai> requete = Requete(0, QString());
    // The class quoted is the holder's and not TREQUETEESSAI, the order inside it, which shows
    // that reading stopped before reaching that order.
    EXPECT_EQ(ExceptionLevee<EOrdreReseauRefuse>([&] { LireOrdreReponse(octets, Ici(), requete.get()); }).Message(),
              QStringLiteral("Ordre réseau \"TREQUETEESSAI\" illisible : La classe %1 n'est pas une classe TResultat "
                             "attendue ici")
                  .arg(QString::fromLatin1(c.Nom)));
    EXPECT_FALSE(requete->GetReponse());
  }

  // XML naming an order: refused, and the order made is not left behind.
  TDocumentXml document;
  TNoeudXml element = document.CreerElementDocument("Objet");
  element.SetAttribut("metainfo", "TREQUETEESSAI");
  EXPECT_THROW(TFSSerialisationXml::DeserialiserDepuisXml(element), Exception);
}

TEST_F(OrdresReseau, UnTableauDOctetsEstSaLongueurPuisSesOctets) {
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  TRequeteReseau::EcrireTableauOctets(formateur.get(), {});
  TRequeteReseau::EcrireTableauOctets(formateur.get(), {5, 6});
  auto* flux = static_cast<TMemoryStream*>(formateur->GetFlux());
  const QByteArray ecrit(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  // Ten bytes in all: four for the length 0, four for the length 2, then 5 and 6. The empty array
  // leaves no other trace than its length.
  EXPECT_EQ(ecrit, EntierFil(0) + EntierFil(2) + QByteArray("\x05\x06", 2));

  flux->Seek(0, TSeekOrigin::soBeginning);
  // Starts with one element, so that reading the empty array has to clear it and not just leave it
  // alone.
  TByteDynArray tableau{1};
  TRequeteReseau::LireTableauOctets(formateur.get(), tableau);
  EXPECT_TRUE(tableau.empty());
  TRequeteReseau::LireTableauOctets(formateur.get(), tableau);
  EXPECT_EQ(tableau, (TByteDynArray{5, 6}));
  // A length beyond the bytes left is refused and leaves the array as it was.
  flux->Seek(4, TSeekOrigin::soBeginning);
  flux->SetSize(6);
  EXPECT_THROW(TRequeteReseau::LireTableauOctets(formateur.get(), tableau), EReadError);
  EXPECT_EQ(tableau, (TByteDynArray{5, 6}));
}

TEST_F(OrdresReseau, LesOrdresSeRetrouventParLeurNom) {
  // The lookup ignores case: the wire's upper-case spelling and the declared one find the same
  // class.
  EXPECT_EQ(ClasseOrdreReseauParNom(QStringLiteral("TREQUETEESSAI")), &test::TRequeteEssai::Class());
  EXPECT_EQ(ClasseOrdreReseauParNom(QStringLiteral("TOrdreDeclencherException")), &TOrdreDeclencherException::Class());
  // TERREUR is registered but is no order, while the next name is not registered. The lookup
  // answers nil for both; only the readers' messages tell them apart.
  EXPECT_EQ(ClasseOrdreReseauParNom(QStringLiteral("TERREUR")), nullptr);
  EXPECT_EQ(ClasseOrdreReseauParNom(QStringLiteral("TORDREINCONNU")), nullptr);
  // The network's initialisation makes the exception order readable by name.
  Ptr<IInstanciateur> instanciateur =
      Supports<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("TORDREDECLENCHEREXCEPTION")));
  ASSERT_TRUE(instanciateur);
  Detenu<TOrdreReseau> ordre(dynamic_cast<TOrdreReseau*>(instanciateur->Instancier()));
  ASSERT_TRUE(ordre);
  EXPECT_FALSE(ordre->EstAutoLibere());
  // True although an exception order built for sending expects no answer: the virtual constructor
  // keeps the default, and the request reader then takes the flag from the bytes.
  EXPECT_TRUE(ordre->GetReponseAttendue());
}

// Two commands only the next test declares: one made ambiguous once found,
// one declared after a lookup missed it.
class TCommandeBientotHomonyme : public TCommandeReseau {
  KS_CLASSE(TCommandeBientotHomonyme, TCommandeReseau)
 public:
  // The constructor taking a bool is the one used when an order is re-created by name; without it
  // the class could not be read from bytes.
  explicit TCommandeBientotHomonyme(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  // Overriding Traiter makes the class concrete. The reader would otherwise refuse it as an order
  // that cannot be made, and the test would never reach the ambiguity.
  void Traiter(Ptr<IResultat>& AResultat) override { AResultat = nullptr; }
};

class TCommandeDeclareeTard : public TCommandeReseau {
  KS_CLASSE(TCommandeDeclareeTard, TCommandeReseau)
 public:
  explicit TCommandeDeclareeTard(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  void Traiter(Ptr<IResultat>& AResultat) override { AResultat = nullptr; }
};

TEST_F(OrdresReseau, LaClasseDUnNomSuitLesEntreesDuRegistreAjouteesEnsuite) {
  // Found (and kept) under two spellings, then another entry of the name:
  // the name is ambiguous, no order of it is read any more.
  TCommandeBientotHomonyme::Class().DeclarerMetaInfoClasse();
  const QString nom = QStringLiteral("TCommandeBientotHomonyme");
  // The second turn asks again for names already found, so it covers the answer that was kept as
  // well as the first search. Each spelling is asked for in both turns.
  for (int fois = 0; fois < 2; ++fois) {
    EXPECT_EQ(ClasseOrdreReseauParNom(nom), &TCommandeBientotHomonyme::Class());
    EXPECT_EQ(ClasseOrdreReseauParNom(nom.toUpper()), &TCommandeBientotHomonyme::Class());
  }
  const QByteArray octets = BooleenFil(false) + ChaineFil("TCOMMANDEBIENTOTHOMONYME");
  EXPECT_TRUE(dynamic_cast<TCommandeBientotHomonyme*>(LireOrdreRequete(octets, Ici()).get()));
  // Asking for a new identifier under the same name adds a second entry with that name. A class
  // kept from the lookups above must not be served any more.
  TSingletonMetaInfo::GetMetaInfo(TGUID::Lire("{5E0C8A3B-6F21-4D97-B1E4-0A7C3D92F815}"), nom.toUpper());
  EXPECT_EQ(ClasseOrdreReseauParNom(nom), nullptr);
  EXPECT_EQ(ClasseOrdreReseauParNom(nom.toUpper()), nullptr);
  // An ambiguous name is refused with the same words as one that was never declared; the reader
  // does not pick one of the two entries.
  EXPECT_EQ(ExceptionLevee<EOrdreReseauRefuse>([&] { LireOrdreRequete(octets, Ici()); }).Message(),
            QStringLiteral("Ordre réseau inconnu : \"TCOMMANDEBIENTOTHOMONYME\""));

  // Missed, then declared: found.
  const QString tard = QStringLiteral("TCommandeDeclareeTard");
  // This miss comes first on purpose: if the lookup remembered it, the declaration on the next
  // line would have no effect on the last check.
  EXPECT_EQ(ClasseOrdreReseauParNom(tard), nullptr);
  TCommandeDeclareeTard::Class().DeclarerMetaInfoClasse();
  EXPECT_EQ(ClasseOrdreReseauParNom(tard), &TCommandeDeclareeTard::Class());
}

TEST_F(OrdresReseau, SansLeursInterfacesLesModesEcriventCommeTFSTout) {
  Ptr<IResultat> erreur = Nouveau<TErreur>(QStringLiteral("x"));
  // Index 0 holds the bytes written with TFSTout, the reference for the two modes. TErreur has
  // neither mode interface, so both must fall back on it.
  QByteArray ecrits[3];
  const TCustomFormatSerialisationClass* formats[3] = {&TFSTout::Class(), &TFSModeRequete::Class(),
                                                        &TFSModeReponse::Class()};
  for (int i = 0; i < 3; ++i) {
    Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
    formateur->EcrireObjet(erreur.get(), *formats[i]);
    auto* flux = static_cast<TMemoryStream*>(formateur->GetFlux());
    ecrits[i] = QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
    // The formatter reads from the stream it has just written, so the position must return to the
    // start. Reading uses the same format as writing, which covers the fallback in both
    // directions.
    flux->Seek(0, TSeekOrigin::soBeginning);
    Ptr<IResultat> relu = Supports<IResultat>(formateur->LireObjet(*formats[i]));
    ASSERT_TRUE(relu);
    EXPECT_EQ(relu->GetMessage(), QStringLiteral("x"));
  }
  EXPECT_EQ(ecrits[1], ecrits[0]);
  EXPECT_EQ(ecrits[2], ecrits[0]);
}

}  // namespace ordre_reseau_test
}  // namespace ks
