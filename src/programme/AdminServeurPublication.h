// The administration of the publication of the current base: the one object
// through which the web console's publication service and the main window
// put the base into service, stop it, disconnect a client and read or change
// the data server's publication settings (IAdministrationGestionPublication,
// registered by the data-server application).
//
// It wraps the data server object. Each putting into service and each stop
// is written in the administration journal (IAdminJournalEvenement, category
// "HIST"): kind 0 "Mise en service de la base courante" / "Arrêt de la mise
// en service" on success; a putting into service refused for the
// supervisor's password journals "Demande du mot de passe SPR" (kind 0); any
// other failure "Échec lors de la mise en service de la base courante (%s)" /
// "Échec lors de l'arrêt de la mise en service (%s)" (kind 2) with its
// message; a stop refused because users are logged on journals nothing (the
// caller asks and tries again). Every failure goes on to the caller.
//
// Before every putting into service that is not forced (the object's
// query-activation event) the supervisor's password is checked: without one
// the activation is refused with EErreurMiseEnServiceMdPAdminNonValide. The
// data-server product's check (TAdminServeurPublicationKS) asks the
// program's users base (IGestionBaseUtilisateurs) for its supervisor's row:
// valid only when that row exists and has a password. A users base without a
// supervisor, or none at all, refuses.
//
// The setters of the UDP side, the TCP port, the UDP port and the address
// pass the value to the data server object, then have the parameters saved by
// the connection-parameters store when one was given (the data-server
// application gives none: nothing is saved). The automatic reload of the base
// is the start-up base parameters' (IGestionBaseDemarrageServeur); switching
// it off while the program's system service is installed is refused with
// EExceptionGestionPublication and changes nothing.
//
// Threads: main thread only. Ownership: the server object, the journal, the
// store and the start-up parameters are borrowed and outlive the object,
// which unsubscribes when it goes.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "core/application/ContextesActivation.h"
#include "core/objects/Exception.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/text/Xml.h"

namespace ks {

class TQsServeur;
struct IGestionBaseDemarrageServeur;
struct IInformationApplication;

// An object attached to an administration event: it writes its nodes into
// the event's element and gives the event's text.
struct IObjetEvenementAdmin {
  virtual ~IObjetEvenementAdmin() = default;
  virtual void Ecrire(TNoeudXml AEvenement) const = 0;
  virtual QString Texte() const = 0;
};

// The administration journal (AdminServeurJournalEvenement.h): one entry of a
// category ("HIST", "TRACE", "RlBC"), a kind (0 information, 1 warning, 2
// error) and a text; adding never fails towards its caller. Its extracts: the
// events of some categories of the current journal (number 0) or of an
// archive (1 the newest), as ROOT with JOURNALPRECEDENT, JOURNALSUIVANT and
// EVENTS; empty (nil) when there is none.
struct IAdminJournalEvenement : virtual IInterface {
  KS_INTERFACE(IAdminJournalEvenement, "{3B7E91C4-5A2D-4F60-8E13-C9D04A6B72F5}")
  virtual void AjouterEvenement(const QString& ACategorie, int32_t AGenre, const QString& AMessage) = 0;
  virtual void AjouterEvenementObjet(const QString& ACategorie, int32_t AGenre, const IObjetEvenementAdmin& AObjet) = 0;
  virtual QString GetJournal(const QStringList& ACategories, uint32_t ANumero) = 0;
  // The same as an element, valid until the next extract.
  virtual TNoeudXml GetJournalNoeud(const QStringList& ACategories, uint32_t ANumero) = 0;
  // "<*" + ATexte + "*>": a file path inside a message.
  virtual QString BaliserTexte(const QString& ATexte) = 0;

 protected:
  ~IAdminJournalEvenement() = default;
};

// Saves the data server object's publication parameters after a change.
struct IStockageParametresConnexionServeur : virtual IInterface {
  KS_INTERFACE(IStockageParametresConnexionServeur, "{9D24F6A8-1C3E-4B57-A0F2-6E8B13D7C549}")
  virtual void EnregistrerParametres(TQsServeur* AServeur) = 0;

