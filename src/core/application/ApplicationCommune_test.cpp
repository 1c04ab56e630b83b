/*
 * Drives the common application layers through Initialize, LancerApplication and Finalize, and
 * checks what they leave in the process-wide extension dictionary. An observer turns each addition
 * or removal into a signed name, so one string list shows the order of the calls. The application
 * under test supplies a recording message handler, which lets the tests read the texts that would
 * be shown. Dictionary, data root, assertion option and message box are shared by the whole
 * process, so the fixture or the test itself puts back what it changed.
 */
#include "core/application/ApplicationCommune.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InvocateursMultiples.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/application/InformationApplication.h"
#include "core/application/MessagesSimples.h"
#include "core/application/UtilitairesProcessus.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Resultat.h"
#include "core/testing/Affichage.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/InterlocuteurTest.h"

namespace ks {
namespace {

using TDictionnaireCouches = TSingletonDictionnaireExtensions;

// Records the registrations and removals of the extension dictionary by
// interface name.
class TObservateurEssai : public TObservateurExtensions {
 public:
  // Installing an observer answers the one it replaces, kept so that the destructor can put it
  // back. Nested observers must therefore be destroyed in the reverse order of their creation.
  TObservateurEssai() { FAncien = TDictionnaireCouches::DictionnairePourModifier().DefinirObservateur(this); }
  ~TObservateurEssai() override { TDictionnaireCouches::DictionnairePourModifier().DefinirObservateur(FAncien); }
  void ExtensionAjoutee(const TGUID& AGuid) override { Journal << "+" + Nom(AGuid); }
  void ExtensionSupprimee(const TGUID& AGuid) override { Journal << "-" + Nom(AGuid); }
  QStringList Journal;

 private:
  static QString Nom(const TGUID& AGuid) {
    const std::pair<TGUID, const char*> noms[] = {
        {IInformationApplication::IID, "IInformationApplication"},
        {IContexteExecution::IID, "IContexteExecution"},
        {IDossierSpecial::IID, "IDossierSpecial"},
        {IListePersistanceParametresApplicatif::IID, "IListePersistanceParametresApplicatif"},
        {IPileGestionMessageSimple::IID, "IPileGestionMessageSimple"},
        {IGestionnaireInterlocuteurs::IID, "IGestionnaireInterlocuteurs"},
        {IModeCommit::IID, "IModeCommit"},
    };
    // A plain search by identifier. One that is not in the table gives "?", so an unforeseen
    // registration still appears in the journal, as "+?", and makes a comparison fail.
    for (const auto& [guid, nom] : noms)
      if (guid == AGuid) return QString::fromLatin1(nom);
    return QStringLiteral("?");
  }
  TObservateurExtensions* FAncien = nullptr;
};

// The graphical layer with a recording message handler; Run is not used.
class TApplicationCommuneEssai : public TApplicationCommuneGraphique {
  KS_CLASSE(TApplicationCommuneEssai, TApplicationCommuneGraphique)
 public:
  TApplicationCommuneEssai()
      : TApplicationCommuneGraphique(
            Ptr<IInformationApplication>(Nouveau<TInformationApplicationProvisoire>(
                                             TypeGenreApplicationQuarn::GAQ_ServeurDonnees, TypeVersion{13, 0, 2}))
                .get(),
            nullptr) {}
  // Built after the base constructor has run, so CreerGestionMessageSimple can answer it only once
  // the object is constructed.
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();

