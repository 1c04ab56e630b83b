/*
 * Limits a teacher's days of presence over the year and scores places by how well they group a
 * resource's courses. For the limit, cousin courses are accumulated as one mask of days per week;
 * a summary built on demand from these masks lets the domain evaluator accept or refuse weeks
 * quickly, and a refusal of everything is kept for the diagnostic. For the score, TEvalRess holds
 * a table by place and week of free runs and cousin distances, filled first with unavailabilities
 * and then with cousins. The generators at the end decide which resources receive these
 * constraints.
 */
#include "placement/catalogue/ContraintesAnnee.h"

#include <algorithm>
#include <cstdint>

#include "core/containers/CompteBits.h"
#include "model/base/BaseXiKS.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/parametres/TempsGrille.h"
#include "model/tables/GenreDisponibilite.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/catalogue/ContraintesJournee.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/diagnostics/ValeursPlace.h"
#include "placement/moteur/Semaines.h"

namespace ks {

namespace {

// The grid days a presence mask can hold.
constexpr int32_t cJoursMasqueAnnee = 31;

// Gives one bit per grid day, so day 2 gives 4. A day outside the grid gives 0, which adds nothing
// to a mask and which AccepterSemaines also uses as its test for a valid day.
int32_t MasqueJourAnnee(int32_t AJour, int32_t ANombreJours) {
  return AJour >= 0 && AJour < ANombreJours ? int32_t(1u << uint32_t(AJour)) : 0;
}

// The table stores distances as bytes, so 300 is kept as 255 and a negative difference as 0.
uint8_t OctetBorneAnnee(int32_t AValeur) { return uint8_t(std::clamp(AValeur, 0, 255)); }

}  // namespace

// --- TContrainteMaxPresenceAnnuelle ---

TContrainteMaxPresenceAnnuelle::TContrainteMaxPresenceAnnuelle(TContexteEvalCours& AContexte,
                                                               TRessourceEvalueeKS* ARessource, int32_t ASeuilJours)
    : TContrainteCousins(AContexte, ARessource, false, cDependances), FSeuilJours(ASeuilJours) {}

TContrainteMaxPresenceAnnuelle::~TContrainteMaxPresenceAnnuelle() = default;

// The cap of 31 keeps every shift by a day, and the shift by the number of days itself, below the
// 32 bits of the masks.
int32_t TContrainteMaxPresenceAnnuelle::NombreJours() const {
  return std::min(FContexte->GrilleMaster().FNbJours, cJoursMasqueAnnee);
}

// Does two jobs: it records the cousin as an indirect blocker of the evaluated places, and adds
// its day to the weekly masks.
void TContrainteMaxPresenceAnnuelle::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  TypeParcoursGrille parcours;
  parcours.Init(FContexte->GrilleEval());
  while (parcours.MoveNext()) {
    FAvecPresence = true;
    // Weeks where the cousin already blocks the place directly are removed, so it is not
    // registered here for those weeks.
    const TypeDomaine d =
        ACousinage.DomaineCousinageTousJours - DomaineGenantDirect(parcours.Courant, ACousinage);
    if (!d.EstVide())
      FGenantsParPlace->AjouterReferenceSurDomaine(parcours.Courant, reinterpret_cast<intptr_t>(&ACousinage), d);
  }
  // The masks are about to change, so the summary must be rebuilt before its next use. The same
  // rule holds wherever FPresenceJours or FPresenceSeancesSoiMeme is modified.
  FBilan.Valide = false;
  if (!FContexte->GrilleEval().EstVide())
    FPresenceJours.Disjonction(ACousinage.RessourceCousine, ACousinage.DomaineCousinageMemeJour,
                               MasqueJourAnnee(ACousinage.CoordCousin.Jour, NombreJours()));
}

