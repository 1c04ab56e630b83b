/*
 * Keeps the archive of marks consistent through services that create, re-point and delete archived
 * services, periods, modules, promotions, averages and the links between them. DeclarerProxies
 * binds the number parameters of an interface to their tables; a call then checks kinds,
 * enumerations and marks before it writes to the tables of BaseXiKS(). A creation or the deletion
 * of a plain link touches one row. The other deletions cascade: dependents go first, then the row,
 * then a parent left without links, often through the service of that parent. Registration hands
 * one factory per class to the service registry, and removal walks the same table.
 */
#include "services/grading/ServicesNotationHistorique.h"

#include <QString>
#include <vector>

#include "core/invocation/InfoServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/base/BaseXi.h"
#include "database/xi/XiClientServeur.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_EleveHistorique.h"
#include "model/services/AccesseursServices.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/valeurs/ValeursNote.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

// These declarations yield the ServicesNotationHistorique_RS_... accessors called below. This
// first text goes to DescriptionLiee, for a binding whose name matches no parameter of the
// interface; the second is the message of each range error raised here.
KS_CHAINE_RESSOURCE(ServicesNotationHistorique, LiaisonSansParametre,
                    "Liaison d'un service de l'historique des notes sans paramètre : %s")
KS_CHAINE_RESSOURCE(ServicesNotationHistorique, HorsLimites, "Valeur hors limites")

