/*
 * Turns refusals into exceptions and compacts course families for the operations of the course
 * service. A check or refusal here does not return a status: it raises, so the caller's next
 * statement runs only when nothing was refused. Compaction works the other way, as a last step
 * after the changes are written: its failures are swallowed, and the numbers the caller reports
 * are rewritten to the surviving courses.
 */
#include "services/timetable/OperationsCours.h"

#include <algorithm>

#include <QString>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/tables/TableKS_Cours.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/pose/PoseCours.h"
#include "placement/pose/RoutinesCours.h"
#include "services/timetable/ServiceCours.h"

namespace ks {

KS_CHAINE_RESSOURCE(OperationsCours, RoutineNonConstruite,
                    "La routine %s du service des cours n'est pas encore construite : l'opération est refusée")

void LeverResultatOperationCours(Ptr<IResultat> AResultat) { AResultat->CreerException()->Declencher(); }

void LeverContexteOperationCours() { LeverResultatOperationCours(Nouveau<TResultatBaseContexteIncorrect>()); }

void RefuserRoutineCoursNonConstruite(const char* ARoutine) {
  throw Exception(Format(OperationsCours_RS_RoutineNonConstruite(), QString::fromLatin1(ARoutine)));
}

// Tests the raw bits against the mask, so one stray bit refuses the whole set, while a set with no
// bits passes.
void ControlerSemainesAnnee(const TypeDomaine& ASemaines) {
  if ((ASemaines.Valeur() & ~TypeDomaine::cMasque) != 0) LeverContexteOperationCours();
}

void LeverRefusPose(TBaseXiKS& ABaseXi, const TypeResultatPose& APose) {
  switch (APose.Refus) {
    case TypeRefusPose::rpAucun:
      return;
    case TypeRefusPose::rpCoursInexistant:
      // Should this check return, the next line still raises, so a missing course never falls into
      // the following case.
      ABaseXi.XiCours()->ControlerArticleExiste(APose.NumCoursPose);
      LeverContexteOperationCours();
    case TypeRefusPose::rpPlaceHorsGrille:
    case TypeRefusPose::rpSemainesHorsAnnee:
      LeverContexteOperationCours();
    case TypeRefusPose::rpDroitsInsuffisants:
    case TypeRefusPose::rpCoursProtege:
      LeverDroitsInsuffisants();
    case TypeRefusPose::rpCoursVerrouille:
      LeverResultatOperationCours(Nouveau<TResultatBaseModificationElementImpossible>());
    case TypeRefusPose::rpAucuneSemaine:
      LeverResultatOperationCours(Nouveau<TResultatBaseModificationHorsDomaine>());
    case TypeRefusPose::rpGenants:
      LeverResultatOperationCours(Nouveau<TResultatBaseAnnulationTraitementAvecErreur>());
  }
  // Reached only by a refusal value that no case names, since each case returns or raises.
  LeverContexteOperationCours();
}

TypeDomaine SemainesVerrouillees(TBaseXiKS& ABaseXi) {
  ITempsGrille* temps = ABaseXi.ParametresTemps();
  return temps ? DomaineVerrouillageGrille(*temps) : TypeDomaine();
}

uint32_t CompacterSiFamille(TServiceCours& AService, uint32_t ACours) {
  TXiCours& table = *AService.BaseXiKS()->XiCours();
  // Existence is tested first because the row is read next. The number comes back unchanged here,
  // even for a missing course, so the result does not prove that the course exists.
  if (!table.ArticleExiste(ACours) || table.Lire(ACours).ParenteCours == TypeParenteCours::CoursSimple ||
      EtatMoteurPlacement().PlacementEnCours())
    return ACours;
  return AService.CompacterCours(ACours);
}

void CompacterEnFin(TServiceCours& AService, std::span<const uint32_t> ACours, TCardinalDynArray* ADestination) {
  TBaseXiKS& base = *AService.BaseXiKS();
  for (const uint32_t cours : CoursOuPeres(base, ACours, true)) {
    // The list was built before the loop, and an earlier compaction may have removed this course
    // since.
    if (!base.XiCours()->ArticleExiste(cours)) continue;
    // Inside the loop, so one family's failure does not stop the next ones.
    try {
      const uint32_t survivant = CompacterSiFamille(AService, cours);
      // Replaced in place, keeping size and order: if 12 is merged into 9, {12, 15} becomes {9,
      // 15}, and {12, 9} becomes {9, 9}.
      if (ADestination && survivant != cours)
        std::replace(ADestination->begin(), ADestination->end(), cours, survivant);
    } catch (const Exception&) {
      // A family that cannot be compacted stays as the operation left it.
    }
  }
}

}  // namespace ks
