// The programmes' services: TServiceProgramme (IServiceProgramme: a
// resource's programmes, their copies, the teaching services associated
// with them) and TServiceProgrammeContenu (IServiceProgrammeContenu: the
// contents of a programme, in order, with their web links). The documents
// attached to contents belong to the attached documents' service
// (people/ServiceDocumentJoint.h), which both call.
//
// Positions. A programme's contents hold positions from 1; a new content
// goes last, a deleted one closes the gap. A position below 1 is ERangeError
// "Valeur hors limites" before anything is read.
//
// Copies. A programme's copy takes the first free copy name of its owner (40
// characters at most, 100 candidates) and a copy of each content, its links
// and its documents; a content's copy goes last in its programme, unnamed.
// Each copy is made in a transaction of its own: one that fails leaves
// nothing behind and is reported by the bulk result as its option says;
// the numbers of the copies made are answered ascending, also when the
// option stops the loop.
//
// Associations. A teaching service (a subject, teachers and other
// resources) is associated once: an association of the owner's programmes
// with the same subject and exactly the same resources is not made again.
// Its rows share the smallest positive number no row uses.
//
// Rights: none (a programme is its owner's working document).
//
// Transactions: deletions, copies and the removal of associations run in
// one transaction of their own, nested in the call's.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Programme.h"
#include "model/interfaces/ServiceKS_ProgrammeContenu.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

// The longest name of a programme's copy, and the candidates tried.
inline constexpr int32_t cLongueurCopieProgramme = 40;
inline constexpr int32_t cEssaisCopieProgramme = 100;

class TServiceProgramme : public TServiceReferenceKS, public virtual IServiceProgramme {
  KS_CLASSE_DECLAREE(TServiceProgramme, TServiceReferenceKS)
  KS_INTERFACES(IServiceProgramme, IInvokable)
 public:
  TServiceProgramme(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t ANumeroRessource, const QString& ANom, uint32_t& ANumeroCree) override;
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableauProgramme,
                                  TCardinalDynArray& ATableauProgrammeDupliques,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierNom(uint32_t ANumeroProgramme, const QString& ANomProgramme) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauProgrammes,
                                  TypeOptionOperationTableau AOption) override;
  void AssocierUnService(uint32_t ANumeroProgramme, std::span<const uint32_t> ATableauRessource,
                         std::span<const uint32_t> ATableauProf, uint32_t ANumeroMatiere) override;
  void EnleverLeServiceAssocie(uint32_t ANumeroProgramme) override;
  void EnleverLeServiceAssocieI(uint32_t AIdentRPR) override;

 private:
  uint32_t Dupliquer(uint32_t AProgramme);
};

class TServiceProgrammeContenu : public TServiceReferenceKS, public virtual IServiceProgrammeContenu {
  KS_CLASSE_DECLAREE(TServiceProgrammeContenu, TServiceReferenceKS)
  KS_INTERFACES(IServiceProgrammeContenu, IInvokable)
 public:
  TServiceProgrammeContenu(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t ANumeroProgramme, const QString& ANom, uint32_t& ANumeroCree) override;
  void CreerXNouveaux(uint32_t ANumeroProgramme, uint32_t ANombre, TCardinalDynArray& ANumerosCrees) override;
  Ptr<IResultat> DupliquerTableau(std::span<const uint32_t> ATableauProgrammeContenu,
                                  TCardinalDynArray& ATableauProgrammeContenuDupliques,
                                  TypeOptionOperationTableau AOption) override;
  void ModifierNom(uint32_t ANumeroProgrammeContenu, const QString& ANomProgrammeContenu) override;
  void ModifierDescription(uint32_t ANumeroProgrammeContenu, const QString& ADescriptionProgrammeContenu) override;
  void ModifierNoOrdre(uint32_t ANumeroProgrammeContenu, int32_t ANoOrdreProgrammeContenu, bool AAvecInversion) override;
  void ModifierNbSeance(uint32_t ANumeroProgrammeContenu, int32_t ANbSeanceProgrammeContenu) override;
  void ModifierDelai(uint32_t ANumeroProgrammeContenu, int32_t ADelaiProgrammeContenu) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauProgrammeContenus,
                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> AjouterURLs(uint32_t ANumeroContenu, std::span<const uint32_t> ATableauURL) override;
  Ptr<IResultat> EnleverURLs(uint32_t ANumeroContenu, std::span<const uint32_t> ATableauURL) override;

 private:
  // A copy of AContenu (its description, lessons, delay, links and
  // documents), unnamed, last in its programme; its number.
  uint32_t Copier(uint32_t AContenu);
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesProgramme();
void RetirerServicesProgramme();

}  // namespace ks
