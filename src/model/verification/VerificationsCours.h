// The row checks of the courses and of the course-resource links, and the
// overlap report their corrections fill.
//
// Courses (AjouterVerificationsCours, in order): the typology exists
// (TVerificateurTypologieCours), the state is in range (...EtatCours), the
// week sets hold only weeks 1 to 52 (...DomainesCours), a child keeps its
// father's RespecterPauses (...RespecterPausesCours), a simple course has no
// compactability (...Compactabilite), a placed course overlaps nothing at
// its place (...ChevauchementMethode1), the duration is not 0
// (...DureeNulle), a child could not be compacted with one of its brothers
// (...Compactage), the subject exists (TVerificateurMatiereDeCours).
//
// Links (AjouterVerificationsRelationCours, in order): the courses of a
// resource and of those tied to it do not overlap (...ChevauchementMethode2),
// a room group is not used beyond its rooms (...PicGroupeDeSalle), a class
// and one of its parts are not in a course on the same weeks
// (...ClasseEtSesPartiesDansMemeCours), a group's weeks are within those of
// its components (...GroupeEtComposantesDuCours), a father's link holds the
// union of its children's links (...RelationCoursPere), the order numbers
// run from 1 (...NumeroOrdre) without holes or weeks the previous order
// lacks (...NumeroOrdreEtRemplissageDomaine).
//
// A course is placed when it is not a father and its state is neither
// EnEchec, APoser nor NonPlacable (a state out of range counts as placed).
// "All the weeks" is the set of weeks 1 to 52; the non-place is the time
// grid's (a base without time parameters raises EExceptionParametresTempsAbsents
// to the engine).
//
// Corrections through the business services (IServiceCours, IServiceMatiere)
// take them from the base's proxy list; without the service the check only
// reports. The unplacing correction (the two overlap checks and the room
// group's peak) takes the course out of placement over all the weeks,
// swallows the service's exceptions, and adds the course the service
// answers to the report "Rapport_ChevauchementCours" when the options hold
// it. The compaction correction swallows its exceptions too; every other
// exception of a correction reaches the engine, which reports it and stops
// correcting the row.
//
// The placement evaluation (IEvaluationVerification, given to the base
// verifier) answers the overlaps, the compaction comparison and the tied
// resources; without one, ...ChevauchementMethode1, ...Compactage and
// ...ChevauchementMethode2 pass every row.
//
// The subject correction hands IServiceCours::ModifierMatiereTableau the
// default diagnostic parameters (TypeParametresDiagnostic::Clear: every
// symptom accepted but the occupations, the full room group, the resource's
// unavailability and the wishes; not only totally free weeks): the course
// only changes its subject, so what would block a placement is what must
// still stop the change. The placeholder subject "MatièreBidon" (code and
// label) is created once per base, through IServiceMatiere::Creer, grey.
//
// Threads: the main thread, like the engine. Ownership: the table verifier
// owns its checks; nothing here owns the base, its services or the evaluation.
#pragma once

#include <QString>
#include <cstdint>

#include "database/verification/Verification.h"

namespace ks {

class TBaseXiKS;
class TVerificateurTableKS;
class TVerificationArticleKS;
struct TypeCours;

// The report of the courses taken out of placement by the overlap corrections.
inline const QString cNomRapportChevauchementCours = QStringLiteral("Rapport_ChevauchementCours");
// The code and label of the placeholder subject of the courses without one.
inline const QString cMatiereBidon = QStringLiteral("MatièreBidon");

// The report list to give the options of a verification whose caller reads
// back the courses unplaced: this one report, bound to the base's courses.
void CreerRapportsChevauchementCours(TBaseXiKS& ABase, TRapportsVerification& ARapports);

// The checks of the courses, then those of the course-resource links, in order.
void AjouterVerificationsCours(TVerificateurTableKS& AVerificateur);
void AjouterVerificationsRelationCours(TVerificateurTableKS& AVerificateur);

// Placed: not a father, and a state other than EnEchec, APoser, NonPlacable.
bool CoursEstPlaceVerification(const TypeCours& ACours);

// The unplacing correction of course ACours (see above), for the check AVerification.
void DeplacerCoursVerification(const TVerificationArticleKS& AVerification, uint32_t ACours,
                               IOptionsVerification* AOptions);

}  // namespace ks
