// The data server's link to its controller: the module that owns the
// controller client (TQsClientControleur, network/clientserveur/Client.h),
// gives it its fixed settings and handlers, and turns what the link reports
// into steps of the server's start-up (IMachineAEtatsServeurKS); and the
// stored settings of that link.
//
// TModuleClientControleurServeurKS, at creation: the controller's UDP and TCP
// ports "49300", application kind GP_Serveur, this product, application name
// "KS", TCP keep-alive on, server address "127.0.0.1", automatic connection.
// Handlers:
//  - a server descriptor that arrives over TCP on the client's direct
//    connection sets EHS_ConnexionPrete; one for a relayed connection moves
//    nothing (the communication goes on in both cases);
//  - the link ready again for a relayed connection (OnCommunicationPrete with
//    another ident than the direct one): when the data server's client of
//    that relay ident had logged in (IdentUtilisateur not 0), its descriptor
//    is declared again to the controller on that ident, and the client is
//    sent TSignalerReconnexion (it logs in again with what it keeps); a
//    client that never logged in is left alone;
//  - a socket error: the socket is disconnected unless the error came from a
//    send; the error code is cleared, so the socket layer raises nothing;
//  - a controller heard by presence is connected to automatically only when
//    its address and TCP port are the client's settings (the stored ones:
//    "localhost" stands for 127.0.0.1);
//  - the controller's descriptor is judged by the update client's rule over
//    three version numbers, the products "not assigned" and this one (mask
//    17): another product, or other first two numbers, are incompatible
//    applications; the same version needs no update; an older program may
//    update (the same first three numbers) or must; a newer one is
//    compatible (the same first three) or incompatible;
//  - an update asked (TEvenementMettreAJour) goes to the update service's
//    client registered under IClientSvcMajSecondaire, to the controller's
//    version, as an automatic run, compatible unless the rule said the
//    program must update or cannot connect; never for a program
//    started from a remote disk, nor while one is under way (a request
//    meanwhile answers false at once), nor without such a client;
//  - a malformed exchange: EHS_SuspendreRecherche on the state machine
//    registered in the extension dictionary; an incompatible controller
//    version: SetSuspendreRecherche(true) on the module's state machine.
//
// TStockageParametresConnexionClientControleur: one section of the
// configuration store, "CONNEXIONCONTROLEUR", four elements:
//   "RECHERCHEUDPACTIVE"  "true" to look for the controller by presence
//                         requests; anything else (or missing) is false
//   "PORTUDPSERVEUR"      the controller's UDP port   (default "49300")
//   "ADRESSEIPSERVEUR"    the controller's address    (default "localhost")
//   "PORTTCP"             the controller's TCP port   (default "49300")
// A missing section gives the defaults, not saved. The search by presence
// is off unless the store says "true": any host of the network could
// otherwise answer as the controller before any login.
//
// Threads: the main thread. Ownership: the module owns its client (freed
// with it); the state machine and the store are counted, not owned.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TGestionnaireInvocateursMultiples;
class TQsClientControleur;
class TQsServeur;
class TSocketEvenements;
class TEnvoiHostServeur;
struct TypeVersion;
struct IPersistanceParametresApplicatif;
struct TypeMauvaisFormatEchangeDonnees;
struct TypeMettreAJour;
struct TypeReceptionHostServeur;
struct TypeVersionServeurIncompatible;
enum class TypeEvenementErreurSocket : uint8_t;
enum class TypeCompatibiliteApplications : uint8_t;
enum class TypeModeDeconnexionApplicatif : uint8_t;

// The update client's side that installs the version of a server the program
// connects to (messaging/miseajour/ClientSvcMaj.h implements it).
struct IClientSvcMajSecondaire : virtual IInterface {
  KS_INTERFACE(IClientSvcMajSecondaire, "{5E2B7A19-C4D8-4F63-9A0E-81D36B5C27F4}")
  // Installs AVersion as an automatic run (AAutomatique) or the user's, the
  // version compatible with this program or not; True when the program has
  // been asked to end meanwhile (the update service stopped it to install).
  virtual bool InstallerVersionServeur(const TypeVersion& AVersion, bool ACompatible, bool AAutomatique) = 0;

 protected:
  ~IClientSvcMajSecondaire() = default;
};

// The server's start-up states (their stored numbers; 19 and 20 unused).
enum class TypeEtatKsServeur : uint8_t {
  EHS_SuspendreRecherche = 0,
  EHS_RechercheSuspendue = 1,
  EHS_DeconnecteDuControleur = 2,
  EHS_EnRechercheDuControleur = 3,
  EHS_ControleurTrouve = 4,
  EHS_EnCoursDeConnexion = 5,
  EHS_ConnecteAuControleur = 6,
  EHS_ConnexionPrete = 7,
  EHS_ServeurDonneesCharge = 8,
  EHS_EnCoursDeSaisieDuLogin = 9,
  EHS_LoginSaisi = 10,
  EHS_EnCoursDeLogin = 11,
  EHS_Logue = 12,
  EHS_BaseAFermer = 13,
  EHS_SansBase = 14,
  EHS_EnCoursDeChargementBase = 15,
  EHS_BaseChargee = 16,
  EHS_ServeurInactif = 17,
  EHS_ServeurAReactiver = 18,
  EHS_EnCoursDActivation = 21,
  EHS_EnCoursDeReactivation = 22,
  EHS_ServeurActif = 23
};

