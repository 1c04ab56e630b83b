/*
 * Serves the write operations on companies, their lists of activities and job functions, and the
 * internship supervisors attached to them. A field change reads the whole row, lets a small lambda
 * alter a copy in memory and writes the row back; where the new value is the number of another
 * row, that row is checked in between. Deleting a company or a supervisor goes through one shared
 * routine that first clears letters, SMS and family assignments inside a transaction. Refusals
 * leave as exceptions, so a result returned by a single deletion is null. The tables of method and
 * parameter names declare which row numbers each call carries, and the factory table near the end
 * registers and withdraws the four services by class name.
 */
#include "services/people/ServicesEntreprise.h"

#include <type_traits>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_LettreEnvoyee.h"
#include "model/interfaces/ServiceKS_SMSEnvoye.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_Stage.h"
#include "model/tables/TypesMessages.h"

namespace ks {

namespace {

using LP = TypeLiaisonParametre;
using TL = TypeTableLiaison;

// Each line ties a parameter of a method, both by name, to the table whose row number it carries.
// With no third value the number belongs to the service's own table, as ANumeroEntreprise does
// here; a number from elsewhere names its table. A method that takes two numbers therefore has two
// lines, as ModifierVille does. The names are plain strings the compiler does not check, so
// renaming a parameter means changing its line too: note ATableauEntreprises for deletion but
// ATableauEntreprise for the owner change.
constexpr LP LiaisonsEntreprise[] = {
    {"Creer", "ANumeroCree"},
    {"Supprimer", "ANumeroEntreprise"},
    {"SupprimerTableau", "ATableauEntreprises.Elements"},
    {"ModifierNom", "ANumeroEntreprise"},
    {"ModifierAdresse1", "ANumeroEntreprise"},
    {"ModifierAdresse2", "ANumeroEntreprise"},
    {"ModifierAdresse3", "ANumeroEntreprise"},
    {"ModifierAdresse4", "ANumeroEntreprise"},
    {"ModifierCodePostal", "ANumeroEntreprise"},
    {"ModifierVille", "ANumeroEntreprise"},
    {"ModifierVille", "ANumeroVille", TL::Lieu},
    {"ModifierPays", "ANumeroEntreprise"},
    {"ModifierPays", "ANumeroPays", TL::Pays},
    {"ModifierProvince", "ANumeroEntreprise"},
    {"ModifierProvince", "ANumeroProvince", TL::Province},
    {"ModifierTelephoneFixe", "ANumeroEntreprise"},
    {"ModifierTelephonePortableIndicatif", "ANumeroEntreprise"},
    {"ModifierTelephonePortableNumero", "ANumeroEntreprise"},
    {"ModifierFax", "ANumeroEntreprise"},
    {"ModifierActivite", "ANumeroEntreprise"},
    {"ModifierActivite", "ANumeroActivite", TL::ActiviteEntreprise},
    {"ModifierAPE", "ANumeroEntreprise"},
    {"ModifierProprietaire", "ANumeroEntreprise"},
    {"ModifierProprietaire", "ANumeroProprietaire", TL::CopieUtilisateur},
    {"ModifierProprietaireTableau", "ATableauEntreprise.Elements"},
    {"ModifierProprietaireTableau", "ANumeroProprietaire", TL::CopieUtilisateur},
    {"ModifierCiviliteResponsable", "ANumeroEntreprise"},
    {"ModifierCiviliteResponsable", "ANumeroCiviliteResponsable", TL::Civilite},
    {"ModifierNomResponsable", "ANumeroEntreprise"},
    {"ModifierPrenomsResponsable", "ANumeroEntreprise"},
    {"ModifierFonctionResponsable", "ANumeroEntreprise"},
    {"ModifierFonctionResponsable", "ANumeroFonctionResponsable", TL::FonctionDansEntreprise},
    {"ModifierEmailResponsable", "ANumeroEntreprise"},
    {"ModifierTelephoneFixeResponsable", "ANumeroEntreprise"},
    {"ModifierTelephonePortableIndicatifResponsable", "ANumeroEntreprise"},
    {"ModifierTelephonePortableNumeroResponsable", "ANumeroEntreprise"},
    {"ModifierFaxResponsable", "ANumeroEntreprise"},
};

// ANumeroCree is an output parameter, yet it is listed like the inputs, because it too carries a
// row number of this service's table.
constexpr LP LiaisonsActiviteEntreprise[] = {
    {"Ajouter", "ANumeroCree"},
    {"Modifier", "ANumeroActiviteEntreprise"},
    {"Supprimer", "ANumeroActiviteEntreprise"},
};

// Same three lines as for the activities, with this list's own parameter names, since the lookup
// key is the pair of method and parameter.
constexpr LP LiaisonsFonctionDansEntreprise[] = {
    {"Ajouter", "ANumeroCree"},
    {"Modifier", "ANumeroFonctionDansEntreprise"},
    {"Supprimer", "ANumeroFonctionDansEntreprise"},
};

// Here ANumeroEntreprise is a foreign number, so Creer and ModifierEntreprise give it
// TL::Entreprise, whereas the company table above leaves the same parameter name without a table.
// Creer has one line for the company it receives and one for the supervisor number it hands back.
constexpr LP LiaisonsMaitreDeStage[] = {
    {"Creer", "ANumeroEntreprise", TL::Entreprise},
    {"Creer", "ANumeroCree"},
    {"Supprimer", "ANumeroMaitreDeStage"},
    {"SupprimerTableau", "ATableauMaitresDeStage.Elements"},
    {"ModifierCivilite", "ANumeroMaitreDeStage"},
    {"ModifierCivilite", "ANumeroCivilite", TL::Civilite},
    {"ModifierNom", "ANumeroMaitreDeStage"},
    {"ModifierPrenoms", "ANumeroMaitreDeStage"},
    {"ModifierEmail", "ANumeroMaitreDeStage"},
    {"ModifierTelephoneFixe", "ANumeroMaitreDeStage"},
    {"ModifierTelephonePortableIndicatif", "ANumeroMaitreDeStage"},
    {"ModifierTelephonePortableNumero", "ANumeroMaitreDeStage"},
    {"ModifierFax", "ANumeroMaitreDeStage"},
    {"ModifierEntreprise", "ANumeroMaitreDeStage"},
    {"ModifierEntreprise", "ANumeroEntreprise", TL::Entreprise},
    {"ModifierFonction", "ANumeroMaitreDeStage"},
    {"ModifierFonction", "ANumeroFonction", TL::FonctionDansEntreprise},
    {"ModifierProprietaire", "ANumeroMaitreDeStage"},
    {"ModifierProprietaire", "ANumeroProprietaire", TL::CopieUtilisateur},
    {"ModifierProprietaireTableau", "ATableauMaitreDeStage.Elements"},
    {"ModifierProprietaireTableau", "ANumeroProprietaire", TL::CopieUtilisateur},
};

// Turns a refusal object into its exception and raises it. Being [[noreturn]], it lets callers use
// it as a dead end: ServiceEntrepriseRequis goes on to return its pointer knowing it is not null.
[[noreturn]] void LeverEntreprise(Ptr<IResultat> ARefus) { ARefus->CreerException()->Declencher(); }

// The service of interface I from the base's proxy list; a missing one is
// refused (TResultatBaseContexteIncorrect) rather than skipped.
template <class I>
Ptr<I> ServiceEntrepriseRequis(TListeProxiesServicesInvocables* AListe) {
  // A null proxy list is treated like a list without the service: both give an empty pointer and
  // end in the same refusal on the next line.
  Ptr<I> service = AListe ? AListe->GetService<I>() : Ptr<I>();
  if (!service) LeverEntreprise(Nouveau<TResultatBaseContexteIncorrect>());
  return service;
}

// A person of a company deleted (its row ANumero of ATable, the kind AGenre
// for letters and SMS, AFamilles for the families), in a transaction of
// AService's own: the sent letters and SMS forget it, its family
// assignments go, then the row (which the table may still refuse).
void SupprimerPersonneEntreprise(TServiceReferenceKS& AService, TXiClientServeur_* ATable, uint32_t ANumero,
                                 TypeGenreIndividu AGenre, TypeGenreFamilles AFamilles) {
  // The row must exist before anything else is looked up, so an unknown number is refused before a
  // transaction is opened or any letter, SMS or family is touched.
  ATable->ControlerArticleExiste(ANumero);
  TListeProxiesServicesInvocables* liste = AService.ListeProxies();
  // The three services are fetched before the transaction starts. If one is missing, the refusal
  // comes while nothing has been written yet.
  const Ptr<IServiceLettreEnvoyee> lettres = ServiceEntrepriseRequis<IServiceLettreEnvoyee>(liste);
  const Ptr<IServiceSMSEnvoye> sms = ServiceEntrepriseRequis<IServiceSMSEnvoye>(liste);
  const Ptr<IServiceFamille> familles = ServiceEntrepriseRequis<IServiceFamille>(liste);
  // Everything from here to Terminer forms one unit of work. An exception from any step skips
  // Terminer, so the transaction object is then destroyed without having been told to finish.
  TTransactionService transaction(AService);
  lettres->GererSuppressionCibleOuDestinataire(AGenre, ANumero);
  sms->GererSuppressionCibleOuDestinataire(AGenre, ANumero);
  // The family assignments are removed with the option that cancels on error, so this call is not
  // asked to carry on past a failure and leave some assignments behind.
  familles->EnleverSousFamillesAElementDuGenre(AFamilles, ANumero, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  // The check comes after the letters, SMS and families have been dealt with, so it judges the row
  // as it stands once those links are gone. Moving it above them would make it judge the row with
  // those links still in place.
  AService.VerifierArticleSupprimable(ATable, ANumero);
  ATable->SupprimerArticle(ANumero);
  transaction.Terminer(nullptr);
}

// A row of a list named ANom, from the table's defaults: its number.
template <class X>
uint32_t AjouterNomme(X& ATable, const QString& ANom) {
  // The row type is deduced from what Lire returns, with reference and const stripped. Lire(0)
  // sits inside decltype, so it is never executed and row 0 is never read. This is what lets one
  // template serve both the activities and the job functions, provided that their rows have a Nom
  // field.
  std::remove_cvref_t<decltype(ATable.Lire(0))> r;
  ATable.InitialiserNouvelArticle(r);
  r.Nom = ANom;
  return ATable.CreerArticle(r);
}

// Renames a row of a simple list. Permission to modify is checked before the row is read, and the
// full row is read before Nom is replaced, so its other fields are written back with the values
// they had.
template <class X>
void RenommerNomme(TServiceReferenceKS& AService, X& ATable, uint32_t ANumero, const QString& ANom) {
  AService.VerifierArticleModifiable(&ATable, ANumero);
  std::remove_cvref_t<decltype(ATable.Lire(0))> r;
  ATable.LireArticle(ANumero, r);
  r.Nom = ANom;
  ATable.ModifierArticle(ANumero, r);
}

// A row of a list deleted in a transaction of its own; a row another still
// names is refused by the deletability check (TResultatBaseArticleParDefaut).
void SupprimerNomme(TServiceReferenceKS& AService, TXiClientServeur_& ATable, uint32_t ANumero) {
  // The transaction is opened before the check so that the check and the deletion belong to the
  // same unit of work. A refusal leaves the function before both SupprimerArticle and Terminer.
  TTransactionService transaction(AService);
  AService.VerifierArticleSupprimable(&ATable, ANumero);
  ATable.SupprimerArticle(ANumero);
  transaction.Terminer(nullptr);
}

// Gives each service class a plain function with one common signature, whose address can be stored
// in the constant factory table. The class S must accept the proxy list, the network base and the
// KS base in that order, as the four constructors here do.
template <class S>
void FabriquerEntreprise(const TypeCreationServiceKS& ACreation) {
  Nouveau<S>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// === companies ===================================================================================

TServiceEntreprise::TServiceEntreprise(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                       TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiEntreprise(), IServiceEntreprise::IID,
                          LiaisonsEntreprise),
      FEntreprises(ABaseXiKS->XiEntreprise()) {}

// Returns the same table that the constructor passes to the base class, so the declared links and
// those in use cannot differ. The span points to a constant array with static storage and stays
// valid for the whole run of the program.
std::span<const TypeLiaisonParametre> TServiceEntreprise::LiaisonsDeclarees() { return LiaisonsEntreprise; }

// Read, change, write back, for fields that refer to no other table. The lambda receives a local
// copy, so nothing reaches the table until ModifierArticle, and an exception in between leaves the
// stored row as it was. The lambda should set only its own field, because the entire row is
// written.
template <class F>
void TServiceEntreprise::Ecrire(uint32_t ANumero, F&& AModifier) {
  TypeEntreprise r;
  FEntreprises->LireArticle(ANumero, r);
  AModifier(r);
  FEntreprises->ModifierArticle(ANumero, r);
}

// Variant of Ecrire for a field holding the number of a row in ATable. The company is read first,
// then the referenced row is checked, then the field is set: a refused reference stops the call
// before ModifierArticle. For example, giving activity 3 to company 12 reads company 12, checks
// row 3 among the activities, and only then writes company 12. ATable is taken as the common table
// base, so one template covers towns, countries, users and the rest.
template <class F>
void TServiceEntreprise::EcrireVerifie(uint32_t ANumero, TXiClientServeur_* ATable, uint32_t ANumeroLigne,
                                       F&& AModifier) {
  TypeEntreprise r;
  FEntreprises->LireArticle(ANumero, r);
  ATable->ControlerArticleExiste(ANumeroLigne, true);
  AModifier(r);
  FEntreprises->ModifierArticle(ANumero, r);
}

// The output number is zeroed before the creation is tried, so a caller that catches a refusal
// finds 0 and not a stale number from an earlier call.
void TServiceEntreprise::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ANumeroCree = AjouterNomme(*FEntreprises, ANom);
}

// The person in charge has no row of their own: their details are held in the company's row. That
// is why the company number is passed together with GI_ResponsableEntreprise, the pair under which
// letters and SMS are cleared. Failures travel as exceptions, so reaching the end returns null.
Ptr<IResultat> TServiceEntreprise::Supprimer(uint32_t ANumeroEntreprise) {
  SupprimerPersonneEntreprise(*this, FEntreprises, ANumeroEntreprise, TypeGenreIndividu::GI_ResponsableEntreprise,
                              TypeGenreFamilles::GF_Entreprises);
  return nullptr;
}

// Applies Supprimer to the listed numbers through the shared array helper, with AOption deciding
// how errors are handled. No transaction is requested for the array because each Supprimer already
// opens its own.
Ptr<IResultat> TServiceEntreprise::SupprimerTableau(std::span<const uint32_t> ATableauEntreprises,
                                                    TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  FEntreprises, ATableauEntreprises, AOption,
                                  [&](uint32_t n) -> Ptr<IResultat> { return Supprimer(n); });
}

void TServiceEntreprise::ModifierNom(uint32_t ANumeroEntreprise, const QString& ANom) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Nom = ANom; });
}
void TServiceEntreprise::ModifierAdresse1(uint32_t ANumeroEntreprise, const QString& AAdresse1) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Adresse.Adresse1 = AAdresse1; });
}
void TServiceEntreprise::ModifierAdresse2(uint32_t ANumeroEntreprise, const QString& AAdresse2) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Adresse.Adresse2 = AAdresse2; });
}
void TServiceEntreprise::ModifierAdresse3(uint32_t ANumeroEntreprise, const QString& AAdresse3) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Adresse.Adresse3 = AAdresse3; });
}
void TServiceEntreprise::ModifierAdresse4(uint32_t ANumeroEntreprise, const QString& AAdresse4) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Adresse.Adresse4 = AAdresse4; });
}
void TServiceEntreprise::ModifierCodePostal(uint32_t ANumeroEntreprise, const QString& ACodePostal) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Adresse.CodePostal = ACodePostal; });
}
// The town is stored as a row number of the place table, not as text. Town, country and province
// are checked and written separately: setting one does not fill in or adjust the other two.
void TServiceEntreprise::ModifierVille(uint32_t ANumeroEntreprise, const uint32_t& ANumeroVille) {
  EcrireVerifie(ANumeroEntreprise, BaseXiKS()->XiLieu(), ANumeroVille,
                [&](TypeEntreprise& r) { r.Adresse.Ville = ANumeroVille; });
}
void TServiceEntreprise::ModifierPays(uint32_t ANumeroEntreprise, const uint32_t& ANumeroPays) {
  EcrireVerifie(ANumeroEntreprise, BaseXiKS()->XiPays(), ANumeroPays,
                [&](TypeEntreprise& r) { r.Adresse.NumeroPays = ANumeroPays; });
}
void TServiceEntreprise::ModifierProvince(uint32_t ANumeroEntreprise, const uint32_t& ANumeroProvince) {
  EcrireVerifie(ANumeroEntreprise, BaseXiKS()->XiProvince(), ANumeroProvince,
                [&](TypeEntreprise& r) { r.Adresse.NumeroProvince = ANumeroProvince; });
}
void TServiceEntreprise::ModifierTelephoneFixe(uint32_t ANumeroEntreprise, const QString& ATelephoneFixe) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.TelephoneFixe = ATelephoneFixe; });
}
// The mobile number is kept in two parts, and each has its own method. Changing both takes two
// calls, hence two separate writes of the row.
void TServiceEntreprise::ModifierTelephonePortableIndicatif(uint32_t ANumeroEntreprise,
                                                            const QString& ATelephonePortableIndicatif) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.TelephonePortable.Indicatif = ATelephonePortableIndicatif; });
}
void TServiceEntreprise::ModifierTelephonePortableNumero(uint32_t ANumeroEntreprise,
                                                         const QString& ATelephonePortableNumero) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.TelephonePortable.Numero = ATelephonePortableNumero; });
}
void TServiceEntreprise::ModifierFax(uint32_t ANumeroEntreprise, const QString& AFax) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Fax = AFax; });
}
void TServiceEntreprise::ModifierActivite(uint32_t ANumeroEntreprise, const uint32_t& ANumeroActivite) {
  EcrireVerifie(ANumeroEntreprise, BaseXiKS()->XiActiviteEntreprise(), ANumeroActivite,
                [&](TypeEntreprise& r) { r.NumeroActiviteEntreprise = ANumeroActivite; });
}
void TServiceEntreprise::ModifierAPE(uint32_t ANumeroEntreprise, const QString& AAPE) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.APE = AAPE; });
}
// The owner is a row of the user copy table, so the number must exist there. The array version
// below relies on this method for the check, which is thus repeated for each company.
void TServiceEntreprise::ModifierProprietaire(uint32_t ANumeroEntreprise, uint32_t ANumeroProprietaire) {
  EcrireVerifie(ANumeroEntreprise, BaseXiKS()->XiCopieUtilisateur(), ANumeroProprietaire,
                [&](TypeEntreprise& r) { r.Proprietaire = ANumeroProprietaire; });
}

