// Modules of resources: the program itself and the files of resources it
// loads as data (its language modules), each known by a handle, each holding
// named resources (bytes).
//
// The program holds no resources of its own: its texts are its resource
// strings (objects/ChainesRessources.h). A data module is a text file whose
// whole content is its one resource, "CHAINES" (the format is read by the
// translation, translation/Traduction.h); it is read into memory when loaded,
// so the file may be replaced while the module is in use. Loading a file
// gives a new handle each time, until it is freed.
//
// The program is one module (no libraries are loaded besides it). Each module
// of the program has a resource module, where what it shows is read from: the
// module itself until another is attached.
//
// Threads: any; one lock guards the handles.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace ks {

// A module handle; 0 is no module.
using THandleModule = uintptr_t;

// The program's own module.
THandleModule HInstance();
// The modules of the program, in list order (the program alone).
std::vector<THandleModule> ModulesDuProgramme();
// The file of a module: the program's executable, or the file a data module
// was loaded from; empty for an unknown handle.
QString NomFichierModule(THandleModule AModule);

// Loads AFichier as a data module; 0 when it is missing, unreadable or
// larger than cTailleMaxModuleDonnees.
THandleModule ChargerModuleDonnees(const QString& AFichier);
inline constexpr int64_t cTailleMaxModuleDonnees = 64 * 1024 * 1024;
// Frees a data module; false for the program's module, 0 or an unknown handle.
bool LibererModule(THandleModule AModule);
// The resource ANom of AModule into AContenu; false, AContenu unchanged, when
// the module or the resource is missing.
bool LireRessourceModule(THandleModule AModule, const QString& ANom, QByteArray& AContenu);

// The resource module of AModule (AModule itself when none is attached or
// AModule is not a module of the program).
THandleModule ModuleRessources(THandleModule AModule);
// Attaches ARessources to AModule (0 or AModule itself detaches); answers the
// resource module it had (0 when none was attached), which the caller now
// frees. A module that is not the program's attaches nothing and answers 0.
THandleModule DefinirModuleRessources(THandleModule AModule, THandleModule ARessources);

}  // namespace ks
