// The bases of every per-table export and import of the planning: the run's
// base as a planning base, the automatic-run flag (a run started by a
// scheduled task rather than from a screen), and for imports the product's
// report texts, whether the connected user administers the data server, and
// the journal of the changes only administrators and automatic imports make.
//
// An import may make the changes kept for administrators (identifiers, CAS
// and connection logins, passwords) when EstAdministrateur answers true or
// the import is automatic. Each such change is journalled, one line each in
// the "Import" category of the event journals, naming the record and the
// column, never the value (JournaliserChangementReserve): an automatic
// import reads files that others may drop, so what it rebinds is traced.
//
// Threads: the main thread. Ownership: as TImport and TExport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <span>

#include "importexport/product/RapportImport.h"

namespace ks {

class TChampImportFamille;

class TBaseXiKS;

class TExportKS : public TExport {
  KS_CLASSE_DECLAREE(TExportKS, TExport)
 public:
  // The run's base as the planning base; raises when the base is none (or
  // of another class).
  TBaseXiKS& GetFXiBase() const;
  bool SurExportAutomatique() const { return FSurExportAutomatique; }
  // Set by the automatic runs after the object is made.
  void SetSurExportAutomatique(bool AValeur) { FSurExportAutomatique = AValeur; }
  // The reference names of the fields written under the display column
  // name ANomColonne.
  virtual void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) = 0;

 protected:
  using TExport::TExport;
  // Clears the automatic-run flag; the tables declare their fields after it.
  void DeclarerChamps() override;

  bool FSurExportAutomatique = false;
};

class TImportKS : public TImportAvecRapport {
  KS_CLASSE_DECLAREE(TImportKS, TImportAvecRapport)
 public:
  TBaseXiKS& GetFXiBase() const;
  bool SurImportAutomatique() const { return FSurImportAutomatique; }
  void SetSurImportAutomatique(bool AValeur) { FSurImportAutomatique = AValeur; }
  // Whether the user of the connection administers the current data server
  // (never the guest, always the super-user, else a profile of
  // administration here); false with nobody connected.
  bool EstAdministrateur() const;
  // Whether the changes kept for administrators may be made: an
  // administrator's import, or an automatic one.
  bool ChangementsReservesPermis() const { return FSurImportAutomatique || EstAdministrateur(); }
  // The families and sub-families AChamp created during the run, counted in
  // the report (none: nothing counted).
  void CompterCreationsFamilles(const TChampImportFamille& AChamp);
  // One line in the "Import" journal: the column AColonne of the record
  // ANumero of AEnregistrement changed by an administrator's or automatic
  // import. The value is never written.
  void JournaliserChangementReserve(const QString& AEnregistrement, uint32_t ANumero, const QString& AColonne) const;

  // The product's 53 report records (entity, texts), in their order.
  static std::span<const TypeMessageRapportImport> MessagesRapportProduit();

 protected:
  using TImportAvecRapport::TImportAvecRapport;
  void DeclarerChamps() override;
  // The report reset, then the product's report texts.
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;

  bool FSurImportAutomatique = false;
};

// The row number of an export: ANumero ("12"); in the one-value-per-line
// layout, with the line ASousLigne of the record ("12.001", "12.002").
QString TexteNumeroLigne(int32_t ANumero, int32_t ASousLigne, bool AUneParLigne);
// The next row of an export whose families may go one per line: the record
// counter ACompteur moves on (from 0 to the first record), or, with
// AParLigne, the line ASousLigne of the record's ANombreLignes family lines
// first. True when the row starts a new record, whose fields are filled again.
bool AvancerLigneExport(int32_t& ACompteur, int32_t& ASousLigne, bool AParLigne, int32_t ANombreLignes);

// --- the adapters of the enumeration routines ---

// An enumeration callback: answers 0 to go on.
using TProcedureEnumeration = std::function<int32_t()>;
// The callback that adds one to ACompteur at each call and goes on.
TProcedureEnumeration CompteurEnumeration(int32_t& ACompteur);
// A plain procedure as a callback of any signature (a std::function holds
// it: there is no method pointer to make).
template <class R, class... A>
std::function<R(A...)> ProcedureEnMethode(R (*AProcedure)(A...)) {
  return std::function<R(A...)>(AProcedure);
}
// Stores AProcedure in AVariable.
template <class R, class... A>
void AffecterProcedure(std::function<R(A...)>& AVariable, R (*AProcedure)(A...)) {
  AVariable = AProcedure;
}

}  // namespace ks
