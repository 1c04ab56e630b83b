// The sources of delimited text: a text stream (a file) and the clipboard.
//
// The text is read once, when the source is made (TTextStreamReader), and
// each line is one tuple: its values are separated by the separator, a value
// between double quotes may hold the separator, a doubled quote stands for
// one, and values are not trimmed (strict delimited text). The columns are
// named "1", "2"... after the positions of the values (InitialiserCorrespondance
// reads them from the first line imported). The first lines may be skipped (a
// header), at most all lines but one. A limit may bound the tuples read
// (NombreTuplesAImporter, -1 for none): a limit N reads N tuples.
//
// A line whose bytes the file's encoding does not accept (U+FFFD once
// decoded) or that holds a NUL is not imported: reading it raises an import
// exception naming the line (the run reports it as code 21), before any of
// its values reaches a field.
//
// The clipboard source reads the clipboard's text (PressePapiers.h) when it
// is made; without clipboard it is refused ("Presse-papiers indisponible").
//
// Threads: the main thread. Ownership: the text source points at its stream
// and options without owning them; the clipboard source owns its memory.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "importexport/engine/ImportExport.h"

namespace ks {

class TEncodage;
class TStream;
class TStreamWriter;
class TTextStreamReader;

class TSourceImportTxt : public TSourceImport {
  KS_CLASSE_DECLAREE(TSourceImportTxt, TSourceImport)
 public:
  // A source over AStream (not owned), read here (EReadError when it cannot
  // be): ANbLignesIgnorees lines skipped, at most the number of lines minus
  // one; AEncodageSiPasBOM for a text without byte-order mark (nil: ANSI).
  TSourceImportTxt(TStream& AStream, QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                   const TOptionsFormatImportExport& AOptionsFormat, TEncodage* AEncodageSiPasBOM);
  ~TSourceImportTxt() override;

  QChar SeparateurChamps() const { return FSeparateurChamps; }
  // The read limit; -1 for none (at creation).
  int32_t NombreTuplesAImporter() const { return FNombreTuple; }
  void SetNombreTuplesAImporter(int32_t AValeur) { FNombreTuple = AValeur; }
  // The last line read, its values written back as delimited text.
  const QString& StrLigne() const { return FStrLigne; }
  // The lines skipped at the start of the text.
  int32_t NbLignesIgnorees() const { return FNbLignesIgnorees; }
  TTextStreamReader& Reader() const { return *FReader; }
  int32_t GetNbLignes();

  // The shared format settings rebuilt for the user's locale, the text
  // rewound, the progress display's maximum set to the number of lines and
  // its position to 0, the skipped lines passed, the count of tuples read
  // back to 0.
  void InitialiserSource() override;
  // A line is left and the limit is not reached.
  bool ProchainTupleImport() override;
  // Reads the next line and hands the value at each position to the
  // mapping's column of that position (empty past the line's end). Raises
  // "Import demandé après fin des données" when no tuple is left.
  void ImporterTuple(TCorrespondanceImport& ACorresp) override;
  // From the first line after the skipped ones (when there is one with at
  // least one value): ACorrespondance emptied, or made with auto-correction
  // when nil, and filled with the columns "1", "2"... mapped to no field.
  void InitialiserCorrespondance(std::unique_ptr<TCorrespondanceImport>& ACorrespondance) override;
  // The values of the next line to read (StrLigne updated); none after the last.
  std::optional<QStringList> GetEntreeCourante() override;
  // The number of the next line to read, from 0.
  int32_t GetNumeroEntreeCourante() override;
  // Rewinds and copies the skipped lines to ADestStream, one line each (the
  // start of a file of refused lines).
  void CopierLignesIgnorees(TStreamWriter& ADestStream);

 protected:
  // A source over a stream it owns.
  TSourceImportTxt(std::unique_ptr<TStream> AFluxPossede, QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                   const TOptionsFormatImportExport& AOptionsFormat, TEncodage* AEncodageSiPasBOM);

 private:
  QStringList Decouper(const QString& ALigne) const;
  QString Rejoindre(const QStringList& AValeurs) const;
  void PasserLignesIgnorees();

  std::unique_ptr<TStream> FFluxPossede;  // before FReader, which reads it
  std::unique_ptr<TTextStreamReader> FReader;
  QChar FSeparateurChamps;
  int32_t FNombreTuple = -1;
  int32_t FCompteur = 0;
  QString FStrLigne;
  int32_t FNbLignesIgnorees = 0;
};

// The clipboard's text as a source: kept in memory as UTF-16 little-endian
// without byte-order mark and read as such.
class TSourceImportClipboard : public TSourceImportTxt {
  KS_CLASSE_DECLAREE(TSourceImportClipboard, TSourceImportTxt)
 public:
  TSourceImportClipboard(QChar ASeparateurChamps, int32_t ANbLignesIgnorees,
                         const TOptionsFormatImportExport& AOptionsFormat);
};

}  // namespace ks
