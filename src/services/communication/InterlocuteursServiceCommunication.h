// The parties of a pipe channel: service interfaces called across the
// processes of a machine exactly as over the network.
//
//  - TInterlocuteurLocalServiceCommunication, this program's end of a channel:
//    holds the services offered to the peers (its own list, with the
//    proxy-management service), activates the channel, and makes one remote
//    party per connection;
//  - TInterlocuteurDistantServiceCommunication, one connection: sends requests
//    as channel messages (MessageCanal.h), waits for their answers, executes
//    the requests the peer sends; on connection it fetches the peer's proxies
//    (its notification proxies then reach this program's subscribers);
//  - TDonneesPartageesInterlocuteursServiceCommunication, what the parties of
//    one channel share: the communication service, the channel's identifier
//    and client kind, the users' subscribers, the keys.
//
// Calls. A synchronous call takes the next call number, subscribes a wait
// object (TParamAppelSynchroneInvocationService) and runs the main loop until
// the answer of that number comes, so several calls may wait on one canal
// and other requests of the peer run meanwhile. An asynchronous call (call
// number 0) gets no answer; through the local party it goes to every
// connection. A call is interrupted by a TDemandeInterruptionAppelSynchrone
// broadcast on its canal (in order with the thread's reports).
//
// Who may call. A request enciphered with the fixed key is accepted only for
// a method whose description on this side asks for that key (special
// authorisation AutorisationCleFixe): the proxy-management call that a new
// connection makes before the two ends share a session key, and the calls of
// a channel that never shares one, whose peer is checked by its end point
// (the update service's). Any other such request closes the connection; one
// for something this side does not hold is answered as unknown. A request
// runs with the channel's client kind as the calling peer's
// (TTypeDeClientAppelant), so a peer never obtains proxies beyond it, and a
// call of a service whose proxy is not for that kind is answered with a
// refusal, the connection kept.
//
// Lifetime. While the channel is active, the communication service holds the
// local party (it is subscribed): its owner deactivates it (Activer(False))
// before letting it go. A remote party lives while connected (held by the
// local party and the service); disconnected, it refuses calls with "Le canal
// de communication a été fermé.". Nothing a nested loop step still uses is
// freed under it: dispatches hold their subscribers, the wait objects are held
// by their call, a request being executed holds its party.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

#include "network/orders/Interlocuteur.h"
#include "services/communication/MessageCanal.h"
#include "services/communication/ServiceCommunication.h"

namespace ks {

class TObjInvocateurMultipleInterface;
class TInterlocuteurLocalServiceCommunication;

struct IDemandeInterruptionAppelSynchrone : virtual IInterface {
  KS_INTERFACE(IDemandeInterruptionAppelSynchrone, "{BD2A2A91-6F22-4A57-82EF-97DD37643D58}")
  virtual int32_t NumeroAppel() = 0;
  virtual QString Raison() = 0;

 protected:
  ~IDemandeInterruptionAppelSynchrone() = default;
};

struct IDonneesPartageesInterlocuteursServiceCommunication : virtual IInterface {
  KS_INTERFACE(IDonneesPartageesInterlocuteursServiceCommunication, "{1D855611-7EEC-4C0F-BFBE-EFFA2B8FD8EE}")
  virtual uint32_t TypeDeClient() = 0;
  virtual TGUID IdentifiantCanal() = 0;
  virtual TServiceCommunication* ServiceCommunication() = 0;
  // The users' subscribers (IAbonneInterlocuteurServiceCommunication).
  virtual Ptr<TObjInvocateurMultipleInterface> InvocateurAbonnes() = 0;
  // The session key, made at random first when there is none.
  virtual void GetCleSession(TGUID& ACle) = 0;
  virtual void SetCleSession(const TGUID& ACle) = 0;
  // By the authorisation word: the fixed key or the session key.
  virtual void Chiffrer(const TByteDynArray& ATableau, uint32_t AAutorisations, TByteDynArray& AResultat) = 0;
  virtual void Dechiffrer(const TByteDynArray& ATableau, uint32_t AAutorisations, TByteDynArray& AResultat) = 0;
  virtual void OublierCleSession() = 0;

