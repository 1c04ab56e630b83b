/*
 * Describes the records of teacher rights, names a profile's origin, converts rights from the
 * older layout and supplies the starting rights of the web space.
 * ConvertirAutorisationsAvant12_0_1 takes both ways of connecting and leaves each rubric to
 * Convert. The older layout differs only in its absence part, so only that part and the rubric
 * holding it have a second description.
 */
#include "model/tables/AutorisationModeProfesseur.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeAutorisationProfesseurCours, AutoriserCreationCours, AutoriserModificationCours,
               AutoriserSuppressionCours, AutoriserDemandeSalle, SaisieCommentaireSalle, SaisieSalleOccupee,
               ConsulterHistoriqueDemande, AutoriserSaisieJoursFeries, AutoriserSaisiePlagesIndisponibles,
               AutoriserZOLICal, ConsulterRecapitulatifCours, ConsulterCoursAnnules, AutoriserSaisieIndisponibilites,
               LimiterSaisieIndisponibilites, LimiterSaisieIndisponibilitesNombreSemaines,
               AutoriserSaisieIndisponibilitesDemiJournee, AutoriserSaisieIndisponibiliteVoeuPasHoraire,
               AutoriserSaisieOraux)
KS_TYPE_RECORD_DEFINIE(TypeAutorisationProfesseurContenu, SaisirContenusDeCours, TailleMaxPieceJointe)
KS_TYPE_RECORD_DEFINIE(TypeAutorisationProfesseurInfoPerso, ModifierInfosPerso, ModifierIdentifiantEtMDP)
KS_TYPE_RECORD_DEFINIE(TypeAutorisationProfesseurNotation, CreerSousServices, ModifierCoefficientServices,
               ModifierParametresCalculMoyenne, CreerDevoirs, SaisieNotes, ConsulterReleveDeNotes, ConsulterBulletin,
               SaisieAppreciation, ConsulterResultats, ConsulterSuivPluriannuel)
KS_TYPE_RECORD_DEFINIE(TypeAutorisationProfesseurAbsence, AutoriserSaisie, LimiterSaisieJoursPrecedents,
               NombreLimiteJoursPrecedents, ConsulterReleveAbsences, AutoriserSaisieSurAbsenceSecretaire)
KS_TYPE_RECORD_DEFINIE(TypeAutorisationProfesseurAutre, ZOLEtRecapProfesseurs, ZOLEtRecapClasses, ListeIntervenantsClasses,
               TrombinoscopeClasses, ZOLEtRecapEleves, ListeEleves, ZOLSalles, SallesLibres, ZOLMatieres,
               AccederLimiteClassesElevesConcernes, AccederLimiteProfesseurDuCoordinateur)
KS_TYPE_RECORD_DEFINIE(TypeRubriqueAutorisationProfesseur, Cours, Contenu, InfoPerso, Notation, Absence, Autre)
KS_TYPE_RECORD_DEFINIE(TypeAutorisationProfesseurAbsence_Avant12_0_1, AutoriserSaisie, LimiterSaisieJoursPrecedents,
               NombreLimiteJoursPrecedents, ConsulterReleveAbsences)
KS_TYPE_RECORD_DEFINIE(TypeRubriqueAutorisationProfesseur_Avant12_0_1, Cours, Contenu, InfoPerso, Notation, Absence, Autre)

KS_CHAINE_RESSOURCE(AutorisationModeProfesseur, OrigineUtilisateur, "Utilisateur")
KS_CHAINE_RESSOURCE(AutorisationModeProfesseur, OriginePredefini, "Prédéfini")

QString OrigineCreationAutorisationProfesseurEnChaine(TypeOrigineCreationAutorisationProfesseur AOrigine) {
  // There is no default branch, so a compiler that checks switches over enums can report a new
  // origin left without text; a value outside the enum reaches the empty string below.
  switch (AOrigine) {
    case TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur:
      return AutorisationModeProfesseur_RS_OrigineUtilisateur();
    case TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1:
      return AutorisationModeProfesseur_RS_OriginePredefini();
  }
  return QString();
}

