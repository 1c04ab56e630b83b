// The stored import reports ("RAPPORTDIMPORT") and runs of the automatic
// imports ("SOURCEIMPORTAUTO"): descriptors every product of the maker
// shares, without SQL export, initial rows or older layouts.
//
//  - TypeNetRapportDImport: Ident, Libelle, Date, Createur (copied as it is),
//    the report's external file (required: 0 or an Ident no file holds reads
//    as 0 with a conversion error, the row still kept), the products whose
//    users see it (one byte).
//  - TypeNetSourceImportAuto: Ident, TypeDonnees, SansErreur (stored before
//    the date), DateDImport, CheminFichier, NomFichier, DateModifFichier,
//    the products. LignesOK and CauseErreur are not stored: 0 and empty
//    after a read.
//
// Both are registered from a version that depends on the product kind the
// file being read carries (VersionMinimaleImportKS); a new base (no product
// read) registers them whatever its version.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableCP_RapportDImport.h"

namespace ks {

struct TypeNetRapportDImport {
  uint32_t Ident = 0;
  QString Libelle;
  TDateTime Date = 0;
  uint32_t Createur = 0;
  uint32_t IdentFichierExterne = 0;
  TypeProduitsMessage ProduitsUtilisateurs;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRapportDImport)

struct TypeNetSourceImportAuto {
  uint32_t Ident = 0;
  QString TypeDonnees;
  Boolean SansErreur;
  TDateTime DateDImport = 0;
  QString CheminFichier;
  QString NomFichier;
  TDateTime DateModifFichier = 0;
  TypeProduitsMessage ProduitsUtilisateurs;
};
KS_TYPE_RECORD_DECLAREE(TypeNetSourceImportAuto)

class TNetRapportDImport : public TNetXiKSColonnes<TNetRapportDImport, TypeRapportDImport, TypeNetRapportDImport> {
  KS_NET_COLONNES(TNetRapportDImport, TypeRapportDImport, TypeNetRapportDImport)
};

class TNetSourceImportAuto : public TNetXiKSColonnes<TNetSourceImportAuto, TypeSourceImportAuto, TypeNetSourceImportAuto> {
  KS_NET_COLONNES(TNetSourceImportAuto, TypeSourceImportAuto, TypeNetSourceImportAuto)
};

// The first version whose files of product kind AProduit hold the import
// reports (ASources false) or the import sources (true):
//   product            reports     sources
//   1, 2               20.0.0.0    21.0.0.0
//   3                  20.0.0.0    22.0.0.0
//   4 (this product)   10.0.0.0    10.0.0.0
//   any other          none (the empty version)
TypeVersion VersionMinimaleImportKS(uint8_t AProduit, bool ASources);

}  // namespace ks
