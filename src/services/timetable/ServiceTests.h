// The service that runs the whole-base verification of the timetable data
// for a client (TServiceTests, IServiceTests::VerifierBase).
//
// VerifierBase(mode, out courses, out anomalies):
//  - refused before anything: a user with a consultation profile (the
//    verification right is a profile that may change the base), then a mode
//    that is none of the three (TResultatBaseContexteIncorrect);
//  - the run (VerificationCours.h) in a transaction of its own: with repair its
//    repairs are kept when it ends; a run that raises rolls every repair back
//    and raises "Vérification interrompue ..." naming the course it was
//    examining and the failure. Without repair nothing is written, so the
//    call's envelope commits an empty transaction;
//  - out: the extracted courses that still exist, ascending (extraction
//    and repair); anomalies: a cause was found, or a half-board parameter was out
//    of its bounds (reported in every mode, changed with repair only).
// The database-wide table checks run first in the same transaction (forced;
// correcting with repair; stopping at the first error in the stop mode); the
// courses their overlap corrections take out of placement are in the out
// array with the extracted ones, and an error they report is an anomaly.
// Open to the planning's clients only when the server says so
// (ServiceTestsOuvertAuxClients, ProxiesServicesLocauxKS.h); closed, the
// server's own callers still reach it through the list.
//
// Threads: the main thread. Ownership: as TServiceKS; the half-board
// parameters given by SetParametresDemiPension are not owned.
#pragma once

#include "model/interfaces/ServiceKS_Tests.h"
#include "model/services/ServiceKS.h"

namespace ks {

struct IParametresDemiPensionVerification;

class TServiceTests : public TServiceKS, public virtual IServiceTests {
  KS_CLASSE_DECLAREE(TServiceTests, TServiceKS)
  KS_INTERFACES(IServiceTests, IInvokable)
 public:
  TServiceTests(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS);

  void VerifierBase(const TypeGenreVerification& AGenreVerification, TCardinalDynArray& ATableauCoursRepares,
                    bool& AResult) override;

  // The half-board parameters the run normalises in place of the base's own
  // (nil: the base's settings through their service, when it has both).
  void SetParametresDemiPension(IParametresDemiPensionVerification* AParametres) { FDemiPension = AParametres; }

 protected:
  void DeclarerProxies() override;

 private:
  IParametresDemiPensionVerification* FDemiPension = nullptr;
};

// The maker in the base's creation table (the services library's start and end).
void EnregistrerServiceTests();
void RetirerServiceTests();

}  // namespace ks
