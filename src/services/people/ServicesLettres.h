// The services of the letters: the letter templates (TServiceLettreType:
// IServiceLettreType with its common layer IServiceLettreTypeCP, and
// IServiceLettreTypeServeur) and the sent letters (TServiceLettreEnvoyee:
// IServiceLettreEnvoyee with IServiceLettreEnvoyeeCP, and
// IServiceLettreEnvoyeeServeur). Each template and each sent letter keeps
// its document in an external file of the base (ServicesFichierExterne.h):
// kind 2 for templates, kind 3 for the letters as sent.
//
// Names. The file name of a new template or letter, and a template's new
// file name, come from the client: each is one bare file name
// (core/system/CheminsSousRacine.h: no separator, "..", ":", control
// character, not empty) or ENomFichierRefuse naming it, before any file or
// row is touched. Restoring a template's original reads only the program's
// folder of originals (kind 11), at the template's own file name when that
// is one bare name: any other stored name is answered as an original that
// is not there.
//
// Refusals, before anything changes: an empty name or a missing stream
// TResultatBaseContexteIncorrect; an enumeration outside its values, or a
// set of media with a bit beyond the five, ERangeError "Valeur hors
// limites"; a missing row EExceptionArticleInexistant; a row the table
// protects TResultatBaseArticleParDefaut; a reference to no row (a
// letterhead, a template, a person of the kind given) the table's
// reference refusal. No operation tests a profile right.
//
// Deletion mode of the sent letters. ChangeModeSuppressionFichierExterne(
// False) keeps the physical files of the letters deleted afterwards, but
// only within the remote call that asks it: each remote call starts with
// the mode on (the files deleted with their letters), so that one caller's
// mode never reaches another's. Outside any remote call (the server's own
// work) the mode set holds for that work alone; the server's own code
// passes the mode as a parameter instead (Supprimer(number, mode)).
//
// Transactions and crashes. The operations that create, rename, rewrite or
// delete a file run in one transaction of their own with the external-file
// service's changes (nested in the call's, so the call's rollback undoes
// the file too): what survives a crash is what ServicesFichierExterne.h
// says of its files, with the rows as the base's journal holds them.
// Deleting a template first clears what names it (the follow-ups of other
// templates, the sent letters, the students' absences, through their
// services), in the same transaction.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS; the two
// interfaces of each service are registered on two proxies that hold it.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_LettreEnvoyee.h"
#include "model/interfaces/ServiceKS_LettreType.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiLettreEnvoyee;
class TXiLettreType;
struct IServiceFichierExterne;

class TServiceLettreType : public TServiceReferenceKS,
                           public virtual IServiceLettreType,
                           public virtual IServiceLettreTypeServeur {
  KS_CLASSE_DECLAREE(TServiceLettreType, TServiceReferenceKS)
  KS_INTERFACES(IServiceLettreType, IServiceLettreTypeCP, IServiceLettreTypeServeur, IInvokable)
 public:
  TServiceLettreType(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  Ptr<IResultat> ModifierNomFichier(uint32_t ANumeroLettreType, const QString& ANomFichier,
                                    const QString& ALibelle) override;
  Ptr<IResultat> ModifierStreamFichier(uint32_t ANumeroLettreType, TFluxSerialisable* AStreamFichier,
                                       bool AFichierPhysiqueSeulement) override;
  Ptr<IResultat> ModifierEnregistrementStreamFichier(uint32_t ANumeroLettreType,
                                                     TFluxSerialisable* AStreamFichier) override;
  Ptr<IResultat> ModifierLibelle(uint32_t ANumeroLettreType, const QString& ALibelle) override;
  Ptr<IResultat> ModifierOrigineCreation(uint32_t ANumeroLettreType, int32_t A_OrigineCreation) override;
  Ptr<IResultat> ModifierIdentLettreTypeSuivante(uint32_t ANumeroLettreType, uint32_t AIdentLettreTypeSuivante) override;
  Ptr<IResultat> ModifierDelaiLettreTypeSuivante(uint32_t ANumeroLettreType, uint32_t ADelaiLettreTypeSuivante) override;
  Ptr<IResultat> ModifierProposeeParDefaut(uint32_t ANumeroLettreType, bool AProposeeParDefaut) override;
  Ptr<IResultat> ModifierProposeeParDefautTableau(std::span<const uint32_t> ATableauLettresTypes, bool AProposeeParDefaut,
                                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierFichierPresent(uint32_t ANumeroLettreType, bool AFichierPresent) override;
  Ptr<IResultat> ModifierEntete(uint32_t ANumeroLettreType, uint32_t ANumeroEntete) override;
  // The original document of the program, at the template's file name.
  Ptr<IResultat> RestaurerLettreOriginale(uint32_t ANumeroLettreType) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroLettreType) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauLettresTypes,
                                  TypeOptionOperationTableau AOption) override;
  // Every template but the protected ones.
  Ptr<IResultat> SupprimerToutes(TypeOptionOperationTableau AOption) override;

  Ptr<IResultat> Creer(const QString& ANomFichier, TFluxSerialisable* AStreamFichier,
                       TypeOrigineCreationLettreType AOrigineCreation, const QString& ALibelle,
                       TypeCategorieMessage ACategorie, TDateTime ADateCreation, TypeGenreIndividu AGenreDestinataire,
                       TypeGenreIndividu AGenreCible, const TypeOptionsVisibiliteMessage& AOptionsVisibilite,
                       uint32_t& ANumeroCree) override;
  Ptr<IResultat> ModifierCategorie(uint32_t ANumeroLettreType, TypeCategorieMessage ACategorie) override;

  Ptr<IResultat> RecupererStreamFichier(uint32_t ANumeroLettreType, TFluxSerialisable* AStreamFichier) override;

 protected:
  void DeclarerProxies() override;

 private:
  Ptr<IServiceFichierExterne> Fichiers();
  // The template's row read, FichierPresent set when it was not, written back.
  void MarquerFichierPresent(uint32_t ANumeroLettreType);

  TXiLettreType* FLettres;  // not owned
};

