// The list of a base's backups and archives over real files: bases written
// and saved by the server's own displayed-base manager (each save writes the
// identity card), copied as backups, archived by the archive builder, read
// back through auxiliary bases; and the order's answer as a client reads it.
#include "programme/ListeSauvegardesArchives.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/InformationApplication.h"
#include "core/application/InvocateursMultiples.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "database/testing/JournauxEssai.h"
#include "model/archives/ConstructeurArchive.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/serveur/CarteIdentiteBaseKS.h"
#include "model/serveur/GestionnaireNetBaseAfficheeServeur.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/testing/ClientServeurEssai.h"
#include "network/testing/EnregistrementBaseEssai.h"
#include "programme/InstanciateurBaseAuxiliaire.h"
#include "programme/InstanciateurBaseServeur.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/ServiceInfosServeur.h"
#include "core/application/TraitementsDifferes.h"
#include "network/clientserveur/Serveur.h"

namespace ks {
namespace liste_sauvegardes_test {

const TypeVersion cVersionProgrammeLSA{13, 0, 1, 0};

// The server's objects around the list of open bases (its instanciator, the
// auxiliary bases' provider, the card written at each save, the
// displayed-base manager).
struct TStandLSA {
  QTemporaryDir Dossier;
  Ptr<IInformationApplication> Information = Nouveau<TInformationApplicationProvisoire>(
      TypeGenreApplicationQuarn::GAQ_ServeurDonnees, cVersionProgrammeLSA);
  test::TExtensionEssai<IInformationApplication> InformationRecensee{Information.get()};
  Ptr<test::TDossierSpecialEnregistrementEssai> Dossiers =
      Nouveau<test::TDossierSpecialEnregistrementEssai>(Dossier.filePath(QStringLiteral("donnees")));
  test::TExtensionEssai<IDossierSpecial> DossiersRecenses{Dossiers.get()};
  Ptr<essai::TJournauxEssai> Journaux = Nouveau<essai::TJournauxEssai>();
  test::TExtensionEssai<IJournauxEvenements> JournauxRecenses{Journaux.get()};
  Ptr<TCarteIdentiteBaseKS> Carte = Nouveau<TCarteIdentiteBaseKS>(true);
  test::TExtensionEssai<ICarteIdentiteBaseKS> CarteRecensee{Carte.get()};
  TGestionnaireInvocateursMultiples Application;
  Ptr<TInstanciateurBaseServeur> Instanciateur = Nouveau<TInstanciateurBaseServeur>(&Application);
  Ptr<TListeNetBases> Liste = Nouveau<TListeNetBases>(Instanciateur.get(), Nouveau<TMajGlobalesTablesXiKS>().get());
  bool FournisseurDeclare = DeclarerFournisseurBaseAuxiliaire(*Liste, &Application);
  test::TExtensionEssai<IListeNetBases> ListeRecensee{Liste.get()};
  Ptr<TIHMGestionFichierServeur> IHM = Nouveau<TIHMGestionFichierServeur>();
  Ptr<TInstanciateurGestionNetBaseAfficheeServeur> Gestion = Nouveau<TInstanciateurGestionNetBaseAfficheeServeur>(
      IHM.get(), 0, Liste.get(), Dossiers.get(), Information.get());
  test::TExtensionEssai<IInstanciateurGestionNetBaseAffichee> GestionRecensee{Gestion.get()};

  ~TStandLSA() { Liste->FermerToutes(); }