// A cousin outside the evaluated weeks still uses up days of the year, so it is registered as a
// blocker for the whole evaluated domain and not just for its own weeks.
void TContrainteMaxPresenceAnnuelle::ContribuerCousinageHorsDomaine(const TCousinage& ACousinage, bool AEstSelf) {
  const TypeDomaine& evalue = FContexte->DomaineEvalue();
  TypeParcoursGrille parcours;
  parcours.Init(FContexte->GrilleEval());
  while (parcours.MoveNext()) {
    FAvecPresence = true;
    if (!evalue.EstVide())
      FGenantsParPlace->AjouterReferenceSurDomaine(parcours.Courant, reinterpret_cast<intptr_t>(&ACousinage), evalue);
  }
  if (FContexte->GrilleEval().EstVide()) return;
  FBilan.Valide = false;
  const int32_t masque = MasqueJourAnnee(ACousinage.CoordCousin.Jour, NombreJours());
  FPresenceJours.Disjonction(ACousinage.RessourceCousine, ACousinage.DomaineCousinageTousJours, masque);
  // The course's own sessions are also noted separately, limited to the evaluated weeks.
  // AccepterSemaines needs them to tell which days would remain if only some weeks were moved.
  if (!AEstSelf) return;
  FAvecPresenceSoiMeme = true;
  const TypeDomaine& semainesCours = static_cast<const TCousinageKS&>(ACousinage).FContenuCours.DomaineCours;
  FPresenceSeancesSoiMeme.Disjonction(ACousinage.RessourceCousine, evalue * semainesCours, masque);
}

TypeDomaine TContrainteMaxPresenceAnnuelle::PresenceDuJour(const TCumul& ACumul, int32_t AJour,
                                                           const TypeDomaine& AFiltre) {
  TypeDomaine d;
  if (AJour < 0 || AJour >= cJoursMasqueAnnee) return d;
  ParcourirSemaines(AFiltre * ACumul.Domaine, [&](int32_t w) {
    // Weeks are numbered from 1 and the array from 0, hence w - 1.
    if (ACumul.CumulParSemaine[w - 1] & (1 << AJour)) d.AjouterSemaine(w);
  });
  return d;
}

int32_t TContrainteMaxPresenceAnnuelle::JoursDePresence() const {
  // With 6 grid days this gives 63, the six low bits, so bits of other days would not be counted.
  const uint32_t jours = (uint32_t(1) << uint32_t(NombreJours())) - 1;
  int32_t n = 0;
  ParcourirSemaines(FPresenceJours.Domaine,
                    [&](int32_t w) { n += CompterBits32(uint32_t(FPresenceJours.CumulParSemaine[w - 1]) & jours); });
  return n;
}

// Condenses the weekly masks into totals and 64-bit words with one bit per week, so that
// AccepterSemaines can work with bit counts instead of looping over weeks for each question. The
// result is built in a local and copied at the end, already marked valid.
void TContrainteMaxPresenceAnnuelle::PreparerBilan() const {
  static_assert(cJoursMasqueAnnee < 32, "a weekly count of days holds in the five bit planes");
  TypeBilanPresence bilan;
  const int32_t nombreJours = NombreJours();
  const uint32_t jours = (uint32_t(1) << uint32_t(nombreJours)) - 1;
  for (int32_t s = 1; s <= 52; ++s) {
    // Week s uses bit s, which leaves bit 0 empty. AccepterSemaines combines these words directly
    // with TypeDomaine::Valeur, so both must keep the same numbering.
    const uint64_t bit = uint64_t(1) << uint32_t(s);
    const uint32_t p =
        (FPresenceJours.Domaine.Contient(s) ? uint32_t(FPresenceJours.CumulParSemaine[s - 1]) : 0) & jours;
    const uint32_t q =
        (FPresenceSeancesSoiMeme.Domaine.Contient(s) ? uint32_t(FPresenceSeancesSoiMeme.CumulParSemaine[s - 1]) : 0) &
        jours;
    const int32_t joursCousins = CompterBits32(p);
    bilan.Jours += joursCousins;
    // Counts only the days the course's own sessions add to those of the cousins. With cousins on
    // days 0 and 1 and own sessions on days 1 and 3, the union has 3 days and the week adds 1.
    const int32_t ajoutes = CompterBits32(p | q) - joursCousins;
    bilan.JoursResidu += ajoutes;
    // The weekly number is stored in binary across the planes: a week that adds 5 days sets its
    // bit in planes 0 and 2.
    for (uint32_t k = 0; k < bilan.PlansResidu.size(); ++k)
      if (uint32_t(ajoutes) & (1u << k)) bilan.PlansResidu[k] |= bit;
    for (int32_t j = 0; j < nombreJours; ++j)
      if (p & (1u << uint32_t(j))) bilan.SemainesDuJour[std::size_t(j)] |= bit;
  }
  bilan.Valide = true;
  FBilan = bilan;
}

