/*
 * Works on date intervals whose two ends both belong to them: text form, membership, comparison,
 * intersection and union. Dates are compared as doubles, so the time of day counts, except in the
 * union, which works on whole days. The end of the file holds a growable list of numbered entries,
 * whose storage may be larger than the FCount entries in use, and the extraction of their distinct
 * numbers.
 */
#include "model/calendrier/IntervallesDates.h"

#include <algorithm>
#include <utility>

#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "model/calendrier/Calendrier.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeIntervalDateTime, DateDebut, DateFin)

QString IntervalleDateTimeEnTexte(const TypeIntervalDateTime& AIntervalle, bool AAvecAnnee) {
  const QString format = TUtilitaireDate::GetFormatDateCourt(true, AAvecAnnee);
  const TFormatSettings reglages = FormatSettingsUtilisateur();
  const QString debut = FormatDateTime(format, AIntervalle.DateDebut, reglages);
  // The single-date wording needs equal doubles: two times on the same day still give the wording
  // with both ends.
  if (double(AIntervalle.DateDebut) == double(AIntervalle.DateFin)) return RS_Le() + QLatin1Char(' ') + debut;
  return RS_Du() + QLatin1Char(' ') + debut + QLatin1Char(' ') + RS_Au() + QLatin1Char(' ') +
         FormatDateTime(format, AIntervalle.DateFin, reglages);
}

TypeIntervalDateTime CreerIntervalleDateTime(TDateTime ADateDebut, TDateTime ADateFin) {
  return TypeIntervalDateTime{ADateDebut, ADateFin};
}

bool DateDansIntervalle(const TypeIntervalDateTime& AIntervalle, TDateTime ADate) {
  // An interval whose end precedes its start contains no date.
  return double(AIntervalle.DateDebut) <= double(ADate) && double(ADate) <= double(AIntervalle.DateFin);
}

bool DateDansIntervalles(std::span<const TypeIntervalDateTime> AIntervalles, TDateTime ADate) {
  return std::any_of(AIntervalles.begin(), AIntervalles.end(),
                     [&](const TypeIntervalDateTime& i) { return DateDansIntervalle(i, ADate); });
}

bool IntervalleDansIntervalle(const TypeIntervalDateTime& AInterieur, const TypeIntervalDateTime& AExterieur) {
  return double(AInterieur.DateDebut) >= double(AExterieur.DateDebut) &&
         double(AInterieur.DateFin) <= double(AExterieur.DateFin);
}

bool IntervallesIdentiques(std::span<const TypeIntervalDateTime> A, std::span<const TypeIntervalDateTime> B) {
  // Order and count matter: the same intervals listed in another order are not identical.
  return std::equal(A.begin(), A.end(), B.begin(), B.end());
}

TIntervalDatetimeDynArray IntersecterIntervallesDates(std::span<const TypeIntervalDateTime> A,
                                                      std::span<const TypeIntervalDateTime> B) {
  // Each pair that meets gives one interval, in the order of A then B, neither sorted nor merged.
  // As ends are included, 1 to 3 and 3 to 5 meet in 3 to 3.
  TIntervalDatetimeDynArray resultat;
  for (const TypeIntervalDateTime& a : A)
    for (const TypeIntervalDateTime& b : B)
      if (double(a.DateDebut) <= double(b.DateFin) && double(a.DateFin) >= double(b.DateDebut))
        resultat.push_back({std::max(double(a.DateDebut), double(b.DateDebut)),
                            std::min(double(a.DateFin), double(b.DateFin))});
  return resultat;
}

TIntervalDatetimeDynArray UnionIntervallesDates(std::span<const TypeIntervalDateTime> A,
                                                std::span<const TypeIntervalDateTime> B) {
  // The runs of days of each interval, sorted and merged: the work follows
  // the number of intervals, not the number of days they span.
  std::vector<std::pair<int64_t, int64_t>> jours;
  for (const auto intervalles : {A, B})
    for (const TypeIntervalDateTime& i : intervalles) {
      const int64_t debut = JourDeDate(i.DateDebut), fin = JourDeDate(i.DateFin);
      // A reversed interval is dropped here; the merge below relies on each run having its first
      // day no later than its last.
      if (debut <= fin) jours.emplace_back(debut, fin);
    }
  std::sort(jours.begin(), jours.end());
  TIntervalDatetimeDynArray resultat;
  for (std::size_t i = 0; i < jours.size();) {
    int64_t debut = jours[i].first, fin = jours[i].second;
    // Sorting by first day lets one pass suffice. The + 1 joins adjacent days: 1 to 3 and 4 to 6
    // become 1 to 6, while 1 to 3 and 5 to 6 stay apart. The max keeps the later end when a run
    // lies inside the current one, as 2 to 3 in 1 to 10. This loop also advances the outer index.
    for (++i; i < jours.size() && jours[i].first <= fin + 1; ++i) fin = std::max(fin, jours[i].second);
    resultat.push_back({double(debut), double(fin)});
  }
  return resultat;
}

// ---------------------------------------------------------------------------

void TypeListeCardinalArrayOfInterval::Append(const TypeCardinalArrayOfTInterval& X) {
  // FCount never passes the capacity, so outside this branch the slot at FCount exists.
  if (FCount == Capacite()) {
    const int32_t capacite = Capacite();
    // X may be one of the list's own elements: copied before the storage moves.
    const TypeCardinalArrayOfTInterval copie = X;
    // The first growth gives 8 entries, then half as much again each time: 8, 12, 18, 27. This
    // keeps the total copying proportional to the number of entries.
    FItems.resize(std::size_t(capacite <= 7 ? 8 : capacite + capacite / 2));
    FItems[std::size_t(FCount++)] = copie;
    return;
  }
  FItems[std::size_t(FCount++)] = X;
}

void TypeListeCardinalArrayOfInterval::Append(std::span<const TypeCardinalArrayOfTInterval> AListe) {
  for (const TypeCardinalArrayOfTInterval& x : AListe) Append(x);
}

void TypeListeCardinalArrayOfInterval::Assign(std::span<const TypeCardinalArrayOfTInterval> AListe) {
  // Copied first because AListe may view this list's own entries, which are discarded before
  // Append reads them.
  const TypeCardinalArrayOfTIntervalDynArray copie(AListe.begin(), AListe.end());
  FCount = 0;
  FItems = {};
  Append(copie);
}

TCardinalDynArray NumerosDesIntervalles(std::span<const TypeCardinalArrayOfTInterval> AEntrees) {
  TCardinalDynArray numeros;
  numeros.reserve(AEntrees.size());
  for (const TypeCardinalArrayOfTInterval& entree : AEntrees) numeros.push_back(entree.Numero);
  // std::unique removes only neighbouring duplicates, so the sort must come first: 3, 1, 3 becomes
  // 1, 3, 3, then 1, 3.
  std::sort(numeros.begin(), numeros.end());
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  return numeros;
}

}  // namespace ks