  QString Chemin(const QString& ANom) const { return Dossier.filePath(ANom); }
  void CreerFichier(const QString& AChemin) {
    QDir().mkpath(QFileInfo(AChemin).path());
    TNetBase* base = Liste->CreerNetBase(5, nullptr);
    ASSERT_NE(base, nullptr);
    base->CreerBase(AChemin, {TypeModeOuvertureFichier::GOF_LectureEcriture}, nullptr, nullptr);
    Liste->SupprimerNetBase(5);
  }
  int32_t Lire(const QString& AChemin) {
    TBaseXi* baseXi = nullptr;
    QString traces;
    return LireBaseAffichee(AChemin, baseXi, traces, {}, {});
  }
  void AjouterMatiere(const QString& ANom) {
    auto* baseXi = dynamic_cast<TBaseXiKS*>(Liste->GetBaseXi(0));
    ASSERT_NE(baseXi, nullptr);
    TypeMatiere matiere;
    baseXi->XiMatiere()->InitialiserNouvelArticle(&matiere);
    matiere.Libelle = ANom;
    matiere.CodeMatiere = ANom.left(3);
    baseXi->XiMatiere()->CreerArticle(&matiere);
  }
};

QString JoindreLSA(const QString& ADossier, const QString& ANom) { return QDir(ADossier).filePath(ANom); }

// A base file copied with its commit file ("<file>.commits"), as a whole
// copy of the base; its modification time set.
void CopierLSA(const QString& ASource, const QString& ACible, const QDateTime& AModification) {
  QDir().mkpath(QFileInfo(ACible).path());
  ASSERT_TRUE(QFile::copy(ASource, ACible));
  const QString commits = ASource + QStringLiteral(".commits");
  if (QFile::exists(commits)) ASSERT_TRUE(QFile::copy(commits, ACible + QStringLiteral(".commits")));
  QFile f(ACible);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(AModification, QFileDevice::FileModificationTime));
}

// A zip holding one text entry and no base.
void ZipSansBaseLSA(const QString& AChemin) {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(AChemin).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  ASSERT_NE(archive, nullptr);
  static const char cTexte[] = "pas de base ici";
  zip_source_t* source = zip_source_buffer(archive, cTexte, sizeof cTexte - 1, 0);
  ASSERT_GE(zip_file_add(archive, "Lisezmoi.txt", source, ZIP_FL_ENC_UTF_8), 0);
  ASSERT_EQ(zip_close(archive), 0);
}

// The connected user of an order, an administrator or not.
class TUtilisateurConnecteLSA : public TObjetInterfacable, public virtual IGestionUtilisateurConnecte {
  KS_CLASSE(TUtilisateurConnecteLSA, TObjetInterfacable)
  KS_INTERFACES(IGestionUtilisateurConnecte)
 public:
  TUtilisateurConnecteLSA() : TObjetInterfacable(true) {}
  uint32_t NumeroUtilisateurConnecte() override { return 0; }
  IBaseUtilisateurs* BaseUtilisateurs() override { return nullptr; }
  bool EstAdministrateur() override { return false; }
};

TDateTime DateLSA(int AAnnee, int AMois, int AJour, int AHeure = 0, int AMinute = 0) {
  return TDateTime(EncodeDate(AAnnee, AMois, AJour).Valeur + EncodeTime(AHeure, AMinute, 0, 0).Valeur);
}

}  // namespace liste_sauvegardes_test

using namespace liste_sauvegardes_test;

