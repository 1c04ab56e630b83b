// The debugger output: lines of diagnostic text meant for whoever watches the
// process while it runs (the cost report of the verifications, ...), apart
// from the named file traces.
//
// A line goes to the installed sink, else to the standard error stream in
// UTF-8, one line each. Tests install a sink that keeps the lines.
// Sending never raises into the caller: a line that cannot be written is lost.
//
// Threads: any thread; lines are sent one at a time under one lock.
#pragma once

#include <QString>
#include <functional>

namespace ks {

using TSortieDebogueur = std::function<void(const QString& ALigne)>;

// Sends ALigne to the debugger output.
void EnvoyerSortieDebogueur(const QString& ALigne);
// Installs ASortie (empty: the standard error stream again) and answers the
// sink it replaces.
TSortieDebogueur DefinirSortieDebogueur(TSortieDebogueur ASortie);

}  // namespace ks
