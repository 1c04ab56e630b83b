// Menu entries built from an action list, and small pieces the screens use.
//
// ConstruireMenu adds one entry per action of a list to a menu, grouped in
// sub-menus by the actions' categories: "Menu/Outils<3>/Export" puts the
// action under Outils (image 3), then Export; the first part names the menu
// and makes nothing; a category without "/" puts the action straight in the
// menu. A sub-menu is driven by a THackedAction that shows it only while one
// of its entries is visible. An optional separator goes first, never into
// an empty menu nor after another separator.
//
// TGraphicPanel leaves its whole drawing to its owner (OnPaint with its
// canvas). ModifierCheckedSansEvenement and ModifierEtatSansEvenement change
// a skinned radio button or check box without firing its OnClick.
//
// Threads: the interface thread. Ownership: the entries belong to the menu
// they are built in, the sub-menus' actions to the action list.
#pragma once

#include <QAction>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "ecran/controles/MenuContextuel.h"

class QMenu;

namespace ks {

class TCanvas;
class TQSMenuItem;
class TQSSkinCheckBox;
class TQSSkinRadioButton;

// An action of an action list: its category and image, and the update the
// menus ask for before they show it.
class TActionMenu : public QAction {
 public:
  explicit TActionMenu(const QString& ACaption = QString(), QObject* AParent = nullptr);
  const QString& Category() const { return FCategory; }
  void SetCategory(const QString& ACategory) { FCategory = ACategory; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int AIndex);
  // OnUpdate, where the owner sets the action's state.
  virtual void Update();
  std::function<void(TActionMenu* ASender)> OnUpdate;

 private:
  QString FCategory;
  int FImageIndex = -1;
};

// The actions in their order (owned) and their pictures (not owned).
class TListeActions : public QObject {
 public:
  explicit TListeActions(QObject* AParent = nullptr) : QObject(AParent) {}
  // AAction is taken.
  TActionMenu* Ajouter(TActionMenu* AAction);
  const std::vector<TActionMenu*>& Actions() const { return FActions; }
  TListeImagesMenu* Images() const { return FImages; }
  void SetImages(TListeImagesMenu* AImages) { FImages = AImages; }

 private:
  std::vector<TActionMenu*> FActions;
  TListeImagesMenu* FImages = nullptr;
};

// The entry of an action: its caption, state and image follow the action; a
// click runs it.
class TQSMenuItem : public TMenuItem {
 public:
  explicit TQSMenuItem(const QString& ACaption = QString(), QObject* AParent = nullptr);
  bool MenuContextuel() const { return FMenuContextuel; }
  void SetMenuContextuel(bool AValeur) { FMenuContextuel = AValeur; }
  TActionMenu* Action() const { return FAction; }
  void SetAction(TActionMenu* AAction);

 private:
  void Synchroniser();
  bool FMenuContextuel = false;
  TActionMenu* FAction = nullptr;
};

// The action of a sub-menu: visible only while one of its entries is.
class THackedAction : public TActionMenu {
 public:
  using TActionMenu::TActionMenu;
  TQSMenuItem* MenuItem() const { return FMenuItem; }
  void SetMenuItem(TQSMenuItem* AMenuItem) { FMenuItem = AMenuItem; }
  // Hidden, then visible at the first visible entry (each updated first);
  // true then. False without a sub-menu or with no visible entry.
  bool MettreAJourVisibilite();
  // A hidden sub-menu looks again; a visible one stays so.
  void Update() override;

 private:
  TQSMenuItem* FMenuItem = nullptr;
};

class TUtilAffichageListeActions : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TUtilAffichageListeActions, TClasseNonInstanciable)
 public:
  struct TypeInfoCategorie {
    QString FTitre;
    int FIndiceImage = -1;
  };
  // The list's pictures become the menu's when it has none.
  static void AjouterListeImage(TListeImagesMenu* AListeImages, QMenu* AMenuPere);
  // The entries of AListeActions added to AMenuPere (above); the number of
  // entries AMenuPere itself gained (separator and sub-menus included).
  static int ConstruireMenu(TListeActions& AListeActions, QMenu* AMenuPere, bool AAvecSeparateur);
  // A "-" at APosition (appended when it is the last position) unless the
  // entry there (before it otherwise) is one already or there is none.
  static bool AjouterSeparateur(QMenu* AMenuPere, int APosition);
  // The menu that receives an action of ACategorie, its sub-menus made.
  static QMenu* SousMenuDeCategorie(TListeActions& AListeActions, const QString& ACategorie, int APosition,
                                    QMenu* AMenuPere);
  // The levels after the first part; empty without "/".
  static std::vector<TypeInfoCategorie> DecouperCategorie(const QString& ACategorie);
  // ATitre cut at its first "<"; the number between "<" and the last
  // character, -1 when there is none or it is no integer.
  static int ExtraireIndiceImage(QString& ATitre);
};

// A panel whose drawing is its owner's: OnPaint with the panel, its canvas
// valid during the call; no bevel, no caption.
class TGraphicPanel : public QWidget {
 public:
  explicit TGraphicPanel(QWidget* AParent = nullptr) : QWidget(AParent) {}
  TCanvas* Canvas() const { return FCanvas; }
  std::function<void(TGraphicPanel* ASender)> OnPaint;

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;

 private:
  TCanvas* FCanvas = nullptr;
};

// Checked set with OnClick detached, then given back.
void ModifierCheckedSansEvenement(TQSSkinRadioButton* ABouton, bool AValeur);
// State cbChecked or cbUnchecked with OnClick detached, then given back.
void ModifierEtatSansEvenement(TQSSkinCheckBox* ACase, bool AValeur);

}  // namespace ks
