// Numbers written as the items of ordered lists show them: decimal, letters
// (bijective base 26: A to Z, then AA, AB ... from the value's low 16 bits)
// and Roman numerals (subtractive digits per rank; the thousands as as many
// "M"). Upper case; 0 gives the empty string for letters and numerals.
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

enum class TypeNumerotation : uint8_t { n123, nABC, NRoman };

class TNumerotation {
 public:
  TNumerotation() = delete;
  static QString IntToTypeNumerotation(int32_t AValue, TypeNumerotation AFormat);
};

}  // namespace ks
