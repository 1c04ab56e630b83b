// The staff service (TServicePersonnel): the staff members who are neither
// teachers nor students (attendants, and the copies of users of the users
// base), their identity and telephones, their web-space login, password and
// CAS identifier (written through the logins' writer), the web space they
// work in and the rooms they look after.
//
// Rights. Staff have no profile right of their own: every operation needs
// an administrator of the data server (or the server's own work, with no
// connected user), tested before anything is read; a refusal raises
// TResultatBaseDroitsInsuffisants.
//
// Creer makes an attendant (web space EPN_Appariteur, the configuration's
// SMS calling code) and its login (the name without spaces, then 2, 3...
// among staff logins) with a password drawn by the system's cryptographic
// generator at max(LongueurMotDePasse, 8) characters, in a transaction of
// its own. Logins, passwords and CAS identifiers follow the students' rules
// (conflicts refused with their results, a generated length outside
// [max(LongueurMotDePasse, 8), 54] refused before any staff member).
// ModifierEspacePNet needs the attendant's password to meet the policy
// (LongueurMotDePasse, 8 when 0), else TResultatBaseModificationElementImpossible
// is raised and nothing written; a user copy's password lives in the users
// base, which keeps only its protected form (its length unknown here): the
// copy's user must exist and have a password, else the same refusal.
//
// Rooms. AssocierLesSalles checks every number is a room (a missing one:
// EExceptionArticleInexistant; another kind of resource:
// TResultatBaseContexteIncorrect) before it links any, skipping groups of
// rooms and rooms already looked after; EnleverLesSallesAssociees unlinks
// in a transaction of its own, skipping rooms not looked after. Their bulk
// forms answer nothing: under OOT_AnnulerSiErreur the first failure raises
// the bulk result, under the other options failures are recorded and
// dropped (the rooms' service relies on it).
//
// Supprimer, in a transaction of its own that any failure rolls back whole:
// an attendant's rooms, the mentions in sent letters and SMS, his logins,
// then the row (a user copy: the letters and SMS only). A missing service
// is refused (TResultatBaseContexteIncorrect) rather than skipped.
//
// Every write goes into the remote call's transaction (and the nested ones
// above): a crash before the call commits leaves the base as it was.
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at the base's tables without owning them.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/text/ChainesAleatoires.h"
#include "model/interfaces/ServiceKS_Personnel.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiPersonnel;
struct TypePersonnel;

class TServicePersonnel : public TServiceReferenceKS, public virtual IServicePersonnel {
  KS_CLASSE_DECLAREE(TServicePersonnel, TServiceReferenceKS)
  KS_INTERFACES(IServicePersonnel, IInvokable)
 public:
  static constexpr uint32_t cLongueurMaximaleMotDePasse = 54;

  TServicePersonnel(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();
  void SetTirage(TTirageAleatoire ATirage) { FTirage = std::move(ATirage); }

  void Creer(const QString& ANom, const QString& APrenoms, uint32_t& ANumeroCree) override;
  void Supprimer(uint32_t ANumeroPersonnel) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauPersonnels,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierCivilite(uint32_t ANumeroPersonnel, const uint32_t& ANumeroCivilite) override;
  void ModifierNom(uint32_t ANumeroPersonnel, const QString& ANom) override;
  void ModifierPrenoms(uint32_t ANumeroPersonnel, const QString& APrenoms) override;
  void ModifierEmail(uint32_t ANumeroPersonnel, const QString& AEmail) override;
  void ModifierTelephoneFixe(uint32_t ANumeroPersonnel, const QString& ATelephoneFixe) override;
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroPersonnel, const QString& ATelephonePortableIndicatif) override;
  void ModifierTelephonePortableNumero(uint32_t ANumeroPersonnel, const QString& ATelephonePortableNumero) override;
  void ModifierIdentifiantConnexion(uint32_t ANumeroPersonnel, const TypeLoginChiffre& AIdentifiant) override;
  void ModifierMotDePasse(uint32_t ANumeroPersonnel, const TypeMotDePasseChiffre& AMotDePasse,
                          bool AMasquerMDP) override;
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauPersonnels,
                                             const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP,
                                             TypeOptionOperationTableau AOption) override;
  void ModifierEspacePNet(uint32_t ANumeroPersonnel, const TypeEspaceDuruvOvo& AEspacePNet) override;
  Ptr<IResultat> ModifierEspacePNetDuTableau(std::span<const uint32_t> ATableauPersonnels,
                                             const TypeEspaceDuruvOvo& AEspacePNet,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres,
                                                         TypeOptionOperationTableau AOption) override;
  void AssocierLesSalles(uint32_t ANumeroPersonnel, std::span<const uint32_t> ATableauSalle) override;
  void AssocierLesSallesPourTableau(std::span<const uint32_t> ATableauLogisticiens,
                                    std::span<const uint32_t> ATableauSalle,
                                    TypeOptionOperationTableau AOption) override;
  void EnleverLesSallesAssociees(uint32_t ANumeroPersonnel, std::span<const uint32_t> ATableauSalle) override;
  void EnleverLesSallesAssocieesPourTableau(std::span<const uint32_t> ATableauLogisticiens,
                                            std::span<const uint32_t> ATableauSalle,
                                            TypeOptionOperationTableau AOption) override;
  void ModifierIdentifiantCAS(uint32_t ANumeroPersonnel, const TypeLoginChiffre& AIdentifiantCAS) override;
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableau,
                                              TypeOptionOperationTableau AOption) override;

 private:
  void ExigerDroitPersonnel();
  template <class F>
  void Ecrire(uint32_t ANumero, F&& AModifier);
  template <class F>
  Ptr<IResultat> Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption, F&& AEtape);
  uint32_t LoginPersonnel(uint32_t ANumeroPersonnel, bool AInexistant);
  uint32_t LongueurParametree();
  // The users-base user copy ACopie stands for exists and has a password.
  bool UtilisateurDeCopieAvecMotDePasse(uint32_t ACopie);

  TXiPersonnel* FPersonnels;  // not owned
  TTirageAleatoire FTirage;
};

void EnregistrerServicePersonnel();
void RetirerServicePersonnel();

}  // namespace ks
