// The base's grading parameters and the kinds of assessment.
//
// TServiceParametresNotation writes the grading set of the base's parameters
// (model/parametres/ParametresKS_NotationStatut.h): the scale and seven
// switches of how services and sub-services are shown and averaged. A new
// scale also lowers the ECTS thresholds it no longer allows: a grading
// service's eliminating average above it becomes "no mark" (65534), a
// module's threshold above it half the scale; the codes (absent ...) are
// never touched. A scale outside 4 to 100 is refused
// (TResultatBaseModificationImpossible) and nothing changes. The scale and
// the thresholds change in one nested transaction: a failure rolls back
// both, and a crash before the call's commit leaves the base as it was (the
// set's change and the rows' changes are commands of the same call).
// The switches each call their setter (an unchanged value records nothing).
//
// TServiceGenreNotation renames a kind of assessment, changes its colour or
// its abbreviation (the first 5 characters kept). It neither creates nor
// deletes kinds. An unknown number raises the table's missing-article
// exception and writes nothing.
//
// Neither checks a right. Threads: the main thread. Ownership: as TServiceKS.
#pragma once

#include <cstdint>

#include "model/interfaces/ServiceKS_GenreNotation.h"
#include "model/interfaces/ServiceKS_ParametresNotation.h"
#include "model/services/ServiceKS.h"

namespace ks {

struct IParametresNotationRW;

class TServiceParametresNotation : public TServiceKS, public virtual IServiceParametresNotation {
  KS_CLASSE_DECLAREE(TServiceParametresNotation, TServiceKS)
  KS_INTERFACES(IServiceParametresNotation, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  // The bounds of a scale.
  static constexpr int32_t cBaremeMinimum = 4;
  static constexpr int32_t cBaremeMaximum = 100;

  void ModifierBaremeNotation(int32_t ABaremeNotation) override;
  void ModifierProfService(bool AProfService) override;
  void ModifierMoyenneMatiere(bool AMoyenneMatiere) override;
  void ModifierAvecSousService(bool AAvecSousService) override;
  void ModifierMoyenneSousService(bool AMoyenneSousService) override;
  void ModifierAppreciationSousService(bool AAppreciationSousService) override;
  void ModifierProfSousService(bool AProfSousService) override;
  void ModifierMatiereSousService(bool AMatiereSousService) override;

 protected:
  void DeclarerProxies() override;

 private:
  // The base's grading set; the context refusal when the base has none.
  IParametresNotationRW& Jeu();
};

class TServiceGenreNotation : public TServiceKS, public virtual IServiceGenreNotation {
  KS_CLASSE_DECLAREE(TServiceGenreNotation, TServiceKS)
  KS_INTERFACES(IServiceGenreNotation, IInvokable)
 public:
  using TServiceKS::TServiceKS;

  // The longest abbreviation kept.
  static constexpr int32_t cLongueurAbreviation = 5;

  void ModifierLibelle(uint32_t ANumeroGenreNotation, const QString& ALibelle) override;
  void ModifierCouleur(uint32_t ANumeroGenreNotation, TColor ACouleur) override;
  void ModifierAbreviation(uint32_t ANumeroGenreNotation, const QString& AAbreviation) override;

 protected:
  void DeclarerProxies() override;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesParametresNotation();
void RetirerServicesParametresNotation();

}  // namespace ks
