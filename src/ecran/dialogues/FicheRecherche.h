// The search tool (TFicheSmartSearch): a small skinned rounded window,
// "Outil de recherche", around one search-as-you-type edit, run modally
// through ExecuterModal by ExecuterRecherche with the caller's candidates.
//
// The window: client area 533 × 26 (at least 100 × 60), centred on the
// screen, only the closing button in its band, the edit filling the client
// area within 3 pixels (Arial 14 pixels, black; matches 20 high, 4 at a
// time). The band's picture is the first sixth of the strip
// "SystemeRechercher". The first mouse press in the edit empties it (the
// prompt goes) without filtering. Enter anywhere in the window closes it with
// mrOk, Escape with mrCancel (the window sees the keys before the edit; the
// drop-down is a window of its own, where Enter chooses a match).
//
// Threads: the interface thread. Ownership: ExecuterRecherche frees its window.
#pragma once

#include <QRect>
#include <QString>
#include <memory>
#include <optional>

#include "ecran/controles/FormeArrondie.h"
#include "ecran/controles/ResultatModal.h"
#include "ecran/listes/skinnee/RechercheIntelligente.h"

namespace ks {

class TBitmap;

struct TSmartSearchSettings {
  QString FCaption;
  QString FInitText;
  TNotifyEventControle FOnItemSelected;
  TDropDownDrawItemEvent FOnDropDownDrawItem;
  int32_t FDropDownItemHeight = 0;
  int32_t FDropDownCount = 0;
};

// Every field empty or zero, then the caption "Outil de recherche" and the
// prompt "<Taper ici les mots de votre recherche >".
void InitialiserParametresRecherche(TSmartSearchSettings& ASettings);

class TFicheSmartSearch : public TQSSkinFormArrondie, public IResultatModal {
 public:
  explicit TFicheSmartSearch(QWidget* AParent = nullptr);
  ~TFicheSmartSearch() override;

  TQSbsSkinSmartSearch* SmartSearch() const { return FSmartSearch; }
  bool PremierClic() const { return FPremierClic; }

  int ModalResult() const override { return FModalResult; }
  void SetModalResult(int AValeur) override { FModalResult = AValeur; }

  // The window made by the skin manager, set from ASettings, given AItems
  // and the bounds ARect, run modally; AResultat the chosen match on mrOk,
  // else empty and nil. Answers the modal result.
  static int ExecuterRecherche(const TSmartSearchSettings& ASettings, const TListeStringItems& AItems,
                               const QRect& ARect, TStringItem& AResultat);

 protected:
  bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;
  void showEvent(QShowEvent* AEvenement) override;

 private:
  void FicheSmartSearchCreate();
  void OnSmartSearchMouseDown();

  TQSbsSkinSmartSearch* FSmartSearch = nullptr;
  std::unique_ptr<TBitmap> FImageTitre;
  bool FPremierClic = false;
  int FModalResult = 0;
  std::optional<QRect> FBornes;
};

}  // namespace ks