// Answers whether placing the course at ACoord in the candidate weeks keeps the year within the
// threshold. Weeks where the resource is absent from the course are ignored.
bool TContrainteMaxPresenceAnnuelle::AccepterSemaines(const TypeCoordGrille& ACoord, const TypeDomaine& ACandidates,
                                                      bool AAvecResidu) const {
  const TypeDomaine w = ACandidates * static_cast<const TRessourceEvalueeKS&>(*FRessource).FDomainePresence;
  if (w.EstVide() || !FAvecPresence) return true;
  // The course adds a day in each candidate week the cousins leave that day
  // free; without such a week the year keeps its count, which is accepted.
  if (MasqueJourAnnee(ACoord.Jour, NombreJours()) == 0) return true;
  // The mask test above has to come first: it also guarantees that the day is a valid index into
  // SemainesDuJour.
  if (!FBilan.Valide) PreparerBilan();
  const uint64_t semainesDuJour = FBilan.SemainesDuJour[std::size_t(ACoord.Jour)];
  // A week counts only if the cousins leave this day free; where the teacher already comes that
  // day, the course costs no extra day.
  const int32_t ajoutees = CompterBits64(w.Valeur() & ~semainesDuJour);
  if (ajoutees == 0) return true;
  // Before: the cousins' days, and, with the residue, the days the course's
  // own presence adds in the weeks that are not candidates.
  int32_t avant = FBilan.Jours;
  if (AAvecResidu && FAvecPresenceSoiMeme) {
    // Weighted bit counts rebuild a sum from the planes. If candidate week 3 adds 3 days and week
    // 4 adds 1, plane 0 gives 2 and plane 1 gives 1 << 1 = 2, hence 4. This part is taken out of
    // the residue because those weeks are being placed anew.
    int32_t dansCandidates = 0;
    for (uint32_t k = 0; k < FBilan.PlansResidu.size(); ++k)
      dansCandidates += CompterBits64(w.Valeur() & FBilan.PlansResidu[k]) << k;
    avant += FBilan.JoursResidu - dansCandidates;
  }
  // Reaching the threshold is allowed. With a threshold of 150 and 148 days before, two added days
  // are accepted and three are refused.
  return avant + ajoutees <= FSeuilJours;
}

// Reports the limit in two ways: directly, when the cousins alone already reach the threshold, and
// otherwise or in addition through the symptom left by the domain evaluator.
void TContrainteMaxPresenceAnnuelle::CalculerDiagnostic(const TypeCoordGrille& ACoord, TDiagnosticPlace& ADiagCible) {
  if (ADiagCible.FDomaineDiag.EstVide()) return;
  if (FAvecPresence && JoursDePresence() >= FSeuilJours) {
    const auto& ressource = static_cast<const TRessourceEvalueeKS&>(*FRessource);
    const TypeDomaine horsPotentiel =
        FContexte->DomaineEvalue() -
        static_cast<const TContexteEvalCours&>(*FContexte).ContenuCoursEvalue().DomainePotentiel;
    // Once the year is full, a week is at fault only if the day would be a new one, so weeks where
    // the cousins are already present that day are removed. Evaluated weeks outside the course's
    // potential domain are kept even without the resource's presence.
    const TypeDomaine semaines = ADiagCible.FDomaineDiag * (ressource.FDomainePresence + horsPotentiel) -
                                 PresenceDuJour(FPresenceJours, ACoord.Jour, cDomaineComplet);
    if (semaines.EstVide()) return;
    TypeElementDiagnostic e;
    e.InitPourRessource(TypeSymptome::_DMaxJoursAnnuelsRessource, FRessource, semaines);
    ADiagCible.Ajouter(e);
  }
  // The symptom the voter kept belongs to the place it was kept for only.
  if (FDiagSpecial.Symptome != TypeSymptome::_DMaxJoursAnnuelsRessource || !(FCoordDiagSpecial == ACoord)) return;
  TypeElementDiagnostic special = FDiagSpecial;
  // The kept symptom may cover more weeks than are being diagnosed. The cut is made on a copy, so
  // the original still serves a later diagnosis of the same place.
  special.Domaine.Intersecter(ADiagCible.FDomaineDiag);
  if (!special.Domaine.EstVide()) ADiagCible.Ajouter(special);
}

