/*
 * Answers questions about courses by walking link tables: which resources a course uses and in
 * which weeks, which courses a resource has, how a father course compares with its children, and
 * on which dates a course meets a resource. The work is done by lambdas handed to keyed walks; a
 * lambda that returns a bool stops its walk with false, one that returns nothing sees every row.
 * Weeks travel as TypeDomaine sets, so a filter is a disjointness test and a cut is the
 * intersection written with *. Results are built afresh on each call, and the lists that are
 * compared or searched by halves must be sorted first.
 */
#include "model/requetes/RequetesCours.h"

#include <algorithm>
#include <vector>

#include "model/calendrier/Calendrier.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

// Only the father's number is filled in, so the walks that use this key pass 1 as their count of
// key fields: they then meet every child of that father.
TypeRelationParenteCours CleParentePere(uint32_t APere) {
  TypeRelationParenteCours cle;
  cle.NumeroCoursPere = APere;
  return cle;
}

}  // namespace

// Null when the course has no row. Methods that must tolerate a stale number go through here and
// test the pointer; the others read with FCours.Lire.
const TypeCours* TRequetesCours::RangeeCours(uint32_t ACours) const { return RangeeOuNil(FCours, ACours); }

// A resource without a row counts as Salle, so a link to it passes a filter that includes Salle
// and fails one that does not.
TypeGenreRessource TRequetesCours::GenreDe(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  return ressource ? ressource->Genre : TypeGenreRessource::Salle;
}

// --- the resources of a course ------------------------------------------------------------

TypeCardinalDomaineDynArray TRequetesCours::ListeRessourcesEtDomainesDeCours(uint32_t ACours,
                                                                             const TypeDomaine& ADomaine,
                                                                             const TypeGenresRessources& AGenres) const {
  TypeCardinalDomaineDynArray resultat;
  // An empty set of weeks can meet no link, so the walk is spared.
  if (ADomaine.EstVide()) return resultat;
  ParcourirLiensDeCours(ACours, [&](uint32_t, const TypeRelationCours& ALien) {
    // One pair per link, not per resource: a resource linked twice gives two pairs, in the order
    // of the walk. With link weeks 1 to 10 and ADomaine 5 to 20, the pair holds weeks 5 to 10.
    if (ALien.DomaineRelation.EstDisjoint(ADomaine) || !AGenres.Contient(GenreDe(ALien.NumeroRessource))) return;
    TypeCardinalDomaine paire;
    paire.Init(ALien.NumeroRessource, ALien.DomaineRelation * ADomaine);
    resultat.push_back(paire);
  });
  return resultat;
}

TCardinalDynArray TRequetesCours::ListeRessourcesDeCoursDansDomaine(uint32_t ACours, const TypeDomaine& ADomaine,
                                                                    const TypeGenresRessources& AGenres,
                                                                    bool AAvecDoublons) const {
  TCardinalDynArray ressources;
  if (ADomaine.EstVide()) return ressources;
  ParcourirLiensDeCours(ACours, [&](uint32_t, const TypeRelationCours& ALien) {
    if (!ALien.DomaineRelation.EstDisjoint(ADomaine) && AGenres.Contient(GenreDe(ALien.NumeroRessource)))
      ressources.push_back(ALien.NumeroRessource);
  });
  // Without duplicates the list is also sorted by number; with them it keeps the order of the
  // links, one entry per link that passed.
  if (!AAvecDoublons) TrierSansDoublons(ressources);
  return ressources;
}

// Goes through the week filter with the full set of weeks, so a link that holds no week at all is
// left out here, while NombreRessourcesDeCours still counts it.
TCardinalDynArray TRequetesCours::ListeRessourcesDeCours(uint32_t ACours, bool AAvecDoublons) const {
  return ListeRessourcesDeCoursDansDomaine(ACours, cDomaineComplet, cTousLesGenresRessources, AAvecDoublons);
}

// Counts links, not distinct resources: a resource linked twice for different weeks counts for 2.
int32_t TRequetesCours::NombreRessourcesDeCours(uint32_t ACours) const {
  int32_t nombre = 0;
  ParcourirLiensDeCours(ACours, [&](uint32_t, const TypeRelationCours&) { ++nombre; });
  return nombre;
}

