/*
 * Shows an outside page under two plain-text labels and keeps the three children placed. Setters
 * on the labels, the alignment setter and size changes all end in Disposer, which stacks the
 * labels from the top and then gives the browser its rectangle. The page text goes straight to the
 * browser, whose loadResource decides what the page may fetch.
 */
#include "ecran/html/CadreAfficHtml.h"

#include <QLabel>
#include <QResizeEvent>
#include <QUrl>
#include <algorithm>

namespace ks {

KS_CHAINE_RESSOURCE(CadreAfficHtml, PrefixeErreur, "Erreur : ")

namespace {

constexpr int cMarge = 3;
const QRect cPlaceNavigateur(0, 48, 520, 226);

// The bytes of a "data:" URL ("data:[type][;base64],payload"); empty when
// it holds none.
QByteArray OctetsUrlDonnees(const QUrl& AUrl) {
  const QByteArray texte = AUrl.toEncoded();
  const qsizetype virgule = texte.indexOf(',');
  // Both tests matter: with the prefix present the comma is at index 5 or later, so the header
  // length below is not negative. "data:text/plain;base64,QUJD" has its comma at 22, giving the
  // header "text/plain;base64" and the payload "QUJD", decoded to "ABC".
  if (!texte.startsWith("data:") || virgule < 0) return {};
  const QByteArray entete = texte.mid(5, virgule - 5);
  // Percent escapes go first: in an encoded URL even base64 characters may be escaped.
  const QByteArray charge = QByteArray::fromPercentEncoding(texte.mid(virgule + 1));
  return entete.endsWith(";base64") ? QByteArray::fromBase64(charge) : charge;
}

}  // namespace

TNavigateurHtmlRestreint::TNavigateurHtmlRestreint(QWidget* AParent) : QTextBrowser(AParent) {
  setOpenLinks(false);
  setOpenExternalLinks(false);
  setUndoRedoEnabled(false);
}

QVariant TNavigateurHtmlRestreint::loadResource(int AType, const QUrl& ANom) {
  const QString schema = ANom.scheme().toLower();
  if (schema == u"qrc") return QTextBrowser::loadResource(AType, ANom);
  if (schema == u"data") {
    const QByteArray octets = OctetsUrlDonnees(ANom);
    // An empty payload falls through to the invalid QVariant, like a refused scheme.
    if (!octets.isEmpty()) return octets;
  }
  return {};
}

TFrameAfficHtml::TFrameAfficHtml(QWidget* AOwner, TQSbsSkinData* ASkinData)
    : TQSSkinFrame(AOwner, ASkinData),
      FExplication(new QLabel(this)),
      FMessage(new QLabel(this)),
      FNavigateur(new TNavigateurHtmlRestreint(this)) {
  setObjectName(QStringLiteral("FrameAfficHtml"));
  setFocusPolicy(Qt::StrongFocus);
  FExplication->setObjectName(QStringLiteral("ExplicationErreurComp"));
  FMessage->setObjectName(QStringLiteral("MessageErreurComp"));
  FNavigateur->setObjectName(QStringLiteral("WebBrowser1"));
  for (QLabel* label : {FExplication, FMessage}) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
  }
  resize(520, 274);
  // Needed here: Qt holds back the resize event of a hidden widget until it is shown.
  Disposer();
}

TFrameAfficHtml::~TFrameAfficHtml() = default;

void TFrameAfficHtml::SetContenuHtml(const QString& AContenu) {
  // The page before goes first (the blank page), then the text from memory.
  FNavigateur->clear();
  FNavigateur->setHtml(AContenu);
}

void TFrameAfficHtml::SetExplication(const QString& ATexte) {
  FExplication->setText(ATexte);
  // A longer text may wrap onto more lines, which moves the second label and the room left.
  Disposer();
}

void TFrameAfficHtml::SetMessageErreur(const QString& ATexte) {
  FMessage->setText(CadreAfficHtml_RS_PrefixeErreur() + ATexte);
  Disposer();
}

void TFrameAfficHtml::SetAlignementNavigateur(TAlign AAlignement) {
  FAlignement = AAlignement;
  Disposer();
}

void TFrameAfficHtml::resizeEvent(QResizeEvent* AEvenement) {
  TQSSkinFrame::resizeEvent(AEvenement);
  Disposer();
}

// The labels from the top, each with its margins; the browser in what they
// leave, by its alignment (alNone and alCustom: its own place).
void TFrameAfficHtml::Disposer() {
  int haut = 0;
  for (QLabel* label : {FExplication, FMessage}) {
    const int largeur = std::max(0, width() - 2 * cMarge);
    // A label that gives no height for this width falls back on its size hint.
    const int hauteur = label->heightForWidth(largeur) > 0 ? label->heightForWidth(largeur) : label->sizeHint().height();
    label->setGeometry(cMarge, haut + cMarge, largeur, hauteur);
    haut += hauteur + 2 * cMarge;
  }
  const QRect reste(0, haut, width(), std::max(0, height() - haut));
  // Without an alignment the browser stays at this place even when the labels grow past 48 pixels.
  QRect place = cPlaceNavigateur;
  switch (FAlignement) {
    case TAlign::alClient: place = reste; break;
    case TAlign::alTop: place = QRect(reste.left(), reste.top(), reste.width(), cPlaceNavigateur.height()); break;
    case TAlign::alBottom:
      // QRect::bottom() is the last row inside, hence the + 1: in a frame 400 high it is 399, and
      // the top becomes 400 - 226 = 174.
      place = QRect(reste.left(), reste.bottom() + 1 - cPlaceNavigateur.height(), reste.width(),
                    cPlaceNavigateur.height());
      break;
    case TAlign::alLeft: place = QRect(reste.left(), reste.top(), cPlaceNavigateur.width(), reste.height()); break;
    case TAlign::alRight:
      place = QRect(reste.right() + 1 - cPlaceNavigateur.width(), reste.top(), cPlaceNavigateur.width(), reste.height());
      break;
    case TAlign::alNone:
    case TAlign::alCustom: break;
  }
  FNavigateur->setGeometry(place);
}

}  // namespace ks
