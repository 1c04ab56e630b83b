/*
 * Builds and runs a modal dialog that lists linked pairs of class parts on the left and, for the
 * selected pair, the students they share on the right. FModele holds the data and the selection:
 * clicks are passed to it, then the Remplir and Initialiser methods copy its answers back into the
 * two tables. Table rows count from 0 and model rows from 1, hence the + 1 and - 1 wherever the
 * two meet. FRemplissage is raised while a list is being filled so that the selection handler
 * ignores changes the user did not make. Part names are painted by a delegate rather than by the
 * table, through drawing functions that also serve callers outside the dialog.
 */
#include "ecran/FichePartieElevesEnCommun.h"

#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"

namespace ks {

// The first two arguments make up the name of the function that returns the text: this entry is
// read as FichePartieElevesEnCommun_RS_Titre(). Renaming an entry therefore means renaming its
// calls below.
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, Titre, "Mise en conformité des emplois du temps des étudiants")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, ListeDePartie, "Promotions/TD ayant des étudiants en commun")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, PremiereLigne,
                    "KALOSTRENNIUM a détecté des incohérences dans les emplois du temps de plusieurs promotions/TD "
                    "ayant des étudiants en commun.")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, DeuxiemeLigne, "Vous devez :")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, TroisiemeLigne,
                    "- soit laisser Kalostrennium dépositionner certains cours (y compris verrouillés).")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, QuatriemeLigne,
                    "- soit enlever tous les étudiants en commun d'une des promotions/TD en les décochant pour faire "
                    "disparaître l'icône")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, AucuneSelection,
                    "Sélectionnez deux parties liées pour afficher les étudiants en commun")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, Partie1, "TD/Promotion 1")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, Lien, "Lien")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, Partie2, "TD/Promotion 2")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, Etudiants, "Étudiants")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, Annuler, "Annuler")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, Valider, "Valider")
KS_CHAINE_RESSOURCE(FichePartieElevesEnCommun, TraitementEnCours, "Traitement en cours...")

