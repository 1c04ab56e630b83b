// The grading periods' service: the date rules, abbreviations, giving and
// taking back calendars and periods, the automatic closing on the test clock,
// the students' records of a class for a period and the deletion of periods.
#include "services/grading/ServicePeriodeNotation.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/xi/Xi.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_CalendrierNotation.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_periode_notation_test {
using O = TypeOptionOperationTableau;
using test::ResultatLeve;
using test::TBaseKSTest;
using test::TStandServicesKS;

bool EstRefus(const char* AClasse, const Ptr<IResultat>& AResultat) {
  const TObject* objet = dynamic_cast<const TObject*>(AResultat.get());
  return objet && objet->ClassName() == QLatin1String(AClasse);
}

Ptr<IResultat> PremierEchecPeriode(const Ptr<IResultat>& ABulk) {
  return ABulk && ABulk->NbResultats() > 0 ? ABulk->GetResultats()[0] : nullptr;
}

// Today on the stand's clock: Thursday 14 March 2024.
const double cAujourdhui = EncodeDate(2024, 3, 14);

// A base with a calendar "Annee" of two periods P1 (days 45000 to 45100) and
// P2 (45101 to 45200), two classes C1 and C2 without periods, a TD, a
// student and a decision. The connected user manages calendars and enters
// appraisals.
struct TStandPeriodes {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Calendrier = 0, P1 = 0, P2 = 0, C1 = 0, C2 = 0, TD = 0, Eleve = 0, Decision = 0;

  TStandPeriodes() {
    Connecter({Droit::GererCalendrierNotation, Droit::CreerAppreciation});
    Calendrier = TBaseKSTest::CreerDepuisDefauts(B.XiCalendrierNotation(),
                                                 [](TypeCalendrierNotation& c) { c.Libelle = "Annee"; });
    P1 = Periode("P1", Calendrier, 45000, 45100);
    P2 = Periode("P2", Calendrier, 45101, 45200);
    C1 = Ressource(TypeGenreRessource::Classe, "C1");
    C2 = Ressource(TypeGenreRessource::Classe, "C2");
    TD = Ressource(TypeGenreRessource::TD, "TD");
    Eleve = TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = "Petit"; });
    Decision = TBaseKSTest::CreerDepuisDefauts(B.XiDecision(), [](TypeDecision& d) { d.Libelle = "Admis"; });
  }

  void Connecter(std::initializer_list<Droit> ADroits) {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De(ADroits));
  }
  uint32_t Periode(const char* ALibelle, uint32_t ACalendrier, double ADebut, double AFin) {
    return TBaseKSTest::CreerDepuisDefauts(B.XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.Libelle = ALibelle;
      p.NumeroCalendrierNotation = ACalendrier;
      p.DateDebut = ADebut;
      p.DateFin = AFin;
    });
  }
  uint32_t Ressource(TypeGenreRessource AGenre, const char* ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }

  IServicePeriodeNotation& S() { return *Service; }
  Ptr<IServicePeriodeNotation> Service = Stand.Local<IServicePeriodeNotation>();

  // The call as a remote call's body; what it raised (nil when nothing).
  Ptr<IResultat> Appel(const std::function<void()>& AAppel) {
    return ResultatLeve([&] { Stand.AppelDistant(AAppel); });
  }
  // The calendar given to C1, as a client does.
  void DonnerCalendrier(uint32_t AClasse) {
    Stand.AppelDistant(
        [&] { S().AffecterCalendrierAuxRessources(TCardinalDynArray{AClasse}, Calendrier, O::OOT_AnnulerSiErreur); });
  }
  uint32_t Rangee(uint32_t AClasse, uint32_t APeriode) {
    return B.XiRelationRessourcePeriodeNotation()->NumeroParRessourceEtPeriode(AClasse, APeriode);
  }
  // "<label>[<start>..<end>]" of each period, by number.
  QString Periodes() {
    QStringList l;
    for (const uint32_t n : B.XiPeriodeNotation()->GetNumerosArticles()) {
      const TypePeriodeNotation p = B.XiPeriodeNotation()->Lire(n);
      l << QStringLiteral("%1[%2..%3]").arg(p.Libelle).arg(double(p.DateDebut)).arg(double(p.DateFin));
    }
    return l.join(' ');
  }
  // "<class>/<period>" of each class row.
  QString Rangees() {
    QStringList l;
    TXiRelationRessourcePeriodeNotation& t = *B.XiRelationRessourcePeriodeNotation();
    for (const uint32_t n : t.GetNumerosArticles()) {
      const TypeRelationRessourcePeriodeNotation r = t.Lire(n);
      l << B.XiRessource()->Lire(r.NumeroRessource).Nom + QLatin1Char('/') +
               B.XiPeriodeNotation()->Lire(r.NumeroPeriodeNotation).Libelle;
    }
    l.sort();
    return l.join(' ');
  }
  // The student rows as "<period label>:<observation>/<decision>/<correction>".
  QString LignesEleve() {
    QStringList l;
    TXiRelationEleveRessourcePeriodeNotation& t = *B.XiRelationEleveRessourcePeriodeNotation();
    for (const uint32_t n : t.GetNumerosArticles()) {
      const TypeRelationEleveRessourcePeriodeNotation r = t.Lire(n);
      l << QStringLiteral("%1@%2:%3/%4/%5")
               .arg(B.XiPeriodeNotation()->Lire(r.NumeroPeriodeNotation).Libelle, B.XiRessource()->Lire(r.NumeroRessource).Nom,
                    r.ObservationGenerale)
               .arg(r.NumeroDecision)
               .arg(r.Correction);
    }
    l.sort();
    return l.join(' ');
  }
};

