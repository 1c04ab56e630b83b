/*
 * Turns a slot of the parameter list into a new parameter set. A first switch serves the sets that
 * need no other set; a second serves those built on sets the base already holds, which it looks up
 * in the base at the time of the call. Whatever neither switch returns goes to the virtual
 * CreerParametresAVenir, so creation order decides whether a dependent set can be made.
 */
#include "model/base/FabriqueParametresKS.h"

#include "model/parametres/ParametresKS_ArchivageSauvegarde.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/ParametresKS_Exports.h"
#include "model/parametres/ParametresKS_Imports.h"
#include "model/parametres/ParametresKS_IndispoParDefaut.h"
#include "model/parametres/ParametresKS_LibelleHeure.h"
#include "model/parametres/ParametresKS_LibelleSequence.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/parametres/ParametresKS_Temps.h"

namespace ks {

namespace {

// The arguments are taken by value, which suits the country passed here. A parameter set handed
// through this helper would arrive as a copy, not as the base's own object, so the sets that
// depend on others are built directly below.
template <class T, class... TArgs>
Detenu<TParametresBase> CreerParametresDe(TArgs... AArgs) {
  // release gives up the first holder's ownership as the second takes it, so the set has one owner
  // throughout.
  return Detenu<TParametresBase>(NouveauDetenu<T>(AArgs...).release());
}

}  // namespace

Detenu<TParametresBase> TFabriqueParametresKS::CreerParametres(TypeParametresKS AParametres, TBaseXiKS& ABase) {
  // These cases return before the base is consulted, so they work even while all its slots are
  // empty.
  switch (AParametres) {
    case TypeParametresKS::pkConfiguration:
      return Detenu<TParametresBase>(NouveauDetenu<TParametresConfiguration>(FPays).release());
    case TypeParametresKS::pkTemps: return Detenu<TParametresBase>(NouveauDetenu<TParametresTemps>().release());
    case TypeParametresKS::pkIndispoParDefaut:
      return Detenu<TParametresBase>(NouveauDetenu<TParametresIndispoParDefaut>().release());
    case TypeParametresKS::pkArchivage: return CreerParametresDe<TParametresArchivage>();
    case TypeParametresKS::pkExportICAL: return CreerParametresDe<TParametresExportICAL>();
    case TypeParametresKS::pkExportVelmara: return CreerParametresDe<TParametresExportVelmara>();
    case TypeParametresKS::pkExportSQL: return CreerParametresDe<TParametresExportSQL>();
    case TypeParametresKS::pkExportTexte: return CreerParametresDe<TParametresExportTexte>();
    case TypeParametresKS::pkImportSQL: return CreerParametresDe<TParametresImportSQL>();
    case TypeParametresKS::pkImportTexte: return CreerParametresDe<TParametresImportTexte>();
    case TypeParametresKS::pkModificationTraduction: return CreerParametresDe<TParametresModificationTraduction>();
    case TypeParametresKS::pkNotation: return CreerParametresDe<TParametresNotation>(FPays);
    case TypeParametresKS::pkProprietes: return CreerParametresDe<TParametresProprietes>();
    case TypeParametresKS::pkSauvegarde: return CreerParametresDe<TParametresSauvegarde>();
    case TypeParametresKS::pkSauvegardeMonoposte: return CreerParametresDe<TParametresSauvegardeMonoposte>();
    case TypeParametresKS::pkStatutProfesseur: return CreerParametresDe<TParametresStatutProfesseur>();
    default: break;
  }
  // The grid's sets read the time parameters (and the lunch break the hour
  // labels) made before them: without those, the slot waits like the others.
  auto* temps = dynamic_cast<TParametresTemps*>(ABase.Parametres(TypeParametresKS::pkTemps));
  // dynamic_cast gives null for an empty slot and for a set of another class alike, so both count
  // as not available.
  auto* libellesHeure = dynamic_cast<TParametresLibelleHeure*>(ABase.Parametres(TypeParametresKS::pkLibelleHeure));
  if (temps) {
    switch (AParametres) {
      case TypeParametresKS::pkLibelleHeure:
        return Detenu<TParametresBase>(NouveauDetenu<TParametresLibelleHeure>(*temps).release());
      case TypeParametresKS::pkDemiPension:
        // The lunch break needs both sets. With the time set but no hour labels, the break leaves
        // the inner switch and control reaches CreerParametresAVenir.
        if (libellesHeure)
          return Detenu<TParametresBase>(NouveauDetenu<TParametresDemiPension>(*libellesHeure, *temps).release());
        break;
      case TypeParametresKS::pkLibelleSequence:
        return Detenu<TParametresBase>(NouveauDetenu<TParametresLibelleSequence>(*temps).release());
      case TypeParametresKS::pkSite: return Detenu<TParametresBase>(NouveauDetenu<TParametresSite>(*temps).release());
      default: break;
    }
  }
  // Also reached by a slot without a case in either switch, and by the four grid slots when the
  // time set is absent.
  return CreerParametresAVenir(AParametres, ABase);
}

// The empty holder is a normal answer, not an error; a derived maker overrides this to fill the
// slot.
Detenu<TParametresBase> TFabriqueParametresKS::CreerParametresAVenir(TypeParametresKS, TBaseXiKS&) { return {}; }

KS_CLASSE_DEFINIE(TFabriqueParametresKS)

}  // namespace ks
