/*
 * Works out how heavily a room group is used, week by week and place by place, and in which weeks
 * of a course a resource is already taken up. Occupation is built in a table with one counter
 * vector per week, filled from the courses of the group and then of its rooms, and its peak gives
 * the number of simultaneous courses. The coverage query follows parent courses down to their
 * sons, then counts room links or gathers related resources. Links between parts are handled
 * apart, with the weeks in which two days both fall inside a date interval.
 */
#include "model/requetes/RequetesRessourcesCours.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// Adds 1 to ATable for each course of ASalle, in each week and place where it meets the window. It
// does not reset the counters, so successive calls for several rooms add up in the same table.
void TRequetesRessourcesCours::AjouterOccupationSalle(TypeTableOccupation& ATable, uint32_t ASalle,
                                                      const TypeDomaine& ADomaine, int32_t APremierePlace,
                                                      int32_t ADernierePlace,
                                                      std::span<const uint32_t> ACoursAIgnores) const {
  const int32_t nonPlace = FParametresTemps.Temps().GetNonPlace();
  // GetNonPlace is the first number past the valid places: a window with either end at or above it
  // counts nothing.
  if (APremierePlace >= nonPlace || ADernierePlace >= nonPlace) return;
  FRequetesCours.ParcourirCoursEtDomainesDeRessource(
      ASalle, cEtatsCoursPoses, [&](const TypeCours& ACours, uint32_t ANumero, const TypeDomaine& ASemaines) {
        const TypeDomaine semaines = ASemaines * ADomaine;
        if (semaines.EstVide() || std::find(ACoursAIgnores.begin(), ACoursAIgnores.end(), ANumero) != ACoursAIgnores.end())
          return;
        // Both ends are inclusive, hence the - 1. A course at place 10 lasting 4 covers 10 to 13;
        // with a window of 12 to 20, places 12 and 13 are counted.
        const int32_t debut = std::max(ACours.Place, APremierePlace);
        const int32_t fin = std::min(ACours.Place + ACours.Duree - 1, ADernierePlace);
        if (debut > fin) return;
        // Week w is bit w of the set's value.
        for (uint64_t bits = semaines.Valeur(); bits != 0; bits &= bits - 1) {
          // Weeks start at 1 and the table at 0. A value of binary 1010 holds weeks 1 and 3 and
          // touches entries 0 and 2. This relies on bit 0 being unset, as it would give index -1.
          std::vector<int32_t>& compteurs = ATable[std::size_t(std::countr_zero(bits) - 1)];
          // A week that was not sized has an empty vector, so derniere is -1 and nothing is
          // written. The loop below indexes the raw data without any other bound.
          const int32_t derniere = std::min(fin, int32_t(compteurs.size()) - 1);
          int32_t* compteur = compteurs.data();
          for (int32_t place = debut; place <= derniere; ++place) ++compteur[place];
        }
      });
}

bool TRequetesRessourcesCours::RemplirOccupationGroupeDeSalles(uint32_t AGroupe, const TypeDomaine& ADomaine,
                                                               int32_t APremierePlace, int32_t ADernierePlace,
                                                               std::span<const uint32_t> ACoursAIgnores,
                                                               TypeTableOccupation& ATable) const {
  // The table is emptied before the group test, so a false return does not leave counters from an
  // earlier use. clear() keeps the capacity, which spares allocations when the caller reuses the
  // table.
  for (std::vector<int32_t>& compteurs : ATable) compteurs.clear();
  if (!FSalles.EstGroupeDeSalles(AGroupe)) return false;
  const std::size_t placesSemaine = std::size_t(std::max(FParametresTemps.Temps().GetNonPlace(), 0));
  // Must come before the first AjouterOccupationSalle, which writes nothing into an empty vector.
  // Weeks outside ADomaine stay empty, and that is how later code tells them from weeks with no
  // course.
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    if (ADomaine.Contient(semaine)) ATable[std::size_t(semaine - 1)].assign(placesSemaine, 0);
  AjouterOccupationSalle(ATable, AGroupe, ADomaine, APremierePlace, ADernierePlace, ACoursAIgnores);
  // The rooms of the group, walked on the relations' key (Salle, group, Salle).
  TypeRelationRessources cle;
  cle.GenreRessource1 = TypeGenreRessource::Salle;
  cle.NumeroRessource1 = AGroupe;
  cle.GenreRessource2 = TypeGenreRessource::Salle;
  ParcourirCle(FRelations.Index(0), cle, 3, [&](uint32_t, const TypeRelationRessources& ARelation) {
    // The group's own courses were added just above; a row from the group to itself would count
    // them a second time.
    if (ARelation.NumeroRessource2 != AGroupe)
      AjouterOccupationSalle(ATable, ARelation.NumeroRessource2, ADomaine, APremierePlace, ADernierePlace,
                             ACoursAIgnores);
  });
  return true;
}

