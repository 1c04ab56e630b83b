/*
 * Checks the queries on resources, rooms, sites, course links and part links against a small base
 * built afresh in each test. The fixture creates the classes, groups and rooms and links them in
 * its constructor. A test then adds its own courses, links or travel rows through base and reads
 * the answers through the query objects reached from r. Weeks are numbered from 1 in the domains,
 * while tables indexed by week start at 0. Unknown numbers such as 999 are tried on many queries,
 * because the answers differ: some throw, others give 0, false or an empty result.
 */
#include "model/requetes/RequetesRessources.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/testing/Affichage.h"
#include "database/xi/Xi.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/IntervallesDates.h"
#include "model/requetes/RequetesRessourcesCours.h"
#include "model/requetes/RequetesSites.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using test::SemainesRequetes;
using GenreRRT = TypeGenreRessource;

// A class 6A with a TD and an option, a group G of 6A and of another
// class's TD, a room group of two rooms on a site, a lone room.
struct BaseRessourcesRequetes {
  // Members are initialised in the order they are declared, so base has to stay first and a
  // resource has to come after the ones it names: td after classe, groupeSalles after site.
  test::TBaseRequetesTest base;
  const TRequetesKS& r = base.R();
  uint32_t site = base.Site("Nord");
  uint32_t classe = base.Ressource(GenreRRT::Classe, "6A", [](TypeRessource& x) { x.Couleur = 0x112233; });
  uint32_t td = base.PartieDeClasse(classe, GenreRRT::TD, "6A-1");
  uint32_t option = base.PartieDeClasse(classe, GenreRRT::Option, "Latin");
  uint32_t classeB = base.Ressource(GenreRRT::Classe, "6B");
  uint32_t tdB = base.PartieDeClasse(classeB, GenreRRT::TD, "6B-1");
  uint32_t groupe = base.Ressource(GenreRRT::Groupe, "G");
  uint32_t groupeSalles = base.GroupeDeSalles("Labos", 2, site);
  // The two labs are created without a site, unlike S1. This lets the site tests tell a room's own
  // site from the one found through its room group.
  uint32_t labo1 = base.Salle("Labo1");
  uint32_t labo2 = base.Salle("Labo2");
  uint32_t salle = base.Salle("S1", site);
  uint32_t prof = base.Ressource(GenreRRT::Professeur, "P");
  BaseRessourcesRequetes() {
    // These rows make classe and tdB the direct components of groupe. The class's own parts are
    // not linked to the group, and the tests below rely on that.
    base.Relier(groupe, classe);
    base.Relier(groupe, tdB);
    base.Relier(groupeSalles, labo1);
    base.Relier(groupeSalles, labo2);
  }
};

