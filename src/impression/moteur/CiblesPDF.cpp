/*
 * Turns the recorded pages of a report into PDF documents, delivered to a file, a stream or
 * memory. TPDFQuarn takes one document at a time through CommencerDocument, DessinerPage for each
 * page and TerminerDocument; the bytes stay in a buffer until TerminerDocument has passed them
 * through PasserPDF, so a failure while drawing delivers nothing. GenererUnDocumentPDF runs that
 * sequence for one document of the report, and needs InitPDF called before it to build the
 * TPDFQuarn from the options. TCibleRapportPDF adds the choice of names, the loop over the
 * documents and the error box, after which the remaining documents are still attempted.
 */
#include "impression/moteur/CiblesPDF.h"

#include <QBuffer>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include <exception>
#include <vector>

#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/system/Fichiers.h"
#include "core/system/FluxFichier.h"
#include "core/system/Stream.h"
#include "core/text/Chaines.h"
#include "core/text/ChainesAleatoires.h"
#include "core/text/RoutinesTexte.h"
#include "impression/moteur/ChainesImpression.h"
#include "impression/moteur/PassePDF.h"
#include "impression/moteur/Rapport.h"

namespace ks {

KS_CLASSE_DEFINIE(TPDFQuarn)
KS_CLASSE_DEFINIE(TCibleRapportGenerationPDF)
KS_CLASSE_DEFINIE(TCibleRapportPDF)

KS_CHAINE_RESSOURCE(ImpressionPDF, GenerationPDFLancer, "TCibleRapportGenerationPDF ne gère pas Lancer")
KS_CHAINE_RESSOURCE(ImpressionPDF, DocumentDejaCommence, "Un document PDF est déjà commencé")
KS_CHAINE_RESSOURCE(ImpressionPDF, DocumentNonCommence, "Aucun document PDF n'est commencé")
KS_CHAINE_RESSOURCE(ImpressionPDF, SansEcrivainPDF, "Le générateur PDF n'est pas initialisé")
KS_CHAINE_RESSOURCE(ImpressionPDF, PageAbsente, "La page %s du rapport n'existe pas")
KS_CHAINE_RESSOURCE(ImpressionPDF, EcritureFluxImpossible, "Le document PDF n'a pas pu être écrit dans le flux")
KS_CHAINE_RESSOURCE(ImpressionPDF, EcritureFichierImpossible, "Le fichier PDF %s n'a pas pu être écrit")
KS_CHAINE_RESSOURCE(ImpressionPDF, PassePDFImpossible, "Le document PDF n'a pas pu être finalisé : %s")
KS_CHAINE_RESSOURCE(ImpressionPDF, VerifiezFichierOuvert,
                    "Vérifiez qu'il n'est pas déjà ouvert par un autre programme.")
KS_CHAINE_RESSOURCE(ImpressionPDF, DocumentNumero, "Document_%s")

namespace {

// Lent, not owned. Null means no dialogs: Lancer then answers false if the folder has to be
// confirmed, and opens no folder at the end.
IDialoguesFichiersImpression* GDialogues = nullptr;

// AChemin with its file part made file-safe; the folder part as it is.
QString CheminAvecNomValide(const QString& AChemin) {
  // Only '/' separates folders here: in "/a/b.pdf" the folder part is "/a/", its slash kept, and
  // "b.pdf" alone goes through NomFichierValide.
  const qsizetype barre = AChemin.lastIndexOf(u'/');
  if (barre < 0) return NomFichierValide(AChemin);
  return AChemin.left(barre + 1) + NomFichierValide(AChemin.mid(barre + 1));
}

// Without a slash lastIndexOf gives -1, so mid(0) answers the whole text.
QString SansDossier(const QString& AChemin) { return AChemin.mid(AChemin.lastIndexOf(u'/') + 1); }

// The length is passed explicitly, so a null character inside the text does not cut it.
std::string EnUtf8(const QString& ATexte) {
  const QByteArray octets = ATexte.toUtf8();
  return std::string(octets.constData(), size_t(octets.size()));
}

}  // namespace

// Answers the dialogs it replaces, so that a caller can put them back afterwards.
IDialoguesFichiersImpression* DefinirDialoguesFichiersImpression(IDialoguesFichiersImpression* ADialogues) {
  IDialoguesFichiersImpression* precedents = GDialogues;
  GDialogues = ADialogues;
  return precedents;
}

IDialoguesFichiersImpression* DialoguesFichiersImpression() { return GDialogues; }

// True when nothing is left at that path: also when nothing was there, but not when the path
// exists without being a file, such as a folder.
bool SupprimerFichierExistant(const QString& AFichier) {
  if (!TFile::Exists(AFichier)) return !TPath::Exists(AFichier);
  return TFile::Delete(AFichier);
}

// ---------------------------------------------------------------------------
// TPDFQuarn

struct TPDFQuarn::TDocumentEnCours {
  // The order of the members matters: they are destroyed in reverse, the painter before the writer
  // it paints on, the writer before its buffer, the buffer before its bytes.
  QByteArray Octets;
  QBuffer Tampon{&Octets};
  std::unique_ptr<QPdfWriter> Ecrivain;
  std::unique_ptr<QPainter> Peintre;
};

QString TPDFQuarn::Producteur() { return QStringLiteral("Quarn-Solvane"); }

TPDFQuarn::TPDFQuarn() : FAuthor(Producteur()), FProducer(Producteur()) {}

// The guard is needed because TerminerDocument throws when no document is started; with false it
// only drops the pages.
TPDFQuarn::~TPDFQuarn() {
  if (FDocument) TerminerDocument(false);
}

// Leaving file output forgets the name too, so a name must be set after this call, not before.
void TPDFQuarn::DefinirSortieFichier(bool AFichier) {
  FSortieFichier = AFichier;
  if (!AFichier) FFilename.clear();
}

// The stream is lent and serves one document: TerminerDocument forgets it. It takes precedence
// over file output.
void TPDFQuarn::DefinirFluxSortie(TStream* AFlux) {
  FFilename.clear();
  FFlux = AFlux;
}

bool TPDFQuarn::DocumentCommence() const { return FDocument != nullptr; }

void TPDFQuarn::CommencerDocument() {
  if (FDocument) throw EExceptionImpression(ImpressionPDF_RS_DocumentDejaCommence());
  FFilename = CheminAvecNomValide(FFilename);
  // A document that may not be modified is encrypted under a fresh owner password, with printing
  // as the only right decided by FImprimable. FEncryption outlives the document, so the rights are
  // both included and excluded explicitly, lest those of an earlier document remain. A modifiable
  // document keeps FEncryption as it was set.
  if (!FModifiable) {
    FEncryption.Inclure(TypeEncryptionPDF::wpEncryptFile);
    FOwnerPassword = TCustomCodage::GetRandomString(10, false, {TypePwdChar::tcNum, TypePwdChar::tcMaj}, {});
    if (FImprimable)
      FEncryption.Inclure(TypeEncryptionPDF::wpEnablePrinting);
    else
      FEncryption.Exclure(TypeEncryptionPDF::wpEnablePrinting);
    for (TypeEncryptionPDF droit :
         {TypeEncryptionPDF::wpEnableChanging, TypeEncryptionPDF::wpEnableCopying, TypeEncryptionPDF::wpEnableForms,
          TypeEncryptionPDF::wpEnableDocAssembly, TypeEncryptionPDF::wpEnableFormFieldFillIn,
          TypeEncryptionPDF::wpEnableAccessibilityOp})
      FEncryption.Exclure(droit);
  }
  // The buffer is opened before FDocument takes it, so DocumentCommence answers true only once
  // pages can be received.
  auto document = std::make_unique<TDocumentEnCours>();
  document->Tampon.open(QIODevice::WriteOnly);
  FDocument = std::move(document);
  FNombrePages = 0;
}

void TPDFQuarn::DessinerPage(const QPicture& APicture, QSizeF ATaillePoints, int32_t AResolution) {
  if (!FDocument) throw EExceptionImpression(ImpressionPDF_RS_DocumentNonCommence());
  // The size already carries the orientation, so the layout stays Portrait: Landscape would swap
  // the sides again. ExactMatch keeps the size given instead of snapping to a near standard
  // format, and the null margins put the origin at the paper's corner.
  const QPageLayout mise(QPageSize(ATaillePoints, QPageSize::Point, QString(), QPageSize::ExactMatch),
                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
  // The writer waits for the first page because the painter's construction opens that page:
  // resolution and layout must be set by then. The first page's resolution therefore holds for the
  // whole document, and AResolution is not read for the later ones.
  if (!FDocument->Ecrivain) {
    FDocument->Ecrivain = std::make_unique<QPdfWriter>(&FDocument->Tampon);
    FDocument->Ecrivain->setResolution(AResolution);
    FDocument->Ecrivain->setPageLayout(mise);
    FDocument->Ecrivain->setCreator(Producteur());
    FDocument->Peintre = std::make_unique<QPainter>(FDocument->Ecrivain.get());
  } else {
    // The layout comes before newPage, since it applies to the page about to be opened.
    FDocument->Ecrivain->setPageLayout(mise);
    FDocument->Ecrivain->newPage();
  }
  QPainter& peintre = *FDocument->Peintre;
  // A picture replays scaled by the device's resolution over its own: its
  // coordinates are already pixels of the page's resolution.
  peintre.save();
  // With a picture at 96 and a writer at 600, the replay enlarges by 600 / 96 = 6.25 and this
  // scale of 96 / 600 = 0.16 cancels it.
  peintre.scale(double(APicture.logicalDpiX()) / FDocument->Ecrivain->logicalDpiX(),
                double(APicture.logicalDpiY()) / FDocument->Ecrivain->logicalDpiY());
  peintre.drawPicture(0, 0, APicture);
  peintre.restore();
  ++FNombrePages;
}

// Translates the rights of FEncryption into the parameters of PasserPDF and answers the rewritten
// bytes; the document's own state is left alone.
QByteArray TPDFQuarn::PasseProducteurEtProtection(const QByteArray& APdf) const {
  TParametresPassePDF parametres;
  parametres.Producteur = EnUtf8(FProducer);
  parametres.Auteur = EnUtf8(FAuthor);
  const auto a = [this](TypeEncryptionPDF ADroit) { return FEncryption.Contient(ADroit); };
  parametres.Chiffrer = a(TypeEncryptionPDF::wpEncryptFile);
  parametres.MotDePasseUtilisateur = EnUtf8(FUserPassword);
  parametres.MotDePasseProprietaire = EnUtf8(FOwnerPassword);
  parametres.Imprimer = a(TypeEncryptionPDF::wpEnablePrinting);
  parametres.ImpressionBasseQualite = a(TypeEncryptionPDF::wpLowQualityPrintOnly);
  parametres.Copier = a(TypeEncryptionPDF::wpEnableCopying);
  parametres.Modifier = a(TypeEncryptionPDF::wpEnableChanging);
  parametres.Annoter = a(TypeEncryptionPDF::wpEnableForms);
  parametres.RemplirFormulaires = a(TypeEncryptionPDF::wpEnableFormFieldFillIn);
  parametres.Assembler = a(TypeEncryptionPDF::wpEnableDocAssembly);
  parametres.Accessibilite = a(TypeEncryptionPDF::wpEnableAccessibilityOp);
  // Lack of memory passes through unchanged; any other standard exception becomes an Exception,
  // the type GenererUnDocumentPDF hands to TraiterErreurPDF.
  try {
    return PasserPDF(APdf, parametres);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    throw Exception(Format(ImpressionPDF_RS_PassePDFImpossible(), QString::fromUtf8(e.what())));
  }
}

void TPDFQuarn::TerminerDocument(bool AEcrire) {
  if (!FDocument) throw EExceptionImpression(ImpressionPDF_RS_DocumentNonCommence());
  // The document and the stream are taken out of the object first, so whatever fails below, a new
  // document can be started and the stream is not used again.
  std::unique_ptr<TDocumentEnCours> document = std::move(FDocument);
  TStream* flux = FFlux;
  FFlux = nullptr;
  // The painter must end before the writer goes, and the writer's end completes the PDF in the
  // buffer: Octets is whole only after these steps.
  if (document->Peintre) document->Peintre->end();
  document->Peintre.reset();
  document->Ecrivain.reset();
  document->Tampon.close();
  // Without a page no writer was created and Octets is empty, so there is nothing to pass on or
  // deliver.
  if (!AEcrire || FNombrePages == 0) return;
  const QByteArray octets = PasseProducteurEtProtection(document->Octets);
  // One destination only: the stream if one was given, else the file, else FMemoire.
  if (flux) {
    if (flux->Write(octets.constData(), int32_t(octets.size())) != int32_t(octets.size()))
      throw EStreamError(ImpressionPDF_RS_EcritureFluxImpossible());
  } else if (FSortieFichier) {
    TMemoryStream contenu(std::vector<uint8_t>(octets.begin(), octets.end()));
    if (!EcrireFichierEntier(FFilename, contenu))
      throw EInOutError(Format(ImpressionPDF_RS_EcritureFichierImpossible(), FFilename));
  } else {
    FMemoire = octets;
  }
}

// ---------------------------------------------------------------------------
// TCibleRapportGenerationPDF

TCibleRapportGenerationPDF::TCibleRapportGenerationPDF(TRapport* ARapport) : TCibleRapportImage(ARapport) {
  // A call made in a constructor never reaches an override of a derived class: one that needs
  // other options has to assign FOptions itself. OptionsPDF casts without a check, so they must be
  // a TOptionsCiblePDF.
  FOptions = CreerOptions();
}

TCibleRapportGenerationPDF::~TCibleRapportGenerationPDF() = default;

std::unique_ptr<TOptionsCible> TCibleRapportGenerationPDF::CreerOptions() {
  return std::make_unique<TOptionsCiblePDF>();
}

TOptionsCiblePDF& TCibleRapportGenerationPDF::OptionsPDF() { return static_cast<TOptionsCiblePDF&>(*FOptions); }

void TCibleRapportGenerationPDF::CreerMetafileEtCanvas(std::unique_ptr<TMetafile>& AMetafile,
                                                       std::unique_ptr<TCanvasMetafile>& ACanvas) {
  TCibleRapportImage::CreerMetafileEtCanvas(AMetafile, ACanvas);
  // With a printer available the size set by the base class stands; otherwise it comes from the
  // chosen document format.
  if (ImprimanteDisponible()) return;
  const TRenduImage& rendu = OptionsImage().RenduImage();
  QSize taille = rendu.TailleDocumentMM() * 10;
  // The sides are sorted rather than swapped, so the result does not depend on the order they came
  // in: 29700 x 21000 becomes 21000 x 29700 in portrait. A custom size keeps its sides as given.
  if (rendu.FormatDocument() != TypeFormatDocument::impPersonnalise) {
    const bool paysage = Rapport()->Options().Orientation() == TPrinterOrientation::poLandscape;
    const int grand = std::max(taille.width(), taille.height());
    const int petit = std::min(taille.width(), taille.height());
    taille = paysage ? QSize(grand, petit) : QSize(petit, grand);
  }
  AMetafile->SetTailleCentiemesMM(taille);
}

// This class only supplies generation document by document; a target to be launched overrides
// Lancer, as TCibleRapportPDF does.
bool TCibleRapportGenerationPDF::Lancer() { throw EExceptionImpression(ImpressionPDF_RS_GenerationPDFLancer()); }

// Called once the file name is final and before the document starts.
void TCibleRapportGenerationPDF::AvantGenerationPDF() {}

// Answering true means the error was dealt with and GenererUnDocumentPDF answers false; here it
// goes on to the caller.
bool TCibleRapportGenerationPDF::TraiterErreurPDF(const Exception*) { return false; }

void TCibleRapportGenerationPDF::InitPDF(bool) {
  FPDFPrinter.reset();
  // Configured apart and stored last: if reading the options throws, FPDFPrinter stays null and
  // GenererUnDocumentPDF refuses to run.
  auto pdf = std::make_unique<TPDFQuarn>();
  pdf->DefinirSortieFichier(false);
  const TOptionsCiblePDF& options = OptionsPDF();
  pdf->SetImprimable(options.PDFImprimable() && options.AutorisePDFImprimable());
  pdf->SetModifiable(options.PDFModifiable() && options.AutorisePDFImprimable());
  if (!pdf->Modifiable()) pdf->SetUserPassword(options.PDFProtegeParMdp() ? options.PDFMdp() : QString());
  FPDFPrinter = std::move(pdf);
}

void TCibleRapportGenerationPDF::LibererPDF() { FPDFPrinter.reset(); }

void TCibleRapportGenerationPDF::GeometriePage(const TPage& APage, const TMetafile& AMetafile,
                                               QSizeF& ATaillePoints, int32_t& AResolution) const {
  auto& moi = const_cast<TCibleRapportGenerationPDF&>(*this);
  if (ImprimanteDisponible()) {
    // At the recording's own size.
    const QSize centiemes = AMetafile.TailleCentiemesMM();
    // Hundredths of a millimetre to points, 2540 to the inch: 21000 x 29700 gives about 595.28 x
    // 841.89, not rounded.
    ATaillePoints = QSizeF(centiemes.width() * 72.0 / 2540.0, centiemes.height() * 72.0 / 2540.0);
    AResolution = ResolutionReference().height();
    return;
  }
  const TRenduImage& rendu = moi.OptionsImage().RenduImage();
  QSize pixels = rendu.TailleDocumentPixel();
  // A custom size is recorded unswapped whatever the orientation.
  if (APage.FOrientation == TPrinterOrientation::poLandscape &&
      rendu.FormatDocument() != TypeFormatDocument::impPersonnalise)
    pixels.transpose();
  const QSize ecran = TConvertisseurUnitesImp::PixelsPerInchScreen();
  // Screen pixels to whole points, rounded down: at 96 pixels per inch, 794 x 1123 gives 595.5 x
  // 842.25, hence 595 x 842.
  ATaillePoints = QSizeF(std::floor(pixels.width() * 72.0 / ecran.width()),
                         std::floor(pixels.height() * 72.0 / ecran.height()));
  AResolution = 600;
}

bool TCibleRapportGenerationPDF::GenererUnDocumentPDF(const TDocument& ADocument, TStream* AFlux) {
  if (ADocument.Pages().Count() == 0) return false;
  if (!FPDFPrinter) throw EExceptionImpression(ImpressionPDF_RS_SansEcrivainPDF());
  TPDFQuarn& pdf = *FPDFPrinter;
  TRapport& rapport = *Rapport();
  try {
    // The extension is added at each call, so the name must be set anew without it before each
    // document. It is done before AvantGenerationPDF, which needs the final name.
    pdf.SetFilename(CheminAvecNomValide(pdf.Filename() + QStringLiteral(".pdf")));
    AvantGenerationPDF();
    if (AFlux) pdf.DefinirFluxSortie(AFlux);
    pdf.CommencerDocument();
    try {
      for (const TPage& page : ADocument.Pages()) {
        // The orientation is set before the page is asked for; CreerMetafileEtCanvas reads the
        // same option.
        rapport.Options().SetOrientation(page.FOrientation);
        TMetafile* metafile = rapport.GetPageApercu(page.FNumeroPage);
        if (!metafile)
          throw EExceptionImpression(Format(ImpressionPDF_RS_PageAbsente(), QString::number(page.FNumeroPage)));
        QSizeF taille;
        int32_t resolution = 0;
        GeometriePage(page, *metafile, taille, resolution);
        pdf.DessinerPage(metafile->Picture(), taille, resolution);
        rapport.Progresser(1);
      }
    } catch (...) {
      // Drops the partial document and releases the stream; otherwise the next CommencerDocument
      // would throw.
      pdf.TerminerDocument(false);
      throw;
    }
    // Outside the inner try: a failure here has already released the document, and a second
    // TerminerDocument would replace the error with its own.
    pdf.TerminerDocument(true);
    return true;
  } catch (const EAbort&) {
    // Abandon and interruption are caught ahead of Exception so that they stop the whole run and
    // never reach TraiterErreurPDF.
    throw;
  } catch (const EExceptionImpressionInterruption&) {
    throw;
  } catch (const Exception& e) {
    if (TraiterErreurPDF(&e)) return false;
    throw;
  }
}

// ---------------------------------------------------------------------------
// TCibleRapportPDF

TCibleRapportPDF::TCibleRapportPDF(TRapport* ARapport) : TCibleRapportGenerationPDF(ARapport) {}

void TCibleRapportPDF::InitPDF(bool AFichier) {
  TCibleRapportGenerationPDF::InitPDF(AFichier);
  // After the base call, which builds a new TPDFQuarn set to memory output.
  PDFPrinter()->DefinirSortieFichier(AFichier);
}

void TCibleRapportPDF::AvantGenerationPDF() {
  TPDFQuarn* pdf = PDFPrinter();
  if (pdf && pdf->SortieFichier() && !pdf->Filename().isEmpty()) SupprimerFichierExistant(pdf->Filename());
}

// Records the file, shows the box and answers true, so Lancer continues with the next document and
// answers false at the end.
bool TCibleRapportPDF::TraiterErreurPDF(const Exception* AException) {
  if (!AException) return false;
  const QString fichier = PDFPrinter() ? PDFPrinter()->Filename() : QString();
  FFichiersEnEchec.append(fichier);
  AfficherErreur(ImpressionPDF_RS_VerifiezFichierOuvert(),
                 ChainesImpression_RS_Creation() + QStringLiteral(" \"") + SansDossier(fichier) +
                     QStringLiteral("\" ") + ChainesImpression_RS_Impossible() + u'!');
  return true;
}

bool TCibleRapportPDF::Lancer() {
  FFichiersEnEchec.clear();
  FFichiersEcrits.clear();
  TRapport& rapport = *Rapport();
  TOptionsCiblePDF& options = OptionsPDF();
  rapport.MasquerProgression();
  QString dossier = options.Repertoire();
  QString nom = rapport.Options().NomDuJob();
  QString base;
  if (options.ConfirmationRepertoire()) {
    IDialoguesFichiersImpression* dialogues = DialoguesFichiersImpression();
    if (!dialogues || !dialogues->EnregistrerLeFichierSous(dossier, nom, !options.UnDocumentParRessource(),
                                                           QStringLiteral("pdf"), QStringLiteral("pdf"))) {
      RemplacerConvertisseurCourant(nullptr);
      return false;
    }
    base = TPath::Make(dossier, nom);
  } else {
    // The job's name is a name, never a path.
    base = TPath::Make(dossier, NomFichierValide(nom));
  }
  rapport.AfficherProgression();
  options.SetRepertoire(dossier);
  // Pages already generated are reused.
  if (rapport.NumeroDernierePage() == 0) {
    rapport.TitreInfoProgression(ChainesImpression_RS_TxtCibleGenerationImage());
    rapport.GenererPages();
  }
  rapport.ValiderGenerationPage();
  InitPDF(true);
  const auto generer = [this](const TDocument& ADocument, const QString& AFichier) {
    // Sets the bare name again for each document. The name is read back afterwards because
    // generation has completed it with its extension. A document without pages enters neither
    // list.
    PDFPrinter()->SetFilename(AFichier);
    if (GenererUnDocumentPDF(ADocument, nullptr)) FFichiersEcrits.append(PDFPrinter()->Filename());
  };
  try {
    TListeDocuments& documents = ListeDocuments();
    rapport.InitProgression(uint32_t(documents.NombrePagesTotal()));
    rapport.TitreInfoProgression(ChainesImpression_RS_CreationFichierPDF() + QStringLiteral(" ..."));
    if (options.UnDocumentParRessource()) {
      QStringList parties;
      for (int32_t i = 0; i < documents.Count(); ++i) {
        const TDocument& document = *documents.GetValeur(i);
        // Names that lose every letter in ASCII, or that come out alike,
        // would write over one another.
        QString partie = document.NomEnAscii();
        // The comparison ignores case, for file systems that do: if document 1 is "Room" and
        // document 2 "ROOM", the second becomes "Document_2". Numbers count from 1.
        if (partie.isEmpty() || parties.contains(partie, Qt::CaseInsensitive))
          partie = Format(ImpressionPDF_RS_DocumentNumero(), QString::number(i + 1));
        parties.append(partie);
        // With base "/out/Job" and part "Room", the file is "/out/Job Room.pdf".
        generer(document, base + u' ' + partie);
      }
    } else {
      generer(documents.DocumentUnique(), base);
    }
  } catch (...) {
    // Only errors that TraiterErreurPDF did not absorb arrive here; pages and PDF are released as
    // on the normal way out.
    rapport.LibererPages();
    LibererPDF();
    throw;
  }
  rapport.LibererPages();
  LibererPDF();
  if (options.OuvertureDossier())
    if (IDialoguesFichiersImpression* dialogues = DialoguesFichiersImpression()) dialogues->OuvertureExplorateur(dossier);
  return FFichiersEnEchec.isEmpty();
}

}  // namespace ks
