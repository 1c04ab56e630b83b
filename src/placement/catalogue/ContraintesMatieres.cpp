/*
 * Limits how many slots a resource gets per day or per week, for its whole load or for one
 * subject, and keeps incompatible subjects off the same day. A generator first reads the maximum
 * or the relation concerned and creates constraints only where it applies; each constraint then
 * filters its cousins in AccepterCousinage, and what they add up to is held against Seuil. For the
 * maxima, Seuil is what the evaluated course leaves to its cousins, so a generator and its
 * constraint class must read the same field. The daily subject kind also keeps a repulsion table,
 * filled cousin by cousin and read by CalculerValeur.
 */
#include "placement/catalogue/ContraintesMatieres.h"

#include <algorithm>
#include <cstdint>

#include "core/diagnostics/Traces.h"
#include "core/text/RoutinesTexte.h"
#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationMatieres.h"
#include "model/tables/TableKS_Ressource.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/contextes/ContexteMaster.h"
#include "placement/diagnostics/ValeursPlace.h"

namespace ks {

// The placeholders are filled in order by the Format calls below: the course then the subject
// here, the subject or resource number then its maximum in the next two. A change in their order
// or type must be made in both places.
KS_CHAINE_RESSOURCE(ContraintesMatieres, TraceCoursSansMatiere,
                    "Cours %u : matière %u absente, pas de maximum horaire de matière")
KS_CHAINE_RESSOURCE(ContraintesMatieres, TraceMaxMatiereNegatif,
                    "Matière %u : maximum horaire négatif (%d), lu comme aucun maximum")
KS_CHAINE_RESSOURCE(ContraintesMatieres, TraceMaxRessourceNegatif,
                    "Ressource %u : maximum horaire négatif (%d), lu comme aucun maximum")

namespace {

const QString cTracePlacementMatieres = QStringLiteral("Placement");

// Used on both sides: it decides which evaluated resources get a constraint and through which
// resources a cousin counts for a subject. Adding a kind here widens both at once.
bool EstGroupeEnseignement(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Classe || AGenre == TypeGenreRessource::TD ||
         AGenre == TypeGenreRessource::Option;
}

// For an evaluated class, only a cousin through a class counts; any other
// evaluated resource counts every cousin.
bool CompteDansLesMaxima(const TRessourceEvaluee* ARessource, const TCousinage& ACousinage) {
  // The static cast relies on the constraints of this unit being built with a TRessourceEvalueeKS.
  // Without a resource there is no class to single out, and each cousin counts.
  const auto* r = static_cast<const TRessourceEvalueeKS*>(ARessource);
  if (!r || r->FContenu.Genre != TypeGenreRessource::Classe) return true;
  // The rule is not symmetric: for an evaluated class, a cousin through a TD is left out, while
  // for an evaluated TD, a cousin through a class counts. For a class, a cousin without a resource
  // is left out too.
  const auto* cousine = static_cast<const TRessourceKS*>(ACousinage.RessourceCousine);
  return cousine && cousine->FContenu.Genre == TypeGenreRessource::Classe;
}

// Every place of the evaluation grid.
TypeGrille GrilleEntiere(const TContexteEval& AContexte) { return AContexte.GrilleEval(); }

}  // namespace

// --- TContrainteMatiere ---

TContrainteMatiere::TContrainteMatiere(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                       const TypeEnsembleCardinal& AMatieresConcernees, bool AContrainteMemeJour)
    : TContrainteSeuilStd(AContexte, ARessource, AContrainteMemeJour), FMatieresConcernees(AMatieresConcernees) {}

// The cast holds because the constructor takes a TContexteEvalCours and hands that same context to
// the base class.
TContexteEvalCours& TContrainteMatiere::ContexteCours() const { return static_cast<TContexteEvalCours&>(*FContexte); }

// Meant for the maximum kinds, whose set comes from MatiereSiMaximum and holds at most one
// subject. An incompatibility set can hold several, and this would give just one of them.
uint32_t TContrainteMatiere::Matiere() const {
  return FMatieresConcernees.Count() > 0 ? FMatieresConcernees.GetVal(0) : 0;
}

// The tests go from general to particular: the threshold base first, then the kind of the cousin's
// resource, then the subject of its course. Subclasses call this one and can only narrow it
// further.
bool TContrainteMatiere::AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const {
  if (!TContrainteSeuilStd::AccepterCousinage(ACousinage, ADependance)) return false;
  const auto* cousine = static_cast<const TRessourceKS*>(ACousinage.RessourceCousine);
  if (!cousine || !EstGroupeEnseignement(cousine->FContenu.Genre)) return false;
  // The course content exists only on TCousinageKS, so a cousinage of another class is rejected
  // here instead of being read wrongly.
  const auto* cousin = dynamic_cast<const TCousinageKS*>(&ACousinage);
  return cousin && FMatieresConcernees.Contains(cousin->FContenuCours.NumeroMatiere);
}

// --- TContrainteIncompatibiliteMatiere ---

TContrainteIncompatibiliteMatiere::TContrainteIncompatibiliteMatiere(TContexteEvalCours& AContexte,
                                                                     TRessourceEvalueeKS* ARessource,
                                                                     const TypeEnsembleCardinal& AMatieresConcernees)
    : TContrainteMatiere(AContexte, ARessource, AMatieresConcernees, true) {}

// --- TContrainteMaxHoraireJourMatiere ---

TContrainteMaxHoraireJourMatiere::TContrainteMaxHoraireJourMatiere(TContexteEvalCours& AContexte,
                                                                   TRessourceEvalueeKS* ARessource,
                                                                   const TypeEnsembleCardinal& AMatieresConcernees)
    : TContrainteMatiere(AContexte, ARessource, AMatieresConcernees, true) {}

TContrainteMaxHoraireJourMatiere::~TContrainteMaxHoraireJourMatiere() = default;

bool TContrainteMaxHoraireJourMatiere::AccepterCousinage(const TCousinage& ACousinage,
                                                         TypeDependanceCousinage ADependance) const {
  return TContrainteMatiere::AccepterCousinage(ACousinage, ADependance) && CompteDansLesMaxima(FRessource, ACousinage);
}

// The maximum is read from the subject table at each call, not kept from the time the constraint
// was generated.
int32_t TContrainteMaxHoraireJourMatiere::Seuil() const {
  TXiMatiere& matieres = *ContexteCours().BaseXi().XiMatiere();
  const uint32_t matiere = Matiere();
  // An empty set gives subject 0; a subject without a row reads as maximum 0. The generator
  // creates this constraint only for an existing subject with a maximum above 0.
  const int32_t max = matieres.ArticleExiste(matiere) ? matieres.Lire(matiere).MaxHeuresJour : 0;
  // With a maximum of 4 and an evaluated course of 2, the cousins may take 2 slots. The result is
  // negative when the course alone is longer than the maximum: 1 - 2 = -1.
  return max - FContexte->DureeEvaluee();
}

void TContrainteMaxHoraireJourMatiere::AjouterRepulsion(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine,
                                                        int32_t AValeur) {
  const TypeGrille& grille = FContexte->GrilleEval();
  // Checked before the table is created, so that a nil table really means no repulsion was
  // recorded. A neighbouring day outside the evaluation grid is dropped here as well.
  if (!grille.Contient(ACoord) || ADomaine.EstVide()) return;
  if (!FSemainesRepulsivesParPlace) FSemainesRepulsivesParPlace = std::make_unique<TIntegerParSemaineParPlace>(grille);
  // Values add up: two cousins that reach the same place in the same week both weigh there.
  FSemainesRepulsivesParPlace->Add(ACoord, ADomaine, AValeur);
}

void TContrainteMaxHoraireJourMatiere::ContribuerCousinageFixe(const TCousinage& ACousinage) {
  const TypeGrille& grille = FContexte->GrilleEval();
  const int32_t nbJours = FContexte->GrilleMaster().FNbJours;
  const int32_t jour = ACousinage.CoordCousin.Jour;
  const int32_t duree = ACousinage.DureeCousin;
  // Multiplied in 64 bits and clamped before the cast, since the product of two 32-bit values may
  // not fit in 32. For a cousin of 2 slots on a grid of 5 days, its own day gets 10 and each
  // neighbouring day 2.
  const int64_t surSonJour = int64_t(duree) * nbJours;
  const int32_t repulsionJour = int32_t(std::clamp<int64_t>(surSonJour, -2147483647, 2147483647));
  // Both ends are included. The repulsion concerns the whole day, so each slot of the evaluation
  // grid is visited and not just those near the cousin.
  for (int32_t h = grille.FCoordDebut.Horaire; h <= grille.FCoordFin.Horaire; ++h) {
    const TypeCoordGrille place{jour, h};
    const TypeDomaine d = DomaineContribution(place, ACousinage);
    // The cumul and the repulsion of the cousin's own day go together, over the same weeks. The
    // neighbouring days are handled outside this test because they have their own weeks, asked for
    // day by day.
    if (!d.EstVide()) {
      ContribuerPlace(place, d, ACousinage);
      AjouterRepulsion(place, d, repulsionJour);
    }
    // The days around the cousin's, within the days of the grid only.
    if (jour - 1 >= 0) AjouterRepulsion({jour - 1, h}, ACousinage.GetDomaineCousinage(jour - 1), duree);
    // The bound is the number of days in the master grid, with no wrap-around: a cousin on the
    // last day does not weigh on the first.
    if (jour + 1 < nbJours) AjouterRepulsion({jour + 1, h}, ACousinage.GetDomaineCousinage(jour + 1), duree);
  }
}

void TContrainteMaxHoraireJourMatiere::CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur) {
  auto* valeur = dynamic_cast<TValeurPlaceCours*>(&ACibleValeur);
  // Another kind of value, or a table never created, leaves the target untouched.
  if (!valeur || !FSemainesRepulsivesParPlace) return;
  // The table may hold weeks in which the evaluated course does not run; passing the evaluated
  // weeks limits the value to those that matter.
  valeur->AjouterValeurs(FSemainesRepulsivesParPlace->GetVals(ACoord), TypeGenreValPlace::GVP_RepulsionMatiere,
                         FContexte->DomaineEvalue());
}

