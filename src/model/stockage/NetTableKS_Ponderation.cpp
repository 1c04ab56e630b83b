/*
 * Maps the stored weightings to their table through one column list, turns the older single-number
 * form into a reduced fraction on reading, and supplies the initial rows. Instancier builds the
 * descriptor and registers the handler of initial rows with the base. The handler's two methods
 * share TrouverOuCreer, which looks a fraction up before it asks the service to create it, so a
 * row that is already there is reused.
 */
#include "model/stockage/NetTableKS_Ponderation.h"

#include <numeric>

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Ponderation.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetPonderation, Ident, Numerateur, Denominateur)
KS_TYPE_RECORD_DEFINIE(TypeNetPonderationAvant10_0_0, Ident, Valeur)

const auto& TNetPonderation::Colonnes() {
  using N = TypeNetPonderation;
  using X = TypePonderation;
  static const auto colonnes =
      ColonnesStockees<X, N>(TableSQL("KAL_PONDERATION").Index("IX_KAL_PONDERATION", "DENOMINATEUR, NUMERATEUR"),
                             Ident<&N::Ident, &X::Ident>(), Copie<&N::Numerateur, &X::Numerateur>(SqlEntier("NUMERATEUR", NonNul)),
                             Copie<&N::Denominateur, &X::Denominateur>(SqlEntier("DENOMINATEUR", NonNul)));
  return colonnes;
}
// Colonnes() has a deduced return type, so its body must come before any use of it; this
// instantiation has to stay below it.
template class TNetXiKSColonnes<TNetPonderation, TypePonderation, TypeNetPonderation>;

void TNetPonderationAvant10_0_0::ApresLectureArticle(const TypeNetPonderationAvant10_0_0& AAncien, const TypeNetPonderation&,
                                              TypePonderation& ARecord, Ptr<IResultat>&) {
  constexpr uint32_t cTrenteSixMille = 36000;
  // gcd(0, d) = d: a value 0 reads as 0 / 1. Both quotients fit an Integer
  // (the denominator divides 36000, so the numerator is at most the value).
  const uint32_t diviseur = std::gcd(AAncien.Valeur, cTrenteSixMille);
  // A Valeur of 27000 has the divisor 9000 and reads as 3 / 4; 45000 reads as 5 / 4.
  ARecord.Numerateur = int32_t(AAncien.Valeur / diviseur);
  ARecord.Denominateur = int32_t(cTrenteSixMille / diviseur);
}
template class TNetXiKSAncien<TNetPonderationAvant10_0_0, TNetPonderation, TypeNetPonderationAvant10_0_0>;

uint32_t TGestionnaireArticlesInitiauxPonderation::TrouverOuCreer(int32_t ANumerateur, int32_t ADenominateur,
                                                                  bool AFlag) {
  TXiPonderation* table = BaseXiKS() ? BaseXiKS()->XiPonderation() : nullptr;
  if (!table) return 0;
  const TypePonderation cle{.Numerateur = ANumerateur, .Denominateur = ADenominateur};
  // Nothing here reduces the fraction: 30 / 60 and 1 / 2 are different keys. A result of 0 means
  // no row was found.
  uint32_t numero = table->IndexDenominateurNumerateur()->Premier(cle, 2);
  if (numero != 0 || AFlag) return numero;
  const Ptr<IServicePonderation> service = ServiceBase<IServicePonderation>(BaseXiKS());
  if (!service) return 0;
  try {
    // The new number comes back through numero, which the handler resets in case it was written
    // before the throw.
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
  // 60 is not in the list because CreerArticlesInitiaux deals with 60 / 60.
  for (int32_t numerateur : {0, 15, 20, 30, 40, 45, 75, 80, 90, 100, 105, 120}) TrouverOuCreer(numerateur, 60, false);
}

TNetXi* TInstanciateurPonderation::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurPonderation, TNetPonderation>(ANetBase, ALigne);
  // For a base of another class the cast gives null: the descriptor is still returned, but no
  // handler is registered.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiPonderation::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxPonderation>(base).get());
  return descripteur;
}

KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxPonderation)

}  // namespace ks
