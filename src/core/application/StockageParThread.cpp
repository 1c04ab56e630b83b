/*
 * Gives each thread its own container and lets another thread take over what ended threads left. A
 * thread gets its number on first use, and a thread-local guard withdraws that number when the
 * thread exits. Storages pair these numbers with containers, so Nettoyer can pick out the ended
 * ones by asking the registry. Containers are detached from the storage's list before they are
 * freed, so code run by a release does not find them there.
 */
#include "core/application/StockageParThread.h"

#include <algorithm>
#include <unordered_set>

#include "core/objects/Exception.h"

namespace ks {

namespace {

// The numbers of the registered threads still running. Made on first use and
// kept to the end of the process: a thread may end after the finalisation
// pass, and its guard still reports then.
struct TEtatRegistre {
  std::mutex Verrou;
  uintptr_t DernierNumero = 0;
  std::unordered_set<uintptr_t> EnCours;
};

TEtatRegistre& ThreadsEnregistres() {
  static TEtatRegistre* const etat = new TEtatRegistre;
  return *etat;
}

// In each registered thread: its number, withdrawn from the running ones when
// the thread's storage goes, that is when the thread ends.
struct TGardeThread {
  uintptr_t Numero = 0;
  ~TGardeThread() {
    // Zero means that the thread never asked for a number, so there is nothing to withdraw.
    if (Numero == 0) return;
    TEtatRegistre& registre = ThreadsEnregistres();
    std::lock_guard verrou(registre.Verrou);
    registre.EnCours.erase(Numero);
  }
};
thread_local TGardeThread gardeThread;

}  // namespace

uintptr_t TRegistreThreads::NumeroThreadCourant() {
  TGardeThread& garde = gardeThread;
  if (garde.Numero == 0) {
    TEtatRegistre& registre = ThreadsEnregistres();
    std::lock_guard verrou(registre.Verrou);
    const uintptr_t numero = ++registre.DernierNumero;
    registre.EnCours.insert(numero);
    // Stored last: if the insertion throws, the thread stays unregistered and its next call tries
    // again.
    garde.Numero = numero;
  }
  return garde.Numero;
}

bool TRegistreThreads::EstThreadTermine(uintptr_t ANumero) {
  TEtatRegistre& registre = ThreadsEnregistres();
  std::lock_guard verrou(registre.Verrou);
  // Missing from EnCours is not enough, as a number not yet given is missing too. With
  // DernierNumero 3 and {1, 3} running, 2 has ended, while 0 and 4 answer false.
  return ANumero != 0 && ANumero <= registre.DernierNumero && !registre.EnCours.contains(ANumero);
}

// ---------------------------------------------------------------------------

TListeObjets::~TListeObjets() {
  if (!FOwnsObjects) return;
  // The objects are moved out first, so a destructor that comes back to this list finds it empty.
  std::vector<TObject*> objets;
  objets.swap(FObjets);
  for (TObject* objet : objets) LibererObjet(objet);
}

int TListeObjets::Ajouter(TObject* AObjet) {
  FObjets.push_back(AObjet);
  return int(FObjets.size()) - 1;
}

int TListeObjets::IndexOf(const TObject* AObjet) const {
  const auto it = std::find(FObjets.begin(), FObjets.end(), AObjet);
  return it == FObjets.end() ? -1 : int(it - FObjets.begin());
}

void TListeObjets::Supprimer(int AIndex) {
  // Checks the range before anything changes. The object then leaves the list before it is freed,
  // so its destructor does not find itself there.
  TObject* objet = Objet(AIndex);
  FObjets.erase(FObjets.begin() + AIndex);
  if (FOwnsObjects) LibererObjet(objet);
}

TObject* TListeObjets::Objet(int AIndex) const {
  if (AIndex < 0 || AIndex >= Nombre()) throw ERangeError::VerificationEtendue();
  return FObjets[std::size_t(AIndex)];
}

int TListeInterfaces::Ajouter(IInterface* AInterface) {
  FInterfaces.emplace_back(AInterface);
  return int(FInterfaces.size()) - 1;
}

int TListeInterfaces::IndexOf(const IInterface* AInterface) const {
  const auto it = std::find_if(FInterfaces.begin(), FInterfaces.end(),
                               [&](const Ptr<IInterface>& i) { return i.get() == AInterface; });
  return it == FInterfaces.end() ? -1 : int(it - FInterfaces.begin());
}

void TListeInterfaces::Supprimer(int AIndex) {
  if (AIndex < 0 || AIndex >= Nombre()) throw ERangeError::VerificationEtendue();
  // Released once out of the list: its release may come back to the list.
  Ptr<IInterface> retiree = std::move(FInterfaces[std::size_t(AIndex)]);
  FInterfaces.erase(FInterfaces.begin() + AIndex);
}

Ptr<IInterface> TListeInterfaces::Interface(int AIndex) const {
  if (AIndex < 0 || AIndex >= Nombre()) throw ERangeError::VerificationEtendue();
  return FInterfaces[std::size_t(AIndex)];
}

// ---------------------------------------------------------------------------

TStockageParThread::~TStockageParThread() { LibererConteneurs(); }

TObject* TStockageParThread::GetDonnees() {
  // The number is the key of the search; asking for it also registers a thread that is new to the
  // storages.
  const uintptr_t courant = TRegistreThreads::NumeroThreadCourant();
  std::lock_guard verrou(FVerrou);
  for (const TObjetDeThread& paire : FObjetsParThread)
    if (paire.FHandleThread == courant) return paire.FObjet;
  FObjetsParThread.reserve(FObjetsParThread.size() + 1);  // the append below cannot fail
  TObject* conteneur = CreerConteneur();
  FObjetsParThread.emplace_back(courant, conteneur);
  return conteneur;
}

void TStockageParThread::Nettoyer() {
  // Gathered under the lock but handled after it is released, so other threads are not held up
  // while objects are moved or freed.
  std::vector<TObject*> termines;
  {
    std::lock_guard verrou(FVerrou);
    std::erase_if(FObjetsParThread, [&](const TObjetDeThread& paire) {
      if (!paire.EstThreadTermine()) return false;
      termines.push_back(paire.FObjet);
      return true;
    });
  }
  if (!termines.empty()) LibererConteneursThreadsTermines(termines);
}

int TStockageParThread::NombreConteneurs() {
  std::lock_guard verrou(FVerrou);
  return int(FObjetsParThread.size());
}

void TStockageParThread::LibererConteneur(TObject* AConteneur, bool /*ADuThreadCourant*/, bool /*AThreadTermine*/) {
  LibererObjet(AConteneur);
}

void TStockageParThread::LibererConteneursThreadsTermines(const std::vector<TObject*>& AConteneurs) {
  for (TObject* conteneur : AConteneurs) LibererConteneur(conteneur, false, true);
}

void TStockageParThread::LibererConteneurs() {
  // The lock is recursive, so a release that comes back to this storage on the same thread does
  // not deadlock.
  std::lock_guard verrou(FVerrou);
  std::vector<TObjetDeThread> paires;
  // Leaves the list empty, so the base destructor's call, after a subclass has made its own, frees
  // nothing twice.
  paires.swap(FObjetsParThread);
  for (const TObjetDeThread& paire : paires)
    LibererConteneur(paire.FObjet, paire.EstThreadCourant(), paire.EstThreadTermine());
}

// ---------------------------------------------------------------------------

TStockageObjetsParThread::~TStockageObjetsParThread() { LibererConteneurs(); }

TObject* TStockageObjetsParThread::CreerConteneur() { return new TListeObjets(FOwnsObjects); }

void TStockageObjetsParThread::LibererConteneur(TObject* AConteneur, bool ADuThreadCourant, bool AThreadTermine) {
  // The running thread may still use these objects: the list goes, they stay.
  if (!ADuThreadCourant && !AThreadTermine) static_cast<TListeObjets*>(AConteneur)->SetOwnsObjects(false);
  TStockageParThread::LibererConteneur(AConteneur, ADuThreadCourant, AThreadTermine);
}

void TStockageObjetsParThread::LibererConteneursThreadsTermines(const std::vector<TObject*>& AConteneurs) {
  // Without ownership there is nothing to save from being freed: the lists go with their entries,
  // and the objects remain.
  if (FOwnsObjects) {
    // Makes a list for the calling thread if it has none yet.
    auto* mienne = static_cast<TListeObjets*>(GetDonnees());
    for (TObject* conteneur : AConteneurs) {
      auto* liste = static_cast<TListeObjets*>(conteneur);
      // Skips objects already present, which would otherwise be owned, and freed, twice: {a} and
      // {a, b} give {a, b}.
      for (int i = 0; i < liste->Nombre(); ++i)
        if (mienne->IndexOf(liste->Objet(i)) < 0) mienne->Ajouter(liste->Objet(i));
      // The objects now belong to the calling thread's list, so the base must free only the
      // emptied role of this one, not what it points to.
      liste->SetOwnsObjects(false);
    }
  }
  TStockageParThread::LibererConteneursThreadsTermines(AConteneurs);
}

// The freeing methods are not overridden for interfaces: the list of an ended thread is freed by
// Nettoyer, which releases its references instead of moving them.
TObject* TStockageInterfacesParThread::CreerConteneur() { return new TListeInterfaces; }

KS_CLASSE_DEFINIE(TRegistreThreads)
KS_CLASSE_DEFINIE(TListeObjets)
KS_CLASSE_DEFINIE(TListeInterfaces)
KS_CLASSE_DEFINIE(TStockageDonnees)
KS_CLASSE_DEFINIE(TStockageInterfaces)
KS_CLASSE_DEFINIE(TObjetDeThread)
KS_CLASSE_DEFINIE(TStockageParThread)
KS_CLASSE_DEFINIE(TStockageObjetsParThread)
KS_CLASSE_DEFINIE(TStockageInterfacesParThread)

}  // namespace ks
