/*
 * Fills one flat set of web access rights from either of two sources: a teacher's authorisation
 * profile or a user group's stored rights. Both loaders do all their checks before the first
 * assignment, so a false return leaves the object as it was. Neither loader resets the object or
 * writes every field, so what it does not assign keeps its earlier value, and Init has to run
 * before a loader when an object is reused. The two sources store the attachment limit in
 * different units, and both end up in bytes.
 */
#include "services/saisiesweb/ConteneurHttp.h"

#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_Configuration.h"
#include "model/tables/AutorisationModeProfesseur.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/BaseUtilisateurs.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {

// Assigning a fresh object puts every field back to its declared default. The three assignments
// must follow it, since the reset would overwrite them.
void TypeDroitsUtilisateurHttp::Init() {
  *this = TypeDroitsUtilisateurHttp{};
  AutoriserReservationSalleSiSalleOccupe = true;
  LimiterSaisieAbsences = true;
  EtatPourCoursPoseManuellement = TypeEtatCours::Pose;
}

// Whole megabytes and leftover tenths are converted apart: 25 gives 2 × 1048576 + 5 × 102400 =
// 2609152 bytes. The sum fits the 32-bit result up to an argument of 40959.
uint32_t TailleMaxPieceJointeEnOctets(uint32_t ADixiemesDeMegaOctet) {
  // The tenths are whole: x × 1000 × 1024 of the fraction is exact.
  return uint32_t(uint64_t(ADixiemesDeMegaOctet / 10) * 1048576u + uint64_t(ADixiemesDeMegaOctet % 10) * 102400u);
}

// Follows the teacher's resource row to its authorisation row and copies that profile's DOD_Eda
// section. ModeConsultation, the InterdireSaisieDispo fields and AutoriserAccesStages are not
// touched here.
bool TypeDroitsUtilisateurHttp::AffecterDroitsEnseignant(TBaseXiKS* ABaseXi, uint32_t ANumeroProfesseur) {
  if (!ABaseXi || ANumeroProfesseur == 0) return false;
  TXiRessource& ressources = *ABaseXi->XiRessource();
  if (!ressources.ArticleExiste(ANumeroProfesseur)) return false;
  const TypeRessource& professeur = ressources.Lire(ANumeroProfesseur);
  // The number can name a resource of another kind, which is refused even if its row exists.
  if (professeur.Genre != TypeGenreRessource::Professeur) return false;
  TXiAutorisationProfesseur& profils = *ABaseXi->XiAutorisationProfesseur();
  // A teacher with no profile (number 0), or whose profile row is gone, gets false and not a set
  // of empty rights.
  if (professeur.NumeroAutorisation == 0 || !profils.ArticleExiste(professeur.NumeroAutorisation)) return false;
  const TypeRubriqueAutorisationProfesseur& web =
      profils.Lire(professeur.NumeroAutorisation).Autorisations[TypeModeConnectionProfesseur::DOD_Eda];
  const TypeAutorisationProfesseurCours& c = web.Cours;
  AutoriserCreationCours = bool(c.AutoriserCreationCours);
  AutoriserModificationCours = bool(c.AutoriserModificationCours);
  AutoriserSuppressionCours = bool(c.AutoriserSuppressionCours);
  AutoriserReservationSalle = bool(c.AutoriserDemandeSalle);
  AutoriserReservationSalleSiSalleOccupe = bool(c.SaisieSalleOccupee);
  // Fixed for every teacher, whatever the profile says, like the other constants below.
  AutoriserSaisieSalleDansCours = false;
  AutoriserSaisieSalleDansCoursProtege = false;
  AutoriserSaisieInvalide = bool(c.AutoriserSaisiePlagesIndisponibles);
  AutoriserSaisieJourFerie = bool(c.AutoriserSaisieJoursFeries);
  AutoriserCommentaireReservationSalle = bool(c.SaisieCommentaireSalle);
  InterdireModifCoursVerrouillesRouge = false;
  EtatPourCoursPoseManuellement = TypeEtatCours::Pose;
  AutoriserSaisieOral = bool(c.AutoriserSaisieOraux);
  LimiterSaisieIndisponibilites = bool(c.LimiterSaisieIndisponibilites);
  LimiterSaisieIndisponibilitesNbSem = c.LimiterSaisieIndisponibilitesNombreSemaines;
  LimiterSaisieAbsences = bool(web.Absence.LimiterSaisieJoursPrecedents);
  NbrJoursLimitesSaisieAbsences = web.Absence.NombreLimiteJoursPrecedents;
  AutoriserSaisieSurAbsenceSecretaire = bool(web.Absence.AutoriserSaisieSurAbsenceSecretaire);
  AutoriserConsultationAbsences = bool(web.Absence.ConsulterReleveAbsences);
  // Rights on whole services and on modules are refused here, while those on sub-services,
  // coefficients and parameters follow the profile.
  AutoriserSaisieService = false;
  AutoriserSaisieSousService = bool(web.Notation.CreerSousServices);
  AutoriserSaisieCoefficientService = bool(web.Notation.ModifierCoefficientServices);
  AutoriserSaisieCoefficientModule = false;
  AutoriserSaisieParametresService = bool(web.Notation.ModifierParametresCalculMoyenne);
  AutoriserSaisieParametresModule = false;
  AutoriserSaisieNotes = bool(web.Notation.SaisieNotes);
  AutoriserSaisieDevoirs = bool(web.Notation.CreerDevoirs);
  SaisirAppreciations = bool(web.Notation.SaisieAppreciation);
  AutoriserSaisieProgression = bool(web.Contenu.SaisirContenusDeCours);
  // The profile counts in tenths of a megabyte: 12 becomes 1048576 + 204800 = 1253376 bytes.
  TailleMaxPieceJointeProgression = TailleMaxPieceJointeEnOctets(web.Contenu.TailleMaxPieceJointe);
  AutoriserExportICALPersonnel = bool(c.AutoriserZOLICal);
  AvecFiltreClassesEleves = bool(web.Autre.AccederLimiteClassesElevesConcernes);
  AvecFiltreProfesseurs = bool(web.Autre.AccederLimiteProfesseurDuCoordinateur);
  return true;
}

