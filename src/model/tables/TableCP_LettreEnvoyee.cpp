/*
 * Defines the schemas of the sent-letter and sent-SMS tables, with their indexes, references and
 * correctors, and instantiates their templates. The header's search methods reach the indexes by
 * position, so the order of each index list is part of the contract between the two. Letters also
 * get references whose target table depends on a kind field, added by TXiLettreEnvoyee on top of
 * those in the schema.
 */
#include "model/tables/TableCP_LettreEnvoyee.h"

#include "core/system/CheminsSousRacine.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeLettreEnvoyee, Ident, _GenreDestinataire, NomDestinataire, NumeroDestinataire, _GenreCible,
               NomCible, NomClasseCible, NumeroCible, _Categorie, DateEnvoi, NumeroFichierExterne, LibelleLettreType,
               NumeroLettreType, ProduitEnvoyeur, NumeroEntete, Media)
KS_TYPE_RECORD_DEFINIE(TypeSMSEnvoye, Ident, VMSMID, DateEnvoi, _GenreCible, NomCible, NomClasseCible, NumeroCible,
               _GenreDestinataire, NomDestinataire, TelDestinataire, NumeroDestinataire, LibelleSMSType, NumeroSMSType,
               Texte, CodeStatut, Erreur, Cout, ProduitEnvoyeur, EstExtrait)

const TSchemaTable& TXiLettreEnvoyeeCP_Base::Schema() {
  // Positions 0, 4 and 5 serve IdentsParLettreType, IdentsParDestinataire and IdentsParCible;
  // inserting an index before them would make those searches use the wrong fields. Index 4 holds
  // the fields of index 2 in reverse, number first, which is the order IdentsParDestinataire
  // passes them.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiLettreEnvoyeeCP"),
      .Index = {IndexNonUnique({"NumeroLettreType"}), IndexNonUnique({"_GenreDestinataire", "DateEnvoi"}),
                IndexNonUnique({"_GenreDestinataire", "NumeroDestinataire"}),
                IndexNonUnique({"ProduitEnvoyeur", "DateEnvoi"}),
                IndexNonUnique({"NumeroDestinataire", "_GenreDestinataire"}),
                IndexNonUnique({"NumeroCible", "_GenreCible"}), IndexNonUnique({"NumeroEntete"}),
                IndexNonUnique({"NumeroFichierExterne"})},
      .References = {Reference("NumeroEntete", "TXiEnteteCP", ZeroAutorise),
                     Reference("NumeroFichierExterne", "TXiFichierExterne", ZeroAutorise),
                     Reference("NumeroLettreType", "TXiLettreTypeCP", ZeroAutorise)},
      .TablesGardees = {"TXiEnteteCP", "TXiFichierExterne", "TXiLettreTypeCP"},
      .Correcteurs = {CorrecteurZero("NumeroFichierExterne"), CorrecteurZero("NumeroLettreType"),
                      CorrecteurZero("NumeroEntete")},
  };
  return schema;
}

// The accepted name is itself the relative path, so the file sits directly in the root folder of
// its kind, with no sub-folder.
QString TXiLettreEnvoyeeCP_Base::CheminRelatifDuFichier(const QString& ANom) { return VerifierNomFichierSimple(ANom); }

void TXiLettreEnvoyee::DeclarerReferencements() {
  // The inherited declarations must be kept: without this call the override would replace them by
  // the two below.
  TXiLettreEnvoyeeCP::DeclarerReferencements();
  // The last argument allows the number 0, which stands for no recipient. Arguments go number
  // field first, then kind field; the helper reorders them for DeclarerReferencementParGenre.
  DeclarerReferencementGenreIndividu(QStringLiteral("NumeroDestinataire"), QStringLiteral("_GenreDestinataire"), true);
  DeclarerReferencementGenreIndividu(QStringLiteral("NumeroCible"), QStringLiteral("_GenreCible"), true);
}

const TSchemaTable& TXiSMSEnvoyeCP_Base::Schema() {
  // Here NumeroParVMSMID uses position 0, IdentsParDestinataire 6, IdentsParCible 7 and
  // IdentsParSMSType 8, so the same care with order applies.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiSMSEnvoyeCP"),
      .Index = {IndexUnique({"VMSMID"}), IndexNonUnique({"DateEnvoi"}), IndexNonUnique({"CodeStatut", "Erreur"}),
                IndexNonUnique({"_GenreDestinataire", "DateEnvoi"}),
                IndexNonUnique({"_GenreDestinataire", "NumeroDestinataire"}),
                IndexNonUnique({"ProduitEnvoyeur", "DateEnvoi"}),
                IndexNonUnique({"NumeroDestinataire", "_GenreDestinataire"}),
                IndexNonUnique({"NumeroCible", "_GenreCible"}), IndexNonUnique({"NumeroSMSType"})},
      .References = {Reference("NumeroSMSType", "TXiSMSTypeCP", ZeroAutorise)},
      .TablesGardees = {"TXiSMSTypeCP"},
      .Correcteurs = {CorrecteurZero("NumeroSMSType")},
  };
  return schema;
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeLettreEnvoyee)
KS_TABLE_INSTANCES(TypeSMSEnvoye)

}  // namespace ks
