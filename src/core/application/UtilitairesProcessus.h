// Process-level services of the application layers: the single-instance
// test, the assertion handler and its question, message boxes with the
// caller's button captions, shortcuts, starting another program and waiting
// for it, the full text of a result, and handling the main thread's pending
// messages.
//
// Single instance. A name is held by one process at a time, machine-wide: the
// process takes an exclusive lock (open-file-description lock) on the file
// "Instance_<name, percent-encoded>" of the folder "Instances" of the common
// data root, and keeps it until it ends. The folder is made for the service's
// group (2770) and the lock files are 0660: an account outside the group can
// neither hold a name nor block one. A lock file this account may not open
// counts as held by another account.
//
// Message boxes. The server has no screen of its own: a box goes to the
// handler installed with DefinirBoiteMessage (the screens, a test); without
// one nothing is shown and a box answers "no" (ResultatModalNon), so that an
// unseen question approves nothing. Other threads are not frozen while a box
// is shown (threads of a process cannot be suspended safely here).
//
// Shortcuts are freedesktop ".desktop" files: the desktop is the user's
// desktop folder, the start menu the user's "applications" folder; the
// quick-launch bar and the send-to menu have no folder here.
//
// Threads: InstanceDejaLancee, the assertion handler and the message boxes
// may be called from any thread; TraiterMessagesEnAttente and
// ExecuterEtAttendre with a wait object belong to the main thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "core/objects/Exception.h"
#include "core/types/TypeInfo.h"

