/*
 * Exercises the whole-base verifier and the main-loop verification service on a small base of
 * rooms and courses. Scripted record checks count their calls and fail on chosen record numbers,
 * so a test sees both whether a verification ran and how its findings were put together. Time
 * comes from a clock moved by hand, and the keyboard probe and debugger output are replaced where
 * a test needs them. The service tests have a witness service and a verifiable write into one
 * journal, whose order shows the order of the passes. Both fixtures undo in TearDown the global
 * state they changed, since the next test starts from it.
 */
#include "database/verification/VerificationBase.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <thread>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/diagnostics/SortieDebogueur.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Resultat.h"
#include "core/system/Clavier.h"
#include "core/testing/SystemeTest.h"
#include "database/testing/BaseEssai.h"

namespace ks::verificationbase_test {

using essai::TBaseEssai;
using essai::TypeCours;
using essai::TypeSalle;

// A record check that fails on the numbers listed in Echecs, notes the
// options byte it was given, and moves the test clock by Duree per call.
class TVerifBaseEssai : public TVerificationArticle {
  KS_CLASSE(TVerifBaseEssai, TVerificationArticle)
 public:
  // Read at each call, so a test can change the failing numbers between two verifications of the
  // same verifier.
  std::vector<uint32_t> Echecs;
  std::vector<uint8_t> OptionsVues;
  // Not owned. While nil, calls cost no time; only the cost test sets it.
  test::THorlogeTest* Horloge = nullptr;
  uint32_t Duree = 0;
  // One per record checked: with three rooms, a full verification adds 3, and a refused one adds
  // nothing.
  int32_t Appels = 0;

  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification* AOptions) override {
    ++Appels;
    OptionsVues.push_back(AOptions->GetOptions());
    // The clock moves before the outcome is decided, so failing and passing calls cost the same.
    if (Horloge) Horloge->FTicks += Duree;
    // A nil error means that the record passed.
    if (std::find(Echecs.begin(), Echecs.end(), ANumero) == Echecs.end()) return {};
    return Nouveau<TErreur>(QStringLiteral("échec %1").arg(ANumero));
  }
};

// The base's verifier: a table verifier for the rooms (checks SurSalles)
// and one for the courses (checks SurCours); none for the lecture halls.
class TVerificateurBaseEssai : public TVerificateurBase {
  KS_CLASSE(TVerificateurBaseEssai, TVerificateurBase)
 public:
  // ANbSurSalles is the number of checks put on the rooms' table; the cost test asks for 3 to have
  // several numbered checks on one table.
  TVerificateurBaseEssai(TBaseEssai* ABase, bool AApresLecture, uint8_t AOptions, int32_t ANbSurSalles = 1)
      : TVerificateurBase(ABase, AApresLecture, AOptions), FBase(ABase), FNbSurSalles(ANbSurSalles) {}

  // Observers only: the table verifiers own the checks, so these pointers are good for as long as
  // this base verifier lives.
  std::vector<TVerifBaseEssai*> SurSalles;
  TVerifBaseEssai* SurCours = nullptr;

 protected:
  // Runs once the object is fully constructed, through NouveauDetenu, and not from the base
  // constructor. It depends on this, because FBase and FNbSurSalles are set after the
  // TVerificateurBase constructor has returned.
  void DeclarerVerificateursTables() override {
    auto salles = NouveauVerificateurTable<TVerificateurTable>(FBase, true, FBase->Salles);
    for (int32_t i = 0; i < FNbSurSalles; ++i) {
      auto v = std::make_unique<TVerifBaseEssai>();
      // The raw pointer is taken before the move below, which empties v.
      SurSalles.push_back(v.get());
      salles->AjouterVerificationArticle(std::move(v));
    }
    // The table verifier is complete before it is handed over, as the move leaves salles empty.
    AjouterVerificateurTable(std::move(salles));
    auto cours = NouveauVerificateurTable<TVerificateurTable>(FBase, true, FBase->Cours);
    auto v = std::make_unique<TVerifBaseEssai>();
    SurCours = v.get();
    cours->AjouterVerificationArticle(std::move(v));
    AjouterVerificateurTable(std::move(cours));
  }

