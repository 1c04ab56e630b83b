// The services of the students' internships: the internships themselves with
// their periods and benefits in kind (TServiceStage, IServiceStage), and the
// documents attached to them (TServiceDocumentDeStage: IServiceDocumentDeStage
// for the clients' changes, IServiceDocumentDeStageServeur for a client's
// read of a document's bytes, whatever connection holds the exclusive use).
// Each document is a row and an external file of kind 9 named
// "<the internship's Ident>\<name>" (ServicesFichierExterne.h).
//
// Refusals, before anything is written:
//   - a student that is not a row (0 included) EExceptionArticleInexistant;
//     a company, supervisor or benefit that is not a row (0: none)
//     EExceptionArticleInexistant; a teacher number is left to the table's
//     reference;
//   - a supervisor of another company than the internship's (when both are
//     given) TResultatBaseMaitreDeStageAutreEntreprise, at the creation and
//     at every change of either;
//   - a period that ends before it starts (or a date that is no number)
//     TResultatBasePeriodeDeStageInversee: none of the call's periods is
//     written, the former ones stay;
//   - a document's name that is not one bare file name (no "\", "/", ":",
//     "..", NUL or other control character, not empty:
//     core/system/CheminsSousRacine.h) ENomFichierRefuse, before any file is
//     touched, so that every document stays in its internship's folder; a
//     missing stream TResultatBaseContexteIncorrect;
//   - the internship table's unique key: one internship per student, company
//     and supervisor (EExceptionCreationImpossible, ...ModificationImpossible).
//
// Deleting an internship (Supprimer, SupprimerTableau), in a transaction of
// its own per internship: its periods, its benefits' links, its documents
// through the documents' service (each row with its stored file, so that no
// file is left behind), then the row. An exception anywhere takes all of it
// back, the files included. The deletion of a student removes the student's
// internships through SupprimerTableau(TXiStage::IdentsParEtudiant(student),
// OOT_AnnulerSiErreur) on this service, inside the student's transaction.
//
// Transactions and crashes. The periods' replacement, the benefits' change
// and each document's creation, new content and deletion run in a
// transaction of their own nested in the call's; a document's rename is the
// external-file service's own. What survives a crash is what
// ServicesFichierExterne.h says of its files, with the rows as the base's
// journal holds them. The bulk operations run the single operation per
// element in array order, in the call's transaction.
//
// Rights: no operation tests a profile right.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS; the document
// service's two interfaces are registered on two proxies that hold it.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_DocumentDeStage.h"
#include "model/interfaces/ServiceKS_Stage.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiStage;
class TXiDocumentDeStage;
struct IServiceFichierExterne;
struct TypeStage;

