/*
 * Creates, edits, merges and deletes grading services together with the rows that hang on them:
 * linked resources, periods, module placements, kinds of assessment and the parent link. Bulk
 * operations hand a step to ParService or ParServiceEtGenre, which run it inside a transaction per
 * element; a step refuses by throwing, so its unfinished transaction drops what it wrote. The
 * Element methods do the work for one service and call one another: adding a class brings its
 * module and periods, removing it takes them back. Some of them open no transaction and count on
 * their caller's. Services form families of two levels, a root and its sub-services, and many
 * rules are checked over the family.
 */
#include "services/grading/ServiceServiceNotation.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/services/GestionProxies.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Appreciation.h"
#include "model/interfaces/ServiceKS_Devoir.h"
#include "model/interfaces/ServiceKS_ModuleNotation.h"
#include "model/calendrier/Domaine.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesCours.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/valeurs/ValeursNote.h"
#include "services/timetable/LiaisonsMethodes.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceServiceNotation, LiaisonSansParametre,
                    "Liaison du service des services de notation sans paramètre : %s")

namespace {

// Has the signature the factory registry expects; EnregistrerServiceServiceNotation hands its
// address over under the class name.
void FabriquerServiceServiceNotation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceServiceNotation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// R is the result class that says why the operation is refused. The exception leaves through the
// open TTransactionService before its Terminer, so a refusal may come after some rows have been
// written. Being noreturn, it can close a branch without a return after it.
template <class R>
[[noreturn]] void LeverRefusNotation() {
  Nouveau<R>()->CreerException()->Declencher();
}

// A coefficient of 1.00 as a grading value.
constexpr uint16_t CoefficientUnNotation = 256;
// Most ECTS points a service carries.
constexpr int32_t MaxPointsECTSNotation = 500;

// A threshold: a well-formed mark or "no mark".
bool EstSeuilNotation(uint16_t AValeur) { return AValeur == ValeurNoteAucune || EstNoteBienFormee(AValeur); }
// A coefficient: a well-formed mark of 0 or more.
bool EstCoefficientNotation(uint16_t AValeur) { return EstNoteBienFormee(AValeur) && (AValeur & 0x8000) == 0; }

// A teacher is not a public. The distinction decides how strict a change is: a public cannot join
// a service whose family has assessments, while a teacher is stopped only by marks in a closed
// period.
bool EstPublicNotation(TypeGenreRessource AGenre) {
  return AGenre == TypeGenreRessource::Groupe || AGenre == TypeGenreRessource::Classe ||
         AGenre == TypeGenreRessource::TD || AGenre == TypeGenreRessource::Option;
}

// Keeps the order of first arrival: adding 3 to {5, 3} changes nothing, adding 4 gives {5, 3, 4}.
// The search is linear, which suits the short lists of one service but not a whole table.
void AjouterSansDoublon(TCardinalDynArray& AListe, uint32_t AValeur) {
  if (std::find(AListe.begin(), AListe.end(), AValeur) == AListe.end()) AListe.push_back(AValeur);
}

bool ContientNotation(const TCardinalDynArray& AListe, uint32_t AValeur) {
  return std::find(AListe.begin(), AListe.end(), AValeur) != AListe.end();
}

}  // namespace

TServiceServiceNotation::TServiceServiceNotation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

// Ties parameter names of the service interface to the table whose numbers they carry; the suffix
// .Elements stands for the entries of an array parameter. Several names share one table, as
// ANumeroPere and ANumeroServicePere both carry numbers of grading services.
void TServiceServiceNotation::DeclarerProxies() {
  TBaseXiKS& b = *BaseXiKS();
  const Ptr<IInfoServiceInvocable> description =
      DescriptionLiee(IServiceServiceNotation::IID, ServiceServiceNotation_RS_LiaisonSansParametre(),
                      {
                          {"ANumeroMatiere", b.XiMatiere()},
                          {"ANumeroServicePere", b.XiServiceNotation()},
                          {"ANumeroCree", b.XiServiceNotation()},
                          {"ANumerosPublics.Elements", b.XiRessource()},
                          {"ANumerosProfs.Elements", b.XiRessource()},
                          {"ANumerosCours.Elements", b.XiCours()},
                          {"ANumerosServicesNotation.Elements", b.XiServiceNotation()},
                          {"ANumeroServiceFusionne", b.XiServiceNotation()},
                          {"ANumeroPromotion", b.XiRessource()},
                          {"ANumeroModuleNotation", b.XiModuleNotation()},
                          {"ANumeroServiceNotation", b.XiServiceNotation()},
                          {"ANumeroPere", b.XiServiceNotation()},
                          {"ANumerosRessources.Elements", b.XiRessource()},
                          {"ANumerosPeriodesNotation.Elements", b.XiPeriodeNotation()},
                          {"ANumeroPeriodeNotation", b.XiPeriodeNotation()},
                          {"ANumeroEleve", b.XiEleve()},
                          {"ANumerosGenresNotation.Elements", b.XiGenreNotation()},
                          {"ANumeroGenreNotation", b.XiGenreNotation()},
                      });
  RecenserProxyPlanning(*this, description);
}

// --- frames -----------------------------------------------------------------------------------

Ptr<IResultat> TServiceServiceNotation::ParService(TypeOperationTableau AOperation,
                                                   std::span<const uint32_t> AServices,
                                                   TypeOptionOperationTableau AOption, const FEtapeService& AEtape) {
  // The runner is told to open no transaction because the step opens its own. When AEtape throws,
  // Terminer is not reached, so what was written for that service is dropped and the exception
  // goes on to the runner. Steps therefore need no clean-up code, and a step that returns early
  // without throwing still counts as done.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, AOperation, BaseXiKS()->XiServiceNotation(),
                                  AServices, AOption, [&](uint32_t AService) -> Ptr<IResultat> {
                                    TTransactionService transaction(*this);
                                    AEtape(AService);
                                    transaction.Terminer(nullptr);
                                    return {};
                                  });
}

Ptr<IResultat> TServiceServiceNotation::ParServiceEtGenre(std::span<const uint32_t> AServices,
                                                          std::span<const uint32_t> AGenres,
                                                          TypeOptionOperationTableau AOption,
                                                          const std::function<void(uint32_t, uint32_t)>& AEtape) {
  VerifierOptionOperationTableau(AOption);
  // A failed kind is recorded against its service, and the service still
  // counts as done once its kinds have been tried: the runner's one outcome
  // per element does not say that, hence this loop.
  const bool propre = AOption == TypeOptionOperationTableau::OOT_AnnulerSiErreur;
  // The outer transaction exists only under OOT_AnnulerSiErreur, where the services stand or fall
  // together. It is declared before the loop so that it encloses the transaction of each pair, and
  // it is ended after GetResultat: an exception leaving from there finds it unfinished, which
  // undoes the pairs already completed.
  std::unique_ptr<TTransactionService> transaction;
  if (propre) transaction = std::make_unique<TTransactionService>(*this);
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Modification, false, BaseXiKS()->XiServiceNotation());
  for (const uint32_t service : AServices) {
    for (const uint32_t genre : AGenres) {
      // With 2 services and 3 kinds, where one pair is refused, the step runs 6 times: one
      // exception is recorded against its service, the other five pairs keep their own
      // transactions, and AjouterSucces is called twice, once per service.
      try {
        TTransactionService element(*this);
        AEtape(service, genre);
        element.Terminer(nullptr);
      } catch (const Exception& e) {
        resultat->AjouterException(e, service, AOption);
      }
    }
    resultat->AjouterSucces();
  }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  if (transaction) transaction->Terminer(nullptr);
  return reponse;
}

// --- the family of a service ------------------------------------------------------------------

uint32_t TServiceServiceNotation::PereDe(uint32_t AService) {
  // The callers read 0 as "no parent", so the result serves both as a number and as the test that
  // tells a root from a sub-service.
  return BaseXiKS()->XiRelationServicesNotation()->NumeroPere(AService);
}

// Direct children suffice for a whole family, because CreerService and ModifierPereElement refuse
// a sub-service as a parent. The list is returned by value, so callers can delete or re-parent
// services while they walk it.
TCardinalDynArray TServiceServiceNotation::SousServicesDe(uint32_t AService) {
  return BaseXiKS()->XiRelationServicesNotation()->NumerosFils(AService);
}

// The right depends on the level of the service, not on the operation: with a parent,
// GererSousServiceNotation is asked; without one, GererServiceNotation. CreerService calls this
// with the parent it was given, before the new service exists.
void TServiceServiceNotation::ExigerDroitRacineOuSous(bool ASousService) {
  Exiger(ASousService ? Droit::GererSousServiceNotation : Droit::GererServiceNotation);
}

bool TServiceServiceNotation::ADesDevoirs(uint32_t AService) {
  return !BaseXiKS()->XiDevoir()->IdentsParServiceNotation(AService).empty();
}

// Looks downwards only. For a root it covers the sub-services too; for a sub-service, which has no
// children, it covers that service alone and says nothing of its parent or its siblings.
bool TServiceServiceNotation::FamilleADesDevoirs(uint32_t AService) {
  if (ADesDevoirs(AService)) return true;
  for (const uint32_t fils : SousServicesDe(AService))
    if (ADesDevoirs(fils)) return true;
  return false;
}

// --- resources and periods --------------------------------------------------------------------

uint32_t TServiceServiceNotation::Rattachement(uint32_t ARessource) {
  // The class whose grading periods count for a resource. A result of 0 needs no test by the
  // caller when it goes on to APeriodes, which answers false for it, or through
  // PeriodesApporteesPar, which passes over it.
  return BaseXiKS()->Requetes().Ressources->GetRessourceDeRattachement(ARessource);
}

bool TServiceServiceNotation::APeriodes(uint32_t ARessource) {
  return ARessource != 0 && !BaseXiKS()->XiRelationRessourcePeriodeNotation()->IdentsParRessource(ARessource).empty();
}

TCardinalDynArray TServiceServiceNotation::ComposantesDe(uint32_t AGroupe) {
  return BaseXiKS()->Requetes().Ressources->ListeComposantesDeRessource(AGroupe);
}

TCardinalDynArray TServiceServiceNotation::PeriodesApporteesPar(uint32_t ARessource) {
  // Works in two stages, first the classes behind the resource, then the union of their periods.
  // For a group whose components hang on classes 12 and 15, with periods {1, 2} and {2, 3}, the
  // result is {1, 2, 3}. A teacher falls in the default case and brings nothing.
  TXiRelationRessourcePeriodeNotation& periodes = *BaseXiKS()->XiRelationRessourcePeriodeNotation();
  TCardinalDynArray classes;
  switch (BaseXiKS()->XiRessource()->Genre(ARessource)) {
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option:
      classes.push_back(Rattachement(ARessource));
      break;
    case TypeGenreRessource::Groupe:
      for (const uint32_t c : ComposantesDe(ARessource)) AjouterSansDoublon(classes, Rattachement(c));
      break;
    default:
      break;
  }
  TCardinalDynArray resultat;
  for (const uint32_t classe : classes)
    if (classe != 0)
      for (const uint32_t p : periodes.NumerosPeriodesDeRessource(classe)) AjouterSansDoublon(resultat, p);
  return resultat;
}

// --- modules ----------------------------------------------------------------------------------

uint32_t TServiceServiceNotation::ModuleDeServicePourRessource(uint32_t AService, uint32_t ARessource,
                                                              uint32_t APere) {
  // Finds the module in three steps: the one the service already has for this resource, else one
  // of the class that bears the subject's label, else a new one made through the module service.
  // The result is not linked to the service here; callers pass it to LierAuModule. A non-zero
  // APere makes the parent's subject give the label, so a sub-service falls into the same module
  // as its parent.
  TBaseXiKS& b = *BaseXiKS();
  if (const uint32_t m = b.Requetes().Notation->GetModuleNotationDeServicePourRessource(ARessource, AService))
    return m;
  const uint32_t matiere = b.XiServiceNotation()->NumeroMatiere(APere != 0 ? APere : AService);
  // The label searched for is that of the subject as this class uses it, which may differ from the
  // service's own. SupprimerElement works out the same label again when it looks for emptied
  // modules, so the two must stay in step.
  const uint32_t matiereUtilisee = b.Requetes().Matieres->GetMatierePersonnalisee(ARessource, matiere, true);
  const QString libelle = b.XiMatiere()->Libelle(matiereUtilisee);
  const uint32_t classe = Rattachement(ARessource);
  if (const uint32_t m = b.XiModuleNotation()->NumeroParRessourceEtLibelle(classe, libelle)) return m;
  uint32_t cree = 0;
  ListeProxies()->GetService<IServiceModuleNotation>()->Creer(libelle, classe, cree);
  return cree;
}

void TServiceServiceNotation::LierAuModule(uint32_t AService, uint32_t AModule, uint32_t APere) {
  TXiRelationServiceNotationModuleNotation& liens = *BaseXiKS()->XiRelationServiceNotationModuleNotation();
  // Makes the call repeatable: a service is placed at most once in a module, and callers link
  // without first checking. A module of 0 is ignored as well.
  if (AModule == 0 || liens.NumeroParServiceEtModule(AService, AModule) != 0) return;
  TypeRelationServiceNotationModuleNotation lien;
  liens.InitialiserNouvelArticle(lien);
  lien.NumeroServiceNotation = AService;
  lien.NumeroModuleNotation = AModule;
  lien.NumeroServicePere = APere;
  // The count, read before the new row is written, puts the service last: with two links of orders
  // 0 and 1 the new one gets 2. Orders are counted separately for each pair of module and parent,
  // so roots (parent 0) and the sub-services of one parent have lists of their own within the same
  // module.
  lien.Ordre = uint32_t(liens.IdentsParModuleEtPere(AModule, APere).size());
  liens.CreerArticle(lien);
}