 protected:
  ~IDonneesPartageesInterlocuteursServiceCommunication() = default;
};

struct IInterlocuteurLocalServiceCommunication : virtual IInterlocuteur {
  KS_INTERFACE(IInterlocuteurLocalServiceCommunication, "{FAAA2259-E475-43BB-A8D9-3131B2E008B2}")
  // The invoker the users subscribe their IAbonneInterlocuteurServiceCommunication to.
  virtual void InvocateurAbonnes(Ptr<TObjInvocateurMultipleInterface>& AInvocateur) = 0;
  virtual bool EstActif() = 0;
  // Activation subscribes the party to its channel first; nothing when it
  // already is so. A failed activation raises.
  virtual void Activer(bool AActif) = 0;
  // The connected remote parties, in the order they connected.
  virtual void Interlocuteurs(std::vector<Ptr<IInterlocuteur>>& AInterlocuteurs) = 0;
  virtual void GetCleSession(TGUID& ACle) = 0;
  virtual void SetCleSession(const TGUID& ACle) = 0;
  // Subscribers of the communication service.
  virtual void Abonner(IAbonneServiceCommunication* AAbonne) = 0;
  virtual void Desabonner(IAbonneServiceCommunication* AAbonne) = 0;
  virtual void Attendre(IParamAppelSynchroneServiceCommunication* AParam, uint32_t ADelaiMax,
                        bool AIgnorerFinApplication) = 0;
  // Starts the channel without waiting (nothing when active).
  virtual void Demarrer() = 0;
  virtual void OublierCleSession() = 0;

 protected:
  ~IInterlocuteurLocalServiceCommunication() = default;
};

struct IInterlocuteurDistantServiceCommunication : virtual IInterlocuteurDistant {
  KS_INTERFACE(IInterlocuteurDistantServiceCommunication, "{EF377065-F073-4545-83AF-C744F97D3E69}")
  // Asks the call ANumeroAppel waiting on this party to end with the abort
  // ARaison (nothing for a call that no longer waits).
  virtual void DemanderInterruptionAppel(int32_t ANumeroAppel, const QString& ARaison) = 0;

