/*
 * Creates, changes and deletes the timetable's sites, weightings, course groupings and course
 * typologies, each service working on its own table of the base. Refusals leave as exceptions
 * raised through LeverReferenceHoraire or the base class's checks, so a method that returns has
 * done its work. The site calls that write several rows do so inside a TTransactionService, and
 * only reaching Terminer keeps them. Deleting a site also goes through the course and room
 * services, found in the proxy list the services share. The makers reach the creation table
 * through EnregistrerServicesSite, which has to run before a base can build these services from
 * it.
 */
#include "services/timetable/ServicesSite.h"

#include <utility>
#include <vector>

#include "database/base/BaseXi.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_Salle.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/services/ArticleParDefaut.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/services/SuppressionArticles.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TrajetSite.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

namespace {

using TTL = TypeTableLiaison;

// Each row ties a method to the parameter that carries a record number. The names are plain
// strings which the compiler does not compare with the method signatures, so renaming a method or
// a parameter means changing its row too. ModifierDureeTrajet names a third value because its
// number is that of a trip, not of a site. The settings setters take no record number and so have
// no row.
constexpr TypeLiaisonParametre LiaisonsSite[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroSite"},
    {"ModifierParDefaut", "ANumeroSite"},
    {"ModifierCouleur", "ANumeroSite"},
    {"ModifierDureeTrajet", "ANumeroTrajetSite", TTL::TrajetSite},
    {"Supprimer", "ANumeroSite"},
};

// The bulk deletion carries a list of numbers, so its row names the Elements of the parameter
// instead of the parameter itself.
constexpr TypeLiaisonParametre LiaisonsPonderation[] = {
    {"CreerPonderation", "ANumeroCree"},
    {"ModifierPonderation", "ANumeroPonderation"},
    {"SupprimerPonderation", "ANumeroPonderation"},
    {"SupprimerTableauPonderations", "ATableauPonderations.Elements"},
};

constexpr TypeLiaisonParametre LiaisonsRegroupementCours[] = {
    {"Creer", "ANumeroCree"},
    {"Supprimer", "ANumeroRegroupementCours"},
};

constexpr TypeLiaisonParametre LiaisonsTypologieCours[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroTypologieCours"},
    {"ModifierCouleur", "ANumeroTypologieCours"},
    {"Supprimer", "ANumeroTypologieCours"},
    {"SupprimerTableau", "ATableauTypologieCours.Elements"},
};

// The four makers share this signature because EnregistrerFabriqueServiceKS takes them by address.
// The pointer made by Nouveau is not kept here.
void FabriquerServiceSite(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceSite>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServicePonderation(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServicePonderation>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceRegroupementCours(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceRegroupementCours>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}
void FabriquerServiceTypologieCours(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceTypologieCours>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// R is the result class that names the refusal; its exception is what the caller receives. Callers
// rely on the noreturn promise and carry on without an else branch: ParametresSiteRW, for one,
// dereferences its pointer on the next line.
template <class R>
[[noreturn]] void LeverReferenceHoraire() {
  Nouveau<R>()->CreerException()->Declencher();
}

// The base's site settings, as their setters; refused when the base has none.
IParametresSiteRW& ParametresSiteRW(TBaseXiKS& ABase) {
  // A dynamic_cast of a null pointer gives null, so settings that are absent and settings that do
  // not offer the writing interface end in the same refusal.
  auto* parametres = dynamic_cast<IParametresSiteRW*>(ABase.Parametres(TypeParametresKS::pkSite));
  if (!parametres) LeverReferenceHoraire<TResultatBaseContexteIncorrect>();
  return *parametres;
}

// A service the site's deletion hands its cascade to; refused when the base has none.
template <class I>
Ptr<I> ServiceDeSite(TListeProxiesServicesInvocables* AListe) {
  // The list is asked first, so that an unregistered service ends in a refusal of the call before
  // GetService is tried.
  if (!AListe->ProxyRecense(I::IID)) LeverReferenceHoraire<TResultatBaseContexteIncorrect>();
  return AListe->GetService<I>();
}

// Raises the refusal a failed bulk result carries.
void LeverSiErreurSite(const Ptr<IResultat>& AResultat) {
  // A bulk operation can report its failure in its result instead of raising it. Without this step
  // the deletion of a site would carry on to its commit after a failed cascade. A null result
  // counts as success.
  if (AResultat && AResultat->EstErreur()) AResultat->CreerException()->Declencher();
}

}  // namespace

bool PonderationAcceptable(int32_t ANumerateur, int32_t ADenominateur) {
  // Both terms may equal the limit: 999999 passes this test and 1000000 does not.
  if (ANumerateur > cTermeMaxPonderation || ADenominateur > cTermeMaxPonderation) return false;
  // No fraction without a denominator (its value would be infinite or undefined).
  if (ADenominateur == 0) return false;
  // The division is done in double so that the fraction counts: 21/2 gives 10.5 and is refused,
  // where an integer division would give 10 and let it through. The limit itself is accepted: 10/1
  // passes, 11/1 does not.
  return double(ANumerateur) / double(ADenominateur) <= cValeurMaxPonderation;
}

// --- sites -----------------------------------------------------------------------------------

TServiceSite::TServiceSite(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiSite(), IServiceSite::IID, LiaisonsSite) {}

// The same table that the constructor hands to TServiceReferenceKS, readable without an instance.
std::span<const TypeLiaisonParametre> TServiceSite::LiaisonsDeclarees() { return LiaisonsSite; }

void TServiceSite::Creer(const QString& ANom, TColor ACouleur, uint32_t& ANumeroCree) {
  // Zero until the commit, so a caller whose call is refused never holds the number of a site that
  // was not kept.
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  TXiSite& sites = *base.XiSite();
  TXiTrajetSite& trajets = *base.XiTrajetSite();
  // The site and its trips together, or nothing.
  TTransactionService transaction(*this);
  TypeSite site;
  sites.InitialiserNouvelArticle(site);
  site.Nom = ANom;
  site.Couleur = ACouleur;
  // The site has to exist before its trips, since their rows carry its number.
  const uint32_t cree = sites.CreerArticle(site);
  std::vector<uint32_t> autres;
  // The new site is already in the table by now and must be left out, or it would get trips to
  // itself. The very first site finds no others and gets no trip.
  for (const uint32_t s : sites.Numeros())
    if (s != cree) autres.push_back(s);
  for (const uint32_t autre : autres) {
    // One row for each direction, the arriving one first. With sites 1 and 2 present and 3 just
    // created, the rows are (1,3), (3,1), (2,3), (3,2).
    for (const auto& [a, b] : {std::pair{autre, cree}, std::pair{cree, autre}}) {
      TypeTrajetSite trajet;
      trajets.InitialiserNouvelArticle(trajet);
      trajet.NumeroSiteA = a;
      trajet.NumeroSiteB = b;
      // Set here whatever default InitialiserNouvelArticle gives.
      trajet.DureeTrajet = 0;
      trajets.CreerArticle(trajet);
    }
  }
  transaction.Terminer(nullptr);
  ANumeroCree = cree;
}

void TServiceSite::ModifierNom(uint32_t ANumeroSite, const QString& ANom) {
  TXiSite& sites = *BaseXiKS()->XiSite();
  // Checked before the names are compared, so a site that may not be modified is refused even when
  // the name given is the one it has.
  VerifierArticleModifiable(&sites, ANumeroSite);
  TypeSite site = sites.Lire(ANumeroSite);
  // An unchanged name writes nothing to the table.
  if (site.Nom == ANom) return;
  site.Nom = ANom;
  sites.ModifierArticle(ANumeroSite, site);
}

void TServiceSite::ModifierParDefaut(uint32_t ANumeroSite) {
  // An administrator of this data server, answered from the users base (the
  // server's own work, with nobody connected, passes).
  IGestionUtilisateurConnecte* gestion = BaseXiKS()->GestionUtilisateurConnecte();
  // User number 0 means that nobody is connected. Without a user manager this is false, and
  // EstAdministrateurServeur alone decides.
  const bool travailServeur = gestion && gestion->NumeroUtilisateurConnecte() == 0;
  if (!travailServeur && !EstAdministrateurServeur()) LeverDroitsInsuffisants();
  TXiSite& sites = *BaseXiKS()->XiSite();
  // The right is tested first, so a caller without it gets the same refusal whether or not the
  // site exists. Existence comes before the default test, which needs a real site.
  sites.ControlerArticleExiste(ANumeroSite);
  if (sites.EstSiteParDefaut(ANumeroSite)) LeverReferenceHoraire<TResultatBaseAffectationSiteParDefaut>();
  // Moving the default can touch several rows. The transaction keeps the base from being left with
  // two defaults, or with none, if one of the writes fails.
  TTransactionService transaction(*this);
  // The others' flags cleared, this one set; a base without a default gets one.
  DefinirArticleParDefaut(sites, ANumeroSite, &TypeSite::EstParDefaut);
  transaction.Terminer(nullptr);
}

void TServiceSite::ModifierCouleur(uint32_t ANumeroSite, TColor ACouleur) {
  TXiSite& sites = *BaseXiKS()->XiSite();
  TypeSite site = sites.Lire(ANumeroSite);
  // The colour already in place leaves the table untouched.
  if (site.Couleur == ACouleur) return;
  site.Couleur = ACouleur;
  sites.ModifierArticle(ANumeroSite, site);
}

void TServiceSite::ModifierDureeTrajet(uint32_t ANumeroTrajetSite, int32_t ADureeTrajet) {
  TXiTrajetSite& trajets = *BaseXiKS()->XiTrajetSite();
  // The number is that of a trip row, which holds one direction. Setting the row from A to B from
  // 0 to 15 leaves the row from B to A at 0.
  TypeTrajetSite trajet = trajets.Lire(ANumeroTrajetSite);
  if (trajet.DureeTrajet == ADureeTrajet) return;
  trajet.DureeTrajet = ADureeTrajet;
  trajets.ModifierArticle(ANumeroTrajetSite, trajet);
}

// Each setter records its change in the call's transaction and announces
// it; a crash before the commit leaves the settings as they were.
void TServiceSite::ModifierGenreActivation(TypeGenreActivation AGenreActivation) {
  ParametresSiteRW(*BaseXiKS()).SetGenreActivation(AGenreActivation);
}

void TServiceSite::ModifierActivationPause(TypeGenrePauseSite AGenre, bool AActivation) {
  ParametresSiteRW(*BaseXiKS()).SetActivationPause(AGenre, AActivation);
}

void TServiceSite::ModifierPositionPause(TypeGenrePauseSite AGenre, int32_t APosition) {
  ParametresSiteRW(*BaseXiKS()).SetPositionPause(AGenre, APosition);
}

void TServiceSite::ModifierMaxChangements(TypeGenreRessourceSite AGenre, int32_t AMaxChangement) {
  ParametresSiteRW(*BaseXiKS()).SetMaxChangements(AGenre, AMaxChangement);
}

// The order matters: whatever refers to the site is moved or deleted first and the site itself
// goes last, so no step leaves a row naming a site already gone. Each cascade cancels itself on
// its first error, and LeverSiErreurSite turns that into an exception that leaves before Terminer,
// so the earlier cascades are not kept either.
void TServiceSite::Supprimer(uint32_t ANumeroSite) {
  TBaseXiKS& base = *BaseXiKS();
  TXiSite& sites = *base.XiSite();
  VerifierArticleSupprimable(&sites, ANumeroSite);
  TTransactionService transaction(*this);
  // Its courses keep no site.
  const TCardinalDynArray cours = base.XiCours()->IdentsParSite(ANumeroSite);
  // The service is looked up only when there are courses to change. A base without a course
  // service can therefore still delete a site that no course uses; the same holds for the rooms
  // below.
  if (!cours.empty()) {
    // Receives the course numbers that ModifierSiteTableau hands back; the deletion has no use for
    // them. The site number 0 passed in the call stands for no site.
    TCardinalDynArray coursDest;
    LeverSiErreurSite(ServiceDeSite<IServiceCours>(ListeProxies())
                          ->ModifierSiteTableau(cours, 0, cDomaineComplet, coursDest,
                                                TypeOptionOperationTableau::OOT_AnnulerSiErreur));
  }
  // Its rooms go to the default site.
  const TCardinalDynArray salles = base.XiRessource()->IdentsSallesParSite(ANumeroSite);
  // The default site is a valid destination because VerifierArticleSupprimable has already refused
  // to delete the default.
  if (!salles.empty())
    LeverSiErreurSite(ServiceDeSite<IServiceSalle>(ListeProxies())
                          ->ModifierSiteDuTableau(salles, sites.NumeroSiteParDefaut(TypeSitePour::spSalle),
                                                  TypeOptionOperationTableau::OOT_AnnulerSiErreur));
  // Its trips, either way.
  TXiTrajetSite& trajets = *base.XiTrajetSite();
  // IdentsParSite gives the trips where the site stands at either end. With three sites, deleting
  // one removes four rows and leaves the two between the others.
  LeverSiErreurSite(ExecuterOperationTableau(TypeOperationTableau::Suppression, &trajets,
                                             trajets.IdentsParSite(ANumeroSite),
                                             TypeOptionOperationTableau::OOT_AnnulerSiErreur,
                                             [&trajets](uint32_t ATrajet) -> Ptr<IResultat> {
                                               // A trip that no longer exists raises here, which
                                               // makes the bulk operation fail instead of passing
                                               // over the number.
                                               trajets.ControlerArticleExiste(ATrajet);
                                               trajets.SupprimerArticle(ATrajet);
                                               // Null means that this element has nothing to
                                               // report; a failure is told by an exception.
                                               return nullptr;
                                             }));
  sites.SupprimerArticle(ANumeroSite);
  transaction.Terminer(nullptr);
}

// --- weightings ------------------------------------------------------------------------------

TServicePonderation::TServicePonderation(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                         TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiPonderation(), IServicePonderation::IID,
                          LiaisonsPonderation) {}

std::span<const TypeLiaisonParametre> TServicePonderation::LiaisonsDeclarees() { return LiaisonsPonderation; }

void TServicePonderation::CreerPonderation(int32_t ANumerateur, int32_t ADenominateur, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // Tested before the table is touched, so a bad fraction never reaches it.
  if (!PonderationAcceptable(ANumerateur, ADenominateur))
    LeverReferenceHoraire<TResultatBaseAnnulationTraitementAvecErreur>();
  TXiPonderation& ponderations = *BaseXiKS()->XiPonderation();
  TypePonderation ponderation;
  ponderations.InitialiserNouvelArticle(ponderation);
  ponderation.Numerateur = ANumerateur;
  ponderation.Denominateur = ADenominateur;
  ANumeroCree = ponderations.CreerArticle(ponderation);
}

void TServicePonderation::ModifierPonderation(uint32_t ANumeroPonderation, int32_t ANumerateur,
                                              int32_t ADenominateur) {
  // The fraction is judged before the record, so a bad fraction on an unknown number is refused
  // for the fraction.
  if (!PonderationAcceptable(ANumerateur, ADenominateur))
    LeverReferenceHoraire<TResultatBaseAnnulationTraitementAvecErreur>();
  TXiPonderation& ponderations = *BaseXiKS()->XiPonderation();
  // Refuses the default weighting, whose values must stay as they are.
  VerifierArticleModifiable(&ponderations, ANumeroPonderation);
  TypePonderation ponderation = ponderations.Lire(ANumeroPonderation);
  ponderation.Numerateur = ANumerateur;
  ponderation.Denominateur = ADenominateur;
  ponderations.ModifierArticle(ANumeroPonderation, ponderation);
}

void TServicePonderation::SupprimerPonderation(uint32_t ANumeroPonderation) {
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleSupprimable(base.XiPonderation(), ANumeroPonderation);
  TXiCours& cours = *base.XiCours();
  // A course refers to weightings through three separate fields, each with its own search. All
  // three must come back empty: a weighting used only as T2 is kept just like one used before
  // contribution.
  if (!cours.IdentsParPonderationAvantApport(ANumeroPonderation).empty() ||
      !cours.IdentsParPonderationApresApport(ANumeroPonderation).empty() ||
      !cours.IdentsParPonderationT2(ANumeroPonderation).empty())
    LeverReferenceHoraire<TResultatBaseAnnulationElementAffecteAAutreElement>();
  base.XiPonderation()->SupprimerArticle(ANumeroPonderation);
}

Ptr<IResultat> TServicePonderation::SupprimerTableauPonderations(std::span<const uint32_t> ATableauPonderations,
                                                                 TypeOptionOperationTableau AOption) {
  // Each number goes through SupprimerPonderation and so meets the same refusals as a single
  // deletion. Aucune means that the batch opens no transaction of its own; AOption decides what a
  // refused element does to the rest.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiPonderation(), ATableauPonderations, AOption,
                                  [this](uint32_t APonderation) -> Ptr<IResultat> {
                                    SupprimerPonderation(APonderation);
                                    return nullptr;
                                  });
}

// --- course groupings ------------------------------------------------------------------------

TServiceRegroupementCours::TServiceRegroupementCours(TListeProxiesServicesInvocables* AListeProxies,
                                                     TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiRegroupementCours(),
                          IServiceRegroupementCours::IID, LiaisonsRegroupementCours) {}

std::span<const TypeLiaisonParametre> TServiceRegroupementCours::LiaisonsDeclarees() {
  return LiaisonsRegroupementCours;
}

void TServiceRegroupementCours::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TXiRegroupementCours& regroupements = *BaseXiKS()->XiRegroupementCours();
  TypeRegroupementCours regroupement;
  regroupements.InitialiserNouvelArticle(regroupement);
  regroupement.Nom = ANom;
  // Within the call's transaction: a crash before its commit keeps nothing.
  ANumeroCree = regroupements.CreerArticle(regroupement);
}

void TServiceRegroupementCours::Supprimer(uint32_t ANumeroRegroupementCours) {
  TBaseXiKS& base = *BaseXiKS();
  // Tested first so that an unknown number is refused as missing; the course search would simply
  // find nothing for it.
  base.XiRegroupementCours()->ControlerArticleExiste(ANumeroRegroupementCours);
  // One course still naming the grouping is enough to keep it, since deleting it would leave that
  // course with a number that leads nowhere.
  if (!base.XiCours()->IdentsParRegroupement(ANumeroRegroupementCours).empty())
    LeverReferenceHoraire<TResultatBaseElementAffecteAAutreElement>();
  base.XiRegroupementCours()->SupprimerArticle(ANumeroRegroupementCours);
}

// --- course typologies -----------------------------------------------------------------------

TServiceTypologieCours::TServiceTypologieCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                               TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiTypologieCours(),
                          IServiceTypologieCours::IID, LiaisonsTypologieCours) {}

