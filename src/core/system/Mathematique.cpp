/*
 * Gathers saturating sums, roundings, checksums, bit sets, GUIDs, checked narrowing and a timed
 * wait. Most functions keep no state; the checksum tables are constants built at compile time. The
 * wait reads its time through Horloge() and decides with DelaiNonEcoule, so an installed clock
 * governs how long it lasts.
 */
#include "core/system/Mathematique.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUuid>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/objects/ChainesRessources.h"
#include "core/system/Horloge.h"

namespace ks {

KS_CHAINE_RESSOURCE(Mathematique, DebordementFlottant, "Débordement de virgule flottante")

namespace {

// Byte-at-a-time tables of the reflected polynomials.
template <class T>
constexpr std::array<T, 256> TableCrc(T APolynome) {
  std::array<T, 256> table{};
  for (uint32_t i = 0; i < 256; ++i) {
    T crc = T(i);
    // Each step drops the low bit and applies the polynomial if that bit was 1. For i = 128, seven
    // plain shifts leave 1, and the eighth gives the polynomial itself.
    for (int b = 0; b < 8; ++b) crc = (crc & 1) ? T((crc >> 1) ^ APolynome) : T(crc >> 1);
    table[i] = crc;
  }
  return table;
}
constexpr std::array<uint16_t, 256> tableCrc16 = TableCrc<uint16_t>(0xA001);
constexpr std::array<uint32_t, 256> tableCrc32 = TableCrc<uint32_t>(0xEDB88320);
constexpr std::array<uint32_t, 256> tableCrc32c = TableCrc<uint32_t>(0x82F63B78);

// CRC-32C over the register (inverted), a byte at a time.
uint32_t Crc32cTable(uint32_t ARegistre, const uint8_t* AOctets, std::size_t ATaille) {
  // The byte combined with the register's low 8 bits picks the entry; the other 24 bits move down.
  for (std::size_t i = 0; i < ATaille; ++i) ARegistre = tableCrc32c[(AOctets[i] ^ ARegistre) & 0xFF] ^ (ARegistre >> 8);
  return ARegistre;
}

#if defined(__x86_64__)
// The same with SSE 4.2's crc32 instruction, eight bytes at a time.
__attribute__((target("sse4.2"))) uint32_t Crc32cMateriel(uint32_t ARegistre, const uint8_t* AOctets,
                                                           std::size_t ATaille) {
  // Only this function is built for SSE 4.2, so it must run only after the processor check made in
  // Crc32c.
  uint64_t registre = ARegistre;
  for (; ATaille >= 8; AOctets += 8, ATaille -= 8) {
    uint64_t mot;
    // memcpy reads the word whatever the alignment of AOctets; x86 is little-endian, so the bytes
    // enter the CRC in the table version's order.
    std::memcpy(&mot, AOctets, 8);
    registre = __builtin_ia32_crc32di(registre, mot);
  }
  uint32_t reste = uint32_t(registre);
  // Up to seven bytes are left: 20 bytes make two words and four single steps.
  for (; ATaille > 0; ++AOctets, --ATaille) reste = __builtin_ia32_crc32qi(reste, *AOctets);
  return reste;
}
#endif

inline uint32_t Crc32Octet(uint32_t ACrc, uint8_t AOctet) {
  return tableCrc32[(AOctet ^ ACrc) & 0xFF] ^ (ACrc >> 8);
}

[[noreturn]] void DeclencherDebordement() {
  throw EOverflow(Mathematique_RS_DebordementFlottant());
}

template <class T>
T Retrecir(Extended AValeur) {
  // The range is tested before the conversion, since converting a value beyond the target's range
  // is undefined in C++.
  if (!std::isfinite(AValeur) || std::fabs(AValeur) > Extended(std::numeric_limits<T>::max()))
    DeclencherDebordement();
  return static_cast<T>(AValeur);
}

}  // namespace

bool TMethodesMathematique::IncrementerSansDebordement(int32_t& AResultat, int32_t AIncrement) {
  // The infinity already held wins, even over the opposite one: MaxInt plus -MaxInt stays MaxInt
  // and answers false.
  if (AResultat == MaxInt || AResultat == -MaxInt) return AResultat == -MaxInt;
  if (AIncrement == MaxInt || AIncrement == -MaxInt) {
    AResultat = AIncrement;
    return AIncrement == -MaxInt;
  }
  // The sum is made in 64 bits, as it may not fit in 32.
  const int64_t somme = int64_t(AResultat) + AIncrement;
  if (AResultat >= 0) {
    // 2147483640 + 10 passes MaxInt and gives MaxInt; with a negative increment the sum always
    // fits.
    AResultat = (AIncrement >= 0 && somme > MaxInt) ? MaxInt : int32_t(somme);
    return false;
  }
  // A finite sum equal to -MaxInt counts as overflow too, because that value is reserved for minus
  // infinity. -2147483640 - 10 gives -2147483646 and true.
  if (AIncrement < 0 && somme <= -MaxInt) {
    AResultat = -MaxInt + 1;
    return true;
  }
  AResultat = int32_t(somme);
  return false;
}

int32_t TMethodesMathematique::PartieEntiere(double x) {
  // NaN fails both comparisons below and would reach the integer conversion, so it is stopped
  // here.
  if (std::isnan(x)) DeclencherDebordement();
  if (x > double(MaxInt)) return MaxInt;
  if (x < -double(MaxInt)) return -MaxInt;
  return int32_t(std::floor(x));
}

int32_t TMethodesMathematique::ReelEnEntier(TypeArrondi AArrondi, double AReel) {
  switch (AArrondi) {
    case TypeArrondi::ArrondiParDefaut:
      return PartieEntiere(AReel);
    case TypeArrondi::ArrondiAuPlusProche:
      // 2.5 becomes floor(3.0) = 3, and -2.5 becomes floor(-2.0) = -2.
      return PartieEntiere(AReel + 0.5);
    case TypeArrondi::ArrondiParExces:
      // Rounding up is rounding down on the opposite: 2.1 gives -floor(-2.1) = 3. The clamped
      // range is symmetric, so the negation cannot overflow.
      return -PartieEntiere(-AReel);
  }
  return PartieEntiere(AReel);
}

uint16_t TMethodesMathematique::Crc16(const void* ABuffer, int32_t ATaille) {
  const auto* octets = static_cast<const uint8_t*>(ABuffer);
  uint16_t crc = 0;
  for (int32_t i = 0; i < ATaille; ++i) crc = uint16_t(tableCrc16[(octets[i] ^ crc) & 0xFF] ^ (crc >> 8));
  return crc;
}

uint32_t TMethodesMathematique::Crc32(const void* ABuffer, int32_t ATaille) {
  const auto* octets = static_cast<const uint8_t*>(ABuffer);
  uint32_t crc = 0;
  for (int32_t i = 0; i < ATaille; ++i) crc = Crc32Octet(crc, octets[i]);
  return crc;
}

uint32_t TMethodesMathematique::Crc32Suite(uint32_t ACrc, const void* ABuffer, int64_t ATaille) {
  const auto* octets = static_cast<const uint8_t*>(ABuffer);
  // No inversion at either end is what lets the plain result serve as the next starting value.
  for (int64_t i = 0; i < ATaille; ++i) ACrc = Crc32Octet(ACrc, octets[i]);
  return ACrc;
}

uint32_t TMethodesMathematique::Crc32c(uint32_t ACrc, const void* ABuffer, std::size_t ATaille) {
  const auto* octets = static_cast<const uint8_t*>(ABuffer);
#if defined(__x86_64__)
  // The processor is asked once, on the first call; C++ makes this initialisation thread-safe.
  static const bool materiel = __builtin_cpu_supports("sse4.2");
  // Inverting ACrc undoes the final XOR of the previous call and gives 0xFFFFFFFF for a fresh
  // start at 0. Zero bytes return ACrc unchanged.
  if (materiel) return ~Crc32cMateriel(~ACrc, octets, ATaille);
#endif
  return ~Crc32cTable(~ACrc, octets, ATaille);
}

uint32_t TMethodesMathematique::Crc32(const QString& AChaine) {
  uint32_t crc = 0;
  for (QChar c : AChaine) {
    // The low byte goes first on any machine: é (0x00E9) feeds E9, then 00.
    crc = Crc32Octet(crc, uint8_t(c.unicode() & 0xFF));
    crc = Crc32Octet(crc, uint8_t(c.unicode() >> 8));
  }
  return crc;
}

// Bit 37 is bit 5 of word 1.
void TMethodesBitSet::IncludeBit(uint16_t ABit, uint32_t* AEnsemble) { AEnsemble[ABit / 32] |= uint32_t(1) << (ABit % 32); }

bool TMethodesBitSet::BitIsIncluded(uint16_t ABit, const uint32_t* AEnsemble) {
  return (AEnsemble[ABit / 32] >> (ABit % 32)) & 1;
}

TGUID TQSFactoryGUID::CreateTGUID() {
  const QUuid u = QUuid::createUuid();
  TGUID g;
  g.D1 = u.data1;
  g.D2 = u.data2;
  g.D3 = u.data3;
  std::copy(std::begin(u.data4), std::end(u.data4), g.D4);
  return g;
}

QString TQSFactoryGUID::CreateGUID() { return CreateTGUID().ToString(); }

float ExtendedEnSingle(Extended AValeur) { return Retrecir<float>(AValeur); }

double ExtendedEnDouble(Extended AValeur) { return Retrecir<double>(AValeur); }

bool DelaiNonEcoule(uint32_t AMaintenant, uint32_t ADebut, uint32_t ADelai) {
  // Unsigned subtraction survives the wrap: from 0xFFFFFFFB to 5 is 10 ticks. A delay of 100 is
  // still running at exactly 100 and over at 101.
  return ADelai == 0 || ADelai >= uint32_t(AMaintenant - ADebut);
}

void AttendreEnTraitantMessages(uint32_t ADelai) {
  const uint32_t debut = Horloge().Ticks();
  // Its timeout only wakes the event loop so that the delay is checked again.
  // It is armed for what is left of the delay: at the first wake-up the tick
  // counter may still show the delay exactly, which is not yet past it. With
  // no delay it stays idle, since only an event can end the wait.
  QTimer reveil;
  reveil.setSingleShot(true);
  reveil.setTimerType(Qt::PreciseTimer);
  uint32_t maintenant = debut;
  while (DelaiNonEcoule(maintenant, debut, ADelai)) {
    // Tested before each sleep, so a termination already under way ends the wait without handling
    // further events.
    if (ApplicationEnTerminaison()) break;
    if (ADelai != 0 && !reveil.isActive()) {
      // The loop condition guarantees that the elapsed time is at most ADelai, so this cannot
      // wrap.
      const uint32_t reste = ADelai - uint32_t(maintenant - debut);
      // At exactly the delay nothing is left, and the minimum of 1 ms avoids a timer that fires at
      // once and spins; the upper bound keeps the value within int.
      reveil.start(int(std::clamp<uint32_t>(reste, 1, uint32_t(std::numeric_limits<int>::max()))));
    }
    // Handlers run inside this call, so the caller's state may change before the wait returns.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    maintenant = Horloge().Ticks();
  }
}

KS_CLASSE_DEFINIE(EOverflow)
KS_CLASSE_DEFINIE(TMethodesMathematique)
KS_CLASSE_DEFINIE(TMethodesBitSet)
KS_CLASSE_DEFINIE(TQSFactoryGUID)

}  // namespace ks
