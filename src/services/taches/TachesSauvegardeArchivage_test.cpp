#include "services/taches/TachesSauvegardeArchivage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <unistd.h>

#include "core/application/ErreursActivationServeur.h"
#include "core/application/Minuteries.h"
#include "core/application/OptionsWrapper.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/testing/MinuteriesTest.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "model/testing/ArchivesEssai.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/testing/ParametresKSEssai.h"
#include "services/administration/ServicesSauvegardeArchivage.h"

namespace ks {
namespace {

using P = TypeParametresKS;

// The test clock, its date following the timers' ticks.
class THorlogeTaches : public test::THorlogeTest {
 public:
  QDateTime Maintenant() override { return FMaintenant.addMSecs(FTicks); }
};

// The day of the tests (a Thursday) at AHeure:AMinute:ASeconde.
TDateTime Le14(int AHeure, int AMinute, int ASeconde = 0) {
  return EncodeDate(2024, 3, 14) + EncodeTime(AHeure, AMinute, ASeconde, 0);
}
QDateTime Instant14(int AHeure, int AMinute, int ASeconde = 0) {
  return QDateTime(QDate(2024, 3, 14), QTime(AHeure, AMinute, ASeconde));
}

// The tasks of a base as the server runs them: the base's real backup and
// archive sets, stored through the base's real settings services (in its
// proxy list), a persisted base over a real file Dossier/Lycee.kal (the
// roots of the tasks: Dossier/Sauvegardes, Dossier/Archives), the journals
// recorded, the clock and the timers moved by the test.
struct StandTaches {
  test::CoteParametresKS Cote;
  QTemporaryDir Dossier;
  QString Base = Dossier.filePath(QStringLiteral("Lycee.kal"));
  essai::TStandNetBaseKS Stand;
  TListeProxiesServicesInvocables Liste;
  Ptr<essai::TJournauxArchiveEssai> Journaux = Nouveau<essai::TJournauxArchiveEssai>();
  essai::TInscriptionJournauxArchiveEssai Inscription{Journaux.get()};
  THorlogeTaches Horloge;
  test::TFabriqueMinuteriesTest Minuteries{Horloge};
  QStringList Evenements;  // the application-state events heard

  StandTaches() {
    DefinirHorloge(&Horloge);
    Horloge.FMaintenant = Instant14(8, 30);
    for (const P slot : {P::pkSauvegarde, P::pkArchivage}) {
      Cote.persistances[slot]->Fichier = Base;
      Cote.base->Parametres(slot)->InitialiserValeursParDefaut();
    }
    Ajouter<IServiceSauvegarde>(Nouveau<TServiceSauvegarde>(&Liste, nullptr, Cote.base.get()));
    Ajouter<IServiceArchivage>(Nouveau<TServiceArchivage>(&Liste, nullptr, Cote.base.get()));
    Cote.base->SetListeProxies(&Liste);
    Stand.NetBase->CreerBase(Base, {}, {}, nullptr);
    Cote.base->Publisher()->Abonner(Methode<&StandTaches::SurEvenement>(this), {cEvenementEtatApplication});
  }
  ~StandTaches() {
    Cote.base->Publisher()->Desabonner(Methode<&StandTaches::SurEvenement>(this), {cEvenementEtatApplication});
    Cote.base->SetListeProxies(nullptr);
    Liste.Vider();
    DefinirHorloge(nullptr);
    InitialiserOptionsCommunProduits();
  }
  StandTaches(const StandTaches&) = delete;
  StandTaches& operator=(const StandTaches&) = delete;

  template <class I, class S>
  void Ajouter(Ptr<S> AService) {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(I::IID);
    proxy->SetImplementation(static_cast<I*>(AService.get()));
    Liste.AjouterProxy(proxy.get());
  }
  void SurEvenement(TPublisher*, std::span<const QString> AEvenement, void* AArg) {
    Evenements << AEvenement.back() + QStringLiteral(" ") + *static_cast<QString*>(AArg);
  }

