/*
 * Changes which classes, TDs and options make up a group, and carries each change over to the
 * group's courses and grading services. Adding and removing follow the same path: the kinds are
 * tested, a transaction opens, the composition relation changes first, then the courses, then the
 * grading services. The last two steps go through services looked up in the same proxy list, so a
 * base without them is refused only when they are needed. Terminer comes last in each operation;
 * an exception raised before it leaves the base unchanged. A transfer wraps one removal and one
 * addition in an outer transaction.
 */
#include "services/timetable/ServiceGroupe.h"

#include <set>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "model/interfaces/TypesServices.h"
#include "model/requetes/RequetesNotation.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/utilisateurs/UtilisateurConnecte.h"
#include "placement/cours/ProtectionCours.h"
#include "services/timetable/CompatibiliteRessources.h"

namespace ks {

namespace {

using GRG = TypeGenreRessource;

void FabriquerServiceGroupe(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceGroupe>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Being [[noreturn]], a call works as a guard with no return after it, which holds as long as
// Declencher always throws.
template <class R>
[[noreturn]] void LeverGroupe() {
  Nouveau<R>()->CreerException()->Declencher();
}

// A group is not an accepted kind, so groups do not nest. The check, the addition and the removal
// share this list, so a kind added here opens all three.
bool EstComposantePossible(GRG AGenre) { return AGenre == GRG::Classe || AGenre == GRG::TD || AGenre == GRG::Option; }

// The service of I in the list; refused when the base has none.
template <class I>
Ptr<I> ServiceDeGroupe(TListeProxiesServicesInvocables* AListe) {
  if (!AListe->ProxyRecense(I::IID)) LeverGroupe<TResultatBaseContexteIncorrect>();
  return AListe->GetService<I>();
}

// The courses of a resource, ascending, once each.
std::vector<uint32_t> CoursDeRessourceGroupe(TBaseXiKS& ABase, uint32_t ARessource) {
  // Several relation rows may link the resource to one course: rows for courses 12, 7 and 12 give
  // 7, 12. The result is a copy, so callers can change course relations while they walk it.
  std::set<uint32_t> cours;
  for (const uint32_t lien : ABase.XiRelationCours()->IdentsParRessource(ARessource))
    cours.insert(ABase.XiRelationCours()->Lire(lien).NumeroCours);
  return {cours.begin(), cours.end()};
}

// A course protected against the connected user (the server's own work passes).
bool CoursProtegePourAppelant(TBaseXiKS& ABase, uint32_t ACours) {
  IGestionUtilisateurConnecte* gestion = ABase.GestionUtilisateurConnecte();
  if (!gestion || gestion->NumeroUtilisateurConnecte() == 0) return false;
  return CoursProtegeContreUtilisateurCourant(ABase, ACours);
}

}  // namespace

void TServiceGroupe::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceGroupe::IID)->Declaration);
  DeclarerSerialisateursArticles(description.get());
  TXiClientServeur_* ressources = BaseXiKS()->XiRessource();
  // Method and parameter names are matched as text against the interface's declaration, so
  // renaming one there must be repeated here; the compiler does not link the two.
  const char* const liaisons[][2] = {
      {"Creer", "ANumeroCree"},
      {"AjouterComposante", "ANumeroGroupe"},
      {"SoustraireComposante", "ANumeroGroupe"},
      {"TransfererComposante", "ANumeroGroupeOrigine"},
      {"TransfererComposante", "ANumeroComposante"},
      {"TransfererComposante", "ANumeroGroupeDestinataire"},
  };
  for (const auto& l : liaisons)
    SetSerialisateurNumeroArticle(description.get(), QString::fromLatin1(l[0]), QString::fromLatin1(l[1]), ressources);
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
}

void TServiceGroupe::Creer(const QString& ACode, const QString& ANom, uint32_t AEffectif, const TColor& ACouleur,
                           uint32_t& ANumeroCree) {
  CreerRessource(GRG::Groupe, ACode, ANom, QString(), ACouleur, 0, true, AEffectif, 0, false, ANumeroCree);
}

