/*
 * Turns a user number, or a profile already read from the users base, into one value of granted
 * rights. Number 0 is answered here without consulting the base; another number is passed on to
 * it.
 */
#include "model/utilisateurs/DroitsUtilisateur.h"

#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

TypeDroitsUtilisateur DroitsDeLUtilisateur(IBaseUtilisateurs* ABase, uint32_t AUtilisateur) {
  TypeDroitsUtilisateur droits;
  if (AUtilisateur == 0) {
    droits.Accordes = MasqueDroitsModification() & DroitsConnus();
    droits.Genre = GA_Modif;
    return droits;
  }
  // A user nobody can vouch for holds nothing.
  return ABase ? ABase->DroitsUtilisateurServeurCourant(AUtilisateur) : droits;
}

TypeDroitsUtilisateur DroitsSelonProfil(const TypeProfilUtilisateur* AProfil) {
  TypeDroitsUtilisateur droits;
  if (!AProfil) return droits;
  const TypeProfilUtilisateur& profil = *AProfil;
  droits.AdministrateurServeur = profil.AdministrateurServeur;
  if (profil.SuperUtilisateur) {
    droits.Genre = GA_Admin;
    if (profil.Profil == 0) {
      droits.Accordes = MasqueDroitsModification() & DroitsConnus();
      return droits;
    }
  }
  // A super-user already has kind GA_Admin here, so a profile that does not read leaves him that
  // kind with no right.
  if (profil.Profil == 0 || !GenreAutorisationConnu(profil.Genre) || !profil.DroitsLisibles) return droits;
  if (!profil.SuperUtilisateur) droits.Genre = TypeGenreAutorisation(profil.Genre);
  // DroitsConnus drops members such as 0 or 29, which a stored set may carry.
  droits.Accordes = DroitsDuProfilSelonGenre(profil.Genre, profil.Droits) & DroitsConnus();
  droits.SelonProfil = true;
  return droits;
}

}  // namespace ks
