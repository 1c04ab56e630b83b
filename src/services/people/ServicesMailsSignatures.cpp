/*
 * Two services edit rows of the KS base, one for mail templates and one for signatures, each
 * through a table pointer taken from the base at construction. Factories registered by name build
 * them, and each hands its base class a table of method and parameter names. Changes follow one
 * path: check that the row may be changed, read it whole, replace fields in the copy, write the
 * copy back. Deletions make their own check first. The check's result is never looked at, so only
 * an exception stops the write that follows.
 */
#include "services/people/ServicesMailsSignatures.h"

#include "core/invocation/ProxyServiceInvocable.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_SMSType.h"
#include "services/people/CoucheCommune.h"

namespace ks {

namespace {

// Each pair ties a method to the parameter that carries the row's number; for Creer this is the
// output parameter. The names are plain strings, so the compiler doesn't notice when a method or
// parameter is renamed: change them together.
constexpr TypeLiaisonParametre LiaisonsMailType[] = {
    {"ModifierLibelle", "ANumeroMailType"}, {"ModifierObjet", "ANumeroMailType"},
    {"ModifierTexte", "ANumeroMailType"},   {"Supprimer", "ANumeroMailType"},
    {"Creer", "ANumeroCree"},               {"Modifier", "ANumeroMailType"},
};

// Both deletion names are listed, since _Supprimer and Supprimer are separate methods with the
// same parameter.
constexpr TypeLiaisonParametre LiaisonsSignature[] = {
    {"Creer", "ANumeroCree"},          {"ModifierLibelle", "ANumeroSignature"}, {"ModifierLogo", "ANumeroSignature"},
    {"_Supprimer", "ANumeroSignature"}, {"Supprimer", "ANumeroSignature"},
};

// The pointer returned by Nouveau is dropped, so this function keeps no reference to the service
// it builds.
void FabriquerServiceMailType(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceMailType>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceSignature(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceSignature>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}


// The type information goes along with the widened value, because the bare number no longer tells
// which enumeration it came from.
int32_t OrigineMailEnEntier(TypeOrigineCreationMailType A) {
  return EnumereEnEntier(int64_t(A), TypeInfo<TypeOrigineCreationMailType>());
}

}  // namespace

// --- mail templates -----------------------------------------------------------------------

TServiceMailType::TServiceMailType(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                   TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiMailType(), IServiceMailType::IID,
                          LiaisonsMailType),
      FMails(ABaseXiKS->XiMailType()) {}

// The span points at an array of static storage, so it stays valid after the service is gone.
std::span<const TypeLiaisonParametre> TServiceMailType::LiaisonsDeclarees() { return LiaisonsMailType; }

// This override replaces the base's version, so the base must be called explicitly or its own
// declarations would be skipped. The common layer's interface is then added to the same list.
void TServiceMailType::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  RecenserCoucheCommune<IServiceMailTypeCP>(*this, ListeProxies());
}

Ptr<IResultat> TServiceMailType::Creer(TypeOrigineCreationMailType AOrigineCreation, TypeCategorieModeleMail ACategorie,
                                       const QString& ALibelle, const QString& AObjet, const QString& ATexte,
                                       const TypeOptionsVisibiliteMessage& AOptionsVisibilite, uint32_t& ANumeroCree) {
  // Zeroed first, so a caller whose creation raises an exception reads 0 and not a leftover
  // number.
  ANumeroCree = 0;
  TypeMailType mail;
  // Must precede the assignments below, which then override the initial values; called later, it
  // could undo them.
  FMails->InitialiserNouvelArticle(mail);
  mail._OrigineCreation = OrigineMailEnEntier(AOrigineCreation);
  mail._Categorie = CategorieModeleMailEnEntier(ACategorie);
  mail.Libelle = ALibelle;
  mail.Objet = AObjet;
  mail.Texte = ATexte;
  mail.ProduitsUtilisateurs = TypeProduitsMessage{TypeProduitMessage::PQS_KS};
  mail._OptionsVisibilite = TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(AOptionsVisibilite);
  // The new number is assigned only once CreerArticle has returned.
  ANumeroCree = FMails->CreerArticle(mail);
  return nullptr;
}

Ptr<IResultat> TServiceMailType::Modifier(uint32_t ANumeroMailType, TypeOrigineCreationMailType AOrigineCreation,
                                          TypeCategorieModeleMail ACategorie, const QString& ALibelle,
                                          const QString& AObjet, const QString& ATexte,
                                          const TypeOptionsVisibiliteMessage& AOptionsVisibilite) {
  // Both enumerations are converted before the row is checked or read, so an exception from a
  // conversion leaves the table untouched.
  const int32_t origine = OrigineMailEnEntier(AOrigineCreation);
  const int32_t categorie = CategorieModeleMailEnEntier(ACategorie);
  VerifierArticleModifiable(FMails, ANumeroMailType);
  TypeMailType mail = FMails->Lire(ANumeroMailType);
  mail._OrigineCreation = origine;
  mail._Categorie = categorie;
  mail.Libelle = ALibelle;
  mail.Objet = AObjet;
  mail.Texte = ATexte;
  // The stored set is replaced, not extended: a row that listed other products has PQS_KS alone
  // after this call.
  mail.ProduitsUtilisateurs = TypeProduitsMessage{TypeProduitMessage::PQS_KS};
  mail._OptionsVisibilite = TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(AOptionsVisibilite);
  FMails->ModifierArticle(ANumeroMailType, mail);
  return nullptr;
}

// A null result is the only value returned here; a failure reaches the caller as an exception.
Ptr<IResultat> TServiceMailType::ModifierLibelle(uint32_t ANumeroMailType, const QString& ALibelle) {
  VerifierArticleModifiable(FMails, ANumeroMailType);
  TypeMailType mail = FMails->Lire(ANumeroMailType);
  mail.Libelle = ALibelle;
  FMails->ModifierArticle(ANumeroMailType, mail);
  return nullptr;
}

Ptr<IResultat> TServiceMailType::ModifierObjet(uint32_t ANumeroMailType, const QString& AObjet) {
  VerifierArticleModifiable(FMails, ANumeroMailType);
  // The whole row is read because the whole row is written back: with label "A" and subject "B", a
  // new subject "C" writes "A" and "C". Starting from a blank record would lose the other fields.
  TypeMailType mail = FMails->Lire(ANumeroMailType);
  mail.Objet = AObjet;
  FMails->ModifierArticle(ANumeroMailType, mail);
  return nullptr;
}

Ptr<IResultat> TServiceMailType::ModifierTexte(uint32_t ANumeroMailType, const QString& ATexte) {
  VerifierArticleModifiable(FMails, ANumeroMailType);
  TypeMailType mail = FMails->Lire(ANumeroMailType);
  mail.Texte = ATexte;
  FMails->ModifierArticle(ANumeroMailType, mail);
  return nullptr;
}

Ptr<IResultat> TServiceMailType::Supprimer(uint32_t ANumeroMailType) {
  // The deletion has its own check, distinct from the one used for changes, and it must come
  // before the row goes.
  VerifierArticleSupprimable(FMails, ANumeroMailType);
  FMails->SupprimerArticle(ANumeroMailType);
  return nullptr;
}

// --- signatures ---------------------------------------------------------------------------

TServiceSignature::TServiceSignature(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                     TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiSignature(), IServiceSignature::IID,
                          LiaisonsSignature),
      FSignatures(ABaseXiKS->XiSignature()) {}

std::span<const TypeLiaisonParametre> TServiceSignature::LiaisonsDeclarees() { return LiaisonsSignature; }

// Same order as for the mail templates: the base's declarations, then the common layer's
// interface.
void TServiceSignature::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  RecenserCoucheCommune<IServiceSignatureCP>(*this, ListeProxies());
}