// --- dates and labels ------------------------------------------------------------------------------

// Creer: a period that meets another of its calendar (a shared day
// included) or ends before it starts is refused and leaves nothing; outside
// any calendar only the order of its dates counts.
TEST(ServicePeriodeNotation, CreerSelonLaRegleDesDates) {
  const struct {
    const char* Nom;
    bool DansLeCalendrier;
    double Debut, Fin;
    bool Accepte;
  } cas[] = {
      {"apres", true, 45201, 45300, true},
      {"chevauche", true, 45150, 45250, false},
      {"jour commun", true, 45200, 45300, false},
      {"englobe", true, 44900, 45300, false},
      {"inversee", true, 45400, 45300, false},
      {"hors calendrier chevauchant", false, 45150, 45250, true},
      {"hors calendrier inversee", false, 45400, 45300, false},
      {"hors calendrier sans dates", false, 0, 0, true},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandPeriodes t;
    const QString avant = t.Periodes();
    uint32_t cree = 0;
    const Ptr<IResultat> refus = t.Appel([&] {
      t.S().Creer(QStringLiteral("N"), c.DansLeCalendrier ? t.Calendrier : 0, c.Debut, c.Fin, cree);
    });
    if (c.Accepte) {
      EXPECT_EQ(refus, nullptr);
      EXPECT_NE(cree, 0u);
      EXPECT_EQ(t.B.XiPeriodeNotation()->NumeroCalendrierNotation(cree), c.DansLeCalendrier ? t.Calendrier : 0);
    } else {
      EXPECT_TRUE(EstRefus("TResultatBaseModificationImpossible", refus));
      EXPECT_EQ(t.Periodes(), avant);
    }
  }
}

// The dates of a period changed one by one follow the same rule; a refusal writes nothing.
TEST(ServicePeriodeNotation, ModifierLesDatesDUnePeriode) {
  TStandPeriodes t;
  EXPECT_TRUE(EstRefus("TResultatBaseModificationImpossible",
                       t.Appel([&] { t.S().ModifierDateFin(t.P1, TDateTime(45101)); })));
  EXPECT_TRUE(EstRefus("TResultatBaseModificationImpossible",
                       t.Appel([&] { t.S().ModifierDateDebut(t.P2, TDateTime(45201)); })));
  EXPECT_EQ(t.Periodes(), "P1[45000..45100] P2[45101..45200]");
  EXPECT_EQ(t.Appel([&] { t.S().ModifierDateFin(t.P1, TDateTime(45090)); }), nullptr);
  EXPECT_EQ(t.Appel([&] { t.S().ModifierDateDebut(t.P2, TDateTime(45095)); }), nullptr);
  EXPECT_EQ(t.Periodes(), "P1[45000..45090] P2[45095..45200]");
}

