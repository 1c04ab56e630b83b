/*
 * Runs the product's application class through its start and stop on a temporary data folder, with
 * recording doubles in place of the system log and the message display. The fixture initializes
 * the application before each test and finalizes it afterwards, while a test that needs the
 * declared categories calls LancerApplication itself. Checks read what the doubles recorded, the
 * shared dictionary and the global termination flag. Since that state is global, the fixture or
 * the test that changes it puts it back.
 */
#include "core/produit/ApplicationKS.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/LancementADistance.h"
#include "core/application/MessagesSimples.h"
#include "core/application/RegistreApplication.h"
#include "core/diagnostics/Journaux.h"
#include "core/options/OptionsLibrairies.h"
#include "core/system/Horloge.h"
#include "core/system/JournalSysteme.h"
#include "core/testing/Affichage.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/FichiersTest.h"

namespace ks {
namespace {

using TDictionnaireProduit = TSingletonDictionnaireExtensions;

// The system log of these tests: records the events' identifiers and texts.
class TSortieSystemeKS : public TObjetInterfacable, public virtual ISortieJournalSysteme {
  KS_CLASSE(TSortieSystemeKS, TObjetInterfacable)
  KS_INTERFACES(ISortieJournalSysteme)
 public:
  TSortieSystemeKS() : TObjetInterfacable(true) {}
  // Answers true for whatever name is given, so the journals can be opened without a real system
  // log.
  bool Ouvrir(const QString&) override { return true; }
  bool Rapporter(uint32_t, uint32_t AMessageID, uint16_t, const QString& AMessage) override {
    // The first and third arguments are dropped, so tests can check only an event's identifier and
    // text, in order of arrival.
    Evenements.push_back({AMessageID, AMessage});
    return true;
  }
  void Fermer() override {}
  std::vector<std::pair<uint32_t, QString>> Evenements;
};

class TApplicationKSEssai : public TApplicationKS {
  KS_CLASSE(TApplicationKSEssai, TApplicationKS)
 public:
  // The temporary Ptr keeps the information object alive until the base constructor has returned.
  TApplicationKSEssai()
      : TApplicationKS(Ptr<IInformationApplication>(Nouveau<TInformationApplicationProvisoire>(
                                                        TypeGenreApplicationQuarn::GAQ_ServeurDonnees,
                                                        TypeVersion{13, 0, 2, 1}))
                           .get(),
                       nullptr) {}
  // Members are filled only after the base constructor ends; CreerJournaux reads Sortie later,
  // during Initialize, when it is set.
  Ptr<TSortieSystemeKS> Sortie = Nouveau<TSortieSystemeKS>();
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();

 protected:
  Ptr<IJournauxEvenements> CreerJournaux() override { return Nouveau<TJournaux>(Sortie.get()); }
  Ptr<IGestionMessageSimple> CreerGestionMessageSimple() override { return Messages; }
};

class ApplicationKS : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FTemp.isValid());
    // The data root is set before the application is built and initialized, so that anything
    // start-up writes below it lands in the temporary folder.
    TRacineDonnees::Definir(FTemp.path());
    FApplication = std::make_unique<TApplicationKSEssai>();
    FApplication->Initialize();
  }
  void TearDown() override {
    // Finalize needs the object alive, so it precedes reset; the registry and the data root are
    // cleared once the application no longer exists.
    FApplication->Finalize();
    FApplication.reset();
    TRegistreApplication::Finaliser();
    TRacineDonnees::Finaliser();
    // A critical error leaves this global flag set, and the next test would otherwise start as if
    // the application were already terminating.
    DefinirApplicationEnTerminaison(false);
  }
  // Declared before FApplication and therefore destroyed after it, so the folder outlasts the
  // application.
  QTemporaryDir FTemp;
  std::unique_ptr<TApplicationKSEssai> FApplication;
};

TEST_F(ApplicationKS, LesCategoriesDuProduitSontDeclareesDansLesDeuxJournaux) {
  FApplication->LancerApplication();
  Ptr<IJournauxEvenements> journaux = TDictionnaireProduit::GetParTypeInfo<IJournauxEvenements>();
  for (TypeGenreJournalEvenement genre : {TypeGenreJournalEvenement::GJE_HTML, TypeGenreJournalEvenement::GJE_Windows}) {
    Ptr<IJournalEvenements> journal = journaux->Journal(genre);
    // A fatal check, because the loop below dereferences the journal.
    ASSERT_TRUE(journal);
    for (const TypeCategorieJournalProduit& attendue : CategoriesJournalProduit) {
      SCOPED_TRACE(attendue.Cle);
      // Used here as a lookup, since the call hands back the category itself. Level 1 is the level
      // LancerApplication declared, so the call asks for no change.
      const TCategorie* categorie = journal->SetNiveauActivation(QString::fromUtf8(attendue.Cle), 1);
      ASSERT_NE(categorie, nullptr);
      EXPECT_EQ(categorie->FNom, QString::fromUtf8(attendue.Nom));
      EXPECT_EQ(categorie->FIDMessages, attendue.NumeroMessage);
      EXPECT_TRUE(categorie->FObligatoire);
      EXPECT_EQ(categorie->FNiveauActivationMax, 1u);
    }
  }
  // An event of the category "Base" reaches the system log with its number.
  journaux->EcrireEvenementJournaux("Base", RS_PrioriteInfo(), "Ouverture", "Base ouverte", 1);
  // Calling back() on an empty vector is undefined, so the test must stop here if nothing was
  // recorded.
  ASSERT_FALSE(FApplication->Sortie->Evenements.empty());
  // Only the last event is compared, which leaves room for events recorded earlier. The expected 2
  // is the message number of the "Base" row.
  EXPECT_EQ(FApplication->Sortie->Evenements.back().first, 2u);
  // Ties the literal 2 above to the second row of the table. The std::string makes this a
  // comparison of characters, not of addresses.
  EXPECT_EQ(CategoriesJournalProduit[1].Cle, std::string("Base"));
}

