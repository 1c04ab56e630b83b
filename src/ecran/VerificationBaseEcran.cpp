/*
 * Runs a base's verification service under a waiting window, then the check or repair of students
 * in common. A scope object holds the window and the stamping switch, so both end with the scope
 * on every path out of it. The check without repair runs inside that scope, while the repair waits
 * until it has closed because it shows windows of its own. Either step can turn the result true,
 * and neither turns it back to false.
 */
#include "ecran/VerificationBaseEcran.h"

#include <exception>
#include <memory>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "ecran/FichePartieElevesEnCommun.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Tests.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/services/AccesseursServices.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/conformite/ElevesEnCommun.h"
#include "placement/conformite/ModeleFicheElevesEnCommun.h"

namespace ks {

KS_CHAINE_RESSOURCE(VerificationBaseEcran, VerificationEnCours, "Vérification de la base en cours")

namespace {

// False also when the base gives no configuration parameters, since dynamic_cast of a null pointer
// is null.
bool GestionParElevesEcran(TBaseXiKS& ABaseXi) {
  auto* configuration = dynamic_cast<IParametresConfiguration*>(ABaseXi.Parametres(TypeParametresKS::pkConfiguration));
  return configuration && configuration->GetGestionParEleves();
}

// The waiting window shown and the stamping switched off for the scope,
// both put back also when an exception passes.
class TCadreVerificationEcran {
 public:
  explicit TCadreVerificationEcran(TBaseXiKS& ABaseXi)
      : FBaseXi(ABaseXi), FAttente(VerificationBaseEcran_RS_VerificationEnCours()) {
    FAttente.Afficher();
    TGestionDerniereOperationCours::Activer(FBaseXi, false);
  }
  ~TCadreVerificationEcran() {
    FAttente.Masquer();
    TGestionDerniereOperationCours::Activer(FBaseXi, true);
  }
  // A copy would hide the window and switch the stamping on a second time, while the first scope
  // is still running.
  TCadreVerificationEcran(const TCadreVerificationEcran&) = delete;
  TCadreVerificationEcran& operator=(const TCadreVerificationEcran&) = delete;

 private:
  TBaseXiKS& FBaseXi;
  TFenetreAttenteEcran FAttente;
};

}  // namespace

TCardinalDynArray PromotionsDeLaBase(TBaseXiKS& ABaseXi) {
  return ABaseXi.XiRessource()->IdentsParGenre(TypeGenreRessource::Classe);
}

bool ElevesEnCommunDeLaVerification(TBaseXiKS& ABaseXi, TypeGenreVerification AGenre, bool AGestionParEleves,
                                    IFicheElevesEnCommuns* AFiche) {
  if (!AGestionParEleves) return false;
  const TCardinalDynArray promotions = PromotionsDeLaBase(ABaseXi);
  // Any kind other than AvecReparation takes the checking path, which opens no screen.
  if (AGenre != TypeGenreVerification::AvecReparation)
    return IlExisteDesElevesEnCommunEnConflit(ABaseXi, promotions, true, false, nullptr);
  // Filled by the repair; it stays false when nothing was changed, and is then the answer.
  bool modifie = false;
  if (AFiche) {
    // A screen given by the caller is paired with a waiting window made here, which lives until
    // the repair returns.
    TFenetreAttenteEcran attente;
    MettreEnConformiteElevesEnCommunAvecBilan(ABaseXi, promotions, true, false, modifie, *AFiche, &attente);
  } else {
    MettreEnConformiteElevesEnCommunAvecBilan(ABaseXi, promotions, true, false, modifie);
  }
  return modifie;
}

bool VerifierBaseAvecAttente(TBaseXiKS& ABaseXi, TypeGenreVerification AGenre, TCardinalDynArray* ACoursRepares,
                             IFicheElevesEnCommuns* AFiche) {
  TCardinalDynArray repares;
  bool resultat = false;
  const bool parEleves = GestionParElevesEcran(ABaseXi);
  {
    TCadreVerificationEcran cadre(ABaseXi);
    // Only the service call is covered: an exception from the students-in-common step reaches the
    // caller, after the scope has been closed.
    try {
      const Ptr<IServiceTests> service =
          ListeProxiesServices(ABaseXi, IServiceTests::IID).GetService<IServiceTests>();
      service->VerifierBase(AGenre, repares, resultat);
    } catch (const std::exception&) {
      // A verification that could not run reports nothing found.
      resultat = false;
      // Courses listed before the failure are dropped too, so the caller does not receive half a
      // list.
      repares.clear();
    }
    // The check without repair runs under the waiting window; the repair
    // shows its own screen once the window is gone.
    if (AGenre != TypeGenreVerification::AvecReparation && ElevesEnCommunDeLaVerification(ABaseXi, AGenre, parEleves))
      resultat = true;
  }
  // Runs whether or not the service found something or failed. The stamping is on again by now, as
  // the scope above has ended.
  if (AGenre == TypeGenreVerification::AvecReparation && ElevesEnCommunDeLaVerification(ABaseXi, AGenre, parEleves, AFiche))
    resultat = true;
  // Replaces whatever the caller's array held, with an empty list when nothing was repaired. It is
  // left as it was if an exception gets out earlier.
  if (ACoursRepares) *ACoursRepares = std::move(repares);
  return resultat;
}

}  // namespace ks
