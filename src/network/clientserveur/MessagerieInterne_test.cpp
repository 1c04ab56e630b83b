// Internal messaging: the bytes of both orders both ways, the reader that
// makes nothing but a message, the texts of the broadcast kinds, what is
// shown and for how long, the administrator right a message to one
// connection needs, and the broadcast through the diffusion party. (The
// data server's refusal of these orders from its clients is in
// NotificationsReseau_test.cpp, with the other orders it only sends.)
#include "network/clientserveur/MessagerieInterne.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <cstring>
#include <span>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/serialisation/Resultat.h"
#include "network/clientserveur/DescriptionsOrdres.h"
#include "network/orders/Interlocuteur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/CommuniquantTest.h"

namespace ks {
namespace messagerie_test {

// Bytes written by hand, as the binary formatter lays them out.
struct TOctetsMI {
  // Every writer appends here and returns the object itself, so a whole order is written as one
  // chain. Taking .O at the end copies the bytes out before the temporary goes.
  QByteArray O;
  TOctetsMI& U8(uint8_t A) {
    O.append(char(A));
    return *this;
  }
  // The low byte goes first: 1 becomes 01 00.
  TOctetsMI& U16(uint16_t A) {
    O.append(char(A & 0xFF)).append(char(A >> 8));
    return *this;
  }
  // Four bytes are shifted out, the lowest first, whatever the host's own order: 0x01020304
  // becomes 04 03 02 01.
  TOctetsMI& U32(uint32_t A) {
    for (int i = 0; i < 4; ++i) O.append(char(uint8_t(A >> (8 * i))));
    return *this;
  }
  // The eight bytes are taken as they lie in memory, so unlike the integers above their order is
  // the host's.
  TOctetsMI& Double(double A) {
    char b[8];
    std::memcpy(b, &A, 8);
    O.append(b, 8);
    return *this;
  }
  // The length counts UTF-8 bytes, not characters: "Léa" has three letters but four bytes, so it
  // is written as 04 00 00 00 4C C3 A9 61. An empty text is four zero bytes and nothing more.
  TOctetsMI& Chaine(const QString& A) {
    const QByteArray utf8 = A.toUtf8();
    U32(uint32_t(utf8.size()));
    O.append(utf8);
    return *this;
  }
};

// What the message handler was asked to show.
class TGestionMessagesMI : public TObjetInterfacable, public virtual IGestionMessageSimple {
  KS_CLASSE(TGestionMessagesMI, TObjetInterfacable)
  KS_INTERFACES(IGestionMessageSimple)
 public:
  TGestionMessagesMI() : TObjetInterfacable(true) {}
  struct TAffiche {
    QString Texte, Titre;
    TypeMessageSimple Type;
    uint32_t Delai;  // 0: not timed
  };
  // Kept in the order of the calls; a test that shows several messages clears it between two of
  // them.
  std::vector<TAffiche> Affiches;
  // Nothing is opened: the call is noted with a delay of 0 and answered OK at once, so no test
  // waits for a click.
  int32_t AfficherMessage(bool, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                          TypeBoutonsMessage, QObject*, bool, bool, uint8_t) override {
    Affiches.push_back({ATexte, ATitre, AType, 0});
    return ResultatModalOK;
  }
  // The same record with the delay asked for, in milliseconds, which lets a test tell a timed
  // display from a plain one.
  int32_t AfficherMessageTemporise(bool, const QString& ATexte, const QString& ATitre, TypeMessageSimple AType,
                                   TypeBoutonsMessage, QObject*, bool, bool, uint8_t, uint32_t ADelaiMs) override {
    Affiches.push_back({ATexte, ATitre, AType, ADelaiMs});
    return ResultatModalOK;
  }
  bool GetOption() override { return false; }
};

// A handler published for the test's life.
struct TAffichagesMI {
  // The order of these three members matters: the pile is built on the handler, and the
  // publication on the pile. They are destroyed in reverse, so the publication ends before the
  // objects behind it.
  Ptr<TGestionMessagesMI> Gestion = Nouveau<TGestionMessagesMI>();
  Ptr<IPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Gestion.get());
  test::TExtensionEssai<IPileGestionMessageSimple> Publiee{Pile.get()};
};

// A connected user whose administrator right the test sets.
class TUtilisateurMI : public test::TUtilisateurConnecteEssai {
  KS_CLASSE(TUtilisateurMI, test::TUtilisateurConnecteEssai)
 public:
  // Read again at each call, so a test can grant the right to a user object that was refused
  // before.
  bool Administrateur = false;
  bool EstAdministrateur() override { return Administrateur; }
};

// A day number plus the fraction of the day gone by: 10:50 is 650 minutes out of 1440, about
// 46000.4514.
TDateTime HeureMI(int AHeure, int AMinute) { return 46000.0 + (AHeure * 60 + AMinute) / (24.0 * 60.0); }

// Both directions are compared with bytes written by hand. Writing and reading back alone would
// still pass if the writer and the reader changed together.
TEST(MessagerieInterne, OctetsDuMessageDiffuseDansLesDeuxSens) {
  Detenu<TCommandeEnvoiMessage> ordre = NouveauDetenu<TCommandeEnvoiMessage>(false);
  // With no reply expected, the bytes must open with 0, and the order read back must still report
  // that none is expected.
  ordre->SetReponseAttendue(false);  // as a data server sends it
  ordre->FGenre = GenreMessageControleurPerdu;
  ordre->FGenreAuteur = 2;
  ordre->FIdentAuteur = 0x01020304;
  // The kind, number and name of the user differ from those of the author above, so two fields
  // written in each other's place would show.
  ordre->FUtilisateur = {3, 77, QStringLiteral("Léa")};
  ordre->FDate = HeureMI(10, 50);
  ordre->FTexte = QStringLiteral("texte");
  ordre->FValeur = 15;
  // Fields stand in the order of the stream, with no separator between them. The empty text after
  // the author's number is none of the values set above.
  const QByteArray attendu = TOctetsMI{}
                                 .U8(0)
                                 .Chaine(QStringLiteral("TCOMMANDEENVOIMESSAGE"))
                                 .U16(1)
                                 .U8(2)
                                 .U32(0x01020304)
                                 .Chaine(QString())
                                 .U8(3)
                                 .U32(77)
                                 .Chaine(QStringLiteral("Léa"))
                                 .Double(HeureMI(10, 50))
                                 .Chaine(QStringLiteral("texte"))
                                 .U32(15)
                                 .O;
  // Compared as hexadecimal, so that a failure prints the differing bytes in a readable form.
  EXPECT_EQ(EcrireOrdreRequete(ordre.get()).toHex(), attendu.toHex());
  Detenu<TOrdreReseau> lu = LireOrdreRequete(attendu, nullptr);
  EXPECT_EQ(EcrireOrdreRequete(lu.get()).toHex(), attendu.toHex());
  EXPECT_FALSE(lu->GetReponseAttendue());
}

TEST(MessagerieInterne, OctetsDuMessageAUneConnexionEtSonLecteur) {
  // Released from its owner because the order's constructor takes a plain pointer; the test does
  // not free it afterwards.
  auto* message = NouveauDetenu<TMessageInterne>(false).release();
  message->FTitre = QStringLiteral("Message du Serveur");
  message->FTexte = QStringLiteral("Arrêt à midi");
  Detenu<TCommandeEnvoyerMessage> ordre = NouveauDetenu<TCommandeEnvoyerMessage>(nullptr, message);
  // The class name is the one part that varies, so the refused streams further down differ from
  // the good one in nothing else, and the refusal can come from nothing but that name.
  const auto octets = [](const QString& AClasse) {
    return TOctetsMI{}
        .U8(1)
        .Chaine(QStringLiteral("TCOMMANDEENVOYERMESSAGE"))
        .Chaine(AClasse)
        .Chaine(QStringLiteral("Message du Serveur"))
        .Chaine(QStringLiteral("Arrêt à midi"))
        .U8(0)
        .U8(0)
        .Chaine(QString())
        .Chaine(QString())
        .O;
  };
  const QByteArray attendu = octets(QStringLiteral("TMESSAGEINTERNE"));
  EXPECT_EQ(EcrireOrdreRequete(ordre.get()).toHex(), attendu.toHex());
  Detenu<TOrdreReseau> lu = LireOrdreRequete(attendu, nullptr);
  // The asserts after this cast stop the test before a null order or message is dereferenced.
  auto* relu = dynamic_cast<TCommandeEnvoyerMessage*>(lu.get());
  ASSERT_NE(relu, nullptr);
  ASSERT_NE(relu->Message(), nullptr);
  EXPECT_EQ(relu->Message()->FTexte, QStringLiteral("Arrêt à midi"));
  EXPECT_EQ(EcrireOrdreRequete(relu).toHex(), attendu.toHex());
  // Another class named in the place of the message is never made.
  for (const char* autre : {"TCOMMANDEENVOIMESSAGE", "TERREUR", ""})
    EXPECT_THROW(LireOrdreRequete(octets(QString::fromLatin1(autre)), nullptr), EOrdreReseauRefuse) << autre;
  // Shown at once in a box with its title.
  TAffichagesMI affichages;
  // No means of sending is given: showing a received message needs none.
  Ptr<IServiceMessagerieInterne> service = Nouveau<TServiceMessagerieInterne>(nullptr);
  test::TExtensionEssai<IServiceMessagerieInterne> recense{service.get()};
  Ptr<IResultat> resultat;
  // Run as a client would on receiving it. The handler and the service are both published by now,
  // and the effect is looked for in the handler's record.
  relu->Executer(resultat);
  ASSERT_EQ(affichages.Gestion->Affiches.size(), 1u);
  EXPECT_EQ(affichages.Gestion->Affiches[0].Titre, QStringLiteral("Message du Serveur"));
  EXPECT_EQ(affichages.Gestion->Affiches[0].Texte, QStringLiteral("Arrêt à midi"));
}

TEST(MessagerieInterne, TextesDesGenresEtAffichageTemporise) {
  // The second case keeps an empty text empty. In the third, 15 minutes after 10:50 must read
  // 11:05. The last passes a text that must not appear, since that kind has a fixed sentence.
  const struct {
    uint8_t Genre;
    uint32_t Valeur;
    QString Texte;
    QString Attendu;
  } cas[] = {
      {GenreMessageTexte, 0, QStringLiteral("Bonjour"), QStringLiteral("Bonjour")},
      {GenreMessageTexte, 0, QString(), QString()},
      {GenreMessageControleurPerdu, 15, QString(),
       QStringLiteral("Le serveur a perdu la connexion avec le contrôleur. S'il ne réussit pas à rétablir la "
                      "communication d'ici 15 min (c'est-à-dire à 11:05) la mise en service s'arrêtera.")},
      {GenreMessageControleurRetabli, 0, QStringLiteral("ignoré"),
       QStringLiteral("La connexion avec le contrôleur a été rétablie.")},
  };
  TAffichagesMI affichages;
  Ptr<TMessagerieInterne> messagerie = Nouveau<TMessagerieInterne>();
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.Genre));
    // The text is checked first on its own, then as shown, so a failure tells a wrong sentence
    // from a wrong display.
    EXPECT_EQ(TexteMessageDiffuse(c.Genre, c.Valeur, c.Texte, HeureMI(10, 50)), c.Attendu);
    // Every kind is shown, an empty text too, and closes after 10 s.
    affichages.Gestion->Affiches.clear();
    messagerie->AfficherMessageDiffuse(c.Genre, QString(), c.Valeur, c.Texte, HeureMI(10, 50), {});
    ASSERT_EQ(affichages.Gestion->Affiches.size(), 1u);
    EXPECT_EQ(affichages.Gestion->Affiches[0].Texte, c.Attendu);
    EXPECT_EQ(affichages.Gestion->Affiches[0].Titre, QStringLiteral("Message du serveur"));
    // In milliseconds. The plain display would have recorded 0, so this also proves that the timed
    // one was called.
    EXPECT_EQ(affichages.Gestion->Affiches[0].Delai, 10000u);
  }
}

