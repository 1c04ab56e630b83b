/*
 * Checks and writes changes to the hour and sequence label settings of the time grid, and
 * registers the makers of the two services that do it. A public call ends in a shared routine that
 * checks the right, then the indexes, lengths or texts, and only then fetches the writable
 * parameter set through Jeu(). Bulk routines finish these checks before opening their transaction,
 * so refused input leaves no half-applied list. Text changes are remembered in a local flag and
 * announced after the transaction has ended; flag changes take the same path without the
 * announcement. The state lives in the base's parameter sets, not in the services.
 */
#include "services/timetable/ServicesLibellesGrille.h"

#include <algorithm>

#include "core/application/InvocateursMultiples.h"
#include "core/objects/ChainesRessources.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/NotificationsParametres.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_LibelleSequence.h"
#include "model/parametres/TempsGrille.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "services/timetable/SaisiesReferencesHoraire.h"

namespace ks {

// The macro supplies ServicesLibellesGrille_RS_LibelleSequenceVide(), which LibelleSequenceVide()
// wraps so that other units can compare with the same text.
KS_CHAINE_RESSOURCE(ServicesLibellesGrille, LibelleSequenceVide, "-")

namespace {

// Has the signature that EnregistrerFabriqueServiceKS takes, so its address can stand in the
// creation table. The maker returns nothing; the new service gets the list, net base and base from
// the creation record.
void FabriquerServiceLibelleHeure(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceLibelleHeure>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceLibelleSequence(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceLibelleSequence>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Reaches the subscribers through the base's multiple invoker for this interface. A base without a
// manager, or a manager that gives no invoker, makes this a silent no-op, so a label change
// succeeds even when nobody can be told.
void NotifierLibelles(TBaseXiKS& ABase) {
  if (TGestionnaireInvocateursMultiples* gestionnaire = ABase.GestionnaireInvocateurs())
    if (Ptr<TObjInvocateurMultipleInterface> invocateur =
            gestionnaire->GetInvocateurMultiple<INotifieurModificationParametreBaseLibelle>())
      invocateur->InvocateurDe<INotifieurModificationParametreBaseLibelle>()->ApresModificationParametreBaseLibelle();
}

// The bound is the fixed capacity of the label set, not the number of places in the current day.
// With a day of 20 places, place 30 still passes here.
void VerifierPlace(int32_t APlace) {
  if (APlace < 0 || APlace >= cNombrePlacesLibelleHeure) LeverContexteIncorrectHoraire();
}

// Both bounds are tested because the index is signed: a negative sequence would otherwise pass the
// upper test.
void VerifierSequence(int32_t ASequence) {
  if (ASequence < 0 || ASequence >= cNombreSequencesLibelle) LeverContexteIncorrectHoraire();
}

// A template because the index list is paired with arrays of texts or of flags. The callers read
// the arrays with one shared index, so a shorter second array would be read past its end without
// this check.
template <class A, class B>
void VerifierMemesLongueurs(std::span<A> APremier, std::span<B> ASecond) {
  if (APremier.size() != ASecond.size()) LeverContexteIncorrectHoraire();
}

}  // namespace

QString LibelleSequenceVide() { return ServicesLibellesGrille_RS_LibelleSequenceVide(); }

// --- hour labels -------------------------------------------------------------------------

TServiceLibelleHeure::TServiceLibelleHeure(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                           TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceLibelleHeure::IID, {}) {}

IParametresLibelleHeureRW& TServiceLibelleHeure::Jeu() {
  // Parametres() is asked by kind and its result is cast to the writable interface. A null result
  // or a set of another type both give null here and end in the same refusal, so callers can use
  // the reference without testing it.
  auto* jeu = dynamic_cast<IParametresLibelleHeureRW*>(BaseXiKS()->Parametres(TypeParametresKS::pkLibelleHeure));
  if (!jeu) LeverContexteIncorrectHoraire();
  return *jeu;
}

void TServiceLibelleHeure::ModifierHoraire(TypePositionPlage APosition, int32_t APlace, const QString& AHoraire) {
  Exiger(Droit::ModifierCalendriers);
  VerifierPlace(APlace);
  // This check refuses an empty text, unlike VerifierTexteSaisi used for sequence labels, where
  // empty has a meaning.
  VerifierLibelleSaisi(AHoraire);
  IParametresLibelleHeureRW& jeu = Jeu();
  // Returning here is what keeps an unchanged text from being announced: the notification below is
  // unconditional.
  if (jeu.GetHoraire(APosition, APlace) == AHoraire) return;
  jeu.SetHoraire(APosition, APlace, AHoraire);
  NotifierLibelles(*BaseXiKS());
}

// Common end of the single and bulk hour flag calls. It repeats the right and place checks because
// the single calls arrive here with nothing checked yet.
void TServiceLibelleHeure::ModifierVisible(int AGenre, TypePositionPlage APosition, int32_t APlace, bool AVisible) {
  Exiger(Droit::ModifierCalendriers);
  VerifierPlace(APlace);
  IParametresLibelleHeureRW& jeu = Jeu();
  // The numbers are a private convention shared with the wrappers below, which pass 0 to 3. Any
  // value other than 0, 1 or 2 falls to the planning print flag, so a fifth flag needs its own
  // case before the default.
  switch (AGenre) {
    case 0: jeu.SetVisibleEcranZol(APosition, APlace, AVisible); break;
    case 1: jeu.SetVisibleImpressionZol(APosition, APlace, AVisible); break;
    case 2: jeu.SetVisibleEcranPlanning(APosition, APlace, AVisible); break;
    default: jeu.SetVisibleImpressionPlanning(APosition, APlace, AVisible); break;
  }
}

void TServiceLibelleHeure::ModifierVisibleEcranZol(TypePositionPlage APosition, int32_t APlace, bool AVisible) {
  ModifierVisible(0, APosition, APlace, AVisible);
}
void TServiceLibelleHeure::ModifierVisibleImpressionZol(TypePositionPlage APosition, int32_t APlace, bool AVisible) {
  ModifierVisible(1, APosition, APlace, AVisible);
}
void TServiceLibelleHeure::ModifierVisibleEcranPlanning(TypePositionPlage APosition, int32_t APlace, bool AVisible) {
  ModifierVisible(2, APosition, APlace, AVisible);
}
void TServiceLibelleHeure::ModifierVisibleImpressionPlanning(TypePositionPlage APosition, int32_t APlace,
                                                             bool AVisible) {
  ModifierVisible(3, APosition, APlace, AVisible);
}

void TServiceLibelleHeure::ModifierTableauHoraire(std::span<const int32_t> ATableauPlaces,
                                                  std::span<const QString> ATableauHorairesDebut,
                                                  std::span<const QString> ATableauHorairesFin) {
  Exiger(Droit::ModifierCalendriers);
  VerifierMemesLongueurs(ATableauPlaces, ATableauHorairesDebut);
  VerifierMemesLongueurs(ATableauPlaces, ATableauHorairesFin);
  // A separate pass over the whole list, so that a bad text in the last entry is found before the
  // first entry is written.
  for (std::size_t i = 0; i < ATableauPlaces.size(); ++i) {
    VerifierPlace(ATableauPlaces[i]);
    VerifierLibelleSaisi(ATableauHorairesDebut[i]);
    VerifierLibelleSaisi(ATableauHorairesFin[i]);
  }
  IParametresLibelleHeureRW& jeu = Jeu();
  bool change = false;
  TTransactionService transaction(*this);
  for (std::size_t i = 0; i < ATableauPlaces.size(); ++i) {
    const int32_t place = ATableauPlaces[i];
    // Start and end go through the same compare and set. Entries are applied in list order, so if
    // a place is listed twice the later texts win.
    for (const auto& [position, texte] : {std::pair{TypePositionPlage::H_Debut, ATableauHorairesDebut[i]},
                                          std::pair{TypePositionPlage::H_Fin, ATableauHorairesFin[i]}}) {
      if (jeu.GetHoraire(position, place) == texte) continue;
      jeu.SetHoraire(position, place, texte);
      change = true;
    }
  }
  transaction.Terminer(nullptr);
  // Placed after the end of the transaction, so subscribers are not called while it is still open.
  // One flag covers the list: ten changed labels still give one announcement.
  if (change) NotifierLibelles(*BaseXiKS());
}

void TServiceLibelleHeure::ModifierTableauVisible(int AGenre, std::span<const int32_t> APlaces,
                                                  std::span<const bool> ADebut, std::span<const bool> AFin) {
  Exiger(Droit::ModifierCalendriers);
  VerifierMemesLongueurs(APlaces, ADebut);
  VerifierMemesLongueurs(APlaces, AFin);
  // ModifierVisible checks each place again, but by then earlier entries would already be written;
  // this pass refuses the list while nothing has changed.
  for (const int32_t place : APlaces) VerifierPlace(place);
  ITempsGrille* temps = BaseXiKS()->ParametresTemps();
  // Without time parameters this gives 0 - 1 = -1, which no checked place can equal, so no place
  // is then treated as the last of the day. With 20 places a day it gives 19.
  const int32_t dernierePlace = (temps ? temps->GetPlacesParJour() : 0) - 1;
  // Place 0 is looked for anywhere in the list, and the answer decides for the whole call which
  // end entry goes with a boundary.
  const bool avecPlace0 = std::find(APlaces.begin(), APlaces.end(), 0) != APlaces.end();
  TTransactionService transaction(*this);
  // With places 0, 1, 2 and ends true, false, true, the end of 0 takes entry 0 (true) and the end
  // of 1 takes entry 1 (false); entry 2 is not used. With places 3, 4, 5 and the same ends, the
  // end of 3 takes entry 1 (false) and the end of 4 takes entry 2 (true); entry 0 is not used.
  for (std::size_t i = 0; i < APlaces.size(); ++i) {
    const int32_t place = APlaces[i];
    ModifierVisible(AGenre, TypePositionPlage::H_Debut, place, ADebut[i]);
    // The end of the place before is the same boundary (there is none before place 0).
    if (i != 0 && place != dernierePlace && place > 0)
      ModifierVisible(AGenre, TypePositionPlage::H_Fin, place - 1, avecPlace0 ? AFin[i - 1] : AFin[i]);
  }
  transaction.Terminer(nullptr);
}

// The four bulk wrappers differ only in the number passed, which must match the switch in
// ModifierVisible. The spans are handed on as views, without copying.
void TServiceLibelleHeure::ModifierTableauVisibleEcranZol(std::span<const int32_t> ATableauPlaces,
                                                          std::span<const bool> ATableauVisiblesDebut,
                                                          std::span<const bool> ATableauVisiblesFin) {
  ModifierTableauVisible(0, ATableauPlaces, ATableauVisiblesDebut, ATableauVisiblesFin);
}
void TServiceLibelleHeure::ModifierTableauVisibleImpressionZol(std::span<const int32_t> ATableauPlaces,
                                                               std::span<const bool> ATableauVisiblesDebut,
                                                               std::span<const bool> ATableauVisiblesFin) {
  ModifierTableauVisible(1, ATableauPlaces, ATableauVisiblesDebut, ATableauVisiblesFin);
}
void TServiceLibelleHeure::ModifierTableauVisibleEcranPlanning(std::span<const int32_t> ATableauPlaces,
                                                               std::span<const bool> ATableauVisiblesDebut,
                                                               std::span<const bool> ATableauVisiblesFin) {
  ModifierTableauVisible(2, ATableauPlaces, ATableauVisiblesDebut, ATableauVisiblesFin);
}
void TServiceLibelleHeure::ModifierTableauVisibleImpressionPlanning(std::span<const int32_t> ATableauPlaces,
                                                                    std::span<const bool> ATableauVisiblesDebut,
                                                                    std::span<const bool> ATableauVisiblesFin) {
  ModifierTableauVisible(3, ATableauPlaces, ATableauVisiblesDebut, ATableauVisiblesFin);
}

// --- sequence labels ---------------------------------------------------------------------

TServiceLibelleSequence::TServiceLibelleSequence(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceLibelleSequence::IID, {}) {}

IParametresLibelleSequenceRW& TServiceLibelleSequence::Jeu() {
  auto* jeu =
      dynamic_cast<IParametresLibelleSequenceRW*>(BaseXiKS()->Parametres(TypeParametresKS::pkLibelleSequence));
  if (!jeu) LeverContexteIncorrectHoraire();
  return *jeu;
}

// Goes through the bulk form with lists of one entry, so the empty text rule, the transaction and
// the announcement are kept in one place. The local arrays outlive the call that views them.
void TServiceLibelleSequence::ModifierLibelle(int32_t ASequence, const QString& ALibelle) {
  const int32_t un[] = {ASequence};
  const QString libelle[] = {ALibelle};
  ModifierTableauLibelle(un, libelle);
}

void TServiceLibelleSequence::ModifierTableauLibelle(std::span<const int32_t> ATableauSequence,
                                                     std::span<const QString> ATableauLibelle) {
  Exiger(Droit::ModifierCalendriers);
  VerifierMemesLongueurs(ATableauSequence, ATableauLibelle);
  for (std::size_t i = 0; i < ATableauSequence.size(); ++i) {
    VerifierSequence(ATableauSequence[i]);
    VerifierTexteSaisi(ATableauLibelle[i]);
  }
  IParametresLibelleSequenceRW& jeu = Jeu();
  bool change = false;
  TTransactionService transaction(*this);
  for (std::size_t i = 0; i < ATableauSequence.size(); ++i) {
    // The replacement comes before the comparison. An empty text over a stored "-" therefore
    // counts as unchanged and is neither written nor announced.
    const QString libelle = ATableauLibelle[i].isEmpty() ? LibelleSequenceVide() : ATableauLibelle[i];
    // In this set GetHoraire and SetHoraire carry the sequence's label text, despite their names.
    if (jeu.GetHoraire(ATableauSequence[i]) == libelle) continue;
    jeu.SetHoraire(ATableauSequence[i], libelle);
    change = true;
  }
  transaction.Terminer(nullptr);
  if (change) NotifierLibelles(*BaseXiKS());
}

// Sequence flags have no start and end to pair, so entry i simply goes to sequence i of the list.
// The numbering of AGenre is the same as for the hour flags, with 3 falling to the default.
void TServiceLibelleSequence::ModifierTableauVisible(int AGenre, std::span<const int32_t> ASequences,
                                                     std::span<const bool> AVisibles) {
  Exiger(Droit::ModifierCalendriers);
  VerifierMemesLongueurs(ASequences, AVisibles);
  for (const int32_t sequence : ASequences) VerifierSequence(sequence);
  // Fetched before the transaction opens, so a missing set is refused first. This also happens for
  // an empty list.
  IParametresLibelleSequenceRW& jeu = Jeu();
  TTransactionService transaction(*this);
  for (std::size_t i = 0; i < ASequences.size(); ++i) {
    switch (AGenre) {
      case 0: jeu.SetVisibleEcranZol(ASequences[i], AVisibles[i]); break;
      case 1: jeu.SetVisibleImpressionZol(ASequences[i], AVisibles[i]); break;
      case 2: jeu.SetVisibleEcranPlanning(ASequences[i], AVisibles[i]); break;
      default: jeu.SetVisibleImpressionPlanning(ASequences[i], AVisibles[i]); break;
    }
  }
  transaction.Terminer(nullptr);
}

// The single flag setters wrap their values in one-entry arrays, since the bulk routine takes
// spans; the checks and the transaction are found there.
void TServiceLibelleSequence::ModifierVisibleEcranZol(int32_t ASequence, bool AVisible) {
  const int32_t s[] = {ASequence};
  const bool v[] = {AVisible};
  ModifierTableauVisible(0, s, v);
}
void TServiceLibelleSequence::ModifierVisibleImpressionZol(int32_t ASequence, bool AVisible) {
  const int32_t s[] = {ASequence};
  const bool v[] = {AVisible};
  ModifierTableauVisible(1, s, v);
}
void TServiceLibelleSequence::ModifierVisibleEcranPlanning(int32_t ASequence, bool AVisible) {
  const int32_t s[] = {ASequence};
  const bool v[] = {AVisible};
  ModifierTableauVisible(2, s, v);
}
void TServiceLibelleSequence::ModifierVisibleImpressionPlanning(int32_t ASequence, bool AVisible) {
  const int32_t s[] = {ASequence};
  const bool v[] = {AVisible};
  ModifierTableauVisible(3, s, v);
}
void TServiceLibelleSequence::ModifierTableauVisibleEcranZol(std::span<const int32_t> ATableauSequence,
                                                             std::span<const bool> ATableauVisibles) {
  ModifierTableauVisible(0, ATableauSequence, ATableauVisibles);
}
void TServiceLibelleSequence::ModifierTableauVisibleImpressionZol(std::span<const int32_t> ATableauSequence,
                                                                  std::span<const bool> ATableauVisibles) {
  ModifierTableauVisible(1, ATableauSequence, ATableauVisibles);
}
void TServiceLibelleSequence::ModifierTableauVisibleEcranPlanning(std::span<const int32_t> ATableauSequence,
                                                                  std::span<const bool> ATableauVisibles) {
  ModifierTableauVisible(2, ATableauSequence, ATableauVisibles);
}
void TServiceLibelleSequence::ModifierTableauVisibleImpressionPlanning(std::span<const int32_t> ATableauSequence,
                                                                       std::span<const bool> ATableauVisibles) {
  ModifierTableauVisible(3, ATableauSequence, ATableauVisibles);
}

// The names are the keys of the creation table. RetirerServicesLibellesGrille must use the same
// strings, or a maker would stay registered.
void EnregistrerServicesLibellesGrille() {
  EnregistrerFabriqueServiceKS("TServiceLibelleHeure", &FabriquerServiceLibelleHeure);
  EnregistrerFabriqueServiceKS("TServiceLibelleSequence", &FabriquerServiceLibelleSequence);
}

// Removes the makers in the reverse of their registration order.
void RetirerServicesLibellesGrille() {
  RetirerFabriqueServiceKS("TServiceLibelleSequence");
  RetirerFabriqueServiceKS("TServiceLibelleHeure");
}

KS_CLASSE_DEFINIE(TServiceLibelleHeure)
KS_CLASSE_DEFINIE(TServiceLibelleSequence)

}  // namespace ks
