#include "model/stockage/NetTableKS_CalendrierNotation.h"

#include <algorithm>

#include "database/distant/ResultatsTableau.h"
#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/valeurs/ValeursNote.h"

namespace ks {

namespace net_table_calendrier_notation {

constexpr auto cOptionnelleNTCN = TypeRegleReference::RR_Optionnelle;

TXiClientServeur_* CopiesNTCN(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiCopieUtilisateur() : nullptr; }
TXiCalendrierNotation* CalendriersNTCN(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiCalendrierNotation() : nullptr;
}
TXiPeriodeNotation* PeriodesNTCN(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiPeriodeNotation() : nullptr;
}
TXiClientServeur_* ServicesNTCN(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiServiceNotation() : nullptr;
}
TXiClientServeur_* ModulesNTCN(const TNetXiKS& AD) { return AD.BaseXiKS() ? AD.BaseXiKS()->XiModuleNotation() : nullptr; }
TXiClientServeur_* RessourcesNTCN(const TNetXiKS& AD) {
  return AD.BaseXiKS() ? AD.BaseXiKS()->XiRessource() : nullptr;
}

// A period read from any layout, its owner the stored one; with
// ADuCalendrier, a period of a calendar takes the calendar's owner instead.
void LirePeriodeNTCN(const TNetXiKS& AD, const TypeNetPeriodeNotation& AEnr, bool ADuCalendrier,
                     TypePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.NumeroCalendrierNotation =
      IdentEnNumero(CalendriersNTCN(AD), AEnr.IdentCalendrierNotation, cOptionnelleNTCN, AErreur, AD.TableConvertie());
  ARecord.DateDebut = AEnr.DateDebut;
  ARecord.DateFin = AEnr.DateFin;
  if (ADuCalendrier && ARecord.NumeroCalendrierNotation != 0)
    ARecord.Proprietaire = CalendriersNTCN(AD)->Proprietaire(ARecord.NumeroCalendrierNotation);
  else
    ARecord.Proprietaire =
        IdentEnNumero(CopiesNTCN(AD), AEnr.IdentProprietaire, cOptionnelleNTCN, AErreur, AD.TableConvertie());
  ARecord.Couleur = AEnr.Couleur;
  ARecord.Abrev = AEnr.Abrev;
}

// The period's reference read (optional) and the calendar it derives.
uint32_t LirePeriodeLienNTCN(const TNetXiKS& AD, uint32_t AIdentPeriode, uint32_t& ACalendrier,
                             Ptr<IResultat>& AErreur) {
  const uint32_t periode =
      IdentEnNumero(PeriodesNTCN(AD), AIdentPeriode, cOptionnelleNTCN, AErreur, AD.TableConvertie());
  ACalendrier = periode != 0 && PeriodesNTCN(AD) ? PeriodesNTCN(AD)->NumeroCalendrierNotation(periode) : 0;
  return periode;
}

// A service in a period read from either layout (the older one's extra flag unread).
template <class E>
void LirePeriodeServiceNTCN(const TNetXiKS& AD, const E& AEnr, TypeRelationPeriodeNotationServiceNotation& ARecord,
                            Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroServiceNotation = IdentEnNumero(ServicesNTCN(AD), AEnr.IdentServiceNotation,
                                                TypeRegleReference::RR_Obligatoire, AErreur, AD.TableConvertie());
  ARecord.NumeroPeriodeNotation =
      LirePeriodeLienNTCN(AD, AEnr.IdentPeriodeNotation, ARecord.NumeroCalendrierNotation, AErreur);
  ARecord.PeriodeActive = AEnr.PeriodeActive;
  ARecord.MoyenneParSousMatiere = AEnr.MoyenneParSousMatiere;
  ARecord.AvecBonus = AEnr.AvecBonus;
  ARecord.CoefficientService = AEnr.CoefficientService;
  ARecord.CoefficientNoteBasse = AEnr.CoefficientNoteBasse;
  ARecord.CoefficientNoteHaute = AEnr.CoefficientNoteHaute;
  ARecord.Arrondi = AEnr.Arrondi;
  ARecord.ArrondiMoyClasseGroupe = AEnr.ArrondiMoyClasseGroupe;
}

}  // namespace net_table_calendrier_notation

using namespace net_table_calendrier_notation;

QString AbreviationPeriodeAvant11_0_4(const QString& ALibelle) {
  for (int i = 1; i <= 8; ++i)
    if (ALibelle == QStringLiteral("Semestre %1").arg(i)) return QStringLiteral("S%1").arg(i);
  for (int i = 1; i <= 3; ++i)
    if (ALibelle == QStringLiteral("Trimestre %1").arg(i)) return QStringLiteral("T%1").arg(i);
  return QString();
}

// --- grading calendars -------------------------------------------------------------------

bool TNetCalendrierNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_CALENDRIERNOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_CALENDRIERNOT");
  TStructureChamp* libelle = ColonneTexteSQL(AStructure, "LIBELLE", 30);
  ColonneReferenceSQL(AStructure, "IDENTPROPRIETAIRE", false);
  IndexUniqueSQL(AStructure, "IX_KAL_CALENDRIERNOT", {libelle});
  return true;
}