class TServiceLettreEnvoyee : public TServiceReferenceKS,
                              public virtual IServiceLettreEnvoyee,
                              public virtual IServiceLettreEnvoyeeServeur {
  KS_CLASSE_DECLAREE(TServiceLettreEnvoyee, TServiceReferenceKS)
  KS_INTERFACES(IServiceLettreEnvoyee, IServiceLettreEnvoyeeCP, IServiceLettreEnvoyeeServeur, IInvokable)
 public:
  TServiceLettreEnvoyee(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  Ptr<IResultat> ModifierLettreType(uint32_t ANumeroLettreEnvoyee, uint32_t ANumeroLettreType) override;
  Ptr<IResultat> ModifierLettreTypeTableau(std::span<const uint32_t> ATableauLettresEnvoyees, uint32_t ANumeroLettreType,
                                           TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierDateEnvoi(uint32_t ANumeroLettreEnvoyee, TDateTime ADateEnvoi) override;
  Ptr<IResultat> ModifierMedia(uint32_t ANumeroLettreEnvoyee, const TypeMediaLettreEnvoyee& AMedia) override;
  Ptr<IResultat> ModifierMediaTableau(std::span<const uint32_t> ATableauLettresEnvoyees,
                                      const TypeMediaLettreEnvoyee& AMedia, TypeOptionOperationTableau AOption) override;
  // For the rest of the calling remote call (see the header's comment).
  Ptr<IResultat> ChangeModeSuppressionFichierExterne(const bool& AOn, bool& AOnPrecedent) override;
  Ptr<IResultat> SupprimerToutesAvant(TDateTime ADateLimite, TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroLettreEnvoyee) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauLettresEnvoyees,
                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerToutes(TypeOptionOperationTableau AOption) override;

  Ptr<IResultat> Creer(const QString& ANomFichier, TFluxSerialisable* AStreamFichier,
                       TypeGenreIndividu AGenreDestinataire, const QString& ANomDestinataire,
                       uint32_t ANumeroDestinataire, TypeGenreIndividu AGenreCible, const QString& ANomCible,
                       const QString& ANomClasseCible, uint32_t ANumeroCible, TypeCategorieMessage ACategorie,
                       TDateTime ADateEnvoi, const QString& ALibelleLettreType, uint32_t ANumeroLettreType,
                       uint32_t ANumeroEntete, const TypeMediaLettreEnvoyee& AMedia, uint32_t& ANumeroCree) override;
  void GererSuppressionCibleOuDestinataire(TypeGenreIndividu AGenreCibleOuDestinataire,
                                           uint32_t ANumeroCibleOuDestinataire) override;

  Ptr<IResultat> RecupererStreamFichier(uint32_t ANumeroLettreEnvoyee, TFluxSerialisable* AStreamFichier) override;

  // The deletion of one letter with its physical file or without it (the
  // mode as a parameter, for the server's own code).
  Ptr<IResultat> Supprimer(uint32_t ANumeroLettreEnvoyee, bool ASupprimerFichierPhysique);
  // The mode the calling remote call has (on unless it changed it).
  bool ModeSuppressionFichierExterne() const;

 protected:
  void DeclarerProxies() override;

 private:
  Ptr<IServiceFichierExterne> Fichiers();

  TXiLettreEnvoyee* FLettres;  // not owned
  // The mode off, and for which remote call (its number; 0: none).
  bool FModeOff = false;
  uint64_t FAppelModeOff = 0;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesLettres();
void RetirerServicesLettres();

}  // namespace ks
