#include "database/base/TransactionBaseMemoire.h"


#include "core/objects/Exception.h"
#include "database/xi/ObjetTransactionnel.h"

namespace ks {

namespace {
const QString cMessageOubliFinTransaction = QStringLiteral("GestionOubliFinTransaction");
}

// Makes the parent current again however the end work goes. When that work
// raised, a failure of Terminer itself is dropped: the first one goes on.
// (No guard object: asking for the exceptions in flight at every end costs
// a thread-local lookup per transaction.)
template <class F>
void TTransactionBaseMemoire::FinirPar(F&& AFin) {
  try {
    AFin();
  } catch (...) {
    try {
      Terminer();
    } catch (const Exception&) {
      // The end work's own failure is the one the caller hears.
    }
    throw;
  }
  Terminer();
}

TTransactionBaseMemoire::TTransactionBaseMemoire(IBaseTrans* ABaseTrans, bool ASimulation, TBaseXi* ABaseXi)
    : TObjetInterfacable(true), FGestionnaire(ABaseTrans), FSimulation(ASimulation), FBaseXi(ABaseXi) {}

TTransactionBaseMemoire::~TTransactionBaseMemoire() = default;

void TTransactionBaseMemoire::AfterConstruction() {
  LireCourante(FParent);
  if (FParent) FNiveau = FParent->GetNiveau() + 1;
  if (!FSimulation && FParent) FSimulation = FParent->EstSimulation();

  // Until the beginning is announced, a failure puts everything back: the
  // levels opened are closed and the parent is current again. The object is
  // not whole yet, so the manager's release does not free it.
  struct TAnnulationDebut {
    TTransactionBaseMemoire& T;
    bool Fait = false;
    ~TAnnulationDebut() {
      if (Fait) return;
      T.FTransactionBase.Rollback();
      T.RendreCourante(T.FParent.get());
    }
  } annulation{*this};
  RendreCourante(this);
  if (!FNiveauAdopte) {
    TSetupBaseXi::DebuterTransactionBase(*FBaseXi, FTransactionBase);
    Notifier(TypeEvenementTransaction::evtTransactionDebut);
  }
  annulation.Fait = true;

  TObjetInterfacable::AfterConstruction();
}

void TTransactionBaseMemoire::Destroy() {
  FTransactionBase.Abandonner();
  for (auto& info : FInfos) info.reset();
  FInfos.clear();
  FParent = nullptr;
  FGestionnaire = nullptr;
  TObjetInterfacable::Destroy();
}

void TTransactionBaseMemoire::LireCourante(Ptr<ITransactionBase>& ATransaction) {
  FGestionnaire->GetTransactionCourante(ATransaction);
}

void TTransactionBaseMemoire::RendreCourante(ITransactionBase* ATransaction) {
  FGestionnaire->SetTransactionCourante(ATransaction);
}

TInvocateurMultiple* TTransactionBaseMemoire::InvocateurEvenements() {
  TGestionnaireInvocateursMultiples* invocateurs = FGestionnaire->GetGestionnaireInvocateurs();
  if (!invocateurs) return nullptr;
  if (invocateurs != FInvocateursNotifies) {
    FInvocateur = &invocateurs->GetInvocateurMultiple<TEvenementTransaction>();
    FInvocateursNotifies = invocateurs;
  }
  return FInvocateur;
}

void TTransactionBaseMemoire::Notifier(TypeEvenementTransaction AEvenement) {
  if (TInvocateurMultiple* invocateur = InvocateurEvenements())
    static_cast<TInvocateurMethodes<TEvenementTransaction>*>(invocateur)->Invoquer(this, AEvenement);
}

void TTransactionBaseMemoire::GestionOubliFinTransaction() {
  // Levels without an object opened inside this one are forgotten ones too.
  const bool internes = AnnulerNiveauxInternes();
  if (!internes && EstCouranteConnue()) return;
  Ptr<ITransactionBase> courante;
  LireCourante(courante);
  if (!internes && courante && courante->GetNiveau() == FNiveau) return;
  // Forgotten inner transactions, innermost first: each rollback makes its
  // parent current. One that does not end is not asked again.
  while (courante && courante->GetNiveau() > FNiveau) {
    courante->Rollback();
    Ptr<ITransactionBase> suivante;
    LireCourante(suivante);
    if (suivante.get() == courante.get()) break;
    courante = std::move(suivante);
  }
  FTerminee = true;
  FinirPar([this] { EffectuerRollback(); });
  throw Exception(cMessageOubliFinTransaction);
}

void TTransactionBaseMemoire::Commit() {
  const Ptr<ITransactionBase> garde(this);  // the manager's reference goes at the end
  if (FTerminee) throw Exception(cMessageOubliFinTransaction);
  GestionOubliFinTransaction();
  FTerminee = true;
  FinirPar([this] { EffectuerCommit(); });
}

void TTransactionBaseMemoire::Rollback() {
  const Ptr<ITransactionBase> garde(this);
  if (FTerminee) throw Exception(cMessageOubliFinTransaction);
  GestionOubliFinTransaction();
  FTerminee = true;
  FinirPar([this] { EffectuerRollback(); });
}

void TTransactionBaseMemoire::EffectuerCommit() {
  FTransactionBase.Commit();
  Notifier(TypeEvenementTransaction::evtTransactionCommit);
  for (const auto& info : FInfos) info->Commit();
}

void TTransactionBaseMemoire::EffectuerRollback() {
  FTransactionBase.Rollback();
  Notifier(TypeEvenementTransaction::evtTransactionRollback);
  for (const auto& info : FInfos) info->Rollback(FSimulation);
}

void TTransactionBaseMemoire::Terminer() { RendreCourante(FParent.get()); }

void TTransactionBaseMemoire::CreerSousTransaction(Ptr<ITransactionBase>& ATransaction) {
  FGestionnaire->CreerTransaction(false, ATransaction);
}

void TTransactionBaseMemoire::AjouterInfosSupplementaires(
    std::vector<std::unique_ptr<TInfosTransactionSupplementaire>> AInfos) {
  FInfos.reserve(FInfos.size() + AInfos.size());
  for (auto& info : AInfos) FInfos.push_back(std::move(info));
}

TInfosTransactionSupplementaire* TTransactionBaseMemoire::GetInfoSupplementaire(const QString& ANom) {
  for (const auto& info : FInfos)
    if (info->Nom() == ANom) return info.get();
  return nullptr;
}

KS_CLASSE_DEFINIE(TTransactionBaseMemoire)

}  // namespace ks
