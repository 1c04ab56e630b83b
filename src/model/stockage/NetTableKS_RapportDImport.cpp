#include "model/stockage/NetTableKS_RapportDImport.h"

#include "model/base/BaseXiKS.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/tables/TableCP_FichierExterne.h"

namespace ks {

// --- import reports --------------------------------------------------------------------------

void TNetRapportDImport::ConvertirLecture(const TypeNetRapportDImport& AEnr, TypeRapportDImport& ARecord,
                                          Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.Date = AEnr.Date;
  ARecord.Createur = AEnr.Createur;
  TBaseXiKS* base = BaseXiKS();
  ARecord.NumeroFichierExterne = IdentEnNumero(base ? base->XiFichierExterne() : nullptr, AEnr.IdentFichierExterne,
                                               TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  ARecord.ProduitsUtilisateurs = AEnr.ProduitsUtilisateurs;
}

void TNetRapportDImport::ConvertirEcriture(const TypeRapportDImport& ARecord, uint32_t, bool,
                                           TypeNetRapportDImport& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.Date = ARecord.Date;
  AEnr.Createur = ARecord.Createur;
  TBaseXiKS* base = BaseXiKS();
  AEnr.IdentFichierExterne = NumeroEnIdent(base ? base->XiFichierExterne() : nullptr, ARecord.NumeroFichierExterne,
                                           TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  AEnr.ProduitsUtilisateurs = ARecord.ProduitsUtilisateurs;
}

// --- runs of the automatic imports -----------------------------------------------------------

void TNetSourceImportAuto::ConvertirLecture(const TypeNetSourceImportAuto& AEnr, TypeSourceImportAuto& ARecord,
                                            Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.TypeDonnees = AEnr.TypeDonnees;
  ARecord.DateDImport = AEnr.DateDImport;
  ARecord.SansErreur = AEnr.SansErreur;
  // Not stored: whatever the row held before.
  ARecord.LignesOK = 0;
  ARecord.CauseErreur.clear();
  ARecord.CheminFichier = AEnr.CheminFichier;
  ARecord.NomFichier = AEnr.NomFichier;
  ARecord.DateModifFichier = AEnr.DateModifFichier;
  ARecord.ProduitsUtilisateurs = AEnr.ProduitsUtilisateurs;
}

void TNetSourceImportAuto::ConvertirEcriture(const TypeSourceImportAuto& ARecord, uint32_t, bool,
                                             TypeNetSourceImportAuto& AEnr, Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.TypeDonnees = ARecord.TypeDonnees;
  AEnr.SansErreur = ARecord.SansErreur;
  AEnr.DateDImport = ARecord.DateDImport;
  AEnr.CheminFichier = ARecord.CheminFichier;
  AEnr.NomFichier = ARecord.NomFichier;
  AEnr.DateModifFichier = ARecord.DateModifFichier;
  AEnr.ProduitsUtilisateurs = ARecord.ProduitsUtilisateurs;
}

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

// The line of rank ARang with the minimum version of the product kind read.
TLigneTableKS LigneImportKS(TNetBase* ANetBase, int32_t ARang, bool ASources) {
  TLigneTableKS ligne = LigneTableKS(ARang);
  ligne.VersionMinimale = VersionMinimaleImportKS(ANetBase->ProduitFormat(), ASources);
  return ligne;
}

}  // namespace

TNetXi* TInstanciateursRapportDImport::RapportDImport(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneImportKS(ANetBase, 51, false), {}, &FabriqueNetXiKS<TNetRapportDImport>,
                           &TXiRapportDImport::Class());
}

TNetXi* TInstanciateursRapportDImport::SourceImportAuto(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneImportKS(ANetBase, 73, true), {}, &FabriqueNetXiKS<TNetSourceImportAuto>,
                           &TXiSourceImportAuto::Class());
}

}  // namespace ks
