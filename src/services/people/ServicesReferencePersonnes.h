// The reference lists of person records: titles (TServiceCivilite), family
// situations (TServiceSituation), professions (TServiceProfession),
// countries (TServicePays), provinces (TServiceProvince), kinship links
// (TServiceLienParente) and places (TServiceLieu); and those of student
// and internship records: admission modes, insurers, mutual insurers,
// contribution reasons and benefits in kind. Each writes one table.
//
// Rights (the services' policy, README): a change of a title, country,
// province or place needs the modification right of students or of
// guardians (the lists they feed); of a situation or profession, that of
// guardians; the kinship links need the creation, modification or deletion
// right of guardians by operation. A refusal raises the rights refusal
// before anything is read.
//
// Deleting a row still in use (the table's deletion test says no):
//   title                 raises TResultatBaseArticleParDefaut
//   situation, profession nothing happens, no error (the row stays)
//   kinship link          nothing happens, no error (the row stays)
//   country, province     raises TResultatBaseSuppressionElementImpossible
//   place                 raises TResultatBaseSuppressionElementImpossible
// A number that designates no row raises EExceptionArticleInexistant (0 too,
// except the country of a place: 0 is none); a name, label or nationality
// already held is refused by the table's unique key. Deletions run in a
// transaction of their own; the bulk deletions (and the places' bulk country
// change) run each element as the single operation, in the call's transaction
// (the titles' without its rights check: the array's, made before the first
// element, stands for every element).
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Assurance.h"
#include "model/interfaces/ServiceKS_AvantageEnNature.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_LienParente.h"
#include "model/interfaces/ServiceKS_Lieu.h"
#include "model/interfaces/ServiceKS_ModaliteAdmission.h"
#include "model/interfaces/ServiceKS_MotifCotisation.h"
#include "model/interfaces/ServiceKS_Mutuelle.h"
#include "model/interfaces/ServiceKS_Pays.h"
#include "model/interfaces/ServiceKS_Profession.h"
#include "model/interfaces/ServiceKS_Province.h"
#include "model/interfaces/ServiceKS_Situation.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiAssurance;
class TXiAvantageEnNature;
class TXiCivilite;
class TXiLienParente;
class TXiLieu;
class TXiModaliteAdmission;
class TXiMotifCotisation;
class TXiMutuelle;
class TXiPays;
class TXiProfession;
class TXiProvince;
class TXiSituation;

class TServiceCivilite : public TServiceReferenceKS, public virtual IServiceCivilite {
  KS_CLASSE_DECLAREE(TServiceCivilite, TServiceReferenceKS)
  KS_INTERFACES(IServiceCivilite, IInvokable)
 public:
  TServiceCivilite(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroCivilite, const QString& ANom) override;
  void Supprimer(uint32_t ANumeroCivilite) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCivilites, TypeOptionOperationTableau AOption) override;

 private:
  void ExigerDroit();
  TXiCivilite* FTable;
};

class TServiceSituation : public TServiceReferenceKS, public virtual IServiceSituation {
  KS_CLASSE_DECLAREE(TServiceSituation, TServiceReferenceKS)
  KS_INTERFACES(IServiceSituation, IInvokable)
 public:
  TServiceSituation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSurModele(TypeSituation& ASituation, uint32_t& ANumeroCree) override;
  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroSituation, const QString& ALibelle) override;
  void Supprimer(uint32_t ANumeroSituation) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauSituations, TypeOptionOperationTableau AOption) override;

 private:
  TXiSituation* FTable;
};

class TServiceProfession : public TServiceReferenceKS, public virtual IServiceProfession {
  KS_CLASSE_DECLAREE(TServiceProfession, TServiceReferenceKS)
  KS_INTERFACES(IServiceProfession, IInvokable)
 public:
  TServiceProfession(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSurModele(TypeProfession& AProfession, uint32_t& ANumeroCree) override;
  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroProfession, const QString& ALibelle) override;
  void Supprimer(uint32_t ANumeroProfession) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauProfessions, TypeOptionOperationTableau AOption) override;

 private:
  TXiProfession* FTable;
};

class TServicePays : public TServiceReferenceKS, public virtual IServicePays {
  KS_CLASSE_DECLAREE(TServicePays, TServiceReferenceKS)
  KS_INTERFACES(IServicePays, IInvokable)
 public:
  TServicePays(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, const QString& ANationalite, const QString& ACode, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroPays, const QString& ANomPays) override;
  void ModifierNationalite(uint32_t ANumeroPays, const QString& ANationalitePays) override;
  void ModifierCode(uint32_t ANumeroPays, const QString& ACodePays) override;
  void Supprimer(uint32_t ANumeroPays) override;

 private:
  void ExigerDroit();
  TXiPays* FTable;
};

class TServiceProvince : public TServiceReferenceKS, public virtual IServiceProvince {
  KS_CLASSE_DECLAREE(TServiceProvince, TServiceReferenceKS)
  KS_INTERFACES(IServiceProvince, IInvokable)
 public:
  TServiceProvince(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroProvince, const QString& ANomProvince) override;
  void Supprimer(uint32_t ANumeroProvince) override;

 private:
  void ExigerDroit();
  TXiProvince* FTable;
};

