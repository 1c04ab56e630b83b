// The end points of a pipe channel: what the channel's thread opens, learns
// new connections from, and closes, without knowing which end it holds.
//
//  - TPointDAttacheServeurTubesNommes, the server end: listens on a pipe name
//    and accepts any number of clients up to its instance count;
//  - TPointDAttacheClientTubeNomme, the client end: opens an existing pipe and
//    yields exactly one connection.
//
// A connection is a canal: a machine word naming the socket, unique in the
// process (a closed canal's number never comes back, even when the system
// reuses its descriptor); cCanalAucun stands for no connection.
//
// Every operation answers a Windows code (TubesNommes.h), 0 for success, and
// never raises. The server end takes the first instance of its name on the
// machine: a second server end on a name in use fails with
// ERROR_ACCESS_DENIED. Its instance count counts the listening instance: with
// n instances, n - 1 clients are served together; a client beyond them, or one
// whose account may not speak to the pipe, is closed at once with
// ERROR_PIPE_BUSY or ERROR_ACCESS_DENIED, and the end point goes on listening.
// The pipe's files are never world-accessible (TubesNommes.h), whatever a
// caller would ask: an end point takes no security text.
//
// Threads: made on the main thread (it copies the pipe settings then), then
// used by one channel thread at a time; it holds no lock.
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <mutex>
#include <sys/types.h>

#include "core/objects/Interface.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

using TCanal = uintptr_t;
inline constexpr TCanal cCanalAucun = ~TCanal(0);
// The socket descriptor of a canal (-1 for cCanalAucun).
int DescripteurCanal(TCanal ACanal);
// A new canal for the socket ADescripteur.
TCanal NouveauCanal(int ADescripteur);

// Open modes and pipe modes of the server end, read modes of the client end.
inline constexpr uint32_t PIPE_ACCESS_DUPLEX = 0x00000003;
inline constexpr uint32_t FILE_FLAG_FIRST_PIPE_INSTANCE = 0x00080000;
inline constexpr uint32_t FILE_FLAG_OVERLAPPED = 0x40000000;
inline constexpr uint32_t PIPE_TYPE_MESSAGE = 0x00000004;
inline constexpr uint32_t PIPE_READMODE_MESSAGE = 0x00000002;
inline constexpr uint32_t GENERIC_READ_WRITE = 0xC0000000;

struct IPointDAttacheCanauxCommunication : virtual IInterface {
  KS_INTERFACE(IPointDAttacheCanauxCommunication, "{3BF4F716-62F5-494E-9483-8BD4B769A426}")
  // Server: starts listening. Client: connects to the pipe.
  virtual uint32_t Ouvrir() = 0;
  // Closes the listening socket (server) or what the client end still holds.
  virtual uint32_t Fermer() = 0;
  // The descriptor that becomes readable when a connection waits, or -1 when
  // the end point accepts no more connections.
  virtual int EvenementConnexion() = 0;
  // Same as Fermer: no more connections are accepted.
  virtual uint32_t ArreterAttenteConnexion() = 0;
  // Takes the waiting connection into ACanal (cCanalAucun when there is none
  // or it was refused).
  virtual uint32_t AccepterConnexion(TCanal& ACanal) = 0;
  // Closes ACanal (nothing for cCanalAucun).
  virtual uint32_t DeconnecterCanal(TCanal ACanal) = 0;
  // True when the pipe carries whole messages (no framing).
  virtual bool EnModeMessage() = 0;

 protected:
  ~IPointDAttacheCanauxCommunication() = default;
};

class TPointDAttacheServeurTubesNommes : public TObjetInterfacable, public virtual IPointDAttacheCanauxCommunication {
  KS_CLASSE_DECLAREE(TPointDAttacheServeurTubesNommes, TObjetInterfacable)
  KS_INTERFACES(IPointDAttacheCanauxCommunication)
 public:
  // The values are those of the pipe's creation; the buffer sizes and the
  // default time-out are kept for the callers but sockets do not use them.
  TPointDAttacheServeurTubesNommes(QString ANomTube, uint32_t AModeOuverture, uint32_t AModeTube,
                                   uint32_t AInstancesMax, uint32_t ATailleTamponSortie,
                                   uint32_t ATailleTamponEntree, uint32_t ADelaiParDefaut);

