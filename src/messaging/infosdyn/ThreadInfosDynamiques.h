// The fetch of the news feed, on a job thread of its own: the cache read
// (its style version and date), the request document, the call
// DemanderInfosDynamiques of the information service over SOAP
// (messaging/soap/FabriqueInvocateursSoapWinHttp.h), then, unless the thread
// was asked to end, under the section shared with the manager, the cache
// replaced by the feed received (RemplacerCacheInfosDynamiques: the cached
// style kept when the feed sends none, the read marks of vanished items
// dropped). Every failure (network, SOAP, XML, file) ends the run silently:
// the previous cache stays.
//
// The service's address is the one given, else the options' (the test one
// when "infosdynserviceweb.urltestactive", else "infosdynserviceweb.url");
// the request's "MagicKey" is the option "infosdynserviceweb.MagicKey". An
// empty address or key: nothing is fetched.
//
// One fetch at a time per state (TEtatInfosDynamiques::Thread). A thread
// the manager lets go of (TermineEtFree) writes nothing more and is freed
// once it has ended; the library's end waits for those still running.
//
// Threads: the job touches only its own fields, the cache file and the
// section; Lancer and TermineEtFree run on the main thread.
#pragma once

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>

#include "core/application/TraitementsDifferes.h"
#include "messaging/infosdyn/InfosDynamiques.h"

namespace ks {

class TThreadInfosDynamiques : public TThreadTraitementLongBloquant {
  KS_CLASSE_DECLAREE(TThreadInfosDynamiques, TThreadTraitementLongBloquant)
 public:
  // AUrl: the service's address, empty for the options'; ASection: shared
  // with the manager, guards the cache's writing.
  TThreadInfosDynamiques(const TypeDemandeInfosDynamiques& ADemande, const QString& AUrl,
                         const QString& ANomFichierCache, std::shared_ptr<std::mutex> ASection);

  // Starts the fetch of AEtat (its cache, its section): false, nothing
  // started, while one runs. Main thread.
  static bool Lancer(TEtatInfosDynamiques& AEtat, const TypeDemandeInfosDynamiques& ADemande,
                     const QString& AUrl = {});
  // Under AEtat's section: the running thread asked to end and let go of
  // (freed once ended), the state's reference cleared. Main thread.
  static void TermineEtFree(TEtatInfosDynamiques& AEtat);
  // Waits for the threads let go of (the library's end).
  static void AttendreThreadsLaches();

  // The address and the key of the options (see above).
  static QString UrlConfiguree();
  static QString MagicKeyConfiguree();

  // Asks the job to end: nothing is written afterwards. Any thread.
  void DemanderTerminaison() { FTerminaisonDemandee.store(true); }
  // Whether the run replaced the cache (read after the end).
  bool CacheRemplace() const { return FCacheRemplace; }

 protected:
  void Executer() override;

 private:
  TypeDemandeInfosDynamiques FDemande;
  QString FUrl;
  QString FMagicKey;
  QString FNomFichierCache;
  std::shared_ptr<std::mutex> FSection;
  std::atomic<bool> FTerminaisonDemandee{false};
  bool FCacheRemplace = false;
};

}  // namespace ks
