// The server's model of backup and archive settings: its node read back by
// the next program, times kept as minutes of the day, its folders held by
// the folder manager, nothing handed out while inactive.
#include "model/serveur/ModeleSauvegardeArchivage.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/system/CheminsSousRacine.h"
#include "core/text/Xml.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/serveur/GestionnaireRepertoire.h"

namespace ks {
namespace modele_sauvegarde_test {

struct TStandMSA {
  QTemporaryDir Dossier;
  QString Fichier = Dossier.filePath(QStringLiteral("config.xcfg"));
  Ptr<TPersistanceParametresApplicatif> Store;
  Ptr<TGestionnaireRepertoire> Repertoires;
  Ptr<TModeleSauvegardeArchivage> Modele;
  void Ouvrir() {
    Modele = nullptr;
    Store = Nouveau<TPersistanceParametresApplicatif>(Fichier, nullptr);
    Repertoires = Nouveau<TGestionnaireRepertoire>(QStringLiteral(".kal"), QStringList(), QStringList());
    Repertoires->SetPersistance(Store.get());
    Repertoires->Charger();
    Modele = Nouveau<TModeleSauvegardeArchivage>(Store.get(), Repertoires.get());
  }
  QString Valeur(const QString& ASection, const QString& ANom) {
    TNoeudXml noeud = Store->GetRacine().PremierElementEnfant(TModeleSauvegardeArchivage::NomNoeud());
    if (!ASection.isEmpty()) noeud = noeud.PremierElementEnfant(ASection);
    return noeud.PremierElementEnfant(ANom).Texte();
  }
};

}  // namespace modele_sauvegarde_test

using namespace modele_sauvegarde_test;

// 1.75 as archive time keeps 0.75 (18:00) and stores 1080; the initial point
// of the backups is stored in minutes too; the folders go to the folder
// manager; the next program reads it all back.
TEST(ModeleSauvegardeArchivage, SonNoeudEtSesRepertoires) {
  TStandMSA stand;
  stand.Ouvrir();
  const QString archives = stand.Dossier.filePath(QStringLiteral("Archives"));
  const QString sauvegardes = stand.Dossier.filePath(QStringLiteral("Sauvegardes"));
  stand.Modele->ModifierModeleArchivage(archives, 5, 1.75, true, false, true);
  stand.Modele->ModifierModeleSauvegarde(4, sauvegardes + u'/', 0.25);
  EXPECT_EQ(stand.Valeur(QStringLiteral("ARCHIVAGE"), QStringLiteral("HEURE")), QStringLiteral("1080"));
  EXPECT_EQ(stand.Valeur(QStringLiteral("ARCHIVAGE"), QStringLiteral("NOMBREARCHIVAGES")), QStringLiteral("5"));
  EXPECT_EQ(stand.Valeur(QStringLiteral("SAUVEGARDE"), QStringLiteral("POINTINITIAL")), QStringLiteral("360"));
  EXPECT_EQ(stand.Valeur(QString(), QStringLiteral("MODELEACTIF")), QStringLiteral("false"));

  // Inactive: the folder cleared, nothing else filled.
  TypeParametresArchivage archivage;
  archivage.NombreArchivesMax = -7;
  QString repertoire = QStringLiteral("avant");
  stand.Modele->GetModeleArchivage(archivage, repertoire);
  EXPECT_TRUE(repertoire.isEmpty());
  EXPECT_EQ(archivage.NombreArchivesMax, -7);
  EXPECT_FALSE(archivage.ArchivageActif);

  stand.Modele->SetModeleActif(true);
  stand.Ouvrir();
  EXPECT_TRUE(stand.Modele->GetModeleActif());
  stand.Modele->GetModeleArchivage(archivage, repertoire);
  EXPECT_TRUE(archivage.ArchivageActif);
  EXPECT_DOUBLE_EQ(archivage.HeureArchivage.Valeur, 0.75);
  EXPECT_EQ(archivage.NombreArchivesMax, 5);
  EXPECT_TRUE(archivage.AvecPhoto);
  EXPECT_FALSE(archivage.AvecLettreType);
  EXPECT_TRUE(archivage.AvecDocJoint);
  EXPECT_EQ(repertoire, archives);
  EXPECT_EQ(stand.Repertoires->GetCodeRepertoireCategorie(QStringLiteral("CATARCHIVAGE")), QStringLiteral("|ARCHIVAGE|"));
  TypeParametresSauvegarde sauvegarde;
  TDateTime point = 0;
  stand.Modele->GetModeleSauvegarde(sauvegarde, point, repertoire);
  EXPECT_TRUE(sauvegarde.SauvegardeActive);
  EXPECT_EQ(sauvegarde.FrequenceSauvegarde, 4);
  EXPECT_DOUBLE_EQ(point.Valeur, 0.25);
  EXPECT_EQ(repertoire, sauvegardes);

  // A folder the manager refuses changes nothing; an empty one removes the entry.
  EXPECT_THROW(stand.Modele->ModifierModeleArchivage(QStringLiteral("relatif"), 9, 0.5, false, false, false),
               ENomFichierRefuse);
  EXPECT_EQ(stand.Valeur(QStringLiteral("ARCHIVAGE"), QStringLiteral("NOMBREARCHIVAGES")), QStringLiteral("5"));
  stand.Modele->ModifierModeleSauvegarde(4, QString(), 0.25);
  EXPECT_EQ(stand.Repertoires->GetCheminRepertoire(QStringLiteral("SAUVEGARDE")), QString());
}

}  // namespace ks