TEST(RequetesRessources, ClassesEtGroupes) {
  BaseRessourcesRequetes b;
  TRequetesClasses& c = *b.r.Classes;
  EXPECT_EQ(c.ListeTDEtOptionsDeClasse(b.classe).Items(), (TCardinalDynArray{b.td, b.option}));
  EXPECT_EQ(c.ListeTDDeClasse(b.classe).Items(), TCardinalDynArray{b.td});
  EXPECT_EQ(c.ListeOptionsDeClasse(b.classe).Items(), TCardinalDynArray{b.option});
  // A group is an existing resource without TDs or options, so the list is empty and nothing is
  // thrown.
  EXPECT_EQ(c.ListeTDEtOptionsDeClasse(b.groupe).Count(), 0);
  EXPECT_EQ(c.ListeRelationsTDEtOptionsDeClasse(b.classe).Count(), 2);
  // The list of relations throws for an unknown number, whereas EstComposanteDuGroupe below
  // answers false for the same 999.
  EXPECT_THROW(c.ListeRelationsTDEtOptionsDeClasse(999), EExceptionArticleInexistant);
  EXPECT_TRUE(c.EstComposanteDuGroupe(b.classe, b.groupe));
  EXPECT_TRUE(c.EstComposanteDuGroupe(b.tdB, b.groupe));
  // Membership looks at direct rows: 6A-1 belongs to 6A, and 6A belongs to G, but that does not
  // make 6A-1 a component of G.
  EXPECT_FALSE(c.EstComposanteDuGroupe(b.td, b.groupe));
  EXPECT_FALSE(c.EstComposanteDuGroupe(b.prof, b.groupe));
  EXPECT_FALSE(c.EstComposanteDuGroupe(b.classe, 999));
  const uint32_t partition = b.base->XiRelationRessourcePartition()->NumeroPartitionDeRessource(b.td);
  EXPECT_TRUE(c.PartitionAPartieDeNom("6A-1", partition));
  EXPECT_FALSE(c.PartitionAPartieDeNom("6a-1", partition));  // exact comparison

  TRequetesRessources& res = *b.r.Ressources;
  EXPECT_EQ(res.ListeComposantesDeRessource(b.groupe), (TCardinalDynArray{b.classe, b.tdB}));
  EXPECT_EQ(res.ListeComposantesDeRessource(b.classe), (TCardinalDynArray{b.td, b.option}));
  EXPECT_EQ(res.ListeComposantesDeRessource(b.groupeSalles), (TCardinalDynArray{b.labo1, b.labo2}));
  EXPECT_TRUE(res.ListeComposantesDeRessource(b.td).empty());
  EXPECT_TRUE(res.ListeComposantesDeRessource(b.salle).empty());  // one room is no room group
  const uint32_t deux[] = {b.groupe, b.classe};
  // The group gives 6A and 6B-1, the class gives its TD and its option. The class stays in the
  // union although it was also asked about, and the expected order is that of creation, not that
  // of the two lists put end to end.
  EXPECT_EQ(res.ListeComposantesDeRessources(deux), (TCardinalDynArray{b.classe, b.td, b.option, b.tdB}));
  // The same union as a set, through the place selections' interface.
  const Ptr<IRequetesComposantesRessources> selections = Supports<IRequetesComposantesRessources>(&res);
  ASSERT_NE(selections, nullptr);
  TypeEnsembleCardinal groupes;
  groupes.Add({b.groupe, b.classe});
  EXPECT_TRUE(selections->ListeComposantesDeRessources(groupes).IsEqual({b.classe, b.td, b.option, b.tdB}));
  // An empty selection gives an empty set, not the components of the whole base.
  EXPECT_EQ(selections->ListeComposantesDeRessources(TypeEnsembleCardinal{}).Count(), 0);
  EXPECT_EQ(res.NombreComposantesDeRessource(b.groupe), 2);
  EXPECT_TRUE(res.EstComposanteDe(b.option, b.classe));
  EXPECT_EQ(res.ListeGroupesDeRessource(b.tdB), TCardinalDynArray{b.groupe});
  EXPECT_TRUE(res.ListeGroupesDeRessource(b.prof).empty());
  EXPECT_EQ(res.ListeRelationsDePremiereRessource(b.groupe).size(), 2u);
  EXPECT_THROW(res.ListeRelationsDePremiereRessource(999), EExceptionArticleInexistant);
  EXPECT_EQ(res.ListeRelationsDeRessource(b.classe).size(), 3u);  // from the group, to its two parts
  // The three rows are G to 6A, 6A to its TD and 6A to its option, so the second resources are the
  // class and its two parts.
  EXPECT_EQ(res.ListeSecondesRessourcesDeRelations(res.ListeRelationsDeRessource(b.classe)),
            (TCardinalDynArray{b.classe, b.td, b.option}));
  // In the same three rows the class comes first twice, yet it is listed once. The list also puts
  // the class before the group, which was created later.
  EXPECT_EQ(res.ListePremieresRessourcesDeRelations(res.ListeRelationsDeRessource(b.classe)),
            (TCardinalDynArray{b.classe, b.groupe}));
  EXPECT_EQ(res.ListeRelationsComposantesDeRessource(b.groupeSalles).size(), 2u);
  EXPECT_TRUE(res.ListeRelationsComposantesDeRessource(b.salle).empty());
  // A row from a resource to itself is no component.
  b.base.Relier(b.groupe, b.groupe);
  EXPECT_EQ(res.ListeComposantesDeRessource(b.groupe), (TCardinalDynArray{b.classe, b.tdB}));
  EXPECT_EQ(res.ListeRelationsComposantes(b.groupe).size(), 2u);
  // The raw list of rows still counts the row from the group to itself, giving 3, while the two
  // component queries above leave it out and stay at 2.
  EXPECT_EQ(res.ListeRelationsDePremiereRessource(b.groupe).size(), 3u);
}

