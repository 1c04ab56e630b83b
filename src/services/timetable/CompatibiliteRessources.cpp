#include "services/timetable/CompatibiliteRessources.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/calendrier/MethodesDomaine.h"
#include "model/calendrier/Calendrier.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Programme.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/moteur/GardeCurseur.h"

namespace ks {

namespace {

// One placed course of a resource: its place, its duration and the weeks it
// holds the resource (its placed weeks met with the link's and the asked weeks).
struct TCoursPlaceCompatibilite {
  uint32_t Cours;
  int32_t Place;
  int32_t Duree;
  TypeDomaine Semaines;
};

// The placed courses of ARessource on the weeks AW, in link-index order
// (a course held by several links, as a room group is, once per link). The
// links are walked along the index by resource, whose first key field is
// the resource: the key test is that field's equality, not a comparison
// through the index's field comparers. Each link's course row is looked up
// in line (no call in the walk's loop).
void CoursPlacesCompatibilite(TBaseXiKS& ABase, uint32_t ARessource, const TypeDomaine& AW, int32_t ANonPlace,
                              std::vector<TCoursPlaceCompatibilite>& ACours) {
  ACours.clear();
  const TXiCours& cours = *ABase.XiCours();
  TypeRelationCours cle;
  cle.NumeroRessource = ARessource;
  ABase.XiRelationCours()->IndexRessourceCours()->ParcourirCle(
      &cle, 1,
      [&](const void* ARecord) { return static_cast<const TypeRelationCours*>(ARecord)->NumeroRessource == ARessource; },
      [&](uint32_t, const void* ARecord) {
        const TypeRelationCours& lien = *static_cast<const TypeRelationCours*>(ARecord);
        const auto* c = static_cast<const TypeCours*>(cours.DonneesArticleEnLigne(lien.NumeroCours));
        if (!c || c->Place < 0 || c->Place >= ANonPlace || c->Duree <= 0) return true;
        const TypeDomaine semaines = c->DomaineCours * lien.DomaineRelation * AW;
        if (!semaines.EstVide()) ACours.push_back({lien.NumeroCours, c->Place, c->Duree, semaines});
        return true;
      });
}

// The arrays one clash test fills, kept from one test to the next so that a
// test allocates nothing once they have grown (each test starts them anew;
// a test never calls another). What they keep is a resource's placed
// courses, a few words each.
struct TTravailConflit {
  std::vector<TCoursPlaceCompatibilite> CoursA, CoursB;
  std::vector<TypeDomaine> Occupees;
  std::vector<uint32_t> Debut, Remplis;
  std::vector<const TCoursPlaceCompatibilite*> ParPlace;
};

// The courses of AB per place, in one array (those of place p from
// ADebut[p] to ADebut[p + 1]): counted per place, then filled.
void CoursDeBParPlace(const std::vector<TCoursPlaceCompatibilite>& AB, int32_t ANonPlace, TTravailConflit& ATravail) {
  const std::size_t places = static_cast<std::size_t>(ANonPlace);
  std::vector<uint32_t>& debut = ATravail.Debut;
  debut.assign(places + 1, 0);
  for (const TCoursPlaceCompatibilite& b : AB)
    for (int32_t p = b.Place, fin = std::min(ANonPlace, b.Place + b.Duree); p < fin; ++p) ++debut[std::size_t(p) + 1];
  for (std::size_t p = 0; p < places; ++p) debut[p + 1] += debut[p];
  std::vector<uint32_t>& remplis = ATravail.Remplis;
  remplis.assign(debut.begin(), debut.end() - 1);
  std::vector<const TCoursPlaceCompatibilite*>& parPlace = ATravail.ParPlace;
  parPlace.resize(debut[places]);
  for (const TCoursPlaceCompatibilite& b : AB)
    for (int32_t p = b.Place, fin = std::min(ANonPlace, b.Place + b.Duree); p < fin; ++p)
      parPlace[remplis[std::size_t(p)]++] = &b;
}

// Whether a placed course of AA clashes with a placed course of AB on AW.
// A mended fault: the rule first written for this test looks, for each
// placed course of AA, for a course of AB that starts within it (its place
// in [place, place + duration - 1]) and misses a course of AB that starts
// before it and still runs into it, a real clash of the two timetables.
// Here every place either course occupies counts, whichever starts first.
bool ConflitEmploisDuTemps(TBaseXiKS& ABase, uint32_t AA, uint32_t AB, const TypeDomaine& AW) {
  ITempsGrille* temps = ABase.ParametresTemps();
  if (!temps || AW.EstVide()) return false;
  const int32_t nonPlace = temps->GetNonPlace();
  if (nonPlace <= 0) return false;
  thread_local TTravailConflit travail;
  std::vector<TCoursPlaceCompatibilite>& coursA = travail.CoursA;
  std::vector<TCoursPlaceCompatibilite>& coursB = travail.CoursB;
  CoursPlacesCompatibilite(ABase, AA, AW, nonPlace, coursA);
  if (coursA.empty()) return false;
  CoursPlacesCompatibilite(ABase, AB, AW, nonPlace, coursB);
  if (coursB.empty()) return false;
  // Per place, the weeks every course of B occupies it: a place's test is
  // one meet of masks. Only when a course of A meets them are the courses
  // of B there looked at (to leave out a course both resources attend),
  // through the courses per place, made at the first such meet.
  std::vector<TypeDomaine>& occupees = travail.Occupees;
  occupees.assign(std::size_t(nonPlace), TypeDomaine());
  for (const TCoursPlaceCompatibilite& b : coursB)
    for (int32_t p = b.Place, fin = std::min(nonPlace, b.Place + b.Duree); p < fin; ++p)
      occupees[std::size_t(p)].AjouterDomaine(b.Semaines);
  bool parPlaceFait = false;
  for (const TCoursPlaceCompatibilite& a : coursA) {
    for (int32_t p = a.Place, fin = std::min(nonPlace, a.Place + a.Duree); p < fin; ++p) {
      if (occupees[std::size_t(p)].EstDisjoint(a.Semaines)) continue;
      if (!parPlaceFait) {
        CoursDeBParPlace(coursB, nonPlace, travail);
        parPlaceFait = true;
      }
      for (uint32_t i = travail.Debut[std::size_t(p)]; i < travail.Debut[std::size_t(p) + 1]; ++i) {
        const TCoursPlaceCompatibilite& b = *travail.ParPlace[i];
        if (b.Cours != a.Cours && !b.Semaines.EstDisjoint(a.Semaines)) return true;
      }
    }
  }
  return false;
}

// The weeks between two dates (0: the year's first, resp. last, date).
TypeDomaine SemainesEntreDates(TBaseXiKS& ABase, TDateTime ADateDebut, TDateTime ADateFin) {
  ITempsGrille* temps = ABase.ParametresTemps();
  if (!temps) return {};
  const TDateTime premiere = temps->PremiereDate();
  const TDateTime derniere =
      TJourKS::DateDuJourKSEtDeLaSemaineNumero(premiere, temps->JoursOuvres().RecupererLeDernierJour(), 52);
  const TDateTime debut = double(ADateDebut) == 0 ? premiere : ADateDebut;
  const TDateTime fin = double(ADateFin) == 0 ? derniere : ADateFin;
  return TMethodesDomaine::CreerDepuisDates(debut, fin, premiere);
}

bool EstPartieCompatibilite(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::TD || AGenre == TypeGenreRessource::Option;
}

}  // namespace

TCardinalDynArray TDocumentJoint::ListeDocumentsJointsDeRessource(TBaseXiKS& ABase, uint32_t ARessource) {
  TCardinalDynArray resultat;
  TypeDocumentJoint cle;
  cle.NumeroRessource = ARessource;
  ParcourirCle(ABase.XiDocumentJoint()->Index(0), cle, 1,
               [&](uint32_t ANumero, const TypeDocumentJoint&) { resultat.push_back(ANumero); });
  return resultat;
}

TCardinalDynArray ListeProgrammesDeRessource(TBaseXiKS& ABase, uint32_t ARessource, bool AProfesseur) {
  TCardinalDynArray resultat;
  const TypeRessource* ressource = RangeeOuNil(*ABase.XiRessource(), ARessource);
  if (!ressource || (ressource->Genre == TypeGenreRessource::Professeur) != AProfesseur) return resultat;
  TypeRelationProgrammeRessource cle;
  cle.NumeroRessource = ARessource;
  // The index runs by resource then programme: equal programmes are adjacent.
  ParcourirCle(ABase.XiRelationProgrammeRessource()->Index(1), cle, 1,
               [&](uint32_t, const TypeRelationProgrammeRessource& ALien) {
                 if (resultat.empty() || resultat.back() != ALien.NumeroProgramme)
                   resultat.push_back(ALien.NumeroProgramme);
               });
  std::sort(resultat.begin(), resultat.end());
  resultat.erase(std::unique(resultat.begin(), resultat.end()), resultat.end());
  return resultat;
}

bool ParcourirDisponibilitesRessourceCourante(TBaseXiKS& ABase, TFonctionParcoursCours AFonction, void* AData,
                                              const TypeDomaine& ADomaine, bool ATout, TypeGenreDisponibilite AGenre) {
  TXiRessource& ressources = *ABase.XiRessource();
  TXiDisponibiliteRessource& disponibilites = *ABase.XiDisponibiliteRessource();
  const uint32_t ressource = ressources.GestionCourant()->NumeroArticleCourant();
  if (ressource == 0 || !ressources.ArticleExiste(ressource)) return false;
  const TCardinalDynArray rangees = disponibilites.IdentsParRessourceEtGenre(ressource, AGenre);
  const TGardeCurseur gardeDisponibilites(disponibilites), gardeRessource(ressources);
  for (const uint32_t numero : rangees) {
    const auto* d = static_cast<const TypeDisponibiliteRessource*>(disponibilites.DonneesArticleEnLigne(numero));
    if (!d || d->NumeroRessource != ressource || d->Genre != AGenre) continue;
    if (!ATout && d->DomaineDisponibilite.EstDisjoint(ADomaine)) continue;
    disponibilites.GestionCourant()->Acceder(numero);
    const bool fin = AFonction(ABase, AData);
    disponibilites.GestionCourant()->Acceder(gardeDisponibilites.NumeroInitial());
    if (ressources.GestionCourant()->NumeroArticleCourant() != ressource) ressources.GestionCourant()->Acceder(ressource);
    if (fin) return true;
  }
  return false;
}

bool EmploisDuTempsCompatibles(TBaseXiKS& ABase, uint32_t ARessource1, uint32_t ARessource2, TDateTime ADateFin,
                               TDateTime ADateDebut, bool ARattachements) {
  if (!RangeeOuNil(*ABase.XiRessource(), ARessource1)) return false;
  const TypeDomaine semaines = SemainesEntreDates(ABase, ADateDebut, ADateFin);
  bool compatibles = !ConflitEmploisDuTemps(ABase, ARessource1, ARessource2, semaines);
  if (compatibles && ARattachements) {
    const TRequetesRessources& requetes = *ABase.Requetes().Ressources;
    const uint32_t rattachement1 = requetes.GetRessourceDeRattachement(ARessource1);
    const uint32_t rattachement2 = requetes.GetRessourceDeRattachement(ARessource2);
    if (rattachement1 != rattachement2) {
      compatibles = !ConflitEmploisDuTemps(ABase, rattachement1, ARessource2, semaines);
      if (compatibles) compatibles = !ConflitEmploisDuTemps(ABase, rattachement2, ARessource1, semaines);
    }
  }
  return compatibles;
}

bool CoursCompatiblesAvecIndisponibilites(TBaseXiKS& ABase, uint32_t ARessourceIndispos, uint32_t ARessourceCours) {
  if (!RangeeOuNil(*ABase.XiRessource(), ARessourceCours)) return false;
  ITempsGrille* temps = ABase.ParametresTemps();
  if (!temps) return true;
  uint32_t indispos = ARessourceIndispos;
  if (const TypeRessource* r = RangeeOuNil(*ABase.XiRessource(), ARessourceIndispos);
      r && EstPartieCompatibilite(r->Genre))
    indispos = ABase.Requetes().Ressources->GetClasseDeRattachement(ARessourceIndispos);
  // The unavailability rows of that resource, read once.
  std::vector<TypeDisponibiliteRessource> rangees;
  for (const uint32_t numero : ABase.XiDisponibiliteRessource()->IdentsParRessourceEtGenre(
           indispos, TypeGenreDisponibilite::GRDisponibilite))
    rangees.push_back(ABase.XiDisponibiliteRessource()->Lire(numero));
  if (rangees.empty()) return true;
  std::vector<TCoursPlaceCompatibilite> cours;
  CoursPlacesCompatibilite(ABase, ARessourceCours, cDomaineComplet, temps->GetNonPlace(), cours);
  for (const TCoursPlaceCompatibilite& c : cours) {
    const TypeCours& rangee = ABase.XiCours()->Lire(c.Cours);
    const int32_t derniere = c.Place + c.Duree - 1;
    for (const TypeDisponibiliteRessource& d : rangees)
      if (!d.DomaineDisponibilite.EstDisjoint(rangee.DomaineCours) && d.PlaceDebut <= derniere &&
          d.PlaceFin >= c.Place)
        return false;
  }
  return true;
}

TypeCompatibiliteLienPartie CompatibiliteLienPartie(TBaseXiKS& ABase, uint32_t ARessource1, uint32_t ARessource2) {
  const TypeRessource* r1 = RangeeOuNil(*ABase.XiRessource(), ARessource1);
  const TypeRessource* r2 = RangeeOuNil(*ABase.XiRessource(), ARessource2);
  if (!r1 || !r2 || ARessource1 == ARessource2) return clpInexistant;
  using G = TypeGenreRessource;
  const G g1 = r1->Genre, g2 = r2->Genre;
  const bool autre2 = g2 == G::Professeur || g2 == G::Groupe || g2 == G::Salle;
  if (g1 == G::Professeur || g1 == G::Groupe || g1 == G::Salle) return clpContexte;
  if ((g1 == G::Classe || EstPartieCompatibilite(g1)) && autre2) return clpContexte;
  const TRequetesRessources& requetes = *ABase.Requetes().Ressources;
  if (g1 == G::Classe && requetes.GetRessourceDeRattachement(ARessource2) == ARessource1) return clpAffiliation;
  if (EstPartieCompatibilite(g1) && g2 == G::Classe && requetes.GetRessourceDeRattachement(ARessource1) == ARessource2)
    return clpAffiliation;
  if (!EmploisDuTempsCompatibles(ABase, ARessource1, ARessource2, 0, 0, false)) return clpEmploisDuTemps;
  return clpCompatible;
}

KS_CLASSE_DEFINIE(TDocumentJoint)

}  // namespace ks
