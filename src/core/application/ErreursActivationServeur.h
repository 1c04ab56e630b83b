// The family of the refusals of putting a server into service (activating
// its data server object) and of stopping it (its deactivation), as every
// layer raises them: the bases of the family, and the refusals of the checks
// that lower layers make (the backup and archive folders of a base's tasks).
// The data-server program's own refusals and the retry loop are
// programme/ErreursMiseEnService.h.
//
// Every class of the family crosses a connection intact: after the message
// it writes its title, then its recoverable flag (then what a class adds).
// GererErreur, given the activation (deactivation) context, answers true when
// the caller must try again with the context as changed: a recoverable
// refusal switches its own check off in that context, and only there.
//
// Messages are shown through the program's message boxes (none in the
// server: nothing is shown, and a question answers no, so an unseen question
// never waives a check).
//
// Threads: main thread only.
#pragma once

#include <QString>

#include "core/application/ContextesActivation.h"
#include "core/serialisation/ExceptionSerialisable.h"

namespace ks {

class EErreurActivationDesactivationServeur : public EExceptionSerialisable {
  KS_CLASSE_DECLAREE(EErreurActivationDesactivationServeur, EExceptionSerialisable)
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
  KS_CLASSE_DECLAREE(EErreurActivationServeur, EErreurActivationDesactivationServeur)
 public:
  using EErreurActivationDesactivationServeur::EErreurActivationDesactivationServeur;
  // Shows the message when the refusal cannot be waived; false.
  virtual bool GererErreur(TypeContexteActivation& AContexte);
};

class EErreurDesactivationServeur : public EErreurActivationDesactivationServeur {
  KS_CLASSE_DECLAREE(EErreurDesactivationServeur, EErreurActivationDesactivationServeur)
 public:
  using EErreurActivationDesactivationServeur::EErreurActivationDesactivationServeur;
  virtual bool GererErreur(TypeContexteDesactivation& AContexte);
};

class EErreurNonRecuperableActivationServeur : public EErreurActivationServeur {
  KS_CLASSE_DECLAREE(EErreurNonRecuperableActivationServeur, EErreurActivationServeur)
 public:
  explicit EErreurNonRecuperableActivationServeur(const QString& AMessage = {}, const QString& ATitre = {})
      : EErreurActivationServeur(AMessage, ATitre, false) {}
};

class EErreurRecuperableActivationServeur : public EErreurActivationServeur {
  KS_CLASSE_DECLAREE(EErreurRecuperableActivationServeur, EErreurActivationServeur)
 public:
  explicit EErreurRecuperableActivationServeur(const QString& AMessage = {}, const QString& ATitre = {})
      : EErreurActivationServeur(AMessage, ATitre, true) {}
};

class EErreurNonRecuperableDesactivationServeur : public EErreurDesactivationServeur {
  KS_CLASSE_DECLAREE(EErreurNonRecuperableDesactivationServeur, EErreurDesactivationServeur)
 public:
  explicit EErreurNonRecuperableDesactivationServeur(const QString& AMessage = {}, const QString& ATitre = {})
      : EErreurDesactivationServeur(AMessage, ATitre, false) {}
};

class EErreurRecuperableDesactivationServeur : public EErreurDesactivationServeur {
  KS_CLASSE_DECLAREE(EErreurRecuperableDesactivationServeur, EErreurDesactivationServeur)
 public:
  explicit EErreurRecuperableDesactivationServeur(const QString& AMessage = {}, const QString& ATitre = {})
      : EErreurDesactivationServeur(AMessage, ATitre, true) {}
};

// A backup or archive folder that the base's tasks cannot use (the base of
// the two below; not recoverable).
class EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage : public EErreurNonRecuperableActivationServeur {
  KS_CLASSE_DECLAREE(EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage, EErreurNonRecuperableActivationServeur)
 public:
  using EErreurNonRecuperableActivationServeur::EErreurNonRecuperableActivationServeur;
};

// The backup folder: "Le répertoire de destination de la sauvegarde
// automatique n'est pas accessible" (made without a message).
class EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule
    : public EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage {
  KS_CLASSE_DECLAREE(EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule,
                     EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
 public:
  explicit EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule(const QString& AMessage)
      : EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage(AMessage) {}
  EErreurMiseEnServiceEmplacementSauvegardeEnLectureSeule();
};

// The archive folder: "Le répertoire de destination de l'archivage n'est pas
// accessible".
class EErreurMiseEnServiceEmplacementArchivageEnLectureSeule
    : public EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage {
  KS_CLASSE_DECLAREE(EErreurMiseEnServiceEmplacementArchivageEnLectureSeule,
                     EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage)
 public:
  explicit EErreurMiseEnServiceEmplacementArchivageEnLectureSeule(const QString& AMessage)
      : EErreurMiseEnServiceMauvaisParamertesSauvegardeArchivage(AMessage) {}
  EErreurMiseEnServiceEmplacementArchivageEnLectureSeule();
};

// Declares the classes above to the meta-information (they cross
// connections by class name).
void DeclarerErreursActivationServeur();

}  // namespace ks
