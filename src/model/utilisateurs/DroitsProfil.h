// The rights of a profile of use: its kind, the rights themselves (numbers 1
// to 255, each named by Droit), the set of a profile's rights (stored as 32
// bytes: right n is bit n mod 8 of byte n div 8), the labelled record through
// which screens and services read them (TypeDroitsProfil, one Boolean per
// right), the conversions between the two with the upgrade of sets written
// before the current format, the masks a profile kind imposes and the default
// rights a new profile of a kind receives.
//
// Reading a profile's stored set (DroitsDuProfilSelonGenre): the older-format
// upgrade first, then the mask of the profile's kind, so that a consultation
// profile never reads a create, delete or modify right whatever its set holds.
// Members of a set that no right stands for (0, 29, 75 to 99, 104 to 150, 155
// to 255) are kept as they are through every conversion and grant nothing.
//
// Plain values and functions: no state, any thread.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <utility>

#include <QString>

#include "core/objects/TypesDeBase.h"

namespace ks {

struct TChaineRessource;

// The kind of a profile (one byte in the users base).
enum TypeGenreAutorisation : uint8_t {
  GA_Admin = 0,
  GA_Modif = 1,
  GA_ModifRestreinte = 2,
  GA_Consult = 3,
};

// Whether AGenre is one of the four kinds.
constexpr bool GenreAutorisationConnu(uint8_t AGenre) { return AGenre <= GA_Consult; }
// "ADMIN" for GA_Admin, "MODIF" for GA_Modif, "CONSULT" for the others.
QString LibelleGenreAutorisation(uint8_t AGenre);

// The rights, by their numbers; the names are those of the fields of
// TypeDroitsProfil.
enum class Droit : uint8_t {
  UsageExclusif = 1,
  CreationSuppressionCours = 2,  // the former single right to create and delete courses
  ReservationDeSalles = 3,
  RechercheDeSalles = 4,
  AccesSallesDesCoursProteges = 5,
  CreerMatiere = 6,
  SupprimerMatiere = 7,
  ModifierMatiere = 8,
  CreerProf = 9,
  SupprimerProf = 10,
  ModifierProf = 11,
  CreerDiplome = 12,
  SupprimerDiplome = 13,
  ModifierDiplome = 14,
  CreerTD = 15,
  SupprimerTD = 16,
  ModifierTD = 17,
  CreerEleve = 18,
  SupprimerEleve = 19,
  ModifierEleve = 20,
  CreerSalle = 21,
  SupprimerSalle = 22,
  ModifierSalle = 23,
  CreerCours = 24,
  SupprimerCours = 25,
  ModifierCours = 26,
  PlacementAutomatique = 27,
  ServiceWeb = 28,
  CreerCursus = 30,
  SupprimerCursus = 31,
  ModifierCursus = 32,
  RepartirSalles = 33,
  EmissionSMS = 34,
  GenerationPagesHTML = 35,
  CreationDemandeReservation = 36,
  CreationDemandeReservationSiSalleOccupee = 37,
  CreerParent = 38,
  SupprimerParent = 39,
  ModifierParent = 40,
  ModifierCoutHoraire = 41,
  CopierBase = 42,
  GererCalendrierNotation = 43,
  GererServiceNotation = 44,
  GererSousServiceNotation = 45,
  GererDevoirNotation = 46,
  ModifierCalculMoyenne = 47,
  CreerMaquette = 48,
  CreerAppreciation = 49,
  ServicesMatieres = 50,
  ServicesEnseignants = 51,
  ServicesDiplomes = 52,
  ServicesSalles = 53,
  FormatDroitsActuel = 54,  // marks a set written in the current format
  EnvoiMails = 55,
  Impressions = 56,
  GenerationPDF = 57,
  ExportICal = 58,
  LettresEtSMSTypes = 59,
  ModifierCalendriers = 60,
  AccesAbsences = 61,
  AccesPlanning = 62,
  AccesEtatsRecap = 63,
  AccesCourriersSMS = 64,
  AccesStage = 65,
  ConsulterCoutHoraire = 66,
  CreerCalendriers = 67,
  SupprimerCalendriers = 68,
  AccesNotation = 69,
  AccesReleveBulletin = 70,
  AccesResultat = 71,
  AutoriserLettreMDP = 72,
  Exports = 73,
  ConsulterCoutHoraireSalles = 74,
  ConsultationProfs = 100,
  ConsultationCours = 101,
  ConsultationOccProfs = 102,
  VisualisationReservationSalle = 103,
  GererPanneauLumineux = 151,
  Imports = 152,
  GererNotesNotation = 153,
  ModifierCoutHoraireSalles = 154,
};

// A set of rights 0 to 255 in its stored layout.
class TypeEnsembleDroits {
 public:
  // Every right of the inclusive ranges.
  static TypeEnsembleDroits DePlages(std::initializer_list<std::pair<int, int>> APlages);
  // The rights of the list.
  static TypeEnsembleDroits De(std::initializer_list<Droit> ADroits);

