// The teachers' statutory base: each teacher's teaching duty (status, yearly
// and monthly contribution, months of work, T1/T2/T3 volumes, weekly and
// cyclic maxima of T1, the calculation mode of extra hours), exported one
// line per teacher and imported onto existing teachers only.
//
// Export: only an automatic export lists the teachers (every teacher, in the
// person index's (kind, name, first name, code) order); "NUMERO" is the
// position. Durations are written from minutes; "COEFF" is 100 x the status's
// ratio (Quotite - T1 - T3 - T2Forfait) / T1, 0 when its T1 is not above 0.
//
// Import: the teacher equal on name and first name ("NOM", "PRENOM"); none
// reports code 201 and refuses the line, a line matching the teacher's data
// reports code 200 and is refused. A given value is compared, and the line is
// written whole in one IServiceRessource::Modifier call: the status's values
// fill what the line leaves out (T2 always recomputed from the status's
// ratio, T3 as the rest of the service when not given). "MODE" reads
// "T3 réel", or the export's "CalculReel", as the real calculation, anything
// else as with a T3 minimum.
// A "STATUT" naming no status refuses the line (code 33 to the handler,
// naming the status) rather than taking the default status; an empty one
// keeps the default status's values as fallback. A mapped duration left
// empty counts as not given.
//
// Writes: every change goes through the base's services inside the run's
// transaction (the engine's): an exception ending the run, or a crash before
// it commits, takes every line back; the base file receives the run whole.
//
// Threads: the main thread. Ownership: as TExport and TImport.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "importexport/engine/TypesViewImportExport.h"
#include "importexport/product/ImportExportKS.h"

namespace ks {

class TChampExportDouble;
class TChampExportDureeKS;
class TChampExportEnseignants;
class TChampExportInteger;
class TChampExportString;
class TChampImportDuree;
class TChampImportInteger;
class TChampImportString;
struct TypeRessource;

// The code reported when no teacher has the line's name and first name, and
// when the line changes nothing.
inline constexpr TypeCodeValidationImportExport cCodeEnseignantInconnu = 201;
inline constexpr TypeCodeValidationImportExport cCodeBaseStatutaireInchangee = 200;
// A message for the line (the list of texts) on the sender's column.
inline constexpr TypeCodeValidationImportExport cCodeMessageLigne = 33;

class TExportBaseStatutaire : public TExportKS {
  KS_CLASSE_DECLAREE(TExportBaseStatutaire, TExportKS)
 public:
  explicit TExportBaseStatutaire(TBaseXi* ABaseXi) : TExportKS(ABaseXi) {}

  // The 16 entries, the teacher's sub-columns after "Profs".
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);
  void GetNomRefChampsParNomColonneAffichage(const QString& ANomColonne, QStringList& ANomsRef) override;

 protected:
  void DeclarerChamps() override;
  void InitialiserExport(TCibleExport& ACible) override;
  bool ProchainTupleExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp) override;

 private:
  std::vector<uint32_t> FListeProfs;

  TChampExportString* FNumero = nullptr;
  TChampExportEnseignants* FProfs = nullptr;
  TChampExportDureeKS* FApport = nullptr;
  TChampExportInteger* FNbMois = nullptr;
  TChampExportDureeKS* FApportMensuel = nullptr;
  TChampExportString* FMode = nullptr;
  TChampExportString* FStatut = nullptr;
  TChampExportDouble* FCoeff = nullptr;
  TChampExportDureeKS* FMaxHebdo = nullptr;
  TChampExportDureeKS* FMaxCycle = nullptr;
};

class TImportBaseStatutaire : public TImportKS {
  KS_CLASSE_DECLAREE(TImportBaseStatutaire, TImportKS)
 public:
  explicit TImportBaseStatutaire(TBaseXi* ABaseXi) : TImportKS(ABaseXi) {}

  // The import's view rows (the export's).
  static std::vector<TypeViewImportExportChamp> ConstruireListeViewChamps(bool AAutomatique = false);

 protected:
  void DeclarerChamps() override;
  void InitialiserImport(TCorrespondanceImport& ACorresp) override;
  bool ValiderTuple(int32_t ANumeroLigne, TCorrespondanceImport& ACorresp,
                    const TypeHandlerImportExport& AHandlerErreur) override;
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}

 private:
  // Writes the line onto the teacher; false when nothing differs or the
  // write is refused (AChange false).
  bool MettreAJour(TCorrespondanceImport& ACorresp, uint32_t AProfesseur, uint32_t AStatutLigne, bool& AChange);

  TChampImportString* FCivil = nullptr;
  TChampImportString* FNom = nullptr;
  TChampImportString* FPrenom = nullptr;
  TChampImportString* FMode = nullptr;
  TChampImportString* FStatut = nullptr;
  TChampImportInteger* FNbMois = nullptr;
  TChampImportDuree* FApport = nullptr;
  TChampImportDuree* FAMensuel = nullptr;
  TChampImportDuree* FT1 = nullptr;
  TChampImportDuree* FT3 = nullptr;
  TChampImportDuree* FMaxHebdo = nullptr;
  TChampImportDuree* FMaxCycle = nullptr;
};

}  // namespace ks
