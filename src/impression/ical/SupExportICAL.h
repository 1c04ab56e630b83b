// The timetable iCalendar export: one calendar file per exported resource
// (a teacher, a group, a promotion, a room, a student or a subject), built
// by the writer of ImpressionICAL.h, holding that resource's courses,
// cancelled courses and holidays over the exported weeks: one timed event
// per course (cancellation) and week, from the start of its first place to
// the end of its last on its day of that week; an all-day event per
// holiday, cut to the exported weeks.
//
// The run reads the current records of the courses, resources and students
// tables and moves them; each is put back where it was when the run ends,
// also when it raises. Threads: the base's (main) thread.
#pragma once

#include <QString>
#include <map>
#include <set>
#include <span>
#include <tuple>

#include "impression/ical/FichiersICAL.h"
#include "impression/ical/ImpressionICAL.h"
#include "impression/rendu/ListeRessourceImp.h"
#include "model/requetes/RequetesVisu.h"

namespace ks {

class TBaseXiKS;
class TRenduCoursKS;
struct IInstanciateurProgression;
struct TypeRessourceEx;

// The kinds of the resource lists of one event.
enum class TypeInfosDansICal : uint8_t {
  imprimerDateSeance,
  imprimerProfs,
  imprimerGroupes,
  imprimerDiplomes,
  imprimerTds,
  imprimerOptions,
  imprimerSalles,
  imprimerSites,
  imprimerUnique
};
// The resources of one event by kind: teachers, groups, promotions, TD
// groups, options and rooms in the resources' order (kind, name, first
// name, code), each once; sites by number.
using TListesRessourcesICal = std::map<TypeInfosDansICal, TCardinalDynArray>;

// The list of resources a GenererICAL exports, in order.
class TListeExportIcalKS : public TListeExportIcal {
 public:
  TypeListeRessourceImp FListeAExporter;
};

// The text of the waiting window of an export of resources of kind AGenre.
QString TexteProgressionExport(TypeGenreRessourceImp AGenre);

// The resource whose personalised subject a cancellation takes for AX:
// AX, unless AX is a promotion, a part or a partition that is not among the
// promotions, TD groups and options of the cancellation in AD while there
// are some: then the first of them.
void RessourcePourCouleurAnnulation(TBaseXiKS& ABaseXiKS, const TypeRessourceEx& AX, uint32_t AAnnulation,
                                    const TypeDomaine& AD, TypeRessourceEx& AY);

class TExportIcalKS : public TExportIcal {
 public:
  TExportIcalKS(TBaseXiKS& ABaseXiKS, const TypeDomaine& ADomaine, QString ARepertoire, bool AAvecDateCreation,
                bool AGestionFuseauHoraire, bool AEstEleve, bool AIgnorerCalendrierVide,
                QTimeZone AFuseauHoraire = TMethodesFuseauHoraire::FuseauDuProcessus(),
                TypeProfilICal AProfil = TypeProfilICal::RFC5545);

  void SetNomFichierAvecUID(bool AValeur) { FNomFichierAvecUID = AValeur; }
  void SetNomFichierAvecCleUnique(bool AValeur) { FNomFichierAvecCleUnique = AValeur; }
  // The renderings of the events' summary and location (AEvenement) and of
  // their description (ACours), not owned; without them the events have no
  // text.
  void SetRendus(const TRenduCoursKS* AEvenement, const TRenduCoursKS* ACours) {
    FRenduEvenement = AEvenement;
    FRenduCours = ACours;
  }
  // The maker of the waiting window (nil, the server's: none is shown).
  void SetInstanciateurProgression(IInstanciateurProgression* AInstanciateur) {
    FInstanciateurProgression = AInstanciateur;
  }

  // The calendars of the resources of AListeAExporter (a TListeExportIcalKS,
  // else std::bad_cast): subjects and, for students, the items themselves;
  // otherwise the grids of the relations and partitions listed under
  // AFiltreCours (its impAvecCoursAnnules writes the cancelled courses).
  // False, nothing written, for an empty list, a folder that cannot be made,
  // or a list whose items give no grid (then the information "Impossible de
  // générer l'emploi du temps au format ICAL pour une partition"). The
  // exceptions of the events and of the files reach the caller; the files
  // written before stay whole.
  bool GenererICAL(const TListeExportIcal& AListeAExporter, const TypeOptionsFiltreCours& AFiltreCours,
                   bool ANomFichierAvecUID, bool ANomFichierAvecCleUnique);
  // The same over resources given as they are (subjects, students, or the
  // grids of resources under AFiltreCours); never writes a cancelled course.
  bool GenererICALTableauRessource(std::span<const TypeRessourceImp> AListeAExporter,
                                   const TypeOptionsFiltreCours& AFiltreCours, bool ANomFichierAvecUID,
                                   bool ANomFichierAvecCleUnique);

