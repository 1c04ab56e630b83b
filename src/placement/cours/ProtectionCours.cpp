/*
 * Decides whether a user or a group may change a protected course, from the grant rows of the
 * planning and from what the users base says of administrators and groups. AccesCoursAutorise
 * applies the rules to the current course; the two other entry points put the course cursor on a
 * given number under a guard and return the opposite of its answer. Callers name users by local
 * copy numbers, which are turned into users-base numbers before the users base is asked.
 */
#include "placement/cours/ProtectionCours.h"

#include "model/base/BaseXiKS.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/ParenteCours.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

namespace {

// A protection row (course, administre) exists.
bool ProtectionAccordee(TBaseXiKS& ABaseXi, uint32_t ACours, const TypeAdministre& AAdministre) {
  TypeProtectionCours cle;
  cle.NumeroCours = ACours;
  // The genre is part of the key, so a user copy and a group copy with the same number do not
  // share a grant.
  cle.Administre = AAdministre;
  return ABaseXi.XiProtectionCours()->Index(0)->Premier(cle, 2) != 0;
}

// The users-base number of the user of a local copy; 0 when the copy is missing.
uint32_t NumeroOriginalDeCopie(TBaseXiKS& ABaseXi, uint32_t ACopie) {
  const TypeCopieUtilisateur* copie = RangeeOuNil(*ABaseXi.XiCopieUtilisateur(), ACopie);
  return copie ? copie->NoOriginal : 0;
}

}  // namespace

bool AccesCoursAutorise(TBaseXiKS& ABaseXi, const TypeAdministre& AAdministre) {
  if (AAdministre.NumeroAdministre == 0) return false;
  TXiCours& tableCours = *ABaseXi.XiCours();
  const TypeCours* cours = RangeeOuNil(tableCours, tableCours.GestionCourant()->NumeroArticleCourant());
  if (!cours) return false;
  if (cours->Protection == TypeProtectionAcces::AccesLibre) return true;
  const bool estUtilisateur = AAdministre.Genre == TypeGenreAdministre::User;
  const TRequetesAdministreUtilisateur& utilisateurs = *ABaseXi.Requetes().AdministreUtilisateur;
  // 0 for a group and for a missing user copy; a 0 rules out the group lookup further down.
  const uint32_t original = estUtilisateur ? NumeroOriginalDeCopie(ABaseXi, AAdministre.NumeroAdministre) : 0;
  if (estUtilisateur && utilisateurs.EstAdministrateur(original)) return true;
  // The owner is a user copy: a group copy of the same number is not him.
  if (estUtilisateur && AAdministre.NumeroAdministre == cours->Proprietaire) return true;

  // The guards come before the search for the father, which moves the course and kinship cursors;
  // each return below puts them back.
  TGardeCurseur gardeProtections(*ABaseXi.XiProtectionCours());
  TGardeCurseur gardeParente(*ABaseXi.XiRelationParenteCours());
  TGardeCurseur gardeCours(tableCours);
  // The rows of a child are those of its father.
  PositionnerSurCoursPere(ABaseXi);
  // When no father is found the cursor has not moved, so a simple course is checked against its
  // own rows.
  const uint32_t coursDesLignes = tableCours.GestionCourant()->NumeroArticleCourant();
  if (ProtectionAccordee(ABaseXi, coursDesLignes, AAdministre)) return true;
  if (!estUtilisateur) return false;
  IGestionUtilisateurConnecte* gestion = ABaseXi.GestionUtilisateurConnecte();
  IBaseUtilisateurs* baseUtilisateurs = gestion ? gestion->BaseUtilisateurs() : nullptr;
  if (!baseUtilisateurs || original == 0 || !baseUtilisateurs->UtilisateurExiste(original)) return false;
  const uint32_t groupe = utilisateurs.GetGroupeUtilisateursSurLePlanning(original);
  if (groupe == 0) return false;
  // Rows name local copies: a group known to the users base but without a copy here gives 0 and
  // grants nothing.
  const uint32_t copieGroupe = ABaseXi.XiCopieGroupeUtilisateur()->NumeroCopieParNoOriginal(groupe);
  return copieGroupe != 0 &&
         ProtectionAccordee(ABaseXi, coursDesLignes, TypeAdministre{TypeGenreAdministre::Grp, copieGroupe});
}

bool CoursInaccessibleAUtilisateur(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, uint32_t ANumeroCopieUtilisateur) {
  // This check raises for a missing course before the cursor is touched.
  ABaseXi.XiCours()->ControlerArticleExiste(ANumeroCours, false);
  TGardeCurseur garde(*ABaseXi.XiCours());
  ABaseXi.XiCours()->GestionCourant()->Acceder(ANumeroCours);
  return !AccesCoursAutorise(ABaseXi, TypeAdministre{TypeGenreAdministre::User, ANumeroCopieUtilisateur});
}

bool CoursProtegeContreUtilisateurCourant(TBaseXiKS& ABaseXi, uint32_t ANumeroCours) {
  const TypeCours* cours = RangeeOuNil(*ABaseXi.XiCours(), ANumeroCours);
  if (!cours || cours->Protection == TypeProtectionAcces::AccesLibre) return false;
  // With nobody connected the copy is 0, which AccesCoursAutorise refuses, so the course counts as
  // protected.
  const uint32_t copie = ABaseXi.XiCopieUtilisateur()->NumeroCopieUtilisateurCourant();
  TGardeCurseur garde(*ABaseXi.XiCours());
  ABaseXi.XiCours()->GestionCourant()->Acceder(ANumeroCours);
  return !AccesCoursAutorise(ABaseXi, TypeAdministre{TypeGenreAdministre::User, copie});
}

}  // namespace ks
