/*
 * Fetches the news feed on a job thread and manages that thread's life. Lancer starts a job that
 * holds its own copies of the request, address, key and file name; Executer reads the cache, calls
 * the service and replaces the cache under the shared section. TermineEtFree detaches a job from
 * its state without waiting, parking it in a process-wide list if it still runs. That list is
 * emptied by later launches and releases, and finally by AttendreThreadsLaches.
 */
#include "messaging/infosdyn/ThreadInfosDynamiques.h"

#include <vector>

#include "core/application/OptionsWrapper.h"
#include "messaging/infosdyn/TypesInfosDynamiques.h"
#include "messaging/infosdyn/WSDLInfosDynamiques.h"
#include "messaging/infosdyn/ServiceInfosDynamiques.h"

namespace ks {

KS_CLASSE_DEFINIE(TThreadInfosDynamiques)

namespace {

// The threads let go of by their state, until they have ended.
struct TThreadsLaches {
  std::mutex Verrou;
  std::vector<std::shared_ptr<TThreadInfosDynamiques>> Threads;

  void Ajouter(std::shared_ptr<TThreadInfosDynamiques> AThread) {
    std::lock_guard<std::mutex> verrou(Verrou);
    Threads.push_back(std::move(AThread));
  }
  // Frees those that have ended.
  void Nettoyer() {
    // Declared outside the locked block so that the threads it collects are destroyed after Verrou
    // is released; freeing a thread may wait for its exit.
    std::vector<std::shared_ptr<TThreadInfosDynamiques>> termines;
    {
      std::lock_guard<std::mutex> verrou(Verrou);
      for (auto it = Threads.begin(); it != Threads.end();) {
        if ((*it)->Termine()) {
          termines.push_back(std::move(*it));
          // erase gives the position of the following element, so the iterator advances only in
          // the other branch.
          it = Threads.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
};

TThreadsLaches& ThreadsLaches() {
  static TThreadsLaches threads;
  return threads;
}

}  // namespace

// The options are read here, on the launching thread; the job then works from its own copies and a
// later change of the options does not reach it.
TThreadInfosDynamiques::TThreadInfosDynamiques(const TypeDemandeInfosDynamiques& ADemande, const QString& AUrl,
                                               const QString& ANomFichierCache, std::shared_ptr<std::mutex> ASection)
    : FDemande(ADemande),
      FUrl(AUrl.isEmpty() ? UrlConfiguree() : AUrl),
      FMagicKey(MagicKeyConfiguree()),
      FNomFichierCache(ANomFichierCache),
      FSection(std::move(ASection)) {}

QString TThreadInfosDynamiques::UrlConfiguree() {
  const TypeOptionsCommunProduitsInfosDynServiceWeb& options = OptionsCommunProduits.infosdynserviceweb;
  return options.urltestactive ? options.urltest : options.url;
}

QString TThreadInfosDynamiques::MagicKeyConfiguree() { return OptionsCommunProduits.infosdynserviceweb.MagicKey; }

bool TThreadInfosDynamiques::Lancer(TEtatInfosDynamiques& AEtat, const TypeDemandeInfosDynamiques& ADemande,
                                    const QString& AUrl) {
  ThreadsLaches().Nettoyer();
  // The service's registry is made here, on the main thread, before any fetch reads it.
  RegistreSoapInfosDynamiques();
  std::lock_guard<std::mutex> verrou(*AEtat.CriticalSection);
  if (AEtat.Thread && !AEtat.Thread->Termine()) return false;
  // The ended one is freed (its exit waited for) before the next starts.
  AEtat.Thread.reset();
  PtrThread<TThreadInfosDynamiques> thread = TThreadTraitementLongBloquant::Lancer<TThreadInfosDynamiques>(
      ADemande, AUrl, AEtat.NomFichierCache(), AEtat.CriticalSection);
  // The custom deleter goes with the shared pointer, so whichever holder lets go last, the state,
  // the list or a caller, frees the thread the same way.
  AEtat.Thread = std::shared_ptr<TThreadInfosDynamiques>(thread.release(), TLibererThread());
  return true;
}

void TThreadInfosDynamiques::TermineEtFree(TEtatInfosDynamiques& AEtat) {
  std::shared_ptr<TThreadInfosDynamiques> thread;
  {
    std::lock_guard<std::mutex> verrou(*AEtat.CriticalSection);
    thread = std::move(AEtat.Thread);
    AEtat.Thread.reset();
  }
  if (!thread) return;
  thread->DemanderTerminaison();
  // An ended thread is freed at once; a running one once it has ended.
  if (!thread->Termine()) ThreadsLaches().Ajouter(std::move(thread));
  ThreadsLaches().Nettoyer();
}

void TThreadInfosDynamiques::AttendreThreadsLaches() {
  std::vector<std::shared_ptr<TThreadInfosDynamiques>> threads;
  {
    std::lock_guard<std::mutex> verrou(ThreadsLaches().Verrou);
    // The swap empties the list under its lock; the waits then happen outside it.
    threads.swap(ThreadsLaches().Threads);
  }
  threads.clear();  // each freed after its exit
}

void TThreadInfosDynamiques::Executer() {
  try {
    if (FUrl.isEmpty() || FMagicKey.isEmpty()) return;
    QString versionStyle, date;
    LireCacheInfosDynamiques(FNomFichierCache, versionStyle, date);
    TDemandeInfos demande;
    demande.Demande = QString::fromUtf8(DocumentDemandeInfosDynamiques(FDemande, versionStyle, date, FMagicKey));
    Ptr<InfosDynamiquesPortType> service =
        CreerInfosDynamiques(FUrl, nullptr, {}, {}, nullptr);
    const TReponseInfos reponse = service->DemanderInfosDynamiques(demande);
    service = nullptr;
    // An empty answer leaves the cache alone. The flag is read here to avoid taking the section
    // for nothing, and again below because the end may be asked while this thread waits for the
    // section.
    if (reponse.Reponse.isEmpty() || FTerminaisonDemandee.load()) return;
    std::lock_guard<std::mutex> verrou(*FSection);
    if (FTerminaisonDemandee.load()) return;
    FCacheRemplace = RemplacerCacheInfosDynamiques(FNomFichierCache, reponse.Reponse.toUtf8());
  } catch (...) {
    // Every failure ends the run: the previous cache stays.
  }
}

}  // namespace ks
