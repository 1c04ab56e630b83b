#include "model/places/SemaineEtPlace.h"

#include <gtest/gtest.h>

#include "core/objects/ObjetInterfacable.h"
#include "core/text/RoutinesTexte.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/testing/RequetesPlacesTest.h"
#include "model/testing/TempsGrilleTest.h"

namespace ks {
namespace {

// Hour labels "Hn" of place n.
class TLibellesHeureSemaineEtPlace : public TObjetInterfacable, public virtual IParametresLibelleHeure {
  KS_CLASSE(TLibellesHeureSemaineEtPlace, TObjetInterfacable)
  KS_INTERFACES(IParametresLibelleHeure)
 public:
  TLibellesHeureSemaineEtPlace() : TObjetInterfacable(true) {}
  // The prefix differs by position, so an expected "H4" also proves that the factory asks for the
  // start of the place and not another position.
  QString GetHoraire(TypePositionPlage APosition, int32_t APlace) override {
    return (APosition == TypePositionPlage::H_Debut ? QStringLiteral("H") : QStringLiteral("F")) +
           QString::number(APlace);
  }
  // The tests below read only the labels, so these four answers do not influence them.
  bool GetVisibleEcranZol(TypePositionPlage, int32_t) override { return true; }
  bool GetVisibleImpressionZol(TypePositionPlage, int32_t) override { return true; }
  bool GetVisibleEcranPlanning(TypePositionPlage, int32_t) override { return true; }
  bool GetVisibleImpressionPlanning(TypePositionPlage, int32_t) override { return true; }
};

// A grid of 6 places a week: Monday and Tuesday, 3 places a day.
struct GrilleSemaineEtPlace {
  // The three sets are declared before the factory, which holds plain pointers to them; members
  // are destroyed in reverse order, so the factory goes first.
  Ptr<test::TTempsGrilleTest> temps = Nouveau<test::TTempsGrilleTest>();
  Ptr<TLibellesHeureSemaineEtPlace> libelles = Nouveau<TLibellesHeureSemaineEtPlace>();
  Ptr<test::TRequetesPlacesTest> requetes = Nouveau<test::TRequetesPlacesTest>();
  std::unique_ptr<TFactoryTypeSemaineEtPlace> fabrique;