  TParametresCPSauvegarde& Sauvegarde() { return *dynamic_cast<TParametresCPSauvegarde*>(Cote.base->Parametres(P::pkSauvegarde)); }
  TParametresCPArchivage& Archivage() { return *dynamic_cast<TParametresCPArchivage*>(Cote.base->Parametres(P::pkArchivage)); }
  QString Chemin(const QString& ARelatif) const { return Dossier.filePath(ARelatif); }
  // The journal entries whose category is ACategorie.
  QStringList Entrees(const QString& ACategorie) const {
    QStringList entrees;
    for (const QString& e : Journaux->Evenements)
      if (e.startsWith(ACategorie + QStringLiteral(" | "))) entrees << e;
    return entrees;
  }
};

// The server's tasks with the data server reported active.
class TTacheSauvegardeEssai : public TTacheSauvegardeKS {
  KS_CLASSE(TTacheSauvegardeEssai, TTacheSauvegardeKS)
 public:
  TTacheSauvegardeEssai(TNetBase* ANetBase, TBaseXiKS* ABase, TParametresCPSauvegarde* AParametres)
      : TTacheSauvegardeKS(nullptr, ANetBase, ABase, AParametres) {}
  bool Serveur = true;
  bool ServeurActif() override { return Serveur; }
};

class TTacheArchivageEssai : public TTacheArchivageKS {
  KS_CLASSE(TTacheArchivageEssai, TTacheArchivageKS)
 public:
  TTacheArchivageEssai(TNetBase* ANetBase, TBaseXiKS* ABase, TParametresCPArchivage* AParametres)
      : TTacheArchivageKS(nullptr, ANetBase, ABase, AParametres) {}
  bool ServeurActif() override { return true; }
};

// A writer whose copy can be made to fail, leaving part of a file under its
// temporary name as a crash would.
class TSauvegardeBaseEssai : public TSauvegardeBaseCP {
  KS_CLASSE(TSauvegardeBaseEssai, TSauvegardeBaseCP)
 public:
  using TSauvegardeBaseCP::TSauvegardeBaseCP;
  bool Echouer = false;
  bool PreparerCopie(const QString& ANomCopie, TMemoryStream& AImage, QString& AErreur) override {
    if (!Echouer) return TSauvegardeBaseCP::PreparerCopie(ANomCopie, AImage, AErreur);
    essai::EcrireFichierEssai(ANomCopie, "moitie d'une copie");
    AErreur = QStringLiteral("Disque plein");
    return false;
  }
};

struct TachesSauvegarde : ::testing::Test {
  StandTaches s;
  Detenu<TTacheSauvegardeEssai> Tache =
      NouveauDetenu<TTacheSauvegardeEssai>(s.Stand.NetBase.get(), s.Cote.base.get(), &s.Sauvegarde());
  Ptr<TSauvegardeBaseEssai> Ecrivain = Nouveau<TSauvegardeBaseEssai>(Tache.get());
  QString Repertoire = s.Chemin(QStringLiteral("Sauvegardes"));

  ~TachesSauvegarde() override { Ecrivain->Retirer(); }

