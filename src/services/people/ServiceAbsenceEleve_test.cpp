// The absences' merge on a grid of 10 places a week, as one table (the
// same and another reason beside, inside and over a span, settled or not,
// the counters taken over only from what is deleted or cut, removals, the
// touch across two weeks, refused spans and reasons leaving everything as it
// was), the settlement re-added under a new number; the reasons' default
// (returned refusal, moved, set when none, one at most), their bulk
// deletion skipping the default, the bulk status answering its result; the
// roll calls' course check.
#include "services/people/ServiceAbsenceEleve.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <vector>

#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Appel.h"
#include "model/interfaces/ServiceKS_MotifAbsence.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_MotifAbsence.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_absence_eleve_test {
using O = TypeOptionOperationTableau;
using test::TStandServicesKS;

// One row of the tables below, used both for an absence already in the base and for the span a
// call is given. The defaults let a short row such as {10, 6, 10, 8, 'A'} mean unsettled with no
// letter or SMS counted. The counters matter only to StandAbsences::Creer, since neither
// AjouterPeriode nor SupprimerPeriode takes any.
struct TAbsenceEssai {
  uint32_t S1;
  int32_t P1;
  uint32_t S2;
  int32_t P2;
  char Motif;  // 'A' or 'B'
  bool Reglee = false;
  int32_t Lettres = 0;
  int32_t SMS = 0;
};

// A base with one student and two reasons, built anew for each test or case. Stand must stay the
// first member: B is bound through it and Absences through B, and members are initialised in the
// order of their declaration.
struct StandAbsences {
  TStandServicesKS Stand{TypeVersion{12, 0, 1, 0}};
  TBaseXiKS& B = *Stand.Base;
  TXiAbsenceEleve& Absences = *B.XiAbsenceEleve();
  uint32_t Eleve = 0, MotifA = 0, MotifB = 0;
  TypeModifiant Auteur{TypeGenreModifiant::dmUtilisateur, 0};

  StandAbsences() {
    // 10 places a week: 1 place an hour, 2 hours a day, 5 days.
    auto* temps = dynamic_cast<test::TParametresTempsKSTest*>(B.Parametres(TypeParametresKS::pkTemps));
    temps->Appliquer(
        {.PremiereDate = temps->FPremiereDate, .JoursOuvres = 62, .PlacesParHeure = 1, .HeuresParJour = 2});
    // The merge cases count on this width: place 9 is the last of a week, so 3:9 touches 4:0, and
    // place 10 is refused. Another width would make their expected strings wrong.
    EXPECT_EQ(temps->GetNbPlacesSemaine(), 10);
    Eleve = test::TBaseKSTest::CreerDepuisDefauts(B.XiEleve(), [](TypeEleve& e) { e.Nom = QStringLiteral("Martin"); });
    MotifA = Motif(QStringLiteral("A"));
    MotifB = Motif(QStringLiteral("B"));
  }
  // Adds a reason straight into the table and returns its number; the test of the bulk deletion
  // uses it for reasons beyond A and B.
  uint32_t Motif(const QString& ALibelle) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiMotifAbsence(), [&](TypeMotifAbsence& m) { m.Libelle = ALibelle; });
  }
  Ptr<IServiceAbsenceEleve> Service() { return Stand.Local<IServiceAbsenceEleve>(); }
  // Writes the row straight into the table, so no merge runs. That lets a test choose the
  // counters, and lay side by side two absences of one reason that the service would have joined.
  // The caller must keep the spans from overlapping.
  uint32_t Creer(const TAbsenceEssai& A) {
    return test::TBaseKSTest::CreerDepuisDefauts(&Absences, [&](TypeAbsenceEleve& a) {
      a.NumeroEleve = Eleve;
      a.SemaineDebut = A.S1;
      a.PlaceDebut = A.P1;
      a.SemaineFin = A.S2;
      a.PlaceFin = A.P2;
      // Any letter other than 'A' gives reason B.
      a.NumeroMotifAbsence = A.Motif == 'A' ? MotifA : MotifB;
      a.Reglee = A.Reglee;
      a.CompteurLettresEnvoyees = A.Lettres;
      a.CompteurSMSEnvoyes = A.SMS;
      a.Modifiant = TypeModifiant{TypeGenreModifiant::dmUtilisateur, 0};
    });
  }
  // The student's absences in the order of their ends: "w:p-w:p reason settled letters/SMS".
  QString Etat() {
    // The "r" of a settled absence sticks to its reason, as in "10:2-10:3 Ar 2/1"; a reason other
    // than A and B shows as "?". A student without absences gives an empty string, which the exact
    // removal expects.
    QStringList l;
    for (const uint32_t n : Absences.IdentsParEleve(Eleve)) {
      const TypeAbsenceEleve& a = Absences.Lire(n);
      l << QStringLiteral("%1:%2-%3:%4 %5%6 %7/%8")
               .arg(a.SemaineDebut)
               .arg(a.PlaceDebut)
               .arg(a.SemaineFin)
               .arg(a.PlaceFin)
               .arg(a.NumeroMotifAbsence == MotifA ? "A" : (a.NumeroMotifAbsence == MotifB ? "B" : "?"))
               .arg(bool(a.Reglee) ? "r" : "")
               .arg(a.CompteurLettresEnvoyees)
               .arg(a.CompteurSMSEnvoyes);
    }
    return l.join(QStringLiteral(" | "));
  }
  // Runs the action as a remote call and turns what it raises into text, empty when nothing is
  // raised. The test can therefore go on and read the table after a refusal.
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
};

