/*
 * Answers which students belong to which resources, over which dates and weeks, and which students
 * two resources share. Nearly everything rests on the membership rows, walked by student or by
 * resource through sorted keys; an entry or exit date of 0 leaves that side open. The dates are
 * either compared directly or turned into grid weeks by DomaineDePresence, which
 * SemainesDeRangeeAuJour then trims to a given day. Shared periods are built pair of rows by pair
 * of rows in AjouterIntervalleCommun, whose result depends on the order of its calls. The course
 * queries at the end join a course's resources, place and weeks to these memberships.
 */
#include "model/requetes/RequetesEleves.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <unordered_map>

#include "core/serialisation/ValeursChiffrees.h"
#include "model/calendrier/Calendrier.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Authentifiant.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

// The membership rows' keys: (student, kind, resource) and (student,
// resource) and (resource).
TypeRelationRessourceEleve CleAppartenance(uint32_t AEleve, uint32_t ARessource,
                                           TypeGenreRessource AGenre = TypeGenreRessource::Professeur) {
  // The callers pass 0 for a field their walk does not compare. The kind counts only for walks on
  // cIndexEleveGenreRessource, so the default kind is harmless on the other keys.
  TypeRelationRessourceEleve cle;
  cle.NumeroEleve = AEleve;
  cle.NumeroRessource = ARessource;
  cle.GenreRessource = AGenre;
  return cle;
}
// Positions handed to FAppartenances.Index. The number of fields given to ParcourirCle must follow
// the chosen key: 2 for a student with a kind or a resource, 1 for a resource alone or a student
// alone.
constexpr int32_t cIndexEleveGenreRessource = 1;
constexpr int32_t cIndexEleveRessource = 2;
constexpr int32_t cIndexRessourceEleves = 4;

// Row A overlaps row B: their date ranges meet, an exit of 0 being open.
bool AppartenancesSeChevauchent(const TypeRelationRessourceEleve& A, const TypeRelationRessourceEleve& B) {
  // X covers Y's first moment. Two ranges meet exactly when one of them covers the start of the
  // other, so testing both ways is enough. The bounds are inclusive: an exit on 100 and an entry
  // on 100 overlap. An entry of 0 needs no special case, since it sorts before any real date.
  auto couvre = [](const TypeRelationRessourceEleve& X, const TypeRelationRessourceEleve& Y) {
    return X.DateEntree <= Y.DateEntree && (X.DateSortie == 0 || Y.DateEntree <= X.DateSortie);
  };
  return couvre(A, B) || couvre(B, A);
}

}  // namespace

bool TRequetesEleves::PresentALaDate(const TypeRelationRessourceEleve& ARangee, TDateTime ADate) {
  // The comparison is made on whole days, so that hours do not matter: with an entry at 45000.6, a
  // date of 45000.3 still counts as present. The entry day and the exit day are both included, and
  // 0 on either side sets no limit.
  const double jour = double(JourDeDate(ADate));
  return (ARangee.DateEntree == 0 || jour >= std::trunc(double(ARangee.DateEntree))) &&
         (ARangee.DateSortie == 0 || jour <= std::trunc(double(ARangee.DateSortie)));
}

TDateTime TRequetesEleves::PremiereDateGrille() const { return FParametresTemps.Temps().PremiereDate(); }

// The grid spans 52 weeks, and this is its last day, inclusive: the first day plus 363.
TDateTime TRequetesEleves::DerniereDateGrille() const { return PremiereDateGrille() + 52 * 7 - 1; }

// Turns a group into the resources that make it up. Any other resource, and a number that has no
// row, stands for itself, so callers can loop over the answer without testing the kind.
TCardinalDynArray TRequetesEleves::MembresDe(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (ressource && ressource->Genre == TypeGenreRessource::Groupe)
    return FRequetesRessources.ListeComposantesDeRessource(ARessource);
  return {ARessource};
}

// --- membership -------------------------------------------------------------------------------

TCardinalDynArray TRequetesEleves::RessourcesDEleveDuGenre(uint32_t AEleve, TypeGenreRessource AGenre,
                                                           TDateTime ADate) const {
  TCardinalDynArray ressources;
  // Student and kind are compared; the resource 0 in the key is only a filler.
  ParcourirCle(FAppartenances.Index(cIndexEleveGenreRessource), CleAppartenance(AEleve, 0, AGenre), 2,
               [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                 // A student may have several rows in one resource, for instance after leaving and
                 // coming back. The key puts them side by side, so looking at the last resource
                 // kept is enough to avoid duplicates.
                 if (!ressources.empty() && ressources.back() == ARangee.NumeroRessource) return;
                 // The date is checked over all the student's rows in the resource, not on the
                 // current row alone. The answer is therefore the same whichever of the rows is
                 // met first, and a resource refused once is refused again at its next row.
                 if (FRessources.ArticleExiste(ARangee.NumeroRessource) &&
                     (ADate == 0 || EleveDansRessourceALaDate(AEleve, ARangee.NumeroRessource, ADate)))
                   ressources.push_back(ARangee.NumeroRessource);
               });
  return ressources;  // the key orders them by resource
}

TCardinalDynArray TRequetesEleves::ListeClassesDEleve(uint32_t AEleve, TDateTime ADate) const {
  return RessourcesDEleveDuGenre(AEleve, TypeGenreRessource::Classe, ADate);
}

TCardinalDynArray TRequetesEleves::ListeTDDEleve(uint32_t AEleve, TDateTime ADate) const {
  return RessourcesDEleveDuGenre(AEleve, TypeGenreRessource::TD, ADate);
}

TCardinalDynArray TRequetesEleves::ListeOptionsDEleve(uint32_t AEleve, TDateTime ADate) const {
  return RessourcesDEleveDuGenre(AEleve, TypeGenreRessource::Option, ADate);
}

