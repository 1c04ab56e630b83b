// The console's base-file services through the SOAP path, over real base
// files in a temporary folder: the server's own list of open bases,
// displayed-base manager, folder manager and base-file delegate. The grid
// proposed without a base and from the loaded one; a new base created in the
// current base's folder with the grid given ("Test" as "Test.kal"; "Test.xyz"
// handed on as it is, the file taking its format's extension; Wednesday
// alone), loaded by the server's own list; a
// refused name or grid, or a refused preparation, creates nothing; the
// existing file's exception and its date across the binary formatter.
#include "programme/ServicesGestionFichierBase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/GestionnaireRepertoires.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/FuzzObjetsEnPlace.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/testing/JournauxEssai.h"
#include "http/soap/RegistreSoap.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/serveur/GestionnaireNetBaseAfficheeServeur.h"
#include "model/serveur/GestionnaireRepertoire.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "network/testing/ServeurInerteEssai.h"
#include "programme/GestionFichierBaseDistante.h"
#include "programme/InstanciateurBaseAuxiliaire.h"
#include "programme/InstanciateurBaseServeur.h"
#include "programme/ServicesEtatPublication.h"
#include "programme/testing/AppelSoapAdminEssai.h"
#include "programme/testing/JournalAdminEssai.h"

namespace ks {
namespace {

const TypeVersion cVersionSGFB{13, 0, 1, 0};

// Both answers follow one switch, so a test puts the server in service with a single assignment.
// It starts inactive, which lets the preparation of a new base go through.
class TServeurSGFB : public TServeurInerteEssai {
  KS_CLASSE(TServeurSGFB, TServeurInerteEssai)
 public:
  bool Actif = false;
  bool EstActif() override { return Actif; }
  bool CommunicationTcpActive() override { return Actif; }
};

// A small data server built over a temporary folder. The order of the members matters: they are
// built from top to bottom, later ones taking pointers to earlier ones, and destroyed in reverse.
// Dossier comes first, so the folder is removed after everything that works in it is gone.
struct TStandSGFB {
  QTemporaryDir Dossier;
  Ptr<IInformationApplication> Information =
      Nouveau<TInformationApplicationProvisoire>(TypeGenreApplicationQuarn::GAQ_ServeurDonnees, cVersionSGFB);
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
  // The member is there to run the declaration at this point of the initialisation, once Liste and
  // Application exist.
  bool FournisseurDeclare = DeclarerFournisseurBaseAuxiliaire(*Liste, &Application);
  // Knows no managed folder yet at this point; the constructor body registers them.
  Ptr<TGestionnaireRepertoire> Repertoires = Nouveau<TGestionnaireRepertoire>(
      QStringLiteral(".kal"), QStringList{QStringLiteral(".kkal"), QStringLiteral(".zip")},
      QStringList{QStringLiteral(".sauv"), QStringLiteral(".arch"), QStringLiteral(".kal")});
  test::TExtensionEssai<IGestionnaireRepertoire> RepertoiresRecenses{Repertoires.get()};
  Ptr<TIHMGestionFichierServeur> IHM = Nouveau<TIHMGestionFichierServeur>();
  // Takes raw pointers to the four objects above it, so it must stay declared after them.
  Ptr<TInstanciateurGestionNetBaseAfficheeServeur> Gestion = Nouveau<TInstanciateurGestionNetBaseAfficheeServeur>(
      IHM.get(), 0, Liste.get(), Dossiers.get(), Information.get());
  test::TExtensionEssai<IInstanciateurGestionNetBaseAffichee> GestionRecensee{Gestion.get()};
  essai::TJournalAdminEssai Journal{false};
  test::TExtensionEssai<IAdminJournalEvenement> JournalRecense{&Journal};
  Ptr<TServeurSGFB> Serveur = Nouveau<TServeurSGFB>();
  // Left null here, since the delegate is built in the constructor body, after the folders are
  // registered.
  Ptr<TAuxSWGestionFichierBaseKS> Aux;
  // Held by pointer because its registration needs Aux, which does not exist during member
  // initialisation.
  std::unique_ptr<test::TExtensionEssai<IAuxSWGestionFichierBase>> AuxRecense;
  TRegistreSoap Registre{QString::fromLatin1(cEspaceTypesAdminServeur)};

