#include "model/stockage/NetTableKS_Partition.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetPartition, Ident, Nom, IdentClasse, CouleurParties)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationRessourcePartition, Ident, IdentRessource, IdentPartition)
KS_TYPE_RECORD_DEFINIE(TypeNetLiensPartie, Ident, IdentRessource1, IdentRessource2)
KS_TYPE_RECORD_DEFINIE(TypeNetLiensPartieAvant10_0_0, Ident, IdentRessource1, IdentRessource2, Obligatoire)


// --- partitions ------------------------------------------------------------------------

const auto& TNetPartition::Colonnes() {
  using N = TypeNetPartition;
  using X = TypePartition;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PARTITION").Index("IX_KAL_PARTITION", "NOM, IDENTCLASSE"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30)),
      Reference<&N::IdentClasse, &X::NumeroClasse, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTCLASSE", NonNul), Cle("FK_PARTITIONRESSOURCE", "TXiRessource")),
      Copie<&N::CouleurParties, &X::CouleurParties>(SqlCouleur("COULEURPARTIES")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetPartition, TypePartition, TypeNetPartition>;

// --- resources of a partition -------------------------------------------------------------

const auto& TNetRelationRessourcePartition::Colonnes() {
  using N = TypeNetRelationRessourcePartition;
  using X = TypeRelationRessourcePartition;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_RESSOURCEPARTITION").Index("IX_KAL_REL_RESSPARTITION", "IDENTRESSOURCE, IDENTPARTITION"),
      Ident<&N::Ident, &X::Ident>("PK_KAL_REL_RESSPARTITION"),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_REL_RESSPARTITIONRESS", "TXiRessource")),
      Reference<&N::IdentPartition, &X::NumeroPartition, &TBaseXiKS::XiPartition>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPARTITION", NonNul),
          Cle("FK_REL_RESSPARTITIONPART", "TXiPartition")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationRessourcePartition, TypeRelationRessourcePartition,
                                TypeNetRelationRessourcePartition>;

// --- links between parts ------------------------------------------------------------------

const auto& TNetLiensPartie::Colonnes() {
  using N = TypeNetLiensPartie;
  using X = TypeLiensPartie;
  using enum TypeRegleReference;
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_LIENSPARTIE").Index("IX_KAL_LIENSPARTIE", "IDENTRESSOURCE1, IDENTRESSOURCE2"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentRessource1, &X::NumeroRessource1, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE1", NonNul),
          Cle("FK_LIENSPARTIERESSOURCE1", "TXiRessource")),
      Reference<&N::IdentRessource2, &X::NumeroRessource2, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE2", NonNul),
          Cle("FK_LIENSPARTIERESSOURCE2", "TXiRessource")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetLiensPartie, TypeLiensPartie, TypeNetLiensPartie>;
template class TNetXiKSAncien<TNetLiensPartieAvant10_0_0, TNetLiensPartie, TypeNetLiensPartieAvant10_0_0>;

// --- instanciators -------------------------------------------------------------------------

TNetXi* TInstanciateurPartition::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurPartition, TNetPartition>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationRessourcePartition::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationRessourcePartition, TNetRelationRessourcePartition>(ANetBase, ALigne);
}

TNetXi* TInstanciateurLiensPartie::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurLiensPartie, TNetLiensPartie>(ANetBase, ALigne);
}

}  // namespace ks
