// The update clients over the low-level client and a scripted update service
// on the program's own pipe (a real socket, the channel's framing and
// parties), on a test clock; questions through the message stack.
#include "messaging/miseajour/ClientSvcMaj.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <deque>

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Horloge.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/Xml.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/testing/JournauxEssai.h"
#include "messaging/miseajour/EvenementsSvcMaj.h"
#include "messaging/testing/ServiceMajEssai.h"
#include "core/application/DossiersSpeciaux.h"
#include "services/testing/TubesEssai.h"

namespace ks {
namespace {

using O = TypeOptionSvcMaj;
using test::TServiceMajEssai;

// The message stack's handler: records each message, answers from the
// script (then the default of its kind as if nobody saw it).
class TMessagesMajEssai : public TObjetInterfacable, public virtual IGestionMessageSimple {
  KS_CLASSE(TMessagesMajEssai, TObjetInterfacable)
  KS_INTERFACES(IGestionMessageSimple)
 public:
  TMessagesMajEssai() : TObjetInterfacable(true) {}
  // The text is recorded behind the prefix of its kind, so a test can tell an error from a
  // question by the recorded line alone. The title and the other arguments are ignored.
  int32_t AfficherMessage(bool, const QString& ATexte, const QString&, TypeMessageSimple AType, TypeBoutonsMessage,
                          QObject*, bool, bool, uint8_t) override {
    return Repondre(Nature(AType) + ATexte, ReponseParDefautMessageSimple(AType));
  }
  // The delay goes into the recorded line: 20000 with the question "?" gives "temporisé 20000
  // question: ?". With an empty script the answer is ResultatModalAucun, which stands for a box
  // that closed itself.
  int32_t AfficherMessageTemporise(bool, const QString& ATexte, const QString&, TypeMessageSimple AType,
                                   TypeBoutonsMessage, QObject*, bool, bool, uint8_t, uint32_t ADelaiMs) override {
    return Repondre(QStringLiteral("temporisé %1 ").arg(ADelaiMs) + Nature(AType) + ATexte, ResultatModalAucun);
  }
  bool GetOption() override { return false; }

  // Lines in the order the messages came. Nothing here empties the list, so a test that checks it
  // in several steps clears it between them.
  QStringList Messages;
  // One answer is used up by each message, from the front. An answer left over would serve the
  // next message, which is why the tests assign the whole queue anew before a run.
  std::deque<int32_t> Reponses;

