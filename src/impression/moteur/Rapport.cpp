/*
 * Lays a report out as recorded pages: GenererPages prepares the target and runs ProduirePages,
 * which takes the registered printables through each source, or once without any source. The
 * printables draw into blocks that GetBloc places from left to right and top to bottom, one
 * reserved at a time, and that ReleaseBloc gives back. NouvellePage opens a page with its canvas,
 * and TerminerPage adds the header and footer and, for several copies per sheet, repeats the
 * drawing. Page numbers come last, when the totals are known. The position fields, the current
 * printable and the generation state are shared by all these steps, so their order matters.
 */
#include "impression/moteur/Rapport.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "core/options/Proprietes.h"
#include "core/text/RoutinesTexte.h"
#include "impression/moteur/ChainesImpression.h"
#include "impression/moteur/CiblesRapport.h"

namespace ks {

KS_CHAINE_RESSOURCE(ImpressionUtil, InterruptionImpression, "Interruption impression utilisateur")
KS_CHAINE_RESSOURCE(ImpressionUtil, BlocVerrouille, "Bloc verrouillé demandé pour impression")
KS_CHAINE_RESSOURCE(ImpressionUtil, EspaceTropRestreint, "Espace trop restreint sur la page.")
KS_CHAINE_RESSOURCE(ImpressionUtil, ColonnesAbsentes, "Colonnes demandées dans un bloc sans colonnes")
KS_CHAINE_RESSOURCE(ChainesImpression, AucuneDonneeAImprimer, "Aucune donnée à imprimer !")
KS_CHAINE_RESSOURCE(ChainesImpression, Page, "Page")
KS_CHAINE_RESSOURCE(ChainesImpression, Copyright, "© Quarn-Solvane")
KS_CHAINE_RESSOURCE(ImpressionBloc, Page, "Page")

KS_CLASSE_DEFINIE(EAbortImpression)
KS_CLASSE_DEFINIE(EAbortImpressionSource)
KS_CLASSE_DEFINIE(EExceptionImpression)
KS_CLASSE_DEFINIE(EExceptionImpressionInterruption)
KS_CLASSE_DEFINIE(EExceptionImpressionAnnoncee)
KS_CLASSE_DEFINIE(EExceptionImpressionAucuneDonnee)
KS_CLASSE_DEFINIE(EExceptionImpressionErreur)
KS_CLASSE_DEFINIE(EExceptionImpressionEspaceRestreint)
KS_CLASSE_DEFINIE(TMetafile)
KS_CLASSE_DEFINIE(TSourceImprimable)
KS_CLASSE_DEFINIE(TColonnesImprimable)
KS_CLASSE_DEFINIE(TBlocImpression)
KS_CLASSE_DEFINIE(TImprimable)
KS_CLASSE_DEFINIE(TRepartiteurBloc)
KS_CLASSE_DEFINIE(TReservationRectsNumeroPage)
KS_CLASSE_DEFINIE(TRapport)

namespace {

// A rectangle from its edges (right and bottom excluded, as the pages count).
QRect RectBords(int AGauche, int AHaut, int ADroite, int ABas) {
  // QRect takes a width and a height, and its own right() is one pixel short of the excluded edge.
  // Edges 10, 20, 110, 50 give 100 by 30 pixels, with right() at 109. That is why the code here
  // adds width() to left() instead of calling right().
  return QRect(AGauche, AHaut, ADroite - AGauche, ABas - AHaut);
}

}  // namespace

EExceptionImpressionAucuneDonnee::EExceptionImpressionAucuneDonnee()
    : EExceptionImpressionAnnoncee(ChainesImpression_RS_AucuneDonneeAImprimer()) {}

// The size that proved too small travels with the message, for whoever catches the exception.
EExceptionImpressionEspaceRestreint::EExceptionImpressionEspaceRestreint(QSize ATailleUtilisable)
    : EExceptionImpressionAnnoncee(ImpressionUtil_RS_EspaceTropRestreint()), FTailleUtilisable(ATailleUtilisable) {}

// ---------------------------------------------------------------------------
// TCanvasMetafile

TCanvasMetafile::TCanvasMetafile(TMetafile& AMetafile) : TCanvas(new QPainter(&AMetafile.Picture())) {
  SetImpression(true);
}

// Frees the painter made in the constructor. Ending it completes the recording in the metafile's
// picture, so the metafile must outlive its canvas.
TCanvasMetafile::~TCanvasMetafile() {
  QPainter* peintre = Peintre();
  if (peintre->isActive()) peintre->end();
  delete peintre;
}

// ---------------------------------------------------------------------------
// TBlocImpression

void TBlocImpression::Reset(TCanvas* ACanvas, const QRect& ARect) {
  FCanvas = ACanvas;
  FRect = ARect;
  FTaille = ARect.size();
  InitPositions();
  // Until a line height is set, the block counts as a single line over its whole height, and
  // NbLignesLibres gives 1.
  FHauteurCellule = FTaille.height();
  // The report reuses one block object, so the columns of the previous user must not carry over;
  // they have to be set again after each GetBloc.
  FColonnes = nullptr;
}

// The reference line is a pair: a line number and the pixel offset at which that line starts.
// Cells are placed relative to it, so the two are reset together.
void TBlocImpression::InitPositions() {
  FNumLigneRef = 0;
  FPosLigneRef = 0;
  FReserve = 0;
}

// -1 stands for all the height left between the reference line and the reserve. With a block of
// 300, a reserve of 20 and a reference at 80, the cell is 200 high. The value is worked out once
// and does not follow later moves of the reference line.
void TBlocImpression::SetHauteurCellule(int32_t AValeur) {
  FHauteurCellule = AValeur == -1 ? FTaille.height() - FReserve - FPosLigneRef : AValeur;
}

int32_t TBlocImpression::NbLignesLibres() const {
  // Keeps a zero height out of the division below, which counts whole lines: 180 pixels left with
  // cells of 50 make 3.
  if (FHauteurCellule <= 0) return 0;
  return (FTaille.height() - FReserve - FPosLigneRef) / FHauteurCellule;
}

void TBlocImpression::AvancerLigneRef(int32_t ALignes, bool ANumeroSuit) {
  FPosLigneRef += ALignes * FHauteurCellule;
  if (ANumeroSuit) FNumLigneRef += ALignes;
}

// Moves the offset alone, by a part of a line if need be, cut to whole pixels: 1.5 lines of 15
// pixels advance by 22. The line number stays, so the following cells shift down.
void TBlocImpression::AvancerLigneRef(double ALignes) { FPosLigneRef += int32_t(std::trunc(FHauteurCellule * ALignes)); }

// Turns line and column numbers into a rectangle on the page. Nothing is checked against the
// block's height: a caller that must stay inside asks NbLignesLibres first.
QRect TBlocImpression::GetCellulesParNombre(int32_t ALigne, int32_t AColonne, int32_t ANbLignes,
                                            int32_t ANbColonnes) const {
  const int haut = FRect.top() + FPosLigneRef + (ALigne - FNumLigneRef) * FHauteurCellule;
  const int bas = haut + ANbLignes * FHauteurCellule;
  int gauche = FRect.left(), droite = FRect.left() + FTaille.width();
  // Column 0 with a count of -1 means the full width and is the one request that works without
  // columns. With columns, a negative count runs from AColonne to the right edge of the block.
  if (!(FColonnes == nullptr && AColonne == 0 && ANbColonnes == -1)) {
    if (!FColonnes) throw Exception(ImpressionUtil_RS_ColonnesAbsentes());
    gauche = FRect.left() + FColonnes->PositionColonne(AColonne);
    if (ANbColonnes >= 0) droite = FRect.left() + FColonnes->PositionColonne(AColonne + ANbColonnes);
  }
  return RectBords(gauche, haut, droite, bas);
}

// ---------------------------------------------------------------------------
// TImprimable

TImprimable::TImprimable(TRapport* ARapport, std::unique_ptr<TOptionsImprimable> AOptions)
    : FRapport(ARapport), FOptions(std::move(AOptions)) {
  // The rest of the class uses FOptions without testing it, so it must not stay null.
  if (!FOptions) FOptions = std::make_unique<TOptionsImprimable>();
  // Registration hands the printable to the report, which deletes those still listed when it is
  // destroyed. The search avoids a double entry, which would print it twice.
  if (FRapport && std::find(FRapport->FImprimables.begin(), FRapport->FImprimables.end(), this) ==
                      FRapport->FImprimables.end())
    FRapport->FImprimables.push_back(this);
}

// Leaving the list is what lets the loop in the report's destructor end, and clearing the current
// printable avoids a dangling pointer.
TImprimable::~TImprimable() {
  if (FRapport) {
    auto& liste = FRapport->FImprimables;
    liste.erase(std::remove(liste.begin(), liste.end(), this), liste.end());
    if (FRapport->FImprimableCourant == this) FRapport->FImprimableCourant = nullptr;
  }
}

int32_t TImprimable::HauteurMinimale(TBlocImpression&) { return 0; }
void TImprimable::ImprimerRenvois(TBlocImpression&, bool) {}

// By default the next block is the whole page area. cGarderLigne makes the report keep the block's
// full height instead of closing up to what was printed. A report is required here.
void TImprimable::TailleBlocSuivant(bool, bool, QSize& ATaille, uint8_t& AOptions) {
  AOptions = OptionsBlocSuivant::cGarderLigne;
  ATaille = FRapport->DecoupageRegulierDeLaPage(1, 1, &FOptions->GouttieresBlocs());
}

void TImprimable::LireValeursAuxiliaires(int32_t& AValeur1, int32_t& AValeur2) {
  AValeur1 = 0;
  AValeur2 = 1;
}

void TImprimable::Preparer() {}

void TImprimable::DebuterImpression() {
  if (FRapport) FRapport->InitProgression(0);
  Reinitialiser();
}

void TImprimable::Reinitialiser() {}
// The source is lent for one run, so the pointer is dropped when the run ends, whether it
// succeeded or failed.
void TImprimable::TerminerImpression() { FSourceImprimable = nullptr; }
// A class that does not override this has nothing to print: with no renvois either, the generation
// loop is not entered.
bool TImprimable::EstTermine() { return true; }
bool TImprimable::AvecRenvois() { return false; }

// Tells whether renvois may be printed now. Two modes, under the block and after the page, allow
// it at any moment; the others wait for the end of the content, and impRenvoisAucun rules it out.
// Delegated ones do not count here.
bool TImprimable::RenvoisAImprimer() {
  if (!AvecRenvois() || FOptions->RenvoisSontDelegues()) return false;
  const TypeGestionRenvoisImp gestion = FOptions->GestionRenvois();
  if (gestion == TypeGestionRenvoisImp::impRenvoisSousBloc || gestion == TypeGestionRenvoisImp::impRenvoisApresPage)
    return true;
  return EstTermine() && gestion != TypeGestionRenvoisImp::impRenvoisAucun;
}

void TImprimable::ImprimerEnTetePage(TBlocImpression&, QPoint&, QSize&) {}
void TImprimable::Finaliser() {}

void TImprimable::LireOptions(const TProprietes& AProps) {
  // The cast relies on the node under this name being a TProprietes, as EcrireOptions stores it.
  // Both methods must keep the same name.
  auto* noeud = static_cast<TProprietes*>(AProps.GetAvecException(QStringLiteral("OptionsImprimable")));
  FOptions->LireProps(*noeud);
}

void TImprimable::EcrireOptions(TProprietes& AProps) {
  auto noeud = std::make_unique<TProprietes>();
  FOptions->EcrireProps(*noeud);
  AProps.Ajouter(QStringLiteral("OptionsImprimable"), std::move(noeud));
}

bool TImprimable::NouveauDocument(int32_t, QString& ANomDocument) {
  ANomDocument.clear();
  return false;
}

QString TImprimable::CleTriDocument(int32_t) { return {}; }

// Falls back on the orientation saved at the start of the run, not on the report's options, which
// NouvellePage may have changed for another printable.
TPrinterOrientation TImprimable::GetOrientationCourante() {
  return FRapport ? FRapport->SauvegardeOrientation() : TPrinterOrientation::poPortrait;
}

// Keeps the loop of ProduirePagesSource going. AvecRenvois must therefore turn false once the last
// renvois are printed, or the loop would not end.
bool TImprimable::ResteAImprimer() { return !EstTermine() || (AvecRenvois() && !FOptions->RenvoisSontDelegues()); }

// Margins are indexed 0 left, 1 top, 2 right, 3 bottom. Margins wider than the rectangle give an
// empty one, not a negative one: with a width of 10 and margins of 8 and 8, left is 8, right would
// be 2 and is raised to 8.
QRect TImprimable::RectReduitDesMarges(const QRect& ARect, bool AHorizontal, bool AVertical) const {
  const TMarges& marges = FOptions->MargesTexte();
  int gauche = ARect.left(), haut = ARect.top();
  int droite = ARect.left() + ARect.width(), bas = ARect.top() + ARect.height();
  if (AHorizontal) {
    gauche += marges.ValeurEnPixels(0);
    droite = std::max(gauche, droite - marges.ValeurEnPixels(2));
  }
  if (AVertical) {
    haut += marges.ValeurEnPixels(1);
    bas = std::max(haut, bas - marges.ValeurEnPixels(3));
  }
  return RectBords(gauche, haut, droite, bas);
}

void TImprimable::EcrireTexteAvecMarges(TCanvas& ACanvas, const QRect& ARect, const QString& ATexte,
                                        int AAlignementHorizontal, int AAlignementVertical, bool ARaccourcir,
                                        const QString& ASuffixe) const {
  const QRect rect = RectReduitDesMarges(ARect, true, true);
  // Margins can use up the whole rectangle; nothing is drawn then.
  if (rect.width() > 0 && rect.height() > 0)
    TDessinImp::EcrireTexte(ACanvas, rect, ASuffixe, ARaccourcir, AAlignementVertical, AAlignementHorizontal, ATexte);
}

// ---------------------------------------------------------------------------
// TRepartiteurBloc

QSize TRepartiteurBloc::RepartirBlocs(uint32_t ANombre, bool APaysage) const {
  struct TPalier {
    uint32_t Jusqua;
    int Colonnes, Lignes;
  };
  // Portrait grids in ascending order of capacity; the first that can hold the number wins, so a
  // number between two steps leaves cells over. 5 takes the step of 6, with 2 columns and 3 lines,
  // and 7 takes the step of 8, with 2 by 4. Inserting a step out of order would hide smaller ones.
  static constexpr TPalier cPaliers[] = {{1, 1, 1},   {2, 1, 2},   {3, 1, 3},   {4, 2, 2},   {6, 2, 3},
                                         {8, 2, 4},   {9, 3, 3},   {10, 2, 5},  {12, 3, 4},  {15, 3, 5},
                                         {16, 4, 4},  {18, 3, 6},  {20, 4, 5},  {25, 5, 5},  {36, 6, 6},
                                         {49, 7, 7},  {64, 8, 8}};
  // Numbers outside 2 to 64 keep the single cell, so 0, 1 and 65 all give 1 by 1.
  QSize grille(1, 1);
  if (ANombre >= 2 && ANombre <= 64)
    for (const TPalier& palier : cPaliers)
      if (ANombre <= palier.Jusqua) {
        grille = QSize(palier.Colonnes, palier.Lignes);
        break;
      }
  // In landscape, columns and lines change places: 2 copies go side by side instead of one above
  // the other.
  if (APaysage) grille.transpose();
  return grille;
}

bool TRepartiteurBloc::NbExactsPourRepartirBlocs(uint32_t ANombre) const {
  // These are the capacities of cPaliers in RepartirBlocs, the numbers that leave no cell empty.
  // The two lists must change together.
  static constexpr uint32_t cExacts[] = {1, 2, 3, 4, 6, 8, 9, 10, 12, 15, 16, 18, 20, 25, 36, 49, 64};
  return std::find(std::begin(cExacts), std::end(cExacts), ANombre) != std::end(cExacts);
}

// ---------------------------------------------------------------------------
// TReservationRectsNumeroPage

TReservationRectsNumeroPage::TReservationRectsNumeroPage() = default;

void TReservationRectsNumeroPage::Reserver(int32_t ANumeroPage, const QRect& ARect) {
  // FNombreElements, not the vector's size, says how many entries count. Slots beyond it are
  // overwritten before the vector grows.
  if (FNombreElements < int32_t(FCouples.size()))
    FCouples[size_t(FNombreElements)] = {ANumeroPage, ARect};
  else
    FCouples.push_back({ANumeroPage, ARect});
  ++FNombreElements;
}

QString TReservationRectsNumeroPage::StrPage() { return ImpressionBloc_RS_Page(); }

// Searches from the start, so the first reservation wins if a page was reserved twice. APosition
// is -1 when the page has none.
bool TReservationRectsNumeroPage::IndicePage(int32_t ANumeroPage, int32_t& APosition) const {
  for (int32_t i = 0; i < FNombreElements; ++i)
    if (FCouples[size_t(i)].Page == ANumeroPage) {
      APosition = i;
      return true;
    }
  APosition = -1;
  return false;
}

// A page without a reservation gets the default rectangle; NumeroterPages skips the page if that
// rectangle is empty.
QRect TReservationRectsNumeroPage::GetRectPageNumero(int32_t ANumeroPage) const {
  int32_t position = -1;
  return IndicePage(ANumeroPage, position) ? FCouples[size_t(position)].Rect : RectParDefaut();
}

QRect TReservationRectsNumeroPage::DernierRect() const {
  return FNombreElements > 0 ? FCouples[size_t(FNombreElements - 1)].Rect : RectParDefaut();
}

void TReservationRectsNumeroPage::SetDernierRect(const QRect& ARect) {
  if (FNombreElements > 0) FCouples[size_t(FNombreElements - 1)].Rect = ARect;
}

// ---------------------------------------------------------------------------
// TRapport: objects

TRapport::TRapport()
    : FBloc(std::make_unique<TBlocImpression>()),
      FOptions(std::make_unique<TOptionsRapport>()),
      FSauvegardeOrientation(FOptions->Orientation()),
      FReservationRectsNumeroPage(std::make_unique<TReservationRectsNumeroPage>()),
      FRepartiteurBloc(std::make_unique<TRepartiteurBloc>()) {}

// The printables go first, while the sources they were lent as plain pointers still exist.
TRapport::~TRapport() {
  // Each printable takes itself out of the list as it goes.
  while (!FImprimables.empty()) delete FImprimables.back();
  FSourcesImprimable.clear();
  LibererTampon();
  LibererPagesGenerees(false);
  RemplacerConvertisseurCourant(nullptr);
}

// Throws instead of returning null, so callers can use the result directly. Cleanup code that may
// run without a target tests FCibleCourante itself.
TCibleRapport& TRapport::Cible() const {
  if (!FCibleCourante) throw EExceptionImpression(QStringLiteral("Aucune cible d'impression"));
  return *FCibleCourante;
}

void TRapport::AjouterSourceImprimable(std::unique_ptr<TSourceImprimable> ASource) {
  FSourcesImprimable.push_back(std::move(ASource));
}

// Printables are counted from 0 and pages, below, from 1. Out of range gives null in both cases.
TImprimable* TRapport::GetImprimable(int32_t ANumero) const {
  return ANumero >= 0 && ANumero < NombreImprimables() ? FImprimables[size_t(ANumero)] : nullptr;
}

TMetafile* TRapport::GetPageApercu(int32_t APage) const {
  return APage >= 1 && APage <= int32_t(FListePages.size()) ? FListePages[size_t(APage - 1)].get() : nullptr;
}

// This list runs parallel to FListePages: page n is at index n - 1 in both. After
// LibererPagesGenerees(true) the pages remain but their canvases are gone, and this returns null.
TCanvas* TRapport::GetCanvasApercu(int32_t APage) const {
  return APage >= 1 && APage <= int32_t(FListeCanevasPages.size()) ? FListeCanevasPages[size_t(APage - 1)].get()
                                                                    : nullptr;
}

TCanvas* TRapport::CanevasCourant() const {
  // While a buffer is open, everything is drawn into it instead of the page; ReproduireMassicotage
  // later copies it there. Without a buffer the last page opened is the current one, and null
  // means that no page exists yet.
  if (FCanvasTampon) return FCanvasTampon.get();
  return FListeCanevasPages.empty() ? nullptr : FListeCanevasPages.back().get();
}

// The handle is looked up again at each call outside a generation and stays fixed during one, so
// that all the pages are measured on the same device.
QPaintDevice* TRapport::GetPrinterHandle() {
  if (!FGenerationEnCours) FPrinterHandle = TConvertisseurUnitesImp::GetPrinterHandle();
  return FPrinterHandle;
}

// The target is configured before it makes the unit converter, and the device handle is read
// before FGenerationEnCours freezes it. On success the pages and the converter stay in place until
// LibererPages; on failure everything is released and the exception goes on to the caller.
void TRapport::GenererPages() {
  try {
    TCibleRapport& cible = Cible();
    cible.ConfigurerCible();
    RemplacerConvertisseurCourant(cible.CreerConvertisseur());
    GetPrinterHandle();
    FGenerationEnCours = true;
    ProduirePages(false);
    FGenerationEnCours = false;
  } catch (...) {
    FGenerationEnCours = false;
    LibererPages();
    RemplacerConvertisseurCourant(nullptr);
    throw;
  }
}

void TRapport::LibererPages() {
  LibererTampon();
  LibererPagesGenerees(false);
  RemplacerConvertisseurCourant(nullptr);
  // A missing target is accepted here, unlike in Cible(): GenererPages calls this while handling
  // an exception, which may be the very one that reports the missing target.
  if (FCibleCourante) FCibleCourante->RestaurerCible();
  FImprimableCourant = nullptr;
  if (FCibleCourante) FCibleCourante->ListeDocuments().Clear();
}

void TRapport::LancerApercu() {
  FEstApercu = true;
  Cible().LancerApercu();
  ValiderGenerationPage();
}

void TRapport::LibererApercu() {
  FEstApercu = false;
  Cible().LibererApercu();
}

void TRapport::SetRangePage(int32_t APremiere, int32_t ADerniere) {
  TListeDocuments& documents = Cible().ListeDocuments();
  documents.SetPremierePage(APremiere);
  documents.SetDernierePage(ADerniere);
}

bool TRapport::Lancer() { return Cible().Lancer(); }

// Printables are matched by position: the first registered reads the node Imprimable1, the second
// Imprimable2. They must be registered in the same order as when the options were written.
bool TRapport::LireOptions(const TProprietes& AProps) {
  FOptions->LireProps(*static_cast<TProprietes*>(AProps.GetAvecException(QStringLiteral("OptionsRapport"))));
  for (int32_t i = 0; i < NombreImprimables(); ++i) {
    auto* noeud = static_cast<TProprietes*>(AProps.GetAvecException(QStringLiteral("Imprimable%1").arg(i + 1)));
    FImprimables[size_t(i)]->LireOptions(*noeud);
  }
  return true;
}

bool TRapport::EcrireOptions(TProprietes& AProps) {
  try {
    auto noeud = std::make_unique<TProprietes>();
    FOptions->EcrireProps(*noeud);
    AProps.Ajouter(QStringLiteral("OptionsRapport"), std::move(noeud));
    for (int32_t i = 0; i < NombreImprimables(); ++i) {
      auto imprimable = std::make_unique<TProprietes>();
      FImprimables[size_t(i)]->EcrireOptions(*imprimable);
      AProps.Ajouter(QStringLiteral("Imprimable%1").arg(i + 1), std::move(imprimable));
    }
    return true;
  } catch (const std::exception&) {
    // The failure is reported by the result alone, and the nodes added before it stay in AProps.
    return false;
  }
}

void TRapport::InitProgression(uint32_t AMax) {
  if (!FProgression) return;
  FProgression->SetValeurMin(0);
  FProgression->SetValeur(0);
  FProgression->SetValeurMax(AMax);
}

void TRapport::Progresser(uint32_t APas) {
  if (!FProgression) return;
  // A stop asked for by the user is acted on here, at the next step of progress, by an exception.
  // The check comes before the advance, and without a progress object there is nothing to
  // interrupt.
  if (FProgression->GetInterrompu())
    throw EExceptionImpressionInterruption(ImpressionUtil_RS_InterruptionImpression());
  FProgression->Progresser(APas);
}

void TRapport::TitreInfoProgression(const QString& ATexte) {
  if (FProgression) FProgression->SetTexteInfoProgression(ATexte);
}
void TRapport::AfficherProgression() {
  if (FProgression) FProgression->Afficher();
}
void TRapport::MasquerProgression() {
  if (FProgression) FProgression->Masquer();
}

// ---------------------------------------------------------------------------
// TRapport: blocks

QSize TRapport::DecoupageRegulier(int32_t AColonnes, int32_t ALignes, const TGouttieres* AGouttieres, QSize ATaille) {
  // Size of one cell when ATaille is cut into a regular grid with gutters between the cells. A
  // width of 1000 in 3 columns with a gutter of 20 gives (1000 - 40) / 3 = 320. The division drops
  // the remainder, so the cells together do not exceed the width. Counts below 1 are taken as 1.
  const int horizontale = AGouttieres ? AGouttieres->ValeurEnPixels(0) : 0;
  const int verticale = AGouttieres ? AGouttieres->ValeurEnPixels(1) : 0;
  const int colonnes = std::max(1, AColonnes), lignes = std::max(1, ALignes);
  return QSize((ATaille.width() - horizontale * (colonnes - 1)) / colonnes,
               (ATaille.height() - verticale * (lignes - 1)) / lignes);
}

void TRapport::InitialiserPositionsBlocs() {
  FPosBlocLibre = FOriginePage;
  FPosLigneLibreY = FOriginePage.y();
  // -1 marks that there is no earlier line position to go back to.
  FAnciennePosLigneLibreY = -1;
}

// Reserves the next free rectangle of the page: to the right of the last block if it fits,
// otherwise at the start of a new line, and null if the page has no room. The object returned
// belongs to the report and is reused by the next call, so one block at a time is allowed and
// ReleaseBloc must follow.
TBlocImpression* TRapport::GetBloc(const TGouttieres* AGouttieres, QSize ATaille, bool ANouvelleLigne) {
  if (FBlocEstReserve) throw EExceptionImpression(ImpressionUtil_RS_BlocVerrouille());
  // The positions before the reservation are kept so that ReleaseBloc can cancel it.
  FAnciennePosBlocLibre = FPosBlocLibre;
  FAnciennePosLigneLibreY = FPosLigneLibreY;
  const int horizontale = AGouttieres ? AGouttieres->ValeurEnPixels(0) : 0;
  const int verticale = AGouttieres ? AGouttieres->ValeurEnPixels(1) : 0;
  const int droitePage = FOriginePage.x() + FTaillePage.width();
  const int basPage = FOriginePage.y() + FTaillePage.height();

  // Gutters go between blocks, not along the page edge. From origin 0 on a width of 1000, blocks
  // of 320 with a gutter of 20 run 0 to 320, 340 to 660 and 680 to 1000; a fourth would end at
  // 1340 and goes to a new line.
  int gauche = FPosBlocLibre.x() + (FPosBlocLibre.x() > FOriginePage.x() ? horizontale : 0);
  int haut = FPosBlocLibre.y() + (FPosBlocLibre.y() > FOriginePage.y() ? verticale : 0);
  int droite = gauche + ATaille.width(), bas = haut + ATaille.height();
  if (ANouvelleLigne || droite > droitePage || bas > basPage) {
    gauche = FOriginePage.x();
    haut = FPosLigneLibreY + (FPosLigneLibreY > FOriginePage.y() ? verticale : 0);
    droite = gauche + ATaille.width();
    bas = haut + ATaille.height();
    if (droite > droitePage || bas > basPage) {
      // Null leaves the page as it was: nothing is reserved and the free positions have not moved.
      FAnciennePosLigneLibreY = -1;
      return nullptr;
    }
    // The line's start is stored without its gutter, since the next block on the line adds it
    // again above. With the free line at 300 and a gutter of 10, this block starts at 310 and the
    // next one too. It has to be stored before the following statement moves FPosLigneLibreY to
    // the bottom.
    FPosBlocLibre = QPoint(droite, FPosLigneLibreY);
    FPosLigneLibreY = bas;
  } else {
    FPosBlocLibre.setX(droite);
    // The next line starts below the tallest block of this one.
    FPosLigneLibreY = std::max(FPosLigneLibreY, bas);
  }
  TCanvas* canvas = CanevasCourant();
  // A clipping left by an earlier drawing would cut this block.
  if (canvas && canvas->Peintre()) canvas->Peintre()->setClipping(false);
  FBloc->Reset(canvas, RectBords(gauche, haut, droite, bas));
  FBlocEstReserve = true;
  return FBloc.get();
}

// ALaisseVierge true gives the room back, so the next GetBloc starts from the same place; false
// keeps it used. The caller's pointer is cleared because the object will soon describe another
// block.
void TRapport::ReleaseBloc(TBlocImpression*& ABloc, bool ALaisseVierge) {
  FBlocEstReserve = false;
  if (ALaisseVierge) {
    FPosBlocLibre = FAnciennePosBlocLibre;
    if (FAnciennePosLigneLibreY >= 0) FPosLigneLibreY = FAnciennePosLigneLibreY;
  } else {
    FAnciennePosLigneLibreY = -1;
  }
  ABloc = nullptr;
}

// Brings the next line up to the first pixel the block left free, instead of the bottom of the
// room it had reserved.
void TRapport::AppliquerBlocAdaptatif(const TBlocImpression& ABloc) { FPosLigneLibreY = ABloc.PremierPixelYLibre(); }

void TRapport::NouvellePage(bool APremierePage) {
  // APremierePage true means that no page is waiting to be finished: either there is none, or the
  // caller has already dealt with it.
  if (!FListePages.empty() && !APremierePage) TerminerPage();
  bool changee = false;
  if (FImprimableCourant) {
    const TPrinterOrientation orientation = FImprimableCourant->GetOrientationCourante();
    // Options and target must have the orientation before the page is created, as the target
    // creates it in that orientation.
    changee = orientation != FOptions->Orientation();
    FOptions->SetOrientation(orientation);
    Cible().OrienterCible(orientation);
  }
  std::unique_ptr<TMetafile> metafile;
  std::unique_ptr<TCanvasMetafile> canvas;
  Cible().CreerMetafileEtCanvas(metafile, canvas);
  if (!metafile || !canvas) throw EExceptionImpression(QStringLiteral("La cible ne crée pas de page"));
  FListePages.push_back(std::move(metafile));
  FListeCanevasPages.push_back(std::move(canvas));
  // Comes after the canvas is stored, because the zone is measured with the current canvas.
  if (changee) CalculerZonePage();
  // The very first page is started by ProduirePagesSource, which has to calculate the zone first.
  if (FListePages.size() > 1) DebuterPage();
}

// ---------------------------------------------------------------------------
// TRapport: the generation

void TRapport::ProduirePages(bool) {
  FReservationRectsNumeroPage->Vider();
  // The printables may change the orientation from page to page; it is put back at both exits,
  // normal or by exception.
  FSauvegardeOrientation = FOptions->Orientation();
  TEtatGeneration etat;
  try {
    bool unBlocImprime = false;
    try {
      if (FSourcesImprimable.empty()) {
        unBlocImprime = ProduirePagesSource(nullptr, etat);
      } else {
        for (const auto& source : FSourcesImprimable) {
          try {
            // The call stands on the left of || on purpose: on the right, it would be skipped as
            // soon as an earlier source had printed something.
            unBlocImprime = ProduirePagesSource(source.get(), etat) || unBlocImprime;
          } catch (const EAbortImpressionSource&) {
            // The source is abandoned; the next one runs. Its block is given
            // back, and a page it opened and left blank goes.
            if (etat.Bloc) ReleaseBloc(etat.Bloc, true);
            if (etat.PageVierge && !FListePages.empty() && !etat.DernierePageFinalisee) {
              SupprimerDernierePage();
              etat.DernierePageFinalisee = true;
              etat.DernierBlocImprime = true;
              etat.PageVierge = false;
            }
          }
        }
      }
    } catch (...) {
      // A block left reserved would make the next GetBloc throw, in this run or a later one.
      if (etat.Bloc) ReleaseBloc(etat.Bloc, false);
      throw;
    }
    if (etat.Bloc) ReleaseBloc(etat.Bloc, false);
    if (!unBlocImprime) throw EExceptionImpressionAucuneDonnee();
    // The last page still lacks its header and footer, unless it was already dropped as blank.
    if (!FListePages.empty() && !etat.DernierePageFinalisee && (!etat.PageVierge || etat.DernierBlocImprime))
      TerminerPage();
    // Numbering waits until here because a page may show the total of its document.
    NumeroterPages();
    FReservationRectsNumeroPage->Vider();
  } catch (...) {
    FOptions->SetOrientation(FSauvegardeOrientation);
    throw;
  }
  FOptions->SetOrientation(FSauvegardeOrientation);
}

// Runs the printables in turn for one source and tells whether at least one block was printed.
// AEtat outlives the call, so the next source knows whether the last page is blank or already
// settled.
bool TRapport::ProduirePagesSource(TSourceImprimable* ASource, TEtatGeneration& AEtat) {
  using namespace OptionsBlocSuivant;
  bool resultat = false;
  for (int32_t i = 0; i < NombreImprimables(); ++i) {
    TImprimable* imprimable = FImprimables[size_t(i)];
    if (!FListePages.empty() && !AEtat.DernierePageFinalisee) TerminerPage();
    // Set before any page is opened: the orientation, the page heading and the line height test
    // all read the current printable.
    FImprimableCourant = imprimable;
    imprimable->SetSourceImprimable(ASource);
    imprimable->DebuterImpression();
    try {
      const TGouttieres* gouttieres = &imprimable->Options().GouttieresBlocs();
      auto pageNeuve = [&](bool APremiere) {
        if (AEtat.Bloc) ReleaseBloc(AEtat.Bloc, false);
        AEtat.DernierBlocImprime = false;
        AEtat.PageVierge = true;
        AEtat.RenvoisEnCours = false;
        NouvellePage(APremiere);
      };
      if (FListePages.empty()) {
        // For the first page the order is fixed: the zone needs a canvas to measure on, and
        // DebuterPage needs the zone.
        NouvellePage(true);
        CalculerZonePage();
        DebuterPage();
      } else if (!ASource || (ASource->SautPageForcer() && i == 0)) {
        // Without a source each printable starts on its own page. With one, a new page is opened
        // here only for the first printable, and only if the source asks for it.
        pageNeuve(true);
      } else if (!AEtat.PageVierge && imprimable->GetOrientationCourante() != FOptions->Orientation()) {
        // Otherwise the printable carries on on the same page, except when that page is already
        // used and has another orientation.
        pageNeuve(true);
      }

      QSize taille;
      uint8_t options = 0;
      auto etapeNouvellePage = [&] {
        // The size asked for the page just left may not suit the new one, so it is asked again,
        // once it is known whether renvois are to be printed there.
        NouvellePage(false);
        AEtat.PageVierge = true;
        AEtat.RenvoisEnCours = imprimable->RenvoisAImprimer();
        imprimable->TailleBlocSuivant(true, AEtat.RenvoisEnCours, taille, options);
      };
      auto demanderBloc = [&] { AEtat.Bloc = GetBloc(gouttieres, taille, (options & cNouvelleLigne) != 0); };
      // A block larger than a fresh page gets the whole area.
      auto blocOuPageEntiere = [&] {
        // Reached without a block only on a blank page, so opening another page would not help. If
        // even the full area cannot be given, the run stops.
        if (AEtat.Bloc) return;
        taille = DecoupageRegulierDeLaPage(1, 1, gouttieres);
        demanderBloc();
        if (!AEtat.Bloc) throw EExceptionImpressionEspaceRestreint(FTaillePage);
      };

      while (imprimable->ResteAImprimer()) {
        imprimable->TailleBlocSuivant(AEtat.PageVierge, AEtat.RenvoisEnCours, taille, options);
        // A skipped block takes no room: the printable moves on before anything is reserved. This
        // does not apply to renvois.
        if ((options & cSauter) && !AEtat.RenvoisEnCours && !imprimable->EstTermine()) {
          AEtat.DernierBlocImprime = false;
          imprimable->PasserBlocSuivant();
          continue;
        }
        demanderBloc();
        if (imprimable->EstTermine() && AEtat.PageVierge && imprimable->RenvoisAImprimer()) {
          // The content is over but the page is blank and renvois are waiting. The block was sized
          // for content, so its room is given back and a size for renvois is asked for.
          if (AEtat.Bloc) ReleaseBloc(AEtat.Bloc, true);
          AEtat.RenvoisEnCours = true;
          imprimable->TailleBlocSuivant(AEtat.PageVierge, true, taille, options);
          demanderBloc();
        } else if (!AEtat.PageVierge && (!AEtat.Bloc || (options & cNouvellePage))) {
          // On a page already used, a lack of room or cNouvellePage leads to the next page. On a
          // blank page cNouvellePage has no effect, which avoids leaving empty pages behind.
          if (AEtat.Bloc) ReleaseBloc(AEtat.Bloc, false);
          etapeNouvellePage();
          demanderBloc();
        }
        blocOuPageEntiere();
        // The font is set before the minimum height is asked for, since that measure may depend on
        // it.
        AEtat.Bloc->Canvas()->Font().SetName(imprimable->Options().Police().Nom());
        // The equality means that cHauteurMinimale counts only when it is the sole option. A block
        // whose minimum exceeds the height it asked for moves to a fresh page; on a blank page it
        // is printed as it is.
        if (options == cHauteurMinimale && !AEtat.PageVierge &&
            imprimable->HauteurMinimale(*AEtat.Bloc) > taille.height()) {
          ReleaseBloc(AEtat.Bloc, false);
          etapeNouvellePage();
          demanderBloc();
          blocOuPageEntiere();
        }
        if (AEtat.RenvoisEnCours) {
          imprimable->ImprimerRenvois(*AEtat.Bloc, !imprimable->Options().EstRenvoisParBloc());
          AEtat.DernierBlocImprime = true;
        } else if (imprimable->EstTermine()) {
          // Renvois start on a blank page, so on a used one the block is simply counted as filled.
          AEtat.DernierBlocImprime = true;
        } else {
          try {
            AEtat.DernierBlocImprime = imprimable->ImprimerBloc(*AEtat.Bloc, AEtat.PageVierge);
          } catch (const EExceptionImpressionErreur&) {
            // An error limited to one block does not stop the report: the block counts as not
            // printed and its room is given back below.
            AEtat.DernierBlocImprime = false;
          }
          // Done after a failure too; otherwise the same block would be tried again without end.
          imprimable->PasserBlocSuivant();
        }
        if (AEtat.Bloc) {
          if (AEtat.DernierBlocImprime) {
            resultat = true;
            AEtat.PageVierge = false;
            // Must precede the release, which clears the pointer. With cGarderLigne the whole
            // height stays taken.
            if (!(options & cGarderLigne)) AppliquerBlocAdaptatif(*AEtat.Bloc);
            ReleaseBloc(AEtat.Bloc, false);
          } else {
            ReleaseBloc(AEtat.Bloc, true);
          }
        }
      }
      // A page opened but left blank is removed. The one before it was finished when this one was
      // opened, so the flag keeps it from receiving its header and footer twice.
      AEtat.DernierePageFinalisee = !AEtat.DernierBlocImprime && AEtat.PageVierge;
      if (AEtat.DernierePageFinalisee) {
        SupprimerDernierePage();
        if (AEtat.Bloc) ReleaseBloc(AEtat.Bloc, false);
        AEtat.DernierBlocImprime = true;
        AEtat.PageVierge = false;
      }
    } catch (...) {
      // On failure too, the printable has to let go of the source it was lent.
      imprimable->TerminerImpression();
      throw;
    }
    imprimable->TerminerImpression();
  }
  return resultat;
}

// ---------------------------------------------------------------------------
// TRapport: the page frame

QString TRapport::TexteCopyright() {
  // Takes the year at the moment of the call. CalculerZonePage measures this text to reserve its
  // height, and TerminerPage draws it.
  int32_t annee = 0, mois = 0, jour = 0;
  DecodeDate(Now(), annee, mois, jour);
  return ChainesImpression_RS_Copyright() + u' ' + QString::number(annee);
}

void TRapport::LibererTampon() {
  // The canvas goes before the metafile, since its painter is still recording into that picture.
  FCanvasTampon.reset();
  FMetafileTampon.reset();
}

void TRapport::CalculerZonePage() {
  TCibleRapport& cible = Cible();
  TMargesHautEtBas& tailles = FOptions->TaillesEnteteEtPied();
  int hauteurEntete = FOptions->PoliceEntete().TailleSouhaiteeEnPixels();
  const int hauteurPied = FOptions->PolicePied().TailleSouhaiteeEnPixels();
  if (!FOptions->EnTetePagePresente()) hauteurEntete = 0;
  // The unit is set first, as the two heights are in pixels. TerminerPage reads the top value back
  // as the height of the header strip.
  tailles.SetUnite(TypeUniteImp::impPixel);
  tailles.SetHaut(hauteurEntete);
  tailles.SetBas(hauteurPied);

  QSize feuille;
  cible.LireTaillePage(feuille);
  const TConvertisseurUnitesImp& convertisseur = ConvertisseurCourant();
  FTaillePapier = QSize(int(std::floor(double(convertisseur.PixelsEnMillimetresX(feuille.width())))),
                        int(std::floor(double(convertisseur.PixelsEnMillimetresY(feuille.height())))));

  const QSize grille = FRepartiteurBloc->RepartirBlocs(uint32_t(std::max(0, FOptions->NbRepetitionsPourMassicotage())),
                                                       FOptions->Orientation() == TPrinterOrientation::poLandscape);
  // With several copies per sheet, the zone is that of one cell, and the sheet's margins are
  // divided likewise. For 4 copies in portrait, a sheet of 2000 by 3000 gives cells of 1000 by
  // 1500, and a left margin of 100 becomes 50.
  const QSize cellule(feuille.width() / grille.width(), feuille.height() / grille.height());
  const TMarges& marges = FOptions->MargesPage();
  const int gauche = marges.ValeurEnPixels(0) / grille.width(), droite = marges.ValeurEnPixels(2) / grille.width();
  const int haut = marges.ValeurEnPixels(1) / grille.height(), bas = marges.ValeurEnPixels(3) / grille.height();
  const TMarges& strips = cible.Options().MargesNonImprimable();
  const int uGauche = strips.ValeurEnPixels(0), uHaut = strips.ValeurEnPixels(1);
  const int uDroite = strips.ValeurEnPixels(2), uBas = strips.ValeurEnPixels(3);
  // Coordinates start at the printable area, so the strip the device cannot print on is deducted:
  // a margin of 100 with a strip of 30 puts the origin at 70. A strip wider than the margin gives
  // 0. The usable size, in turn, loses the larger of the two on each side.
  FOriginePage = QPoint(std::max(0, gauche - uGauche), std::max(0, haut - uHaut));
  const QSize utilisable(cellule.width() - std::max(gauche, uGauche) - std::max(droite, uDroite),
                         cellule.height() - std::max(haut, uHaut) - std::max(bas, uBas));
  FTaillePage = QSize(std::min(FTaillePage.width(), utilisable.width()),
                      std::min(FTaillePage.height(), utilisable.height()));

  // Drops any buffer so that CanevasCourant gives the page's own canvas for the measure.
  LibererTampon();
  int hauteurCopyright = 0;
  if (TCanvas* canvas = CanevasCourant()) {
    const int minPied = FOptions->PolicePied().TailleMin() < 1 ? convertisseur.PicasEnPixelsY(1)
                                                               : FOptions->PolicePied().TailleMinEnPixels();
    canvas->Font().SetHeight(-minPied);
    hauteurCopyright = canvas->TextHeight(TexteCopyright());
  }
  const int lignesPied = int(FOptions->Pied().size());
  FHauteurReelPiedPage =
      std::max(int(tailles.Bas()), hauteurPied * lignesPied * (FOptions->AvecPied() ? 1 : 0) +
                                       hauteurCopyright * (FOptions->AvecCopyright() ? 1 : 0) +
                                       FOptions->MargePiedPage().ValeurEnPixels(1));
  // The header stays above the origin: the blocks start below it, and TerminerPage draws it
  // between origin minus header height and origin.
  FOriginePage.ry() += hauteurEntete;
  FTaillePage.rheight() -= hauteurEntete + FHauteurReelPiedPage;

  // Less than one line of the text font: no block could ever be given.
  const int ligneTexte = FImprimableCourant ? FImprimableCourant->Options().Police().TailleSouhaiteeEnPixels()
                                            : TOptionsImprimable().Police().TailleSouhaiteeEnPixels();
  if (FTaillePage.width() < 1 || FTaillePage.height() < std::max(1, ligneTexte))
    throw EExceptionImpressionEspaceRestreint(FTaillePage);

  // Kept apart because a page heading may shrink the current zone; DebuterPage and TerminerPage
  // start again from these values.
  FOriginePourNouvellePage = FOriginePage;
  FTaillePourNouvellePage = FTaillePage;
  InitialiserPositionsBlocs();
}

void TRapport::DebuterPage() {
  // With several copies, the page is recorded in a buffer once and repeated when it is finished.
  if (FOptions->NbRepetitionsPourMassicotage() > 1) {
    LibererTampon();
    Cible().CreerMetafileEtCanvas(FMetafileTampon, FCanvasTampon);
  }
  FOriginePage = FOriginePourNouvellePage;
  FTaillePage = FTaillePourNouvellePage;
  InitialiserPositionsBlocs();
  if (FImprimableCourant) {
    // The page heading borrows a block over the whole zone.
    TBlocImpression* bloc = GetBloc(nullptr, FTaillePage, false);
    if (!bloc) return;
    try {
      FImprimableCourant->ImprimerEnTetePage(*bloc, FOriginePage, FTaillePage);
      // ImprimerEnTetePage receives the origin and the size by reference and may reduce them. The
      // positions are therefore reset from the new origin, so that blocks start after the heading.
      InitialiserPositionsBlocs();
    } catch (...) {
      ReleaseBloc(bloc, false);
      throw;
    }
    // false, because giving the room back would restore the position from before the heading.
    ReleaseBloc(bloc, false);
  }
}

void TRapport::TerminerPage() {
  TCibleRapport& cible = Cible();
  // Recorded before the header is drawn, since the header shows the document's page count as its
  // page number.
  cible.EnregistrerPageDocument(NumeroDernierePage());
  TCanvas* canvas = CanevasCourant();
  if (!canvas) return;
  {
    // The inner scope ends before ReproduireMassicotage, which may destroy this canvas; the font
    // has to be put back while the canvas exists.
    TFontSauvegarde sauvegarde(canvas->Font());
    // Back to the full zone, which the page heading may have reduced: header and footer line up
    // with the page, not with what the heading left.
    FOriginePage = FOriginePourNouvellePage;
    FTaillePage = FTaillePourNouvellePage;
    const int hauteurEntete = int(FOptions->TaillesEnteteEtPied().Haut());

    if (FOptions->EnTetePagePresente()) {
      const TPoliceImpression& police = FOptions->PoliceEntete();
      if (!police.Nom().isEmpty()) canvas->Font().SetName(police.Nom());
      if (police.TailleSouhaitee() > 0) canvas->Font().SetHeight(-police.TailleSouhaiteeEnPixels());
      const TListeDocuments& documents = cible.ListeDocuments();
      const int32_t pages = cible.Options().UnDocumentParRessource() ? documents.NombrePagesDocumentCourant()
                                                                      : documents.DocumentUnique().Pages().Count();
      const QString textePage = ChainesImpression_RS_Page() + QStringLiteral(" %1").arg(pages);
      QString droite;
      if (FOptions->AvecDate())
        droite = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), Now(), TFormatSettings());
      // Joins date, page and base with a dash between them, as in "Page 3 - base" when there is no
      // date. Empty parts leave no stray separator.
      auto ajouter = [&droite](const QString& APartie) {
        if (APartie.isEmpty()) return;
        droite = droite.isEmpty() ? APartie : droite + QStringLiteral(" - ") + APartie;
      };
      if (FOptions->AvecPage()) ajouter(textePage);
      if (FOptions->AvecBase()) ajouter(FOptions->NomBase());
      const QString gauche = FOptions->AvecEtablissement() ? FOptions->EnteteGauche() : QString();
      const QRect rect = RectBords(FOriginePage.x(), FOriginePage.y() - hauteurEntete,
                                   FOriginePage.x() + FTaillePage.width(), FOriginePage.y());
      TDessinImp::EcrireTextesDroiteEtGaucheAjustes(*canvas, rect, droite, gauche, police.TailleMinEnPixels(), 0);
      if (FOptions->DebugTrace()) TTraceDebug::TraceZone(*canvas, rect, clBlue, QStringLiteral("debug entete"));
    }

