/*
 * Implements the value checks and the rights test shared by the settings services. The checks
 * return silently or throw, and write nothing, so a service calls them before its setters. The
 * rights test accepts the server's own work first, then an administrator.
 */
#include "services/administration/ServiceReglagesKS.h"

#include <cmath>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/CheminsSousRacine.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/ParametresBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceReglagesKS, HorsLimites, "Valeur hors limites")
KS_CHAINE_RESSOURCE(ServiceReglagesKS, RepertoireHorsRacines,
                    "Dossier en dehors des dossiers réservés aux tâches automatiques : %s")

void TServiceReglagesKS::LeverHorsLimites() { throw ERangeError(ServiceReglagesKS_RS_HorsLimites()); }

// Does not return, which lets JeuParametres dereference its pointer right after the null test.
void TServiceReglagesKS::LeverContexteIncorrectReglages() {
  Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
}

void TServiceReglagesKS::VerifierHeure(TDateTime AHeure) {
  // 0 (midnight) and 0.75 (18:00) pass, 1.0 is refused. The negated form is what catches NaN.
  if (!(AHeure >= 0 && AHeure < 1)) LeverHorsLimites();  // NaN fails both
}

void TServiceReglagesKS::VerifierDate(TDateTime ADate) {
  // The first test refuses negatives and NaN, the second positive infinity.
  if (!(ADate >= 0) || !std::isfinite(ADate)) LeverHorsLimites();
}

void TServiceReglagesKS::VerifierBornes(int64_t AValeur, int64_t AMinimum, int64_t AMaximum) {
  // Both bounds are accepted values.
  if (AValeur < AMinimum || AValeur > AMaximum) LeverHorsLimites();
}

void TServiceReglagesKS::VerifierNomFichier(const QString& AActuel, const QString& ANouveau) {
  // Equality is tested first so that a stored name never has to satisfy the rule again.
  if (ANouveau == AActuel || ANouveau.isEmpty()) return;
  VerifierNomFichierSimple(ANouveau);
}

void TServiceReglagesKS::VerifierRepertoire(const QString& AActuel, const QString& ANouveau,
                                            TypeRacineTacheAuto AGenre, TParametresBase* AJeu) {
  if (ANouveau == AActuel || ANouveau.isEmpty()) return;
  // Without a set, the roots are worked out with no persistence.
  if (!RepertoireSousRacines(ANouveau, RacinesTacheAuto(AGenre, AJeu ? AJeu->Persistance() : nullptr)))
    throw ENomFichierRefuse(Format(ServiceReglagesKS_RS_RepertoireHorsRacines(), ANouveau));
}

bool TServiceReglagesKS::TravailServeur() const {
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  // User number 0 stands for nobody connected; a base without a connected-user manager does not
  // count as server work.
  return gestion && gestion->NumeroUtilisateurConnecte() == 0;
}

void TServiceReglagesKS::ExigerAdministrateur() {
  if (TravailServeur() || EstAdministrateurServeur()) return;
  LeverDroitsInsuffisants();
}

KS_CLASSE_DEFINIE(TServiceReglagesKS)

}  // namespace ks