TEST(ServicePeriodeNotation, AbreviationsParDefautEtCoupees) {
  TStandPeriodes t;
  const struct {
    const char* Libelle;
    const char* Abreviation;
  } cas[] = {{"Trimestre 2", "T2"}, {"Semestre 8", "S8"}, {"Examens", ""}, {"Trimestre 4", ""}};
  for (const auto& c : cas) {
    uint32_t cree = 0;
    t.Stand.AppelDistant([&] { t.S().Creer(QString::fromUtf8(c.Libelle), 0, TDateTime(0), TDateTime(0), cree); });
    EXPECT_EQ(t.B.XiPeriodeNotation()->Lire(cree).Abrev, QString::fromUtf8(c.Abreviation)) << c.Libelle;
  }
  t.Stand.AppelDistant([&] { t.S().ModifierAbreviation(t.P1, QStringLiteral("Semestre")); });
  EXPECT_EQ(t.B.XiPeriodeNotation()->Lire(t.P1).Abrev, "Semes");
  t.Stand.AppelDistant([&] { t.S().ModifierLibelle(t.P1, QStringLiteral("Trimestre 1")); });
  EXPECT_EQ(t.B.XiPeriodeNotation()->Lire(t.P1).Abrev, "Semes") << "a new label keeps the abbreviation";
}

// --- giving and taking back ------------------------------------------------------------------------

TEST(ServicePeriodeNotation, DonnerUnCalendrier) {
  TStandPeriodes t;
  t.DonnerCalendrier(t.C1);
  EXPECT_EQ(t.Rangees(), "C1/P1 C1/P2");
  // A TD, and a class that already has a calendar, are refused and get nothing.
  for (const uint32_t r : {t.TD, t.C1}) {
    const Ptr<IResultat> refus = t.Appel([&] {
      t.S().AffecterCalendrierAuxRessources(TCardinalDynArray{r}, t.Calendrier, O::OOT_AnnulerSiErreur);
    });
    EXPECT_TRUE(EstRefus("TResultatBaseModificationImpossible", PremierEchecPeriode(refus)));
  }
  EXPECT_EQ(t.Rangees(), "C1/P1 C1/P2");
  // A period created later in the calendar reaches the class, owned as its calendar is.
  const uint32_t proprietaire = t.Stand.CopieUtilisateur(5);
  TypeCalendrierNotation c = t.B.XiCalendrierNotation()->Lire(t.Calendrier);
  c.Proprietaire = proprietaire;
  t.B.XiCalendrierNotation()->ModifierArticle(t.Calendrier, c);
  uint32_t p3 = 0;
  t.Stand.AppelDistant([&] { t.S().Creer(QStringLiteral("P3"), t.Calendrier, TDateTime(45300), TDateTime(45400), p3); });
  EXPECT_EQ(t.Rangees(), "C1/P1 C1/P2 C1/P3");
  EXPECT_EQ(t.B.XiPeriodeNotation()->Proprietaire(p3), proprietaire);
}

// Periods outside any calendar: one success per period given; the periods
// of a calendar in the array are skipped.
TEST(ServicePeriodeNotation, PeriodesHorsCalendrier) {
  TStandPeriodes t;
  const uint32_t examens = t.Periode("Examens", 0, 0, 0), partiel = t.Periode("Partiel", 0, 0, 0);
  Ptr<IResultat> r;
  t.Stand.AppelDistant([&] {
    r = t.S().AffecterPeriodesHorsCalendrierAuxRessources(TCardinalDynArray{t.C1, t.TD},
                                                         TCardinalDynArray{examens, t.P1, partiel},
                                                         O::OOT_ContinuerSiErreurRetourSucces);
  });
  auto* bulk = dynamic_cast<IResultatOperationTableau*>(r.get());
  ASSERT_NE(bulk, nullptr);
  EXPECT_EQ(bulk->NombreSucces(), 2);
  EXPECT_EQ(bulk->NumerosEnErreur(), TCardinalDynArray{t.TD});
  EXPECT_EQ(t.Rangees(), "C1/Examens C1/Partiel");
  // A period outside any calendar that a class still has cannot be deleted.
  t.Stand.AppelDistant([&] { r = t.S().Supprimer(TCardinalDynArray{examens}, O::OOT_ContinuerSiErreur); });
  EXPECT_TRUE(EstRefus("TResultatBaseSuppressionElementImpossible", PremierEchecPeriode(r)));
  t.Stand.AppelDistant([&] {
    t.S().EnleverPeriodesHorsCalendrierDesRessources(TCardinalDynArray{t.C1}, TCardinalDynArray{examens},
                                                     O::OOT_AnnulerSiErreur);
    t.S().Supprimer(TCardinalDynArray{examens}, O::OOT_AnnulerSiErreur);
  });
  EXPECT_EQ(t.Rangees(), "C1/Partiel");
  EXPECT_FALSE(t.B.XiPeriodeNotation()->ArticleExiste(examens));
}

