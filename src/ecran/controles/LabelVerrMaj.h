// The Caps Lock warning under a password field: a small warning picture
// ("AttentionPetit") and "La touche Verr. Maj. est active" in red Arial 8,
// shown only while Caps Lock is locked and not held down, looked at twice a
// second. The label sizes itself to its picture and text (right to left, the
// picture at the right).
//
// The keyboard's state comes from IEtatClavier: on X11 the locked modifiers
// (XKB) and the key map of the display; where it cannot be read (Wayland, the
// offscreen platform) there is no state and the label stays hidden.
//
// Threads: the interface thread. Ownership: the label owns its timer; the
// keyboard state given to it is not owned.
#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/ProprietesControle.h"
#include "impression/moteur/Canevas.h"

namespace ks {

class TMinuterie;
class TGraphic;

struct TEtatVerrMaj {
  bool Verrouillee = false;  // the Lock modifier is locked
  bool Enfoncee = false;     // the key is held down
};

class IEtatClavier {
 public:
  virtual ~IEtatClavier() = default;
  // The state of Caps Lock; none when it cannot be read.
  virtual std::optional<TEtatVerrMaj> EtatVerrMaj() = 0;
};

// The reader of an X11 display (ADisplay, a Display*, not owned; nil gives no state).
std::unique_ptr<IEtatClavier> EtatClavierX11(void* ADisplay);
// The application's: the X11 reader of its display when it runs on X11, else one without state.
IEtatClavier& EtatClavierApplication();

class TQSLabelVerrMaj : public QWidget, public TControleSansFenetre {
 public:
  explicit TQSLabelVerrMaj(QWidget* AParent = nullptr, IEtatClavier* AEtatClavier = nullptr);
  ~TQSLabelVerrMaj() override;

  // The warning text (a resource string).
  static QString Texte();
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& AFont);
  TColor Color() const { return FCouleur.Color(); }
  void SetColor(TColor AColor) { FCouleur.SetColor(AColor); }
  // Visible while Caps Lock is locked and not held (the timer's tick).
  void MettreAJourVisibilite();
  // The size of the picture and the text.
  void AjusterTaille();
  // The picture's and the text's places (the last layout).
  const QRect& RectImage() const { return FRectImage; }
  const QRect& RectTexte() const { return FRectTexte; }

 protected:
  void paintEvent(QPaintEvent* AEvenement) override;
  void changeEvent(QEvent* AEvenement) override;

 private:
  IEtatClavier* FEtatClavier;
  std::unique_ptr<TMinuterie> FMinuterie;
  TGraphic* FImage = nullptr;
  TFont FFont;
  TCouleurControle FCouleur;
  QRect FRectImage;
  QRect FRectTexte;
};

}  // namespace ks
