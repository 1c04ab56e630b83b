/*
 * Builds a configuration dialog that lists the options of one chosen page in a table and lets the
 * user edit them, reset them to their defaults or save them. Pages are registered before the
 * window is shown, because the first show fills the page combo box, whose index then selects the
 * page that the methods work on. Edits and resets go to that page and the table is refilled from
 * it. In immediate mode the window owns its pages and applies changes at once; otherwise the
 * caller owns and validates them. Column widths live in a process-wide array, handed from a
 * closing window to the next one constructed.
 */
#include "ecran/FicheParametrage.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>
#include <utility>

#include "core/application/OptionsWrapper.h"
#include "core/application/RegistreApplication.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/text/Collation.h"
#include "ecran/controles/Fantome.h"
#include "ecran/PageDemonstration.h"

namespace ks {

// The texts the window shows.
KS_CHAINE_RESSOURCE(FicheParametrage, Titre, "Configuration")
KS_CHAINE_RESSOURCE(FicheParametrage, EnteteIdentifiant, "Identifiant")
KS_CHAINE_RESSOURCE(FicheParametrage, EnteteDescription, "Description")
KS_CHAINE_RESSOURCE(FicheParametrage, EnteteType, "Type")
KS_CHAINE_RESSOURCE(FicheParametrage, EnteteValeur, "Valeur")
KS_CHAINE_RESSOURCE(FicheParametrage, ValeursParDefaut, "Réinitialiser les valeurs par defaut")
KS_CHAINE_RESSOURCE(FicheParametrage, Sauvegarder, "Sauvegarder")
KS_CHAINE_RESSOURCE(FicheParametrage, SauvegarderOptions, "Sauvegarder les options")
KS_CHAINE_RESSOURCE(FicheParametrage, SupprimerSauvegarde, "Supprimer sauvegarde")
KS_CHAINE_RESSOURCE(FicheParametrage, Exemple, "Exemple")
KS_CHAINE_RESSOURCE(FicheParametrage, Ok, "Ok")
KS_CHAINE_RESSOURCE(FicheParametrage, Annuler, "Annuler")
KS_CHAINE_RESSOURCE(FicheParametrage, Fermer, "Fermer")
KS_CHAINE_RESSOURCE(FicheParametrage, ValeurParDefaut, "Valeur par défaut")
KS_CHAINE_RESSOURCE(FicheParametrage, JeuxDeTests, "Jeux de tests")

namespace FicheParametrage {

// The columns: names, header texts, initial widths and widening weights.
struct ColonneFiche {
  // Internal name of the column; it is stored as the header cell's user data and heads the
  // tooltips.
  const char* Nom;
  // Called when the header cell is built, so the text is fetched for each window rather than at
  // program start.
  const TChaineRessource* Entete;
  int LargeurInitiale;
  // Share of the spare width that ElargirColonnes gives to this column, relative to the sum of the
  // weights.
  int Poids;
};
// The order here must match the order of the texts in RemplirLigne. The count of four is repeated
// in the width arrays and in that method's text array, so adding a column means changing them
// together.
constexpr std::array<ColonneFiche, 4> ColonnesFiche{{
    {"colProp", &FicheParametrage_RS_EnteteIdentifiant, 150, 3},
    {"colDesc", &FicheParametrage_RS_EnteteDescription, 250, 2},
    {"colType", &FicheParametrage_RS_EnteteType, 70, 2},
    {"colVal", &FicheParametrage_RS_EnteteValeur, 120, 2},
}};

// The widths the next window starts from (the process's lifetime).
std::array<int, 4>& LargeursFiche() {
  static std::array<int, 4> largeurs{ColonnesFiche[0].LargeurInitiale, ColonnesFiche[1].LargeurInitiale,
                                     ColonnesFiche[2].LargeurInitiale, ColonnesFiche[3].LargeurInitiale};
  return largeurs;
}

// Holds the one entry dialog shared by the whole process. It starts empty, and SaisirValeurProp
// then answers false; being a local static, it is constructed at its first use, whichever caller
// comes first.
TDialogueSaisieValeur& DialogueSaisie() {
  static TDialogueSaisieValeur dialogue;
  return dialogue;
}

// The window's value-entry service, handed to its pages.
class TSaisieValeursFiche : public TObjetInterfacable, public virtual IOptionSaisiesDiverses {
  KS_CLASSE(TSaisieValeursFiche, TObjetInterfacable)
  KS_INTERFACES(IOptionSaisiesDiverses)
 public:
  TSaisieValeursFiche() : TObjetInterfacable(true) {}

