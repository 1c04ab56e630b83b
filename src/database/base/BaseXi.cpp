#include "database/base/BaseXi.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/base/ParametresBase.h"
#include "database/base/PublisherBaseXi.h"
#include "database/xi/ObjetTransactionnel.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(BaseXi, AucunGestionnaireTransactions, "Aucun gestionnaire de transactions")

// --- the level opened on a whole base --------------------------------------------------

void TypeTransactionBaseXi::Commit() {
  if (TNiveauxBaseXi* niveaux = std::exchange(FNiveaux, nullptr)) niveaux->Fermer(true);
  if (TCollectionSingletonsTransactionnels* singletons = std::exchange(FSingletons, nullptr)) singletons->Commit();
}

void TypeTransactionBaseXi::Rollback() {
  if (TNiveauxBaseXi* niveaux = std::exchange(FNiveaux, nullptr)) niveaux->Fermer(false);
  if (TCollectionSingletonsTransactionnels* singletons = std::exchange(FSingletons, nullptr)) singletons->Rollback();
}

void TypeTransactionBaseXi::Abandonner() {
  FSingletons = nullptr;
  FNiveaux = nullptr;
}

// --- building ------------------------------------------------------------------------

TBaseXi::TBaseXi(int32_t AOption)
    : FSingletons(std::make_unique<TCollectionSingletonsTransactionnels>()),
      FNiveaux(std::make_unique<TNiveauxBaseXi>()),
      FOption(AOption),
      FAssocParGenre(std::make_unique<TAssocParGenreValeurEtTable>()),
      FPublisher(std::make_unique<TPublisherBaseXi>(this)),
      FInvocateurs(std::make_unique<TGestionnaireInvocateursMultiplesCS>()) {}

void TBaseXi::Construire() {
  CreerParametres();
  CreerTables();
  AssocierGenresEtTables();
  // Every table exists before any of them declares a reference.
  for (const auto& table : FTables) table->SetAssocParGenre(FAssocParGenre.get());
  for (const auto& table : FTables) table->DeclarerReferencements();
  CreerRequetes();
  CreerRequetesVisu();
}

TBaseXi::~TBaseXi() {
  while (!FCompagnonsDetenus.empty()) {
    const TClass* classe = FCompagnonsDetenus.back();
    auto it = FCompagnons.find(classe);
    TObject* compagnon = it->second;
    FCompagnons.erase(it);
    FCompagnonsDetenus.pop_back();
    LibererObjet(compagnon);
  }
  FCompagnons.clear();
  FGestionnairesArticlesInitiaux.clear();
  FSingletons.reset();
  FRequetes.clear();
  FTablesParClasse.clear();
  FTablesParClasseAncetre.clear();
  FTablesParNomClasse.clear();
  // One by one in table order, each out of the list before it goes.
  for (auto& table : FTables) table.reset();
  FTables.clear();
  for (auto& parametres : FParametres) parametres.reset();
  FParametres.clear();
  FPublisher.reset();
  FInvocateurs.reset();
  FAssocParGenre.reset();
  FTransactionBase = nullptr;
}

// --- parameter sets, tables, queries -------------------------------------------------------

TParametresBase* TBaseXi::AjouterParametres(Detenu<TParametresBase> AParametres) {
  AParametres->SetPublisher(FPublisher.get());
  FParametres.push_back(std::move(AParametres));
  return FParametres.back().get();
}

TXiClientServeur_* TBaseXi::AjouterTable(Detenu<TXiClientServeur_> AXi) {
  TXiClientServeur_* table = AXi.get();
  table->LierNiveauxBase(FNiveaux.get(), int32_t(FTables.size()));
  FTables.push_back(std::move(AXi));
  FTablesParClasse[&table->ClassType()] = table;
  // The names learnt may now name this table (those known as no table's).
  if (!FTablesParNomClasse.isEmpty()) FTablesParNomClasse.clear();
  return table;
}

TXiClientServeur_* TBaseXi::GetTableFromType(const TClass& AClasse) const {
  const auto it = FTablesParClasse.find(&AClasse);
  return it == FTablesParClasse.end() ? nullptr : it->second;
}

TXiClientServeur_* TBaseXi::GetTableDeClasse(const TClass& AClasse) const {
  if (TXiClientServeur_* table = GetTableFromType(AClasse)) return table;
  if (const auto it = FTablesParClasseAncetre.find(&AClasse); it != FTablesParClasseAncetre.end()) return it->second;
  for (const auto& table : FTables)
    if (table->InheritsFrom(AClasse)) {
      FTablesParClasseAncetre[&AClasse] = table.get();
      return table.get();
    }
  return nullptr;
}

TXiClientServeur_* TBaseXi::GetTableDeNomClasse(const QString& AClasse) const {
  if (const auto it = FTablesParNomClasse.constFind(AClasse); it != FTablesParNomClasse.cend()) return it.value();
  // Not known yet: every class name of every table (its class and its
  // parents) learnt in one pass, the first table in the base's order
  // keeping a name; a name still unknown then names no table of the base,
  // and is kept as such until a table is added.
  for (const auto& table : FTables)
    for (const TClass* c = &table->ClassType(); c; c = c->ClassParent()) {
      const QString nom = QString::fromLatin1(c->ClassNameAscii());
      if (!FTablesParNomClasse.contains(nom)) FTablesParNomClasse.insert(nom, table.get());
    }
  return FTablesParNomClasse[AClasse];
}