// One merge case: the absences before, the call, the state after. Retrait chooses
// SupprimerPeriode, which uses only the four bounds of Periode. Refus left empty means the call
// must succeed.
struct CasFusion {
  const char* Nom;
  std::vector<TAbsenceEssai> Avant;
  bool Retrait;
  TAbsenceEssai Periode;  // its reason and settlement for an addition
  const char* Apres;
  const char* Refus = "";
};

TEST(ServiceAbsenceEleve, LaFusionSuitLeMotifLeReglementEtLesBornes) {
  // In the three-week case, B is added over 3:0-5:9. The unsettled absences 1/1 and 2/0 are
  // deleted and add up to 3/1; the settled 4/0 is deleted too but not counted, its flag differing
  // from the call's. The point after 5:9 is 6:0, so the last absence only touches and, being of
  // reason A, stays as it was.
  const CasFusion cas[] = {
      {"même motif à côté", {{10, 6, 10, 8, 'A', false, 2, 1}}, false, {10, 3, 10, 5, 'A'}, "10:3-10:8 A 2/1"},
      // The neighbour left alone keeps its counters to itself.
      {"autre motif à côté", {{10, 6, 10, 8, 'A', false, 2, 1}}, false, {10, 3, 10, 5, 'B'},
       "10:3-10:5 B 0/0 | 10:6-10:8 A 2/1"},
      {"autre motif dedans", {{10, 2, 10, 8, 'A', false, 2, 1}}, false, {10, 4, 10, 5, 'B'},
       "10:2-10:3 A 2/1 | 10:4-10:5 B 2/1 | 10:6-10:8 A 0/0"},
      {"autre motif dedans, réglée", {{10, 2, 10, 8, 'A', true, 2, 1}}, false, {10, 4, 10, 5, 'B'},
       "10:2-10:3 Ar 2/1 | 10:4-10:5 B 0/0 | 10:6-10:8 Ar 0/0"},
      {"même motif qui couvre", {{10, 2, 10, 8, 'A', false, 2, 1}}, false, {10, 4, 10, 5, 'A'}, "10:2-10:8 A 2/1"},
      {"même motif, autre règlement", {{10, 6, 10, 8, 'A', true, 2, 1}}, false, {10, 3, 10, 5, 'A'},
       "10:3-10:8 A 0/0"},
      {"retrait au milieu", {{10, 2, 10, 8, 'A', false, 2, 1}}, true, {10, 4, 10, 5, 'A'},
       "10:2-10:3 A 2/1 | 10:6-10:8 A 0/0"},
      {"retrait exact", {{10, 2, 10, 8, 'A', false, 2, 1}}, true, {10, 2, 10, 8, 'A'}, ""},
      {"retrait à côté", {{10, 2, 10, 8, 'A'}}, true, {10, 9, 11, 0, 'A'}, "10:2-10:8 A 0/0"},
      {"se touchent d'une semaine à l'autre", {{3, 5, 3, 9, 'A', false, 1, 0}}, false, {4, 0, 4, 2, 'A'},
       "3:5-4:2 A 1/0"},
      {"autre motif d'une semaine à l'autre", {{3, 5, 3, 9, 'A', false, 1, 0}}, false, {4, 0, 4, 2, 'B'},
       "3:5-3:9 A 1/0 | 4:0-4:2 B 0/0"},
      {"sur trois semaines",
       {{3, 2, 3, 4, 'A', false, 1, 1}, {4, 5, 4, 6, 'B', false, 2, 0}, {5, 1, 5, 3, 'A', true, 4, 0}, {6, 0, 6, 1, 'A'}},
       false, {3, 0, 5, 9, 'B'}, "3:0-5:9 B 3/1 | 6:0-6:1 A 0/0"},
      {"loin de la période", {{20, 0, 20, 9, 'A'}}, false, {30, 0, 30, 9, 'A'}, "20:0-20:9 A 0/0 | 30:0-30:9 A 0/0"},
      {"fin avant le début", {{10, 2, 10, 8, 'A'}}, false, {10, 5, 10, 4, 'A'}, "10:2-10:8 A 0/0",
       "TResultatBaseContexteIncorrect"},
      {"semaine hors de l'année", {{10, 2, 10, 8, 'A'}}, false, {52, 0, 53, 0, 'A'}, "10:2-10:8 A 0/0",
       "TResultatBaseContexteIncorrect"},
      {"place hors de la grille", {{10, 2, 10, 8, 'A'}}, true, {10, 0, 10, 10, 'A'}, "10:2-10:8 A 0/0",
       "TResultatBaseContexteIncorrect"},
  };
  for (const CasFusion& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new base for each case, otherwise the absences of the previous one would take part in the
    // merge.
    StandAbsences s;
    for (const TAbsenceEssai& a : c.Avant) s.Creer(a);
    const TAbsenceEssai& p = c.Periode;
    const QString refus = s.Appel([&] {
      if (c.Retrait)
        s.Service()->SupprimerPeriode(s.Eleve, p.S1, p.P1, p.S2, p.P2, s.Auteur);
      else
        s.Service()->AjouterPeriode(s.Eleve, p.S1, p.P1, p.S2, p.P2, p.Reglee, p.Motif == 'A' ? s.MotifA : s.MotifB,
                                    s.Auteur);
    });
    EXPECT_EQ(refus, QString::fromUtf8(c.Refus));
    // Checked after refusals as well: there Apres repeats the initial absence, which proves that
    // nothing was cut before the exception.
    EXPECT_EQ(s.Etat(), QString::fromUtf8(c.Apres));
  }
}

