/*
 * Runs two closings on timers, one weekly for the elapsed weeks and one daily for the elapsed
 * grading periods. Each task subscribes to the persisted base in its constructor, and the end of
 * the reading calls Programmer, which sets the dates, runs the closing at once and starts the
 * timer. The weekly task also follows its on/off parameter, so a change there programs it again.
 * Executer finds the service through the base at each run and turns a ks Exception into a journal
 * entry. Subscriptions are undone in Destroy, before the inherited one.
 */
#include "services/taches/TachesCloture.h"

#include <cmath>

#include "core/diagnostics/Journaux.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/PublisherBaseXi.h"
#include "database/netbase/NetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Calendrier.h"
#include "model/interfaces/ServiceKS_ParametresTemps.h"
#include "model/interfaces/ServiceKS_PeriodeNotation.h"
#include "model/parametres/ParametresKS_Temps.h"
#include "model/services/AccesseursServices.h"
#include "services/taches/TachesSauvegardeArchivage.h"

namespace ks {

// Each text serves twice: as the title of the journal entry, and as the exception's message when
// the service is not found.
KS_CHAINE_RESSOURCE(TachesCloture, EchecCloture, "Echec de la clôture automatique des semaines écoulées")
KS_CHAINE_RESSOURCE(TachesCloture, EchecCloturePeriodes,
                    "Echec de la clôture automatique des périodes de notation écoulées")

namespace {
const QString cCleClotureAutomatique = QStringLiteral("CLOTUREAUTO");
const QString cCategorieBaseCloture = QStringLiteral("Base");

// Null for a null base or one without time settings; ClotureAutomatique then answers false.
IParametresTemps* ParametresTempsCloture(TBaseXiKS* ABase) {
  return ABase ? dynamic_cast<IParametresTemps*>(ABase->Parametres(TypeParametresKS::pkTemps)) : nullptr;
}
}  // namespace

TTacheClotureAutomatique::TTacheClotureAutomatique(TBaseXiKS* ABase, TNetBase* ANetBase)
    : TCustomTachePlanifiee(false), FBase(ABase), FNetBase(ANetBase) {
  // The publisher wants the settings object and not its interface, hence the cast back. A non-null
  // result also proves that FBase is not null, which the next test relies on.
  auto* temps = dynamic_cast<TParametresBase*>(ParametresTempsCloture(FBase));
  if (temps && FBase->Publisher())
    FAbonneParametre = FBase->Publisher()->GestionAbonnementParametreBase(
        true, temps, TypeOperation::cNotifApresModification, cCleClotureAutomatique,
        Methode<&TTacheClotureAutomatique::SurClotureAutomatique>(this));
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire())
        .Ajouter(Methode<&TTacheClotureAutomatique::SurEvenementNetBase>(this));
}

TTacheClotureAutomatique::~TTacheClotureAutomatique() = default;

// Leaves only the persisted base's events. The subscription to the parameter lasts until Destroy,
// as it belongs to the in-memory base.
void TTacheClotureAutomatique::Desabonner() {
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire())
        .Enlever(Methode<&TTacheClotureAutomatique::SurEvenementNetBase>(this));
  FNetBase = nullptr;
}

void TTacheClotureAutomatique::Destroy() {
  auto* temps = dynamic_cast<TParametresBase*>(ParametresTempsCloture(FBase));
  // Must repeat the arguments used to subscribe. FBase is used here, so the in-memory base has to
  // outlive the task's Destroy.
  if (FAbonneParametre && temps && FBase->Publisher())
    FBase->Publisher()->GestionAbonnementParametreBase(false, temps, TypeOperation::cNotifApresModification,
                                                      cCleClotureAutomatique,
                                                      Methode<&TTacheClotureAutomatique::SurClotureAutomatique>(this));
  FAbonneParametre = false;
  Desabonner();
  TCustomTachePlanifiee::Destroy();
}

bool TTacheClotureAutomatique::ClotureAutomatique() {
  IParametresTemps* temps = ParametresTempsCloture(FBase);
  return temps && temps->GetClotureAutomatique();
}

void TTacheClotureAutomatique::SurClotureAutomatique(TPublisher*, std::span<const QString>, void*) {
  // The event's arguments are ignored and the value is read again from the settings, so a change
  // to off simply deactivates the task.
  Programmer(ClotureAutomatique());
}

void TTacheClotureAutomatique::SurEvenementNetBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase)
    Programmer(ClotureAutomatique());
  else if (AEvenement == TypeEvenementNetBase::evt_DestructionBase)
    Desabonner();
}

