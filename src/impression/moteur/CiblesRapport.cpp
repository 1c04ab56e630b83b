/*
 * Sizes a report's pages and prepares the recording they are drawn into. The base class gives
 * neutral defaults, either empty bodies or calls passed on to the report, its options or its
 * document list. The image target takes the document size from its options in screen pixels, turns
 * it for landscape and scales it to a reference resolution, which the page area and, with a
 * printer, the canvas font share. FOptions must be set before options or sizes are asked for.
 */
#include "impression/moteur/CiblesRapport.h"

#include <QPaintDevice>
#include <cstdlib>
#include <utility>

#include "impression/moteur/Rapport.h"

namespace ks {

KS_CLASSE_DEFINIE(TCibleRapport)
KS_CLASSE_DEFINIE(TCibleRapportImage)
KS_CLASSE_DEFINIE(TListeCibleRapport)

int32_t MulDivImp(int32_t A, int32_t B, int32_t C) {
  // An ordinary division such as -5 × 1 / 5 also gives -1, so the result alone does not reveal a
  // zero divisor.
  if (C == 0) return -1;
  const int64_t produit = int64_t(A) * int64_t(B);
  const int64_t absolu = std::llabs(produit), diviseur = std::llabs(int64_t(C));
  // Integer division truncates, so half the divisor is added to the absolute value and the sign
  // put back after: for -7 × 1 / 2, (7 + 1) / 2 gives 4, then -4.
  const int64_t quotient = (absolu + diviseur / 2) / diviseur;
  return int32_t(((produit < 0) != (C < 0)) ? -quotient : quotient);
}

// ---------------------------------------------------------------------------
// TCibleRapport

TCibleRapport::~TCibleRapport() = default;

void TCibleRapport::LireTaillePage(QSize&) {}
void TCibleRapport::RestaurerCible() {}
void TCibleRapport::TailleCible(QSize& ATaille) { ATaille = QSize(0, 0); }

void TCibleRapport::EnregistrerPageDocument(int32_t ANumeroPage) {
  QString nom;
  // Without a current printable the page is still filed, under an empty name.
  if (TImprimable* imprimable = FRapport->ImprimableCourant()) imprimable->NouveauDocument(ANumeroPage, nom);
  FListeDocuments.AjouterPage(nom, ANumeroPage, FRapport->Options().Orientation());
}

void TCibleRapport::LireOptions(const TProprietes& AProps) { FOptions->LireProps(AProps); }
void TCibleRapport::EcrireOptions(TProprietes& AProps) { FOptions->EcrireProps(AProps); }

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapport::CreerConvertisseur() {
  return std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcEcran);
}

void TCibleRapport::CreerMetafileEtCanvas(std::unique_ptr<TMetafile>&, std::unique_ptr<TCanvasMetafile>&) {}
void TCibleRapport::LireConfigurationCible(bool&) {}
void TCibleRapport::ConfigurerCible() {}
void TCibleRapport::OrienterCible(TPrinterOrientation) {}
void TCibleRapport::LancerApercu() { FRapport->GenererPages(); }
void TCibleRapport::LibererApercu() { FRapport->LibererPages(); }
bool TCibleRapport::EstNoirEtBlanc() { return false; }
bool TCibleRapport::EstAdaptePourNoirEtBlanc() { return false; }

// ---------------------------------------------------------------------------
// TCibleRapportImage

TCibleRapportImage::TCibleRapportImage(TRapport* ARapport) : TCibleRapport(ARapport) {
  FOptions = CreerOptions();
  // Read once: a printer that appears later does not change the branch taken in
  // CreerMetafileEtCanvas.
  FPrinterDisponible = ARapport->GetPrinterHandle() != nullptr;
}

std::unique_ptr<TOptionsCible> TCibleRapportImage::CreerOptions() { return std::make_unique<TOptionsCibleImage>(); }

// The cast is unchecked, so an override of CreerOptions must return TOptionsCibleImage or a class
// derived from it.
TOptionsCibleImage& TCibleRapportImage::OptionsImage() { return static_cast<TOptionsCibleImage&>(*FOptions); }

QSize TCibleRapportImage::ResolutionReference() const {
  if (FPrinterDisponible)
    if (const QPaintDevice* imprimante = Rapport()->GetPrinterHandle())
      return TConvertisseurUnitesImp::GetResolution(*imprimante);
  return QSize(600, 600);
}