  bool SaisirValeur(TypeValeurProp& AValeur, const QString& ATitre, int32_t AMinEnum,
                    const TypeListeString& AListeEnum, QObject* AParent) override {
    // A parent that is not a widget becomes a null parent through qobject_cast; the entry still
    // goes ahead.
    return SaisirValeurProp(AValeur, ATitre, AMinEnum, AListeEnum, qobject_cast<QWidget*>(AParent));
  }
};

// The list: typed text (keys typed in quick succession) selects the row that
// LigneRecherche answers.
class TListeParametrageFiche : public QTableWidget {
 public:
  TListeParametrageFiche(int AColonnes, QWidget* AParent, std::function<int(const QString&)> ARecherche)
      : QTableWidget(0, AColonnes, AParent), FRecherche(std::move(ARecherche)) {}

  // Replaces Qt's own prefix search. Keys typed within the system's input interval add up to one
  // search text, and a longer pause starts a new one. The row found becomes current; when
  // LigneRecherche finds none, the selection is emptied.
  void keyboardSearch(const QString& ATexte) override {
    if (ATexte.isEmpty()) return;
    // The timer is invalid until the first key, so that is tested before elapsed(). Since it
    // restarts at every key, the interval is measured between two keys, not from the first one.
    if (!FDepuis.isValid() || FDepuis.elapsed() > QApplication::keyboardInputInterval()) FTape.clear();
    FDepuis.start();
    FTape += ATexte;
    // The search answers from 1, the table counts from 0. With 3 rows, an answer of 4 (nothing
    // found) gives 3, which fails the range test below; with an empty page the answer 1 gives 0,
    // which fails it too.
    const int ligne = FRecherche(FTape) - 1;
    if (ligne >= 0 && ligne < rowCount()) {
      setCurrentCell(ligne, 0);
      scrollToItem(item(ligne, 0));
    } else {
      clearSelection();
      setCurrentIndex(QModelIndex());
    }
  }

