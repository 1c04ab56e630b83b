// The grading history's services: the frozen copies of past years' grading
// structure and the links and averages between them. Each is the only
// writer of its table:
//   - TServiceServiceNotationHistorique (IServiceServiceNotationHistorique):
//     the archived grading services (a subject label and its settings);
//   - TServicePeriodeNotationHistorique (IServicePeriodeNotationHistorique):
//     the archived grading periods of a year and archived calendar;
//   - TServiceModuleNotationHistorique (IServiceModuleNotationHistorique):
//     the archived modules of a year, each of a live or archived class;
//   - the five link services (IServiceRelationHistorique...): a module in a
//     period, a service in a period, a service in a module (its rank), a
//     resource in a period (coefficient, rounding), a student in a resource
//     for a year;
//   - TServiceRessourceHistorique (IServiceRessourceHistorique): the archived
//     classes and groups;
//   - TServiceMoyenneHistorique (IServiceMoyenneHistorique): the averages, one
//     per year, archived service, archived period and student link.
// The archived students are the people services' (ServiceEleveHistorique.h).
//
// Creations fill a new row with the table's defaults and the values given;
// the table refuses a reference that designates no row (0 where it is
// required) and a key already used. A number whose table a kind chooses
// (TypeGenreTableHistorique) travels by that kind: a resource is a live
// promotion (TH_Promo) or an archived one (TH_PromoHistorique), a student a
// live (TH_Eleve) or archived (TH_EleveHistorique) one; a kind of the other
// side, a value outside an enumeration and a grading value that is neither a
// well-formed mark nor one of the codes (FFF9 to FFFE) are refused with
// ERangeError "Valeur hors limites" before anything is written (the stored
// form of these tables holds only those). A service added to a module comes
// last: one past the highest rank the module's links hold (the count of its
// links while the ranks are contiguous). An average of "no mark", or one that
// exists already for its year, service, period and link, is not created
// (ANumeroCree 0).
//
// Deletions cascade through the other history services of the base's proxy
// list (a missing one refuses with "Service non recensé"):
//   - service S: its links to modules and to periods, its averages, S;
//   - period P (a missing one is a success): the links of resources, modules
//     and services to P, its averages, P, and its calendar when P was the last
//     period of it;
//   - module M (a missing one is a success): each service-module link of M,
//     the service with its last link; the period links of M; M;
//   - a year of a resource: its modules (one that cannot go stays, and the
//     answer is then False), then its student links for the year;
//   - student link L (a missing one is a success): its averages; for each
//     archived period of L's class in L's year, the class's link with it, and
//     the period once no resource names it; L; the archived class once no
//     student link names it; the archived student once no link names it;
//   - archived resource R: each of its student links with its averages, and
//     the archived students of that year left without link; the class's
//     periods as above; its modules; R.
// The periods of a resource are looked up only when it is a class.
//
// Rights: none (the history is written by the year's archiving and read by
// the history screens). Transactions: creations and ModifierRessource open
// none; each element of a deletion runs in a nested transaction of its own
// (a refused element leaves every row of it), and under OOT_AnnulerSiErreur
// one transaction holds the whole call; SupprimerAnneeDeRessource and the
// deletion of an archived resource run in one transaction each.
//
// Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>
#include <span>

#include "core/objects/TypesDeBase.h"
#include "model/interfaces/ServiceKS_ModuleNotationHistorique.h"
#include "model/interfaces/ServiceKS_MoyenneHistorique.h"
#include "model/interfaces/ServiceKS_PeriodeNotationHistorique.h"
#include "model/interfaces/ServiceKS_RelationHistoriquePeriodeNotationModuleNotation.h"
#include "model/interfaces/ServiceKS_RelationHistoriquePeriodeNotationServiceNotation.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourceEleve.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueRessourcePeriodeNotation.h"
#include "model/interfaces/ServiceKS_RelationHistoriqueServiceNotationModuleNotation.h"
#include "model/interfaces/ServiceKS_RessourceHistorique.h"
#include "model/interfaces/ServiceKS_ServiceNotationHistorique.h"
#include "model/services/ServiceKS.h"

