/*
 * Reads a base file into rank 0 of the list of open bases and saves that base when it has changed.
 * The reading ends by calling the save, so a failed save also fails the reading and rank 0 is
 * emptied. Both functions answer false with the reason in AErreur, which they clear on entry.
 */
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
KS_CHAINE_RESSOURCE(LectureBaseAffichee, EnregistrementImpossible, "Enregistrement de la base %s impossible (%s)")
KS_CHAINE_RESSOURCE(LectureBaseAffichee, EcritureEnErreur, "Ecriture du fichier en erreur")

namespace {

// Prefers the result carried by an EResultat; without one, or when its text comes out empty, the
// exception's own message is used.
QString MessageErreurLBA(const Exception& AException) {
  const auto* resultat = dynamic_cast<const EResultat*>(&AException);
  QString message = resultat && resultat->ResultatPorte()
                        ? MessageResultatComplet(resultat->ResultatPorte().get(), false, QStringLiteral("\n"))
                        : QString();
  return message.isEmpty() ? AException.Message() : message;
}

}  // namespace

QString TitreLectureBaseImpossible() { return LectureBaseAffichee_RS_LectureImpossible(); }
QString TitreEnregistrementBaseImpossible() { return LectureBaseAffichee_RS_EcritureEnErreur(); }

bool LireBaseAffichee(IListeNetBases& AListe, const QString& ANomFichier, QString& AErreur) {
  AErreur.clear();
  // Done before the file is checked, so a refused name still closes the base held until then.
  AListe.SupprimerNetBase(0);
  try {
    TNetBase* base = AListe.CreerNetBase(0, nullptr);
    if (!base) throw Exception(Format(LectureBaseAffichee_RS_FichierInexistant(), ANomFichier));
    if (ANomFichier.isEmpty() || !QFileInfo(ANomFichier).isFile())
      throw Exception(Format(LectureBaseAffichee_RS_FichierInexistant(), ANomFichier));
    Ptr<IResultat> erreurs;
    base->LireBaseDepuisFichiers(ANomFichier, {}, erreurs, nullptr, nullptr, nullptr);
    // A failed save does not return here: it falls through to the removal below, AErreur keeping
    // the save's reason.
    if (EnregistrerBaseAfficheeSiModifiee(AListe, AErreur)) return true;
  } catch (const Exception& e) {
    AErreur = MessageErreurLBA(e);
  }
  // The reading closed what it opened; the rank goes empty again.
  AListe.SupprimerNetBase(0);
  return false;
}

bool EnregistrerBaseAfficheeSiModifiee(IListeNetBases& AListe, QString& AErreur) {
  AErreur.clear();
  TNetBase* base = AListe.GetNetBase(0);
  if (!base || !base->EstChargee() || !base->BaseModifiee()) return true;
  QString raison;
  try {
    Ptr<IResultat> erreurs;
    base->Enregistrer(0, 0, erreurs, 0, nullptr, 0);
    // A null result is the success; a write that returns without throwing but fills erreurs is
    // reported as a failure.
    if (!erreurs) return true;
    raison = MessageResultatComplet(erreurs.get(), false, QStringLiteral("\n"));
  } catch (const Exception& e) {
    raison = MessageErreurLBA(e);
  }
  AErreur = Format(LectureBaseAffichee_RS_EnregistrementImpossible(), base->NomFichier(), raison);
  return false;
}

}  // namespace ks
