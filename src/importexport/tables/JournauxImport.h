// The product's import source view (TViewImportSimulationKS): the text
// source of the engine's view, with the ".log" and ".err" files of a real
// (not simulated) delimited-text import, and the error handler that fills
// them (HandlerErreurImportPourLog).
//
// Files: named after the import file, its extension replaced by ".log" and
// ".err" (appended when it has none), UTF-8 with its byte-order mark, created
// anew with the owner's rights only (0600), and only when the import file's
// folder is under the roots the caller gives (SetRacinesFichiersLog: the
// import roots of the base); elsewhere, for a preview, a clipboard import or
// with "FICHIERLOG" off, none. The ".err" file starts with the header lines
// the source skipped, then one source line per refused tuple, so that it can
// be corrected and imported again; the ".log" file says why. In both, the
// values of password, connection-login and CAS columns read "****".
//
// What survives a crash: each line is written to the file as the handler
// gets it (the writer is flushed), so the lines of the tuples refused before
// the crash.
//
// Threads: the main thread. Ownership: the view owns its writers; it points
// at the mapping and import it is given for the handler.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "importexport/product/SimulationImport.h"

namespace ks {

class TCorrespondanceImport;
class TFileStream;
class TImport;
class TStreamWriter;

class TViewImportSimulationKS : public TViewImportSimulation {
  KS_CLASSE_DECLAREE(TViewImportSimulationKS, TViewImportSimulation)
 public:
  explicit TViewImportSimulationKS(TypeSourceImport ATypeSource);
  ~TViewImportSimulationKS() override;

  bool AvecFichierDeLog() const { return FAvecFichierDeLog; }
  void SetAvecFichierDeLog(bool AValeur) { FAvecFichierDeLog = AValeur; }
  // The folders under which the files may be written (none: no file).
  void SetRacinesFichiersLog(QStringList ARacines) { FRacinesLog = std::move(ARacines); }
  // The files' names for the import file ANomFichier.
  static QString NomFichierLog(const QString& ANomFichier, const QString& AExtension);

  // Closes the ".log" and ".err" files that are open.
  void CloreFichiersLog();
  bool FichiersLogOuverts() const { return FStreamLog != nullptr; }

  // The engine's source, then the files of a real text import (see the header).
  void InitSourceImport(bool AEnSimulation) override;
  // "FICHIERLOG" (false when absent), then the engine's options, then the
  // product's format options.
  void LireOptions(const TProprietes& AProprietes) override;
  void EcrireOptions(TProprietes& AProprietes) const override;

  // The handler of AImport's run through ACorresp (both not owned).
  TypeHandlerImportExport HandlerPourLog(TImport& AImport, TCorrespondanceImport& ACorresp);
  // Code 21: one more line ignored; the line in ".err", why in ".log" (an
  // exception of an unknown class is raised again). 31: one more line
  // ignored. 32: one more line in error (TImportKS). Others: nothing.
  void HandlerErreurImportPourLog(TypeCodeValidationImportExport ACode, TImport& AImport,
                                  TCorrespondanceImport& ACorresp, const EExceptionImportExport* AExcept,
                                  int32_t ANumeroTuple);

 private:
  // The current source line, its secret values masked.
  QString LigneMasquee(TCorrespondanceImport& ACorresp) const;
  void Ecrire(TStreamWriter* AWriter, const QString& ALigne);

  bool FAvecFichierDeLog = true;
  QStringList FRacinesLog;
  std::unique_ptr<TFileStream> FFichierLog;
  std::unique_ptr<TFileStream> FFichierErr;
  std::unique_ptr<TStreamWriter> FStreamLog;
  std::unique_ptr<TStreamWriter> FStreamErr;
};

}  // namespace ks
