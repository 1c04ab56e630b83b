#pragma once

// How the base file is opened in each of its modes, with the sharing each
// leaves to the others (kept as open-file-description locks by TFileStream,
// so they hold between processes), and the bounded opening "with retry".

#include <cstdint>
#include <memory>

#include <QString>

#include "core/system/FluxFichier.h"

namespace ks {

// The lock modes a base file is opened with.
enum class TypeModeOuvertureFichier : uint8_t {
  GOF_Aucun,
  GOF_LectureSeule,
  GOF_LectureEcriture,
  GOF_LectureEcritureExclusive,
  GOF_LectureSeuleExclusive,
};

struct TOuvertureFichierBase {
  TypeOuvertureFichier Ouverture;
  TypePartageFichier Partage;
  bool operator==(const TOuvertureFichierBase&) const = default;
};

// The access and the sharing of AMode: GOF_LectureSeule reads and refuses
// nobody; GOF_Aucun and GOF_LectureSeuleExclusive read and keep writers out;
// GOF_LectureEcriture reads, writes and keeps other writers out;
// GOF_LectureEcritureExclusive admits no other opening.
TOuvertureFichierBase OuvertureFichierBase(TypeModeOuvertureFichier AMode);

// Tries of an opening with retry, and the pause between two of them (10
// tries over about 5 s).
inline constexpr int cTentativesOuvertureFichierBase = 10;
inline constexpr int cPauseOuvertureFichierBaseMs = 500;

// Opens the existing base file ANom in AMode. With AReessai, an opening the
// sharing of another opening refuses is tried again, at most
// cTentativesOuvertureFichierBase times (fewer when the application ends);
// any other failure is final at once. Raises the last EFOpenError ("Impossible
// d'ouvrir le fichier %s (reason)") when no try succeeded.
std::unique_ptr<TFileStream> OuvrirFichierBase(const QString& ANom, TypeModeOuvertureFichier AMode, bool AReessai);

}  // namespace ks