class TServiceStage : public TServiceReferenceKS, public virtual IServiceStage {
  KS_CLASSE_DECLAREE(TServiceStage, TServiceReferenceKS)
  KS_INTERFACES(IServiceStage, IInvokable)
 public:
  TServiceStage(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerStage(const uint32_t& ANumeroEtudiant, const uint32_t& ANumeroEntreprise,
                  const uint32_t& ANumeroMaitreDeStage, uint32_t& ANumeroCree) override;
  void CreerStageEtudiant(const uint32_t& ANumeroEtudiant, uint32_t& ANumeroCree) override;
  void CreerStageEtudiantEntreprise(const uint32_t& ANumeroEtudiant, const uint32_t& ANumeroEntreprise,
                                    uint32_t& ANumeroCree) override;
  void Supprimer(uint32_t ANumeroStage) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ANumerosStage, TypeOptionOperationTableau AOption) override;
  void ModifierEtudiant(uint32_t ANumeroStage, const uint32_t& ANumeroEtudiant) override;
  void ModifierDates(uint32_t ANumeroStage, const TIntervalDatetimeDynArray& ADates) override;
  Ptr<IResultat> ModifierDatesTableau(std::span<const uint32_t> ANumerosStage, const TIntervalDatetimeDynArray& ADates,
                                      TypeOptionOperationTableau AOption) override;
  void ModifierEntreprise(uint32_t ANumeroStage, const uint32_t& ANumeroEntreprise) override;
  Ptr<IResultat> ModifierEntrepriseTableau(std::span<const uint32_t> ANumerosStage, const uint32_t& ANumerosEntreprise,
                                           TypeOptionOperationTableau AOption) override;
  void ModifierMaitreDeStage(uint32_t ANumeroStage, const uint32_t& ANumeroMaitreDeStage) override;
  Ptr<IResultat> ModifierMaitreDeStageTableau(std::span<const uint32_t> ANumerosStage,
                                              const uint32_t& ANumeroMaitreDeStage,
                                              TypeOptionOperationTableau AOption) override;
  void ModifierSujet(uint32_t ANumeroStage, const QString& ASujet) override;
  Ptr<IResultat> ModifierEnseignantResponsable(uint32_t ANumeroStage, const uint32_t& ANumeroEnseignant) override;
  Ptr<IResultat> ModifierEnseignantResponsableTableau(std::span<const uint32_t> ANumerosStage,
                                                      const uint32_t& ANumeroEnseignant,
                                                      TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierEnseignantTuteur(uint32_t ANumeroStage, const uint32_t& ANumeroEnseignant) override;
  Ptr<IResultat> ModifierEnseignantTuteurTableau(std::span<const uint32_t> ANumerosStage,
                                                 const uint32_t& ANumeroEnseignant,
                                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierRemuneration(const uint32_t& ANumeroStage, const double& ARemuneration) override;
  Ptr<IResultat> ModifierRemunerationTableau(std::span<const uint32_t> ANumerosStage, const double& ARemuneration,
                                             TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDevise(const uint32_t& ANumeroStage, const TypeDevise& ADevise) override;
  Ptr<IResultat> ModifierDeviseTableau(std::span<const uint32_t> ANumerosStage, const TypeDevise& ADevise,
                                       TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierAvantagesEnNature(const uint32_t& ANumeroStage, std::span<const uint32_t> AAvantagesAjoutes,
                                           std::span<const uint32_t> AAvantagesSupprimes) override;
  Ptr<IResultat> ModifierAvantagesEnNatureTableau(std::span<const uint32_t> ANumerosStage,
                                                  std::span<const uint32_t> AAvantagesAjoutes,
                                                  std::span<const uint32_t> AAvantagesSupprimes,
                                                  TypeOptionOperationTableau AOption) override;

 private:
  // A new internship of the student, company and supervisor given (0: none), checked.
  uint32_t Creer(uint32_t AEtudiant, uint32_t AEntreprise, uint32_t AMaitre);
  // Reads internship ANumero (after the modifiability check with AModifiable),
  // applies AModifier, writes it back.
  template <class F>
  void Ecrire(uint32_t ANumero, bool AModifiable, F&& AModifier);
  // The same bulk frame for every Tableau operation but the deletion.
  template <class F>
  Ptr<IResultat> Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption, F&& AEtape);
  // TResultatBaseMaitreDeStageAutreEntreprise unless supervisor AMaitre (0:
  // none) is of company AEntreprise (0: none).
  void ControlerMaitreDeLEntreprise(uint32_t AMaitre, uint32_t AEntreprise);
  TXiStage* FStages;
};

class TServiceDocumentDeStage : public TServiceReferenceKS,
                                public virtual IServiceDocumentDeStage,
                                public virtual IServiceDocumentDeStageServeur {
  KS_CLASSE_DECLAREE(TServiceDocumentDeStage, TServiceReferenceKS)
  KS_INTERFACES(IServiceDocumentDeStage, IServiceDocumentDeStageServeur, IInvokable)
 public:
  TServiceDocumentDeStage(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t ANumeroStage, const QString& ANom, const QString& APathOriginalSurClient,
             TFluxSerialisable* AStream, uint32_t& ANumeroCree) override;
  void Modifier(uint32_t ANumeroDocumentDeStage, const QString& APathOriginalSurClient,
                TFluxSerialisable* AStream) override;
  void ModifierNom(uint32_t ANumeroDocumentDeStage, const QString& ANom) override;
  // Each document with its stored file (a file already gone from the disk
  // does not stop its row and record going), in a transaction of its own.
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauDocumentsDeStage,
                                  TypeOptionOperationTableau AOption) override;
  // AStream: a new stream (the caller frees it) holding the document's bytes.
  bool RecupererDocumentDeStageClient(uint32_t ANumeroDocumentDeStage, TFluxSerialisable*& AStream) override;

 protected:
  // The clients' proxy, then the read's (its number bound, special authorisations 12).
  void DeclarerProxies() override;

 private:
  Ptr<IServiceFichierExterne> Fichiers();
  TXiDocumentDeStage* FDocuments;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesStage();
void RetirerServicesStage();

}  // namespace ks