// Three backups and two archives of Lycee.kal, rows in date order with the
// counts of their cards: Lycee*.sauv takes Lycee2_01.sauv too, the archive
// names need the exact radical, a zip without a base gives zero counts.
TEST(ListeSauvegardesArchives, SauvegardesEtArchivesDansLOrdreDesDates) {
  TStandLSA stand;
  ASSERT_TRUE(stand.FournisseurDeclare);
  const QString base = stand.Chemin(QStringLiteral("plannings/Lycee.kal"));
  const QString sauvegardes = stand.Chemin(QStringLiteral("Sauvegardes"));
  const QString archives = stand.Chemin(QStringLiteral("Archives"));
  stand.CreerFichier(base);
  ASSERT_EQ(stand.Lire(base), 0);
  struct TCopie {
    const char* Nom;
    QDateTime Date;
  };
  const TCopie copies[] = {{"Lycee01.sauv", QDateTime(QDate(2015, 1, 20), QTime(8, 0))},
                           {"Lycee02.sauv", QDateTime(QDate(2015, 1, 10), QTime(8, 0))},
                           {"Lycee2_01.sauv", QDateTime(QDate(2015, 3, 1), QTime(8, 0))}};
  int n = 0;
  for (const TCopie& c : copies) {
    stand.AjouterMatiere(QStringLiteral("Matière %1").arg(++n));
    ASSERT_TRUE(EnregistrerBaseAffichee()) << stand.Journaux->Evenements.join(u'\n').toStdString();
    // Copied closed, as a backup copies a whole base file.
    ASSERT_TRUE(FermerBaseAffichee(false));
    CopierLSA(base, JoindreLSA(sauvegardes, QLatin1String(c.Nom)), c.Date);
    ASSERT_EQ(stand.Lire(base), 0);
  }
  ASSERT_TRUE(FermerBaseAffichee(false));
  CopierLSA(base, JoindreLSA(sauvegardes, QStringLiteral("Autre01.sauv")), QDateTime(QDate(2015, 1, 1), QTime(0, 0)));
  // An archive in its own folder, and two named by date.
  {
    std::unique_ptr<TConstructeurArchiveBaseSansProfils> constructeur =
        TConstructeurArchiveBaseSansProfils::CreateBaseNonChargee(base, {});
    const QString zip = JoindreLSA(archives, QStringLiteral("2015_02_10/Lycee.arch.zip"));
    QDir().mkpath(QFileInfo(zip).path());
    constructeur->LancerConstruction(zip, nullptr);
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2015, 2, 10), QTime(9, 30)), QFileDevice::FileModificationTime));
  }
  QDir().mkpath(JoindreLSA(archives, QStringLiteral("vide")));
  ZipSansBaseLSA(JoindreLSA(archives, QStringLiteral("Lycee_20150202_14h05.arch.zip")));
  ZipSansBaseLSA(JoindreLSA(archives, QStringLiteral("Lycee_x_20150202_14h05.arch.zip")));
  ZipSansBaseLSA(JoindreLSA(archives, QStringLiteral("Lycee2_20150202_14h05.arch.zip")));

  TypeParametresSauvegarde sauvegarde;
  sauvegarde.RepertoireSauvegarde = sauvegardes;
  TypeParametresArchivage archivage;
  archivage.RepertoireArchivage = archives;
  const TTableauAffichageListeArchi lignes = RechercherInfosArchives(base, sauvegarde, archivage);
  using T = TypeEnumereTypeArchi;
  struct TAttendu {
    T Type;
    QString Fichier;
    uint32_t Matieres;
    TDateTime Date;
  };
  const TAttendu attendus[] = {
      {T::Sauvegarde, "Sauvegardes/Lycee02.sauv", 2, DateLSA(2015, 1, 10, 8)},
      {T::Sauvegarde, "Sauvegardes/Lycee01.sauv", 1, DateLSA(2015, 1, 20, 8)},
      {T::Archive, "Archives/Lycee_20150202_14h05.arch.zip", 0, DateLSA(2015, 2, 2, 14, 5)},
      {T::Archive, "Archives/2015_02_10/Lycee.arch.zip", 3, DateLSA(2015, 2, 10, 9, 30)},
      {T::Sauvegarde, "Sauvegardes/Lycee2_01.sauv", 3, DateLSA(2015, 3, 1, 8)},
  };
  ASSERT_EQ(lignes.size(), std::size(attendus));
  for (std::size_t i = 0; i < lignes.size(); ++i) {
    SCOPED_TRACE(attendus[i].Fichier.toStdString());
    EXPECT_EQ(lignes[i].TypeArchi, attendus[i].Type);
    EXPECT_EQ(lignes[i].CheminCompletBase, stand.Chemin(attendus[i].Fichier));
    EXPECT_EQ(lignes[i].Identite.NbMatieres, attendus[i].Matieres);
    EXPECT_NEAR(lignes[i].DateArchi.Valeur, attendus[i].Date.Valeur, 1.0 / 86400);
  }
  // Nothing left behind by the cards read from inside the zips, and the
  // slots taken for them freed.
  EXPECT_EQ(GetNetBaseOuverte(1), nullptr);

  // The table by rank, 1-based, in date order.
  TXiAffichageListeArchi table;
  table.RemplirListe(base, sauvegarde, archivage);
  ASSERT_EQ(table.Nombre(), 5);
  EXPECT_EQ(table.LireParRang(1).CheminCompletBase, stand.Chemin(QStringLiteral("Sauvegardes/Lycee02.sauv")));
  EXPECT_THROW(table.LireParRang(6), EListError);
  EXPECT_THROW(table.LireParRang(0), EListError);

  // Absent folders: no row.
  sauvegarde.RepertoireSauvegarde = stand.Chemin(QStringLiteral("absent"));
  archivage.RepertoireArchivage.clear();
  EXPECT_TRUE(RechercherInfosArchives(base, sauvegarde, archivage).empty());
}

