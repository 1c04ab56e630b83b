/*
 * Serves bulk operations on classes: property changes, and sharing a class's students out among
 * the TDs of a partition. Property methods pass through ModifierClasse, which checks the right and
 * the kind of resource, then runs a small callback inside a transaction. Distribution goes from
 * RepartirClasse, which settles the partition and its TDs, to Distribuer, which orders the
 * students and computes the quotas, then to MettreDansTD, which writes the links. Failures there
 * travel as exceptions: a transaction left without Terminer is undone, while the caller's error
 * set keeps the kinds noted.
 */
#include "services/timetable/ServiceClasse.h"

#include <QRandomGenerator>
#include <set>
#include <vector>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Partition.h"
#include "model/interfaces/ServiceKS_TD.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesVisu.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Decision.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

namespace {

using ORE = TypeOptionRepartitionEtudiantsDansTD;
using ERE = TypeErreurRepartitionEtudiantsDansTD;
using OClasse = TypeOptionOperationTableau;

// Has the signature the creation table expects; EnregistrerServiceClasse hands its address over.
void FabriquerServiceClasse(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceClasse>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// Builds a result of type R, turns it into an exception and raises it. Being noreturn, it lets
// callers carry on below a failed check without a return of their own.
template <class R>
[[noreturn]] void LeverClasse() {
  Nouveau<R>()->CreerException()->Declencher();
}

// A distribution error: its kind noted, the class's (partition's) work undone.
[[noreturn]] void LeverRepartition(TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreurs, ERE AErreur) {
  // The set belongs to the caller, so the kind noted here outlives the undoing that the exception
  // brings about.
  AErreurs.Inclure(AErreur);
  LeverClasse<TResultatBaseAnnulationTraitementAvecErreur>();
}

// The service of I in the list; refused when the base has none.
template <class I>
Ptr<I> ServiceDeClasse(TListeProxiesServicesInvocables* AListe) {
  // The list is asked first, so that an absent service ends in a context error here and callers
  // can use the pointer without testing it.
  if (!AListe->ProxyRecense(I::IID)) LeverClasse<TResultatBaseContexteIncorrect>();
  return AListe->GetService<I>();
}

// The students linked to a class at any date, ascending, once each.
std::vector<uint32_t> ElevesDeClasse(TBaseXiKS& ABase, uint32_t AClasse) {
  // A student who left and came back has two links to the class. The set counts him once, so
  // quotas count students and not periods; MettreDansTD looks up his periods again.
  std::set<uint32_t> eleves;
  for (const uint32_t lien : ABase.XiRelationRessourceEleve()->IdentsParRessource(AClasse))
    eleves.insert(ABase.XiRelationRessourceEleve()->Lire(lien).NumeroEleve);
  return {eleves.begin(), eleves.end()};
}

// Counts the bare name too: k runs from 0 to 19, which is one plain try and 19 numbered ones.
constexpr int32_t cEssaisTDEleve = 20;
constexpr int32_t cTailleMaxDiplEtPart = 10;

}  // namespace

void TServiceClasse::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceClasse::IID)->Declaration);
  DeclarerSerialisateursArticles(description.get());
  TBaseXiKS& b = *BaseXiKS();
  // Each row ties one parameter of one method to the table its article numbers refer to. The
  // ".Elements" suffix points at the entries of an array parameter. Bindings are per method, so a
  // parameter name shared by several methods needs a row for each, and a new method taking article
  // numbers needs its own rows here.
  const struct {
    const char* Methode;
    const char* Parametre;
    TXiClientServeur_* Table;
  } liaisons[] = {
      {"Creer", "ANumeroCree", b.XiRessource()},
      {"ModifierLiensSelonEleves", "ANumeroRessource", b.XiRessource()},
      {"ModifierLiensSelonElevesDuTableau", "ATableauClasses.Elements", b.XiRessource()},
      {"ModifierMaquetteBulletinDuTableau", "ATableauClasses.Elements", b.XiRessource()},
      {"ModifierMaquetteReleveDuTableau", "ATableauClasses.Elements", b.XiRessource()},
      {"ModifierCoordinateurDuTableau", "ATableauClasses.Elements", b.XiRessource()},
      {"RepartirLesEtudiants", "ATableauClasses.Elements", b.XiRessource()},
      {"ModifierCoordinateurDuTableau", "ANumeroProfesseur", b.XiRessource()},
      {"ModifierMaquetteBulletinDuTableau", "ANumeroMaquette", b.XiMaquetteBulletin()},
      {"ModifierMaquetteReleveDuTableau", "ANumeroMaquette", b.XiMaquetteReleve()},
      {"RepartirLesEtudiants", "AParametresRepartition.NumeroPartition", b.XiPartition()},
      {"RepartirLesEtudiantsDansLesPartitions", "ATableauPartitions.Elements", b.XiPartition()},
  };
  for (const auto& l : liaisons)
    SetSerialisateurNumeroArticle(description.get(), QString::fromLatin1(l.Methode), QString::fromLatin1(l.Parametre),
                                  l.Table);
  // Comes last, once the loop has completed the description that the proxy receives.
  RecenserProxy(Nouveau<TProxyGeneriqueServiceInvocable>(description, false, TypeDeClientPlanning).get());
}

