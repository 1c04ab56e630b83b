// The allocation-free walks of TRequetesCours over the links' sorted keys,
// for the units whose queries are called in the placement's loops.
#pragma once

#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"

namespace ks {

template <class F>
void TRequetesCours::ParcourirLiensDeCours(uint32_t ACours, F&& AFaire) const {
  TypeRelationCours cle;
  cle.NumeroCours = ACours;
  // One key field is compared, so the walk covers the course's whole run of links. The resource
  // and order number left unset in cle take no part in the match.
  ParcourirCle(FLiens.IndexCoursRessourceOrdre(), cle, 1, AFaire);
}

template <class F>
void TRequetesCours::ParcourirLiensDeRessource(uint32_t ARessource, F&& AFaire) const {
  TypeRelationCours cle;
  cle.NumeroRessource = ARessource;
  ParcourirCle(FLiens.IndexRessourceCours(), cle, 1, AFaire);
}

template <class F>
void TRequetesCours::ParcourirLiensDeRessourceEtCours(uint32_t ARessource, uint32_t ACours, F&& AFaire) const {
  TypeRelationCours cle;
  cle.NumeroRessource = ARessource;
  cle.NumeroCours = ACours;
  // Two fields are compared on the same index as the walk by resource: a resource linked twice to
  // the course gives two calls.
  ParcourirCle(FLiens.IndexRessourceCours(), cle, 2, AFaire);
}

template <class F>
void TRequetesCours::ParcourirCoursEtDomainesDeRessource(uint32_t ARessource, const TypeEtatsCours& AEtats,
                                                         F&& AFaire) const {
  ParcourirLiensDeRessource(ARessource, [&](uint32_t, const TypeRelationCours& ALien) {
    const TypeCours* cours = RangeeCours(ALien.NumeroCours);
    // A link whose course row is missing is passed over, as is a state outside AEtats.
    if (!cours || !AEtats.Contient(cours->Etat)) return;
    // With link weeks 1 to 10 and course weeks 5 to 20, a placed course gives 5 to 10, an unplaced
    // one 1 to 10.
    const TypeDomaine domaine =
        cEtatsCoursPoses.Contient(cours->Etat) ? ALien.DomaineRelation * cours->DomaineCours : ALien.DomaineRelation;
    if (!domaine.EstVide()) AFaire(*cours, ALien.NumeroCours, domaine);
  });
}

}  // namespace ks
