#include "database/fichier/FichierNetBase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>

#include "core/application/Progression.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/testing/FichiersTest.h"
#include "core/testing/FormateursTest.h"
#include "core/testing/ProgressionTest.h"
#include "database/base/BaseXi.h"
#include "core/system/CompresseurLibzip.h"
#include "database/fichier/FichierReseau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/testing/FichierNetBaseDisqueEssai.h"

namespace ks {
namespace fichier_net_base_test {

using essai::CoteFichierDisque;
using essai::InformationApplicationEssai;
using test::EcrireFichier;
using test::LireFichier;
using test::MessageDe;

// Every message of AErreur and its descendants, one a line.
QString MessagesErreur(const Ptr<IResultat>& AErreur) {
  if (!AErreur) return {};
  QStringList lignes{AErreur->GetMessage()};
  for (const Ptr<IResultat>& e : AErreur->GetTousLesResultats()) lignes << e->GetMessage();
  return lignes.join('\n');
}

// The bytes a bench's formatter wrote.
QByteArray OctetsDe(const test::Banc<TBinaryFormatter>& ABanc) {
  return QByteArray(reinterpret_cast<const char*>(ABanc.flux->Memory()), qsizetype(ABanc.flux->Size()));
}

QByteArray Entier32(uint32_t AValeur) {
  const char octets[4] = {char(AValeur), char(AValeur >> 8), char(AValeur >> 16), char(AValeur >> 24)};
  return QByteArray(octets, 4);
}

// Counts what a read or a write reports.
using TProgressionEssai = test::TProgressionTest;

// A data item whose writing raises.
class TDonneeQuiRaise : public TCustomNetDonnee {
  KS_CLASSE(TDonneeQuiRaise, TCustomNetDonnee)
 public:
  using TCustomNetDonnee::TCustomNetDonnee;
  void LireEntete(IFormatter*, Ptr<IResultat>&) override {}
  void LireDonnees(IFormatter*, Ptr<IResultat>&) override {}
  void EcrireEntete(IFormatter*, Ptr<IResultat>&) override { throw EWriteError(QStringLiteral("disque débranché")); }
  void EcrireDonnees(IFormatter*, Ptr<IResultat>&) override {}
};

// A base file whose whole saves meet a full disk after Limite bytes.
class TFichierNetBaseDisquePlein : public TFichierNetBase {
  KS_CLASSE(TFichierNetBaseDisquePlein, TFichierNetBase)
 public:
  using TFichierNetBase::TFichierNetBase;
  int64_t Limite = -1;  // -1: no limit

 protected:
  std::unique_ptr<TFileStream> CreerFichierRemplacement(const QString& ANom, TypeModeOuvertureFichier AMode) override {
    if (Limite < 0) return TFichierNetBase::CreerFichierRemplacement(ANom, AMode);
    return std::make_unique<test::TFluxFichierDefaillant>(ANom, TypeOuvertureFichier::ofCreation,
                                                          TypePartageFichier::pfRefusEcriture, Limite);
  }
};

class FichierNetBaseTest : public ::testing::Test {
 protected:
  QString Chemin(const QString& ANom) const { return Dossier.filePath(ANom); }
  // A base file of rooms A 10 and Bé 20 saved under ANom, still open in the side.
  std::unique_ptr<CoteFichierDisque> BaseSauvee(const QString& ANom = QStringLiteral("Base.kal")) {
    auto cote = std::make_unique<CoteFichierDisque>(Chemin(ANom));
    cote->Ajouter(QStringLiteral("A"), 10);
    cote->Ajouter(QStringLiteral("Bé"), 20);
    Ptr<IResultat> erreur;
    cote->fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
    cote->fichier->Ecrire(nullptr, nullptr, erreur);
    EXPECT_EQ(MessagesErreur(erreur), QString());
    return cote;
  }
  // The file ANom read into a new base; its answered errors in AErreur.
  std::unique_ptr<CoteFichierDisque> BaseLue(const QString& ANom, Ptr<IResultat>& AErreur) {
    auto cote = std::make_unique<CoteFichierDisque>(Chemin(ANom));
    cote->fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false, AErreur);
    if (!AErreur) cote->fichier->Lire(nullptr, nullptr, AErreur);
    return cote;
  }
  QStringList FichiersDuDossier() const { return QDir(Dossier.path()).entryList(QDir::Files | QDir::Hidden); }