// Created at the first request and owned by the constraint. Later calls return the same object, so
// its state has to be reset through Initialiser before each new place.
TEvaluateurDomaine* TContrainteMaxPresenceAnnuelle::GetEvaluateurDomaine() {
  if (!FEvaluateur) FEvaluateur = std::make_unique<TEvaluateurDomaineMaxPresenceAnnuelle>(*this);
  return FEvaluateur.get();
}

// --- TEvaluateurDomaineMaxPresenceAnnuelle ---

void TEvaluateurDomaineMaxPresenceAnnuelle::Initialiser(const TypeCoordGrille& ACoord, const TypeDomaine&) {
  FCoord = ACoord;
  FSemainesRefusees.Vider();
  FToutRefuse = true;
  // The symptom of the previous place is erased in the constraint itself, with a position off the
  // grid, so that CalculerDiagnostic cannot match it to a new place.
  FContrainte.FDiagSpecial = TypeElementDiagnostic();
  FContrainte.FCoordDiagSpecial = TypeCoordGrille::HorsGrille();
}

TypeAcceptationSemaine TEvaluateurDomaineMaxPresenceAnnuelle::AccepterSemaine(int32_t ASemaine,
                                                                              bool AAvecDomaineResidu,
                                                                              const TypeDomaine& ADomaineSupp) {
  // The week is judged together with the weeks already chosen, because the limit applies to their
  // total: each may fit alone while the set exceeds the threshold.
  TypeDomaine candidates = ADomaineSupp;
  candidates.AjouterSemaine(ASemaine);
  if (FContrainte.AccepterSemaines(FCoord, candidates, AAvecDomaineResidu)) {
    FToutRefuse = false;
    return TypeAcceptationSemaine::cSemaineAcceptee;
  }
  FSemainesRefusees.AjouterSemaine(ASemaine);
  return TypeAcceptationSemaine::cSemaineRefusee;
}

// Leaves a symptom in the constraint only if no week was accepted since Initialiser. If no week
// was tested, the refused set is empty and nothing is kept.
void TEvaluateurDomaineMaxPresenceAnnuelle::CompleterDiagnosticToutRefuseCauseResidu(const TypeDomaine& ADomaineTeste) {
  const TypeDomaine communes = ADomaineTeste * FSemainesRefusees;
  if (!FToutRefuse || communes.EstVide()) return;
  FContrainte.FDiagSpecial.InitPourRessource(TypeSymptome::_DMaxJoursAnnuelsRessource, FContrainte.FRessource,
                                             communes);
  FContrainte.FCoordDiagSpecial = FCoord;
}

// --- TEvalRess ---

TEvalRess::TEvalRess(TBaseXiKS& ABaseXi) : FGenreRessource(TypeGenreRessource::Professeur) {
  ITempsGrille& temps = *ABaseXi.ParametresTemps();
  FNombre = std::max(temps.GetNbPlacesSemaine(), 0);
  // At least 1, because the place computations divide by this number.
  FPlacesParJour = std::max(temps.GetPlacesParJour(), 1);
  FTable.assign(std::size_t(FNombre), TypePlaceEval{});
  FBreaks.push_back(0);
  // A start outside the day (a damaged setting) cuts nothing.
  auto ajouter = [this](int32_t APlace) {
    if (APlace > FBreaks.back() && APlace < FPlacesParJour) FBreaks.push_back(APlace);
  };
  if (IParametresDemiPension* dp = ParametresDemiPensionDe(ABaseXi)) {
    if (dp->GetActivation()) {
      ajouter(dp->GetDebut());
      ajouter(dp->GetFin());
    } else {
      ajouter(dp->GetPlaceDemiJournee());
    }
  } else {
    ajouter(FPlacesParJour / 2);
  }
  FBreaks.push_back(FPlacesParJour);
}

