#include "model/places/SelectionPlace.h"

#include <gtest/gtest.h>

#include <random>

#include "model/base/BaseXiKS.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/places/SemaineEtPlace.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/RequetesPlacesTest.h"

namespace ks {
namespace {

constexpr TypeCouleurSelectionPlace SelCouleur1 = TypeCouleurSelectionPlace::csp_Couleur1;
constexpr TypeCouleurSelectionPlace SelCouleur2 = TypeCouleurSelectionPlace::csp_Couleur2;

TypeDomaine SemainesSelection(int32_t ADebut, int32_t AFin) {
  TypeDomaine d;
  d.AjouterIntervalle(ADebut, AFin);
  return d;
}
// "PpHh": solid or hatched colour 1, then colour 2 ("-" for off).
TypeCacheCouleur MarquesSelection(const char* ACode) {
  return {.Couleur1Hachure = ACode[1] == 'h', .Couleur1Pleine = ACode[0] == 'P', .Couleur2Hachure = ACode[3] == 'h',
          .Couleur2Pleine = ACode[2] == 'P'};
}

// A planning base (240 places a week: 40 a day, Monday to Saturday) with
// resources, courses, their availability rows and the query stand-ins.
struct BaseSelectionPlace {
  test::TBaseKSTest base;
  Ptr<test::TRequetesPlacesTest> requetes = Nouveau<test::TRequetesPlacesTest>();
  uint32_t prof = 0, salle = 0, classe = 0, td = 0, groupe = 0, pere = 0, fils = 0, autre = 0;

