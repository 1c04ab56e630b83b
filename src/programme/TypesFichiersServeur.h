// The sets the server-files service (IServiceInfosFichiersServeurCP,
// ServiceInfosFichiersServeur.h) takes and answers: what to check of a
// folder or a file on the server's disks, and what was found wanting. Each
// travels as one byte, element n being bit n.
//
// Threads: any (values).
#pragma once

#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeExisteAVerifier : uint8_t {
  eTAV_NomFichierComplet,            // the name is a file's: its folder is examined
  eTAV_ExisteRepertoire,
  eTAV_ExisteFichier,
  eTAV_Local,                        // the folder must lie on a local disk
  eTAV_UNCOuLocalSiEnServiceWindows, // under the system's service manager, a path other than UNC must be local
  eTAV_DroitReelDEcrire,
  eTAV_CreerRepertoire
};
KS_TYPE_ENUM(TypeExisteAVerifier, eTAV_NomFichierComplet, eTAV_ExisteRepertoire, eTAV_ExisteFichier, eTAV_Local,
             eTAV_UNCOuLocalSiEnServiceWindows, eTAV_DroitReelDEcrire, eTAV_CreerRepertoire)
using TypesExisteAVerifier = TSet<TypeExisteAVerifier, 0, 6>;

enum class TypeExisteCptr : uint8_t {
  eTEC_NomRepertoireVide,
  eTEC_RepertoireNotExiste,
  eTEC_FichierNotExiste,
  eTEC_NotLocal,
  eTEC_PasDroitEcriture,
  eTEC_ErreurLorsDuTraitement
};
KS_TYPE_ENUM(TypeExisteCptr, eTEC_NomRepertoireVide, eTEC_RepertoireNotExiste, eTEC_FichierNotExiste, eTEC_NotLocal,
             eTEC_PasDroitEcriture, eTEC_ErreurLorsDuTraitement)
using TypesExisteCptr = TSet<TypeExisteCptr, 0, 5>;

}  // namespace ks
