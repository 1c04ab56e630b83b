/*
 * Runs the verification engine on a small base of rooms and courses and compares whole report
 * texts, call counts and the state of the tables afterwards. Scripted checks stand in for business
 * rules: a test hands them lambdas, adds them to a table verifier, and reads from them which
 * records were visited and how often a correction was tried. The option bits decide whether an
 * error is only reported, corrected and tested again, or ends the run. The fixture's base is
 * rebuilt for each test, but the library options and the message queue are global, so the tests
 * that touch them put them back. The last tests leave the engine aside and cover the options
 * object and the byte form of a report of record numbers.
 */
#include "database/verification/Verification.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/application/BouclePrincipale.h"
#include "core/options/OptionsLibrairies.h"
#include "core/serialisation/Resultat.h"
#include "database/testing/BaseEssai.h"
#include "database/testing/RapportVerificationEssai.h"

namespace ks::verification_test {

using essai::TBaseEssai;
using essai::TypeCours;
using essai::TypeSalle;

// A record check whose test and correction the test writes; it notes every call.
class TVerifArticleEssai : public TVerificationArticle {
  // The class name opens the report lines ("TVerifArticleEssai>TTableCours>1> ..."), so renaming
  // the class breaks the expected texts.
  KS_CLASSE(TVerifArticleEssai, TVerificationArticle)
 public:
  using TAction = std::function<Ptr<IErreur>(TVerifArticleEssai&, uint32_t, IOptionsVerification*)>;
  // Empty: the record passes, because Tester then returns a null error.
  TAction SurTester;
  TAction SurCorriger;  // empty: the inherited correction
  // Record numbers in call order, one entry per call: a record tested again after a correction
  // appears twice.
  std::vector<uint32_t> Testes;
  // SurTester may read this to behave differently once a correction has been tried.
  int32_t Corrections = 0;

  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification* AOptions) override {
    Testes.push_back(ANumero);
    return SurTester ? SurTester(*this, ANumero, AOptions) : Ptr<IErreur>();
  }
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    // Counted before the callback runs, so a correction that raises is counted too.
    ++Corrections;
    return SurCorriger ? SurCorriger(*this, ANumero, AOptions) : TVerificationArticle::Corriger(ANumero, AOptions);
  }
};

// A table check that fails ANombreEchecs times; its correction keeps the loop going.
class TVerifTableEssai : public TVerificationTable {
  KS_CLASSE(TVerifTableEssai, TVerificationTable)
 public:
  // The first Echecs calls of Tester fail. Tests is incremented before the comparison, so with
  // Echecs = 1 call 1 fails and call 2 passes.
  int32_t Echecs = 0;
  int32_t Tests = 0;
  int32_t Corrections = 0;
  Ptr<IErreur> Tester(IOptionsVerification*) override {
    ++Tests;
    return Tests <= Echecs ? Ptr<IErreur>(Nouveau<TErreur>(QStringLiteral("table incohérente"))) : Ptr<IErreur>();
  }
  // A non-null result tells the engine that something was corrected, which makes it test again.
  Ptr<IErreur> Corriger(IOptionsVerification*) override {
    ++Corrections;
    return Nouveau<TErreur>(QStringLiteral("table corrigée"));
  }
};

// Spares the lambdas a return type: they all yield Ptr<IErreur>, the type the callbacks expect.
Ptr<IErreur> ErreurEssai(const QString& ATexte) { return Nouveau<TErreur>(ATexte); }

// Rooms 1 to 3 and courses 1 to 4 (course n in room n, course 4 in none);
// rooms 2 and 3 then go without the checks, so courses 2 and 3 refer to
// nothing.
class VerificationMoteur : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 3; ++i) {
      TypeSalle s{0, QStringLiteral("S%1").arg(i), 10 * i};
      Base->Salles->CreerArticle(s);
    }
    for (uint32_t i = 1; i <= 4; ++i) {
      // Course 4 gets room 0, which means no room: it must never be reported as a broken
      // reference.
      TypeCours c{0, QStringLiteral("C%1").arg(i), i <= 3 ? i : 0, 1};
      Base->Cours->CreerArticle(c);
    }
    // Supprimer does not look at who refers to the room, whereas SuppressionArticle refuses a
    // referenced record; this is what makes the broken references possible.
    Base->Salles->Supprimer(2);
    Base->Salles->Supprimer(3);
  }
  // One test switches on the global debug option, which lengthens the report lines. Resetting here
  // also works when that test stops on a failed assertion.
  void TearDown() override { InitialiserOptionsLibrairies(); }

  std::unique_ptr<TVerificateurTable> VerificateurCours() {
    return NouveauVerificateurTable<TVerificateurTable>(Base.get(), true, Base->Cours);
  }
  // The verifier takes ownership of the check. The returned pointer is read before the move and
  // stays usable only while the verifier lives.
  TVerifArticleEssai* AjouterVerif(TVerificateurTable& AVerificateur) {
    auto verif = std::make_unique<TVerifArticleEssai>();
    TVerifArticleEssai* v = verif.get();
    AVerificateur.AjouterVerificationArticle(std::move(verif));
    return v;
  }

  // GoogleTest builds a new fixture object per test, so changes made to this base do not reach the
  // next test.
  std::unique_ptr<TBaseEssai> Base = NouvelleBaseXi<TBaseEssai>();
};

