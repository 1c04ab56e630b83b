// The historical grading calendars' service, called as a client does, with a
// fake of the historical periods' service behind it: creation by year, and
// deletion through the periods' service (one call per calendar, periods in
// key order), a calendar without periods included, a refusal per option.
#include "services/grading/ServiceCalendrierNotationHistorique.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "core/objects/Exception.h"
#include "core/testing/RefusEssai.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_CalendrierNotationHistorique.h"
#include "model/interfaces/ServiceKS_PeriodeNotationHistorique.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/testing/ServiceKS_PeriodeNotationHistorique_Refus.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_calendrier_notation_historique_test {
using O = TypeOptionOperationTableau;
using test::ClasseLevee;
using test::TBaseKSTest;
using test::TStandServicesKS;

// The historical periods' service: deletes the periods given and, with its
// last period, their calendar; refuses the whole call when one of them is
// in Refusees. Writes its calls down as "<labels> <option>".
class TPeriodesHistoriquesEssai : public TObjetInterfacable, public TRefusEssai<IServicePeriodeNotationHistorique> {
  KS_CLASSE(TPeriodesHistoriquesEssai, TObjetInterfacable)
  KS_INTERFACES(IServicePeriodeNotationHistorique)
 public:
  TPeriodesHistoriquesEssai(TXiPeriodeNotationHistorique* APeriodes, TXiCalendrierNotationHistorique* ACalendriers)
      : TObjetInterfacable(true), FPeriodes(APeriodes), FCalendriers(ACalendriers) {}
  QStringList Appels;
  TCardinalDynArray Refusees;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> APeriodes, TypeOptionOperationTableau AOption) override {
    QStringList libelles;
    for (const uint32_t p : APeriodes) libelles << FPeriodes->Lire(p).Libelle;
    Appels << libelles.join(',') + QStringLiteral(" %1").arg(int(AOption));
    for (const uint32_t p : APeriodes)
      if (std::find(Refusees.begin(), Refusees.end(), p) != Refusees.end()) throw Exception(QStringLiteral("refusé"));
    for (const uint32_t p : APeriodes) {
      const uint32_t calendrier = FPeriodes->NumeroCalendrier(p);
      FPeriodes->SupprimerArticle(p);
      if (calendrier != 0 && FPeriodes->IdentsParCalendrier(calendrier).empty())
        FCalendriers->SupprimerArticle(calendrier);
    }
    return {};
  }

 private:
  TXiPeriodeNotationHistorique* FPeriodes;
  TXiCalendrierNotationHistorique* FCalendriers;
};

// The year 2023 of the history: calendar A with its periods A2 (earlier)
// and A1, calendar B with B1, calendar V without periods.
struct TStandHistorique {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  Ptr<TPeriodesHistoriquesEssai> Periodes;
  Ptr<IServiceCalendrierNotationHistorique> Service;
  uint32_t A = 0, Bc = 0, V = 0, A1 = 0, A2 = 0, B1 = 0;

  TStandHistorique() {
    // The history needs no right.
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({}));
    Periodes = Nouveau<TPeriodesHistoriquesEssai>(B.XiPeriodeNotationHistorique(), B.XiCalendrierNotationHistorique());
    essai::InstallerServiceEssai<IServicePeriodeNotationHistorique>(*Stand.Proxies, Periodes.get());
    A = Calendrier(2023, "A");
    Bc = Calendrier(2023, "B");
    V = Calendrier(2023, "V");
    A1 = Periode("A1", A, 45200);
    A2 = Periode("A2", A, 45100);
    B1 = Periode("B1", Bc, 45100);
    Service = Stand.Distant<IServiceCalendrierNotationHistorique>();
    Stand.Journaliser(B.XiCalendrierNotationHistorique(), QStringLiteral("C"));
    Stand.Journaliser(B.XiPeriodeNotationHistorique(), QStringLiteral("P"));
  }
  uint32_t Calendrier(int32_t AAnnee, const char* ALibelle) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiCalendrierNotationHistorique(), [&](TypeCalendrierNotationHistorique& c) {
      c.Annee = AAnnee;
      c.Libelle = ALibelle;
    });
  }
  uint32_t Periode(const char* ALibelle, uint32_t ACalendrier, double ADebut) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiPeriodeNotationHistorique(), [&](TypePeriodeNotationHistorique& p) {
      p.Annee = 2023;
      p.Libelle = ALibelle;
      p.NumeroCalendrierNotationHistorique = ACalendrier;
      p.DateDebut = ADebut;
    });
  }
  // "<year>:<label>" of each calendar left, by number.
  QString Calendriers() {
    QStringList l;
    TXiCalendrierNotationHistorique& t = *B.XiCalendrierNotationHistorique();
    for (const uint32_t n : t.GetNumerosArticles()) l << QStringLiteral("%1:%2").arg(t.Lire(n).Annee).arg(t.Lire(n).Libelle);
    return l.join(' ');
  }
};

