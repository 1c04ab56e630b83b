// The rights of a teacher authorisation profile (TableKS_AutorisationProfesseur.h):
// one rubric of rights per way of connecting (the client program, the web
// space), and the rubric as bases of versions before 12.0.1 stored it, with
// a shorter absence part, converted by
// TypeRubriqueAutorisationProfesseur_Avant12_0_1::Convert.
//
// Threads: values only.
#pragma once

#include <QString>
#include <cstdint>

#include "core/types/TypeInfo.h"
#include "model/tables/ChampsTables.h"

namespace ks {

// How a profile was created.
enum class TypeOrigineCreationAutorisationProfesseur : uint8_t { OCAPr_Utilisateur, OCAPr_Pre_Profil1 };
KS_TYPE_ENUM(TypeOrigineCreationAutorisationProfesseur, OCAPr_Utilisateur, OCAPr_Pre_Profil1)

// "Utilisateur", "Prédéfini" (resource texts); empty for another value.
QString OrigineCreationAutorisationProfesseurEnChaine(TypeOrigineCreationAutorisationProfesseur AOrigine);

// How a teacher connects: through the client program, or the web space.
enum class TypeModeConnectionProfesseur : uint8_t { MCP_KS, DOD_Eda };
KS_TYPE_ENUM(TypeModeConnectionProfesseur, MCP_KS, DOD_Eda)

// Rights on courses and timetable entry.
struct TypeAutorisationProfesseurCours {
  Boolean AutoriserCreationCours;
  Boolean AutoriserModificationCours;
  Boolean AutoriserSuppressionCours;
  Boolean AutoriserDemandeSalle;
  Boolean SaisieCommentaireSalle;
  Boolean SaisieSalleOccupee;
  Boolean ConsulterHistoriqueDemande;
  Boolean AutoriserSaisieJoursFeries;
  Boolean AutoriserSaisiePlagesIndisponibles;
  Boolean AutoriserZOLICal;
  Boolean ConsulterRecapitulatifCours;
  Boolean ConsulterCoursAnnules;
  Boolean AutoriserSaisieIndisponibilites;
  Boolean LimiterSaisieIndisponibilites;
  uint32_t LimiterSaisieIndisponibilitesNombreSemaines = 0;
  Boolean AutoriserSaisieIndisponibilitesDemiJournee;
  Boolean AutoriserSaisieIndisponibiliteVoeuPasHoraire;
  Boolean AutoriserSaisieOraux;
  friend bool operator==(const TypeAutorisationProfesseurCours&, const TypeAutorisationProfesseurCours&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeAutorisationProfesseurCours)

// Course contents.
struct TypeAutorisationProfesseurContenu {
  Boolean SaisirContenusDeCours;
  uint32_t TailleMaxPieceJointe = 0;  // the largest attached document, in megabytes
  friend bool operator==(const TypeAutorisationProfesseurContenu&, const TypeAutorisationProfesseurContenu&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeAutorisationProfesseurContenu)

// Personal details.
struct TypeAutorisationProfesseurInfoPerso {
  Boolean ModifierInfosPerso;
  Boolean ModifierIdentifiantEtMDP;
  friend bool operator==(const TypeAutorisationProfesseurInfoPerso&,
                         const TypeAutorisationProfesseurInfoPerso&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeAutorisationProfesseurInfoPerso)

// Grading.
struct TypeAutorisationProfesseurNotation {
  Boolean CreerSousServices;
  Boolean ModifierCoefficientServices;
  Boolean ModifierParametresCalculMoyenne;
  Boolean CreerDevoirs;
  Boolean SaisieNotes;
  Boolean ConsulterReleveDeNotes;
  Boolean ConsulterBulletin;
  Boolean SaisieAppreciation;
  Boolean ConsulterResultats;
  Boolean ConsulterSuivPluriannuel;
  friend bool operator==(const TypeAutorisationProfesseurNotation&,
                         const TypeAutorisationProfesseurNotation&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeAutorisationProfesseurNotation)

// Absences.
struct TypeAutorisationProfesseurAbsence {
  Boolean AutoriserSaisie;
  Boolean LimiterSaisieJoursPrecedents;
  uint32_t NombreLimiteJoursPrecedents = 0;
  Boolean ConsulterReleveAbsences;
  Boolean AutoriserSaisieSurAbsenceSecretaire;  // over an absence the office entered
  friend bool operator==(const TypeAutorisationProfesseurAbsence&, const TypeAutorisationProfesseurAbsence&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeAutorisationProfesseurAbsence)

// What else the teacher may consult.
struct TypeAutorisationProfesseurAutre {
  Boolean ZOLEtRecapProfesseurs;
  Boolean ZOLEtRecapClasses;
  Boolean ListeIntervenantsClasses;
  Boolean TrombinoscopeClasses;
  Boolean ZOLEtRecapEleves;
  Boolean ListeEleves;
  Boolean ZOLSalles;
  Boolean SallesLibres;
  Boolean ZOLMatieres;
  Boolean AccederLimiteClassesElevesConcernes;
  Boolean AccederLimiteProfesseurDuCoordinateur;
  friend bool operator==(const TypeAutorisationProfesseurAutre&, const TypeAutorisationProfesseurAutre&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeAutorisationProfesseurAutre)

// The rights of one way of connecting.
struct TypeRubriqueAutorisationProfesseur {
  TypeAutorisationProfesseurCours Cours;
  TypeAutorisationProfesseurContenu Contenu;
  TypeAutorisationProfesseurInfoPerso InfoPerso;
  TypeAutorisationProfesseurNotation Notation;
  TypeAutorisationProfesseurAbsence Absence;
  TypeAutorisationProfesseurAutre Autre;
  friend bool operator==(const TypeRubriqueAutorisationProfesseur&,
                         const TypeRubriqueAutorisationProfesseur&) = default;
};
KS_TYPE_RECORD_DECLAREE(TypeRubriqueAutorisationProfesseur)

using TypeModeAutorisationProfesseur = TTableauEnum<TypeModeConnectionProfesseur, TypeRubriqueAutorisationProfesseur>;

// --- the rights as bases before 12.0.1 stored them -------------------------------------

// Absences without the right over the office's absences.
struct TypeAutorisationProfesseurAbsence_Avant12_0_1 {
  Boolean AutoriserSaisie;
  Boolean LimiterSaisieJoursPrecedents;
  uint32_t NombreLimiteJoursPrecedents = 0;
  Boolean ConsulterReleveAbsences;
};
KS_TYPE_RECORD_DECLAREE(TypeAutorisationProfesseurAbsence_Avant12_0_1)

struct TypeRubriqueAutorisationProfesseur_Avant12_0_1 {
  TypeAutorisationProfesseurCours Cours;
  TypeAutorisationProfesseurContenu Contenu;
  TypeAutorisationProfesseurInfoPerso InfoPerso;
  TypeAutorisationProfesseurNotation Notation;
  TypeAutorisationProfesseurAbsence_Avant12_0_1 Absence;
  TypeAutorisationProfesseurAutre Autre;

  // The current rubric: every sub-record and field copied, and the right
  // over the office's absences granted (True), whatever the older fields hold.
  TypeRubriqueAutorisationProfesseur Convert() const;
};
KS_TYPE_RECORD_DECLAREE(TypeRubriqueAutorisationProfesseur_Avant12_0_1)

using TypeModeAutorisationProfesseur_Avant12_0_1 =
    TTableauEnum<TypeModeConnectionProfesseur, TypeRubriqueAutorisationProfesseur_Avant12_0_1>;

// Both elements converted (what the reader of older bases stores in Autorisations).
TypeModeAutorisationProfesseur ConvertirAutorisationsAvant12_0_1(const TypeModeAutorisationProfesseur_Avant12_0_1& A);

// The rights a new profile has on the web space.
TypeRubriqueAutorisationProfesseur DroitsParDefautEspaceWeb();

}  // namespace ks