// Unlike the mail template's Creer, this returns no result object: the number is the only output,
// and it stays 0 if an exception interrupts the creation.
void TServiceSignature::Creer(const QString& ALibelle, const TByteDynArray& ALogo, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TypeSignature signature;
  FSignatures->InitialiserNouvelArticle(signature);
  signature.Libelle = ALibelle;
  signature.Logo = ALogo;
  ANumeroCree = FSignatures->CreerArticle(signature);
}

void TServiceSignature::ModifierLibelle(uint32_t ANumeroSignature, const QString& ALibelle) {
  VerifierArticleModifiable(FSignatures, ANumeroSignature);
  TypeSignature signature = FSignatures->Lire(ANumeroSignature);
  signature.Libelle = ALibelle;
  FSignatures->ModifierArticle(ANumeroSignature, signature);
}

void TServiceSignature::ModifierLogo(uint32_t ANumeroSignature, const TByteDynArray& ALogo) {
  VerifierArticleModifiable(FSignatures, ANumeroSignature);
  TypeSignature signature = FSignatures->Lire(ANumeroSignature);
  // The logo is replaced as a whole, and an empty array is passed on like any other value, with no
  // special case.
  signature.Logo = ALogo;
  FSignatures->ModifierArticle(ANumeroSignature, signature);
}

void TServiceSignature::_Supprimer(uint32_t ANumeroSignature) {
  VerifierArticleSupprimable(FSignatures, ANumeroSignature);
  FSignatures->SupprimerArticle(ANumeroSignature);
}

// Forwards to _Supprimer so that the check and the deletion are written once for both names.
void TServiceSignature::Supprimer(uint32_t ANumeroSignature) { _Supprimer(ANumeroSignature); }

void EnregistrerServicesMailsSignatures() {
  EnregistrerFabriqueServiceKS("TServiceMailType", &FabriquerServiceMailType);
  EnregistrerFabriqueServiceKS("TServiceSignature", &FabriquerServiceSignature);
}

// Withdraws the factories in the reverse order of their registration; the names must match those
// given there exactly.
void RetirerServicesMailsSignatures() {
  RetirerFabriqueServiceKS("TServiceSignature");
  RetirerFabriqueServiceKS("TServiceMailType");
}

KS_CLASSE_DEFINIE(TServiceMailType)
KS_CLASSE_DEFINIE(TServiceSignature)

}  // namespace ks
