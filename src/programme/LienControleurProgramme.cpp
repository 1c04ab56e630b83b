/*
 * Ties the program to its controller for the life of one object. The constructor builds the module
 * and its settings, registers those not yet present and makes the three parties over the module's
 * client. RecenserParties later puts the parties in the interlocutor manager, and the destructor
 * undoes the registrations before it frees what they point to.
 */
#include "programme/LienControleurProgramme.h"

#include <array>
#include <cstdint>

#include "core/application/ApplicationCommune.h"
#include "core/application/ContextesActivation.h"
#include "core/application/DictionnaireExtensions.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/objects/Exception.h"
#include "network/clientserveur/Client.h"
#include "network/controleur/ModuleClientControleur.h"
#include "network/orders/Interlocuteur.h"
#include "network/transport/CommuniquantReseau.h"

namespace ks {

namespace {

// The controller's parties: 2, 8 (the login, the users base) and 4.
constexpr std::array<int32_t, 3> cPartiesControleurProgramme = {2, 8, 4};

// Stays null when no list of stores is registered.
Ptr<IPersistanceParametresApplicatif> StoreLienControleurProgramme() {
  Ptr<IListePersistanceParametresApplicatif> liste;
  Ptr<IPersistanceParametresApplicatif> store;
  if (TSingletonDictionnaireExtensions::TryGetParTypeInfo(liste) && liste)
    liste->Get(TypeNiveauDossierSpecial::NDS_Application, store);
  return store;
}

}  // namespace

// FModule is declared before FParametres, so the module already exists when the settings are built
// on it.
TLienControleurProgramme::TLienControleurProgramme()
    : FModule(NouveauDetenu<TModuleClientControleurServeurKS>()),
      FParametres(Nouveau<TStockageParametresConnexionClientControleur>(FModule.get(),
                                                                        StoreLienControleurProgramme().get())) {
  Ptr<IGestionClientControleur> module;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(module)) {
    TSingletonDictionnaireExtensions::AjouterExtension(IGestionClientControleur::IID,
                                                       static_cast<IGestionClientControleur*>(FModule.get()));
    // Remembers that this object made the registration, so that the destructor does not remove one
    // it found in place.
    FModuleRecense = true;
  }
  Ptr<IStockageParametresConnexionClientControleur> parametres;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(parametres)) {
    TSingletonDictionnaireExtensions::AjouterExtension(
        IStockageParametresConnexionClientControleur::IID,
        static_cast<IStockageParametresConnexionClientControleur*>(FParametres.get()));
    FParametresRecenses = true;
  }
  ICommuniquantReseau* const client[] = {static_cast<ICommuniquantReseau*>(FModule->ClientControleur())};
  // Party i takes identifier i of the array: a fourth identifier would need a larger FParties as
  // well.
  for (std::size_t i = 0; i < cPartiesControleurProgramme.size(); ++i)
    CreerInterlocuteurServeur(uint32_t(cPartiesControleurProgramme[i]), client, 0, FParties[i],
                              cPartiesControleurProgramme[i]);
}

TLienControleurProgramme::~TLienControleurProgramme() {
  // Registrations go first, while their objects still live; then the parties and the settings,
  // which depend on the module, and the module last.
  if (FParametresRecenses)
    TSingletonDictionnaireExtensions::SupprimerExtension(IStockageParametresConnexionClientControleur::IID);
  if (FModuleRecense) TSingletonDictionnaireExtensions::SupprimerExtension(IGestionClientControleur::IID);
  for (Ptr<IInterlocuteur>& partie : FParties) partie = nullptr;
  FParametres = nullptr;
  FModule.reset();
}

TQsClientControleur* TLienControleurProgramme::Client() { return FModule->ClientControleur(); }

void TLienControleurProgramme::RecenserParties() {
  if (FPartiesRecensees) return;
  // Set before the manager is looked up, so the single call that counts must come once a manager
  // is registered.
  FPartiesRecensees = true;
  Ptr<IGestionnaireInterlocuteurs> gestionnaire;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(gestionnaire) || !gestionnaire) return;
  for (std::size_t i = 0; i < cPartiesControleurProgramme.size(); ++i) {
    Ptr<IInterlocuteur> present;
    // With 8 already held, for example, only 2 and 4 are added.
    if (!gestionnaire->Interlocuteur(cPartiesControleurProgramme[i], present))
      gestionnaire->Recenser({cPartiesControleurProgramme[i]}, FParties[i].get());
  }
}

void TLienControleurProgramme::Arreter() {
  TypeContexteDesactivation contexte;
  contexte.Init({}, TypeModeDeconnexionApplicatif::MDA_Silencieux, false);
  try {
    FModule->ClientControleur()->Desactiver(contexte, true);
  } catch (const Exception&) {  // the program stops all the same
  }
}

}  // namespace ks
