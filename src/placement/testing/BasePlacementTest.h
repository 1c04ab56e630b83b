// The planning base the placement engine's tests build: the model's query
// test base (a grid of 40 places a day, 4 an hour, Monday to Saturday, week
// 1 from Monday 5 January 2015) with builders of what the engine reads:
// resources of each kind, room groups, courses placed or not with their
// links and kinship, user and group copies with protections (master
// contexts over the base's week: MasterEssai.h). Courses carry a memo, so
// that a row copy an engine object failed to free shows in the leak check.
// Every test puts the engine's program-wide state back as it starts.
// Only tests and benchmarks include this folder.
#pragma once

#include <QString>
#include <cstdint>

#include "model/parametres/TempsGrille.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/testing/BaseRequetesTest.h"
#include "placement/moteur/EtatMoteur.h"

namespace ks::test {

class TBasePlacementTest : public TBaseRequetesTest {
 public:
  TBasePlacementTest() { EtatMoteurPlacement().Reinitialiser(); }
  ~TBasePlacementTest() { EtatMoteurPlacement().Reinitialiser(); }

  int32_t PlacesParJour() const { return Base->ParametresTemps()->GetPlacesParJour(); }
  int32_t Jours() const { return Base->ParametresTemps()->GetNbPlacesSemaine() / PlacesParJour(); }
  // The place of grid day AJour (from 0) at slot AHoraire.
  int32_t PlaceGrille(int32_t AJour, int32_t AHoraire) const { return AJour * PlacesParJour() + AHoraire; }

  // --- resources ---
  uint32_t Professeur(const QString& ANom) { return Ressource(TypeGenreRessource::Professeur, ANom); }
  uint32_t Classe(const QString& ANom) { return Ressource(TypeGenreRessource::Classe, ANom); }
  uint32_t Groupe(const QString& ANom) { return Ressource(TypeGenreRessource::Groupe, ANom); }
  // A TD group of the class, in a partition of its own.
  uint32_t TD(uint32_t AClasse, const QString& ANom) { return PartieDeClasse(AClasse, TypeGenreRessource::TD, ANom); }
  // A room of the group (the group holds it).
  uint32_t SalleDuGroupe(uint32_t AGroupe, const QString& ANom) {
    const uint32_t salle = Salle(ANom);
    Relier(AGroupe, salle);
    return salle;
  }

  // --- courses ---
  // A simple course of ADuree places, in state AEtat at APlace (the
  // non-place when not placed), on ASemaines (placed and potential weeks).
  uint32_t CoursDe(TypeEtatCours AEtat, int32_t APlace, int32_t ADuree, const TypeDomaine& ASemaines) {
    const bool pose = AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
    return Cours([&](TypeCours& c) {
      c.Etat = AEtat;
      c.Place = pose ? APlace : Base->ParametresTemps()->GetNonPlace();
      c.Duree = ADuree;
      c.DomaineCours = pose ? ASemaines : cDomaineVide;
      c.DomainePotentiel = ASemaines;
      c.NombreSemaines = ASemaines.NombreSemaines();
      c.Memo = QStringLiteral("Mémo du cours, assez long pour être alloué à part");
    });
  }
  // A father course over the weeks, and a child of it in state AEtat.
  uint32_t Pere(const TypeDomaine& ASemaines) {
    return Cours([&](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursPere;
      c.Etat = TypeEtatCours::APoser;
      c.DomainePotentiel = ASemaines;
      c.NombreSemaines = ASemaines.NombreSemaines();
    });
  }
  uint32_t Fils(uint32_t APere, TypeEtatCours AEtat, const TypeDomaine& ASemaines, int32_t APlace = 0) {
    const uint32_t fils = CoursDe(AEtat, APlace, 2, ASemaines);
    TypeCours c = Base->XiCours()->Lire(fils);
    c.ParenteCours = TypeParenteCours::CoursFils;
    Base->XiCours()->ModifierArticle(fils, c);
    Parente(APere, fils);
    return fils;
  }
  // The course's cursor on ACours (0: none).
  void Courant(uint32_t ACours) { Base->XiCours()->GestionCourant()->Acceder(ACours); }
  uint32_t Courant() const { return Base->XiCours()->GestionCourant()->NumeroArticleCourant(); }
  uint32_t ParenteCourante() const { return Base->XiRelationParenteCours()->GestionCourant()->NumeroArticleCourant(); }

  // --- users ---
  // The local copy of users-base user ANoOriginal (who exists there).
  uint32_t CopieUtilisateur(uint32_t ANoOriginal, const QString& ANom) {
    Gestion->Utilisateurs->Utilisateurs.insert(ANoOriginal);
    return CreerDepuisDefauts(Base->XiCopieUtilisateur(), [&](TypeCopieUtilisateur& c) {
      c.NoOriginal = ANoOriginal;
      c.Nom = ANom;
    });
  }
  // The local copy of users-base group ANoOriginal.
  uint32_t CopieGroupe(uint32_t ANoOriginal, const QString& ANom) {
    Gestion->Utilisateurs->Groupes.insert(ANoOriginal);
    return CreerDepuisDefauts(Base->XiCopieGroupeUtilisateur(), [&](TypeCopieGroupeUtilisateur& g) {
      g.NoOriginal = ANoOriginal;
      g.Nom = ANom;
    });
  }
  // The course protected, owned by the user copy AProprietaire.
  void Proteger(uint32_t ACours, uint32_t AProprietaire) {
    TypeCours c = Base->XiCours()->Lire(ACours);
    c.Protection = TypeProtectionAcces::AccesProtege;
    c.Proprietaire = AProprietaire;
    Base->XiCours()->ModifierArticle(ACours, c);
  }
  // A protection row granting AAdministre the course.
  uint32_t Accorder(uint32_t ACours, const TypeAdministre& AAdministre) {
    return CreerDepuisDefauts(Base->XiProtectionCours(), [&](TypeProtectionCours& p) {
      p.NumeroCours = ACours;
      p.Administre = AAdministre;
    });
  }
};

}  // namespace ks::test
