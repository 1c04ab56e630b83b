// The web rights of the user of an entry (TypeDroitsUtilisateurHttp) and the
// base of the objects that serve the entries of one planning base
// (TConteneurHttp).
//
// The rights start from Init, then take a teacher's from the web section
// of his authorisation profile (AffecterDroitsEnseignant) or an
// administrative user's from his users group (AffecterDroitsGroupeUtilisateur:
// the group's rights as a profile of its kind grants them; "consultation"
// is a group of kind GA_Consult). Each filling leaves the fields it does not
// name as Init gave them.
//
// Attachments of programmes: a teacher's profile says its largest size in
// tenths of a megabyte T; with x = T / 10, the bytes are the whole part of x
// times 1048576, plus the fractional part of x times 1000 × 1024 (a
// fractional megabyte counts 1024000 bytes). An administrative user has the
// configuration's largest attachment (kilobytes) × 1024.
//
// Threads: the main thread (the base's). Ownership: TConteneurHttp keeps the
// base and the article references (not owned) and frees itself with its
// last interface reference.
#pragma once

#include <cstdint>

#include "core/objects/ObjetInterfacable.h"
#include "model/sql/TextesCours.h"

namespace ks {

class TBaseXiKS;
class TBaseXiUTI;
class TXmlDonnee;

struct TypeDroitsUtilisateurHttp {
  bool ModeConsultation = false;
  bool AutoriserCreationCours = false;
  bool AutoriserModificationCours = false;
  bool AutoriserSuppressionCours = false;
  bool AutoriserReservationSalle = false;
  bool AutoriserReservationSalleSiSalleOccupe = false;
  bool AutoriserSaisieSalleDansCours = false;
  bool AutoriserSaisieSalleDansCoursProtege = false;
  bool AutoriserSaisieInvalide = false;
  bool AutoriserSaisieJourFerie = false;
  bool AutoriserCommentaireReservationSalle = false;
  bool InterdireModifCoursVerrouillesRouge = false;
  TypeEtatCours EtatPourCoursPoseManuellement = TypeEtatCours::EnEchec;
  bool AutoriserSaisieOral = false;
  bool LimiterSaisieIndisponibilites = false;
  uint32_t LimiterSaisieIndisponibilitesNbSem = 0;
  bool LimiterSaisieAbsences = false;
  uint32_t NbrJoursLimitesSaisieAbsences = 0;
  bool AutoriserSaisieSurAbsenceSecretaire = false;
  bool AutoriserConsultationAbsences = false;
  bool AutoriserSaisieService = false;
  bool AutoriserSaisieSousService = false;
  bool AutoriserSaisieCoefficientService = false;
  bool AutoriserSaisieCoefficientModule = false;
  bool AutoriserSaisieParametresService = false;
  bool AutoriserSaisieParametresModule = false;
  bool AutoriserSaisieNotes = false;
  bool AutoriserSaisieDevoirs = false;
  bool SaisirAppreciations = false;
  bool InterdireSaisieDispoEnseignant = false;
  bool InterdireSaisieDispoDiplome = false;
  bool InterdireSaisieDispoSalle = false;
  bool AutoriserSaisieProgression = false;
  uint32_t TailleMaxPieceJointeProgression = 0;  // bytes
  bool AutoriserExportICALPersonnel = false;
  bool AutoriserAccesStages = false;
  bool AvecFiltreClassesEleves = false;
  bool AvecFiltreProfesseurs = false;

  // Every field False or 0 but AutoriserReservationSalleSiSalleOccupe and
  // LimiterSaisieAbsences (True) and EtatPourCoursPoseManuellement (Pose).
  void Init();
  // From the web section of the profile of teacher ANumeroProfesseur; false
  // (nothing changed) when the base is nil, the resource is absent or not a
  // teacher, or its profile is absent.
  bool AffecterDroitsEnseignant(TBaseXiKS* ABaseXi, uint32_t ANumeroProfesseur);
  // From the rights of users group ANumeroGroupeUtilisateur of the users
  // base; false (nothing changed) when a base is nil or the group is absent.
  bool AffecterDroitsGroupeUtilisateur(TBaseXiKS* ABaseXi, TBaseXiUTI* ABaseXiUTI, uint32_t ANumeroGroupeUtilisateur);

  friend bool operator==(const TypeDroitsUtilisateurHttp&, const TypeDroitsUtilisateurHttp&) = default;
};

// The bytes of a teacher's largest attachment given in tenths of a megabyte.
uint32_t TailleMaxPieceJointeEnOctets(uint32_t ADixiemesDeMegaOctet);

class TConteneurHttp : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TConteneurHttp, TObjetInterfacable)
 public:
  TConteneurHttp(TBaseXiKS* ABaseXi, TXmlDonnee* AXmlDonnee)
      : TObjetInterfacable(true), FBaseXi(ABaseXi), FXmlDonnee(AXmlDonnee) {}

  TBaseXiKS* BaseXi() const { return FBaseXi; }
  TXmlDonnee* XmlDonnee() const { return FXmlDonnee; }

 protected:
  TBaseXiKS* FBaseXi;
  TXmlDonnee* FXmlDonnee;
};

}  // namespace ks
