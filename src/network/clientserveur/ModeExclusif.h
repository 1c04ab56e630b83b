// Exclusive use of the published base: one client connection takes the base
// for itself, the others are told and restricted, and on release the
// connections whose data may no longer match the base are locked.
//
//  - TGestionEtatModeExclusifServeur: the server's state (registered under
//    IManipulationEtatModeExclusif, IConsultationDetailleeModeExclusif and
//    the application's IConsultationEtatModeExclusif). One record per
//    connection of the TCP server (kept from the connection-table events,
//    emptied at each change of the TCP activation), the server-wide mode
//    (some authorised connection holds it) and the server-wide lock (some authorised connection is locked, or a lock
//    holder is registered), each recomputed after every per-connection change
//    and every removal. Every accepted change fires its event
//    (TEvenementInfosChangementModeExclusif, TEvenementChangementVerrouModeExclusif;
//    a server-wide change of the mode also the application's
//    TEvenementChangementModeExclusif)
//    and is told to the clients through IGestionModeExclusifServeur when one
//    is registered: a server-wide change to every logged client, a change of
//    one connection to that connection alone. A connection that becomes
//    authorised is told the server-wide mode and lock at once, alone.
//  - TDemanderModeExclusif / TLibererModeExclusif: what a client sends; the
//    answer says whether it was accepted. A refused request changes nothing.
//    Taking the mode needs a status that may modify (a consultation profile
//    cannot), no holder and no server-wide lock; only the holder gives it
//    back, and a holder that loses its authorisation loses the mode. Releasing with validated
//    modifications locks every other authorised client, HTTP server and web
//    service connection to the published base (with the date) and unlocks
//    the holder; without, the holder alone is locked.
//  - TNotifierChangementModeExclusif / TNotifierChangementVerrouModeExclusif:
//    what the server tells its clients; a data server never runs them from
//    its own clients (reserved to the controller link, DescriptionsOrdres.h).
//  - AdmissionModeExclusif: the order-admission rule the data server's TCP
//    server asks for each order run here, with the special authorisations of
//    this side's own description of the order (never the frame's): without
//    value 1 an order passes; with it, it passes while nobody holds the mode,
//    needs value 8 when its own connection holds it and value 4 when another
//    does.
//
// Wire fields (after the order's own), integers 32-bit little-endian
// (enumerations among them), Booleans one byte:
//   TDemanderModeExclusif                 Action; answer Accepte
//   TLibererModeExclusif                  ModificationsValidees, Action; answer Accepte
//   TNotifierChangementModeExclusif       GenreProcess, IdentConnexion, ModeExclusif,
//                                         ModificationsValidees, Action,
//                                         IdentClientDemandeur, IdentUtilisateurDemandeur
//   TNotifierChangementVerrouModeExclusif GenreProcess, IdentConnexion, Verrou
// An enumeration read out of its range is a read error.
//
// Threads: the main thread only. Ownership: the state is counted; it does not
// own the server object it follows (which must outlive it or be given back
// with Detacher).
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <vector>

#include "core/application/ApplicationCommune.h"
#include "core/application/InvocateursMultiples.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "network/acces/EnvoiHost.h"
#include "network/communication/ClientsIP.h"
#include "network/orders/OrdreReseau.h"