TCardinalDynArray TRequetesEleves::ListeGroupesDEleve(uint32_t AEleve, TDateTime ADate) const {
  // Groups are found through the classes, TDs and options the student belongs to at the date, not
  // by looking for membership rows of kind Groupe.
  return ListeRessourcesDEleve(AEleve, TypeGenresRessources{TypeGenreRessource::Groupe}, ADate);
}

TCardinalDynArray TRequetesEleves::ListeRessourcesDEleve(uint32_t AEleve, const TypeGenresRessources& AGenres,
                                                         TDateTime ADate) const {
  TCardinalDynArray ressources;
  // The three kinds are walked even when AGenres does not ask for them, because the groups are
  // reached through them. Asking for Groupe alone thus gives groups without the parts that led to
  // them; teachers and rooms in AGenres add nothing.
  for (TypeGenreRessource genre : {TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option})
    for (uint32_t ressource : RessourcesDEleveDuGenre(AEleve, genre, ADate)) {
      if (AGenres.Contient(genre)) ressources.push_back(ressource);
      if (AGenres.Contient(TypeGenreRessource::Groupe)) {
        const TCardinalDynArray groupes = FRequetesRessources.ListeGroupesDeRessource(ressource);
        ressources.insert(ressources.end(), groupes.begin(), groupes.end());
      }
    }
  // Two parts of the same student can lead to the same group, and the kinds are gathered one after
  // the other, so the list needs both sorting and deduplication.
  TrierSansDoublons(ressources);
  return ressources;
}

// The class comes before the TD and the TD before the option; within a kind, the lowest resource
// number wins. The date 0 means that past and future memberships count as well. 0 when the student
// has none of them.
uint32_t TRequetesEleves::GetRessourcePrincipaleDEleve(uint32_t AEleve) const {
  for (TypeGenreRessource genre : {TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option}) {
    const TCardinalDynArray ressources = RessourcesDEleveDuGenre(AEleve, genre, 0);
    if (!ressources.empty()) return ressources.front();
  }
  return 0;
}

TCardinalDynArray TRequetesEleves::ListeElevesDeRessource(uint32_t ARessource, TDateTime ADate) const {
  TCardinalDynArray eleves;
  for (uint32_t membre : MembresDe(ARessource))
    ParcourirCle(FAppartenances.Index(cIndexRessourceEleves), CleAppartenance(0, membre), 1,
                 [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                   // With a date of 0 each row counts whatever its dates. A student in two
                   // components of a group, or with two rows in one, is pushed several times and
                   // reduced to one by the sort below.
                   if (ADate == 0 || PresentALaDate(ARangee, ADate)) eleves.push_back(ARangee.NumeroEleve);
                 });
  TrierSansDoublons(eleves);
  return eleves;
}

TCardinalDynArray TRequetesEleves::ListeElevesDeRessourceDansDomaine(uint32_t ARessource, const TypeDomaine& ADomaine,
                                                                     bool AAvecEmailSeulement) const {
  TCardinalDynArray eleves;
  for (uint32_t membre : MembresDe(ARessource))
    ParcourirCle(FAppartenances.Index(cIndexRessourceEleves), CleAppartenance(0, membre), 1,
                 [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                   // The weeks are tested first, so the student's row is read for its address only
                   // when the membership meets ADomaine. A row open on both sides covers the whole
                   // year and meets any domain that is not empty.
                   if (!DomaineDePresence(ARangee.DateEntree, ARangee.DateSortie).EstDisjoint(ADomaine) &&
                       (!AAvecEmailSeulement || EleveAEmail(ARangee.NumeroEleve)))
                     eleves.push_back(ARangee.NumeroEleve);
                 });
  TrierSansDoublons(eleves);
  return eleves;
}

TypeDomaine TRequetesEleves::DomaineDePresence(TDateTime ADateEntree, TDateTime ADateSortie) const {
  // With no date at all the answer is the full year, without any conversion.
  if (ADateEntree == 0 && ADateSortie == 0) return cDomaineComplet;
  // An open side is replaced by the first or last day of the grid before the conversion. An entry
  // of 0 with an exit in the tenth week thus runs from the start of the grid to that exit.
  return TMethodesDomaine::CreerDepuisDates(ADateEntree == 0 ? PremiereDateGrille() : ADateEntree,
                                            ADateSortie == 0 ? DerniereDateGrille() : ADateSortie,
                                            PremiereDateGrille());
}

// The resource is matched as given: unlike EleveDansRessourceALaDate, this does not replace a
// group by its components.
bool TRequetesEleves::EleveDansRessourceSurDomaine(uint32_t AEleve, uint32_t ARessource,
                                                   const TypeDomaine& ADomaine) const {
  bool dedans = false;
  ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(AEleve, ARessource), 2,
               [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                 // Each row overwrites the answer, so the walk has to end at the first one that
                 // meets the domain; otherwise a later row outside it would turn true back into
                 // false.
                 dedans = !DomaineDePresence(ARangee.DateEntree, ARangee.DateSortie).EstDisjoint(ADomaine);
                 return !dedans;
               });
  return dedans;
}

TypeDomaine TRequetesEleves::DomainePresenceEleveDansRessource(uint32_t AEleve, uint32_t ARessource) const {
  TypeDomaine domaine;
  ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(AEleve, ARessource), 2,
               [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                 domaine = DomaineDePresence(ARangee.DateEntree, ARangee.DateSortie);
               });
  return domaine;
}

bool TRequetesEleves::EleveDansRessourceALaDate(uint32_t AEleve, uint32_t ARessource, TDateTime ADate) const {
  bool present = false;
  // For a group, presence in one component on that date is enough. The walk ends at the first row
  // that covers the date, and the remaining components are then not looked at.
  for (uint32_t membre : MembresDe(ARessource)) {
    ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(AEleve, membre), 2,
                 [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                   present = PresentALaDate(ARangee, ADate);
                   return !present;
                 });
    if (present) return true;
  }
  return false;
}

