#include "database/xi/ObjetTransactionnel.h"

#include "core/objects/Exception.h"

namespace ks {

TObjetTransactionnel::~TObjetTransactionnel() = default;

void TObjetTransactionnel::Destroy() {
  while (FNbTransEnAttente > 0 || FSauvegarde) Rollback();
  TObjetInterfacable::Destroy();
}

void TObjetTransactionnel::Sauvegarder() {
  if (FNbTransEnAttente == 0) return;
  TObjetTransactionnel* copie = CopierEtat();
  copie->FNbTransEnAttente = FNbTransEnAttente - 1;
  copie->FSauvegarde = FSauvegarde;
  FSauvegarde = copie;
  FNbTransEnAttente = 0;
}

void TObjetTransactionnel::LibererCopie(TObjetTransactionnel* ACopie) {
  ACopie->LibererSauvegarde();
  // Detached first: a copy's own pending count and chain belong to this object now.
  ACopie->FNbTransEnAttente = 0;
  ACopie->FSauvegarde = nullptr;
  ACopie->Free();
}

void TObjetTransactionnel::Commit() {
  if (FNbTransEnAttente > 0) {
    --FNbTransEnAttente;
    return;
  }
  TObjetTransactionnel* copie = FSauvegarde;
  if (!copie) return;
  if (copie->FNbTransEnAttente > 0) {
    --copie->FNbTransEnAttente;
    return;
  }
  FSauvegarde = copie->FSauvegarde;
  LibererCopie(copie);
}

void TObjetTransactionnel::Rollback() {
  if (FNbTransEnAttente > 0) {
    --FNbTransEnAttente;
    return;
  }
  TObjetTransactionnel* copie = FSauvegarde;
  if (!copie) {
    AnnulerSansSauvegarde();
    return;
  }
  AffecterDepuis(*copie);
  FNbTransEnAttente = copie->FNbTransEnAttente;
  FSauvegarde = copie->FSauvegarde;
  LibererCopie(copie);
}

// ---------------------------------------------------------------------------

TCollectionSingletonsTransactionnels::~TCollectionSingletonsTransactionnels() {
  for (TObjetTransactionnel* s : FSingletons) s->Free();
}

void TCollectionSingletonsTransactionnels::Ajouter(TObjetTransactionnel* ASingleton) {
  if (Singleton(ASingleton->ClassType())) throw EListError(QStringLiteral("Doublons non autorisés"));
  FSingletons.push_back(ASingleton);
}

TObjetTransactionnel* TCollectionSingletonsTransactionnels::Singleton(const TClass& AClasse) const {
  for (TObjetTransactionnel* s : FSingletons)
    if (&s->ClassType() == &AClasse) return s;
  return nullptr;
}

void TCollectionSingletonsTransactionnels::Initialiser() {
  for (TObjetTransactionnel* s : FSingletons) s->Initialiser();
}

void TCollectionSingletonsTransactionnels::Commit() {
  for (TObjetTransactionnel* s : FSingletons) s->Commit();
}

void TCollectionSingletonsTransactionnels::Rollback() {
  for (TObjetTransactionnel* s : FSingletons) s->Rollback();
}

void ExecuterGestionnaireArticlesInitiaux(IGestionnaireArticlesInitiaux* AGestionnaire, const TCustomXi& ATable,
                                          bool AFlag) {
  const int32_t avant = ATable.NombreArticles();
  try {
    AGestionnaire->AvantArticlesInitiaux(AFlag);
    AGestionnaire->CreerArticlesInitiaux(AFlag);
    if (!AFlag) AGestionnaire->ApresArticlesInitiaux(avant);
  } catch (const Exception&) {
    // A manager that fails leaves the table as it could make it.
  }
}

}  // namespace ks
