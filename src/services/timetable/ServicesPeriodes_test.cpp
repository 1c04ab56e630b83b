// Periods of calendars (the most a calendar holds, exchanges of ranks, the
// ranks closed up on a deletion) and public holidays (merge, cut and keep
// as tables of spans; spans ending before they start refused).
// A refused call leaves the base as it was.
#include "services/timetable/ServicesPeriodes.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_Periode.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace services_periodes_test {
using test::TBaseKSTest;
using test::TStandServicesKS;
using Jours = std::vector<std::pair<double, double>>;

struct TStandPeriodes {
  TStandServicesKS Stand;
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServicePeriode> Periodes = Stand.Local<IServicePeriode>();
  Ptr<IServiceJourFerie> Feries = Stand.Local<IServiceJourFerie>();

  TStandPeriodes() {
    Stand.Journaliser(B.XiPeriode(), QStringLiteral("periode"));
    Stand.Journaliser(B.XiJourFerie(), QStringLiteral("ferie"));
  }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Periode(const QString& ALibelle, uint32_t AOrdre) {
    uint32_t cree = 0;
    EXPECT_EQ(Appel([&] { Periodes->Creer(ALibelle, 0, TypeDomaine(), AOrdre, cree); }), "");
    return cree;
  }
  uint32_t Ordre(uint32_t APeriode) { return B.XiPeriode()->Lire(APeriode).Ordre; }
  void Feries_(const Jours& AJours) {
    for (const auto& jour : AJours)
      TBaseKSTest::CreerDepuisDefauts(B.XiJourFerie(), [&](TypeJourFerie& j) {
        j.DateDebut = jour.first;
        j.DateFin = jour.second;
      });
  }
  Jours Lus() {
    Jours jours;
    for (const uint32_t n : B.XiJourFerie()->Numeros())
      jours.push_back({B.XiJourFerie()->Lire(n).DateDebut, B.XiJourFerie()->Lire(n).DateFin});
    std::sort(jours.begin(), jours.end());
    return jours;
  }
};

// A calendar holds 50 periods: the 51st is not made and answers 0.
TEST(ServicesPeriodes, CinquanteParCalendrier) {
  TStandPeriodes s;
  for (uint32_t i = 1; i <= uint32_t(cMaxPeriodesCalendrier); ++i) ASSERT_NE(s.Periode(QStringLiteral("P%1").arg(i), i), 0u);
  s.Stand.Journal.clear();
  uint32_t cree = 99;
  EXPECT_EQ(s.Appel([&] { s.Periodes->Creer("P51", 0, TypeDomaine(), 51, cree); }), "");
  EXPECT_EQ(cree, 0u);
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
}

// Ranks: an exchange with the period that holds the rank asked; nothing
// when none does; a deleted period's later ones move up one.
TEST(ServicesPeriodes, OrdresEchangesEtRefermes) {
  TStandPeriodes s;
  const uint32_t a = s.Periode("A", 1), b = s.Periode("B", 2), c = s.Periode("C", 3);
  ASSERT_EQ(s.Appel([&] { s.Periodes->ModifierOrdre(a, 3); }), "");
  EXPECT_EQ(std::vector<uint32_t>({s.Ordre(a), s.Ordre(b), s.Ordre(c)}), std::vector<uint32_t>({3, 2, 1}));
  s.Stand.Journal.clear();
  ASSERT_EQ(s.Appel([&] { s.Periodes->ModifierOrdre(a, 7); }), "");
  EXPECT_EQ(s.Ordre(a), 3u);
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
  ASSERT_EQ(s.Appel([&] { s.Periodes->ModifierOrdre(a, 1); }), "");
  // Back to A 1, B 2, C 3; deleting A leaves B 1 and C 2.
  ASSERT_EQ(s.Appel([&] { s.Periodes->Supprimer(a); }), "");
  EXPECT_FALSE(s.B.XiPeriode()->ArticleExiste(a));
  EXPECT_EQ(s.Ordre(b), 1u);
  EXPECT_EQ(s.Ordre(c), 2u);
}

