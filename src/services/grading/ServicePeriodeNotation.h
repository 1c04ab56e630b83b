// The grading periods' service (TServicePeriodeNotation): the only writer of
// the grading periods, of the settings a class keeps for each of its periods
// (its own dates, closing, publication dates, coefficient, rounding) and of
// the students' records of a class for a period (general observation,
// decision, corrected average).
//
// A period belongs to a grading calendar or to none. The periods of one
// calendar never overlap (two closed spans [start, end] meet when each starts
// on or before the other's end) and no period ends before it starts; a change
// that breaks that is refused with TResultatBaseModificationImpossible and
// writes nothing. Only classes take periods: a calendar is given whole (a
// class has at most one), a period outside any calendar one by one; giving a
// period also gives it to the class's grading modules and to the services
// graded in them (made active). Taking one back is refused while an
// assessment of a service of the class (or of its sub-services) is tied to
// the period or the service's row for it has appraisals; otherwise the
// students' records of the class for the period go with it.
//
// Closing. A class's period closes by itself once its end (the class's own,
// else the period's) is a day before today, while its automatic closing is
// armed; moving the end after today re-arms it, reopening by hand a finished
// period disarms it. Days are compared by calendar date on the injected clock
// (Today()). CloturerPeriodesEcoulees applies that to every class row; it
// needs no right (the server's daily task calls it).
//
// Rights. "Gérer les calendriers et périodes de notation" for every operation
// on periods, on the classes' settings and for giving and taking back
// calendars and periods (taking back deletes the students' decisions and
// observations); "Saisir les appréciations, observations générales et
// décisions des enseignants" for the three students' operations. A missing
// right refuses before anything is written.
//
// Transactions. Each element of a bulk operation runs in a nested
// transaction of its own (a refused element is left as it was and recorded
// against its number); none is opened around the loop: the caller's
// transaction decides in the end.
//
// Other services reached through the base's proxy list, only when there is
// something to give them: the grading services' and modules' (the periods of
// services and modules), the families' (the sub-families of periods), the
// grading calendars' (a calendar left without period is deleted).
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "database/distant/ResultatsTableau.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/services/ServiceKS.h"

