/*
 * Defines the table of display panels and the settings a new panel starts with. InitialiserNouveau
 * draws on two things outside the record: the time grid given to the constructor and the table of
 * user copies kept through the schema. The default title is built from translated tags, so a panel
 * stores them in the language in use when it was created.
 */
#include "model/tables/TableKS_PanneauLumineux.h"

#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_CopieUtilisateur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypePanneauLumineux, Ident, Nom, NombreHeureAffiche, IntervalleDefilement, NaturedesCours,
               Proprietaire, NomEtablissement, NomPage, Theme, JeuxPolice, CoefPolice, MemoAffiche, EstPublie)

KS_CHAINE_RESSOURCE(TableKS_PanneauLumineux, BaliseDate, "Date")
KS_CHAINE_RESSOURCE(TableKS_PanneauLumineux, BaliseHeure, "Heure")

const TSchemaTable& TXiPanneauLumineux_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiPanneauLumineux"),
      .Index = {IndexUnique({"Nom"}), IndexNonUnique({"Proprietaire"})},
      .References = {Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur"},
      // The owner writes 0: a panel is never deleted because its owner's copy went.
      .Correcteurs = {CorrecteurZero("Proprietaire")},
  };
  return schema;
}

QString TXiPanneauLumineux::NomPageParDefaut() {
  return QStringLiteral("<<") + TableKS_PanneauLumineux_RS_BaliseDate() + QStringLiteral(">> <<") +
         TableKS_PanneauLumineux_RS_BaliseHeure() + QStringLiteral(">>");
}

void TXiPanneauLumineux::InitialiserNouveau(TypePanneauLumineux& ARecord) {
  // The base initialises the record first; the values below then replace its own.
  TXiPanneauLumineux_Base::InitialiserNouveau(ARecord);
  // Counted in places, not hours: with 4 places per hour a new panel gets 12. Changing the grid
  // later does not recompute the stored value.
  ARecord.NombreHeureAffiche = FTemps ? 3 * FTemps->GetPlacesParHeure() : 0;
  ARecord.IntervalleDefilement = 120;
  ARecord.NaturedesCours = TypeEnsembleNatureCours{TypeNatureCours::nc_Cours};
  // Position 0 is TXiCopieUtilisateur in TablesGardees; a table inserted before it there would
  // change what is read here.
  ARecord.Proprietaire = CopieUtilisateurCourante(TableGardee(0));
  ARecord.NomPage = NomPageParDefaut();
  ARecord.Theme = TypeTheme::Souris;
  ARecord.JeuxPolice = TypeJeuxCouleurPolice::jcp_TexteClairFondFonce;
  ARecord.CoefPolice = 100;
  ARecord.EstPublie = true;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypePanneauLumineux)

KS_CLASSE_DEFINIE(TXiPanneauLumineux)

}  // namespace ks