// The span asked for, 10:4-10:5, lies inside the existing absence. A merge started before the
// checks would cut that absence, and the final state would show it.
TEST(ServiceAbsenceEleve, UnMotifUnEleveOuUnAuteurInexistantNeChangeRien) {
  StandAbsences s;
  s.Creer({10, 2, 10, 8, 'A', false, 2, 1});
  const auto ajouter = [&](uint32_t AEleve, uint32_t AMotif, TypeModifiant AAuteur) {
    // Only the class name before the first colon is compared, so the wording of the message is
    // free to change.
    return s.Appel([&] { s.Service()->AjouterPeriode(AEleve, 10, 4, 10, 5, false, AMotif, AAuteur); })
        .section(QLatin1Char(':'), 0, 0);
  };
  // Reason 0 does not stand for "no reason" here: it is refused like an unknown number.
  EXPECT_EQ(ajouter(s.Eleve, 0, s.Auteur), "EExceptionArticleInexistant");
  EXPECT_EQ(ajouter(s.Eleve, 99, s.Auteur), "EExceptionArticleInexistant");
  EXPECT_EQ(ajouter(99, s.MotifB, s.Auteur), "EExceptionArticleInexistant");
  EXPECT_EQ(ajouter(s.Eleve, s.MotifB, TypeModifiant{TypeGenreModifiant::dmUtilisateur, 99}),
            "EExceptionArticleInexistant");
  // One check is enough for the four refused calls, since a change made by any of them would still
  // be visible here.
  EXPECT_EQ(s.Etat(), "10:2-10:8 A 2/1");
}