// --- TContrainteMaxHoraireSemaineMatiere ---

TContrainteMaxHoraireSemaineMatiere::TContrainteMaxHoraireSemaineMatiere(
    TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource, const TypeEnsembleCardinal& AMatieresConcernees)
    : TContrainteMatiere(AContexte, ARessource, AMatieresConcernees, false) {}

bool TContrainteMaxHoraireSemaineMatiere::AccepterCousinage(const TCousinage& ACousinage,
                                                            TypeDependanceCousinage ADependance) const {
  return TContrainteMatiere::AccepterCousinage(ACousinage, ADependance) && CompteDansLesMaxima(FRessource, ACousinage);
}

// A cousin on any day uses up the weekly amount, so it must weigh on each place: a Monday course
// counts against a Friday one. The daily kinds keep the range of the base class.
TypeGrille TContrainteMaxHoraireSemaineMatiere::PlageCousin(const TCousinage&) const {
  return GrilleEntiere(*FContexte);
}

int32_t TContrainteMaxHoraireSemaineMatiere::Seuil() const {
  TXiMatiere& matieres = *ContexteCours().BaseXi().XiMatiere();
  const uint32_t matiere = Matiere();
  // Same rule as the daily kind with the weekly field: a maximum of 6 and an evaluated course of 2
  // leave 4 slots to the cousins over the week.
  const int32_t max = matieres.ArticleExiste(matiere) ? matieres.Lire(matiere).MaxHeuresHebdo : 0;
  return max - FContexte->DureeEvaluee();
}

