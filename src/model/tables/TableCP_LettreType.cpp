/*
 * Defines the schema of the letter-template table, the search for templates that lead to a given
 * next one, and the lookup of the template folders. The folders are not kept here: they are asked
 * of the external-files table, reached through the list of guarded tables in the schema. That ties
 * the order of this list to the two folder methods.
 */
#include "model/tables/TableCP_LettreType.h"

#include "core/system/CheminsSousRacine.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeLettreType, Ident, _OrigineCreation, Libelle, _Categorie, IdentLettreTypeSuivante,
               DelaiLettreTypeSuivante, NumeroFichierExterne, DateCreation, _GenreDestinataire, _GenreCible,
               ProposeeParDefaut, ProduitsUtilisateurs, _OptionsVisibilite, FichierPresent, EstExtrait, NumeroEntete)

const TSchemaTable& TXiLettreTypeCP_Base::Schema() {
  // TXiFichierExterne must stay second in TablesGardees, since the folder methods fetch it as
  // TableGardee(1). The unique index covers three fields, so one label may serve the same
  // recipient kind twice if ProduitsUtilisateurs differs. The next template is referenced by
  // Ident, the other targets by Reference.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiLettreTypeCP"),
      .Index = {IndexNonUnique({"Libelle"}), IndexNonUnique({"Libelle", "_GenreDestinataire"}),
                IndexUnique({"Libelle", "_GenreDestinataire", "ProduitsUtilisateurs"}),
                IndexNonUnique({"_Categorie", "Libelle"}),
                IndexNonUnique({"_GenreDestinataire", "_Categorie", "Libelle"}),
                IndexNonUnique({"_GenreDestinataire", "_OrigineCreation"}), IndexNonUnique({"_OrigineCreation"}),
                IndexNonUnique({"NumeroEntete"}), IndexNonUnique({"NumeroFichierExterne"}),
                IndexNonUnique({"IdentLettreTypeSuivante"})},
      .References = {Reference("NumeroEntete", "TXiEnteteCP", ZeroAutorise),
                     Reference("NumeroFichierExterne", "TXiFichierExterne", ZeroRefuse),
                     ReferenceParIdent("IdentLettreTypeSuivante", "TXiLettreTypeCP", ZeroAutorise)},
      .TablesGardees = {"TXiEnteteCP", "TXiFichierExterne"},
      .Correcteurs = {CorrecteurZero("IdentLettreTypeSuivante"), CorrecteurZero("NumeroFichierExterne"),
                      CorrecteurZero("NumeroEntete")},
  };
  return schema;
}

void TXiLettreTypeCP::Vider() {
  TXiLettreTypeCP_Base::Vider();
  // Emptied together with the rows, so that no entry outlasts them.
  FLettresTypesProtegees.Clear();
}

QString TXiLettreTypeCP::CheminRelatifDuFichier(const QString& ANom) { return VerifierNomFichierSimple(ANom); }

// Goes through every row and returns article numbers, not Ident values. If rows 4 and 7 both hold
// 12 as their next template, AIdent 12 gives 4 and 7; AIdent 0 gives the rows that name none.
TCardinalDynArray TXiLettreTypeCP::IdentsParLettreTypeSuivante(uint32_t AIdent) {
  TCardinalDynArray numeros;
  for (uint32_t numero : Numeros())
    if (static_cast<const TypeLettreType*>(GetDonneesArticle(numero))->IdentLettreTypeSuivante == AIdent)
      numeros.push_back(numero);
  return numeros;
}

QString TXiLettreType::RepertoireLettresTypes() {
  QString repertoire;
  // The cast gives null if the guarded table is absent or of another class, and the folder then
  // stays empty. It is also empty when the kind has no declared root.
  if (auto* fichiers = dynamic_cast<TXiFichierExterne*>(TableGardee(1)))
    fichiers->RepertoireRacineDuGenre(cGenreFichierExterneLettreType, repertoire);
  return repertoire;
}

QString TXiLettreType::RepertoireLettresTypesOriginales() {
  QString repertoire;
  if (auto* fichiers = dynamic_cast<TXiFichierExterne*>(TableGardee(1)))
    fichiers->RepertoireRacineDuGenre(cGenreFichierExterneModelesOriginaux, repertoire);
  return repertoire;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeLettreType)

}  // namespace ks
