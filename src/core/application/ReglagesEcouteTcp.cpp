#include "core/application/ReglagesEcouteTcp.h"

#include "core/application/LigneDeCommande.h"

namespace ks {

TReglagesEcouteTcp LireReglagesEcouteTcp() {
  TReglagesEcouteTcp reglages;
  QString valeur;
  if (TLigneDeCommande::ValeurParam(QStringLiteral("PortTcp"), valeur) && !valeur.trimmed().isEmpty())
    reglages.PortTcp = valeur.trimmed();
  valeur.clear();
  if (TLigneDeCommande::ValeurParam(QStringLiteral("AdresseTcp"), valeur)) reglages.AdresseTcp = valeur.trimmed();
  valeur.clear();
  if (TLigneDeCommande::ValeurParam(QStringLiteral("NiveauSecurite"), valeur)) {
    bool lu = false;
    const int niveau = valeur.trimmed().toInt(&lu);
    if (lu && niveau >= 1 && niveau <= 4) {
      reglages.NiveauSecurite = niveau;
      reglages.NiveauSecuriteDonne = true;
    }
  }
  return reglages;
}

}  // namespace ks
