/*
 * Judges whether a user or group may change a room, and reads the protection rows that grant such
 * rights. AccesSalleAutorise takes its room from the resource cursor, so
 * SalleProtegeeContreUtilisateurCourant first moves that cursor to the wanted resource, under a
 * guard, and then negates the answer. Protection rows are searched through index 0 by kind,
 * resource and administre, with two fields for all rows of a resource and three for one
 * administre. Rows name local copies, while administrator and group questions are put with the
 * original number, so the code translates between the two.
 */
#include "placement/pose/ProtectionSalles.h"

#include <algorithm>

#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/services/DroitsServiceKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

namespace {

// A protection row (the room's kind, the room, administre) exists.
bool ProtectionSalleAccordee(TBaseXiKS& ABaseXi, const TypeRessource& ASalle, uint32_t ANumeroSalle,
                             const TypeAdministre& AAdministre) {
  TypeProtectionRessource cle;
  cle.GenreRessource = ASalle.Genre;
  cle.NumeroRessource = ANumeroSalle;
  cle.Administre = AAdministre;
  return ABaseXi.XiProtectionRessource()->Index(0)->Premier(cle, 3) != 0;
}

}  // namespace

bool AccesSalleAutorise(TBaseXiKS& ABaseXi, const TypeAdministre& AAdministre) {
  TXiRessource& ressources = *ABaseXi.XiRessource();
  const uint32_t numero = ressources.GestionCourant()->NumeroArticleCourant();
  const TypeRessource* salle = RangeeOuNil(ressources, numero);
  if (!salle) return false;
  if (salle->Genre != TypeGenreRessource::Salle || salle->Protection == TypeProtectionAcces::AccesLibre) return true;
  const bool estUtilisateur = AAdministre.Genre == TypeGenreAdministre::User;
  // Stays 0 for a group; a user gets the number his copy refers to, which the server-side
  // questions below need in place of the copy number.
  uint32_t original = 0;
  if (estUtilisateur) {
    const TypeCopieUtilisateur* copie = RangeeOuNil(*ABaseXi.XiCopieUtilisateur(), AAdministre.NumeroAdministre);
    if (!copie) return false;
    original = copie->NoOriginal;
    if (ABaseXi.Requetes().AdministreUtilisateur->EstAdministrateur(original)) return true;
    // The owner is a user copy: a group copy of the same number is not him.
    if (AAdministre.NumeroAdministre == salle->Proprietaire) return true;
  }
  // Set before the first protection lookup, so that each return from here on puts the cursor back.
  TGardeCurseur garde(*ABaseXi.XiProtectionRessource());
  if (ProtectionSalleAccordee(ABaseXi, *salle, numero, AAdministre)) return true;
  // A group has no further group to fall back on; only a user gets the second lookup.
  if (!estUtilisateur) return false;
  IGestionUtilisateurConnecte* gestion = ABaseXi.GestionUtilisateurConnecte();
  IBaseUtilisateurs* baseUtilisateurs = gestion ? gestion->BaseUtilisateurs() : nullptr;
  // Without a user base, or when it does not know the original, no group can be asked for and
  // access is refused.
  if (!baseUtilisateurs || original == 0 || !baseUtilisateurs->UtilisateurExiste(original)) return false;
  const uint32_t groupe = ABaseXi.Requetes().AdministreUtilisateur->GetGroupeUtilisateursSurLePlanning(original);
  if (groupe == 0) return false;
  // The group found is numbered as on the server, while rows hold copy numbers; 0 here means that
  // the group has no local copy and so no row can grant it.
  const uint32_t copieGroupe = ABaseXi.XiCopieGroupeUtilisateur()->NumeroCopieParNoOriginal(groupe);
  return copieGroupe != 0 &&
         ProtectionSalleAccordee(ABaseXi, *salle, numero, TypeAdministre{TypeGenreAdministre::Grp, copieGroupe});
}