  InformationApplicationEssai Information;
  QTemporaryDir Dossier;
};

TEST_F(FichierNetBaseTest, LeNomPrendLExtensionDuFichierOuLaSienneSelonLeDrapeau) {
  struct Cas {
    const char* nom;
    bool prendre;
    const char* attendu;
    const char* extension;
  };
  for (const Cas& c : {Cas{"/d/Base", false, "/d/Base.kal", ".kal"}, Cas{"/d/Base.txt", false, "/d/Base.kal", ".kal"},
                       Cas{"/d/Base.profils", true, "/d/Base.profils", ".profils"},
                       Cas{"/d.x/Base", true, "/d.x/Base.kal", ".kal"}, Cas{"", true, "/d/Avant.kal", ".kal"}}) {
    CoteFichierDisque cote(QStringLiteral("/d/Avant"));
    cote.fichier->SetNomFichier(QString::fromUtf8(c.nom), c.prendre);
    EXPECT_EQ(cote.fichier->GetNomFichier(), QString::fromUtf8(c.attendu)) << c.nom;
    EXPECT_EQ(cote.fichier->GetExtension(), QString::fromUtf8(c.extension)) << c.nom;
  }
  CoteFichierDisque cote(QStringLiteral("/d/Base.kal"));
  cote.fichier->SetExtension(QStringLiteral(".profils"));
  EXPECT_EQ(cote.fichier->GetNomFichier(), QStringLiteral("/d/Base.profils"));
}

TEST_F(FichierNetBaseTest, LaBaseSauveeSeRelitAvecLesNomsDeClassesEtLaProgression) {
  auto source = BaseSauvee();
  EXPECT_TRUE(source->fichier->EstOuvert());
  EXPECT_FALSE(source->fichier->CommandesEcrites());
  const QByteArray octets = LireFichier(Chemin("Base.kal"));
  ASSERT_GE(octets.size(), 2);
  EXPECT_EQ(uint8_t(octets[0]) | (uint8_t(octets[1]) << 8), essai::SignatureFichierEssai);

  CoteFichierDisque cible(Chemin("Base.kal"));
  Ptr<IResultat> erreur;
  cible.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false, erreur);
  ASSERT_FALSE(erreur);
  QStringList classes;
  Ptr<TProgressionEssai> progression = Nouveau<TProgressionEssai>();
  cible.fichier->Lire(&classes, progression.get(), erreur);
  EXPECT_EQ(MessagesErreur(erreur), QString());
  EXPECT_EQ(cible.Noms(), source->Noms());
  EXPECT_EQ(cible.base->Identifiant(), source->base->Identifiant());
  EXPECT_EQ(classes, QStringList({"TTableSalles", "TTableAmphis"}));
  EXPECT_EQ(progression->Valeur, 2u);
  // The file's size, plus nothing for a binary formatter.
  EXPECT_EQ(cible.fichier->Taille(), octets.size());
}

TEST_F(FichierNetBaseTest, LesCommandesAjouteesSontRejoueesEtUneSauvegardeLesEfface) {
  auto source = BaseSauvee();
  const QByteArray sauvegarde = LireFichier(Chemin("Base.kal"));
  source->AjouterParCommande(QStringLiteral("C"), 30, ActionsCommandeToutes, false);
  EXPECT_TRUE(source->fichier->CommandesEcrites());
  // A command that is only sent to clients appends nothing, yet counts as written.
  source->fichier->ForcerEcriture();
  EXPECT_FALSE(source->fichier->CommandesEcrites());
  const int64_t avant = TFile::GetSize(Chemin("Base.kal"));
  source->AjouterParCommande(QStringLiteral("D"), 40, {TypeActionCommandeSerialisee::ACS_DiffusionClient}, false);
  EXPECT_TRUE(source->fichier->CommandesEcrites());
  EXPECT_EQ(TFile::GetSize(Chemin("Base.kal")), avant);
  EXPECT_GT(avant, sauvegarde.size());

  Ptr<IResultat> erreur;
  auto lue = BaseLue("Base.kal", erreur);
  EXPECT_EQ(MessagesErreur(erreur), QString());
  EXPECT_EQ(lue->Noms(), QStringList({"1:A:10", "2:Bé:20", "3:C:30"}));
  EXPECT_TRUE(lue->base->EtatActif(EtatNetBaseEcritureDebutee));

  // Saving the base again: the file ends after the last DATA block.
  source->Salles()->Supprimer(source->baseXi->Salles->NumeroDepuisIdent(4));
  source->fichier->Ecrire(nullptr, nullptr, erreur);
  auto relue = BaseLue("Base.kal", erreur);
  EXPECT_EQ(relue->Noms(), QStringList({"1:A:10", "2:Bé:20", "3:C:30"}));
  EXPECT_FALSE(relue->base->EtatActif(EtatNetBaseEcritureDebutee));
}

