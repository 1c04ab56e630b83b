/*
 * Converts message enumerations to and from the integers kept in rows, and gives their labels.
 * Writing goes through EnumereEnEntier, which checks the ordinal against the type description and
 * throws; reading back a kind of person answers nothing for an unknown integer instead. Most label
 * functions hold a static table of pointers to resource texts, indexed by ordinal, and share one
 * lookup that answers an empty text outside the table. The texts for option sets and for sent
 * letters are assembled from such pieces.
 */
#include "model/tables/TypesMessages.h"

#include <array>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"

namespace ks {

// These two texts are the messages of the exceptions thrown by EnumereEnEntier.
KS_CHAINE_RESSOURCE(TypesMessages, PasUnEnumere, "AValeur doit être un énuméré ou un ensemble")
KS_CHAINE_RESSOURCE(TypesMessages, HorsLimites, "Valeur hors limites")

KS_CHAINE_RESSOURCE(TypesMessages, CM_MotDePasse, "Mot de passe")
KS_CHAINE_RESSOURCE(TypesMessages, CM_Divers, "Divers")
KS_CHAINE_RESSOURCE(TypesMessages, CM_Absence, "Absence")
KS_CHAINE_RESSOURCE(TypesMessages, CM_Stage, "Stage")
KS_CHAINE_RESSOURCE(TypesMessages, CM_Absenteisme, "Absentéisme")
KS_CHAINE_RESSOURCE(TypesMessages, CM_Oral, "Oraux")
KS_CHAINE_RESSOURCE(TypesMessages, CM_AbsenceStage, "Stage > Absence")
KS_CHAINE_RESSOURCE(TypesMessages, CM_Cours, "Cours")

KS_CHAINE_RESSOURCE(TypesMessages, GI_Enseignant, "Enseignant")
KS_CHAINE_RESSOURCE(TypesMessages, GI_Etudiant, "Etudiant")
KS_CHAINE_RESSOURCE(TypesMessages, GI_Parent, "Parent")
KS_CHAINE_RESSOURCE(TypesMessages, GI_Personnel, "Personnel")
KS_CHAINE_RESSOURCE(TypesMessages, GI_ResponsableEntreprise, "Responsable d'entreprise")
KS_CHAINE_RESSOURCE(TypesMessages, GI_MaitreDeStage, "Maître de stage")

KS_CHAINE_RESSOURCE(TypesMessages, OVM_Etudiants, "Etudiants")

KS_CHAINE_RESSOURCE(TypesMessages, OCLT_Utilisateur, "Utilisateur")
KS_CHAINE_RESSOURCE(TypesMessages, OCLT_MotDePasse, "Mot de passe")
KS_CHAINE_RESSOURCE(TypesMessages, OCLT_ReleveAbs, "Relevé d'absences")
KS_CHAINE_RESSOURCE(TypesMessages, OCLT_Absenteisme, "Suivi de l'absentéisme")
KS_CHAINE_RESSOURCE(TypesMessages, OCLT_DemandeJustif, "Demande de justificatif")
KS_CHAINE_RESSOURCE(TypesMessages, OCLT_ConvocOral, "Convocation oral")

KS_CHAINE_RESSOURCE(TypesMessages, CMM_FicheCours, "Fiche Cours")
KS_CHAINE_RESSOURCE(TypesMessages, CMM_DemandeResa, "Demande Réservation")
KS_CHAINE_RESSOURCE(TypesMessages, CMM_Divers, "Divers")
KS_CHAINE_RESSOURCE(TypesMessages, CMM_Annulation, "Annulation de cours")

KS_CHAINE_RESSOURCE(TypesMessages, MediaCourrier, "Courrier")
KS_CHAINE_RESSOURCE(TypesMessages, MediaCourriel, "e-mail")
KS_CHAINE_RESSOURCE(TypesMessages, MediaMaileva, "Maileva")
KS_CHAINE_RESSOURCE(TypesMessages, MediaEt, " et ")

int32_t EnumereEnEntier(int64_t AOrdinal, const TTypeInfo* AType) {
  // The null test comes first because the other checks read the description. A missing type and a
  // type that is no enumeration give the same error.
  if (!AType || AType->Kind != TTypeKind::tkEnumeration) throw EConvertError(TypesMessages_RS_PasUnEnumere());
  // This answer comes before the range check, so a wider enumeration gives 0 whatever the ordinal
  // and never throws for its range.
  if (AType->Taille != 1) return 0;
  // The comparison is made on 64 bits, before the narrowing below, so a large ordinal cannot wrap
  // into the range. For TypeCategorieMessage, 7 passes and 8 throws.
  if (AOrdinal < AType->MinValue || AOrdinal > AType->MaxValue) throw ERangeError(TypesMessages_RS_HorsLimites());
  return int32_t(AOrdinal);
}

std::optional<TypeGenreIndividu> EntierEnGenreIndividu(int32_t AValeur) {
  // The range is tested on the full integer because the enumeration holds one byte: a direct cast
  // would turn 256 into 0, GI_Enseignant, and 257 into 1, GI_Etudiant. The null pointer only
  // selects the enumeration by its type.
  if (AValeur < 0 || AValeur >= int32_t(NombreValeursEnum(static_cast<TypeGenreIndividu*>(nullptr)))) return {};
  return TypeGenreIndividu(AValeur);
}

uint32_t TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(TypeOptionsVisibiliteMessage AEnsemble) {
  // Both options fit in the first byte, one bit for each ordinal: OVM_Etudiants gives 1,
  // OVM_Client 2, and the two together 3.
  return AEnsemble.Octets()[0];
}

TypeOptionsVisibiliteMessage TMethodesEnsembleOptionVisibiliteMessage::CardinalEnEnsemble(uint32_t AValeur) {
  TypeOptionsVisibiliteMessage ensemble;
  // Only the low byte is taken: 0xFF02 becomes 0x02, the set holding OVM_Client.
  ensemble.Octets()[0] = uint8_t(AValeur & 0xFF);
  return ensemble;
}

namespace types_messages {
// N is deduced from the table passed in, so the bound always matches its length. The tables hold
// pointers to the resource texts, and a null pointer marks a value without a label.
template <std::size_t N>
QString LibelleParOrdinal(int32_t AOrdinal, const std::array<const TChaineRessource*, N>& ALibelles) {
  // The null test indexes the table, so it has to stay after the two bound tests. The sign is
  // tested before the cast to an unsigned size.
  if (AOrdinal < 0 || std::size_t(AOrdinal) >= N || !ALibelles[std::size_t(AOrdinal)]) return {};
  // The text is fetched at each call, not when the static table is built.
  return (*ALibelles[std::size_t(AOrdinal)])();
}
}  // namespace types_messages

QString LibelleCategorieMessage(int32_t AOrdinal) {
  // The position in the table is the ordinal, so the entries must follow the order of
  // TypeCategorieMessage: 6 gives "Stage > Absence". A value added to the enumeration needs its
  // entry at the same place.
  static const std::array<const TChaineRessource*, 8> libelles{
      &TypesMessages_RS_CM_MotDePasse, &TypesMessages_RS_CM_Divers,     &TypesMessages_RS_CM_Absence,
      &TypesMessages_RS_CM_Stage,      &TypesMessages_RS_CM_Absenteisme, &TypesMessages_RS_CM_Oral,
      &TypesMessages_RS_CM_AbsenceStage, &TypesMessages_RS_CM_Cours};
  return types_messages::LibelleParOrdinal(AOrdinal, libelles);
}

QString LibelleGenreIndividu(int32_t AOrdinal) {
  // Same order as TypeGenreIndividu: 4 gives "Responsable d'entreprise".
  static const std::array<const TChaineRessource*, 6> libelles{
      &TypesMessages_RS_GI_Enseignant, &TypesMessages_RS_GI_Etudiant, &TypesMessages_RS_GI_Parent,
      &TypesMessages_RS_GI_Personnel, &TypesMessages_RS_GI_ResponsableEntreprise, &TypesMessages_RS_GI_MaitreDeStage};
  return types_messages::LibelleParOrdinal(AOrdinal, libelles);
}

QString LibelleOptionVisibiliteMessage(int32_t AOrdinal) {
  // The null entry stands for OVM_Client, whose label is therefore empty, the same answer as for
  // an ordinal out of range.
  static const std::array<const TChaineRessource*, 2> libelles{&TypesMessages_RS_OVM_Etudiants, nullptr};
  return types_messages::LibelleParOrdinal(AOrdinal, libelles);
}

QString LibelleOrigineCreationLettreType(int32_t AOrdinal) {
  // Twelve origins share six texts, so a label does not identify its origin. Ordinals 2 and 3 both
  // give "Relevé d'absences", and 1, 4, 5 and 11 all give "Mot de passe".
  static const std::array<const TChaineRessource*, 12> libelles{
      &TypesMessages_RS_OCLT_Utilisateur,  &TypesMessages_RS_OCLT_MotDePasse,    &TypesMessages_RS_OCLT_ReleveAbs,
      &TypesMessages_RS_OCLT_ReleveAbs,    &TypesMessages_RS_OCLT_MotDePasse,    &TypesMessages_RS_OCLT_MotDePasse,
      &TypesMessages_RS_OCLT_Absenteisme,  &TypesMessages_RS_OCLT_Absenteisme,   &TypesMessages_RS_OCLT_DemandeJustif,
      &TypesMessages_RS_OCLT_DemandeJustif, &TypesMessages_RS_OCLT_ConvocOral,   &TypesMessages_RS_OCLT_MotDePasse};
  return types_messages::LibelleParOrdinal(AOrdinal, libelles);
}

QString LibelleCategorieModeleMail(int32_t AOrdinal) {
  // Same order as TypeCategorieModeleMail: 1 gives "Demande Réservation".
  static const std::array<const TChaineRessource*, 4> libelles{&TypesMessages_RS_CMM_FicheCours, &TypesMessages_RS_CMM_DemandeResa,
                                                     &TypesMessages_RS_CMM_Divers, &TypesMessages_RS_CMM_Annulation};
  return types_messages::LibelleParOrdinal(AOrdinal, libelles);
}

QString LibelleOptionsVisibiliteMessage(TypeOptionsVisibiliteMessage AEnsemble) {
  QString texte;
  // The bound is the number of values of TypeOptionVisibiliteMessage, and has to grow with it.
  for (int32_t v = 0; v < 2; ++v) {
    if (!AEnsemble.Contient(TypeOptionVisibiliteMessage(v))) continue;
    // The separator depends on the text so far, not on the label that follows. OVM_Client has an
    // empty label, so both options give "Etudiants, " and OVM_Client alone gives an empty text.
    if (!texte.isEmpty()) texte += QStringLiteral(", ");
    texte += LibelleOptionVisibiliteMessage(v);
  }
  return texte;
}

QString LibelleMediaLettreEnvoyee(TypeMediaLettreEnvoyee AMedia, bool AAvecCourrier, bool AAvecCourriel,
                                  bool AAvecMaileva) {
  using enum TypeMediaMessage;
  QString texte;
  // Puts " et " before a word only when another one is already there, so the result never starts
  // with it.
  auto ajouter = [&](const QString& AMot) {
    if (!texte.isEmpty()) texte += TypesMessages_RS_MediaEt();
    texte += AMot;
  };
  // The text is still empty here, so the first medium is assigned without going through the
  // separator.
  if (AAvecCourrier && AMedia.Contient(MLE_Lettre)) texte = TypesMessages_RS_MediaCourrier();
  if (AAvecCourriel && AMedia.Contient(MLE_Courriel)) ajouter(TypesMessages_RS_MediaCourriel());
  // The three MLE_Maileva values are stages of one medium: however many of them the set holds, the
  // word is added once.
  if (AAvecMaileva &&
      (AMedia.Contient(MLE_MailevaEnvoye) || AMedia.Contient(MLE_MailevaDelivre) || AMedia.Contient(MLE_MailevaErreur)))
    ajouter(TypesMessages_RS_MediaMaileva());
  return texte;
}

}  // namespace ks