void TNetCalendrierNotation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                    const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_CALNOTCOPIEUTILISATEUR", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur");
}

void TNetCalendrierNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetCalendrierNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("IDENTPROPRIETAIRE"))->SetValeur(e.IdentProprietaire);
}

void TNetCalendrierNotation::ConvertirLecture(const TypeNetCalendrierNotation& AEnr, TypeCalendrierNotation& ARecord,
                                              Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.Proprietaire = IdentEnNumero(CopiesNTCN(*this), AEnr.IdentProprietaire, cOptionnelleNTCN, AErreur,
                                       TableConvertie());
}

void TNetCalendrierNotation::ConvertirEcriture(const TypeCalendrierNotation& ARecord, uint32_t, bool,
                                               TypeNetCalendrierNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentProprietaire =
      NumeroEnIdent(CopiesNTCN(*this), ARecord.Proprietaire, cOptionnelleNTCN, AErreur, TableConvertie());
  AEnr.Libelle = ARecord.Libelle;
}

void TNetCalendrierNotationAvant12_0_0::ConvertirLecture(const TypeNetCalendrierNotationAvant12_0_0& AEnr,
                                                         TypeCalendrierNotation& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Libelle = AEnr.Libelle;
  ARecord.Proprietaire = 0;  // the periods' converter fills it in
}

// --- grading periods ---------------------------------------------------------------------

bool TNetPeriodeNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PERIODENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_PERIODENOTATION");
  TStructureChamp* libelle = ColonneTexteSQL(AStructure, "LIBELLE", 32);
  ColonneReferenceSQL(AStructure, "IDENTCALENDRIERNOTATION", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEDEBUT", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEFIN", false);
  ColonneReferenceSQL(AStructure, "IDENTPROPRIETAIRE", false);
  ColonneSQLStockee<TStructureChampCouleur>(AStructure, "COULEUR", false);
  ColonneTexteSQL(AStructure, "ABREV", 5);
  IndexUniqueSQL(AStructure, "IX_KAL_PERIODENOTATIONLIBELLE", {libelle});
  return true;
}

void TNetPeriodeNotation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                 const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_PERIODECALENDRIERNOTATION", "IDENTCALENDRIERNOTATION",
                  "TXiCalendrierNotation");
  CleEtrangereSQL(AStructure, AStructures, "FK_PERIODENOTCOPIEUTILISATEUR", "IDENTPROPRIETAIRE", "TXiCopieUtilisateur");
}

void TNetPeriodeNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetPeriodeNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("LIBELLE"))->SetValeur(e.Libelle);
  AChamps.GetItem(QStringLiteral("IDENTCALENDRIERNOTATION"))->SetValeur(e.IdentCalendrierNotation);
  AChamps.GetItem(QStringLiteral("DATEDEBUT"))->SetValeur(double(e.DateDebut));
  AChamps.GetItem(QStringLiteral("DATEFIN"))->SetValeur(double(e.DateFin));
  AChamps.GetItem(QStringLiteral("IDENTPROPRIETAIRE"))->SetValeur(e.IdentProprietaire);
  AChamps.GetItem(QStringLiteral("COULEUR"))->SetValeur(int32_t(e.Couleur));
  AChamps.GetItem(QStringLiteral("ABREV"))->SetValeur(e.Abrev);
}

void TNetPeriodeNotation::ConvertirLecture(const TypeNetPeriodeNotation& AEnr, TypePeriodeNotation& ARecord,
                                           Ptr<IResultat>& AErreur) {
  LirePeriodeNTCN(*this, AEnr, true, ARecord, AErreur);
}

void TNetPeriodeNotation::ConvertirEcriture(const TypePeriodeNotation& ARecord, uint32_t, bool,
                                            TypeNetPeriodeNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Libelle = ARecord.Libelle;
  AEnr.IdentCalendrierNotation = NumeroEnIdent(CalendriersNTCN(*this), ARecord.NumeroCalendrierNotation,
                                               cOptionnelleNTCN, AErreur, TableConvertie());
  AEnr.DateDebut = ARecord.DateDebut;
  AEnr.DateFin = ARecord.DateFin;
  AEnr.IdentProprietaire =
      NumeroEnIdent(CopiesNTCN(*this), ARecord.Proprietaire, cOptionnelleNTCN, AErreur, TableConvertie());
  AEnr.Couleur = ARecord.Couleur;
  AEnr.Abrev = ARecord.Abrev;
}

void TNetPeriodeNotationAvant12_0_0::ConvertirLecture(const TypeNetPeriodeNotation& AEnr, TypePeriodeNotation& ARecord,
                                                      Ptr<IResultat>& AErreur) {
  LirePeriodeNTCN(*this, AEnr, false, ARecord, AErreur);
}

void TNetPeriodeNotationAvant11_0_4::ConvertirLecture(const TypeNetPeriodeNotationAvant11_0_4& AEnr,
                                                      TypePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) {
  TypeNetPeriodeNotation courant;
  courant.Ident = AEnr.Ident;
  courant.Libelle = AEnr.Libelle;
  courant.IdentCalendrierNotation = AEnr.IdentCalendrierNotation;
  courant.DateDebut = AEnr.DateDebut;
  courant.DateFin = AEnr.DateFin;
  courant.IdentProprietaire = AEnr.IdentProprietaire;
  courant.Couleur = AEnr.Couleur;
  courant.Abrev = AbreviationPeriodeAvant11_0_4(AEnr.Libelle);
  LirePeriodeNTCN(*this, courant, false, ARecord, AErreur);
}

void TGestionnaireArticlesInitiauxPeriodeNotation::CreerArticlesInitiaux(bool) {
  TBaseXiKS* base = BaseXiKS();
  if (!base || !base->XiPeriodeNotation() || base->XiPeriodeNotation()->NombreArticles() != 0) return;
  if (const Ptr<IServiceCalendrierNotation> service = ServiceCalendrierNotation(base)) service->CreerArticlesExemples();
}

