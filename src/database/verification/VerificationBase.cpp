/*
 * Runs the checks of a whole base and offers them to the application as a service. Verifier passes
 * over the tables for broken references, then for business checks, and answers one error or nil.
 * Records found by the first pass reach the second in a map keyed by table class name. Whether a
 * run is due depends on a mark kept both here and in the base, lowered once errors are found. The
 * service holds verifiables in per-thread lists and calls them with nil options, leaving their
 * defaults and delay to decide; a singleton creates it on demand.
 */
#include "database/verification/VerificationBase.h"

#include <atomic>
#include <utility>
#include <vector>

#include "core/diagnostics/SortieDebogueur.h"
#include "core/objects/Exception.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Clavier.h"
#include "core/system/Horloge.h"
#include "core/text/RoutinesTexte.h"
#include "database/base/BaseXi.h"
#include "database/donnees/NetDonnee.h"
#include "database/xi/XiClientServeur.h"

namespace ks {

KS_CHAINE_RESSOURCE(VerificationBase, DetectionProblemes, "DETECTION PROBLEMES !!")
KS_CHAINE_RESSOURCE(VerificationBase, ProblemesReferencements, "DETECTION DE PROBLEMES DE REFERENCEMENTS")
KS_CHAINE_RESSOURCE(VerificationBase, ProblemesMetiers, "DETECTION PROBLEMES VERIFICATIONS METIERS")
KS_CHAINE_RESSOURCE(VerificationBase, ErreursFinLecture,
                    "---------------------------------------\r\nERREURS VERIFICATIONS FIN LECTURE")
KS_CHAINE_RESSOURCE(VerificationBase, VerificateurIntrouvable, "Vérificateur de table introuvable : %s")
KS_CHAINE_RESSOURCE(VerificationBase, CoutsTotal, "TOP 10 des durées de vérificateurs (total = %d ms) :")
KS_CHAINE_RESSOURCE(VerificationBase, CoutsLigne, "  %2d : %d ms pour le vérificateur n°%d de la table %s")
KS_CHAINE_RESSOURCE(VerificationBase, ErreurService, "TServiceVerifiables.Verifier")

namespace verificationbase {

bool OptionVerifBase(uint8_t AOptions, uint8_t ABit) { return (AOptions & ABit) != 0; }

// A waiting message interrupts a run that neither corrects nor is forced.
bool InterrompreVerificationBase(uint8_t AOptions) {
  return MessageEnAttenteVerification() && !OptionVerifBase(AOptions, cOptionVerifCorriger) &&
         !OptionVerifBase(AOptions, cOptionVerifForcee);
}

// Lines of the cost report.
constexpr int32_t cRangsCoutsVerificateurs = 10;

}  // namespace verificationbase

// ---------------------------------------------------------------------------

void TCustomVerifiable::ApresErreurs(IOptionsVerification*, IErreur*) { FAVerifier = false; }

// The flag is stored before the callback runs, so a handler that reads it back sees the new value.
// Setting the value it already has calls nobody.
void TCustomVerifiable::SetAVerifier(bool AValeur) {
  if (AValeur == FAVerifier) return;
  FAVerifier = AValeur;
  if (FSurChangementAVerifier) FSurChangementAVerifier(static_cast<IVerifiable*>(this));
}

// ---------------------------------------------------------------------------

TVerificateurBase::TVerificateurBase(TBaseXi* ABaseXi, bool AVerifierApresLecture, uint8_t AOptionsParDefaut)
    : TCustomVerifiable(AOptionsParDefaut, false), FVerifierApresLecture(AVerifierApresLecture), FBaseXi(ABaseXi) {}

void TVerificateurBase::AfterConstruction() {
  TCustomVerifiable::AfterConstruction();
  DeclarerVerificateursTables();
  DeclarerAutresVerificateurs();
}

// The other verifiers go first, from the last index down so that no remaining index shifts, while
// the table verifiers still exist.
void TVerificateurBase::Destroy() {
  while (FAutresVerificateurs.Nombre() > 0) FAutresVerificateurs.Supprimer(FAutresVerificateurs.Nombre() - 1);
  FVerificateursTables.clear();
  TCustomVerifiable::Destroy();
}

void TVerificateurBase::AjouterVerificateurTable(std::unique_ptr<TVerificateurTable> AVerificateur) {
  // Read before the pointer is moved into the map, since AVerificateur is nil afterwards. The same
  // class name is the key of the later lookups, so a table class has at most one verifier.
  const QString classe = AVerificateur->GetClassXi();
  if (FVerificateursTables.contains(classe)) throw EListError(Exception_RS_DoublonsNonAutorises());
  FVerificateursTables.emplace(classe, std::move(AVerificateur));
}

// Raises for a table without verifier, unlike VerificateurDeTable, which answers nil so that the
// passes can skip the table.
TVerificateurTable* TVerificateurBase::GetVerificateurTable(TXiClientServeur_* AXi) const {
  const auto it = FVerificateursTables.find(AXi->ClassName());
  if (it == FVerificateursTables.end())
    throw EListError(Format(VerificationBase_RS_VerificateurIntrouvable(), AXi->ClassName()));
  return it->second.get();
}

void TVerificateurBase::AjouterAutreVerificateur(TObject* AObjet) { FAutresVerificateurs.Ajouter(AObjet); }

TVerificateurTable* TVerificateurBase::VerificateurDeTable(int32_t AIndex) const {
  const auto it = FVerificateursTables.find(FBaseXi->GetTableFromIndex(AIndex)->ClassName());
  return it == FVerificateursTables.end() ? nullptr : it->second.get();
}

void TVerificateurBase::VerifierReferencementsBase(IOptionsVerification* AOptions,
                                                   TArticlesEnErreur* AArticlesEnErreur, Ptr<IResultat>& AErreur) {
  const uint8_t options = AOptions->GetOptions();
  for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i) {
    TVerificateurTable* verificateur = VerificateurDeTable(i);
    if (!verificateur) continue;
    if (const Ptr<IErreur> erreur = verificateur->VerifierReferencements(AOptions, AArticlesEnErreur)) {
      AjouterErreur(erreur.get(), AErreur, VerificationBase_RS_ProblemesReferencements());
      if (verificationbase::OptionVerifBase(options, cOptionVerifArret)) break;
    }
    // Looked at after a table is done, so an interrupted pass has still checked at least one table
    // and keeps the errors gathered so far. Tables without a verifier skip this look.
    if (verificationbase::InterrompreVerificationBase(options)) break;
  }
}

