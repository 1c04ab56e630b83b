/*
 * Checks the two duration formatters in both directions, the text of the reading error, and the
 * string-to-double table. The tests of hours and minutes run tables of cases and stream the text
 * of the failing case after the expectation. Durations are built and compared in minutes, so
 * expected values can be read directly although the type counts days.
 */
#include "importexport/engine/FormateursDuree.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/testing/Affichage.h"
#include "importexport/engine/AssociationStringDouble.h"

namespace ks {
namespace formateurs_duree_test {

TypeDuree Minutes(double ANombre) { return DureeEnMinutes(ANombre); }

TEST(FormateursDuree, HeuresEtMinutesEcrites) {
  const TFormateurDureeEnHeuresEtMinutes sansMinutes(QStringLiteral("h"), QString(), QStringLiteral("."));
  const TFormateurDureeEnHeuresEtMinutes avecMinutes(QStringLiteral("h"), QStringLiteral("mn"), QStringLiteral(" "));
  struct Cas {
    TypeDuree duree;
    QString attendu;
    QString attenduAvecMinutes;
  };
  // 999h59 and 1.000h00 stand on either side of the first grouping; 74.5 shows that rounding comes
  // before the split into hours, and 5 the padding to two digits.
  const Cas cas[] = {
      {Minutes(75), "1h15", "1h15mn"},
      {Minutes(5), "0h05", "0h05mn"},
      {Minutes(0), "0h00", "0h00mn"},
      {Minutes(-90), "- 1h30", "- 1h30mn"},
      {Minutes(74.5), "1h15", "1h15mn"},  // to the nearest minute, halves upwards
      {Minutes(1234567.0 * 60), "1.234.567h00", "1 234 567h00mn"},
      {Minutes(999.0 * 60 + 59), "999h59", "999h59mn"},
      {Minutes(1000.0 * 60), "1.000h00", "1 000h00mn"},
      {DureeNulle(), "", ""},
      {DureeInfinie(), "", ""},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(sansMinutes.DureeEnChaine(c.duree), c.attendu) << c.attendu.toStdString();
    EXPECT_EQ(avecMinutes.DureeEnChaine(c.duree), c.attenduAvecMinutes) << c.attendu.toStdString();
  }
}

TEST(FormateursDuree, HeuresEtMinutesLues) {
  const TFormateurDureeEnHeuresEtMinutes formateur(QStringLiteral("h"), QStringLiteral("mn"), QStringLiteral("."));
  struct Cas {
    QString texte;
    double minutes;
  };
  // "--1h" is positive because only a lone minus negates, "h5" has no number before its unit and
  // so 0 hours, and "1.234h" is 1234 * 60 = 74040 minutes.
  const Cas cas[] = {
      {"1h15", 75},   {"1 h 15", 75},  {"(1h15)", 75},    {" ( 1h15 ) ", 75}, {"45", 45},     {"2h", 120},
      {"-1h", -60},   {"--1h", 60},    {"+1h", 60},       {"- 1h30", -90},    {"1H15MN", 75}, {"15mn", 15},
      {"1.234h", 74040}, {"0h", 0},    {"h5", 5},
  };
  for (const Cas& c : cas) {
    TypeDuree duree;
    const Ptr<TErreurChaineEnDuree> erreur = formateur.TryChaineEnDuree(c.texte, duree);
    EXPECT_FALSE(erreur) << c.texte.toStdString() << ": " << (erreur ? erreur->GetMessage().toStdString() : "");
    EXPECT_EQ(DureeEnUnitesReel(duree, 1440), c.minutes) << c.texte.toStdString();
  }
}

TEST(FormateursDuree, TexteQuiNEstPasUneDuree) {
  const QString h = QStringLiteral("h");
  const TFormateurDureeEnHeuresEtMinutes avecMinutes(h, QStringLiteral("mn"), QStringLiteral("."));
  const TFormateurDureeEnHeuresEtMinutes sansMinutes(h, QString(), QStringLiteral("."));
  struct Cas {
    const TFormateurDureeEnHeuresEtMinutes& formateur;
    QString texte;
    QString message;
  };
  const QString debut = QStringLiteral("Impossible de convertir en durée la chaîne ");
  // Where the expected message ends after the quoted text, the error carries no detail: a part
  // given twice or out of order, nothing to read, or too many hours.
  const Cas cas[] = {
      {sansMinutes, "1h75", debut + "\"1h75\". Nombre de minutes incorrect \"75\"."},
      {avecMinutes, "1x15", debut + "\"1x15\". Unité inconnue \"x\", les unités connues sont \"h\" et \"mn\"."},
      {sansMinutes, "1x15", debut + "\"1x15\". Séparateur horaire inconnu \"x\" au lieu de \"h\"."},
      {sansMinutes, "1:15", debut + "\"1:15\". Séparateur horaire inconnu \":\" au lieu de \"h\"."},
      {sansMinutes, "15 1h", debut + "\"15 1h\"."},  // hours after minutes
      {sansMinutes, "1h2h", debut + "\"1h2h\"."},
      {sansMinutes, "10 20", debut + "\"10 20\"."},
      {sansMinutes, "1h) 2", debut + "\"1h) 2\". Caractère inattendu \")\" après \"1h\"."},
      {sansMinutes, "1.5", debut + "\"1.5\". Caractère inattendu \".\" après \"1\"."},
      {sansMinutes, "", debut + "\"\"."},
      {sansMinutes, " ( - ", debut + "\" ( - \"."},
      {sansMinutes, "99999999999h", debut + "\"99999999999h\"."},
  };
  for (const Cas& c : cas) {
    // Starts from a valid value, so that the NaN seen below can only come from the reading.
    TypeDuree duree = Minutes(1);
    const Ptr<TErreurChaineEnDuree> erreur = c.formateur.TryChaineEnDuree(c.texte, duree);
    ASSERT_TRUE(erreur) << c.texte.toStdString();
    EXPECT_EQ(erreur->GetMessage(), c.message);
    EXPECT_TRUE(erreur->EstErreur());
    EXPECT_TRUE(duree.EstNAN()) << c.texte.toStdString();
  }
}

TEST(FormateursDuree, UneDureeEcriteSeRelitALaMinute) {
  const TFormateurDureeEnHeuresEtMinutes formateurs[] = {
      {QStringLiteral("h"), QString(), QStringLiteral(".")},
      {QStringLiteral("h"), QStringLiteral("mn"), QStringLiteral(" ")},
      {QStringLiteral("H"), QStringLiteral("min"), QString()},
  };
  for (const auto& formateur : formateurs) {
    // 123456789 minutes are 2057613 hours and 9 minutes, which takes two separators, and -60000 is
    // -1000 hours, a sign together with grouping. The values are whole minutes because writing
    // rounds to the minute.
    for (double minutes : {0.0, 1.0, 59.0, 60.0, 75.0, -75.0, 1439.0, 123456789.0, -60000.0}) {
      TypeDuree relue;
      const QString texte = formateur.DureeEnChaine(Minutes(minutes));
      EXPECT_FALSE(formateur.TryChaineEnDuree(texte, relue)) << texte.toStdString();
      // The minutes go through a division and a product by 1440, so the comparison allows a few
      // units in the last place.
      EXPECT_DOUBLE_EQ(DureeEnUnitesReel(relue, 1440), minutes) << texte.toStdString();
    }
  }
}

TEST(FormateursDuree, HeuresDecimales) {
  // The user's settings: French, decimal comma.
  const TFormateurDureeEnNombreDecimalDHeures formateur;
  EXPECT_EQ(formateur.DureeEnChaine(Minutes(90)), "1,50");
  // 20 minutes are a third of an hour, so two decimals lose part of it: "0,33" would read back as
  // 19.8 minutes.
  EXPECT_EQ(formateur.DureeEnChaine(Minutes(20)), "0,33");
  EXPECT_EQ(formateur.DureeEnChaine(Minutes(-45)), "-0,75");
  EXPECT_EQ(formateur.DureeEnChaine(DureeNulle()), "");
  EXPECT_EQ(formateur.DureeEnChaine(DureeInfinie()), "");

  TypeDuree duree;
  EXPECT_FALSE(formateur.TryChaineEnDuree(QStringLiteral("1,5"), duree));
  EXPECT_EQ(DureeEnUnitesReel(duree, 1440), 90);
  // duree still holds the 90 minutes of the reading above, so the NaN below shows that a failure
  // overwrites an earlier result.
  const Ptr<TErreurChaineEnDuree> erreur = formateur.TryChaineEnDuree(QStringLiteral("1h30"), duree);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "Impossible de convertir en durée la chaîne \"1h30\".");
  EXPECT_TRUE(duree.EstNAN());
}

TEST(FormateursDuree, ErreurAvecDetailFormate) {
  // The two extra arguments choose the constructor template, which formats the detail before
  // handing it to the two-string constructor.
  const auto erreur = Nouveau<TErreurChaineEnDuree>(QStringLiteral("2h99"), QStringLiteral("Nombre %d, unité %s."), 99,
                                                    QStringLiteral("h"));
  EXPECT_EQ(erreur->GetMessage(), "Impossible de convertir en durée la chaîne \"2h99\". Nombre 99, unité h.");
}

TEST(AssociationStringDouble, ValeursEtParcoursDesValeursDistinctes) {
  Detenu<TAssociationStringDouble> table = NouveauDetenu<TAssociationStringDouble>(-1.0);
  EXPECT_EQ(table->GetValeur(QStringLiteral("absente")), -1.0);
  // 7 is neither the default nor a stored value: finding it again shows that an empty table leaves
  // the argument alone.
  double valeur = 7;
  EXPECT_FALSE(table->PremiereValeur(valeur));
  EXPECT_EQ(valeur, 7);

  // Key order (code units, case first): "B" < "a" < "b" < "c" < "d".
  table->SetValeur(QStringLiteral("c"), 1.0);
  table->SetValeur(QStringLiteral("a"), 1.0);
  table->SetValeur(QStringLiteral("b"), 2.0);
  table->SetValeur(QStringLiteral("d"), 2.0);
  table->SetValeur(QStringLiteral("B"), 3.0);
  EXPECT_EQ(table->GetValeur(QStringLiteral("b")), 2.0);
  EXPECT_TRUE(table->Existe(QStringLiteral("B")));
  EXPECT_FALSE(table->Existe(QStringLiteral("A")));

  std::vector<double> distinctes;
  for (bool encore = table->PremiereValeur(valeur); encore; encore = table->ValeurSuivante(valeur))
    distinctes.push_back(valeur);
  // Only neighbours in key order with equal values are merged. The order B, a, b, c, d gives 3, 1,
  // 2, 1, 2, where 1 and 2 return because another value lies between.
  EXPECT_EQ(distinctes, (std::vector<double>{3.0, 1.0, 2.0, 1.0, 2.0}));

  table->SetValeur(QStringLiteral("b"), 1.0);  // a, b, c now 1: one value
  distinctes.clear();
  for (bool encore = table->PremiereValeur(valeur); encore; encore = table->ValeurSuivante(valeur))
    distinctes.push_back(valeur);
  EXPECT_EQ(distinctes, (std::vector<double>{3.0, 1.0, 2.0}));

  // Emptying drops the keys but keeps the default of -1.0.
  table->Vider();
  EXPECT_EQ(table->NbCles(), 0);
  EXPECT_EQ(table->GetValeur(QStringLiteral("a")), -1.0);
}

}  // namespace formateurs_duree_test
}  // namespace ks