Ptr<IResultat> TServiceEntreprise::ModifierProprietaireTableau(std::span<const uint32_t> ATableauEntreprise,
                                                               uint32_t ANumeroProprietaire,
                                                               TypeOptionOperationTableau AOption) {
  // ModifierProprietaire returns nothing, while the helper expects a result for each element,
  // hence the explicit null. A refusal still gets out of the lambda as an exception.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  FEntreprises, ATableauEntreprise, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    ModifierProprietaire(n, ANumeroProprietaire);
                                    return nullptr;
                                  });
}

// This and the following methods write into the Responsable part of the company row, so
// ANumeroEntreprise is always the company's number and never that of a person.
void TServiceEntreprise::ModifierCiviliteResponsable(uint32_t ANumeroEntreprise,
                                                     const uint32_t& ANumeroCiviliteResponsable) {
  EcrireVerifie(ANumeroEntreprise, BaseXiKS()->XiCivilite(), ANumeroCiviliteResponsable,
                [&](TypeEntreprise& r) { r.Responsable.NumeroCivilite = ANumeroCiviliteResponsable; });
}
void TServiceEntreprise::ModifierNomResponsable(uint32_t ANumeroEntreprise, const QString& ANomResponsable) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Responsable.Nom = ANomResponsable; });
}
void TServiceEntreprise::ModifierPrenomsResponsable(uint32_t ANumeroEntreprise, const QString& APrenomsResponsable) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Responsable.Prenoms = APrenomsResponsable; });
}
void TServiceEntreprise::ModifierFonctionResponsable(uint32_t ANumeroEntreprise,
                                                     const uint32_t& ANumeroFonctionResponsable) {
  EcrireVerifie(ANumeroEntreprise, BaseXiKS()->XiFonctionDansEntreprise(), ANumeroFonctionResponsable,
                [&](TypeEntreprise& r) { r.Responsable.NumeroFonction = ANumeroFonctionResponsable; });
}
void TServiceEntreprise::ModifierEmailResponsable(uint32_t ANumeroEntreprise, const QString& AEmailResponsable) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Responsable.Email = AEmailResponsable; });
}
void TServiceEntreprise::ModifierTelephoneFixeResponsable(uint32_t ANumeroEntreprise,
                                                          const QString& ATelephoneFixeResponsable) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Responsable.TelephoneFixe = ATelephoneFixeResponsable; });
}
void TServiceEntreprise::ModifierTelephonePortableIndicatifResponsable(
    uint32_t ANumeroEntreprise, const QString& ATelephonePortableIndicatifResponsable) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) {
    r.Responsable.TelephonePortable.Indicatif = ATelephonePortableIndicatifResponsable;
  });
}
void TServiceEntreprise::ModifierTelephonePortableNumeroResponsable(uint32_t ANumeroEntreprise,
                                                                    const QString& ATelephonePortableNumeroResponsable) {
  Ecrire(ANumeroEntreprise,
         [&](TypeEntreprise& r) { r.Responsable.TelephonePortable.Numero = ATelephonePortableNumeroResponsable; });
}
void TServiceEntreprise::ModifierFaxResponsable(uint32_t ANumeroEntreprise, const QString& AFaxResponsable) {
  Ecrire(ANumeroEntreprise, [&](TypeEntreprise& r) { r.Responsable.Fax = AFaxResponsable; });
}