namespace ks {

#define KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(Classe)                                                     \
  Classe(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS) \
      : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

class TServiceServiceNotationHistorique : public TServiceKS, public virtual IServiceServiceNotationHistorique {
  KS_CLASSE(TServiceServiceNotationHistorique, TServiceKS)
  KS_INTERFACES(IServiceServiceNotationHistorique, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceServiceNotationHistorique)
  void Creer(const QString& ALibelleMatiere, bool AFacultatif, uint16_t ACoefficient, uint16_t AMoyenneEliminatoireECTS,
             int32_t ANombrePointsECTS, uint16_t AMoyenneSeuilECTS, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosServicesNotationHistoriques,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

class TServicePeriodeNotationHistorique : public TServiceKS, public virtual IServicePeriodeNotationHistorique {
  KS_CLASSE(TServicePeriodeNotationHistorique, TServiceKS)
  KS_INTERFACES(IServicePeriodeNotationHistorique, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServicePeriodeNotationHistorique)
  void Creer(int32_t AAnnee, const QString& ALibelle, const TDateTime& ADateDebut,
             const uint32_t& ANumeroCalendrierNotationHistorique, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosPeriodesNotationHistorique,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

class TServiceModuleNotationHistorique : public TServiceKS, public virtual IServiceModuleNotationHistorique {
  KS_CLASSE(TServiceModuleNotationHistorique, TServiceKS)
  KS_INTERFACES(IServiceModuleNotationHistorique, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceModuleNotationHistorique)
  void Creer(int32_t AAnnee, const QString& ALibelle, uint32_t ANumeroRessource,
             TypeGenreTableHistorique AGenreRessourceHistorique, uint16_t ACoefficient, uint32_t AOrdre,
             int32_t ANombrePointsECTS, uint16_t AMoyenneSeuilECTS, uint32_t& ANumeroCree) override;
  void ModifierRessource(uint32_t ANumeroModuleNotationHistorique, uint32_t ANumeroRessource,
                         TypeGenreTableHistorique AGenreRessourceHistorique) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosModulesNotationHistoriques,
                           TypeOptionOperationTableau AOption) override;
  bool SupprimerAnneeDeRessource(int32_t AAnneeHistorique, uint32_t ANumeroRessource,
                                 TypeGenreTableHistorique AGenreRessourceHistorique) override;

 protected:
  void DeclarerProxies() override;
};

class TServiceRelationHistoriquePeriodeNotationModuleNotation
    : public TServiceKS,
      public virtual IServiceRelationHistoriquePeriodeNotationModuleNotation {
  KS_CLASSE(TServiceRelationHistoriquePeriodeNotationModuleNotation, TServiceKS)
  KS_INTERFACES(IServiceRelationHistoriquePeriodeNotationModuleNotation, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceRelationHistoriquePeriodeNotationModuleNotation)
  void Creer(int32_t AAnnee, uint32_t ANumeroModuleNotation, uint32_t ANumeroPeriodeNotation,
             TypeArrondiNote AArrondiEleve, TypeArrondiNote AArrondiGeneral, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosHistoriquesPeriodeNotationModuleNotation,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

class TServiceRelationHistoriquePeriodeNotationServiceNotation
    : public TServiceKS,
      public virtual IServiceRelationHistoriquePeriodeNotationServiceNotation {
  KS_CLASSE(TServiceRelationHistoriquePeriodeNotationServiceNotation, TServiceKS)
  KS_INTERFACES(IServiceRelationHistoriquePeriodeNotationServiceNotation, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceRelationHistoriquePeriodeNotationServiceNotation)
  void Creer(uint32_t ANumeroServiceNotation, uint32_t ANumeroPeriodeNotation, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosHistoriquesPeriodeNotationServiceNotation,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

class TServiceRelationHistoriqueServiceNotationModuleNotation
    : public TServiceKS,
      public virtual IServiceRelationHistoriqueServiceNotationModuleNotation {
  KS_CLASSE(TServiceRelationHistoriqueServiceNotationModuleNotation, TServiceKS)
  KS_INTERFACES(IServiceRelationHistoriqueServiceNotationModuleNotation, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceRelationHistoriqueServiceNotationModuleNotation)
  void Creer(uint32_t ANumeroServiceNotationHistorique, uint32_t ANumeroModuleNotationHistorique,
             uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosRelationsHistoriquesServiceNotationModuleNotation,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

class TServiceRelationHistoriqueRessourcePeriodeNotation
    : public TServiceKS,
      public virtual IServiceRelationHistoriqueRessourcePeriodeNotation {
  KS_CLASSE(TServiceRelationHistoriqueRessourcePeriodeNotation, TServiceKS)
  KS_INTERFACES(IServiceRelationHistoriqueRessourcePeriodeNotation, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceRelationHistoriqueRessourcePeriodeNotation)
  void Creer(uint32_t ANumeroRessource, TypeGenreTableHistorique AGenreRessourceHistorique,
             uint32_t ANumeroPeriodeNotationHistorique, uint16_t ACoefficient, TypeArrondiNote AArrondi,
             uint32_t& ANumeroCree) override;
  void ModifierRessource(uint32_t ANumeroRelationHistoriqueRessourcePeriodeNotation, uint32_t ANumeroRessource,
                         TypeGenreTableHistorique AGenreRessourceHistorique) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosRelationsHistoriquesRessourcePeriodeNotation,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

class TServiceRelationHistoriqueRessourceEleve : public TServiceKS,
                                                 public virtual IServiceRelationHistoriqueRessourceEleve {
  KS_CLASSE(TServiceRelationHistoriqueRessourceEleve, TServiceKS)
  KS_INTERFACES(IServiceRelationHistoriqueRessourceEleve, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceRelationHistoriqueRessourceEleve)
  void Creer(int32_t AAnnee, uint32_t ANumeroRessource, TypeGenreTableHistorique AGenreRessourceHistorique,
             uint32_t ANumeroEleve, TypeGenreTableHistorique AGenreEleveHistorique, uint32_t& ANumeroCree) override;
  void ModifierRessource(uint32_t ANumeroRelationHistoriqueRessourceEleve, uint32_t ANumeroRessource,
                         TypeGenreTableHistorique AGenreRessourceHistorique) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosRelationsHistoriquesRessourceEleve,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;

 private:
  void SupprimerLien(uint32_t ALien);
};

class TServiceRessourceHistorique : public TServiceKS, public virtual IServiceRessourceHistorique {
  KS_CLASSE(TServiceRessourceHistorique, TServiceKS)
  KS_INTERFACES(IServiceRessourceHistorique, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceRessourceHistorique)
  void Creer(TypeGenreRessource AGenre, const QString& ANom, const QString& APrenom, const QString& ACode,
             bool AECTSAttributionParModule, bool AECTSAvecRattrapage, uint16_t AECTSNoteSeuilRattrapage,
             uint32_t& ANumeroCree) override;
  void Supprimer(uint32_t ANumeroRessourceHistorique) override;

 protected:
  void DeclarerProxies() override;
};

class TServiceMoyenneHistorique : public TServiceKS, public virtual IServiceMoyenneHistorique {
  KS_CLASSE(TServiceMoyenneHistorique, TServiceKS)
  KS_INTERFACES(IServiceMoyenneHistorique, IInvokable)
 public:
  KS_CONSTRUCTEUR_SERVICE_HISTORIQUE(TServiceMoyenneHistorique)
  void Creer(int32_t AAnnee, uint32_t ANumeroServiceNotationHistorique, uint32_t ANumeroPeriodeNotationHistorique,
             uint32_t ANumeroRelationHistoriqueRessourceEleve, uint16_t AMoyenne, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Supprimer(std::span<const uint32_t> ANumerosMoyennesHistoriques,
                           TypeOptionOperationTableau AOption) override;

 protected:
  void DeclarerProxies() override;
};

#undef KS_CONSTRUCTEUR_SERVICE_HISTORIQUE

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesNotationHistorique();
void RetirerServicesNotationHistorique();

}  // namespace ks
