/*
 * Checks which source supplies the first password and which ones are refused, using temporary
 * files, a temporary output stream and a pipe. SansTerminal builds sources cut off from the
 * environment and terminal of the test run, and a test then adds just the source it studies. The
 * results are compared in clear through GetValeurEnClair. The recognition of the journal is tested
 * on its own, by changing JOURNAL_STREAM and putting it back.
 */
#include "controleur/MotDePasseInitial.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "core/objects/Exception.h"

namespace ks {
namespace {

// The mode is set by chmod after the file is closed, since the umask would narrow a mode given at
// creation. The path is returned so that the call can stand inside an assignment.
QString Ecrire(const QString& AChemin, const QByteArray& AOctets, mode_t AMode) {
  QFile f(AChemin);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(AOctets);
  f.close();
  ::chmod(QFile::encodeName(AChemin).constData(), AMode);
  return AChemin;
}

// The sources of a start with nobody at a terminal (the inputs are no terminal).
TSourcesMotDePasseInitial SansTerminal(FILE* ASortie) {
  TSourcesMotDePasseInitial sources;
  // The default comes from CREDENTIALS_DIRECTORY; cleared, so that a run under a service manager
  // gives the same results.
  sources.DossierCredentials.clear();
  // No descriptor is -1, so isatty answers no and the prompt is skipped even when the tests run
  // from a real terminal.
  sources.EntreeTerminal = -1;
  sources.SortieTerminal = -1;
  sources.SortieTirage = ASortie;
  // A fixed answer replaces the look at JOURNAL_STREAM, so a draw works even when the test's
  // output goes to the journal.
  sources.SortieEstLeJournal = [] { return false; };
  return sources;
}

// A file gives the first line; only its owner may read it, and it is not empty.
TEST(MotDePasseInitial, UnFichierQueSonProprietaireSeulLit) {
  QTemporaryDir dossier;
  struct TCas {
    const char* Nom;
    QByteArray Octets;
    mode_t Mode;
    const char* Attendu;  // nil: refused
  };
  // The two readable modes are refused by the check on the descriptor. The last case passes that
  // check and fails later, in Chiffrer, because its first line is empty.
  const TCas cas[] = {
      {"première ligne", "Premier mot\r\nautre\n", 0600, "Premier mot"},
      {"sans fin de ligne, espaces autour", "  sans fin  ", 0400, "sans fin"},
      {"lisible par le groupe", "Mot\n", 0640, nullptr},
      {"lisible par tous", "Mot\n", 0644, nullptr},
      {"vide", "\n", 0600, nullptr},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TSourcesMotDePasseInitial sources = SansTerminal(stdout);
    sources.Fichier = Ecrire(dossier.filePath(QStringLiteral("mdp")), c.Octets, c.Mode);
    if (c.Attendu) {
      EXPECT_EQ(ObtenirMotDePasseInitial(sources).GetValeurEnClair(), QString::fromUtf8(c.Attendu));
    } else {
      EXPECT_THROW(ObtenirMotDePasseInitial(sources), Exception);
    }
  }
  TSourcesMotDePasseInitial sources = SansTerminal(stdout);
  // The open fails. Had the search gone on instead, the draw would have succeeded and nothing
  // would be thrown.
  sources.Fichier = dossier.filePath(QStringLiteral("absent"));
  EXPECT_THROW(ObtenirMotDePasseInitial(sources), Exception);
  // A link is not followed.
  ASSERT_EQ(QFile::link(Ecrire(dossier.filePath(QStringLiteral("cible")), "Mot\n", 0600),
                        dossier.filePath(QStringLiteral("lien"))),
            true);
  // The target has a valid mode and owner, so only the link itself can cause the refusal.
  sources.Fichier = dossier.filePath(QStringLiteral("lien"));
  EXPECT_THROW(ObtenirMotDePasseInitial(sources), Exception);
}

// The service manager's credential, when there is no switch.
TEST(MotDePasseInitial, LeCredentialDuService) {
  QTemporaryDir dossier;
  Ecrire(dossier.filePath(QString::fromLatin1(NomCredentialMotDePasseInitial)), "Du service\n", 0400);
  TSourcesMotDePasseInitial sources = SansTerminal(stdout);
  sources.DossierCredentials = dossier.path();
  EXPECT_EQ(ObtenirMotDePasseInitial(sources).GetValeurEnClair(), QStringLiteral("Du service"));
  // The switch's file comes first.
  sources.Fichier = Ecrire(dossier.filePath(QStringLiteral("mdp")), "Du fichier\n", 0600);
  // The credential is still in its folder, so this proves the order of the two sources.
  EXPECT_EQ(ObtenirMotDePasseInitial(sources).GetValeurEnClair(), QStringLiteral("Du fichier"));
}

// Nobody to type it: drawn, shown once, but never to the journal.
TEST(MotDePasseInitial, TireEtMontreUneFoisHorsDuJournal) {
  FILE* sortie = std::tmpfile();
  ASSERT_NE(sortie, nullptr);
  const TypeMotDePasseChiffre tire = ObtenirMotDePasseInitial(SansTerminal(sortie));
  const QString clair = tire.GetValeurEnClair();
  EXPECT_EQ(clair.size(), TailleMotDePasseTire);
  // The position stands at the end after the write, and a stream open for both needs a
  // repositioning between writing and reading.
  std::rewind(sortie);
  char tampon[512] = {};
  const std::size_t lus = std::fread(tampon, 1, sizeof tampon - 1, sortie);
  std::fclose(sortie);
  const QString texte = QString::fromUtf8(tampon, qsizetype(lus));
  // Exactly one occurrence: the text enciphered is the one shown, and it is not repeated.
  EXPECT_EQ(texte.count(clair), 1) << texte.toStdString();
  // A second draw must differ, which a constant password would not.
  EXPECT_NE(ObtenirMotDePasseInitial(SansTerminal(stdout)).GetValeurEnClair(), clair);

  TSourcesMotDePasseInitial journal = SansTerminal(stdout);
  journal.SortieEstLeJournal = [] { return true; };
  EXPECT_THROW(ObtenirMotDePasseInitial(journal), Exception);
}

// JOURNAL_STREAM names the journal's stream by its device and inode.
TEST(MotDePasseInitial, LeJournalReconnuParSonFlux) {
  // A pipe gives a stream whose device and inode are known and differ from those of the standard
  // input.
  int tube[2];
  ASSERT_EQ(::pipe(tube), 0);
  struct stat etat {};
  ASSERT_EQ(::fstat(tube[1], &etat), 0);
  const QByteArray avant = qgetenv("JOURNAL_STREAM");
  qputenv("JOURNAL_STREAM", QByteArray::number(qulonglong(etat.st_dev)) + ':' + QByteArray::number(qulonglong(etat.st_ino)));
  EXPECT_TRUE(DescripteurEstLeJournal(tube[1]));
  EXPECT_FALSE(DescripteurEstLeJournal(STDIN_FILENO));
  // No colon here, so the parsing stops before any number is compared.
  qputenv("JOURNAL_STREAM", "n'importe quoi");
  EXPECT_FALSE(DescripteurEstLeJournal(tube[1]));
  // A null array means the variable was not set, which differs from set but empty; each state is
  // restored as it was.
  if (avant.isNull())
    qunsetenv("JOURNAL_STREAM");
  else
    qputenv("JOURNAL_STREAM", avant);
  ::close(tube[0]);
  ::close(tube[1]);
}

}  // namespace
}  // namespace ks
