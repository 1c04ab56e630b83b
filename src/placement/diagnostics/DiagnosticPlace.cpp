/*
 * Collects the symptoms found for a place, with the weeks each one touches, the resource concerned
 * and the items in the way. Every addition also feeds a set of symptoms and one week set per
 * symptom, and the queries answer from these without walking the elements. A mode restricted to
 * symptoms updates the summaries without storing elements. Clearing resets counters and keeps the
 * storage, so one object can serve many places in turn.
 */
#include "placement/diagnostics/DiagnosticPlace.h"

#include <bit>
#include <cassert>
#include <cstdint>

#include "placement/contextes/RessourcesEvaluees.h"

namespace ks {

// Sets every field, so a reused element carries nothing over. Dropping the InfoGenants pointer
// frees nothing: the nodes belong to the diagnostic's blocks.
void TypeElementDiagnostic::InitPourRessource(TypeSymptome ASymptome, TRessourceEvaluee* ARessource,
                                              const TypeDomaine& ADomaine) {
  Ressource = ARessource;
  Symptome = ASymptome;
  Domaine = ADomaine;
  NombreGenants = 0;
  RessourcesCousines.Clear();
  InfoGenants = nullptr;
}

void TypeElementDiagnostic::InitPourCours(TypeSymptome ASymptome, const TypeDomaine& ADomaine) {
  // A null resource marks a symptom of the course itself.
  InitPourRessource(ASymptome, nullptr, ADomaine);
}

TDiagnosticPlace::TDiagnosticPlace(const TypeDomaine& ADomaineDiagInitial) { Reinitialiser(ADomaineDiagInitial); }

TDiagnosticPlace::~TDiagnosticPlace() = default;

void TDiagnosticPlace::Reinitialiser(const TypeDomaine& ADomaineDiagInitial) {
  // Must come before Clear, which copies the initial weeks into FDomaineDiag. Clear leaves the
  // cousin option alone; only this method turns it off.
  FDomaineInitial = ADomaineDiagInitial;
  Clear();
  FAvecRessourcesCousines = false;
}

void TDiagnosticPlace::Clear() {
  FDomaineDiag = FDomaineInitial;
  // Visits just the recorded symptoms: m &= m - 1 removes the lowest set bit, so a mask of binary
  // 10100 gives indices 2 then 4. It has to run before FSymptomes is reset, or the old weeks would
  // stay behind and join those of the next place.
  for (uint32_t m = MasqueSymptomes(FSymptomes); m != 0; m &= m - 1)
    FDomaineParSymptome[std::size_t(std::countr_zero(m))].Vider();
  FSymptomes = TypeSymptomes();
  // Elements and blocker nodes are kept and overwritten later, so indices and node pointers
  // obtained before this call must no longer be used.
  FNbElements = 0;
  FNbGenantsUtilises = 0;
}

bool TDiagnosticPlace::PlacePossible() const {
  // Works on a copy. The place is possible when nothing remains beyond these three symptoms, so
  // wishes alone do not forbid it, and neither does an empty diagnostic.
  TypeSymptomes reste = FSymptomes;
  reste.Exclure(TypeSymptome::_DAucune);
  reste.Exclure(TypeSymptome::_DVoeuCours);
  reste.Exclure(TypeSymptome::_DVoeuRessource);
  return reste.EstVide();
}

// Returns the element's index, to be passed to AjouterGenant, or -1 when no element is stored: an
// invalid symptom, or the mode that keeps only symptoms.
int32_t TDiagnosticPlace::Ajouter(const TypeElementDiagnostic& AEltDiag) {
  assert(SymptomeValide(AEltDiag.Symptome) && "a symptom outside the 26");
  // The assertion vanishes in builds with NDEBUG; this test then keeps an invalid symptom from
  // being used as an array index.
  if (!SymptomeValide(AEltDiag.Symptome)) return -1;
  if (FSymptomesSeulement) {
    NoterSymptome(AEltDiag.Symptome, AEltDiag.Domaine);
    return -1;
  }
  // FNbElements counts the elements in use, size() the slots available. Growing may move the
  // slots, so callers hold an index and not a reference.
  if (FNbElements == int32_t(FElements.size())) FElements.resize(FElements.size() + 10);
  TypeElementDiagnostic& e = FElements[std::size_t(FNbElements)];
  e.Ressource = AEltDiag.Ressource;
  e.Symptome = AEltDiag.Symptome;
  e.Domaine = AEltDiag.Domaine;
  // The blockers of AEltDiag are not taken over: the stored element starts with an empty chain.
  e.NombreGenants = 0;
  e.InfoGenants = nullptr;
  // Assigned member by member: the slot keeps its storage.
  e.RessourcesCousines.FCount = AEltDiag.RessourcesCousines.FCount;
  e.RessourcesCousines.FItems.assign(AEltDiag.RessourcesCousines.begin(), AEltDiag.RessourcesCousines.end());
  FSymptomes.Inclure(AEltDiag.Symptome);
  FDomaineParSymptome[std::size_t(AEltDiag.Symptome)].AjouterDomaine(AEltDiag.Domaine);
  return FNbElements++;
}

int32_t TDiagnosticPlace::AjouterSymptome(TypeSymptome ASymptome, TRessourceEvaluee* ARessource,
                                          const TypeDomaine& ADomaine) {
  // Avoids building an element that would not be kept. An invalid symptom goes on to Ajouter,
  // which rejects it.
  if (FSymptomesSeulement && SymptomeValide(ASymptome)) {
    NoterSymptome(ASymptome, ADomaine);
    return -1;
  }
  TypeElementDiagnostic e;
  e.InitPourRessource(ASymptome, ARessource, ADomaine);
  return Ajouter(e);
}

TInfoGenant* TDiagnosticPlace::NouveauGenant() {
  const std::size_t bloc = std::size_t(FNbGenantsUtilises / cGenantsParBloc);
  // Nodes live in fixed-size blocks, so adding a block does not move existing ones and the chained
  // pointers stay valid. The count rises by one at a time, so at most one block is lacking. The
  // node may hold old data: the caller must fill every field.
  if (bloc == FBlocsGenants.size()) FBlocsGenants.push_back(std::make_unique<TInfoGenant[]>(cGenantsParBloc));
  TInfoGenant* g = &FBlocsGenants[bloc][std::size_t(FNbGenantsUtilises % cGenantsParBloc)];
  ++FNbGenantsUtilises;
  return g;
}

void TDiagnosticPlace::AjouterGenant(int32_t ARefDiag, uint32_t ANumeroGenant, const TypeDomaine& ADomaine,
                                     int32_t AContribution) {
  // An index of -1 is accepted and ignored, so the result of Ajouter can be passed on unchecked.
  if (FSansGenants || ARefDiag < 0 || ARefDiag >= FNbElements || ADomaine.EstVide()) return;
  TypeElementDiagnostic& e = FElements[std::size_t(ARefDiag)];
  TInfoGenant* g = NouveauGenant();
  g->Domaine = ADomaine;
  g->NumeroCousin = ANumeroGenant;
  g->Contribution = AContribution;
  // Inserted at the head: after adding A then B, the chain reads B, A.
  g->InfoSuivante = e.InfoGenants;
  e.InfoGenants = g;
  ++e.NombreGenants;
}

void TDiagnosticPlace::SetSymptomeHorsGrille() {
  TypeElementDiagnostic e;
  e.InitPourCours(TypeSymptome::_DHorsGrille, cDomaineComplet);
  Ajouter(e);
}

TypeDomaine TDiagnosticPlace::DomaineDesSymptomes(const TypeSymptomes& ASymptomes) const {
  TypeDomaine d;
  // Only symptoms both recorded and asked for contribute; the intersection of the two masks
  // selects them.
  for (uint32_t m = MasqueSymptomes(FSymptomes) & MasqueSymptomes(ASymptomes); m != 0; m &= m - 1)
    d.AjouterDomaine(FDomaineParSymptome[std::size_t(std::countr_zero(m))]);
  return d;
}

QString TDiagnosticPlace::Dump(const QString& APrefixe) const { return APrefixe + TexteSymptomes(FSymptomes); }

TypeSymptomes TDiagnosticPlace::TousSymptomes(const TypeDomaine& ADomaine) const {
  uint32_t resultat = 0;
  for (uint32_t m = MasqueSymptomes(FSymptomes); m != 0; m &= m - 1) {
    const int32_t s = std::countr_zero(m);
    // One common week is enough: for weeks 3 and 4, a symptom on weeks 1 to 3 is returned and one
    // on weeks 5 and 6 is not.
    if (!FDomaineParSymptome[std::size_t(s)].EstDisjoint(ADomaine)) resultat |= uint32_t(1) << s;
  }
  return SymptomesDeMasque(resultat);
}

TypeSymptomes TDiagnosticPlace::TousSymptomesSemaine(int32_t ASemaine) const {
  uint32_t resultat = 0;
  for (uint32_t m = MasqueSymptomes(FSymptomes); m != 0; m &= m - 1) {
    const int32_t s = std::countr_zero(m);
    if (FDomaineParSymptome[std::size_t(s)].Contient(ASemaine)) resultat |= uint32_t(1) << s;
  }
  return SymptomesDeMasque(resultat);
}

int32_t TDiagnosticPlace::AjouterCousinageSurDomaine(TypeSymptome ASymptome, const TCousinage& ACousinage,
                                                     const TypeDomaine& ADomaine) {
  if (FSymptomesSeulement && SymptomeValide(ASymptome)) {
    NoterSymptome(ASymptome, ADomaine);
    return -1;
  }
  TypeElementDiagnostic e;
  e.InitPourRessource(ASymptome, ACousinage.RessourceEvaluee, ADomaine);
  // The cousin resource is stored only on request, but its number is recorded below as a blocker
  // in either case, unless blockers are switched off or the weeks are empty.
  if (FAvecRessourcesCousines && ACousinage.RessourceCousine) e.RessourcesCousines.Add(ACousinage.RessourceCousine);
  const int32_t indice = Ajouter(e);
  AjouterGenant(indice, ACousinage.NumeroCousin(0), ADomaine, 1);
  return indice;
}

int32_t TDiagnosticPlace::AjouterCousinageMemeJour(TypeSymptome ASymptome, const TCousinage& ACousinage) {
  return AjouterCousinageSurDomaine(ASymptome, ACousinage, ACousinage.DomaineCousinageMemeJour);
}

TypeDomaine TDiagnosticPlaceCours::DomaineDesSymptomes(const TypeSymptomes& ASymptomes) const {
  // Limits the answer to the initial weeks, since a symptom may be recorded more widely, as the
  // off-grid one is on all weeks. Symptom weeks 1 to 10 with initial weeks 5 to 20 give 5 to 10.
  return TDiagnosticPlace::DomaineDesSymptomes(ASymptomes) * FDomaineInitial;
}

void TDomaineParSymptomeEtRessource::AddEltDiag(const TypeElementDiagnostic& AElt) {
  // Keeps one entry per pair of resource and symptom, comparing resources by pointer. Weeks 1 to 3
  // then 5 for the same pair become a single entry with weeks 1 to 3 and 5.
  for (TypeCouple& c : FCouples)
    if (c.Ressource == AElt.Ressource && c.Symptome == AElt.Symptome) {
      c.Domaine.AjouterDomaine(AElt.Domaine);
      return;
    }
  FCouples.push_back({AElt.Ressource, AElt.Symptome, AElt.Domaine});
}

TypeElementDiagnostic TDomaineParSymptomeEtRessource::CoupleToEltDiag(const TypeCouple& ACouple) {
  TypeElementDiagnostic e;
  // The rebuilt element has the merged weeks but no blockers or cousins, which the pairs do not
  // keep.
  e.InitPourRessource(ACouple.Symptome, ACouple.Ressource, ACouple.Domaine);
  return e;
}

KS_CLASSE_DEFINIE(TDiagnosticPlace)
KS_CLASSE_DEFINIE(TDiagnosticPlaceCours)
KS_CLASSE_DEFINIE(TDomaineParSymptomeEtRessource)

}  // namespace ks
