// The settings services of the automatic backups (TServiceSauvegarde) and
// archives (TServiceArchivage) of a planning base: each forwards its values
// to the setters of the base's parameter sets
// (model/parametres/ParametresKS_ArchivageSauvegarde.h), which the backup
// and archive tasks follow; neither backs up nor archives anything.
//
// AMonoposte, first in every operation, chooses the set: the backups' False
// the server's set, True the single-workstation set; the archives have one
// set only, and an operation with True is refused (TResultatBaseContexteIncorrect)
// before anything.
//
// Every operation needs an administrator of this data server or the
// server's own work (the backup task stores its counter and date through
// ModifierParametres), then checks its values (ServiceReglagesKS.h): a
// backup folder under the backup roots, an archive folder under the archive
// roots; the archive hour within the day; the dates not before 0; from 1 to
// 30 archives kept (what the administration offers). The backups a day and
// the counter of the last backup are taken as given: the backup task reads a
// frequency of 0 or less as 24 and restarts a counter outside 1..frequency
// at 1.
//
// ModifierParametres checks every value, then sets them all, in the order of
// the interface, in a transaction of its own: all change or none. A value
// equal to the stored one writes nothing.
//
// Registration: no article-number binding; the administration's clients only.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>

#include "model/interfaces/ServiceKS_Archivage.h"
#include "model/interfaces/ServiceKS_Sauvegarde.h"
#include "services/administration/ServiceReglagesKS.h"

namespace ks {

struct IParametresSauvegardeRW;
struct IParametresArchivageRW;

class TServiceSauvegarde : public TServiceReglagesKS, public virtual IServiceSauvegarde {
  KS_CLASSE_DECLAREE(TServiceSauvegarde, TServiceReglagesKS)
  KS_INTERFACES(IServiceSauvegarde, IInvokable)
 public:
  TServiceSauvegarde(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierSauvegardeActive(bool AMonoposte, bool ASauvegardeActive) override;
  void ModifierFrequenceSauvegarde(bool AMonoposte, int32_t AFrequenceSauvegarde) override;
  void ModifierRepertoireSauvegarde(bool AMonoposte, const QString& ARepertoireSauvegarde) override;
  void ModifierCompteurDerniereSauvegarde(bool AMonoposte, int32_t ACompteurDerniereSauvegarde) override;
  void ModifierDateDerniereSauvegarde(bool AMonoposte, const TDateTime& ADateDerniereSauvegarde) override;
  void ModifierParametres(bool AMonoposte, bool ASauvegardeActive, int32_t AFrequenceSauvegarde,
                          const QString& ARepertoireSauvegarde, int32_t ACompteurDerniereSauvegarde,
                          const TDateTime& ADateDerniereSauvegarde) override;

 private:
  static TypeParametresKS Slot(bool AMonoposte);
  // The right checked, the chosen set.
  IParametresSauvegardeRW& Jeu(bool AMonoposte);
  void VerifierRepertoireSauvegarde(bool AMonoposte, const QString& ARepertoire);
};

class TServiceArchivage : public TServiceReglagesKS, public virtual IServiceArchivage {
  KS_CLASSE_DECLAREE(TServiceArchivage, TServiceReglagesKS)
  KS_INTERFACES(IServiceArchivage, IInvokable)
 public:
  // Archives kept: what the administration offers.
  static constexpr int32_t cNombreArchivesMin = 1;
  static constexpr int32_t cNombreArchivesMax = 30;

  TServiceArchivage(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierArchivageActif(bool AMonoposte, bool AArchivageActif) override;
  void ModifierOptionsArchivage(bool AMonoposte, const TypeOptionsArchivage& AOptionsArchivage) override;
  void ModifierHeureArchivage(bool AMonoposte, const TDateTime& AHeureArchivage) override;
  void ModifierNombreArchivesMax(bool AMonoposte, int32_t ANombreArchivesMax) override;
  void ModifierRepertoireArchivage(bool AMonoposte, const QString& ARepertoireArchivage) override;
  void ModifierDateProchainArchivage(bool AMonoposte, const TDateTime& ADateProchainArchivage) override;
  void ModifierAvecPhoto(bool AMonoposte, bool AAvecPhoto) override;
  void ModifierAvecDocJoint(bool AMonoposte, bool AAvecDocJoint) override;
  void ModifierAvecLettreType(bool AMonoposte, bool AAvecLettreType) override;
  void ModifierParametres(bool AMonoposte, bool AArchivageActif, const TypeOptionsArchivage& AOptionsArchivage,
                          const TDateTime& AHeureArchivage, int32_t ANombreArchivesMax,
                          const QString& ARepertoireArchivage, const TDateTime& ADateProchainArchivage,
                          bool AAvecPhoto, bool AAvecDocJoint, bool AAvecLettreType) override;

 private:
  // The right checked, AMonoposte refused when true, the base's set.
  IParametresArchivageRW& Jeu(bool AMonoposte);
  void VerifierRepertoireArchivage(const QString& ARepertoire);
};

// The makers of the two services in the base's creation table.
void EnregistrerServicesSauvegardeArchivage();
void RetirerServicesSauvegardeArchivage();

}  // namespace ks
