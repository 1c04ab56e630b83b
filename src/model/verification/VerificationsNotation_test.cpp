// The grading checks: period dates (an overlap shrunk, or left as it is but
// never deleted), one calendar and all of its periods per class, custom
// dates, closing flags against the test clock, the module of a class's
// service found or created through a recording module service, the order
// and assignment table check with its texts and correction, the templates'
// school-life option.
#include "model/verification/VerificationsNotation.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/text/RoutinesTexte.h"
#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/BaseKSTest.h"
#include "model/testing/ServiceKS_ModuleNotation_Refus.h"

namespace ks {
namespace verifications_notation_test {

// Looks a verifier up by name in the base's own list, so the tests run the checks as they are
// registered there. An unknown name throws with that name, which makes a typo visible instead of
// giving a verifier that finds nothing.
const TypeDeclarationVerificateurKS& DeclarationNotationEssai(const char* ANom) {
  for (const TypeDeclarationVerificateurKS& d : VerificateursBaseKS())
    if (QString::fromLatin1(d.Nom) == QLatin1String(ANom)) return d;
  throw Exception(QStringLiteral("no verifier ") + QLatin1String(ANom));
}

// Creates a module of the resource with the label; records the calls.
class TServiceModuleNotationEssai : public TObjetInterfacable, public TRefusEssai<IServiceModuleNotation> {
  KS_CLASSE(TServiceModuleNotationEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceModuleNotation)
 public:
  explicit TServiceModuleNotationEssai(TXiModuleNotation* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  // One "label@resource" entry per creation asked for. Tests read it to see which label was used,
  // and that no module was created when an existing one would do.
  QStringList Appels;
  void Creer(const QString& ALibelle, uint32_t ARessource, uint32_t& ANumeroCree) override {
    Appels << QStringLiteral("%1@%2").arg(ALibelle).arg(ARessource);
    // A real row is written, not just recorded: the check places its service in the module number
    // returned here, and the tests then look that module up in the table.
    ANumeroCree = test::TBaseKSTest::CreerDepuisDefauts(FTable, [&](TypeModuleNotation& m) {
      m.Libelle = ALibelle;
      m.NumeroRessource = ARessource;
      // The count of the resource's modules gives the next free order: 0 for the first module, 2
      // when two exist. The new module therefore comes last.
      m.Ordre = uint32_t(FTable->IdentsParRessource(ARessource).size());
    });
  }

 private:
  // Not owned: the table belongs to the test base, which must outlive this service.
  TXiModuleNotation* FTable;
};

// Sets up rows directly in the tables of a test base, sound or broken as the case needs, then runs
// one table's verifier on them. The row helpers write what they are given without running any
// check and return the new row's number, which the tests use to find the row again in the report.
class VerificationsNotation : public ::testing::Test {
 protected:
  // The verifier of the table as the base verifier declares it.
  std::unique_ptr<TVerificateurTableKS> Verificateur(const char* ANom, TXiClientServeur_* ATable) {
    return NouveauVerificateurTable<TVerificateurTableKS>(&*Base, true, ATable, DeclarationNotationEssai(ANom));
  }
  // Runs the table's checks and returns the report text, or an empty string when nothing was
  // found. Several tests call it a second time and expect an empty string: the correction must
  // leave data that its own checks accept.
  static QString Verifier(TVerificateurTableKS& AVerificateur, uint8_t AOptions) {
    // The options object is a temporary. It lives until the end of this full expression, hence
    // through the whole call that receives its raw pointer.
    const Ptr<IErreur> e = AVerificateur.VerifierSpecifiques(CreerOptionsVerification(AOptions).get(), {});
    return e ? e->GetMessage() : QString();
  }