 private:
  // Only tmsErreur is told apart; a message of another kind is labelled as a question.
  static QString Nature(TypeMessageSimple AType) {
    return AType == TypeMessageSimple::tmsErreur ? QStringLiteral("erreur: ") : QStringLiteral("question: ");
  }
  // The line is recorded before the answer is chosen, so a message shows up even without a script.
  // With Reponses = {Oui, Non}, the first message gets Oui, the second Non and the third ADefaut.
  int32_t Repondre(const QString& ALigne, int32_t ADefaut) {
    Messages << ALigne;
    if (Reponses.empty()) return ADefaut;
    const int32_t reponse = Reponses.front();
    Reponses.pop_front();
    return reponse;
  }
};

// What the screens register: the stop box, the input state, the exclusive
// state, the window of a refused response.
class TEcransMajEssai : public TObjetInterfacable,
                        public virtual IConfirmationArretPourMaj,
                        public virtual ISaisieEnCoursSvcMaj,
                        public virtual IConsultationEtatModeExclusif,
                        public virtual IFenetreMiseAJourImpossible {
  KS_CLASSE(TEcransMajEssai, TObjetInterfacable)
  KS_INTERFACES(IConfirmationArretPourMaj, ISaisieEnCoursSvcMaj, IConsultationEtatModeExclusif,
                IFenetreMiseAJourImpossible)
 public:
  TEcransMajEssai() : TObjetInterfacable(true) {}
  // The delay comes first in the recorded line, as in "5000 Le service...". ReponseBoite is not
  // used up: the same answer is given until the test changes it.
  int32_t ConfirmerAvecDelai(const QString& ATexte, uint32_t ADelaiMs) override {
    Boites << QStringLiteral("%1 %2").arg(ADelaiMs).arg(ATexte);
    return ReponseBoite;
  }
  bool SaisieEnCours() override { return Saisie; }
  bool ConsultationTemporaireAutorisee() override { return false; }
  bool ExclusifOn() override { return Exclusif; }
  // Message and content are joined by " | ", so that one comparison checks both and shows that the
  // content arrived unchanged.
  void AfficherMiseAJourImpossible(const QString& AMessage, const QString& AContenu) override {
    Fenetres << AMessage + " | " + AContenu;
  }

  QStringList Boites;
  QStringList Fenetres;
  // A stop is accepted unless the test says otherwise.
  int32_t ReponseBoite = ResultatModalOK;
  bool Saisie = false;
  bool Exclusif = false;
};

// The open bases as the stop decision sees them: the displayed one modified or not.
class TListeNetBasesMajEssai : public TObjetInterfacableExtensible, public virtual IListeNetBases {
  KS_CLASSE(TListeNetBasesMajEssai, TObjetInterfacableExtensible)
  KS_INTERFACES(IListeNetBases)
 public:
  TListeNetBasesMajEssai() : TObjetInterfacableExtensible(true) {}
  TNetBase* GetNetBasePubliee() override { return nullptr; }
  Ptr<IInstanciateurBase> GetInstanciateur() override { return nullptr; }
  TPublisherListeBases* GetPublisher() override { return nullptr; }
  TNetBase* CreerNetBase(int32_t, IInstanciateurBase*) override { return nullptr; }
  TNetBase* GetNetBase(int32_t) override { return nullptr; }
  TBaseXi* GetBaseXi(int32_t) override { return nullptr; }
  void SupprimerNetBase(int32_t) override {}
  int32_t RangNetBase(TNetBase*) override { return -1; }
  // Rank 0 is the only base there is. It also counts as loaded, and the other ranks answer as
  // empty ones.
  bool ExisteNetBase(int32_t ARang) override { return ARang == 0; }
  bool EstChargee(int32_t ARang) override { return ARang == 0; }
  // Only Modifiee moves during a test, so a change in the stop decision can be put down to the
  // unsaved base.
  bool EstModifiee(int32_t ARang) override { return ARang == 0 && Modifiee; }
  QString NomFichierNetBase(int32_t ARang) override { return ARang == 0 ? QStringLiteral("Lycée.kal") : QString(); }
  QString NomNetBase(int32_t) override { return {}; }
  QString DossierNetBase(int32_t ARang) override { return ARang == 0 ? QStringLiteral("/srv/ks/") : QString(); }
  // Rank 0 is taken, whatever rank is asked for.
  int32_t PremierRangLibre(int32_t) override { return 1; }
  void FermerToutes() override {}
  bool Modifiee = false;
};

class ClientSvcMajTest : public ::testing::Test {
 protected:
  // The members exist before this body runs, so Journaux and Pile can be registered at once. The
  // service is created last, and Client stays null until the test calls Serveur() or Graphique().
  ClientSvcMajTest() {
    DefinirHorloge(&Horloge);
    TSingletonDictionnaireExtensions::AjouterExtension(IJournauxEvenements::IID, Journaux.get());
    TSingletonDictionnaireExtensions::AjouterExtension(IPileGestionMessageSimple::IID,
                                                       static_cast<IPileGestionMessageSimple*>(Pile.get()));
    Service = std::make_unique<TServiceMajEssai>();
  }
  // The clients go before the service they are connected to. The extension dictionary, the
  // termination flag and the clock are global, so each is put back here: otherwise the next test
  // would start with this one's objects, or with pointers to members already destroyed.
  ~ClientSvcMajTest() override {
    RetirerClientSvcMaj();
    Client = nullptr;
    Service.reset();
    // The list covers what the constructor, Recenser() and single tests register. Some of these
    // are absent in a given test, since few call Recenser() and some remove an extension
    // themselves.
    for (const TGUID& guid : {IConfirmationArretPourMaj::IID, ISaisieEnCoursSvcMaj::IID,
                              IConsultationEtatModeExclusif::IID, IFenetreMiseAJourImpossible::IID, IListeNetBases::IID,
                              IPileGestionMessageSimple::IID, IJournauxEvenements::IID})
      TSingletonDictionnaireExtensions::SupprimerExtension(guid);
    // LArretRedecideSansRedemander and ConfirmerSansPersonneEtApresLeDelai leave this flag set,
    // and with it set Confirmer() refuses.
    DefinirApplicationEnTerminaison(false);
    // Horloge is a member and dies just after this body, so the global pointer to it must be
    // cleared first.
    DefinirHorloge(nullptr);
  }
  // Each call makes a new store object, but on the same config.xcfg of this test's temporary
  // folder, so settings do not pass from one test to another.
  Ptr<TPersistanceParametresApplicatif> Store() {
    return Nouveau<TPersistanceParametresApplicatif>(FTemp.filePath("config.xcfg"), nullptr);
  }
  // One Ecrans object answers for four interfaces, so a test drives the box, the input state, the
  // exclusive state and the window through a single fixture member. Tests that do not call this
  // run as a program without screens.
  void Recenser() {
    TSingletonDictionnaireExtensions::AjouterExtensions(
        {IConfirmationArretPourMaj::IID, ISaisieEnCoursSvcMaj::IID, IConsultationEtatModeExclusif::IID,
         IFenetreMiseAJourImpossible::IID},
        static_cast<IConfirmationArretPourMaj*>(Ecrans.get()));
    TSingletonDictionnaireExtensions::AjouterExtension(IListeNetBases::IID,
                                                       static_cast<IListeNetBases*>(Bases.get()));
  }
  // The data server's pair, connected (graphical: at creation).
  void Serveur(bool AEnService) {
    // On failure ASSERT_TRUE leaves this helper only; the calling test goes on with its next line.
    Client = CreerClientsSvcMajServeur(Information.get(), AEnService, Store().get());
    ASSERT_TRUE(Client->EstConnecte());
  }
  // Starts as the interactive data server, then replaces the two choices that Confirmer() depends
  // on, so that a test states them itself.
  void Graphique(bool AQuestionTemporisee, bool AAccepterSansDemander) {
    Serveur(false);
    Client->QuestionTemporisee = AQuestionTemporisee;
    Client->AccepterSansDemander = AAccepterSansDemander;
  }
  // The calls are cleared last, so what the connection and SetParametres() caused does not count
  // in the checks that follow.
  void MajDemarrage(bool AMajDemarrage, TypeOptionsSvcMaj AOptions = {O::osmMajAutomatique}) {
    Client->SetParametres({AOptions, 60, AMajDemarrage});
    Appels().clear();
  }
  // A reference to the service's own list, so clearing it here clears the record itself. It goes
  // through Service each time and therefore follows a replaced service.
  QStringList& Appels() { return Service->Service->Appels; }
  // The downloads and installations asked of the service.
  QStringList Installations() {
    // The order of the calls is kept, which lets a test check that a download comes before its
    // installation. Other calls, such as NombreAutresClients, are left out.
    QStringList installations;
    for (const QString& appel : Appels())
      if (appel.startsWith("TelechargerVersion") || appel.startsWith("InstallerVersion")) installations << appel;
    return installations;
  }