    FOriginePage = FOriginePourNouvellePage;
    FTaillePage = FTaillePourNouvellePage;
    int y = FOriginePage.y() + FTaillePage.height() + FHauteurReelPiedPage;
    if (FOptions->DebugTrace())
      TTraceDebug::TraceCadre(*canvas,
                              RectBords(FOriginePage.x(), FOriginePage.y() + FTaillePage.height(),
                                        FOriginePage.x() + FTaillePage.width(), y),
                              clLime);
    const TPoliceImpression& pied = FOptions->PolicePied();
    TDessinImp::FixerPolice(canvas->Font(), pied.Nom(), std::max<TypePica>(1, pied.TailleMin()));
    canvas->Font().SetColor(clBlack);
    canvas->Font().SetStyle({});
    if (FOptions->AvecCopyright()) {
      const QString copyright = TexteCopyright();
      const int largeur = canvas->TextWidth(copyright), hauteur = canvas->TextHeight(copyright);
      canvas->SetBkMode(TRANSPARENT);
      canvas->TextOut(FOriginePage.x() + FTaillePage.width() - largeur, y - hauteur, copyright);
      y -= hauteur;
    }
    const QStringList& lignes = FOptions->Pied();
    const int n = int(lignes.size());
    if (FOptions->AvecPied() && n > 0) {
      const int h = pied.TailleSouhaiteeEnPixels();
      canvas->Font().SetHeight(-h);
      for (int i = 0; i < n; ++i) {
        // The last line ends at y. With h = 40, two lines and y = 1000, the first runs from 920 to
        // 960 and the second from 960 to 1000.
        const QRect rect =
            RectBords(FOriginePage.x(), y - h * (n - i), FOriginePage.x() + FTaillePage.width(), y - h * (n - i - 1));
        TDessinImp::EcrireTexte(*canvas, rect, QStringLiteral("."), true, 2, 0, lignes[i]);
      }
    }
  }
  ReproduireMassicotage();
}

