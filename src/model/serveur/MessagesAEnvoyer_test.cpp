// The messages kept for absent recipients: the keys, the stored form of a
// list (its exact text), one message per text, the handing over by
// contexts, the stored node rewritten, and the stores that do not load or
// the messages that cannot be stored, which change nothing.
#include "model/serveur/MessagesAEnvoyer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "core/text/Xml.h"

namespace ks {
namespace messages_a_envoyer_test {

// A document "ROOT" holding AContenu, and the list over its root.
struct TStoreMAE {
  // The document comes before the list because members are destroyed in reverse order, so the list
  // goes first, while the document whose root it was given still exists.
  std::unique_ptr<TDocumentXml> Document;
  TListeMessagesAEnvoyer Liste;
  explicit TStoreMAE(const QByteArray& AContenu = "<ROOT/>") : Document(TDocumentXml::ChargerOctets(AContenu)) {
    // Only attaches the root. Messages already in the document enter memory when a test calls
    // Charger, which lets a test check the state before and after a load.
    Liste.SetRacinePersistance(Document->ElementDocument());
  }
  // The whole document as bytes, used in two ways: to start a second store from what the first one
  // wrote, and as a snapshot showing that a refused message left the document unchanged.
  QByteArray Octets() const { return Document->EnOctets(); }
};

// Gives the displayed texts in list order. A null list gives an empty result, so a missing list
// shows up as a failed comparison with the expected texts instead of a crash.
QStringList TextesMAE(TListeMessagesParDestinataire* AListe) {
  QStringList textes;
  if (AListe)
    for (const Ptr<IResultat>& m : AListe->Messages()) textes << m->GetMessage();
  return textes;
}

}  // namespace messages_a_envoyer_test

using namespace messages_a_envoyer_test;

TEST(MessagesAEnvoyer, LesClesEtLeTexteDUneListe) {
  // The key is the first number in two hexadecimal digits, an underscore, then the second in
  // eight, both padded with zeros: 42 is 2a, hence 00_0000002a. A negative number is written by
  // its 32-bit pattern, so -1 gives ffffffff.
  EXPECT_EQ(CleDestinataireMessage(0, 42), QStringLiteral("00_0000002a"));
  EXPECT_EQ(CleDestinataireMessage(255, -1), QStringLiteral("ff_ffffffff"));
  DeclarerMetaInfoMessagesAEnvoyer();
  Ptr<TListeMessagesParDestinataire> liste = Nouveau<TListeMessagesParDestinataire>();
  liste->Ajouter(Nouveau<TMessageEchecSauvegarde>(QStringLiteral("14:05")).get());
  // Day 45000 of this date type is 15 March 2023 and the half is noon, which the stored text below
  // shows as 2023-03-15T12:00:00.
  liste->Ajouter(Nouveau<TMessageMiseAJourClientSpecifique>(QStringLiteral("Client"), QStringLiteral("1.0"),
                                                            QStringLiteral("2.0"), QStringLiteral("POSTE"),
                                                            TDateTime(45000.5))
                     .get());
  // A message without values of its own: in the stored text its class name and the 0 are followed
  // at once by the next class name.
  liste->Ajouter(Nouveau<TMessageReinitialisationProfils>().get());
  // A value beginning with U+FEFF keeps it.
  liste->Ajouter(Nouveau<TMessageEchecArchivage>(QString(QChar(0xFEFF)) + u'2').get());
  // The text starts with the number of messages, here 4. Each message then gives its class name in
  // capitals, a 0 and its own values in a fixed order, and every item, the last included, ends
  // with the separator.
  const QString texte = TFormateurTexteMessages::EcrireListe(liste.get());
  EXPECT_EQ(texte, QStringLiteral("4|TMESSAGEECHECSAUVEGARDE|0|14:05|TMESSAGEMISEAJOURCLIENTSPECIFIQUE|0|Client|1.0|"
                                  "2.0|POSTE|2023-03-15T12:00:00|TMESSAGEREINITIALISATIONPROFILS|0|TMESSAGEECHECARCHIVAGE|0|") +
                       QChar(0xFEFF) + QStringLiteral("2|"));
  // The text from EcrireListe has no byte-order mark in front, and LireListe takes it as it is.
  // The U+FEFF inside the last message is part of a value and has to survive the trip.
  const Ptr<TListeMessagesParDestinataire> relue = TFormateurTexteMessages::LireListe(texte);
  EXPECT_EQ(TextesMAE(relue.get()), TextesMAE(liste.get()));
  // Comparing displayed texts would miss a stored value that no text shows. Writing the list again
  // compares every stored item, class names and order included.
  EXPECT_EQ(TFormateurTexteMessages::EcrireListe(relue.get()), texte);
}

// These sentences also decide whether two messages under one key are the same, so a changed
// wording affects the duplicate check as well as the display.
TEST(MessagesAEnvoyer, LesTextesDesMessages) {
  EXPECT_EQ(Nouveau<TMessageEchecArchivage>(QStringLiteral("03/03/2025"))->GetMessage(),
            QStringLiteral("Echec de l'archivage du 03/03/2025"));
  EXPECT_EQ(Nouveau<TMessageEchecSauvegarde>(QStringLiteral("Lycee"))->GetMessage(),
            QStringLiteral("Echec de la sauvegarde de Lycee"));
  Ptr<TMessageAvertissementSMS> sms = Nouveau<TMessageAvertissementSMS>(QStringLiteral("30/06/2025"));
  EXPECT_EQ(sms->GetTitre(), QStringLiteral("Votre contrat SMS arrive à échéance le 30/06/2025"));
  // Only the end of the long SMS text is pinned; the expiry date is checked through the title.
  EXPECT_TRUE(sms->GetMessage().endsWith(
      QStringLiteral("par la commande \"Fichier > Imprimer le formulaire d'inscription pour l'envoi de SMS\".")));
  // The blanks around the product name are trimmed: " Client " appears as "Le Client installé".
  // The old version 1.0 and the zero date are accepted but do not appear in this text, unlike in
  // the next one.
  EXPECT_EQ(Nouveau<TMessageMiseAJourClientSurDisqueDistant>(QStringLiteral(" Client "), QStringLiteral("1.0"),
                                                              QStringLiteral("2.0"), QStringLiteral("\\\\nas\\kal"),
                                                              TDateTime(0))
                ->GetMessage(),
            QStringLiteral("Le Client installé sur le lecteur réseau (\\\\nas\\kal) n'est pas à jour par rapport au "
                           "serveur.\r\nNous vous conseillons d'installer la mise à jour 2.0 sur ce lecteur réseau."));
  const QString specifique = Nouveau<TMessageMiseAJourClientSpecifique>(QStringLiteral("Client"), QStringLiteral("1.0"),
                                                                        QStringLiteral("2.0"), QStringLiteral("POSTE"),
                                                                        TDateTime(45000.5))
                                 ->GetMessage();
  // The sentence is checked in three parts so that the exact form of the date stays free; only the
  // hour is required, 12:00 for the half day in 45000.5. The full text is printed on failure.
  EXPECT_TRUE(specifique.startsWith(QStringLiteral("Le Client installé sur POSTE s'est connecté le "))) << specifique.toStdString();
  EXPECT_TRUE(specifique.contains(QStringLiteral("12:00"))) << specifique.toStdString();
  EXPECT_TRUE(specifique.endsWith(QStringLiteral("Sa version (1.0) était antérieure à celle du serveur (2.0), nous "
                                                 "vous conseillons de procéder à sa mise à jour.")));
}

// The same failure twice keeps one message; another text is added; the
// stored node holds one MESSAGE per key and reads back the same.
TEST(MessagesAEnvoyer, UnMessageParTexteEtLeNoeudRelu) {
  TStoreMAE store;
  const QString spr = CleDestinataireMessage(0, 42);
  // The result tells whether the message was added: true here, false for the duplicate that
  // follows.
  EXPECT_TRUE(store.Liste.AjouterMessage(QStringLiteral("/b/Lycee.kal"), spr,
                                         Nouveau<TMessageEchecSauvegarde>(QStringLiteral("14:05")).get()));
  // This is a new object with the same text, so the refusal rests on the text and not on the
  // identity of the message.
  EXPECT_FALSE(store.Liste.AjouterMessage(QStringLiteral("/b/Lycee.kal"), spr,
                                          Nouveau<TMessageEchecSauvegarde>(QStringLiteral("14:05")).get()));
  // Another text for the same file and recipient joins the existing list, so the number of keys
  // stays at one.
  EXPECT_TRUE(store.Liste.AjouterMessage(QStringLiteral("/b/Lycee.kal"), spr,
                                         Nouveau<TMessageEchecArchivage>(QStringLiteral("03/03/2025")).get()));
  // The same text for another file is no duplicate, because duplicates are looked for within one
  // key. This makes the second key.
  EXPECT_TRUE(store.Liste.AjouterMessage(QStringLiteral("/b/College.kal"), spr,
                                         Nouveau<TMessageEchecSauvegarde>(QStringLiteral("14:05")).get()));
  const TNoeudXml racine = store.Document->ElementDocument();
  // Three additions rewrote the node, yet a single MESSAGES element may remain: each write has to
  // replace the previous one and not append beside it.
  ASSERT_EQ(racine.ElementsEnfants(QStringLiteral("MESSAGES")).size(), 1u);
  EXPECT_EQ(racine.PremierElementEnfant(QStringLiteral("MESSAGES")).ElementsEnfants(QStringLiteral("MESSAGE")).size(),
            2u);

  // A second store built from the bytes of the first stands for the next run of the program.
  // Nothing is shared in memory, so what is found below came from the document.
  TStoreMAE relu(store.Octets());
  relu.Liste.Charger();
  ASSERT_EQ(relu.Liste.Messages().size(), 2u);
  // A full key is the context, the separator and the recipient key. The stored lists use the same
  // separator, but here it joins the two halves of a key.
  const QString cle = QStringLiteral("/b/Lycee.kal|00_0000002a");
  ASSERT_TRUE(relu.Liste.Messages().contains(cle));
  // The messages come back in the order they were added.
  EXPECT_EQ(TextesMAE(relu.Liste.Messages().at(cle).get()),
            (QStringList{QStringLiteral("Echec de la sauvegarde de 14:05"),
                         QStringLiteral("Echec de l'archivage du 03/03/2025")}));
}

// Of two contexts only the second has messages: they are handed over, then
// nothing; the node goes with the last key.
TEST(MessagesAEnvoyer, LesMessagesRemisParContextes) {
  // Two recipients wait under the same context B, so taking the messages of one must leave those
  // of the other.
  TStoreMAE store;
  const QString spr = CleDestinataireMessage(0, 42);
  store.Liste.AjouterMessage(QStringLiteral("B"), spr, Nouveau<TMessageEchecSauvegarde>(QStringLiteral("1")).get());
  store.Liste.AjouterMessage(QStringLiteral("B"), CleDestinataireMessage(0, 7),
                             Nouveau<TMessageEchecSauvegarde>(QStringLiteral("2")).get());
  const QString contextes[] = {QStringLiteral("A"), QStringLiteral("B")};
  // Handing over also removes: the messages leave memory and the stored node together. Context A
  // has no key for this recipient and is passed over without error.
  const Ptr<TListeMessagesParDestinataire> remis = store.Liste.ExtraireMessages(contextes, spr);
  EXPECT_EQ(TextesMAE(remis.get()), QStringList{QStringLiteral("Echec de la sauvegarde de 1")});
  // Nothing is left for this recipient, and the result is a null pointer, not an empty list.
  // Callers have to test it before use.
  EXPECT_FALSE(store.Liste.ExtraireMessages(contextes, spr));
  const TNoeudXml racine = store.Document->ElementDocument();
  // The MESSAGE of recipient 7 is still stored, so the removal touched one key only.
  EXPECT_EQ(racine.PremierElementEnfant(QStringLiteral("MESSAGES")).ElementsEnfants(QStringLiteral("MESSAGE")).size(),
            1u);
  // This takes the last key, after which the MESSAGES element itself must disappear, as the next
  // check shows.
  EXPECT_TRUE(store.Liste.ExtraireMessages(contextes, CleDestinataireMessage(0, 7)));
  EXPECT_FALSE(racine.PremierElementEnfant(QStringLiteral("MESSAGES"))) << "no key, no node";
}

// Stores that do not load: each raises its text, and the messages in memory
// stay those before.
TEST(MessagesAEnvoyer, LesStoresQuiNeSeChargentPas) {
  // A valid list: one message with the value x. It starts with U+FEFF, so the cases built on it
  // also show that a mark in front of the count is accepted.
  const QString liste = QString(QChar(0xFEFF)) + QStringLiteral("1|TMESSAGEECHECSAUVEGARDE|0|x|");
  // AListe is the complete LISTE element, or an empty text for a MESSAGE without one. That lets a
  // case damage either the key or the list and keep the rest valid.
  const auto message = [&](const QString& ACle, const QString& AListe) {
    return QStringLiteral("<MESSAGE><CLE>%1</CLE>%2</MESSAGE>").arg(ACle, AListe);
  };
  const QString bonne = QStringLiteral("<LISTE>%1</LISTE>").arg(liste);
  // One damaged content of the MESSAGES element with the exact error text its loading must raise;
  // Nom labels the failure output.
  struct TCas {
    const char* Nom;
    QString Contenu;
    QString Erreur;
  };
  // The first case has a perfectly good first K, so it proves that a load failing halfway keeps
  // nothing of what it had already read. In the list cases, "0|x|" announces no message but leaves
  // a value over, and "99|NIL|" announces 99 with a single item behind it.
  const TCas cas[] = {
      {"a key twice", message(QStringLiteral("K"), bonne) + message(QStringLiteral("K"), bonne),
       QStringLiteral("Double désérialisation des messages d'une même clé")},
      {"an empty key", message(QString(), bonne), QStringLiteral("Clé non renseignée")},
      {"no key", QStringLiteral("<MESSAGE>%1</MESSAGE>").arg(bonne), QStringLiteral("Clé non renseignée")},
      {"no list", message(QStringLiteral("K"), QString()), QStringLiteral("Noeud manquant :LISTE")},
      {"a value without its separator", message(QStringLiteral("K"), QStringLiteral("<LISTE>1|TMESSAGEECHECSAUVEGARDE|0|x</LISTE>")),
       QStringLiteral("Erreur de lecture du flux")},
      {"values after the list", message(QStringLiteral("K"), QStringLiteral("<LISTE>0|x|</LISTE>")),
       QStringLiteral("Erreur de lecture du flux")},
      {"too many messages", message(QStringLiteral("K"), QStringLiteral("<LISTE>99|NIL|</LISTE>")),
       QStringLiteral("Erreur de lecture du flux")},
  };
  for (const TCas& c : cas) {
    TStoreMAE store(QStringLiteral("<ROOT><MESSAGES>%1</MESSAGES></ROOT>").arg(c.Contenu).toUtf8());
    // A message in memory before the load (written nowhere).
    store.Liste.SetRacinePersistance({});
    // The root is detached during this addition; otherwise adding would rewrite the node and
    // replace the damaged content under test.
    store.Liste.AjouterMessage(QStringLiteral("AVANT"), CleDestinataireMessage(0, 1),
                               Nouveau<TMessageEchecSauvegarde>(QStringLiteral("0")).get());
    // Attaching the root again must not load by itself: the error is expected from Charger, inside
    // the try block.
    store.Liste.SetRacinePersistance(store.Document->ElementDocument());
    // Stays empty if the load raises nothing, so a damaged store that loads anyway fails the
    // comparison below.
    QString erreur;
    try {
      store.Liste.Charger();
    } catch (const Exception& e) {
      erreur = e.Message();
    }
    EXPECT_EQ(erreur, c.Erreur) << c.Nom;
    // The message from before is the only one left: the load neither cleared the list nor added
    // the keys it had read before failing.
    ASSERT_EQ(store.Liste.Messages().size(), 1u) << c.Nom;
    EXPECT_TRUE(store.Liste.Messages().contains(QStringLiteral("AVANT|00_00000001"))) << c.Nom;
  }
  // A name that is no result is refused before anything of it is made.
  TStoreMAE store(QStringLiteral("<ROOT><MESSAGES>%1</MESSAGES></ROOT>")
                      .arg(message(QStringLiteral("K"), QStringLiteral("<LISTE>1|TLISTEMESSAGESPARDESTINATAIRE|0|</LISTE>")))
                      .toUtf8());
  EXPECT_THROW(store.Liste.Charger(), Exception);
  // Here the list was empty before the load, and the refused load leaves it empty, without a bare
  // key K.
  EXPECT_TRUE(store.Liste.Messages().empty());
}

// A value holding the separator, or a text XML cannot hold, cannot be
// stored: refused, the list and the node as they were.
TEST(MessagesAEnvoyer, UnTexteAvecLeSeparateurEstRefuse) {
  TStoreMAE store;
  const QString spr = CleDestinataireMessage(0, 42);
  store.Liste.AjouterMessage(QStringLiteral("B"), spr, Nouveau<TMessageEchecSauvegarde>(QStringLiteral("1")).get());
  // Taken after one valid message, so the comparisons below cover a node with content that a
  // failed write could have damaged.
  const QByteArray avant = store.Octets();
  EXPECT_THROW(store.Liste.AjouterMessage(QStringLiteral("B"), spr,
                                          Nouveau<TMessageEchecSauvegarde>(QStringLiteral("a|b")).get()),
               EWriteError);
  // The refused message was meant for a key that already exists in the node, and its stored list
  // must not have been touched.
  EXPECT_EQ(store.Octets(), avant);
  // Nor a text XML cannot hold, in the key or the message.
  EXPECT_THROW(store.Liste.AjouterMessage(QStringLiteral("B\x01"), spr,
                                          Nouveau<TMessageEchecSauvegarde>(QStringLiteral("2")).get()),
               EXmlErreur);
  // Here the key is valid and already in use, and only the message holds the forbidden character.
  // The check therefore has to cover the values as well as the key.
  EXPECT_THROW(store.Liste.AjouterMessage(QStringLiteral("B"), spr,
                                          Nouveau<TMessageEchecSauvegarde>(QStringLiteral("\x02")).get()),
               EXmlErreur);
  EXPECT_EQ(store.Octets(), avant);
  // The refused key with the control character must not stay behind as a second entry in memory.
  EXPECT_EQ(store.Liste.Messages().size(), 1u);
  // Memory and document have to agree: a message kept here although its write failed would be
  // stored by the next successful addition.
  EXPECT_EQ(TextesMAE(store.Liste.Messages().at(QStringLiteral("B|00_0000002a")).get()),
            QStringList{QStringLiteral("Echec de la sauvegarde de 1")});
}

// The byte-order mark in front of the first value written; not strict, the
// text after the last separator is a last value and a read past the end
// takes an empty text; strict, both raise.
TEST(MessagesAEnvoyer, LeFormateurStrictOuNon) {
  {
    // The stream is handed to the formatter; the test keeps the bare pointer just to look at the
    // bytes while the formatter lives, and does not delete it.
    auto* flux = new TMemoryStream;
    Detenu<TFormateurTexteMessages> f = NouveauDetenu<TFormateurTexteMessages>(flux, true);
    f->EcrireInteger(12);
    // An empty text is stored as its separator alone, which gives the second "|" of "12||".
    f->EcrireString(QString());
    // The formatter is still open, so each write must already have reached the stream. The literal
    // is cut after the mark because a hexadecimal escape takes in every hexadecimal digit behind
    // it: \xBF12 would be read as one character.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size())),
              QByteArray("\xEF\xBB\xBF" "12||"));
  }
  // Both modes read the same bytes, whose last value "fin" has no separator behind it, so the
  // difference in results comes from the mode alone.
  for (const bool strict : {false, true}) {
    const QByteArray octets("\xEF\xBB\xBF" "12|fin");
    auto* flux = new TMemoryStream(std::vector<uint8_t>(octets.begin(), octets.end()));
    Detenu<TFormateurTexteMessages> f = NouveauDetenu<TFormateurTexteMessages>(flux, true, strict);
    int32_t n = 0;
    f->LireInteger(n);
    // The mark in front is skipped before the number is read; left in the text, it would spoil the
    // 12.
    EXPECT_EQ(n, 12);
    QString texte;
    if (strict) {
      EXPECT_THROW(f->LireString(texte), EReadError);
    } else {
      f->LireString(texte);
      EXPECT_EQ(texte, QStringLiteral("fin"));
      // Filled beforehand so that the check below proves that the read past the end empties the
      // variable and does not merely leave it alone.
      texte = QStringLiteral("x");
      EXPECT_EQ(f->LireString(texte), 0);
      EXPECT_EQ(texte, QString());
    }
  }
}

}  // namespace ks