// === activities and job functions ================================================================

TServiceActiviteEntreprise::TServiceActiviteEntreprise(TListeProxiesServicesInvocables* AListeProxies,
                                                       TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiActiviteEntreprise(),
                          IServiceActiviteEntreprise::IID, LiaisonsActiviteEntreprise),
      FTable(ABaseXiKS->XiActiviteEntreprise()) {}

std::span<const TypeLiaisonParametre> TServiceActiviteEntreprise::LiaisonsDeclarees() {
  return LiaisonsActiviteEntreprise;
}

// As for companies, the number is reset first so that a failed creation leaves 0 behind.
void TServiceActiviteEntreprise::Ajouter(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ANumeroCree = AjouterNomme(*FTable, ANom);
}

void TServiceActiviteEntreprise::Modifier(uint32_t ANumeroActiviteEntreprise, const QString& ANom) {
  RenommerNomme(*this, *FTable, ANumeroActiviteEntreprise, ANom);
}

// Companies refer to an activity through NumeroActiviteEntreprise. No company is updated here: an
// activity still in use is left to the check in SupprimerNomme, which stops the deletion.
void TServiceActiviteEntreprise::Supprimer(uint32_t ANumeroActiviteEntreprise) {
  SupprimerNomme(*this, *FTable, ANumeroActiviteEntreprise);
}

