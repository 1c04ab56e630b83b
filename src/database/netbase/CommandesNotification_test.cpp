#include "database/netbase/CommandesNotification.h"

#include <gtest/gtest.h>

#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/BouclageProxies.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks {
namespace commandes_notification_test {
using essai::CoteBaseTrans;

constexpr TGUID GuidEcouteursEssai = TGUID::Lire("{71DCC8D5-FB5B-44C8-95B2-9D464F9988CD}");

// The listeners' proxy in the client's manager: notes each call that reaches it.
struct RecepteurEssai {
  QStringList Appels;
  Ptr<test::TProxyEssaiOctets> Proxy = Nouveau<test::TProxyEssaiOctets>(
      GuidEcouteursEssai, [this](int32_t ANumeroMethode, const TByteDynArray& AParametres, TByteDynArray&) {
        Appels << QStringLiteral("%1:%2").arg(ANumeroMethode).arg(QString::fromLatin1(
                                              QByteArray(reinterpret_cast<const char*>(AParametres.data()),
                                                         qsizetype(AParametres.size()))
                                                  .toHex()));
      });
};

Ptr<TCommandeNotification> Notification(CoteBaseTrans& ACote, const TByteDynArray& AParametres, int32_t AMethode) {
  return Nouveau<TCommandeNotification>(ACote.base->Notifications, AParametres, AMethode, GuidEcouteursEssai);
}

}  // namespace commandes_notification_test

using commandes_notification_test::GuidEcouteursEssai;
using commandes_notification_test::Notification;
using commandes_notification_test::RecepteurEssai;
using essai::CoteBaseTrans;

// The fields' bytes after the target's name; no parameter bytes for an
// empty array, which reads back empty.
TEST(CommandesNotification, LesChampsSEcriventGuidMethodeTailleParametres) {
  CoteBaseTrans cote;
  struct Cas {
    TByteDynArray parametres;
    const char* octets;
  };
  const Cas cas[] = {
      {{}, "0D 00 00 00 4E 4F 54 49 46 49 43 41 54 49 4F 4E 53 "
           "D5 C8 DC 71 5B FB C8 44 95 B2 9D 46 4F 99 88 CD 07 00 00 00 00 00 00 00"},
      {{0xAB, 0xCD}, "0D 00 00 00 4E 4F 54 49 46 49 43 41 54 49 4F 4E 53 "
                     "D5 C8 DC 71 5B FB C8 44 95 B2 9D 46 4F 99 88 CD 07 00 00 00 02 00 00 00 AB CD"},
  };
  for (const Cas& c : cas) {
    const Ptr<TCommandeNotification> commande = Notification(cote, c.parametres, 7);
    EXPECT_EQ(commande->Actions(),
              TypeActionsCommandeSerialisee{TypeActionCommandeSerialisee::ACS_DiffusionClient});
    test::Banc<TBinaryFormatter> banc;
    commande->EcrireChamps(banc.formateur, TFSTout::Class());
    EXPECT_EQ(banc.Hexa(), QString::fromLatin1(c.octets));

    banc.Relire();
    banc.formateur->SetContexteSerialisation(cote.base->ContexteSerialisation());
    auto lue = Nouveau<TCommandeNotification>();
    lue->LireChamps(banc.formateur, TFSTout::Class());
    EXPECT_EQ(lue->Cible(), cote.base->Notifications);
    EXPECT_EQ(lue->Interface(), GuidEcouteursEssai);
    EXPECT_EQ(lue->NumeroMethode(), 7);
    EXPECT_EQ(lue->Parametres(), c.parametres);
  }
}

// A count that the stream cannot hold is refused before anything is allocated.
TEST(CommandesNotification, UneTailleAbsurdeEstRefusee) {
  CoteBaseTrans cote;
  for (const char* fin : {"FF FF FF 7F AB", "FF FF FF FF"}) {
    SCOPED_TRACE(fin);
    const QByteArray octets = QByteArray::fromHex(
        QByteArray("0D 00 00 00 4E 4F 54 49 46 49 43 41 54 49 4F 4E 53 "
                   "D5 C8 DC 71 5B FB C8 44 95 B2 9D 46 4F 99 88 CD 07 00 00 00 ") + fin);
    test::Banc<TBinaryFormatter> banc;
    banc.Charger(octets);
    banc.formateur->SetContexteSerialisation(cote.base->ContexteSerialisation());
    auto lue = Nouveau<TCommandeNotification>();
    EXPECT_THROW(lue->LireChamps(banc.formateur, TFSTout::Class()), Exception);
    EXPECT_TRUE(lue->Parametres().empty());
  }
}

// "NO" journalled in a transaction: never in the file, broadcast once with
// the other commands; the receiving base performs the call on its listeners.
TEST(CommandesNotification, UneNotificationEstDiffuseeUneFoisSansEtreEcrite) {
  CoteBaseTrans serveur;
  {
    Ptr<ITransactionBase> t = serveur.Transaction();
    serveur.base->JournaliserCommande(Notification(serveur, {}, 3).get(), false);
    t->Commit();
  }
  EXPECT_TRUE(serveur.fichier->Disque.isEmpty());
  ASSERT_EQ(serveur.notifiant->Appels.size(), 1u);

  // Outside a transaction: committed at once, with a change in between.
  serveur.base->JournaliserCommande(Notification(serveur, {0x01, 0x02}, 4).get(), false);
  ASSERT_EQ(serveur.notifiant->Appels.size(), 2u);
  EXPECT_TRUE(serveur.fichier->Disque.isEmpty());

  CoteBaseTrans client;
  RecepteurEssai recepteur;
  client.baseXi->GestionnaireInvocateurs()->ListeProxies()->AjouterProxy(recepteur.Proxy.get());
  for (const TypeCommandesSerialisees& appel : serveur.notifiant->Appels)
    for (const TypeCommandeSerialisee& c : appel)
      EXPECT_FALSE(client.Rejouer(QByteArray(reinterpret_cast<const char*>(c.Flux.data()), qsizetype(c.Flux.size()))));
  EXPECT_EQ(recepteur.Appels, (QStringList{"3:", "4:0102"}));
  client.baseXi->GestionnaireInvocateurs()->ViderListeProxies();

  // Reading and writing the item changes nothing and answers no error.
  test::Banc<TBinaryFormatter> banc;
  Ptr<IResultat> erreur;
  serveur.base->Notifications->EcrireEntete(banc.formateur, erreur);
  serveur.base->Notifications->EcrireDonnees(banc.formateur, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(banc.Hexa(), QString());
}

}  // namespace ks
