// The stored course typologies and course models, and the tables that hang
// on the models:
//
//  - "TYPOLOGIECOURS": Ident, Couleur, Nom. Files below 12.0.0 also carry a
//    duration and a compulsory roll-call flag per typology
//    (TypeNetTypologieCoursAvant12_0_0): the reader hands both to the
//    converter "ReporterDureeDeTypologieSurModeleAvant12_0_0" and they leave
//    the row;
//  - "MODELECOURS" (files from 8.0.5.0): the course models, read in four
//    layouts: from 12.0.0 TypeNetModeleCours (two weightings, a duration);
//    from 11.0.0 one weighting for both, no duration (0 until the converter
//    sets it); from 10.0.0 the default unavailabilities and wishes as a
//    count and items (the first count items kept), the breaks, the roll
//    call and the export status not taken (false, false, exported with the
//    grades); below 10.0.0 none of them (empty arrays);
//  - "PROTECTIONMODELECOURS": the users and user groups allowed on a
//    protected model (the administered party as in the courses' protections);
//  - "RELATIONMODELECOURSFAMILLE" (files from 8.0.0.0): the sub-families of a model.
//
// References, reading / writing (ReferencesStockees.h): a model's owner
// (user copy) and site optional / optional, its typology and weightings
// required / required; the model and sub-family of a relation, the model of
// a protection required / required.
//
// The converter (files below 12.0.0), once the models are read: each model
// gets the duration its typology carried; each typology no model uses gets
// a new model named "Modèle" and the first free number, of that typology,
// with its duration and, for a typology with compulsory roll call, with
// compulsory presence; through the models' service, in table order.
//
// Initial rows: the typology "Aucun" is looked for every time the rows are
// handled (created when missing, unless the base forbids adding rows) and
// becomes the default typology; an empty table also gets "Cours", "TD",
// "TP" and "Option", each only when no typology has that name; through the
// typologies' service, a refused creation ignored.
//
// SQL: "KAL_TYPOLOGIECOURS", "KAL_MODELECOURS" (the duration last),
// "KAL_PROTECTIONMODELECOURS", "KAL_REL_MODELECOURSFAMILLE".
//
// Threads: the main thread.
#pragma once

#include <QHash>

#include "database/donnees/NetDonnee.h"
#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_ModeleCours.h"
#include "model/tables/TableKS_ProtectionModeleCours.h"
#include "model/tables/TableKS_RelationModeleCoursFamille.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

// --- typologies ------------------------------------------------------------------------

// Whether a typology of an older file asked a roll call.
enum class TypeAppelObligTypologieCoursAvant12_0_0 : uint8_t { aotcNonRenseignee, aotcOui, aotcNon };
KS_TYPE_ENUM(TypeAppelObligTypologieCoursAvant12_0_0, aotcNonRenseignee, aotcOui, aotcNon)

struct TypeNetTypologieCours {
  uint32_t Ident = 0;
  TColor Couleur = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeNetTypologieCours)

struct TypeNetTypologieCoursAvant12_0_0 {
  uint32_t Ident = 0;
  TColor Couleur = 0;
  QString Nom;
  int32_t Duree = 0;
  TypeAppelObligTypologieCoursAvant12_0_0 AppelObligatoire = TypeAppelObligTypologieCoursAvant12_0_0::aotcNonRenseignee;
};
KS_TYPE_RECORD_DECLAREE(TypeNetTypologieCoursAvant12_0_0)

using TNetXiKSTypeTypologieCours = TNetXiKSType<TypeTypologieCours, TypeNetTypologieCours>;
using TNetXiKSTypeAncienTypologieCours = TNetXiKSTypeAncien<TypeTypologieCours, TypeNetTypologieCoursAvant12_0_0>;

class TNetTypologieCours : public TNetXiKSColonnes<TNetTypologieCours, TypeTypologieCours, TypeNetTypologieCours> {
  KS_NET_COLONNES(TNetTypologieCours, TypeTypologieCours, TypeNetTypologieCours)
};

// Differs in the duration and roll call it carries: handed to the converter
// that moves them to the models.
class TNetTypologieCoursAvant12_0_0 : public TNetXiKSAncien<TNetTypologieCoursAvant12_0_0, TNetTypologieCours, TypeNetTypologieCoursAvant12_0_0> {
  KS_NET_ANCIEN(TNetTypologieCoursAvant12_0_0, TNetTypologieCours, TypeNetTypologieCoursAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("Duree"), QStringLiteral("AppelObligatoire")}; }
  void ApresLectureArticle(const TypeNetTypologieCoursAvant12_0_0& AAncien, const TypeNetTypologieCours&,
                           TypeTypologieCours&, Ptr<IResultat>&);
};