bool TRequetesEleves::EleveDansRessourceEntreJours(uint32_t AEleve, uint32_t ARessource, const TypeDomaine& ADomaine,
                                                   int32_t APremierJour, int32_t ADernierJour) const {
  ITempsGrille& temps = FParametresTemps.Temps();
  // The days arrive as positions among the grid's open days and are converted, because
  // DateDuJourKSEtDeLaSemaineNumero works on KS days.
  const int32_t jour1 = temps.JoursOuvres().IJourDansLaGrilleEnIJourKS(APremierJour);
  const int32_t jour2 = temps.JoursOuvres().IJourDansLaGrilleEnIJourKS(ADernierJour);
  bool dedans = false;
  ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(AEleve, ARessource), 2,
               [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                 const TypeDomaine semaines = DomaineDePresence(ARangee.DateEntree, ARangee.DateSortie) * ADomaine;
                 // This row shares no week with ADomaine: go on to the student's next row. Leaving
                 // here also protects PremiereSemaine and DerniereSemaine from an empty set.
                 if (semaines.EstVide()) return true;
                 // The period tested runs from the first day asked, in the first shared week, to
                 // the last day asked, in the last shared week. If only week 3 is shared and the
                 // days are Monday to Wednesday, an entry on the Friday of week 3 falls after d2
                 // and does not count, although the week itself matched.
                 const TDateTime d1 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), jour1,
                                                                               int32_t(semaines.PremiereSemaine()));
                 const TDateTime d2 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), jour2,
                                                                               int32_t(semaines.DerniereSemaine()));
                 // An ordinary overlap of the row's dates with d1 to d2, both bounds included and
                 // 0 open.
                 dedans = (ARangee.DateEntree == 0 || ARangee.DateEntree <= d2) &&
                          (ARangee.DateSortie == 0 || ARangee.DateSortie >= d1);
                 return !dedans;
               });
  return dedans;
}

int32_t TRequetesEleves::JourKSDeLaPlace(int32_t APlace) const {
  ITempsGrille& temps = FParametresTemps.Temps();
  // A place number counts through the days in turn: with 10 places a day, place 25 gives 25 / 10 =
  // 2, a grid day then converted to a KS day. From GetNonPlace upwards there is no day, and the
  // second test keeps the division away from zero.
  if (APlace < temps.GetNonPlace() && temps.GetPlacesParJour() > 0)
    return temps.JoursOuvres().IJourDansLaGrilleEnIJourKS(APlace / temps.GetPlacesParJour());
  return 7;  // none
}

// Weeks of the row in which a session held on AJour falls inside its dates. DomaineDePresence
// works by whole weeks, so only the entry week and the exit week may have to be taken out.
TypeDomaine TRequetesEleves::SemainesDeRangeeAuJour(const TypeRelationRessourceEleve& ARangee, int32_t AJour) const {
  TypeDomaine semaines = DomaineDePresence(ARangee.DateEntree, ARangee.DateSortie);
  // 7 is what JourKSDeLaPlace gives when there is no place: without a day nothing can be trimmed,
  // and the whole weeks stand.
  if (AJour == 7) return semaines;
  const TDateTime premiere = FParametresTemps.Temps().PremiereDate();
  if (ARangee.DateEntree != 0) {
    int32_t semaine = 0, jourEntree = 0;
    TMethodesCalendrier::DateEnSemaineEtJour(ARangee.DateEntree, premiere, semaine, jourEntree);
    // AJour - 1 brings the KS day to the numbering of DateEnSemaineEtJour. With an entry on day 3
    // of week 10, a session with AJour 3 gives 2 < 3 and loses week 10; with AJour 4 the session
    // is on the entry day itself and the week stays.
    if (AJour - 1 < jourEntree) semaines.EnleverSemaine(semaine);
  }
  if (ARangee.DateSortie != 0) {
    int32_t semaine = 0, jourSortie = 0;
    TMethodesCalendrier::DateEnSemaineEtJour(ARangee.DateSortie, premiere, semaine, jourSortie);
    // The mirror case: with an exit on day 1, a session with AJour 3 gives 1 < 2 and loses the
    // exit week, while AJour 2 is the exit day and keeps it.
    if (jourSortie < AJour - 1) semaines.EnleverSemaine(semaine);
  }
  return semaines;
}

TypeDomaine TRequetesEleves::DomainePresenceEleveDansRessourceALaPlace(uint32_t AEleve, uint32_t ARessource,
                                                                       int32_t APlace,
                                                                       const TypeDomaine& ADomaine) const {
  TypeDomaine resultat;
  // A student without a row in the students' table is present nowhere, even if membership rows
  // still carry the number.
  if (!FEleves.ArticleExiste(AEleve)) return resultat;
  const int32_t jour = JourKSDeLaPlace(APlace);
  ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(AEleve, ARessource), 2,
               [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                 // The rows add up: memberships over weeks 1 to 5 and 20 to 30, asked over weeks 4
                 // to 22, give 4 to 5 and 20 to 22, provided the day removes none of them.
                 resultat.AjouterDomaine(SemainesDeRangeeAuJour(ARangee, jour) * ADomaine);
               });
  return resultat;
}

TCardinalDynArray TRequetesEleves::ListeElevesPresentsDansRessourceALaPlace(uint32_t ARessource, int32_t APlace,
                                                                            const TypeDomaine& ADomaine) const {
  TCardinalDynArray eleves;
  // No week asked means no student, and the walk is spared. ElevesPresentsParRessources relies on
  // this when the course's weeks and those asked do not meet.
  if (ADomaine.EstVide()) return eleves;
  const int32_t jour = JourKSDeLaPlace(APlace);
  ParcourirCle(FAppartenances.Index(cIndexRessourceEleves), CleAppartenance(0, ARessource), 1,
               [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                 // The same conditions as DomainePresenceEleveDansRessourceALaPlace, taken from
                 // the resource's side: the student must exist and one of the rows must keep a
                 // week of ADomaine at that day. One walk thus replaces a query for each student.
                 if (FEleves.ArticleExiste(ARangee.NumeroEleve) &&
                     !SemainesDeRangeeAuJour(ARangee, jour).EstDisjoint(ADomaine))
                   eleves.push_back(ARangee.NumeroEleve);
               });
  TrierSansDoublons(eleves);
  return eleves;
}

