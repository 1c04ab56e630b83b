// Two small services beside the students' absences:
//  - TServiceAppel (IServiceAppel): the roll calls, each recording that the
//    attendance of a course was taken in one week (one per course and week,
//    the table's unique key refusing a second);
//  - TServiceMotifAbsence (IServiceMotifAbsence): the reasons of absences,
//    their label, colour, whether they justify the absence, the default one,
//    and the letter and SMS templates the absences take from their reason.
//
// Default reason. At most one reason is the default: ModifierParDefaut
// makes the given reason the default and clears the others (possible when
// there is none yet); asking it for the current default answers
// TResultatBaseAffectationMotifAbsenceParDefaut, returned, nothing changed.
// ModifierEstParDefaut(True) clears the others too; False clears this one.
// A bulk deletion skips the default (neither deleted nor counted); the
// single Supprimer deletes it. A reason an absence still holds is refused
// by the table (EExceptionReferencementArticleSurSuppression).
//
// Every setter: the row must exist (VerifierArticleModifiable), is read, set
// and written. The bulk colour and status changes answer their bulk result.
// No operation opens a transaction of its own, and none tests a profile
// right: the call's transaction undoes a refused call whole.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Appel.h"
#include "model/interfaces/ServiceKS_MotifAbsence.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiAppel;
class TXiMotifAbsence;

class TServiceAppel : public TServiceReferenceKS, public virtual IServiceAppel {
  KS_CLASSE_DECLAREE(TServiceAppel, TServiceReferenceKS)
  KS_INTERFACES(IServiceAppel, IInvokable)
 public:
  TServiceAppel(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSurModele(TypeAppel& AAppel, uint32_t& ANumeroCree) override;
  void Creer(uint32_t ANumeroCours, uint32_t ASemaine, uint32_t& ANumeroCree) override;
  void Supprimer(uint32_t ANumeroAppel) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauAppels, TypeOptionOperationTableau AOption) override;

 private:
  TXiAppel* FAppels;  // not owned
};

class TServiceMotifAbsence : public TServiceReferenceKS, public virtual IServiceMotifAbsence {
  KS_CLASSE_DECLAREE(TServiceMotifAbsence, TServiceReferenceKS)
  KS_INTERFACES(IServiceMotifAbsence, IInvokable)
 public:
  TServiceMotifAbsence(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSurModele(TypeMotifAbsence& AMotifAbsence, uint32_t& ANumeroCree) override;
  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroMotifAbsence, const QString& ALibelle) override;
  void ModifierCouleur(uint32_t ANumeroMotifAbsence, TColor ACouleur) override;
  Ptr<IResultat> ModifierTableauCouleur(std::span<const uint32_t> ATableauMotifsAbsence, TColor ACouleur,
                                        TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierParDefaut(uint32_t ANumeroMotifAbsence) override;
  void ModifierStatut(uint32_t ANumeroMotifAbsence, bool AEstJustifie) override;
  Ptr<IResultat> ModifierTableauStatut(std::span<const uint32_t> ATableauMotifsAbsence, bool AEstJustifie,
                                       TypeOptionOperationTableau AOption) override;
  void ModifierEstParDefaut(uint32_t ANumeroMotifAbsence, bool AEstParDefaut) override;
  void ModifierLettreTypeEleve(uint32_t ANumeroMotifAbsence, uint32_t ANumeroLettreType) override;
  void ModifierLettreTypeResponsable(uint32_t ANumeroMotifAbsence, uint32_t ANumeroLettreType) override;
  void ModifierSMSTypeEleve(uint32_t ANumeroMotifAbsence, uint32_t ANumeroSMSType) override;
  void ModifierSMSTypeResponsable(uint32_t ANumeroMotifAbsence, uint32_t ANumeroSMSType) override;
  void Supprimer(uint32_t ANumeroMotifAbsence) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMotifsAbsence,
                                  TypeOptionOperationTableau AOption) override;

 private:
  template <class F>
  void Modifier(uint32_t ANumero, F&& AModifier);
  // The templates the row names exist (0: none).
  void ControlerModeles(const TypeMotifAbsence& AMotif);

  TXiMotifAbsence* FMotifs;  // not owned
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesAppelMotifAbsence();
void RetirerServicesAppelMotifAbsence();

}  // namespace ks
