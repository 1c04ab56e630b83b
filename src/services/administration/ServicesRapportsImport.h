// The services the imports leave their traces through, common to the
// products (their proxies for every client kind):
//  - TServiceRapportDImport (IServiceRapportDImport): the import reports,
//    one row each, the report itself an external file of kind 8
//    (ServicesFichierExterne.h) named after the report's label followed by
//    ".xml";
//  - TServiceSourceImportAuto (IServiceSourceImportAuto): one row per run of
//    an automatic import over a source file, and the purge of the old runs of
//    one type of data.
//
// Refusals, before any file or row is touched: a report's empty label or a
// missing stream TResultatBaseContexteIncorrect; a label that is not one
// bare file name (core/system/CheminsSousRacine.h: no separator, "..", ":",
// control character or NUL) ENomFichierRefuse; a set of products with a
// member outside the four client products ERangeError "Valeur hors
// limites"; a report or run of no row EExceptionArticleInexistant (Modifier
// reads the row before it touches the file). Neither service tests a profile
// right: the import routines of every product call them.
//
// SupprimerAnciennes deletes the runs of ATypeDonnees dated strictly before
// the limit, in the table's order (failed runs, then error-free ones, each
// from the most recent), one by one: a run that cannot be deleted is named in
// the bulk result and the others still go; runs of other types are never
// touched.
//
// Transactions and crashes. Creating, rewriting and deleting a report run in
// one transaction of their own with the external-file service's changes
// (nested in the call's): what survives a crash is what
// ServicesFichierExterne.h says of its files, with the rows as the base's
// journal holds them. Deleting a report whose file row is gone already
// deletes the row alone.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_RapportDImport.h"
#include "model/interfaces/ServiceKS_SourceImportAuto.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiRapportDImport;
class TXiSourceImportAuto;
struct IServiceFichierExterne;

class TServiceRapportDImport : public TServiceReferenceKS, public virtual IServiceRapportDImport {
  KS_CLASSE_DECLAREE(TServiceRapportDImport, TServiceReferenceKS)
  KS_INTERFACES(IServiceRapportDImport, IInvokable)
 public:
  TServiceRapportDImport(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  Ptr<IResultat> Creer(const QString& ALibelle, TDateTime ADate, uint32_t ACreateur, TFluxSerialisable* AStreamFichier,
                       const TypeProduitsMessage& AProduitsUtilisateurs, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Modifier(uint32_t ANumeroRapportDImport, TDateTime ADate, uint32_t ACreateur,
                          TFluxSerialisable* AStreamFichier) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroRapportDImport) override;
  void RecupererStreamFichier(uint32_t ANumeroRapportDImport, TFluxSerialisable* AStream) override;

 protected:
  // Called inside the deletion's transaction before the row goes; nothing here.
  virtual void AvantSuppression(uint32_t ANumeroRapportDImport, Ptr<IResultat>& AResultat);
  void CompleterDescription(IInfoServiceInvocable* ADescription) override;

 private:
  Ptr<IServiceFichierExterne> Fichiers();

  TXiRapportDImport* FRapports;  // not owned
};

class TServiceSourceImportAuto : public TServiceReferenceKS, public virtual IServiceSourceImportAuto {
  KS_CLASSE_DECLAREE(TServiceSourceImportAuto, TServiceReferenceKS)
  KS_INTERFACES(IServiceSourceImportAuto, IInvokable)
 public:
  TServiceSourceImportAuto(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  Ptr<IResultat> Creer(const QString& ATypeDonnees, TDateTime ADateDImport, bool ASansErreur, int32_t ALignesOK,
                       const QString& ACauseErreur, const QString& ACheminFichier, const QString& ANomFichier,
                       TDateTime ADateModifFichier, const TypeProduitsMessage& AProduitsUtilisateurs,
                       uint32_t& ANumeroCree) override;
  Ptr<IResultat> SupprimerAnciennes(const QString& ATypeDonnees, TDateTime ADateLimite) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroSourceImportAuto) override;

 private:
  TXiSourceImportAuto* FSources;  // not owned
};

// Raises ERangeError "Valeur hors limites" unless every member of AProduits
// is one of the four client products.
void VerifierProduitsMessage(const TypeProduitsMessage& AProduits);

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesRapportsImport();
void RetirerServicesRapportsImport();

}  // namespace ks
