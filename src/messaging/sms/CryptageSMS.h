// The stream cipher of the SMS gateway's exchanges: the wire format the
// gateway speaks (it protects nothing by itself; the exchanges go over
// HTTPS, see GestionnaireSMS.h).
//
// The state is one 16-bit word, cSemenceCryptageSMS at the start of each
// stream. Enciphering writes the 4-byte marker cMarqueurCryptageSMS, then,
// for each clear byte p, the byte c = p XOR (state >> 8), after which
//   state = (cAddendCryptageSMS - (state + c) * cMultiplicateurCryptageSMS) mod 2^16
// (the sum and the product on 16 bits, c as an unsigned byte). Deciphering
// checks the marker, then gives p = c XOR (state >> 8) for each following
// byte c and updates the state with c in the same way.
#pragma once

#include <QByteArray>
#include <cstdint>

#include "core/objects/Exception.h"

namespace ks {

inline constexpr uint16_t cSemenceCryptageSMS = 0x5A3C;
inline constexpr uint16_t cAddendCryptageSMS = 0x3A17;
inline constexpr uint16_t cMultiplicateurCryptageSMS = 0xB1F3;
inline constexpr char cMarqueurCryptageSMS[4] = {'Q', 'S', 'M', '\x01'};

// A stream that is not an enciphered one: "Format de flux incorrect.".
class EMauvaisFormat : public Exception {
  KS_CLASSE_DECLAREE(EMauvaisFormat, Exception)
 public:
  using Exception::Exception;
};

// AFlux replaced by its enciphered form (marker first).
void CrypterFluxSMS(QByteArray& AFlux);
// AFlux replaced by its clear form; EMauvaisFormat (AFlux unchanged) when it
// is shorter than the marker or does not begin with it.
void DecrypterFluxSMS(QByteArray& AFlux);

}  // namespace ks
