#include "programme/ErreursMiseEnService.h"

#include "core/application/UtilitairesProcessus.h"
#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"

namespace ks {

KS_CHAINE_RESSOURCE(ErreursMiseEnService, ServeurDeconnecteDuControleur,
                    "Vous ne pouvez activer le Serveur lorsqu'il n'est pas connecté au Contrôleur.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, BaseNonChargee, "Vous devez charger une base avant d'activer le planning.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, BaseNonSauvee, "Vous devez enregistrer la base avant de la mettre en service.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, FichierInaccessible, "Impossible d'accéder au fichier de la base ouverte")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, TitreSansNomPublie, "Mise en service impossible !")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, SansNomPublie,
                    "Vous devez d'abord renseigner le nom de publication de la base associée.")
KS_CHAINE_RESSOURCE(ErreursMiseEnService, ClientEnModeExclusif,
                    "Un utilisateur est en mode \"Usage exclusif\". Il est impossible d'arrêter la mise en service.")

void EErreurActivationDesactivationServeur::AfficherMessageDErreur() const {
  AfficherMessageAvecBoutons(FTitre, Message(), cBoiteOK | cBoiteIconeErreur);
}

void EErreurActivationDesactivationServeur::Serialiser(IFormatter* Formateur,
                                                       const TCustomFormatSerialisationClass& Format) {
  EExceptionSerialisable::Serialiser(Formateur, Format);
  Formateur->EcrireString(FTitre);
  Formateur->EcrireBoolean(FRecuperable);
}

void EErreurActivationDesactivationServeur::Deserialiser(IFormatter* Formateur,
                                                         const TCustomFormatSerialisationClass& Format) {
  EExceptionSerialisable::Deserialiser(Formateur, Format);
  QString titre;
  bool recuperable = false;
  if (Formateur->LireString(titre) >= 0) FTitre = titre;
  if (Formateur->LireBoolean(recuperable) >= 0) FRecuperable = recuperable;
}

bool EErreurActivationServeur::GererErreur(TypeContexteActivation&) {
  if (!FRecuperable) AfficherMessageDErreur();
  return false;
}

bool EErreurDesactivationServeur::GererErreur(TypeContexteDesactivation&) {
  if (!FRecuperable) AfficherMessageDErreur();
  return false;
}

EErreurMiseEnServiceServeurDeconnecteDuControleur::EErreurMiseEnServiceServeurDeconnecteDuControleur()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_ServeurDeconnecteDuControleur()) {}
EErreurMiseEnServiceBaseNonChargee::EErreurMiseEnServiceBaseNonChargee()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_BaseNonChargee()) {}
EErreurMiseEnServiceBaseNonSauvee::EErreurMiseEnServiceBaseNonSauvee()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_BaseNonSauvee()) {}
EErreurMiseEnServiceFichierInaccessible::EErreurMiseEnServiceFichierInaccessible()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_FichierInaccessible()) {}
EErreurMiseEnServiceServeurDonneesSansNomPublie::EErreurMiseEnServiceServeurDonneesSansNomPublie()
    : EErreurNonRecuperableActivationServeur(ErreursMiseEnService_RS_SansNomPublie(),
                                             ErreursMiseEnService_RS_TitreSansNomPublie()) {}
EErreurArretMiseEnServiceClientEnModeExclusif::EErreurArretMiseEnServiceClientEnModeExclusif()
    : EErreurNonRecuperableDesactivationServeur(ErreursMiseEnService_RS_ClientEnModeExclusif()) {}

bool ActiverAvecReprise(TypeContexteActivation& AContexte,
                        const std::function<void(TypeContexteActivation&)>& AActiver) {
  for (;;) {
    try {
      AActiver(AContexte);
      return true;
    } catch (EErreurActivationServeur& e) {
      if (!e.GererErreur(AContexte)) return false;
    }
  }
}

bool DesactiverAvecReprise(TypeContexteDesactivation& AContexte,
                           const std::function<void(TypeContexteDesactivation&)>& ADesactiver) {
  for (;;) {
    try {
      ADesactiver(AContexte);
      return true;
    } catch (EErreurDesactivationServeur& e) {
      if (!e.GererErreur(AContexte)) return false;
    }
  }
}

void DeclarerErreursMiseEnService() {
  EErreurActivationDesactivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurActivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurDesactivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurNonRecuperableActivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurRecuperableActivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurNonRecuperableDesactivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurRecuperableDesactivationServeur::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceServeurDeconnecteDuControleur::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceBaseNonChargee::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceBaseNonSauvee::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceFichierInaccessible::Class().DeclarerMetaInfoClasse();
  EErreurMiseEnServiceServeurDonneesSansNomPublie::Class().DeclarerMetaInfoClasse();
  EErreurArretMiseEnServiceClientEnModeExclusif::Class().DeclarerMetaInfoClasse();
}

}  // namespace ks