namespace {

using O = TypeOptionOperationTableau;
using TH = TypeGenreTableHistorique;

// Each instantiation has the same plain signature whatever the service class, which is what lets
// FabriquesHistorique store them all as function pointers. A class added to that table must be
// constructible by Nouveau from these three arguments.
template <class S>
void Fabriquer(const TypeCreationServiceKS& ACreation) {
  Nouveau<S>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// The checks below share this one exception and text, so the message does not tell which argument
// was refused. Being noreturn, it can stand as the whole failing branch of a check.
[[noreturn]] void LeverHorsLimites() { throw ERangeError(ServicesNotationHistorique_RS_HorsLimites()); }

// A resource of the history is a live or archived promotion, a student a
// live or archived student: the stored form holds nothing else.
void VerifierGenreRessource(TH AGenre) {
  // A number alone does not say which table it belongs to, so a wrong kind would make the stored
  // row point into another table. TH_Eleve raises here, for example, even if the number is that of
  // an existing student.
  if (AGenre != TH::TH_Promo && AGenre != TH::TH_PromoHistorique) LeverHorsLimites();
}
// The mirror of the check above: TH_Promo is refused here and accepted there.
// TServiceRelationHistoriqueRessourceEleve::Creer needs both, since its row holds two number and
// kind pairs.
void VerifierGenreEleve(TH AGenre) {
  if (AGenre != TH::TH_Eleve && AGenre != TH::TH_EleveHistorique) LeverHorsLimites();
}
// Guards enumerations that may hold any integer once they come from a caller. It assumes that the
// values of E run from 0 without gaps, because it compares with their count alone.
template <class E>
void VerifierEnumeration(E AValeur) {
  // The null pointer is a type tag that selects the overload for E and carries no value. The cast
  // to size_t covers both ends with one comparison: with 3 values, 0 to 2 pass, 3 raises, and -1
  // becomes a huge number that raises too.
  if (std::size_t(AValeur) >= NombreValeursEnum(static_cast<E*>(nullptr))) LeverHorsLimites();
}
// A well-formed mark, or one of the codes FFF9 (not handed in) to FFFE (no mark).
void VerifierValeurNote(uint16_t AValeur) {
  // The second half admits the special codes that are not marks in the ordinary sense. 0xFFF9
  // passes through it, while 0xFFF8 and 0xFFFF fall outside the range and pass only if
  // EstNoteBienFormee accepts them. The coefficients and thresholds of the archive go through this
  // check as well as the averages.
  if (!EstNoteBienFormee(AValeur) && !(AValeur >= 0xFFF9 && AValeur <= ValeurNoteAucune)) LeverHorsLimites();
}

// The tables of the kinds, in the order of TypeGenreTableHistorique.
std::vector<TXiClientServeur_*> TablesDesGenres(TBaseXiKS& ABase) {
  // The association is looked up by the enumeration type, and a kind then serves as an index into
  // the result. A change in the order of the enumeration or of the association therefore redirects
  // the numbers bound by kind to other tables.
  return ABase.AssocParGenre().Tables(TypeInfo<TypeGenreTableHistorique>());
}

// AParametre of each method of AMethodes bound by kind (AGenre) to the history's tables.
void LierParGenre(TBaseXiKS& ABase, IInfoServiceInvocable* ADescription, std::initializer_list<const char*> AMethodes,
                  const char* AParametre, const char* AGenre) {
  // A fixed binding cannot serve these parameters, because their table depends on the kind sent in
  // the same call. The strings must match the method and parameter names of the interface exactly;
  // the compiler does not check them.
  for (const char* methode : AMethodes)
    SetSerialisateurNumeroEtGenreArticle(ADescription, QString::fromLatin1(methode), QString::fromLatin1(AParametre),
                                         QString::fromLatin1(AGenre), TablesDesGenres(ABase));
}

// Shared end of every DeclarerProxies here. ALiaisons covers the parameters that refer to one
// known table; ALiaisonsParGenre, null for most services, adds those whose table depends on a kind
// parameter.
void Recenser(TServiceKS& AService, const TGUID& AInterface, std::initializer_list<TypeLiaisonNumero> ALiaisons,
              void (*ALiaisonsParGenre)(TBaseXiKS&, IInfoServiceInvocable*) = nullptr) {
  // A binding is given by parameter name without its method, so one entry such as ANumeroCree
  // serves wherever the interface uses that name. The suffix .Elements binds the numbers inside an
  // array parameter rather than the array itself.
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(AInterface, ServicesNotationHistorique_RS_LiaisonSansParametre(), ALiaisons);
  // The bindings by kind are added before the description is handed over on the next line, so that
  // the proxy is registered with its complete set of bindings.
  if (ALiaisonsParGenre) ALiaisonsParGenre(*AService.BaseXiKS(), description.get());
  RecenserProxyPlanning(AService, description);
}

// The rows deleted directly (each number checked before any goes).
void SupprimerLignes(TXiClientServeur_& ATable, const TCardinalDynArray& ANumeros) {
  // For link rows, which have nothing below them to clean up. An empty list is the ordinary case
  // of a parent without such links, and it returns without touching the table.
  if (!ANumeros.empty()) ATable.SupprimerArticles(ANumeros);
}

// The averages through their service, all or nothing.
void SupprimerMoyennes(TBaseXiKS& ABase, const TCardinalDynArray& AMoyennes) {
  // Goes through the service rather than the table, and with OOT_AnnulerSiErreur, so that the
  // averages of one parent are handled as a single unit inside the caller's own transaction. The
  // test spares the call when there is nothing to delete.
  if (!AMoyennes.empty()) ServiceDeBase<IServiceMoyenneHistorique>(ABase)->Supprimer(AMoyennes, O::OOT_AnnulerSiErreur);
}

// The archived period once no resource names it, through its service.
void SupprimerPeriodeSansRessource(TBaseXiKS& ABase, uint32_t APeriode) {
  // The caller must have deleted its own link first, otherwise this test still finds it and the
  // period stays. With a period linked to promotions 1 and 2, detaching 1 stops here; detaching 2
  // goes on to the deletion.
  if (!ABase.XiRelationHistoriqueRessourcePeriodeNotation()->IdentsParPeriode(APeriode).empty()) return;
  const TCardinalDynArray une{APeriode};
  // The service is needed for its cascade: it also removes the module and service links and the
  // averages of the period, and the calendar if this was its last period.
  ServiceDeBase<IServicePeriodeNotationHistorique>(ABase)->Supprimer(une, O::OOT_AnnulerSiErreur);
}

// The links of the resource with the periods APeriodes, and each period left without resource.
void DetacherPeriodes(TBaseXiKS& ABase, TH AGenre, uint32_t ARessource, const TypeEnsembleCardinal& APeriodes) {
  // Used with the periods of one year by SupprimerLien and with those of all years by
  // TServiceRessourceHistorique::Supprimer. Both gather the set before the call, since the links
  // it is read from disappear in the loop.
  TXiRelationHistoriqueRessourcePeriodeNotation& liens = *ABase.XiRelationHistoriqueRessourcePeriodeNotation();
  for (const uint32_t periode : APeriodes.Items()) {
    // ArticleRelation gives 0 when the resource has no link with the period. The link is then
    // skipped, but the period is still tested below.
    if (const uint32_t lien = liens.ArticleRelation(AGenre, ARessource, periode)) liens.SupprimerArticle(lien);
    // Must follow the deletion of the link, because the test counts the links that remain.
    SupprimerPeriodeSansRessource(ABase, periode);
  }
}

// The bulk deletion of the history's services: one transaction around the
// loop under OOT_AnnulerSiErreur, each element in a nested one of its own.
template <class F>
Ptr<IResultat> SupprimerElements(TServiceKS& AService, TXiClientServeur_* ATable, std::span<const uint32_t> ANumeros,
                                 TypeOptionOperationTableau AOption, F&& AElement) {
  // ATable and ANumeros tell the common loop which rows are concerned, and AOption whether an
  // error stops it. AElement does the whole work for one number, including the deletion of the row
  // itself.
  return ExecuterOperationTableau(AService, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  ATable, ANumeros, AOption, [&](uint32_t ANumero) -> Ptr<IResultat> {
                                    // With OOT_ContinuerSiErreur there is no outer transaction, so
                                    // this one keeps each cascade whole. Without it, an element
                                    // failing after its links were deleted but before its own row
                                    // went would remain half dismantled while the loop moved on.
                                    TTransactionService transaction(AService);
                                    AElement(ANumero);
                                    // Also reached when AElement returns early because its row is
                                    // already gone: that element counts as a success. An exception
                                    // from AElement skips this line.
                                    transaction.Terminer(nullptr);
                                    return {};
                                  });
}

// The bulk deletion of plain rows: each row alone, no cascade.
Ptr<IResultat> SupprimerLignesTableau(TServiceKS& AService, TXiClientServeur_* ATable,
                                      std::span<const uint32_t> ANumeros, TypeOptionOperationTableau AOption) {
  // Takes no nested transaction, unlike SupprimerElements: an element is a single row deletion, so
  // there is no partial state to undo. A parent left without links stays in place; deleting the
  // last link of a period here does not delete the period.
  return ExecuterOperationTableau(AService, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  ATable, ANumeros, AOption, [&](uint32_t ANumero) -> Ptr<IResultat> {
                                    ATable->SupprimerArticle(ANumero);
                                    return {};
                                  });
}

}  // namespace

// --- archived grading services --------------------------------------------------------------

void TServiceServiceNotationHistorique::DeclarerProxies() {
  // A single table serves both bindings, since the interface takes and returns numbers of archived
  // services and nothing else that refers to a row.
  TXiServiceNotationHistorique* services = BaseXiKS()->XiServiceNotationHistorique();
  Recenser(*this, IServiceServiceNotationHistorique::IID,
           {{"ANumeroCree", services}, {"ANumerosServicesNotationHistoriques.Elements", services}});
}

// Creates an archived service on its own, in no module and no period. The links come from the
// Creer methods of the two relation services, which take the number returned here.
void TServiceServiceNotationHistorique::Creer(const QString& ALibelleMatiere, bool AFacultatif, uint16_t ACoefficient,
                                              uint16_t AMoyenneEliminatoireECTS, int32_t ANombrePointsECTS,
                                              uint16_t AMoyenneSeuilECTS, uint32_t& ANumeroCree) {
  // Cleared before the checks, so a refused argument leaves 0 in the caller's variable and not the
  // number of an earlier creation. The other Creer methods keep the same rule.
  ANumeroCree = 0;
  // The three values share the encoding of marks, so the special codes are accepted too.
  // ANombrePointsECTS is a plain integer and is stored unchecked.
  for (const uint16_t valeur : {ACoefficient, AMoyenneEliminatoireECTS, AMoyenneSeuilECTS}) VerifierValeurNote(valeur);
  TXiServiceNotationHistorique& services = *BaseXiKS()->XiServiceNotationHistorique();
  TypeServiceNotationHistorique r;
  // Must come before the assignments: it prepares the record, and the fields set afterwards have
  // the last word.
  services.InitialiserNouvelArticle(r);
  r.LibelleMatiere = ALibelleMatiere;
  r.Facultatif = AFacultatif;
  r.Coefficient = ACoefficient;
  r.MoyenneEliminatoireECTS = AMoyenneEliminatoireECTS;
  r.NombrePointsECTS = ANombrePointsECTS;
  r.MoyenneSeuilECTS = AMoyenneSeuilECTS;
  ANumeroCree = services.CreerArticle(r);
}

// Removes the service with what refers to it: its places in modules and periods, and its averages.
// The modules and periods themselves stay, even when this was their last service.
Ptr<IResultat> TServiceServiceNotationHistorique::Supprimer(std::span<const uint32_t> ANumerosServicesNotationHistoriques,
                                                            TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiServiceNotationHistorique& services = *b.XiServiceNotationHistorique();
  return SupprimerElements(*this, &services, ANumerosServicesNotationHistoriques, AOption, [&](uint32_t AService) {
    // The links and averages are looked up by the number of the service, and they go before its
    // row so that none is left naming a service that no longer exists.
    SupprimerLignes(*b.XiRelationHistoriqueServiceNotationModuleNotation(),
                    b.XiRelationHistoriqueServiceNotationModuleNotation()->IdentsParServiceNotation(AService));
    SupprimerLignes(*b.XiRelationHistoriquePeriodeNotationServiceNotation(),
                    b.XiRelationHistoriquePeriodeNotationServiceNotation()->IdentsParServiceNotation(AService));
    SupprimerMoyennes(b, b.XiMoyenneHistorique()->IdentsParServiceNotation(AService));
    // Last step of the cascade. Unlike periods and modules, a missing service is not skipped at
    // the start; what happens then is decided by SupprimerArticle.
    services.SupprimerArticle(AService);
  });
}

// --- archived grading periods ---------------------------------------------------------------

void TServicePeriodeNotationHistorique::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  TXiPeriodeNotationHistorique* periodes = b.XiPeriodeNotationHistorique();
  // The calendar number is bound to its own table, distinct from that of the periods. ANumeroCree
  // and the array both hold period numbers.
  Recenser(*this, IServicePeriodeNotationHistorique::IID,
           {{"ANumeroCalendrierNotationHistorique", b.XiCalendrierNotationHistorique()},
            {"ANumeroCree", periodes},
            {"ANumerosPeriodesNotationHistorique.Elements", periodes}});
}

