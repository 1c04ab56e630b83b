// The stored tables of what a teacher owes and may do, and who looks after a
// room: teacher statuses ("STATUTPROFESSEUR"), week-by-week quotas of a
// teacher ("QUOTITEPROF"), teacher authorisation profiles
// ("AUTORISATIONPROFESSEUR", in files from 12.0.0.0), hourly costs
// ("COUTHORAIRE", from 10.0.0.0), the cost of a teacher for a promotion
// ("RELATIONCOUTPROFESSEUR", from 10.0.0.0), the diplomas of a teacher
// ("RELPROFDIPLOME", from 7.0.0.0) and the staff members managing a room
// ("RELATIONLOGISTICIENSALLE", from 10.0.0.0).
//
// Older layouts, read only:
//  - a status below 11.0.0: its name a TypeChaineCourte30 and its seven
//    durations in hundredths of an hour (read as minutes);
//  - quotas below 11.0.0: the same record, values in hundredths of an hour;
//  - a profile below 12.0.1: each rubric lacks the right over the office's
//    absences, granted on reading.
// A status read with an empty application week set gets the weeks 1 to 41.
//
// References, reading / writing: the teacher of quotas, the diplomas, the
// room managers required / required; the three of a teacher's cost
// optional / optional.
//
// Initial rows: the six built-in statuses (made when missing and the flag
// allows, each a built-in status of the table) and "PEG" as the default one
// when none is; the predefined profile "Profil 1" (a user's profile of that
// name becomes it rather than a second one).
//
// SQL: "KAL_STATUTPROFESSEUR", "KAL_QUOTITESPROFESSEUR" (QUOTITES1 to
// QUOTITES52), "KAL_AUTORISATIONPROFESSEUR" (AUTORISATIONS always empty),
// "KAL_CoutHoraire", "KAL_Rel_CoutProfesseur", "KAL_REL_PROFESSEURDIPLOME",
// "KAL_REL_APPARITEURSALLE".
//
// Threads: the main thread.
#pragma once

#include "core/serialisation/ChainesCourtes.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_CoutHoraire.h"
#include "model/tables/TableKS_QuotitesProfesseur.h"
#include "model/tables/TableKS_RelationCoutProfesseur.h"
#include "model/tables/TableKS_RelationProfesseurDiplome.h"
#include "model/tables/TableKS_StatutProfesseur.h"