// Taking a calendar back deletes the students' records of the class for its
// periods: it needs the right of calendars, and an assessment tied to one of
// the periods keeps everything.
TEST(ServicePeriodeNotation, ReprendreUnCalendrier) {
  TStandPeriodes t;
  t.DonnerCalendrier(t.C1);
  t.DonnerCalendrier(t.C2);
  t.Stand.AppelDistant([&] {
    t.S().ModifierObservationGeneraleDEleveRessourcePeriodeNotation(t.P1, t.Eleve, t.C1, QStringLiteral("Bien"));
    t.S().ModifierDecisionDEleveRessourcePeriodeNotation(t.P2, t.Eleve, t.C1, t.Decision);
    t.S().ModifierDecisionDEleveRessourcePeriodeNotation(t.P2, t.Eleve, t.C2, t.Decision);
  });
  const QString lignes = QStringLiteral("P1@C1:Bien/0/0 P2@C1:/%1/0 P2@C2:/%1/0").arg(t.Decision);
  ASSERT_EQ(t.LignesEleve(), lignes);

  t.Connecter({Droit::CreerAppreciation});
  const Ptr<IResultat> sansDroit =
      t.Appel([&] { t.S().EnleverCalendrierDesRessources(TCardinalDynArray{t.C1}, O::OOT_AnnulerSiErreur); });
  EXPECT_TRUE(EstRefus("TResultatBaseDroitsInsuffisants", PremierEchecPeriode(sansDroit)));
  EXPECT_EQ(t.LignesEleve(), lignes);
  EXPECT_EQ(t.Rangees(), "C1/P1 C1/P2 C2/P1 C2/P2");

  // A service of the class with an assessment in P2.
  t.Connecter({Droit::GererCalendrierNotation});
  const uint32_t matiere = TBaseKSTest::CreerDepuisDefauts(t.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
  const uint32_t service = TBaseKSTest::CreerDepuisDefauts(t.B.XiServiceNotation(),
                                                           [&](TypeServiceNotation& s) { s.NumeroMatiere = matiere; });
  TBaseKSTest::CreerDepuisDefauts(t.B.XiRelationRessourceServiceNotation(), [&](TypeRelationRessourceServiceNotation& l) {
    l.NumeroServiceNotation = service;
    l.NumeroRessource = t.C1;
  });
  const uint32_t genre = TBaseKSTest::CreerDepuisDefauts(t.B.XiGenreNotation(), [](TypeGenreNotation& g) { g.Libelle = "Ecrit"; });
  const uint32_t devoir = TBaseKSTest::CreerDepuisDefauts(t.B.XiDevoir(), [&](TypeDevoir& d) {
    d.NumeroServiceNotation = service;
    d.NumeroGenreNotation = genre;
  });
  const uint32_t lien = TBaseKSTest::CreerDepuisDefauts(t.B.XiRelationDevoirRessourcePeriodeNotation(),
                                                        [&](TypeRelationDevoirRessourcePeriodeNotation& l) {
                                                          l.NumeroDevoir = devoir;
                                                          l.NumeroRessource = t.C1;
                                                          l.NumeroPeriodeNotation = t.P2;
                                                        });
  const Ptr<IResultat> bloque =
      t.Appel([&] { t.S().EnleverCalendrierDesRessources(TCardinalDynArray{t.C1}, O::OOT_AnnulerSiErreur); });
  EXPECT_TRUE(EstRefus("TResultatBaseSuppressionImpossible", PremierEchecPeriode(bloque)));
  EXPECT_EQ(t.Rangees(), "C1/P1 C1/P2 C2/P1 C2/P2") << "P1 taken back first, then rolled back with its element";
  EXPECT_EQ(t.LignesEleve(), lignes);

  t.B.XiRelationDevoirRessourcePeriodeNotation()->SupprimerArticle(lien);
  EXPECT_EQ(t.Appel([&] { t.S().EnleverCalendrierDesRessources(TCardinalDynArray{t.C1}, O::OOT_AnnulerSiErreur); }),
            nullptr);
  EXPECT_EQ(t.Rangees(), "C2/P1 C2/P2");
  EXPECT_EQ(t.LignesEleve(), QStringLiteral("P2@C2:/%1/0").arg(t.Decision)) << "only C1's records went";
}

// Giving and taking back, calendars and periods outside them, and deleting
// a period, all need the right of calendars: without it each is refused and
// neither the classes' rows nor the students' records change.
TEST(ServicePeriodeNotation, DonnerEtReprendreDemandentLeDroit) {
  TStandPeriodes t;
  const uint32_t examens = t.Periode("Examens", 0, 0, 0);
  t.DonnerCalendrier(t.C1);
  t.Stand.AppelDistant([&] {
    t.S().AffecterPeriodesHorsCalendrierAuxRessources(TCardinalDynArray{t.C1}, TCardinalDynArray{examens},
                                                      O::OOT_AnnulerSiErreur);
    t.S().ModifierObservationGeneraleDEleveRessourcePeriodeNotation(t.P1, t.Eleve, t.C1, QStringLiteral("Bien"));
    t.S().ModifierDecisionDEleveRessourcePeriodeNotation(examens, t.Eleve, t.C1, t.Decision);
  });
  const QString rangees = t.Rangees(), lignes = t.LignesEleve();
  ASSERT_EQ(rangees, "C1/Examens C1/P1 C1/P2");
  ASSERT_EQ(lignes, QStringLiteral("Examens@C1:/%1/0 P1@C1:Bien/0/0").arg(t.Decision));
  const TCardinalDynArray c1{t.C1}, c2{t.C2}, hors{examens};
  const struct {
    const char* Nom;
    std::function<void()> Appel;
  } cas[] = {
      {"donner le calendrier", [&] { t.S().AffecterCalendrierAuxRessources(c2, t.Calendrier, O::OOT_AnnulerSiErreur); }},
      {"donner une periode hors calendrier",
       [&] { t.S().AffecterPeriodesHorsCalendrierAuxRessources(c2, hors, O::OOT_AnnulerSiErreur); }},
      {"reprendre le calendrier", [&] { t.S().EnleverCalendrierDesRessources(c1, O::OOT_AnnulerSiErreur); }},
      {"reprendre une periode hors calendrier",
       [&] { t.S().EnleverPeriodesHorsCalendrierDesRessources(c1, hors, O::OOT_AnnulerSiErreur); }},
      {"supprimer une periode", [&] { t.S().Supprimer(TCardinalDynArray{t.P1}, O::OOT_AnnulerSiErreur); }},
  };
  t.Connecter({Droit::CreerAppreciation});
  t.Stand.Journaliser(t.B.XiRelationRessourcePeriodeNotation(), QStringLiteral("R"));
  t.Stand.Journaliser(t.B.XiRelationEleveRessourcePeriodeNotation(), QStringLiteral("E"));
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_TRUE(EstRefus("TResultatBaseDroitsInsuffisants", PremierEchecPeriode(t.Appel(c.Appel))));
    EXPECT_EQ(t.Stand.Journal.join(' '), "");
  }
  EXPECT_EQ(t.Rangees(), rangees);
  EXPECT_EQ(t.LignesEleve(), lignes);

  // With it, the period taken back takes the class's records for it along.
  t.Connecter({Droit::GererCalendrierNotation});
  EXPECT_EQ(t.Appel(cas[3].Appel), nullptr);
  EXPECT_EQ(t.Rangees(), "C1/P1 C1/P2");
  EXPECT_EQ(t.LignesEleve(), "P1@C1:Bien/0/0");
}