TEST(RequetesRessources, RattachementCouleurIdentifiant) {
  BaseRessourcesRequetes b;
  TRequetesRessources& res = *b.r.Ressources;
  // The two expected columns differ for a lab: its attachment is the room group, but the class
  // query gives the lab itself back. A TD or an option gives its class in both columns, a resource
  // attached to nothing gives itself, and an unknown number gives 0.
  struct {
    uint32_t Ressource, Rattachement, Classe;
  } const cas[] = {{b.td, b.classe, b.classe}, {b.option, b.classe, b.classe}, {b.labo1, b.groupeSalles, b.labo1},
                   {b.salle, b.salle, b.salle}, {b.prof, b.prof, b.prof},       {999, 0, 0}};
  for (const auto& c : cas) {
    EXPECT_EQ(res.GetRessourceDeRattachement(c.Ressource), c.Rattachement) << c.Ressource;
    EXPECT_EQ(res.GetClasseDeRattachement(c.Ressource), c.Classe) << c.Ressource;
  }
  EXPECT_EQ(res.GetCouleurRessource(b.classe), 0x112233);
  // No colour was set for the teacher, and the query then gives 0.
  EXPECT_EQ(res.GetCouleurRessource(b.prof), 0);
  const uint32_t ident = b.base.Ressource(GenreRRT::Professeur, "Q", [](TypeRessource& x) { x.Identifiant = "ab1"; });
  b.base.Ressource(GenreRRT::Professeur, "R", [](TypeRessource& x) { x.Identifiant = "AB1"; });
  // Two teachers have identifiers that differ in case alone; the search has to give the one
  // written exactly as asked.
  EXPECT_EQ(res.ChercherRessourceParIdentifiant(GenreRRT::Professeur, "ab1"), ident);
  // The genre narrows the search: the identifier exists, but on a teacher, so a search among rooms
  // gives 0.
  EXPECT_EQ(res.ChercherRessourceParIdentifiant(GenreRRT::Salle, "ab1"), 0u);
  const uint32_t famille = test::TBaseKSTest::CreerDepuisDefauts(b.base->XiFamille(), [](TypeFamille& f) { f.Nom = "F"; });
  const uint32_t sousFamille = test::TBaseKSTest::CreerDepuisDefauts(b.base->XiSousFamille(), [&](TypeSousFamille& s) {
    s.NumeroFamille = famille;
    s.Nom = "SF";
  });
  EXPECT_EQ(b.r.Famille->GetFamilleDeSousFamille(sousFamille), famille);
  EXPECT_EQ(b.r.Famille->GetFamilleDeSousFamille(999), 0u);
}

TEST(RequetesRessources, Salles) {
  BaseRessourcesRequetes b;
  TRequetesSalles& s = *b.r.Salles;
  EXPECT_TRUE(s.EstGroupeDeSalles(b.groupeSalles));
  EXPECT_FALSE(s.EstGroupeDeSalles(b.salle));  // NombreSalles 1
  EXPECT_EQ(s.GetNombreSalles(b.groupeSalles), 2);
  // A teacher is no room and counts for 0 rooms, whereas a lone room counts for 1.
  EXPECT_EQ(s.GetNombreSalles(b.prof), 0);
  EXPECT_EQ(s.GetGroupeDeSalles(b.labo2), b.groupeSalles);
  EXPECT_EQ(s.GetGroupeDeSalles(b.salle), 0u);
  EXPECT_EQ(s.GetGroupeDeSalles(b.prof), 0u);
  EXPECT_TRUE(s.EstSalleDUnGroupe(b.labo1));
  EXPECT_EQ(s.ListeSallesDuGroupe(b.groupeSalles), (TCardinalDynArray{b.labo1, b.labo2}));
  const uint32_t grande = b.base.Salle("Grande");
  // x is a local copy, so the new capacity reaches the queries once ModifierArticle has written it
  // back.
  TypeRessource x = b.base->XiRessource()->Lire(grande);
  x.EffectifSaisi = 30;
  b.base->XiRessource()->ModifierArticle(grande, x);
  EXPECT_EQ(s.GetCapaciteSalle(b.salle), 2147483647);  // 0 entered: no limit
  EXPECT_EQ(s.GetCapaciteSalle(grande), 30);
  // An unknown room has capacity 0, which keeps it apart from a known room with nothing entered,
  // whose answer is the largest int32.
  EXPECT_EQ(s.GetCapaciteSalle(999), 0);
}