void TVerificateurBase::VerifierSpecifiquesBase(IOptionsVerification* AOptions, TArticlesEnErreur* AArticlesEnErreur,
                                                Ptr<IResultat>& AErreur) {
  const uint8_t options = AOptions->GetOptions();
  const bool cout = OptionsLibrairies.database.coutVerificateurs;
  const uint32_t debut = cout ? Horloge().Ticks() : 0;
  for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i) {
    TVerificateurTable* verificateur = VerificateurDeTable(i);
    if (!verificateur) continue;
    // Stays empty when the run corrects (no map) or when the first pass found nothing in this
    // table; the business checks then leave no record out.
    TCardinalDynArray enErreur;
    if (AArticlesEnErreur) {
      const auto it = AArticlesEnErreur->find(verificateur->GetClassXi());
      if (it != AArticlesEnErreur->end()) enErreur = it->second;
    }
    if (const Ptr<IErreur> erreur = verificateur->VerifierSpecifiques(AOptions, enErreur)) {
      AjouterErreur(erreur.get(), AErreur, VerificationBase_RS_ProblemesMetiers());
      if (verificationbase::OptionVerifBase(options, cOptionVerifArret)) break;
    }
    if (verificationbase::InterrompreVerificationBase(options)) break;
  }
  if (cout) EnvoyerCoutsVerificateurs(Horloge().Ticks() - debut);
}

void TVerificateurBase::EnvoyerCoutsVerificateurs(uint32_t ADuree) {
  EnvoyerSortieDebogueur(Format(VerificationBase_RS_CoutsTotal(), ADuree));
  for (int32_t rang = 1; rang <= verificationbase::cRangsCoutsVerificateurs; ++rang) {
    TVerificationArticle* plusCouteux = nullptr;
    uint32_t cout = 0;
    int32_t position = -1;
    TVerificateurTable* table = nullptr;
    for (int32_t i = 0; i < FBaseXi->NombreTables(); ++i) {
      TVerificateurTable* verificateur = VerificateurDeTable(i);
      if (!verificateur) continue;
      TVerificationArticle* avant = plusCouteux;
      verificateur->ChercherCoutMaximum(plusCouteux, cout, position);
      // The search leaves its arguments alone when no check of this table costs more, so a changed
      // pointer is the sign that the current maximum belongs to this table. On a tie the earlier
      // table keeps the rank.
      if (plusCouteux != avant) table = verificateur;
    }
    if (cout == 0 || !plusCouteux) break;
    EnvoyerSortieDebogueur(Format(VerificationBase_RS_CoutsLigne(), rang, cout, position + 1, table->GetClassXi()));
    plusCouteux->FTickCount = 0;
  }
}

