// The curricula's services:
//  - TServiceMatiereCursus (IServiceMatiereCursus): what a curriculum or a
//    module teaches: its subjects (compulsory or optional), the labels that
//    group optional subjects into a choice, the quotas of a subject per
//    course typology;
//  - TServiceCursus (IServiceCursus): curricula, the modules they gather;
//  - TServiceRessourceCursus (IServiceRessourceCursus): the curricula classes,
//    TD groups and option groups follow, for the year or per period of their
//    calendar, and the quotas each such assignment takes (personalisations);
//  - TServiceModule (IServiceModule): modules.
//
// Kinds. A curriculum subject names its element by kind (TypeGenreApport): a
// curriculum or a module; numbers of elements a client sends are bound to
// the table the call's kind names. A kind or a nature outside its
// enumeration (a byte a peer sent) is ERangeError "Valeur hors limites"
// before anything is read.
//
// Labels. A label's text is unique among the optional groups of linked
// curricula (a curriculum and its modules): a new group, a renamed label and
// a module attached to a curriculum that would break it are refused
// (TResultatBaseLibelleMatiereExisteDansCursus). A label goes with the last
// subject that carries it. A bulk addition of optional subjects under a
// label text that no subject could join deletes the label again only when
// the call made it: an existing choice group, with its subjects, stays.
//
// Rights (the services' policy, README, rights first). Subjects, labels and
// quotas: "Modifier des cursus/modules" for every change (creating a label
// alone, and copying an element's subjects onto a new one, which only the
// duplications of curricula and modules ask, check none). Curricula and
// modules: "Créer des cursus/modules" to create and duplicate, "Modifier des
// cursus/modules" for texts, owners and the modules of a curriculum,
// "Supprimer des cursus/modules" to delete. An assignment, its removal and
// its personalisations: "Modifier des TD et options" for a TD or option
// group, "Modifier des promotions" for a class; removing every
// personalisation of a quota: "Modifier des cursus/modules".
//
// Deletions. A curriculum that a resource follows or a course names is not
// deleted (TResultatBaseSuppressionImpossible), nor a module a curriculum
// gathers; otherwise their subjects, modules and family assignments go
// through their services, then the row, in one transaction. Removing the
// contents of several curricula at once removes, for each curriculum, those
// of the given subjects and choice groups that belong to it or to one of its
// modules.
//
// Transactions: creations of subjects, deletions, duplications and
// assignments run in one transaction of their own, nested in the call's.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Cursus.h"
#include "model/interfaces/ServiceKS_MatiereCursus.h"
#include "model/interfaces/ServiceKS_Module.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiClientServeur_;
struct TypeRessource;