// Stores the values as given, without any check of its own. No resource is attached yet: the link
// comes from TServiceRelationHistoriqueRessourcePeriodeNotation, whose Creer needs the number
// returned here.
void TServicePeriodeNotationHistorique::Creer(int32_t AAnnee, const QString& ALibelle, const TDateTime& ADateDebut,
                                              const uint32_t& ANumeroCalendrierNotationHistorique,
                                              uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TXiPeriodeNotationHistorique& periodes = *BaseXiKS()->XiPeriodeNotationHistorique();
  TypePeriodeNotationHistorique r;
  periodes.InitialiserNouvelArticle(r);
  r.Annee = AAnnee;
  r.Libelle = ALibelle;
  r.DateDebut = ADateDebut;
  // A calendar number of 0 means no calendar to Supprimer below, which then leaves the calendar
  // table alone.
  r.NumeroCalendrierNotationHistorique = ANumeroCalendrierNotationHistorique;
  ANumeroCree = periodes.CreerArticle(r);
}

// Clears the period's links to resources, modules and services, then its averages, then the
// period, then possibly its calendar. DetacherPeriodes reaches it through
// SupprimerPeriodeSansRessource, in which case the first lookup finds no link left.
Ptr<IResultat> TServicePeriodeNotationHistorique::Supprimer(std::span<const uint32_t> ANumerosPeriodesNotationHistorique,
                                                            TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiPeriodeNotationHistorique& periodes = *b.XiPeriodeNotationHistorique();
  TXiCalendrierNotationHistorique& calendriers = *b.XiCalendrierNotationHistorique();
  return SupprimerElements(*this, &periodes, ANumerosPeriodesNotationHistorique, AOption, [&](uint32_t APeriode) {
    // A period can already have gone through the cascade of another deletion. Leaving here ends
    // the element without error, before any lookup on a row that does not exist.
    if (!periodes.ArticleExiste(APeriode)) return;
    SupprimerLignes(*b.XiRelationHistoriqueRessourcePeriodeNotation(),
                    b.XiRelationHistoriqueRessourcePeriodeNotation()->IdentsParPeriode(APeriode));
    SupprimerLignes(*b.XiRelationHistoriquePeriodeNotationModuleNotation(),
                    b.XiRelationHistoriquePeriodeNotationModuleNotation()->IdentsParPeriode(APeriode));
    SupprimerLignes(*b.XiRelationHistoriquePeriodeNotationServiceNotation(),
                    b.XiRelationHistoriquePeriodeNotationServiceNotation()->IdentsParPeriode(APeriode));
    SupprimerMoyennes(b, b.XiMoyenneHistorique()->IdentsParPeriode(APeriode));
    // Read while the row still exists, because the test on the calendar comes after its deletion.
    const uint32_t calendrier = periodes.NumeroCalendrier(APeriode);
    periodes.SupprimerArticle(APeriode);
    // Runs after the period is gone, so that it does not count itself. If calendar 4 holds periods
    // 10 and 11, deleting 10 still finds 11 and keeps the calendar; deleting 11 then finds an
    // empty list and removes calendar 4.
    if (calendrier != 0 && calendriers.ArticleExiste(calendrier) && periodes.IdentsParCalendrier(calendrier).empty())
      calendriers.SupprimerArticle(calendrier);
  });
}

// --- archived grading modules ---------------------------------------------------------------

namespace {
// Three methods take a resource as a number and kind pair. Supprimer is absent because it takes
// module numbers, which are bound to a fixed table in DeclarerProxies.
void LiaisonsParGenreModule(TBaseXiKS& ABase, IInfoServiceInvocable* ADescription) {
  LierParGenre(ABase, ADescription, {"Creer", "ModifierRessource", "SupprimerAnneeDeRessource"}, "ANumeroRessource",
               "AGenreRessourceHistorique");
}
}  // namespace

void TServiceModuleNotationHistorique::DeclarerProxies() {
  TXiModuleNotationHistorique* modules = BaseXiKS()->XiModuleNotationHistorique();
  // The two parts complete each other: the list binds module numbers to one table, and the
  // function pointer adds the resource number, whose table follows from its kind.
  Recenser(*this, IServiceModuleNotationHistorique::IID,
           {{"ANumeroCree", modules},
            {"ANumeroModuleNotationHistorique", modules},
            {"ANumerosModulesNotationHistoriques.Elements", modules}},
           &LiaisonsParGenreModule);
}

// Creates a module for one year and one promotion, live or archived. That year, number and kind
// are the key by which SupprimerAnneeDeRessource finds it again.
void TServiceModuleNotationHistorique::Creer(int32_t AAnnee, const QString& ALibelle, uint32_t ANumeroRessource,
                                             TypeGenreTableHistorique AGenreRessourceHistorique, uint16_t ACoefficient,
                                             uint32_t AOrdre, int32_t ANombrePointsECTS, uint16_t AMoyenneSeuilECTS,
                                             uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // All three checks come before the table is touched, so a refused call creates nothing. AOrdre
  // and ANombrePointsECTS have no check here.
  VerifierGenreRessource(AGenreRessourceHistorique);
  VerifierValeurNote(ACoefficient);
  VerifierValeurNote(AMoyenneSeuilECTS);
  TXiModuleNotationHistorique& modules = *BaseXiKS()->XiModuleNotationHistorique();
  TypeModuleNotationHistorique r;
  modules.InitialiserNouvelArticle(r);
  r.Annee = AAnnee;
  r.Libelle = ALibelle;
  r.GenreRessourceHistorique = AGenreRessourceHistorique;
  r.NumeroRessource = ANumeroRessource;
  r.Coefficient = ACoefficient;
  r.Ordre = AOrdre;
  r.NombrePointsECTS = ANombrePointsECTS;
  r.MoyenneSeuilECTS = AMoyenneSeuilECTS;
  ANumeroCree = modules.CreerArticle(r);
}

