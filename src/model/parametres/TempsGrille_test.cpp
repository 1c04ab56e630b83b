#include "model/parametres/TempsGrille.h"

#include <gtest/gtest.h>

#include "core/system/Horloge.h"
#include "core/testing/SystemeTest.h"
#include "core/text/RoutinesTexte.h"
#include "model/testing/TempsGrilleTest.h"

namespace ks {
namespace {

// A new base's grid starts on the Monday nearest today, by the clock in force.
TEST(TempsGrille, LesParametresParDefautPartentDuLundiLePlusProche) {
  test::THorlogeTest horloge(QDateTime(QDate(2015, 9, 4), QTime(23, 30)));  // a Friday
  DefinirHorloge(&horloge);
  const TypeParametresCreationTemps parametres = ParametresCreationParDefaut();
  Ptr<test::TTempsGrilleTest> temps = Nouveau<test::TTempsGrilleTest>();
  temps->ReinitialiserParDefaut();
  DefinirHorloge(nullptr);

  EXPECT_EQ(double(parametres.PremiereDate), double(EncodeDate(2015, 9, 7)));
  EXPECT_EQ(parametres.JoursOuvres, 126);
  Ptr<ITempsGrille> grille = temps;
  EXPECT_EQ(double(grille->PremiereDate()), double(EncodeDate(2015, 9, 7)));
  EXPECT_EQ(grille->GetPlacesParHeure(), 2);
  EXPECT_EQ(grille->GetPlacesParJour(), 20);
  EXPECT_EQ(grille->JoursOuvres().Count(), 6);
}

}  // namespace
}  // namespace ks