// ---------------------------------------------------------------------------
// One record, one check

TEST_F(VerificationMoteur, UnControleDUnArticleSuitLesOptionsEtSaBorne) {
  // Each case scripts one check and runs it on course 1. The expected counts show the loop: test,
  // correct, test again.
  const struct {
    const char* Nom;
    uint8_t Options;
    TVerifArticleEssai::TAction Tester;
    TVerifArticleEssai::TAction Corriger;
    // A correction that returns a result leads to a new test, at most 3 times. With a test that
    // always fails this gives 4 tests and 3 corrections, then the line saying that the correction
    // has no effect. The inherited correction adds no text and ends the loop after one test.
    int32_t Tests;
    int32_t Corrections;
    // With cOptionVerifArret the first error sets the stop flag in the options before any
    // correction, hence 0 corrections in that case.
    bool Arret;
    // The part between the "class>table>number> " prefix and the closing "¤"; successive results
    // are joined by "\r\n".
    QString Texte;
  } cas[] = {
      {"sans correction: un test", cOptionVerifAutomatique,
       [](auto&, uint32_t, auto*) { return ErreurEssai("E"); }, {}, 1, 0, false, "E"},
      {"la correction par défaut ne boucle pas", cOptionVerifCorriger,
       [](auto&, uint32_t, auto*) { return ErreurEssai("E"); }, {}, 1, 1, false, "E"},
      {"corrigé au premier essai", cOptionVerifCorriger,
       [](TVerifArticleEssai& v, uint32_t, auto*) { return v.Corrections == 0 ? ErreurEssai("E") : Ptr<IErreur>(); },
       [](auto&, uint32_t, auto*) { return ErreurEssai("corrigé"); }, 2, 1, false, "E\r\ncorrigé"},
      {"une correction sans effet est bornée", cOptionVerifCorriger,
       [](auto&, uint32_t, auto*) { return ErreurEssai("E"); },
       [](auto&, uint32_t, auto*) { return ErreurEssai("ok"); }, 4, 3, false,
       "E\r\nok\r\nE\r\nok\r\nE\r\nok\r\nE\r\nCorrection sans effet après 3 tentatives"},
      {"arrêt à la première erreur", cOptionVerifCorriger | cOptionVerifArret,
       [](auto&, uint32_t, auto*) { return ErreurEssai("E"); }, {}, 1, 0, true, "E"},
      {"un test qui lève n'est pas corrigé", cOptionVerifCorriger,
       [](auto&, uint32_t, auto*) -> Ptr<IErreur> { throw Exception("boum"); }, {}, 1, 0, false,
       "EXCEPTION SUR TEST VÉRIFICATEUR : boum"},
      {"une correction qui lève arrête", cOptionVerifCorriger,
       [](auto&, uint32_t, auto*) { return ErreurEssai("E"); },
       [](auto&, uint32_t, auto*) -> Ptr<IErreur> { throw Exception("boum"); }, 1, 1, false,
       "E\r\nEXCEPTION SUR CORRECTION VÉRIFICATEUR : boum"},
      {"l'erreur et ses descendants", cOptionVerifAutomatique,
       [](auto&, uint32_t, auto*) {
         // A child result is printed on its own line after its parent, so one error can fill
         // several lines of the report.
         Ptr<IErreur> e = ErreurEssai("E");
         e->AjouterResultat(Nouveau<TErreur>(QStringLiteral("détail")).get());
         return e;
       },
       {}, 1, 0, false, "E\r\ndétail"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Built anew for each case so that the counters of the check start at zero. It owns v and must
    // outlive the reads below.
    TVerificateurTable verificateur(Base.get(), Base->Cours);
    TVerifArticleEssai* v = AjouterVerif(verificateur);
    v->SurTester = c.Tester;
    v->SurCorriger = c.Corriger;
    // The stop flag is kept in the options object, so sharing one between cases would carry a stop
    // over to the next.
    const Ptr<TOptionsVerificationArticle> options = Nouveau<TOptionsVerificationArticle>(c.Options, TRapportsVerification{});
    QString texte;
    TVerificationArticles::VerifierLArticleNumero(v, 1, texte, options.get());
    EXPECT_EQ(int32_t(v->Testes.size()), c.Tests);
    EXPECT_EQ(v->Corrections, c.Corrections);
    EXPECT_EQ(options->GetArret(), c.Arret);
    EXPECT_EQ(texte, QStringLiteral("TVerifArticleEssai>TTableCours>1> ") + c.Texte + QStringLiteral("¤"));
  }
}

TEST_F(VerificationMoteur, LaLigneNommeLeControleLaTableEtLeNumero) {
  // Twelve more rooms make sure that records 11 and 12 exist, whether or not the freed numbers 2
  // and 3 are taken again.
  for (int i = 0; i < 12; ++i) {
    TypeSalle s{0, QStringLiteral("R%1").arg(i), i};
    Base->Salles->CreerArticle(s);
  }
  TVerificateurTable verificateur(Base.get(), Base->Salles);
  TVerifArticleEssai* v = AjouterVerif(verificateur);
  v->SurTester = [](auto&, uint32_t n, auto*) { return n == 12 ? ErreurEssai("E") : Ptr<IErreur>(); };
  const Ptr<TOptionsVerificationArticle> options = Nouveau<TOptionsVerificationArticle>(4, TRapportsVerification{});
  // Text already there must survive: record 11 passes and adds nothing, record 12 fails and is
  // appended after a "\r\n". With an empty text, as in the test above, no separator is put in
  // front.
  QString texte = QStringLiteral("avant");
  TVerificationArticles::VerifierLArticleNumero(v, 11, texte, options.get());
  EXPECT_EQ(texte, "avant");
  TVerificationArticles::VerifierLArticleNumero(v, 12, texte, options.get());
  EXPECT_EQ(texte, "avant\r\nTVerifArticleEssai>TTableSalles>12> E¤");
}

TEST_F(VerificationMoteur, UnControleQuiModifiePuisSupprimeLitLeNombreDeCorrections) {
  TVerificateurTable verificateur(Base.get(), Base->Cours);
  TVerifArticleEssai* v = AjouterVerif(verificateur);
  v->SurTester = [](auto&, uint32_t, auto*) { return ErreurEssai("durée nulle"); };
  // The check fails whatever is done, so the correction itself chooses a stronger remedy at the
  // second attempt.
  v->SurCorriger = [](TVerifArticleEssai& self, uint32_t n, IOptionsVerification* o) {
    auto* options = dynamic_cast<TOptionsVerificationArticle*>(o);
    // The engine has already counted the attempt under way: FCorrections is 1 during the first
    // correction and 2 during the second.
    if (options->FCorrections == 1) {
      // The cast holds because the verifier was built on Base->Cours. c is a local copy, so the
      // table changes only through ModificationArticle.
      TypeCours c = static_cast<essai::TTableCours*>(self.XiObj())->Lire(n);
      c.Matiere = QStringLiteral("modifié");
      return self.ModificationArticle(n, &c);
    }
    // Deleting ends the loop although a third correction would be allowed: the record no longer
    // exists, so there is nothing left to test.
    return self.SuppressionArticle(n);
  };
  const Ptr<TOptionsVerificationArticle> options = Nouveau<TOptionsVerificationArticle>(1, TRapportsVerification{});
  QString texte;
  TVerificationArticles::VerifierLArticleNumero(v, 4, texte, options.get());
  EXPECT_FALSE(Base->Cours->ArticleExiste(4));
  EXPECT_EQ(v->Testes.size(), 2u) << "a deleted record is not tested again";
  EXPECT_EQ(texte, "TVerifArticleEssai>TTableCours>4> durée nulle\r\nModification article effectuée\r\n"
                   "durée nulle\r\nSuppression article effectuée¤");
}

TEST_F(VerificationMoteur, LesOperationsVerifieesRapportentLeurRefus) {
  TVerificationArticle v;
  // These checks are used without a verifier, so Init has to give them their base and table before
  // any operation.
  v.Init(Base.get(), Base->Salles);
  // The blank record does not carry room 1's ident. A modification may not change the ident, so it
  // is refused and the reason appears in parentheses.
  TypeSalle s{};
  s.Nom = QStringLiteral("autre ident");
  EXPECT_EQ(v.ModificationArticle(1, &s)->GetMessage(),
            QStringLiteral("Modification article impossible (%1)").arg(EExceptionModificationIdent().Message()));
  TVerificationUnitaire u;
  // Room 1 is still referenced by course 1, so this must run before that course is deleted further
  // down.
  u.Init(Base.get(), Base->Salles);
  EXPECT_EQ(u.SuppressionArticle(1)->GetMessage(),
            "Suppression article impossible (Tentative de suppression d'un article référencé)");
  EXPECT_TRUE(Base->Salles->ArticleExiste(1));
  u.Init(Base.get(), Base->Cours);
  // Course 9 does not exist: the operation returns an error instead of raising. Only the fixed
  // start of the message is compared.
  const QString suppression = u.SuppressionArticle(9)->GetMessage();
  EXPECT_TRUE(suppression.startsWith("Suppression article impossible (")) << suppression.toStdString();
  EXPECT_EQ(u.SuppressionArticle(1)->GetMessage(), "Suppression article effectuée");
  EXPECT_FALSE(Base->Cours->ArticleExiste(1));
  // With 0 as second argument the record check returns no error, while the unitary check below
  // still returns one.
  EXPECT_FALSE(v.GenerationErreurStandard("x", 0));
  EXPECT_EQ(v.GenerationErreurStandard("x", 3)->GetMessage(), "x");
  EXPECT_EQ(u.GenerationErreurStandard("x", 0)->GetMessage(), "x");
}

// ---------------------------------------------------------------------------
// References

TEST_F(VerificationMoteur, LesReferencesCasseesDonnentUneLigneParArticleEtLaListeDesNumeros) {
  const auto verificateur = VerificateurCours();
  TArticlesEnErreur enErreur;
  const Ptr<IOptionsVerification> options = CreerOptionsVerification(cOptionVerifAutomatique);
  // Returns the report and also fills the map, keyed by table name, with the numbers of the faulty
  // records.
  const Ptr<IErreur> erreur = verificateur->VerifierReferencements(options.get(), &enErreur);
  ASSERT_TRUE(erreur);
  const QString entete = "---------------------------\r\nTABLE TTableCours\r\n---------------------------\r\n";
  // Course 1 refers to a living room and course 4 to none, so only 2 and 3 are listed. Outside
  // debug mode nothing follows the colon.
  EXPECT_EQ(erreur->GetMessage(), entete + "Article numéro 2 : \r\nArticle numéro 3 : \r\n");
  EXPECT_EQ(enErreur["TTableCours"], (TCardinalDynArray{2, 3}));
  // Null options mean no check at all: the result is null although the references are still
  // broken.
  EXPECT_FALSE(verificateur->VerifierReferencements(nullptr, &enErreur));

  // In debug mode each line also names the reference at fault. The option is global; TearDown
  // resets it.
  OptionsLibrairies.debug = true;
  const QString reference = Base->Cours->Referencements()[0]->ToString();
  // The map of faulty records is optional: a null pointer is accepted and the report is still
  // built.
  EXPECT_EQ(verificateur->VerifierReferencements(options.get(), nullptr)->GetMessage(),
            entete + "Article numéro 2 :  : " + reference + "\r\nArticle numéro 3 :  : " + reference + "\r\n");
}

TEST_F(VerificationMoteur, ArretALaPremiereReferenceCassee) {
  const auto verificateur = VerificateurCours();
  // This corrector would delete course 2 if it were reached, which is what the last expectation of
  // the test watches for.
  verificateur->DeclarerCorrecteurReference(Nouveau<TCorrecteurSuppression>(QStringLiteral("Salle")).get());
  const Ptr<IOptionsVerification> options = CreerOptionsVerification(cOptionVerifArret | cOptionVerifCorriger);
  const Ptr<IErreur> erreur = verificateur->VerifierReferencements(options.get(), nullptr);
  ASSERT_TRUE(erreur);
  // Courses 2 and 3 are both broken, but the run ends at the first.
  EXPECT_EQ(erreur->GetMessage().count("Article numéro"), 1);
  EXPECT_TRUE(options->GetArret());
  EXPECT_TRUE(Base->Cours->ArticleExiste(2)) << "stopping comes before correcting";
}

TEST_F(VerificationMoteur, LesCorrecteursDeReferencesCorrigentEtLeDisent) {
  const QString reference = Base->Cours->Referencements()[0]->ToString();
  {
    const auto verificateur = VerificateurCours();
    // The field is named in lower case on purpose: names match without regard to case. The value 0
    // makes a course refer to no room.
    verificateur->DeclarerCorrecteurReference(Nouveau<TCorrecteurModification>(QStringLiteral("salle"), 0).get());
    const Ptr<IErreur> erreur =
        verificateur->VerifierReferencements(CreerOptionsVerification(cOptionVerifCorriger).get(), nullptr);
    ASSERT_TRUE(erreur);
    // The outcome of a correction is a line of its own, indented by three spaces, under the line
    // of its record.
    EXPECT_TRUE(erreur->GetMessage().endsWith("Article numéro 3 : \r\n   " + reference +
                                              " - Modification article effectuée\r\n"));
    EXPECT_EQ(Base->Cours->Lire(2).Salle, 0u);
    EXPECT_EQ(Base->Cours->Lire(3).Salle, 0u);
    // Room 0 is not a broken reference, so a second pass over the corrected courses finds nothing.
    EXPECT_FALSE(verificateur->VerifierReferencements(CreerOptionsVerification(4).get(), nullptr));
  }
  // Courses 2 and 3 now have room 0, so deleting room 1 leaves course 1 as the only broken one.
  Base->Salles->Supprimer(1);
  // A new verifier starts without the modification corrector declared above, so the deletion one
  // is the only one for this field.
  const auto verificateur = VerificateurCours();
  verificateur->DeclarerCorrecteurReference(Nouveau<TCorrecteurSuppression>(QStringLiteral("Salle")).get());
  const Ptr<IErreur> erreur =
      verificateur->VerifierReferencements(CreerOptionsVerification(cOptionVerifCorriger).get(), nullptr);
  ASSERT_TRUE(erreur);
  EXPECT_TRUE(erreur->GetMessage().endsWith("   " + reference + " - Suppression article effectuée\r\n"));
  EXPECT_FALSE(Base->Cours->ArticleExiste(1));
}

TEST_F(VerificationMoteur, UnCorrecteurNeSAppliqueQuAUnChampReference) {
  // Duree and Matiere are fields of a course but refer to no table; Inconnu is no field. Both
  // kinds are turned down in the same way, with no exception.
  const struct {
    const char* Champ;
    bool Accepte;
  } cas[] = {{"Salle", true}, {"SALLE", true}, {"Duree", false}, {"Matiere", false}, {"Inconnu", false}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Champ);
    const Ptr<TCorrecteurArticle> correcteur = Nouveau<TCorrecteurSuppression>(QString::fromUtf8(c.Champ));
    EXPECT_EQ(correcteur->Accepter(Base.get(), Base->Cours), c.Accepte);
    // GetChamp is non-null exactly when the field was accepted, so it can serve as the test of a
    // bound corrector.
    EXPECT_EQ(correcteur->GetChamp() != nullptr, c.Accepte);
  }
  const auto verificateur = VerificateurCours();
  // Declaring a corrector for a field that is no reference does not raise; declaring a second one
  // for Salle does.
  verificateur->DeclarerCorrecteurReference(Nouveau<TCorrecteurSuppression>(QStringLiteral("Duree")).get());
  verificateur->DeclarerCorrecteurReference(Nouveau<TCorrecteurSuppression>(QStringLiteral("Salle")).get());
  EXPECT_THROW(verificateur->DeclarerCorrecteurReference(Nouveau<TCorrecteurSuppression>(QStringLiteral("Salle")).get()),
               EListError);

  const Ptr<TCorrecteurModification> modification = Nouveau<TCorrecteurModification>(QStringLiteral("Salle"), 1);
  // Accepter finds the field by its name, so it has to succeed before Corriger is called.
  ASSERT_TRUE(modification->Accepter(Base.get(), Base->Cours));
  // Course 9 is absent: this refusal has a fixed text after a dash, unlike the refusals that quote
  // an exception in parentheses.
  EXPECT_EQ(modification->Corriger(9)->GetMessage(), "Modification article impossible - Numero invalide");
  // Room 3 was deleted in SetUp, so a course cannot be made to point to it: the write is refused
  // and course 4 keeps room 0.
  const Ptr<TCorrecteurModification> versAbsente = Nouveau<TCorrecteurModification>(QStringLiteral("Salle"), 3);
  ASSERT_TRUE(versAbsente->Accepter(Base.get(), Base->Cours));
  EXPECT_TRUE(versAbsente->Corriger(4)->GetMessage().startsWith("Modification article impossible ("));
  EXPECT_EQ(Base->Cours->Lire(4).Salle, 0u) << "a refused correction changes nothing";
  EXPECT_EQ(Base->Cours->NbBuffers(), 0) << "the scratch record went back";
}

