// The report engine: a report (TRapport) lays the blocks of its printables
// (TImprimable), for each of its data sources (TSourceImprimable), out into
// pages, and frames every page (header, footer, maker's line, page numbers,
// copies of a page on a sheet for cutting).
//
// Pages are recordings (TMetafile: a QPicture and the page's size in
// hundredths of a millimetre), each drawn through its own canvas
// (TCanvasMetafile: a QPainter kept active on the picture) until
// ValiderGenerationPage ends the painters, which completes the pictures; page
// numbers are written into the open canvases after the last page is made. A
// picture replays on a PDF writer, a printer or an image at the same pixel
// coordinates, its texts kept as text. Nothing is written to disk here.
//
// Sizes are device pixels of the reference device of the current target
// (ConvertisseurCourant(), replaced at each generation by the target's).
//
// Failures: asking a block while one is out raises EExceptionImpression
// "Bloc verrouillé demandé pour impression"; nothing drawn at all raises
// EExceptionImpressionAucuneDonnee; a user stop through the progress display
// raises EExceptionImpressionInterruption; a page whose usable area cannot
// hold one line of the text font raises EExceptionImpressionEspaceRestreint
// before any block is given. Any exception during GenererPages frees the
// pages and the converter, restores the target and puts the orientation of
// the options back.
//
// Threads: the main thread; one report generates at a time (the converter
// is process-wide).
#pragma once

#include <QPicture>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/application/Progression.h"
#include "core/objects/Exception.h"
#include "core/objects/Objet.h"
#include "impression/moteur/Canevas.h"
#include "impression/moteur/ImpressionDessin.h"
#include "impression/moteur/ImpressionOptions.h"

class QPaintDevice;

namespace ks {

class TCibleRapport;
class TRapport;
class TProprietes;

// ---------------------------------------------------------------------------
// Exceptions

// Silent: the print stops without a message.
class EAbortImpression : public EAbort {
  KS_CLASSE_DECLAREE(EAbortImpression, EAbort)
 public:
  using EAbort::EAbort;
};

// The current source is abandoned; the next one runs.
class EAbortImpressionSource : public EAbortImpression {
  KS_CLASSE_DECLAREE(EAbortImpressionSource, EAbortImpression)
 public:
  using EAbortImpression::EAbortImpression;
};

class EExceptionImpression : public Exception {
  KS_CLASSE_DECLAREE(EExceptionImpression, Exception)
 public:
  using Exception::Exception;
};

// The user asked to stop ("Interruption impression utilisateur").
class EExceptionImpressionInterruption : public EExceptionImpression {
  KS_CLASSE_DECLAREE(EExceptionImpressionInterruption, EExceptionImpression)
 public:
  using EExceptionImpression::EExceptionImpression;
};

// Its message is meant for the user.
class EExceptionImpressionAnnoncee : public EExceptionImpression {
  KS_CLASSE_DECLAREE(EExceptionImpressionAnnoncee, EExceptionImpression)
 public:
  using EExceptionImpression::EExceptionImpression;
};

// "Aucune donnée à imprimer !"
class EExceptionImpressionAucuneDonnee : public EExceptionImpressionAnnoncee {
  KS_CLASSE_DECLAREE(EExceptionImpressionAucuneDonnee, EExceptionImpressionAnnoncee)
 public:
  EExceptionImpressionAucuneDonnee();
};

// Raised by a printable for one block: that block counts as not drawn and
// the generation goes on.
class EExceptionImpressionErreur : public EExceptionImpressionAnnoncee {
  KS_CLASSE_DECLAREE(EExceptionImpressionErreur, EExceptionImpressionAnnoncee)
 public:
  using EExceptionImpressionAnnoncee::EExceptionImpressionAnnoncee;
};

// "Espace trop restreint sur la page.": margins, header and footer leave
// less than one line of the text font; the usable size (pixels) with it.
class EExceptionImpressionEspaceRestreint : public EExceptionImpressionAnnoncee {
  KS_CLASSE_DECLAREE(EExceptionImpressionEspaceRestreint, EExceptionImpressionAnnoncee)
 public:
  explicit EExceptionImpressionEspaceRestreint(QSize ATailleUtilisable);
  QSize TailleUtilisable() const { return FTailleUtilisable; }

