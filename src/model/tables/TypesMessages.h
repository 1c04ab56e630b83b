// The enumerations of messages (letter, SMS and mail templates, sent letters
// and SMS), their labels and their conversions.
//
// Rows of the message tables keep these enumerations in Integer fields
// (_Categorie, _GenreDestinataire...) and small sets in Cardinal fields: the
// conversions to integers check the range (ERangeError "Valeur hors limites"),
// and an integer read back that names no value is never cast blindly (the
// kinds answer nothing, the labels an empty text).
//
// Threads: any.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core/application/InformationApplication.h"
#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeCategorieMessage : uint8_t {
  CM_MotDePasse, CM_Divers, CM_Absence, CM_Stage, CM_Absenteisme, CM_Oral, CM_AbsenceStage, CM_Cours
};
KS_TYPE_ENUM(TypeCategorieMessage, CM_MotDePasse, CM_Divers, CM_Absence, CM_Stage, CM_Absenteisme, CM_Oral,
             CM_AbsenceStage, CM_Cours)

// The kind of person a message goes to or is about; the base's kind map
// gives the table of each (resources, students, parents, staff, companies,
// internship supervisors).
enum class TypeGenreIndividu : uint8_t {
  GI_Enseignant, GI_Etudiant, GI_Parent, GI_Personnel, GI_ResponsableEntreprise, GI_MaitreDeStage
};
KS_TYPE_ENUM(TypeGenreIndividu, GI_Enseignant, GI_Etudiant, GI_Parent, GI_Personnel, GI_ResponsableEntreprise,
             GI_MaitreDeStage)

enum class TypeOptionVisibiliteMessage : uint8_t { OVM_Etudiants, OVM_Client };
KS_TYPE_ENUM(TypeOptionVisibiliteMessage, OVM_Etudiants, OVM_Client)
using TypeOptionsVisibiliteMessage = TSet<TypeOptionVisibiliteMessage, 0, 1>;

enum class TypeOrigineCreationLettreType : uint8_t {
  OCLT_Utilisateur, OCLT_Pre_EnsMotDePasse, OCLT_Pre_EtuReleveAbs, OCLT_Pre_ParReleveAbs, OCLT_Pre_EtuMotDePasse,
  OCLT_Pre_PersonnelMotDePasse, OCLT_Pre_EtuAbsenteisme, OCLT_Pre_ParAbsenteisme, OCLT_Pre_EtuDemandeJustif,
  OCLT_Pre_ParDemandeJustif, OCLT_Pre_EtuConvocOral, OCLT_Pre_ParMotDePasse
};
KS_TYPE_ENUM(TypeOrigineCreationLettreType, OCLT_Utilisateur, OCLT_Pre_EnsMotDePasse, OCLT_Pre_EtuReleveAbs,
             OCLT_Pre_ParReleveAbs, OCLT_Pre_EtuMotDePasse, OCLT_Pre_PersonnelMotDePasse, OCLT_Pre_EtuAbsenteisme,
             OCLT_Pre_ParAbsenteisme, OCLT_Pre_EtuDemandeJustif, OCLT_Pre_ParDemandeJustif, OCLT_Pre_EtuConvocOral,
             OCLT_Pre_ParMotDePasse)

enum class TypeOrigineCreationSMSType : uint8_t { OCSMST_Utilisateur, OCSMST_Expl_EnsBonneRentree, OCSMST_Expl_MotDePasse };
KS_TYPE_ENUM(TypeOrigineCreationSMSType, OCSMST_Utilisateur, OCSMST_Expl_EnsBonneRentree, OCSMST_Expl_MotDePasse)

enum class TypeOrigineCreationMailType : uint8_t { OCMT_Utilisateur };
KS_TYPE_ENUM(TypeOrigineCreationMailType, OCMT_Utilisateur)

enum class TypeCategorieModeleMail : uint8_t { CMM_FicheCours, CMM_DemandeResa, CMM_Divers, CMM_Annulation };
KS_TYPE_ENUM(TypeCategorieModeleMail, CMM_FicheCours, CMM_DemandeResa, CMM_Divers, CMM_Annulation)

// The products of the suite a message belongs to: PQS_BRIVOLA to PQS_KS.
using TypeProduitMessage = TypeProduitQuarnSolvane;
using TypeProduitsMessage = TSet<TypeProduitQuarnSolvane, 1, 4>;  // one byte, bit v for product v

// How a sent letter went out; a letter may have gone by several media.
enum class TypeMediaMessage : uint8_t { MLE_Lettre, MLE_Courriel, MLE_MailevaEnvoye, MLE_MailevaDelivre, MLE_MailevaErreur };
KS_TYPE_ENUM(TypeMediaMessage, MLE_Lettre, MLE_Courriel, MLE_MailevaEnvoye, MLE_MailevaDelivre, MLE_MailevaErreur)
using TypeMediaLettreEnvoyee = TSet<TypeMediaMessage, 0, 4>;

// --- conversions -------------------------------------------------------------------

// The ordinal AOrdinal of a value of the enumeration AType held in one byte:
// EConvertError "AValeur doit être un énuméré ou un ensemble" when AType is
// no enumeration; 0 for an enumeration wider than one byte; ERangeError
// "Valeur hors limites" outside the enumeration's values.
int32_t EnumereEnEntier(int64_t AOrdinal, const TTypeInfo* AType);

inline int32_t CategorieMessageEnEntier(TypeCategorieMessage A) {
  return EnumereEnEntier(int64_t(A), TypeInfo<TypeCategorieMessage>());
}
inline int32_t GenreIndividuEnEntier(TypeGenreIndividu A) {
  return EnumereEnEntier(int64_t(A), TypeInfo<TypeGenreIndividu>());
}
inline int32_t OrigineCreationLettreTypeEnEntier(TypeOrigineCreationLettreType A) {
  return EnumereEnEntier(int64_t(A), TypeInfo<TypeOrigineCreationLettreType>());
}
inline int32_t CategorieModeleMailEnEntier(TypeCategorieModeleMail A) {
  return EnumereEnEntier(int64_t(A), TypeInfo<TypeCategorieModeleMail>());
}

// The kind an Integer field holds; nothing for a value that names no kind.
std::optional<TypeGenreIndividu> EntierEnGenreIndividu(int32_t AValeur);

class TMethodesEnsembleOptionVisibiliteMessage {
 public:
  // The set in the low byte, the other bytes 0.
  static uint32_t EnsembleEnCardinal(TypeOptionsVisibiliteMessage AEnsemble);
  // The set held in the low byte.
  static TypeOptionsVisibiliteMessage CardinalEnEnsemble(uint32_t AValeur);
};

// --- labels (an ordinal beyond the enumeration: empty) ---------------------------------

QString LibelleCategorieMessage(int32_t AOrdinal);
QString LibelleGenreIndividu(int32_t AOrdinal);
QString LibelleOptionVisibiliteMessage(int32_t AOrdinal);
QString LibelleOrigineCreationLettreType(int32_t AOrdinal);
QString LibelleCategorieModeleMail(int32_t AOrdinal);
// Each member's label in order, each preceded by ", " when the text is not empty.
QString LibelleOptionsVisibiliteMessage(TypeOptionsVisibiliteMessage AEnsemble);
// "Courrier", "e-mail", "Maileva" for the media of AMedia whose switch is
// on, in that order, joined by " et ".
QString LibelleMediaLettreEnvoyee(TypeMediaLettreEnvoyee AMedia, bool AAvecCourrier, bool AAvecCourriel,
                                  bool AAvecMaileva);

}  // namespace ks