  // The file name of the calendar of ARessource, before the run's own
  // safeguards (TNomsFichiersIcal): its identifier and/or its key text
  // joined by "_", the creation date ("_dd-mm-yyyy") when asked, "<" and ">"
  // as "[" and "]", ? * , " ~ / \ < > : | removed, ".ics".
  QString NomFichierGenere(const TypeRessourceImp& ARessource, const QString& ASeparateur) const;
  // The key text of ARessource: a student's (detailed when AEleveDetaille),
  // a subject's, any other resource's.
  QString StrCleUniqueRessource(const TypeRessourceImp& ARessource, const QString& ASeparateur,
                                bool AEleveDetaille) const;

  // The display parameters that name promotions, TD groups and options in
  // the texts of the events: their names and the promotion's.
  virtual TypeParametresAffichage ParametresAffichageExport() const;

  // The local time text "yyyymmddThhnn00" of an event on ADate at the hour
  // label ALibelle ("8h30") of the place APlace; an end at midnight
  // ("00h00", "0h00") falls on the next day. A label that does not give
  // four digits raises "Libellé horaire invalide pour la place %d : "%s"".
  static QString TexteHeure(TDateTime ADate, const QString& ALibelle, bool AFin, int32_t APlace);

 protected:
  // A fresh empty table of the events written (before each calendar).
  void CreerTableCours();
  // True when (ACours, ASemaine) was already written to the calendar of
  // ARessource; else records it and answers false. A cancellation (AAnnule)
  // is told apart from the course of the same number.
  bool CoursDejaExporte(const TypeRessourceImp& ARessource, uint32_t ACours, uint32_t ASemaine,
                        bool AAnnule = false);
  // Writes the calendar text ATexte of ARessource to its file, unless
  // empty calendars are skipped and no course was written. Answers whether
  // a file was written; an Exception when the file is refused (the files
  // already written stay whole).
  bool EcrireCalendrier(const TypeRessourceImp& ARessource, const QString& ATexte);
  // The name of the main resource in the identifiers: a student's name and
  // first names, a subject's label, a teacher's name and first name, any
  // other resource's name.
  QString NomRessourcePrincipale() const;
  // The dates of the grid's first day in the first exported week and of its
  // last day in the last one.
  TDateTime DebutPeriode() const;
  TDateTime FinPeriode() const;
  // The all-day event of the holiday AFerie, cut to the exported period;
  // nothing when it lies outside or does not exist. Holidays do not enter
  // the table of events written: a calendar of holidays alone is empty.
  void AjouterEvenementFerie(uint32_t AFerie);
  // The name of the establishment recorded as main; the default
  // establishment name when there is none or its name is empty.
  QString NomEtablissementPrincipal() const;
  // The calendar text of ARessource (AUtiles: the resources whose courses
  // it holds): the header with its name and description, the events.
  void GenererCalendrier(const TypeRessourceImp& ARessource, const TypeListeRessourceImp& AUtiles, QString& ATexte);
  // GenererCalendrier, then EcrireCalendrier; whether a file was written.
  bool ExporterRessource(const TypeRessourceImp& ARessource, const TypeListeRessourceImp& AUtiles);