// --- TContrainteMaxHoraireJourRessource ---

TContrainteMaxHoraireJourRessource::TContrainteMaxHoraireJourRessource(TContexteEvalCours& AContexte,
                                                                       TRessourceEvalueeKS* ARessource)
    : TContrainteSeuilStd(AContexte, ARessource, true) {}

bool TContrainteMaxHoraireJourRessource::AccepterCousinage(const TCousinage& ACousinage,
                                                           TypeDependanceCousinage ADependance) const {
  // No subject filter here, unlike the subject kinds: whatever the cousin teaches, it counts
  // towards the load of the resource.
  return TContrainteSeuilStd::AccepterCousinage(ACousinage, ADependance) && CompteDansLesMaxima(FRessource, ACousinage);
}

int32_t TContrainteMaxHoraireJourRessource::Seuil() const {
  // The maximum comes from the content carried by the evaluated resource, not from a table.
  // Without a resource it reads as 0, and the threshold is minus the evaluated duration.
  const auto* r = static_cast<const TRessourceEvalueeKS*>(FRessource);
  return (r ? r->FContenu.MaxHeuresJour : 0) - FContexte->DureeEvaluee();
}

// --- TContrainteMaxHoraireSemaineRessource ---

TContrainteMaxHoraireSemaineRessource::TContrainteMaxHoraireSemaineRessource(TContexteEvalCours& AContexte,
                                                                             TRessourceEvalueeKS* ARessource)
    : TContrainteSeuilStd(AContexte, ARessource, false) {}