TIntervalDatetimeDynArray TRequetesEleves::ListeIntervallesPresenceEleveDansRessource(uint32_t AEleve,
                                                                                      uint32_t ARessource) const {
  const TDateTime premiere = PremiereDateGrille();
  const TDateTime derniere = DerniereDateGrille();
  TIntervalDatetimeDynArray intervalles;
  // The component query used here takes a list of resources, hence the array of one element.
  const uint32_t seule[] = {ARessource};
  for (uint32_t composante : FRequetesRessources.ListeComposantesDeRessources(seule))
    ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(AEleve, composante), 2,
                 [&](uint32_t, const TypeRelationRessourceEleve& ARangee) {
                   // One test serves two cases: an open entry (0) and an entry before the grid are
                   // both below its first day, and both are brought up to it.
                   const TDateTime debut = ARangee.DateEntree < premiere ? premiere : ARangee.DateEntree;
                   // The exit needs its own test for 0, which would otherwise be taken for a very
                   // early date instead of an open end.
                   const TDateTime fin =
                       ARangee.DateSortie == 0 || ARangee.DateSortie > derniere ? derniere : ARangee.DateSortie;
                   intervalles.push_back(CreerIntervalleDateTime(debut, fin));
                 });
  // Periods from several rows or several components may overlap, so they go through the union
  // before being handed back.
  return UnionIntervallesDates(intervalles, {});
}

bool TRequetesEleves::EleveAEmail(uint32_t AEleve) const {
  const TypeEleve* eleve = RangeeOuNil(FEleves, AEleve);
  // False for a student who does not exist as well as for one without an address.
  return eleve && !eleve->Email.isEmpty();
}

// --- students in common -------------------------------------------------------------------------

bool TRequetesEleves::IlExisteUnEleveEnCommun(uint32_t ARessourceA, uint32_t ARessourceB,
                                              uint32_t AEleveAIgnorer) const {
  bool commun = false;
  ParcourirCle(FAppartenances.Index(cIndexRessourceEleves), CleAppartenance(0, ARessourceA), 1,
               [&](uint32_t, const TypeRelationRessourceEleve& A) {
                 // Returning true here means passing to the next row, not that a student was
                 // found.
                 if (A.NumeroEleve == AEleveAIgnorer) return true;
                 ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(A.NumeroEleve, ARessourceB), 2,
                              [&](uint32_t, const TypeRelationRessourceEleve& B) {
                                // Both walks end at the first overlap. The outer one ends as soon
                                // as commun is true, so each inner walk starts with it false, and
                                // no later row can overwrite a positive answer.
                                commun = AppartenancesSeChevauchent(A, B);
                                return !commun;
                              });
                 return !commun;
               });
  return commun;
}

TCardinalDynArray TRequetesEleves::ListeElevesEnCommun(uint32_t ARessourceA, uint32_t ARessourceB) const {
  return ListeElevesEnCommunDansDomaine(ARessourceA, ARessourceB, cDomaineComplet);
}

TCardinalDynArray TRequetesEleves::ListeElevesEnCommunDansDomaine(uint32_t ARessourceA, uint32_t ARessourceB,
                                                                  const TypeDomaine& ADomaine) const {
  // Over the full year no row is converted to weeks: the rows are compared on their dates alone,
  // which also saves a conversion for each of them.
  const bool toutLAnnee = ADomaine == cDomaineComplet;
  auto rencontre = [&](const TypeRelationRessourceEleve& ARangee) {
    return toutLAnnee || !DomaineDePresence(ARangee.DateEntree, ARangee.DateSortie).EstDisjoint(ADomaine);
  };
  TCardinalDynArray eleves;
  ParcourirCle(FAppartenances.Index(cIndexRessourceEleves), CleAppartenance(0, ARessourceA), 1,
               [&](uint32_t, const TypeRelationRessourceEleve& A) {
                 if (!rencontre(A)) return;
                 // Reset for each row of A, since this walk collects the students and does not end
                 // at the first one found. A student with two matching rows in A is pushed twice,
                 // hence the sort without duplicates at the end.
                 bool commun = false;
                 ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(A.NumeroEleve, ARessourceB), 2,
                              [&](uint32_t, const TypeRelationRessourceEleve& B) {
                                commun = AppartenancesSeChevauchent(A, B) && rencontre(B);
                                return !commun;
                              });
                 if (commun) eleves.push_back(A.NumeroEleve);
               });
  TrierSansDoublons(eleves);
  return eleves;
}

// Every membership row, those of a resource together and by student (the
// index's order within a student), read at the first pair.
// A membership as the pairs compare it: the student and the dates (the
// rows are read through the index, not copied whole).
struct TElevesEnCommunParRessource::TRangees {
  struct TAppartenance {
    uint32_t Eleve;
    TDateTime Entree;
    TDateTime Sortie;
  };
  // Set at the first query and not cleared by the later ones: an object keeps answering from the
  // rows as they were then, so a change in the memberships calls for a new object.
  bool Lues = false;
  // One array for all resources, each occupying a contiguous block. Tranches holds positions
  // rather than iterators, and the block's end is excluded.
  std::vector<TAppartenance> Toutes;
  std::unordered_map<uint32_t, std::pair<std::size_t, std::size_t>> Tranches;  // resource -> [first, end)
};

TElevesEnCommunParRessource::TElevesEnCommunParRessource(const TRequetesEleves& ARequetes)
    : FRequetes(ARequetes), FRangees(std::make_unique<TRangees>()) {}

// Defined here, where TRangees is complete: the pointer that owns it could not destroy a type that
// is only declared.
TElevesEnCommunParRessource::~TElevesEnCommunParRessource() = default;

