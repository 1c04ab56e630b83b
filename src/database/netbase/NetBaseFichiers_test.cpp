// A persisted base on real base files: created, saved, changed through
// commands appended to its journal, closed and opened again; opened beside
// another process that holds its file; copied and saved under another name.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/system/Fichiers.h"
#include "core/testing/FichiersTest.h"
#include "database/base/BaseXi.h"
#include "database/commandes/CommandesModifications.h"
#include "database/netbase/NetBaseLecture.h"
#include "database/formats/NetDatabaseFormatter.h"
#include "core/system/OuvertureFichierBase.h"
#include "database/resultats/ResultatsNetBase.h"
#include "core/testing/DetenteurFichierEssai.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"

namespace ks {
namespace netbasefichiers_test {
using essai::TBaseEssai;
using essai::TTableSalles;
using essai::TypeSalle;
using M = TypeModeOuvertureFichier;

// The instanciator of the disk bases of the base file's tests, with the
// default lock modes in Modes.
class TInstanciateurFichiersEssai : public essai::TInstanciateurFichierDisque {
  KS_CLASSE(TInstanciateurFichiersEssai, essai::TInstanciateurFichierDisque)
 public:
  // LireBaseDepuisFichiers and CreerFichierBase fall back on this list when the caller gives no
  // modes, so a test that passes {} opens its file in GOF_LectureEcriture.
  std::vector<M> Modes{M::GOF_LectureEcriture};
  std::vector<M> ModesOuverture() override { return Modes; }
};

// That disk base; its working copies are of its class.
class TNetBaseFichiersEssai : public essai::TNetBaseFichierDisque {
  KS_CLASSE(TNetBaseFichiersEssai, essai::TNetBaseFichierDisque)
 public:
  using essai::TNetBaseFichierDisque::TNetBaseFichierDisque;

 protected:
  Detenu<TNetBase> NouvelleBaseMemeClasse(int32_t ATousDroits, TGestionnaireInvocateursMultiples* AGestionnaire,
                                          TCustomInstanciateurBase* AInstanciateur, uint32_t AFlags,
                                          TBaseXi* ABaseXi) override {
    return NouveauDetenu<TNetBaseFichiersEssai>(ATousDroits, AGestionnaire, AInstanciateur, AFlags, ABaseXi);
  }
};

// Keeps the lock notifications as text, in the order received, so that one list comparison checks
// which modes were refused, what was announced next and which mode was obtained.
class TGestionVerrouillageFichiers : public TObjetInterfacable, public virtual IGestionResultatVerrouillageFichier {
  KS_CLASSE(TGestionVerrouillageFichiers, TObjetInterfacable)
  KS_INTERFACES(IGestionResultatVerrouillageFichier)
 public:
  TGestionVerrouillageFichiers() : TObjetInterfacable(true) {}
  QStringList Recus;
  void ModeEchoue(TNetBase*, M AMode, IFichierNetBase*, bool ASuivant, M AModeSuivant) override {
    // A refusal reads "echec mode 1 next" when another mode follows and "echec mode 0 next" after
    // the last one, where OuvrirFichier passes GOF_Aucun as the next mode.
    Recus << QStringLiteral("echec %1 %2 %3").arg(int(AMode)).arg(ASuivant).arg(int(AModeSuivant));
  }
  void ModeObtenu(TNetBase*, M AMode) override { Recus << QStringLiteral("obtenu %1").arg(int(AMode)); }
};

// One side: an in-memory base and its persisted base on the files of Dossier.
struct CoteFichiers {
  std::unique_ptr<TBaseEssai> BaseXi = NouvelleBaseXi<TBaseEssai>();
  Ptr<TInstanciateurFichiersEssai> Instanciateur = Nouveau<TInstanciateurFichiersEssai>();
  // Declared last because it is built from the raw pointers of the two members above, which must
  // exist before it and outlive it.
  Detenu<TNetBaseFichiersEssai> Base =
      NouveauDetenu<TNetBaseFichiersEssai>(0, nullptr, Instanciateur.get(), 0u, BaseXi.get());

