// The parameter types of the service interfaces that no table owns: the
// records and enumerations a client fills to ask for a change (a course's
// weeks, a resource's weeks in a course, the distribution of a class's
// students among TDs...) and the small answers a method hands back.
//
// Their layout is a contract: a call carries each record field by field in
// the order declared here, and the 32-bit size of the records passed by
// reference is pinned by the interfaces' tests. Meanings belong to the
// services that read them; these declarations fix names, order and types.
//
// Threads: values only.
#pragma once

#include <QString>
#include <cstdint>

#include "core/types/TypeInfo.h"
#include "model/calendrier/Domaine.h"

namespace ks {

// The causes that refuse or spoil a place of a course, in their fixed order
// (the placement diagnostics number them so).
enum class TypeSymptome : uint8_t {
  _DAucune,
  _DOccupe,
  _DOccupeVerrouille,
  _DOccupeVerrouilleSouple,
  _DOccupeProtege,
  _DGroupeSature,
  _DEspacementCours,
  _DIndispoCours,
  _DIndispoRessource,
  _DVoeuCours,
  _DVoeuRessource,
  _DMatieresIncompatibles,
  _DMaxHeureJourMatiere,
  _DMaxHeureHebdoMatiere,
  _DDemiPension,
  _DJourFerie,
  _DMaxHeureJourRessource,
  _DMaxHeureHebdoRessource,
  _DHorsGrille,
  _DSitesHeureTransition,
  _DSitesDureeTrajet,
  _DSitesNbTransitions,
  _DMaxJoursAnnuelsRessource,
  _DMaxJoursTravailles,
  _DMaxDemiJoursTravailles,
  _DPauses
};
KS_TYPE_ENUM(TypeSymptome, _DAucune, _DOccupe, _DOccupeVerrouille, _DOccupeVerrouilleSouple, _DOccupeProtege,
             _DGroupeSature, _DEspacementCours, _DIndispoCours, _DIndispoRessource, _DVoeuCours, _DVoeuRessource,
             _DMatieresIncompatibles, _DMaxHeureJourMatiere, _DMaxHeureHebdoMatiere, _DDemiPension, _DJourFerie,
             _DMaxHeureJourRessource, _DMaxHeureHebdoRessource, _DHorsGrille, _DSitesHeureTransition,
             _DSitesDureeTrajet, _DSitesNbTransitions, _DMaxJoursAnnuelsRessource, _DMaxJoursTravailles,
             _DMaxDemiJoursTravailles, _DPauses)

// A 32-bit mask: bit n is the symptom of value n.
using TypeSymptomes = TSet<TypeSymptome, 0, 25>;
static_assert(sizeof(TypeSymptomes) == 4);

// What a free-week computation accepts: the symptoms that do not make a
// week unavailable to a resource, and whether only totally free weeks count.
struct TypeParametresDiagnostic {
  TypeSymptomes FSymptomesAcceptes;
  bool TotalementLibres = false;

  // Every symptom but _DAucune, the four occupations, _DGroupeSature,
  // _DIndispoRessource and the two wishes (the mask $3FFF8C0); not totally free.
  void Clear();
  // The accepted symptoms with _DAucune and the two wishes added: those that
  // leave a week free for a resource or a subject in a course.
  TypeSymptomes SymptomesAcceptesPourLiberte() const;
};
KS_TYPE_RECORD_DECLAREE(TypeParametresDiagnostic)

// A change of a course's existence: weeks added to or removed from its
// potential weeks (DPA...) and its course weeks (DCA...), with how the
// change is placed. Empty when its four week sets are empty and
// NouvNbSeances is 0 or less.
struct TypeParamModifExistenceCours {
  TypeDomaine DPAAjouter;
  TypeDomaine DPAEnlever;
  TypeDomaine DCAAjouter;
  TypeDomaine DCAEnlever;
  bool RemplacementPeriode = false;  // the new weeks replace the old period
  int32_t NouvNbSeances = 0;         // new number of lessons; 0 or less: unchanged
  bool LeVerrouillageEstActif = false;
  bool PlacementSurJourFerie = false;
  int32_t PlaceFutur = 0;  // the place on the added weeks; the not-placed value: the old place
  bool OnForcePlacementCours = false;                     // place without consulting the diagnostics
  bool DeplacementDomaineAEnleverVersDomaineAJouter = false;  // removed weeks move to the added ones
  TypeDomaine PeriodeAffichage;  // the client's period: relations outside it get no added week
  TypeParametresDiagnostic ParametresDiagnostic;

  // The five week sets empty, the flags false, no lesson count nor future
  // place, the diagnostic parameters cleared.
  void Clear();
};
KS_TYPE_RECORD_DECLAREE(TypeParamModifExistenceCours)

// A change of one resource's weeks in courses.
struct TypeParamModifDomaineRessource {
  TypeDomaine DRCAAjouter;  // weeks to add to the resource in the course
  TypeDomaine DRCAEnlever;  // weeks to remove
  bool CreerSiInexistante = false;     // create the relation when the course has none for the resource
  bool RemplacementRessource = false;  // the resource is being replaced: it may lose all its weeks
  TypeParametresDiagnostic ParametresDiagnostic;

