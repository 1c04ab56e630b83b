#include "model/stockage/NetTableKS_NotationHistorique.h"

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Eleve.h"
#include "model/stockage/ReferencesStockees.h"

namespace ks {

KS_CHAINE_RESSOURCE(NetTableKS_NotationHistorique, TableHistoriqueNonPriseEnCharge,
                    "Table historique non prise en charge")

namespace net_table_notation_historique {

constexpr auto cOptionnelleNTNH = TypeRegleReference::RR_Optionnelle;
constexpr auto cObligatoireNTNH = TypeRegleReference::RR_Obligatoire;

template <class A>
TXiClientServeur_* TableNTNH(const TNetXiKS& AD, A AAcces) {
  TBaseXiKS* base = AD.BaseXiKS();
  return base ? (base->*AAcces)() : nullptr;
}

// One reference read (ALecture: Ident to number) or written under ARegle.
template <class A>
uint32_t ReferenceNTNH(const TNetXiKS& AD, A AAcces, uint32_t AValeur, TypeRegleReference ARegle, bool ALecture,
                       Ptr<IResultat>& AErreur) {
  TXiClientServeur_* table = TableNTNH(AD, AAcces);
  return ALecture ? IdentEnNumero(table, AValeur, ARegle, AErreur, AD.TableConvertie())
                  : NumeroEnIdent(table, AValeur, ARegle, AErreur, AD.TableConvertie());
}

// A promotion by its kind (required), read or written in the table its
// kind names; another kind gives 0 and its error.
uint32_t PromotionNTNH(const TNetXiKS& AD, TypeGenreTableHistorique AGenre, uint32_t AValeur, bool ALecture,
                       Ptr<IResultat>& AErreur) {
  TXiClientServeur_* table = TableDuGenreHistoriqueKS(AD.BaseXiKS(), AGenre, false);
  if (!table) {
    AjouterErreurStockee(AErreur,
                         Nouveau<TErreur>(NetTableKS_NotationHistorique_RS_TableHistoriqueNonPriseEnCharge()).get());
    return 0;
  }
  return ALecture ? IdentEnNumero(table, AValeur, cObligatoireNTNH, AErreur, AD.TableConvertie())
                  : NumeroEnIdent(table, AValeur, cObligatoireNTNH, AErreur, AD.TableConvertie());
}

constexpr auto cServicesNTNH = &TBaseXiKS::XiServiceNotationHistorique;
constexpr auto cCalendriersNTNH = &TBaseXiKS::XiCalendrierNotationHistorique;
constexpr auto cPeriodesNTNH = &TBaseXiKS::XiPeriodeNotationHistorique;
constexpr auto cModulesNTNH = &TBaseXiKS::XiModuleNotationHistorique;
constexpr auto cAppartenancesNTNH = &TBaseXiKS::XiRelationHistoriqueRessourceEleve;

}  // namespace net_table_notation_historique

using namespace net_table_notation_historique;

// --- services and calendars: plain copies ----------------------------------------------------

void TNetServiceNotationHistorique::ConvertirLecture(const TypeNetServiceNotationHistorique& AEnr,
                                                     TypeServiceNotationHistorique& ARecord, Ptr<IResultat>&) {
  ARecord = AEnr;
}
void TNetServiceNotationHistorique::ConvertirEcriture(const TypeServiceNotationHistorique& ARecord, uint32_t, bool,
                                                      TypeNetServiceNotationHistorique& AEnr, Ptr<IResultat>&) {
  AEnr = ARecord;
}

void TNetCalendrierNotationHistorique::ConvertirLecture(const TypeNetCalendrierNotationHistorique& AEnr,
                                                        TypeCalendrierNotationHistorique& ARecord, Ptr<IResultat>&) {
  ARecord = AEnr;
}
void TNetCalendrierNotationHistorique::ConvertirEcriture(const TypeCalendrierNotationHistorique& ARecord, uint32_t,
                                                         bool, TypeNetCalendrierNotationHistorique& AEnr,
                                                         Ptr<IResultat>&) {
  AEnr = ARecord;
}

// --- periods -----------------------------------------------------------------------------

void TNetPeriodeNotationHistorique::ConvertirLecture(const TypeNetPeriodeNotationHistorique& AEnr,
                                                     TypePeriodeNotationHistorique& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Annee = AEnr.Annee;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.NumeroCalendrierNotationHistorique =
      ReferenceNTNH(*this, cCalendriersNTNH, AEnr.IdentCalendrierNotationHistorique, cOptionnelleNTNH, true, AErreur);
  ARecord.DateDebut = AEnr.DateDebut;
}
void TNetPeriodeNotationHistorique::ConvertirEcriture(const TypePeriodeNotationHistorique& ARecord, uint32_t, bool,
                                                      TypeNetPeriodeNotationHistorique& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Annee = ARecord.Annee;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.IdentCalendrierNotationHistorique = ReferenceNTNH(
      *this, cCalendriersNTNH, ARecord.NumeroCalendrierNotationHistorique, cOptionnelleNTNH, false, AErreur);
  AEnr.DateDebut = ARecord.DateDebut;
}

// --- modules -----------------------------------------------------------------------------

void TNetModuleNotationHistorique::ConvertirLecture(const TypeNetModuleNotationHistorique& AEnr,
                                                    TypeModuleNotationHistorique& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Annee = AEnr.Annee;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.GenreRessourceHistorique = AEnr.GenreRessourceHistorique;
  ARecord.NumeroRessource = PromotionNTNH(*this, AEnr.GenreRessourceHistorique, AEnr.IdentRessource, true, AErreur);
  ARecord.Coefficient = AEnr.Coefficient;
  ARecord.Ordre = AEnr.Ordre;
  ARecord.NombrePointsECTS = AEnr.NombrePointsECTS;
  ARecord.MoyenneSeuilECTS = AEnr.MoyenneSeuilECTS;
}
void TNetModuleNotationHistorique::ConvertirEcriture(const TypeModuleNotationHistorique& ARecord, uint32_t, bool,
                                                     TypeNetModuleNotationHistorique& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Annee = ARecord.Annee;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.GenreRessourceHistorique = ARecord.GenreRessourceHistorique;
  AEnr.IdentRessource = PromotionNTNH(*this, ARecord.GenreRessourceHistorique, ARecord.NumeroRessource, false, AErreur);
  AEnr.Coefficient = ARecord.Coefficient;
  AEnr.Ordre = ARecord.Ordre;
  AEnr.NombrePointsECTS = ARecord.NombrePointsECTS;
  AEnr.MoyenneSeuilECTS = ARecord.MoyenneSeuilECTS;
}

// --- a service in a period ---------------------------------------------------------------

void TNetRelationHistoriquePeriodeNotationServiceNotation::ConvertirLecture(
    const TypeNetRelationHistoriquePeriodeNotationServiceNotation& AEnr,
    TypeRelationHistoriquePeriodeNotationServiceNotation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroServiceNotationHistorique =
      ReferenceNTNH(*this, cServicesNTNH, AEnr.IdentServiceNotationHistorique, cObligatoireNTNH, true, AErreur);
  ARecord.NumeroPeriodeNotationHistorique =
      ReferenceNTNH(*this, cPeriodesNTNH, AEnr.IdentPeriodeNotationHistorique, cOptionnelleNTNH, true, AErreur);
  ARecord.NumeroCalendrierNotationHistorique =
      ReferenceNTNH(*this, cCalendriersNTNH, AEnr.IdentCalendrierNotationHistorique, cOptionnelleNTNH, true, AErreur);
}
void TNetRelationHistoriquePeriodeNotationServiceNotation::ConvertirEcriture(
    const TypeRelationHistoriquePeriodeNotationServiceNotation& ARecord, uint32_t, bool,
    TypeNetRelationHistoriquePeriodeNotationServiceNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentServiceNotationHistorique =
      ReferenceNTNH(*this, cServicesNTNH, ARecord.NumeroServiceNotationHistorique, cObligatoireNTNH, false, AErreur);
  AEnr.IdentPeriodeNotationHistorique =
      ReferenceNTNH(*this, cPeriodesNTNH, ARecord.NumeroPeriodeNotationHistorique, cOptionnelleNTNH, false, AErreur);
  AEnr.IdentCalendrierNotationHistorique = ReferenceNTNH(
      *this, cCalendriersNTNH, ARecord.NumeroCalendrierNotationHistorique, cOptionnelleNTNH, false, AErreur);
}

// --- a module in a period ----------------------------------------------------------------

void TNetRelationHistoriquePeriodeNotationModuleNotation::ConvertirLecture(
    const TypeNetRelationHistoriquePeriodeNotationModuleNotation& AEnr,
    TypeRelationHistoriquePeriodeNotationModuleNotation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Annee = AEnr.Annee;
  ARecord.NumeroModuleNotationHistorique =
      ReferenceNTNH(*this, cModulesNTNH, AEnr.IdentModuleNotationHistorique, cOptionnelleNTNH, true, AErreur);
  ARecord.NumeroPeriodeNotationHistorique =
      ReferenceNTNH(*this, cPeriodesNTNH, AEnr.IdentPeriodeNotationHistorique, cOptionnelleNTNH, true, AErreur);
  ARecord.NumeroCalendrierNotationHistorique =
      ReferenceNTNH(*this, cCalendriersNTNH, AEnr.IdentCalendrierNotationHistorique, cOptionnelleNTNH, true, AErreur);
  ARecord.ArrondiEleve = AEnr.ArrondiEleve;
  ARecord.ArrondiGeneral = AEnr.ArrondiGeneral;
}
void TNetRelationHistoriquePeriodeNotationModuleNotation::ConvertirEcriture(
    const TypeRelationHistoriquePeriodeNotationModuleNotation& ARecord, uint32_t, bool,
    TypeNetRelationHistoriquePeriodeNotationModuleNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Annee = ARecord.Annee;
  AEnr.IdentModuleNotationHistorique =
      ReferenceNTNH(*this, cModulesNTNH, ARecord.NumeroModuleNotationHistorique, cOptionnelleNTNH, false, AErreur);
  AEnr.IdentPeriodeNotationHistorique =
      ReferenceNTNH(*this, cPeriodesNTNH, ARecord.NumeroPeriodeNotationHistorique, cOptionnelleNTNH, false, AErreur);
  AEnr.IdentCalendrierNotationHistorique = ReferenceNTNH(
      *this, cCalendriersNTNH, ARecord.NumeroCalendrierNotationHistorique, cOptionnelleNTNH, false, AErreur);
  AEnr.ArrondiEleve = ARecord.ArrondiEleve;
  AEnr.ArrondiGeneral = ARecord.ArrondiGeneral;
}

// --- a service in a module ---------------------------------------------------------------

void TNetRelationHistoriqueServiceNotationModuleNotation::ConvertirLecture(
    const TypeNetRelationHistoriqueServiceNotationModuleNotation& AEnr,
    TypeRelationHistoriqueServiceNotationModuleNotation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroServiceNotationHistorique =
      ReferenceNTNH(*this, cServicesNTNH, AEnr.IdentServiceNotationHistorique, cObligatoireNTNH, true, AErreur);
  ARecord.NumeroModuleNotationHistorique =
      ReferenceNTNH(*this, cModulesNTNH, AEnr.IdentModuleNotationHistorique, cObligatoireNTNH, true, AErreur);
  ARecord.Ordre = AEnr.Ordre;
}
void TNetRelationHistoriqueServiceNotationModuleNotation::ConvertirEcriture(
    const TypeRelationHistoriqueServiceNotationModuleNotation& ARecord, uint32_t, bool,
    TypeNetRelationHistoriqueServiceNotationModuleNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentServiceNotationHistorique =
      ReferenceNTNH(*this, cServicesNTNH, ARecord.NumeroServiceNotationHistorique, cObligatoireNTNH, false, AErreur);
  AEnr.IdentModuleNotationHistorique =
      ReferenceNTNH(*this, cModulesNTNH, ARecord.NumeroModuleNotationHistorique, cObligatoireNTNH, false, AErreur);
  AEnr.Ordre = ARecord.Ordre;
}

// --- a promotion in a period -------------------------------------------------------------

void TNetRelationHistoriqueRessourcePeriodeNotation::ConvertirLecture(
    const TypeNetRelationHistoriqueRessourcePeriodeNotation& AEnr,
    TypeRelationHistoriqueRessourcePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.GenreRessourceHistorique = AEnr.GenreRessourceHistorique;
  ARecord.NumeroRessource = PromotionNTNH(*this, AEnr.GenreRessourceHistorique, AEnr.IdentRessource, true, AErreur);
  ARecord.NumeroPeriodeNotationHistorique =
      ReferenceNTNH(*this, cPeriodesNTNH, AEnr.IdentPeriodeNotationHistorique, cObligatoireNTNH, true, AErreur);
  ARecord.NumeroCalendrierNotationHistorique =
      ReferenceNTNH(*this, cCalendriersNTNH, AEnr.IdentCalendrierNotationHistorique, cOptionnelleNTNH, true, AErreur);
  ARecord.Coefficient = AEnr.Coefficient;
  ARecord.Arrondi = AEnr.Arrondi;
}
void TNetRelationHistoriqueRessourcePeriodeNotation::ConvertirEcriture(
    const TypeRelationHistoriqueRessourcePeriodeNotation& ARecord, uint32_t, bool,
    TypeNetRelationHistoriqueRessourcePeriodeNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.GenreRessourceHistorique = ARecord.GenreRessourceHistorique;
  AEnr.IdentRessource = PromotionNTNH(*this, ARecord.GenreRessourceHistorique, ARecord.NumeroRessource, false, AErreur);
  AEnr.IdentPeriodeNotationHistorique =
      ReferenceNTNH(*this, cPeriodesNTNH, ARecord.NumeroPeriodeNotationHistorique, cObligatoireNTNH, false, AErreur);
  AEnr.IdentCalendrierNotationHistorique = ReferenceNTNH(
      *this, cCalendriersNTNH, ARecord.NumeroCalendrierNotationHistorique, cOptionnelleNTNH, false, AErreur);
  AEnr.Coefficient = ARecord.Coefficient;
  AEnr.Arrondi = ARecord.Arrondi;
}

// --- averages ----------------------------------------------------------------------------

void TNetMoyenneHistorique::ConvertirLecture(const TypeNetMoyenneHistorique& AEnr, TypeMoyenneHistorique& ARecord,
                                             Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Annee = AEnr.Annee;
  ARecord.Moyenne = AEnr.Moyenne;
  ARecord.NumeroServiceNotationHistorique =
      ReferenceNTNH(*this, cServicesNTNH, AEnr.IdentServiceNotationHistorique, cObligatoireNTNH, true, AErreur);
  ARecord.NumeroPeriodeNotationHistorique =
      ReferenceNTNH(*this, cPeriodesNTNH, AEnr.IdentPeriodeNotationHistorique, cObligatoireNTNH, true, AErreur);
  ARecord.NumeroRelationHistoriqueRessourceEleve = ReferenceNTNH(
      *this, cAppartenancesNTNH, AEnr.IdentRelationHistoriqueRessourceEleve, cObligatoireNTNH, true, AErreur);
}
void TNetMoyenneHistorique::ConvertirEcriture(const TypeMoyenneHistorique& ARecord, uint32_t, bool,
                                              TypeNetMoyenneHistorique& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Annee = ARecord.Annee;
  AEnr.Moyenne = ARecord.Moyenne;
  AEnr.IdentServiceNotationHistorique =
      ReferenceNTNH(*this, cServicesNTNH, ARecord.NumeroServiceNotationHistorique, cObligatoireNTNH, false, AErreur);
  AEnr.IdentPeriodeNotationHistorique =
      ReferenceNTNH(*this, cPeriodesNTNH, ARecord.NumeroPeriodeNotationHistorique, cObligatoireNTNH, false, AErreur);
  AEnr.IdentRelationHistoriqueRessourceEleve = ReferenceNTNH(
      *this, cAppartenancesNTNH, ARecord.NumeroRelationHistoriqueRessourceEleve, cObligatoireNTNH, false, AErreur);
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateursNotationHistorique::ServiceNotationHistorique(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(64), {}, &FabriqueNetXiKS<TNetServiceNotationHistorique>,
                           &TXiServiceNotationHistorique::Class());
}
TNetXi* TInstanciateursNotationHistorique::CalendrierNotationHistorique(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(5), {}, &FabriqueNetXiKS<TNetCalendrierNotationHistorique>,
                           &TXiCalendrierNotationHistorique::Class());
}
TNetXi* TInstanciateursNotationHistorique::PeriodeNotationHistorique(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(42), {}, &FabriqueNetXiKS<TNetPeriodeNotationHistorique>,
                           &TXiPeriodeNotationHistorique::Class());
}
TNetXi* TInstanciateursNotationHistorique::ModuleNotationHistorique(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(84), {}, &FabriqueNetXiKS<TNetModuleNotationHistorique>,
                           &TXiModuleNotationHistorique::Class());
}
TNetXi* TInstanciateursNotationHistorique::RelationHistoriquePeriodeNotationServiceNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(65), {},
                           &FabriqueNetXiKS<TNetRelationHistoriquePeriodeNotationServiceNotation>,
                           &TXiRelationHistoriquePeriodeNotationServiceNotation::Class());
}
TNetXi* TInstanciateursNotationHistorique::RelationHistoriquePeriodeNotationModuleNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(95), {},
                           &FabriqueNetXiKS<TNetRelationHistoriquePeriodeNotationModuleNotation>,
                           &TXiRelationHistoriquePeriodeNotationModuleNotation::Class());
}
TNetXi* TInstanciateursNotationHistorique::RelationHistoriqueServiceNotationModuleNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(99), {},
                           &FabriqueNetXiKS<TNetRelationHistoriqueServiceNotationModuleNotation>,
                           &TXiRelationHistoriqueServiceNotationModuleNotation::Class());
}
TNetXi* TInstanciateursNotationHistorique::RelationHistoriqueRessourcePeriodeNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(98), {},
                           &FabriqueNetXiKS<TNetRelationHistoriqueRessourcePeriodeNotation>,
                           &TXiRelationHistoriqueRessourcePeriodeNotation::Class());
}
TNetXi* TInstanciateursNotationHistorique::MoyenneHistorique(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(97), {}, &FabriqueNetXiKS<TNetMoyenneHistorique>,
                           &TXiMoyenneHistorique::Class());
}

}  // namespace ks
