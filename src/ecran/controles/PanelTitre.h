// Title panels: the coloured caption band of a window or of a section, a
// rounded panel holding a caption (TEllipsisLabel), an optional 18 × 18
// picture at the left and a row of 18 × 18 flat image buttons at the right.
//
// Layout (Disposer, at each change of size, caption or buttons): from the
// right edge, each present button at X - 26 (8 pixels apart): close, full
// screen, maximise and restore (one place, one of them visible), settings,
// help, pin, contact, photo, assistant, the course toggle, then the visible
// custom buttons in their order. The picture at 8, the caption 8 after it,
// as wide as the space left of the buttons (word-wrapped when there is no
// button). A caption that does not fit in the whole width overflows: the
// buttons go under it (Top = caption height + 8) and the band grows. With
// VertAutoSize or an overflow the height follows the caption (at least 22);
// SurHauteurChange tells the owner the old and the new height. Otherwise the
// vertical places follow VerticalAlignment.
//
// Buttons: a standard button exists while its property is True; a failure
// while making it leaves it absent. Their events fire only while the button
// exists. Help asks the registered IMonsieurBrindel with IdentifiantAide,
// else OnAideClick. The pin and the course toggle are toggles of group 1
// (full screen 5, photo 2, contact 3, assistant 4).
//
// The background is a horizontal gradient (CouleurDebutDegrade to
// CouleurFinDegrade) while Degrade; Loaded (a panel filled from a
// description) switches it off. SetEnabled passes the state to the children.
//
// Skinned: TQSSkinPanelTitre (TT_Principal: CouleurFoncee, gradient to
// CouleurMoyen1, font 3; TT_Secondaire: CouleurMoyen1, flat, font 5) and
// TQSSkinPanelTitreDlg (active: CouleurFoncee, font 3; inactive:
// CouleurMoyen1, font 6 without its colour, the caption in CouleurLight when
// font 6's colour differs), the buttons' pictures from the skin's named
// images when it has them.
//
// Threads: the interface thread. Ownership: the panel owns its buttons, its
// label and its picture.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/objects/Interface.h"
#include "ecran/controles/Hints.h"
#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/Arrondi.h"
#include "ecran/skin/Skinnable.h"
#include "impression/moteur/Canevas.h"
#include "impression/moteur/ImpressionDessin.h"

namespace ks {

class TBitmap;
class TObject;
class THintWindow;
class TMinuterie;
class TQSFlatBoutonImage;
class TQSHintProprietes;

// The help and assistant service of the screens (registered in the
// extension dictionary by the screens that have one).
struct IMonsieurBrindel : virtual IInterface {
  KS_INTERFACE(IMonsieurBrindel, "{5B0E7C14-2D9A-4F63-8E17-A4C6D2F9B380}")
  // Shows the help page AIdentifiant; its dialog's result (0 when nothing).
  virtual int32_t AfficherAide(const QString& AIdentifiant) = 0;
  // The title of the help page AIdentifiant; empty when there is none.
  virtual QString GetTitreAide(const QString& AIdentifiant) = 0;

 protected:
  ~IMonsieurBrindel() = default;
};

// The caption: word-wrapped or not, ending in an ellipsis when it does not fit.
class TEllipsisLabel : public QWidget, public TControleSansFenetre {
 public:
  explicit TEllipsisLabel(QWidget* AParent = nullptr);

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& ACaption);
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool AValeur) { FWordWrap = AValeur; }
  // Each line's place in the label's width (left-justified at creation).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment AValeur);
  // The width of the caption in the font.
  int LargeurTexte() const;
  // With the width fixed: the height of the caption in it (wrapped or not).
  int HauteurTexte() const;
  // Takes the caption's size (its width only when not fixed).
  void AjusterTaille(bool ALargeurFixe);

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;

 private:
  QString FCaption;
  TFont FFont;
  bool FWordWrap = true;
  TAlignment FAlignment = TAlignment::taLeftJustify;
};

enum class TVerticalAlignment : uint8_t { taAlignTop, taAlignBottom, taVerticalCenter };
using TChangementHauteurTitreEvent = std::function<void(QWidget* ASender, int AAncienneHauteur, int ANouvelleHauteur)>;