void TRenseignerProprietaireCalendrierNotation::TraiterPostTable(const TClass*, Ptr<IResultat>&) {
  if (!FBase || !FBase->XiCalendrierNotation() || !FBase->XiPeriodeNotation()) return;
  const Ptr<IServiceCalendrierNotation> service = ServiceCalendrierNotation(FBase);
  if (!service) return;
  TXiPeriodeNotation* periodes = FBase->XiPeriodeNotation();
  for (uint32_t calendrier : FBase->XiCalendrierNotation()->Numeros()) {
    TCardinalDynArray siennes = periodes->IdentsParCalendrierNotation(calendrier);
    if (siennes.empty()) continue;
    const uint32_t premiere = *std::min_element(siennes.begin(), siennes.end());
    service->ModifierProprioCalendriers({calendrier}, periodes->Proprietaire(premiere),
                                        TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  }
}

// --- a service in a period ---------------------------------------------------------------

bool TNetRelationPeriodeNotationServiceNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_PERIODENOTATIONSERVICENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_PERIODESERVICENOTE");
  ColonneReferenceSQL(AStructure, "IDENTSERVICENOTATION", true);
  ColonneReferenceSQL(AStructure, "IDENTPERIODENOTATION", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "PERIODEACTIVE", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "MOYENNESOUSMATIERE", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "AVECBONUS", false);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "COEFFSERVICE", false);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "COEFFNOTEBASSE", false);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "COEFFNOTEHAUTE", false);
  ColonneTexteSQL(AStructure, "ARRONDI", 50);
  ColonneTexteSQL(AStructure, "ARRONDIMOYCLASSE", 50);
  return true;
}

void TNetRelationPeriodeNotationServiceNotation::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_PERIODESERVICESERVICE", "IDENTSERVICENOTATION", "TXiServiceNotation");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_PERIODESERVICEPERIODE", "IDENTPERIODENOTATION", "TXiPeriodeNotation");
}

void TNetRelationPeriodeNotationServiceNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                   const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationPeriodeNotationServiceNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTSERVICENOTATION"))->SetValeur(e.IdentServiceNotation);
  AChamps.GetItem(QStringLiteral("IDENTPERIODENOTATION"))->SetValeur(e.IdentPeriodeNotation);
  AChamps.GetItem(QStringLiteral("PERIODEACTIVE"))->SetValeur(bool(e.PeriodeActive));
  AChamps.GetItem(QStringLiteral("MOYENNESOUSMATIERE"))->SetValeur(bool(e.MoyenneParSousMatiere));
  AChamps.GetItem(QStringLiteral("AVECBONUS"))->SetValeur(bool(e.AvecBonus));
  AChamps.GetItem(QStringLiteral("COEFFSERVICE"))->SetValeur(ValeurNoteNonSigneeEnReel(e.CoefficientService));
  AChamps.GetItem(QStringLiteral("COEFFNOTEBASSE"))->SetValeur(ValeurNoteNonSigneeEnReel(e.CoefficientNoteBasse));
  AChamps.GetItem(QStringLiteral("COEFFNOTEHAUTE"))->SetValeur(ValeurNoteNonSigneeEnReel(e.CoefficientNoteHaute));
  AChamps.GetItem(QStringLiteral("ARRONDI"))->SetValeur(LibelleArrondi(e.Arrondi));
  AChamps.GetItem(QStringLiteral("ARRONDIMOYCLASSE"))->SetValeur(LibelleArrondi(e.ArrondiMoyClasseGroupe));
}

void TNetRelationPeriodeNotationServiceNotation::ConvertirLecture(
    const TypeNetRelationPeriodeNotationServiceNotation& AEnr, TypeRelationPeriodeNotationServiceNotation& ARecord,
    Ptr<IResultat>& AErreur) {
  LirePeriodeServiceNTCN(*this, AEnr, ARecord, AErreur);
}

void TNetRelationPeriodeNotationServiceNotation::ConvertirEcriture(
    const TypeRelationPeriodeNotationServiceNotation& ARecord, uint32_t, bool,
    TypeNetRelationPeriodeNotationServiceNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentServiceNotation = NumeroEnIdent(ServicesNTCN(*this), ARecord.NumeroServiceNotation,
                                            TypeRegleReference::RR_Obligatoire, AErreur, TableConvertie());
  AEnr.IdentPeriodeNotation = NumeroEnIdent(PeriodesNTCN(*this), ARecord.NumeroPeriodeNotation, cOptionnelleNTCN,
                                            AErreur, TableConvertie());
  AEnr.PeriodeActive = ARecord.PeriodeActive;
  AEnr.MoyenneParSousMatiere = ARecord.MoyenneParSousMatiere;
  AEnr.AvecBonus = ARecord.AvecBonus;
  AEnr.CoefficientService = ARecord.CoefficientService;
  AEnr.CoefficientNoteBasse = ARecord.CoefficientNoteBasse;
  AEnr.CoefficientNoteHaute = ARecord.CoefficientNoteHaute;
  AEnr.Arrondi = ARecord.Arrondi;
  AEnr.ArrondiMoyClasseGroupe = ARecord.ArrondiMoyClasseGroupe;
}