  QTemporaryDir FTemp;
  test::TDossierTubesEssai Dossier;
  test::THorlogeTest Horloge;
  // Built from Horloge, so it has to stay declared after it. The same goes for Pile, which is
  // built from Messages.
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  Ptr<TMessagesMajEssai> Messages = Nouveau<TMessagesMajEssai>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
  Ptr<TEcransMajEssai> Ecrans = Nouveau<TEcransMajEssai>();
  Ptr<TListeNetBasesMajEssai> Bases = Nouveau<TListeNetBasesMajEssai>();
  // The program presents itself as 13.0.2. The tests are built around this number: 13.0.2 and 12.9
  // must not be installed, 13.1 and 13.2 may be.
  Ptr<IInformationApplication> Information =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 2});
  // Held by pointer so that a test can end the service and start another on the same pipe.
  std::unique_ptr<TServiceMajEssai> Service;
  Ptr<TClientSvcMajGraphiqueSecondaire> Client;
};

// Asked when the version is already downloaded; the next text is asked when it still has to be.
const QString cQuestionInstaller = QStringLiteral("Une version plus récente est disponible. Voulez-vous l'installer ?");
const QString cQuestionTelecharger = QStringLiteral("Voulez-vous télécharger et installer une version plus récente ?");

// ---------------------------------------------------------------------------
// Stop decisions, asked by the service over the pipe