bool TContrainteMaxHoraireSemaineRessource::AccepterCousinage(const TCousinage& ACousinage,
                                                              TypeDependanceCousinage ADependance) const {
  return TContrainteSeuilStd::AccepterCousinage(ACousinage, ADependance) && CompteDansLesMaxima(FRessource, ACousinage);
}

// As for the weekly subject kind, a cousin weighs on the whole grid and not only on its own day.
TypeGrille TContrainteMaxHoraireSemaineRessource::PlageCousin(const TCousinage&) const {
  return GrilleEntiere(*FContexte);
}

int32_t TContrainteMaxHoraireSemaineRessource::Seuil() const {
  const auto* r = static_cast<const TRessourceEvalueeKS*>(FRessource);
  return (r ? r->FContenu.MaxHeuresHebdo : 0) - FContexte->DureeEvaluee();
}

// --- the subjects of the generators ---

namespace {

// The course's subject row; nil (with a trace line) for subject 0 or a missing one.
const TypeMatiere* MatiereDuCours(TContexteEvalCours& AContexte, uint32_t ANumeroMatiere) {
  TXiMatiere& matieres = *AContexte.BaseXi().XiMatiere();
  // The pointer leads into the table's row and is not owned; the callers read one maximum from it
  // at once and do not keep it.
  if (ANumeroMatiere != 0 && matieres.ArticleExiste(ANumeroMatiere)) return &matieres.Lire(ANumeroMatiere);
  TTraceSimple::Tracer(cTracePlacementMatieres,
                       Format(ContraintesMatieres_RS_TraceCoursSansMatiere(), AContexte.CoursEvalue(), ANumeroMatiere),
                       1);
  return nullptr;
}

// Three outcomes: above 0, the set holds the subject itself; at 0, it is empty without a trace, as
// no maximum is set; below 0, it is empty with a trace.
TypeEnsembleCardinal MatiereSiMaximum(uint32_t ANumeroMatiere, int32_t AMaximum) {
  TypeEnsembleCardinal ensemble;
  if (AMaximum > 0) {
    ensemble.Add(ANumeroMatiere);
  } else if (AMaximum < 0) {
    TTraceSimple::Tracer(cTracePlacementMatieres,
                         Format(ContraintesMatieres_RS_TraceMaxMatiereNegatif(), ANumeroMatiere, AMaximum), 1);
  }
  return ensemble;
}

}  // namespace

