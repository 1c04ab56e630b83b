// The backup and archive administration of the current planning
// (TAdminServeurGestionArchivageSauvegarde, registered under
// IAdminGestionArchivageSauvegarde): what the web console's backup tab
// forwards to. The loaded base is the base at rank 0 of the list of open
// bases; without one the getters answer empty records (-1 for the
// frequency) and the other operations do nothing.
//
// - Parameters are read from the base's parameter sets and changed through
//   the base's settings services (IServiceSauvegarde, IServiceArchivage:
//   their checks and their transaction, ServicesSauvegardeArchivage.h); a
//   refused change raises the service's exception, nothing changed. The
//   defaults are the parameter sets' own, written the same way.
// - Effective folder: the configured folder, created with its parents when
//   missing; when it still does not exist or cannot really be written, the
//   parameter set's default folder (the folder manager's "ARCHIVAGE" or
//   "SAUVEGARDE", else beside the base file), created when missing; empty
//   when that one cannot be written either.
// - Backup now and archive now: the base's backup writer and manual archive
//   (services/taches/TachesSauvegardeArchivage.h); an error of the backup is
//   journalled by the writer itself.
// - Special archive: the folder manager's folder "ARCHIVESPECIALE" (raises
//   "Configuration erronée : répertoire" when undefined or missing), a loaded
//   base (else "Opération invalide sans base chargée"), the file
//   "yyyy_mm_dd_hh_nn.zip" of the current time, the whole base with the
//   annexes of mask 63 (photos, letter templates, archived letters, attached
//   documents, Internet category, event journal; not the profiles). The
//   builder writes beside the target and renames once whole.
//
// Threads: the main thread. Ownership: self-freeing; the list is not owned.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

struct IListeNetBases;
struct TypeParametresArchivage;
struct TypeParametresSauvegarde;
class TBaseXiKS;

struct IAdminGestionArchivageSauvegarde : virtual IInterface {
  KS_INTERFACE(IAdminGestionArchivageSauvegarde, "{5E0C8B7A-93D4-4F21-8A6B-2C7D1E9F4B30}")
  virtual void GetParametresArchivage(TypeParametresArchivage& AValeurs) = 0;
  virtual void GetParametresSauvegarde(TypeParametresSauvegarde& AValeurs) = 0;
  virtual int32_t GetFrequenceSauvegardeEnHeures() = 0;
  virtual void GetRepertoireArchivageEffectif(QString& ARepertoire) = 0;
  virtual void GetRepertoireSauvegardeEffectif(QString& ARepertoire) = 0;
  virtual bool RepertoireArchivageValide() = 0;
  virtual bool RepertoireSauvegardeValide() = 0;
  virtual bool EtatBaseCourante() = 0;
  virtual void RetablirParametresParDefaut(bool AOption) = 0;
  virtual void RetablirParametresArchivageParDefaut(bool AOption) = 0;
  virtual void RetablirParametresSauvegardeParDefaut() = 0;
  virtual void ModifierParametresArchivage(const TypeParametresArchivage& AValeurs) = 0;
  virtual void ModifierParametresSauvegarde(const TypeParametresSauvegarde& AValeurs) = 0;
  virtual void SauvegarderMaintenant() = 0;
  virtual void ArchiverMaintenant() = 0;
  virtual void CreerArchiveSpeciale() = 0;

 protected:
  ~IAdminGestionArchivageSauvegarde() = default;
};

class TAdminServeurGestionArchivageSauvegarde : public TObjetInterfacable,
                                                public virtual IAdminGestionArchivageSauvegarde {
  KS_CLASSE_DECLAREE(TAdminServeurGestionArchivageSauvegarde, TObjetInterfacable)
  KS_INTERFACES(IAdminGestionArchivageSauvegarde)
 public:
  explicit TAdminServeurGestionArchivageSauvegarde(IListeNetBases* AListeNetBases);

  void GetParametresArchivage(TypeParametresArchivage& AValeurs) override;
  void GetParametresSauvegarde(TypeParametresSauvegarde& AValeurs) override;
  int32_t GetFrequenceSauvegardeEnHeures() override;
  void GetRepertoireArchivageEffectif(QString& ARepertoire) override;
  void GetRepertoireSauvegardeEffectif(QString& ARepertoire) override;
  bool RepertoireArchivageValide() override;
  bool RepertoireSauvegardeValide() override;
  bool EtatBaseCourante() override;
  void RetablirParametresParDefaut(bool AOption) override;
  void RetablirParametresArchivageParDefaut(bool AOption) override;
  void RetablirParametresSauvegardeParDefaut() override;
  void ModifierParametresArchivage(const TypeParametresArchivage& AValeurs) override;
  void ModifierParametresSauvegarde(const TypeParametresSauvegarde& AValeurs) override;
  void SauvegarderMaintenant() override;
  void ArchiverMaintenant() override;
  void CreerArchiveSpeciale() override;

  // The special archive's file name at ADate: "yyyy_mm_dd_hh_nn.zip".
  static QString NomArchiveSpeciale(double ADate);

 private:
  TBaseXiKS* Base() const;

  IListeNetBases* FListeNetBases;
};

}  // namespace ks
