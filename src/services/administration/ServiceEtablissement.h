// The establishment's services: TServiceEtablissement (IServiceEtablissement:
// the establishments' rows, created and changed field by field, never
// deleted here) and TServiceGenreEtablissement (IServiceGenreEtablissement:
// the kinds of establishment, a list of labels).
//
// Rights: the establishment and its kinds name the base itself: an
// administrator of this data server, or the server's own work (the base's
// patches), else TResultatBaseDroitsInsuffisants before anything is read.
//
// Values. Texts are stored as they come; the folder of the exports to the
// school-records product, when it changes, is empty or lies under a root of
// the exports (ENomFichierRefuse naming it otherwise); a kind of
// establishment names a row or is 0 (EExceptionArticleInexistant); an
// origin outside its enumeration is ERangeError "Valeur hors limites". A
// register number another establishment carries is refused by the table's
// unique key (EExceptionCreationImpossible, EExceptionModificationImpossible),
// a label another kind carries likewise; a kind an establishment uses cannot
// be deleted (TResultatBaseArticleParDefaut). No operation opens a
// transaction of its own: every change is one row written.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_Etablissement.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "services/administration/ServiceReglagesKS.h"

namespace ks {

struct TypeEtablissement;

class TServiceEtablissement : public TServiceReglagesKS, public virtual IServiceEtablissement {
  KS_CLASSE_DECLAREE(TServiceEtablissement, TServiceReglagesKS)
  KS_INTERFACES(IServiceEtablissement, IInvokable)
 public:
  TServiceEtablissement(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t ARangEtablissement, const QString& ANumeroRNE, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroEtablissement, const QString& ANom) override;
  void ModifierRang(uint32_t ANumeroEtablissement, uint32_t ARangEtablissement) override;
  void ModifierAdresse(uint32_t ANumeroEtablissement, const QString& AAdresse) override;
  void ModifierGenreEtablissement(uint32_t ANumeroEtablissement, uint32_t ANumeroGenreEtablissement) override;
  void ModifierNumeroRNE(uint32_t ANumeroEtablissement, const QString& ANumeroRNE) override;
  void ModifierCP(uint32_t ANumeroEtablissement, const QString& ACodePostal) override;
  void ModifierVille(uint32_t ANumeroEtablissement, const QString& AVille) override;
  void ModifierTelSecretariat(uint32_t ANumeroEtablissement, const QString& ATelSecretariat) override;
  void ModifierFax(uint32_t ANumeroEtablissement, const QString& AFax) override;
  void ModifierOrigineConstruction(uint32_t ANumeroEtablissement, TypeOrigineConstruction AOrigineConstruction) override;
  void ModifierCheminExportVelmara(uint32_t ANumeroEtablissement, const QString& ACheminExportVelmara) override;
  void ModifierNumeroHebergement(uint32_t ANumeroEtablissement, const QString& ANumeroHebergement) override;

 private:
  // The right, the row checked modifiable, read, changed by AModifier, written.
  template <class F>
  void ModifierLigne(uint32_t ANumeroEtablissement, F&& AModifier);
};

class TServiceGenreEtablissement : public TServiceReglagesKS, public virtual IServiceGenreEtablissement {
  KS_CLASSE_DECLAREE(TServiceGenreEtablissement, TServiceReglagesKS)
  KS_INTERFACES(IServiceGenreEtablissement, IInvokable)
 public:
  TServiceGenreEtablissement(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                             TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void CreerSurModele(const TypeGenreEtablissement& AGenreEtablissement, uint32_t& ANumeroCree) override;
  void Creer(const QString& ALibelle, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroGenreEtablissement, const QString& ALibelle) override;
  void Supprimer(uint32_t ANumeroGenreEtablissement) override;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesEtablissement();
void RetirerServicesEtablissement();

}  // namespace ks
