// A formatted message of about 20 KB (a heading, paragraphs with links and
// inline styles, an ordered list of 30 items, an unordered list, a
// three-column table of 60 rows) in Liberation Sans 8 pt, 600 pixels wide,
// measured then drawn into a QImage by the screens' HTML drawing
// (THtmlDocument::Draw with doCalcSize, then at the measured size), as the
// HTML viewer does for every message and hint shown; against the peer:
// QTextDocument offscreen too (setHtml, setTextWidth(600), its size,
// drawContents into the same image). The document is prepared (parsed) in
// each iteration on both sides. Goal: at most 2x the peer's median.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <cstdio>

#include "RapporteurMedianes.h"
#include "ecran/html/DocumentHtml.h"
#include "ecran/testing/MessageHtmlEssai.h"

namespace {

using namespace ks;

TFont Police() {
  TFont police(QStringLiteral("Liberation Sans"), -11, clBlack);
  police.SetSize(8);
  return police;
}

void Html_MesureEtDessin(benchmark::State& AEtat) {
  const QString message = test::MessageHtmlEssai();
  QImage image(600, 4000, QImage::Format_RGB32);
  for (auto _ : AEtat) {
    THtmlDocument document;
    document.SetHTMLString(message);
    document.PrepareDocument();
    THtmlDocument::TypeDrawErrors erreurs;
    TCanvas mesure;
    mesure.Font() = Police();
    const QRect taille = document.Draw(mesure, QRect(0, 0, 600, 65535), {THtmlDocument::TypeDrawOption::doCalcSize},
                                       erreurs);
    QPainter peintre(&image);
    TCanvas canevas(&peintre);
    canevas.Font() = Police();
    document.Draw(canevas, QRect(0, 0, 600, taille.height()), {}, erreurs);
    if (!erreurs.EstVide()) AEtat.SkipWithError("the message did not fit its measured size");
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(Html_MesureEtDessin)->Unit(benchmark::kMillisecond)->UseRealTime();

void QTextDocument_MesureEtDessin(benchmark::State& AEtat) {
  const QString message = test::MessageHtmlEssai();
  QImage image(600, 4000, QImage::Format_RGB32);
  QFont police(QStringLiteral("Liberation Sans"));
  police.setPointSize(8);
  for (auto _ : AEtat) {
    QTextDocument document;
    document.setDefaultFont(police);
    document.setHtml(message);
    document.setTextWidth(600);
    const QSizeF taille = document.size();
    QPainter peintre(&image);
    document.drawContents(&peintre, QRectF(QPointF(0, 0), taille));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(QTextDocument_MesureEtDessin)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  ks::banc::TRapporteurMedianes rapporteur;
  benchmark::RunSpecifiedBenchmarks(&rapporteur);
  const auto nous = rapporteur.MedianeReelle("Html_MesureEtDessin");
  const auto pair = rapporteur.MedianeReelle("QTextDocument_MesureEtDessin");
  if (nous && pair && *pair > 0)
    std::printf("\nReal time of a 20 KB message measured and drawn 600 pixels wide, median of the runs (ms): "
                "THtmlDocument %.2f, QTextDocument %.2f, ratio %.2fx the time (goal 2x)\n",
                *nous, *pair, *nous / *pair);
  benchmark::Shutdown();
  return 0;
}
