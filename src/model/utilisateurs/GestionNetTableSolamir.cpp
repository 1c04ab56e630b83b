/*
 * Ties the stored form of a Solamir account to its in-memory row and to its SQL export. The four
 * methods of the class are thin calls on one column table, built on first use and shared from then
 * on, so reading, writing, declaring the export and filling it all follow the same list of fields.
 */
#include "model/utilisateurs/GestionNetTableSolamir.h"

#include "model/colonnes/ColonnesDeclarees.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetSolamir, Ident, Email, MotDePasse, Guid, Etat, Details)

namespace {

// The rows read nothing of a base: no context.
struct TContexteSolamir {};

// The password's SQL value: empty, whatever the block.
QString MotDePasseSQLSolamir(const TypeMotDePasseChiffre&) { return QString(); }

const auto& ColonnesNetSolamir() {
  using N = TypeNetSolamir;
  using X = TypeSolamir;
  // The password has two entries on purpose: the Copie without an SQL column carries the
  // enciphered value between stored form and row, while the Calculee declares the MOTDEPASSE
  // column and fills it with an empty text. Giving the Copie an SQL column instead would put the
  // enciphered value in the export. Synchronise has no stored field, so it is set on reading.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_SOLAMIR"), Ident<&N::Ident, &X::Ident>("PK_KAL_SOLAMIR"),
      Copie<&N::Email, &X::Email>(SqlTexte("EMAIL", 255)), Copie<&N::MotDePasse, &X::MotDePasse>(),
      Calculee<&N::MotDePasse, &MotDePasseSQLSolamir>(SqlTexte("MOTDEPASSE", 255)),
      Copie<&N::Guid, &X::Guid>(SqlTexte("GUID", 255)), Copie<&N::Etat, &X::Etat>(SqlCardinal("ETAT")),
      Copie<&N::Details, &X::Details>(SqlTexte("DETAILS", 255)), FixeLu<&X::Synchronise>(true));
  return colonnes;
}

}  // namespace

void TGestionNetTableSolamir::DeserialiserArticle(const TypeNetSolamir& ANetArticle, TypeSolamir& AXiArticle,
                                                  Ptr<IResultat>& AErreur, bool) {
  ColonnesNetSolamir().Lire(TContexteSolamir{}, ANetArticle, AXiArticle, AErreur);
}

void TGestionNetTableSolamir::SerialiserArticle(const TypeSolamir& AXiArticle, TypeNetSolamir& ANetArticle,
                                                Ptr<IResultat>& AErreur, uint32_t, bool) {
  ColonnesNetSolamir().Ecrire(TContexteSolamir{}, AXiArticle, ANetArticle, AErreur);
}

void TGestionNetTableSolamir::DeclarerStructureSQL(TStructureTable& AStructure) {
  ColonnesNetSolamir().DeclarerStructureSQL(AStructure);
}

void TGestionNetTableSolamir::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const TypeNetSolamir& ANetArticle) {
  ColonnesNetSolamir().RemplirValeursSQL(AChamps, ANetArticle);
}

}  // namespace ks
