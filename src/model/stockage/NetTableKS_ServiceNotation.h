// The stored grading services and what hangs on them: the kinds of
// assessment ("GENRENOTATION", in files from 12.0.0.0), the services
// ("SERVICENOTATION"), their sub-services ("RELATIONSERVICENOTATION"), the
// kinds a service uses ("RELATIONSERVICENOTATIONGENRENOTATION", from
// 12.0.0.0), the modules ("MODULENOTATION"), the resources that teach a
// service ("RELATIONRESSOURCESERVICENOTATION") and the services of a module
// ("RELATIONSERVICENOTATIONMODULENOTATION"); the others from 11.0.0.0.
//
// Marks, averages and thresholds are stored as mark words, coefficients and
// scales as decimal words (model/valeurs/ValeursNote.h): their SQL value is
// a real (ValeurNoteEnReel, ValeurNoteNonSigneeEnReel); a module's
// coefficient alone exports the word itself as an integer.
//
//  - SERVICENOTATION below 12.0.0 held a kind of service and no ECTS
//    credits: reading drops the kind, clears AvecParamParDefaut and the
//    credits, and takes half the base's grading scale as the threshold
//    (a scale of 20 gives 10.00, 15 gives 7.50).
//  - RELATIONRESSOURCESERVICENOTATION below 12.0.0 held a coordinator flag,
//    which reading drops (its SQL column is declared and left empty).
//  - Initial rows: the four kinds of assessment whenever the kinds' table
//    is empty (second step, made in the table; not in a stream received
//    from a peer, which must keep the peer's rows); for a
//    file below 12.0.0.0, each service gets the link to the first kind
//    (coefficient 1.00, the default) when it lacks it.
//
// References, reading / writing: required / required everywhere but the
// parent service of a service in a module (optional / optional).
//
// SQL: "KAL_GENRENOTATION", "KAL_SERVICENOTATION", "KAL_REL_ServiceNotation",
// "KAL_MODULENOTATION", "KAL_REL_RESSOURCESERVICENOTATION",
// "KAL_REL_SERVICENOTATIONMODULENOTATION"; the kinds of a service are not
// exported.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_ServiceNotation.h"

namespace ks {

struct TypeNetGenreNotation {
  uint32_t Ident = 0;
  QString Libelle;
  QString Abreviation;
  TColor Couleur = 0;
};
KS_TYPE_RECORD(TypeNetGenreNotation, Ident, Libelle, Abreviation, Couleur)

struct TypeNetServiceNotation {
  uint32_t Ident = 0;
  uint32_t IdentMatiere = 0;
  Boolean Facultatif;
  Boolean AvecParamParDefaut;
  TypeOptionsAffichageServicesPourBulletin OptionsBulletin;
  uint16_t MoyenneEliminatoireECTS = 0;  // mark word
  int32_t NombrePointsECTS = 0;
  uint16_t MoyenneSeuilECTS = 0;  // mark word
};
KS_TYPE_RECORD(TypeNetServiceNotation, Ident, IdentMatiere, Facultatif, AvecParamParDefaut, OptionsBulletin,
               MoyenneEliminatoireECTS, NombrePointsECTS, MoyenneSeuilECTS)

// Files below 12.0.0: a service was a subject or a sub-subject.
enum class TypeGenreServiceAvant12_0_0 : uint8_t { GS_SousMatiere, GS_Matiere };
KS_TYPE_ENUM(TypeGenreServiceAvant12_0_0, GS_SousMatiere, GS_Matiere)

struct TypeNetServiceNotationAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentMatiere = 0;
  TypeGenreServiceAvant12_0_0 GenreService = TypeGenreServiceAvant12_0_0::GS_SousMatiere;
  Boolean Facultatif;
  TypeOptionsAffichageServicesPourBulletin OptionsBulletin;
  uint16_t MoyenneEliminatoireECTS = 0;
};
KS_TYPE_RECORD(TypeNetServiceNotationAvant12_0_0, Ident, IdentMatiere, GenreService, Facultatif, OptionsBulletin,
               MoyenneEliminatoireECTS)

// The parent first, the child second (the row holds them the other way).
struct TypeNetRelationServicesNotation {
  uint32_t Ident = 0;
  uint32_t IdentPere = 0;
  uint32_t IdentFils = 0;
};
KS_TYPE_RECORD(TypeNetRelationServicesNotation, Ident, IdentPere, IdentFils)

struct TypeNetRelationServiceNotationGenreNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentGenreNotation = 0;
  uint16_t Coefficient = 0;  // decimal word
  Boolean Defaut;
};
KS_TYPE_RECORD(TypeNetRelationServiceNotationGenreNotation, Ident, IdentServiceNotation, IdentGenreNotation,
               Coefficient, Defaut)