// Moves a module to another promotion, for instance from a live one to its archived counterpart,
// and leaves its services, periods and other fields as they are.
void TServiceModuleNotationHistorique::ModifierRessource(uint32_t ANumeroModuleNotationHistorique,
                                                         uint32_t ANumeroRessource,
                                                         TypeGenreTableHistorique AGenreRessourceHistorique) {
  VerifierGenreRessource(AGenreRessourceHistorique);
  TXiModuleNotationHistorique& modules = *BaseXiKS()->XiModuleNotationHistorique();
  // The row is checked before it is read and rewritten from the copy.
  VerifierArticleModifiable(&modules, ANumeroModuleNotationHistorique);
  TypeModuleNotationHistorique r = modules.Lire(ANumeroModuleNotationHistorique);
  // Number and kind change together. A new number with the old kind would designate a row of the
  // wrong table.
  r.NumeroRessource = ANumeroRessource;
  r.GenreRessourceHistorique = AGenreRessourceHistorique;
  modules.ModifierArticle(ANumeroModuleNotationHistorique, r);
}

// Deletes the modules along with the services found in no other module. Such a service goes
// through its own service so that its period links and averages go too, whereas the links of the
// module to periods are plain rows.
Ptr<IResultat> TServiceModuleNotationHistorique::Supprimer(std::span<const uint32_t> ANumerosModulesNotationHistoriques,
                                                           TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiModuleNotationHistorique& modules = *b.XiModuleNotationHistorique();
  TXiRelationHistoriqueServiceNotationModuleNotation& services = *b.XiRelationHistoriqueServiceNotationModuleNotation();
  return SupprimerElements(*this, &modules, ANumerosModulesNotationHistoriques, AOption, [&](uint32_t AModule) {
    // A module already removed by an earlier step is accepted as done; the transaction of the
    // element still ends normally.
    if (!modules.ArticleExiste(AModule)) return;
    for (const uint32_t lien : services.IdentsParModule(AModule)) {
      // The service number is taken from the link before the link is deleted, since nothing else
      // here leads from the module to the service.
      const uint32_t service = services.Lire(lien).NumeroServiceNotationHistorique;
      services.SupprimerArticle(lien);
      // The link just deleted no longer counts. If service 3 is in modules 1 and 2, deleting
      // module 1 finds the link with 2 and keeps the service; deleting module 2 then finds none
      // and removes it.
      if (!services.IdentsParServiceNotation(service).empty()) continue;
      const TCardinalDynArray un{service};
      ServiceDeBase<IServiceServiceNotationHistorique>(b)->Supprimer(un, O::OOT_AnnulerSiErreur);
    }
    SupprimerLignes(*b.XiRelationHistoriquePeriodeNotationModuleNotation(),
                    b.XiRelationHistoriquePeriodeNotationModuleNotation()->IdentsParModule(AModule));
    modules.SupprimerArticle(AModule);
  });
}

// Clears one year of one promotion: first its modules, then its links with students. Returns true
// when the modules went without error or when there were none; false means that at least one error
// was reported for the modules, although the rest of the work was carried out.
bool TServiceModuleNotationHistorique::SupprimerAnneeDeRessource(int32_t AAnneeHistorique, uint32_t ANumeroRessource,
                                                                 TypeGenreTableHistorique AGenreRessourceHistorique) {
  VerifierGenreRessource(AGenreRessourceHistorique);
  TBaseXiKS& b = *BaseXiKS();
  // Spans both deletions, each of which works with transactions of its own, so that the year is
  // cleared as one operation.
  TTransactionService transaction(*this);
  const TCardinalDynArray modules =
      b.XiModuleNotationHistorique()->IdentsParAnneeEtRessource(AAnneeHistorique, ANumeroRessource,
                                                                AGenreRessourceHistorique);
  // A module that cannot go stays (and the others go); the answer says so.
  Ptr<IResultat> echecs;
  if (!modules.empty())
    echecs = ServiceDeBase<IServiceModuleNotationHistorique>(b)->Supprimer(modules, O::OOT_ContinuerSiErreur);
  // The student links are read after the modules are gone. Their deletion goes much further than
  // the rows: SupprimerLien also removes averages, detaches the periods of the year, and drops an
  // archived promotion or student left without any link.
  const TCardinalDynArray liens = b.XiRelationHistoriqueRessourceEleve()->IdentsParAnneeEtRessource(
      AAnneeHistorique, ANumeroRessource, AGenreRessourceHistorique);
  // Here the links go all or nothing, in contrast to the modules above.
  if (!liens.empty())
    ServiceDeBase<IServiceRelationHistoriqueRessourceEleve>(b)->Supprimer(liens, O::OOT_AnnulerSiErreur);
  transaction.Terminer(nullptr);
  // echecs stays null when there was no module to delete, hence the test of the pointer before
  // EstErreur.
  return !(echecs && echecs->EstErreur());
}

// --- modules in periods ---------------------------------------------------------------------

void TServiceRelationHistoriquePeriodeNotationModuleNotation::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationHistoriquePeriodeNotationModuleNotation* liens = b.XiRelationHistoriquePeriodeNotationModuleNotation();
  // ANumeroCree and the array refer to the links themselves, the other two parameters to the rows
  // they join. Mixing the tables up would give valid-looking numbers of the wrong rows.
  Recenser(*this, IServiceRelationHistoriquePeriodeNotationModuleNotation::IID,
           {{"ANumeroModuleNotation", b.XiModuleNotationHistorique()},
            {"ANumeroPeriodeNotation", b.XiPeriodeNotationHistorique()},
            {"ANumeroCree", liens},
            {"ANumerosHistoriquesPeriodeNotationModuleNotation.Elements", liens}});
}

// Places a module in a period, with the rounding rules to use for the student's and the general
// result. The two numbers are stored as received, and no search is made for an existing link
// between them.
void TServiceRelationHistoriquePeriodeNotationModuleNotation::Creer(int32_t AAnnee, uint32_t ANumeroModuleNotation,
                                                                    uint32_t ANumeroPeriodeNotation,
                                                                    TypeArrondiNote AArrondiEleve,
                                                                    TypeArrondiNote AArrondiGeneral,
                                                                    uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // Both roundings are checked before anything is created, so an unknown value is not archived.
  VerifierEnumeration(AArrondiEleve);
  VerifierEnumeration(AArrondiGeneral);
  TXiRelationHistoriquePeriodeNotationModuleNotation& liens = *BaseXiKS()->XiRelationHistoriquePeriodeNotationModuleNotation();
  TypeRelationHistoriquePeriodeNotationModuleNotation r;
  liens.InitialiserNouvelArticle(r);
  r.Annee = AAnnee;
  r.NumeroModuleNotationHistorique = ANumeroModuleNotation;
  r.NumeroPeriodeNotationHistorique = ANumeroPeriodeNotation;
  r.ArrondiEleve = AArrondiEleve;
  r.ArrondiGeneral = AArrondiGeneral;
  ANumeroCree = liens.CreerArticle(r);
}

