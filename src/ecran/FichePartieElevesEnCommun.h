// The students-in-common screen: when students shared by two linked parts
// have courses at the same time, this modal window lists the pairs of parts
// under their promotion (left), the students of the selected pair with their
// membership of each part (right), and lets the user untick a student from
// one part or take a manual link away (a click in the link cell; a second
// click gives it back). "Valider" applies the choices and takes the courses
// still in conflict off the timetable; "Annuler" or the close button apply
// nothing.
//
// The window is the widgets over TModeleFicheElevesEnCommun
// (placement/conformite/): every event asks the model and the lists are
// refilled from it; the modal run is the dialog's exec(). A refused
// validation keeps the window open and shows the refusal (nothing changed).
//
// The six pictures (the five link icons and the tick) are drawn by the
// program (ImageElevesEnCommun), named as the resources they stand for.
//
// Threads: the interface thread. Ownership: the window borrows the data
// object, which the conformity routine frees after the run; the caller owns
// the window (MettreEnConformiteElevesEnCommunAvecFiche makes and frees one).
#pragma once

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <cstdint>
#include <span>

#include "placement/conformite/ModeleFicheElevesEnCommun.h"

class QLabel;
class QPainter;
class QPushButton;
class QRect;
class QTableWidget;
class QWidget;

namespace ks {

class TBaseXiKS;

// The columns of the two lists, by name.
inline constexpr int cColPartie1 = 0;  // "ColPartie1"
inline constexpr int cColLien = 1;     // "ColLien"
inline constexpr int cColPartie2 = 2;  // "ColPartie2"
inline constexpr int cColEleveEnCommun = 0;    // "ColEleveEnCommun"
inline constexpr int cColPresencePartie1 = 1;  // "ColPresencePartie1"
inline constexpr int cColPresencePartie2 = 2;  // "ColPresencePartie2"

// The item role that carries the name of the picture a cell shows ("" for none).
inline constexpr int cRoleImageElevesEnCommun = 0x0101;  // Qt::UserRole + 1

// The picture of that name ("LienAutoNoir", "LienAutoGris", "LienManuel",
// "LienManuel+AutoNoir", "LienManuel+AutoGris", "COCHEVERTE"); a null one
// for another name.
QPixmap ImageElevesEnCommun(const QString& ANom);

// Draws the names and colours of ANoms in one cell (the promotion between
// chevrons, the partition, the part's name, colour swatches, as AOptions
// say), aligned left or right. ARect's left moves past the last text drawn.
void DessinerNomsEtCouleurs(QPainter& APeintre, QRect& ARect, const TypeParametresAffichage& AOptions,
                            bool AAlignementDroite, std::span<const TypeNomEtCouleurPromo> ANoms);
// The width those names and colours take.
int LargeurNomsEtCouleurs(const QPainter& APeintre, const TypeParametresAffichage& AOptions,
                          std::span<const TypeNomEtCouleurPromo> ANoms);

// A small window that asks the user to wait ("Traitement en cours..." unless
// given another text).
class TFenetreAttenteEcran : public IFenetreAttenteConformite {
 public:
  explicit TFenetreAttenteEcran(const QString& ATexte = {});
  ~TFenetreAttenteEcran();
  TFenetreAttenteEcran(const TFenetreAttenteEcran&) = delete;
  TFenetreAttenteEcran& operator=(const TFenetreAttenteEcran&) = delete;
  void Afficher() override;
  void Masquer() override;
  QWidget* Fenetre() const { return FFenetre; }

 private:
  QWidget* FFenetre;
};

class TFichePartieElevesEnCommun : public QDialog, public IFicheElevesEnCommuns {
 public:
  explicit TFichePartieElevesEnCommun(QWidget* AParent = nullptr);
  ~TFichePartieElevesEnCommun() override;

  // Selects the first pair, shows the window modally, fills AResultat.
  void AfficherMiseEnConformite(TypeResultMiseEnConformite& AResultat) override;
  void SetDonneesElevesEnCommun(TDonneesEleveEnCommunPourAffichage* ADonnees) override;
  TModeleFicheElevesEnCommun& Modele() { return FModele; }

  // The pair list again from the model (its lines, cells, selection).
  void InitialiserAffichageListeDePartiesEleveEnCommun();
  // The student list of the selected pair, or the "no selection" label.
  void InitialiserAffichageListeEleveEnCommun();
  // The hint of a cell of the pair list (line and column from 0): the
  // part's whole label when it nearly fills its column; empty otherwise.
  QString HintListeDeParties(int ALigne, int AColonne) const;

  QTableWidget* ListeDeParties() const { return FListeDeParties; }
  QTableWidget* ListeEleves() const { return FListeEleves; }
  QLabel* TitreEleveConcerne() const { return FTitreEleveConcerne; }
  QWidget* PanelListeEleves() const { return FPanelListeEleves; }
  QLabel* LabelAucuneSelection() const { return FLabelAucuneSelection; }
  QPushButton* BoutonValider() const { return FBoutonValider; }
  QPushButton* BoutonAnnuler() const { return FBoutonAnnuler; }

 protected:
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

 private:
  void BoutonValiderClick();
  void ListeDePartiesSurSelection();
  void ListeDePartiesSurClic(int ALigne, int AColonne);
  void ListeElevesSurClic(int ALigne, int AColonne);
  // After an edit: both lists repainted from the model, selection kept.
  void ListeElevesSurTerminerEdition();
  void RemplirLigneDePartie(int ALigne);
  void RemplirLigneEleve(int ALigne);

  TModeleFicheElevesEnCommun FModele;
  bool FRemplissage = false;  // the lists are being refilled: their signals are ours
  QTableWidget* FListeDeParties = nullptr;
  QTableWidget* FListeEleves = nullptr;
  QLabel* FTitreEleveConcerne = nullptr;
  QWidget* FPanelListeEleves = nullptr;
  QLabel* FLabelAucuneSelection = nullptr;
  QPushButton* FBoutonValider = nullptr;
  QPushButton* FBoutonAnnuler = nullptr;
};

// Runs the conformity with a new screen (freed after); true when conflicts
// were found.
bool MettreEnConformiteElevesEnCommunAvecFiche(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                               bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                               TypeResultMiseEnConformite& AResultat);
// The same, then the summary; AModifie tells whether something changed.
// True unless the user cancelled.
bool MettreEnConformiteElevesEnCommunAvecBilan(TBaseXiKS& ABaseXi, std::span<const uint32_t> ATabClasses,
                                               bool AUniquementPromoDuTableau, bool AUniquementLiensAuto,
                                               bool& AModifie);

}  // namespace ks
