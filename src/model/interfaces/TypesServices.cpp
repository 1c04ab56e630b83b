#include "model/interfaces/TypesServices.h"

namespace ks {

void TypeParametresDiagnostic::Clear() {
  using S = TypeSymptome;
  FSymptomesAcceptes = {S::_DEspacementCours,        S::_DIndispoCours,           S::_DMatieresIncompatibles,
                        S::_DMaxHeureJourMatiere,    S::_DMaxHeureHebdoMatiere,   S::_DDemiPension,
                        S::_DJourFerie,              S::_DMaxHeureJourRessource,  S::_DMaxHeureHebdoRessource,
                        S::_DHorsGrille,             S::_DSitesHeureTransition,   S::_DSitesDureeTrajet,
                        S::_DSitesNbTransitions,     S::_DMaxJoursAnnuelsRessource, S::_DMaxJoursTravailles,
                        S::_DMaxDemiJoursTravailles, S::_DPauses};
  TotalementLibres = false;
}

void TypeParamModifDomaineRessource::Clear() {
  DRCAAjouter = TypeDomaine();
  DRCAEnlever = TypeDomaine();
  CreerSiInexistante = false;
  RemplacementRessource = false;
  ParametresDiagnostic.Clear();
}

}  // namespace ks
