/*
 * Checks which constraints the catalogue produces for a course, then how individual constraints
 * behave on chosen places. A test first writes rows into a base (courses, resources, links,
 * unavailabilities), then builds an evaluation context from it, and either runs the generators and
 * counts the classes obtained or builds one constraint directly. In the second case Appliquer
 * comes first and tells whether the constraint is kept; diagnostics and values are read after it.
 * Rows added later need a new context, which is why several tests build more than one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/testing/BaseRequetesTest.h"
#include "placement/catalogue/Catalogue.h"
#include "placement/catalogue/ContraintesIndispos.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/diagnostics/ValeursPlace.h"
#include "placement/testing/BasePlacementTest.h"
#include "placement/testing/MasterEssai.h"

namespace ks {
namespace {

using test::SemainesDeA;
using S = TypeSymptome;
using Dep = TypeDependanceCousinage;

// Builds a set from weeks named one by one, so it can have gaps or hold a single week, where
// SemainesDeA takes a first and a last week.
TypeDomaine SemainesCat(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t w : ASemaines) d.AjouterSemaine(w);
  return d;
}

// The kinds of a list of constraints, counted by class name.
std::map<std::string, int32_t> Genres(const TypeListeContraintes& AListe) {
  std::map<std::string, int32_t> n;
  // The map creates a missing count at zero before the increment. A class that does not occur has
  // no key, so comparing whole maps also proves that no unexpected kind was generated.
  for (const auto& c : AListe) ++n[c->ClassName().toStdString()];
  return n;
}

// GoogleTest builds a new fixture for each test, so rows written by one test are not seen by the
// next. Within a test they accumulate, and the tests that loop or use several blocks have to allow
// for that.
class CatalogueTest : public ::testing::Test {
 protected:
  std::unique_ptr<TContexteEvalCours> Contexte(uint32_t ACours, TypeHoraire ADuree = 2,
                                               const TypeDomaine& ADomaine = cDomaineComplet,
                                               bool AValeursPlaces = false) {
    std::unique_ptr<TContexteMasterKS> master = test::MasterEssai(B, ADomaine);
    // The switch has to be set here, because the next statement hands the master over to the
    // course context. GenererValeurPlace asks the context's master for this switch and returns an
    // empty list when it is off.
    if (AValeursPlaces) master->ActiverValeursPlaces();
    return std::make_unique<TContexteEvalCours>(std::move(master), ACours, ADuree);
  }
  uint32_t CoursAPoser(const TypeDomaine& ASemaines = SemainesDeA(1, 10), int32_t ADuree = 2) {
    return B.CoursDe(TypeEtatCours::APoser, 0, ADuree, ASemaines);
  }
  // Diagnoses ACoord over AContrainte alone.
  static TDiagnosticPlaceCours& Diagnostiquer(TContrainte& AContrainte, const TypeCoordGrille& ACoord,
                                              TDiagnosticPlaceCours& ADiag) {
    // Clearing first lets a test reuse one diagnostic for several places without elements of the
    // previous place remaining. The returned reference is the caller's own object, so the next
    // call changes what it shows.
    ADiag.Clear();
    AContrainte.CalculerDiagnostic(ACoord, ADiag);
    return ADiag;
  }
  uint32_t Ferie(TDateTime ADebut, TDateTime AFin) {
    return test::TBaseRequetesTest::CreerDepuisDefauts(B->XiJourFerie(), [&](TypeJourFerie& f) {
      f.DateDebut = ADebut;
      f.DateFin = AFin;
    });
  }
  // The date of grid day AJour (0 Monday) of week ASemaine, plus AHeures hours.
  TDateTime Date(int32_t ASemaine, int32_t AJour, double AHeures = 0) const {
    // Dates count in days, so weeks add 7 and hours add a fraction: week 2, day 1, 10 hours is the
    // first date + 7 + 1 + 10/24. Weeks start at 1 and days at 0, hence the single subtraction.
    return TDateTime(double(B->ParametresTemps()->PremiereDate()) + (ASemaine - 1) * 7 + AJour + AHeures / 24);
  }

  test::TBasePlacementTest B;
};

// --- the catalogue of a course ---

TEST_F(CatalogueTest, UnCoursSansRessourceGardeSesIndisponibilitesEtLesJoursFeries) {
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(CoursAPoser());
  const TypeListeContraintes liste = GenererContraintes(GenerateursCours(), *contexte);
  EXPECT_EQ(Genres(liste), (std::map<std::string, int32_t>{{"TContrainteIndispoKS", 1}, {"TContrainteJourFerie", 1}}));
  // The cast relies on the catalogue's order, in which the unavailability generator comes before
  // the one for public holidays. A null resource marks the constraint that carries the course's
  // own unavailabilities.
  EXPECT_EQ(static_cast<TContrainteIndispoKS&>(*liste[0]).Ressource(), nullptr);
}

TEST_F(CatalogueTest, UnGroupeDeSallesSeulAUnPicDOccupationEtPasDeSuperposition) {
  const uint32_t groupe = B.GroupeDeSalles(QStringLiteral("Labos"), 2);
  const uint32_t cours = CoursAPoser();
  B.Lier(cours, groupe, SemainesDeA(1, 10));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours);
  // The two unavailability constraints are the course's own, with no resource, and the group's.
  // The peak constraint is generated although no other course uses the group yet.
  EXPECT_EQ(Genres(GenererContraintes(GenerateursCours(), *contexte)),
            (std::map<std::string, int32_t>{
                {"TContraintePicOccupation", 1}, {"TContrainteIndispoKS", 2}, {"TContrainteJourFerie", 1}}));
  // The short table also contains the overlap generator, so this result shows that it yields
  // nothing for a room group.
  EXPECT_EQ(Genres(GenererContraintes(GenerateursSuperposition(), *contexte)),
            (std::map<std::string, int32_t>{{"TContraintePicOccupation", 1}}));
}

TEST_F(CatalogueTest, LAttractionDesTDSeulementAvecLesValeursDePlaces) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t td = B.TD(classe, QStringLiteral("6A1"));
  const uint32_t cours = CoursAPoser();
  B.Lier(cours, prof, SemainesDeA(1, 10));
  B.Lier(cours, td, SemainesDeA(1, 10));
  // Both passes evaluate the same course and the same links; the switch for place values is the
  // sole difference, so the added constraints can come from nothing else.
  for (bool valeurs : {false, true}) {
    SCOPED_TRACE(valeurs ? "avec valeurs" : "sans valeurs");
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2, cDomaineComplet, valeurs);
    // The teacher and the TD group have one overlap constraint each. The third unavailability
    // constraint is the one of the course itself.
    std::map<std::string, int32_t> attendu{
        {"TContrainteSuperpositionCours", 2}, {"TContrainteIndispoKS", 3}, {"TContrainteJourFerie", 1}};
    if (valeurs) {
      attendu["TContrainteSuperposerTD"] = 1;
      attendu["TContrainteValeurPlace"] = 2;  // the teacher and the TD group
    }
    EXPECT_EQ(Genres(GenererContraintes(GenerateursCours(), *contexte)), attendu);
  }
}

TEST_F(CatalogueTest, LesGenerateursDansLOrdreDuCatalogue) {
  std::vector<std::string> noms;
  // The names are compared as a full sequence, so adding, removing or moving an entry of
  // cGenerateursCours requires the same change in the list below.
  for (TMetaContrainteClass g : GenerateursCours()) noms.emplace_back(g->Nom);
  EXPECT_EQ(noms, (std::vector<std::string>{
                      "TMetaContrainteSuperposition", "TMetaContraintePicOccupation", "TMetaContrainteIndispo",
                      "TMetaContrainteJourFerie", "TMetaContrainteDemiPension",
                      "TMetaContrainteMaxHoraireSemaineMatiere", "TMetaContrainteMaxHoraireJourMatiere",
                      "TMetaContrainteIncompatibiliteMatiere", "TMetaContrainteMaxHoraireSemaineRessource",
                      "TMetaContrainteMaxHoraireJourRessource", "TMetaContrainteSiteTrajet",
                      "TMetaContrainteSiteTrajetLong", "TMetaContrainteSitePauses",
                      "TMetaContrainteSiteNbChangements", "TMetaContrainteValeurPlace",
                      "TMetaContrainteSuperposerTD", "TMetaContrainteMaxPresenceAnnuelle", "TMetaContrainteDJT",
                      "TMetaContrainteEspacementCours", "TMetaContrainteRecreation"}));
}

TEST_F(CatalogueTest, UnProfesseurAvecToutesSesLimitesAUneContrainteDeChacune) {
  // The second pass creates another teacher and another course in the same base. A limit of 0
  // means no limit, so that teacher must fall back to the three basic kinds.
  for (bool limites : {true, false}) {
    SCOPED_TRACE(limites ? "toutes les limites" : "aucune limite");
    const uint32_t prof = B.Ressource(TypeGenreRessource::Professeur,
                                      limites ? QStringLiteral("Martin") : QStringLiteral("Durand"),
                                      [&](TypeRessource& r) {
                                        r.MaxHeuresJour = limites ? 8 : 0;
                                        r.MaxHeuresHebdo = limites ? 30 : 0;
                                        r.JoursParSemaineMaximum = limites ? 4 : 0;
                                        r.DemiJoursParSemaineMaximum = limites ? 7 : 0;
                                        r.JoursParAnMaximum = limites ? 150 : 0;
                                      });
    // This setting belongs to the base and not to the teacher, so the second pass has to put it
    // back to 0; otherwise the value of the first pass would still apply to the new teacher.
    B.ParametresDemiPension()->EspacementMinimumProfesseur = limites ? 1 : 0;
    const uint32_t cours = CoursAPoser();
    B.Lier(cours, prof, SemainesDeA(1, 10));
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours);
    std::map<std::string, int32_t> attendu{
        {"TContrainteSuperpositionCours", 1}, {"TContrainteIndispoKS", 2}, {"TContrainteJourFerie", 1}};
    // Six settings give five constraints: the weekly limits in days and in half-days are served by
    // a single TContrainteDJT.
    if (limites)
      for (const char* genre : {"TContrainteMaxHoraireJourRessource", "TContrainteMaxHoraireSemaineRessource",
                                "TContrainteDJT", "TContrainteEspacementCours", "TContrainteMaxPresenceAnnuelle"})
        attendu[genre] = 1;
    EXPECT_EQ(Genres(GenererContraintes(GenerateursCours(), *contexte)), attendu);
  }
}

// --- unavailabilities and wishes ---

TEST_F(CatalogueTest, UnVoeuALaPlaceDuCoursEnDiagnosticEtEnValeur) {
  const uint32_t cours = CoursAPoser(SemainesDeA(1, 10), 3);
  // A wish from slot 10 to slot 13 of Tuesday, weeks 2 to 12 (11 and 12 are not evaluated).
  test::TBaseRequetesTest::CreerDepuisDefauts(B->XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
    d.Genre = TypeGenreDisponibilite::GRVoeu;
    d.NumeroCours = cours;
    d.PlaceDebut = B.PlaceGrille(1, 10);
    // The end slot belongs to the wish, which therefore covers the four slots 10, 11, 12 and 13.
    // The case that starts at slot 12 depends on this.
    d.PlaceFin = B.PlaceGrille(1, 13);
    d.DomaineDisponibilite = SemainesDeA(2, 12);
  });
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 3, SemainesDeA(1, 10));
  TContrainteIndispoKS contrainte(*contexte, nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
  struct Cas {
    TypeCoordGrille Coord;
    int32_t Communes;  // slots shared with the wish
  };
  // The course lasts 3 slots. From slot 8 it covers 8 to 10 and shares one slot with the wish;
  // from 10 it covers 10 to 12 and shares three; from 12 it covers 12 to 14 and shares two. Slots
  // 7 and 14 are the nearest starts tested that miss the wish entirely.
  for (const Cas& c : std::vector<Cas>{{{1, 7}, 0}, {{1, 8}, 1}, {{1, 10}, 3}, {{1, 12}, 2}, {{1, 14}, 0}}) {
    SCOPED_TRACE(c.Coord.Horaire);
    Diagnostiquer(contrainte, c.Coord, diag);
    // A new value object for each place starts from zero, so the counts of one case cannot add to
    // those of the next.
    TValeurPlaceCours valeur;
    contrainte.CalculerValeur(c.Coord, valeur);
    if (c.Communes == 0) {
      EXPECT_TRUE(diag.TousElements().empty());
    } else {
      ASSERT_EQ(diag.TousElements().size(), 1u);
      EXPECT_EQ(diag.TousElements()[0].Symptome, S::_DVoeuCours);
      // The wish runs over weeks 2 to 12 and the evaluation over weeks 1 to 10, so the reported
      // weeks are the common ones, 2 to 10.
      EXPECT_EQ(diag.TousElements()[0].Domaine, SemainesDeA(2, 10));
      EXPECT_EQ(diag.TousElements()[0].Ressource, nullptr);
      // A wish never refuses a place.
      EXPECT_EQ(diag.CategoriserSymptomesSemaine(2), cCategorieLibre);
    }
    // The value is the number of shared slots, not a yes or no. Week 1 is evaluated but lies
    // outside the wish, so the following check expects 0 there whatever the place.
    EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_VoeuxCours, 2), c.Communes);
    EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_VoeuxCours, 1), 0);
  }
}

TEST_F(CatalogueTest, LEnfantLitLesIndisponibilitesDeSonPere) {
  const uint32_t pere = B.Pere(SemainesDeA(1, 10));
  const uint32_t fils = B.Fils(pere, TypeEtatCours::APoser, SemainesDeA(1, 10));
  test::TBaseRequetesTest::CreerDepuisDefauts(B->XiDisponibiliteCours(), [&](TypeDisponibiliteCours& d) {
    d.Genre = TypeGenreDisponibilite::GRDisponibilite;
    // The row is attached to the father alone. The context below evaluates the child, so a symptom
    // can appear only if the constraint looks up the father's rows.
    d.NumeroCours = pere;
    d.PlaceDebut = B.PlaceGrille(0, 0);
    d.PlaceFin = B.PlaceGrille(0, 0);
    d.DomaineDisponibilite = SemainesDeA(1, 10);
  });
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(fils);
  TContrainteIndispoKS contrainte(*contexte, nullptr);
  ASSERT_TRUE(contrainte.Appliquer());
  TDiagnosticPlaceCours diag(cDomaineComplet, false);
  Diagnostiquer(contrainte, {0, 0}, diag);
  ASSERT_EQ(diag.TousElements().size(), 1u);
  // The father's unavailability is reported with the same symptom as one of the course itself.
  EXPECT_EQ(diag.TousElements()[0].Symptome, S::_DIndispoCours);
}

TEST_F(CatalogueTest, IndisponibiliteDeRessourceHorsDesSemainesOuElleEstAbsente) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t cours = CoursAPoser(SemainesDeA(1, 10));
  // The teacher is in the course in weeks 1 to 4 only.
  B.Lier(cours, prof, SemainesDeA(1, 4));
  // Rows accumulate from block to block, because both blocks write to the same base. Each block
  // therefore builds its context after adding its rows.
  auto indispo = [&](TypeGenreDisponibilite AGenre, const TypeDomaine& ASemaines) {
    test::TBaseRequetesTest::CreerDepuisDefauts(B->XiDisponibiliteRessource(), [&](TypeDisponibiliteRessource& d) {
      d.Genre = AGenre;
      d.NumeroRessource = prof;
      d.PlaceDebut = B.PlaceGrille(2, 0);
      d.PlaceFin = B.PlaceGrille(2, 3);
      d.DomaineDisponibilite = ASemaines;
    });
  };
  {
    SCOPED_TRACE("seulement ou le cours est potentiel et la ressource absente");
    indispo(TypeGenreDisponibilite::GRDisponibilite, SemainesDeA(5, 8));
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours);
    TContrainteIndispoKS contrainte(*contexte, contexte->RessourceEvalueeKS(0));
    // Weeks 5 to 8 belong to the course but not to the teacher's link, which covers weeks 1 to 4.
    // No week remains, so the constraint reports that it is not needed.
    EXPECT_FALSE(contrainte.Appliquer());
  }
  {
    SCOPED_TRACE("a cheval: les semaines de presence restent");
    indispo(TypeGenreDisponibilite::GRDisponibilite, SemainesDeA(3, 6));
    indispo(TypeGenreDisponibilite::GRVoeu, SemainesDeA(1, 2));
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours);
    TContrainteIndispoKS contrainte(*contexte, contexte->RessourceEvalueeKS(0));
    ASSERT_TRUE(contrainte.Appliquer());
    // Three rows exist by now. The one of weeks 5 to 8 from the first block is still dropped,
    // which leaves the unavailability and the wish added here.
    EXPECT_EQ(contrainte.NbIndispos(), 2);
    TDiagnosticPlaceCours diag(cDomaineComplet, false);
    Diagnostiquer(contrainte, {2, 1}, diag);
    // Keyed by symptom, so the check does not depend on the order in which the constraint emits
    // its elements.
    std::map<S, TypeDomaine> parSymptome;
    for (const TypeElementDiagnostic& e : diag.TousElements()) {
      EXPECT_EQ(e.Ressource, contexte->RessourceEvalueeKS(0));
      parSymptome[e.Symptome] = e.Domaine;
    }
    // The unavailability of weeks 3 to 6 is cut to weeks 3 and 4, the last weeks where the teacher
    // is present. The wish of weeks 1 and 2 lies inside the presence and stays whole.
    EXPECT_EQ(parSymptome, (std::map<S, TypeDomaine>{{S::_DIndispoRessource, SemainesDeA(3, 4)},
                                                     {S::_DVoeuRessource, SemainesDeA(1, 2)}}));
    TValeurPlaceCours valeur;
    contrainte.CalculerValeur({2, 1}, valeur);
    // From slot 1 the course of 2 slots covers slots 1 and 2, both inside the rows' range of 0 to
    // 3, hence 2 in a week of each kind.
    EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_IndisposDuresRessource, 3), 2);
    EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_VoeuxRessource, 1), 2);
  }
}

// --- public holidays ---

TEST_F(CatalogueTest, JoursFeriesSurLesJoursOuvresDesSemainesEvaluees) {
  // This local type hides the fixture's method of the same name inside this test, so the rows are
  // created by hand in the loop below.
  struct Ferie {
    TDateTime Debut, Fin;
  };
  struct Cas {
    const char* Nom;
    std::vector<Ferie> Feries;
    bool Gardee;
    std::vector<std::pair<int32_t, TypeDomaine>> ParJour;  // the days that have weeks
  };
  // Days run from 0 to 6 and the cases expect weeks on days 0 to 5 only. In the case with hours,
  // the holiday runs from 10:00 on day 1 to 8:00 on day 2 and both days count in full. The dates
  // are computed from the fixture's base but stored in the separate base of each case, so the two
  // must share the same first date.
  const std::vector<Cas> cas = {
      {"un dimanche, au-dela des jours ouvres, est ignore", {{Date(2, 6), Date(2, 6)}}, false, {}},
      {"hors des semaines evaluees seulement: la contrainte tombe", {{Date(20, 1), Date(21, 2)}}, false, {}},
      {"les fractions de jour tombent", {{Date(2, 1, 10), Date(2, 2, 8)}}, true,
       {{1, SemainesCat({2})}, {2, SemainesCat({2})}}},
      {"a cheval sur deux semaines, le dimanche saute", {{Date(3, 5), Date(4, 0)}}, true,
       {{0, SemainesCat({4})}, {5, SemainesCat({3})}}},
      {"une fin avant le debut est ignoree", {{Date(2, 3), Date(2, 1)}}, false, {}},
      {"une plage abimee est bornee a l'annee", {{TDateTime(-1e12), TDateTime(1e12)}}, true,
       {{0, SemainesDeA(1, 10)}, {1, SemainesDeA(1, 10)}, {2, SemainesDeA(1, 10)}, {3, SemainesDeA(1, 10)},
        {4, SemainesDeA(1, 10)}, {5, SemainesDeA(1, 10)}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A base of its own for each case.
    test::TBasePlacementTest b;
    const uint32_t cours = b.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 10));
    for (const Ferie& f : c.Feries)
      test::TBaseRequetesTest::CreerDepuisDefauts(b->XiJourFerie(), [&](TypeJourFerie& j) {
        j.DateDebut = f.Debut;
        j.DateFin = f.Fin;
      });
    auto contexte = std::make_unique<TContexteEvalCours>(test::MasterEssai(b, SemainesDeA(1, 10)), cours, 2);
    TContrainteJourFerie contrainte(*contexte);
    EXPECT_EQ(contrainte.Appliquer(), c.Gardee);
    // The seven days are checked, even when the constraint is not kept. A day missing from ParJour
    // must have no week at all, so a holiday spilling over to a neighbouring day would be noticed.
    for (int32_t j = 0; j < 7; ++j) {
      TypeDomaine attendu;
      for (const auto& [jour, semaines] : c.ParJour)
        if (jour == j) attendu = semaines;
      EXPECT_EQ(contrainte.DomaineOuFerie(j), attendu) << "jour " << j;
    }
  }
}

TEST_F(CatalogueTest, JourFerieEnDiagnosticSurLesSemainesADiagnostiquer) {
  Ferie(Date(2, 1), Date(2, 1));
  Ferie(Date(5, 1), Date(5, 1));
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(CoursAPoser());
  TContrainteJourFerie contrainte(*contexte);
  ASSERT_TRUE(contrainte.Appliquer());
  // The diagnosis covers weeks 1 to 4 while holidays exist in weeks 2 and 5, so week 5 must be cut
  // off although the constraint knows it.
  TDiagnosticPlaceCours diag(SemainesDeA(1, 4), false);
  Diagnostiquer(contrainte, {1, 3}, diag);
  ASSERT_EQ(diag.TousElements().size(), 1u);
  EXPECT_EQ(diag.TousElements()[0].Symptome, S::_DJourFerie);
  EXPECT_EQ(diag.TousElements()[0].Domaine, SemainesCat({2}));
  EXPECT_EQ(diag.CategoriserSymptomesSemaine(2), cCategorieFerie);
  // The next grid day at the same slot must be free of symptoms, which shows that the holiday is
  // tied to its day.
  Diagnostiquer(contrainte, {2, 3}, diag);
  EXPECT_TRUE(diag.TousElements().empty());
}

// --- overlaps and room-group peaks ---

TEST_F(CatalogueTest, SuperpositionNommeeSelonLEtatEtLaProtectionDuCousin) {
  const uint32_t prof = B.Professeur(QStringLiteral("Martin"));
  const uint32_t cours = CoursAPoser();
  B.Lier(cours, prof, SemainesDeA(1, 10));
  struct Cas {
    TypeEtatCours Etat;
    bool Protege;
    std::vector<S> Attendus;
  };
  // The state of the cousin selects the symptom of occupation, and protection adds a second
  // symptom instead of replacing the first, as the last case shows.
  const std::vector<Cas> cas = {
      {TypeEtatCours::Pose, false, {S::_DOccupe}},
      {TypeEtatCours::Impose, false, {S::_DOccupeVerrouille}},
      {TypeEtatCours::TjsPose, true, {S::_DOccupeVerrouilleSouple, S::_DOccupeProtege}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(int(c.Etat));
    // The cousin covers slots 10 and 11 of day 0. Cousins of earlier passes stay in the base, but
    // each pass uses a new context and links only its own cousin by hand.
    const uint32_t cousin = B.CoursDe(c.Etat, B.PlaceGrille(0, 10), 2, SemainesDeA(1, 3));
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours);
    TRessourceEvalueeKS& r = *contexte->RessourceEvalueeKS(0);
    TContrainteSuperpositionCours contrainte(*contexte, &r);
    TCousinageKS* cousinage = contexte->CreerCousinage(r, *contexte->GetRessourceKS(prof), 0, cousin,
                                                       SemainesDeA(1, 3), {}, B->XiCours()->Lire(cousin), Dep::cFixe);
    ASSERT_NE(cousinage, nullptr);
    // Set between the creation of the cousin link and Appliquer, so the constraint already finds
    // the protection when it is applied.
    cousinage->FCousinProtege = c.Protege;
    ASSERT_TRUE(contrainte.Appliquer());
    TDiagnosticPlaceCours diag(cDomaineComplet, false);
    std::vector<S> symptomes;
    // From slot 9 the course covers 9 and 10 and meets the cousin on its first slot. From slot 12,
    // tested further down, it starts just after the cousin ends and must find nothing.
    for (const TypeElementDiagnostic& e : Diagnostiquer(contrainte, {0, 9}, diag).TousElements())
      symptomes.push_back(e.Symptome);
    // Both lists are sorted because the order of emission is not part of what is tested.
    std::sort(symptomes.begin(), symptomes.end());
    std::vector<S> attendus = c.Attendus;
    std::sort(attendus.begin(), attendus.end());
    EXPECT_EQ(symptomes, attendus);
    EXPECT_TRUE(Diagnostiquer(contrainte, {0, 12}, diag).TousElements().empty());
    // From slot 11 the course meets the cousin's last slot, so the direct blockers of that place
    // must name the cousin for exactly its weeks 1 to 3.
    EXPECT_EQ(contexte->GenantsDirects()->GetDomaine({0, 11}, cousin), SemainesDeA(1, 3));
  }
}

TEST_F(CatalogueTest, GroupeDeSallesSatureEmisPourLeGroupeEtChaqueSalle) {
  const uint32_t groupe = B.GroupeDeSalles(QStringLiteral("Labos"), 2);
  const uint32_t salle = B.SalleDuGroupe(groupe, QStringLiteral("Labo 1"));
  const uint32_t cours = CoursAPoser(SemainesDeA(1, 10));
  B.Lier(cours, groupe, SemainesDeA(1, 10));
  // The room is in the course in weeks 1 and 2 only.
  B.Lier(cours, salle, SemainesDeA(1, 2));
  const uint32_t fixe1 = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(0, 10), 2, SemainesDeA(1, 4));
  const uint32_t fixe2 = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(0, 11), 2, SemainesDeA(2, 5));
  const uint32_t synchrone = B.CoursDe(TypeEtatCours::APoser, 0, 2, SemainesDeA(1, 3));

  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours);
  ASSERT_EQ(contexte->RessourcesEvaluees().size(), 2u);
  // The evaluated resources do not follow the order of the links: the group was linked first and
  // yet stands at index 1, with the room at index 0.
  TRessourceEvalueeKS& g = *contexte->RessourceEvalueeKS(1);
  ASSERT_TRUE(g.EstGroupeSalles());
  TContraintePicOccupation contrainte(*contexte, &g);
  TRessourceKS& ressourceGroupe = *contexte->GetRessourceKS(groupe);
  // The fixed cousins cover slots 10 and 11 in weeks 1 to 4, and slots 11 and 12 in weeks 2 to 5.
  // They meet at slot 11 in weeks 2 to 4.
  for (uint32_t c : {fixe1, fixe2})
    ASSERT_NE(contexte->CreerCousinage(g, ressourceGroupe, 0, c, B->XiCours()->Lire(c).DomaineCours, {},
                                       B->XiCours()->Lire(c), Dep::cFixe),
              nullptr);
  ASSERT_NE(contexte->CreerCousinage(g, ressourceGroupe, 0, synchrone, SemainesDeA(1, 3), {},
                                     B->XiCours()->Lire(synchrone), Dep::cSynchrone),
            nullptr);
  ASSERT_TRUE(contrainte.Appliquer());

  TDiagnosticPlaceCours diag(SemainesDeA(1, 10), false);
  // From slot 10 the course meets the first cousin alone at slot 10 (2 with
  // the synchronous one: not above 2), then both at slot 11 (weeks 2 to 3: 3).
  Diagnostiquer(contrainte, {0, 10}, diag);
  const TypeListeDiagnostics elements = diag.TousElements();
  ASSERT_EQ(elements.size(), 2u);
  EXPECT_EQ(elements[0].Ressource, &g);
  EXPECT_EQ(elements[0].Symptome, S::_DGroupeSature);
  // Week 4 is left out: both fixed cousins are there at slot 11, but the synchronous course stops
  // at week 3, so the count is 2 and does not exceed the group's 2.
  EXPECT_EQ(elements[0].Domaine, SemainesDeA(2, 3));
  EXPECT_EQ(elements[0].NombreGenants, 2);
  EXPECT_EQ(elements[1].Ressource, contexte->RessourceEvalueeKS(0));
  // The room takes the group's weeks 2 and 3, limited to its own presence in weeks 1 and 2, which
  // leaves week 2.
  EXPECT_EQ(elements[1].Domaine, SemainesCat({2}));
  EXPECT_EQ(diag.CategoriserSymptomesSemaine(2), cCategorieNonForcable);
  // Far from the fixed cousins, one synchronous course is no peak.
  EXPECT_TRUE(Diagnostiquer(contrainte, {3, 0}, diag).TousElements().empty());
}

// --- the attraction of TD groups ---

TEST_F(CatalogueTest, LesTDFreresAttirentParLeursCoursDeMemeDuree) {
  const uint32_t classe = B.Classe(QStringLiteral("6A"));
  const uint32_t partition = B.Partition(classe, QStringLiteral("Demi-groupes"));
  const uint32_t td1 = B.Ressource(TypeGenreRessource::TD, QStringLiteral("6A1"));
  const uint32_t td2 = B.Ressource(TypeGenreRessource::TD, QStringLiteral("6A2"));
  // Sharing a partition is what makes the two groups siblings here; neither is linked directly to
  // the class by this test.
  B.MettreDansPartition(td1, partition);
  B.MettreDansPartition(td2, partition);
  const uint32_t cours = CoursAPoser(SemainesDeA(1, 10), 2);
  B.Lier(cours, td1, SemainesDeA(1, 10));
  // The sibling's course of 3 slots is no example for a course of 2.
  const uint32_t autreDuree = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(2, 4), 3, SemainesDeA(1, 10));
  B.Lier(autreDuree, td2, SemainesDeA(1, 10));
  {
    SCOPED_TRACE("seulement un cours d'une autre duree");
    std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2, SemainesDeA(1, 10), true);
    TContrainteSuperposerTD contrainte(*contexte, contexte->RessourceEvalueeKS(0));
    EXPECT_FALSE(contrainte.Appliquer());
  }
  // A course of 2 slots of the sibling in weeks 1 to 3, and one of the
  // group itself (its own link is not an example).
  const uint32_t memeDuree = B.CoursDe(TypeEtatCours::Pose, B.PlaceGrille(1, 4), 2, SemainesDeA(1, 3));
  B.Lier(memeDuree, td2, SemainesDeA(1, 3));
  // A new context is needed, since the previous one was built before the course of the same
  // duration existed.
  std::unique_ptr<TContexteEvalCours> contexte = Contexte(cours, 2, SemainesDeA(1, 10), true);
  TContrainteSuperposerTD contrainte(*contexte, contexte->RessourceEvalueeKS(0));
  ASSERT_TRUE(contrainte.Appliquer());
  TValeurPlaceCours valeur;
  contrainte.CalculerValeur({1, 4}, valeur);
  // The sibling's course stands at this exact place in weeks 1 to 3, which gives 1 in week 1 and 0
  // in week 4.
  EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_NbTDMemeDuree, 1), 1);
  EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_NbTDMemeDuree, 4), 0);
  valeur.Clear();
  // This is the place of the sibling's course of 3 slots. It still counts for nothing although the
  // constraint is now active.
  contrainte.CalculerValeur({2, 4}, valeur);
  EXPECT_EQ(valeur.Valeur(TypeGenreValPlace::GVP_NbTDMemeDuree, 1), 0);
  TDiagnosticPlaceCours diag(cDomaineComplet, false);
  // The attraction shows in the values alone: the place that has just scored gives no symptom.
  EXPECT_TRUE(Diagnostiquer(contrainte, {1, 4}, diag).TousElements().empty());
}

}  // namespace
}  // namespace ks
