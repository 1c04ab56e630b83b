// The backup task: the scheduled task behind every backup-like job of a base
// (backup, archive, compaction), which registers the elements that do the
// work. It adds to the scheduled task a list of elements to save, a blocking
// counter with a 10-second retry while blocked, the gathering of the
// elements' errors under one result, and a change event.
//
// A run (Sauvegarder): when not blocked, the number of the run goes up by one
// and every element saves in registration order; the errors they answer are
// gathered under "Erreur de Sauvegarde" and handed to
// TraiterErreurSauvegarde. An exception of the Exception family raised by an
// element is told to that element (SignalerEchec) and ends the run; it
// reaches TraiterErreur, for a scheduled run as for a retry. When blocked, a
// task with its own timer tries again every 10,000 ms until it can run; a
// polled task is not retried.
//
// Threads: the main thread. Ownership: the elements are counted references;
// the task owns its retry timer.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/application/InvocateursMultiples.h"
#include "model/serveur/TachePlanifiee.h"

namespace ks {

struct IResultat;

// An element that a backup task saves.
struct ISauvegardable : virtual IInterface {
  KS_INTERFACE(ISauvegardable, "{4387CE47-7CEF-4FB0-A376-91D92DF5A671}")
  // The message of an exception raised by its own saving.
  virtual void SignalerEchec(const QString& AMessage) = 0;
  // Saves; AErreur nil on success, else an error result.
  virtual void Sauvegarder(Ptr<IResultat>& AErreur) = 0;

 protected:
  ~ISauvegardable() = default;
};

struct ITachePlanifieeSauvegarde;
// Fired when the task's blocked state changes.
using TEvenementChangementTacheSauvegarde = TMethode<void(ITachePlanifieeSauvegarde* ATacheSauvegarde)>;

struct ITachePlanifieeSauvegarde : virtual ITachePlanifiee {
  KS_INTERFACE(ITachePlanifieeSauvegarde, "{8A85139F-A79C-44A6-822C-35EC495268D9}")
  // Whether the element list is not empty.
  virtual bool AElementsASauvegarder() = 0;
  virtual TInvocateurMethodes<TEvenementChangementTacheSauvegarde>& GetEvenementChangement() = 0;

 protected:
  ~ITachePlanifieeSauvegarde() = default;
};

// The interval of the retry timer of a blocked backup task.
inline constexpr uint32_t IntervalleReessaiSauvegarde = 10000;

class TTacheSauvegarde : public TCustomTachePlanifiee, public virtual ITachePlanifieeSauvegarde {
  KS_CLASSE_DECLAREE(TTacheSauvegarde, TCustomTachePlanifiee)
  KS_INTERFACES(ITachePlanifieeSauvegarde)
 public:
  explicit TTacheSauvegarde(bool AParServiceTaches, bool AutoLiberation = false);
  ~TTacheSauvegarde() override;

  // False when already present / absent.
  bool AjouterElement(ISauvegardable* AElement);
  bool RetirerElement(ISauvegardable* AElement);

  // True raises the blocking counter, false lowers it when above 0; a change
  // between blocked and unblocked fires the change event.
  void Bloquer(bool ABloquer);
  bool EstBloquee() const { return FNbBlocages > 0; }
  int32_t NumeroSauvegarde() const { return FNumeroSauvegarde; }
  void SetNumeroSauvegarde(int32_t ANumero) { FNumeroSauvegarde = ANumero; }

  // Inherited; a task no longer active also stops its retries.
  void SetActif(bool AValeur) override;
  // A run: Sauvegarder.
  void Executer() override;
  // A run of the task (also the retry timer's event).
  void Sauvegarder();

  // When blocked: lets a waiting run through one block (this caller's): the
  // polled task is asked to run if due, the timer task runs when its retry
  // is waiting; the block is taken back in every case.
  virtual void ExecuterEnAttente();

  bool AElementsASauvegarder() override { return !FElements.empty(); }
  TInvocateurMethodes<TEvenementChangementTacheSauvegarde>& GetEvenementChangement() override {
    return FEvenementChangement;
  }

  // The text shown for an error result: its message, then, when it has
  // chained results, two line breaks, "Détail :", a line break and each
  // chained message after a line break of its own.
  static QString MessageErreur(IResultat* AErreur);

  // The retry timer; nil for a polled task (tests).
  TMinuterie* MinuterieReessai() const { return FTimerReessai.get(); }

 protected:
  void Destroy() override;

  // The errors of a run; nothing here (subclasses show or send them).
  virtual void TraiterErreurSauvegarde(IResultat* AErreur);
  // Fires the change event with this task.
  virtual void SignalerChangement();
  // Not blocked.
  virtual bool PeutSauvegarder() { return !EstBloquee(); }

 private:
  void SurReessai();

  TInvocateurMethodes<TEvenementChangementTacheSauvegarde> FEvenementChangement;
  int32_t FNbBlocages = 0;
  std::vector<Ptr<ISauvegardable>> FElements;
  int32_t FNumeroSauvegarde = 0;
  std::unique_ptr<TMinuterie> FTimerReessai;
};

}  // namespace ks