TypeEnsembleCardinal MatieresIncompatibles(TContexteEvalCours& AContexte, uint32_t ANumeroMatiere) {
  TypeEnsembleCardinal ensemble;
  // The relation table alone decides, including whether a subject is incompatible with itself. The
  // subject's row is not looked up, so a missing subject leaves no trace on this path.
  for (uint32_t m : AContexte.BaseXi().XiRelationMatieres()->NumerosMatieresLiees(ANumeroMatiere)) ensemble.Add(m);
  return ensemble;
}

TypeEnsembleCardinal MatieresAvecMaxJour(TContexteEvalCours& AContexte, uint32_t ANumeroMatiere) {
  const TypeMatiere* matiere = MatiereDuCours(AContexte, ANumeroMatiere);
  // MatiereDuCours has already traced the missing subject, so an empty set is enough to make the
  // generator create nothing.
  return matiere ? MatiereSiMaximum(ANumeroMatiere, matiere->MaxHeuresJour) : TypeEnsembleCardinal{};
}

TypeEnsembleCardinal MatieresAvecMaxHebdo(TContexteEvalCours& AContexte, uint32_t ANumeroMatiere) {
  const TypeMatiere* matiere = MatiereDuCours(AContexte, ANumeroMatiere);
  // Looks the subject up again on its own, so a course without a subject is traced once by the
  // daily function and once by this one.
  return matiere ? MatiereSiMaximum(ANumeroMatiere, matiere->MaxHeuresHebdo) : TypeEnsembleCardinal{};
}

// --- generators ---

namespace {

using TCalculerMatieres = TypeEnsembleCardinal (*)(TContexteEvalCours&, uint32_t);

// The frame of the subject generators (TMetaContrainteMatiere, which no
// generator of the catalogue is by itself): the subjects concerned by the
// course's subject; when there are some, one constraint per teaching group
// (not a room group) in the order of the evaluated resources.
template <class TContrainteDuGenre>
TypeListeContraintes GenererContraintesMatiere(TContexteEval& AContexte, TCalculerMatieres ACalculer) {
  TypeListeContraintes liste;
  // A context that does not evaluate a course has no subject to read; an empty list is the answer,
  // not an error.
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return liste;
  // Worked out once for all the resources. Each constraint copies the set into its own member, so
  // this local one may end with the function.
  const TypeEnsembleCardinal matieres = ACalculer(*contexte, contexte->ContenuCoursEvalue().NumeroMatiere);
  if (matieres.Count() == 0) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    // Both conditions are needed: the category sets aside resources attached in another way, and
    // the kind sets aside teachers, who get no subject constraint.
    if (r->GetCategorie() == TypeCategorieCousinage::cParSuperposition && EstGroupeEnseignement(r->FContenu.Genre))
      AjouterContrainteALaListe(std::make_unique<TContrainteDuGenre>(*contexte, r, matieres), liste);
  }
  return liste;
}

TypeListeContraintes GenererMaxHoraireSemaineMatiere(TContexteEval& AContexte) {
  // The function and the class must go together: a subject with a daily maximum but a weekly one
  // of 0, filtered by MatieresAvecMaxJour, would get a weekly constraint whose threshold is minus
  // the evaluated duration.
  return GenererContraintesMatiere<TContrainteMaxHoraireSemaineMatiere>(AContexte, &MatieresAvecMaxHebdo);
}
TypeListeContraintes GenererMaxHoraireJourMatiere(TContexteEval& AContexte) {
  return GenererContraintesMatiere<TContrainteMaxHoraireJourMatiere>(AContexte, &MatieresAvecMaxJour);
}
TypeListeContraintes GenererIncompatibiliteMatiere(TContexteEval& AContexte) {
  // No maximum is involved: the set holds the forbidden subjects, and with a threshold of 0 and a
  // contribution of 1 a single cousin is enough to refuse.
  return GenererContraintesMatiere<TContrainteIncompatibiliteMatiere>(AContexte, &MatieresIncompatibles);
}