TRequetesXi* TBaseXi::AjouterRequetes(Detenu<TRequetesXi> ARequetes) {
  FRequetes.push_back(std::move(ARequetes));
  return FRequetes.back().get();
}

// --- initial records ------------------------------------------------------------------

void TBaseXi::DeclarerGestionnaireArticlesInitiaux(const TClass& AClasse,
                                                   IGestionnaireArticlesInitiaux* AGestionnaire) {
  FGestionnairesArticlesInitiaux[&AClasse] = AGestionnaire;
}

void TBaseXi::CreerArticlesInitiaux(const TClass* AClasse, bool AFlag) {
  if (!AClasse) {
    // The table list may not change under a manager: walk a copy of the classes.
    std::vector<const TClass*> classes;
    for (const auto& table : FTables) classes.push_back(&table->ClassType());
    for (const TClass* classe : classes) CreerArticlesInitiaux(classe, AFlag);
    return;
  }
  const auto gestionnaire = FGestionnairesArticlesInitiaux.find(AClasse);
  TXiClientServeur_* table = GetTableFromType(*AClasse);
  if (gestionnaire == FGestionnairesArticlesInitiaux.end() || !gestionnaire->second || !table) return;
  // Held for the run: the manager may be replaced meanwhile.
  const Ptr<IGestionnaireArticlesInitiaux> g = gestionnaire->second;
  ExecuterGestionnaireArticlesInitiaux(g.get(), *table, AFlag);
}

// --- companions -----------------------------------------------------------------------

void TBaseXi::AjouterCompagnon(const TClass& AClasse, TObject* ACompagnon, bool ALibererAvecLaBase) {
  if (FCompagnons.contains(&AClasse)) throw EListError(Exception_RS_DoublonsNonAutorises());
  FCompagnons.emplace(&AClasse, ACompagnon);
  if (ALibererAvecLaBase) FCompagnonsDetenus.push_back(&AClasse);
}

TObject* TBaseXi::GetCompagnon(const TClass& AClasse) const {
  const auto it = FCompagnons.find(&AClasse);
  return it == FCompagnons.end() ? nullptr : it->second;
}

// --- transactions ------------------------------------------------------------------------

void TBaseXi::DebuterTransaction(bool ASimulation, Ptr<ITransactionBase>& ATransaction) {
  if (!FTransactionBase) throw Exception(BaseXi_RS_AucunGestionnaireTransactions());
  FTransactionBase->CreerTransaction(ASimulation, ATransaction);
}

bool TBaseXi::EnSimulation() const { return FTransactionBase && FTransactionBase->EnSimulation(); }

bool TBaseXi::SimulationEnCours() const { return FTransactionBase && FTransactionBase->SimulationEnCours(); }

// --- the whole base ---------------------------------------------------------------------

void TBaseXi::ApresChargementTables() {
  for (const auto& table : FTables) table->ApresDeclarerReferencements();
}

void TBaseXi::ViderBase() {
  for (const auto& table : FTables) table->Vider();
  FSingletons->Initialiser();
}

void TBaseXi::PurgerArticlesNonReferences() {
  std::vector<const TClass*> classes;
  ClassesTablesAPurger(classes);
  for (const TClass* classe : classes) {
    TXiClientServeur_* table = GetTableFromType(*classe);
    if (!table) continue;
    for (const uint32_t numero : table->GetNumerosArticles()) {
      if (table->NbReferences(numero) != 0) continue;
      try {
        table->SupprimerArticle(numero);
      } catch (const Exception&) {
        // A record that cannot go stays; the purge goes on with the next.
      }
    }
  }
}

// --- what the persisted base reaches ------------------------------------------------------

void TSetupBaseXi::SetTransactionBase(TBaseXi& ABaseXi, IBaseTrans* ATransactionBase) {
  ABaseXi.FTransactionBase = ATransactionBase;
}

void TSetupBaseXi::SetListeProxies(TBaseXi& ABaseXi, TListeProxiesServicesInvocables* AListe) {
  if (ABaseXi.FListeProxies != AListe) ABaseXi.SetListeProxies(AListe);
}

void TSetupBaseXi::DebuterTransactionBase(TBaseXi& ABaseXi, TypeTransactionBaseXi& ATransaction) {
  ABaseXi.FNiveaux->Debuter();
  ATransaction.FNiveaux = ABaseXi.FNiveaux.get();
  // The singletons open their level too: a commit or rollback closes one.
  ABaseXi.FSingletons->InitTrans();
  ATransaction.FSingletons = ABaseXi.FSingletons.get();
}

KS_CLASSE_DEFINIE(TRequetesXi)
KS_CLASSE_DEFINIE(TRequetesVisu)
KS_CLASSE_DEFINIE(TBaseXi)
KS_CLASSE_DEFINIE(TSetupBaseXi)

}  // namespace ks
