#include "core/application/UtilitairesProcessus.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/application/DossiersSpeciaux.h"
#include "core/application/TraitementsDifferes.h"
#include "core/objects/ChainesRessources.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Fichiers.h"
#include "core/system/Hachage.h"
#include "core/system/Horloge.h"

extern char** environ;

namespace ks {

KS_CHAINE_RESSOURCE(UtilitairesProcessus, EchecAssertion, "Echec de l'assertion")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, AssertionNonValideTrace, "Assertion non valide %1(%2) :%3")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, LieuAssertion, "%1 (ligne %2)")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, AucunMessage, "(Aucun message)")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, AssertionNonValide, "Assertion non valide : ")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, ConfirmerDesactivationAssertion, "Etes vous certains de vouloir désactiver cette assertion ?\r\n\r\n%1\r\nLigne : %2")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, Detail, "\r\n\r\nDétail :")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, BoutonArreter, "Arrêter (INT3)")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, BoutonContinuer, "Continuer")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, BoutonToujoursIgnorer, "Tjs ignorer")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, RevenirEcranPrecedent, "\r\n\r\n(Cliquez sur \"Non\" pour revenir à l'écran précédent)")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, Confirmation, "Confirmation")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, OperationImpossible, "Opération impossible")
KS_CHAINE_RESSOURCE(UtilitairesProcessus, AucunDebugger,
                    "Aucun débugger n'a été détecté.\r\nVeuiller attacher un debugger au processus actuel.\r\n\r\n%1 (%2)")