  // The settings as the administration would leave them; the task follows.
  void Regler(int32_t AFrequence, int32_t ACompteur, TDateTime ADerniere, const QString& ARepertoire = {}) {
    s.Sauvegarde().SetRepertoireSauvegarde(ARepertoire.isEmpty() ? Repertoire : ARepertoire);
    s.Sauvegarde().SetFrequenceSauvegarde(AFrequence);
    s.Sauvegarde().SetCompteurDerniereSauvegarde(ACompteur);
    s.Sauvegarde().SetDateDerniereSauvegarde(ADerniere);
    s.Sauvegarde().SetSauvegardeActive(true);
    Tache->MettreAJourPlanification(false);
  }
  QString Fichier(int ANumero) const { return Repertoire + QStringLiteral("/Lycee%1.sauv").arg(ANumero, 2, 10, QLatin1Char('0')); }
};

// The schedule on the test clock: the first point of the day's grid after
// the last backup, the timer armed for the first point after now plus 5 %
// of the wait (at most one minute).
TEST_F(TachesSauvegarde, PlanificationSurLaGrilleDuJour) {
  struct Cas {
    const char* nom;
    QDateTime maintenant;
    int32_t frequence;
    bool enMinutes;
    TDateTime derniere;
    TDateTime debut;
    uint32_t intervalle;
  };
  const Cas cas[] = {
      {"12 a day, last 09:05", Instant14(9, 30), 12, false, Le14(9, 5), Le14(10, 0), 30 * 60000 + 60000},
      {"24 a day, last 14:10", Instant14(14, 20), 24, false, Le14(14, 10), Le14(15, 0), 40 * 60000 + 60000},
      {"0 a day is 24", Instant14(14, 20), 0, false, Le14(14, 10), Le14(15, 0), 40 * 60000 + 60000},
      {"24 a day in minutes", Instant14(14, 10, 30), 24, true, Le14(14, 10, 20), Le14(14, 11), 30000 + 1500},
      {"two days down, 4 a day", Instant14(15, 30), 4, false, Le14(12, 0) - 2, Le14(6, 0), 150 * 60000 + 60000},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    s.Horloge.FMaintenant = c.maintenant;
    s.Horloge.FTicks = 0;
    OptionsCommunProduits.sauvegardeserveur.enminutes = c.enMinutes;
    Regler(c.frequence, 1, c.derniere);
    EXPECT_NEAR(Tache->GetDateDebut(), c.debut, 1e-9);
    ASSERT_TRUE(Tache->GetActif());
    EXPECT_EQ(Tache->Minuterie()->Interval(), c.intervalle);
  }
  // Inactive when the server is not, or backups are off.
  Tache->Serveur = false;
  Tache->MettreAJourPlanification(false);
  EXPECT_FALSE(Tache->GetActif());
  Tache->Serveur = true;
  s.Sauvegarde().SetSauvegardeActive(false);
  EXPECT_FALSE(Tache->GetActif()) << "the change of the settings reschedules";
}

// The ring through the task's own timer: numbers taken in turn and wrapping,
// each copy a whole base, the outcome journalled, counter and date stored
// through the backup service; a file of the same number is replaced whole,
// the purge told first.
TEST_F(TachesSauvegarde, AnneauDesSauvegardesParLaMinuterie) {
  s.Horloge.FMaintenant = Instant14(5, 59);
  Regler(4, 3, Le14(0, 0) - 0.25);  // yesterday 18:00, number 3
  EXPECT_NEAR(Tache->GetDateDebut(), Le14(6, 0), 1e-9);
  const std::size_t commandesAvant = s.Cote.Modifications(P::pkSauvegarde).size();

  s.Minuteries.Avancer(60000 + 3000);  // 06:00 and its margin
  Ecrivain->TerminerEcriture();
  ASSERT_TRUE(QFile::exists(Fichier(4)));
  EXPECT_EQ(Ecrivain->FichierSauvegarde(), Fichier(4));
  EXPECT_EQ(QFileInfo(Fichier(4)).size(), QFileInfo(s.Base).size()) << "a whole copy of the base";
  EXPECT_EQ(s.Sauvegarde().GetCompteurDerniereSauvegarde(), 4);
  EXPECT_NEAR(s.Sauvegarde().GetDateDerniereSauvegarde(), Le14(6, 0, 3), 2e-5);
  EXPECT_GT(s.Cote.Modifications(P::pkSauvegarde).size(), commandesAvant) << "stored as parameter commands";
  EXPECT_EQ(s.Entrees(cCategorieSauvegarde),
            QStringList{QStringLiteral("Sauvegarde | Informations | Succès sauvegarde | ") + Fichier(4)});
  EXPECT_FALSE(Tache->ErreurSauvegarde());

  // 12:00: the ring wraps to 01, over an older file of that number.
  essai::EcrireFichierEssai(Fichier(1), "ancienne sauvegarde 01");
  s.Minuteries.Avancer(6 * 3600000 + 60000);
  Ecrivain->TerminerEcriture();
  ASSERT_EQ(s.Sauvegarde().GetCompteurDerniereSauvegarde(), 1);
  EXPECT_EQ(QFileInfo(Fichier(1)).size(), QFileInfo(s.Base).size());
  EXPECT_EQ(s.Evenements, QStringList{QStringLiteral("ECA_PurgeRepertoireSauvegarde ") + Repertoire +
                                      QStringLiteral("/Lycee.kal")});
  // Nothing but the ring's files stays in the folder.
  EXPECT_EQ(QDir(Repertoire).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("Lycee01.sauv"), QStringLiteral("Lycee04.sauv")}));

  // The frequency lowered below the counter: the ring starts again at 01.
  s.Sauvegarde().SetCompteurDerniereSauvegarde(9);
  s.Sauvegarde().SetFrequenceSauvegarde(12);
  s.Sauvegarde().SetFrequenceSauvegarde(4);
  Tache->Executer();
  Ecrivain->TerminerEcriture();
  EXPECT_EQ(s.Sauvegarde().GetCompteurDerniereSauvegarde(), 1);
}

