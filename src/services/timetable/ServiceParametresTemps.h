// The time parameters' service (TServiceParametresTemps, the server side of
// IServiceParametresTemps): the changes of a planning base's year grid that
// the other services cannot make. Weeks are numbered 1 to 52 from the first
// date, and every week set of the base refers to that numbering.
//
// Who may. Changing the first date, the locked weeks or the automatic
// closing needs an administrator of this data server (the server's own
// work, with nobody connected, passes): the first-date change renumbers or
// empties every dated table of the base. Closing the elapsed weeks needs
// nothing (it only locks weeks that today's date has passed, and the
// automatic task calls it).
//
// ModifierPremiereDate(date, N, ...). The date must be a Monday from 1980 to
// 2099 and, with a shift (N not 0), N must be the number of weeks between
// the current first date and the new one; otherwise
// TResultatBaseContexteIncorrect, nothing changed. In one transaction (any
// failure rolls back everything, the first date included): the first date
// set, the locked weeks set aside and emptied, the public holidays outside
// the new year cut or deleted, the students' class links outside it through
// the students' service; then
//  - with a shift, every dated row renumbered (week w becomes w - N, weeks
//    leaving 1..52 dropped): absences (clamped to 1..52, deleted when
//    nothing is left) and roll calls in their key order (reversed for N < 0,
//    so that no row meets another's key), periods (a calendar whose periods
//    all end empty reset to the table's defaults but for its ident, label,
//    owner and default flag), courses that are not fathers (their week
//    counts recomputed), booking requests and their histories' resources,
//    availabilities, teachers' weekly quotas, course links (an emptied one
//    removed through the course service), the resources' modified weeks and
//    the teacher statuses (left as they were when nothing would be left),
//    then the course clean-up (emptied courses deleted and fathers
//    recomputed or deleted through the course service, families compacted,
//    every course checked: the first incoherent one refuses the whole
//    change), the locked weeks (shifted, or recomputed from today with the
//    automatic closing), the assignments and grading dates outside the new
//    year (through the grading services), the cancellations and their
//    resources' links;
//  - without a shift, what was dated is dropped or reset: booking requests,
//    absences, roll calls, assignments and appreciations deleted, the
//    grading dates reset (each grading calendar's periods laid end to end
//    from the first date, 39 div k weeks each; a calendar without periods
//    skipped), elapsed grading periods closed, and on request the courses
//    unplaced, the courses and grading services deleted, the internships
//    deleted (these three ignore their neighbours' refusals); the locked
//    weeks stay empty.
// A renumbered row is written in its table, only when it changes; what
// goes, goes through the service that keeps it, with that service's checks
// and cascades: the holidays outside the year (cut or deleted by theirs),
// the absences and roll calls that leave it, the emptied booking requests
// (forced, with their recipients, rooms and history), and without a shift
// the bulk deletions of requests, absences and roll calls. A neighbour's
// refusal, an element of a bulk deletion included, refuses the whole
// change with its result. A neighbour service that is needed for rows of
// the base and missing from its list refuses the change
// (TResultatBaseContexteIncorrect).
//
// What survives a crash: the change is one transaction of the base, inside
// the call's: the base file's commit record of that transaction is written
// whole or not at all, so a crash leaves either the old year or the new one.
//
// Threads: the main thread. Ownership: the proxy holds the service; the
// service points at its base.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "model/interfaces/ServiceKS_ParametresTemps.h"
#include "model/services/ServiceKS.h"

namespace ks {

class TParametresTemps;

// The week set ADomaine shifted by ANombreSemaines: week w - N for every week
// w of the set (its stored weeks 1 to 55) with 1 <= w - N <= 52.
TypeDomaine DecalerDomaine(const TypeDomaine& ADomaine, int32_t ANombreSemaines);

// A pair of dates (0: no date) clipped to [APremiere, ADerniere]: false (the
// pair invalid) when the start is after the last date or the end before the
// first one, or both are set and the end precedes the start; otherwise a
// start before the first date becomes it, an end after the last date
// becomes it.
bool ClipperDates(TDateTime& ADebut, TDateTime& AFin, TDateTime APremiere, TDateTime ADerniere);

// The weeks a first date may move to: a Monday from 1 January 1980 to 31
// December 2099.
bool PremiereDateAcceptable(TDateTime ADate);

class TServiceParametresTemps : public TServiceKS, public virtual IServiceParametresTemps {
  KS_CLASSE_DECLAREE(TServiceParametresTemps, TServiceKS)
  KS_INTERFACES(IServiceParametresTemps, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  void ModifierPremiereDate(TDateTime APremiereDate, int32_t ANombreSemainesDecalage, bool ADepositionnerCours,
                            bool ASupprimerCoursEtService, bool ASupprimerStage) override;
  void ModifierDomaineVerrouillage(const TypeDomaine& ADomaine) override;
  void ModifierClotureAutomatique(bool AClotureAutomatique) override;
  void CloturerLesSemainesEcoulees() override;

  // The coherence check of a course after a shift (true: coherent). Until
  // the verification of courses is a service of its own, every course
  // passes unless a caller (a test) gives its check.
  using TControleCoherenceCours = std::function<bool(uint32_t ACours)>;
  void SetControleCoherence(TControleCoherenceCours AControle) { FControleCoherence = std::move(AControle); }

 protected:
  void DeclarerProxies() override;

 private:
  TParametresTemps& Temps();
  void ExigerAdministrateur();
  void SupprimerJoursFeriesHorsDates(TDateTime APremiere, TDateTime ADerniere);
  // The booking requests ADemandes deleted together through their service, forced.
  void SupprimerDemandes(std::span<const uint32_t> ADemandes);
  void DecalerTables(int32_t N);
  void NettoyerCours();
  void NettoyerDates(TDateTime APremiere, TDateTime ADerniere);
  void DecalerAnnulations(int32_t N);
  void RemettreAZero(TDateTime APremiere, bool ADepositionnerCours, bool ASupprimerCoursEtService,
                     bool ASupprimerStage);

  TControleCoherenceCours FControleCoherence;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceParametresTemps();
void RetirerServiceParametresTemps();

}  // namespace ks
