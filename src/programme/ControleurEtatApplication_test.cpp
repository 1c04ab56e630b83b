// The application-state controller over a real configuration store and the
// program's users base: the failures a base publishes become the
// supervisor's messages (or journal entries), handed over once and kept by
// the store from one controller to the next; a failure told to nobody is
// journalled; a store that does not load is left as it is; a purge event
// purges the backup folder it names; the registered controls refuse an
// activation through the server's query.
#include "programme/ControleurEtatApplication.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/events/Publisher.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "model/serveur/AgentPurgeRepertoireSauvegarde.h"
#include "model/serveur/MessagesAEnvoyer.h"
#include "model/testing/ArchivesEssai.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/EvenementsClientServeur.h"
#include "programme/BaseUtilisateursProgramme.h"

namespace ks {
namespace controleur_etat_test {

int32_t IdentSPRCEAT(TBaseUtilisateursProgramme& AUtilisateurs) {
  TXiUtilisateur* table = AUtilisateurs.Gestion().GetBaseXiUTI()->Utilisateurs();
  return int32_t(table->Lire(table->NumeroSuperviseur).Ident);
}

QStringList TextesCEAT(TListeMessagesParDestinataire* AListe) {
  QStringList textes;
  if (AListe)
    for (const Ptr<IResultat>& m : AListe->Messages()) textes << m->GetMessage();
  return textes;
}

void PublierCEAT(TPublisher& APublisher, const QString& AEvenement, QString ATexte) {
  APublisher.Notifier({cEvenementEtatApplication, AEvenement}, &ATexte);
}

// A control that refuses while asked to.
class TControleRefusCEAT : public TObjetInterfacable, public virtual IControleEtatApplication {
  KS_CLASSE(TControleRefusCEAT, TObjetInterfacable)
  KS_INTERFACES(IControleEtatApplication)
 public:
  TControleRefusCEAT() : TObjetInterfacable(true) {}
  bool Refuser = false;
  int Appels = 0;
  void ControlerActivation(TypeContexteActivation&) override {
    ++Appels;
    if (Refuser) throw Exception(QStringLiteral("refusé"));
  }
};

}  // namespace controleur_etat_test

using namespace controleur_etat_test;

// Two failures of one backup keep one message; an archive failure another;
// both are in the store the next controller reads, handed over once, and
// gone from the store after.
TEST(ControleurEtatApplication, LesEchecsDevenusMessagesDuSPRRemisUneFois) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai inscription{journaux.get()};
  TBaseUtilisateursProgramme utilisateurs(nullptr);
  const int32_t spr = IdentSPRCEAT(utilisateurs);
  ASSERT_NE(spr, 0);
  TPublisher publisher;
  {
    Ptr<TControleurEtatApplication> controleur = Nouveau<TControleurEtatApplication>(nullptr, false);
    controleur->InitialiserPersistance(Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr).get());
    controleur->AbonnerBase(&publisher);
    PublierCEAT(publisher, cEvenementEchecSauvegarde, QStringLiteral("09:00"));
    PublierCEAT(publisher, cEvenementEchecSauvegarde, QStringLiteral("09:00"));
    PublierCEAT(publisher, cEvenementEchecArchivage, QStringLiteral("03/03/2025"));
    controleur->DesabonnerBase(&publisher);
    PublierCEAT(publisher, cEvenementEchecSauvegarde, QStringLiteral("10:00"));
  }
  EXPECT_TRUE(journaux->Evenements.isEmpty()) << journaux->Evenements.join(u'\n').toStdString();
  // No base at rank 0: the context is empty.
  const QString contextes[] = {QStringLiteral("/autre.kal"), QString()};
  {
    Ptr<TControleurEtatApplication> controleur = Nouveau<TControleurEtatApplication>(nullptr, false);
    controleur->InitialiserPersistance(Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr).get());
    EXPECT_FALSE(controleur->GetMessages(contextes, 0, spr + 1)) << "another recipient has none";
    const Ptr<TListeMessagesParDestinataire> remis = controleur->GetMessages(contextes, 0, spr);
    EXPECT_EQ(TextesCEAT(remis.get()), (QStringList{QStringLiteral("Echec de la sauvegarde de 09:00"),
                                                    QStringLiteral("Echec de l'archivage du 03/03/2025")}));
    EXPECT_FALSE(controleur->GetMessages(contextes, 0, spr));
  }
  Ptr<TControleurEtatApplication> controleur = Nouveau<TControleurEtatApplication>(nullptr, false);
  controleur->InitialiserPersistance(Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr).get());
  EXPECT_FALSE(controleur->GetMessages(contextes, 0, spr)) << "handed over once, across a restart";
}

