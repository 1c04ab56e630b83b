/*
 * Turns the cousinages of a resource into records per start place and reads them back as lists of
 * blocking cousins. The constructor registers the handled dependances, Appliquer later filters the
 * declared cousinages and sends each to the method for its kind, and those methods record through
 * DomaineContribution. The records hold cousinage addresses, so the cousinages must stay alive and
 * in place as long as the constraint is queried.
 */
#include "placement/contraintes/Contraintes.h"

#include "placement/contextes/ContexteEval.h"

namespace ks {

void TContrainte::CalculerValeur(const TypeCoordGrille&, TValeurPlace&) {}

void AjouterContrainteALaListe(std::unique_ptr<TContrainte> AContrainte, TypeListeContraintes& AListe) {
  // Grows by steps of 10: a full list of 10 reserves 20. If the reservation throws, AContrainte
  // still owns the constraint and frees it.
  if (AListe.size() == AListe.capacity()) AListe.reserve(AListe.size() + 10);
  AListe.push_back(std::move(AContrainte));
}

// The handled kinds come in as an argument because a virtual call from this constructor would not
// reach the derived class. Registration has to happen before the cousinages are declared, since
// the resource refuses a kind nobody registered. A null resource is allowed: Appliquer then goes
// straight to Finaliser.
TContrainteCousins::TContrainteCousins(TContexteEval& AContexte, TRessourceEvaluee* ARessource,
                                       bool AContrainteMemeJour, const TypeDependancesCousinages& ADependancesGerees,
                                       bool AAvecSurDiagnostic)
    : TContrainteRessource(AContexte, ARessource),
      FAvecSurDiagnostic(AAvecSurDiagnostic),
      FContrainteMemeJour(AContrainteMemeJour),
      FDependancesGerees(ADependancesGerees) {
  if (FRessource) FRessource->AjouterDependancesCousinages(FDependancesGerees);
}

TContrainteCousins::~TContrainteCousins() = default;

bool TContrainteCousins::Appliquer() {
  // A fresh table drops the records of an earlier application. It and the tables made by
  // Initialiser must exist before the first contribution.
  FGenantsParPlace = std::make_unique<TInfosParPlace>(FContexte->GrilleMaster());
  Initialiser();
  if (FRessource) {
    for (int32_t d = 0; d < cNombreDependancesCousinages; ++d) {
      const auto dependance = TypeDependanceCousinage(d);
      if (!FDependancesGerees.Contient(dependance)) continue;
      for (TCousinage* c : FRessource->GetCousinages(dependance)) {
        if (!AccepterCousinage(*c, dependance)) continue;
        switch (dependance) {
          case TypeDependanceCousinage::cFixe: ContribuerCousinageFixe(*c); break;
          case TypeDependanceCousinage::cSynchrone:
          case TypeDependanceCousinage::cSynchroneSelf: ContribuerCousinageSynchrone(*c); break;
          case TypeDependanceCousinage::cHorsDomaine: ContribuerCousinageHorsDomaine(*c, false); break;
          case TypeDependanceCousinage::cHorsDomaineSelf: ContribuerCousinageHorsDomaine(*c, true); break;
          case TypeDependanceCousinage::cNonPlace: ContribuerCousinageNonPlace(*c); break;
        }
      }
    }
  }
  return Finaliser();
}

bool TContrainteCousins::AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const {
  using enum TypeDependanceCousinage;
  // These cousins lie outside the evaluated weeks, so the overlap tests below would turn them
  // away.
  if (ADependance == cHorsDomaine || ADependance == cHorsDomaineSelf) return true;
  const TypeDomaine& evalue = FContexte->DomaineEvalue();
  // With evaluated weeks {2,3}, own-day weeks {5} and all-days weeks {2,5}, a same-day constraint
  // refuses a fixed cousin but takes a synchronous one, which is judged on the all-days weeks.
  if (FContrainteMemeJour && ADependance != cSynchrone && ADependance != cSynchroneSelf)
    return !ACousinage.DomaineCousinageMemeJour.EstDisjoint(evalue) && JourCousinDansGrille(ACousinage);
  return !ACousinage.DomaineCousinageTousJours.EstDisjoint(evalue);
}

uint32_t TContrainteCousins::NumeroCousin(const TCousinage& ACousinage) const {
  return ACousinage.NumeroCousin(FContexte->CoursEvalue());
}

TypeDomaine TContrainteCousins::DomaineGenantDirect(const TypeCoordGrille& ACoord, const TCousinage& ACousinage) const {
  const TDomaineParIdParPlace* directs = FContexte->GenantsDirects();
  // A constraint that diagnoses overlaps must not subtract them: TContrainteSuperposition records
  // its cousin as a direct genant just before contributing, and would otherwise remove its own
  // weeks. For the others, only the genants recorded so far are subtracted, so the order in which
  // constraints are applied matters.
  if (FAvecSurDiagnostic || !directs) return {};
  return directs->GetDomaine(ACoord, NumeroCousin(ACousinage));
}

TypeDomaine TContrainteCousins::DomaineContribution(const TypeCoordGrille& ACoord, const TCousinage& ACousinage) {
  // Cousinage weeks {1,2,3} with a direct overlap in week 2 contribute {1,3}.
  const TypeDomaine d = ACousinage.GetDomaineCousinage(ACoord.Jour) - DomaineGenantDirect(ACoord, ACousinage);
  if (!d.EstVide() && FGenantsParPlace)
    FGenantsParPlace->AjouterReferenceSurDomaine(ACoord, reinterpret_cast<intptr_t>(&ACousinage), d);
  return d;
}

bool TContrainteCousins::JourCousinDansGrille(const TCousinage& ACousinage) const {
  return FContexte->GrilleEval().ContientJour(ACousinage.CoordCousin.Jour);
}

TypeListeCardinalDomaine TContrainteCousins::ListeGenants(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine,
                                                          bool AMemeJour) const {
  TypeListeCardinalDomaine liste;
  if (!FGenantsParPlace) return liste;
  for (const TInfoPlace* n = FGenantsParPlace->GetInfo(ACoord); n; n = n->FInfoSuivante) {
    if (!n->Concerne(ADomaine)) continue;
    const auto* c = reinterpret_cast<const TCousinage*>(n->Reference);
    // The weeks listed come from the cousinage and not from the record, so they can include weeks
    // left out as direct overlaps. Recorded with {1,3} out of all-days weeks {1,2,3}, a cousin
    // asked about {2,3} is listed with {2,3}.
    const TypeDomaine d = (AMemeJour ? c->DomaineCousinageMemeJour : c->DomaineCousinageTousJours) * ADomaine;
    if (!d.EstVide()) liste.Append(TypeCardinalDomaine{NumeroCousin(*c), d});
  }
  return liste;
}

KS_CLASSE_DEFINIE(TContrainte)
KS_CLASSE_DEFINIE(TContrainteRessource)
KS_CLASSE_DEFINIE(TContrainteCousins)

}  // namespace ks
