// The option editor: a window that shows one or more options pages
// (core/application/OptionsWrapper.h) as a four-column list (identifier,
// description, type, value; a value that differs from its default in bold),
// lets the user edit each option in place (a Boolean is inverted at once),
// restore defaults, and save or delete the page's file.
//
// Two modes. Immediate (AfficherFicheParametrage, the debug options command):
// every accepted edit reaches the program's variables at once (Valider), the
// window is not waited for, it owns its pages and frees itself and them when
// closed, "Annuler" is hidden and "Ok" reads "Fermer". Waiting
// (TOptionsWrapperTest::Editer): edits stay in the page until the caller runs
// Valider on the OK result.
//
// The column widths live as long as the process: each closing window keeps
// its widths and the next window starts from them.
//
// The value-entry dialog of the lists is not part of this layer: a program
// installs it with DefinirDialogueSaisieValeur; without one, an option other
// than a Boolean is not edited.
//
// Threads: the interface thread.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/Interface.h"

class QComboBox;
class QMenu;
class QPushButton;
class QTableWidget;
class QWidget;

namespace ks {

class TOptionsWrapper;
class TypeListeString;
struct IOptionSaisiesDiverses;
struct TypeValeurProp;

// The value-entry dialog: edits AValeur (left as it is unless validated)
// under ATitre, AMinEnum and ANoms naming the values of an enumeration or a
// set, over AParent; True when the user validated.
using TDialogueSaisieValeur = std::function<bool(TypeValeurProp& AValeur, const QString& ATitre, int32_t AMinEnum,
                                                 const TypeListeString& ANoms, QWidget* AParent)>;
// Installs the value-entry dialog (an empty function removes it).
void DefinirDialogueSaisieValeur(TDialogueSaisieValeur ADialogue);

// What the window asks of the value-entry dialog: Boolean, sub-tree and blob
// values are not editable here and answer False; any other value goes to the
// installed dialog (False without one), and takes what it validated.
bool SaisirValeurProp(TypeValeurProp& AValeur, const QString& ATitre, int32_t AMinEnum, const TypeListeString& ANoms,
                      QWidget* AParent);

class TQSFicheParametrageQuarn : public QDialog {
 public:
  // The column widths a new window starts from: colProp, colDesc, colType,
  // colVal.
  static std::array<int, 4> LargeursColonnes();

  explicit TQSFicheParametrageQuarn(QWidget* AParent = nullptr);
  ~TQSFicheParametrageQuarn() override;

  // The page's value entry becomes the window's, and the page is appended.
  // The window does not own it (unless in immediate mode).
  void AjouterPage(TOptionsWrapper* APage);
  // Immediate mode: edits reach the variables at once, the window frees
  // itself and its pages when closed.
  void PasserEnModeImmediat();
  bool ModeImmediat() const { return FModeImmediat; }

  // The page chosen in the page chooser (nullptr before the window shows).
  TOptionsWrapper* PageChoisie() const;
  // Chooses page AIndex and shows it afresh.
  void ChoisirPage(int AIndex);
  // Shows the chosen page again from its variables (Initialiser).
  void ChangerPage();
  // Edits option ANumero (0-based) of the chosen page, then in immediate mode
  // applies the page; the row is repainted.
  void EditerLigne(int ANumero);
  // Every option of the chosen page (or those of ANumeros) back to its
  // default, then in immediate mode the page is applied.
  void ValeursParDefaut();
  void ValeursParDefaut(const std::vector<int>& ANumeros);
  // The 1-based row (below the header row) of the first option whose path
  // does not sort before ATexte (case ignored, the user's collation), or the
  // row after the last when every path sorts before it.
  int LigneRecherche(const QString& ATexte) const;
  // Shares the room left in the list among the columns (weights 3, 2, 2, 2).
  void ElargirColonnes();

  QTableWidget* ListeParam() const { return FListeParam; }
  QComboBox* ComboOptions() const { return FComboOptions; }
  QWidget* PanelChoix() const { return FPanelChoix; }
  QPushButton* BtnFermer() const { return FBtnFermer; }
  QPushButton* BtnAnnuler() const { return FBtnAnnuler; }
  QPushButton* BtnDemo() const { return FBtnDemo; }
  IOptionSaisiesDiverses* SaisieValeurs() const;

 protected:
  void showEvent(QShowEvent* AEvenement) override;
  void closeEvent(QCloseEvent* AEvenement) override;
  void done(int AResultat) override;
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

 private:
  // Fills row ANumero of the list from the chosen page.
  void RemplirLigne(int ANumero);
  void RemplirListe();
  void MemoriserLargeurs();
  void Demonstration();

  std::vector<TOptionsWrapper*> FPages;
  bool FModeImmediat = false;
  bool FLargeursMemorisees = false;
  Ptr<IOptionSaisiesDiverses> FSaisieValeurs;

  QTableWidget* FListeParam = nullptr;
  QComboBox* FComboOptions = nullptr;
  QWidget* FPanelChoix = nullptr;
  QPushButton* FBtnFermer = nullptr;
  QPushButton* FBtnAnnuler = nullptr;
  QPushButton* FBtnDemo = nullptr;
  QMenu* FPopUpListe = nullptr;
};

// A new window captioned ATitre, its demonstration button shown or hidden.
// The caller owns it (a parentless QWidget).
TQSFicheParametrageQuarn* CreerFicheParametrage(const QString& ATitre, bool ADemoVisible);

// Shows APages in a new window in immediate mode, without waiting; the window
// owns the pages and frees itself and them when closed. Answers the window.
TQSFicheParametrageQuarn* AfficherFicheParametrage(std::vector<std::unique_ptr<TOptionsWrapper>> APages,
                                                   const QString& ATitre, bool ADemoVisible);

}  // namespace ks