namespace ks {

class TQsServeur;
struct TypeChangementActivationTcp;
struct TypeChangementsClientsConnectes;

// The special authorisations the exclusive-use admission reads.
inline constexpr uint32_t AutorisationSoumiseModeExclusif = 1;
inline constexpr uint32_t AutorisationAutreDetenteurModeExclusif = 4;
inline constexpr uint32_t AutorisationDetenteurModeExclusif = 8;
// What the server's notifications of the mode are sent with (every logged client).
inline constexpr int32_t AutorisationsNotificationModeExclusif = 64;

struct TypeInfosChangementModeExclusif {
  bool ModeExclusif = false;
  TypeGenreProcess GenreProcess = TypeGenreProcess::GP_Inconnu;
  int32_t IdentConnexion = 0;
  bool ModificationsValidees = false;
  TypeActionExclusive Action = TypeActionExclusive::AE_ChangementManuelMode;
  int32_t IdentClientDemandeur = 0;
  uint32_t IdentUtilisateurDemandeur = 0;
};
using TEvenementInfosChangementModeExclusif = TMethode<void(const TypeInfosChangementModeExclusif&)>;

struct TypeChangementVerrouModeExclusif {
  bool Verrou = false;
  TypeGenreProcess GenreProcess = TypeGenreProcess::GP_Inconnu;
  int32_t IdentConnexion = 0;
};
using TEvenementChangementVerrouModeExclusif = TMethode<void(const TypeChangementVerrouModeExclusif&)>;

// A connection locked since DateMiseVerrou.
struct TypeInfosAncienVerrous {
  int32_t IdentConnexion = 0;
  QString VersionClient;
  QString Poste;
  TDateTime DateMiseVerrou = 0;
};
using TypeTableauInfosAnciensVerrous = std::vector<TypeInfosAncienVerrous>;

struct IManipulationEtatModeExclusif : virtual IInterface {
  KS_INTERFACE(IManipulationEtatModeExclusif, "{6D0E3B27-91A4-4C58-B7F2-2E85A1C4D903}")
  // GP_Serveur: the server-wide mode; GP_Client: the mode of connection
  // AIdentConnexion; any other kind is refused. True when accepted.
  virtual bool ChangerModeExclusif(bool AValeur, TypeGenreProcess AGenreProcess, int32_t AIdentConnexion) = 0;
  // The same for the lock; with GP_Client and ident 0, every authorised
  // client, HTTP server and web service connection to the published base.
  virtual bool ChangerVerrouModeExclusif(bool AValeur, TypeGenreProcess AGenreProcess, int32_t AIdentConnexion) = 0;
  virtual void SetAction(TypeActionExclusive AValeur) = 0;
  virtual void SetModificationsValidees(bool AValeur) = 0;
  virtual void SetIdentClientDemandeur(int32_t AValeur) = 0;
  virtual void SetIdentUtilisateurDemandeur(uint32_t AValeur) = 0;
  // An object that keeps the server-wide lock on while it is registered.
  virtual void AjouterDetenteurVerrou(TObject* AObjet) = 0;
  virtual void RetirerDetenteurVerrou(TObject* AObjet) = 0;

 protected:
  ~IManipulationEtatModeExclusif() = default;
};

// The state as the network layer reads it (the application reads it through
// the narrower IConsultationEtatModeExclusif of ApplicationCommune.h).
struct IConsultationDetailleeModeExclusif : virtual IInterface {
  KS_INTERFACE(IConsultationDetailleeModeExclusif, "{B3F18C54-2E07-4A96-8D1B-74C0E9A25F61}")
  virtual bool GetModeExclusif() = 0;
  // A connection's own flags (false for an unknown connection).
  virtual bool GetModeExclusifConnexion(int32_t AIdentConnexion) = 0;
  virtual bool GetModeExclusifLocal() = 0;
  virtual bool GetVerrouModeExclusif() = 0;
  virtual bool GetVerrouConnexion(int32_t AIdentConnexion) = 0;
  virtual bool GetVerrouLocal() = 0;
  virtual TypeActionExclusive GetAction() = 0;
  virtual bool GetModificationsValidees() = 0;
  virtual int32_t GetIdentClientDemandeur() = 0;
  virtual uint32_t GetIdentUtilisateurDemandeur() = 0;
  // The authorised connections locked before ADateLimite (a lock date not 0).
  virtual void GetAnciensVerrous(TypeTableauInfosAnciensVerrous& ATableau, TDateTime ADateLimite) = 0;
  // Events fire again (when they may); true when they do.
  virtual bool ReprendreEvenements() = 0;