  bool Contient(int ADroit) const { return ADroit >= 0 && ADroit < 256 && (FOctets[ADroit / 8] >> (ADroit % 8)) & 1; }
  bool Contient(Droit ADroit) const { return (FOctets[uint8_t(ADroit) / 8] >> (uint8_t(ADroit) % 8)) & 1; }
  // Outside 0 to 255: nothing.
  void Ajouter(int ADroit) {
    if (ADroit >= 0 && ADroit < 256) FOctets[ADroit / 8] |= uint8_t(1u << (ADroit % 8));
  }
  void Ajouter(Droit ADroit) { Ajouter(int(ADroit)); }
  void Retirer(int ADroit) {
    if (ADroit >= 0 && ADroit < 256) FOctets[ADroit / 8] &= uint8_t(~(1u << (ADroit % 8)));
  }
  void Retirer(Droit ADroit) { Retirer(int(ADroit)); }
  bool EstVide() const;

  const std::array<uint8_t, 32>& Octets() const { return FOctets; }
  std::array<uint8_t, 32>& Octets() { return FOctets; }
  bool operator==(const TypeEnsembleDroits&) const = default;
  // Intersection, union, difference.
  TypeEnsembleDroits operator&(const TypeEnsembleDroits& A) const;
  TypeEnsembleDroits operator|(const TypeEnsembleDroits& A) const;
  TypeEnsembleDroits operator-(const TypeEnsembleDroits& A) const;

 private:
  std::array<uint8_t, 32> FOctets{};
};

// The labelled rights of a profile: one Boolean per right, in this order
// (the order of ChampsDroitsProfil), and the members of its set that no
// field stands for, kept so that a set read and written back is unchanged.
struct TypeDroitsProfil {
  bool UsageExclusif = false;
  bool CreationSuppressionCours = false;
  bool ReservationDeSalles = false;
  bool RechercheDeSalles = false;
  bool AccesSallesDesCoursProteges = false;
  bool ConsultationProfs = false;
  bool ConsultationOccProfs = false;
  bool ConsultationCours = false;
  bool ServicesMatieres = false;
  bool ServicesEnseignants = false;
  bool ServicesDiplomes = false;
  bool ServicesSalles = false;
  bool CreerMatiere = false;
  bool SupprimerMatiere = false;
  bool ModifierMatiere = false;
  bool CreerProf = false;
  bool SupprimerProf = false;
  bool ModifierProf = false;
  bool CreerDiplome = false;
  bool SupprimerDiplome = false;
  bool ModifierDiplome = false;
  bool CreerTD = false;
  bool SupprimerTD = false;
  bool ModifierTD = false;
  bool CreerEleve = false;
  bool SupprimerEleve = false;
  bool ModifierEleve = false;
  bool CreerSalle = false;
  bool SupprimerSalle = false;
  bool ModifierSalle = false;
  bool CreerCours = false;
  bool SupprimerCours = false;
  bool ModifierCours = false;
  bool PlacementAutomatique = false;
  bool RepartirSalles = false;
  bool ServiceWeb = false;
  bool VisualisationReservationSalle = false;
  bool EnvoiMails = false;
  bool CreerCursus = false;
  bool SupprimerCursus = false;
  bool ModifierCursus = false;
  bool Impressions = false;
  bool GenerationPDF = false;
  bool ExportICal = false;
  bool LettresEtSMSTypes = false;
  bool EmissionSMS = false;
  bool GenerationPagesHTML = false;
  bool CopierBase = false;
  bool CreerCalendriers = false;
  bool ModifierCalendriers = false;
  bool SupprimerCalendriers = false;
  bool AccesAbsences = false;
  bool AccesPlanning = false;
  bool AccesEtatsRecap = false;
  bool AccesCourriersSMS = false;
  bool AccesStage = false;
  bool FormatDroitsActuel = false;
  bool CreationDemandeReservation = false;
  bool CreationDemandeReservationSiSalleOccupee = false;
  bool CreerParent = false;
  bool SupprimerParent = false;
  bool ModifierParent = false;
  bool ConsulterCoutHoraire = false;
  bool ModifierCoutHoraire = false;
  bool AccesNotation = false;
  bool GererCalendrierNotation = false;
  bool GererServiceNotation = false;
  bool GererSousServiceNotation = false;
  bool GererDevoirNotation = false;
  bool GererNotesNotation = false;
  bool ModifierCalculMoyenne = false;
  bool AccesReleveBulletin = false;
  bool CreerMaquette = false;
  bool CreerAppreciation = false;
  bool AccesResultat = false;
  bool AutoriserLettreMDP = false;
  bool GererPanneauLumineux = false;
  bool Exports = false;
  bool Imports = false;
  bool ConsulterCoutHoraireSalles = false;
  bool ModifierCoutHoraireSalles = false;
  // Members no field stands for; no right is read from them.
  TypeEnsembleDroits AutresDroits;