void TVerificateurBase::Verifier(IOptionsVerification* AOptions, Ptr<IErreur>& AErreur) {
  AErreur = nullptr;
  Ptr<IOptionsVerification> options(AOptions);
  // Nil options mean an automatic call: it needs default options other than 0 and a minimum delay
  // since the last accepted one. Callers that pass options are not held by this delay.
  if (!options) {
    if (OptionsParDefaut() == 0) return;
    const uint32_t maintenant = Horloge().Ticks();
    // The unsigned difference stays right when the 32-bit tick counter wraps: with a last run at
    // 4294967290 and now at 5, it gives 11.
    if (maintenant - FTickDerniereVerification < cDelaiVerificationAutomatique) return;
    // Noted before the mark is tested, so an automatic call that finds nothing to verify also
    // starts a new delay.
    FTickDerniereVerification = maintenant;
    options = CreerOptionsVerification(OptionsParDefaut());
  }
  const uint8_t octet = options->GetOptions();
  if (!GetAVerifier() && !verificationbase::OptionVerifBase(octet, cOptionVerifForcee)) return;
  // A run that corrects checks every record; otherwise those with broken
  // references are kept away from the business checks.
  std::unique_ptr<TArticlesEnErreur> enErreur;
  if (!verificationbase::OptionVerifBase(octet, cOptionVerifCorriger)) enErreur = std::make_unique<TArticlesEnErreur>();
  Ptr<IResultat> referencements;
  VerifierReferencementsBase(options.get(), enErreur.get(), referencements);
  Ptr<IResultat> resultat;
  // With stop at first error, a broken reference ends the run here and the business checks are not
  // started.
  if (referencements && verificationbase::OptionVerifBase(octet, cOptionVerifArret)) {
    resultat = referencements;
  } else {
    Ptr<IResultat> metiers;
    VerifierSpecifiquesBase(options.get(), enErreur.get(), metiers);
    // The common heading is added when both passes found something; a single result is answered as
    // it is, and two nils give nil.
    if (referencements && metiers) {
      resultat = Nouveau<TErreur>(VerificationBase_RS_DetectionProblemes());
      resultat->AjouterResultat(referencements.get());
      resultat->AjouterResultat(metiers.get());
    } else {
      resultat = referencements ? referencements : metiers;
    }
  }
  AErreur = Supports<IErreur>(resultat.get());
  // A run without errors does not come here and leaves the mark up, so a later call verifies
  // again. After errors the mark goes down, which keeps the same findings from being reported at
  // each pass of the service.
  if (AErreur) ApresErreurs(options.get(), AErreur.get());
}

// Goes through SetAVerifier instead of writing the flag as the inherited method does, so the
// base's own mark is cleared and the change callback can run.
void TVerificateurBase::ApresErreurs(IOptionsVerification*, IErreur*) { SetAVerifier(false); }

bool TVerificateurBase::GetAVerifier() {
  return TCustomVerifiable::GetAVerifier() || (FBaseXi && FBaseXi->MarqueePourVerification());
}

// The base's mark is cleared first: GetAVerifier joins both marks, so a handler called by the
// inherited setter would otherwise still read True. It is also cleared when the local flag is
// already down, a case where the inherited setter returns at once. Raising the flag does not touch
// the base's mark.
void TVerificateurBase::SetAVerifier(bool AValeur) {
  if (!AValeur && FBaseXi) FBaseXi->EffacerMarquePourVerification();
  TCustomVerifiable::SetAVerifier(AValeur);
}

void TVerificateurBase::VerifierApresLecture(Ptr<IErreur>& AErreur) {
  AErreur = nullptr;
  if (!FVerifierApresLecture) return;
  uint8_t options = cOptionsVerificationFinLecture;
  // Holding the Control key when the read ends turns this check into a correcting run.
  if (SondeClavier().ToucheControleEnfoncee()) options |= cOptionVerifCorriger;
  Ptr<IErreur> erreur;
  Verifier(CreerOptionsVerification(options).get(), erreur);
  if (!erreur) return;
  const Ptr<TErreur> titre = Nouveau<TErreur>(VerificationBase_RS_ErreursFinLecture());
  titre->AjouterResultat(erreur.get());
  AErreur = titre;
}

// ---------------------------------------------------------------------------
// The verification service

namespace verificationbase {

// Incremented before use, so the first storage gets 1 and the 0 of a fresh thread cache matches no
// storage.
std::atomic<uint64_t> generationStockagesVerifiables{0};

// The calling thread's list in the last storage that answered it.
struct TCacheListeVerifiables {
  uint64_t Generation = 0;
  TObject* Liste = nullptr;
};
// One slot per thread: a thread that alternates between two storages looks its list up again at
// each switch.
thread_local TCacheListeVerifiables cacheListeVerifiables;

}  // namespace verificationbase

TStockageVerifiablesParThread::TStockageVerifiablesParThread(TObject* AProprietaire)
    : TStockageInterfacesParThread(AProprietaire), FGeneration(++verificationbase::generationStockagesVerifiables) {}