TEvalRess::~TEvalRess() = default;

// Resets the table to an empty week, so it must come before any unavailability or cousin is added.
void TEvalRess::Initialiser(TypeGenreRessource AGenreRessource) {
  FGenreRessource = AGenreRessource;
  FCache.Valide = false;
  const int32_t premierJour = std::min(FPlacesParJour, FNombre);
  for (std::size_t c = 0; c + 1 < FBreaks.size(); ++c) {
    const int32_t debut = FBreaks[c];
    const int32_t fin = FBreaks[c + 1] - 1;
    for (int32_t s = debut; s <= fin && s < premierJour; ++s) {
      TypePlaceEval& p = FTable[std::size_t(s)];
      p = TypePlaceEval{};
      // Distances stop at the edges of the segment. With breaks 0, 8 and 20, slot 3 has 3 free
      // places before and 4 after, while slot 8 has 0 before and 11 after.
      p.LibreAvant.fill(OctetBorneAnnee(s - debut));
      p.LibreApres.fill(OctetBorneAnnee(fin - s));
    }
  }
  // The other days are copies of the first, which is complete at this point.
  for (int32_t p = premierJour; p < FNombre; ++p) FTable[std::size_t(p)] = FTable[std::size_t(p % FPlacesParJour)];
}

void TEvalRess::AjouterIndisponibilite(int32_t APlaceDebut, int32_t APlaceFin, const TypeDomaine& ADomaineAjout) {
  AjouterOccupation(APlaceDebut, APlaceFin, ADomaineAjout, false);
}

void TEvalRess::AjouterCousin(int32_t APlaceDebut, int32_t ADuree, const TypeDomaine& ADomaineAjout) {
  if (ADuree < 1) return;
  // The end is inclusive: a start at 10 with a duration of 2 occupies places 10 and 11.
  AjouterOccupation(APlaceDebut, APlaceDebut + ADuree - 1, ADomaineAjout, true);
}

