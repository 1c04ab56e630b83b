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
KS_TYPE_RECORD(TypeNetCalendrierNotation, Ident, IdentProprietaire, Libelle)

struct TypeNetCalendrierNotationAvant12_0_0 {
  uint32_t Ident = 0;
  QString Libelle;
};
KS_TYPE_RECORD(TypeNetCalendrierNotationAvant12_0_0, Ident, Libelle)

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
KS_TYPE_RECORD(TypeNetPeriodeNotation, Ident, Libelle, IdentCalendrierNotation, DateDebut, DateFin, IdentProprietaire,
               Couleur, Abrev)

struct TypeNetPeriodeNotationAvant11_0_4 {
  uint32_t Ident = 0;
  QString Libelle;
  uint32_t IdentCalendrierNotation = 0;
  TDateTime DateDebut = 0;
  TDateTime DateFin = 0;
  uint32_t IdentProprietaire = 0;
  TColor Couleur = 0;
};
KS_TYPE_RECORD(TypeNetPeriodeNotationAvant11_0_4, Ident, Libelle, IdentCalendrierNotation, DateDebut, DateFin,
               IdentProprietaire, Couleur)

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
KS_TYPE_RECORD(TypeNetRelationPeriodeNotationServiceNotation, Ident, IdentServiceNotation, IdentPeriodeNotation,
               PeriodeActive, MoyenneParSousMatiere, AvecBonus, CoefficientService, CoefficientNoteBasse,
               CoefficientNoteHaute, Arrondi, ArrondiMoyClasseGroupe)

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
KS_TYPE_RECORD(TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0, Ident, IdentServiceNotation,
               IdentPeriodeNotation, PeriodeActive, MoyenneParSousMatiere, AvecBonus, UniquementNotesSupA10,
               CoefficientService, CoefficientNoteBasse, CoefficientNoteHaute, Arrondi, ArrondiMoyClasseGroupe)

struct TypeNetRelationPeriodeNotationModuleNotation {
  uint32_t Ident = 0;
  uint32_t IdentModuleNotation = 0;
  uint32_t IdentPeriodeNotation = 0;
  TypeArrondiNote ArrondiEleve = TypeArrondiNote::PasDArrondi;
  TypeArrondiNote ArrondiGeneral = TypeArrondiNote::PasDArrondi;
};
KS_TYPE_RECORD(TypeNetRelationPeriodeNotationModuleNotation, Ident, IdentModuleNotation, IdentPeriodeNotation,
               ArrondiEleve, ArrondiGeneral)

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
KS_TYPE_RECORD(TypeNetRelationRessourcePeriodeNotation, Ident, IdentRessource, IdentPeriodeNotation, DateDebut,
               DateFin, EstCloture, EstClotureAuto, DatePublicationReleve, DatePublicationBulletin, Coefficient,
               Arrondi)

// The abbreviation an older period takes from its label: "S1" to "S8" for
// "Semestre 1" to "Semestre 8", "T1" to "T3" for "Trimestre 1" to
// "Trimestre 3" (exact texts, case counts), else empty.
QString AbreviationPeriodeAvant11_0_4(const QString& ALibelle);

using TNetXiKSTypeCalendrierNotation = TNetXiKSType<TypeCalendrierNotation, TypeNetCalendrierNotation>;
using TNetXiKSTypeAncienCalendrierNotation =
    TNetXiKSTypeAncien<TypeCalendrierNotation, TypeNetCalendrierNotationAvant12_0_0>;
using TNetXiKSTypePeriodeNotation = TNetXiKSType<TypePeriodeNotation, TypeNetPeriodeNotation>;
using TNetXiKSTypeAncienPeriodeNotation = TNetXiKSTypeAncien<TypePeriodeNotation, TypeNetPeriodeNotation>;
using TNetXiKSTypeAncienPeriodeNotationAvant11_0_4 =
    TNetXiKSTypeAncien<TypePeriodeNotation, TypeNetPeriodeNotationAvant11_0_4>;
using TNetXiKSTypeRelationPeriodeNotationServiceNotation =
    TNetXiKSType<TypeRelationPeriodeNotationServiceNotation, TypeNetRelationPeriodeNotationServiceNotation>;
using TNetXiKSTypeAncienRelationPeriodeNotationServiceNotation =
    TNetXiKSTypeAncien<TypeRelationPeriodeNotationServiceNotation,
                       TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0>;
using TNetXiKSTypeRelationPeriodeNotationModuleNotation =
    TNetXiKSType<TypeRelationPeriodeNotationModuleNotation, TypeNetRelationPeriodeNotationModuleNotation>;
using TNetXiKSTypeRelationRessourcePeriodeNotation =
    TNetXiKSType<TypeRelationRessourcePeriodeNotation, TypeNetRelationRessourcePeriodeNotation>;

