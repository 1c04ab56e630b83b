// The routines that prepare a change of a course: the verdicts of a change
// of its weeks or lessons by case (and the change record normalised or
// given back), availabilities made again from an occupation array, and the
// lookup or creation of a subject by label; the weeks a resource or a
// subject is free to join a placed course; whether a subject may be deleted.
#include "services/timetable/EditionCours.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <utility>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/interfaces/TypesServices.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TrajetSite.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/DomainesTest.h"
#include "placement/moteur/EtatMoteur.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace edition_cours_test {
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using F = TypeGenreFractionnement;

// A planning base with its services, a subject, a teacher, and a user (7)
// connected with the course modification right.
struct TStandEdition {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Prof = 0;

  TStandEdition() {
    EtatMoteurPlacement().Reinitialiser();
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    Stand.CopieUtilisateur(7, Stand.CopieGroupe(1007));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = "Prof";
    Prof = B.XiRessource()->CreerArticle(r);
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  // A simple course: fixed and placed on its weeks, or mobile and not
  // placed (ALecons lessons in the potential weeks ADomaine); the teacher on AProf.
  uint32_t Cours(bool AMobile, const TypeDomaine& ADomaine, int32_t ALecons, const TypeDomaine& AProf) {
    const uint32_t cours = test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = TypeParenteCours::CoursSimple;
      c.NumeroMatiere = Maths;
      c.Duree = 1;
      c.CoursMobile = AMobile;
      c.Fractionnement = F::SansSuperposition;
      c.Etat = AMobile ? E::APoser : E::Pose;
      c.Place = AMobile ? B.ParametresTemps()->GetNonPlace() : 3;
      c.DomaineCours = AMobile ? TypeDomaine() : ADomaine;
      c.DomainePotentiel = ADomaine;
      c.NombreSemaines = ALecons;
    });
    if (!AProf.EstVide())
      test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = cours;
        l.NumeroRessource = Prof;
        l.NumeroOrdre = 1;
        l.DomaineRelation = AProf;
      });
    return cours;
  }
};