 private:
  QSize FTailleUtilisable;
};

// ---------------------------------------------------------------------------
// Pages

// The recording of one page and its size in hundredths of a millimetre.
class TMetafile : public TObject {
  KS_CLASSE_DECLAREE(TMetafile, TObject)
 public:
  TMetafile() = default;
  QPicture& Picture() { return FPicture; }
  const QPicture& Picture() const { return FPicture; }
  QSize TailleCentiemesMM() const { return FTaille; }
  void SetTailleCentiemesMM(QSize ATaille) { FTaille = ATaille; }

 private:
  QPicture FPicture;
  QSize FTaille;
};

// The canvas that records a metafile: its painter stays active until the
// canvas is freed, which completes the recording.
class TCanvasMetafile : public TCanvas {
 public:
  explicit TCanvasMetafile(TMetafile& AMetafile);
  ~TCanvasMetafile() override;
  TCanvasMetafile(const TCanvasMetafile&) = delete;
  TCanvasMetafile& operator=(const TCanvasMetafile&) = delete;
};

// ---------------------------------------------------------------------------
// Printables

// One data source (a resource whose timetable is printed, say); the engine
// only hands it to each printable.
class TSourceImprimable : public TObject {
  KS_CLASSE_DECLAREE(TSourceImprimable, TObject)
 public:
  TSourceImprimable() = default;
  // The first printable run for this source starts on a new page.
  bool SautPageForcer() const { return FSautPageForcer; }
  void SetSautPageForcer(bool AValeur) { FSautPageForcer = AValeur; }

 private:
  bool FSautPageForcer = true;
};

// The bits a printable answers with the size of its next block.
namespace OptionsBlocSuivant {
// On a page that is not fresh, always a new page for this block.
inline constexpr uint8_t cNouvellePage = 1 << 0;
// At the start of a new line.
inline constexpr uint8_t cNouvelleLigne = 1 << 1;
// After the block, the line position stays (no adaptive block).
inline constexpr uint8_t cGarderLigne = 1 << 2;
// Alone: on a page that is not fresh, a new page when HauteurMinimale
// exceeds the block's height.
inline constexpr uint8_t cHauteurMinimale = 1 << 3;
// The block is passed over without drawing.
inline constexpr uint8_t cSauter = 1 << 6;
}  // namespace OptionsBlocSuivant

// The column layout of a block (the concrete ones belong to the printables).
class TColonnesImprimable : public TObject {
  KS_CLASSE_DECLAREE(TColonnesImprimable, TObject)
 public:
  virtual void CalculerColonnes() = 0;
  // The left edge of AColonne relative to the block.
  virtual int32_t PositionColonne(int32_t AColonne) const = 0;
  virtual int32_t NombreColonnes() const = 0;
  virtual void SetLargeurVisible(int32_t AValeur) { FLargeurVisible = AValeur; }
  int32_t LargeurVisible() const { return FLargeurVisible; }

 protected:
  TColonnesImprimable() = default;

 private:
  int32_t FLargeurVisible = 0;
};

// The rectangle a printable draws into, with a grid of lines.
class TBlocImpression : public TObject {
  KS_CLASSE_DECLAREE(TBlocImpression, TObject)
 public:
  TBlocImpression() = default;

