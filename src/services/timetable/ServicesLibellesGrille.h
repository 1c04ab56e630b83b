// The two services of the labels the time grid shows, kept in parameter sets
// of the base rather than in tables: the hour labels at the start and at the
// end of each place of the day (TServiceLibelleHeure) and the sequence
// labels (TServiceLibelleSequence), each with four flags (shown on timetable
// screens, printed on timetables, shown on planning screens, printed on
// plannings). Neither binds an article number.
//
// Rights (the services' policy, README): every change needs "Modifier des
// calendriers" (the right over the year's grid), checked before anything is
// read.
//
// Texts: an hour label is not empty; no label exceeds
// cLongueurMaxTexteHoraire characters (SaisiesReferencesHoraire.h); an empty
// sequence label is stored as "-". A place outside 0..144, a sequence
// outside 0..23, or arrays of one call of different lengths, are refused
// before anything is set (TResultatBaseContexteIncorrect); empty arrays do
// nothing.
//
// What is written: each setter of the set ignores an unchanged value and
// records a changed one as one parameter command in the call's transaction
// (a crash before its commit keeps the former labels); the bulk forms run in
// one transaction of their own. A change of label texts is announced once
// per call to the base's INotifieurModificationParametreBaseLibelle
// subscribers (nothing when no text changed); flags announce nothing.
//
// Hour flags in bulk: the start and end labels of two neighbouring places
// are one boundary of the grid. For each listed place P (entry i), P's start
// flag takes entry i of the start flags; for i > 0 and P neither the last
// place of the day nor place 0, the end flag of P - 1 takes entry i - 1 of
// the end flags when the list holds place 0, entry i otherwise. The end
// flags of the first listed place and of the day's last place are left.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_LibelleHeure.h"
#include "model/interfaces/ServiceKS_LibelleSequence.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct IParametresLibelleHeureRW;
struct IParametresLibelleSequenceRW;

// The text stored for an empty sequence label.
QString LibelleSequenceVide();

class TServiceLibelleHeure : public TServiceReferenceKS, public virtual IServiceLibelleHeure {
  KS_CLASSE_DECLAREE(TServiceLibelleHeure, TServiceReferenceKS)
  KS_INTERFACES(IServiceLibelleHeure, IInvokable)
 public:
  TServiceLibelleHeure(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierHoraire(TypePositionPlage APosition, int32_t APlace, const QString& AHoraire) override;
  void ModifierVisibleEcranZol(TypePositionPlage APosition, int32_t APlace, bool AVisible) override;
  void ModifierVisibleImpressionZol(TypePositionPlage APosition, int32_t APlace, bool AVisible) override;
  void ModifierVisibleEcranPlanning(TypePositionPlage APosition, int32_t APlace, bool AVisible) override;
  void ModifierVisibleImpressionPlanning(TypePositionPlage APosition, int32_t APlace, bool AVisible) override;
  void ModifierTableauHoraire(std::span<const int32_t> ATableauPlaces, std::span<const QString> ATableauHorairesDebut,
                              std::span<const QString> ATableauHorairesFin) override;
  void ModifierTableauVisibleEcranZol(std::span<const int32_t> ATableauPlaces,
                                      std::span<const bool> ATableauVisiblesDebut,
                                      std::span<const bool> ATableauVisiblesFin) override;
  void ModifierTableauVisibleImpressionZol(std::span<const int32_t> ATableauPlaces,
                                           std::span<const bool> ATableauVisiblesDebut,
                                           std::span<const bool> ATableauVisiblesFin) override;
  void ModifierTableauVisibleEcranPlanning(std::span<const int32_t> ATableauPlaces,
                                           std::span<const bool> ATableauVisiblesDebut,
                                           std::span<const bool> ATableauVisiblesFin) override;
  void ModifierTableauVisibleImpressionPlanning(std::span<const int32_t> ATableauPlaces,
                                                std::span<const bool> ATableauVisiblesDebut,
                                                std::span<const bool> ATableauVisiblesFin) override;

 private:
  IParametresLibelleHeureRW& Jeu();
  // AGenre: the flag, 0 to 3 in the setters' order.
  void ModifierVisible(int AGenre, TypePositionPlage APosition, int32_t APlace, bool AVisible);
  void ModifierTableauVisible(int AGenre, std::span<const int32_t> APlaces, std::span<const bool> ADebut,
                              std::span<const bool> AFin);
};

class TServiceLibelleSequence : public TServiceReferenceKS, public virtual IServiceLibelleSequence {
  KS_CLASSE_DECLAREE(TServiceLibelleSequence, TServiceReferenceKS)
  KS_INTERFACES(IServiceLibelleSequence, IInvokable)
 public:
  TServiceLibelleSequence(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void ModifierLibelle(int32_t ASequence, const QString& ALibelle) override;
  void ModifierVisibleEcranZol(int32_t ASequence, bool AVisible) override;
  void ModifierVisibleImpressionZol(int32_t ASequence, bool AVisible) override;
  void ModifierVisibleEcranPlanning(int32_t ASequence, bool AVisible) override;
  void ModifierVisibleImpressionPlanning(int32_t ASequence, bool AVisible) override;
  void ModifierTableauLibelle(std::span<const int32_t> ATableauSequence, std::span<const QString> ATableauLibelle) override;
  void ModifierTableauVisibleEcranZol(std::span<const int32_t> ATableauSequence,
                                      std::span<const bool> ATableauVisibles) override;
  void ModifierTableauVisibleImpressionZol(std::span<const int32_t> ATableauSequence,
                                           std::span<const bool> ATableauVisibles) override;
  void ModifierTableauVisibleEcranPlanning(std::span<const int32_t> ATableauSequence,
                                           std::span<const bool> ATableauVisibles) override;
  void ModifierTableauVisibleImpressionPlanning(std::span<const int32_t> ATableauSequence,
                                                std::span<const bool> ATableauVisibles) override;

 private:
  IParametresLibelleSequenceRW& Jeu();
  void ModifierTableauVisible(int AGenre, std::span<const int32_t> ASequences, std::span<const bool> AVisibles);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesLibellesGrille();
void RetirerServicesLibellesGrille();

}  // namespace ks
