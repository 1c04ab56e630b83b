/*
 * Works out which stored rows to modify, delete or create when weeks are added to or removed from
 * a span of places, for wishes and unavailabilities. A caller starts with Debuter, gives each
 * existing row to Lue, then calls Ajout or Retrait and applies the list it gets. That list is a
 * member that the next of these calls clears, so it must be used or copied before then. The rows
 * read are not updated by the result. TEmprunt lends one calculator per thread, so its work
 * vectors are reused.
 */
#include "model/services/IntervallesDisponibilite.h"

#include <algorithm>
#include <tuple>

namespace ks {
namespace {

// Index into FLues: 0 for wishes, 1 for any other kind. Recalculer reads FLues[1] directly as the
// unavailabilities, so the two must agree.
constexpr std::size_t RangGenreDisponibilite(TypeGenreDisponibilite AGenre) {
  return AGenre == TypeGenreDisponibilite::GRVoeu ? 0 : 1;
}

// The weeks of a row as the algebra compares them (weeks 1 to 52 only).
constexpr uint64_t SemainesDeLigneDispo(const TypeIntervalleDisponibilite& AIntervalle) {
  return AIntervalle.Domaine.Valeur() & TypeDomaine::cMasque;
}

TCalculDisponibilites& CalculDisponibilitesDuFil() {
  thread_local TCalculDisponibilites calcul;
  return calcul;
}

}  // namespace

// The first loan in a thread takes the shared calculator. One made while that is still out gets
// its own, held by FPropre, so the inner calculation can't overwrite the rows of the outer one.
TCalculDisponibilites::TEmprunt::TEmprunt() : FCalcul(&CalculDisponibilitesDuFil()) {
  if (FCalcul->FEmprunte) {
    FPropre = std::make_unique<TCalculDisponibilites>();
    FCalcul = FPropre.get();
  }
  FCalcul->FEmprunte = true;
}

// FPropre is destroyed after this body, so FCalcul is still valid here in both cases.
TCalculDisponibilites::TEmprunt::~TEmprunt() { FCalcul->FEmprunte = false; }

// Without this call, rows from the previous calculation would count as existing ones. clear()
// keeps the capacity for reuse.
void TCalculDisponibilites::Debuter() {
  FLues[0].clear();
  FLues[1].clear();
  FChangements.clear();
}

void TCalculDisponibilites::Lue(TypeGenreDisponibilite AGenre, uint32_t ANumero,
                                const TypeIntervalleDisponibilite& AIntervalle) {
  FLues[RangGenreDisponibilite(AGenre)].push_back(TypeLue{ANumero, AIntervalle});
}

// An inverted span or an empty set of weeks gives no change. For an unavailability the list holds
// the changes to wishes first, then its own; for a wish, the weeks already unavailable are left
// out of the addition.
const std::vector<TypeChangementDisponibilite>& TCalculDisponibilites::Ajout(TypeGenreDisponibilite AGenre,
                                                                            int32_t ADebut, int32_t AFin,
                                                                            const TypeDomaine& ADomaine) {
  FChangements.clear();
  const uint64_t semaines = ADomaine.Valeur() & TypeDomaine::cMasque;
  if (ADebut > AFin || semaines == 0) return FChangements;
  if (AGenre == TypeGenreDisponibilite::GRDisponibilite) {
    // The wishes under the unavailability go first.
    Recalculer(TypeGenreDisponibilite::GRVoeu, ADebut, AFin, 0, semaines, false);
    Recalculer(TypeGenreDisponibilite::GRDisponibilite, ADebut, AFin, semaines, 0, false);
  } else {
    Recalculer(TypeGenreDisponibilite::GRVoeu, ADebut, AFin, semaines, 0, true);
  }
  return FChangements;
}

const std::vector<TypeChangementDisponibilite>& TCalculDisponibilites::Retrait(TypeGenreDisponibilite AGenre,
                                                                              int32_t ADebut, int32_t AFin,
                                                                              const TypeDomaine& ADomaine) {
  FChangements.clear();
  const uint64_t semaines = ADomaine.Valeur() & TypeDomaine::cMasque;
  if (ADebut > AFin || semaines == 0) return FChangements;
  Recalculer(AGenre, ADebut, AFin, 0, semaines, false);
  return FChangements;
}

// Appends to FChangements without clearing it, since Ajout may call it twice. Needs ADebut <=
// AFin. Example: removing all the weeks of a row 1-10 over 4-6 leaves 1-3 and 7-10, so the row is
// modified to 1-3 and 7-10 is created.
void TCalculDisponibilites::Recalculer(TypeGenreDisponibilite AGenre, int32_t ADebut, int32_t AFin, uint64_t AAjout,
                                       uint64_t ARetrait, bool AHorsIndisponibles) {
  const std::vector<TypeLue>& lues = FLues[RangGenreDisponibilite(AGenre)];

  // The zone: the rows that overlap or touch the span (a join may reach
  // them), then, until none comes, those that overlap the zone (only rows
  // that overlap each other do). Every row of the zone lies inside it. The
  // scans test without branching: rows kept so (the usual case) need two.
  FZone.resize(lues.size());
  std::size_t dansZone = 0;
  int64_t zoneDebut = ADebut, zoneFin = AFin;
  for (const TypeLue& l : lues) {
    const int64_t debut = l.Intervalle.PlaceDebut, fin = l.Intervalle.PlaceFin;
    // The margin of 1 takes in touching rows: a span 5-8 reaches a row ending at 4 or starting at
    // 9. It is computed on 64 bits so that it can't overflow at the int32_t limits.
    const bool dedans = (debut <= int64_t(AFin) + 1) & (fin >= int64_t(ADebut) - 1) & (debut <= fin);
    // Written every time but kept only if dansZone advances; the index never passes the number of
    // rows already scanned, so it stays in bounds.
    FZone[dansZone] = l;
    dansZone += dedans;
    zoneDebut = dedans ? std::min(zoneDebut, debut) : zoneDebut;
    zoneFin = dedans ? std::max(zoneFin, fin) : zoneFin;
  }
  std::size_t chevauchantes = 0;
  for (const TypeLue& l : lues) {
    const int64_t debut = l.Intervalle.PlaceDebut, fin = l.Intervalle.PlaceFin;
    chevauchantes += (debut <= zoneFin) & (fin >= zoneDebut) & (debut <= fin);
  }
  // Each row kept also overlaps the zone, so a higher count means that some row outside still
  // overlaps it.
  if (chevauchantes > dansZone) {
    FDansZone.assign(lues.size(), 0);
    dansZone = 0;
    int64_t bas = int64_t(ADebut) - 1, haut = int64_t(AFin) + 1;
    zoneDebut = ADebut;
    zoneFin = AFin;
    for (bool agrandie = true; agrandie;) {
      agrandie = false;
      for (std::size_t i = 0; i < lues.size(); ++i) {
        const TypeIntervalleDisponibilite& l = lues[i].Intervalle;
        if (FDansZone[i] || l.PlaceDebut > haut || l.PlaceFin < bas || l.PlaceDebut > l.PlaceFin) continue;
        FDansZone[i] = 1;
        FZone[dansZone++] = lues[i];
        zoneDebut = std::min<int64_t>(zoneDebut, l.PlaceDebut);
        zoneFin = std::max<int64_t>(zoneFin, l.PlaceFin);
        agrandie = true;
      }
      // The margin of 1 applies to the first pass only. With a span 5-8, row 9-12 comes in by
      // touching, then 11-20 by overlapping, while 21-25 stays out.
      bas = zoneDebut;
      haut = zoneFin;
    }
  }
  FZone.resize(dansZone);

  // The places where the weeks may change: the ends of the rows of the
  // zone, of the span, and (for a wish) of the unavailabilities within it.
  FBornes.clear();
  FBornes.push_back(ADebut);
  // Each end is stored as the place after it, so piece k runs from FBornes[k] to FBornes[k + 1] -
  // 1.
  FBornes.push_back(int64_t(AFin) + 1);
  for (const TypeLue& l : FZone) {
    FBornes.push_back(l.Intervalle.PlaceDebut);
    FBornes.push_back(int64_t(l.Intervalle.PlaceFin) + 1);
  }
  const std::vector<TypeLue>& indisponibles = FLues[1];
  if (AHorsIndisponibles) {
    for (const TypeLue& l : indisponibles) {
      if (!IntervallesSeChevauchent(ADebut, AFin, l.Intervalle)) continue;
      FBornes.push_back(std::max(ADebut, l.Intervalle.PlaceDebut));
      FBornes.push_back(int64_t(std::min(AFin, l.Intervalle.PlaceFin)) + 1);
    }
  }
  std::sort(FBornes.begin(), FBornes.end());
  FBornes.erase(std::unique(FBornes.begin(), FBornes.end()), FBornes.end());

  // The weeks of each piece between two ends: those of the rows over it
  // (their union), then the edit's on the span.
  const std::size_t pieces = FBornes.size() - 1;
  FSemaines.assign(2 * pieces, 0);
  uint64_t* const semaines = FSemaines.data();
  uint64_t* const exclues = semaines + pieces;
  // ADe and AA + 1 must both be in FBornes: the search then lands exactly on the start, and the
  // loop stops at AA + 1 before running off the end.
  auto cumuler = [&](int64_t ADe, int64_t AA, uint64_t ASemaines, uint64_t* ACibles) {
    for (std::size_t k = std::size_t(std::lower_bound(FBornes.begin(), FBornes.end(), ADe) - FBornes.begin());
         FBornes[k] <= AA; ++k)
      ACibles[k] |= ASemaines;
  };
  for (const TypeLue& l : FZone)
    cumuler(l.Intervalle.PlaceDebut, l.Intervalle.PlaceFin, SemainesDeLigneDispo(l.Intervalle), semaines);
  if (AHorsIndisponibles) {
    for (const TypeLue& l : indisponibles) {
      if (!IntervallesSeChevauchent(ADebut, AFin, l.Intervalle)) continue;
      cumuler(std::max(ADebut, l.Intervalle.PlaceDebut), std::min(AFin, l.Intervalle.PlaceFin),
              SemainesDeLigneDispo(l.Intervalle), exclues);
    }
  }
  // Unavailable weeks are taken out of the addition only, not out of weeks already there: with
  // 0011 present, 0110 added and 0100 excluded, the piece keeps 0011.
  for (std::size_t k = 0; k < pieces; ++k)
    if (FBornes[k] >= ADebut && FBornes[k] <= AFin)
      semaines[k] = (semaines[k] | (AAjout & ~exclues[k])) & ~ARetrait;

  // The new rows: the longest runs of pieces with the same weeks.
  FNouvelles.clear();
  // Pieces without weeks give no row, and equal neighbours merge: a row 1-4 with 5-8 added for the
  // same weeks becomes 1-8.
  for (std::size_t k = 0; k < pieces;) {
    std::size_t fin = k + 1;
    while (fin < pieces && semaines[fin] == semaines[k]) ++fin;
    if (semaines[k] != 0)
      FNouvelles.push_back(TypeIntervalleDisponibilite{int32_t(FBornes[k]), int32_t(FBornes[fin] - 1),
                                                       TypeDomaine::DepuisValeur(semaines[k])});
    k = fin;
  }

  // The rows of the zone kept as they are; the others go or are reused.
  auto cle = [](const TypeIntervalleDisponibilite& AIntervalle) {
    return std::make_tuple(AIntervalle.PlaceDebut, AIntervalle.PlaceFin, SemainesDeLigneDispo(AIntervalle));
  };
  std::sort(FZone.begin(), FZone.end(),
            [&](const TypeLue& A, const TypeLue& B) { return cle(A.Intervalle) < cle(B.Intervalle); });
  FSortantes.clear();
  std::size_t entrantes = 0, z = 0;
  // Both lists are in key order, so one pass is enough. A second identical row finds no new row
  // left to match and goes out. New rows are compacted in place, as entrantes never passes n.
  for (std::size_t n = 0; n < FNouvelles.size(); ++n) {
    const auto nouvelle = cle(FNouvelles[n]);
    while (z < FZone.size() && cle(FZone[z].Intervalle) < nouvelle) FSortantes.push_back(FZone[z++].Numero);
    if (z < FZone.size() && cle(FZone[z].Intervalle) == nouvelle)
      ++z;
    else
      FNouvelles[entrantes++] = FNouvelles[n];
  }
  for (; z < FZone.size(); ++z) FSortantes.push_back(FZone[z].Numero);

  using S = TypeChangementDisponibilite::TypeSorte;
  // Outgoing numbers are reused first, so at most one of the last two loops runs. A creation
  // carries the number 0.
  const std::size_t reprises = std::min(entrantes, FSortantes.size());
  for (std::size_t i = 0; i < reprises; ++i)
    FChangements.push_back(TypeChangementDisponibilite{S::Modifier, AGenre, FSortantes[i], FNouvelles[i]});
  for (std::size_t i = reprises; i < FSortantes.size(); ++i)
    FChangements.push_back(TypeChangementDisponibilite{S::Supprimer, AGenre, FSortantes[i], {}});
  for (std::size_t i = reprises; i < entrantes; ++i)
    FChangements.push_back(TypeChangementDisponibilite{S::Creer, AGenre, 0, FNouvelles[i]});
}

}  // namespace ks
