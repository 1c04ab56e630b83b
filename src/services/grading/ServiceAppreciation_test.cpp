// The appraisals' service: the right, the closed period of the link (and the
// deletion that may pass it), the text's length; the decisions' service: its
// rows, the deletion the period records refuse, all or nothing in bulk.
#include "services/grading/ServiceAppreciation.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/interfaces/ServiceKS_Appreciation.h"
#include "model/interfaces/ServiceKS_Decision.h"
#include "model/tables/TableKS_Decision.h"
#include "services/testing/StandNotationEssai.h"

namespace ks {
namespace service_appreciation_test {
using O = TypeOptionOperationTableau;
using test::TBaseKSTest;

// Adds to the shared stand the rows an appraisal needs. Its helpers write straight to the tables,
// so they can set up states that the service itself would refuse.
struct TStandAppreciations : test::TStandNotationEssai {
  // Stand comes from the base class, which is built before this member, so it is ready when the
  // service is asked for.
  Ptr<IServiceAppreciation> Service = Stand.Local<IServiceAppreciation>();
  IServiceAppreciation& S() { return *Service; }

  TStandAppreciations() { Accorder(); }
  // Connects with this single right, so a test that passes shows that no other right is needed.
  void Accorder() { Connecter({Droit::CreerAppreciation}); }
  // The link of a grading service of Maths for the public in the period.
  uint32_t Lien(uint32_t APublic, uint32_t APeriode) {
    // Three rows in order: the service, its public, then the link to the period. The last two
    // carry the number of the first, and the link's number is returned.
    const uint32_t s =
        TBaseKSTest::CreerDepuisDefauts(B.XiServiceNotation(), [&](TypeServiceNotation& x) { x.NumeroMatiere = Maths; });
    TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourceServiceNotation(), [&](TypeRelationRessourceServiceNotation& l) {
      l.NumeroServiceNotation = s;
      l.NumeroRessource = APublic;
    });
    return TBaseKSTest::CreerDepuisDefauts(B.XiRelationPeriodeNotationServiceNotation(),
                                           [&](TypeRelationPeriodeNotationServiceNotation& l) {
                                             l.NumeroServiceNotation = s;
                                             l.NumeroPeriodeNotation = APeriode;
                                             l.NumeroCalendrierNotation = Calendrier;
                                             l.PeriodeActive = true;
                                           });
  }
  // Bypasses the right and the closed period check, which is how an appraisal comes to exist on a
  // closed link.
  uint32_t Ecrite(uint32_t ALien, uint32_t AEleve, const char* ATexte = "Bien") {
    return TBaseKSTest::CreerDepuisDefauts(B.XiAppreciation(), [&](TypeAppreciation& a) {
      a.NumeroEleve = AEleve;
      a.NumeroRelationPeriodeNotationServiceNotation = ALien;
      a.Intitule = ATexte;
    });
  }
  QString Texte(uint32_t A) { return B.XiAppreciation()->Lire(A).Intitule; }
};

// A link whose period is closed for the class of one of its publics (a TD
// counts for its class) refuses every change; SupprimerTableau checks, and
// Supprimer without its check deletes there.
TEST(ServiceAppreciation, PeriodeClotureeDuLien) {
  // Public and Periode are pointers to members, because the table of cases is built before any
  // stand exists; each case applies them to its own stand.
  struct Cas {
    const char* Nom;
    uint32_t test::TStandNotationEssai::*Public;
    uint32_t test::TStandNotationEssai::*Periode;
    bool Cloturee;
  };
  using T = test::TStandNotationEssai;
  // C2 is open in T1 and closed in T2 while C1 is open in T2, so the cases show that closing
  // belongs to the pair of class and period, not to either alone.
  const Cas cas[] = {
      {"C1 in T2", &T::C1, &T::T2, false},
      {"TD1 of C1 in T1", &T::TD1, &T::T1, false},
      {"C2 in T1", &T::C2, &T::T1, false},
      {"C2 in T2 (closed)", &T::C2, &T::T2, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // A new stand for each case, so the row counts below start from an empty table.
    TStandAppreciations t;
    const uint32_t lien = t.Lien(t.*c.Public, t.*c.Periode);
    const QString refus = c.Cloturee ? "TResultatBaseModificationElementImpossible" : "";
    // Starts at 9 so that a 0 after the call can only come from Creer, which clears the number
    // before it refuses.
    uint32_t cree = 9;
    EXPECT_EQ(t.Refus([&] { t.S().Creer(t.Eleve1, lien, "Très bien", cree); }), refus);
    EXPECT_EQ(cree == 0, c.Cloturee);
    EXPECT_EQ(t.B.XiAppreciation()->GetNumerosArticles().size(), c.Cloturee ? 0u : 1u);
    // A second row, written directly, so the closed case also has something to change and delete.
    const uint32_t a = t.Ecrite(lien, t.Eleve2);
    EXPECT_EQ(t.Refus([&] { t.S().ModifierIntitule(a, "Assez bien"); }), refus);
    EXPECT_EQ(t.Texte(a), c.Cloturee ? "Bien" : "Assez bien");
    // The bulk deletion has no flag to skip the check, so the closed case must keep the row.
    EXPECT_EQ(t.Refus([&] { t.S().SupprimerTableau(TCardinalDynArray{a}, O::OOT_AnnulerSiErreur); }), refus);
    EXPECT_EQ(t.B.XiAppreciation()->ArticleExiste(a), c.Cloturee);
    // In an open case the bulk deletion has already removed the row, so there is nothing left for
    // the steps below.
    if (!c.Cloturee) continue;
    // The same row that was just refused now goes, which shows that the flag alone makes the
    // difference.
    t.Stand.AppelDistant([&] { t.S().Supprimer(a, false); });
    EXPECT_FALSE(t.B.XiAppreciation()->ArticleExiste(a)) << "deleted without its check";
    // The first row is gone, so another is needed to see Supprimer refuse when called directly
    // with its check.
    const uint32_t b = t.Ecrite(lien, t.Eleve2);
    EXPECT_EQ(t.Refus([&] { t.S().Supprimer(b, true); }), refus);
  }
}

// Every operation needs the right; a missing appraisal is refused; the text
// is at most its stored field's length, and a refused text changes nothing.
TEST(ServiceAppreciation, DroitAbsentsEtLongueur) {
  TStandAppreciations t;
  const uint32_t lien = t.Lien(t.C1, t.T1);
  const uint32_t a = t.Ecrite(lien, t.Eleve1);
  // From here the four operations are expected to be refused for want of the right, until Accorder
  // connects again.
  t.ToutAccorder();
  uint32_t cree = 0;
  // std::function lets lambdas of different types share one array. Supprimer is called without its
  // closed period check, to show that the right is still required.
  const std::function<void()> appels[] = {
      [&] { t.S().Creer(t.Eleve2, lien, "x", cree); },
      [&] { t.S().ModifierIntitule(a, "x"); },
      [&] { t.S().Supprimer(a, false); },
      [&] { t.S().SupprimerTableau(TCardinalDynArray{a}, O::OOT_AnnulerSiErreur); },
  };
  for (const auto& appel : appels) EXPECT_EQ(t.Refus(appel), "TResultatBaseDroitsInsuffisants");
  // Still one row with its first text: the refused calls neither added, changed nor deleted
  // anything.
  EXPECT_EQ(t.B.XiAppreciation()->GetNumerosArticles().size(), 1u);
  EXPECT_EQ(t.Texte(a), "Bien");

  t.Accorder();
  // The table holds only the row a, so a + 50 names no appraisal.
  EXPECT_TRUE(t.Refus([&] { t.S().Supprimer(a + 50, false); }).endsWith("Article inexistant"));
  EXPECT_TRUE(t.Refus([&] { t.S().ModifierIntitule(a + 50, "x"); }).contains("inexistant"));
  // Each é is one QChar but two bytes in UTF-8, so 255 of them also prove that the limit counts
  // characters and not bytes. One more letter makes 256, the first refused length.
  const QString pleine(cLongueurMaxAppreciation, QChar(u'é'));
  const QString tropLongue = pleine + u'e';
  EXPECT_EQ(t.Refus([&] { t.S().Creer(t.Eleve2, lien, tropLongue, cree); }), "TResultatBaseCreationImpossible");
  EXPECT_EQ(t.B.XiAppreciation()->GetNumerosArticles().size(), 1u);
  EXPECT_EQ(t.Refus([&] { t.S().ModifierIntitule(a, tropLongue); }), "TResultatBaseModificationElementImpossible");
  EXPECT_EQ(t.Texte(a), "Bien");
  // Exactly 255 is accepted, as the service refuses only what is longer.
  t.Stand.AppelDistant([&] { t.S().ModifierIntitule(a, pleine); });
  EXPECT_EQ(t.Texte(a), pleine);
  t.Stand.AppelDistant([&] { t.S().Creer(t.Eleve2, lien, pleine, cree); });
  // An assertion that stops the test, because the next lines read the row under this number.
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(t.B.XiAppreciation()->Lire(cree).NumeroEleve, t.Eleve2);
  EXPECT_EQ(t.B.XiAppreciation()->Lire(cree).NumeroRelationPeriodeNotationServiceNotation, lien);
}

// Decisions need no right; one named by a student's period record is kept,
// and under OOT_AnnulerSiErreur a bulk deletion is all or nothing.
TEST(ServiceDecision, LignesEtSuppressionRefusee) {
  test::TStandNotationEssai t;
  // Connected with no right at all, so the calls below succeed without one.
  t.Connecter({});
  Ptr<IServiceDecision> s = t.Stand.Local<IServiceDecision>();
  uint32_t libre = 0, nommee = 0;
  // The numbers are filled in by reference as the calls run, so ModifierLibelle can already use
  // the one that Creer has just given.
  t.Stand.AppelDistant([&] {
    s->Creer("Année validée", libre);
    s->Creer("Semestre validé", nommee);
    s->ModifierLibelle(libre, "Année non validée");
  });
  EXPECT_EQ(t.B.XiDecision()->Lire(libre).Libelle, "Année non validée");
  // This period record names the second decision, which is what makes its deletion refused.
  TBaseKSTest::CreerDepuisDefauts(t.B.XiRelationEleveRessourcePeriodeNotation(),
                                  [&](TypeRelationEleveRessourcePeriodeNotation& r) {
                                    r.NumeroEleve = t.Eleve1;
                                    r.NumeroRessource = t.C1;
                                    r.NumeroPeriodeNotation = t.T1;
                                    r.NumeroDecision = nommee;
                                  });
  // The free decision is listed first, so it is deleted before the other is refused; finding it
  // afterwards proves the rollback.
  EXPECT_FALSE(t.Refus([&] { s->SupprimerTableau(TCardinalDynArray{libre, nommee}, O::OOT_AnnulerSiErreur); }).isEmpty());
  EXPECT_TRUE(t.B.XiDecision()->ArticleExiste(libre)) << "rolled back with the refused one";
  EXPECT_TRUE(t.B.XiDecision()->ArticleExiste(nommee));
  // Declared outside the lambda so that the result can be examined once the call has ended.
  Ptr<IResultat> r;
  t.Stand.AppelDistant([&] { r = s->SupprimerTableau(TCardinalDynArray{libre, nommee}, O::OOT_ContinuerSiErreur); });
  EXPECT_TRUE(r) << "the refused one reported";
  EXPECT_FALSE(t.B.XiDecision()->ArticleExiste(libre));
  EXPECT_TRUE(t.B.XiDecision()->ArticleExiste(nommee));
  // Already deleted by the bulk call above, so this time the refusal is for a missing row.
  EXPECT_TRUE(t.Refus([&] { s->Supprimer(libre); }).contains("inexistant"));
}

}  // namespace service_appreciation_test
}  // namespace ks
