/*
 * Drives an import or an export from start to end, and looks up and checks the fields they work
 * on. Both runs prepare the job, then the source or target, handle the tuples one by one and
 * finish in the reverse order, with scope guards finishing when an exception cuts the run short. A
 * tuple whose reading or writing throws EExceptionImportExport is reported and skipped. An import
 * also works in a transaction, opened first and settled last, so that a failed run can be undone.
 */
#include "importexport/engine/ImportExport.h"

#include <functional>
#include <utility>

#include "core/options/Proprietes.h"
#include "core/text/Collation.h"
#include "database/base/BaseXi.h"

namespace ks {

KS_CHAINE_RESSOURCE(ImportExport, ImportInterrompu, "Import interrompu")

namespace {

// Runs a finaliser whatever happens: explicitly at the normal end (so that
// its own failure reaches the caller), else when the run leaves.
class TFinaliseurRun {
 public:
  explicit TFinaliseurRun(std::function<void()> AFinaliseur) : FFinaliseur(std::move(AFinaliseur)) {}
  TFinaliseurRun(const TFinaliseurRun&) = delete;
  TFinaliseurRun& operator=(const TFinaliseurRun&) = delete;
  // An exception leaving a destructor during unwinding would end the program, so a failing
  // finaliser is silenced here; Executer lets its failure through.
  ~TFinaliseurRun() {
    if (FFait) return;
    try {
      FFinaliseur();
    } catch (const Exception&) {
      // The run is already leaving with its own failure, the one the caller
      // must see; this finaliser did what it could.
    }
  }
  void Executer() {
    // Set before the call: if the finaliser throws, the destructor must not run it again.
    FFait = true;
    FFinaliseur();
  }

 private:
  std::function<void()> FFinaliseur;
  bool FFait = false;
};

// The transaction of an import run: rolled back unless the run ends
// normally outside simulation.
class TTransactionRunImport {
 public:
  TTransactionRunImport(TBaseXi* ABase, bool ASimulation) : FSimulation(ASimulation) {
    // Without a database no transaction is opened; FTransaction stays null, and both Terminer and
    // the destructor then do nothing.
    if (ABase) ABase->DebuterTransaction(ASimulation, FTransaction);
  }
  TTransactionRunImport(const TTransactionRunImport&) = delete;
  TTransactionRunImport& operator=(const TTransactionRunImport&) = delete;
  ~TTransactionRunImport() {
    if (!FTransaction) return;
    try {
      FTransaction->Rollback();
    } catch (const Exception&) {
      // The run is leaving with its own failure; the rollback undid what it could.
    }
  }
  // AConserver false: the run's writes are undone as a failure's are.
  void Terminer(bool AConserver) {
    // Taking the pointer out first disarms the destructor, so a Commit or Rollback that throws
    // here is not followed by a second Rollback, and its failure goes to the caller.
    Ptr<ITransactionBase> transaction = std::exchange(FTransaction, nullptr);
    if (!transaction) return;
    if (FSimulation || !AConserver)
      transaction->Rollback();
    else
      transaction->Commit();
  }

