#include "model/requetes/RequetesRessourcesCours.h"

#include <algorithm>
#include <bit>

#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

void TRequetesRessourcesCours::AjouterOccupationSalle(TypeTableOccupation& ATable, uint32_t ASalle,
                                                      const TypeDomaine& ADomaine, int32_t APremierePlace,
                                                      int32_t ADernierePlace,
                                                      std::span<const uint32_t> ACoursAIgnores) const {
  const int32_t nonPlace = FParametresTemps.Temps().GetNonPlace();
  if (APremierePlace >= nonPlace || ADernierePlace >= nonPlace) return;
  FRequetesCours.ParcourirCoursEtDomainesDeRessource(
      ASalle, cEtatsCoursPoses, [&](const TypeCours& ACours, uint32_t ANumero, const TypeDomaine& ASemaines) {
        const TypeDomaine semaines = ASemaines * ADomaine;
        if (semaines.EstVide() || std::find(ACoursAIgnores.begin(), ACoursAIgnores.end(), ANumero) != ACoursAIgnores.end())
          return;
        const int32_t debut = std::max(ACours.Place, APremierePlace);
        const int32_t fin = std::min(ACours.Place + ACours.Duree - 1, ADernierePlace);
        if (debut > fin) return;
        // Week w is bit w of the set's value.
        for (uint64_t bits = semaines.Valeur(); bits != 0; bits &= bits - 1) {
          std::vector<int32_t>& compteurs = ATable[std::size_t(std::countr_zero(bits) - 1)];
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
  for (std::vector<int32_t>& compteurs : ATable) compteurs.clear();
  if (!FSalles.EstGroupeDeSalles(AGroupe)) return false;
  const std::size_t placesSemaine = std::size_t(std::max(FParametresTemps.Temps().GetNonPlace(), 0));
  for (int32_t semaine = 1; semaine <= 52; ++semaine)
    if (ADomaine.Contient(semaine)) ATable[std::size_t(semaine - 1)].assign(placesSemaine, 0);
  AjouterOccupationSalle(ATable, AGroupe, ADomaine, APremierePlace, ADernierePlace, ACoursAIgnores);
  // The rooms of the group, walked on the relations' key (Salle, group, Salle).
  TypeRelationRessources cle;
  cle.GenreRessource1 = TypeGenreRessource::Salle;
  cle.NumeroRessource1 = AGroupe;
  cle.GenreRessource2 = TypeGenreRessource::Salle;
  ParcourirCle(FRelations.Index(0), cle, 3, [&](uint32_t, const TypeRelationRessources& ARelation) {
    if (ARelation.NumeroRessource2 != AGroupe)
      AjouterOccupationSalle(ATable, ARelation.NumeroRessource2, ADomaine, APremierePlace, ADernierePlace,
                             ACoursAIgnores);
  });
  return true;
}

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
    if (ANumero == ALienAIgnorer) return;
    for (int32_t semaine = 1; semaine <= 52; ++semaine)
      if (ALien.DomaineRelation.Contient(semaine)) ++compteurs[std::size_t(semaine - 1)];
  };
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
  if (cours && cours->ParenteCours == TypeParenteCours::CoursPere) {
    for (uint32_t fils : FRequetesCours.ListeCoursFils(ACours)) {
      TypeDomaine couvert, lie;
      DomainesRessourceDejaDansCours(ARessource, fils, ALienAIgnorer, couvert, lie);
      ACouvert.AjouterDomaine(couvert);
      ALie.AjouterDomaine(lie);
    }
    return;
  }
  ALie = FLiens.DomaineParCoursEtRessource(ACours, ARessource);
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource) return;
  const uint32_t groupe = TRequetesSalles::EstGroupeDeSallesArticle(*ressource) ? ARessource
                          : ressource->Genre == TypeGenreRessource::Salle       ? FSalles.GetGroupeDeSalles(ARessource)
                                                                                : 0;
  if (groupe != 0) {
    const TypeCompteurSemaines liens = NombreLiensGroupeDeSallesParSemaine(groupe, ACours, ALienAIgnorer, true);
    const int32_t salles = FSalles.GetNombreSalles(groupe);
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
  if (ALienAIgnorer != 0 && FLiens.ArticleExiste(ALienAIgnorer)) {
    const uint32_t ignoree = FLiens.Lire(ALienAIgnorer).NumeroRessource;
    std::erase(reliees, ignoree);
    if (FRequetesCours.GenreDe(ignoree) == TypeGenreRessource::Groupe)
      for (uint32_t composante : FRequetesRessources.ListeComposantesDeRessource(ignoree))
        std::erase(reliees, composante);
  }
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
  const TDateTime premiere = FParametresTemps.Temps().PremiereDate();
  TypeDomaine domaine;
  for (int32_t semaine = 1; semaine <= 52; ++semaine) {
    const TDateTime date1 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, AJour1, semaine);
    const TDateTime date2 = TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, AJour2, semaine);
    for (const TypeIntervalDateTime& intervalle : AIntervalles)
      if (DateDansIntervalle(intervalle, date1) && DateDansIntervalle(intervalle, date2)) {
        domaine.AjouterSemaine(semaine);
        break;
      }
  }
  return domaine;
}

bool TRequetesLiensPartie::LienEntreClassesDifferentes(uint32_t ALien) const {
  const TypeLiensPartie& lien = FLiensPartie.Lire(ALien);
  return FRessources.GetRessourceDeRattachement(lien.NumeroRessource1) !=
         FRessources.GetRessourceDeRattachement(lien.NumeroRessource2);
}

KS_CLASSE_DEFINIE(TRequetesRessourcesCours)
KS_CLASSE_DEFINIE(TRequetesLiensPartie)

}  // namespace ks