// Repeats the buffered page in the cells of the sheet. Without a buffer the drawing is already on
// the page and there is nothing to do.
void TRapport::ReproduireMassicotage() {
  if (!FCanvasTampon) return;
  QSize page;
  Cible().TailleCible(page);
  const QSize grille = FRepartiteurBloc->RepartirBlocs(uint32_t(std::max(0, FOptions->NbRepetitionsPourMassicotage())),
                                                       FOptions->Orientation() == TPrinterOrientation::poLandscape);
  const QSize cellule(page.width() / grille.width(), page.height() / grille.height());
  // The whole sheet becomes the zone, so that GetBloc can hand out the cells. DebuterPage puts the
  // normal zone back for the next page.
  FTaillePage = page;
  FOriginePage = QPoint(0, 0);
  InitialiserPositionsBlocs();
  // Ends the recording, so that the picture can be replayed, and makes CanevasCourant return the
  // real page.
  FCanvasTampon.reset();
  std::unique_ptr<TMetafile> tampon = std::move(FMetafileTampon);
  TCanvas* canvas = CanevasCourant();
  // Releasing with false keeps the cell taken, so the next call gives the following one, until
  // null ends the loop. A sheet of 2000 by 3000 with cells of 1000 by 1500 is filled at (0,0),
  // (1000,0), (0,1500) and (1000,1500).
  while (TBlocImpression* bloc = GetBloc(nullptr, cellule, false)) {
    const QPoint coin = bloc->Rect().topLeft();
    ReleaseBloc(bloc, false);
    if (canvas && canvas->Peintre()) canvas->Peintre()->drawPicture(coin, tampon->Picture());
  }
}