// The image of a save is kept for the next one: a base saved again after it
// shrank or grew, or a full disk met in between, writes exactly what it holds.
TEST_F(FichierNetBaseTest, LImageGardeeDUneSauvegardeALAutreNEcritQueLaBase) {
  Ptr<TFichierNetBaseDisquePlein> fichier;
  CoteFichierDisque source(Chemin("Base.kal"), [&fichier](TNetBase* ABase) {
    fichier = Nouveau<TFichierNetBaseDisquePlein>(ABase, nullptr, QStringLiteral(".kal"));
    return fichier;
  });
  for (int i = 0; i < 300; ++i) source.Ajouter(QStringLiteral("Salle %1").arg(i), i);
  Ptr<IResultat> erreur;
  source.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  // Each step changes the rooms, then saves; the file read back holds exactly them.
  const std::function<void()> etapes[] = {
      [] {},
      [&] {  // 250 rooms fewer: the tail of the larger image kept must not follow
        for (uint32_t ident = 1; ident <= 250; ++ident)
          source.Salles()->Supprimer(source.baseXi->Salles->NumeroDepuisIdent(ident));
      },
      [&] {  // a save refused by a full disk half-way, then one that passes
        fichier->Limite = 100;
        QString classe;
        MessageDe([&] { source.fichier->Ecrire(nullptr, nullptr, erreur); }, &classe);
        EXPECT_EQ(classe, "EExceptionEcritureFichierPhysique");
        fichier->Limite = -1;
      },
      [&] {  // 2,000 rooms more: the image outgrows the one kept
        for (int i = 0; i < 2000; ++i) source.Ajouter(QStringLiteral("Nouvelle %1").arg(i), i);
      },
  };
  int etape = 0;
  for (const auto& changer : etapes) {
    SCOPED_TRACE(etape++);
    changer();
    source.fichier->Ecrire(nullptr, nullptr, erreur);
    ASSERT_EQ(MessagesErreur(erreur), QString());
    const QByteArray octets = LireFichier(Chemin("Base.kal"));
    auto lue = BaseLue("Base.kal", erreur);
    EXPECT_EQ(MessagesErreur(erreur), QString());
    EXPECT_EQ(lue->Noms(), source.Noms());
    // The same base saved again writes the same bytes.
    source.fichier->Ecrire(nullptr, nullptr, erreur);
    EXPECT_EQ(LireFichier(Chemin("Base.kal")), octets);
  }
  EXPECT_EQ(source.Noms().size(), 2050);
}

TEST_F(FichierNetBaseTest, UneCommandeNonAppliqueeEstRepondueEtLaBaseEstAVerifier) {
  auto source = BaseSauvee();
  // The creation of room 1 again: it exists already when replayed.
  std::vector<TypeCommandeSerialisee> commandes(1);
  source->Commande(1, TypeActionNetXi::Creation, commandes[0]);
  source->AjouterParCommande(QStringLiteral("C"), 30);
  Ptr<IResultat> erreur;
  source->fichier->EcrireCommandes(commandes, erreur);
  source->fichier->ForcerEcriture();

  auto lue = BaseLue("Base.kal", erreur);
  const QString messages = MessagesErreur(erreur);
  EXPECT_TRUE(messages.contains("TNetFichier.Lire : Erreur de lecture " + Chemin("Base.kal"))) << qPrintable(messages);
  EXPECT_TRUE(messages.contains("Commande n° 2 (TCommandeModificationArticleElementaire) non appliquée")) << qPrintable(messages);
  // The command before it was replayed.
  EXPECT_EQ(lue->Noms(), QStringList({"1:A:10", "2:Bé:20", "3:C:30"}));
  EXPECT_TRUE(lue->baseXi->MarqueePourVerification());
}

