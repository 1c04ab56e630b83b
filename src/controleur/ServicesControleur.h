// The users-base services of the controller (model/interfaces/
// ServicesBaseUtilisateurs.ksi) over the users base it owns: what the copies
// of the users base call through their proxies (the controller's party 8,
// under ClefServicesBaseUtilisateurs), and an administrator's tools call.
//
// Article numbers are the controller's own: a copy holds the rows at the
// numbers the transfer stream gave them. Each call is one transaction of the
// users base (Executer): its changes go through the tables' checked
// operations, its commit writes them to the users file's journal (the
// base's changes are journalled, TNetBaseUTI::SetChangementsJournalises:
// the commit's record flushed before the call is answered, the file saved
// whole only when the journal has outgrown it) and the changes are sent to
// the copies (TControleurKS::Diffuser) once committed; a refused call, or
// one whose commit cannot be written, rolls every change back, answers its
// error and sends nothing (the file keeps what it had). The states of the
// data servers and their counts of logged connections are not stored: their
// changes are neither journalled nor saved.
//
// Who may call what (the caller: the connection whose call runs, SetAppelant):
//  - the state reports (IServiceEtatServeurDonnees) and the machine check
//    (IServiceServeurDonnees: SupprimerAssociationPosteHote,
//    ModifierAdresseIpEcoute to the empty address, every address: the check
//    only resets what binds the row to a machine): a direct connection that
//    declared itself a data server, logged in or not (it reports before its
//    login), about a row no other live connection runs; the launch binds the
//    row to the caller
//    (ES_Lance, the host name given as its machine, the date of use), in
//    service (ES_EnService) and stopped (ES_Arrete) only from the connection
//    that runs it (a row stopped meanwhile, its controller restarted, is
//    taken again by the report that it is in service);
//  - a data server's row, its secondary servers and its assignments: a
//    logged user who administers that data server (the super user, or a
//    profile of the administration kind there); a new data server: the
//    super user;
//  - the users and the profiles: a logged user who administers some data
//    server; the super user's row only by the super user; a user may change
//    its own password when its row allows it (MDPModifiable).
// Anything else is refused with "Droits insuffisants". The supervisor "SPR"
// and the guest "INV" keep their kind and are never deleted; so is the
// data server "MonoServeur"; the "Administration" profile keeps its kind and
// is never deleted; a created user is of a standard, ENT or SSO kind. A
// password holds 8 to 54 characters. A profile is created with one
// connection and one set of rights given to every kind of business client
// (ModifierDroitsTousGenresClientMetier gives one set to every kind too).
// An online-service account (CreerSolamirUtilisateur) is made as its row,
// asking its creation (ESO_DemandeCreation): the exchange with the service
// is not this program's.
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
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "model/interfaces/ServicesBaseUtilisateurs.h"

namespace ks {

class TControleurKS;
class TListeProxiesServicesInvocables;
struct TypeServeurDonnees;
enum class TypeGenreTableBU : uint8_t;
enum class TypeGenreModifBU : uint8_t;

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
  // Runs ACorps as one call: one transaction of the users base, journalled
  // at its commit (saved whole before it, for a base not journalled; with
  // AEnregistrer false neither), the changes it noted (Noter) sent to the
  // copies once committed. Whatever ACorps raises, or a failed write,
  // rolls every change back, drops the changes noted and is raised again. A
  // call inside a call runs in the outer one.
  void Executer(const std::function<void()>& ACorps, bool AEnregistrer = true);
  // A change to send once the call's transaction is committed.
  void Noter(TypeGenreTableBU ATable, TypeGenreModifBU AGenre, uint32_t AIdent);

  // Raises "Droits insuffisants" unless the caller is a logged super user.
  void ExigerAdministrateur() const;
  // Raises "Droits insuffisants" unless the caller is a logged user who
  // administers the data server ANumeroServeur (0: some data server).
  void ExigerAdministrateurDe(uint32_t ANumeroServeur) const;
  // The number of the caller's logged user (0: none).
  uint32_t NumeroUtilisateurAppelant() const;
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
  int32_t FProfondeur = 0;
  struct TChangementNote {
    TypeGenreTableBU Table;
    TypeGenreModifBU Genre;
    uint32_t Ident;
  };
  std::vector<TChangementNote> FNotes;
  Ptr<IServiceEtatServeurDonnees> FEtat;
  Ptr<IServiceServeurDonnees> FServeursDonnees;
  Ptr<IServiceUtilisateur> FUtilisateurs;
  Ptr<IServiceGroupeUtilisateurs> FGroupes;
  Ptr<IServiceServeurSecondaire> FServeursSecondaires;
  Ptr<IServiceAffectationUtilisateur> FAffectations;
};

}  // namespace ks
