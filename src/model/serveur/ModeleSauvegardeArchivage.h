// The server-wide model of backup and archive settings
// (TModeleSauvegardeArchivage, registered under IModeleSauvegardeArchivage):
// what a new base of this server is proposed. Its values live in the node
// "CONFIGSAUVEGARDEARCHIVAGE" of the application's configuration store:
//   "MODELEACTIF" (Boolean), "SAUVEGARDE"/"FREQUENCE" (backups a day) and
//   "SAUVEGARDE"/"POINTINITIAL" (minutes since midnight), "ARCHIVAGE"/"HEURE"
//   (minutes since midnight), "ARCHIVAGE"/"NOMBREARCHIVAGES", and the
//   Booleans "ARCHIVAGE"/"AVECPHOTO", "AVECLETTRETYPE", "AVECDOCJOINT".
// Times are read as minutes / 1440 and written as the whole minutes of the
// time of day; Booleans are "true"/"false" (a missing or unreadable value
// reads false, a missing number 0). Its folders are the folder manager's
// entries "SAUVEGARDE" (category "CATSAUVEGARDE") and "ARCHIVAGE"
// ("CATARCHIVAGE"): an empty folder removes the entry, another must be an
// absolute path (refused before anything changes otherwise).
//
// Each change writes the whole node and saves the store (written whole
// beside its file and renamed over: after a crash the node is as it was
// before or after the change).
//
// Threads: the main thread. Ownership: self-freeing; the store and the
// folder manager are held counted.
#pragma once

#include <QString>
#include <cstdint>

#include "core/application/GestionnaireRepertoires.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

struct IPersistanceParametresApplicatif;
struct TypeParametresArchivage;
struct TypeParametresSauvegarde;

struct IModeleSauvegardeArchivage : virtual IInterface {
  KS_INTERFACE(IModeleSauvegardeArchivage, "{18410C1A-E3B2-4C0A-9B5E-C0EEC4055E1E}")
  // Reads the node again.
  virtual void Charger() = 0;
  virtual void SetModeleActif(bool AValeur) = 0;
  // Keeps the time of day of AHeure only.
  virtual void ModifierModeleArchivage(const QString& ARepertoire, int32_t ANombreArchivages, TDateTime AHeure,
                                       bool AAvecPhoto, bool AAvecLettreType, bool AAvecDocJoint) = 0;
  virtual void ModifierModeleSauvegarde(int32_t AFrequence, const QString& ARepertoire, TDateTime APointInitial) = 0;
  // The folder is cleared first; while the model is inactive nothing else is
  // filled. Active: ArchivageActif true, the time, count and flags, and the
  // folder manager's folder.
  virtual void GetModeleArchivage(TypeParametresArchivage& AValeurs, QString& ARepertoire) = 0;
  // The same for backups: SauvegardeActive true, the frequency and the
  // initial point.
  virtual void GetModeleSauvegarde(TypeParametresSauvegarde& AValeurs, TDateTime& APointInitial,
                                   QString& ARepertoire) = 0;
  virtual bool GetModeleActif() = 0;

 protected:
  ~IModeleSauvegardeArchivage() = default;
};

class TModeleSauvegardeArchivage : public TObjetInterfacable, public virtual IModeleSauvegardeArchivage {
  KS_CLASSE_DECLAREE(TModeleSauvegardeArchivage, TObjetInterfacable)
  KS_INTERFACES(IModeleSauvegardeArchivage)
 public:
  // Either may be nil (nothing stored, no folder); reads the node.
  TModeleSauvegardeArchivage(IPersistanceParametresApplicatif* APersistance,
                             IGestionnaireRepertoire* AGestionnaireRepertoire);

  void Charger() override;
  void SetModeleActif(bool AValeur) override;
  void ModifierModeleArchivage(const QString& ARepertoire, int32_t ANombreArchivages, TDateTime AHeure,
                               bool AAvecPhoto, bool AAvecLettreType, bool AAvecDocJoint) override;
  void ModifierModeleSauvegarde(int32_t AFrequence, const QString& ARepertoire, TDateTime APointInitial) override;
  void GetModeleArchivage(TypeParametresArchivage& AValeurs, QString& ARepertoire) override;
  void GetModeleSauvegarde(TypeParametresSauvegarde& AValeurs, TDateTime& APointInitial,
                           QString& ARepertoire) override;
  bool GetModeleActif() override { return FModeleActif; }

  static const QString& NomNoeud();

 private:
  void Enregistrer();
  void SetRepertoire(const QString& ACode, const QString& ACategorie, const QString& ARepertoire);
  QString Repertoire(const QString& ACode) const;

  bool FModeleActif = false;
  TDateTime FHeureArchivage = 0;
  int32_t FNombreArchivages = 0;
  bool FAvecPhoto = false;
  bool FAvecLettreType = false;
  bool FAvecDocJoint = false;
  TDateTime FPointInitialSauvegarde = 0;
  int32_t FFrequenceSauvegarde = 0;
  Ptr<IPersistanceParametresApplicatif> FPersistance;
  Ptr<IGestionnaireRepertoire> FGestionnaireRepertoire;
};

}  // namespace ks
