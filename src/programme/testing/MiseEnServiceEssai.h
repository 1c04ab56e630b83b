#pragma once

// What putting a base into service asks of the program, played by the test:
// a controller link whose TCP side is up or down as the test says, and a
// users base in memory behind its manager (the planning's row made by the
// test). Register them (test::TExtensionEssai, or the dictionary itself)
// before the data-server module runs its checks.

#include <memory>

#include "core/objects/ObjetInterfacable.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/GestionBaseUtilisateurs.h"
#include "network/clientserveur/Client.h"
#include "network/controleur/ModuleClientControleur.h"

namespace ks::essai {

class TClientControleurMiseEnService : public TQsClientControleur {
  KS_CLASSE(TClientControleurMiseEnService, TQsClientControleur)
 public:
  bool Connecte = true;
  bool TcpActif() override { return Connecte; }
};

class TGestionClientControleurMiseEnService : public TObjetInterfacable, public virtual IGestionClientControleur {
  KS_CLASSE(TGestionClientControleurMiseEnService, TObjetInterfacable)
  KS_INTERFACES(IGestionClientControleur)
 public:
  TGestionClientControleurMiseEnService() : TObjetInterfacable(true) {}
  TQsClientControleur* ClientControleur() override { return Client.get(); }
  TGestionnaireInvocateursMultiples* GestionnaireInvocateursClient() override { return nullptr; }
  Ptr<TClientControleurMiseEnService> Client = Nouveau<TClientControleurMiseEnService>();
};

class TGestionBaseUtilisateursMiseEnService : public TObjetInterfacable, public virtual IGestionBaseUtilisateurs {
  KS_CLASSE(TGestionBaseUtilisateursMiseEnService, TObjetInterfacable)
  KS_INTERFACES(IGestionBaseUtilisateurs)
 public:
  TGestionBaseUtilisateursMiseEnService() : TObjetInterfacable(true) {}
  TBaseXiUTI* GetBaseXiUTI() override { return Base.get(); }
  std::unique_ptr<TBaseXiUTI> Base = NouvelleBaseXi<TBaseXiUTI>(0, uint8_t(1));
};

}  // namespace ks::essai
