/*
 * Checks, on small databases filled row by row, how the query objects are created and what the
 * course queries answer about resources, parentage, progressions, availability and dates. Each
 * test builds its own base, so rows and settings changed in one do not reach another. Two fixtures
 * supply the recurring data: a course with its resource links, and a family of father and child
 * courses. Rows go in through the table accessors or the base's helpers and come back through the
 * queries, with 999 used as a course number that has no row. Expected lists are compared in order,
 * so the order in which rows are created matters.
 */
#include "model/requetes/RequetesCours.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "database/xi/Xi.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/requetes/RequetesRessources.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/requetes/RequetesSites.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using test::SemainesRequetes;
using GenreRC = TypeGenreRessource;

// The base makes every query object once, in the fixed order, each reached
// through its typed field; a base without time parameters still makes them
// and a query needing the time answers its own error.
TEST(RequetesKS, LaBaseCreeLesRequetesDansLOrdre) {
  test::TBaseRequetesTest base;
  static const char* const ordre[] = {
      "TRequetesAdministre", "TRequetesAdministreUtilisateur", "TRequetesCalculMoyenne", "TRequetesCalendrier",
      "TRequetesClasses", "TRequetesCursus", "TRequetesDisponibilite", "TRequetesFamille", "TRequetesJourFerie",
      "TRequetesMessage", "TRequetesModelesCours", "TRequetesNotationHistorique", "TRequetesParametresTemps",
      "TRequetesPersonnel", "TRequetesPhoto", "TRequetesPublicationSurInternet", "TRequetesResponsable",
      "TRequetesSalles", "TRequetesRessources", "TRequetesCours", "TRequetesCoursProtectionDemande",
      "TRequetesDemandeReservation", "TRequetesEleves", "TRequetesElevesCours", "TRequetesLiensPartie",
      "TRequetesOral", "TRequetesProfesseurs", "TRequetesRessourcesCours", "TRequetesRessourcesEleves",
      "TRequetesSeance", "TRequetesAbsenceEleve", "TRequetesNotation", "TRequetesSites", "TRequetesAnnulationCours",
      "TRequetesMatieres", "TRequetesCoursCursus", "TRequetesPanneauLumineux", "TRequetesStage",
      "TRequetesTypologieCours"};
  // The 27 display queries follow (RequetesVisu_test.cpp).
  ASSERT_EQ(base->NombreRequetes(), int32_t(std::size(ordre)) + 27);
  // The rank is compared, not just the presence: a class inserted in the middle shifts those after
  // it, so its name must enter the array at the same rank. The count is asserted first, which
  // stops the test before a rank outside the list is asked for.
  for (int32_t i = 0; i < int32_t(std::size(ordre)); ++i)
    EXPECT_EQ(base->GetRequetesFromIndex(i)->ClassType().ClassName(), QString::fromLatin1(ordre[i])) << i;
  // The typed fields are the objects of the list, in the same order.
  const TRequetesKS& r = base.R();
  // Pointers are compared, not contents: a field holding a second object of the right class would
  // pass the name check and fail here. The array follows the names above, for instance r.Salles at
  // index 17 and r.Ressources at 18.
  const TRequetesXi* champs[] = {r.Administre, r.AdministreUtilisateur, r.CalculMoyenne, r.Calendrier, r.Classes,
                                 r.Cursus, r.Disponibilite, r.Famille, r.JourFerie, r.Message, r.ModelesCours,
                                 r.NotationHistorique, r.ParametresTemps, r.Personnel, r.Photo,
                                 r.PublicationSurInternet, r.Responsable, r.Salles, r.Ressources, r.Cours,
                                 r.CoursProtectionDemande, r.DemandeReservation, r.Eleves, r.ElevesCours,
                                 r.LiensPartie, r.Oral, r.Professeurs, r.RessourcesCours, r.RessourcesEleves,
                                 r.Seance, r.AbsenceEleve, r.Notation, r.Sites, r.AnnulationCours, r.Matieres,
                                 r.CoursCursus, r.PanneauLumineux, r.Stage, r.TypologieCours};
  for (int32_t i = 0; i < int32_t(std::size(champs)); ++i) EXPECT_EQ(champs[i], base->GetRequetesFromIndex(i)) << i;
  // Each receives what was made before it.
  EXPECT_EQ(&r.Ressources->Classes(), r.Classes);
  EXPECT_EQ(&r.Ressources->Salles(), r.Salles);
  // Ressources is at index 18 and ParametresTemps at 12, both before Cours at 19, so what Cours
  // refers to is made before it.
  EXPECT_EQ(&r.Cours->RequetesRessources(), r.Ressources);
  EXPECT_EQ(&r.Cours->ParametresTemps(), r.ParametresTemps);

  std::unique_ptr<TBaseXiKS> nue = NouvelleBaseXiKS(0, nullptr, nullptr);
  EXPECT_EQ(nue->NombreRequetes(), 39 + 27);
  // The error comes from the call, not from building the base. The course list on the next line
  // needs no time grid, so the same base answers it, with an empty list.
  EXPECT_THROW(nue->Requetes().ParametresTemps->JourKSDePlace(0), EExceptionParametresTempsAbsents);
  EXPECT_TRUE(nue->Requetes().Cours->ListeRessourcesDeCours(1, true).empty());
}

