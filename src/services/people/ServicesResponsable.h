// The guardians' services: the parents and other guardians of the students
// (TServiceResponsable) and the links between a student and his guardians
// (TServiceRelationEleveResponsable: the guardian's rank 1 or 2 for the
// student, the kinship).
//
// Guardians. CreerSurModele makes the row from the whole record and its
// login (the name without spaces, followed by 2, 3... while a guardian's
// login has it) with a password drawn by the system's cryptographic
// generator at the policy's shortest length (max(LongueurMotDePasse, 8)), in
// a transaction of its own. Modifier replaces the whole row (its Ident kept).
// Both check the record's situation, title and profession exist (0: none);
// a record the table's unique identity (name, first names, first address
// line, title) already holds is refused by the table. The field setters check
// the place, country, province, title, situation or profession they set
// exists (0 clears it) and always write; ModifierAutorisationSMS writes only
// a changed value and answers TResultatBaseSMSimpossibleResponsableSansNoTelephone
// (nothing written) when SMS are switched on without a mobile number.
//
// Rights: "Créer des parents" for CreerSurModele, "Supprimer des parents"
// for Supprimer, "Modifier des parents" for every other operation, tested
// per guardian before anything is read (a bulk form runs its single
// operation on each element). The logins' writer asks "Modifier des
// parents" again for the login rows it makes or deletes, so creating or
// deleting a guardian needs that right as well.
//
// Logins, as the students' (conflicts are seen, never swallowed):
//  - a login another guardian has: TResultatBaseLoginDejaUtilise; an empty
//    one (spaces are removed): TResultatBaseModificationImpossible; no login
//    row: EExceptionArticleInexistant;
//  - a typed password shorter than the policy (LongueurMotDePasse, 8 when it
//    is 0): TResultatBaseModificationElementImpossible; no login row:
//    TResultatBaseModificationImpossible;
//  - a CAS identifier another guardian has: TResultatBaseIdentifiantDejaAffecte;
//    over one already set: TResultatBaseIdentifiantCASDejaAffecte (clear it
//    first); the guardian's own identifier again changes nothing;
//  - a bulk generation asking for a length outside [max(LongueurMotDePasse,
//    8), 54] is refused with TResultatBaseContexteIncorrect before any
//    guardian is touched.
//
// Supprimer, in a transaction of its own that any failure rolls back whole:
// the guardian's links to students (the students stay), his logins, his
// mentions in sent letters and SMS, then the row. Each step goes through the
// service that owns it, taken from the base's proxy list; a missing one is
// refused (TResultatBaseContexteIncorrect) rather than skipped.
//
// Links. CreerSurModele and Modifier need the student and the guardian to
// exist (0 refused) and the kinship link too (0: none), and a rank of 1 or 2
// (TResultatBaseContexteIncorrect otherwise); the table refuses a second
// link between the same student and guardian and a second guardian of one
// rank for a student. Rights: creating and changing a link needs
// "Modifier des parents" or "Modifier des étudiants"; deleting one, any of
// those or "Supprimer des parents"/"Supprimer des étudiants" (the deletion of
// a student or a guardian deletes his links).
//
// Every write goes into the remote call's transaction (and the nested ones
// above): a crash before the call commits leaves the base as it was; the
// base file receives the whole call or nothing of it.
//
// Threads: the main thread. Ownership: the proxy holds each service; a
// service points at the base's tables without owning them.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "core/text/ChainesAleatoires.h"
#include "model/interfaces/ServiceKS_RelationEleveResponsable.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiResponsable;
class TXiRelationEleveResponsable;
struct TypeResponsable;
struct TypeRelationEleveResponsable;

class TServiceResponsable : public TServiceReferenceKS, public virtual IServiceResponsable {
  KS_CLASSE_DECLAREE(TServiceResponsable, TServiceReferenceKS)
  KS_INTERFACES(IServiceResponsable, IInvokable)
 public:
  static constexpr uint32_t cLongueurMaximaleMotDePasse = 54;

