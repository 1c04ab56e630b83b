/*
 * Chains cousinages into one list per dependance through their own FSuivant, then hands the lists
 * over or frees them whole. A kind must have been added to the resource before DeclarerCousinage
 * accepts a cousinage of it. From then on the cousinage is reached through the resource's lists,
 * and its RessourceEvaluee must name the resource that holds it, which is why a transfer between
 * twin resources rewrites that pointer.
 */
#include "placement/contextes/RessourcesEvaluees.h"

#include <algorithm>
#include <vector>

#include "model/base/BaseXiKS.h"
#include "model/requetes/ParcoursCle.h"
#include "model/tables/TableKS_RelationCours.h"
#include "placement/cours/ProtectionCours.h"

namespace ks {

// Kinds accumulate: each call adds to the set, and none given earlier is withdrawn.
void TRessourceEvaluee::AjouterDependancesCousinages(const TypeDependancesCousinages& ADependances) {
  for (int32_t d = 0; d < cNombreDependancesCousinages; ++d)
    if (ADependances.Contient(TypeDependanceCousinage(d))) FDependencesCousinage.Inclure(TypeDependanceCousinage(d));
}

// On false the cousinage is left unchained, so FreeAvecCousinages will not reach it and it stays
// with the caller.
bool TRessourceEvaluee::DeclarerCousinage(TCousinage* ACousinage, TypeDependanceCousinage ADependance) {
  if (!DependanceGeree(ADependance)) return false;
  const bool horsDomaine = ADependance == TypeDependanceCousinage::cHorsDomaine ||
                           ADependance == TypeDependanceCousinage::cHorsDomaineSelf;
  // Weeks that hold whatever the day are not enough here: a cFixe cousinage with only
  // DomaineCousinageTousJours filled is refused.
  if (!horsDomaine && ACousinage->DomaineCousinageMemeJour.EstVide() && ACousinage->DomaineCousinageParJour.empty())
    return false;
  TListeCousinages& liste = FCousinages[std::size_t(ADependance)];
  // The cousinage becomes the tail, and walks stop at a null link, not at Nombre. Having a single
  // link, it can be in one list at a time.
  ACousinage->FSuivant = nullptr;
  (liste.Dernier ? liste.Dernier->FSuivant : liste.Premier) = ACousinage;
  liste.Dernier = ACousinage;
  ++liste.Nombre;
  return true;
}

TCousinages TRessourceEvaluee::GetCousinages(TypeDependanceCousinage ADependance) const {
  const TListeCousinages& liste = FCousinages[std::size_t(ADependance)];
  return TCousinages(liste.Premier, liste.Nombre);
}

void TRessourceEvaluee::ClearCousinages() { FCousinages.fill(TListeCousinages{}); }

bool TRessourceEvaluee::DejaAvecCousinages() const {
  return std::any_of(FCousinages.begin(), FCousinages.end(), [](const TListeCousinages& l) { return l.Nombre > 0; });
}

void TRessourceEvalueeKS::Initialiser(const TRessourceKS& ARessource, std::span<const uint32_t> ARelations,
                                      const TypeDomaine& ADomainePresence,
                                      const TypeDomaine& ADomainePresenceParEcho) {
  FNumero = ARessource.FNumero;
  FContenu = ARessource.FContenu;
  // Only the span is kept, so the rows must outlive this resource.
  FRelationsAssociees = ARelations;
  FDomainePresence = ADomainePresence;
  FDomainePresenceParEcho = ADomainePresenceParEcho;
  // Storage for the reporting rooms is dropped here, so DefinirStockageSallesReportGroupe has to
  // come after this call.
  FSallesReportGroupe = {};
  FNbSallesReportGroupe = 0;
}

TypeCategorieCousinage TRessourceEvalueeKS::GetCategorie() const {
  return EstGroupeSalles() ? TypeCategorieCousinage::cParOccurrences : TypeCategorieCousinage::cParSuperposition;
}

bool TRessourceEvalueeKS::CouvertePar(const TRessourceCousine* ACousine) const {
  if (!ACousine) return false;
  // Every cousin resource of a planning evaluation is a resource of the planning.
  const auto* cousine = static_cast<const TRessourceKS*>(ACousine);
  if (cousine->FNumero == FNumero) return true;
  // The relation is one-way: a TD is covered by a cousin through a class, but a class is not
  // covered by a cousin through a TD.
  if (FContenu.Genre == TypeGenreRessource::TD || FContenu.Genre == TypeGenreRessource::Option)
    return cousine->FContenu.Genre == TypeGenreRessource::Classe;
  return false;
}

void TRessourceEvalueeKS::DeclarerSalleReportGroupe(TRessourceEvalueeKS* ARessourceEvaluee) {
  // Without storage the size is 0, and the resource is not recorded.
  if (std::size_t(FNbSallesReportGroupe) >= FSallesReportGroupe.size()) return;
  FSallesReportGroupe[std::size_t(FNbSallesReportGroupe++)] = ARessourceEvaluee;
}

void TRessourceEvalueeKS::FreeAvecCousinages(TAllocateurObjets<TRessourceEvalueeKS>& AAllocateurRessources,
                                             TAllocateurObjets<TCousinageKS>& AAllocateurCousinages) {
  for (TListeCousinages& liste : FCousinages) {
    for (TCousinage* c = liste.Premier; c;) {
      // The link lives inside the object about to be destroyed, so it is read first.
      TCousinage* suivant = c->FSuivant;
      AAllocateurCousinages.DetruireObjet(static_cast<TCousinageKS*>(c));
      c = suivant;
    }
  }
  ClearCousinages();
  // Last step, since the lists are members of this object; the caller must not use the resource
  // afterwards.
  AAllocateurRessources.DetruireObjet(this);
}

namespace {

// The link rows as a sorted set, a row of course ACours counted as 0.
std::vector<uint32_t> RelationsHorsCours(TBaseXiKS& ABase, std::span<const uint32_t> ARelations, uint32_t ACours) {
  std::vector<uint32_t> numeros;
  numeros.reserve(ARelations.size());
  for (uint32_t relation : ARelations) {
    const TypeRelationCours* rangee = RangeeOuNil(*ABase.XiRelationCours(), relation);
    // For course 12 and rows 7, 8, 9 where 8 belongs to course 12, the result is {0, 7, 9}. A row
    // missing from the table keeps its number.
    numeros.push_back(rangee && rangee->NumeroCours == ACours ? 0 : relation);
  }
  std::sort(numeros.begin(), numeros.end());
  // Several rows of the course collapse into a single 0.
  numeros.erase(std::unique(numeros.begin(), numeros.end()), numeros.end());
  return numeros;
}

}  // namespace

bool TRessourceEvalueeKS::TransfererCousinagesSiJumelles(TBaseXiKS& ABase, uint32_t ACoursOld, uint32_t ACoursNew,
                                                        TRessourceEvalueeKS& AVers) {
  // These tests need no table reading and come first. The size comparison also separates one own
  // row from two, which both reduce to {0}. A target that already has cousinages is refused
  // because the copy below would overwrite its lists.
  if (FNumero != AVers.FNumero || FDomainePresence != AVers.FDomainePresence ||
      FDomainePresenceParEcho != AVers.FDomainePresenceParEcho ||
      FRelationsAssociees.size() != AVers.FRelationsAssociees.size() || AVers.DejaAvecCousinages())
    return false;
  if (RelationsHorsCours(ABase, FRelationsAssociees, ACoursOld) !=
      RelationsHorsCours(ABase, AVers.FRelationsAssociees, ACoursNew))
    return false;
  AVers.FCousinages = FCousinages;
  // Both resources point at the same chains after the copy; emptying this one leaves a single
  // holder, so the cousinages cannot be freed twice.
  ClearCousinages();
  for (TListeCousinages& liste : AVers.FCousinages)
    for (TCousinage* c = liste.Premier; c; c = c->FSuivant) c->RessourceEvaluee = &AVers;
  return true;
}

TypeDomaine TCousinage::GetDomaineCousinage(int32_t AJour) const {
  if (DomaineCousinageParJour.empty()) return DomaineCousinageTousJours;
  // With six days stored, day 6 or -1 gives no weeks; it does not fall back on the all-days weeks.
  return AJour >= 0 && std::size_t(AJour) < DomaineCousinageParJour.size() ? DomaineCousinageParJour[std::size_t(AJour)]
                                                                          : cDomaineVide;
}

void TCousinageKS::Initialiser(TBaseXiKS& ABaseXi, TRessourceEvalueeKS* ARessourceEvaluee,
                               TRessourceKS* ARessourceCousine, uint32_t ANumeroRelation, uint32_t ANumeroCours,
                               const TypeCoordGrille& ACoordCousin, const TypeDomaine& ADomaineCousinageTousJours,
                               const TypeDomaine& ADomaineCousinageMemeJour,
                               std::span<const TypeDomaine> ADomaineCousinageParJour,
                               const TypeCours& AContenuCours) {
  RessourceEvaluee = ARessourceEvaluee;
  RessourceCousine = ARessourceCousine;
  FNumeroRelation = ANumeroRelation;
  FNumeroCousin = ANumeroCours;
  CoordCousin = ACoordCousin;
  DomaineCousinageTousJours = ADomaineCousinageTousJours;
  DomaineCousinageMemeJour = ADomaineCousinageMemeJour;
  // The weeks by day are not copied: their storage must last as long as the cousinage.
  DomaineCousinageParJour = ADomaineCousinageParJour;
  FContenuCours = AContenuCours;
  DureeCousin = AContenuCours.Duree;
  // The row's own protection is tested first, so a course with free access costs no query about
  // the connected user.
  FCousinProtege = AContenuCours.Protection != TypeProtectionAcces::AccesLibre &&
                   CoursProtegeContreUtilisateurCourant(ABaseXi, ANumeroCours);
}

KS_CLASSE_DEFINIE(TRessourceCousine)
KS_CLASSE_DEFINIE(TRessourceKS)
KS_CLASSE_DEFINIE(TRessourceEvaluee)
KS_CLASSE_DEFINIE(TRessourceEvalueeKS)
KS_CLASSE_DEFINIE(TCousinage)
KS_CLASSE_DEFINIE(TCousinageKS)

}  // namespace ks
