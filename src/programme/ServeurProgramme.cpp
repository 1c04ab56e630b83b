#include "programme/ServeurProgramme.h"

#include "core/application/DictionnaireExtensions.h"
#include "database/netbase/ListeNetBases.h"
#include "programme/InstanciateurBaseServeur.h"
#include "programme/LoginProgramme.h"
#include "programme/ModuleServeurDonneesKS.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/TachesProgramme.h"

namespace ks {

TServeurProgramme::TServeurProgramme(const TReglagesEcouteTcp& AReglages)
    : FEcoute(std::make_unique<TServeurDonneesTcp>(AReglages)),
      // Over the interlocutor manager the listening registered.
      FLogin(std::make_unique<TLoginProgramme>()),
      // Publishes through the diffusion party the listening registered.
      FInstanciateur(Nouveau<TInstanciateurBaseServeur>(&FEvenementsBases)),
      FBases(Nouveau<TListeNetBases>(FInstanciateur.get(), nullptr)),
      FModule(std::make_unique<TModuleServeurDonneesKS>(&FEcoute->ObjetServeur())),
      FControleClients(std::make_unique<TControleurClientsConnectesAvantDesactivationKSServeur>(
          &FEcoute->ObjetServeur(),
          [module = FModule.get()](TypeServeurDonnees& AServeur) { return module->LireServeurDonnees(AServeur); })),
      FTaches(std::make_unique<TTachesProgramme>()) {
  Ptr<IListeNetBases> presente;
  if (!TSingletonDictionnaireExtensions::TryGetParTypeInfo(presente)) {
    TSingletonDictionnaireExtensions::AjouterExtension(IListeNetBases::IID, static_cast<IListeNetBases*>(FBases.get()));
    FBasesRecensees = true;
  }
}

TServeurProgramme::~TServeurProgramme() {
  FTaches.reset();
  FControleClients.reset();
  FModule.reset();
  // The bases go while the listening's party still holds their lists.
  FBases->FermerToutes();
  if (FBasesRecensees) TSingletonDictionnaireExtensions::SupprimerExtension(IListeNetBases::IID);
  FBases = nullptr;
  FInstanciateur = nullptr;
  FLogin.reset();
  FEcoute.reset();
}

void TServeurProgramme::Demarrer() {
  FEcoute->Demarrer();
  FTaches->Demarrer();
}

void TServeurProgramme::Arreter() {
  FTaches->Arreter();
  FEcoute->Arreter();
}

}  // namespace ks
