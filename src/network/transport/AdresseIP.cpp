/*
 * Converts IPv4 addresses between text and their 32-bit value; both TryParse forms go through
 * Parse, so all three accept the same texts.
 */
#include "network/transport/AdresseIP.h"

#include <arpa/inet.h>

#include "core/serialisation/Resultat.h"
#include "core/text/PageCodeAnsi.h"
#include "core/text/RoutinesTexte.h"
#include "network/plateforme/InfosReseau.h"

namespace ks {

KS_CHAINE_RESSOURCE(AdresseIP, AdresseInvalide, "la chaîne %s n'est pas une adresse valide")

std::unique_ptr<TIPAddress> TIPAddress::Loopback() { return Parse(QStringLiteral("127.0.0.1")); }

std::unique_ptr<TIPAddress> TIPAddress::Parse(const QString& AChaine) {
  QString sansEspaces = AChaine;
  sansEspaces.remove(QLatin1Char(' '));
  uint32_t adresse = 0;
  if (!LireTexteIPv4(ChaineEnAnsi(sansEspaces), adresse)) return nullptr;
  return Create(adresse);
}

bool TIPAddress::TryParse(const QString& AChaine, QString& AIPFormattee, Ptr<IResultat>& AErreur) {
  const std::unique_ptr<TIPAddress> adresse = Parse(AChaine);
  if (!adresse) {
    AIPFormattee.clear();
    // Quotes the text as received, spaces included.
    AErreur = Nouveau<TErreur>(Format(AdresseIP_RS_AdresseInvalide(), AChaine));
    return false;
  }
  AIPFormattee = adresse->ToString();
  // Drops any error left in the caller's pointer by an earlier call.
  AErreur = nullptr;
  return true;
}

bool TIPAddress::TryParse(const QString& AChaine, Ptr<IResultat>& AErreur) {
  QString formattee;
  return TryParse(AChaine, formattee, AErreur);
}

QString TIPAddress::EnChaine(uint32_t AAdresse) { return TexteIPv4(AAdresse); }

// On a little-endian processor 0x1234 becomes 0x3412.
uint16_t TIPAddress::HostToNetworkOrder(uint16_t ANombre) { return htons(ANombre); }
uint16_t TIPAddress::NetworkToHostOrder(uint16_t ANombre) { return ntohs(ANombre); }

KS_CLASSE_DEFINIE(TIPAddress)

}  // namespace ks