// The refusals of periods: an empty label, a colour beyond 24 bits, the
// right; nothing written.
TEST(ServicesPeriodes, RefusDesPeriodes) {
  TStandPeriodes s;
  const uint32_t a = s.Periode("A", 1);
  uint32_t cree = 0;
  struct Cas {
    const char* Quoi;
    std::function<void()> Appel;
    const char* Refus;
  };
  const Cas cas[] = {
      {"empty label", [&] { s.Periodes->Creer("", 0, TypeDomaine(), 2, cree); }, "TResultatBaseContexteIncorrect"},
      {"label emptied", [&] { s.Periodes->ModifierLibelle(a, ""); }, "TResultatBaseContexteIncorrect"},
      {"colour", [&] { s.Periodes->ModifierCouleur(a, 0x7F000000); }, "ERangeError"},
      {"missing calendar", [&] { s.Periodes->Creer("B", 999, TypeDomaine(), 2, cree); }, "EExceptionArticleInexistant"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    s.Stand.Journal.clear();
    EXPECT_TRUE(s.Appel(c.Appel).startsWith(QString::fromLatin1(c.Refus))) << s.Appel(c.Appel).toStdString();
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
  s.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::CreerCalendriers}));
  EXPECT_EQ(s.Appel([&] { s.Periodes->ModifierCouleur(a, 1); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(s.Appel([&] { s.Feries->SupprimerHorsDates(1, 2); }), "TResultatBaseDroitsInsuffisants");
}

// Holidays: merging, cutting and keeping, as spans before and after.
TEST(ServicesPeriodes, JoursFeries) {
  enum class Op { Ajouter, SupprimerPeriode, SupprimerHorsDates };
  struct Cas {
    const char* Quoi;
    Jours Avant;
    Op Operation;
    double Debut, Fin;
    Jours Apres;
  };
  const Cas cas[] = {
      {"adjacent by a day: merged", {{13, 15}}, Op::Ajouter, 10, 12, {{10, 15}}},
      {"two days apart: kept apart", {{13, 15}}, Op::Ajouter, 10, 11, {{10, 11}, {13, 15}}},
      {"overlapping two: one", {{1, 3}, {8, 9}, {20, 21}}, Op::Ajouter, 2, 8, {{1, 9}, {20, 21}}},
      {"cut inside", {{10, 15}}, Op::SupprimerPeriode, 12, 13, {{10, 11}, {14, 15}}},
      {"cut the start", {{10, 15}}, Op::SupprimerPeriode, 8, 11, {{12, 15}}},
      {"cut the end", {{10, 15}}, Op::SupprimerPeriode, 14, 20, {{10, 13}}},
      {"cut whole", {{10, 15}, {30, 30}}, Op::SupprimerPeriode, 9, 16, {{30, 30}}},
      {"keep a range", {{0, 2}, {18, 25}, {30, 31}}, Op::SupprimerHorsDates, 1, 20, {{1, 2}, {18, 20}}},
      {"keep inside one", {{1, 20}}, Op::SupprimerHorsDates, 5, 10, {{5, 10}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandPeriodes s;
    s.Feries_(c.Avant);
    uint32_t cree = 0;
    ASSERT_EQ(s.Appel([&] {
                switch (c.Operation) {
                  case Op::Ajouter: s.Feries->Ajouter(c.Debut, c.Fin, cree); break;
                  case Op::SupprimerPeriode: s.Feries->SupprimerPeriode(c.Debut, c.Fin); break;
                  case Op::SupprimerHorsDates: s.Feries->SupprimerHorsDates(c.Debut, c.Fin); break;
                }
              }),
              "");
    EXPECT_EQ(s.Lus(), c.Apres);
    if (c.Operation == Op::Ajouter) EXPECT_TRUE(s.B.XiJourFerie()->ArticleExiste(cree));
  }
}

// A span ending before it starts, or not a number, is refused with nothing
// changed, whichever operation receives it.
TEST(ServicesPeriodes, JoursFeriesRefuses) {
  TStandPeriodes s;
  s.Feries_({{10, 15}});
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& span : std::vector<std::pair<double, double>>{{12, 11}, {nan, 12}, {10, nan}}) {
    const double debut = span.first, fin = span.second;
    SCOPED_TRACE(testing::Message() << debut << " " << fin);
    s.Stand.Journal.clear();
    uint32_t cree = 0;
    EXPECT_EQ(s.Appel([&] { s.Feries->Ajouter(debut, fin, cree); }), "TResultatBaseContexteIncorrect");
    EXPECT_EQ(s.Appel([&] { s.Feries->SupprimerPeriode(debut, fin); }), "TResultatBaseContexteIncorrect");
    EXPECT_EQ(s.Appel([&] { s.Feries->SupprimerHorsDates(debut, fin); }), "TResultatBaseContexteIncorrect");
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    EXPECT_EQ(s.Lus(), Jours({{10, 15}}));
  }
}

}  // namespace services_periodes_test
}  // namespace ks