void TNetRelationPeriodeNotationServiceNotationAvant12_0_0::ConvertirLecture(
    const TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0& AEnr,
    TypeRelationPeriodeNotationServiceNotation& ARecord, Ptr<IResultat>& AErreur) {
  LirePeriodeServiceNTCN(*this, AEnr, ARecord, AErreur);  // UniquementNotesSupA10 dropped
}

// --- a module in a period ----------------------------------------------------------------

bool TNetRelationPeriodeNotationModuleNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_PERIODENOTATIONMODULENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_PERIODEMODULENOT");
  TStructureChamp* module = ColonneReferenceSQL(AStructure, "IDENTMODULENOTATION", true);
  TStructureChamp* periode = ColonneReferenceSQL(AStructure, "IDENTPERIODENOTATION", true);
  ColonneTexteSQL(AStructure, "ARRONDIELEVE", 50);
  ColonneTexteSQL(AStructure, "ARRONDIGENERAL", 50);
  IndexUniqueSQL(AStructure, "IX_KAL_REL_PERIODEMODULENOT", {module, periode});
  return true;
}

void TNetRelationPeriodeNotationModuleNotation::DeclarerClesEtrangeres(
    TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_PERIODEMODULENOT", "IDENTMODULENOTATION", "TXiModuleNotation");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_PERIODEMODULENOTATION", "IDENTPERIODENOTATION", "TXiPeriodeNotation");
}

void TNetRelationPeriodeNotationModuleNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                                  const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationPeriodeNotationModuleNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTMODULENOTATION"))->SetValeur(e.IdentModuleNotation);
  AChamps.GetItem(QStringLiteral("IDENTPERIODENOTATION"))->SetValeur(e.IdentPeriodeNotation);
  AChamps.GetItem(QStringLiteral("ARRONDIELEVE"))->SetValeur(LibelleArrondi(e.ArrondiEleve));
  AChamps.GetItem(QStringLiteral("ARRONDIGENERAL"))->SetValeur(LibelleArrondi(e.ArrondiGeneral));
}

void TNetRelationPeriodeNotationModuleNotation::ConvertirLecture(
    const TypeNetRelationPeriodeNotationModuleNotation& AEnr, TypeRelationPeriodeNotationModuleNotation& ARecord,
    Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroModuleNotation =
      IdentEnNumero(ModulesNTCN(*this), AEnr.IdentModuleNotation, cOptionnelleNTCN, AErreur, TableConvertie());
  ARecord.NumeroPeriodeNotation =
      LirePeriodeLienNTCN(*this, AEnr.IdentPeriodeNotation, ARecord.NumeroCalendrierNotation, AErreur);
  ARecord.ArrondiEleve = AEnr.ArrondiEleve;
  ARecord.ArrondiGeneral = AEnr.ArrondiGeneral;
}

void TNetRelationPeriodeNotationModuleNotation::ConvertirEcriture(
    const TypeRelationPeriodeNotationModuleNotation& ARecord, uint32_t, bool,
    TypeNetRelationPeriodeNotationModuleNotation& AEnr, Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentModuleNotation =
      NumeroEnIdent(ModulesNTCN(*this), ARecord.NumeroModuleNotation, cOptionnelleNTCN, AErreur, TableConvertie());
  AEnr.IdentPeriodeNotation = NumeroEnIdent(PeriodesNTCN(*this), ARecord.NumeroPeriodeNotation, cOptionnelleNTCN,
                                            AErreur, TableConvertie());
  AEnr.ArrondiEleve = ARecord.ArrondiEleve;
  AEnr.ArrondiGeneral = ARecord.ArrondiGeneral;
}

