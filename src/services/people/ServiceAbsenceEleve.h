// The students' absences (TServiceAbsenceEleve, IServiceAbsenceEleve): spans
// of the week grid during which a student is absent, each with its reason,
// whether it is settled, the letter and SMS templates to use and the counts
// of letters and SMS already sent.
//
// Points and spans. A point is (week, place), weeks 1 to 52, places 0 to the
// grid's places per week - 1, ordered by week then place; the point after
// the last place of a week is place 0 of the next week. A span runs from its
// first to its last point, both included. Two spans overlap when each starts
// at or before the other's end; they touch when the point after the end of
// one is the start of the other. The absences of one student never overlap,
// and two of them that touch have different reasons (the table keeps their
// ends unique per student).
//
// The merge (TFusionAbsences, one per call). Adding a span N (AjouterPeriode,
// and the re-adding of ModifierReglement and ModifierMotif) walks the
// student's absences near N in the order of their ends, from the first that
// ends at or after the point before N's start, to the first that starts
// after the point after N's end:
//  - an absence inside N is deleted;
//  - one of N's reason that overlaps or touches N is deleted and N widened to
//    cover it;
//  - one of another reason that overlaps N is cut: what lies before N keeps
//    the row, what lies after N becomes a new piece (counters 0, the call's
//    modifier); one that only touches N is left alone.
// Then the new absence is created over N with the call's settled flag,
// reason and modifier, the letter and SMS templates of its reason for the
// student (when he receives mailings, resp. SMS) and for the guardians (when
// one of them does), else those taken over. Taking over an absence adds its
// counters to the new one and lends it the first non-zero templates; only the
// absences deleted or cut are taken over, and only those with the call's
// settled flag (the absence re-added by ModifierReglement or ModifierMotif
// always): a neighbour left alone keeps its counters to itself, so a letter
// is never counted on two absences. SupprimerPeriode cuts and deletes
// whatever N covers, whatever the reason, and creates nothing more.
//
// Refusals (raised before anything changes): a span outside the grid or
// ending before it starts (TResultatBaseContexteIncorrect); a student, a
// reason (0 included), a template or a modifier that does not exist
// (EExceptionArticleInexistant). The bulk forms run their single operation
// per absence without a transaction of their own; an absence an earlier
// element's merge absorbed fails as missing. No profile right is tested.
//
// Every write goes into the remote call's transaction: a crash before the
// call commits leaves the base as it was.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_AbsenceEleve.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiAbsenceEleve;
struct TypeAbsenceEleve;