 private:
  std::function<int(const QString&)> FRecherche;
  QString FTape;
  QElapsedTimer FDepuis;
};

// Key of the saved placement. showEvent restores under it and MemoriserLargeurs saves under it, so
// both must keep using the same name.
const QString NomPlacementFiche = QStringLiteral("TQSFicheParametrageQuarn");

QList<QRect> EcransFiche() {
  const std::vector<QRect> ecrans = EcransApplication();
  return QList<QRect>(ecrans.begin(), ecrans.end());
}

}  // namespace FicheParametrage

// Replaces the dialog for every window of the process; call it before any value is to be entered.
void DefinirDialogueSaisieValeur(TDialogueSaisieValeur ADialogue) {
  FicheParametrage::DialogueSaisie() = std::move(ADialogue);
}

// Lets the dialog change a copy and moves it into AValeur only on success, so a false result
// leaves AValeur untouched. Booleans, property groups and blobs are refused before the dialog is
// looked at, and false is also the answer when no dialog has been set.
bool SaisirValeurProp(TypeValeurProp& AValeur, const QString& ATitre, int32_t AMinEnum, const TypeListeString& ANoms,
                      QWidget* AParent) {
  switch (AValeur.TypeProp) {
    case TypeTypeProp::tvBoolean:
    case TypeTypeProp::tvProprietes:
    case TypeTypeProp::tvBlob:
      return false;
    default:
      break;
  }
  const TDialogueSaisieValeur& dialogue = FicheParametrage::DialogueSaisie();
  if (!dialogue) return false;
  TypeValeurProp copie = AValeur;
  if (!dialogue(copie, ATitre, AMinEnum, ANoms, AParent)) return false;
  // The value keeps its kind: a dialog that answered another kind is refused.
  if (copie.TypeProp != AValeur.TypeProp) return false;
  AValeur = std::move(copie);
  return true;
}

// Returns a copy, so a caller cannot alter the widths that the next window will use.
std::array<int, 4> TQSFicheParametrageQuarn::LargeursColonnes() { return FicheParametrage::LargeursFiche(); }

// Builds the widgets and their connections but no rows: the combo box and the list stay empty
// until showEvent. Child widgets are freed by their Qt parents.
TQSFicheParametrageQuarn::TQSFicheParametrageQuarn(QWidget* AParent) : QDialog(AParent) {
  using namespace FicheParametrage;
  setObjectName(QStringLiteral("QSFicheParametrageQuarn"));
  setWindowTitle(FicheParametrage_RS_Titre());
  FSaisieValeurs = Nouveau<TSaisieValeursFiche>();

  auto* disposition = new QVBoxLayout(this);

  FPanelChoix = new QWidget(this);
  FPanelChoix->setObjectName(QStringLiteral("PanelChoix"));
  auto* dispositionChoix = new QHBoxLayout(FPanelChoix);
  dispositionChoix->setContentsMargins(0, 0, 0, 0);
  FComboOptions = new QComboBox(FPanelChoix);
  FComboOptions->setObjectName(QStringLiteral("ComboOptions"));
  dispositionChoix->addWidget(FComboOptions);
  disposition->addWidget(FPanelChoix);

  auto* panelListe = new QWidget(this);
  panelListe->setObjectName(QStringLiteral("PanelListe"));
  auto* dispositionListe = new QVBoxLayout(panelListe);
  dispositionListe->setContentsMargins(0, 0, 0, 0);
  FListeParam = new TListeParametrageFiche(int(ColonnesFiche.size()), panelListe,
                                          [this](const QString& ATexte) { return LigneRecherche(ATexte); });
  FListeParam->setObjectName(QStringLiteral("ListeParam"));
  // In-cell editing is off because values are changed through the page, by EditerLigne when a cell
  // is activated.
  FListeParam->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FListeParam->setSelectionBehavior(QAbstractItemView::SelectRows);
  FListeParam->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FListeParam->verticalHeader()->hide();
  FListeParam->horizontalHeader()->setStretchLastSection(false);
  const std::array<int, 4> largeurs = LargeursFiche();
  for (int colonne = 0; colonne < int(ColonnesFiche.size()); ++colonne) {
    auto* entete = new QTableWidgetItem((*ColonnesFiche[colonne].Entete)());
    entete->setData(Qt::UserRole, QString::fromUtf8(ColonnesFiche[colonne].Nom));
    FListeParam->setHorizontalHeaderItem(colonne, entete);
    FListeParam->setColumnWidth(colonne, largeurs[colonne]);
  }
  // The viewport is watched rather than the window, because its width is the one the columns must
  // fill; it also changes when a vertical scroll bar appears.
  FListeParam->viewport()->installEventFilter(this);
  dispositionListe->addWidget(FListeParam);
  disposition->addWidget(panelListe, 1);

  auto* panelDefauts = new QWidget(this);
  panelDefauts->setObjectName(QStringLiteral("PanelValeursParDefaut"));
  auto* dispositionDefauts = new QHBoxLayout(panelDefauts);
  dispositionDefauts->setContentsMargins(0, 0, 0, 0);
  auto* btnDefauts = new QPushButton(FicheParametrage_RS_ValeursParDefaut(), panelDefauts);
  btnDefauts->setObjectName(QStringLiteral("BtnValeursParDefaut"));
  auto* btnSave = new QPushButton(FicheParametrage_RS_Sauvegarder(), panelDefauts);
  btnSave->setObjectName(QStringLiteral("BtnSave"));
  btnSave->setToolTip(FicheParametrage_RS_SauvegarderOptions());
  auto* btnSupprimer = new QPushButton(FicheParametrage_RS_SupprimerSauvegarde(), panelDefauts);
  btnSupprimer->setObjectName(QStringLiteral("BtnSupprimerSauvegarde"));
  btnSupprimer->setToolTip(FicheParametrage_RS_SauvegarderOptions());
  dispositionDefauts->addWidget(btnDefauts);
  dispositionDefauts->addWidget(btnSave);
  dispositionDefauts->addWidget(btnSupprimer);
  disposition->addWidget(panelDefauts);

  auto* panelBouton = new QWidget(this);
  panelBouton->setObjectName(QStringLiteral("PanelBouton"));
  auto* dispositionBoutons = new QHBoxLayout(panelBouton);
  dispositionBoutons->setContentsMargins(0, 0, 0, 0);
  FBtnDemo = new QPushButton(FicheParametrage_RS_Exemple(), panelBouton);
  FBtnDemo->setObjectName(QStringLiteral("BtnDemo"));
  FBtnFermer = new QPushButton(FicheParametrage_RS_Ok(), panelBouton);
  FBtnFermer->setObjectName(QStringLiteral("BtnFermer"));
  FBtnAnnuler = new QPushButton(FicheParametrage_RS_Annuler(), panelBouton);
  FBtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
  dispositionBoutons->addWidget(FBtnDemo);
  dispositionBoutons->addStretch(1);
  dispositionBoutons->addWidget(FBtnFermer);
  dispositionBoutons->addWidget(FBtnAnnuler);
  disposition->addWidget(panelBouton);

  FPopUpListe = new QMenu(this);
  FPopUpListe->setObjectName(QStringLiteral("PopUpListe"));
  QAction* cmdDefaut = FPopUpListe->addAction(FicheParametrage_RS_ValeurParDefaut());
  cmdDefaut->setObjectName(QStringLiteral("CmdValeurParDefaut"));
  // Without this policy the list would not emit customContextMenuRequested, and the menu would not
  // open.
  FListeParam->setContextMenuPolicy(Qt::CustomContextMenu);

  // The activated signal comes from a user's choice and not from setCurrentIndex. Refilling the
  // combo box in showEvent therefore triggers no page change, and code that sets the index calls
  // ChangerPage itself.
  connect(FComboOptions, &QComboBox::activated, this, [this](int) { ChangerPage(); });
  connect(FListeParam, &QTableWidget::cellActivated, this, [this](int ALigne, int) { EditerLigne(ALigne); });
  connect(FListeParam, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& APosition) { FPopUpListe->popup(FListeParam->viewport()->mapToGlobal(APosition)); });
  connect(cmdDefaut, &QAction::triggered, this, [this] {
    std::vector<int> lignes;
    // Selected rows come in no guaranteed order, so they are sorted to be reset from top to
    // bottom. An empty selection resets no option, unlike the button below, which resets the
    // entire page.
    for (const QModelIndex& index : FListeParam->selectionModel()->selectedRows()) lignes.push_back(index.row());
    std::sort(lignes.begin(), lignes.end());
    ValeursParDefaut(lignes);
  });
  connect(btnDefauts, &QPushButton::clicked, this, [this] { ValeursParDefaut(); });
  connect(btnSave, &QPushButton::clicked, this, [this] {
    if (TOptionsWrapper* page = PageChoisie()) page->ToFile();
  });
  connect(btnSupprimer, &QPushButton::clicked, this, [this] {
    if (TOptionsWrapper* page = PageChoisie()) page->DeleteFile();
  });
  connect(FBtnFermer, &QPushButton::clicked, this, [this] {
    // The mode is read at click time because PasserEnModeImmediat runs after the constructor.
    // Closing lets WA_DeleteOnClose free the window; accepting reports Accepted to the code that
    // ran the dialog.
    if (FModeImmediat)
      close();
    else
      accept();
  });
  connect(FBtnAnnuler, &QPushButton::clicked, this, &QDialog::reject);
  connect(FBtnDemo, &QPushButton::clicked, this, [this] { Demonstration(); });
}

