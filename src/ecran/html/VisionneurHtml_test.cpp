/*
 * Drives a real, visible viewer and checks what the user would get from it: sizes, scroll
 * positions, opened links, edited inputs and the option list. A test typically sets a text, lets
 * the posted events run, sends mouse or keyboard events, then reads the result from the viewer,
 * its nodes or a picture. Nodes come from the document's flat list and clicks aim at their layout
 * rectangles, so a text must be laid out before it is clicked. The delay between a resize and its
 * layout is advanced by hand.
 */
#include "ecran/html/VisionneurHtml.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QListWidget>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QTest>

#include "ecran/controles/GestionSaisies.h"
#include "ecran/html/CadreAfficHtml.h"
#include "ecran/html/ZoneDessin.h"
#include "ecran/testing/BancEcran.h"
#include "ecran/testing/MessageHtmlEssai.h"

namespace ks {
namespace {

using I = TypeHtmlInLine;

// Shared by the viewer and by the canvas that measures the expected text width, so that both
// widths come from the same font.
TFont PoliceVisionneur() {
  TFont police(QStringLiteral("Arial"), -11, clBlack);
  police.SetSize(8);
  return police;
}

// Counts the layouts: each one hides the zone and shows it again.
struct TCompteurMisesEnPage : QObject {
  bool eventFilter(QObject*, QEvent* AEvenement) override {
    if (AEvenement->type() == QEvent::Show) ++MisesEnPage;
    // Not consumed: the zone still receives the event.
    return false;
  }
  int MisesEnPage = 0;
};

class VisionneurHtmlEssai : public test::TEssaiEcran {
 protected:
  VisionneurHtmlEssai() {
    Visionneur.SetFont(PoliceVisionneur());
    Visionneur.SetColor(clWhite);
    Visionneur.resize(400, 300);
    Visionneur.show();
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and gtest
    // does not allow that in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&Visionneur));
  }

  // Gives the first node of that type in the flat list. A missing one records a failure without
  // stopping the test and yields null, which callers use unchecked, so the text set before must
  // contain such a node.
  THtmlContent* Noeud(TypeHtmlInLine AType) {
    for (THtmlContent* noeud : Visionneur.Document().FlatChildNodes())
      if (THtmlDocument::TestInLineType(noeud, {AType})) return noeud;
    ADD_FAILURE() << "no such node";
    return nullptr;
  }
  // A click at the centre of ANoeud's first rectangle, on the zone.
  void Cliquer(THtmlContent* ANoeud) {
    // The rectangle and the click are both in the zone's coordinates, so the scroll position does
    // not enter into it. The node needs at least one rectangle.
    QTest::mouseClick(Visionneur.Zone(), Qt::LeftButton, {}, ANoeud->Rects().front().center());
  }
  // The layout is done when SetHTMLString returns, but the zone's repaint is a posted event that
  // runs here.
  void Attendre() { QCoreApplication::processEvents(); }

