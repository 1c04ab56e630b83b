// The verification of a whole in-memory base, and the service that verifies
// the registered bases from the main loop.
//
// TVerificateurBase holds one table verifier per table class, runs the
// reference checks of every table (in the base's table order), then the
// business checks of every table, and gathers the findings into one error
// tree:
//   "DETECTION PROBLEMES !!"                        both kinds found
//     "DETECTION DE PROBLEMES DE REFERENCEMENTS"    one child per table
//     "DETECTION PROBLEMES VERIFICATIONS METIERS"   one child per table
// (a kind found alone is answered without the top error). A record with
// broken references is not given to the business checks unless the run
// corrects.
//
// It is a verifiable object (IVerifiable): a mark says that the base needs
// verification (set at creation; whoever knows the base changed sets it, a
// verification that found errors clears it). An automatic verification (no
// options) runs with the verifier's default options, at most once per
// cDelaiVerificationAutomatique milliseconds of Horloge(), and only on a
// marked base; 0 as default options turns it off. VerifierApresLecture is
// the hook the persisted base runs after reading a base.
//
// TServiceVerifiables, held by TSingletonVerifiables, is registered on the
// main-loop trigger with the last priority, inactive: once activated, each
// pass of the main loop runs the automatic verification of every verifiable
// the calling thread registered, and hands the errors to the subscribers of
// its SurErreur. Each thread has its own list of verifiables.
//
// Threads: the main thread verifies; registering may happen on any thread,
// each in its own list. Ownership: a base verifier is explicitly freed
// (NouveauDetenu) by its owner, who takes it out of the service first; it
// owns its table verifiers and its further verification objects, not the base.
#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>

#include "core/application/InvocateursMultiples.h"
#include "core/application/ServicesApplication.h"
#include "core/application/StockageParThread.h"
#include "database/verification/Verification.h"

namespace ks {

struct IVerifiable;

// Milliseconds between two automatic verifications of one verifiable.
inline constexpr uint32_t cDelaiVerificationAutomatique = 2000;
// The options of the verification run after a base is read (forced, carried
// bits 4 and 64); cOptionVerifCorriger is added while Control is held.
inline constexpr uint8_t cOptionsVerificationFinLecture =
    cOptionVerifFinLecture | cOptionVerifForcee | cOptionVerifAutomatique;

struct IVerifiable : virtual IInterface {
  KS_INTERFACE(IVerifiable, "{8DA79C1D-901D-4D7B-A53C-B7C615F57A0A}")
  // Run after a verification that reported AErreur.
  virtual void ApresErreurs(IOptionsVerification* AOptions, IErreur* AErreur) = 0;
  // The mark: the object needs verification.
  virtual bool GetAVerifier() = 0;
  virtual void SetAVerifier(bool AValeur) = 0;
  // Verifies; without options, the automatic verification. AErreur: what
  // was found, nil when nothing.
  virtual void Verifier(IOptionsVerification* AOptions, Ptr<IErreur>& AErreur) = 0;

 protected:
  ~IVerifiable() = default;
};

// Told when the mark of a verifiable changes value.
using TypeSurChangementAVerifier = TMethode<void(IVerifiable*)>;

class TCustomVerifiable : public TObjetInterfacable, public virtual IVerifiable {
  KS_CLASSE_DECLAREE(TCustomVerifiable, TObjetInterfacable)
  KS_INTERFACES(IVerifiable)
 public:
  // AOptionsParDefaut: the options of an automatic verification (0: none).
  TCustomVerifiable(uint8_t AOptionsParDefaut, bool AutoLiberation)
      : TObjetInterfacable(AutoLiberation), FOptionsParDefaut(AOptionsParDefaut) {}

  // Clears the mark.
  void ApresErreurs(IOptionsVerification* AOptions, IErreur* AErreur) override;
  bool GetAVerifier() override { return FAVerifier; }
  // When AValeur differs from the mark: stores it, then tells the callback.
  void SetAVerifier(bool AValeur) override;
  // Nothing found at this level.
  void Verifier(IOptionsVerification* AOptions, Ptr<IErreur>& AErreur) override { AErreur = nullptr; }

  uint8_t OptionsParDefaut() const { return FOptionsParDefaut; }
  const TypeSurChangementAVerifier& SurChangementAVerifier() const { return FSurChangementAVerifier; }
  void SetSurChangementAVerifier(TypeSurChangementAVerifier AEvenement) { FSurChangementAVerifier = AEvenement; }

 private:
  bool FAVerifier = true;
  TypeSurChangementAVerifier FSurChangementAVerifier;
  uint8_t FOptionsParDefaut;
};

class TVerificateurBase : public TCustomVerifiable {
  KS_CLASSE_DECLAREE(TVerificateurBase, TCustomVerifiable)
 public:
  // Not self-freeing: make it with NouveauDetenu, which then declares the
  // table verifiers and the further verification objects.
  TVerificateurBase(TBaseXi* ABaseXi, bool AVerifierApresLecture, uint8_t AOptionsParDefaut);
  void AfterConstruction() override;

