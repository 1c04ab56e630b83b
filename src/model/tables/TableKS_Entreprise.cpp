/*
 * Declares four related tables: company activities, functions held in a company, companies, and
 * the internship supervisors attached to them. The first two are plain lists of names that the
 * others point to. Companies and supervisors also record an owner, set at creation from the
 * current user copy, which each class finds by its rank among its own kept tables.
 */
#include "model/tables/TableKS_Entreprise.h"

#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeActiviteEntreprise, Ident, Nom)
KS_TYPE_RECORD_DEFINIE(TypeFonctionDansEntreprise, Ident, Nom)
KS_TYPE_RECORD_DEFINIE(TypeResponsableEntreprise, NumeroCivilite, Nom, Prenoms, NumeroFonction, Email, TelephoneFixe,
               TelephonePortable, Fax)
KS_TYPE_RECORD_DEFINIE(TypeEntreprise, Ident, Nom, Adresse, TelephoneFixe, TelephonePortable, Fax, NumeroActiviteEntreprise,
               APE, Responsable, Proprietaire)
KS_TYPE_RECORD_DEFINIE(TypeMaitreDeStage, Ident, NumeroCivilite, Nom, Prenoms, Email, TelephoneFixe, TelephonePortable, Fax,
               NumeroEntreprise, NumeroFonction, Proprietaire)

const TSchemaTable& TXiActiviteEntreprise_Base::Schema() {
  // The unique index refuses two activities of the same name. The table refers to no other, so it
  // has no references, kept tables or correctors.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiActiviteEntreprise"),
      .Index = {IndexUnique({"Nom"})},
  };
  return schema;
}

const TSchemaTable& TXiFonctionDansEntreprise_Base::Schema() {
  // One list of functions serves both the person in charge of a company and the supervisors, so
  // deleting a function touches rows of both tables.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiFonctionDansEntreprise"),
      .Index = {IndexUnique({"Nom"})},
  };
  return schema;
}

// The owner is metadata: its corrector writes 0 like every owner's.
const TSchemaTable& TXiEntreprise_Base::Schema() {
  // Nom is indexed but not unique: two companies may share a name and are told apart by their
  // Ident. The person in charge is a nested record and not a row of its own, so its civility and
  // function are reached by dotted names and corrected inside the company's row. Every reference
  // allows 0, so the loss of a town, an activity or a function empties the field and keeps the
  // company.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiEntreprise"),
      .Index = {IndexNonUnique({"Nom"}), IndexNonUnique({"NumeroActiviteEntreprise"}),
                IndexNonUnique({"Responsable.NumeroCivilite"}), IndexNonUnique({"Proprietaire"}),
                IndexNonUnique({"Responsable.NumeroFonction"}), IndexNonUnique({"Adresse.Ville"}),
                IndexNonUnique({"Adresse.NumeroPays"}), IndexNonUnique({"Adresse.NumeroProvince"})},
      .References = {Reference("NumeroActiviteEntreprise", "TXiActiviteEntreprise", ZeroAutorise),
                     Reference("Responsable.NumeroCivilite", "TXiCivilite", ZeroAutorise),
                     Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise),
                     Reference("Responsable.NumeroFonction", "TXiFonctionDansEntreprise", ZeroAutorise),
                     Reference("Adresse.Ville", "TXiLieu", ZeroAutorise),
                     Reference("Adresse.NumeroPays", "TXiPays", ZeroAutorise),
                     Reference("Adresse.NumeroProvince", "TXiProvince", ZeroAutorise)},
      .TablesGardees = {"TXiActiviteEntreprise", "TXiCivilite", "TXiCopieUtilisateur", "TXiFonctionDansEntreprise",
                        "TXiLieu", "TXiPays", "TXiProvince"},
      .Correcteurs = {CorrecteurZero("Adresse.Ville"), CorrecteurZero("Adresse.NumeroPays"),
                      CorrecteurZero("Adresse.NumeroProvince"), CorrecteurZero("NumeroActiviteEntreprise"),
                      CorrecteurZero("Responsable.NumeroCivilite"), CorrecteurZero("Responsable.NumeroFonction"),
                      CorrecteurZero("Proprietaire")},
  };
  return schema;
}

void TXiEntreprise::InitialiserNouveau(TypeEntreprise& ARecord) {
  TXiEntreprise_Base::InitialiserNouveau(ARecord);
  // Rank 2, counted from 0, is TXiCopieUtilisateur in the TablesGardees above, after the
  // activities and the civilities. The number must follow any change in that list.
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(2));
}

// The owner is metadata: its corrector writes 0 like every owner's.
const TSchemaTable& TXiMaitreDeStage_Base::Schema() {
  // The unique key includes the company: the same last and first names may appear under companies
  // 5 and 8, but not twice under 5. NumeroEntreprise is the one reference that refuses 0, so its
  // corrector deletes the supervisor with the company, where writing 0 would leave a row that
  // breaks the rule. The other references allow 0 and are only emptied.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMaitreDeStage"),
      .Index = {IndexUnique({"Nom", "Prenoms", "NumeroEntreprise"}), IndexNonUnique({"NumeroCivilite"}),
                IndexNonUnique({"Proprietaire"}), IndexNonUnique({"NumeroEntreprise"}),
                IndexNonUnique({"NumeroFonction"})},
      .References = {Reference("NumeroCivilite", "TXiCivilite", ZeroAutorise),
                     Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise),
                     Reference("NumeroEntreprise", "TXiEntreprise", ZeroRefuse),
                     Reference("NumeroFonction", "TXiFonctionDansEntreprise", ZeroAutorise)},
      .TablesGardees = {"TXiCivilite", "TXiCopieUtilisateur", "TXiEntreprise", "TXiFonctionDansEntreprise"},
      .Correcteurs = {CorrecteurZero("NumeroCivilite"), CorrecteurSuppression("NumeroEntreprise"),
                      CorrecteurZero("NumeroFonction"), CorrecteurZero("Proprietaire")},
  };
  return schema;
}

void TXiMaitreDeStage::InitialiserNouveau(TypeMaitreDeStage& ARecord) {
  TXiMaitreDeStage_Base::InitialiserNouveau(ARecord);
  // The rank is 1 here and not 2 as for companies, because only TXiCivilite comes before the user
  // copies in this table's list. The two calls are not interchangeable.
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(1));
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeActiviteEntreprise)
KS_TABLE_INSTANCES(TypeFonctionDansEntreprise)
KS_TABLE_INSTANCES(TypeEntreprise)
KS_TABLE_INSTANCES(TypeMaitreDeStage)

}  // namespace ks
