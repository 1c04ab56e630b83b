// The machine's system log: where the event journals report, and the
// syslog sink that reaches it.
//
// Threads: a sink belongs to the thread that uses it.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

// Event types of the system log.
inline constexpr uint32_t cTypeEvenementErreur = 0x0001;
inline constexpr uint32_t cTypeEvenementAvertissement = 0x0002;
inline constexpr uint32_t cTypeEvenementInformation = 0x0004;
inline constexpr uint32_t cTypeEvenementSuccesAudit = 0x0008;
inline constexpr uint32_t cTypeEvenementEchecAudit = 0x0010;

// Where the events of the system log go.
struct ISortieJournalSysteme : virtual IInterface {
  KS_INTERFACE(ISortieJournalSysteme, "{935E8BBE-0328-4D49-964F-03E7EC5385BE}")
  // Makes the log reachable for the source ANomSource; false when it is not now.
  virtual bool Ouvrir(const QString& ANomSource) = 0;
  // Reports one event (AMessage as its text); false when the log refused it.
  virtual bool Rapporter(uint32_t AEventType, uint32_t AMessageID, uint16_t ACategorie, const QString& AMessage) = 0;
  // Gives back what Ouvrir took.
  virtual void Fermer() = 0;

 protected:
  ~ISortieJournalSysteme() = default;
};

// The machine's syslog: one datagram per event on a local socket, in the
// traditional format "<PRI>Mmm dd hh:mm:ss source[pid]: text". Facility
// daemon; the audit types go to the private authorisation facility. Self-freeing.
class TSortieSyslog : public TObjetInterfacable, public virtual ISortieJournalSysteme {
  KS_CLASSE_DECLAREE(TSortieSyslog, TObjetInterfacable)
  KS_INTERFACES(ISortieJournalSysteme)
 public:
  explicit TSortieSyslog(const QString& ACheminSocket = QStringLiteral("/dev/log"));

  bool Ouvrir(const QString& ANomSource) override;
  bool Rapporter(uint32_t AEventType, uint32_t AMessageID, uint16_t ACategorie, const QString& AMessage) override;
  void Fermer() override;

 protected:
  void Destroy() override;

 private:
  QString FCheminSocket;
  QString FNomSource;
  int FSocket = -1;
};

}  // namespace ks
