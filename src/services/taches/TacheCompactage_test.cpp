#include "services/taches/TacheCompactage.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/Minuteries.h"
#include "core/application/OptionsWrapper.h"
#include "core/objects/Exception.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "model/testing/ArchivesEssai.h"
#include "model/testing/NetBaseKSEssai.h"

namespace ks {
namespace {

class THorlogeCompactage : public test::THorlogeTest {
 public:
  QDateTime Maintenant() override { return FMaintenant.addMSecs(FTicks); }
};

// A task whose file sizes the test gives: the size measured, the size a
// rewrite leaves, rewrites that fail.
class TTacheCompactageEssai : public TTacheCompactage {
  KS_CLASSE(TTacheCompactageEssai, TTacheCompactage)
 public:
  using TTacheCompactage::TTacheCompactage;
  int64_t Taille = 0;
  int64_t TailleApres = 0;
  int Ecritures = 0;
  int Echecs = 0;
  int64_t TailleBase() override { return Taille; }

 protected:
  void EcrireBase() override {
    ++Ecritures;
    if (Echecs > 0) {
      --Echecs;
      throw Exception(QStringLiteral("Disque plein"));
    }
    Taille = TailleApres;
  }
};

// A persisted base over a real file, the journals recorded, the clock and
// the timers moved by the test.
struct TacheCompactageTest : ::testing::Test {
  QTemporaryDir Dossier;
  essai::TStandNetBaseKS Stand;
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};
  THorlogeCompactage Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};

  TacheCompactageTest() {
    DefinirHorloge(&Horloge);
    Stand.NetBase->CreerBase(Dossier.filePath(QStringLiteral("Lycee.kal")), {}, {}, nullptr);
    OptionsCommunProduits.tracetacheauto.compactagebase = true;
  }
  ~TacheCompactageTest() override {
    DefinirHorloge(nullptr);
    InitialiserOptionsCommunProduits();
  }
  Detenu<TTacheCompactageEssai> Tache(int64_t AReference) {
    auto tache = NouveauDetenu<TTacheCompactageEssai>(Stand.NetBase.get());
    tache->Taille = AReference;
    tache->SetActif(true);
    return tache;
  }
  // One period and its margin.
  void UneMinute() { Minuteries.Avancer(60000 + 3000); }
};

constexpr int64_t MiB = 1024 * 1024;
constexpr int64_t KiB = 1024;

// The reference is the size at activation; a rewrite when the file grew by
// more than 30 % or by more than 2 MiB, the size after it the new reference.
TEST_F(TacheCompactageTest, SeuilsDeDeclenchement) {
  struct Cas {
    int64_t reference;
    int64_t taille;
    bool reecrit;
  };
  const Cas cas[] = {
      {10 * MiB, 12 * MiB, false},           // neither 13 MiB nor 10 MiB + 2 MiB passed
      {10 * MiB, 12 * MiB + 1, true},        // 2 MiB and one byte more
      {100 * KiB, 133120, false},            // exactly 130 %
      {100 * KiB, 133121, true},             // one byte above 130 %, far below 2 MiB
      {3 * 1024 * MiB, 4 * 1024 * MiB, true},  // 64-bit sizes
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.taille);
    auto tache = Tache(c.reference);
    EXPECT_EQ(tache->TailleReference(), c.reference);
    tache->Taille = c.taille;
    tache->TailleApres = c.reference / 2;
    UneMinute();
    EXPECT_EQ(tache->Ecritures, c.reecrit ? 1 : 0);
    EXPECT_EQ(tache->TailleReference(), c.reecrit ? c.reference / 2 : c.reference);
    tache->SetActif(false);
    EXPECT_EQ(tache->TailleReference(), 0);
  }
}