 private:
  // The same base as BaseXi(), kept under its own type to reach the Salles and Cours tables.
  TBaseEssai* FBase;
  int32_t FNbSurSalles;
};

// Writes down the changes of a verifiable's mark, and the service's errors.
struct TEcouteurVerifiable {
  int32_t Changements = 0;
  QStringList Erreurs;
  // Counts calls without looking at the mark. As SetAVerifier tells the callback only when the
  // value differs, the count is the number of real flips.
  void SurChangement(IVerifiable*) { ++Changements; }
  // Flattens the error and its children into one string joined by "|", so that a whole tree
  // compares as one line.
  void SurErreur(IResultat* AErreur) { Erreurs << MessageResultatComplet(AErreur, false, QStringLiteral("|")); }
};

// Rooms 1 to 3, courses 1 to 3 (course n in room n); the test clock at 10 s.
class VerificationBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be at least 2000: the verifier's last tick starts at 0, so 10000 - 0 exceeds the delay
    // and the first automatic verification is let through.
    Horloge.FTicks = 10000;
    DefinirHorloge(&Horloge);
    for (int i = 1; i <= 3; ++i) {
      // The tests name records by number, and count on the creation order giving 1, 2 and 3.
      TypeSalle s{0, QStringLiteral("S%1").arg(i), i};
      Base->Salles->CreerArticle(s);
      TypeCours c{0, QStringLiteral("C%1").arg(i), uint32_t(i), 1};
      Base->Cours->CreerArticle(c);
    }
  }
  void TearDown() override {
    // The clock is a member of this fixture and the keyboard probe a local of one test, so neither
    // pointer may stay installed after the test.
    DefinirHorloge(nullptr);
    DefinirSondeClavier(nullptr);
    // Puts back the library options, which are global; the cost test turns coutVerificateurs on.
    InitialiserOptionsLibrairies();
  }
  // The result owns the verifier and frees it at the end of the test body, before the fixture's
  // base, which the verifier points to without owning.
  Detenu<TVerificateurBaseEssai> Verificateur(uint8_t AOptions, bool AApresLecture = false, int32_t ANb = 1) {
    return NouveauDetenu<TVerificateurBaseEssai>(Base.get(), AApresLecture, AOptions, ANb);
  }
  // Course 2 refers to a room that no longer is.
  void CasserUneReference() { Base->Salles->Supprimer(2); }

  test::THorlogeTest Horloge;
  std::unique_ptr<TBaseEssai> Base = NouvelleBaseXi<TBaseEssai>();
};