// A message to one connection needs the administrator right; sent, it goes
// to that connection alone and is waited for.
TEST(MessagerieInterne, MessageAUneConnexionReserveALAdministrateur) {
  Ptr<test::TCommuniquantTest> communiquant = Nouveau<test::TCommuniquantTest>();
  Ptr<TServiceMessagerieInterne> service = Nouveau<TServiceMessagerieInterne>(communiquant.get());
  Ptr<TUtilisateurMI> utilisateur = Nouveau<TUtilisateurMI>();
  // Two refusals are tried: first with no connected user published, then with one who lacks the
  // right.
  for (bool recense : {false, true}) {
    test::TExtensionEssai<IGestionUtilisateurConnecte> enPlace{recense ? utilisateur.get() : nullptr};
    EXPECT_THROW(service->TransmettreMessageInterne(NouveauDetenu<TMessageInterne>(false).release(), 7),
                 EExceptionMessagerieRefusee);
    // The refusal must come before the sending: an exception thrown after the message had left
    // would fail here.
    EXPECT_TRUE(communiquant->Envois.empty());
  }
  // The same user now has the right. He is published again because the publication made in the
  // loop ended with each turn.
  utilisateur->Administrateur = true;
  test::TExtensionEssai<IGestionUtilisateurConnecte> enPlace{utilisateur.get()};
  QString texteEnvoye;
  // The text is copied out while the order is being sent, so the checks below do not depend on the
  // order still existing.
  communiquant->AuEnvoi = [&](const test::TCommuniquantTest::TEnvoi& AEnvoi, Ptr<IResultat>&) {
    if (auto* ordre = dynamic_cast<TCommandeEnvoyerMessage*>(AEnvoi.Ordre)) texteEnvoye = ordre->Message()->FTexte;
  };
  auto* message = NouveauDetenu<TMessageInterne>(false).release();
  message->FTexte = QStringLiteral("Bonjour");
  service->TransmettreMessageInterne(message, 7);
  ASSERT_EQ(communiquant->Envois.size(), 1u);
  // Synchronous is what "waited for" means here: the caller gets control back after the exchange.
  EXPECT_TRUE(communiquant->Envois[0].Synchrone);
  EXPECT_EQ(communiquant->Envois[0].Infos.IdentConnexion, 7);
  EXPECT_EQ(communiquant->Envois[0].Infos.Genre, TypeGenreEchange::GE_Unique);
  EXPECT_EQ(texteEnvoye, QStringLiteral("Bonjour"));
}