 protected:
  Ptr<IGestionMessageSimple> CreerGestionMessageSimple() override { return Messages; }
};

class ApplicationCommune : public ::testing::Test {
 protected:
  // Each test gets its own empty data root, so the folders made by Initialize stay inside a
  // directory that Qt deletes with the fixture.
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    TRacineDonnees::Definir(FTemp.path());
  }
  void TearDown() override {
    // What an application left registered when a test did not finalise it.
    for (const TGUID& guid : {IInformationApplication::IID, IDossierSpecial::IID, IPileGestionMessageSimple::IID,
                              IListePersistanceParametresApplicatif::IID, IGestionnaireInterlocuteurs::IID,
                              IModeCommit::IID})
      TDictionnaireCouches::SupprimerExtension(guid);
    TRacineDonnees::Finaliser();
  }
  static bool Recensee(const TGUID& AGuid) {
    Ptr<IInterface> extension;
    return TDictionnaireCouches::TryGetNonType(AGuid, extension);
  }
  QTemporaryDir FTemp;
};

TEST_F(ApplicationCommune, LesCouchesRecensentPuisRetirentDansLOrdre) {
  TObservateurEssai observateur;
  {
    TApplicationCommuneEssai application;
    application.Initialize();
    application.LancerApplication();
    application.Finalize();
  }
  // The removals are not a plain mirror of the additions: the message stack, third in, is the
  // first out, while the information, first in, is the last out.
  EXPECT_EQ(observateur.Journal,
            QStringList({"+IInformationApplication", "+IDossierSpecial", "+IPileGestionMessageSimple",
                         "+IListePersistanceParametresApplicatif", "+IGestionnaireInterlocuteurs", "+IModeCommit",
                         "-IPileGestionMessageSimple", "-IGestionnaireInterlocuteurs", "-IModeCommit",
                         "-IListePersistanceParametresApplicatif", "-IDossierSpecial", "-IInformationApplication"}));
}

TEST_F(ApplicationCommune, LancerApplicationGardeLeModeCommitDUnMode) {
  TApplicationCommuneEssai application;
  Ptr<IModeCommit> mode = Nouveau<TModeCommitApplication>();
  TDictionnaireCouches::AjouterExtension(IModeCommit::IID, mode.get());
  application.Initialize();
  TObservateurEssai observateur;
  application.LancerApplication();
  // An empty journal rules out a removal followed by a new addition, and the pointer comparison
  // below confirms that the object is still the same.
  EXPECT_TRUE(observateur.Journal.isEmpty()) << observateur.Journal.join(' ').toStdString();
  EXPECT_EQ(TDictionnaireCouches::GetParTypeInfo<IModeCommit>().get(), mode.get());
  application.Finalize();
  // Finalize takes the entry out even though the test, not the application, had added it.
  EXPECT_FALSE(Recensee(IModeCommit::IID));
}

// The exclusive-use state as a test sets it.
class TEtatModeExclusifEssai : public TObjetInterfacable, public virtual IConsultationEtatModeExclusif {
  KS_CLASSE(TEtatModeExclusifEssai, TObjetInterfacable)
  KS_INTERFACES(IConsultationEtatModeExclusif)
 public:
  TEtatModeExclusifEssai(bool AConsultation, bool AExclusif)
      : TObjetInterfacable(true), FConsultation(AConsultation), FExclusif(AExclusif) {}
  bool ConsultationTemporaireAutorisee() override { return FConsultation; }
  bool ExclusifOn() override { return FExclusif; }