TEST(ServiceCalendrierNotationHistorique, CreerParAnnee) {
  TStandHistorique t;
  uint32_t cree = 0;
  EXPECT_EQ(ClasseLevee([&] { t.Service->Creer(2024, QStringLiteral("A"), cree); }), "");
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(t.B.XiCalendrierNotationHistorique()->Lire(cree).Annee, 2024);
  EXPECT_EQ(t.Calendriers(), "2023:A 2023:B 2023:V 2024:A");
  // The same label again in one year: refused by the table, nothing written.
  t.Stand.Journal.clear();
  EXPECT_NE(ClasseLevee([&] { t.Service->Creer(2023, QStringLiteral("B"), cree); }), "");
  EXPECT_EQ(t.Stand.Journal.join(' '), "");
}

// Each calendar's periods go in one call of the periods' service (key
// order, all or nothing), then the calendar; one without periods goes too.
TEST(ServiceCalendrierNotationHistorique, SupprimerParLesPeriodes) {
  TStandHistorique t;
  EXPECT_EQ(ClasseLevee([&] { t.Service->Supprimer(TCardinalDynArray{t.A, t.V}, O::OOT_AnnulerSiErreur); }), "");
  EXPECT_EQ(t.Periodes->Appels.join(' '), "A2,A1 0") << "V has none: no call";
  EXPECT_EQ(t.Calendriers(), "2023:B");
  EXPECT_EQ(t.B.XiPeriodeNotationHistorique()->NombreArticles(), 1);
}

// A calendar whose periods are refused: under OOT_AnnulerSiErreur the call
// raises and every calendar stays; otherwise it is a failure and the others go.
TEST(ServiceCalendrierNotationHistorique, SupprimerUnCalendrierRefuse) {
  for (const O option : {O::OOT_AnnulerSiErreur, O::OOT_ContinuerSiErreur}) {
    SCOPED_TRACE(int(option));
    TStandHistorique t;
    t.Periodes->Refusees = {t.B1};
    Ptr<IResultat> resultat;
    const QString leve =
        ClasseLevee([&] { resultat = t.Service->Supprimer(TCardinalDynArray{t.A, t.Bc, t.V}, option); });
    if (option == O::OOT_AnnulerSiErreur) {
      EXPECT_NE(leve, "");
      EXPECT_EQ(t.Calendriers(), "2023:A 2023:B 2023:V");
      EXPECT_EQ(t.Stand.Journal.join(' '), "");
    } else {
      EXPECT_EQ(leve, "");
      auto* bulk = dynamic_cast<IResultatOperationTableau*>(resultat.get());
      ASSERT_NE(bulk, nullptr);
      EXPECT_EQ(bulk->NumerosEnErreur(), TCardinalDynArray{t.Bc});
      EXPECT_EQ(t.Calendriers(), "2023:B");
      EXPECT_TRUE(t.B.XiPeriodeNotationHistorique()->ArticleExiste(t.B1));
    }
  }
}

}  // namespace service_calendrier_notation_historique_test
}  // namespace ks
