// The two journals of the imports into a planning base: the reports of
// imports (an XML file kept as an external file, with a name and
// a date) and one row per run of an automatic import (the type of data, the
// file read, whether the run went without error), where the automatic
// import looks for the last successful run of a type of data.
//
// The name of a report's file comes from the import: it must be a bare file
// name (CheminRelatifDuFichier refuses anything else with ENomFichierRefuse).
//
// Threads: the main thread. Ownership: the base owns the tables.
#pragma once

#include "model/tables/SchemaTable.h"
#include "model/tables/TypesMessages.h"

namespace ks {

// --- import reports ---------------------------------------------------------------------

struct TypeRapportDImport {
  uint32_t Ident = 0;
  QString Libelle{};
  TDateTime Date = 0;
  uint32_t Createur = 0;              // a number given by the import services
  uint32_t NumeroFichierExterne = 0;  // the XML report, 0 for none
  TypeProduitsMessage ProduitsUtilisateurs{};
};
KS_TYPE_RECORD_DECLAREE(TypeRapportDImport)

KS_TABLE_EXTERNE(TypeRapportDImport)
class TXiRapportDImport_Base : public TXiSchema<TypeRapportDImport> {
  KS_TABLE_SCHEMA(TXiRapportDImport_Base, TypeRapportDImport)
  // The relative path of the external file of a new report named ANom:
  // ANom followed by ".xml"; ENomFichierRefuse when ANom is not a bare file name.
  static QString CheminRelatifDuFichier(const QString& ANom);
  TCardinalDynArray IdentsParFichierExterne(uint32_t AFichier) { return TrouverNumeros(Index(1), AFichier); }
};

class TXiRapportDImport : public TXiRapportDImport_Base {
  KS_TABLE(TXiRapportDImport, TXiRapportDImport_Base)
};

// --- runs of the automatic imports ------------------------------------------------------

struct TypeSourceImportAuto {
  uint32_t Ident = 0;
  QString TypeDonnees{};
  TDateTime DateDImport = 0;
  Boolean SansErreur{};
  int32_t LignesOK = 0;
  QString CauseErreur{};   // empty when none
  QString CheminFichier{};  // folder of the file read
  QString NomFichier{};
  TDateTime DateModifFichier = 0;
  TypeProduitsMessage ProduitsUtilisateurs{};
};
KS_TYPE_RECORD_DECLAREE(TypeSourceImportAuto)

KS_TABLE_EXTERNE(TypeSourceImportAuto)
class TXiSourceImportAuto_Base : public TXiSchema<TypeSourceImportAuto> {
  KS_TABLE_SCHEMA(TXiSourceImportAuto_Base, TypeSourceImportAuto)
};

class TXiSourceImportAuto : public TXiSourceImportAuto_Base {
  KS_TABLE(TXiSourceImportAuto, TXiSourceImportAuto_Base)
  // The most recent error-free run of that type of data; 0 when none.
  uint32_t DerniereSourceSansErreur(const QString& ATypeDonnees) {
    return TrouverPremier(Index(0), ATypeDonnees, Boolean(true));
  }
  // The runs of that type of data in the table's order: the failed ones,
  // then the error-free ones, each from the most recent.
  TCardinalDynArray IdentsParTypeDonnees(const QString& ATypeDonnees) { return TrouverNumeros(Index(0), ATypeDonnees); }
};

}  // namespace ks
