// The display choices of report-card and transcript templates: small
// enumerations and their sets, each set stored as its bytes in the
// template's row (bit i = value i): one byte each, four for the service and
// average columns of report cards. Each set has a static class whose
// EnsembleVersCardinal answers the set's bytes in the low bytes of a
// Cardinal, the other bytes 0.
//
// Threads: values only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/types/TypeInfo.h"

namespace ks {

// Which header a document prints (a single value, not a set).
enum class TypeOptionEnteteEtablissementPourReleveEtBulletin : uint8_t {
  TOEERB_EnteteDefiniDansParametre,  // the letterhead defined in the base's parameters
  TOEERB_EnteteSaisi                 // the header text typed in the template
};
KS_TYPE_ENUM(TypeOptionEnteteEtablissementPourReleveEtBulletin, TOEERB_EnteteDefiniDansParametre, TOEERB_EnteteSaisi)

// The student details shown.
enum class TypeOptionsAffichageElevePourReleveEtBulletin : uint8_t {
  TOAERB_AfficherDateNaissance,
  TOAERB_AfficherModaliteAdmission,
  TOAERB_AfficherPhoto,
  TOAERB_AfficherNumeroNational,
  TOAERB_AfficherRedoublement,
  TOAERB_AfficherFormationAnterieure,
  TOAERB_AfficherEffectifClasse,
  TOAERB_AfficherCoordinateurPedagogique
};
KS_TYPE_ENUM(TypeOptionsAffichageElevePourReleveEtBulletin, TOAERB_AfficherDateNaissance,
             TOAERB_AfficherModaliteAdmission, TOAERB_AfficherPhoto, TOAERB_AfficherNumeroNational,
             TOAERB_AfficherRedoublement, TOAERB_AfficherFormationAnterieure, TOAERB_AfficherEffectifClasse,
             TOAERB_AfficherCoordinateurPedagogique)
using TypeEnsembleOptionAffichageElevePourReleveEtBulletin = TSet<TypeOptionsAffichageElevePourReleveEtBulletin, 0, 7>;

// The addressee block.
enum class TypeOptionsAffichageDestinatairePourReleveEtBulletin : uint8_t {
  TOADRB_AfficherNom,
  TOADRB_PlacerNomAvantPrenom,
  TOADRB_AfficherAdresse,
  TOADRB_AfficherAuFormatEnveloppe,
  TOADRB_EncadrerAdresse
};
KS_TYPE_ENUM(TypeOptionsAffichageDestinatairePourReleveEtBulletin, TOADRB_AfficherNom, TOADRB_PlacerNomAvantPrenom,
             TOADRB_AfficherAdresse, TOADRB_AfficherAuFormatEnveloppe, TOADRB_EncadrerAdresse)
using TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin =
    TSet<TypeOptionsAffichageDestinatairePourReleveEtBulletin, 0, 4>;

// The special mention line.
enum class TypeOptionsMentionParticulirePourReleveEtBulletin : uint8_t {
  TOMPRB_AfficherDate,
  TOMPRB_AfficherMention,
  TOMPRB_AfficherNumeroPage
};
KS_TYPE_ENUM(TypeOptionsMentionParticulirePourReleveEtBulletin, TOMPRB_AfficherDate, TOMPRB_AfficherMention,
             TOMPRB_AfficherNumeroPage)
using TypeEnsembleOptionMentionParticulirePourReleveEtBulletin =
    TSet<TypeOptionsMentionParticulirePourReleveEtBulletin, 0, 2>;

// The service and average columns of report cards.
enum class TypeOptionsServiceEtMoyennePourBulletin : uint8_t {
  TOSMB_AfficherECTS,
  TOSMB_AfficherCoefficientsModules,
  TOSMB_AfficherNombreNotes,
  TOSMB_AfficherMoyenneEleve,
  TOSMB_GriserColonneMoyenneEleve,
  TOSMB_MettreEnGrasColonneMoyenneEleve,
  TOSMB_AfficherMoyenneClasse,
  TOSMB_AfficherMoyennesInfEtSup,
  TOSMB_AfficherMoyennesPeriodesPrecedentes,
  TOSMB_AfficherMoyenneAnnuelle,
  TOSMB_AfficherRangEleve,
  TOSMB_AfficherMoyenneGenerale,
  TOSMB_AfficherAppreciations,
  TOSMB_AfficherCoefficientsServices,
  TOSMB_AfficherCoefficientsSousServices,
  TOSMB_AfficherCoefficientsGenre,
  TOSMB_AutoriserCorrection,
  TOSMB_AfficherMoyennesParGenre
};
KS_TYPE_ENUM(TypeOptionsServiceEtMoyennePourBulletin, TOSMB_AfficherECTS, TOSMB_AfficherCoefficientsModules,
             TOSMB_AfficherNombreNotes, TOSMB_AfficherMoyenneEleve, TOSMB_GriserColonneMoyenneEleve,
             TOSMB_MettreEnGrasColonneMoyenneEleve, TOSMB_AfficherMoyenneClasse, TOSMB_AfficherMoyennesInfEtSup,
             TOSMB_AfficherMoyennesPeriodesPrecedentes, TOSMB_AfficherMoyenneAnnuelle, TOSMB_AfficherRangEleve,
             TOSMB_AfficherMoyenneGenerale, TOSMB_AfficherAppreciations, TOSMB_AfficherCoefficientsServices,
             TOSMB_AfficherCoefficientsSousServices, TOSMB_AfficherCoefficientsGenre, TOSMB_AutoriserCorrection,
             TOSMB_AfficherMoyennesParGenre)
// Four stored bytes, although 18 values need three.
using TypeEnsembleOptionServiceEtMoyennePourBulletin = TSet<TypeOptionsServiceEtMoyennePourBulletin, 0, 31>;

// The services shown although they have no mark (for the given cause), no
// assessment or a zero coefficient.
enum class TypeOptionsQuelsServicesPourReleveEtBulletin : uint8_t {
  TOQSRB_SansNoteCauseAbsence,
  TOQSRB_SansNoteCauseNonNote,
  TOQSRB_SansNoteCauseDispense,
  TOQSRB_SansNoteCauseInapte,
  TOQSRB_SansNoteCauseNonRendu,
  TOQSRB_SansNoteSansCause,
  TOQSRB_SansDevoir,
  TOQSRB_DeCoefficientNul
};
KS_TYPE_ENUM(TypeOptionsQuelsServicesPourReleveEtBulletin, TOQSRB_SansNoteCauseAbsence, TOQSRB_SansNoteCauseNonNote,
             TOQSRB_SansNoteCauseDispense, TOQSRB_SansNoteCauseInapte, TOQSRB_SansNoteCauseNonRendu,
             TOQSRB_SansNoteSansCause, TOQSRB_SansDevoir, TOQSRB_DeCoefficientNul)
using TypeEnsembleOptionQuelsServicesPourReleveEtBulletin = TSet<TypeOptionsQuelsServicesPourReleveEtBulletin, 0, 7>;

// The school-life figures.
enum class TypeOptionsVieScolairePourReleveEtBulletin : uint8_t {
  TOVSRB_AfficherAbsencesJustifiees,
  TOVSRB_AfficherAbsencesInjustifiees,
  TOVSRB_AfficherHeuresCoursObligatoireManques
};
KS_TYPE_ENUM(TypeOptionsVieScolairePourReleveEtBulletin, TOVSRB_AfficherAbsencesJustifiees,
             TOVSRB_AfficherAbsencesInjustifiees, TOVSRB_AfficherHeuresCoursObligatoireManques)
using TypeEnsembleOptionVieScolairePourReleveEtBulletin = TSet<TypeOptionsVieScolairePourReleveEtBulletin, 0, 2>;

// The general appraisal block of report cards.
enum class TypeOptionsAppreciationPourBulletin : uint8_t { TOAB_AfficherObservationGenerale, TOAB_AfficherDecision };
KS_TYPE_ENUM(TypeOptionsAppreciationPourBulletin, TOAB_AfficherObservationGenerale, TOAB_AfficherDecision)
using TypeEnsembleOptionAppreciationPourBulletin = TSet<TypeOptionsAppreciationPourBulletin, 0, 1>;

// The assessment details of transcripts.
enum class TypeOptionsDevoirsPourReleve : uint8_t {
  TODR_AfficherMoyenneDevoirEleve,
  TODR_AfficherMoyennesInfEtSup,
  TODR_AfficherMoyenneClasse,
  TODR_AfficherMoyenneGeneraleClasseEtEleve,
  TODR_AfficherCommentaireDevoir,
  TODR_AfficherCoefficientDevoir,
  TODR_AfficherDateDevoir,
  TODR_AfficherMoyennesParGenre
};
KS_TYPE_ENUM(TypeOptionsDevoirsPourReleve, TODR_AfficherMoyenneDevoirEleve, TODR_AfficherMoyennesInfEtSup,
             TODR_AfficherMoyenneClasse, TODR_AfficherMoyenneGeneraleClasseEtEleve, TODR_AfficherCommentaireDevoir,
             TODR_AfficherCoefficientDevoir, TODR_AfficherDateDevoir, TODR_AfficherMoyennesParGenre)
using TypeEnsembleOptionDevoirsPourReleve = TSet<TypeOptionsDevoirsPourReleve, 0, 7>;

static_assert(sizeof(TypeEnsembleOptionAffichageElevePourReleveEtBulletin) == 1);
static_assert(sizeof(TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin) == 1);
static_assert(sizeof(TypeEnsembleOptionMentionParticulirePourReleveEtBulletin) == 1);
static_assert(sizeof(TypeEnsembleOptionServiceEtMoyennePourBulletin) == 4);
static_assert(sizeof(TypeEnsembleOptionQuelsServicesPourReleveEtBulletin) == 1);
static_assert(sizeof(TypeEnsembleOptionVieScolairePourReleveEtBulletin) == 1);
static_assert(sizeof(TypeEnsembleOptionAppreciationPourBulletin) == 1);
static_assert(sizeof(TypeEnsembleOptionDevoirsPourReleve) == 1);

// --- the sets as Cardinals ------------------------------------------------------------

// The static class of set methods of the set type S.
template <class S>
class TMethodesEnsembleOptionsBulletin {
 public:
  // The set's bytes in the low bytes of a zeroed Cardinal.
  static uint32_t EnsembleVersCardinal(const S& AValeur) {
    static_assert(sizeof(S) <= 4);
    uint32_t valeur = 0;
    for (std::size_t i = 0; i < sizeof(S); ++i) valeur |= uint32_t(AValeur.Octets()[i]) << (8 * i);
    return valeur;
  }
};

using TMethodesEnsembleAffichageElevePourReleveEtBulletin =
    TMethodesEnsembleOptionsBulletin<TypeEnsembleOptionAffichageElevePourReleveEtBulletin>;
using TMethodesEnsembleAffichageDestinatairePourReleveEtBulletin =
    TMethodesEnsembleOptionsBulletin<TypeEnsembleOptionAffichageDestinatairePourReleveEtBulletin>;
using TMethodesEnsembleMentionParticulirePourReleveEtBulletin =
    TMethodesEnsembleOptionsBulletin<TypeEnsembleOptionMentionParticulirePourReleveEtBulletin>;
using TMethodesEnsembleServiceEtMoyennePourBulletin =
    TMethodesEnsembleOptionsBulletin<TypeEnsembleOptionServiceEtMoyennePourBulletin>;
using TMethodesEnsembleQuelsServicesPourReleveEtBulletin =
    TMethodesEnsembleOptionsBulletin<TypeEnsembleOptionQuelsServicesPourReleveEtBulletin>;
using TMethodesEnsembleVieScolairePourReleveEtBulletin =
    TMethodesEnsembleOptionsBulletin<TypeEnsembleOptionVieScolairePourReleveEtBulletin>;
using TMethodesEnsembleAppreciationPourBulletin =
    TMethodesEnsembleOptionsBulletin<TypeEnsembleOptionAppreciationPourBulletin>;
using TMethodesEnsembleDevoirsPourReleve = TMethodesEnsembleOptionsBulletin<TypeEnsembleOptionDevoirsPourReleve>;

}  // namespace ks