// Only the delay decides here: no check fails, so no run clears the mark. From 10000 the clock
// reads 10000 (runs), 11500 (1500 since the last run, refused), 12100 (2100, runs), 14099 (1999,
// refused) and 14100 (exactly 2000, runs). A refused attempt does not restart the delay, or 12100
// would be only 600 after 11500.
TEST_F(VerificationBase, LaVerificationAutomatiqueAttendDeuxSecondesEntreDeuxPassages) {
  const auto verificateur = Verificateur(cOptionVerifAutomatique);
  Ptr<IErreur> erreur;
  const struct {
    uint32_t Avance;
    bool Passe;
  } pas[] = {{0, true}, {1500, false}, {600, true}, {1999, false}, {1, true}};
  int32_t appels = 0;
  for (const auto& p : pas) {
    SCOPED_TRACE(Horloge.FTicks + p.Avance);
    Horloge.FTicks += p.Avance;
    verificateur->SetAVerifier(true);
    verificateur->Verifier(nullptr, erreur);
    // A run checks the three rooms once each, so the expected total grows by 3 only on the steps
    // that pass.
    if (p.Passe) appels += 3;
    EXPECT_EQ(verificateur->SurSalles[0]->Appels, appels);
  }
  // Verifier was given no options, so the byte seen by the checks is the default one from the
  // constructor.
  EXPECT_EQ(verificateur->SurSalles[0]->OptionsVues.back(), cOptionVerifAutomatique);

  // The tick counter wraps around: only the difference counts.
  Horloge.FTicks = 0xFFFFFF00u;
  // Runs, being far more than 2000 ms after 14100, and leaves a last tick just below the top of
  // the 32-bit range.
  verificateur->Verifier(nullptr, erreur);
  appels = verificateur->SurSalles[0]->Appels;
  // Unsigned subtraction gives 0x700 - 0xFFFFFF00 = 0x800, that is 2048, which is over the delay.
  // Comparing the ticks themselves would take the new one for earlier and block the run.
  Horloge.FTicks = 0x700;  // 2048 ms later
  verificateur->Verifier(nullptr, erreur);
  EXPECT_EQ(verificateur->SurSalles[0]->Appels, appels + 3);
}

// Default options of 0 turn off the automatic run even though the base is marked and the delay has
// passed; explicit options still verify the three rooms.
TEST_F(VerificationBase, SansOptionsParDefautPasDeVerificationAutomatique) {
  const auto verificateur = Verificateur(0);
  Ptr<IErreur> erreur;
  verificateur->Verifier(nullptr, erreur);
  EXPECT_EQ(verificateur->SurSalles[0]->Appels, 0);
  verificateur->Verifier(CreerOptionsVerification(cOptionVerifAutomatique).get(), erreur);
  EXPECT_EQ(verificateur->SurSalles[0]->Appels, 3);
}

TEST_F(VerificationBase, DesErreursEffacentLaMarqueEtLaBaseNEstPlusVerifieeAutomatiquement) {
  const auto verificateur = Verificateur(cOptionVerifAutomatique);
  TEcouteurVerifiable ecouteur;
  verificateur->SetSurChangementAVerifier(Methode<&TEcouteurVerifiable::SurChangement>(&ecouteur));
  ASSERT_TRUE(verificateur->GetAVerifier()) << "marked at creation";
  Ptr<IErreur> erreur;

  verificateur->Verifier(nullptr, erreur);
  EXPECT_FALSE(erreur);
  EXPECT_TRUE(verificateur->GetAVerifier()) << "a clean verification leaves the mark";

  verificateur->SurSalles[0]->Echecs = {2};
  // Exactly the delay, so that the mark and not the clock decides whether the next automatic
  // verification runs.
  Horloge.FTicks += 2000;
  verificateur->Verifier(nullptr, erreur);
  ASSERT_TRUE(erreur);
  EXPECT_FALSE(verificateur->GetAVerifier());
  EXPECT_EQ(ecouteur.Changements, 1);

  Horloge.FTicks += 2000;
  verificateur->Verifier(nullptr, erreur);
  EXPECT_FALSE(erreur);
  // 3 calls from the run without errors and 3 from the failing one; the third attempt added none.
  EXPECT_EQ(verificateur->SurSalles[0]->Appels, 6) << "an unmarked base is left alone";

  verificateur->Verifier(CreerOptionsVerification(cOptionVerifForcee).get(), erreur);
  EXPECT_TRUE(erreur) << "a forced verification runs on an unmarked base";
  verificateur->SetAVerifier(true);
  verificateur->SetAVerifier(true);
  // One flip when the errors cleared the mark and one when it was set again. The forced run found
  // the mark already cleared and the second SetAVerifier(true) changed nothing, so neither is
  // counted.
  EXPECT_EQ(ecouteur.Changements, 2);
  Horloge.FTicks += 2000;
  verificateur->Verifier(nullptr, erreur);
  EXPECT_TRUE(erreur);
}

