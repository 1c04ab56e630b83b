// The program's scheduled work, started with the program and stopped at its
// end: the scheduled-task service (polled at every pass of the main loop,
// registered with the application's services, active) and the purge agent
// of backup folders (which deletes, on its own thread, the older backups of
// the base whose backup was just written: model/serveur/
// AgentPurgeRepertoireSauvegarde.h).
//
// Stopping takes the service out of the application's services (a polled
// task made later makes it again) and ends the agent: a purge that runs is
// asked to stop and waited for, so no purge thread outlives the program's
// objects.
//
// Threads: main thread only. Ownership: owns the agent; holds the service counted.
#pragma once

#include <memory>

#include "core/objects/Interface.h"

namespace ks {

class TAgentPurgeRepertoireSauvegarde;
struct IServiceQuarn;

class TTachesProgramme {
 public:
  TTachesProgramme();
  ~TTachesProgramme();
  TTachesProgramme(const TTachesProgramme&) = delete;
  TTachesProgramme& operator=(const TTachesProgramme&) = delete;

  // Makes and registers the service (once), makes the agent (once).
  void Demarrer();
  // The service out of the application's services, the agent ended; again: nothing.
  void Arreter();

  // Nil before the start and after the stop.
  IServiceQuarn* ServiceTaches() const { return FService.get(); }
  TAgentPurgeRepertoireSauvegarde* AgentPurge() const { return FAgentPurge.get(); }

 private:
  Ptr<IServiceQuarn> FService;
  std::unique_ptr<TAgentPurgeRepertoireSauvegarde> FAgentPurge;
};

}  // namespace ks
