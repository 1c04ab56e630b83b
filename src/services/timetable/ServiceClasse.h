// The classes' service (TServiceClasse, the server side of IServiceClasse):
// the resources' service (ServiceRessource.h) registered under the classes'
// own interface, its bindings first, with the classes' own operations.
//
// Creer is the resources' creation of a class (its right, name and homonym
// checks, its first partition, all or nothing).
//
// Class properties (links by students, report-card and transcript
// templates, coordinator), each in bulk over classes: the right "Modifier
// des promotions" first, the class modifiable; a resource that is not a
// class answers TResultatBaseContexteIncorrect for its element and stays as
// it was; a template must exist (0 refused: a template is not removed this
// way); a coordinator must be a resource, 0 removes the class's
// coordinator. A value already held writes nothing.
//
// Distributing the students of a class among the TDs of a partition
// (RepartirLesEtudiants): the partition given (it must be one of the class's)
// or made through the partitions' service, the TDs made in it (a number of
// TDs, or as many as a maximum of students per TD needs; 0 TDs fails with
// ERE_PasDeTDACreer) or one TD per student named after him (the name tried
// again with " (1)" to " (19)"); then each TD, in display order, takes its
// quota of the students (s div n, one more for the first s mod n TDs) in
// alphabetical or random order, each with the dates of his links to the
// class (the students' service). Each class in a transaction of its own:
// one that fails adds its error kinds to AErreursRepartition, is recorded by
// the bulk result and keeps nothing; the next class is still handled.
// RepartirLesEtudiantsDansLesPartitions distributes into existing
// partitions the same way, the result naming the partitions.
//
// What survives a crash: each class's work is a transaction nested in the
// call's; the base file's commit record of the call is written whole or not
// at all, so a crash keeps the classes distributed before it or none.
//
// Threads: the main thread. Ownership: as TServiceRessource.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

#include "model/interfaces/ServiceKS_Classe.h"
#include "services/timetable/ServiceRessource.h"

namespace ks {

class TServiceClasse : public TServiceRessource, public virtual IServiceClasse {
  KS_CLASSE_DECLAREE(TServiceClasse, TServiceRessource)
  KS_INTERFACES(IServiceClasse, IServiceRessource, IInvokable)
 public:
  using TServiceRessource::TServiceRessource;

  void Creer(const QString& ACode, const QString& ANom, uint32_t AEffectif, const TColor& ACouleur,
             uint32_t& ANumeroCree) override;
  Ptr<IResultat> ModifierLiensSelonEleves(uint32_t ANumeroRessource, bool ALiensSelonEleves) override;
  Ptr<IResultat> ModifierLiensSelonElevesDuTableau(std::span<const uint32_t> ATableauClasses, bool ALiensSelonEleves,
                                                   TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMaquetteBulletinDuTableau(std::span<const uint32_t> ATableauClasses, uint32_t ANumeroMaquette,
                                                   TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierMaquetteReleveDuTableau(std::span<const uint32_t> ATableauClasses, uint32_t ANumeroMaquette,
                                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierCoordinateurDuTableau(std::span<const uint32_t> ATableauClasses, uint32_t ANumeroProfesseur,
                                               TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> RepartirLesEtudiants(std::span<const uint32_t> ATableauClasses,
                                      const TypeRepartitionEtudiantDansTD& AParametresRepartition,
                                      const TColor& ACouleur,
                                      TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreursRepartition) override;
  Ptr<IResultat> RepartirLesEtudiantsDansLesPartitions(
      std::span<const uint32_t> ATableauPartitions, bool AAlphabetiquement,
      TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreursRepartition) override;

  // The draws of the random order: an index from 0 to ANombre - 1 (the
  // system's generator unless a test gives its own).
  void SetTirageRepartition(std::function<int32_t(int32_t ANombre)> ATirage) { FTirage = std::move(ATirage); }

 protected:
  void DeclarerProxies() override;

 private:
  // One class's property step: the right, the class, then AEcrire on its row
  // (false: nothing to write), in a transaction of its own.
  template <class F>
  Ptr<IResultat> ModifierClasse(uint32_t AClasse, F&& AEcrire);
  void RepartirClasse(uint32_t AClasse, const TypeRepartitionEtudiantDansTD& AParametres, const TColor& ACouleur,
                      TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreurs);
  void Distribuer(uint32_t APartition, bool AAlphabetiquement, TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreurs);
  void MettreDansTD(uint32_t AEleve, uint32_t AClasse, uint32_t ATD);

  std::function<int32_t(int32_t)> FTirage;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceClasse();
void RetirerServiceClasse();

}  // namespace ks