// The verifier's own mark and the base's mark both feed GetAVerifier, so a base marked after its
// verifier was cleared is verified again, and the errors found then clear both.
TEST_F(VerificationBase, UneBaseMarqueeParUnRejeuEchoueEstVerifieeAutomatiquement) {
  const auto verificateur = Verificateur(cOptionVerifAutomatique);
  verificateur->SurSalles[0]->Echecs = {2};
  Ptr<IErreur> erreur;
  verificateur->Verifier(nullptr, erreur);
  ASSERT_TRUE(erreur);
  ASSERT_FALSE(verificateur->GetAVerifier());

  // A command of the journal failed to apply: the base is marked.
  Base->MarquerPourVerification();
  EXPECT_TRUE(verificateur->GetAVerifier());
  Horloge.FTicks += 2000;
  verificateur->Verifier(nullptr, erreur);
  EXPECT_EQ(verificateur->SurSalles[0]->Appels, 6) << "the marked base is verified";
  ASSERT_TRUE(erreur);
  EXPECT_FALSE(Base->MarqueePourVerification()) << "errors found clear the base's mark too";
  EXPECT_FALSE(verificateur->GetAVerifier());
}

// Room 2 is gone, so course 2 has a broken reference while courses 1 and 3 are sound. Course 2 is
// also in the failing list: its "échec 2" can appear only if the business check was really given
// the record.
TEST_F(VerificationBase, LesErreursDeReferenceEtMetierSeComposent) {
  CasserUneReference();
  const auto verificateur = Verificateur(cOptionVerifAutomatique);
  verificateur->SurSalles[0]->Echecs = {1};
  verificateur->SurCours->Echecs = {1, 2};
  Ptr<IErreur> erreur;

  verificateur->Verifier(CreerOptionsVerification(cOptionVerifAutomatique).get(), erreur);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "DETECTION PROBLEMES !!");
  const TListeResultats enfants = erreur->GetResultats();
  ASSERT_EQ(enfants.size(), 2u);
  EXPECT_EQ(enfants[0]->GetMessage(), "DETECTION DE PROBLEMES DE REFERENCEMENTS");
  EXPECT_EQ(enfants[1]->GetMessage(), "DETECTION PROBLEMES VERIFICATIONS METIERS");
  // Rooms come first, then courses. The lecture halls have no verifier and add no child.
  ASSERT_EQ(enfants[1]->NbResultats(), 2) << "one child per table, in table order";
  EXPECT_EQ(enfants[1]->GetResultats()[0]->GetMessage(), "TVerifBaseEssai>TTableSalles>1> échec 1¤");
  EXPECT_EQ(enfants[1]->GetResultats()[1]->GetMessage(),
            "TVerifBaseEssai>TTableCours>1> échec 1¤"
            "TVerificateurTable - Article n°2 non vérifié à cause d'erreurs de référencements\r\n");

  // Stopping at the first error: the reference error alone, no business check.
  const int32_t appels = verificateur->SurSalles[0]->Appels;
  // Forced because the errors of the first run cleared the mark.
  verificateur->Verifier(CreerOptionsVerification(cOptionVerifArret | cOptionVerifForcee).get(), erreur);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "DETECTION DE PROBLEMES DE REFERENCEMENTS");
  EXPECT_EQ(erreur->NbResultats(), 1);
  // An unchanged count proves that the business checks were not started, not merely that their
  // errors were left out.
  EXPECT_EQ(verificateur->SurSalles[0]->Appels, appels);

  // A correcting run checks every record, broken references or not.
  verificateur->Verifier(CreerOptionsVerification(cOptionVerifCorriger | cOptionVerifForcee).get(), erreur);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetResultats()[1]->GetResultats()[1]->GetMessage(),
            "TVerifBaseEssai>TTableCours>1> échec 1¤\r\nTVerifBaseEssai>TTableCours>2> échec 2¤");
}

