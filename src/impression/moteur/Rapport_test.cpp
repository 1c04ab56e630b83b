/*
 * Drives the report engine through whole generations and checks the pages, documents, texts and
 * pixels it leaves behind. The shared fixture owns a report, an image target, an essay printer and
 * a fixed clock; a test attaches printables and possibly sources, sets options, then generates.
 * Results are read back in two ways: by replaying a page's recorded picture on a device that
 * collects texts, or by rendering the page to an image and measuring its ink. Canvases have to be
 * ended before a page is read, and the pages are freed before the same report generates again.
 * Smaller tests take the target list, block geometry, cutting grid and number reservations on
 * their own, without the fixture.
 */
#include "impression/moteur/Rapport.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QPaintEngine>
#include <QTime>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/testing/SystemeTest.h"
#include "impression/moteur/CiblesRapport.h"
#include "impression/testing/BancImpression.h"
#include "impression/testing/ImprimablesEssai.h"
#include "impression/testing/PixelsEssai.h"

namespace ks {
namespace {

using OB = uint8_t;
using P = TPrinterOrientation;
namespace BS = OptionsBlocSuivant;

// The texts a page draws and where (their baseline origin), read back by
// replaying its recording on a device that keeps only the texts.
struct TTexteTrace {
  QString Texte;
  QPointF Position;
};

class TMoteurTextes final : public QPaintEngine {
 public:
  // Declaring every feature keeps QPainter from emulating what an engine lacks, so the texts reach
  // drawTextItem as texts.
  TMoteurTextes() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  // No state is tracked here: the one thing needed, the transform, is asked of the painter when a
  // text arrives.
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  // Each text item becomes one entry, in drawing order. The position is mapped through the
  // transform in force at that moment, which puts it in device coordinates; that is what lets the
  // tests compare it directly with the block area's rectangle.
  void drawTextItem(const QPointF& APosition, const QTextItem& AItem) override {
    Textes.push_back({AItem.text(), painter()->transform().map(APosition)});
  }
  Type type() const override { return QPaintEngine::User; }
  std::vector<TTexteTrace> Textes;
};

class TReleveTextes final : public QPaintDevice {
 public:
  // QPaintDevice asks for its engine through a const method but wants a pointer it can modify,
  // hence the mutable member below.
  QPaintEngine* paintEngine() const override { return &FMoteur; }
  int metric(PaintDeviceMetric AMetrique) const override {
    switch (AMetrique) {
      case PdmWidth:
      case PdmHeight:
        return 20000;
      // The pictures' own resolution: replayed without scaling.
      case PdmDpiX:
      case PdmPhysicalDpiX:
        return QPicture().logicalDpiX();
      case PdmDpiY:
      case PdmPhysicalDpiY:
        return QPicture().logicalDpiY();
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      // This metric is the pixel ratio multiplied by the scale factor, so returning the factor
      // itself means a ratio of 1, in agreement with the case above.
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
      default:
        return 1;
    }
  }
  mutable TMoteurTextes FMoteur;
};

std::vector<TTexteTrace> TextesDe(const QPicture& APicture) {
  TReleveTextes releve;
  {
    // The inner block ends the painter before the texts are copied out and well before the device
    // disappears; a painter must not outlive the device it is active on.
    QPainter peintre(&releve);
    peintre.drawPicture(0, 0, APicture);
  }
  return releve.FMoteur.Textes;
}

// Keeps the texts holding the fragment anywhere inside them, in drawing order. Callers rely on
// that order when they compare the positions of successive repetitions.
std::vector<TTexteTrace> TextesContenant(const QPicture& APicture, const QString& AMorceau) {
  std::vector<TTexteTrace> trouves;
  for (const TTexteTrace& t : TextesDe(APicture))
    if (t.Texte.contains(AMorceau)) trouves.push_back(t);
  return trouves;
}

// A progress display whose user asks to stop after AStop steps.
class TProgressionEssai : public TObjetInterfacable, public virtual IProgression {
  KS_CLASSE(TProgressionEssai, TObjetInterfacable)
  KS_INTERFACES(IProgression)
 public:
  explicit TProgressionEssai(int AStop) : Stop(AStop) {}
  // The stop is derived from the accumulated steps. With Stop at 1, the answer is false until the
  // first Progresser(1), then 1 >= 1 makes it true. A Stop of 0 would ask to stop from the start.
  bool GetInterrompu() override { return Pas >= Stop; }
  void ChangeTitre(const QString&) override {}
  void SetTexteInfoProgression(const QString&) override {}
  uint32_t GetValeur() override { return uint32_t(Pas); }
  void SetValeur(uint32_t) override {}
  uint32_t GetValeurMin() override { return 0; }
  void SetValeurMin(uint32_t) override {}
  uint32_t GetValeurMax() override { return 0; }
  void SetValeurMax(uint32_t) override {}
  void Progresser(uint32_t APas) override { Pas += int(APas); }
  void SetOptions(uint8_t) override {}
  uint8_t GetOptions() override { return 0; }
  bool GetVisible() override { return false; }
  void Afficher() override {}
  void Masquer() override {}
  int Stop;
  // Not reset by anything in the class: once the limit is reached, the same object goes on asking
  // to stop in later generations.
  int Pas = 0;
};

// A printable that calls AAction inside its first block.
class TImprimableAction : public test::TImprimableEssai {
 public:
  // Starts with a single 100 by 100 block; a test that needs more replaces Blocs before
  // generating.
  TImprimableAction(TRapport* ARapport, std::function<void(TRapport&, TBlocImpression&)> AAction)
      : TImprimableEssai(ARapport, QStringLiteral("Action"), {{QSize(100, 100)}}), Action(std::move(AAction)) {}
  // The action runs before the base class draws, at a moment when the report still has this block
  // out. A request for another block made from the action therefore meets the lock.
  bool ImprimerBloc(TBlocImpression& ABloc, bool APageVierge) override {
    Action(*Rapport(), ABloc);
    return TImprimableEssai::ImprimerBloc(ABloc, APageVierge);
  }
  std::function<void(TRapport&, TBlocImpression&)> Action;
};

// A report on an A4 image target recorded against a 100 per inch printer,
// the clock on 2 February 2015 at 14:05.
class RapportEssai : public ::testing::Test {
 protected:
  // The clock is replaced globally, so the destructor has to undo it. The target is built here,
  // once the report it points to exists, and is then registered under the PDF kind although it
  // renders images.
  RapportEssai() : FHorloge(QDateTime(QDate(2015, 2, 2), QTime(14, 5))) {
    DefinirHorloge(&FHorloge);
    FCible = std::make_unique<TCibleRapportImage>(&FRapport);
    FCible->OptionsImage().RenduImage().SetFormatDocument(TypeFormatDocument::impA4);
    FRapport.SetCibleCourante(FCible.get(), TypeCibleRapport::impCiblePDF);
    FRapport.Options().SetOrientation(P::poPortrait);
    FRapport.Options().SetAvecBase(true);
    FRapport.Options().SetNomBase(QStringLiteral("Base"));
  }
  ~RapportEssai() override {
    // The pages go while the target is still alive, since members are destroyed after this body.
    // The global clock is reset here for the same reason: FHorloge is about to disappear and must
    // not stay referenced.
    FRapport.LibererPages();
    DefinirHorloge(nullptr);
  }

