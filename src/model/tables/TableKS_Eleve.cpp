/*
 * Declares the student record with its nested parts, its indexes and its references, and fills the
 * defaults of a new student. The named index accessors of the header and the rank constant below
 * both rely on positions in the schema's lists, so the order of those lists is part of the
 * contract. The defaults combine fixed flags with two values looked up at creation: the current
 * user copy and the configured SMS prefix.
 */
#include "model/tables/TableKS_Eleve.h"

#include "model/parametres/ConfigurationModele.h"
#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeTelephoneEleve, Fixe, Portable)
KS_TYPE_RECORD_DEFINIE(TypeInfoNaissance, Date, NumeroLieu, Nationalite, Sexe)
KS_TYPE_RECORD_DEFINIE(TypeInfoAnnee, Redoublant, Cursus, NumeroModaliteAdmission)
KS_TYPE_RECORD_DEFINIE(TypeEleve, Ident, Identifiant, NumeroCivilite, Nom, NomJF, Prenom, Adresse, Telephone, NumeroNational,
               NumeroSecuriteS, CleSecuriteS, Commentaire, NumeroAssurance, NumeroMutuelle, Cotisation,
               MotifCotisation, NumeroContrat, InfoNaissance, InfoAnnee, Email, EstPublie, Proprietaire,
               AvecReceptionSMS, DestinataireEnvoiInfo, NumeroPhoto)

namespace {
// The rank of the user copies among the kept tables.
constexpr int32_t RangCopiesUtilisateursEleve = 2;
}  // namespace

const TSchemaTable& TXiEleve_Base::Schema() {
  // The header names these indexes by position, from IndexIdentite at 0 to IndexProvince at 17: a
  // new index goes at the end, or every accessor after it must be renumbered. Each reference has
  // an index that starts with its field. That is why InfoNaissance.Nationalite has its own,
  // besides coming second after NumeroLieu. There are twelve references but ten kept tables,
  // because TXiLieu serves both the town and the birthplace, and TXiPays both the address and the
  // nationality.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiEleve"),
      .Index = {IndexUnique({"Nom", "Prenom", "InfoNaissance.Date", "NumeroNational"}),
                IndexNonUnique({"NumeroNational"}), IndexNonUnique({"Identifiant"}),
                IndexNonUnique({"Nom", "InfoNaissance.Date"}), IndexNonUnique({"Nom", "Prenom"}),
                IndexNonUnique({"InfoNaissance.NumeroLieu", "InfoNaissance.Nationalite"}),
                IndexNonUnique({"Adresse.Ville"}), IndexNonUnique({"Adresse.NumeroPays"}),
                IndexNonUnique({"InfoAnnee.NumeroModaliteAdmission"}), IndexNonUnique({"Proprietaire"}),
                IndexNonUnique({"Telephone.Portable.Indicatif"}), IndexNonUnique({"NumeroAssurance"}),
                IndexNonUnique({"NumeroCivilite"}), IndexNonUnique({"NumeroPhoto"}),
                IndexNonUnique({"MotifCotisation"}), IndexNonUnique({"NumeroMutuelle"}),
                IndexNonUnique({"InfoNaissance.Nationalite"}), IndexNonUnique({"Adresse.NumeroProvince"})},
      .References = {Reference("NumeroAssurance", "TXiAssurance", ZeroAutorise),
                     Reference("NumeroCivilite", "TXiCivilite", ZeroAutorise),
                     Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise),
                     Reference("NumeroPhoto", "TXiFichierExterne", ZeroAutorise),
                     Reference("Adresse.Ville", "TXiLieu", ZeroAutorise),
                     Reference("InfoNaissance.NumeroLieu", "TXiLieu", ZeroAutorise),
                     Reference("InfoAnnee.NumeroModaliteAdmission", "TXiModaliteAdmission", ZeroAutorise),
                     Reference("MotifCotisation", "TXiMotifCotisation", ZeroAutorise),
                     Reference("NumeroMutuelle", "TXiMutuelle", ZeroAutorise),
                     Reference("Adresse.NumeroPays", "TXiPays", ZeroAutorise),
                     Reference("InfoNaissance.Nationalite", "TXiPays", ZeroAutorise),
                     Reference("Adresse.NumeroProvince", "TXiProvince", ZeroAutorise)},
      .TablesGardees = {"TXiAssurance", "TXiCivilite", "TXiCopieUtilisateur", "TXiFichierExterne", "TXiLieu",
                        "TXiModaliteAdmission", "TXiMotifCotisation", "TXiMutuelle", "TXiPays", "TXiProvince"},
      // The owner writes 0 like the others: a student is never deleted
      // because the user copy that owned it went.
      .Correcteurs = {CorrecteurZero("NumeroCivilite"), CorrecteurZero("Adresse.Ville"),
                      CorrecteurZero("Adresse.NumeroPays"), CorrecteurZero("Adresse.NumeroProvince"),
                      CorrecteurZero("NumeroAssurance"), CorrecteurZero("NumeroMutuelle"),
                      CorrecteurZero("MotifCotisation"), CorrecteurZero("InfoNaissance.NumeroLieu"),
                      CorrecteurZero("InfoNaissance.Nationalite"), CorrecteurZero("InfoAnnee.NumeroModaliteAdmission"),
                      CorrecteurZero("Proprietaire"), CorrecteurZero("NumeroPhoto")},
  };
  return schema;
}

void TXiEleve::InitialiserNouveau(TypeEleve& ARecord) {
  // The base prepares the record first, so the values set below have the last word.
  TXiEleve_Base::InitialiserNouveau(ARecord);
  ARecord.EstPublie = true;
  // The rank counts from 0 in TablesGardees: TXiAssurance is 0, TXiCivilite 1, TXiCopieUtilisateur
  // 2. Adding a table before it there means changing the constant too, or the owner would be
  // looked up in the wrong table.
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(RangCopiesUtilisateursEleve));
  // The prefix is copied into the row when it is created, so a later change of the configuration
  // leaves existing students as they are. Without a configuration the prefix is an empty string.
  ARecord.Telephone.Portable.Indicatif = FConfiguration ? FConfiguration->IndicatifSMSDefaut() : QString();
  // Only the mailings are switched on here; AvecReceptionSMS stays as the base call left it, even
  // when a default prefix was set.
  ARecord.DestinataireEnvoiInfo = true;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeEleve)

KS_CLASSE_DEFINIE(TXiEleve)

}  // namespace ks
