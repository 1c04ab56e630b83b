// A 200-page timetable report written as one PDF file: a page per resource,
// each a 6 × 12 grid of cells of three lines drawn through the drawing
// operations, with the page frame (header with date and page, footer line,
// maker's line) and "Page n/N", made by the report engine and written by the
// PDF target (the producer pass kept, no encryption), against the peer: the
// same 200 pages drawn by a plain QPainter loop straight onto QPdfWriter
// (the same fonts, texts and rectangles) into a file of the same folder.
// The loop shares the font engine and the PDF writer, so the ratio is what
// the engine adds: layout, recording, replay, the qpdf pass, the whole
// write. Goal: within 2x of the loop.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "RapporteurMedianes.h"
#include "core/application/DispatcheurEpoll.h"
#include "impression/Impression.h"
#include "impression/moteur/CiblesPDF.h"
#include "impression/moteur/Rapport.h"

namespace {

using namespace ks;

constexpr int cPages = 200;
constexpr int cColonnes = 6;
constexpr int cLignes = 12;
const char* const cJours[cColonnes] = {"Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi"};

QString Texte(int APage, int AColonne, int ALigne, int ANumero) {
  switch (ANumero) {
    case 0: return QStringLiteral("Mathématiques %1").arg((APage + AColonne + ALigne) % 7 + 1);
    case 1: return QStringLiteral("M. Professeur %1").arg((APage * 3 + ALigne) % 40 + 1);
    default: return QStringLiteral("Salle %1 - %2").arg(100 + (AColonne * cLignes + ALigne) % 60).arg(cJours[AColonne]);
  }
}

// The grid of one resource, a block the size of the page area.
class TImprimableGrille : public TImprimable {
 public:
  explicit TImprimableGrille(TRapport* ARapport) : TImprimable(ARapport, nullptr) {}
  bool ImprimerBloc(TBlocImpression& ABloc, bool) override {
    TCanvas& canvas = *ABloc.Canvas();
    const QRect zone = ABloc.Rect();
    const int largeur = zone.width() / cColonnes, hauteur = (zone.height() - 120) / cLignes;
    canvas.Font().SetName(QStringLiteral("Arial"));
    canvas.Font().SetHeight(-hauteur / 4);
    canvas.Pen().Color = clBlack;
    canvas.Brush().Color = clWhite;
    for (int c = 0; c < cColonnes; ++c)
      for (int l = 0; l < cLignes; ++l) {
        const QRect cellule(zone.left() + c * largeur, zone.top() + l * hauteur, largeur, hauteur);
        canvas.Rectangle(cellule);
        for (int n = 0; n < 3; ++n)
          TDessinImp::EcrireTexte(canvas, QRect(cellule.left() + 10, cellule.top() + 10 + n * hauteur / 3,
                                                cellule.width() - 20, hauteur / 3 - 10),
                                  QStringLiteral("."), true, 0, 0, Texte(FPage, c, l, n));
      }
    Rapport()->ReservationRectsNumeroPage().Reserver(
        Rapport()->NumeroDernierePage(), QRect(zone.right() - 1200, zone.bottom() - 110, 1200, 110));
    ABloc.AvancerLigneRef(1, true);
    FFait = true;
    return true;
  }
  void Reinitialiser() override { FFait = false; }
  void PasserBlocSuivant() override { ++FPage; }
  bool EstTermine() override { return FFait; }
  bool NouveauDocument(int32_t, QString& ANom) override {
    ANom = QStringLiteral("Emplois du temps");
    return true;
  }