// --- a resource in a period --------------------------------------------------------------

bool TNetRelationRessourcePeriodeNotation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_REL_RESSOURCEPERIODENOTATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_REL_RESPERIODENOTE");
  ColonneReferenceSQL(AStructure, "IDENTRESSOURCE", true);
  ColonneReferenceSQL(AStructure, "IDENTPERIODENOTATION", true);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEDEBUT", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEFIN", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "ESTCLOTURE", false);
  ColonneSQLStockee<TStructureChampBoolean>(AStructure, "ESTCLOTUREAUTO", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEPUBLICATIONRELEVE", false);
  ColonneSQLStockee<TStructureChampDate>(AStructure, "DATEPUBLICATIONBULLETIN", false);
  ColonneSQLStockee<TStructureChampDouble>(AStructure, "COEFFICIENT", false);
  ColonneTexteSQL(AStructure, "ARRONDI", 50);
  return true;
}

void TNetRelationRessourcePeriodeNotation::DeclarerClesEtrangeres(TStructureTable& AStructure,
                                                                  const QHash<QString, TStructureTable*>& AStructures) {
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_RESPERIODERESSOURCE", "IDENTRESSOURCE", "TXiRessource");
  CleEtrangereSQL(AStructure, AStructures, "FK_REL_RESPERIODEPERIODE", "IDENTPERIODENOTATION", "TXiPeriodeNotation");
}

void TNetRelationRessourcePeriodeNotation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps,
                                                             const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetRelationRessourcePeriodeNotation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("IDENTRESSOURCE"))->SetValeur(e.IdentRessource);
  AChamps.GetItem(QStringLiteral("IDENTPERIODENOTATION"))->SetValeur(e.IdentPeriodeNotation);
  AChamps.GetItem(QStringLiteral("DATEDEBUT"))->SetValeur(double(e.DateDebut));
  AChamps.GetItem(QStringLiteral("DATEFIN"))->SetValeur(double(e.DateFin));
  AChamps.GetItem(QStringLiteral("ESTCLOTURE"))->SetValeur(bool(e.EstCloture));
  AChamps.GetItem(QStringLiteral("ESTCLOTUREAUTO"))->SetValeur(bool(e.EstClotureAuto));
  AChamps.GetItem(QStringLiteral("DATEPUBLICATIONRELEVE"))->SetValeur(double(e.DatePublicationReleve));
  AChamps.GetItem(QStringLiteral("DATEPUBLICATIONBULLETIN"))->SetValeur(double(e.DatePublicationBulletin));
  AChamps.GetItem(QStringLiteral("COEFFICIENT"))->SetValeur(ValeurNoteNonSigneeEnReel(e.Coefficient));
  AChamps.GetItem(QStringLiteral("ARRONDI"))->SetValeur(LibelleArrondi(e.Arrondi));
}

void TNetRelationRessourcePeriodeNotation::ConvertirLecture(const TypeNetRelationRessourcePeriodeNotation& AEnr,
                                                            TypeRelationRessourcePeriodeNotation& ARecord,
                                                            Ptr<IResultat>& AErreur) {
  ARecord.Ident = AEnr.Ident;
  ARecord.NumeroRessource =
      IdentEnNumero(RessourcesNTCN(*this), AEnr.IdentRessource, cOptionnelleNTCN, AErreur, TableConvertie());
  ARecord.NumeroPeriodeNotation =
      LirePeriodeLienNTCN(*this, AEnr.IdentPeriodeNotation, ARecord.NumeroCalendrierNotation, AErreur);
  ARecord.DateDebut = AEnr.DateDebut;
  ARecord.DateFin = AEnr.DateFin;
  ARecord.EstCloture = AEnr.EstCloture;
  ARecord.EstClotureAuto = AEnr.EstClotureAuto;
  ARecord.DatePublicationReleve = AEnr.DatePublicationReleve;
  ARecord.DatePublicationBulletin = AEnr.DatePublicationBulletin;
  ARecord.Coefficient = AEnr.Coefficient;
  ARecord.Arrondi = AEnr.Arrondi;
}

