/*
 * Changes and deletes course cancellations in the base's tables for the connected user, and
 * publishes these operations to remote callers through an invocation proxy. Public calls pass
 * ExigerDroit before touching a row. The single and bulk forms of a reason change or a deletion
 * then share one step without that check, so a bulk call tests the general rights once and repeats
 * only the row's own rules. Failures travel as exceptions, which the bulk runner receives element
 * by element.
 */
#include "services/timetable/ServiceAnnulationCours.h"

#include <QString>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "database/xi/XiClientServeur.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesAnnulationCalendrier.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

namespace {

void FabriquerServiceAnnulationCours(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceAnnulationCours>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// The group copy of user copy ACopie; 0 when the copy is missing (or has none).
uint32_t GroupeDeCopieAnnulation(TXiCopieUtilisateur& ACopies, uint32_t ACopie) {
  TypeCopieUtilisateur copie;
  // The test for 0 comes first so that no lookup is made for it, and copie is used only after a
  // successful read.
  return ACopie != 0 && ACopies.TryLireArticle(ACopie, &copie) ? copie.NoCopieGroupe : 0;
}

}  // namespace

TServiceAnnulationCours::TServiceAnnulationCours(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase,
                                                 TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

void TServiceAnnulationCours::DeclarerProxies() {
  // The names given below are matched as text against the interface's declaration: renaming a
  // method or a parameter there means changing it here too, and the compiler will not notice.
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceAnnulationCours::IID)->Declaration);
  TXiClientServeur_* annulations = BaseXiKS()->XiAnnulationCours();
  TXiClientServeur_* motifs = BaseXiKS()->XiMotifAnnulation();
  for (const char* methode : {"ModifierMotif", "SupprimerLienCours", "Supprimer"})
    SetSerialisateurNumeroArticle(description.get(), QString::fromLatin1(methode),
                                  QStringLiteral("ANumeroAnnulationCours"), annulations);
  // In the bulk forms the row numbers are the elements of the array, hence the path ending in
  // Elements.
  for (const char* methode : {"ModifierMotifTableau", "SupprimerTableau"})
    SetSerialisateurNumeroArticle(description.get(), QString::fromLatin1(methode),
                                  QStringLiteral("ATableauAnnulations.Elements"), annulations);
  for (const char* methode : {"ModifierMotif", "ModifierMotifTableau"})
    SetSerialisateurNumeroArticle(description.get(), QString::fromLatin1(methode), QStringLiteral("ANumeroMotif"),
                                  motifs);
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

void TServiceAnnulationCours::ExigerDroit() {
  // One of the three rights is enough; the refusal comes only when all three are missing.
  if (!Possede(Droit::ModifierCours) && !Possede(Droit::CreerCours) && !Possede(Droit::SupprimerCours))
    LeverDroitsInsuffisants();
}

void TServiceAnnulationCours::ModifierMotif(uint32_t ANumeroAnnulationCours, const uint32_t& ANumeroMotif) {
  ExigerDroit();
  ModifierMotifSansDroit(ANumeroAnnulationCours, ANumeroMotif);
}

void TServiceAnnulationCours::ModifierMotifSansDroit(uint32_t ANumeroAnnulationCours, uint32_t ANumeroMotif) {
  TXiAnnulationCours& annulations = *BaseXiKS()->XiAnnulationCours();
  VerifierArticleModifiable(&annulations, ANumeroAnnulationCours);
  // Checked before the row is read and written, so a reason that fails the check leaves the
  // cancellation as it was.
  BaseXiKS()->XiMotifAnnulation()->ControlerArticleExiste(ANumeroMotif, true);
  TypeAnnulationCours annulation = annulations.Lire(ANumeroAnnulationCours);
  if (annulation.NumeroMotifAnnulation == ANumeroMotif) return;
  annulation.NumeroMotifAnnulation = ANumeroMotif;
  annulations.ModifierArticle(ANumeroAnnulationCours, annulation);
}

void TServiceAnnulationCours::SupprimerLienCours(uint32_t ANumeroAnnulationCours) {
  ExigerDroit();
  TXiAnnulationCours& annulations = *BaseXiKS()->XiAnnulationCours();
  TypeAnnulationCours annulation;
  if (ANumeroAnnulationCours == 0 || !annulations.TryLireArticle(ANumeroAnnulationCours, &annulation)) return;
  // Already detached: nothing is written, so a repeated call has no effect.
  if (annulation.NumeroCours == 0) return;
  annulation.NumeroCours = 0;
  annulations.ModifierArticle(ANumeroAnnulationCours, annulation);
}

Ptr<IResultat> TServiceAnnulationCours::ModifierMotifTableau(std::span<const uint32_t> ATableauAnnulations,
                                                             const uint32_t& ANumeroMotif,
                                                             TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroit();
  // The reason arrives by reference; this copy keeps one value for the whole run, even if the
  // caller's variable changes meanwhile.
  const uint32_t motif = ANumeroMotif;
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiAnnulationCours(), ATableauAnnulations, AOption,
                                  [&](uint32_t ANumero) -> Ptr<IResultat> {
                                    ModifierMotifSansDroit(ANumero, motif);
                                    return {};
                                  });
}

