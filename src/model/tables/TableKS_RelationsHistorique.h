// The grading history of earlier years, its links and averages: which
// students belonged to which class or group in a year, which archived
// periods and modules and which periods and services went together, which
// resources were graded in which archived periods (coefficient, rounding),
// which archived services made up which module and in which order, and the
// average each student link obtained in each archived service and period.
// The entities are in TableKS_NotationHistorique.h.
//
// A student or a resource is a pair (kind, number) of
// TypeGenreTableHistorique: a live row or an archived one. Averages and
// coefficients are grading values, roundings TypeArrondiNote.
//
// Threads: the main thread. Ownership: the base owns the tables; the kept
// tables and the grading parameters are the base's.
#pragma once

#include "database/xi/ListesValeurs.h"
#include "model/conteneurs/Conteneurs.h"
#include "model/tables/GenreTableHistorique.h"
#include "model/tables/SchemaTable.h"
#include "model/valeurs/TypeArrondiNote.h"

namespace ks {

struct INotationModele;

// --- students of a resource in a year -----------------------------------------------

struct TypeRelationHistoriqueRessourceEleve {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  TypeGenreTableHistorique GenreRessourceHistorique = TypeGenreTableHistorique::TH_Eleve;  // TH_Promo(Historique)
  uint32_t NumeroRessource = 0;
  TypeGenreTableHistorique GenreEleveHistorique = TypeGenreTableHistorique::TH_Eleve;  // TH_Eleve(Historique)
  uint32_t NumeroEleve = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationHistoriqueRessourceEleve)

KS_TABLE_EXTERNE(TypeRelationHistoriqueRessourceEleve)
class TXiRelationHistoriqueRessourceEleve_Base : public TXiSchema<TypeRelationHistoriqueRessourceEleve> {
  KS_TABLE_SCHEMA(TXiRelationHistoriqueRessourceEleve_Base, TypeRelationHistoriqueRessourceEleve)
  TCardinalDynArray IdentsParEleve(uint32_t AEleve, TypeGenreTableHistorique AGenreEleve) {
    return TrouverNumeros(IndexEleve(), AGenreEleve, AEleve);
  }
  TCardinalDynArray IdentsParRessource(uint32_t ARessource, TypeGenreTableHistorique AGenreRessource) {
    return TrouverNumeros(IndexRessource(), AGenreRessource, ARessource);
  }
  TCardinalDynArray IdentsParAnneeEtRessource(int32_t AAnnee, uint32_t ARessource,
                                              TypeGenreTableHistorique AGenreRessource) {
    return TrouverNumeros(IndexCle(), AAnnee, AGenreRessource, ARessource);
  }
  // The year of link ANumero; 0 when absent.
  int32_t Annee(uint32_t ANumero) const { return ChampDe(ANumero, &TypeRelationHistoriqueRessourceEleve::Annee); }
  // The years of the resource's links, ascending, each once.
  TypeEnsembleInteger AnneesDeRessource(uint32_t ARessource, TypeGenreTableHistorique AGenreRessource);
  // The students of kind AGenreEleve linked to the resource in the year,
  // ascending, each once.
  TypeEnsembleCardinal ElevesDeRessource(int32_t AAnnee, uint32_t ARessource, TypeGenreTableHistorique AGenreEleve,
                                         TypeGenreTableHistorique AGenreRessource);