std::span<const TypeLiaisonParametre> TServiceTypologieCours::LiaisonsDeclarees() { return LiaisonsTypologieCours; }

void TServiceTypologieCours::Creer(const QString& ANom, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  // Refused before the transaction opens, so there is nothing to undo.
  if (ANom.isEmpty()) LeverReferenceHoraire<TResultatBaseContexteIncorrect>();
  TXiTypologieCours& typologies = *BaseXiKS()->XiTypologieCours();
  TTransactionService transaction(*this);
  TypeTypologieCours typologie;
  typologies.InitialiserNouvelArticle(typologie);
  typologie.Nom = ANom;
  const uint32_t cree = typologies.CreerArticle(typologie);
  transaction.Terminer(nullptr);
  // Given out after the commit, as for a new site.
  ANumeroCree = cree;
}

void TServiceTypologieCours::ModifierNom(uint32_t ANumeroTypologieCours, const QString& ANom) {
  TXiTypologieCours& typologies = *BaseXiKS()->XiTypologieCours();
  VerifierArticleModifiable(&typologies, ANumeroTypologieCours);
  TypeTypologieCours typologie = typologies.Lire(ANumeroTypologieCours);
  // Only an identical name stops here. An empty one is accepted, unlike in Creer, so a typology
  // can lose its name after its creation.
  if (typologie.Nom == ANom) return;
  typologie.Nom = ANom;
  typologies.ModifierArticle(ANumeroTypologieCours, typologie);
}