 protected:
  ~IConsultationDetailleeModeExclusif() = default;
};

// How the server tells clients of the changes (AInterlocuteur: the party the
// order goes through).
struct IGestionModeExclusifServeur : virtual IInterface {
  KS_INTERFACE(IGestionModeExclusifServeur, "{4A744D0C-ADC7-431C-A7F9-5D5CD8F1E2D1}")
  virtual void NotifierChangementModeExclusif(IInterlocuteur* AInterlocuteur, bool AModeExclusif,
                                              bool AModificationsValidees, TypeActionExclusive AAction,
                                              int32_t AIdentClientDemandeur, uint32_t AIdentUtilisateurDemandeur,
                                              TypeGenreProcess AGenreProcess, int32_t AIdentConnexion) = 0;
  virtual void NotifierChangementVerrouModeExclusif(IInterlocuteur* AInterlocuteur, bool AVerrou,
                                                    TypeGenreProcess AGenreProcess, int32_t AIdentConnexion) = 0;

 protected:
  ~IGestionModeExclusifServeur() = default;
};

// The state common to every side: server-wide flags, the holder's details,
// events. A side says what a connection's change is.
class TGestionEtatModeExclusif : public TObjetInterfacable,
                                 public virtual IManipulationEtatModeExclusif,
                                 public virtual IConsultationDetailleeModeExclusif,
                                 public virtual IConsultationEtatModeExclusif {
  KS_CLASSE_DECLAREE(TGestionEtatModeExclusif, TObjetInterfacable)
  KS_INTERFACES(IManipulationEtatModeExclusif, IConsultationDetailleeModeExclusif, IConsultationEtatModeExclusif)
 public:
  // AGestionnaireEvenements: where the events fire (nil: none);
  // AEvenementsSuspendus: events start suspended.
  TGestionEtatModeExclusif(TGestionnaireInvocateursMultiples* AGestionnaireEvenements, bool AEvenementsSuspendus);

  // IManipulationEtatModeExclusif
  bool ChangerModeExclusif(bool AValeur, TypeGenreProcess AGenreProcess, int32_t AIdentConnexion) override;
  bool ChangerVerrouModeExclusif(bool AValeur, TypeGenreProcess AGenreProcess, int32_t AIdentConnexion) override;
  void SetAction(TypeActionExclusive AValeur) override { FAction = AValeur; }
  void SetModificationsValidees(bool AValeur) override { FModificationsValidees = AValeur; }
  void SetIdentClientDemandeur(int32_t AValeur) override { FIdentClientDemandeur = AValeur; }
  void SetIdentUtilisateurDemandeur(uint32_t AValeur) override { FIdentUtilisateurDemandeur = AValeur; }
  void AjouterDetenteurVerrou(TObject*) override {}
  void RetirerDetenteurVerrou(TObject*) override {}

  // IConsultationEtatModeExclusif: no temporary consultation here.
  bool ConsultationTemporaireAutorisee() override { return false; }
  bool ExclusifOn() override { return FModeExclusif; }

  // IConsultationDetailleeModeExclusif
  bool GetModeExclusif() override { return FModeExclusif; }
  bool GetModeExclusifConnexion(int32_t) override { return false; }
  bool GetModeExclusifLocal() override { return false; }
  bool GetVerrouModeExclusif() override { return FVerrouModeExclusif; }
  bool GetVerrouConnexion(int32_t) override { return false; }
  bool GetVerrouLocal() override { return false; }
  TypeActionExclusive GetAction() override { return FAction; }
  bool GetModificationsValidees() override { return FModificationsValidees; }
  int32_t GetIdentClientDemandeur() override { return FIdentClientDemandeur; }
  uint32_t GetIdentUtilisateurDemandeur() override { return FIdentUtilisateurDemandeur; }
  void GetAnciensVerrous(TypeTableauInfosAnciensVerrous& ATableau, TDateTime) override { ATableau.clear(); }
  bool ReprendreEvenements() override;

 protected:
  virtual bool ChangerModeExclusifConnexion(bool AValeur, int32_t AIdentConnexion) = 0;
  virtual bool ChangerVerrouConnexion(bool AValeur, int32_t AIdentConnexion) = 0;
  // The party a change is told through: every client (ATous) or one connection; nil here.
  virtual Ptr<IInterlocuteur> DonnerInterlocuteur(bool ATous, int32_t AIdentConnexion);
  virtual void NotifierModeExclusifModifie(IInterlocuteur* AInterlocuteur, bool AModeExclusif,
                                           TypeGenreProcess AGenreProcess, int32_t AIdentConnexion);
  virtual void NotifierVerrouModeExclusifModifie(IInterlocuteur* AInterlocuteur, bool AVerrou,
                                                 TypeGenreProcess AGenreProcess, int32_t AIdentConnexion);

  TGestionnaireInvocateursMultiples* FGestionnaireEvenements;
  bool FEvenementsSuspendus;
  bool FReprisePossible = true;
  bool FModeExclusif = false;
  bool FVerrouModeExclusif = false;
  TypeActionExclusive FAction = TypeActionExclusive::AE_ChangementManuelMode;
  bool FModificationsValidees = false;
  int32_t FIdentClientDemandeur = 0;
  uint32_t FIdentUtilisateurDemandeur = 0;
};

class TGestionEtatModeExclusifServeur : public TGestionEtatModeExclusif {
  KS_CLASSE_DECLAREE(TGestionEtatModeExclusifServeur, TGestionEtatModeExclusif)
 public:
  // Follows AServeur's connection events (AServeur not owned).
  TGestionEtatModeExclusifServeur(TQsServeur* AServeur, TGestionnaireInvocateursMultiples* AGestionnaireEvenements);