  // The constructor attaches the printable to the report, which then counts it and returns it by
  // index. The pointer is handed back so that a test can read the rectangles rendered or change
  // the settings; deleting the printable detaches it from the report.
  test::TImprimableEssai* Imprimable(const QString& ANom, std::vector<test::TBlocEssai> ABlocs) {
    return new test::TImprimableEssai(&FRapport, ANom, std::move(ABlocs));
  }
  // Generates, ends the canvases and keeps the pages as a contact sheet.
  void Generer(const QString& AArtefact) {
    // GenererPages alone leaves the canvases open. ValiderGenerationPage must follow before the
    // contact sheet, or any other reader, uses the pages.
    FRapport.GenererPages();
    FRapport.ValiderGenerationPage();
    test::EnregistrerArtefactImpression(test::PlancheContact(FRapport), QStringLiteral("rapport"), AArtefact);
  }
  // Pages are numbered from 1 here, unlike the documents and the pages listed inside a document,
  // which are indexed from 0.
  QImage Page(int32_t APage) { return test::ImagePage(FRapport, APage); }
  // Read it after a generation: it describes the area computed for the last page set up, so its
  // shape follows that page's orientation even when the report's own option has been restored to
  // another one.
  QRect Zone() const { return QRect(FRapport.OriginePourNouvellePage(), FRapport.TaillePourNouvellePage()); }