  TServiceResponsable(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  // The source of the password draws (the system's cryptographic generator
  // unless a test gives its own).
  void SetTirage(TTirageAleatoire ATirage) { FTirage = std::move(ATirage); }

  void CreerSurModele(TypeResponsable& AResponsable, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroResponsable, TypeResponsable& AResponsable) override;
  void ModifierVille(uint32_t ANumeroResponsable, uint32_t ANumeroVille) override;
  Ptr<IResultat> ModifierVilleTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroVille,
                                      TypeOptionOperationTableau AOption) override;
  void ModifierPays(uint32_t ANumeroResponsable, uint32_t ANumeroPays) override;
  Ptr<IResultat> ModifierPaysTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroPays,
                                     TypeOptionOperationTableau AOption) override;
  void ModifierDestinataireEnvoiInfo(uint32_t ANumeroResponsable, bool ADestinataireEnvoiInfo) override;
  Ptr<IResultat> ModifierDestinataireEnvoiInfoTableau(std::span<const uint32_t> ATableauResponsables,
                                                      bool ADestinataireEnvoiInfo,
                                                      TypeOptionOperationTableau AOption) override;
  void ModifierSituation(uint32_t ANumeroResponsable, uint32_t ANumeroSituation) override;
  Ptr<IResultat> ModifierSituationTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroSituation,
                                          TypeOptionOperationTableau AOption) override;
  void ModifierProfession(uint32_t ANumeroResponsable, uint32_t ANumeroProfession) override;
  Ptr<IResultat> ModifierProfessionTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroProfession,
                                           TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierAutorisationSMS(uint32_t ANumeroResponsable, bool AAutorisationSMS) override;
  Ptr<IResultat> ModifierAutorisationSMSTableau(std::span<const uint32_t> ATableauResponsables, bool AAutorisationSMS,
                                                TypeOptionOperationTableau AOption) override;
  void ModifierCivilite(uint32_t ANumeroResponsable, uint32_t ANumeroCivilite) override;
  Ptr<IResultat> ModifierCiviliteTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroCivilite,
                                         TypeOptionOperationTableau AOption) override;
  void ModifierProvince(uint32_t ANumeroResponsable, uint32_t ANumeroProvince) override;
  Ptr<IResultat> ModifierProvinceTableau(std::span<const uint32_t> ATableauResponsables, uint32_t ANumeroProvince,
                                         TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroResponsable) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauResponsables,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroResponsable, const QString& AIndicatif) override;
  Ptr<IResultat> ModifierTelephonePortableIndicatifTableau(std::span<const uint32_t> ATableauResponsables,
                                                           const QString& AIndicatif,
                                                           TypeOptionOperationTableau AOption) override;
  void ModifierMotDePasse(uint32_t ANumeroResponsable, const TypeMotDePasseChiffre& AMotDePasse,
                          bool AMasquerMDP) override;
  void ModifierIdentifiantConnexion(uint32_t ANumeroResponsable, const TypeLoginChiffre& AIdentifiant) override;
  void ModifierIdentifiantCAS(uint32_t ANumeroResponsable, const TypeLoginChiffre& AIdentifiantCAS) override;
  Ptr<IResultat> EffacerIdentifiantCASTableau(std::span<const uint32_t> ATableauResponsable,
                                              TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> GenererAutomatiquementMotDePasseTableau(std::span<const uint32_t> ATableau, int32_t ANbCaracteres,
                                                         TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMotDePasseDuTableau(std::span<const uint32_t> ATableauResponsable,
                                             const TypeMotDePasseChiffre& AMotDePasse, bool AMasquerMDP,
                                             TypeOptionOperationTableau AOption) override;

 private:
  // The right, the row, AModifier, the row written back (always).
  template <class F>
  void Ecrire(uint32_t ANumero, F&& AModifier);
  // The bulk frame: no transaction of its own, AEtape per guardian.
  template <class F>
  Ptr<IResultat> Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption, F&& AEtape);
  // The record's situation, title and profession exist (0 accepted).
  void ControlerReferences(const TypeResponsable& AResponsable);
  // The guardian's login-and-password row; AInexistant says what a missing one raises.
  uint32_t LoginResponsable(uint32_t ANumeroResponsable, bool AInexistant);
  uint32_t LongueurParametree();

  TXiResponsable* FResponsables;  // not owned
  TTirageAleatoire FTirage;
};

class TServiceRelationEleveResponsable : public TServiceReferenceKS, public virtual IServiceRelationEleveResponsable {
  KS_CLASSE_DECLAREE(TServiceRelationEleveResponsable, TServiceReferenceKS)
  KS_INTERFACES(IServiceRelationEleveResponsable, IInvokable)
 public:
  TServiceRelationEleveResponsable(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                   TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSurModele(TypeRelationEleveResponsable& ARelationEleveResponsable, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroRelationEleveResponsable,
                TypeRelationEleveResponsable& ARelationEleveResponsable) override;
  void ModifierLienParente(uint32_t ANumeroRelationEleveResponsable, uint32_t ANumeroLienParente) override;
  Ptr<IResultat> ModifierLienParenteTableau(std::span<const uint32_t> ATableauRelationsEleveResponsable,
                                            uint32_t ANumeroLienParente, TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroRelationEleveResponsable) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauRelationsEleveResponsable,
                                  TypeOptionOperationTableau AOption) override;

 private:
  // The student, the guardian (0 refused), the kinship (0 accepted), the rank 1 or 2.
  void ControlerRelation(const TypeRelationEleveResponsable& ARelation);

  TXiRelationEleveResponsable* FRelations;  // not owned
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesResponsable();
void RetirerServicesResponsable();

}  // namespace ks
