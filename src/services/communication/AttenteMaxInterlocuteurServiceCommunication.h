// Supervision of the synchronous calls of a pipe channel: a manager watches
// the calls that wait and asks for their interruption when its rule says so.
//
//  - TTimeoutInterlocuteurServiceCommunication: after a fixed time (0: never),
//    with "La durée d'exécution maximale est dépassée.";
//  - TPatienceInterlocuteurServiceCommunication: shows a waiting window once
//    the first call has waited one second, and, when the user asks through it,
//    interrupts every waiting call with "Appel interrompu sur demande de
//    l'utilisateur".
//
// The user of a channel feeds the manager from its
// IAbonneInterlocuteurServiceCommunication: SurDebutAttenteAppelSynchrone
// calls DebutAppel, SurFinAttenteAppelSynchrone calls FinAppel. While a call
// waits, the manager's idle service applies the rule at each idle pass (it
// never runs nested), and a timer of one second keeps the main loop turning.
// An interruption is a request (the call ends when it reaches the call, in
// order with the channel's reports), made once per call.
//
// Time comes from the injectable clock (Horloge()); the waiting window from
// the progress maker given to the waiting-window manager.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/application/InterfaceInterlocuteur.h"
#include "core/application/ServicesApplication.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TMinuterie;
class TGestionAttenteMaxInterlocuteurServiceCommunication;
struct IProgression;
struct IInstanciateurProgression;

struct IGestionAttenteMaxInterlocuteurServiceCommunication : virtual IInterface {
  KS_INTERFACE(IGestionAttenteMaxInterlocuteurServiceCommunication, "{F52D07EE-9880-4A77-BA9B-CE676F6C89C1}")
  // The call ANumeroAppel starts waiting on AInterlocuteur (a remote party).
  virtual void DebutAppel(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) = 0;
  // That wait ends.
  virtual void FinAppel(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) = 0;

 protected:
  ~IGestionAttenteMaxInterlocuteurServiceCommunication() = default;
};

// One waiting call.
struct TypeAppelEnCours {
  Ptr<IInterlocuteur> Interlocuteur;
  int32_t NumeroAppel = 0;
  uint32_t TickCountDebut = 0;
  bool InterruptionDemandee = false;
};

// The manager's idle service: applies the rule, never nested.
class TServiceAttenteMaxInterlocuteurServiceCommunication : public TServiceQuarnNonReentrant {
  KS_CLASSE_DECLAREE(TServiceAttenteMaxInterlocuteurServiceCommunication, TServiceQuarnNonReentrant)
 public:
  // AGestion: not counted (the manager owns the service and forgets it first).
  explicit TServiceAttenteMaxInterlocuteurServiceCommunication(TGestionAttenteMaxInterlocuteurServiceCommunication* AGestion)
      : TServiceQuarnNonReentrant(true), FGestion(AGestion) {}
  // The manager's Surveiller; True.
  bool Invoquer() override;
  void Oublier() { FGestion = nullptr; }

 private:
  TGestionAttenteMaxInterlocuteurServiceCommunication* FGestion;
};

class TGestionAttenteMaxInterlocuteurServiceCommunication
    : public TObjetInterfacable,
      public virtual IGestionAttenteMaxInterlocuteurServiceCommunication {
  KS_CLASSE_DECLAREE(TGestionAttenteMaxInterlocuteurServiceCommunication, TObjetInterfacable)
  KS_INTERFACES(IGestionAttenteMaxInterlocuteurServiceCommunication)
 public:
  // No call; the idle service (registered once whole, inactive) and the
  // timer (1000 ms, disabled).
  TGestionAttenteMaxInterlocuteurServiceCommunication();
  ~TGestionAttenteMaxInterlocuteurServiceCommunication() override;

  // Applies the rule to the waiting calls.
  virtual void Surveiller() = 0;
  // Appends the call (started now) and starts watching.
  void DebutAppel(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) override;
  // Removes the first call of that party and number; stops watching when
  // none remains.
  void FinAppel(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) override;

  int32_t NombreAppels() const { return int32_t(FAppels.size()); }
  uint32_t TickCountDebut(int32_t ARang) const { return FAppels.at(std::size_t(ARang)).TickCountDebut; }
  // Asks the party of the call at ARang to interrupt it with ARaison, unless
  // already asked.
  void DemanderInterruption(int32_t ARang, const QString& ARaison);
  // Starts (idle service active, timer on) or stops watching.
  void Activer();
  void Desactiver();

  void AfterConstruction() override;

 protected:
  // Frees the timer, takes the idle service out, forgets the calls.
  void Destroy() override;

 private:
  std::vector<TypeAppelEnCours> FAppels;
  Ptr<TServiceAttenteMaxInterlocuteurServiceCommunication> FService;
  std::unique_ptr<TMinuterie> FMinuterie;
};

class TTimeoutInterlocuteurServiceCommunication : public TGestionAttenteMaxInterlocuteurServiceCommunication {
  KS_CLASSE_DECLAREE(TTimeoutInterlocuteurServiceCommunication, TGestionAttenteMaxInterlocuteurServiceCommunication)
 public:
  // ADureeMax ms (0: no limit).
  explicit TTimeoutInterlocuteurServiceCommunication(uint32_t ADureeMax) : FDureeMax(ADureeMax) {}
  // Interrupts every call that has waited more than the limit.
  void Surveiller() override;

 private:
  uint32_t FDureeMax;
};

class TPatienceInterlocuteurServiceCommunication : public TGestionAttenteMaxInterlocuteurServiceCommunication {
  KS_CLASSE_DECLAREE(TPatienceInterlocuteurServiceCommunication, TGestionAttenteMaxInterlocuteurServiceCommunication)
 public:
  // AInterruptible: the window offers the user to interrupt. The window comes
  // from AInstanciateur (nil: none is ever shown).
  TPatienceInterlocuteurServiceCommunication(bool AInterruptible, Ptr<IInstanciateurProgression> AInstanciateur);

  // Shows the window once the first call has waited more than 1000 ms; when
  // the user asked through it, interrupts every call and stops watching.
  void Surveiller() override;
  // Hides and releases the window once no call remains.
  void FinAppel(IInterlocuteur* AInterlocuteur, int32_t ANumeroAppel) override;
  virtual bool PeutAfficherFenetre() { return true; }

 protected:
  void Destroy() override;

 private:
  bool FInterruptible;
  Ptr<IInstanciateurProgression> FInstanciateur;
  Ptr<IProgression> FFenetre;
};

}  // namespace ks