// ---------------------------------------------------------------------------
// Business checks

TEST_F(VerificationMoteur, LesArticlesEnErreurDeReferenceNeSontPasVerifies) {
  const auto verificateur = VerificateurCours();
  TVerifArticleEssai* v = AjouterVerif(*verificateur);
  v->SurTester = [](auto&, uint32_t, auto*) { return ErreurEssai("E"); };
  // The list of records to skip is given out of order; the records are still visited and reported
  // by rising number.
  const Ptr<IErreur> erreur =
      verificateur->VerifierSpecifiques(CreerOptionsVerification(cOptionVerifAutomatique).get(), {3, 2});
  ASSERT_TRUE(erreur);
  EXPECT_EQ(v->Testes, (std::vector<uint32_t>{1, 4}));
  // A skipped record's line ends with its own "\r\n", while a check's line puts one in front when
  // text is already there. This gives the empty line before record 4 and no break after the first
  // "¤".
  EXPECT_EQ(erreur->GetMessage(),
            "TVerifArticleEssai>TTableCours>1> E¤"
            "TVerificateurTable - Article n°2 non vérifié à cause d'erreurs de référencements\r\n"
            "TVerificateurTable - Article n°3 non vérifié à cause d'erreurs de référencements\r\n"
            "\r\nTVerifArticleEssai>TTableCours>4> E¤");
  // With no option bit set, or with null options, no error comes back although the check fails for
  // any record.
  EXPECT_FALSE(verificateur->VerifierSpecifiques(CreerOptionsVerification(0).get(), {}));
  EXPECT_FALSE(verificateur->VerifierSpecifiques(nullptr, {}));
}