// The peak of the table, not a sum: courses at places 10 to 13 and 12 to 15 of one week give 1, 1,
// 2, 2, 1, 1 and the answer 2. A course placed in two rooms of the group counts twice, once for
// each room.
int32_t TRequetesRessourcesCours::NombreMaxCoursDansGroupeDeSalles(uint32_t AGroupe, const TypeDomaine& ADomaine,
                                                                   int32_t APremierePlace, int32_t ADernierePlace,
                                                                   std::span<const uint32_t> ACoursAIgnores) const {
  const int32_t nonPlace = FParametresTemps.Temps().GetNonPlace();
  if (APremierePlace >= nonPlace || ADernierePlace >= nonPlace) return 0;
  TypeTableOccupation table;
  if (!RemplirOccupationGroupeDeSalles(AGroupe, ADomaine, APremierePlace, ADernierePlace, ACoursAIgnores, table))
    return 0;
  int32_t maximum = 0;
  for (int32_t semaine = 1; semaine <= 52; ++semaine) {
    if (!ADomaine.Contient(semaine)) continue;
    const std::vector<int32_t>& compteurs = table[std::size_t(semaine - 1)];
    for (int32_t place = std::max(APremierePlace, 0); place <= ADernierePlace && place < int32_t(compteurs.size());
         ++place)
      maximum = std::max(maximum, compteurs[std::size_t(place)]);
  }
  return maximum;
}

TypeCompteurSemaines TRequetesRessourcesCours::NombreLiensGroupeDeSallesParSemaine(uint32_t AGroupe, uint32_t ACours,
                                                                                   uint32_t ALienAIgnorer,
                                                                                   bool AAvecSalles) const {
  TypeCompteurSemaines compteurs{};
  if (!FSalles.EstGroupeDeSalles(AGroupe)) return compteurs;
  auto compter = [&](uint32_t ANumero, const TypeRelationCours& ALien) {
    // Lets a caller that is changing a link count the others as if that link were absent.
    if (ANumero == ALienAIgnorer) return;
    for (int32_t semaine = 1; semaine <= 52; ++semaine)
      if (ALien.DomaineRelation.Contient(semaine)) ++compteurs[std::size_t(semaine - 1)];
  };
  // Links to the group itself are counted in both modes; AAvecSalles adds the links to its
  // individual rooms. A link adds 1 to each week of its own domain.
  FRequetesCours.ParcourirLiensDeRessourceEtCours(AGroupe, ACours, compter);
  if (AAvecSalles)
    for (uint32_t salle : FSalles.ListeSallesDuGroupe(AGroupe))
      FRequetesCours.ParcourirLiensDeRessourceEtCours(salle, ACours, compter);
  return compteurs;
}

