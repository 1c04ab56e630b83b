// The verification engine: the checks of the records and of the tables of an
// in-memory base, and their corrections.
//
// A table verifier (TVerificateurTable) holds, for one table, the checks of
// one record (TVerificationArticle), the checks of the whole table
// (TVerificationTable) and the correctors of broken references
// (ICorrecteurArticle). It runs the reference check over every record
// (VerifierReferencements), then the business checks over every record and
// over the table (VerifierSpecifiques), and writes what it finds as lines of
// a text, answered as one TErreur. Every outcome a check or a corrector
// produces is a TErreur whose message is the line to report, success
// included ("Suppression article effectuée").
//
// Options (IOptionsVerification) are one byte of bits (cOptionVerif...):
// correct (after a failed check, run its correction and check again), stop
// at the first error, forced (a waiting message does not interrupt, the base
// is verified even when not marked), reports attached. The bits 4 and 64 are
// carried unchanged to the checks. Named reports (TRapportVerification) let
// a check hand structured findings (lists of record numbers) to the caller.
//
// The test-and-correct loop of a check is bounded: after
// cNbMaxCorrectionsVerification corrections a check that still fails gets a
// line "Correction sans effet" and the loop ends, so a correction that
// changes nothing cannot hold the server.
//
// A long run of record checks looks at the main loop's queue every 150 check
// calls: when a message waits and the options neither correct nor force, the
// record loop stops early (the table checks still run).
//
// Threads: the main thread runs every verification.
// Ownership: a table verifier owns its checks (std::unique_ptr) and holds its
// correctors counted; options and reports are self-freeing (Nouveau). A
// table verifier is made by NouveauVerificateurTable<V>(), which runs its
// Initialiser once the object is whole.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/objects/TypesDeBase.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/Resultat.h"

namespace ks {

struct IErreur;
struct IResultat;
class TBaseXi;
class TCustomXi;
class TInfoChamp;
class TXiClientServeur_;

// The bits of the options byte.
inline constexpr uint8_t cOptionVerifCorriger = 1;        // correct, then check again
inline constexpr uint8_t cOptionVerifArret = 2;           // stop at the first error
inline constexpr uint8_t cOptionVerifAutomatique = 4;     // carried to the checks: an automatic or console run
inline constexpr uint8_t cOptionVerifForcee = 8;          // run whatever the mark; waiting input does not interrupt
inline constexpr uint8_t cOptionVerifAvecRapports = 16;   // reports attached (set by the options object)
inline constexpr uint8_t cOptionVerifFinLecture = 64;     // carried to the checks: the end-of-read run

// Corrections tried on one record or table check before it is given up.
inline constexpr uint32_t cNbMaxCorrectionsVerification = 3;
// Record check calls between two looks at the main loop's queue.
inline constexpr int32_t cNbAppelsVerificationEntreInterruptions = 150;

// ---------------------------------------------------------------------------
// Reports

// A named report a check fills for the caller; Consolider runs before it is read.
class TRapportVerification : public TObjetSerialisable {
  KS_CLASSE_DECLAREE(TRapportVerification, TObjetSerialisable)
 public:
  explicit TRapportVerification(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}
  explicit TRapportVerification(const QString& ANom) : TObjetSerialisable(true), FNom(ANom) {}

  const QString& Nom() const { return FNom; }
  void SetNom(const QString& ANom) { FNom = ANom; }
  // Nothing at this level.
  virtual void Consolider() {}

 protected:
  QString FNom;
};

using TRapportsVerification = std::vector<Ptr<TRapportVerification>>;

// Record numbers of one table.
//
// Written form (all-fields selection; the report's name is not written):
//   string   the name of the table's persistence (Nom of its IPersistanceXi)
//   Integer  the count of numbers
//   Cardinal each number as the ident of its record
// Reading resolves the name through the formatter's serialisation context to
// a stored-table descriptor, whose table becomes the report's table, and
// turns each ident back into its record's number. A read that fails changes
// nothing of the report.
class TRapportVerificationListeNumeros : public TRapportVerification {
  KS_CLASSE_DECLAREE(TRapportVerificationListeNumeros, TRapportVerification)
 public:
  explicit TRapportVerificationListeNumeros(bool AutoLiberation = true) : TRapportVerification(AutoLiberation) {}
  TRapportVerificationListeNumeros(const QString& ANom, TCustomXi* AXi) : TRapportVerification(ANom), FXi(AXi) {}