// Gives the students two resources share by advancing through their two blocks together, both
// ordered by student. The first call pays for reading the table; the next ones cost only the
// length of the two blocks. The answer comes out ascending with each student once, so it needs no
// final sort. A group is not expanded.
TCardinalDynArray TElevesEnCommunParRessource::ListeElevesEnCommun(uint32_t ARessourceA, uint32_t ARessourceB) {
  using TAppartenance = TRangees::TAppartenance;
  std::vector<TAppartenance>& toutes = FRangees->Toutes;
  if (!FRangees->Lues) {
    FRangees->Lues = true;
    // The rows in the table's order (where they lie one after the other,
    // not where the index sends), then gathered by resource, each
    // resource's ordered by student (left as they are when they already are).
    const TCardinalDynArray numeros = FRequetes.FAppartenances.GetNumerosArticles();
    struct TLue {
      uint32_t Ressource;
      TAppartenance Appartenance;
    };
    std::vector<TLue> lues;
    lues.reserve(numeros.size());
    uint32_t plusGrande = 0;
    for (uint32_t n : numeros) {
      const TypeRelationRessourceEleve& r = FRequetes.FAppartenances.Lire(n);
      lues.push_back({r.NumeroRessource, {r.NumeroEleve, r.DateEntree, r.DateSortie}});
      // The largest number decides between the two ways of grouping below.
      plusGrande = std::max(plusGrande, r.NumeroRessource);
    }
    toutes.resize(lues.size());
    // Grouping by number needs an array as long as the largest number, so it is kept in proportion
    // to the rows: 1000 rows allow numbers up to 8096. An empty table takes this branch too and
    // records no block.
    if (plusGrande <= 4 * lues.size() + 4096) {
      // The resources' numbers are their table's (dense): by number, each
      // resource's count, then its next place.
      std::vector<std::size_t> places(std::size_t(plusGrande) + 2, 0);
      // The count of resource r goes into slot r + 1, so that after the running sum slot r holds
      // its start and slot r + 1 its end. Rows of resources 1, 3, 1 give 0, 0, 2, 2, 3: resource 1
      // has [0, 2), resource 3 has [2, 3), and resource 2 is empty. The two extra slots make room
      // for the end of the largest number.
      for (const TLue& l : lues) ++places[l.Ressource + 1];
      for (std::size_t r = 1; r < places.size(); ++r) places[r] += places[r - 1];
      // The blocks must be recorded before the rows are dealt out, because the next loop advances
      // these same positions. A number without rows gets no entry.
      for (std::size_t r = 0; r + 1 < places.size(); ++r)
        if (places[r + 1] > places[r]) FRangees->Tranches.emplace(uint32_t(r), std::make_pair(places[r], places[r + 1]));
      // Each row takes the next free position of its resource, which keeps the table's order
      // inside a block.
      for (const TLue& l : lues) toutes[places[l.Ressource]++] = l.Appartenance;
    } else {
      // Numbers far beyond the rows (a damaged base): sorted by resource.
      std::stable_sort(lues.begin(), lues.end(), [](const TLue& X, const TLue& Y) { return X.Ressource < Y.Ressource; });
      for (std::size_t k = 0; k < lues.size(); ++k) {
        toutes[k] = lues[k].Appartenance;
        // A change of resource opens an empty block at k, and the line below moves its end past
        // the current row. For rows of resources 2, 2, 9 this gives [0, 2) and [2, 3).
        if (k == 0 || lues[k].Ressource != lues[k - 1].Ressource)
          FRangees->Tranches.emplace(lues[k].Ressource, std::make_pair(k, k));
        FRangees->Tranches[lues[k].Ressource].second = k + 1;
      }
    }
    // The merge below works only on blocks ordered by student. The sort is stable, so several rows
    // of one student stay in the order in which they were read.
    auto parEleve = [](const TAppartenance& X, const TAppartenance& Y) { return X.Eleve < Y.Eleve; };
    for (const auto& [ressource, tranche] : FRangees->Tranches) {
      const auto premier = toutes.begin() + std::ptrdiff_t(tranche.first);
      const auto dernier = toutes.begin() + std::ptrdiff_t(tranche.second);
      if (!std::is_sorted(premier, dernier, parEleve)) std::stable_sort(premier, dernier, parEleve);
    }
  }
  // A resource without any membership gives an empty span, so the merge loop does not run and the
  // answer is empty.
  auto tranche = [&](uint32_t ARessource) {
    const auto it = FRangees->Tranches.find(ARessource);
    return it == FRangees->Tranches.end()
               ? std::span<const TAppartenance>{}
               : std::span<const TAppartenance>(toutes).subspan(it->second.first, it->second.second - it->second.first);
  };
  // AppartenancesSeChevauchent on the dates kept.
  auto seChevauchent = [](const TAppartenance& A, const TAppartenance& B) {
    auto couvre = [](const TAppartenance& X, const TAppartenance& Y) {
      return X.Entree <= Y.Entree && (X.Sortie == 0 || Y.Entree <= X.Sortie);
    };
    return couvre(A, B) || couvre(B, A);
  };
  const std::span<const TAppartenance> a = tranche(ARessourceA);
  const std::span<const TAppartenance> b = tranche(ARessourceB);
  TCardinalDynArray eleves;
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    // The side with the smaller student moves on: the other block is ascending, so that student
    // can no longer appear in it.
    if (a[i].Eleve < b[j].Eleve) {
      ++i;
      continue;
    }
    if (b[j].Eleve < a[i].Eleve) {
      ++j;
      continue;
    }
    const uint32_t eleve = a[i].Eleve;
    // finA and finB mark the end of this student's run on each side, as a student may have several
    // rows in a resource.
    std::size_t finA = i, finB = j;
    while (finA < a.size() && a[finA].Eleve == eleve) ++finA;
    while (finB < b.size() && b[finB].Eleve == eleve) ++finB;
    bool commun = false;
    // Any row of one side may overlap any row of the other, so they are crossed until the first
    // overlap: 2 rows against 3 make at most 6 comparisons.
    for (std::size_t x = i; x < finA && !commun; ++x)
      for (std::size_t y = j; y < finB && !commun; ++y) commun = seChevauchent(a[x], b[y]);
    if (commun) eleves.push_back(eleve);
    // Both sides jump past the whole run, whether or not an overlap was found; this is what keeps
    // a student from being listed twice.
    i = finA;
    j = finB;
  }
  return eleves;
}