  // Every event of the calendar of AM (FNumGenreRessourcePrincipale): the
  // courses of a subject, or the placed courses of each of AUtiles that
  // concern AM; the cancellations when asked; the holidays of the period.
  void AjouterEvenementsRessource(const TypeRessourceImp& AM, const TypeListeRessourceImp& AUtiles);
  // The event of the current course in week ASemaine, seen through the
  // current resource: nothing for a course not placed that week, of a
  // subject not published (while checked), that the student does not
  // attend that day, written already, or whose end is not after its start.
  void AjouterEvenementCours(uint32_t ASemaine);
  // The event of the cancellation AAnnulation in the first week of AD.
  void AjouterEvenementAnnulation(const TypeDomaine& AD, uint32_t AAnnulation);
  // The subject under which the course (cancellation, AAnnulation) is shown
  // to the main resource over AD: the subject itself for a subject's
  // calendar, else the personalised subject of the resource whose colour
  // the course takes.
  uint32_t MatiereDuCours(uint32_t ACours, bool AAnnulation, const TypeDomaine& AD) const;
  // The summary, location and description of the event of a course seen
  // through the resource AX over AD: the summary and location under the
  // event rendering, the description under the course rendering.
  void RemplirTextesCours(const TypeDomaine& AD, uint32_t ACours, const TypeRessourceImp& AX,
                          TypeEvenementICal& AEvenement);
  // The same for a cancellation: "ANNULÉ : " before the summary, the reason
  // first in the description; never its memo nor its headcount.
  void RemplirTextesAnnulation(const TypeDomaine& AD, uint32_t AAnnulation, TypeEvenementICal& AEvenement);
  // The text of the course (cancellation) ACours under ARendu, in its
  // content order: in a summary the elements joined by " - ", in a
  // description one line "label : text" each (lines end in backslash-n).
  void ComposerTexte(const TRenduCoursKS& ARendu, uint32_t ACours, QString& ATexte, bool ASommaire, bool AAnnulation,
                     const TListesRessourcesICal& AListes, uint32_t AMatiere);
  // The lists as texts, appended to ATexte (", " between items), ANombre
  // the items added: the rooms and the teachers when the rendering shows
  // them (a summary leaves out the calendar's own teacher), the groups,
  // promotions, TD groups or options of AGenre, the sites when the
  // planning has more than one.
  void StrSalles(const TRenduCoursKS& ARendu, const TCardinalDynArray& ASalles, int32_t& ANombre,
                 QString& ATexte) const;
  void StrEnseignants(const TRenduCoursKS& ARendu, const TListesRessourcesICal& AListes, bool ASommaire,
                      int32_t& ANombre, QString& ATexte) const;
  void StrRessourcesDuGenre(const TRenduCoursKS& ARendu, const TListesRessourcesICal& AListes,
                            TypeInfosDansICal AGenre, int32_t& ANombre, QString& ATexte) const;
  void StrSites(const TRenduCoursKS& ARendu, const TListesRessourcesICal& AListes, int32_t& ANombre,
                QString& ATexte) const;

  TBaseXiKS& FBaseXiKS;
  bool FEstEleve;
  bool FNomFichierAvecUID = false;
  bool FNomFichierAvecCleUnique = true;
  bool FIgnorerCalendrierVide;
  bool FAvecCoursAnnules = false;
  bool FVerificationPublicationMatiere = true;
  TypeRessourceImp FNumGenreRessourcePrincipale;
  const TRenduCoursKS* FRenduCours = nullptr;
  const TRenduCoursKS* FRenduEvenement = nullptr;
  IInstanciateurProgression* FInstanciateurProgression = nullptr;
  // The events written to the calendar being built: (course, week,
  // resource, cancelled).
  std::set<std::tuple<uint32_t, uint32_t, uint32_t, bool>> FTableXiCours;
  // The names given in this run.
  TNomsFichiersIcal FNomsFichiers;

 private:
  // The local start and end texts of an event at APlace for ADuree places
  // on its day of week ASemaine; false when the end is not after the start.
  bool RemplirHeures(TypeEvenementICal& AEvenement, int32_t APlace, int32_t ADuree, uint32_t ASemaine) const;
  // The resources of kinds teachers to rooms of the course (cancellation)
  // over AD into AListes.
  void RemplirListes(uint32_t ACours, bool AAnnulation, const TypeDomaine& AD, TListesRessourcesICal& AListes) const;
  // The folder exists or was made.
  bool PreparerRepertoire() const;
  // Each item, with its useful resources, into its calendar: subjects with
  // none, students with theirs (each made the current student in turn),
  // else the grids' main resources with their useful resources.
  void ExporterListe(std::span<const TypeRessourceImp> AItems, const TypeRessourcesParGrille& AGrilles,
                     TypeGenreRessourceImp AGenre);
};

}  // namespace ks