  TIndexComparaison<TypeRelationHistoriqueRessourceEleve>* IndexCle() const { return Index(0); }
  TIndexComparaison<TypeRelationHistoriqueRessourceEleve>* IndexEleve() const { return Index(1); }
  TIndexComparaison<TypeRelationHistoriqueRessourceEleve>* IndexRessource() const { return Index(2); }
};

class TXiRelationHistoriqueRessourceEleve : public TXiRelationHistoriqueRessourceEleve_Base {
  KS_TABLE(TXiRelationHistoriqueRessourceEleve, TXiRelationHistoriqueRessourceEleve_Base)
};

// --- averages -----------------------------------------------------------------------

struct TypeMoyenneHistorique {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  uint16_t Moyenne = 0;  // grading value
  uint32_t NumeroServiceNotationHistorique = 0;
  uint32_t NumeroPeriodeNotationHistorique = 0;
  uint32_t NumeroRelationHistoriqueRessourceEleve = 0;  // the student link (student, resource, year)
};
KS_TYPE_RECORD_DECLAREE(TypeMoyenneHistorique)

KS_TABLE_EXTERNE(TypeMoyenneHistorique)
class TXiMoyenneHistorique_Base : public TXiSchema<TypeMoyenneHistorique> {
  KS_TABLE_SCHEMA(TXiMoyenneHistorique_Base, TypeMoyenneHistorique)
  uint32_t ArticleMoyenne(int32_t AAnnee, uint32_t AService, uint32_t APeriode, uint32_t ARelation) {
    return TrouverPremier(IndexCle(), AAnnee, AService, APeriode, ARelation);
  }
  TCardinalDynArray IdentsParPeriode(uint32_t APeriode) { return TrouverNumeros(IndexPeriode(), APeriode); }
  TCardinalDynArray IdentsParRelationRessourceEleve(uint32_t ARelation) {
    return TrouverNumeros(IndexRelation(), ARelation);
  }
  TCardinalDynArray IdentsParServiceNotation(uint32_t AService) { return TrouverNumeros(IndexService(), AService); }

  TIndexComparaison<TypeMoyenneHistorique>* IndexCle() const { return Index(0); }
  TIndexComparaison<TypeMoyenneHistorique>* IndexPeriode() const { return Index(1); }
  TIndexComparaison<TypeMoyenneHistorique>* IndexRelation() const { return Index(2); }
  TIndexComparaison<TypeMoyenneHistorique>* IndexService() const { return Index(3); }
};

class TXiMoyenneHistorique : public TXiMoyenneHistorique_Base {
  KS_CLASSE_DECLAREE(TXiMoyenneHistorique, TXiMoyenneHistorique_Base)
 public:
  // ANotation: the base's grading parameters, kept for the grading services.
  TXiMoyenneHistorique(TBaseXi* ABase, INotationModele* ANotation)
      : TXiMoyenneHistorique_Base(ABase), FNotation(ANotation) {}
  INotationModele* Notation() const { return FNotation; }

