// The site queries: which sites a course uses (its own site, else the sites
// of its rooms) and over which weeks, the site of a room, and the travel
// time between two sites.
//
// A travel row gives DureeTrajet: above 0 a time in minutes; -2147483647,
// -2147483646, -2147483645 reserved codes; another negative value carries
// its opposite. GetDureeTrajet answers (kind, value): (0, 0) no travel row
// or 0; (1, places) a time, rounded up to whole places; (3, 1), (3, 2),
// (3, 4) the codes; (2, -DureeTrajet) the other negative values.
//
// The placement calls ListeSitesEtDomainesDeCoursPourContrainte for every
// course it evaluates: its site map is an object of its own, made on the
// first call and emptied at the start of each, and the pairs go to an array
// the caller keeps, so that a call allocates nothing once warm. The map
// belongs to the object, never to the program: every base has its own.
//
// Threads: the main thread. Ownership: the base owns the object, the tables
// and query objects it reads (not owned); the object owns its site map.
#pragma once

#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "database/base/BaseXi.h"
#include "model/calendrier/Domaine.h"
#include "model/conteneurs/Conteneurs.h"

namespace ks {

class TAssociationCardinalDomaine;
class TRequetesCours;
class TRequetesParametresTemps;
class TRequetesRessources;
class TRequetesSalles;
class TXiCours;
class TXiRelationCours;
class TXiRessource;
class TXiTrajetSite;

class TRequetesSites : public TRequetesXi {
  KS_CLASSE_DECLAREE(TRequetesSites, TRequetesXi)
 public:
  TRequetesSites(TXiCours& ACours, TXiRelationCours& ALiens, TXiRessource& ARessources, TXiTrajetSite& ATrajets,
                 TRequetesParametresTemps& AParametresTemps, TRequetesSalles& ASalles,
                 TRequetesRessources& ARequetesRessources, TRequetesCours& ARequetesCours);
  ~TRequetesSites() override;

  // The course's own site with ADomaine ∩ its weeks; else, for each room of
  // the course over ADomaine but ASalleExclue, its site (0 included) with
  // the union of its weeks. AAvecSalles: the course has rooms over ADomaine
  // (false for a course with its own site); ASitePropre: the course's site.
  // No pair for a missing course.
  void ListeSitesEtDomainesDeCours(uint32_t ACours, const TypeDomaine& ADomaine, uint32_t ASalleExclue,
                                   TypeCardinalDomaineDynArray& APaires, bool& AAvecSalles,
                                   uint32_t& ASitePropre) const;
  // The same with no room left out; AChevauchement: the weeks of two pairs meet.
  void SitesDeCoursSeChevauchent(uint32_t ACours, const TypeDomaine& ADomaine, TypeCardinalDomaineDynArray& APaires,
                                 bool& AAvecSalles, bool& AChevauchement, uint32_t& ASitePropre) const;
  // The sites of those pairs, ascending.
  TCardinalDynArray ListeSitesDeCours(uint32_t ACours, const TypeDomaine& ADomaine, bool& AAvecSalles,
                                      bool& AChevauchement, uint32_t& ASitePropre) const;
  // Without AContreSalle: the course's own site, else every site of its
  // rooms. With it: the course's own site when it differs from the room's.
  TCardinalDynArray ListeSitesAControlerPourCours(uint32_t ACours, uint32_t ASalle, const TypeDomaine& ADomaine,
                                                  bool AContreSalle) const;
  // The room's site (a room of a group: the group's); 0 when it is no room.
  uint32_t GetSiteDeSalle(uint32_t ASalle) const;
  // The sites the course must be checked on, with their weeks, into APaires
  // (emptied first); false (no pair) when the course does not exist or uses
  // no site. AHorsPotentiel adds the weeks of ADomaine outside the course's
  // potential weeks to each room's weeks.
  bool ListeSitesEtDomainesDeCoursPourContrainte(uint32_t ACours, const TypeDomaine& ADomaine, bool AHorsPotentiel,
                                                 TypeCardinalDomaineDynArray& APaires) const;
  // A travel row has a negative DureeTrajet.
  bool IlExisteUnTrajetNegatif() const;
  // The travel from ASiteA to ASiteB as (AGenre, AValeur); see the top of the file.
  void GetDureeTrajet(uint32_t ASiteA, uint32_t ASiteB, uint8_t& AGenre, int32_t& AValeur) const;

  // The site map kept between calls (nil before the first call).
  const TAssociationCardinalDomaine* CarteSites() const { return FCarteSites.get(); }

 private:
  TXiCours& FCours;
  TXiRelationCours& FLiens;
  TXiRessource& FRessources;
  TXiTrajetSite& FTrajets;
  TRequetesParametresTemps& FParametresTemps;
  TRequetesSalles& FSalles;
  TRequetesRessources& FRequetesRessources;
  TRequetesCours& FRequetesCours;
  mutable Ptr<TAssociationCardinalDomaine> FCarteSites;  // a counted map: freed with its last reference
};

}  // namespace ks
