// The program as a service of the system's service manager (systemd): the
// host's state and what it reports, over the manager's notification socket.
//
// Started with the switch "svc" ("-svc" or "/svc", letter case ignored) the
// program runs as a service. The host then speaks the manager's notification
// protocol itself: one datagram per report to the socket the manager names
// in NOTIFY_SOCKET (a path, or an abstract name written with a leading "@"),
// lines "NAME=value" (no library of the manager is needed). As a plain
// process, or without NOTIFY_SOCKET, no report is sent.
//
// The states as reported: start pending once the host is started (the
// manager's own state until READY=1), running ("READY=1", sent once: not
// after a stop began), stop pending ("STOPPING=1" with
// "EXTEND_TIMEOUT_USEC=" the stop's estimate in microseconds, sent once),
// stopped at the application's end ("STATUS=" the stop reason's text when
// one was given). "STATUS=" texts (the start-up state shown to the
// administrator) go at any time while not stopped.
//
// Stop reasons (TypeRaisonArretServiceNT) and their codes: the other
// system's service-specific codes 0, 1000 to 1003 do not fit the 8 bits of
// a process's exit status here, so a service ends with 0 for no reason and
// 10 to 13 for the four reasons (outside the codes the manager keeps, 200 and
// above), the reason's text given to the manager and journalled by the
// caller.
//
// Threads: main thread only (the reports are short datagrams; a failed send
// is ignored, the manager then only misses a status).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ks {

enum class TypeRaisonArretServiceNT : uint8_t {
  RA_NonSpecifiee = 0,
  RA_MiseAJour = 1,
  RA_TropInstancesLancees = 2,
  RA_ServeurMemeContexteExecution = 3,
  RA_FichierControleIncorrect = 4
};

// The other system's service-specific exit code of a reason (0, 1000..1003).
uint32_t CodeSpecifiqueRaisonArret(TypeRaisonArretServiceNT ARaison);
// The exit status of a service stopped for that reason (0, 10..13).
int StatutSortieRaisonArret(TypeRaisonArretServiceNT ARaison);
// The reason's text (journal, manager's status).
QString TexteRaisonArret(TypeRaisonArretServiceNT ARaison);

// Sends AEtat ("READY=1", lines joined by '\n') to the manager's socket
// named by ASocket (NOTIFY_SOCKET's value: an absolute path, or "@name" for
// an abstract socket). False when there is no socket or the send failed.
bool NotifierGestionnaireServices(const QByteArray& ASocket, const QByteArray& AEtat);

// The state the host last reported.
enum class TypeEtatHoteService : uint8_t { Aucun, DemarrageEnCours, Demarre, ArretEnCours, Arrete };

class TSingletonServiceNTQuarn {
 public:
  // Whether the command line holds the switch svc ("-" or "/", any case).
  static bool CommutateurSvc();
  // Creates the host (AEstimationTempsArret: the stop's estimate in ms, the
  // data server gives 30000): running as a service when the switch is there;
  // start pending. A second call replaces the first's estimate only.
  static void Demarrer(uint32_t AEstimationTempsArret);
  // Running as a service: the host's flag, or before it exists the switch.
  static bool EstLance();
  // The start done: READY=1 (ignored once stopping or stopped).
  static void SetStatutDemarre();
  // The stop begun: STOPPING=1 with the wait (AAttenteMs, or the estimate when
  // 0), ignored when already stopping or stopped.
  static void SetStatutArretEnCours(uint32_t AAttenteMs = 0);
  // A text for the administrator (STATUS=), ignored once stopped.
  static void SignalerStatut(const QString& ATexte);
  static void SignalerRaisonArret(TypeRaisonArretServiceNT ARaison);
  static TypeRaisonArretServiceNT RaisonArret();
  // The application has ended: stopped, with the reason's text.
  static void SignalerFinApplicationAuServiceControlManager();
  // The exit status of the service (StatutSortieRaisonArret of the reason);
  // 0 for a plain process.
  static int StatutSortie();
  static TypeEtatHoteService Etat();
  // Forgets the host (tests; the program's end).
  static void Reinitialiser();
};

}  // namespace ks
