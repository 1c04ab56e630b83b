/*
 * Checks the whole timetable base on request and turns the findings into a list of course numbers
 * and one anomaly flag. A call settles the user's right and the mode first, then runs the
 * database's own checks and the timetable run one after the other in a single transaction, so that
 * an exception in either undoes the repairs of both. Course numbers arrive by two roads, the
 * extracted set and the overlap reports, and are merged once the transaction has ended. Half-board
 * settings reach the run through an adapter built for the call, unless a caller has supplied its
 * own.
 */
#include "services/timetable/ServiceTests.h"

#include <QString>
#include <algorithm>
#include <optional>
#include <set>

#include "core/invocation/ConcentrateurDInterface.h"
#include "core/invocation/InfoServiceInvocable.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "database/distant/ContexteSerialisationNetBase.h"
#include "database/netbase/NetBase.h"
#include "database/verification/Verification.h"
#include "database/verification/VerificationBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "database/services/GestionProxies.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_DemiPension.h"
#include "model/interfaces/TypesServices.h"
#include "model/parametres/ParametresKS_DemiPension.h"
#include "model/services/DerniereOperationCours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/verification/VerificationsCours.h"
#include "services/timetable/VerificationCours.h"

namespace ks {

KS_CHAINE_RESSOURCE(ServiceTests, RunInterrompu, "Vérification interrompue sur le cours n° %d : %s")

namespace {

// The half-board settings as the run reads and normalises them: the base's
// parameter set for the values, the settings' own service for the changes
// (its checks and rules apply).
class TDemiPensionDeLaBase final : public IParametresDemiPensionVerification {
 public:
  TDemiPensionDeLaBase(IParametresDemiPension& AParametres, Ptr<IServiceDemiPension> AService)
      : FParametres(AParametres), FService(std::move(AService)) {}
  bool RegleDemiPensionActive() override { return FParametres.GetActivation(); }
  int32_t GetPlaceDemiJournee() override { return FParametres.GetPlaceDemiJournee(); }
  int32_t GetDebut() override { return FParametres.GetDebut(); }
  int32_t GetEspacementMinimumClasse() override { return FParametres.GetEspacementMinimumClasse(); }
  int32_t GetEspacementMinimumProfesseur() override { return FParametres.GetEspacementMinimumProfesseur(); }
  void ModifierPlaceDemiJournee(int32_t APlace) override { FService->ModifierPlaceDemiJournee(APlace); }
  void ModifierEspacementMinimumClasse(int32_t AEspacement) override {
    // The service takes an unsigned spacing, so a negative one is raised to 0 first: -5 is passed
    // on as 0, whereas a bare cast would make it 4294967291.
    FService->ModifierEspacementMinimumClasse(uint32_t(std::max(AEspacement, 0)));
  }
  void ModifierEspacementMinimumProfesseur(int32_t AEspacement) override {
    FService->ModifierEspacementMinimumProfesseur(uint32_t(std::max(AEspacement, 0)));
  }