  // On ACanvas and ARect; positions initialised, the line height the whole
  // block, no columns.
  void Reset(TCanvas* ACanvas, const QRect& ARect);
  // Reference line 0 at 0, no reserve.
  void InitPositions();
  // -1: the rest of the block (height - reserve - reference position).
  void SetHauteurCellule(int32_t AValeur);
  int32_t HauteurCellule() const { return FHauteurCellule; }
  // (height - reserve - reference position) div line height.
  int32_t NbLignesLibres() const;
  // The reference position moves ALignes lines; its number too when asked.
  void AvancerLigneRef(int32_t ALignes, bool ANumeroSuit);
  // The reference position moves Trunc(line height × ALignes).
  void AvancerLigneRef(double ALignes);
  // The cells of ANbLignes lines from ALigne, and ANbColonnes columns from
  // AColonne (-1: to the block's right edge). Without columns, only column 0
  // with -1 (the whole width); another asks a column set (Exception).
  QRect GetCellulesParNombre(int32_t ALigne, int32_t AColonne, int32_t ANbLignes, int32_t ANbColonnes) const;
  QRect GetLignes(int32_t ALigne, int32_t ANbLignes) const { return GetCellulesParNombre(ALigne, 0, ANbLignes, -1); }
  // The top of what is still free: block top + reference position.
  int32_t PremierPixelYLibre() const { return FRect.top() + FPosLigneRef; }

  TCanvas* Canvas() const { return FCanvas; }
  const QRect& Rect() const { return FRect; }
  QSize Taille() const { return FTaille; }
  int32_t Reserve() const { return FReserve; }
  void SetReserve(int32_t AValeur) { FReserve = AValeur; }
  int32_t NumLigneRef() const { return FNumLigneRef; }
  int32_t PosLigneRef() const { return FPosLigneRef; }
  TColonnesImprimable* Colonnes() const { return FColonnes; }
  void SetColonnes(TColonnesImprimable* AColonnes) { FColonnes = AColonnes; }

 private:
  TCanvas* FCanvas = nullptr;
  QRect FRect;
  QSize FTaille;
  int32_t FReserve = 0;
  int32_t FHauteurCellule = 0;
  int32_t FNumLigneRef = 0;
  int32_t FPosLigneRef = 0;
  TColonnesImprimable* FColonnes = nullptr;
};

// A producer of blocks. Made on a report, it is registered in its list (and
// freed by the report unless freed before).
class TImprimable : public TObject {
  KS_CLASSE_DECLAREE(TImprimable, TObject)
 public:
  ~TImprimable() override;

  // True when something was drawn.
  virtual bool ImprimerBloc(TBlocImpression& ABloc, bool APageVierge) = 0;
  // The height in pixels the next block needs.
  virtual int32_t HauteurMinimale(TBlocImpression& ABloc);
  virtual void ImprimerRenvois(TBlocImpression& ABloc, bool ARenvoisDeLaPage);
  // The size of the next block and its OptionsBlocSuivant bits; by default
  // the whole page area, the line kept.
  virtual void TailleBlocSuivant(bool APageVierge, bool ARenvoisEnCours, QSize& ATaille, uint8_t& AOptions);
  // Two values of the printable's own (0 and 1 by default).
  virtual void LireValeursAuxiliaires(int32_t& AValeur1, int32_t& AValeur2);
  // A hook of the printable's own.
  virtual void Preparer();
  // Progress reset to a maximum of 0, then Reinitialiser.
  virtual void DebuterImpression();
  virtual void Reinitialiser();
  // Forgets the source.
  virtual void TerminerImpression();
  virtual void PasserBlocSuivant() = 0;
  // Every block has been drawn.
  virtual bool EstTermine();
  // Carry-overs are pending.
  virtual bool AvecRenvois();
  virtual bool RenvoisAImprimer();
  // Draws the printable's head at the top of a page and shrinks the page
  // area by what it used.
  virtual void ImprimerEnTetePage(TBlocImpression& ABloc, QPoint& AOrigine, QSize& ATaille);
  // A hook of the printable's own.
  virtual void Finaliser();
  // Reads the sub-tree "OptionsImprimable" (which must exist).
  virtual void LireOptions(const TProprietes& AProps);
  // Adds a sub-tree "OptionsImprimable" and writes the options into it.
  virtual void EcrireOptions(TProprietes& AProps);
  // Whether page ANumeroPage starts a document, and its name.
  virtual bool NouveauDocument(int32_t ANumeroPage, QString& ANomDocument);
  virtual QString CleTriDocument(int32_t ANumeroPage);
  // The orientation of the next page; by default the report's at the start
  // of the generation.
  virtual TPrinterOrientation GetOrientationCourante();