TEST_F(VerificationMoteur, ArretALaPremiereErreurMetierAvantLesControlesDeTable) {
  const auto verificateur = VerificateurCours();
  TVerifArticleEssai* premier = AjouterVerif(*verificateur);
  TVerifArticleEssai* second = AjouterVerif(*verificateur);
  // Records form the outer loop and checks the inner one: record 1 passes through both checks,
  // then record 2 fails in the first, so the second has seen record 1 only.
  premier->SurTester = [](auto&, uint32_t n, auto*) { return n == 2 ? ErreurEssai("E") : Ptr<IErreur>(); };
  auto table = std::make_unique<TVerifTableEssai>();
  TVerifTableEssai* t = table.get();
  // The table check would fail if it were reached, so Tests staying at 0 shows that the stop comes
  // before it.
  t->Echecs = 1;
  verificateur->AjouterVerificationTable(std::move(table));

  const Ptr<IErreur> erreur =
      verificateur->VerifierSpecifiques(CreerOptionsVerification(cOptionVerifArret).get(), {});
  ASSERT_TRUE(erreur);
  EXPECT_EQ(erreur->GetMessage(), "TVerifArticleEssai>TTableCours>2> E¤");
  EXPECT_EQ(premier->Testes, (std::vector<uint32_t>{1, 2}));
  EXPECT_EQ(second->Testes, (std::vector<uint32_t>{1}));
  EXPECT_EQ(t->Tests, 0);

  // Without the stop, the table check runs, and its correction loop is bounded too.
  t->Echecs = 100;
  // The record check still fails on course 2, but its inherited correction does not loop. The
  // table check then fails 4 times with 3 corrections between, and its text closes the report.
  const Ptr<IErreur> corrige =
      verificateur->VerifierSpecifiques(CreerOptionsVerification(cOptionVerifCorriger).get(), {});
  ASSERT_TRUE(corrige);
  EXPECT_EQ(t->Corrections, 3);
  EXPECT_TRUE(corrige->GetMessage().endsWith("table incohérente\r\nCorrection sans effet après 3 tentatives"));
}