TCardinalDynArray TRequetesCours::ListeRessourcesDeCoursDeGenres(uint32_t ACours, const TypeGenresRessources& AGenres,
                                                                 const TypeDomaine& ADomaine) const {
  const TypeCours* cours = RangeeCours(ACours);
  if (!cours) return {};
  // A course that is not mobile is looked at only in its own weeks; for a mobile one ADomaine is
  // taken as given. For a fixed course in weeks 1 to 10, asking for 8 to 15 examines 8 to 10.
  const TypeDomaine domaine = cours->CoursMobile ? ADomaine : ADomaine * cours->DomaineCours;
  return ListeRessourcesDeCoursDansDomaine(ACours, domaine, AGenres, false);
}

TCardinalDynArray TRequetesCours::ListePublicsDeCours(uint32_t ACours, const TypeDomaine& ADomaine,
                                                      bool AAvecGroupes) const {
  const TypeCours* cours = RangeeCours(ACours);
  if (!cours) return {};
  TypeGenresRessources genres{TypeGenreRessource::Classe, TypeGenreRessource::TD, TypeGenreRessource::Option};
  if (AAvecGroupes) genres.Inclure(TypeGenreRessource::Groupe);
  // ADomaine is cut by the course's weeks here already, so the cut also applies to a mobile
  // course, which ListeRessourcesDeCoursDeGenres would not limit by itself.
  TCardinalDynArray publics = ListeRessourcesDeCoursDeGenres(ACours, genres, ADomaine * cours->DomaineCours);
  TCardinalDynArray groupes;
  for (uint32_t ressource : publics)
    if (GenreDe(ressource) == TypeGenreRessource::Groupe) groupes.push_back(ressource);
  // Also the way out when AAvecGroupes is false, since no Groupe was then asked for.
  if (groupes.empty()) return publics;
  const TCardinalDynArray composantes = FRequetesRessources.ListeComposantesDeRessources(groupes);
  // A public that is a component of a group in the list is dropped, as the group stands for it.
  // The binary search requires the components in ascending order. Erasing keeps the order of the
  // rest, so the result stays sorted.
  std::erase_if(publics, [&](uint32_t ARessource) {
    return std::binary_search(composantes.begin(), composantes.end(), ARessource);
  });
  return publics;
}

bool TRequetesCours::CoursAAutresRessourcesQue(uint32_t ACours, uint32_t ARessource) const {
  // Duplicates are kept because the loop below takes away one link per number, not every link of
  // that number. For a group G with components A and B, links {G, A, B} leave nothing and the
  // answer is false; links {G, A, B, C} leave C and it is true.
  TCardinalDynArray liees = ListeRessourcesDeCours(ACours, true);
  TCardinalDynArray retirees{ARessource};
  if (GenreDe(ARessource) == TypeGenreRessource::Groupe) {
    const TCardinalDynArray composantes = FRequetesRessources.ListeComposantesDeRessource(ARessource);
    retirees.insert(retirees.end(), composantes.begin(), composantes.end());
  }
  for (uint32_t ressource : retirees) {
    const auto trouvee = std::find(liees.begin(), liees.end(), ressource);
    if (trouvee != liees.end()) liees.erase(trouvee);
  }
  return !liees.empty();
}

TCardinalDynArray TRequetesCours::ListeRessourcesDeProgrammeEtMatiere(uint32_t AProgramme, uint32_t AIdentRPR,
                                                                      uint32_t AMatiere,
                                                                      const TypeGenresRessources& AGenres) const {
  TypeRelationProgrammeRessource cle;
  cle.NumeroProgramme = AProgramme;
  cle.NumeroMatiere = AMatiere;
  cle.IdentRPR = AIdentRPR;
  TCardinalDynArray ressources;
  // The three fields set above are the leading fields of index 0, so the walk covers exactly one
  // association of the programme for this subject.
  ParcourirCle(FProgrammesRessources.Index(0), cle, 3, [&](uint32_t, const TypeRelationProgrammeRessource& ARangee) {
    if (AGenres.Contient(GenreDe(ARangee.NumeroRessource))) ressources.push_back(ARangee.NumeroRessource);
  });
  TrierSansDoublons(ressources);
  return ressources;
}

