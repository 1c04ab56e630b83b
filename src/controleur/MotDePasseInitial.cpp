/*
 * Obtains a first password by trying sources in a fixed order: a named file, a credential file,
 * two matching entries at a terminal, and last a random draw. The first source found present
 * decides alone: if it is refused or fails, an Exception goes up and the later ones are not tried.
 * Both files pass through the same guarded read, and every route ends in Chiffrer, which turns
 * down an empty text, enciphers the rest and wipes the clear copy it was given.
 */
#include "controleur/MotDePasseInitial.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/ChainesAleatoires.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The two %s take the path and then the system's reason, so a reworded message must keep both in
// that order.
KS_CHAINE_RESSOURCE(MotDePasseInitial, FichierIllisible, "Le fichier du mot de passe initial %s ne peut être lu : %s")
KS_CHAINE_RESSOURCE(MotDePasseInitial, FichierOuvert,
                    "Le fichier du mot de passe initial %s doit être un fichier de l'utilisateur du programme, lisible "
                    "par lui seul (mode 0600) : il est refusé")
KS_CHAINE_RESSOURCE(MotDePasseInitial, MotDePasseVide, "Le mot de passe initial de SPR ne peut être vide")
KS_CHAINE_RESSOURCE(MotDePasseInitial, Question, "Mot de passe initial de SPR : ")
KS_CHAINE_RESSOURCE(MotDePasseInitial, Confirmation, "Confirmez-le : ")
KS_CHAINE_RESSOURCE(MotDePasseInitial, Differents, "Les deux saisies diffèrent.\n")
KS_CHAINE_RESSOURCE(MotDePasseInitial, TropDEssais, "Le mot de passe initial de SPR n'a pas été confirmé")
KS_CHAINE_RESSOURCE(MotDePasseInitial, Tire,
                    "KsControleur: mot de passe initial de SPR (affiché une seule fois, notez-le) : %s\n")
KS_CHAINE_RESSOURCE(MotDePasseInitial, JournalSeul,
                    "Aucun mot de passe initial de SPR n'est donné (ni fichier, ni credential \"%s\", ni terminal) et "
                    "le journal du système seul le verrait : il n'est pas tiré")

namespace {

constexpr int cEssaisSaisie = 3;
// Bytes, not characters: the limit of one file read and also of one line typed at the terminal.
// Anything longer is cut there without an error.
constexpr qsizetype cTailleMaxFichier = 4096;

// Wipes the bytes, then empties them.
void Effacer(QByteArray& AOctets) { EffacerOctetsClairs(AOctets); }

// The first line of AOctets, without its end of line, trimmed.
QString PremiereLigne(const QByteArray& AOctets) {
  // "Premier mot\r\nautre\n" has its '\n' at index 12, so 12 bytes are kept and the '\r' then
  // goes, which leaves 11. Without any '\n' the whole buffer is the line.
  qsizetype fin = AOctets.indexOf('\n');
  if (fin < 0) fin = AOctets.size();
  QByteArray ligne = AOctets.left(fin);
  if (ligne.endsWith('\r')) ligne.chop(1);
  QString texte = QString::fromUtf8(ligne).trimmed();
  Effacer(ligne);
  return texte;
}

// The password of a file that only its owner, this program's user, may read.
QString LireFichierProtege(const QString& AChemin) {
  const QByteArray chemin = QFile::encodeName(AChemin);
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link. O_NONBLOCK
  // keeps a named pipe from holding the start until a writer comes; the S_ISREG test then refuses
  // it.
  const int fd = ::open(chemin.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) throw Exception(Format(MotDePasseInitial_RS_FichierIllisible(), AChemin, QString::fromLocal8Bit(std::strerror(errno))));
  struct stat etat {};
  // The checks use the open descriptor and not the path, so they concern the very file that is
  // read below, even if the name is moved meanwhile. The mask 077 keeps the group and other bits:
  // 0640 leaves 040 and is refused, 0600 and 0400 leave 0.
  if (::fstat(fd, &etat) != 0 || !S_ISREG(etat.st_mode) || etat.st_uid != ::geteuid() || (etat.st_mode & 077) != 0) {
    ::close(fd);
    throw Exception(Format(MotDePasseInitial_RS_FichierOuvert(), AChemin));
  }
  // Taken at full size at once: a buffer that grew during the reading could leave clear bytes
  // behind in the memory it gave up.
  QByteArray octets(cTailleMaxFichier, Qt::Uninitialized);
  qsizetype lus = 0;
  while (lus < octets.size()) {
    // A read may give fewer bytes than asked, so the next one goes on at offset lus. One that a
    // signal broke off is tried again.
    const ssize_t n = ::read(fd, octets.data() + lus, std::size_t(octets.size() - lus));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lus += n;
  }
  ::close(fd);
  octets.truncate(lus);
  QString texte = PremiereLigne(octets);
  Effacer(octets);
  return texte;
}

// One line typed on the terminal without echo. The echo goes off (what was
// typed before is dropped) before the question shows: an answer typed as
// soon as it shows is never dropped with it.
QString Saisir(int AEntree, int ASortie, const QString& AQuestion) {
  // tcgetattr succeeds only on a terminal. For another kind of input the line is still read, but
  // no settings are changed or put back.
  termios avant {};
  const bool terminal = ::tcgetattr(AEntree, &avant) == 0;
  if (terminal) {
    termios sansEcho = avant;
    sansEcho.c_lflag &= ~tcflag_t(ECHO);
    ::tcsetattr(AEntree, TCSAFLUSH, &sansEcho);
  }
  const QByteArray question = AQuestion.toUtf8();
  [[maybe_unused]] ssize_t ecrits = ::write(ASortie, question.constData(), std::size_t(question.size()));
  QByteArray ligne;
  char c = 0;
  while (ligne.size() < cTailleMaxFichier) {
    // One byte at a time, so that nothing after the end of line is taken from the descriptor.
    const ssize_t n = ::read(AEntree, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || c == '\n') break;
    ligne.append(c);
  }
  // When the loop stops at the size limit, c still holds a character of the password.
  c = 0;
  // Every path after the echo went off must come through here, or the terminal stays mute. The
  // flush also drops what was typed past the line.
  if (terminal) ::tcsetattr(AEntree, TCSAFLUSH, &avant);
  ecrits = ::write(ASortie, "\n", 1);
  QString texte = PremiereLigne(ligne);
  Effacer(ligne);
  return texte;
}

// Takes a reference so that the caller's own text is wiped, not a copy. As PremiereLigne trims, a
// line made of spaces alone arrives empty and is refused here.
TypeMotDePasseChiffre Chiffrer(QString& AClair) {
  if (AClair.isEmpty()) throw Exception(MotDePasseInitial_RS_MotDePasseVide());
  TypeMotDePasseChiffre valeur;
  valeur.SetValeurEnClair(AClair);
  EffacerTexteClair(AClair);
  return valeur;
}

}  // namespace