TEST_F(VerificationMoteur, UnMessageEnAttenteInterromptUnLongParcours) {
  // The table must hold more than cNbAppelsVerificationEntreInterruptions + 1 courses, otherwise
  // the interrupted case could not be told from a complete run.
  for (int i = 0; i < 200; ++i) {
    TypeCours c{0, QStringLiteral("L%1").arg(i), 0, 1};
    Base->Cours->CreerArticle(c);
  }
  const int32_t total = Base->Cours->NombreArticles();
  const struct {
    uint8_t Options;
    bool Message;
    // The queue is looked at only now and then: a waiting message ends the run after
    // cNbAppelsVerificationEntreInterruptions + 1 tests. With cOptionVerifForcee or
    // cOptionVerifCorriger the message is ignored and each course is tested.
    int32_t Tests;
  } cas[] = {
      {cOptionVerifAutomatique, false, total},
      {cOptionVerifAutomatique, true, cNbAppelsVerificationEntreInterruptions + 1},
      {cOptionVerifAutomatique | cOptionVerifForcee, true, total},
      {cOptionVerifCorriger, true, total},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << int(c.Options) << " " << c.Message);
    // An empty function is enough: only the presence of a message in the queue matters, not what
    // it does.
    if (c.Message) TBouclePrincipale::Poster([] {});
    const auto verificateur = VerificateurCours();
    TVerifArticleEssai* v = AjouterVerif(*verificateur);
    auto table = std::make_unique<TVerifTableEssai>();
    TVerifTableEssai* t = table.get();
    verificateur->AjouterVerificationTable(std::move(table));
    verificateur->VerifierSpecifiques(CreerOptionsVerification(c.Options).get(), {});
    // The queue is global, so a message left here would interrupt a later run.
    while (TBouclePrincipale::TraiterUnMessage()) {
    }
    EXPECT_EQ(int32_t(v->Testes.size()), c.Tests);
    EXPECT_EQ(t->Tests, 1) << "the table checks still run";
  }
}