// Failures made journal entries when asked; told to nobody without a
// supervisor: journalled, not lost.
TEST(ControleurEtatApplication, LesEchecsJournalises) {
  Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai inscription{journaux.get()};
  TPublisher publisher;
  {
    Ptr<TControleurEtatApplication> controleur = Nouveau<TControleurEtatApplication>(nullptr, true);
    controleur->AbonnerBase(&publisher);
    PublierCEAT(publisher, cEvenementEchecSauvegarde, QStringLiteral("09:00"));
  }
  EXPECT_EQ(journaux->Evenements, QStringList{QStringLiteral("Base | Anomalie | Echec de l'archivage ou sauvegarde "
                                                             "de la base | Echec de la sauvegarde de 09:00")});
  journaux->Evenements.clear();
  // No users base registered: no supervisor.
  Ptr<TControleurEtatApplication> controleur = Nouveau<TControleurEtatApplication>(nullptr, false);
  controleur->AbonnerBase(&publisher);
  PublierCEAT(publisher, cEvenementEchecArchivage, QStringLiteral("03/03/2025"));
  EXPECT_EQ(journaux->Evenements,
            QStringList{QStringLiteral("Base | Anomalie | SPR non trouvé !! | Echec de l'archivage du 03/03/2025")});
  EXPECT_THROW(controleur->AjouterMessageSPR(QString(), Nouveau<TMessageEchecSauvegarde>(QStringLiteral("x")).get()),
               Exception);
  controleur->DesabonnerBase(&publisher);
}

// A store whose messages do not load is journalled and left as it is: the
// messages of this run live in memory, the file is not written over.
TEST(ControleurEtatApplication, UnStoreQuiNeSeChargePasResteTelQuel) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  const QByteArray contenu(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ROOT><MESSAGES><MESSAGE><CLE>K</CLE><LISTE>0|</LISTE></MESSAGE>"
      "<MESSAGE><CLE>K</CLE><LISTE>0|</LISTE></MESSAGE></MESSAGES></ROOT>\n");
  {
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
  }
  Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai inscription{journaux.get()};
  Ptr<TControleurEtatApplication> controleur = Nouveau<TControleurEtatApplication>(nullptr, false);
  controleur->InitialiserPersistance(Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr).get());
  EXPECT_EQ(controleur->Persistance(), nullptr);
  ASSERT_EQ(journaux->Evenements.size(), 1);
  EXPECT_TRUE(journaux->Evenements[0].contains(QStringLiteral("Double désérialisation des messages d'une même clé")));
  controleur->AjouterMessage(QStringLiteral("C"), 0, 5, Nouveau<TMessageEchecSauvegarde>(QStringLiteral("1")).get());
  QFile f(fichier);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), contenu);
  const QString contextes[] = {QStringLiteral("C")};
  EXPECT_EQ(TextesCEAT(controleur->GetMessages(contextes, 0, 5).get()),
            QStringList{QStringLiteral("Echec de la sauvegarde de 1")});
}

// A purge event for a backup folder and a base file: that base's older
// backups beyond those kept go, another base's stay.
TEST(ControleurEtatApplication, UnePurgeSurLeDossierEtLeNomDeLEvenement) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  const QString sauvegardes = dossier.filePath(QStringLiteral("Sauv"));
  ASSERT_TRUE(QDir().mkpath(sauvegardes));
  const int32_t conserves = TAgentPurgeRepertoireSauvegarde::NombreSauvegardesConserveesParDefaut;
  const QDateTime debut(QDate(2025, 3, 3), QTime(8, 0));
  const auto creer = [&](const QString& ANom, int AHeure) {
    QFile f(sauvegardes + u'/' + ANom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    ASSERT_TRUE(f.setFileTime(debut.addSecs(AHeure * 3600), QFileDevice::FileModificationTime));
  };
  for (int i = 1; i <= conserves + 2; ++i) creer(QStringLiteral("Planning%1.sauv").arg(i, 2, 10, QLatin1Char('0')), i);
  creer(QStringLiteral("Autre01.sauv"), 0);
  TPublisher publisher;
  Ptr<TControleurEtatApplication> controleur = Nouveau<TControleurEtatApplication>(nullptr, false);
  controleur->AbonnerBase(&publisher);
  PublierCEAT(publisher, cEvenementPurgeRepertoireSauvegarde, sauvegardes + QStringLiteral("/Planning.kal"));
  controleur->AgentPurge().AttendreFinPurge();
  EXPECT_FALSE(QFile::exists(sauvegardes + QStringLiteral("/Planning01.sauv")));
  EXPECT_FALSE(QFile::exists(sauvegardes + QStringLiteral("/Planning02.sauv")));
  EXPECT_TRUE(QFile::exists(sauvegardes + QStringLiteral("/Planning03.sauv")));
  EXPECT_TRUE(QFile::exists(sauvegardes + QStringLiteral("/Autre01.sauv")));
  controleur->DesabonnerBase(&publisher);
}

// The controls are asked by the server's activation query, in order; one
// that raises refuses; a control removed is no longer asked.
TEST(ControleurEtatApplication, LesControlesDeLActivation) {
  TGestionnaireInvocateursMultiples evenements;
  Ptr<TControleurEtatApplication> controleur = Nouveau<TControleurEtatApplication>(&evenements, false);
  Ptr<TControleRefusCEAT> controle = Nouveau<TControleRefusCEAT>();
  controleur->AjouterControle(controle.get());
  controleur->AjouterControle(controle.get());
  TypeContexteActivation contexte{};
  evenements.GetInvocateurMultiple<TEvenementQueryActivation>().Invoquer(contexte);
  EXPECT_EQ(controle->Appels, 1) << "registered once";
  controle->Refuser = true;
  EXPECT_THROW(evenements.GetInvocateurMultiple<TEvenementQueryActivation>().Invoquer(contexte), Exception);
  controleur->RetirerControle(controle.get());
  evenements.GetInvocateurMultiple<TEvenementQueryActivation>().Invoquer(contexte);
  EXPECT_EQ(controle->Appels, 2);
  controleur->Detacher();
}

}  // namespace ks
