// The low-level client of the update service: every mode of the program
// keeps one. It reaches the service over the machine's pipe
// "\\.\pipe\QuarnSolvane\ServiceMiseAJour\v1.0" (client end, message mode,
// PointDAttacheServiceMiseAJour) through a local party of the channel
// (InterlocuteursServiceCommunication.h) of client kind 64, calls the
// service's IServiceServeurSvcMaj, and serves it back INotifClientSvcMaj
// (TNotifClientSvcMaj) and IServiceClientSvcMaj (TServiceClientSvcMaj). It
// keeps the program's automatic-update settings in a configuration store,
// tells the service who is calling (TypeInfoMajSvcMaj), tries the connection
// again every 30 s, and carries out the service's request to stop.
//
// Who the peer is. The pipe's folder belongs to root, and the client end
// speaks only to a server end of root or of the update service's account of
// the pipe settings (SO_PEERCRED); another one is closed before anything is
// said and journalled ("Application"). Every call travels under the
// channel's fixed key (special authorisation 256), since the channel never
// shares a session key: the peer check is what admits it.
//
// States: disconnected (initial); the channel open (the service's proxy
// held, from SurConnexion); connected (from PretAServir) until the
// disconnection or the stop request. Connecter opens the channel when it is
// not, and waits at most 3000 ms for PretAServir; a wait that ends without
// it leaves the client disconnected, without a message (a later PretAServir
// still connects it).
//
// The stop. The service asks ArretPossiblePourMaj, then ArretPourMaj; the
// client runs its decision again at ArretPourMaj and, when it now says no,
// stops nothing and answers an error with the reason. Otherwise it answers
// ARelancer (False in update mode, "maj" or "testmaj" on the command line),
// becomes disconnected, asks the main loop to end, and tells its
// subscribers (IAbonneClientBasNiveauSvcMaj).
//
// Settings. Read at construction from the store's element
// "TypeParamClientSvcMajV1" (TypesSvcMaj.h; in the store or its defaults);
// an element that does not read gives the creator's defaults and a journal
// entry, the element left as it is. Without the element, the defaults
// (without automatic update nor update at start when the program runs as
// the local copy of a program on a remote disk it may not write into) are
// written at once and the store saved.
//
// Time comes from the injectable clock (Horloge()).
//
// Threads: the main thread. The pipe's communication thread hands every
// event and every call of the service to the main thread, so the service's
// calls (PretAServir, ArretPourMaj...) may run while the main thread waits
// in a call to the service or in Connecter.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>

#include "core/application/InformationApplication.h"
#include "core/application/InterfaceInterlocuteur.h"
#include "core/objects/ObjetInterfacable.h"
#include "messaging/miseajour/IntfSvcMaj.h"
#include "messaging/miseajour/TypesSvcMaj.h"
#include "services/communication/AttenteMaxInterlocuteurServiceCommunication.h"

