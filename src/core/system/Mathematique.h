// Arithmetic helpers: saturating integer sums, real-to-integer conversions,
// checksums, bit sets over caller-owned words, GUID creation, narrowing of
// extended reals, and the waits measured on the clock in force.
//
// Integer infinities: in saturating sums MaxInt stands for plus infinity and
// -MaxInt (not the lowest int32) for minus infinity.
//
// Threads: everything here may run on any thread, except
// AttendreEnTraitantMessages, which runs the main thread's event loop.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/Exception.h"
#include "core/objects/Guid.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"

namespace ks {

// The largest int32; plus infinity in saturating sums, its negation minus infinity.
inline constexpr int32_t MaxInt = 2147483647;

// How a real becomes an integer.
enum class TypeArrondi : uint8_t {
  ArrondiParDefaut,     // towards minus infinity
  ArrondiAuPlusProche,  // to the nearest, halves upwards
  ArrondiParExces       // towards plus infinity
};
KS_TYPE_ENUM(TypeArrondi, ArrondiParDefaut, ArrondiAuPlusProche, ArrondiParExces)

// A floating-point value that has no image in the target type (out of range,
// NaN, infinite).
class EOverflow : public Exception {
  KS_CLASSE_DECLAREE(EOverflow, Exception)
 public:
  using Exception::Exception;
};

class TMethodesMathematique : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TMethodesMathematique, TClasseNonInstanciable)
 public:
  // AResultat += AIncrement, saturating at the infinities. An infinite
  // AResultat stays; an infinite AIncrement replaces it; a positive overflow
  // gives MaxInt; a negative one gives -MaxInt + 1, the lowest finite value.
  // Answers true when the result is minus infinity or a negative overflow.
  static bool IncrementerSansDebordement(int32_t& AResultat, int32_t AIncrement);
  // floor(x), clamped to [-MaxInt, MaxInt]. Raises EOverflow on NaN.
  static int32_t PartieEntiere(double x);
  // AReel rounded as AArrondi says, clamped as PartieEntiere.
  static int32_t ReelEnEntier(TypeArrondi AArrondi, double AReel);
  // CRC-16/ARC of ATaille bytes (none when ATaille <= 0): reflected 0x8005,
  // initial value 0, no final XOR; "123456789" gives 0xBB3D.
  static uint16_t Crc16(const void* ABuffer, int32_t ATaille);
  // Reflected CRC-32 (0xEDB88320) of ATaille bytes (none when ATaille <= 0),
  // initial value 0 and no final XOR; "123456789" gives 0x2DFD2D88.
  static uint32_t Crc32(const void* ABuffer, int32_t ATaille);
  // The same CRC carried on over ATaille more bytes from ACrc (the CRC of the
  // bytes before): Crc32Suite(Crc32(a), b) == Crc32(a followed by b).
  static uint32_t Crc32Suite(uint32_t ACrc, const void* ABuffer, int64_t ATaille);
  // Crc32 of the text's UTF-16 little-endian bytes, without terminator.
  static uint32_t Crc32(const QString& AChaine);
  // CRC-32C (Castagnoli, reflected 0x82F63B78, initial and final XOR
  // 0xFFFFFFFF) of ATaille bytes carried on from ACrc, the CRC-32C of the
  // bytes before (0 for none): Crc32c(Crc32c(0, a), b) == Crc32c(0, a then b);
  // "123456789" gives 0xE3069283. The processor's instruction where it has
  // one (several GB/s), else a table. For the program's own files; the
  // original's checksums are Crc32.
  static uint32_t Crc32c(uint32_t ACrc, const void* ABuffer, std::size_t ATaille);
};

// Bit sets held in caller-owned uint32_t words: bit n is bit n mod 32 of
// word n div 32. The caller provides words up to the highest bit used.
class TMethodesBitSet : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TMethodesBitSet, TClasseNonInstanciable)
 public:
  // Sets bit ABit of AEnsemble.
  static void IncludeBit(uint16_t ABit, uint32_t* AEnsemble);
  // True when bit ABit of AEnsemble is set.
  static bool BitIsIncluded(uint16_t ABit, const uint32_t* AEnsemble);
};

class TQSFactoryGUID : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TQSFactoryGUID, TClasseNonInstanciable)
 public:
  // A new random GUID.
  static TGUID CreateTGUID();
  // A new random GUID in its braced, upper-case text form.
  static QString CreateGUID();
};

// AValeur as a float; raises EOverflow when it is NaN, infinite or beyond the
// float range. Inexact values are rounded to the nearest float.
float ExtendedEnSingle(Extended AValeur);
// AValeur as a double; raises EOverflow when it is NaN, infinite or beyond
// the double range. Inexact values are rounded to the nearest double.
double ExtendedEnDouble(Extended AValeur);

// True while AMaintenant - ADebut (modulo 2^32, so the tick counter may wrap)
// does not exceed ADelai; always true when ADelai is 0 (no limit).
bool DelaiNonEcoule(uint32_t AMaintenant, uint32_t ADebut, uint32_t ADelai);

// Handles the main thread's events for ADelai milliseconds of the clock in
// force, or until the application terminates; ADelai 0 waits for the latter
// only. Runs on the main thread, inside a QCoreApplication.
void AttendreEnTraitantMessages(uint32_t ADelai);

}  // namespace ks