// "ReporterDureeDeTypologieSurModeleAvant12_0_0": the durations and roll
// calls of the typologies of a file below 12.0.0, handed to the course
// models once their table is read (header). A service's refusal is that
// item's error; the other items follow.
class TReportDureeEtPresenceObligDeTypologieSurModeleCours : public TObjetInterfacable,
                                                             public virtual IConvertisseurPostTable {
  KS_CLASSE_DECLAREE(TReportDureeEtPresenceObligDeTypologieSurModeleCours, TObjetInterfacable)
  KS_INTERFACES(IConvertisseurPostTable)
 public:
  explicit TReportDureeEtPresenceObligDeTypologieSurModeleCours(TBaseXiKS* ABase)
      : TObjetInterfacable(false), FBase(ABase) {}
  static QString Nom() { return QStringLiteral("ReporterDureeDeTypologieSurModeleAvant12_0_0"); }
  void Noter(uint32_t AIdentTypologie, int32_t ADuree, TypeAppelObligTypologieCoursAvant12_0_0 AAppel) {
    FDurees.insert(AIdentTypologie, ADuree);
    FAppels.insert(AIdentTypologie, AAppel);
  }
  void TraiterPostTable(const TClass* AClasseTable, Ptr<IResultat>& AErreur) override;

 private:
  TBaseXiKS* FBase;
  QHash<uint32_t, int32_t> FDurees;
  QHash<uint32_t, TypeAppelObligTypologieCoursAvant12_0_0> FAppels;
};

class TGestionnaireArticlesInitiauxTypologieCours : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxTypologieCours, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // "Aucun" found, or created unless AFlag, made the default typology (0 when none).
  void CreerArticlesInitiaux(bool AFlag) override;
  // Only for an empty table: "Cours", "TD", "TP", "Option".
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
};

// --- course models ---------------------------------------------------------------------

// A set of integers as files of 10.x store it: the set is the first FCount items.
struct TypeNetEnsembleInteger {
  int32_t FCount = 0;
  TIntegerDynArray FItems;
};
KS_TYPE_RECORD_DECLAREE(TypeNetEnsembleInteger)

struct TypeNetModeleCours {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t IdentProprietaireModele = 0;
  Boolean CoursMobile;
  TypeGenreFractionnement Fractionnement = TypeGenreFractionnement::NonFractionnable;
  int32_t Duree = 0;
  uint32_t IdentTypologie = 0;
  uint32_t IdentPonderationAvantApport = 0;
  uint32_t IdentPonderationApresApport = 0;
  uint32_t IdentSite = 0;
  uint32_t Effectif = 0;
  QString Memo;
  TypeProtectionAcces ProtectionCours = TypeProtectionAcces::AccesLibre;
  Boolean AccesLimiteUtilProfil;
  Boolean RespectDesPauses;
  Boolean PresenceObligatoire;
  TypeStatusExportationVelmara StatutExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterNotation;
  TIntegerDynArray IndispoParDefaut;
  TIntegerDynArray VoeuParDefaut;
};
KS_TYPE_RECORD_DECLAREE(TypeNetModeleCours)

// Files of 11.x (A: TIntegerDynArray) and of 10.x (A: TypeNetEnsembleInteger).
template <class A>
struct TypeNetModeleCoursAncien {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t IdentProprietaireModele = 0;
  Boolean CoursMobile;
  TypeGenreFractionnement Fractionnement = TypeGenreFractionnement::NonFractionnable;
  uint32_t IdentTypologie = 0;
  uint32_t IdentPonderation = 0;
  uint32_t IdentSite = 0;
  uint32_t Effectif = 0;
  QString Memo;
  TypeProtectionAcces ProtectionCours = TypeProtectionAcces::AccesLibre;
  Boolean AccesLimiteUtilProfil;
  Boolean RespectDesPauses;
  Boolean PresenceObligatoire;
  TypeStatusExportationVelmara StatutExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterNotation;
  A IndispoParDefaut{};
  A VoeuParDefaut{};
};
using TypeNetModeleCoursAvant12_0_0 = TypeNetModeleCoursAncien<TIntegerDynArray>;
using TypeNetModeleCoursAvant11_0_0 = TypeNetModeleCoursAncien<TypeNetEnsembleInteger>;
KS_TYPE_RECORD_DECLAREE(TypeNetModeleCoursAvant12_0_0)
KS_TYPE_RECORD_DECLAREE(TypeNetModeleCoursAvant11_0_0)