// Updates the table around an occupation, backwards to the start of its first day and forwards to
// the end of its last. A cousin also sets the marks and distances to the nearest course; an
// unavailability only shortens free runs and distances already recorded.
void TEvalRess::AjouterOccupation(int32_t APlaceDebut, int32_t APlaceFin, const TypeDomaine& ADomaine, bool ACousin) {
  if (ADomaine.EstVide() || APlaceDebut > APlaceFin || APlaceFin < 0 || APlaceDebut >= FNombre) return;
  FCache.Valide = false;
  const int32_t a = std::max(APlaceDebut, 0);
  const int32_t b = std::min(APlaceFin, FNombre - 1);
  const int32_t debutJourA = a / FPlacesParJour * FPlacesParJour;
  const int32_t debutJourB = b / FPlacesParJour * FPlacesParJour;
  const int32_t finJourB = std::min(debutJourB + FPlacesParJour - 1, FNombre - 1);
  // An unavailability can span several days, and only its part in the day being walked shortens
  // the distances. With 20 places a day, places 35 to 44 count for 5 on the first day and 5 on the
  // second.
  const int32_t nArriere = ACousin ? b - a + 1 : std::min(b, debutJourA + FPlacesParJour - 1) - a + 1;
  const int32_t nAvant = ACousin ? b - a + 1 : b - std::max(a, debutJourB) + 1;

  // Back from the occupation to the start of its first day.
  TypeDomaine course = ADomaine, distance = ADomaine, marque = ACousin ? ADomaine : cDomaineVide;
  // Three sets of weeks shrink independently during the walk: those whose free run still changes,
  // those whose distance does, and those still to be marked. The walk ends early once the three
  // are empty.
  for (int32_t p = a - 1; p >= debutJourA && !(course + distance + marque).EstVide(); --p) {
    TypePlaceEval& r = FTable[std::size_t(p)];
    ParcourirSemaines(course, [&](int32_t w) {
      uint8_t& libre = r.LibreApres[std::size_t(w - 1)];
      // A zero means the run already ends here, at a segment edge or another occupation, so
      // earlier places are not affected in that week. With an occupation at 10, places 9, 8 and 7
      // would get 0, 1 and 2.
      if (libre != 0)
        libre = OctetBorneAnnee(a - p - 1);
      else
        course.EnleverSemaine(w);
    });
    // Weeks where this place already has a cousin before it are left alone from here on. An
    // occupied place carries both marks, so the walk does not overwrite distances beyond a nearer
    // cousin.
    distance.EnleverDomaine(r.SemainesCousinAvant);
    ParcourirSemaines(distance, [&](int32_t w) {
      uint8_t& d = r.DistanceCousin[std::size_t(w - 1)];
      d = ACousin ? OctetBorneAnnee(a - p - 1) : OctetBorneAnnee(d - nArriere);
    });
    if (ACousin) {
      // Where the mark is already set, it was also carried back to the start of the day, so that
      // week needs no further work.
      marque.EnleverDomaine(r.SemainesCousinApres);
      r.SemainesCousinApres.AjouterDomaine(marque);
    }
  }
  // The occupied places.
  for (int32_t p = a; p <= b; ++p) {
    TypePlaceEval& r = FTable[std::size_t(p)];
    ParcourirSemaines(ADomaine, [&](int32_t w) {
      r.LibreAvant[std::size_t(w - 1)] = 0;
      r.LibreApres[std::size_t(w - 1)] = 0;
    });
    if (ACousin) {
      r.SemainesCousinAvant.AjouterDomaine(ADomaine);
      r.SemainesCousinApres.AjouterDomaine(ADomaine);
    }
  }
  // Forward from the occupation to the end of its last day.
  course = ADomaine;
  distance = ADomaine;
  marque = ACousin ? ADomaine : cDomaineVide;
  // Mirrors the backward walk, with the roles of before and after exchanged.
  for (int32_t p = b + 1; p <= finJourB && !(course + distance + marque).EstVide(); ++p) {
    TypePlaceEval& r = FTable[std::size_t(p)];
    ParcourirSemaines(course, [&](int32_t w) {
      uint8_t& libre = r.LibreAvant[std::size_t(w - 1)];
      if (libre != 0)
        libre = OctetBorneAnnee(p - b - 1);
      else
        course.EnleverSemaine(w);
    });
    distance.EnleverDomaine(r.SemainesCousinApres);
    ParcourirSemaines(distance, [&](int32_t w) {
      uint8_t& d = r.DistanceCousin[std::size_t(w - 1)];
      d = ACousin ? OctetBorneAnnee(p - b - 1) : OctetBorneAnnee(d - nAvant);
    });
    if (ACousin) {
      marque.EnleverDomaine(r.SemainesCousinAvant);
      r.SemainesCousinAvant.AjouterDomaine(marque);
    }
  }
}

TEvalRess::TypeEtatPlace TEvalRess::EtatPlace(int32_t APlace, int32_t ASemaine) const {
  TypeEtatPlace e;
  if (APlace < 0 || APlace >= FNombre || ASemaine < 1 || ASemaine > 52) return e;
  const TypePlaceEval& r = FTable[std::size_t(APlace)];
  const auto w = std::size_t(ASemaine - 1);
  e.CousinAvant = r.SemainesCousinAvant.Contient(ASemaine);
  e.CousinApres = r.SemainesCousinApres.Contient(ASemaine);
  e.DistanceCousin = r.DistanceCousin[w];
  e.LibreAvant = r.LibreAvant[w];
  e.LibreApres = r.LibreApres[w];
  return e;
}

