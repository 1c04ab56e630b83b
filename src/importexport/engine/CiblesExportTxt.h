// The targets of text: delimited text (to a stream or to the clipboard),
// fixed-width text and a simple XML document. Each writes through a
// TStreamWriter (FluxTexteImportExport.h) in the encoding given, so a
// target made over a stream at position 0 starts with its byte-order mark;
// every line ends with CR LF. A tuple is written whole or not at all: its
// line (or record) is made first, then written, so a value that raises
// leaves nothing of its tuple.
//
// Bytes, by target:
//  - delimited text: the values joined by the separator; a value holding the
//    quote character or the separator is enclosed in quote characters, each
//    one inside doubled; a line of one empty value is two quote characters.
//    The quote character is the double quote, or the blank when
//    SupprimeQuoteChar is set. A header line of the column titles first when
//    AvecEntete is set.
//  - clipboard: delimited text in UTF-16 little-endian with the tab as
//    separator, double quotes and a header line; put on the clipboard, as
//    its text without the mark, when the target is destroyed. Without
//    clipboard the target is refused when it is made ("Presse-papiers
//    indisponible").
//  - fixed width: each value (or column title, for the header) cut to its
//    column's width and completed with blanks to it, the pieces one after
//    another. A column's width is that of its field's path in TableLongueur,
//    else that of the nearest ancestor that has one; a column without width
//    is refused by InitialiserCible, which names it, before any byte (the
//    mark included) reaches the stream.
//  - XML: one line of the declaration (encoding "UTF-16" for UTF-16
//    little-endian, "ISO-8859-1" for the ANSI code page, "UTF-8" otherwise)
//    and <TABLE nom="..."> (the root name, blanks made "_"); per record
//    <root numero="n">, the elements of its columns and </root>, then an
//    empty line; at the end </TABLE>. An element is <name>value</name>, or
//    <name/> for an empty value, or for a composite <name>, its sub-fields'
//    elements and </name>, each on its own line. Names are the column titles
//    in US-ASCII (nearest forms, else "?"), blanks made "_", parentheses
//    removed; values are escaped ("&", "<", ">").
//
// Crashes: a target writes to the stream it is given as the run goes, a
// buffer at a time; a crash leaves a file cut after the last buffer written
// (whoever opens the file decides where it goes and whether it replaces
// another whole).
//
// Threads: the main thread. Ownership: a target points at its stream and
// options without owning them; the clipboard target owns its memory.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "importexport/engine/ImportExport.h"
#include "importexport/engine/TypesViewImportExport.h"

namespace ks {

class TEncodage;
class TStream;
class TStreamWriter;
struct IPressePapiers;

// The fixed width of AChamp's column in ATable: the entry of its path
// (exact comparison, the first one), else its nearest ancestor's; -1 when
// none has one.
int32_t LongueurFixeColonne(const std::vector<TypeViewImportExportChampComplet>& ATable,
                            const TChampImportExport& AChamp);

class TCibleExportTxt : public TCibleExport {
  KS_CLASSE_DECLAREE(TCibleExportTxt, TCibleExport)
 public:
  // A target writing to AStream (not owned) in AEncodage (nil: ANSI).
  TCibleExportTxt(TStream& AStream, TEncodage* AEncodage, QChar ASeparateurChamps,
                  const TOptionsFormatImportExport& AOptionsFormat);
  ~TCibleExportTxt() override;

  QChar SeparateurChamps() const { return FSeparateurChamps; }
  bool AvecEntete() const { return FAvecEntete; }
  void SetAvecEntete(bool AValeur) { FAvecEntete = AValeur; }
  bool SupprimeQuoteChar() const { return FSupprimeQuoteChar; }
  void SetSupprimeQuoteChar(bool AValeur) { FSupprimeQuoteChar = AValeur; }

  // The mapping's tree initialised, then the header line when asked.
  void InitialiserCible(TCorrespondanceExport& ACorresp) override;
  // One line of the tuple's values.
  void ExporterTuple(TCorrespondanceExport& ACorresp) override;
  // Writes what is left to the stream (EWriteError when it refuses bytes).
  void FinaliserCible() override;
  const TOptionsFormatImportExport& GetOptionsFormat() const override { return *FOptionsFormat; }

