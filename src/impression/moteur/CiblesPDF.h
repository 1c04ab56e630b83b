// The PDF targets: the pages of a report written as PDF, one file for the
// whole report or one per document (resource), to a caller's stream or to
// files in a folder the user chooses.
//
// TPDFQuarn writes one document: QPdfWriter draws the page recordings into
// memory, then one libqpdf pass sets Producer and Author to "Quarn-Solvane",
// drops the XMP packet Qt writes, and, for a document that must not be
// modified, encrypts it (AES-256, revision 6) with a random owner password
// of 10 digits and capitals from the system's cryptographic generator, the
// user password the options give (empty unless protected), printing as
// asked, and changing, copying, forms, assembly and filling denied (readers
// of revision 6 always allow accessibility). Then the bytes go to the
// caller's stream, or to the file whole.
//
// What survives a crash: a file is written beside its name under a hidden
// temporary name (EcrireFichierEntier), flushed, then renamed over the name,
// so the name holds nothing or a whole PDF, never part of one; at most the
// hidden ".<name>.<random>.tmp" stays. An earlier file of the name is deleted
// before the document is made (a failure then leaves no stale file behind).
// A document that fails (a write refused, an error of the PDF pass, a user
// stop) leaves nothing under its name.
//
// Names: the file part is made file-safe (NomFichierValide: no '/', no '\'),
// so a document's name never leaves the chosen folder.
//
// The save dialog and the opening of a folder belong to the screens, which
// register IDialoguesFichiersImpression; without it the dialog answers
// "cancelled" and no folder is opened.
//
// Threads: the main thread (one report generates at a time).
#pragma once

#include <QByteArray>
#include <QPicture>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "core/types/TypeInfo.h"
#include "impression/moteur/CiblesRapport.h"

namespace ks {

class Exception;
class TStream;

// ---------------------------------------------------------------------------
// The screens' dialogs

// The file dialogs of the screens. Not counted: the layer that registers it
// keeps it alive while it is registered.
class IDialoguesFichiersImpression {
 public:
  // The save dialog, opened in ADossier on ANomFichier made file-safe, with
  // an overwrite question when AConfirmerEcrasement. On OK: True, ADossier
  // the chosen folder and ANomFichier the full file name without its
  // extension. False when cancelled or on error.
  virtual bool EnregistrerLeFichierSous(QString& ADossier, QString& ANomFichier, bool AConfirmerEcrasement,
                                        const QString& AGenreFichier, const QString& AExtension) = 0;
  // Opens ADossier in the file explorer.
  virtual void OuvertureExplorateur(const QString& ADossier) = 0;

 protected:
  ~IDialoguesFichiersImpression() = default;
};

// Installs the dialogs (nil: none); answers those it replaces.
IDialoguesFichiersImpression* DefinirDialoguesFichiersImpression(IDialoguesFichiersImpression* ADialogues);
// The installed dialogs; nil when none.
IDialoguesFichiersImpression* DialoguesFichiersImpression();

// Deletes AFichier when it is a file that exists; True when it is gone.
bool SupprimerFichierExistant(const QString& AFichier);

// ---------------------------------------------------------------------------
// The writer of one PDF document

// The protection and permissions of a document.
enum class TypeEncryptionPDF : uint8_t {
  wpEncryptFile,
  wpEnablePrinting,
  wpEnableChanging,
  wpEnableCopying,
  wpEnableForms,
  wpLowQualityPrintOnly,
  wpEnableDocAssembly,
  wpEnableFormFieldFillIn,
  wpEnableAccessibilityOp
};
using TypesEncryptionPDF = TSet<TypeEncryptionPDF, 0, 8>;

class TPDFQuarn : public TObject {
  KS_CLASSE_DECLAREE(TPDFQuarn, TObject)
 public:
  // "Quarn-Solvane".
  static QString Producteur();

  TPDFQuarn();
  ~TPDFQuarn() override;
  TPDFQuarn(const TPDFQuarn&) = delete;
  TPDFQuarn& operator=(const TPDFQuarn&) = delete;

  // To a file (True) or to memory; the file name is cleared for memory.
  void DefinirSortieFichier(bool AFichier);
  // The next document goes to AFlux (not owned), at its position; the file
  // name is cleared.
  void DefinirFluxSortie(TStream* AFlux);

  // Starts a document: the file part of Filename made file-safe, the
  // protection decided (a new owner password each time when not
  // modifiable). Raises EExceptionImpression when a document is started.
  void CommencerDocument();
  // A new page of ATaillePoints (1/72 inch) at AResolution per inch, with
  // APicture drawn from (0, 0), its coordinates being pixels of AResolution.
  void DessinerPage(const QPicture& APicture, QSizeF ATaillePoints, int32_t AResolution);
  // Ends the document: with AEcrire, the PDF pass, then the bytes to the
  // stream or the file whole (raises Exception when refused, nothing left
  // under the name); without, the pages are dropped. The output stream is
  // forgotten either way.
  void TerminerDocument(bool AEcrire);
  bool DocumentCommence() const;
  // The pages of the document being made.
  int32_t NombrePages() const { return FNombrePages; }