TEST(ServiceAbsenceEleve, LeReglementRevientSousUnNouveauNumeroEtLesModelesDeStageA0) {
  StandAbsences s;
  const uint32_t a = s.Creer({10, 2, 10, 8, 'A', false, 2, 1});
  // Starts at 10:9, the point right after the end of the first absence, with the same reason but
  // already settled.
  const uint32_t voisine = s.Creer({10, 9, 11, 1, 'A', true, 5, 5});
  // Both are read before the call because the merge deletes the two rows.
  const uint32_t identA = s.Absences.Lire(a).Ident, identVoisine = s.Absences.Lire(voisine).Ident;
  EXPECT_EQ(s.Appel([&] { s.Service()->ModifierReglement(a, true); }), "");
  // Settled now, it merges with the settled neighbour of its reason; the counters of both.
  EXPECT_EQ(s.Etat(), "10:2-11:1 Ar 7/6");
  const TCardinalDynArray apres = s.Absences.IdentsParEleve(s.Eleve);
  // Fatal on purpose: the next line reads element 0, which must exist.
  ASSERT_EQ(apres.size(), 1u);
  const TypeAbsenceEleve& nouvelle = s.Absences.Lire(apres[0]);
  EXPECT_NE(nouvelle.Ident, identA);
  EXPECT_NE(nouvelle.Ident, identVoisine);
  EXPECT_EQ(nouvelle.NumeroLettreTypeTuteur, 0u);
  EXPECT_EQ(nouvelle.NumeroLettreTypeMaitreDeStage, 0u);
  EXPECT_EQ(nouvelle.NumeroLettreTypeResponsableDeStage, 0u);
  // The bulk form: an absence an earlier element's merge absorbed fails as missing.
  const uint32_t b = s.Creer({20, 0, 20, 1, 'A'});
  // Already settled and touching the previous one. Settling b re-adds it over 20:0-20:1, which
  // absorbs this row and widens the result to 20:0-20:3.
  const uint32_t c = s.Creer({20, 2, 20, 3, 'A', true});
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] {
    r = s.Service()->ModifierReglementTableau(std::vector<uint32_t>{b, c}, true, O::OOT_ContinuerSiErreur);
  }),
            "");
  ASSERT_TRUE(r);
  // Only c fails: its turn comes after b's merge has deleted it. The option to continue on error
  // keeps b's work, as the state below shows.
  EXPECT_EQ(Supports<IResultatOperationTableau>(r)->NumerosEnErreur(), TCardinalDynArray{c});
  EXPECT_EQ(s.Etat(), "10:2-11:1 Ar 7/6 | 20:0-20:3 Ar 0/0");
}

// --- reasons and roll calls -------------------------------------------------------------------------

TEST(ServiceMotifAbsence, UnSeulMotifParDefautQuiSeDesigneMemeSansPrecedent) {
  StandAbsences s;
  Ptr<IServiceMotifAbsence> motifs = s.Stand.Local<IServiceMotifAbsence>();
  TXiMotifAbsence& table = *s.B.XiMotifAbsence();
  ASSERT_EQ(table.NumeroMotifParDefaut(), 0u);
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] { r = motifs->ModifierParDefaut(s.MotifA); }), "");
  // Success gives back no result object, so a null r is the sign that the default was set.
  EXPECT_FALSE(r);
  EXPECT_EQ(table.NumeroMotifParDefaut(), s.MotifA);
  // The current default asked again: the refusal returned, nothing changed.
  EXPECT_EQ(s.Appel([&] { r = motifs->ModifierParDefaut(s.MotifA); }), "");
  ASSERT_TRUE(r);
  // This refusal comes back as a value and raises nothing, so the empty string from Appel does not
  // prove success; r must be tested too.
  EXPECT_TRUE(r->EstErreur());
  EXPECT_EQ(r->GetMessage(), QString::fromUtf8("Pour modifier le motif d'absence par défaut, vous devez désigner le nouveau."));
  EXPECT_EQ(s.Appel([&] { r = motifs->ModifierParDefaut(s.MotifB); }), "");
  EXPECT_FALSE(bool(table.Lire(s.MotifA).EstParDefaut));
  EXPECT_TRUE(bool(table.Lire(s.MotifB).EstParDefaut));
  // Set by the flag alone, the others are cleared too.
  EXPECT_EQ(s.Appel([&] { motifs->ModifierEstParDefaut(s.MotifA, true); }), "");
  EXPECT_TRUE(bool(table.Lire(s.MotifA).EstParDefaut));
  EXPECT_FALSE(bool(table.Lire(s.MotifB).EstParDefaut));
  EXPECT_EQ(s.Appel([&] { motifs->ModifierEstParDefaut(s.MotifA, false); }), "");
  // Clearing the flag on the current default names no successor: the table is back to having none,
  // number 0.
  EXPECT_EQ(table.NumeroMotifParDefaut(), 0u);
}

