// The HTML viewer: a scroll area holding a drawing zone as tall as the laid
// out document (DocumentHtml.h), for the short formatted texts of messages
// and hints.
//
//  - Layout (UpdateLayout): the document is measured at the maximum width
//    (else the client width) less the vertical scroll bar's extent, the
//    frame and the margins; with a maximum width the viewer takes the
//    content's width, with a maximum height the smaller of it and the
//    content's height; the zone is as tall as the content, so the viewer
//    scrolls when it is taller. The zone's drawing is detached while the
//    sizes change, and the zone is repainted from a posted event. A document
//    that cannot be prepared leaves the viewer empty, sized by its maximum
//    height only.
//  - A series of resizes gives one layout, 50 ms after the last one (its
//    timer from CreerMinuterie).
//  - Keys: Page Up and Down move by the client height, Home and End to the
//    ends, the arrows by 10 pixels, while the vertical bar shows; Escape
//    closes an open option list. The wheel scrolls by its delta.
//  - Mouse on the zone: the hand over inputs and links; a text input is
//    edited in place (SaisieChaine over its box less 1 pixel); a button
//    looks pressed while held and reports OnButtonClick when released; a
//    checkbox or radio toggles (not grouped) and reports OnButtonClick; a
//    select opens the list of its options (a click picks one).
//  - Links: "http", "https" and "mailto" open with the desktop's handler;
//    "#name" scrolls to the node of that id in the page; any other scheme
//    ("file" included, a program's path) opens nothing, since the texts
//    shown may come from outside.
//
// The values entered stay in the nodes (ClearText, Checked, Updated).
//
// Threads: the interface thread.
#pragma once

#include <QScrollArea>
#include <functional>
#include <memory>

#include "ecran/html/DocumentHtml.h"
#include "ecran/skin/ProprietesControle.h"

class QListWidget;
class QListWidgetItem;
class QMouseEvent;

namespace ks {

class TMinuterie;
class TQSDrawingZone;
class TQSHTMLViewer;

using TQSHTMLViewerEvent = std::function<void(TQSHTMLViewer* ASender, THtmlContent* AHtmlContent)>;
using TMouseEventHtml = std::function<void(QObject* ASender, QMouseEvent* AEvenement)>;

class TQSHTMLViewer : public QScrollArea {
 public:
  explicit TQSHTMLViewer(QWidget* AParent = nullptr);
  ~TQSHTMLViewer() override;

  // The document's text, then Reload.
  void SetHTMLString(const QString& ATexte);
  // Hides the option list, scrolls to the top, prepares the document, then
  // lays the viewer out; answers whether the document is ready.
  bool Reload();
  // The maximum width and height of the next layouts (0: none).
  void SetMaxSize(int AMaxWidth, int AMaxHeight);
  void UpdateLayout();

  bool CompactMode() const { return FCompactMode; }
  void SetCompactMode(bool AValeur) { FCompactMode = AValeur; }
  bool HTMLFontSize() const { return FHTMLFontSize; }
  void SetHTMLFontSize(bool AValeur) { FHTMLFontSize = AValeur; }
  const TFont& Font() const { return FFont; }
  // The text colour of the document and the zone's font follow.
  void SetFont(const TFont& AFont);
  TColor Color() const { return FCouleur.Color(); }
  // The zone's and the document's background follow.
  void SetColor(TColor AColor);

  THtmlDocument& Document() { return FDocument; }
  TQSDrawingZone* Zone() const { return FZone; }
  QListWidget* ListeOptions() const { return FListe; }
  bool LaidOut() const { return FLaidOut; }

  TQSHTMLViewerEvent OnButtonClick;
  std::function<void(QObject* ASender)> OnClick;
  TMouseEventHtml OnMouseDown;
  TMouseEventHtml OnMouseUp;
  TMouseEventHtml OnMouseMove;

 protected:
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void keyPressEvent(QKeyEvent* AEvenement) override;
  void wheelEvent(QWheelEvent* AEvenement) override;

 private:
  THtmlDocument::TypeDrawOptions Options() const;
  void Dessiner(TCanvas& ACanvas);
  void ZoneAppuyee(QMouseEvent* AEvenement);
  void ZoneRelachee(QMouseEvent* AEvenement);
  void ZoneSurvolee(QMouseEvent* AEvenement);
  void OuvrirLien(const QString& AURL);
  void OptionChoisie(QListWidgetItem* AItem);
  void CacherListe();
  void AjusterZone();

  THtmlDocument FDocument;
  TQSDrawingZone* FZone;
  QListWidget* FListe;
  THtmlContent* FSelectChoisi = nullptr;  // the select the list is open for
  std::unique_ptr<TMinuterie> FMinuterie;
  TFont FFont;
  TCouleurControle FCouleur;
  bool FLaidOut = false;
  bool FCompactMode = false;
  bool FHTMLFontSize = true;
  int FMaxWidth = 0;
  int FMaxHeight = 0;
};

}  // namespace ks