TEST(RequetesSites, SitesDUnCoursEtTrajets) {
  BaseRessourcesRequetes b;
  TRequetesSites& s = *b.r.Sites;
  const uint32_t sud = b.base.Site("Sud");
  const uint32_t salleSud = b.base.Salle("S2", sud);
  // The course starts at place 0, lasts 4 places and runs over weeks 1-20. The links below give it
  // one room on each of two sites, and they share weeks 8-10.
  const uint32_t cours = b.base.CoursPose(0, 4, SemainesDeA(1, 20));
  b.base.Lier(cours, b.salle, SemainesDeA(1, 10));
  b.base.Lier(cours, salleSud, SemainesDeA(8, 20));
  b.base.Lier(cours, b.labo1, SemainesDeA(1, 2));  // a room of a group on no site of its own
  TypeCardinalDomaineDynArray paires;
  bool avecSalles = false, chevauchement = false;
  // The starting 99 shows that the call really writes the 0 expected further down.
  uint32_t sitePropre = 99;
  s.SitesDeCoursSeChevauchent(cours, cDomaineComplet, paires, avecSalles, chevauchement, sitePropre);
  // The lab's link is filed under site 0, not under the site of its room group, even though
  // GetSiteDeSalle finds that site below.
  ASSERT_EQ(paires.size(), 3u);  // site 0 included
  EXPECT_EQ(paires[0].Numero, 0u);
  EXPECT_EQ(paires[1].Numero, b.site);
  EXPECT_EQ(paires[1].Domaine, SemainesDeA(1, 10));
  EXPECT_EQ(paires[2].Domaine, SemainesDeA(8, 20));
  EXPECT_TRUE(avecSalles);
  // Weeks 8-10 fall both in 1-10 on the first site and in 8-20 on the second.
  EXPECT_TRUE(chevauchement);
  EXPECT_EQ(sitePropre, 0u);
  // From week 11 on the first site's link is over, so one site is left and the overlap flag goes
  // back to false.
  EXPECT_EQ(s.ListeSitesDeCours(cours, SemainesDeA(11, 20), avecSalles, chevauchement, sitePropre),
            TCardinalDynArray{sud});
  EXPECT_FALSE(chevauchement);
  EXPECT_EQ(s.GetSiteDeSalle(b.labo1), b.site);  // through its group
  EXPECT_EQ(s.GetSiteDeSalle(b.groupeSalles), b.site);
  EXPECT_EQ(s.GetSiteDeSalle(b.prof), 0u);
  // A course with its own site reports that site alone, whatever its rooms.
  TypeCours c = b.base->XiCours()->Lire(cours);
  c.NumeroSite = sud;
  b.base->XiCours()->ModifierArticle(cours, c);
  s.ListeSitesEtDomainesDeCours(cours, SemainesDeA(15, 30), 0, paires, avecSalles, sitePropre);
  ASSERT_EQ(paires.size(), 1u);
  EXPECT_EQ(paires[0].Numero, sud);
  // The weeks asked, 15-30, are cut to those the course has, 1-20, which leaves 15-20.
  EXPECT_EQ(paires[0].Domaine, SemainesDeA(15, 20));
  EXPECT_EQ(sitePropre, sud);
  // The room is on the course's own site, so there is no other site to check. For a room on the
  // first site, the course's site is the one to check, whichever value the last argument has.
  EXPECT_EQ(s.ListeSitesAControlerPourCours(cours, salleSud, cDomaineComplet, true), TCardinalDynArray{});
  EXPECT_EQ(s.ListeSitesAControlerPourCours(cours, b.salle, cDomaineComplet, true), TCardinalDynArray{sud});
  EXPECT_EQ(s.ListeSitesAControlerPourCours(cours, b.salle, cDomaineComplet, false), TCardinalDynArray{sud});

  // Travel times at 4 places an hour.
  const uint32_t est = b.base.Site("Est");
  const uint32_t ouest = b.base.Site("Ouest");
  // At 4 places an hour a place is 15 minutes: 50 needs 3.33 places and is rounded up to 4, while
  // 45 gives exactly 3. A negative such as -30 comes back as 30 under genre 2, and the three
  // values next to the int32 minimum come back under genre 3 with a small number. The two
  // directions between a pair of sites are separate rows with separate durations.
  struct {
    uint32_t A, B;
    int32_t Duree;
    uint8_t Genre;
    int32_t Valeur;
  } const trajets[] = {{b.site, sud, 50, 1, 4},          {sud, b.site, 45, 1, 3},        {b.site, est, -2147483647, 3, 1},
                       {est, b.site, -2147483646, 3, 2}, {sud, est, -2147483645, 3, 4},  {est, sud, -30, 2, 30},
                       {ouest, est, 0, 0, 0}};
  EXPECT_FALSE(s.IlExisteUnTrajetNegatif());
  for (const auto& t : trajets) b.base.Trajet(t.A, t.B, t.Duree);
  for (const auto& t : trajets) {
    // Starting at 9, a value that is neither an expected genre nor an expected duration, shows
    // that both results are written, even for the row that expects 0 and 0.
    uint8_t genre = 9;
    int32_t valeur = 9;
    s.GetDureeTrajet(t.A, t.B, genre, valeur);
    EXPECT_EQ(genre, t.Genre) << t.Duree;
    EXPECT_EQ(valeur, t.Valeur) << t.Duree;
  }
  uint8_t genre = 9;
  int32_t valeur = 9;
  s.GetDureeTrajet(ouest, sud, genre, valeur);  // no travel row
  EXPECT_EQ(genre, 0);
  EXPECT_EQ(valeur, 0);
  // The same question was answered false before the rows were written; rows with negative
  // durations now exist.
  EXPECT_TRUE(s.IlExisteUnTrajetNegatif());
}