  uint32_t Calendrier(const QString& ALibelle) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiCalendrierNotation(),
                                                 [&](TypeCalendrierNotation& c) { c.Libelle = ALibelle; });
  }
  // Dates are stored as given, even reversed or overlapping, since such rows are what the checks
  // must meet. A calendar of 0 makes a period that belongs to no calendar.
  uint32_t Periode(uint32_t ACalendrier, TDateTime ADebut, TDateTime AFin) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.Libelle = QStringLiteral("P%1").arg(++FPeriodes);
      p.NumeroCalendrierNotation = ACalendrier;
      p.DateDebut = ADebut;
      p.DateFin = AFin;
    });
  }
  // Built through InitialiserArticle rather than the shared defaults helper, because the initial
  // values are asked for by kind of resource. The kind matters to the tests: a class's links are
  // held to rules that a TD's or a teacher's are not.
  uint32_t Ressource(TypeGenreRessource AGenre) {
    TypeRessource r;
    Base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = QStringLiteral("R%1").arg(++FRessources);
    return Base->XiRessource()->CreerArticle(r);
  }
  // Links a resource to a period. AFin is the resource's own end date; 0 means it has none and the
  // period's end applies. AAuto defaults to true because a link ending after today without that
  // flag would itself be reported.
  uint32_t Lien(uint32_t ARessource, uint32_t APeriode, bool AAuto = true, TDateTime AFin = 0) {
    return test::TBaseKSTest::CreerDepuisDefauts(
        Base->XiRelationRessourcePeriodeNotation(), [&](TypeRelationRessourcePeriodeNotation& l) {
          l.NumeroRessource = ARessource;
          l.NumeroPeriodeNotation = APeriode;
          // The link repeats its period's calendar number. Taking it from the period keeps the two
          // in agreement, so a test gets a calendar error only by linking periods of different
          // calendars.
          l.NumeroCalendrierNotation = Base->XiPeriodeNotation()->NumeroCalendrierNotation(APeriode);
          l.EstClotureAuto = AAuto;
          l.DateFin = AFin;
        });
  }
  // Creates a subject along with the service, because the checks find or name a module by the
  // service's subject label. With a non-zero parent it also records the parent relation; the
  // number returned is still that of the service.
  uint32_t Service(const QString& AMatiere, uint32_t APere = 0) {
    const uint32_t matiere = test::TBaseKSTest::CreerDepuisDefauts(Base->XiMatiere(), [&](TypeMatiere& m) {
      m.Libelle = AMatiere;
      // The counter gives each subject its own code, even when two services are created with the
      // same label.
      m.CodeMatiere = QStringLiteral("C%1").arg(++FMatieres);
    });
    const uint32_t service = test::TBaseKSTest::CreerDepuisDefauts(
        Base->XiServiceNotation(), [&](TypeServiceNotation& s) { s.NumeroMatiere = matiere; });
    if (APere != 0)
      test::TBaseKSTest::CreerDepuisDefauts(Base->XiRelationServicesNotation(), [&](TypeRelationServicesNotation& r) {
        r.NumeroFils = service;
        r.NumeroPere = APere;
      });
    return service;
  }
  // Attaches a service to a resource. This alone puts it in no module, which is the state the
  // module checks are meant to detect.
  void ServiceDeRessource(uint32_t ARessource, uint32_t AService) {
    test::TBaseKSTest::CreerDepuisDefauts(Base->XiRelationRessourceServiceNotation(),
                                          [&](TypeRelationRessourceServiceNotation& r) {
                                            r.NumeroRessource = ARessource;
                                            r.NumeroServiceNotation = AService;
                                          });
  }
  uint32_t Module(uint32_t ARessource, const QString& ALibelle) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiModuleNotation(), [&](TypeModuleNotation& m) {
      m.Libelle = ALibelle;
      m.NumeroRessource = ARessource;
      // Counted before the row exists, so a resource's modules are ordered 0, 1, 2 in the order
      // the test creates them.
      m.Ordre = uint32_t(Base->XiModuleNotation()->IdentsParRessource(ARessource).size());
    });
  }
  // Writes one placement with the order given, gaps and double placements included. A parent of 0
  // puts the service at the top of the module.
  uint32_t Placer(uint32_t AService, uint32_t AModule, uint32_t APere, uint32_t AOrdre) {
    return test::TBaseKSTest::CreerDepuisDefauts(Base->XiRelationServiceNotationModuleNotation(),
                                                 [&](TypeRelationServiceNotationModuleNotation& r) {
                                                   r.NumeroServiceNotation = AService;
                                                   r.NumeroModuleNotation = AModule;
                                                   r.NumeroServicePere = APere;
                                                   r.Ordre = AOrdre;
                                                 });
  }
  // The (service, parent, order) of each placement of the module, in the module's order.
  QString Placements(uint32_t AModule) {
    // Gives one "service/parent/order" group per placement, separated by spaces, so a single
    // comparison covers content and sequence. For example "7/0/0 9/7/0" is service 7 at the top
    // and service 9 first under it. An empty module gives an empty string.
    QStringList l;
    TXiRelationServiceNotationModuleNotation& p = *Base->XiRelationServiceNotationModuleNotation();
    for (uint32_t n : p.IdentsParModule(AModule))
      l << QStringLiteral("%1/%2/%3").arg(p.Lire(n).NumeroServiceNotation).arg(p.Lire(n).NumeroServicePere).arg(p.Lire(n).Ordre);
    return l.join(' ');
  }
  // Registers the module service in a proxy list of the test.
  Ptr<TServiceModuleNotationEssai> AvecServiceModules() {
    // Until this is called, the base has no module service and a check that needs a new module can
    // only report. The returned pointer lets the test read the recorded calls afterwards.
    auto service = Nouveau<TServiceModuleNotationEssai>(Base->XiModuleNotation());
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceModuleNotation::IID);
    // The class has two bases, so the cast selects its interface part, the one that matches the
    // IID given to the proxy.
    proxy->SetImplementation(static_cast<IServiceModuleNotation*>(service.get()));
    Proxies.AjouterProxy(proxy.get());
    Base->SetListeProxies(&Proxies);
    return service;
  }
  // The base holds a plain pointer to Proxies. Members are destroyed in reverse order of
  // declaration, so Proxies goes before Base; detaching the list first keeps Base from holding a
  // dead pointer while it is destroyed.
  ~VerificationsNotation() override { Base->SetListeProxies(nullptr); }

  test::TBaseKSTest Base;  // today is 14 March 2024
  TListeProxiesServicesInvocables Proxies;
  // Incremented before use, so labels start at 1. The fixture is built anew for each test, which
  // restarts the numbering.
  int32_t FPeriodes = 0, FRessources = 0, FMatieres = 0;
};

