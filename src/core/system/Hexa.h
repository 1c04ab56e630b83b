// Byte buffers as upper-case hexadecimal text and back.
//
// Two characters per byte, high nibble first, from "0123456789ABCDEF". The
// reader takes exactly that alphabet: a lower-case letter is refused, so a
// text has one reading and one writing. Threads: any.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/objects/ChainesRessources.h"

namespace ks {

// "Valeur héxadécimale incorrecte": raised (EConvertError) by the readers that
// raise, here and in the records whose text form is hexadecimal.
KS_CHAINE_RESSOURCE_EXTERNE(Hexa, ValeurHexaIncorrecte)

// The 2 × ATaille characters of ADonnees.
void OctetsEnHexa(const void* ADonnees, int64_t ATaille, QString& AChaine);
QString OctetsEnHexa(const QByteArray& AOctets);

// Reads AChaine into the ATaille bytes of ADonnees. False when the text is
// not exactly 2 × ATaille characters of the alphabet (an empty text for 0
// bytes succeeds); the bytes before the first bad pair stay written.
bool TryHexaEnOctets(const QString& AChaine, void* ADonnees, int64_t ATaille);
// As TryHexaEnOctets, raising EConvertError "Valeur héxadécimale incorrecte".
void HexaEnOctets(const QString& AChaine, void* ADonnees, int64_t ATaille);

}  // namespace ks