 private:
  int FPage = 0;
  bool FFait = false;
};

struct TBanc {
  QTemporaryDir Dossier;
};
TBanc* GBanc = nullptr;

// The report of 200 pages on the PDF target, written to AFichier (empty: the
// pages only generated and recorded, nothing written).
void Rapport200Pages(benchmark::State& AEtat, bool AEcrire) {
  for (auto _ : AEtat) {
    TRapport rapport;
    TCibleRapportPDF cible(&rapport);
    cible.OptionsPDF().RenduImage().SetFormatDocument(TypeFormatDocument::impA4);
    cible.OptionsPDF().SetConfirmationRepertoire(false);
    cible.OptionsPDF().SetRepertoire(GBanc->Dossier.path());
    cible.OptionsPDF().SetPDFModifiable(true);
    rapport.SetCibleCourante(&cible, TypeCibleRapport::impCiblePDF);
    rapport.Options().SetOrientation(TPrinterOrientation::poLandscape);
    rapport.Options().SetNomDuJob(QStringLiteral("moteur"));
    rapport.Options().SetAvecDate(true);
    rapport.Options().SetAvecPage(true);
    rapport.Options().SetAvecPied(true);
    rapport.Options().Pied() = QStringList{QStringLiteral("Emploi du temps de l'année 2026-2027")};
    rapport.ReservationRectsNumeroPage().SetAvecPageDeDocumentUnique(true);
    for (int i = 0; i < cPages; ++i) rapport.AjouterSourceImprimable(std::make_unique<TSourceImprimable>());
    new TImprimableGrille(&rapport);
    if (!AEcrire) {
      rapport.GenererPages();
      rapport.ValiderGenerationPage();
      rapport.LibererPages();
    } else if (!cible.Lancer()) {
      AEtat.SkipWithError("Lancer answered False");
      return;
    }
  }
}
void Moteur_Rapport200Pages(benchmark::State& AEtat) { Rapport200Pages(AEtat, true); }
// Its share: the layout and the recording alone.
void Moteur_PagesSeules(benchmark::State& AEtat) { Rapport200Pages(AEtat, false); }
BENCHMARK(Moteur_PagesSeules)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Moteur_Rapport200Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same pages straight onto QPdfWriter, in the same geometry (600 per
// inch, A4 landscape in points, the page area inside 1 cm margins).
void Boucle_QPainterSurQPdfWriter(benchmark::State& AEtat) {
  for (auto _ : AEtat) {
    QFile fichier(GBanc->Dossier.path() + QStringLiteral("/boucle.pdf"));
    if (!fichier.open(QIODevice::WriteOnly)) {
      AEtat.SkipWithError("boucle.pdf");
      return;
    }
    QPdfWriter ecrivain(&fichier);
    ecrivain.setResolution(600);
    ecrivain.setPageLayout(QPageLayout(QPageSize(QSizeF(842, 595), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                       QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter peintre(&ecrivain);
    const QRect zone(236, 400, 7019 - 472, 4963 - 900);
    const int largeur = zone.width() / cColonnes, hauteur = (zone.height() - 120) / cLignes;
    QFont police(QStringLiteral("Arial"));
    police.setPixelSize(hauteur / 4);
    QFont petite(QStringLiteral("Arial"));
    petite.setPixelSize(70);
    const QString date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    for (int p = 0; p < cPages; ++p) {
      if (p > 0) ecrivain.newPage();
      peintre.setFont(petite);
      peintre.drawText(QRect(zone.left(), 150, zone.width(), 120), Qt::AlignRight,
                       date + QStringLiteral(" - Page %1").arg(p + 1));
      peintre.setFont(police);
      peintre.setPen(Qt::black);
      peintre.setBrush(Qt::white);
      for (int c = 0; c < cColonnes; ++c)
        for (int l = 0; l < cLignes; ++l) {
          const QRect cellule(zone.left() + c * largeur, zone.top() + l * hauteur, largeur, hauteur);
          peintre.drawRect(cellule);
          for (int n = 0; n < 3; ++n)
            peintre.drawText(QRect(cellule.left() + 10, cellule.top() + 10 + n * hauteur / 3, cellule.width() - 20,
                                   hauteur / 3 - 10),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Texte(p, c, l, n));
        }
      peintre.setFont(petite);
      peintre.drawText(QRect(zone.right() - 1200, zone.bottom() - 110, 1200, 110), Qt::AlignRight,
                       QStringLiteral("Page %1/%2").arg(p + 1).arg(cPages));
      peintre.drawText(QRect(zone.left(), zone.bottom() + 200, zone.width(), 100), Qt::AlignLeft,
                       QStringLiteral("Emploi du temps de l'année 2026-2027"));
      peintre.drawText(QRect(zone.left(), zone.bottom() + 320, zone.width(), 100), Qt::AlignRight,
                       QStringLiteral("Quarn-Solvane"));
    }
    peintre.end();
    fichier.close();
  }
}
BENCHMARK(Boucle_QPainterSurQPdfWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QLocale::setDefault(QLocale(QStringLiteral("fr_FR")));
  ks::TDispatcheurEpoll::InstallerPrincipal();
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  ks::InitialiserImpression();
  TBanc banc;
  GBanc = &banc;
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto moteur = rapporteur.MedianeReelle("Moteur_Rapport200Pages");
  const auto boucle = rapporteur.MedianeReelle("Boucle_QPainterSurQPdfWriter");
  const auto pages = rapporteur.MedianeReelle("Moteur_PagesSeules");
  if (moteur && boucle && *boucle > 0)
    std::printf("\nReal time of a 200-page timetable report as one PDF file, median of the runs (ms): "
                "engine and PDF target %.1f, QPainter loop on QPdfWriter %.1f, ratio %.2fx (goal 2x)\n",
                *moteur, *boucle, *moteur / *boucle);
  if (moteur && pages)
    std::printf("Of the engine's time: layout and recording %.1f, replay into the PDF, pass and whole write %.1f\n",
                *pages, *moteur - *pages);
  GBanc = nullptr;
  ks::FinaliserImpression();
  benchmark::Shutdown();
  return 0;
}
