// The row checks of the timetable-side tables other than the courses and
// their links, each table's in order:
//   - roll calls: none on a father course (TVerificateurNumeroCours, deleted);
//   - calendars: at least one period (...CalendrierAuMoinsUnePeriode; the
//     correction creates, through IServicePeriode, one period labelled with
//     the text "Année complète" over weeks 1 to 52 at order 1);
//   - booking requests: a course history exactly when the request was
//     answered (...DemandeReservationNumeroHistorique, report only);
//   - their course histories: a place not beyond the non-place
//     (...DemandeReservationHistoriqueCoursPlace, set to the non-place);
//   - course and resource unavailabilities: an end place within the week,
//     not before the start, weeks 1 to 52 only (TVerificateurPlacesEtDomaineCours,
//     ...Ressource; the row is clamped);
//   - orals: on an existing course of one week, on a simple course
//     (...OralMonoSemaine, ...OralCourSimple, report only);
//   - course protections: not on a child course (deleted);
//   - the resource weeks of a cancellation: within the cancelled weeks
//     (...RelationAnnulationCoursRessourceDomaine, intersected);
//   - family memberships: not on a father course (TVerificateurCoursPere), of a
//     kind the family has and on an existing element of the kind's table when
//     the base maps the kind to one (...CoherenceGenreFamille); both deleted.
// Each AjouterVerifications... adds its table's checks to the table verifier.
// The service's refusal of a period reaches the engine, which reports it.
//
// Threads: the main thread, like the engine.
#pragma once

namespace ks {

class TVerificateurTableKS;

void AjouterVerificationsAppel(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsCalendrier(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsDemandeReservation(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsDemandeReservationHistoriqueCours(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsDisponibiliteCours(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsDisponibiliteRessource(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsOral(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsProtectionCours(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationAnnulationCoursRessource(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationFamille(TVerificateurTableKS& AVerificateur);

}  // namespace ks