  // Appends the number (duplicates allowed).
  void Ajouter(uint32_t ANumeroArticle) { FNumeros.push_back(ANumeroArticle); }
  // Keeps the numbers whose record still exists, ascending, without duplicates.
  void Consolider() override;

  const TCardinalDynArray& Numeros() const { return FNumeros; }
  TCustomXi* Xi() const { return FXi; }

  // The table must have a persistence; a number without record raises
  // EExceptionArticleInexistant.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  // EListError for a name the context does not know, EInvalidCast when it is
  // no table descriptor, EExceptionArticleInexistant for an unknown ident.
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 private:
  TCardinalDynArray FNumeros;
  TCustomXi* FXi = nullptr;  // not owned
};

// ---------------------------------------------------------------------------
// Options

struct IOptionsVerification : virtual IInterface {
  KS_INTERFACE(IOptionsVerification, "{54D36AA6-CA43-401D-A86B-3360684C3DB6}")
  // The options byte.
  virtual uint8_t GetOptions() = 0;
  // The stop flag: raised, the runs end.
  virtual bool GetArret() = 0;
  virtual void SetArret(bool AArret) = 0;
  virtual TRapportsVerification GetRapports() = 0;
  // Nil without reports (no cOptionVerifAvecRapports); the report of that
  // name otherwise (EListError for an unknown name).
  virtual Ptr<TRapportVerification> GetRapport(const QString& ANom) = 0;

 protected:
  ~IOptionsVerification() = default;
};

class TImplOptionsVerification : public TObjetInterfacable, public virtual IOptionsVerification {
  KS_CLASSE_DECLAREE(TImplOptionsVerification, TObjetInterfacable)
  KS_INTERFACES(IOptionsVerification)
 public:
  // With reports: cOptionVerifAvecRapports is added and the reports keyed by
  // their name (EListError "Doublons non autorisés" for two of one name).
  TImplOptionsVerification(uint8_t AOptions, TRapportsVerification ARapports);

  uint8_t GetOptions() override { return FOptions; }
  bool GetArret() override { return FArret; }
  void SetArret(bool AArret) override { FArret = AArret; }
  TRapportsVerification GetRapports() override { return FRapports; }
  Ptr<TRapportVerification> GetRapport(const QString& ANom) override;

 private:
  uint8_t FOptions;
  bool FArret = false;
  std::unique_ptr<std::map<QString, TRapportVerification*>> FRapportsParNom;  // made with reports only
  TRapportsVerification FRapports;
};

// The per-run options of one table verifier.
class TOptionsVerificationArticle : public TImplOptionsVerification {
  KS_CLASSE_DECLAREE(TOptionsVerificationArticle, TImplOptionsVerification)
 public:
  using TImplOptionsVerification::TImplOptionsVerification;

  // Corrections tried on the current record or table check.
  uint32_t FCorrections = 0;
  // The current check is to be tested again.
  bool FContinuer = true;
  // The table verifier goes on to the next record (a check may lower it).
  bool FContinuerArticles = true;
};

// A TImplOptionsVerification.
Ptr<IOptionsVerification> CreerOptionsVerification(uint8_t AOptions, TRapportsVerification ARapports = {});

// ---------------------------------------------------------------------------
// Correctors of broken references

struct ICorrecteurArticle : virtual IInterface {
  KS_INTERFACE(ICorrecteurArticle, "{1B70617B-2852-42DA-A995-C0658DFC5CBD}")
  // The referencing field.
  virtual TInfoChamp* GetChamp() = 0;
  // Binds the corrector to the table; True when it applies to it.
  virtual bool Accepter(TBaseXi* ABaseXi, TXiClientServeur_* AXi) = 0;
  // Corrects the record; the line to report (nil: nothing done).
  virtual Ptr<IResultat> Corriger(uint32_t ANumeroArticle) = 0;

 protected:
  ~ICorrecteurArticle() = default;
};

class TCorrecteurArticle : public TObjetInterfacable, public virtual ICorrecteurArticle {
  KS_CLASSE_DECLAREE(TCorrecteurArticle, TObjetInterfacable)
  KS_INTERFACES(ICorrecteurArticle)
 public:
  // AChamp: the name of the referencing field.
  explicit TCorrecteurArticle(const QString& AChamp) : TObjetInterfacable(true), FNomChamp(AChamp) {}