  // Adds the verifier under its table's class name (owned from now on);
  // EListError "Doublons non autorisés" for a second one of that class.
  void AjouterVerificateurTable(std::unique_ptr<TVerificateurTable> AVerificateur);
  // The verifier of the table's class; EListError when there is none.
  TVerificateurTable* GetVerificateurTable(TXiClientServeur_* AXi) const;
  // Adds a further verification object (owned from now on).
  void AjouterAutreVerificateur(TObject* AObjet);
  int32_t NombreAutresVerificateurs() const { return FAutresVerificateurs.Nombre(); }

  // The reference checks of every table that has a verifier, in table
  // order, under "DETECTION DE PROBLEMES DE REFERENCEMENTS".
  void VerifierReferencementsBase(IOptionsVerification* AOptions, TArticlesEnErreur* AArticlesEnErreur,
                                  Ptr<IResultat>& AErreur);
  // The business checks of every table that has a verifier, in table
  // order, under "DETECTION PROBLEMES VERIFICATIONS METIERS"; with the
  // library option coutVerificateurs, the ten costliest record checks go to
  // the debugger output.
  void VerifierSpecifiquesBase(IOptionsVerification* AOptions, TArticlesEnErreur* AArticlesEnErreur,
                               Ptr<IResultat>& AErreur);
  // Verifies the base (see the top of this file); clears the mark when it
  // found errors.
  void Verifier(IOptionsVerification* AOptions, Ptr<IErreur>& AErreur) override;
  // Clears the mark through SetAVerifier.
  void ApresErreurs(IOptionsVerification* AOptions, IErreur* AErreur) override;
  // A base whose replayed commands failed (TBaseXi::MarqueePourVerification)
  // is to verify as well; clearing the mark clears the base's too.
  bool GetAVerifier() override;
  void SetAVerifier(bool AValeur) override;
  // The verification after a read, when the verifier was made for it:
  // cOptionsVerificationFinLecture (correcting while Control is held), its
  // error under "ERREURS VERIFICATIONS FIN LECTURE". Nil otherwise.
  void VerifierApresLecture(Ptr<IErreur>& AErreur);

  TBaseXi* BaseXi() const { return FBaseXi; }
  bool VerifierApresLectureActif() const { return FVerifierApresLecture; }

 protected:
  // Frees the table verifiers and the further verification objects.
  void Destroy() override;
  // Makes one table verifier per table and adds each (AjouterVerificateurTable).
  virtual void DeclarerVerificateursTables() = 0;
  // Adds the further verification objects (none here).
  virtual void DeclarerAutresVerificateurs() {}

 private:
  // Sends the cost report of the record checks to the debugger output.
  void EnvoyerCoutsVerificateurs(uint32_t ADuree);
  // The verifier of the table at AIndex in table order, or nil.
  TVerificateurTable* VerificateurDeTable(int32_t AIndex) const;

  std::map<QString, std::unique_ptr<TVerificateurTable>> FVerificateursTables;
  bool FVerifierApresLecture;
  TListeObjets FAutresVerificateurs;
  uint32_t FTickDerniereVerification = 0;
  TBaseXi* FBaseXi;  // not owned
};

// ---------------------------------------------------------------------------
// The verification service

// One list of verifiables per thread; the calling thread's list is kept in a
// thread variable once fetched, except while the storage is destroyed.
class TStockageVerifiablesParThread : public TStockageInterfacesParThread {
  KS_CLASSE_DECLAREE(TStockageVerifiablesParThread, TStockageInterfacesParThread)
 public:
  explicit TStockageVerifiablesParThread(TObject* AProprietaire);
  ~TStockageVerifiablesParThread() override;

  TObject* GetDonnees() override;
  // The owner is known once the service that owns the storage is made.
  void DefinirProprietaire(TObject* AProprietaire) { FProprietaire = AProprietaire; }

 private:
  uint64_t FGeneration;  // tells this storage from any made before at the same address
  bool FEnDestruction = false;
};

class TServiceVerifiables : public TServiceInterfaces {
  KS_CLASSE_DECLAREE(TServiceVerifiables, TServiceInterfaces)
 public:
  // Over a TStockageVerifiablesParThread that it owns.
  explicit TServiceVerifiables(bool AutoLiberation = true);

  // Only objects that answer IVerifiable; False otherwise.
  bool Ajouter(IInterface* AInterface) override;
  bool Enlever(IInterface* AInterface) override;

 protected:
  // The automatic verification of each verifiable of the calling thread,
  // in order; the errors under one error "TServiceVerifiables.Verifier".
  Ptr<IResultat> TraiterElements() override;
};

// Holds the one verification service: made on first use, registered on the
// main-loop trigger with the last priority, inactive.
class TSingletonVerifiables : public TSingletonServiceInterfaces {
  KS_CLASSE_DECLAREE(TSingletonVerifiables, TSingletonServiceInterfaces)
 public:
  static Ptr<IServiceQuarn> GetService(const TSingletonServiceClass& Self, bool ACreer);
  // The subscribers of the errors a pass of the service found (the service
  // is made first).
  static TInvocateurMethodes<TypeProcSurErreurService>& GetSurErreurService();
  // Takes the service out of the application services and lets it go.
  static void Finaliser();
};

}  // namespace ks
