/*
 * Turns a lock mode into an access and a sharing, then opens the base file with them, trying again
 * while another opening's sharing refuses it. The mode is resolved once before the loop, so each
 * try asks for the same thing.
 */
#include "core/system/OuvertureFichierBase.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include "core/system/Horloge.h"

namespace ks {

TOuvertureFichierBase OuvertureFichierBase(TypeModeOuvertureFichier AMode) {
  using M = TypeModeOuvertureFichier;
  switch (AMode) {
    case M::GOF_LectureSeule:
      return {TypeOuvertureFichier::ofLecture, TypePartageFichier::pfAucunRefus};
    case M::GOF_LectureEcriture:
      return {TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfRefusEcriture};
    case M::GOF_LectureEcritureExclusive:
      return {TypeOuvertureFichier::ofLectureEcriture, TypePartageFichier::pfExclusif};
    case M::GOF_Aucun:
    case M::GOF_LectureSeuleExclusive:
      break;
  }
  return {TypeOuvertureFichier::ofLecture, TypePartageFichier::pfRefusEcriture};
}

std::unique_ptr<TFileStream> OuvrirFichierBase(const QString& ANom, TypeModeOuvertureFichier AMode, bool AReessai) {
  const TOuvertureFichierBase ouverture = OuvertureFichierBase(AMode);
  for (int tentative = 1;; ++tentative) {
    try {
      return std::make_unique<TFileStream>(ANom, ouverture.Ouverture, ouverture.Partage);
    } catch (const EFileStreamError& e) {
      // EAGAIN marks a refusal of sharing, the one failure that is waited on. The count is tested
      // before the pause, so ten refused tries make nine pauses of 500 ms, about 4.5 s, and the
      // tenth refusal is rethrown unchanged.
      if (!AReessai || e.CodeErreur() != EAGAIN || tentative >= cTentativesOuvertureFichierBase ||
          ApplicationEnTerminaison())
        throw;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(cPauseOuvertureFichierBaseMs));
  }
}

}  // namespace ks
