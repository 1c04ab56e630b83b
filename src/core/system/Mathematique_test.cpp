/*
 * Checks the clock, the terminating flag, saturating integers, roundings, checksums, bit sets,
 * GUIDs, narrowing of extended reals and the timed wait. Most tests walk a table of inputs and
 * expected answers. The clock and the flag are shared by the whole process, so the tests that
 * install a clock or raise the flag hold a RestaurationHorloge. The wait tests move a THorlogeTest
 * from callbacks of the event loop, so their time advances only while the wait handles events.
 */
#include "core/system/Mathematique.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/system/Horloge.h"
#include "core/testing/SystemeTest.h"

namespace ks {
namespace {

using test::THorlogeTest;

// Puts back the system clock and the terminating flag, whatever the test did.
class RestaurationHorloge {
 public:
  // Being a destructor, it also runs when an ASSERT returns early or an exception leaves the test,
  // so no later test meets a clock that lived on this one's stack.
  ~RestaurationHorloge() {
    DefinirHorloge(nullptr);
    DefinirApplicationEnTerminaison(false);
  }
};

// ---------------------------------------------------------------------------
// Horloge

TEST(Horloge, UneHorlogeInstalleeRemplaceCelleDuSystemeJusquANullptr) {
  RestaurationHorloge restauration;
  // Taken before any replacement, to show below that nullptr brings back the very same object.
  IHorloge* systeme = &Horloge();
  THorlogeTest test;
  test.FTicks = 1234;

  DefinirHorloge(&test);
  EXPECT_EQ(&Horloge(), &test);
  EXPECT_EQ(Horloge().Ticks(), 1234u);
  EXPECT_EQ(Horloge().Maintenant(), test.FMaintenant);

  DefinirHorloge(nullptr);
  EXPECT_EQ(&Horloge(), systeme);
}

TEST(Horloge, LHorlogeDuSystemeCompteLesMillisecondesDUneHorlogeMonotone) {
  using namespace std::chrono;
  auto ms = [] { return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count()); };
  const uint32_t avant = ms();
  // Read between two reference reads, so no tolerance is needed. With avant 0xFFFFFFFE, ticks 1
  // and apres 3, the differences compared are 3 and 5, although ticks is the smaller plain number.
  const uint32_t ticks = Horloge().Ticks();
  const uint32_t apres = ms();
  // Compared modulo 2^32: the counter may wrap between two reads.
  EXPECT_LE(uint32_t(ticks - avant), uint32_t(apres - avant));
  EXPECT_EQ(Horloge().Maintenant().timeSpec(), Qt::LocalTime);
}

TEST(Horloge, LHeureLocaleDuSystemeSuitLeFuseauHoraireEnVigueur) {
  // POSIX zone texts: no dependence on the installed time-zone files.
  // Offsets east and west, half hours, daylight saving on either side.
  const char* const fuseaux[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3", "NST3:30NDT,M3.2.0,M11.1.0",
                                 "IST-5:30", "AEST-10AEDT,M10.1.0,M4.1.0/3", "<-12>12"};
  const char* avant = std::getenv("TZ");
  // Copied because setenv may invalidate the text getenv returned; afterwards the pointer serves
  // only to tell whether TZ was set.
  const std::string tzAvant = avant ? avant : "";
  for (const char* fuseau : fuseaux) {
    setenv("TZ", fuseau, 1);
    // Follows each change of TZ, and the restoring one after the loop, so that the system clock is
    // put in place again under the zone in force.
    DefinirHorloge(nullptr);
    const int64_t rapide = Horloge().MillisecondesLocales();
    // The same figure through QDateTime (the clock's own default way); the
    // two reads are microseconds apart, the offsets at least half an hour.
    THorlogeTest lente;
    lente.FMaintenant = QDateTime::currentDateTime();
    // The qualified name bypasses virtual dispatch: the base class's own computation runs,
    // whatever THorlogeTest may override.
    const int64_t attendu = lente.IHorloge::MillisecondesLocales();
    EXPECT_LT(std::llabs(rapide - attendu), 60'000) << fuseau;
  }
  // An absent TZ is removed rather than set to an empty text, because an empty TZ does not select
  // the system's default zone.
  if (avant) setenv("TZ", tzAvant.c_str(), 1); else unsetenv("TZ");
  DefinirHorloge(nullptr);
}

TEST(Horloge, LIndicateurDeTerminaisonSeLeveEtSeBaisse) {
  RestaurationHorloge restauration;
  // Holds only if earlier tests lowered the flag again, which is what the guard is for.
  EXPECT_FALSE(ApplicationEnTerminaison());
  DefinirApplicationEnTerminaison(true);
  EXPECT_TRUE(ApplicationEnTerminaison());
  DefinirApplicationEnTerminaison(false);
  EXPECT_FALSE(ApplicationEnTerminaison());
}

// ---------------------------------------------------------------------------
// Integers

TEST(Mathematique, IncrementerSansDebordementSatureAuxInfinis) {
  // Reponse is not a plain overflow flag: saturating upwards answers false, while a negative
  // overflow, an infinite negative increment or a result already at minus infinity answers true.
  // The INT32_MIN row shows a value below -MaxInt added as an ordinary number.
  struct Cas {
    int32_t Resultat, Increment, Attendu;
    bool Reponse;
  };
  const Cas cas[] = {
      {5, 7, 12, false},
      {-5, 3, -2, false},
      {10, -30, -20, false},
      {-10, -20, -30, false},
      {0, INT32_MIN, INT32_MIN, false},
      // Positive overflow, and a sum landing exactly on plus infinity.
      {MaxInt - 647, 1000, MaxInt, false},
      {MaxInt - 10, 10, MaxInt, false},
      // Negative overflow: the lowest finite value, answered true.
      {-(MaxInt - 647), -1000, -MaxInt + 1, true},
      {-MaxInt + 10, -10, -MaxInt + 1, true},
      {-MaxInt + 10, -9, -MaxInt + 1, false},
      // An infinite increment replaces the result.
      {5, -MaxInt, -MaxInt, true},
      {-5, MaxInt, MaxInt, false},
      // An infinite result stays.
      {-MaxInt, 10, -MaxInt, true},
      {MaxInt, -10, MaxInt, false},
      {MaxInt, -MaxInt, MaxInt, false},
  };
  for (const Cas& c : cas) {
    // The function changes its first argument in place; the copy keeps the row intact for the
    // messages.
    int32_t r = c.Resultat;
    const bool reponse = TMethodesMathematique::IncrementerSansDebordement(r, c.Increment);
    EXPECT_EQ(r, c.Attendu) << c.Resultat << " + " << c.Increment;
    EXPECT_EQ(reponse, c.Reponse) << c.Resultat << " + " << c.Increment;
  }
}

// -0.5 gives -1, so this is a floor and not a truncation. The bounds are symmetrical: the floor of
// -2147483647.5 would be INT32_MIN, yet -MaxInt is expected.
TEST(Mathematique, PartieEntiereArrondiVersMoinsLInfiniEtBorne) {
  const double infini = std::numeric_limits<double>::infinity();
  const struct {
    double Reel;
    int32_t Attendu;
  } cas[] = {
      {-0.5, -1},
      {3.0, 3},
      {2.7, 2},
      {2147483647.0, MaxInt},
      {-2147483647.0, -MaxInt},
      {2147483647.5, MaxInt},
      {-2147483647.5, -MaxInt},
      {1e12, MaxInt},
      {-1e12, -MaxInt},
      {infini, MaxInt},
      {-infini, -MaxInt},
  };
  for (const auto& c : cas) EXPECT_EQ(TMethodesMathematique::PartieEntiere(c.Reel), c.Attendu) << c.Reel;
}

// NaN lies on neither side, so there is no bound to saturate to, unlike the infinities.
TEST(Mathematique, PartieEntiereRefuseNaN) {
  EXPECT_THROW(TMethodesMathematique::PartieEntiere(std::numeric_limits<double>::quiet_NaN()), EOverflow);
}

// Halves go towards plus infinity: 2.5 gives 3 and -2.5 gives -2. That matches neither std::round,
// which gives -3 for the second, nor rounding to even, which gives 2 for the first.
TEST(Mathematique, ReelEnEntierSuitLeTypeDArrondi) {
  using enum TypeArrondi;
  const struct {
    TypeArrondi Arrondi;
    double Reel;
    int32_t Attendu;
  } cas[] = {
      {ArrondiAuPlusProche, 2.5, 3},   {ArrondiAuPlusProche, -2.5, -2}, {ArrondiAuPlusProche, 2.4, 2},
      {ArrondiAuPlusProche, -2.6, -3}, {ArrondiParExces, 2.1, 3},       {ArrondiParExces, -2.1, -2},
      {ArrondiParExces, 3.0, 3},       {ArrondiParDefaut, -2.1, -3},    {ArrondiParDefaut, 2.9, 2},
      {ArrondiParExces, 1e12, MaxInt}, {ArrondiParExces, -1e12, -MaxInt},
  };
  for (const auto& c : cas)
    EXPECT_EQ(TMethodesMathematique::ReelEnEntier(c.Arrondi, c.Reel), c.Attendu)
        << int(c.Arrondi) << " " << c.Reel;
}

TEST(Mathematique, TypeArrondiEstDecritSurUnOctet) {
  const TTypeInfo* t = TypeInfo<TypeArrondi>();
  EXPECT_EQ(t->Kind, TTypeKind::tkEnumeration);
  EXPECT_EQ(t->Taille, sizeof(TypeArrondi));
  EXPECT_EQ(t->TailleOrdinal(), 1);
  // The comparison covers the order as well as the spelling, so a name moved in the description
  // fails too.
  EXPECT_EQ(t->NomsEnum, (QStringList{"ArrondiParDefaut", "ArrondiAuPlusProche", "ArrondiParExces"}));
}

// ---------------------------------------------------------------------------
// Checksums

TEST(Mathematique, CrcDesValeursDeControle) {
  const char chiffres[] = "123456789";
  // Taille is signed here: a negative size counts as empty and gives 0, like the null row. The
  // 32-bit value for the digits is not the 0xCBF43926 of the usual CRC-32, so a library routine
  // cannot simply be swapped in.
  const struct {
    const void* Octets;
    int32_t Taille;
    uint16_t Crc16;
    uint32_t Crc32;
  } cas[] = {
      {chiffres, 9, 0xBB3D, 0x2DFD2D88},
      {nullptr, 0, 0, 0},
      {chiffres, -1, 0, 0},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(TMethodesMathematique::Crc16(c.Octets, c.Taille), c.Crc16) << c.Taille;
    EXPECT_EQ(TMethodesMathematique::Crc32(c.Octets, c.Taille), c.Crc32) << c.Taille;
  }
}

TEST(Mathematique, Crc32SuiteContinueLeCalculAToutePointDeCoupe) {
  const char chiffres[] = "123456789";
  // Both ends are included: a cut at 0 starts from the checksum of nothing, and a cut at 9
  // continues over no bytes, which must leave the value unchanged.
  for (int coupe = 0; coupe <= 9; ++coupe)
    EXPECT_EQ(TMethodesMathematique::Crc32Suite(TMethodesMathematique::Crc32(chiffres, coupe), chiffres + coupe, 9 - coupe),
              0x2DFD2D88u)
        << coupe;
}

// The check value and the iSCSI vectors (32 bytes of 0, of 0xFF, 0 to 31),
// whole and carried on from every cut point.
TEST(Mathematique, Crc32cDesVecteursDeControleAToutPointDeCoupe) {
  uint8_t zeros[32] = {}, uns[32], croissants[32];
  for (int i = 0; i < 32; ++i) uns[i] = 0xFF, croissants[i] = uint8_t(i);
  const struct {
    const void* Octets;
    std::size_t Taille;
    uint32_t Crc;
  } cas[] = {{"123456789", 9, 0xE3069283}, {zeros, 32, 0x8A9136AA}, {uns, 32, 0x62A8AB43},
             {croissants, 32, 0x46DD794E}, {nullptr, 0, 0}};
  for (const auto& c : cas) {
    // The null row makes one pass, with a cut of 0, so the pointer is only ever moved by zero.
    for (std::size_t coupe = 0; coupe <= c.Taille; ++coupe) {
      const auto* octets = static_cast<const uint8_t*>(c.Octets);
      // The running value is the first argument, 0 to begin. The inner result is handed on as it
      // is: a caller inverts nothing between pieces.
      EXPECT_EQ(TMethodesMathematique::Crc32c(TMethodesMathematique::Crc32c(0, octets, coupe), octets + coupe,
                                              c.Taille - coupe),
                c.Crc)
          << c.Taille << " " << coupe;
    }
  }
}

TEST(Mathematique, Crc32DUnTexteCouvreSesOctetsUtf16PetitBoutistes) {
  // Six bytes are summed, 61 00 62 00 63 00, so the result differs from that of the three-byte
  // char text.
  EXPECT_EQ(TMethodesMathematique::Crc32(QStringLiteral("abc")), 0x1C57DB13u);
  EXPECT_EQ(TMethodesMathematique::Crc32(QString()), 0u);
  // Characters with a non-zero high byte: low byte first.
  const uint8_t octets[] = {0xE9, 0x00, 0xAC, 0x20};
  EXPECT_EQ(TMethodesMathematique::Crc32(QStringLiteral(u"é€")), TMethodesMathematique::Crc32(octets, 4));
}

// ---------------------------------------------------------------------------
// Bit sets

TEST(Mathematique, BitSetNumeroteLesBitsMotParMot) {
  uint32_t ensemble[3] = {};
  // Bit 33 falls in word 33 / 32 = 1, at position 33 % 32 = 1, hence the mask 0x2.
  TMethodesBitSet::IncludeBit(33, ensemble);
  EXPECT_EQ(ensemble[0], 0u);
  EXPECT_EQ(ensemble[1], 0x2u);
  EXPECT_EQ(ensemble[2], 0u);
  TMethodesBitSet::IncludeBit(0, ensemble);
  TMethodesBitSet::IncludeBit(31, ensemble);
  EXPECT_EQ(ensemble[0], 0x80000001u);

  for (uint16_t bit : {0, 31, 33}) EXPECT_TRUE(TMethodesBitSet::BitIsIncluded(bit, ensemble)) << bit;
  // Neighbours of the bits set, on both sides of the word boundary, then 65: it has the position
  // of bit 33 but in word 2, so a lookup that mixed up the words would show.
  for (uint16_t bit : {1, 30, 32, 34, 65}) EXPECT_FALSE(TMethodesBitSet::BitIsIncluded(bit, ensemble)) << bit;
}

TEST(Mathematique, BitSetAtteintLeBit65535) {
  // 2048 zeroed words, just enough for every uint16_t number. The functions get a bare pointer, so
  // the caller must provide the word of the highest bit it uses.
  std::vector<uint32_t> ensemble(65536 / 32);
  TMethodesBitSet::IncludeBit(65535, ensemble.data());
  EXPECT_EQ(ensemble.back(), 0x80000000u);
  EXPECT_TRUE(TMethodesBitSet::BitIsIncluded(65535, ensemble.data()));
  EXPECT_FALSE(TMethodesBitSet::BitIsIncluded(65534, ensemble.data()));
}

// ---------------------------------------------------------------------------
// GUIDs

TEST(Mathematique, LesGUIDCreesSontNouveauxEtSeRelisent) {
  const TGUID a = TQSFactoryGUID::CreateTGUID();
  const TGUID b = TQSFactoryGUID::CreateTGUID();
  EXPECT_FALSE(a.EstNul());
  EXPECT_NE(a, b);

  const QString texte = TQSFactoryGUID::CreateGUID();
  // 32 hexadecimal digits, 4 hyphens and 2 braces.
  EXPECT_EQ(texte.size(), 38);
  EXPECT_TRUE(texte.startsWith('{') && texte.endsWith('}')) << texte.toStdString();
  EXPECT_EQ(texte, texte.toUpper());
  TGUID relu;
  // ASSERT, because the checks after it mean nothing if relu was not filled.
  ASSERT_TRUE(TGUID::Analyser(texte, relu)) << texte.toStdString();
  EXPECT_FALSE(relu.EstNul());
  EXPECT_EQ(relu.ToString(), texte);
}

// ---------------------------------------------------------------------------
// Narrowing of extended reals

TEST(Mathematique, ExtendedSeRetrecitSansRefuserLesValeursInexactes) {
  // 0.1 has no exact binary form: losing digits must round, not raise.
  EXPECT_EQ(ExtendedEnSingle(0.1L), 0.1f);
  EXPECT_EQ(ExtendedEnDouble(0.1L), 0.1);
  // The largest finite values are themselves accepted, with either sign; the next test takes
  // values beyond them.
  EXPECT_EQ(ExtendedEnSingle(Extended(std::numeric_limits<float>::max())), std::numeric_limits<float>::max());
  EXPECT_EQ(ExtendedEnSingle(-Extended(std::numeric_limits<float>::max())), -std::numeric_limits<float>::max());
  EXPECT_EQ(ExtendedEnDouble(Extended(std::numeric_limits<double>::max())), std::numeric_limits<double>::max());
  EXPECT_EQ(ExtendedEnDouble(1e39L), 1e39);
  // Below the smallest normal: an underflow, not refused.
  EXPECT_EQ(ExtendedEnSingle(1e-50L), 0.0f);
}

TEST(Mathematique, ExtendedHorsDePorteeOuNonFiniLeveEOverflow) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended infini = std::numeric_limits<Extended>::infinity();
  for (Extended v : {1e39L, -1e39L, nan, infini, -infini})
    EXPECT_THROW(ExtendedEnSingle(v), EOverflow) << double(v);
  for (Extended v : {1e309L, -1e309L, nan, infini, -infini})
    EXPECT_THROW(ExtendedEnDouble(v), EOverflow);

  // EXPECT_THROW does not hand over the exception, so it is raised once more to look at its
  // message and class. The loop above has already required this value to throw.
  try {
    ExtendedEnSingle(1e39L);
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Débordement de virgule flottante"));
    EXPECT_TRUE(e.InheritsFrom(Exception::Class()));
  }
}

// ---------------------------------------------------------------------------
// Delays

TEST(Mathematique, DelaiNonEcouleCompteModulo2Puissance32) {
  // From 0xFFFFFF00 to 0x10 the unsigned difference is 0x110. A delay of 0x110 is still running,
  // since the limit itself is included, and one of 0x100 is over. A delay of 0 means no limit and
  // answers true even after 0x7FFFFFFF ticks.
  const struct {
    uint32_t Maintenant, Debut, Delai;
    bool Attendu;
  } cas[] = {
      {100, 0, 100, true},
      {101, 0, 100, false},
      {0x00000010, 0xFFFFFF00, 0x120, true},
      {0x00000010, 0xFFFFFF00, 0x110, true},
      {0x00000010, 0xFFFFFF00, 0x100, false},
      {0x00000010, 0xFFFFFF00, 0, true},
      {0x7FFFFFFF, 0, 0, true},
  };
  for (const auto& c : cas)
    EXPECT_EQ(DelaiNonEcoule(c.Maintenant, c.Debut, c.Delai), c.Attendu)
        << std::hex << c.Maintenant << " " << c.Debut << " " << c.Delai;
}

// Runs AEtape at each pass of the event loop, as long as it answers true.
void RepeterAChaquePassage(std::function<bool()> AEtape) {
  // Each step queues the next one instead of calling it, so control returns to the event loop in
  // between. The lambda holds its own copy of AEtape; whatever AEtape refers to must live until it
  // answers false.
  QTimer::singleShot(0, [AEtape] {
    if (AEtape()) RepeterAChaquePassage(AEtape);
  });
}

TEST(AttenteMathematique, RevientQuandLHorlogeDepasseLeDelai) {
  RestaurationHorloge restauration;
  THorlogeTest horloge;
  DefinirHorloge(&horloge);
  // The last start crosses the wrap-around of the tick counter.
  for (uint32_t debut : {0u, 5000u, 0xFFFFFF00u}) {
    horloge.FTicks = debut;
    // Shared with the callback because the wait returns while a further step is still queued, and
    // that step must learn that it is to stop.
    auto fini = std::make_shared<bool>(false);
    RepeterAChaquePassage([&horloge, fini] {
      if (*fini) return false;
      // Steps of 300 give 300, 600, 900, then 1200, the first past 1000. Starting from 0xFFFFFF00
      // the counter ends at 0x3B0, and the unsigned difference is still 1200.
      horloge.FTicks += 300;
      return true;
    });

    AttendreEnTraitantMessages(1000);
    *fini = true;
    EXPECT_GT(uint32_t(horloge.FTicks - debut), 1000u) << std::hex << debut;
    // Lets the queued step run, see the flag and queue nothing more, so no timer is left over for
    // the next start or the next test.
    QCoreApplication::processEvents();
  }
  EXPECT_FALSE(ApplicationEnTerminaison());
}

TEST(AttenteMathematique, SansDelaiAttendLaTerminaison) {
  RestaurationHorloge restauration;
  THorlogeTest horloge;
  DefinirHorloge(&horloge);
  int passages = 0;
  // The clock goes round the counter more than once: only the flag ends the wait.
  RepeterAChaquePassage([&horloge, &passages] {
    // Six steps of 0x40000000 add up to 0x180000000, one and a half turns of the counter. The
    // seventh pass raises the flag and queues nothing, hence the count of 7 below.
    if (++passages <= 6) {
      horloge.FTicks += 0x40000000;
      return true;
    }
    DefinirApplicationEnTerminaison(true);
    return false;
  });

  AttendreEnTraitantMessages(0);
  EXPECT_TRUE(ApplicationEnTerminaison());
  EXPECT_EQ(passages, 7);
}

TEST(AttenteMathematique, UneApplicationEnTerminaisonNAttendPas) {
  RestaurationHorloge restauration;
  THorlogeTest horloge;
  DefinirHorloge(&horloge);
  DefinirApplicationEnTerminaison(true);
  // Nothing moves this clock or lowers the flag, so a call that really waited would not come back;
  // both the timed and the unlimited form must return.
  for (uint32_t delai : {1000u, 0u}) AttendreEnTraitantMessages(delai);
  EXPECT_EQ(horloge.FTicks, 0u);
}

}  // namespace
}  // namespace ks
