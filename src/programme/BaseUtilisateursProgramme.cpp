#include "programme/BaseUtilisateursProgramme.h"

#include <QString>

#include "core/application/DictionnaireExtensions.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "model/utilisateurs/InstanciateurBaseUTI.h"
#include "network/utilisateurs/ProxiesServicesDistantsUTI.h"

namespace ks {

TBaseUtilisateursProgramme::TBaseUtilisateursProgramme(TGestionnaireInvocateursMultiples* AEvenements)
    : FInstanciateur(Nouveau<TInstanciateurBaseUTIKSClient>(AEvenements)),
      // No file name: the copy is kept in memory only.
      FGestion(Nouveau<TGestionBaseUtilisateurs>(FInstanciateur.get(), QString(), QString(), AEvenements)) {
  // Each base made calls the controller's users-base services through the link.
  DefinirProxiesDistantsUTI(*FInstanciateur);
  FGestion->Creer();
  // Started as a new base without a file: loaded, with its built-in rows.
  FGestion->GetNetBaseUTI()->CreerNouvelleBase({}, true);
  Ptr<IGestionNetBaseUtilisateurs> presente;
  Ptr<IGestionBaseUtilisateurs> presenteBase;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(presente) &&
      !TSingletonDictionnaireExtensions::TryGetParTypeInfo(presenteBase)) {
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionBaseUtilisateurs::IID,
                                                       static_cast<IGestionBaseUtilisateurs*>(FGestion.get()));
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionNetBaseUtilisateurs::IID,
                                                       static_cast<IGestionNetBaseUtilisateurs*>(FGestion.get()));
    FRecensee = true;
  }
}

TBaseUtilisateursProgramme::~TBaseUtilisateursProgramme() {
  if (FRecensee) {
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionNetBaseUtilisateurs::IID);
    TSingletonDictionnaireExtensions::SupprimerExtension(IGestionBaseUtilisateurs::IID);
  }
  FGestion->Liberer();
  FGestion = nullptr;
  FInstanciateur = nullptr;
}

}  // namespace ks