 protected:
  ~IInterlocuteurDistantServiceCommunication() = default;
};

// ---------------------------------------------------------------------------

class TDonneesPartageesInterlocuteursServiceCommunication
    : public TObjetInterfacable,
      public virtual IDonneesPartageesInterlocuteursServiceCommunication {
  KS_CLASSE_DECLAREE(TDonneesPartageesInterlocuteursServiceCommunication, TObjetInterfacable)
  KS_INTERFACES(IDonneesPartageesInterlocuteursServiceCommunication)
 public:
  // The communication service over APointDAttache (registered as an idle
  // service, inactive, once the object is whole) and the fixed key ACleFixe.
  TDonneesPartageesInterlocuteursServiceCommunication(uint32_t ATypeDeClient, const TGUID& AIdentifiantCanal,
                                                      Ptr<IPointDAttacheCanauxCommunication> APointDAttache,
                                                      const TGUID& ACleFixe);

  uint32_t TypeDeClient() override { return FTypeDeClient; }
  TGUID IdentifiantCanal() override { return FIdentifiantCanal; }
  TServiceCommunication* ServiceCommunication() override { return FService.get(); }
  Ptr<TObjInvocateurMultipleInterface> InvocateurAbonnes() override { return FInvocateurAbonnes; }
  void GetCleSession(TGUID& ACle) override { ACle = FChiffreurs.GetCleSession(); }
  void SetCleSession(const TGUID& ACle) override { FChiffreurs.SetCleSession(ACle); }
  void Chiffrer(const TByteDynArray& ATableau, uint32_t AAutorisations, TByteDynArray& AResultat) override;
  void Dechiffrer(const TByteDynArray& ATableau, uint32_t AAutorisations, TByteDynArray& AResultat) override;
  void OublierCleSession() override { FChiffreurs.OublierCleSession(); }

  // The users' subscribers as one of them (a broadcast to all).
  IAbonneInterlocuteurServiceCommunication* Abonnes() const { return FAbonnes.get(); }
  TChiffreursCanal& Chiffreurs() { return FChiffreurs; }

  void AfterConstruction() override;

 protected:
  // Takes the service out of the application services and releases it.
  void Destroy() override;

 private:
  uint32_t FTypeDeClient;
  TGUID FIdentifiantCanal;
  Ptr<TServiceCommunication> FService;
  Ptr<TObjInvocateurMultipleInterface> FInvocateurAbonnes;
  Ptr<IAbonneInterlocuteurServiceCommunication> FAbonnes;
  TChiffreursCanal FChiffreurs;
};

class TInterlocuteurDistantServiceCommunication : public TInterlocuteurDistant,
                                                  public virtual IAbonneServiceCommunication,
                                                  public virtual IInterlocuteurDistantServiceCommunication {
  KS_CLASSE_DECLAREE(TInterlocuteurDistantServiceCommunication, TInterlocuteurDistant)
  KS_INTERFACES(IAbonneServiceCommunication, IInvokable, IInterlocuteurDistantServiceCommunication)
 public:
  // The party of ACanal, of ALocal's kind and serialisation context.
  TInterlocuteurDistantServiceCommunication(TInterlocuteurLocalServiceCommunication* ALocal, TCanal ACanal);

  // Subscribes to the channel, fetches the peer's proxies (a synchronous
  // call) and binds its notification proxies to the local party's invokers.
  // A failed fetch closes the canal ("Échec de la récupération des
  // proxies."), disconnects and raises; a connection closed meanwhile leaves
  // the party disconnected (Canal() is cCanalAucun).
  void Connecter();
  TCanal Canal() const { return FCanal; }
  // Canal cCanalAucun; out of the channel; users told (SurDeconnexion); the
  // peer's proxies dropped; the local party forgotten.
  void Deconnecter();

  // Sends the request block ARequete (emptied) as a channel message; a
  // synchronous call waits for its answer block, deciphered into AReponse.
  void Transporter(TByteDynArray& ARequete, int32_t AAutorisations, TByteDynArray& AReponse,
                   bool AAsynchrone) override;
  // The notification key and the lists added to this party are served here;
  // any other key by the local party.
  void InvoquerLocal(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse,
                     const TByteDynArray& ADonneesAnnexes, const TByteDynArray& AParametres,
                     int32_t AIndiceMethode) override;
  void DemanderInterruptionAppel(int32_t ANumeroAppel, const QString& ARaison) override;

  // As a subscriber of the channel, for its own canal only.
  void SurDemarrage() override {}
  void SurOuvertureCanal(int64_t) override {}
  void SurFermetureCanal(int64_t ACanal) override;
  void SurEnvoiDonnees(int64_t ACanal, int32_t ANumeroAppel) override;
  void SurReceptionDonnees(int64_t ACanal, TByteDynArray& ADonnees) override;
  void SurDiffusionParametre(int64_t, IInterface*) override {}
  void SurTrace(const QString&) override {}
  void SurErreur(int64_t, const QString&) override {}
  void SurArret() override {}

 protected:
  // A party still connected closes its canal first ("Fermeture du canal de
  // communication car il n'est plus référencé.").
  void Destroy() override;

 private:
  void EnvoyerMessage(const TByteDynArray& APayload, uint32_t AAutorisations, int32_t ANumeroAppel, uint8_t AGenre);
  // Raises unless the fixed key may carry the request ARequete.
  void VerifierAppelCleFixe(const TByteDynArray& ARequete);
  // The list a request of AClef reaches: this party's own, else the local party's.
  TListeProxiesServicesInvocables* ListeDeClef(const TGUID& AClef);
  void ExecuterRequete(const TypeEnteteMessageCanal& AEntete, TByteDynArray& ADonnees);
  void Fermer(const QString& ARaison);

  Ptr<TInterlocuteurLocalServiceCommunication> FLocal;
  Ptr<TDonneesPartageesInterlocuteursServiceCommunication> FDonnees;
  TCanal FCanal;
};

class TInterlocuteurLocalServiceCommunication : public TInterlocuteur,
                                                public virtual IAbonneServiceCommunication,
                                                public virtual IInterlocuteurLocalServiceCommunication {
  KS_CLASSE_DECLAREE(TInterlocuteurLocalServiceCommunication, TInterlocuteur)
  KS_INTERFACES(IAbonneServiceCommunication, IInvokable, IInterlocuteurLocalServiceCommunication)
 public:
  // A party of identifier AGenre over APointDAttache, with its own list (the
  // proxy-management service over it and the party's multicast manager).
  TInterlocuteurLocalServiceCommunication(uint32_t AGenre, Ptr<IPointDAttacheCanauxCommunication> APointDAttache,
                                          uint32_t ATypeDeClient, const TGUID& ACleFixe);

  TDonneesPartageesInterlocuteursServiceCommunication* Donnees() const { return FDonnees.get(); }
  // The list a call of AClef runs on (InvoquerLocal); nil for the
  // notification key and for a key without list.
  TListeProxiesServicesInvocables* ListeDeClef(const TGUID& AClef) { return ListeLocaleDeClef(AClef); }

  // An asynchronous call goes to every connection, each with its own copy of
  // the bytes; a synchronous one goes nowhere. The arrays are emptied.
  void InvoquerDistant(const TGUID& AClef, const TGUID& AGuidService, TByteDynArray& AReponse, bool AAsynchrone,
                       int32_t AAutorisations, TByteDynArray& ADonneesAnnexes, TByteDynArray& AParametres,
                       int32_t AIndiceMethode) override;

  void InvocateurAbonnes(Ptr<TObjInvocateurMultipleInterface>& AInvocateur) override;
  bool EstActif() override;
  void Activer(bool AActif) override;
  void Interlocuteurs(std::vector<Ptr<IInterlocuteur>>& AInterlocuteurs) override;
  void GetCleSession(TGUID& ACle) override { FDonnees->GetCleSession(ACle); }
  void SetCleSession(const TGUID& ACle) override { FDonnees->SetCleSession(ACle); }
  void Abonner(IAbonneServiceCommunication* AAbonne) override;
  void Desabonner(IAbonneServiceCommunication* AAbonne) override;
  void Attendre(IParamAppelSynchroneServiceCommunication* AParam, uint32_t ADelaiMax,
                bool AIgnorerFinApplication) override;
  void Demarrer() override;
  void OublierCleSession() override { FDonnees->OublierCleSession(); }

  // As a subscriber of the channel.
  void SurDemarrage() override {}
  void SurOuvertureCanal(int64_t ACanal) override;
  void SurFermetureCanal(int64_t ACanal) override;
  void SurEnvoiDonnees(int64_t, int32_t) override {}
  void SurReceptionDonnees(int64_t, TByteDynArray&) override {}
  void SurDiffusionParametre(int64_t, IInterface*) override {}
  void SurTrace(const QString& AMessage) override;
  void SurErreur(int64_t ACanal, const QString& AMessage) override;
  void SurArret() override;

 protected:
  // Deactivates the channel first.
  void Destroy() override;

 private:
  Ptr<TDonneesPartageesInterlocuteursServiceCommunication> FDonnees;
  // The connected parties by canal, in connection order.
  std::vector<std::pair<TCanal, Ptr<TInterlocuteurDistantServiceCommunication>>> FInterlocuteurs;
};

// A local party of identifier AGenre over APointDAttache with the channel
// identifier of the program, the client kind ATypeDeClient and the fixed key
// of the settings (ReglagesCanalTubes.h), or ACleFixe when given.
void CreerInterlocuteurLocalServiceCommunication(uint32_t AGenre, Ptr<IPointDAttacheCanauxCommunication> APointDAttache,
                                                 uint32_t ATypeDeClient,
                                                 Ptr<IInterlocuteurLocalServiceCommunication>& AInterlocuteur);
void CreerInterlocuteurLocalServiceCommunication(uint32_t AGenre, Ptr<IPointDAttacheCanauxCommunication> APointDAttache,
                                                 uint32_t ATypeDeClient, const TGUID& ACleFixe,
                                                 Ptr<IInterlocuteurLocalServiceCommunication>& AInterlocuteur);

// ---------------------------------------------------------------------------

// The wait of one synchronous call: ends with the answer of its number on its
// canal, an interruption of its number, or the close of its canal.
class TParamAppelSynchroneInvocationService : public TObjetInterfacable,
                                              public virtual IParamAppelSynchroneServiceCommunication {
  KS_CLASSE_DECLAREE(TParamAppelSynchroneInvocationService, TObjetInterfacable)
  KS_INTERFACES(IParamAppelSynchroneServiceCommunication, IAbonneServiceCommunication, IInvokable)
 public:
  // AAbonnes: the users' subscribers told of the wait's start and end (nil:
  // none); AInterlocuteur: the party named to them.
  TParamAppelSynchroneInvocationService(TCanal ACanal, int32_t ANumeroAppel,
                                        IAbonneInterlocuteurServiceCommunication* AAbonnes,
                                        IInterlocuteur* AInterlocuteur);

  void DeclPtrAttenteTerminee(bool* APtrAttenteTerminee) override;
  // Raises, in this order: "L'attente a été interrompue avant que le
  // processus distant réponde." (EAbort) when no event ended the wait; the
  // error texts (EAbort when interrupted); "Le canal de communication a été
  // fermé." when the canal closed.
  void AttenteTerminee() override;
  // The enciphered payload of the answer (taken).
  TByteDynArray PrendreReponse() { return std::exchange(FReponse, {}); }

  void SurDemarrage() override {}
  void SurOuvertureCanal(int64_t) override {}
  void SurFermetureCanal(int64_t ACanal) override;
  void SurEnvoiDonnees(int64_t, int32_t) override {}
  void SurReceptionDonnees(int64_t ACanal, TByteDynArray& ADonnees) override;
  void SurDiffusionParametre(int64_t ACanal, IInterface* AParametre) override;
  void SurTrace(const QString&) override {}
  void SurErreur(int64_t ACanal, const QString& AMessage) override;
  void SurArret() override {}

 private:
  void Terminer();
  void AjouterErreur(const QString& AMessage);

  bool* FPtrAttenteTerminee = nullptr;
  TCanal FCanal;
  int32_t FNumeroAppel;
  TByteDynArray FReponse;
  bool FErreur = false;
  QString FErreurs;
  bool FInterrompu = false;
  Ptr<IAbonneInterlocuteurServiceCommunication> FAbonnes;
  Ptr<IInterlocuteur> FInterlocuteur;
};

class TDemandeInterruptionAppelSynchrone : public TObjetInterfacable, public virtual IDemandeInterruptionAppelSynchrone {
  KS_CLASSE_DECLAREE(TDemandeInterruptionAppelSynchrone, TObjetInterfacable)
  KS_INTERFACES(IDemandeInterruptionAppelSynchrone)
 public:
  TDemandeInterruptionAppelSynchrone(int32_t ANumeroAppel, QString ARaison)
      : TObjetInterfacable(true), FNumeroAppel(ANumeroAppel), FRaison(std::move(ARaison)) {}
  int32_t NumeroAppel() override { return FNumeroAppel; }
  QString Raison() override { return FRaison; }

 private:
  int32_t FNumeroAppel;
  QString FRaison;
};

}  // namespace ks