  bool GetModeExclusifConnexion(int32_t AIdentConnexion) override;
  bool GetVerrouConnexion(int32_t AIdentConnexion) override;
  void GetAnciensVerrous(TypeTableauInfosAnciensVerrous& ATableau, TDateTime ADateLimite) override;
  void AjouterDetenteurVerrou(TObject* AObjet) override;
  void RetirerDetenteurVerrou(TObject* AObjet) override;

  // Stops following the server (before the server goes).
  void Detacher();
  // The records kept (connections known to this state).
  std::size_t NombreEtats() const { return FEtats.size(); }

  // One connection's record.
  struct TypeEtatModeExclusif {
    TypeStatutConnexion Statut = TypeStatutConnexion::NonAutorise;
    TypeGenreProcess GenreProcess = TypeGenreProcess::GP_Inconnu;
    TypeVersion VersionProcess;
    QString Poste;
    TypeGenreBaseDemandee GenreBaseDemandee = TypeGenreBaseDemandee::GBD_Nul;
    bool ModeExclusif = false;
    bool VerrouModeExclusif = false;
    TDateTime DateMiseVerrouModeExclusif = 0;
    uint32_t IdentUtilisateur = 0;
  };

 protected:
  void Destroy() override;
  bool ChangerModeExclusifConnexion(bool AValeur, int32_t AIdentConnexion) override;
  bool ChangerVerrouConnexion(bool AValeur, int32_t AIdentConnexion) override;
  Ptr<IInterlocuteur> DonnerInterlocuteur(bool ATous, int32_t AIdentConnexion) override;
  void NotifierModeExclusifModifie(IInterlocuteur* AInterlocuteur, bool AModeExclusif, TypeGenreProcess AGenreProcess,
                                   int32_t AIdentConnexion) override;
  void NotifierVerrouModeExclusifModifie(IInterlocuteur* AInterlocuteur, bool AVerrou, TypeGenreProcess AGenreProcess,
                                         int32_t AIdentConnexion) override;

 private:
  void Abonner(bool AAbonner);
  void SurChangementActivationTcp(const TypeChangementActivationTcp& AEvenement);
  void SurChangementsClientsConnectes(const TypeChangementsClientsConnectes& AEvenement);
  // The record of a connection made from its row in the TCP server's table.
  static TypeEtatModeExclusif EtatDeClient(const TypeClientIP& AClient);
  // Drops the records of connections the server no longer knows, then the
  // server-wide mode (AMode) and lock (AVerrou) from the authorised records.
  void RecalculerEtatGlobal(bool AMode, bool AVerrou);

  TQsServeur* FServeur;
  std::map<int32_t, TypeEtatModeExclusif> FEtats;
  std::vector<TObject*> FDetenteursVerrou;
};

// Sends the notification orders through the party given, without waiting,
// with the special authorisations AutorisationsNotificationModeExclusif.
class TGestionModeExclusifServeur : public TObjetInterfacable, public virtual IGestionModeExclusifServeur {
  KS_CLASSE_DECLAREE(TGestionModeExclusifServeur, TObjetInterfacable)
  KS_INTERFACES(IGestionModeExclusifServeur)
 public:
  TGestionModeExclusifServeur() : TObjetInterfacable(true) {}