// The verdicts by case: a fixed course on weeks 1 to 5 (5 lessons) or a
// mobile one not placed (3 lessons in weeks 1 to 5), the teacher on the
// weeks given.
TEST(EditionCours, LesVerdicts) {
  struct Cas {
    const char* Quoi;
    bool Mobile;
    TypeDomaine Prof;
    std::function<void(TypeCours&, TStandEdition&, uint32_t)> Preparer;
    std::function<void(TypeParamModifExistenceCours&)> Changement;
    int32_t Verdict;
  };
  const TypeDomaine un5 = Semaines({1, -5});
  const auto rien = [](TypeCours&, TStandEdition&, uint32_t) {};
  const Cas cas[] = {
      {"ajouter des semaines au cours", false, un5, rien,
       [](TypeParamModifExistenceCours& p) { p.DCAAjouter = Semaines({6, -7}); }, 0},
      {"enlever toutes ses semaines: a supprimer", false, un5, rien,
       [&](TypeParamModifExistenceCours& p) { p.DCAEnlever = un5; }, 5},
      {"toutes ses semaines en remplacement de periode: refuse", false, un5, rien,
       [&](TypeParamModifExistenceCours& p) {
         p.DCAEnlever = un5;
         p.RemplacementPeriode = true;
       },
       1},
      {"un cours fixe non place a moins de seances que de semaines", false, un5,
       [](TypeCours& c, TStandEdition&, uint32_t) { c.Etat = E::APoser; },
       [](TypeParamModifExistenceCours& p) { p.NouvNbSeances = 3; }, 7},
      {"place, moins de seances que ses semaines: hors des bornes", false, un5, rien,
       [](TypeParamModifExistenceCours& p) { p.NouvNbSeances = 3; }, 1},
      {"verrouille, le verrouillage actif: avant toute semaine", false, un5,
       [](TypeCours& c, TStandEdition&, uint32_t) { c.Etat = E::Impose; },
       [&](TypeParamModifExistenceCours& p) {
         p.DCAEnlever = un5;
         p.LeVerrouillageEstActif = true;
       },
       3},
      {"protege contre l'utilisateur", false, un5,
       [](TypeCours& c, TStandEdition& s, uint32_t) {
         c.Protection = TypeProtectionAcces::AccesProtege;
         c.Proprietaire = s.Stand.CopieUtilisateur(8);
       },
       [](TypeParamModifExistenceCours& p) { p.NouvNbSeances = 3; }, 2},
      {"plus aucune ressource sur les semaines qui restent", false, Semaines({4, -5}), rien,
       [](TypeParamModifExistenceCours& p) { p.DCAEnlever = Semaines({4, -5}); }, 4},
      {"un oral ne prend pas deux semaines", false, un5,
       [](TypeCours&, TStandEdition& s, uint32_t cours) {
         test::TBaseKSTest::CreerDepuisDefauts(s.B.XiOral(), [&](TypeOral& o) { o.NumeroCours = cours; });
       },
       [](TypeParamModifExistenceCours& p) { p.DCAAjouter = Semaines({6, -7}); }, 8},
      {"un mobile: trop peu de semaines potentielles", true, un5, rien,
       [](TypeParamModifExistenceCours& p) { p.NouvNbSeances = 6; }, 6},
      {"un mobile non place ne prend pas de semaines de cours", true, un5, rien,
       [](TypeParamModifExistenceCours& p) { p.DCAAjouter = Semaines({6}); }, 1},
      {"un mobile perd toutes ses semaines potentielles", true, un5, rien,
       [&](TypeParamModifExistenceCours& p) { p.DPAEnlever = un5; }, 5},
      {"un mobile gagne des semaines potentielles", true, un5, rien,
       [](TypeParamModifExistenceCours& p) { p.DPAAjouter = Semaines({8}); }, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandEdition s;
    const uint32_t cours = s.Cours(c.Mobile, un5, c.Mobile ? 3 : 5, c.Prof);
    TypeCours r = s.B.XiCours()->Lire(cours);
    c.Preparer(r, s, cours);
    s.B.XiCours()->ModifierArticle(cours, r);
    TypeParamModifExistenceCours p;
    c.Changement(p);
    EXPECT_EQ(TesterModifExistenceCours(s.B, cours, p, true), c.Verdict);
    // The test writes nothing.
    EXPECT_EQ(s.B.XiCours()->Lire(cours).DomaineCours, r.DomaineCours);
    EXPECT_EQ(s.B.XiCours()->Lire(cours).NombreSemaines, r.NombreSemaines);
  }
  TStandEdition s;
  TypeParamModifExistenceCours p;
  EXPECT_EQ(TesterModifExistenceCours(s.B, 999, p, true), 1);
}

// Normalised, the change loses what the course already has (or lacks);
// not normalised, it comes back as given.
TEST(EditionCours, LaNormalisation) {
  TStandEdition s;
  const uint32_t cours = s.Cours(false, Semaines({1, -5}), 5, Semaines({1, -9}));
  for (const bool normaliser : {true, false}) {
    SCOPED_TRACE(normaliser);
    TypeParamModifExistenceCours p;
    p.DCAEnlever = Semaines({4, -9});
    p.DCAAjouter = Semaines({2, 6});
    EXPECT_EQ(TesterModifExistenceCours(s.B, cours, p, normaliser), 0);
    EXPECT_EQ(p.DCAEnlever, normaliser ? Semaines({4, -5}) : Semaines({4, -9}));
    EXPECT_EQ(p.DCAAjouter, normaliser ? Semaines({6}) : Semaines({2, 6}));
  }
}

// Availabilities made again from an occupation array on some weeks: the
// places set come back on those weeks, the other weeks keep their rows.
// (The stored rows keep their normal form: runs with the same weeks that
// touch are one row.)
TEST(EditionCours, RecreerDisponibilites) {
  TStandEdition s;
  const uint32_t cours = s.Cours(false, Semaines({1, -5}), 5, Semaines({1, -5}));
  ITempsGrille& temps = *s.B.ParametresTemps();
  const int32_t parJour = temps.GetPlacesParJour();
  ASSERT_GE(temps.GetNbPlacesSemaine(), 2 * parJour);
  Ptr<IResultat> ignore;
  s.Service().AjouterDisponibiliteCours(cours, 0, ignore, TypeGenreDisponibilite::GRDisponibilite, Semaines({1, -5}),
                                        0);
  TOccupationCours occupation = AllouerOccupation(s.B);
  EXPECT_EQ(occupation.size(), std::size_t(temps.GetNbPlacesSemaine() / 32 + 1));
  // The last two places of the first day and the first two of the second.
  for (int32_t p = parJour - 2; p <= parJour + 1; ++p) occupation[std::size_t(p / 32)] |= 1u << (p % 32);
  s.Service().RecreerDisponibilites(cours, occupation, Semaines({2, -3}), TypeGenreDisponibilite::GRDisponibilite);
  TypeDomaine place0, places;
  for (const uint32_t n : s.B.XiDisponibiliteCours()->IdentsParCours(cours)) {
    const TypeDisponibiliteCours d = s.B.XiDisponibiliteCours()->Lire(n);
    if (d.PlaceDebut == 0) place0 = place0 + d.DomaineDisponibilite;
    if (d.PlaceDebut <= parJour - 2 && d.PlaceFin >= parJour + 1) places = places + d.DomaineDisponibilite;
  }
  EXPECT_EQ(place0, Semaines({1, 4, 5}));
  EXPECT_EQ(places, Semaines({2, -3}));
  TOccupationCours relue = AllouerOccupation(s.B);
  RemplirOccupationDisponibilites(s.B, cours, relue, TypeGenreDisponibilite::GRDisponibilite);
  for (int32_t p = 0; p < temps.GetNbPlacesSemaine(); ++p)
    EXPECT_EQ(bool((relue[std::size_t(p / 32)] >> (p % 32)) & 1u), p == 0 || (p >= parJour - 2 && p <= parJour + 1))
        << p;
}

// The weeks a teacher is free to join a course: an unplaced course gives
// the weeks he does not attend yet; at a placed course's place, a week he
// teaches elsewhere goes even when the overlap is accepted, an
// unavailability goes unless accepted, a wish never takes a week.
TEST(EditionCours, LesSemainesLibresDUneRessource) {
  TStandEdition s;
  const TypeDomaine un12 = Semaines({1, -12});
  const uint32_t mobile = s.Cours(true, un12, 3, Semaines({1, -3}));
  TypeParametresDiagnostic rien;
  EXPECT_EQ(s.Service().DomaineLibertePourRessourceDansCours(s.Prof, 0, rien, Semaines({1, -10}), mobile),
            Semaines({4, -10}));

  const uint32_t cours = s.Cours(false, un12, 12, TypeDomaine());
  TypeRessource r;
  s.B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
  r.Nom = "Autre";
  const uint32_t autre = s.B.XiRessource()->CreerArticle(r);
  // Another course of the teacher at the same place on week 10.
  const uint32_t ailleurs = s.Cours(false, Semaines({10}), 1, TypeDomaine());
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& l) {
    l.NumeroCours = ailleurs;
    l.NumeroRessource = s.Prof;
    l.NumeroOrdre = 1;
    l.DomaineRelation = Semaines({10});
  });
  TypeParametresDiagnostic occupeAccepte;
  occupeAccepte.FSymptomesAcceptes.Inclure(TypeSymptome::_DOccupe);
  EXPECT_EQ(s.Service().DomaineLibertePourRessourceDansCours(s.Prof, 0, occupeAccepte, un12, cours),
            un12 - Semaines({10}));
  // A wish of the other teacher at the course's place, and an unavailability on week 5.
  const auto dispo = [&](TypeGenreDisponibilite AGenre, const TypeDomaine& ASemaines) {
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
      d.Genre = AGenre;
      d.NumeroRessource = autre;
      d.PlaceDebut = 3;
      d.PlaceFin = 3;
      d.DomaineDisponibilite = ASemaines;
    });
  };
  dispo(TypeGenreDisponibilite::GRVoeu, un12);
  EXPECT_EQ(s.Service().DomaineLibertePourRessourceDansCours(autre, 0, rien, un12, cours), un12);
  dispo(TypeGenreDisponibilite::GRDisponibilite, Semaines({5}));
  EXPECT_EQ(s.Service().DomaineLibertePourRessourceDansCours(autre, 0, rien, un12, cours), un12 - Semaines({5}));
  TypeParametresDiagnostic indispoAcceptee;
  indispoAcceptee.FSymptomesAcceptes.Inclure(TypeSymptome::_DIndispoRessource);
  EXPECT_EQ(s.Service().DomaineLibertePourRessourceDansCours(autre, 0, indispoAcceptee, un12, cours), un12);
  // The evaluation wrote nothing.
  EXPECT_TRUE(s.B.XiRelationCours()->IdentsParCours(cours).empty());
}

