// The stored civilities ("CIVILITE"): the example every stored table copies.
//
//  - TypeNetCivilite: Ident (Cardinal), Nom (text). Both conversions copy.
//  - TypeNetCiviliteAvant10_0_2: Ident, Nom as a TypeChaineCourte5 (12
//    bytes); read only, for files whose data version is below 10.0.2; a
//    stored length above 5 is the short-string error of that row.
//  - SQL: "KAL_CIVILITE": IDENT (Cardinal, not null), NOM (text of 25);
//    primary key "PK_KAL_CIVILITE" (IDENT); unique index "IX_KAL_CIVILITE" (NOM).
//  - Initial rows of an empty table, through the civilities' service, each
//    looked up by its name first: "M.", "Mlle", "Mme".
//
// Threads: the main thread.
#pragma once

#include "core/serialisation/ChainesCourtes.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Civilite.h"

namespace ks {

struct TypeNetCivilite {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCivilite)

struct TypeNetCiviliteAvant10_0_2 {
  uint32_t Ident = 0;
  TypeChaineCourte5 Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCiviliteAvant10_0_2)

class TNetCivilite;
class TNetCiviliteAvant10_0_2;
using TNetXiKSTypeCivilite = TNetXiKSColonnes<TNetCivilite, TypeCivilite, TypeNetCivilite>;
using TNetXiKSTypeAncienCivilite = TNetXiKSAncien<TNetCiviliteAvant10_0_2, TNetCivilite, TypeNetCiviliteAvant10_0_2>;

// Its column table: NetTableKS_Civilite.cpp.
class TNetCivilite : public TNetXiKSTypeCivilite {
  KS_CLASSE_DECLAREE(TNetCivilite, TNetXiKSTypeCivilite)
 public:
  using TNetXiKSTypeCivilite::TNetXiKSTypeCivilite;
  static const auto& Colonnes();
};

// Differs in Nom, a short string.
class TNetCiviliteAvant10_0_2 : public TNetXiKSTypeAncienCivilite {
  KS_CLASSE_DECLAREE(TNetCiviliteAvant10_0_2, TNetXiKSTypeAncienCivilite)
 public:
  using TNetXiKSTypeAncienCivilite::TNetXiKSTypeAncienCivilite;
  static QStringList ChampsDifferents() { return {QStringLiteral("Nom")}; }
  void ApresLectureArticle(const TypeNetCiviliteAvant10_0_2& AAncien, const TypeNetCivilite&, TypeCivilite& ARecord,
                    Ptr<IResultat>& AErreur);
};

class TGestionnaireArticlesInitiauxCivilite : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxCivilite, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // Only for an empty table; each missing row created through the service, failures ignored.
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
};

}  // namespace ks