TEST_F(VerificationMoteur, LeCoutLePlusEleveEstLePremierDesMaxima) {
  const auto verificateur = VerificateurCours();
  const uint32_t couts[] = {5, 9, 9, 2};
  // The cost is set by hand instead of being measured, which makes the outcome repeatable.
  for (uint32_t cout : couts) AjouterVerif(*verificateur)->FTickCount = cout;
  TVerificationArticle* plusCouteux = nullptr;
  uint32_t max = 0;
  int32_t rang = -1;
  // With costs 5, 9, 9, 2 the maximum is 9 and the rank, counted from 0, is 1: an equal cost does
  // not displace the first one found.
  verificateur->ChercherCoutMaximum(plusCouteux, max, rang);
  EXPECT_EQ(plusCouteux, verificateur->VerificationArticle(1));
  EXPECT_EQ(max, 9u);
  EXPECT_EQ(rang, 1);
}

// ---------------------------------------------------------------------------
// Options and reports

TEST(VerificationOptions, LesRapportsSontNommesEtAnnoncesDansLesOptions) {
  const Ptr<TRapportVerification> a = Nouveau<TRapportVerification>(QStringLiteral("a"));
  const Ptr<TRapportVerification> b = Nouveau<TRapportVerification>(QStringLiteral("b"));
  const Ptr<IOptionsVerification> avec = CreerOptionsVerification(cOptionVerifCorriger, {a, b});
  // cOptionVerifCorriger is 1; passing reports adds the bit 16, giving 17. Without reports the
  // value stays 1, as checked below.
  EXPECT_EQ(avec->GetOptions(), 17);
  EXPECT_EQ(avec->GetRapport("b").get(), b.get());
  // Report names are case-sensitive, unlike the field names of the correctors, and an unknown name
  // raises.
  EXPECT_THROW(avec->GetRapport("B"), EListError);
  EXPECT_EQ(avec->GetRapports().size(), 2u);

  const Ptr<IOptionsVerification> sans = CreerOptionsVerification(cOptionVerifCorriger);
  EXPECT_EQ(sans->GetOptions(), 1);
  // When the options hold no report at all, asking for one returns null instead of raising.
  EXPECT_FALSE(sans->GetRapport("a"));
  EXPECT_FALSE(sans->GetArret());
  // Reports are found by name, so two with the same name are refused when the options are created.
  EXPECT_THROW(CreerOptionsVerification(1, {a, Nouveau<TRapportVerification>(QStringLiteral("a"))}), EListError);
}

