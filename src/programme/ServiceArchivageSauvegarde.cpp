/*
 * Translates between the console's backup and archive records and the parameter sets held by two
 * registered extensions, keeping no state of its own. Calls on the loaded base go through
 * Administration(), looked up afresh each time; model calls go through Modele() and are skipped
 * when it gives nothing. Reading and writing the base's parameters require BaseChargee(), while
 * the folder checks, the immediate runs and the re-initialisation pass straight to the
 * administration.
 */
#include "programme/ServiceArchivageSauvegarde.h"

#include <cmath>

#include "core/application/DictionnaireExtensions.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"
#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/serveur/ModeleSauvegardeArchivage.h"
#include "programme/AdminServeurGestionArchivageSauvegarde.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceArchivageSauvegarde, BaseNonChargee,
                    "Une base doit être chargée pour récupérer les paramètres d'archivage et de sauvegarde")

KS_CLASSE_DEFINIE(TSWArchivageSauvegarde)

namespace {

// Callers use the result without testing it, so a missing registration has to surface here, in
// GetParTypeInfo, and not as a null pointer.
Ptr<IAdminGestionArchivageSauvegarde> Administration() {
  return TSingletonDictionnaireExtensions::GetParTypeInfo<IAdminGestionArchivageSauvegarde>();
}

// Unlike with Administration(), absence is an ordinary outcome here: the pointer stays empty and
// the caller must test it before use.
Ptr<IModeleSauvegardeArchivage> Modele() {
  Ptr<IModeleSauvegardeArchivage> modele;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(modele);
  return modele;
}

// A null base and a base that is open but not loaded both count as no base, so callers need a
// single test.
bool BaseChargee() {
  TNetBase* base = GetNetBaseOuverte(0);
  return base && base->EstChargee();
}

// The time of day of ADate (its fraction of a day).
TDateTime HeureDuJour(TDateTime ADate) { return ADate - std::floor(ADate); }

}  // namespace

void TSWArchivageSauvegarde::Reinitialiser(bool ARAJDate) { Administration()->RetablirParametresParDefaut(ARAJDate); }

TInfosSauvegardeArchivage TSWArchivageSauvegarde::GetInfos() {
  // Tested before the administration is looked up, so without a loaded base the caller gets this
  // message even when the administration is not registered either.
  if (!BaseChargee()) throw Exception(ServiceArchivageSauvegarde_RS_BaseNonChargee());
  const Ptr<IAdminGestionArchivageSauvegarde> administration = Administration();
  TypeParametresSauvegarde sauvegarde;
  administration->GetParametresSauvegarde(sauvegarde);
  TypeParametresArchivage archivage;
  administration->GetParametresArchivage(archivage);
  TInfosSauvegardeArchivage infos;
  infos.Sauvegarde.Active = sauvegarde.SauvegardeActive;
  infos.Sauvegarde.Frequence = uint32_t(sauvegarde.FrequenceSauvegarde);
  infos.Sauvegarde.Destination = sauvegarde.RepertoireSauvegarde;
  infos.Archivage.Actif = archivage.ArchivageActif;
  // The stored moment may carry a day: 45000.75 is sent as 0.75, which is 18:00.
  infos.Archivage.Heure.Heure = HeureDuJour(archivage.HeureArchivage);
  // A negative stored count is sent as 0; cast directly, -1 would become 4294967295.
  infos.Archivage.NbArchives = uint32_t(std::max(archivage.NombreArchivesMax, 0));
  infos.Archivage.AvecPhotos = archivage.AvecPhoto;
  infos.Archivage.AvecLettresTypes = archivage.AvecLettreType;
  infos.Archivage.AvecDocumentsJoints = archivage.AvecDocJoint;
  infos.Archivage.Destination = archivage.RepertoireArchivage;
  return infos;
}

bool TSWArchivageSauvegarde::SetInfosSauvegarde(const TInfosSauvegarde& AInfos) {
  // Looked up before the base is tested, so a missing administration raises here even without a
  // loaded base, unlike in GetInfos.
  const Ptr<IAdminGestionArchivageSauvegarde> administration = Administration();
  if (!BaseChargee()) return false;
  TypeParametresSauvegarde sauvegarde;
  // The write takes the whole structure, so the current set is read first: starting from a blank
  // one would reset the fields that TInfosSauvegarde does not carry.
  administration->GetParametresSauvegarde(sauvegarde);
  sauvegarde.SauvegardeActive = AInfos.Active;
  sauvegarde.FrequenceSauvegarde = int32_t(AInfos.Frequence);
  sauvegarde.RepertoireSauvegarde = AInfos.Destination;
  administration->ModifierParametresSauvegarde(sauvegarde);
  return true;
}

QString TSWArchivageSauvegarde::VerifierRepertoireSauvegarde() {
  QString repertoire;
  Administration()->GetRepertoireSauvegardeEffectif(repertoire);
  return repertoire;
}

void TSWArchivageSauvegarde::LancerSauvegardeManuelle() { Administration()->SauvegarderMaintenant(); }

bool TSWArchivageSauvegarde::SetInfosArchivage(const TInfosArchivage& AInfos) {
  const Ptr<IAdminGestionArchivageSauvegarde> administration = Administration();
  if (!BaseChargee()) return false;
  TypeParametresArchivage archivage;
  administration->GetParametresArchivage(archivage);
  archivage.ArchivageActif = AInfos.Actif;
  // A console value that carries a date, such as 45000.25, is stored as 0.25, which is 06:00.
  archivage.HeureArchivage = HeureDuJour(AInfos.Heure.Heure);
  archivage.NombreArchivesMax = int32_t(AInfos.NbArchives);
  archivage.RepertoireArchivage = AInfos.Destination;
  archivage.AvecPhoto = AInfos.AvecPhotos;
  archivage.AvecLettreType = AInfos.AvecLettresTypes;
  archivage.AvecDocJoint = AInfos.AvecDocumentsJoints;
  administration->ModifierParametresArchivage(archivage);
  return true;
}

QString TSWArchivageSauvegarde::VerifierRepertoireArchivage() {
  QString repertoire;
  Administration()->GetRepertoireArchivageEffectif(repertoire);
  return repertoire;
}

void TSWArchivageSauvegarde::LancerArchivageManuel() { Administration()->ArchiverMaintenant(); }

void TSWArchivageSauvegarde::SetModeleActif(bool AActif) {
  if (const Ptr<IModeleSauvegardeArchivage> modele = Modele()) modele->SetModeleActif(AActif);
}

void TSWArchivageSauvegarde::SetModeleArchivage(const TModeleArchivage& AModele) {
  // The divisor 1440.0 keeps the division in floating point: 1350 minutes give 0.9375, which is
  // 22:30.
  if (const Ptr<IModeleSauvegardeArchivage> modele = Modele())
    modele->ModifierModeleArchivage(AModele.Destination, int32_t(AModele.NbArchives), AModele.Heure / 1440.0,
                                    AModele.AvecPhotos, AModele.AvecLettresTypes, AModele.AvecDocumentsJoints);
}

void TSWArchivageSauvegarde::SetModeleSauvegarde(const TModeleSauvegarde& AModele) {
  // Same conversion as for the archive's time: a PointInitial of 90 gives 0.0625, which is 01:30.
  if (const Ptr<IModeleSauvegardeArchivage> modele = Modele())
    modele->ModifierModeleSauvegarde(int32_t(AModele.Frequence), AModele.Destination, AModele.PointInitial / 1440.0);
}

void TSWArchivageSauvegarde::LancerArchivageSpecial() { Administration()->CreerArchiveSpeciale(); }

}  // namespace ks