// The day of a place: the working day of its rank, counted from the first
// working day given; 1 past the last working day.
TEST(RequetesKS, JourDeLaPlace) {
  test::TBaseRequetesTest base;
  TRequetesParametresTemps& temps = *base.R().ParametresTemps;
  struct {
    int32_t Place;
    uint8_t PremierJour;
    int32_t Jour;
  } const cas[] = {{0, 1, 1}, {39, 1, 1}, {40, 1, 2}, {5 * 40, 1, 6}, {6 * 40, 1, 1}, {0, 3, 3}, {40, 3, 4}};
  // With 40 places a day the rank is Place / 40: 39 is still rank 0, while 40 is rank 1, giving
  // day 2 when counting from day 1 and day 4 when counting from day 3. 6 * 40 gives rank 6, one
  // past the six working days, and falls back to 1.
  for (const auto& c : cas) EXPECT_EQ(temps.JourKSDePlaceDepuisJour(c.Place, c.PremierJour), c.Jour) << c.Place;
  // 87 / 40 = 2, so the third working day; the 7 places into the day play no part.
  EXPECT_EQ(temps.JourKSDePlace(2 * 40 + 7), 3);
  // Bit n stands for day n: bits 1, 3 and 5 are set. Ranks now skip the closed days, so place 40
  // (rank 1) is day 3 and place 80 (rank 2) is day 5. The query object already exists at this
  // point, so its answer has to follow the current setting.
  base.Temps()->JoursOuvres().SetValeur(0b0010'1010);  // Monday, Wednesday, Friday
  EXPECT_EQ(temps.JourKSDePlace(40), 3);
  EXPECT_EQ(temps.JourKSDePlace(80), 5);
}

// A course with a teacher, a class twice (two order numbers), a room, and a group.
struct BaseCoursRequetes {
  // Members are initialised in the order they are declared, so base must stay first and classe
  // must come before td. Moving a resource may also change its number, and the lists expected in
  // the tests run by number: prof, classe, td, salle, groupe.
  test::TBaseRequetesTest base;
  TRequetesCours& requetes = *base.R().Cours;
  uint32_t prof = base.Ressource(GenreRC::Professeur, "Durand");
  uint32_t classe = base.Ressource(GenreRC::Classe, "6A");
  uint32_t td = base.PartieDeClasse(classe, GenreRC::TD, "6A-1");
  uint32_t salle = base.Salle("S1");
  uint32_t groupe = base.Ressource(GenreRC::Groupe, "G6");
  uint32_t cours = base.CoursPose(base.Place(1, 2), 4, SemainesDeA(1, 20));
  BaseCoursRequetes() {
    base.Relier(groupe, classe);
    base.Lier(cours, prof, SemainesDeA(1, 20));
    // The two links of the class overlap in weeks 5 to 10 and need different order numbers to be
    // told apart. The room only starts in week 11, after the first class link has ended, which
    // lets a week filter separate them.
    base.Lier(cours, classe, SemainesDeA(1, 10), 1);
    base.Lier(cours, classe, SemainesDeA(5, 15), 2);
    base.Lier(cours, salle, SemainesDeA(11, 20));
  }
};

TEST(RequetesCours, RessourcesDUnCours) {
  BaseCoursRequetes b;
  TRequetesCours& r = b.requetes;
  // An empty week set gives nothing even for a course with resources.
  EXPECT_TRUE(r.ListeRessourcesEtDomainesDeCours(b.cours, cDomaineVide, cTousLesGenresRessources).empty());
  EXPECT_TRUE(r.ListeRessourcesDeCoursDansDomaine(b.cours, cDomaineVide, cTousLesGenresRessources, true).empty());
  // Key order (resource, order number); weeks cut to the set; kinds filtered.
  const TypeCardinalDomaineDynArray paires =
      r.ListeRessourcesEtDomainesDeCours(b.cours, SemainesDeA(8, 12), {GenreRC::Classe, GenreRC::Salle});
  // Each link is cut separately and the class is not merged: 1-10 cut to 8-12 leaves 8-10, 5-15
  // leaves 8-12, and the room's 11-20 leaves 11-12. The teacher's link also meets these weeks but
  // its kind is not asked for.
  ASSERT_EQ(paires.size(), 3u);
  EXPECT_EQ(paires[0].Numero, b.classe);
  EXPECT_EQ(paires[0].Domaine, SemainesDeA(8, 10));
  EXPECT_EQ(paires[1].Numero, b.classe);
  EXPECT_EQ(paires[1].Domaine, SemainesDeA(8, 12));
  EXPECT_EQ(paires[2].Numero, b.salle);
  EXPECT_EQ(paires[2].Domaine, SemainesDeA(11, 12));
  // A resource linked twice: twice with duplicates, once without.
  EXPECT_EQ(r.ListeRessourcesDeCours(b.cours, true), (TCardinalDynArray{b.prof, b.classe, b.classe, b.salle}));
  EXPECT_EQ(r.ListeRessourcesDeCours(b.cours, false), (TCardinalDynArray{b.prof, b.classe, b.salle}));
  // Links are counted, not distinct resources: the class counts twice, hence 4 and not 3.
  EXPECT_EQ(r.NombreRessourcesDeCours(b.cours), 4);
  EXPECT_EQ(r.NombreRessourcesDeCours(999), 0);
  // Course weeks 1-20: a query over 21-30 finds nothing, unless the course is mobile.
  EXPECT_TRUE(r.ListeRessourcesDeCoursDeGenres(b.cours, cTousLesGenresRessources, SemainesDeA(15, 30)) ==
              (TCardinalDynArray{b.prof, b.classe, b.salle}));
  EXPECT_TRUE(r.ListeRessourcesDeCoursDeGenres(b.cours, cTousLesGenresRessources, SemainesDeA(21, 30)).empty());
  // The record read is a local copy; nothing changes in the base until ModifierArticle writes it
  // back whole.
  TypeCours c = b.base->XiCours()->Lire(b.cours);
  c.CoursMobile = Boolean(true);
  c.DomaineCours = SemainesDeA(1, 5);
  b.base->XiCours()->ModifierArticle(b.cours, c);
  // The course's own weeks, now 1-5, miss 15-30 entirely, so the room can come back only because a
  // mobile course is not held to them. The room's link, 11-20, does meet the weeks asked for.
  EXPECT_EQ(r.ListeRessourcesDeCoursDeGenres(b.cours, {GenreRC::Salle}, SemainesDeA(15, 30)), TCardinalDynArray{b.salle});
  EXPECT_TRUE(r.ListeRessourcesDeCoursDeGenres(999, cTousLesGenresRessources, cDomaineComplet).empty());
}

// A group and its class among the publics: the group stands for the class
// when groups are asked, the class stays when they are not.
TEST(RequetesCours, PublicsDUnCours) {
  BaseCoursRequetes b;
  b.base.Lier(b.cours, b.groupe, SemainesDeA(1, 20));
  b.base.Lier(b.cours, b.td, SemainesDeA(1, 20));
  // The TD stays beside the group although it is part of the class the group replaces. The teacher
  // and the room are not publics, and the class, linked twice, appears once in the second list.
  EXPECT_EQ(b.requetes.ListePublicsDeCours(b.cours, cDomaineComplet, true), (TCardinalDynArray{b.td, b.groupe}));
  EXPECT_EQ(b.requetes.ListePublicsDeCours(b.cours, cDomaineComplet, false), (TCardinalDynArray{b.classe, b.td}));
  EXPECT_TRUE(b.requetes.ListePublicsDeCours(999, cDomaineComplet, true).empty());
}

TEST(RequetesCours, AutresRessourcesQue) {
  test::TBaseRequetesTest base;
  TRequetesCours& r = *base.R().Cours;
  const uint32_t classe = base.Ressource(GenreRC::Classe, "6A");
  const uint32_t groupe = base.Ressource(GenreRC::Groupe, "G");
  const uint32_t prof = base.Ressource(GenreRC::Professeur, "P");
  base.Relier(groupe, classe);
  const uint32_t cours = base.CoursPose(0, 2, SemainesDeA(1, 5));
  base.Lier(cours, groupe, SemainesDeA(1, 5));
  base.Lier(cours, classe, SemainesDeA(1, 5));
  EXPECT_FALSE(r.CoursAAutresRessourcesQue(cours, groupe));  // the group takes its class with it
  // Taking the class away leaves the group: the group brings its class along, but not the other
  // way round.
  EXPECT_TRUE(r.CoursAAutresRessourcesQue(cours, classe));
  base.Lier(cours, classe, SemainesDeA(1, 5), 2);
  // Removing the group takes one of the two class links; the link with order number 2 remains, so
  // the course still has another resource.
  EXPECT_TRUE(r.CoursAAutresRessourcesQue(cours, groupe));  // one occurrence only is taken away
  base.Lier(cours, prof, SemainesDeA(1, 5));
  EXPECT_FALSE(r.CoursAAutresRessourcesQue(999, prof));
}

TEST(RequetesCours, CoursDUneRessource) {
  BaseCoursRequetes b;
  TRequetesCours& r = b.requetes;
  const uint32_t aPoser = b.base.Cours([](TypeCours& c) {
    c.Etat = TypeEtatCours::APoser;
    c.DomainePotentiel = SemainesDeA(30, 40);
  });
  const uint32_t pere = b.base.Cours([&](TypeCours& c) {
    c.Etat = TypeEtatCours::Pose;
    c.ParenteCours = TypeParenteCours::CoursPere;
    c.Place = b.base.Place(1, 3);
    c.Duree = 2;
    c.DomaineCours = SemainesDeA(1, 52);
  });
  // The link runs past the potential weeks 30-40 on purpose: for an unplaced course the pair must
  // come back as 35-45, not cut to 35-40.
  b.base.Lier(aPoser, b.salle, SemainesDeA(35, 45));
  b.base.Lier(pere, b.salle, SemainesDeA(1, 52));
  EXPECT_EQ(r.ListeCoursDeRessource(b.salle), (TCardinalDynArray{b.cours, aPoser, pere}));
  // Placed: the link weeks within the course weeks; not placed: the link weeks.
  const TypeCardinalDomaineDynArray paires = r.ListeCoursEtDomainesDeRessource(b.salle, cTousLesEtatsCours);
  ASSERT_EQ(paires.size(), 3u);
  EXPECT_EQ(paires[0].Domaine, SemainesDeA(11, 20));
  EXPECT_EQ(paires[1].Domaine, SemainesDeA(35, 45));
  EXPECT_EQ(paires[2].Domaine, SemainesDeA(1, 52));
  EXPECT_EQ(r.ListeCoursEtDomainesDeRessource(b.salle, TypeEtatsCours{TypeEtatCours::APoser}).size(), 1u);
  // A placed course on the room in week 12, Monday from 2h for an hour: the
  // father placed after it does not count, nor the course ignored.
  const TypeDomaine s12 = SemainesRequetes({12});
  const int32_t derniere = b.base.Place(1, 2) + 3;  // the course's last place
  // The range asked for starts on the course's last place, so sharing a single place is enough to
  // be found. The last argument is the course to ignore, 0 for none.
  EXPECT_TRUE(r.IlExisteUnCoursPoseSurRessource(b.salle, s12, derniere, b.base.Place(1, 5), 0));
  // With the course ignored, the father is the one course left in this range, and it must not make
  // the answer true.
  EXPECT_FALSE(r.IlExisteUnCoursPoseSurRessource(b.salle, s12, derniere, b.base.Place(1, 5), b.cours));
  EXPECT_FALSE(r.IlExisteUnCoursPoseSurRessource(b.salle, s12, b.base.Place(1, 4), b.base.Place(1, 5), 0));
  // The course itself runs in week 5, but its link to the room only begins in week 11: the link's
  // weeks decide, even over a wide range of places.
  EXPECT_FALSE(r.IlExisteUnCoursPoseSurRessource(b.salle, SemainesRequetes({5}), 0, 200, 0));
  // The teachers of the room's courses in weeks 11-12.
  EXPECT_EQ(r.ListeProfesseursDeRessourceDansDomaine(b.salle, SemainesDeA(11, 12)), TCardinalDynArray{b.prof});
  // The father occupies the room in weeks 30-31 but has no teacher linked, and the course with a
  // teacher stops at week 20.
  EXPECT_TRUE(r.ListeProfesseursDeRessourceDansDomaine(b.salle, SemainesDeA(30, 31)).empty());
}

// A father with two children, a simple course, a child without parentage.
struct BaseParenteRequetes {
  test::TBaseRequetesTest base;
  TRequetesCours& r = *base.R().Cours;
  // These initialisers call Creer, which writes into base, so base has to be declared before them.
  // The kind stored in the course and the link made by Parente are separate: orphelin has the kind
  // of a child but no link to a father.
  uint32_t pere = Creer(TypeParenteCours::CoursPere, 4, 10);
  uint32_t fils1 = Creer(TypeParenteCours::CoursFils, 4, 10);
  uint32_t fils2 = Creer(TypeParenteCours::CoursFils, 4, 10);
  uint32_t simple = Creer(TypeParenteCours::CoursSimple, 2, 10);
  uint32_t orphelin = Creer(TypeParenteCours::CoursFils, 2, 10);
  BaseParenteRequetes() {
    base.Parente(pere, fils1);
    base.Parente(pere, fils2);
  }
  uint32_t Creer(TypeParenteCours AParente, int32_t ADuree, int32_t APlace) {
    return base.Cours([&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.Duree = ADuree;
      c.Place = APlace;
      c.Etat = TypeEtatCours::Pose;
      c.DomaineCours = SemainesDeA(1, 10);
      c.DomainePotentiel = SemainesDeA(1, 10);
      // The comparisons of children with their father depend on these properties; a course created
      // without them would make the duration and subject checks answer true whatever the values.
      c.Compactabilite.Inclure(TypeGenreCompactabilite::NonEvaluable);
      c.Compactabilite.Inclure(TypeGenreCompactabilite::NonCompactable);
    });
  }
  // The parameter is a plain function pointer, so the lambda passed in cannot capture anything;
  // values from the test have to go through the explicit read and write instead.
  void Modifier(uint32_t ACours, void (*AModifier)(TypeCours&)) {
    TypeCours c = base->XiCours()->Lire(ACours);
    AModifier(c);
    base->XiCours()->ModifierArticle(ACours, c);
  }
};

TEST(RequetesCours, PeresEtFils) {
  BaseParenteRequetes b;
  // A course that is not a child is its own answer. A child without a link gives 0, whereas a
  // number with no row throws, so callers can tell the two apart.
  EXPECT_EQ(b.r.GetCoursPere(b.simple), b.simple);
  EXPECT_EQ(b.r.GetCoursPere(b.pere), b.pere);
  EXPECT_EQ(b.r.GetCoursPere(b.fils2), b.pere);
  EXPECT_EQ(b.r.GetCoursPere(b.orphelin), 0u);
  EXPECT_THROW(b.r.GetCoursPere(999), EExceptionArticleInexistant);
  EXPECT_EQ(b.r.ListeCoursFils(b.pere), (TCardinalDynArray{b.fils1, b.fils2}));
  EXPECT_EQ(b.r.NombreCoursFils(b.pere), 2);
  EXPECT_EQ(b.r.ListeCoursFreres(b.fils1), TCardinalDynArray{b.fils2});
  EXPECT_TRUE(b.r.ListeCoursFreres(b.orphelin).empty());
  b.Modifier(b.fils2, [](TypeCours& c) { c.DomainePotentiel = SemainesDeA(20, 30); });
  // Only the potential weeks of fils2 were changed; its course weeks are still 1-10 and meet 1-5.
  // Its absence shows that the filter reads DomainePotentiel.
  EXPECT_EQ(b.r.ListeCoursFilsDansDomaine(b.pere, cTousLesEtatsCours, SemainesDeA(1, 5)), TCardinalDynArray{b.fils1});
  EXPECT_TRUE(b.r.ListeCoursFilsDansDomaine(b.pere, TypeEtatsCours{TypeEtatCours::APoser}, cDomaineComplet).empty());
  const uint32_t tous[] = {b.simple, b.pere, 999};
  // With true, the father is replaced by its children even though the set names only simple
  // courses. The result runs by number, not in the order given, and 999 is dropped without an
  // error. With false, the set alone decides and the father is kept as itself.
  EXPECT_EQ(b.r.FiltrerCoursSelonParente(tous, TypeParentesCours{TypeParenteCours::CoursSimple}, true),
            (TCardinalDynArray{b.fils1, b.fils2, b.simple}));
  EXPECT_EQ(b.r.FiltrerCoursSelonParente(tous, TypeParentesCours{TypeParenteCours::CoursPere}, false),
            TCardinalDynArray{b.pere});
}

// A teacher's progressions: the resources of an association for a subject
// (kinds filtered, each once, sorted), and the first progression whose
// association holds exactly the given resources (rooms are not compared).
TEST(RequetesCours, ProgrammesDeRessources) {
  test::TBaseRequetesTest b;
  TRequetesCours& r = *b.R().Cours;
  const uint32_t prof = b.Ressource(GenreRC::Professeur, QStringLiteral("Durand"));
  const uint32_t classe = b.Ressource(GenreRC::Classe, QStringLiteral("6A"));
  const uint32_t td = b.Ressource(GenreRC::TD, QStringLiteral("6A-1"));
  const uint32_t salle = b.Salle(QStringLiteral("B12"));
  const uint32_t maths = test::TBaseKSTest::CreerDepuisDefauts(b->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Algèbre"; });
  const uint32_t svt = test::TBaseKSTest::CreerDepuisDefauts(b->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Botanique"; });
  auto programme = [&](const char* ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(b->XiProgramme(), [&](TypeProgramme& p) {
      p.Nom = QString::fromLatin1(ANom);
      p.NoRessource = prof;
    });
  };
  // One row holds one resource; rows sharing programme, subject and association number form one
  // association. P2 therefore has two, number 1 for maths and number 2 for svt.
  auto associer = [&](uint32_t AProgramme, uint32_t AMatiere, uint32_t AAssociation, uint32_t ARessource) {
    test::TBaseKSTest::CreerDepuisDefauts(b->XiRelationProgrammeRessource(), [&](TypeRelationProgrammeRessource& l) {
      l.NumeroProgramme = AProgramme;
      l.NumeroMatiere = AMatiere;
      l.IdentRPR = AAssociation;
      l.NumeroRessource = ARessource;
    });
  };
  const uint32_t p1 = programme("P1"), p2 = programme("P2");
  for (uint32_t res : {prof, classe, salle}) associer(p1, maths, 1, res);  // P1, maths: teacher, class, room
  for (uint32_t res : {prof, td}) associer(p2, maths, 1, res);            // P2, maths: teacher, TD
  for (uint32_t res : {prof, classe}) associer(p2, svt, 2, res);

  const TypeGenresRessources tous{GenreRC::Professeur, GenreRC::Classe, GenreRC::TD, GenreRC::Option, GenreRC::Salle};
  EXPECT_EQ(r.ListeRessourcesDeProgrammeEtMatiere(p1, 1, maths, tous), (TCardinalDynArray{prof, classe, salle}));
  EXPECT_EQ(r.ListeRessourcesDeProgrammeEtMatiere(p1, 1, maths, {GenreRC::Classe}), TCardinalDynArray{classe});
  EXPECT_EQ(r.ListeRessourcesDeProgrammeEtMatiere(p2, 1, maths, tous), (TCardinalDynArray{prof, td}));
  // Association 2 exists, but under P2 and for svt: programme, association and subject must match
  // together.
  EXPECT_TRUE(r.ListeRessourcesDeProgrammeEtMatiere(p1, 2, maths, tous).empty());

  struct Cas {
    uint32_t matiere;
    std::vector<uint32_t> ressources;
    uint32_t attendu;
  } const cas[] = {
      {maths, {classe, prof}, p1},         // the room is not compared
      {maths, {td, prof, td}, p2},          // duplicates and order do not count
      {svt, {prof, classe}, p2},
      {maths, {prof}, 0},                   // a subset is not enough
      {svt, {prof, classe, td}, 0},
  };
  // The sets must be equal once rooms are left out and duplicates removed; 0 means no progression.
  // The teacher alone is contained in both maths associations but equals neither, and adding the
  // TD to the svt set makes it too large.
  for (const Cas& c : cas) EXPECT_EQ(r.ChercherProgrammeDeRessources(prof, c.matiere, c.ressources), c.attendu);
  // The class belongs to P1's association, yet the progressions searched are those whose
  // NoRessource is the first argument, here the teacher's and not the class's.
  EXPECT_EQ(r.ChercherProgrammeDeRessources(classe, maths, std::vector<uint32_t>{prof, classe}), 0u)
      << "only the resource's own progressions";
}

// A child's availability rows are its father's (wishes before the other
// kind); an orphan child has none.
TEST(RequetesCours, DisponibilitesDuCoursOuDeSonPere) {
  BaseParenteRequetes b;
  auto disponibilite = [&](uint32_t ACours, TypeGenreDisponibilite AGenre) {
    return test::TBaseKSTest::CreerDepuisDefauts(b.base->XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
      d.NumeroCours = ACours;
      d.Genre = AGenre;
      d.PlaceDebut = 3;
      d.PlaceFin = 5;
    });
  };
  // This row is created before the wish, so finding the wish first in the lists below proves that
  // the kind sets the order, not the creation.
  const uint32_t autre = disponibilite(b.pere, TypeGenreDisponibilite::GRDisponibilite);
  const uint32_t voeu = disponibilite(b.pere, TypeGenreDisponibilite::GRVoeu);
  const uint32_t propre = disponibilite(b.simple, TypeGenreDisponibilite::GRVoeu);
  EXPECT_EQ(b.r.ListeDisponibilitesDeCours(b.pere), (TCardinalDynArray{voeu, autre}));
  EXPECT_EQ(b.r.ListeDisponibilitesDeCours(b.fils1), (TCardinalDynArray{voeu, autre}));
  EXPECT_EQ(b.r.ListeDisponibilitesDeCours(b.simple), TCardinalDynArray{propre});
  EXPECT_TRUE(b.r.ListeDisponibilitesDeCours(b.orphelin).empty());
  // The place selections read the same rows through their narrow interface.
  const Ptr<IRequetesDisponibilitesCours> selections = Supports<IRequetesDisponibilitesCours>(&b.r);
  // The conversion gives null when the object does not offer the interface; the test has to stop
  // here because the loop dereferences the pointer.
  ASSERT_NE(selections, nullptr);
  for (uint32_t cours : {b.pere, b.fils1, b.simple, b.orphelin})
    EXPECT_EQ(selections->DisponibilitesDeCours(cours), b.r.ListeDisponibilitesDeCours(cours)) << cours;
}

TEST(RequetesCours, ComparaisonsDesFilsAuPere) {
  BaseParenteRequetes b;
  // Either a child or the father may be given: the question concerns the whole family.
  EXPECT_TRUE(b.r.FilsOntMemeDureeQuePere(b.fils1));
  EXPECT_TRUE(b.r.FilsOntMemePlaceQuePere(b.pere));
  const uint32_t matiere = test::TBaseKSTest::CreerDepuisDefauts(b.base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Physique"; });
  const uint32_t typologie =
      test::TBaseKSTest::CreerDepuisDefauts(b.base->XiTypologieCours(), [](TypeTypologieCours& t) { t.Nom = "TP"; });
  TypeCours c = b.base->XiCours()->Lire(b.fils2);
  c.Duree = 3;
  c.Place = 11;
  c.NumeroTypologie = typologie;
  c.NumeroMatiere = matiere;
  b.base->XiCours()->ModifierArticle(b.fils2, c);
  // fils1 itself still matches its father; the false answer comes from its brother fils2, with 3
  // places against 4 and place 11 against 10.
  EXPECT_FALSE(b.r.FilsOntMemeDureeQuePere(b.fils1));
  EXPECT_FALSE(b.r.FilsOntMemePlaceQuePere(b.fils1));
  EXPECT_FALSE(b.r.FilsOntMemeTypologieQuePere(b.pere));
  EXPECT_FALSE(b.r.FilsOntMemeMatiereQuePere(b.fils1));
  // Without the compaction property, the duration and the subject are not compared.
  b.Modifier(b.fils1, [](TypeCours& c) { c.Compactabilite = TypeEnsembleCompactabilite{}; });
  // Only fils1 has lost its properties. fils2 still lasts 3 places against the father's 4, and
  // still has its own subject and typology, yet the three answers asked through fils1 are now
  // true.
  EXPECT_TRUE(b.r.FilsOntMemeDureeQuePere(b.fils1));
  EXPECT_TRUE(b.r.FilsOntMemeTypologieQuePere(b.fils1));
  EXPECT_TRUE(b.r.FilsOntMemeMatiereQuePere(b.fils1));
  // A father without children; a simple course; a missing one for the subject.
  const uint32_t seul = b.Creer(TypeParenteCours::CoursPere, 1, 0);
  // With no children to compare, nothing differs and the answer is true; a simple course is
  // treated the same way.
  EXPECT_TRUE(b.r.FilsOntMemeDureeQuePere(seul));
  EXPECT_TRUE(b.r.FilsOntMemeDureeQuePere(b.simple));
  EXPECT_TRUE(b.r.FilsOntMemeMatiereQuePere(999));
  EXPECT_TRUE(b.r.FilsOntMemeMatiereQuePere(b.orphelin));
  // A missing course throws for the duration, while the subject check above answers true for the
  // same number.
  EXPECT_THROW(b.r.FilsOntMemeDureeQuePere(999), EExceptionArticleInexistant);
}

// The days a placed course meets a resource: each once, in the order met;
// nothing for a father or an unplaced course.
TEST(RequetesCours, DatesDuCoursAvecUneRessource) {
  test::TBaseRequetesTest base;
  TRequetesCours& r = *base.R().Cours;
  const uint32_t prof = base.Ressource(GenreRC::Professeur, "P");
  const uint32_t cours = base.CoursPose(base.Place(3, 1), 2, SemainesDeA(1, 10));  // Wednesdays
  base.Lier(cours, prof, SemainesDeA(2, 4), 1);
  base.Lier(cours, prof, SemainesDeA(3, 5), 2);
  const TIntervalDatetimeDynArray dates = r.ListeDatesDeCoursAvecRessource(cours, prof);
  // The links cover weeks 2-4 and 3-5; weeks 3 and 4 are met by both but counted once, leaving
  // weeks 2, 3, 4 and 5. Each interval is a single day, with the same start and end: index 0 is
  // Wednesday of week 2 and index 3 that of week 5.
  ASSERT_EQ(dates.size(), 4u);
  for (int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(double(dates[std::size_t(i)].DateDebut), double(base.Date(2 + i, 3))) << i;
    EXPECT_EQ(double(dates[std::size_t(i)].DateFin), double(base.Date(2 + i, 3))) << i;
  }
  const TIntervalDatetimeDynArray dansDomaine = r.ListeDatesDeCoursAvecRessourceDansDomaine(cours, prof, SemainesRequetes({4}));
  ASSERT_EQ(dansDomaine.size(), 1u);
  EXPECT_EQ(double(dansDomaine[0].DateDebut), double(base.Date(4, 3)));
  const TypeIntervalDateTime semaine5[] = {CreerIntervalleDateTime(base.Date(5, 1), base.Date(5, 6))};
  const TypeIntervalDateTime semaine6[] = {CreerIntervalleDateTime(base.Date(6, 1), base.Date(6, 6))};
  EXPECT_TRUE(r.CoursAvecRessourceDansIntervalles(cours, prof, semaine5));
  // The course still runs in week 6, but the teacher's last link ends in week 5, so no common day
  // falls in the interval.
  EXPECT_FALSE(r.CoursAvecRessourceDansIntervalles(cours, prof, semaine6));

  const uint32_t pere = base.Cours([&](TypeCours& c) {
    c.ParenteCours = TypeParenteCours::CoursPere;
    c.Etat = TypeEtatCours::Pose;
    c.DomaineCours = SemainesDeA(1, 10);
  });
  const uint32_t nonPose = base.Cours([&](TypeCours& c) {
    c.Etat = TypeEtatCours::APoser;
    c.DomaineCours = SemainesDeA(1, 10);
  });
  // Both courses have weeks 1-10 and a link over the same weeks, so the empty lists below come
  // from the father's kind and the unplaced state, not from a missing link.
  base.Lier(pere, prof, SemainesDeA(1, 10));
  base.Lier(nonPose, prof, SemainesDeA(1, 10));
  EXPECT_TRUE(r.ListeDatesDeCoursAvecRessource(pere, prof).empty());
  EXPECT_TRUE(r.ListeDatesDeCoursAvecRessource(nonPose, prof).empty());
  EXPECT_TRUE(r.ListeDatesDeCoursAvecRessource(999, prof).empty());
}

}  // namespace
}  // namespace ks