bool TRequetesEleves::IlExisteUnEleveEnCommunAuxDates(uint32_t ARessourceA, int32_t AJour1, int32_t ASemaine1,
                                                      uint32_t ARessourceB, int32_t AJour2, int32_t ASemaine2) const {
  const TypeRessource* a = RangeeOuNil(FRessources, ARessourceA);
  const TypeRessource* b = RangeeOuNil(FRessources, ARessourceB);
  // An option on either side answers false before any membership is read. A resource that does not
  // exist is not stopped here.
  if ((a && a->Genre == TypeGenreRessource::Option) || (b && b->Genre == TypeGenreRessource::Option)) return false;
  const TDateTime d1 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(PremiereDateGrille(), AJour1, ASemaine1);
  const TDateTime d2 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(PremiereDateGrille(), AJour2, ASemaine2);
  // The two dates may differ: the question is whether someone present in A on the first is also
  // present in B on the second. Groups are expanded on both sides, since both calls go through
  // MembresDe.
  for (uint32_t eleve : ListeElevesDeRessource(ARessourceA, d1))
    if (EleveDansRessourceALaDate(eleve, ARessourceB, d2)) return true;
  return false;
}

// Adds to AListe the period two rows share, merging it with the intervals already there. The
// outcome depends on the order in which pairs arrive, so queries that must agree with one another
// have to present the rows in the same order.
void TRequetesEleves::AjouterIntervalleCommun(const TypeRelationRessourceEleve& A, const TypeRelationRessourceEleve& B,
                                              TIntervalDatetimeDynArray& AListe) const {
  if (!AppartenancesSeChevauchent(A, B)) return;
  // The later entry opens the shared period. An open entry is 0 and loses to any date; when both
  // are open, the first day of the grid is used.
  TDateTime debut = std::max(A.DateEntree, B.DateEntree);
  if (debut == 0) debut = PremiereDateGrille();
  TDateTime fin;
  // The exits cannot go straight to std::min, where an open one, 0, would win. A row from 0 to 100
  // and another from 40 with no exit share 40 to 100.
  if (A.DateSortie == 0 && B.DateSortie == 0)
    fin = DerniereDateGrille();
  else if (A.DateSortie == 0 || B.DateSortie == 0)
    fin = A.DateSortie == 0 ? B.DateSortie : A.DateSortie;
  else
    fin = std::min(A.DateSortie, B.DateSortie);
  // Each interval met is taken out and put back at the end widened, in the
  // order met; the bounds compared with the next ones stay those of the pair.
  TIntervalDatetimeDynArray elargis;
  // Widened intervals wait in elargis because AListe cannot grow while it is being purged. With
  // [1, 5] and [8, 12] in the list, the pair [4, 9] meets both and leaves [1, 9] and [4, 12].
  std::erase_if(AListe, [&](const TypeIntervalDateTime& AExistant) {
    if (AExistant.DateDebut > fin || debut > AExistant.DateFin) return false;
    elargis.push_back(CreerIntervalleDateTime(std::min(AExistant.DateDebut, debut), std::max(AExistant.DateFin, fin)));
    return true;
  });
  const bool fusionne = !elargis.empty();
  AListe.insert(AListe.end(), elargis.begin(), elargis.end());
  // The pair is added on its own only if it met nothing; otherwise the widened intervals already
  // contain it.
  if (!fusionne) AListe.push_back(CreerIntervalleDateTime(debut, fin));
}

TIntervalDatetimeDynArray TRequetesEleves::GetIntervallesDatePresenceEnCommunDeLEtudiant(uint32_t ARessourceA,
                                                                                         uint32_t ARessourceB,
                                                                                         uint32_t AEleve) const {
  TIntervalDatetimeDynArray intervalles;
  ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(AEleve, ARessourceA), 2,
               [&](uint32_t, const TypeRelationRessourceEleve& A) {
                 // Each of the student's rows in A is crossed with each one in B;
                 // AjouterIntervalleCommun itself drops the pairs that do not overlap.
                 ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(AEleve, ARessourceB), 2,
                              [&](uint32_t, const TypeRelationRessourceEleve& B) {
                                AjouterIntervalleCommun(A, B, intervalles);
                              });
               });
  return intervalles;
}

TIntervalDatetimeDynArray TRequetesEleves::GetIntervallesDatePresenceEnCommunDesEtudiants(
    uint32_t ARessourceA, uint32_t ARessourceB, uint32_t AEleveAIgnorer) const {
  TIntervalDatetimeDynArray intervalles;
  ParcourirCle(FAppartenances.Index(cIndexRessourceEleves), CleAppartenance(0, ARessourceA), 1,
               [&](uint32_t, const TypeRelationRessourceEleve& A) {
                 // The ignored student's rows are skipped without ending the walk. The other
                 // students' periods all merge into one list, which says when somebody is shared
                 // but not who.
                 if (A.NumeroEleve == AEleveAIgnorer) return;
                 ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(A.NumeroEleve, ARessourceB), 2,
                              [&](uint32_t, const TypeRelationRessourceEleve& B) {
                                AjouterIntervalleCommun(A, B, intervalles);
                              });
               });
  return intervalles;
}

