/*
 * Describes the programme tables as column lists that pair each stored field with its field in the
 * row, and gives each table an Instancier that builds its descriptor. References name their target
 * table through a member of TBaseXiKS, and the exported tables add the SQL column and foreign key
 * in the same entry. Contents of older files go through a second reader, which fills in the field
 * their record lacks. The lists are built once and then only read.
 */
#include "model/stockage/NetTableKS_Programme.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetProgramme, Ident, Nom, IdentRessource, EstDeploye)
KS_TYPE_RECORD_DEFINIE(TypeNetProgrammeContenu, Ident, IdentProgramme, Nom, Description, NbSeance, NoOrdre, Delai)
KS_TYPE_RECORD_DEFINIE(TypeNetProgrammeContenuAvant12_0_0, Ident, IdentProgramme, Nom, Description, NbSeance, NoOrdre)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationProgrammeRessource, Ident, IdentProgramme, IdentMatiere, IdentRessource, IdentRPR)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationURLProgrammeContenu, Ident, IdentProgrammeContenu, IdentURL)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationCoordinateurPromotion, Ident, IdentCoordinateur, IdentPromotion)


// --- programmes --------------------------------------------------------------------------------

const auto& TNetProgramme::Colonnes() {
  using N = TypeNetProgramme;
  using X = TypeProgramme;
  using enum TypeRegleReference;
  // Built on the first call and returned by reference afterwards. The index is unique, so two
  // programmes may share a name as long as their resources differ. The resource is required on
  // both rules and its SQL column is not null; these settings belong together, because a looser
  // rule alone would let through a row that the exported column refuses.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PROGRAMME").Index("IX_KAL_PROGRAMME", "NOM, IDENTRESSOURCE"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 40, NonNul)),
      Reference<&N::IdentRessource, &X::NoRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul), Cle("FK_PROGRAMMERESSOURCE", "TXiRessource")),
      // Never read; written false.
      FixeEcrit<&N::EstDeploye>(false, SqlBooleen("ESTDEPLOYE")));
  return colonnes;
}
// Must follow the body of Colonnes(), whose return type is deduced from it; the same holds for the
// other instantiations below.
template class TNetXiKSColonnes<TNetProgramme, TypeProgramme, TypeNetProgramme>;

// --- contents ----------------------------------------------------------------------------------