using essai::TBancRapportVerification;

TEST(VerificationRapports, UneListeDeNumerosSeConsolide) {
  TBancRapportVerification banc;
  const Ptr<TRapportVerificationListeNumeros> rapport =
      Nouveau<TRapportVerificationListeNumeros>(QStringLiteral("r"), banc.table.get());
  for (uint32_t n : {3u, 1u, 3u, 2u}) rapport->Ajouter(n);
  // Deleted after being added and before Consolider, which therefore drops 2 as well as sorting
  // and removing the second 3: 3, 1, 3, 2 becomes 1, 3.
  banc.table->SupprimerArticle(2);
  rapport->Consolider();
  EXPECT_EQ(rapport->Numeros(), (TCardinalDynArray{1, 3}));
}

TEST(VerificationRapports, UneListeDeNumerosSEcritEnIdentsEtSeRelit) {
  TBancRapportVerification banc;
  // Frees number 1 so that number and ident differ for a record; otherwise writing numbers instead
  // of idents would go unnoticed.
  banc.table->SupprimerArticle(1);
  TypeSalle s{0, QStringLiteral("S4"), 4};
  const uint32_t quatre = banc.table->CreerArticle(s);  // takes number 1 again, with ident 4
  ASSERT_EQ(quatre, 1u);
  const Ptr<TRapportVerificationListeNumeros> rapport =
      Nouveau<TRapportVerificationListeNumeros>(QStringLiteral("r"), banc.table.get());
  rapport->Ajouter(1);
  rapport->Ajouter(3);
  const QByteArray octets = banc.Ecrire(rapport.get());

  // Built without a table: the reader finds it from the name in the bytes and sets Xi itself.
  const Ptr<TRapportVerificationListeNumeros> relu = Nouveau<TRapportVerificationListeNumeros>();
  banc.Lire(relu.get(), octets);
  EXPECT_EQ(relu->Xi(), banc.table.get());
  EXPECT_EQ(relu->Numeros(), (TCardinalDynArray{1, 3}));
  EXPECT_TRUE(relu->Nom().isEmpty()) << "the report's name is not written";
  // Twelve bytes: the count 2, then two idents, each on 4 bytes with the low byte first. Record 1
  // goes out as 4.
  EXPECT_TRUE(octets.endsWith(QByteArray("\x02\x00\x00\x00\x04\x00\x00\x00\x03\x00\x00\x00", 12)))
      << "count, then idents 4 and 3";

  // Record 9 does not exist and so has no ident to write.
  rapport->Ajouter(9);
  EXPECT_THROW(banc.Ecrire(rapport.get()), EExceptionArticleInexistant);
  const Ptr<TRapportVerificationListeNumeros> numeroZero =
      Nouveau<TRapportVerificationListeNumeros>(QStringLiteral("r"), banc.table.get());
  numeroZero->Ajouter(0);  // no record: it would go out as ident 0
  EXPECT_THROW(banc.Ecrire(numeroZero.get()), EExceptionArticleInexistant);
  // Without a table, numbers cannot be turned into idents, even when the list is empty.
  const Ptr<TRapportVerificationListeNumeros> sansTable =
      Nouveau<TRapportVerificationListeNumeros>(QStringLiteral("r"), nullptr);
  EXPECT_THROW(banc.Ecrire(sansTable.get()), Exception);
}

