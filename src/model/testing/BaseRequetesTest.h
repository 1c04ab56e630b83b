// A small planning base for the tests of the query objects and of the
// caches built on them: the test base (BaseKSTest.h: a grid of 4 places an
// hour, 10 hours a day, Monday to Saturday, week 1 from Monday 5 January
// 2015) with builders of the rows the queries read: resources and the
// relations between them, partitions, sites and travel rows, courses,
// their links and parentage, students and their memberships, logins. A
// reversible test cipher stands for the transport's while the object lives.
// Only tests and benchmarks include this folder.
#pragma once

#include <QString>
#include <cstdint>
#include <initializer_list>

#include "core/testing/ChiffreurValeursEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/Domaine.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TrajetSite.h"
#include "model/testing/BaseKSTest.h"

namespace ks::test {

// The weeks listed.
inline TypeDomaine SemainesRequetes(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}
// Weeks ADebut to AFin.
inline TypeDomaine SemainesDeA(int32_t ADebut, int32_t AFin) {
  TypeDomaine d;
  d.AjouterIntervalle(ADebut, AFin);
  return d;
}

class TBaseRequetesTest : public TBaseKSTest {
 public:
  // With the subject a new course refers to; AGrilleReelle: the product's
  // time parameters and hour labels ("8h00" onwards) in place of the
  // stand-ins; AExportICAL: the product's iCalendar export parameters.
  explicit TBaseRequetesTest(bool AGrilleReelle = false, bool AExportICAL = false)
      : TBaseKSTest(QDate(2024, 3, 14), AGrilleReelle, AGrilleReelle, AExportICAL) {
    CreerDepuisDefauts(Base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = QStringLiteral("Maths"); });
  }

  const TRequetesKS& R() const { return Base->Requetes(); }
  // The date of product day AJourKS (1 Monday ... 6 Saturday) in week ASemaine.
  TDateTime Date(int32_t ASemaine, int32_t AJourKS) const {
    return TJourKS::DateDuJourKSEtDeLaSemaineNumero(Base->ParametresTemps()->PremiereDate(), AJourKS, ASemaine);
  }
  // The first place of product day AJourKS (the grid starts on Monday) plus AHeure hours.
  int32_t Place(int32_t AJourKS, int32_t AHeure = 0) const {
    return (AJourKS - 1) * Base->ParametresTemps()->GetPlacesParJour() + AHeure * Base->ParametresTemps()->GetPlacesParHeure();
  }

