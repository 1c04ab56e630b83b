// The integrity value of a declared web file and the name of the resource
// that holds it, in the one place the program and the build tool that
// writes the declarations' values (outil/DeclarationsCRC.cpp) both compile.
//
// Integrity value of bytes B: the CRC-32 of B (TMethodesMathematique::Crc32:
// reflected table, initial value 0, no final inversion) written as an
// unsigned decimal number, followed by cConstanteProtectionCRC; the SHA-256 of
// that text's UTF-8 bytes, as 64 upper-case hexadecimal digits.
//
// Resource name of a relative name: every "wwwroot\" removed, "\" (and "/")
// and "." turned into "_", the instance's name and "_" before it, ASCII
// letters in capitals, then "+" written "_PLUS_" and "-" written "_MOINS_":
// "AdministrationServeur\script\Main.js" of "AdministrationServeur" is
// "ADMINISTRATIONSERVEUR_ADMINISTRATIONSERVEUR_SCRIPT_MAIN_JS", compiled in
// as the Qt resource ":/rcdata/" followed by that name.
//
// Threads: any.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "core/objects/ClasseFinalisable.h"

namespace ks {

// Changing it changes every value: the declarations are then rewritten by
// the build tool ("ks_declarations_crc --ecrire").
inline constexpr char cConstanteProtectionCRC[] = "cdba8fdc-0e55-49f0-8f28-db04cd932fa7";
static_assert(sizeof(cConstanteProtectionCRC) == 37, "a GUID of 36 characters");

class TProtectionCRCFichierRessource : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TProtectionCRCFichierRessource, TClasseNonInstanciable)
 public:
  // The integrity value of bytes whose CRC-32 is ACrc32.
  static QString CalculerCRC32Protege(uint32_t ACrc32);
  // Whether ATexte is the integrity value of ACrc32, compared byte by byte.
  // Raises EConvertError "Valeur héxadécimale incorrecte" unless ATexte is
  // exactly 64 upper-case hexadecimal digits.
  static bool ComparerCRC32Protege(const QString& ATexte, uint32_t ACrc32);
  // The CRC-32 of AOctets (of any size).
  static uint32_t Crc32Octets(const QByteArray& AOctets);
  // CalculerCRC32Protege of the CRC-32 of AOctets.
  static QString CRC32ProtegeOctets(const QByteArray& AOctets) {
    return CalculerCRC32Protege(Crc32Octets(AOctets));
  }
};

// The resource name of ANomRelatif for the instance ANomInstance.
QString NomRessourceFichierInternet(const QString& ANomInstance, const QString& ANomRelatif);
// The Qt resource path of a resource name: ":/rcdata/" + ANomRessource.
QString CheminRessourceFichierInternet(const QString& ANomRessource);

}  // namespace ks