  uint32_t Ouvrir() override;
  uint32_t Fermer() override;
  int EvenementConnexion() override { return FEcoute; }
  uint32_t ArreterAttenteConnexion() override { return Fermer(); }
  uint32_t AccepterConnexion(TCanal& ACanal) override;
  uint32_t DeconnecterCanal(TCanal ACanal) override;
  bool EnModeMessage() override { return (FModeTube & PIPE_TYPE_MESSAGE) != 0; }

  // The socket path of the pipe (empty for an incorrect name).
  const QString& CheminSocket() const { return FChemin; }
  // The clients connected now.
  int NombreCanaux() const { return int(FCanaux.size()); }

 protected:
  void Destroy() override;

 private:
  QString FNomTube;
  uint32_t FModeOuverture;
  uint32_t FModeTube;
  uint32_t FInstancesMax;
  uint32_t FTailleTamponSortie;
  uint32_t FTailleTamponEntree;
  uint32_t FDelaiParDefaut;
  QString FChemin;
  uid_t FCompteService;
  QList<gid_t> FGroupesAdministrateurs;
  int FEcoute = -1;
  int FVerrou = -1;
  QSet<TCanal> FCanaux;
};

// The client end. A client end that names the accounts it trusts checks
// the server end it reached (SO_PEERCRED of the connected socket, the
// account that made the listening socket): any other account is closed at
// once, Ouvrir answers ERROR_ACCESS_DENIED and the refusal is kept for the
// main thread (PrendreServeurRefuse).
class TPointDAttacheClientTubeNomme : public TObjetInterfacable, public virtual IPointDAttacheCanauxCommunication {
  KS_CLASSE_DECLAREE(TPointDAttacheClientTubeNomme, TObjetInterfacable)
  KS_INTERFACES(IPointDAttacheCanauxCommunication)
 public:
  // AModeLecture with PIPE_READMODE_MESSAGE: a message-mode pipe. Under the
  // pipes' folder, any server end.
  TPointDAttacheClientTubeNomme(QString ANomTube, uint32_t AAccesDemande, uint32_t AModeLecture);
  // The same under ADossier, accepting only the server ends of the accounts
  // AComptesServeur.
  TPointDAttacheClientTubeNomme(QString ANomTube, uint32_t AAccesDemande, uint32_t AModeLecture,
                                const QString& ADossier, QList<uid_t> AComptesServeur);

  // The socket path of the pipe (empty for an incorrect name).
  const QString& CheminSocket() const { return FChemin; }
  // The last server end refused since the previous call: its account and
  // process; false when none was. Any thread.
  bool PrendreServeurRefuse(uid_t& AUid, pid_t& APid);

  uint32_t Ouvrir() override;
  uint32_t Fermer() override;
  int EvenementConnexion() override { return FEvenement; }
  uint32_t ArreterAttenteConnexion() override { return Fermer(); }
  uint32_t AccepterConnexion(TCanal& ACanal) override;
  uint32_t DeconnecterCanal(TCanal ACanal) override;
  bool EnModeMessage() override { return (FModeLecture & PIPE_READMODE_MESSAGE) != 0; }

 protected:
  void Destroy() override;

 private:
  QString FNomTube;
  uint32_t FAccesDemande;
  uint32_t FModeLecture;
  QString FChemin;
  int FEvenement = -1;
  int FTube = -1;
  bool FVerifierServeur = false;
  QList<uid_t> FComptesServeur;
  std::mutex FVerrouRefus;
  bool FRefuse = false;  // under FVerrouRefus, with the two below
  uid_t FUidRefuse = 0;
  pid_t FPidRefuse = 0;
};

// The ends the program opens.
// The update service's pipe: client end, message mode, in the machine's
// folder of the pipe settings, accepting the server ends of root and of the
// update service's account alone.
inline constexpr char16_t cNomTubeServiceMiseAJour[] = u"\\\\.\\pipe\\QuarnSolvane\\ServiceMiseAJour\\v1.0";
Ptr<IPointDAttacheCanauxCommunication> PointDAttacheServiceMiseAJour();
// The remote administration's own pipe, named by four texts: server end, byte
// mode, at most 255 instances.
Ptr<IPointDAttacheCanauxCommunication> PointDAttacheAdministration(const QString& A1, const QString& A2,
                                                                   const QString& A3, const QString& A4);
// The declaration pipe of an administration program, named by three texts and
// the four numbers of its version: client end, byte mode.
Ptr<IPointDAttacheCanauxCommunication> PointDAttacheDeclaration(const QString& A1, const QString& A2,
                                                                const QString& A3, const int32_t (&AVersion)[4]);

}  // namespace ks
