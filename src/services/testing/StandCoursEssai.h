// The test stand of the course service's resources, creation, grouping and
// availabilities: a planning base with its services, a subject, two
// teachers (P, Q), a room (S), a group of two rooms (R) holding a room of
// its own (T), two classes (A, B), and a user (7) connected with the rights
// asked (course creation and modification by default).
//
// Threads: the test's. Ownership: the stand owns its base.
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks::test {

struct TStandCours {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Prof = 0, Prof2 = 0, Salle = 0, Groupe = 0, SalleDuGroupe = 0, ClasseA = 0, ClasseB = 0;
  uint32_t Moi = 0;

  explicit TStandCours(std::initializer_list<Droit> ADroits = {Droit::ModifierCours, Droit::CreerCours}) {
    EtatMoteurPlacement().Reinitialiser();
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
    Moi = Stand.CopieUtilisateur(7, Stand.CopieGroupe(1007));
    Maths = TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Prof = Ressource(TypeGenreRessource::Professeur, QStringLiteral("P"), 0);
    Prof2 = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Q"), 0);
    Salle = Ressource(TypeGenreRessource::Salle, QStringLiteral("S"), 1);
    Groupe = Ressource(TypeGenreRessource::Salle, QStringLiteral("R"), 2);
    SalleDuGroupe = Ressource(TypeGenreRessource::Salle, QStringLiteral("T"), 1);
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = TypeGenreRessource::Salle;
      r.NumeroRessource1 = Groupe;
      r.GenreRessource2 = TypeGenreRessource::Salle;
      r.NumeroRessource2 = SalleDuGroupe;
    });
    ClasseA = Ressource(TypeGenreRessource::Classe, QStringLiteral("A"), 0);
    ClasseB = Ressource(TypeGenreRessource::Classe, QStringLiteral("B"), 0);
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom, int32_t ASalles) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    r.NombreSalles = ASalles;
    return B.XiRessource()->CreerArticle(r);
  }
  // A course placed at APlace (fixed: on its weeks; mobile: not placed, potential weeks ADomaine).
  uint32_t Cours(TypeParenteCours AParente, bool AMobile, const TypeDomaine& ADomaine, int32_t APlace = 3,
                 int32_t ADuree = 2) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = Maths;
      c.Duree = ADuree;
      c.CoursMobile = AMobile;
      c.Fractionnement = TypeGenreFractionnement::SansSuperposition;
      c.Etat = AMobile ? TypeEtatCours::APoser : TypeEtatCours::Pose;
      c.Place = AMobile ? B.ParametresTemps()->GetNonPlace() : APlace;
      c.DomaineCours = AMobile ? TypeDomaine() : ADomaine;
      c.DomainePotentiel = ADomaine;
      c.NombreSemaines = AMobile ? 2 : ADomaine.NombreSemaines();
    });
  }
  void Parente(uint32_t APere, uint32_t AFils) {
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = APere;
      p.NumeroCoursFils = AFils;
    });
  }
  // A father of fixed children on the week sets given, placed at place 3.
  uint32_t Famille(std::initializer_list<TypeDomaine> AFils, TCardinalDynArray& ANumeros) {
    TypeDomaine tout;
    for (const TypeDomaine& d : AFils) tout = tout + d;
    const uint32_t pere = Cours(TypeParenteCours::CoursPere, false, tout);
    ANumeros.clear();
    for (const TypeDomaine& d : AFils) {
      ANumeros.push_back(Cours(TypeParenteCours::CoursFils, false, d));
      Parente(pere, ANumeros.back());
    }
    return pere;
  }
  uint32_t Relation(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ASemaines) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = ACours;
      l.NumeroRessource = ARessource;
      l.NumeroOrdre = int32_t(B.XiRelationCours()->IdentsParCoursEtRessource(ACours, ARessource).size()) + 1;
      l.DomaineRelation = ASemaines;
    });
  }
  // The course's relations as "resource-rank:weeks", resources by name.
  QString Relations(uint32_t ACours) {
    QStringList l;
    for (const uint32_t n : B.XiRelationCours()->IdentsParCours(ACours)) {
      const TypeRelationCours r = B.XiRelationCours()->Lire(n);
      l << QStringLiteral("%1%2:%3")
               .arg(B.XiRessource()->Lire(r.NumeroRessource).Nom)
               .arg(r.NumeroOrdre)
               .arg(TexteSemaines(r.DomaineRelation));
    }
    return l.join(' ');
  }
  static QString TexteSemaines(const TypeDomaine& D) {
    QStringList l;
    for (int32_t s = 1; s <= 52; ++s)
      if (D.Contient(s)) l << QString::number(s);
    return l.join(',');
  }
  // The resource protected, owned by another user.
  void Proteger(uint32_t ARessource) {
    TypeRessource r = B.XiRessource()->Lire(ARessource);
    r.Protection = TypeProtectionAcces::AccesProtege;
    r.Proprietaire = Stand.CopieUtilisateur(8);
    B.XiRessource()->ModifierArticle(ARessource, r);
  }
  // The course protected, owned by another user.
  void ProtegerCours(uint32_t ACours) {
    TypeCours c = B.XiCours()->Lire(ACours);
    c.Protection = TypeProtectionAcces::AccesProtege;
    c.Proprietaire = Stand.CopieUtilisateur(8);
    B.XiCours()->ModifierArticle(ACours, c);
  }
};

}  // namespace ks::test
