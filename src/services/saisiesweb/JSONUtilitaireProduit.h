// The reading of marks in the web JSON: TJSONUtilitaireProduit, the JSON
// utilities of one planning base with the base's display queries of
// averages, and THttpChaineNote, the conversion of a mark's text.
//
// A mark is a typed value of kind TypeHttpNote whose "V" is the text the
// user typed: empty (65534, no mark), a special mark's text ("Abs", "Disp"
// ...) or a number written with a decimal comma or with the decimal
// separator of the user's settings.
//
// Threads: the main thread (the base's). Ownership: the display queries are
// the base's (not owned).
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/ClasseFinalisable.h"
#include "services/saisiesweb/JSONUtilitaire.h"

namespace ks {

class TRequetesVisuCPCalculMoyenne;

class THttpChaineNote : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(THttpChaineNote, TClasseNonInstanciable)
 public:
  // The mark code of AValeur once its first "," is the decimal separator of
  // the user's settings (TRequetesVisuCPCalculMoyenne::NoteDepuisTexte).
  // Raises EConvertError on a text that is no mark.
  static uint16_t StringToTypeNote(const TRequetesVisuCPCalculMoyenne* ARequetesVisuCalculMoyenne,
                                   const QString& AValeur);
};

class TJSONUtilitaireProduit : public TJSONUtilitaire {
  KS_CLASSE_DECLAREE(TJSONUtilitaireProduit, TJSONUtilitaire)
 public:
  explicit TJSONUtilitaireProduit(const TRequetesVisuCPCalculMoyenne* ARequetesVisuCalculMoyenne)
      : FRequetesVisuCalculMoyenne(ARequetesVisuCalculMoyenne) {}

  // The mark of the typed value ANom (kind TypeHttpNote, "V" a string);
  // false and 0 when absent or when the text is no mark (never raises).
  bool GetNote(const TJSONValeur* AObjet, const QString& ANom, uint16_t& AValeur) const;

 private:
  const TRequetesVisuCPCalculMoyenne* FRequetesVisuCalculMoyenne;
};

}  // namespace ks
