/*
 * Supplies the type description, the display texts and the ordering of a user-or-group reference.
 */
#include "model/tables/Administre.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_AVEC_DEFINIE(TypeAdministre, (TAttributs{DefaultComparer::De<TComparerAdministre>()}), Genre, NumeroAdministre)

KS_CHAINE_RESSOURCE(Administre, GenreGroupe, "Groupe utilisateur")
KS_CHAINE_RESSOURCE(Administre, GenreUtilisateur, "Utilisateur")

QString GenreAdministreEnChaine(TypeGenreAdministre AGenre) {
  // Any value other than Grp reads as a user.
  return AGenre == TypeGenreAdministre::Grp ? Administre_RS_GenreGroupe() : Administre_RS_GenreUtilisateur();
}

int32_t TComparerAdministre::ComparerAdministre(const void* A, const void* B) {
  const auto& a = *static_cast<const TypeAdministre*>(A);
  const auto& b = *static_cast<const TypeAdministre*>(B);
  // The kind decides first: group 900 comes before user 1.
  if (a.Genre != b.Genre) return a.Genre < b.Genre ? -1 : 1;
  if (a.NumeroAdministre == b.NumeroAdministre) return 0;
  // Compared, not subtracted: in unsigned 32 bits, 0 - 0xFFFFFFFF wraps to 1, the wrong sign.
  return a.NumeroAdministre < b.NumeroAdministre ? -1 : 1;
}

}  // namespace ks
