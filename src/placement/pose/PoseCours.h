// Posing a course: writing its new state, place and weeks into the base,
// placed somewhere (Impose, TjsPose, Pose) or taken out (APoser, EnEchec,
// NonPlacable). A course posed on part of its weeks first has those weeks
// split off into a course of their own (the course service's Fractionner);
// the courses it would overlap may be taken out first; a father is posed
// through its children. When the outermost posing ends, the courses touched
// are compacted again by the course service (CompacterTableau).
//
// PoserCours, the entry point, checks before writing anything: the course
// exists, the connected user holds the right to modify courses (from the
// base's connected-user holder), the place lies in the grid (or is the
// non-place for a state that is not placed) and the weeks lie in the year.
// A refusal says why in TypeResultatPose::Refus and writes nothing. When
// the base has a transaction manager, the pose runs in one nested
// transaction of its own: committed when it ends, rolled back when
// anything raises (so a failure half-way leaves every row as it was).
//
// With the debug option TracerPoseCours (placement/moteur/OptionsDebug.h),
// each pose of an existing course writes its course, place and weeks to the
// debugger output, and then the course finally posed when compaction
// changed it.
//
// The course service is reached through the base's proxy list; without it
// (or when it fails) the course is posed whole, unsplit, and nothing is
// compacted.
//
// Threads: the main thread, one operation at a time; the placement level is
// program-wide (placement/moteur/EtatMoteur.h).
#pragma once

#include <cstdint>
#include <set>

#include "core/types/TypeInfo.h"
#include "model/calendrier/Domaine.h"
#include "model/sql/TextesCours.h"
#include "placement/grilles/InfosParPlace.h"

namespace ks {

class TBaseXiKS;

enum class TypeOptionPose : uint8_t { cExtraireCours };
// Accepted and passed along; it does not change the pose.
using TypeOptionsPose = TSet<TypeOptionPose, 0, 7>;

// Why a pose wrote nothing (rpAucun: it was done, or there was nothing to do).
enum class TypeRefusPose : uint8_t {
  rpAucun,
  rpCoursInexistant,     // no such course
  rpPlaceHorsGrille,     // a placed state at a place outside the week's grid
  rpSemainesHorsAnnee,   // weeks outside 1 to 52 asked
  rpDroitsInsuffisants,  // the connected user may not modify courses
  rpCoursProtege,        // the course is protected against the connected user
  rpCoursVerrouille,     // a locked course, and locked courses may not change
  rpAucuneSemaine,       // none of the asked weeks is the course's
  rpGenants              // courses in the way that may not be taken out
};

struct TypeResultatPose {
  uint32_t NumCoursDansFraction = 0;  // the course holding the posed weeks after a split
  uint32_t NumCoursHorsFraction = 0;  // the course keeping the other weeks after a split
  uint32_t NumCours = 0;              // the father of the posed fraction, or the posed course
  uint32_t NumCoursPose = 0;          // the course finally posed; the asked one when nothing was done
  TypeRefusPose Refus = TypeRefusPose::rpAucun;

  void Init() { *this = TypeResultatPose{}; }
};

// Placed: Impose, TjsPose or Pose.
bool EtatPlace(TypeEtatCours AEtat);

// One pose. Raises the placement level while it lives; when it goes and no
// placement is in progress any more, the fathers of the courses it took out
// are compacted (failures there ignored).
class TPlacementCours {
 public:
  TPlacementCours(bool AAutoriserModifCoursVerrouilles, TBaseXiKS& ABaseXiKS, const TypeDomaine& ADomaineTraitement);
  ~TPlacementCours();
  TPlacementCours(const TPlacementCours&) = delete;
  TPlacementCours& operator=(const TPlacementCours&) = delete;

  // A course that is not a father, posed in AEtatChoisi at ANP over the
  // asked weeks (ADomaineChoisi, narrowed to what was posed).
  TypeResultatPose PoserCoursSimpleOuFils(uint32_t ANumeroCours, TypeEtatCours AEtatChoisi, uint32_t ANP,
                                          TypeDomaine& ADomaineChoisi, TypeOptionsPose AOptions,
                                          bool ADeposerGenants, bool APourPlacementManuel,
                                          const TypeDomaine& ADomaineSelfGenantFixe);
  // A father: its children taken out over the weeks treated, then those not
  // placed whose potential weeks meet the asked ones posed.
  TypeResultatPose PoserCoursPere(uint32_t ANumeroCours, TypeEtatCours AEtatChoisi, uint32_t ANP,
                                  TypeDomaine& ADomaineChoisi, TypeOptionsPose AOptions, bool ADeposerGenants,
                                  bool APourPlacementManuel);
  // Takes out the courses in the way, after checking them all: false (and
  // nothing done) when one is locked, protected against the connected user,
  // or is the posed course itself without weeks it blocks itself.
  bool DeposerGenants(uint32_t& ANumeroCours, const TypeNumerosEtDomaines& AGenants, bool APourPlacementManuel,
                      const TypeDomaine& ADomaineSelfGenantFixe);
  // A placed child whose weeks meet ADomaine is taken out over them.
  void DeposerFils(uint32_t ANumeroCours, const TypeDomaine& ADomaine, bool APourPlacementManuel);

  // The fathers of the courses taken out so far.
  const std::set<uint32_t>& CoursDeposes() const { return FCoursDeposes; }

 private:
  bool FAutoriserModificationCoursVerrouilles;
  TBaseXiKS& FBaseXiKS;
  TypeDomaine FDomaineTraitement;
  std::set<uint32_t> FCoursDeposes;
  int FExceptionsEnCours;  // when made: a larger count when it goes means the pose raised
};

// A father's state from its children's (the most urgent, from NonPlacable),
// written when it differs. Nothing for a missing course or one that is not
// a father.
void ActualiserEtatPere(TBaseXiKS& ABaseXi, uint32_t APere);

// The entry point of the course service (see the file comment). The lock
// may be overridden only for a manual placement while the locking is off.
// PoserCoursInterne with no weeks of fixed self-conflicts.
void PoserCours(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, TypeEtatCours AEtatChoisi, TypeResultatPose& AResultat,
                bool APourPlacementManuel, bool ADeposerGenants, const TypeDomaine& ADomaineTraitement,
                bool ALeVerrouillageEstActif, TypeOptionsPose AOptions, const TypeDomaine& ADomaineChoisi,
                uint32_t ANP);
// The same, the course's own placement on ADomaineSelfGenantFixe counting as
// fixed: where the posed course would overlap itself on those weeks it is
// in its own way (taken out there when ADeposerGenants), and a superposable
// mobile course is split over all its treated potential weeks. The place a
// client asks by hand is posed so, with the weeks its judgement used.
void PoserCoursInterne(TBaseXiKS& ABaseXi, uint32_t ANumeroCours, TypeEtatCours AEtatChoisi,
                       TypeResultatPose& AResultat, bool APourPlacementManuel, bool ADeposerGenants,
                       const TypeDomaine& ADomaineTraitement, bool ALeVerrouillageEstActif, TypeOptionsPose AOptions,
                       const TypeDomaine& ADomaineChoisi, uint32_t ANP, const TypeDomaine& ADomaineSelfGenantFixe);

}  // namespace ks
