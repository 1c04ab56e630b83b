/*
 * Turns the outcome code of an external-file operation into a message, and carries code and detail
 * through a formatter or an exception. The text is rebuilt from the code at each GetMessage call,
 * so only the code and the detail are stored, after the children that TResultat writes. Lever is
 * the shortcut for callers that refuse by exception: it builds the result and throws it inside an
 * EResultat.
 */
#include "core/serialisation/ResultatFichierExterne.h"

#include "core/objects/ChainesRessources.h"
#include "core/serialisation/Formatter.h"

namespace ks {

KS_CHAINE_RESSOURCE(ResultatFichierExterne, Succes, "Succès")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, ErreurIndetermine, "Erreur indéterminée")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, FichierInexistant, "Le fichier externe n'existe pas dans la base")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, FichierVerrouille, "Le fichier externe est utilisé par un autre processus")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, FichierDesynchroniseBase,
                    "Le fichier physique est desynchronisé des informations de la base")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, ErreurCopieFlux, "Erreur de copie de flux")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, ArticleInexistant, "L'article n'existe pas dans la base")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, ErreurCreationRepertoire, "Erreur lors de la création des répertoires")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, ErreurRenommageFichierPhysique,
                    "Erreur lors du renommage du fichier physique")
KS_CHAINE_RESSOURCE(ResultatFichierExterne, ErreurSuppressionFichierPhysique,
                    "Erreur lors de la suppression du fichier physique")

QString MessageCompteRenduActionFichierExterne(TypeCompteRenduActionFichierExterne ACode) {
  using enum TypeCompteRenduActionFichierExterne;
  // There is no default case: CRFEX_ErreurIndetermine and values without an enumerator, such as
  // 12, both end at the return after the switch.
  switch (ACode) {
    case CRFEX_OK: return ResultatFichierExterne_RS_Succes();
    case CRFEX_FichierInexistant: return ResultatFichierExterne_RS_FichierInexistant();
    case CRFEX_FichierVerrouille: return ResultatFichierExterne_RS_FichierVerrouille();
    case CRFEX_FichierDesynchroniseBase: return ResultatFichierExterne_RS_FichierDesynchroniseBase();
    case CRFEX_ErreurCopieFlux: return ResultatFichierExterne_RS_ErreurCopieFlux();
    case CRFEX_ArticleInexistant: return ResultatFichierExterne_RS_ArticleInexistant();
    case CRFEX_ErreurCreationRepertoire: return ResultatFichierExterne_RS_ErreurCreationRepertoire();
    case CRFEX_ErreurRenommageFichierPhysique: return ResultatFichierExterne_RS_ErreurRenommageFichierPhysique();
    case CRFEX_ErreurSuppressionFichierPhysique: return ResultatFichierExterne_RS_ErreurSuppressionFichierPhysique();
    case CRFEX_ErreurIndetermine: break;
  }
  return ResultatFichierExterne_RS_ErreurIndetermine();
}

QString TResultatFichierExterne::GetMessage() {
  const QString message = MessageCompteRenduActionFichierExterne(FCode);
  // Both arguments are substituted in one pass, so a "%1" or "%2" inside the message or the detail
  // stays literal. Code 3 with "a.doc" gives "Le fichier externe est utilisé par un autre
  // processus (a.doc)".
  return FComplement.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, FComplement);
}

void TResultatFichierExterne::Serialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultat::Serialiser(Formateur, Format);
  Formateur->EcrireByte(uint8_t(FCode));
  Formateur->EcrireString(FComplement);
}

void TResultatFichierExterne::Deserialiser(IFormatter* Formateur, const TCustomFormatSerialisationClass& Format) {
  TResultat::Deserialiser(Formateur, Format);
  uint8_t code = 0;
  // The enum's underlying type is uint8_t, so any byte is a valid value to hold. It is kept
  // unchecked, so that 12 is written back as 12; a failed read keeps the current code.
  if (Formateur->LireByte(code) >= 0) FCode = TypeCompteRenduActionFichierExterne(code);
  QString complement;
  if (Formateur->LireString(complement) >= 0) FComplement = complement;
}

void TResultatFichierExterne::Lever(TypeCompteRenduActionFichierExterne ACode, const QString& AComplement) {
  // The exception takes its own counted reference, so the result survives when this local one is
  // released during unwinding. The throw does not depend on the code: CRFEX_OK raises too.
  const Ptr<IResultat> resultat = Nouveau<TResultatFichierExterne>(ACode, AComplement);
  throw EResultat(resultat.get());
}

KS_CLASSE_DEFINIE(TResultatFichierExterne)

}  // namespace ks