  // --- resources ---
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    return Ressource(AGenre, ANom, [](TypeRessource&) {});
  }
  template <class F>
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom, F&& AModifier) {
    TypeRessource r;
    Base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    AModifier(r);
    return Base->XiRessource()->CreerArticle(r);
  }
  // A room group standing for ANombre rooms, on ASite.
  uint32_t GroupeDeSalles(const QString& ANom, int32_t ANombre, uint32_t ASite = 0) {
    return Ressource(TypeGenreRessource::Salle, ANom, [&](TypeRessource& r) {
      r.NombreSalles = ANombre;
      r.NumeroSite = ASite;
    });
  }
  uint32_t Salle(const QString& ANom, uint32_t ASite = 0) {
    return Ressource(TypeGenreRessource::Salle, ANom, [&](TypeRessource& r) {
      r.NombreSalles = 1;
      r.NumeroSite = ASite;
    });
  }
  // The relation row: AConteneur contains AComposante (kinds read from the resources).
  uint32_t Relier(uint32_t AConteneur, uint32_t AComposante) {
    return CreerDepuisDefauts(Base->XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = Base->XiRessource()->Genre(AConteneur);
      r.NumeroRessource1 = AConteneur;
      r.GenreRessource2 = Base->XiRessource()->Genre(AComposante);
      r.NumeroRessource2 = AComposante;
    });
  }
  // A partition of the class, and the part APartie in it.
  uint32_t Partition(uint32_t AClasse, const QString& ANom) {
    return CreerDepuisDefauts(Base->XiPartition(), [&](TypePartition& p) {
      p.NumeroClasse = AClasse;
      p.Nom = ANom;
    });
  }
  uint32_t MettreDansPartition(uint32_t APartie, uint32_t APartition) {
    return CreerDepuisDefauts(Base->XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = APartie;
      l.NumeroPartition = APartition;
    });
  }
  // A TD (or option) group of the class, in a partition of its own, tied to the class.
  uint32_t PartieDeClasse(uint32_t AClasse, TypeGenreRessource AGenre, const QString& ANom) {
    const uint32_t partie = Ressource(AGenre, ANom);
    MettreDansPartition(partie, Partition(AClasse, ANom));
    Relier(AClasse, partie);
    return partie;
  }

  // --- sites ---
  uint32_t Site(const QString& ANom) {
    return CreerDepuisDefauts(Base->XiSite(), [&](TypeSite& s) { s.Nom = ANom; });
  }
  uint32_t Trajet(uint32_t ASiteA, uint32_t ASiteB, int32_t ADuree) {
    return CreerDepuisDefauts(Base->XiTrajetSite(), [&](TypeTrajetSite& t) {
      t.NumeroSiteA = ASiteA;
      t.NumeroSiteB = ASiteB;
      t.DureeTrajet = ADuree;
    });
  }

  // --- courses ---
  // A simple course placed (Pose) at APlace for ADuree places over ASemaines.
  uint32_t CoursPose(int32_t APlace, int32_t ADuree, const TypeDomaine& ASemaines) {
    return Cours([&](TypeCours& c) {
      c.Etat = TypeEtatCours::Pose;
      c.Place = APlace;
      c.Duree = ADuree;
      c.DomaineCours = ASemaines;
      c.DomainePotentiel = ASemaines;
    });
  }
  template <class F>
  uint32_t Cours(F&& AModifier) {
    return CreerDepuisDefauts(Base->XiCours(), AModifier);
  }
  uint32_t Lier(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ASemaines, int32_t AOrdre = 1) {
    return CreerDepuisDefauts(Base->XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = ACours;
      l.NumeroRessource = ARessource;
      l.NumeroOrdre = AOrdre;
      l.DomaineRelation = ASemaines;
    });
  }
  uint32_t Parente(uint32_t APere, uint32_t AFils) {
    return CreerDepuisDefauts(Base->XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = APere;
      p.NumeroCoursFils = AFils;
    });
  }

  // --- students ---
  uint32_t Eleve(const QString& ANom, const QString& AEmail = {}) {
    return CreerDepuisDefauts(Base->XiEleve(), [&](TypeEleve& e) {
      e.Nom = ANom;
      e.Email = AEmail;
    });
  }
  // The student in the resource from AEntree to ASortie (0: open).
  uint32_t Inscrire(uint32_t AEleve, uint32_t ARessource, TDateTime AEntree = 0, TDateTime ASortie = 0) {
    return CreerDepuisDefauts(Base->XiRelationRessourceEleve(), [&](TypeRelationRessourceEleve& l) {
      l.GenreRessource = Base->XiRessource()->Genre(ARessource);
      l.NumeroRessource = ARessource;
      l.NumeroEleve = AEleve;
      l.DateEntree = AEntree;
      l.DateSortie = ASortie;
    });
  }
  // A login of the student (login and password, or CAS).
  uint32_t Authentifier(uint32_t AEleve, const QString& ALogin, const QString& AMotDePasse,
                        TypeGenreAuthentifiant AGenre = TypeGenreAuthentifiant::GAut_Net) {
    return CreerDepuisDefauts(Base->XiAuthentifiant(), [&](TypeAuthentifiant& a) {
      a.NumeroIndividu = AEleve;
      a.GenreConnexion = TypeGenreConnexion::GConnex_Eleve;
      a.GenreAuthentifiant = AGenre;
      a.Login.SetValeurEnClair(ALogin);
      a.MotDePasse.SetValeurEnClair(AMotDePasse);
    });
  }

  TChiffreurValeursEssai Chiffreur;
};

}  // namespace ks::test
