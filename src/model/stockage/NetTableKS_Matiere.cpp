/*
 * Ties the in-memory rows of subjects and of their two link tables to the records stored in a file
 * and to SQL columns. Each table class builds one list of columns, and the template instantiated
 * after it works from that list. References are row numbers in memory and Idents once stored; two
 * rules go with each, the reading one first and the writing one second, and they decide how an
 * absent row is treated. The instanciators create the table descriptors, and the one for subjects
 * also declares a manager of initial rows to the base.
 */
#include "model/stockage/NetTableKS_Matiere.h"

#include <iterator>

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetMatiere, Ident, CodeMatiere, Identifiant, Libelle, NomComplet, CouleurMatiere, CoeffCCCA,
               MaxHeuresJour, MaxHeuresHebdo, EstPublie, NonImprimable, IdentProprietaire)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationMatieres, Ident, IdentMatiere1, IdentMatiere2)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationRessourceMatiere, Ident, GenreRessource, IdentRessource, IdentMatiere, IdentMatierePerso)

namespace net_table_matiere {

// The SQL text of a resource genre: its name; empty out of range.
QString GenreRessourceNTM(uint8_t AGenre) {
  // The position of each name is the ordinal stored in the record: 2 gives "Classe" and 5 gives
  // "Salle", while 6 is past the end and gives an empty text. Reordering the names would change
  // the text exported for rows already stored.
  static const char* const cNoms[] = {"Professeur", "Groupe", "Classe", "TD", "Option", "Salle"};
  return AGenre < std::size(cNoms) ? QString::fromLatin1(cNoms[AGenre]) : QString();
}

// The cast checks no range, so a byte outside the enumeration raises no error here; only the SQL
// name above tests the bound.
TypeGenreRessource GenreRessourceLuNTM(uint8_t AGenre) { return static_cast<TypeGenreRessource>(AGenre); }
uint8_t GenreRessourceEcritNTM(TypeGenreRessource AGenre) { return uint8_t(AGenre); }

}  // namespace net_table_matiere

using namespace net_table_matiere;

// --- subjects ------------------------------------------------------------------------------

const auto& TNetMatiere::Colonnes() {
  using N = TypeNetMatiere;
  using X = TypeMatiere;
  using enum TypeRegleReference;
  // Built on the first call, then shared by all later ones. The owner is the one reference: an
  // Ident with no user copy reads as 0 without error, whereas writing follows the optional rule.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_MATIERE").Index("IX_KAL_MATIERE", "LIBELLE, CODEMATIERE"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::CodeMatiere, &X::CodeMatiere>(SqlTexte("CODEMATIERE", 16)),
      Copie<&N::Identifiant, &X::Identifiant>(SqlTexte("IDENTIFIANT", 80)),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 255)),
      Copie<&N::NomComplet, &X::NomComplet>(SqlTexte("NOMCOMPLET", 255)),
      Copie<&N::CouleurMatiere, &X::CouleurMatiere>(SqlCouleur("COULEURMATIERE")),
      Copie<&N::CoeffCCCA, &X::CoeffCCCA>(SqlCardinal("COEFFCCCA")),
      Copie<&N::MaxHeuresJour, &X::MaxHeuresJour>(SqlEntier("MAXHEURESJOUR")),
      Copie<&N::MaxHeuresHebdo, &X::MaxHeuresHebdo>(SqlEntier("MAXHEURESHEBDO")),
      Copie<&N::EstPublie, &X::EstPublie>(SqlBooleen("ESTPUBLIE")),
      Copie<&N::NonImprimable, &X::NonImprimable>(SqlBooleen("NONIMPRIMABLE")),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Tolerante, RR_Optionnelle, SqlReference("IDENTPROPRIETAIRE"), Cle("FK_MATIEREPROPRIO", "TXiCopieUtilisateur")));
  return colonnes;
}

