// The users-base services of the controller (model/interfaces/
// ServicesBaseUtilisateurs.ksi) over the users base it owns: what the copies
// of the users base call through their proxies (the controller's party 8,
// under ClefServicesBaseUtilisateurs), and an administrator's tools call.
//
// Article numbers are the controller's own: a copy holds the rows at the
// numbers the transfer stream gave them. Every change goes through the
// table's checked operations (a refused one raises and changes nothing),
// saves the users base at once (TNetBaseUTI: a failed save raises with its
// reason, the change staying in memory until the next save) and is sent to
// the copies (TControleurKS::Diffuser). The states of the data servers and
// their counts of logged connections are not stored: their changes are not
// saved.
//
// Who may call what (the caller: the connection whose call runs, SetAppelant):
//  - the state reports (IServiceEtatServeurDonnees) and the machine check
//    (IServiceServeurDonnees: SupprimerAssociationPosteHote,
//    ModifierAdresseIpEcoute to the empty address, every address: the check
//    only resets what binds the row to a machine): a direct connection that
//    declared itself a data server, logged in or not (it reports before its
//    login), for a row no other live connection runs; the launch binds the
//    row to the caller
//    (ES_Lance, the host name given as its machine, the date of use), in
//    service (ES_EnService) and stopped (ES_Arrete) only from the connection
//    that runs it (a row stopped meanwhile, its controller restarted, is
//    taken again by the report that it is in service);
//  - every other operation: a logged super user; a user may change its own
//    password when its row allows it (MDPModifiable).
// Anything else is refused with "Droits insuffisants". The supervisor "SPR"
// and the guest "INV" keep their kind and are never deleted; so is the
// data server "MonoServeur"; the "Administration" profile keeps its kind and
// is never deleted; a created user is of a standard, ENT or SSO kind. A
// password is never empty. The operations whose form this program does not
// know (the groups' Creer and ModifierDroitsTousGenresClientMetier, the two
// reserved operations of the data servers) refuse every call.
//
// One object per service (several services name an operation alike), each
// over the holder TServicesBaseUtilisateursControleur, which keeps the
// caller and gives the services' proxy list.
//
// Threads: main thread only. Ownership: the holder owns its six services
// (counted); the controller outlives it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <span>

#include "core/objects/ObjetInterfacable.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"

namespace ks {

class TControleurKS;
class TListeProxiesServicesInvocables;
struct TypeServeurDonnees;

class TServicesBaseUtilisateursControleur {
 public:
  explicit TServicesBaseUtilisateursControleur(TControleurKS& AControleur);
  ~TServicesBaseUtilisateursControleur();
  TServicesBaseUtilisateursControleur(const TServicesBaseUtilisateursControleur&) = delete;
  TServicesBaseUtilisateursControleur& operator=(const TServicesBaseUtilisateursControleur&) = delete;

  // The connection whose call runs (0: none, every call refused).
  void SetAppelant(int32_t AIdent) { FAppelant = AIdent; }
  int32_t Appelant() const { return FAppelant; }
  // A new list of the six services' proxies, its network identifier
  // ClefServicesBaseUtilisateurs, each calling its service here.
  std::unique_ptr<TListeProxiesServicesInvocables> CreerListeProxies();

  // The row of AIdent stopped (its link dropped): ES_Arrete, its counts 0.
  void ArreterServeurDonnees(uint32_t AIdent);

  IServiceEtatServeurDonnees& Etat() { return *FEtat; }
  IServiceServeurDonnees& ServeursDonnees() { return *FServeursDonnees; }
  IServiceUtilisateur& Utilisateurs() { return *FUtilisateurs; }
  IServiceGroupeUtilisateurs& Groupes() { return *FGroupes; }
  IServiceServeurSecondaire& ServeursSecondaires() { return *FServeursSecondaires; }
  IServiceAffectationUtilisateur& Affectations() { return *FAffectations; }

  // --- what the services share ---
  TControleurKS& Controleur() const { return FControleur; }
  // Raises "Droits insuffisants" unless the caller is a logged super user.
  void ExigerAdministrateur() const;
  // Whether the caller is a direct connection that declared itself a data server.
  bool AppelantServeurDonnees() const;
  // Whether another live connection than the caller runs the row of AIdent.
  bool TenuParUnAutre(uint32_t AIdent) const;
  // The row of ANumero (raises when it does not exist).
  TypeServeurDonnees LireServeurDonnees(uint32_t ANumero) const;
  // Writes the row of ANumero (saved unless only its state or counts
  // changed: AEnregistrer false) and sends the change.
  void EcrireServeurDonnees(uint32_t ANumero, const TypeServeurDonnees& ALigne, bool AEnregistrer);
  // Raises with the reason of the last save when it failed.
  void ControlerEnregistrement() const;

 private:
  TControleurKS& FControleur;
  int32_t FAppelant = 0;
  Ptr<IServiceEtatServeurDonnees> FEtat;
  Ptr<IServiceServeurDonnees> FServeursDonnees;
  Ptr<IServiceUtilisateur> FUtilisateurs;
  Ptr<IServiceGroupeUtilisateurs> FGroupes;
  Ptr<IServiceServeurSecondaire> FServeursSecondaires;
  Ptr<IServiceAffectationUtilisateur> FAffectations;
};

}  // namespace ks
