/*
 * Shows a waiting window with a gauge while long work runs, and asks the user about base files
 * through messages and file dialogs. The progress object keeps the raw bounds, value and options.
 * Its setters store first and then redraw the gauge from those fields, so the work may set them in
 * any order. The interrupt button only raises a flag, which the next showing clears. The file
 * dialogs run modally and change the caller's file name only when the user accepts.
 */
#include "ecran/GestionFichierAppGraphique.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstdint>

#include "core/application/MessagesSimples.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "ecran/dialogues/ExecutionModale.h"
#include "model/conteneurs/Conteneurs.h"

namespace ks {

KS_CHAINE_RESSOURCE(GestionFichierAppGraphique, VeuillezPatienter, "Veuillez patienter.")
KS_CHAINE_RESSOURCE(GestionFichierAppGraphique, Interrompre, "&Interrompre")
KS_CHAINE_RESSOURCE(GestionFichierAppGraphique, Bases, "Bases")

namespace {

// The waiting window itself: a request to close it is refused.
class TFenetrePatience : public QWidget {
 public:
  TFenetrePatience() : QWidget(nullptr, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {}

 protected:
  // Hiding or deleting the window sends no close event, so Masquer and the deleter still work.
  void closeEvent(QCloseEvent* AEvenement) override { AEvenement->ignore(); }
};

constexpr int cLargeurTexte = 316;

}  // namespace

// ---------------------------------------------------------------------------

void TProgressionFenetre::TSupprimeur::operator()(QWidget* AFenetre) const {
  // Hidden first, so that the windows it blocked are given back at once.
  AFenetre->hide();
  delete AFenetre;
}

// The window is built hidden, and Afficher shows it. AppliquerOptions and Rafraichir come last
// because they use the child widgets made here.
TProgressionFenetre::TProgressionFenetre(const QString& ATexte, uint8_t AOptions)
    : TObjetInterfacable(true), FFenetre(new TFenetrePatience), FOptions(AOptions) {
  QWidget& fenetre = *FFenetre;
  fenetre.setWindowModality(Qt::ApplicationModal);
  QFont police(QStringLiteral("Arial"));
  police.setPointSize(9);
  fenetre.setFont(police);
  fenetre.setMinimumSize(400, 80);
  fenetre.setAutoFillBackground(true);

  FTexte = new QLabel(ATexte, &fenetre);
  FTexteSecondaire = new QLabel(&fenetre);
  // With a fixed width and word wrap, a longer text grows in height, which is why the text setters
  // resize the window.
  for (QLabel* texte : {FTexte, FTexteSecondaire}) {
    texte->setWordWrap(true);
    texte->setFixedWidth(cLargeurTexte);
  }
  FBarre = new QProgressBar(&fenetre);
  FBarre->setFixedWidth(cLargeurTexte);
  auto* patienter = new QLabel(GestionFichierAppGraphique_RS_VeuillezPatienter(), &fenetre);
  FBouton = new QPushButton(GestionFichierAppGraphique_RS_Interrompre(), &fenetre);
  // The click stops nothing by itself: the running work has to read the flag, and must let events
  // be processed for the click to arrive.
  QObject::connect(FBouton, &QPushButton::clicked, [this] { FInterrompu = true; });

  auto* colonne = new QVBoxLayout(&fenetre);
  colonne->setContentsMargins(12, 8, 12, 8);
  colonne->addWidget(FTexte);
  colonne->addWidget(FTexteSecondaire);
  colonne->addWidget(FBarre);
  auto* bas = new QHBoxLayout;
  bas->addWidget(patienter);
  bas->addStretch();
  bas->addWidget(FBouton);
  colonne->addLayout(bas);

  AppliquerOptions();
  Rafraichir();
}

void TProgressionFenetre::AppliquerOptions() {
  FTexteSecondaire->setVisible(Option(TQSPatienceOption::QSPOInfoSecondaire));
  FBouton->setVisible(Option(TQSPatienceOption::QSPOAvecInterruption));
  const bool chiffre = Option(TQSPatienceOption::QSPOChiffreProgression);
  const bool pourcentage = Option(TQSPatienceOption::QSPOPourcentageProgression);
  // The endless gauge wins over both text options, as it has no figure to show.
  FBarre->setTextVisible(!Option(TQSPatienceOption::QSPOInfinie) && (chiffre || pourcentage));
  // The figure wins when both options are set: 30 on a range of 0 to 120 reads "30", otherwise
  // "25%".
  FBarre->setFormat(chiffre ? QStringLiteral("%v") : QStringLiteral("%p%"));
  // Hidden widgets take no room in the layout, so the size follows the options.
  FFenetre->adjustSize();
}

void TProgressionFenetre::Rafraichir() {
  if (Option(TQSPatienceOption::QSPOInfinie)) {
    // An endless gauge: Qt's busy bar.
    FBarre->setRange(0, 0);
    return;
  }
  // The bar's range is an int: larger bounds are scaled down together.
  uint32_t diviseur = 1;
  while (FMax / diviseur > uint32_t(INT32_MAX)) diviseur *= 2;
  // Keeps the range from being inverted, and std::clamp below needs its low bound not above the
  // high one. FMin 50 with FMax 20 gives 20 to 20.
  const uint32_t min = std::min(FMin, FMax);
  // FMax 3000000000 gives a divisor of 2 and an upper bound of 1500000000; even the largest
  // uint32_t needs no more than 2.
  FBarre->setRange(int(min / diviseur), int(FMax / diviseur));
  // Set after the range, because QProgressBar ignores a value outside its current one. Only the
  // display is clamped: 50 under a maximum of 10 shows 10, then 50 once the maximum becomes 100.
  FBarre->setValue(int(std::clamp(FValeur, min, FMax) / diviseur));
}

void TProgressionFenetre::ChangeTitre(const QString& ATexte) {
  FTexte->setText(ATexte);
  FFenetre->adjustSize();
}

void TProgressionFenetre::SetTexteInfoProgression(const QString& ATexte) {
  FTexteSecondaire->setText(ATexte);
  FFenetre->adjustSize();
}

void TProgressionFenetre::SetValeur(uint32_t AValeur) {
  FValeur = AValeur;
  Rafraichir();
}

void TProgressionFenetre::SetValeurMin(uint32_t AValeur) {
  FMin = AValeur;
  Rafraichir();
}

void TProgressionFenetre::SetValeurMax(uint32_t AValeur) {
  FMax = AValeur;
  Rafraichir();
}

void TProgressionFenetre::SetOptions(uint8_t AOptions) {
  FOptions = AOptions;
  AppliquerOptions();
  Rafraichir();
}

bool TProgressionFenetre::GetVisible() { return FFenetre->isVisible(); }

void TProgressionFenetre::Afficher() {
  // Without this, a click from an earlier showing would interrupt the new work at once.
  FInterrompu = false;
  FFenetre->show();
  FFenetre->raise();
}

void TProgressionFenetre::Masquer() { FFenetre->hide(); }

// ---------------------------------------------------------------------------

QString TIHMGestionFichierAppGraphique::FiltreBases(const QString& AExtension) {
  // The extension carries its dot: ".abc" gives "Bases (*.abc)".
  return QStringLiteral("%1 (*%2)").arg(GestionFichierAppGraphique_RS_Bases(), AExtension);
}

void TIHMGestionFichierAppGraphique::CreerProgression(const QString& ATexte, uint8_t AOptions,
                                                      Ptr<IProgression>& AProgression) {
  AProgression = Nouveau<TProgressionFenetre>(ATexte, AOptions);
}

bool TIHMGestionFichierAppGraphique::GererException(const Exception& AException) {
  AfficherInformation(MessageExceptionGestionFichier(AException), QString());
  return true;
}

void TIHMGestionFichierAppGraphique::SignalerErreur(const QString& AMessage, const QString& ATitre) {
  // Leaves before the rank is touched, so push and pop stay paired.
  if (AMessage.isEmpty()) return;
  // The message may be answered while the base utilities work on another
  // base: they see rank 0 until it is closed.
  EmpilerRangBaseCourante();
  // Must follow the push, which keeps the rank to return to. The local object's destructor pops it
  // on leaving, even if the message raises.
  FixerRangBaseCourante(0);
  struct TRestauration {
    ~TRestauration() { DepilerRangBaseCourante(); }
  } restauration;
  AfficherInformation(AMessage, ATitre);
}

bool TIHMGestionFichierAppGraphique::ChoisirFichierAEnregistrer(QString& ANomFichier, const QString& AExtension,
                                                                const QString& ARepertoireInitial,
                                                                const QString& ATitre, uint32_t) {
  QFileDialog dialogue(nullptr, ATitre, ARepertoireInitial, FiltreBases(AExtension));
  // Qt wants this option set before the dialog's other properties.
  dialogue.setOption(QFileDialog::DontUseNativeDialog);
  dialogue.setAcceptMode(QFileDialog::AcceptSave);
  dialogue.setFileMode(QFileDialog::AnyFile);
  dialogue.setDefaultSuffix(AExtension.mid(1));
  // Only the file name is taken, so the dialog stays in ARepertoireInitial whatever folder
  // ANomFichier had.
  if (!ANomFichier.isEmpty()) dialogue.selectFile(QFileInfo(ANomFichier).fileName());
  if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
  ANomFichier = dialogue.selectedFiles().constFirst();
  return true;
}

bool TIHMGestionFichierAppGraphique::ChoisirFichierAOuvrir(QString& ANomFichier, const QString& AExtension,
                                                           const QString&, const QString& ATitre, uint32_t) {
  // Here the starting folder comes from the name passed in; an empty name leaves the choice to Qt.
  const QString dossier = ANomFichier.isEmpty() ? QString() : QFileInfo(ANomFichier).absolutePath();
  QFileDialog dialogue(nullptr, ATitre, dossier, FiltreBases(AExtension));
  dialogue.setOption(QFileDialog::DontUseNativeDialog);
  dialogue.setAcceptMode(QFileDialog::AcceptOpen);
  dialogue.setFileMode(QFileDialog::ExistingFile);
  dialogue.setDefaultSuffix(AExtension.mid(1, 3));
  if (ExecuterModal(dialogue) != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return false;
  ANomFichier = dialogue.selectedFiles().constFirst();
  return true;
}

KS_CLASSE_DEFINIE(TProgressionFenetre)
KS_CLASSE_DEFINIE(TIHMGestionFichierAppGraphique)

}  // namespace ks