TServiceFonctionDansEntreprise::TServiceFonctionDansEntreprise(TListeProxiesServicesInvocables* AListeProxies,
                                                               TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiFonctionDansEntreprise(),
                          IServiceFonctionDansEntreprise::IID, LiaisonsFonctionDansEntreprise),
      FTable(ABaseXiKS->XiFonctionDansEntreprise()) {}

std::span<const TypeLiaisonParametre> TServiceFonctionDansEntreprise::LiaisonsDeclarees() {
  return LiaisonsFonctionDansEntreprise;
}

void TServiceFonctionDansEntreprise::Ajouter(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ANumeroCree = AjouterNomme(*FTable, ANom);
}

void TServiceFonctionDansEntreprise::Modifier(uint32_t ANumeroFonctionDansEntreprise, const QString& ANom) {
  RenommerNomme(*this, *FTable, ANumeroFonctionDansEntreprise, ANom);
}

// A job function can be named from two places, the person in charge of a company and a supervisor,
// since both ModifierFonctionResponsable and ModifierFonction draw on this list.
void TServiceFonctionDansEntreprise::Supprimer(uint32_t ANumeroFonctionDansEntreprise) {
  SupprimerNomme(*this, *FTable, ANumeroFonctionDansEntreprise);
}

// === supervisors =================================================================================