class TQSCustomPanelTitre : public TQSCustomPanelArrondi,
                            public TControleActivable,
                            public TInterfacesWidget<ITransmetteurActivable> {
 public:
  // The standard buttons, in the order of the layout.
  enum TBouton : uint8_t {
    bFermer,
    bPleinEcran,
    bMaximiser,
    bRestaurer,
    bConfiguration,
    bAide,
    bPunaise,
    bContact,
    bPhoto,
    bAssistant,
    bBasculeCours,
    NombreBoutons
  };

  explicit TQSCustomPanelTitre(QWidget* AParent = nullptr);
  ~TQSCustomPanelTitre() override;

  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }
  TNotifyEventControle GetSurActivationB() override;
  void SetSurActivationB(const TNotifyEventControle& ANotifyEvent) override;
  void MAJActivationDesDescandants(bool AActivation) override;
  // Sets the state, then the children follow.
  void SetEnabled(bool AValeur) override;

  QString CaptionTitre() const;
  void SetCaptionTitre(const QString& ACaption);
  TEllipsisLabel* Libelle() const { return FLibelle; }
  // The picture at the left (copied; nil: none).
  void SetImage(const TBitmap* AImage);
  QWidget* ControleImage() const { return FControleImage; }

  bool BoutonPresent(TBouton ABouton) const;
  TQSFlatBoutonImage* Bouton(TBouton ABouton) const { return FBoutons[ABouton]; }
  void SetBoutonFermer(bool AValeur) { SetBouton(bFermer, AValeur); }
  void SetBoutonPleinEcran(bool AValeur) { SetBouton(bPleinEcran, AValeur); }
  // The maximise and restore pair (present only when both are).
  void SetBoutonMaximiser(bool AValeur);
  bool BoutonMaximiser() const { return FBoutons[bMaximiser] && FBoutons[bRestaurer]; }
  void AfficherBoutonMaximiser(bool AValeur);
  void SetBoutonConfiguration(bool AValeur) { SetBouton(bConfiguration, AValeur); }
  void SetBoutonAide(bool AValeur) { SetBouton(bAide, AValeur); }
  void SetBoutonPunaise(bool AValeur) { SetBouton(bPunaise, AValeur); }
  void SetBoutonContact(bool AValeur) { SetBouton(bContact, AValeur); }
  void SetBoutonPhoto(bool AValeur) { SetBouton(bPhoto, AValeur); }
  void SetBoutonAssistant(bool AValeur) { SetBouton(bAssistant, AValeur); }
  bool BasculeCours() const { return FBoutons[bBasculeCours] != nullptr; }
  void SetBasculeCours(bool AValeur) { SetBouton(bBasculeCours, AValeur); }
  bool AfficherCoursSelection() const { return FAfficherCoursSelection; }
  void SetAfficherCoursSelection(bool AValeur);
  // False without the settings button.
  bool BoutonConfigurationEnabled() const;
  void SetBoutonConfigurationEnabled(bool AValeur);

  // A custom button at APosition (appended when negative or past the end).
  TQSFlatBoutonImage* AjouterBoutonPerso(int APosition, const QString& ANom);
  // An unknown name changes nothing.
  void SupprimerBoutonPerso(const QString& ANom);
  int NombreBoutonsPerso() const { return int(FBoutonsPerso.size()); }

  const QString& IdentifiantAide() const { return FIdentifiantAide; }
  // Also the help button's hint, from IMonsieurBrindel's title when one is registered.
  void SetIdentifiantAide(const QString& AValeur);
  const QString& HintBoutonAide() const { return FHintBoutonAide; }
  void SetHintBoutonAide(const QString& AValeur);
  bool VertAutoSize() const { return FVertAutoSize; }
  void SetVertAutoSize(bool AValeur);
  // The caption's alignment (taCenter without a caption).
  TAlignment Alignment() const;
  void SetAlignment(TAlignment AValeur);
  TVerticalAlignment VerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment AValeur);
  bool Degrade() const { return FDegrade; }
  void SetDegrade(bool AValeur);
  TColor CouleurDebutDegrade() const { return FCouleurDebutDegrade; }
  TColor CouleurFinDegrade() const { return FCouleurFinDegrade; }
  void SetCouleursDegrade(TColor ADebut, TColor AFin);
  // A free slot for the owner (not owned, never read by the panel).
  TObject* Information() const { return FInformation; }
  void SetInformation(TObject* AValeur) { FInformation = AValeur; }
  // The pixels a caption needs: its width + its left + 4.
  int LargeurTitre() const;
  // A panel filled from a description: no gradient.
  void Loaded() { SetDegrade(false); }

  // The child at (X, Y) of the panel (enabled or not); nil when none.
  QWidget* ControleEnPosition(int X, int Y) const;
  // The hover tracking of a band drawn where the hint machinery does not
  // reach: the control at (X, Y) becomes the hovered one (the previous one
  // told it is left, its bubble put away; the new one told it is entered, the
  // show timer started). True when a flat image button was left or entered;
  // False when the hovered control did not change.
  bool SurvolerPoint(int X, int Y);
  // The panel's own bubble; nil when none is shown.
  THintWindow* Bulle() const { return FBulle.get(); }
  // The show delay (the hint pause) and the hide delay (at most 2500 ms).
  static constexpr uint32_t DelaiAffichageBulle = 500;
  static constexpr uint32_t DelaiMasquageBulle = 2500;

  TNotifyEventControle OnFermerClick, OnPleinEcranClick, OnMaximiserClick, OnConfigurationClick, OnAideClick,
      OnPunaiseClick, OnContactClick, OnPhotoClick, OnAssistantClick, OnBasculeCoursClick;
  TChangementHauteurTitreEvent SurHauteurChange;

  // The layout (above).
  virtual void Disposer();

 protected:
  // Loads the picture of a standard button.
  virtual void ChargerImage(TBouton ABouton);
  void Peindre(TCanvas& ACanvas) override;
  void resizeEvent(QResizeEvent* AEvenement) override;

 private:
  void SetBouton(TBouton ABouton, bool AValeur);
  void Cliquer(TBouton ABouton);

  std::unique_ptr<TQSTransmetteurActivation> FTransmetteurActivation;
  TEllipsisLabel* FLibelle = nullptr;
  QWidget* FControleImage = nullptr;
  TQSFlatBoutonImage* FBoutons[NombreBoutons] = {};
  struct TBoutonPerso {
    QString Nom;
    TQSFlatBoutonImage* Bouton;
  };
  std::vector<TBoutonPerso> FBoutonsPerso;
  bool FAfficherCoursSelection = true;
  QString FIdentifiantAide;
  QString FHintBoutonAide;
  bool FVertAutoSize = true;
  TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taAlignTop;
  bool FDegrade = true;
  TColor FCouleurDebutDegrade = 255;
  TColor FCouleurFinDegrade = 32768;
  bool FDisposition = false;
  QWidget* FControleSurvole = nullptr;
  QWidget* FControleSousPoint = nullptr;
  std::unique_ptr<TMinuterie> FTimerAffichage;
  std::unique_ptr<TMinuterie> FTimerMasquage;
  std::unique_ptr<TQSHintProprietes> FProprietesHint;
  std::unique_ptr<THintWindow> FBulle;
  TObject* FInformation = nullptr;

  void AfficherBulle();
  void MasquerBulle();
};

