/*
 * Classifies a requested change in the number of rooms, from direct checks on the room down to
 * walks over the courses linked to a group. AnalyserModificationNombreSalles makes the asked
 * resource current under a cursor guard, and the course walks start from that cursor, so it must
 * be set before they run. During a walk the course and link cursors designate the pair being
 * visited. Two measures decide whether a group may shrink: the links of one course that share a
 * week, and the links that meet at one place in one week.
 */
#include "placement/ressources/AnalyseSalles.h"

#include <algorithm>
#include <array>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "placement/grilles/TablesParPlace.h"
#include "placement/moteur/GardeCurseur.h"
#include "placement/moteur/Semaines.h"

namespace ks {

namespace {

uint32_t RessourceCourante(TBaseXiKS& ABaseXi) {
  return ABaseXi.XiRessource()->GestionCourant()->NumeroArticleCourant();
}
uint32_t LienCourant(TBaseXiKS& ABaseXi) {
  return ABaseXi.XiRelationCours()->GestionCourant()->NumeroArticleCourant();
}
uint32_t CoursCourant(TBaseXiKS& ABaseXi) { return ABaseXi.XiCours()->GestionCourant()->NumeroArticleCourant(); }

// For each week, how many of the given week sets hold it; the largest count.
int32_t MaxParSemaine(const std::vector<TypeDomaine>& ADomaines) {
  // The week number is the index itself, so slot 0 stays unused. With the sets {1, 2}, {2, 3} and
  // {2}, week 2 reaches 3 and that is the answer; no set, or only empty ones, gives 0.
  int32_t compte[53] = {};  // weeks 1 to 52
  int32_t max = 0;
  for (const TypeDomaine& d : ADomaines)
    ParcourirSemaines(d, [&](int32_t s) { max = std::max(max, ++compte[s]); });
  return max;
}

// Only the measures by place filter on this; the count of links per course does not, so a course
// still to be placed weighs there too.
bool CoursPoseNonPere(const TypeCours& ACours) {
  return cEtatsCoursPoses.Contient(ACours.Etat) && ACours.ParenteCours != TypeParenteCours::CoursPere;
}

}  // namespace

int32_t NombreRattachementsSimultanes(TBaseXiKS& ABaseXi, uint32_t ACours, uint32_t AGroupe) {
  std::vector<TypeDomaine> semaines;
  TypeRelationCours cle;
  cle.NumeroRessource = AGroupe;
  cle.NumeroCours = ACours;
  // The match covers the first two key fields, resource then course. Links on weeks 1 to 10 and 11
  // to 20 give 1, while 1 to 10 and 10 to 20 give 2 because of week 10.
  ParcourirCle(ABaseXi.XiRelationCours()->IndexRessourceCours(), cle, 2,
               [&](uint32_t, const TypeRelationCours& ALien) { semaines.push_back(ALien.DomaineRelation); });
  return MaxParSemaine(semaines);
}

int32_t NombreMaxRattachementsDuGroupe(TBaseXiKS& ABaseXi) {
  const uint32_t groupe = RessourceCourante(ABaseXi);
  int32_t max = 0;
  ParcourirCoursDeRessourceCourante(
      ABaseXi,
      [&](TBaseXiKS& b) {
        // A course with several links may come up again for each of them; recounting it leaves the
        // maximum unchanged.
        max = std::max(max, NombreRattachementsSimultanes(b, CoursCourant(b), groupe));
        return false;
      },
      cDomaineVide, true, true);
  return max;
}

bool GroupeUtiliseSimultanement(TBaseXiKS& ABaseXi) {
  // For each place of the week, the union of the weeks already taken by the links visited so far.
  TTableauDomaine occupees(uint32_t(ABaseXi.ParametresTemps()->GetNbPlacesSemaine()));
  return ParcourirCoursDeRessourceCourante(
      ABaseXi,
      [&](TBaseXiKS& b) {
        const TypeCours& cours = b.XiCours()->Lire(CoursCourant(b));
        if (!CoursPoseNonPere(cours)) return false;
        // The link counts only in the weeks it shares with its course.
        const TypeDomaine w = cours.DomaineCours * b.XiRelationCours()->Lire(LienCourant(b)).DomaineRelation;
        if (w.EstVide()) return false;
        for (int32_t place = cours.Place; place < cours.Place + cours.Duree; ++place) {
          if (place < 0 || place >= occupees.NombreIndices()) continue;
          // The test comes before the union, or each link would collide with itself. Two links of
          // one course in a common week collide as well, so the answer means two different courses
          // only once the maximum per course is known to be 1.
          if (!occupees.GetDomaine(place).EstDisjoint(w)) return true;
          occupees.SetDomaine(place, occupees.GetDomaine(place) + w);
        }
        return false;
      },
      cDomaineVide, true, true);
}

int32_t NombreMinimalSallesDuGroupe(TBaseXiKS& ABaseXi, uint32_t AGroupe) {
  TXiRessource& ressources = *ABaseXi.XiRessource();
  TGardeCurseur garde(ressources);
  if (!ressources.GestionCourant()->Acceder(AGroupe)) return 0;
  const int32_t nbPlaces = ABaseXi.ParametresTemps()->GetNbPlacesSemaine();
  // Clamped before the conversion, since a negative count would become a huge unsigned size.
  std::vector<std::array<int32_t, 52>> parPlace(std::size_t(std::max(nbPlaces, 0)));
  int32_t minimum = 0;
  ParcourirCoursDeRessourceCourante(
      ABaseXi,
      [&](TBaseXiKS& b) {
        const uint32_t numero = CoursCourant(b);
        // Taken before the filter on placed courses: a course without a place still needs all its
        // links served at once.
        minimum = std::max(minimum, NombreRattachementsSimultanes(b, numero, AGroupe));
        const TypeCours& cours = b.XiCours()->Lire(numero);
        if (!CoursPoseNonPere(cours)) return false;
        const TypeDomaine w = cours.DomaineCours * b.XiRelationCours()->Lire(LienCourant(b)).DomaineRelation;
        for (int32_t place = std::max(cours.Place, 0); place < std::min(cours.Place + cours.Duree, nbPlaces); ++place)
          ParcourirSemaines(w, [&](int32_t s) {
            // Weeks 1 to 52 map to columns 0 to 51. Three links meeting at one place in week 12
            // bring that cell to 3, whether they come from one course or from three.
            int32_t& n = parPlace[std::size_t(place)][std::size_t(s - 1)];
            minimum = std::max(minimum, ++n);
          });
        return false;
      },
      cDomaineVide, true, true);
  return minimum;
}

TypeAnalyseNombreSalles AnalyserModificationNombreSalles(TBaseXiKS& ABaseXi, uint32_t ASalle, int32_t ANombre) {
  using A = TypeAnalyseNombreSalles;
  TXiRessource& ressources = *ABaseXi.XiRessource();
  // Puts the resource cursor back on every return below, while the walks rely on the position set
  // by the next line.
  TGardeCurseur garde(ressources);
  if (!ressources.GestionCourant()->Acceder(ASalle)) return A::ANS_PasUneSalle;
  const TypeRessource& salle = ressources.Lire(ASalle);
  if (salle.Genre != TypeGenreRessource::Salle) return A::ANS_PasUneSalle;
  const bool groupe = TRequetesSalles::EstGroupeDeSallesArticle(salle);
  const int32_t actuel = salle.NombreSalles;
  if (!groupe && ANombre >= 2) {
    // Membership of a group is tested first, so a room that also has logisticians gets the refusal
    // and not the answer about them.
    if (ABaseXi.Requetes().Salles->GetGroupeDeSalles(ASalle) != 0) return A::ANS_SalleDansUnGroupe;
    if (!ABaseXi.XiRelationLogisticienSalle()->NumerosLogisticiensDeSalle(ASalle).empty())
      return A::ANS_SalleAvecLogisticiens;
    return A::ANS_SalleDevientGroupe;
  }
  if (groupe && ANombre > actuel) return A::ANS_GroupeAgrandi;
  // Past this line the resource is a group and ANombre is below its present number.
  if (!groupe || ANombre == actuel) return A::ANS_GenreInchange;
  if (ANombre <= 1) {
    if (NombreComposantesRessourceCourante(ABaseXi) >= 1) return A::ANS_GroupeAvecSalles;
    // 0 means that no course uses the group in any week, so the search for a clash can be skipped.
    const int32_t max = NombreMaxRattachementsDuGroupe(ABaseXi);
    if (max == 0) return A::ANS_GroupeDevientSalle;
    if (max == 1) return GroupeUtiliseSimultanement(ABaseXi) ? A::ANS_UtiliseSimultanement : A::ANS_GroupeDevientSalle;
    return A::ANS_PlusieursSallesParCours;
  }
  return ANombre < NombreMinimalSallesDuGroupe(ABaseXi, ASalle) ? A::ANS_TropPeuDeSalles : A::ANS_GroupeReduit;
}

}  // namespace ks
