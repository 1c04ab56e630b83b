// The stored weightings ("PONDERATION"): the fractions by which courses and
// course models count their hours.
//
//  - TypeNetPonderation: Ident (Cardinal), Numerateur, Denominateur
//    (Integer each). Both conversions copy.
//  - TypeNetPonderationAvant10_0_0 (files below 10.0.0, read only): Ident,
//    Valeur (Cardinal, the weighting in 36000ths), read as Valeur / 36000
//    reduced by their greatest common divisor (0 reads as 0 / 1).
//  - SQL "KAL_PONDERATION": IDENT (cardinal), NUMERATEUR, DENOMINATEUR
//    (integer), all not null; primary key "PK_KAL_PONDERATION"; unique
//    index "IX_KAL_PONDERATION" on (DENOMINATEUR, NUMERATEUR).
//  - Initial rows, every time the table's initial rows run (a read, a new
//    base): 60 / 60 becomes the default weighting, created through the
//    weightings' service when the table lacks it and the base may gain
//    rows (else the default is 0); an empty table then gains, in this
//    order, 0, 15, 20, 30, 40, 45, 75, 80, 90, 100, 105 and 120 sixtieths.
//    Each fraction is looked up first; a refused creation is skipped.
//
// Threads: the main thread.
#pragma once

#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Ponderation.h"

namespace ks {

struct TypeNetPonderation {
  uint32_t Ident = 0;
  int32_t Numerateur = 0;
  int32_t Denominateur = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPonderation)

struct TypeNetPonderationAvant10_0_0 {
  uint32_t Ident = 0;
  uint32_t Valeur = 0;  // 36000ths
};
KS_TYPE_RECORD_DECLAREE(TypeNetPonderationAvant10_0_0)

using TNetXiKSTypePonderation = TNetXiKSType<TypePonderation, TypeNetPonderation>;
using TNetXiKSTypeAncienPonderation = TNetXiKSTypeAncien<TypePonderation, TypeNetPonderationAvant10_0_0>;

class TNetPonderation : public TNetXiKSColonnes<TNetPonderation, TypePonderation, TypeNetPonderation> {
  KS_NET_COLONNES(TNetPonderation, TypePonderation, TypeNetPonderation)
};

// Differs in Valeur, the weighting in 36000ths.
class TNetPonderationAvant10_0_0 : public TNetXiKSAncien<TNetPonderationAvant10_0_0, TNetPonderation, TypeNetPonderationAvant10_0_0> {
  KS_NET_ANCIEN(TNetPonderationAvant10_0_0, TNetPonderation, TypeNetPonderationAvant10_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("Valeur")}; }
  void ApresLectureArticle(const TypeNetPonderationAvant10_0_0& AAncien, const TypeNetPonderation&, TypePonderation& ARecord,
                    Ptr<IResultat>&);
};

class TGestionnaireArticlesInitiauxPonderation : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxPonderation, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  // The default weighting: 60 / 60, found or (AFlag false) created; 0 when none.
  void CreerArticlesInitiaux(bool AFlag) override;
  // An empty table (ANombreAvant 0) gains the twelve other fractions.
  void ApresArticlesInitiaux(int32_t ANombreAvant) override;
  // The weighting ANumerateur / ADenominateur of the table, created through
  // the service when it is missing and AFlag is false (a refusal ignored);
  // 0 when there is none.
  uint32_t TrouverOuCreer(int32_t ANumerateur, int32_t ADenominateur, bool AFlag);
};

}  // namespace ks
