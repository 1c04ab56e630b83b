/*
 * Creates, renames, deletes and copies the partitions of a class, and binds the numbers in its
 * remote calls to the tables they belong to. The bulk forms hand a one-row operation to
 * ExecuterOperationTableau, and a failing row leaves that operation as an exception. Creation,
 * deletion and an actual change of name lead to a recolouring of the class, so partition rows are
 * not independent of each other. Parts are deleted and duplicated through the resources' service,
 * while the links between copied parts are written directly here.
 */
#include "services/timetable/ServicePartition.h"

#include <map>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Ressource.h"
#include "model/requetes/RequetesRessources.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_LiensPartie.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {

namespace {

// The names are plain text matched at run time, so renaming a method or parameter of the interface
// means changing its row here too. The suffix ".Elements" binds the numbers inside an array
// parameter. The created number is bound as well, although it travels back to the caller.
constexpr TypeLiaisonPartition LiaisonsPartition[] = {
    {"Creer", "ANumeroClasse", true},
    {"Creer", "ANumeroCree", false},
    {"CreerPourTableauClasse", "ATableauClasse.Elements", true},
    {"DupliquerDeLaPromotion", "ANumeroClasseADupliquer", true},
    {"DupliquerDeLaPromotion", "ANumeroClasseDupliquee", true},
    {"ModifierNom", "ANumeroPartition", false},
    {"ModifierNomTableau", "ATableauPartitions.Elements", false},
    {"Supprimer", "ANumeroPartition", false},
    {"SupprimerTableau", "ATableauPartitions.Elements", false},
};

void FabriquerServicePartition(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServicePartition>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// R is the result class whose exception is raised. Being noreturn, it can stand as a guard with no
// return after it.
template <class R>
[[noreturn]] void LeverPartition() {
  Nouveau<R>()->CreerException()->Declencher();
}

// The resources' service as local code reaches it; a base without one
// refuses the operation that needs it.
Ptr<IServiceRessource> ServiceRessourcesDePartition(TListeProxiesServicesInvocables* AListe) {
  if (!AListe->ProxyRecense(IServiceRessource::IID)) LeverPartition<TResultatBaseContexteIncorrect>();
  return AListe->GetService<IServiceRessource>();
}

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const TypeLiaisonPartition> TServicePartition::LiaisonsDeclarees() { return LiaisonsPartition; }

void TServicePartition::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServicePartition::IID)->Declaration);
  TBaseXiKS* base = BaseXiKS();
  // The casts give both branches one pointer type. For example, ANumeroClasse of Creer goes to the
  // resources' table and ANumeroPartition of Supprimer to the partitions' table.
  for (const TypeLiaisonPartition& l : LiaisonsPartition)
    SetSerialisateurNumeroArticle(description.get(), QString::fromLatin1(l.Methode), QString::fromLatin1(l.Parametre),
                                  l.Ressource ? static_cast<TXiClientServeur_*>(base->XiRessource())
                                              : static_cast<TXiClientServeur_*>(base->XiPartition()));
  Ptr<TProxyGeneriqueServiceInvocable> proxy =
      Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning);
  RecenserProxy(proxy.get());
}

void TServicePartition::Creer(const QString& ANom, uint32_t ANumeroClasse, uint32_t& ANumeroCree) {
  // The caller's number stays 0 if a check, the creation or the recolouring raises; it is set only
  // once all have succeeded.
  ANumeroCree = 0;
  TBaseXiKS& base = *BaseXiKS();
  VerifierArticleModifiable(base.XiRessource(), ANumeroClasse);
  // A teacher's number, for instance, also exists in the resources' table, so the kind has to be
  // tested before anything is written.
  if (base.XiRessource()->Lire(ANumeroClasse).Genre != TypeGenreRessource::Classe)
    LeverPartition<TResultatBaseContexteIncorrect>();
  TypePartition partition;
  base.XiPartition()->InitialiserNouvelArticle(&partition);
  partition.Nom = ANom;
  partition.NumeroClasse = ANumeroClasse;
  // Within the call's transaction: a crash before its commit keeps nothing.
  const uint32_t cree = base.XiPartition()->CreerArticle(partition);
  // Comes after the row is created, so that the new partition is among those coloured.
  RecalculerCouleursPartitions(ANumeroClasse);
  ANumeroCree = cree;
}

