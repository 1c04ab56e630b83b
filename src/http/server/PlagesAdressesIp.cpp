/*
 * Turns text into ranges of IPv4 addresses and tells whether an address falls in one. Addresses
 * become 32-bit numbers, so a test is two comparisons; text that is no address becomes an empty
 * optional, which no range contains.
 */
#include "http/server/PlagesAdressesIp.h"

#include <arpa/inet.h>

namespace ks {

std::optional<uint32_t> LireAdresseIPv4(const QString& AAdresse) {
  QString texte = AAdresse;
  texte.remove(u' ');
  in_addr adresse{};
  if (texte.isEmpty() || ::inet_aton(texte.toLatin1().constData(), &adresse) == 0) return std::nullopt;
  return ntohl(adresse.s_addr);
}

bool TPlageAdressesIp::Initialiser(const QString& aPlageStr) {
  const qsizetype tiret = aPlageStr.indexOf(u'-');
  // Without a dash both bounds read the whole text: a single address is a range of one.
  FDebut = LireAdresseIPv4(tiret < 0 ? aPlageStr : aPlageStr.left(tiret));
  FFin = LireAdresseIPv4(tiret < 0 ? aPlageStr : aPlageStr.mid(tiret + 1));
  return FDebut && FFin;
}

bool TPlageAdressesIp::Contient(std::optional<uint32_t> aAdresse) const {
  return FDebut && FFin && aAdresse && *FDebut <= *aAdresse && *aAdresse <= *FFin;
}

bool TPlagesAdressesIp::Initialiser(const QString& aPlagesStr) {
  Vider();
  bool valide = true;
  QString reste = aPlagesStr;
  while (!reste.isEmpty()) {
    const qsizetype separateur = reste.indexOf(u';');
    const QString morceau = separateur < 0 ? reste : reste.left(separateur);
    reste = separateur < 0 ? QString() : reste.mid(separateur + 1).trimmed();
    auto plage = std::make_unique<TPlageAdressesIp>();
    // After a failure the pieces left are not read; their ranges contain nothing but still count
    // in Nombre().
    if (valide) valide = plage->Initialiser(morceau);
    Ajouter(std::move(plage));
  }
  return valide;
}

bool TPlagesAdressesIp::Contient(std::optional<uint32_t> aAdresse) const {
  for (const auto& plage : FPlages)
    if (plage->Contient(aAdresse)) return true;
  return false;
}

KS_CLASSE_DEFINIE(TPlageAdressesIp)
KS_CLASSE_DEFINIE(TPlagesAdressesIp)

}  // namespace ks