void TServiceServiceNotation::DelierDuModule(uint32_t ALien) {
  TXiRelationServiceNotationModuleNotation& liens = *BaseXiKS()->XiRelationServiceNotationModuleNotation();
  // The row is read before it is deleted, since its module, parent and order are needed to close
  // the gap. Removing order 1 from 0, 1, 2, 3 turns the former 2 and 3 into 1 and 2, and the next
  // LierAuModule, which counts the links, then gives 3.
  const TypeRelationServiceNotationModuleNotation retire = liens.Lire(ALien);
  liens.SupprimerArticle(ALien);
  for (const uint32_t n : liens.IdentsParModuleEtPere(retire.NumeroModuleNotation, retire.NumeroServicePere)) {
    TypeRelationServiceNotationModuleNotation l = liens.Lire(n);
    if (l.Ordre < retire.Ordre) continue;
    --l.Ordre;
    liens.ModifierArticle(n, l);
  }
}

// A module goes only if it still exists, no service is placed in it and its label is among
// ALibelles. The label test spares a module that is empty but bears another name. Call it after
// the links have been removed, otherwise the module still counts as used.
void TServiceServiceNotation::SupprimerModulesVides(const TCardinalDynArray& AModules, const QStringList& ALibelles) {
  TBaseXiKS& b = *BaseXiKS();
  TCardinalDynArray vides;
  for (const uint32_t m : AModules) {
    if (!b.XiModuleNotation()->ArticleExiste(m)) continue;
    if (!b.XiRelationServiceNotationModuleNotation()->IdentsParModule(m).empty()) continue;
    if (ALibelles.contains(b.XiModuleNotation()->Libelle(m))) AjouterSansDoublon(vides, m);
  }
  if (vides.empty()) return;
  // OOT_ContinuerSiErreur is passed so that one module refused for deletion does not hold back the
  // others in the list.
  ListeProxies()->GetService<IServiceModuleNotation>()->Supprimer(
      vides, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
}

// --- Creer ------------------------------------------------------------------------------------

void TServiceServiceNotation::Creer(const uint32_t& ANumeroMatiere, const uint32_t& ANumeroServicePere,
                                    std::span<const uint32_t> ANumerosPublics,
                                    std::span<const uint32_t> ANumerosProfs, uint32_t& ANumeroCree) {
  // The last argument asks CreerService for a transaction of its own. GenererPourCours passes
  // false, because there the creation is one step of a larger transaction.
  CreerService(ANumeroMatiere, ANumeroServicePere, ANumerosPublics, ANumerosProfs, ANumeroCree, true);
}

void TServiceServiceNotation::CreerService(uint32_t AMatiere, uint32_t APere, std::span<const uint32_t> ANumerosPublics,
                                           std::span<const uint32_t> ANumerosProfs, uint32_t& ANumeroCree,
                                           bool ANiveauPropre) {
  // The number is reset first and set again only after the transaction has ended, so a caller that
  // reads 0 knows that no service was made, whether by a refusal or because no public could be
  // graded.
  ANumeroCree = 0;
  const uint32_t pere = APere;
  const uint32_t matiere = AMatiere;
  ExigerDroitRacineOuSous(pere != 0);
  TBaseXiKS& b = *BaseXiKS();
  b.XiServiceNotation()->ControlerArticleExiste(pere, true);
  // A sub-service cannot be a parent. This keeps families at two levels, on which SousServicesDe
  // and the loops over a family rely.
  if (pere != 0 && EstSousService(pere)) LeverRefusNotation<TResultatBaseModificationElementImpossible>();
  b.XiMatiere()->ControlerArticleExiste(matiere);
  TXiRessource& ressources = *b.XiRessource();
  for (const uint32_t prof : ANumerosProfs) ressources.ControlerArticleExiste(prof);

  // The publics that can be graded, in the order given, and the classes they bring.
  TCardinalDynArray publics, classes, rattachees, groupes;
  // Sorts the publics before anything is written. A class, TD or option without periods is left
  // out silently, while a teacher or another kind in this list refuses the whole call. The classes
  // given directly and those reached through a TD, an option or a group are kept in separate
  // lists, which decide below whether there is something to grade.
  for (const uint32_t x : ANumerosPublics) {
    ressources.ControlerArticleExiste(x);
    switch (ressources.Genre(x)) {
      case TypeGenreRessource::Classe:
        if (APeriodes(x)) {
          publics.push_back(x);
          AjouterSansDoublon(classes, x);
        }
        break;
      case TypeGenreRessource::TD:
      case TypeGenreRessource::Option:
        if (const uint32_t classe = Rattachement(x); APeriodes(classe)) {
          publics.push_back(x);
          AjouterSansDoublon(rattachees, classe);
        }
        break;
      case TypeGenreRessource::Groupe: {
        // A group is taken whole or not at all, so its classes wait in a local list until the last
        // component has been seen. With components attached to 12, which has periods, and 15,
        // which has none, the group is dropped and 12 is not added on its account.
        bool accepte = true;
        TCardinalDynArray siennes;
        for (const uint32_t c : ComposantesDe(x)) {
          const uint32_t r = Rattachement(c);
          if (!APeriodes(r)) accepte = false;
          else AjouterSansDoublon(siennes, r);
        }
        if (accepte) {
          publics.push_back(x);
          groupes.push_back(x);
          for (const uint32_t r : siennes) AjouterSansDoublon(rattachees, r);
        }
        break;
      }
      default:
        LeverRefusNotation<TResultatBaseModificationImpossible>();
    }
  }
  // Nothing to grade is not an error here: the method returns without throwing and leaves
  // ANumeroCree at 0. GenererPourCours turns that 0 into a refusal.
  if (classes.empty() && rattachees.empty()) return;

  std::optional<TTransactionService> transaction;
  if (ANiveauPropre) transaction.emplace(*this);
  TXiServiceNotation& services = *b.XiServiceNotation();
  TypeServiceNotation service;
  services.InitialiserNouvelArticle(service);
  service.NumeroMatiere = matiere;
  const uint32_t cree = services.CreerArticle(service);
  if (pere != 0) {
    TypeRelationServicesNotation lien;
    b.XiRelationServicesNotation()->InitialiserNouvelArticle(lien);
    lien.NumeroFils = cree;
    lien.NumeroPere = pere;
    b.XiRelationServicesNotation()->CreerArticle(lien);
  }
  // This record travels through the additions below and holds what is already known of the new
  // service: its parent, whether its period rows exist, and the classes attached so far. It spares
  // look-ups and also switches off the tests on assessments, so pass it only for a service made in
  // this same transaction.
  TServiceNouveau nouveau{.Pere = pere};
  for (const uint32_t x : publics) AjouterRessourceElement(cree, x, &nouveau);
  for (const uint32_t prof : ANumerosProfs) AjouterRessourceElement(cree, prof, &nouveau);
  TXiRelationServiceNotationGenreNotation& genres = *b.XiRelationServiceNotationGenreNotation();
  if (pere != 0) {
    // The sub-service is placed in the parent's own module for each class, found or made by asking
    // on behalf of the parent. Where AjouterRessourceElement has already made the same link,
    // LierAuModule does nothing.
    TCardinalDynArray toutes = classes;
    for (const uint32_t r : rattachees) AjouterSansDoublon(toutes, r);
    // The parent is a root service (a sub-service was refused as a parent above).
    for (const uint32_t classe : toutes) LierAuModule(cree, ModuleDeServicePourRessource(pere, classe, 0), pere);
    // A sub-service starts with its parent's kinds, coefficients and default flag included. Ident
    // is cleared so that the copy is written as a new row rather than under the number of the
    // parent's. The later operations on kinds expect this match: changing a coefficient throws if
    // a sub-service lacks the kind.
    for (const uint32_t n : genres.IdentsParService(pere)) {
      TypeRelationServiceNotationGenreNotation copie = genres.Lire(n);
      copie.Ident = 0;
      copie.NumeroServiceNotation = cree;
      genres.CreerArticle(copie);
    }
  } else {
    // A base without kinds of assessment leaves the new service without one.
    const TCardinalDynArray kinds = b.XiGenreNotation()->GetNumerosArticles();
    // A new root gets the kind with the lowest number as its default: from {4, 2, 9} it takes 2.
    if (!kinds.empty()) AjouterGenreElement(cree, *std::min_element(kinds.begin(), kinds.end()), true);
  }
  for (const uint32_t g : groupes)
    for (const uint32_t c : ComposantesDe(g)) LierAuModule(cree, ModuleDeServicePourRessource(cree, c, pere), pere);
  // Once the sub-service has its publics and kinds, the parent's assessments move down to it. They
  // go one at a time under OOT_ContinuerSiErreur, so that one the assessment service refuses does
  // not keep the others from moving.
  if (pere != 0) {
    const TCardinalDynArray devoirs = b.XiDevoir()->IdentsParServiceNotation(pere);
    if (!devoirs.empty()) {
      Ptr<IServiceDevoir> serviceDevoirs = ListeProxies()->GetService<IServiceDevoir>();
      for (const uint32_t devoir : devoirs)
        serviceDevoirs->ModifierService(std::span<const uint32_t>(&devoir, 1), cree,
                                        TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    }
  }
  if (transaction) transaction->Terminer(nullptr);
  ANumeroCree = cree;
}

// --- resources --------------------------------------------------------------------------------

void TServiceServiceNotation::AjouterRessourceElement(uint32_t AService, uint32_t ARessource,
                                                      TServiceNouveau* ANouveau) {
  // Links one resource to a service with what it brings. A teacher gets the link alone; a class,
  // TD or option also gets its module and its periods; a group first sends its components through
  // this same method. A null ANouveau means a service that existed before, for which the parent,
  // the assessments and the attachments are read from the tables. A resource that cannot be
  // graded, or is linked already, is passed over without error.
  TBaseXiKS& b = *BaseXiKS();
  TRequetesNotation& requetes = *b.Requetes().Notation;
  b.XiServiceNotation()->ControlerArticleExiste(AService);
  // The parent, looked up once for the whole step (the right, the module, the period rows).
  const uint32_t pere = ANouveau ? ANouveau->Pere : PereDe(AService);
  ExigerDroitRacineOuSous(pere != 0);
  b.XiRessource()->ControlerArticleExiste(ARessource);
  const TypeGenreRessource genre = b.XiRessource()->Genre(ARessource);
  if (genre != TypeGenreRessource::Professeur && !EstPublicNotation(genre))
    LeverRefusNotation<TResultatBaseModificationImpossible>();
  // The assessments of the service and its sub-services, asked once (a new service has none): a
  // family without any has no mark in a closed period either.
  const bool devoirs = !ANouveau && FamilleADesDevoirs(AService);
  // Adding a public would change who is graded by assessments that already exist, so it is refused
  // as soon as the family has one. For a teacher the weaker test that follows applies.
  if (EstPublicNotation(genre) && devoirs) LeverRefusNotation<TResultatBaseModificationElementImpossible>();
  if (devoirs && requetes.ServiceADesNotesEnPeriodeCloturee(AService))
    LeverRefusNotation<TResultatBaseModificationElementImpossible>();

  // No transaction level of its own: every caller (an element of AjouterRessources, Creer, this step
  // for a group's components) runs it inside its own and lets a failure through, which rolls back
  // everything this step wrote.
  VerifierArticleModifiable(b.XiServiceNotation(), AService);
  // A class, TD or option can be graded when it brings periods (those of its class).
  TCardinalDynArray apportees;
  bool notable = false;
  switch (genre) {
    case TypeGenreRessource::Professeur:
      notable = true;
      break;
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::TD:
    case TypeGenreRessource::Option:
      apportees = PeriodesApporteesPar(ARessource);
      notable = !apportees.empty();
      break;
    case TypeGenreRessource::Groupe: {
      const TCardinalDynArray composantes = ComposantesDe(ARessource);
      // One component whose class has no periods makes the group unfit, and it is then skipped
      // with nothing written. For a group without components all_of is true: it goes on, brings no
      // period and ends in the refusal at the bottom.
      notable = std::all_of(composantes.begin(), composantes.end(),
                            [&](uint32_t c) { return APeriodes(Rattachement(c)); });
      if (notable) {
        // Components are linked before the group itself and before the test for an existing link.
        // Adding a group that is already linked therefore still links a component that had been
        // left without a link.
        for (const uint32_t c : composantes) AjouterRessourceElement(AService, c, ANouveau);
        apportees = PeriodesApporteesPar(ARessource);
      }
      break;
    }
    default:
      break;
  }
  TXiRelationRessourceServiceNotation& liens = *b.XiRelationRessourceServiceNotation();
  if (!notable || liens.NumeroParRessourceEtService(ARessource, AService) != 0) return;
  if (genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::TD || genre == TypeGenreRessource::Option) {
    // A sub-service's module must also be in its parent's list. The two links carry different
    // parents, the parent's number for the sub-service and 0 for the root, so they are ordered in
    // separate lists.
    const uint32_t module = ModuleDeServicePourRessource(AService, ARessource, pere);
    LierAuModule(AService, module, pere);
    if (pere != 0) LierAuModule(pere, module, 0);
  }
  TypeRelationRessourceServiceNotation lien;
  liens.InitialiserNouvelArticle(lien);
  lien.NumeroServiceNotation = AService;
  lien.NumeroRessource = ARessource;
  liens.CreerArticle(lien);
  // Recorded before the periods are looked at, because closings are judged over the attachments of
  // the service, the new one included. The branch for an existing service gets the same effect by
  // reading the attachments after the link has been written.
  if (ANouveau) AjouterSansDoublon(ANouveau->Rattachements, Rattachement(ARessource));
  if (genre == TypeGenreRessource::Professeur) return;  // brings no period
  // The closings are those of the attachments of the service's resources, this one linked: read once
  // for all the periods it brings (a new service's are known).
  TCardinalDynArray lus;
  if (!ANouveau) lus = requetes.RattachementsDuService(AService);
  const TCardinalDynArray& rattachements = ANouveau ? ANouveau->Rattachements : lus;
  bool uneOuverte = false;
  // If the resource brings period 1, closed, and period 2, open, a root service gets an inactive
  // row for 1 and an active one for 2, and the addition stands. With both closed it is refused
  // below.
  for (const uint32_t periode : apportees) {
    // A closed period stays inactive (the activation would stop at its closing). An open one is made
    // active: a row made here comes in active unless the parent does not grade the period (the
    // activation's other refusal, assessments of the family tied to the period, cannot happen: a
    // public is refused above to a family with assessments); a row already there goes through the
    // activation, without asking the closing again.
    const bool ouverte = requetes.PeriodeNonClotureePourRattachements(rattachements, periode);
    const bool active = ouverte && (pere == 0 || requetes.EstPeriodeActiveDuService(pere, periode));
    if (!AjouterPeriodeElement(AService, periode, pere, active, ANouveau) && ouverte)
      ModifierPeriodeActiveElement(AService, periode, true, true);
    uneOuverte = uneOuverte || ouverte;
  }
  // At least one open period is required, so a resource that brings none, such as a group without
  // components, ends here too. The link and the rows written above go away with the caller's
  // transaction.
  if (!uneOuverte) LeverRefusNotation<TResultatBaseModificationElementImpossible>();
}

// Undoes what AjouterRessourceElement sets up: the link, the periods nothing else brings and the
// module placements. AForce is used by the deletion of a service; it lifts the rule that keeps the
// last public and clears a group's link in any case. The refusals for assessments and for marks in
// closed periods hold even then.
void TServiceServiceNotation::EnleverRessourceElement(uint32_t AService, uint32_t ARessource, bool AForce) {
  TBaseXiKS& b = *BaseXiKS();
  b.XiServiceNotation()->ControlerArticleExiste(AService);
  ExigerDroitDuService(AService);
  b.XiRessource()->ControlerArticleExiste(ARessource);
  const TypeGenreRessource genre = b.XiRessource()->Genre(ARessource);
  const bool classeTDOption =
      genre == TypeGenreRessource::Classe || genre == TypeGenreRessource::TD || genre == TypeGenreRessource::Option;
  if (classeTDOption && FamilleADesDevoirs(AService)) LeverRefusNotation<TResultatBaseModificationElementImpossible>();
  // A group is let through because the components it removes come back through this method and
  // meet the test themselves.
  if (genre != TypeGenreRessource::Groupe && b.Requetes().Notation->ServiceADesNotesEnPeriodeCloturee(AService))
    LeverRefusNotation<TResultatBaseModificationElementImpossible>();

  TXiRelationRessourceServiceNotation& liens = *b.XiRelationRessourceServiceNotation();
  const TCardinalDynArray publics = liens.NumerosRessourcesDuServiceParGenres(
      AService, TypeGenresRessources{TypeGenreRessource::Groupe, TypeGenreRessource::Classe, TypeGenreRessource::TD,
                                     TypeGenreRessource::Option});
  // Counts publics as units: a group is one and its components add nothing. With group 30 made of
  // 12 and 15, all linked, the count is 1 and the removal is ignored without error while the
  // service has periods. With class 18 linked as well it is 2, and the removal goes ahead. The
  // publics are read again for each component, so the count follows the removals.
  if (!AForce && EstPublicNotation(genre)) {
    // The last public of a service graded over periods stays.
    TCardinalDynArray groupesDuService, composantes;
    for (const uint32_t p : publics)
      if (b.XiRessource()->Genre(p) == TypeGenreRessource::Groupe) {
        groupesDuService.push_back(p);
        for (const uint32_t c : ComposantesDe(p)) AjouterSansDoublon(composantes, c);
      }
    int32_t restants = int32_t(groupesDuService.size());
    for (const uint32_t p : publics)
      if (b.XiRessource()->Genre(p) != TypeGenreRessource::Groupe && !ContientNotation(composantes, p)) ++restants;
    if (restants == 1 && !b.XiRelationPeriodeNotationServiceNotation()->NumerosPeriodesDuService(AService).empty())
      return;
  }
  const uint32_t lien = liens.NumeroParRessourceEtService(ARessource, AService);
  if (lien == 0) return;

  TTransactionService transaction(*this);
  VerifierArticleSupprimable(&liens, lien);
  // Components shared with another linked group stay. With group 30 of {12, 15} and group 31 of
  // {15, 18}, removing 30 takes away 12 alone, and it is the removal of 12 that deletes the link
  // of group 30.
  if (genre == TypeGenreRessource::Groupe) {
    TCardinalDynArray autres;
    for (const uint32_t p : publics)
      if (p != ARessource && b.XiRessource()->Genre(p) == TypeGenreRessource::Groupe)
        for (const uint32_t c : ComposantesDe(p)) AjouterSansDoublon(autres, c);
    for (const uint32_t c : ComposantesDe(ARessource))
      if (!ContientNotation(autres, c)) EnleverRessourceElement(AService, c, AForce);
    // A forced removal (the service's deletion) leaves no link behind, even
    // that of a group none of whose classes was linked.
    if (AForce && liens.ArticleExiste(lien)) liens.SupprimerArticle(lien);
  } else if (classeTDOption) {
    const uint32_t classe = Rattachement(ARessource);
    // The periods this resource alone brings.
    TCardinalDynArray autresPeriodes;
    // Groups are skipped because their components are normally linked themselves and speak for
    // their periods. If this TD brings {1, 2} and another linked class brings {2, 3}, only period
    // 1 loses its row, with the appreciations and bonuses tied to it.
    for (const uint32_t p : publics) {
      const TypeGenreRessource g = b.XiRessource()->Genre(p);
      if (p == ARessource || g == TypeGenreRessource::Groupe) continue;
      for (const uint32_t q : PeriodesApporteesPar(p)) AjouterSansDoublon(autresPeriodes, q);
    }
    for (const uint32_t q : PeriodesApporteesPar(ARessource))
      if (!ContientNotation(autresPeriodes, q)) EnleverPeriodeElement(AService, q);
    const uint32_t module = b.Requetes().Notation->GetModuleNotationDeServicePourRessource(ARessource, AService);
    liens.SupprimerArticle(lien);
    // A group that has lost one of its components no longer stands for the service's publics, so
    // its link goes as well. The other components keep their own links.
    for (const uint32_t g : b.Requetes().Ressources->ListeGroupesDeRessource(ARessource))
      if (const uint32_t l = liens.NumeroParRessourceEtService(g, AService)) liens.SupprimerArticle(l);
    if (module != 0) {
      TXiRelationServiceNotationModuleNotation& placements = *b.XiRelationServiceNotationModuleNotation();
      // Asks whether a public still linked to the given service hangs on the class of the removed
      // resource. It must run after the link has been deleted, or the resource would answer for
      // itself. Teachers are not counted.
      auto gardeLaClasse = [&](uint32_t AServiceFamille) {
        for (const uint32_t r : liens.NumerosRessourcesDuService(AServiceFamille))
          if (b.XiRessource()->Genre(r) != TypeGenreRessource::Professeur && Rattachement(r) == classe) return true;
        return false;
      };
      const uint32_t pere = PereDe(AService);
      const uint32_t racine = pere != 0 ? pere : AService;
      // The placements are given up from the bottom: a sub-service leaves the module when none of
      // its own publics keeps the class, the root when nobody in the family does. If sub-service
      // 11 loses class 12 while its sibling still has it, 11 leaves the module and the root stays
      // in it.
      if (pere != 0 && !gardeLaClasse(AService))
        if (const uint32_t l = placements.NumeroParServiceEtModule(AService, module)) DelierDuModule(l);
      bool famille = gardeLaClasse(racine);
      for (const uint32_t fils : SousServicesDe(racine)) famille = famille || gardeLaClasse(fils);
      if (!famille)
        if (const uint32_t l = placements.NumeroParServiceEtModule(racine, module)) DelierDuModule(l);
      SupprimerModulesVides({module}, {b.XiMatiere()->Libelle(b.XiServiceNotation()->NumeroMatiere(AService))});
    }
  } else {
    liens.SupprimerArticle(lien);
  }
  transaction.Terminer(nullptr);
}

// --- periods ----------------------------------------------------------------------------------

void TServiceServiceNotation::AjouterPeriodeElement(uint32_t AService, uint32_t APeriode) {
  // The route for periods added by hand. The row starts inactive and needs ModifierPeriodesActives
  // to become active, unlike an open period brought by a resource, which can be active at once.
  AjouterPeriodeElement(AService, APeriode, PereDe(AService), false, nullptr);
}

// Makes sure the service has a row for the period and one for the year, period 0. The result is
// true when the period's row was made here; false tells AjouterRessourceElement that the row was
// there and may still need to be activated.
bool TServiceServiceNotation::AjouterPeriodeElement(uint32_t AService, uint32_t APeriode, uint32_t APere,
                                                    bool AActive, TServiceNouveau* ANouveau) {
  Exiger(Droit::ModifierCalculMoyenne);
  TBaseXiKS& b = *BaseXiKS();
  VerifierArticleModifiable(b.XiServiceNotation(), AService);
  b.XiPeriodeNotation()->ControlerArticleExiste(APeriode);
  TXiRelationPeriodeNotationServiceNotation& lignes = *b.XiRelationPeriodeNotationServiceNotation();
  // No transaction level of its own: its callers (an element of AjouterPeriodesNotation, the addition
  // of a resource) run it inside theirs and let a failure through.
  // The service's first row by period: none, the year's (period 0) when it has one, else its lowest
  // period's. A new service's rows are those its steps made, the year's with the first one: nothing
  // to look up.
  TypeRelationPeriodeNotationServiceNotation premiere{};
  bool avecLignes = false, avecAnnee = false;
  if (ANouveau) {
    avecLignes = avecAnnee = ANouveau->AvecLignes;
  } else {
    // Reading the lowest row answers two questions at once. With rows for periods 0, 3 and 4 it is
    // that of period 0, so the year's row exists; with rows for 3 and 4 it is that of 3, and the
    // year's must be made. It also supplies the coefficient that a new row of a root service takes
    // over.
    premiere.NumeroServiceNotation = AService;
    avecLignes = lignes.IndexServicePeriode()->PremierEtLire(premiere, 1) != 0;
    avecAnnee = avecLignes && premiere.NumeroPeriodeNotation == 0;
  }
  const bool creee = !avecLignes || lignes.NumeroParPeriodeEtService(APeriode, AService) == 0;
  if (creee) {
    TypeRelationPeriodeNotationServiceNotation ligne;
    lignes.InitialiserNouvelArticle(ligne);
    ligne.NumeroServiceNotation = AService;
    ligne.NumeroPeriodeNotation = APeriode;
    ligne.NumeroCalendrierNotation = b.XiPeriodeNotation()->NumeroCalendrierNotation(APeriode);
    if (APere == 0) {
      // The coefficient of the service's first row, when it has one (a new service's first row, its
      // year's, has the defaults' as this one).
      if (avecLignes && !ANouveau) ligne.CoefficientService = premiere.CoefficientService;
    } else {
      // A sub-service follows its parent's setting for the same period, and takes true when the
      // parent has no row for it. The flag matters later: ModifierCoefficientDePeriodeNotation
      // writes a sub-service's coefficient only where it is set.
      TypeRelationPeriodeNotationServiceNotation r;
      const uint32_t duPere = lignes.NumeroParPeriodeEtService(APeriode, APere);
      ligne.MoyenneParSousMatiere = duPere != 0 && lignes.TryLireArticle(duPere, &r) ? r.MoyenneParSousMatiere
                                                                                    : Boolean(true);
    }
    // Made active at once rather than modified after (a modification moves its index entries).
    if (AActive) ligne.PeriodeActive = true;
    lignes.CreerArticle(ligne);
  }
  if (!avecAnnee) {
    TypeRelationPeriodeNotationServiceNotation annee;
    lignes.InitialiserNouvelArticle(annee);
    annee.NumeroServiceNotation = AService;
    annee.NumeroPeriodeNotation = 0;
    lignes.CreerArticle(annee);
  }
  // Both rows now exist, so for the next period of the new service neither the first row nor the
  // year's is looked up.
  if (ANouveau) ANouveau->AvecLignes = true;
  return creee;
}

void TServiceServiceNotation::EnleverPeriodeElement(uint32_t AService, uint32_t APeriode) {
  Exiger(Droit::ModifierCalculMoyenne);
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationPeriodeNotationServiceNotation& lignes = *b.XiRelationPeriodeNotationServiceNotation();
  // A service without a row for the period has nothing to remove, which lets the loops that delete
  // a service call this freely. The right to change averages has been demanded before, even in
  // that case.
  const uint32_t ligne = lignes.NumeroParPeriodeEtService(APeriode, AService);
  if (ligne == 0) return;
  TTransactionService transaction(*this);
  VerifierArticleSupprimable(&lignes, ligne);
  // Appreciations and pupils' bonuses refer to the row by its number, so they are deleted before
  // it. OOT_AnnulerSiErreur is asked for here because an appreciation left behind would refer to a
  // row that is gone.
  const TCardinalDynArray appreciations = b.XiAppreciation()->IdentsParRelationPeriodeService(ligne);
  if (!appreciations.empty())
    ListeProxies()->GetService<IServiceAppreciation>()->SupprimerTableau(
        appreciations, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  TXiRelationEleveServiceNotation& bonus = *b.XiRelationEleveServiceNotation();
  for (const uint32_t n : bonus.IdentsParRelationPeriodeService(ligne)) bonus.SupprimerArticle(n);
  lignes.SupprimerArticle(ligne);
  transaction.Terminer(nullptr);
}

// Switches one period of one service on or off. Missing rights or numbers throw, but a period that
// may not be switched is left as it is without error, so a bulk call reports success for it.
// ANonClotureeSue spares the question about closings when the caller has just asked it.
void TServiceServiceNotation::ModifierPeriodeActiveElement(uint32_t AService, uint32_t APeriode, bool AActive,
                                                           bool ANonClotureeSue) {
  TBaseXiKS& b = *BaseXiKS();
  b.XiServiceNotation()->ControlerArticleExiste(AService);
  ExigerDroitDuService(AService);
  VerifierArticleModifiable(b.XiServiceNotation(), AService);
  b.XiPeriodeNotation()->ControlerArticleExiste(APeriode, true);
  TRequetesNotation& requetes = *b.Requetes().Notation;
  const uint32_t pere = PereDe(AService);
  // Keeps one rule in both directions: a period active in a sub-service is active in its parent.
  // Activation stops if the parent's period is off, deactivation if a sub-service's is still on.
  // ModifierPeriodesActives orders its calls to satisfy this.
  if (AActive && pere != 0 && !requetes.EstPeriodeActiveDuService(pere, APeriode)) return;
  TCardinalDynArray famille = SousServicesDe(AService);
  if (!AActive)
    for (const uint32_t fils : famille)
      if (requetes.EstPeriodeActiveDuService(fils, APeriode)) return;
  if (!ANonClotureeSue && !requetes.PeriodeNonClotureePourService(AService, APeriode)) return;
  // No assessment of the service or of its sub-services tied to the period (through the family's
  // assessments, not every assessment of the period).
  TXiRelationDevoirRessourcePeriodeNotation& devoirsPeriodes = *b.XiRelationDevoirRessourcePeriodeNotation();
  // The service joins the list only now. Had it been there for the deactivation test above, its
  // own active period would have blocked its deactivation.
  famille.push_back(AService);
  for (const uint32_t membre : famille)
    for (const uint32_t devoir : b.XiDevoir()->IdentsParServiceNotation(membre))
      for (const uint32_t n : devoirsPeriodes.IdentsParDevoir(devoir))
        if (devoirsPeriodes.Lire(n).NumeroPeriodeNotation == APeriode) return;
  TXiRelationPeriodeNotationServiceNotation& lignes = *b.XiRelationPeriodeNotationServiceNotation();
  const uint32_t ligne = lignes.NumeroParPeriodeEtService(APeriode, AService);
  if (ligne == 0) return;
  TypeRelationPeriodeNotationServiceNotation r = lignes.Lire(ligne);
  if (bool(r.PeriodeActive) == AActive) return;
  r.PeriodeActive = AActive;
  lignes.ModifierArticle(ligne, r);
}

// --- deletion ---------------------------------------------------------------------------------

void TServiceServiceNotation::SupprimerElement(uint32_t AService) {
  // Takes the service apart from the outside in: assessments, sub-services, resources, remaining
  // periods, module links, kinds, parent link, then the row itself, and last the modules this
  // leaves empty. The whole runs in one transaction, so a refusal deep in a sub-service brings
  // everything back.
  TBaseXiKS& b = *BaseXiKS();
  TXiServiceNotation& services = *b.XiServiceNotation();
  services.ControlerArticleExiste(AService);
  ExigerDroitDuService(AService);
  TTransactionService transaction(*this);
  const uint32_t pere = PereDe(AService);
  const TCardinalDynArray devoirs = b.XiDevoir()->IdentsParServiceNotation(AService);
  if (!devoirs.empty()) {
    // They survive only in the parent of an only sub-service.
    if (pere == 0 || SousServicesDe(pere).size() != 1) LeverRefusNotation<TResultatBaseSuppressionElementImpossible>();
    VerifierArticleModifiable(&services, pere);
    TXiDevoir& tableDevoirs = *b.XiDevoir();
    for (const uint32_t d : devoirs) {
      VerifierArticleModifiable(&tableDevoirs, d);
      TypeDevoir devoir = tableDevoirs.Lire(d);
      devoir.NumeroServiceNotation = pere;
      tableDevoirs.ModifierArticle(d, devoir);
    }
  }
  if (!b.Requetes().Notation->ServiceSansPeriodeCloturee(AService))
    LeverRefusNotation<TResultatBaseSuppressionElementImpossible>();
  VerifierArticleSupprimable(&services, AService);

  // Sub-services go through the full deletion themselves, with their own checks. The loop walks a
  // list taken beforehand, so the parent links that disappear meanwhile do not disturb it.
  for (const uint32_t fils : SousServicesDe(AService)) SupprimerElement(fils);
  TXiRelationServiceNotationModuleNotation& placements = *b.XiRelationServiceNotationModuleNotation();
  // Noted before the links are cut. These are the modules that may turn out empty, and after the
  // deletion nothing would lead from the service to them.
  const TCardinalDynArray modules = placements.NumerosModulesDuService(AService);
  // Removing a group already removes its components, and removing a component can remove a group.
  // A resource that has lost its link in this way is passed over by EnleverRessourceElement.
  for (const uint32_t r : b.XiRelationRessourceServiceNotation()->NumerosRessourcesDuService(AService))
    EnleverRessourceElement(AService, r, true);
  TXiRelationPeriodeNotationServiceNotation& lignes = *b.XiRelationPeriodeNotationServiceNotation();
  // Takes the periods that no resource removal has cleared, for example one added through
  // AjouterPeriodesNotation.
  for (const uint32_t q : lignes.NumerosPeriodesDuService(AService)) EnleverPeriodeElement(AService, q);
  for (const uint32_t l : placements.IdentsParService(AService)) DelierDuModule(l);
  TXiRelationServiceNotationGenreNotation& genres = *b.XiRelationServiceNotationGenreNotation();
  for (const uint32_t l : genres.IdentsParService(AService)) genres.SupprimerArticle(l);
  TXiRelationServicesNotation& filiation = *b.XiRelationServicesNotation();
  if (const uint32_t l = filiation.NumeroParFils(AService)) filiation.SupprimerArticle(l);
  // The subject is read while the row still exists; the labels below are built from it.
  const uint32_t matiere = services.NumeroMatiere(AService);
  services.SupprimerArticle(AService);
  // The modules left empty that carry the subject's label (or that of the
  // subject their class uses for it).
  QStringList libelles{b.XiMatiere()->Libelle(matiere)};
  // One subject can bear different labels from class to class, so each module's class adds its
  // own. A module that has vanished in the meantime is skipped before its class is read.
  for (const uint32_t m : modules) {
    if (!b.XiModuleNotation()->ArticleExiste(m)) continue;
    const uint32_t classe = b.XiModuleNotation()->NumeroRessource(m);
    const QString l = b.XiMatiere()->Libelle(b.Requetes().Matieres->GetMatierePersonnalisee(classe, matiere, true));
    if (!libelles.contains(l)) libelles << l;
  }
  SupprimerModulesVides(modules, libelles);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceServiceNotation::Supprimer(std::span<const uint32_t> ANumerosServicesNotation,
                                                  TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  // A sub-service whose parent is deleted too goes with its parent.
  TCardinalDynArray retenus;
  // Given 10 and its sub-service 11, only 10 is kept, since SupprimerElement deletes 11 along with
  // it and a separate step for 11 would find it gone. Repeated numbers are dropped for the same
  // reason.
  for (const uint32_t s : ANumerosServicesNotation) {
    const uint32_t pere = PereDe(s);
    if (pere != 0 && std::find(ANumerosServicesNotation.begin(), ANumerosServicesNotation.end(), pere) !=
                         ANumerosServicesNotation.end())
      continue;
    AjouterSansDoublon(retenus, s);
  }
  std::sort(retenus.begin(), retenus.end());
  return ParService(TypeOperationTableau::Suppression, retenus, AOption,
                    [&](uint32_t AService) { SupprimerElement(AService); });
}

// --- bulk composition -------------------------------------------------------------------------

Ptr<IResultat> TServiceServiceNotation::AjouterRessources(std::span<const uint32_t> ANumerosServicesNotation,
                                                          std::span<const uint32_t> ANumerosRessources,
                                                          TypeOptionOperationTableau AOption) {
  // The resources of one service share its transaction, so a single refusal undoes the others for
  // that service. Their order counts: once an addition has thrown, those after it are not tried.
  return ParService(TypeOperationTableau::Creation, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    for (const uint32_t r : ANumerosRessources) AjouterRessourceElement(AService, r);
  });
}

Ptr<IResultat> TServiceServiceNotation::EnleverRessources(std::span<const uint32_t> ANumerosServicesNotation,
                                                          std::span<const uint32_t> ANumerosRessources,
                                                          TypeOptionOperationTableau AOption) {
  // Passing false keeps the rule on the last public, so emptying a service that has periods leaves
  // its last public linked without an error.
  return ParService(TypeOperationTableau::Suppression, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    for (const uint32_t r : ANumerosRessources) EnleverRessourceElement(AService, r, false);
  });
}

Ptr<IResultat> TServiceServiceNotation::AjouterPeriodesNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                                std::span<const uint32_t> ANumerosPeriodesNotation,
                                                                TypeOptionOperationTableau AOption) {
  // The existence test is made here because AjouterPeriodeElement does not make it; the loop for
  // removing periods below does the same.
  return ParService(TypeOperationTableau::Creation, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    BaseXiKS()->XiServiceNotation()->ControlerArticleExiste(AService);
    for (const uint32_t q : ANumerosPeriodesNotation) AjouterPeriodeElement(AService, q);
  });
}