// ---------------------------------------------------------------------------
// Grading periods

TEST_F(VerificationsNotation, LesDatesDesPeriodes) {
  auto v = Verificateur("TVerificateurPeriodeNotation", Base->XiPeriodeNotation());
  const uint32_t k = Calendrier("K");
  // The start, 20, is after the end, 10, yet no error is expected: both date checks apply only to
  // a period that has a calendar.
  const uint32_t sansCalendrier = Periode(0, 20, 10);
  // The start, 120, is after the end, 110. The correction moves the start back to the end, leaving
  // the one-day period 110 to 110, well away from the two periods below.
  const uint32_t inversee = Periode(k, 120, 110);
  // Overlaps: the first period's end is cut where the second starts.
  const uint32_t p1 = Periode(k, 200, 210), p2 = Periode(k, 208, 220);
  // A single run must settle both faults. Days 208 to 210 are shared by p1 and p2; once p1 has
  // been cut, p2 no longer meets it and keeps its dates.
  const QString rapport = Verifier(*v, cOptionVerifCorriger);
  EXPECT_FALSE(rapport.contains(QStringLiteral(">%1>").arg(sansCalendrier))) << "never tested without calendar";
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurDateDebutAvantDateFin>TXiPeriodeNotation>%1> Date de début "
                                              "postérieur à la date de fin\r\nModification article effectuée¤")
                                   .arg(inversee)))
      << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurCoherencesDatePeriodeNotation>TXiPeriodeNotation>%1> Dates "
                                              "incompatibles avec les dates des autres périodes du calendrier\r\n"
                                              "Modification article effectuée¤")
                                   .arg(p1)));
  EXPECT_EQ(double(Base->XiPeriodeNotation()->DateDebut(inversee)), 110.0);
  // Both ends of a period belong to it, so p1 must stop the day before p2 starts: 208 - 1 = 207.
  EXPECT_EQ(double(Base->XiPeriodeNotation()->DateFin(p1)), 207.0);
  EXPECT_EQ(double(Base->XiPeriodeNotation()->DateDebut(p2)), 208.0);
  // Corrected dates must pass the same checks unchanged, otherwise each run would go on shrinking
  // periods.
  EXPECT_EQ(Verifier(*v, cOptionVerifCorriger), QString());
}