// Hands over to the inherited CreerRessource with the kind fixed to Classe; the new number comes
// back through ANumeroCree.
void TServiceClasse::Creer(const QString& ACode, const QString& ANom, uint32_t AEffectif, const TColor& ACouleur,
                           uint32_t& ANumeroCree) {
  CreerRessource(TypeGenreRessource::Classe, ACode, ANom, QString(), ACouleur, 0, true, AEffectif, 0, false,
                 ANumeroCree);
}

// Returns null on success and a context result when the resource is not a class. That test comes
// before the transaction opens, so a refused resource is left without any write.
template <class F>
Ptr<IResultat> TServiceClasse::ModifierClasse(uint32_t AClasse, F&& AEcrire) {
  Exiger(Droit::ModifierDiplome);
  TXiRessource& ressources = *BaseXiKS()->XiRessource();
  VerifierArticleModifiable(&ressources, AClasse);
  // A copy of the row: what AEcrire changes reaches the table only through ModifierArticle below.
  TypeRessource classe = ressources.Lire(AClasse);
  if (classe.Genre != TypeGenreRessource::Classe) return Nouveau<TResultatBaseContexteIncorrect>();
  TTransactionService transaction(*this);
  // A false answer skips only the write of the class's row. The transaction is still ended
  // normally, so whatever the callback wrote in other tables is kept.
  if (AEcrire(classe)) ressources.ModifierArticle(AClasse, classe);
  transaction.Terminer(nullptr);
  return nullptr;
}

Ptr<IResultat> TServiceClasse::ModifierLiensSelonEleves(uint32_t ANumeroRessource, bool ALiensSelonEleves) {
  return ModifierClasse(ANumeroRessource, [&](TypeRessource& c) {
    // Answering false for an equal value avoids rewriting an unchanged row.
    if (bool(c.LiensSelonEleves) == ALiensSelonEleves) return false;
    c.LiensSelonEleves = ALiensSelonEleves;
    return true;
  });
}

Ptr<IResultat> TServiceClasse::ModifierLiensSelonElevesDuTableau(std::span<const uint32_t> ATableauClasses,
                                                                 bool ALiensSelonEleves,
                                                                 TypeOptionOperationTableau AOption) {
  // Each class goes through the single-class method, so the right is checked and a transaction
  // opened per class, not once for the whole array.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRessource(), ATableauClasses, AOption,
                                  [&](uint32_t AClasse) { return ModifierLiensSelonEleves(AClasse, ALiensSelonEleves); });
}

Ptr<IResultat> TServiceClasse::ModifierMaquetteBulletinDuTableau(std::span<const uint32_t> ATableauClasses,
                                                                 uint32_t ANumeroMaquette,
                                                                 TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, BaseXiKS()->XiRessource(),
      ATableauClasses, AOption, [&](uint32_t AClasse) {
        return ModifierClasse(AClasse, [&](TypeRessource& c) {
          // Checked before the comparison, so a missing template is refused even when the class
          // already holds that number.
          BaseXiKS()->XiMaquetteBulletin()->ControlerArticleExiste(ANumeroMaquette);
          if (c.NumeroMaquetteBulletin == ANumeroMaquette) return false;
          c.NumeroMaquetteBulletin = ANumeroMaquette;
          return true;
        });
      });
}

Ptr<IResultat> TServiceClasse::ModifierMaquetteReleveDuTableau(std::span<const uint32_t> ATableauClasses,
                                                               uint32_t ANumeroMaquette,
                                                               TypeOptionOperationTableau AOption) {
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, BaseXiKS()->XiRessource(),
      ATableauClasses, AOption, [&](uint32_t AClasse) {
        return ModifierClasse(AClasse, [&](TypeRessource& c) {
          // Same order as for report cards: existence first, then the comparison, but against the
          // transcript templates' table.
          BaseXiKS()->XiMaquetteReleve()->ControlerArticleExiste(ANumeroMaquette);
          if (c.NumeroMaquetteReleve == ANumeroMaquette) return false;
          c.NumeroMaquetteReleve = ANumeroMaquette;
          return true;
        });
      });
}