// Combines rights derived from the group's stored set with others that depend only on whether the
// group is a consultation one.
bool TypeDroitsUtilisateurHttp::AffecterDroitsGroupeUtilisateur(TBaseXiKS* ABaseXi, TBaseXiUTI* ABaseXiUTI,
                                                                uint32_t ANumeroGroupeUtilisateur) {
  if (!ABaseXi || !ABaseXiUTI || ANumeroGroupeUtilisateur == 0 ||
      !ABaseXiUTI->Groupes()->ArticleExiste(ANumeroGroupeUtilisateur))
    return false;
  const TypeGroupeUtilisateurs& groupe = ABaseXiUTI->Groupes()->Lire(ANumeroGroupeUtilisateur);
  // What a profile of the group's kind grants of its stored rights.
  const TypeDroitsProfil d =
      DroitsProfilTelQuel(DroitsDuProfilSelonGenre(groupe.Autorisations, OctetsVersEnsembleDroits(groupe.Droits)));
  // Drives the fields no stored right decides: a GA_Consult group loses them, any other kind has
  // them.
  const bool consultation = groupe.Autorisations == GA_Consult;
  ModeConsultation = consultation;
  AutoriserCreationCours = d.CreerCours;
  AutoriserModificationCours = d.ModifierCours;
  AutoriserSuppressionCours = d.SupprimerCours;
  AutoriserReservationSalle = d.CreationDemandeReservation;
  AutoriserReservationSalleSiSalleOccupe = d.CreationDemandeReservationSiSalleOccupee;
  AutoriserSaisieSalleDansCours = !consultation;
  AutoriserSaisieSalleDansCoursProtege = d.AccesSallesDesCoursProteges;
  AutoriserSaisieInvalide = !consultation;
  AutoriserSaisieJourFerie = !consultation;
  AutoriserCommentaireReservationSalle = !consultation;
  AutoriserSaisieOral = d.ModifierCours;
  // Only consultation groups are limited, and their day count is 0.
  LimiterSaisieAbsences = consultation;
  NbrJoursLimitesSaisieAbsences = 0;
  AutoriserSaisieSurAbsenceSecretaire = true;
  AutoriserConsultationAbsences = d.AccesAbsences;
  AutoriserSaisieService = d.GererServiceNotation;
  AutoriserSaisieSousService = d.GererSousServiceNotation;
  AutoriserSaisieCoefficientService = d.ModifierCalculMoyenne;
  AutoriserSaisieCoefficientModule = d.ModifierCalculMoyenne;
  AutoriserSaisieParametresService = d.ModifierCalculMoyenne;
  AutoriserSaisieParametresModule = d.ModifierCalculMoyenne;
  AutoriserSaisieNotes = d.GererNotesNotation;
  AutoriserSaisieDevoirs = d.GererDevoirNotation;
  SaisirAppreciations = d.CreerAppreciation;
  // These three fields are prohibitions, so the granted right is inverted: without ModifierProf,
  // entry is forbidden.
  InterdireSaisieDispoEnseignant = !d.ModifierProf;
  InterdireSaisieDispoDiplome = !d.ModifierDiplome;
  InterdireSaisieDispoSalle = !d.ModifierSalle;
  AutoriserSaisieProgression = !consultation;
  IParametresConfiguration* configuration = ABaseXi->ParametresConfiguration();
  const int32_t kilo = configuration ? configuration->GetTailleMaximalePieceJointe() : 0;
  // Kilobytes to bytes: 2048 gives 2097152. A missing configuration, zero or a negative size gives
  // 0; testing the sign before the cast keeps a negative from becoming a huge limit.
  TailleMaxPieceJointeProgression = kilo > 0 ? uint32_t(kilo) << 10 : 0;
  AutoriserAccesStages = d.AccesStage;
  return true;
}

KS_CLASSE_DEFINIE(TConteneurHttp)

}  // namespace ks