 private:
  bool FConsultation, FExclusif;
};

TEST_F(ApplicationCommune, IsModeExclusifInfoSelonLEtatPublie) {
  TApplicationCommuneEssai application;
  using I = TypeInfoModeExclusif;
  const I infos[] = {I::IME_PassageModeExclusifSupporte, I::IME_ExclusifOn, I::IME_ConsultationTemporaire,
                     I::IME_ChangementAutorise, I::IME_ChangementAutorisePourLesDroitsSeulement};
  // One published state and the answers expected, in the order of infos. When Publie is false the
  // two flags are not used, since no state object is made.
  struct TCas {
    const char* Etat;
    bool Publie, Consultation, Exclusif;
    bool Reponses[5];
  };
  // With both flags set, ExclusifOn is answered true and ConsultationTemporaire false: exclusive
  // use hides temporary consultation. The last two columns, the permissions to change, stay false
  // in all five cases.
  const TCas cas[] = {
      {"aucun état", false, true, true, {false, false, false, false, false}},
      {"ni l'un ni l'autre", true, false, false, {true, false, false, false, false}},
      {"consultation", true, true, false, {true, false, true, false, false}},
      {"exclusif", true, false, true, {true, true, false, false, false}},
      {"consultation et exclusif", true, true, true, {true, true, false, false, false}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Etat);
    if (c.Publie) {
      // The local pointer is gone before the questions are asked, so the entry in the dictionary
      // is what keeps the state alive.
      Ptr<IConsultationEtatModeExclusif> etat = Nouveau<TEtatModeExclusifEssai>(c.Consultation, c.Exclusif);
      TDictionnaireCouches::AjouterExtension(IConsultationEtatModeExclusif::IID, etat.get());
    }
    for (int i = 0; i < 5; ++i) EXPECT_EQ(application.IsModeExclusifInfo(infos[i]), c.Reponses[i]) << i;
    TDictionnaireCouches::SupprimerExtension(IConsultationEtatModeExclusif::IID);
  }
  EXPECT_TRUE(application.ChangeModeExclusif(true, QString(), true));
}

TEST_F(ApplicationCommune, ReserverInstancePrendLaPremierePlaceLibre) {
  TApplicationCommuneEssai application;
  const QString nom = QStringLiteral("KsReserve%1").arg(QCoreApplication::applicationPid());
  // False means that the name was free and that this very call took it, which is why
  // ReserverInstance finds it occupied afterwards.
  ASSERT_FALSE(InstanceDejaLancee(nom, {}));           // "X" is held
  // The last argument is the number of places: 1 allows just the bare name, 3 allows the name and
  // the same name followed by 2 or 3.
  EXPECT_FALSE(application.ReserverInstance(nom, {}, 1));  // only "X"
  EXPECT_TRUE(application.ReserverInstance(nom, {}, 3));   // takes "X2"
  EXPECT_TRUE(InstanceDejaLancee(nom + "2", {}));
  EXPECT_TRUE(application.ReserverInstance(nom, {}, 3));   // takes "X3"
  EXPECT_FALSE(application.ReserverInstance(nom, {}, 3));  // all three held
}

TEST_F(ApplicationCommune, LesErreursDeServiceMontrentLeTexteComplet) {
  TApplicationCommuneEssai application;
  application.Initialize();
  Ptr<IResultat> erreur = Nouveau<TErreur>("Base illisible");
  // A nested result becomes the detail part of the text: the main message comes first, then
  // "Détail :" and the child's own message.
  erreur->AjouterResultat(Ptr<IResultat>(Nouveau<TErreur>("Table 1")).get());
  application.SurErreurService(erreur.get());
  ASSERT_EQ(application.Messages->Appels.size(), 1u);
  EXPECT_EQ(application.Messages->Appels[0].Texte,
            "Erreur Base de données\r\n\r\nBase illisible\r\n\r\nDétail :\r\nTable 1");
  EXPECT_EQ(application.Messages->Appels[0].Titre, "Serveur KALOSTRENNIUM");
  application.Finalize();
}

TEST_F(ApplicationCommune, UnDossierCommunOuLOnNePeutEcrireArreteLeDemarrage) {
  // Nobody, not even the superuser, can make a folder there.
  TRacineDonnees::Definir(QStringLiteral("/proc/self/ks-essai"));
  TApplicationCommuneEssai application;
  try {
    application.Initialize();
    FAIL() << "Initialize went on";
  } catch (const Exception& E) {
    // The exception carries a short reason, whereas the folder concerned is named in the message
    // already shown to the user.
    EXPECT_EQ(E.Message(), "Droits insuffisants");
  }
  EXPECT_EQ(application.Messages->Erreurs(),
            QStringList({"Vous devez avoir les droits en écriture sur le dossier "
                         "\"/proc/self/ks-essai/Commun/QuarnSolvane/\" pour continuer."}));
  // Initialize stopped halfway; Finalize must still be callable and leave no message stack
  // registered.
  application.Finalize();
  EXPECT_FALSE(Recensee(IPileGestionMessageSimple::IID));
}

TEST_F(ApplicationCommune, LaCoucheGraphiqueInstalleLeGestionnaireDAssertions) {
  TApplicationCommuneEssai application;
  const TypeOptionAssert ancienne = OptionsLibrairies.assertions.asm_int_3;
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertDialogue;
  int boites = 0;
  // The box refers to a local counter, so it must be replaced before the test returns.
  TBoiteMessage ancienneBoite = DefinirBoiteMessage([&boites](const QString&, const QString&, uint32_t,
                                                              const TypeNomsBoutons&) {
    ++boites;
    return cReponseNon;
  });
  application.Initialize();
  // With the dialogue option, the installed handler asks through the box, and the answer No lets
  // execution go on instead of raising.
  EXPECT_NO_THROW(EchecAssertion("m", "f.cpp", 1, 0x10));
  EXPECT_EQ(boites, 1);
  application.Finalize();
  // The option still asks for a dialogue, yet the same failure raises again: the handler went away
  // with Finalize.
  EXPECT_THROW(EchecAssertion("m", "f.cpp", 1, 0x10), EAssertionFailed);
  DefinirBoiteMessage(ancienneBoite);
  OptionsLibrairies.assertions.asm_int_3 = ancienne;
}

TEST_F(ApplicationCommune, LaVerificationXmlPasse) {
  TApplicationCommuneEssai application;
  EXPECT_NO_THROW(application.VerifierServicesXml());
}

TEST(GestionnaireInterlocuteurs, RecenseParCleEtVideLesProxies) {
  Ptr<TGestionnaireInterlocuteurs> gestionnaire = Nouveau<TGestionnaireInterlocuteurs>();
  Ptr<test::TInterlocuteurTest> un = Nouveau<test::TInterlocuteurTest>();
  TListeProxiesServicesInvocables liste;
  TGestionnaireInvocateursMultiplesCS invocateurs;
  un->ListePropre = &liste;
  un->GestionnairePropre = &invocateurs;
  Ptr<test::TInterlocuteurTest> sansListes = Nouveau<test::TInterlocuteurTest>();
  gestionnaire->Recenser({1, 8}, un.get());
  // Keys are recorded one by one: 3 goes in, then 8 is found taken and raises. un now has the
  // three entries 1, 3 and 8.
  EXPECT_THROW(gestionnaire->Recenser({3, 8}, un.get()), EListError);
  gestionnaire->Recenser({5}, sansListes.get());
  Ptr<IInterlocuteur> trouve;
  EXPECT_TRUE(gestionnaire->Interlocuteur(8, trouve));
  EXPECT_EQ(trouve.get(), static_cast<IInterlocuteur*>(un.get()));
  EXPECT_TRUE(gestionnaire->Interlocuteur(3, trouve));  // the keys before the duplicate stay
  EXPECT_FALSE(gestionnaire->Interlocuteur(2, trouve));
  // trouve still held un from the lookup of 3; a failed lookup clears it.
  EXPECT_FALSE(trouve);
  trouve = {};
  gestionnaire->Vider();  // an interlocutor without lists is passed over
  // Keys 1, 3 and 8 all lead to un: the walk does not recognise an object it has already dealt
  // with.
  EXPECT_EQ(un->QuestionsListePropre, 3);  // once per entry
  EXPECT_EQ(un->QuestionsGestionnaire, 3);
  EXPECT_EQ(sansListes->QuestionsListePropre, 1);
  EXPECT_FALSE(gestionnaire->Interlocuteur(1, trouve));
  EXPECT_FALSE(gestionnaire->Interlocuteur(5, trouve));
}

}  // namespace
}  // namespace ks
