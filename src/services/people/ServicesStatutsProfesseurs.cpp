/*
 * Carries out the changes a client may make to teacher statuses, to their default settings and to
 * the base's properties, each call checking the caller's rights before it writes. Status changes
 * go through FTable: a shared helper reads the whole row, changes one field and writes it back,
 * while the deletion first moves the status's teachers to another one. The two settings services
 * hold no table; their setters reach the base's parameter sets through a Jeu() method that also
 * does the rights check. The end of the code registers a factory for each service under its class
 * name, and withdraws them from the same list.
 */
#include "services/people/ServicesStatutsProfesseurs.h"

#include <cmath>

#include "core/invocation/ProxyServiceInvocable.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/parametres/ParametresKS_NotationStatut.h"
#include "model/parametres/ParametresKS_ProprietesTraduction.h"
#include "model/services/ArticleParDefaut.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_StatutProfesseur.h"

namespace ks {

namespace {

using LS = TypeLiaisonParametre;

// Each entry names a method and the parameter that carries a status number. No table is given, so
// the number belongs to the service's own table, the one its constructor passes on. The
// ".Elements" suffix binds the numbers inside an array rather than the array itself. The names are
// plain strings, so renaming a method or parameter means changing its entry too.
constexpr LS LiaisonsStatutProfesseur[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierNom", "ANumeroStatutProfesseur"},
    {"ModifierQuotite", "ANumeroStatutProfesseur"},
    {"ModifierT1", "ANumeroStatutProfesseur"},
    {"ModifierT2Forfait", "ANumeroStatutProfesseur"},
    {"ModifierT3", "ANumeroStatutProfesseur"},
    {"ModifierDefaut", "ANumeroStatutProfesseur"},
    {"ModifierMaxT1ParSemaine", "ANumeroStatutProfesseur"},
    {"ModifierMaxT1ParCycle", "ANumeroStatutProfesseur"},
    {"ModifierDomaineApplication", "ANumeroStatutProfesseur"},
    {"ModifierDomaineApplicationTableau", "ATableauStatutsProf.Elements"},
    {"ModifierQuotiteHebdo", "ANumeroStatutProfesseur"},
    {"Supprimer", "ANumeroStatutProfesseur"},
    {"SupprimerTableau", "ATableauStatuts.Elements"},
};

// Shared by the services below. Being noreturn, it lets callers use a pointer straight after the
// null test that calls it.
[[noreturn]] void LeverContexteIncorrectStatut() {
  Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
}

// Every teacher's split divides by a status's quota.
void ControlerQuotiteStatut(int32_t AQuotite) {
  // Only zero is refused, as it is the one value that cannot be a divisor.
  if (AQuotite == 0) LeverContexteIncorrectStatut();
}

// One template serves the three services because their constructors take the same arguments. The
// new object is not kept here, so it lives on only through a reference taken during its
// construction.
template <class S>
void FabriquerServiceStatut(const TypeCreationServiceKS& ACreation) {
  Nouveau<S>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

// --- statuses --------------------------------------------------------------------------

TServiceStatutProfesseur::TServiceStatutProfesseur(TListeProxiesServicesInvocables* AListeProxies,
                                                   TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiStatutProfesseur(),
                          IServiceStatutProfesseur::IID, LiaisonsStatutProfesseur),
      FTable(ABaseXiKS->XiStatutProfesseur()) {}

// Hands out the same array the constructor binds, so the two cannot differ. The span stays valid
// because the array has static storage.
std::span<const TypeLiaisonParametre> TServiceStatutProfesseur::LiaisonsDeclarees() {
  return LiaisonsStatutProfesseur;
}

// Common path of the single-field setters. The right is checked first, then whether the row may be
// modified, and only then is it read. The whole row is read before AModifier runs, so the fields
// it leaves alone are written back unchanged.
template <class F>
void TServiceStatutProfesseur::ModifierValeur(uint32_t ANumero, F&& AModifier) {
  Exiger(Droit::ModifierProf);
  VerifierArticleModifiable(FTable, ANumero);
  TypeStatutProfesseur r;
  FTable->LireArticle(ANumero, r);
  AModifier(r);
  FTable->ModifierArticle(ANumero, r);
}

void TServiceStatutProfesseur::Creer(const QString& ANom, int32_t AQuotite, int32_t AT1, int32_t AT3,
                                     uint32_t& ANumeroCree) {
  // Cleared before any check, so a refused creation gives the caller 0 rather than a leftover
  // number.
  ANumeroCree = 0;
  Exiger(Droit::ModifierProf);
  ControlerQuotiteStatut(AQuotite);
  TypeStatutProfesseur r;
  // Fills the whole row first; the fields the call does not receive, such as T2Forfait or the T1
  // maxima, keep these initial values.
  FTable->InitialiserNouvelArticle(r);
  r.Nom = ANom;
  r.Quotite = AQuotite;
  r.T1 = AT1;
  r.T3 = AT3;
  ANumeroCree = FTable->CreerArticle(r);
}

void TServiceStatutProfesseur::ModifierNom(uint32_t ANumeroStatutProfesseur, const QString& ANom) {
  ModifierValeur(ANumeroStatutProfesseur, [&](TypeStatutProfesseur& r) { r.Nom = ANom; });
}

void TServiceStatutProfesseur::ModifierQuotite(uint32_t ANumeroStatutProfesseur, int32_t AQuotite) {
  // Checked here although ModifierValeur checks it again: a caller without the right gets the
  // rights error even when the quota is also zero.
  Exiger(Droit::ModifierProf);
  ControlerQuotiteStatut(AQuotite);
  ModifierValeur(ANumeroStatutProfesseur, [&](TypeStatutProfesseur& r) { r.Quotite = AQuotite; });
}

void TServiceStatutProfesseur::ModifierT1(uint32_t ANumeroStatutProfesseur, int32_t AT1) {
  ModifierValeur(ANumeroStatutProfesseur, [&](TypeStatutProfesseur& r) { r.T1 = AT1; });
}

void TServiceStatutProfesseur::ModifierT2Forfait(uint32_t ANumeroStatutProfesseur, int32_t AT2Forfait) {
  ModifierValeur(ANumeroStatutProfesseur, [&](TypeStatutProfesseur& r) { r.T2Forfait = AT2Forfait; });
}

void TServiceStatutProfesseur::ModifierT3(uint32_t ANumeroStatutProfesseur, int32_t AT3) {
  ModifierValeur(ANumeroStatutProfesseur, [&](TypeStatutProfesseur& r) { r.T3 = AT3; });
}

void TServiceStatutProfesseur::ModifierMaxT1ParSemaine(uint32_t ANumeroStatutProfesseur, int32_t AMaxT1) {
  ModifierValeur(ANumeroStatutProfesseur, [&](TypeStatutProfesseur& r) { r.MaxT1ParSemaine = AMaxT1; });
}

void TServiceStatutProfesseur::ModifierMaxT1ParCycle(uint32_t ANumeroStatutProfesseur, int32_t AMaxT1) {
  ModifierValeur(ANumeroStatutProfesseur, [&](TypeStatutProfesseur& r) { r.MaxT1ParCycle = AMaxT1; });
}

void TServiceStatutProfesseur::ModifierQuotiteHebdo(uint32_t ANumeroStatutProfesseur, int32_t AQuotite) {
  ModifierValeur(ANumeroStatutProfesseur, [&](TypeStatutProfesseur& r) { r.QuotiteHebdomadaire = AQuotite; });
}

void TServiceStatutProfesseur::ModifierDefaut(uint32_t ANumeroStatutProfesseur, bool ADefaut) {
  Exiger(Droit::ModifierProf);
  // Protected statuses too: which status is the default is the base's choice.
  if (ADefaut) {
    // The helper gets the table and the Defaut member rather than a single row, as the choice
    // concerns the statuses together.
    DefinirArticleParDefaut(*FTable, ANumeroStatutProfesseur, &TypeStatutProfesseur::Defaut);
    return;
  }
  TypeStatutProfesseur r;
  FTable->LireArticle(ANumeroStatutProfesseur, r);
  // Clearing the flag on a status that is not the default writes nothing. When it was the default,
  // no other status is named in its place here.
  if (!bool(r.Defaut)) return;
  r.Defaut = false;
  FTable->ModifierArticle(ANumeroStatutProfesseur, r);
}

void TServiceStatutProfesseur::ModifierDomaineApplication(uint32_t ANumeroStatutProfesseur,
                                                          const TypeDomaine& ADomaine) {
  Exiger(Droit::ModifierProf);
  VerifierArticleModifiable(FTable, ANumeroStatutProfesseur);
  TypeStatutProfesseur r;
  FTable->LireArticle(ANumeroStatutProfesseur, r);
  // An unchanged domain is not written, unlike the setters that go through ModifierValeur, which
  // write the row each time.
  if (r.DomaineApplication == ADomaine) return;
  r.DomaineApplication = ADomaine;
  FTable->ModifierArticle(ANumeroStatutProfesseur, r);
}

Ptr<IResultat> TServiceStatutProfesseur::ModifierDomaineApplicationTableau(std::span<const uint32_t> ATableauStatutsProf,
                                                                           const TypeDomaine& ADomAAjouter,
                                                                           const TypeDomaine& ADomAEnlever,
                                                                           TypeOptionOperationTableau AOption) {
  Exiger(Droit::ModifierProf);
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, FTable, ATableauStatutsProf, AOption,
      [&](uint32_t ANumero) -> Ptr<IResultat> {
        TypeStatutProfesseur r;
        FTable->LireArticle(ANumero, r);
        // The removal comes after the addition, so a position present in both ends up removed:
        // from {1, 2}, adding {3} and removing {2, 3} leaves {1}. The product then keeps only what
        // lies within cDomaineComplet. ModifierDomaineApplication repeats the checks for each
        // status and skips the write if the result equals the current domain.
        ModifierDomaineApplication(ANumero, ((r.DomaineApplication + ADomAAjouter) - ADomAEnlever) * cDomaineComplet);
        return nullptr;
      });
}

// Finds the status, other than AExclu, whose ratio times 10000 is nearest to AValeur, or 0 if none
// qualifies.
uint32_t TServiceStatutProfesseur::StatutParRapportHors(int32_t AValeur, uint32_t AExclu) const {
  uint32_t meilleur = 0;
  // Starting at AValeur rather than infinity sets a limit: a ratio of 0, or one at least twice the
  // target, is not taken. For 7500, a ratio of 2.0 gives 20000, at a distance of 12500, and is
  // passed over.
  double meilleureDistance = AValeur;
  for (const uint32_t numero : FTable->GetNumerosArticles()) {
    if (numero == AExclu) continue;
    const double distance = std::fabs(FTable->Rapport(numero) * 10000.0 - AValeur);
    // The strict comparison keeps the first of two equally near statuses: for 7500, ratios 0.5 and
    // 1.0 are both 2500 away, and the one met first stays.
    if (distance < meilleureDistance) {
      if (distance == 0) return numero;
      meilleureDistance = distance;
      meilleur = numero;
    }
  }
  return meilleur;
}

// The order matters: the default flag is read while the row still exists, the teachers leave the
// status before it is deleted, and a new default is looked for only once it is gone, so it cannot
// be chosen again.
void TServiceStatutProfesseur::Supprimer(uint32_t ANumeroStatutProfesseur) {
  Exiger(Droit::ModifierProf);
  VerifierArticleSupprimable(FTable, ANumeroStatutProfesseur);
  TTransactionService transaction(*this);
  const bool etaitDefaut = bool(FTable->Lire(ANumeroStatutProfesseur).Defaut);
  // Chosen among the others: the status itself could never take its teachers.
  const uint32_t remplacant = StatutParRapportHors(cRapportDeRemplacement, ANumeroStatutProfesseur);
  // A local list taken before the loop, as ModifierStatut changes the very relation this query
  // reads.
  const TCardinalDynArray professeurs = BaseXiKS()->XiRessource()->IdentsProfesseursParStatut(ANumeroStatutProfesseur);
  if (!professeurs.empty()) {
    const Ptr<IServiceProfesseur> service = ListeProxies()->GetService<IServiceProfesseur>();
    if (!service) LeverContexteIncorrectStatut();
    // The change goes through the teachers' service rather than straight to their table. The
    // replacement is 0 when no other status is near enough.
    for (const uint32_t professeur : professeurs) service->ModifierStatut(professeur, remplacant, true);
  }
  FTable->SupprimerArticle(ANumeroStatutProfesseur);
  if (etaitDefaut)
    if (const uint32_t defaut = FTable->StatutParRapport(cRapportDeRemplacement))
      ModifierDefaut(defaut, true);
  // Reached only if each step above succeeded; an exception leaves the scope without it.
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceStatutProfesseur::SupprimerTableau(std::span<const uint32_t> ATableauStatuts,
                                                          TypeOptionOperationTableau AOption) {
  Exiger(Droit::ModifierProf);
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FTable,
                                  ATableauStatuts, AOption, [this](uint32_t ANumero) -> Ptr<IResultat> {
                                    // Each status is handled in turn with its own transaction and
                                    // its own replacement. That replacement may be a status
                                    // further on in the array; its teachers, including those just
                                    // moved, then move again when its turn comes.
                                    Supprimer(ANumero);
                                    return nullptr;
                                  });
}

// --- the statuses' settings -------------------------------------------------------------

TServiceParametresStatutProfesseur::TServiceParametresStatutProfesseur(TListeProxiesServicesInvocables* AListeProxies,
                                                                       TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceParametresStatutProfesseur::IID, {}) {}

// Each setter below calls this first, so a missing right or parameter set raises before any value
// changes. The cast yields null when the set does not offer the writable interface.
IParametresStatutProfesseurRW& TServiceParametresStatutProfesseur::Jeu() {
  Exiger(Droit::ModifierProf);
  auto* jeu = dynamic_cast<IParametresStatutProfesseurRW*>(BaseXiKS()->Parametres(TypeParametresKS::pkStatutProfesseur));
  if (!jeu) LeverContexteIncorrectStatut();
  return *jeu;
}

void TServiceParametresStatutProfesseur::ModifierNbMoisParDefaut(int32_t ANbMois) { Jeu().SetNbMoisParDefaut(ANbMois); }
void TServiceParametresStatutProfesseur::ModifierT3MinParDefaut(int32_t AT3Min) { Jeu().SetT3MinParDefaut(AT3Min); }
void TServiceParametresStatutProfesseur::ModifierCycleT1(int32_t ACycleT1) { Jeu().SetCycleT1(ACycleT1); }
void TServiceParametresStatutProfesseur::ModifierSeuilHSS(int32_t ASeuil) { Jeu().SetSeuilHSS(ASeuil); }
void TServiceParametresStatutProfesseur::ModifierMaxHSS(int32_t ASeuil) { Jeu().SetMaxHSS(ASeuil); }
void TServiceParametresStatutProfesseur::ModifierSeuilHSA(int32_t ASeuil) { Jeu().SetSeuilHSA(ASeuil); }
void TServiceParametresStatutProfesseur::ModifierMaxHSA(int32_t ASeuil) { Jeu().SetMaxHSA(ASeuil); }

// --- the base's properties --------------------------------------------------------------

TServiceParametresPropriete::TServiceParametresPropriete(TListeProxiesServicesInvocables* AListeProxies,
                                                         TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, nullptr, IServiceParametresPropriete::IID, {}) {}

IParametresProprietesRW& TServiceParametresPropriete::Jeu() {
  // Stricter than the other services here: the server administrator is required, and the
  // ModifierProf right plays no part.
  if (!EstAdministrateurServeur()) LeverDroitsInsuffisants();
  auto* jeu = dynamic_cast<IParametresProprietesRW*>(BaseXiKS()->Parametres(TypeParametresKS::pkProprietes));
  if (!jeu) LeverContexteIncorrectStatut();
  return *jeu;
}

void TServiceParametresPropriete::ModifierVersionHebergee(bool AVersionHebergee) {
  Jeu().SetVersionHebergee(AVersionHebergee);
}
void TServiceParametresPropriete::ModifierVersionVS(const TypeOptionsVS& AOptionsVS) { Jeu().SetOptionsVS(AOptionsVS); }
void TServiceParametresPropriete::ModifierVerificationBaseNecessaire(bool AVerifBaseNecessaire) {
  Jeu().SetVerificationBaseNecessaire(AVerifBaseNecessaire);
}

// --- registration ------------------------------------------------------------------------

namespace {
struct TypeFabriqueStatut {
  const char* Classe;
  TFabriqueServiceKS Fabrique;
};
// Registration and withdrawal both walk this array, so a service added here is covered by both.
constexpr TypeFabriqueStatut FabriquesStatutsProfesseurs[] = {
    {"TServiceStatutProfesseur", &FabriquerServiceStatut<TServiceStatutProfesseur>},
    {"TServiceParametresStatutProfesseur", &FabriquerServiceStatut<TServiceParametresStatutProfesseur>},
    {"TServiceParametresPropriete", &FabriquerServiceStatut<TServiceParametresPropriete>},
};
}  // namespace

void EnregistrerServicesStatutsProfesseurs() {
  for (const TypeFabriqueStatut& f : FabriquesStatutsProfesseurs) EnregistrerFabriqueServiceKS(f.Classe, f.Fabrique);
}

void RetirerServicesStatutsProfesseurs() {
  for (const TypeFabriqueStatut& f : FabriquesStatutsProfesseurs) RetirerFabriqueServiceKS(f.Classe);
}

KS_CLASSE_DEFINIE(TServiceStatutProfesseur)
KS_CLASSE_DEFINIE(TServiceParametresStatutProfesseur)
KS_CLASSE_DEFINIE(TServiceParametresPropriete)

}  // namespace ks
