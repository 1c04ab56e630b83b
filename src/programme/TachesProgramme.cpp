#include "programme/TachesProgramme.h"

#include "core/application/ServicesApplication.h"
#include "model/serveur/AgentPurgeRepertoireSauvegarde.h"
#include "model/serveur/TachePlanifiee.h"

namespace ks {

TTachesProgramme::TTachesProgramme() = default;

TTachesProgramme::~TTachesProgramme() { Arreter(); }

void TTachesProgramme::Demarrer() {
  if (!FService) FService = TSingletonTachesPlanifiees::Class().GetService(true);
  if (!FAgentPurge) FAgentPurge = std::make_unique<TAgentPurgeRepertoireSauvegarde>();
}

void TTachesProgramme::Arreter() {
  // The agent's end asks a running purge to stop and waits for its thread.
  FAgentPurge.reset();
  if (FService) {
    FService = nullptr;
    TSingletonTachesPlanifiees::Finaliser();
  }
}

}  // namespace ks
