// Containers that pass their enabled state down to what they hold: the
// interface ITransmetteurActivable and the object that does the work for a
// container, TQSTransmetteurActivation.
//
// Enabled here is a widget's own flag (what setEnabled gave it), not Qt's
// effective state, which a disabled parent takes from all its descendants
// anyway: a container passes its own flag on so that each descendant
// remembers it and stays as it was told once the container is enabled
// again. A descendant that is itself such a container takes the value and
// passes it on in its own way (a skinned panel only when its
// GestionActivation is set).
//
// Controls drawn on their parent without a window of their own (labels, the
// program's graphic controls, TControleSansFenetre) pass nothing on.
//
// Threads: the interface thread. Ownership: the transmitter belongs to its
// container, which it does not own.
#pragma once

#include <functional>
#include <initializer_list>

#include "core/objects/Interface.h"

class QWidget;

namespace ks {

// The event of a control, given the control.
using TNotifyEventControle = std::function<void(QWidget* ASender)>;

// The base of the program's controls that have no window of their own.
class TControleSansFenetre {
 public:
  virtual ~TControleSansFenetre() = default;
};

// A control whose setter of Enabled does more than Qt's setEnabled (a
// container that passes its state on): SetEnabled is that setter.
class TControleActivable {
 public:
  virtual ~TControleActivable() = default;
  virtual void SetEnabled(bool AValeur) = 0;
};
// Enables or disables AControl through its own setter (SetEnabled of a
// TControleActivable, else setEnabled).
void SetEnabledControle(QWidget* AControl, bool AValeur);

// Whether AControl is a windowed control (not a label nor a TControleSansFenetre).
bool EstControleFenetre(const QWidget* AControl);
// The control's own enabled flag (Qt's isEnabled also follows the parents).
bool EstActiveSoiMeme(const QWidget* AControl);

struct ITransmetteurActivable : virtual IInterface {
  KS_INTERFACE(ITransmetteurActivable, "{FA3FC292-502A-49F1-B424-7FA518C6347D}")
  virtual TNotifyEventControle GetSurActivationB() = 0;
  virtual void SetSurActivationB(const TNotifyEventControle& ANotifyEvent) = 0;
  // Passes AActivation down to the descendants (TQSTransmetteurActivation).
  virtual void MAJActivationDesDescandants(bool AActivation) = 0;

 protected:
  ~ITransmetteurActivable() = default;
};

class TQSTransmetteurActivation {
 public:
  explicit TQSTransmetteurActivation(QWidget* AParent) : FParent(AParent) {}
  ~TQSTransmetteurActivation() { FParent = nullptr; }
  TQSTransmetteurActivation(const TQSTransmetteurActivation&) = delete;
  TQSTransmetteurActivation& operator=(const TQSTransmetteurActivation&) = delete;

  TNotifyEventControle GetSurActivationB() const { return FSurActivation; }
  void SetSurActivationB(const TNotifyEventControle& ANotifyEvent) { FSurActivation = ANotifyEvent; }
  // TransmettreActivation on the container; then, when enabling, SurActivation
  // with the container; then the container is repainted.
  void MAJActivationDesDescandants(bool AActivation);

  // Each direct child of AControl (a windowed control) not in
  // AControlsAIgnorer takes AActivation (SetEnabledControle); the children of one that is no
  // ITransmetteurActivable (and not ignored) are done the same way.
  static void TransmettreActivation(QWidget* AControl, bool AActivation,
                                    std::initializer_list<const QWidget*> AControlsAIgnorer = {});

 private:
  TNotifyEventControle FSurActivation;
  QWidget* FParent;
};

}  // namespace ks