namespace ks {

struct IResultat;
struct IAttenteRetourAsynchrone;

// ---------------------------------------------------------------------------
// Single instance.

// The folder of the lock files of the instance names (with a final '/'):
// "Instances" under the common data root; empty when no root is known.
QString DossierInstances();

// True when another process (of this machine) holds ANom; otherwise this
// process now holds it, for the rest of its life, and the answer is False.
// Without a name, the program's file name without folder or extension is
// used. AClasseFenetre names the other instance's window on systems that
// bring it forward; the server has none, so it is not used.
// A name that cannot be held because its folder or lock file cannot be made,
// or whose lock file is no regular file, answers False (nothing tells that
// another process runs).
bool InstanceDejaLancee(const QString& ANom, const QString& AClasseFenetre);

// The same test, telling apart a name that cannot be held: its folder cannot
// be made, its lock file is no regular file (a symbolic link, a folder, a
// pipe...), cannot be made, or refuses the lock for another reason than
// another holder. InstanceDejaLancee counts that case as free (nothing
// tells that another process runs); a server that must never run twice for
// one planning refuses to start instead.
enum class TypeReservationInstance : uint8_t {
  Reservee,                 // this process holds the name now
  TenueAilleurs,            // another process holds it (or another account's file)
  FichierControleIncorrect  // the name's lock file cannot serve
};
TypeReservationInstance ReserverNomInstance(const QString& ANom);
// The lock file of ANom (empty when no folder is known).
QString FichierInstance(const QString& ANom);

// ---------------------------------------------------------------------------
// Messages and results.

// Handles every message waiting in the main thread's queue, then returns.
void TraiterMessagesEnAttente();

// The result's message; when it has sub-results, followed by two line
// breaks, "Détail :" and a line break, then each sub-result's message on its
// own line. Empty for a nil result.
QString TexteCompletResultat(IResultat* AResultat);

// The captions of the standard buttons 1 to 11 (OK, cancel, abort, retry,
// ignore, yes, no, close, help, try again, continue); an empty one keeps
// the default caption.
struct TypeNomsBoutons {
  std::array<QString, 11> Noms;
};

// Styles and answers of the boxes (the platform's values).
inline constexpr uint32_t cBoiteOK = 0x00;
inline constexpr uint32_t cBoiteOuiNonAnnuler = 0x03;
inline constexpr uint32_t cBoiteOuiNon = 0x04;
inline constexpr uint32_t cBoiteIconeErreur = 0x10;
inline constexpr uint32_t cBoiteIconeQuestion = 0x20;
inline constexpr int32_t cReponseOK = 1;
inline constexpr int32_t cReponseAnnuler = 2;
inline constexpr int32_t cReponseOui = 6;
inline constexpr int32_t cReponseNon = 7;

// Who shows the boxes: given the caption, the text, the style and the
// button names, answers the button chosen.
using TBoiteMessage = std::function<int32_t(const QString& ATitre, const QString& ATexte, uint32_t AStyle,
                                            const TypeNomsBoutons& ABoutons)>;
// Installs AGestionnaire (empty: none) and answers the one it replaces.
TBoiteMessage DefinirBoiteMessage(TBoiteMessage AGestionnaire);

// Shows a box with the caption, the text and the style, the buttons named as
// ABoutons says; answers the button chosen (cReponseNon when nobody shows
// boxes).
int32_t AfficherMessageAvecBoutons(const QString& ATitre, const QString& ATexte, uint32_t AStyle,
                                   const TypeNomsBoutons& ABoutons);
// The same with the default captions.
int32_t AfficherMessageAvecBoutons(const QString& ATitre, const QString& ATexte, uint32_t AStyle);

// ---------------------------------------------------------------------------
// Assertions.

// A failed assertion with the standard handling.
class EAssertionFailed : public Exception {
  KS_CLASSE_DECLAREE(EAssertionFailed, Exception)
 public:
  using Exception::Exception;
};

// KS_ASSERT(condition) and KS_ASSERT_MSG(condition, message): a failed
// condition goes to EchecAssertion with the message (empty for KS_ASSERT), the
// file, the line and an address of its own per site (what a silenced
// assertion is known by).
#define KS_ASSERT_MSG(condition, message)                                                          \
  do {                                                                                             \
    if (!(condition)) {                                                                            \
      static const char ks_site_assertion = 0;                                                     \
      ::ks::EchecAssertion((message), QStringLiteral(__FILE__), __LINE__,                          \
                           reinterpret_cast<uintptr_t>(&ks_site_assertion));                       \
    }                                                                                              \
  } while (false)
#define KS_ASSERT(condition) KS_ASSERT_MSG(condition, QString())

// The answers of DemanderActionAssertion.
inline constexpr int32_t cAssertionContinuer = 0;
inline constexpr int32_t cAssertionArreter = 1;  // stop in the debugger
inline constexpr int32_t cAssertionIgnorer = 2;  // ignore this assertion from now on

// Asks what to do with a failed assertion: "Arrêter (INT3)" (yes), "Continuer"
// (no) or "Tjs ignorer" (cancel, confirmed with AConfirmation). Stopping is
// answered only when a debugger is attached; otherwise the user is told so
// and asked again.
int32_t DemanderActionAssertion(const QString& ATitre, const QString& ATexte, const QString& AConfirmation);

// A handler of failed assertions (the run time's replaceable hook): the
// message, the source file, the line and the code address of the assertion.
using TGestionnaireAssertion = void (*)(const QString& AMessage, const QString& AFichier, int32_t ALigne,
                                        uintptr_t AAdresse);
// Reports a failed assertion to the handler in place (at start, the standard
// one: raises EAssertionFailed "<message> (<file>, ligne <line>)", or
// "Echec de l'assertion (...)" without a message). KS_ASSERT calls it.
void EchecAssertion(const QString& AMessage, const QString& AFichier, int32_t ALigne, uintptr_t AAdresse);
// Puts AGestionnaire in place (nil: the standard one) and answers the one it
// replaces.
TGestionnaireAssertion DefinirGestionnaireAssertion(TGestionnaireAssertion AGestionnaire);
// The application's handler, as the library option asm_int_3 says:
//  - cAssertStd: the handler saved at installation (the standard one when
//    none was);
//  - cAssertAsmInt3: a stop in the debugger when one is attached, else
//    nothing;
//  - cAssertDialogue: unless the assertion's address was silenced, the
//    question DemanderActionAssertion, titled "Assertion non valide : " and
//    the place ("<file name> (ligne <line>)"; the message itself when it is
//    exactly "Echec de l'assertion"), its text the place, a blank line and
//    the message ("(Aucun message)" when it is blank); "Tjs ignorer"
//    silences that address until the handler is removed.
// Execution goes on after the assertion in the last two.
void IntercepteurAssert(const QString& AMessage, const QString& ANomFichier, int32_t ANumeroLigne,
                        uintptr_t AAdresse);
// Empties the silenced addresses; when no handler is saved, saves the one in
// place and puts IntercepteurAssert there (installing twice does nothing
// more).
void InstallerIntercepteurAssert();
// Empties the silenced addresses; puts the saved handler back when
// IntercepteurAssert is still in place (a handler that replaced it since
// stays), and forgets it.
void DesinstallerIntercepteurAssert();
// Whether a debugger is attached to this process.
bool DebuggerPresent();

// ---------------------------------------------------------------------------
// Shortcuts.

enum class TypeRetourCreationRaccourci : uint8_t {
  ECR_OK,
  ECR_ErreurSysteme,
  ECR_RaccourciDejaExistant,
  ECR_EchecCreation
};
KS_TYPE_ENUM(TypeRetourCreationRaccourci, ECR_OK, ECR_ErreurSysteme, ECR_RaccourciDejaExistant, ECR_EchecCreation)

// The places of a shortcut.
inline constexpr uint8_t cRaccourciBureau = 0;
inline constexpr uint8_t cRaccourciLancementRapide = 1;
inline constexpr uint8_t cRaccourciEnvoyerVers = 2;
inline constexpr uint8_t cRaccourciMenuDemarrer = 3;

// The folder of a place (with a final '/'), empty when the place has none:
// the user's desktop folder, or the "applications" folder of the user's data.
QString DossierRaccourcis(uint8_t APlace);

// Makes the shortcut "<ANom's file name>.desktop" in ASousDossier (when
// given) of the folder of APlace, launching ACible with AArguments (split at
// blanks, a double-quoted part kept whole) in ADossierTravail, with ADescription
// as its comment and AIcone as its icon (each left out when empty).
// ECR_RaccourciDejaExistant when that file exists (it is left as it is);
// ECR_OK once it is written, ECR_EchecCreation when it could not be; ECR_OK
// without anything made when the place has no folder, or the folder does not
// exist; ECR_ErreurSysteme when an exception escaped.
TypeRetourCreationRaccourci CreerRaccourci(const QString& ANom, const QString& ACible, const QString& AArguments,
                                           const QString& ASousDossier, uint8_t APlace, const QString& ADossierTravail,
                                           const QString& ADescription, const QString& AIcone);

// ---------------------------------------------------------------------------
// Other programs.

// The exit code given to a program stopped because its delay elapsed.
inline constexpr uint32_t cCodeSortieDelaiEcoule = 1460;
// The delay that means "no limit" without a wait object.
inline constexpr uint32_t cDelaiInfini = 0xFFFFFFFFu;

// Starts AFichier (looked up in PATH when it has no folder) with AParametres
// (split at blanks, a double-quoted part kept whole; no shell runs) in
// ADossier (the current folder when empty), and waits for it:
//  - with AAttente: handles messages meanwhile (AAttente's start and end of
//    wait around it, also when an exception escapes; an interrupted wait
//    raises its EAbort and leaves the program running); once the program has
//    ended, AExitCode is its exit code and the answer True; when ADelaiMs has
//    elapsed first (0: no limit), the program is killed, AExitCode is
//    cCodeSortieDelaiEcoule and the answer False;
//  - without: waits up to ADelaiMs (cDelaiInfini: no limit; 0 only tests
//    whether it has ended); True with its exit code when it ended in time,
//    False when it still runs (it is left running).
// A program ended by a signal has the exit code 128 + the signal's number.
// AVerbe: empty or "open" starts the program itself; any other verb (such as
// the elevation "runas") is not offered here and nothing is started. False,
// AExitCode 0, when nothing could be started. AAfficher (the show command)
// is not used: the programs started have no window to show.
bool ExecuterEtAttendre(const QString& AFichier, const QString& AParametres, const QString& ADossier, uint32_t ADelaiMs,
                        IAttenteRetourAsynchrone* AAttente, uint32_t& AExitCode, int32_t AAfficher = 1,
                        const QString& AVerbe = {});

// Asks the desktop to open ADossier in a file manager (xdg-open), without
// waiting; False when that could not be started.
bool OuvrirDansExplorateur(const QString& ADossier);

}  // namespace ks