// Gives in two passes over the memberships what GetIntervallesDatePresenceEnCommunDesEtudiants
// would need one walk for each pair to find. ARessources is indexed by resource number; a pair
// with no shared period does not appear in the answer.
std::vector<std::pair<uint64_t, TIntervalDatetimeDynArray>> TRequetesEleves::IntervallesEnCommunDesPaires(
    const std::vector<bool>& ARessources) const {
  // A number beyond the end of the vector counts as not retained.
  const auto retenue = [&](uint32_t ARessource) { return ARessource < ARessources.size() && ARessources[ARessource]; };
  // Each student's rows in the retained resources, in the (student,
  // resource) index's order: B of every pair, as the per-pair walk meets them.
  std::vector<const TypeRelationRessourceEleve*> rangees;
  std::vector<std::pair<int32_t, int32_t>> tranches;  // by student number: [first, end) in rangees
  for (const uint32_t n : FAppartenances.Index(cIndexEleveRessource)->TousLesNumeros()) {
    const TypeRelationRessourceEleve& r = FAppartenances.Lire(n);
    if (!retenue(r.NumeroRessource) || r.NumeroEleve == 0) continue;
    // Numbers skipped by the resize get {0, 0}, an empty range, so a student without retained rows
    // has nothing to cross.
    if (r.NumeroEleve >= tranches.size()) tranches.resize(std::size_t(r.NumeroEleve) + 1, {0, 0});
    auto& tranche = tranches[r.NumeroEleve];
    // An empty range means this is the student's first row: it starts at the current end of
    // rangees. Extending it one row at a time is right only because the index delivers a student's
    // rows together.
    if (tranche.first == tranche.second) tranche.first = tranche.second = int32_t(rangees.size());
    // Only the address is kept, so the table must not change until the second pass is over.
    rangees.push_back(&r);
    ++tranche.second;
  }
  // A in ascending row numbers, which is the (resource) index's order within
  // one resource: the intervals of each pair are merged in the order the
  // per-pair walk merges them.
  std::vector<std::pair<uint64_t, TIntervalDatetimeDynArray>> paires;
  std::unordered_map<uint64_t, std::size_t> places;
  for (const uint32_t n : FAppartenances.GetNumerosArticles()) {
    const TypeRelationRessourceEleve& a = FAppartenances.Lire(n);
    if (!retenue(a.NumeroRessource) || a.NumeroEleve == 0 || a.NumeroEleve >= tranches.size()) continue;
    const auto [debut, fin] = tranches[a.NumeroEleve];
    for (int32_t i = debut; i < fin; ++i) {
      const TypeRelationRessourceEleve& b = *rangees[std::size_t(i)];
      // Keeping only the higher number as B counts each pair once, under its lower resource, and
      // leaves out a resource crossed with itself.
      if (b.NumeroRessource <= a.NumeroRessource || !AppartenancesSeChevauchent(a, b)) continue;
      // The lower resource fills the top 32 bits and the other one the bottom 32: the pair 3 and 5
      // gives 3 * 4294967296 + 5 = 12884901893.
      const uint64_t cle = uint64_t(a.NumeroRessource) << 32 | b.NumeroRessource;
      // places remembers a position in paires, not an address, because the vector may move as it
      // grows.
      const auto [place, nouvelle] = places.try_emplace(cle, paires.size());
      if (nouvelle) paires.emplace_back(cle, TIntervalDatetimeDynArray{});
      AjouterIntervalleCommun(a, b, paires[place->second].second);
    }
  }
  // Ascending keys order the pairs by first resource, then by second. The positions in places no
  // longer hold after this, so the sort must come last.
  std::sort(paires.begin(), paires.end(), [](const auto& X, const auto& Y) { return X.first < Y.first; });
  return paires;
}

std::vector<std::pair<uint32_t, TIntervalDatetimeDynArray>> TRequetesEleves::IntervallesEnCommunAvecLesAutres(
    uint32_t ARessource, const TypeGenresRessources& AGenres) const {
  std::vector<std::pair<uint32_t, TIntervalDatetimeDynArray>> autres;
  std::unordered_map<uint32_t, std::size_t> places;
  // A in the (resource) index's order, then the student's rows in the
  // (student, resource) index's order: each B's rows as the per-pair walk
  // meets them.
  ParcourirCle(FAppartenances.Index(cIndexRessourceEleves), CleAppartenance(0, ARessource), 1,
               [&](uint32_t, const TypeRelationRessourceEleve& A) {
                 if (A.NumeroEleve == 0) return;
                 // Comparing the student alone brings all of that student's rows, whatever the
                 // resource, instead of one walk for each possible partner.
                 ParcourirCle(FAppartenances.Index(cIndexEleveRessource), CleAppartenance(A.NumeroEleve, 0), 1,
                              [&](uint32_t, const TypeRelationRessourceEleve& B) {
                                // The kind comes from the membership row itself, so no resource
                                // row is read for it. The row of A and the student's other rows in
                                // the same resource are left out here.
                                if (B.NumeroRessource == ARessource || !AGenres.Contient(B.GenreRessource) ||
                                    !AppartenancesSeChevauchent(A, B))
                                  return;
                                const auto [place, nouvelle] = places.try_emplace(B.NumeroRessource, autres.size());
                                if (nouvelle) autres.emplace_back(B.NumeroRessource, TIntervalDatetimeDynArray{});
                                AjouterIntervalleCommun(A, B, autres[place->second].second);
                              });
               });
  // The partners were noted in the order met; they are returned by ascending resource number.
  std::sort(autres.begin(), autres.end(), [](const auto& X, const auto& Y) { return X.first < Y.first; });
  return autres;
}

// --- lookups -------------------------------------------------------------------------------------

uint32_t TRequetesEleves::ChercherEleveParIdentifiant(const QString& ATexte) const {
  TypeEleve cle;
  cle.Identifiant = ATexte;
  uint32_t trouve = 0;
  // The key compares texts without case: the walk keeps the exact one.
  ParcourirCle(FEleves.IndexIdentifiant(), cle, 1, [&](uint32_t ANumero, const TypeEleve& AEleve) {
    if (AEleve.Identifiant == ATexte) trouve = ANumero;
    // Goes on only while nothing is found, so the first exact match is kept. If the only
    // candidates differ by case, the answer is 0.
    return trouve == 0;
  });
  return trouve;
}