TEST_F(ApplicationKS, UneErreurCritiqueSansMessageEstJournaliseeEtTermine) {
  FApplication->LancerApplication();
  // The empty message skips the display, so no call is recorded, and it fills "%2" with nothing:
  // the journal text ends in ("Base perdue", "").
  AfficherErreurCritiqueEtTerminerApplication("Base perdue", {});
  EXPECT_TRUE(FApplication->Messages->Appels.empty());
  ASSERT_FALSE(FApplication->Sortie->Evenements.empty());
  EXPECT_EQ(FApplication->Sortie->Evenements.back().first, 10u);  // "Application"
  EXPECT_TRUE(FApplication->Sortie->Evenements.back().second.contains(
      "Arrêt de l'application pour erreur critique (\"Base perdue\", \"\")"))
      << FApplication->Sortie->Evenements.back().second.toStdString();
  const QString journalHtml =
      TDictionnaireProduit::GetParTypeInfo<IJournauxEvenements>()->NomFichierJournal(TypeGenreJournalEvenement::GJE_HTML);
  // The fragment searched for has no quotes or accents, so the check does not depend on how the
  // HTML file writes them.
  EXPECT_TRUE(QString::fromUtf8(test::LireFichier(journalHtml)).contains("pour erreur critique"));
  EXPECT_TRUE(ApplicationEnTerminaison());
}

TEST_F(ApplicationKS, UneErreurCritiqueTermineMemeSansJournauxNiAffichage) {
  // Starting from a cleared flag, the last check can pass only if this critical error sets it.
  DefinirApplicationEnTerminaison(false);
  // Makes the lookup inside the critical stop fail, so its journalling is skipped. TearDown
  // removes the same identifier again through Finalize, so removing an absent entry must be
  // accepted.
  TDictionnaireProduit::SupprimerExtension(IJournauxEvenements::IID);
  AfficherErreurCritiqueEtTerminerApplication("Titre", "Disque plein");
  ASSERT_EQ(FApplication->Messages->Appels.size(), 1u);
  EXPECT_EQ(FApplication->Messages->Appels[0].Texte, "Disque plein");
  EXPECT_EQ(FApplication->Messages->Appels[0].Titre, "Titre");
  EXPECT_TRUE(ApplicationEnTerminaison());
}

TEST_F(ApplicationKS, LeTitreDitLeLancementADistance) {
  const bool simuler = OptionsLibrairies.LancementADistance.Simuler;
  struct TCas {
    bool CopieLocale, Distant;
    const char* Suffixe;
  };
  // The four combinations of the two conditions; the last one shows that the suffixes add up, the
  // one for the start coming first.
  const TCas cas[] = {{false, false, ""},
                      {true, false, " - Lancé à distance"},
                      {false, true, " - Lancé à distance *"},
                      {true, true, " - Lancé à distance - Lancé à distance *"}};
  const QString titre = Ptr<IInformationApplication>(TDictionnaireProduit::GetParTypeInfo<IInformationApplication>())
                            ->LibelleVersionProduit({13, 0, 2, 1}, 4, cLibelleAvecTitre | cLibelleAvecChaineVS);
  // With an empty title the comparisons below would check the suffixes alone.
  EXPECT_FALSE(titre.isEmpty());
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Suffixe);
    test::TLigneDeCommandeTest ligne(c.CopieLocale ? QStringList{"/opt/ks/KsServeur", "-CopieLocale"}
                                                   : QStringList{"/opt/ks/KsServeur"});
    OptionsLibrairies.LancementADistance.Simuler = c.Distant;
    // Drops what the singleton holds from the previous case, so it must come after the command
    // line and the option are set and before the title is asked for.
    TSingletonLancementADistance::Finaliser();
    EXPECT_EQ(FApplication->StrTitreApplicationKS(), titre + QString::fromUtf8(c.Suffixe));
  }
  // A failed EXPECT does not leave the test, so the saved option is restored after a mismatch too;
  // the singleton is then reset so that later tests do not inherit the last case.
  OptionsLibrairies.LancementADistance.Simuler = simuler;
  TSingletonLancementADistance::Finaliser();
}

// Any server number gets the same refusal, as the base methods ignore their argument. The final
// check accepts any exception, whether from fetching the application or from the cast.
TEST_F(ApplicationKS, LesRaccourcisDeServeursNeSontPasFaitsACeNiveau) {
  EXPECT_EQ(FApplication->CreerRaccourciServeurDonnees(1), TypeRetourCreationRaccourci::ECR_EchecCreation);
  EXPECT_EQ(FApplication->CreerRaccourciServeurSecondaire(1), TypeRetourCreationRaccourci::ECR_EchecCreation);
  // Not the held application: the cast refuses.
  EXPECT_ANY_THROW(TApplicationKS::GetApplicationKS());
}

}  // namespace
}  // namespace ks