// Corrects the row in place after its columns are read. It leaves the error parameter alone, so a
// conversion never reports the row as faulty.
void TNetMatiere::ApresLectureArticle(const TypeNetMatiere&, TypeMatiere& ARecord, Ptr<IResultat>&) {
  // Without a conversion registered for the base the pointer is null and the maxima stay as
  // stored.
  if (const TGestionConversionGrilleHoraire* conversion = ConversionGrille(BaseXiKS())) {
    int32_t jours = 0, demiJours = 0;  // a teacher's only
    // Both maxima are rewritten through the references; the two day counts are required by the
    // call and then dropped. From 2 places an hour to 1, a stored 8 a day and 20 a week become 4
    // and 10.
    conversion->ConvertirMaximaRessource(ARecord.MaxHeuresJour, ARecord.MaxHeuresHebdo, false, jours, demiJours);
  }
}
// Must stay below the body of Colonnes(): its return type is deduced, so it cannot be used before
// its definition.
template class TNetXiKSColonnes<TNetMatiere, TypeMatiere, TypeNetMatiere>;

// --- links between subjects ------------------------------------------------------------------

const auto& TNetRelationMatieres::Colonnes() {
  using N = TypeNetRelationMatieres;
  using X = TypeRelationMatieres;
  using enum TypeRegleReference;
  // Both ends are required, and 0 is not exempt: it is looked up and reported like any absent
  // Ident. The unique index covers the ordered pair, so (31, 32) and (32, 31) are two different
  // entries.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_MATIERES").Index("IX_KAL_REL_MATIERES", "IDENTMATIERE1, IDENTMATIERE2"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentMatiere1, &X::NumeroMatiere1, &TBaseXiKS::XiMatiere>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMATIERE1", NonNul), Cle("FK_REL_MATIERESMATIERE1", "TXiMatiere")),
      Reference<&N::IdentMatiere2, &X::NumeroMatiere2, &TBaseXiKS::XiMatiere>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMATIERE2", NonNul),
          Cle("FK_REL_MATIERESMATIERE2", "TXiMatiere")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationMatieres, TypeRelationMatieres, TypeNetRelationMatieres>;

// --- subjects of a resource ------------------------------------------------------------------

const auto& TNetRelationRessourceMatiere::Colonnes() {
  using N = TypeNetRelationRessourceMatiere;
  using X = TypeRelationRessourceMatiere;
  using enum TypeRegleReference;
  // The primary key is named explicitly because it does not repeat the table's name. The genre is
  // one byte in the record but a text in SQL, hence the pair of conversions plus the naming
  // function. The personal subject may be 0 without error; a non-zero Ident that is absent is
  // reported.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_RESSOURCEMATIERE").Index("IX_KAL_REL_RESSMATIERE", "GENRERESSOURCE, IDENTRESSOURCE, IDENTMATIERE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_REL_RESSMATIERE"),
      Conversion<&N::GenreRessource, &X::GenreRessource, &GenreRessourceLuNTM, &GenreRessourceEcritNTM>(
          SqlTexte("GENRERESSOURCE", 50, &GenreRessourceNTM, NonNul)),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_RESSMATIERERESS", "TXiRessource")),
      Reference<&N::IdentMatiere, &X::NumeroMatiere, &TBaseXiKS::XiMatiere>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMATIERE", NonNul),
          Cle("FK_REL_RESSMATIEREMATIERE", "TXiMatiere")),
      Reference<&N::IdentMatierePerso, &X::NumeroMatierePerso, &TBaseXiKS::XiMatiere>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTMATIEREPERSO"),
          Cle("FK_REL_RESSMATIEREMATPERS", "TXiMatiere")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationRessourceMatiere, TypeRelationRessourceMatiere,
                                TypeNetRelationRessourceMatiere>;

// --- instanciators ------------------------------------------------------------------------

TNetXi* TInstanciateurMatiere::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurMatiere, TNetMatiere>(ANetBase, ALigne);
  // A base of another type gives null here: the descriptor is still returned, but no manager is
  // declared.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiMatiere::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxMatiere>(base).get());
  return descripteur;
}

// Unlike the subjects, the two link tables declare no manager of initial rows.
TNetXi* TInstanciateurRelationMatieres::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationMatieres, TNetRelationMatieres>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationRessourceMatiere::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationRessourceMatiere, TNetRelationRessourceMatiere>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxMatiere)

}  // namespace ks