TEST_F(FichierNetBaseTest, LesCommandesDUneBaseConvertieNeSontPasRejouees) {
  auto source = BaseSauvee();
  source->AjouterParCommande(QStringLiteral("C"), 30);
  source.reset();
  // The data version of the file: 5.0.0.1, older than the program's 6.0.0.
  QByteArray octets = LireFichier(Chemin("Base.kal"));
  ASSERT_EQ(uint8_t(octets[20]), 6);
  octets[20] = 5;
  EcrireFichier(Chemin("Base.kal"), octets);
  Ptr<IResultat> erreur;
  QString classe;
  EXPECT_EQ(MessageDe([&] { BaseLue("Base.kal", erreur); }, &classe), QString());
  EXPECT_EQ(classe, "EExceptionLectureCommandesSurConversion");
}

TEST_F(FichierNetBaseTest, UnFichierInconnuOuAbimeEstRefuseSousLeTitreDeLaLecture) {
  struct Cas {
    const char* nom;
    QByteArray octets;
    const char* classe;
    const char* message;
  };
  auto source = BaseSauvee();
  QByteArray abime = LireFichier(Chemin("Base.kal"));
  abime.chop(3);
  source.reset();
  for (const Cas& c : {Cas{"inconnu", "XYZ", "EExceptionFormatFichierInconnu", "TNetFichier.Lire : Format de fichier inconnu"},
                       Cas{"un octet", "X", "EExceptionFormatFichierInconnu", "TNetFichier.Lire : Format de fichier inconnu"},
                       Cas{"coupé", abime, "EExceptionLectureFichier", "Erreur de lecture donnees"}}) {
    EcrireFichier(Chemin("Autre.kal"), c.octets);
    CoteFichierDisque cote(Chemin("Autre.kal"));
    Ptr<IResultat> erreur;
    cote.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false, erreur);
    ASSERT_FALSE(erreur);
    try {
      cote.fichier->Lire(nullptr, nullptr, erreur);
      ADD_FAILURE() << c.nom;
    } catch (EExceptionNet& e) {
      EXPECT_EQ(e.ClassName(), c.classe) << c.nom;
      EXPECT_EQ(e.Message(), "TNetFichier.Lire : Erreur de lecture " + Chemin("Autre.kal")) << c.nom;
      EXPECT_TRUE(MessagesErreur(e.GetResultat()).contains(c.message)) << c.nom << qPrintable(MessagesErreur(e.GetResultat()));
    }
  }
}

TEST_F(FichierNetBaseTest, OuvrirRepondSesErreursEtCreerLesLeve) {
  CoteFichierDisque cote(Chemin("Absent.kal"));
  Ptr<IResultat> erreur;
  cote.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false, erreur);
  EXPECT_EQ(MessagesErreur(erreur), "Le fichier " + Chemin("Absent.kal") + " n'existe pas");
  EXPECT_FALSE(cote.fichier->EstOuvert());

  // Another opening keeps it: the answer, with the system's reason below it.
  EcrireFichier(Chemin("Absent.kal"));
  {
    TFileStream autre(Chemin("Absent.kal"), TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfExclusif);
    erreur = nullptr;
    cote.fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false, erreur);
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->GetMessage(), "Impossible d'ouvrir le fichier " + Chemin("Absent.kal"));
    EXPECT_EQ(erreur->NbResultats(), 1);
    EXPECT_THROW(cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur), EFCreateError);
  }
  // Creating makes the folders.
  cote.fichier->SetNomFichier(Chemin("a/b/Nouvelle"), false);
  erreur = nullptr;
  cote.fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  EXPECT_TRUE(cote.fichier->EstOuvert());
  EXPECT_TRUE(TFile::Exists(Chemin("a/b/Nouvelle.kal")));
}

