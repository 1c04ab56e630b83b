/*
 * Converts GUIDs between the braced 38-character text and the TGUID fields at run time: parsing
 * fills a local value and copies it out only once the whole text is accepted, and ToString writes
 * text that Analyser reads back to an equal value.
 */
#include "core/objects/Guid.h"

#include <QString>

namespace ks {

bool TGUID::Analyser(const QString& texte, TGUID& AGuid) {
  // The size is tested first, so that the fixed positions read below, 37 at most, all lie inside
  // the text.
  if (texte.size() != 38 || texte[0] != u'{' || texte[37] != u'}') return false;
  static constexpr int tirets[] = {9, 14, 19, 24};
  for (int p : tirets)
    if (texte[p] != u'-') return false;
  auto hexa = [&](int debut, int n, uint32_t& v) {
    v = 0;
    for (int i = 0; i < n; ++i) {
      const char16_t c = texte[debut + i].unicode();
      uint32_t d;
      if (c >= u'0' && c <= u'9') d = c - u'0';
      else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
      else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
      else return false;
      v = (v << 4) | d;
    }
    return true;
  };
  TGUID g;
  uint32_t v;
  if (!hexa(1, 8, v)) return false;
  g.D1 = v;
  if (!hexa(10, 4, v)) return false;
  g.D2 = uint16_t(v);
  if (!hexa(15, 4, v)) return false;
  g.D3 = uint16_t(v);
  for (int i = 0; i < 2; ++i) {
    // The fourth group gives D4[0] and D4[1], read at 20 and 22; position 24 is a hyphen, so the
    // other six bytes start at 25.
    if (!hexa(20 + 2 * i, 2, v)) return false;
    g.D4[i] = uint8_t(v);
  }
  for (int i = 0; i < 6; ++i) {
    if (!hexa(25 + 2 * i, 2, v)) return false;
    g.D4[2 + i] = uint8_t(v);
  }
  AGuid = g;
  return true;
}

QString TGUID::ToString() const {
  // Each arg() fills the lowest-numbered marker left, so the calls must follow the order of the
  // fields.
  return QStringLiteral("{%1-%2-%3-%4%5-%6%7%8%9%10%11}")
      .arg(D1, 8, 16, QLatin1Char('0'))
      .arg(D2, 4, 16, QLatin1Char('0'))
      .arg(D3, 4, 16, QLatin1Char('0'))
      .arg(D4[0], 2, 16, QLatin1Char('0'))
      .arg(D4[1], 2, 16, QLatin1Char('0'))
      .arg(D4[2], 2, 16, QLatin1Char('0'))
      .arg(D4[3], 2, 16, QLatin1Char('0'))
      .arg(D4[4], 2, 16, QLatin1Char('0'))
      .arg(D4[5], 2, 16, QLatin1Char('0'))
      .arg(D4[6], 2, 16, QLatin1Char('0'))
      .arg(D4[7], 2, 16, QLatin1Char('0'))
      .toUpper();
}

}  // namespace ks