struct TypeNetModuleNotation {
  uint32_t Ident = 0;
  QString Libelle;
  uint32_t IdentRessource = 0;
  uint16_t Coefficient = 0;
  uint32_t Ordre = 0;
  int32_t NombrePointsECTS = 0;
  uint16_t MoyenneSeuilECTS = 0;  // mark word
};
KS_TYPE_RECORD(TypeNetModuleNotation, Ident, Libelle, IdentRessource, Coefficient, Ordre, NombrePointsECTS,
               MoyenneSeuilECTS)

struct TypeNetRelationRessourceServiceNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentRessource = 0;
};
KS_TYPE_RECORD(TypeNetRelationRessourceServiceNotation, Ident, IdentServiceNotation, IdentRessource)

struct TypeNetRelationRessourceServiceNotationAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentRessource = 0;
  Boolean EstCoordinateur;
};
KS_TYPE_RECORD(TypeNetRelationRessourceServiceNotationAvant12_0_0, Ident, IdentServiceNotation, IdentRessource,
               EstCoordinateur)

struct TypeNetRelationServiceNotationModuleNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentModuleNotation = 0;
  uint32_t IdentServicePere = 0;
  uint32_t Ordre = 0;
};
KS_TYPE_RECORD(TypeNetRelationServiceNotationModuleNotation, Ident, IdentServiceNotation, IdentModuleNotation,
               IdentServicePere, Ordre)

using TNetXiKSTypeGenreNotation = TNetXiKSType<TypeGenreNotation, TypeNetGenreNotation>;
using TNetXiKSTypeServiceNotation = TNetXiKSType<TypeServiceNotation, TypeNetServiceNotation>;
using TNetXiKSTypeAncienServiceNotation = TNetXiKSTypeAncien<TypeServiceNotation, TypeNetServiceNotationAvant12_0_0>;
using TNetXiKSTypeRelationServicesNotation = TNetXiKSType<TypeRelationServicesNotation, TypeNetRelationServicesNotation>;
using TNetXiKSTypeRelationServiceNotationGenreNotation =
    TNetXiKSType<TypeRelationServiceNotationGenreNotation, TypeNetRelationServiceNotationGenreNotation>;
using TNetXiKSTypeModuleNotation = TNetXiKSType<TypeModuleNotation, TypeNetModuleNotation>;
using TNetXiKSTypeRelationRessourceServiceNotation =
    TNetXiKSType<TypeRelationRessourceServiceNotation, TypeNetRelationRessourceServiceNotation>;
using TNetXiKSTypeAncienRelationRessourceServiceNotation =
    TNetXiKSTypeAncien<TypeRelationRessourceServiceNotation, TypeNetRelationRessourceServiceNotationAvant12_0_0>;
using TNetXiKSTypeRelationServiceNotationModuleNotation =
    TNetXiKSType<TypeRelationServiceNotationModuleNotation, TypeNetRelationServiceNotationModuleNotation>;