TEST(VerificationRapports, UneLectureRefuseeNeChangeRien) {
  TBancRapportVerification banc;
  const Ptr<TRapportVerificationListeNumeros> rapport =
      Nouveau<TRapportVerificationListeNumeros>(QStringLiteral("r"), banc.table.get());
  rapport->Ajouter(2);
  // With one record the bytes end with a 4-byte count and a 4-byte ident; the offsets below rely
  // on that.
  const QByteArray bon = banc.Ecrire(rapport.get());

  QByteArray identInconnu = bon;
  // The low byte of the ident, so the ident becomes 77, which no room has.
  identInconnu[identInconnu.size() - 4] = char(77);
  QByteArray identZero = bon;  // names no record: never record number 0
  identZero.replace(identZero.size() - 4, 4, QByteArray(4, '\0'));
  QByteArray nomInconnu = bon;
  // Same length as the right name, so the fields that follow keep their place and only the name is
  // at fault.
  nomInconnu.replace("SALLES", "SALLEZ");
  QByteArray compteEnorme = bon;
  // The high byte of the count: 1 becomes 0x7F000001, over two billion records announced with 4
  // bytes left.
  compteEnorme[compteEnorme.size() - 5] = char(0x7F);
  const struct {
    const char* Nom;
    QByteArray Octets;
  } cas[] = {{"ident inconnu", identInconnu}, {"ident 0", identZero}, {"nom inconnu", nomInconnu}, {"compte énorme", compteEnorme},
             {"tronqué", bon.left(bon.size() - 2)}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Starts with no table and the number 9, so that a reader storing either field before the
    // whole read succeeds would be noticed.
    const Ptr<TRapportVerificationListeNumeros> lu =
        Nouveau<TRapportVerificationListeNumeros>(QStringLiteral("r"), nullptr);
    lu->Ajouter(9);
    EXPECT_THROW(banc.Lire(lu.get(), c.Octets), Exception);
    EXPECT_EQ(lu->Xi(), nullptr);
    EXPECT_EQ(lu->Numeros(), (TCardinalDynArray{9}));
  }
}

}  // namespace ks::verification_test