  TStandSGFB() {
    // Folders first, then the delegate that works on them, then its registration, where the
    // services find it through Delegue. The SOAP registry comes last and makes its services
    // through the factory at each need.
    EnregistrerRepertoiresGeres(Repertoires.get(), Dossiers->GetDossierDonneesApplication());
    Aux = Nouveau<TAuxSWGestionFichierBaseKS>(Repertoires.get(), &Journal, Serveur.get());
    AuxRecense = std::make_unique<test::TExtensionEssai<IAuxSWGestionFichierBase>>(
        static_cast<IAuxSWGestionFichierBase*>(Aux.get()));
    EnregistrerServicesSoapAdminServeur(Registre, FabriqueServiceAdminServeur);
  }
  // The destructor body runs before any member is destroyed, so the bases are closed while the
  // list, its instantiator and the temporary folder still exist.
  ~TStandSGFB() { Liste->FermerToutes(); }

  // Goes through the SOAP registry rather than calling the service object, so parameters and
  // faults cross as they would for the console. The answer is the raw bytes, in which the tests
  // look for a response name or a faultstring.
  QByteArray Appeler(const char* APort, const char* AOperation, const QByteArray& AContenu = {}) {
    return essai::AppelerPortAdminServeur(Registre, APort, AOperation, AContenu);
  }
  // Asks the folder manager with the same code as NouvelleBaseKS, so both speak of the same
  // folder.
  QString Courant() const { return Repertoires->GetCheminRepertoire(QStringLiteral("BASECOURANTE")); }
  // Hidden files are listed too, so that one left behind by a refused creation would change the
  // comparison.
  QStringList Fichiers() const { return QDir(Courant()).entryList(QDir::Files | QDir::Hidden); }
  // An empty string means no base is loaded.
  QString Chargee() const { return Liste->EstChargee(0) ? Liste->GetNetBase(0)->NomFichier() : QString(); }
  // Null when nothing is loaded or when the base is not a TBaseXiKS. The pointer belongs to the
  // base, so it must be asked for again after each new creation.
  ITempsGrille* Temps() const {
    auto* base = Liste->EstChargee(0) ? dynamic_cast<TBaseXiKS*>(Liste->GetBaseXi(0)) : nullptr;
    return base ? base->ParametresTemps() : nullptr;
  }
};

// The values are written unchecked, which lets a test send an unsound grid such as 0 hours. AJours
// is a run of Jour items, and a day left out of it is closed by the service.
QByteArray Grille(const QByteArray& AJours, int AHeures, int APlaces) {
  return "<AParametresGrilleHoraire><JoursOuvres>" + AJours + "</JoursOuvres><NbHeuresParJour>" +
         QByteArray::number(AHeures) + "</NbHeuresParJour><NbPlacesParHeure>" + QByteArray::number(APlaces) +
         "</NbPlacesParHeure></AParametresGrilleHoraire>";
}

QByteArray Jour(const char* AJour, bool AOuvre) {
  return QByteArray("<item><JourKS>") + AJour + "</JourKS><Ouvre>" + (AOuvre ? "true" : "false") + "</Ouvre></item>";
}

// The name is inserted without XML escaping, which is how the NUL case sends its character
// reference. The first date is fixed at 6 September 2027, the one a later test reads back.
QByteArray NouvelleBaseKS(const QByteArray& ANom, const QByteArray& AGrille) {
  return "<ANomNouvelleBase>" + ANom + "</ANomNouvelleBase><APremiereDate>2027-09-06T00:00:00</APremiereDate>" +
         AGrille;
}

// The seven days of an answer, "1" open and "0" closed, Monday first.
QString JoursDe(const QByteArray& AReponse) {
  QString jours;
  for (const char* j : {"KS_Lundi", "KS_Mardi", "KS_Mercredi", "KS_Jeudi", "KS_Vendredi", "KS_Samedi", "KS_Dimanche"}) {
    const qsizetype i = AReponse.indexOf(j);
    // Text that cannot equal a string of seven digits, and that names the missing day in the
    // failure message.
    if (i < 0) return QStringLiteral("absent ") + QLatin1String(j);
    // Searched without the closing bracket, so attributes on the element do not matter; the value
    // starts after the next one.
    const qsizetype ouvre = AReponse.indexOf("<Ouvre", i);
    // Four characters are enough: an open day gives "true", a closed one "fals", which counts as
    // 0.
    jours += AReponse.mid(AReponse.indexOf('>', ouvre) + 1, 4) == "true" ? u'1' : u'0';
  }
  return jours;
}

}  // namespace

TEST(ServicesGestionFichierBase, LaGrilleProposeeSansBaseEtDepuisLaBaseChargee) {
  TStandSGFB s;
  const QByteArray defaut = s.Appeler("PortGestionFichierBaseKS", "GetParametresGrilleHoraire");
  EXPECT_EQ(JoursDe(defaut), QStringLiteral("1111110")) << defaut.constData();
  // The leading bracket ties the match to the whole value, so 110 would not pass for 10.
  EXPECT_TRUE(defaut.contains(">10</NbHeuresParJour>")) << defaut.constData();
  EXPECT_TRUE(defaut.contains(">2</NbPlacesParHeure>")) << defaut.constData();

  // Days, hours and places all differ from the defaults, so the second reading can only pass if it
  // comes from the loaded base.
  const QByteArray cree = s.Appeler("PortGestionFichierBaseKS", "NouvelleBaseKS",
                                    NouvelleBaseKS("Test", Grille(Jour("KS_Lundi", true) + Jour("KS_Jeudi", true), 8, 4)));
  ASSERT_TRUE(cree.contains("NouvelleBaseKSResponse")) << cree.constData();
  const QByteArray lue = s.Appeler("PortGestionFichierBaseKS", "GetParametresGrilleHoraire");
  // Monday and Thursday are the first and fourth positions.
  EXPECT_EQ(JoursDe(lue), QStringLiteral("1001000")) << lue.constData();
  EXPECT_TRUE(lue.contains(">8</NbHeuresParJour>")) << lue.constData();
  EXPECT_TRUE(lue.contains(">4</NbPlacesParHeure>")) << lue.constData();
}

TEST(ServicesGestionFichierBase, NouvelleBaseKSDansLeRepertoireDeLaBaseCourante) {
  TStandSGFB s;
  // Both rows run on the same stand and expect the same file name, so the second creation has to
  // make room by setting the first base aside.
  const struct {
    const char* Nom;
    const char* Fichier;
  } cas[] = {{"Test", "Test.kal"}, {"Test.xyz", "Test.kal"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    const QByteArray reponse =
        s.Appeler("PortGestionFichierBaseKS", "NouvelleBaseKS", NouvelleBaseKS(c.Nom, Grille(Jour("KS_Mercredi", true), 10, 2)));
    ASSERT_TRUE(reponse.contains("NouvelleBaseKSResponse")) << reponse.constData();
    const QString chemin = QDir(s.Courant()).filePath(QLatin1String(c.Fichier));
    EXPECT_EQ(s.Chargee(), chemin);
    EXPECT_TRUE(QFileInfo::exists(chemin));
    // Fatal, because the next lines dereference the pointer.
    ASSERT_NE(s.Temps(), nullptr);
    // Wednesday, bit 3, alone; the first date given.
    EXPECT_EQ(s.Temps()->JoursOuvres().GetValeur(), 1 << 3);
    EXPECT_EQ(s.Temps()->PremiereDate(), EncodeDate(2027, 9, 6));
  }
  // A name with an extension goes as it is (no ".kal" added): the base file
  // takes its format's extension. The first base was set aside among the old
  // working bases when the second came.
  EXPECT_EQ(s.Fichiers(), QStringList{QStringLiteral("Test.kal")});
  // This file would appear if ".kal" were added to a name that already has an extension.
  EXPECT_FALSE(QFileInfo::exists(QDir(s.Courant()).filePath(QStringLiteral("Test.xyz.kal"))));
}

// Names that could leave the folder, an unsound grid, a refused preparation
// (the server in service): a fault, nothing created, the loaded base kept.
TEST(ServicesGestionFichierBase, UneCreationRefuseeNeCreeRien) {
  TStandSGFB s;
  // A base is loaded first, so that the refusals below have something to leave untouched.
  ASSERT_TRUE(s.Appeler("PortGestionFichierBaseKS", "NouvelleBaseKS", NouvelleBaseKS("Lycee", Grille(Jour("KS_Lundi", true), 10, 2)))
                  .contains("NouvelleBaseKSResponse"));
  const QString chargee = s.Chargee();
  const QStringList avant = s.Fichiers();
  // Holds only ordinary letters, so its length is the reason for refusal.
  const QByteArray longNom(300, 'a');
  const struct {
    const char* Cas;
    QByteArray Contenu;
    bool Faute;
  } cas[] = {
      {"slash", NouvelleBaseKS("a/b", Grille(Jour("KS_Lundi", true), 10, 2)), true},
      {"dot dot", NouvelleBaseKS("..", Grille(Jour("KS_Lundi", true), 10, 2)), true},
      {"climbing", NouvelleBaseKS("../Dehors", Grille(Jour("KS_Lundi", true), 10, 2)), true},
      {"rooted", NouvelleBaseKS("/tmp/Dehors", Grille(Jour("KS_Lundi", true), 10, 2)), true},
      {"empty", NouvelleBaseKS("", Grille(Jour("KS_Lundi", true), 10, 2)), true},
      {"NUL", NouvelleBaseKS("a&#0;b", Grille(Jour("KS_Lundi", true), 10, 2)), true},
      {"300 characters", NouvelleBaseKS(longNom, Grille(Jour("KS_Lundi", true), 10, 2)), true},
      {"unsound grid", NouvelleBaseKS("Grille", Grille(Jour("KS_Lundi", true), 0, 2)), true},
  };
  // The first seven rows carry a sound grid and a bad name, the last a good name and 0 hours, so
  // each row is refused for one cause. The state is compared after each, which shows the row that
  // changed something.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    const QByteArray reponse = s.Appeler("PortGestionFichierBaseKS", "NouvelleBaseKS", c.Contenu);
    EXPECT_EQ(reponse.contains("faultstring"), c.Faute) << reponse.constData();
    EXPECT_EQ(s.Chargee(), chargee);
    EXPECT_EQ(s.Fichiers(), avant);
  }
  // Fichiers lists only the current folder, so the parent is looked at separately for the climbing
  // name.
  EXPECT_FALSE(QFileInfo::exists(QDir(s.Courant()).filePath(QStringLiteral("../Dehors.kal"))));

  // In service the delegate refuses the preparation: a fault, nothing done.
  s.Serveur->Actif = true;
  // Name and grid are both valid here, so the refusal can come only from the preparation.
  const QByteArray reponse =
      s.Appeler("PortGestionFichierBaseKS", "NouvelleBaseKS", NouvelleBaseKS("Autre", Grille(Jour("KS_Lundi", true), 10, 2)));
  // The apostrophe may arrive escaped or as it is, hence the two spellings. The words belong to
  // PreparationRefusee and tell this fault from the others.
  EXPECT_TRUE(reponse.contains("la nouvelle base n&apos;a pas été créée") ||
              reponse.contains("la nouvelle base n'a pas été créée"))
      << reponse.constData();
  EXPECT_EQ(s.Chargee(), chargee);
  EXPECT_EQ(s.Fichiers(), avant);
}

// The other port hands its calls to the delegate: the base files listed,
// the year-end archive answered with nothing made, a copy of the loaded base
// as bytes; the unused paths of a replacement checked too; a registered
// folder's absolute path journalled.
TEST(ServicesGestionFichierBase, LePortDesFichiersPasseAuDelegue) {
  TStandSGFB s;
  ASSERT_TRUE(s.Appeler("PortGestionFichierBaseKS", "NouvelleBaseKS", NouvelleBaseKS("Lycee", Grille(Jour("KS_Lundi", true), 10, 2)))
                  .contains("NouvelleBaseKSResponse"));
  const QStringList avant = s.Fichiers();
  EXPECT_TRUE(s.Appeler("PortGestionFichierBase", "FabriquerZipPreparationAnneeSuivante",
                        "<AForcerEcrasement>true</AForcerEcrasement>")
                  .contains("FabriquerZipPreparationAnneeSuivanteResponse"));
  EXPECT_EQ(s.Fichiers(), avant);
  const QByteArray copie = s.Appeler("PortGestionFichierBase", "EcrireCopieBase");
  // Only the start of the answer is shown on failure, since the rest carries a whole base.
  EXPECT_TRUE(copie.contains("EcrireCopieBaseResponse")) << copie.left(400).constData();
  // The size is that of the whole answer, envelope included.
  EXPECT_GT(copie.size(), 1000);
  const QByteArray bases = s.Appeler("PortGestionFichierBase", "GetBases",
                                     "<ACategories><item>CATBASECOURANTE</item></ACategories>");
  EXPECT_TRUE(bases.contains("GetBasesResponse")) << bases.constData();

  // A rooted path, a climb with backslashes, and a folder code that is not registered. The
  // replacement names the loaded base and the backup folder is empty, which is accepted, so the
  // refusal falls on the first path.
  for (const QByteArray& chemin : {QByteArray("/etc"), QByteArray("..\\..\\x"), QByteArray("|INCONNU|\\a.kal")}) {
    SCOPED_TRACE(chemin.constData());
    const QByteArray reponse = s.Appeler(
        "PortGestionFichierBase", "RemplacerBaseCourante",
        "<ACheminRelatifBaseCourante>" + chemin +
            "</ACheminRelatifBaseCourante><ACheminRelatifBaseDeRemplacement>|BASECOURANTE|\\Lycee.kal"
            "</ACheminRelatifBaseDeRemplacement><ACheminRelatifRepertoireSauvegardeBaseCourante/>");
    EXPECT_TRUE(reponse.contains("faultstring")) << reponse.constData();
    EXPECT_EQ(s.Fichiers(), avant);
  }

  // Emptied so that entries from the steps above cannot match the filter below.
  s.Journal.Entrees.clear();
  const QByteArray gere = s.Appeler("PortGestionFichierBase", "GererRepertoire",
                                    "<ACode>AUTRE</ACode><ACategorie>CATAUTRE</ACategorie><ACheminAbsolu>/etc"
                                    "</ACheminAbsolu>");
  // The delegate refuses the folder, yet the entry below is expected: this holds only while the
  // service writes to the journal before it calls the delegate.
  EXPECT_TRUE(gere.contains("faultstring")) << gere.constData();
  // Exactly one entry, with code, category and path in the order the resource string gives them.
  EXPECT_EQ(s.Journal.Filtre(QStringLiteral("TRACE 1 Gestion du répertoire AUTRE (CATAUTRE) : /etc")).size(), 1)
      << s.Journal.Entrees.join(u'\n').toStdString();
}

TEST(ServicesGestionFichierBase, LExceptionDuFichierExistantEtSaDate) {
  DeclarerMetaInfoServicesGestionFichierBase();
  // The time adds a fraction to the day, 1025 minutes of 1440 or about 0.71, so a date cut to
  // whole days would be noticed.
  const TDateTime date = EncodeDate(2026, 12, 30) + EncodeTime(17, 5, 0, 0);
  TExceptionFichierExistant source(QStringLiteral("Le fichier \"Lycee.kal\" existe déjà"), date);
  const QByteArray octets = fuzz::EcrireObjetEnPlace(static_cast<IFSTout*>(&source));
  TExceptionFichierExistant lue;
  ASSERT_TRUE(fuzz::LireObjetEnPlace(static_cast<IFSTout*>(&lue), octets));
  EXPECT_EQ(lue.Message(), source.Message());
  // Compared without tolerance: the binary form must bring back the very same value.
  EXPECT_EQ(lue.DateFichier, date);
}

}  // namespace ks
