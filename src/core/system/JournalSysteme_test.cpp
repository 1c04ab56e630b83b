/*
 * Plays the syslog daemon on a temporary socket and compares whole datagrams with the expected
 * text. A test clock fixes the time stamp, so only the process number varies from run to run. The
 * sink is tried before opening, while open and after its listener has gone.
 */
#include "core/system/JournalSysteme.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "core/testing/SystemeTest.h"

namespace ks {
namespace {

// A local datagram socket bound at AChemin, as the syslog daemon's; -1 when it cannot be made.
int Ecouter(const QString& AChemin) {
  const int s = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_un adresse{};
  adresse.sun_family = AF_UNIX;
  const QByteArray nom = QFile::encodeName(AChemin);
  if (s < 0 || std::size_t(nom.size()) >= sizeof adresse.sun_path) return -1;
  std::memcpy(adresse.sun_path, nom.constData(), std::size_t(nom.size()));
  // Binding creates the socket's file, which the sink then connects to.
  if (::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

TEST(JournalSysteme, UnDatagrammeParEvenementAvecLaPrioriteDeSonType) {
  QTemporaryDir dossier;
  const QString chemin = dossier.filePath("log");
  const int demon = Ecouter(chemin);
  ASSERT_GE(demon, 0);
  // A one-digit day makes the blank padding of the date visible.
  test::THorlogeTest horloge(QDateTime(QDate(2015, 2, 2), QTime(13, 45, 7)));
  DefinirHorloge(&horloge);
  // Puts the system clock back even when an ASSERT leaves the test early; declared after horloge,
  // it is destroyed first, so the installed clock never dangles.
  struct Restauration {
    ~Restauration() { DefinirHorloge(nullptr); }
  } restauration;

  Ptr<ISortieJournalSysteme> sortie = Nouveau<TSortieSyslog>(chemin);
  EXPECT_FALSE(sortie->Rapporter(cTypeEvenementErreur, 1, 0, "avant")) << "nothing is sent before Ouvrir";
  ASSERT_TRUE(sortie->Ouvrir("KsServeur "));
  // Expected numbers are facility times 8 plus severity: 10 * 8 + 6 = 86 for a successful audit.
  // The type 0x40 is unknown and counts as an error.
  const struct {
    uint32_t Type;
    const char* Priorite;  // facility daemon (3) or authpriv (10), then the severity
  } cas[] = {
      {cTypeEvenementErreur, "<27>"},       {cTypeEvenementAvertissement, "<28>"}, {cTypeEvenementInformation, "<30>"},
      {cTypeEvenementSuccesAudit, "<86>"},  {cTypeEvenementEchecAudit, "<84>"},    {0x40, "<27>"},
  };
  // The source was opened as "KsServeur " but appears without its blank.
  const QString entete = "Feb  2 13:45:07 KsServeur[" + QString::number(QCoreApplication::applicationPid()) + "]: ";
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Type);
    ASSERT_TRUE(sortie->Rapporter(c.Type, 12, 0, "Base\nOuverture"));
    char tampon[512];
    // Without waiting, a missing datagram fails the test instead of hanging it.
    const ssize_t n = ::recv(demon, tampon, sizeof tampon, MSG_DONTWAIT);
    ASSERT_GT(n, 0);
    // The line break stays inside the one datagram.
    EXPECT_EQ(QString::fromUtf8(tampon, qsizetype(n)), c.Priorite + entete + "Base\nOuverture");
  }
  sortie->Fermer();
  ::close(demon);
  EXPECT_FALSE(sortie->Ouvrir("KsServeur ")) << "nobody listens any more";
}

}  // namespace
}  // namespace ks