void TServiceTypologieCours::ModifierCouleur(uint32_t ANumeroTypologieCours, TColor ACouleur) {
  TXiTypologieCours& typologies = *BaseXiKS()->XiTypologieCours();
  TypeTypologieCours typologie = typologies.Lire(ANumeroTypologieCours);
  if (typologie.Couleur == ACouleur) return;
  typologie.Couleur = ACouleur;
  typologies.ModifierArticle(ANumeroTypologieCours, typologie);
}

void TServiceTypologieCours::Supprimer(uint32_t ANumeroTypologieCours) {
  TXiTypologieCours& typologies = *BaseXiKS()->XiTypologieCours();
  VerifierArticleSupprimable(&typologies, ANumeroTypologieCours);
  // The analysis works on a list, so the single number is wrapped in an array of one.
  const uint32_t un[] = {ANumeroTypologieCours};
  const TypeAnalyseSuppression analyse = AnalyserSuppressionArticles(un, typologies);
  // Three conditions together: the typology is not the one named NomAucun, the analysis keeps
  // exactly one number as deletable, and it is this one. For typology 5 the list must be exactly
  // {5}; an empty list means it is still in use, and the deletion is refused.
  const bool supprimable = typologies.Lire(ANumeroTypologieCours).Nom != TXiTypologieCours::NomAucun() &&
                           analyse.ArticlesSupprimables.size() == 1 &&
                           analyse.ArticlesSupprimables[0] == ANumeroTypologieCours;
  if (!supprimable) LeverReferenceHoraire<TResultatBaseAnnulationElementAffecteAAutreElement>();
  typologies.SupprimerArticle(ANumeroTypologieCours);
}