TEST(MessagerieInterne, DiffusionParLaPartieUnAvecLAuteurConnecte) {
  Ptr<test::TCommuniquantTest> communiquant = Nouveau<test::TCommuniquantTest>();
  Ptr<IInterlocuteur> diffusion;
  // The party is made with number 1 but is not yet registered, which the first check below relies
  // on.
  CreerInterlocuteurDiffusionTcp(1, communiquant.get(), nullptr, diffusion, nullptr);
  Ptr<IGestionnaireInterlocuteurs> gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  test::TExtensionEssai<IGestionnaireInterlocuteurs> recense{gestionnaire.get()};
  Ptr<test::TUtilisateurConnecteEssai> utilisateur = Nouveau<test::TUtilisateurConnecteEssai>();
  // DiffuserMessage is not given these two values; finding 1 and 42 in the order sent shows that
  // the author is taken from the connected user.
  utilisateur->Etat.GenreUtilisateur = 1;
  utilisateur->Etat.IdentUtilisateur = 42;
  test::TExtensionEssai<IGestionUtilisateurConnecte> connecte{utilisateur.get()};
  Ptr<TMessagerieInterne> messagerie = Nouveau<TMessagerieInterne>();
  // Without the diffusion party, nothing is sent.
  EXPECT_THROW(messagerie->DiffuserMessage(GenreMessageTexte, {}, TComportementAsynchrone::Class(), 0, QStringLiteral("x")),
               Exception);
  // Registered under the same number 1; from here on the broadcast finds its party.
  gestionnaire->Recenser({1}, diffusion.get());
  // Plain copies that start at zero: if no broadcast order were seen, the author and value checks
  // below would fail.
  struct {
    uint8_t FGenre = 0, FGenreAuteur = 0;
    uint32_t FIdentAuteur = 0, FValeur = 0;
  } envoye;
  communiquant->AuEnvoi = [&](const test::TCommuniquantTest::TEnvoi& AEnvoi, Ptr<IResultat>&) {
    if (auto* ordre = dynamic_cast<TCommandeEnvoiMessage*>(AEnvoi.Ordre)) {
      envoye.FGenre = ordre->FGenre;
      envoye.FGenreAuteur = ordre->FGenreAuteur;
      envoye.FIdentAuteur = ordre->FIdentAuteur;
      envoye.FValeur = ordre->FValeur;
    }
  };
  messagerie->DiffuserMessage(GenreMessageControleurPerdu, {}, TComportementAsynchrone::Class(), 30, QString());
  ASSERT_EQ(communiquant->Envois.size(), 1u);
  // This follows the asynchronous behaviour class passed above: a broadcast does not hold up its
  // sender.
  EXPECT_FALSE(communiquant->Envois[0].Synchrone);
  EXPECT_EQ(communiquant->Envois[0].Autorisations, 0);
  EXPECT_EQ(envoye.FGenre, GenreMessageControleurPerdu);
  EXPECT_EQ(envoye.FGenreAuteur, 1);
  EXPECT_EQ(envoye.FIdentAuteur, 42u);
  EXPECT_EQ(envoye.FValeur, 30u);
  // Emptied by hand while the party and the communicator are still in scope, rather than left to
  // the order of destruction.
  gestionnaire->Vider();
}

}  // namespace messagerie_test
}  // namespace ks
