/*
 * Turns the records of a base's automatic import and export settings into timed runs, each task
 * being a planned task with its own period and start. The base class does the scheduling, running
 * and error journalling, while the six final classes only read their record, name their journal
 * texts and call the matching entry of EntreesExecutionsAutomatiques. A change of the parameter
 * set leads to Programmer, which reads the record, normalises it and sets period, start and
 * activity; the timer leads to Executer, which reads it again before calling Lancer. Reading must
 * come before Lancer, because some classes pass on the record kept by that read.
 */
#include "services/taches/TachesImportExportAuto.h"

#include <cmath>

#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/PublisherBaseXi.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresParGenre.h"
#include "model/serveur/ExecutionsAutomatiques.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

// Each entry is read through a generated function named after both arguments, such as
// TachesImportExportAuto_RS_TitreVelmara(), so renaming a key means changing its callers too.
KS_CHAINE_RESSOURCE(TachesImportExportAuto, TitreVelmara, "Exception levée lors de l'export auto pour VELMARA")
KS_CHAINE_RESSOURCE(TachesImportExportAuto, TitreICAL, "Exception levée lors de l'export auto ICAL")
KS_CHAINE_RESSOURCE(TachesImportExportAuto, TitreExportSQL, "Exception levée lors de l'export auto SQL")
KS_CHAINE_RESSOURCE(TachesImportExportAuto, TitreExportTexte, "Exception levée lors d'un export texte automatique")
KS_CHAINE_RESSOURCE(TachesImportExportAuto, TitreImportSQL, "Exception levée lors d'un import automatique SQL")
KS_CHAINE_RESSOURCE(TachesImportExportAuto, TitreImportTexte, "Exception levée lors d'un import texte automatique")
KS_CHAINE_RESSOURCE(TachesImportExportAuto, EntreeAbsente, "Exécution automatique non disponible dans ce programme")

namespace {
const QString cCategorieExportVelmara = QStringLiteral("ExportVELMARA");
const QString cCategorieExportICAL = QStringLiteral("ExportICAL");
const QString cCategorieExportSQLAuto = QStringLiteral("ExportSQL");
const QString cCategorieExportTexte = QStringLiteral("Export");
// Shared by the SQL and the text imports: only their titles tell them apart in the journal.
const QString cCategorieImport = QStringLiteral("Import");

// The records have different types, so this relies only on the four member names they have in
// common.
template <class R>
TypePlanificationAuto PlanificationDe(const R& ARecord) {
  // Aggregate initialisation: the order must stay that of the fields of TypePlanificationAuto.
  return {ARecord.Actif, ARecord.Frequence, ARecord.Heure, ARecord.Intervalle};
}
}  // namespace

// --- the common schedule ---------------------------------------------------------------------

TTacheImportExportAuto::TTacheImportExportAuto(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresBase* AParametres)
    : TCustomTachePlanifiee(false), FBase(ABase), FNetBase(ANetBase), FParametres(AParametres) {
  // FAbonne records whether the subscription was made, and Destroy relies on it. Without a base, a
  // publisher or a parameter set the task hears no change and is reprogrammed only by direct calls
  // to Programmer.
  if (FBase && FParametres && FBase->Publisher())
    FAbonne = FBase->Publisher()->GestionAbonnementParametreBase(
        true, FParametres, TypeOperation::cNotifApresModification, {},
        Methode<&TTacheImportExportAuto::SurModificationParametres>(this));
}

TTacheImportExportAuto::~TTacheImportExportAuto() = default;

// Unsubscribes with the same arguments as the constructor, before the inherited teardown, so that
// no notification reaches a task being destroyed.
void TTacheImportExportAuto::Destroy() {
  // FAbonne is set only when FBase was not null, which is why FBase needs no test of its own here.
  if (FAbonne && FBase->Publisher())
    FBase->Publisher()->GestionAbonnementParametreBase(
        false, FParametres, TypeOperation::cNotifApresModification, {},
        Methode<&TTacheImportExportAuto::SurModificationParametres>(this));
  // Cleared so that a second pass would not unsubscribe again.
  FAbonne = false;
  TCustomTachePlanifiee::Destroy();
}

