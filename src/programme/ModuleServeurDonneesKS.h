// Putting the displayed base into service: what the data-server module asks
// before the data server object starts listening, what it refuses when the
// service is stopped, and what it tells the base when the service changes.
//
// The module follows the data server object's events (the object itself,
// with its black-list, presence limiter and security level, is the
// program's listening, ServeurDonneesTcp.h). An activation that is not
// forced is refused, by the first check that fails, in this order:
//   1. the controller link (IGestionClientControleur registered) has its TCP
//      side active, else EErreurMiseEnServiceServeurDeconnecteDuControleur;
//   2. base rank 0 of the registered list of open bases is loaded, else
//      EErreurMiseEnServiceBaseNonChargee;
//   3. it holds no unsaved change (its work session is not marked) and its
//      file's version has the program's first three numbers (a file
//      converted from an older version and not saved yet does not), else
//      EErreurMiseEnServiceBaseNonSauvee;
//   4. its file is still open, reopened if needed, else
//      EErreurMiseEnServiceFichierInaccessible;
//   then, of the base's file and its companions: a file the base's readers
//      no longer recognise, EErreurMiseEnServiceFormatFichierInconnu; a base
//      read from a backup copy (".sauv") or an archive and not saved as a
//      base since, EErreurMiseEnServiceArchiveOuverte; something other than
//      a folder where its companion folder goes,
//      EErreurMiseEnServiceFichiersBaseInvalides; when the context asks for
//      the location's check (VerifierEmplacementBase), a file on a network
//      file system (the mount table, core/system/PointsMontage.h),
//      EErreurMiseEnServiceEmplacementBaseInaproprie (recoverable: the
//      retry loop switches the check off in its context and tries again);
//   5. the current data server's record in the users base has a published
//      name, else EErreurMiseEnServiceServeurDonneesSansNomPublie (a
//      missing record too);
//   6. the countdown of the start-up is stopped (OnArreterDecompte), and the
//      record's publication settings give the listening: the TCP port
//      (PortTcpEcoute, "49500" when empty) and the address (AdresseIPEcoute
//      when it is one of this machine's, else every address).
// A refused activation leaves the object inactive: nothing listens.
//
// A deactivation that is not forced is refused while a connection holds the
// exclusive use (the state registered under IConsultationEtatModeExclusif):
// EErreurArretMiseEnServiceClientEnModeExclusif. The program's own stop is
// forced and never refused.
//
// After a change of activation the controller is told the planning's state
// (in service when the object now listens, else launched on this machine),
// when the link is up and the program is not stopping; and the loaded base
// is told whether it is served
// (the first switch of its IControleBase); and so is a base loaded while the
// object listens already, when it is put into service (SignalerBaseServie):
// a served base journals its changes into its file and sends them to the
// clients, an unserved one does neither. A base that holds changes made
// while it was not served is saved whole before it is served
// (EnregistrerBaseAfficheeSiModifiee, model/serveur/GestionnaireNetBaseAffichee.h),
// so that the commands journalled next never name rows its file lacks; a save
// that fails leaves it unserved (the reason written into the event journals).
//
// The module makes the security settings of the data server's entry
// (network/securite/ParametreSecuriteClientServeur.h) over the store given:
// applied to the object's black-list and presence limiter (over the
// defaults the listening gave them, ServeurDonneesTcp.h), the stored text
// read and applied (a stored text that does not read leaves the defaults in
// force and is written into the event journals), the report of connected
// addresses in "Journaux/connexions_serveur" of the data folder, its timer
// armed by the level; registered under IAdminParametresSecuriteClientServeur
// unless settings are registered already, taken out when the module goes.
// With them, the black-list check before an activation that is not forced
// (TControleurBlacklistageAvantActivation): refused with
// EErreurMiseEnServiceParametresSecuriteIncorrects when the list works by
// authorisation and no range lets an address in.
//
// Threads: main thread only. Ownership: the data server object is borrowed
// and outlives the module; the module unsubscribes when it goes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/application/ContextesActivation.h"

#include "core/objects/Interface.h"
#include "core/system/PointsMontage.h"

namespace ks {

class TClassBlackListageClientServeur;
class TAbonneurEvenementListeNetBase;
class TNetBase;
enum class TypeEvenementNetBase : uint8_t;
class TControleurBlacklistageAvantActivation;
class TParametreSecuriteClientServeur;
class TQsServeurDonnees;
struct IPersistanceParametresApplicatif;
struct TypeChangementActivation;
struct TypeServeurDonnees;

class TModuleServeurDonneesKS {
 public:
  // The listening's port when the record names none.
  static constexpr const char* PortTcpParDefaut = "49500";

  // APersistance: the store of the security settings (nil: defaults, nothing stored).
  explicit TModuleServeurDonneesKS(TQsServeurDonnees* AServeur, IPersistanceParametresApplicatif* APersistance = nullptr);
  ~TModuleServeurDonneesKS();
  TModuleServeurDonneesKS(const TModuleServeurDonneesKS&) = delete;
  TModuleServeurDonneesKS& operator=(const TModuleServeurDonneesKS&) = delete;

