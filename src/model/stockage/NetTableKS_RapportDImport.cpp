/*
 * Maps import reports and automatic import runs between their stored records and the model's, and
 * picks the first file version that holds each table. Each Colonnes() builds a static column
 * description, and the explicit instantiation below it generates the descriptor's template code.
 * On instantiation, the table line is copied, given a minimum version that depends on the product
 * kind ANetBase reports, and passed to InstancierTableKS.
 */
#include "model/stockage/NetTableKS_RapportDImport.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetRapportDImport, Ident, Libelle, Date, Createur, IdentFichierExterne, ProduitsUtilisateurs)
KS_TYPE_RECORD_DEFINIE(TypeNetSourceImportAuto, Ident, TypeDonnees, SansErreur, DateDImport, CheminFichier, NomFichier,
               DateModifFichier, ProduitsUtilisateurs)

// --- import reports (no SQL export) ----------------------------------------------------------

const auto& TNetRapportDImport::Colonnes() {
  using N = TypeNetRapportDImport;
  using X = TypeRapportDImport;
  using enum TypeRegleReference;
  // Built on the first call and returned by reference afterwards. The return type is deduced from
  // this object, so the body has to stay above the explicit instantiation that may use it.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(), Copie<&N::Libelle, &X::Libelle>(), Copie<&N::Date, &X::Date>(),
      Copie<&N::Createur, &X::Createur>(),
      Reference<&N::IdentFichierExterne, &X::NumeroFichierExterne, &TBaseXiKS::XiFichierExterne>(RR_Obligatoire,
                                                                                                RR_Obligatoire),
      Copie<&N::ProduitsUtilisateurs, &X::ProduitsUtilisateurs>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetRapportDImport, TypeRapportDImport, TypeNetRapportDImport>;

// --- runs of the automatic imports (no SQL export) -------------------------------------------

const auto& TNetSourceImportAuto::Colonnes() {
  using N = TypeNetSourceImportAuto;
  using X = TypeSourceImportAuto;
  // Entries pair members by pointer, not by position: DateDImport comes before SansErreur here,
  // while the stored record holds them the other way round.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(), Copie<&N::TypeDonnees, &X::TypeDonnees>(),
      Copie<&N::DateDImport, &X::DateDImport>(), Copie<&N::SansErreur, &X::SansErreur>(),
      // Not stored: whatever the row held before.
      FixeLu<&X::LignesOK>(0), FixeLu<&X::CauseErreur>(QString()), Copie<&N::CheminFichier, &X::CheminFichier>(),
      Copie<&N::NomFichier, &X::NomFichier>(), Copie<&N::DateModifFichier, &X::DateModifFichier>(),
      Copie<&N::ProduitsUtilisateurs, &X::ProduitsUtilisateurs>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetSourceImportAuto, TypeSourceImportAuto, TypeNetSourceImportAuto>;

// --- registration ----------------------------------------------------------------------------

TypeVersion VersionMinimaleImportKS(uint8_t AProduit, bool ASources) {
  switch (TypeProduitQuarnSolvane(AProduit)) {
    case TypeProduitQuarnSolvane::PQS_BRIVOLA:
    case TypeProduitQuarnSolvane::PQS_ZOL:
      return ASources ? TypeVersion{21, 0, 0, 0} : TypeVersion{20, 0, 0, 0};
    case TypeProduitQuarnSolvane::PQS_VELMARA:
      return ASources ? TypeVersion{22, 0, 0, 0} : TypeVersion{20, 0, 0, 0};
    case TypeProduitQuarnSolvane::PQS_KS:
      return {10, 0, 0, 0};
    default:
      return {};
  }
}

namespace {

// The line ALigne with the minimum version of the product kind read.
TLigneTableKS LigneImportKS(TNetBase* ANetBase, const TLigneTableKS& ALigne, bool ASources) {
  // The registered line is const and the minimum depends on the base being read, so the change
  // goes into a copy. That copy is a temporary which ends with the InstancierTableKS call; nothing
  // may keep a reference to it.
  TLigneTableKS ligne = ALigne;
  ligne.VersionMinimale = VersionMinimaleImportKS(ANetBase->ProduitFormat(), ASources);
  return ligne;
}

}  // namespace

TNetXi* TInstanciateurRapportDImport::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRapportDImport, TNetRapportDImport>(ANetBase,
                                                                             LigneImportKS(ANetBase, ALigne, false));
}

TNetXi* TInstanciateurSourceImportAuto::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The flag must match the table: with false, a PQS_BRIVOLA file would get 20 instead of 21 as
  // the sources' minimum.
  return InstancierTableKS<TInstanciateurSourceImportAuto, TNetSourceImportAuto>(ANetBase,
                                                                                 LigneImportKS(ANetBase, ALigne, true));
}

}  // namespace ks
