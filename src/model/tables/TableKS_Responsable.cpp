/*
 * Describes the table of responsible persons to the generic table code and adds one query over a
 * list of them. The schema gives the indexes, the references to other tables and the correction of
 * each reference, and the searches in the header run on these indexes. The query instead reads its
 * rows directly by number.
 */
#include "model/tables/TableKS_Responsable.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeResponsable, Ident, Nom, Prenoms, Adresse, EMail, NumeroSituation, NumeroCivilite, TelephoneFixe,
               PortableModifie, TelephonePortable, TelephoneBureau, SMSAutorise, DestinataireEnvoiInfo,
               NumeroProfession)

const TSchemaTable& TXiResponsable_Base::Schema() {
  // The header's accessors reach the indexes by position, from Index(0) for the identity to
  // Index(7) for the situation, so an index inserted in the middle would shift the meaning of
  // those after it.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiResponsable"),
      .Index = {IndexUnique({"Nom", "Prenoms", "Adresse.Adresse1", "NumeroCivilite"}),
                IndexNonUnique({"Adresse.Ville"}), IndexNonUnique({"Adresse.NumeroPays"}),
                IndexNonUnique({"TelephonePortable.Indicatif"}), IndexNonUnique({"NumeroCivilite"}),
                IndexNonUnique({"NumeroProfession"}), IndexNonUnique({"Adresse.NumeroProvince"}),
                IndexNonUnique({"NumeroSituation"})},
      .References = {Reference("NumeroCivilite", "TXiCivilite", ZeroAutorise),
                     Reference("Adresse.Ville", "TXiLieu", ZeroAutorise),
                     Reference("Adresse.NumeroPays", "TXiPays", ZeroAutorise),
                     Reference("NumeroProfession", "TXiProfession", ZeroAutorise),
                     Reference("Adresse.NumeroProvince", "TXiProvince", ZeroAutorise),
                     Reference("NumeroSituation", "TXiSituation", ZeroAutorise)},
      .TablesGardees = {"TXiCivilite", "TXiLieu", "TXiPays", "TXiProfession", "TXiProvince", "TXiSituation"},
      .Correcteurs = {CorrecteurZero("Adresse.Ville"), CorrecteurZero("Adresse.NumeroPays"),
                      CorrecteurZero("Adresse.NumeroProvince"), CorrecteurZero("NumeroSituation"),
                      CorrecteurZero("NumeroCivilite"), CorrecteurZero("NumeroProfession")},
  };
  return schema;
}

bool TXiResponsable::ExisteDestinataire(std::span<const uint32_t> ANumeros, bool AEnvoiInfo) const {
  for (uint32_t numero : ANumeros) {
    const auto* personne = static_cast<const TypeResponsable*>(GetDonneesArticle(numero));
    // AEnvoiInfo selects the one flag that counts. For the numbers 5 and 9, where 5 is missing and
    // 9 accepts only SMS, the result is true when AEnvoiInfo is false and false when it is true.
    if (personne && (AEnvoiInfo ? personne->DestinataireEnvoiInfo : personne->SMSAutorise)) return true;
  }
  return false;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeResponsable)

}  // namespace ks