// The weeks a room is free to join a placed course while sites are
// managed: the room on the south site would send the course's teacher from
// the south to his course on the north site just after it on week 5, with
// no time for the trip; the conflict takes the week unless every site
// symptom is accepted, sites are not managed, or the course was on the
// south site already (a conflict that was there before the room).
TEST(EditionCours, LesSemainesLibresDUneSalleAvecDesSites) {
  struct Cas {
    const char* Quoi;
    TypeGenreActivation Activation;
    bool SitesAcceptes;
    bool CoursAuSud;
    bool Semaine5;  // the week is still free
  };
  const Cas cas[] = {
      {"le trajet manque: la semaine part", TypeGenreActivation::ToutMoment, false, false, false},
      {"les trois symptomes de sites acceptes", TypeGenreActivation::ToutMoment, true, false, true},
      {"sites non geres", TypeGenreActivation::Aucune, false, false, true},
      {"le conflit etait la avant la salle", TypeGenreActivation::ToutMoment, false, true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandEdition s;
    s.Stand.Base.ParametresSite()->GenreActivation = c.Activation;
    const auto site = [&](const char* ANom) {
      return test::TBaseKSTest::CreerDepuisDefauts(s.B.XiSite(), [&](TypeSite& x) { x.Nom = QString::fromLatin1(ANom); });
    };
    const uint32_t nord = site("Nord"), sud = site("Sud");
    for (const std::pair<uint32_t, uint32_t>& trajet : {std::pair{nord, sud}, std::pair{sud, nord}})
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiTrajetSite(), [&](TypeTrajetSite& t) {
        t.NumeroSiteA = trajet.first;
        t.NumeroSiteB = trajet.second;
        t.DureeTrajet = 3;
      });
    TypeRessource r;
    s.B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Salle);
    r.Nom = "Salle sud";
    r.NumeroSite = sud;
    const uint32_t salle = s.B.XiRessource()->CreerArticle(r);
    const TypeDomaine un12 = Semaines({1, -12});
    const uint32_t cours = s.Cours(false, un12, 12, un12);
    TypeCours k = s.B.XiCours()->Lire(cours);
    if (c.CoursAuSud) k.NumeroSite = sud;
    s.B.XiCours()->ModifierArticle(cours, k);
    // The teacher's course on the north site on week 5, one place after.
    const uint32_t auNord = s.Cours(false, Semaines({5}), 1, Semaines({5}));
    TypeCours n = s.B.XiCours()->Lire(auNord);
    n.Place = 4;
    n.NumeroSite = nord;
    s.B.XiCours()->ModifierArticle(auNord, n);
    TypeParametresDiagnostic parametres;
    if (c.SitesAcceptes)
      for (const TypeSymptome x :
           {TypeSymptome::_DSitesHeureTransition, TypeSymptome::_DSitesDureeTrajet, TypeSymptome::_DSitesNbTransitions})
        parametres.FSymptomesAcceptes.Inclure(x);
    EXPECT_EQ(s.Service().DomaineLibertePourRessourceDansCours(salle, 0, parametres, un12, cours),
              c.Semaine5 ? un12 : un12 - Semaines({5}));
    EXPECT_EQ(s.B.XiRelationCours()->IdentsParCoursEtRessource(cours, salle).size(), 0u);
  }
}