// The placement's question: one map per object, made once, emptied at each call.
TEST(RequetesSites, SitesPourContrainteAvecUneCarteReutilisee) {
  BaseRessourcesRequetes b;
  TRequetesSites& s = *b.r.Sites;
  const uint32_t sud = b.base.Site("Sud");
  // The course is still to be placed, so its weeks come from the potential domain, here 1-10.
  const uint32_t cours = b.base.Cours([](TypeCours& c) {
    c.Etat = TypeEtatCours::APoser;
    c.DomainePotentiel = SemainesDeA(1, 10);
  });
  b.base.Lier(cours, b.salle, SemainesDeA(5, 15));
  b.base.Lier(cours, b.base.Salle("S2", sud), SemainesDeA(30, 31));
  b.base.Lier(cours, b.labo1, SemainesDeA(1, 52));  // a room on no site: left out
  TypeCardinalDomaineDynArray paires;
  // The map does not exist until the first query needs it.
  EXPECT_EQ(s.CarteSites(), nullptr);
  ASSERT_TRUE(s.ListeSitesEtDomainesDeCoursPourContrainte(cours, SemainesDeA(1, 20), true, paires));
  const TAssociationCardinalDomaine* carte = s.CarteSites();
  ASSERT_NE(carte, nullptr);
  // The second site gives no pair: its room is linked over 30-31, outside the 1-20 asked.
  ASSERT_EQ(paires.size(), 1u);
  EXPECT_EQ(paires[0].Numero, b.site);
  EXPECT_EQ(paires[0].Domaine, SemainesDeA(5, 20));  // weeks 5-15, and 11-20 outside the potential
  ASSERT_TRUE(s.ListeSitesEtDomainesDeCoursPourContrainte(cours, SemainesDeA(30, 40), false, paires));
  EXPECT_EQ(s.CarteSites(), carte);
  ASSERT_EQ(paires.size(), 1u);  // the first call's site is gone
  EXPECT_EQ(paires[0].Numero, sud);
  // An unknown course gives false and also empties the list, so the pairs of the call before do
  // not linger.
  EXPECT_FALSE(s.ListeSitesEtDomainesDeCoursPourContrainte(999, cDomaineComplet, false, paires));
  EXPECT_TRUE(paires.empty());
  // A course with its own site: that site over the whole set asked.
  TypeCours c = b.base->XiCours()->Lire(cours);
  c.NumeroSite = sud;
  b.base->XiCours()->ModifierArticle(cours, c);
  ASSERT_TRUE(s.ListeSitesEtDomainesDeCoursPourContrainte(cours, SemainesDeA(40, 45), false, paires));
  ASSERT_EQ(paires.size(), 1u);
  // Weeks 40-45 are neither in the course's potential domain nor in its room links, yet all of
  // them are kept.
  EXPECT_EQ(paires[0].Domaine, SemainesDeA(40, 45));
  // Another base has a map of its own.
  BaseRessourcesRequetes autre;
  autre.r.Sites->ListeSitesEtDomainesDeCoursPourContrainte(1, cDomaineComplet, false, paires);
  // Both bases are still alive here, so the two maps cannot share an address.
  EXPECT_NE(autre.r.Sites->CarteSites(), carte);
  EXPECT_EQ(s.CarteSites(), carte);
}

