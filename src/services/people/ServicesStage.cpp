/*
 * Creates, changes and deletes internship rows with their periods, benefit links and documents,
 * and gives clients a document's bytes back. Single operations check their input, then write, and
 * report refusals by raising exceptions; the bulk forms hand the matching single operation, as a
 * lambda, to ExecuterOperationTableau. Where several rows or a file change together, a
 * TTransactionService is opened after the checks and Terminer is the last step on it, so an
 * exception leaves before that call. The two services meet in the deletion of an internship, which
 * reaches the documents' service through the proxy list. Both classes are built by makers
 * registered under their class names, and each keeps a pointer to its own table from the base.
 */
#include "services/people/ServicesStage.h"

#include <type_traits>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_FichierExterne.h"
#include "model/objets/FluxSerialisable.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Stage.h"

namespace ks {

namespace {

using LP = TypeLiaisonParametre;
using TL = TypeTableLiaison;

// Each row ties a method's parameter, by name, to the table its number refers to; a row of two
// entries leaves the table at the default of TypeLiaisonParametre. The names are plain text, so
// the compiler does not notice when a method or parameter is renamed: keep them equal to the
// signatures. ".Elements" follows the name of an array parameter, while ANumerosEntreprise, in
// spite of its plural, is a single number and goes without it.
constexpr LP LiaisonsStage[] = {
    {"CreerStage", "ANumeroEtudiant", TL::Eleve},
    {"CreerStage", "ANumeroEntreprise", TL::Entreprise},
    {"CreerStage", "ANumeroMaitreDeStage", TL::MaitreDeStage},
    {"CreerStage", "ANumeroCree"},
    {"CreerStageEtudiant", "ANumeroEtudiant", TL::Eleve},
    {"CreerStageEtudiant", "ANumeroCree"},
    {"CreerStageEtudiantEntreprise", "ANumeroEtudiant", TL::Eleve},
    {"CreerStageEtudiantEntreprise", "ANumeroEntreprise", TL::Entreprise},
    {"CreerStageEtudiantEntreprise", "ANumeroCree"},
    {"Supprimer", "ANumeroStage"},
    {"SupprimerTableau", "ANumerosStage.Elements"},
    {"ModifierEtudiant", "ANumeroStage"},
    {"ModifierEtudiant", "ANumeroEtudiant", TL::Eleve},
    {"ModifierDates", "ANumeroStage"},
    {"ModifierDatesTableau", "ANumerosStage.Elements"},
    {"ModifierEntreprise", "ANumeroStage"},
    {"ModifierEntreprise", "ANumeroEntreprise", TL::Entreprise},
    {"ModifierEntrepriseTableau", "ANumerosStage.Elements"},
    {"ModifierEntrepriseTableau", "ANumerosEntreprise", TL::Entreprise},
    {"ModifierMaitreDeStage", "ANumeroStage"},
    {"ModifierMaitreDeStage", "ANumeroMaitreDeStage", TL::MaitreDeStage},
    {"ModifierMaitreDeStageTableau", "ANumerosStage.Elements"},
    {"ModifierMaitreDeStageTableau", "ANumeroMaitreDeStage", TL::MaitreDeStage},
    {"ModifierSujet", "ANumeroStage"},
    {"ModifierEnseignantResponsable", "ANumeroStage"},
    {"ModifierEnseignantResponsable", "ANumeroEnseignant", TL::Ressource},
    {"ModifierEnseignantResponsableTableau", "ANumerosStage.Elements"},
    {"ModifierEnseignantResponsableTableau", "ANumeroEnseignant", TL::Ressource},
    {"ModifierEnseignantTuteur", "ANumeroStage"},
    {"ModifierEnseignantTuteur", "ANumeroEnseignant", TL::Ressource},
    {"ModifierEnseignantTuteurTableau", "ANumerosStage.Elements"},
    {"ModifierEnseignantTuteurTableau", "ANumeroEnseignant", TL::Ressource},
    {"ModifierRemuneration", "ANumeroStage"},
    {"ModifierRemunerationTableau", "ANumerosStage.Elements"},
    {"ModifierDevise", "ANumeroStage"},
    {"ModifierDeviseTableau", "ANumerosStage.Elements"},
    {"ModifierAvantagesEnNature", "ANumeroStage"},
    {"ModifierAvantagesEnNature", "AAvantagesAjoutes.Elements", TL::AvantageEnNature},
    {"ModifierAvantagesEnNature", "AAvantagesSupprimes.Elements", TL::AvantageEnNature},
    {"ModifierAvantagesEnNatureTableau", "ANumerosStage.Elements"},
    {"ModifierAvantagesEnNatureTableau", "AAvantagesAjoutes.Elements", TL::AvantageEnNature},
    {"ModifierAvantagesEnNatureTableau", "AAvantagesSupprimes.Elements", TL::AvantageEnNature},
};

// RecupererDocumentDeStageClient has no row here because it belongs to the other interface;
// DeclarerProxies binds its number by hand.
constexpr LP LiaisonsDocumentDeStage[] = {
    {"Creer", "ANumeroStage", TL::Stage},
    {"Creer", "ANumeroCree"},
    {"Modifier", "ANumeroDocumentDeStage"},
    {"ModifierNom", "ANumeroDocumentDeStage"},
    {"SupprimerTableau", "ATableauDocumentsDeStage.Elements"},
};

// Turns a result object into the exception it describes and raises it. Declencher has to throw:
// returning from a [[noreturn]] function is undefined behaviour, and callers rely on nothing after
// the call being run.
[[noreturn]] void LeverStage(Ptr<IResultat> ARefus) { ARefus->CreerException()->Declencher(); }

// The service of interface I from the base's proxy list; a missing one is
// refused (TResultatBaseContexteIncorrect) rather than skipped.
template <class I>
Ptr<I> ServiceStageRequis(TListeProxiesServicesInvocables* AListe) {
  // The list is tested for null and for the interface before GetService is asked, so a null list
  // and an unregistered interface both end in the same refusal below. A caller therefore never
  // receives an empty pointer.
  Ptr<I> service = AListe && AListe->ProxyRecense(I::IID) ? AListe->GetService<I>() : Ptr<I>();
  if (!service) LeverStage(Nouveau<TResultatBaseContexteIncorrect>());
  return service;
}

// One maker serves both classes because their constructors take the same three arguments; a
// service with another constructor needs its own.
template <class S>
void FabriquerStage(const TypeCreationServiceKS& ACreation) {
  // The pointer that Nouveau returns is dropped, so the maker itself keeps no hold on the service
  // it builds.
  Nouveau<S>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// === internships =================================================================================

TServiceStage::TServiceStage(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiStage(), IServiceStage::IID, LiaisonsStage),
      FStages(ABaseXiKS->XiStage()) {}

// Static, so the bindings can be read without an instance; the constructor passes the same array
// to the base class. The span stays valid because the array has static storage.
std::span<const TypeLiaisonParametre> TServiceStage::LiaisonsDeclarees() { return LiaisonsStage; }

// Compares the supervisor's company with the one given. If supervisor 7 belongs to company 3, the
// pair (7, 3) passes and (7, 4) raises, while (7, 0) and (0, 4) return at once without reading
// anything. Creer and both Modifier methods call it after checking the new number, so Lire is
// given a supervisor known to exist.
void TServiceStage::ControlerMaitreDeLEntreprise(uint32_t AMaitre, uint32_t AEntreprise) {
  if (AMaitre == 0 || AEntreprise == 0) return;
  if (BaseXiKS()->XiMaitreDeStage()->Lire(AMaitre).NumeroEntreprise != AEntreprise)
    LeverStage(Nouveau<TResultatBaseMaitreDeStageAutreEntreprise>());
}

// Common path of the three creation methods. Everything is prepared in the local record r and
// CreerArticle is the single write, at the end, so a refusal leaves no row behind and no
// transaction is opened here.
uint32_t TServiceStage::Creer(uint32_t AEtudiant, uint32_t AEntreprise, uint32_t AMaitre) {
  TBaseXiKS& base = *BaseXiKS();
  TypeStage r;
  FStages->InitialiserNouvelArticle(r);
  // The student is mandatory: without the extra true that the next two checks pass, 0 is refused.
  // Company and supervisor may be 0, which CreerStageEtudiant relies on.
  base.XiEleve()->ControlerArticleExiste(AEtudiant);
  base.XiEntreprise()->ControlerArticleExiste(AEntreprise, true);
  base.XiMaitreDeStage()->ControlerArticleExiste(AMaitre, true);
  ControlerMaitreDeLEntreprise(AMaitre, AEntreprise);
  // Set after InitialiserNouvelArticle so that these values stand over whatever the initialisation
  // put in the record.
  r.NumeroEtudiant = AEtudiant;
  r.NumeroEntreprise = AEntreprise;
  r.NumeroMaitreDeStage = AMaitre;
  return FStages->CreerArticle(r);
}

void TServiceStage::CreerStage(const uint32_t& ANumeroEtudiant, const uint32_t& ANumeroEntreprise,
                               const uint32_t& ANumeroMaitreDeStage, uint32_t& ANumeroCree) {
  // Cleared first so that the caller reads 0, not a stale number, when Creer raises. The inputs
  // are references read after this line, so ANumeroCree must be a variable distinct from them.
  ANumeroCree = 0;
  ANumeroCree = Creer(ANumeroEtudiant, ANumeroEntreprise, ANumeroMaitreDeStage);
}

void TServiceStage::CreerStageEtudiant(const uint32_t& ANumeroEtudiant, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // With both company and supervisor at 0, the company comparison has nothing to do and only the
  // student's existence can be refused before the write.
  ANumeroCree = Creer(ANumeroEtudiant, 0, 0);
}

void TServiceStage::CreerStageEtudiantEntreprise(const uint32_t& ANumeroEtudiant, const uint32_t& ANumeroEntreprise,
                                                 uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  ANumeroCree = Creer(ANumeroEtudiant, ANumeroEntreprise, 0);
}

// Removes what depends on the internship first and its own row last. Existence and the
// availability of the documents' service are settled before the transaction opens, so those
// refusals have nothing to undo.
void TServiceStage::Supprimer(uint32_t ANumeroStage) {
  FStages->ControlerArticleExiste(ANumeroStage);
  TBaseXiKS& base = *BaseXiKS();
  TXiDatesDeStage& dates = *base.XiDatesDeStage();
  TXiRelationStageAvantageEnNature& liens = *base.XiRelationStageAvantageEnNature();
  // Taken once and used twice: to decide whether the documents' service is needed at all, and as
  // the list to delete. An internship without documents can thus be deleted even when that service
  // is not registered.
  const TCardinalDynArray documents = base.XiDocumentDeStage()->IdentsParStage(ANumeroStage);
  // The documents' service before anything changes: without it no file would go.
  const Ptr<IServiceDocumentDeStage> serviceDocuments =
      documents.empty() ? Ptr<IServiceDocumentDeStage>() : ServiceStageRequis<IServiceDocumentDeStage>(ListeProxies());
  TTransactionService transaction(*this);
  // The list of numbers is asked for once, before the first deletion, and each row is verified
  // just before it goes. A row that may not be deleted raises and abandons the whole deletion,
  // earlier rows included.
  for (const uint32_t d : dates.IdentsParStage(ANumeroStage)) {
    VerifierArticleSupprimable(&dates, d);
    dates.SupprimerArticle(d);
  }
  for (const uint32_t l : liens.IdentsParStage(ANumeroStage)) {
    VerifierArticleSupprimable(&liens, l);
    liens.SupprimerArticle(l);
  }
  if (serviceDocuments) {
    // The bulk call can report failure through its returned result instead of an exception.
    // Without the test below, such a failure would go unnoticed and the internship would be
    // removed while documents remained; raising it stops the method before Terminer. A null result
    // means success.
    const Ptr<IResultat> r =
        serviceDocuments->SupprimerTableau(documents, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    if (r && r->EstErreur()) LeverStage(r);
  }
  // Verified only now, so that the test sees the row without its periods, links and documents.
  VerifierArticleSupprimable(FStages, ANumeroStage);
  FStages->SupprimerArticle(ANumeroStage);
  transaction.Terminer(nullptr);
}

// Supprimer opens its own transaction for each internship, hence Aucune here. The lambda returns
// null for success and lets refusals travel as exceptions to the bulk frame. It does not go
// through Tableau, which announces a Modification.
Ptr<IResultat> TServiceStage::SupprimerTableau(std::span<const uint32_t> ANumerosStage,
                                               TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FStages,
                                  ANumerosStage, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    Supprimer(n);
                                    return nullptr;
                                  });
}

// Read, change in memory, write back. AModifier may raise: ModifierArticle is then not reached and
// the stored row keeps its former values, which is why callers put their reference checks inside
// the lambda. AModifiable is true for the teachers, the pay and the currency, and false for the
// student, company, supervisor and subject.
template <class F>
void TServiceStage::Ecrire(uint32_t ANumero, bool AModifiable, F&& AModifier) {
  if (AModifiable) VerifierArticleModifiable(FStages, ANumero);
  TypeStage r;
  FStages->LireArticle(ANumero, r);
  AModifier(r);
  FStages->ModifierArticle(ANumero, r);
}

// Lets steps of both return styles share one frame. No transaction is requested from it, as the
// steps that need one open their own.
template <class F>
Ptr<IResultat> TServiceStage::Tableau(std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption,
                                      F&& AEtape) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FStages,
                                  ANumeros, AOption, [&](uint32_t n) -> Ptr<IResultat> {
                                    // Decided at compile time from the step's return type.
                                    // ModifierDates returns void, so its step is run and null is
                                    // returned as success; ModifierDevise returns a result, which
                                    // is passed on unchanged. With a plain if, the void case would
                                    // not compile, since both branches would be instantiated.
                                    if constexpr (std::is_same_v<decltype(AEtape(n)), void>) {
                                      AEtape(n);
                                      return nullptr;
                                    } else {
                                      return AEtape(n);
                                    }
                                  });
}

