/*
 * Runs one pipe channel on a thread of its own, with the main thread reaching it through two lists
 * under one lock: requests go in through Demander, reports come out through Rapporter. Execute
 * opens the attachment point, turns Boucle until nothing is left to wait for, then closes and
 * posts the stop report last. Boucle polls the sockets, the request event and the connection
 * event. Reads and writes are numbered records which CompleterOperation finishes, and Deconnecter
 * drops those of a closed canal. The canal states and operation records are touched by the
 * channel's thread alone, so they need no lock.
 */
#include "services/communication/ThreadCommunication.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include "core/application/BouclePrincipale.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "services/tubes/TramesTube.h"
#include "services/tubes/TubesNommes.h"

namespace ks {

// %0:.8x shows the error code as eight hexadecimal digits, so code 2 reads 0x00000002, and %1:s
// takes its text. The function names inside the messages are Windows ones, while the failures
// reported here come from eventfd, poll, recv and sendmsg.
KS_CHAINE_RESSOURCE(ThreadCommunication, ThreadDemarre, "Thread de communication démarré")
KS_CHAINE_RESSOURCE(ThreadCommunication, CommunicationImpossible, "Communication impossible (0x%0:.8x) : %1:s")
KS_CHAINE_RESSOURCE(ThreadCommunication, ErreurInterneAttente,
                    "Erreur interne (WaitForMultipleObjects, 0x%0:.8x) : %1:s")
KS_CHAINE_RESSOURCE(ThreadCommunication, FinIncorrecte,
                    "La communication ne s'est pas terminée correctement (0x%0:.8x) : %1:s")
KS_CHAINE_RESSOURCE(ThreadCommunication, ErreurConnexion, "Erreur de connexion (0x%0:.8x) : %1:s")
KS_CHAINE_RESSOURCE(ThreadCommunication, NombreOctetsIncorrect, "Le nombre d'octets reçus n'est pas correct.")
KS_CHAINE_RESSOURCE(ThreadCommunication, EnteteIncorrecte, "Entête de message inccorect.")
KS_CHAINE_RESSOURCE(ThreadCommunication, ErreurLecture, "Erreur de lecture (ReadFile, 0x%0:.8x) : %1:s")
KS_CHAINE_RESSOURCE(ThreadCommunication, ErreurEcriture, "Erreur d'écriture (WriteFile, 0x%0:.8x) : %1:s")
KS_CHAINE_RESSOURCE(ThreadCommunication, ErreurDeconnexion, "Erreur de déconnexion (0x%0:.8x) : %1:s")
KS_CHAINE_RESSOURCE(ThreadCommunication, CreationEvenement,
                    "Échec de la création d'un événement de synchronisation (CreateEvent, 0x%0:.8x) : %1:s")

namespace {

// The most bytes one read hands over: the size of a record's buffer. TerminerLecture refuses more,
// and message mode cuts its messages to this size.
constexpr int64_t cTailleLectureCommunication = int64_t(sizeof(TypeTamponThreadCommunication));

QString TexteCodeCommunication(const QString& AFormat, uint32_t ACode) {
  return Format(AFormat, ACode, TexteCodeTube(ACode));
}

// The message of anything the thread's body raised.
QString TexteExceptionCommunication(const std::exception& AException) {
  // The program's own exceptions carry their text as a QString; for the others what() is read as
  // UTF-8.
  if (const auto* exception = dynamic_cast<const Exception*>(&AException)) return exception->Message();
  return QString::fromUtf8(AException.what());
}

}  // namespace

using GenreParam = TypeGenreParamServiceCommunication;

TThreadCommunication::TThreadCommunication(Ptr<IPointDAttacheCanauxCommunication> APointDAttache, TReveil AReveil)
    : FPointDAttache(std::move(APointDAttache)),
      FTailleMaxMessage(ReglagesTubes().TailleMaxMessage),
      FReveil(std::move(AReveil)) {
  // Without a waker from the caller, a new report wakes the main loop.
  if (!FReveil) FReveil = [](TThreadCommunication*) { TBouclePrincipale::Reveiller(); };
  // Non-blocking, so that the read in TraiterRequetes cannot hold the thread up.
  FEvenementService = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (FEvenementService == -1)
    throw Exception(TexteCodeCommunication(ThreadCommunication_RS_CreationEvenement(), CodeTubeDepuisErrno(errno)));
  FEnModeMessage = FPointDAttache->EnModeMessage();
  // Started last: Execute runs at once and uses the end point, the event and the mode set above.
  FThread = std::thread([this] { Execute(); });
}

TThreadCommunication::~TThreadCommunication() {
  // Still joinable means that Attendre was not called: the thread is told to stop without waiting
  // for its sends, then joined. The event is closed only after that, since the thread polls it
  // until its loop ends.
  if (FThread.joinable()) {
    DemanderArret(false);
    FThread.join();
  }
  ::close(FEvenementService);
}

// ---------------------------------------------------------------------------
// The main thread's side.

void TThreadCommunication::RecupererParamPourService(TListeParamServiceCommunication& AListe) {
  std::lock_guard verrou(FSectionCritique);
  // Appended behind what AListe already holds, so reports left over from an earlier call keep
  // their place in front.
  for (TypeParamServiceCommunication& param : FListeParamPourService) AListe.push_back(std::move(param));
  // Emptied under the same lock as the move: the next Rapporter then finds an empty list and wakes
  // the main thread again.
  FListeParamPourService.clear();
}

void TThreadCommunication::Demander(TypeParamServiceCommunication AParam) {
  bool premiere;
  {
    std::lock_guard verrou(FSectionCritique);
    // Read before the push: only the request that makes the list non-empty sets the event.
    premiere = FListeParamDeService.empty();
    FListeParamDeService.push_back(std::move(AParam));
  }
  // The thread takes every queued request at once: the event is set already
  // while requests wait.
  if (!premiere) return;
  // An eventfd takes exactly eight bytes per write, added to its counter.
  const uint64_t un = 1;
  [[maybe_unused]] const ssize_t ecrits = ::write(FEvenementService, &un, sizeof un);
}

void TThreadCommunication::DemanderEnvoiDonnees(TCanal ACanal, QByteArray& ADonnees, int32_t ANumeroAppel) {
  TypeParamServiceCommunication param;
  param.Genre = GenreParam::gpEnvoiDonnees;
  param.Canal = ACanal;
  // The bytes move into the request and the caller's array is left empty, so neither thread shares
  // the buffer afterwards.
  param.Donnees = std::exchange(ADonnees, QByteArray());
  param.NumeroAppel = ANumeroAppel;
  Demander(std::move(param));
}

void TThreadCommunication::DemanderDiffusionParametre(TCanal ACanal, Ptr<IInterface> AParametre) {
  TypeParamServiceCommunication param;
  param.Genre = GenreParam::gpDiffusionParametre;
  param.Canal = ACanal;
  // The reference travels with the request and comes back in the echo, moved each time; the thread
  // does not use the object.
  param.Parametre = std::move(AParametre);
  Demander(std::move(param));
}

void TThreadCommunication::DemanderFermetureCanal(TCanal ACanal, const QString& ARaison) {
  TypeParamServiceCommunication param;
  param.Genre = GenreParam::gpFermetureCanal;
  param.Canal = ACanal;
  param.StrMessage = ARaison;
  Demander(std::move(param));
}

void TThreadCommunication::DemanderArret(bool AAttendreFinEnvois) {
  TypeParamServiceCommunication param;
  param.Genre = GenreParam::gpArret;
  // True leaves the canals that still have writes connected, so the thread may go on running; a
  // later request with False closes them.
  param.AttendreFinEnvois = AAttendreFinEnvois;
  Demander(std::move(param));
}

void TThreadCommunication::Attendre() {
  // Only waits: without an earlier DemanderArret this lasts until the thread ends by itself. A
  // second call finds nothing to join and returns at once.
  if (FThread.joinable()) FThread.join();
}

// ---------------------------------------------------------------------------
// The channel's thread.

void TThreadCommunication::Rapporter(TypeParamServiceCommunication AParam) {
  // The same scheme as Demander, in the other direction. FReveil runs on the channel's thread,
  // after the lock is released, so the waker may take the reports without blocking on it.
  bool premier;
  {
    std::lock_guard verrou(FSectionCritique);
    premier = FListeParamPourService.empty();
    FListeParamPourService.push_back(std::move(AParam));
  }
  // The main thread takes every queued report at once: it was woken already
  // while reports wait.
  if (premier) FReveil(this);
}

void TThreadCommunication::Rapporter(TypeGenreParamServiceCommunication AGenre, TCanal ACanal,
                                     const QString& AMessage) {
  TypeParamServiceCommunication param;
  param.Genre = AGenre;
  param.Canal = ACanal;
  param.StrMessage = AMessage;
  Rapporter(std::move(param));
}

void TThreadCommunication::Execute() {
  Rapporter(GenreParam::gpTrace, cCanalAucun, ThreadCommunication_RS_ThreadDemarre());
  QString erreur;
  bool ouvert = false;
  // Whatever the body raises is reported (the thread must not end the
  // process), after the connections are stopped and the end point closed.
  try {
    const uint32_t code = FPointDAttache->Ouvrir();
    if (code != ERROR_SUCCESS) {
      // A failed opening posts no start report: the subscribers hear the error, then the stop,
      // which is what ends the wait of an activation. There is nothing to close.
      Rapporter(GenreParam::gpErreur, cCanalAucun,
                TexteCodeCommunication(ThreadCommunication_RS_CommunicationImpossible(), code));
    } else {
      // Set before the loop, so that an exception from Boucle still goes through the closing
      // below.
      ouvert = true;
      Rapporter(GenreParam::gpDemarrage, cCanalAucun);
      Boucle();
    }
  } catch (const std::exception& e) {
    erreur = TexteExceptionCommunication(e);
  }
  if (ouvert) {
    try {
      // After a normal end of the loop no canal is left to close; after an exception this
      // disconnects those still open.
      ProcedureArret(false);
      FermerPointDAttache();
    } catch (const std::exception& e) {
      // The first error wins: one raised while closing is kept only when the loop itself ended
      // without any.
      if (erreur.isEmpty()) erreur = TexteExceptionCommunication(e);
    }
  }
  if (!erreur.isEmpty()) Rapporter(GenreParam::gpErreur, cCanalAucun, erreur);
  // The last report of the thread in every case, after the closures and the errors, so a
  // subscriber that hears it can count on nothing more coming.
  Rapporter(GenreParam::gpArret, cCanalAucun);
}

void TThreadCommunication::Boucle() {
  struct TAttenteOperation {
    uint64_t Numero;
    size_t Position;
  };
  std::vector<pollfd> attente;
  std::vector<TAttenteOperation> operations;
  std::vector<uint64_t> signalees;
  for (;;) {
    const int connexion = FPointDAttache->EvenementConnexion();
    // A stop request does not leave the loop directly: the loop ends when no operation is listed
    // and the end point has no connection event. A connected canal has a read listed, so one open
    // canal is enough to keep the thread running.
    if (FListeParamAppelsAsync.empty() && connexion == -1) break;
    // What may complete: the read of each canal and its first write still
    // running. Operations done at their start are complete already.
    attente.clear();
    operations.clear();
    for (auto& [canal, etat] : FEtatsCanaux) {
      const int tube = DescripteurCanal(canal);
      // A read already done has its result in its record; polling for it as well would be of no
      // use. Lecture is 0 when no read is listed.
      if (etat.Lecture && !FOperationsTerminees.count(etat.Lecture)) {
        operations.push_back({etat.Lecture, attente.size()});
        attente.push_back({tube, POLLIN, 0});
      }
      // POLLOUT is asked for only while a write is stuck: a socket with room is ready for writing
      // all the time, and the wait would return at once in every round. Only the first write is
      // watched, since the others must follow it.
      if (!etat.EcrituresEnCours.empty()) {
        operations.push_back({etat.EcrituresEnCours.front(), attente.size()});
        attente.push_back({tube, POLLOUT, 0});
      }
    }
    // The operations take the first entries, the request event comes next and the connection
    // event, when there is one, right after it. The tests below rely on these positions.
    const size_t positionService = attente.size();
    attente.push_back({FEvenementService, POLLIN, 0});
    if (connexion != -1) attente.push_back({connexion, POLLIN, 0});
    // With operations already done the poll only looks at what else is ready; otherwise it sleeps
    // until something happens.
    const int delai = FOperationsTerminees.empty() ? -1 : 0;
    int prets;
    do prets = ::poll(attente.data(), attente.size(), delai);
    while (prets < 0 && errno == EINTR);
    if (prets < 0) {
      const uint32_t code = CodeTubeDepuisErrno(errno);
      // Leaves the loop for Execute, which closes everything and reports this text.
      throw Exception(TexteCodeCommunication(ThreadCommunication_RS_ErreurInterneAttente(), code));
    }
    // The completed operations first, in start order, then the requests,
    // then a new connection. Every operation found complete by this wait is
    // completed in this round (one dropped meanwhile by a disconnection is
    // skipped), as successive waits would have taken them one by one.
    signalees.assign(FOperationsTerminees.begin(), FOperationsTerminees.end());
    // Any bit counts, including POLLHUP and POLLERR, which poll sets unasked: the recv or sendmsg
    // that follows turns them into an end or an error code.
    for (const TAttenteOperation& operation : operations)
      if (attente[operation.Position].revents != 0) signalees.push_back(operation.Numero);
    if (!signalees.empty()) {
      std::sort(signalees.begin(), signalees.end());
      signalees.erase(std::unique(signalees.begin(), signalees.end()), signalees.end());
      for (const uint64_t numero : signalees)
        if (FListeParamAppelsAsync.count(numero)) CompleterOperation(numero);
    } else if (attente[positionService].revents != 0) {
      // Reached only in a round without completed operations; the event stays set meanwhile, so
      // the requests are not lost.
      TraiterRequetes();
    } else if (connexion != -1 && attente[positionService + 1].revents != 0) {
      AccepterConnexion();
    }
  }
}

void TThreadCommunication::TraiterRequetes() {
  uint64_t compte;
  // The event is reset before the list is taken. In the other order, a request queued between the
  // two would set the event and see it cleared, then wait in the list with nothing to wake the
  // thread.
  [[maybe_unused]] const ssize_t lus = ::read(FEvenementService, &compte, sizeof compte);
  TListeParamServiceCommunication requetes;
  {
    std::lock_guard verrou(FSectionCritique);
    requetes.swap(FListeParamDeService);
  }
  // Requests that follow a stop in the same batch are still handled: a send to a canal the stop
  // has closed fails with ERROR_INVALID_HANDLE and is reported as an error.
  for (TypeParamServiceCommunication& requete : requetes) {
    switch (requete.Genre) {
      case GenreParam::gpFermetureCanal:
        // The reason is reported as an error ahead of the closure. It is reported even when the
        // canal is already gone, in which case Deconnecter does nothing.
        Rapporter(GenreParam::gpErreur, requete.Canal, requete.StrMessage);
        Deconnecter(requete.Canal, false);
        break;
      case GenreParam::gpEnvoiDonnees: DemarrerEcriture(requete); break;
      case GenreParam::gpDiffusionParametre: {
        // The echo goes behind the reports already posted, which gives a broadcast its place in
        // the order the subscribers hear.
        TypeParamServiceCommunication echo;
        echo.Genre = GenreParam::gpDiffusionParametre;
        echo.Canal = requete.Canal;
        echo.Parametre = std::move(requete.Parametre);
        Rapporter(std::move(echo));
        break;
      }
      case GenreParam::gpArret: ProcedureArret(requete.AttendreFinEnvois); break;
      default: break;
    }
  }
}

void TThreadCommunication::AccepterConnexion() {
  TCanal canal = cCanalAucun;
  const uint32_t code = FPointDAttache->AccepterConnexion(canal);
  if (code != ERROR_SUCCESS) {
    Rapporter(GenreParam::gpErreur, cCanalAucun, TexteCodeCommunication(ThreadCommunication_RS_ErreurConnexion(), code));
    return;
  }
  // The waiting client left before it was taken.
  if (canal == cCanalAucun) return;
  FPointsTerminaux.append(canal);
  // Creates the canal's empty state, which must exist before a read or a write is started on it.
  FEtatsCanaux[canal];
  // Posted before the first read, so the subscribers hear of the opening before any data of this
  // canal.
  Rapporter(GenreParam::gpOuvertureCanal, canal);
  DemarrerLecture(canal, QByteArray());
}

uint64_t TThreadCommunication::AjouterOperation(std::unique_ptr<TypeParamThreadCommunication> AOperation) {
  // Numbers only grow, so sorting them gives the order in which the operations were started.
  const uint64_t numero = ++FNumeroOperation;
  FListeParamAppelsAsync.emplace(numero, std::move(AOperation));
  return numero;
}

void TThreadCommunication::DemarrerLecture(TCanal ACanal, QByteArray AGardes) {
  auto operation = std::make_unique<TypeParamThreadCommunication>();
  operation->Canal = ACanal;
  operation->GenreOperation = TypeGenreOperationThreadCommunication::goLecture;
  // Bytes of a message not yet complete: they pass from one read to the next until the rest
  // arrives.
  operation->Donnees = std::move(AGardes);
  // Bytes are read straight into the record, at once when the socket holds
  // some (the read is then done at its start), else when it says they are
  // there: nothing is left running in the system for a dropped read. A
  // message-mode read waits for the wait: it reads a whole message.
  operation->CodeSynchrone = ERROR_IO_PENDING;
  bool terminee = false;
  if (!FEnModeMessage) {
    ssize_t lus;
    do lus = ::recv(DescripteurCanal(ACanal), operation->Tampon.data(), operation->Tampon.size(), MSG_DONTWAIT);
    while (lus < 0 && errno == EINTR);
    // A result of 0, the peer's end, counts as done just like bytes or a real error; only an empty
    // socket leaves the read waiting for poll.
    if (lus >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
      operation->CodeSynchrone = lus < 0 ? CodeTubeDepuisErrno(errno) : ERROR_SUCCESS;
      operation->Transferes = lus < 0 ? 0 : lus;
      terminee = true;
    }
  }
  const uint64_t numero = AjouterOperation(std::move(operation));
  FEtatsCanaux[ACanal].Lecture = numero;
  // Only marked here and completed in the next round of Boucle: TerminerLecture and
  // DemarrerLecture thus do not call each other in depth when a peer sends without pause.
  if (terminee) FOperationsTerminees.insert(numero);
}

void TThreadCommunication::DemarrerEcriture(TypeParamServiceCommunication& ARequete) {
  auto operation = std::make_unique<TypeParamThreadCommunication>();
  // The record stays at the same address when its owner moves into the list, so this reference
  // remains valid.
  TypeParamThreadCommunication& ecriture = *operation;
  ecriture.Canal = ARequete.Canal;
  ecriture.GenreOperation = TypeGenreOperationThreadCommunication::goEcriture;
  ecriture.Donnees = std::move(ARequete.Donnees);
  ecriture.NumeroAppel = ARequete.NumeroAppel;
  if (!FEnModeMessage) {
    // A byte stream has no message limits, so the length goes ahead of the data; a message-mode
    // pipe keeps the limits itself.
    EcrireEnteteTrameTube(int32_t(ecriture.Donnees.size()), ecriture.Entete);
    ecriture.TailleEntete = cTailleEnteteTrameTube;
  }
  const auto etat = FEtatsCanaux.find(ecriture.Canal);
  if (etat == FEtatsCanaux.end() || ecriture.Donnees.size() > INT32_MAX) {
    // No such connection (any more): the write fails as on a closed handle.
    ecriture.CodeSynchrone = etat == FEtatsCanaux.end() ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER;
    // The failure takes the same path as any finished write and is reported by TerminerEcriture in
    // the next round.
    FOperationsTerminees.insert(AjouterOperation(std::move(operation)));
    return;
  }
  // Writes of one canal go out in order: a write starts at once only behind
  // no other still running.
  if (etat->second.EcrituresEnCours.empty() && PoursuivreEcriture(ecriture)) {
    FOperationsTerminees.insert(AjouterOperation(std::move(operation)));
  } else {
    ecriture.CodeSynchrone = ERROR_IO_PENDING;
    etat->second.EcrituresEnCours.push_back(AjouterOperation(std::move(operation)));
  }
  // Also counts a write finished at its start, until CompleterOperation has handled it: a stop
  // that waits for the sends still sees it.
  ++etat->second.NombreEcritures;
}

// Sends what remains of the record. True means finished, well or badly as CodeSynchrone tells;
// False means the socket is full and the write must be resumed later from Transferes.
bool TThreadCommunication::PoursuivreEcriture(TypeParamThreadCommunication& AOperation) {
  const int tube = DescripteurCanal(AOperation.Canal);
  const int64_t total = AOperation.TailleEntete + AOperation.Donnees.size();
  // A message-mode pipe sends a whole message (even an empty one) or nothing.
  for (bool premier = true; premier || AOperation.Transferes < total; premier = false) {
    iovec morceaux[2];
    int nombre = 0;
    if (AOperation.Transferes < AOperation.TailleEntete)
      morceaux[nombre++] = {AOperation.Entete + AOperation.Transferes, size_t(AOperation.TailleEntete - AOperation.Transferes)};
    // Transferes counts header and data together. If the header were 8 bytes and the data 100,
    // then after 20 bytes sent the header is skipped and 88 bytes go out from offset 12; after 5
    // bytes, the last 3 of the header go out with all the data.
    const int64_t debut = std::max<int64_t>(0, AOperation.Transferes - AOperation.TailleEntete);
    if (debut < AOperation.Donnees.size())
      morceaux[nombre++] = {AOperation.Donnees.data() + debut, size_t(AOperation.Donnees.size() - debut)};
    msghdr message{};
    message.msg_iov = morceaux;
    message.msg_iovlen = size_t(nombre);
    ssize_t ecrits;
    // MSG_NOSIGNAL turns a write to a closed peer into an error code; otherwise SIGPIPE would by
    // default end the process.
    do ecrits = ::sendmsg(tube, &message, MSG_NOSIGNAL | MSG_DONTWAIT);
    while (ecrits < 0 && errno == EINTR);
    if (ecrits < 0) {
      if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
      AOperation.CodeSynchrone = CodeTubeDepuisErrno(errno);
      return true;
    }
    AOperation.Transferes += ecrits;
    if (FEnModeMessage) break;
  }
  AOperation.CodeSynchrone = ERROR_SUCCESS;
  return true;
}

void TThreadCommunication::CompleterOperation(uint64_t ANumero) {
  // The caller has checked that the number is still listed; the iterator is used without a test.
  const auto trouve = FListeParamAppelsAsync.find(ANumero);
  TypeParamThreadCommunication& operation = *trouve->second;
  const TCanal canal = operation.Canal;
  // True when the operation finished earlier and its result is in the record; False when poll
  // found the socket ready and the transfer is still to be done here.
  const bool terminee = FOperationsTerminees.erase(ANumero) > 0;
  if (operation.GenreOperation == TypeGenreOperationThreadCommunication::goEcriture) {
    // A running write goes on until its last byte is written.
    if (!terminee && !PoursuivreEcriture(operation)) return;
    // Copied out because the record is freed before TerminerEcriture uses them.
    const uint32_t code = operation.CodeSynchrone;
    const int32_t numeroAppel = operation.NumeroAppel;
    const auto etat = FEtatsCanaux.find(canal);
    if (etat != FEtatsCanaux.end()) {
      --etat->second.NombreEcritures;
      if (!terminee) {
        // The socket takes bytes again: the writes queued behind this one go
        // on at once, in order, until it is full.
        std::deque<uint64_t>& suivantes = etat->second.EcrituresEnCours;
        suivantes.pop_front();
        // A queued write that fails also counts as finished: it is marked here, and its error is
        // handled when its own turn comes in the next round.
        while (!suivantes.empty() && PoursuivreEcriture(*FListeParamAppelsAsync.at(suivantes.front()))) {
          FOperationsTerminees.insert(suivantes.front());
          suivantes.pop_front();
        }
      }
    }
    // Removed before TerminerEcriture, which may disconnect the canal and erase its operations;
    // the iterator would not survive that.
    FListeParamAppelsAsync.erase(trouve);
    TerminerEcriture(canal, code, numeroAppel);
    return;
  }
  const int tube = DescripteurCanal(canal);
  bool lireEncore = false;
  QByteArray gardes;
  if (FEnModeMessage) {
    // A whole message is read at once (a message socket drops what a read
    // leaves of it), then handed over in pieces of 4096 bytes as they would
    // have been read, the last one ending the message.
    const ssize_t taille = ::recv(tube, nullptr, 0, MSG_PEEK | MSG_TRUNC | MSG_DONTWAIT);
    if (taille < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    const uint32_t codeTaille = taille < 0 ? CodeTubeDepuisErrno(errno) : ERROR_SUCCESS;
    gardes = std::move(operation.Donnees);
    FListeParamAppelsAsync.erase(trouve);
    // Cleared before the bytes are handed over: a disconnection erases the state, and this access
    // made afterwards would create it again for a closed canal.
    FEtatsCanaux[canal].Lecture = 0;
    if (taille < 0) {
      TerminerLecture(canal, gardes, nullptr, 0, codeTaille, lireEncore);
    } else if (taille > FTailleMaxMessage) {
      // Refused on its announced size, before any memory is taken for it.
      Rapporter(GenreParam::gpErreur, canal, ThreadCommunication_RS_NombreOctetsIncorrect());
      Deconnecter(canal, false);
    } else {
      QByteArray message(qsizetype(taille), Qt::Uninitialized);
      const ssize_t lus = ::recv(tube, message.data(), size_t(taille), MSG_DONTWAIT);
      if (lus <= 0) {
        TerminerLecture(canal, gardes, nullptr, 0, lus < 0 ? CodeTubeDepuisErrno(errno) : ERROR_SUCCESS, lireEncore);
      } else {
        // With pieces of 4096, a message of 10000 bytes gives 4096, 4096 and 1808: the first two
        // carry ERROR_MORE_DATA, the last ERROR_SUCCESS.
        for (int64_t debut = 0; debut < lus; debut += cTailleLectureCommunication) {
          const int64_t nombre = std::min<int64_t>(cTailleLectureCommunication, lus - debut);
          const uint32_t code = debut + nombre < lus ? ERROR_MORE_DATA : ERROR_SUCCESS;
          TerminerLecture(canal, gardes, reinterpret_cast<const uint8_t*>(message.constData()) + debut, nombre, code,
                          lireEncore);
          // The canal was disconnected while a piece was handed over; the rest of the message is
          // dropped.
          if (!lireEncore) break;
        }
      }
    }
  } else {
    ssize_t lus = operation.Transferes;
    uint32_t code = operation.CodeSynchrone;
    if (!terminee) {
      lus = ::recv(tube, operation.Tampon.data(), operation.Tampon.size(), MSG_DONTWAIT);
      if (lus < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
      code = lus < 0 ? CodeTubeDepuisErrno(errno) : ERROR_SUCCESS;
    }
    // The record leaves the list (and may be dropped by a disconnection)
    // while its bytes are handed over: it is held here until then.
    std::unique_ptr<TypeParamThreadCommunication> tenue = std::move(trouve->second);
    FListeParamAppelsAsync.erase(trouve);
    FEtatsCanaux[canal].Lecture = 0;
    gardes = std::move(tenue->Donnees);
    TerminerLecture(canal, gardes, tenue->Tampon.data(), lus < 0 ? 0 : lus, code, lireEncore);
  }
  // The next read starts only once this one is fully handled, so a canal has one read at a time
  // and its bytes stay in order.
  if (lireEncore) DemarrerLecture(canal, std::move(gardes));
}

void TThreadCommunication::TerminerLecture(TCanal ACanal, QByteArray& AGardes, const uint8_t* AOctets,
                                           int64_t ANombre, uint32_t ACode, bool& ALireEncore) {
  // Stays False on each path that disconnects the canal, so that no read is started on a canal
  // without a state.
  ALireEncore = false;
  // The peer's end of the connection: an ordinary close.
  if ((ACode == ERROR_SUCCESS && ANombre == 0) || ACode == ERROR_BROKEN_PIPE || ACode == ERROR_PIPE_NOT_CONNECTED) {
    Deconnecter(ACanal, false);
    return;
  }
  if (ACode != ERROR_SUCCESS && ACode != ERROR_MORE_DATA) {
    Rapporter(GenreParam::gpErreur, ACanal, TexteCodeCommunication(ThreadCommunication_RS_ErreurLecture(), ACode));
    Deconnecter(ACanal, false);
    return;
  }
  if (ANombre > cTailleLectureCommunication) {
    Rapporter(GenreParam::gpErreur, ACanal, ThreadCommunication_RS_NombreOctetsIncorrect());
    Deconnecter(ACanal, false);
    return;
  }
  AGardes.append(reinterpret_cast<const char*>(AOctets), qsizetype(ANombre));
  ALireEncore = true;
  // The message goes on: its bytes wait in AGardes for the next piece.
  if (ACode == ERROR_MORE_DATA) return;
  if (FEnModeMessage) {
    TypeParamServiceCommunication reception;
    reception.Genre = GenreParam::gpReceptionDonnees;
    reception.Canal = ACanal;
    reception.Donnees = std::exchange(AGardes, QByteArray());
    Rapporter(std::move(reception));
    return;
  }
  // One read may hold several messages. Two whole ones and the start of a third give two reports,
  // and the start stays in AGardes for the next read.
  for (;;) {
    TypeParamServiceCommunication reception;
    switch (ExtraireTrameTube(AGardes, reception.Donnees, FTailleMaxMessage)) {
      case TypeExtractionTrameTube::etAttente: return;
      case TypeExtractionTrameTube::etEnteteIncorrecte:
        // After a bad header the start of the next message cannot be found in the stream, so the
        // connection is given up.
        ALireEncore = false;
        Rapporter(GenreParam::gpErreur, ACanal, ThreadCommunication_RS_EnteteIncorrecte());
        Deconnecter(ACanal, false);
        return;
      case TypeExtractionTrameTube::etMessage:
        reception.Genre = GenreParam::gpReceptionDonnees;
        reception.Canal = ACanal;
        Rapporter(std::move(reception));
        break;
    }
  }
}

void TThreadCommunication::TerminerEcriture(TCanal ACanal, uint32_t ACode, int32_t ANumeroAppel) {
  if (ACode != ERROR_SUCCESS) {
    Rapporter(GenreParam::gpErreur, ACanal, TexteCodeCommunication(ThreadCommunication_RS_ErreurEcriture(), ACode));
    // ERROR_INVALID_HANDLE: the connection is gone already.
    if (ACode != ERROR_INVALID_HANDLE) Deconnecter(ACanal, false);
    return;
  }
  // 0 means that the sender asked for no report; NumeroAppelApres never hands it out as a call
  // number.
  if (ANumeroAppel != 0) {
    TypeParamServiceCommunication envoi;
    envoi.Genre = GenreParam::gpEnvoiDonnees;
    envoi.Canal = ACanal;
    envoi.NumeroAppel = ANumeroAppel;
    Rapporter(std::move(envoi));
  }
}

void TThreadCommunication::Deconnecter(TCanal ACanal, bool AAttendreFinEnvois) {
  const auto etat = FEtatsCanaux.find(ACanal);
  // A canal already closed is ignored, so several causes may each ask for the same disconnection
  // and the closure is reported once.
  if (etat == FEtatsCanaux.end()) return;
  if (AAttendreFinEnvois && etat->second.NombreEcritures > 0) return;
  Rapporter(GenreParam::gpFermetureCanal, ACanal);
  FPointsTerminaux.removeOne(ACanal);
  FEtatsCanaux.erase(etat);
  const uint32_t code = FPointDAttache->DeconnecterCanal(ACanal);
  if (code != ERROR_SUCCESS)
    Rapporter(GenreParam::gpErreur, ACanal, TexteCodeCommunication(ThreadCommunication_RS_ErreurDeconnexion(), code));
  // The canal's operations go, from the last started to the first.
  for (auto operation = FListeParamAppelsAsync.end(); operation != FListeParamAppelsAsync.begin();) {
    --operation;
    if (operation->second->Canal != ACanal) continue;
    FOperationsTerminees.erase(operation->first);
    // The erase returns the entry behind the removed one, which was already examined; the
    // decrement at the top of the loop then reaches the one before it.
    operation = FListeParamAppelsAsync.erase(operation);
  }
}

void TThreadCommunication::ProcedureArret(bool AAttendreFinEnvois) {
  // First, so that no new connection is awaited while the present ones are being closed.
  FPointDAttache->ArreterAttenteConnexion();
  // A copy, because Deconnecter takes each canal out of FPointsTerminaux. Canals 1, 2, 3 are
  // closed as 3, 2, 1; if 2 still has writes and the stop waits for them, 2 is passed over and
  // stays connected.
  const QList<TCanal> canaux = FPointsTerminaux;
  for (qsizetype i = canaux.size() - 1; i >= 0; --i) Deconnecter(canaux[i], AAttendreFinEnvois);
}

void TThreadCommunication::FermerPointDAttache() {
  // A failure here is only reported; the stop report still follows.
  const uint32_t code = FPointDAttache->Fermer();
  if (code != ERROR_SUCCESS)
    Rapporter(GenreParam::gpErreur, cCanalAucun, TexteCodeCommunication(ThreadCommunication_RS_FinIncorrecte(), code));
}

KS_CLASSE_DEFINIE(TThreadCommunication)

}  // namespace ks