Ptr<IResultat> TServiceClasse::ModifierCoordinateurDuTableau(std::span<const uint32_t> ATableauClasses,
                                                             uint32_t ANumeroProfesseur,
                                                             TypeOptionOperationTableau AOption) {
  TBaseXiKS& b = *BaseXiKS();
  // The coordinator is not a field of the class's row; it lives in this relation table, looked up
  // by class.
  TXiRelationCoordinateurPromotion& coordinateurs = *b.XiRelationCoordinateurPromotion();
  return ExecuterOperationTableau(
      *this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification, b.XiRessource(), ATableauClasses,
      AOption, [&](uint32_t AClasse) {
        return ModifierClasse(AClasse, [&](TypeRessource&) {
          // 0 means that the class has no coordinator row yet; it selects between creating and
          // modifying below.
          const uint32_t ligne = coordinateurs.NumeroParPromotion(AClasse);
          // Handled before the existence check, since 0 is a request to remove and not a resource
          // number. Removing from a class without a coordinator does nothing.
          if (ANumeroProfesseur == 0) {
            if (ligne != 0) coordinateurs.SupprimerArticle(ligne);
            return false;
          }
          b.XiRessource()->ControlerArticleExiste(ANumeroProfesseur);
          if (ligne == 0) {
            TypeRelationCoordinateurPromotion r;
            coordinateurs.InitialiserNouvelArticle(r);
            r.NumeroCoordinateur = ANumeroProfesseur;
            r.NumeroPromotion = AClasse;
            coordinateurs.CreerArticle(r);
          } else if (coordinateurs.Lire(ligne).NumeroCoordinateur != ANumeroProfesseur) {
            // Starts from the stored row so that its other fields keep their values; only the
            // coordinator changes.
            TypeRelationCoordinateurPromotion r = coordinateurs.Lire(ligne);
            r.NumeroCoordinateur = ANumeroProfesseur;
            coordinateurs.ModifierArticle(ligne, r);
          }
          return false;  // the class's own row is not written
        });
      });
}

// Copies a student's stay in the class onto the TD. A student with two periods in the class gets
// two periods in the TD, each with its own dates.
void TServiceClasse::MettreDansTD(uint32_t AEleve, uint32_t AClasse, uint32_t ATD) {
  TBaseXiKS& b = *BaseXiKS();
  const Ptr<IServiceEleve> eleves = ServiceDeClasse<IServiceEleve>(ListeProxies());
  // One period in the TD for each of the student's periods in the class.
  std::vector<TypeRelationRessourceEleve> liens;
  // The links are copied before anything is inserted, because the insertions below concern the
  // same student's links and could change the list being walked.
  for (const uint32_t l : b.XiRelationRessourceEleve()->IdentsParEleve(AEleve)) {
    const TypeRelationRessourceEleve& r = b.XiRelationRessourceEleve()->Lire(l);
    if (r.NumeroRessource == AClasse) liens.push_back(r);
  }
  for (const TypeRelationRessourceEleve& r : liens) {
    uint32_t cree = 0;
    // Insertion takes only the entry date and gives back the new link's number in cree; the exit
    // date needs that number, so it is set second.
    eleves->InsererDansLaRessource(AEleve, ATD, r.DateEntree, cree);
    eleves->ModifierDateSortieDansLaPromoEleve(cree, r.DateSortie, false);
  }
}

