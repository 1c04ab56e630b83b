/*
 * Answers questions about the local network through C library calls and the /proc file system,
 * copying each result into Qt or standard types before the system's memory is released. Finding
 * the program behind a port takes two steps: the port gives a socket inode from the /proc/net
 * table, then the descriptors of the running processes are searched for a link to that inode. The
 * other functions are independent of one another.
 */
#include "network/plateforme/InfosReseau.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <mutex>

namespace ks {

bool NomHoteMachine(QString& ANom) {
  char nom[256] = {};
  // The last byte is held back so that the text stays zero-terminated even if the system fills the
  // whole length it was given.
  if (::gethostname(nom, sizeof nom - 1) != 0) return false;
  ANom = QString::fromLocal8Bit(nom);
  return true;
}

QString NomCanoniqueHote(const QString& AHote) {
  addrinfo demande{};
  demande.ai_family = AF_UNSPEC;
  demande.ai_flags = AI_CANONNAME;
  addrinfo* reponse = nullptr;
  if (::getaddrinfo(AHote.toLocal8Bit().constData(), nullptr, &demande, &reponse) != 0 || !reponse) return {};
  // The name belongs to the resolver's list, so it is copied before the list is freed. With
  // AI_CANONNAME the resolver sets it on the first entry, hence no walk through the list.
  QString canonique = reponse->ai_canonname ? QString::fromLocal8Bit(reponse->ai_canonname) : QString();
  ::freeaddrinfo(reponse);
  return canonique;
}

std::vector<uint32_t> AdressesIPv4Interfaces() {
  ifaddrs* liste = nullptr;
  if (::getifaddrs(&liste) != 0) return {};
  std::vector<uint32_t> externes;
  std::vector<uint32_t> bouclage;
  for (const ifaddrs* i = liste; i; i = i->ifa_next) {
    // An interface without an address has a null ifa_addr, so that test must come before the
    // family is read.
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
    const uint32_t adresse = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr;
    auto& groupe = (i->ifa_flags & IFF_LOOPBACK) ? bouclage : externes;
    // An interface may appear several times in the list; the linear search keeps the first
    // occurrence and so preserves the order within the group.
    if (std::find(groupe.begin(), groupe.end(), adresse) == groupe.end()) groupe.push_back(adresse);
  }
  ::freeifaddrs(liste);
  externes.insert(externes.end(), bouclage.begin(), bouclage.end());
  return externes;
}

bool LireTexteIPv4(const QByteArray& ATexte, uint32_t& AAdresse) {
  in_addr adresse{};
  if (::inet_aton(ATexte.constData(), &adresse) == 0) return false;
  AAdresse = adresse.s_addr;
  return true;
}

QString TexteIPv4(uint32_t AAdresse) {
  in_addr adresse{};
  adresse.s_addr = AAdresse;
  char texte[INET_ADDRSTRLEN] = {};
  ::inet_ntop(AF_INET, &adresse, texte, sizeof texte);
  return QString::fromLatin1(texte);
}

int32_t PortDuService(const QByteArray& ANom, const QByteArray& AProtocole) {
  // getservbyname answers a static record: one look-up at a time.
  static std::mutex verrouServices;
  const std::lock_guard<std::mutex> garde(verrouServices);
  const servent* service = ::getservbyname(ANom.constData(), AProtocole.constData());
  // s_port is in network order: on a little-endian machine port 80 is stored as 0x5000 and ntohs
  // turns it back into 80. The record is read while the lock is still held, since another look-up
  // may overwrite it.
  return service ? int32_t(ntohs(uint16_t(service->s_port))) : -1;
}

namespace {
// The inode of the first socket of /proc/net/<table> whose local port is
// APort (0 when none): lines "sl local_address rem_address st ... inode".
uint64_t InodeSocketIPv4(const QString& ATable, uint16_t APort) {
  QFile fichier(QStringLiteral("/proc/net/") + ATable);
  if (!fichier.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> lignes = fichier.readAll().split('\n');
  // Starts at 1 because the first line holds the column titles.
  for (qsizetype i = 1; i < lignes.size(); ++i) {
    // Columns are padded with spaces; simplified() reduces each run to one, which keeps the field
    // positions fixed: 1 is the local address, 9 the inode.
    const QList<QByteArray> champs = lignes[i].simplified().split(' ');
    if (champs.size() < 10) continue;
    const qsizetype deuxPoints = champs[1].indexOf(':');
    if (deuxPoints < 0) continue;
    bool lu = false;
    // The port is hexadecimal: "0100007F:1F90" gives 8080.
    const uint32_t port = champs[1].mid(deuxPoints + 1).toUInt(&lu, 16);
    if (!lu || port != APort) continue;
    return champs[9].toULongLong();
  }
  return 0;
}
}  // namespace

bool ProgrammeUtilisantPortIPv4(bool ATcp, uint16_t APort, QString& ANom) {
  const uint64_t inode = InodeSocketIPv4(ATcp ? QStringLiteral("tcp") : QStringLiteral("udp"), APort);
  if (inode == 0) return false;
  const QString cible = QStringLiteral("socket:[%1]").arg(inode);
  const QStringList processus = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& pid : processus) {
    bool numerique = false;
    // Keeps the process folders, whose names are numbers; entries such as "net" fail the
    // conversion.
    if (pid.toUInt(&numerique) == 0 || !numerique) continue;
    const QString dossierFd = QStringLiteral("/proc/%1/fd").arg(pid);
    // QDir::System is needed because a socket's link points to no existing file, and Qt lists such
    // broken links only with that filter.
    const QStringList descripteurs = QDir(dossierFd).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& fd : descripteurs) {
      // The link of a socket descriptor reads "socket:[inode]".
      char lien[64] = {};
      const QByteArray chemin = (dossierFd + QLatin1Char('/') + fd).toLocal8Bit();
      const ssize_t n = ::readlink(chemin.constData(), lien, sizeof lien - 1);
      // readlink adds no terminating zero, so the comparison uses the returned length n. For inode
      // 12345 the link must read exactly "socket:[12345]".
      if (n <= 0 || cible != QLatin1String(lien, n)) continue;
      // The exe link can be unreadable or absent, as for a kernel thread; the name then comes from
      // comm, trimmed of its final newline.
      QString nom = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid))).fileName();
      if (nom.isEmpty()) {
        QFile commande(QStringLiteral("/proc/%1/comm").arg(pid));
        if (commande.open(QIODevice::ReadOnly)) nom = QString::fromLocal8Bit(commande.readAll().trimmed());
      }
      if (nom.isEmpty()) return false;
      ANom = nom;
      return true;
    }
  }
  return false;
}

}  // namespace ks