// A period inside another cannot be shrunk: both are reported and kept as they are.
TEST_F(VerificationsNotation, UnePeriodeQuiNePeutEtreReduiteResteTelleQuelle) {
  auto v = Verificateur("TVerificateurPeriodeNotation", Base->XiPeriodeNotation());
  const uint32_t k = Calendrier("K");
  // Days 110 to 112 lie wholly within 100 to 130. The small period is covered on both sides, and
  // the large one is met in its middle, with neither of its ends covered.
  const uint32_t grande = Periode(k, 100, 130), petite = Periode(k, 110, 112);
  // The second pass shows that a fault left in place is reported again, and that repeated
  // corrections do not wear the dates down.
  for (int passe = 0; passe < 2; ++passe) {
    const QString rapport = Verifier(*v, cOptionVerifCorriger);
    for (uint32_t p : {grande, petite})
      EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> Dates incompatibles avec les dates des autres périodes du "
                                                  "calendrier\r\nPériode laissée telle quelle")
                                       .arg(p)))
          << rapport.toStdString();
    // The report must not announce a deletion either: links may refer to these periods, and the
    // choice is left to a person.
    EXPECT_FALSE(rapport.contains("Suppression"));
  }
  EXPECT_EQ(double(Base->XiPeriodeNotation()->DateFin(grande)), 130.0);
  EXPECT_EQ(double(Base->XiPeriodeNotation()->DateDebut(petite)), 110.0);
}

// ---------------------------------------------------------------------------
// Links of resources to grading periods

TEST_F(VerificationsNotation, UnCalendrierEtToutesSesPeriodesParClasse) {
  auto v = Verificateur("TVerificateurRelationRessourcePeriodeNotation", Base->XiRelationRessourcePeriodeNotation());
  const uint32_t k1 = Calendrier("K1"), k2 = Calendrier("K2");
  const double f = 50000;  // in 2036: nothing to close
  // p1 and p2 follow each other without a shared day. q1 covers the same days as both but in the
  // other calendar, and periods are compared within one calendar.
  const uint32_t p1 = Periode(k1, f, f + 50), p2 = Periode(k1, f + 51, f + 100), q1 = Periode(k2, f, f + 100);
  const uint32_t classe = Ressource(TypeGenreRessource::Classe), td = Ressource(TypeGenreRessource::TD);
  // The class is linked to two calendars and, in K1, to one period of two. Correcting this first
  // link must keep K1, remove the link to q1 and add the one to p2.
  const uint32_t l1 = Lien(classe, p1);
  Lien(classe, q1);
  // The TD also lacks p2. Its link is there to show that the rule of complete calendars stops at
  // classes.
  const uint32_t duTD = Lien(td, p1);
  const QString rapport = Verifier(*v, cOptionVerifCorriger);
  EXPECT_TRUE(rapport.contains(
      QStringLiteral("TVerificateurAffectationCalendrierUnique>TXiRelationRessourcePeriodeNotation>%1> Une ressource ne "
                     "peut être liée qu'à un seul calendrier\r\nModification article effectuée¤")
          .arg(l1)))
      << rapport.toStdString();
  TXiRelationRessourcePeriodeNotation& liens = *Base->XiRelationRessourcePeriodeNotation();
  EXPECT_EQ(liens.NumeroParRessourceEtPeriode(classe, q1), 0u);  // its number may be reused
  EXPECT_TRUE(rapport.contains(QStringLiteral("%1> Une ressource n' est pas liée à toutes les périodes de son calendrier")
                                   .arg(l1)));
  // The created link is found by its resource and period, as its number is not known in advance. 0
  // means no such link, so the test stops here rather than read row 0.
  const uint32_t cree = liens.NumeroParRessourceEtPeriode(classe, p2);
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(liens.Lire(cree).NumeroCalendrierNotation, k1);
  // The flag also matters to the closing checks: p2 ends after today, so a link created without it
  // would be reported in turn.
  EXPECT_TRUE(bool(liens.Lire(cree).EstClotureAuto)) << "the table's new-row defaults";
  // A TD's link is not asked for the other periods (it could not get them).
  EXPECT_TRUE(liens.ArticleExiste(duTD));
  EXPECT_EQ(liens.NumeroParRessourceEtPeriode(td, p2), 0u);
  EXPECT_EQ(Verifier(*v, cOptionVerifCorriger), QString());
}