// What the controller link asks of the server's state machine.
struct IMachineAEtatsServeurKS : virtual IInterface {
  KS_INTERFACE(IMachineAEtatsServeurKS, "{8B4E2D17-6C93-4F0A-A5E1-3D7C9B28F406}")
  virtual TypeEtatKsServeur GetEtat() = 0;
  virtual void SetEtat(TypeEtatKsServeur AEtat) = 0;
  virtual void SetSuspendreRecherche(bool AValeur) = 0;
  virtual bool GetSuspendreRecherche() = 0;

 protected:
  ~IMachineAEtatsServeurKS() = default;
};

struct IGestionClientControleur : virtual IInterface {
  KS_INTERFACE(IGestionClientControleur, "{2D7A9C45-E81B-4F36-9B0D-64C3A1F5E872}")
  virtual TQsClientControleur* ClientControleur() = 0;
  // The client's multicast events (the screens subscribe there).
  virtual TGestionnaireInvocateursMultiples* GestionnaireInvocateursClient() = 0;

 protected:
  ~IGestionClientControleur() = default;
};

class TModuleClientControleurServeurKS : public TObjetInterfacable, public virtual IGestionClientControleur {
  KS_CLASSE_DECLAREE(TModuleClientControleurServeurKS, TObjetInterfacable)
  KS_INTERFACES(IGestionClientControleur)
 public:
  // Not self-freeing: its owner frees it (Free).
  TModuleClientControleurServeurKS();

  TQsClientControleur* ClientControleur() override;
  TGestionnaireInvocateursMultiples* GestionnaireInvocateursClient() override;

  IMachineAEtatsServeurKS* MachineAEtats() const { return FMachineAEtats.get(); }
  void SetMachineAEtats(IMachineAEtatsServeurKS* AMachine) { FMachineAEtats = AMachine; }

  // The handlers (public for the tests; the client calls them).
  bool ReceptionHostServeur(int32_t AIdentConnexion, bool AParTcp);
  bool ServeurPresentAttendu(uint32_t AAdresse, uint16_t APortTcp);
  void CommunicationPrete(int32_t AIdentConnexion);
  void ErreurSocket(TSocketEvenements* ASocket, int32_t& ACodeErreur, TypeEvenementErreurSocket AEvenement);
  TypeCompatibiliteApplications VerifierCompatibiliteHost(const TEnvoiHostServeur& AHost,
                                                          TypeModeDeconnexionApplicatif& ACause);
  void MettreAJour(TypeMettreAJour& ADemande);
  bool MiseAJourEnCours() const { return FMiseAJourEnCours; }

 protected:
  // Unsubscribes, then frees the client.
  void Destroy() override;

 private:
  void SurReceptionHost(const TypeReceptionHostServeur& AEvenement);
  void SurMauvaisFormat(const TypeMauvaisFormatEchangeDonnees& AEvenement);
  void SurVersionIncompatible(const TypeVersionServeurIncompatible& AEvenement);
  void Abonner(bool AAbonner);

  Ptr<TQsClientControleur> FClient;
  Ptr<IMachineAEtatsServeurKS> FMachineAEtats;
  bool FMiseAJourEnCours = false;
};

struct IStockageParametresConnexionClientControleur : virtual IInterface {
  KS_INTERFACE(IStockageParametresConnexionClientControleur, "{C53F0B81-27D4-4E9A-8F16-A09E4B7D2C35}")
  // Reads the section into the flag and the client of AModule (defaults,
  // unsaved, when the section is missing).
  virtual void Charger(TModuleClientControleurServeurKS* AModule) = 0;
  // Writes the flag and the client's ports and address, then saves the store.
  virtual void Enregistrer(TModuleClientControleurServeurKS* AModule) = 0;
  // The defaults (search by presence off, the client's initial ports,
  // "localhost"), saved when AEnregistrer.
  virtual void ParDefaut(TModuleClientControleurServeurKS* AModule, bool AEnregistrer) = 0;
  virtual void SetRechercheUdpActive(bool AValeur) = 0;
  virtual bool GetRechercheUdpActive() = 0;

 protected:
  ~IStockageParametresConnexionClientControleur() = default;
};

class TStockageParametresConnexionClientControleur : public TObjetInterfacable,
                                                      public virtual IStockageParametresConnexionClientControleur {
  KS_CLASSE_DECLAREE(TStockageParametresConnexionClientControleur, TObjetInterfacable)
  KS_INTERFACES(IStockageParametresConnexionClientControleur)
 public:
  // Reads the settings at once into AModule's client (Charger).
  TStockageParametresConnexionClientControleur(TModuleClientControleurServeurKS* AModule,
                                               IPersistanceParametresApplicatif* APersistance);

  void Charger(TModuleClientControleurServeurKS* AModule) override;
  void Enregistrer(TModuleClientControleurServeurKS* AModule) override;
  void ParDefaut(TModuleClientControleurServeurKS* AModule, bool AEnregistrer) override;
  void SetRechercheUdpActive(bool AValeur) override { FRechercheUdpActive = AValeur; }
  bool GetRechercheUdpActive() override { return FRechercheUdpActive; }

 private:
  Ptr<IPersistanceParametresApplicatif> FPersistance;
  bool FRechercheUdpActive = false;
};

}  // namespace ks