// Detaches the pages from the entry service, which dies with this window. A page that has since
// received another service keeps it. Outside immediate mode the pages belong to the caller and
// must still exist here, as they are dereferenced.
TQSFicheParametrageQuarn::~TQSFicheParametrageQuarn() {
  for (TOptionsWrapper* page : FPages) {
    if (page->OptionSaisiesDiverses() == FSaisieValeurs.get()) page->SetOptionSaisiesDiverses(nullptr);
    if (FModeImmediat) delete page;
  }
  FPages.clear();
}

IOptionSaisiesDiverses* TQSFicheParametrageQuarn::SaisieValeurs() const { return FSaisieValeurs.get(); }

// Keeps the raw pointer, which must not be null, and gives the page this window's entry service. A
// page added while the window is visible enters the combo box at the next non-spontaneous show.
void TQSFicheParametrageQuarn::AjouterPage(TOptionsWrapper* APage) {
  APage->SetOptionSaisiesDiverses(FSaisieValeurs.get());
  FPages.push_back(APage);
}

// Makes the window modeless and self-deleting, and makes it the owner of its pages: from then on
// the destructor deletes them. Pages that someone else owns must therefore not be in a window
// switched to this mode.
void TQSFicheParametrageQuarn::PasserEnModeImmediat() {
  FModeImmediat = true;
  FBtnAnnuler->hide();
  FBtnFermer->setText(FicheParametrage_RS_Fermer());
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
}