// The cards' readers: a file that is no base, an absent one and a zip
// without a base leave the text empty.
TEST(ListeSauvegardesArchives, CartesIllisiblesLaissentLeTexteVide) {
  TStandLSA stand;
  const QString faux = stand.Chemin(QStringLiteral("Faux.kal"));
  {
    QFile f(faux);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une base");
  }
  const QString zip = stand.Chemin(QStringLiteral("Vide.zip"));
  ZipSansBaseLSA(zip);
  Ptr<IInstanciateurBase> auxiliaire = InstanciateurBaseAuxiliaire(stand.Liste.get());
  for (const QString& fichier : {faux, stand.Chemin(QStringLiteral("absent.kal"))}) {
    TCarteIdentiteKS carte;
    QString texte = QStringLiteral("x");
    EXPECT_FALSE(LireCarteIdentiteBase(fichier, carte, auxiliaire.get(), texte));
    EXPECT_TRUE(texte.isEmpty());
  }
  for (const QString& fichier : {zip, faux}) {
    TCarteIdentiteKS carte;
    QString texte = QStringLiteral("x");
    EXPECT_FALSE(LireCarteIdentiteArchive(fichier, QStringLiteral(".kal"), carte, texte, auxiliaire.get()));
    EXPECT_TRUE(texte.isEmpty());
  }
  EXPECT_EQ(GetNetBaseOuverte(1), nullptr);
}

// The order's rows cross as they were; for anybody but the administrator
// the order reads nothing and raises "Droits insuffisants".
TEST(ListeSauvegardesArchives, OrdreReserveALAdministrateur) {
  TOrdreRechercherInfosArchive ordre;
  TypeAffichageListeArchi ligne;
  ligne.TypeArchi = TypeEnumereTypeArchi::Sauvegarde;
  ligne.DateArchi = DateLSA(2015, 2, 2, 14, 5);
  ligne.Identite.NbCours = 12;
  ligne.Identite.AvecCursus = true;
  ligne.Identite.NbAppreciations = 7;
  ligne.CheminCompletBase = QStringLiteral("/srv/Sauvegardes/Lycée01.sauv");
  ordre.FInfosArchive = {ligne, ligne};
  ordre.FInfosArchive[1].TypeArchi = TypeEnumereTypeArchi::Archive;
  Detenu<TBinaryFormatter> formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, nullptr);
  ordre.SerialiserReponse(formateur.get());
  auto* flux = static_cast<TMemoryStream*>(formateur->GetFlux());
  const int64_t taille = flux->Size();
  flux->Seek(0, TSeekOrigin::soBeginning);
  TOrdreRechercherInfosArchive lu;
  lu.DeserialiserReponse(formateur.get());
  ASSERT_EQ(lu.FInfosArchive.size(), 2u);
  EXPECT_EQ(lu.FInfosArchive[0].Identite, ligne.Identite);
  EXPECT_EQ(lu.FInfosArchive[1].TypeArchi, TypeEnumereTypeArchi::Archive);
  EXPECT_EQ(lu.FInfosArchive[1].CheminCompletBase, ligne.CheminCompletBase);
  EXPECT_EQ(lu.FInfosArchive[0].DateArchi.Valeur, ligne.DateArchi.Valeur);
  // Cut short: a read error, the rows as they were.
  flux->SetSize(taille - 3);
  flux->Seek(0, TSeekOrigin::soBeginning);
  EXPECT_THROW(lu.DeserialiserReponse(formateur.get()), EReadError);

  Ptr<TUtilisateurConnecteLSA> utilisateur = Nouveau<TUtilisateurConnecteLSA>();
  test::TExtensionEssai<IGestionUtilisateurConnecte> recense{utilisateur.get()};
  Ptr<IResultat> resultat;
  try {
    ordre.Traiter(resultat);
    ADD_FAILURE() << "l'ordre a été traité";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Droits insuffisants"));
  }
  EXPECT_TRUE(ordre.FInfosArchive.empty());
}