// The weeks a placed course can take a subject whose weekly maximum (one
// place) its class would pass on week 5, where the class has another
// lesson of it; the class busy elsewhere at the course's place on week 8.
// A father takes none; an unplaced course any.
TEST(EditionCours, LesSemainesLibresDUneMatiere) {
  TStandEdition s;
  const TypeDomaine un12 = Semaines({1, -12});
  const uint32_t physique = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) {
    m.Libelle = "Physique";
    m.MaxHeuresHebdo = 1;
  });
  TypeRessource r;
  s.B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
  r.Nom = "6A";
  const uint32_t classe = s.B.XiRessource()->CreerArticle(r);
  const auto lier = [&](uint32_t ACours, const TypeDomaine& ASemaines) {
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = ACours;
      l.NumeroRessource = classe;
      l.NumeroOrdre = 1;
      l.DomaineRelation = ASemaines;
    });
  };
  const uint32_t cours = s.Cours(false, un12, 12, TypeDomaine());
  lier(cours, un12);
  const uint32_t autrePhysique = s.Cours(false, Semaines({5}), 1, TypeDomaine());
  TypeCours a = s.B.XiCours()->Lire(autrePhysique);
  a.NumeroMatiere = physique;
  a.Place = 10;
  s.B.XiCours()->ModifierArticle(autrePhysique, a);
  lier(autrePhysique, Semaines({5}));
  const uint32_t memePlace = s.Cours(false, Semaines({8}), 1, TypeDomaine());
  lier(memePlace, Semaines({8}));

  TypeParametresDiagnostic rien, maximumAccepte;
  maximumAccepte.FSymptomesAcceptes.Inclure(TypeSymptome::_DMaxHeureHebdoMatiere);
  maximumAccepte.FSymptomesAcceptes.Inclure(TypeSymptome::_DOccupe);
  EXPECT_EQ(s.Service().DomaineLibertePourMatiereDansCours(physique, rien, un12, cours), un12 - Semaines({5, 8}));
  EXPECT_EQ(s.Service().DomaineLibertePourMatiereDansCours(physique, maximumAccepte, un12, cours),
            un12 - Semaines({8}));
  EXPECT_EQ(s.Service().DomaineLibertePourMatiereDansCours(physique, rien, Semaines({1, -4}), cours),
            Semaines({1, -4}));
  // The evaluation wrote nothing.
  EXPECT_EQ(s.B.XiCours()->Lire(cours).NumeroMatiere, s.Maths);

  const uint32_t mobile = s.Cours(true, un12, 3, TypeDomaine());
  EXPECT_EQ(s.Service().DomaineLibertePourMatiereDansCours(physique, rien, un12, mobile), un12);
  TypeCours p = s.B.XiCours()->Lire(mobile);
  p.ParenteCours = TypeParenteCours::CoursPere;
  s.B.XiCours()->ModifierArticle(mobile, p);
  EXPECT_EQ(s.Service().DomaineLibertePourMatiereDansCours(physique, rien, un12, mobile), TypeDomaine());
}