// Two courses in the room group and one in one of its rooms, Monday.
TEST(RequetesRessourcesCours, OccupationDUnGroupeDeSalles) {
  BaseRessourcesRequetes b;
  TRequetesRessourcesCours& rc = *b.r.RessourcesCours;
  // The courses take places 0-3, 2-5 and 3-4, so all three meet at place 3, and the third one uses
  // its lab in week 6 alone.
  const uint32_t c1 = b.base.CoursPose(0, 4, SemainesDeA(1, 10));
  const uint32_t c2 = b.base.CoursPose(2, 4, SemainesDeA(5, 10));
  const uint32_t c3 = b.base.CoursPose(3, 2, SemainesDeA(1, 52));
  b.base.Lier(c1, b.groupeSalles, SemainesDeA(1, 10));
  b.base.Lier(c2, b.groupeSalles, SemainesDeA(1, 10));
  b.base.Lier(c3, b.labo1, SemainesDeA(6, 6));
  TypeTableOccupation table;
  ASSERT_TRUE(rc.RemplirOccupationGroupeDeSalles(b.groupeSalles, SemainesDeA(5, 6), 0, 239, {}, table));
  // The row index is the week less one. Week 1 was not asked, so its row stays empty instead of
  // holding zeros.
  EXPECT_TRUE(table[0].empty());
  ASSERT_EQ(table[4].size(), 240u);
  // In week 5, place 0 has the first course alone and place 3 has the first two. In week 6 the
  // lab's course joins them at place 3, which makes 3.
  EXPECT_EQ(table[4][0], 1);
  EXPECT_EQ(table[4][3], 2);
  EXPECT_EQ(table[5][3], 3);
  EXPECT_EQ(table[5][6], 0);
  EXPECT_EQ(rc.NombreMaxCoursDansGroupeDeSalles(b.groupeSalles, SemainesDeA(1, 10), 0, 239, {}), 3);
  // The second course is linked to the group over weeks 1-10 but takes place from week 5, so weeks
  // 1-4 count the first course alone.
  EXPECT_EQ(rc.NombreMaxCoursDansGroupeDeSalles(b.groupeSalles, SemainesDeA(1, 4), 0, 239, {}), 1);
  const uint32_t ignores[] = {c3};
  EXPECT_EQ(rc.NombreMaxCoursDansGroupeDeSalles(b.groupeSalles, SemainesDeA(1, 10), 0, 239, ignores), 2);
  // From place 4 the first course is over; the second (2-5) and the lab's course (3-4) still meet
  // there in week 6.
  EXPECT_EQ(rc.NombreMaxCoursDansGroupeDeSalles(b.groupeSalles, SemainesDeA(1, 10), 4, 239, {}), 2);
  EXPECT_EQ(rc.NombreMaxCoursDansGroupeDeSalles(b.groupeSalles, SemainesDeA(1, 10), 6, 239, {}), 0);
  // The last place at the non-place: nothing counted.
  EXPECT_EQ(rc.NombreMaxCoursDansGroupeDeSalles(b.groupeSalles, SemainesDeA(1, 10), 0, 240, {}), 0);
  EXPECT_FALSE(rc.RemplirOccupationGroupeDeSalles(b.salle, SemainesDeA(5, 6), 0, 239, {}, table));
  // A refused call also resets the table that the earlier successful call had filled.
  EXPECT_TRUE(table[4].empty());
}

