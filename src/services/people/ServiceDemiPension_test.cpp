// The lunch-break settings' service: each check at its bound (a value that
// fails it leaves the setting as it was, without an error), the rule
// switched by the resource kinds, a break's place against the other active
// breaks, and a call through a client's proxy.
#include "services/people/ServiceDemiPension.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/TempsGrille.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_demi_pension_test {

// The members are initialised in the order written, and the later ones are taken from Stand, so
// Stand must stay first. P reads the base's settings directly, so a test sees what the service
// stored and not what it answers.
struct StandDemiPension {
  test::TStandServicesKS Stand;
  Ptr<IServiceDemiPension> Service = Stand.Local<IServiceDemiPension>();
  IParametresDemiPensionRW& P =
      *dynamic_cast<IParametresDemiPensionRW*>(Stand.Base->Parametres(TypeParametresKS::pkDemiPension));
  // Same formula as the service's own bound, so d and d + 1 in the cases fall on either side of
  // it.
  int32_t Derniere = Stand.Base->ParametresTemps()->GetPlacesParJour() - 1;
};

TEST(ServiceDemiPension, LesValeursHorsBornesSontIgnorees) {
  StandDemiPension s;
  // With a last place of at least 3, the cases at 0, d and d + 1 use distinct values.
  ASSERT_GT(s.Derniere, 2);
  struct Cas {
    const char* Nom;
    std::function<void()> Appel;
    std::function<int32_t()> Lire;
    int32_t Attendu;  // -1: unchanged
  };
  const int32_t d = s.Derniere;
  // The cases share one stand and run in order: "début après" finds the d left by the case before
  // it and must leave it there. The value 0xFFFFFFFF would be -1 in a signed comparison and pass
  // the upper bound, so it shows that the comparison is unsigned.
  const Cas cas[] = {
      {"début à la dernière place", [&] { s.Service->ModifierDebut(uint32_t(d)); }, [&] { return s.P.GetDebut(); }, d},
      {"début après", [&] { s.Service->ModifierDebut(uint32_t(d) + 1); }, [&] { return s.P.GetDebut(); }, -1},
      {"début très grand", [&] { s.Service->ModifierDebut(0xFFFFFFFFu); }, [&] { return s.P.GetDebut(); }, -1},
      {"fin à 0", [&] { s.Service->ModifierFin(0); }, [&] { return s.P.GetFin(); }, 0},
      {"fin après", [&] { s.Service->ModifierFin(uint32_t(d) + 1); }, [&] { return s.P.GetFin(); }, -1},
      {"demi-journée -1", [&] { s.Service->ModifierPlaceDemiJournee(-1); }, [&] { return s.P.GetPlaceDemiJournee(); }, -1},
      {"demi-journée dernière", [&] { s.Service->ModifierPlaceDemiJournee(d); }, [&] { return s.P.GetPlaceDemiJournee(); }, d},
      {"demi-journée après", [&] { s.Service->ModifierPlaceDemiJournee(d + 1); }, [&] { return s.P.GetPlaceDemiJournee(); }, -1},
      {"pause -1", [&] { s.Service->ModifierPausePlace(3, -1); }, [&] { return s.P.GetPausePlace(3); }, -1},
      {"pause après", [&] { s.Service->ModifierPausePlace(3, d + 1); }, [&] { return s.P.GetPausePlace(3); }, -1},
      {"espacement", [&] { s.Service->ModifierEspacementMinimumClasse(2); }, [&] { return s.P.GetEspacementMinimumClasse(); }, 2},
      {"durée", [&] { s.Service->ModifierDureeService(3); }, [&] { return s.P.GetDuree(); }, 3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Read just before the call, so an "unchanged" case does not depend on defaults or on what
    // earlier cases wrote.
    const int32_t avant = c.Lire();
    EXPECT_NO_THROW(c.Appel());
    // A negative Attendu can mark "unchanged" because no case expects a negative setting.
    EXPECT_EQ(c.Lire(), c.Attendu < 0 ? avant : c.Attendu);
  }
}

TEST(ServiceDemiPension, LesGenresDeRessourcesAllumentLaRegle) {
  StandDemiPension s;
  s.Service->ModifierGenresRessources(TypeGenresRessourcesEx{TypeGenreRessourceEx::ClasseEx});
  EXPECT_TRUE(s.P.GetActivation());
  EXPECT_TRUE(s.P.GetGenresRessources().Contient(TypeGenreRessourceEx::ClasseEx));
  // The empty set comes second, when the rule is known to be on, so the switch to off is really
  // observed.
  s.Service->ModifierGenresRessources(TypeGenresRessourcesEx{});
  EXPECT_FALSE(s.P.GetActivation());
  EXPECT_TRUE(s.P.GetGenresRessources().EstVide());
}

// A break may not take the place of another active break; an inactive one
// does not hold its place.
TEST(ServiceDemiPension, LaPlaceDUnePauseActiveEstPrise) {
  StandDemiPension s;
  const int32_t place = 2;
  s.Service->ModifierPausePlace(1, place);
  s.Service->ModifierPauseActive(1, true);
  // Gives break 2 a known place other than 2, so the refusal below shows as a place still at 0.
  s.Service->ModifierPausePlace(2, 0);
  s.Service->ModifierPausePlace(2, place);
  EXPECT_EQ(s.P.GetPausePlace(2), 0);
  // Only the activity of break 1 changes here, not its place, so the same call that was refused
  // now succeeds.
  s.Service->ModifierPauseActive(1, false);
  s.Service->ModifierPausePlace(2, place);
  EXPECT_EQ(s.P.GetPausePlace(2), place);
  // A wrong break number raises, unlike a wrong place, which is ignored.
  EXPECT_ANY_THROW(s.Service->ModifierPauseActive(5, true));
}

TEST(ServiceDemiPension, ParUnClient) {
  StandDemiPension s;
  // Both calls go through a client's proxy and the results are read on the base's side. They carry
  // a 32-bit number, then a byte and a boolean, with 4 as the highest break.
  s.Stand.Distant<IServiceDemiPension>()->ModifierFin(1);
  s.Stand.Distant<IServiceDemiPension>()->ModifierPauseActive(4, true);
  EXPECT_EQ(s.P.GetFin(), 1);
  EXPECT_TRUE(s.P.GetPauseActive(4));
}

}  // namespace service_demi_pension_test
}  // namespace ks