TEST_F(ClientSvcMajTest, LesDecisionsDArretDisentLeurRaison) {
  Recenser();
  Serveur(false);
  // Gives "oui" or the reason of the refusal. The initial "?" would show up if a refusal came
  // without a reason. Service is read at each call, so the lambda still works once the service has
  // been replaced below.
  const auto demander = [&] {
    QString raison = "?";
    const bool possible = Service->ServiceClient()->ArretPossiblePourMaj(raison);
    return possible ? QStringLiteral("oui") : raison;
  };
  EXPECT_EQ(demander(), "oui");
  EXPECT_EQ(Ecrans->Boites,
            QStringList{"5000 Le service de mise à jour demande l'arrêt de l'application pour installer une version "
                        "plus récente. Cliquez sur \"Annuler\" si vous souhaitez annuler cette installation."});
  // This answer stays set to the end of the test. A later "oui" therefore proves that the box was
  // not asked.
  Ecrans->ReponseBoite = ResultatConfirmationAnnulee;
  EXPECT_EQ(demander(), "L'installation a été annulée par l'utilisateur.");
  // An input in progress, then an unsaved base: refused before any box.
  Ecrans->Boites.clear();
  Ecrans->Saisie = true;
  EXPECT_EQ(demander(), "Une saisie est en cours.");
  // Saisie is still true here, so both reasons hold at once. The reply names the base, which shows
  // that the unsaved base is looked at before the input.
  Bases->Modifiee = true;
  EXPECT_EQ(demander(), "La base a été modidiée et doit être enregistrée.");
  EXPECT_TRUE(Ecrans->Boites.isEmpty());
  // Without a box registered, nothing is cancelled.
  Ecrans->Saisie = false;
  Bases->Modifiee = false;
  TSingletonDictionnaireExtensions::SupprimerExtension(IConfirmationArretPourMaj::IID);
  EXPECT_EQ(demander(), "oui");

  // A data server run by the service manager asks nobody.
  Client = nullptr;
  // The old service is ended before the new one is built. A plain assignment would construct the
  // second while the first still lived on the pipe.
  Service.reset();
  Service = std::make_unique<TServiceMajEssai>();
  TSingletonDictionnaireExtensions::AjouterExtension(IConfirmationArretPourMaj::IID,
                                                     static_cast<IConfirmationArretPourMaj*>(Ecrans.get()));
  // The box is registered again and would still answer "cancelled", so the "oui" below shows that
  // this mode never reaches it.
  Serveur(true);
  EXPECT_EQ(demander(), "oui");
  EXPECT_TRUE(Ecrans->Boites.isEmpty());
  // The stop decisions of the whole test used the box alone, not the message stack.
  EXPECT_TRUE(Messages->Messages.isEmpty());
}

TEST_F(ClientSvcMajTest, LeModeExclusifRefuseLArretDuClientNonGraphiqueAvecBase) {
  Recenser();
  // The low-level client is used by itself here, without the pair that runs the procedures: it is
  // the one that answers the service's stop questions.
  const Ptr<TClientBasNiveauSvcMajNonGraphiqueAvecBase> basNiveau = Nouveau<TClientBasNiveauSvcMajNonGraphiqueAvecBase>(
      Information.get(), true, ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmModeMaj), Store().get());
  ASSERT_TRUE(basNiveau->EstConnecte());
  QString raison;
  EXPECT_TRUE(Service->ServiceClient()->ArretPossiblePourMaj(raison));
  // Nothing else changes between the two questions, so the refusal comes from the exclusive state.
  Ecrans->Exclusif = true;
  EXPECT_FALSE(Service->ServiceClient()->ArretPossiblePourMaj(raison));
  EXPECT_EQ(raison, "Le serveur est en mode exclusif.");
  // The stop request is refused as well, and stops nothing.
  bool relancer = true;
  // A refused decision comes back as false with a reason, whereas a refused stop comes back
  // through the pipe as an exception.
  EXPECT_THROW(Service->ServiceClient()->ArretPourMaj(relancer), Exception);
  EXPECT_FALSE(ApplicationEnTerminaison());
}

// The stop request takes the decision again without asking the user twice:
// a base modified since still refuses.
TEST_F(ClientSvcMajTest, LArretRedecideSansRedemander) {
  Recenser();
  Serveur(false);
  QString raison;
  // This is the one time the user is asked; the count at the end of the test relies on it.
  ASSERT_TRUE(Service->ServiceClient()->ArretPossiblePourMaj(raison));
  // The base changes between the decision and the stop, a gap in which the accepted answer no
  // longer holds.
  Bases->Modifiee = true;
  bool relancer = false;
  try {
    Service->ServiceClient()->ArretPourMaj(relancer);
    // Reached only when the stop was accepted, since a refusal throws.
    ADD_FAILURE() << "stopped with an unsaved base";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "La base a été modidiée et doit être enregistrée.");
  }
  EXPECT_FALSE(ApplicationEnTerminaison());
  Bases->Modifiee = false;
  Service->AttendreArretMalgreFin();
  Service->ServiceClient()->ArretPourMaj(relancer);
  EXPECT_TRUE(ApplicationEnTerminaison());
  // The value went in as false, so the true was written by the call.
  EXPECT_TRUE(relancer);
  EXPECT_EQ(Ecrans->Boites.size(), 1) << "asked once";
}