 protected:
  ~IStockageParametresConnexionServeur() = default;
};

struct IAdministrationGestionPublication : virtual IInterface {
  KS_INTERFACE(IAdministrationGestionPublication, "{E61A0C3D-7B94-4E28-9F51-2D8C6A47B0E3}")
  virtual void ArreterMiseEnService(TypeContexteDesactivation& AContexte) = 0;
  virtual void MettreEnService(TypeContexteActivation& AContexte) = 0;
  virtual bool Reserve3() = 0;  // always false
  virtual void InitialiserParametres() = 0;
  virtual void DeconnecterClient(int32_t AIdentConnexion) = 0;
  virtual bool GetUdpActif() = 0;
  virtual void SetUdpActif(bool AValeur) = 0;
  // The TCP listening port.
  virtual QString GetPortLocal() = 0;
  virtual void SetPortLocal(const QString& AValeur) = 0;
  // The second local port: the UDP side's.
  virtual QString GetPortLocal2() = 0;
  virtual void SetPortLocal2(const QString& AValeur) = 0;
  virtual void SetAdresseIP(const QString& AValeur) = 0;
  virtual QString GetAdresseIP() = 0;
  virtual bool GetChargementBase() = 0;
  virtual void SetChargementBase(bool AValeur) = 0;

 protected:
  ~IAdministrationGestionPublication() = default;
};

// A publication setting refused.
class EExceptionGestionPublication : public Exception {
  KS_CLASSE_DECLAREE(EExceptionGestionPublication, Exception)
 public:
  using Exception::Exception;
};

class TAdminServeurPublication : public TObjetInterfacable, public virtual IAdministrationGestionPublication {
  KS_CLASSE_DECLAREE(TAdminServeurPublication, TObjetInterfacable)
  KS_INTERFACES(IAdministrationGestionPublication)
 public:
  // AServeur: required. AStockage, AJournal, ABaseDemarrage: may be nil
  // (nothing saved, nothing journalled, the automatic reload read as off
  // and its change refused). AServiceInstalle: whether the program's system
  // service is installed (nil: never).
  TAdminServeurPublication(IInformationApplication* AInformation, TQsServeur* AServeur,
                           IStockageParametresConnexionServeur* AStockage, IAdminJournalEvenement* AJournal,
                           IGestionBaseDemarrageServeur* ABaseDemarrage, std::function<bool()> AServiceInstalle = {});
  ~TAdminServeurPublication() override;

  void ArreterMiseEnService(TypeContexteDesactivation& AContexte) override;
  void MettreEnService(TypeContexteActivation& AContexte) override;
  bool Reserve3() override { return false; }
  void InitialiserParametres() override;
  void DeconnecterClient(int32_t AIdentConnexion) override;
  bool GetUdpActif() override;
  void SetUdpActif(bool AValeur) override;
  QString GetPortLocal() override;
  void SetPortLocal(const QString& AValeur) override;
  QString GetPortLocal2() override;
  void SetPortLocal2(const QString& AValeur) override;
  void SetAdresseIP(const QString& AValeur) override;
  QString GetAdresseIP() override;
  bool GetChargementBase() override;
  void SetChargementBase(bool AValeur) override;

  // The handler of the object's query-activation event (public for the tests).
  void ControlerMotDePasse(TypeContexteActivation& AContexte);

 protected:
  // Whether the administrator's password lets the base be put into service
  // (here: never; the product's class knows its users).
  virtual bool MotDePasseAdministrateurValide() { return false; }

 private:
  void Journaliser(int32_t AGenre, const QString& AMessage);
  void Enregistrer();

  Ptr<IInformationApplication> FInformation;
  TQsServeur* FServeur;
  Ptr<IStockageParametresConnexionServeur> FStockage;
  Ptr<IAdminJournalEvenement> FJournal;
  Ptr<IGestionBaseDemarrageServeur> FBaseDemarrage;
  std::function<bool()> FServiceInstalle;
};

class TAdminServeurPublicationKS : public TAdminServeurPublication {
  KS_CLASSE_DECLAREE(TAdminServeurPublicationKS, TAdminServeurPublication)
 public:
  using TAdminServeurPublication::TAdminServeurPublication;

 protected:
  // The supervisor's row of the registered users base has a password.
  bool MotDePasseAdministrateurValide() override;
};

}  // namespace ks