  // Not EstTermine, or carry-overs pending that are not delegated.
  bool ResteAImprimer();
  void SetSourceImprimable(TSourceImprimable* ASource) { FSourceImprimable = ASource; }
  TSourceImprimable* SourceImprimable() const { return FSourceImprimable; }
  TRapport* Rapport() const { return FRapport; }
  TOptionsImprimable& Options() { return *FOptions; }
  const TOptionsImprimable& Options() const { return *FOptions; }

  // ARect shrunk by the text margins (never inverted).
  QRect RectReduitDesMarges(const QRect& ARect, bool AHorizontal, bool AVertical) const;
  void ReduireDesMarges(QRect& ARect) const { ARect = RectReduitDesMarges(ARect, true, true); }
  // The text written in ARect less the text margins, when it is not empty.
  void EcrireTexteAvecMarges(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte, int AAlignementHorizontal,
                             int AAlignementVertical, bool ARaccourcir, const QString& ASuffixe) const;

 protected:
  // Registers it in ARapport's list (nil: none); AOptions owned.
  TImprimable(TRapport* ARapport, std::unique_ptr<TOptionsImprimable> AOptions);

 private:
  friend class TRapport;
  TRapport* FRapport;
  std::unique_ptr<TOptionsImprimable> FOptions;
  TSourceImprimable* FSourceImprimable = nullptr;
};

// ---------------------------------------------------------------------------
// The page frame's helpers

// The grid of copies of a page on a sheet for N repetitions.
class TRepartiteurBloc : public TObject {
  KS_CLASSE_DECLAREE(TRepartiteurBloc, TObject)
 public:
  // (columns, rows); in landscape swapped; 1 × 1 for 0, 1 and above 64.
  virtual QSize RepartirBlocs(uint32_t ANombre, bool APaysage) const;
  // Whether the grid of ANombre is filled exactly.
  virtual bool NbExactsPourRepartirBlocs(uint32_t ANombre) const;
};

// Where page numbers go: rectangles the printables reserve on their pages.
class TReservationRectsNumeroPage : public TObject {
  KS_CLASSE_DECLAREE(TReservationRectsNumeroPage, TObject)
 public:
  // Arial 8 (least 3), right-aligned, "Page n/N".
  TReservationRectsNumeroPage();

  void Vider() { FNombreElements = 0; }
  // Reserves ARect of page ANumeroPage.
  void Reserver(int32_t ANumeroPage, const QRect& ARect);
  int32_t NombreElements() const { return FNombreElements; }
  static QRect RectParDefaut() { return QRect(QPoint(0, 0), QPoint(-1, -1)); }
  static QString StrPage();
  // The first couple of that page; -1 and False when none.
  bool IndicePage(int32_t ANumeroPage, int32_t& APosition) const;
  QRect GetRectPageNumero(int32_t ANumeroPage) const;
  // The last couple's rectangle (empty without couples); writing it is
  // ignored without couples.
  QRect DernierRect() const;
  void SetDernierRect(const QRect& ARect);

  TPoliceImpression& Police() { return FPolice; }
  TAlignment Alignement() const { return FAlignement; }
  void SetAlignement(TAlignment AValeur) { FAlignement = AValeur; }
  TFontStyles Style() const { return FStyle; }
  void SetStyle(TFontStyles AValeur) { FStyle = AValeur; }
  bool AvecPageTotale() const { return FAvecPageTotale; }
  void SetAvecPageTotale(bool AValeur) { FAvecPageTotale = AValeur; }
  bool LibellePage() const { return FLibellePage; }
  void SetLibellePage(bool AValeur) { FLibellePage = AValeur; }
  bool AvecPageDeDocumentUnique() const { return FAvecPageDeDocumentUnique; }
  void SetAvecPageDeDocumentUnique(bool AValeur) { FAvecPageDeDocumentUnique = AValeur; }