TStockageVerifiablesParThread::~TStockageVerifiablesParThread() {
  // Raised before the containers are freed, so that GetDonnees bypasses the cache during the
  // teardown. Other threads' slots may still hold pointers to the freed lists, but their
  // generation number is not given to a later storage, even one built at the same address.
  FEnDestruction = true;
  LibererConteneurs();
}

TObject* TStockageVerifiablesParThread::GetDonnees() {
  if (FEnDestruction) return TStockageInterfacesParThread::GetDonnees();
  verificationbase::TCacheListeVerifiables& cache = verificationbase::cacheListeVerifiables;
  if (cache.Generation != FGeneration || !cache.Liste) {
    // A thread's list lives as long as the storage while the thread runs.
    cache.Liste = TStockageInterfacesParThread::GetDonnees();
    // Written after the lookup: if that raises, the slot still pairs the old list with its old
    // generation.
    cache.Generation = FGeneration;
  }
  return cache.Liste;
}

TServiceVerifiables::TServiceVerifiables(bool AutoLiberation)
    : TServiceInterfaces(new TStockageVerifiablesParThread(nullptr), AutoLiberation) {
  // The storage has to exist for the inherited constructor, so it is made without owner and
  // receives it here.
  static_cast<TStockageVerifiablesParThread*>(FStockage)->DefinirProprietaire(this);
}

bool TServiceVerifiables::Ajouter(IInterface* AInterface) {
  const Ptr<IVerifiable> verifiable = Supports<IVerifiable>(AInterface);
  return verifiable && TServiceInterfaces::Ajouter(ks::AsIInterface(verifiable.get()));
}

bool TServiceVerifiables::Enlever(IInterface* AInterface) {
  const Ptr<IVerifiable> verifiable = Supports<IVerifiable>(AInterface);
  return verifiable && TServiceInterfaces::Enlever(ks::AsIInterface(verifiable.get()));
}

Ptr<IResultat> TServiceVerifiables::TraiterElements() {
  // A verification may add or remove verifiables: the pass runs over the list as it stood.
  std::vector<Ptr<IVerifiable>> verifiables;
  TListeInterfaces& liste = Liste();
  // Entries that are not verifiable are skipped. The counted references keep a verifiable alive,
  // and still verified in this pass, if an earlier one removes it from the list.
  for (int i = 0; i < liste.Nombre(); ++i)
    if (Ptr<IVerifiable> v = Supports<IVerifiable>(liste.Interface(i).get())) verifiables.push_back(std::move(v));
  Ptr<IResultat> erreurs;
  for (const Ptr<IVerifiable>& verifiable : verifiables) {
    Ptr<IErreur> erreur;
    verifiable->Verifier(nullptr, erreur);
    AjouterErreur(erreur.get(), erreurs, VerificationBase_RS_ErreurService());
  }
  return erreurs;
}

namespace verificationbase {

Ptr<IServiceQuarn>& ServiceVerifiables() {
  static Ptr<IServiceQuarn> service;
  return service;
}

}  // namespace verificationbase

// Answers nil when no service exists and ACreer is False. The service is stored before it is
// registered, so a nested call during the registration finds it instead of making a second one.
Ptr<IServiceQuarn> TSingletonVerifiables::GetService(const TSingletonServiceClass&, bool ACreer) {
  Ptr<IServiceQuarn>& service = verificationbase::ServiceVerifiables();
  if (!service && ACreer) {
    service = Ptr<IServiceQuarn>(Nouveau<TServiceVerifiables>());
    TServicesApplication::Ajouter(service.get(), TypeDeclenchementServiceQuarn::dsqBouclePrincApp,
                                  TypePrioriteServiceQuarn::psqEnDernier, false);
    TClasseFinalisable::EnregistrerFinalisation(TSingletonVerifiables::Class());
  }
  return service;
}

// Creates the service if needed, so a handler can be attached before any verifiable is added. The
// reference points into the service and must not be kept past Finaliser.
TInvocateurMethodes<TypeProcSurErreurService>& TSingletonVerifiables::GetSurErreurService() {
  const Ptr<IServiceQuarn> service = GetService(TSingletonVerifiables::Class(), true);
  return dynamic_cast<TServiceVerifiables&>(*service.get()).SurErreur();
}

// The static is emptied before the removal, so a second call does nothing, while the local
// reference keeps the service alive until the removal is over.
void TSingletonVerifiables::Finaliser() {
  if (const Ptr<IServiceQuarn> service = std::exchange(verificationbase::ServiceVerifiables(), nullptr))
    TServicesApplication::Enlever(service.get());
}

KS_CLASSE_DEFINIE(TCustomVerifiable)
KS_CLASSE_DEFINIE(TVerificateurBase)
KS_CLASSE_DEFINIE(TStockageVerifiablesParThread)
KS_CLASSE_DEFINIE(TServiceVerifiables)
KS_CLASSE_DEFINIE(TSingletonVerifiables)

}  // namespace ks
