#include "programme/ServeurProgramme.h"

#include "programme/LoginProgramme.h"
#include "programme/ServeurDonneesTcp.h"
#include "programme/TachesProgramme.h"

namespace ks {

TServeurProgramme::TServeurProgramme(const TReglagesEcouteTcp& AReglages)
    : FEcoute(std::make_unique<TServeurDonneesTcp>(AReglages)),
      // Over the interlocutor manager the listening registered.
      FLogin(std::make_unique<TLoginProgramme>()),
      FTaches(std::make_unique<TTachesProgramme>()) {}

TServeurProgramme::~TServeurProgramme() {
  FTaches.reset();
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