  BaseSelectionPlace() {
    prof = Ressource(TypeGenreRessource::Professeur, "Durand");
    salle = Ressource(TypeGenreRessource::Salle, "S1");
    classe = Ressource(TypeGenreRessource::Classe, "6A");
    td = Ressource(TypeGenreRessource::TD, "G1");
    groupe = Ressource(TypeGenreRessource::Groupe, "Gr");
    requetes->Composantes[groupe] = {classe, td};
    test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    for (uint32_t* c : {&pere, &fils, &autre}) *c = test::TBaseKSTest::CreerDepuisDefauts(base->XiCours(), [](TypeCours&) {});
    requetes->CoursPere[fils] = pere;
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const char* ANom) {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    r.Code = ANom;
    return base->XiRessource()->CreerArticle(r);
  }
  void DispoRessource(uint32_t ARessource, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin,
                      const TypeDomaine& ASemaines) {
    TypeDisponibiliteRessource d{.Genre = AGenre, .NumeroRessource = ARessource, .PlaceDebut = ADebut,
                                 .PlaceFin = AFin, .DomaineDisponibilite = ASemaines};
    base->XiDisponibiliteRessource()->CreerArticle(d);
  }
  void DispoCours(uint32_t ACours, TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin) {
    TypeDisponibiliteCours d{.Genre = AGenre, .NumeroCours = ACours, .PlaceDebut = ADebut, .PlaceFin = AFin,
                             .DomaineDisponibilite = cDomaineComplet};
    requetes->Disponibilites[ACours].push_back(base->XiDisponibiliteCours()->CreerArticle(d));
  }
  TVoeuxEtIndispoRessource SelectionRessources() {
    return TVoeuxEtIndispoRessource(base->ParametresTemps(), requetes.get(), base->XiDisponibiliteRessource());
  }
  std::vector<int32_t> Codes(const TSelectionPlace& ASelection, int32_t ADe, int32_t AA) {
    std::vector<int32_t> codes;
    for (int32_t p = ADe; p <= AA; ++p) codes.push_back(TSelectionPlace::CodeCouleurIndispo(ASelection.GetCacheCouleur(p)));
    return codes;
  }
};

constexpr TypeGenreDisponibilite SelVoeu = TypeGenreDisponibilite::GRVoeu;
constexpr TypeGenreDisponibilite SelIndispo = TypeGenreDisponibilite::GRDisponibilite;

// Merging keeps a colour present in either cache, solid only where both are.
TEST(SelectionPlace, AdditionDesCaches) {
  struct Cas {
    const char *A, *B, *Somme;
  };
  for (const Cas& c : {Cas{"Ph--", "----", "-h--"}, Cas{"----", "Ph--", "-h--"}, Cas{"Ph--", "Ph--", "Ph--"},
                       Cas{"-h--", "----", "-h--"}, Cas{"----", "--Ph", "---h"}, Cas{"--Ph", "--Ph", "--Ph"},
                       Cas{"Ph--", "--Ph", "-h-h"}, Cas{"----", "----", "----"}}) {
    EXPECT_EQ(MarquesSelection(c.A) + MarquesSelection(c.B), MarquesSelection(c.Somme)) << c.A << " + " << c.B;
  }
  TypeCacheCouleur m = MarquesSelection("PhPh");
  m.Init();
  EXPECT_EQ(m, TypeCacheCouleur{});
}

// The marks of a plain selection: solid on the reference weeks, hatched
// otherwise; a colour set clears the other; places outside the week read
// unmarked and are never written; the codes of the marks.
TEST(SelectionPlace, MarquerUnePlace) {
  BaseSelectionPlace b;
  TSelectionPlace s(b.base->ParametresTemps());
  ASSERT_EQ(s.NombrePlaces(), 240);
  // The base's factory counts the same places.
  ASSERT_NE(b.base->FactoryTypeSemaineEtPlace(), nullptr);
  EXPECT_EQ(b.base->FactoryTypeSemaineEtPlace()->ParametresSemaineEtPlace()->PlacesParSemaine(), 240);
  // ... and answers the day of a place through the base's time queries.
  const auto& jour = b.base->FactoryTypeSemaineEtPlace()->ParametresSemaineEtPlace()->FuncPlaceDansLaGrilleEnJourKS;
  ASSERT_TRUE(jour);
  for (int32_t place : {0, 239}) EXPECT_EQ(jour(place), b.base->Requetes().ParametresTemps->JourKSDePlace(place)) << place;
  EXPECT_LT(jour(0), jour(239));
  EXPECT_TRUE(s.Domaine().EstVide());
  const TypeDomaine reference = s.Domaine(), autres = SemainesSelection(1, 3);

  s.SetCouleur(5, reference, SelCouleur2, true);
  EXPECT_EQ(s.GetCacheCouleur(5), MarquesSelection("--Ph"));
  s.SetCouleur(5, reference, SelCouleur1, true);
  EXPECT_EQ(s.GetCacheCouleur(5), MarquesSelection("Ph--")) << "solid colour 1 leaves only colour 1";
  s.SetCouleur(5, autres, SelCouleur2, true);
  EXPECT_EQ(s.GetCacheCouleur(5), MarquesSelection("P--h")) << "hatched colour 2 clears colour 1's hatching";
  s.SetCouleur(5, autres, SelCouleur2, false);
  EXPECT_EQ(s.GetCacheCouleur(5), MarquesSelection("P---"));
  s.SetCouleur(6, autres, SelCouleur1, true);
  EXPECT_EQ(s.GetCacheCouleur(6), MarquesSelection("-h--"));

  for (int32_t horsSemaine : {-1, 240, 1000}) {
    s.SetCouleur(horsSemaine, reference, SelCouleur1, true);
    EXPECT_EQ(s.GetCacheCouleur(horsSemaine), TypeCacheCouleur{}) << horsSemaine;
  }
  struct Code {
    const char* Marques;
    int32_t Attendu;
  };
  for (const Code& c : {Code{"Ph--", 0}, Code{"P---", 0}, Code{"-h--", 1}, Code{"-hPh", 1}, Code{"--Ph", 2},
                        Code{"---h", 3}, Code{"--P-", -1}, Code{"----", -1}})
    EXPECT_EQ(TSelectionPlace::CodeCouleurIndispo(MarquesSelection(c.Marques)), c.Attendu) << c.Marques;

  // Tuesday is the grid's second day: place 3 of Tuesday is place 43 of the week.
  s.SetCouleur(43, reference, SelCouleur2, true);
  EXPECT_EQ(s.GetCacheCouleur(1, 3), s.GetCacheCouleur(43));
  EXPECT_EQ(s.GetCouleurIndispo(2, 3), 2);
  EXPECT_EQ(s.GetCouleurIndispo(43), 2);
  EXPECT_EQ(s.GetCouleurIndispo(44), -1);
  // Without Monday, Tuesday is the first column: place 3 of the week.
  b.base.Temps()->FJoursOuvres.SetValeur(124);
  EXPECT_EQ(s.GetCouleurIndispo(2, 3), -1);
  s.SetCouleur(3, reference, SelCouleur1, true);
  EXPECT_EQ(s.GetCouleurIndispo(2, 3), 0);
  EXPECT_EQ(s.GetCouleurIndispo(3), 0);
}

// An unavailability hides a wish; a clone is an independent copy of the
// same kind; the comparison and the lists of solid places.
TEST(SelectionPlace, VoeuxEtIndisponibilites) {
  BaseSelectionPlace b;
  TVoeuxEtIndispo v(b.base->ParametresTemps());
  EXPECT_EQ(v.Domaine(), cDomaineComplet);
  v.SetCouleur(10, cDomaineComplet, SelCouleur1, true);
  v.SetCouleur(10, cDomaineComplet, SelCouleur2, true);
  EXPECT_EQ(v.GetCacheCouleur(10), MarquesSelection("Ph--")) << "a wish is not set over an unavailability";
  v.SetCouleur(11, SemainesSelection(1, 2), SelCouleur1, true);
  v.SetCouleur(11, cDomaineComplet, SelCouleur2, true);
  EXPECT_EQ(v.GetCacheCouleur(11), MarquesSelection("-h--")) << "not even over a hatched one";
  v.SetCouleur(12, cDomaineComplet, SelCouleur2, true);
  v.SetCouleur(12, SemainesSelection(1, 2), SelCouleur1, true);
  EXPECT_EQ(v.GetCacheCouleur(12), MarquesSelection("-hPh")) << "a hatched mark leaves the other colour";
  v.SetCouleur(12, cDomaineComplet, TypeCouleurSelectionPlace(7), true);
  EXPECT_EQ(v.GetCacheCouleur(12), MarquesSelection("-hPh"));

  std::unique_ptr<TSelectionPlace> clone = v.Cloner();
  ASSERT_NE(dynamic_cast<TVoeuxEtIndispo*>(clone.get()), nullptr);
  EXPECT_TRUE(clone->IdentiqueA(v));
  clone->SetCouleur(13, cDomaineComplet, SelCouleur1, true);
  EXPECT_FALSE(clone->IdentiqueA(v));
  EXPECT_EQ(v.GetCacheCouleur(13), TypeCacheCouleur{});
  TVoeuxEtIndispo copie(b.base->ParametresTemps());
  copie.Assign(v);
  EXPECT_TRUE(copie.IdentiqueA(v));
  copie.SetDomaine(SemainesSelection(1, 2));
  EXPECT_FALSE(copie.IdentiqueA(v)) << "other reference weeks";

  TypeEnsembleInteger un = v.GetPlaceCouleur1(), deux = v.GetPlaceCouleur2();
  EXPECT_EQ(std::vector<int32_t>(un.begin(), un.end()), std::vector<int32_t>({10}));
  EXPECT_EQ(std::vector<int32_t>(deux.begin(), deux.end()), std::vector<int32_t>({12}));
}

// A resource's rows: hatched where a row meets the weeks, solid where it
// covers them all; a group through its components.
TEST(SelectionPlace, MarquesDesRessources) {
  BaseSelectionPlace b;
  const TypeDomaine semaines = SemainesSelection(1, 10);
  b.DispoRessource(b.prof, SelIndispo, 2, 4, semaines);
  b.DispoRessource(b.prof, SelVoeu, 4, 5, SemainesSelection(5, 5));
  b.DispoRessource(b.prof, SelIndispo, 230, 300, SemainesSelection(20, 20));  // meets no week of 1 to 10
  b.DispoRessource(b.salle, SelIndispo, 238, 300, semaines);                   // stops at the week's end
  TVoeuxEtIndispoRessource s = b.SelectionRessources();

  TypeCacheCouleurDynArray marques = s.MarquesDisponibilitesRessource(b.prof, semaines);
  ASSERT_EQ(marques.size(), 240u);
  FusionnerCaches(s, true, marques);
  EXPECT_EQ(b.Codes(s, 0, 6), std::vector<int32_t>({-1, -1, 0, 0, 0, 3, -1}));
  EXPECT_EQ(b.Codes(s, 230, 231), std::vector<int32_t>({-1, -1}));
  FusionnerCaches(s, true, s.MarquesDisponibilitesRessource(b.salle, semaines));
  EXPECT_EQ(b.Codes(s, 237, 239), std::vector<int32_t>({-1, 0, 0}));

  // The group: the class unavailable on weeks 1 to 5, the TD on 6 to 10 at
  // place 0; only the class at place 1; a wish of the TD at place 2.
  b.DispoRessource(b.classe, SelIndispo, 0, 1, SemainesSelection(1, 5));
  b.DispoRessource(b.td, SelIndispo, 0, 0, SemainesSelection(6, 10));
  b.DispoRessource(b.td, SelVoeu, 2, 2, semaines);
  marques = s.MarquesDisponibilitesGroupe(b.groupe, semaines);
  EXPECT_EQ(marques[0], MarquesSelection("Ph--"));
  EXPECT_EQ(marques[1], MarquesSelection("-h--"));
  EXPECT_EQ(marques[2], MarquesSelection("--Ph"));
  EXPECT_EQ(marques[3], TypeCacheCouleur{});
}

// Filling from resources: each element's marks on its weeks, merged; an
// element numbered 0 ends the walk; another kind ends it at once; the
// reference weeks become the display weeks.
TEST(SelectionPlace, RemplirDepuisDesRessources) {
  BaseSelectionPlace b;
  b.DispoRessource(b.prof, SelIndispo, 0, 1, cDomaineComplet);
  b.DispoRessource(b.salle, SelIndispo, 1, 2, cDomaineComplet);
  const TypeDomaine affichage = SemainesSelection(1, 4);
  auto element = [](TypeGenreRessourceEx AGenre, uint32_t ANumero) {
    TypeRessourceExDomaine e;
    e.Ressource.Init(AGenre, ANumero);
    e.Domaine = cDomaineComplet;
    return e;
  };
  using enum TypeGenreRessourceEx;

  TVoeuxEtIndispoRessource s = b.SelectionRessources();
  const TypeRessourceExDomaine deux[] = {element(ProfesseurEx, b.prof), element(SalleEx, b.salle)};
  s.RemplirVoeuxIndispoRessources(deux, affichage);
  EXPECT_EQ(s.Domaine(), affichage);
  EXPECT_EQ(s.GetCacheCouleur(0), MarquesSelection("-h--"));
  EXPECT_EQ(s.GetCacheCouleur(1), MarquesSelection("Ph--"));
  EXPECT_EQ(s.GetCacheCouleur(2), MarquesSelection("-h--"));

  TVoeuxEtIndispoRessource eleve = b.SelectionRessources();
  const TypeRessourceExDomaine eleveDabord[] = {element(EleveEx, 1), element(ProfesseurEx, b.prof)};
  eleve.RemplirVoeuxIndispoRessources(eleveDabord, affichage);
  EXPECT_EQ(eleve.Domaine(), affichage);
  EXPECT_EQ(eleve.GetCacheCouleur(0), TypeCacheCouleur{}) << "nothing merged";

  TVoeuxEtIndispoRessource zero = b.SelectionRessources();
  const TypeRessourceExDomaine finParZero[] = {element(ProfesseurEx, b.prof), element(SalleEx, 0),
                                               element(SalleEx, b.salle)};
  zero.RemplirVoeuxIndispoRessources(finParZero, affichage);
  EXPECT_EQ(zero.GetCacheCouleur(1), MarquesSelection("Ph--"));
  EXPECT_EQ(zero.GetCacheCouleur(2), TypeCacheCouleur{}) << "the room after the 0 is not read";

  TVoeuxEtIndispoRessource copie(b.base->ParametresTemps(), nullptr, nullptr);
  copie.Assign(s);
  EXPECT_TRUE(copie.IdentiqueA(s));
  copie.RemplirVoeuxIndispoRessources(deux, affichage);
  EXPECT_TRUE(copie.IdentiqueA(s)) << "the queries and the table came with Assign";
}

// Filling from courses: a child course shows its father's rows; the marks
// of the courses merged; the reference weeks become the whole year.
TEST(SelectionPlace, RemplirDepuisDesCours) {
  BaseSelectionPlace b;
  b.DispoCours(b.pere, SelIndispo, 0, 1);
  b.DispoCours(b.pere, SelVoeu, 3, 3);
  b.DispoCours(b.autre, SelIndispo, 1, 2);
  TVoeuxEtIndispoCours s(b.base->ParametresTemps(), b.requetes.get(), b.base->XiDisponibiliteCours());
  s.SetDomaine(SemainesSelection(1, 2));

  const uint32_t fils[] = {b.fils};
  s.RemplirVoeuxIndispoCours(fils, SemainesSelection(1, 2));
  EXPECT_EQ(s.Domaine(), cDomaineComplet);
  EXPECT_EQ(b.Codes(s, 0, 4), std::vector<int32_t>({0, 0, -1, 2, -1}));

  const uint32_t deux[] = {b.fils, b.autre};
  s.RemplirVoeuxIndispoCours(deux, cDomaineComplet);
  EXPECT_EQ(s.GetCacheCouleur(0), MarquesSelection("-h--"));
  EXPECT_EQ(s.GetCacheCouleur(1), MarquesSelection("Ph--"));
  EXPECT_EQ(s.GetCacheCouleur(2), MarquesSelection("-h--"));
  EXPECT_EQ(s.GetCacheCouleur(3), MarquesSelection("---h"));
}

// Runs of places compare as the marks do: equal runs exactly when the marks
// are equal, over rows that overlap, touch, leave the week or are empty.
TEST(SelectionPlace, PlagesDesMarquesDeCours) {
  BaseSelectionPlace b;
  TVoeuxEtIndispoCours s(b.base->ParametresTemps(), b.requetes.get(), b.base->XiDisponibiliteCours());
  const int32_t n = int32_t(s.MarquesDisponibilitesCours(b.autre).size());
  ASSERT_GT(n, 8);
  std::mt19937 alea(7);
  const auto place = [&] { return int32_t(alea() % 12) - 2 + (alea() % 2 ? n - 8 : 0); };
  TVoeuxEtIndispoCours::TypePlagesMarques plagesA, plagesB;
  int egales = 0;
  for (int essai = 0; essai < 300; ++essai) {
    b.requetes->Disponibilites.clear();
    for (uint32_t cours : {b.pere, b.autre})
      for (int k = int(alea() % 4); k > 0; --k) {
        const int32_t debut = place();
        b.DispoCours(cours, alea() % 2 ? SelIndispo : SelVoeu, debut, debut + int32_t(alea() % 5) - 1);
      }
    // Half the time the second course takes the first's rows, cut differently.
    if (alea() % 2) {
      b.requetes->Disponibilites[b.autre].clear();
      for (uint32_t numero : b.requetes->Disponibilites[b.pere]) {
        const TypeDisponibiliteCours d = b.base->XiDisponibiliteCours()->Lire(numero);
        const int32_t milieu = (d.PlaceDebut + d.PlaceFin) / 2;
        b.DispoCours(b.autre, d.Genre, d.PlaceDebut, milieu);
        b.DispoCours(b.autre, d.Genre, milieu + 1, d.PlaceFin);
      }
    }
    s.PlagesMarquesDisponibilitesCours(b.pere, plagesA);
    s.PlagesMarquesDisponibilitesCours(b.autre, plagesB);
    const bool memesMarques = s.MarquesDisponibilitesCours(b.pere) == s.MarquesDisponibilitesCours(b.autre);
    EXPECT_EQ(plagesA == plagesB, memesMarques) << "trial " << essai;
    egales += memesMarques;
    for (const auto* plages : {&plagesA.Couleur1, &plagesA.Couleur2})
      for (std::size_t i = 0; i < plages->size(); ++i) {
        EXPECT_LE((*plages)[i].first, (*plages)[i].second);
        EXPECT_GE((*plages)[i].first, 0);
        EXPECT_LT((*plages)[i].second, n);
        if (i > 0) EXPECT_GT((*plages)[i].first, (*plages)[i - 1].second + 1);
      }
  }
  EXPECT_GT(egales, 30);  // both answers were met
}

}  // namespace
}  // namespace ks