// One constraint per teacher or teaching group (not a room group) whose
// maximum (read by AMaximum) is above 0; a negative one is traced and read as none.
template <class TContrainteDuGenre>
TypeListeContraintes GenererMaxHoraireRessource(TContexteEval& AContexte, int32_t TypeRessource::*AMaximum) {
  TypeListeContraintes liste;
  auto* contexte = dynamic_cast<TContexteEvalCours*>(&AContexte);
  if (!contexte) return liste;
  for (std::size_t i = 0; i < contexte->RessourcesEvaluees().size(); ++i) {
    TRessourceEvalueeKS* r = contexte->RessourceEvalueeKS(i);
    if (r->GetCategorie() != TypeCategorieCousinage::cParSuperposition) continue;
    // Teachers are kept here, unlike in the subject generators, because a maximum load applies to
    // them too. Other kinds are passed over before their maximum is read, so a negative value
    // there is not traced.
    if (r->FContenu.Genre != TypeGenreRessource::Professeur && !EstGroupeEnseignement(r->FContenu.Genre)) continue;
    // AMaximum is a pointer to member, which lets the daily and weekly generators share this loop
    // and differ only in the field they name.
    const int32_t max = r->FContenu.*AMaximum;
    if (max < 0)
      TTraceSimple::Tracer(cTracePlacementMatieres,
                           Format(ContraintesMatieres_RS_TraceMaxRessourceNegatif(), r->FNumero, max), 1);
    // A maximum of 0 creates nothing. Building the constraint anyway would give a negative
    // threshold, as if the resource had no slot to give.
    if (max > 0) AjouterContrainteALaListe(std::make_unique<TContrainteDuGenre>(*contexte, r), liste);
  }
  return liste;
}

TypeListeContraintes GenererMaxHoraireSemaineRessource(TContexteEval& AContexte) {
  // The field named here must be the one the class reads in Seuil, since this test above 0 is what
  // keeps unset maxima away from the threshold.
  return GenererMaxHoraireRessource<TContrainteMaxHoraireSemaineRessource>(AContexte, &TypeRessource::MaxHeuresHebdo);
}
TypeListeContraintes GenererMaxHoraireJourRessource(TContexteEval& AContexte) {
  return GenererMaxHoraireRessource<TContrainteMaxHoraireJourRessource>(AContexte, &TypeRessource::MaxHeuresJour);
}

}  // namespace

// A const object at namespace scope is local to its source file unless already declared extern;
// the declarations in the included header are what let other files link to these generators.
const TMetaContrainte TMetaContrainteMaxHoraireSemaineMatiere{"TMetaContrainteMaxHoraireSemaineMatiere",
                                                              &GenererMaxHoraireSemaineMatiere};
const TMetaContrainte TMetaContrainteMaxHoraireJourMatiere{"TMetaContrainteMaxHoraireJourMatiere",
                                                           &GenererMaxHoraireJourMatiere};
const TMetaContrainte TMetaContrainteIncompatibiliteMatiere{"TMetaContrainteIncompatibiliteMatiere",
                                                            &GenererIncompatibiliteMatiere};
const TMetaContrainte TMetaContrainteMaxHoraireSemaineRessource{"TMetaContrainteMaxHoraireSemaineRessource",
                                                                &GenererMaxHoraireSemaineRessource};
const TMetaContrainte TMetaContrainteMaxHoraireJourRessource{"TMetaContrainteMaxHoraireJourRessource",
                                                             &GenererMaxHoraireJourRessource};

// One line for each KS_CLASSE_DECLAREE in the header. A constraint class added there needs its
// line here too.
KS_CLASSE_DEFINIE(TContrainteMatiere)
KS_CLASSE_DEFINIE(TContrainteIncompatibiliteMatiere)
KS_CLASSE_DEFINIE(TContrainteMaxHoraireJourMatiere)
KS_CLASSE_DEFINIE(TContrainteMaxHoraireSemaineMatiere)
KS_CLASSE_DEFINIE(TContrainteMaxHoraireJourRessource)
KS_CLASSE_DEFINIE(TContrainteMaxHoraireSemaineRessource)

}  // namespace ks