// A folder the task may not use: outside the roots (a folder kept by an
// older base), or a file: the error result, an anomaly, the failure told,
// nothing stored, nothing written.
TEST_F(TachesSauvegarde, RepertoireInutilisableRienNEstEnregistre) {
  essai::EcrireFichierEssai(s.Chemin(QStringLiteral("Sauvegardes/Fichier")), "un fichier");
  for (const QString& repertoire : {s.Chemin(QStringLiteral("Ailleurs")), s.Chemin(QStringLiteral("Sauvegardes/Fichier")),
                                    QStringLiteral("D:\\Sauvegardes")}) {
    SCOPED_TRACE(repertoire.toStdString());
    Regler(4, 2, Le14(6, 0), repertoire);
    s.Journaux->Evenements.clear();
    s.Evenements.clear();
    const std::size_t commandes = s.Cote.Modifications(P::pkSauvegarde).size();
    Ptr<IResultat> erreur;
    Tache->SetNumeroSauvegarde(3);
    Ecrivain->Sauvegarder(erreur);
    const QString message =
        QStringLiteral("Impossible d'accéder ou de créer le  répertoire de sauvegarde '") + repertoire + "'.";
    ASSERT_TRUE(erreur);
    EXPECT_EQ(erreur->GetMessage(), QStringLiteral("Erreur TSauvegardeBase.Sauvegarder : ") + message);
    EXPECT_EQ(s.Entrees(cCategorieSauvegarde), QStringList{QStringLiteral("Sauvegarde | Anomalie | ") + message + " | "});
    EXPECT_EQ(s.Evenements, QStringList{QStringLiteral("ECA_EchecSauvegarde 08:30")});
    EXPECT_EQ(s.Cote.Modifications(P::pkSauvegarde).size(), commandes);
    EXPECT_EQ(s.Sauvegarde().GetCompteurDerniereSauvegarde(), 2);
    EXPECT_TRUE(Tache->ErreurSauvegarde());
    Tache->SetErreurSauvegarde(false);
  }
  EXPECT_FALSE(QDir(s.Chemin(QStringLiteral("Ailleurs"))).exists());

  // Through the task: the error result reaches the journal as one anomaly.
  s.Journaux->Evenements.clear();
  Tache->Executer();
  ASSERT_EQ(s.Entrees(cCategorieSauvegarde).size(), 2);
  EXPECT_TRUE(s.Entrees(cCategorieSauvegarde)[1].startsWith(
      QStringLiteral("Sauvegarde | Anomalie | Problème de sauvegarde | Erreur de Sauvegarde")));
}