void TTacheClotureAutomatique::Programmer(bool AActive) {
  if (AActive) {
    IParametresTemps* temps = ParametresTempsCloture(FBase);
    const TDateTime premiere = temps ? TDateTime(std::floor(temps->GetPremiereDate())) : Today();
    // The week after the current one. If today is in week 5, semaine is 6 and the start is
    // premiere + 35 days, the first day of week 6.
    int32_t semaine = TMethodesCalendrier::NumeroSemaine(Today(), premiere) + 1;
    // Before the first date the number can be zero or negative; it is raised to 1, which makes the
    // start premiere itself.
    if (semaine <= 0) semaine = 1;
    TDateTime debut = premiere + 7.0 * (semaine - 1);
    // A start that is not more than 30 days old is computed again from the week holding the moment
    // seven days ahead. If that is week 6, the result is again premiere + 35.
    if (!(debut < Now() - 30)) {
      const int32_t suivante = TMethodesCalendrier::NumeroSemaine(Now() + 7, premiere);
      debut = premiere + 7.0 * (suivante - 1);
    }
    // The timer is off while the period and the date change, so it cannot fire on a half-changed
    // schedule.
    SetActif(false);
    SetPeriode(TypeDuree(7.0));
    SetDateDebut(debut);
    // Runs before the activation. A ks Exception is handled inside Executer, so a failed closing
    // still leaves the task scheduled.
    Executer();
  }
  // When programming off, this is the only step: the old date and period stay, and are replaced at
  // the next programming on.
  SetActif(AActive);
}

void TTacheClotureAutomatique::Executer() {
  try {
    const Ptr<IServiceParametresTemps> service =
        ListeProxiesServices(*FBase, IServiceParametresTemps::IID).GetService<IServiceParametresTemps>();
    // A missing service takes the same path as a failing one and ends in the journal.
    if (!service) throw Exception(TachesCloture_RS_EchecCloture());
    service->CloturerLesSemainesEcoulees();
  } catch (const Exception& e) {
    // Only Exception and its descendants stop here; an exception of another type would leave
    // Executer.
    JournaliserTache(cCategorieBaseCloture, RS_PrioriteErreur(), TachesCloture_RS_EchecCloture(), e.Message(), 1);
  }
}

// --- grading periods ---------------------------------------------------------------------------

TTacheClotureAutomatiquePeriodeNotation::TTacheClotureAutomatiquePeriodeNotation(TNetBase* ANetBase, TBaseXiKS* ABase)
    : TCustomTachePlanifiee(false), FBase(ABase), FNetBase(ANetBase) {
  // Only the persisted base is followed, as no parameter turns this closing on or off.
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire())
        .Ajouter(Methode<&TTacheClotureAutomatiquePeriodeNotation::SurEvenementNetBase>(this));
}

TTacheClotureAutomatiquePeriodeNotation::~TTacheClotureAutomatiquePeriodeNotation() = default;

void TTacheClotureAutomatiquePeriodeNotation::Desabonner() {
  if (FNetBase)
    InvocateurEvenementNetBase(FNetBase->Gestionnaire())
        .Enlever(Methode<&TTacheClotureAutomatiquePeriodeNotation::SurEvenementNetBase>(this));
  FNetBase = nullptr;
}

void TTacheClotureAutomatiquePeriodeNotation::Destroy() {
  Desabonner();
  TCustomTachePlanifiee::Destroy();
}

void TTacheClotureAutomatiquePeriodeNotation::SurEvenementNetBase(TNetBase*, TypeEvenementNetBase AEvenement) {
  // No setting is consulted: reading the base is enough to start the daily closing.
  if (AEvenement == TypeEvenementNetBase::evt_FinLectureBase)
    Programmer();
  else if (AEvenement == TypeEvenementNetBase::evt_DestructionBase)
    Desabonner();
}

void TTacheClotureAutomatiquePeriodeNotation::Programmer() {
  SetActif(false);
  // Dates count in days, so a base read at 15:00 closes at 15:00, then at 00:00 the next day, then
  // every 24 hours.
  SetDateDebut(Today() + 1);
  SetPeriode(TypeDuree(1.0));
  Executer();
  SetActif(true);
}

void TTacheClotureAutomatiquePeriodeNotation::Executer() {
  try {
    // Looked up at each run instead of being kept, so the task holds no reference to the service
    // between two runs.
    const Ptr<IServicePeriodeNotation> service =
        ListeProxiesServices(*FBase, IServicePeriodeNotation::IID).GetService<IServicePeriodeNotation>();
    if (!service) throw Exception(TachesCloture_RS_EchecCloturePeriodes());
    service->CloturerPeriodesEcoulees();
  } catch (const Exception& e) {
    JournaliserTache(cCategorieBaseCloture, RS_PrioriteErreur(), TachesCloture_RS_EchecCloturePeriodes(), e.Message(),
                     1);
  }
}

KS_CLASSE_DEFINIE(TTacheClotureAutomatique)
KS_CLASSE_DEFINIE(TTacheClotureAutomatiquePeriodeNotation)

}  // namespace ks