 private:
  Ptr<ITransactionBase> FTransaction;
  bool FSimulation;
};

void SignalerRun(const TypeHandlerImportExport& AHandler, TypeCodeValidationImportExport ACode, TObject* ASender,
                 const EExceptionImportExport* AExcept, int32_t ANumeroTuple) {
  if (AHandler) AHandler(ACode, ASender, AExcept, ANumeroTuple, {});
}

// LancerImport calls this outside its per-tuple try, so the EAbort leaves the run and the
// transaction is rolled back.
void VerifierInterruptionImport(const TSourceImport& ASource) {
  if (IProgression* progression = ASource.Progression(); progression && progression->GetInterrompu())
    throw EAbort(ImportExport_RS_ImportInterrompu());
}

// Searches depth first, the field itself before its sub-fields, so when a name occurs twice the
// first in that order is returned.
TChampImportExport* ChercherParNomDans(TChampImportExport* AChamp, const QString& ANom) {
  if (ComparerTextes(AChamp->Nom(), ANom) == 0) return AChamp;
  for (int32_t i = 0; i < AChamp->NbSousChamps(); ++i)
    if (TChampImportExport* trouve = ChercherParNomDans(AChamp->SousChamp(i), ANom)) return trouve;
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// TImportExport

TImportExport::TImportExport(TBaseXi* ABaseXi) : FBase(ABaseXi) {}

TImportExport::~TImportExport() = default;

int32_t TImportExport::AjouterChamp(std::unique_ptr<TChampImportExport> AChamp) {
  FChamps.push_back(std::move(AChamp));
  return GetNbChamps() - 1;
}

void TImportExport::InitialiserChamps() {
  for (const auto& champ : FChamps) champ->InitialiserValeur();
}

TChampImportExport* TImportExport::ChercherChampParNomRef(const QString& ANom) const {
  for (const auto& champ : FChamps)
    if (TChampImportExport* trouve = ChercherParNomDans(champ.get(), ANom)) return trouve;
  return nullptr;
}

// "a~b~c" looks for "a" among the top fields and leaves "b~c" to its GetSousChamp. The first top
// field of that name decides: if the rest is not found under it, later ones are not tried.
TChampImportExport* TImportExport::ChercherChampParPath(const QString& APath) const {
  const qsizetype tilde = APath.indexOf(u'~');
  const QString premier = tilde < 0 ? APath : APath.left(tilde);
  for (const auto& champ : FChamps) {
    if (ComparerTextes(champ->Nom(), premier) != 0) continue;
    return tilde < 0 ? champ.get() : champ->GetSousChamp(APath.mid(tilde + 1));
  }
  return nullptr;
}

QString TImportExport::GetPathChampParNomRef(const QString& ANom) const {
  if (ANom.isEmpty()) return {};
  const TChampImportExport* champ = ChercherChampParNomRef(ANom);
  return champ ? champ->GetPath() : QString();
}

void TImportExport::ChargerCorrespondance(TCorrespondanceImportExport& ACorresp,
                                          const TProprietes& AProprietes) const {
  ACorresp.Vider();
  for (int32_t i = 0; i < AProprietes.NbProprietes(); ++i) {
    QString nom;
    TypeValeurProp valeur;
    AProprietes.GetPropNumero(i, nom, valeur);
    if (valeur.TypeProp != TypeTypeProp::tvString) continue;
    const QString nomChamp = QString(valeur);
    // An empty or unknown field name still passes the entry on, with a null field.
    ACorresp.AssocierEntree(nom, nomChamp.isEmpty() ? nullptr : ChercherChampParNomRef(nomChamp));
  }
}

bool TImportExport::ValiderCorrespondance(TCorrespondanceImportExport& ACorresp,
                                          const TypeHandlerImportExport& AHandlerErreur) {
  const auto estAssocie = [&ACorresp](const TChampImportExport& AChamp) { return ACorresp.EstAssocie(AChamp); };
  bool valide = true;
  for (const auto& champ : FChamps) {
    if (TChampImportExport::ObligationsValidees(*champ, estAssocie, AHandlerErreur)) continue;
    valide = false;
    // With a handler the loop goes on, so that the other incomplete fields are reported too;
    // without one the first failure settles the answer.
    if (!AHandlerErreur) break;
  }
  if (!valide) SignalerRun(AHandlerErreur, CIE_CorrespondanceIncomplete, &ACorresp, nullptr, 0);
  return valide;
}

// ---------------------------------------------------------------------------
// TImport

bool TImport::ValiderChampsObligatoires(const TypeHandlerImportExport& AHandlerErreur, int32_t) {
  bool valide = true;
  for (int32_t i = 0; i < GetNbChamps(); ++i) {
    if (GetChamp(i)->ObligationsValeursValidees(AHandlerErreur)) continue;
    valide = false;
    if (!AHandlerErreur) break;
  }
  return valide;
}

TChampImport* TImport::GetChampParPath(const QString& APath) const {
  return dynamic_cast<TChampImport*>(ChercherChampParPath(APath));
}

void TImport::DebuterTuple(int32_t, TSourceImport&, TCorrespondanceImport&) {}
void TImport::FinaliserImport() {}
bool TImport::ValiderTuple(int32_t, TCorrespondanceImport&, const TypeHandlerImportExport&) { return true; }
// By default a run is kept even when no tuple was accepted; an override returning false has it
// rolled back.
bool TImport::ConserverRun(int32_t) { return true; }
void TImport::PreparerImport(const TOptionsFormatImportExport&) {}

int32_t TImport::LancerImport(TSourceImport& ASource, TCorrespondanceImport& ACorresp,
                              const TypeHandlerImportExport& AHandlerErreur) {
  // Declared first, so destroyed last: when the run fails, the finalisers have run before the
  // rollback.
  TTransactionRunImport transaction(BaseXi(), FEnSimulation);
  InitialiserImport(ACorresp);
  // Armed only after InitialiserImport has returned: if that throws, FinaliserImport is not
  // called. The source below follows the same rule.
  TFinaliseurRun finImport([this] { FinaliserImport(); });
  ASource.InitialiserSource();
  TFinaliseurRun finSource([&ASource] { ASource.FinaliserSource(); });

  int32_t numero = 0;
  int32_t acceptes = 0;
  while (ASource.ProchainTupleImport()) {
    VerifierInterruptionImport(ASource);
    // Counts from 1 and includes refused tuples, so reports give the position in the source: with
    // 5 tuples, the second unreadable and the fourth refused, the reports carry 2 and 4 and
    // acceptes ends at 3.
    ++numero;
    DebuterTuple(numero, ASource, ACorresp);
    InitialiserChamps();
    try {
      ASource.ImporterTuple(ACorresp);
    } catch (const EExceptionImportExport& e) {
      SignalerRun(AHandlerErreur, CIE_ErreurLectureTuple, this, &e, numero);
      continue;
    }
    if (!ValiderChampsObligatoires(AHandlerErreur, numero)) {
      SignalerRun(AHandlerErreur, CIE_ValeursObligatoiresManquantes, &ASource, nullptr, numero);
      continue;
    }
    if (ValiderTuple(numero, ACorresp, AHandlerErreur))
      ++acceptes;
    else
      SignalerRun(AHandlerErreur, CIE_TupleRefuse, &ASource, nullptr, numero);
  }
  // The check in the loop is not reached after the last tuple, so an interruption during it is
  // caught here, before ValiderEtTransfererImport.
  VerifierInterruptionImport(ASource);
  ValiderEtTransfererImport(ACorresp, AHandlerErreur);

  // Both finalisers run before the transaction is settled: a failure in either reaches the caller,
  // and the transaction is then rolled back instead of committed.
  finSource.Executer();
  finImport.Executer();
  transaction.Terminer(ConserverRun(acceptes));
  return acceptes;
}

// ---------------------------------------------------------------------------
// TExport

TChampExport* TExport::GetChampParPath(const QString& APath) const {
  return dynamic_cast<TChampExport*>(ChercherChampParPath(APath));
}

TChampExport* TExport::GetChampParNomRef(const QString& ANom) const {
  return dynamic_cast<TChampExport*>(ChercherChampParNomRef(ANom));
}

TChampExport* TExport::GetChampExport(int32_t APosition) const {
  return dynamic_cast<TChampExport*>(GetChamp(APosition));
}

QStringList TExport::ChampsANePasSelectionnerAutomatiquement() const { return {}; }

void TExport::FinaliserExport() {}

int32_t TExport::LancerExport(TCibleExport& ACible, TCorrespondanceExport& ACorresp,
                              const TypeHandlerImportExport& AHandlerErreur, IProgression* AProgression) {
  FProgression = AProgression;
  // The progress object is only borrowed for the run. As the first guard, this one runs last, so
  // FinaliserCible and FinaliserExport still find FProgression set.
  TFinaliseurRun oubliProgression([this] { FProgression = nullptr; });
  InitialiserExport(ACible);
  TFinaliseurRun finExport([this] { FinaliserExport(); });
  ACible.InitialiserCible(ACorresp);
  TFinaliseurRun finCible([&ACible] { ACible.FinaliserCible(); });

  int32_t essais = 0;
  int32_t ecrits = 0;
  while (ProchainTupleExport(ACible, ACorresp)) {
    // -1 means no limit. The limit counts attempts, failed ones included: with 10 and two
    // failures, 8 tuples are written. It is tested after ProchainTupleExport, which has therefore
    // been called once more than there are attempts.
    if (FNombreTuple != -1 && essais >= FNombreTuple) break;
    if (FProgression) FProgression->SetValeur(uint32_t(FCptData));
    ++essais;
    try {
      ACible.ExporterTuple(ACorresp);
      ++ecrits;
    } catch (const EExceptionImportExport& e) {
      SignalerRun(AHandlerErreur, CIE_ErreurEcritureTuple, this, &e, essais);
    }
  }

  finCible.Executer();
  finExport.Executer();
  oubliProgression.Executer();
  return ecrits;
}

// ---------------------------------------------------------------------------
// Sources and targets

TSourceImport::~TSourceImport() = default;

void TSourceImport::FinaliserSource() {}

const TOptionsFormatImportExport& TSourceImport::GetOptionsFormat() const { return *FOptionsFormat; }

QString TSourceImport::GetChampSource(int32_t APosition) const {
  // An out of range position gives an empty name instead of an error.
  if (APosition < 0 || APosition >= FChampSource.size()) return {};
  return FChampSource[APosition];
}

int32_t TSourceImport::GetNbChampsSources() const { return int32_t(FChampSource.size()); }

TCibleExport::~TCibleExport() = default;

void TCibleExport::FinaliserCible() {}

KS_CLASSE_DEFINIE(TImportExport)
KS_CLASSE_DEFINIE(TImport)
KS_CLASSE_DEFINIE(TExport)
KS_CLASSE_DEFINIE(TSourceImport)
KS_CLASSE_DEFINIE(TCibleExport)

}  // namespace ks