TypeRubriqueAutorisationProfesseur TypeRubriqueAutorisationProfesseur_Avant12_0_1::Convert() const {
  TypeRubriqueAutorisationProfesseur r;
  // The five parts other than Absence have the same type in both layouts and are assigned whole.
  r.Cours = Cours;
  r.Contenu = Contenu;
  r.InfoPerso = InfoPerso;
  r.Notation = Notation;
  // The two absence types are unrelated structs, so their common fields are copied one by one.
  r.Absence.AutoriserSaisie = Absence.AutoriserSaisie;
  r.Absence.LimiterSaisieJoursPrecedents = Absence.LimiterSaisieJoursPrecedents;
  r.Absence.NombreLimiteJoursPrecedents = Absence.NombreLimiteJoursPrecedents;
  r.Absence.ConsulterReleveAbsences = Absence.ConsulterReleveAbsences;
  // The older layout has no field for this right. A profile with AutoriserSaisie false and a limit
  // of 5 days keeps both values and still receives true here.
  r.Absence.AutoriserSaisieSurAbsenceSecretaire = true;
  r.Autre = Autre;
  return r;
}

TypeModeAutorisationProfesseur ConvertirAutorisationsAvant12_0_1(const TypeModeAutorisationProfesseur_Avant12_0_1& A) {
  TypeModeAutorisationProfesseur r;
  // Each way of connecting is converted separately and keeps its place. A further mode would need
  // its own line, or its rubric would stay default-constructed.
  r[TypeModeConnectionProfesseur::MCP_KS] = A[TypeModeConnectionProfesseur::MCP_KS].Convert();
  r[TypeModeConnectionProfesseur::DOD_Eda] = A[TypeModeConnectionProfesseur::DOD_Eda].Convert();
  return r;
}

// Sets only the rights named below; the others keep what a default-constructed rubric holds, among
// them creating, modifying and deleting courses.
TypeRubriqueAutorisationProfesseur DroitsParDefautEspaceWeb() {
  TypeRubriqueAutorisationProfesseur r;
  r.Cours.AutoriserZOLICal = true;
  r.Cours.ConsulterRecapitulatifCours = true;
  r.Cours.ConsulterCoursAnnules = true;
  // Only the number of weeks is given; the flag it goes with, LimiterSaisieIndisponibilites, is
  // not set here.
  r.Cours.LimiterSaisieIndisponibilitesNombreSemaines = 2;
  r.Cours.AutoriserSaisieOraux = true;
  r.Contenu.SaisirContenusDeCours = true;
  // In megabytes; the field would otherwise stay at 0.
  r.Contenu.TailleMaxPieceJointe = 10;
  r.InfoPerso.ModifierInfosPerso = true;
  r.InfoPerso.ModifierIdentifiantEtMDP = true;
  // The grading rights are all granted below except ModifierCoefficientServices, which keeps its
  // default.
  r.Notation.CreerSousServices = true;
  r.Notation.ModifierParametresCalculMoyenne = true;
  r.Notation.CreerDevoirs = true;
  r.Notation.SaisieNotes = true;
  r.Notation.ConsulterReleveDeNotes = true;
  r.Notation.ConsulterBulletin = true;
  r.Notation.SaisieAppreciation = true;
  r.Notation.ConsulterResultats = true;
  r.Notation.ConsulterSuivPluriannuel = true;
  r.Absence.AutoriserSaisie = true;
  // The flag and the number below go together: without the second, the limit would be on with 0
  // days instead of 3.
  r.Absence.LimiterSaisieJoursPrecedents = true;
  r.Absence.NombreLimiteJoursPrecedents = 3;
  r.Absence.ConsulterReleveAbsences = true;
  r.Absence.AutoriserSaisieSurAbsenceSecretaire = true;
  // Left at their default in this part: ZOLEtRecapProfesseurs, ListeIntervenantsClasses,
  // SallesLibres, ZOLMatieres and AccederLimiteProfesseurDuCoordinateur.
  r.Autre.ZOLEtRecapClasses = true;
  r.Autre.TrombinoscopeClasses = true;
  r.Autre.ZOLEtRecapEleves = true;
  r.Autre.ListeEleves = true;
  r.Autre.ZOLSalles = true;
  r.Autre.AccederLimiteClassesElevesConcernes = true;
  return r;
}

}  // namespace ks
