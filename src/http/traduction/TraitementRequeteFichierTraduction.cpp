/*
 * Recognises the URL of a space's translations script and answers it. The filter judges only the
 * URL's shape; the handler splits the URL, tries revalidation first, and sends the page only when
 * the URL's value equals the manager's current one.
 */
#include "http/traduction/TraitementRequeteFichierTraduction.h"

#include <QStringList>

#include "http/server/EchangeConnexionHttp.h"
#include "http/traduction/GestionnaireTraductionHttp.h"

namespace ks {

bool TFiltreRequeteFichierTraduction::EstConcernePar(const QString& aUrl) {
  const QStringList parties = aUrl.split(u'/');
  // The leading slash gives an empty first part, so "/E_0_C_12/traductions.js" splits into three.
  return parties.size() == 3 && parties[2] == QLatin1String("traductions.js") &&
         parties[1].startsWith(QLatin1String("E_")) && parties[1].contains(QLatin1String("_C_"));
}

void TTraitementRequeteFichierTraduction::ComposerReponse(IConnexionHttp* aConnexion) {
  QString nom, crc;
  uint8_t espace = 0;
  DecomposerUrl(aConnexion->GetUrlTraitement(), nom, crc, espace);
  aConnexion->GetSuivi().NomAppel = nom;
  if (!ReponseAEnvoyer(aConnexion, QString())) {
    aConnexion->RepondreNonModifie();
    return;
  }
  QString page;
  if (FGestionnaireTraductionHttp && FGestionnaireTraductionHttp->GetCRC32(espace) == crc)
    page = FGestionnaireTraductionHttp->GetPage(espace);
  // No manager, another value and a space without a page all end here as a 404.
  if (page.isEmpty()) {
    aConnexion->RepondreNonTrouve();
    return;
  }
  aConnexion->SetContenuReponse(page);
  DefinirTypeMime(aConnexion, GetTypeMime(QStringLiteral("js")));
  aConnexion->SetCharset(QStringLiteral("utf-8"));
  aConnexion->SetLastModified(FDateApplication);
  ReponseCachable(aConnexion, nom);
  aConnexion->SetVary(QStringLiteral("Accept-Encoding"));
}

KS_CLASSE_DEFINIE(TFiltreRequeteFichierTraduction)
KS_CLASSE_DEFINIE(TTraitementRequeteFichierTraduction)

}  // namespace ks