namespace ks {

struct TypeNetStatutProfesseur {
  uint32_t Ident = 0;
  QString Nom;
  int32_t Quotite = 0;
  int32_t T1 = 0;
  int32_t T2Forfait = 0;
  int32_t T3 = 0;
  Boolean Defaut;
  int32_t QuotiteHebdomadaire = 0;
  int32_t MaxT1ParSemaine = 0;
  int32_t MaxT1ParCycle = 0;
  TypeDomaine DomaineApplication;
};
KS_TYPE_RECORD_DECLAREE(TypeNetStatutProfesseur)

// Files below 11.0.0: the durations in hundredths of an hour.
struct TypeNetStatutProfesseurAvant11_0_0 {
  uint32_t Ident = 0;
  TypeChaineCourte30 Nom;
  int32_t Quotite = 0;
  int32_t T1 = 0;
  int32_t T2Forfait = 0;
  int32_t T3 = 0;
  Boolean Defaut;
  int32_t QuotiteHebdomadaire = 0;
  int32_t MaxT1ParSemaine = 0;
  int32_t MaxT1ParCycle = 0;
  TypeDomaine DomaineApplication;
};
KS_TYPE_RECORD_DECLAREE(TypeNetStatutProfesseurAvant11_0_0)

// Both layouts: minutes from 11.0.0, hundredths of an hour before.
struct TypeNetQuotitesProfesseur {
  uint32_t Ident = 0;
  uint32_t IdentProfesseur = 0;
  int32_t Quotites[52] = {};  // weeks 1 to 52
};
KS_TYPE_RECORD_DECLAREE(TypeNetQuotitesProfesseur)

struct TypeNetAutorisationProfesseur {
  uint32_t Ident = 0;
  TypeOrigineCreationAutorisationProfesseur OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
  QString Libelle;
  TypeModeAutorisationProfesseur Autorisations;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAutorisationProfesseur)

struct TypeNetAutorisationProfesseurAvant12_0_1 {
  uint32_t Ident = 0;
  TypeOrigineCreationAutorisationProfesseur OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
  QString Libelle;
  TypeModeAutorisationProfesseur_Avant12_0_1 Autorisations;
};
KS_TYPE_RECORD_DECLAREE(TypeNetAutorisationProfesseurAvant12_0_1)

struct TypeNetCoutHoraire {
  uint32_t Ident = 0;
  double Valeur = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCoutHoraire)

struct TypeNetRelationCoutProfesseur {
  uint32_t Ident = 0;
  uint32_t IdentProfesseur = 0;
  uint32_t IdentPromotion = 0;
  uint32_t IdentCout = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationCoutProfesseur)

struct TypeNetRelationProfesseurDiplome {
  uint32_t Ident = 0;
  uint32_t IdentNumeroProfesseur = 0;
  uint32_t IdentNumeroDiplome = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationProfesseurDiplome)

struct TypeNetRelationLogisticienSalle {
  uint32_t Ident = 0;
  uint32_t IdentLogisticien = 0;
  uint32_t IdentSalle = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationLogisticienSalle)

// The weeks 1 to 41: what a status read with an empty application week set gets.
TypeDomaine DomaineApplicationParDefautStocke();

class TNetStatutProfesseur : public TNetXiKSColonnes<TNetStatutProfesseur, TypeStatutProfesseur, TypeNetStatutProfesseur> {
  KS_NET_COLONNES(TNetStatutProfesseur, TypeStatutProfesseur, TypeNetStatutProfesseur)
};

// Differs in its durations, in hundredths of an hour (read in minutes), and in
// Nom, a short string: one longer than its capacity is the row's conversion
// error (the row is kept).
class TNetStatutProfesseurAvant11_0_0 : public TNetXiKSAncien<TNetStatutProfesseurAvant11_0_0, TNetStatutProfesseur, TypeNetStatutProfesseurAvant11_0_0> {
  KS_NET_ANCIEN(TNetStatutProfesseurAvant11_0_0, TNetStatutProfesseur, TypeNetStatutProfesseurAvant11_0_0)
  static QStringList ChampsDifferents();
  static QStringList ChampsCompletes();
  void Completer(const TypeNetStatutProfesseurAvant11_0_0& AAncien, TypeNetStatutProfesseur& ACourant, Ptr<IResultat>&);
  void ApresLectureArticle(const TypeNetStatutProfesseurAvant11_0_0& AAncien, const TypeNetStatutProfesseur&,
                    TypeStatutProfesseur& ARecord, Ptr<IResultat>& AErreur);
};

class TGestionnaireArticlesInitiauxStatutProfesseur : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxStatutProfesseur, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetQuotitesProfesseur : public TNetXiKSColonnes<TNetQuotitesProfesseur, TypeQuotitesProfesseur, TypeNetQuotitesProfesseur> {
  KS_NET_COLONNES(TNetQuotitesProfesseur, TypeQuotitesProfesseur, TypeNetQuotitesProfesseur)
};

// The same record, its quotas in hundredths of an hour (read in minutes).
class TNetQuotitesProfesseurAvant11_0_0 : public TNetXiKSAncien<TNetQuotitesProfesseurAvant11_0_0, TNetQuotitesProfesseur, TypeNetQuotitesProfesseur> {
  KS_NET_ANCIEN(TNetQuotitesProfesseurAvant11_0_0, TNetQuotitesProfesseur, TypeNetQuotitesProfesseur)
  static QStringList ChampsDifferents() { return {QStringLiteral("Quotites")}; }
  void ApresLectureArticle(const TypeNetQuotitesProfesseur& AAncien, const TypeNetQuotitesProfesseur&,
                    TypeQuotitesProfesseur& ARecord, Ptr<IResultat>&);
};

class TNetAutorisationProfesseur : public TNetXiKSColonnes<TNetAutorisationProfesseur, TypeAutorisationProfesseur, TypeNetAutorisationProfesseur> {
  KS_NET_COLONNES(TNetAutorisationProfesseur, TypeAutorisationProfesseur, TypeNetAutorisationProfesseur)
};

// Differs in the rights, of the older set.
class TNetAutorisationProfesseurAvant12_0_1 : public TNetXiKSAncien<TNetAutorisationProfesseurAvant12_0_1, TNetAutorisationProfesseur, TypeNetAutorisationProfesseurAvant12_0_1> {
  KS_NET_ANCIEN(TNetAutorisationProfesseurAvant12_0_1, TNetAutorisationProfesseur, TypeNetAutorisationProfesseurAvant12_0_1)
  static QStringList ChampsDifferents() { return {QStringLiteral("Autorisations")}; }
  void ApresLectureArticle(const TypeNetAutorisationProfesseurAvant12_0_1& AAncien, const TypeNetAutorisationProfesseur&,
                    TypeAutorisationProfesseur& ARecord, Ptr<IResultat>&);
};

class TGestionnaireArticlesInitiauxAutorisationProfesseur : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxAutorisationProfesseur, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetCoutHoraire : public TNetXiKSColonnes<TNetCoutHoraire, TypeCoutHoraire, TypeNetCoutHoraire> {
  KS_NET_COLONNES(TNetCoutHoraire, TypeCoutHoraire, TypeNetCoutHoraire)
};

class TNetRelationCoutProfesseur : public TNetXiKSColonnes<TNetRelationCoutProfesseur, TypeRelationCoutProfesseur, TypeNetRelationCoutProfesseur> {
  KS_NET_COLONNES(TNetRelationCoutProfesseur, TypeRelationCoutProfesseur, TypeNetRelationCoutProfesseur)
};

class TNetRelationProfesseurDiplome : public TNetXiKSColonnes<TNetRelationProfesseurDiplome, TypeRelationProfesseurDiplome, TypeNetRelationProfesseurDiplome> {
  KS_NET_COLONNES(TNetRelationProfesseurDiplome, TypeRelationProfesseurDiplome, TypeNetRelationProfesseurDiplome)
};

class TNetRelationLogisticienSalle : public TNetXiKSColonnes<TNetRelationLogisticienSalle, TypeRelationLogisticienSalle, TypeNetRelationLogisticienSalle> {
  KS_NET_COLONNES(TNetRelationLogisticienSalle, TypeRelationLogisticienSalle, TypeNetRelationLogisticienSalle)
};

}  // namespace ks
