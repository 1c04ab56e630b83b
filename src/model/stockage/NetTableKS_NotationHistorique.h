// The stored grading history, nine tables in files from 12.0.0.0, one
// layout each, no SQL export, no initial rows: past-year grading services
// ("SERVICENOTATIONHISTORIQUE"), calendars ("CALENDRIERNOTATIONHISTORIQUE"),
// periods ("PERIODENOTATIONHISTORIQUE"), modules ("MODULENOTATIONHISTORIQUE"),
// the links service-period ("RELATIONHISTORIQUEPERIODENOTATIONSERVICENOTATION"),
// module-period ("RELATIONHISTORIQUEPERIODENOTATIONMODULENOTATION"),
// service-module ("RELATIONHISTORIQUESERVICENOTATIONMODULENOTATION"),
// promotion-period ("RELATIONHISTORIQUERESSOURCEPERIODENOTATION") and the
// averages ("MOYENNEHISTORIQUE").
//
// References, reading / writing:
//  - the calendar of a period, the period and calendar of a service-period
//    link, the module, period and calendar of a module-period link, the
//    calendar of a promotion-period link: optional / optional;
//  - the service of a service-period link, the service and module of a
//    service-module link, the period of a promotion-period link, and the
//    service, period and promotion membership of an average: required /
//    required;
//  - the promotion of a module and of a promotion-period link: by its kind,
//    required / required, in the live resources (TH_Promo) or the past-year
//    resources (TH_PromoHistorique); any other kind gives 0 and the error
//    "Table historique non prise en charge".
// Marks and coefficients are copied as their words.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_RelationsHistorique.h"

namespace ks {

// The two tables without references are stored as their rows.
using TypeNetServiceNotationHistorique = TypeServiceNotationHistorique;
using TypeNetCalendrierNotationHistorique = TypeCalendrierNotationHistorique;

struct TypeNetPeriodeNotationHistorique {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  QString Libelle;
  uint32_t IdentCalendrierNotationHistorique = 0;
  TDateTime DateDebut = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPeriodeNotationHistorique)

struct TypeNetModuleNotationHistorique {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  QString Libelle;
  TypeGenreTableHistorique GenreRessourceHistorique = TypeGenreTableHistorique::TH_Eleve;
  uint32_t IdentRessource = 0;
  uint16_t Coefficient = 0;
  uint32_t Ordre = 0;
  int32_t NombrePointsECTS = 0;
  uint16_t MoyenneSeuilECTS = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetModuleNotationHistorique)

struct TypeNetRelationHistoriquePeriodeNotationServiceNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotationHistorique = 0;
  uint32_t IdentPeriodeNotationHistorique = 0;
  uint32_t IdentCalendrierNotationHistorique = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationHistoriquePeriodeNotationServiceNotation)

struct TypeNetRelationHistoriquePeriodeNotationModuleNotation {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  uint32_t IdentModuleNotationHistorique = 0;
  uint32_t IdentPeriodeNotationHistorique = 0;
  uint32_t IdentCalendrierNotationHistorique = 0;
  TypeArrondiNote ArrondiEleve = TypeArrondiNote::PasDArrondi;
  TypeArrondiNote ArrondiGeneral = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationHistoriquePeriodeNotationModuleNotation)

struct TypeNetRelationHistoriqueServiceNotationModuleNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotationHistorique = 0;
  uint32_t IdentModuleNotationHistorique = 0;
  uint32_t Ordre = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationHistoriqueServiceNotationModuleNotation)

struct TypeNetRelationHistoriqueRessourcePeriodeNotation {
  uint32_t Ident = 0;
  TypeGenreTableHistorique GenreRessourceHistorique = TypeGenreTableHistorique::TH_Eleve;
  uint32_t IdentRessource = 0;
  uint32_t IdentPeriodeNotationHistorique = 0;
  uint32_t IdentCalendrierNotationHistorique = 0;
  uint16_t Coefficient = 0;
  TypeArrondiNote Arrondi = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationHistoriqueRessourcePeriodeNotation)

struct TypeNetMoyenneHistorique {
  uint32_t Ident = 0;
  int32_t Annee = 0;
  uint16_t Moyenne = 0;
  uint32_t IdentServiceNotationHistorique = 0;
  uint32_t IdentPeriodeNotationHistorique = 0;
  uint32_t IdentRelationHistoriqueRessourceEleve = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetMoyenneHistorique)

// The descriptor TNet<Table> of a history table, on its row Type<Table> and
// stored record TypeNet<Table>; its column table in NetTableKS_NotationHistorique.cpp.
#define KS_NET_HISTORIQUE(Table_)                                                                  \
  class TNet##Table_ : public TNetXiKSColonnes<TNet##Table_, Type##Table_, TypeNet##Table_> {      \
    KS_NET_COLONNES(TNet##Table_, Type##Table_, TypeNet##Table_)                                   \
  };

KS_NET_HISTORIQUE(ServiceNotationHistorique)
KS_NET_HISTORIQUE(CalendrierNotationHistorique)
KS_NET_HISTORIQUE(PeriodeNotationHistorique)
KS_NET_HISTORIQUE(ModuleNotationHistorique)
KS_NET_HISTORIQUE(RelationHistoriquePeriodeNotationServiceNotation)
KS_NET_HISTORIQUE(RelationHistoriquePeriodeNotationModuleNotation)
KS_NET_HISTORIQUE(RelationHistoriqueServiceNotationModuleNotation)
KS_NET_HISTORIQUE(RelationHistoriqueRessourcePeriodeNotation)
KS_NET_HISTORIQUE(MoyenneHistorique)

#undef KS_NET_HISTORIQUE

}  // namespace ks