// "Ouvrir" on the server: the data server taken out of service, then, once
// deferred, the backup of 2 February 2015 displayed as
// Lycee_SauvegardeDu02-02-2015.kal beside the current base; an unreadable
// backup brings the current base back.
TEST(ListeSauvegardesArchives, OuvrirUneSauvegardeSurLeServeur) {
  TStandLSA stand;
  const QString base = stand.Chemin(QStringLiteral("plannings/Lycee.kal"));
  stand.CreerFichier(base);
  ASSERT_EQ(stand.Lire(base), 0);
  stand.AjouterMatiere(QStringLiteral("Histoire"));
  ASSERT_TRUE(EnregistrerBaseAffichee());
  ASSERT_TRUE(FermerBaseAffichee(false));
  const QString sauvegarde = stand.Chemin(QStringLiteral("Sauvegardes/Lycee01.sauv"));
  CopierLSA(base, sauvegarde, QDateTime(QDate(2015, 2, 2), QTime(14, 5)));
  ASSERT_EQ(stand.Lire(base), 0);
  stand.AjouterMatiere(QStringLiteral("Géographie"));
  ASSERT_TRUE(EnregistrerBaseAffichee());

  TReglagesEcouteTcp reglages;
  reglages.PortTcp = QStringLiteral("0");
  reglages.AdresseTcp = QStringLiteral("127.0.0.1");
  TServeurDonneesTcp serveur(reglages);
  serveur.Demarrer();
  ASSERT_NE(serveur.Port(), 0);
  const Ptr<TGestionTraitementDiffere> differe = Nouveau<TGestionTraitementDiffere>();

  TypeAffichageListeArchi ligne;
  ligne.TypeArchi = TypeEnumereTypeArchi::Sauvegarde;
  ligne.DateArchi = DateLSA(2015, 2, 2, 14, 5);
  ligne.CheminCompletBase = sauvegarde;
  EXPECT_EQ(SuffixeRestauration(ligne), "SauvegardeDu02-02-2015");
  ASSERT_TRUE(OuvrirSauvegardeOuArchiveServeur(ligne, static_cast<IServeur*>(&serveur.ObjetServeur()), differe.get()));
  EXPECT_EQ(serveur.Port(), 0) << "hors service";
  EXPECT_EQ(GetNetBaseOuverte(0)->NomFichier(), base) << "pas encore";
  EXPECT_TRUE(differe->Etape());
  const QString restauree = stand.Chemin(QStringLiteral("plannings/Lycee_SauvegardeDu02-02-2015.kal"));
  ASSERT_NE(GetNetBaseOuverte(0), nullptr);
  EXPECT_EQ(GetNetBaseOuverte(0)->NomFichier(), restauree) << stand.Journaux->Evenements.join(u'\n').toStdString();
  EXPECT_TRUE(QFileInfo(restauree).isFile());
  auto* baseXi = dynamic_cast<TBaseXiKS*>(stand.Liste->GetBaseXi(0));
  ASSERT_NE(baseXi, nullptr);
  EXPECT_EQ(baseXi->XiMatiere()->NombreArticles(), 1);
  ASSERT_TRUE(FermerBaseAffichee(false));
  ASSERT_EQ(stand.Lire(base), 0);

  // A backup that is no base: the current base is read back.
  const QString abimee = stand.Chemin(QStringLiteral("Sauvegardes/Lycee02.sauv"));
  {
    QFile f(abimee);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pas une base");
  }
  ligne.CheminCompletBase = abimee;
  ligne.DateArchi = DateLSA(2015, 2, 3);
  ASSERT_TRUE(OuvrirSauvegardeOuArchiveServeur(ligne, static_cast<IServeur*>(&serveur.ObjetServeur()), differe.get()));
  differe->Etape();
  ASSERT_NE(GetNetBaseOuverte(0), nullptr);
  EXPECT_EQ(GetNetBaseOuverte(0)->NomFichier(), base);
  EXPECT_FALSE(QFileInfo::exists(stand.Chemin(QStringLiteral("plannings/Lycee_SauvegardeDu03-02-2015.kal"))));
  baseXi = dynamic_cast<TBaseXiKS*>(stand.Liste->GetBaseXi(0));
  ASSERT_NE(baseXi, nullptr);
  EXPECT_EQ(baseXi->XiMatiere()->NombreArticles(), 2);

  // Without a current base nothing is handed over.
  ASSERT_TRUE(FermerBaseAffichee(false));
  EXPECT_FALSE(OuvrirSauvegardeOuArchiveServeur(ligne, static_cast<IServeur*>(&serveur.ObjetServeur()), differe.get()));
}

}  // namespace ks
