// The planning's copies of the users base: its users and profiles kept as
// rows of this base (so that an owner, a recipient or a protected party
// survives the users base being edited or replaced), and the staff rows that
// stand for users.
//
//  - TServiceAdministreUtilisateur brings the copies in line with the users
//    base (IListesBaseUtilisateurs of the base's connected-user holder):
//    profiles (found by source, else by name, else created; a copy whose
//    profile is gone unlinked), users (by source; else, a named user, by
//    identity: the login in clear and no first name below data version 8,
//    name and first name from 8 on; else created; sources gone and profile
//    copies gone cleared), then staff (a staff row for each copy of a user,
//    not the guest, who has a profile on this planning; with the deletion,
//    the rows of users who no longer have one deleted through the staff
//    service). Copies are never deleted by a synchronisation; without a
//    users base nothing is done. No transaction of its own: the caller's (a
//    reading of the base, a change of the users base) holds the writes.
//  - TServiceCopieGroupeUtilisateur creates, renames and deletes profile
//    copies; one that a user copy belongs to or that receives a booking
//    request is refused with TResultatBaseAnnulationElementAffecteAAutreElement.
//  - TServiceCopieUtilisateur creates, renames and deletes user copies (one
//    still in use refused the same way; otherwise its course and resource
//    protections, its booking-request recipient rows and its staff rows go
//    through their services first), and hands the data one copy owns to
//    another (subjects, resources, courses, students, calendars, curricula,
//    families, course models, modules, each kind through its service with
//    OOT_ContinuerSiErreur; a kind that fails does not stop the next; rows
//    left with the old owner end the call with TResultatBaseModificationImpossible).
//
// Rights. The copies' changes and the transfer need an administrator of the
// data server (or the server's own work, with no connected user): a refusal
// raises TResultatBaseDroitsInsuffisants before anything is read. The
// synchronisations only follow the users base and check no right.
//
// Transactions and crashes. Every creation, change and deletion runs in a
// transaction of its own nested in the call's (a bulk deletion: one per
// element); a crash before the call commits leaves the base as it was.
//
// Threads: the main thread. Ownership: the proxy holds each service; the
// services point at the base's tables without owning them.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_AdministreUtilisateur.h"
#include "model/interfaces/ServiceKS_CopieGroupeUtilisateur.h"
#include "model/interfaces/ServiceKS_CopieUtilisateur.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

struct IListesBaseUtilisateurs;
struct IBaseUtilisateurs;

class TServiceAdministreUtilisateur : public TServiceReferenceKS, public virtual IServiceAdministreUtilisateur {
  KS_CLASSE_DECLAREE(TServiceAdministreUtilisateur, TServiceReferenceKS)
  KS_INTERFACES(IServiceAdministreUtilisateur, IInvokable)
 public:
  TServiceAdministreUtilisateur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void SynchroniserGeneral(const TypeVersion& AVersionLue) override;
  void SynchroniserCopieGroupeUtilisateur() override;
  void SynchroniserCopieUtilisateur(const TypeVersion& AVersionLue) override;
  void SynchroniserPersonnel(const bool& AAvecSuppression) override;

 private:
  // The users base's lists; nil without a users base that lists its rows.
  IListesBaseUtilisateurs* Listes(IBaseUtilisateurs*& ABase);
  // The user exists, is not the guest and has a profile on this planning.
  bool UtilisateurAvecPlace(IBaseUtilisateurs& ABase, IListesBaseUtilisateurs& AListes, uint32_t AUtilisateur);
};

class TServiceCopieGroupeUtilisateur : public TServiceReferenceKS, public virtual IServiceCopieGroupeUtilisateur {
  KS_CLASSE_DECLAREE(TServiceCopieGroupeUtilisateur, TServiceReferenceKS)
  KS_INTERFACES(IServiceCopieGroupeUtilisateur, IInvokable)
 public:
  TServiceCopieGroupeUtilisateur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t AOriginal, const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroCopieGroupeUtilisateur, const QString& ANom) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroCopieGroupeUtilisateur) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCopieGroupeUtilisateur,
                                  TypeOptionOperationTableau AOption) override;
};

class TServiceCopieUtilisateur : public TServiceReferenceKS, public virtual IServiceCopieUtilisateur {
  KS_CLASSE_DECLAREE(TServiceCopieUtilisateur, TServiceReferenceKS)
  KS_INTERFACES(IServiceCopieUtilisateur, IInvokable)
 public:
  TServiceCopieUtilisateur(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t AOriginal, const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierIdentite(uint32_t ANumeroCopieUtilisateur, const QString& ANom, const QString& APrenom) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroCopieUtilisateur) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCopieUtilisateur,
                                  TypeOptionOperationTableau AOption) override;
  void TransfererLesDonneesProprietairesA(uint32_t ANumeroCopieUtilisateur, uint32_t ANumeroRemplacant) override;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesCopiesUtilisateurs();
void RetirerServicesCopiesUtilisateurs();

}  // namespace ks
