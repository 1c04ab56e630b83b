// Two small services of the documents the suite sends or prints:
//  - TServiceMailType (IServiceMailType with IServiceMailTypeCP): the mail
//    templates, subject and body kept in the row (no file); a template
//    created or rewritten whole belongs to this product's users alone;
//  - TServiceSignature (IServiceSignature with IServiceSignatureCP): the
//    signatures, a named picture each (an empty one is a signature without
//    picture).
// Every change but a creation checks that the row exists and that the table
// lets it be modified or deleted (EExceptionArticleInexistant,
// TResultatBaseArticleParDefaut); an enumeration outside its values is
// ERangeError "Valeur hors limites", before anything changes; a label the
// table's unique key refuses, the table's refusal. No operation opens a
// transaction of its own (the call's undoes a refused call whole), and none
// tests a profile right.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "model/interfaces/ServiceKS_MailType.h"
#include "model/interfaces/ServiceKS_Signature.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiMailType;
class TXiSignature;

class TServiceMailType : public TServiceReferenceKS, public virtual IServiceMailType {
  KS_CLASSE_DECLAREE(TServiceMailType, TServiceReferenceKS)
  KS_INTERFACES(IServiceMailType, IServiceMailTypeCP, IInvokable)
 public:
  TServiceMailType(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  Ptr<IResultat> ModifierLibelle(uint32_t ANumeroMailType, const QString& ALibelle) override;
  Ptr<IResultat> ModifierObjet(uint32_t ANumeroMailType, const QString& AObjet) override;
  Ptr<IResultat> ModifierTexte(uint32_t ANumeroMailType, const QString& ATexte) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroMailType) override;
  Ptr<IResultat> Creer(TypeOrigineCreationMailType AOrigineCreation, TypeCategorieModeleMail ACategorie,
                       const QString& ALibelle, const QString& AObjet, const QString& ATexte,
                       const TypeOptionsVisibiliteMessage& AOptionsVisibilite, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Modifier(uint32_t ANumeroMailType, TypeOrigineCreationMailType AOrigineCreation,
                          TypeCategorieModeleMail ACategorie, const QString& ALibelle, const QString& AObjet,
                          const QString& ATexte, const TypeOptionsVisibiliteMessage& AOptionsVisibilite) override;

 protected:
  void DeclarerProxies() override;

 private:
  TXiMailType* FMails;  // not owned
};

class TServiceSignature : public TServiceReferenceKS, public virtual IServiceSignature {
  KS_CLASSE_DECLAREE(TServiceSignature, TServiceReferenceKS)
  KS_INTERFACES(IServiceSignature, IServiceSignatureCP, IInvokable)
 public:
  TServiceSignature(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  void Creer(const QString& ALibelle, const TByteDynArray& ALogo, uint32_t& ANumeroCree) override;
  void ModifierLibelle(uint32_t ANumeroSignature, const QString& ALibelle) override;
  void ModifierLogo(uint32_t ANumeroSignature, const TByteDynArray& ALogo) override;
  void _Supprimer(uint32_t ANumeroSignature) override;
  void Supprimer(uint32_t ANumeroSignature) override;

 protected:
  void DeclarerProxies() override;

 private:
  TXiSignature* FSignatures;  // not owned
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesMailsSignatures();
void RetirerServicesMailsSignatures();

}  // namespace ks
