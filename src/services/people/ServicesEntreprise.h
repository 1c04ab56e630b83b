// The services of the companies that host interns and of the people in them:
// the companies with their person in charge (TServiceEntreprise), the list
// of business activities (TServiceActiviteEntreprise), the list of job
// functions (TServiceFonctionDansEntreprise), and the internship supervisors
// (TServiceMaitreDeStage), each of a company.
//
// Numbers. A field that names a row of another table (a place, a country, a
// province, an activity, an owner's user copy, a title, a job function, a
// supervisor's company) is checked before anything is written: 0 stores
// "none", a number of no row raises EExceptionArticleInexistant and the row
// keeps its value. A supervisor's company may be 0 for the check; the
// table, whose reference does not allow 0, then refuses it. A new supervisor's
// company is left to that table reference too. Strings are stored as they come.
//
// Names. Two activities, or two job functions, never share a name, and two
// supervisors of one company never share both names: the tables' unique
// keys refuse the creation (EExceptionCreationImpossible) or the change
// (EExceptionModificationImpossible). Companies may share a name; an empty
// name is accepted everywhere.
//
// Supervisors and internships. Moving a supervisor to another company is
// refused with TResultatBaseMaitreDeStageAutreEntreprise while an internship
// names the supervisor with a company that is not the new one (the
// internship would follow a supervisor of another company), nothing written.
//
// Deletions, each in a transaction of its own nested in the call's:
//   company     the sent letters and SMS forget its person in charge (they
//               keep the names, lose the number), its family assignments
//               go, then the row; an internship or a supervisor that still
//               names it makes the table refuse it
//               (EExceptionReferencementArticleSurSuppression) and the
//               rollback brings letters, SMS and assignments back;
//   supervisor  the same with the supervisor as letters' and SMS' person and
//               its own family kind; an internship that names it refuses it;
//   activity,   refused with TResultatBaseArticleParDefaut while a company
//   function    (a function: a company's person in charge or a supervisor)
//               names it, nothing deleted.
// The bulk operations (SupprimerTableau, ModifierProprietaireTableau) run the
// single operation per element in array order, in the call's transaction.
//
// Rights: no operation tests a profile right (the family service asks its
// own, that of internships, when a deletion removes the assignments).
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_ActiviteEntreprise.h"
#include "model/interfaces/ServiceKS_Entreprise.h"
#include "model/interfaces/ServiceKS_FonctionDansEntreprise.h"
#include "model/interfaces/ServiceKS_MaitreDeStage.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiActiviteEntreprise;
class TXiEntreprise;
class TXiFonctionDansEntreprise;
class TXiMaitreDeStage;
struct TypeEntreprise;
struct TypeMaitreDeStage;

class TServiceEntreprise : public TServiceReferenceKS, public virtual IServiceEntreprise {
  KS_CLASSE_DECLAREE(TServiceEntreprise, TServiceReferenceKS)
  KS_INTERFACES(IServiceEntreprise, IInvokable)
 public:
  TServiceEntreprise(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroEntreprise) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauEntreprises,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierNom(uint32_t ANumeroEntreprise, const QString& ANom) override;
  void ModifierAdresse1(uint32_t ANumeroEntreprise, const QString& AAdresse1) override;
  void ModifierAdresse2(uint32_t ANumeroEntreprise, const QString& AAdresse2) override;
  void ModifierAdresse3(uint32_t ANumeroEntreprise, const QString& AAdresse3) override;
  void ModifierAdresse4(uint32_t ANumeroEntreprise, const QString& AAdresse4) override;
  void ModifierCodePostal(uint32_t ANumeroEntreprise, const QString& ACodePostal) override;
  void ModifierVille(uint32_t ANumeroEntreprise, const uint32_t& ANumeroVille) override;
  void ModifierPays(uint32_t ANumeroEntreprise, const uint32_t& ANumeroPays) override;
  void ModifierProvince(uint32_t ANumeroEntreprise, const uint32_t& ANumeroProvince) override;
  void ModifierTelephoneFixe(uint32_t ANumeroEntreprise, const QString& ATelephoneFixe) override;
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroEntreprise, const QString& ATelephonePortableIndicatif) override;
  void ModifierTelephonePortableNumero(uint32_t ANumeroEntreprise, const QString& ATelephonePortableNumero) override;
  void ModifierFax(uint32_t ANumeroEntreprise, const QString& AFax) override;
  void ModifierActivite(uint32_t ANumeroEntreprise, const uint32_t& ANumeroActivite) override;
  void ModifierAPE(uint32_t ANumeroEntreprise, const QString& AAPE) override;
  void ModifierProprietaire(uint32_t ANumeroEntreprise, uint32_t ANumeroProprietaire) override;
  Ptr<IResultat> ModifierProprietaireTableau(std::span<const uint32_t> ATableauEntreprise, uint32_t ANumeroProprietaire,
                                             TypeOptionOperationTableau AOption) override;
  void ModifierCiviliteResponsable(uint32_t ANumeroEntreprise, const uint32_t& ANumeroCiviliteResponsable) override;
  void ModifierNomResponsable(uint32_t ANumeroEntreprise, const QString& ANomResponsable) override;
  void ModifierPrenomsResponsable(uint32_t ANumeroEntreprise, const QString& APrenomsResponsable) override;
  void ModifierFonctionResponsable(uint32_t ANumeroEntreprise, const uint32_t& ANumeroFonctionResponsable) override;
  void ModifierEmailResponsable(uint32_t ANumeroEntreprise, const QString& AEmailResponsable) override;
  void ModifierTelephoneFixeResponsable(uint32_t ANumeroEntreprise, const QString& ATelephoneFixeResponsable) override;
  void ModifierTelephonePortableIndicatifResponsable(uint32_t ANumeroEntreprise,
                                                     const QString& ATelephonePortableIndicatifResponsable) override;
  void ModifierTelephonePortableNumeroResponsable(uint32_t ANumeroEntreprise,
                                                  const QString& ATelephonePortableNumeroResponsable) override;
  void ModifierFaxResponsable(uint32_t ANumeroEntreprise, const QString& AFaxResponsable) override;

 private:
  // Reads company ANumero, applies AModifier, writes it back.
  template <class F>
  void Ecrire(uint32_t ANumero, F&& AModifier);
  // The same after checking that ANumeroLigne (0: none) is a row of ATable.
  template <class F>
  void EcrireVerifie(uint32_t ANumero, TXiClientServeur_* ATable, uint32_t ANumeroLigne, F&& AModifier);
  TXiEntreprise* FEntreprises;
};