// A subject may be deleted while no course names it.
TEST(EditionCours, MatiereSupprimable) {
  TStandEdition s;
  const uint32_t latin = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Latin"; });
  EXPECT_TRUE(MatiereSupprimable(s.B, latin));
  s.Cours(false, Semaines({1}), 1, TypeDomaine());
  EXPECT_FALSE(MatiereSupprimable(s.B, s.Maths));
  EXPECT_TRUE(MatiereSupprimable(s.B, latin));
}

// A subject looked up by label; an empty label finds nothing; a label not
// found is made through the subjects' service, which this server does not
// register yet: 0 and nothing made.
TEST(EditionCours, ChercherOuCreerMatiere) {
  TStandEdition s;
  const int32_t avant = s.B.XiMatiere()->NombreArticles();
  EXPECT_EQ(s.Service().ChercherOuCreerMatiere(QString(), 0), 0u);
  EXPECT_EQ(s.Service().ChercherOuCreerMatiere(QStringLiteral("Maths"), 0), s.Maths);
  EXPECT_EQ(s.Service().ChercherOuCreerMatiere(LibelleMatiereAPreciser(), 0), 0u);
  EXPECT_EQ(s.B.XiMatiere()->NombreArticles(), avant);
  EXPECT_EQ(LibelleMatiereAPreciser(), QStringLiteral("Matière à préciser"));
  EXPECT_EQ(LibelleReservationDeSalles(), QStringLiteral("Réservation de salles"));
}

}  // namespace edition_cours_test
}  // namespace ks