  GrilleSemaineEtPlace() {
    temps->Appliquer({.PremiereDate = EncodeDate(2015, 1, 5), .JoursOuvres = 6, .PlacesParHeure = 1, .HeuresParJour = 3});
    // The queries keep their own count of places per day, set here to match the grid's 3 hours of
    // 1 place.
    requetes->PlacesParJour = 3;
    fabrique = std::make_unique<TFactoryTypeSemaineEtPlace>(temps.get(), libelles.get(), requetes.get());
  }
  TypeSemaineEtPlace Valeur(int32_t ASemaine, int32_t APlace) const {
    TypeSemaineEtPlace v;
    v.Initialize(TypeIntervalleDomaineHebdomadaire(ASemaine), APlace, fabrique->ParametresSemaineEtPlace());
    return v;
  }
  TypeIntervalSemaineEtPlace Intervalle(int32_t ASemaineDu, int32_t APlaceDu, int32_t ASemaineAu,
                                        int32_t APlaceAu) const {
    return fabrique->GetIntervalSemaineEtPlace(TypeIntervalleDomaineHebdomadaire(ASemaineDu), APlaceDu,
                                               TypeIntervalleDomaineHebdomadaire(ASemaineAu), APlaceAu);
  }
};

// The factory binds the grid's functions to the sets it is given, and they
// follow the sets' later changes; nil sets leave them unbound.
TEST(SemaineEtPlace, LaFabriqueLieLesFonctionsDeLaGrille) {
  GrilleSemaineEtPlace g;
  TParametresSemaineEtPlace& p = *g.fabrique->ParametresSemaineEtPlace();
  EXPECT_EQ(p.PlacesParSemaine(), 6);
  EXPECT_EQ(p.PlacesParJour(), 3);
  EXPECT_EQ(p.PremiereDate(), EncodeDate(2015, 1, 5));
  EXPECT_EQ(p.LibelleHeures(4), "H4");
  // Place 4 falls in the second group of three places (3 to 5), hence on the second working day,
  // Tuesday, product day 2.
  EXPECT_EQ(p.FuncPlaceDansLaGrilleEnJourKS(4), 2);
  EXPECT_EQ(p.FJoursOuvres, &g.temps->JoursOuvres());
  // Four hours of 1 place over two days make 8 places, read through the same callback without
  // rebuilding the factory.
  g.temps->FHeuresParJour = 4;
  EXPECT_EQ(p.PlacesParSemaine(), 8);

  const TypeIntervalSemaineEtPlace vide = g.fabrique->GetIntervalSemaineEtPlace();
  EXPECT_EQ(vide.FParametres, &p);
  EXPECT_EQ(vide.Du.Parametres, &p);
  EXPECT_EQ(vide.Au.Parametres, &p);
  EXPECT_EQ(vide.Du.Semaine, 0);
  EXPECT_EQ(vide.Au.Place, 0);

  TFactoryTypeSemaineEtPlace seule(nullptr, nullptr, nullptr);
  // Goes through NombrePlacesSemaine because calling an empty std::function directly would throw;
  // the label callback is likewise tested for being unbound, not called.
  EXPECT_EQ(seule.ParametresSemaineEtPlace()->NombrePlacesSemaine(), 0);
  EXPECT_FALSE(seule.ParametresSemaineEtPlace()->LibelleHeures);
  EXPECT_EQ(seule.ParametresSemaineEtPlace()->FJoursOuvres, nullptr);
}

// Moving on or back crosses the end of a week; the order is by week, then place.
TEST(SemaineEtPlace, AvancerEtReculerDePlaces) {
  GrilleSemaineEtPlace g;
  struct Cas {
    int32_t Semaine, Place, Pas, SemaineAttendue, PlaceAttendue;
  };
  // The last case counts 14 places from week 2 place 4: two bring it to week 3 place 0, and the
  // other twelve are two full weeks, giving week 5 place 0.
  for (const Cas& c : {Cas{3, 5, 1, 4, 0}, Cas{3, 2, 1, 3, 3}, Cas{1, 0, 7, 2, 1}, Cas{2, 4, 0, 2, 4},
                       Cas{2, 4, 14, 5, 0}}) {
    TypeSemaineEtPlace v = g.Valeur(c.Semaine, c.Place);
    v.IncPlace(c.Pas);
    EXPECT_EQ(v, g.Valeur(c.SemaineAttendue, c.PlaceAttendue)) << c.Semaine << "/" << c.Place << "+" << c.Pas;
    // The same number of steps back must undo the move, whichever week ends were crossed.
    v.DecPlace(c.Pas);
    EXPECT_EQ(v, g.Valeur(c.Semaine, c.Place)) << "back";
  }
  TypeSemaineEtPlace v = g.Valeur(4, 0);
  v.DecPlace(1);
  EXPECT_EQ(v, g.Valeur(3, 5));

  EXPECT_LT(g.Valeur(1, 5), g.Valeur(2, 0));
  EXPECT_LT(g.Valeur(2, 0), g.Valeur(2, 1));
  EXPECT_GT(g.Valeur(2, 1), g.Valeur(1, 5));
  EXPECT_LE(g.Valeur(2, 1), g.Valeur(2, 1));
  EXPECT_GE(g.Valeur(2, 1), g.Valeur(2, 1));
  TypeSemaineEtPlace autresParametres = g.Valeur(2, 1);
  autresParametres.Parametres = nullptr;
  EXPECT_EQ(autresParametres, g.Valeur(2, 1)) << "the parameters are not compared";
}

// Contiguous: one interval begins at the place after the other's end, in
// either order, across a week's end; never after the last place of week 52.
TEST(SemaineEtPlace, IntervallesContigusInclusEtSecants) {
  GrilleSemaineEtPlace g;
  struct Cas {
    TypeIntervalSemaineEtPlace A, B;
    bool Contigus, Secants;
  };
  // In the week 52 case a plain step from place 5 would land on week 53 place 0, exactly where the
  // other interval begins; only the test for the year's last place makes the answer false.
  const Cas cas[] = {
      {g.Intervalle(1, 0, 1, 5), g.Intervalle(2, 0, 2, 3), true, false},   // the week's end
      {g.Intervalle(1, 0, 1, 2), g.Intervalle(1, 3, 2, 0), true, false},   // within a week
      {g.Intervalle(1, 0, 1, 2), g.Intervalle(1, 4, 2, 0), false, false},  // a gap of one place
      {g.Intervalle(1, 0, 1, 3), g.Intervalle(1, 3, 2, 0), false, true},   // one shared place
      {g.Intervalle(52, 0, 52, 5), g.Intervalle(53, 0, 53, 1), false, false},
      {g.Intervalle(1, 0, 52, 5), g.Intervalle(3, 1, 3, 2), false, true},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(TypeIntervalSemaineEtPlace::AreContiguous(c.A, c.B), c.Contigus) << c.A.Du.Semaine << "/" << c.A.Du.Place;
    // Both relations are symmetric, so each pair is also tried swapped.
    EXPECT_EQ(TypeIntervalSemaineEtPlace::AreContiguous(c.B, c.A), c.Contigus) << "other order";
    EXPECT_EQ(TypeIntervalSemaineEtPlace::Intersects(c.A, c.B), c.Secants);
    EXPECT_EQ(TypeIntervalSemaineEtPlace::Intersects(c.B, c.A), c.Secants);
  }
  EXPECT_TRUE(g.Intervalle(1, 0, 52, 5).FullyContains(g.Intervalle(3, 1, 3, 2)));
  // Ends are inclusive, so an interval contains itself; the two failures that follow each go one
  // place beyond, first at the end, then at the start.
  EXPECT_TRUE(g.Intervalle(3, 1, 3, 2).FullyContains(g.Intervalle(3, 1, 3, 2)));
  EXPECT_FALSE(g.Intervalle(3, 1, 3, 2).FullyContains(g.Intervalle(3, 1, 3, 3)));
  EXPECT_FALSE(g.Intervalle(3, 1, 3, 2).FullyContains(g.Intervalle(3, 0, 3, 2)));
  EXPECT_EQ(g.Intervalle(3, 1, 3, 2), g.Intervalle(3, 1, 3, 2));
  EXPECT_FALSE(g.Intervalle(3, 1, 3, 2) == g.Intervalle(3, 1, 4, 2));
}

}  // namespace
}  // namespace ks
