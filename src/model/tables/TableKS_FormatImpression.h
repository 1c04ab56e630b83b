// The saved print formats: a model (stored as an external file of kind 4,
// its file name ending in ".mimp") or a personal format (kind 5), each
// unique by kind and name, and each held in an external file, which is
// required.
//
// The name of a format comes from the client: NomFichierFormat accepts a
// bare file name only (ENomFichierRefuse otherwise), so that the file stays
// in its kind's folder.
//
// Threads: the main thread. Ownership: the base owns the table.
#pragma once

#include "model/tables/SchemaTable.h"

namespace ks {

enum class TypeGenreFormatImpression : uint8_t { GFI_Modele, GFI_FormatPerso };
KS_TYPE_ENUM(TypeGenreFormatImpression, GFI_Modele, GFI_FormatPerso)

// The kinds of external files of the models and of the personal formats.
inline constexpr uint32_t cGenreFichierExterneModeleImpression = 4;
inline constexpr uint32_t cGenreFichierExterneFormatPerso = 5;

struct TypeFormatImpression {
  uint32_t Ident = 0;
  QString NomDuFormat{};
  TypeGenreFormatImpression GenreFormat = TypeGenreFormatImpression::GFI_Modele;
  uint32_t NumeroFichierExterne = 0;  // the external file holding the format, required
  TDateTime DateModification = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeFormatImpression)

KS_TABLE_EXTERNE(TypeFormatImpression)
class TXiFormatImpression_Base : public TXiSchema<TypeFormatImpression> {
  KS_TABLE_SCHEMA(TXiFormatImpression_Base, TypeFormatImpression)
  // The format of that kind and name; 0 when none.
  uint32_t NumeroParGenreEtNom(TypeGenreFormatImpression AGenre, const QString& ANom) {
    return TrouverPremier(Index(0), AGenre, ANom);
  }
  // The formats of a kind, the latest changed first.
  TCardinalDynArray IdentsParGenreEtDate(TypeGenreFormatImpression AGenre) { return TrouverNumeros(Index(1), AGenre); }
  // The formats held in an external file.
  TCardinalDynArray IdentsParFichierExterne(uint32_t AFichier) { return TrouverNumeros(Index(2), AFichier); }
  // The file name of a format's external file: ANom for a personal format,
  // ANom + ".mimp" for a model. ENomFichierRefuse when ANom is not a bare file name.
  static QString NomFichierFormat(const QString& ANom, TypeGenreFormatImpression AGenre);
};

class TXiFormatImpression : public TXiFormatImpression_Base {
  KS_TABLE(TXiFormatImpression, TXiFormatImpression_Base)
};

}  // namespace ks