// --- closing ---------------------------------------------------------------------------------------

// The automatic closing of a class's rows by their end for the class (own
// date, else the period's), compared by day with today (14 March 2024).
TEST(ServicePeriodeNotation, ClotureDesPeriodesEcoulees) {
  const struct {
    const char* Nom;
    double FinPeriode, FinClasse;
    bool Armee;
    bool Close;
  } cas[] = {
      {"finie hier", cAujourdhui - 1 + 0.9, 0, true, true},
      {"finit aujourd'hui", cAujourdhui + 0.1, 0, true, false},
      {"finit demain", cAujourdhui + 1, 0, true, false},
      {"finie hier, desarmee", cAujourdhui - 1, 0, false, false},
      {"date propre de la classe passee", cAujourdhui + 30, cAujourdhui - 2, true, true},
      {"date propre de la classe future", cAujourdhui - 30, cAujourdhui + 2, true, false},
      {"sans fin", 0, 0, true, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandPeriodes t;
    const uint32_t q = t.Periode("Q", 0, 0, c.FinPeriode);
    const uint32_t n = TBaseKSTest::CreerDepuisDefauts(t.B.XiRelationRessourcePeriodeNotation(),
                                                       [&](TypeRelationRessourcePeriodeNotation& r) {
                                                         r.NumeroRessource = t.C1;
                                                         r.NumeroPeriodeNotation = q;
                                                         r.DateFin = c.FinClasse;
                                                         r.EstClotureAuto = c.Armee;
                                                       });
    t.Connecter({Droit::CreerAppreciation});  // closing needs no right
    t.Stand.AppelDistant([&] { t.S().CloturerPeriodesEcoulees(); });
    EXPECT_EQ(bool(t.B.XiRelationRessourcePeriodeNotation()->Lire(n).EstCloture), c.Close);
  }
}

// Reopening by hand a period that ended yesterday disarms it; moving its end
// after today arms it again, and the next closing leaves it open until then.
TEST(ServicePeriodeNotation, RouvrirDesarmeEtDeplacerLaFinReArme) {
  TStandPeriodes t;
  const uint32_t q = t.Periode("Q", t.Calendrier, 45300, cAujourdhui - 1);
  t.DonnerCalendrier(t.C1);
  const uint32_t n = t.Rangee(t.C1, q);
  TXiRelationRessourcePeriodeNotation& rangees = *t.B.XiRelationRessourcePeriodeNotation();
  EXPECT_TRUE(bool(rangees.Lire(n).EstCloture)) << "given closed: its end has passed";

  t.Stand.AppelDistant([&] {
    t.S().ModifierClotureDeRessources(q, TCardinalDynArray{t.C1}, false, O::OOT_AnnulerSiErreur);
    t.S().CloturerPeriodesEcoulees();
  });
  EXPECT_FALSE(bool(rangees.Lire(n).EstCloture));
  EXPECT_FALSE(bool(rangees.Lire(n).EstClotureAuto));

  t.Stand.AppelDistant(
      [&] { t.S().ModifierDateFinDeRessources(q, TCardinalDynArray{t.C1}, cAujourdhui + 1, O::OOT_AnnulerSiErreur); });
  EXPECT_TRUE(bool(rangees.Lire(n).EstClotureAuto));
  t.Stand.Base.Horloge.FMaintenant = t.Stand.Base.Horloge.FMaintenant.addDays(2);
  t.Stand.AppelDistant([&] { t.S().CloturerPeriodesEcoulees(); });
  EXPECT_TRUE(bool(rangees.Lire(n).EstCloture)) << "closed once its new end has passed";
}

// --- the settings of a class for a period ------------------------------------------------------

TEST(ServicePeriodeNotation, ReglagesDeClasse) {
  TStandPeriodes t;
  t.DonnerCalendrier(t.C1);
  const uint32_t n = t.Rangee(t.C1, t.P1);
  TXiRelationRessourcePeriodeNotation& rangees = *t.B.XiRelationRessourcePeriodeNotation();
  const uint16_t avant = rangees.Lire(n).Coefficient;
  Ptr<IResultat> r;
  // The class's own end may not reach into its P2.
  t.Stand.AppelDistant(
      [&] { r = t.S().ModifierDateFinDeRessources(t.P1, TCardinalDynArray{t.C1}, 45150, O::OOT_ContinuerSiErreur); });
  EXPECT_TRUE(EstRefus("TResultatBaseModificationImpossible", PremierEchecPeriode(r)));
  EXPECT_EQ(double(rangees.Lire(n).DateFin), 0.0);
  // A class without a row for the period: the row's missing-article exception.
  t.Stand.AppelDistant([&] {
    r = t.S().ModifierDatePublicationReleveDeRessources(t.P1, TCardinalDynArray{t.C2}, 45010, O::OOT_ContinuerSiErreur);
  });
  EXPECT_NE(PremierEchecPeriode(r), nullptr);
  // The coefficient of a period outside any calendar: success, nothing written.
  const uint32_t hors = t.Periode("Hors", 0, 0, 0);
  t.Stand.AppelDistant([&] {
    t.S().AffecterPeriodesHorsCalendrierAuxRessources(TCardinalDynArray{t.C1}, TCardinalDynArray{hors},
                                                      O::OOT_AnnulerSiErreur);
    r = t.S().ModifierCoefficientDeRessources(hors, TCardinalDynArray{t.C1}, 512, O::OOT_ContinuerSiErreurRetourSucces);
  });
  EXPECT_EQ(dynamic_cast<IResultatOperationTableau*>(r.get())->NombreSucces(), 1);
  EXPECT_EQ(rangees.Lire(t.Rangee(t.C1, hors)).Coefficient, avant);
  t.Stand.AppelDistant(
      [&] { t.S().ModifierCoefficientDeRessources(t.P1, TCardinalDynArray{t.C1, t.C2}, 512, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(rangees.Lire(n).Coefficient, 512) << "C2, without a row, is no failure";
  // Without the right nothing is written.
  t.Connecter({Droit::CreerAppreciation});
  t.Stand.AppelDistant([&] {
    r = t.S().ModifierDatePublicationBulletinDeRessources(t.P1, TCardinalDynArray{t.C1}, 45020, O::OOT_ContinuerSiErreur);
  });
  EXPECT_TRUE(EstRefus("TResultatBaseDroitsInsuffisants", PremierEchecPeriode(r)));
  EXPECT_EQ(double(rangees.Lire(n).DatePublicationBulletin), 0.0);
}

// A class's own dates of a period: within a calendar they may not meet the
// class's span of another period of it; no span may end before it starts;
// periods outside any calendar may overlap each other. A refusal writes nothing.
TEST(ServicePeriodeNotation, DatesPropresDeLaClasse) {
  const struct {
    const char* Nom;
    bool HorsCalendrier;
    bool Fin;  // the end changed, else the start
    double Date;
    bool Accepte;
  } cas[] = {
      {"fin dans la suivante", false, true, 45101, false},
      {"fin avancee", false, true, 45090, true},
      {"debut apres la fin de la periode", false, false, 45120, false},
      {"debut avance", false, false, 44990, true},
      {"hors calendrier, sur une autre", true, false, 45040, true},
      {"hors calendrier, fin avant le debut", true, true, 45000, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandPeriodes t;
    const uint32_t partiel = t.Periode("Partiel", 0, 45000, 45300), examens = t.Periode("Examens", 0, 45050, 45060);
    t.DonnerCalendrier(t.C1);
    t.Stand.AppelDistant([&] {
      t.S().AffecterPeriodesHorsCalendrierAuxRessources(TCardinalDynArray{t.C1}, TCardinalDynArray{partiel, examens},
                                                        O::OOT_AnnulerSiErreur);
    });
    const uint32_t q = c.HorsCalendrier ? examens : t.P1;
    const uint32_t n = t.Rangee(t.C1, q);
    Ptr<IResultat> r;
    t.Stand.AppelDistant([&] {
      r = c.Fin ? t.S().ModifierDateFinDeRessources(q, TCardinalDynArray{t.C1}, c.Date, O::OOT_ContinuerSiErreur)
                : t.S().ModifierDateDebutDeRessources(q, TCardinalDynArray{t.C1}, c.Date, O::OOT_ContinuerSiErreur);
    });
    const TypeRelationRessourcePeriodeNotation rangee = t.B.XiRelationRessourcePeriodeNotation()->Lire(n);
    const double ecrite = double(c.Fin ? rangee.DateFin : rangee.DateDebut);
    if (c.Accepte) {
      EXPECT_FALSE(r && r->EstErreur());
      EXPECT_EQ(ecrite, c.Date);
    } else {
      EXPECT_TRUE(EstRefus("TResultatBaseModificationImpossible", PremierEchecPeriode(r)));
      EXPECT_EQ(ecrite, 0.0);
    }
  }
}

// --- the students' records -------------------------------------------------------------------------

// Emptying one field of a record deletes it only when nothing else is left in it.
TEST(ServicePeriodeNotation, FichesDesEleves) {
  TStandPeriodes t;
  t.DonnerCalendrier(t.C1);
  IServicePeriodeNotation& s = t.S();
  const auto appel = [&](const std::function<void()>& f) { t.Stand.AppelDistant(f); };
  const uint32_t e = t.Eleve, c = t.C1, p = t.P1, d = t.Decision;

  appel([&] { s.ModifierObservationGeneraleDEleveRessourcePeriodeNotation(p, e, c, QStringLiteral("Bien")); });
  EXPECT_EQ(t.LignesEleve(), "P1@C1:Bien/0/0");
  appel([&] { s.ModifierObservationGeneraleDEleveRessourcePeriodeNotation(p, e, c, QString()); });
  EXPECT_EQ(t.LignesEleve(), "") << "nothing left: deleted";

  appel([&] {
    s.ModifierObservationGeneraleDEleveRessourcePeriodeNotation(p, e, c, QStringLiteral("Bien"));
    s.ModifierDecisionDEleveRessourcePeriodeNotation(p, e, c, d);
    s.ModifierObservationGeneraleDEleveRessourcePeriodeNotation(p, e, c, QString());
  });
  EXPECT_EQ(t.LignesEleve(), QStringLiteral("P1@C1:/%1/0").arg(d)) << "the decision keeps it";
  Ptr<IResultat> refus;
  appel([&] { refus = s.ModifierDecisionDEleveRessourcePeriodeNotation(p, e, c, 999); });
  EXPECT_EQ(t.LignesEleve(), QStringLiteral("P1@C1:/%1/0").arg(d)) << "an unknown decision changes nothing";
  ASSERT_TRUE(refus) << "and is reported";
  EXPECT_TRUE(refus->EstErreur());
  appel([&] { s.ModifierDecisionDEleveRessourcePeriodeNotation(p, e, c, 0); });
  EXPECT_EQ(t.LignesEleve(), "");

  // Corrections: 12.50 (0x0C32) kept; a word that is no mark changes nothing; 0 clears.
  appel([&] { s.ModifierCorrectionDEleveRessourcePeriodeNotation(p, e, c, 0x0C32); });
  EXPECT_EQ(t.LignesEleve(), QStringLiteral("P1@C1:/0/%1").arg(0x0C32));
  appel([&] { s.ModifierCorrectionDEleveRessourcePeriodeNotation(p, e, c, 0xFFFA); });
  EXPECT_EQ(t.LignesEleve(), QStringLiteral("P1@C1:/0/%1").arg(0x0C32));
  appel([&] {
    s.ModifierDecisionDEleveRessourcePeriodeNotation(p, e, c, d);
    s.ModifierCorrectionDEleveRessourcePeriodeNotation(p, e, c, 0);
  });
  EXPECT_EQ(t.LignesEleve(), QStringLiteral("P1@C1:/%1/0").arg(d));
  appel([&] { s.ModifierDecisionDEleveRessourcePeriodeNotation(p, e, c, 0); });
  EXPECT_EQ(t.LignesEleve(), "") << "a correction of 0 reads as none";

  // They need the appraisals' right.
  t.Connecter({Droit::GererCalendrierNotation});
  EXPECT_TRUE(EstRefus("TResultatBaseDroitsInsuffisants", t.Appel([&] {
    s.ModifierObservationGeneraleDEleveRessourcePeriodeNotation(p, e, c, QStringLiteral("Bien"));
  })));
  EXPECT_EQ(t.LignesEleve(), "");
}

// --- deletion ----------------------------------------------------------------------------------------

// The periods of a calendar go with their classes' rows and records; the
// calendar goes with its last period.
TEST(ServicePeriodeNotation, SupprimerLaDernierePeriodeSupprimeLeCalendrier) {
  TStandPeriodes t;
  t.DonnerCalendrier(t.C1);
  t.Stand.AppelDistant([&] {
    t.S().ModifierObservationGeneraleDEleveRessourcePeriodeNotation(t.P1, t.Eleve, t.C1, QStringLiteral("Bien"));
    t.S().Supprimer(TCardinalDynArray{t.P1}, O::OOT_AnnulerSiErreur);
  });
  EXPECT_EQ(t.Rangees(), "C1/P2");
  EXPECT_EQ(t.LignesEleve(), "");
  EXPECT_TRUE(t.B.XiCalendrierNotation()->ArticleExiste(t.Calendrier));
  t.Stand.AppelDistant([&] { t.S().Supprimer(TCardinalDynArray{t.P2}, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(t.Rangees(), "");
  EXPECT_FALSE(t.B.XiCalendrierNotation()->ArticleExiste(t.Calendrier));
}

}  // namespace service_periode_notation_test
}  // namespace ks