namespace FichePartieElevesEnCommun {

constexpr int cHauteurLigne = 20;
const QColor cCouleurNonEditable(236, 236, 236);
const QColor cCouleurNiveau1(205, 218, 235);  // the heading lines: level 1 of 2

// A colour of the base (0x00BBGGRR).
QColor CouleurBase(TColor ACouleur) {
  // The conversion to unsigned keeps the shifts free of sign bits, and whatever lies above the low
  // 24 bits is dropped. For example 0x00C08040 gives red 0x40, green 0x80 and blue 0xC0, that is
  // QColor(64, 128, 192).
  const auto c = uint32_t(ACouleur);
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// Black on a light colour, white on a dark one.
QColor CouleurContrastee(const QColor& ACouleur) {
  // The weights add up to 1000, so the result stays between 0 and 255. Pure green gives 149 and so
  // black; pure red gives 76 and pure blue 29, both white.
  const int luminance = (ACouleur.red() * 299 + ACouleur.green() * 587 + ACouleur.blue() * 114) / 1000;
  return luminance >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

QFont PoliceFiche(bool AGras = false) {
  QFont police(QStringLiteral("Arial"));
  // A size in pixels, not in points, keeps the text in proportion to the dialog, whose geometry is
  // also set in pixels.
  police.setPixelSize(11);
  police.setBold(AGras);
  return police;
}

// Tells which fields of a TypeNomEtCouleurPromo are the main ones. For these two kinds the name is
// NomTDOption with CouleurTD, and NomClasseOuGroupe with CouleurPromo describe the promotion it
// belongs to; for the other kinds those last two are the name and colour themselves.
bool EstTDOuOption(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::TD || AGenre == TypeGenreRessource::Option;
}

// Uses the advance, not the bounding box, because pieces of text are laid end to end and each must
// start where the pen would stand after the previous one.
int Largeur(const QFontMetrics& AMesures, const QString& ATexte) { return AMesures.horizontalAdvance(ATexte); }

// Draws ATexte from x = AX on the cell's text line, cut at AFin.
void Ecrire(QPainter& APeintre, const QRect& ACellule, int AX, int AFin, const QString& ATexte) {
  // AFin is the last pixel the text may cover, hence the + 1 in the width below; AFin equal to AX
  // still leaves one pixel, and a smaller AFin draws nothing. The cut itself comes from drawText,
  // which clips to its rectangle unless told otherwise.
  if (ATexte.isEmpty() || AFin < AX) return;
  const QRect zone(AX, ACellule.top() + 2, AFin - AX + 1, ACellule.height() - 2);
  APeintre.drawText(zone, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), ATexte);
}

// Lays the names out from left to right, x being the place of the next piece. On return the left
// edge of ARect is the end of the last name, even if that lies past the cell; the nested call for
// a promotion uses this to tell its caller where to go on. Widths come from the painter's current
// font, so the font must be set before the call. AAvecRetrait is false for the nested call, whose
// text must follow the opening chevron without an indent.
void Dessiner(QPainter& APeintre, QRect& ARect, const TypeParametresAffichage& AOptions, bool AAlignementDroite,
              std::span<const TypeNomEtCouleurPromo> ANoms, bool AAvecRetrait) {
  const QFontMetrics mesures = APeintre.fontMetrics();
  const QRect cellule = ARect;
  int x = cellule.left();
  if (AAlignementDroite) {
    const int largeur = LargeurNomsEtCouleurs(APeintre, AOptions, ANoms);
    // The start moves only when the names fit; otherwise they begin at the left edge and lose
    // their end rather than their beginning. In a cell from 0 to 177, names 100 pixels wide start
    // at 177 - 100 - 4 = 73.
    if (largeur < cellule.width() - 2) x = cellule.right() - largeur - 4;
  }
  int finPrecedente = x;
  int largeurDernier = 0;
  for (std::size_t i = 0; i < ANoms.size(); ++i) {
    const TypeNomEtCouleurPromo& nom = ANoms[i];
    if (i > 0) {
      // With several names, one that is cut ends exactly at right - 2, so this test stops the loop
      // after it instead of starting a separator with no room.
      if (finPrecedente >= cellule.right() - 2) break;
      const QString separateur = QStringLiteral(", ");
      const int depart = finPrecedente + 1;
      const int droite = depart + Largeur(mesures, separateur);
      // The separator is drawn whole or not at all, but x moves past it either way. If that takes
      // x beyond the limit, the name that follows gets an end smaller than its start and is not
      // written.
      if (droite < cellule.right() - 1) Ecrire(APeintre, cellule, depart, droite, separateur);
      x = droite + 1;
    } else if (!AAlignementDroite && AAvecRetrait) {
      x += 3;
    }
    QString texte;
    QColor couleur;
    bool pastille = false;
    if (!EstTDOuOption(nom.GenreRessource)) {
      texte = nom.NomClasseOuGroupe;
      couleur = CouleurBase(nom.CouleurPromo);
      // A group named G1 is shown as [G1] unless the option asks for bare names.
      if (nom.GenreRessource == TypeGenreRessource::Groupe && !AOptions.Contient(TypeParametreAffichage::PAI_SansChevrons))
        texte = u'[' + texte + u']';
      // Only a class carries the promotion's coloured square; a group never does, whatever the
      // options.
      pastille = nom.GenreRessource == TypeGenreRessource::Classe &&
                 AOptions.Contient(TypeParametreAffichage::PAI_CouleurDiplome);
    } else {
      couleur = CouleurBase(nom.CouleurTD);
      const QString ouvrant = QStringLiteral("<"), fermant = QStringLiteral(">");
      // The promotion goes before the TD name, between chevrons. If the opening chevron does not
      // fit, the promotion is left out altogether and the name starts in its place.
      if (AOptions.Contient(TypeParametreAffichage::PAI_Diplome) &&
          x + Largeur(mesures, ouvrant) < cellule.right() - 1) {
        Ecrire(APeintre, cellule, x, cellule.right(), ouvrant);
        x += Largeur(mesures, ouvrant);
        TypeNomEtCouleurPromo promo;
        // The kind is set to Classe so that the nested call takes the other branch: it draws name
        // and square as for a class on its own, and cannot nest again.
        promo.GenreRessource = TypeGenreRessource::Classe;
        promo.NomClasseOuGroupe = nom.NomClasseOuGroupe;
        promo.CouleurPromo = nom.CouleurPromo;
        QRect reste(x, cellule.top(), std::max(cellule.right() - x + 1, 0), cellule.height());
        Dessiner(APeintre, reste, AOptions, false, std::span<const TypeNomEtCouleurPromo>(&promo, 1), false);
        // The nested call has moved the left edge to the end of the promotion's name. When that is
        // past the cell, the closing chevron is skipped, yet x still advances and the pieces after
        // it are not drawn either.
        x = reste.left();
        if (x + Largeur(mesures, fermant) < cellule.right() - 1) Ecrire(APeintre, cellule, x, cellule.right(), fermant);
        x += Largeur(mesures, fermant) + 1;
      }
      if (AOptions.Contient(TypeParametreAffichage::PAI_Partition)) {
        if (x <= cellule.right() - 1) Ecrire(APeintre, cellule, x, cellule.right(), nom.NomPartition);
        x += Largeur(mesures, nom.NomPartition);
      }
      texte = nom.NomTDOption;
      pastille = AOptions.Contient(TypeParametreAffichage::PAI_CouleurTDOpt);
    }
    // Thirteen pixels are set aside for the square, and LargeurNomsEtCouleurs counts the same
    // number; change both together. A name due at x = 3 is written from 16, and the corners of its
    // square are at 5 and 13.
    if (pastille) x += 13;
    const int largeurTexte = Largeur(mesures, texte);
    int fin;
    // Among several names the end must be exact, since the next separator starts from it. A single
    // name may use the whole cell when it fits. With the right edge at 100, a name of 40 pixels at
    // x = 10 ends at 50 in the first case and 100 in the second; at x = 70 it is cut at 98 in
    // both.
    if (ANoms.size() > 1)
      fin = std::min(x + largeurTexte, cellule.right() - 2);
    else
      fin = x + largeurTexte >= cellule.right() - 1 ? cellule.right() - 2 : cellule.right();
    // The square needs less room than the name: it may still be drawn, narrowed at the right edge
    // if necessary, when no text fits after it.
    if (pastille && fin >= x - 11) {
      const int gauche = x - 11, droite = std::min(x - 3, cellule.right() - 2);
      const int haut = cellule.top() + 3, bas = std::min(cellule.bottom() - 3, haut + 12);
      if (droite > gauche && bas > haut) {
        // The pen and brush are restored at once because the same pen writes the names, which
        // would otherwise take the colour of the square's outline.
        APeintre.save();
        APeintre.setPen(CouleurContrastee(couleur));
        APeintre.setBrush(couleur);
        APeintre.drawRect(QRect(QPoint(gauche, haut), QPoint(droite, bas)));
        APeintre.restore();
      }
    }
    if (fin >= x && !texte.isEmpty()) Ecrire(APeintre, cellule, x, fin, texte);
    finPrecedente = fin;
    largeurDernier = largeurTexte;
  }
  ARect.setLeft(x + largeurDernier);
}

// Paints the part cells of the pair list: the names and colours of the
// pair's part (or of the heading's promotion) over the item's background.
class TDelegueNomsEtCouleurs : public QStyledItemDelegate {
 public:
  // ALigne turns a table row, counted from 0, into its pair, or nullptr when there is none. It is
  // called at each painting and its pointer is not kept, so the delegate follows the model without
  // being told of changes.
  TDelegueNomsEtCouleurs(QObject* AParent, std::function<const TypePartieEleveEnCommun*(int)> ALigne)
      : QStyledItemDelegate(AParent), FLigne(std::move(ALigne)) {}

  void paint(QPainter* APeintre, const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override {
    const TypePartieEleveEnCommun* p = FLigne(AIndex.row());
    if (!p) {
      QStyledItemDelegate::paint(APeintre, AOption, AIndex);
      return;
    }
    QStyleOptionViewItem option = AOption;
    initStyleOption(&option, AIndex);
    // Text and icon are emptied in this local copy only, so the style draws the background and the
    // selection while the names are drawn over them below. Left in place, the item's own text
    // would show underneath.
    option.text.clear();
    option.icon = QIcon();
    option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &option, APeintre, option.widget);
    APeintre->save();
    // The font goes first: the drawing function measures with it, and the bold of a heading is
    // wider than the regular face.
    APeintre->setFont(PoliceFiche(p->EstUneClasse));
    APeintre->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text));
    QRect rect = option.rect;
    // A heading is one cell merged over the three columns, so the promotion's name is drawn
    // whatever the column.
    if (p->EstUneClasse) {
      rect.adjust(-1, 0, 1, 0);
      DessinerNomsEtCouleurs(*APeintre, rect, p->ParamsAffichage, false,
                             std::span<const TypeNomEtCouleurPromo>(&p->NomEtCouleurClasse, 1));
    } else if (AIndex.column() == cColPartie1) {
      // The first part is aligned right and the second left, so that both names stand against the
      // link column between them.
      DessinerNomsEtCouleurs(*APeintre, rect, p->ParamsAffichage, true,
                             std::span<const TypeNomEtCouleurPromo>(&p->NomEtCouleurPartie1, 1));
    } else {
      DessinerNomsEtCouleurs(*APeintre, rect, p->ParamsAffichage, false,
                             std::span<const TypeNomEtCouleurPromo>(&p->NomEtCouleurPartie2, 1));
    }
    APeintre->restore();
  }