Ptr<IResultat> TServiceRelationHistoriquePeriodeNotationModuleNotation::Supprimer(
    std::span<const uint32_t> ANumerosHistoriquesPeriodeNotationModuleNotation, TypeOptionOperationTableau AOption) {
  // Only the links go. The module and the period stay, even if nothing else refers to them.
  return SupprimerLignesTableau(*this, BaseXiKS()->XiRelationHistoriquePeriodeNotationModuleNotation(),
                                ANumerosHistoriquesPeriodeNotationModuleNotation, AOption);
}

// --- services in periods --------------------------------------------------------------------

void TServiceRelationHistoriquePeriodeNotationServiceNotation::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationHistoriquePeriodeNotationServiceNotation* liens = b.XiRelationHistoriquePeriodeNotationServiceNotation();
  // Same shape as the links between periods and modules, with the table of services in place of
  // that of modules.
  Recenser(*this, IServiceRelationHistoriquePeriodeNotationServiceNotation::IID,
           {{"ANumeroServiceNotation", b.XiServiceNotationHistorique()},
            {"ANumeroPeriodeNotation", b.XiPeriodeNotationHistorique()},
            {"ANumeroCree", liens},
            {"ANumerosHistoriquesPeriodeNotationServiceNotation.Elements", liens}});
}

// Places a service in a period. The caller gives two numbers; the third reference of the row, the
// calendar, is derived here.
void TServiceRelationHistoriquePeriodeNotationServiceNotation::Creer(uint32_t ANumeroServiceNotation,
                                                                     uint32_t ANumeroPeriodeNotation,
                                                                     uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationHistoriquePeriodeNotationServiceNotation& liens = *b.XiRelationHistoriquePeriodeNotationServiceNotation();
  TypeRelationHistoriquePeriodeNotationServiceNotation r;
  liens.InitialiserNouvelArticle(r);
  r.NumeroServiceNotationHistorique = ANumeroServiceNotation;
  r.NumeroPeriodeNotationHistorique = ANumeroPeriodeNotation;
  // The calendar is copied from the period when the link is created, so the caller cannot give one
  // that disagrees with it. The copy is a value in this row and does not follow a later change to
  // the period.
  r.NumeroCalendrierNotationHistorique = b.XiPeriodeNotationHistorique()->NumeroCalendrier(ANumeroPeriodeNotation);
  ANumeroCree = liens.CreerArticle(r);
}

Ptr<IResultat> TServiceRelationHistoriquePeriodeNotationServiceNotation::Supprimer(
    std::span<const uint32_t> ANumerosHistoriquesPeriodeNotationServiceNotation, TypeOptionOperationTableau AOption) {
  // Removes the links without looking at the averages of the service in that period; those go with
  // the service, the period or the student link.
  return SupprimerLignesTableau(*this, BaseXiKS()->XiRelationHistoriquePeriodeNotationServiceNotation(),
                                ANumerosHistoriquesPeriodeNotationServiceNotation, AOption);
}

// --- services in modules --------------------------------------------------------------------

void TServiceRelationHistoriqueServiceNotationModuleNotation::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationHistoriqueServiceNotationModuleNotation* liens = b.XiRelationHistoriqueServiceNotationModuleNotation();
  // The service and the module keep separate tables here, although each of the two parameters is a
  // plain number for the caller.
  Recenser(*this, IServiceRelationHistoriqueServiceNotationModuleNotation::IID,
           {{"ANumeroServiceNotationHistorique", b.XiServiceNotationHistorique()},
            {"ANumeroModuleNotationHistorique", b.XiModuleNotationHistorique()},
            {"ANumeroCree", liens},
            {"ANumerosRelationsHistoriquesServiceNotationModuleNotation.Elements", liens}});
}

// Adds a service to a module at the end of its list. The rank is computed here rather than
// received, so the order in which the calls are made is the order of the services in the module.
void TServiceRelationHistoriqueServiceNotationModuleNotation::Creer(uint32_t ANumeroServiceNotationHistorique,
                                                                    uint32_t ANumeroModuleNotationHistorique,
                                                                    uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TXiRelationHistoriqueServiceNotationModuleNotation& liens = *BaseXiKS()->XiRelationHistoriqueServiceNotationModuleNotation();
  // Last in the module: one past its highest rank (its count while the ranks
  // are contiguous; a link deleted from the middle leaves a gap that the
  // count would fall into).
  const TCardinalDynArray siens = liens.IdentsParModule(ANumeroModuleNotationHistorique);
  TypeRelationHistoriqueServiceNotationModuleNotation r;
  liens.InitialiserNouvelArticle(r);
  r.NumeroServiceNotationHistorique = ANumeroServiceNotationHistorique;
  r.NumeroModuleNotationHistorique = ANumeroModuleNotationHistorique;
  // Relies on IdentsParModule giving the links in order of rank, so that back() is the highest.
  // With ranks 0, 1 and 3 the new link gets 4, while the count would have given 3, already taken.
  // The first service of a module gets 0.
  r.Ordre = siens.empty() ? 0 : liens.Lire(siens.back()).Ordre + 1;
  ANumeroCree = liens.CreerArticle(r);
}

Ptr<IResultat> TServiceRelationHistoriqueServiceNotationModuleNotation::Supprimer(
    std::span<const uint32_t> ANumerosRelationsHistoriquesServiceNotationModuleNotation,
    TypeOptionOperationTableau AOption) {
  // The ranks of the remaining links are not renumbered, and a service taken out of its last
  // module is kept. That differs from the deletion of a module, which removes such a service.
  return SupprimerLignesTableau(*this, BaseXiKS()->XiRelationHistoriqueServiceNotationModuleNotation(),
                                ANumerosRelationsHistoriquesServiceNotationModuleNotation, AOption);
}

// --- resources in periods -------------------------------------------------------------------

namespace {
// The period is not among these parameters, because its table does not depend on a kind;
// DeclarerProxies binds it directly.
void LiaisonsParGenreRessourcePeriode(TBaseXiKS& ABase, IInfoServiceInvocable* ADescription) {
  LierParGenre(ABase, ADescription, {"Creer", "ModifierRessource"}, "ANumeroRessource", "AGenreRessourceHistorique");
}
}  // namespace

