// Before articles are deleted, which of them may go and what the user must
// be told. Every table that references the articles' table is looked at:
// some references forbid the deletion (the article stays, the places where
// it is used are listed), others only warn (it may go, and the user is told
// what goes with it). The services ask it for subjects and course
// typologies (one article: did it come back deletable?).
//
// The lists, by the class of the table whose articles are deleted (a
// referencing table named in neither list neither blocks nor warns; any
// other table has empty lists):
//   resources: blocking the course links, the booking-request history's
//     resource links, grading modules, homework links, grading-service
//     links, cancelled courses and their resource links, internships,
//     booking requests, courses, absences; warning the light-panel links;
//   subjects: blocking the grading services, courses, cancelled courses and
//     the booking-request history; warning the curricula's subjects;
//   course typologies: blocking the curricula's contributions, courses,
//     cancelled courses, the booking-request history, course models;
//   weightings: blocking courses, course models, cancelled courses;
//   students: blocking internships; warning marks, appraisals, orals, absences.
//
// Messages: each label once, in sorted order (locale comparison, case
// counted), each line eight spaces, the label, CR LF; a message that is
// not empty begins with CR LF. A blocked article adds no warning.
//
// Nothing is written; the analysis raises nothing of its own.
//
// Threads: the main thread, like the base.
#pragma once

#include <QString>
#include <span>

#include "core/objects/TypesDeBase.h"

namespace ks {

class TXiClientServeur_;

struct TypeAnalyseSuppression {
  TCardinalDynArray ArticlesSupprimables;  // ascending
  QString MessageAvertissements;
  QString MessageBloquants;
};

TypeAnalyseSuppression AnalyserSuppressionArticles(std::span<const uint32_t> AArticles, TXiClientServeur_& ATable);
// The label of a referencing table's class ("- dans des cours"); empty for
// a class without one.
QString LibelleTableReferencante(const QString& AClasse);

}  // namespace ks