// The variable holds "device:inode" in decimal: "9:4321" gives 9 and 4321. Unset, without a colon
// or with nothing before it, it names no stream and the answer is false.
bool DescripteurEstLeJournal(int ADescripteur) {
  const QByteArray flux = qgetenv("JOURNAL_STREAM");
  const qsizetype deuxPoints = flux.indexOf(':');
  if (deuxPoints <= 0) return false;
  bool ok1 = false, ok2 = false;
  const qulonglong peripherique = flux.left(deuxPoints).toULongLong(&ok1);
  const qulonglong noeud = flux.mid(deuxPoints + 1).toULongLong(&ok2);
  struct stat etat {};
  // Both numbers must match, since an inode number is unique only within its device.
  return ok1 && ok2 && ::fstat(ADescripteur, &etat) == 0 && qulonglong(etat.st_dev) == peripherique &&
         qulonglong(etat.st_ino) == noeud;
}

QString TirerMotDePasse(int ATaille) {
  TypesPwdChar classes;
  classes.Inclure(TypePwdChar::tcNum);
  classes.Inclure(TypePwdChar::tcLet);
  return TCustomCodage::GetRandomString(ATaille, false, classes, {});
}

TypeMotDePasseChiffre ObtenirMotDePasseInitial(const TSourcesMotDePasseInitial& ASources) {
  if (!ASources.Fichier.isEmpty()) {
    QString clair = LireFichierProtege(ASources.Fichier);
    return Chiffrer(clair);
  }
  if (!ASources.DossierCredentials.isEmpty()) {
    const QString chemin = QDir(ASources.DossierCredentials).filePath(QString::fromLatin1(NomCredentialMotDePasseInitial));
    // Tested first because a credentials folder without this name is no error: the search goes on
    // to the terminal. A credential that exists but is refused does raise.
    if (QFileInfo::exists(chemin)) {
      QString clair = LireFichierProtege(chemin);
      return Chiffrer(clair);
    }
  }
  if (::isatty(ASources.EntreeTerminal) && ::isatty(ASources.SortieTerminal)) {
    for (int essai = 0; essai < cEssaisSaisie; ++essai) {
      QString premier = Saisir(ASources.EntreeTerminal, ASources.SortieTerminal,
                               ASources.Question.isEmpty() ? MotDePasseInitial_RS_Question() : ASources.Question);
      // An empty first entry uses up one of the three tries and asks for no confirmation.
      if (premier.isEmpty()) continue;
      QString second = Saisir(ASources.EntreeTerminal, ASources.SortieTerminal, MotDePasseInitial_RS_Confirmation());
      const bool pareils = premier == second;
      EffacerTexteClair(second);
      if (pareils) return Chiffrer(premier);
      EffacerTexteClair(premier);
      const QByteArray message = MotDePasseInitial_RS_Differents().toUtf8();
      [[maybe_unused]] const ssize_t ecrits =
          ::write(ASources.SortieTerminal, message.constData(), std::size_t(message.size()));
    }
    // A terminal where nobody confirmed a password ends the search; it does not lead to a drawn
    // one.
    throw Exception(MotDePasseInitial_RS_TropDEssais());
  }
  // Nobody to type it: drawn and shown once, but never to the journal.
  const bool journal = ASources.SortieEstLeJournal ? ASources.SortieEstLeJournal()
                                                   : DescripteurEstLeJournal(::fileno(ASources.SortieTirage));
  // Refused before the draw, so no password exists yet that could be written.
  if (journal)
    throw Exception(Format(MotDePasseInitial_RS_JournalSeul(), QString::fromLatin1(NomCredentialMotDePasseInitial)));
  QString clair = TirerMotDePasse();
  QByteArray texte = Format(MotDePasseInitial_RS_Tire(), clair).toUtf8();
  std::fwrite(texte.constData(), 1, std::size_t(texte.size()), ASources.SortieTirage);
  // Flushed now, as a redirected stream could otherwise hold the line back in its buffer while the
  // program runs on.
  std::fflush(ASources.SortieTirage);
  Effacer(texte);
  return Chiffrer(clair);
}

}  // namespace ks