TEST_F(VerificationBase, LesVerificateursSontRangesParClasseDeTable) {
  const auto verificateur = Verificateur(cOptionVerifAutomatique);
  EXPECT_EQ(verificateur->GetVerificateurTable(Base->Cours)->XiObj(), Base->Cours);
  // The lecture halls' table exists in the base but no verifier was declared for it, and the
  // lookup throws instead of answering nil.
  EXPECT_THROW(verificateur->GetVerificateurTable(Base->Amphis), EListError);
  EXPECT_THROW(verificateur->AjouterVerificateurTable(
                   NouveauVerificateurTable<TVerificateurTable>(Base.get(), true, Base->Salles)),
               EListError);
  // The verifier owns the object from here on and frees it in Destroy, so the test keeps no
  // pointer to it.
  verificateur->AjouterAutreVerificateur(new TObject);
  EXPECT_EQ(verificateur->NombreAutresVerificateurs(), 1);
}

TEST_F(VerificationBase, LeCoutDesVerificateursVaALaSortieDuDebogueur) {
  OptionsLibrairies.database.coutVerificateurs = true;
  QStringList lignes;
  // The previous output is kept to be put back before the comparison, as the lambda refers to a
  // local list.
  const TSortieDebogueur avant = DefinirSortieDebogueur([&lignes](const QString& l) { lignes << l; });
  const auto verificateur = Verificateur(cOptionVerifAutomatique, false, 3);
  // Milliseconds per call. Over three rooms the checks cost 0, 21 and 6 ms, and the single course
  // check costs 7 x 3 = 21.
  const uint32_t durees[] = {0, 7, 2};
  for (int i = 0; i < 3; ++i) {
    verificateur->SurSalles[size_t(i)]->Horloge = &Horloge;
    verificateur->SurSalles[size_t(i)]->Duree = durees[i];
  }
  verificateur->SurCours->Horloge = &Horloge;
  verificateur->SurCours->Duree = 7;
  Ptr<IErreur> erreur;
  verificateur->Verifier(CreerOptionsVerification(cOptionVerifAutomatique).get(), erreur);
  DefinirSortieDebogueur(avant);
  // The total is 21 + 21 + 6 = 48. The two checks at 21 ms come out in table order, and the check
  // that cost 0 ms gets no line. Numbers count from 1 within a table, hence n°2 for the second
  // room check.
  EXPECT_EQ(lignes, QStringList({"TOP 10 des durées de vérificateurs (total = 48 ms) :",
                                 "   1 : 21 ms pour le vérificateur n°2 de la table TTableSalles",
                                 "   2 : 21 ms pour le vérificateur n°1 de la table TTableCours",
                                 "   3 : 6 ms pour le vérificateur n°3 de la table TTableSalles"}));
}

TEST_F(VerificationBase, LaVerificationApresLectureEstForceeEtCorrigeAvecControle) {
  struct TSondeControle : ISondeClavier {
    bool Enfoncee = false;
    bool ToucheControleEnfoncee() override { return Enfoncee; }
  } sonde;
  DefinirSondeClavier(&sonde);
  Ptr<IErreur> erreur;
  {
    const auto inactif = Verificateur(0, false);
    inactif->SurSalles[0]->Echecs = {1};
    // Made without the after-read flag, so the hook does nothing, although the base is marked and
    // a check would fail.
    inactif->VerifierApresLecture(erreur);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(inactif->SurSalles[0]->Appels, 0);
  }
  const auto verificateur = Verificateur(0, true);
  // With the mark cleared and default options of 0, an automatic verification would be refused
  // twice over; the hook still runs because its options force it.
  verificateur->SetAVerifier(false);
  verificateur->VerifierApresLecture(erreur);
  EXPECT_FALSE(erreur);
  EXPECT_EQ(verificateur->SurSalles[0]->OptionsVues.back(), 76);

  verificateur->SurSalles[0]->Echecs = {1};
  sonde.Enfoncee = true;
  verificateur->VerifierApresLecture(erreur);
  // 76 without Control, 77 with it: the probe is asked at each call, and cOptionVerifCorriger is
  // added to the same after-read options.
  EXPECT_EQ(verificateur->SurSalles[0]->OptionsVues.back(), 77);
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "---------------------------------------\r\nERREURS VERIFICATIONS FIN LECTURE");
  ASSERT_EQ(erreur->NbResultats(), 1);
  // Only business errors were found, so their error sits directly under the after-read one,
  // without the "DETECTION PROBLEMES !!" level.
  EXPECT_EQ(erreur->GetResultats()[0]->GetMessage(), "DETECTION PROBLEMES VERIFICATIONS METIERS");
}

