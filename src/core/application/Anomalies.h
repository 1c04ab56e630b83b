// Faults the program met and mended by itself (a settings file moved aside,
// the defaults taken for a setting that cannot be read): each is told once to
// the event journal. The journal sits above this folder, so the core installs
// the one handler at its start (InitialiserCore) and takes it out at its end;
// without a handler nothing is told.
//
// Threads: the main thread (the handler reads the extension dictionary).
#pragma once

#include <QString>

namespace ks {

using TSignaleurAnomalie = void (*)(const QString& ATitre, const QString& ADetail);

// Installs ASignaleur (nullptr: none) and answers the one it replaces.
TSignaleurAnomalie DefinirSignaleurAnomalie(TSignaleurAnomalie ASignaleur);
// Tells the fault to the installed handler.
void SignalerAnomalie(const QString& ATitre, const QString& ADetail);

}  // namespace ks
