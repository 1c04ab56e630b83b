// The assessments' and the marks' services: the placement of a new
// assessment by public, its kind, the checks of every change (right, closed
// period, lock), the publication date, the maximum that lowers the marks,
// the deletion with the marks, and the values a mark may take.
#include "services/grading/ServiceDevoir.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "model/interfaces/ServiceKS_Devoir.h"
#include "model/interfaces/ServiceKS_NoteDEleve.h"
#include "services/testing/StandNotationEssai.h"

namespace ks {
namespace service_devoir_test {
using O = TypeOptionOperationTableau;
using test::TBaseKSTest;

// Marks, maxima and coefficients are 16-bit values with the whole part in the high byte and the
// hundredths in the low one: 20 * 256 is 20.00, 7 * 256 + 50 is 7.50.
constexpr uint16_t cVingt = 20 * 256;

// The stand of these tests: the services under test plus helpers that fill the tables. Creer goes
// through the service and its checks, while ServiceNotation, Cloturer and Note write records
// directly, so a test can set up a state that the service would refuse to the connected user.
struct TStandDevoirs : test::TStandNotationEssai {
  Ptr<IServiceDevoir> Service = Stand.Local<IServiceDevoir>();
  Ptr<IServiceNoteDEleve> Notes = Stand.Local<IServiceNoteDEleve>();
  IServiceDevoir& S() { return *Service; }

  // A grading service of Maths with the publics, active in the periods.
  uint32_t ServiceNotation(std::initializer_list<uint32_t> APublics, std::initializer_list<uint32_t> AActives) {
    const uint32_t s =
        TBaseKSTest::CreerDepuisDefauts(B.XiServiceNotation(), [&](TypeServiceNotation& x) { x.NumeroMatiere = Maths; });
    for (const uint32_t r : APublics)
      TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourceServiceNotation(),
                                      [&](TypeRelationRessourceServiceNotation& l) {
                                        l.NumeroServiceNotation = s;
                                        l.NumeroRessource = r;
                                      });
    // Both periods get a link to the service, and an inactive one is a link with PeriodeActive
    // false rather than no link. With AActives = {T1}, T1 is linked active and T2 linked inactive.
    for (const uint32_t p : {T1, T2})
      TBaseKSTest::CreerDepuisDefauts(B.XiRelationPeriodeNotationServiceNotation(),
                                      [&](TypeRelationPeriodeNotationServiceNotation& l) {
                                        l.NumeroServiceNotation = s;
                                        l.NumeroPeriodeNotation = p;
                                        l.NumeroCalendrierNotation = Calendrier;
                                        l.PeriodeActive = std::find(AActives.begin(), AActives.end(), p) != AActives.end();
                                      });
    return s;
  }
  // Creates an assessment of coefficient 1.00 (256), published after its own date, and returns the
  // number that CreerSimple writes to its last argument. It needs the right "Gérer les devoirs",
  // so it has to run before a test connects a user without it.
  uint32_t Creer(uint32_t AService, uint32_t AGenre, bool AVerrouille = false, uint16_t ABareme = cVingt) {
    uint32_t cree = 0;
    Stand.AppelDistant([&] {
      S().CreerSimple(AService, 45010, 256, AVerrouille, false, false, "DS", ABareme, false, 45020, AGenre, cree);
    });
    return cree;
  }
  // "<resource>:<period>" of the assessment's placements, sorted.
  QString Placements(uint32_t ADevoir) {
    // Sorting makes the text independent of the order in which the table gives the placements, so
    // a test can compare it whole, as in "C1:T1 C2:T1 TD1:T1".
    QStringList l;
    for (const uint32_t n : B.XiRelationDevoirRessourcePeriodeNotation()->IdentsParDevoir(ADevoir)) {
      const auto& p = B.XiRelationDevoirRessourcePeriodeNotation()->Lire(n);
      l << B.XiRessource()->Lire(p.NumeroRessource).Nom + ":" + B.XiPeriodeNotation()->Lire(p.NumeroPeriodeNotation).Libelle;
    }
    l.sort();
    return l.join(' ');
  }
  // A placement of the assessment for C2 in T2, closed for C2.
  void Cloturer(uint32_t ADevoir) {
    // A period is closed per class: T2 is closed for C2 but still open for C1. One such placement
    // is enough for the assessment to count in a closed period, even when C2 is not a public of
    // its service. It is added after the creation, because CreerSimple itself places a public only
    // in an open period.
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationDevoirRessourcePeriodeNotation(),
                                    [&](TypeRelationDevoirRessourcePeriodeNotation& p) {
                                      p.NumeroDevoir = ADevoir;
                                      p.NumeroRessource = C2;
                                      p.NumeroPeriodeNotation = T2;
                                    });
  }
  uint32_t Note(uint32_t ADevoir, uint32_t AEleve, uint16_t AValeur) {
    // Written straight to the table, past the marks' service: neither the right "Gérer les notes"
    // nor the maximum is checked, and codes go in as they are.
    return TBaseKSTest::CreerDepuisDefauts(B.XiNoteDEleve(), [&](TypeNoteDEleve& n) {
      n.NumeroDevoir = ADevoir;
      n.NumeroEleve = AEleve;
      n.Note = AValeur;
    });
  }
};