class TQSPanelTitre : public TQSCustomPanelTitre {
 public:
  using TQSCustomPanelTitre::TQSCustomPanelTitre;
};

class TQSSkinCustomPanelTitre : public TQSCustomPanelTitre, public TSkinnableParCompagnon<TQSCustomSkinnable> {
 public:
  explicit TQSSkinCustomPanelTitre(QWidget* AParent = nullptr);
  ~TQSSkinCustomPanelTitre() override;
  HRESULT QueryInterface(const TGUID& IID, void** Obj) override;
  int32_t _AddRef() override { return -1; }
  int32_t _Release() override { return -1; }

 protected:
  // The pictures again from the skin.
  virtual void AppliquerSkin(TQSbsSkinData* ASkinData);
  // The skin's named picture when it has one, else the current one stays.
  void ChargerImage(TBouton ABouton) override;
  void paintEvent(QPaintEvent* AEvenement) override;
  // Copies name, size, colour (with ACouleur) and style of AFont.
  void PrendrePolice(const TFont& AFont, bool ACouleur);
};

enum class EnumTypeTitre : uint8_t { TT_Principal, TT_Secondaire };

class TQSSkinPanelTitre : public TQSSkinCustomPanelTitre {
 public:
  explicit TQSSkinPanelTitre(QWidget* AParent = nullptr);
  EnumTypeTitre TypeTitre() const { return FTypeTitre; }
  void SetTypeTitre(EnumTypeTitre AValeur);

 protected:
  void AppliquerSkin(TQSbsSkinData* ASkinData) override;

 private:
  EnumTypeTitre FTypeTitre = EnumTypeTitre::TT_Principal;
};

class TQSSkinPanelTitreDlg : public TQSSkinCustomPanelTitre {
 public:
  explicit TQSSkinPanelTitreDlg(QWidget* AParent = nullptr);
  bool Active() const { return FActive; }
  void SetActive(bool AValeur);

 protected:
  void AppliquerSkin(TQSbsSkinData* ASkinData) override;

 private:
  bool FActive = true;
};

}  // namespace ks
