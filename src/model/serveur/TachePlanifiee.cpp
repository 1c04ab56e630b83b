#include "model/serveur/TachePlanifiee.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <vector>

#include "core/application/Minuteries.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(TachePlanifiee, TacheSansInterface, "Tâche n'implémentant pas ITachePlanifiee")
KS_CHAINE_RESSOURCE(TachePlanifiee, ErreurServiceTaches, "Erreur de TServiceTachesPlanifiees")

namespace {

constexpr double MsParJourTache = 86400000.0;
constexpr int64_t MargeMaxTacheMs = 60000;

// Days to whole milliseconds, rounded to the nearest, within the int64 range.
int64_t JoursEnMsTache(double AJours) {
  const double ms = std::round(AJours * MsParJourTache);
  if (!(ms > -9.0e18)) return INT64_MIN / 2;
  if (ms > 9.0e18) return INT64_MAX / 2;
  return int64_t(ms);
}

// The storages' numbers: a thread-local cache names the storage it was taken
// from by its number, never by an address that a later storage may reuse.
std::atomic<uint64_t> GenerationStockageTaches{0};

struct TCacheListeTaches {
  uint64_t Generation = 0;
  TObject* Liste = nullptr;
};
thread_local TCacheListeTaches CacheListeTaches;

// Set once a storage's destruction has begun: lookups search again.
std::atomic<bool> DestructionStockageTaches{false};

}  // namespace

uint32_t IntervalleMinuterieTache(int64_t ADelaiMs) {
  const int64_t delai = std::clamp<int64_t>(ADelaiMs, 0, int64_t(INT_MAX) - MargeMaxTacheMs);
  const int64_t marge = std::min<int64_t>(MargeMaxTacheMs, (delai / 100) * 5);
  return uint32_t(delai + marge);
}

// ---------------------------------------------------------------------------

TCustomTachePlanifiee::TCustomTachePlanifiee(bool AParServiceTaches, bool AutoLiberation)
    : TObjetInterfacable(AutoLiberation), FParServiceTaches(AParServiceTaches) {
  if (!FParServiceTaches) {
    FTimer = CreerMinuterie(0);
    FTimer->OnTimer = [this] { SurTimer(); };
  }
}

TCustomTachePlanifiee::~TCustomTachePlanifiee() = default;

void TCustomTachePlanifiee::AfterConstruction() {
  TObjetInterfacable::AfterConstruction();
  if (FParServiceTaches) TSingletonTachesPlanifiees::Ajouter(TSingletonTachesPlanifiees::Class(), this);
}

void TCustomTachePlanifiee::Destroy() {
  if (FParServiceTaches)
    TSingletonTachesPlanifiees::Enlever(TSingletonTachesPlanifiees::Class(), this);
  FTimer.reset();
  TObjetInterfacable::Destroy();
}

void TCustomTachePlanifiee::SetDateDebut(TDateTime ADate) {
  FDateDebut = ADate;
  FProchaineExecution = ADate;
}

void TCustomTachePlanifiee::SetActif(bool AValeur) {
  FActif = AValeur;
  if (FActif)
    ArmerTimer();
  else if (FTimer)
    FTimer->SetEnabled(false);
}

void TCustomTachePlanifiee::SetExecutionUnique(bool AValeur) {
  FExecutionUnique = AValeur;
  if (AValeur) {
    FPeriode = TypeDuree();
    SetActif(true);
  }
}

void TCustomTachePlanifiee::SetExecutionImmediate(bool AValeur) {
  FExecutionImmediate = AValeur;
  if (!AValeur) return;
  SetActif(true);
  SetExecutionUnique(true);
  SetDateDebut(Now());
  // Armed now that the start date is set: a task whose start date was still
  // 0 could not be armed by the activation above.
  ArmerTimer();
}

void TCustomTachePlanifiee::TraiterErreur(const Exception&) {}

void TCustomTachePlanifiee::Declencher() { DeclencherSiDue(); }

bool TCustomTachePlanifiee::DeclencherSiDue() {
  if (!FActif) return false;
  const TDateTime maintenant = Now();
  FProchaineExecution = std::max(FProchaineExecution, FDateDebut);
  if (maintenant - FProchaineExecution <= SeuilEcheanceTache) return true;
  try {
    Executer();
  } catch (const Exception& e) {
    // The design's rule: an exception of the family goes to TraiterErreur
    // and the schedule goes on; anything else propagates.
    TraiterErreur(e);
  }
  if (FPeriode == TypeDuree()) {
    SetActif(false);
  } else {
    const double k = std::floor((maintenant - FProchaineExecution) / FPeriode.FValeur + 1);
    FProchaineExecution = FProchaineExecution + k * FPeriode.FValeur;
  }
  return false;
}

void TCustomTachePlanifiee::Demarrer(uint32_t AIntervalle) {
  FTimer->SetEnabled(false);
  FTimer->SetInterval(AIntervalle);
  FTimer->SetEnabled(true);
}