  bool SortieFichier() const { return FSortieFichier; }
  bool Imprimable() const { return FImprimable; }
  void SetImprimable(bool AValeur) { FImprimable = AValeur; }
  bool Modifiable() const { return FModifiable; }
  void SetModifiable(bool AValeur) { FModifiable = AValeur; }
  const QString& Filename() const { return FFilename; }
  void SetFilename(const QString& AValeur) { FFilename = AValeur; }
  TypesEncryptionPDF Encryption() const { return FEncryption; }
  void SetEncryption(TypesEncryptionPDF AValeur) { FEncryption = AValeur; }
  // The passwords, in clear while the writer lives (UTF-8 in the file).
  const QString& UserPassword() const { return FUserPassword; }
  void SetUserPassword(const QString& AValeur) { FUserPassword = AValeur; }
  const QString& OwnerPassword() const { return FOwnerPassword; }
  const QString& Author() const { return FAuthor; }
  const QString& Producer() const { return FProducer; }
  // The last document written neither to a stream nor to a file.
  const QByteArray& Memoire() const { return FMemoire; }

 private:
  struct TDocumentEnCours;
  // The bytes of QPdfWriter through libqpdf.
  QByteArray PasseProducteurEtProtection(const QByteArray& APdf) const;

  bool FSortieFichier = true;
  bool FImprimable = true;
  bool FModifiable = false;
  QString FFilename;
  TStream* FFlux = nullptr;
  TypesEncryptionPDF FEncryption;
  QString FUserPassword;
  QString FOwnerPassword;
  QString FAuthor;
  QString FProducer;
  int32_t FNombrePages = 0;
  QByteArray FMemoire;
  std::unique_ptr<TDocumentEnCours> FDocument;
};

// ---------------------------------------------------------------------------
// The targets

// PDF from the pages of a report, to a stream or a file.
class TCibleRapportGenerationPDF : public TCibleRapportImage {
  KS_CLASSE_DECLAREE(TCibleRapportGenerationPDF, TCibleRapportImage)
 public:
  explicit TCibleRapportGenerationPDF(TRapport* ARapport);
  ~TCibleRapportGenerationPDF() override;

  std::unique_ptr<TOptionsCible> CreerOptions() override;
  // Without a printer, pages in hundredths of a millimetre of the format
  // (the larger side as the width in landscape, unless custom).
  void CreerMetafileEtCanvas(std::unique_ptr<TMetafile>& AMetafile,
                             std::unique_ptr<TCanvasMetafile>& ACanvas) override;
  // Raises EExceptionImpression "TCibleRapportGenerationPDF ne gère pas Lancer".
  bool Lancer() override;

  // Before a document is made: nothing.
  virtual void AvantGenerationPDF();
  // A document failed with AException: True when it is dealt with (the
  // generation goes on), False to let it propagate.
  virtual bool TraiterErreurPDF(const Exception* AException);
  // A new writer (the previous one freed), to memory; printable and
  // modifiable only with FAutorisePDFImprimable; the user password when
  // protected and not modifiable.
  virtual void InitPDF(bool AFichier);
  void LibererPDF();
  TOptionsCiblePDF& OptionsPDF();

  // The pages of ADocument, ascending, as one PDF to AFlux (nil: to the
  // writer's file, Filename + ".pdf"). False for a document without pages,
  // or for a failure TraiterErreurPDF dealt with (nothing written). A user
  // stop and silent aborts always propagate.
  bool GenererUnDocumentPDF(const TDocument& ADocument, TStream* AFlux);

  TPDFQuarn* PDFPrinter() const { return FPDFPrinter.get(); }

 private:
  // The page size in points and the resolution of page APage.
  void GeometriePage(const TPage& APage, const TMetafile& AMetafile, QSizeF& ATaillePoints,
                     int32_t& AResolution) const;

  std::unique_ptr<TPDFQuarn> FPDFPrinter;
};

// PDF files saved in a folder the user chooses.
class TCibleRapportPDF : public TCibleRapportGenerationPDF {
  KS_CLASSE_DECLAREE(TCibleRapportPDF, TCibleRapportGenerationPDF)
 public:
  explicit TCibleRapportPDF(TRapport* ARapport);

  void InitPDF(bool AFichier) override;
  // Deletes an earlier file of the name when writing to a file.
  void AvantGenerationPDF() override;
  // The error box "Vérifiez qu'il n'est pas déjà ouvert par un autre
  // programme.", titled `Création de  "<file>" impossible!`; the file is
  // kept in FichiersEnEchec. True (False for no exception).
  bool TraiterErreurPDF(const Exception* AException) override;
  // Asks the folder and the name (when the options say so), generates the
  // pages when there are none, writes one file, or one per document named
  // "<name> <document>" (a blank or repeated document name: "Document_<n>",
  // n its position from 1), then opens the folder when asked. False when the
  // dialog was cancelled or when a file could not be written (the others
  // are; FichiersEnEchec names the failed ones).
  bool Lancer() override;

  bool PourEmail() const { return FPourEmail; }
  void SetPourEmail(bool AValeur) { FPourEmail = AValeur; }
  // The files of the last Lancer that could not be written.
  const QStringList& FichiersEnEchec() const { return FFichiersEnEchec; }
  // The files of the last Lancer that were written.
  const QStringList& FichiersEcrits() const { return FFichiersEcrits; }

 private:
  bool FPourEmail = false;
  QStringList FFichiersEnEchec;
  QStringList FFichiersEcrits;
};

}  // namespace ks