// As at creation, 0 is not accepted: an internship can change student but cannot lose one.
void TServiceStage::ModifierEtudiant(uint32_t ANumeroStage, const uint32_t& ANumeroEtudiant) {
  Ecrire(ANumeroStage, false, [&](TypeStage& r) {
    BaseXiKS()->XiEleve()->ControlerArticleExiste(ANumeroEtudiant);
    r.NumeroEtudiant = ANumeroEtudiant;
  });
}

// Replaces the whole set of periods rather than merging: an empty ADates leaves the internship
// with none. The test uses <=, so a period from 10.0 to 10.0 passes and one from 10.5 to 10.0 is
// refused. Writing it as a negated <= also catches NaN, for which every ordered comparison is
// false.
void TServiceStage::ModifierDates(uint32_t ANumeroStage, const TIntervalDatetimeDynArray& ADates) {
  VerifierArticleModifiable(FStages, ANumeroStage);
  // Every period checked before the former ones go (a date that is no number fails the test too).
  for (const TypeIntervalDateTime& periode : ADates)
    if (!(double(periode.DateDebut) <= double(periode.DateFin)))
      LeverStage(Nouveau<TResultatBasePeriodeDeStageInversee>());
  TXiDatesDeStage& dates = *BaseXiKS()->XiDatesDeStage();
  TTransactionService transaction(*this);
  // The former rows go before the new ones are created. In the other order, IdentsParStage would
  // list the new rows as well and they would be deleted with the old.
  for (const uint32_t d : dates.IdentsParStage(ANumeroStage)) dates.SupprimerArticle(d);
  for (const TypeIntervalDateTime& periode : ADates) {
    // A fresh record for each period, so nothing carries over from the previous turn.
    TypeDatesDeStage r;
    dates.InitialiserNouvelArticle(r);
    r.NumeroStage = ANumeroStage;
    r.DateDebut = periode.DateDebut;
    r.DateFin = periode.DateFin;
    dates.CreerArticle(r);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceStage::ModifierDatesTableau(std::span<const uint32_t> ANumerosStage,
                                                   const TIntervalDatetimeDynArray& ADates,
                                                   TypeOptionOperationTableau AOption) {
  // Each internship gets its own rows for the same periods. As ModifierDates opens a transaction
  // per element, the replacement is complete or absent for each one.
  return Tableau(ANumerosStage, AOption, [&](uint32_t n) { ModifierDates(n, ADates); });
}

void TServiceStage::ModifierEntreprise(uint32_t ANumeroStage, const uint32_t& ANumeroEntreprise) {
  Ecrire(ANumeroStage, false, [&](TypeStage& r) {
    BaseXiKS()->XiEntreprise()->ControlerArticleExiste(ANumeroEntreprise, true);
    // Compares the supervisor already stored with the new company. Take an internship at company 3
    // with supervisor 7 of that company, to be moved to company 4 with supervisor 9 of company 4:
    // setting company 4 first is refused because of 7, and setting supervisor 9 first is refused
    // because of 3. The change has to pass through 0: supervisor 0, company 4, then supervisor 9.
    ControlerMaitreDeLEntreprise(r.NumeroMaitreDeStage, ANumeroEntreprise);
    r.NumeroEntreprise = ANumeroEntreprise;
  });
}

Ptr<IResultat> TServiceStage::ModifierEntrepriseTableau(std::span<const uint32_t> ANumerosStage,
                                                        const uint32_t& ANumerosEntreprise,
                                                        TypeOptionOperationTableau AOption) {
  return Tableau(ANumerosStage, AOption, [&](uint32_t n) { ModifierEntreprise(n, ANumerosEntreprise); });
}

void TServiceStage::ModifierMaitreDeStage(uint32_t ANumeroStage, const uint32_t& ANumeroMaitreDeStage) {
  Ecrire(ANumeroStage, false, [&](TypeStage& r) {
    BaseXiKS()->XiMaitreDeStage()->ControlerArticleExiste(ANumeroMaitreDeStage, true);
    // The mirror of the check in ModifierEntreprise: the new supervisor against the stored
    // company. Supervisor 0 always passes it, as does an internship without a company.
    ControlerMaitreDeLEntreprise(ANumeroMaitreDeStage, r.NumeroEntreprise);
    r.NumeroMaitreDeStage = ANumeroMaitreDeStage;
  });
}

Ptr<IResultat> TServiceStage::ModifierMaitreDeStageTableau(std::span<const uint32_t> ANumerosStage,
                                                           const uint32_t& ANumeroMaitreDeStage,
                                                           TypeOptionOperationTableau AOption) {
  return Tableau(ANumerosStage, AOption, [&](uint32_t n) { ModifierMaitreDeStage(n, ANumeroMaitreDeStage); });
}

// The text is stored as given, with no check in this method, and it has no bulk form.
void TServiceStage::ModifierSujet(uint32_t ANumeroStage, const QString& ASujet) {
  Ecrire(ANumeroStage, false, [&](TypeStage& r) { r.Sujet = ASujet; });
}

// The teacher's number is not checked here, unlike the student's or company's; the modifiability
// of the internship is. The result is always null, because refusals leave as exceptions; the
// return type lets Tableau pass it straight on.
Ptr<IResultat> TServiceStage::ModifierEnseignantResponsable(uint32_t ANumeroStage, const uint32_t& ANumeroEnseignant) {
  Ecrire(ANumeroStage, true, [&](TypeStage& r) { r.NumeroEnseignantResponsable = ANumeroEnseignant; });
  return nullptr;
}

Ptr<IResultat> TServiceStage::ModifierEnseignantResponsableTableau(std::span<const uint32_t> ANumerosStage,
                                                                   const uint32_t& ANumeroEnseignant,
                                                                   TypeOptionOperationTableau AOption) {
  return Tableau(ANumerosStage, AOption,
                 [&](uint32_t n) { return ModifierEnseignantResponsable(n, ANumeroEnseignant); });
}

// Same path as the responsible teacher but another field; the two are independent, and the same
// teacher may be written in both.
Ptr<IResultat> TServiceStage::ModifierEnseignantTuteur(uint32_t ANumeroStage, const uint32_t& ANumeroEnseignant) {
  Ecrire(ANumeroStage, true, [&](TypeStage& r) { r.NumeroEnseignantTuteur = ANumeroEnseignant; });
  return nullptr;
}

Ptr<IResultat> TServiceStage::ModifierEnseignantTuteurTableau(std::span<const uint32_t> ANumerosStage,
                                                              const uint32_t& ANumeroEnseignant,
                                                              TypeOptionOperationTableau AOption) {
  return Tableau(ANumerosStage, AOption, [&](uint32_t n) { return ModifierEnseignantTuteur(n, ANumeroEnseignant); });
}

// The amount is stored as received, without a range test in this method, and the currency is left
// as it was.
Ptr<IResultat> TServiceStage::ModifierRemuneration(const uint32_t& ANumeroStage, const double& ARemuneration) {
  Ecrire(ANumeroStage, true, [&](TypeStage& r) { r.RemunerationMensuelle = ARemuneration; });
  return nullptr;
}

Ptr<IResultat> TServiceStage::ModifierRemunerationTableau(std::span<const uint32_t> ANumerosStage,
                                                          const double& ARemuneration,
                                                          TypeOptionOperationTableau AOption) {
  return Tableau(ANumerosStage, AOption, [&](uint32_t n) { return ModifierRemuneration(n, ARemuneration); });
}

// Only the currency changes; the amount is not converted. A pay of 600 stays 600 under the new
// currency, so a caller that wants another figure must also call ModifierRemuneration.
Ptr<IResultat> TServiceStage::ModifierDevise(const uint32_t& ANumeroStage, const TypeDevise& ADevise) {
  Ecrire(ANumeroStage, true, [&](TypeStage& r) { r.Devise = ADevise; });
  return nullptr;
}

Ptr<IResultat> TServiceStage::ModifierDeviseTableau(std::span<const uint32_t> ANumerosStage, const TypeDevise& ADevise,
                                                    TypeOptionOperationTableau AOption) {
  return Tableau(ANumerosStage, AOption, [&](uint32_t n) { return ModifierDevise(n, ADevise); });
}

// Applies removals, then additions, so a benefit present in both lists ends up linked. With links
// {1, 2}, additions {2, 3} and removals {1, 2}, both links go, then 2 and 3 are created, leaving
// {2, 3}.
Ptr<IResultat> TServiceStage::ModifierAvantagesEnNature(const uint32_t& ANumeroStage,
                                                        std::span<const uint32_t> AAvantagesAjoutes,
                                                        std::span<const uint32_t> AAvantagesSupprimes) {
  VerifierArticleModifiable(FStages, ANumeroStage);
  TBaseXiKS& base = *BaseXiKS();
  // Only the additions are checked for existence, and all of them before the first write. Removals
  // need no check: a benefit that is not linked gives link number 0 and is skipped.
  for (const uint32_t a : AAvantagesAjoutes) base.XiAvantageEnNature()->ControlerArticleExiste(a);
  TXiRelationStageAvantageEnNature& liens = *base.XiRelationStageAvantageEnNature();
  TTransactionService transaction(*this);
  for (const uint32_t s : AAvantagesSupprimes)
    if (const uint32_t lien = liens.NumeroParStageEtAvantage(ANumeroStage, s)) liens.SupprimerArticle(lien);
  for (const uint32_t a : AAvantagesAjoutes) {
    // A benefit already linked keeps its link, so asking for it again does not create a second row
    // for the same pair.
    if (liens.NumeroParStageEtAvantage(ANumeroStage, a) != 0) continue;
    TypeRelationStageAvantageEnNature lien;
    liens.InitialiserNouvelArticle(lien);
    lien.NumeroStage = ANumeroStage;
    lien.NumeroAvantageEnNature = a;
    liens.CreerArticle(lien);
  }
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceStage::ModifierAvantagesEnNatureTableau(std::span<const uint32_t> ANumerosStage,
                                                               std::span<const uint32_t> AAvantagesAjoutes,
                                                               std::span<const uint32_t> AAvantagesSupprimes,
                                                               TypeOptionOperationTableau AOption) {
  // The same two lists are applied to each internship, whatever its links are beforehand; the
  // skips in the single operation make that possible when the internships start from different
  // sets.
  return Tableau(ANumerosStage, AOption, [&](uint32_t n) {
    return ModifierAvantagesEnNature(n, AAvantagesAjoutes, AAvantagesSupprimes);
  });
}

// === internship documents ========================================================================

TServiceDocumentDeStage::TServiceDocumentDeStage(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiDocumentDeStage(),
                          IServiceDocumentDeStage::IID, LiaisonsDocumentDeStage),
      FDocuments(ABaseXiKS->XiDocumentDeStage()) {}

std::span<const TypeLiaisonParametre> TServiceDocumentDeStage::LiaisonsDeclarees() { return LiaisonsDocumentDeStage; }

// Adds a second proxy, for the server interface, to what the base class declares. It uses
// FDocuments, so it can run only after the constructor has set that field.
void TServiceDocumentDeStage::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceDocumentDeStageServeur::IID)->Declaration);
  // Method and parameter are looked up by text, so both strings must follow any renaming in
  // IServiceDocumentDeStageServeur. The description is completed before the proxy is built from it
  // and registered.
  const QString methode = QStringLiteral("RecupererDocumentDeStageClient");
  SetSerialisateurNumeroArticle(description.get(), methode, QStringLiteral("ANumeroDocumentDeStage"), FDocuments);
  description->GetInfoMethodeDeNom(methode)->AutorisationsSpeciales = 12;
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

// Asked for again at each operation rather than kept in a field, so the services can be
// constructed before the external-file service is registered; its absence is refused only when a
// file is needed.
Ptr<IServiceFichierExterne> TServiceDocumentDeStage::Fichiers() {
  return ServiceStageRequis<IServiceFichierExterne>(ListeProxies());
}

// Writes the file first, because the row has to carry the file's number, and does both in one
// transaction so that neither stays without the other.
void TServiceDocumentDeStage::Creer(uint32_t ANumeroStage, const QString& ANom, const QString& APathOriginalSurClient,
                                    TFluxSerialisable* AStream, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // Every refusal before the file is written: the internship (0 refused), then the name.
  QString chemin;
  // Does two things: refuses a bad internship or name, and fills chemin with the path used by
  // CreerFichier below.
  FDocuments->CheminDocument(ANumeroStage, ANom, chemin);
  if (!AStream) LeverStage(Nouveau<TResultatBaseContexteIncorrect>());
  const Ptr<IServiceFichierExterne> fichiers = Fichiers();
  TTransactionService transaction(*this);
  uint32_t fichier = 0;
  fichiers->CreerFichier(chemin, cGenreFichierExterneDocumentDeStage, AStream, fichier);
  TypeDocumentDeStage document;
  FDocuments->InitialiserNouvelArticle(document);
  document.NumeroStage = ANumeroStage;
  document.NumeroFichierExterne = fichier;
  document.PathOriginalSurClient = APathOriginalSurClient;
  const uint32_t cree = FDocuments->CreerArticle(document);
  transaction.Terminer(nullptr);
  // Handed out only once Terminer has returned. If the transaction's end raises, the caller still
  // reads the 0 set at the start, not the number of a row that was not kept.
  ANumeroCree = cree;
}

// Replaces the content and the recorded client path; the document keeps its number, its file
// record and its name. The checks and the lookup of the file service come before the transaction,
// as in Creer.
void TServiceDocumentDeStage::Modifier(uint32_t ANumeroDocumentDeStage, const QString& APathOriginalSurClient,
                                       TFluxSerialisable* AStream) {
  FDocuments->ControlerArticleExiste(ANumeroDocumentDeStage);
  if (!AStream) LeverStage(Nouveau<TResultatBaseContexteIncorrect>());
  const Ptr<IServiceFichierExterne> fichiers = Fichiers();
  TTransactionService transaction(*this);
  fichiers->ModifierFichier(FDocuments->Lire(ANumeroDocumentDeStage).NumeroFichierExterne, AStream, false);
  // Read after the file's change, not before: ModifierArticle writes the whole record back, and an
  // earlier copy would overwrite anything the row had received in between.
  TypeDocumentDeStage document = FDocuments->Lire(ANumeroDocumentDeStage);
  document.PathOriginalSurClient = APathOriginalSurClient;
  FDocuments->ModifierArticle(ANumeroDocumentDeStage, document);
  transaction.Terminer(nullptr);
}

// Renames the file only. The document's row is not written, since it reaches the file by number,
// and PathOriginalSurClient keeps the path given earlier.
void TServiceDocumentDeStage::ModifierNom(uint32_t ANumeroDocumentDeStage, const QString& ANom) {
  FDocuments->ControlerArticleExiste(ANumeroDocumentDeStage);
  const TypeDocumentDeStage document = FDocuments->Lire(ANumeroDocumentDeStage);
  // The same internship's folder, a new last part (refused before the rename).
  QString chemin;
  FDocuments->CheminDocument(document.NumeroStage, ANom, chemin);
  Fichiers()->ModifierNomFichier(document.NumeroFichierExterne, chemin, true);
}

Ptr<IResultat> TServiceDocumentDeStage::SupprimerTableau(std::span<const uint32_t> ATableauDocumentsDeStage,
                                                         TypeOptionOperationTableau AOption) {
  // Declared outside the lambda and filled by the first document that needs it, then shared by the
  // following ones. An empty array therefore never asks for the file service.
  Ptr<IServiceFichierExterne> fichiers;
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FDocuments,
                                  ATableauDocumentsDeStage, AOption, [&](uint32_t ADocument) -> Ptr<IResultat> {
                                    FDocuments->ControlerArticleExiste(ADocument);
                                    if (!fichiers) fichiers = Fichiers();
                                    // One transaction per document, covering its row and its file.
                                    // When TServiceStage::Supprimer is the caller, it is nested in
                                    // the internship's transaction.
                                    TTransactionService transaction(*this);
                                    // Must be read before the row is deleted, as the row is where
                                    // the file's number is kept.
                                    const uint32_t fichier = FDocuments->Lire(ADocument).NumeroFichierExterne;
                                    // The row first: it names the file's record.
                                    FDocuments->SupprimerArticle(ADocument);
                                    fichiers->SupprimerFichier(fichier, true);
                                    transaction.Terminer(nullptr);
                                    return nullptr;
                                  });
}

