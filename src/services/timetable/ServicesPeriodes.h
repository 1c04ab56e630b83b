// The calendar data of a planning base: the periods of calendars
// (TServicePeriode) and the public holidays (TServiceJourFerie). Both only
// edit their tables: courses already placed are neither moved nor cancelled
// when holidays or periods change (the placement reads the holidays).
//
// Rights (the services' policy, README): every change needs "Modifier des
// calendriers", checked before anything is read.
//
// Periods. A period has a label (not empty, at most
// cLongueurMaxTexteHoraire characters, unique within its calendar: the
// table's refusal), a set of weeks, a rank unique within its calendar and
// a colour (24 bits, grey when new). A calendar holds at most
// cMaxPeriodesCalendrier periods: creating one more makes nothing and
// answers 0. ModifierOrdre exchanges the ranks of the period and of the one
// of its calendar that holds the rank asked (nothing when none does; while
// the two are exchanged one holds the rank $FFFFFFFE). A deleted period
// first moves to the last rank, the later ones moving up one.
//
// Public holidays: spans of whole days [DateDebut, DateFin], both days
// included. A span is two finite dates, the end not before the start
// (TResultatBaseContexteIncorrect otherwise, nothing written). Ajouter
// merges the new span with every holiday it overlaps or touches (a day
// apart) into one new holiday. SupprimerPeriode takes the days of a span
// out of the holidays (a holiday inside it goes, one around it is cut in
// two, one across an end is shortened); SupprimerHorsDates keeps only the
// days inside a span. The changes are worked out first, then applied in one
// transaction: the deletions, then the changes and creations in order.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/interfaces/ServiceKS_JourFerie.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

// The most periods a calendar holds; the rank a period holds while two are exchanged.
inline constexpr int cMaxPeriodesCalendrier = 50;
inline constexpr uint32_t cOrdrePeriodeEchange = 0xFFFFFFFEu;

// A holiday as the interval arithmetic sees it: its number (0 for one to
// create) and its days.
struct TypeJourFerieModifie {
  uint32_t Numero = 0;
  TDateTime DateDebut;
  TDateTime DateFin;
  bool operator==(const TypeJourFerieModifie&) const = default;
};

// What a change of the holidays does: the holidays to delete, then those
// to change or create, in order.
struct TypeListeModifsJours {
  std::vector<uint32_t> ASupprimer;
  std::vector<TypeJourFerieModifie> AModifier;
};

// The interval arithmetic over AJours (the holidays, in the table's order).
TypeListeModifsJours ModifsAjoutJourFerie(std::span<const TypeJourFerieModifie> AJours, TDateTime ADebut,
                                          TDateTime AFin);
TypeListeModifsJours ModifsSuppressionPeriode(std::span<const TypeJourFerieModifie> AJours, TDateTime ADebut,
                                              TDateTime AFin);
TypeListeModifsJours ModifsSuppressionHorsDates(std::span<const TypeJourFerieModifie> AJours, TDateTime ADebut,
                                                TDateTime AFin);

class TServicePeriode : public TServiceReferenceKS, public virtual IServicePeriode {
  KS_CLASSE_DECLAREE(TServicePeriode, TServiceReferenceKS)
  KS_INTERFACES(IServicePeriode, IInvokable)
 public:
  TServicePeriode(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ALibelle, const uint32_t& ANumeroCalendrier, const TypeDomaine& ADomaine,
             const uint32_t& AOrdre, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroPeriode, const QString& ALibelle) override;
  void ModifierDomaine(uint32_t ANumeroPeriode, const TypeDomaine& ADomaine) override;
  void ModifierOrdre(uint32_t ANumeroPeriode, const uint32_t& AOrdre) override;
  void ModifierCouleur(uint32_t ANumeroPeriode, TColor ACouleur) override;
  Ptr<IResultat> ModifierCouleurTableau(std::span<const uint32_t> ATableauPeriodes, TColor ACouleur,
                                        TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroPeriode) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauPeriodes, TypeOptionOperationTableau AOption) override;

 private:
  void ModifierOrdreSansDroit(uint32_t ANumeroPeriode, uint32_t AOrdre);
  void ModifierCouleurSansDroit(uint32_t ANumeroPeriode, TColor ACouleur);
  void SupprimerSansDroit(uint32_t ANumeroPeriode);
};

class TServiceJourFerie : public TServiceReferenceKS, public virtual IServiceJourFerie {
  KS_CLASSE_DECLAREE(TServiceJourFerie, TServiceReferenceKS)
  KS_INTERFACES(IServiceJourFerie, IInvokable)
 public:
  TServiceJourFerie(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Ajouter(TDateTime ADebut, TDateTime AFin, uint32_t& ANumeroCree) override;
  void Supprimer(uint32_t ANumeroJourFerie) override;
  void SupprimerPeriode(TDateTime ADebut, TDateTime AFin) override;
  void SupprimerHorsDates(TDateTime ADebut, TDateTime AFin) override;

 private:
  std::vector<TypeJourFerieModifie> Jours();
  // Applies AModifs in one transaction; the number of the last holiday created (0: none).
  uint32_t Appliquer(const TypeListeModifsJours& AModifs);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesPeriodes();
void RetirerServicesPeriodes();

}  // namespace ks
