// The thread of a pipe channel: all the input and output of one channel runs
// on it, over an end point (tubes/PointsDAttache.h) that hides which end of
// the pipe it holds.
//
// The main thread and the channel's thread exchange records through two
// queues under one mutex: the main thread asks the thread to send, broadcast
// a parameter, close a connection or stop (Demander...); the thread reports
// its start, connections, completed sends, received messages, traces, errors
// and its own end (gpArret, always its last report), then wakes the main
// thread, which collects the reports with RecupererParamPourService.
//
// The thread waits with one poll() over its pending operations (in the order
// they were started), the request event, then the end point's connection
// event; of what is ready it handles the first in that order: completed
// operations first, in list order, then the requests, then a new connection.
// Each connected canal always has one pending read (up to 4096 bytes; a read
// copies into its record at once, so nothing is left for the system to write
// into once an operation is dropped) and one pending write per send not yet
// done, written in order. Byte-mode pipes are framed (tubes/TramesTube.h);
// a framed message above the limit of the pipe settings is refused as an
// incorrect header and drops the connection. Message-mode pipes deliver each
// message whole, read in pieces of 4096 bytes.
//
// poll() has no limit on the number of descriptors it waits for: no error is
// raised however many operations are pending.
//
// Threads: the Demander... operations and RecupererParamPourService are
// called on the main thread (any thread, strictly: they only take the mutex);
// everything else (sockets, canals, pending operations) belongs to the
// channel's thread. A report's or request's Parametre only moves between
// threads; its count is never touched on the channel's thread.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <deque>
#include <map>
#include <set>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "core/objects/Interface.h"
#include "core/objects/Objet.h"
#include "services/tubes/PointsDAttache.h"

namespace ks {

enum class TypeGenreOperationThreadCommunication : uint8_t { goLecture, goEcriture };

using TypeTamponThreadCommunication = std::array<uint8_t, 4096>;

// One pending operation of the thread.
struct TypeParamThreadCommunication {
  TCanal Canal = cCanalAucun;
  TypeGenreOperationThreadCommunication GenreOperation = TypeGenreOperationThreadCommunication::goLecture;
  // A read: the bytes received on the canal and not yet handed over. A
  // write: the bytes being written (framed by Entete in byte mode).
  QByteArray Donnees;
  int32_t NumeroAppel = 0;
  TypeTamponThreadCommunication Tampon{};
  // What the start of the operation answered: 0 (done at once), an error
  // code, or ERROR_IO_PENDING while it runs.
  uint32_t CodeSynchrone = 0;
  // A write: its framing header (byte mode). The bytes moved so far: written
  // (header included), or read into Tampon by a read done at its start.
  uint8_t Entete[8]{};
  int TailleEntete = 0;
  int64_t Transferes = 0;
};

enum class TypeGenreParamServiceCommunication : uint8_t {
  gpDemarrage,
  gpOuvertureCanal,
  gpFermetureCanal,
  gpEnvoiDonnees,
  gpReceptionDonnees,
  gpDiffusionParametre,
  gpTrace,
  gpErreur,
  gpArret,
};

// One request (main thread to channel thread) or report (the other way).
struct TypeParamServiceCommunication {
  TypeGenreParamServiceCommunication Genre = TypeGenreParamServiceCommunication::gpTrace;
  TCanal Canal = cCanalAucun;
  QByteArray Donnees;
  int32_t NumeroAppel = 0;
  QString StrMessage;
  Ptr<IInterface> Parametre;
  bool AttendreFinEnvois = false;
};

using TListeParamServiceCommunication = std::vector<TypeParamServiceCommunication>;
// The pending operations by start number: in the order they were started.
using TListeParamThreadCommunication = std::map<uint64_t, std::unique_ptr<TypeParamThreadCommunication>>;

class TThreadCommunication : public TObject {
  KS_CLASSE_DECLAREE(TThreadCommunication, TObject)
 public:
  // What wakes the main thread after a report (given the thread).
  using TReveil = std::function<void(TThreadCommunication*)>;