uint32_t TRequetesCours::ChercherProgrammeDeRessources(uint32_t ARessource, uint32_t AMatiere,
                                                       std::span<const uint32_t> ARessources) const {
  // Sorted and freed of duplicates like the lists it is compared with below, so that == tests
  // equality of sets whatever order the caller used.
  TCardinalDynArray cherchees(ARessources.begin(), ARessources.end());
  TrierSansDoublons(cherchees);
  // Resources of an association outside these four kinds are ignored in the comparison. The
  // caller's list is not filtered the same way, so a resource of another kind in ARessources
  // prevents any match.
  const TypeGenresRessources genres{TypeGenreRessource::Professeur, TypeGenreRessource::Classe,
                                    TypeGenreRessource::TD, TypeGenreRessource::Option};
  for (uint32_t programme : FProgrammes.IdentsParRessource(ARessource)) {
    TypeRelationProgrammeRessource cle;
    cle.NumeroProgramme = programme;
    cle.NumeroMatiere = AMatiere;
    std::vector<uint32_t> associations;  // each (programme, association) once
    // With programme and subject fixed, the rows come ordered by IdentRPR, the third key field.
    // Comparing with the last one kept is therefore enough to take each association once.
    ParcourirCle(FProgrammesRessources.Index(0), cle, 2, [&](uint32_t, const TypeRelationProgrammeRessource& ARangee) {
      if (associations.empty() || associations.back() != ARangee.IdentRPR) associations.push_back(ARangee.IdentRPR);
    });
    // The match must be exact: an association with {3, 5, 8} does not answer a search for {3, 5}.
    // The first programme that matches, in the order of IdentsParRessource, wins; 0 means none.
    for (uint32_t association : associations)
      if (ListeRessourcesDeProgrammeEtMatiere(programme, association, AMatiere, genres) == cherchees) return programme;
  }
  return 0;
}

// --- the courses of a resource ------------------------------------------------------------

TCardinalDynArray TRequetesCours::ListeCoursDeRessource(uint32_t ARessource) const {
  TCardinalDynArray cours;
  // Looking only at the last course added removes duplicates because the links of one course
  // follow each other in this walk; another index order would break it.
  ParcourirLiensDeRessource(ARessource, [&](uint32_t, const TypeRelationCours& ALien) {
    if (cours.empty() || cours.back() != ALien.NumeroCours) cours.push_back(ALien.NumeroCours);
  });
  return cours;  // the key orders the links by course
}

TypeCardinalDomaineDynArray TRequetesCours::ListeCoursEtDomainesDeRessource(uint32_t ARessource,
                                                                            const TypeEtatsCours& AEtats) const {
  TypeCardinalDomaineDynArray resultat;
  ParcourirCoursEtDomainesDeRessource(ARessource, AEtats,
                                      [&](const TypeCours&, uint32_t ACours, const TypeDomaine& ADomaine) {
                                        TypeCardinalDomaine paire;
                                        paire.Init(ACours, ADomaine);
                                        resultat.push_back(paire);
                                      });
  return resultat;
}

bool TRequetesCours::IlExisteUnCoursPoseSurRessource(uint32_t ARessource, const TypeDomaine& ADomaine,
                                                     int32_t APremierePlace, int32_t ADernierePlace,
                                                     uint32_t ACoursAIgnorer) const {
  bool existe = false;
  ParcourirLiensDeRessource(ARessource, [&](uint32_t, const TypeRelationCours& ALien) {
    // In this lambda true means go on to the next link, and false, returned once a course is
    // found, ends the walk.
    if (ALien.DomaineRelation.EstDisjoint(ADomaine) || ALien.NumeroCours == ACoursAIgnorer) return true;
    const TypeCours* cours = RangeeCours(ALien.NumeroCours);
    // Father courses are passed over even when their state is a placed one, so they never make the
    // answer true.
    if (!cours || cours->ParenteCours == TypeParenteCours::CoursPere || !cEtatsCoursPoses.Contient(cours->Etat) ||
        cours->DomaineCours.EstDisjoint(ADomaine))
      return true;
    // Some place from Place to Place + Duree - 1 lies within the bounds.
    existe = std::max(cours->Place, APremierePlace) <= std::min(cours->Place + cours->Duree - 1, ADernierePlace);
    return !existe;
  });
  return existe;
}

