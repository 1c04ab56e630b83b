// The verifier of a planning base: what the planning plugs into the
// verification engine (database/verification/).
//
// TVerificateurBaseCP makes the verifiers of the seven tables the product
// family shares, TVerificateurBaseKS (over it) those of the 109 planning
// tables, in declaration order (VerificateursBaseCP(), VerificateursBaseKS()):
// each is bound to the table of the named class or of a class deriving from
// it (the sent-letter verifier to TXiLettreEnvoyee), made and initialised at
// once, and filed by the engine under its table's class name. A table with
// no entry has no verifier and is not verified. The further-verifiers step
// then adds the addressee and target checks to the verifiers of the sent
// letters and sent SMS (VerificationsLettresEtSMS).
//
// One table verifier class, TVerificateurTableKS, serves the 116 tables: its
// name is the declaration's ("TVerificateurCours"), its reference correctors
// are those its table declares in its schema (TSchemaTable::Correcteurs),
// turned into the engine's, in order: ccSuppression deletes the row, ccZero
// writes 0, the four initial-row kinds write the number of the table's
// initial row (weighting 60/60, typology "Aucun", main letterhead,
// predefined teacher authorisation), read once when the verifier is made
// and 0 while that table does not know its row yet. The row checks of a
// table come after its correctors, from the declaration's AjouterVerifications.
//
// A deleting corrector whose row sound rows still refer to (a course whose
// subject is gone, with its links) first applies to those rows the corrector
// their own table declares for that reference (delete, 0 or an initial row),
// then deletes: the rows the next runs would have corrected anyway, so one
// run with corrections leaves no broken reference behind. A referring row
// whose field has no corrector keeps the row (the deletion is refused and
// reported, as before); the cascade is at most cProfondeurCascadeVerification deep.
//
// Row checks derive from TVerificationArticleKS, which reaches the planning
// base and, by interface, the business services of the base's proxy list
// (Service<I>(): nil when the list or the service is missing). Its three
// correction classes fix the policy of a check:
//   - TVerificationArticleKS itself only reports (the engine's defaults);
//   - ...CorrectionSuppression deletes the row and finishes the row;
//   - ...CorrectionModificationAvecNumero corrects a copy of the row at the
//     first correction (CorrigerArticleNumero answers True) and writes it,
//     then the engine tests again; a row it cannot correct, or still wrong
//     after one correction, is deleted and finished. ...CorrectionModification
//     is the same with CorrigerArticle(copy) that always succeeds.
// A finished row gets no more checks in this run: the mark is the engine's
// per-row stop flag, which the engine clears at the next row.
//
// Threads: the main thread, like the engine. Ownership: the base verifier
// owns its table verifiers, which own their checks (engine); nothing here
// owns the base or the proxy list.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/invocation/ProxyServiceInvocable.h"
#include "database/base/BaseXi.h"
#include "database/verification/VerificationBase.h"
#include "model/tables/SchemaTable.h"

namespace ks {

class TBaseXiKS;
class TVerificateurTableKS;
struct IEvaluationVerification;

// ---------------------------------------------------------------------------
// Row checks

class TVerificationArticleKS : public TVerificationArticle {
  KS_CLASSE_DECLAREE(TVerificationArticleKS, TVerificationArticle)
 public:
  // The planning base of the check (nil when it is bound to another base).
  TBaseXiKS* BaseXiKS() const;
  // The business service of interface I in the base's proxy list; nil when
  // the base has no list or the list holds none.
  template <class I>
  Ptr<I> Service() const {
    TListeProxiesServicesInvocables* liste = FBaseXi ? FBaseXi->ListeProxies() : nullptr;
    return liste && liste->ProxyRecense(I::IID) ? liste->GetService<I>() : Ptr<I>();
  }

 protected:
  // Finishes the row: the remaining checks of this row are skipped in this run.
  static void TerminerArticle(IOptionsVerification* AOptions);
};

class TVerificationArticleKSCorrectionSuppression : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificationArticleKSCorrectionSuppression, TVerificationArticleKS)
 public:
  // Deletes the row (checked), then finishes it.
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
};

class TVerificationArticleKSCorrectionModificationAvecNumero : public TVerificationArticleKS {
  KS_CLASSE_DECLAREE(TVerificationArticleKSCorrectionModificationAvecNumero, TVerificationArticleKS)
 public:
  // At the first correction of the row: a copy, CorrigerArticleNumero, and
  // when it answers True the copy written (checked) and the row tested
  // again. Otherwise the row is deleted (checked) and finished.
  Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) override;
  // Corrects ARecord, a copy of the row ANumeroArticle; False when it cannot.
  virtual bool CorrigerArticleNumero(void* ARecord, uint32_t ANumeroArticle) = 0;
};

class TVerificationArticleKSCorrectionModification : public TVerificationArticleKSCorrectionModificationAvecNumero {
  KS_CLASSE_DECLAREE(TVerificationArticleKSCorrectionModification, TVerificationArticleKSCorrectionModificationAvecNumero)
 public:
  // CorrigerArticle, then True.
  bool CorrigerArticleNumero(void* ARecord, uint32_t ANumeroArticle) override;
  // Corrects ARecord, a copy of the row.
  virtual void CorrigerArticle(void* ARecord) = 0;
};

// ---------------------------------------------------------------------------
// Table verifiers

