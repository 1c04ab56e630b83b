// The stored grading calendars ("CALENDRIERNOTATION"), grading periods
// ("PERIODENOTATION") and the three period links: a grading service in a
// period ("RELATIONPERIODENOTATIONSERVICENOTATION"), a module in a period
// ("RELATIONPERIODENOTATIONMODULENOTATION"), a resource in a period
// ("RELATIONRESSOURCEPERIODENOTATION"); all in files from 11.0.0.0.
//
//  - CALENDRIERNOTATION: below 12.0.0 a calendar had no owner; once the
//    periods are read, TRenseignerProprietaireCalendrierNotation gives each
//    calendar the owner of its first period (lowest article number) through
//    the grading calendars' service; a calendar without periods keeps none.
//  - PERIODENOTATION: reading the current layout, a period of a calendar
//    takes the calendar's owner (its stored owner unused); a period without
//    calendar keeps its stored owner. Files from 11.0.4 to below 12.0.0
//    always keep the stored owner; below 11.0.4 a period had no
//    abbreviation: "Semestre 1" to "Semestre 8" and "Trimestre 1" to
//    "Trimestre 3" (exactly) give "S1" to "S8" and "T1" to "T3", any other
//    label none. Initial rows: a base whose periods' table is empty asks the
//    grading calendars' service for its example calendars and periods.
//  - RELATIONPERIODENOTATIONSERVICENOTATION: below 12.0.0 it held one more
//    flag (only the marks above 10 count), which reading drops.
//  - The three links' rows keep the calendar of their period (0 for none),
//    set on reading, never written.
//
// References, reading / writing: the owner of a calendar, the calendar and
// owner of a period, and every period, module and resource of a link are
// optional / optional; the service of a service's link is required /
// required.
//
// Roundings export their texts (LibelleArrondi), decimal words their real.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_ModuleNotation.h"

namespace ks {

class TBaseXiKS;

struct TypeNetCalendrierNotation {
  uint32_t Ident = 0;
  uint32_t IdentProprietaire = 0;
  QString Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCalendrierNotation)

struct TypeNetCalendrierNotationAvant12_0_0 {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCalendrierNotationAvant12_0_0)

struct TypeNetPeriodeNotation {
  uint32_t Ident = 0;
  QString Libelle;
  uint32_t IdentCalendrierNotation = 0;
  TDateTime DateDebut = 0;
  TDateTime DateFin = 0;
  uint32_t IdentProprietaire = 0;
  TColor Couleur = 0;
  QString Abrev;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPeriodeNotation)

struct TypeNetPeriodeNotationAvant11_0_4 {
  uint32_t Ident = 0;
  QString Libelle;
  uint32_t IdentCalendrierNotation = 0;
  TDateTime DateDebut = 0;
  TDateTime DateFin = 0;
  uint32_t IdentProprietaire = 0;
  TColor Couleur = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPeriodeNotationAvant11_0_4)

struct TypeNetRelationPeriodeNotationServiceNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentPeriodeNotation = 0;
  Boolean PeriodeActive;
  Boolean MoyenneParSousMatiere;
  Boolean AvecBonus;
  uint16_t CoefficientService = 0;  // decimal words
  uint16_t CoefficientNoteBasse = 0;
  uint16_t CoefficientNoteHaute = 0;
  TypeArrondiNote Arrondi = TypeArrondiNote::PasDArrondi;
  TypeArrondiNote ArrondiMoyClasseGroupe = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationPeriodeNotationServiceNotation)

struct TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentPeriodeNotation = 0;
  Boolean PeriodeActive;
  Boolean MoyenneParSousMatiere;
  Boolean AvecBonus;
  Boolean UniquementNotesSupA10;
  uint16_t CoefficientService = 0;
  uint16_t CoefficientNoteBasse = 0;
  uint16_t CoefficientNoteHaute = 0;
  TypeArrondiNote Arrondi = TypeArrondiNote::PasDArrondi;
  TypeArrondiNote ArrondiMoyClasseGroupe = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0)

struct TypeNetRelationPeriodeNotationModuleNotation {
  uint32_t Ident = 0;
  uint32_t IdentModuleNotation = 0;
  uint32_t IdentPeriodeNotation = 0;
  TypeArrondiNote ArrondiEleve = TypeArrondiNote::PasDArrondi;
  TypeArrondiNote ArrondiGeneral = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationPeriodeNotationModuleNotation)

struct TypeNetRelationRessourcePeriodeNotation {
  uint32_t Ident = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentPeriodeNotation = 0;
  TDateTime DateDebut = 0;
  TDateTime DateFin = 0;
  Boolean EstCloture;
  Boolean EstClotureAuto;
  TDateTime DatePublicationReleve = 0;
  TDateTime DatePublicationBulletin = 0;
  uint16_t Coefficient = 0;  // decimal word
  TypeArrondiNote Arrondi = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationRessourcePeriodeNotation)

// The abbreviation an older period takes from its label: "S1" to "S8" for
// "Semestre 1" to "Semestre 8", "T1" to "T3" for "Trimestre 1" to
// "Trimestre 3" (exact texts, case counts), else empty.
QString AbreviationPeriodeAvant11_0_4(const QString& ALibelle);