 private:
  std::function<const TypePartieEleveEnCommun*(int)> FLigne;
};

// The look common to both lists: three columns, rows of fixed height, whole-row selection. Cell
// editors are turned off because values change through clicks that the dialog passes to the model.
// The selection mode is left to the caller, as the two lists differ in it.
QTableWidget* CreerListe(QWidget* AParent, const QString& ANom) {
  auto* liste = new QTableWidget(0, 3, AParent);
  liste->setObjectName(ANom);
  liste->setFont(PoliceFiche());
  liste->verticalHeader()->hide();
  liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  liste->verticalHeader()->setDefaultSectionSize(cHauteurLigne);
  liste->setShowGrid(true);
  liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
  liste->setSelectionBehavior(QAbstractItemView::SelectRows);
  liste->setWordWrap(true);
  liste->horizontalHeader()->setFont(PoliceFiche(true));
  liste->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  return liste;
}

QLabel* CreerLigne(QWidget* AParent, const QString& ANom, const QString& ATexte, int AHaut) {
  auto* ligne = new QLabel(ATexte, AParent);
  ligne->setObjectName(ANom);
  ligne->setFont(PoliceFiche());
  ligne->adjustSize();
  // The label is exactly as wide as its text, which the constructor relies on to place the
  // legend's icon right after the fourth line.
  ligne->setGeometry(10, AHaut, ligne->sizeHint().width(), 14);
  return ligne;
}

QLabel* CreerTitre(QWidget* AParent, const QString& ANom, int ALargeur) {
  auto* titre = new QLabel(AParent);
  titre->setObjectName(ANom);
  titre->setFont(PoliceFiche(true));
  titre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  titre->setGeometry(0, 0, ALargeur, 24);
  return titre;
}

// Creates the cell's item on first use and hands it to the table, which then owns it. Rows are
// filled again after clicks, and reusing the item spares replacing it each time.
QTableWidgetItem* Cellule(QTableWidget* AListe, int ALigne, int AColonne) {
  QTableWidgetItem* item = AListe->item(ALigne, AColonne);
  if (!item) {
    item = new QTableWidgetItem;
    AListe->setItem(ALigne, AColonne, item);
  }
  return item;
}