TEST_F(FichierNetBaseTest, LeFichierReseauRemplaceSurNomTemporaireEtRendLAncienEnCasDEchec) {
  EcrireFichier(Chemin("F.kal"), "ancien");
  // A missing file without the creation flag.
  EXPECT_EQ(MessageDe([&] {
              Nouveau<TFichierReseau>(Chemin("G.kal"), TypeModeOuvertureFichier::GOF_LectureEcriture, nullptr, false,
                                      false, false);
            }),
            "Impossible de créer le fichier " + Chemin("G.kal"));
  // The new file cannot be opened: the old one is back under its name, nothing else is left.
  static bool refuser = true;
  TFabriqueFormateurFichier refus = [](TStream* AFlux, bool APossede) -> TBinaryFormatter* {
    if (refuser) throw EFOpenError(QStringLiteral("refusé"), 0);
    return FabriquerBinaryFormatterFichier(AFlux, APossede);
  };
  EXPECT_THROW(Nouveau<TFichierReseau>(Chemin("F.kal"), TypeModeOuvertureFichier::GOF_LectureEcriture, refus, false,
                                       true, false),
               EFOpenError);
  EXPECT_EQ(LireFichier(Chemin("F.kal")), "ancien");
  EXPECT_EQ(FichiersDuDossier(), QStringList({"F.kal"}));
  // It can: the file is new and empty, the old one gone.
  refuser = false;
  Ptr<TFichierReseau> f = Nouveau<TFichierReseau>(Chemin("F.kal"), TypeModeOuvertureFichier::GOF_LectureEcriture,
                                                  refus, false, true, false);
  EXPECT_TRUE(f->EstValide());
  EXPECT_EQ(f->Flux()->Size(), 0);
  EXPECT_EQ(FichiersDuDossier(), QStringList({"F.kal"}));
  // The open file is answered as its formatter.
  EXPECT_EQ(Supports<IBinaryFormatter>(f.get()).get(), static_cast<IBinaryFormatter*>(f->Formateur()));
}

TEST_F(FichierNetBaseTest, ReouvrirSansPermissionLeveEtAvecRouvreOuDitPourquoiNon) {
  auto cote = BaseSauvee();
  cote->fichier->Reouvrir(false);  // open and valid: nothing
  cote->fichier->Fermer();
  EXPECT_FALSE(cote->fichier->EstOuvert());
  EXPECT_EQ(MessageDe([&] { cote->fichier->Reouvrir(false); }), "Fichier ouvert invalide");
  cote->fichier->Reouvrir(true);
  EXPECT_TRUE(cote->fichier->EstOuvert());
  cote->fichier->Fermer();
  ASSERT_TRUE(cote->fichier->Supprimer());
  try {
    cote->fichier->Reouvrir(true);
    ADD_FAILURE();
  } catch (EExceptionEcritureFichier& e) {
    EXPECT_EQ(MessagesErreur(e.GetResultat()),
              "RéOuverture fichier impossible\nLe fichier " + Chemin("Base.kal") + " n'existe pas");
  }
}

TEST_F(FichierNetBaseTest, UneSauvegardeQuiEchoueLaisseLeFichierIntact) {
  auto cote = BaseSauvee();
  cote->AjouterParCommande(QStringLiteral("C"), 30);
  const QByteArray avant = LireFichier(Chemin("Base.kal"));
  // An item that cannot be written stops the save before the file is touched.
  Detenu<TDonneeQuiRaise> refus = NouveauDetenu<TDonneeQuiRaise>(nullptr, QStringLiteral("REFUS"));
  cote->fichier->DeclarerNetDonnee(refus.get());
  Ptr<IResultat> erreur;
  QString classe;
  EXPECT_EQ(MessageDe([&] { cote->fichier->Ecrire(nullptr, nullptr, erreur); }, &classe),
            Chemin("Base.kal") + " : Erreur d'écriture");
  EXPECT_EQ(classe, "EExceptionEcritureFichier");
  EXPECT_EQ(LireFichier(Chemin("Base.kal")), avant);
  EXPECT_EQ(FichiersDuDossier(), QStringList({"Base.kal", "Base.kal.commits"}));
  // The file stays open and in use.
  refus.reset();
  cote->AjouterParCommande(QStringLiteral("D"), 40);
  auto lue = BaseLue("Base.kal", erreur);
  EXPECT_EQ(lue->Noms(), QStringList({"1:A:10", "2:Bé:20", "3:C:30", "4:D:40"}));
}

