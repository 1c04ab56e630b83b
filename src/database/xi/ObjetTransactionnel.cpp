/*
 * Keeps an object's state in step with nested transaction levels by pairing a counter of unchanged
 * levels with a chain of saved copies. Sauvegarder turns the counter into a copy; Commit and
 * Rollback use up the counter first, then the copy at the head of the chain. The collection
 * forwards level changes to its singletons, and a separate function runs the manager that fills a
 * new table.
 */
#include "database/xi/ObjetTransactionnel.h"

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"

namespace ks {

TObjetTransactionnel::~TObjetTransactionnel() = default;

// Each Rollback lowers a count or removes a copy, so the loop ends with every level undone.
// Rollback needs the derived AffecterDepuis, which a destructor of this class could no longer
// reach.
void TObjetTransactionnel::Destroy() {
  while (FNbTransEnAttente > 0 || FSauvegarde) Rollback();
  TObjetInterfacable::Destroy();
}

void TObjetTransactionnel::Sauvegarder() {
  if (FNbTransEnAttente == 0) return;
  Detenu<TObjetTransactionnel> copie = CopierEtat();
  // The copy stands for the innermost level and counts the outer ones that share its state: with 2
  // levels pending it gets 1, and this object restarts at 0.
  copie->FNbTransEnAttente = FNbTransEnAttente - 1;
  copie->FSauvegarde = std::move(FSauvegarde);
  FSauvegarde = std::move(copie);
  FNbTransEnAttente = 0;
}

void TObjetTransactionnel::LibererCopie() {
  Detenu<TObjetTransactionnel> copie = std::move(FSauvegarde);
  // Detached first: the copy's own chain belongs to this object now, and its
  // pending count was taken or is spent.
  FSauvegarde = std::move(copie->FSauvegarde);
  copie->FNbTransEnAttente = 0;
  copie->LibererSauvegarde();
}

void TObjetTransactionnel::Commit() {
  if (FNbTransEnAttente > 0) {
    --FNbTransEnAttente;
    return;
  }
  if (!FSauvegarde) return;
  // Levels merged into one copy close one at a time; the outer ones still need it for a rollback.
  if (FSauvegarde->FNbTransEnAttente > 0) {
    --FSauvegarde->FNbTransEnAttente;
    return;
  }
  LibererCopie();
}

void TObjetTransactionnel::Rollback() {
  if (FNbTransEnAttente > 0) {
    --FNbTransEnAttente;
    return;
  }
  if (!FSauvegarde) {
    AnnulerSansSauvegarde();
    return;
  }
  AffecterDepuis(*FSauvegarde);
  // Must be read before LibererCopie, which zeroes the copy's count.
  FNbTransEnAttente = FSauvegarde->FNbTransEnAttente;
  LibererCopie();
}

// ---------------------------------------------------------------------------

TCollectionSingletonsTransactionnels::~TCollectionSingletonsTransactionnels() = default;

void TCollectionSingletonsTransactionnels::Ajouter(Detenu<TObjetTransactionnel>&& ASingleton) {
  if (Singleton(ASingleton->ClassType())) throw EListError(Exception_RS_DoublonsNonAutorises());
  FSingletons.push_back(std::move(ASingleton));
}

TObjetTransactionnel* TCollectionSingletonsTransactionnels::Singleton(const TClass& AClasse) const {
  // Compares class identity, so an object of a derived class does not answer for its base.
  for (const auto& s : FSingletons)
    if (&s->ClassType() == &AClasse) return s.get();
  return nullptr;
}

void TCollectionSingletonsTransactionnels::Initialiser() {
  for (const auto& s : FSingletons) s->Initialiser();
}

void TCollectionSingletonsTransactionnels::InitTransTous() {
  for (const auto& s : FSingletons) s->InitTrans();
}

void TCollectionSingletonsTransactionnels::CommitTous() {
  for (const auto& s : FSingletons) s->Commit();
}

void TCollectionSingletonsTransactionnels::RollbackTous() {
  for (const auto& s : FSingletons) s->Rollback();
}

void ExecuterGestionnaireArticlesInitiaux(IGestionnaireArticlesInitiaux* AGestionnaire, const TCustomXi& ATable,
                                          bool AFlag) {
  // Counted before the manager can add records.
  const int32_t avant = ATable.NombreArticles();
  try {
    AGestionnaire->AvantArticlesInitiaux(AFlag);
    AGestionnaire->CreerArticlesInitiaux(AFlag);
    if (!AFlag) AGestionnaire->ApresArticlesInitiaux(avant);
  } catch (const Exception&) {
    // A manager that fails leaves the table as it could make it.
  }
}

KS_CLASSE_DEFINIE(TObjetTransactionnel)
KS_CLASSE_DEFINIE(TCollectionSingletonsTransactionnels)
KS_CLASSE_DEFINIE(TInfosTransactionSupplementaire)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiaux)

}  // namespace ks
