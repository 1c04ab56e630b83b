#include "programme/LectureBaseAffichee.h"

#include <QFileInfo>

#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/RoutinesTexte.h"
#include "database/netbase/ListeNetBases.h"
#include "database/netbase/NetBase.h"

namespace ks {

KS_CHAINE_RESSOURCE(LectureBaseAffichee, FichierInexistant, "Fichier inexistant ou inacessible (%s)")
KS_CHAINE_RESSOURCE(LectureBaseAffichee, LectureImpossible, "Lecture de la base impossible")

QString TitreLectureBaseImpossible() { return LectureBaseAffichee_RS_LectureImpossible(); }

bool LireBaseAffichee(IListeNetBases& AListe, const QString& ANomFichier, QString& AErreur) {
  AErreur.clear();
  AListe.SupprimerNetBase(0);
  try {
    TNetBase* base = AListe.CreerNetBase(0, nullptr);
    if (!base) throw Exception(Format(LectureBaseAffichee_RS_FichierInexistant(), ANomFichier));
    if (ANomFichier.isEmpty() || !QFileInfo(ANomFichier).isFile())
      throw Exception(Format(LectureBaseAffichee_RS_FichierInexistant(), ANomFichier));
    Ptr<IResultat> erreurs;
    base->LireBaseDepuisFichiers(ANomFichier, {}, erreurs, nullptr, nullptr, nullptr);
    return true;
  } catch (const EResultat& e) {
    AErreur = e.ResultatPorte() ? MessageResultatComplet(e.ResultatPorte().get(), false, QStringLiteral("\n"))
                                : e.Message();
    if (AErreur.isEmpty()) AErreur = e.Message();
  } catch (const Exception& e) {
    AErreur = e.Message();
  }
  // The reading closed what it opened; the rank goes empty again.
  AListe.SupprimerNetBase(0);
  return false;
}

}  // namespace ks