namespace ks {

struct IPersistanceParametresApplicatif;
struct IInterlocuteurLocalServiceCommunication;
class TObjInvocateurMultipleInterface;
class TPointDAttacheClientTubeNomme;
class TAbonneSvcMaj;
class TNotifClientSvcMaj;
class TServiceClientSvcMaj;
class TServiceReconnexionServeurSvcMaj;
class TAbonneReinitWinhttpClientSvcMaj;
class TParamAppelSynchroneAttenteSvcMaj;

// How long Connecter waits for PretAServir, and the delay between two
// attempts of the reconnection (ms).
inline constexpr uint32_t cAttenteConnexionSvcMaj = 3000;
inline constexpr uint32_t cDelaiReconnexionSvcMaj = 30000;

// The program's own use of the client, in slot order.
struct IClientBasNiveauSvcMaj : virtual IInterface {
  KS_INTERFACE(IClientBasNiveauSvcMaj, "{A1BB193B-DEBA-4700-B49B-6EBB33DD04F2}")
  virtual Ptr<IInformationApplication> GetInformationApplication() = 0;
  virtual TypeParamClientSvcMaj GetParametres() = 0;
  // Keeps the settings, writes them and saves the store; tells the service
  // (ChangerOptionsMaj) when the effective options changed and the client is
  // connected.
  virtual void SetParametres(const TypeParamClientSvcMaj& AParametres) = 0;
  virtual bool EstConnecte() = 0;
  virtual bool EstLanceEnModeMaj() = 0;
  // The last version found (kept for the update clients).
  virtual void GetVersionTrouvee(TypeVersion& AVersion) = 0;
  virtual void SetVersionTrouvee(const TypeVersion& AVersion) = 0;
  // The service's operations of the same names, the process identifier in
  // front where the service takes one. Disconnected, each raises EAbort "La
  // connexion avec le service de mise à jour n'est pas établie."; the
  // service's errors are raised again here.
  virtual void ChercherDerniereVersionEx(bool AForcerInterrogation, TypeVersion& AVersion) = 0;
  virtual bool VersionDisponible(const TypeVersion& AVersion) = 0;
  virtual void TelechargerVersion(const TypeVersion& AVersion) = 0;
  virtual int32_t NombreAutresClientsDeMemeExecutable() = 0;
  virtual void InstallerVersion(const TypeVersion& AVersion) = 0;
  virtual bool ServiceTelechargementAccessible() = 0;
  virtual bool DroitDEcrireDans(const QString& ACheminUnc) = 0;
  virtual QString GetJournal(std::span<const QString> ACategories, int32_t AIndiceJournal) = 0;
  virtual bool InstallerVersionAEchoue(const TypeVersion& AVersion, int32_t AIntervalle) = 0;
  // Starts the reconnection (once), then Connecter.
  virtual void ConnecterAvecReconnexion() = 0;
  virtual void Connecter() = 0;
  virtual void Abonner(IAbonneClientBasNiveauSvcMaj* AAbonne) = 0;
  virtual void Desabonner(IAbonneClientBasNiveauSvcMaj* AAbonne) = 0;

 protected:
  ~IClientBasNiveauSvcMaj() = default;
};

// Self-freeing. The update clients of the program's modes derive from it: they
// decide whether the program may stop (ArretPossiblePourMaj) and give the
// call policy.
class TClientBasNiveauSvcMaj : public TObjetInterfacable, public virtual IClientBasNiveauSvcMaj {
  KS_CLASSE_DECLAREE(TClientBasNiveauSvcMaj, TObjetInterfacable)
  KS_INTERFACES(IClientBasNiveauSvcMaj)
 public:
  // AInformation: the application; AConnecterMaintenant: ConnecterAvecReconnexion
  // once whole; APolitique: what watches the synchronous calls (nil: none);
  // ADefauts: the settings without a stored element; AStore: where they are
  // kept (nil: nowhere). In this order: keeps them, reads the settings, the
  // process and the update mode, the identity, the pipe's end and the local
  // party, its subscriber, the two services in its list, the subscription
  // to the HTTP session's re-initialisations, the subscribers' invoker.
  TClientBasNiveauSvcMaj(IInformationApplication* AInformation, bool AConnecterMaintenant,
                         Ptr<IGestionAttenteMaxInterlocuteurServiceCommunication> APolitique,
                         const TypeParamClientSvcMaj& ADefauts, IPersistanceParametresApplicatif* AStore);
  ~TClientBasNiveauSvcMaj() override;

  Ptr<IInformationApplication> GetInformationApplication() override { return FInformation; }
  TypeParamClientSvcMaj GetParametres() override { return FParametres; }
  void SetParametres(const TypeParamClientSvcMaj& AParametres) override;
  bool EstConnecte() override { return FConnecte; }
  bool EstLanceEnModeMaj() override { return FEstLanceEnModeMaj; }
  void GetVersionTrouvee(TypeVersion& AVersion) override { AVersion = FVersionTrouvee; }
  void SetVersionTrouvee(const TypeVersion& AVersion) override { FVersionTrouvee = AVersion; }
  void ChercherDerniereVersionEx(bool AForcerInterrogation, TypeVersion& AVersion) override;
  bool VersionDisponible(const TypeVersion& AVersion) override;
  void TelechargerVersion(const TypeVersion& AVersion) override;
  int32_t NombreAutresClientsDeMemeExecutable() override;
  void InstallerVersion(const TypeVersion& AVersion) override;
  bool ServiceTelechargementAccessible() override;
  bool DroitDEcrireDans(const QString& ACheminUnc) override;
  QString GetJournal(std::span<const QString> ACategories, int32_t AIndiceJournal) override;
  bool InstallerVersionAEchoue(const TypeVersion& AVersion, int32_t AIntervalle) override;
  void ConnecterAvecReconnexion() override;
  void Connecter() override;
  void Abonner(IAbonneClientBasNiveauSvcMaj* AAbonne) override;
  void Desabonner(IAbonneClientBasNiveauSvcMaj* AAbonne) override;

