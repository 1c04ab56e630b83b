/*
 * Builds the login service, the login manager and the connected-user holder in dependency order,
 * then registers the last two in the extension dictionary unless a lookup finds their interface
 * already taken. Two flags remember which entries were added here. The destructor removes exactly
 * those entries, then releases the objects.
 */
#include "programme/LoginProgramme.h"

#include "core/application/ApplicationCommune.h"
#include "core/application/DictionnaireExtensions.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "network/login/GestionUtilisateurConnecte.h"
#include "network/login/GestionnaireLogin.h"
#include "network/login/InterfacesLogin.h"
#include "network/orders/Interlocuteur.h"

namespace ks {

TLoginProgramme::TLoginProgramme(TQsClient* AClient) {
  Ptr<IGestionnaireInterlocuteurs> interlocuteurs;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(interlocuteurs);
  FService = Nouveau<TServiceLoginQuarn>(interlocuteurs.get());
  FGestionnaire = Nouveau<TGestionnaireLoginClient>(FService.get(), AClient, nullptr);
  Ptr<IGestionBaseUtilisateurs> utilisateurs;
  TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateurs);
  FUtilisateur = Nouveau<TGestionUtilisateurConnecte>(utilisateurs.get());
  Ptr<IGestionnaireLoginClient> gestionnairePresent;
  // The lookup decides the registration only, not the creation: when another object holds the
  // interface, GestionnaireLogin() still answers the manager made here, which then differs from
  // the one found in the dictionary.
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnairePresent)) {
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionnaireLoginClient::IID,
                                                       static_cast<IGestionnaireLoginClient*>(FGestionnaire.get()));
    FGestionnaireRecense = true;
  }
  Ptr<IGestionUtilisateurConnecte> utilisateurPresent;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(utilisateurPresent)) {
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionUtilisateurConnecte::IID,
                                                       static_cast<IGestionUtilisateurConnecte*>(FUtilisateur.get()));
    FUtilisateurRecense = true;
  }
}

TLoginProgramme::~TLoginProgramme() {
  // The entries leave the dictionary before the objects are released. FService goes last, because
  // FGestionnaire was built on its raw pointer.
  if (FUtilisateurRecense) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionUtilisateurConnecte::IID);
  if (FGestionnaireRecense) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionnaireLoginClient::IID);
  FUtilisateur = nullptr;
  FGestionnaire = nullptr;
  FService = nullptr;
}

}  // namespace ks
