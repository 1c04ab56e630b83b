// Three small services of a planning base's web side:
//  - TServicePublicationSurInternet: the tree of the web publication's
//    settings (one row per named, typed variable: its value, its default,
//    whether it is published, whether a user changed it);
//  - TServiceURL: the base's list of web addresses;
//  - TServiceModificationTraduction: the replacements of interface texts and
//    whether they apply.
//
// Publication settings (administration's clients only; an administrator of
// this data server, or the server's own work: the base's load brings the
// tree up to date through this service). No operation opens a transaction
// of its own:
//  - Creer: a new row with IdentPere, Nom, Indice, TypeVariable, Publie,
//    Modifie, and AValeur as both its value and its default;
//  - ModifierValeur: when the value or the flag differs, the value becomes
//    AValeur (the default too when AModifie is false) and Modifie AModifie;
//    otherwise nothing is written;
//  - ModifierIndice: written only when the index differs;
//  - ModifierPublie: when the published state differs, it changes and
//    Modifie becomes AModifie; an equal state writes nothing, whatever
//    AModifie says;
//  - Supprimer: the row must exist; its children are not touched (the table
//    refuses a row others still point at).
//
// URLs (the planning's clients): Creer, ModifierNom (the modifiable check),
// SupprimerTableau (the bulk runner, its loop in a transaction of its own
// under OOT_AnnulerSiErreur only, each element deleted in a nested
// transaction).
//
// Replacements (the planning's clients):
//  - ModifierAvecRemplacement sets the switch of the base's set (one
//    parameter command when it changes), then tells the subscribers
//    (INotifieurModificationTraduction.ApresModificationsTraduction), also
//    when it did not change;
//  - ModifierOuAjouterTraductions, in one transaction: pairs (default text,
//    new text) taken by position over AValeursDefauts; a new text creates or
//    changes the replacement of its default text, an empty one deletes it
//    (nothing when there is none); then the subscribers are told once. A
//    call with fewer new texts than default texts is refused
//    (TResultatBaseContexteIncorrect) before anything changes.
//
// An article number that designates no row raises EExceptionArticleInexistant
// (as an ident from a client, when its proxy turns it into a number).
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "database/distant/ResultatsTableau.h"
#include "model/interfaces/ServiceKS_ModificationTraduction.h"
#include "model/interfaces/ServiceKS_PublicationSurInternet.h"
#include "model/interfaces/ServiceKS_URL.h"
#include "services/administration/ServiceReglagesKS.h"

namespace ks {

class TXiPublicationSurInternet;
class TXiURL;
class TXiModificationTraduction;

class TServicePublicationSurInternet : public TServiceReglagesKS, public virtual IServicePublicationSurInternet {
  KS_CLASSE_DECLAREE(TServicePublicationSurInternet, TServiceReglagesKS)
  KS_INTERFACES(IServicePublicationSurInternet, IInvokable)
 public:
  TServicePublicationSurInternet(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(uint32_t AIdentPere, const QString& ANom, uint32_t AIndice, const QString& AValeur,
             TypeHttpVariable ATypeVariable, uint32_t& ANumeroCree, bool APublie, bool AModifie) override;
  void ModifierValeur(uint32_t ANumeroPublicationSurInternet, const QString& AValeur, bool AModifie) override;
  void ModifierIndice(uint32_t ANumeroPublicationSurInternet, uint32_t AIndice) override;
  void ModifierPublie(uint32_t ANumeroPublicationSurInternet, bool APublie, bool AModifie) override;
  void Supprimer(uint32_t ANumeroPublicationSurInternet) override;

 private:
  TXiPublicationSurInternet* FTable;
};

class TServiceURL : public TServiceReglagesKS, public virtual IServiceURL {
  KS_CLASSE_DECLAREE(TServiceURL, TServiceReglagesKS)
  KS_INTERFACES(IServiceURL, IInvokable)
 public:
  TServiceURL(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ANom, uint32_t& ANumeroCree) override;
  void ModifierNom(uint32_t ANumeroURL, const QString& ANom) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauURL, TypeOptionOperationTableau AOption) override;

 private:
  TXiURL* FTable;
};

class TServiceModificationTraduction : public TServiceReglagesKS, public virtual IServiceModificationTraduction {
  KS_CLASSE_DECLAREE(TServiceModificationTraduction, TServiceReglagesKS)
  KS_INTERFACES(IServiceModificationTraduction, IInvokable)
 public:
  TServiceModificationTraduction(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                 TBaseXiKS* ABaseXiKS);

  void ModifierAvecRemplacement(bool AAvecRemplacement) override;
  void ModifierOuAjouterTraductions(std::span<const QString> AValeursDefauts,
                                    std::span<const QString> AValeursModifiees) override;

 private:
  // ApresModificationsTraduction on the base's multicast invoker.
  void NotifierModificationsTraduction();
  TXiModificationTraduction* FTable;
};

// The makers of the three services in the base's creation table.
void EnregistrerServicesPublication();
void RetirerServicesPublication();

}  // namespace ks