TEST(ServiceMotifAbsence, LaSuppressionEnBlocGardeLeMotifParDefautSansLeCompter) {
  StandAbsences s;
  Ptr<IServiceMotifAbsence> motifs = s.Stand.Local<IServiceMotifAbsence>();
  const uint32_t c = s.Motif(QStringLiteral("C"));
  const uint32_t utilise = s.Motif(QStringLiteral("D"));
  s.Creer({10, 0, 10, 1, 'A'});
  // A copy, changed and then written back through ModifierArticle. Creer can only give reason A or
  // B, so the absence is moved to D afterwards; this also frees A, which can then be deleted.
  TypeAbsenceEleve a = s.B.XiAbsenceEleve()->Lire(s.B.XiAbsenceEleve()->IdentsParEleve(s.Eleve)[0]);
  a.NumeroMotifAbsence = utilise;
  s.B.XiAbsenceEleve()->ModifierArticle(s.B.XiAbsenceEleve()->IdentsParEleve(s.Eleve)[0], a);
  s.Stand.AppelDistant([&] { motifs->ModifierParDefaut(s.MotifB); });
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] {
    // Four reasons, three outcomes: A and C are deleted, B is passed over as the default, and D is
    // refused because the absence uses it.
    r = motifs->SupprimerTableau(std::vector<uint32_t>{s.MotifA, s.MotifB, c, utilise},
                                 O::OOT_ContinuerSiErreurRetourSucces);
  }),
            "");
  ASSERT_TRUE(r);
  auto* bloc = Supports<IResultatOperationTableau>(r).get();
  // A and C only. B appears neither among the successes nor in the list of errors, although it is
  // still in the table.
  EXPECT_EQ(bloc->NombreSucces(), 2);
  EXPECT_EQ(bloc->NumerosEnErreur(), TCardinalDynArray{utilise});  // an absence holds it
  TXiMotifAbsence& table = *s.B.XiMotifAbsence();
  EXPECT_FALSE(table.ArticleExiste(s.MotifA));
  EXPECT_TRUE(table.ArticleExiste(s.MotifB));
  EXPECT_FALSE(table.ArticleExiste(c));
  EXPECT_TRUE(table.ArticleExiste(utilise));
}

TEST(ServiceMotifAbsence, LeStatutEnBlocRendSonResultatEtLaCreationSesDefauts) {
  StandAbsences s;
  Ptr<IServiceMotifAbsence> motifs = s.Stand.Local<IServiceMotifAbsence>();
  Ptr<IResultat> r;
  EXPECT_EQ(s.Appel([&] {
    // The missing 99 stands between the two real reasons, so B changing too proves that the run
    // went on after the error.
    r = motifs->ModifierTableauStatut(std::vector<uint32_t>{s.MotifA, 99, s.MotifB}, false, O::OOT_ContinuerSiErreur);
  }),
            "");
  ASSERT_TRUE(r);
  EXPECT_EQ(Supports<IResultatOperationTableau>(r)->NumerosEnErreur(), TCardinalDynArray{99});
  EXPECT_FALSE(s.B.XiMotifAbsence()->EstJustifie(s.MotifA));
  EXPECT_FALSE(s.B.XiMotifAbsence()->EstJustifie(s.MotifB));
  uint32_t cree = 0;
  EXPECT_EQ(s.Appel([&] { motifs->Creer(QStringLiteral("Malade"), cree); }), "");
  const TypeMotifAbsence& m = s.B.XiMotifAbsence()->Lire(cree);
  EXPECT_EQ(m.Couleur, TColor(0x80FF80));
  EXPECT_TRUE(bool(m.EstJustifie));
  EXPECT_FALSE(bool(m.EstParDefaut));
}

// Course 0 does not exist, so the creation is refused.
TEST(ServiceAppel, LeCoursDoitExister) {
  StandAbsences s;
  Ptr<IServiceAppel> appels = s.Stand.Local<IServiceAppel>();
  uint32_t cree = 0;
  EXPECT_EQ(s.Appel([&] { appels->Creer(0, 3, cree); }).section(QLatin1Char(':'), 0, 0),
            "EExceptionArticleInexistant");
  // The refusal must also leave no roll call behind in the table.
  EXPECT_TRUE(s.B.XiAppel()->GetNumerosArticles().empty());
}

}  // namespace service_absence_eleve_test
}  // namespace ks