TCardinalDynArray TRequetesCours::ListeProfesseursDeRessourceDansDomaine(uint32_t ARessource,
                                                                         const TypeDomaine& ADomaine) const {
  TCardinalDynArray professeurs;
  const TypeGenresRessources genres{TypeGenreRessource::Professeur};
  ParcourirCoursEtDomainesDeRessource(ARessource, cTousLesEtatsCours,
                                      [&](const TypeCours&, uint32_t ACours, const TypeDomaine& ASemaines) {
                                        // The teacher's link must meet the weeks the resource has
                                        // in this course, not merely the course itself. If the
                                        // resource attends in weeks 1 to 5 and a teacher is linked
                                        // for 6 to 10, that teacher is not listed.
                                        const TypeDomaine domaine = ASemaines * ADomaine;
                                        if (domaine.EstVide()) return;
                                        ParcourirLiensDeCours(ACours, [&](uint32_t, const TypeRelationCours& ALien) {
                                          if (!ALien.DomaineRelation.EstDisjoint(domaine) &&
                                              genres.Contient(GenreDe(ALien.NumeroRessource)))
                                            professeurs.push_back(ALien.NumeroRessource);
                                        });
                                      });
  // The same teacher can come from several courses or several links, hence the sort that leaves
  // each once.
  TrierSansDoublons(professeurs);
  return professeurs;
}

// --- fathers and children -------------------------------------------------------------------

uint32_t TRequetesCours::GetCoursPere(uint32_t ACours) const {
  // A simple course and a father course are their own answer, so callers can pass any of the three
  // kinds; only a child needs the parent table.
  if (FCours.Lire(ACours).ParenteCours != TypeParenteCours::CoursFils) return ACours;
  return FParentes.NumeroCoursPere(ACours);
}

TCardinalDynArray TRequetesCours::ListeCoursFils(uint32_t APere) const {
  TCardinalDynArray fils;
  ParcourirCle(FParentes.IndexPereFils(), CleParentePere(APere), 1,
               [&](uint32_t, const TypeRelationParenteCours& ALien) { fils.push_back(ALien.NumeroCoursFils); });
  return fils;
}

int32_t TRequetesCours::NombreCoursFils(uint32_t APere) const {
  int32_t nombre = 0;
  ParcourirCle(FParentes.IndexPereFils(), CleParentePere(APere), 1,
               [&](uint32_t, const TypeRelationParenteCours&) { ++nombre; });
  return nombre;
}

TCardinalDynArray TRequetesCours::ListeCoursFreres(uint32_t ACours) const {
  // For a father course this gives the course itself, so the result is then all its children; for
  // a child, its father's other children.
  const uint32_t pere = GetCoursPere(ACours);
  if (pere == 0) return {};
  TCardinalDynArray freres = ListeCoursFils(pere);
  std::erase(freres, ACours);
  return freres;
}

TCardinalDynArray TRequetesCours::ListeCoursFilsDansDomaine(uint32_t APere, const TypeEtatsCours& AEtats,
                                                            const TypeDomaine& ADomaine) const {
  TCardinalDynArray fils;
  ParcourirCle(FParentes.IndexPereFils(), CleParentePere(APere), 1,
               [&](uint32_t, const TypeRelationParenteCours& ALien) {
                 const TypeCours* cours = RangeeCours(ALien.NumeroCoursFils);
                 // The test is on the potential weeks, not on the weeks in DomaineCours. A child
                 // whose row is missing is skipped.
                 if (cours && AEtats.Contient(cours->Etat) && !cours->DomainePotentiel.EstDisjoint(ADomaine))
                   fils.push_back(ALien.NumeroCoursFils);
               });
  return fils;
}