void TServiceRelationHistoriqueRessourcePeriodeNotation::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationHistoriqueRessourcePeriodeNotation* liens = b.XiRelationHistoriqueRessourcePeriodeNotation();
  // The link number appears under three names: the one created, the one to modify and those to
  // delete. Each needs its own entry, since the binding works by name.
  Recenser(*this, IServiceRelationHistoriqueRessourcePeriodeNotation::IID,
           {{"ANumeroPeriodeNotationHistorique", b.XiPeriodeNotationHistorique()},
            {"ANumeroCree", liens},
            {"ANumeroRelationHistoriqueRessourcePeriodeNotation", liens},
            {"ANumerosRelationsHistoriquesRessourcePeriodeNotation.Elements", liens}},
           &LiaisonsParGenreRessourcePeriode);
}

// Attaches a promotion to a period, with its coefficient and rounding. This link is what keeps a
// period alive: once none is left, DetacherPeriodes has the period deleted.
void TServiceRelationHistoriqueRessourcePeriodeNotation::Creer(uint32_t ANumeroRessource,
                                                               TypeGenreTableHistorique AGenreRessourceHistorique,
                                                               uint32_t ANumeroPeriodeNotationHistorique,
                                                               uint16_t ACoefficient, TypeArrondiNote AArrondi,
                                                               uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  VerifierGenreRessource(AGenreRessourceHistorique);
  VerifierValeurNote(ACoefficient);
  VerifierEnumeration(AArrondi);
  TXiRelationHistoriqueRessourcePeriodeNotation& liens = *BaseXiKS()->XiRelationHistoriqueRessourcePeriodeNotation();
  TypeRelationHistoriqueRessourcePeriodeNotation r;
  liens.InitialiserNouvelArticle(r);
  r.NumeroRessource = ANumeroRessource;
  r.GenreRessourceHistorique = AGenreRessourceHistorique;
  r.NumeroPeriodeNotationHistorique = ANumeroPeriodeNotationHistorique;
  r.Coefficient = ACoefficient;
  r.Arrondi = AArrondi;
  ANumeroCree = liens.CreerArticle(r);
}

// Hands the link over to another promotion and keeps its period, coefficient and rounding. Since
// the link is rewritten and not recreated, the period is at no moment without a resource.
void TServiceRelationHistoriqueRessourcePeriodeNotation::ModifierRessource(
    uint32_t ANumeroRelationHistoriqueRessourcePeriodeNotation, uint32_t ANumeroRessource,
    TypeGenreTableHistorique AGenreRessourceHistorique) {
  VerifierGenreRessource(AGenreRessourceHistorique);
  TXiRelationHistoriqueRessourcePeriodeNotation& liens = *BaseXiKS()->XiRelationHistoriqueRessourcePeriodeNotation();
  VerifierArticleModifiable(&liens, ANumeroRelationHistoriqueRessourcePeriodeNotation);
  TypeRelationHistoriqueRessourcePeriodeNotation r = liens.Lire(ANumeroRelationHistoriqueRessourcePeriodeNotation);
  r.NumeroRessource = ANumeroRessource;
  r.GenreRessourceHistorique = AGenreRessourceHistorique;
  liens.ModifierArticle(ANumeroRelationHistoriqueRessourcePeriodeNotation, r);
}

Ptr<IResultat> TServiceRelationHistoriqueRessourcePeriodeNotation::Supprimer(
    std::span<const uint32_t> ANumerosRelationsHistoriquesRessourcePeriodeNotation, TypeOptionOperationTableau AOption) {
  // A direct deletion that leaves the period in place even when no resource remains. The cascades
  // use DetacherPeriodes instead, which removes such a period.
  return SupprimerLignesTableau(*this, BaseXiKS()->XiRelationHistoriqueRessourcePeriodeNotation(),
                                ANumerosRelationsHistoriquesRessourcePeriodeNotation, AOption);
}

// --- students in resources ------------------------------------------------------------------

namespace {
// This link holds two pairs of number and kind, so each number is bound with its own kind
// parameter. Crossing the two kinds would look up a student number in a table of promotions.
void LiaisonsParGenreRessourceEleve(TBaseXiKS& ABase, IInfoServiceInvocable* ADescription) {
  LierParGenre(ABase, ADescription, {"Creer", "ModifierRessource"}, "ANumeroRessource", "AGenreRessourceHistorique");
  // The student is given at creation alone: ModifierRessource changes the promotion and has no
  // student parameter to bind.
  LierParGenre(ABase, ADescription, {"Creer"}, "ANumeroEleve", "AGenreEleveHistorique");
}
}  // namespace

void TServiceRelationHistoriqueRessourceEleve::DeclarerProxies() {
  TXiRelationHistoriqueRessourceEleve* liens = BaseXiKS()->XiRelationHistoriqueRessourceEleve();
  Recenser(*this, IServiceRelationHistoriqueRessourceEleve::IID,
           {{"ANumeroCree", liens},
            {"ANumeroRelationHistoriqueRessourceEleve", liens},
            {"ANumerosRelationsHistoriquesRessourceEleve.Elements", liens}},
           &LiaisonsParGenreRessourceEleve);
}

// Records that a student belonged to a promotion in a given year. Averages refer to the number of
// this link, not to the student, so it must exist before TServiceMoyenneHistorique::Creer is
// called for that student.
void TServiceRelationHistoriqueRessourceEleve::Creer(int32_t AAnnee, uint32_t ANumeroRessource,
                                                     TypeGenreTableHistorique AGenreRessourceHistorique,
                                                     uint32_t ANumeroEleve,
                                                     TypeGenreTableHistorique AGenreEleveHistorique,
                                                     uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // The two kinds are checked independently: a live student in an archived promotion is accepted,
  // and so is the reverse.
  VerifierGenreRessource(AGenreRessourceHistorique);
  VerifierGenreEleve(AGenreEleveHistorique);
  TXiRelationHistoriqueRessourceEleve& liens = *BaseXiKS()->XiRelationHistoriqueRessourceEleve();
  TypeRelationHistoriqueRessourceEleve r;
  liens.InitialiserNouvelArticle(r);
  r.Annee = AAnnee;
  r.NumeroRessource = ANumeroRessource;
  r.GenreRessourceHistorique = AGenreRessourceHistorique;
  r.NumeroEleve = ANumeroEleve;
  r.GenreEleveHistorique = AGenreEleveHistorique;
  ANumeroCree = liens.CreerArticle(r);
}

// Points the link at another promotion. The student, the year and the averages attached to the
// link number are kept, which a deletion followed by a creation would lose.
void TServiceRelationHistoriqueRessourceEleve::ModifierRessource(uint32_t ANumeroRelationHistoriqueRessourceEleve,
                                                                 uint32_t ANumeroRessource,
                                                                 TypeGenreTableHistorique AGenreRessourceHistorique) {
  VerifierGenreRessource(AGenreRessourceHistorique);
  TXiRelationHistoriqueRessourceEleve& liens = *BaseXiKS()->XiRelationHistoriqueRessourceEleve();
  VerifierArticleModifiable(&liens, ANumeroRelationHistoriqueRessourceEleve);
  TypeRelationHistoriqueRessourceEleve r = liens.Lire(ANumeroRelationHistoriqueRessourceEleve);
  r.NumeroRessource = ANumeroRessource;
  r.GenreRessourceHistorique = AGenreRessourceHistorique;
  liens.ModifierArticle(ANumeroRelationHistoriqueRessourceEleve, r);
}