TEST_F(VerificationsNotation, LesDatesPersonnaliseesIncompatiblesRepartentDeLaPeriode) {
  auto v = Verificateur("TVerificateurRelationRessourcePeriodeNotation", Base->XiRelationRessourcePeriodeNotation());
  const uint32_t k = Calendrier("K");
  // These day numbers fall in 1900, long before the test clock's today. The closing check
  // therefore has something to say about these links too, which is why the report is searched for
  // one message and not compared whole.
  const uint32_t p1 = Periode(k, 100, 150), p2 = Periode(k, 151, 200);
  const uint32_t classe = Ressource(TypeGenreRessource::Classe);
  TXiRelationRessourcePeriodeNotation& liens = *Base->XiRelationRessourcePeriodeNotation();
  // With no start of its own, the link runs from the period's 100 to its own 160. It shares days
  // 151 to 160 with the class's second period.
  const uint32_t l1 = Lien(classe, p1, true, 160);  // ends inside the class's second period
  Lien(classe, p2);
  const QString rapport = Verifier(*v, cOptionVerifCorriger);
  EXPECT_TRUE(rapport.contains(QStringLiteral("TVerificateurCoherencesDateAffectation>TXiRelationRessourcePeriodeNotation>"
                                              "%1> Dates personnalisées incompatibles avec les dates des autres "
                                              "périodes du calendrier\r\nModification article effectuée¤")
                                   .arg(l1)))
      << rapport.toStdString();
  // The start was 0 before. The correction writes both of the period's dates into the link, not
  // just the end that was at fault.
  EXPECT_EQ(double(liens.Lire(l1).DateDebut), 100.0);
  EXPECT_EQ(double(liens.Lire(l1).DateFin), 150.0);
}

// Today is 14 March 2024 (the test clock); dates compare by day.
TEST_F(VerificationsNotation, LesClotures) {
  auto v = Verificateur("TVerificateurRelationRessourcePeriodeNotation", Base->XiRelationRessourcePeriodeNotation());
  const double aujourdhui = EncodeDate(2024, 3, 14);
  // FinLien at 0 leaves the period's end in force; otherwise it replaces it, as in the second
  // case, where the period ends in 30 days but the link ended yesterday. A null Message means that
  // nothing may be reported. The last two fields are the flags expected after correction.
  const struct {
    const char* Cas;
    // Fractions are times of day and must not count: yesterday + 0.9 is still yesterday, and today
    // + 0.75 (18:00) is neither before nor after today. An end of 0 means no date, although as a
    // plain number it would come before today.
    double FinPeriode, FinLien;
    bool Auto, Cloture;
    const char* Message;
    bool AutoApres, ClotureApres;
  } cas[] = {
      {"hier", aujourdhui - 1, 0, true, false, "Cette période devrait être cloturée", true, true},
      {"hier, fin du lien", aujourdhui + 30, aujourdhui - 1 + 0.9, true, false, "Cette période devrait être cloturée",
       true, true},
      {"aujourd'hui", aujourdhui + 0.75, 0, true, false, nullptr, true, false},
      {"aujourd'hui sans auto", aujourdhui + 0.75, 0, false, false, nullptr, false, false},
      {"demain sans auto", aujourdhui + 1, 0, false, false,
       "Toute période avec date de fin après maintenant doit être cloturable automatiquement", true, false},
      {"sans fin", 0, 0, true, false, nullptr, true, false},
      {"hier, déjà close", aujourdhui - 1, 0, true, true, nullptr, true, true},
  };
  // All cases share one base and the run covers the whole table, so links of earlier cases are
  // tested again. They must be sound by then, or the cases that expect an empty report would fail.
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Cas);
    const uint32_t k = Calendrier(QString::fromUtf8(c.Cas));
    const uint32_t classe = Ressource(TypeGenreRessource::Classe);
    // Without an end the start is 0 as well; a start 100 days ago would come after an end of 0 and
    // be reported as reversed dates.
    const uint32_t lien = Lien(classe, Periode(k, c.FinPeriode == 0 ? 0 : aujourdhui - 100, c.FinPeriode), c.Auto,
                               c.FinLien);
    // Lien has no argument for the closed flag, so the row is read, changed and written back
    // whole.
    TypeRelationRessourcePeriodeNotation l = Base->XiRelationRessourcePeriodeNotation()->Lire(lien);
    l.EstCloture = c.Cloture;
    Base->XiRelationRessourcePeriodeNotation()->ModifierArticle(lien, l);
    const QString rapport = Verifier(*v, cOptionVerifCorriger);
    if (c.Message) {
      EXPECT_TRUE(rapport.contains(QStringLiteral(">%1> %2\r\nModification article effectuée¤").arg(lien).arg(
          QString::fromUtf8(c.Message))))
          << rapport.toStdString();
    } else {
      EXPECT_EQ(rapport, QString());
    }
    // l is a copy taken before the run; the row must be read again to see what the correction
    // wrote.
    l = Base->XiRelationRessourcePeriodeNotation()->Lire(lien);
    EXPECT_EQ(bool(l.EstClotureAuto), c.AutoApres);
    EXPECT_EQ(bool(l.EstCloture), c.ClotureApres);
  }
}