// ---------------------------------------------------------------------------
// Procedures

TEST_F(ClientSvcMajTest, UneVersionEgaleNInstallerienEtSeulLUtilisateurLeSait) {
  Graphique(true, false);
  // The very version of Information, so there is nothing newer to offer.
  Service->Service->Derniere = TypeVersion{13, 0, 2};
  // With osmDerniereVersion, MettreAJour() asks the service for the latest version; without it, it
  // works on the version already found.
  MajDemarrage(true, {O::osmMajAutomatique, O::osmDerniereVersion});
  Client->MettreAJour();
  EXPECT_EQ(Service->Service->Forcer, true) << "the user's run asks the download server";
  EXPECT_EQ(Messages->Messages, QStringList{"erreur: Vous disposez déjà de la dernière version."});
  Messages->Messages.clear();
  Client->InstallerDerniereVersion(true);
  // The automatic run, argument true, asks without forcing, and it keeps quiet about the equal
  // version that MettreAJour() reported above.
  EXPECT_EQ(Service->Service->Forcer, false);
  EXPECT_FALSE(Client->InstallerVersionServeur({13, 0, 2}, true, true));
  // An older version is left alone even when it is declared incompatible.
  EXPECT_FALSE(Client->InstallerVersionServeur({12, 9}, false, true));
  EXPECT_TRUE(Messages->Messages.isEmpty());
  EXPECT_TRUE(Installations().isEmpty());
  TypeVersion trouvee;
  Client->GetVersionTrouvee(trouvee);
  // The version found is the last one received, 12.9, although it was not installed.
  EXPECT_EQ(trouvee, (TypeVersion{12, 9}));
}

TEST_F(ClientSvcMajTest, UneVersionNonTelechargeeEstTelechargeePuisInstallee) {
  Graphique(true, false);
  Service->Service->Disponible = false;
  // With no other client running, the question about the other processes does not come up and one
  // answer is enough.
  Service->Service->NombreAutres = 0;
  MajDemarrage(true, {O::osmDerniereVersion});
  // A single Yes covers both the download and the installation. If a second question came, it
  // would appear in Messages.
  Messages->Reponses = {ResultatModalOui};
  Client->MettreAJour();
  EXPECT_EQ(Messages->Messages, QStringList{"question: " + cQuestionTelecharger});
  EXPECT_EQ(Installations(), (QStringList{"TelechargerVersion 13.1", "InstallerVersion 13.1"}));

  // Already downloaded: the other question, and a No installs nothing.
  Appels().clear();
  Messages->Messages.clear();
  Service->Service->Disponible = true;
  // Only Disponible and the answer differ from the first run.
  Messages->Reponses = {ResultatModalNon};
  Client->MettreAJour();
  EXPECT_EQ(Messages->Messages, QStringList{"question: " + cQuestionInstaller});
  EXPECT_TRUE(Installations().isEmpty());
}

TEST_F(ClientSvcMajTest, DAutresProcessusDuMemeProgrammeDemandentUneConfirmation) {
  Graphique(true, false);
  MajDemarrage(true, {});
  TypeVersion version{13, 1};
  // The options are empty, so the version is put in place by hand instead of being asked of the
  // service.
  Client->BasNiveau()->SetVersionTrouvee(version);
  const QString autres = QStringLiteral(
      "question: %1 est lancé plusieurs fois. Acceptez-vous l'arrêt des autres processus pour mise à jour ?")
                             .arg(Information->Titre());
  // The No comes first, then the Yes, on the same client: a refusal does not spoil the next run.
  for (const int32_t reponse : {ResultatModalNon, ResultatModalOui}) {
    SCOPED_TRACE(reponse);
    Appels().clear();
    Messages->Messages.clear();
    // The first answer accepts the installation, the second answers the question about the other
    // processes.
    Messages->Reponses = {ResultatModalOui, reponse};
    Client->MettreAJour();  // the version found, not the latest
    EXPECT_EQ(Messages->Messages, (QStringList{"question: " + cQuestionInstaller, autres}));
    const QStringList attendus{QStringLiteral("NombreAutresClients %1").arg(::getpid())};
    // The whole list is compared, so no other call may occur. The count carries this process's id;
    // after a No nothing follows it, after a Yes the installation does.
    EXPECT_EQ(Appels(), reponse == ResultatModalOui ? attendus + QStringList{"InstallerVersion 13.1"} : attendus);
  }
}

