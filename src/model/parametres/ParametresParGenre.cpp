#include "model/parametres/ParametresParGenre.h"

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsNetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(ParametresParGenre, GenreInconnu, "Genre de paramètre inconnu : %d")

void TParametresParGenreKS::VerifierGenreRejoue(int32_t AGenre, int32_t ANombre) {
  // A kind from a peer's command indexes the set's arrays: one outside them
  // is refused before anything changes.
  if (AGenre < 0 || AGenre >= ANombre)
    throw EExceptionLectureFichier(
        Nouveau<TErreur>(Format(ParametresParGenre_RS_GenreInconnu(), AGenre)).get());
}

KS_CLASSE_DEFINIE(TParametresParGenreKS)

}  // namespace ks
