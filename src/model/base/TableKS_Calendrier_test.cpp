/*
 * Checks calendars, the periods attached to them and the public holidays, along with the
 * references that tie the first two together. Each test starts from its own BaseCalendriers and
 * creates rows through its helpers, where a refused row shows as an exception. The expectations
 * then cover unique names, ranks and start dates, the order in which the indexes give rows back,
 * and what may be deleted. Rows must be created from the referenced side first: a user copy before
 * the calendar it owns, a calendar before its periods.
 */
#include "model/tables/TableKS_Calendrier.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_Periode.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// The three table pointers are initialised from the base, which therefore has to stay the first
// member.
struct BaseCalendriers {
  test::TBaseKSTest base;
  TXiCalendrier* calendriers = base->XiCalendrier();
  TXiPeriode* periodes = base->XiPeriode();
  TXiJourFerie* feries = base->XiJourFerie();

  uint32_t Calendrier(const QString& ALibelle, bool AParDefaut = false) {
    return test::TBaseKSTest::CreerDepuisDefauts(calendriers, [&](TypeCalendrier& c) {
      c.Libelle = ALibelle;
      c.EstParDefaut = AParDefaut;
    });
  }
  uint32_t Periode(uint32_t ACalendrier, const QString& ALibelle, uint32_t AOrdre) {
    return test::TBaseKSTest::CreerDepuisDefauts(periodes, [&](TypePeriode& p) {
      p.NumeroCalendrier = ACalendrier;
      p.Libelle = ALibelle;
      p.Ordre = AOrdre;
    });
  }
  // The article is built directly, without the new-row defaults used by the two helpers above.
  // Both bounds are converted from QDate to the date type of the table.
  uint32_t Ferie(QDate ADebut, QDate AFin) {
    TypeJourFerie f{.DateDebut = EncodeDate(ADebut.year(), ADebut.month(), ADebut.day()),
                    .DateFin = EncodeDate(AFin.year(), AFin.month(), AFin.day())};
    return feries->CreerArticle(f);
  }
};