TServiceMaitreDeStage::TServiceMaitreDeStage(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                             TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiMaitreDeStage(),
                          IServiceMaitreDeStage::IID, LiaisonsMaitreDeStage),
      FMaitres(ABaseXiKS->XiMaitreDeStage()) {}

std::span<const TypeLiaisonParametre> TServiceMaitreDeStage::LiaisonsDeclarees() { return LiaisonsMaitreDeStage; }

// Same read, change and write cycle as for companies, on the supervisor's row. It is defined in
// this source file as a template, so it can be instantiated only by the methods here.
template <class F>
void TServiceMaitreDeStage::Ecrire(uint32_t ANumero, F&& AModifier) {
  TypeMaitreDeStage r;
  FMaitres->LireArticle(ANumero, r);
  AModifier(r);
  FMaitres->ModifierArticle(ANumero, r);
}

// The order matters as it does for companies: the referenced row is checked before the lambda
// runs, so a bad number never reaches ModifierArticle.
template <class F>
void TServiceMaitreDeStage::EcrireVerifie(uint32_t ANumero, TXiClientServeur_* ATable, uint32_t ANumeroLigne,
                                          F&& AModifier) {
  TypeMaitreDeStage r;
  FMaitres->LireArticle(ANumero, r);
  ATable->ControlerArticleExiste(ANumeroLigne, true);
  AModifier(r);
  FMaitres->ModifierArticle(ANumero, r);
}

