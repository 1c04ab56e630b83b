// The timetable iCalendar export: one calendar file per exported resource
// (a teacher, a group, a promotion, a room, a student or a subject), built
// by the writer of ImpressionICAL.h. This unit holds the naming of the
// files, the table of the events already written to the calendar being
// built and the writing of a calendar to its file; the events of the
// courses, cancellations and holidays come on top of it.
#pragma once

#include <QString>
#include <set>
#include <tuple>

#include "impression/ical/FichiersICAL.h"
#include "impression/ical/ImpressionICAL.h"
#include "impression/rendu/ListeRessourceImp.h"

namespace ks {

class TBaseXiKS;

// The list of resources a GenererICAL exports, in order.
class TListeExportIcalKS : public TListeExportIcal {
 public:
  TypeListeRessourceImp FListeAExporter;
};

// The text of the waiting window of an export of resources of kind AGenre.
QString TexteProgressionExport(TypeGenreRessourceImp AGenre);

class TExportIcalKS : public TExportIcal {
 public:
  TExportIcalKS(TBaseXiKS& ABaseXiKS, const TypeDomaine& ADomaine, QString ARepertoire, bool AAvecDateCreation,
                bool AGestionFuseauHoraire, bool AEstEleve, bool AIgnorerCalendrierVide,
                QTimeZone AFuseauHoraire = TMethodesFuseauHoraire::FuseauDuProcessus(),
                TypeProfilICal AProfil = TypeProfilICal::RFC5545);

  void SetNomFichierAvecUID(bool AValeur) { FNomFichierAvecUID = AValeur; }
  void SetNomFichierAvecCleUnique(bool AValeur) { FNomFichierAvecCleUnique = AValeur; }

  // The file name of the calendar of ARessource, before the run's own
  // safeguards (TNomsFichiersIcal): its identifier and/or its key text
  // joined by "_", the creation date ("_dd-mm-yyyy") when asked, "<" and ">"
  // as "[" and "]", ? * , " ~ / \ < > : | removed, ".ics".
  QString NomFichierGenere(const TypeRessourceImp& ARessource, const QString& ASeparateur) const;
  // The key text of ARessource: a student's (detailed when AEleveDetaille),
  // a subject's, any other resource's.
  QString StrCleUniqueRessource(const TypeRessourceImp& ARessource, const QString& ASeparateur,
                                bool AEleveDetaille) const;

  // The local time text "yyyymmddThhnn00" of an event on ADate at the hour
  // label ALibelle ("8h30") of the place APlace; an end at midnight
  // ("00h00", "0h00") falls on the next day. A label that does not give
  // four digits raises "Libellé horaire invalide pour la place %d : "%s"".
  static QString TexteHeure(TDateTime ADate, const QString& ALibelle, bool AFin, int32_t APlace);

 protected:
  // A fresh empty table of the events written (before each calendar).
  void CreerTableCours();
  // True when (ACours, ASemaine) was already written to the calendar of
  // ARessource; else records it and answers false.
  bool CoursDejaExporte(const TypeRessourceImp& ARessource, uint32_t ACours, uint32_t ASemaine);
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

  TBaseXiKS& FBaseXiKS;
  bool FEstEleve;
  bool FNomFichierAvecUID = false;
  bool FNomFichierAvecCleUnique = true;
  bool FIgnorerCalendrierVide;
  bool FAvecCoursAnnules = false;
  bool FVerificationPublicationMatiere = true;
  TypeRessourceImp FNumGenreRessourcePrincipale;
  // The events written to the calendar being built: (course, week, resource).
  std::set<std::tuple<uint32_t, uint32_t, uint32_t>> FTableXiCours;
  // The names given in this run.
  TNomsFichiersIcal FNomsFichiers;
};

}  // namespace ks