 private:
  struct TCouple {
    int32_t Page = 0;
    QRect Rect;
  };
  TPoliceImpression FPolice{QStringLiteral("Arial"), 8, 3};
  TAlignment FAlignement = TAlignment::taRightJustify;
  TFontStyles FStyle;
  bool FAvecPageTotale = true;
  bool FLibellePage = true;
  bool FAvecPageDeDocumentUnique = false;
  std::vector<TCouple> FCouples;
  int32_t FNombreElements = 0;
};

// ---------------------------------------------------------------------------
// The report

class TRapport : public TObject {
  KS_CLASSE_DECLAREE(TRapport, TObject)
 public:
  TRapport();
  ~TRapport() override;
  TRapport(const TRapport&) = delete;
  TRapport& operator=(const TRapport&) = delete;

  // Lays every printable out into pages (AVideSeul: only an empty frame;
  // the engine passes False).
  virtual void ProduirePages(bool AVideSeul);
  // Configures the target, installs its converter and produces the pages;
  // on an exception frees them (and the converter) and restores the target.
  virtual void GenererPages();
  // "OptionsRapport", then "Imprimable1", "Imprimable2"... (each must exist).
  virtual bool LireOptions(const TProprietes& AProps);
  // False when anything raised.
  virtual bool EcrireOptions(TProprietes& AProps);

  // Sources: the report owns them.
  void AjouterSourceImprimable(std::unique_ptr<TSourceImprimable> ASource);
  void ViderSourcesImprimable() { FSourcesImprimable.clear(); }
  int32_t NombreSourcesImprimable() const { return int32_t(FSourcesImprimable.size()); }

  // The printable at ANumero (from 0); nil past the end.
  TImprimable* GetImprimable(int32_t ANumero) const;
  int32_t NombreImprimables() const { return int32_t(FImprimables.size()); }
  int32_t NumeroDernierePage() const { return int32_t(FListePages.size()); }
  // Page APage (from 1) and its canvas; nil past the count.
  TMetafile* GetPageApercu(int32_t APage) const;
  TCanvas* GetCanvasApercu(int32_t APage) const;
  // The cutting buffer's canvas when one is open, else the last page's.
  TCanvas* CanevasCourant() const;
  TCibleRapport* CibleCourante() const { return FCibleCourante; }
  void SetCibleCourante(TCibleRapport* ACible, TypeCibleRapport AType) {
    FCibleCourante = ACible;
    FTypeCibleCourante = AType;
  }
  TypeCibleRapport TypeCibleCourante() const { return FTypeCibleCourante; }
  TImprimable* ImprimableCourant() const { return FImprimableCourant; }
  void SetProgression(Ptr<IProgression> AProgression) { FProgression = std::move(AProgression); }

  // Refreshed from the printers when no generation runs.
  QPaintDevice* GetPrinterHandle();
  void SetPrinterHandle(QPaintDevice* AHandle) { FPrinterHandle = AHandle; }
  bool GenerationEnCours() const { return FGenerationEnCours; }
  bool EstApercu() const { return FEstApercu; }

  // Ends the page canvases (completing the pictures), keeps the pictures.
  void ValiderGenerationPage() { LibererPagesGenerees(true); }
  // Frees pages and converter, restores the target, forgets the printable,
  // clears the target's documents.
  void LibererPages();
  void LancerApercu();
  void LibererApercu();
  void SetRangePage(int32_t APremiere, int32_t ADerniere);
  bool Lancer();

  // Progress through the attached display (nothing without one).
  void InitProgression(uint32_t AMax);
  // Raises EExceptionImpressionInterruption when the user asked to stop.
  void Progresser(uint32_t APas);
  void TitreInfoProgression(const QString& ATexte);
  void AfficherProgression();
  void MasquerProgression();

  // A block of ATaille on the current page; nil when the page is full.
  TBlocImpression* GetBloc(const TGouttieres* AGouttieres, QSize ATaille, bool ANouvelleLigne);
  // Frees the block; left blank, its space is given back. ABloc becomes nil.
  void ReleaseBloc(TBlocImpression*& ABloc, bool ALaisseVierge);
  // The next line starts right under what the block used.
  void AppliquerBlocAdaptatif(const TBlocImpression& ABloc);
  void NouvellePage(bool APremierePage);
  QSize DecoupageRegulierDeLaPage(int32_t AColonnes, int32_t ALignes, const TGouttieres* AGouttieres) const {
    return DecoupageRegulier(AColonnes, ALignes, AGouttieres, FTaillePage);
  }
  static QSize DecoupageRegulier(int32_t AColonnes, int32_t ALignes, const TGouttieres* AGouttieres, QSize ATaille);

