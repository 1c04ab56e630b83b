// The skinned memo: a multi-line text field without frame or scroll bars of
// its own, framed by the program's rounded contour (radius 2, four corners,
// border 1 in $B3B3B3), whose vertical scroll bar is a separate skinned bar
// placed beside it and kept in step with the text: shown only while the
// lines do not all fit (visible lines = the client height div the height of
// "Wq"). One wheel notch scrolls one line. Its context menu is the text
// fields' (MenuEdition.h), built at each right click and given to OnPopup
// before it shows.
//
// Threads: the interface thread. Ownership: the memo owns its outline, skin
// companion and last menu; the scroll bar is not owned.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QRegion>
#include <functional>
#include <memory>

#include "ecran/skin/Arrondi.h"
#include "ecran/skin/Skinnable.h"

namespace ks {

class TQSbsSkinScrollBar;
class TQSSkinPopupMenu;

class TQSSkinMemo : public QPlainTextEdit,
                    public TSkinnableParCompagnon<TQSCustomSkinnable>,
                    public TArrondissableParObjet<> {
 public:
  explicit TQSSkinMemo(QWidget* AParent = nullptr);
  ~TQSSkinMemo() override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  TQSCustomArrondi* ArrondiDuControle() const override { return FArrondi.get(); }
  TQSCustomArrondi* Arrondi() const { return FArrondi.get(); }

  TQSbsSkinScrollBar* VScrollBar() const;
  // The bar (not owned; nil: none) reset, bound to the memo and put in step.
  void SetVScrollBar(TQSbsSkinScrollBar* ABarre);
  // The lines that fit, the lines of the text, the first one shown.
  int LignesVisibles() const;
  int NombreLignes() const;
  int PremiereLigneVisible() const;
  // The bar put in step with the text (above).
  void MettreEnPhase();

  // The menu of a right click, built anew; also what the last click built.
  TQSSkinPopupMenu* ConstruireMenuContextuel();
  TQSSkinPopupMenu* MenuContextuel() const { return FMenu; }
  std::function<void(TQSSkinPopupMenu* ASender)> OnPopup;

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void resizeEvent(QResizeEvent* AEvenement) override;
  void showEvent(QShowEvent* AEvenement) override;
  void hideEvent(QHideEvent* AEvenement) override;
  void wheelEvent(QWheelEvent* AEvenement) override;
  void contextMenuEvent(QContextMenuEvent* AEvenement) override;

 private:
  std::unique_ptr<TQSCustomArrondi> FArrondi;
  QRegion FRegion;
  QPointer<TQSbsSkinScrollBar> FVScrollBar;
  TQSSkinPopupMenu* FMenu = nullptr;
  bool FPeutAnnuler = false;
};

}  // namespace ks