struct TypeNetModeleCoursAvant10_0_0 {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t IdentProprietaireModele = 0;
  Boolean CoursMobile;
  TypeGenreFractionnement Fractionnement = TypeGenreFractionnement::NonFractionnable;
  uint32_t IdentTypologie = 0;
  uint32_t IdentPonderation = 0;
  uint32_t IdentSite = 0;
  uint32_t Effectif = 0;
  QString Memo;
  TypeProtectionAcces ProtectionCours = TypeProtectionAcces::AccesLibre;
  Boolean AccesLimiteUtilProfil;
};
KS_TYPE_RECORD_DECLAREE(TypeNetModeleCoursAvant10_0_0)

// The set of a 10.x record: its first FCount items (none for a negative count).
TIntegerDynArray EnsembleIntegerEnTableau(const TypeNetEnsembleInteger& AEnsemble);

using TNetXiKSTypeModeleCours = TNetXiKSType<TypeModeleCours, TypeNetModeleCours>;

class TNetModeleCours : public TNetXiKSColonnes<TNetModeleCours, TypeModeleCours, TypeNetModeleCours> {
  KS_NET_COLONNES(TNetModeleCours, TypeModeleCours, TypeNetModeleCours)
};

// Differs in the one weighting (both before and after contribution) and the
// duration it lacks (0).
class TNetModeleCoursAvant12_0_0 : public TNetXiKSAncien<TNetModeleCoursAvant12_0_0, TNetModeleCours, TypeNetModeleCoursAvant12_0_0> {
  KS_NET_ANCIEN(TNetModeleCoursAvant12_0_0, TNetModeleCours, TypeNetModeleCoursAvant12_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("IdentPonderation")}; }
  static QStringList ChampsCompletes();
  void Completer(const TypeNetModeleCoursAvant12_0_0& AAncien, TypeNetModeleCours& ACourant, Ptr<IResultat>&);
};

// Differs as the layout below 12.0.0, its sets of places counted
// (EnsembleIntegerEnTableau); its breaks, roll call and export status are
// not taken (the defaults).
class TNetModeleCoursAvant11_0_0 : public TNetXiKSAncien<TNetModeleCoursAvant11_0_0, TNetModeleCours, TypeNetModeleCoursAvant11_0_0> {
  KS_NET_ANCIEN(TNetModeleCoursAvant11_0_0, TNetModeleCours, TypeNetModeleCoursAvant11_0_0)
  static QStringList ChampsDifferents();
  static QStringList ChampsCompletes();
  void Completer(const TypeNetModeleCoursAvant11_0_0& AAncien, TypeNetModeleCours& ACourant, Ptr<IResultat>&);
};

// Differs as the layout below 11.0.0, without breaks, roll call, export
// status and sets of places (the defaults).
class TNetModeleCoursAvant10_0_0 : public TNetXiKSAncien<TNetModeleCoursAvant10_0_0, TNetModeleCours, TypeNetModeleCoursAvant10_0_0> {
  KS_NET_ANCIEN(TNetModeleCoursAvant10_0_0, TNetModeleCours, TypeNetModeleCoursAvant10_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("IdentPonderation")}; }
  static QStringList ChampsCompletes();
  void Completer(const TypeNetModeleCoursAvant10_0_0& AAncien, TypeNetModeleCours& ACourant, Ptr<IResultat>&);
};

// --- protections and sub-families of models ----------------------------------------------

struct TypeNetProtectionModeleCours {
  uint32_t Ident = 0;
  uint32_t IdentModeleCours = 0;
  TypeNetAdministre NetAdministre;
};
KS_TYPE_RECORD_DECLAREE(TypeNetProtectionModeleCours)

using TNetXiKSTypeProtectionModeleCours = TNetXiKSType<TypeProtectionModeleCours, TypeNetProtectionModeleCours>;

class TNetProtectionModeleCours : public TNetXiKSColonnes<TNetProtectionModeleCours, TypeProtectionModeleCours, TypeNetProtectionModeleCours> {
  KS_NET_COLONNES(TNetProtectionModeleCours, TypeProtectionModeleCours, TypeNetProtectionModeleCours)
};

struct TypeNetRelationModeleCoursFamille {
  uint32_t Ident = 0;
  uint32_t IdentModeleCours = 0;
  uint32_t IdentSousFamille = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationModeleCoursFamille)

using TNetXiKSTypeRelationModeleCoursFamille =
    TNetXiKSType<TypeRelationModeleCoursFamille, TypeNetRelationModeleCoursFamille>;

class TNetRelationModeleCoursFamille : public TNetXiKSColonnes<TNetRelationModeleCoursFamille, TypeRelationModeleCoursFamille, TypeNetRelationModeleCoursFamille> {
  KS_NET_COLONNES(TNetRelationModeleCoursFamille, TypeRelationModeleCoursFamille, TypeNetRelationModeleCoursFamille)
};

}  // namespace ks