// Opens its own transaction. Called from RepartirClasse it is nested in that one, and an exception
// leaving here undoes the class's partition and new TDs as well.
void TServiceClasse::Distribuer(uint32_t APartition, bool AAlphabetiquement,
                                TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreurs) {
  TBaseXiKS& b = *BaseXiKS();
  TTransactionService transaction(*this);
  const uint32_t classe = b.XiPartition()->Lire(APartition).NumeroClasse;  // raises when missing
  std::vector<uint32_t> eleves = ElevesDeClasse(b, classe);
  if (eleves.empty()) LeverRepartition(AErreurs, ERE::ERE_PasDEtudiantDansClasse);
  std::vector<uint32_t> ordre;
  if (AAlphabetiquement) {
    // Sorts on the name field. The ascending numbers from ElevesDeClasse are only the starting
    // order.
    const TCardinalDynArray tries = b.RequetesVisu().Eleve->TrierEleves(eleves, TypeParamChampTri::CT_Nom);
    ordre.assign(tries.begin(), tries.end());
  } else {
    // Each place drawn uniformly among the students left.
    while (!eleves.empty()) {
      const int32_t n = int32_t(eleves.size());
      // FTirage replaces the generator when set. Either way the bound is the number of students
      // left, which shrinks by one each turn.
      int32_t i = FTirage ? FTirage(n) : int32_t(QRandomGenerator::global()->bounded(n));
      // A supplied draw outside the range falls back to the first student left, which keeps the
      // access and the erase below within the vector.
      if (i < 0 || i >= n) i = 0;
      ordre.push_back(eleves[size_t(i)]);
      // Removing the drawn student ensures nobody is placed twice. From {11, 12, 13}, draws of 1,
      // 1 and 0 give the order 12, 13, 11.
      eleves.erase(eleves.begin() + i);
    }
  }
  const TCardinalDynArray parties = b.XiRelationRessourcePartition()->NumerosRessourcesDePartition(APartition);
  const TCardinalDynArray tds = b.RequetesVisu().Classe->TrierClasses(parties, {});
  // Must come before the quotas, which divide by the number of TDs.
  if (tds.empty()) LeverRepartition(AErreurs, ERE::ERE_PasDeTDDansPartition);
  const size_t n = tds.size(), s = ordre.size();
  size_t suivant = 0;
  for (size_t t = 0; t < n; ++t) {
    // With 10 students and 3 TDs the quotas are 4, 3 and 3; with 2 students and 3 TDs they are 1,
    // 1 and 0. They add up to s, so suivant never runs past the end of ordre.
    const size_t quota = s / n + (t < s % n ? 1 : 0);
    for (size_t k = 0; k < quota; ++k) MettreDansTD(ordre[suivant++], classe, tds[t]);
  }
  transaction.Terminer(nullptr);
}

void TServiceClasse::RepartirClasse(uint32_t AClasse, const TypeRepartitionEtudiantDansTD& AParametres,
                                    const TColor& ACouleur, TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreurs) {
  TBaseXiKS& b = *BaseXiKS();
  const auto& o = AParametres.OptionsRepartition;
  TTransactionService transaction(*this);
  if (b.XiRessource()->Lire(AClasse).Genre != TypeGenreRessource::Classe)
    LeverClasse<TResultatBaseContexteIncorrect>();
  // Read before any partition is made, so an empty class fails without creating anything.
  const std::vector<uint32_t> eleves = ElevesDeClasse(b, AClasse);
  if (eleves.empty()) LeverRepartition(AErreurs, ERE::ERE_PasDEtudiantDansClasse);
  // The given number counts only with its option; otherwise 0 stands for no partition yet.
  uint32_t partition = o.Contient(ORE::ORE_PartitionExistante) ? AParametres.NumeroPartition : 0;
  // A partition of another class would take that class's students.
  if (partition != 0 && b.XiPartition()->Lire(partition).NumeroClasse != AClasse)
    LeverClasse<TResultatBaseContexteIncorrect>();
  const bool parEleve = o.Contient(ORE::ORE_TDAuNomDeLEtudiant);
  if (o.Contient(ORE::ORE_PartitionACreer)) {
    // When both options are set, the partition made here replaces the given one.
    partition = 0;
    try {
      ServiceDeClasse<IServicePartition>(ListeProxies())->Creer(AParametres.NomPartition, AClasse, partition);
    } catch (const Exception&) {
      // Notes the kind for the caller, then lets the original exception continue with its own
      // details.
      AErreurs.Inclure(ERE::ERE_CreationPartitionImpossible);
      throw;
    }
    if (partition == 0) LeverRepartition(AErreurs, ERE::ERE_CreationPartitionImpossible);
    // In the one-TD-per-student mode nothing is made here; the loop at the end creates each TD
    // with its student.
    if (!parEleve) {
      const int32_t nombre = AParametres.NombreARespecter;
      int64_t tds = nombre;
      // With the maximum option, nombre is a class size and the division rounds up: 25 students at
      // 10 per TD give (25 + 10 - 1) / 10 = 3. Without it, nombre is the number of TDs itself. A
      // maximum of zero or less yields 0, which avoids the division and leads to the error below.
      // The sum is done in 64 bits so that a large maximum cannot overflow.
      if (o.Contient(ORE::ORE_NombreEtudiantsMax))
        tds = nombre <= 0 ? 0 : (int64_t(eleves.size()) + nombre - 1) / nombre;
      if (tds <= 0) LeverRepartition(AErreurs, ERE::ERE_PasDeTDACreer);
      TCardinalDynArray essayes;
      // The TDs are attached to the new partition, and Distribuer finds them again through the
      // partition's links, not through essayes. The cast of tds relies on the positive check just
      // above.
      CreationAutomatiqueTDOptions(ACouleur, o.Contient(ORE::ORE_CodePrefixeParCodePromo),
                                   o.Contient(ORE::ORE_NomPrefixeParNomPromo),
                                   o.Contient(ORE::ORE_NomPrefixeParNomPartition), AParametres.CodeTDs,
                                   AParametres.NomTDs, uint32_t(tds), TCardinalDynArray{partition}, true,
                                   cTailleMaxDiplEtPart, OClasse::OOT_AnnulerSiErreur, essayes);
    }
  }
  // Reached with 0 when neither option was set, or when the existing partition was given as 0.
  if (partition == 0) LeverRepartition(AErreurs, ERE::ERE_CreationPartitionImpossible);
  if (!parEleve) {
    Distribuer(partition, o.Contient(ORE::ORE_RepartitionAlphabetique), AErreurs);
    transaction.Terminer(nullptr);
    return;
  }
  const Ptr<IServiceTD> servicesTD = ServiceDeClasse<IServiceTD>(ListeProxies());
  TypeParametresAffichage affichage;
  affichage.Inclure(TypeParametreAffichage::PAI_Nom);
  affichage.Inclure(TypeParametreAffichage::PAI_Prenom);
  for (const uint32_t eleve : eleves) {
    const QString libelle = b.RequetesVisu().Eleve->Libelle(eleve, affichage);
    uint32_t td = 0;
    // Stops at the first TD made. The second try, k = 1, adds " (1)" to the name, so students with
    // the same label can each have a TD.
    for (int32_t k = 0; k < cEssaisTDEleve && td == 0; ++k) {
      const QString nom = k == 0 ? libelle : libelle + QStringLiteral(" (%1)").arg(k);
      // A refused name takes back only its own try.
      TTransactionService essai(*this);
      try {
        servicesTD->Creer(QString(), nom, ACouleur, partition, true, 0, td);
      } catch (const Exception&) {
        // Creer may have filled td before raising; without this reset the loop would stop on a
        // number whose creation was undone.
        td = 0;
        continue;
      }
      essai.Terminer(nullptr);
    }
    // All tries failed for one student: the whole class is undone, including TDs already made for
    // the students before him.
    if (td == 0) LeverRepartition(AErreurs, ERE::ERE_CreationTDImpossible);
    MettreDansTD(eleve, AClasse, td);
  }
  transaction.Terminer(nullptr);
}