 private:
  INotationModele* FNotation;
};

// --- modules graded in a period -----------------------------------------------------

struct TypeRelationHistoriquePeriodeNotationModuleNotation {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  uint32_t NumeroModuleNotationHistorique = 0;      // 0: none
  uint32_t NumeroPeriodeNotationHistorique = 0;     // 0: none
  uint32_t NumeroCalendrierNotationHistorique = 0;  // 0: none
  TypeArrondiNote ArrondiEleve = TypeArrondiNote::PasDArrondi;
  TypeArrondiNote ArrondiGeneral = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationHistoriquePeriodeNotationModuleNotation)

KS_TABLE_EXTERNE(TypeRelationHistoriquePeriodeNotationModuleNotation)
class TXiRelationHistoriquePeriodeNotationModuleNotation_Base
    : public TXiSchema<TypeRelationHistoriquePeriodeNotationModuleNotation> {
  KS_TABLE_SCHEMA(TXiRelationHistoriquePeriodeNotationModuleNotation_Base,
                  TypeRelationHistoriquePeriodeNotationModuleNotation)
  TCardinalDynArray IdentsParModule(uint32_t AModule) { return TrouverNumeros(IndexModule(), AModule); }
  // The links of the period, by module.
  TCardinalDynArray IdentsParPeriode(uint32_t APeriode) { return TrouverNumeros(IndexPeriodeModule(), APeriode); }

  TIndexComparaison<TypeRelationHistoriquePeriodeNotationModuleNotation>* IndexPeriodeModule() const {
    return Index(0);
  }
  TIndexComparaison<TypeRelationHistoriquePeriodeNotationModuleNotation>* IndexCalendrier() const { return Index(1); }
  TIndexComparaison<TypeRelationHistoriquePeriodeNotationModuleNotation>* IndexModule() const { return Index(2); }
};

class TXiRelationHistoriquePeriodeNotationModuleNotation : public TXiRelationHistoriquePeriodeNotationModuleNotation_Base {
  KS_TABLE(TXiRelationHistoriquePeriodeNotationModuleNotation, TXiRelationHistoriquePeriodeNotationModuleNotation_Base)
};

// --- services graded in a period ----------------------------------------------------

struct TypeRelationHistoriquePeriodeNotationServiceNotation {
  uint32_t Ident = 0;
  uint32_t NumeroServiceNotationHistorique = 0;
  uint32_t NumeroPeriodeNotationHistorique = 0;     // 0: none
  uint32_t NumeroCalendrierNotationHistorique = 0;  // 0: none
};
KS_TYPE_RECORD_DECLAREE(TypeRelationHistoriquePeriodeNotationServiceNotation)

KS_TABLE_EXTERNE(TypeRelationHistoriquePeriodeNotationServiceNotation)
class TXiRelationHistoriquePeriodeNotationServiceNotation_Base
    : public TXiSchema<TypeRelationHistoriquePeriodeNotationServiceNotation> {
  KS_TABLE_SCHEMA(TXiRelationHistoriquePeriodeNotationServiceNotation_Base,
                  TypeRelationHistoriquePeriodeNotationServiceNotation)
  // The links of the period, by service.
  TCardinalDynArray IdentsParPeriode(uint32_t APeriode) { return TrouverNumeros(IndexPeriodeService(), APeriode); }
  TCardinalDynArray IdentsParServiceNotation(uint32_t AService) { return TrouverNumeros(IndexService(), AService); }

  TIndexComparaison<TypeRelationHistoriquePeriodeNotationServiceNotation>* IndexPeriodeService() const {
    return Index(0);
  }
  TIndexComparaison<TypeRelationHistoriquePeriodeNotationServiceNotation>* IndexCalendrier() const { return Index(1); }
  TIndexComparaison<TypeRelationHistoriquePeriodeNotationServiceNotation>* IndexService() const { return Index(2); }
};

class TXiRelationHistoriquePeriodeNotationServiceNotation
    : public TXiRelationHistoriquePeriodeNotationServiceNotation_Base {
  KS_TABLE(TXiRelationHistoriquePeriodeNotationServiceNotation,
           TXiRelationHistoriquePeriodeNotationServiceNotation_Base)
};

// --- resources graded in a period ---------------------------------------------------

struct TypeRelationHistoriqueRessourcePeriodeNotation {
  uint32_t Ident = 0;
  TypeGenreTableHistorique GenreRessourceHistorique = TypeGenreTableHistorique::TH_Eleve;
  uint32_t NumeroRessource = 0;
  uint32_t NumeroPeriodeNotationHistorique = 0;
  uint32_t NumeroCalendrierNotationHistorique = 0;  // 0: none
  uint16_t Coefficient = 0;                         // grading value
  TypeArrondiNote Arrondi = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeRelationHistoriqueRessourcePeriodeNotation)

KS_TABLE_EXTERNE(TypeRelationHistoriqueRessourcePeriodeNotation)
class TXiRelationHistoriqueRessourcePeriodeNotation_Base
    : public TXiSchema<TypeRelationHistoriqueRessourcePeriodeNotation> {
  KS_TABLE_SCHEMA(TXiRelationHistoriqueRessourcePeriodeNotation_Base, TypeRelationHistoriqueRessourcePeriodeNotation)
  uint32_t ArticleRelation(TypeGenreTableHistorique AGenre, uint32_t ARessource, uint32_t APeriode) {
    return TrouverPremier(IndexCle(), AGenre, ARessource, APeriode);
  }
  TCardinalDynArray IdentsParPeriode(uint32_t APeriode) { return TrouverNumeros(IndexPeriode(), APeriode); }
  TCardinalDynArray IdentsParRessource(uint32_t ARessource, TypeGenreTableHistorique AGenre) {
    return TrouverNumeros(IndexCle(), AGenre, ARessource);
  }
  // The archived periods in which the resource was graded, ascending, each
  // once; empty unless the resource is a class (a missing archived resource
  // counts as one, a missing live one does not).
  TypeEnsembleCardinal PeriodesDeRessource(uint32_t ARessource, TypeGenreTableHistorique AGenre);
  // Those of PeriodesDeRessource whose year is AAnnee, ascending.
  TypeEnsembleCardinal PeriodesDeRessourceEtAnnee(int32_t AAnnee, uint32_t ARessource, TypeGenreTableHistorique AGenre);

  TIndexComparaison<TypeRelationHistoriqueRessourcePeriodeNotation>* IndexCle() const { return Index(0); }
  TIndexComparaison<TypeRelationHistoriqueRessourcePeriodeNotation>* IndexRessourceCalendrier() const {
    return Index(1);
  }
  TIndexComparaison<TypeRelationHistoriqueRessourcePeriodeNotation>* IndexCalendrier() const { return Index(2); }
  TIndexComparaison<TypeRelationHistoriqueRessourcePeriodeNotation>* IndexPeriode() const { return Index(3); }
};

class TXiRelationHistoriqueRessourcePeriodeNotation : public TXiRelationHistoriqueRessourcePeriodeNotation_Base {
  KS_TABLE(TXiRelationHistoriqueRessourcePeriodeNotation, TXiRelationHistoriqueRessourcePeriodeNotation_Base)
};

// --- services of a module -----------------------------------------------------------

struct TypeRelationHistoriqueServiceNotationModuleNotation {
  uint32_t Ident = 0;
  uint32_t NumeroServiceNotationHistorique = 0;
  uint32_t NumeroModuleNotationHistorique = 0;
  uint32_t Ordre = 0;  // rank within the module, unique there
};
KS_TYPE_RECORD_DECLAREE(TypeRelationHistoriqueServiceNotationModuleNotation)

KS_TABLE_EXTERNE(TypeRelationHistoriqueServiceNotationModuleNotation)
class TXiRelationHistoriqueServiceNotationModuleNotation_Base
    : public TXiSchema<TypeRelationHistoriqueServiceNotationModuleNotation> {
  KS_TABLE_SCHEMA(TXiRelationHistoriqueServiceNotationModuleNotation_Base,
                  TypeRelationHistoriqueServiceNotationModuleNotation)
  uint32_t ArticleRelation(uint32_t AService, uint32_t AModule) {
    return TrouverPremier(IndexServiceModule(), AService, AModule);
  }
  // The links of the module, by rank.
  TCardinalDynArray IdentsParModule(uint32_t AModule) { return TrouverNumeros(IndexModuleOrdre(), AModule); }
  TCardinalDynArray IdentsParServiceNotation(uint32_t AService) {
    return TrouverNumeros(IndexServiceModule(), AService);
  }
  // The modules of the service's links, in index order.
  TCardinalDynArray ModulesDeServiceNotation(uint32_t AService);
  // The services of the module's links, by rank.
  TCardinalDynArray ServicesNotationDeModule(uint32_t AModule);

  TIndexComparaison<TypeRelationHistoriqueServiceNotationModuleNotation>* IndexModuleOrdre() const { return Index(0); }
  TIndexComparaison<TypeRelationHistoriqueServiceNotationModuleNotation>* IndexServiceModule() const {
    return Index(1);
  }
};

class TXiRelationHistoriqueServiceNotationModuleNotation : public TXiRelationHistoriqueServiceNotationModuleNotation_Base {
  KS_TABLE(TXiRelationHistoriqueServiceNotationModuleNotation, TXiRelationHistoriqueServiceNotationModuleNotation_Base)
};

}  // namespace ks
