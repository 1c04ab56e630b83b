/*
 * Drives a real frame through its public setters and reads the result back from its child widgets.
 * One test covers texts, page replacement and placement, one sends mouse events to a link, and one
 * calls loadResource directly with accepted and refused URLs.
 */
#include "ecran/html/CadreAfficHtml.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTextCursor>
#include <QtTest/QTest>
#include <memory>

#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

class CadreAfficHtmlEssai : public test::TEssaiEcran {
 protected:
  // GoogleTest builds a new fixture for each test, so every test starts with a frame in its first
  // state.
  std::unique_ptr<TFrameAfficHtml> Cadre{NouveauCadre<TFrameAfficHtml>(nullptr)};
};

TEST_F(CadreAfficHtmlEssai, LaPageSesTextesEtSaPlace) {
  EXPECT_EQ(Cadre->size(), QSize(520, 274));
  EXPECT_EQ(Cadre->WebBrowser1()->geometry(), QRect(0, 48, 520, 226));
  Cadre->SetExplication(QStringLiteral("Le serveur de mise à jour a répondu par une page."));
  Cadre->SetMessageErreur(QStringLiteral("<b>type MIME inattendu</b>"));
  // The tags must come back unchanged, behind the prefix.
  EXPECT_EQ(Cadre->MessageErreurComp()->text(), "Erreur : <b>type MIME inattendu</b>");
  EXPECT_EQ(Cadre->MessageErreurComp()->textFormat(), Qt::PlainText) << "an outside text is never markup";
  Cadre->SetContenuHtml(QStringLiteral("<h1>Première</h1>"));
  Cadre->SetContenuHtml(QStringLiteral("<h1>Proxy</h1><p>Accès refusé <script>document.write('ÉCRIT')</script></p>"));
  const QString texte = Cadre->WebBrowser1()->toPlainText();
  EXPECT_FALSE(texte.contains(QStringLiteral("Première"))) << "the second page replaces the first";
  EXPECT_TRUE(texte.contains(QStringLiteral("Accès refusé")));
  EXPECT_FALSE(texte.contains(QStringLiteral("ÉCRIT"))) << "a script runs nothing";
  test::EnregistrerArtefact(test::CaptureWidget(*Cadre), QStringLiteral("CadreAfficHtml"), QStringLiteral("page"));

  // Filling the frame, the browser takes what the labels leave (shown: Qt
  // delivers its size changes at once).
  Cadre->show();
  Cadre->SetAlignementNavigateur(TAlign::alClient);
  Cadre->resize(600, 400);
  const QRect place = Cadre->WebBrowser1()->geometry();
  EXPECT_EQ(place.width(), 600);
  // The last row inside a frame 400 high is 399, as QRect counts its bottom inclusively.
  EXPECT_EQ(place.bottom(), 399);
  EXPECT_GE(place.top(), Cadre->MessageErreurComp()->geometry().bottom());
}

TEST_F(CadreAfficHtmlEssai, UnLienCliqueNOuvreRien) {
  Cadre->show();
  Cadre->SetContenuHtml(QStringLiteral("<p><a href=\"file:///etc/passwd\">lien local</a></p>"));
  TNavigateurHtmlRestreint* navigateur = Cadre->WebBrowser1();
  QSignalSpy clics(navigateur, &QTextBrowser::anchorClicked);
  QTextCursor curseur(navigateur->document());
  // Position 2 lies inside the words "lien local", so the point computed from it falls on the
  // link.
  curseur.setPosition(2);
  const QPoint point = navigateur->cursorRect(curseur).center();
  QTest::mousePress(navigateur->viewport(), Qt::LeftButton, {}, point);
  QTest::mouseRelease(navigateur->viewport(), Qt::LeftButton, {}, point);
  // QTextBrowser emits anchorClicked even with link opening off; without this count the test would
  // also pass on a click that missed.
  EXPECT_EQ(clics.count(), 1) << "the click reached the link";
  // An empty source shows that the browser did not navigate to the link's target.
  EXPECT_TRUE(navigateur->source().isEmpty());
  EXPECT_TRUE(navigateur->toPlainText().contains(QStringLiteral("lien local")));
}

TEST_F(CadreAfficHtmlEssai, SeulesLesRessourcesDuProgrammeEtDeLaPage) {
  TNavigateurHtmlRestreint* navigateur = Cadre->WebBrowser1();
  const int image = QTextDocument::ImageResource;
  // "QUJD" is base64 for "ABC"; the next line takes the other path, a payload with percent escapes
  // only.
  EXPECT_EQ(navigateur->loadResource(image, QUrl(QStringLiteral("data:text/plain;base64,QUJD"))).toByteArray(), "ABC");
  EXPECT_EQ(navigateur->loadResource(image, QUrl(QStringLiteral("data:,a%20b"))).toByteArray(), "a b");
  // Valid only if the image is built into the test program's resources, since QTextBrowser returns
  // an invalid value for a file it cannot open.
  EXPECT_TRUE(navigateur->loadResource(image, QUrl(QStringLiteral("qrc:/img/Drapeau.png"))).isValid());
  // The second URL has no scheme at all: a bare path must be refused as well as "file:".
  for (const char* url : {"file:///etc/hostname", "/etc/hostname", "http://127.0.0.1:1/x.png", "ftp://h/x"})
    EXPECT_FALSE(navigateur->loadResource(image, QUrl(QString::fromLatin1(url))).isValid()) << url;
}

}  // namespace
}  // namespace ks