// The notification concerns the whole set, so a change to another kind's record in it also lands
// here. Reprogramming is harmless then: an active interval task keeps its start.
void TTacheImportExportAuto::SurModificationParametres(TPublisher*, std::span<const QString>, void*) {
  Programmer(false);
}

void TTacheImportExportAuto::Arreter() {
  // Nothing resets this flag. Programmer and Executer both test it, so a later settings change
  // cannot bring the task back.
  FArretee = true;
  FNetBase = nullptr;
  SetActif(false);
}

TypePlanificationAuto TTacheImportExportAuto::Normaliser(TypePlanificationAuto APlanification) {
  // The interval is checked only for the regular frequency: a fixed-hour record with Intervalle 0
  // stays valid, while a regular one with 0 would give a period of zero.
  const bool valable = FrequenceProgrammee(APlanification.Frequence) &&
                       (APlanification.Frequence != TypeFrequenceImportExport::FE_IntervalleRegulier ||
                        APlanification.Intervalle >= 1);
  if (valable) return APlanification;
  // The set's default record: inactive.
  return {false, TypeFrequenceImportExport::FE_Fermeture, cHeureTacheAutoParDefaut, cIntervalleTacheAutoParDefaut};
}

void TTacheImportExportAuto::Programmer(bool ACreation) {
  // Read before the next line switches the task off, since the choice of start below depends on
  // it.
  const bool etaitActive = GetActif();
  SetActif(false);
  if (FArretee) return;
  const TypePlanificationAuto planification = Normaliser(LireParametres());
  if (planification.Actif) {
    if (planification.Frequence == TypeFrequenceImportExport::FE_IntervalleRegulier) {
      // Durations are in days: 6 hours give 6 / 24.0 = 0.25. The floating divisor matters, as an
      // integer division would give 0 for anything under 24 hours.
      const TypeDuree periode(planification.Intervalle / 24.0);
      SetPeriode(periode);
      // An active task keeps its start: a new interval does not push its next
      // run back (the next run counted again from the start).
      SetDateDebut(etaitActive && GetDateDebut() > 0 ? GetDateDebut() : TDateTime(Now() + periode.FValeur));
    } else {
      SetPeriode(TypeDuree(1.0));
      // Keeps the time of day and drops any date part: 45000.25 becomes 0.25, that is 06:00.
      const double heure = planification.Heure - std::floor(planification.Heure);
      TDateTime debut = Today() + heure;
      // At 08:30, an hour of 0.25 (06:00) has passed and moves to tomorrow, while 0.75 (18:00)
      // stays today. A time equal to now is not moved.
      if (debut < Now()) debut = debut + 1.0;
      SetDateDebut(debut);
    }
  }
  // At creation the period and start are already set but the task stays off. The later
  // Programmer(false) therefore finds it inactive and counts an interval from that moment, not
  // from creation.
  SetActif(planification.Actif && !ACreation);
}

void TTacheImportExportAuto::Executer() {
  // Lancer dereferences FBase, so a task without a base must leave here.
  if (FArretee || !FBase) return;
  // Besides catching a record switched off since the last programming, this read refreshes the
  // FRecord that the Velmara and SQL exports hand to their entry.
  const TypePlanificationAuto planification = Normaliser(LireParametres());
  if (!planification.Actif) return;
  try {
    // Gets the normalised frequency, which is a timed one at this point.
    Lancer(planification.Frequence);
  } catch (const Exception& e) {
    // The exception ends here and the schedule is not touched, so the next run comes at its usual
    // time.
    JournaliserTache(Categorie(), RS_PrioriteErreur(), Titre(), e.Message(), 1);
  }
}

void TTacheImportExportAuto::EntreeAbsente() const {
  throw Exception(TachesImportExportAuto_RS_EntreeAbsente());
}

// --- Velmara ----------------------------------------------------------------------------------

