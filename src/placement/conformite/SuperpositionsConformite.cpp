#include "placement/conformite/SuperpositionsConformite.h"

#include <algorithm>

#include "model/base/BaseXiKS.h"
#include "model/parametres/TempsGrille.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesCoursParcours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/contextes/RessourcesEvaluees.h"
#include "placement/diagnostics/DiagnosticPlace.h"
#include "placement/evaluateurs/Evaluateurs.h"
#include "placement/evaluation/Evaluation.h"

namespace ks {

TSuperpositionsConformite::TSuperpositionsConformite(TBaseXiKS& ABaseXi)
    : FBaseXi(ABaseXi),
      FEvaluateur(TEvaluateurCours::CreateSuperposition(ABaseXi, {})),
      FDiagnostic(std::make_unique<TDiagnosticPlaceCours>(cDomaineComplet, true)) {
  // One search over a base at rest: a part concerns the same linked parts for every course.
  FEvaluateur->GarderRessourcesConcernees(true);
  ITempsGrille& temps = *ABaseXi.ParametresTemps();
  FNbHoraires = std::max(temps.GetPlacesParJour(), 1);
  FNbJours = temps.GetNbPlacesSemaine() / FNbHoraires;
  FMaster = std::make_unique<TContexteMasterKS>(ABaseXi, FNbJours, FNbHoraires, cDomaineComplet);
  // The resources' numbers: their count and a few holes.
  FCoursPlaces.resize(std::size_t(ABaseXi.XiRessource()->NombreArticles()) + 64);
}

TSuperpositionsConformite::~TSuperpositionsConformite() {
  // The evaluation before the diagnostic that points into it, both before the evaluator.
  FEvaluation.reset();
  FDiagnostic.reset();
}

bool TSuperpositionsConformite::Diagnostiquer(uint32_t ACours, const TypeDomaine& ADomaine,
                                              std::vector<uint32_t> AParties) {
  FNommees.clear();
  FParEvaluation = true;
  if (AParties.empty()) return false;
  const TypeCours* cours = RangeeOuNil(*FBaseXi.XiCours(), ACours);
  if (!cours || cours->ParenteCours == TypeParenteCours::CoursPere || !cEtatsCoursPoses.Contient(cours->Etat))
    return false;
  const TypeDomaine domaine = ADomaine * cours->DomaineCours;
  if (domaine.EstVide() || cours->Place < 0 || cours->Place >= FNbJours * FNbHoraires) return false;
  const int32_t place = cours->Place;
  auto master = std::make_unique<TContexteMasterKS>(FBaseXi, FNbJours, FNbHoraires, domaine);
  master->SetGrillePlaceUnique(uint32_t(place));
  FDiagnostic->Reinitialiser(cDomaineComplet);
  FDiagnostic->FAvecRessourcesCousines = true;
  // The diagnostic no longer points at the evaluation before: its context serves the next.
  FEvaluateur->RecyclerEvaluation(std::move(FEvaluation));
  FEvaluateur->RestreindreRessourcesCousines(std::move(AParties));
  // The diagnostic points at the evaluation's resources: it stays until the next course.
  FEvaluation = FEvaluateur->CreerEvaluation(ACours, std::move(master), 0);
  FEvaluation->GetDiagnosticPlace(TypeCoordGrille{place / FNbHoraires, TypeHoraire(place % FNbHoraires)},
                                  *FDiagnostic, false);
  for (const TypeElementDiagnostic& element : FDiagnostic->TousElements())
    for (TObject* objet : element.RessourcesCousines)
      if (const auto* r = dynamic_cast<const TRessourceKS*>(objet)) Nommer(r->FNumero, element.Domaine);
  return true;
}

bool TSuperpositionsConformite::DiagnostiquerDirect(uint32_t ACours, const TypeDomaine& ADomaine,
                                                    std::vector<uint32_t> AParties) {
  FNommees.clear();
  FParEvaluation = false;
  if (AParties.empty()) return false;
  const TypeCours* cours = RangeeOuNil(*FBaseXi.XiCours(), ACours);
  if (!cours || cours->ParenteCours == TypeParenteCours::CoursPere || !cEtatsCoursPoses.Contient(cours->Etat))
    return false;
  // The evaluated weeks.
  const TypeDomaine e = ADomaine * cours->DomaineCours;
  if (e.EstVide() || cours->Place < 0 || cours->Place >= FNbJours * FNbHoraires) return false;
  // A damaged link row is the evaluation's to trace.
  for (uint32_t partie : AParties)
    if (CoursPlaces(partie).Endommagee) return Diagnostiquer(ACours, ADomaine, std::move(AParties));
  const int32_t jour = cours->Place / FNbHoraires;
  const int32_t horaire = cours->Place % FNbHoraires;
  const int32_t duree = cours->Duree;
  // The start places: the course's own when it ends within its day, else none
  // (the place is then outside the grid and no cousin is named).
  if (horaire > FNbHoraires - duree) return true;
  // The cousins there may be: the placed courses of the parts asked that
  // share a slot and a week with the course (parts ascending). None: nothing
  // is named, whatever the course's resources concern.
  FTouches.clear();
  for (uint32_t partie : AParties)
    for (const TCoursPlace& c : CoursPlaces(partie).Cours) {
      // The course itself blocks nothing here; a father is never a cousin.
      if (c.EstPere || c.Cours == ACours || c.Jour != jour) continue;
      if (c.Horaire + c.Duree - 1 < horaire || c.Horaire - duree + 1 > horaire) continue;
      if ((c.DomaineRelation * c.DomaineCours).EstDisjoint(e)) continue;
      FTouches.emplace_back(partie, &c);
    }
  if (FTouches.empty()) return true;
  const TypeDomaine horsPotentiel = e - cours->DomainePotentiel;
  TMemoireLiensCousinages& memoire = *FEvaluateur->MemoireLiensGardee();
  TXiRessource& tableRessources = *FBaseXi.XiRessource();
  // Each evaluated resource: every link row of the course but a group's or a
  // room group's (which has no overlaps), its presence the row's weeks.
  FBaseXi.Requetes().Cours->ParcourirLiensDeCours(ACours, [&](uint32_t, const TypeRelationCours& ALien) {
    const TypeRessource* r = RangeeOuNil(tableRessources, ALien.NumeroRessource);
    if (!r || r->Genre == TypeGenreRessource::Groupe || TRessourceKS::EstGroupeSalles(*r)) return;
    if (ALien.DomaineRelation.EstDisjoint(e)) return;
    // The weeks the resource's cousins matter in.
    const TypeDomaine g = (ALien.DomaineRelation * e) + horsPotentiel;
    // A class or a group sees its cousins day by day through the link's dates.
    const bool parJour = r->Genre == TypeGenreRessource::Classe || r->Genre == TypeGenreRessource::TD ||
                         r->Genre == TypeGenreRessource::Option;
    const TEvaluateurCours::TConcerneesGardees& concernees = *FEvaluateur->ConcerneesGardees(ALien.NumeroRessource);
    for (std::size_t k = 0; k < concernees.Ressources.size(); ++k) {
      const TypeCardinalArrayOfTInterval& x = concernees.Ressources[k];
      const auto touches = std::equal_range(FTouches.begin(), FTouches.end(), std::pair(x.Numero, nullptr),
                                            [](const auto& A, const auto& B) { return A.first < B.first; });
      if (touches.first == touches.second) continue;
      const TypeDomaine gl = g * concernees.Semaines[k];
      if (gl.EstVide()) continue;
      for (auto t = touches.first; t != touches.second; ++t) {
        const TCoursPlace& c = *t->second;
        const TypeDomaine d = c.DomaineRelation * gl * c.DomaineCours;
        if (d.EstVide()) continue;
        // On the cousin's day, through the link's dates unless the two are
        // always linked (asked only when the dates leave weeks out).
        TypeDomaine memeJour = d;
        if (parJour) {
          const TypeDomaine parDates =
              x.Intervals.empty() ? cDomaineVide
                                  : memoire.SemainesLien(*FMaster, x.Intervals, jour)[std::size_t(jour)] * d;
          if (parDates != d && !memoire.ToujoursLiees(*FMaster, ALien.NumeroRessource, x.Numero)) memeJour = parDates;
        }
        if (!memeJour.EstVide()) Nommer(x.Numero, memeJour);
      }
    }
  });
  return true;
}

void TSuperpositionsConformite::Nommer(uint32_t ARessource, const TypeDomaine& ADomaine) {
  for (auto& [ressource, domaine] : FNommees)
    if (ressource == ARessource) {
      domaine.AjouterDomaine(ADomaine);
      return;
    }
  FNommees.emplace_back(ARessource, ADomaine);
}

bool TSuperpositionsConformite::Rencontre(uint32_t ARessource, const TypeDomaine& ADomaine) const {
  return !DomaineRencontre(ARessource).EstDisjoint(ADomaine);
}

TypeDomaine TSuperpositionsConformite::DomaineRencontre(uint32_t ARessource) const {
  for (const auto& [ressource, domaine] : FNommees)
    if (ressource == ARessource) return domaine;
  return cDomaineVide;
}

const TSuperpositionsConformite::TCoursPlacesRessource& TSuperpositionsConformite::CoursPlaces(uint32_t ARessource) {
  std::unique_ptr<TCoursPlacesRessource>& entree =
      ARessource < FCoursPlaces.size() ? FCoursPlaces[ARessource] : FCoursPlacesAutres[ARessource];
  if (entree) return *entree;
  entree = std::make_unique<TCoursPlacesRessource>();
  TCoursPlacesRessource& places = *entree;
  places.Endommagee = !FBaseXi.XiRessource()->ArticleExiste(ARessource);
  TXiCours& tableCours = *FBaseXi.XiCours();
  FBaseXi.Requetes().Cours->ParcourirLiensDeRessource(ARessource, [&](uint32_t, const TypeRelationCours& ALien) {
    const TypeCours* c = RangeeOuNil(tableCours, ALien.NumeroCours);
    if (!c) {
      places.Endommagee = true;
      return;
    }
    if (!cEtatsCoursPoses.Contient(c->Etat)) return;
    // A place beyond the grid's days has no day of it.
    const bool dansGrille = c->Place >= 0 && c->Place / FNbHoraires < FNbJours;
    places.Cours.push_back({ALien.NumeroCours, c->Place, dansGrille ? c->Place / FNbHoraires : -1,
                            dansGrille ? c->Place % FNbHoraires : 0, c->Duree, ALien.DomaineRelation, c->DomaineCours,
                            c->ParenteCours == TypeParenteCours::CoursPere});
  });
  return places;
}

}  // namespace ks
