/*
 * Holds the mark encoding, the rounding helpers and the multi-line text functions to fixed
 * expected values. The table tests run each row through the functions under test, with
 * SCOPED_TRACE adding the row's input to a failure message, and some then check odd inputs such as
 * NaN, infinity or an empty text on their own. The tests share no state, so they can run in any
 * order or alone.
 */
#include "model/valeurs/ValeursNote.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/system/Mathematique.h"
#include "core/testing/Affichage.h"
#include "model/valeurs/Arrondis.h"
#include "model/valeurs/TexteMultiLigne.h"

namespace ks {
namespace {

// --- grading values ---------------------------------------------------------------------

TEST(ValeursNote, ReelEnValeurNoteEtRetour) {
  // Retour is the real read back from Valeur; it differs from Reel where hundredths were truncated
  // or carried, as 15.754 comes back as 15.75.
  struct Cas {
    double Reel;
    uint16_t Valeur;
    double Retour;
  };
  const Cas cas[] = {
      {12.5, 12 * 256 + 50, 12.5},
      {-2.5, 0x8000 | (2 * 256 + 50), -2.5},
      {0.29, 29, 0.29},                  // 28.999... + 0.01 gives 29
      {20.0, 20 * 256, 20.0},
      {0.0, 0, 0.0},
      {7.99995, 8 * 256, 8.0},           // 100 hundredths carry into the whole part
      {-1.99995, 0x8000 | (2 * 256), -2.0},
      {15.754, 15 * 256 + 75, 15.75},    // hundredths truncated
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Reel);
    const int16_t v = ReelEnValeurNote(c.Reel);
    EXPECT_EQ(uint16_t(v), c.Valeur);
    EXPECT_LT(CentiemesValeurNote(uint16_t(v)), 100);
    EXPECT_DOUBLE_EQ(ValeurNoteEnReel(v), c.Retour);
  }
  // A real that is not finite encodes as 0, the same bits as a mark of 0.00, and not as
  // ValeurNoteAucune.
  EXPECT_EQ(ReelEnValeurNote(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(ReelEnValeurNote(std::numeric_limits<double>::infinity()), 0);
}

TEST(ValeursNote, DiviserValeurNote) {
  struct Cas {
    int32_t Valeur;
    uint16_t Diviseur;
    int32_t Resultat;
  };
  // The remainder of the whole part is divided with the hundredths: 10.00 / 3 leaves 1, then (0 +
  // 100 + 1) / 3 = 33; 1.99 / 2 leaves 1, then (99 + 100 + 1) / 2 = 100, which carries.
  const Cas cas[] = {
      {20 * 256, 2, 2560},                 // 10.00: half of a scale of 20
      {15 * 256, 2, 1842},                 // 7.50
      {20 * 256, 0, 65534},                // no value
      {12 * 256 + 34, 1, 12 * 256 + 34},   // unchanged
      {256 + 99, 2, 256},                  // 1.99 / 2 = 0.995: 100 hundredths carry to 1.00
      {10 * 256, 3, 3 * 256 + 33},         // 3.33
      {20 * 256, 3, 6 * 256 + 67},         // 6.666 to the nearest
      {1, 2, 1},                           // 0.01 / 2 = 0.005, halves up
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Valeur);
    SCOPED_TRACE(c.Diviseur);
    const int32_t r = DiviserValeurNote(c.Valeur, c.Diviseur);
    EXPECT_EQ(r, c.Resultat);
    // The low byte of 65534 is 254, so the bound cannot hold for a divisor of 0.
    if (c.Diviseur != 0) {
      EXPECT_LT(CentiemesValeurNoteEntier(uint32_t(r)), 100);
    }
  }
}

// The encoding's reference values: a real and back, a division, and the
// test a mark passes against an assessment's maximum.
TEST(ValeursNote, VecteursDeLEncodage) {
  struct CasReel {
    double Reel;
    uint16_t Valeur;
  };
  // One byte each for whole part and hundredths: 0x1432 is 20 and 50; 0x8719 is the sign bit with
  // 7, then 25; 0x0C22 is 12 and 34.
  const CasReel reels[] = {
      {20.50, 0x1432},
      {-7.25, 0x8719},
      {12.345, 0x0C22},  // hundredths truncated
  };
  for (const CasReel& c : reels) {
    SCOPED_TRACE(c.Reel);
    EXPECT_EQ(uint16_t(ReelEnValeurNote(c.Reel)), c.Valeur);
  }
  struct CasDivision {
    uint16_t Valeur;
    uint16_t Diviseur;
    uint16_t Resultat;
  };
  const CasDivision divisions[] = {
      {15 * 256, 2, 0x0732},
      {101 * 256, 2, 0x3232},
      {0x1432, 3, 0x0653},
      {0x1432, 0, 0xFFFE},
  };
  for (const CasDivision& c : divisions) {
    SCOPED_TRACE(c.Valeur);
    SCOPED_TRACE(c.Diviseur);
    EXPECT_EQ(uint16_t(DiviserValeurNote(c.Valeur, c.Diviseur)), c.Resultat);
  }
  struct CasMaximum {
    uint16_t Note;
    uint16_t Maximum;
    bool AuDessus;
    bool BienFormee;
  };
  // 0x7F63 is 127.99, the highest well-formed mark without the sign bit; the maximum 0xFFFE has
  // 255 as its high byte, so even this mark stays below it.
  const CasMaximum maxima[] = {
      {0x1400, 0x1400, false, true},  // equal to the maximum
      {0x1401, 0x1400, true, true},   // one hundredth above
      {0x13FF, 0x1400, false, false}, // hundredths past 99: below by bytes, yet not a mark
      {0x1500, 0x1400, true, true},
      {0x8100, 0x1400, true, true},   // negative: its sign bit is in the high byte
      {0x0A00, 0x0A32, false, true},
      {0xFFFD, 0x0100, false, false}, // absent, whatever the maximum
      {0xFFF9, 0x0000, false, false}, // not handed in
      {0xFFFF, 0x1400, false, false}, // reserved
      {0x7F63, 0xFFFE, false, true},  // the no-mark code as maximum lets all through
      {0x0000, 0x0000, false, true},
  };
  for (const CasMaximum& c : maxima) {
    SCOPED_TRACE(c.Note);
    SCOPED_TRACE(c.Maximum);
    EXPECT_EQ(NoteAuDessusDuMaximum(c.Note, c.Maximum), c.AuDessus);
    EXPECT_EQ(EstNoteBienFormee(c.Note), c.BienFormee);
  }
}

TEST(ValeursNote, CodesSignesEtParties) {
  for (int16_t code = -7; code <= -1; ++code) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(EstValeurNote(code));
    EXPECT_EQ(SigneValeurNote(code), 0);
    EXPECT_EQ(ValeurNoteEnReel(code), 0.0);
  }
  EXPECT_EQ(ValeurNoteEnReel(int16_t(ValeurNoteAucune)), 0.0);
  // -8 is 0xFFF8, next to the codes: EstValeurNote accepts it, although its low byte of 248 would
  // fail EstNoteBienFormee.
  EXPECT_TRUE(EstValeurNote(-8));
  EXPECT_TRUE(EstValeurNote(0));
  EXPECT_EQ(SigneValeurNote(int16_t(0x8000 | 0x0232)), -1);
  EXPECT_EQ(SigneValeurNote(0x0232), 1);
  EXPECT_EQ(ValeurNoteNegative(0x0232), 0x8232);
  EXPECT_EQ(ValeurNoteAbsolue(0x8232), 0x0232);
  uint16_t v = 0;
  ComposerValeurNote(12, 50, v);
  EXPECT_EQ(v, 3122);
  uint16_t entier = 0, centiemes = 0;
  // 0x8232 is -2.50: its sign bit comes out with the whole part, as 0x82 rather than 2.
  DecomposerValeurNote(int16_t(0x8232), entier, centiemes);
  EXPECT_EQ(entier, 0x82);
  EXPECT_EQ(centiemes, 0x32);
  EXPECT_EQ(PartieEntiereValeurNote(3122), 12);
  EXPECT_EQ(CentiemesValeurNote(3122), 50);
  int32_t w = 0;
  // 300 would not fit in the single byte the 16-bit form gives the whole part.
  ComposerValeurNoteEntier(300, 5, w);
  EXPECT_EQ(w, 300 * 256 + 5);
  EXPECT_EQ(PartieEntiereValeurNoteEntier(uint32_t(w)), 300u);
  EXPECT_EQ(CentiemesValeurNoteEntier(uint32_t(w)), 5);
  EXPECT_DOUBLE_EQ(ValeurNoteNonSigneeEnReel(0xC832), 200.5);
}

TEST(ValeursNote, ComparerDoublesEtCotisation) {
  const double a = 1.5, b = 2.5;
  EXPECT_EQ(ComparerDoubles(&a, &b), -1);
  EXPECT_EQ(ComparerDoubles(&b, &a), 1);
  EXPECT_EQ(ComparerDoubles(&a, &a), 0);
  EXPECT_EQ(CotisationEnLibelle(TypeCotisation::TC_Sans), "");
  EXPECT_EQ(CotisationEnLibelle(TypeCotisation::TC_Oui), "Oui");
  EXPECT_EQ(CotisationEnLibelle(TypeCotisation::TC_Non), "Non");
  EXPECT_EQ(CotisationEnLibelle(TypeCotisation(7)), "");
}

// --- the four rounding rules ------------------------------------------------------------

TEST(Arrondis, LesQuatreReglesCoteACote) {
  // One x goes through three rules; the fourth, a comparison of two reals, has its own test below.
  struct Cas {
    double x;
    int32_t Pair;          // halves to even
    int32_t DemiSuperieur; // floor(x + 0.5)
    int32_t Marge;         // trunc(x + 0.01)
  };
  // -3.5 parts the rules: its even neighbour is -4, floor(-3.0) is -3, and the margin rule clamps
  // to 0. 28.999 + 0.01 reaches 29, while 0.6 + 0.01 stays under 1.
  const Cas cas[] = {
      {2.5, 2, 3, 2},   {3.5, 4, 4, 3},    {-2.5, -2, -2, 0}, {-3.5, -4, -3, 0},  {0.4, 0, 0, 0},
      {0.6, 1, 1, 0},   {28.999, 29, 29, 29}, {1.25, 1, 1, 1}, {99.995, 100, 100, 100}, {7.0, 7, 7, 7},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ArrondiPair(c.x), c.Pair);
    EXPECT_EQ(ArrondiDemiSuperieur(c.x), c.DemiSuperieur);
    EXPECT_EQ(TronqueAvecMarge(c.x), c.Marge);
  }
  EXPECT_EQ(ArrondiPair(1e300), MaxInt);
  EXPECT_THROW(ArrondiPair(std::numeric_limits<double>::quiet_NaN()), EOverflow);
  EXPECT_EQ(TronqueAvecMarge(std::numeric_limits<double>::quiet_NaN()), 0);
}