// ---------------------------------------------------------------------------
// Links of resources to grading services

TEST_F(VerificationsNotation, LeModuleDuServiceDUneClasse) {
  auto v = Verificateur("TVerificateurRelationRessourceServiceNotation", Base->XiRelationRessourceServiceNotation());
  const uint32_t classe = Ressource(TypeGenreRessource::Classe), prof = Ressource(TypeGenreRessource::Professeur);
  const uint32_t maths = Service("Maths");
  ServiceDeRessource(classe, maths);
  ServiceDeRessource(prof, maths);  // a teacher is not tested

  // Without the module service: reported only.
  EXPECT_EQ(Verifier(*v, cOptionVerifCorriger).count("Relation service module manquante¤"), 1);
  // The failed correction must leave nothing half done: no module appears for the class.
  EXPECT_TRUE(Base->XiModuleNotation()->IdentsParRessource(classe).empty());

  const Ptr<TServiceModuleNotationEssai> service = AvecServiceModules();
  // The fault is still there from the first run, so it is reported once more, and this time
  // corrected. A count of 1 also shows that the teacher's link, which has the same service, adds
  // no message.
  EXPECT_EQ(Verifier(*v, cOptionVerifCorriger).count("Relation service module manquante¤"), 1);
  // The new module takes the service's subject label and is created for the class that owns the
  // link.
  EXPECT_EQ(service->Appels, QStringList{QStringLiteral("Maths@%1").arg(classe)});
  const uint32_t m = Base->XiModuleNotation()->NumeroParRessourceEtLibelle(classe, "Maths");
  EXPECT_EQ(Placements(m), QStringLiteral("%1/0/0").arg(maths));

  // A sub-service: placed under its parent, the parent at the top of a module
  // found by the sub-service's subject label (no new module).
  const uint32_t sciences = Service("Sciences");
  // Physique is a child of Sciences, and of the two only Physique is attached to the class below.
  // The parent must be placed all the same, since a child sits under its parent in the module.
  const uint32_t physique = Service("Physique", sciences);
  const uint32_t mPhysique = Module(classe, "Physique");
  ServiceDeRessource(classe, physique);
  const QString rapport = Verifier(*v, cOptionVerifCorriger);
  EXPECT_TRUE(rapport.contains("> Relation service module manquante sur père¤")) << rapport.toStdString();
  // Still the one call made for Maths: the module labelled Physique already existed and was used.
  EXPECT_EQ(service->Appels.size(), 1);
  // Both orders are 0 because numbering restarts under each parent: Sciences is first at the top,
  // Physique first under Sciences.
  EXPECT_EQ(Placements(mPhysique), QStringLiteral("%1/0/0 %2/%1/0").arg(sciences).arg(physique));
  EXPECT_EQ(Verifier(*v, cOptionVerifCorriger), QString());
}