 private:
  // Held by reference, so the parameter set must outlive the adapter, which itself lasts no longer
  // than one VerifierBase call.
  IParametresDemiPension& FParametres;
  Ptr<IServiceDemiPension> FService;
};

void FabriquerServiceTests(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceTests>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

}  // namespace

TServiceTests::TServiceTests(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceKS(AListeProxies, ANetBase, ABaseXiKS) {}

void TServiceTests::DeclarerProxies() {
  Ptr<IInfoServiceInvocable> description =
      Nouveau<TInfoServiceInvocableAuto>(TrouverCodeInterface(IServiceTests::IID)->Declaration);
  // The method and its array parameter are given as text, so renaming either in the interface
  // calls for the same change here.
  SetSerialisateurNumeroArticle(description.get(), QStringLiteral("VerifierBase"),
                                QStringLiteral("ATableauCoursRepares.Elements"), BaseXiKS()->XiCours());
  // Closed to the clients unless the server opens it (ProxiesServicesLocauxKS.h).
  Ptr<TProxyGeneriqueServiceInvocable> proxy = Nouveau<TProxyGeneriqueServiceInvocable>(
      description, false, ServiceTestsOuvertAuxClients() ? TypeDeClientPlanning : TypeDeClientAucunClient);
  RecenserProxy(proxy.get());
}

void TServiceTests::VerifierBase(const TypeGenreVerification& AGenreVerification,
                                 TCardinalDynArray& ATableauCoursRepares, bool& AResult) {
  // Both outputs are reset before the first test that can raise: a refused call leaves an empty
  // list and false, not the caller's earlier values.
  ATableauCoursRepares.clear();
  AResult = false;
  // The user operation of the whole call: what the repairs write is stamped with it.
  TypeModifiant auteur;
  BaseXiKS()->XiCopieUtilisateur()->ModifiantCourant(auteur);
  // This must stay a named local. A temporary would be destroyed at the end of the statement,
  // before any repair is written.
  const TNotifieurDebutFinOperationCours operation =
      TOperationUtilisateur::SetOperation(TypeOperationUtilisateur::TO_VerificationBase, *BaseXiKS(), auteur);
  if (GenreAutorisationUtilisateurConnecte() == GA_Consult) LeverDroitsInsuffisants();
  // The base's own half-board settings, when it has them and their service.
  std::optional<TDemiPensionDeLaBase> demiPension;
  // Settings given through SetParametresDemiPension win. Otherwise the base's set is wrapped,
  // provided it exists and the list knows the half-board service; failing that the pointer stays
  // null and the run is built without settings.
  IParametresDemiPensionVerification* parametres = FDemiPension;
  TListeProxiesServicesInvocables* liste = ListeProxies();
  auto* ensemble = dynamic_cast<IParametresDemiPension*>(BaseXiKS()->Parametres(TypeParametresKS::pkDemiPension));
  // emplace returns a reference into demiPension, so parametres points at that local. It is
  // declared before verification and is therefore destroyed after it.
  if (!parametres && ensemble && liste && liste->ProxyRecense(IServiceDemiPension::IID))
    parametres = &demiPension.emplace(*ensemble, liste->GetService<IServiceDemiPension>());
  TVerificationCoursKS verification(*BaseXiKS(), parametres);
  if (!EtatDeGenreVerification(AGenreVerification, verification.Etat))
    Nouveau<TResultatBaseContexteIncorrect>()->CreerException()->Declencher();
  std::set<uint32_t> extraits;
  // Outside exhaustive mode this set stays empty, and the returned list can then hold only courses
  // named by the overlap reports.
  if (verification.Etat.Exhaustif) verification.Etat.CoursExtraits = &extraits;
  // The database's own checks first, correcting with repair, stopping at the
  // first error without exhaustiveness; the courses their overlap
  // corrections take out of placement are reported with the extracted ones.
  TRapportsVerification rapports;
  CreerRapportsChevauchementCours(*BaseXiKS(), rapports);
  bool erreursBase = false;
  {
    TTransactionService transaction(*this);
    try {
      // Without a database or a verifiable object the table checks are skipped, erreursBase stays
      // false and the timetable run still takes place.
      if (IVerifiable* verifiable = NetBase() ? NetBase()->GetVerifiable().get() : nullptr) {
        uint8_t options = cOptionVerifForcee;
        if (verification.Etat.Reparer) options |= cOptionVerifCorriger;
        if (!verification.Etat.Exhaustif) options |= cOptionVerifArret;
        const Ptr<IOptionsVerification> optionsVerification = CreerOptionsVerification(options, rapports);
        Ptr<IErreur> erreur;
        verifiable->Verifier(optionsVerification.get(), erreur);
        // An error handed back here does not stop the call: it is kept for the anomaly flag and
        // the timetable run follows.
        erreursBase = erreur != nullptr;
      }
      verification.ExecuterVerificationBase();
    } catch (const Exception& e) {
      // The guard rolls the run's repairs back as the exception leaves.
      throw Exception(Format(ServiceTests_RS_RunInterrompu(), verification.Rapport.CoursEnCours, e.Message()));
    }
    transaction.Terminer(nullptr);
  }
  std::set<uint32_t> signales;
  // A course that was extracted and then deleted during the run is dropped, as its number no
  // longer leads to a row. The set also sorts and merges, so a course both extracted and reported
  // is listed once.
  for (const uint32_t n : extraits)
    if (BaseXiKS()->XiCours()->ArticleExiste(n)) signales.insert(n);
  for (const Ptr<TRapportVerification>& rapport : rapports)
    if (auto* numeros = dynamic_cast<TRapportVerificationListeNumeros*>(rapport.get())) {
      numeros->Consolider();
      signales.insert(numeros->Numeros().begin(), numeros->Numeros().end());
    }
  ATableauCoursRepares.assign(signales.begin(), signales.end());
  // The flag does not depend on the list: a half-board parameter out of bounds gives true even
  // when no course number is returned.
  AResult = erreursBase || !verification.Etat.CausesTrouvees.EstVide() ||
            !verification.Rapport.ParametresSignales.isEmpty();
}

// The name is the key by which RetirerServiceTests withdraws the factory, so both calls must use
// the same text.
void EnregistrerServiceTests() { EnregistrerFabriqueServiceKS("TServiceTests", &FabriquerServiceTests); }

void RetirerServiceTests() { RetirerFabriqueServiceKS("TServiceTests"); }

KS_CLASSE_DEFINIE(TServiceTests)

}  // namespace ks
