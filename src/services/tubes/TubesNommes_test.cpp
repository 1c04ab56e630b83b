/*
 * Pins down the errno and text conversions, the mapping of pipe names to paths, the peer check and
 * the default settings. The peer check runs against the real account and group of the test
 * process, so no fixed user is needed. The settings are process-wide, which is why their test
 * resets them before reading.
 */
#include "services/tubes/TubesNommes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace ks {
namespace {

TEST(TubesNommes, LesErreursDuSystemeDeviennentLesCodesDesTubes) {
  struct Cas {
    int Errno;
    bool Connexion;
    uint32_t Code;
  };
  // EAGAIN appears twice because the connection flag alone changes its code. EPROTOTYPE stands for
  // the errnos without a case of their own, which keep their number under the cCodeTubeErrno bit.
  const Cas cas[] = {
      {0, false, ERROR_SUCCESS},
      {ENOENT, true, ERROR_FILE_NOT_FOUND},
      {ECONNREFUSED, true, ERROR_FILE_NOT_FOUND},
      {EADDRINUSE, false, ERROR_ACCESS_DENIED},
      {EACCES, true, ERROR_ACCESS_DENIED},
      {EBADF, false, ERROR_INVALID_HANDLE},
      {EPIPE, false, ERROR_BROKEN_PIPE},
      {ECONNRESET, false, ERROR_BROKEN_PIPE},
      {EAGAIN, true, ERROR_PIPE_BUSY},
      {EAGAIN, false, ERROR_IO_PENDING},
      {ENOTCONN, false, ERROR_PIPE_NOT_CONNECTED},
      {EMSGSIZE, false, ERROR_MORE_DATA},
      {EISCONN, true, ERROR_PIPE_CONNECTED},
      {EINPROGRESS, true, ERROR_IO_PENDING},
      {EPROTOTYPE, true, cCodeTubeErrno | EPROTOTYPE},
  };
  for (const Cas& c : cas) EXPECT_EQ(CodeTubeDepuisErrno(c.Errno, c.Connexion), c.Code) << c.Errno;
}

TEST(TubesNommes, LeTexteDUnCodeEstCeluiDuSysteme) {
  EXPECT_EQ(TexteCodeTube(ERROR_FILE_NOT_FOUND), QString::fromLocal8Bit(std::strerror(ENOENT)));
  EXPECT_EQ(TexteCodeTube(ERROR_BROKEN_PIPE), QString::fromLocal8Bit(std::strerror(EPIPE)));
  // An errno without a Windows twin keeps its own text.
  EXPECT_EQ(TexteCodeTube(CodeTubeDepuisErrno(EPROTOTYPE)), QString::fromLocal8Bit(std::strerror(EPROTOTYPE)));
  // 12345 is neither a listed code nor marked with cCodeTubeErrno, so it falls back to eight
  // hexadecimal digits.
  EXPECT_EQ(TexteCodeTube(12345), QStringLiteral("0x00003039"));
}

TEST(TubesNommes, UnNomDeTubeDevientUnCheminSousLeDossierDesTubes) {
  const QString dossier = QStringLiteral("/run/ks/pipe");
  EXPECT_EQ(CheminSocketTube(dossier, QStringLiteral("\\\\.\\pipe\\QuarnSolvane\\ServiceMiseAJour\\v1.0")),
            QStringLiteral("/run/ks/pipe/QuarnSolvane/ServiceMiseAJour/v1.0"));
  // Uppercase "PIPE" shows that the prefix is compared without regard to case.
  EXPECT_EQ(CheminSocketTube(dossier, QStringLiteral("\\\\.\\PIPE\\a")), QStringLiteral("/run/ks/pipe/a"));
  // Nothing leaves the folder, and no segment is empty.
  for (const char* nom : {"\\\\.\\pipe\\", "\\\\.\\pipe\\a\\..\\..\\etc", "\\\\.\\pipe\\a\\\\b", "\\\\.\\pipe\\a/b",
                          "\\\\.\\pipe\\.", "\\\\.\\pipe\\a\\"})
    EXPECT_TRUE(CheminSocketTube(dossier, QString::fromUtf8(nom)).isEmpty()) << nom;
  EXPECT_TRUE(CheminSocketTube(QString(), QStringLiteral("\\\\.\\pipe\\a")).isEmpty());
}

TEST(TubesNommes, SeulsLeCompteDuServiceEtLesAdministrateursSontDesPairs) {
  const uid_t moi = ::geteuid();
  const gid_t groupe = ::getegid();
  EXPECT_TRUE(PairTubeAutorise(moi, groupe, moi, {}));
  // Passing moi + 1 as the service account rules out the account match, so this and the next two
  // results depend on the groups alone.
  EXPECT_FALSE(PairTubeAutorise(moi, groupe, moi + 1, {}));
  EXPECT_TRUE(PairTubeAutorise(moi, groupe, moi + 1, {groupe}));
  // Here the primary group does not match either, which sends the check on to the group database;
  // it expects the account not to belong to that offset id.
  EXPECT_FALSE(PairTubeAutorise(moi, groupe, moi + 1, {gid_t(groupe + 4242)}));
}

TEST(TubesNommes, LesReglagesParDefautSontCeuxDuProcessus) {
  ReinitialiserReglagesTubes();
  // Checks just the ending, since the start depends on XDG_RUNTIME_DIR.
  EXPECT_TRUE(ReglagesTubes().Dossier.endsWith(QStringLiteral("/pipe")));
  EXPECT_EQ(ReglagesTubes().CompteService, ::geteuid());
  EXPECT_EQ(ReglagesTubes().TailleMaxMessage, int64_t(4) << 20);
}

}  // namespace
}  // namespace ks