  bool operator==(const TypeDroitsProfil&) const = default;
  // The field of ADroit.
  bool& Champ(Droit ADroit);
  bool Champ(Droit ADroit) const;
};

// One field of TypeDroitsProfil: its right, its name and the caption of its
// check box on the profiles screen (nil for the two rights without one).
struct TypeChampDroitsProfil {
  Droit Numero;
  bool TypeDroitsProfil::*Champ;
  const char* Nom;
  const TChaineRessource* Libelle;
};
// The 81 fields, in their order.
std::span<const TypeChampDroitsProfil> ChampsDroitsProfil();

// Every right 1 to 255.
TypeEnsembleDroits TousLesDroits();
// The rights a field stands for (the 81 of Droit).
const TypeEnsembleDroits& DroitsConnus();
// What a modification profile may read: 1..74 and 150..154.
const TypeEnsembleDroits& MasqueDroitsModification();
// What a consultation profile may read: 50..74 and 100..103.
const TypeEnsembleDroits& MasqueDroitsConsultation();
// GA_Admin and GA_Modif: the modification mask; any other kind the consultation one.
const TypeEnsembleDroits& MasqueDroitsDuGenre(uint8_t AGenre);
// The rights of a new profile of the kind: GA_Admin 1..74 and 150..154;
// GA_Modif 1..33, 38..40, 42..65, 67..71, 73, 150..153; any other kind
// 50..55, 62..65, 67..71, 100..103.
TypeEnsembleDroits DroitsParDefautDuGenre(uint8_t AGenre);

// A set written before the current format (right 54 absent) with the rights
// the current format split from the older ones: 6 to 23, 26, 30 to 32, 54
// and 103; 27 and 33 when it holds 1; 24 and 25 when it holds 2. A set
// holding 54 is answered unchanged.
TypeEnsembleDroits MettreAJourFormatDroits(const TypeEnsembleDroits& ADroits);
// The record of a set as it stands (no upgrade).
TypeDroitsProfil DroitsProfilTelQuel(const TypeEnsembleDroits& ADroits);
// The record of a stored set: upgraded first (MettreAJourFormatDroits).
TypeDroitsProfil EnsembleVersDroitsProfil(const TypeEnsembleDroits& ADroits);
// The set of a record: its true fields' rights and its other members.
TypeEnsembleDroits DroitsProfilVersEnsemble(const TypeDroitsProfil& ADroitsProfil);
// What a profile of kind AGenre whose stored set is ADroits grants: the set
// upgraded, then its known rights masked by the kind's mask; the members no
// right stands for are kept as they are.
TypeEnsembleDroits DroitsDuProfilSelonGenre(uint8_t AGenre, const TypeEnsembleDroits& ADroits);

// The 32 bytes of the set, as the users base stores a profile's rights.
TByteDynArray EnsembleDroitsVersOctets(const TypeEnsembleDroits& ADroits);
inline TByteDynArray DroitsEnTableauOctets(const TypeEnsembleDroits& ADroits) { return EnsembleDroitsVersOctets(ADroits); }
// Whether stored bytes are a set: 32 bytes, or none (the empty set).
inline bool OctetsDroitsLisibles(const TByteDynArray& AOctets) { return AOctets.size() == 32 || AOctets.empty(); }
// The set of 32 stored bytes; any other length gives the empty set.
TypeEnsembleDroits OctetsVersEnsembleDroits(const TByteDynArray& AOctets);

}  // namespace ks