TEST(TableKS_Calendrier, UnNouveauCalendrierAppartientAuConnecteEtNEstPasParDefaut) {
  BaseCalendriers b;
  TypeCopieUtilisateur u{.NoOriginal = 5, .Nom = "Durand"};
  const uint32_t copie = b.base->XiCopieUtilisateur()->CreerArticle(u);
  // The connected user is known by its original number, 5, while the owner of a calendar is the
  // number of the row copying that user. The copy must exist before the initialisation, which
  // finds it from the 5.
  b.base.Gestion->UtilisateurConnecte = 5;
  TypeCalendrier c{.Libelle = "reste", .EstParDefaut = true};
  b.calendriers->InitialiserNouvelArticle(c);
  EXPECT_EQ(c.Libelle, "");
  EXPECT_EQ(c.EstParDefaut.Octet, 0);
  EXPECT_EQ(c.Proprietaire, copie);
  // No owner is given here: it comes from the new-row defaults, which is why the lookup by owner
  // finds this calendar.
  const uint32_t annee = b.Calendrier("Année");
  EXPECT_EQ(b.calendriers->IdentsParProprietaire(copie), TCardinalDynArray({annee}));
  EXPECT_EQ(b.calendriers->NumeroParLibelle("année"), annee);
  EXPECT_EQ(b.calendriers->NumeroParLibelle("Semestres"), 0u);
  EXPECT_THROW(b.Calendrier("ANNÉE"), EExceptionCreationImpossible);

  // A lost owner is set to none by the verifier; the calendar stays.
  const TSchemaTable& schema = TXiCalendrier_Base::Schema();
  ASSERT_EQ(schema.Correcteurs.size(), 1u);
  EXPECT_EQ(schema.Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
}

// The default calendar cannot be deleted; another can, once no period points to it.
TEST(TableKS_Calendrier, LeCalendrierParDefautNEstPasSupprimable) {
  BaseCalendriers b;
  const uint32_t semestres = b.Calendrier("Semestres");
  EXPECT_EQ(b.calendriers->NumeroCalendrierParDefaut(), 0u);
  EXPECT_TRUE(b.calendriers->ArticleSupprimable(semestres));
  const uint32_t trimestres = b.Calendrier("Trimestres", true);
  EXPECT_EQ(b.calendriers->NumeroCalendrierParDefaut(), trimestres);
  EXPECT_FALSE(b.calendriers->ArticleSupprimable(trimestres));
  EXPECT_TRUE(b.calendriers->ArticleModifiable(trimestres));
  EXPECT_TRUE(b.calendriers->ArticleSupprimable(semestres));
  // An unknown number counts as deletable here, since only the default calendar is held back.
  EXPECT_TRUE(b.calendriers->ArticleSupprimable(99));

  // A stray byte in EstParDefaut makes a default calendar too.
  TypeCalendrier c = b.calendriers->Lire(trimestres);
  // The flag is taken from the first calendar before the second receives it, so the two never
  // carry it together.
  c.EstParDefaut = false;
  ASSERT_TRUE(b.calendriers->ModifierArticle(trimestres, c));
  c = b.calendriers->Lire(semestres);
  c.EstParDefaut = Boolean::DepuisOctet(3);
  b.calendriers->MettreAJour(semestres, c);
  EXPECT_EQ(b.calendriers->NumeroCalendrierParDefaut(), semestres);

  // This calendar is no longer the default one, so the refusal below is due to the period alone,
  // and removing that period is enough to lift it.
  const uint32_t s1 = b.Periode(trimestres, "T1", 1);
  EXPECT_THROW(b.calendriers->SupprimerArticle(trimestres), EExceptionReferencementArticleSurSuppression);
  b.periodes->SupprimerArticle(s1);
  EXPECT_NO_THROW(b.calendriers->SupprimerArticle(trimestres));
}

// Names and ranks are unique within a calendar; two calendars may each have
// a period named alike. Periods of a calendar come by rank.
TEST(TableKS_Periode, NomEtRangUniquesDansLeCalendrier) {
  BaseCalendriers b;
  const uint32_t semestres = b.Calendrier("Semestres"), trimestres = b.Calendrier("Trimestres");
  // Rank 2 is created before rank 1, so the list {s1, s2} expected below cannot be mere creation
  // order.
  const uint32_t s2 = b.Periode(semestres, "Semestre 2", 2);
  const uint32_t s1 = b.Periode(semestres, "Semestre 1", 1);
  // Rank 3 is free here and the name "Semestre 3" is free in the next line, so each refusal tests
  // one of the two unique keys by itself.
  EXPECT_THROW(b.Periode(semestres, "SEMESTRE 1", 3), EExceptionCreationImpossible);
  EXPECT_THROW(b.Periode(semestres, "Semestre 3", 2), EExceptionCreationImpossible);
  const uint32_t t1 = b.Periode(trimestres, "Semestre 1", 1);
  EXPECT_EQ(b.periodes->IdentsParCalendrier(semestres), TCardinalDynArray({s1, s2}));
  EXPECT_EQ(b.periodes->IdentsParCalendrier(trimestres), TCardinalDynArray({t1}));
  EXPECT_EQ(b.periodes->NumeroParCalendrierEtLibelle(trimestres, "semestre 1"), t1);
  EXPECT_EQ(b.periodes->NumeroParCalendrierEtOrdre(semestres, 2), s2);
  EXPECT_EQ(b.periodes->NumeroParCalendrierEtOrdre(trimestres, 2), 0u);

  TypePeriode p;
  b.periodes->InitialiserNouvelArticle(p);
  EXPECT_EQ(p.Couleur, 8421504);
  EXPECT_EQ(p.NumeroCalendrier, 0u);
  EXPECT_TRUE(p.Domaine.EstVide());
  // The calendar is a reference, zero allowed.
  EXPECT_NE(b.Periode(0, "Hors calendrier", 0), 0u);
  // Zero means no calendar, but any other number must name an existing one, and 77 does not.
  EXPECT_THROW(b.Periode(77, "Perdu", 0), EExceptionReferencementInvalide);
  const TSchemaTable& schema = TXiPeriode_Base::Schema();
  ASSERT_EQ(schema.Correcteurs.size(), 1u);
  // A period that has lost its calendar is corrected by deletion, whereas a calendar that has lost
  // its owner is kept.
  EXPECT_EQ(schema.Correcteurs[0].Correction, TypeCorrectionSchema::ccSuppression);
}

// Holidays are read in DateDebut order; two cannot start on the same date.
TEST(TableKS_JourFerie, LesDatesDeDebutSontUniques) {
  BaseCalendriers b;
  const uint32_t noel = b.Ferie(QDate(2024, 12, 23), QDate(2025, 1, 3));
  const uint32_t toussaint = b.Ferie(QDate(2024, 10, 28), QDate(2024, 11, 1));
  // The end date differs from that of the first holiday, so the shared start date alone causes the
  // refusal.
  EXPECT_THROW(b.Ferie(QDate(2024, 12, 23), QDate(2024, 12, 24)), EExceptionCreationImpossible);
  // A holiday of a single day has equal bounds, and this is accepted.
  const uint32_t armistice = b.Ferie(QDate(2024, 11, 11), QDate(2024, 11, 11));
  // Created as December, October, November, but read by start date: 28 October, 11 November, 23
  // December. The end dates, 1 November, 11 November and 3 January, give the same order in the
  // second index.
  EXPECT_EQ(b.feries->IndexDateDebut()->TousLesNumeros(), TCardinalDynArray({toussaint, armistice, noel}));
  EXPECT_EQ(b.feries->IndexDateFin()->TousLesNumeros(), TCardinalDynArray({toussaint, armistice, noel}));
}

}  // namespace
}  // namespace ks