TTacheExportAutoVelmara::TTacheExportAutoVelmara(TBaseXiKS* ABase, TNetBase* ANetBase,
                                                 TParametresExportVelmara* AParametres)
    : TTacheImportExportAuto(ABase, ANetBase, AParametres), FParametresVelmara(AParametres) {
  // Called here and not in the base constructor: Programmer calls the pure virtual LireParametres,
  // which needs this class's override and its parameter pointer in place. The other task classes
  // do the same.
  Programmer(true);
}

TypePlanificationAuto TTacheExportAutoVelmara::LireParametres() {
  // Emptied first so that no value of an earlier read can remain in the record passed to the run.
  FRecord = {};
  FParametresVelmara->GetRec(FRecord);
  return PlanificationDe(FRecord);
}

void TTacheExportAutoVelmara::Lancer(TypeFrequenceImportExport AFrequence) {
  const auto& entree = EntreesExecutionsAutomatiques().LancerExportAutoVelmara;
  // EntreeAbsente does not return, so the call below is never made on an empty entry; Executer
  // journals the exception.
  if (!entree) EntreeAbsente();
  entree(*FBase, FNetBase, FRecord, AFrequence);
}

QString TTacheExportAutoVelmara::Categorie() const { return cCategorieExportVelmara; }
QString TTacheExportAutoVelmara::Titre() const { return TachesImportExportAuto_RS_TitreVelmara(); }

// --- iCalendar --------------------------------------------------------------------------------

TTacheExportAutoICAL::TTacheExportAutoICAL(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresExportICAL* AParametres,
                                           TypeGenreRessourceImp AGenre)
    : TTacheImportExportAuto(ABase, ANetBase, AParametres), FParametresICAL(AParametres), FGenre(AGenre) {
  Programmer(true);
}

TypePlanificationAuto TTacheExportAutoICAL::LireParametres() {
  // A local record is enough: it serves the schedule alone, and Lancer passes the kind instead of
  // the record.
  TParametresExportAutoICAL record;
  FParametresICAL->GetRec(FGenre, record);
  return PlanificationDe(record);
}

void TTacheExportAutoICAL::Lancer(TypeFrequenceImportExport AFrequence) {
  const auto& entree = EntreesExecutionsAutomatiques().ExporterICALAutomatique;
  if (!entree) EntreeAbsente();
  // The final false tells the entry that the run is not forced.
  entree(*FBase, FNetBase, FGenre, AFrequence, false);
}

QString TTacheExportAutoICAL::Categorie() const { return cCategorieExportICAL; }
QString TTacheExportAutoICAL::Titre() const { return TachesImportExportAuto_RS_TitreICAL(); }

// --- SQL script -------------------------------------------------------------------------------

TTacheExportAutoSQL::TTacheExportAutoSQL(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresExportSQL* AParametres)
    : TTacheImportExportAuto(ABase, ANetBase, AParametres), FParametresSQL(AParametres) {
  Programmer(true);
}

TypePlanificationAuto TTacheExportAutoSQL::LireParametres() {
  // Same reset as for Velmara, since this record too is kept for Lancer.
  FRecord = {};
  FParametresSQL->GetRec(FRecord);
  return PlanificationDe(FRecord);
}

void TTacheExportAutoSQL::Lancer(TypeFrequenceImportExport AFrequence) {
  const auto& entree = EntreesExecutionsAutomatiques().LancerExportAutoSQL;
  if (!entree) EntreeAbsente();
  entree(*FBase, FNetBase, FRecord, AFrequence);
}

QString TTacheExportAutoSQL::Categorie() const { return cCategorieExportSQLAuto; }
QString TTacheExportAutoSQL::Titre() const { return TachesImportExportAuto_RS_TitreExportSQL(); }

// --- text exports -----------------------------------------------------------------------------

TTacheExportAutoAscii::TTacheExportAutoAscii(TBaseXiKS* ABase, TNetBase* ANetBase,
                                             TParametresExportTexte* AParametres, TypeExportAsciiAutomatique AGenre)
    : TTacheImportExportAuto(ABase, ANetBase, AParametres), FParametresTexte(AParametres), FGenre(AGenre) {
  Programmer(true);
}

