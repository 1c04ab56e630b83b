// The supervisor's first password: at the controller's first start (no
// users base yet) the supervisor "SPR" is made with a password, never an
// empty or built-in one. It comes from, in this order:
//  1. the file the switch --mot-de-passe-initial names;
//  2. the systemd credential "mot-de-passe-initial" (the file of that name
//     in $CREDENTIALS_DIRECTORY), when the service manager passed one;
//  3. a prompt on the terminal, when both the input and the error output
//     are one: typed twice without echo, the two the same (three tries);
//  4. else a password of 20 characters drawn from the system's
//     cryptographic generator, shown once on the standard output, and only
//     when that output is not the system journal (a service without a
//     credential is refused: the journal would keep the password).
// A file (1 or 2) must be a regular file of the program's own user, readable
// and writable by it alone (mode 0600 or narrower), else it is refused with
// the reason; its first line is the password, without its end of line. A
// password is never empty; nor are spaces at either end kept.
//
// The clear text lives only for the time of the start: it is enciphered at
// once (TypeMotDePasseChiffre) and its buffers wiped. Nothing of it goes to a
// journal or a trace.
//
// Threads: main thread only.
#pragma once

#include <QString>
#include <cstdio>
#include <functional>

#include "core/serialisation/ValeursChiffrees.h"

namespace ks {

// Where the password is read from; the defaults are the process's own.
struct TSourcesMotDePasseInitial {
  QString Fichier;  // the switch's file (empty: none)
  // The folder of the systemd credentials (empty: none).
  QString DossierCredentials = qEnvironmentVariable("CREDENTIALS_DIRECTORY");
  int EntreeTerminal = 0;  // the descriptors of the terminal prompt
  int SortieTerminal = 2;
  FILE* SortieTirage = stdout;  // where a drawn password is shown
  QString Question;  // the terminal's question (empty: the first password's)
  // Whether the standard output is the system journal (JOURNAL_STREAM names it).
  std::function<bool()> SortieEstLeJournal;
};

// The name of the systemd credential.
inline constexpr const char* NomCredentialMotDePasseInitial = "mot-de-passe-initial";
// Characters of a drawn password (no look-alikes: 0/O, 1/l/I).
inline constexpr int TailleMotDePasseTire = 20;

// The password, enciphered; raises Exception with the reason when none can
// be had (a file refused, two entries that differ three times, a drawn
// password that only the journal would show).
TypeMotDePasseChiffre ObtenirMotDePasseInitial(const TSourcesMotDePasseInitial& ASources);

// Whether the descriptor ADescripteur is the stream JOURNAL_STREAM names.
bool DescripteurEstLeJournal(int ADescripteur);

// ATaille characters drawn from the system's cryptographic generator.
QString TirerMotDePasse(int ATaille = TailleMotDePasseTire);

}  // namespace ks
