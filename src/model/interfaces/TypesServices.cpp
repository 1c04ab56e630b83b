/*
 * Registers the field lists of the service parameter records and gives three of them a Clear that
 * restores their starting values. The two change records pass the reset on to their nested
 * diagnostic parameters, so the default set of accepted symptoms is written in one place. The
 * fields are listed in the order of their declaration, which calls rely on.
 */
#include "model/interfaces/TypesServices.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeParametresDiagnostic, FSymptomesAcceptes, TotalementLibres)
KS_TYPE_RECORD_DEFINIE(TypeParamModifExistenceCours, DPAAjouter, DPAEnlever, DCAAjouter, DCAEnlever, RemplacementPeriode,
               NouvNbSeances, LeVerrouillageEstActif, PlacementSurJourFerie, PlaceFutur, OnForcePlacementCours,
               DeplacementDomaineAEnleverVersDomaineAJouter, PeriodeAffichage, ParametresDiagnostic)
KS_TYPE_RECORD_DEFINIE(TypeParamModifDomaineRessource, DRCAAjouter, DRCAEnlever, CreerSiInexistante, RemplacementRessource,
               ParametresDiagnostic)
KS_TYPE_RECORD_DEFINIE(TypeRepartitionEtudiantDansTD, OptionsRepartition, NumeroPartition, NombreARespecter, NomPartition,
               CodeTDs, NomTDs)

void TypeParametresDiagnostic::Clear() {
  using S = TypeSymptome;
  // Not an empty set: bits 6, 7 and 11 to 25 are set, 17 symptoms in all. A symptom added to the
  // enumeration stays refused until it is listed here.
  FSymptomesAcceptes = {S::_DEspacementCours,        S::_DIndispoCours,           S::_DMatieresIncompatibles,
                        S::_DMaxHeureJourMatiere,    S::_DMaxHeureHebdoMatiere,   S::_DDemiPension,
                        S::_DJourFerie,              S::_DMaxHeureJourRessource,  S::_DMaxHeureHebdoRessource,
                        S::_DHorsGrille,             S::_DSitesHeureTransition,   S::_DSitesDureeTrajet,
                        S::_DSitesNbTransitions,     S::_DMaxJoursAnnuelsRessource, S::_DMaxJoursTravailles,
                        S::_DMaxDemiJoursTravailles, S::_DPauses};
  TotalementLibres = false;
}

TypeSymptomes TypeParametresDiagnostic::SymptomesAcceptesPourLiberte() const {
  // Works on a copy, so the record keeps its own set. After Clear, bits 0, 9 and 10 turn $3FFF8C0
  // into $3FFFEC1.
  TypeSymptomes symptomes = FSymptomesAcceptes;
  symptomes.Inclure(TypeSymptome::_DAucune);
  symptomes.Inclure(TypeSymptome::_DVoeuCours);
  symptomes.Inclure(TypeSymptome::_DVoeuRessource);
  return symptomes;
}

void TypeParamModifExistenceCours::Clear() {
  DPAAjouter = DPAEnlever = DCAAjouter = DCAEnlever = PeriodeAffichage = TypeDomaine();
  RemplacementPeriode = LeVerrouillageEstActif = PlacementSurJourFerie = OnForcePlacementCours = false;
  DeplacementDomaineAEnleverVersDomaineAJouter = false;
  // 0 asks for no change in the number of lessons; with the four week sets empty, the request is
  // empty.
  NouvNbSeances = 0;
  PlaceFutur = 0;
  // Refills the default accepted symptoms, so a cleared record is not all zeros.
  ParametresDiagnostic.Clear();
}

void TypeParamModifDomaineRessource::Clear() {
  DRCAAjouter = TypeDomaine();
  DRCAEnlever = TypeDomaine();
  CreerSiInexistante = false;
  RemplacementRessource = false;
  ParametresDiagnostic.Clear();
}

}  // namespace ks