// The cell shows the picture ANom ("" for none).
void MettreImage(QTableWidgetItem* AItem, const QString& ANom) {
  // The name is stored next to the picture because it cannot be read back from a pixmap. With an
  // empty name the decoration becomes an invalid QVariant, which removes a picture shown earlier.
  AItem->setData(cRoleImageElevesEnCommun, ANom);
  AItem->setData(Qt::DecorationRole, ANom.isEmpty() ? QVariant() : QVariant(ImageElevesEnCommun(ANom)));
  AItem->setTextAlignment(Qt::AlignCenter);
}

}  // namespace FichePartieElevesEnCommun

using namespace FichePartieElevesEnCommun;

// Paints the picture in code at each call, reading its parts from the name: the start LienManuel
// asks for a hand, the end AutoNoir or AutoGris for a black or grey figure. LienManuel+AutoGris
// has both, so it is 32 pixels wide with the hand at 0 and the grey figure from 16; the others are
// 16 wide.
QPixmap ImageElevesEnCommun(const QString& ANom) {
  static const QStringList noms = {QStringLiteral("LienAutoNoir"),        QStringLiteral("LienAutoGris"),
                                   QStringLiteral("LienManuel"),          QStringLiteral("LienManuel+AutoNoir"),
                                   QStringLiteral("LienManuel+AutoGris"), QStringLiteral("COCHEVERTE")};
  // The exact list is checked first because the tests on the start and end below would accept
  // other names too. An unknown name gives a null pixmap.
  if (!noms.contains(ANom)) return {};
  const bool main = ANom.startsWith(QStringLiteral("LienManuel"));
  const bool noir = ANom.endsWith(QStringLiteral("AutoNoir"));
  const bool gris = ANom.endsWith(QStringLiteral("AutoGris"));
  const bool coche = ANom == QStringLiteral("COCHEVERTE");
  const int largeur = main && (noir || gris) ? 32 : 16;
  QPixmap image(largeur, 16);
  // A new pixmap has undefined content, so it is made transparent before anything is drawn on it.
  image.fill(Qt::transparent);
  QPainter peintre(&image);
  peintre.setRenderHint(QPainter::Antialiasing);
  if (coche) {
    peintre.setPen(QPen(QColor(0, 150, 0), 2.5));
    peintre.drawPolyline(QPolygonF({QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)}));
    return image;
  }
  int x = 0;
  if (main) {
    // An open hand: the palm and four fingers.
    peintre.setPen(QPen(QColor(120, 80, 40), 1));
    peintre.setBrush(QColor(240, 200, 150));
    peintre.drawRoundedRect(QRectF(3, 7, 9, 8), 2, 2);
    // The fingers start at 3, 5.3, 7.6 and 9.9 and are 2 wide, so the last ends at 11.9, just
    // inside the palm, which ends at 12.
    for (int doigt = 0; doigt < 4; ++doigt) peintre.drawRoundedRect(QRectF(3 + doigt * 2.3, 2, 2, 6), 1, 1);
    x = 16;
  }
  if (noir || gris) {
    // A little man: the head and the body.
    const QColor couleur = noir ? QColor(20, 20, 20) : QColor(150, 150, 150);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(couleur);
    peintre.drawEllipse(QRectF(x + 5, 1, 6, 6));
    QPainterPath corps;
    corps.addRoundedRect(QRectF(x + 3, 8, 10, 8), 3, 3);
    peintre.drawPath(corps);
  }
  return image;
}

// The entry point for callers: the first name gets a 3-pixel indent, except when aligned right,
// where its start is counted from the right edge.
void DessinerNomsEtCouleurs(QPainter& APeintre, QRect& ARect, const TypeParametresAffichage& AOptions,
                            bool AAlignementDroite, std::span<const TypeNomEtCouleurPromo> ANoms) {
  Dessiner(APeintre, ARect, AOptions, AAlignementDroite, ANoms, true);
}

// Adds up the widths that right alignment needs, with the painter's current font. Two classes of
// 40 and 30 pixels with PAI_CouleurDiplome give 40 + 13 + 30 + 13, plus one separator.
int LargeurNomsEtCouleurs(const QPainter& APeintre, const TypeParametresAffichage& AOptions,
                          std::span<const TypeNomEtCouleurPromo> ANoms) {
  const QFontMetrics mesures = APeintre.fontMetrics();
  const bool diplome = AOptions.Contient(TypeParametreAffichage::PAI_Diplome);
  const bool couleurDiplome = AOptions.Contient(TypeParametreAffichage::PAI_CouleurDiplome);
  int largeur = 0;
  for (const TypeNomEtCouleurPromo& nom : ANoms) {
    if (EstTDOuOption(nom.GenreRessource)) {
      largeur += Largeur(mesures, nom.NomPartition + nom.NomTDOption);
      if (diplome) largeur += Largeur(mesures, u'<' + nom.NomClasseOuGroupe + u'>');
      // The promotion's square is drawn only along with the promotion's name, so it counts only
      // when both options are set.
      if (diplome && couleurDiplome) largeur += 13;
      if (AOptions.Contient(TypeParametreAffichage::PAI_CouleurTDOpt)) largeur += 13;
    } else {
      largeur += Largeur(mesures, nom.NomClasseOuGroupe);
      if (nom.GenreRessource == TypeGenreRessource::Classe && couleurDiplome) largeur += 13;
    }
  }
  // There is one separator fewer than names. The test also covers an empty span, for which size()
  // - 1 would wrap around, as the size is unsigned.
  if (ANoms.size() > 1) largeur += Largeur(mesures, QStringLiteral(", ")) * int(ANoms.size() - 1);
  return largeur;
}