 protected:
  // A target writing to a stream it owns.
  TCibleExportTxt(std::unique_ptr<TStream> AFluxPossede, TEncodage* AEncodage, QChar ASeparateurChamps,
                  const TOptionsFormatImportExport& AOptionsFormat);

  void EcrireLigne(const QStringList& AValeurs);

  std::unique_ptr<TStream> FFluxPossede;  // before FWriter, which writes to it
  std::unique_ptr<TStreamWriter> FWriter;
  QChar FSeparateurChamps;
  bool FAvecEntete = false;
  bool FSupprimeQuoteChar = false;
  const TOptionsFormatImportExport* FOptionsFormat;
};

class TCibleExportClipBoard : public TCibleExportTxt {
  KS_CLASSE_DECLAREE(TCibleExportClipBoard, TCibleExportTxt)
 public:
  explicit TCibleExportClipBoard(const TOptionsFormatImportExport& AOptionsFormat);
  // Puts the text written on the clipboard.
  ~TCibleExportClipBoard() override;

 private:
  TCibleExportClipBoard(Ptr<IPressePapiers> APressePapiers, const TOptionsFormatImportExport& AOptionsFormat);

  Ptr<IPressePapiers> FPressePapiers;
};

class TCibleExportTxtColonnesFixes : public TCibleExport {
  KS_CLASSE_DECLAREE(TCibleExportTxtColonnesFixes, TCibleExport)
 public:
  TCibleExportTxtColonnesFixes(TStream& AStream, TEncodage* AEncodage, const TOptionsFormatImportExport& AOptionsFormat);
  ~TCibleExportTxtColonnesFixes() override;

  bool AvecEntete() const { return FAvecEntete; }
  void SetAvecEntete(bool AValeur) { FAvecEntete = AValeur; }
  // The fields' fixed widths, by path.
  void SetTableLongueur(std::vector<TypeViewImportExportChampComplet> ATableLongueur) {
    FTableLongueur = std::move(ATableLongueur);
  }

  // The mapping's tree initialised, every column's width checked (a column
  // without one raises an import and export exception naming it, and
  // nothing is written), then the header line when asked.
  void InitialiserCible(TCorrespondanceExport& ACorresp) override;
  void ExporterTuple(TCorrespondanceExport& ACorresp) override;
  // Writes what is left to the stream (EWriteError when it refuses bytes).
  void FinaliserCible() override;
  const TOptionsFormatImportExport& GetOptionsFormat() const override { return *FOptionsFormat; }
  // The width of AChamp's column: the entry of its path (exact comparison),
  // else its parent's width; -1 when neither it nor an ancestor has one.
  virtual int32_t LongueurColonne(const TChampImportExport& AChamp) const;

 private:
  std::unique_ptr<TStreamWriter> FWriter;
  bool FAvecEntete = false;
  const TOptionsFormatImportExport* FOptionsFormat;
  std::vector<TypeViewImportExportChampComplet> FTableLongueur;
};

class TCibleExportTxtXML : public TCibleExport {
  KS_CLASSE_DECLAREE(TCibleExportTxtXML, TCibleExport)
 public:
  TCibleExportTxtXML(TStream& AStream, TEncodage* AEncodage, const TOptionsFormatImportExport& AOptionsFormat);
  ~TCibleExportTxtXML() override;

  // The mapping's tree initialised; the declaration and the table element.
  void InitialiserCible(TCorrespondanceExport& ACorresp) override;
  // One record, numbered from 1.
  void ExporterTuple(TCorrespondanceExport& ACorresp) override;
  // The table element closed and what is left written to the stream.
  void FinaliserCible() override;
  const TOptionsFormatImportExport& GetOptionsFormat() const override { return *FOptionsFormat; }

  // The element name of a title (see the header).
  static QString NomElementXml(const QString& ANom);

 private:
  void AjouterElement(TChampExport& AChamp, QString& ATexte);

  std::unique_ptr<TStreamWriter> FWriter;
  const TOptionsFormatImportExport* FOptionsFormat;
  int32_t FNumeroData = 1;
};

}  // namespace ks