void TCibleRapportImage::TailleCible(QSize& ATaille) {
  const TRenduImage& rendu = OptionsImage().RenduImage();
  QSize taille = rendu.TailleDocumentPixel();
  // Swapped before scaling, so each side is multiplied by the resolution of the axis it ends up
  // on. 794 × 1123 at 96 per inch becomes 4963 × 7019 at 600.
  if (rendu.FormatDocument() != TypeFormatDocument::impPersonnalise &&
      Rapport()->Options().Orientation() == TPrinterOrientation::poLandscape)
    taille.transpose();
  const QSize reference = ResolutionReference();
  const QSize ecran = TConvertisseurUnitesImp::PixelsPerInchScreen();
  ATaille = QSize(MulDivImp(taille.width(), reference.width(), ecran.width()),
                  MulDivImp(taille.height(), reference.height(), ecran.height()));
}

void TCibleRapportImage::LireTaillePage(QSize& ATaille) {
  TailleCible(ATaille);
  Rapport()->SetTaillePage(ATaille);
}

std::unique_ptr<TConvertisseurUnitesImp> TCibleRapportImage::CreerConvertisseur() {
  // A null handle is accepted: the converter then looks for a printer itself and ends at 600 ×
  // 600, like ResolutionReference.
  return std::make_unique<TConvertisseurUnitesImp>(TypeGenreHandleConvertisseur::ghcImprimante,
                                                   Rapport()->GetPrinterHandle());
}

void TCibleRapportImage::CreerMetafileEtCanvas(std::unique_ptr<TMetafile>& AMetafile,
                                               std::unique_ptr<TCanvasMetafile>& ACanvas) {
  auto metafile = std::make_unique<TMetafile>();
  const TRenduImage& rendu = OptionsImage().RenduImage();
  const QSize reference = ResolutionReference();
  if (FPrinterDisponible) {
    QSize taille = rendu.TailleDocumentMM() * 10;
    if (rendu.FormatDocument() != TypeFormatDocument::impPersonnalise) {
      const bool paysage = Rapport()->Options().Orientation() == TPrinterOrientation::poLandscape;
      // Orders the sides by length, so the result fits the orientation whichever way round the
      // format gives them.
      const int grand = std::max(taille.width(), taille.height());
      const int petit = std::min(taille.width(), taille.height());
      taille = paysage ? QSize(grand, petit) : QSize(petit, grand);
    }
    metafile->SetTailleCentiemesMM(taille);
  } else {
    // Recorded in pixels of the 600 per inch reference: the size in
    // hundredths of a millimetre is those pixels at that resolution.
    QSize pixels;
    TailleCible(pixels);
    // An inch is 2540 hundredths of a millimetre: 4963 pixels at 600 per inch give 21010.
    metafile->SetTailleCentiemesMM(QSize(MulDivImp(pixels.width(), 2540, reference.width()),
                                         MulDivImp(pixels.height(), 2540, reference.height())));
  }
  // Both objects are built in locals and handed over last, so an exception on the way leaves the
  // caller's pointers as they were.
  auto canvas = std::make_unique<TCanvasMetafile>(*metafile);
  if (FPrinterDisponible) TDessinImp::AdapterResolutionFont(reference.height(), canvas->Font());
  // Qt's painters always draw in the advanced mode the option asks.
  AMetafile = std::move(metafile);
  ACanvas = std::move(canvas);
}

void TCibleRapportImage::ConfigurerCible() { Rapport()->SetTaillePapier(OptionsImage().RenduImage().TailleDocumentMM()); }

void TCibleRapportImage::LireConfigurationCible(bool& AModifie) {
  AModifie = false;
  ConfigurerCible();
}

// The argument is not used: the paper keeps its size and TailleCible turns the page from the
// report's options.
void TCibleRapportImage::OrienterCible(TPrinterOrientation) {
  Rapport()->SetTaillePapier(OptionsImage().RenduImage().TailleDocumentMM());
}

// ---------------------------------------------------------------------------
// TListeCibleRapport

void TListeCibleRapport::Vider() {
  for (auto& cible : FListe) cible.reset();
}

TCibleRapport* TListeCibleRapport::GetCibleRapport(TypeCibleRapport AType) const {
  if (AType == TypeCibleRapport::impCibleAucune) return nullptr;
  // Also null when no target of that kind was added; at throws std::out_of_range for a value of 7
  // or more. The list keeps ownership, so the pointer dangles once the target is replaced or Vider
  // runs.
  return FListe.at(size_t(AType)).get();
}

void TListeCibleRapport::AjouterCible(std::unique_ptr<TCibleRapport> ACible, TypeCibleRapport AType) {
  FListe.at(size_t(AType)) = std::move(ACible);
}

}  // namespace ks
