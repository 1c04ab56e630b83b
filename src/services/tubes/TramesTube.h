// The framing of byte-mode pipes: how a channel cuts a byte stream into
// messages. Both ends of such a pipe frame the same way.
//
// A framed message is an 8-byte header followed by the payload. The header is
// an unsigned 64-bit little-endian integer: the payload's length (0 to
// 2^31-1 bytes) multiplied by cMultiplicateurTrameTube, the one constant every
// end shares. A header that is no multiple of it, or whose quotient is no
// length, is incorrect, and so is a length above the receiver's limit: the
// channel then drops the connection, before anything is allocated for it.
// Message-mode pipes carry whole messages and are not framed.
//
// Threads: plain functions over the caller's bytes.
#pragma once

#include <QByteArray>
#include <cstdint>

namespace ks {

// The length multiplier of the framing header, shared by every end.
inline constexpr uint32_t cMultiplicateurTrameTube = 0x4B535431;
// The size of the framing header.
inline constexpr int cTailleEnteteTrameTube = 8;

// The header of a payload of ALongueur bytes (0 <= ALongueur < 2^31).
void EcrireEnteteTrameTube(int32_t ALongueur, uint8_t (&AEntete)[cTailleEnteteTrameTube]);
// AMessage framed: its header then its bytes.
QByteArray TramerMessageTube(const QByteArray& AMessage);

enum class TypeExtractionTrameTube : uint8_t {
  etAttente,           // no whole message kept yet: wait for more bytes
  etMessage,           // one message taken out of the kept bytes
  etEnteteIncorrecte,  // the header is incorrect or above the limit
};

// Takes the first framed message out of AGardes (the bytes received and not
// yet handed over) into AMessage. Fewer than 8 bytes kept: etAttente (8 bytes
// with a zero length are a whole empty message). A header whose length is
// above ATailleMax is incorrect, as a malformed one. AGardes is left as it was
// unless a message is taken.
TypeExtractionTrameTube ExtraireTrameTube(QByteArray& AGardes, QByteArray& AMessage, int64_t ATailleMax);

}  // namespace ks