  TInfoChamp* GetChamp() override { return FChamp; }
  // Keeps the base and the table; True when the field is known already, or
  // found by name (any case) in the table's fields as a 32-bit unsigned field.
  bool Accepter(TBaseXi* ABaseXi, TXiClientServeur_* AXi) override;
  // Nothing corrected: nil.
  Ptr<IResultat> Corriger(uint32_t ANumeroArticle) override { return {}; }

 protected:
  TBaseXi* FBaseXi = nullptr;
  TXiClientServeur_* FXi = nullptr;
  TInfoChamp* FChamp = nullptr;
  QString FNomChamp;
};

// Deletes the record (checked deletion).
class TCorrecteurSuppression : public TCorrecteurArticle {
  KS_CLASSE_DECLAREE(TCorrecteurSuppression, TCorrecteurArticle)
 public:
  using TCorrecteurArticle::TCorrecteurArticle;
  Ptr<IResultat> Corriger(uint32_t ANumeroArticle) override;
};

// Sets the field to a replacement value (checked modification).
class TCorrecteurModification : public TCorrecteurArticle {
  KS_CLASSE_DECLAREE(TCorrecteurModification, TCorrecteurArticle)
 public:
  TCorrecteurModification(const QString& AChamp, uint32_t AValeur) : TCorrecteurArticle(AChamp), FValeur(AValeur) {}
  Ptr<IResultat> Corriger(uint32_t ANumeroArticle) override;

 private:
  uint32_t FValeur;
};

// ---------------------------------------------------------------------------
// Checks

class TVerificationUnitaire : public TObject {
  KS_CLASSE_DECLAREE(TVerificationUnitaire, TObject)
 public:
  TVerificationUnitaire() = default;
  TVerificationUnitaire(const TVerificationUnitaire&) = delete;
  TVerificationUnitaire& operator=(const TVerificationUnitaire&) = delete;

  // A TErreur with AInfos.
  virtual Ptr<IErreur> GenerationErreurStandard(const QString& AInfos, uint32_t ANumeroArticle);
  // Binds the check to its base and table.
  virtual void Init(TBaseXi* ABaseXi, TXiClientServeur_* AXi);

  // Checked deletion: "Suppression article effectuée", or "Suppression
  // article impossible (<message>)" when it raises.
  Ptr<IErreur> SuppressionArticle(uint32_t ANumeroArticle);
  // Checked modification with ARecord: "Modification article effectuée", or
  // "Modification article impossible (<message>)" when it raises.
  Ptr<IErreur> ModificationArticle(uint32_t ANumeroArticle, const void* ARecord);
  // Appends CR LF to AStrErreur when it is not empty, then the full text of
  // AErreurFille (its message, then each descendant's after CR LF); lets
  // the error go.
  static void ChainerErreurEtDetruireErreurFille(QString& AStrErreur, Ptr<IErreur>& AErreurFille);

  TBaseXi* BaseXi() const { return FBaseXi; }
  TXiClientServeur_* XiObj() const { return FXiObj; }

 protected:
  TBaseXi* FBaseXi = nullptr;
  TXiClientServeur_* FXiObj = nullptr;
};

// A check of one record.
class TVerificationArticle : public TVerificationUnitaire {
  KS_CLASSE_DECLAREE(TVerificationArticle, TVerificationUnitaire)
 public:
  // Nil for record 0.
  Ptr<IErreur> GenerationErreurStandard(const QString& AInfos, uint32_t ANumeroArticle) override;
  // The record's error, nil when it is sound (nil here).
  virtual Ptr<IErreur> Tester(uint32_t ANumeroArticle, IOptionsVerification* AOptions);
  // Corrects what Tester found; the line to report, or nil. Here: nothing
  // to correct, so the run's continue flag is lowered.
  virtual Ptr<IErreur> Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions);

  // Milliseconds spent in this check (for the cost report).
  uint32_t FTickCount = 0;
};

// A check of the whole table.
class TVerificationTable : public TVerificationUnitaire {
  KS_CLASSE_DECLAREE(TVerificationTable, TVerificationUnitaire)
 public:
  // Nil here.
  virtual Ptr<IErreur> Tester(IOptionsVerification* AOptions);
  // Here: nothing to correct, so the run's continue flag is lowered.
  virtual Ptr<IErreur> Corriger(IOptionsVerification* AOptions);
};