class TNetCalendrierNotation : public TNetXiKSTypeCalendrierNotation, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetCalendrierNotation, TNetXiKSTypeCalendrierNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeCalendrierNotation::TNetXiKSTypeCalendrierNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetCalendrierNotation& AEnregistrement, TypeCalendrierNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeCalendrierNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetCalendrierNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetCalendrierNotationAvant12_0_0 : public TNetXiKSTypeAncienCalendrierNotation {
  KS_CLASSE(TNetCalendrierNotationAvant12_0_0, TNetXiKSTypeAncienCalendrierNotation)
 public:
  using TNetXiKSTypeAncienCalendrierNotation::TNetXiKSTypeAncienCalendrierNotation;
  void ConvertirLecture(const TypeNetCalendrierNotationAvant12_0_0& AEnregistrement, TypeCalendrierNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetPeriodeNotation : public TNetXiKSTypePeriodeNotation, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetPeriodeNotation, TNetXiKSTypePeriodeNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypePeriodeNotation::TNetXiKSTypePeriodeNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetPeriodeNotation& AEnregistrement, TypePeriodeNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypePeriodeNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetPeriodeNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// Files from 11.0.4 to below 12.0.0: the current layout, the owner always the stored one.
class TNetPeriodeNotationAvant12_0_0 : public TNetXiKSTypeAncienPeriodeNotation {
  KS_CLASSE(TNetPeriodeNotationAvant12_0_0, TNetXiKSTypeAncienPeriodeNotation)
 public:
  using TNetXiKSTypeAncienPeriodeNotation::TNetXiKSTypeAncienPeriodeNotation;
  void ConvertirLecture(const TypeNetPeriodeNotation& AEnregistrement, TypePeriodeNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetPeriodeNotationAvant11_0_4 : public TNetXiKSTypeAncienPeriodeNotationAvant11_0_4 {
  KS_CLASSE(TNetPeriodeNotationAvant11_0_4, TNetXiKSTypeAncienPeriodeNotationAvant11_0_4)
 public:
  using TNetXiKSTypeAncienPeriodeNotationAvant11_0_4::TNetXiKSTypeAncienPeriodeNotationAvant11_0_4;
  void ConvertirLecture(const TypeNetPeriodeNotationAvant11_0_4& AEnregistrement, TypePeriodeNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

// The example calendars and periods of a new base, asked of the grading
// calendars' service when the periods' table is empty (creation step);
// nothing without the service.
class TGestionnaireArticlesInitiauxPeriodeNotation : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE(TGestionnaireArticlesInitiauxPeriodeNotation, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

// "CreerProprioCalendrierNotationAvant12_0_0": after the periods of a file
// below 12.0.0 are read, every calendar (in article order) with periods
// gets the owner of its first period through the grading calendars'
// service (that one calendar, OOT_ContinuerSiErreur; its answer unread).
class TRenseignerProprietaireCalendrierNotation : public TObjetInterfacable, public virtual IConvertisseurPostTable {
  KS_CLASSE(TRenseignerProprietaireCalendrierNotation, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TRenseignerProprietaireCalendrierNotation(TBaseXiKS* ABase) : TObjetInterfacable(false), FBase(ABase) {}
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
};

class TNetRelationPeriodeNotationServiceNotation : public TNetXiKSTypeRelationPeriodeNotationServiceNotation,
                                                   public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationPeriodeNotationServiceNotation, TNetXiKSTypeRelationPeriodeNotationServiceNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationPeriodeNotationServiceNotation::TNetXiKSTypeRelationPeriodeNotationServiceNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationPeriodeNotationServiceNotation& AEnregistrement,
                        TypeRelationPeriodeNotationServiceNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationPeriodeNotationServiceNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationPeriodeNotationServiceNotation& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetRelationPeriodeNotationServiceNotationAvant12_0_0
    : public TNetXiKSTypeAncienRelationPeriodeNotationServiceNotation {
  KS_CLASSE(TNetRelationPeriodeNotationServiceNotationAvant12_0_0,
            TNetXiKSTypeAncienRelationPeriodeNotationServiceNotation)
 public:
  using TNetXiKSTypeAncienRelationPeriodeNotationServiceNotation::
      TNetXiKSTypeAncienRelationPeriodeNotationServiceNotation;
  void ConvertirLecture(const TypeNetRelationPeriodeNotationServiceNotationAvant12_0_0& AEnregistrement,
                        TypeRelationPeriodeNotationServiceNotation& ARecord, Ptr<IResultat>& AErreur) override;
};

class TNetRelationPeriodeNotationModuleNotation : public TNetXiKSTypeRelationPeriodeNotationModuleNotation,
                                                  public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationPeriodeNotationModuleNotation, TNetXiKSTypeRelationPeriodeNotationModuleNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationPeriodeNotationModuleNotation::TNetXiKSTypeRelationPeriodeNotationModuleNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationPeriodeNotationModuleNotation& AEnregistrement,
                        TypeRelationPeriodeNotationModuleNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationPeriodeNotationModuleNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationPeriodeNotationModuleNotation& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TNetRelationRessourcePeriodeNotation : public TNetXiKSTypeRelationRessourcePeriodeNotation,
                                             public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationRessourcePeriodeNotation, TNetXiKSTypeRelationRessourcePeriodeNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationRessourcePeriodeNotation::TNetXiKSTypeRelationRessourcePeriodeNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationRessourcePeriodeNotation& AEnregistrement,
                        TypeRelationRessourcePeriodeNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationRessourcePeriodeNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationRessourcePeriodeNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TInstanciateursCalendrierNotation {
 public:
  TInstanciateursCalendrierNotation() = delete;
  static TNetXi* CalendrierNotation(TNetBase* ANetBase);
  static TNetXi* PeriodeNotation(TNetBase* ANetBase);
  static TNetXi* RelationPeriodeNotationServiceNotation(TNetBase* ANetBase);
  static TNetXi* RelationPeriodeNotationModuleNotation(TNetBase* ANetBase);
  static TNetXi* RelationRessourcePeriodeNotation(TNetBase* ANetBase);
};

}  // namespace ks