  // The persisted base goes first, while the instanciator and the in-memory base it was given
  // still exist.
  ~CoteFichiers() { Base.reset(); }
  TNetXi* Salles() const { return static_cast<TNetXi*>(Base->GetNetDonneeParNom(QStringLiteral("SALLES"))); }
  TNetXi* Amphis() const { return static_cast<TNetXi*>(Base->GetNetDonneeParNom(QStringLiteral("AMPHIS"))); }
  // "ident:name:capacity" of every record of both tables.
  QStringList Contenu() const {
    // The line starts with the table's class name, so a record that moved from one table to the
    // other changes the text. The order also counts: SALLES first, then AMPHIS, each in the order
    // of Numeros().
    QStringList lignes;
    for (TTableSalles* table : {static_cast<TTableSalles*>(BaseXi->Salles), static_cast<TTableSalles*>(BaseXi->Amphis)})
      for (uint32_t n : table->Numeros())
        lignes << QStringLiteral("%1 %2:%3:%4")
                      .arg(table->ClassName())
                      .arg(table->Lire(n).Ident)
                      .arg(table->Lire(n).Nom)
                      .arg(table->Lire(n).Capacite);
    return lignes;
  }
};

uint32_t CreerSalleFichiers(TNetXi* ADescripteur, const QString& ANom, int32_t ACapacite) {
  TypeSalle salle{0, ANom, ACapacite};
  // The number returned is the one AjouterCommandeFichiers needs to name the record in a command.
  return ADescripteur->Creer(&salle);
}

// Appends to the base file the command of ANumero's AAction, as the journal does.
void AjouterCommandeFichiers(TNetBase* ABase, TNetXi* ADescripteur, uint32_t ANumero, TypeActionNetXi AAction) {
  Ptr<TCommandeModificationArticleElementaire> commande =
      Nouveau<TCommandeModificationArticleElementaire>(ADescripteur, ANumero, AAction);
  TypeCommandeSerialisee serialisee;
  // The command is serialised by the base's own reader-writer and handed straight to the file
  // object, so the file receives it without a call to Enregistrer.
  ABase->LectureEcritureCommandes()->SerialiserCommande(commande.get(), serialisee);
  Ptr<IResultat> erreur;
  ABase->GetFichierNetBase()->EcrireCommandes({serialisee}, erreur);
  // An ASSERT leaves this helper alone, not the test that called it; the test goes on with a
  // failure recorded. The message is built only on failure, so a null erreur is not dereferenced.
  ASSERT_FALSE(erreur) << erreur->GetMessage().toStdString();
}

class NetBaseSurDisqueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Dossier.isValid());
    Chemin = Dossier.path() + QStringLiteral("/Plan.kal");
  }

  // A new base on Chemin with rooms A (10), B (20) and lecture hall C (300).
  void Creer(CoteFichiers& ACote) {
    // An EResultat is turned into a test failure that shows its full text, parts joined by " / ",
    // instead of an exception without detail.
    try {
      CreerSansTrace(ACote);
    } catch (EResultat& e) {
      FAIL() << MessageResultatComplet(e.GetResultat().get(), true, QStringLiteral(" / ")).toStdString();
    }
  }
  void CreerSansTrace(CoteFichiers& ACote) {
    // The callback fills the in-memory base before the file exists: CreerBase calls it through
    // CreerNouvelleBase, then saves, empties and reads back. What the tests see after this call
    // therefore comes from the file.
    ACote.Base->CreerBase(Chemin, {}, [](TNetBase* ABase) {
      // The cast holds because CreerNouvelleBase passes the base being created, which is the Base
      // of CoteFichiers.
      auto* base = static_cast<TNetBaseFichiersEssai*>(ABase);
      CreerSalleFichiers(static_cast<TNetXi*>(base->GetNetDonneeParNom(QStringLiteral("SALLES"))), "A", 10);
      CreerSalleFichiers(static_cast<TNetXi*>(base->GetNetDonneeParNom(QStringLiteral("SALLES"))), "B", 20);
      CreerSalleFichiers(static_cast<TNetXi*>(base->GetNetDonneeParNom(QStringLiteral("AMPHIS"))), "C", 300);
    }, nullptr);
  }

  essai::InformationApplicationEssai Information;  // the program: 6.0.0.1
  // A fixture member outlives the locals of the test body, so the bases declared in a test are
  // destroyed before the folder is removed.
  QTemporaryDir Dossier;
  QString Chemin;
};

