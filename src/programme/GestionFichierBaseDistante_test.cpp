// The web console's management of base files over real base files in a
// temporary folder: the server's own list of open bases, displayed-base
// manager and folder manager, the managed folders under the data folder, a
// recording administration journal and a server object whose putting into
// service the test sets. Every base is reopened through the server's own read
// (LireBaseAffichee).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>

#include "core/application/ContextesActivation.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/system/CompresseurLibzip.h"
#include "core/system/Fichiers.h"
#include "core/system/Stream.h"
#include "core/testing/ApplicationTest.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/netbase/NetBaseFichiers.h"
#include "database/testing/JournauxEssai.h"
#include "http/console/TypesAdminServeur.h"
#include "model/serveur/CarteIdentiteBaseKS.h"
#include "model/serveur/GestionnaireNetBaseAfficheeServeur.h"
#include "model/serveur/GestionnaireRepertoire.h"
#include "network/clientserveur/Serveur.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "network/testing/ServeurInerteEssai.h"
#include "programme/AdminServeurPublication.h"
#include "programme/testing/JournalAdminEssai.h"
#include "programme/GestionFichierBaseDistante.h"
#include "programme/InstanciateurBaseAuxiliaire.h"
#include "programme/InstanciateurBaseServeur.h"

namespace ks {
namespace gestion_fichier_distante_test {

const TypeVersion cVersionGFD{13, 0, 1, 0};

using TJournalAdminGFD = essai::TJournalAdminEssai;

// The server object as these operations ask it: in service or not, forced stops counted.
class TServeurGFD : public TServeurInerteEssai {
  KS_CLASSE(TServeurGFD, TServeurInerteEssai)
 public:
  bool Actif = false;
  int ArretsForces = 0;
  bool EstActif() override { return Actif; }
  bool CommunicationTcpActive() override { return Actif; }
  void Activer(TypeContexteActivation&, bool) override { Actif = true; }
  void Desactiver(TypeContexteDesactivation&, bool AForcer) override {
    Actif = false;
    ArretsForces += AForcer;
  }
};

QByteArray ContenuGFD(const QString& AChemin) {
  QFile f(AChemin);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void EcrireGFD(const QString& AChemin, const QByteArray& AOctets) {
  QDir().mkpath(QFileInfo(AChemin).path());
  QFile f(AChemin);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(AOctets);
}

// Every file under ADossier (relative path, content, creation date).
std::map<QString, std::pair<QByteArray, double>> ArbreGFD(const QString& ADossier) {
  std::map<QString, std::pair<QByteArray, double>> arbre;
  for (const QString& f : TDirectory::GetFilesRecursif(ADossier, QStringLiteral("*"), {}))
    arbre[QDir(ADossier).relativeFilePath(f)] = {ContenuGFD(f), double(TFile::CreationTime(f))};
  return arbre;
}

// 2027-03-15 10:20: the clock of the tests.
const TDateTime cMaintenantGFD = EncodeDate(2027, 3, 15) + EncodeTime(10, 20, 0, 0);

struct TStandGFD {
  QTemporaryDir Dossier;
  Ptr<IInformationApplication> Information =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, cVersionGFD);
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<test::TDossierSpecialEnregistrementEssai> Dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(Dossier.filePath(QStringLiteral("donnees")));
  test::TExtensionEssai<IDossierSpecial> DossiersRecenses{Dossiers.get()};
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  test::TExtensionEssai<IJournauxEvenements> JournauxRecenses{Journaux.get()};
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseServeur> Instanciateur = Nouveau<TInstanciateurBaseServeur>(&Application);
  Ptr<TListeNetBases> Liste = Nouveau<TListeNetBases>(Instanciateur.get(), nullptr);
  test::TExtensionEssai<IListeNetBases> ListeRecensee{Liste.get()};
  bool FournisseurDeclare = DeclarerFournisseurBaseAuxiliaire(*Liste, &Application);
  Ptr<TCarteIdentiteBaseKS> Carte = Nouveau<TCarteIdentiteBaseKS>(true);
  test::TExtensionEssai<ICarteIdentiteBaseKS> CarteRecensee{static_cast<ICarteIdentiteBaseKS*>(Carte.get())};
  Ptr<TGestionnaireRepertoire> Repertoires = Nouveau<TGestionnaireRepertoire>(
      QStringLiteral(".kal"), QStringList{QStringLiteral(".kkal"), QStringLiteral(".zip")},
      QStringList{QStringLiteral(".sauv"), QStringLiteral(".arch"), QStringLiteral(".kal")});
  Ptr<TIHMGestionFichierServeur> IHM = Nouveau<TIHMGestionFichierServeur>();
  Ptr<TInstanciateurGestionNetBaseAfficheeServeur> Gestion = Nouveau<TInstanciateurGestionNetBaseAfficheeServeur>(
      IHM.get(), 0, Liste.get(), Dossiers.get(), Information.get());
  test::TExtensionEssai<IInstanciateurGestionNetBaseAffichee> GestionRecensee{Gestion.get()};
  Ptr<TJournalAdminGFD> Journal = Nouveau<TJournalAdminGFD>();
  Ptr<TServeurGFD> Serveur = Nouveau<TServeurGFD>();
  Ptr<TAuxSWGestionFichierBaseKS> Aux;

  TStandGFD() {
    EnregistrerRepertoiresGeres(Repertoires.get(), Dossiers->GetDossierDonneesApplication());
    // The backup model's folders.
    for (const char* code : {"SAUVEGARDE", "ARCHIVAGE"}) {
      const QString chemin = QDir(Dossiers->GetDossierDonneesApplication()).filePath(QLatin1String(code));
      QDir().mkpath(chemin);
      Repertoires->AjouterRepertoire(QLatin1String(code), QStringLiteral("CAT") + QLatin1String(code), false, chemin);
    }
    Aux = Nouveau<TAuxSWGestionFichierBaseKS>(Repertoires.get(), Journal.get(), Serveur.get());
    Aux->SetHorloge([] { return cMaintenantGFD; });
  }
  ~TStandGFD() { Liste->FermerToutes(); }

  QString Rep(const char* ACode) const { return Repertoires->GetCheminRepertoire(QLatin1String(ACode)); }
  QString Courant() const { return Rep("BASECOURANTE"); }
  QString Code(const QString& AChemin) const { return Repertoires->CoderChemin(AChemin); }
  // A new base of the program's version at AChemin (made at an auxiliary rank, closed).
  void CreerBase(const QString& AChemin) {
    QDir().mkpath(QFileInfo(AChemin).path());
    TNetBase* base = Liste->CreerNetBase(5, nullptr);
    ASSERT_NE(base, nullptr);
    base->CreerBase(AChemin, {TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
    Liste->SupprimerNetBase(5);
  }
  // A backup: a base file under a backup's name.
  void CreerSauvegarde(const QString& AChemin) {
    const QString kal = AChemin + QStringLiteral(".tmp.kal");
    CreerBase(kal);
    Ptr<IResultat> erreur;
    TFichiersNetBase::DeplacerFichiersBase(kal, AChemin, erreur, true, true);
    ASSERT_FALSE(erreur);
  }
  // The current base "Lycee.kal" in "BASECOURANTE", loaded.
  void ChargerCourante() {
    const QString chemin = QDir(Courant()).filePath(QStringLiteral("Lycee.kal"));
    CreerBase(chemin);
    ASSERT_TRUE(Lire(chemin));
  }
  bool Lire(const QString& AChemin) {
    TBaseXi* baseXi = nullptr;
    QString traces;
    return LireBaseAffichee(AChemin, baseXi, traces, {}, {}) == 0 && baseXi == Liste->GetBaseXi(0);
  }
  QString Chargee() const { return Liste->EstChargee(0) ? Liste->GetNetBase(0)->NomFichier() : QString(); }
};

// The message of what AOperation raises ("" when nothing).
template <class F>
QString Refus(F&& AOperation) {
  try {
    AOperation();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

}  // namespace gestion_fichier_distante_test

using namespace gestion_fichier_distante_test;

// The managed folders registered under the data folder once; paths from the
// console are coded and under them: absolute paths, "..", unknown codes
// refused before anything is touched.
TEST(GestionFichierDistante, LesCheminsHorsDesRepertoiresGeresSontRefuses) {
  TStandGFD s;
  for (const char* code : {"BASECOURANTE", "ANCIENNESBASESDETRAVAIL", "TELECHARGEMENT"}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(s.Rep(code).startsWith(s.Dossiers->GetDossierDonneesApplication()));
    EXPECT_TRUE(QFileInfo(s.Rep(code)).isDir());
  }
  EXPECT_EQ(s.Repertoires->GetCodeRepertoireCategorie(QStringLiteral("CATANCIENNESBASESDETRAVAIL")),
            QStringLiteral("|ANCIENNESBASESDETRAVAIL|"));
  // A second registration keeps a folder the administrator moved.
  s.Repertoires->AjouterRepertoire(QStringLiteral("TELECHARGEMENT"), QStringLiteral("CATTELECHARGEMENT"), false,
                                   s.Dossier.filePath(QStringLiteral("ailleurs")));
  EnregistrerRepertoiresGeres(s.Repertoires.get(), s.Dossiers->GetDossierDonneesApplication());
  EXPECT_EQ(s.Rep("TELECHARGEMENT"), s.Dossier.filePath(QStringLiteral("ailleurs")));

  const QString victime = s.Dossier.filePath(QStringLiteral("victime.sauv"));
  EcrireGFD(victime, "x");
  const QString dehors = s.Dossier.filePath(QStringLiteral("Dehors.kal"));
  s.CreerBase(dehors);
  const QStringList chemins{victime, QStringLiteral("|SAUVEGARDE|\\..\\..\\victime.sauv"),
                            QStringLiteral("|INCONNU|\\victime.sauv"), QStringLiteral("victime.sauv"),
                            QStringLiteral("|TELECHARGEMENT|\\a\\..\\..\\..\\victime.sauv")};
  for (const QString& c : chemins) {
    SCOPED_TRACE(c.toStdString());
    EXPECT_TRUE(Refus([&] { s.Aux->SupprimerBase(c); }).contains(QStringLiteral("Chemin refusé")));
    EXPECT_TRUE(Refus([&] { s.Aux->ChargerBase(c); }).contains(QStringLiteral("Chemin refusé")));
    EXPECT_FALSE(Refus([&] { s.Aux->RemplacerBaseCourante({}, c, {}); }).isEmpty());
    QString xml;
    EXPECT_FALSE(Refus([&] { s.Aux->GetCarteIdentiteBase(c, xml); }).isEmpty());
  }
  EXPECT_FALSE(Refus([&] { s.Aux->ChargerBase(dehors); }).isEmpty());
  EXPECT_EQ(ContenuGFD(victime), "x");
  EXPECT_FALSE(s.Liste->EstChargee(0));
  // Registering a folder: existing, under the data folder, never a managed code.
  EXPECT_EQ(Refus([&] { s.Aux->GererRepertoire(QStringLiteral("X"), QStringLiteral("CAT"), s.Dossier.filePath("rien")); }),
            QStringLiteral("Répertoire inexistant"));
  EXPECT_FALSE(Refus([&] { s.Aux->GererRepertoire(QStringLiteral("X"), QStringLiteral("CAT"), s.Dossier.path()); }).isEmpty());
  EXPECT_FALSE(Refus([&] { s.Aux->GererRepertoire(QStringLiteral("BASECOURANTE"), QStringLiteral("CAT"),
                                                   s.Dossiers->GetDossierDonneesApplication()); }).isEmpty());
  EXPECT_FALSE(Refus([&] { s.Aux->SupprimerRepertoire(QStringLiteral("basecourante")); }).isEmpty());
  const QString autre = QDir(s.Dossiers->GetDossierDonneesApplication()).filePath(QStringLiteral("Autres"));
  QDir().mkpath(autre);
  EXPECT_EQ(Refus([&] { s.Aux->GererRepertoire(QStringLiteral("AUTRES"), QStringLiteral("CATAUTRES"), autre); }), QString());
  EXPECT_EQ(s.Repertoires->GetCheminRepertoire(QStringLiteral("AUTRES")), QFileInfo(autre).canonicalFilePath());
}

// Deleting: the 15-day rule on backups and archives at a fixed clock, the
// kinds by extension, a base file with its companion folder, the managed
// folder kept, a dated folder left empty removed.
TEST(GestionFichierDistante, LaSuppressionSelonLeGenreEtLaRegleDesQuinzeJours) {
  const struct {
    const char* Nom;
    const char* Fichier;
    double Age;  // days; < 0: no date set
    const char* Refus;
  } cas[] = {
      {"sauvegarde du jour", "Lycee01.sauv", 0, "Les sauvegardes et archives des 15 derniers jours"},
      {"sauvegarde de 15 jours", "Lycee01.sauv", 15.9, "Les sauvegardes et archives des 15 derniers jours"},
      {"sauvegarde de 16 jours", "Lycee01.sauv", 16, nullptr},
      {"archive de 15 jours", "Lycee.kal.zip", 15.5, "Les sauvegardes et archives des 15 derniers jours"},
      {"archive de 16 jours", "Lycee.arch", 16.1, nullptr},
      {"archive hébergée du jour", "Lycee.kkal", 0, nullptr},
      {"base du jour", "Lycee.kal", 0, nullptr},
      {"extension inconnue", "Lycee.txt", 30,
       "Suppression impossible : Le nom de fichier n'est pas celui d'une base Kalostrennium"},
      {"sans extension", "Lycee", 30, "Suppression impossible : Le nom de fichier n'est pas celui"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandGFD s;
    const QString dossier = QDir(s.Rep("SAUVEGARDE")).filePath(QStringLiteral("15_03_2027 10_00"));
    const QString chemin = QDir(dossier).filePath(QLatin1String(c.Fichier));
    const QString compagnon = QDir(dossier).filePath(QFileInfo(chemin).completeBaseName());
    EcrireGFD(chemin, "contenu");
    if (compagnon != chemin) EcrireGFD(QDir(compagnon).filePath(QStringLiteral("UTILISATEURS/u.cfg")), "u");
    ASSERT_TRUE(TFile::ModifierDateDeCreationDuFichier(chemin, cMaintenantGFD - c.Age));
    const QString refus = Refus([&] { s.Aux->SupprimerBase(s.Code(chemin)); });
    if (c.Refus) {
      EXPECT_TRUE(refus.contains(QString::fromUtf8(c.Refus))) << refus.toStdString();
      EXPECT_TRUE(refus.startsWith(QStringLiteral("Suppression de la base "))) << refus.toStdString();
      EXPECT_EQ(ContenuGFD(chemin), "contenu");
      EXPECT_EQ(s.Journal->Filtre(QStringLiteral("TRACE 2")).size(), 1);
      continue;
    }
    EXPECT_EQ(refus, QString());
    EXPECT_FALSE(QFileInfo::exists(chemin));
    // A base or a backup goes with its companion folder; an archive alone.
    const auto genre = QFileInfo(chemin).suffix();
    EXPECT_EQ(QFileInfo::exists(compagnon), genre != QLatin1String("kal") && genre != QLatin1String("sauv"));
    EXPECT_EQ(QFileInfo::exists(dossier), QFileInfo::exists(compagnon));
    EXPECT_TRUE(QFileInfo(s.Rep("SAUVEGARDE")).isDir());
    ASSERT_EQ(s.Journal->Filtre(QStringLiteral("HIST 0")).size(), 1);
    if (genre == QLatin1String("sauv")) {
      EXPECT_EQ(s.Journal->Entrees.last(), QStringLiteral("HIST 0 Suppression de la base Lycee.sauv"));
    }
  }
  // The managed folder itself stays even when emptied.
  TStandGFD s;
  const QString chemin = QDir(s.Rep("ARCHIVAGE")).filePath(QStringLiteral("Vieux.kal"));
  EcrireGFD(chemin, "k");
  s.Aux->SupprimerBase(s.Code(chemin));
  EXPECT_TRUE(QFileInfo(s.Rep("ARCHIVAGE")).isDir());
  EXPECT_EQ(Refus([&] { s.Aux->SupprimerBase(s.Code(chemin)); }),
            QStringLiteral("Suppression de la base Vieux.kal impossible (Suppression impossible : la base n'existe pas)"));
}

// Creating, renaming while in service or not, the names from outside.
TEST(GestionFichierDistante, NouvelleBaseEtRenommage) {
  TStandGFD s;
  s.ChargerCourante();
  const QString courante = s.Chargee();
  // An existing name unforced.
  try {
    s.Aux->NouvelleBase(QStringLiteral("Lycee.kal"), false);
    ADD_FAILURE() << "REFichierDejaExistant attendue";
  } catch (const REFichierDejaExistant&) {
  }
  EXPECT_EQ(s.Chargee(), courante);
  for (const char* nom : {"../Lycee2.kal", "Lycee2.txt", "a/b.kal", ""})
    EXPECT_FALSE(Refus([&] { s.Aux->NouvelleBase(QString::fromUtf8(nom), true); }).isEmpty()) << nom;
  EXPECT_EQ(s.Chargee(), courante);

  // In service: refused, nothing changed.
  s.Serveur->Actif = true;
  const auto avant = ArbreGFD(s.Courant());
  EXPECT_EQ(Refus([&] { s.Aux->Renommer(s.Code(courante), QStringLiteral("Nouveau.kal")); }),
            QStringLiteral("Échec (n°124) lors de la modification du nom de la base"));
  EXPECT_EQ(ArbreGFD(s.Courant()), avant);
  EXPECT_EQ(s.Chargee(), courante);
  EXPECT_EQ(s.Journal->Entrees.last(), QStringLiteral("HIST 2 Échec (n°124) lors de la modification du nom de la base"));
  EXPECT_FALSE(s.Aux->PreparerNouvelleBaseCourante(*std::make_unique<TPileActions>()));

  // Out of service: the current base is closed, renamed, loaded again.
  s.Serveur->Actif = false;
  s.Aux->Renommer(s.Code(courante), QStringLiteral("Nouveau.kal"));
  const QString nouveau = QDir(s.Courant()).filePath(QStringLiteral("Nouveau.kal"));
  EXPECT_EQ(s.Chargee(), nouveau);
  EXPECT_FALSE(QFileInfo::exists(courante));
  // A name that climbs out is refused, journalled, and the base reloaded where it was.
  EXPECT_FALSE(Refus([&] { s.Aux->Renommer(s.Code(nouveau), QStringLiteral("../Dehors.kal")); }).isEmpty());
  EXPECT_EQ(s.Chargee(), nouveau);
  EXPECT_FALSE(QFileInfo::exists(QDir(s.Courant()).filePath(QStringLiteral("../Dehors.kal"))));
  EXPECT_EQ(s.Journal->Filtre(QStringLiteral("HIST 2 Modification du nom")).size(), 1);
}

// Replacing the current base by a backup: the copy in "BASECOURANTE" ends
// with ".kal" and is loaded, the previous base filed under the dated folder
// of old working bases with today's creation date, the backup left as it was.
TEST(GestionFichierDistante, RemplacementParUneSauvegarde) {
  TStandGFD s;
  s.ChargerCourante();
  const QString sauvegarde = QDir(s.Rep("SAUVEGARDE")).filePath(QStringLiteral("Lycee07.sauv"));
  s.CreerSauvegarde(sauvegarde);
  const QByteArray contenu = ContenuGFD(sauvegarde);
  s.Aux->RemplacerBaseCourante({}, s.Code(sauvegarde), {});
  const QString nouvelle = QDir(s.Courant()).filePath(QStringLiteral("Lycee.kal"));
  EXPECT_EQ(s.Chargee(), nouvelle);
  EXPECT_EQ(ContenuGFD(sauvegarde), contenu);
  const QString ancienne =
      QDir(s.Rep("ANCIENNESBASESDETRAVAIL")).filePath(QStringLiteral("15_03_2027 10_20/Lycee.kal"));
  ASSERT_TRUE(QFileInfo::exists(ancienne));
  EXPECT_NEAR(TFile::CreationTime(ancienne), cMaintenantGFD, 1e-6);
  EXPECT_EQ(s.Journal->Filtre(QStringLiteral("HIST 0 Demande d'ouverture")),
            QStringList{QStringLiteral("HIST 0 Demande d'ouverture de la sauvegarde Lycee.sauv")});
  EXPECT_EQ(s.Journal->Entrees.last(), QStringLiteral("RlBC 1 Fin de la commande RemplacerBaseCourante <---"));
  // The old working base reopens through the server's read.
  ASSERT_TRUE(FermerBaseAffichee(false));
  EXPECT_TRUE(s.Lire(ancienne));
}

// A failure injected at each step of the replacement: the previous base is
// back in "BASECOURANTE" and loaded, the folders' files and dates as before,
// the rollback journalled in reverse order.
TEST(GestionFichierDistante, LeRemplacementEchoueEstDefait) {
  const struct {
    const char* Etape;
    QStringList Rollback;  // the "Rollback de" lines, in order
  } cas[] = {
      {"deplacer", {"ActionCreerRepertoire", "ActionFermerBaseCourante"}},
      {"date", {"ActionDeplacerBase", "ActionCreerRepertoire", "ActionFermerBaseCourante"}},
      {"mise en place",
       {"ActionMiseEnPlaceBaseDeRemplacement", "ActionModifierDateCreation", "ActionDeplacerBase",
        "ActionCreerRepertoire", "ActionFermerBaseCourante"}},
      {"chargement",
       {"ActionMiseEnPlaceBaseDeRemplacement", "ActionModifierDateCreation", "ActionDeplacerBase",
        "ActionCreerRepertoire", "ActionFermerBaseCourante"}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Etape);
    TStandGFD s;
    s.ChargerCourante();
    const QString courante = s.Chargee();
    ASSERT_TRUE(TFile::ModifierDateDeCreationDuFichier(courante, cMaintenantGFD - 40));
    const QString sauvegarde = QDir(s.Rep("SAUVEGARDE")).filePath(QStringLiteral("Lycee07.sauv"));
    s.CreerSauvegarde(sauvegarde);
    const auto avant = ArbreGFD(s.Dossiers->GetDossierDonneesApplication());
    const QString etape = QString::fromUtf8(c.Etape);
    s.Aux->PointEchec = [&](const QString& AEtape) {
      if (AEtape == etape) throw Exception(QStringLiteral("panne ") + etape);
    };
    // A failure while the previous base is filed answers n°139.
    const QString panne = etape == QLatin1String("deplacer") || etape == QLatin1String("date")
                              ? QStringLiteral("Échec (n°139) lors de la réouverture d'une base")
                              : QStringLiteral("panne ") + etape;
    EXPECT_EQ(Refus([&] { s.Aux->RemplacerBaseCourante({}, s.Code(sauvegarde), {}); }),
              QStringLiteral("Échec lors du traitement de la commande (") + panne + u')');
    EXPECT_EQ(s.Chargee(), courante);
    EXPECT_EQ(ArbreGFD(s.Dossiers->GetDossierDonneesApplication()), avant);
    EXPECT_TRUE(QDir(s.Rep("ANCIENNESBASESDETRAVAIL")).isEmpty());
    QStringList rollback;
    for (const QString& e : s.Journal->Filtre(QStringLiteral("RlBC 1 Rollback de ")))
      rollback << e.mid(19).section(u' ', 0, 0);
    QStringList attendu;
    for (const QString& r : c.Rollback) attendu << r;
    EXPECT_EQ(rollback, attendu);
    EXPECT_EQ(s.Journal->Entrees.last(), QStringLiteral("RlBC 1 Fin du rollback (commande RemplacerBaseCourante) <--"));
    // Reopened by the server's own read.
    ASSERT_TRUE(FermerBaseAffichee(false));
    EXPECT_TRUE(s.Lire(courante));
  }
}

// An undoing that fails itself: the two-line text, the end of rollback journalled.
TEST(GestionFichierDistante, UnRollbackEnEchec) {
  TStandGFD s;
  s.ChargerCourante();
  const QString sauvegarde = QDir(s.Rep("SAUVEGARDE")).filePath(QStringLiteral("Lycee07.sauv"));
  s.CreerSauvegarde(sauvegarde);
  const QString ancienne =
      QDir(s.Rep("ANCIENNESBASESDETRAVAIL")).filePath(QStringLiteral("15_03_2027 10_20/Lycee.kal"));
  s.Aux->PointEchec = [&](const QString& AEtape) {
    if (AEtape != QLatin1String("chargement")) return;
    // The filed base lost: its move back cannot be undone.
    QFile::remove(ancienne);
    throw Exception(QStringLiteral("panne"));
  };
  const QString deuxLignes = QStringLiteral(
      "Échec lors du traitement de la commande\r\nIl est préférable d'actualiser la console par la touche (F5)");
  EXPECT_EQ(Refus([&] { s.Aux->RemplacerBaseCourante({}, s.Code(sauvegarde), {}); }), deuxLignes);
  const QStringList fin = s.Journal->Entrees.mid(s.Journal->Entrees.size() - 2);
  EXPECT_EQ(fin, (QStringList{QStringLiteral("RlBC 2 ") + deuxLignes,
                              QStringLiteral("RlBC 1 Fin du rollback (commande RemplacerBaseCourante) <--")}));
}

// Uploads: a base and an archive holding one are kept in a dated folder of
// "TELECHARGEMENT", a text named ".kal" and a climbing name refused, nothing left.
TEST(GestionFichierDistante, LesTelechargementsVerifies) {
  TStandGFD s;
  const QString source = s.Dossier.filePath(QStringLiteral("source/Lycee.kal"));
  s.CreerBase(source);
  const QString zip = s.Dossier.filePath(QStringLiteral("source/Lycee.kal.zip"));
  {
    TCompresseurLibzip compresseur;
    compresseur.OuvrirArchive(zip, false);
    ASSERT_TRUE(compresseur.AjouterFichier(QStringLiteral("Lycee.kal"), false, source));
    compresseur.Fermer();
  }
  const struct {
    const char* Nom;
    QByteArray Octets;
    bool Garde;
  } cas[] = {
      {"Lycee.kal", ContenuGFD(source), true},
      {"Lycee.kal.zip", ContenuGFD(zip), true},
      {"Faux.kal", "ceci n'est pas une base", false},
      {"../Evade.kal", ContenuGFD(source), false},
      {"Script.sh", ContenuGFD(source), false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TMemoryStream flux;
    flux.Write(c.Octets.constData(), int32_t(c.Octets.size()));
    flux.SetPosition(0);
    QString relatif;
    const auto avant = ArbreGFD(s.Dossier.path());
    const QString refus = Refus([&] { s.Aux->TelechargerBase(QString::fromUtf8(c.Nom), &flux, relatif); });
    if (!c.Garde) {
      EXPECT_TRUE(refus.startsWith(QStringLiteral("Échec lors du téléchargement de la base "))) << refus.toStdString();
      EXPECT_TRUE(relatif.isEmpty());
      EXPECT_EQ(ArbreGFD(s.Dossier.path()), avant);
      EXPECT_EQ(s.Journal->Entrees.last().left(7), QStringLiteral("HIST 2 "));
      EXPECT_FALSE(QFileInfo::exists(s.Dossier.filePath(QStringLiteral("donnees/Evade.kal"))));
      continue;
    }
    EXPECT_EQ(refus, QString());
    EXPECT_EQ(relatif, QStringLiteral("|TELECHARGEMENT|\\15_03_2027 10_20\\") + QString::fromUtf8(c.Nom));
    QString natif;
    ASSERT_TRUE(s.Repertoires->DecoderCheminSousRepertoire(relatif, natif));
    EXPECT_EQ(ContenuGFD(natif), c.Octets);
    EXPECT_NEAR(TFile::CreationTime(natif), cMaintenantGFD, 1e-6);
    EXPECT_EQ(QDir(QFileInfo(natif).path()).entryList(QDir::Files | QDir::Hidden).size(), 1 + (&c != &cas[0]));
    // An uploaded archive replaces the current base: extracted, then loaded.
    if (&c == &cas[1]) {
      s.Aux->RemplacerBaseCourante({}, relatif, {});
      EXPECT_EQ(s.Chargee(), QDir(s.Courant()).filePath(QStringLiteral("Lycee.kal")));
      QString xml;
      s.Aux->GetCarteIdentiteBase(relatif, xml);
      EXPECT_TRUE(xml.contains(QStringLiteral("<VERSION>KS10</VERSION>"))) << xml.toStdString();
    }
  }
}

// An inconsistent current base: the server put out of service (forced), the
// base closed, "BASECOURANTE" copied into "GestionErreurs/dd_mm_yyyy hh_nn" and emptied.
TEST(GestionFichierDistante, GererErreurBaseCourante) {
  TStandGFD s;
  s.ChargerCourante();
  const QString courante = s.Chargee();
  const QByteArray contenu = ContenuGFD(courante);
  s.Serveur->Actif = true;
  s.Aux->GererErreurBaseCourante(QStringLiteral("tables incohérentes"));
  EXPECT_FALSE(s.Serveur->Actif);
  EXPECT_EQ(s.Serveur->ArretsForces, 1);
  EXPECT_FALSE(s.Liste->EstChargee(0));
  EXPECT_TRUE(QDir(s.Courant()).isEmpty());
  const QString copie = QDir(s.Dossiers->GetDossierDonneesApplication())
                            .filePath(QStringLiteral("GestionErreurs/15_03_2027 10_20/Lycee.kal"));
  EXPECT_EQ(ContenuGFD(copie), contenu);
  EXPECT_EQ(s.Journal->Entrees.first(),
            QStringLiteral("HIST 2 La base de données n'a pas pu être chargée (tables incohérentes)"));
  EXPECT_EQ(s.Journaux->Evenements.filter(QStringLiteral("Etat incohérent base courante")).size(), 1);
  // The copy reopens through the server's read.
  EXPECT_TRUE(s.Lire(copie));
}

}  // namespace ks