// Scores one place for one week from the table, and returns 0 for a place, week or duration out of
// range.
int32_t TEvalRess::ValeurDeLaPlace(int32_t APlace, int32_t ASemaine, int32_t ADuree,
                                   const TypePonderationsCalculateur& APonderationsCalculateur) {
  if (APlace < 0 || APlace >= FNombre || ASemaine < 1 || ASemaine > 52 || ADuree < 1) return 0;
  using enum TypeGenrePonderationCalculateur;
  auto poids = [&](TypeGenrePonderationCalculateur AGenre) { return APonderationsCalculateur[std::size_t(AGenre)]; };
  const TypePlaceEval& r = FTable[std::size_t(APlace)];
  // The last place of the course; the bound keeps a course that would run past the end of the week
  // inside the table.
  const TypePlaceEval& e = FTable[std::size_t(std::min(APlace + ADuree - 1, FNombre - 1))];
  const auto w = std::size_t(ASemaine - 1);
  const bool avant = r.SemainesCousinAvant.Contient(ASemaine);
  const bool apres = r.SemainesCousinApres.Contient(ASemaine);
  const uint8_t octets[5] = {r.DistanceCousin[w], r.LibreAvant[w], r.LibreApres[w], e.LibreAvant[w], e.LibreApres[w]};
  const int32_t trou = poids(FGenreRessource == TypeGenreRessource::Professeur ? TrouProf : TrouClasse);
  const int32_t lesPoids[4] = {poids(Regroupement), trou, poids(DemiHeureStupide), 0};
  // One result is remembered, with the inputs of the formula as its key. Consecutive weeks often
  // have the same surroundings, and CalculerValeur asks for them in sequence.
  if (FCache.Valide && FCache.Place == APlace && FCache.Duree == ADuree && FCache.Avant == avant &&
      FCache.Apres == apres && std::equal(octets, octets + 5, FCache.Octets) &&
      std::equal(lesPoids, lesPoids + 4, FCache.Poids))
    return FCache.Valeur;

  ++FNombreCalculs;
  // The arithmetic is done in 64 bits so that products of weights and squared lengths are not
  // limited to the 32 bits of the result.
  const int64_t regroupement = lesPoids[0], t = trou, d = ADuree;
  int64_t v = (APlace % FPlacesParJour) % 2 == 1 && ADuree % 2 == 0 ? 100 * int64_t(lesPoids[2]) : 0;
  if (avant && apres) {
    // With cousins on both sides, the course fills part of a gap, so the gap weight is subtracted
    // for each of its places.
    v -= 100 * t * d;
  } else {
    const int64_t f = octets[0], g = octets[1], z = octets[2];
    // l is what stays free after the course in its first segment: 5 free places after the start
    // and a duration of 2 leave 4. A negative result means the course crosses into another
    // segment, so l and m are then read at its last place, m being the whole run there.
    int64_t l = z - d + 1, m = 0;
    if (l < 0) {
      l = octets[4];
      m = int64_t(octets[3]) + octets[4] + 1;
    }
    const int64_t total = g + z + 1;
    // Squares favour one long free run over several short ones. With a cousin 2 places before, g =
    // 2, z = 5, a duration of 2 and weights of 1, at an even slot: 100 * 2 + (16 - 64) = 152.
    if (avant)
      v += 100 * t * f + regroupement * (l * l - total * total - m * m);
    else if (apres)
      v += 100 * t * (f - d + 1) + regroupement * (g * g - total * total - m * m);
    else
      v += regroupement * (g * g + l * l - total * total - m * m - 100);
  }
  // Results beyond the limits are brought back to 32766 or -32766, so the value fits a signed
  // 16-bit integer.
  if (v > 32767) v = 32766;
  if (v < -32767) v = -32766;

  FCache.Valide = true;
  FCache.Place = APlace;
  FCache.Duree = ADuree;
  FCache.Avant = avant;
  FCache.Apres = apres;
  std::copy(octets, octets + 5, FCache.Octets);
  std::copy(lesPoids, lesPoids + 4, FCache.Poids);
  FCache.Valeur = int32_t(v);
  return FCache.Valeur;
}

// --- TContrainteValeurPlace ---

