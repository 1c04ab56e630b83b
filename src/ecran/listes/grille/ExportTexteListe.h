// The text of a list grid: the grid stores no cell text, so every cell is
// painted once more into a capturing canvas (TCanvasExportCSV) that keeps the
// texts written and the last picture drawn instead of pixels, and each row
// becomes one delimited line (ExporterTexteListe). The skinned list's export,
// its copy to the clipboard and its search word list are built on it.
//
// Only what a painter writes through TextOut, TextRect or DrawText is
// captured; every other drawing draws nothing and measures answer 0.
//
// Threads: the interface thread.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "core/application/InvocateursMultiples.h"
#include "impression/moteur/Canevas.h"

class QObject;

namespace ks {

class TGraphic;
class TZoLCustomAbstractList;
struct IFournisseurTexteRemplacementImage;

class TCanvasExportCSV : public TCanvas {
 public:
  TCanvasExportCSV() : TCanvas(nullptr) {}

  // The texts and the picture forgotten.
  void ViderInfos();
  // ATexte after one blank when texts were written already.
  void AjouterTexte(const QString& ATexte);
  const QString& GetTexte() const { return FTextes; }
  // The last picture drawn since ViderInfos; nil when none (not owned).
  const TGraphic* Graphic() const { return FGraphic; }

  int TextWidth(const QString&) const override { return 0; }
  int TextHeight(const QString&) const override { return 0; }
  void TextOut(int X, int Y, const QString& ATexte) override;
  // A measure (DT_CALCRECT) captures nothing and answers an empty extent.
  int DrawText(const QString& ATexte, QRect& ARect, uint32_t AFormat) override;
  int TextRect(QRect& ARect, const QString& ATexte, uint32_t AFormat) override;
  void Draw(int X, int Y, const TGraphic& AGraphic) override;

 private:
  QString FTextes;
  const TGraphic* FGraphic = nullptr;
};

// (skinned list, column + 1, line number, out column name, out extra width):
// the text that stands for a picture cell.
using TSurAccederHintEvent = TMethode<QString(QObject*, int32_t, int32_t, QString&, int32_t&)>;

// One line per row of AListe in ALignes (title rows first, the creation line
// never), its fields joined by ADelimiteur (quoted as the non-strict delimited
// text does); ANombreColonnes gets ColCount. A cell showing only a picture
// takes ASurAccederHint's text (called with ASkinListe), else the provider's
// text, else stays empty, and the column name the hint gave goes once into
// AColonnesSansTexte. The list's top row, left column and canvas are as they
// were afterwards, also when a painter raises (the exception goes on).
void ExporterTexteListe(TZoLCustomAbstractList& AListe, QChar ADelimiteur, QObject* ASkinListe,
                        IFournisseurTexteRemplacementImage* AFournisseurTextesImages,
                        const TSurAccederHintEvent& ASurAccederHint, int32_t& ANombreColonnes,
                        QStringList* AColonnesSansTexte, QStringList& ALignes);

}  // namespace ks