  // The ident of the current data server's record (0: none).
  uint32_t IdentServeurDonnees() const { return FIdentServeurDonnees; }
  // Also the data server whose profiles and rights the program's connected-
  // user holder (IGestionUtilisateurConnecte) reads from the users base.
  void SetIdentServeurDonnees(uint32_t AIdent);
  // Run by check 6 (the state machine stops its countdown there).
  std::function<void()> OnArreterDecompte;

  // The mount table the location check reads (tests give theirs; nil: the
  // process's own, TPointsMontage::LireProcessus).
  std::function<std::vector<TypePointMontage>()> OnLireMontages;

  // The handlers of the object's events (public for the tests).
  void ControlerActivation(TypeContexteActivation& AContexte);
  void ControlerDesactivation(TypeContexteDesactivation& AContexte);
  void SurChangementActivation(const TypeChangementActivation& AChangement);
  // Tells the loaded base at rank 0 (if any) whether it is served (saved
  // first when it holds unsaved changes and is to be served; not served when
  // that save fails).
  void SignalerBaseServie(bool AServie);
  // Tells the controller the planning's state, when the controller link is
  // up and the program is not stopping: "in service" (AEnService) or
  // "launched" on this machine, for the current record and the link's
  // connection (EtatServeurDonneesUTI.h: a refusal is journalled, nothing
  // raised). A change of activation tells it after the base.
  void SignalerEtatAuControleur(bool AEnService);
  // The program stops (AEnArret): nothing more is told to the controller
  // until it starts again.
  void SetEnArret(bool AEnArret) { FEnArret = AEnArret; }

  // The current record, read from the users-base manager registered; false
  // without manager, without ident or without such a record.
  bool LireServeurDonnees(TypeServeurDonnees& AServeur) const;

  TParametreSecuriteClientServeur& ParametresSecurite() { return *FParametresSecurite; }

  // Follows the base of rank 0 of the registered list of open bases (made
  // at creation when a list is registered; else when called, once a list
  // is): when its file is named (a name that is not empty and is not the one
  // the record holds), the current record's associated base file becomes
  // that name on the users base's owner (IServiceServeurDonnees::
  // ModifierNomBaseAssociee; a refusal journalled, nothing raised).
  void SuivreBaseAffichee();
  void SurEvenementBaseAffichee(TNetBase* ANetBase, TypeEvenementNetBase AEvenement);

 private:
  void Abonner(bool AAbonner);
  // The checks of the base's files after its file was found open.
  void ControlerFichiersBase(TNetBase& ABase, const TypeContexteActivation& AContexte);

  TQsServeurDonnees* FServeur;
  uint32_t FIdentServeurDonnees = 0;
  std::unique_ptr<TControleurBlacklistageAvantActivation> FControleBlackList;
  Ptr<TParametreSecuriteClientServeur> FParametresSecurite;
  bool FParametresSecuriteRecenses = false;
  bool FEnArret = false;
  std::unique_ptr<TAbonneurEvenementListeNetBase> FAbonneurBase;
};

// The black-list's check before an activation of the data server object
// (TClassBlackListageClientServeur::ControlerParametresAvantActivation).
class TControleurBlacklistageAvantActivation {
 public:
  TControleurBlacklistageAvantActivation(TQsServeurDonnees* AServeur, TClassBlackListageClientServeur* ABlackListe);
  ~TControleurBlacklistageAvantActivation();
  TControleurBlacklistageAvantActivation(const TControleurBlacklistageAvantActivation&) = delete;
  TControleurBlacklistageAvantActivation& operator=(const TControleurBlacklistageAvantActivation&) = delete;

  void ControlerActivation(TypeContexteActivation& AContexte);

 private:
  TQsServeurDonnees* FServeur;
  TClassBlackListageClientServeur* FBlackListe;
};

// The check before a stop with users logged on: a deactivation that is not
// forced and asks to verify the clients (VerifierClients) is refused with
// EErreurArretMiseEnServiceClientsConnectesServeurKS when the current data
// server's record (its counts as the controller last sent them) has a
// web-publishing server, a web service, or modification, consultation,
// administrator or supervisor users logged on; restricted-modification,
// guest, server and relay connections never refuse it. Without a record,
// nothing is refused.
class TControleurClientsConnectesAvantDesactivationKSServeur {
 public:
  // ALireServeurDonnees: the current record (the module's LireServeurDonnees).
  TControleurClientsConnectesAvantDesactivationKSServeur(TQsServeurDonnees* AServeur,
                                                          std::function<bool(TypeServeurDonnees&)> ALireServeurDonnees);
  ~TControleurClientsConnectesAvantDesactivationKSServeur();
  TControleurClientsConnectesAvantDesactivationKSServeur(const TControleurClientsConnectesAvantDesactivationKSServeur&) =
      delete;
  TControleurClientsConnectesAvantDesactivationKSServeur& operator=(
      const TControleurClientsConnectesAvantDesactivationKSServeur&) = delete;

  void ControlerAvantDesactivation(TypeContexteDesactivation& AContexte);

 private:
  TQsServeurDonnees* FServeur;
  std::function<bool(TypeServeurDonnees&)> FLireServeurDonnees;
};

}  // namespace ks
