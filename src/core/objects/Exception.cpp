#include "core/objects/Exception.h"

namespace ks {

KS_CHAINE_RESSOURCE(Exception, TranstypageIncorrect, "Transtypage de classe incorrect")
KS_CHAINE_RESSOURCE(Exception, InterfaceNonSupportee, "Interface non supportée")
KS_CHAINE_RESSOURCE(Exception, DoublonsNonAutorises, "Doublons non autorisés")
KS_CHAINE_RESSOURCE(Exception, ErreurLectureFlux, "Erreur de lecture du flux")
KS_CHAINE_RESSOURCE(Exception, ErreurEcritureFlux, "Erreur d'écriture dans le flux")
KS_CHAINE_RESSOURCE(Exception, VerificationEtendue, "Erreur de vérification d'étendue")

const char* Exception::what() const noexcept {
  if (FWhat.empty()) FWhat = FMessage.toStdString();
  return FWhat.c_str();
}

}  // namespace ks