TEST_F(FichierNetBaseTest, UnDisquePleinPendantLaSauvegardeLaisseLAncienFichierEntierEtOuvert) {
  CoteFichierDisque cote(Chemin("Base.kal"), [](TNetBase* ABase) -> Ptr<TFichierNetBase> {
    return Nouveau<TFichierNetBaseDisquePlein>(ABase, nullptr, QStringLiteral(".kal"));
  });
  auto* fichier = static_cast<TFichierNetBaseDisquePlein*>(cote.fichier);
  cote.Ajouter(QStringLiteral("A"), 10);
  Ptr<IResultat> erreur;
  fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  fichier->Ecrire(nullptr, nullptr, erreur);
  cote.AjouterParCommande(QStringLiteral("B"), 20);
  const QByteArray avant = LireFichier(Chemin("Base.kal"));
  for (int64_t limite : {int64_t(0), int64_t(1), int64_t(avant.size() / 2), int64_t(avant.size() - 1)}) {
    fichier->Limite = limite;
    cote.Ajouter(QStringLiteral("C%1").arg(limite), 30);
    QString classe;
    MessageDe([&] { fichier->Ecrire(nullptr, nullptr, erreur); }, &classe);
    EXPECT_EQ(classe, "EExceptionEcritureFichierPhysique") << limite;
    EXPECT_EQ(LireFichier(Chemin("Base.kal")), avant) << limite;
    EXPECT_EQ(FichiersDuDossier(), QStringList({"Base.kal", "Base.kal.commits"})) << limite;
  }
  // The base file is still the open one: the journal goes on, and a save with room succeeds.
  fichier->Limite = -1;
  cote.AjouterParCommande(QStringLiteral("D"), 40);
  auto lue = BaseLue("Base.kal", erreur);
  EXPECT_EQ(lue->Noms(), QStringList({"1:A:10", "2:B:20", "7:D:40"}));
  fichier->Ecrire(nullptr, nullptr, erreur);
  lue = BaseLue("Base.kal", erreur);
  EXPECT_EQ(lue->Noms().size(), 7);
}

TEST_F(FichierNetBaseTest, LaSauvegardeGardeLeFichierVerrouilleEtNeLaisseRienAcote) {
  auto cote = BaseSauvee();
  cote->AjouterParCommande(QStringLiteral("C"), 30);
  Ptr<IResultat> erreur;
  cote->fichier->Ecrire(nullptr, nullptr, erreur);
  EXPECT_EQ(FichiersDuDossier(), QStringList({"Base.kal", "Base.kal.commits"}));
  // The new file holds the base's sharing: another writer is refused.
  EXPECT_THROW(TFileStream(Chemin("Base.kal"), TypeOuvertureFichier::ofLectureEcriture,
                           TypePartageFichier::pfAucunRefus),
               EFOpenError);
  // And it is the open file: an append lands in it.
  cote->AjouterParCommande(QStringLiteral("D"), 40);
  auto lue = BaseLue("Base.kal", erreur);
  EXPECT_EQ(lue->Noms(), QStringList({"1:A:10", "2:Bé:20", "3:C:30", "4:D:40"}));
}

TEST_F(FichierNetBaseTest, LEcritureVersUnFormateurDonneUnBlocTailleOuLesOctetsBrutsEnMemoire) {
  auto cote = BaseSauvee();
  const QByteArray fichier = LireFichier(Chemin("Base.kal"));
  Ptr<IResultat> erreur;
  test::Banc<TBinaryFormatter> bloc;
  cote->fichier->Ecrire(bloc.formateur, nullptr, erreur);
  EXPECT_EQ(OctetsDe(bloc), Entier32(uint32_t(fichier.size())) + fichier);
  cote->base->ActiverEtat(EtatNetBaseEcritureMemoire);
  test::Banc<TBinaryFormatter> brut;
  cote->fichier->Ecrire(brut.formateur, nullptr, erreur);
  EXPECT_EQ(OctetsDe(brut), fichier);
  cote->base->DesactiverEtat(EtatNetBaseEcritureMemoire);
  // The open file as a sized block, from an open and from a closed file.
  test::Banc<TBinaryFormatter> ouvert;
  cote->fichier->EcrireDansFormateur(ouvert.formateur);
  cote->fichier->Fermer();
  test::Banc<TBinaryFormatter> ferme;
  cote->fichier->EcrireDansFormateur(ferme.formateur);
  EXPECT_FALSE(cote->fichier->EstOuvert());
  EXPECT_EQ(OctetsDe(ouvert), OctetsDe(bloc));
  EXPECT_EQ(OctetsDe(ferme), OctetsDe(bloc));
}

