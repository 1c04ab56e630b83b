#include "messaging/sms/CryptageSMS.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

KS_CHAINE_RESSOURCE(CryptageSMS, FormatIncorrect, "Format de flux incorrect.")

KS_CLASSE_DEFINIE(EMauvaisFormat)

namespace {

uint16_t Suivant(uint16_t AEtat, uint8_t AOctetChiffre) {
  const uint32_t somme = uint16_t(AEtat + AOctetChiffre);
  return uint16_t(uint32_t(cAddendCryptageSMS) - somme * uint32_t(cMultiplicateurCryptageSMS));
}

}  // namespace

void CrypterFluxSMS(QByteArray& AFlux) {
  QByteArray resultat;
  resultat.reserve(AFlux.size() + 4);
  resultat.append(cMarqueurCryptageSMS, 4);
  uint16_t etat = cSemenceCryptageSMS;
  for (const char octet : AFlux) {
    const uint8_t chiffre = uint8_t(uint8_t(octet) ^ uint8_t(etat >> 8));
    resultat.append(char(chiffre));
    etat = Suivant(etat, chiffre);
  }
  AFlux = std::move(resultat);
}

void DecrypterFluxSMS(QByteArray& AFlux) {
  if (AFlux.size() < 4 || !AFlux.startsWith(QByteArrayView(cMarqueurCryptageSMS, 4)))
    throw EMauvaisFormat(CryptageSMS_RS_FormatIncorrect());
  QByteArray resultat;
  resultat.reserve(AFlux.size() - 4);
  uint16_t etat = cSemenceCryptageSMS;
  for (qsizetype i = 4; i < AFlux.size(); ++i) {
    const uint8_t chiffre = uint8_t(AFlux[i]);
    resultat.append(char(chiffre ^ uint8_t(etat >> 8)));
    etat = Suivant(etat, chiffre);
  }
  AFlux = std::move(resultat);
}

}  // namespace ks