TEST_F(ClientSvcMajTest, UneVersionIncompatibleEstProposeeMemeSansMajDemarrage) {
  Graphique(true, false);
  Service->Service->NombreAutres = 0;
  MajDemarrage(false);
  // Compatible: an automatic run without MajDemarrage does nothing.
  EXPECT_FALSE(Client->InstallerVersionServeur({13, 1}, true, true));
  EXPECT_TRUE(Messages->Messages.isEmpty());
  EXPECT_TRUE(Installations().isEmpty());
  // Incompatible: proposed by a question that closes itself; its time-out accepts.
  EXPECT_FALSE(Client->InstallerVersionServeur({13, 1}, false, true));
  // No answer is scripted, so the handler returns none, as when the delay runs out. The first line
  // of the text tells the user why the version is proposed.
  EXPECT_EQ(Messages->Messages,
            QStringList{"temporisé 20000 question: Cette version ne vous permet pas de vous connecter.\r\n" +
                        cQuestionInstaller});
  // InstallerVersionServeur() returned false although the installation was asked for, so its
  // result does not tell whether something was installed.
  EXPECT_EQ(Installations(), QStringList{"InstallerVersion 13.1"});
  // No: nothing.
  Appels().clear();
  Messages->Reponses = {ResultatModalNon};
  Client->InstallerVersionServeur({13, 1}, false, true);
  EXPECT_TRUE(Installations().isEmpty());
  // Automatic, compatible, with MajDemarrage: installed only once downloaded.
  MajDemarrage(true);
  // Only the missing download holds the run back now: MajDemarrage is on and the version is newer
  // and compatible.
  Service->Service->Disponible = false;
  Client->InstallerVersionServeur({13, 1}, true, true);
  EXPECT_TRUE(Installations().isEmpty());
}

// A question nobody sees: a Yes/No one answers no, one that closes itself
// answers none, which accepts; a handler that answers No refuses.
TEST_F(ClientSvcMajTest, ConfirmerSansPersonneEtApresLeDelai) {
  Graphique(true, false);
  // Without the stack no handler can be reached, so the answers below come from the rules of
  // Confirmer() alone. Its second argument tells an automatic question (true) from one asked by
  // the user's run.
  TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID);
  EXPECT_FALSE(Client->Confirmer("?", false));
  EXPECT_TRUE(Client->Confirmer("?", true));
  // An automatic question that may not close itself falls back to the Yes/No rule: unseen means
  // no.
  Client->QuestionTemporisee = false;
  EXPECT_FALSE(Client->Confirmer("?", true));
  // This accepts automatic questions only; the user's own question is still refused two lines
  // below.
  Client->AccepterSansDemander = true;
  EXPECT_TRUE(Client->Confirmer("?", true));
  EXPECT_FALSE(Client->Confirmer("?", false));
  // AccepterSansDemander is still true, so the refusal shows that a program being closed comes
  // before it.
  DefinirApplicationEnTerminaison(true);
  EXPECT_FALSE(Client->Confirmer("?", true));
}