// The combo index is used directly as an index into FPages, which holds because showEvent adds the
// names in that order. The result is null before the first show and whenever nothing is chosen, so
// callers test it.
TOptionsWrapper* TQSFicheParametrageQuarn::PageChoisie() const {
  const int index = FComboOptions->currentIndex();
  return index >= 0 && index < int(FPages.size()) ? FPages[std::size_t(index)] : nullptr;
}

// Has an effect once the combo box is filled, that is, after the window has been shown.
// ChangerPage is called explicitly because setting the index in code does not emit activated.
void TQSFicheParametrageQuarn::ChoisirPage(int AIndex) {
  FComboOptions->setCurrentIndex(AIndex);
  ChangerPage();
}

void TQSFicheParametrageQuarn::showEvent(QShowEvent* AEvenement) {
  // Spontaneous shows come from the window system, for instance when a minimised window is
  // restored; they must not move the window or reinitialise the page.
  if (!AEvenement->spontaneous()) {
    using namespace FicheParametrage;
    // Rearms MemoriserLargeurs, so a window that is hidden and shown again saves its widths and
    // placement at its next closing too.
    FLargeursMemorisees = false;
    TypeFenetre fenetre{NomPlacementFiche, geometry(), isMaximized()};
    if (RestaurerPlacementFenetre(fenetre, TypeModePosition::mpCentreFichePrincipale, {}, QString(), EcransFiche())) {
      setGeometry(fenetre.Normal);
      if (fenetre.Maximisee) setWindowState(windowState() | Qt::WindowMaximized);
    } else {
      // When the restore answers false, just the position is applied and the window keeps its
      // size.
      move(fenetre.Normal.topLeft());
    }
    FPanelChoix->setVisible(FPages.size() > 1);
    // Read before clear(), which resets the index. The earlier choice is kept if it still exists:
    // index 1 with three pages stays 1, while index 2 with two pages left falls back to 0.
    const int precedent = FComboOptions->currentIndex();
    FComboOptions->clear();
    for (const TOptionsWrapper* page : FPages) FComboOptions->addItem(page->NomOptions());
    FComboOptions->setCurrentIndex(precedent >= 0 && precedent < int(FPages.size()) ? precedent
                                   : FPages.empty()                                  ? -1
                                                                                     : 0);
    ChangerPage();
  }
  QDialog::showEvent(AEvenement);
}

// The page is initialised before its options are read for the list, so changing page calls
// Initialiser again even on a page visited earlier.
void TQSFicheParametrageQuarn::ChangerPage() {
  if (TOptionsWrapper* page = PageChoisie()) page->Initialiser();
  RemplirListe();
  ElargirColonnes();
}

void TQSFicheParametrageQuarn::RemplirListe() {
  TOptionsWrapper* page = PageChoisie();
  const int nombre = page ? page->NbOptions() : 0;
  FListeParam->clearContents();
  FListeParam->setRowCount(nombre);
  for (int numero = 0; numero < nombre; ++numero) RemplirLigne(numero);
}