uint32_t TRequetesEleves::ChercherEleveParLogin(const QString& ATexte) const {
  // The text is put in the login form that the key is searched with. The row found belongs to the
  // authentication table, so the student's number still has to be read from it.
  TypeLoginChiffre login;
  DefinirLoginRecherche(login, ATexte);
  const uint32_t numero =
      FAuthentifiants.NumeroParLogin(login, TypeGenreAuthentifiant::GAut_Net, TypeGenreConnexion::GConnex_Eleve);
  return numero ? FAuthentifiants.Lire(numero).NumeroIndividu : 0;
}

uint32_t TRequetesEleves::ChercherEleveParIdentifiantCAS(const QString& ATexte) const {
  TypeLoginChiffre login;
  DefinirLoginRecherche(login, ATexte);
  // The same search as ChercherEleveParLogin, but on rows of kind GAut_CAS: a login known only as
  // GAut_Net is not found here.
  const uint32_t numero =
      FAuthentifiants.NumeroParLogin(login, TypeGenreAuthentifiant::GAut_CAS, TypeGenreConnexion::GConnex_Eleve);
  return numero ? FAuthentifiants.Lire(numero).NumeroIndividu : 0;
}

uint32_t TRequetesEleves::GetAuthentifiantDEleve(uint32_t AEleve) const {
  // The answer is the number of the authentication row, not of a student, and serves to read that
  // row, as GetMotDePasse does; 0 stands for none.
  return FAuthentifiants.NumeroParIndividu(AEleve, TypeGenreAuthentifiant::GAut_Net, TypeGenreConnexion::GConnex_Eleve);
}

uint32_t TRequetesEleves::GetAuthentifiantCASDEleve(uint32_t AEleve) const {
  return FAuthentifiants.NumeroParIndividu(AEleve, TypeGenreAuthentifiant::GAut_CAS, TypeGenreConnexion::GConnex_Eleve);
}

QString TRequetesEleves::GetMotDePasse(uint32_t AEleve) const {
  const uint32_t authentifiant = GetAuthentifiantDEleve(AEleve);
  // The clear text goes to the caller alone: nothing here keeps, traces or reports it.
  return authentifiant ? FAuthentifiants.Lire(authentifiant).MotDePasse.GetValeurEnClair() : QString();
}

// --- the students of a course ----------------------------------------------------------------

TypeDomaine TRequetesElevesCours::DomainePresenceEleveAuCours(uint32_t AEleve, uint32_t ARessource,
                                                              uint32_t ACours) const {
  const TypeCours* cours = FRequetesCours.RangeeCours(ACours);
  // A father course has no presence of its own: its children carry the places and weeks. The
  // answer is then empty, as for a course that does not exist.
  if (!cours || cours->ParenteCours == TypeParenteCours::CoursPere) return {};
  return FEleves.DomainePresenceEleveDansRessourceALaPlace(AEleve, ARessource, cours->Place, cours->DomaineCours);
}

TCardinalDynArray TRequetesElevesCours::ElevesPresentsParRessources(uint32_t ACours, const TypeDomaine& ADomaine,
                                                                    const TypeGenresRessources& AGenres) const {
  // A class, TD or option counts through itself: the rows of the resource
  // give both its students and their weeks, in one walk (the same answer as
  // DomainePresenceEleveAuCours for each of its students).
  TCardinalDynArray eleves;
  const TypeCours* cours = FRequetesCours.RangeeCours(ACours);
  if (!cours || cours->ParenteCours == TypeParenteCours::CoursPere) return eleves;
  // Students are tested over the weeks asked in which the course also runs. If there are none,
  // each resource below answers an empty list.
  const TypeDomaine domaine = cours->DomaineCours * ADomaine;
  for (uint32_t ressource : FRequetesCours.ListeRessourcesDeCoursDansDomaine(ACours, ADomaine, AGenres, false)) {
    const TCardinalDynArray presents = FEleves.ListeElevesPresentsDansRessourceALaPlace(ressource, cours->Place, domaine);
    eleves.insert(eleves.end(), presents.begin(), presents.end());
  }
  // A student may reach the course through a class and an option at once and is counted a single
  // time.
  TrierSansDoublons(eleves);
  return eleves;
}

TCardinalDynArray TRequetesElevesCours::ListeElevesDeCoursParGenre(uint32_t ACours, const TypeDomaine& ADomaine,
                                                                   TypeGenreRessource AGenre) const {
  const TypeGenresRessources genre{AGenre};
  if (AGenre != TypeGenreRessource::Groupe) return ElevesPresentsParRessources(ACours, ADomaine, genre);
  // A group counts through its components, and the weeks through the rows
  // of each student in the group itself.
  TCardinalDynArray eleves;
  // The date 0 brings in anyone who was ever in a component; the week test that follows then keeps
  // only those present at the course's place during ADomaine.
  for (uint32_t ressource : FRequetesCours.ListeRessourcesDeCoursDansDomaine(ACours, ADomaine, genre, false))
    for (uint32_t eleve : FEleves.ListeElevesDeRessource(ressource, 0))
      if (!(DomainePresenceEleveAuCours(eleve, ressource, ACours) * ADomaine).EstVide()) eleves.push_back(eleve);
  TrierSansDoublons(eleves);
  return eleves;
}

TCardinalDynArray TRequetesElevesCours::ListeElevesDeCoursDansDomaine(uint32_t ACours,
                                                                      const TypeDomaine& ADomaine) const {
  // Groupe is not among the kinds, so a group linked to the course brings no students into this
  // list; ListeElevesDeCoursParGenre answers for groups.
  return ElevesPresentsParRessources(
      ACours, ADomaine, TypeGenresRessources{TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option});
}

KS_CLASSE_DEFINIE(TRequetesEleves)
KS_CLASSE_DEFINIE(TRequetesElevesCours)
KS_CLASSE_DEFINIE(TRequetesSeance)
KS_CLASSE_DEFINIE(TRequetesAbsenceEleve)
KS_CLASSE_DEFINIE(TRequetesRessourcesEleves)

}  // namespace ks