const auto& TNetProgrammeContenu::Colonnes() {
  using N = TypeNetProgrammeContenu;
  using X = TypeProgrammeContenu;
  using enum TypeRegleReference;
  // The last argument, false, lifts the uniqueness that the other indexes have: one programme may
  // hold two contents with the same name. Only the programme and the name are not null among the
  // copied and referenced columns; the description and the numbers may be empty in the export.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PROGRAMMECONTENU").Index("IX_KAL_PROGRAMMECONTENU", "NOM, IDENTPROGRAMME", false),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentProgramme, &X::NoProgramme, &TBaseXiKS::XiProgramme>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPROGRAMME", NonNul),
          Cle("FK_PROGRAMMECONTENUPROGRAMME", "TXiProgramme")),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 40, NonNul)),
      Copie<&N::Description, &X::Description>(SqlTexte("DESCRIPTION", 80)),
      Copie<&N::NbSeance, &X::NbSeance>(SqlEntier("NBSEANCE")), Copie<&N::NoOrdre, &X::NoOrdre>(SqlEntier("NOORDRE")),
      Copie<&N::Delai, &X::Delai>(SqlEntier("DELAI")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetProgrammeContenu, TypeProgrammeContenu, TypeNetProgrammeContenu>;

void TNetProgrammeContenuAvant12_0_0::ApresLectureArticle(const TypeNetProgrammeContenuAvant12_0_0&,
                                                   const TypeNetProgrammeContenu&, TypeProgrammeContenu& ARecord,
                                                   Ptr<IResultat>&) {
  // Delai starts at 0 in the current stored record, and 0 could pass for a real delay. The value
  // does not depend on what was read, which is why both stored records are unnamed parameters.
  ARecord.Delai = -1;
}
// This reader is built on the current descriptor with its own shorter record. A field added to the
// current record alone needs a value in ApresLectureArticle, as Delai has.
template class TNetXiKSAncien<TNetProgrammeContenuAvant12_0_0, TNetProgrammeContenu,
                              TypeNetProgrammeContenuAvant12_0_0>;

// --- resources of a programme ------------------------------------------------------------------

const auto& TNetRelationProgrammeRessource::Colonnes() {
  using N = TypeNetRelationProgrammeRessource;
  using X = TypeRelationProgrammeRessource;
  using enum TypeRegleReference;
  // The subject is the one optional reference, so its rules and its SQL column both allow none.
  // IdentRPR is a Copie and not a Reference: this list ties it to no table. The primary key's name
  // is given in full because it is not "PK_" plus the table's name, which has one more underscore.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_PROGRAMMERESSOURCE")
          .Index("IX_KAL_RELPRGRRESSETMATIERE", "IDENTPROGRAMME, IDENTMATIERE, IDENTRPR, IDENTRESSOURCE"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_RELPROGRAMMERESSOURCE"),
      Reference<&N::IdentProgramme, &X::NumeroProgramme, &TBaseXiKS::XiProgramme>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPROGRAMME", NonNul),
          Cle("FK_RELPROGRAMMERESSPROGRAMME", "TXiProgramme")),
      Reference<&N::IdentMatiere, &X::NumeroMatiere, &TBaseXiKS::XiMatiere>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTMATIERE"), Cle("FK_RELPROGRAMMERESSMATIERE", "TXiMatiere")),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_RELPROGRAMMERESSRESSOURCE", "TXiRessource")),
      Copie<&N::IdentRPR, &X::IdentRPR>(SqlCardinal("IDENTRPR")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationProgrammeRessource, TypeRelationProgrammeRessource,
                                TypeNetRelationProgrammeRessource>;

// --- links of a content (no SQL export) --------------------------------------------------------

const auto& TNetRelationURLProgrammeContenu::Colonnes() {
  using N = TypeNetRelationURLProgrammeContenu;
  using X = TypeRelationURLProgrammeContenu;
  using enum TypeRegleReference;
  // Without SQL, the references need neither a column nor a foreign key, and Ident is a plain
  // copy. Exporting this table would mean adding all of these.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(),
      Reference<&N::IdentProgrammeContenu, &X::NumeroProgrammeContenu, &TBaseXiKS::XiProgrammeContenu>(RR_Obligatoire,
                                                                                                      RR_Obligatoire),
      Reference<&N::IdentURL, &X::NumeroURL, &TBaseXiKS::XiURL>(RR_Obligatoire, RR_Obligatoire));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationURLProgrammeContenu, TypeRelationURLProgrammeContenu,
                                TypeNetRelationURLProgrammeContenu>;

// --- coordinators of a promotion (no SQL export) -------------------------------------------------

const auto& TNetRelationCoordinateurPromotion::Colonnes() {
  using N = TypeNetRelationCoordinateurPromotion;
  using X = TypeRelationCoordinateurPromotion;
  using enum TypeRegleReference;
  // Both references lead to the same table, XiRessource, so the list cannot tell a coordinator
  // from a promotion: with the two fields swapped, both would still resolve.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(),
      Reference<&N::IdentCoordinateur, &X::NumeroCoordinateur, &TBaseXiKS::XiRessource>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentPromotion, &X::NumeroPromotion, &TBaseXiKS::XiRessource>(RR_Obligatoire, RR_Obligatoire));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationCoordinateurPromotion, TypeRelationCoordinateurPromotion,
                                TypeNetRelationCoordinateurPromotion>;

// --- instanciators ------------------------------------------------------------------------

TNetXi* TInstanciateurProgramme::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The two template arguments must belong to the same table, and so must those of the methods
  // below. Unlike the weightings, nothing is registered with the base here.
  return InstancierTableKS<TInstanciateurProgramme, TNetProgramme>(ANetBase, ALigne);
}

TNetXi* TInstanciateurProgrammeContenu::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // Only the current descriptor is named; the choice of the reader for files below 12.0.0 is not
  // made in this method.
  return InstancierTableKS<TInstanciateurProgrammeContenu, TNetProgrammeContenu>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationProgrammeRessource::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationProgrammeRessource, TNetRelationProgrammeRessource>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationURLProgrammeContenu::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationURLProgrammeContenu, TNetRelationURLProgrammeContenu>(ANetBase,
                                                                                                       ALigne);
}

TNetXi* TInstanciateurRelationCoordinateurPromotion::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationCoordinateurPromotion, TNetRelationCoordinateurPromotion>(ANetBase,
                                                                                                           ALigne);
}

}  // namespace ks