Ptr<IResultat> TServiceServiceNotation::EnleverPeriodesNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                                std::span<const uint32_t> ANumerosPeriodesNotation,
                                                                TypeOptionOperationTableau AOption) {
  return ParService(TypeOperationTableau::Suppression, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    BaseXiKS()->XiServiceNotation()->ControlerArticleExiste(AService);
    for (const uint32_t q : ANumerosPeriodesNotation) EnleverPeriodeElement(AService, q);
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierPeriodesActives(std::span<const uint32_t> ANumerosServicesNotation,
                                                                std::span<const uint32_t> ANumerosPeriodesNotation,
                                                                bool APeriodesActives,
                                                                TypeOptionOperationTableau AOption) {
  auto dansLeTableau = [&](uint32_t AService) {
    return std::find(ANumerosServicesNotation.begin(), ANumerosServicesNotation.end(), AService) !=
           ANumerosServicesNotation.end();
  };
  // Makes the outcome independent of the order of the numbers. To activate {11, 10}, where 11
  // belongs to 10, the step for 11 first activates the periods of 10, then its own; when 10's turn
  // comes its rows already have the value and are not written again. For deactivation the
  // sub-services in the list go first.
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    BaseXiKS()->XiServiceNotation()->ControlerArticleExiste(AService);
    // A parent's period is active before its sub-service's; the sub-services'
    // are inactive before their parent's.
    if (APeriodesActives) {
      const uint32_t pere = PereDe(AService);
      if (pere != 0 && dansLeTableau(pere))
        for (const uint32_t q : ANumerosPeriodesNotation) ModifierPeriodeActiveElement(pere, q, true);
    } else {
      for (const uint32_t fils : SousServicesDe(AService))
        if (dansLeTableau(fils))
          for (const uint32_t q : ANumerosPeriodesNotation) ModifierPeriodeActiveElement(fils, q, false);
    }
    for (const uint32_t q : ANumerosPeriodesNotation) ModifierPeriodeActiveElement(AService, q, APeriodesActives);
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierMatiere(std::span<const uint32_t> ANumerosServicesNotation,
                                                        uint32_t ANumeroMatiere, TypeOptionOperationTableau AOption) {
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    TBaseXiKS& b = *BaseXiKS();
    b.XiServiceNotation()->ControlerArticleExiste(AService);
    // Marks in a closed period fix the subject. Otherwise only the subject number changes: the
    // module placements are left alone, so the service stays in modules made under the former
    // label.
    if (b.Requetes().Notation->ServiceADesNotesEnPeriodeCloturee(AService))
      LeverRefusNotation<TResultatBaseModificationElementImpossible>();
    ExigerDroitDuService(AService);
    VerifierArticleModifiable(b.XiServiceNotation(), AService);
    b.XiMatiere()->ControlerArticleExiste(ANumeroMatiere);
    TypeServiceNotation s = b.XiServiceNotation()->Lire(AService);
    if (s.NumeroMatiere == ANumeroMatiere) return;
    s.NumeroMatiere = ANumeroMatiere;
    b.XiServiceNotation()->ModifierArticle(AService, s);
  });
}

void TServiceServiceNotation::ModifierOrdre(uint32_t ANumeroServiceNotation, uint32_t ANumeroPromotion,
                                            uint32_t AOrdre) {
  TBaseXiKS& b = *BaseXiKS();
  b.XiServiceNotation()->ControlerArticleExiste(ANumeroServiceNotation);
  ExigerDroitDuService(ANumeroServiceNotation);
  // ANumeroPromotion leads to the module whose list is reordered. If the service has no module for
  // it, or is not placed in that module, the call ends without error. The list is that of the
  // module and the service's parent, so a sub-service moves among its siblings.
  const uint32_t module =
      b.Requetes().Notation->GetModuleNotationDeServicePourRessource(ANumeroPromotion, ANumeroServiceNotation);
  if (module == 0) return;
  TXiRelationServiceNotationModuleNotation& placements = *b.XiRelationServiceNotationModuleNotation();
  if (placements.NumeroParServiceEtModule(ANumeroServiceNotation, module) == 0) return;
  TTransactionService transaction(*this);
  VerifierArticleModifiable(b.XiServiceNotation(), ANumeroServiceNotation);
  const uint32_t pere = PereDe(ANumeroServiceNotation);
  // The links in their order, the service taken out and put back at AOrdre.
  TCardinalDynArray liens = placements.IdentsParModuleEtPere(module, pere);
  std::stable_sort(liens.begin(), liens.end(),
                   [&](uint32_t x, uint32_t y) { return placements.Lire(x).Ordre < placements.Lire(y).Ordre; });
  const uint32_t lienService = placements.NumeroParServiceEtModule(ANumeroServiceNotation, module);
  const auto position = std::find(liens.begin(), liens.end(), lienService);
  // An order beyond the list is ignored rather than brought back to the end: with 3 links the
  // accepted values are 0 to 2. Asking for the present place writes nothing either.
  if (position == liens.end() || AOrdre >= liens.size() || uint32_t(position - liens.begin()) == AOrdre) {
    transaction.Terminer(nullptr);
    return;
  }
  // Since the link is taken out first, AOrdre is its final place. Moving B to 2 in A, B, C, D
  // gives A, C, B, D, so only C (now 1) and B (now 2) need a write.
  liens.erase(position);
  liens.insert(liens.begin() + AOrdre, lienService);
  // Moved links go through orders out of the way first, so that no two links
  // of the module and parent share an order on the way.
  std::vector<std::pair<uint32_t, uint32_t>> deplaces;
  for (uint32_t i = 0; i < liens.size(); ++i)
    if (placements.Lire(liens[i]).Ordre != i) deplaces.emplace_back(liens[i], i);
  // Temporary orders count down from the largest 32-bit value, so two moved links get 4294967295
  // and 4294967294, far from the real orders, which stay below the number of links.
  uint32_t provisoire = 0xFFFFFFFFu;
  for (const auto& [lien, ordre] : deplaces) {
    TypeRelationServiceNotationModuleNotation l = placements.Lire(lien);
    l.Ordre = provisoire--;
    placements.ModifierArticle(lien, l);
  }
  // With the moved links out of the way, their final orders are free and can be written in
  // whatever sequence the list has. Each row is read again because the first pass has changed it.
  for (const auto& d : deplaces) {
    const uint32_t lien = d.first;
    TypeRelationServiceNotationModuleNotation l = placements.Lire(lien);
    l.Ordre = d.second;
    placements.ModifierArticle(lien, l);
  }
  transaction.Terminer(nullptr);
}

// --- modules and parents ----------------------------------------------------------------------

void TServiceServiceNotation::DeplacerDansModule(uint32_t AService, uint32_t AClasse, uint32_t AModule) {
  // Moves a service from its module for AClasse to AModule, bringing along the sub-services graded
  // for the class of AModule. It opens no transaction: ModifierModuleElement and
  // ModifierPereElement call it inside theirs. If the service had no module for the class, it is
  // just placed in the new one.
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationServiceNotationModuleNotation& placements = *b.XiRelationServiceNotationModuleNotation();
  b.XiModuleNotation()->ControlerArticleExiste(AModule);
  const uint32_t ancien = b.Requetes().Notation->GetModuleNotationDeServicePourRessource(AClasse, AService);
  if (ancien == AModule) return;
  const uint32_t classeModule = b.XiModuleNotation()->NumeroRessource(AModule);
  // The sub-services graded for the module's class follow their parent.
  for (const uint32_t fils : SousServicesDe(AService)) {
    if (!ContientNotation(b.Requetes().Notation->ListeClassesDuService(fils), classeModule)) continue;
    // A sub-service already placed in the old module has its link pointed to the new one; one
    // without such a link gets a new link under this parent.
    const uint32_t lien = ancien != 0 ? placements.NumeroParServiceEtModule(fils, ancien) : 0;
    if (lien != 0) {
      TypeRelationServiceNotationModuleNotation l = placements.Lire(lien);
      l.NumeroModuleNotation = AModule;
      placements.ModifierArticle(lien, l);
    } else {
      LierAuModule(fils, AModule, AService);
    }
  }
  const uint32_t pere = PereDe(AService);
  const uint32_t lienService = ancien != 0 ? placements.NumeroParServiceEtModule(AService, ancien) : 0;
  // Cutting and linking again, rather than editing the row, closes the gap in the old module and
  // puts the service last in the new one.
  if (lienService != 0) DelierDuModule(lienService);
  LierAuModule(AService, AModule, pere);
  if (ancien != 0 && placements.IdentsParModule(ancien).empty())
    SupprimerModulesVides({ancien}, {b.XiMatiere()->Libelle(b.XiServiceNotation()->NumeroMatiere(AService))});
}

void TServiceServiceNotation::ModifierModuleElement(uint32_t AService, uint32_t AClasse, uint32_t AModule) {
  TBaseXiKS& b = *BaseXiKS();
  b.XiServiceNotation()->ControlerArticleExiste(AService);
  ExigerDroitDuService(AService);
  // A sub-service has no choice of module: it follows its parent, so only a root may be moved.
  // GenererPourCours tests for this before calling, to avoid the refusal.
  if (EstSousService(AService)) LeverRefusNotation<TResultatBaseModificationImpossible>();
  b.XiRessource()->ControlerArticleExiste(AClasse);
  if (b.XiRessource()->Genre(AClasse) != TypeGenreRessource::Classe)
    LeverRefusNotation<TResultatBaseModificationImpossible>();
  b.XiModuleNotation()->ControlerArticleExiste(AModule);
  // The target module must belong to a class graded somewhere in the family. Sub-services count,
  // since one of them may hold a class that the root itself does not have.
  TCardinalDynArray classes = b.Requetes().Notation->ListeClassesDuService(AService);
  for (const uint32_t fils : SousServicesDe(AService))
    for (const uint32_t c : b.Requetes().Notation->ListeClassesDuService(fils)) AjouterSansDoublon(classes, c);
  if (!ContientNotation(classes, b.XiModuleNotation()->NumeroRessource(AModule)))
    LeverRefusNotation<TResultatBaseModificationImpossible>();
  TTransactionService transaction(*this);
  VerifierArticleModifiable(b.XiServiceNotation(), AService);
  DeplacerDansModule(AService, AClasse, AModule);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceServiceNotation::ModifierModule(std::span<const uint32_t> ANumerosServicesNotation,
                                                       uint32_t ANumeroPromotion, uint32_t ANumeroModuleNotation,
                                                       TypeOptionOperationTableau AOption) {
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    ModifierModuleElement(AService, ANumeroPromotion, ANumeroModuleNotation);
  });
}

