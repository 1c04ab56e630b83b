// TGUID: a 128-bit identifier of interfaces and meta-information.
//
// The fields keep the classic layout (one 32-bit, two 16-bit, eight bytes).
// Stored and transmitted GUIDs use the little-endian layout of that record
// (the first three fields little-endian, then the eight bytes as they are);
// the formatters write them, not this unit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

class QString;

namespace ks {

struct TGUID {
  uint32_t D1 = 0;
  uint16_t D2 = 0;
  uint16_t D3 = 0;
  uint8_t D4[8] = {0, 0, 0, 0, 0, 0, 0, 0};

  friend constexpr bool operator==(const TGUID&, const TGUID&) = default;

  // True for the null GUID {00000000-0000-0000-0000-000000000000}.
  constexpr bool EstNul() const { return *this == TGUID{}; }

  // Parses the braced text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" at
  // compile time; a malformed text does not compile.
  static consteval TGUID Lire(const char* texte);

  // Parses the braced text form at run time (either case).
  // Answers false, leaving AGuid unchanged, when the text is malformed.
  static bool Analyser(const QString& texte, TGUID& AGuid);

  // The braced, upper-case text form.
  QString ToString() const;
};

namespace detail {
consteval uint32_t ChiffreHexa(char c) {
  if (c >= '0' && c <= '9') return uint32_t(c - '0');
  if (c >= 'A' && c <= 'F') return uint32_t(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return uint32_t(c - 'a' + 10);
  throw "invalid hexadecimal digit in a GUID";
}
consteval uint32_t LireHexa(const char* t, int debut, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 4) | ChiffreHexa(t[debut + i]);
  return v;
}
}  // namespace detail

consteval TGUID TGUID::Lire(const char* t) {
  if (t[0] != '{' || t[9] != '-' || t[14] != '-' || t[19] != '-' || t[24] != '-' || t[37] != '}' ||
      t[38] != '\0')
    throw "a GUID is written {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  TGUID g;
  g.D1 = detail::LireHexa(t, 1, 8);
  g.D2 = uint16_t(detail::LireHexa(t, 10, 4));
  g.D3 = uint16_t(detail::LireHexa(t, 15, 4));
  g.D4[0] = uint8_t(detail::LireHexa(t, 20, 2));
  g.D4[1] = uint8_t(detail::LireHexa(t, 22, 2));
  for (int i = 0; i < 6; ++i) g.D4[2 + i] = uint8_t(detail::LireHexa(t, 25 + 2 * i, 2));
  return g;
}

}  // namespace ks

template <>
struct std::hash<ks::TGUID> {
  std::size_t operator()(const ks::TGUID& g) const noexcept {
    uint64_t a = (uint64_t(g.D1) << 32) | (uint64_t(g.D2) << 16) | g.D3;
    uint64_t b = 0;
    for (uint8_t o : g.D4) b = (b << 8) | o;
    return std::hash<uint64_t>()(a * 0x9E3779B97F4A7C15ULL ^ b);
  }
};