// Writes the numbers into the rectangles reserved during printing. The count starts again with
// each document, while FNumeroPage finds the page in the whole report: the second page of a
// document of 5 shows 2/5, whatever its place in the report.
void TRapport::NumeroterPages() {
  TReservationRectsNumeroPage& reservations = *FReservationRectsNumeroPage;
  if (reservations.NombreElements() == 0) return;
  const TListeDocuments& documents = Cible().ListeDocuments();
  for (int32_t d = 0; d < documents.Count(); ++d) {
    const TDocument* document = documents.GetValeur(d);
    const int32_t total = document->Pages().Count();
    int32_t n = 0;
    for (const TPage& page : document->Pages()) {
      ++n;
      const QRect rect = reservations.GetRectPageNumero(page.FNumeroPage);
      TCanvas* canvas = GetCanvasApercu(page.FNumeroPage);
      // A document of one page is numbered only on request. Pages skipped here have already been
      // counted, so the others keep their right number.
      if (!(reservations.AvecPageDeDocumentUnique() || total > 1) || !canvas || rect.isEmpty()) continue;
      TFontSauvegarde sauvegarde(canvas->Font());
      canvas->Font().SetName(reservations.Police().Nom());
      canvas->Font().SetHeight(-reservations.Police().TailleSouhaiteeEnPixels());
      canvas->Font().SetStyle(reservations.Style());
      QString texte = reservations.AvecPageTotale() ? QStringLiteral("%1/%2").arg(n).arg(total) : QString::number(n);
      if (reservations.LibellePage()) texte = TReservationRectsNumeroPage::StrPage() + u' ' + texte;
      TDessinImp::EcrireTexteAjuste(*canvas, rect, texte, 1, int(reservations.Alignement()), 2, false,
                                    QStringLiteral("."));
      if (FOptions->DebugTrace()) TTraceDebug::TraceZone(*canvas, rect, clGreen, QStringLiteral("debug no page"));
    }
  }
}

// Removes the page and its canvas together, to keep the two lists parallel. The canvas goes first
// because it is still recording into the page.
void TRapport::SupprimerDernierePage() {
  if (!FListeCanevasPages.empty()) {
    auto canvas = std::move(FListeCanevasPages.back());
    FListeCanevasPages.pop_back();
  }
  if (!FListePages.empty()) {
    auto page = std::move(FListePages.back());
    FListePages.pop_back();
  }
}

void TRapport::LibererPagesGenerees(bool AGarderMetafiles) {
  // Canvases first: each completes its page.
  std::vector<std::unique_ptr<TCanvasMetafile>> canevas = std::move(FListeCanevasPages);
  FListeCanevasPages.clear();
  canevas.clear();
  // With true, the recorded pages stay readable, but nothing more can be drawn on them through
  // these canvases.
  if (!AGarderMetafiles) {
    std::vector<std::unique_ptr<TMetafile>> pages = std::move(FListePages);
    FListePages.clear();
  }
}

}  // namespace ks