class TNetGenreNotation : public TNetXiKSTypeGenreNotation {
  KS_CLASSE(TNetGenreNotation, TNetXiKSTypeGenreNotation)
 public:
  using TNetXiKSTypeGenreNotation::TNetXiKSTypeGenreNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetGenreNotation& AEnregistrement, TypeGenreNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeGenreNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetGenreNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

// The four kinds of assessment, made in the table whenever it is empty
// (second step), except in a stream received from a peer (the flag), which
// keeps the peer's rows only.
class TGestionnaireArticlesInitiauxGenreNotation : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE(TGestionnaireArticlesInitiauxGenreNotation, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetServiceNotation : public TNetXiKSTypeServiceNotation, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetServiceNotation, TNetXiKSTypeServiceNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeServiceNotation::TNetXiKSTypeServiceNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetServiceNotation& AEnregistrement, TypeServiceNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeServiceNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetServiceNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetServiceNotationAvant12_0_0 : public TNetXiKSTypeAncienServiceNotation {
  KS_CLASSE(TNetServiceNotationAvant12_0_0, TNetXiKSTypeAncienServiceNotation)
 public:
  using TNetXiKSTypeAncienServiceNotation::TNetXiKSTypeAncienServiceNotation;
  void ConvertirLecture(const TypeNetServiceNotationAvant12_0_0& AEnregistrement, TypeServiceNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
};

class TNetRelationServiceNotation : public TNetXiKSTypeRelationServicesNotation,
                                    public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationServiceNotation, TNetXiKSTypeRelationServicesNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationServicesNotation::TNetXiKSTypeRelationServicesNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationServicesNotation& AEnregistrement, TypeRelationServicesNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationServicesNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationServicesNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetRelationServiceNotationGenreNotation : public TNetXiKSTypeRelationServiceNotationGenreNotation {
  KS_CLASSE(TNetRelationServiceNotationGenreNotation, TNetXiKSTypeRelationServiceNotationGenreNotation)
 public:
  using TNetXiKSTypeRelationServiceNotationGenreNotation::TNetXiKSTypeRelationServiceNotationGenreNotation;
  void ConvertirLecture(const TypeNetRelationServiceNotationGenreNotation& AEnregistrement,
                        TypeRelationServiceNotationGenreNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationServiceNotationGenreNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationServiceNotationGenreNotation& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

// Declared for a file below 12.0.0.0 only: every service, in the order of
// the services' article list, gets the link to the first kind (in Ident
// order) with the coefficient 1.00 as its default, when it lacks that link
// and the flag is false (second step); made in the table, a failure
// ignored; nothing without kinds.
class TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE(TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetModuleNotation : public TNetXiKSTypeModuleNotation, public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetModuleNotation, TNetXiKSTypeModuleNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeModuleNotation::TNetXiKSTypeModuleNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetModuleNotation& AEnregistrement, TypeModuleNotation& ARecord,
                        Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeModuleNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetModuleNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetRelationRessourceServiceNotation : public TNetXiKSTypeRelationRessourceServiceNotation,
                                             public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationRessourceServiceNotation, TNetXiKSTypeRelationRessourceServiceNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationRessourceServiceNotation::TNetXiKSTypeRelationRessourceServiceNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationRessourceServiceNotation& AEnregistrement,
                        TypeRelationRessourceServiceNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationRessourceServiceNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationRessourceServiceNotation& AEnregistrement, Ptr<IResultat>& AErreur) override;
};

class TNetRelationRessourceServiceNotationAvant12_0_0 : public TNetXiKSTypeAncienRelationRessourceServiceNotation {
  KS_CLASSE(TNetRelationRessourceServiceNotationAvant12_0_0, TNetXiKSTypeAncienRelationRessourceServiceNotation)
 public:
  using TNetXiKSTypeAncienRelationRessourceServiceNotation::TNetXiKSTypeAncienRelationRessourceServiceNotation;
  void ConvertirLecture(const TypeNetRelationRessourceServiceNotationAvant12_0_0& AEnregistrement,
                        TypeRelationRessourceServiceNotation& ARecord, Ptr<IResultat>& AErreur) override;
};

class TNetRelationServiceNotationModuleNotation : public TNetXiKSTypeRelationServiceNotationModuleNotation,
                                                  public virtual IGestionStructureClesEtrangeres {
  KS_CLASSE(TNetRelationServiceNotationModuleNotation, TNetXiKSTypeRelationServiceNotationModuleNotation)
  KS_INTERFACES(IGestionStructureClesEtrangeres)
 public:
  using TNetXiKSTypeRelationServiceNotationModuleNotation::TNetXiKSTypeRelationServiceNotationModuleNotation;
  bool DeclarerStructureSQL(TStructureTable& AStructure) override;
  void DeclarerClesEtrangeres(TStructureTable& AStructure, const QHash<QString, TStructureTable*>& AStructures) override;
  void RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) override;
  void ConvertirLecture(const TypeNetRelationServiceNotationModuleNotation& AEnregistrement,
                        TypeRelationServiceNotationModuleNotation& ARecord, Ptr<IResultat>& AErreur) override;
  void ConvertirEcriture(const TypeRelationServiceNotationModuleNotation& ARecord, uint32_t ANumero, bool AMode,
                         TypeNetRelationServiceNotationModuleNotation& AEnregistrement,
                         Ptr<IResultat>& AErreur) override;
};

class TInstanciateursServiceNotation {
 public:
  TInstanciateursServiceNotation() = delete;
  static TNetXi* GenreNotation(TNetBase* ANetBase);
  static TNetXi* ServiceNotation(TNetBase* ANetBase);
  static TNetXi* RelationServiceNotationGenreNotation(TNetBase* ANetBase);
  static TNetXi* ModuleNotation(TNetBase* ANetBase);
  static TNetXi* RelationRessourceServiceNotation(TNetBase* ANetBase);
  static TNetXi* RelationServiceNotationModuleNotation(TNetBase* ANetBase);
};

// The sub-services' instanciator, under its own name.
class TInstanciateurRelationServicesNotation {
 public:
  TInstanciateurRelationServicesNotation() = delete;
  static TNetXi* Instancier(TNetBase* ANetBase);
};

}  // namespace ks
