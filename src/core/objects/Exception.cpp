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

KS_CLASSE_DEFINIE(Exception)
KS_CLASSE_DEFINIE(EAbort)
KS_CLASSE_DEFINIE(EInvalidCast)
KS_CLASSE_DEFINIE(EIntfCastError)
KS_CLASSE_DEFINIE(EListError)
KS_CLASSE_DEFINIE(ENotImplemented)
KS_CLASSE_DEFINIE(EStreamError)
KS_CLASSE_DEFINIE(EReadError)
KS_CLASSE_DEFINIE(EWriteError)
KS_CLASSE_DEFINIE(EConvertError)
KS_CLASSE_DEFINIE(ERangeError)

}  // namespace ks