// Each public but teachers gets the first period of its class that is
// active for the service and open; a class without periods is skipped; a
// class whose periods are all closed or inactive makes the creation fail,
// leaving nothing behind.
TEST(ServiceDevoir, CreerSimplePlaceLAssessmentParPublic) {
  // The publics and periods are given as functions because their numbers come from the stand, and
  // each case builds its own stand inside the loop.
  struct Cas {
    const char* Nom;
    std::function<std::vector<uint32_t>(TStandDevoirs&)> Publics;
    std::function<std::vector<uint32_t>(TStandDevoirs&)> Actives;
    const char* Placements;  // nil: refused
  };
  // In the first case T1 wins over T2 because it comes first, Prof is left out as a teacher and
  // Vide as a class without periods. In the second, T1 is not active for the service, so the
  // search moves on to T2. In the third, C1 alone could go in T2, but C2 has no period left, and
  // that fails the creation for both.
  const Cas cas[] = {
      {"two open periods", [](auto& t) { return std::vector<uint32_t>{t.C1, t.C2, t.TD1, t.Prof, t.Vide}; },
       [](auto& t) { return std::vector<uint32_t>{t.T1, t.T2}; }, "C1:T1 C2:T1 TD1:T1"},
      {"T1 inactive", [](auto& t) { return std::vector<uint32_t>{t.C1, t.TD1, t.Prof}; },
       [](auto& t) { return std::vector<uint32_t>{t.T2}; }, "C1:T2 TD1:T2"},
      {"C2: T1 inactive, T2 closed", [](auto& t) { return std::vector<uint32_t>{t.C1, t.C2}; },
       [](auto& t) { return std::vector<uint32_t>{t.T2}; }, nullptr},
      {"no public", [](auto&) { return std::vector<uint32_t>{}; }, [](auto&) { return std::vector<uint32_t>{}; }, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    TStandDevoirs t;
    const std::vector<uint32_t> publics = c.Publics(t), actives = c.Actives(t);
    // The service is built here rather than with ServiceNotation so that an inactive period has no
    // link at all, the other way for a period not to be active.
    const uint32_t s = TBaseKSTest::CreerDepuisDefauts(t.B.XiServiceNotation(),
                                                       [&](TypeServiceNotation& x) { x.NumeroMatiere = t.Maths; });
    for (const uint32_t r : publics)
      TBaseKSTest::CreerDepuisDefauts(t.B.XiRelationRessourceServiceNotation(),
                                      [&](TypeRelationRessourceServiceNotation& l) {
                                        l.NumeroServiceNotation = s;
                                        l.NumeroRessource = r;
                                      });
    for (const uint32_t p : actives)
      TBaseKSTest::CreerDepuisDefauts(t.B.XiRelationPeriodeNotationServiceNotation(),
                                      [&](TypeRelationPeriodeNotationServiceNotation& l) {
                                        l.NumeroServiceNotation = s;
                                        l.NumeroPeriodeNotation = p;
                                        l.PeriodeActive = true;
                                      });
    if (!c.Placements) {
      // Starts at a value other than 0, so that the check below proves that a refused creation
      // resets the number instead of leaving it untouched.
      uint32_t cree = 5;
      EXPECT_EQ(t.Refus([&] { t.S().CreerSimple(s, 45010, 256, false, false, false, "", cVingt, false, 0, t.Ecrit, cree); }),
                "TResultatBaseCreationImpossible");
      EXPECT_EQ(cree, 0u);
      // Both tables must be empty, not only the assessments': in the refused case C1 has a valid
      // period, and a placement made for it before C2 fails would otherwise stay behind.
      EXPECT_TRUE(t.B.XiDevoir()->GetNumerosArticles().empty());
      EXPECT_TRUE(t.B.XiRelationDevoirRessourcePeriodeNotation()->GetNumerosArticles().empty());
      continue;
    }
    const uint32_t d = t.Creer(s, t.Oral);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(t.Placements(d), c.Placements);
    EXPECT_EQ(t.B.XiDevoir()->Lire(d).NumeroGenreNotation, t.Oral) << "created with its kind";
    EXPECT_EQ(t.B.XiDevoir()->Lire(d).Bareme, cVingt);
  }
}

// Bad arguments of a creation: refused before anything is written.
TEST(ServiceDevoir, CreerSimpleRefuseLesArgumentsFaux) {
  TStandDevoirs t;
  const uint32_t s = t.ServiceNotation({t.C1}, {t.T1});
  struct Cas {
    const char* Nom;
    uint32_t Service, Genre;
    uint16_t Bareme;
    const char* Refus;
  };
  // Each case has one wrong argument, so the refusal can only come from it. A kind is required: 0
  // is refused like an unknown number. 0xFFFD is the code for absent, valid as a mark but not as a
  // maximum. 0x14C8 is 20 in the high byte and 0xC8 = 200 in the low one, past the 99 hundredths
  // allowed.
  const Cas cas[] = {
      {"unknown service", 999, t.Ecrit, cVingt, "EExceptionArticleInexistant"},
      {"unknown kind", s, 999, cVingt, "EExceptionArticleInexistant"},
      {"no kind", s, 0, cVingt, "EExceptionArticleInexistant"},
      {"negative maximum", s, t.Ecrit, 0x8A00, "TResultatBaseModificationElementImpossible"},
      {"maximum a code", s, t.Ecrit, 0xFFFD, "TResultatBaseModificationElementImpossible"},
      {"maximum with 200 hundredths", s, t.Ecrit, 0x14C8, "TResultatBaseModificationElementImpossible"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    uint32_t cree = 0;
    // Only the start is compared, since the text of a missing record goes on after the name of its
    // class.
    EXPECT_TRUE(t.Refus([&] {
                   t.S().CreerSimple(c.Service, 45010, 256, false, false, false, "", c.Bareme, false, 0, c.Genre, cree);
                 }).startsWith(c.Refus));
  }
  // The arguments are valid this time, so only the missing right "Gérer les devoirs" can refuse
  // the call; the right on the marks does not stand in for it.
  t.Connecter({Droit::GererNotesNotation});
  uint32_t cree = 0;
  EXPECT_EQ(t.Refus([&] { t.S().CreerSimple(s, 45010, 256, false, false, false, "", cVingt, false, 0, t.Ecrit, cree); }),
            "TResultatBaseDroitsInsuffisants");
  // The stand is shared by the whole test, so this covers the refusals of the loop as well as the
  // last one.
  EXPECT_TRUE(t.B.XiDevoir()->GetNumerosArticles().empty());
}

// Which changes a locked assessment, one counting in a closed period, and a
// user without "Gérer les devoirs" are refused.
TEST(ServiceDevoir, LesControlesDeChaqueModification) {
  using F = std::function<void(TStandDevoirs&, uint32_t)>;
  const TCardinalDynArray vide;
  // The three flags tell which obstacle must stop the call: the missing right, the closed period,
  // the lock. A false flag is tested too: the call must then succeed in spite of the obstacle.
  struct Cas {
    const char* Nom;
    F Appel;
    bool Droit, Cloture, Verrou;
  };
  // Wraps one number for the bulk operations, which take a span. The temporary array lives until
  // the end of the full expression, so the span stays valid during the call.
  const auto un = [](uint32_t d) { return TCardinalDynArray{d}; };
  const Cas cas[] = {
      {"ModifierDate", [&](auto& t, uint32_t d) { t.S().ModifierDate(un(d), 45011, O::OOT_AnnulerSiErreur); }, true, true, true},
      {"ModifierDatePublication",
       [&](auto& t, uint32_t d) { t.S().ModifierDatePublication(un(d), 45030, O::OOT_AnnulerSiErreur); }, true, false, false},
      {"ModifierDateDevoirEtDatePublication",
       [](auto& t, uint32_t d) { t.S().ModifierDateDevoirEtDatePublication(d, 45011, 45030); }, true, true, true},
      {"ModifierCoefficient", [&](auto& t, uint32_t d) { t.S().ModifierCoefficient(un(d), 512, O::OOT_AnnulerSiErreur); },
       true, true, true},
      {"ModifierCommentaire", [](auto& t, uint32_t d) { t.S().ModifierCommentaire(d, "x"); }, true, true, true},
      {"ModifierBareme", [](auto& t, uint32_t d) { t.S().ModifierBareme(d, 10 * 256); }, true, true, true},
      {"ModifierRamenerSur20", [](auto& t, uint32_t d) { t.S().ModifierRamenerSur20(d, true); }, true, true, true},
      {"ModifierFacultatif",
       [&](auto& t, uint32_t d) { t.S().ModifierFacultatif(un(d), true, true, O::OOT_AnnulerSiErreur); }, true, true, true},
      {"ModifierVerrouillage",
       [&](auto& t, uint32_t d) { t.S().ModifierVerrouillage(un(d), false, O::OOT_AnnulerSiErreur); }, true, true, false},
      {"AjouterPeriode", [](auto& t, uint32_t d) { t.S().AjouterPeriode(d, t.C1, t.T2); }, true, false, true},
      {"ModifierGenreNotation",
       [&](auto& t, uint32_t d) { t.S().ModifierGenreNotation(un(d), t.Oral, O::OOT_AnnulerSiErreur); }, false, true, true},
      {"ModifierParametrage verrouille",
       [](auto& t, uint32_t d) {
         t.S().ModifierParametrage(d, 45011, 256, true, false, false, "", cVingt, false, 0, t.Ecrit);
       },
       true, true, true},
      {"ModifierParametrage deverrouille",
       [](auto& t, uint32_t d) {
         // Asking for an unlocked assessment does not get past the lock: ModifierParametrage is
         // refused on a locked one whatever value it is given. Unlocking goes through
         // ModifierVerrouillage, whose lock flag is false above.
         t.S().ModifierParametrage(d, 45011, 256, false, false, false, "", cVingt, false, 0, t.Ecrit);
       },
       true, true, true},
      {"SupprimerTableau", [&](auto& t, uint32_t d) { t.S().SupprimerTableau(un(d), O::OOT_AnnulerSiErreur); }, true, true,
       true},
      {"Supprimer sans verification", [](auto& t, uint32_t d) { t.S().Supprimer(d, false); }, true, false, false},
  };
  // One obstacle at a time, so that a refusal points to a single check. Libre has none, and each
  // call must succeed there.
  enum Etat { Libre, SansDroit, Cloture, Verrouille };
  for (const Cas& c : cas) {
    for (const Etat etat : {Libre, SansDroit, Cloture, Verrouille}) {
      SCOPED_TRACE(c.Nom);
      SCOPED_TRACE(int(etat));
      // A new stand for each pair of call and state, because an accepted call changes or deletes
      // the assessment and would spoil the next pair.
      TStandDevoirs t;
      // Both periods are active, so the creation places C1 in T1 and leaves T2 free for the
      // AjouterPeriode case.
      const uint32_t s = t.ServiceNotation({t.C1}, {t.T1, t.T2});
      const uint32_t d = t.Creer(s, t.Ecrit, etat == Verrouille);
      if (etat == Cloture) t.Cloturer(d);
      // Connected only after the creation, which needs the right being withdrawn. The user keeps
      // two other rights, so the refusal comes from the lack of "Gérer les devoirs" and not from a
      // user without rights.
      if (etat == SansDroit) t.Connecter({Droit::GererNotesNotation, Droit::GererServiceNotation});
      const bool refuse = (etat == SansDroit && c.Droit) || (etat == Cloture && c.Cloture) ||
                          (etat == Verrouille && c.Verrou);
      // An accepted call is expected to give an empty text. A locked assessment refuses a deletion
      // with a result of its own, whereas a closed period refuses a deletion with the same result
      // as a change.
      const QString attendu = !refuse ? QString()
                              : etat == SansDroit
                                  ? QStringLiteral("TResultatBaseDroitsInsuffisants")
                                  : (etat == Verrouille && QString(c.Nom).startsWith("Supprimer"))
                                        ? QStringLiteral("TResultatBaseSuppressionElementImpossible")
                                        : QStringLiteral("TResultatBaseModificationElementImpossible");
      // A copy, not a reference: it has to keep the values from before the call for the comparison
      // below.
      const TypeDevoir avant = t.B.XiDevoir()->Lire(d);
      EXPECT_EQ(t.Refus([&] { c.Appel(t, d); }), attendu);
      if (refuse) {
        // A fatal check, since the record is read just after. It matters for the deletion cases,
        // where a call wrongly accepted would have removed it.
        ASSERT_TRUE(t.B.XiDevoir()->ArticleExiste(d));
        const TypeDevoir apres = t.B.XiDevoir()->Lire(d);
        EXPECT_EQ(double(apres.DateDevoir), double(avant.DateDevoir));
        EXPECT_EQ(double(apres.DatePublication), double(avant.DatePublication));
        EXPECT_EQ(apres.Coefficient, avant.Coefficient);
        EXPECT_EQ(apres.Bareme, avant.Bareme);
        EXPECT_EQ(bool(apres.Verrouille), bool(avant.Verrouille));
        EXPECT_EQ(apres.NumeroGenreNotation, avant.NumeroGenreNotation);
      }
    }
  }
}

// The publication date changes also on a locked assessment in a closed
// period; the kinds of several assessments change all or nothing under
// OOT_AnnulerSiErreur.
TEST(ServiceDevoir, DatePublicationEtGenreEnNombre) {
  TStandDevoirs t;
  const uint32_t s = t.ServiceNotation({t.C1}, {t.T1});
  const uint32_t libre = t.Creer(s, t.Ecrit), verrouille = t.Creer(s, t.Ecrit, true);
  t.Cloturer(verrouille);
  // The free assessment comes first on purpose: under OOT_AnnulerSiErreur its change is already
  // made when the second one is refused, so the test sees a real rollback and not just a call that
  // stopped early.
  const TCardinalDynArray deux{libre, verrouille};
  t.Stand.AppelDistant([&] { t.S().ModifierDatePublication(deux, 45100, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(double(t.B.XiDevoir()->Lire(libre).DatePublication), 45100.0);
  EXPECT_EQ(double(t.B.XiDevoir()->Lire(verrouille).DatePublication), 45100.0);

  Ptr<IResultat> resultat;
  EXPECT_EQ(t.Refus([&] { t.S().ModifierGenreNotation(deux, t.Oral, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseModificationElementImpossible");
  EXPECT_EQ(t.B.XiDevoir()->Lire(libre).NumeroGenreNotation, t.Ecrit) << "the first is rolled back with the second";
  // The same call under the other option: the free assessment keeps its new kind, the locked one
  // its old kind, and the failure comes back in the result instead of as a refusal.
  t.Stand.AppelDistant([&] { resultat = t.S().ModifierGenreNotation(deux, t.Oral, O::OOT_ContinuerSiErreur); });
  EXPECT_TRUE(resultat) << "the locked one recorded as a failure";
  EXPECT_EQ(t.B.XiDevoir()->Lire(libre).NumeroGenreNotation, t.Oral);
  EXPECT_EQ(t.B.XiDevoir()->Lire(verrouille).NumeroGenreNotation, t.Ecrit);
  // The assessment is free and in an open period, so the call gets as far as the kind, which does
  // not exist.
  EXPECT_TRUE(t.Refus([&] { t.S().ModifierGenreNotation(TCardinalDynArray{libre}, 999, O::OOT_AnnulerSiErreur); })
                  .endsWith("Article inexistant"));
}

// Lowering the maximum lowers the marks above it through the marks' service,
// and leaves the others, the codes among them.
TEST(ServiceDevoir, ModifierBaremeAbaisseLesNotesAuDessus) {
  TStandDevoirs t;
  const uint32_t s = t.ServiceNotation({t.C1}, {t.T1});
  const uint32_t d = t.Creer(s, t.Ecrit);
  struct Cas {
    uint16_t Avant, Apres;
  };
  // With the maximum brought down to 10.00, 15.00 and 10.01 become 10.00, while 10.00 and 7.50
  // stay. The codes are the trap: as plain integers they are far above the maximum (0xFFFD is
  // 65533, 10.00 is 2560), so a comparison that did not set them apart would turn an absence into
  // a mark.
  const Cas cas[] = {
      {15 * 256, 10 * 256}, {10 * 256 + 1, 10 * 256}, {10 * 256, 10 * 256}, {7 * 256 + 50, 7 * 256 + 50},
      {0xFFFD, 0xFFFD},     {0xFFFC, 0xFFFC},         {0xFFFE, 0xFFFE},
  };
  std::vector<uint32_t> notes;
  for (const Cas& c : cas) {
    // One student per mark, because a student can have only one mark in an assessment.
    const uint32_t eleve = TBaseKSTest::CreerDepuisDefauts(
        t.B.XiEleve(), [&](TypeEleve& e) { e.Nom = QStringLiteral("E%1").arg(notes.size()); });
    notes.push_back(t.Note(d, eleve, c.Avant));
  }
  // This user may change the assessment but not its marks. The refusal therefore arises while the
  // marks are being lowered, and the maximum must go back to 20.00 with them.
  t.Connecter({Droit::GererDevoirNotation});
  EXPECT_EQ(t.Refus([&] { t.S().ModifierBareme(d, 10 * 256); }), "TResultatBaseDroitsInsuffisants")
      << "lowering marks needs the marks' right";
  EXPECT_EQ(t.B.XiDevoir()->Lire(d).Bareme, cVingt);
  EXPECT_EQ(t.B.XiNoteDEleve()->Lire(notes[0]).Note, 15 * 256) << "rolled back with the maximum";
  t.ToutAccorder();
  // The same call on the same data now succeeds, so the rights were the only obstacle.
  t.Stand.AppelDistant([&] { t.S().ModifierBareme(d, 10 * 256); });
  EXPECT_EQ(t.B.XiDevoir()->Lire(d).Bareme, 10 * 256);
  // The marks were added in the order of the cases, so the same index gives a mark and its
  // expected value.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.B.XiNoteDEleve()->Lire(notes[i]).Note, cas[i].Apres);
  }
}

// Deleting an assessment takes its marks and placements; its marks need
// "Gérer les notes", and without it nothing goes. Only the check-free
// deletion takes a locked assessment in a closed period.
TEST(ServiceDevoir, SupprimerAvecSesNotes) {
  TStandDevoirs t;
  const uint32_t s = t.ServiceNotation({t.C1}, {t.T1});
  const uint32_t d = t.Creer(s, t.Ecrit);
  // One ordinary mark and one code: both are records to delete, and both must survive the refused
  // deletion.
  const uint32_t n1 = t.Note(d, t.Eleve1, 12 * 256), n2 = t.Note(d, t.Eleve2, 0xFFFD);
  ASSERT_EQ(t.Placements(d), "C1:T1");
  t.Connecter({Droit::GererDevoirNotation});
  EXPECT_EQ(t.Refus([&] { t.S().Supprimer(d, true); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_TRUE(t.B.XiDevoir()->ArticleExiste(d));
  EXPECT_TRUE(t.B.XiNoteDEleve()->ArticleExiste(n1));
  EXPECT_TRUE(t.B.XiNoteDEleve()->ArticleExiste(n2));
  EXPECT_EQ(t.Placements(d), "C1:T1");
  // Created and deleted by the same user, still without the right on the marks: that right is
  // asked for only when there is a mark to delete.
  const uint32_t sansNote = t.Creer(s, t.Ecrit);
  t.Stand.AppelDistant([&] { t.S().Supprimer(sansNote, true); });
  EXPECT_FALSE(t.B.XiDevoir()->ArticleExiste(sansNote)) << "without marks the assessments' right is enough";

  t.ToutAccorder();
  t.Stand.AppelDistant([&] { t.S().SupprimerTableau(TCardinalDynArray{d}, O::OOT_AnnulerSiErreur); });
  EXPECT_FALSE(t.B.XiDevoir()->ArticleExiste(d));
  // The whole tables are checked, so a mark or placement left behind by either deleted assessment
  // would show.
  EXPECT_TRUE(t.B.XiNoteDEleve()->GetNumerosArticles().empty());
  EXPECT_TRUE(t.B.XiRelationDevoirRessourcePeriodeNotation()->GetNumerosArticles().empty());

  const uint32_t garde = t.Creer(s, t.Ecrit, true);
  t.Cloturer(garde);
  t.Note(garde, t.Eleve1, 5 * 256);
  // This assessment is both locked and in a closed period. The closed period is checked first, so
  // the refusal is the modification one; a lock alone would give
  // TResultatBaseSuppressionElementImpossible.
  EXPECT_EQ(t.Refus([&] { t.S().SupprimerTableau(TCardinalDynArray{garde}, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseModificationElementImpossible");
  // Passing false for AAvecVerifCloture skips the check of the lock as well as that of the closed
  // period. The mark still goes through the marks' service, so the right on the marks remains
  // necessary.
  t.Stand.AppelDistant([&] { t.S().Supprimer(garde, false); });
  EXPECT_FALSE(t.B.XiDevoir()->ArticleExiste(garde));
  EXPECT_TRUE(t.B.XiNoteDEleve()->GetNumerosArticles().empty());
}

// A mark is a well-formed mark at most its assessment's maximum, or a code.
TEST(ServiceNoteDEleve, LesValeursQuUneNotePeutPrendre) {
  TStandDevoirs t;
  const uint32_t s = t.ServiceNotation({t.C1}, {t.T1});
  // A maximum of 15.00 instead of the usual 20.00 shows that the limit is that of the assessment
  // and not a fixed one.
  const uint32_t d = t.Creer(s, t.Ecrit, false, 15 * 256);
  struct Cas {
    uint16_t Valeur;
    bool Acceptee;
  };
  // 0x0E64 is 14 with 0x64 = 100 hundredths. As an integer it is 3684, below the maximum's 3840,
  // so comparing with the maximum would let it through; it is refused for its form. The codes are
  // accepted although they are numerically above the maximum, except 0xFFFF, which is not one of
  // them.
  const Cas cas[] = {
      {15 * 256, true},        // the maximum
      {15 * 256 + 1, false},   // a hundredth above
      {0, true},
      {0x8100, false},         // negative
      {0xFFFD, true},          // absent
      {0xFFF9, true},          // not handed in
      {0xFFFE, true},          // no mark
      {0xFFFF, false},         // reserved
      {0x0E64, false},         // 14 and 100 hundredths
      {0x0EFF, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Valeur);
    uint32_t cree = 0;
    const QString refus = t.Refus([&] { t.Notes->Creer(c.Valeur, t.Eleve1, d, cree); });
    EXPECT_EQ(refus, c.Acceptee ? QString() : QStringLiteral("TResultatBaseModificationElementImpossible"));
    // Counts on an empty table at the start of each case: a refusal must leave no record, an
    // acceptance exactly one.
    EXPECT_EQ(t.B.XiNoteDEleve()->GetNumerosArticles().size(), c.Acceptee ? 1u : 0u);
    if (!c.Acceptee) continue;
    // The same values through a change of an existing mark.
    const uint32_t autre = t.Note(d, t.Eleve2, 1 * 256);
    // The changed mark belongs to the second student, as the first already has the one just
    // created in this assessment.
    t.Stand.AppelDistant([&] { t.Notes->ModifierValeur(autre, c.Valeur); });
    EXPECT_EQ(t.B.XiNoteDEleve()->Lire(autre).Note, c.Valeur);
    // Both marks are removed so that the next case can create one for the first student again and
    // find its count right.
    t.Stand.AppelDistant([&] {
      t.Notes->Supprimer(autre);
      t.Notes->Supprimer(cree);
    });
  }
  // This mark stays until the end of the test: it receives the refused changes, then serves for
  // the rights, and finally makes a second mark for the same student a duplicate.
  const uint32_t n = t.Note(d, t.Eleve2, 1 * 256);
  for (const Cas& c : cas)
    if (!c.Acceptee) {
      SCOPED_TRACE(c.Valeur);
      EXPECT_EQ(t.Refus([&] { t.Notes->ModifierValeur(n, c.Valeur); }), "TResultatBaseModificationElementImpossible");
      // A refused change must leave the old value of 1.00, not a value cut down to the maximum.
      EXPECT_EQ(t.B.XiNoteDEleve()->Lire(n).Note, 1 * 256);
    }

  uint32_t cree = 0;
  // The value 256 (1.00) is valid and the mark exists, so only the missing right "Gérer les notes"
  // can refuse these three calls.
  t.Connecter({Droit::GererDevoirNotation});
  EXPECT_EQ(t.Refus([&] { t.Notes->Creer(256, t.Eleve1, d, cree); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(t.Refus([&] { t.Notes->ModifierValeur(n, 256); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(t.Refus([&] { t.Notes->Supprimer(n); }), "TResultatBaseDroitsInsuffisants");
  t.ToutAccorder();
  // The second student still has the mark kept above. Only the fact of a refusal is checked, not
  // its text.
  EXPECT_FALSE(t.Refus([&] { t.Notes->Creer(256, t.Eleve2, d, cree); }).isEmpty()) << "one mark per student";
  EXPECT_TRUE(t.Refus([&] { t.Notes->Creer(256, 999, d, cree); }).startsWith("EExceptionArticleInexistant"));
  EXPECT_TRUE(t.Refus([&] { t.Notes->Creer(256, t.Eleve1, 999, cree); }).startsWith("EExceptionArticleInexistant"));
  // Only the mark kept above remains: none of the refused creations added a record, and the
  // refused deletion did not remove it.
  EXPECT_EQ(t.B.XiNoteDEleve()->GetNumerosArticles().size(), 1u);
}

// A client's call travels through the base's list, numbers bound to their tables.
TEST(ServiceDevoir, UnClientAppelleParLeReseau) {
  TStandDevoirs t;
  const uint32_t s = t.ServiceNotation({t.C1}, {t.T1});
  const uint32_t d = t.Creer(s, t.Ecrit);
  // The other tests call the interfaces obtained with Local; here the calls go through those
  // obtained with Distant, and the results are read directly in the base's tables.
  Ptr<IServiceNoteDEleve> distant = t.Stand.Distant<IServiceNoteDEleve>();
  uint32_t cree = 0;
  distant->Creer(12 * 256, t.Eleve1, d, cree);
  // The number is an output argument, so it must make the way back to the caller; the mark is then
  // read under that number.
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(t.B.XiNoteDEleve()->Lire(cree).Note, 12 * 256);
  // The accented letter checks that text outside ASCII arrives unchanged.
  t.Stand.Distant<IServiceDevoir>()->ModifierCommentaire(d, "Contrôle");
  EXPECT_EQ(t.B.XiDevoir()->Lire(d).Commentaire, "Contrôle");
}

}  // namespace service_devoir_test
}  // namespace ks
