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
#include <array>
#include <cstdint>
#include <functional>

#include "core/application/ErreursActivationServeur.h"

namespace ks {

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
// No supervisor's password: the publication administration's check
// (AdminServeurPublication.h).
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceMdPAdminNonValide, EErreurNonRecuperableActivationServeur)
// The planning's system service is installed and this process was not
// started by the service manager (ServiceSysteme.h).
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceServiceNTPresent, EErreurNonRecuperableActivationServeur)
// The open base was read from a backup copy or an archive's base and has not
// been saved as a base since.
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceArchiveOuverte, EErreurNonRecuperableActivationServeur)
// The file of the open base is no longer one the reader knows.
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceFormatFichierInconnu, EErreurNonRecuperableActivationServeur)
// A companion file or folder of the open base is not what it must be.
KS_REFUS_MISE_EN_SERVICE(EErreurMiseEnServiceFichiersBaseInvalides, EErreurNonRecuperableActivationServeur)
#undef KS_REFUS_MISE_EN_SERVICE

// The base file lies where a server in service should not serve it from
// (ADisqueReseau: on a network file system). Recoverable: GererErreur shows
// the message, switches VerifierEmplacementBase off and answers true. After
// the inherited fields it writes the base's name, then the network flag.
class EErreurMiseEnServiceEmplacementBaseInaproprie : public EErreurRecuperableActivationServeur {
  KS_CLASSE_DECLAREE(EErreurMiseEnServiceEmplacementBaseInaproprie, EErreurRecuperableActivationServeur)
 public:
  explicit EErreurMiseEnServiceEmplacementBaseInaproprie(const QString& AMessage = {})
      : EErreurRecuperableActivationServeur(AMessage) {}
  EErreurMiseEnServiceEmplacementBaseInaproprie(const QString& ANomBase, bool ADisqueReseau);

  const QString& NomBase() const { return FNomBase; }
  bool DisqueReseau() const { return FDisqueReseau; }
  bool GererErreur(TypeContexteActivation& AContexte) override;

  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 protected:
  QString FNomBase;
  bool FDisqueReseau = false;
};

// The counts of the connections logged on a data server, one per kind of
// logged user (TypeGenreUtilisateurLogue, model/utilisateurs/BaseUtilisateurs.h).
using TypeNbUtilisateursLogues = std::array<int32_t, 10>;

// A stop refused while users are logged on: the caller asks the
// administrator, whose Yes switches the check of the clients off and stops.
// After the inherited fields it writes the data server's name, then the ten
// counts. Its title and message come from the product's class.
class EErreurArretMiseEnServiceClientsConnectes : public EErreurRecuperableDesactivationServeur {
  KS_CLASSE_DECLAREE(EErreurArretMiseEnServiceClientsConnectes, EErreurRecuperableDesactivationServeur)
 public:
  explicit EErreurArretMiseEnServiceClientsConnectes(const QString& AMessage = {})
      : EErreurRecuperableDesactivationServeur(AMessage) {}
  EErreurArretMiseEnServiceClientsConnectes(const QString& ANomServeurDonnees,
                                            const TypeNbUtilisateursLogues& ANbUtilisateursLogues);

  const QString& NomServeurDonnees() const { return FNomServeurDonnees; }
  const TypeNbUtilisateursLogues& NbUtilisateursLogues() const { return FNbUtilisateursLogues; }
  // Asks the question (Yes/No) under the title: Yes switches
  // VerifierClients off and answers true; No answers false.
  bool GererErreur(TypeContexteDesactivation& AContexte) override;

  void Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;
  void Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) override;

 protected:
  QString FNomServeurDonnees;
  TypeNbUtilisateursLogues FNbUtilisateursLogues{};
};

// The product's form: the title "Arrêt du planning %s" with the name; the
// message: the users of the planning counted over the modification,
// consultation, administrator and supervisor kinds ("Un utilisateur est
// connecté au planning" for one, "%d utilisateurs sont connectés au
// planning" for more, nothing for none), a line for the web-publishing
// server and one for the web service when they are logged on, a blank line,
// then "Confirmez-vous l'arrêt de la mise en service ?".
class EErreurArretMiseEnServiceClientsConnectesServeurKS : public EErreurArretMiseEnServiceClientsConnectes {
  KS_CLASSE_DECLAREE(EErreurArretMiseEnServiceClientsConnectesServeurKS, EErreurArretMiseEnServiceClientsConnectes)
 public:
  explicit EErreurArretMiseEnServiceClientsConnectesServeurKS(const QString& AMessage = {})
      : EErreurArretMiseEnServiceClientsConnectes(AMessage) {}
  EErreurArretMiseEnServiceClientsConnectesServeurKS(const QString& ANomServeurDonnees,
                                                     const TypeNbUtilisateursLogues& ANbUtilisateursLogues);

  static QString TitreArret(const QString& ANomServeurDonnees);
  static QString MessageArret(const TypeNbUtilisateursLogues& ANbUtilisateursLogues);
  // Whether these counts refuse a stop: a logged web-publishing server, web
  // service, modification, consultation, administrator or supervisor user.
  static bool RefuserArret(const TypeNbUtilisateursLogues& ANbUtilisateursLogues);
};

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
