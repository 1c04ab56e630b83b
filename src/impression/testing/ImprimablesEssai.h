// Printables and sources for the tests and benchmarks of the report engine:
// labelled rectangles of given sizes and options, an orientation per source,
// page-number reservations, blocks that draw nothing or raise; and the
// replay of a report's pages into pictures at the reference resolution.
// Only tests and benchmarks include this folder.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "impression/moteur/CiblesRapport.h"
#include "impression/moteur/Rapport.h"

namespace ks::test {

// A source with an orientation; it may abandon itself at its first block.
class TSourceEssai : public TSourceImprimable {
 public:
  explicit TSourceEssai(QString ANom, TPrinterOrientation AOrientation = TPrinterOrientation::poPortrait,
                        bool ASautPage = true, bool AAbandon = false)
      : Nom(std::move(ANom)), Orientation(AOrientation), Abandon(AAbandon) {
    SetSautPageForcer(ASautPage);
  }
  QString Nom;
  TPrinterOrientation Orientation;
  bool Abandon;
};

// One block of a test printable.
struct TBlocEssai {
  QSize Taille;
  uint8_t Options = 0;
  // Draws nothing (answers False).
  bool Vide = false;
  // Raises EExceptionImpressionErreur.
  bool Erreur = false;
  // Reserves the bottom right corner of its rectangle for the page number.
  bool ReserveNumero = false;
  int32_t HauteurMinimale = 0;
  // A fill colour.
  TColor Couleur = clSilver;
};

// Draws its blocks as labelled filled rectangles, one block a call. The
// orientation is the source's when it is a TSourceEssai, else Orientation.
class TImprimableEssai : public TImprimable {
 public:
  TImprimableEssai(TRapport* ARapport, QString ANom, std::vector<TBlocEssai> ABlocs)
      : TImprimable(ARapport, nullptr), Nom(std::move(ANom)), Blocs(std::move(ABlocs)) {
    Options().GouttieresBlocs().SetHorizontal(0);
    Options().GouttieresBlocs().SetVertical(0);
  }

  bool ImprimerBloc(TBlocImpression& ABloc, bool) override {
    const TBlocEssai& bloc = Blocs[FIndice];
    if (auto* source = dynamic_cast<TSourceEssai*>(SourceImprimable()); source && source->Abandon)
      throw EAbortImpressionSource();
    Rendus.push_back(ABloc.Rect());
    if (bloc.Erreur) throw EExceptionImpressionErreur(QStringLiteral("bloc en erreur"));
    if (bloc.Vide) return false;
    TCanvas& canvas = *ABloc.Canvas();
    canvas.Brush().Color = bloc.Couleur;
    canvas.Pen().Color = clBlack;
    canvas.Rectangle(ABloc.Rect());
    canvas.Font().SetHeight(-std::max(8, std::min(ABloc.Rect().height() / 4, 60)));
    EcrireTexteAvecMarges(canvas, ABloc.Rect(), QStringLiteral("%1 %2").arg(Nom).arg(FIndice + 1), 2, 2, true,
                          QStringLiteral("."));
    if (bloc.ReserveNumero) {
      const QRect& r = ABloc.Rect();
      Rapport()->ReservationRectsNumeroPage().Reserver(
          Rapport()->NumeroDernierePage(), QRect(r.right() - r.width() / 2, r.bottom() - r.height() / 5,
                                                 r.width() / 2, r.height() / 5));
    }
    // What it used: the whole block.
    ABloc.AvancerLigneRef(1, true);
    return true;
  }
  int32_t HauteurMinimale(TBlocImpression&) override { return Blocs[FIndice].HauteurMinimale; }
  void TailleBlocSuivant(bool, bool, QSize& ATaille, uint8_t& AOptions) override {
    // The pages are filed once the run is over: the source's name is kept.
    auto* source = dynamic_cast<TSourceEssai*>(SourceImprimable());
    NomDocument = source ? source->Nom : Nom;
    ATaille = Blocs[FIndice].Taille;
    AOptions = Blocs[FIndice].Options;
  }
  void Reinitialiser() override { FIndice = 0; }
  void PasserBlocSuivant() override { ++FIndice; }
  bool EstTermine() override { return FIndice >= int(Blocs.size()); }
  bool NouveauDocument(int32_t, QString& ANomDocument) override {
    ANomDocument = NomDocument;
    return true;
  }
  TPrinterOrientation GetOrientationCourante() override {
    if (auto* source = dynamic_cast<TSourceEssai*>(SourceImprimable())) return source->Orientation;
    return Orientation ? *Orientation : TImprimable::GetOrientationCourante();
  }
  void ImprimerEnTetePage(TBlocImpression& ABloc, QPoint& AOrigine, QSize& ATaille) override {
    if (HauteurEnTete <= 0) return;
    TCanvas& canvas = *ABloc.Canvas();
    canvas.Brush().Color = clYellow;
    canvas.FillRect(QRect(AOrigine, QSize(ATaille.width(), HauteurEnTete)));
    AOrigine.ry() += HauteurEnTete;
    ATaille.rheight() -= HauteurEnTete;
  }

  QString Nom;
  QString NomDocument;
  std::vector<TBlocEssai> Blocs;
  std::optional<TPrinterOrientation> Orientation;
  int HauteurEnTete = 0;
  // The rectangle given to each block drawn (or tried).
  std::vector<QRect> Rendus;

 private:
  int FIndice = 0;
};

// Page APage of ARapport replayed on a white picture of the target's size,
// at the reference resolution.
inline QImage ImagePage(TRapport& ARapport, int32_t APage) {
  QSize taille;
  ARapport.CibleCourante()->TailleCible(taille);
  QImage image(taille, QImage::Format_ARGB32);
  image.fill(Qt::white);
  if (TMetafile* page = ARapport.GetPageApercu(APage)) {
    QPainter peintre(&image);
    peintre.drawPicture(0, 0, page->Picture());
  }
  return image;
}

// Every page side by side, each scaled to AHauteur pixels high, on grey.
inline QImage PlancheContact(TRapport& ARapport, int AHauteur = 400) {
  std::vector<QImage> pages;
  int largeur = 10;
  for (int32_t p = 1; p <= ARapport.NumeroDernierePage(); ++p) {
    pages.push_back(ImagePage(ARapport, p).scaledToHeight(AHauteur, Qt::SmoothTransformation));
    largeur += pages.back().width() + 10;
  }
  QImage planche(std::max(largeur, 20), AHauteur + 20, QImage::Format_ARGB32);
  planche.fill(Qt::darkGray);
  QPainter peintre(&planche);
  int x = 10;
  for (const QImage& page : pages) {
    peintre.drawImage(x, 10, page);
    x += page.width() + 10;
  }
  return planche;
}

}  // namespace ks::test