void TServiceServiceNotation::ModifierPereElement(uint32_t AService, uint32_t APere) {
  TBaseXiKS& b = *BaseXiKS();
  TXiServiceNotation& services = *b.XiServiceNotation();
  services.ControlerArticleExiste(AService);
  ExigerDroitDuService(AService);
  services.ControlerArticleExiste(APere, true);
  // Three conditions keep the two levels: a service is not its own parent, one with sub-services
  // cannot become a sub-service, and the new parent must be a root. An APere of 0 passes and means
  // that the service becomes a root.
  if (APere == AService || !SousServicesDe(AService).empty() || (APere != 0 && EstSousService(APere)))
    LeverRefusNotation<TResultatBaseModificationElementImpossible>();
  const uint32_t ancienPere = PereDe(AService);
  if (APere == ancienPere) return;
  TTransactionService transaction(*this);
  VerifierArticleModifiable(&services, AService);
  TXiRelationServiceNotationModuleNotation& placements = *b.XiRelationServiceNotationModuleNotation();
  TRequetesNotation& requetes = *b.Requetes().Notation;
  if (APere != 0) {
    // Brings service and parent together class by class. Where the parent has no module for the
    // class it joins the service's; where it has another, the service moves to the parent's. The
    // old parent then leaves the module if the moved service was the family's last hold on that
    // class.
    for (const uint32_t module : placements.NumerosModulesDuService(AService)) {
      const uint32_t classe = b.XiModuleNotation()->NumeroRessource(module);
      const uint32_t duPere = requetes.GetModuleNotationDeServicePourRessource(classe, APere);
      if (duPere == 0) LierAuModule(APere, module, 0);
      else if (duPere != module) DeplacerDansModule(AService, classe, duPere);
      if (ancienPere != 0) {
        // The old parent leaves the module when nothing of its family but the
        // service keeps the module's class.
        bool garde = ContientNotation(requetes.ListeClassesDuService(ancienPere), classe);
        for (const uint32_t frere : SousServicesDe(ancienPere))
          if (frere != AService && ContientNotation(requetes.ListeClassesDuService(frere), classe)) garde = true;
        if (!garde)
          if (const uint32_t l = placements.NumeroParServiceEtModule(ancienPere, module)) DelierDuModule(l);
      }
    }
    // Going from one parent to another passes through the root level, by this same method with 0,
    // whose transaction is nested in this one. The parent link is read after this call because the
    // call deletes it.
    if (ancienPere != 0) ModifierPereElement(AService, 0);
  }
  TXiRelationServicesNotation& filiation = *b.XiRelationServicesNotation();
  const uint32_t lien = filiation.NumeroParFils(AService);
  if (APere == 0) {
    if (lien != 0) {
      VerifierArticleSupprimable(&filiation, lien);
      filiation.SupprimerArticle(lien);
    }
  } else if (lien != 0) {
    TypeRelationServicesNotation r = filiation.Lire(lien);
    r.NumeroPere = APere;
    filiation.ModifierArticle(lien, r);
  } else {
    TypeRelationServicesNotation r;
    filiation.InitialiserNouvelArticle(r);
    r.NumeroFils = AService;
    r.NumeroPere = APere;
    filiation.CreerArticle(r);
  }
  // The service goes last among the services of each of its modules under its new parent.
  for (const uint32_t l : placements.IdentsParService(AService)) {
    const uint32_t module = placements.Lire(l).NumeroModuleNotation;
    DelierDuModule(l);
    LierAuModule(AService, module, APere);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceServiceNotation::ModifierPere(std::span<const uint32_t> ANumerosServicesNotation,
                                                     uint32_t ANumeroPere, TypeOptionOperationTableau AOption) {
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption,
                    [&](uint32_t AService) { ModifierPereElement(AService, ANumeroPere); });
}

// Gathers the resources and assessments of several services in the first one and deletes the rest.
// An empty list returns false; a single service is its own merger and returns true with nothing
// written.
bool TServiceServiceNotation::Fusionner(std::span<const uint32_t> ANumerosServicesNotation,
                                        uint32_t& ANumeroServiceFusionne) {
  ANumeroServiceFusionne = 0;
  if (ANumerosServicesNotation.empty()) return false;
  const uint32_t premier = ANumerosServicesNotation.front();
  TBaseXiKS& b = *BaseXiKS();
  for (const uint32_t s : ANumerosServicesNotation) b.XiServiceNotation()->ControlerArticleExiste(s);
  if (ANumerosServicesNotation.size() == 1) {
    ANumeroServiceFusionne = premier;
    return true;
  }
  TTransactionService transaction(*this);
  TCardinalDynArray devoirs, ressources;
  for (const uint32_t s : ANumerosServicesNotation) {
    for (const uint32_t d : b.XiDevoir()->IdentsParServiceNotation(s)) AjouterSansDoublon(devoirs, d);
    for (const uint32_t r : b.XiRelationRessourceServiceNotation()->NumerosRessourcesDuService(s))
      AjouterSansDoublon(ressources, r);
  }
  // The first service takes the resources while it has no assessment, then every assessment.
  Ptr<IServiceDevoir> serviceDevoirs;
  // The assessments are parked on the second service because a service with assessments refuses
  // new publics. For {5, 8, 9} they go to 8, then 5 receives the resources, then the assessments
  // go to 5, and 8 and 9 can be deleted, having none left. Changing this order makes one of the
  // later steps refuse.
  if (!devoirs.empty()) {
    serviceDevoirs = ListeProxies()->GetService<IServiceDevoir>();
    serviceDevoirs->ModifierService(devoirs, ANumerosServicesNotation[1], TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  }
  AjouterRessources(std::span<const uint32_t>(&premier, 1), ressources, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  if (serviceDevoirs)
    serviceDevoirs->ModifierService(devoirs, premier, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  // The steps use OOT_AnnulerSiErreur, since a partial merge would leave the assessments or
  // resources spread out. The number of the merged service is given out only after the transaction
  // has ended.
  Supprimer(ANumerosServicesNotation.subspan(1), TypeOptionOperationTableau::OOT_AnnulerSiErreur);
  transaction.Terminer(nullptr);
  ANumeroServiceFusionne = premier;
  return true;
}

// --- generation from courses ------------------------------------------------------------------

Ptr<IResultat> TServiceServiceNotation::GenerationAutomatique(std::span<const uint32_t> ANumerosCours,
                                                              TypeOptionGenerationServicesNotation AOptionsGeneration,
                                                              TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::GererServiceNotation);
  // The option is checked as a number because a cast value can lie outside the enumeration; what
  // is above its last accepted value is refused before a course is read.
  if (uint8_t(AOptionsGeneration) > uint8_t(TypeOptionGenerationServicesNotation::TOGSN_NePasCreerServiceTD))
    LeverRefusNotation<TResultatBaseContexteIncorrect>();
  TBaseXiKS& b = *BaseXiKS();
  Ptr<IEditionResultatOperationTableau> resultat =
      CreerResultatTableau(TypeOperationTableau::Creation, false, b.XiServiceNotation());
  for (const uint32_t cours : ANumerosCours) {
    // Courses that do not exist and parent courses are passed over, and leave neither a success
    // nor an error in the result.
    if (!b.XiCours()->ArticleExiste(cours) || b.XiCours()->EstCoursPere(cours)) continue;
    GenererPourCours(cours, AOptionsGeneration, AOption, *resultat);
  }
  Ptr<IResultat> reponse;
  resultat->GetResultat(reponse, AOption);
  return reponse;
}

namespace {

// Puts a list into the form the comparisons below need: {7, 3, 7} becomes {3, 7}. Equality of two
// lists then means equality of sets, and std::includes requires sorted input.
TCardinalDynArray TrieesNotation(TCardinalDynArray AValeurs) {
  std::sort(AValeurs.begin(), AValeurs.end());
  AValeurs.erase(std::unique(AValeurs.begin(), AValeurs.end()), AValeurs.end());
  return AValeurs;
}

// Takes pointers so that the lists are not copied into the initializer list. They are followed
// without a test, so none may be null.
TCardinalDynArray UnionNotation(std::initializer_list<const TCardinalDynArray*> AListes) {
  TCardinalDynArray u;
  for (const TCardinalDynArray* l : AListes) u.insert(u.end(), l->begin(), l->end());
  return TrieesNotation(std::move(u));
}

// Whether sorted AGrand holds something sorted APetit lacks.
bool DepasseNotation(const TCardinalDynArray& AGrand, const TCardinalDynArray& APetit) {
  // {3, 7, 9} goes beyond {3, 7}; two equal lists do not go beyond each other. Used on a service's
  // resources against its publics, it tells whether the service has something more, such as a
  // teacher.
  return !std::includes(APetit.begin(), APetit.end(), AGrand.begin(), AGrand.end());
}

}  // namespace

TCardinalDynArray TServiceServiceNotation::ServicesAtteints(uint32_t AMatiere, const TCardinalDynArray& ARessources,
                                                           uint32_t AClasse) {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationRessourceServiceNotation& liens = *b.XiRelationRessourceServiceNotation();
  TXiServiceNotation& services = *b.XiServiceNotation();
  TCardinalDynArray atteints;
  // Collects, for one resource, the linked services that teach this subject. A service reached
  // through several resources is added several times, and the final sort removes the repeats.
  const auto ajouter = [&](uint32_t ARessource) {
    for (const uint32_t s : liens.NumerosServicesDeRessource(ARessource))
      if (services.ArticleExiste(s) && services.NumeroMatiere(s) == AMatiere) atteints.push_back(s);
  };
  for (const uint32_t r : ARessources) ajouter(r);
  if (AClasse != 0) {
    // The parts attached to the class are those of its partitions (one partition per part).
    TXiRelationRessourcePartition& parties = *b.XiRelationRessourcePartition();
    for (const uint32_t p : b.XiPartition()->IdentsParClasse(AClasse))
      for (const uint32_t l : parties.IdentsParPartition(p)) ajouter(parties.Lire(l).NumeroRessource);
  }
  // Ascending, as the subject's index gives them.
  return TrieesNotation(std::move(atteints));
}

// Turns one course into grading services. It sorts the course's resources, drops those without an
// open period, finds the modules, and for each module compares the course with the existing
// services of the subject before it makes anything. AOptions decides what the TD and options
// become: services, sub-services or nothing of their own. Failures are recorded in AResultat
// against the course and do not leave this method from the two guarded parts.
void TServiceServiceNotation::GenererPourCours(uint32_t ACours, TypeOptionGenerationServicesNotation AOptions,
                                               TypeOptionOperationTableau AOption,
                                               IEditionResultatOperationTableau& AResultat) {
  TBaseXiKS& b = *BaseXiKS();
  TRequetesNotation& requetes = *b.Requetes().Notation;
  TXiRelationRessourcePeriodeNotation& periodes = *b.XiRelationRessourcePeriodeNotation();
  // The course's teachers, classes, TD and options, groups: one walk of its resources (ascending).
  TCardinalDynArray profs, classes, tds, groupes;
  for (const uint32_t r : b.Requetes().Cours->ListeRessourcesDeCoursDeGenres(
           ACours,
           TypeGenresRessources{TypeGenreRessource::Professeur, TypeGenreRessource::Classe, TypeGenreRessource::TD,
                                TypeGenreRessource::Option, TypeGenreRessource::Groupe},
           cDomaineComplet)) {
    // The query returns five kinds, so what reaches the default case is a TD or an option.
    switch (b.XiRessource()->Genre(r)) {
      case TypeGenreRessource::Professeur: profs.push_back(r); break;
      case TypeGenreRessource::Classe: classes.push_back(r); break;
      case TypeGenreRessource::Groupe: groupes.push_back(r); break;
      default: tds.push_back(r); break;
    }
  }
  // What has no open period is set aside (a group with all its components).
  TCardinalDynArray ecartees;
  // One component without an open period sets the whole group aside, and its other components with
  // it, even where the course also lists them directly.
  for (const uint32_t g : groupes) {
    const TCardinalDynArray composantes = ComposantesDe(g);
    if (std::any_of(composantes.begin(), composantes.end(),
                    [&](uint32_t c) { return !periodes.APeriodeNonCloturee(Rattachement(c)); })) {
      ecartees.push_back(g);
      ecartees.insert(ecartees.end(), composantes.begin(), composantes.end());
    }
  }
  // Filters a list in place and leaves it sorted without repeats, which the set comparisons
  // further down depend on. The groups get a test that is always true, as their periods were
  // judged just above.
  const auto garder = [&](TCardinalDynArray& AListe, auto&& AOuverte) {
    std::erase_if(AListe, [&](uint32_t r) { return ContientNotation(ecartees, r) || !AOuverte(r); });
    AListe = TrieesNotation(std::move(AListe));
  };
  garder(classes, [&](uint32_t r) { return periodes.APeriodeNonCloturee(r); });
  garder(tds, [&](uint32_t r) { return periodes.APeriodeNonCloturee(Rattachement(r)); });
  garder(groupes, [](uint32_t) { return true; });
  // Groups alone do not produce a service: a class, TD or option must be left. When TD services
  // are not wanted, a class is required.
  if (classes.empty() && tds.empty()) return;
  if (AOptions == TypeOptionGenerationServicesNotation::TOGSN_NePasCreerServiceTD && classes.empty()) return;
  TCardinalDynArray classesTD;
  for (const uint32_t t : tds) classesTD.push_back(Rattachement(t));
  classesTD = TrieesNotation(std::move(classesTD));

  // One unit per grading module named after the course's curriculum modules (one per class), or one without module.
  // The subject read in place (a copy of the course would copy its weeks and texts).
  const TypeCours* rangeeCours = RangeeOuNil(*b.XiCours(), ACours);
  const uint32_t matiere = rangeeCours ? rangeeCours->NumeroMatiere : 0;
  TCardinalDynArray modules;
  try {
    const TCardinalDynArray liensCursus = b.XiRelationCoursCursus()->IdentsParCours(ACours);
    // Each class concerned, that of a TD included, gets the grading module that bears the label of
    // the course's curriculum module, made if it is missing. When several curriculum modules are
    // linked, the last valid one decides for the class. This happens outside the transaction
    // opened per module below.
    for (const uint32_t k : UnionNotation({&classes, &classesTD})) {
      uint32_t moduleDeK = 0;
      for (const uint32_t l : liensCursus) {
        const uint32_t moduleCursus = b.XiRelationCoursCursus()->Lire(l).NumeroModule;
        if (moduleCursus == 0 || !b.XiModule()->ArticleExiste(moduleCursus)) continue;
        const QString libelle = b.XiModule()->Lire(moduleCursus).Libelle;
        moduleDeK = b.XiModuleNotation()->NumeroParRessourceEtLibelle(k, libelle);
        if (moduleDeK == 0) ListeProxies()->GetService<IServiceModuleNotation>()->Creer(libelle, k, moduleDeK);
      }
      if (moduleDeK != 0) modules.push_back(moduleDeK);
    }
  } catch (const Exception& e) {
    // A module that cannot be made fails the course (recorded once, here).
    AResultat.AjouterException(e, ACours, AOption);
    return;
  }
  modules = TrieesNotation(std::move(modules));
  // The 0 stands for "no module", so that the loop below still runs once for a course without
  // curriculum modules.
  if (modules.empty()) modules.push_back(0);

  // The letters in these names tell their contents: P teachers, C classes, G groups, T the TD and
  // options, A the classes these are attached to. The lists are compared as sets with what an
  // existing service holds.
  const TCardinalDynArray tousPCGT = UnionNotation({&profs, &classes, &groupes, &tds});
  const TCardinalDynArray publicsCGT = UnionNotation({&classes, &groupes, &tds});
  const TCardinalDynArray publicsCAG = UnionNotation({&classes, &classesTD, &groupes});
  const TCardinalDynArray tousPCGA = UnionNotation({&profs, &classes, &groupes, &classesTD});
  const TypeGenresRessources genresPublics{TypeGenreRessource::Groupe, TypeGenreRessource::Classe,
                                           TypeGenreRessource::TD, TypeGenreRessource::Option};
  TXiRelationRessourceServiceNotation& liens = *b.XiRelationRessourceServiceNotation();
  // Only the services these tests can pass are read, not every service of the subject: each test
  // but one needs, among the service's resources, one of the course's classes, TD or groups or a
  // TD's class; the re-parenting test of the sub-service option (attachments = C + A + G) needs a
  // public attached to each of C + A + G: the group when there is one, else one attached to the
  // first class (the class itself, or one of its TD and options).
  const TCardinalDynArray atteints = UnionNotation({&publicsCGT, &classesTD});
  const uint32_t classeDesParties =
      AOptions == TypeOptionGenerationServicesNotation::TOGSN_CreerSousServiceTD && groupes.empty() ? publicsCAG.front()
                                                                                                   : 0;
  for (const uint32_t module : modules) {
    bool racineIdentique = false, sousIdentique = false, memesPublics = false, serviceDeClasse = false;
    uint32_t candidat = 0;
    TCardinalDynArray aRattacher;
    // The services are read again for each module, as one made for the previous module now counts
    // among them. Of each, e is what it holds, d its publics and r its classes.
    for (const uint32_t s : ServicesAtteints(matiere, atteints, classeDesParties)) {
      const TCardinalDynArray e = TrieesNotation(liens.NumerosRessourcesDuService(s));
      const TCardinalDynArray d = TrieesNotation(liens.NumerosRessourcesDuServiceParGenres(s, genresPublics));
      const TCardinalDynArray r = TrieesNotation(requetes.ListeClassesDuService(s));
      bool identique = false, memes = false, selectionne = false;
      // Each option sets three tests: the service matches the course fully, it has the same
      // publics, or it should go under a common parent. Take a course with class 12 and teacher
      // 41, and an existing service with class 12 and teacher 40: the publics agree but not the
      // teachers, so under TOGSN_CreerServiceTD the existing service is selected and both will
      // become sub-services.
      switch (AOptions) {
        case TypeOptionGenerationServicesNotation::TOGSN_CreerServiceTD:
          identique = e == tousPCGT;
          memes = d == publicsCGT;
          selectionne = memes && DepasseNotation(e, d);
          break;
        case TypeOptionGenerationServicesNotation::TOGSN_CreerSousServiceTD:
          identique = e == tousPCGT;
          memes = d == publicsCAG;
          if (memes) serviceDeClasse = true;
          selectionne = r == publicsCAG && DepasseNotation(e, r);
          break;
        case TypeOptionGenerationServicesNotation::TOGSN_NePasCreerServiceTD:
          identique = e == tousPCGA;
          memes = d == publicsCGT;
          selectionne = memes && DepasseNotation(e, d);
          break;
      }
      // The conditional picks which flag is set, as an identical root and an identical sub-service
      // are weighed differently below.
      if (identique) (EstSousService(s) ? sousIdentique : racineIdentique) = true;
      memesPublics = memesPublics || memes;
      if (selectionne) aRattacher.push_back(s);
      // A service holding just these publics, without a teacher, can serve as the common parent.
      // The services come in ascending order, so the one with the highest number is kept.
      if (e == publicsCAG) candidat = s;
    }
    // An identical root means the course is already covered. An identical sub-service counts as
    // such only if a service with the same publics was found too.
    if (racineIdentique || (memesPublics && sousIdentique)) continue;
    // With sub-services asked for and no class in the course, a service for the classes of the TD
    // must already exist; without it the module is skipped.
    if (AOptions == TypeOptionGenerationServicesNotation::TOGSN_CreerSousServiceTD && classes.empty() &&
        !serviceDeClasse)
      continue;
    try {
      TTransactionService transaction(*this);
      uint32_t pere = 0;
      // Same publics but no full match: the new service goes under a common parent, either the one
      // found or a new one made without teachers. A 0 from CreerService is not an exception, hence
      // the explicit refusal, which undoes the transaction.
      if (memesPublics) {
        pere = candidat;
        if (pere == 0) {
          CreerService(matiere, 0, publicsCAG, {}, pere, false);
          if (pere == 0) LeverRefusNotation<TResultatBaseModificationElementImpossible>();
        }
      }
      uint32_t cree = 0;
      CreerService(matiere, pere, UnionNotation({&classes, &tds, &groupes}), profs, cree, false);
      if (cree == 0) LeverRefusNotation<TResultatBaseModificationElementImpossible>();
      if (pere != 0) {
        // The parent may be among the selected services and must not be made its own parent. The
        // others move under OOT_ContinuerSiErreur, so one that ModifierPereElement refuses, for
        // instance because it has sub-services, stays where it is and the generation goes on.
        std::erase(aRattacher, pere);
        if (!aRattacher.empty()) ModifierPere(aRattacher, pere, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
      }
      // A sub-service stays in its parent's modules.
      if (module != 0 && !EstSousService(cree))
        ModifierModuleElement(cree, b.XiModuleNotation()->NumeroRessource(module), module);
      transaction.Terminer(nullptr);
      AResultat.AjouterSucces();
    } catch (const Exception& e) {
      // The failure is charged to the course, since the service in question may not exist. The
      // loop then tries the next module, so one course can yield both successes and errors.
      AResultat.AjouterException(e, ACours, AOption);
    }
  }
}

// --- service options --------------------------------------------------------------------------

Ptr<IResultat> TServiceServiceNotation::ModifierEstFacultatif(std::span<const uint32_t> ANumerosServicesNotation,
                                                              bool AEstFacultatif, TypeOptionOperationTableau AOption) {
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    TBaseXiKS& b = *BaseXiKS();
    Exiger(Droit::ModifierCalculMoyenne);
    b.XiServiceNotation()->ControlerArticleExiste(AService);
    // An optional service is a matter for the root alone. Marks in a closed period also block the
    // change, unlike for the default-settings flag in the next method.
    if (EstSousService(AService)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    if (b.Requetes().Notation->ServiceADesNotesEnPeriodeCloturee(AService))
      LeverRefusNotation<TResultatBaseModificationElementImpossible>();
    VerifierArticleModifiable(b.XiServiceNotation(), AService);
    TypeServiceNotation s = b.XiServiceNotation()->Lire(AService);
    s.Facultatif = AEstFacultatif;
    b.XiServiceNotation()->ModifierArticle(AService, s);
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierAvecParamParDefaut(std::span<const uint32_t> ANumerosServicesNotation,
                                                                   bool AAvecParamParDefaut,
                                                                   TypeOptionOperationTableau AOption) {
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    TBaseXiKS& b = *BaseXiKS();
    Exiger(Droit::ModifierCalculMoyenne);
    b.XiServiceNotation()->ControlerArticleExiste(AService);
    if (EstSousService(AService)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    VerifierArticleModifiable(b.XiServiceNotation(), AService);
    TypeServiceNotation s = b.XiServiceNotation()->Lire(AService);
    s.AvecParamParDefaut = AAvecParamParDefaut;
    b.XiServiceNotation()->ModifierArticle(AService, s);
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierOptionsBulletin(
    std::span<const uint32_t> ANumerosServicesNotation, const TypeOptionsAffichageServicesPourBulletin& AOptionsBulletin,
    const TypeOptionsAffichageServicesPourBulletin& AMasque, TypeOptionOperationTableau AOption) {
  // Both sets are copied once before the loop and applied to each service. A field is changed only
  // where the mask is true: if AfficherProfService is masked in with the value false, that option
  // is switched off and the other six keep their stored values.
  const TypeOptionsAffichageServicesPourBulletin valeurs = AOptionsBulletin, masque = AMasque;
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    TBaseXiKS& b = *BaseXiKS();
    Exiger(Droit::ModifierCalculMoyenne);
    VerifierArticleModifiable(b.XiServiceNotation(), AService);
    TypeServiceNotation s = b.XiServiceNotation()->Lire(AService);
    TypeOptionsAffichageServicesPourBulletin& o = s.OptionsBulletin;
    const auto appliquer = [](Boolean& AChamp, const Boolean& AMasqueChamp, const Boolean& AValeur) {
      if (bool(AMasqueChamp)) AChamp = AValeur;
    };
    appliquer(o.AfficherSousServices, masque.AfficherSousServices, valeurs.AfficherSousServices);
    appliquer(o.AfficherMoyennesSousServices, masque.AfficherMoyennesSousServices, valeurs.AfficherMoyennesSousServices);
    appliquer(o.AfficherMoyenneMatiere, masque.AfficherMoyenneMatiere, valeurs.AfficherMoyenneMatiere);
    appliquer(o.AppreciationParSousService, masque.AppreciationParSousService, valeurs.AppreciationParSousService);
    appliquer(o.AfficherProfService, masque.AfficherProfService, valeurs.AfficherProfService);
    appliquer(o.AfficherProfsSousServices, masque.AfficherProfsSousServices, valeurs.AfficherProfsSousServices);
    appliquer(o.AfficherMatieresSousServices, masque.AfficherMatieresSousServices, valeurs.AfficherMatieresSousServices);
    b.XiServiceNotation()->ModifierArticle(AService, s);
  });
}

// --- per-period settings ----------------------------------------------------------------------

uint32_t TServiceServiceNotation::LigneReglagePeriode(uint32_t AService, uint32_t APeriode) {
  // The common gate of the per-period settings: right, existence of service and period, period not
  // closed, service modifiable. Only then is the row number looked up, and 0 means the service has
  // no row for the period, which ModifierLignePeriodeNotation skips. The year, period 0, is
  // accepted.
  TBaseXiKS& b = *BaseXiKS();
  Exiger(Droit::ModifierCalculMoyenne);
  b.XiServiceNotation()->ControlerArticleExiste(AService);
  b.XiPeriodeNotation()->ControlerArticleExiste(APeriode, true);
  if (!b.Requetes().Notation->PeriodeNonClotureePourService(AService, APeriode))
    LeverRefusNotation<TResultatBaseModificationElementImpossible>();
  VerifierArticleModifiable(b.XiServiceNotation(), AService);
  return b.XiRelationPeriodeNotationServiceNotation()->NumeroParPeriodeEtService(APeriode, AService);
}

namespace {

// Writes AModifier's change into row ALigne of the service-period rows (nothing for 0).
template <class F>
void ModifierLignePeriodeNotation(TXiRelationPeriodeNotationServiceNotation& ALignes, uint32_t ALigne, F&& AModifier) {
  // The 0 test lets callers pass the result of a look-up straight in. The row is read, changed and
  // written whole, so settings the caller does not touch keep their values.
  if (ALigne == 0) return;
  TypeRelationPeriodeNotationServiceNotation r = ALignes.Lire(ALigne);
  AModifier(r);
  ALignes.ModifierArticle(ALigne, r);
}

void VerifierArrondiNotation(TypeArrondiNote AArrondi) {
  // The value arrives as a number cast to the enumeration, so anything above its last accepted
  // member is refused. The callers check it inside the step, where the refusal belongs to a
  // service, and not before the bulk run.
  if (uint8_t(AArrondi) > uint8_t(TypeArrondiNote::DixiemePointLePlusProche))
    Nouveau<TResultatBaseModificationImpossible>()->CreerException()->Declencher();
}

}  // namespace

Ptr<IResultat> TServiceServiceNotation::ModifierMoyenneParSousMatiereDePeriodeNotation(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPeriodeNotation, bool AMoyenneParSousMatiere,
    TypeOptionOperationTableau AOption) {
  TXiRelationPeriodeNotationServiceNotation& lignes = *BaseXiKS()->XiRelationPeriodeNotationServiceNotation();
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    // The setting holds for the family as a whole. Each member passes the gate itself, so a period
    // closed for one sub-service refuses the change for the parent and its siblings too; a member
    // without a row is skipped.
    TCardinalDynArray famille{AService};
    for (const uint32_t fils : SousServicesDe(AService)) famille.push_back(fils);
    for (const uint32_t s : famille)
      ModifierLignePeriodeNotation(lignes, LigneReglagePeriode(s, ANumeroPeriodeNotation),
                                   [&](TypeRelationPeriodeNotationServiceNotation& r) {
                                     r.MoyenneParSousMatiere = AMoyenneParSousMatiere;
                                   });
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierAvecBonusDePeriodeNotation(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPeriodeNotation, bool AAvecBonus,
    TypeOptionOperationTableau AOption) {
  TXiRelationPeriodeNotationServiceNotation& lignes = *BaseXiKS()->XiRelationPeriodeNotationServiceNotation();
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    BaseXiKS()->XiServiceNotation()->ControlerArticleExiste(AService);
    if (EstSousService(AService)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    // Called for its checks, with the row number left unused: the loop looks up the rows itself.
    // In contrast to the setting above, a member without a row throws here, so the bonus flag does
    // not end up on part of a family.
    LigneReglagePeriode(AService, ANumeroPeriodeNotation);
    TCardinalDynArray famille = SousServicesDe(AService);
    famille.push_back(AService);
    for (const uint32_t s : famille) {
      const uint32_t ligne = lignes.NumeroParPeriodeEtService(ANumeroPeriodeNotation, s);
      if (ligne == 0) throw EExceptionArticleInexistant(&lignes, 0);
      ModifierLignePeriodeNotation(lignes, ligne,
                                   [&](TypeRelationPeriodeNotationServiceNotation& r) { r.AvecBonus = AAvecBonus; });
    }
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierCoefficientDePeriodeNotation(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPeriodeNotation, uint16_t ACoefficient,
    TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationPeriodeNotationServiceNotation& lignes = *b.XiRelationPeriodeNotationServiceNotation();
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    Exiger(Droit::ModifierCalculMoyenne);
    b.XiServiceNotation()->ControlerArticleExiste(AService);
    if (!EstCoefficientNotation(ACoefficient)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    VerifierArticleModifiable(b.XiServiceNotation(), AService);
    const auto ecrire = [&](TypeRelationPeriodeNotationServiceNotation& r) { r.CoefficientService = ACoefficient; };
    // The two levels behave differently. A sub-service gets the coefficient for the given period
    // alone, and only if its row is averaged by sub-subject; otherwise nothing is written and no
    // error is raised. A root gets it in its rows for all its periods, and the period given plays
    // no part.
    if (EstSousService(AService)) {
      b.XiPeriodeNotation()->ControlerArticleExiste(ANumeroPeriodeNotation, true);
      if (ANumeroPeriodeNotation == 0 ||
          !b.Requetes().Notation->PeriodeNonClotureePourService(AService, ANumeroPeriodeNotation))
        LeverRefusNotation<TResultatBaseModificationElementImpossible>();
      const uint32_t ligne = lignes.NumeroParPeriodeEtService(ANumeroPeriodeNotation, AService);
      if (ligne != 0 && bool(lignes.Lire(ligne).MoyenneParSousMatiere))
        ModifierLignePeriodeNotation(lignes, ligne, ecrire);
      return;
    }
    if (b.Requetes().Notation->ServiceADesNotesEnPeriodeCloturee(AService))
      LeverRefusNotation<TResultatBaseModificationElementImpossible>();
    for (const uint32_t q : lignes.NumerosPeriodesDuService(AService))
      ModifierLignePeriodeNotation(lignes, lignes.NumeroParPeriodeEtService(q, AService), ecrire);
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierArrondiEleveDePeriodeNotation(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPeriodeNotation, TypeArrondiNote AArrondi,
    TypeOptionOperationTableau AOption) {
  TXiRelationPeriodeNotationServiceNotation& lignes = *BaseXiKS()->XiRelationPeriodeNotationServiceNotation();
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    VerifierArrondiNotation(AArrondi);
    ModifierLignePeriodeNotation(lignes, LigneReglagePeriode(AService, ANumeroPeriodeNotation),
                                 [&](TypeRelationPeriodeNotationServiceNotation& r) { r.Arrondi = AArrondi; });
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierArrondiClasseDePeriodeNotation(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPeriodeNotation, TypeArrondiNote AArrondi,
    TypeOptionOperationTableau AOption) {
  TXiRelationPeriodeNotationServiceNotation& lignes = *BaseXiKS()->XiRelationPeriodeNotationServiceNotation();
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    VerifierArrondiNotation(AArrondi);
    ModifierLignePeriodeNotation(
        lignes, LigneReglagePeriode(AService, ANumeroPeriodeNotation),
        [&](TypeRelationPeriodeNotationServiceNotation& r) { r.ArrondiMoyClasseGroupe = AArrondi; });
  });
}

namespace {

// The sub-subject rule of the high and low marks' coefficients: refused for a
// root service with sub-services averaged by sub-subject, and for a
// sub-service whose row is not.
bool CoefficientNoteExtremeRefuse(bool ASousService, bool AAvecSousServices, bool AMoyenneParSousMatiere) {
  // A root without sub-services passes whatever its flag says. With sub-services it passes only
  // when the flag is off, whereas a sub-service passes only when it is on.
  return (!ASousService && AAvecSousServices && AMoyenneParSousMatiere) || (ASousService && !AMoyenneParSousMatiere);
}

}  // namespace

// Serves both the highest and the lowest mark: AChamp is a pointer to the member to write, so the
// two public methods share the checks and differ in the field alone. A bad coefficient is refused
// even if the service has no row for the period.
Ptr<IResultat> TServiceServiceNotation::ModifierCoefficientNoteExtreme(
    std::span<const uint32_t> AServices, uint32_t APeriode, uint16_t ACoefficient, TypeOptionOperationTableau AOption,
    uint16_t TypeRelationPeriodeNotationServiceNotation::*AChamp) {
  TXiRelationPeriodeNotationServiceNotation& lignes = *BaseXiKS()->XiRelationPeriodeNotationServiceNotation();
  return ParService(TypeOperationTableau::Modification, AServices, AOption, [&](uint32_t AService) {
    const uint32_t ligne = LigneReglagePeriode(AService, APeriode);
    if (!EstCoefficientNotation(ACoefficient)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    if (ligne == 0) return;
    if (CoefficientNoteExtremeRefuse(EstSousService(AService), !SousServicesDe(AService).empty(),
                                     bool(lignes.Lire(ligne).MoyenneParSousMatiere)))
      LeverRefusNotation<TResultatBaseModificationElementImpossible>();
    ModifierLignePeriodeNotation(lignes, ligne,
                                 [&](TypeRelationPeriodeNotationServiceNotation& r) { r.*AChamp = ACoefficient; });
  });
}

Ptr<IResultat> TServiceServiceNotation::ModifierCoefficientNoteHauteDePeriodeNotation(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPeriodeNotation, uint16_t ACoefficient,
    TypeOptionOperationTableau AOption) {
  return ModifierCoefficientNoteExtreme(ANumerosServicesNotation, ANumeroPeriodeNotation, ACoefficient, AOption,
                                        &TypeRelationPeriodeNotationServiceNotation::CoefficientNoteHaute);
}

Ptr<IResultat> TServiceServiceNotation::ModifierCoefficientNoteBasseDePeriodeNotation(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroPeriodeNotation, uint16_t ACoefficient,
    TypeOptionOperationTableau AOption) {
  return ModifierCoefficientNoteExtreme(ANumerosServicesNotation, ANumeroPeriodeNotation, ACoefficient, AOption,
                                        &TypeRelationPeriodeNotationServiceNotation::CoefficientNoteBasse);
}

Ptr<IResultat> TServiceServiceNotation::ModifierBonusMalusDEleve(std::span<const uint32_t> ANumerosServicesNotation,
                                                                 uint32_t ANumeroPeriodeNotation,
                                                                 uint32_t ANumeroEleve, uint16_t ABonusMalus,
                                                                 TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    Exiger(Droit::ModifierCalculMoyenne);
    b.XiServiceNotation()->ControlerArticleExiste(AService);
    b.XiPeriodeNotation()->ControlerArticleExiste(ANumeroPeriodeNotation, true);
    b.XiEleve()->ControlerArticleExiste(ANumeroEleve);
    if (!b.Requetes().Notation->PeriodeNonClotureePourService(AService, ANumeroPeriodeNotation))
      LeverRefusNotation<TResultatBaseModificationElementImpossible>();
    // A value of 0 and "no mark" both mean "no bonus" and delete the pupil's row instead of
    // storing it. Other values need only be well formed: unlike a coefficient, a bonus may have
    // the sign bit set and count as a penalty.
    const bool efface = ABonusMalus == 0 || ABonusMalus == ValeurNoteAucune;
    if (!efface && !EstNoteBienFormee(ABonusMalus)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    const uint32_t ligne =
        b.XiRelationPeriodeNotationServiceNotation()->NumeroParPeriodeEtService(ANumeroPeriodeNotation, AService);
    if (ligne == 0) return;
    TXiRelationEleveServiceNotation& bonus = *b.XiRelationEleveServiceNotation();
    // The bonus hangs on the row that joins service and period, not on the service, so a pupil has
    // at most one value per period here, and EnleverPeriodeElement deletes it with that row. If
    // the service has no row for the period the call does nothing.
    const uint32_t existant = bonus.NumeroParEleveEtRelation(ANumeroEleve, ligne);
    if (efface) {
      if (existant != 0) bonus.SupprimerArticle(existant);
      return;
    }
    TypeRelationEleveServiceNotation r;
    if (existant != 0) {
      r = bonus.Lire(existant);
    } else {
      bonus.InitialiserNouvelArticle(r);
      r.NumeroEleve = ANumeroEleve;
      r.NumeroRelationPeriodeNotationService = ligne;
    }
    r.Bonus = ABonusMalus;
    if (existant != 0) bonus.ModifierArticle(existant, r);
    else bonus.CreerArticle(r);
  });
}

// --- ECTS -------------------------------------------------------------------------------------

Ptr<IResultat> TServiceServiceNotation::ModifierMoyenneEliminatoireECTS(
    std::span<const uint32_t> ANumerosServicesNotation, uint16_t AMoyenneEliminatoireECTS,
    TypeOptionOperationTableau AOption) {
  // Option and right are checked before the bulk run: a user without the right gets one exception
  // for the whole call rather than an error per service. The value itself is checked per service.
  VerifierOptionOperationTableau(AOption);
  Exiger(Droit::GererServiceNotation);
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    TXiServiceNotation& services = *BaseXiKS()->XiServiceNotation();
    services.ControlerArticleExiste(AService);
    if (!EstSeuilNotation(AMoyenneEliminatoireECTS)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    if (EstSousService(AService)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    TypeServiceNotation s = services.Lire(AService);
    s.MoyenneEliminatoireECTS = AMoyenneEliminatoireECTS;
    services.ModifierArticle(AService, s);
  });
}

void TServiceServiceNotation::ModifierNombrePointECTSElement(uint32_t AService, int32_t APoints, bool ACascade) {
  TXiServiceNotation& services = *BaseXiKS()->XiServiceNotation();
  services.ControlerArticleExiste(AService);
  ExigerDroitDuService(AService);
  // Accepts 0 to 500 inclusive; 501 or a negative number is refused before anything is written.
  if (APoints < 0 || APoints > MaxPointsECTSNotation) LeverRefusNotation<TResultatBaseModificationImpossible>();
  TypeServiceNotation s = services.Lire(AService);
  s.NombrePointsECTS = APoints;
  services.ModifierArticle(AService, s);
  // Only a positive value clears the other level. Giving 30 points to a sub-service sets its
  // parent to 0; giving them to a root sets its sub-services to 0. The calls that clear pass
  // false, so they do not cascade back.
  if (!ACascade || APoints <= 0) return;
  // Points belong to one level of a family: the other level's are cleared.
  if (const uint32_t pere = PereDe(AService)) {
    // A refusal by the parent is not caught here, so the sub-service's new points are undone with
    // it. For the sub-services below, each failure stays confined to its own nested transaction.
    ModifierNombrePointECTSElement(pere, 0, false);
    return;
  }
  for (const uint32_t fils : SousServicesDe(AService)) {
    try {
      TTransactionService transaction(*this);
      ModifierNombrePointECTSElement(fils, 0, false);
      transaction.Terminer(nullptr);
    } catch (const Exception&) {
      // As the operation on the sub-services under OOT_ContinuerSiErreur: a refused sub-service keeps its points.
    }
  }
}

Ptr<IResultat> TServiceServiceNotation::ModifierNombrePointECTS(std::span<const uint32_t> ANumerosServicesNotation,
                                                                int32_t ANombrePointECTS,
                                                                TypeOptionOperationTableau AOption) {
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption,
                    [&](uint32_t AService) { ModifierNombrePointECTSElement(AService, ANombrePointECTS, true); });
}

Ptr<IResultat> TServiceServiceNotation::ModifierMoyenneSeuilECTS(std::span<const uint32_t> ANumerosServicesNotation,
                                                                 uint16_t AMoyenneSeuilECTS,
                                                                 TypeOptionOperationTableau AOption) {
  return ParService(TypeOperationTableau::Modification, ANumerosServicesNotation, AOption, [&](uint32_t AService) {
    // A sub-service may have this threshold, while the eliminating average above is refused for
    // one. Both accept "no mark", which clears the threshold.
    TXiServiceNotation& services = *BaseXiKS()->XiServiceNotation();
    services.ControlerArticleExiste(AService);
    ExigerDroitDuService(AService);
    if (!EstSeuilNotation(AMoyenneSeuilECTS)) LeverRefusNotation<TResultatBaseModificationImpossible>();
    TypeServiceNotation s = services.Lire(AService);
    s.MoyenneSeuilECTS = AMoyenneSeuilECTS;
    services.ModifierArticle(AService, s);
  });
}

// --- kinds of assessment ----------------------------------------------------------------------

void TServiceServiceNotation::AjouterGenreElement(uint32_t AService, uint32_t AGenre, bool ANouveau) {
  // Gives a service a kind of assessment, and its sub-services too, if they lack it. A kind
  // already present ends the call, without looking at the sub-services. ANouveau is for a service
  // just made by CreerService, where there is nothing to search.
  TBaseXiKS& b = *BaseXiKS();
  TXiRelationServiceNotationGenreNotation& genres = *b.XiRelationServiceNotationGenreNotation();
  b.XiGenreNotation()->ControlerArticleExiste(AGenre);
  if (genres.NumeroParServiceEtGenre(AService, AGenre) != 0) return;
  TypeRelationServiceNotationGenreNotation lien;
  genres.InitialiserNouvelArticle(lien);
  lien.NumeroServiceNotation = AService;
  lien.NumeroGenreNotation = AGenre;
  lien.Coefficient = CoefficientUnNotation;
  // The first kind a service receives becomes its default. This must be worked out before
  // CreerArticle, after which the list would no longer be empty.
  lien.Defaut = ANouveau || genres.IdentsParService(AService).empty();
  // Copied before CreerArticle is given the row, so the sub-services start from the values of a
  // row not yet stored, with the same coefficient and default flag.
  const TypeRelationServiceNotationGenreNotation modele = lien;
  genres.CreerArticle(lien);
  if (ANouveau) return;  // no kind and no sub-service yet
  for (const uint32_t fils : SousServicesDe(AService)) {
    if (genres.NumeroParServiceEtGenre(fils, AGenre) != 0) continue;
    TypeRelationServiceNotationGenreNotation copie = modele;
    copie.NumeroServiceNotation = fils;
    genres.CreerArticle(copie);
  }
}

// Moves the default flag across the whole family. With kinds 1 (default), 2 and 3, choosing 2
// rewrites the rows of 1 and 2 and leaves 3 alone. The kind must belong to the service itself, and
// no transaction is opened here, as ParServiceEtGenre provides one.
void TServiceServiceNotation::ModifierGenreParDefautElement(uint32_t AService, uint32_t AGenre) {
  TXiRelationServiceNotationGenreNotation& genres = *BaseXiKS()->XiRelationServiceNotationGenreNotation();
  if (genres.NumeroParServiceEtGenre(AService, AGenre) == 0)
    LeverRefusNotation<TResultatBaseModificationElementImpossible>();
  TCardinalDynArray famille = SousServicesDe(AService);
  famille.push_back(AService);
  for (const uint32_t s : famille)
    for (const uint32_t n : genres.IdentsParService(s)) {
      TypeRelationServiceNotationGenreNotation l = genres.Lire(n);
      const bool defaut = l.NumeroGenreNotation == AGenre;
      if (bool(l.Defaut) == defaut) continue;
      l.Defaut = defaut;
      genres.ModifierArticle(n, l);
    }
}

Ptr<IResultat> TServiceServiceNotation::AjouterGenresDeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                                std::span<const uint32_t> ANumerosGenresNotation,
                                                                TypeOptionOperationTableau AOption) {
  return ParServiceEtGenre(ANumerosServicesNotation, ANumerosGenresNotation, AOption,
                           [&](uint32_t AService, uint32_t AGenre) {
                             BaseXiKS()->XiServiceNotation()->ControlerArticleExiste(AService);
                             // Kinds are managed on the root and spread to the sub-services from
                             // there, so the four operations on kinds refuse a sub-service given
                             // directly.
                             if (EstSousService(AService))
                               LeverRefusNotation<TResultatBaseModificationElementImpossible>();
                             Exiger(Droit::GererServiceNotation);
                             AjouterGenreElement(AService, AGenre);
                           });
}

Ptr<IResultat> TServiceServiceNotation::EnleverGenresDeNotation(std::span<const uint32_t> ANumerosServicesNotation,
                                                                std::span<const uint32_t> ANumerosGenresNotation,
                                                                TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  return ParServiceEtGenre(
      ANumerosServicesNotation, ANumerosGenresNotation, AOption, [&](uint32_t AService, uint32_t AGenre) {
        b.XiServiceNotation()->ControlerArticleExiste(AService);
        if (EstSousService(AService)) LeverRefusNotation<TResultatBaseModificationElementImpossible>();
        Exiger(Droit::GererServiceNotation);
        TXiRelationServiceNotationGenreNotation& genres = *b.XiRelationServiceNotationGenreNotation();
        const uint32_t lien = genres.NumeroParServiceEtGenre(AService, AGenre);
        if (lien == 0) return;
        // A service keeps at least one kind, and one that its assessments use cannot go. A kind
        // the service does not have was passed over just before, without error.
        if (genres.IdentsParService(AService).size() == 1 ||
            !b.XiDevoir()->NumerosDevoirsDuServiceEtDuGenre(AService, AGenre).empty())
          LeverRefusNotation<TResultatBaseModificationElementImpossible>();
        // Whether this was the default is read before the row goes. The first remaining kind then
        // takes over through ModifierGenreParDefautElement, which also sets the flag in the
        // sub-services; after that their rows for the removed kind are deleted.
        const bool etaitDefaut = genres.EstDefaut(lien);
        genres.SupprimerArticle(lien);
        if (etaitDefaut) {
          const TCardinalDynArray restants = genres.NumerosGenresDuService(AService);
          if (!restants.empty()) ModifierGenreParDefautElement(AService, restants.front());
        }
        for (const uint32_t fils : SousServicesDe(AService))
          if (const uint32_t l = genres.NumeroParServiceEtGenre(fils, AGenre)) genres.SupprimerArticle(l);
      });
}

Ptr<IResultat> TServiceServiceNotation::ModifierCoefficientDeGenreNotation(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroGenreNotation, uint16_t ACoefficient,
    TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  // The local copy gives the one-element span something to point to, which lets a single kind use
  // the same frame as a list.
  const uint32_t genre = ANumeroGenreNotation;
  return ParServiceEtGenre(
      ANumerosServicesNotation, std::span<const uint32_t>(&genre, 1), AOption, [&](uint32_t AService, uint32_t AGenre) {
        b.XiServiceNotation()->ControlerArticleExiste(AService);
        if (EstSousService(AService)) LeverRefusNotation<TResultatBaseModificationElementImpossible>();
        Exiger(Droit::GererServiceNotation);
        if (!EstCoefficientNotation(ACoefficient)) LeverRefusNotation<TResultatBaseModificationImpossible>();
        TXiRelationServiceNotationGenreNotation& genres = *b.XiRelationServiceNotationGenreNotation();
        const uint32_t lien = genres.NumeroParServiceEtGenre(AService, AGenre);
        if (lien == 0) return;
        // The links of the family are gathered before the first write. A sub-service without the
        // kind throws, so that the coefficient is not changed for part of a family.
        TCardinalDynArray liens{lien};
        for (const uint32_t fils : SousServicesDe(AService)) {
          const uint32_t l = genres.NumeroParServiceEtGenre(fils, AGenre);
          if (l == 0) throw EExceptionArticleInexistant(&genres, 0);
          liens.push_back(l);
        }
        for (const uint32_t l : liens) {
          TypeRelationServiceNotationGenreNotation r = genres.Lire(l);
          r.Coefficient = ACoefficient;
          genres.ModifierArticle(l, r);
        }
      });
}

Ptr<IResultat> TServiceServiceNotation::ModifierGenreParDefautDeService(
    std::span<const uint32_t> ANumerosServicesNotation, uint32_t ANumeroGenreNotation,
    TypeOptionOperationTableau AOption) {
  const uint32_t genre = ANumeroGenreNotation;
  return ParServiceEtGenre(ANumerosServicesNotation, std::span<const uint32_t>(&genre, 1), AOption,
                           [&](uint32_t AService, uint32_t AGenre) {
                             BaseXiKS()->XiServiceNotation()->ControlerArticleExiste(AService);
                             if (EstSousService(AService))
                               LeverRefusNotation<TResultatBaseModificationElementImpossible>();
                             Exiger(Droit::GererServiceNotation);
                             ModifierGenreParDefautElement(AService, AGenre);
                           });
}

void EnregistrerServiceServiceNotation() {
  // The name is the key of the registry, and RetirerServiceServiceNotation must pass the same text
  // to take the factory out again.
  EnregistrerFabriqueServiceKS("TServiceServiceNotation", &FabriquerServiceServiceNotation);
}

void RetirerServiceServiceNotation() { RetirerFabriqueServiceKS("TServiceServiceNotation"); }

KS_CLASSE_DEFINIE(TServiceServiceNotation)

}  // namespace ks