// Starts from the table's default row, then sets name, first names and company before a single
// CreerArticle. The supervisor is thus created already attached to its company, not created first
// and moved later through ModifierEntreprise, which has rules of its own.
void TServiceMaitreDeStage::Creer(const QString& ANom, const QString& APrenoms, uint32_t ANumeroEntreprise,
                                  uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TypeMaitreDeStage r;
  FMaitres->InitialiserNouvelArticle(r);
  r.Nom = ANom;
  r.Prenoms = APrenoms;
  r.NumeroEntreprise = ANumeroEntreprise;
  ANumeroCree = FMaitres->CreerArticle(r);
}

// Unlike the person in charge of a company, a supervisor has a row of their own, so the number
// passed here is theirs, with the matching kinds for letters, SMS and families.
Ptr<IResultat> TServiceMaitreDeStage::Supprimer(uint32_t ANumeroMaitreDeStage) {
  SupprimerPersonneEntreprise(*this, FMaitres, ANumeroMaitreDeStage, TypeGenreIndividu::GI_MaitreDeStage,
                              TypeGenreFamilles::GF_MaitresDeStage);
  return nullptr;
}

Ptr<IResultat> TServiceMaitreDeStage::SupprimerTableau(std::span<const uint32_t> ATableauMaitresDeStage,
                                                       TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FMaitres,
                                  ATableauMaitresDeStage, AOption,
                                  [&](uint32_t n) -> Ptr<IResultat> { return Supprimer(n); });
}