TCardinalDynArray TRequetesCours::FiltrerCoursSelonParente(std::span<const uint32_t> ACours,
                                                           const TypeParentesCours& AParentes, bool AAvecFils) const {
  TCardinalDynArray retenus;
  for (uint32_t numero : ACours) {
    const TypeCours* cours = RangeeCours(numero);
    if (!cours) continue;
    if (AParentes.Contient(cours->ParenteCours)) retenus.push_back(numero);
    // Children are added whatever AParentes says, and even if the father itself was not kept. For
    // a father 10 with children 11 and 12, the input {10, 11} with only CoursFils wanted and
    // AAvecFils gives {11, 12}.
    if (cours->ParenteCours == TypeParenteCours::CoursPere && AAvecFils) {
      const TCardinalDynArray fils = ListeCoursFils(numero);
      retenus.insert(retenus.end(), fils.begin(), fils.end());
    }
  }
  // A child may be both in the input and brought in by its father, so duplicates have to go.
  TrierSansDoublons(retenus);
  return retenus;
}

// Compares one field, given as a pointer to member, between the father and each child, and stops
// at the first difference. A father without children gives true, and its row is then not read.
template <class V>
bool TRequetesCours::FilsOntMemeValeurQuePere(uint32_t APere, V TypeCours::*AChamp) const {
  bool memes = true;
  ParcourirCle(FParentes.IndexPereFils(), CleParentePere(APere), 1,
               [&](uint32_t, const TypeRelationParenteCours& ALien) {
                 memes = FCours.Lire(ALien.NumeroCoursFils).*AChamp == FCours.Lire(APere).*AChamp;
                 return memes;
               });
  return memes;
}

bool TRequetesCours::FilsOntMemeDureeQuePere(uint32_t ACours) const {
  const TypeCours& cours = FCours.Lire(ACours);
  // The durations are compared only for a course marked NonEvaluable. For any other course true
  // means nothing was compared, not that the durations agree.
  if (cours.ParenteCours == TypeParenteCours::CoursSimple ||
      !cours.Compactabilite.Contient(TypeGenreCompactabilite::NonEvaluable))
    return true;
  return FilsOntMemeValeurQuePere(GetCoursPere(ACours), &TypeCours::Duree);
}

bool TRequetesCours::FilsOntMemeTypologieQuePere(uint32_t ACours) const {
  const TypeCours& cours = FCours.Lire(ACours);
  // Same shape as the check on durations, but the mark that triggers the comparison is
  // NonCompactable.
  if (cours.ParenteCours == TypeParenteCours::CoursSimple ||
      !cours.Compactabilite.Contient(TypeGenreCompactabilite::NonCompactable))
    return true;
  return FilsOntMemeValeurQuePere(GetCoursPere(ACours), &TypeCours::NumeroTypologie);
}

// Unlike its neighbours this check depends on no mark in Compactabilite: the places are always
// compared when there are children.
bool TRequetesCours::FilsOntMemePlaceQuePere(uint32_t ACours) const {
  return FilsOntMemeValeurQuePere(GetCoursPere(ACours), &TypeCours::Place);
}

bool TRequetesCours::FilsOntMemeMatiereQuePere(uint32_t ACours) const {
  // Tolerates a missing course, answering true, where the checks on duration and typology read the
  // row directly.
  const TypeCours* cours = RangeeCours(ACours);
  if (!cours || !cours->Compactabilite.Contient(TypeGenreCompactabilite::NonEvaluable) ||
      cours->ParenteCours == TypeParenteCours::CoursSimple)
    return true;
  const uint32_t pere = cours->ParenteCours == TypeParenteCours::CoursPere ? ACours : GetCoursPere(ACours);
  if (pere == 0) return true;  // a child without a father: nothing to compare with
  const uint32_t matiere = FCours.Lire(pere).NumeroMatiere;
  bool memes = true;
  ParcourirCle(FParentes.IndexPereFils(), CleParentePere(pere), 1,
               [&](uint32_t, const TypeRelationParenteCours& ALien) {
                 memes = FCours.Lire(ALien.NumeroCoursFils).NumeroMatiere == matiere;
                 return memes;
               });
  return memes;
}