  // Declaration order matters: the printer is in place before the report and the target are built
  // and goes away after them. The target is declared after the report it refers to, so it is
  // destroyed first.
  test::TImprimantesEssai FImprimantes{100};
  test::THorlogeTest FHorloge;
  TRapport FRapport;
  std::unique_ptr<TCibleRapportImage> FCible;
};

// ---------------------------------------------------------------------------
// Targets

TEST(CibleRapportImage, TailleSelonFormatOrientationEtImprimante) {
  TRapport rapport;
  TCibleRapportImage cible(&rapport);
  ASSERT_FALSE(cible.ImprimanteDisponible());
  // No printer is installed in this test, so the reference falls back to 600 per inch on both axes
  // instead of a printer's resolution.
  EXPECT_EQ(cible.ResolutionReference(), QSize(600, 600));
  const QSize ecran = TConvertisseurUnitesImp::PixelsPerInchScreen();
  TRenduImage& rendu = cible.OptionsImage().RenduImage();

  rendu.SetFormatDocument(TypeFormatDocument::impA4);
  rapport.Options().SetOrientation(P::poLandscape);
  QSize taille;
  cible.TailleCible(taille);
  const QSize a4 = rendu.TailleDocumentPixel();
  EXPECT_GT(taille.width(), taille.height());
  // TailleDocumentPixel stays upright even though landscape is set: the swap is made by the
  // target. The expected width therefore comes from the document's height, and each side is
  // brought from the screen resolution of its own axis to 600 per inch.
  EXPECT_EQ(taille, QSize(MulDivImp(a4.height(), 600, ecran.width()), MulDivImp(a4.width(), 600, ecran.height())));
  rapport.Options().SetOrientation(P::poPortrait);
  cible.TailleCible(taille);
  EXPECT_LT(taille.width(), taille.height());

  // A custom size is never swapped.
  rendu.SetFormatDocument(TypeFormatDocument::impPersonnalise);
  // With a screen at 96 per inch, 500 by 800 would become 3125 by 5000 (500 × 600 / 96 and 800 ×
  // 600 / 96), and the loop expects the same result in both orientations.
  rendu.SetTailleDocumentPersonnaliseX(500);
  rendu.SetTailleDocumentPersonnaliseY(800);
  for (P orientation : {P::poPortrait, P::poLandscape}) {
    rapport.Options().SetOrientation(orientation);
    cible.TailleCible(taille);
    EXPECT_EQ(taille, QSize(MulDivImp(500, 600, ecran.width()), MulDivImp(800, 600, ecran.height())));
  }
  EXPECT_FALSE(cible.Lancer());

  // MulDiv rounds halves away from zero.
  EXPECT_EQ(MulDivImp(5, 1, 2), 3);
  EXPECT_EQ(MulDivImp(-5, 1, 2), -3);
  // A zero divisor is answered with -1 rather than by dividing.
  EXPECT_EQ(MulDivImp(7, 2, 0), -1);
}

TEST(CibleRapportImage, ReferenceDeLImprimanteEtPagesEnCentiemesDeMillimetre) {
  // Installed before the target is created, this printer replaces the 600 per inch fallback by its
  // own 300.
  test::TImprimantesEssai imprimantes(300);
  TRapport rapport;
  TCibleRapportImage cible(&rapport);
  ASSERT_TRUE(cible.ImprimanteDisponible());
  EXPECT_EQ(cible.ResolutionReference(), QSize(300, 300));
  cible.OptionsImage().RenduImage().SetFormatDocument(TypeFormatDocument::impA4);
  rapport.Options().SetOrientation(P::poLandscape);
  std::unique_ptr<TMetafile> page;
  std::unique_ptr<TCanvasMetafile> canvas;
  cible.CreerMetafileEtCanvas(page, canvas);
  ASSERT_TRUE(page && canvas);
  // A4 is 210 by 297 mm, hence 21000 by 29700 hundredths, swapped for landscape. This physical
  // size does not depend on the resolution; the canvas font below does take the printer's 300 per
  // inch.
  EXPECT_EQ(page->TailleCentiemesMM(), QSize(29700, 21000));
  EXPECT_EQ(canvas->Font().PixelsPerInch(), 300);
}

// Counts destructions in a variable of the caller, held by reference, so that the test can see
// when the list lets go of a target. The counter must outlive the targets.
struct TCibleComptee : TCibleRapportImage {
  TCibleComptee(TRapport* ARapport, int& ALiberees) : TCibleRapportImage(ARapport), Liberees(ALiberees) {}
  ~TCibleComptee() override { ++Liberees; }
  int& Liberees;
};

TEST(ListeCibleRapport, UneCibleParGenre) {
  TRapport rapport;
  int liberees = 0;
  TListeCibleRapport liste;
  auto premiere = std::make_unique<TCibleComptee>(&rapport, liberees);
  // The address is taken before the move, because the unique_ptr is null afterwards.
  TCibleRapport* adresse = premiere.get();
  liste.AjouterCible(std::move(premiere), TypeCibleRapport::impCiblePDF);
  EXPECT_EQ(liste.GetCibleRapport(TypeCibleRapport::impCiblePDF), adresse);
  EXPECT_EQ(liste.GetCibleRapport(TypeCibleRapport::impCibleImprimante), nullptr);
  // A second target under the same kind takes the place of the first, which is destroyed at once:
  // the counter goes to 1.
  liste.AjouterCible(std::make_unique<TCibleComptee>(&rapport, liberees), TypeCibleRapport::impCiblePDF);
  EXPECT_EQ(liberees, 1);
  // A target given under the "none" kind cannot be found again. It is still released: with the
  // replaced one and the one in place, the total after Vider is 3.
  liste.AjouterCible(std::make_unique<TCibleComptee>(&rapport, liberees), TypeCibleRapport::impCibleAucune);
  EXPECT_EQ(liste.GetCibleRapport(TypeCibleRapport::impCibleAucune), nullptr);
  liste.Vider();
  EXPECT_EQ(liberees, 3);
}

// ---------------------------------------------------------------------------
// Blocks

TEST(BlocImpression, LignesEtCellules) {
  TBlocImpression bloc;
  bloc.Reset(nullptr, QRect(10, 20, 200, 100));
  // Until a cell height is set, one cell fills the whole height of the block.
  EXPECT_EQ(bloc.HauteurCellule(), 100);
  bloc.SetHauteurCellule(15);
  bloc.SetReserve(10);
  // The reserve is taken off before dividing: (100 - 10) / 15 = 6 whole lines.
  EXPECT_EQ(bloc.NbLignesLibres(), 6);
  bloc.AvancerLigneRef(2, true);
  EXPECT_EQ(bloc.PremierPixelYLibre(), 50);
  EXPECT_EQ(bloc.GetLignes(2, 3), QRect(10, 50, 200, 45));
  bloc.AvancerLigneRef(0.5);
  // Half a line is 7.5 pixels; 30 + 7.5 is cut down to 37. The position is relative to the block,
  // unlike PremierPixelYLibre.
  EXPECT_EQ(bloc.PosLigneRef(), 37);
  // A height of -1 means all that remains: the block's 100 less the reserve of 10 and the 37
  // already used, so 53.
  bloc.SetHauteurCellule(-1);
  EXPECT_EQ(bloc.HauteurCellule(), 100 - 10 - 37);
  EXPECT_THROW(bloc.GetCellulesParNombre(0, 1, 1, -1), Exception);
}

TEST(Rapport, DecoupageRegulierEnDivisionEntiere) {
  TGouttieres gouttieres(10, 5);
  gouttieres.SetUnite(TypeUniteImp::impPixel);
  // Gutters count between cells only: (1000 - 2 × 10) / 3 = 326 and (500 - 5) / 2 = 247,
  // remainders dropped. A single cell has no gutter and keeps the full size; without gutters, 1001
  // / 4 gives 250 and 500 / 3 gives 166.
  EXPECT_EQ(TRapport::DecoupageRegulier(3, 2, &gouttieres, QSize(1000, 500)), QSize(326, 247));
  EXPECT_EQ(TRapport::DecoupageRegulier(1, 1, &gouttieres, QSize(1000, 500)), QSize(1000, 500));
  EXPECT_EQ(TRapport::DecoupageRegulier(4, 3, nullptr, QSize(1001, 500)), QSize(250, 166));
}

TEST_F(RapportEssai, AllocateurDeGaucheADroitePuisALaLigne) {
  Imprimable(QStringLiteral("A"), {{QSize(100, 100)}});
  Generer(QStringLiteral("allocateur"));
  FRapport.LibererPages();
  FRapport.GenererPages();
  // A fresh page to lay blocks on by hand.
  FRapport.DebuterPage();
  const QRect zone = Zone();
  TGouttieres gouttieres(10, 20);
  gouttieres.SetUnite(TypeUniteImp::impPixel);
  // A third of the area's width, so that two blocks and their gutter of 10 fit on a line while
  // three would need two gutters more than the width offers.
  const QSize taille(zone.width() / 3, 200);

  TBlocImpression* bloc = FRapport.GetBloc(&gouttieres, taille, false);
  ASSERT_NE(bloc, nullptr);
  EXPECT_EQ(bloc->Rect(), QRect(zone.topLeft(), taille));
  // One block at a time: a request made before ReleaseBloc raises. Releasing also sets the
  // caller's pointer to null, as checked just after.
  EXPECT_THROW(FRapport.GetBloc(nullptr, taille, false), EExceptionImpression);
  FRapport.ReleaseBloc(bloc, false);
  EXPECT_EQ(bloc, nullptr);

  bloc = FRapport.GetBloc(&gouttieres, taille, false);
  EXPECT_EQ(bloc->Rect(), QRect(zone.topLeft() + QPoint(taille.width() + 10, 0), taille));
  FRapport.ReleaseBloc(bloc, false);
  // The third does not fit beside the second with its gutter: a new line.
  bloc = FRapport.GetBloc(&gouttieres, taille, false);
  EXPECT_EQ(bloc->Rect(), QRect(zone.topLeft() + QPoint(0, 200 + 20), taille));
  // Left blank: its place is given back.
  FRapport.ReleaseBloc(bloc, true);
  // The previous block was released as blank, so this one gets the very same place, on the second
  // line, and not the one beside it.
  bloc = FRapport.GetBloc(&gouttieres, taille, false);
  EXPECT_EQ(bloc->Rect(), QRect(zone.topLeft() + QPoint(0, 200 + 20), taille));
  FRapport.ReleaseBloc(bloc, false);
  // A new line asked.
  bloc = FRapport.GetBloc(&gouttieres, QSize(50, 50), true);
  // Two lines of 200 with a gutter of 20 each put the third line at 440. The jump is due to the
  // last argument: a 50 by 50 block would have fitted beside the previous one.
  EXPECT_EQ(bloc->Rect().topLeft(), zone.topLeft() + QPoint(0, 440));
  FRapport.ReleaseBloc(bloc, false);
  // Higher than what is left: the page is full.
  EXPECT_EQ(FRapport.GetBloc(&gouttieres, QSize(10, zone.height()), false), nullptr);
}

// ---------------------------------------------------------------------------
// The generation

struct TCasGeneration {
  const char* Nom;
  // Runs on a report already emptied of its printables, sources and pages, and adds what the case
  // needs.
  std::function<void(TRapport&)> Preparer;
  int32_t Pages;
  // Expected document names, in the order of the target's list.
  std::vector<QString> Documents;
};

TEST_F(RapportEssai, TableDeGeneration) {
  using test::TBlocEssai;
  using test::TSourceEssai;
  // Several blocks of this size fit on an A4 page at 100 per inch, so a second page in the cases
  // below comes from a source or an option and not from lack of room.
  const QSize petit(200, 150);
  const std::vector<TCasGeneration> cas = {
      {"sans_source_une_page_par_imprimable",
       [&](TRapport& R) {
         // With no source, each printable opens its own document, named after it, and starts its
         // own page.
         new test::TImprimableEssai(&R, QStringLiteral("A"), {{petit}});
         new test::TImprimableEssai(&R, QStringLiteral("B"), {{petit}});
       },
       2,
       {QStringLiteral("A"), QStringLiteral("B")}},
      {"source_sans_saut_meme_page",
       [&](TRapport& R) {
         // The last argument turns off the page jump, so B continues on A's page. The document now
         // takes the name of the source, not of the printables.
         R.AjouterSourceImprimable(std::make_unique<TSourceEssai>(QStringLiteral("S"), P::poPortrait, false));
         new test::TImprimableEssai(&R, QStringLiteral("A"), {{petit}});
         new test::TImprimableEssai(&R, QStringLiteral("B"), {{petit}});
       },
       1,
       {QStringLiteral("S")}},
      {"page_vide_supprimee",
       [&](TRapport& R) {
         new test::TImprimableEssai(&R, QStringLiteral("A"), {{petit}});
         // B's only block is left blank, so the page begun for it disappears together with its
         // document; just A remains.
         TBlocEssai vide{petit};
         vide.Vide = true;
         new test::TImprimableEssai(&R, QStringLiteral("B"), {vide});
       },
       1,
       {QStringLiteral("A")}},
      {"option_3_seule_nouvelle_page",
       [&](TRapport& R) {
         // About 1169 pixels of sheet height cannot offer 10000, so the block moves to a new page.
         // It is still printed there, although the fresh page does not satisfy the minimum either.
         TBlocEssai haut{petit, BS::cHauteurMinimale};
         haut.HauteurMinimale = 10000;
         new test::TImprimableEssai(&R, QStringLiteral("A"), {{petit}, haut});
       },
       2,
       {QStringLiteral("A")}},
      {"option_3_et_2_meme_page",
       [&](TRapport& R) {
         // Same impossible minimum, but combined with cGarderLigne it no longer causes a page
         // break.
         TBlocEssai haut{petit, OB(BS::cHauteurMinimale | BS::cGarderLigne)};
         haut.HauteurMinimale = 10000;
         new test::TImprimableEssai(&R, QStringLiteral("A"), {{petit}, haut});
       },
       1,
       {QStringLiteral("A")}},
      {"option_3_et_0_nouvelle_page",
       [&](TRapport& R) {
         // cNouvellePage breaks the page here although this case sets no minimum height on the
         // block.
         new test::TImprimableEssai(&R, QStringLiteral("A"),
                                    {{petit}, {petit, OB(BS::cHauteurMinimale | BS::cNouvellePage)}});
       },
       2,
       {QStringLiteral("A")}},
      {"sauter_un_bloc",
       [&](TRapport& R) {
         new test::TImprimableEssai(&R, QStringLiteral("A"), {{petit, BS::cSauter}, {petit}});
       },
       1,
       {QStringLiteral("A")}},
      {"abandon_de_la_source_2_sur_3",
       [&](TRapport& R) {
         // The printable is run once per source. The second source gives up, so it leaves neither
         // a page nor a document, and the third is still processed: two pages, S1 then S3.
         R.AjouterSourceImprimable(std::make_unique<TSourceEssai>(QStringLiteral("S1")));
         R.AjouterSourceImprimable(std::make_unique<TSourceEssai>(QStringLiteral("S2"), P::poPortrait, true, true));
         R.AjouterSourceImprimable(std::make_unique<TSourceEssai>(QStringLiteral("S3")));
         new test::TImprimableEssai(&R, QStringLiteral("A"), {{petit}});
       },
       2,
       {QStringLiteral("S1"), QStringLiteral("S3")}},
      {"bloc_en_erreur_non_imprime",
       [&](TRapport& R) {
         // The failing block comes first on purpose: the generation carries on and the block after
         // it gives the page its ink.
         TBlocEssai erreur{petit};
         erreur.Erreur = true;
         new test::TImprimableEssai(&R, QStringLiteral("A"), {erreur, {petit}});
       },
       1,
       {QStringLiteral("A")}},
  };
  for (const TCasGeneration& c : cas) {
    SCOPED_TRACE(c.Nom);
    while (FRapport.NombreImprimables() > 0) delete FRapport.GetImprimable(0);
    // The loop above deletes index 0 repeatedly, which ends because a deleted printable leaves the
    // report. Sources and pages are then cleared so that nothing of the previous case enters the
    // counts.
    FRapport.ViderSourcesImprimable();
    FRapport.LibererPages();
    c.Preparer(FRapport);
    Generer(QString::fromLatin1(c.Nom));
    EXPECT_EQ(FRapport.NumeroDernierePage(), c.Pages);
    // A number past the last page gives null instead of raising.
    EXPECT_EQ(FRapport.GetPageApercu(c.Pages + 1), nullptr);
    EXPECT_EQ(FRapport.GetCanvasApercu(1), nullptr);  // ended
    std::vector<QString> documents;
    for (int32_t d = 0; d < FCible->ListeDocuments().Count(); ++d)
      documents.push_back(FCible->ListeDocuments().GetValeur(d)->Nom());
    EXPECT_EQ(documents, c.Documents);
    // Every page has ink inside its block area.
    for (int32_t p = 1; p <= FRapport.NumeroDernierePage(); ++p)
      EXPECT_FALSE(test::EtenduePixelsDifferents(Page(p).copy(Zone()), clWhite).isEmpty()) << p;
  }
}

TEST_F(RapportEssai, BlocPlusGrandQueLaPageEtPlacement) {
  // No header: the zone holds only the blocks' ink.
  FRapport.Options().SetAvecDate(false);
  FRapport.Options().SetAvecPage(false);
  FRapport.Options().SetAvecBase(false);
  FRapport.Options().SetAvecEtablissement(false);
  // The sheet is about 827 pixels wide, so two blocks of 300 fit side by side and the third, which
  // would reach 900, goes to the next line. There are no gutters in this layout.
  auto* a = Imprimable(QStringLiteral("A"), {{QSize(300, 200)}, {QSize(300, 200)}, {QSize(300, 200)},
                                             {QSize(50000, 50000)}});
  Generer(QStringLiteral("placement"));
  const QRect zone = Zone();
  ASSERT_EQ(a->Rendus.size(), 4u);
  EXPECT_EQ(a->Rendus[0], QRect(zone.topLeft(), QSize(300, 200)));
  EXPECT_EQ(a->Rendus[1], QRect(zone.topLeft() + QPoint(300, 0), QSize(300, 200)));
  EXPECT_EQ(a->Rendus[2], QRect(zone.topLeft() + QPoint(0, 200), QSize(300, 200)));
  // Too large even for a fresh page: the whole area of a new page.
  EXPECT_EQ(a->Rendus[3], zone);
  EXPECT_EQ(FRapport.NumeroDernierePage(), 2);
  // The bounding box covers both lines: 600 wide from the two blocks of the first, 400 high from
  // the two lines of 200. The blocks therefore draw right up to their edges.
  const QRect encre = test::EtenduePixelsDifferents(Page(1).copy(zone), clWhite);
  EXPECT_EQ(encre, QRect(0, 0, 600, 400));
}

TEST_F(RapportEssai, EchecsDeLaGeneration) {
  // Nothing drawn.
  test::TBlocEssai vide{QSize(100, 100)};
  vide.Vide = true;
  Imprimable(QStringLiteral("A"), {vide});
  try {
    FRapport.GenererPages();
    FAIL();
  } catch (const EExceptionImpressionAucuneDonnee& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Aucune donnée à imprimer !"));
  }
  // A failed generation leaves nothing half done: no page remains and the report no longer says it
  // is generating, so it can be started again.
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  EXPECT_FALSE(FRapport.GenerationEnCours());
  // Removed so that the next scenario runs with its own printable alone.
  delete FRapport.GetImprimable(0);

  // The user stops; a landscape printable: the orientation comes back.
  TProgressionEssai progression(1);
  // The progress object lives on the stack of this test while the report belongs to the fixture,
  // so it has to be detached before the test ends.
  FRapport.SetProgression(Ptr<IProgression>(&progression));
  // Each block advances by one step and the limit is 1, so the stop is requested from the very
  // first of the three blocks.
  auto* b = new TImprimableAction(&FRapport, [](TRapport& R, TBlocImpression&) { R.Progresser(1); });
  b->Blocs.assign(3, {QSize(100, 100)});
  b->Orientation = P::poLandscape;
  try {
    FRapport.GenererPages();
    FAIL();
  } catch (const EExceptionImpressionInterruption& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Interruption impression utilisateur"));
  }
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  // The printable imposed landscape during the run; the interruption must still give the report
  // its own orientation back.
  EXPECT_EQ(FRapport.Options().Orientation(), P::poPortrait);
  EXPECT_EQ(FCible->ListeDocuments().Count(), 0);
  // Besides the lifetime of the object, this matters for the next scenario: its step count has
  // reached the limit and would interrupt that generation too.
  FRapport.SetProgression(nullptr);
  delete b;

  // A second block asked while one is out.
  new TImprimableAction(&FRapport, [](TRapport& R, TBlocImpression&) { R.GetBloc(nullptr, QSize(1, 1), false); });
  try {
    FRapport.GenererPages();
    FAIL();
  } catch (const EExceptionImpression& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Bloc verrouillé demandé pour impression"));
  }
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
}

TEST_F(RapportEssai, ImprimablePaysageSurPagePortrait) {
  // One source that does not force a page: the second printable would
  // continue on the page, but asks another orientation.
  auto* a = Imprimable(QStringLiteral("A"), {{QSize(200, 200)}});
  auto* b = Imprimable(QStringLiteral("B"), {{QSize(200, 200)}});
  a->Orientation = P::poPortrait;
  b->Orientation = P::poLandscape;
  auto source = std::make_unique<TSourceImprimable>();
  // Without this, the second page could come from the source's forced jump and the test would
  // prove nothing about orientation.
  source->SetSautPageForcer(false);
  FRapport.AjouterSourceImprimable(std::move(source));
  Generer(QStringLiteral("orientation"));
  ASSERT_EQ(FRapport.NumeroDernierePage(), 2);
  const QSize portrait = FRapport.GetPageApercu(1)->TailleCentiemesMM();
  const QSize paysage = FRapport.GetPageApercu(2)->TailleCentiemesMM();
  EXPECT_LT(portrait.width(), portrait.height());
  EXPECT_GT(paysage.width(), paysage.height());
  // The zone was computed again for the landscape sheet.
  EXPECT_GT(FRapport.TaillePourNouvellePage().width(), FRapport.TaillePourNouvellePage().height());
  EXPECT_EQ(FRapport.Options().Orientation(), P::poPortrait);
  // Index 1 is the second page. Both pages belong to one document, so the orientation is kept page
  // by page rather than per document.
  EXPECT_EQ(FCible->ListeDocuments().DocumentUnique().Pages().Items(1).FOrientation, P::poLandscape);
}

TEST_F(RapportEssai, EspaceTropRestreint) {
  FRapport.Options().SetOrientation(P::poLandscape);
  // Top and bottom margins of 11 together exceed the height of the landscape sheet. The usable
  // height becomes negative, and the exception carries that size.
  FRapport.Options().MargesPage().SetHaut(11);
  FRapport.Options().MargesPage().SetBas(11);
  Imprimable(QStringLiteral("A"), {{QSize(100, 100)}});
  try {
    FRapport.GenererPages();
    FAIL();
  } catch (const EExceptionImpressionEspaceRestreint& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Espace trop restreint sur la page."));
    EXPECT_LT(e.TailleUtilisable().height(), 0);
  }
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  // Landscape is what this test set, so the failure leaves the option as it was and does not fall
  // back to portrait.
  EXPECT_EQ(FRapport.Options().Orientation(), P::poLandscape);
  EXPECT_FALSE(FRapport.GenerationEnCours());
}

// ---------------------------------------------------------------------------
// The page frame

TEST_F(RapportEssai, EnTeteSelonSesInterrupteurs) {
  FRapport.Options().SetEnteteGauche(QStringLiteral("Lycée Test"));
  // The second block is too large for any page and goes alone to a second one, which lets the
  // header be checked with a page number other than 1.
  Imprimable(QStringLiteral("A"), {{QSize(300, 300)}, {QSize(50000, 50000)}});
  Generer(QStringLiteral("entete"));
  ASSERT_EQ(FRapport.NumeroDernierePage(), 2);
  auto droite = TextesContenant(FRapport.GetPageApercu(2)->Picture(), QStringLiteral("02/02/2015"));
  ASSERT_EQ(droite.size(), 1u);
  EXPECT_EQ(droite[0].Texte, QStringLiteral("02/02/2015 14:05 - Page 2 - Base"));
  EXPECT_EQ(TextesContenant(FRapport.GetPageApercu(2)->Picture(), QStringLiteral("Lycée Test")).size(), 1u);
  // Above the zone: the header's ink; under the zone, the maker's line.
  const QRect zone = Zone();
  // Positions are baselines: the text has to sit between the top of the header band and the top of
  // the block area, with one pixel allowed for rounding.
  EXPECT_LE(droite[0].Position.y(), zone.top() + 1);
  EXPECT_GT(droite[0].Position.y(), zone.top() - FRapport.Options().TaillesEnteteEtPied().Haut() - 1);
  auto copyright = TextesContenant(FRapport.GetPageApercu(1)->Picture(), QStringLiteral("© Quarn-Solvane 2015"));
  ASSERT_EQ(copyright.size(), 1u);
  EXPECT_GT(copyright[0].Position.y(), zone.bottom());

  struct TCas {
    bool Date, Page, Base;
    QString Attendu;
  };
  for (const TCas& c : {TCas{false, true, true, QStringLiteral("Page 1 - Base")},
                        TCas{true, false, false, QStringLiteral("02/02/2015 14:05")},
                        TCas{false, true, false, QStringLiteral("Page 1")}}) {
    // The options are read while generating, so the old pages are freed and the report is
    // generated again for each combination.
    FRapport.LibererPages();
    FRapport.Options().SetAvecDate(c.Date);
    FRapport.Options().SetAvecPage(c.Page);
    FRapport.Options().SetAvecBase(c.Base);
    FRapport.GenererPages();
    FRapport.ValiderGenerationPage();
    bool trouve = false;
    // Compared for equality, not for containment: a separator left over from a part that is
    // switched off would make the case fail.
    for (const TTexteTrace& t : TextesDe(FRapport.GetPageApercu(1)->Picture())) trouve |= t.Texte == c.Attendu;
    EXPECT_TRUE(trouve) << c.Attendu.toStdString();
  }
}

TEST_F(RapportEssai, SansPartieDEnTetePasDePlace) {
  TOptionsRapport& options = FRapport.Options();
  options.SetAvecDate(false);
  options.SetAvecPage(false);
  options.SetAvecBase(false);
  options.SetAvecLogo(false);
  options.SetAvecEtablissement(false);
  Imprimable(QStringLiteral("A"), {{QSize(300, 300)}});
  Generer(QStringLiteral("sans_entete"));
  // Index 1 is the top side. A margin of 1 is converted by the same class the report uses, so the
  // check holds at the printer's resolution: with no header part, the block area starts right at
  // the margin.
  const int marge = TMarges(1, 1, 1, 1).ValeurEnPixels(1);
  EXPECT_EQ(Zone().top(), marge);
  EXPECT_TRUE(test::EtenduePixelsDifferents(Page(1).copy(0, 0, Page(1).width(), marge), clWhite).isEmpty());
}

TEST_F(RapportEssai, MargeEtBandeNonImprimable) {
  Imprimable(QStringLiteral("A"), {{QSize(100, 100)}});
  QSize feuille;
  FRapport.GenererPages();
  // The full sheet in the target's pixels, from which the expected widths are subtracted.
  FCible->TailleCible(feuille);
  const int un = TMarges(1).ValeurEnPixels(0), deux = TMarges(2).ValeurEnPixels(0), trois = TMarges(3).ValeurEnPixels(0);
  FRapport.LibererPages();
  // A margin narrower than the strip: the strip.
  FCible->Options().MargesNonImprimable().SetGauche(2);
  FRapport.GenererPages();
  EXPECT_EQ(Zone().left(), 0);
  EXPECT_EQ(Zone().width(), feuille.width() - deux - un);
  FRapport.LibererPages();
  // A wider margin wins over the strip.
  FRapport.Options().MargesPage().SetGauche(3);
  FRapport.GenererPages();
  EXPECT_EQ(Zone().left(), trois - deux);
  EXPECT_EQ(Zone().width(), feuille.width() - trois - un);
}

TEST_F(RapportEssai, LignesDePiedEmpileesEtCoupees) {
  // The 300 wide letters cannot fit across the sheet, which forces the second footer line to be
  // shortened.
  FRapport.Options().Pied() = {QStringLiteral("Première ligne"), QString(300, u'W')};
  Imprimable(QStringLiteral("A"), {{QSize(300, 300)}});
  Generer(QStringLiteral("pied"));
  const QRect zone = Zone();
  const QPicture& page = FRapport.GetPageApercu(1)->Picture();
  auto premiere = TextesContenant(page, QStringLiteral("Première"));
  auto longue = TextesContenant(page, QStringLiteral("WWW"));
  auto copyright = TextesContenant(page, QStringLiteral("Quarn-Solvane"));
  ASSERT_EQ(premiere.size(), 1u);
  ASSERT_EQ(longue.size(), 1u);
  ASSERT_EQ(copyright.size(), 1u);
  // Upward from the maker's line, the last line lowest.
  EXPECT_LT(premiere[0].Position.y(), longue[0].Position.y());
  EXPECT_LT(longue[0].Position.y(), copyright[0].Position.y());
  EXPECT_GT(premiere[0].Position.y(), zone.bottom());
  // The line was cut and closed with a dot; its length, below 300, shows that letters were really
  // removed and not just drawn outside.
  EXPECT_TRUE(longue[0].Texte.endsWith(u'.'));
  EXPECT_LT(longue[0].Texte.size(), 300);
  // QRect::bottom() is the last row inside the area, so the crop starts one below it and runs to
  // the foot of the sheet. It begins at x = 0, which keeps the horizontal positions comparable
  // with the area's; one pixel is tolerated on each side.
  const QRect pied = test::EtenduePixelsDifferents(Page(1).copy(0, zone.bottom() + 1, Page(1).width(),
                                                                  Page(1).height() - zone.bottom() - 1),
                                                   clWhite);
  EXPECT_GE(pied.left(), zone.left() - 1);
  EXPECT_LE(pied.right(), zone.right() + 1);
}

TEST_F(RapportEssai, TraceDeDiagnostic) {
  FRapport.Options().SetDebugTrace(true);
  Imprimable(QStringLiteral("A"), {{QSize(300, 300)}});
  Generer(QStringLiteral("trace"));
  // The trace option adds this marker text once to the page.
  EXPECT_EQ(TextesContenant(FRapport.GetPageApercu(1)->Picture(), QStringLiteral("debug entete")).size(), 1u);
}

// ---------------------------------------------------------------------------
// Cutting repetitions

TEST(RepartiteurBloc, GrillesDesRepetitions) {
  TRepartiteurBloc repartiteur;
  struct TCas {
    uint32_t N;
    QSize Grille;
  };
  // Sizes read as columns by rows, transposed when the second argument is true. A count that does
  // not fill a grid takes a larger one: 5 uses 2 by 3 with one cell spare, 26 uses 6 by 6, 50 uses
  // 8 by 8. With 0, 1 or 65, beyond the 64 cells of 8 by 8, there is no cutting.
  for (const TCas& c : {TCas{2, {1, 2}}, TCas{3, {1, 3}}, TCas{5, {2, 3}}, TCas{10, {2, 5}}, TCas{20, {4, 5}},
                        TCas{36, {6, 6}}, TCas{26, {6, 6}}, TCas{50, {8, 8}}, TCas{0, {1, 1}}, TCas{1, {1, 1}},
                        TCas{65, {1, 1}}}) {
    EXPECT_EQ(repartiteur.RepartirBlocs(c.N, false), c.Grille) << c.N;
    EXPECT_EQ(repartiteur.RepartirBlocs(c.N, true), c.Grille.transposed()) << c.N;
  }
  EXPECT_TRUE(repartiteur.NbExactsPourRepartirBlocs(15));
  // Exact means that no cell is left over: 5 repetitions occupy a grid of 6.
  EXPECT_FALSE(repartiteur.NbExactsPourRepartirBlocs(5));
}

TEST_F(RapportEssai, TroisRepetitionsEnPortraitUneColonne) {
  FRapport.Options().SetNbRepetitionsPourMassicotage(3);
  Imprimable(QStringLiteral("A"), {{QSize(200, 60)}});
  Generer(QStringLiteral("massicotage"));
  ASSERT_EQ(FRapport.NumeroDernierePage(), 1);
  QSize feuille;
  FCible->TailleCible(feuille);
  auto copyrights = TextesContenant(FRapport.GetPageApercu(1)->Picture(), QStringLiteral("Quarn-Solvane"));
  // Each repetition carries its own closing line, so one page holds three. Equal x positions show
  // a single column, and steps of a third of the sheet show three rows.
  ASSERT_EQ(copyrights.size(), 3u);
  // Integer division may drop a remainder, hence the tolerance of one pixel on the distances.
  const int cellule = feuille.height() / 3;
  for (int i = 1; i < 3; ++i) {
    EXPECT_EQ(copyrights[i].Position.x(), copyrights[0].Position.x());
    EXPECT_NEAR(copyrights[i].Position.y() - copyrights[i - 1].Position.y(), cellule, 1);
  }
  // The block drawn in each third of the sheet.
  const QImage page = Page(1);
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(test::EtenduePixelsDifferents(page.copy(0, i * cellule, page.width(), cellule), clWhite).isEmpty());
}

// ---------------------------------------------------------------------------
// Page numbers

TEST_F(RapportEssai, NumerosDePageParDocument) {
  // Larger than a page, so each block takes a page of its own: three blocks for two sources give
  // six pages.
  test::TBlocEssai numerote{QSize(50000, 50000)};
  numerote.ReserveNumero = true;
  FRapport.AjouterSourceImprimable(std::make_unique<test::TSourceEssai>(QStringLiteral("S1")));
  FRapport.AjouterSourceImprimable(std::make_unique<test::TSourceEssai>(QStringLiteral("S2")));
  auto* a = Imprimable(QStringLiteral("A"), {numerote, numerote, numerote});
  auto numeros = [&](int32_t APage) {
    std::vector<QString> textes;
    // The page header also contains "Page" and the slashes of the date, but it begins with the
    // date, so the test on the beginning sets it aside.
    for (const TTexteTrace& t : TextesDe(FRapport.GetPageApercu(APage)->Picture()))
      if (t.Texte.startsWith(QStringLiteral("Page ")) && t.Texte.contains(u'/')) textes.push_back(t.Texte);
    return textes;
  };
  Generer(QStringLiteral("numeros"));
  ASSERT_EQ(FRapport.NumeroDernierePage(), 6);
  // The total is right on page 2 although page 3 came later, so the text is written once the
  // document's length is known. Page 4 opens the second document and starts again at 1.
  EXPECT_EQ(numeros(2), std::vector<QString>{QStringLiteral("Page 2/3")});
  EXPECT_EQ(numeros(4), std::vector<QString>{QStringLiteral("Page 1/3")});

  // "n" alone; a document of one page is not numbered unless asked.
  FRapport.LibererPages();
  // One block for each of the two sources: two documents of a single page each.
  a->Blocs.assign(1, numerote);
  TReservationRectsNumeroPage& reservations = FRapport.ReservationRectsNumeroPage();
  reservations.SetAvecPageTotale(false);
  reservations.SetLibellePage(false);
  FRapport.GenererPages();
  FRapport.ValiderGenerationPage();
  auto seul = [&](int32_t APage) {
    int n = 0;
    // With the label and the total switched off, the number stands alone, so the text must be
    // exactly "1".
    for (const TTexteTrace& t : TextesDe(FRapport.GetPageApercu(APage)->Picture())) n += t.Texte == u"1";
    return n;
  };
  EXPECT_EQ(seul(1), 0);
  FRapport.LibererPages();
  reservations.SetAvecPageDeDocumentUnique(true);
  FRapport.GenererPages();
  FRapport.ValiderGenerationPage();
  EXPECT_EQ(seul(1), 1);
  // The second page also shows 1, as it is the first page of its own document.
  EXPECT_EQ(seul(2), 1);
}

TEST(ReservationRectsNumeroPage, CouplesEtDernierRect) {
  TReservationRectsNumeroPage reservations;
  EXPECT_TRUE(reservations.DernierRect().isEmpty());
  // With no reservation yet there is no last rectangle to change, so the call has no effect.
  reservations.SetDernierRect(QRect(1, 1, 5, 5));
  EXPECT_TRUE(reservations.DernierRect().isEmpty());
  reservations.Reserver(2, QRect(0, 0, 10, 10));
  reservations.Reserver(2, QRect(5, 5, 10, 10));
  // Starts at a value that is neither result expected below, which proves that IndicePage writes
  // it: the index of the page's first reservation when found, -1 otherwise.
  int32_t position = 7;
  EXPECT_TRUE(reservations.IndicePage(2, position));
  EXPECT_EQ(position, 0);
  EXPECT_FALSE(reservations.IndicePage(3, position));
  EXPECT_EQ(position, -1);
  // Changes the second reservation of page 2, the last one made. The lookup by page still returns
  // the first, untouched.
  reservations.SetDernierRect(QRect(1, 2, 3, 4));
  EXPECT_EQ(reservations.DernierRect(), QRect(1, 2, 3, 4));
  EXPECT_EQ(reservations.GetRectPageNumero(2), QRect(0, 0, 10, 10));
  EXPECT_TRUE(reservations.GetRectPageNumero(9).isEmpty());
  reservations.Vider();
  EXPECT_EQ(reservations.NombreElements(), 0);
}

TEST_F(RapportEssai, OptionsDuRapportEtDeSesImprimables) {
  Imprimable(QStringLiteral("A"), {{QSize(10, 10)}});
  Imprimable(QStringLiteral("B"), {{QSize(10, 10)}});
  FRapport.Options().SetOrientation(P::poLandscape);
  FRapport.GetImprimable(1)->Options().Police().SetNom(QStringLiteral("Courier"));
  TProprietes arbre;
  ASSERT_TRUE(FRapport.EcrireOptions(arbre));
  // Nodes are numbered from 1, so this one holds the options of GetImprimable(1), the printable
  // whose font was changed.
  EXPECT_TRUE(arbre.ProprieteExiste(QStringLiteral("Imprimable2")));
  TRapport autre;
  // The receiving report needs its printables before reading: the options are applied to those
  // present, and none is created from the tree.
  new test::TImprimableEssai(&autre, QStringLiteral("A"), {});
  new test::TImprimableEssai(&autre, QStringLiteral("B"), {});
  EXPECT_TRUE(autre.LireOptions(arbre));
  EXPECT_EQ(autre.Options().Orientation(), P::poLandscape);
  // The first printable keeps the usual font, so the change did not spill over from its neighbour.
  EXPECT_EQ(autre.GetImprimable(0)->Options().Police().Nom(), QStringLiteral("Arial"));
  EXPECT_EQ(autre.GetImprimable(1)->Options().Police().Nom(), QStringLiteral("Courier"));
  // A missing node raises; a tree already written refuses the duplicates.
  new test::TImprimableEssai(&autre, QStringLiteral("C"), {});
  // A third printable looks for a node that the tree, written with two, does not have.
  EXPECT_THROW(autre.LireOptions(arbre), Exception);
  EXPECT_FALSE(FRapport.EcrireOptions(arbre));
}

TEST_F(RapportEssai, ApercuEtMargesDuTexte) {
  auto* a = Imprimable(QStringLiteral("A"), {{QSize(100, 100)}});
  // The preview generates and ends the canvases by itself; no ValiderGenerationPage is needed
  // before reading its pages.
  FRapport.LancerApercu();
  EXPECT_TRUE(FRapport.EstApercu());
  EXPECT_EQ(FRapport.NumeroDernierePage(), 1);
  EXPECT_EQ(FRapport.GetCanvasApercu(1), nullptr);
  ASSERT_NE(FRapport.GetPageApercu(1), nullptr);
  EXPECT_FALSE(FRapport.GetPageApercu(1)->Picture().isNull());
  FRapport.LibererApercu();
  EXPECT_FALSE(FRapport.EstApercu());
  EXPECT_EQ(FRapport.NumeroDernierePage(), 0);
  EXPECT_EQ(FCible->ListeDocuments().Count(), 0);

  // Text margins in pixels: never inverted.
  TMarges& marges = a->Options().MargesTexte();
  // The unit is set before the values, so that 5 is meant in pixels on all four sides.
  marges.SetUnite(TypeUniteImp::impPixel);
  for (int e = 0; e < 4; ++e) marges.SetValeur(e, 5);
  // The first flag applies the left and right margins, the second the top and bottom ones: 100 - 2
  // × 5 = 90 in width, and 40 becomes 30 only when the second is true.
  EXPECT_EQ(a->RectReduitDesMarges(QRect(0, 0, 100, 40), true, false), QRect(5, 0, 90, 40));
  EXPECT_EQ(a->RectReduitDesMarges(QRect(0, 0, 100, 40), true, true), QRect(5, 5, 90, 30));
  // 6 - 2 × 5 would be -4; the size stops at 0 while the corner still moves by the margins.
  EXPECT_EQ(a->RectReduitDesMarges(QRect(0, 0, 6, 6), true, true), QRect(5, 5, 0, 0));
}

}  // namespace
}  // namespace ks
