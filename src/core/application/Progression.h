// The progress display of a long operation (a waiting window with a gauge,
// or nothing at all in the server): what the long operations report to.
// The server gives none (nil) where no one watches; callers test for nil.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/Interface.h"

namespace ks {

// The options of a waiting window, one bit each (bit n for value n).
enum class TQSPatienceOption : uint8_t {
  QSPOAvecInterruption,
  QSPOInfinie,
  QSPODecroissant,
  QSPOInfoSecondaire,
  QSPOPourcentageProgression,
  QSPOChiffreProgression,
  QSPOAfficherRestant,
  QSPOForcerProcessMessage,
};

struct IProgression : virtual IInterface {
  KS_INTERFACE(IProgression, "{6C1E9A42-8B3F-4D57-9E20-B4A7C3F15D86}")
  // Whether the user asked to stop since the display was last shown.
  virtual bool GetInterrompu() = 0;
  virtual void ChangeTitre(const QString& ATexte) = 0;
  virtual void SetTexteInfoProgression(const QString& ATexte) = 0;
  virtual uint32_t GetValeur() = 0;
  virtual void SetValeur(uint32_t AValeur) = 0;
  virtual uint32_t GetValeurMin() = 0;
  virtual void SetValeurMin(uint32_t AValeur) = 0;
  virtual uint32_t GetValeurMax() = 0;
  virtual void SetValeurMax(uint32_t AValeur) = 0;
  // Moves the value by APas.
  virtual void Progresser(uint32_t APas) = 0;
  // The options: one bit per TQSPatienceOption.
  virtual void SetOptions(uint8_t AOptions) = 0;
  virtual uint8_t GetOptions() = 0;
  virtual bool GetVisible() = 0;
  virtual void Afficher() = 0;
  virtual void Masquer() = 0;

 protected:
  ~IProgression() = default;
};

// Makes the progress displays of long operations (the screens give one that
// shows waiting windows; nil where no one watches).
struct IInstanciateurProgression : virtual IInterface {
  KS_INTERFACE(IInstanciateurProgression, "{C41F7A28-5E93-4D06-B2A7-93E1D8C05F6B}")
  // A new display titled ATitre, of mode AMode; nil for none.
  virtual Ptr<IProgression> CreerProgression(const QString& ATitre, int32_t AMode) = 0;

 protected:
  ~IInstanciateurProgression() = default;
};

}  // namespace ks