TCardinalDynArray TRequetesCours::ListeDisponibilitesDeCours(uint32_t ACours) const {
  const TypeCours* cours = RangeeCours(ACours);
  // A child course has its father's rows returned in place of its own. A number without a row is
  // used as it stands.
  const uint32_t porteur =
      cours && cours->ParenteCours == TypeParenteCours::CoursFils ? FParentes.NumeroCoursPere(ACours) : ACours;
  return FDisponibilites.IdentsParCours(porteur);
}

// --- dates -------------------------------------------------------------------------------------

TIntervalDatetimeDynArray TRequetesCours::ListeDatesDeCoursAvecRessource(uint32_t ACours, uint32_t ARessource) const {
  TIntervalDatetimeDynArray dates;
  const TypeCours* cours = RangeeCours(ACours);
  if (!cours) return dates;
  std::vector<TDateTime> vues;
  bool abandon = false;
  ParcourirLiensDeRessourceEtCours(ARessource, ACours, [&](uint32_t, const TypeRelationCours& ALien) {
    // A father course or one that is not placed has no dates to give. The state belongs to the
    // course, so the first link settles it: the walk stops and the result is empty.
    if (!cEtatsCoursPoses.Contient(cours->Etat) || cours->ParenteCours == TypeParenteCours::CoursPere) {
      abandon = true;
      return false;
    }
    ITempsGrille& temps = FParametresTemps.Temps();
    const int32_t jour = FParametresTemps.JourKSDePlace(cours->Place);
    // A date needs both the link and the course to hold that week: link weeks 1 to 10 with course
    // weeks 8 to 20 give dates in 8, 9 and 10.
    const TypeDomaine semaines = ALien.DomaineRelation * cours->DomaineCours;
    for (int32_t semaine = 1; semaine <= 52; ++semaine) {
      if (!semaines.Contient(semaine)) continue;
      const TDateTime date = TJourKS::DateDuJourKSEtDeLaSemaineNumero(temps.PremiereDate(), jour, semaine);
      // Two links of the resource to this course may share weeks: {1, 2} and {2, 3} must give
      // three dates, not four. Dates follow the order of the links, then of the weeks, so the list
      // as a whole need not be ascending.
      if (std::find(vues.begin(), vues.end(), date) != vues.end()) continue;
      vues.push_back(date);
      dates.push_back(CreerIntervalleDateTime(date, date));
    }
    return true;
  });
  if (abandon) dates.clear();
  return dates;
}

TIntervalDatetimeDynArray TRequetesCours::ListeDatesDeCoursAvecRessourceDansDomaine(uint32_t ACours,
                                                                                    uint32_t ARessource,
                                                                                    const TypeDomaine& ADomaine) const {
  const TIntervalDatetimeDynArray dates = ListeDatesDeCoursAvecRessource(ACours, ARessource);
  if (dates.empty()) return dates;
  // The weeks are turned into dates from the same first date as the course dates, which is what
  // makes the two lists comparable.
  const TIntervalDatetimeDynArray semaines =
      TMethodesDomaineKS::DomaineEnIntervallesDeDates(FParametresTemps.Temps().PremiereDate(), ADomaine);
  return IntersecterIntervallesDates(dates, semaines);
}

bool TRequetesCours::CoursAvecRessourceDansIntervalles(uint32_t ACours, uint32_t ARessource,
                                                       std::span<const TypeIntervalDateTime> AIntervalles) const {
  // Both ends of an interval are inclusive. Each course date is an interval of zero length, so the
  // test amounts to the date lying between DateDebut and DateFin; a date equal to either end
  // counts. No dates or no intervals gives false.
  for (const TypeIntervalDateTime& date : ListeDatesDeCoursAvecRessource(ACours, ARessource))
    for (const TypeIntervalDateTime& intervalle : AIntervalles)
      if (date.DateDebut <= intervalle.DateFin && intervalle.DateDebut <= date.DateFin) return true;
  return false;
}

KS_CLASSE_DEFINIE(TRequetesCours)

}  // namespace ks