Ptr<IResultat> TServicePartition::CreerPourTableauClasse(const QString& ANom, std::span<const uint32_t> ATableauClasse,
                                                         TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::SiAnnulerSiErreur, TypeOperationTableau::Creation,
                                  BaseXiKS()->XiRessource(), ATableauClasse, AOption,
                                  [this, &ANom](uint32_t AClasse) -> Ptr<IResultat> {
                                    // The bulk form reports no created numbers; this one is
                                    // dropped.
                                    uint32_t cree = 0;
                                    Creer(ANom, AClasse, cree);
                                    return nullptr;
                                  });
}

void TServicePartition::ModifierNom(uint32_t ANumeroPartition, const QString& ANom) {
  Renommer(ANumeroPartition, ANom, nullptr);
}

void TServicePartition::Renommer(uint32_t ANumeroPartition, const QString& ANom,
                                 const std::vector<bool>* APartiesConnues) {
  // Renaming a partition changes how its class is divided: the class's right.
  Exiger(Droit::ModifierDiplome);
  TXiPartition& partitions = *BaseXiKS()->XiPartition();
  // A copy, so the new name can be set without touching the stored row.
  TypePartition partition = partitions.Lire(ANumeroPartition);  // raises when missing
  // An unchanged name writes nothing and recolours nothing, but the right and the partition's
  // existence have been checked by then.
  if (partition.Nom == ANom) return;
  // Only the local copy changes here; the recolouring call below receives it and writes the row.
  partition.Nom = ANom;
  // The new name and the colours it brings, the renamed row written once.
  RecalculerCouleursPartitions(partition.NumeroClasse, ANumeroPartition, partition, APartiesConnues);
}

Ptr<IResultat> TServicePartition::ModifierNomTableau(std::span<const uint32_t> ATableauPartitions, const QString& ANom,
                                                     TypeOptionOperationTableau AOption) {
  // Checked before the loop, so a missing right raises for the whole call even under
  // OOT_ContinuerSiErreur, instead of counting as one failure per partition.
  Exiger(Droit::ModifierDiplome);
  // A renaming writes partition rows only: the partitions holding parts,
  // found in one pass over the links when the renamings would ask about as
  // many (each asks each named partition of its class), hold for the loop.
  std::vector<bool> partiesConnues;
  // With 23 links, renaming two partitions takes the single pass (23 <= 32), while renaming one
  // asks partition by partition (23 > 16). The 64-bit casts keep the product from overflowing.
  const bool enUnePasse =
      int64_t(BaseXiKS()->XiRelationRessourcePartition()->NombreArticles()) <= 16 * int64_t(ATableauPartitions.size());
  if (enUnePasse) partiesConnues = PartitionsAvecParties();
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiPartition(), ATableauPartitions, AOption,
                                  [&](uint32_t APartition) -> Ptr<IResultat> {
                                    // Null, rather than the empty vector, tells Renommer that
                                    // nothing was worked out beforehand.
                                    Renommer(APartition, ANom, enUnePasse ? &partiesConnues : nullptr);
                                    return nullptr;
                                  });
}

void TServicePartition::Supprimer(uint32_t ANumeroPartition, bool ASurSuppressionPromotion) {
  TBaseXiKS& base = *BaseXiKS();
  // A copy, because NumeroClasse is still needed after the row may have been deleted.
  const TypePartition partition = base.XiPartition()->Lire(ANumeroPartition);  // raises when missing
  // One transaction: a part that cannot go keeps the partition and its parts.
  TTransactionService transaction(*this);
  const TCardinalDynArray parties = base.XiRelationRessourcePartition()->NumerosRessourcesDePartition(ANumeroPartition);
  if (!parties.empty()) {
    const Ptr<IResultat> resultat = ServiceRessourcesDePartition(ListeProxies())
                                        ->SupprimerTableau(parties, TypeOptionOperationTableau::OOT_AnnulerSiErreur);
    // The service may report a failure as a result instead of raising it. Turning it into an
    // exception leaves the method before Terminer, so the transaction does not commit. A null
    // result counts as success.
    if (resultat && resultat->EstErreur()) resultat->CreerException()->Declencher();
  }
  // A class keeps its unnamed partition while it lives.
  if (ASurSuppressionPromotion || !partition.Nom.isEmpty()) base.XiPartition()->SupprimerArticle(ANumeroPartition);
  // The class may already be gone when its own deletion led here; then there is nothing left to
  // recolour.
  if (base.XiRessource()->ArticleExiste(partition.NumeroClasse)) RecalculerCouleursPartitions(partition.NumeroClasse);
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServicePartition::SupprimerTableau(std::span<const uint32_t> ATableauPartitions,
                                                   bool ASurSuppressionPromotion, TypeOptionOperationTableau AOption) {
  // No transaction is asked of the bulk runner; each partition is deleted inside the one Supprimer
  // opens.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression,
                                  BaseXiKS()->XiPartition(), ATableauPartitions, AOption,
                                  [this, ASurSuppressionPromotion](uint32_t APartition) -> Ptr<IResultat> {
                                    Supprimer(APartition, ASurSuppressionPromotion);
                                    return nullptr;
                                  });
}