Ptr<IResultat> TServiceClasse::RepartirLesEtudiants(std::span<const uint32_t> ATableauClasses,
                                                    const TypeRepartitionEtudiantDansTD& AParametresRepartition,
                                                    const TColor& ACouleur,
                                                    TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreursRepartition) {
  // Emptied once per call, then shared by all the classes: it tells which kinds occurred, not in
  // which class.
  AErreursRepartition = {};
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiRessource(), ATableauClasses, OClasse::OOT_ContinuerSiErreur,
                                  [&](uint32_t AClasse) -> Ptr<IResultat> {
                                    // Failures come out as exceptions, so reaching the null return
                                    // means the class was fully distributed.
                                    RepartirClasse(AClasse, AParametresRepartition, ACouleur, AErreursRepartition);
                                    return nullptr;
                                  });
}

Ptr<IResultat> TServiceClasse::RepartirLesEtudiantsDansLesPartitions(
    std::span<const uint32_t> ATableauPartitions, bool AAlphabetiquement,
    TypeEnsembleErreursRepartitionEtudiantsDansTD& AErreursRepartition) {
  AErreursRepartition = {};
  // The elements are partitions, so two partitions of the same class are distributed
  // independently, each with all of that class's students.
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Modification,
                                  BaseXiKS()->XiPartition(), ATableauPartitions, OClasse::OOT_ContinuerSiErreur,
                                  [&](uint32_t APartition) -> Ptr<IResultat> {
                                    Distribuer(APartition, AAlphabetiquement, AErreursRepartition);
                                    return nullptr;
                                  });
}

// The name is the key of the entry; RetirerServiceClasse must use the same string to remove it.
void EnregistrerServiceClasse() { EnregistrerFabriqueServiceKS("TServiceClasse", &FabriquerServiceClasse); }

void RetirerServiceClasse() { RetirerFabriqueServiceKS("TServiceClasse"); }

KS_CLASSE_DEFINIE(TServiceClasse)

}  // namespace ks
