// Week sets as dates and texts: the week set of a span of dates or of a list
// text, and the texts of a week set (week numbers, dates of its span and of
// its runs); the value methods of week sets held as parameters and array
// elements.
//
// Week n of the planning year begins on APremiereDate + 7 x (n - 1). Texts
// for people use the user's regional settings and resource texts
// (Calendrier.h).
//
// Threads: static operations, no state.
#pragma once

#include <QString>
#include <span>

#include "core/objects/MetaInfo.h"
#include "core/serialisation/Parametres.h"
#include "model/calendrier/Domaine.h"
#include "model/calendrier/IntervallesDates.h"

namespace ks {

class TypeListeCardinal;

// The value methods of TypeDomaine (meta-information "TypeDomaine").
class TMethodesDomaine_ : public TCustomMethodes {
  KS_CLASSE_DECLAREE(TMethodesDomaine_, TCustomMethodes)
 public:
  static void Vider(TypeDomaine& AValeur, bool ALiberer) { AValeur.Vider(); }
  static bool EstValeurNulle(const TypeDomaine& AValeur) { return AValeur == cDomaineVide; }
  // The raw 8-byte values compared as signed 64-bit integers: -1, 0 or 1
  // with AMode 1 (ascending), the opposite with any other mode (descending).
  // AParam is not used.
  static int32_t Comparer(const TypeDomaine& AValeur1, const TypeDomaine& AValeur2, const void* AParam,
                          int32_t AMode);
  // One Int64 through the formatter; a read stores only on success.
  static int32_t Serialiser(const TypeDomaine& AValeur, IFormatterTypesSimples* AFormateur,
                            const TCustomFormatSerialisationClass& AFormat);
  static int32_t Deserialiser(TypeDomaine& AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat);
  static Ptr<IMetaInfo> DeclarerMetaInfo(const TCustomMethodesClass& Self);
};

class TMethodesDomaine : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TMethodesDomaine, TClasseNonInstanciable)
 public:
  // Removes the weeks ADebut..AFin; nothing when AFin < ADebut.
  static void SupprimerLesSemaines(int32_t ADebut, int32_t AFin, TypeDomaine& ADomaine);
  // The first ANombreSemaines weeks of ADomaine (all when it has fewer).
  static TypeDomaine PremieresSemaines(const TypeDomaine& ADomaine, int32_t ANombreSemaines);
  // The weeks from that of ADateDebut to that of ADateFin (in either order);
  // empty when either lies outside the year.
  static TypeDomaine CreerDepuisDates(TDateTime ADateDebut, TDateTime ADateFin, TDateTime APremiereDate);
  // The week set of a list text (LireListeSemaines): in planning numbering
  // the numbers 1 to 52, others ignored; in calendar numbering (ACalendaire)
  // each number is an ISO 8601 week of the year that begins at or after
  // APremiereDate, and its Monday gives the planning week (weeks that do not
  // exist, and those outside the year, are skipped).
  static TypeDomaine CreerDepuisStrDomaine(const QString& AValeur, bool ACalendaire, TDateTime APremiereDate);
  // As TypeDomaine::ToString, each number written by
  // TMethodesCalendrier::NumeroSemaineEnChaine.
  static QString ToStrDomaine(const TypeDomaine& ADomaine, bool ACalendaire, TDateTime APremiereDate);
  // "semaine 3", or "semaine 3 - 12" when the last week differs.
  static QString ToStrSemaineDomaine(const TypeDomaine& ADomaine, TDateTime APremiereDate,
                                     bool AAvecSemainesCalendaires);
  // The date text of the span of the set, "?" when it is empty: from day
  // AJourDebut (0-based) of its first week to day AJourFin of its last week,
  // kept between ADateMin and ADateMax, week 1 beginning on ADateBase.
  // AFormat: an optional keyword ("duau", "au", "entrele", "tiret") then a
  // date mask of "j" (day names), "d" (day), "m" (month) and "y" (year) or
  // "fyy" (the year only when the two dates' years differ).
  static QString ToStrDateDomaine(const TypeDomaine& ADomaine, int32_t AJourDebut, const QString& AFormat,
                                  int32_t AJourFin, TDateTime ADateMax, TDateTime ADateMin, TDateTime ADateBase);
  // The date texts of each run of the set, separated by a blank, ASeparateur
  // and a blank.
  static QString ToStrDatesDomaine(const TypeDomaine& ADomaine, int32_t AJourDebut, const QString& ASeparateur,
                                   const QString& AFormat, int32_t AJourFin, TDateTime ADateMax, TDateTime ADateMin,
                                   TDateTime ADateBase);
  // Reads a list text, "[3,5..7]" giving 3, 5, 6, 7. A range counts
  // cyclically 1, 2, ..., 53, 1, ...: "[50..2]" gives 50 to 53, 1, 2. The
  // list is left empty when the text is not bracketed, a part is not an
  // integer, or a range has an end outside 1 to 53.
  static void LireListeSemaines(const QString& AValeur, TypeListeCardinal& AListe);
};

// The same with product days (1 Monday to 7 Sunday) and the planning year
// of 52 weeks from APremiereDate.
class TMethodesDomaineKS : public TMethodesDomaine {
  KS_CLASSE_DECLAREE(TMethodesDomaineKS, TMethodesDomaine)
 public:
  static QString ToStrDateKS(const TypeDomaine& ADomaine, TDateTime APremiereDate, int32_t AJourKSDeb,
                             int32_t AJourKSFin, const QString& AFormatDate);
  static QString ToStrDatesKS(const TypeDomaine& ADomaine, TDateTime APremiereDate, int32_t AJourKSDeb,
                              int32_t AJourKSFin, const QString& AFormatDate);
  // One interval per run: from the Monday of the calendar week holding the
  // first day of its first week to the Sunday of that holding the first day
  // of its last week.
  static TIntervalDatetimeDynArray DomaineEnIntervallesDeDates(TDateTime APremiereDate, const TypeDomaine& ADomaine);
  // The union of CreerDepuisDates over the intervals.
  static TypeDomaine IntervallesDeDatesEnDomaine(TDateTime APremiereDate,
                                                 std::span<const TypeIntervalDateTime> AIntervallesDate);
};

}  // namespace ks