void TCustomTachePlanifiee::ArmerTimer() {
  if (FParServiceTaches || !FActif || !(FDateDebut > 0)) return;
  const TDateTime maintenant = Now();
  int64_t delai;
  if (FPeriode == TypeDuree() || FProchaineExecution == 0) {
    delai = 1000;
  } else {
    TDateTime t = FDateDebut;
    if (t < maintenant) t = FDateDebut + std::floor((maintenant - FDateDebut) / FPeriode.FValeur + 1) * FPeriode.FValeur;
    delai = JoursEnMsTache(t - maintenant);
    if (delai == 0) delai = 1000;
  }
  Demarrer(IntervalleMinuterieTache(delai));
}

void TCustomTachePlanifiee::SurTimer() {
  // One event per arming: the timer waits for the next one.
  FTimer->SetEnabled(false);
  // Held while the action runs: it may let go of the last other reference.
  const Ptr<IInterface> garde(AsIInterface());
  const bool nonDue = DeclencherSiDue();
  if (!FTimer || EnDestruction()) return;  // freed by its own action
  if (nonDue && FActif && FDateDebut > 0) {
    // Not due yet (the threshold, or a timer firing early): armed for the
    // instant the task becomes due, so that this run is not put off to the
    // following grid point.
    const int64_t restant =
        JoursEnMsTache(FProchaineExecution + SeuilEcheanceTache - Now()) + 1;
    Demarrer(uint32_t(std::clamp<int64_t>(restant, 1, INT_MAX)));
    return;
  }
  ArmerTimer();
}

// ---------------------------------------------------------------------------

TStockageTachesPlanifieesParThread::TStockageTachesPlanifieesParThread(TObject* AProprietaire)
    : TStockageObjetsParThread(AProprietaire, false), FGeneration(++GenerationStockageTaches) {}

TStockageTachesPlanifieesParThread::~TStockageTachesPlanifieesParThread() {
  DestructionStockageTaches = true;
  FGeneration = 0;
}

TObject* TStockageTachesPlanifieesParThread::GetDonnees() {
  if (DestructionStockageTaches || FGeneration == 0) return TStockageObjetsParThread::GetDonnees();
  TCacheListeTaches& cache = CacheListeTaches;
  if (cache.Generation != FGeneration) {
    cache.Liste = TStockageObjetsParThread::GetDonnees();
    cache.Generation = FGeneration;
  }
  return cache.Liste;
}

// ---------------------------------------------------------------------------

TServiceTachesPlanifiees::TServiceTachesPlanifiees() : TServiceObjets(nullptr, true) {
  FStockage = new TStockageTachesPlanifieesParThread(this);
}

bool TServiceTachesPlanifiees::Ajouter(TObject* AObjet) {
  if (!dynamic_cast<ITachePlanifiee*>(AObjet)) return false;
  return TServiceObjets::Ajouter(AObjet);
}

bool TServiceTachesPlanifiees::Enlever(TObject* AObjet) {
  if (!dynamic_cast<ITachePlanifiee*>(AObjet)) return false;
  return TServiceObjets::Enlever(AObjet);
}

Ptr<IResultat> TServiceTachesPlanifiees::TraiterElements() {
  Ptr<IResultat> resultat;
  TListeObjets& liste = Liste();
  // A copy: a task may add or remove tasks while it runs.
  std::vector<TObject*> objets;
  objets.reserve(std::size_t(liste.Nombre()));
  for (int i = 0; i < liste.Nombre(); ++i) objets.push_back(liste.Objet(i));
  for (TObject* objet : objets) {
    if (liste.IndexOf(objet) < 0) continue;  // removed by an earlier task of this pass
    if (auto* tache = dynamic_cast<ITachePlanifiee*>(objet)) {
      tache->Declencher();
    } else {
      const Ptr<TErreur> erreur = Nouveau<TErreur>(TachePlanifiee_RS_TacheSansInterface());
      erreur->AjouterDansOuCreer(resultat, TachePlanifiee_RS_ErreurServiceTaches());
    }
  }
  return resultat;
}

// ---------------------------------------------------------------------------

namespace {
Ptr<IServiceQuarn>& InstanceServiceTaches() {
  static Ptr<IServiceQuarn> instance;
  return instance;
}
}  // namespace

Ptr<IServiceQuarn> TSingletonTachesPlanifiees::GetService(const TSingletonServiceClass&, bool ACreer) {
  Ptr<IServiceQuarn>& service = InstanceServiceTaches();
  if (!service && ACreer) {
    service = Ptr<IServiceQuarn>(Nouveau<TServiceTachesPlanifiees>());
    TServicesApplication::Ajouter(service.get(), TypeDeclenchementServiceQuarn::dsqBouclePrincApp,
                                  TypePrioriteServiceQuarn::psqIndifferent, true);
    EnregistrerFinalisation(TSingletonTachesPlanifiees::Class());
  }
  return service;
}

void TSingletonTachesPlanifiees::Finaliser() {
  if (const Ptr<IServiceQuarn> service = std::exchange(InstanceServiceTaches(), nullptr))
    TServicesApplication::Enlever(service.get());
}

KS_CLASSE_DEFINIE(TCustomTachePlanifiee)
KS_CLASSE_DEFINIE(TStockageTachesPlanifieesParThread)
KS_CLASSE_DEFINIE(TServiceTachesPlanifiees)
KS_CLASSE_DEFINIE(TSingletonTachesPlanifiees)

}  // namespace ks