// Rebuilds the cells of one row from the page; setItem hands them to the table, which deletes
// those they replace. Bold marks a value that differs from its default. In the tooltip the text is
// HTML-escaped because the hint is rich text, and the four arguments are given in a single arg
// call so that a %2 inside a value is not replaced in turn.
void TQSFicheParametrageQuarn::RemplirLigne(int ANumero) {
  TOptionsWrapper* page = PageChoisie();
  if (!page || ANumero < 0 || ANumero >= FListeParam->rowCount()) return;
  const std::array<QString, 4> textes{page->StrIdentifiant(ANumero), page->StrDescription(ANumero),
                                      page->StrType(ANumero), page->StrValeur(ANumero)};
  const bool gras = !page->EstValeurParDefaut(ANumero);
  for (int colonne = 0; colonne < int(textes.size()); ++colonne) {
    auto* cellule = new QTableWidgetItem(textes[std::size_t(colonne)]);
    QFont police = FListeParam->font();
    police.setBold(gras);
    cellule->setFont(police);
    // The hint: the cell's text, under the column's name.
    cellule->setToolTip(QStringLiteral("<b>%1</b><br>%2%3%4")
                            .arg(QString::fromUtf8(FicheParametrage::ColonnesFiche[std::size_t(colonne)].Nom),
                                 gras ? QStringLiteral("<b>") : QString(),
                                 textes[std::size_t(colonne)].toHtmlEscaped(),
                                 gras ? QStringLiteral("</b>") : QString()));
    FListeParam->setItem(ANumero, colonne, cellule);
  }
}

// A successful edit is applied at once in immediate mode; otherwise Valider is left to the owner
// of the page. The row is redrawn even after a cancelled edit.
void TQSFicheParametrageQuarn::EditerLigne(int ANumero) {
  TOptionsWrapper* page = PageChoisie();
  if (!page || ANumero < 0 || ANumero >= page->NbOptions()) return;
  if (page->EditerOptionNumero(ANumero, this) && FModeImmediat) page->Valider();
  RemplirLigne(ANumero);
}

void TQSFicheParametrageQuarn::ValeursParDefaut() {
  TOptionsWrapper* page = PageChoisie();
  if (!page) return;
  std::vector<int> lignes(std::size_t(page->NbOptions()));
  std::iota(lignes.begin(), lignes.end(), 0);
  ValeursParDefaut(lignes);
}

// Resets the given option numbers, which are passed to the page unchecked, then validates once for
// the whole batch rather than after each option. The list is refilled completely.
void TQSFicheParametrageQuarn::ValeursParDefaut(const std::vector<int>& ANumeros) {
  TOptionsWrapper* page = PageChoisie();
  if (!page) return;
  for (int numero : ANumeros) page->AffecterValeurParDefautAOptionNumero(numero);
  if (FModeImmediat) page->Valider();
  RemplirListe();
}

// Returns the position, counted from 1, of the first identifier that does not sort before ATexte,
// or the number of options plus one. With Alpha, Beta and Gamma in alphabetical order, Be gives 2
// and Z gives 4. The scan follows the page's order, so the result is a useful match when the
// identifiers are sorted.
int TQSFicheParametrageQuarn::LigneRecherche(const QString& ATexte) const {
  TOptionsWrapper* page = PageChoisie();
  const int nombre = page ? page->NbOptions() : 0;
  for (int numero = 0; numero < nombre; ++numero)
    if (ComparerTextes(page->StrIdentifiant(numero), ATexte) >= 0) return numero + 1;
  return nombre + 1;
}