// A failure within the interval blocks the automatic run; the update mode
// and the user's run install all the same.
TEST_F(ClientSvcMajTest, LeClientNonGraphiqueSuitMajDemarrageEtLesEchecs) {
  const Ptr<TClientBasNiveauSvcMajNonGraphiqueAvecBase> basNiveau = Nouveau<TClientBasNiveauSvcMajNonGraphiqueAvecBase>(
      Information.get(), true, ParamClientSvcMajParDefaut(TypeModeClientSvcMaj::mcmModeMaj), Store().get());
  ASSERT_TRUE(basNiveau->EstConnecte());
  const Ptr<TClientSvcMajNonGraphiqueSecondaire> client = Nouveau<TClientSvcMajNonGraphiqueSecondaire>(basNiveau.get());
  client->SetParametres({{O::osmMajAutomatique}, 60, true});
  // The service reports an earlier failure. The run is repeated below with this flag alone
  // changed, so the flag is what blocked it.
  Service->Service->AEchoue = true;
  client->InstallerDerniereVersion(true);
  EXPECT_TRUE(Installations().isEmpty());
  Service->Service->AEchoue = false;
  client->InstallerDerniereVersion(true);
  EXPECT_EQ(Installations(), QStringList{"InstallerVersion 13.1"});

  // Given version: automatic, not downloaded and compatible: nothing; incompatible: downloaded and installed.
  Appels().clear();
  Service->Service->Disponible = false;
  client->InstallerVersionServeur({13, 2}, true, true);
  EXPECT_TRUE(Installations().isEmpty());
  // Incompatible and not downloaded: this client downloads and installs without asking, having
  // nobody to ask.
  client->InstallerVersionServeur({13, 2}, false, true);
  EXPECT_EQ(Installations(), (QStringList{"TelechargerVersion 13.2", "InstallerVersion 13.2"}));
  // Without MajDemarrage only the user's run installs; its errors reach the caller.
  Appels().clear();
  client->SetParametres({{O::osmMajAutomatique}, 60, false});
  Service->Service->Disponible = true;
  // The graphical client would propose this incompatible version by a question; this one does
  // nothing without MajDemarrage.
  client->InstallerVersionServeur({13, 2}, false, true);
  EXPECT_TRUE(Installations().isEmpty());
  // The script gets the name of each operation and throws for one of them, so the calls before the
  // installation still succeed.
  Service->Service->Echec = [](const QString& AOperation) {
    if (AOperation == "InstallerVersion")
      throw EResultat(Nouveau<TSvcMajErreurInstallation>(QStringLiteral("KsServeur")).get());
  };
  client->InstallerVersionDonnee({13, 2}, true, true);  // swallowed
  try {
    // The last argument is the only difference from the call above: false marks the user's run,
    // whose error must reach the caller.
    client->InstallerVersionDonnee({13, 2}, true, false);
    ADD_FAILURE() << "the user's run said nothing";
  } catch (const EResultat& e) {
    EXPECT_EQ(e.Message(), "Un processus en exécution empêche le lancement de l'installation. KsServeur ");
  }
  EXPECT_TRUE(Messages->Messages.isEmpty());
}

// Each error of the service comes back through the pipe with its message and
// fields; the refused response goes to its window as text, or to the journal.
TEST_F(ClientSvcMajTest, LesErreursDuServiceReviennentAvecLeurMessage) {
  Graphique(true, false);
  Service->Service->NombreAutres = 0;
  MajDemarrage(true, {O::osmDerniereVersion});
  // Each entry builds a fresh result when called: one to read the expected message, another to be
  // thrown by the service.
  const std::function<Ptr<IResultat>()> erreurs[] = {
      [] { return Nouveau<TSvcMajErreurVersionInexistante>(QStringLiteral("13.1")); },
      [] { return Nouveau<TSvcMajErreurVersionEnCours>(QStringLiteral("13.1")); },
      [] { return Nouveau<TSvcMajErreurConnecWinHttp>(12007); },
      [] { return Nouveau<TSvcMajErreurPlaceDisqueInsuffisante>(12, QStringLiteral("/var")); },
      [] { return Nouveau<TSvcMajErreurFichierNonSigne>(QStringLiteral("0x800B0100")); },
      [] { return Nouveau<TSvcMajErreurInstallation>(QStringLiteral("KsServeur")); },
  };
  for (const auto& erreur : erreurs) {
    // The expected text comes from an object that never went through the pipe, so the comparison
    // below covers the error's whole journey.
    const QString message = erreur()->GetMessage();
    SCOPED_TRACE(message.toStdString());
    // The lambda refers to this turn's entry and is replaced at the next turn.
    Service->Service->Echec = [&](const QString& AOperation) {
      if (AOperation == "InstallerVersion") throw EResultat(erreur().get());
    };
    Messages->Messages.clear();
    Messages->Reponses = {ResultatModalOui};
    Client->MettreAJour();
    EXPECT_EQ(Messages->Messages, (QStringList{"question: " + cQuestionInstaller, "erreur: " + message}));
  }
  // The MIME-type error: its window, with the response as it came.
  const QString page = QStringLiteral("<html><script>alert(1)</script><img src=\"http://x/y\">proxy</html>");
  // The failure moves from the installation to the download, so Disponible must be false below for
  // that step to be reached.
  Service->Service->Echec = [&](const QString& AOperation) {
    if (AOperation == "TelechargerVersion")
      throw EResultat(Nouveau<TSvcMajErreurTypeMimeNonValide>(QStringLiteral("text/html"), page).get());
  };
  Service->Service->Disponible = false;
  // The window is registered only now; the errors checked in the loop did not need it.
  Recenser();
  Messages->Messages.clear();
  Messages->Reponses = {ResultatModalOui};
  Client->MettreAJour();
  // No line beginning with "erreur: " follows the question: for this error the window takes the
  // place of the message.
  EXPECT_EQ(Messages->Messages, QStringList{"question: " + cQuestionTelecharger});
  // Two spaces stand before the bar: one ends the message's own text, the other belongs to the
  // separator.
  EXPECT_EQ(Ecrans->Fenetres, QStringList{"Le Type Mime n'est pas valide : text/html  | " + page});
  // Without the window: journalled as text.
  TSingletonDictionnaireExtensions::SupprimerExtension(IFenetreMiseAJourImpossible::IID);
  Messages->Reponses = {ResultatModalOui};
  Client->MettreAJour();
  // The journal was empty until this run, so the first failure went to the window alone.
  ASSERT_EQ(Journaux->Evenements.size(), 1);
  EXPECT_EQ(Journaux->Evenements[0], "Application | Avertissement | Mise à jour impossible : Le Type Mime n'est pas "
                                     "valide : text/html  | " + page);
  EXPECT_EQ(Ecrans->Fenetres.size(), 1);
}