void TNetRelationRessourcePeriodeNotation::ConvertirEcriture(const TypeRelationRessourcePeriodeNotation& ARecord,
                                                             uint32_t, bool,
                                                             TypeNetRelationRessourcePeriodeNotation& AEnr,
                                                             Ptr<IResultat>& AErreur) {
  AEnr.Ident = ARecord.Ident;
  AEnr.IdentRessource =
      NumeroEnIdent(RessourcesNTCN(*this), ARecord.NumeroRessource, cOptionnelleNTCN, AErreur, TableConvertie());
  AEnr.IdentPeriodeNotation = NumeroEnIdent(PeriodesNTCN(*this), ARecord.NumeroPeriodeNotation, cOptionnelleNTCN,
                                            AErreur, TableConvertie());
  AEnr.DateDebut = ARecord.DateDebut;
  AEnr.DateFin = ARecord.DateFin;
  AEnr.EstCloture = ARecord.EstCloture;
  AEnr.EstClotureAuto = ARecord.EstClotureAuto;
  AEnr.DatePublicationReleve = ARecord.DatePublicationReleve;
  AEnr.DatePublicationBulletin = ARecord.DatePublicationBulletin;
  AEnr.Coefficient = ARecord.Coefficient;
  AEnr.Arrondi = ARecord.Arrondi;
}

// --- instanciators -----------------------------------------------------------------------

TNetXi* TInstanciateursCalendrierNotation::CalendrierNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(10), {&FabriqueNetXiKS<TNetCalendrierNotationAvant12_0_0>},
                           &FabriqueNetXiKS<TNetCalendrierNotation>, &TXiCalendrierNotation::Class());
}

TNetXi* TInstanciateursCalendrierNotation::PeriodeNotation(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(
      ANetBase, LigneTableKS(41),
      {&FabriqueNetXiKS<TNetPeriodeNotationAvant11_0_4>, &FabriqueNetXiKS<TNetPeriodeNotationAvant12_0_0>},
      &FabriqueNetXiKS<TNetPeriodeNotation>, &TXiPeriodeNotation::Class());
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiPeriodeNotation::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxPeriodeNotation>(base).get());
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  if (convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0})
    convertisseurs->AjouterConvertisseurPostTable(QStringLiteral("CreerProprioCalendrierNotationAvant12_0_0"),
                                                  NouveauDetenu<TRenseignerProprietaireCalendrierNotation>(base),
                                                  {&TXiPeriodeNotation::Class()});
  return descripteur;
}

TNetXi* TInstanciateursCalendrierNotation::RelationPeriodeNotationServiceNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(59),
                           {&FabriqueNetXiKS<TNetRelationPeriodeNotationServiceNotationAvant12_0_0>},
                           &FabriqueNetXiKS<TNetRelationPeriodeNotationServiceNotation>,
                           &TXiRelationPeriodeNotationServiceNotation::Class());
}

TNetXi* TInstanciateursCalendrierNotation::RelationPeriodeNotationModuleNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(102), {}, &FabriqueNetXiKS<TNetRelationPeriodeNotationModuleNotation>,
                           &TXiRelationPeriodeNotationModuleNotation::Class());
}

TNetXi* TInstanciateursCalendrierNotation::RelationRessourcePeriodeNotation(TNetBase* ANetBase) {
  return InstancierTableKS(ANetBase, LigneTableKS(108), {}, &FabriqueNetXiKS<TNetRelationRessourcePeriodeNotation>,
                           &TXiRelationRessourcePeriodeNotation::Class());
}

}  // namespace ks
