/*
 * Finds which sites a course uses and in which weeks, from the course row first and from its room
 * links when the row has no site. ListeSitesEtDomainesDeCours gathers the (site, weeks) pairs, and
 * the overlap test, the site list and the list of sites to check are built on it. The constraint
 * query follows its own rule: it merges the course's site with those of its rooms in the
 * FCarteSites member, refilled at each call, so two calls on one object must not overlap. Travel
 * times are read apart from all this, from the travel rows.
 */
#include "model/requetes/RequetesSites.h"

#include <algorithm>

#include "model/conteneurs/Associations.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_TrajetSite.h"

namespace ks {

namespace {

// Adds ADomaine to the pair of ASite in APaires (kept by site, ascending).
void FusionnerSitePaire(TypeCardinalDomaineDynArray& APaires, uint32_t ASite, const TypeDomaine& ADomaine) {
  // The search relies on the ascending order, and inserting at the place found keeps it: with
  // sites 3 and 7, site 5 goes in before 7.
  auto place = std::lower_bound(APaires.begin(), APaires.end(), ASite,
                                [](const TypeCardinalDomaine& APaire, uint32_t ACle) { return APaire.Numero < ACle; });
  if (place != APaires.end() && place->Numero == ASite) {
    // A site met again widens its pair instead of adding one, so that a site has at most one pair.
    place->Domaine.AjouterDomaine(ADomaine);
    return;
  }
  TypeCardinalDomaine paire;
  paire.Init(ASite, ADomaine);
  APaires.insert(place, paire);
}

}  // namespace

TRequetesSites::TRequetesSites(TXiCours& ACours, TXiRelationCours& ALiens, TXiRessource& ARessources,
                               TXiTrajetSite& ATrajets, TRequetesParametresTemps& AParametresTemps,
                               TRequetesSalles& ASalles, TRequetesRessources& ARequetesRessources,
                               TRequetesCours& ARequetesCours)
    : FCours(ACours),
      FLiens(ALiens),
      FRessources(ARessources),
      FTrajets(ATrajets),
      FParametresTemps(AParametresTemps),
      FSalles(ASalles),
      FRequetesRessources(ARequetesRessources),
      FRequetesCours(ARequetesCours) {}

TRequetesSites::~TRequetesSites() = default;

void TRequetesSites::ListeSitesEtDomainesDeCours(uint32_t ACours, const TypeDomaine& ADomaine, uint32_t ASalleExclue,
                                                 TypeCardinalDomaineDynArray& APaires, bool& AAvecSalles,
                                                 uint32_t& ASitePropre) const {
  // The outputs are reset before the course is looked up: the caller's array may still hold the
  // pairs of an earlier course.
  APaires.clear();
  AAvecSalles = false;
  ASitePropre = 0;
  const TypeCours* cours = FRequetesCours.RangeeCours(ACours);
  if (!cours) return;
  if (cours->NumeroSite != 0) {
    ASitePropre = cours->NumeroSite;
    TypeCardinalDomaine paire;
    // The pair is added even when the intersection is empty, and the rooms are then not looked at.
    // With ADomaine weeks 1 to 10 and a course in weeks 8 to 20, it holds weeks 8 to 10.
    paire.Init(cours->NumeroSite, ADomaine * cours->DomaineCours);
    APaires.push_back(paire);
    return;
  }
  if (ADomaine.EstVide()) return;
  FRequetesCours.ParcourirLiensDeCours(ACours, [&](uint32_t, const TypeRelationCours& ALien) {
    if (ALien.DomaineRelation.EstDisjoint(ADomaine) || FRequetesCours.GenreDe(ALien.NumeroRessource) != TypeGenreRessource::Salle)
      return;
    // Set before the excluded room is skipped: a course whose only room is ASalleExclue answers
    // true with no pair.
    AAvecSalles = true;
    const TypeRessource* salle = RangeeOuNil(FRessources, ALien.NumeroRessource);
    if (!salle || ALien.NumeroRessource == ASalleExclue) return;
    // Two rooms of site 4, in weeks 1-2 and 2-3, give one pair with weeks 1 to 3. Rooms without a
    // site are merged under 0 in the same way.
    FusionnerSitePaire(APaires, salle->NumeroSite, ALien.DomaineRelation * ADomaine);
  });
}

void TRequetesSites::SitesDeCoursSeChevauchent(uint32_t ACours, const TypeDomaine& ADomaine,
                                               TypeCardinalDomaineDynArray& APaires, bool& AAvecSalles,
                                               bool& AChevauchement, uint32_t& ASitePropre) const {
  ListeSitesEtDomainesDeCours(ACours, ADomaine, 0, APaires, AAvecSalles, ASitePropre);
  AChevauchement = false;
  // The pairs have distinct sites, so a shared week means two sites in the same week. A course
  // with its own site has one pair and never overlaps. The search stops at the first overlap.
  for (std::size_t i = 0; i < APaires.size() && !AChevauchement; ++i)
    for (std::size_t j = i + 1; j < APaires.size() && !AChevauchement; ++j)
      AChevauchement = !APaires[i].Domaine.EstDisjoint(APaires[j].Domaine);
}

TCardinalDynArray TRequetesSites::ListeSitesDeCours(uint32_t ACours, const TypeDomaine& ADomaine, bool& AAvecSalles,
                                                    bool& AChevauchement, uint32_t& ASitePropre) const {
  TypeCardinalDomaineDynArray paires;
  SitesDeCoursSeChevauchent(ACours, ADomaine, paires, AAvecSalles, AChevauchement, ASitePropre);
  TCardinalDynArray sites;
  for (const TypeCardinalDomaine& paire : paires) sites.push_back(paire.Numero);
  return sites;  // the pairs come by site
}

TCardinalDynArray TRequetesSites::ListeSitesAControlerPourCours(uint32_t ACours, uint32_t ASalle,
                                                                const TypeDomaine& ADomaine, bool AContreSalle) const {
  TypeCardinalDomaineDynArray paires;
  bool avecSalles = false;
  uint32_t sitePropre = 0;
  ListeSitesEtDomainesDeCours(ACours, ADomaine, 0, paires, avecSalles, sitePropre);
  // Only the course's own site counts here; the sites of its rooms are left out. ASalle is read in
  // this branch only.
  if (AContreSalle) {
    if (sitePropre != 0 && sitePropre != GetSiteDeSalle(ASalle)) return {sitePropre};
    return {};
  }
  TCardinalDynArray sites;
  for (const TypeCardinalDomaine& paire : paires) sites.push_back(paire.Numero);
  return sites;
}

uint32_t TRequetesSites::GetSiteDeSalle(uint32_t ASalle) const {
  const TypeRessource* salle = RangeeOuNil(FRessources, ASalle);
  if (!salle || salle->Genre != TypeGenreRessource::Salle) return 0;
  if (TRequetesSalles::EstGroupeDeSallesArticle(*salle)) return salle->NumeroSite;
  // The group's site wins over the room's own: a room of site 2 in a group of site 5 answers 5.
  // The room's site is used when there is no group or its row is not found.
  if (const uint32_t groupe = FSalles.GetGroupeDeSalles(ASalle)) {
    const TypeRessource* rangeeGroupe = RangeeOuNil(FRessources, groupe);
    if (rangeeGroupe) return rangeeGroupe->NumeroSite;
  }
  return salle->NumeroSite;
}

bool TRequetesSites::ListeSitesEtDomainesDeCoursPourContrainte(uint32_t ACours, const TypeDomaine& ADomaine,
                                                               bool AHorsPotentiel,
                                                               TypeCardinalDomaineDynArray& APaires) const {
  if (!FCarteSites)
    FCarteSites = Nouveau<TAssociationCardinalDomaine>();
  else
    FCarteSites->ViderAssociation();
  APaires.clear();
  const TypeCours* cours = FRequetesCours.RangeeCours(ACours);
  if (!cours) return false;
  const TypeDomaine base = AHorsPotentiel ? ADomaine - cours->DomainePotentiel : cDomaineVide;
  // The own site takes the whole of ADomaine, not cut to the course's weeks, and does not stop the
  // rooms from being added below.
  if (cours->NumeroSite != 0) FCarteSites->SetValeur(cours->NumeroSite, ADomaine);
  FRequetesCours.ParcourirLiensDeCours(ACours, [&](uint32_t, const TypeRelationCours& ALien) {
    const TypeRessource* salle = RangeeOuNil(FRessources, ALien.NumeroRessource);
    if (!salle || salle->Genre != TypeGenreRessource::Salle || salle->NumeroSite == 0) return;
    TypeDomaine semaines = ALien.DomaineRelation * ADomaine;
    // The extra weeks go only to a room that is used within ADomaine. With ADomaine 1 to 10,
    // potential weeks 1 to 6 and a link in weeks 3-4, the room gets 3, 4 and 7 to 10.
    if (!semaines.EstVide()) semaines.AjouterDomaine(base);
    // Read, widened and written back, so that rooms of one site, or of the course's own site, add
    // their weeks up.
    FCarteSites->SetValeur(salle->NumeroSite, FCarteSites->GetValeur(salle->NumeroSite) + semaines);
  });
  uint32_t site = 0;
  TypeDomaine semaines;
  for (bool suite = FCarteSites->PremierCouple(site, semaines); suite;
       suite = FCarteSites->CoupleSuivant(site, semaines)) {
    TypeCardinalDomaine paire;
    paire.Init(site, semaines);
    APaires.push_back(paire);
  }
  return !APaires.empty();
}

bool TRequetesSites::IlExisteUnTrajetNegatif() const {
  for (uint32_t trajet : FTrajets.GetNumerosArticles())
    if (FTrajets.Lire(trajet).DureeTrajet < 0) return true;
  return false;
}

void TRequetesSites::GetDureeTrajet(uint32_t ASiteA, uint32_t ASiteB, uint8_t& AGenre, int32_t& AValeur) const {
  AGenre = 0;
  AValeur = 0;
  const uint32_t trajet = FTrajets.IdentsParSiteASiteB(ASiteA, ASiteB);
  const int32_t duree = trajet ? FTrajets.Lire(trajet).DureeTrajet : 0;
  if (duree == 0) return;
  if (duree > 0) {
    const int64_t placesParHeure = FParametresTemps.Temps().GetPlacesParHeure();
    AGenre = 1;
    // The 59 rounds up: at 4 places an hour, 45 minutes give 239 / 60 = 3 places and 46 give 243 /
    // 60 = 4. The product is made in 64 bits because a long duration could overflow 32.
    AValeur = int32_t((int64_t(duree) * placesParHeure + 59) / 60);
    return;
  }
  // The three reserved codes must be picked out before the general case, which would otherwise
  // return them as huge values of kind 2.
  switch (duree) {
    case -2147483647: AGenre = 3; AValeur = 1; return;
    case -2147483646: AGenre = 3; AValeur = 2; return;
    case -2147483645: AGenre = 3; AValeur = 4; return;
    default:
      AGenre = 2;
      // INT32_MIN has no opposite in 32 bits, so it is capped at INT32_MAX. An ordinary value such
      // as -15 gives (2, 15).
      AValeur = duree == INT32_MIN ? INT32_MAX : -duree;
      return;
  }
}

KS_CLASSE_DEFINIE(TRequetesSites)

}  // namespace ks