// ---------------------------------------------------------------------------
// The service

// A service of the main-loop trigger, default priority, that writes down its passes.
class TServiceTemoinVerification : public TServiceQuarnNonReentrant {
  KS_CLASSE(TServiceTemoinVerification, TServiceQuarnNonReentrant)
 public:
  explicit TServiceTemoinVerification(QStringList* AJournal) : FJournal(AJournal) {}
  bool Invoquer() override {
    FJournal->append(QStringLiteral("témoin"));
    return true;
  }

 private:
  QStringList* FJournal;
};

// A verifiable that writes down its automatic verifications and reports an error.
class TVerifiableEssai : public TCustomVerifiable {
  KS_CLASSE(TVerifiableEssai, TCustomVerifiable)
 public:
  // Made self-freeing so that a Ptr can hold it, unlike the base verifier. The default options of
  // 4 play no part, since Verifier below does not consult them.
  explicit TVerifiableEssai(QStringList* AJournal) : TCustomVerifiable(4, true), FJournal(AJournal) {}
  // Replaces the whole decision: neither the mark nor the delay is looked at, so each call leaves
  // one journal line and one error. Nil options show that the service asked for the automatic
  // verification.
  void Verifier(IOptionsVerification* AOptions, Ptr<IErreur>& AErreur) override {
    FJournal->append(AOptions ? QStringLiteral("options") : QStringLiteral("vérifié"));
    AErreur = Nouveau<TErreur>(QStringLiteral("erreur"));
  }

 private:
  QStringList* FJournal;
};

class ServiceVerifiables : public ::testing::Test {
 protected:
  void TearDown() override {
    // The service is held by a singleton that outlives the test; without this the next test would
    // find it already made, perhaps active, with old verifiables in its list.
    TSingletonVerifiables::Finaliser();
    TServicesApplication::Enlever(Temoin.get());
  }
  // With ACreer false it only looks, and answers nil when no service has been made.
  static Ptr<IServiceInterfaces> Service(bool ACreer = true) {
    return Supports<IServiceInterfaces>(TSingletonVerifiables::GetService(TSingletonVerifiables::Class(), ACreer));
  }

  // Declared before Temoin, hence destroyed after it, as the witness keeps a plain pointer to the
  // journal.
  QStringList Journal;
  Ptr<TServiceTemoinVerification> Temoin = Nouveau<TServiceTemoinVerification>(&Journal);
};