TEST(RequetesRessourcesCours, RessourceDejaDansLeCours) {
  BaseRessourcesRequetes b;
  TRequetesRessourcesCours& rc = *b.r.RessourcesCours;
  const uint32_t cours = b.base.CoursPose(0, 4, SemainesDeA(1, 20));
  const uint32_t lienClasse = b.base.Lier(cours, b.classe, SemainesDeA(1, 10));
  // A TD whose class is in the course over weeks 1-10 is covered over 1-10.
  TypeDomaine couvert, lie;
  // The first result counts weeks covered through related resources, the second those of the
  // resource's own links. The TD has no link of its own, so the second stays empty.
  rc.DomainesRessourceDejaDansCours(b.td, cours, 0, couvert, lie);
  EXPECT_EQ(couvert, SemainesDeA(1, 10));
  EXPECT_TRUE(lie.EstVide());
  EXPECT_TRUE(rc.DomaineRessourceDejaDansCours(b.td, cours, lienClasse).EstVide());  // the class's link ignored
  EXPECT_EQ(rc.DomaineRessourceDejaDansCours(b.classe, cours, 0), SemainesDeA(1, 10));
  EXPECT_TRUE(rc.DomaineRessourceDejaDansCours(999, cours, 0).EstVide());
  // A room group is covered where the course holds as many of its rooms as it stands for.
  b.base.Lier(cours, b.labo1, SemainesDeA(1, 8));
  // With this link the labs are in the course over 1-8 and 5-12. Both are there in weeks 5-8,
  // which matches the 2 rooms the group stands for.
  const uint32_t lienLabo2 = b.base.Lier(cours, b.labo2, SemainesDeA(5, 12));
  EXPECT_EQ(rc.DomaineRessourceDejaDansCours(b.groupeSalles, cours, 0), SemainesDeA(5, 8));
  // A lab is answered by the same count as its group: 5-8, although its own link runs over 1-8.
  EXPECT_EQ(rc.DomaineRessourceDejaDansCours(b.labo1, cours, 0), SemainesDeA(5, 8));
  // Without the second lab's link no week has two rooms, so the group is covered nowhere.
  EXPECT_TRUE(rc.DomaineRessourceDejaDansCours(b.groupeSalles, cours, lienLabo2).EstVide());
  const TypeCompteurSemaines liens = rc.NombreLiensGroupeDeSallesParSemaine(b.groupeSalles, cours, 0, true);
  // The counter's index is the week less one: week 1 has the first lab, week 6 both, week 12 the
  // second.
  EXPECT_EQ(liens[0], 1);
  EXPECT_EQ(liens[5], 2);
  EXPECT_EQ(liens[11], 1);
  // With the last argument false the labs' links are not counted, and the group itself has no link
  // to this course.
  EXPECT_EQ(rc.NombreLiensGroupeDeSallesParSemaine(b.groupeSalles, cours, 0, false)[5], 0);
  // A father course: the unions over its children.
  const uint32_t pere = b.base.Cours([](TypeCours& c) { c.ParenteCours = TypeParenteCours::CoursPere; });
  const uint32_t fils = b.base.CoursPose(0, 4, SemainesDeA(1, 52));
  b.base.Parente(pere, fils);
  b.base.Lier(fils, b.classe, SemainesDeA(30, 31));
  // The link is on the child, while the question is put to the father, which has none of its own.
  rc.DomainesRessourceDejaDansCours(b.classe, pere, 0, couvert, lie);
  EXPECT_EQ(couvert, SemainesDeA(30, 31));
  EXPECT_EQ(lie, SemainesDeA(30, 31));
}