// ---------------------------------------------------------------------------

TFenetreAttenteEcran::TFenetreAttenteEcran(const QString& ATexte)
    : FFenetre(new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)) {
  FFenetre->setObjectName(QStringLiteral("FenetreAttente"));
  auto* disposition = new QVBoxLayout(FFenetre);
  auto* texte =
      new QLabel(ATexte.isEmpty() ? FichePartieElevesEnCommun_RS_TraitementEnCours() : ATexte, FFenetre);
  texte->setObjectName(QStringLiteral("TexteAttente"));
  disposition->addWidget(texte);
}

// The window was created without a parent, so no other widget deletes it; its label and layout go
// with it.
TFenetreAttenteEcran::~TFenetreAttenteEcran() { delete FFenetre; }

void TFenetreAttenteEcran::Afficher() {
  FFenetre->show();
  // show() leaves the painting to the event loop; repaint() draws the text at once, even if work
  // starts straight afterwards and keeps the loop from running.
  FFenetre->repaint();
}

void TFenetreAttenteEcran::Masquer() { FFenetre->hide(); }

// ---------------------------------------------------------------------------

TFichePartieElevesEnCommun::TFichePartieElevesEnCommun(QWidget* AParent)
    : QDialog(AParent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FModele([this](TModeleFicheElevesEnCommun&) {
        // The function the model calls to show the dialog: both lists are filled from the model,
        // then the modal loop runs, and the answer is true when the user validated. It uses
        // widgets created further down, so it must not be called before the constructor has
        // finished.
        InitialiserAffichageListeDePartiesEleveEnCommun();
        InitialiserAffichageListeEleveEnCommun();
        return exec() == QDialog::Accepted;
      }) {
  setObjectName(QStringLiteral("FichePartieElevesEnCommun"));
  setWindowTitle(FichePartieElevesEnCommun_RS_Titre());
  setFont(PoliceFiche());
  resize(810, 458);
  setMinimumSize(100, 100);

  CreerLigne(this, QStringLiteral("PremiereLigne"), FichePartieElevesEnCommun_RS_PremiereLigne(), 10);
  CreerLigne(this, QStringLiteral("DeuxiemeLigne"), FichePartieElevesEnCommun_RS_DeuxiemeLigne(), 28);
  CreerLigne(this, QStringLiteral("TroisiemeLigne"), FichePartieElevesEnCommun_RS_TroisiemeLigne(), 46);
  QLabel* quatrieme =
      CreerLigne(this, QStringLiteral("QuatriemeLigne"), FichePartieElevesEnCommun_RS_QuatriemeLigne(), 62);
  // The legend: the icon that must disappear, then the full stop.
  const QPixmap icone = ImageElevesEnCommun(QStringLiteral("LienAutoNoir"));
  auto* legende = new QLabel(this);
  legende->setObjectName(QStringLiteral("IconeLegende"));
  legende->setPixmap(icone);
  const int xIcone = quatrieme->x() + quatrieme->width() + 2;
  // The icon is centred on the text line. It is 16 high against 14, so the offset is (14 - 16) / 2
  // = -1 and it starts one pixel above the line.
  legende->setGeometry(xIcone, quatrieme->y() + (quatrieme->height() - icone.height()) / 2, icone.width(),
                       icone.height());
  auto* point = new QLabel(QStringLiteral("."), this);
  point->setObjectName(QStringLiteral("QuatriemeLignepoint"));
  point->setFont(PoliceFiche());
  point->setGeometry(xIcone + icone.width(), 64, 8, 14);

  auto* panelListes = new QWidget(this);
  panelListes->setObjectName(QStringLiteral("PanelAffichageListe"));
  panelListes->setGeometry(0, 86, 810, 335);

  auto* panelParties = new QWidget(panelListes);
  panelParties->setObjectName(QStringLiteral("PanelListeParties"));
  panelParties->setGeometry(10, 3, 436, 334);
  QLabel* titreParties = CreerTitre(panelParties, QStringLiteral("TitreListeDePartie"), 436);
  titreParties->setText(FichePartieElevesEnCommun_RS_ListeDePartie());
  FListeDeParties = CreerListe(panelParties, QStringLiteral("ListeDeParties"));
  FListeDeParties->setGeometry(0, 24, 436, 310);
  FListeDeParties->setSelectionMode(QAbstractItemView::SingleSelection);
  const struct {
    const char* Nom;
    int Largeur;
    QString Titre;
  } colonnesParties[] = {{"ColPartie1", 178, FichePartieElevesEnCommun_RS_Partie1()},
                         {"ColLien", 60, FichePartieElevesEnCommun_RS_Lien()},
                         {"ColPartie2", 178, FichePartieElevesEnCommun_RS_Partie2()}};
  for (int c = 0; c < 3; ++c) {
    auto* entete = new QTableWidgetItem(colonnesParties[c].Titre);
    // The column's fixed name is kept apart from its caption, which is a displayed text and may
    // change.
    entete->setData(Qt::UserRole, QString::fromLatin1(colonnesParties[c].Nom));
    FListeDeParties->setHorizontalHeaderItem(c, entete);
    FListeDeParties->setColumnWidth(c, colonnesParties[c].Largeur);
  }
  auto* delegue = new TDelegueNomsEtCouleurs(FListeDeParties, [this](int ALigne) {
    TDonneesEleveEnCommunPourAffichage* donnees = FModele.Donnees();
    // Without data the answer is nullptr and the delegate falls back on the standard painting.
    return donnees ? donnees->PartieEleveEnCommun(FModele.PartieDeLigne(ALigne + 1)) : nullptr;
  });
  // One delegate serves both part columns. The table does not take ownership of a delegate, so it
  // is the parent given at creation that frees it.
  FListeDeParties->setItemDelegateForColumn(cColPartie1, delegue);
  FListeDeParties->setItemDelegateForColumn(cColPartie2, delegue);
  // Mouse and tooltip events of a table reach its viewport, not the table itself, so the filter is
  // installed there.
  FListeDeParties->viewport()->installEventFilter(this);

  FPanelListeEleves = new QWidget(panelListes);
  FPanelListeEleves->setObjectName(QStringLiteral("PanelListeEleves"));
  FPanelListeEleves->setGeometry(449, 3, 354, 332);
  FTitreEleveConcerne = CreerTitre(FPanelListeEleves, QStringLiteral("TitreEleveConcerne"), 354);
  FListeEleves = CreerListe(FPanelListeEleves, QStringLiteral("ListeEleves"));
  FListeEleves->setGeometry(0, 24, 354, 308);
  FListeEleves->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The titles take two rows.
  FListeEleves->horizontalHeader()->setMinimumHeight(2 * cHauteurLigne);
  FListeEleves->setColumnWidth(cColEleveEnCommun, 140);
  FListeEleves->setColumnWidth(cColPresencePartie1, 98);
  FListeEleves->setColumnWidth(cColPresencePartie2, 98);

  // The label is a child of the dialog, not of the students' panel, because it is shown precisely
  // when that panel is hidden.
  FLabelAucuneSelection = new QLabel(FichePartieElevesEnCommun_RS_AucuneSelection(), this);
  FLabelAucuneSelection->setObjectName(QStringLiteral("LabelAucuneSelection"));
  FLabelAucuneSelection->setFont(PoliceFiche(true));
  FLabelAucuneSelection->adjustSize();
  FLabelAucuneSelection->move(560, 150);
  FLabelAucuneSelection->hide();

  auto* panelBoutons = new QWidget(this);
  panelBoutons->setObjectName(QStringLiteral("PanelAffichageBouton"));
  panelBoutons->setGeometry(646, 428, 160, 25);
  FBoutonAnnuler = new QPushButton(FichePartieElevesEnCommun_RS_Annuler(), panelBoutons);
  FBoutonAnnuler->setObjectName(QStringLiteral("BoutonAnnuler"));
  FBoutonAnnuler->setGeometry(7, 0, 75, 25);
  FBoutonValider = new QPushButton(FichePartieElevesEnCommun_RS_Valider(), panelBoutons);
  FBoutonValider->setObjectName(QStringLiteral("BoutonValider"));
  FBoutonValider->setGeometry(82, 0, 75, 25);
  FBoutonValider->setDefault(true);

  connect(FBoutonAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  // Not connected straight to accept(), unlike Annuler to reject(): validation can be refused, and
  // the dialog must then stay open.
  connect(FBoutonValider, &QPushButton::clicked, this, [this] { BoutonValiderClick(); });
  connect(FListeDeParties, &QTableWidget::itemSelectionChanged, this, [this] { ListeDePartiesSurSelection(); });
  // The selection changes when the mouse button is pressed and cellClicked comes on its release,
  // so this handler runs with the model's selection already up to date.
  connect(FListeDeParties, &QTableWidget::cellClicked, this,
          [this](int ALigne, int AColonne) { ListeDePartiesSurClic(ALigne, AColonne); });
  connect(FListeEleves, &QTableWidget::cellClicked, this,
          [this](int ALigne, int AColonne) { ListeElevesSurClic(ALigne, AColonne); });
}

TFichePartieElevesEnCommun::~TFichePartieElevesEnCommun() = default;

void TFichePartieElevesEnCommun::AfficherMiseEnConformite(TypeResultMiseEnConformite& AResultat) {
  FModele.AfficherMiseEnConformite(AResultat);
}

void TFichePartieElevesEnCommun::SetDonneesElevesEnCommun(TDonneesEleveEnCommunPourAffichage* ADonnees) {
  FModele.SetDonneesElevesEnCommun(ADonnees);
}

void TFichePartieElevesEnCommun::InitialiserAffichageListeDePartiesEleveEnCommun() {
  // Without the flag, clearSelection() below would reach ListeDePartiesSurSelection, which would
  // find no selected row and make the model drop the selection before it is read.
  FRemplissage = true;
  // Merged cells stay attached to row numbers. A heading's span left from an earlier filling would
  // otherwise cover a row that now holds a pair.
  FListeDeParties->clearSpans();
  FListeDeParties->setRowCount(FModele.NombreLignesParties());
  for (int ligne = 0; ligne < FListeDeParties->rowCount(); ++ligne) RemplirLigneDePartie(ligne);
  FListeDeParties->clearSelection();
  // When the model answers 0, this gives -1 and no row is selected.
  const int selection = FModele.LigneSelectionnee() - 1;
  if (selection >= 0) {
    FListeDeParties->selectRow(selection);
    FListeDeParties->scrollToItem(FListeDeParties->item(selection, cColPartie1));
  }
  FRemplissage = false;
}

// Rewrites one row from the model; it serves both the first filling and the refresh after a click.
// A row with no pair behind it is left as it is.
void TFichePartieElevesEnCommun::RemplirLigneDePartie(int ALigne) {
  TDonneesEleveEnCommunPourAffichage* donnees = FModele.Donnees();
  const TypePartieEleveEnCommun* p = donnees ? donnees->PartieEleveEnCommun(FModele.PartieDeLigne(ALigne + 1)) : nullptr;
  if (!p) return;
  Qt::ItemFlags flags = Qt::ItemIsEnabled;
  // A heading stays enabled, so it is not greyed, but without this flag it cannot be selected by
  // mouse or keyboard.
  if (FModele.LigneSelectionnable(ALigne + 1)) flags |= Qt::ItemIsSelectable;
  for (int c = 0; c < 3; ++c) Cellule(FListeDeParties, ALigne, c)->setFlags(flags);
  QTableWidgetItem* partie1 = Cellule(FListeDeParties, ALigne, cColPartie1);
  QTableWidgetItem* lien = Cellule(FListeDeParties, ALigne, cColLien);
  QTableWidgetItem* partie2 = Cellule(FListeDeParties, ALigne, cColPartie2);
  if (p->EstUneClasse) {
    // The row may be filled many times, so the three cells are merged only if they are not yet.
    if (FListeDeParties->columnSpan(ALigne, 0) != 3) FListeDeParties->setSpan(ALigne, 0, 1, 3);
    partie1->setText(p->NomEtCouleurClasse.NomClasseOuGroupe);
    for (QTableWidgetItem* item : {partie1, lien, partie2}) item->setBackground(cCouleurNiveau1);
    return;
  }
  // The delegate paints the names from the model and not from this text, so changing the text
  // alone does not change what is seen.
  partie1->setText(p->StrNomPartie1);
  partie1->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  partie1->setBackground(cCouleurNonEditable);
  partie2->setText(p->StrNomPartie2);
  partie2->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  partie2->setBackground(cCouleurNonEditable);
  MettreImage(lien, NomImageLien(FModele.ImageLien(ALigne + 1)));
  // The empty brush brings back the table's own background, which matters when a link shown grey
  // before is no longer so.
  lien->setBackground(FModele.FondNonEditableLien(ALigne + 1) ? QBrush(cCouleurNonEditable) : QBrush());
}

// Rebuilds the students' side for the current selection, titles included, since two of them are
// the names of the selected parts. Either the panel or the label asking for a selection is
// visible, never both.
void TFichePartieElevesEnCommun::InitialiserAffichageListeEleveEnCommun() {
  FRemplissage = true;
  FListeEleves->clearSelection();
  if (FModele.ListeElevesVisible()) {
    FPanelListeEleves->show();
    FLabelAucuneSelection->hide();
    FTitreEleveConcerne->setText(FModele.TitreEleveConcerne());
    const QString titres[] = {FichePartieElevesEnCommun_RS_Etudiants(), FModele.LibellePartieSelectionnee(1),
                              FModele.LibellePartieSelectionnee(2)};
    const char* noms[] = {"ColEleveEnCommun", "ColPresencePartie1", "ColPresencePartie2"};
    for (int c = 0; c < 3; ++c) {
      auto* entete = new QTableWidgetItem(titres[c]);
      entete->setData(Qt::UserRole, QString::fromLatin1(noms[c]));
      // Part names may be too long for a column of 98 pixels; the tooltip gives them in full.
      if (c > 0) entete->setToolTip(titres[c]);
      FListeEleves->setHorizontalHeaderItem(c, entete);
    }
    FListeEleves->setRowCount(FModele.NombreLignesEleves());
    for (int ligne = 0; ligne < FListeEleves->rowCount(); ++ligne) RemplirLigneEleve(ligne);
  } else {
    FPanelListeEleves->hide();
    FLabelAucuneSelection->show();
    // Emptied even though hidden, so that no student of the previous pair remains in the table.
    FListeEleves->setRowCount(0);
  }
  FRemplissage = false;
}

void TFichePartieElevesEnCommun::RemplirLigneEleve(int ALigne) {
  TDonneesEleveEnCommunPourAffichage* donnees = FModele.Donnees();
  const TypeEleveEnCommun* e = donnees ? donnees->EleveEnCommun(FModele.EleveDeLigne(ALigne + 1)) : nullptr;
  if (!e) return;
  QTableWidgetItem* nom = Cellule(FListeEleves, ALigne, cColEleveEnCommun);
  nom->setText(e->StrEleve);
  nom->setBackground(cCouleurNonEditable);
  for (int cote = 1; cote <= 2; ++cote) {
    QTableWidgetItem* presence = Cellule(FListeEleves, ALigne, cote == 1 ? cColPresencePartie1 : cColPresencePartie2);
    // An empty name removes the tick, so a presence that has been withdrawn disappears when the
    // row is filled again.
    MettreImage(presence, FModele.CocheVisible(ALigne + 1, cote) ? QStringLiteral("COCHEVERTE") : QString());
  }
}

// Gives the tooltip of a part cell, an empty text meaning none. The model decides from the width
// of the text and that of the column. The text is measured in the list's regular font, the one the
// delegate uses for pairs.
QString TFichePartieElevesEnCommun::HintListeDeParties(int ALigne, int AColonne) const {
  if (AColonne != cColPartie1 && AColonne != cColPartie2) return {};
  const QString texte = FModele.HintPartie(ALigne + 1, AColonne == cColPartie1 ? 1 : 2);
  if (texte.isEmpty()) return {};
  const int largeur = QFontMetrics(FListeDeParties->font()).horizontalAdvance(texte);
  return TModeleFicheElevesEnCommun::HintAutorise(largeur, FListeDeParties->columnWidth(AColonne)) ? texte : QString();
}

bool TFichePartieElevesEnCommun::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  const QEvent::Type type = AEvenement->type();
  if (AObjet == FListeDeParties->viewport() &&
      (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick)) {
    // A heading line may not be selected: a click on it leaves the selection as it is.
    const QModelIndex index = FListeDeParties->indexAt(static_cast<QMouseEvent*>(AEvenement)->position().toPoint());
    // Answering true stops the event before the table handles it. Press, release and double click
    // are held back alike, so neither the selection handler nor cellClicked runs for a heading.
    if (index.isValid() && !FModele.LigneSelectionnable(index.row() + 1)) return true;
  }
  if (AObjet == FListeDeParties->viewport() && type == QEvent::ToolTip) {
    auto* aide = static_cast<QHelpEvent*>(AEvenement);
    // The position is relative to the viewport, which received the event, and that is what indexAt
    // expects.
    const QModelIndex index = FListeDeParties->indexAt(aide->pos());
    const QString texte = index.isValid() ? HintListeDeParties(index.row(), index.column()) : QString();
    // Without this a tooltip opened over one cell would stay while the mouse rests on another that
    // has none.
    if (texte.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(aide->globalPos(), texte, FListeDeParties->viewport());
    return true;
  }
  return QDialog::eventFilter(AObjet, AEvenement);
}

void TFichePartieElevesEnCommun::ListeDePartiesSurSelection() {
  if (FRemplissage) return;
  const QModelIndexList lignes = FListeDeParties->selectionModel()->selectedRows();
  // The model is asked to select only when exactly one row is chosen. No row, or a refusal by the
  // model, ends in the same place: nothing selected, and the students' side shows its message.
  if (lignes.size() != 1 || !FModele.SelectionnerLigne(lignes.front().row() + 1)) FModele.DeselectionnerLigne();
  InitialiserAffichageListeEleveEnCommun();
}

void TFichePartieElevesEnCommun::ListeDePartiesSurClic(int ALigne, int AColonne) {
  if (AColonne != cColLien) return;
  FModele.CliquerLien(ALigne + 1);
  // Only the clicked row is read again, which refreshes its picture and background; the students'
  // list is left alone.
  RemplirLigneDePartie(ALigne);
}

void TFichePartieElevesEnCommun::ListeElevesSurClic(int ALigne, int AColonne) {
  if (AColonne != cColPresencePartie1 && AColonne != cColPresencePartie2) return;
  FModele.CliquerPresence(ALigne + 1, AColonne == cColPresencePartie1 ? 1 : 2);
  ListeElevesSurTerminerEdition();
}

// Brings the display up to date after a presence has changed. The model may now answer differently
// for other rows too, so the title and all rows of both lists are read again. The number of rows
// and the selection are kept, which is why the Initialiser methods are not used.
void TFichePartieElevesEnCommun::ListeElevesSurTerminerEdition() {
  FRemplissage = true;
  for (int ligne = 0; ligne < FListeDeParties->rowCount(); ++ligne) RemplirLigneDePartie(ligne);
  FRemplissage = false;
  FTitreEleveConcerne->setText(FModele.TitreEleveConcerne());
  for (int ligne = 0; ligne < FListeEleves->rowCount(); ++ligne) RemplirLigneEleve(ligne);
}

// Accepting closes the dialog and ends its modal loop with Accepted, which the function given to
// FModele turns into true. On a refusal the dialog stays open with the user's choices. The waiting
// window is local and is destroyed on leaving either way.
void TFichePartieElevesEnCommun::BoutonValiderClick() {
  TFenetreAttenteEcran attente;
  if (FModele.Valider(&attente)) {
    accept();
    return;
  }
  // Nothing was changed: the user reads why and may choose again.
  AfficherErreurSansTitre(FModele.Refus());
}

// ---------------------------------------------------------------------------

bool MettreEnConformiteElevesEnCommunAvecFiche(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                               bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                               TypeResultMiseEnConformite& AResultat) {
  // Supplies the dialog and the waiting window, then calls the overload that takes them as its
  // last two arguments; those arguments are what keeps this from calling itself. The dialog has no
  // parent, so the unique_ptr frees it on return.
  const auto fiche = std::make_unique<TFichePartieElevesEnCommun>();
  TFenetreAttenteEcran attente;
  return MettreEnConformiteElevesEnCommunAvecFiche(ABaseXi, ATabClasses, AUniquementPromoDuTableau,
                                                   AUniquementLiensAuto, AResultat, *fiche, &attente);
}

bool MettreEnConformiteElevesEnCommunAvecBilan(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                               bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                               bool& AModifie) {
  // Same arrangement as above for the variant that reports through AModifie: both windows live
  // only for the duration of the call.
  const auto fiche = std::make_unique<TFichePartieElevesEnCommun>();
  TFenetreAttenteEcran attente;
  return MettreEnConformiteElevesEnCommunAvecBilan(ABaseXi, ATabClasses, AUniquementPromoDuTableau,
                                                   AUniquementLiensAuto, AModifie, *fiche, &attente);
}

}  // namespace ks