TEST(Arrondis, ToleranceDesDurees) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(ComparerAvecTolerance(1.0, 1.0 + 1e-13), 0);
  EXPECT_EQ(ComparerAvecTolerance(1.0, 1.0 + 1e-9), -1);
  // The tolerance is 1E-12 x 1E6 = 1E-6, which lies between the two gaps tried.
  EXPECT_EQ(ComparerAvecTolerance(1e6, 1e6 + 1e-7), 0);   // relative to the smaller magnitude
  EXPECT_EQ(ComparerAvecTolerance(1e6, 1e6 + 1e-5), -1);
  // The smaller magnitude is 0 and so is the relative part; the floor of 1E-12 still covers 5E-13.
  EXPECT_EQ(ComparerAvecTolerance(0.0, 5e-13), 0);        // absolute floor
  // Infinity minus infinity is NaN, so a test on the difference alone would miss this equality.
  EXPECT_EQ(ComparerAvecTolerance(inf, inf), 0);
  EXPECT_EQ(ComparerAvecTolerance(2.0, 1.0), 1);
}

// --- texts of several lines -------------------------------------------------------------

TEST(TexteMultiLigne, LesTroisFormes) {
  struct Cas {
    QString Texte;
    int32_t Forme;
    int32_t Ligne;
    QString Resultat;
    bool Tronque;
  };
  const Cas cas[] = {
      {"a\n\rb\r\nc\rd", 1, 0, "a|b|c|d", false},
      {"un\ndeux", 2, 0, "un", true},
      {"un\r\ndeux", 2, 0, "un", true},
      {"seul", 2, 0, "seul", false},
      {"un\rdeux\r\ntrois", 3, 1, "deux", false},
      {"un\rdeux\r\ntrois", 3, 2, "trois", false},
      {"un\rdeux\r\ntrois", 3, 3, "un\rdeux\r\ntrois", false},   // beyond the last line
      {"un\rdeux", 3, -1, "un\rdeux", false},                    // taken as unsigned
      {"un\ndeux", 7, 0, "un\ndeux", false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte.toStdString());
    SCOPED_TRACE(c.Forme);
    // Starts at the opposite of what is expected, so the test fails if the function leaves the
    // flag unwritten.
    bool tronque = !c.Tronque;
    QString resultat;
    TexteMultiLigne(c.Texte, c.Forme, tronque, resultat, QStringLiteral("|"), c.Ligne);
    EXPECT_EQ(resultat, c.Resultat);
    EXPECT_EQ(tronque, c.Tronque);
  }
  EXPECT_EQ(LignesTexte(""), QStringList());
  EXPECT_EQ(LignesTexte("a\r\n"), QStringList({"a"}));
  // The empty text between the two LF is a line of its own.
  EXPECT_EQ(LignesTexte("a\n\nb"), QStringList({"a", "", "b"}));
}

}  // namespace
}  // namespace ks
