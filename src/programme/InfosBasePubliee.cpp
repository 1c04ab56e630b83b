/*
 * Turns the events of the open-base list and of its base into stored values that listeners are
 * told about. Both event handlers go through the parent's setters, so comparing, storing and
 * firing stay in one place, and a repeated event with the same value stays silent.
 */
#include "programme/InfosBasePubliee.h"

#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"

namespace ks {

void TImplInfosBasePublieeServeur::SetBaseChargee(bool AValeur) {
  if (AValeur == FBaseChargee) return;
  // Stored before firing, so a listener that reads the flag back during the event gets the new
  // value.
  FBaseChargee = AValeur;
  Notifier(cChangementChargementBasePubliee);
}

void TImplInfosBasePublieeServeur::SetCheminBase(const QString& AValeur) {
  if (AValeur == FCheminBase) return;
  FCheminBase = AValeur;
  Notifier(cChangementCheminBasePubliee);
}

void TImplInfosBasePublieeServeur::Notifier(uint8_t AGenre) {
  if (!FInvocateurs) return;
  const TypeChangementInfosBasePubliee changement{static_cast<IInfosBasePublieeServeur*>(this), AGenre};
  FInvocateurs->GetInvocateurMultiple<TEvenementInfosBasePubliee>().Invoquer(changement);
}

TImplInfosBasePublieeServeurNetBase::TImplInfosBasePublieeServeurNetBase(TGestionnaireInvocateursMultiples* AInvocateurs)
    : TImplInfosBasePublieeServeur(AInvocateurs),
      FAbonneur(std::make_unique<TAbonneurEvenementListeNetBase>(
          0, Methode<&TImplInfosBasePublieeServeurNetBase::SurEvenementListe>(this),
          Methode<&TImplInfosBasePublieeServeurNetBase::SurEvenementBase>(this),
          TSessionDeTravailAbonne{})) {}

// Defined here because the header only forward-declares the subscriber, and unique_ptr needs its
// complete type to delete it.
TImplInfosBasePublieeServeurNetBase::~TImplInfosBasePublieeServeurNetBase() = default;

void TImplInfosBasePublieeServeurNetBase::SurEvenementListe(TypeEvenementListeBase AEvenement, TNetBase*) {
  // A base taken out of the list tells no change of its loading.
  if (AEvenement == TypeEvenementListeBase::ELB_Suppression) SetBaseChargee(false);
}

void TImplInfosBasePublieeServeurNetBase::SurEvenementBase(TNetBase* ANetBase, TypeEvenementNetBase AEvenement) {
  if (!ANetBase) return;
  // Set before the path or the flag, whose setters may fire: listeners then already read the new
  // name.
  SetNomBase(ANetBase->NomAffichage());
  if (AEvenement == TypeEvenementNetBase::evt_NomBaseChange)
    SetCheminBase(ANetBase->NomFichier());
  else if (AEvenement == TypeEvenementNetBase::evt_ChargementBaseChange)
    SetBaseChargee(ANetBase->EstChargee());
}

}  // namespace ks