// Their column tables: NetTableKS_CalendrierNotation.cpp.
class TNetCalendrierNotation
    : public TNetXiKSColonnes<TNetCalendrierNotation, TypeCalendrierNotation, TypeNetCalendrierNotation> {
  KS_NET_COLONNES(TNetCalendrierNotation, TypeCalendrierNotation, TypeNetCalendrierNotation)
};

// No owner: the periods' converter gives it.
class TNetCalendrierNotationAvant12_0_0
    : public TNetXiKSAncien<TNetCalendrierNotationAvant12_0_0, TNetCalendrierNotation,
                            TypeNetCalendrierNotationAvant12_0_0> {
  KS_NET_ANCIEN(TNetCalendrierNotationAvant12_0_0, TNetCalendrierNotation, TypeNetCalendrierNotationAvant12_0_0)
  void ApresLectureArticle(const TypeNetCalendrierNotationAvant12_0_0&, const TypeNetCalendrierNotation&,
                           TypeCalendrierNotation& ARecord, Ptr<IResultat>&);
};

class TNetPeriodeNotation : public TNetXiKSColonnes<TNetPeriodeNotation, TypePeriodeNotation, TypeNetPeriodeNotation> {
  KS_NET_COLONNES(TNetPeriodeNotation, TypePeriodeNotation, TypeNetPeriodeNotation)
};

// Files from 11.0.4 to below 12.0.0: the current layout, the owner always the stored one.
class TNetPeriodeNotationAvant12_0_0
    : public TNetXiKSAncien<TNetPeriodeNotationAvant12_0_0, TNetPeriodeNotation, TypeNetPeriodeNotation> {
  KS_NET_ANCIEN(TNetPeriodeNotationAvant12_0_0, TNetPeriodeNotation, TypeNetPeriodeNotation)
  void ApresLectureArticle(const TypeNetPeriodeNotation&, const TypeNetPeriodeNotation& ACourant,
                           TypePeriodeNotation& ARecord, Ptr<IResultat>& AErreur);
};

// No abbreviation: the one its label gives; the owner always the stored one.
class TNetPeriodeNotationAvant11_0_4
    : public TNetXiKSAncien<TNetPeriodeNotationAvant11_0_4, TNetPeriodeNotation, TypeNetPeriodeNotationAvant11_0_4> {
  KS_NET_ANCIEN(TNetPeriodeNotationAvant11_0_4, TNetPeriodeNotation, TypeNetPeriodeNotationAvant11_0_4)
  static QStringList ChampsCompletes() { return {QStringLiteral("Abrev")}; }
  void Completer(const TypeNetPeriodeNotationAvant11_0_4& AAncien, TypeNetPeriodeNotation& ACourant, Ptr<IResultat>&);
  void ApresLectureArticle(const TypeNetPeriodeNotationAvant11_0_4&, const TypeNetPeriodeNotation& ACourant,
                           TypePeriodeNotation& ARecord, Ptr<IResultat>& AErreur);
};

// The example calendars and periods of a new base, asked of the grading
// calendars' service when the periods' table is empty (creation step);
// nothing without the service.
class TGestionnaireArticlesInitiauxPeriodeNotation : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxPeriodeNotation, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

// "CreerProprioCalendrierNotationAvant12_0_0": after the periods of a file
// below 12.0.0 are read, every calendar (in article order) with periods
// gets the owner of its first period through the grading calendars'
// service (that one calendar, OOT_ContinuerSiErreur; its answer unread).
class TRenseignerProprietaireCalendrierNotation : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TRenseignerProprietaireCalendrierNotation, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TRenseignerProprietaireCalendrierNotation(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

class TNetRelationPeriodeNotationServiceNotation
    : public TNetXiKSColonnes<TNetRelationPeriodeNotationServiceNotation, TypeRelationPeriodeNotationServiceNotation,
                              TypeNetRelationPeriodeNotationServiceNotation> {
  KS_NET_COLONNES(TNetRelationPeriodeNotationServiceNotation, TypeRelationPeriodeNotationServiceNotation,
                  TypeNetRelationPeriodeNotationServiceNotation)
};

// One more flag (only the marks above 10 count), dropped.
class TNetRelationPeriodeNotationServiceNotationAvant12_0_0
    : public TNetXiKSAncien<TNetRelationPeriodeNotationServiceNotationAvant12_0_0,
                            TNetRelationPeriodeNotationServiceNotation,
                            TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0> {
  KS_NET_ANCIEN(TNetRelationPeriodeNotationServiceNotationAvant12_0_0, TNetRelationPeriodeNotationServiceNotation,
                TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("UniquementNotesSupA10")}; }
};

class TNetRelationPeriodeNotationModuleNotation
    : public TNetXiKSColonnes<TNetRelationPeriodeNotationModuleNotation, TypeRelationPeriodeNotationModuleNotation,
                              TypeNetRelationPeriodeNotationModuleNotation> {
  KS_NET_COLONNES(TNetRelationPeriodeNotationModuleNotation, TypeRelationPeriodeNotationModuleNotation,
                  TypeNetRelationPeriodeNotationModuleNotation)
};

class TNetRelationRessourcePeriodeNotation
    : public TNetXiKSColonnes<TNetRelationRessourcePeriodeNotation, TypeRelationRessourcePeriodeNotation,
                              TypeNetRelationRessourcePeriodeNotation> {
  KS_NET_COLONNES(TNetRelationRessourcePeriodeNotation, TypeRelationRessourcePeriodeNotation,
                  TypeNetRelationRessourcePeriodeNotation)
};

}  // namespace ks