void TServiceAnnulationCours::Supprimer(uint32_t ANumeroAnnulationCours, const TypeDomaine& ADomaine) {
  ExigerDroit();
  SupprimerSansDroit(ANumeroAnnulationCours, ADomaine);
}

// Leaves out only the general rights check. The group rule below depends on the row, so within one
// bulk call it can refuse one cancellation and accept another.
void TServiceAnnulationCours::SupprimerSansDroit(uint32_t ANumeroAnnulationCours, const TypeDomaine& ADomaine) {
  TBaseXiKS& base = *BaseXiKS();
  TXiAnnulationCours& annulations = *base.XiAnnulationCours();
  TXiRelationAnnulationCoursRessource& liens = *base.XiRelationAnnulationCoursRessource();
  annulations.ControlerArticleExiste(ANumeroAnnulationCours);
  // The links and the cancellation are changed by separate writes that must stand or fall
  // together. A refusal raised below leaves before Terminer is reached.
  TTransactionService transaction(*this);
  TypeAnnulationCours annulation = annulations.Lire(ANumeroAnnulationCours);
  // Somebody else's cancellation: only an administrator, a user of the same
  // group, or the server's own work deletes it.
  IGestionUtilisateurConnecte* gestion = base.GestionUtilisateurConnecte();
  const bool travailServeur = !gestion || gestion->NumeroUtilisateurConnecte() == 0;
  if (!travailServeur && !EstAdministrateurServeur()) {
    TXiCopieUtilisateur& copies = *base.XiCopieUtilisateur();
    const uint32_t groupeAppelant = GroupeDeCopieAnnulation(copies, copies.NumeroCopieUtilisateurCourant());
    // The author is read from the row's Modifiant, whose number is a user copy only when its kind
    // is a user; other kinds give group 0.
    const uint32_t groupeAuteur = annulation.Modifiant.Genre == TypeGenreModifiant::dmUtilisateur
                                      ? GroupeDeCopieAnnulation(copies, annulation.Modifiant.Numero)
                                      : 0;
    // The test for 0 is needed because two missing groups would compare equal: caller 0 and author
    // 0 is refused, 3 and 3 passes, 3 and 0 is refused.
    if (groupeAppelant == 0 || groupeAuteur != groupeAppelant) LeverDroitsInsuffisants();
  }
  // Without time parameters no week counts as locked.
  const TypeDomaine verrouillees =
      base.ParametresTemps() ? DomaineVerrouillageGrille(*base.ParametresTemps()) : TypeDomaine();
  // Difference, then intersection. Asked for weeks 1 to 10 with 1 to 3 locked, a cancellation on
  // weeks 2 to 6 loses 4 to 6 and keeps 2 and 3.
  const TypeDomaine supprimees = (ADomaine - verrouillees) * annulation.DomaineAnnulation;
  if (supprimees.EstVide()) Nouveau<TResultatBaseSuppressionElementImpossible>()->CreerException()->Declencher();
  // The deleted weeks are a subset of the cancellation's, so equality means that none would
  // remain.
  if (supprimees == annulation.DomaineAnnulation) {
    for (const uint32_t lien : liens.IdentsParAnnulation(ANumeroAnnulationCours)) liens.SupprimerArticle(lien);
    annulations.SupprimerArticle(ANumeroAnnulationCours);
  } else {
    const TypeDomaine restantes = annulation.DomaineAnnulation - supprimees;
    for (const uint32_t lien : liens.IdentsParAnnulation(ANumeroAnnulationCours)) {
      TypeRelationAnnulationCoursRessource r = liens.Lire(lien);
      // With weeks 2 and 3 remaining, a link on 2 to 5 keeps 2 and 3, while a link on 5 and 6
      // becomes empty.
      r.DomaineRelation = r.DomaineRelation * restantes;
      liens.ModifierArticle(lien, r);
    }
    annulation.DomaineAnnulation = restantes;
    annulations.ModifierArticle(ANumeroAnnulationCours, annulation);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceAnnulationCours::SupprimerTableau(std::span<const uint32_t> ATableauAnnulations,
                                                         const TypeDomaine& ADomaine,
                                                         TypeOptionOperationTableau AOption) {
  VerifierOptionOperationTableau(AOption);
  ExigerDroit();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiAnnulationCours(), ATableauAnnulations, AOption,
                                  [&](uint32_t ANumero) -> Ptr<IResultat> {
                                    // Each element opens its own transaction in this step, inside
                                    // the bulk run.
                                    SupprimerSansDroit(ANumero, ADomaine);
                                    return {};
                                  });
}

void EnregistrerServiceAnnulationCours() {
  // The removal below must use this same name to find the maker again.
  EnregistrerFabriqueServiceKS("TServiceAnnulationCours", &FabriquerServiceAnnulationCours);
}

void RetirerServiceAnnulationCours() { RetirerFabriqueServiceKS("TServiceAnnulationCours"); }

KS_CLASSE_DEFINIE(TServiceAnnulationCours)

}  // namespace ks