  // Keeps the end point, reads its mode and the message limit of the pipe
  // settings, and starts the thread at once. AReveil: the main loop's wake-up
  // unless given.
  explicit TThreadCommunication(Ptr<IPointDAttacheCanauxCommunication> APointDAttache, TReveil AReveil = {});
  // Waits for the thread (asking it to stop, without waiting for sends, when
  // it still runs), then frees what is still queued.
  ~TThreadCommunication() override;

  // Appends every queued report to AListe, in order, and empties the queue.
  void RecupererParamPourService(TListeParamServiceCommunication& AListe);
  // Asks to send ADonnees (taken over: emptied) on ACanal; a non-zero call
  // number is reported once the bytes are written.
  void DemanderEnvoiDonnees(TCanal ACanal, QByteArray& ADonnees, int32_t ANumeroAppel);
  // Asks for AParametre to come back as a report, after every report posted
  // before the request is handled.
  void DemanderDiffusionParametre(TCanal ACanal, Ptr<IInterface> AParametre);
  // Asks to close ACanal, reporting AReason as its error first.
  void DemanderFermetureCanal(TCanal ACanal, const QString& ARaison);
  // Asks the thread to stop; with AAttendreFinEnvois a connection with a
  // write in progress stays open.
  void DemanderArret(bool AAttendreFinEnvois);
  // Waits for the thread's end (after its gpArret report).
  void Attendre();

  bool EnModeMessage() const { return FEnModeMessage; }

 private:
  void Execute();
  void Boucle();
  void Rapporter(TypeParamServiceCommunication AParam);
  void Rapporter(TypeGenreParamServiceCommunication AGenre, TCanal ACanal, const QString& AMessage = {});
  void Demander(TypeParamServiceCommunication AParam);
  void TraiterRequetes();
  void AccepterConnexion();
  void DemarrerLecture(TCanal ACanal, QByteArray AGardes);
  void DemarrerEcriture(TypeParamServiceCommunication& ARequete);
  uint64_t AjouterOperation(std::unique_ptr<TypeParamThreadCommunication> AOperation);
  bool PoursuivreEcriture(TypeParamThreadCommunication& AOperation);
  void CompleterOperation(uint64_t ANumero);
  void TerminerLecture(TCanal ACanal, QByteArray& AGardes, const uint8_t* AOctets, int64_t ANombre, uint32_t ACode,
                       bool& ALireEncore);
  void TerminerEcriture(TCanal ACanal, uint32_t ACode, int32_t ANumeroAppel);
  void Deconnecter(TCanal ACanal, bool AAttendreFinEnvois);
  void ProcedureArret(bool AAttendreFinEnvois);
  void FermerPointDAttache();

  int FEvenementService = -1;
  std::mutex FSectionCritique;
  TListeParamServiceCommunication FListeParamDeService;
  TListeParamServiceCommunication FListeParamPourService;
  Ptr<IPointDAttacheCanauxCommunication> FPointDAttache;
  QList<TCanal> FPointsTerminaux;
  TListeParamThreadCommunication FListeParamAppelsAsync;
  // What the wait looks at for each connected canal: its read, and its
  // writes still running (the first one goes on when the socket takes bytes).
  struct TEtatCanal {
    uint64_t Lecture = 0;
    std::deque<uint64_t> EcrituresEnCours;
    int NombreEcritures = 0;  // pending writes, done or running
  };
  std::map<TCanal, TEtatCanal> FEtatsCanaux;
  // Operations done at their start, waiting to be completed in order.
  std::set<uint64_t> FOperationsTerminees;
  uint64_t FNumeroOperation = 0;
  bool FEnModeMessage = false;
  int64_t FTailleMaxMessage = 0;
  TReveil FReveil;
  std::thread FThread;
};

}  // namespace ks