bool SalleProtegeeContreUtilisateurCourant(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource) {
  // Only a base that grants every right by itself opens the rooms; a
  // simulation protects them as the real call does.
  if (BaseAccordeTousLesDroits(ABaseXi)) return false;
  const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), ANumeroRessource);
  if (!ressource) return false;
  // What AccesSalleAutorise lets through first, without moving the cursor.
  if (ressource->Genre != TypeGenreRessource::Salle || ressource->Protection == TypeProtectionAcces::AccesLibre)
    return false;
  const uint32_t copie = ABaseXi.XiCopieUtilisateur()->NumeroCopieUtilisateurCourant();
  // The guard must exist before Acceder, since it has to remember the caller's position and not
  // the one set here.
  TGardeCurseur garde(*ABaseXi.XiRessource());
  ABaseXi.XiRessource()->GestionCourant()->Acceder(ANumeroRessource);
  return !AccesSalleAutorise(ABaseXi, TypeAdministre{TypeGenreAdministre::User, copie});
}

TCardinalDynArray ListeAdministresProtectionRessource(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource,
                                                      TypeGenreAdministre AGenre) {
  TCardinalDynArray resultat;
  const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), ANumeroRessource);
  if (!ressource) return resultat;
  TXiProtectionRessource& protections = *ABaseXi.XiProtectionRessource();
  TypeProtectionRessource cle;
  cle.GenreRessource = ressource->Genre;
  cle.NumeroRessource = ANumeroRessource;
  // Two key fields select the rows of this resource for administres of both kinds; AGenre is then
  // filtered row by row.
  for (uint32_t n : protections.Index(0)->Numeros(cle, 2)) {
    const TypeAdministre& a = protections.Lire(n).Administre;
    if (a.Genre == AGenre) resultat.push_back(a.NumeroAdministre);
  }
  // std::unique drops only neighbouring repeats, so the sort must come first: 7, 3, 7 becomes 3,
  // 7, 7 and then 3, 7.
  std::sort(resultat.begin(), resultat.end());
  resultat.erase(std::unique(resultat.begin(), resultat.end()), resultat.end());
  return resultat;
}

namespace {

// The name of the local copy of a user or a group; empty when missing.
QString NomAdministre(TBaseXiKS& ABaseXi, const TypeAdministre& AAdministre) {
  if (AAdministre.Genre == TypeGenreAdministre::User) {
    const TypeCopieUtilisateur* u = RangeeOuNil(*ABaseXi.XiCopieUtilisateur(), AAdministre.NumeroAdministre);
    return u ? u->Nom : QString();
  }
  const TypeCopieGroupeUtilisateur* g = RangeeOuNil(*ABaseXi.XiCopieGroupeUtilisateur(), AAdministre.NumeroAdministre);
  return g ? g->Nom : QString();
}

}  // namespace

uint32_t ProtectionRessourcePourAdministre(TBaseXiKS& ABaseXi, uint32_t ANumeroRessource,
                                           const TypeAdministre& AAdministre) {
  const TypeRessource* ressource = RangeeOuNil(*ABaseXi.XiRessource(), ANumeroRessource);
  if (!ressource) return 0;
  TXiProtectionRessource& protections = *ABaseXi.XiProtectionRessource();
  TypeProtectionRessource cle;
  cle.GenreRessource = ressource->Genre;
  cle.NumeroRessource = ANumeroRessource;
  cle.Administre = AAdministre;
  bool egal = false;
  // The exact-match flag is not consulted: the row at the found rank is judged by the checks
  // below. With no row for copy 12, a next row for copy 15 of the same kind and name is accepted.
  const uint32_t n = protections.Index(0)->NumeroDeRang(protections.Index(0)->RangCle(cle, 3, egal));
  const TypeProtectionRessource* rangee = RangeeOuNil(protections, n);
  // The rank may lie past the last row or on another resource or kind, so the row is checked
  // before its name is compared; later rows are not tried.
  if (!rangee || rangee->GenreRessource != ressource->Genre || rangee->NumeroRessource != ANumeroRessource ||
      rangee->Administre.Genre != AAdministre.Genre)
    return 0;
  return NomAdministre(ABaseXi, rangee->Administre).compare(NomAdministre(ABaseXi, AAdministre), Qt::CaseInsensitive) == 0
             ? n
             : 0;
}

bool SuiviModificationsActif(TBaseXiKS& ABaseXi) {
  IParametresConfiguration* configuration = ABaseXi.ParametresConfiguration();
  // A base without configuration parameters counts as not tracking, which makes the marking
  // routines do nothing.
  return configuration && configuration->GetSuiviModificationPageHTML();
}

}  // namespace ks
