// The automatic iCalendar export of one kind of resource (teachers, groups,
// promotions, rooms, students, subjects): every resource of the kind into
// its calendar file over weeks 1 to 52, as the base's iCalendar export
// parameters and the kind's options in the base's settings file
// (companion/ICAL/ExportAutoIcal.xml, CibleEtOptionsICAL.h) say. The
// scheduled task of the kind runs it with its frequency; the run-now button
// of the settings screen forces it.
//
// Nothing is ever shown: every run that was due goes to the event journals,
// category "Export", title "Export des emplois du temps au format ical":
// "Succès de l'opération" (Informations), else "Echec de l'opération"
// (Anomalie). An exception of the export is journalled as a failure, then
// raised again; the calendars written before it stay whole.
//
// Threads: the main thread.
#pragma once

#include "model/parametres/TypesParametres.h"

namespace ks {

class TBaseXiKS;

// Runs the export of AGenre for the planning ABaseXiKS:
// - nothing, silently, when the kind is inactive or its frequency is not
//   AFrequence, unless AForcer;
// - a failure entry when the parameters cannot be read ("Echec de
//   l'opération: Lecture parametres impossible"), for a kind not exported
//   automatically, a frequency that is not timed (unless AForcer), a folder
//   outside the roots of the base's exports or that cannot be made, an
//   empty list of resources;
// - else the calendars, never a cancelled course; with the options' TD
//   groups and options, the promotions' list brings every TD group and
//   option, the groups' list their components.
// Answers whether calendars were written.
bool ExporterICALAutomatique(TBaseXiKS& ABaseXiKS, TypeGenreRessourceImp AGenre, TypeFrequenceImportExport AFrequence,
                             bool AForcer);

}  // namespace ks
