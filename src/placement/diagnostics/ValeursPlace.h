// The value of one start place of the evaluated course, week by week: how
// good the place is, as sums of wishes and penalties by kind, and their
// estimate weighted by the program-wide coefficients of the kinds
// (EtatMoteur.h). Greater is better.
//
// Sums saturate at plus or minus 2147483647 instead of wrapping.
//
// Threads: one evaluation, on the main thread.
#pragma once

#include <cstdint>

#include <QString>

#include "core/objects/Objet.h"
#include "model/calendrier/Domaine.h"
#include "placement/moteur/EtatMoteur.h"

namespace ks {

class TValeurPlace : public TObject {
  KS_CLASSE_DECLAREE(TValeurPlace, TObject)
 public:
  virtual void Clear() = 0;
  virtual QString Dump(const TypeDomaine& ADomaine) const = 0;
};

class TValeurPlaceCours : public TValeurPlace {
  KS_CLASSE_DECLAREE(TValeurPlaceCours, TValeurPlace)
 public:
  TValeurPlaceCours() { Clear(); }

  // The program-wide coefficients: all to 0, then the old resource value 1
  // and the four given (the program starts with 50, 15, 500, -10).
  static void DeclarerCoefs(int32_t ACoefVoeuCours, int32_t ACoefVoeuRessource, int32_t ACoefTD,
                            int32_t ACoefRepulsionMatiere) {
    EtatMoteurPlacement().DeclarerCoefs(ACoefVoeuCours, ACoefVoeuRessource, ACoefTD, ACoefRepulsionMatiere);
  }

  // Every value to 0.
  void Clear() override;
  // For each week of ADomaine: the row of AGenre + AValeur; the estimate +
  // AValeur x the kind's coefficient when that product is above 0.
  void AjouterValeur(int32_t AValeur, TypeGenreValPlace AGenre, const TypeDomaine& ADomaine);
  // For each week w of ADomaine: the row of AGenre + AValeurs[w]; when the
  // kind's coefficient is above 0, the estimate + coefficient x AValeurs[w],
  // whatever the sign of the value.
  void AjouterValeurs(const TypeIntegerParSemaine& AValeurs, TypeGenreValPlace AGenre, const TypeDomaine& ADomaine);
  // The estimate row, all 52 weeks (ADomaine does not filter).
  const TypeIntegerParSemaine& EstimerAncienneValeur(const TypeDomaine& ADomaine) const;
  // The value of week ASemaine (1 to 52) in the row of AGenre; 0 outside.
  int32_t Valeur(TypeGenreValPlace AGenre, int32_t ASemaine) const;
  // The sum over the weeks of ADomaine of (estimate of AVal2 - estimate of
  // AVal1): above 0 when AVal2 is the better place.
  static int32_t Comparer(const TValeurPlaceCours& AVal1, const TValeurPlaceCours& AVal2, const TypeDomaine& ADomaine);
  // A placeholder text, "todo".
  QString Dump(const TypeDomaine& ADomaine) const override;

 private:
  TypeIntegerParSemaine FValeurs[cNombreGenresValPlace];
};

}  // namespace ks