TEST_F(ClientSvcMajTest, LeJournalEstUnDocumentDEvenements) {
  Graphique(true, false);
  std::unique_ptr<TDocumentXml> document;
  const QString categories[] = {"HIST"};
  // The scripted service answers its categories and number; a real journal is XML.
  EXPECT_THROW(Client->Journal(categories, 0, document), Exception);
  // The metainfo attribute names the class to create, and the other attributes carry its fields.
  Service->Service->TexteJournal =
      QStringLiteral("<JOURNAL><E metainfo=\"TEvenementFinTele\" produit=\"KAL\"><MESSAGE>m</MESSAGE></E></JOURNAL>");
  Client->Journal(categories, 3, document);
  ASSERT_TRUE(document);
  const TNoeudXml entree = document->ElementDocument().PremierElementEnfant("E");
  const Ptr<IEvenementJournal> evenement =
      Supports<IEvenementJournal>(TFSSerialisationXml::DeserialiserDepuisXml(entree));
  ASSERT_TRUE(evenement);
  // The text is built from the attribute "produit" and the event's own wording. The content of
  // MESSAGE, "m", plays no part in it.
  EXPECT_EQ(evenement->GetTexte(), "KAL – Téléchargement de la mise à jour réussi.");
}

// ---------------------------------------------------------------------------
// The data server's pair, as the controller link reaches it

TEST_F(ClientSvcMajTest, LeServeurDeDonneesEnServiceInstalleSansDemander) {
  Serveur(true);
  // Registering makes the pair reachable by interface; the destructor's RetirerClientSvcMaj()
  // takes it out again.
  RecenserClientSvcMaj(Client.get());
  MajDemarrage(true);
  Ptr<IClientSvcMajSecondaire> secondaire;
  // Both interfaces are looked up by type in the dictionary, and the installation below goes
  // through the one found, not through the fixture's Client.
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(secondaire));
  Ptr<IClientSvcMaj> client;
  ASSERT_TRUE(TSingletonDictionnaireExtensions::TryGetParTypeInfo(client));
  Service->Service->NombreAutres = 0;
  EXPECT_FALSE(secondaire->InstallerVersionServeur({13, 1}, true, true));
  // The run is automatic, compatible and already downloaded. In service mode that is enough to
  // install without a question.
  EXPECT_EQ(Installations(), QStringList{"InstallerVersion 13.1"});
  EXPECT_TRUE(Messages->Messages.isEmpty());
}

TEST_F(ClientSvcMajTest, LeServeurDeDonneesInteractifAccepteQuandLaQuestionExpire) {
  Serveur(false);
  MajDemarrage(true);
  Service->Service->NombreAutres = 0;
  // The handler answers none: the delay ran out.
  EXPECT_FALSE(Client->InstallerVersionServeur({13, 1}, true, true));
  // The version is compatible, so the question comes without the line about not being able to
  // connect.
  EXPECT_EQ(Messages->Messages, QStringList{"temporisé 20000 question: " + cQuestionInstaller});
  EXPECT_EQ(Installations(), QStringList{"InstallerVersion 13.1"});
}

}  // namespace
}  // namespace ks