TEST(RequetesRessourcesCours, LiensDeParties) {
  BaseRessourcesRequetes b;
  TRequetesLiensPartie& lp = *b.r.LiensPartie;
  const uint32_t td2 = b.base.PartieDeClasse(b.classe, GenreRRT::TD, "6A-2");
  const uint32_t memeClasse = test::TBaseKSTest::CreerDepuisDefauts(b.base->XiLiensPartie(), [&](TypeLiensPartie& l) {
    l.NumeroRessource1 = b.td;
    l.NumeroRessource2 = td2;
  });
  const uint32_t deuxClasses = test::TBaseKSTest::CreerDepuisDefauts(b.base->XiLiensPartie(), [&](TypeLiensPartie& l) {
    l.NumeroRessource1 = b.td;
    l.NumeroRessource2 = b.tdB;
  });
  EXPECT_FALSE(lp.LienEntreClassesDifferentes(memeClasse));
  EXPECT_TRUE(lp.LienEntreClassesDifferentes(deuxClasses));
  // Weeks whose Monday and Wednesday both fall in one interval.
  const TypeIntervalDateTime intervalles[] = {CreerIntervalleDateTime(b.base.Date(2, 1), b.base.Date(3, 3)),
                                              CreerIntervalleDateTime(b.base.Date(5, 2), b.base.Date(6, 6))};
  // The first interval ends on the Wednesday of week 3 and that day still counts, so weeks 2 and 3
  // are in. The second starts on the Tuesday of week 5, after its Monday, so it gives week 6
  // alone.
  EXPECT_EQ(lp.DomaineDesJoursDansIntervalles(intervalles, 1, 3), (SemainesRequetes({2, 3, 6})));
  // Against the weeks read one by one, on intervals that start or end on
  // one of the two days (at midnight or later in the day), before or after
  // the year, empty or reversed.
  std::mt19937 alea(20261219);
  const TDateTime premiere = b.base->ParametresTemps()->PremiereDate();
  // The generator's seed is fixed, so a failing trial number can be run again.
  for (int essai = 0; essai < 400; ++essai) {
    const int32_t jour1 = int32_t(alea() % 6) + 1, jour2 = int32_t(alea() % 6) + 1;
    std::vector<TypeIntervalDateTime> lus;
    // The loop runs down to 0 included, so there are one to four intervals.
    for (int i = int(alea() % 4); i >= 0; --i) {
      auto date = [&] {
        // Dates go from 14 days before the first date to 385 days after it, and about one in three
        // has an hour added.
        const double jour = double(premiere) - 14.0 + double(alea() % 400);
        return TDateTime(alea() % 3 == 0 ? jour + double(alea() % 24) / 24.0 : jour);
      };
      // The language leaves open which of the two date() calls runs first. The check does not
      // depend on it, because both sides of the comparison read the same list.
      lus.push_back(CreerIntervalleDateTime(date(), date()));
    }
    TypeDomaine attendu;
    for (int32_t semaine = 1; semaine <= 52; ++semaine) {
      const TDateTime d1 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, jour1, semaine);
      const TDateTime d2 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, jour2, semaine);
      // Both days have to lie in the same interval: one day in each of two intervals does not
      // count. One matching interval is enough for the week.
      for (const TypeIntervalDateTime& i : lus)
        if (DateDansIntervalle(i, d1) && DateDansIntervalle(i, d2)) {
          attendu.AjouterSemaine(semaine);
          break;
        }
    }
    ASSERT_EQ(lp.DomaineDesJoursDansIntervalles(lus, jour1, jour2), attendu) << "essai " << essai;
  }
}

}  // namespace
}  // namespace ks