class TServiceMatiereCursus : public TServiceReferenceKS, public virtual IServiceMatiereCursus {
  KS_CLASSE_DECLAREE(TServiceMatiereCursus, TServiceReferenceKS)
  KS_INTERFACES(IServiceMatiereCursus, IInvokable)
 public:
  TServiceMatiereCursus(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerLibelle(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void CreerPourLElementDuGenre(uint32_t ANumeroMatiere, TypeGenreApport AGenre, uint32_t ANumeroElement,
                                TypeNatureApport ANature, uint32_t ANumeroLibelle, uint32_t& ANumeroCree) override;
  Ptr<IResultat> AjouterMatieresPourElementsDuGenre(std::span<const uint32_t> ATableauMatieres, TypeGenreApport AGenre,
                                                    std::span<const uint32_t> ATableauElements, TypeNatureApport ANature,
                                                    const QString& ALibelle, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMatieresDesLibelles(std::span<const uint32_t> ATableauMatieresAjoutees,
                                             std::span<const uint32_t> ATableauMatieresEnlevees, TypeGenreApport AGenre,
                                             std::span<const uint32_t> ATableauLibelles,
                                             TypeOptionOperationTableau AOption) override;
  void DupliquerLesMatieresDeLElementDuGenre(uint32_t ANumeroElementADupliquer, TypeGenreApport AGenre,
                                             uint32_t ANumeroNouvelElement) override;
  void ModifierNature(uint32_t ANumeroMatiereCursus, TypeNatureApport ANature) override;
  void ModifierQuotite(uint32_t ANumeroMatiereCursus, uint32_t ANumeroType, int32_t ADuree,
                       uint32_t& ANumeroCree) override;
  Ptr<IResultat> ModifierQuotitesPourTableau(std::span<const uint32_t> ATableauMatieresCursus, uint32_t ANumeroType,
                                             int32_t ADuree, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierTableauLibelles(std::span<const uint32_t> ATableauLibelles, const QString& ALibelle,
                                         TypeGenreApport AGenreApport, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierNaturePourTableau(std::span<const uint32_t> ATableauMatieresCursus, TypeNatureApport ANature,
                                           TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroMatiereCursus) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauMatieresCursus,
                                  TypeOptionOperationTableau AOption) override;
  void SupprimerMatieresPourTableau(std::span<const uint32_t> ATableauMatieresCursus,
                                    std::span<const uint32_t> ATableauLibelles, int32_t& ANombreEchecs,
                                    TypeOptionOperationTableau AOption) override;
  void SupprimerApportsDeLElementDuGenre(TypeGenreApport AGenre, uint32_t ANumeroElement,
                                         TypeOptionOperationTableau AOption) override;
  void SupprimerApportDeLElementDuGenreEtMatiere(uint32_t ANumeroElement, TypeGenreApport AGenre,
                                                 uint32_t ANumeroMatiere) override;
  Ptr<IResultat> SupprimerApportsDeLElementDuGenreEtTableauMatieres(std::span<const uint32_t> ATableauMatieres,
                                                                    uint32_t ANumeroElement, TypeGenreApport AGenre,
                                                                    TypeOptionOperationTableau AOption) override;
  void EnleverApportCursus(uint32_t ANumeroApportCursus) override;
  Ptr<IResultat> EnleverTableauApportsCursus(std::span<const uint32_t> ATableauApportsCursus,
                                             TypeOptionOperationTableau AOption) override;

  // The table of the elements of kind AGenre (ERangeError outside the two).
  TXiClientServeur_* TableDuGenre(TypeGenreApport AGenre);

 private:
  // A label, its subjects first (the rights and the label checked).
  void SupprimerLibelle(uint32_t ALibelle);
};

class TServiceCursus : public TServiceReferenceKS, public virtual IServiceCursus {
  KS_CLASSE_DECLAREE(TServiceCursus, TServiceReferenceKS)
  KS_INTERFACES(IServiceCursus, IInvokable)
 public:
  TServiceCursus(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ALibelle, const QString& ACode, uint32_t& ANumeroCree) override;
  void AjouterModule(uint32_t ANumeroCursus, uint32_t ANumeroModule, uint32_t& ANumeroCree) override;
  Ptr<IResultat> AjouterModules(uint32_t ANumeroCursus, std::span<const uint32_t> ATableauModules,
                                TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterModulesPourTableau(std::span<const uint32_t> ATableauCursus,
                                           std::span<const uint32_t> ATableauModules,
                                           TypeOptionOperationTableau AOption) override;
  void Dupliquer(uint32_t ANumeroCursusADupliquer, uint32_t& ANumeroCree) override;
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableauCursus, TCardinalDynArray& ACursusCrees,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierLibelle(uint32_t ANumeroCursus, const QString& ALibelle) override;
  void ModifierCode(uint32_t ANumeroCursus, const QString& ACode) override;
  void ModifierProprio(uint32_t ANumeroCursus, uint32_t ANumeroCopieUtilisateur) override;
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauCursus, uint32_t ANumeroCopieUtilisateur,
                                        TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroCursus) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauCursus, TypeOptionOperationTableau AOption) override;
  void EnleverModule(uint32_t ANumeroCursus, uint32_t ANumeroModule) override;
  Ptr<IResultat> EnleverTableauModules(uint32_t ANumeroCursus, std::span<const uint32_t> ATableauModules,
                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> Enlever(std::span<const uint32_t> ATableauCursus, std::span<const uint32_t> ATableauModules,
                         std::span<const uint32_t> ATableauMatieresCursus, std::span<const uint32_t> ATableauLibelles,
                         TypeOptionOperationTableau AOption) override;
};

class TServiceRessourceCursus : public TServiceReferenceKS, public virtual IServiceRessourceCursus {
  KS_CLASSE_DECLAREE(TServiceRessourceCursus, TServiceReferenceKS)
  KS_INTERFACES(IServiceRessourceCursus, IInvokable)
 public:
  TServiceRessourceCursus(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void AffecterUnCursusALaRessource(uint32_t ANumeroRessource, uint32_t ANumeroCursus, uint32_t ANumeroPeriode,
                                    uint32_t& ANumeroCree) override;
  Ptr<IResultat> AffecterUnCursusAuxRessources(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCursus,
                                               uint32_t ANumeroPeriode, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AffecterLesCursusDeLaRessource(uint32_t ANumeroRessourceInit, uint32_t ANumeroRessourceDest,
                                                TypeOptionOperationTableau AOption) override;
  void AffecterLesNumerosCursusParPeriode(const uint32_t& ANumeroRessource, std::span<const uint32_t> ANumerosPeriodes,
                                          std::span<const uint32_t> ANumerosCursus) override;
  void PersonnaliserLeCursus(uint32_t ANumeroRessourceCursus, uint32_t ANumeroMatiereCursus, uint32_t ANumeroType,
                             bool AEstCoche) override;
  Ptr<IResultat> PersonnaliserTableauCursus(std::span<const uint32_t> ATableauRessourceCursus,
                                            uint32_t ANumeroMatiereCursus, uint32_t ANumeroType, bool AEstCoche,
                                            TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> PersonnaliserCursusDeRessourcesEtTypeTableau(std::span<const uint32_t> ATableauRessources,
                                                              uint32_t ANumeroType, bool AEstCoche,
                                                              TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverCursusAuxRessourcesTableau(std::span<const uint32_t> ATableauRessources, uint32_t ANumeroCursus,
                                                   TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverTousLesCursusDeLaRessource(uint32_t ANumeroRessource, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverTousLesCursusAuTableau(std::span<const uint32_t> ATableauRessources,
                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> EnleverToutesLesPersonnalisationsDApportCursus(uint32_t ANumeroApportCursus,
                                                                TypeOptionOperationTableau AOption) override;
  void ModifierCursusDeRessourcePourPeriode(uint32_t ANumeroRessource, uint32_t ANumeroCursus,
                                            uint32_t ANumeroPeriode) override;

 private:
  // The resource (a class, TD or option group), the curriculum and the
  // period (0 accepted for both) checked, and the right of its kind.
  TypeRessource VerifierAffectation(uint32_t ARessource, uint32_t ACursus, uint32_t APeriode);
  // The right of the kind of resource ARessource (which must exist).
  void ExigerDroitRessource(uint32_t ARessource);
  // An assignment and its personalisations.
  void SupprimerAffectation(uint32_t AAffectation);
};

class TServiceModule : public TServiceReferenceKS, public virtual IServiceModule {
  KS_CLASSE_DECLAREE(TServiceModule, TServiceReferenceKS)
  KS_INTERFACES(IServiceModule, IInvokable)
 public:
  TServiceModule(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void CreerAvecCode(const QString& ALibelle, const QString& ACode, uint32_t& ANumeroCree) override;
  void Dupliquer(uint32_t ANumeroModuleADupliquer, uint32_t& ANumeroCree) override;
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableauModules, TCardinalDynArray& AModulesCrees,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierLibelle(uint32_t ANumeroModule, const QString& ALibelle) override;
  void ModifierCode(uint32_t ANumeroModule, const QString& ACode) override;
  void ModifierProprio(uint32_t ANumeroModule, uint32_t ANumeroCopieUtilisateur) override;
  Ptr<IResultat> ModifierProprioTableau(std::span<const uint32_t> ATableauModules, uint32_t ANumeroCopieUtilisateur,
                                        TypeOptionOperationTableau AOption) override;
  void Supprimer(uint32_t ANumeroModule) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauModules, TypeOptionOperationTableau AOption) override;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesCursus();
void RetirerServicesCursus();

}  // namespace ks
