/*
 * Adds the cousins' contributions into weekly amounts and tracks whether they still stand for the
 * whole evaluated resource. A call on TCumulParPlace turns coordinates into an index, and
 * coordinates outside the grid are dropped; TCumuls makes the cumul on first use and records a
 * detail if the table keeps them; TCumul then updates the amounts. Reading with GetCumul makes
 * nothing, while adding does.
 */
#include "placement/contraintes/Cumuls.h"

#include <algorithm>

#include "core/system/Mathematique.h"
#include "placement/contextes/RessourcesEvaluees.h"
#include "placement/moteur/Semaines.h"

namespace ks {

namespace {

// A + AIncrement, saturated to [-MaxInt, MaxInt].
inline int32_t SommeCumulSaturee(int32_t A, int32_t AIncrement) {
  int32_t somme;
  // An overflow needs both operands of the same sign, so the sign of AIncrement alone tells which
  // bound was passed.
  if (__builtin_add_overflow(A, AIncrement, &somme)) return AIncrement > 0 ? MaxInt : -MaxInt;
  // -MaxInt - 1 still fits in 32 bits without overflow; it is raised to -MaxInt to keep the range
  // symmetrical.
  return somme < -MaxInt ? -MaxInt : somme;
}

}  // namespace

// --- TCumul ---

void TCumul::AjouterDetail(TDetailCumul* ADetail) {
  if (!ADetail) return;
  ADetail->DetailSuivant = RefPremierDetail;
  RefPremierDetail = ADetail;
}

// The strict rule, used by Disjonction and Cumuler: the first cousin resource that does not cover
// the evaluated one ends homogeneity, and nothing here restores it.
void TCumul::PerdreRessourceSiNonCouverte(const TRessourceCousine* ACousine) {
  if (FRessource && !FRessource->CouvertePar(ACousine)) FRessource = nullptr;
}

void TCumul::Incrementer(const TRessourceCousine* ACousine, const TypeDomaine& ADomaine, int32_t AContribution) {
  if (AContribution == 0 || ADomaine.EstVide()) return;
  // One partial resource is tolerated: td1, whole, td1 keeps FRessource, while td1 then td2 clears
  // it.
  if (FRessource && !FRessource->CouvertePar(ACousine)) {
    if (!FRessourcePartielle)
      FRessourcePartielle = ACousine;
    else if (FRessourcePartielle != ACousine)
      FRessource = nullptr;
  }
  Domaine.AjouterDomaine(ADomaine);
  ParcourirSemaines(ADomaine, [&](int32_t w) {
    int32_t& montant = CumulParSemaine[w - 1];
    montant = SommeCumulSaturee(montant, AContribution);
    // Starts at 0 and only rises here: a negative contribution leaves it unchanged.
    CumulMax = std::max(CumulMax, montant);
  });
  ++NbElems;
}

void TCumul::Disjonction(const TRessourceCousine* ACousine, const TypeDomaine& ADomaine, int32_t AMasque) {
  if (AMasque == 0 || ADomaine.EstVide()) return;
  PerdreRessourceSiNonCouverte(ACousine);
  Domaine.AjouterDomaine(ADomaine);
  CumulMax = MaxInt;
  // Or-ing the same bit twice changes nothing in the week, yet NbElems counts both calls.
  ParcourirSemaines(ADomaine, [&](int32_t w) { CumulParSemaine[w - 1] |= AMasque; });
  ++NbElems;
}

void TCumul::Cumuler(const TRessourceCousine* ACousine, const TypeIntegerParSemaine& ACumul,
                     const TypeDomaine& ADomaine) {
  bool change = false;
  ParcourirSemaines(ADomaine, [&](int32_t w) {
    // Leaves the lambda for this week only; the walk goes on with the next.
    if (ACumul[w - 1] == 0) return;
    int32_t& montant = CumulParSemaine[w - 1];
    montant = SommeCumulSaturee(montant, ACumul[w - 1]);
    CumulMax = std::max(CumulMax, montant);
    Domaine.AjouterSemaine(w);
    change = true;
  });
  // When every amount was zero, neither the count nor the resource may change, so the resource is
  // tested after this.
  if (!change) return;
  ++NbElems;
  PerdreRessourceSiNonCouverte(ACousine);
}

TypeDomaine TCumul::DomaineDepassantSeuil(int32_t ASeuil, const TypeDomaine& ADomaine) const {
  // Restricted to the weeks that received something: an untouched week holds 0 and would otherwise
  // exceed a negative threshold.
  return TMethodesIntegerParSemaine::DomaineDepassantSeuil(CumulParSemaine, ASeuil, ADomaine * Domaine);
}

void TCumul::SetCumul(const TCumul& AModele) {
  CumulMax = AModele.CumulMax;
  std::copy(std::begin(AModele.CumulParSemaine), std::end(AModele.CumulParSemaine), std::begin(CumulParSemaine));
  Domaine = AModele.Domaine;
  FRessource = AModele.FRessource;
  NbElems = AModele.NbElems;
  // Detail nodes belong to the allocator of the table that made them, so the copy starts without
  // any.
  RefPremierDetail = nullptr;
}

// --- TCumuls ---

TCumuls::TCumuls(int32_t ATaille, TRessourceEvaluee* ARessource, bool AAvecDetails)
    : FAvecDetails(AAvecDetails),
      FAllocateurCumul(false, std::max(ATaille, 1)),
      FAllocateurDetails(false, std::max(ATaille, 1)),
      FCumuls(std::size_t(std::max(ATaille, 0)), nullptr),
      FRessource(ARessource) {}

TCumuls::~TCumuls() = default;

TCumul* TCumuls::GetCumul(int32_t AIndex) const {
  return AIndex >= 0 && AIndex < Taille() ? FCumuls[std::size_t(AIndex)] : nullptr;
}

TCumul* TCumuls::GetOrCreateCumul(int32_t AIndex) {
  if (AIndex < 0 || AIndex >= Taille()) return nullptr;
  // A reference to the table's slot, so that the assignment below records the new cumul.
  TCumul*& cumul = FCumuls[std::size_t(AIndex)];
  if (!cumul) {
    cumul = FAllocateurCumul.AllouerObjet();
    cumul->FRessource = FRessource;
    // Set when the cumul is made, before any amount: a contribution of 0 also ends EstVide.
    FEstVide = false;
  }
  return cumul;
}

TDetailCumul* TCumuls::NouveauDetail(const TCousinage& ACousinage, const TypeDomaine& ADomaine, int32_t AContrib) {
  TDetailCumul* detail = FAllocateurDetails.AllouerObjet();
  // Kept by address, so the cousinage has to live as long as the details are read.
  detail->Cousinage = &ACousinage;
  detail->Domaine = ADomaine;
  detail->Contrib = AContrib;
  return detail;
}

void TCumuls::IncrementerCumul(int32_t AIndex, const TCousinage& ACousinage, const TypeDomaine& ADomaine,
                               int32_t AContribution) {
  TCumul* cumul = GetOrCreateCumul(AIndex);
  if (!cumul) return;
  if (FAvecDetails) cumul->AjouterDetail(NouveauDetail(ACousinage, ADomaine, AContribution));
  cumul->Incrementer(ACousinage.RessourceCousine, ADomaine, AContribution);
}

void TCumuls::DisjonctionCumul(int32_t AIndex, const TCousinage& ACousinage, const TypeDomaine& ADomaine,
                               int32_t AMasque) {
  TCumul* cumul = GetOrCreateCumul(AIndex);
  if (!cumul) return;
  if (FAvecDetails) cumul->AjouterDetail(NouveauDetail(ACousinage, ADomaine, AMasque));
  cumul->Disjonction(ACousinage.RessourceCousine, ADomaine, AMasque);
}

// --- TCumulParPlace ---

TCumul* TCumulParPlace::GetCumul(const TypeCoordGrille& ACoord) const {
  int32_t i;
  // The index is used only when Lineariser_ accepts the coordinates; otherwise i has no value to
  // rely on.
  return FGrille.Lineariser_(ACoord, i) ? TCumuls::GetCumul(i) : nullptr;
}

void TCumulParPlace::IncrementerCumul(const TypeCoordGrille& ACoord, const TCousinage& ACousinage,
                                      const TypeDomaine& ADomaine, int32_t AContribution) {
  int32_t i;
  if (FGrille.Lineariser_(ACoord, i)) TCumuls::IncrementerCumul(i, ACousinage, ADomaine, AContribution);
}

void TCumulParPlace::DisjonctionCumul(const TypeCoordGrille& ACoord, const TCousinage& ACousinage,
                                      const TypeDomaine& ADomaine, int32_t AMasque) {
  int32_t i;
  if (FGrille.Lineariser_(ACoord, i)) TCumuls::DisjonctionCumul(i, ACousinage, ADomaine, AMasque);
}

KS_CLASSE_DEFINIE(TCumuls)
KS_CLASSE_DEFINIE(TCumulParPlace)

}  // namespace ks