namespace ks {

struct TypeRelationRessourcePeriodeNotation;

class TServicePeriodeNotation : public TServiceKS, public virtual IServicePeriodeNotation {
  KS_CLASSE_DECLAREE(TServicePeriodeNotation, TServiceKS)
  KS_INTERFACES(IServicePeriodeNotation, IInvokable)
 public:
  TServicePeriodeNotation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void Creer(const QString& ALibelle, const uint32_t& ANumeroCalendrierNotation, const TDateTime& ADateDebut,
             const TDateTime& ADateFin, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroPeriodeNotation, const QString& ALibelle) override;
  void ModifierDateDebut(uint32_t ANumeroPeriodeNotation, const TDateTime& ADateDebut) override;
  void ModifierDateFin(uint32_t ANumeroPeriodeNotation, const TDateTime& ADateFin) override;
  void ModifierAbreviation(uint32_t ANumeroPeriodeNotation, const QString& AAbreviation) override;
  Ptr<IResultat> ModifierProprioPeriodesHorsCalendrier(std::span<const uint32_t> ATableauPeriodesNotation,
                                                       uint32_t ANumeroCopieUtilisateur,
                                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AffecterCalendrierAuxRessources(std::span<const uint32_t> ANumerosRessources,
                                                 const uint32_t& ANumeroCalendrierNotation,
                                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverCalendrierDesRessources(std::span<const uint32_t> ANumerosRessources,
                                                TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AffecterPeriodesHorsCalendrierAuxRessources(std::span<const uint32_t> ANumerosRessources,
                                                             std::span<const uint32_t> ANumerosPeriodesNotation,
                                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverPeriodesHorsCalendrierDesRessources(std::span<const uint32_t> ANumerosRessources,
                                                            std::span<const uint32_t> ANumerosPeriodesNotation,
                                                            TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDateDebutDeRessources(uint32_t ANumeroPeriodeNotation,
                                               std::span<const uint32_t> ANumerosRessources, TDateTime ADateDebut,
                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDateFinDeRessources(uint32_t ANumeroPeriodeNotation,
                                             std::span<const uint32_t> ANumerosRessources, TDateTime ADateFin,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDatePublicationReleveDeRessources(uint32_t ANumeroPeriodeNotation,
                                                           std::span<const uint32_t> ANumerosRessources,
                                                           TDateTime ADatePublicationReleve,
                                                           TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDatePublicationBulletinDeRessources(uint32_t ANumeroPeriodeNotation,
                                                             std::span<const uint32_t> ANumerosRessources,
                                                             TDateTime ADatePublicationBulletin,
                                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoefficientDeRessources(uint32_t ANumeroPeriodeNotation,
                                                 std::span<const uint32_t> ANumerosRessources, uint16_t ACoefficient,
                                                 TypeOptionOperationTableau AOption) override;
  void ModifierArrondiDeRessource(uint32_t ANumeroPeriodeNotation, uint32_t ANumeroRessource,
                                  TypeArrondiNote AArrondi) override;
  Ptr<IResultat> ModifierClotureDeRessources(uint32_t ANumeroPeriodeNotation,
                                             std::span<const uint32_t> ANumerosRessources, bool ACloture,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCouleur(std::span<const uint32_t> ATableauPeriodesNotation, TColor ACouleur,
                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierObservationGeneraleDEleveRessourcePeriodeNotation(uint32_t ANumeroPeriodeNotation,
                                                                           uint32_t ANumeroEleve,
                                                                           uint32_t ANumeroRessource,
                                                                           const QString& AObsGenerale) override;
  Ptr<IResultat> ModifierDecisionDEleveRessourcePeriodeNotation(uint32_t ANumeroPeriodeNotation,
                                                                uint32_t ANumeroEleve, uint32_t ANumeroRessource,
                                                                uint32_t ANumeroDecision) override;
  Ptr<IResultat> ModifierCorrectionDEleveRessourcePeriodeNotation(uint32_t ANumeroPeriodeNotation,
                                                                  uint32_t ANumeroEleve, uint32_t ANumeroRessource,
                                                                  uint16_t ACorrection) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosPeriodesNotation,
                           TypeOptionOperationTableau AOption) override;
  void CloturerPeriodesEcoulees() override;

  // The automatic closing of one class row: closes ARangee when its end for
  // the class is a day before today and its closing is armed (AFin: that end,
  // 0 for none). Whether the row changed.
  static bool AppliquerCloture(TypeRelationRessourcePeriodeNotation& ARangee, TDateTime AFin, TDateTime AAujourdhui);

 protected:
  void DeclarerProxies() override;

 private:
  using FEtapeRangee = std::function<void(TypeRelationRessourcePeriodeNotation&)>;
  // The date rule of a period (and no end before its start): else
  // TResultatBaseModificationImpossible.
  void ControlerDatesPeriode(uint32_t APeriode, TDateTime ADebut, TDateTime AFin);
  // The end of the period for the class row (its own, else the period's).
  TDateTime FinPourRangee(const TypeRelationRessourcePeriodeNotation& ARangee);
  // The closing check, then the re-arming check, on ARangee; whether it changed.
  bool ClotureEtReamorcage(TypeRelationRessourcePeriodeNotation& ARangee);
  // The same on row ARangee of the table, written when changed.
  void VerifierClotureEtReamorcage(uint32_t ARangee);

  void DonnerPeriode(uint32_t ARessource, uint32_t APeriode);
  void ReprendrePeriode(uint32_t ARessource, uint32_t APeriode);
  void SupprimerElement(uint32_t APeriode);
  // Each resource of ARessources in a nested transaction: the right, the row
  // (ARessource, APeriode) modifiable (a missing row raises, unless
  // AAbsentePermise), then AEtape on it and the row written.
  Ptr<IResultat> ParRessource(uint32_t APeriode, std::span<const uint32_t> ARessources,
                              TypeOptionOperationTableau AOption, bool AAbsentePermise, const FEtapeRangee& AEtape);
  // The periods of APeriodes outside any calendar given to (taken back from)
  // each resource; one success per period.
  Ptr<IResultat> PeriodesHorsCalendrier(TypeOperationTableau AOperation, std::span<const uint32_t> ARessources,
                                        std::span<const uint32_t> APeriodes, TypeOptionOperationTableau AOption,
                                        bool ADonner);
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServicePeriodeNotation();
void RetirerServicePeriodeNotation();

}  // namespace ks