// Works in two passes: first every partition and its parts, then the links. A link can be remade
// only when the copies of both its ends exist.
Ptr<IResultat> TServicePartition::DupliquerDeLaPromotion(uint32_t ANumeroClasseADupliquer,
                                                         uint32_t ANumeroClasseDupliquee) {
  TBaseXiKS& base = *BaseXiKS();
  base.XiRessource()->ControlerArticleExiste(ANumeroClasseADupliquer);
  base.XiRessource()->ControlerArticleExiste(ANumeroClasseDupliquee);
  TXiPartition& partitions = *base.XiPartition();
  TTransactionService transaction(*this);
  std::map<uint32_t, uint32_t> copies;  // source part -> its copy
  // Kept beside the map, which would iterate by part number and not in the order of copying.
  std::vector<uint32_t> sources;        // the source parts, in the order copied
  const TCardinalDynArray aCopier = partitions.IdentsParClasse(ANumeroClasseADupliquer);
  for (const uint32_t source : aCopier) {
    const QString nom = partitions.Lire(source).Nom;
    uint32_t cible = 0;
    // 0 means no target yet. If the target class has no unnamed partition, the creation below
    // makes one with the empty name.
    if (nom.isEmpty()) cible = partitions.NumeroParClasseEtNom(ANumeroClasseDupliquee, QString());
    if (cible == 0) {
      // If the target has "Groupes", the copy becomes "Groupes2"; a taken name of 30 characters is
      // cut to 29 before the "2". The test reads the live table, so names given earlier in this
      // loop count as taken.
      const QString libre = nom.isEmpty() ? nom
                                          : NomPartitionLibre(nom, cLongueurMaxNomPartitionCopiee, [&](const QString& n) {
                                              return partitions.NumeroParClasseEtNom(ANumeroClasseDupliquee, n) != 0;
                                            });
      Creer(libre, ANumeroClasseDupliquee, cible);
    }
    const TCardinalDynArray parties = base.XiRelationRessourcePartition()->NumerosRessourcesDePartition(source);
    // The resources' service is looked up only when there are parts, so empty partitions can be
    // copied on a base without one.
    if (parties.empty()) continue;
    const Ptr<IServiceRessource> ressources = ServiceRessourcesDePartition(ListeProxies());
    for (const uint32_t partie : parties) {
      uint32_t copie = 0;
      ressources->Dupliquer(partie, cible, copie);
      copies[partie] = copie;
      sources.push_back(partie);
    }
  }
  // The links between two copied parts of one class, made again between the copies.
  TXiLiensPartie& liens = *base.XiLiensPartie();
  const TRequetesRessources& requetes = *base.Requetes().Ressources;
  for (const uint32_t partie : sources) {
    for (const uint32_t autre : liens.RessourcesLiees(partie)) {
      const auto trouvee = copies.find(autre);
      // The other end was not copied, for example a part of another class; its link is not carried
      // over.
      if (trouvee == copies.end()) continue;
      if (requetes.GetRessourceDeRattachement(partie) != requetes.GetRessourceDeRattachement(autre)) continue;
      const uint32_t copie1 = copies[partie], copie2 = trouvee->second;
      // A link is met from each of its two parts. For G1-Anglais, the first visit creates
      // G1*-Anglais* and the second finds it here, so no duplicate row is made.
      if (liens.SontLiees(copie1, copie2)) continue;
      TypeLiensPartie lien;
      liens.InitialiserNouvelArticle(&lien);
      lien.NumeroRessource1 = copie1;
      lien.NumeroRessource2 = copie2;
      liens.CreerArticle(lien);
    }
  }
  // Everything copied commits together; an exception above rolled it all back.
  transaction.Terminer(nullptr);
  // There is no result to report; failures leave as exceptions.
  return nullptr;
}

// The text is the key of the registration, and RetirerServicePartition must use the same one to
// remove it.
void EnregistrerServicePartition() { EnregistrerFabriqueServiceKS("TServicePartition", &FabriquerServicePartition); }

void RetirerServicePartition() { RetirerFabriqueServiceKS("TServicePartition"); }

KS_CLASSE_DEFINIE(TServicePartition)

}  // namespace ks
