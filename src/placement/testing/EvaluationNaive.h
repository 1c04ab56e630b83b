// A naive evaluation of a course, written straight from the rules and with
// none of the engine's tables, for the tests that compare the engine with it
// and for the benchmark's peer: for each start place and each evaluated
// week, it walks the links of every resource that concerns each resource of
// the course and tests each rule directly. The rules it knows: overlaps with
// placed courses (named by the cousin's state), the resources'
// unavailabilities and wishes, and the teachers' maximum of days a year.
// The bases it reads have no room group, no link between groups, no
// protection, no holiday, no temporary placement and no father course.
//
// The answer: per start place of the evaluation grid (day by day, slot by
// slot), the category of each week 1 to 52 (255 outside the evaluated weeks).
// Only tests and benchmarks include this folder.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include "database/xi/ListesValeurs.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesParametresTemps.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/diagnostics/Symptomes.h"

namespace ks::test {

using TypeCategoriesNaives = std::vector<std::array<uint8_t, 52>>;

// The categories of course ACours (its own duration) over the weeks AEvalues
// of a grid of ANbJours days of ANbHoraires slots (a week place is day x
// ANbHoraires + slot).
inline TypeCategoriesNaives EvaluationNaive(TBaseXiKS& ABase, uint32_t ACours, const TypeDomaine& AEvalues,
                                            int32_t ANbJours, int32_t ANbHoraires) {
  const TypeCours cours = ABase.XiCours()->Lire(ACours);
  const int32_t duree = cours.Duree;
  const TypeDomaine e = AEvalues;
  const TypeDomaine ep = e - cours.DomainePotentiel;
  const TypeDomaine hd = cDomaineComplet - e;
  const TRequetesKS& requetes = ABase.Requetes();

  // The resources of the course with their weeks.
  struct Ressource {
    uint32_t Numero;
    TypeRessource Contenu;
    TypeDomaine Presence;
    std::vector<uint32_t> Concernees;
  };
  std::vector<Ressource> ressources;
  requetes.Cours->ParcourirLiensDeCours(ACours, [&](uint32_t, const TypeRelationCours& ALien) {
    const TypeRessource* r = RangeeOuNil(*ABase.XiRessource(), ALien.NumeroRessource);
    if (!r || r->Genre == TypeGenreRessource::Groupe) return;
    for (Ressource& x : ressources)
      if (x.Numero == ALien.NumeroRessource) {
        x.Presence.AjouterDomaine(ALien.DomaineRelation);
        return;
      }
    Ressource x{ALien.NumeroRessource, *r, ALien.DomaineRelation, {ALien.NumeroRessource}};
    if (r->Genre == TypeGenreRessource::Classe)
      for (uint32_t partie : requetes.Classes->ListeTDEtOptionsDeClasse(x.Numero)) x.Concernees.push_back(partie);
    if (r->Genre == TypeGenreRessource::TD || r->Genre == TypeGenreRessource::Option)
      x.Concernees.push_back(requetes.Ressources->GetRessourceDeRattachement(x.Numero));
    ressources.push_back(x);
  });

  const int32_t dernierHoraire = ANbHoraires - duree;
  TypeCategoriesNaives resultat;
  for (int32_t jour = 0; jour < ANbJours; ++jour)
    for (int32_t horaire = 0; horaire <= dernierHoraire; ++horaire) {
      const int32_t place = jour * ANbHoraires + horaire;
      std::array<uint8_t, 52> categories;
      categories.fill(255);
      for (int32_t w = 1; w <= 52; ++w) {
        if (!e.Contient(w)) continue;
        TypeSymptomes symptomes;
        for (const Ressource& r : ressources) {
          // The weeks of the evaluated weeks the resource cares about: none
          // when it is in the course in no evaluated week.
          const bool present = !r.Presence.EstDisjoint(e);
          const bool cetteSemaine = present && ((r.Presence * e).Contient(w) || ep.Contient(w));
          // Overlaps: every placed course of a concerned resource at that time.
          for (uint32_t x : r.Concernees)
            requetes.Cours->ParcourirLiensDeRessource(x, [&](uint32_t, const TypeRelationCours& ALien) {
              if (ALien.NumeroCours == ACours || !cetteSemaine || !ALien.DomaineRelation.Contient(w)) return;
              const TypeCours* c = RangeeOuNil(*ABase.XiCours(), ALien.NumeroCours);
              if (!c || c->ParenteCours == TypeParenteCours::CoursPere || !cEtatsCoursPoses.Contient(c->Etat) ||
                  !c->DomaineCours.Contient(w))
                return;
              const int32_t jourCousin = c->Place / ANbHoraires, horaireCousin = c->Place % ANbHoraires;
              if (jourCousin != jour || horaireCousin >= horaire + duree || horaire >= horaireCousin + c->Duree) return;
              InclureSymptome(symptomes, c->Etat == TypeEtatCours::Impose    ? TypeSymptome::_DOccupeVerrouille
                                         : c->Etat == TypeEtatCours::TjsPose ? TypeSymptome::_DOccupeVerrouilleSouple
                                                                             : TypeSymptome::_DOccupe);
            });
          // Unavailabilities and wishes of the resource.
          TXiDisponibiliteRessource& dispos = *ABase.XiDisponibiliteRessource();
          for (uint32_t ident : dispos.IdentsParRessource(r.Numero)) {
            const TypeDisponibiliteRessource& d = dispos.Lire(ident);
            const TypeDomaine semaines = d.DomaineDisponibilite * e - (cours.DomainePotentiel - r.Presence);
            if (!semaines.Contient(w) || place > d.PlaceFin || place + duree - 1 < d.PlaceDebut) continue;
            InclureSymptome(symptomes, d.Genre == TypeGenreDisponibilite::GRVoeu ? TypeSymptome::_DVoeuRessource
                                                                                 : TypeSymptome::_DIndispoRessource);
          }
          // The teacher's days of the year, the course aside.
          if (r.Contenu.Genre == TypeGenreRessource::Professeur && r.Contenu.JoursParAnMaximum > 0) {
            const TypeDomaine g = (present ? (r.Presence * e) + ep : cDomaineVide) + hd;
            std::array<TypeDomaine, 32> parJour{};
            requetes.Cours->ParcourirLiensDeRessource(r.Numero, [&](uint32_t, const TypeRelationCours& ALien) {
              if (ALien.NumeroCours == ACours) return;
              const TypeCours* c = RangeeOuNil(*ABase.XiCours(), ALien.NumeroCours);
              if (!c || c->ParenteCours == TypeParenteCours::CoursPere || !cEtatsCoursPoses.Contient(c->Etat))
                return;
              const int32_t j = c->Place / ANbHoraires;
              if (j >= 0 && j < ANbJours && j < 32) parJour[std::size_t(j)].AjouterDomaine(ALien.DomaineRelation * g * c->DomaineCours);
            });
            int32_t jours = 0;
            for (const TypeDomaine& d : parJour) jours += d.NombreSemaines();
            const TypeDomaine concernees = r.Presence + (e - cours.DomainePotentiel);
            if (jours >= r.Contenu.JoursParAnMaximum && concernees.Contient(w) &&
                !parJour[std::size_t(jour)].Contient(w))
              InclureSymptome(symptomes, TypeSymptome::_DMaxJoursAnnuelsRessource);
          }
        }
        categories[std::size_t(w - 1)] = CategoriserSymptomesCours(symptomes, false);
      }
      resultat.push_back(categories);
    }
  return resultat;
}

}  // namespace ks::test
