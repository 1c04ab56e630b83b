// The communication service: the main thread's side of one pipe channel.
//
// It owns the channel's thread (ThreadCommunication.h) while the channel is
// active, runs as an idle application service that drains the thread's
// reports, and hands each report to its subscribers (IAbonneServiceCommunication,
// through a multicast invoker, in subscription order). It also carries the
// main thread's requests to the thread (send, broadcast a parameter, close a
// connection), hands out call numbers, and waits for an event while keeping
// the main loop turning (Attendre).
//
// Re-entrance: a subscriber may pump the main loop (a synchronous call waits
// that way), so Invoquer runs nested inside one of its own dispatches. The
// reports wait in one list kept by the service: a run takes a report off the
// list before dispatching it and frees it when that dispatch ends, so a
// nested run goes on with the next reports, in order, and never meets one
// that an outer run is still dispatching. A subscriber stays alive for the
// whole broadcast that calls it (the invoker holds the subscribers of the
// broadcast under way), whatever the nested runs unsubscribe.
//
// Threads: the main thread only; the channel's thread is reached through its
// request operations.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>

#include "core/application/ServicesApplication.h"
#include "core/objects/ObjetInterfacable.h"
#include "services/communication/InterfacesServiceCommunication.h"
#include "services/communication/ThreadCommunication.h"

namespace ks {

class TObjInvocateurMultipleInterface;

// The canal of a notification (-1 stands for cCanalAucun) and back.
inline int64_t CanalNotifie(TCanal ACanal) { return int64_t(ACanal); }
inline TCanal CanalDeNotification(int64_t ACanal) { return TCanal(ACanal); }

// A subscriber for the length of one wait (Attendre): told where the flag
// that ends the wait lives, then told that the wait is over.
struct IParamAppelSynchroneServiceCommunication : virtual IAbonneServiceCommunication {
  KS_INTERFACE(IParamAppelSynchroneServiceCommunication, "{27CAC59D-C803-4A65-A56C-3AFEAEF55EA8}")
  // The flag the wait watches: the subscriber sets it to end the wait.
  virtual void DeclPtrAttenteTerminee(bool* APtrAttenteTerminee) = 0;
  // The wait is over (whatever ended it): forgets the flag, and raises when
  // the awaited operation failed.
  virtual void AttenteTerminee() = 0;

 protected:
  ~IParamAppelSynchroneServiceCommunication() = default;
};

class TServiceCommunication : public TObjetInterfacable, public virtual IServiceQuarn {
  KS_CLASSE_DECLAREE(TServiceCommunication, TObjetInterfacable)
  KS_INTERFACES(IServiceQuarn)
 public:
  // Inactive, without subscribers; the creator gives the attachment point
  // (SetPointDAttache) before activating it.
  TServiceCommunication();

  void SetPointDAttache(Ptr<IPointDAttacheCanauxCommunication> APointDAttache);

  // As an application service: active while the thread exists; SetServiceActif
  // is Activer.
  bool GetServiceActif() override { return EstActif(); }
  void SetServiceActif(bool AServiceActif) override { Activer(AServiceActif); }
  // Drains and dispatches the reports; always True.
  bool Invoquer() override;
  // Runs may nest: counts them and always answers True.
  bool EntrerInvocation() override;
  void SortirInvocation() override;

  // True while the channel's thread exists.
  bool EstActif() const { return FThread != nullptr; }
  // Starts the thread and waits until it reports its start (its failure to
  // open the channel raises, with the thread's error texts), or stops it:
  // waits 3000 ms for the sends under way, then stops it without waiting.
  // Nothing when the service already is so.
  void Activer(bool AActif);
  // Starts the thread when there is none, without waiting.
  void Demarrer();
  // Runs the main loop one step at a time until AParam sets its flag, the
  // thread is gone, the application terminates (unless AIgnorerFinApplication)
  // or ADelaiMax ms have passed (0: no limit); then AParam->AttenteTerminee().
  void Attendre(IParamAppelSynchroneServiceCommunication* AParam, uint32_t ADelaiMax, bool AIgnorerFinApplication);
  // Hands ADonnees (emptied) to the thread for ACanal; a non-zero call number
  // is reported once written. Without a thread the bytes are dropped.
  void EnvoyerDonnees(TCanal ACanal, QByteArray& ADonnees, int32_t ANumeroAppel);
  // AParametre comes back as a report after those the thread posted before;
  // without a thread the subscribers hear it at once.
  void DiffuserParametre(TCanal ACanal, Ptr<IInterface> AParametre);
  // Asks the thread to close ACanal with the reason ARaison (nothing
  // without a thread).
  void FermerCanal(TCanal ACanal, const QString& ARaison);
  // The next call number (NumeroAppelApres the last one handed out).
  int32_t NumeroAppelSuivant();
  // The call number after ANumero: 1 after 0, 1 again after 2147483647;
  // never 0.
  static int32_t NumeroAppelApres(int32_t ANumero);

  // Subscribes AAbonne (once however often); takes it out.
  void Abonner(IAbonneServiceCommunication* AAbonne);
  void Desabonner(IAbonneServiceCommunication* AAbonne);
  // The multicast invoker of the subscribers.
  Ptr<TObjInvocateurMultipleInterface> InvocateurAbonnes() const;

 protected:
  // Stops the thread without dispatching anything (the owner deactivates
  // first), then frees the reports still listed.
  void Destroy() override;

 private:
  void Distribuer(TypeParamServiceCommunication& AParam);

  std::unique_ptr<TThreadCommunication> FThread;
  std::deque<TypeParamServiceCommunication> FListe;
  TListeParamServiceCommunication FRecus;  // scratch of Invoquer, empty between runs
  Ptr<IPointDAttacheCanauxCommunication> FPointDAttache;
  Ptr<TObjInvocateurMultipleInterface> FInvocateur;
  Ptr<IAbonneServiceCommunication> FDiffusion;  // the invoker's interface
  int32_t FDernierNumeroAppel = 0;
  int32_t FReentrance = 0;
};

// The wait of an activation or a deactivation: an activation ends with the
// thread's start, any wait with the thread's end; the errors reported during
// an activation are raised, joined with CR LF, once it is over.
class TParamAppelSynchroneActivationServiceCommunication : public TObjetInterfacable,
                                                           public virtual IParamAppelSynchroneServiceCommunication {
  KS_CLASSE_DECLAREE(TParamAppelSynchroneActivationServiceCommunication, TObjetInterfacable)
  KS_INTERFACES(IParamAppelSynchroneServiceCommunication, IAbonneServiceCommunication, IInvokable)
 public:
  explicit TParamAppelSynchroneActivationServiceCommunication(bool AActivation)
      : TObjetInterfacable(true), FActivation(AActivation) {}

  void DeclPtrAttenteTerminee(bool* APtrAttenteTerminee) override { FPtrAttenteTerminee = APtrAttenteTerminee; }
  void AttenteTerminee() override;

  void SurDemarrage() override;
  void SurOuvertureCanal(int64_t) override {}
  void SurFermetureCanal(int64_t) override {}
  void SurEnvoiDonnees(int64_t, int32_t) override {}
  void SurReceptionDonnees(int64_t, TByteDynArray&) override {}
  void SurDiffusionParametre(int64_t, IInterface*) override {}
  void SurTrace(const QString&) override {}
  void SurErreur(int64_t ACanal, const QString& AMessage) override;
  void SurArret() override { Terminer(); }

 private:
  void Terminer();

  bool* FPtrAttenteTerminee = nullptr;
  bool FActivation;
  bool FErreur = false;
  QString FErreurs;
};

}  // namespace ks