// Deletes one link with its whole cascade: averages, periods of the promotion for that year, the
// row, then an archived promotion or student that has no other link. Live promotions and live
// students are not deleted here, even when this was their last link.
void TServiceRelationHistoriqueRessourceEleve::SupprimerLien(uint32_t ALien) {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationHistoriqueRessourceEleve& liens = *b.XiRelationHistoriqueRessourceEleve();
  // The link may have gone already in the cascade of a previous one. The return comes before the
  // transaction is opened, so there is nothing to close.
  if (!liens.ArticleExiste(ALien)) return;
  // A copy, because the year, the numbers and the kinds are still needed after the row is deleted.
  const TypeRelationHistoriqueRessourceEleve lien = liens.Lire(ALien);
  TTransactionService transaction(*this);
  // The averages refer to the link by its number, so they go while the link still exists.
  SupprimerMoyennes(b, b.XiMoyenneHistorique()->IdentsParRelationRessourceEleve(ALien));
  // Every period of the class in that year goes off the class, whatever its other students.
  DetacherPeriodes(b, lien.GenreRessourceHistorique, lien.NumeroRessource,
                   b.XiRelationHistoriqueRessourcePeriodeNotation()->PeriodesDeRessourceEtAnnee(
                       lien.Annee, lien.NumeroRessource, lien.GenreRessourceHistorique));
  // Placed before the two tests below. With the row still there, each lookup would find this link
  // and neither the promotion nor the student would be seen as unused.
  liens.SupprimerArticle(ALien);
  // By now no student link is left, so the service of the promotion has no links to walk and deals
  // with its periods, its modules and its own row.
  if (lien.GenreRessourceHistorique == TH::TH_PromoHistorique &&
      liens.IdentsParRessource(lien.NumeroRessource, TH::TH_PromoHistorique).empty())
    ServiceDeBase<IServiceRessourceHistorique>(b)->Supprimer(lien.NumeroRessource);
  // An archived student with a link in another year or another promotion is kept: with links 5 and
  // 9, deleting 5 still finds 9, and deleting 9 later removes the student.
  if (lien.GenreEleveHistorique == TH::TH_EleveHistorique &&
      liens.IdentsParEleve(lien.NumeroEleve, TH::TH_EleveHistorique).empty()) {
    const TCardinalDynArray un{lien.NumeroEleve};
    ServiceDeBase<IServiceEleveHistorique>(b)->Supprimer(un, O::OOT_AnnulerSiErreur);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceRelationHistoriqueRessourceEleve::Supprimer(
    std::span<const uint32_t> ANumerosRelationsHistoriquesRessourceEleve, TypeOptionOperationTableau AOption) {
  // Calls ExecuterOperationTableau directly rather than through SupprimerElements, since
  // SupprimerLien already opens a transaction around each element.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiRelationHistoriqueRessourceEleve(),
                                  ANumerosRelationsHistoriquesRessourceEleve, AOption,
                                  [&](uint32_t ALien) -> Ptr<IResultat> {
                                    SupprimerLien(ALien);
                                    return {};
                                  });
}

// --- archived resources ---------------------------------------------------------------------

void TServiceRessourceHistorique::DeclarerProxies() {
  TXiRessourceHistorique* ressources = BaseXiKS()->XiRessourceHistorique();
  // The second name is the parameter of Supprimer, which takes a single number here and not an
  // array; hence no .Elements entry.
  Recenser(*this, IServiceRessourceHistorique::IID,
           {{"ANumeroCree", ressources}, {"ANumeroRessourceHistorique", ressources}});
}

// Creates the archived form of a resource, without students, periods or modules. Rows refer to it
// by the returned number together with the kind TH_PromoHistorique.
void TServiceRessourceHistorique::Creer(TypeGenreRessource AGenre, const QString& ANom, const QString& APrenom,
                                        const QString& ACode, bool AECTSAttributionParModule, bool AECTSAvecRattrapage,
                                        uint16_t AECTSNoteSeuilRattrapage, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  VerifierEnumeration(AGenre);
  // The threshold is checked even when AECTSAvecRattrapage is false, so a caller that has none
  // must still pass a well-formed mark or one of the accepted codes.
  VerifierValeurNote(AECTSNoteSeuilRattrapage);
  TXiRessourceHistorique& ressources = *BaseXiKS()->XiRessourceHistorique();
  TypeRessourceHistorique r;
  ressources.InitialiserNouvelArticle(r);
  r.Genre = AGenre;
  r.Nom = ANom;
  r.Prenom = APrenom;
  r.Code = ACode;
  r.ECTSAttributionParModule = AECTSAttributionParModule;
  r.ECTSAvecRattrapage = AECTSAvecRattrapage;
  r.ECTSNoteSeuilRattrapage = AECTSNoteSeuilRattrapage;
  ANumeroCree = ressources.CreerArticle(r);
}

// Dismantles an archived promotion over all its years: links with students, archived students left
// without a link, periods, modules, and the row at the end. It deletes the student links itself;
// SupprimerLien would call back into this method on the last one.
void TServiceRessourceHistorique::Supprimer(uint32_t ANumeroRessourceHistorique) {
  constexpr TH promo = TH::TH_PromoHistorique;
  TBaseXiKS& b = *BaseXiKS();
  TXiRessourceHistorique& ressources = *b.XiRessourceHistorique();
  // Unlike the array deletions of periods and modules, a missing number is not passed over in
  // silence. The control comes before the transaction and before any row is touched.
  ressources.ControlerArticleExiste(ANumeroRessourceHistorique);
  TXiRelationHistoriqueRessourceEleve& liens = *b.XiRelationHistoriqueRessourceEleve();
  TTransactionService transaction(*this);
  for (const uint32_t lien : liens.IdentsParRessource(ANumeroRessourceHistorique, promo)) {
    // The archived students of the promotion for the year of this link, gathered before the link
    // goes, as its year can no longer be read afterwards.
    const TypeEnsembleCardinal notes = liens.ElevesDeRessource(liens.Annee(lien), ANumeroRessourceHistorique,
                                                               TH::TH_EleveHistorique, promo);
    SupprimerMoyennes(b, b.XiMoyenneHistorique()->IdentsParRelationRessourceEleve(lien));
    liens.SupprimerArticle(lien);
    for (const uint32_t eleve : notes.Items()) {
      // The set covers the whole year, so most of its students may still have their own link. With
      // link 20 for student 1 and link 21 for student 2, the first turn removes student 1 and
      // keeps student 2, who goes on the turn of link 21.
      if (!liens.IdentsParEleve(eleve, TH::TH_EleveHistorique).empty()) continue;
      const TCardinalDynArray un{eleve};
      ServiceDeBase<IServiceEleveHistorique>(b)->Supprimer(un, O::OOT_AnnulerSiErreur);
    }
  }
  // All periods of the promotion at once, whatever the year, where SupprimerLien limits itself to
  // one year. A period shared with another promotion loses this link and stays.
  DetacherPeriodes(b, promo, ANumeroRessourceHistorique,
                   b.XiRelationHistoriqueRessourcePeriodeNotation()->PeriodesDeRessource(ANumeroRessourceHistorique,
                                                                                         promo));
  // The modules go through their service, one at a time, so that services found in no other module
  // go with them.
  for (const uint32_t module : b.XiModuleNotationHistorique()->IdentsParRessource(ANumeroRessourceHistorique, promo)) {
    const TCardinalDynArray un{module};
    ServiceDeBase<IServiceModuleNotationHistorique>(b)->Supprimer(un, O::OOT_AnnulerSiErreur);
  }
  // Comes last, when no link, period or module handled above refers to the promotion any more.
  ressources.SupprimerArticle(ANumeroRessourceHistorique);
  transaction.Terminer(nullptr);
}

// --- averages -------------------------------------------------------------------------------

void TServiceMoyenneHistorique::DeclarerProxies() {
  // Five names are bound to four tables: besides its own number, an average refers to a service, a
  // period and a link between a student and a promotion.
  TBaseXiKS& b = *BaseXiKS();
  TXiMoyenneHistorique* moyennes = b.XiMoyenneHistorique();
  // The service, period and link of an average are bound as well: a client
  // sends idents, which only the binding turns into this base's numbers.
  Recenser(*this, IServiceMoyenneHistorique::IID,
           {{"ANumeroServiceNotationHistorique", b.XiServiceNotationHistorique()},
            {"ANumeroPeriodeNotationHistorique", b.XiPeriodeNotationHistorique()},
            {"ANumeroRelationHistoriqueRessourceEleve", b.XiRelationHistoriqueRessourceEleve()},
            {"ANumeroCree", moyennes},
            {"ANumerosMoyennesHistoriques.Elements", moyennes}});
}

// Stores an average at most once for the same year, service, period and student link. A result of
// 0 without an exception means that nothing was created: there was no mark to store, or an average
// was already there.
void TServiceMoyenneHistorique::Creer(int32_t AAnnee, uint32_t ANumeroServiceNotationHistorique,
                                      uint32_t ANumeroPeriodeNotationHistorique,
                                      uint32_t ANumeroRelationHistoriqueRessourceEleve, uint16_t AMoyenne,
                                      uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  VerifierValeurNote(AMoyenne);
  // The absence of a mark is represented by the absence of a row. The other codes, such as 0xFFF9
  // for work not handed in, do carry information and are stored.
  if (AMoyenne == ValeurNoteAucune) return;
  TXiMoyenneHistorique& moyennes = *BaseXiKS()->XiMoyenneHistorique();
  // An existing average wins: a second call with the same four keys and another mark leaves the
  // first value as it is and returns 0. Replacing a value takes a deletion before the creation.
  if (moyennes.ArticleMoyenne(AAnnee, ANumeroServiceNotationHistorique, ANumeroPeriodeNotationHistorique,
                              ANumeroRelationHistoriqueRessourceEleve) != 0)
    return;
  TypeMoyenneHistorique r;
  moyennes.InitialiserNouvelArticle(r);
  r.Annee = AAnnee;
  r.Moyenne = AMoyenne;
  r.NumeroServiceNotationHistorique = ANumeroServiceNotationHistorique;
  r.NumeroPeriodeNotationHistorique = ANumeroPeriodeNotationHistorique;
  r.NumeroRelationHistoriqueRessourceEleve = ANumeroRelationHistoriqueRessourceEleve;
  ANumeroCree = moyennes.CreerArticle(r);
}

Ptr<IResultat> TServiceMoyenneHistorique::Supprimer(std::span<const uint32_t> ANumerosMoyennesHistoriques,
                                                    TypeOptionOperationTableau AOption) {
  // Nothing in these services hangs below an average, so a plain deletion is enough. This is also
  // where SupprimerMoyennes arrives from the cascades.
  return SupprimerLignesTableau(*this, BaseXiKS()->XiMoyenneHistorique(), ANumerosMoyennesHistoriques, AOption);
}

// --- registration ---------------------------------------------------------------------------

namespace {
// Pairs the name under which a class is registered with the function that builds it. The name
// points to a string literal, which lives as long as the program.
struct TypeFabriqueHistorique {
  const char* Classe;
  void (*Fabrique)(const TypeCreationServiceKS&);
};
// The single list of the services of the history. A new service added here is both registered and
// removed; its name must be spelled like the class by hand, since nothing ties the string to the
// template argument.
constexpr TypeFabriqueHistorique FabriquesHistorique[] = {
    {"TServiceServiceNotationHistorique", &Fabriquer<TServiceServiceNotationHistorique>},
    {"TServicePeriodeNotationHistorique", &Fabriquer<TServicePeriodeNotationHistorique>},
    {"TServiceModuleNotationHistorique", &Fabriquer<TServiceModuleNotationHistorique>},
    {"TServiceRelationHistoriquePeriodeNotationModuleNotation",
     &Fabriquer<TServiceRelationHistoriquePeriodeNotationModuleNotation>},
    {"TServiceRelationHistoriquePeriodeNotationServiceNotation",
     &Fabriquer<TServiceRelationHistoriquePeriodeNotationServiceNotation>},
    {"TServiceRelationHistoriqueServiceNotationModuleNotation",
     &Fabriquer<TServiceRelationHistoriqueServiceNotationModuleNotation>},
    {"TServiceRelationHistoriqueRessourcePeriodeNotation", &Fabriquer<TServiceRelationHistoriqueRessourcePeriodeNotation>},
    {"TServiceRelationHistoriqueRessourceEleve", &Fabriquer<TServiceRelationHistoriqueRessourceEleve>},
    {"TServiceRessourceHistorique", &Fabriquer<TServiceRessourceHistorique>},
    {"TServiceMoyenneHistorique", &Fabriquer<TServiceMoyenneHistorique>},
};
}  // namespace

// Makes the services available by class name. No service is built at this point: only the pointers
// to the factories are handed over.
void EnregistrerServicesNotationHistorique() {
  for (const TypeFabriqueHistorique& f : FabriquesHistorique) EnregistrerFabriqueServiceKS(f.Classe, f.Fabrique);
}

// Undoes the registration by name alone, over the same table, so the two functions cannot cover
// different sets of classes.
void RetirerServicesNotationHistorique() {
  for (const TypeFabriqueHistorique& f : FabriquesHistorique) RetirerFabriqueServiceKS(f.Classe);
}

}  // namespace ks
