// What the course-operation journal (model/serveur/JournalisationOperationCours.h)
// reads of a planning base, and the journal made with the base's objects.
//
// The source reads, at each question:
//  - the configuration set's journal switches (IConfigurationModele: whether
//    the journal is written, how many files it keeps; off and 0 without the set);
//  - the base file's name through the configuration set's persistence (empty
//    while the base has no file);
//  - the author of the base's last course operation from the base's
//    operation tracker (TGestionDerniereOperationCours): a user copy's full
//    name, or a teacher's label ("Enseignant inconnu" for a teacher without
//    name); nothing without tracker;
//  - a course's texts from the planning queries: its subject's label, its
//    duration, the names of its teachers, of its classes, groups, TD and
//    option groups, and of its rooms (each list joined by ", ", in the order
//    of the course's links, a room group asked several times named once), its
//    dates over the whole year in the format "au dd mmm", its number of weeks
//    (a mobile course's count, else its placed weeks, else its potential
//    weeks) and its two weightings as "N/D" ("0", "N" when they reduce so);
//  - the course of a course relation;
//  - the login, in clear, of the user connected to the server, through the
//    base's connected-user holder (empty without one, or when the login does
//    not read).
// A text that cannot be read (a missing row, a base without time
// parameters) is left empty: the journal never stops the operation it
// records. Every table cursor the source moves is put back.
//
// Threads: the main thread, like the base. Ownership: the source holds the
// base without owning it; the base frees its journal, and the journal its
// source, before the base's tables go.
#pragma once

#include <memory>

namespace ks {

class TBaseXiKS;
class TGestionnaireInvocateursMultiples;
class TJournalisationOperationCoursKS;
class TNetBase;
struct IConsultationEtatModeExclusif;
struct ISourceJournalOperationCours;

std::unique_ptr<ISourceJournalOperationCours> SourceJournalOperationCoursKS(TBaseXiKS& ABase);

// The course-operation journal of ABase over its source, attached to the
// base (which frees it), subscribed to the exclusive-mode event of
// AGestionnaireEvenementsApp and to the events of ANetBase's file (each
// when given): what the graph of an opened base makes beside its caches and
// its operation tracker.
TJournalisationOperationCoursKS* CreerJournalisationOperationCoursKS(
    TBaseXiKS& ABase, TNetBase* ANetBase, IConsultationEtatModeExclusif* AConsultationEtatModeExclusif,
    TGestionnaireInvocateursMultiples* AGestionnaireEvenementsApp);

}  // namespace ks
