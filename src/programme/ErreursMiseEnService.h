// The refusals of putting the base into service (the activation of the data
// server object) and of stopping it (its deactivation), and the protocol by
// which a caller tries again after a refusal the user may waive.
//
// Every class of the family crosses a connection intact: after the message
// it writes its title, then its recoverable flag (then what a class adds).
// A caller activates in a loop (ActiverAvecReprise): on an activation
// refusal, GererErreur is given the context; true means "try again with the
// context as changed" (a recoverable refusal switched its check off), false
// ends the loop (a refusal that cannot be waived shows its message). Any other
// exception ends the loop at once and goes on to the caller. Deactivation
// follows the same loop.
//
// Messages are shown through the program's message boxes (none in the
// server: nothing is shown, and a question answers no, so an unseen question
// never waives a check).
//
// Threads: main thread only.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "core/application/ContextesActivation.h"
#include "core/serialisation/ExceptionSerialisable.h"

namespace ks {

class EErreurActivationDesactivationServeur : public EExceptionSerialisable {
  KS_CLASSE(EErreurActivationDesactivationServeur, EExceptionSerialisable)
 public:
  explicit EErreurActivationDesactivationServeur(const QString& AMessage = {}, const QString& ATitre = {},
                                                 bool ARecuperable = false)
      : EExceptionSerialisable(AMessage), FTitre(ATitre), FRecuperable(ARecuperable) {}

  const QString& Titre() const { return FTitre; }
  bool Recuperable() const { return FRecuperable; }
  // The message under the title, in an error box.
  void AfficherMessageDErreur() const;

  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 protected:
  QString FTitre;
  bool FRecuperable;
};

class EErreurActivationServeur : public EErreurActivationDesactivationServeur {
  KS_CLASSE(EErreurActivationServeur, EErreurActivationDesactivationServeur)
 public:
  using EErreurActivationDesactivationServeur::EErreurActivationDesactivationServeur;
  // Shows the message when the refusal cannot be waived; false.
  virtual bool GererErreur(TypeContexteActivation& AContexte);
};

class EErreurDesactivationServeur : public EErreurActivationDesactivationServeur {
  KS_CLASSE(EErreurDesactivationServeur, EErreurActivationDesactivationServeur)
 public:
  using EErreurActivationDesactivationServeur::EErreurActivationDesactivationServeur;
  virtual bool GererErreur(TypeContexteDesactivation& AContexte);
};

class EErreurNonRecuperableActivationServeur : public EErreurActivationServeur {
  KS_CLASSE(EErreurNonRecuperableActivationServeur, EErreurActivationServeur)
 public:
  explicit EErreurNonRecuperableActivationServeur(const QString& AMessage = {}, const QString& ATitre = {})
      : EErreurActivationServeur(AMessage, ATitre, false) {}
};

class EErreurRecuperableActivationServeur : public EErreurActivationServeur {
  KS_CLASSE(EErreurRecuperableActivationServeur, EErreurActivationServeur)
 public:
  explicit EErreurRecuperableActivationServeur(const QString& AMessage = {}, const QString& ATitre = {})
      : EErreurActivationServeur(AMessage, ATitre, true) {}
};

class EErreurNonRecuperableDesactivationServeur : public EErreurDesactivationServeur {
  KS_CLASSE(EErreurNonRecuperableDesactivationServeur, EErreurDesactivationServeur)
 public:
  explicit EErreurNonRecuperableDesactivationServeur(const QString& AMessage = {}, const QString& ATitre = {})
      : EErreurDesactivationServeur(AMessage, ATitre, false) {}
};

class EErreurRecuperableDesactivationServeur : public EErreurDesactivationServeur {
  KS_CLASSE(EErreurRecuperableDesactivationServeur, EErreurDesactivationServeur)
 public:
  explicit EErreurRecuperableDesactivationServeur(const QString& AMessage = {}, const QString& ATitre = {})
      : EErreurDesactivationServeur(AMessage, ATitre, true) {}
};

// The refusals the data-server module raises, each with its own text
// (MessageParDefaut: the text, for a refusal made without one).
#define KS_REFUS_MISE_EN_SERVICE(Classe, Base)                                             \
  class Classe : public Base {                                                             \
    KS_CLASSE(Classe, Base)                                                                \
   public:                                                                                 \
    explicit Classe(const QString& AMessage) : Base(AMessage) {}                           \
    Classe();                                                                              \
  };
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceServeurDeconnecteDuControleur, EErreurNonRecuperableActivationServeur)
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceBaseNonChargee, EErreurNonRecuperableActivationServeur)
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceBaseNonSauvee, EErreurNonRecuperableActivationServeur)
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceFichierInaccessible, EErreurNonRecuperableActivationServeur)
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceServeurDonneesSansNomPublie, EErreurNonRecuperableActivationServeur)
KS_REFUS_MISE_EN_SERVICE(EErreurArretMiseEnServiceClientEnModeExclusif, EErreurNonRecuperableDesactivationServeur)
#undef KS_REFUS_MISE_EN_SERVICE

// The activation loop: AActiver with AContexte, again while a refusal's
// GererErreur answers true. False when a refusal ended it (its message
// shown); other exceptions go on.
bool ActiverAvecReprise(TypeContexteActivation& AContexte, const std::function<void(TypeContexteActivation&)>& AActiver);
// The same for a deactivation.
bool DesactiverAvecReprise(TypeContexteDesactivation& AContexte,
                           const std::function<void(TypeContexteDesactivation&)>& ADesactiver);

// Declares the family to the meta-information (the program's start-up).
void DeclarerErreursMiseEnService();

}  // namespace ks