Ptr<IResultat> TServiceTypologieCours::SupprimerTableau(std::span<const uint32_t> ATableauTypologieCours,
                                                        TypeOptionOperationTableau AOption) {
  // Supprimer runs the analysis again for each number, so each typology is judged on the base as
  // the deletions before it left it.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiTypologieCours(), ATableauTypologieCours, AOption,
                                  [this](uint32_t ATypologie) -> Ptr<IResultat> {
                                    Supprimer(ATypologie);
                                    return nullptr;
                                  });
}

void EnregistrerServicesSite() {
  // The text is the key under which the maker is stored. RetirerServicesSite must use exactly the
  // same four, or a maker would stay in the table after the library has ended.
  EnregistrerFabriqueServiceKS("TServiceSite", &FabriquerServiceSite);
  EnregistrerFabriqueServiceKS("TServicePonderation", &FabriquerServicePonderation);
  EnregistrerFabriqueServiceKS("TServiceRegroupementCours", &FabriquerServiceRegroupementCours);
  EnregistrerFabriqueServiceKS("TServiceTypologieCours", &FabriquerServiceTypologieCours);
}

void RetirerServicesSite() {
  // Taken out in the reverse order of their registration.
  RetirerFabriqueServiceKS("TServiceTypologieCours");
  RetirerFabriqueServiceKS("TServiceRegroupementCours");
  RetirerFabriqueServiceKS("TServicePonderation");
  RetirerFabriqueServiceKS("TServiceSite");
}

// These go with the classes the header declares through KS_CLASSE_DECLAREE.
// TServiceRegroupementCours uses KS_CLASSE there instead and so has no line here.
KS_CLASSE_DEFINIE(TServiceSite)
KS_CLASSE_DEFINIE(TServicePonderation)
KS_CLASSE_DEFINIE(TServiceTypologieCours)

}  // namespace ks
