// The version "a.b.c.d" a test program reads on its command line.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/application/InformationApplication.h"

namespace ks::test {

// Four numbers from 0 to 255; empty numbers when the text is not one.
inline TypeVersion LireVersionEssai(const QString& ATexte) {
  std::vector<uint8_t> numeros;
  for (const QString& numero : ATexte.split(u'.')) {
    bool ok = false;
    const uint32_t valeur = numero.toUInt(&ok);
    if (!ok || valeur > 255) return {};
    numeros.push_back(uint8_t(valeur));
  }
  if (numeros.size() != 4) return {};
  return TypeVersion(std::move(numeros));
}

}  // namespace ks::test