TEST_F(FichierNetBaseTest, CopierViderEtZipperRepondentLeursEchecs) {
  auto cote = BaseSauvee();
  const QByteArray fichier = LireFichier(Chemin("Base.kal"));
  Ptr<IResultat> erreur;
  cote->fichier->Copier(Chemin("Disque.kal"), true, erreur);
  cote->fichier->Copier(Chemin("Ouvert.kal"), false, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(LireFichier(Chemin("Disque.kal")), fichier);
  EXPECT_EQ(LireFichier(Chemin("Ouvert.kal")), fichier);
  const QString impossible = Chemin("Absent/") + QString(300, 'x') + ".kal";
  cote->fichier->Copier(impossible, false, erreur);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "Impossible de copier le fichier " + Chemin("Base.kal") + " en " + impossible);

  erreur = nullptr;
  cote->fichier->RemplacerParFichierVide(Chemin("Disque.kal"), erreur);
  cote->fichier->RemplacerParFichierVide(Chemin("Jamais.kal"), erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(TFile::GetSize(Chemin("Disque.kal")), 0);
  EXPECT_FALSE(TFile::Exists(Chemin("Jamais.kal")));

  {
    TCompresseurLibzip zip(Chemin("Archive.zip"));
    zip.SetRepertoireBase(Dossier.path());
    EXPECT_TRUE(cote->fichier->AjouterAZip(&zip));
    zip.Fermer();
  }
  EXPECT_TRUE(TFile::Exists(Chemin("Archive.zip")));
  cote->fichier->Fermer();
  TCompresseurLibzip zip(Chemin("Archive2.zip"));
  EXPECT_FALSE(cote->fichier->AjouterAZip(&zip));  // exists, not open
  cote->fichier->Supprimer();
  erreur = nullptr;
  cote->fichier->Copier(Chemin("Rien.kal"), true, erreur);
  EXPECT_TRUE(erreur);
}

TEST_F(FichierNetBaseTest, LesDonneesDeclareesSontEcritesDansLOrdreEtQuittentLaListeEnPartant) {
  CoteFichierDisque cote(Chemin("Base.kal"));
  auto& donnees = cote.fichier->NetDonnees();
  ASSERT_EQ(donnees.size(), 2u);
  EXPECT_EQ(donnees[0]->NomDonnee(), "SALLES");
  cote.fichier->DeclarerNetDonnee(donnees[0]);
  EXPECT_EQ(donnees.size(), 2u);
  // Partial sending goes to every item that offers it.
  cote.fichier->SetEnvoiPartiel(true);
  EXPECT_TRUE(donnees[0]->GetEnvoiPartiel());
  EXPECT_TRUE(donnees[1]->GetEnvoiPartiel());
  cote.fichier->SetEnvoiPartiel(false);
  EXPECT_FALSE(donnees[1]->GetEnvoiPartiel());
  cote.base->LibererNetDonnees();
  EXPECT_TRUE(cote.fichier->NetDonnees().empty());
}

TEST_F(FichierNetBaseTest, UnAjoutRefuseNeLaissePasDeBlocPartielEtForcerLeveSurRefus) {
  auto cote = BaseSauvee();
  cote->fichier->Fermer();
  Ptr<IResultat> erreur;
  std::vector<TypeCommandeSerialisee> commandes(1);
  cote->Commande(1, TypeActionNetXi::Modification, commandes[0]);
  EXPECT_EQ(MessageDe([&] { cote->fichier->EcrireCommandes(commandes, erreur); }),
            "TNetFichier.EcrireCommandes : Erreur sur écriture commandes " + Chemin("Base.kal"));
  // A device that takes nothing: the commit's record reaches the commit
  // file, its blocks are refused, and the record is taken back.
  Ptr<TFichierReseau> plein = Nouveau<TFichierReseau>(std::make_unique<TFileStream>(
      QStringLiteral("/dev/full"), TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfAucunRefus));
  cote->fichier->SetFichierOuvert(plein);
  cote->fichier->EcrireCommandes(commandes, erreur);
  EXPECT_TRUE(cote->fichier->CommandesEcrites());
  QString classe;
  EXPECT_EQ(MessageDe([&] { cote->fichier->ForcerEcriture(); }, &classe),
            "Écriture incomplète du fichier " + Chemin("Base.kal"));
  EXPECT_EQ(classe, "EExceptionEcritureFichier");
  EXPECT_FALSE(cote->fichier->CommandesEcrites());
  EXPECT_EQ(TFile::GetSize(Chemin("Base.kal.commits")), 0);
}

// A base file object whose next flushes can be refused.
class TFichierNetBaseFlushRefuse : public TFichierNetBase {
  KS_CLASSE(TFichierNetBaseFlushRefuse, TFichierNetBase)
 public:
  using TFichierNetBase::TFichierNetBase;
  int Refus = 0;  // the next flushes refused
  int Flushes = 0;

 protected:
  bool SynchroniserFichier(TFileStream& AFichier) override {
    ++Flushes;
    if (Refus > 0) {
      --Refus;
      return false;
    }
    return TFichierNetBase::SynchroniserFichier(AFichier);
  }
};

// One flush per commit, of the commit file. Refused, the commit leaves
// neither its record nor its blocks, and the next one is appended once.
// When taking its record back is refused too, the record may stay: the
// journal takes no commit until the base is saved whole.
TEST_F(FichierNetBaseTest, UneValidationDemandeUnFlushEtUnRefusNeLaisseRien) {
  Ptr<TFichierNetBaseFlushRefuse> fichier;
  CoteFichierDisque cote(Chemin("Base.kal"), [&fichier](TNetBase* ABase) {
    fichier = Nouveau<TFichierNetBaseFlushRefuse>(ABase, nullptr, QStringLiteral(".kal"));
    return fichier;
  });
  cote.Ajouter(QStringLiteral("A"), 10);
  Ptr<IResultat> erreur;
  fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture, erreur);
  fichier->Ecrire(nullptr, nullptr, erreur);
  cote.AjouterParCommande(QStringLiteral("B"), 20);
  const int avant = fichier->Flushes;
  for (int i = 0; i < 5; ++i) cote.AjouterParCommande(QStringLiteral("C%1").arg(i), 30);
  EXPECT_EQ(fichier->Flushes - avant, 5);
  const QByteArray base = LireFichier(Chemin("Base.kal"));
  const QByteArray commits = LireFichier(Chemin("Base.kal.commits"));
  fichier->Refus = 1;
  QString classe;
  EXPECT_EQ(MessageDe([&] { cote.AjouterParCommande(QStringLiteral("Refusée"), 40); }, &classe),
            "Le système refuse l'écriture du fichier " + Chemin("Base.kal") + " sur le disque");
  EXPECT_EQ(classe, "EExceptionEcritureFichierPhysique");
  EXPECT_EQ(LireFichier(Chemin("Base.kal")), base);
  EXPECT_EQ(LireFichier(Chemin("Base.kal.commits")), commits);
  cote.AjouterParCommande(QStringLiteral("D"), 50);
  auto lue = BaseLue("Base.kal", erreur);
  EXPECT_EQ(MessagesErreur(erreur), QString());
  EXPECT_EQ(lue->Noms(), QStringList({"1:A:10", "2:B:20", "3:C0:30", "4:C1:30", "5:C2:30", "6:C3:30", "7:C4:30",
                                      "9:D:50"}));

  // The flush refused, then the one that takes the record back.
  fichier->Refus = 2;
  EXPECT_EQ(MessageDe([&] { cote.AjouterParCommande(QStringLiteral("Douteuse"), 60); }, &classe),
            "Le système refuse l'écriture du fichier " + Chemin("Base.kal") + " sur le disque");
  EXPECT_EQ(MessageDe([&] { cote.AjouterParCommande(QStringLiteral("E"), 70); }, &classe),
            "Le journal du fichier " + Chemin("Base.kal") +
                " est endommagé : aucune validation n'y est ajoutée avant que la base soit enregistrée entière");
  EXPECT_EQ(classe, "EExceptionJournalEndommage");
  // Saved whole (every room of the base, those refused by the file included), it goes on.
  fichier->Ecrire(nullptr, nullptr, erreur);
  cote.AjouterParCommande(QStringLiteral("F"), 80);
  lue = BaseLue("Base.kal", erreur);
  EXPECT_EQ(MessagesErreur(erreur), QString());
  EXPECT_EQ(lue->Noms().size(), 12);
  EXPECT_EQ(lue->Noms().last(), "12:F:80");
}

}  // namespace fichier_net_base_test
}  // namespace ks