  // The page frame.
  void CalculerZonePage();
  void DebuterPage();
  void TerminerPage();
  void ReproduireMassicotage();
  void NumeroterPages();
  void SupprimerDernierePage();
  void LibererPagesGenerees(bool AGarderMetafiles);
  // The maker's line at the foot of the pages (with the clock's year).
  static QString TexteCopyright();

  TOptionsRapport& Options() { return *FOptions; }
  const TOptionsRapport& Options() const { return *FOptions; }
  TReservationRectsNumeroPage& ReservationRectsNumeroPage() { return *FReservationRectsNumeroPage; }
  TRepartiteurBloc& RepartiteurBloc() { return *FRepartiteurBloc; }
  QPoint OriginePage() const { return FOriginePage; }
  QSize TaillePage() const { return FTaillePage; }
  void SetTaillePage(QSize ATaille) { FTaillePage = ATaille; }
  QPoint OriginePourNouvellePage() const { return FOriginePourNouvellePage; }
  QSize TaillePourNouvellePage() const { return FTaillePourNouvellePage; }
  // Tenths of a millimetre.
  QSize TaillePapier() const { return FTaillePapier; }
  void SetTaillePapier(QSize ATaille) { FTaillePapier = ATaille; }
  int32_t HauteurReelPiedPage() const { return FHauteurReelPiedPage; }
  TPrinterOrientation SauvegardeOrientation() const { return FSauvegardeOrientation; }

 private:
  friend class TImprimable;
  // What the runs of the sources share.
  struct TEtatGeneration {
    bool DernierBlocImprime = true;
    bool PageVierge = true;
    bool RenvoisEnCours = false;
    bool DernierePageFinalisee = false;
    TBlocImpression* Bloc = nullptr;
  };

  bool ProduirePagesSource(TSourceImprimable* ASource, TEtatGeneration& AEtat);
  void InitialiserPositionsBlocs();
  TCibleRapport& Cible() const;
  void LibererTampon();

  std::unique_ptr<TBlocImpression> FBloc;
  bool FBlocEstReserve = false;
  std::vector<TImprimable*> FImprimables;
  std::vector<std::unique_ptr<TSourceImprimable>> FSourcesImprimable;
  std::vector<std::unique_ptr<TMetafile>> FListePages;
  std::vector<std::unique_ptr<TCanvasMetafile>> FListeCanevasPages;
  std::unique_ptr<TOptionsRapport> FOptions;
  TPrinterOrientation FSauvegardeOrientation;
  TCibleRapport* FCibleCourante = nullptr;
  TypeCibleRapport FTypeCibleCourante = TypeCibleRapport::impCibleAucune;
  TImprimable* FImprimableCourant = nullptr;
  Ptr<IProgression> FProgression;
  QPaintDevice* FPrinterHandle = nullptr;
  bool FGenerationEnCours = false;
  bool FEstApercu = false;

  QPoint FOriginePage;
  QSize FTaillePage;
  QPoint FOriginePourNouvellePage;
  QSize FTaillePourNouvellePage;
  QSize FTaillePapier;
  int32_t FHauteurReelPiedPage = 0;
  std::unique_ptr<TMetafile> FMetafileTampon;
  std::unique_ptr<TCanvasMetafile> FCanvasTampon;
  std::unique_ptr<TReservationRectsNumeroPage> FReservationRectsNumeroPage;
  std::unique_ptr<TRepartiteurBloc> FRepartiteurBloc;

  QPoint FPosBlocLibre;
  int32_t FPosLigneLibreY = 0;
  QPoint FAnciennePosBlocLibre;
  int32_t FAnciennePosLigneLibreY = -1;
};

}  // namespace ks
