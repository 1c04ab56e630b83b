// The constraint kinds that limit an amount accumulated per day or per week,
// all threshold constraints (TContrainteSeuilStd) over the cousins of one
// evaluated resource:
// - TContrainteMaxHoraireJourRessource / ...SemaineRessource: the slots a
//   teacher or teaching group (class, TD, option) has per day / per week
//   (its MaxHeuresJour / MaxHeuresHebdo less the evaluated duration);
// - TContrainteMaxHoraireJourMatiere / ...SemaineMatiere: the slots of the
//   course's subject a teaching group has per day / per week (the
//   subject's maxima less the evaluated duration); the daily kind also
//   gives, as a place value, the repulsion of the subject: each cousin of
//   the subject weighs its duration times the days of the grid on its own
//   day, and its plain duration on the day before and the day after (never
//   beyond the first or last day);
// - TContrainteIncompatibiliteMatiere: no course of a subject incompatible
//   with the course's subject on the same day for a teaching group.
// For an evaluated class, the four maxima count only the courses that have
// the class itself (a course of one of its parts does not count).
//
// A course without a subject, or whose subject is missing, gets no subject
// maximum (a trace line says so) instead of failing its whole evaluation;
// a negative maximum of a subject or a resource reads as no maximum, with a
// trace line.
//
// Ownership and threads: as every constraint (Contraintes.h).
#pragma once

#include <memory>

#include "database/xi/ListesValeurs.h"
#include "placement/contraintes/Contraintes.h"
#include "placement/contraintes/ContraintesCadre.h"
#include "placement/grilles/TablesParPlace.h"

namespace ks {

class TContexteEvalCours;
class TRessourceEvalueeKS;

// The subject kinds: the cousin's resource must be a teaching group and its
// course's subject one of FMatieresConcernees.
class TContrainteMatiere : public TContrainteSeuilStd {
  KS_CLASSE_DECLAREE(TContrainteMatiere, TContrainteSeuilStd)
 public:
  TContrainteMatiere(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                     const TypeEnsembleCardinal& AMatieresConcernees, bool AContrainteMemeJour);

  bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const override;
  const TypeEnsembleCardinal& MatieresConcernees() const { return FMatieresConcernees; }

 protected:
  TContexteEvalCours& ContexteCours() const;
  // The one subject of a maximum kind (0 when the set is empty).
  uint32_t Matiere() const;

  TypeEnsembleCardinal FMatieresConcernees;
};

class TContrainteIncompatibiliteMatiere : public TContrainteMatiere {
  KS_CLASSE_DECLAREE(TContrainteIncompatibiliteMatiere, TContrainteMatiere)
 public:
  TContrainteIncompatibiliteMatiere(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                    const TypeEnsembleCardinal& AMatieresConcernees);
  int32_t Seuil() const override { return 0; }
  int32_t Contribution(const TCousinage&) const override { return 1; }
  TypeSymptome Symptome() const override { return TypeSymptome::_DMatieresIncompatibles; }
};

class TContrainteMaxHoraireJourMatiere : public TContrainteMatiere {
  KS_CLASSE_DECLAREE(TContrainteMaxHoraireJourMatiere, TContrainteMatiere)
 public:
  TContrainteMaxHoraireJourMatiere(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                   const TypeEnsembleCardinal& AMatieresConcernees);
  ~TContrainteMaxHoraireJourMatiere() override;

  bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const override;
  // Slot by slot over the grid's slots of the cousin's day: the cousin
  // recorded and its duration added to the cumul where it has weeks, and
  // the repulsion raised on its day, the day before and the day after.
  void ContribuerCousinageFixe(const TCousinage& ACousinage) override;
  // The repulsion at ACoord as GVP_RepulsionMatiere over the evaluated weeks.
  void CalculerValeur(const TypeCoordGrille& ACoord, TValeurPlace& ACibleValeur) override;
  int32_t Seuil() const override;
  TypeSymptome Symptome() const override { return TypeSymptome::_DMaxHeureJourMatiere; }
  // Nil before the first repulsion.
  const TIntegerParSemaineParPlace* SemainesRepulsivesParPlace() const { return FSemainesRepulsivesParPlace.get(); }

 private:
  void AjouterRepulsion(const TypeCoordGrille& ACoord, const TypeDomaine& ADomaine, int32_t AValeur);

  std::unique_ptr<TIntegerParSemaineParPlace> FSemainesRepulsivesParPlace;
};

class TContrainteMaxHoraireSemaineMatiere : public TContrainteMatiere {
  KS_CLASSE_DECLAREE(TContrainteMaxHoraireSemaineMatiere, TContrainteMatiere)
 public:
  TContrainteMaxHoraireSemaineMatiere(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource,
                                      const TypeEnsembleCardinal& AMatieresConcernees);
  bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const override;
  // Every place of the evaluation grid.
  TypeGrille PlageCousin(const TCousinage& ACousinage) const override;
  int32_t Seuil() const override;
  TypeSymptome Symptome() const override { return TypeSymptome::_DMaxHeureHebdoMatiere; }
};

class TContrainteMaxHoraireJourRessource : public TContrainteSeuilStd {
  KS_CLASSE_DECLAREE(TContrainteMaxHoraireJourRessource, TContrainteSeuilStd)
 public:
  TContrainteMaxHoraireJourRessource(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);
  bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const override;
  int32_t Seuil() const override;
  TypeSymptome Symptome() const override { return TypeSymptome::_DMaxHeureJourRessource; }
};

class TContrainteMaxHoraireSemaineRessource : public TContrainteSeuilStd {
  KS_CLASSE_DECLAREE(TContrainteMaxHoraireSemaineRessource, TContrainteSeuilStd)
 public:
  TContrainteMaxHoraireSemaineRessource(TContexteEvalCours& AContexte, TRessourceEvalueeKS* ARessource);
  bool AccepterCousinage(const TCousinage& ACousinage, TypeDependanceCousinage ADependance) const override;
  // Every place of the evaluation grid.
  TypeGrille PlageCousin(const TCousinage& ACousinage) const override;
  int32_t Seuil() const override;
  TypeSymptome Symptome() const override { return TypeSymptome::_DMaxHeureHebdoRessource; }
};

// The subjects each subject generator concerns, for the course's subject
// ANumeroMatiere: the subjects declared incompatible with it; the subject
// alone when its daily / weekly maximum is above 0. Empty otherwise, also
// for subject 0 or a missing subject.
TypeEnsembleCardinal MatieresIncompatibles(TContexteEvalCours& AContexte, uint32_t ANumeroMatiere);
TypeEnsembleCardinal MatieresAvecMaxJour(TContexteEvalCours& AContexte, uint32_t ANumeroMatiere);
TypeEnsembleCardinal MatieresAvecMaxHebdo(TContexteEvalCours& AContexte, uint32_t ANumeroMatiere);

// The generators, in the order the course evaluator lists them.
extern const TMetaContrainte TMetaContrainteMaxHoraireSemaineMatiere;    // each teaching group
extern const TMetaContrainte TMetaContrainteMaxHoraireJourMatiere;       // each teaching group
extern const TMetaContrainte TMetaContrainteIncompatibiliteMatiere;      // each teaching group
extern const TMetaContrainte TMetaContrainteMaxHoraireSemaineRessource;  // teachers and teaching groups
extern const TMetaContrainte TMetaContrainteMaxHoraireJourRessource;     // teachers and teaching groups

}  // namespace ks
