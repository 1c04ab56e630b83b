// The frame that shows a whole HTML page received from outside (the update
// client's page of a refused download) under an explanation and an error
// line, in a skinned dialog box.
//
// The page is shown by a QTextBrowser (the engine is this system's choice):
// cleared, then given the text from memory; it runs no script, opens no link
// (a click on one does nothing) and loads no resource but the program's own
// ("qrc:") and those the page carries ("data:"): no file of the machine and
// nothing from the network, since the page comes from outside. The labels
// show their texts as plain text.
//
// Layout: 520 × 274; the two labels at the top with margins of 3 pixels, the
// browser at (0, 48), 520 × 226, or placed by its alignment
// (SetAlignementNavigateur: alClient fills what the labels leave).
//
// Threads: the interface thread.
#pragma once

#include <QTextBrowser>

#include "core/objects/ChainesRessources.h"
#include "ecran/controles/Cadres.h"

class QLabel;

namespace ks {

KS_CHAINE_RESSOURCE_EXTERNE(CadreAfficHtml, PrefixeErreur)

// The platform's alignments of a control in its parent.
enum class TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };

// The browser of a page from outside: no link opened, resources of "qrc:"
// and "data:" only.
class TNavigateurHtmlRestreint : public QTextBrowser {
 public:
  explicit TNavigateurHtmlRestreint(QWidget* AParent = nullptr);
  QVariant loadResource(int AType, const QUrl& ANom) override;
};

class TFrameAfficHtml : public TQSSkinFrame {
 public:
  explicit TFrameAfficHtml(QWidget* AOwner = nullptr, TQSbsSkinData* ASkinData = nullptr);
  ~TFrameAfficHtml() override;

  bool ChargerRessource() override { return true; }

  void SetContenuHtml(const QString& AContenu);
  void SetExplication(const QString& ATexte);
  // "Erreur : " and the text.
  void SetMessageErreur(const QString& ATexte);
  void SetAlignementNavigateur(TAlign AAlignement);

  QLabel* ExplicationErreurComp() const { return FExplication; }
  QLabel* MessageErreurComp() const { return FMessage; }
  TNavigateurHtmlRestreint* WebBrowser1() const { return FNavigateur; }

 protected:
  void resizeEvent(QResizeEvent* AEvenement) override;

 private:
  void Disposer();

  QLabel* FExplication;
  QLabel* FMessage;
  TNavigateurHtmlRestreint* FNavigateur;
  TAlign FAlignement = TAlign::alNone;
};

}  // namespace ks