TContrainteValeurPlace::TContrainteValeurPlace(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource)
    : TContrainteCousins(AContexte, ARessource, false), FEvalRess(std::make_unique<TEvalRess>(AContexte.BaseXi())) {
  FEvalRess->Initialiser(ARessource->FContenu.Genre);
  const TypeDomaine& evalue = AContexte.DomaineEvalue();
  TXiDisponibiliteRessource& table = *AContexte.BaseXi().XiDisponibiliteRessource();
  for (uint32_t ident : table.IdentsParRessourceEtDomaine(ARessource->FNumero, evalue)) {
    if (!table.ArticleExiste(ident)) continue;
    const TypeDisponibiliteRessource& d = table.Lire(ident);
    // Wishes are stored in the same table but do not occupy places, so they must not shorten the
    // free runs.
    if (d.Genre != TypeGenreDisponibilite::GRDisponibilite) continue;
    const TypeDomaine semaines = d.DomaineDisponibilite * evalue;
    if (!semaines.EstVide()) FEvalRess->AjouterIndisponibilite(d.PlaceDebut, d.PlaceFin, semaines);
  }
}

TContrainteValeurPlace::~TContrainteValeurPlace() = default;

void TContrainteValeurPlace::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const uint32_t place = FContexte->ContexteMaster()->CoordEnPlace(ACousinage.CoordCousin);
  FEvalRess->AjouterCousin(int32_t(place), ACousinage.DureeCousin, ACousinage.DomaineCousinageTousJours);
}

void TContrainteValeurPlace::CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur) {
  auto* valeur = dynamic_cast<TValeurPlaceCours*>(&ACibleValeur);
  // Place values of another class receive nothing.
  if (!valeur) return;
  const auto& master = static_cast<const TContexteEvalCours&>(*FContexte).ContexteMasterKS();
  const auto place = int32_t(master.CoordEnPlace(ACoord));
  const TypeDomaine& evalue = FContexte->DomaineEvalue();
  // Starts at zero for the year; the loop fills the evaluated weeks, and the same set of weeks is
  // passed on with the values.
  TypeIntegerParSemaine valeurs = {};
  ParcourirSemaines(evalue, [&](int32_t w) {
    valeurs[w - 1] = FEvalRess->ValeurDeLaPlace(place, w, FContexte->DureeEvaluee(), master.PonderationsCalculateur());
  });
  valeur->AjouterValeurs(valeurs, TypeGenreValPlace::GVP_AncienneValeurEvalRess, evalue);
}

// --- generators ---

namespace {

TypeListeContraintes GenererValeurPlace(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  // Building the table costs work for each resource, so nothing is generated unless the evaluation
  // asked for place values.
  if (!contexte || !contexte->ContexteMaster() || !contexte->ContexteMaster()->EvaluerValeursPlaces()) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    const TypeGenreRessource genre = r->FContenu.Genre;
    if (genre == TypeGenreRessource::Professeur || genre == TypeGenreRessource::Classe ||
        genre == TypeGenreRessource::TD || genre == TypeGenreRessource::Option)
      AjouterContrainteALaListe(std::make_unique<TContrainteValeurPlace>(*contexte, r), liste);
  }
  return liste;
}

TypeListeContraintes GenererMaxPresenceAnnuelle(TContexteEval& AContexte) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    // A maximum of 0 or less means no limit, and resources other than teachers are not limited by
    // the year.
    if (r->FContenu.Genre == TypeGenreRessource::Professeur && r->FContenu.JoursParAnMaximum > 0)
      AjouterContrainteALaListe(
          std::make_unique<TContrainteMaxPresenceAnnuelle>(*contexte, r, r->FContenu.JoursParAnMaximum), liste);
  }
  return liste;
}

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern
// beforehand; the header's declaration is what lets the catalogue take these addresses.
const TMetaContrainte TMetaContrainteValeurPlace{"TMetaContrainteValeurPlace", &GenererValeurPlace};
const TMetaContrainte TMetaContrainteMaxPresenceAnnuelle{"TMetaContrainteMaxPresenceAnnuelle",
                                                         &GenererMaxPresenceAnnuelle};

KS_CLASSE_DEFINIE(TContrainteMaxPresenceAnnuelle)
KS_CLASSE_DEFINIE(TEvaluateurDomaineMaxPresenceAnnuelle)
KS_CLASSE_DEFINIE(TEvalRess)
KS_CLASSE_DEFINIE(TContrainteValeurPlace)

}  // namespace ks