void TServiceMaitreDeStage::ModifierCivilite(uint32_t ANumeroMaitreDeStage, const uint32_t& ANumeroCivilite) {
  EcrireVerifie(ANumeroMaitreDeStage, BaseXiKS()->XiCivilite(), ANumeroCivilite,
                [&](TypeMaitreDeStage& r) { r.NumeroCivilite = ANumeroCivilite; });
}
void TServiceMaitreDeStage::ModifierNom(uint32_t ANumeroMaitreDeStage, const QString& ANom) {
  Ecrire(ANumeroMaitreDeStage, [&](TypeMaitreDeStage& r) { r.Nom = ANom; });
}
void TServiceMaitreDeStage::ModifierPrenoms(uint32_t ANumeroMaitreDeStage, const QString& APrenoms) {
  Ecrire(ANumeroMaitreDeStage, [&](TypeMaitreDeStage& r) { r.Prenoms = APrenoms; });
}
void TServiceMaitreDeStage::ModifierEmail(uint32_t ANumeroMaitreDeStage, const QString& AEmail) {
  Ecrire(ANumeroMaitreDeStage, [&](TypeMaitreDeStage& r) { r.Email = AEmail; });
}
void TServiceMaitreDeStage::ModifierTelephoneFixe(uint32_t ANumeroMaitreDeStage, const QString& ATelephoneFixe) {
  Ecrire(ANumeroMaitreDeStage, [&](TypeMaitreDeStage& r) { r.TelephoneFixe = ATelephoneFixe; });
}
void TServiceMaitreDeStage::ModifierTelephonePortableIndicatif(uint32_t ANumeroMaitreDeStage,
                                                               const QString& ATelephonePortableIndicatif) {
  Ecrire(ANumeroMaitreDeStage,
         [&](TypeMaitreDeStage& r) { r.TelephonePortable.Indicatif = ATelephonePortableIndicatif; });
}
void TServiceMaitreDeStage::ModifierTelephonePortableNumero(uint32_t ANumeroMaitreDeStage,
                                                            const QString& ATelephonePortableNumero) {
  Ecrire(ANumeroMaitreDeStage, [&](TypeMaitreDeStage& r) { r.TelephonePortable.Numero = ATelephonePortableNumero; });
}
void TServiceMaitreDeStage::ModifierFax(uint32_t ANumeroMaitreDeStage, const QString& AFax) {
  Ecrire(ANumeroMaitreDeStage, [&](TypeMaitreDeStage& r) { r.Fax = AFax; });
}