// Writes nothing, so it can be called on its own. The order of the tests decides the code: a group
// proposed to itself gives 6, although its kind alone would give 1. Existence is tested before
// Lire reads the kinds.
int32_t TServiceGroupe::VerifierAjoutComposante(uint32_t AComposante, uint32_t AGroupe) {
  if (AComposante == AGroupe) return 6;
  TBaseXiKS& base = *BaseXiKS();
  TXiRessource& ressources = *base.XiRessource();
  if (!ressources.ArticleExiste(AComposante) || !ressources.ArticleExiste(AGroupe)) return 1;
  if (!EstComposantePossible(ressources.Lire(AComposante).Genre) || ressources.Lire(AGroupe).Genre != GRG::Groupe)
    return 1;
  const TRequetesRessources& requetes = *base.Requetes().Ressources;
  // The resources C stands for: itself, its parts, its class.
  std::set<uint32_t> elementaires{AComposante};
  for (const uint32_t partie : requetes.ListeComposantesDeRessource(AComposante)) elementaires.insert(partie);
  // Zero means no class to attach to. For a TD of class A the set becomes the TD and A, so a group
  // that already has A answers 2; in the other direction, A's own parts catch a TD already in the
  // group.
  const uint32_t rattachement = requetes.GetRessourceDeRattachement(AComposante);
  if (rattachement != 0) elementaires.insert(rattachement);
  for (const uint32_t composante : requetes.ListeComposantesDeRessource(AGroupe))
    if (elementaires.count(composante) != 0) return 2;
  if (!CompatibiliteEmploisDuTempsRessources(base, AComposante, AGroupe, 0, 0, false)) return 3;
  // Periods are looked up on the class for a TD and on the component itself otherwise, and they
  // matter only once the group has a grading service.
  if (!base.XiRelationRessourceServiceNotation()->NumerosServicesDeRessource(AGroupe).empty() &&
      base.XiRelationRessourcePeriodeNotation()->IdentsParRessource(rattachement ? rattachement : AComposante).empty())
    return 5;
  return 0;
}