class TServiceAbsenceEleve : public TServiceReferenceKS, public virtual IServiceAbsenceEleve {
  KS_CLASSE_DECLAREE(TServiceAbsenceEleve, TServiceReferenceKS)
  KS_INTERFACES(IServiceAbsenceEleve, IInvokable)
 public:
  TServiceAbsenceEleve(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void AjouterPeriode(uint32_t ANumeroEleve, uint32_t ASemaineDebut, int32_t APlaceDebut, uint32_t ASemaineFin,
                      int32_t APlaceFin, bool AReglee, uint32_t ANumeroMotif, TypeModifiant& AModifiant) override;
  void SupprimerPeriode(uint32_t ANumeroEleve, uint32_t ASemaineDebut, int32_t APlaceDebut, uint32_t ASemaineFin,
                        int32_t APlaceFin, const TypeModifiant& AModifiant) override;
  void ModifierReglement(uint32_t ANumeroAbsenceEleve, bool AReglee) override;
  Ptr<IResultat> ModifierReglementTableau(std::span<const uint32_t> ATableauAbsences, bool AReglee,
                                          TypeOptionOperationTableau AOption) override;
  void ModifierMotif(uint32_t ANumeroAbsenceEleve, uint32_t ANumeroMotifAbsence,
                     const TypeModifiant& AModifiant) override;
  Ptr<IResultat> ModifierMotifAbsenceTableau(std::span<const uint32_t> ATableauAbsences, uint32_t ANumeroMotifAbsence,
                                             const TypeModifiant& AModifiant,
                                             TypeOptionOperationTableau AOption) override;
  void ModifierLettreTypeEleve(uint32_t ANumeroAbsenceEleve, uint32_t ANumeroLettreTypeEleve) override;
  Ptr<IResultat> ModifierLettreTypeEleveTableau(std::span<const uint32_t> ATableauAbsences,
                                                uint32_t ANumeroLettreTypeEleve,
                                                TypeOptionOperationTableau AOption) override;
  void ModifierLettreTypeResponsable(uint32_t ANumeroAbsenceEleve, uint32_t ANumeroLettreTypeResponsable) override;
  Ptr<IResultat> ModifierLettreTypeResponsableTableau(std::span<const uint32_t> ATableauAbsences,
                                                      uint32_t ANumeroLettreTypeResponsable,
                                                      TypeOptionOperationTableau AOption) override;
  void ModifierLettreTypeTuteur(uint32_t ANumeroAbsenceEleve, uint32_t ANumeroLettreTypeTuteur) override;
  Ptr<IResultat> ModifierLettreTypeTuteurTableau(std::span<const uint32_t> ATableauAbsences,
                                                 uint32_t ANumeroLettreTypeTuteur,
                                                 TypeOptionOperationTableau AOption) override;
  void ModifierLettreTypeMaitreDeStage(uint32_t ANumeroAbsenceEleve, uint32_t ANumeroLettreTypeMaitreDeStage) override;
  Ptr<IResultat> ModifierLettreTypeMaitreDeStageTableau(std::span<const uint32_t> ATableauAbsences,
                                                        uint32_t ANumeroLettreTypeMaitreDeStage,
                                                        TypeOptionOperationTableau AOption) override;
  void ModifierLettreTypeResponsableDeStage(uint32_t ANumeroAbsenceEleve,
                                            uint32_t ANumeroLettreTypeResponsableDeStage) override;
  Ptr<IResultat> ModifierLettreTypeResponsableDeStageTableau(std::span<const uint32_t> ATableauAbsences,
                                                             uint32_t ANumeroLettreTypeResponsableDeStage,
                                                             TypeOptionOperationTableau AOption) override;
  void ModifierSMSTypeEleve(uint32_t ANumeroAbsenceEleve, uint32_t ANumeroSMSTypeEleve) override;
  Ptr<IResultat> ModifierSMSTypeEleveTableau(std::span<const uint32_t> ATableauAbsences, uint32_t ANumeroSMSTypeEleve,
                                             TypeOptionOperationTableau AOption) override;
  void ModifierSMSTypeResponsable(uint32_t ANumeroAbsenceEleve, uint32_t ANumeroSMSTypeResponsable) override;
  Ptr<IResultat> ModifierSMSTypeResponsableTableau(std::span<const uint32_t> ATableauAbsences,
                                                   uint32_t ANumeroSMSTypeResponsable,
                                                   TypeOptionOperationTableau AOption) override;
  void ModifierCompteurLettresEnvoyees(uint32_t ANumeroAbsenceEleve, int32_t ANombreLettresEnvoyees) override;
  void ModifierCompteurSMSEnvoyes(uint32_t ANumeroAbsenceEleve, int32_t ANombreSMSEnvoyes) override;
  void Supprimer(uint32_t ANumeroAbsenceEleve) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauAbsences,
                                  TypeOptionOperationTableau AOption) override;

  TXiAbsenceEleve* Absences() const { return FAbsences; }
  // The modifier's row exists in the table its kind names (0 accepted).
  void ControlerModifiant(const TypeModifiant& AModifiant);

 private:
  // VerifierArticleModifiable, the row, AModifier, the row written back.
  template <class F>
  void Modifier(uint32_t ANumero, F&& AModifier);
  template <class F>
  Ptr<IResultat> Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption, F&& AEtape);

  TXiAbsenceEleve* FAbsences;  // not owned
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceAbsenceEleve();
void RetirerServiceAbsenceEleve();

}  // namespace ks