// ---------------------------------------------------------------------------
// Services in modules (the whole table)

TEST_F(VerificationsNotation, LOrdreEtLAffectationDesServicesDansLesModules) {
  auto v = Verificateur("TVerificateurRelationServiceNotationModuleNotation",
                        Base->XiRelationServiceNotationModuleNotation());
  const uint32_t classe = Ressource(TypeGenreRessource::Classe), autre = Ressource(TypeGenreRessource::Classe);
  const uint32_t m1 = Module(classe, "M1"), m2 = Module(classe, "M2");
  const uint32_t a = Service("A"), b = Service("B"), c = Service("C");
  for (uint32_t s : {a, b, c}) ServiceDeRessource(classe, s);
  // Orders 0, 1, 3 under the top of M1: value 2 is missing.
  Placer(a, m1, 0, 0);
  Placer(b, m1, 0, 1);
  Placer(c, m1, 0, 3);
  // A service in two modules of the class.
  const uint32_t d = Service("D");
  ServiceDeRessource(classe, d);
  // With this row the top of M1 holds orders 0, 1, 3 and 4. Only the value 2 is missing, so M1
  // appears once in the report.
  Placer(d, m1, 0, 4);
  Placer(d, m2, 0, 0);
  // A class with services but in no module is not looked at.
  ServiceDeRessource(autre, Service("E"));

  // The full text is compared, so it also shows what must be absent: M2, whose single order 0 is
  // right, and the service of the other class.
  const QString attendu =
      QStringLiteral("Classement des services de notation erroné, éléments manquants :\r\n"
                     " - Module notation %1 Service notation père 0\r\n\r\n"
                     "Affectation multiple des services de notation aux modules de notation :\r\n"
                     " - Service de notation %2 pour la ressource %3\r\n")
          .arg(m1)
          .arg(d)
          .arg(classe);
  // The next run, with correction, expects the same text. This one must therefore report without
  // changing any row.
  EXPECT_EQ(Verifier(*v, cOptionVerifAutomatique), attendu);

  EXPECT_EQ(Verifier(*v, cOptionVerifCorriger), attendu);
  // The first module met is kept; the module's top renumbered in its order.
  EXPECT_EQ(Placements(m1), QStringLiteral("%1/0/0 %2/0/1 %3/0/2 %4/0/3").arg(a).arg(b).arg(c).arg(d));
  // D keeps its place in M1 and loses the one in M2. Closing the gap in M1 then turns orders 0, 1,
  // 3, 4 into 0, 1, 2, 3.
  EXPECT_EQ(Placements(m2), QString());
  EXPECT_EQ(Verifier(*v, cOptionVerifCorriger), QString());
}

// A service in no module of the class: its parent's module, or a new one.
TEST_F(VerificationsNotation, UnServiceSansModuleEstPlace) {
  auto v = Verificateur("TVerificateurRelationServiceNotationModuleNotation",
                        Base->XiRelationServiceNotationModuleNotation());
  const Ptr<TServiceModuleNotationEssai> service = AvecServiceModules();
  const uint32_t classe = Ressource(TypeGenreRessource::Classe);
  // The table check passes over a resource that has no module, so the class needs this one for its
  // unplaced services to be noticed.
  const uint32_t m = Module(classe, "M");
  const uint32_t pere = Service("Sciences"), fils = Service("Physique", pere), seul = Service("Histoire");
  // All three services belong to the class but just the parent is placed below, which leaves the
  // child and the unrelated service in zero modules.
  for (uint32_t s : {pere, fils, seul}) ServiceDeRessource(classe, s);
  Placer(pere, m, 0, 0);
  const QString rapport = Verifier(*v, cOptionVerifCorriger);
  EXPECT_TRUE(rapport.contains(QStringLiteral(" - Service de notation %1 pour la ressource %2\r\n").arg(fils).arg(classe)));
  // The child joins its parent's module although that module's label is not its subject; it takes
  // order 0 in the sequence under its parent.
  EXPECT_EQ(Placements(m), QStringLiteral("%1/0/0 %2/%1/0").arg(pere).arg(fils));
  // A service without a parent has no module to follow, so one is created with its subject label.
  // Any call for Physique would show up here and fail the comparison.
  EXPECT_EQ(service->Appels, QStringList{QStringLiteral("Histoire@%1").arg(classe)});
  EXPECT_EQ(Placements(Base->XiModuleNotation()->NumeroParRessourceEtLibelle(classe, "Histoire")),
            QStringLiteral("%1/0/0").arg(seul));
  EXPECT_EQ(Verifier(*v, cOptionVerifCorriger), QString());
}