TEST_F(NetBaseSurDisqueTest, UneBaseCreeeModifieeParSonJournalFermeePuisRouverteEstEgale) {
  QStringList attendu;
  {
    // The block ends before relue opens the same path, so the first base and its hold on the file
    // are gone by then.
    CoteFichiers cote;
    Creer(cote);
    ASSERT_TRUE(cote.Base->EstChargee());
    ASSERT_TRUE(TFile::Exists(Chemin));
    EXPECT_EQ(cote.Base->ModeOuverture(), M::GOF_LectureEcriture);
    EXPECT_EQ(cote.Contenu().size(), 3);
    // Changes through commands appended to the journal, then flushed.
    const uint32_t d = CreerSalleFichiers(cote.Salles(), "D", 40);
    AjouterCommandeFichiers(cote.Base.get(), cote.Salles(), d, TypeActionNetXi::Creation);
    // 0 stands for "not found" and is checked after the loop, before the number is used in a
    // command.
    uint32_t b = 0;
    for (uint32_t n : cote.BaseXi->Salles->Numeros())
      if (cote.BaseXi->Salles->Lire(n).Nom == QStringLiteral("B")) b = n;
    ASSERT_NE(b, 0u);
    // The deletion command is built and appended while record B still exists in the table; the
    // table itself is changed on the next line.
    AjouterCommandeFichiers(cote.Base.get(), cote.Salles(), b, TypeActionNetXi::Suppression);
    cote.Salles()->Supprimer(b);
    cote.Base->ViderTampons();
    // Starting from A, B and C, adding D and deleting B leaves A, D and C. That is three lines
    // again, so the test compares contents and not sizes.
    attendu = cote.Contenu();
    cote.Base->Fermer();
  }
  CoteFichiers relue;
  Ptr<IResultat> erreur;
  relue.Base->LireBaseDepuisFichiers(Chemin, {}, erreur, nullptr, nullptr, nullptr);
  EXPECT_FALSE(erreur) << erreur->GetMessage().toStdString();
  EXPECT_EQ(relue.Contenu(), attendu);
  EXPECT_TRUE(relue.Base->EstChargee());

  // A save writes the journal into the data: read again, the same content.
  relue.Base->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  // Closed before encore reads the same path, so that the last comparison is made on what the save
  // left on the disk.
  relue.Base->Fermer();
  CoteFichiers encore;
  encore.Base->LireBaseDepuisFichiers(Chemin, {}, erreur, nullptr, nullptr, nullptr);
  EXPECT_EQ(encore.Contenu(), attendu);
}

TEST_F(NetBaseSurDisqueTest, UnFichierTenuParUnAutreProcessusSOuvreEnLectureSeule) {
  {
    CoteFichiers cote;
    Creer(cote);
  }
  // Holds the file open in read-write for the rest of the test, so the exclusive mode asked for
  // below is refused.
  essai::TDetenteurFichier autre(Chemin, M::GOF_LectureEcriture);
  ASSERT_TRUE(autre.Ouvert());
  CoteFichiers cote;
  Ptr<TGestionVerrouillageFichiers> gestion = Nouveau<TGestionVerrouillageFichiers>();
  Ptr<IResultat> erreur;
  // The modes are tried in this order. The first is refused and announces the second as next, the
  // second succeeds, hence exactly two notifications.
  cote.Base->LireBaseDepuisFichiers(Chemin, {M::GOF_LectureEcritureExclusive, M::GOF_LectureSeule}, erreur,
                                    gestion.get(), nullptr, nullptr);
  EXPECT_EQ(gestion->Recus,
            (QStringList{QStringLiteral("echec %1 1 %2").arg(int(M::GOF_LectureEcritureExclusive)).arg(int(M::GOF_LectureSeule)),
                         QStringLiteral("obtenu %1").arg(int(M::GOF_LectureSeule))}));
  EXPECT_EQ(cote.Base->ModeOuverture(), M::GOF_LectureSeule);
  EXPECT_EQ(cote.Contenu().size(), 3);
}