  // The machine's HTTP proxy settings changed: tells the service while
  // connected, nothing otherwise.
  void ValiderParametresWinhttp();
  // The local party of the channel.
  IInterlocuteurLocalServiceCommunication* Interlocuteur() const { return FInterlocuteur.get(); }
  // The identity as the service receives it, effective options included.
  TypeInfoMajSvcMaj GetInfoMaj();

  void AfterConstruction() override;

 protected:
  // May the program stop now for an installation; when not, the reason. Here:
  // True, no reason.
  virtual bool ArretPossiblePourMaj(QString& ARaisonRefus);
  // The same decision taken again when the stop request comes (nobody is
  // asked a second time): here ArretPossiblePourMaj.
  virtual bool ArretEncorePossiblePourMaj(QString& ARaisonRefus) { return ArretPossiblePourMaj(ARaisonRefus); }
  // The service's news: nothing here.
  virtual void NouvelleVersionDisponible(const TypeVersion& AVersion) {}
  virtual void ProgressionTelechargement(int32_t ATelecharge, int32_t ATailleTotale) {}

  // In the order of the header's construction, reversed.
  void Destroy() override;

 private:
  friend class TAbonneSvcMaj;
  friend class TNotifClientSvcMaj;
  friend class TServiceClientSvcMaj;
  friend class TParamAppelSynchroneAttenteSvcMaj;

  void LireParametres(const TypeParamClientSvcMaj& ADefauts);
  void EcrireParametres();
  // The effective options of the settings; True when they differ from the
  // last ones kept (which they become).
  bool CalculerOptionsEffectives();
  // The service's proxy while connected; else EAbort.
  IServiceServeurSvcMaj& Serveur();
  void PretAServir();
  void ArretPourMaj(bool& ARelancer);
  void SurConnexion(IInterlocuteur* AInterlocuteur);
  void SurDeconnexion();
  // Journals the server end the pipe refused, if it refused one.
  void SignalerServeurRefuse();

  Ptr<IInformationApplication> FInformation;
  Ptr<IGestionAttenteMaxInterlocuteurServiceCommunication> FPolitique;
  Ptr<IPersistanceParametresApplicatif> FStore;
  bool FConnecterMaintenant;
  TypeParamClientSvcMaj FParametres;
  TypeOptionsEffectivesSvcMaj FOptionsEffectives;
  uint32_t FIdProcessus = 0;
  bool FEstLanceEnModeMaj = false;
  TypeInfoMajSvcMaj FInfoMaj;
  Ptr<TPointDAttacheClientTubeNomme> FPointDAttache;
  Ptr<IInterlocuteurLocalServiceCommunication> FInterlocuteur;
  Ptr<TAbonneSvcMaj> FAbonne;
  Ptr<TNotifClientSvcMaj> FNotif;
  Ptr<TServiceClientSvcMaj> FServiceClient;
  std::unique_ptr<TAbonneReinitWinhttpClientSvcMaj> FAbonneReinitWinhttp;
  Ptr<TObjInvocateurMultipleInterface> FInvocateurAbonnes;
  Ptr<TServiceReconnexionServeurSvcMaj> FReconnexion;
  Ptr<IServiceServeurSvcMaj> FProxyServeur;
  bool FConnecte = false;
  // The flag that ends the connection wait under way; nil when none runs.
  bool* FPtrAttenteConnexion = nullptr;
  TypeVersion FVersionTrouvee;
};

}  // namespace ks