class TServiceLienParente : public TServiceReferenceKS, public virtual IServiceLienParente {
  KS_CLASSE_DECLAREE(TServiceLienParente, TServiceReferenceKS)
  KS_INTERFACES(IServiceLienParente, IInvokable)
 public:
  TServiceLienParente(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSurModele(TypeLienParente& ALienParente, uint32_t& ANumeroCree) override;
  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  // The link's stored Ident is written into ALienParente, then the whole row is replaced.
  void Modifier(uint32_t ANumeroLienParente, TypeLienParente& ALienParente) override;
  void ModifierLibelle(uint32_t ANumeroLienParente, const QString& ALibelle) override;
  void Supprimer(uint32_t ANumeroLienParente) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauLiensParente, TypeOptionOperationTableau AOption) override;

 private:
  TXiLienParente* FTable;
};

class TServiceLieu : public TServiceReferenceKS, public virtual IServiceLieu {
  KS_CLASSE_DECLAREE(TServiceLieu, TServiceReferenceKS)
  KS_INTERFACES(IServiceLieu, IInvokable)
 public:
  TServiceLieu(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  // ANumeroPays: a country, or 0 for none.
  void Creer(const QString& ALibelle, uint32_t ANumeroPays, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroLieu, const QString& ALibelle) override;
  void ModifierPays(uint32_t ANumeroLieu, uint32_t ANumeroPays) override;
  Ptr<IResultat> ModifierPaysTableau(std::span<const uint32_t> ATableauLieux, uint32_t ANumeroPays,
                                     TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroLieu) override;

 private:
  void ExigerDroit();
  TXiLieu* FTable;
};

// The students' admission modes. The right: "Modifier des étudiants" (the
// list feeds the students alone). A mode a student (or any row) still
// points to is kept by Supprimer without an error, as the other lists that
// keep a row in use; a missing number raises EExceptionArticleInexistant.
class TServiceModaliteAdmission : public TServiceReferenceKS, public virtual IServiceModaliteAdmission {
  KS_CLASSE_DECLAREE(TServiceModaliteAdmission, TServiceReferenceKS)
  KS_INTERFACES(IServiceModaliteAdmission, IInvokable)
 public:
  TServiceModaliteAdmission(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroModaliteAdmission, const QString& ALibelleModalite) override;
  void Supprimer(uint32_t ANumeroModaliteAdmission) override;

 private:
  TXiModaliteAdmission* FTable;
};

// The students' insurers, mutual insurers and contribution reasons. The
// right: "Modifier des étudiants", as the admission modes. Deleting one
// first sets the field of every student that carries it to 0 through the
// students' service (its own rules, its right among them, tested per
// student), then deletes the row, all in a transaction of its own: a
// student that cannot be changed ends the deletion with that student's
// refusal, and no student loses the value. The bulk deletions run each
// element as the single one, in a transaction of their own under
// OOT_AnnulerSiErreur.
class TServiceAssurance : public TServiceReferenceKS, public virtual IServiceAssurance {
  KS_CLASSE_DECLAREE(TServiceAssurance, TServiceReferenceKS)
  KS_INTERFACES(IServiceAssurance, IInvokable)
 public:
  TServiceAssurance(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroAssurance, const QString& ANom) override;
  void Supprimer(uint32_t ANumeroAssurance) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauAssurances, TypeOptionOperationTableau AOption) override;

 private:
  TXiAssurance* FTable;
};

class TServiceMutuelle : public TServiceReferenceKS, public virtual IServiceMutuelle {
  KS_CLASSE_DECLAREE(TServiceMutuelle, TServiceReferenceKS)
  KS_INTERFACES(IServiceMutuelle, IInvokable)
 public:
  TServiceMutuelle(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroMutuelle, const QString& ANom) override;
  void Supprimer(uint32_t ANumeroMutuelle) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMutuelles, TypeOptionOperationTableau AOption) override;

 private:
  TXiMutuelle* FTable;
};

class TServiceMotifCotisation : public TServiceReferenceKS, public virtual IServiceMotifCotisation {
  KS_CLASSE_DECLAREE(TServiceMotifCotisation, TServiceReferenceKS)
  KS_INTERFACES(IServiceMotifCotisation, IInvokable)
 public:
  TServiceMotifCotisation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroMotifCotisation, const QString& ANom) override;
  void Supprimer(uint32_t ANumeroMotifCotisation) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMotifsCotisation,
                                  TypeOptionOperationTableau AOption) override;

 private:
  TXiMotifCotisation* FTable;
};

// The internships' benefits in kind. The right: "Modifier des étudiants".
// A benefit still linked to an internship is never deleted: Supprimer
// raises TResultatBaseSuppressionElementImpossible and the links stay. The
// bulk deletion runs each element as the single one, in the call's
// transaction.
class TServiceAvantageEnNature : public TServiceReferenceKS, public virtual IServiceAvantageEnNature {
  KS_CLASSE_DECLAREE(TServiceAvantageEnNature, TServiceReferenceKS)
  KS_INTERFACES(IServiceAvantageEnNature, IInvokable)
 public:
  TServiceAvantageEnNature(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroAvantageEnNature, const QString& ALibelle) override;
  void Supprimer(uint32_t ANumeroAvantageEnNature) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauAvantagesEnNature,
                                  TypeOptionOperationTableau AOption) override;

 private:
  TXiAvantageEnNature* FTable;
};

// Registers (and takes away) the makers of these services in the planning
// base's creation table (the services library's start-up and end).
void EnregistrerServicesReferencePersonnes();
void RetirerServicesReferencePersonnes();

}  // namespace ks