// Failures leave as exceptions, so a return is always true. AStream is set to null first and
// assigned last, so the caller has a stream to free only after a normal return.
bool TServiceDocumentDeStage::RecupererDocumentDeStageClient(uint32_t ANumeroDocumentDeStage,
                                                             TFluxSerialisable*& AStream) {
  AStream = nullptr;
  FDocuments->ControlerArticleExiste(ANumeroDocumentDeStage);
  // Held by an owner while it is filled, so that an exception in Fichiers or GetStreamFichier
  // frees it instead of leaking it.
  Detenu<TFluxSerialisable> flux = NouveauDetenu<TFluxSerialisable>(false);
  Fichiers()->GetStreamFichier(FDocuments->Lire(ANumeroDocumentDeStage).NumeroFichierExterne, flux.get());
  // Filling may leave the position after the last byte; going back to 0 lets the reader start at
  // the beginning of the document.
  flux->Flux().SetPosition(0);
  // From here the caller owns the stream. Nothing that can raise follows the release.
  AStream = flux.release();
  return true;
}

// === registration ================================================================================

void EnregistrerServicesStage() {
  // These names are the keys of the creation table. RetirerServicesStage must use exactly the same
  // texts, and a service added here needs its line there too.
  EnregistrerFabriqueServiceKS("TServiceStage", &FabriquerStage<TServiceStage>);
  EnregistrerFabriqueServiceKS("TServiceDocumentDeStage", &FabriquerStage<TServiceDocumentDeStage>);
}

// Undoes the registrations in reverse order.
void RetirerServicesStage() {
  RetirerFabriqueServiceKS("TServiceDocumentDeStage");
  RetirerFabriqueServiceKS("TServiceStage");
}

KS_CLASSE_DEFINIE(TServiceStage)
KS_CLASSE_DEFINIE(TServiceDocumentDeStage)

}  // namespace ks