  // Both week sets empty, both flags false, the diagnostic parameters cleared.
  void Clear();
};
KS_TYPE_RECORD_DECLAREE(TypeParamModifDomaineRessource)

// The options of a course's creation.
enum class TypeOptionOrdreCours : uint8_t { OOC_AutoriserCoursSansRessource };
KS_TYPE_ENUM(TypeOptionOrdreCours, OOC_AutoriserCoursSansRessource)
using TypeOptionsOrdreCours = TSet<TypeOptionOrdreCours, 0, 0>;

// How a course lives in its weeks: fixed weeks, lessons that may move within
// its potential weeks, or mobile with children that may overlap.
enum class TypeMobiliteCours : uint8_t { Determine, Mobile, Cumulable };
KS_TYPE_ENUM(TypeMobiliteCours, Determine, Mobile, Cumulable)

// The outcome of adding or removing an unavailability or a wish.
enum class TypeResultatModificationDisponibilite : uint8_t { RMI_OK, RMI_Partielle, RMI_Protege, RMI_Erreur };
KS_TYPE_ENUM(TypeResultatModificationDisponibilite, RMI_OK, RMI_Partielle, RMI_Protege, RMI_Erreur)

// How the grading services made from courses treat their TD and option
// groups: a service of their own, a sub-service of their class's service, or
// none (their class's service covers them).
enum class TypeOptionGenerationServicesNotation : uint8_t {
  TOGSN_CreerServiceTD,
  TOGSN_CreerSousServiceTD,
  TOGSN_NePasCreerServiceTD
};
KS_TYPE_ENUM(TypeOptionGenerationServicesNotation, TOGSN_CreerServiceTD, TOGSN_CreerSousServiceTD,
             TOGSN_NePasCreerServiceTD)

// The options of distributing a class's students among TDs.
enum class TypeOptionRepartitionEtudiantsDansTD : uint8_t {
  ORE_PartitionExistante,   // fill the partition NumeroPartition
  ORE_PartitionACreer,      // create a partition named NomPartition
  ORE_NombreEtudiantsMax,   // NombreARespecter is a maximum of students per TD
  ORE_NombreTDsACreer,      // NombreARespecter is the number of TDs
  ORE_TDAuNomDeLEtudiant,   // one TD per student, named after the student
  ORE_CodePrefixeParCodePromo,
  ORE_NomPrefixeParNomPromo,
  ORE_NomPrefixeParNomPartition,
  ORE_RepartitionAlphabetique,
  ORE_RepartitionAleatoire
};
KS_TYPE_ENUM(TypeOptionRepartitionEtudiantsDansTD, ORE_PartitionExistante, ORE_PartitionACreer,
             ORE_NombreEtudiantsMax, ORE_NombreTDsACreer, ORE_TDAuNomDeLEtudiant, ORE_CodePrefixeParCodePromo,
             ORE_NomPrefixeParNomPromo, ORE_NomPrefixeParNomPartition, ORE_RepartitionAlphabetique,
             ORE_RepartitionAleatoire)
using TypeOptionsRepartitionEtudiantsDansTD = TSet<TypeOptionRepartitionEtudiantsDansTD, 0, 9>;

// The request of distributing a class's students among TDs.
struct TypeRepartitionEtudiantDansTD {
  TypeOptionsRepartitionEtudiantsDansTD OptionsRepartition;
  uint32_t NumeroPartition = 0;  // the existing partition to fill
  int32_t NombreARespecter = 0;  // number of TDs to create, or maximum of students per TD
  QString NomPartition;          // the partition to create
  QString CodeTDs;               // code pattern of the TDs to create
  QString NomTDs;                // name pattern of the TDs to create
};
KS_TYPE_RECORD_DECLAREE(TypeRepartitionEtudiantDansTD)

// Why a distribution of students among TDs could not be done in full.
enum class TypeErreurRepartitionEtudiantsDansTD : uint8_t {
  ERE_PasDEtudiantDansClasse,
  ERE_CreationPartitionImpossible,
  ERE_PasDeTDACreer,
  ERE_CreationTDImpossible,
  ERE_PasDeTDDansPartition
};
KS_TYPE_ENUM(TypeErreurRepartitionEtudiantsDansTD, ERE_PasDEtudiantDansClasse, ERE_CreationPartitionImpossible,
             ERE_PasDeTDACreer, ERE_CreationTDImpossible, ERE_PasDeTDDansPartition)
using TypeEnsembleErreursRepartitionEtudiantsDansTD = TSet<TypeErreurRepartitionEtudiantsDansTD, 0, 4>;

// The modes of a whole-base verification: repairing (every check run),
// every check run without repair, or neither.
enum class TypeGenreVerification : uint8_t { AvecReparation, AvecExtraction, AvecArret };
KS_TYPE_ENUM(TypeGenreVerification, AvecReparation, AvecExtraction, AvecArret)

}  // namespace ks