class TVerificationArticles : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TVerificationArticles, TClasseNonInstanciable)
 public:
  // Runs the check AVerificateur on one record, testing and (with
  // cOptionVerifCorriger) correcting until it passes, its continue flag goes
  // down or the corrections run out; when it found anything, appends the
  // line "<check class>><table class>><number>> <texts>¤" to AStrErreur
  // (after CR LF when AStrErreur is not empty).
  static void VerifierLArticleNumero(TVerificationArticle* AVerificateur, uint32_t ANumeroArticle,
                                     QString& AStrErreur, TOptionsVerificationArticle* AOptions);
};

// The numbers of the records with broken references, by table class name.
using TArticlesEnErreur = std::map<QString, TCardinalDynArray>;

// ---------------------------------------------------------------------------
// The verifier of one table

class TVerificateurTable : public TObject {
  KS_CLASSE_DECLAREE(TVerificateurTable, TObject)
 public:
  // Keeps base and table. Initialiser is run by NouveauVerificateurTable.
  TVerificateurTable(TBaseXi* ABaseXi, TXiClientServeur_* AXi) : FBaseXi(ABaseXi), FXiObj(AXi) {}
  TVerificateurTable(const TVerificateurTable&) = delete;
  TVerificateurTable& operator=(const TVerificateurTable&) = delete;
  ~TVerificateurTable() override;

  // Frees the checks and correctors. A product verifier runs the inherited
  // one, then adds its checks.
  virtual void Initialiser();

  // The class name of the table.
  QString GetClassXi() const;
  // Appends the check (owned from now on) and binds it to the base and table.
  void AjouterVerificationArticle(std::unique_ptr<TVerificationArticle> AVerificationArticle);
  void AjouterVerificationTable(std::unique_ptr<TVerificationTable> AVerificationTable);
  // Registers the corrector under its field when it accepts the table
  // (EListError "Doublons non autorisés" for a second one on that field);
  // otherwise it is dropped.
  void DeclarerCorrecteurReference(ICorrecteurArticle* ACorrecteur);

  // The broken references of every record, ascending: one line per record,
  // corrected with cOptionVerifCorriger where a corrector is registered.
  // The records found are added to AArticlesEnErreur (may be nil). Nil
  // without options or when nothing was found.
  Ptr<IErreur> VerifierReferencements(IOptionsVerification* AOptions, TArticlesEnErreur* AArticlesEnErreur);
  // The record checks over every record (those of AArticlesEnErreur get a
  // "non vérifié" line instead), then the table checks. Nil when nothing
  // was found.
  Ptr<IErreur> VerifierSpecifiques(IOptionsVerification* AOptions, const TCardinalDynArray& AArticlesEnErreur);
  // Takes the record check whose time is above AValeurMax: AVerificateur,
  // AValeurMax and ARang (0-based) become its; nothing when none is.
  void ChercherCoutMaximum(TVerificationArticle*& AVerificateur, uint32_t& AValeurMax, int32_t& ARang) const;

  TBaseXi* BaseXi() const { return FBaseXi; }
  TXiClientServeur_* XiObj() const { return FXiObj; }
  int32_t NombreVerificationsArticles() const { return int32_t(FVerificateursArticles.size()); }
  TVerificationArticle* VerificationArticle(int32_t AIndex) const { return FVerificateursArticles[size_t(AIndex)].get(); }

 protected:
  TBaseXi* FBaseXi;
  TXiClientServeur_* FXiObj;
  std::vector<std::unique_ptr<TVerificationArticle>> FVerificateursArticles;
  std::vector<std::unique_ptr<TVerificationTable>> FVerificateursTable;
  std::map<const TInfoChamp*, Ptr<ICorrecteurArticle>> FCorrecteursArticles;

 private:
  // The table checks in order; True when the run is to end (stop at first error).
  bool VerifierTable(TOptionsVerificationArticle* AOptions, QString& ATexte);
};

// Makes a table verifier of class V (its constructor takes the base, the
// table and AArgs) and, when AInitialiser, runs its Initialiser.
template <class V, class... A>
std::unique_ptr<V> NouveauVerificateurTable(TBaseXi* ABaseXi, bool AInitialiser, TXiClientServeur_* AXi,
                                            A&&... AArgs) {
  std::unique_ptr<V> verificateur = std::make_unique<V>(ABaseXi, AXi, std::forward<A>(AArgs)...);
  if (AInitialiser) verificateur->Initialiser();
  return verificateur;
}

// True when a message waits in the main loop's queue (the engine's look at
// the queue; the verification of the whole base uses it too).
bool MessageEnAttenteVerification();

// Declares the meta-information of the reports read by name.
void DeclarerMetaInfoVerification();

}  // namespace ks
