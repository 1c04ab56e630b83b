/*
 * Reads a mark out of web JSON: GetNote fetches the typed value's text and StringToTypeNote turns
 * it into a mark code, conversion errors ending as false.
 */
#include "services/saisiesweb/JSONUtilitaireProduit.h"

#include "core/objects/Exception.h"
#include "core/text/ReglagesRegionaux.h"
#include "model/requetes/RequetesVisuCours.h"

namespace ks {

uint16_t THttpChaineNote::StringToTypeNote(const TRequetesVisuCPCalculMoyenne*, const QString& AValeur) {
  QString texte = AValeur;
  const qsizetype virgule = texte.indexOf(u',');
  // Only the first comma changes: with "." as separator "12,5" becomes "12.5", and a text without
  // a comma passes unchanged.
  if (virgule >= 0) texte[virgule] = FormatSettingsUtilisateur().DecimalSeparator;
  return TRequetesVisuCPCalculMoyenne::NoteDepuisTexte(texte);
}

bool TJSONUtilitaireProduit::GetNote(const TJSONValeur* AObjet, const QString& ANom, uint16_t& AValeur) const {
  AValeur = 0;
  QString texte;
  if (!GetVariable(AObjet, ANom, texte, TypeHttpVariable::TypeHttpNote)) return false;
  try {
    AValeur = THttpChaineNote::StringToTypeNote(FRequetesVisuCalculMoyenne, texte);
    return true;
  } catch (const Exception&) {
    AValeur = 0;
    return false;
  }
}

KS_CLASSE_DEFINIE(THttpChaineNote)
KS_CLASSE_DEFINIE(TJSONUtilitaireProduit)

}  // namespace ks