TEST_F(NetBaseSurDisqueTest, LesParametresSeulsSeLisentSansChargerLaBase) {
  {
    CoteFichiers cote;
    Creer(cote);
  }
  CoteFichiers cote;
  // A missing path answers false before the base is touched, so the same object serves for the
  // next call.
  EXPECT_FALSE(cote.Base->LireParametresSeuls(Dossier.path() + QStringLiteral("/Absent.kal")));
  EXPECT_TRUE(cote.Base->LireParametresSeuls(Chemin));
  EXPECT_EQ(cote.Base->ModeOuverture(), M::GOF_LectureSeule);
  // Reading the parameters empties the base and reads no records, so the loaded state is not set
  // and both tables stay empty.
  EXPECT_FALSE(cote.Base->EstChargee());
  EXPECT_TRUE(cote.Contenu().isEmpty());
  // This file exists but holds no known format; the exception raised inside is turned into false.
  test::EcrireFichier(Dossier.path() + QStringLiteral("/Faux.kal"), "pas une base");
  EXPECT_FALSE(cote.Base->LireParametresSeuls(Dossier.path() + QStringLiteral("/Faux.kal")));
  // A copy under another extension (a backup's) is read as it is named.
  const QString copie = Dossier.path() + QStringLiteral("/Copie.sauv");
  ASSERT_TRUE(QFile::copy(Chemin, copie));
  // The commit file goes with the base file whenever there is one, under the name derived from the
  // copy.
  if (QFile::exists(Chemin + QStringLiteral(".commits")))
    ASSERT_TRUE(QFile::copy(Chemin + QStringLiteral(".commits"), copie + QStringLiteral(".commits")));
  CoteFichiers autre;
  EXPECT_TRUE(autre.Base->LireParametresSeuls(copie));
  EXPECT_EQ(autre.Base->NomFichier(), copie);
}

TEST_F(NetBaseSurDisqueTest, UneCopieEtUnEnregistrementSousUnAutreNomSeRelisentEgaux) {
  CoteFichiers cote;
  Creer(cote);
  // Taken before E is added, so it describes the content of both copies and of the original file.
  const QStringList attendu = cote.Contenu();
  const QString copie = Dossier.path() + QStringLiteral("/Copie.kal");
  // CopierBase answers an error result, so false means the copy succeeded.
  EXPECT_FALSE(cote.Base->CopierBase(copie, true));
  // A copy keeps the extension it is given.
  const QString secours = Dossier.path() + QStringLiteral("/Secours.sauv");
  EXPECT_FALSE(cote.Base->CopierBase(secours, false));
  // The two copies are compared byte for byte: neither the extension nor the second argument may
  // change what is written.
  EXPECT_EQ(test::LireFichier(secours), test::LireFichier(copie));
  const QString neuf = Dossier.path() + QStringLiteral("/Neuf.kal");
  Ptr<IResultat> erreur;
  cote.Base->EnregistrerSous(neuf, {}, erreur, nullptr, true, 0, 0, 0, nullptr);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(cote.Base->NomFichier(), neuf);
  EXPECT_TRUE(cote.Base->GetFichierNetBase()->EstOuvert());
  // The base goes on with its new file: a change lands there.
  CreerSalleFichiers(cote.Salles(), "E", 50);
  cote.Base->Enregistrer(0, 0, erreur, 0, nullptr, 0);
  const QStringList apres = cote.Contenu();
  // The base lets go of its files before they are read again below.
  cote.Base.reset();
  // Record E was added after the change of file, so it must be found in Neuf.kal alone: four lines
  // there, three in the copy and three in the original.
  for (const auto& [nom, contenu] : {std::pair{copie, attendu}, std::pair{neuf, apres}, std::pair{Chemin, attendu}}) {
    SCOPED_TRACE(nom.toStdString());
    CoteFichiers relue;
    relue.Base->LireBaseDepuisFichiers(nom, {}, erreur, nullptr, nullptr, nullptr);
    EXPECT_EQ(relue.Contenu(), contenu);
  }
}

}  // namespace netbasefichiers_test
}  // namespace ks