void TServiceGroupe::AjouterComposante(uint32_t ANumeroRessource, uint32_t ANumeroGroupe) {
  TBaseXiKS& base = *BaseXiKS();
  // Kinds are tested apart from the check, which would also answer 1 for them, so that a wrong
  // kind raises a context error and not a refused creation.
  if (!EstComposantePossible(base.XiRessource()->Lire(ANumeroRessource).Genre) ||
      base.XiRessource()->Lire(ANumeroGroupe).Genre != GRG::Groupe)
    LeverGroupe<TResultatBaseContexteIncorrect>();
  if (VerifierAjoutComposante(ANumeroRessource, ANumeroGroupe) != 0) LeverGroupe<TResultatBaseCreationImpossible>();
  // All or nothing: a protected course or a refusal of a neighbour service undoes the relation too.
  TTransactionService transaction(*this);
  // The check has to run before this line: once the relation exists, the component would be found
  // among the group's own and the answer would be 2.
  AjouterRelation(ANumeroGroupe, ANumeroRessource);
  TXiRelationCours& liens = *base.XiRelationCours();
  for (const uint32_t cours : CoursDeRessourceGroupe(base, ANumeroGroupe)) {
    if (base.XiCours()->EstCoursPere(cours)) continue;
    // Tested course by course, so earlier courses may already have taken the component when a
    // later one refuses; the unfinished transaction undoes them. It also comes before the
    // comparison of weeks, so a protected course refuses even if the component is already on it.
    if (CoursProtegePourAppelant(base, cours)) LeverGroupe<TResultatBaseCreationImpossible>();
    const TypeDomaine semainesGroupe = liens.DomaineParCoursEtRessource(cours, ANumeroGroupe);
    // With the group on weeks 1 and 2, a component already on exactly those weeks needs no call;
    // one on week 1 alone is sent with the group's full weeks, not just the missing one.
    if (liens.DomaineParCoursEtRessource(cours, ANumeroRessource) == semainesGroupe) continue;
    TypeParametresDiagnostic diagnostic;
    diagnostic.Clear();
    ServiceDeGroupe<IServiceCours>(ListeProxies())->AjouterRessource(cours, ANumeroRessource, semainesGroupe, diagnostic);
  }
  TXiRelationRessourceServiceNotation& publics = *base.XiRelationRessourceServiceNotation();
  const TCardinalDynArray services = publics.NumerosServicesDeRessource(ANumeroGroupe);
  if (!services.empty()) {
    const Ptr<IServiceServiceNotation> notation = ServiceDeGroupe<IServiceServiceNotation>(ListeProxies());
    const uint32_t composante[] = {ANumeroRessource}, groupe[] = {ANumeroGroupe};
    for (const uint32_t service : services) {
      const uint32_t un[] = {service};
      if (base.Requetes().Notation->ListeDevoirsDeServiceEtSousServices(service).empty()) {
        notation->AjouterRessources(un, composante, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
      } else {
        const TCardinalDynArray membres = publics.NumerosRessourcesDuService(service);
        bool dedans = false;
        for (const uint32_t m : membres) dedans = dedans || m == ANumeroRessource;
        // A service with assessments does not gain the component. If the component is already
        // among its resources the group stays; otherwise the group is withdrawn from that service
        // alone.
        if (!dedans) notation->EnleverRessources(un, groupe, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
      }
    }
  }
  transaction.Terminer(nullptr);
}

void TServiceGroupe::SoustraireComposante(uint32_t ANumeroRessource, uint32_t ANumeroGroupe) {
  TBaseXiKS& base = *BaseXiKS();
  if (!EstComposantePossible(base.XiRessource()->Lire(ANumeroRessource).Genre) ||
      base.XiRessource()->Lire(ANumeroGroupe).Genre != GRG::Groupe)
    LeverGroupe<TResultatBaseContexteIncorrect>();
  TTransactionService transaction(*this);
  SupprimerRelationsEntreLesRessources(ANumeroGroupe, ANumeroRessource);
  TXiRelationCours& liens = *base.XiRelationCours();
  // The group's own course links are untouched by the removal of the relation, so they still list
  // the courses to clear.
  for (const uint32_t cours : CoursDeRessourceGroupe(base, ANumeroGroupe)) {
    if (base.XiCours()->EstCoursPere(cours)) continue;
    const TypeDomaine semainesGroupe = liens.DomaineParCoursEtRessource(cours, ANumeroGroupe);
    ServiceDeGroupe<IServiceCours>(ListeProxies())
        ->SoustraireRessource(cours, ANumeroRessource, semainesGroupe, cDomaineComplet, false);
  }
  const TCardinalDynArray services = base.XiRelationRessourceServiceNotation()->NumerosServicesDeRessource(ANumeroGroupe);
  if (!services.empty()) {
    const Ptr<IServiceServiceNotation> notation = ServiceDeGroupe<IServiceServiceNotation>(ListeProxies());
    const uint32_t composante[] = {ANumeroRessource};
    for (const uint32_t service : services) {
      // Once assessments exist the component stays in the service, even though it leaves the
      // group.
      if (!base.Requetes().Notation->ListeDevoirsDeServiceEtSousServices(service).empty()) continue;
      const uint32_t un[] = {service};
      notation->EnleverRessources(un, composante, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    }
  }
  transaction.Terminer(nullptr);
}

void TServiceGroupe::TransfererComposante(uint32_t ANumeroGroupeOrigine, uint32_t ANumeroComposante,
                                          uint32_t ANumeroGroupeDestinataire) {
  // Both or neither: a destination that refuses leaves the component where it was.
  TTransactionService transaction(*this);
  // Removal goes first so that the destination's check sees the component without the origin's
  // courses; otherwise a course of the origin at the same time as one of the destination could
  // answer 3. The inner transaction's end is not final: if the addition throws, the outer one
  // restores the origin.
  SoustraireComposante(ANumeroComposante, ANumeroGroupeOrigine);
  AjouterComposante(ANumeroComposante, ANumeroGroupeDestinataire);
  transaction.Terminer(nullptr);
}

// The name is the key of the creation table, so RetirerServiceGroupe must use the same string to
// remove this entry.
void EnregistrerServiceGroupe() { EnregistrerFabriqueServiceKS("TServiceGroupe", &FabriquerServiceGroupe); }

void RetirerServiceGroupe() { RetirerFabriqueServiceKS("TServiceGroupe"); }

KS_CLASSE_DEFINIE(TServiceGroupe)

}  // namespace ks