// ---------------------------------------------------------------------------
// Templates

TEST_F(VerificationsNotation, LOptionVieScolaireDesMaquettes) {
  using O = TypeOptionsVieScolairePourReleveEtBulletin;
  // The option sets before and after correction. The missed-hours option is dropped when it stands
  // alone and kept beside either kind of absence; an absence option without it is left untouched.
  const struct {
    TypeEnsembleOptionVieScolairePourReleveEtBulletin Options, Apres;
  } cas[] = {
      {{O::TOVSRB_AfficherHeuresCoursObligatoireManques}, {}},
      {{O::TOVSRB_AfficherHeuresCoursObligatoireManques, O::TOVSRB_AfficherAbsencesJustifiees},
       {O::TOVSRB_AfficherHeuresCoursObligatoireManques, O::TOVSRB_AfficherAbsencesJustifiees}},
      {{O::TOVSRB_AfficherHeuresCoursObligatoireManques, O::TOVSRB_AfficherAbsencesInjustifiees},
       {O::TOVSRB_AfficherHeuresCoursObligatoireManques, O::TOVSRB_AfficherAbsencesInjustifiees}},
      {{O::TOVSRB_AfficherAbsencesJustifiees}, {O::TOVSRB_AfficherAbsencesJustifiees}},
  };
  auto bulletins = Verificateur("TVerificateurMaquetteBulletin", Base->XiMaquetteBulletin());
  auto releves = Verificateur("TVerificateurMaquetteReleve", Base->XiMaquetteReleve());
  int32_t i = 0;
  for (const auto& c : cas) {
    SCOPED_TRACE(i);
    // A report is expected exactly when the correction has to change the set.
    const bool faux = c.Options != c.Apres;
    const uint32_t b = test::TBaseKSTest::CreerDepuisDefauts(Base->XiMaquetteBulletin(), [&](TypeMaquetteBulletin& m) {
      m.Libelle = QStringLiteral("B%1").arg(i);
      m.OptionsAffichageVieScolaire = c.Options;
    });
    const uint32_t r = test::TBaseKSTest::CreerDepuisDefauts(Base->XiMaquetteReleve(), [&](TypeMaquetteReleve& m) {
      // The counter moves on here, once the trace and the report-card label have used it, so both
      // templates of a case carry the same number.
      m.Libelle = QStringLiteral("R%1").arg(i++);
      m.OptionsAffichageVieScolaire = c.Options;
    });
    // The search includes the row number, so the result concerns this case's template and not
    // those that earlier cases left in the table.
    EXPECT_EQ(Verifier(*bulletins, cOptionVerifCorriger).contains(
                  QStringLiteral("TVerificateurOptionVieScolairePourBulletin>TXiMaquetteBulletin>%1> Problème avec les "
                                 "options de la maquette\r\nModification article effectuée¤")
                      .arg(b)),
              faux);
    EXPECT_EQ(Verifier(*releves, cOptionVerifCorriger).contains(
                  QStringLiteral("TVerificateurOptionVieScolairePourReleve>TXiMaquetteReleve>%1> Problème").arg(r)),
              faux);
    EXPECT_EQ(Base->XiMaquetteBulletin()->Lire(b).OptionsAffichageVieScolaire, c.Apres);
    EXPECT_EQ(Base->XiMaquetteReleve()->Lire(r).OptionsAffichageVieScolaire, c.Apres);
  }
}

}  // namespace verifications_notation_test
}  // namespace ks
