#include "model/stockage/ActionIdentifiantsAnciens.h"

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Authentifiant.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Authentifiant.h"

namespace ks {

void TActionPLAIdentifiantsAnciensKS::SetInfos(const QString& AIdentifiantConnexion, const QString& AIdentifiantCAS,
                                               const QString& AMotDePasse) {
  FIdentifiantConnexion.SetValeurEnClair(AIdentifiantConnexion);
  FIdentifiantCAS.SetValeurEnClair(AIdentifiantCAS);
  FMotDePasse.SetValeurEnClair(AMotDePasse);
  Activer();
}

QString TActionPLAIdentifiantsAnciensKS::LoginUnique(const QString& ANom, TypeGenreConnexion AConnexion) const {
  TXiAuthentifiant* authentifiants = BaseXiKS() ? BaseXiKS()->XiAuthentifiant() : nullptr;
  if (!authentifiants) return {};
  QString clair = FIdentifiantConnexion.GetValeurEnClair();
  if (clair.isEmpty()) clair = ANom;
  QString unique;
  authentifiants->LoginUnique(clair, AConnexion, unique);
  EffacerTexteClair(clair);
  return unique;
}

void TActionPLAIdentifiantsAnciensKS::CreerIdentifiants(uint32_t ANumero, TypeGenreConnexion AConnexion, QString ALogin,
                                                        bool AMemeVide) {
  const Ptr<IServiceAuthentifiant> service = ServiceAuthentifiant(BaseXiKS());
  if (!service) return;
  uint32_t cree = 0;
  if (AMemeVide || !ALogin.isEmpty()) {
    TypeLoginChiffre login;
    login.SetValeurEnClair(ALogin);
    EffacerTexteClair(ALogin);
    service->Creer(ANumero, AConnexion, TypeGenreAuthentifiant::GAut_Net, login, FMotDePasse, cree);
    service->ModifierMasquerMotDePasse(cree, true);
  }
  QString cas = FIdentifiantCAS.GetValeurEnClair();
  const bool sansCAS = cas.isEmpty();
  EffacerTexteClair(cas);
  if (!sansCAS) service->Creer(ANumero, AConnexion, TypeGenreAuthentifiant::GAut_CAS, FIdentifiantCAS, {}, cree);
}

KS_CLASSE_DEFINIE(TActionPLAIdentifiantsAnciensKS)

}  // namespace ks