  void NotifierChangementModeExclusif(IInterlocuteur* AInterlocuteur, bool AModeExclusif, bool AModificationsValidees,
                                      TypeActionExclusive AAction, int32_t AIdentClientDemandeur,
                                      uint32_t AIdentUtilisateurDemandeur, TypeGenreProcess AGenreProcess,
                                      int32_t AIdentConnexion) override;
  void NotifierChangementVerrouModeExclusif(IInterlocuteur* AInterlocuteur, bool AVerrou,
                                            TypeGenreProcess AGenreProcess, int32_t AIdentConnexion) override;
};

// --- The orders ----------------------------------------------------------------

class TDemanderModeExclusif : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TDemanderModeExclusif, TCommandeReseau)
 public:
  explicit TDemanderModeExclusif(bool AutoLiberation = false);
  TDemanderModeExclusif(IInterlocuteur* AContexte, TypeActionExclusive AAction);

  // The sender's connection takes the mode; the action is kept when it does.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  TypeActionExclusive FAction = TypeActionExclusive::AE_ChangementManuelMode;
  bool FAccepte = false;
};

class TLibererModeExclusif : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TLibererModeExclusif, TCommandeReseau)
 public:
  explicit TLibererModeExclusif(bool AutoLiberation = false);
  TLibererModeExclusif(IInterlocuteur* AContexte, bool AModificationsValidees, TypeActionExclusive AAction);

  // The sender's connection gives the mode back, then the locks.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;
  void SerialiserReponse(IFormatter* AFormateur) override;
  void DeserialiserReponse(IFormatter* AFormateur) override;

  bool FModificationsValidees = false;
  TypeActionExclusive FAction = TypeActionExclusive::AE_ChangementManuelMode;
  bool FAccepte = false;
};

class TNotifierChangementModeExclusif : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TNotifierChangementModeExclusif, TCommandeReseau)
 public:
  explicit TNotifierChangementModeExclusif(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  explicit TNotifierChangementModeExclusif(IInterlocuteur* AContexte) : TCommandeReseau(AContexte) {}

  // The receiving side takes the holder's details and the change.
  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  TypeGenreProcess FGenreProcess = TypeGenreProcess::GP_Inconnu;
  int32_t FIdentConnexion = 0;
  bool FModeExclusif = false;
  bool FModificationsValidees = false;
  TypeActionExclusive FAction = TypeActionExclusive::AE_ChangementManuelMode;
  int32_t FIdentClientDemandeur = 0;
  uint32_t FIdentUtilisateurDemandeur = 0;
};

class TNotifierChangementVerrouModeExclusif : public TCommandeReseau {
  KS_CLASSE_DECLAREE(TNotifierChangementVerrouModeExclusif, TCommandeReseau)
 public:
  explicit TNotifierChangementVerrouModeExclusif(bool AutoLiberation = false) : TCommandeReseau(AutoLiberation) {}
  explicit TNotifierChangementVerrouModeExclusif(IInterlocuteur* AContexte) : TCommandeReseau(AContexte) {}

  void Traiter(Ptr<IResultat>& AResultat) override;
  void SerialiserRequete(IFormatter* AFormateur) override;
  void DeserialiserRequete(IFormatter* AFormateur) override;

  TypeGenreProcess FGenreProcess = TypeGenreProcess::GP_Inconnu;
  int32_t FIdentConnexion = 0;
  bool FVerrou = false;
};

// Whether an order of connection AIdentConnexion described with
// AAutorisationsSpeciales passes under the state AEtat (nil: no state, it passes).
bool AdmissionModeExclusif(IConsultationDetailleeModeExclusif* AEtat, int32_t AIdentConnexion,
                           uint32_t AAutorisationsSpeciales);

// Declares the four orders and reserves the two notifications to the
// controller link (the network library's start-up).
void DeclarerMetaInfoModeExclusif();

}  // namespace ks
