#include "database/netbase/CommandesNotification.h"

#include <gtest/gtest.h>

#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/system/Stream.h"
#include "core/testing/BouclageProxies.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"
#include "database/netbase/EcouteursNotificationEssai.h"
#include "database/testing/NetBaseTransEssai.h"

namespace ks {
namespace commandes_notification_test {
using essai::CoteBaseTrans;

constexpr TGUID GuidEcouteursEssai = IEcouteursNotificationEssai::IID;

// A listener of the base: notes each call the invoker of its interface repeats to it.
class TEcouteurNotificationEssai : public TObjetInterfacable, public virtual IEcouteursNotificationEssai {
  KS_CLASSE(TEcouteurNotificationEssai, TObjetInterfacable)
  KS_INTERFACES(IEcouteursNotificationEssai, IInvokable)
 public:
  TEcouteurNotificationEssai() : TObjetInterfacable(true) {}
  QStringList Appels;
  void Modifie(int32_t ANumero, const QString& ATexte) override {
    Appels << QStringLiteral("Modifie %1 %2").arg(ANumero).arg(ATexte);
  }
  void Vide() override { Appels << QStringLiteral("Vide"); }
};

// The parameter bytes of Modifie, as a calling proxy writes them.
TByteDynArray ParametresModifie(int32_t ANumero, const QString& ATexte) {
  auto* flux = new TMemoryStream();
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  f->EcrireInteger(ANumero);
  f->EcrireString(ATexte);
  return TByteDynArray(flux->Memory(), flux->Memory() + flux->Size());
}

Ptr<TCommandeNotification> Notification(CoteBaseTrans& ACote, const TByteDynArray& AParametres, int32_t AMethode) {
  return Nouveau<TCommandeNotification>(ACote.base->Notifications, AParametres, AMethode, GuidEcouteursEssai);
}

}  // namespace commandes_notification_test

using commandes_notification_test::GuidEcouteursEssai;
using commandes_notification_test::Notification;
using commandes_notification_test::TEcouteurNotificationEssai;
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
    serveur.base->JournaliserCommande(Notification(serveur, {}, 4).get(), false);
    t->Commit();
  }
  EXPECT_TRUE(serveur.fichier->Disque.isEmpty());
  ASSERT_EQ(serveur.notifiant->Appels.size(), 1u);

  // Outside a transaction: committed at once, with a change in between.
  serveur.base->JournaliserCommande(
      Notification(serveur, commandes_notification_test::ParametresModifie(5, QStringLiteral("é")), 3).get(), false);
  ASSERT_EQ(serveur.notifiant->Appels.size(), 2u);
  EXPECT_TRUE(serveur.fichier->Disque.isEmpty());

  // The receiving base's listeners sit behind the invoker of their
  // interface, which an owning proxy in its manager's list calls.
  CoteBaseTrans client;
  EnregistrerInterfaces_EcouteursNotificationEssai();
  auto ecouteur = Nouveau<TEcouteurNotificationEssai>();
  TGestionnaireInvocateursMultiplesCS* gestionnaire = client.baseXi->GestionnaireInvocateurs();
  gestionnaire->GetInvocateurMultiple<IEcouteursNotificationEssai>()->Abonner(
      Ptr<IInterface>(static_cast<IEcouteursNotificationEssai*>(ecouteur.get())));
  gestionnaire->AjouterProxy(
      Nouveau<TProxyGeneriqueServiceInvocable>(test::DescriptionDe<IEcouteursNotificationEssai>(), true,
                                               TousTypesDeClient)
          .get(),
      TypeAssocProxyInvocateurMultiple::apiProxyDelencheInvocateur);
  for (const TypeCommandesSerialisees& appel : serveur.notifiant->Appels)
    for (const TypeCommandeSerialisee& c : appel)
      EXPECT_FALSE(client.Rejouer(QByteArray(reinterpret_cast<const char*>(c.Flux.data()), qsizetype(c.Flux.size()))));
  EXPECT_EQ(ecouteur->Appels, (QStringList{"Vide", "Modifie 5 é"}));

  // Parameters the method's reads do not consume wholly, or that end early:
  // an error of the replay, and no listener hears anything.
  TByteDynArray enTrop = commandes_notification_test::ParametresModifie(6, QStringLiteral("x"));
  enTrop.push_back(0);
  for (const TByteDynArray& parametres : {enTrop, TByteDynArray{0x06, 0x00}}) {
    TypeCommandeSerialisee serialisee;
    client.base->LectureEcritureCommandes()->SerialiserCommande(Notification(client, parametres, 3).get(), serialisee);
    EXPECT_TRUE(client.Rejouer(
        QByteArray(reinterpret_cast<const char*>(serialisee.Flux.data()), qsizetype(serialisee.Flux.size()))));
  }
  EXPECT_EQ(ecouteur->Appels.size(), 2);
  gestionnaire->ViderListeProxies();

  // Reading and writing the item changes nothing and answers no error.
  test::Banc<TBinaryFormatter> banc;
  Ptr<IResultat> erreur;
  serveur.base->Notifications->EcrireEntete(banc.formateur, erreur);
  serveur.base->Notifications->EcrireDonnees(banc.formateur, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(banc.Hexa(), QString());
}

}  // namespace ks
