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

#include "model/stockage/InstanciateursTablesKS.h"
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
KS_TYPE_RECORD_DECLAREE(TypeNetGenreNotation)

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
KS_TYPE_RECORD_DECLAREE(TypeNetServiceNotation)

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
KS_TYPE_RECORD_DECLAREE(TypeNetServiceNotationAvant12_0_0)

// The parent first, the child second (the row holds them the other way).
struct TypeNetRelationServicesNotation {
  uint32_t Ident = 0;
  uint32_t IdentPere = 0;
  uint32_t IdentFils = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationServicesNotation)

struct TypeNetRelationServiceNotationGenreNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentGenreNotation = 0;
  uint16_t Coefficient = 0;  // decimal word
  Boolean Defaut;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationServiceNotationGenreNotation)

struct TypeNetModuleNotation {
  uint32_t Ident = 0;
  QString Libelle;
  uint32_t IdentRessource = 0;
  uint16_t Coefficient = 0;
  uint32_t Ordre = 0;
  int32_t NombrePointsECTS = 0;
  uint16_t MoyenneSeuilECTS = 0;  // mark word
};
KS_TYPE_RECORD_DECLAREE(TypeNetModuleNotation)

struct TypeNetRelationRessourceServiceNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentRessource = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationRessourceServiceNotation)

struct TypeNetRelationRessourceServiceNotationAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentRessource = 0;
  Boolean EstCoordinateur;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationRessourceServiceNotationAvant12_0_0)

struct TypeNetRelationServiceNotationModuleNotation {
  uint32_t Ident = 0;
  uint32_t IdentServiceNotation = 0;
  uint32_t IdentModuleNotation = 0;
  uint32_t IdentServicePere = 0;
  uint32_t Ordre = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationServiceNotationModuleNotation)

// Their column tables: NetTableKS_ServiceNotation.cpp.
class TNetGenreNotation : public TNetXiKSColonnes<TNetGenreNotation, TypeGenreNotation, TypeNetGenreNotation> {
  KS_NET_COLONNES(TNetGenreNotation, TypeGenreNotation, TypeNetGenreNotation)
};

class TGestionnaireArticlesInitiauxGenreNotation : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxGenreNotation, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetServiceNotation : public TNetXiKSColonnes<TNetServiceNotation, TypeServiceNotation, TypeNetServiceNotation> {
  KS_NET_COLONNES(TNetServiceNotation, TypeServiceNotation, TypeNetServiceNotation)
};

// The kind of service dropped; no credits, AvecParamParDefaut cleared, the
// threshold half the base's grading scale.
class TNetServiceNotationAvant12_0_0
    : public TNetXiKSAncien<TNetServiceNotationAvant12_0_0, TNetServiceNotation, TypeNetServiceNotationAvant12_0_0> {
  KS_NET_ANCIEN(TNetServiceNotationAvant12_0_0, TNetServiceNotation, TypeNetServiceNotationAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("GenreService")}; }
  void ApresLectureArticle(const TypeNetServiceNotationAvant12_0_0& AAncien, const TypeNetServiceNotation& ACourant,
                           TypeServiceNotation& ARecord, Ptr<IResultat>& AErreur);
};

class TNetRelationServiceNotation : public TNetXiKSColonnes<TNetRelationServiceNotation, TypeRelationServicesNotation, TypeNetRelationServicesNotation> {
  KS_NET_COLONNES(TNetRelationServiceNotation, TypeRelationServicesNotation, TypeNetRelationServicesNotation)
};

class TNetRelationServiceNotationGenreNotation : public TNetXiKSColonnes<TNetRelationServiceNotationGenreNotation, TypeRelationServiceNotationGenreNotation, TypeNetRelationServiceNotationGenreNotation> {
  KS_NET_COLONNES(TNetRelationServiceNotationGenreNotation, TypeRelationServiceNotationGenreNotation, TypeNetRelationServiceNotationGenreNotation)
};

// Declared for a file below 12.0.0.0 only: every service, in the order of
// the services' article list, gets the link to the first kind (in Ident
// order) with the coefficient 1.00 as its default, when it lacks that link
// and the flag is false (second step); made in the table, a failure
// ignored; nothing without kinds.
class TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxRelationServiceNotationGenreNotation, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetModuleNotation : public TNetXiKSColonnes<TNetModuleNotation, TypeModuleNotation, TypeNetModuleNotation> {
  KS_NET_COLONNES(TNetModuleNotation, TypeModuleNotation, TypeNetModuleNotation)
};

class TNetRelationRessourceServiceNotation : public TNetXiKSColonnes<TNetRelationRessourceServiceNotation, TypeRelationRessourceServiceNotation, TypeNetRelationRessourceServiceNotation> {
  KS_NET_COLONNES(TNetRelationRessourceServiceNotation, TypeRelationRessourceServiceNotation, TypeNetRelationRessourceServiceNotation)
};

// The coordinator flag dropped.
class TNetRelationRessourceServiceNotationAvant12_0_0
    : public TNetXiKSAncien<TNetRelationRessourceServiceNotationAvant12_0_0, TNetRelationRessourceServiceNotation,
                            TypeNetRelationRessourceServiceNotationAvant12_0_0> {
  KS_NET_ANCIEN(TNetRelationRessourceServiceNotationAvant12_0_0, TNetRelationRessourceServiceNotation,
                TypeNetRelationRessourceServiceNotationAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("EstCoordinateur")}; }
};

class TNetRelationServiceNotationModuleNotation : public TNetXiKSColonnes<TNetRelationServiceNotationModuleNotation, TypeRelationServiceNotationModuleNotation, TypeNetRelationServiceNotationModuleNotation> {
  KS_NET_COLONNES(TNetRelationServiceNotationModuleNotation, TypeRelationServiceNotationModuleNotation, TypeNetRelationServiceNotationModuleNotation)
};

}  // namespace ks
