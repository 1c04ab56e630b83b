// Fuzz target of the backup and archive model's stored node: any
// configuration file gives values that, written back, read the same.
#include <QFile>
#include <QTemporaryDir>

#include "core/application/DossiersSpeciaux.h"
#include "core/testing/Fuzz.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/serveur/ModeleSauvegardeArchivage.h"

// The first seed is an active model with valid values: 360 is 06:00 and 1080 is 18:00, and two of
// the archive flags are absent.
KS_FUZZ_GRAINES(ModeleSauvegardeArchivage) {
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\"?><ROOT><CONFIGSAUVEGARDEARCHIVAGE><MODELEACTIF>true</MODELEACTIF><SAUVEGARDE>"
      "<FREQUENCE>4</FREQUENCE><POINTINITIAL>360</POINTINITIAL></SAUVEGARDE><ARCHIVAGE><HEURE>1080</HEURE>"
      "<NOMBREARCHIVAGES>5</NOMBREARCHIVAGES><AVECPHOTO>true</AVECPHOTO></ARCHIVAGE></CONFIGSAUVEGARDEARCHIVAGE></ROOT>"));
  // The second seed takes the edge paths: a Boolean in capitals, an hour beyond the 32-bit range
  // that reads as 0, and no backup section.
  Graines.append(QByteArrayLiteral(
      "<?xml version=\"1.0\"?><ROOT><CONFIGSAUVEGARDEARCHIVAGE><MODELEACTIF>TRUE</MODELEACTIF><ARCHIVAGE>"
      "<HEURE>-99999999999</HEURE></ARCHIVAGE></CONFIGSAUVEGARDEARCHIVAGE></ROOT>"));
}

KS_FUZZ(ModeleSauvegardeArchivage) {
  using namespace ks;
  // One directory serves all runs of the process; each run overwrites the same file.
  static QTemporaryDir dossier;
  const QString fichier = dossier.filePath(QStringLiteral("config.xcfg"));
  {
    // The inner block closes the file, and so flushes it, before the store opens it by name.
    QFile f(fichier);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(fuzz::Octets(Donnees, Taille));
  }
  TypeParametresArchivage archivage;
  TypeParametresSauvegarde sauvegarde;
  TDateTime point = 0;
  QString repertoire;
  {
    // This block releases the first store and model before the file is opened again, so the second
    // reading depends on the file alone. No folder manager is given, so folders read as empty.
    Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
    Ptr<TModeleSauvegardeArchivage> modele = Nouveau<TModeleSauvegardeArchivage>(store.get(), nullptr);
    modele->GetModeleArchivage(archivage, repertoire);
    modele->GetModeleSauvegarde(sauvegarde, point, repertoire);
    // Written back as it stands.
    modele->SetModeleActif(modele->GetModeleActif());
  }
  Ptr<TPersistanceParametresApplicatif> store = Nouveau<TPersistanceParametresApplicatif>(fichier, nullptr);
  Ptr<TModeleSauvegardeArchivage> relu = Nouveau<TModeleSauvegardeArchivage>(store.get(), nullptr);
  TypeParametresArchivage archivage2;
  TypeParametresSauvegarde sauvegarde2;
  TDateTime point2 = 0;
  relu->GetModeleArchivage(archivage2, repertoire);
  relu->GetModeleSauvegarde(sauvegarde2, point2, repertoire);
  // For an inactive model both readings leave the structures at their defaults and the comparisons
  // hold of themselves; the stored numbers are tested when the input is active. Times are not
  // compared, since writing reduces them to the time of day: a stored 1500 comes back as 60.
  KS_FUZZ_VERIFIER(archivage2.ArchivageActif == archivage.ArchivageActif);
  KS_FUZZ_VERIFIER(archivage2.NombreArchivesMax == archivage.NombreArchivesMax);
  KS_FUZZ_VERIFIER(sauvegarde2.FrequenceSauvegarde == sauvegarde.FrequenceSauvegarde);
  KS_FUZZ_VERIFIER(archivage2.AvecPhoto == archivage.AvecPhoto && archivage2.AvecDocJoint == archivage.AvecDocJoint);
}