// Shares the unused viewport width by weight and never narrows a column. With the initial widths
// (590 in total) and a viewport of 690, 100 pixels remain: the first three columns get 33, 22 and
// 22, and the last one 23. The columns then fill the viewport exactly, so a further call at the
// same size changes nothing.
void TQSFicheParametrageQuarn::ElargirColonnes() {
  using namespace FicheParametrage;
  int total = 0;
  for (int colonne = 0; colonne < int(ColonnesFiche.size()); ++colonne) total += FListeParam->columnWidth(colonne);
  const int reste = FListeParam->viewport()->width() - total;
  if (reste <= 0) return;
  int poidsTotal = 0;
  for (const ColonneFiche& c : ColonnesFiche) poidsTotal += c.Poids;
  int donne = 0;
  for (int colonne = 0; colonne < int(ColonnesFiche.size()); ++colonne) {
    // The last column takes what the rounding left.
    const int part = colonne + 1 == int(ColonnesFiche.size())
                         ? reste - donne
                         : reste * ColonnesFiche[std::size_t(colonne)].Poids / poidsTotal;
    donne += part;
    FListeParam->setColumnWidth(colonne, FListeParam->columnWidth(colonne) + part);
  }
}

bool TQSFicheParametrageQuarn::eventFilter(QObject* AObjet, QEvent* AEvenement) {
  if (AObjet == FListeParam->viewport() && AEvenement->type() == QEvent::Resize) ElargirColonnes();
  // The event is passed on whatever happened above, so the viewport still handles its own resize.
  return QDialog::eventFilter(AObjet, AEvenement);
}

// Runs once per show. Closing a visible dialog goes through closeEvent, whose base version calls
// reject and thus done, so both overrides reach this method; the flag makes the second call
// return.
void TQSFicheParametrageQuarn::MemoriserLargeurs() {
  if (FLargeursMemorisees) return;
  FLargeursMemorisees = true;
  std::array<int, 4>& largeurs = FicheParametrage::LargeursFiche();
  for (int colonne = 0; colonne < int(largeurs.size()); ++colonne)
    largeurs[std::size_t(colonne)] = FListeParam->columnWidth(colonne);
  // For a maximised window the normal geometry is saved beside the maximised flag, so that
  // restoring it later gives back a sensible size; geometry() serves when there is no valid normal
  // one.
  EnregistrerPlacementFenetre(
      TypeFenetre{FicheParametrage::NomPlacementFiche, normalGeometry().isValid() ? normalGeometry() : geometry(),
                  isMaximized()},
      {}, QString());
}

void TQSFicheParametrageQuarn::closeEvent(QCloseEvent* AEvenement) {
  MemoriserLargeurs();
  QDialog::closeEvent(AEvenement);
}

// accept and reject end here without necessarily passing through closeEvent, so the widths and the
// placement are saved here as well, before the base class hides the window.
void TQSFicheParametrageQuarn::done(int AResultat) {
  MemoriserLargeurs();
  QDialog::done(AResultat);
}

void TQSFicheParametrageQuarn::Demonstration() {
  // The sample page lives on the stack, apart from FPages, so the demonstration does not touch the
  // options being configured.
  TOptionsWrapperTest page(QStringLiteral("Test"));
  page.Initialiser();
  if (page.Editer(FicheParametrage_RS_JeuxDeTests(), false) == QDialog::Accepted) page.Valider();
}

// The window has no parent, so the caller must free it unless it switches it to immediate mode,
// where closing deletes it.
TQSFicheParametrageQuarn* CreerFicheParametrage(const QString& ATitre, bool ADemoVisible) {
  auto* fiche = new TQSFicheParametrageQuarn();
  fiche->setWindowTitle(ATitre);
  fiche->BtnDemo()->setVisible(ADemoVisible);
  return fiche;
}

// Returns a modeless window that deletes itself when closed, so the pointer must not be used after
// that. The pages are added before show(), because showing fills the combo box from them.
TQSFicheParametrageQuarn* AfficherFicheParametrage(std::vector<std::unique_ptr<TOptionsWrapper>> APages,
                                                   const QString& ATitre, bool ADemoVisible) {
  TQSFicheParametrageQuarn* fiche = CreerFicheParametrage(ATitre, ADemoVisible);
  fiche->PasserEnModeImmediat();
  // From here the window owns the pages.
  for (std::unique_ptr<TOptionsWrapper>& page : APages) fiche->AjouterPage(page.release());
  fiche->show();
  return fiche;
}

}  // namespace ks
