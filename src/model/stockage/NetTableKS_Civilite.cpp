#include "model/stockage/NetTableKS_Civilite.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ServicesStockage.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetCivilite, Ident, Nom)
KS_TYPE_RECORD_DEFINIE(TypeNetCiviliteAvant10_0_2, Ident, Nom)

const auto& TNetCivilite::Colonnes() {
  using N = TypeNetCivilite;
  using X = TypeCivilite;
  static const auto colonnes = ColonnesStockees<X, N>(TableSQL("KAL_CIVILITE").Index("IX_KAL_CIVILITE", "NOM"),
                                                      Ident<&N::Ident, &X::Ident>("PK_KAL_CIVILITE"),
                                                      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 25)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetCivilite, TypeCivilite, TypeNetCivilite>;

void TNetCiviliteAvant10_0_2::ApresLectureArticle(const TypeNetCiviliteAvant10_0_2& AAncien, const TypeNetCivilite&,
                                           TypeCivilite& ARecord, Ptr<IResultat>& AErreur) {
  try {
    ARecord.Nom = ChaineCourteEnChaine(AAncien.Nom);
  } catch (const Exception& e) {
    // A stored length above 5 is the row's error; the row is still kept.
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
}
template class TNetXiKSAncien<TNetCiviliteAvant10_0_2, TNetCivilite, TypeNetCiviliteAvant10_0_2>;

void TGestionnaireArticlesInitiauxCivilite::ApresArticlesInitiaux(int32_t ANombreAvant) {
  if (ANombreAvant != 0 || !BaseXiKS()) return;
  TXiCivilite* table = BaseXiKS()->XiCivilite();
  const Ptr<IServiceCivilite> service = ServiceCivilite(BaseXiKS());
  if (!table || !service) return;
  for (const char* nom : {"M.", "Mlle", "Mme"}) {
    const QString texte = QString::fromUtf8(nom);
    bool existe = false;
    for (uint32_t numero : table->Numeros()) existe = existe || table->Nom(numero) == texte;
    if (existe) continue;
    uint32_t numero = 0;
    try {
      service->Creer(texte, numero);
    } catch (const Exception&) {
      // A refused creation leaves the next row to be created.
    }
  }
}

TNetXi* TInstanciateurCivilite::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  TNetXi* descripteur = InstancierTableKS<TInstanciateurCivilite, TNetCivilite>(ANetBase, ALigne);
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(TXiCivilite::Class(),
                                               Nouveau<TGestionnaireArticlesInitiauxCivilite>(base).get());
  return descripteur;
}

KS_CLASSE_DEFINIE(TNetCivilite)
KS_CLASSE_DEFINIE(TNetCiviliteAvant10_0_2)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxCivilite)

}  // namespace ks
