// The service of the configuration parameters of a planning base
// (TServiceParametresConfiguration): each operation sets one value of the
// base's configuration set (model/parametres/ParametresKS_Configuration.h),
// which ignores an unchanged value and records a changed one as one
// parameter command. Three operations add consequences of their own:
//  - ModifierActivationCFA sets the apprenticeship-centre mode; when the set
//    then says it is on, the base makes the initial rows of the families and
//    the sub-families (also when the mode was already on); in every case the
//    cache of resource occupations is told to come up to date
//    (INotifCacheOccupationRessources on the base's multicast invoker);
//  - ModifierGestionParEleves(False) also switches internship management off
//    (two commands, management by students first); True leaves internship
//    management as it was;
//  - ModifierIndicatifSMSDefaut stores the calling code normalised (blanks
//    and one leading "+" removed: NormaliserIndicatif);
//  - SupprimerLesJournauxInutiles has the base's course-operation journal
//    delete the files past their keeping time (nothing without a journal).
// Checks before anything is set (ServiceReglagesKS.h): the publication's root
// HTML file, when it changes, is empty or one bare file name; the kind of the
// grid's labels and the currency within their enumerations; the largest
// attachment not negative.
//
// Registration: no article-number binding; the planning's clients.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>

#include "model/interfaces/ServiceKS_ParametresConfiguration.h"
#include "services/administration/ServiceReglagesKS.h"

namespace ks {

struct IParametresConfigurationRW;

class TServiceParametresConfiguration : public TServiceReglagesKS, public virtual IServiceParametresConfiguration {
  KS_CLASSE_DECLAREE(TServiceParametresConfiguration, TServiceReglagesKS)
  KS_INTERFACES(IServiceParametresConfiguration, IInvokable)
 public:
  TServiceParametresConfiguration(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                  TBaseXiKS* ABaseXiKS);

  void ModifierLienSelonElevesAutresClasses(bool ALiensSelonElevesAutresClasses) override;
  void ModifierActivationModuleEtCursus(bool AModulesEtCursusActives) override;
  void ModifierSuiviModificationPageHTML(bool ASuiviModificationPageHTML) override;
  void ModifierActivationCFA(bool AActivationCFA) override;
  void ModifierFichierRacineHTML(const QString& AFichierRacineHTML) override;
  void ModifierGestionParEleves(bool AGestionParEleves) override;
  void ModifierGestionDesStages(bool AGestionDesStages) override;
  void ModifierGestionEffectif(bool AGestionEffectif) override;
  void ModifierConserverTrace(bool AConserverTrace) override;
  void ModifierJoursConservationJournal(uint32_t ANbJoursConservations) override;
  void SupprimerLesJournauxInutiles() override;
  void ModifierIndicatifSMSDefaut(const QString& AIndicatifSMS) override;
  void ModifierGenreLibelleGrille(const TypeGenreLibelleGrille& AGenreLibelleGrille) override;
  void ModifierTailleMaximalePieceJointe(int32_t ATailleMaximalePieceJointe) override;
  void ModifierDeviseCoutHoraire(TypeDevise ADevise) override;

 private:
  IParametresConfigurationRW& Jeu();
};

// The maker of the service in the base's creation table.
void EnregistrerServiceParametresConfiguration();
void RetirerServiceParametresConfiguration();

}  // namespace ks