class TServiceActiviteEntreprise : public TServiceReferenceKS, public virtual IServiceActiviteEntreprise {
  KS_CLASSE_DECLAREE(TServiceActiviteEntreprise, TServiceReferenceKS)
  KS_INTERFACES(IServiceActiviteEntreprise, IInvokable)
 public:
  TServiceActiviteEntreprise(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Ajouter(const QString& ANom, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroActiviteEntreprise, const QString& ANom) override;
  void Supprimer(uint32_t ANumeroActiviteEntreprise) override;

 private:
  TXiActiviteEntreprise* FTable;
};

class TServiceFonctionDansEntreprise : public TServiceReferenceKS, public virtual IServiceFonctionDansEntreprise {
  KS_CLASSE_DECLAREE(TServiceFonctionDansEntreprise, TServiceReferenceKS)
  KS_INTERFACES(IServiceFonctionDansEntreprise, IInvokable)
 public:
  TServiceFonctionDansEntreprise(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Ajouter(const QString& ANom, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroFonctionDansEntreprise, const QString& ANom) override;
  void Supprimer(uint32_t ANumeroFonctionDansEntreprise) override;

 private:
  TXiFonctionDansEntreprise* FTable;
};

class TServiceMaitreDeStage : public TServiceReferenceKS, public virtual IServiceMaitreDeStage {
  KS_CLASSE_DECLAREE(TServiceMaitreDeStage, TServiceReferenceKS)
  KS_INTERFACES(IServiceMaitreDeStage, IInvokable)
 public:
  TServiceMaitreDeStage(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, const QString& APrenoms, uint32_t ANumeroEntreprise, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroMaitreDeStage) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMaitresDeStage,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierCivilite(uint32_t ANumeroMaitreDeStage, const uint32_t& ANumeroCivilite) override;
  void ModifierNom(uint32_t ANumeroMaitreDeStage, const QString& ANom) override;
  void ModifierPrenoms(uint32_t ANumeroMaitreDeStage, const QString& APrenoms) override;
  void ModifierEmail(uint32_t ANumeroMaitreDeStage, const QString& AEmail) override;
  void ModifierTelephoneFixe(uint32_t ANumeroMaitreDeStage, const QString& ATelephoneFixe) override;
  void ModifierTelephonePortableIndicatif(uint32_t ANumeroMaitreDeStage,
                                          const QString& ATelephonePortableIndicatif) override;
  void ModifierTelephonePortableNumero(uint32_t ANumeroMaitreDeStage, const QString& ATelephonePortableNumero) override;
  void ModifierFax(uint32_t ANumeroMaitreDeStage, const QString& AFax) override;
  void ModifierEntreprise(uint32_t ANumeroMaitreDeStage, const uint32_t& ANumeroEntreprise) override;
  void ModifierFonction(uint32_t ANumeroMaitreDeStage, const uint32_t& ANumeroFonction) override;
  void ModifierProprietaire(uint32_t ANumeroMaitreDeStage, uint32_t ANumeroProprietaire) override;
  Ptr<IResultat> ModifierProprietaireTableau(std::span<const uint32_t> ATableauMaitreDeStage,
                                             uint32_t ANumeroProprietaire, TypeOptionOperationTableau AOption) override;

 private:
  template <class F>
  void Ecrire(uint32_t ANumero, F&& AModifier);
  template <class F>
  void EcrireVerifie(uint32_t ANumero, TXiClientServeur_* ATable, uint32_t ANumeroLigne, F&& AModifier);
  TXiMaitreDeStage* FMaitres;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesEntreprise();
void RetirerServicesEntreprise();

}  // namespace ks
