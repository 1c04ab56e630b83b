// The stored teaching programmes ("PRO", in files from 7.0.0.0), their
// contents ("CTN", from 7.0.0.0), the resources that follow them
// ("RELATIONPROGRAMMERESSOURCE", from 7.0.0.0) and the web links of a
// content ("RELATIONURLPROGRAMMECONTENU", from 12.0.0.0); with them, the
// coordinators of a promotion ("RELATIONCOORDINATEURPROMOTION", from
// 12.0.0.0: a link between two resources). No initial rows, no action.
//
//  - Programme: Ident, Nom, IdentRessource (required), EstDeploye (1 byte:
//    not held by the row, written False, ignored on reading).
//  - Content: Ident, IdentProgramme (required), Nom, Description, NbSeance,
//    NoOrdre, Delai (Integer each). Files below 12.0.0 stop after NoOrdre;
//    such a content reads with Delai -1.
//  - Resource of a programme: Ident, IdentProgramme (required), IdentMatiere
//    (optional), IdentRessource (required), IdentRPR (copied as it is).
//  - Link of a content: Ident, IdentProgrammeContenu, IdentURL (required).
//  - Coordinator: Ident, IdentCoordinateur, IdentPromotion (resources, required).
//  - SQL: "KAL_PROGRAMME" (ESTDEPLOYE always "non"), "KAL_PROGRAMMECONTENU"
//    (its index on NOM, IDENTPROGRAMME not unique),
//    "KAL_REL_PROGRAMMERESSOURCE"; the links and the coordinators are not
//    exported.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Programme.h"

namespace ks {

struct TypeNetProgramme {
  uint32_t Ident = 0;
  QString Nom;
  uint32_t IdentRessource = 0;
  Boolean EstDeploye;
};
KS_TYPE_RECORD_DECLAREE(TypeNetProgramme)

struct TypeNetProgrammeContenu {
  uint32_t Ident = 0;
  uint32_t IdentProgramme = 0;
  QString Nom;
  QString Description;
  int32_t NbSeance = 0;
  int32_t NoOrdre = 0;
  int32_t Delai = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetProgrammeContenu)

struct TypeNetProgrammeContenuAvant12_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentProgramme = 0;
  QString Nom;
  QString Description;
  int32_t NbSeance = 0;
  int32_t NoOrdre = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetProgrammeContenuAvant12_0_0)

struct TypeNetRelationProgrammeRessource {
  uint32_t Ident = 0;
  uint32_t IdentProgramme = 0;
  uint32_t IdentMatiere = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentRPR = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationProgrammeRessource)

struct TypeNetRelationURLProgrammeContenu {
  uint32_t Ident = 0;
  uint32_t IdentProgrammeContenu = 0;
  uint32_t IdentURL = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationURLProgrammeContenu)

struct TypeNetRelationCoordinateurPromotion {
  uint32_t Ident = 0;
  uint32_t IdentCoordinateur = 0;
  uint32_t IdentPromotion = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationCoordinateurPromotion)

class TNetProgramme : public TNetXiKSColonnes<TNetProgramme, TypeProgramme, TypeNetProgramme> {
  KS_NET_COLONNES(TNetProgramme, TypeProgramme, TypeNetProgramme)
};

class TNetProgrammeContenu : public TNetXiKSColonnes<TNetProgrammeContenu, TypeProgrammeContenu, TypeNetProgrammeContenu> {
  KS_NET_COLONNES(TNetProgrammeContenu, TypeProgrammeContenu, TypeNetProgrammeContenu)
};

// Differs in the delay it lacks: -1, none.
class TNetProgrammeContenuAvant12_0_0 : public TNetXiKSAncien<TNetProgrammeContenuAvant12_0_0, TNetProgrammeContenu, TypeNetProgrammeContenuAvant12_0_0> {
  KS_NET_ANCIEN(TNetProgrammeContenuAvant12_0_0, TNetProgrammeContenu, TypeNetProgrammeContenuAvant12_0_0)
  void ApresLectureArticle(const TypeNetProgrammeContenuAvant12_0_0&, const TypeNetProgrammeContenu&,
                    TypeProgrammeContenu& ARecord, Ptr<IResultat>&);
};

class TNetRelationProgrammeRessource : public TNetXiKSColonnes<TNetRelationProgrammeRessource, TypeRelationProgrammeRessource, TypeNetRelationProgrammeRessource> {
  KS_NET_COLONNES(TNetRelationProgrammeRessource, TypeRelationProgrammeRessource, TypeNetRelationProgrammeRessource)
};

// Not exported.
class TNetRelationURLProgrammeContenu : public TNetXiKSColonnes<TNetRelationURLProgrammeContenu, TypeRelationURLProgrammeContenu, TypeNetRelationURLProgrammeContenu> {
  KS_NET_COLONNES(TNetRelationURLProgrammeContenu, TypeRelationURLProgrammeContenu, TypeNetRelationURLProgrammeContenu)
};

// Not exported.
class TNetRelationCoordinateurPromotion : public TNetXiKSColonnes<TNetRelationCoordinateurPromotion, TypeRelationCoordinateurPromotion, TypeNetRelationCoordinateurPromotion> {
  KS_NET_COLONNES(TNetRelationCoordinateurPromotion, TypeRelationCoordinateurPromotion, TypeNetRelationCoordinateurPromotion)
};

}  // namespace ks