void TRequetesRessourcesCours::DomainesRessourceDejaDansCours(uint32_t ARessource, uint32_t ACours,
                                                              uint32_t ALienAIgnorer, TypeDomaine& ACouvert,
                                                              TypeDomaine& ALie) const {
  ACouvert.Vider();
  ALie.Vider();
  const TypeCours* cours = FRequetesCours.RangeeCours(ACours);
  // A parent course answers with the union over its sons, and its own links are not read. The
  // locals are needed because each call empties its two outputs: passing ACouvert and ALie down
  // would lose the weeks of the previous sons.
  if (cours && cours->ParenteCours == TypeParenteCours::CoursPere) {
    for (uint32_t fils : FRequetesCours.ListeCoursFils(ACours)) {
      TypeDomaine couvert, lie;
      DomainesRessourceDejaDansCours(ARessource, fils, ALienAIgnorer, couvert, lie);
      ACouvert.AjouterDomaine(couvert);
      ALie.AjouterDomaine(lie);
    }
    return;
  }
  // Set before the resource is looked up, so ALie is filled even if the resource row is missing.
  // ALienAIgnorer has no effect on it.
  ALie = FLiens.DomaineParCoursEtRessource(ACours, ARessource);
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource) return;
  // A room is judged through its group, because a link to the group may take up any of its rooms.
  // A room without a group gives 0 and goes on to the general case below.
  const uint32_t groupe = TRequetesSalles::EstGroupeDeSallesArticle(*ressource) ? ARessource
                          : ressource->Genre == TypeGenreRessource::Salle       ? FSalles.GetGroupeDeSalles(ARessource)
                                                                                : 0;
  if (groupe != 0) {
    const TypeCompteurSemaines liens = NombreLiensGroupeDeSallesParSemaine(groupe, ACours, ALienAIgnorer, true);
    const int32_t salles = FSalles.GetNombreSalles(groupe);
    // A week is covered once its links number the rooms of the group: with 3 rooms, 2 links leave
    // a room free and 3 leave none.
    for (int32_t semaine = 1; semaine <= 52; ++semaine)
      if (liens[std::size_t(semaine - 1)] == salles) ACouvert.AjouterSemaine(semaine);
    return;
  }
  // The related resources: the parts of a class, the class of a part, and
  // for a group those of each of its components.
  TCardinalDynArray reliees{ARessource};
  auto ajouterReliees = [&](uint32_t AMembre) {
    switch (FRequetesCours.GenreDe(AMembre)) {
      case TypeGenreRessource::Classe:
        for (uint32_t partie : FClasses.ListeTDEtOptionsDeClasse(AMembre)) reliees.push_back(partie);
        break;
      case TypeGenreRessource::TD:
      case TypeGenreRessource::Option: reliees.push_back(FRequetesRessources.GetRessourceDeRattachement(AMembre)); break;
      default: break;
    }
  };
  if (ressource->Genre == TypeGenreRessource::Groupe) {
    for (uint32_t composante : FRequetesRessources.ListeComposantesDeRessource(ARessource))
      ajouterReliees(composante);
  } else {
    ajouterReliees(ARessource);
  }
  TrierSansDoublons(reliees);
  // The resource of the ignored link is withdrawn, and if it is a group its components as well, so
  // that they do not block the link being changed. This must follow the gathering above, which
  // would otherwise put them back. ArticleExiste guards Lire, which raises on a missing row.
  if (ALienAIgnorer != 0 && FLiens.ArticleExiste(ALienAIgnorer)) {
    const uint32_t ignoree = FLiens.Lire(ALienAIgnorer).NumeroRessource;
    std::erase(reliees, ignoree);
    if (FRequetesCours.GenreDe(ignoree) == TypeGenreRessource::Groupe)
      for (uint32_t composante : FRequetesRessources.ListeComposantesDeRessource(ignoree))
        std::erase(reliees, composante);
  }
  // A part attached to no class has put a 0 in the list, which names no resource and is skipped.
  for (uint32_t membre : reliees)
    if (membre != 0) ACouvert.AjouterDomaine(FLiens.DomaineParCoursEtRessource(ACours, membre));
}

