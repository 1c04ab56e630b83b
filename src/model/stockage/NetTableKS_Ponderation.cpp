#include "model/stockage/NetTableKS_Ponderation.h"

#include <numeric>

#include "model/base/BaseXiKS.h"
#include "model/stockage/ColonnesSQLStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"

namespace ks {

bool TNetPonderation::DeclarerStructureSQL(TStructureTable& AStructure) {
  AStructure.SetNomTable(QStringLiteral("KAL_PONDERATION"));
  ColonneIdentSQLStockee(AStructure, "PK_KAL_PONDERATION");
  TStructureChamp* numerateur = ColonneSQLStockee<TStructureChampInteger>(AStructure, "NUMERATEUR", true);
  TStructureChamp* denominateur = ColonneSQLStockee<TStructureChampInteger>(AStructure, "DENOMINATEUR", true);
  IndexSQLStockee(AStructure, "IX_KAL_PONDERATION", {denominateur, numerateur}, true);
  return true;
}

void TNetPonderation::RemplirValeursSQL(TDictionnaireStructureChamp& AChamps, const void* AEnregistrement) {
  const auto& e = *static_cast<const TypeNetPonderation*>(AEnregistrement);
  AChamps.GetItem(QStringLiteral("IDENT"))->SetValeur(e.Ident);
  AChamps.GetItem(QStringLiteral("NUMERATEUR"))->SetValeur(e.Numerateur);
  AChamps.GetItem(QStringLiteral("DENOMINATEUR"))->SetValeur(e.Denominateur);
}

void TNetPonderation::ConvertirLecture(const TypeNetPonderation& AEnr, TypePonderation& ARecord, Ptr<IResultat>&) {
  ARecord.Ident = AEnr.Ident;
  ARecord.Numerateur = AEnr.Numerateur;
  ARecord.Denominateur = AEnr.Denominateur;
}

void TNetPonderation::ConvertirEcriture(const TypePonderation& ARecord, uint32_t, bool, TypeNetPonderation& AEnr,
                                        Ptr<IResultat>&) {
  AEnr.Ident = ARecord.Ident;
  AEnr.Numerateur = ARecord.Numerateur;
  AEnr.Denominateur = ARecord.Denominateur;
}

void TNetPonderationAvant10_0_0::ConvertirLecture(const TypeNetPonderationAvant10_0_0& AEnr, TypePonderation& ARecord,
                                                  Ptr<IResultat>&) {
  constexpr uint32_t cTrenteSixMille = 36000;
  // gcd(0, d) = d: a value 0 reads as 0 / 1. Both quotients fit an Integer
  // (the denominator divides 36000, so the numerator is at most the value).
  const uint32_t diviseur = std::gcd(AEnr.Valeur, cTrenteSixMille);
  ARecord.Ident = AEnr.Ident;
  ARecord.Numerateur = int32_t(AEnr.Valeur / diviseur);
  ARecord.Denominateur = int32_t(cTrenteSixMille / diviseur);
}

uint32_t TGestionnaireArticlesInitiauxPonderation::TrouverOuCreer(int32_t ANumerateur, int32_t ADenominateur,
                                                                  bool AFlag) {
  TXiPonderation* table = BaseXiKS() ? BaseXiKS()->XiPonderation() : nullptr;
  if (!table) return 0;
  const TypePonderation cle{.Numerateur = ANumerateur, .Denominateur = ADenominateur};
  uint32_t numero = table->IndexDenominateurNumerateur()->Premier(cle, 2);
  if (numero != 0 || AFlag) return numero;
  const Ptr<IServicePonderation> service = ServicePonderation(BaseXiKS());
  if (!service) return 0;
  try {
    service->CreerPonderation(ANumerateur, ADenominateur, numero);
  } catch (const Exception&) {
    // A refused fraction is left out; the next one follows.
    numero = 0;
  }
  return numero;
}

void TGestionnaireArticlesInitiauxPonderation::CreerArticlesInitiaux(bool AFlag) {
  TXiPonderation* table = BaseXiKS() ? BaseXiKS()->XiPonderation() : nullptr;
  if (!table) return;
  table->SetNumeroPonderationParDefaut(TrouverOuCreer(60, 60, AFlag));
}

void TGestionnaireArticlesInitiauxPonderation::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0) return;
  for (int32_t numerateur : {0, 15, 20, 30, 40, 45, 75, 80, 90, 100, 105, 120}) TrouverOuCreer(numerateur, 60, false);
}

TNetXi* TInstanciateurPonderation::Instancier(TNetBase* ANetBase) {
  TNetXi* descripteur = InstancierTableKS(ANetBase, LigneTableKS(44), {&FabriqueNetXiKS<TNetPonderationAvant10_0_0>},
                                          &FabriqueNetXiKS<TNetPonderation>, &TXiPonderation::Class());
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiPonderation::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxPonderation>(base).get());
  return descripteur;
}

}  // namespace ks