// Once a day any change of size forces a rewrite, journalled with the
// option on; the same change later that day does not.
TEST_F(TacheCompactageTest, CompactageForceUneFoisParJour) {
  auto tache = Tache(10 * MiB);
  tache->Taille = 10 * MiB + 1;
  tache->TailleApres = 9 * MiB;
  UneMinute();
  EXPECT_EQ(tache->Ecritures, 0) << "the day of creation";
  tache->SetJourDernierCompactageForce(Today() - 1);
  UneMinute();
  EXPECT_EQ(tache->Ecritures, 1);
  EXPECT_EQ(tache->JourDernierCompactageForce(), Today());
  EXPECT_EQ(Journaux->Evenements,
            QStringList{QStringLiteral("Base | Informations | Tâche auto Compactage Base | Compactage base forcé ->"
                                       "Taille initiale 10240 ko Taille déclenchement 10240 ko Taille compactée 9216 ko")});
  tache->Taille = 9 * MiB + 1;
  UneMinute();
  EXPECT_EQ(tache->Ecritures, 1);

  // The option off: nothing journalled.
  OptionsCommunProduits.tracetacheauto.compactagebase = false;
  tache->Taille = 20 * MiB;
  UneMinute();
  EXPECT_EQ(tache->Ecritures, 2);
  EXPECT_EQ(Journaux->Evenements.size(), 1);
}

// A base that is not free (being read, being written, not loaded) is
// retried every 10 s and compacted once it is; the task holds nothing of it
// meanwhile.
TEST_F(TacheCompactageTest, BaseOccupeeReessayeeToutesLesDixSecondes) {
  struct Cas {
    const char* nom;
    int etat;
    bool occupeeSiActif;  // the state set makes the base busy (else: cleared)
  };
  const Cas cas[] = {
      {"being read", EtatNetBaseLecture, true},
      {"being written", EtatNetBaseEcriture, true},
      {"not loaded", EtatNetBaseChargee, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    auto tache = Tache(100 * KiB);
    tache->Taille = 200 * KiB;
    const auto occuper = [&](bool AOccupee) {
      if (AOccupee == c.occupeeSiActif)
        Stand.NetBase->ActiverEtat(c.etat);
      else
        Stand.NetBase->DesactiverEtat(c.etat);
    };
    occuper(true);
    UneMinute();
    EXPECT_EQ(tache->Ecritures, 0);
    ASSERT_TRUE(tache->MinuterieReessai()->Enabled());
    Minuteries.Avancer(10000);
    EXPECT_EQ(tache->Ecritures, 0);
    occuper(false);
    Minuteries.Avancer(10000);
    EXPECT_EQ(tache->Ecritures, 1);
    EXPECT_FALSE(tache->MinuterieReessai()->Enabled());
    tache->SetActif(false);
  }
}

// A failed rewrite is journalled as an anomaly and tried once more; the
// reference is measured again whatever came of it.
TEST_F(TacheCompactageTest, EchecDeLaReecritureJournaliseEtReessayeUneFois) {
  OptionsCommunProduits.tracetacheauto.compactagebase = false;
  auto tache = Tache(100 * KiB);
  tache->Taille = 200 * KiB;
  tache->TailleApres = 90 * KiB;
  tache->Echecs = 1;
  UneMinute();
  EXPECT_EQ(tache->Ecritures, 2);
  EXPECT_EQ(tache->TailleReference(), 90 * KiB);
  EXPECT_EQ(Journaux->Evenements,
            QStringList{QStringLiteral("Base | Anomalie | Echec du compactage de la base | Disque plein")});
  tache->Taille = 200 * KiB;
  tache->Echecs = 2;
  UneMinute();
  EXPECT_EQ(tache->Ecritures, 4) << "the second failure is not repeated";
  EXPECT_EQ(tache->TailleReference(), 200 * KiB);
  EXPECT_EQ(Journaux->Evenements.size(), 2);
}

// The real base: measured from its file and rewritten whole.
TEST_F(TacheCompactageTest, LaBaseReelleEstReecrite) {
  auto tache = NouveauDetenu<TTacheCompactage>(Stand.NetBase.get());
  tache->SetActif(true);
  const int64_t taille = QFileInfo(Stand.NetBase->NomFichier()).size();
  ASSERT_GT(taille, 0);
  EXPECT_EQ(tache->TailleReference(), taille);
  tache->SetTailleReference(1);
  UneMinute();
  EXPECT_EQ(tache->TailleReference(), QFileInfo(Stand.NetBase->NomFichier()).size());
  ASSERT_EQ(Journaux->Evenements.size(), 1);
  EXPECT_TRUE(Journaux->Evenements[0].startsWith(
      QStringLiteral("Base | Informations | Tâche auto Compactage Base | Taille initiale 0 ko Taille déclenchement ")));
  tache->SetActif(false);
}

}  // namespace
}  // namespace ks