// Levels of referring rows a deleting corrector corrects before it deletes.
inline constexpr int32_t cProfondeurCascadeVerification = 8;

// Adds a table's row checks (and table checks) to its verifier, in order.
using TypeAjoutVerificationsKS = void (*)(TVerificateurTableKS& AVerificateur);

// One table verifier: its name, the class its table is asked by, its checks.
struct TypeDeclarationVerificateurKS {
  const char* Nom;          // "TVerificateurCours"
  const char* ClasseTable;  // "TXiCours"
  TypeAjoutVerificationsKS AjouterVerifications = nullptr;  // nil: correctors only
};

// The verifiers of the shared tables (7) and of the planning tables (109),
// in declaration order.
const std::vector<TypeDeclarationVerificateurKS>& VerificateursBaseCP();
const std::vector<TypeDeclarationVerificateurKS>& VerificateursBaseKS();

// The value a corrector of kind ACorrection writes: 0, or the number of an
// initial row of ABase (0 while its table does not know it). Nothing for
// ccSuppression (0).
uint32_t ValeurCorrectionSchema(TBaseXi* ABase, TypeCorrectionSchema ACorrection);

class TVerificateurTableKS : public TVerificateurTable {
  KS_CLASSE_DECLAREE(TVerificateurTableKS, TVerificateurTable)
 public:
  // Reads the initial-row values its correctors write. AVerificateurBase:
  // the base verifier it belongs to (nil alone), whose table verifiers its
  // deleting correctors consult. Use NouveauVerificateurTable.
  TVerificateurTableKS(TBaseXi* ABaseXi, TXiClientServeur_* AXi, const TypeDeclarationVerificateurKS& ADeclaration,
                       const TVerificateurBase* AVerificateurBase = nullptr);

  // The engine's (clears checks and correctors), then AjouterVerificateurs.
  void Initialiser() override;
  // The correctors of the table's schema, in order, then its row checks.
  virtual void AjouterVerificateurs();

  QString Nom() const { return QString::fromLatin1(FDeclaration.Nom); }
  // The base verifier it belongs to; nil alone.
  const TVerificateurBase* VerificateurBase() const { return FVerificateurBase; }
  const TypeDeclarationVerificateurKS& Declaration() const { return FDeclaration; }
  // The correctors the engine registered (a field the row has as a Cardinal), in order.
  const std::vector<TCorrecteurSchema>& Correcteurs() const { return FCorrecteurs; }
  // The corrector registered on the field; nil when none.
  ICorrecteurArticle* CorrecteurDuChamp(const TInfoChamp* AChamp) const;
  // The value written by a corrector of that kind (0 for deletion and zero).
  uint32_t ValeurCorrection(TypeCorrectionSchema ACorrection) const { return FValeurs[std::size_t(ACorrection)]; }

 private:
  const TypeDeclarationVerificateurKS& FDeclaration;
  const TVerificateurBase* FVerificateurBase;
  std::array<uint32_t, 6> FValeurs{};
  std::vector<TCorrecteurSchema> FCorrecteurs;
};

// ---------------------------------------------------------------------------
// Base verifiers

class TVerificateurBaseCP : public TVerificateurBase {
  KS_CLASSE_DECLAREE(TVerificateurBaseCP, TVerificateurBase)
 public:
  using TVerificateurBase::TVerificateurBase;

  // The table verifiers made, in declaration order.
  const std::vector<TVerificateurTableKS*>& VerificateursKS() const { return FVerificateursKS; }
  // The verifier of that name; nil when none.
  TVerificateurTableKS* VerificateurNomme(const QString& ANom) const;

 protected:
  // The seven verifiers of the shared tables.
  void DeclarerVerificateursTables() override;
  // One verifier per declaration whose table the base holds, in order.
  void DeclarerVerificateurs(const std::vector<TypeDeclarationVerificateurKS>& ADeclarations);

 private:
  std::vector<TVerificateurTableKS*> FVerificateursKS;  // owned by the engine
};

class TVerificateurBaseKS : public TVerificateurBaseCP {
  KS_CLASSE_DECLAREE(TVerificateurBaseKS, TVerificateurBaseCP)
 public:
  // Make it with NouveauDetenu<TVerificateurBaseKS>(base, end-of-read setting, default options).
  using TVerificateurBaseCP::TVerificateurBaseCP;

  // The placement evaluation the course checks ask (EvaluationVerification.h),
  // read at each test: without one they pass every row. Not owned.
  void SetEvaluation(IEvaluationVerification* AEvaluation) { FEvaluation = AEvaluation; }
  IEvaluationVerification* Evaluation() const { return FEvaluation; }

 protected:
  // The inherited ones, then the 109 verifiers of the planning tables.
  void DeclarerVerificateursTables() override;
  // The inherited step, then the addressee and target checks of the sent
  // letters (TXiLettreEnvoyee), then those of the sent SMS (TXiSMSEnvoye).
  void DeclarerAutresVerificateurs() override;
  // The checks added to the sent-letter verifier (ASMS false) or the
  // sent-SMS one, in order: the addressee check, then the target check.
  virtual std::vector<std::unique_ptr<TVerificationArticle>> VerificationsLettresEtSMS(bool ASMS);

 private:
  IEvaluationVerification* FEvaluation = nullptr;  // not owned
};

}  // namespace ks
