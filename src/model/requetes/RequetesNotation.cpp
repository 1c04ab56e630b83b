/*
 * Answers the grading questions of a planning base: services and their periods, curriculum labels,
 * subjects personalised per resource, and oral exams. The grading queries chain small tests: a
 * service gives its resources, each resource its attached resource (Rattachement), and the closure
 * of a period is looked up on that attached resource. Number 0 stands for "none" in arguments and
 * answers, and an unknown row gives a neutral result (0, false, -1 or an empty list) instead of an
 * error. The oral queries build one list of students with their states, then reduce it to a bit
 * mask.
 */
#include "model/requetes/RequetesNotation.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "model/calendrier/Calendrier.h"
#include "model/parametres/NotationModele.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesEleves.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"

namespace ks {

namespace {

// [A1, A2] and [B1, B2] share a day (closed bounds).
bool IntervallesNotationSeRencontrent(TDateTime A1, TDateTime A2, TDateTime B1, TDateTime B2) {
  // Closed bounds make touching periods meet: one ending on day 10 and one starting on day 10
  // overlap, while a start on day 11 does not.
  return double(A1) <= double(B2) && double(B1) <= double(A2);
}

// The genres that may carry a personalised subject. The same set filters the resources of a course
// or cancellation, so both steps must agree on it.
const TypeGenresRessources cGenresClassesTDOptions{TypeGenreRessource::Classe, TypeGenreRessource::TD,
                                                   TypeGenreRessource::Option};

}  // namespace

// The grading scale in fixed point with 8 fractional bits: a scale of 20 gives 20 x 256 = 5120.
// The result has 16 bits, so whole scales up to 255 fit. Without grading parameters the answer is
// 0.
uint16_t TRequetesCalculMoyenne::GetBaremeFixe() const {
  return FNotation ? uint16_t(uint32_t(FNotation->BaremeNotation()) << 8) : 0;
}

// --- grading services ------------------------------------------------------------------------

uint32_t TRequetesNotation::Rattachement(uint32_t ARessource) const {
  return FRessources.GetRessourceDeRattachement(ARessource);
}

uint32_t TRequetesNotation::Pere(uint32_t AService) const { return T.LiensServices.NumeroPere(AService); }

// ARessource is used as given, so callers pass an attached resource (see Rattachement). A missing
// row for the pair means the period is open.
bool TRequetesNotation::PeriodeClotureePour(uint32_t ARessource, uint32_t APeriode) const {
  const TypeRelationRessourcePeriodeNotation* rangee =
      RangeeOuNil(T.RessourcesPeriodes, T.RessourcesPeriodes.NumeroParRessourceEtPeriode(ARessource, APeriode));
  return rangee && bool(rangee->EstCloture);
}

// The link rows of a service also hold inactive periods and possibly number 0; both are dropped
// here, so callers can loop without testing again.
TCardinalDynArray TRequetesNotation::PeriodesActives(uint32_t AService) const {
  TCardinalDynArray periodes;
  for (uint32_t periode : T.PeriodesServices.NumerosPeriodesDuService(AService))
    if (periode != 0 && T.PeriodesServices.EstPeriodeActive(periode, AService)) periodes.push_back(periode);
  return periodes;
}

// A sub-service answers with the module of its parent, since the lookup is made on the parent's
// number. When several modules of the resource hold the service, the highest number wins: 4, 9 and
// 7 give 9.
uint32_t TRequetesNotation::GetModuleNotationDeServicePourRessource(uint32_t ARessource, uint32_t AService) const {
  if (!T.Services.ArticleExiste(AService)) return 0;
  const uint32_t pere = Pere(AService);
  const uint32_t service = pere ? pere : AService;
  // A service placed in no module (a new one) has none: one lookup instead of one per module of the class.
  if (!T.ServicesModules.EstPlace(service)) return 0;
  // Through the few modules of the resource rather than the many of a shared service.
  uint32_t module = 0;
  // Testing m > module first avoids a lookup for a module that could not change the answer.
  for (uint32_t m : T.Modules.IdentsParRessource(Rattachement(ARessource)))
    if (m > module && T.ServicesModules.NumeroParServiceEtModule(service, m) != 0) module = m;
  return module;
}

// Teachers, rooms and other genres are left out; what remains is replaced by its attached
// resource, so a class and one of its TD attached to it appear as a single entry.
TCardinalDynArray TRequetesNotation::ListeClassesDuService(uint32_t AService) const {
  TCardinalDynArray classes;
  const TypeGenresRessources genres{TypeGenreRessource::Groupe, TypeGenreRessource::Classe, TypeGenreRessource::TD,
                                    TypeGenreRessource::Option};
  for (uint32_t ressource : T.RessourcesServices.NumerosRessourcesDuServiceParGenres(AService, genres))
    classes.push_back(Rattachement(ressource));
  TrierSansDoublons(classes);
  return classes;
}

// AClasse is compared with classes directly, with TD and options through their attached resource,
// and with groups through each component, because a group can gather parts of several classes. One
// match is enough; resources of other genres never match.
bool TRequetesNotation::ServiceConcerneRessource(uint32_t AService, uint32_t AClasse) const {
  for (uint32_t ressource : T.RessourcesServices.NumerosRessourcesDuService(AService)) {
    switch (T.Ressources.Genre(ressource)) {
      case TypeGenreRessource::Classe:
        if (ressource == AClasse) return true;
        break;
      case TypeGenreRessource::TD:
      case TypeGenreRessource::Option:
        if (Rattachement(ressource) == AClasse) return true;
        break;
      case TypeGenreRessource::Groupe:
        for (uint32_t composante : FRessources.ListeComposantesDeRessource(ressource))
          if (Rattachement(composante) == AClasse) return true;
        break;
      default: break;
    }
  }
  return false;
}

// Ranks start at 0, so three services under this parent give 2. An empty module and a module with
// one service both give 0; the caller cannot tell them apart from this answer.
int32_t TRequetesNotation::DernierRangServiceDansModule(uint32_t AModule, uint32_t APere) const {
  const int32_t nombre = int32_t(T.ServicesModules.IdentsParModuleEtPere(AModule, APere).size());
  return nombre > 0 ? nombre - 1 : 0;
}

// Goes down one level: the service's own assignments, then those of its direct sons. An assignment
// already in the list is not added twice.
TCardinalDynArray TRequetesNotation::ListeDevoirsDeServiceEtSousServices(uint32_t AService) const {
  TCardinalDynArray devoirs = T.Devoirs.IdentsParServiceNotation(AService);
  for (uint32_t fils : T.LiensServices.NumerosFils(AService))
    for (uint32_t devoir : T.Devoirs.IdentsParServiceNotation(fils))
      if (std::find(devoirs.begin(), devoirs.end(), devoir) == devoirs.end()) devoirs.push_back(devoir);
  // The stable sort keeps assignments of the same date in the order they were gathered, the
  // service's own before those of its sons.
  std::stable_sort(devoirs.begin(), devoirs.end(), [&](uint32_t A, uint32_t B) {
    return double(T.Devoirs.Lire(A).DateDevoir) < double(T.Devoirs.Lire(B).DateDevoir);
  });
  return devoirs;
}

// APeriode takes precedence over ACalendrier; with both at 0 an existing assignment is accepted
// without a filter. ARessource must be an attached resource, as it is compared with the attachment
// of each row; 0 accepts every resource.
bool TRequetesNotation::DevoirDansPeriodePourRessource(uint32_t ADevoir, uint32_t ACalendrier, uint32_t APeriode,
                                                       uint32_t ARessource) const {
  if (!T.Devoirs.ArticleExiste(ADevoir)) return false;
  if (APeriode == 0 && ACalendrier == 0) return true;
  const auto dansPeriode = [&](uint32_t APeriodeTestee) {
    for (uint32_t numero : T.DevoirsRessourcesPeriodes.IdentsParDevoir(ADevoir)) {
      const TypeRelationDevoirRessourcePeriodeNotation& r = T.DevoirsRessourcesPeriodes.Lire(numero);
      if (r.NumeroPeriodeNotation != APeriodeTestee) continue;
      if (ARessource == 0 || Rattachement(r.NumeroRessource) == ARessource) return true;
    }
    return false;
  };
  if (APeriode != 0) return dansPeriode(APeriode);
  // With a calendar alone, one of its periods containing the assignment is enough.
  for (uint32_t periode : T.Periodes.IdentsParCalendrierNotation(ACalendrier))
    if (dansPeriode(periode)) return true;
  return false;
}

// The final sort is on assignment numbers, so the date order built by
// ListeDevoirsDeServiceEtSousServices does not survive here.
TCardinalDynArray TRequetesNotation::ListeDevoirsDeServicePourPeriodeEtRessource(uint32_t AService,
                                                                                 uint32_t ACalendrier,
                                                                                 uint32_t APeriode,
                                                                                 uint32_t ARessource) const {
  TCardinalDynArray devoirs;
  for (uint32_t devoir : ListeDevoirsDeServiceEtSousServices(AService))
    if (DevoirDansPeriodePourRessource(devoir, ACalendrier, APeriode, ARessource)) devoirs.push_back(devoir);
  TrierSansDoublons(devoirs);
  return devoirs;
}

bool TRequetesNotation::EstPeriodeActiveDuService(uint32_t AService, uint32_t APeriode) const {
  return APeriode != 0 && T.PeriodesServices.EstPeriodeActive(APeriode, AService);
}

// One closed resource closes the period for the whole service, since a shared service is judged on
// all its resources together. Period 0 means no period in particular and passes.
bool TRequetesNotation::PeriodeNonClotureePourService(uint32_t AService, uint32_t APeriode) const {
  if (APeriode == 0) return true;
  for (uint32_t ressource : T.RessourcesServices.NumerosRessourcesDuService(AService))
    if (PeriodeClotureePour(Rattachement(ressource), APeriode)) return false;
  return true;
}

// To be passed to PeriodeNonClotureePourRattachements: a caller testing several periods of one
// service reads its resources and attachments once.
TCardinalDynArray TRequetesNotation::RattachementsDuService(uint32_t AService) const {
  TCardinalDynArray rattachements;
  for (uint32_t ressource : T.RessourcesServices.NumerosRessourcesDuService(AService))
    rattachements.push_back(Rattachement(ressource));
  TrierSansDoublons(rattachements);
  return rattachements;
}

// Gives the same answer as PeriodeNonClotureePourService when ARattachements comes from
// RattachementsDuService for that service. An empty list leaves the period open.
bool TRequetesNotation::PeriodeNonClotureePourRattachements(std::span<const uint32_t> ARattachements,
                                                           uint32_t APeriode) const {
  if (APeriode == 0) return true;
  for (uint32_t rattachement : ARattachements)
    if (PeriodeClotureePour(rattachement, APeriode)) return false;
  return true;
}

// Looks at active periods only, whether or not they hold assignments; a service without an active
// period gives true.
bool TRequetesNotation::ServiceSansPeriodeCloturee(uint32_t AService) const {
  for (uint32_t periode : PeriodesActives(AService))
    if (!PeriodeNonClotureePourService(AService, periode)) return false;
  return true;
}

// Stricter than finding a closed period: an assignment of the service or its sons must also be
// filed in that period, for the very resource whose attachment is closed. A closed but empty
// period does not count.
bool TRequetesNotation::ServiceADesNotesEnPeriodeCloturee(uint32_t AService) const {
  const TCardinalDynArray devoirs = ListeDevoirsDeServiceEtSousServices(AService);
  if (devoirs.empty()) return false;
  for (uint32_t periode : PeriodesActives(AService)) {
    for (uint32_t ressource : T.RessourcesServices.NumerosRessourcesDuService(AService)) {
      // Closure is read on the attached resource, but the assignment rows below are keyed by the
      // service's own resource; swapping the two would miss rows of TD, options or groups.
      if (!PeriodeClotureePour(Rattachement(ressource), periode)) continue;
      for (uint32_t devoir : devoirs)
        if (T.DevoirsRessourcesPeriodes.NumeroParDevoirRessourceEtPeriode(devoir, ressource, periode) != 0) return true;
    }
  }
  return false;
}

// Starts from the periods the assignment is filed in for each resource of its service, so it does
// not ask whether those periods are active for the service.
bool TRequetesNotation::DevoirDansPeriodeCloturee(uint32_t ADevoir) const {
  const TypeDevoir* devoir = RangeeOuNil(T.Devoirs, ADevoir);
  if (!devoir) return false;
  for (uint32_t ressource : T.RessourcesServices.NumerosRessourcesDuService(devoir->NumeroServiceNotation)) {
    const uint32_t rattachement = Rattachement(ressource);
    for (uint32_t periode : T.DevoirsRessourcesPeriodes.NumerosPeriodesDuDevoirPourRessource(ressource, ADevoir))
      if (PeriodeClotureePour(rattachement, periode)) return true;
  }
  return false;
}

// A service left on default parameters follows the general grading setting, and false when there
// is none; otherwise its own report option decides.
bool TRequetesNotation::AvecAppreciationParSousService(uint32_t AService) const {
  const TypeServiceNotation* service = RangeeOuNil(T.Services, AService);
  if (!service) return false;
  if (bool(service->AvecParamParDefaut)) return FNotation && FNotation->AppreciationSousService();
  return bool(service->OptionsBulletin.AppreciationParSousService);
}

// The parent's choice governs its sub-services, whatever their own option says. A service without
// a parent accepts an appreciation; an unknown service does not.
bool TRequetesNotation::AvecAppreciationSurService(uint32_t AService) const {
  if (!T.Services.ArticleExiste(AService)) return false;
  const uint32_t pere = Pere(AService);
  return pere != 0 ? AvecAppreciationParSousService(pere) : true;
}

bool TRequetesNotation::EstSousService(uint32_t AService) const { return T.LiensServices.NumeroParFils(AService) != 0; }

bool TRequetesNotation::AvecSousServices(uint32_t AService) const { return !T.LiensServices.IdentsParPere(AService).empty(); }

// A date of 0 in the resource's row means it keeps the period's own date. A resource without a row
// does not have the period at all and gets 0, not the period's date.
TDateTime TRequetesNotation::GetDateDebutPeriodePourRessource(uint32_t ARessource, uint32_t APeriode) const {
  const TypeRelationRessourcePeriodeNotation* rangee = RangeeOuNil(
      T.RessourcesPeriodes, T.RessourcesPeriodes.NumeroParRessourceEtPeriode(Rattachement(ARessource), APeriode));
  if (!rangee) return 0;
  return double(rangee->DateDebut) != 0 ? rangee->DateDebut : T.Periodes.DateDebut(APeriode);
}

// Same fallback as for the start date, and the end is resolved separately: a resource may move the
// end alone and keep the common start.
TDateTime TRequetesNotation::GetDateFinPeriodePourRessource(uint32_t ARessource, uint32_t APeriode) const {
  const TypeRelationRessourcePeriodeNotation* rangee = RangeeOuNil(
      T.RessourcesPeriodes, T.RessourcesPeriodes.NumeroParRessourceEtPeriode(Rattachement(ARessource), APeriode));
  if (!rangee) return 0;
  return double(rangee->DateFin) != 0 ? rangee->DateFin : T.Periodes.DateFin(APeriode);
}

// Membership is tested on the day of the assignment, so a student who joined the class later is
// not concerned by it.
bool TRequetesNotation::EleveConcerneParDevoir(uint32_t AEleve, uint32_t ADevoir) const {
  const TypeDevoir* devoir = RangeeOuNil(T.Devoirs, ADevoir);
  if (!devoir) return false;
  for (uint32_t ressource : T.RessourcesServices.NumerosRessourcesDuService(devoir->NumeroServiceNotation))
    if (FEleves.EleveDansRessourceALaDate(AEleve, ressource, devoir->DateDevoir)) return true;
  return false;
}

// The genre is checked as well as the link, because classes and groups are linked to a service
// through the same table.
bool TRequetesNotation::ProfesseurDuService(uint32_t AService, uint32_t ARessource) const {
  const TypeRessource* r = RangeeOuNil(T.Ressources, ARessource);
  return r && r->Genre == TypeGenreRessource::Professeur &&
         T.RessourcesServices.NumeroParRessourceEtService(ARessource, AService) != 0;
}

bool TRequetesNotation::ProfesseurPeutNoterService(uint32_t AService, uint32_t AProfesseur, uint32_t APeriode) const {
  return ProfesseurDuService(AService, AProfesseur) && ServiceNotableSurPeriode(AService, APeriode);
}

// With a period, it must be active and open. Without one, the service is refused only if a closed
// period already holds assignments, so a closed empty period blocks a question about that period
// but not the general one.
bool TRequetesNotation::ServiceNotableSurPeriode(uint32_t AService, uint32_t APeriode) const {
  if (APeriode != 0)
    return EstPeriodeActiveDuService(AService, APeriode) && PeriodeNonClotureePourService(AService, APeriode);
  return !ServiceADesNotesEnPeriodeCloturee(AService);
}

bool TRequetesNotation::ProfesseurPeutSaisirAppreciation(uint32_t AService, uint32_t AProfesseur) const {
  return ProfesseurDuService(AService, AProfesseur) && AppreciationSaisissableSurService(AService);
}

bool TRequetesNotation::DatesPeriodeValides(uint32_t APeriode, TDateTime ADebut, TDateTime AFin) const {
  const uint32_t calendrier = T.Periodes.NumeroCalendrierNotation(APeriode);
  if (calendrier == 0) return true;
  if (double(ADebut) > double(AFin)) return false;
  for (uint32_t autre : T.Periodes.IdentsParCalendrierNotation(calendrier)) {
    // The period's own stored dates are skipped, otherwise a small change of its bounds would
    // collide with its old dates.
    if (autre == APeriode) continue;
    if (IntervallesNotationSeRencontrent(ADebut, AFin, T.Periodes.DateDebut(autre), T.Periodes.DateFin(autre)))
      return false;
  }
  return true;
}

// Checks dates proper to one resource before they are stored. ARessource is used as given to find
// the rows of the other periods, without going through Rattachement.
bool TRequetesNotation::DatesPeriodePourRessourceValides(uint32_t APeriode, uint32_t ARessource, TDateTime ADebut,
                                                         TDateTime AFin) const {
  TypePeriodeNotation periode;
  T.Periodes.LireArticle(APeriode, periode);
  // A bound of 0 is inherited, so the check runs on the dates that will really apply: start 0 and
  // end 45100 on a period starting at 45000 tests 45000 to 45100.
  const TDateTime debut = double(ADebut) != 0 ? ADebut : periode.DateDebut;
  const TDateTime fin = double(AFin) != 0 ? AFin : periode.DateFin;
  if (double(debut) > double(fin)) return false;
  // Periods outside any calendar may overlap one another (an exam inside a term).
  if (periode.NumeroCalendrierNotation == 0) return true;
  for (uint32_t autre : T.Periodes.IdentsParCalendrierNotation(periode.NumeroCalendrierNotation)) {
    if (autre == APeriode) continue;
    const TypeRelationRessourcePeriodeNotation* rangee =
        RangeeOuNil(T.RessourcesPeriodes, T.RessourcesPeriodes.NumeroParRessourceEtPeriode(ARessource, autre));
    // A period of the calendar that this resource does not have cannot conflict with it.
    if (!rangee) continue;
    const TDateTime autreDebut = double(rangee->DateDebut) != 0 ? rangee->DateDebut : T.Periodes.DateDebut(autre);
    const TDateTime autreFin = double(rangee->DateFin) != 0 ? rangee->DateFin : T.Periodes.DateFin(autre);
    if (IntervallesNotationSeRencontrent(debut, fin, autreDebut, autreFin)) return false;
  }
  return true;
}

// --- curricula -------------------------------------------------------------------------------

TCardinalDynArray TRequetesCursus::ListeApportsDeRessourceCursus(uint32_t ARessourceCursus) const {
  TCardinalDynArray apports;
  const TypeRessourceCursus* rangee = RangeeOuNil(FRessourcesCursus, ARessourceCursus);
  if (!rangee) return apports;
  // The rows attached to the curriculum itself come first, then those of each of its modules. The
  // genre goes with the number, because a curriculum and a module can have the same number.
  apports = FApports.IdentsParElementEtGenreApport(rangee->NumeroCursus, TypeGenreApport::ApportCursus);
  for (uint32_t module : FModules.NumerosModulesDuCursus(rangee->NumeroCursus)) {
    const TCardinalDynArray du = FApports.IdentsParElementEtGenreApport(module, TypeGenreApport::ApportModule);
    apports.insert(apports.end(), du.begin(), du.end());
  }
  TrierSansDoublons(apports);
  return apports;
}

// A module counts when it has at least one row for the subject.
TCardinalDynArray TRequetesCursus::ListeModulesDeCursusAvecMatiere(uint32_t ACursus, uint32_t AMatiere) const {
  TCardinalDynArray modules;
  for (uint32_t module : FModules.NumerosModulesDuCursus(ACursus))
    if (FApports.IdentParGenreElementMatiere(TypeGenreApport::ApportModule, module, AMatiere) != 0)
      modules.push_back(module);
  TrierSansDoublons(modules);
  return modules;
}

// Only free-choice rows (NA_AuChoix) are searched. The text must match exactly, case included, and
// the answer is the label's number, 0 when the element has none with this text.
uint32_t TRequetesCursus::ChercherLibelleDeElement(uint32_t AElement, TypeGenreApport AGenre,
                                                   const QString& ATexte) const {
  for (uint32_t numero : FApports.IdentsParElementEtGenreApport(AElement, AGenre)) {
    const TypeMatiereCursus& apport = FApports.Lire(numero);
    if (apport.Nature != TypeNatureApport::NA_AuChoix) continue;
    const TypeLibelleMatiereCursus* libelle = RangeeOuNil(FLibelles, apport.NumeroLibelle);
    if (libelle && libelle->Libelle == ATexte) return apport.NumeroLibelle;
  }
  return 0;
}

// When several rows share the label, the first one listed gives the element. The answer does not
// say whether it is a curriculum or a module.
uint32_t TRequetesCursus::NumeroElementDuLibelle(uint32_t ALibelle) const {
  const TCardinalDynArray apports = FApports.IdentsParLibelle(ALibelle);
  return apports.empty() ? 0 : FApports.Lire(apports.front()).NumeroElement;
}

// Several labels may bear the same text, hence a list. ALibelleAIgnorer keeps a label from being
// counted as a duplicate of itself.
TCardinalDynArray TRequetesCursus::LibellesDeTexte(const QString& ATexte, uint32_t ALibelleAIgnorer) const {
  TCardinalDynArray libelles = FLibelles.IdentsParLibelle(ATexte);
  std::erase(libelles, ALibelleAIgnorer);
  return libelles;
}

bool TRequetesCursus::LibellesUtilises(const TCardinalDynArray& ALibelles, TypeGenreApport AGenre,
                                       std::span<const uint32_t> AElements) const {
  for (uint32_t libelle : ALibelles) {
    for (uint32_t numero : FApports.IdentsParLibelle(libelle)) {
      const TypeMatiereCursus& apport = FApports.Lire(numero);
      // Genre and element must both match: curriculum 5 and module 5 would otherwise be taken for
      // each other.
      if (apport.GenreApport == AGenre &&
          std::find(AElements.begin(), AElements.end(), apport.NumeroElement) != AElements.end())
        return true;
    }
  }
  return false;
}

// Searches the curricula first, then all their modules, with the genre that fits each list. A
// module shared by two curricula may be listed twice, which does not matter for a search.
bool TRequetesCursus::LibelleDejaUtilise(const QString& ATexte, std::span<const uint32_t> ACursus,
                                         uint32_t ALibelleAIgnorer) const {
  const TCardinalDynArray libelles = LibellesDeTexte(ATexte, ALibelleAIgnorer);
  if (libelles.empty()) return false;
  if (LibellesUtilises(libelles, TypeGenreApport::ApportCursus, ACursus)) return true;
  TCardinalDynArray modules;
  for (uint32_t cursus : ACursus) {
    const TCardinalDynArray du = FModules.NumerosModulesDuCursus(cursus);
    modules.insert(modules.end(), du.begin(), du.end());
  }
  return LibellesUtilises(libelles, TypeGenreApport::ApportModule, modules);
}

bool TRequetesCursus::LibelleDejaUtiliseDansModule(const QString& ATexte, uint32_t AModule,
                                                   uint32_t ALibelleAIgnorer) const {
  const uint32_t un[] = {AModule};
  return LibellesUtilises(LibellesDeTexte(ATexte, ALibelleAIgnorer), TypeGenreApport::ApportModule, un);
}

// --- personalised subjects -------------------------------------------------------------------

uint32_t TRequetesMatieres::GetMatierePersonnalisee(uint32_t ARessource, uint32_t AMatiere, bool AParDefaut) const {
  // A row whose personalised subject is 0 counts as no personalisation. With subject 12
  // personalised as 40 the answer is 40; without a row it is 12, or 0 when AParDefaut is false,
  // which lets a caller see the difference.
  const TypeRessource* r = RangeeOuNil(FRessources, ARessource);
  if (r && cGenresClassesTDOptions.Contient(r->Genre)) {
    const TypeRelationRessourceMatiere* perso = RangeeOuNil(
        FPersonnalisations, FPersonnalisations.NumeroParRessourceEtMatiere(r->Genre, ARessource, AMatiere));
    if (perso && perso->NumeroMatierePerso != 0) return perso->NumeroMatierePerso;
  }
  return AParDefaut ? AMatiere : 0;
}

uint32_t TRequetesMatieres::GetMatierePersonnaliseeParmiRessources(bool APourEleve, uint32_t AEleveOuRessource,
                                                                   std::span<const uint32_t> ARessources,
                                                                   uint32_t AMatiere) const {
  // For a resource, its own personalisation is the whole answer and ARessources is not read.
  if (!APourEleve) return GetMatierePersonnalisee(AEleveOuRessource, AMatiere, true);
  bool trouvee = false;
  uint32_t matiere = AMatiere;
  for (uint32_t ressource : ARessources) {
    const TypeRessource* r = RangeeOuNil(FRessources, ressource);
    if (!r || !cGenresClassesTDOptions.Contient(r->Genre)) continue;
    if (!FEleves.EleveDansRessourceSurDomaine(AEleveOuRessource, ressource, cDomaineComplet)) continue;
    // A resource without personalisation votes for the plain subject. If a student's class gives
    // 40 and the TD gives 12, they disagree and the main resource decides.
    const uint32_t perso = GetMatierePersonnalisee(ressource, AMatiere, true);
    if (!trouvee) {
      trouvee = true;
      matiere = perso;
    } else if (perso != matiere) {
      // Two of its resources disagree: its main resource decides.
      return GetMatierePersonnalisee(FEleves.GetRessourcePrincipaleDEleve(AEleveOuRessource), AMatiere, true);
    }
  }
  return matiere;
}

uint32_t TRequetesMatieres::GetMatierePersonnaliseeDeCours(bool APourEleve, uint32_t AEleveOuRessource,
                                                           uint32_t ACours, const TypeDomaine& ADomaine) const {
  const TypeCours* cours = RangeeOuNil(FCours, ACours);
  if (!cours) return 0;
  // The weeks of ADomaine limit which resources of the course take part in the choice.
  const TCardinalDynArray ressources =
      FRequetesCours.ListeRessourcesDeCoursDeGenres(ACours, cGenresClassesTDOptions, ADomaine);
  return GetMatierePersonnaliseeParmiRessources(APourEleve, AEleveOuRessource, ressources, cours->NumeroMatiere);
}

uint32_t TRequetesMatieres::GetMatierePersonnaliseeDAnnulation(bool APourEleve, uint32_t AEleveOuRessource,
                                                               uint32_t AAnnulation,
                                                               const TypeDomaine& ADomaine) const {
  // The subject is the one held by the cancellation row, not the one read from a course.
  const TypeAnnulationCours* annulation = RangeeOuNil(FAnnulations, AAnnulation);
  if (!annulation) return 0;
  const TCardinalDynArray ressources =
      FRequetesAnnulations.ListeRessourcesDeCoursAnnuleDansDomaine(AAnnulation, ADomaine, cGenresClassesTDOptions);
  return GetMatierePersonnaliseeParmiRessources(APourEleve, AEleveOuRessource, ressources, annulation->NumeroMatiere);
}

// --- orals -----------------------------------------------------------------------------------

namespace {

// The minutes of the course (60 div places per hour, times its Duree); -1
// when the grid has no places per hour (a division by zero otherwise).
int64_t MinutesCoursDeOral(ITempsGrille& ATemps, const TypeCours& ACours) {
  // Four places per hour make 15 minutes each, so a course with a Duree of 6 lasts 90 minutes.
  const int32_t placesParHeure = ATemps.GetPlacesParHeure();
  if (placesParHeure <= 0) return -1;
  return int64_t(60 / placesParHeure) * ACours.Duree;
}

// The start of the slot of rank ARang: ARang x ADuree when the slot ends
// within AMinutesCours, else -1 (and -1 without course minutes).
int32_t DebutCreneauOral(int64_t AMinutesCours, int32_t ADuree, int32_t ARang) {
  if (AMinutesCours < 0) return -1;
  // In a 60-minute course with 15 minutes per student, ranks 0 to 3 start at 0, 15, 30 and 45;
  // rank 4 would start at 60, after the last possible start of 45, and gives -1. The product is
  // made in 64 bits so that it cannot overflow.
  const int64_t debut = int64_t(ARang) * ADuree;
  return AMinutesCours - ADuree >= debut ? int32_t(debut) : -1;
}

}  // namespace

TypeDomaine TRequetesOral::DomaineOral(uint32_t AOral) const {
  const TypeOral* oral = RangeeOuNil(FOraux, AOral);
  return oral ? FCours.DomaineDuCours(oral->NumeroCours) : TypeDomaine();
}

// The answer is in minutes from the start of the course. An unknown oral or course, or a slot
// running past the end of the course, gives -1.
int32_t TRequetesOral::DebutOralEleve(uint32_t AOral, uint32_t AEleve) const {
  const TypeOral* oral = RangeeOuNil(FOraux, AOral);
  const TypeCours* cours = oral ? RangeeOuNil(FCours, oral->NumeroCours) : nullptr;
  if (!cours) return -1;
  // A student who is not in the oral has no slot (rank 0 would give them the first one).
  const TypeRelationOralEleve* rangee = RangeeOuNil(FElevesOraux, FElevesOraux.IdentParOralEtEleve(AOral, AEleve));
  if (!rangee) return -1;
  return DebutCreneauOral(MinutesCoursDeOral(FParametresTemps.Temps(), *cours), oral->DureeOralParEleve,
                          rangee->NumeroOrdreOral);
}

// Compares two lists: the students enrolled in the oral and those of its course over the course's
// weeks. The oral's rows come first in order of passage, then the course's students who have no
// row.
TEleveOralAvecEtatDynArray TRequetesOral::ElevesOralAvecEtat(uint32_t AOral) const {
  TEleveOralAvecEtatDynArray resultat;
  const TypeOral* oral = RangeeOuNil(FOraux, AOral);
  if (!oral) return resultat;
  const TypeCours* cours = RangeeOuNil(FCours, oral->NumeroCours);
  // Ascending, each student once.
  const TCardinalDynArray eleves = FElevesCours.ListeElevesDeCoursDansDomaine(oral->NumeroCours, DomaineOral(AOral));
  const int64_t minutesCours = cours ? MinutesCoursDeOral(FParametresTemps.Temps(), *cours) : -1;
  // The oral's rows in order of passage (the key (oral, rank)), each with
  // its slot's state; (student, rank in the answer) to meet the course's students.
  std::vector<uint64_t> parEleve;
  TypeRelationOralEleve cle;
  cle.NumeroOral = AOral;
  ParcourirCle(FElevesOraux.Index(1), cle, 1, [&](uint32_t, const TypeRelationOralEleve& ARangee) {
    // Student in the high 32 bits, position in resultat in the low 32, so a plain sort orders by
    // student and still leads back to the answer. The position is taken before the push_back
    // below, when size() is the index the new entry will get.
    parEleve.push_back(uint64_t(ARangee.NumeroEleve) << 32 | resultat.size());
    const bool depasse = DebutCreneauOral(minutesCours, oral->DureeOralParEleve, ARangee.NumeroOrdreOral) == -1;
    resultat.push_back({ARangee.NumeroEleve, depasse ? TypeEtatEleveOral::eeo_PresentOralDepassantHoraire
                                                     : TypeEtatEleveOral::eeo_OK});
  });
  std::sort(parEleve.begin(), parEleve.end());
  // One merge of the two ascending lists: a row of a student the course does
  // not have is absent from the course; a student of the course without a
  // row is absent from the oral (after the rows, ascending).
  std::size_t i = 0;
  TCardinalDynArray absentsOral;
  // With course students 3, 5, 8 and rows for 5 and 9, students 3 and 8 are noted absent from the
  // oral, 5 keeps its slot state, and 9 is left for the loop after this one.
  for (uint32_t eleve : eleves) {
    // Being absent from the course replaces the slot state set earlier, even when the slot also
    // ran past the course's end.
    for (; i < parEleve.size() && uint32_t(parEleve[i] >> 32) < eleve; ++i)
      resultat[uint32_t(parEleve[i])].EtatEleveOral = TypeEtatEleveOral::eeo_PresentOralAbsentCours;
    if (i < parEleve.size() && uint32_t(parEleve[i] >> 32) == eleve) {
      while (i < parEleve.size() && uint32_t(parEleve[i] >> 32) == eleve) ++i;
    } else {
      absentsOral.push_back(eleve);
    }
  }
  // The rows left belong to students numbered above the last one of the course.
  for (; i < parEleve.size(); ++i)
    resultat[uint32_t(parEleve[i])].EtatEleveOral = TypeEtatEleveOral::eeo_PresentOralAbsentCours;
  // Appended after the merge, so the positions held in parEleve stay those of the oral's rows.
  for (uint32_t eleve : absentsOral) resultat.push_back({eleve, TypeEtatEleveOral::eeo_PresentCoursAbsentOral});
  return resultat;
}

// One bit per state present among the students; 16 means the oral has nobody at all. Bit 0
// (everything in order) remains only when it is alone: states 0 and 2 together give 5, returned as
// 4.
uint8_t TRequetesOral::EtatOral(uint32_t AOral) const {
  const TEleveOralAvecEtatDynArray eleves = ElevesOralAvecEtat(AOral);
  if (eleves.empty()) return 16;
  uint8_t etats = 0;
  for (const TypeEleveOralAvecEtat& e : eleves) etats |= uint8_t(1u << uint8_t(e.EtatEleveOral));
  return etats == 1 ? etats : uint8_t(etats & ~1u);
}

// The subject's publication flag decides, reached from the oral through its course, and the oral
// must also be free of problems.
bool TRequetesOral::OralPubliable(uint32_t AOral) const {
  TypeOral oral;
  FOraux.LireArticle(AOral, oral);
  TypeCours cours;
  FCours.LireArticle(oral.NumeroCours, cours);
  TypeMatiere matiere;
  FMatieres.LireArticle(cours.NumeroMatiere, matiere);
  return bool(matiere.EstPublie) && OralSansProbleme(AOral);
}

bool TRequetesOral::CoursAOral(uint32_t ACours) const { return FOraux.IdentParCours(ACours) != 0; }

// Returns 0 when an oral can be created on the course, otherwise a sum of reasons: a course over
// two weeks that already has an oral gives 2 + 8 = 10.
uint8_t TRequetesOral::EtatCreationOral(uint32_t ACours, bool AExigerPose) const {
  const TypeCours* cours = RangeeOuNil(FCours, ACours);
  const TypeDomaine semaines = cours ? FCours.DomaineDuCours(ACours) : TypeDomaine();
  // Code 16 is returned alone: with every week of the course locked, or no week at all, the other
  // reasons are not looked at. The locked weeks are removed for this test only, so a course of two
  // weeks with one locked still gets code 2 below.
  if ((semaines - DomaineVerrouillageGrille(FParametresTemps.Temps())).EstVide()) return 16;
  uint8_t code = 0;
  if (FElevesCours.ListeElevesDeCoursDansDomaine(ACours, semaines).empty()) code |= 1;
  if (semaines.NombreSemaines() != 1) code |= 2;
  // A course not placed on the grid is an obstacle only when the caller asks for it with
  // AExigerPose.
  if (AExigerPose && !FCours.EstPose(ACours)) code |= 4;
  if (CoursAOral(ACours)) code |= 8;
  if (!cours || cours->ParenteCours != TypeParenteCours::CoursSimple) code |= 32;
  return code;
}

KS_CLASSE_DEFINIE(TRequetesCPCalculMoyenne)
KS_CLASSE_DEFINIE(TRequetesCalculMoyenne)
KS_CLASSE_DEFINIE(TRequetesNotation)
KS_CLASSE_DEFINIE(TRequetesCursus)
KS_CLASSE_DEFINIE(TRequetesMatieres)
KS_CLASSE_DEFINIE(TRequetesOral)

}  // namespace ks
