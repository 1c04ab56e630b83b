// The assessments' and the students' marks' services.
//
// TServiceDevoir (IServiceDevoir) is the only writer of the assessments and
// of their placements (the grading period in which an assessment counts for
// each public of its grading service). CreerSimple places a new assessment,
// for each public but teachers, in the first period of the public's class
// that is active for the service and still open; a public whose class has no
// period gets no placement, one whose periods are all closed or inactive
// makes the creation fail. Changing the maximum (ModifierBareme) lowers the
// marks above it to it. Supprimer deletes the marks (through the marks'
// service, so "Gérer les notes" is needed as soon as there are marks), the
// placements, then the assessment.
//
// Checks, in this order where an operation applies them: the right "Gérer
// les devoirs" (TResultatBaseDroitsInsuffisants); an assessment counting in a
// period closed for one of its publics, then a locked one
// (TResultatBaseModificationElementImpossible; Supprimer with its check
// refuses a locked one with TResultatBaseSuppressionElementImpossible). The
// publication date and the unlocking pass both closed periods and locks;
// ModifierVerrouillage passes locks. A maximum that is not a well-formed
// mark of 0 or more is refused (TResultatBaseModificationElementImpossible).
//
// TServiceNoteDEleve (IServiceNoteDEleve) is the only writer of the marks;
// every operation needs "Gérer les notes". A value is a well-formed mark or
// one of the six codes (absent ... not handed in); 65535 and hundredths past
// 99 are refused, and so is a mark above its assessment's maximum (compared
// high byte first, so a negative mark is above any maximum), with
// TResultatBaseModificationElementImpossible.
//
// Transactions. ModifierBareme, Supprimer (each element of SupprimerTableau)
// and, so that a refusal leaves the base as it was, CreerSimple and
// ModifierPeriode run in a nested transaction of their own; ModifierGenre
// Notation opens one around its loop under OOT_AnnulerSiErreur; the other
// bulk operations write each element alone. A crash before the call's
// commit leaves the base as it was before the call.
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "model/interfaces/ServiceKS_Devoir.h"
#include "model/interfaces/ServiceKS_NoteDEleve.h"
#include "model/services/ServiceKS.h"

namespace ks {

struct TypeDevoir;

class TServiceDevoir : public TServiceKS, public virtual IServiceDevoir {
  KS_CLASSE_DECLAREE(TServiceDevoir, TServiceKS)
  KS_INTERFACES(IServiceDevoir, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  void CreerSimple(uint32_t ANumeroService, TDateTime ADateDevoir, uint16_t ACoefficient, bool AVerrouille,
                   bool AFacultatif, bool ABonus, const QString& ACommentaire, uint16_t ABareme, bool ARamenerSur20,
                   TDateTime ADatePublication, uint32_t ANumeroGenre, uint32_t& ANumeroCree) override;
  Ptr<IResultat> ModifierService(std::span<const uint32_t> ATableauDevoirs, uint32_t ANumeroService,
                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDate(std::span<const uint32_t> ATableauDevoirs, TDateTime ADate,
                              TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDatePublication(std::span<const uint32_t> ATableauDevoirs, TDateTime ADatePublication,
                                         TypeOptionOperationTableau AOption) override;
  void ModifierDateDevoirEtDatePublication(uint32_t ANumeroDevoir, TDateTime ADateDevoir,
                                           TDateTime ADatePublication) override;
  Ptr<IResultat> ModifierCoefficient(std::span<const uint32_t> ATableauDevoirs, uint16_t ACoefficient,
                                     TypeOptionOperationTableau AOption) override;
  void ModifierCommentaire(uint32_t ANumeroDevoir, const QString& ACommentaire) override;
  void ModifierBareme(uint32_t ANumeroDevoir, uint16_t ABareme) override;
  void ModifierRamenerSur20(uint32_t ANumeroDevoir, bool ARamenerSur20) override;
  Ptr<IResultat> ModifierFacultatif(std::span<const uint32_t> ATableauDevoirs, bool AFacultatif, bool AEstBonus,
                                    TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierVerrouillage(std::span<const uint32_t> ATableauDevoirs, bool AVerrouiller,
                                      TypeOptionOperationTableau AOption) override;
  void ModifierPeriode(uint32_t ANumeroDevoir, uint32_t ANumeroRessource,
                       std::span<const uint32_t> ATableauPeriodeNotation) override;
  void AjouterPeriode(uint32_t ANumeroDevoir, uint32_t ANumeroRessource, uint32_t ANumeroPeriodeNotation) override;
  void EnleverPeriode(uint32_t ANumeroDevoir, uint32_t ANumeroRessource, uint32_t ANumeroPeriodeNotation) override;
  void ModifierParametrage(uint32_t ANumeroDevoir, TDateTime ADateDevoir, uint16_t ACoefficient, bool AVerrouille,
                           bool AFacultatif, bool ABonus, const QString& ACommentaire, uint16_t ABareme,
                           bool ARamenerSur20, TDateTime ADatePublication, uint32_t ANumeroGenre) override;
  Ptr<IResultat> ModifierGenreNotation(std::span<const uint32_t> ATableauDevoirs, uint32_t ANumeroGenreNotation,
                                       TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroDevoir, bool AAvecVerifCloture) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauDevoirs, TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  // Which checks a change of one assessment runs before it writes.
  struct Controles {
    bool Droit;
    bool Cloture;
    bool Verrou;
  };
  // The checks, then the assessment checked modifiable, read, changed by
  // AChangement and written back.
  void Modifier(uint32_t ADevoir, Controles AControles, const std::function<void(TypeDevoir&)>& AChangement);
  // The same over a bulk of assessments (a modification result, no transaction).
  Ptr<IResultat> ModifierTableau(std::span<const uint32_t> ADevoirs, TypeOptionOperationTableau AOption,
                                 Controles AControles, const std::function<void(TypeDevoir&)>& AChangement);
  void ExigerDroitDevoirs();
  // Refusals of an assessment in a closed period, of a locked one.
  void VerifierNonCloture(uint32_t ADevoir);
  void VerifierNonVerrouille(uint32_t ADevoir);
};

class TServiceNoteDEleve : public TServiceKS, public virtual IServiceNoteDEleve {
  KS_CLASSE_DECLAREE(TServiceNoteDEleve, TServiceKS)
  KS_INTERFACES(IServiceNoteDEleve, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  void Creer(uint16_t ANote, uint32_t ANumeroEleve, uint32_t ANumeroDevoir, uint32_t& ANumeroCree) override;
  void ModifierValeur(uint32_t ANumeroNoteDEleve, uint16_t ANote) override;
  void Supprimer(uint32_t ANumeroNoteDEleve) override;

 protected:
  void DeclarerProxies() override;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesDevoir();
void RetirerServicesDevoir();

}  // namespace ks