TypePlanificationAuto TTacheExportAutoAscii::LireParametres() {
  TParametresExportAutoASCII record;
  FParametresTexte->GetRec(FGenre, record);
  return PlanificationDe(record);
}

void TTacheExportAutoAscii::Lancer(TypeFrequenceImportExport AFrequence) {
  const auto& entree = EntreesExecutionsAutomatiques().LancerExportAutomatique;
  if (!entree) EntreeAbsente();
  entree(*FBase, FNetBase, FGenre, AFrequence, false);
}

QString TTacheExportAutoAscii::Categorie() const { return cCategorieExportTexte; }
QString TTacheExportAutoAscii::Titre() const { return TachesImportExportAuto_RS_TitreExportTexte(); }

// --- SQL imports ------------------------------------------------------------------------------

TTacheImportAutoSQL::TTacheImportAutoSQL(TBaseXiKS* ABase, TNetBase* ANetBase, TParametresImportSQL* AParametres,
                                         TypeImportAsciiAutomatique AGenre)
    : TTacheImportExportAuto(ABase, ANetBase, AParametres), FParametresSQL(AParametres), FGenre(AGenre) {
  Programmer(true);
}

// The kind selects one record of the set, so several tasks can share a parameter set and still
// follow different schedules.
TypePlanificationAuto TTacheImportAutoSQL::LireParametres() {
  TParametresImportAutoSQL record;
  FParametresSQL->GetRec(FGenre, record);
  return PlanificationDe(record);
}

void TTacheImportAutoSQL::Lancer(TypeFrequenceImportExport AFrequence) {
  const auto& entree = EntreesExecutionsAutomatiques().LancerImportSQLAutomatique;
  if (!entree) EntreeAbsente();
  entree(*FBase, FNetBase, FGenre, AFrequence, false);
}

QString TTacheImportAutoSQL::Categorie() const { return cCategorieImport; }
QString TTacheImportAutoSQL::Titre() const { return TachesImportExportAuto_RS_TitreImportSQL(); }

// --- text imports -----------------------------------------------------------------------------

TTacheImportAutoAscii::TTacheImportAutoAscii(TBaseXiKS* ABase, TNetBase* ANetBase,
                                             TParametresImportTexte* AParametres, TypeImportAsciiAutomatique AGenre)
    : TTacheImportExportAuto(ABase, ANetBase, AParametres), FParametresTexte(AParametres), FGenre(AGenre) {
  Programmer(true);
}

TypePlanificationAuto TTacheImportAutoAscii::LireParametres() {
  TParametresImportAutoASCII record;
  FParametresTexte->GetRec(FGenre, record);
  return PlanificationDe(record);
}

// Goes through a different entry from the SQL import, although both take the same kind type.
void TTacheImportAutoAscii::Lancer(TypeFrequenceImportExport AFrequence) {
  const auto& entree = EntreesExecutionsAutomatiques().LancerImportAutomatique;
  if (!entree) EntreeAbsente();
  entree(*FBase, FNetBase, FGenre, AFrequence, false);
}

QString TTacheImportAutoAscii::Categorie() const { return cCategorieImport; }
QString TTacheImportAutoAscii::Titre() const { return TachesImportExportAuto_RS_TitreImportTexte(); }

// Each class declared with KS_CLASSE_DECLAREE in the header has its counterpart here; a new task
// class needs both.
KS_CLASSE_DEFINIE(TTacheImportExportAuto)
KS_CLASSE_DEFINIE(TTacheExportAutoVelmara)
KS_CLASSE_DEFINIE(TTacheExportAutoICAL)
KS_CLASSE_DEFINIE(TTacheExportAutoSQL)
KS_CLASSE_DEFINIE(TTacheExportAutoAscii)
KS_CLASSE_DEFINIE(TTacheImportAutoSQL)
KS_CLASSE_DEFINIE(TTacheImportAutoAscii)

}  // namespace ks