// Does not use EcrireVerifie, because the row's current company is needed to tell whether this is
// a real move, and the internships must be examined before the write. Passing the company already
// recorded skips that examination and simply writes the row back.
void TServiceMaitreDeStage::ModifierEntreprise(uint32_t ANumeroMaitreDeStage, const uint32_t& ANumeroEntreprise) {
  TypeMaitreDeStage r;
  FMaitres->LireArticle(ANumeroMaitreDeStage, r);
  BaseXiKS()->XiEntreprise()->ControlerArticleExiste(ANumeroEntreprise, true);
  // An internship that names this supervisor keeps a supervisor of its own company.
  if (ANumeroEntreprise != r.NumeroEntreprise) {
    TXiStage& stages = *BaseXiKS()->XiStage();
    for (const uint32_t stage : stages.IdentsParMaitreDeStage(ANumeroMaitreDeStage)) {
      const uint32_t entreprise = stages.Lire(stage).NumeroEntreprise;
      // An internship with no company (0) does not block the move, nor does one already at the new
      // company. Example: a supervisor goes from company 5 to 8. Internships at 0 and 8 pass, but
      // one still at 5 raises the refusal. Moving to 0 is blocked by any internship of theirs that
      // has a company.
      if (entreprise != 0 && entreprise != ANumeroEntreprise)
        LeverEntreprise(Nouveau<TResultatBaseMaitreDeStageAutreEntreprise>());
    }
  }
  // Reached only when no internship objected. The copy read at the start is still unchanged up to
  // here, so a refusal in the loop leaves the supervisor in the former company.
  r.NumeroEntreprise = ANumeroEntreprise;
  FMaitres->ModifierArticle(ANumeroMaitreDeStage, r);
}

void TServiceMaitreDeStage::ModifierFonction(uint32_t ANumeroMaitreDeStage, const uint32_t& ANumeroFonction) {
  EcrireVerifie(ANumeroMaitreDeStage, BaseXiKS()->XiFonctionDansEntreprise(), ANumeroFonction,
                [&](TypeMaitreDeStage& r) { r.NumeroFonction = ANumeroFonction; });
}
void TServiceMaitreDeStage::ModifierProprietaire(uint32_t ANumeroMaitreDeStage, uint32_t ANumeroProprietaire) {
  EcrireVerifie(ANumeroMaitreDeStage, BaseXiKS()->XiCopieUtilisateur(), ANumeroProprietaire,
                [&](TypeMaitreDeStage& r) { r.Proprietaire = ANumeroProprietaire; });
}

// Works through ModifierProprietaire for each supervisor, so the owner's existence is checked
// again on every element, and an empty array never has it checked by this lambda.
Ptr<IResultat> TServiceMaitreDeStage::ModifierProprietaireTableau(std::span<const uint32_t> ATableauMaitreDeStage,
                                                                  uint32_t ANumeroProprietaire,
                                                                  TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FMaitres,
                                  ATableauMaitreDeStage, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    ModifierProprietaire(n, ANumeroProprietaire);
                                    return nullptr;
                                  });
}

// === registration ================================================================================

namespace {

// Pairs a class name with the function that builds it. The name is the key used both to register
// the factory and to withdraw it.
struct TypeFabriqueEntreprise {
  const char* Classe;
  TFabriqueServiceKS Fabrique;
};
// Registration and withdrawal both walk this table, so a service added here is covered by both
// without further change. Taking each address also makes the compiler instantiate
// FabriquerEntreprise for that class.
constexpr TypeFabriqueEntreprise FabriquesEntreprise[] = {
    {"TServiceEntreprise", &FabriquerEntreprise<TServiceEntreprise>},
    {"TServiceActiviteEntreprise", &FabriquerEntreprise<TServiceActiviteEntreprise>},
    {"TServiceFonctionDansEntreprise", &FabriquerEntreprise<TServiceFonctionDansEntreprise>},
    {"TServiceMaitreDeStage", &FabriquerEntreprise<TServiceMaitreDeStage>},
};

}  // namespace

void EnregistrerServicesEntreprise() {
  for (const TypeFabriqueEntreprise& f : FabriquesEntreprise) EnregistrerFabriqueServiceKS(f.Classe, f.Fabrique);
}

// Undoes EnregistrerServicesEntreprise by class name alone; the function pointers are not needed
// to find the entries.
void RetirerServicesEntreprise() {
  for (const TypeFabriqueEntreprise& f : FabriquesEntreprise) RetirerFabriqueServiceKS(f.Classe);
}

KS_CLASSE_DEFINIE(TServiceEntreprise)
KS_CLASSE_DEFINIE(TServiceActiviteEntreprise)
KS_CLASSE_DEFINIE(TServiceFonctionDansEntreprise)
KS_CLASSE_DEFINIE(TServiceMaitreDeStage)

}  // namespace ks
