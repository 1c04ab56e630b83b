// The services of the SMS: the templates (TServiceSMSType: IServiceSMSType
// with its common layer IServiceSMSTypeCP) and the sent SMS
// (TServiceSMSEnvoye: IServiceSMSEnvoye with IServiceSMSEnvoyeCP). A sent SMS
// keeps the gateway's identifier, the recipient and the person it was about
// (their names copied), the text as sent and the delivery report.
//
// Protected templates (those the base makes for the connection and the
// "Bonne rentrée" messages) refuse every change, their text included, and
// their deletion, with TResultatBaseArticleParDefaut.
//
// Refusals, before anything changes: an enumeration outside its values
// ERangeError "Valeur hors limites"; a sent SMS without phone number
// TResultatBaseContexteIncorrect; a missing row EExceptionArticleInexistant;
// a template, recipient or target of no row the table's reference refusal
// (the recipient and the target by their kind). No operation tests a
// profile right.
//
// Identifiers. A sent SMS recorded without identifier gets one made of the
// present time ("yymmddhhnnss") and a draw from 1 to 2147483647 on ten
// digits, drawn again while another SMS holds it.
//
// Deleting a template clears what names it first, through the owning
// services, in the template's transaction: the sent SMS made from it keep
// their label and lose its number, the absences lose it.
//
// Threads: the main thread. Ownership: as TServiceReferenceKS.
#pragma once

#include <cstdint>
#include <span>

#include "core/text/ChainesAleatoires.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/interfaces/ServiceKS_SMSType.h"
#include "services/people/ServiceReferenceKS.h"

namespace ks {

class TXiSMSEnvoye;
class TXiSMSType;

class TServiceSMSType : public TServiceReferenceKS, public virtual IServiceSMSType {
  KS_CLASSE_DECLAREE(TServiceSMSType, TServiceReferenceKS)
  KS_INTERFACES(IServiceSMSType, IServiceSMSTypeCP, IInvokable)
 public:
  TServiceSMSType(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  Ptr<IResultat> ModifierLibelle(uint32_t ANumeroSMSType, const QString& ALibelle) override;
  Ptr<IResultat> ModifierOrigineCreation(uint32_t ANumeroSMSType, int32_t A_OrigineCreation) override;
  // With the protection test (a protected template keeps its text).
  Ptr<IResultat> ModifierTexte(uint32_t ANumeroSMSType, const QString& ATexte) override;
  Ptr<IResultat> ModifierProposeParDefaut(uint32_t ANumeroSMSType, bool AProposeParDefaut) override;
  Ptr<IResultat> ModifierProposeParDefautTableau(std::span<const uint32_t> ATableauSMSTypes, bool AProposeParDefaut,
                                                 TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroSMSType) override;

  Ptr<IResultat> Creer(TypeOrigineCreationSMSType AOrigineCreation, TypeGenreIndividu AGenreDestinataire,
                       TypeCategorieMessage ACategorie, const QString& ALibelle, const QString& ATexte,
                       const TypeOptionsVisibiliteMessage& AOptionsVisibilite, uint32_t& ANumeroCree) override;
  Ptr<IResultat> Modifier(uint32_t ANumeroSMSType, TypeOrigineCreationSMSType AOrigineCreation,
                          TypeGenreIndividu AGenreDestinataire, TypeCategorieMessage ACategorie,
                          const QString& ALibelle, const QString& ATexte, bool AProposeParDefaut,
                          const TypeOptionsVisibiliteMessage& AOptionsVisibilite) override;
  Ptr<IResultat> ModifierGenreDestinataire(uint32_t ANumeroSMSType, TypeGenreIndividu AGenreDestinataire) override;
  Ptr<IResultat> ModifierCategorie(uint32_t ANumeroSMSType, TypeCategorieMessage ACategorie) override;

 protected:
  void DeclarerProxies() override;

 private:
  // The row checked modifiable, read, changed by AChanger, written.
  template <class F>
  Ptr<IResultat> Changer(uint32_t ANumeroSMSType, F&& AChanger);

  TXiSMSType* FTypes;  // not owned
};

class TServiceSMSEnvoye : public TServiceReferenceKS, public virtual IServiceSMSEnvoye {
  KS_CLASSE_DECLAREE(TServiceSMSEnvoye, TServiceReferenceKS)
  KS_INTERFACES(IServiceSMSEnvoye, IServiceSMSEnvoyeCP, IInvokable)
 public:
  TServiceSMSEnvoye(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);
  static std::span<const TypeLiaisonParametre> LiaisonsDeclarees();

  Ptr<IResultat> ModifierSMSType(uint32_t ANumeroSMSEnvoye, uint32_t ANumeroSMSType) override;
  Ptr<IResultat> ModifierSMSTypeTableau(std::span<const uint32_t> ATableauSMSEnvoyes, uint32_t ANumeroSMSType,
                                        TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> ModifierEtat(uint32_t ANumeroSMSEnvoye, int32_t ACodeStatut, const QString& AErreur,
                              double ACout) override;
  Ptr<IResultat> Supprimer(uint32_t ANumeroSMSEnvoye) override;
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t> ATableauSMSEnvoyes,
                                  TypeOptionOperationTableau AOption) override;
  Ptr<IResultat> SupprimerTous(TypeOptionOperationTableau AOption) override;

  Ptr<IResultat> Creer(const QString& APNSMID, TDateTime ADateEnvoi, TypeGenreIndividu AGenreCible,
                       const QString& ANomCible, const QString& ANomClasseCible, uint32_t ANumeroCible,
                       TypeGenreIndividu AGenreDestinataire, const QString& ANomDestinataire,
                       const QString& ATelDestinataire, uint32_t ANumeroDestinataire, const QString& ALibelleSMSType,
                       uint32_t ANumeroSMSType, const QString& ATexte, uint32_t& ANumeroCree) override;
  void GererSuppressionCibleOuDestinataire(TypeGenreIndividu AGenreCibleOuDestinataire,
                                           uint32_t ANumeroCibleOuDestinataire) override;

  // The draws of the made-up identifiers (the system's generator unless a test sets another).
  void SetTirage(TTirageAleatoire ATirage) { FTirage = std::move(ATirage); }

 private:
  TXiSMSEnvoye* FSMS;  // not owned
  TTirageAleatoire FTirage;
};

// The makers in the base's creation table (the services library's start and end).
void EnregistrerServicesSMS();
void RetirerServicesSMS();

}  // namespace ks