TEST_F(ServiceVerifiables, LeServiceTourneEnDernierDansLaBouclePrincipaleUneFoisActive) {
  EXPECT_FALSE(Service(false));
  const Ptr<TVerifiableEssai> verifiable = Nouveau<TVerifiableEssai>(&Journal);
  EXPECT_TRUE(TSingletonVerifiables::Ajouter(TSingletonVerifiables::Class(), verifiable.get()));
  // The same object through another interface pointer counts as a duplicate and is refused.
  EXPECT_FALSE(TSingletonVerifiables::Ajouter(TSingletonVerifiables::Class(), verifiable->AsIInterface()));
  ASSERT_TRUE(Service(false));
  EXPECT_FALSE(Service()->GetServiceActif()) << "registered inactive";
  // The witness is registered after the verification service, so seeing it first in the journal
  // comes from the priority and not from the order of registration.
  TServicesApplication::Ajouter(Temoin.get(), TypeDeclenchementServiceQuarn::dsqBouclePrincApp,
                                TypePrioriteServiceQuarn::psqIndifferent, true);
  TEcouteurVerifiable ecouteur;
  TSingletonVerifiables::GetSurErreurService().Ajouter(Methode<&TEcouteurVerifiable::SurErreur>(&ecouteur));

  TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqBouclePrincApp);
  EXPECT_EQ(Journal, QStringList{"témoin"});
  TSingletonVerifiables::SetServiceActif(TSingletonVerifiables::Class(), true);
  TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqIdle);
  EXPECT_EQ(Journal, QStringList{"témoin"}) << "not an idle service";
  TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqBouclePrincApp);
  // The first line dates from the pass made while the service was inactive; the active pass added
  // "témoin", then "vérifié".
  EXPECT_EQ(Journal, QStringList({"témoin", "témoin", "vérifié"}));
  EXPECT_EQ(ecouteur.Erreurs, QStringList{"TServiceVerifiables.Verifier|erreur"});

  EXPECT_TRUE(TSingletonVerifiables::Enlever(TSingletonVerifiables::Class(), verifiable.get()));
  TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqBouclePrincApp);
  // Three lines plus the witness's fourth pass: the service is still active but has nothing left
  // to verify.
  EXPECT_EQ(Journal.size(), 4);
  EXPECT_EQ(ecouteur.Erreurs.size(), 1);
}

TEST_F(ServiceVerifiables, SeulsLesVerifiablesSontAcceptesEtChaqueThreadASaListe) {
  const Ptr<TObjetInterfacable> autre = Nouveau<TObjetInterfacable>(true);
  EXPECT_FALSE(TSingletonVerifiables::Ajouter(TSingletonVerifiables::Class(), autre->AsIInterface()));
  EXPECT_FALSE(Service()->Enlever(autre->AsIInterface()));

  const Ptr<TVerifiableEssai> ailleurs = Nouveau<TVerifiableEssai>(&Journal);
  bool ajoute = false;
  // The join comes before ajoute is read, so the two threads do not touch it at the same time.
  std::thread([&] { ajoute = Service()->Ajouter(ailleurs->AsIInterface()); }).join();
  EXPECT_TRUE(ajoute);
  EXPECT_FALSE(Service()->Enlever(ailleurs->AsIInterface())) << "not in the main thread's list";
  TSingletonVerifiables::SetServiceActif(TSingletonVerifiables::Class(), true);
  TServicesApplication::Invoquer(TypeDeclenchementServiceQuarn::dsqBouclePrincApp);
  // The main thread's pass walks its own list, which is empty. The witness is not registered in
  // this test, so a line here could come only from the other thread's verifiable.
  EXPECT_TRUE(Journal.isEmpty());
}

// Each thread keeps its fetched list in a thread variable, and a new storage may land at the
// address of the old one. The refused Enlever shows that the new service does not pick up the list
// remembered from the first; the second Ajouter would otherwise fail as a duplicate.
TEST_F(ServiceVerifiables, UnNouveauServiceRepartDeListesVides) {
  const Ptr<TVerifiableEssai> verifiable = Nouveau<TVerifiableEssai>(&Journal);
  EXPECT_TRUE(Service()->Ajouter(verifiable->AsIInterface()));
  TSingletonVerifiables::Finaliser();
  EXPECT_FALSE(Service(false));
  EXPECT_FALSE(Service()->Enlever(verifiable->AsIInterface())) << "the thread's list of the old service is gone";
  EXPECT_TRUE(Service()->Ajouter(verifiable->AsIInterface()));
}

}  // namespace ks::verificationbase_test