namespace utilitaires_processus {

// The lock files of the names this process holds: open until the process
// ends (closing one would give its name away).
std::vector<int>& HandlesInstancesTenues() {
  static std::vector<int> handles;
  return handles;
}
std::mutex& VerrouInstances() {
  static std::mutex verrou;
  return verrou;
}

// A file name for an instance name: percent-encoded, or its SHA-256 when
// that would be too long for a file name.
QString NomFichierInstance(const QString& ANom) {
  QString nom = QString::fromLatin1(QUrl::toPercentEncoding(ANom));
  if (nom.size() > 200) nom = QString::fromLatin1(HacherSHA256Chaine(ANom).toHex());
  return QStringLiteral("Instance_") + nom;
}

std::mutex& VerrouBoite() {
  static std::mutex verrou;
  return verrou;
}
TBoiteMessage& BoiteMessage() {
  static TBoiteMessage boite;
  return boite;
}

// Nested assertion questions (the outermost one would freeze the other
// threads where a process can suspend its threads safely).
std::atomic<int> NiveauQuestionsAssertion{0};

std::mutex& VerrouAssertionsIgnorees() {
  static std::mutex verrou;
  return verrou;
}
std::set<uintptr_t>& AssertionsIgnorees() {
  static std::set<uintptr_t> adresses;
  return adresses;
}

void GestionnaireAssertionStandard(const QString& AMessage, const QString& AFichier, int32_t ALigne, uintptr_t) {
  const QString message = AMessage.isEmpty() ? UtilitairesProcessus_RS_EchecAssertion() : AMessage;
  throw EAssertionFailed(QStringLiteral("%1 (%2, ligne %3)").arg(message, AFichier).arg(ALigne));
}

std::atomic<TGestionnaireAssertion> GestionnaireAssertionCourant{&GestionnaireAssertionStandard};
std::atomic<TGestionnaireAssertion> GestionnaireAssertionPrecedent{nullptr};

void ArreterDansDebugger() {
  if (DebuggerPresent()) ::raise(SIGTRAP);
}

// Starts the program AFichier with AArguments; its pid, or -1.
pid_t Demarrer(const QString& AFichier, const QStringList& AArguments, const QString& ADossier) {
  std::vector<QByteArray> arguments{QFile::encodeName(AFichier)};
  for (const QString& argument : AArguments) arguments.push_back(QFile::encodeName(argument));
  std::vector<char*> argv;
  for (QByteArray& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  const QByteArray dossier = QFile::encodeName(ADossier);
  if (!ADossier.isEmpty() && posix_spawn_file_actions_addchdir_np(&actions, dossier.constData()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  pid_t pid = -1;
  const int erreur = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return erreur == 0 ? pid : -1;
}

// The exit code of a status of waitpid.
uint32_t CodeSortie(int AStatut) {
  if (WIFEXITED(AStatut)) return uint32_t(WEXITSTATUS(AStatut));
  if (WIFSIGNALED(AStatut)) return 128u + uint32_t(WTERMSIG(AStatut));
  return 0;
}

// Whether the program has ended (then reaped, its exit code in ACode).
bool Termine(pid_t APid, uint32_t& ACode) {
  int statut = 0;
  pid_t r;
  do r = ::waitpid(APid, &statut, WNOHANG);
  while (r < 0 && errno == EINTR);
  if (r != APid) return false;
  ACode = CodeSortie(statut);
  return true;
}

// A program left running is reaped by a thread of its own when it ends, so
// that it leaves no zombie behind.
void RecolterPlusTard(pid_t APid) {
  std::thread([APid] {
    int statut;
    while (::waitpid(APid, &statut, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// Waits up to ADelaiMs (-1: no limit) for the end of the program behind
// APidfd, or for AArret; True when the program ended.
bool AttendreFin(int APidfd, int AArret, int ADelaiMs) {
  pollfd attentes[2] = {{APidfd, POLLIN, 0}, {AArret, POLLIN, 0}};
  const int nombre = AArret >= 0 ? 2 : 1;
  int r;
  do r = ::poll(attentes, nombre, ADelaiMs);
  while (r < 0 && errno == EINTR);
  return r > 0 && (attentes[0].revents & POLLIN);
}

// A value of a desktop entry: its line breaks and backslashes escaped.
QString ValeurEntreeBureau(const QString& AValeur) {
  QString valeur;
  for (QChar c : AValeur) {
    if (c == u'\\')
      valeur += QStringLiteral("\\\\");
    else if (c == u'\n')
      valeur += QStringLiteral("\\n");
    else if (c == u'\r')
      valeur += QStringLiteral("\\r");
    else if (c == u'\t')
      valeur += QStringLiteral("\\t");
    else
      valeur += c;
  }
  return valeur;
}

// One argument of the Exec key: quoted, with '"', '`', '$' and '\' escaped,
// and '%' doubled (field codes).
QString ArgumentExec(const QString& AArgument) {
  QString argument = QStringLiteral("\"");
  for (QChar c : AArgument) {
    if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') argument += u'\\';
    if (c == u'%') argument += u'%';
    argument += c;
  }
  return argument + u'"';
}

}  // namespace utilitaires_processus

// ---------------------------------------------------------------------------

QString DossierInstances() {
  const QString racine = TRacineDonnees::RacineCommune();
  if (racine.isEmpty()) return {};
  return racine + QStringLiteral("/Instances/");
}

QString FichierInstance(const QString& ANom) {
  const QString nom = ANom.isEmpty() ? QFileInfo(CheminExecutable()).completeBaseName() : ANom;
  const QString dossier = DossierInstances();
  return dossier.isEmpty() ? QString() : dossier + utilitaires_processus::NomFichierInstance(nom);
}

TypeReservationInstance ReserverNomInstance(const QString& ANom) {
  using R = TypeReservationInstance;
  const QString dossier = DossierInstances();
  if (dossier.isEmpty() || !CreerDossierProtege(dossier)) return R::FichierControleIncorrect;
  const QByteArray chemin = QFile::encodeName(FichierInstance(ANom));
  // The lock file holds nothing: only its lock matters, and a crash gives it
  // back with the process. Never followed, never waited on (a pipe planted
  // there opens at once and is refused below).
  const int handle = ::open(chemin.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0660);
  if (handle < 0)
    return errno == EACCES || errno == EPERM ? R::TenueAilleurs  // another account's name
                                             : R::FichierControleIncorrect;
  struct stat etat = {};
  if (::fstat(handle, &etat) != 0 || !S_ISREG(etat.st_mode)) {
    ::close(handle);
    return R::FichierControleIncorrect;
  }
  struct flock verrou = {};
  verrou.l_type = F_WRLCK;
  verrou.l_whence = SEEK_SET;
  if (::fcntl(handle, F_OFD_SETLK, &verrou) != 0) {
    const int erreur = errno;
    ::close(handle);
    return erreur == EAGAIN || erreur == EACCES ? R::TenueAilleurs : R::FichierControleIncorrect;
  }
  std::lock_guard<std::mutex> garde(utilitaires_processus::VerrouInstances());
  utilitaires_processus::HandlesInstancesTenues().push_back(handle);
  return R::Reservee;
}

bool InstanceDejaLancee(const QString& ANom, const QString& AClasseFenetre) {
  (void)AClasseFenetre;  // no window to bring forward
  return ReserverNomInstance(ANom) == TypeReservationInstance::TenueAilleurs;
}

void TraiterMessagesEnAttente() {
  while (TBouclePrincipale::TraiterUnMessage()) {
  }
}

QString TexteCompletResultat(IResultat* AResultat) {
  if (!AResultat) return {};
  if (AResultat->GetTousLesResultats().empty()) return AResultat->GetMessage();
  const QString details = MessageResultatComplet(AResultat, false, QStringLiteral("\r\n"));
  // MessageResultatComplet begins with the result's own message.
  return AResultat->GetMessage() + UtilitairesProcessus_RS_Detail() + details.mid(AResultat->GetMessage().size());
}

TBoiteMessage DefinirBoiteMessage(TBoiteMessage AGestionnaire) {
  std::lock_guard<std::mutex> garde(utilitaires_processus::VerrouBoite());
  TBoiteMessage ancien = std::move(utilitaires_processus::BoiteMessage());
  utilitaires_processus::BoiteMessage() = std::move(AGestionnaire);
  return ancien;
}

int32_t AfficherMessageAvecBoutons(const QString& ATitre, const QString& ATexte, uint32_t AStyle,
                                   const TypeNomsBoutons& ABoutons) {
  TBoiteMessage boite;
  {
    std::lock_guard<std::mutex> garde(utilitaires_processus::VerrouBoite());
    boite = utilitaires_processus::BoiteMessage();
  }
  if (!boite) return cReponseNon;
  return boite(ATitre, ATexte, AStyle, ABoutons);
}

int32_t AfficherMessageAvecBoutons(const QString& ATitre, const QString& ATexte, uint32_t AStyle) {
  return AfficherMessageAvecBoutons(ATitre, ATexte, AStyle, TypeNomsBoutons{});
}

int32_t DemanderActionAssertion(const QString& ATitre, const QString& ATexte, const QString& AConfirmation) {
  struct TNiveau {
    TNiveau() { ++utilitaires_processus::NiveauQuestionsAssertion; }
    ~TNiveau() { --utilitaires_processus::NiveauQuestionsAssertion; }
  } niveau;
  TypeNomsBoutons boutons;
  boutons.Noms[cReponseOui - 1] = UtilitairesProcessus_RS_BoutonArreter();
  boutons.Noms[cReponseNon - 1] = UtilitairesProcessus_RS_BoutonContinuer();
  boutons.Noms[cReponseAnnuler - 1] = UtilitairesProcessus_RS_BoutonToujoursIgnorer();
  for (;;) {
    const int32_t reponse =
        AfficherMessageAvecBoutons(ATitre, ATexte, cBoiteOuiNonAnnuler | cBoiteIconeErreur, boutons);
    if (reponse == cReponseAnnuler) {
      const QString question =
          AConfirmation + UtilitairesProcessus_RS_RevenirEcranPrecedent();
      if (AfficherMessageAvecBoutons(UtilitairesProcessus_RS_Confirmation(), question, cBoiteOuiNon | cBoiteIconeQuestion) ==
          cReponseOui)
        return cAssertionIgnorer;
    } else if (reponse == cReponseOui) {
      if (DebuggerPresent()) return cAssertionArreter;
      AfficherMessageAvecBoutons(UtilitairesProcessus_RS_OperationImpossible(),
                                 UtilitairesProcessus_RS_AucunDebugger()
                                     .arg(QFileInfo(CheminExecutable()).fileName())
                                     .arg(::getpid()),
                                 cBoiteOK | cBoiteIconeErreur);
    } else {
      return cAssertionContinuer;
    }
  }
}

void EchecAssertion(const QString& AMessage, const QString& AFichier, int32_t ALigne, uintptr_t AAdresse) {
  utilitaires_processus::GestionnaireAssertionCourant.load()(AMessage, AFichier, ALigne, AAdresse);
}

TGestionnaireAssertion DefinirGestionnaireAssertion(TGestionnaireAssertion AGestionnaire) {
  return utilitaires_processus::GestionnaireAssertionCourant.exchange(
      AGestionnaire ? AGestionnaire : &utilitaires_processus::GestionnaireAssertionStandard);
}

void IntercepteurAssert(const QString& AMessage, const QString& ANomFichier, int32_t ANumeroLigne,
                        uintptr_t AAdresse) {
  using namespace utilitaires_processus;
  switch (OptionsLibrairies.assertions.asm_int_3) {
    case TypeOptionAssert::cAssertStd: {
      const TGestionnaireAssertion sauve = GestionnaireAssertionPrecedent.load();
      (sauve ? sauve : &GestionnaireAssertionStandard)(AMessage, ANomFichier, ANumeroLigne, AAdresse);
      return;
    }
    case TypeOptionAssert::cAssertDialogue: {
      {
        std::lock_guard<std::mutex> garde(VerrouAssertionsIgnorees());
        if (AssertionsIgnorees().count(AAdresse)) return;
      }
      if (DebuggerPresent())
        std::fprintf(stderr, "%s\n",
                     UtilitairesProcessus_RS_AssertionNonValideTrace()
                         .arg(ANomFichier)
                         .arg(ANumeroLigne)
                         .arg(AMessage)
                         .toLocal8Bit()
                         .constData());
      const QString lieu =
          UtilitairesProcessus_RS_LieuAssertion().arg(QFileInfo(ANomFichier).fileName()).arg(ANumeroLigne);
      QString texteMessage = AMessage;
      QString titre = UtilitairesProcessus_RS_AssertionNonValide() + lieu;
      if (AMessage.trimmed().isEmpty())
        texteMessage = UtilitairesProcessus_RS_AucunMessage();
      else if (AMessage == QLatin1String("Echec de l'assertion"))
        titre = AMessage;
      const QString texte = lieu + QStringLiteral("\r\n\r\n") + texteMessage;
      const QString confirmation =
          UtilitairesProcessus_RS_ConfirmerDesactivationAssertion().arg(ANomFichier).arg(ANumeroLigne);
      const int32_t action = DemanderActionAssertion(titre, texte, confirmation);
      if (action == cAssertionIgnorer) {
        std::lock_guard<std::mutex> garde(VerrouAssertionsIgnorees());
        AssertionsIgnorees().insert(AAdresse);
      } else if (action == cAssertionArreter) {
        ArreterDansDebugger();
      }
      return;
    }
    default:
      ArreterDansDebugger();
      return;
  }
}

void InstallerIntercepteurAssert() {
  using namespace utilitaires_processus;
  {
    std::lock_guard<std::mutex> garde(VerrouAssertionsIgnorees());
    AssertionsIgnorees().clear();
  }
  if (GestionnaireAssertionPrecedent.load()) return;
  GestionnaireAssertionPrecedent.store(GestionnaireAssertionCourant.exchange(&IntercepteurAssert));
}

void DesinstallerIntercepteurAssert() {
  using namespace utilitaires_processus;
  {
    std::lock_guard<std::mutex> garde(VerrouAssertionsIgnorees());
    AssertionsIgnorees().clear();
  }
  const TGestionnaireAssertion sauve = GestionnaireAssertionPrecedent.exchange(nullptr);
  if (!sauve) return;
  TGestionnaireAssertion attendu = &IntercepteurAssert;
  GestionnaireAssertionCourant.compare_exchange_strong(attendu, sauve);
}

bool DebuggerPresent() {
  QFile statut(QStringLiteral("/proc/self/status"));
  if (!statut.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& ligne : statut.readAll().split('\n'))
    if (ligne.startsWith("TracerPid:")) return ligne.mid(10).trimmed().toLongLong() != 0;
  return false;
}

// ---------------------------------------------------------------------------

QString DossierRaccourcis(uint8_t APlace) {
  QString dossier;
  if (APlace == cRaccourciBureau)
    dossier = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
  else if (APlace == cRaccourciMenuDemarrer)
    dossier = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
  if (dossier.isEmpty()) return {};
  return dossier.endsWith(u'/') ? dossier : dossier + u'/';
}

TypeRetourCreationRaccourci CreerRaccourci(const QString& ANom, const QString& ACible, const QString& AArguments,
                                           const QString& ASousDossier, uint8_t APlace, const QString& ADossierTravail,
                                           const QString& ADescription, const QString& AIcone) {
  try {
    const QString dossierPlace = DossierRaccourcis(APlace);
    if (dossierPlace.isEmpty() || !QFileInfo(dossierPlace).isDir()) return TypeRetourCreationRaccourci::ECR_OK;
    QString dossier = dossierPlace;
    if (!ASousDossier.isEmpty()) dossier += ASousDossier + u'/';
    const QString fichier = dossier + QFileInfo(ANom + QStringLiteral(".desktop")).fileName();
    if (QFileInfo::exists(fichier) || QFileInfo(fichier).isSymLink())
      return TypeRetourCreationRaccourci::ECR_RaccourciDejaExistant;
    QString exec = utilitaires_processus::ArgumentExec(ACible);
    for (const QString& argument : QProcess::splitCommand(AArguments))
      exec += u' ' + utilitaires_processus::ArgumentExec(argument);
    QString texte = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    texte += QStringLiteral("Name=") + utilitaires_processus::ValeurEntreeBureau(QFileInfo(ANom).fileName()) + u'\n';
    if (!ADescription.isEmpty())
      texte += QStringLiteral("Comment=") + utilitaires_processus::ValeurEntreeBureau(ADescription) + u'\n';
    texte += QStringLiteral("Exec=") + utilitaires_processus::ValeurEntreeBureau(exec) + u'\n';
    if (!ADossierTravail.isEmpty())
      texte += QStringLiteral("Path=") + utilitaires_processus::ValeurEntreeBureau(ADossierTravail) + u'\n';
    if (!AIcone.isEmpty()) texte += QStringLiteral("Icon=") + utilitaires_processus::ValeurEntreeBureau(AIcone) + u'\n';
    texte += QStringLiteral("Terminal=false\n");
    // Written beside and renamed into place: after a crash the shortcut is
    // either whole or absent.
    QSaveFile sortie(fichier);
    if (!sortie.open(QIODevice::WriteOnly)) return TypeRetourCreationRaccourci::ECR_EchecCreation;
    const QByteArray octets = texte.toUtf8();
    if (sortie.write(octets) != octets.size() || !sortie.commit())
      return TypeRetourCreationRaccourci::ECR_EchecCreation;
    return QFileInfo::exists(fichier) ? TypeRetourCreationRaccourci::ECR_OK
                                      : TypeRetourCreationRaccourci::ECR_EchecCreation;
  } catch (const Exception&) {
    return TypeRetourCreationRaccourci::ECR_ErreurSysteme;
  }
}

// ---------------------------------------------------------------------------

bool ExecuterEtAttendre(const QString& AFichier, const QString& AParametres, const QString& ADossier, uint32_t ADelaiMs,
                        IAttenteRetourAsynchrone* AAttente, uint32_t& AExitCode, int32_t AAfficher,
                        const QString& AVerbe) {
  (void)AAfficher;
  AExitCode = 0;
  if (!AVerbe.isEmpty() && AVerbe.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0) return false;

  // The end of wait runs however this ends.
  struct TFinAttente {
    IAttenteRetourAsynchrone* Attente;
    ~TFinAttente() {
      if (Attente) Attente->AttenteEnCours(false);
    }
  } finAttente{AAttente};
  if (AAttente) AAttente->AttenteEnCours(true);
  const uint32_t debut = Horloge().Ticks();
  // No shell runs: the parameters are only split.
  const pid_t pid = utilitaires_processus::Demarrer(AFichier, QProcess::splitCommand(AParametres), ADossier);
  if (pid < 0) return false;
  const int pidfd = int(::syscall(SYS_pidfd_open, pid, 0));

  if (!AAttente) {
    bool termine;
    if (ADelaiMs == cDelaiInfini || pidfd < 0) {
      int statut = 0;
      pid_t r;
      do r = ::waitpid(pid, &statut, ADelaiMs == cDelaiInfini ? 0 : WNOHANG);
      while (r < 0 && errno == EINTR);
      termine = r == pid;
      if (termine) AExitCode = utilitaires_processus::CodeSortie(statut);
    } else {
      const int delai = ADelaiMs > uint32_t(INT32_MAX) ? INT32_MAX : int(ADelaiMs);
      termine = utilitaires_processus::AttendreFin(pidfd, -1, delai) && utilitaires_processus::Termine(pid, AExitCode);
    }
    if (pidfd >= 0) ::close(pidfd);
    if (!termine) utilitaires_processus::RecolterPlusTard(pid);
    return termine;
  }

  // A watcher wakes the main thread when the program ends or the delay
  // elapses; the main thread handles messages meanwhile.
  const int arret = ::eventfd(0, EFD_CLOEXEC);
  std::atomic<bool> fini{false};
  std::thread veilleur([pidfd, arret, AAttente, ADelaiMs, &fini] {
    if (pidfd >= 0 && arret >= 0) {
      const int delai = ADelaiMs == 0 ? -1 : (ADelaiMs > uint32_t(INT32_MAX) ? INT32_MAX : int(ADelaiMs));
      utilitaires_processus::AttendreFin(pidfd, arret, delai);
      AAttente->Reveiller();
      return;
    }
    // Without a process descriptor, the main thread is woken every 50 ms to look.
    while (!fini.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      AAttente->Reveiller();
    }
  });
  struct TFinVeilleur {
    std::thread& Veilleur;
    std::atomic<bool>& Fini;
    int Arret;
    int Pidfd;
    ~TFinVeilleur() {
      Fini.store(true);
      if (Arret >= 0) {
        const uint64_t un = 1;
        (void)!::write(Arret, &un, sizeof un);
      }
      Veilleur.join();
      if (Arret >= 0) ::close(Arret);
      if (Pidfd >= 0) ::close(Pidfd);
    }
  } finVeilleur{veilleur, fini, arret, pidfd};
  // An interrupted wait leaves the program running: it is reaped when it ends.
  struct TRecolte {
    pid_t Pid;
    bool Faite = false;
    ~TRecolte() {
      if (!Faite) utilitaires_processus::RecolterPlusTard(Pid);
    }
  } recolte{pid};
  for (;;) {
    if (utilitaires_processus::Termine(pid, AExitCode)) {
      recolte.Faite = true;
      return true;
    }
    // Tick counts are compared without sign: the wrap-around is harmless.
    if (ADelaiMs != 0 && Horloge().Ticks() - debut >= ADelaiMs) {
      ::kill(pid, SIGKILL);
      int statut;
      while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
      }
      recolte.Faite = true;
      AExitCode = cCodeSortieDelaiEcoule;
      return false;
    }
    AAttente->TraiterMessages();
  }
}

bool OuvrirDansExplorateur(const QString& ADossier) {
  const pid_t pid = utilitaires_processus::Demarrer(QStringLiteral("xdg-open"), QStringList{ADossier}, {});
  if (pid < 0) return false;
  utilitaires_processus::RecolterPlusTard(pid);
  return true;
}

KS_CLASSE_DEFINIE(EAssertionFailed)

}  // namespace ks