// The check before the server is put into service: an empty folder takes
// its default, which is made; a folder the task cannot use (outside its
// roots, under a file, read-only to the program's account) refuses with its
// text, only while backups are on.
TEST_F(TachesSauvegarde, VerificationAvantMiseEnService) {
  Regler(4, 0, 0, QStringLiteral(" "));
  s.Sauvegarde().SetRepertoireSauvegarde(QString());
  Tache->VerifierAvantMiseEnService();
  EXPECT_FALSE(s.Sauvegarde().GetRepertoireSauvegarde().isEmpty());
  EXPECT_TRUE(QDir(s.Sauvegarde().GetRepertoireSauvegarde()).exists());
  EXPECT_TRUE(QDir(s.Sauvegarde().GetRepertoireSauvegarde()).isEmpty());  // the probe left nothing

  essai::EcrireFichierEssai(s.Chemin(QStringLiteral("Sauvegardes/Fichier")), "un fichier");
  QStringList refuses{s.Chemin(QStringLiteral("Ailleurs")), s.Chemin(QStringLiteral("Sauvegardes/Fichier/Sous"))};
  const QString lectureSeule = s.Chemin(QStringLiteral("Sauvegardes/LectureSeule"));
  ASSERT_TRUE(QDir().mkpath(lectureSeule));
  ASSERT_TRUE(QFile::setPermissions(lectureSeule, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  // The super user writes anywhere: the read-only folder refuses only the
  // program's own account.
  if (::geteuid() != 0) refuses << lectureSeule;
  for (const QString& repertoire : refuses) {
    SCOPED_TRACE(repertoire.toStdString());
    Regler(4, 0, 0, repertoire);
    try {
      Tache->VerifierAvantMiseEnService();
      ADD_FAILURE() << "accepté";
    } catch (const EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Le répertoire de destination de la sauvegarde automatique n'est pas accessible"));
      EXPECT_FALSE(e.Recuperable());
    }
    s.Sauvegarde().SetSauvegardeActive(false);
    EXPECT_NO_THROW(Tache->VerifierAvantMiseEnService());
  }
  EXPECT_FALSE(QDir(s.Chemin(QStringLiteral("Ailleurs"))).exists());
  QFile::setPermissions(lectureSeule, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A copy that fails halfway leaves the previous backup of its number whole
// and no temporary file; the number is taken, the date stays the last good one.
TEST_F(TachesSauvegarde, UneCopieRateeLaisseLaSauvegardePrecedente) {
  Regler(4, 1, Le14(6, 0));
  essai::EcrireFichierEssai(Fichier(2), "la bonne sauvegarde 02");
  Ecrivain->Echouer = true;
  Tache->Executer();
  EXPECT_EQ(essai::LireFichierEssai(Fichier(2)), "la bonne sauvegarde 02");
  EXPECT_EQ(QDir(Repertoire).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Lycee02.sauv")});
  EXPECT_EQ(s.Sauvegarde().GetCompteurDerniereSauvegarde(), 2);
  EXPECT_NEAR(s.Sauvegarde().GetDateDerniereSauvegarde(), Le14(6, 0), 1e-9);
  EXPECT_TRUE(Tache->ErreurSauvegarde());
  EXPECT_EQ(s.Entrees(cCategorieSauvegarde),
            QStringList{QStringLiteral("Sauvegarde | Anomalie | Echec sauvegarde\r\n") + Fichier(2) +
                        QStringLiteral(" | Disque plein")});
  EXPECT_TRUE(s.Evenements.contains(QStringLiteral("ECA_EchecSauvegarde 08:30")));

  // The next one succeeds with the next number.
  Ecrivain->Echouer = false;
  Tache->Executer();
  Ecrivain->TerminerEcriture();
  EXPECT_TRUE(QFile::exists(Fichier(3)));
  EXPECT_EQ(s.Sauvegarde().GetCompteurDerniereSauvegarde(), 3);
}

// The copy's bytes are made at the run, written on the job thread, and the
// outcome comes once the job has ended: until then nothing is journalled
// or stored. A temporary file a crash left is replaced; the ring file then
// holds exactly the bytes of the base's copy. A write the system refuses
// leaves the previous backup of the number whole.
TEST_F(TachesSauvegarde, LaCopieSEcritSurUnTravailEtSonIssueVientApres) {
  const QString temporaire = Repertoire + QStringLiteral("/.Lycee02.sauv.tmp");
  struct Cas {
    const char* nom;
    bool ecritureRefusee;  // a folder stands at the temporary name
  };
  // The written case comes second: its copy is made in the memory the
  // refused one's job gave back.
  for (const Cas& c : {Cas{"refusée", true}, Cas{"écrite", false}}) {
    SCOPED_TRACE(c.nom);
    Regler(4, 1, Le14(6, 0));
    s.Journaux->Evenements.clear();
    essai::EcrireFichierEssai(Fichier(2), "la bonne sauvegarde 02");
    if (c.ecritureRefusee) ASSERT_TRUE(QDir().mkpath(temporaire + QStringLiteral("/dedans")));
    else essai::EcrireFichierEssai(temporaire, "moitie d'une copie laissee par un arret");
    const std::size_t commandes = s.Cote.Modifications(P::pkSauvegarde).size();

    Tache->Executer();
    EXPECT_TRUE(Ecrivain->EcritureEnCours());
    EXPECT_EQ(s.Cote.Modifications(P::pkSauvegarde).size(), commandes) << "stored once the job has ended";
    EXPECT_TRUE(s.Entrees(cCategorieSauvegarde).isEmpty());
    Ecrivain->TerminerEcriture();
    EXPECT_FALSE(Ecrivain->EcritureEnCours());
    EXPECT_GT(s.Cote.Modifications(P::pkSauvegarde).size(), commandes);
    EXPECT_EQ(s.Sauvegarde().GetCompteurDerniereSauvegarde(), 2) << "the number is taken either way";

    if (c.ecritureRefusee) {
      EXPECT_EQ(essai::LireFichierEssai(Fichier(2)), "la bonne sauvegarde 02");
      EXPECT_NEAR(s.Sauvegarde().GetDateDerniereSauvegarde(), Le14(6, 0), 1e-9);
      EXPECT_EQ(s.Entrees(cCategorieSauvegarde),
                QStringList{QStringLiteral("Sauvegarde | Anomalie | Echec sauvegarde\r\n") + Fichier(2) +
                            QStringLiteral(" | Impossible d'écrire la copie '") + temporaire + "'"});
      EXPECT_TRUE(Tache->ErreurSauvegarde());
      Tache->SetErreurSauvegarde(false);
      QDir(temporaire).removeRecursively();
    } else {
      EXPECT_EQ(s.Entrees(cCategorieSauvegarde),
                QStringList{QStringLiteral("Sauvegarde | Informations | Succès sauvegarde | ") + Fichier(2)});
      EXPECT_EQ(QDir(Repertoire).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Lycee02.sauv")});
      // The bytes the base's own copy writes under the same name (the clock stands still).
      const auto sauvegarde = essai::LireFichierEssai(Fichier(2));
      ASSERT_FALSE(s.Stand.NetBase->CopierBase(temporaire, true));
      EXPECT_EQ(essai::LireFichierEssai(temporaire), sauvegarde);
      QFile::remove(temporaire);
    }
  }

  // Two runs closer than a write: the second gives the first its outcome,
  // then takes the next number.
  Regler(4, 1, Le14(6, 0));
  Tache->Executer();
  Tache->Executer();
  Ecrivain->TerminerEcriture();
  EXPECT_TRUE(QFile::exists(Fichier(2)));
  EXPECT_TRUE(QFile::exists(Fichier(3)));
  EXPECT_EQ(s.Sauvegarde().GetCompteurDerniereSauvegarde(), 3);
}

TEST(NomsSauvegardes, NomDuFichierEtPeriode) {
  EXPECT_EQ(NomFichierSauvegarde(QStringLiteral("/srv/ks/Lycee.kal"), 3), QStringLiteral("Lycee03.sauv"));
  EXPECT_EQ(NomFichierSauvegarde(QStringLiteral("/srv/ks/Lycee"), 3), QStringLiteral("Lycee03.sauv"));
  EXPECT_EQ(NomFichierSauvegarde(QStringLiteral("Lycee.kal"), 100), QStringLiteral("Lycee100.sauv"));
  EXPECT_DOUBLE_EQ(PeriodeSauvegarde(4, false), 0.25);
  EXPECT_DOUBLE_EQ(PeriodeSauvegarde(-1, false), 1.0 / 24);
  EXPECT_DOUBLE_EQ(PeriodeSauvegarde(24, true), 1.0 / 1440);
}

// ---------------------------------------------------------------------------
// Archives.

TEST(NomsArchives, NomEtLectureDUnNom) {
  EXPECT_EQ(NomFichierArchive(QStringLiteral("/srv/ks/Lycee.kal"), EncodeDate(2015, 2, 2) + EncodeTime(14, 5, 59, 0)),
            QStringLiteral("/srv/ks/Lycee_20150202_14h05.arch.zip"));
  struct Cas {
    const char* nom;
    bool valide;
    const char* radical;
  };
  const Cas cas[] = {
      {"Lycee_20150202_14h05.arch.zip", true, "Lycee"},
      {"Lycee_20150202_14H05.ARCH.ZIP", true, "Lycee"},
      {"Lycee_2_20150202_14h05.arch.zip", true, "Lycee_2"},
      {"Lycee_20151302_14h05.arch.zip", false, ""},  // month 13
      {"Lycee_20150202_24h05.arch.zip", false, ""},  // hour 24
      {"Lycee_20150230_14h05.arch.zip", false, ""},  // 30 February
      {"Lycee_00150202_14h05.arch.zip", false, ""},  // year beginning with 0
      {"_20150202_14h05.arch.zip", false, ""},       // nothing before the suffix
      {"Lycee_20150202_14h05.zip", false, ""},
      {"Lycee_20150202-14h05.arch.zip", false, ""},
  };
  for (const Cas& c : cas) {
    QString radical, suffixe;
    TDateTime date = -1;
    EXPECT_EQ(DecomposerNomFichierArchive(QString::fromUtf8(c.nom), radical, suffixe, date), c.valide) << c.nom;
    EXPECT_EQ(radical, QString::fromUtf8(c.radical)) << c.nom;
    if (c.valide) EXPECT_NEAR(date, EncodeDate(2015, 2, 2) + EncodeTime(14, 5, 0, 0), 1e-9) << c.nom;
  }
}

// An archive writer that can be made to fail: answering a failure, or raising.
class TArchivageBaseEssai : public TArchivageBaseKS {
  KS_CLASSE(TArchivageBaseEssai, TArchivageBaseKS)
 public:
  using TArchivageBaseKS::TArchivageBaseKS;
  enum class TEchec { Aucun, Reponse, Exception } Echec = TEchec::Aucun;
  bool EcrireArchive(const QString& AFichier, QString& AErreur) override {
    if (Echec == TEchec::Exception) throw Exception(QStringLiteral("Disque plein"));
    if (Echec == TEchec::Reponse) {
      AErreur = QStringLiteral("Disque plein");
      return false;
    }
    return TArchivageBaseKS::EcrireArchive(AFichier, AErreur);
  }
};

struct TachesArchivage : ::testing::Test {
  StandTaches s;
  Detenu<TTacheArchivageEssai> Tache =
      NouveauDetenu<TTacheArchivageEssai>(s.Stand.NetBase.get(), s.Cote.base.get(), &s.Archivage());
  Ptr<TArchivageBaseEssai> Ecrivain = Nouveau<TArchivageBaseEssai>(Tache.get());
  QString Repertoire = s.Chemin(QStringLiteral("Archives"));

  ~TachesArchivage() override { Ecrivain->Retirer(); }

  void Regler(bool AActif, TDateTime AHeure, TDateTime AProchain, int32_t AMax, const QString& ARepertoire = {}) {
    s.Archivage().SetRepertoireArchivage(ARepertoire.isEmpty() ? Repertoire : ARepertoire);
    s.Archivage().SetHeureArchivage(AHeure);
    s.Archivage().SetDateProchainArchivage(AProchain);
    s.Archivage().SetNombreArchivesMax(AMax);
    s.Archivage().SetArchivageActif(AActif);
    Tache->MettreAJourPlanification(false);
  }
  QStringList Archives() const { return QDir(Repertoire).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
};

// At 22:00 the timer runs the task: the next date moves to tomorrow 22:00
// first, then the archive is written under its dated name; a second run the
// same day archives nothing.
TEST_F(TachesArchivage, UneArchiveParJourALHeureDite) {
  s.Horloge.FMaintenant = Instant14(21, 59);
  Regler(true, EncodeTime(22, 0, 0, 0), Le14(22, 0), 15);
  EXPECT_NEAR(Tache->GetDateDebut(), Le14(22, 0), 1e-9);
  ASSERT_TRUE(Tache->GetActif());
  s.Minuteries.Avancer(60000 + 3000);
  EXPECT_EQ(Archives(), QStringList{QStringLiteral("Lycee_20240314_22h00.arch.zip")});
  EXPECT_NEAR(s.Archivage().GetDateProchainArchivage(), Le14(22, 0) + 1, 1e-9);
  const QStringList entrees = s.Entrees(cCategorieArchivage);
  EXPECT_TRUE(entrees.contains(QStringLiteral("Archivage | Informations | Succès archivage | ") + Repertoire +
                               QStringLiteral("/Lycee_20240314_22h00.arch.zip")));
  ASSERT_FALSE(entrees.isEmpty());
  EXPECT_TRUE(entrees.back().startsWith(QStringLiteral("Archivage | Informations | TArchivageBase.Sauvegarder > ARCHIVAGE")));
  EXPECT_TRUE(entrees.back().contains(QStringLiteral("(OK) Now = DateProchainArchivage + ")));
  const auto archive = essai::EntreesArchiveEssai(Repertoire + QStringLiteral("/Lycee_20240314_22h00.arch.zip"));
  EXPECT_FALSE(archive.empty());

  s.Horloge.FTicks += 120000;
  Tache->Executer();
  EXPECT_EQ(Archives().size(), 1) << "the stored date is tomorrow";
}

// A failed archive, answered or raised, leaves no file under an archive's
// name and purges nothing: the older archives beyond the count stay until an
// archive is written. The failure is an anomaly and is told; nothing is shown.
TEST_F(TachesArchivage, UneArchiveRateeNePurgeRien) {
  s.Horloge.FMaintenant = Instant14(21, 59);
  const QStringList anciennes{"Lycee_20240310_09h00.arch.zip", "Lycee_20240311_09h00.arch.zip",
                              "Lycee_20240312_09h00.arch.zip", "Lycee_20240313_09h00.arch.zip"};
  for (const TArchivageBaseEssai::TEchec echec : {TArchivageBaseEssai::TEchec::Reponse, TArchivageBaseEssai::TEchec::Exception}) {
    SCOPED_TRACE(int(echec));
    for (const QString& nom : anciennes) essai::EcrireFichierEssai(Repertoire + u'/' + nom, "a");
    // Due since 21:00.
    Regler(true, EncodeTime(22, 0, 0, 0), Le14(21, 0), 2);
    s.Journaux->Evenements.clear();
    s.Evenements.clear();
    Ecrivain->Echec = echec;
    Tache->Executer();
    EXPECT_EQ(Archives(), anciennes);
    EXPECT_TRUE(s.Entrees(cCategorieArchivage)
                    .contains(QStringLiteral("Archivage | Anomalie | Echec archivage | Echec archivage\r\n") +
                              Repertoire + QStringLiteral("/Lycee_20240314_21h59.arch.zip\r\nDisque plein")))
        << s.Journaux->Evenements.join(u'\n').toStdString();
    EXPECT_EQ(s.Evenements, QStringList{QStringLiteral("ECA_EchecArchivage 14/03/2024")});
  }
  // The next archive written purges down to the count.
  Ecrivain->Echec = TArchivageBaseEssai::TEchec::Aucun;
  s.Archivage().SetDateProchainArchivage(Le14(21, 0));
  Tache->Executer();
  EXPECT_EQ(Archives(), (QStringList{"Lycee_20240313_09h00.arch.zip", "Lycee_20240314_21h59.arch.zip"}));
}

// A manual archive runs with archiving off and leaves the settings alone; an
// unusable folder fails with an anomaly and writes nothing.
TEST_F(TachesArchivage, ArchiveManuelleEtRepertoireInutilisable) {
  Regler(false, EncodeTime(8, 0, 0, 0), Le14(8, 0), 15);
  const std::size_t commandes = s.Cote.Modifications(P::pkArchivage).size();
  Ecrivain->SauvegarderManuellement();
  EXPECT_EQ(Archives(), QStringList{QStringLiteral("Lycee_20240314_08h30.arch.zip")});
  EXPECT_EQ(s.Cote.Modifications(P::pkArchivage).size(), commandes);
  EXPECT_TRUE(s.Entrees(cCategorieArchivage).back().endsWith(QStringLiteral(" | SauvegarderManuellement")));

  for (const QString& repertoire : {s.Chemin(QStringLiteral("Ailleurs")), QStringLiteral("D:\\Archives")}) {
    Regler(false, EncodeTime(8, 0, 0, 0), Le14(8, 0), 15, repertoire);
    s.Journaux->Evenements.clear();
    s.Evenements.clear();
    QStringList trace;
    EXPECT_FALSE(Ecrivain->Archiver(trace));
    const QString message =
        QStringLiteral("Impossible de créer ou d'accéder au sous-répertoire d'archivage '") + repertoire + "'.";
    EXPECT_EQ(trace, QStringList{message});
    EXPECT_EQ(s.Entrees(cCategorieArchivage), QStringList{QStringLiteral("Archivage | Anomalie | ") + message + " | "});
    EXPECT_EQ(s.Evenements, QStringList{QStringLiteral("ECA_EchecArchivage 14/03/2024")});
  }
  EXPECT_FALSE(QDir(s.Chemin(QStringLiteral("Ailleurs"))).exists());
}

// The purge keeps this base's newest archives by day (same day: name
// order), never another base's, a name that is no archive, or a folder.
TEST_F(TachesArchivage, VerificationAvantMiseEnService) {
  Regler(true, EncodeTime(22, 0, 0, 0), Le14(22, 0), 15);
  s.Archivage().SetRepertoireArchivage(QString());
  Tache->VerifierAvantMiseEnService();
  EXPECT_TRUE(QDir(s.Archivage().GetRepertoireArchivage()).exists());
  essai::EcrireFichierEssai(s.Chemin(QStringLiteral("Archives/Fichier")), "un fichier");
  for (const QString& repertoire : {s.Chemin(QStringLiteral("Ailleurs")), s.Chemin(QStringLiteral("Archives/Fichier/Sous"))}) {
    SCOPED_TRACE(repertoire.toStdString());
    Regler(true, EncodeTime(22, 0, 0, 0), Le14(22, 0), 15, repertoire);
    try {
      Tache->VerifierAvantMiseEnService();
      ADD_FAILURE() << "accepté";
    } catch (const EErreurMiseEnServiceEmplacementArchivageEnLectureSeule& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Le répertoire de destination de l'archivage n'est pas accessible"));
    }
    Regler(false, EncodeTime(22, 0, 0, 0), Le14(22, 0), 15, repertoire);
    EXPECT_NO_THROW(Tache->VerifierAvantMiseEnService());
  }
}

TEST_F(TachesArchivage, PurgeDesAnciennesArchives) {
  Regler(true, EncodeTime(8, 0, 0, 0), Le14(8, 0), 3);
  const QStringList lycee{"Lycee_20240310_09h00.arch.zip", "Lycee_20240311_23h00.arch.zip",
                          "Lycee_20240311_07h00.arch.zip", "Lycee_20240312_09h00.arch.zip",
                          "Lycee_20240313_09h00.arch.zip"};
  const QStringList autres{"Lycee2_20240101_09h00.arch.zip", "Lycee_2_20240101_09h00.arch.zip",
                           "Lycee_20241301_09h00.arch.zip", "Notes.txt"};
  for (const QString& nom : lycee + autres) essai::EcrireFichierEssai(Repertoire + u'/' + nom, "a");
  QDir().mkpath(Repertoire + QStringLiteral("/Lycee_20200101_09h00.arch.zip"));
  Ecrivain->DetruireAnciennesArchivesSiBesoin();
  // The 10th, then the first listed of the 11th (name order).
  QStringList attendues = autres + QStringList{"Lycee_20240311_23h00.arch.zip", "Lycee_20240312_09h00.arch.zip",
                                               "Lycee_20240313_09h00.arch.zip"};
  attendues.sort();
  EXPECT_EQ(Archives(), attendues);
  EXPECT_TRUE(QFileInfo(Repertoire + QStringLiteral("/Lycee_20200101_09h00.arch.zip")).isDir());

  // A count of 0 stored by an older base keeps the newest one.
  s.Archivage().SetNombreArchivesMax(0);
  Ecrivain->DetruireAnciennesArchivesSiBesoin();
  EXPECT_TRUE(QFile::exists(Repertoire + QStringLiteral("/Lycee_20240313_09h00.arch.zip")));
  EXPECT_FALSE(QFile::exists(Repertoire + QStringLiteral("/Lycee_20240312_09h00.arch.zip")));
}

}  // namespace
}  // namespace ks