TypeDomaine TRequetesRessourcesCours::DomaineRessourceDejaDansCours(uint32_t ARessource, uint32_t ACours,
                                                                    uint32_t ALienAIgnorer) const {
  TypeDomaine couvert, lie;
  DomainesRessourceDejaDansCours(ARessource, ACours, ALienAIgnorer, couvert, lie);
  return couvert;
}

// --- links between parts ----------------------------------------------------------------------

TypeDomaine TRequetesLiensPartie::DomaineDesJoursDansIntervalles(std::span<const TypeIntervalDateTime> AIntervalles,
                                                                 int32_t AJour1, int32_t AJour2) const {
  if (AIntervalles.empty()) return cDomaineVide;
  // The two days of week k + 1 are those of week 1 plus 7k days: the dates
  // TJourKS::DateDuJourKSEtDeLaSemaineNumero gives, to the bit. Both lie in
  // an interval [d, f] for the k from the first whose earlier date is at
  // least d to the last whose later date is at most f: each interval gives
  // its run of weeks at once (the engine asks this for every linked cousin
  // of every course it evaluates). The estimates are corrected on the
  // exact dates.
  const TDateTime premiere = FParametresTemps.Temps().PremiereDate();
  // TJourKS::DateDuJourKSDeLaMemeSemaineQueDate for both days, the first date's day read once.
  const int32_t jourPremiere = TJourKS::JourKSDuJourDeDate(premiere);
  const double debut1 = double(premiere) + double(AJour1 - jourPremiere);
  const double debut2 = double(premiere) + double(AJour2 - jourPremiere);
  // The two days may come in either order, so the earlier one is tested against the start of the
  // interval and the later one against its end.
  const double tot = std::min(debut1, debut2), tard = std::max(debut1, debut2);
  TypeDomaine domaine;
  for (const TypeIntervalDateTime& intervalle : AIntervalles) {
    const double d = double(intervalle.DateDebut), f = double(intervalle.DateFin);
    // Written as a negation so that a NaN bound is rejected as well as a reversed interval.
    if (!(d <= f)) continue;
    // With tot 100 and d 115, the estimate is ceil(15 / 7) - 1 = 2; day 114 is too early, so
    // premier becomes 3. Starting one week low lets the loop correct upwards. 52 means that no
    // week fits.
    int32_t premier = int32_t(std::clamp(std::ceil((d - tot) / 7.0) - 1.0, 0.0, 52.0));
    while (premier < 52 && tot + 7.0 * double(premier) < d) ++premier;
    // The same from the other side: with tard 102 and f 130 the estimate is 5, day 137 is too late
    // and dernier becomes 4. With premier 3, weeks 4 and 5 are added. -1 leaves the next loop
    // empty.
    int32_t dernier = int32_t(std::clamp(std::floor((f - tard) / 7.0) + 1.0, -1.0, 51.0));
    while (dernier >= 0 && tard + 7.0 * double(dernier) > f) --dernier;
    for (int32_t k = premier; k <= dernier; ++k) domaine.AjouterSemaine(k + 1);
  }
  return domaine;
}

bool TRequetesLiensPartie::LienEntreClassesDifferentes(uint32_t ALien) const {
  const TypeLiensPartie& lien = FLiensPartie.Lire(ALien);
  // Two parts of one class share the same attachment and give false. So do two resources that both
  // answer 0. FRessources is here the object answering the resource queries, whereas in the
  // methods above that name is the table.
  return FRessources.GetRessourceDeRattachement(lien.NumeroRessource1) !=
         FRessources.GetRessourceDeRattachement(lien.NumeroRessource2);
}

KS_CLASSE_DEFINIE(TRequetesRessourcesCours)
KS_CLASSE_DEFINIE(TRequetesLiensPartie)

}  // namespace ks