  TQSHTMLViewer Visionneur;
};

TEST_F(VisionneurHtmlEssai, LaTailleSuitLeContenu) {
  // A maximum width and a short text: narrower than the maximum.
  Visionneur.SetMaxSize(300, 0);
  Visionneur.SetHTMLString(QStringLiteral("Un texte court"));
  TCanvas mesure;
  mesure.Font() = PoliceVisionneur();
  EXPECT_LT(Visionneur.width(), 300);
  // A lower bound: the bar's extent is counted even when no bar shows, and the frame and margins
  // come on top of it.
  EXPECT_GT(Visionneur.width(), mesure.TextWidth(QStringLiteral("Un texte court")) +
                                    Visionneur.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  EXPECT_TRUE(Visionneur.LaidOut());

  // A lower maximum height than the content: that height, and it scrolls;
  // Page Down moves one client height.
  Visionneur.SetMaxSize(0, 200);
  // The layout above narrowed the viewer. Without a maximum width the client width counts, so it
  // is widened again first.
  Visionneur.resize(400, 300);
  Visionneur.SetHTMLString(test::MessageHtmlEssai());
  Attendre();
  EXPECT_EQ(Visionneur.height(), 200);
  // Leaves room for the scrolling below: the bar's maximum is the zone's height less the client
  // height, here more than 1000 - 200 = 800, so the value 700 set later is not clamped.
  EXPECT_GT(Visionneur.Zone()->height(), 1000);
  QScrollBar* barre = Visionneur.verticalScrollBar();
  ASSERT_TRUE(barre->isVisible());
  EXPECT_EQ(barre->value(), 0);
  QTest::keyClick(&Visionneur, Qt::Key_PageDown);
  // The step is the viewport's height, which the frame can make smaller than the viewer's 200.
  EXPECT_EQ(barre->value(), Visionneur.viewport()->height());
  QTest::keyClick(&Visionneur, Qt::Key_Down);
  EXPECT_EQ(barre->value(), Visionneur.viewport()->height() + 10);
  QTest::keyClick(&Visionneur, Qt::Key_End);
  EXPECT_EQ(barre->value(), barre->maximum());
  QTest::keyClick(&Visionneur, Qt::Key_Home);
  EXPECT_EQ(barre->value(), 0);
  barre->setValue(700);
  Attendre();
  test::EnregistrerArtefact(test::CaptureWidget(Visionneur), QStringLiteral("VisionneurHtml"),
                            QStringLiteral("Defile"));

  // A document that cannot be prepared: empty, at most the maximum height.
  Visionneur.SetMaxSize(0, 150);
  Visionneur.SetHTMLString(QString());
  EXPECT_EQ(Visionneur.height(), 150);
  EXPECT_EQ(Visionneur.Zone()->height(), 150);
}

TEST_F(VisionneurHtmlEssai, DesRedimensionnementsRapprochesDonnentUneMiseEnPage) {
  Visionneur.SetHTMLString(test::MessageHtmlEssai());
  Attendre();
  TCompteurMisesEnPage compteur;
  // Installed after the first layout, which is therefore not counted.
  Visionneur.Zone()->installEventFilter(&compteur);
  const int hauteur = Visionneur.Zone()->height();
  for (int largeur : {380, 300, 250}) {
    Visionneur.resize(largeur, 300);
    // Shorter than the 50 ms delay. Three steps make 60 ms since the first resize but 20 ms since
    // the last, so a count of 0 shows that each resize starts the delay again.
    FMinuteries.Avancer(20);
  }
  EXPECT_EQ(compteur.MisesEnPage, 0);
  FMinuteries.Avancer(50);
  EXPECT_EQ(compteur.MisesEnPage, 1);
  EXPECT_GT(Visionneur.Zone()->height(), hauteur) << "narrower, the text is taller";
  // Four more delays without a resize: the timer does not repeat.
  FMinuteries.Avancer(200);
  EXPECT_EQ(compteur.MisesEnPage, 1);
  Visionneur.Zone()->removeEventFilter(&compteur);
}

TEST_F(VisionneurHtmlEssai, LesLiensNOuvrentQueLesSchemasDuWeb) {
  // The handlers the test registers stand for the desktop's.
  TNavigateurHtmlRestreint web, courrier, fichier;
  // Qt calls the named slot with the URL instead of starting a program, so source() tells what was
  // opened. The registration is global to the process and the receivers are locals, hence the
  // unsetting further down.
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &web, "setSource");
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &courrier, "setSource");
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &fichier, "setSource");
  Visionneur.SetHTMLString(QStringLiteral(
      "<p id=\"haut\">Haut</p><a href=\"https://exemple.fr/page\">web</a> <a href=\"mailto:a@exemple.fr\">courrier</a> "
      "<a href=\"file:///usr/bin/xterm\">fichier</a> <a href=\"/usr/bin/xterm\">chemin</a>"));
  Attendre();
  // Searches afresh at each call, so it serves the second document too. The cast on the null gives
  // both returns the same type, which the deduced return type requires.
  const auto texte = [&](const QString& ATexte) {
    for (THtmlContent* noeud : Visionneur.Document().FlatChildNodes())
      if (noeud->ClearText() == ATexte) return noeud;
    return static_cast<THtmlContent*>(nullptr);
  };
  Cliquer(texte(QStringLiteral("web")));
  EXPECT_EQ(web.source(), QUrl(QStringLiteral("https://exemple.fr/page")));
  Cliquer(texte(QStringLiteral("courrier")));
  EXPECT_EQ(courrier.source(), QUrl(QStringLiteral("mailto:a@exemple.fr")));
  Cliquer(texte(QStringLiteral("fichier")));
  Cliquer(texte(QStringLiteral("chemin")));
  // Covers both clicks: neither the "file" link nor the bare path reached the handler.
  EXPECT_TRUE(fichier.source().isEmpty());
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  // "#name" scrolls to that node of the page.
  QString bas = QStringLiteral("<a href=\"#bas\">vers le bas</a>");
  // Forty lines push the target far below the 120 pixels the viewer may show.
  for (int i = 0; i < 40; ++i) bas += QStringLiteral("<br>ligne %1").arg(i);
  Visionneur.SetMaxSize(0, 120);
  Visionneur.SetHTMLString(bas + QStringLiteral("<p id=\"bas\">fin</p>"));
  Attendre();
  Cliquer(texte(QStringLiteral("vers le bas")));
  THtmlContent* cible = nullptr;
  for (THtmlContent* noeud : Visionneur.Document().FlatChildNodes())
    if (noeud->Id() == u"bas") cible = noeud;
  ASSERT_TRUE(cible);
  EXPECT_GT(Visionneur.verticalScrollBar()->value(), 0);
  // The target is the last paragraph, so its top can lie beyond the end of the scrolling. With a
  // maximum of 580 and the target at 680, the bar stops at 580.
  EXPECT_EQ(Visionneur.verticalScrollBar()->value(),
            std::min(cible->ZoneRect().y(), Visionneur.verticalScrollBar()->maximum()));
  // The link is on the first line; it must be in view again before the pointer moves over it.
  Visionneur.verticalScrollBar()->setValue(0);
  Attendre();
  // The hand over a link.
  QTest::mouseMove(Visionneur.Zone(), texte(QStringLiteral("vers le bas"))->Rects().front().center());
  EXPECT_EQ(Visionneur.Zone()->cursor().shape(), Qt::PointingHandCursor);
  // Still at the height of the first line, but at the right edge, past the link's text.
  QTest::mouseMove(Visionneur.Zone(), QPoint(Visionneur.Zone()->width() - 5, 5));
  EXPECT_EQ(Visionneur.Zone()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(VisionneurHtmlEssai, LesCasesBasculentEtLesBoutonsSignalentLeClic) {
  Visionneur.SetHTMLString(QStringLiteral(
      "<input type=\"checkbox\"> case<br><input type=\"radio\" value=\"1\"> rond<br>"
      "<input type=\"submit\" value=\"Valider\"><input type=\"hidden\" value=\"x\">"));
  Attendre();
  std::vector<THtmlContent*> clics;
  int appuis = 0, relachements = 0;
  Visionneur.OnButtonClick = [&](TQSHTMLViewer* AVisionneur, THtmlContent* ANoeud) {
    EXPECT_EQ(AVisionneur, &Visionneur);
    clics.push_back(ANoeud);
  };
  Visionneur.OnMouseDown = [&](QObject*, QMouseEvent*) { ++appuis; };
  Visionneur.OnMouseUp = [&](QObject*, QMouseEvent*) { ++relachements; };
  std::vector<THtmlContent*> entrees;
  for (THtmlContent* noeud : Visionneur.Document().FlatChildNodes())
    if (THtmlDocument::TestInLineType(noeud, {I::hiInput})) entrees.push_back(noeud);
  // The hidden input is in the flat list too, after the three visible ones, in the order of the
  // text.
  ASSERT_EQ(entrees.size(), 4u);
  auto* caseACocher = static_cast<THtmlInLine*>(entrees[0]);
  auto* radio = static_cast<THtmlInLine*>(entrees[1]);
  Cliquer(caseACocher);
  EXPECT_TRUE(caseACocher->Checked());
  Cliquer(caseACocher);
  EXPECT_FALSE(caseACocher->Checked());
  EXPECT_TRUE(caseACocher->Updated());
  // A checked radio clicked is unchecked (no groups).
  Cliquer(radio);
  EXPECT_FALSE(radio->Checked());
  // Each toggle is reported, so the checkbox appears twice, in click order.
  EXPECT_EQ(clics, (std::vector<THtmlContent*>{caseACocher, caseACocher, radio}));
  EXPECT_EQ(appuis, 0) << "a box fires no mouse down";
  EXPECT_EQ(relachements, 3);

  // A button: pressed while held, then raised and reported.
  const QRect boite = entrees[2]->Rects().front();
  QTest::mousePress(Visionneur.Zone(), Qt::LeftButton, {}, boite.center());
  // Press and release are sent separately so that the picture is taken while the button is held.
  const QImage enfonce = test::CaptureWidget(*Visionneur.Zone());
  EXPECT_EQ(test::CouleurPixel(enfonce, boite.x() + 1, boite.y()), CouleurDepuisQt(CouleurQt(clBtnShadow)));
  QTest::mouseRelease(Visionneur.Zone(), Qt::LeftButton, {}, boite.center());
  const QImage releve = test::CaptureWidget(*Visionneur.Zone());
  // The same pixel of the top edge as before: shadow while pressed, highlight once raised.
  EXPECT_EQ(test::CouleurPixel(releve, boite.x() + 1, boite.y()), CouleurDepuisQt(CouleurQt(clBtnHighlight)));
  EXPECT_EQ(clics.back(), entrees[2]);
  EXPECT_EQ(appuis, 1);
}

TEST_F(VisionneurHtmlEssai, UneZoneDeTexteSeSaisitEnPlace) {
  Visionneur.SetHTMLString(QStringLiteral("Nom <input type=\"text\" value=\"Dupont\">"));
  Attendre();
  auto* entree = static_cast<THtmlInLine*>(Noeud(I::hiInput));
  const QRect boite = entree->ZoneRect();
  QRect champ;
  QString depart;
  // Inside the input's loop: the field over the box less 1 pixel, from the
  // value; a new text typed and validated.
  QTimer::singleShot(0, [&] {
    IControleDynamiqueSaisie* saisie = TSingletonGestionSaisies::ControleDynamiqueSaisie();
    ASSERT_TRUE(saisie);
    auto* edition = static_cast<QLineEdit*>(saisie->GetHandle());
    champ = edition->geometry();
    depart = edition->text();
    edition->setText(QStringLiteral("Martin"));
    QTest::keyClick(edition, Qt::Key_Return);
  });
  // Ends the input if the steps above stopped early; otherwise the click would not return. It
  // captures nothing, so it can fire late without touching the test's locals.
  QTimer::singleShot(5000, [] { TSingletonGestionSaisies::SortirSiEnSaisie(true); });
  Cliquer(entree);
  EXPECT_EQ(depart, QStringLiteral("Dupont"));
  // One pixel less on each side: a box of 100 by 20 gives a field of 98 by 18.
  EXPECT_EQ(champ, boite.adjusted(1, 1, -1, -1));
  EXPECT_EQ(entree->ClearText(), QStringLiteral("Martin"));
  EXPECT_TRUE(entree->Updated());
}

TEST_F(VisionneurHtmlEssai, LaListeDesOptions) {
  Visionneur.SetHTMLString(QStringLiteral("Jour <select>Lundi<txt>Mardi</select>"));
  Attendre();
  THtmlContent* choix = Noeud(I::hiSelect);
  QListWidget* liste = Visionneur.ListeOptions();
  Cliquer(choix);
  ASSERT_TRUE(liste->isVisible());
  QStringList options;
  // Rows without text are left out of the comparison.
  for (int i = 0; i < liste->count(); ++i)
    if (!liste->item(i)->text().isEmpty()) options << liste->item(i)->text();
  EXPECT_EQ(options, (QStringList{QStringLiteral("Lundi"), QStringLiteral("Mardi")}));
  // The zone's position turns its coordinates into those of its parent; it is negative once
  // scrolled, so a box at y 80 in a zone at -50 puts the list at 30.
  EXPECT_EQ(liste->geometry().topLeft(), choix->Rects().front().topLeft() + Visionneur.Zone()->pos());
  // Escape closes it unchanged.
  QTest::keyClick(&Visionneur, Qt::Key_Escape);
  EXPECT_FALSE(liste->isVisible());
  EXPECT_TRUE(choix->ClearText().isEmpty());
  // A pick.
  Cliquer(choix);
  QListWidgetItem* mardi = liste->findItems(QStringLiteral("Mardi"), Qt::MatchExactly).front();
  // visualItemRect answers in the coordinates of the list's viewport, so the click goes there and
  // not to the list itself.
  QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualItemRect(mardi).center());
  EXPECT_EQ(choix->ClearText(), QStringLiteral("Mardi"));
  EXPECT_TRUE(choix->Updated());
  EXPECT_FALSE(liste->isVisible());
}

}  // namespace
}  // namespace ks
