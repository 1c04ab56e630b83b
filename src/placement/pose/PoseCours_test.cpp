#include "placement/pose/PoseCours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <set>
#include <vector>

#include "core/diagnostics/SortieDebogueur.h"
#include "core/invocation/ProxyServiceInvocable.h"
#include "database/testing/BaseEssai.h"
#include "database/xi/Xi.h"
#include "model/tables/TableKS_ProtectionRessource.h"
#include "model/testing/ServiceCoursEssai.h"
#include "model/utilisateurs/DroitsUtilisateur.h"
#include "placement/contextes/ContexteEval.h"
#include "placement/diagnostics/DiagnosticsPlaces.h"
#include "placement/evaluation/Evaluation.h"
#include "placement/moteur/EtatMoteur.h"
#include "placement/moteur/OptionsDebug.h"
#include "placement/pose/EvaluationPlacement.h"
#include "placement/pose/ProtectionSalles.h"
#include "placement/testing/BasePlacementTest.h"

namespace ks {
namespace {

using test::SemainesDeA;
using E = TypeEtatCours;
using R = TypeRefusPose;

// The course service as the pose sees it: records the splits and
// compactions asked; a split keeps the course whole (the posed fraction is
// the course itself), a compaction answers the courses given (or CompacteEn
// when set).
class TServiceCoursPoseEssai : public TServiceCoursRefusantEssai {
  KS_CLASSE(TServiceCoursPoseEssai, TServiceCoursRefusantEssai)
 public:
  // The journal entry holds the course, the weeks to split off and their count, in that order;
  // VerrousEtSemainesPosees compares this text literally, so its format is part of the tests.
  // Answering 0 for the course outside the fraction tells the pose that no second course was made.
  Ptr<IResultat> Fractionner(uint32_t ANumeroCours, const TypeDomaine& ADomaineScission,
                             int32_t ANbSemainesScission, uint32_t& ANumeroCoursDansFraction,
                             uint32_t& ANumeroCoursHorsFraction) override {
    Appels << QStringLiteral("Fractionner %1 %2 %3")
                  .arg(ANumeroCours)
                  .arg(ADomaineScission.ToString())
                  .arg(ANbSemainesScission);
    ANumeroCoursDansFraction = ANumeroCours;
    ANumeroCoursHorsFraction = 0;
    return {};
  }
  // The courses received are joined with commas into one entry, so one call leaves one line
  // however many courses it is given. The answer starts as a copy of the input and is replaced
  // whole by CompacteEn when that is not 0, which lets a test pretend that compaction merged the
  // posed course into another one.
  Ptr<IResultat> CompacterTableau(std::span<const uint32_t> ATableauCours, TCardinalDynArray& ATableauCoursDest,
                                  TypeOptionOperationTableau) override {
    QStringList n;
    for (uint32_t c : ATableauCours) n << QString::number(c);
    Appels << QStringLiteral("CompacterTableau %1").arg(n.join(QLatin1Char(',')));
    ATableauCoursDest.assign(ATableauCours.begin(), ATableauCours.end());
    if (CompacteEn != 0) ATableauCoursDest = {CompacteEn};
    return {};
  }
  QStringList Appels;
  uint32_t CompacteEn = 0;
};

// Writes down each row the course table creates, changes or deletes;
// refuses every change of course Refuse.
class THookEcrituresCours : public THookXi {
  KS_CLASSE(THookEcrituresCours, THookXi)
 public:
  // The journal is borrowed, not owned: it has to outlive the table this hook is attached to.
  THookEcrituresCours(TCustomXi* ATable, QStringList* AJournal) : THookXi(ATable), FJournal(AJournal) {}
  // Answering false makes the table raise EExceptionModificationImpossible instead of writing the
  // row, which is how UneTransactionParPose breaks a pose half-way. With Refuse at 0 the courses
  // of these tests are all let through.
  bool AvantModification(uint32_t n, const void*, const void*) override { return n != Refuse; }
  void ApresCreation(uint32_t n) override { *FJournal << QStringLiteral("Creation %1").arg(n); }
  void ApresModification(uint32_t n) override { *FJournal << QStringLiteral("Modification %1").arg(n); }
  void ApresSuppression(uint32_t n) override { *FJournal << QStringLiteral("Suppression %1").arg(n); }
  // The hook takes no part in transactions, so a rollback does not remove lines from the journal.
  // After a pose that raised, check the rows themselves and not the journal.
  TObject* DebutTransaction() override { return nullptr; }
  void RollbackTransaction(TObject*) override {}
  void CommitTransaction(TObject*) override {}
  uint32_t Refuse = 0;

 private:
  QStringList* FJournal;
};

// The engine's test base with a course service in its proxy list and a
// journal of the rows written to the course table.
class PoseCoursTest : public ::testing::Test {
 protected:
  // The proxy list is filled before the base receives it, and the hook is attached before a test
  // creates its first course. The journal therefore also records the courses set up by the test,
  // until Poser clears it.
  PoseCoursTest() {
    Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceCours::IID);
    proxy->SetImplementation(static_cast<IServiceCours*>(Service.get()));
    Proxies.AjouterProxy(proxy.get());
    B->SetListeProxies(&Proxies);
    Hook = B->XiCours()->NouveauHook<THookEcrituresCours>(&Ecritures);
    Prof = B.Professeur(QStringLiteral("Martin"));
  }
  // Members are destroyed in reverse order of declaration, so Proxies and Service go before the
  // base B. Detaching the list first keeps the base from holding a pointer to a list that is
  // already gone while it shuts down.
  ~PoseCoursTest() override {
    B->SetListeProxies(nullptr);
  }
  // A course of the teacher.
  uint32_t CoursProf(E AEtat, int32_t APlace, const TypeDomaine& ASemaines) {
    // Linking the teacher over the same weeks is what makes two such courses conflict: posed at
    // the same place with weeks in common, each is in the other's way.
    const uint32_t c = B.CoursDe(AEtat, APlace, 2, ASemaines);
    B.Lier(c, Prof, ASemaines);
    return c;
  }
  uint32_t NonPlace() const { return uint32_t(B->ParametresTemps()->GetNonPlace()); }
  // Poses with the locking active and the whole year treated; a test that needs the locking off
  // has to call PoserCours itself. Both journals are cleared first, so writes made while preparing
  // the courses do not count.
  TypeResultatPose Poser(uint32_t ACours, E AEtat, uint32_t APlace, const TypeDomaine& ASemaines,
                         bool AManuel = false, bool ADeposerGenants = false) {
    Ecritures.clear();
    Service->Appels.clear();
    TypeResultatPose r;
    PoserCours(*B, ACours, AEtat, r, AManuel, ADeposerGenants, cDomaineComplet, true, {}, ASemaines, APlace);
    return r;
  }

  QStringList Ecritures;  // before the base, whose course table's hook writes here
  test::TBasePlacementTest B;
  Ptr<TServiceCoursPoseEssai> Service = Nouveau<TServiceCoursPoseEssai>();
  TListeProxiesServicesInvocables Proxies;
  THookEcrituresCours* Hook = nullptr;  // owned by the course table
  uint32_t Prof = 0;
};

// Each case asks for a pose that must leave the course table untouched. The courses share one
// teacher, so posing aPoser at p meets the imposed course, and posing it at q meets the one
// protected against the connected user.
TEST_F(PoseCoursTest, RefusSansRienEcrire) {
  const int32_t p = B.PlaceGrille(1, 4);
  const uint32_t impose = CoursProf(E::Impose, p, SemainesDeA(1, 10));
  const uint32_t tjsPose = CoursProf(E::TjsPose, B.PlaceGrille(2, 4), SemainesDeA(1, 10));
  const uint32_t aPoser = B.CoursDe(E::APoser, 0, 2, SemainesDeA(1, 10));
  B.Lier(aPoser, Prof, SemainesDeA(1, 10));
  const int32_t q = B.PlaceGrille(4, 4);
  const uint32_t protege = CoursProf(E::Pose, q, SemainesDeA(1, 10));
  B.Proteger(protege, B.CopieUtilisateur(100, QStringLiteral("Propriétaire")));
  // Places are numbered from 0, so the number of places in the week is itself the first place
  // outside the grid.
  const uint32_t places = uint32_t(B->ParametresTemps()->GetNbPlacesSemaine());
  struct Cas {
    const char* Nom;
    uint32_t Cours;
    E Etat;
    uint32_t Place;
    TypeDomaine Semaines;
    R Refus;
  };
  // The cases follow different paths to the same outcome. Asking weeks 20 to 30 of a course that
  // has weeks 1 to 10 leaves no week in common. The last case builds its weeks from a raw bit, to
  // get a domain that reaches past week 52. One case expects rpAucun: a course not placed and
  // asked to stay so is not refused, there is just nothing to do.
  const Cas cas[] = {
      {"imposé, verrouillage actif", impose, E::Pose, uint32_t(B.PlaceGrille(3, 0)), SemainesDeA(1, 10),
       R::rpCoursVerrouille},
      {"toujours posé retiré", tjsPose, E::APoser, NonPlace(), SemainesDeA(1, 10), R::rpCoursVerrouille},
      {"non placé reposé dans son état", aPoser, E::APoser, NonPlace(), SemainesDeA(1, 10), R::rpAucun},
      {"gênant imposé", aPoser, E::Pose, uint32_t(p), SemainesDeA(1, 10), R::rpGenants},
      {"gênant protégé contre l'utilisateur", aPoser, E::Pose, uint32_t(q), SemainesDeA(1, 10), R::rpGenants},
      {"aucune semaine du cours", aPoser, E::Pose, 0, SemainesDeA(20, 30), R::rpAucuneSemaine},
      {"cours absent", 999, E::Pose, 0, SemainesDeA(1, 10), R::rpCoursInexistant},
      {"place hors de la grille", aPoser, E::Pose, places, SemainesDeA(1, 10), R::rpPlaceHorsGrille},
      {"semaines hors de l'année", aPoser, E::Pose, 0, std::bit_cast<TypeDomaine>(uint64_t(1) << 53),
       R::rpSemainesHorsAnnee},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Course 999 does not exist, so it must not be read; its case gets a default row that is not
    // compared afterwards.
    const TypeCours avant = B->XiCours()->ArticleExiste(c.Cours) ? B->XiCours()->Lire(c.Cours) : TypeCours{};
    // Genants are taken out when they may be: a locked one refuses the whole pose.
    const TypeResultatPose r = Poser(c.Cours, c.Etat, c.Place, c.Semaines, false, true);
    EXPECT_EQ(r.Refus, c.Refus);
    // Even when refused, the result names the course that was asked for, so a caller can use
    // NumCoursPose without looking at Refus first.
    EXPECT_EQ(r.NumCoursPose, c.Cours);
    EXPECT_EQ(r.NumCoursDansFraction, 0u);
    EXPECT_TRUE(Ecritures.isEmpty()) << Ecritures.join(QLatin1Char(' ')).toStdString();
    // A refused pose has nothing to compact; one with nothing to do has nothing to split.
    EXPECT_TRUE(Service->Appels.filter(c.Refus == R::rpAucun ? QStringLiteral("Fractionner") : QString()).isEmpty())
        << Service->Appels.join(QLatin1Char(' ')).toStdString();
    if (B->XiCours()->ArticleExiste(c.Cours)) EXPECT_EQ(B->XiCours()->Lire(c.Cours).Etat, avant.Etat);
  }
}

// The same pose is asked twice, and the only thing changed between the two is the right granted to
// the connected user. The first profile may create courses but not modify them, which shows that
// the right to create is not enough.
TEST_F(PoseCoursTest, DroitDeModifierLesCoursDuConnecte) {
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 4));
  B.Gestion->ConnecterAvecProfil(5, GA_Modif, TypeEnsembleDroits::De({Droit::CreerCours}));
  TypeResultatPose r = Poser(cours, E::Pose, 4, SemainesDeA(1, 4));
  EXPECT_EQ(r.Refus, R::rpDroitsInsuffisants);
  EXPECT_TRUE(Ecritures.isEmpty());
  EXPECT_EQ(B->XiCours()->Lire(cours).Etat, E::APoser);
  B.Gestion->Accorder(Droit::ModifierCours);
  r = Poser(cours, E::Pose, 4, SemainesDeA(1, 4));
  EXPECT_EQ(r.Refus, R::rpAucun);
  EXPECT_EQ(B->XiCours()->Lire(cours).Etat, E::Pose);
}

TEST_F(PoseCoursTest, VerrousEtSemainesPosees) {
  {
    // The locking is active here, yet a course in state TjsPose may move to another place as long
    // as it stays placed. RefusSansRienEcrire shows the other side: taking such a course out is
    // refused as locked.
    SCOPED_TRACE("toujours posé déplacé");
    const uint32_t cours = CoursProf(E::TjsPose, B.PlaceGrille(0, 0), SemainesDeA(1, 4));
    const TypeResultatPose r = Poser(cours, E::Pose, uint32_t(B.PlaceGrille(0, 8)), SemainesDeA(1, 4));
    EXPECT_EQ(r.Refus, R::rpAucun);
    EXPECT_EQ(r.NumCoursPose, cours);
    const TypeCours c = B->XiCours()->Lire(cours);
    EXPECT_EQ(c.Etat, E::Pose);
    EXPECT_EQ(c.Place, B.PlaceGrille(0, 8));
    // One pose writes the row twice: first the state and place, then the mark saying that the
    // course moved.
    EXPECT_EQ(Ecritures, (QStringList{QStringLiteral("Modification %1").arg(cours),
                                           QStringLiteral("Modification %1").arg(cours)}));
  }
  {
    // Moving an imposed course needs both a manual placement and the locking off. PoserCours is
    // called directly because Poser always passes the locking as active.
    SCOPED_TRACE("imposé, placement manuel sans verrouillage");
    const uint32_t cours = CoursProf(E::Impose, B.PlaceGrille(3, 0), SemainesDeA(1, 4));
    TypeResultatPose r;
    PoserCours(*B, cours, E::Pose, r, true, false, cDomaineComplet, false, {}, SemainesDeA(1, 4),
               uint32_t(B.PlaceGrille(3, 8)));
    EXPECT_EQ(r.Refus, R::rpAucun);
    EXPECT_EQ(B->XiCours()->Lire(cours).Place, B.PlaceGrille(3, 8));
  }
  {
    // More weeks are asked than the course lasts. Of weeks 1 to 10, all potential, the pose keeps
    // the first 6, because NombreSemaines is 6: the course ends on weeks 1 to 6 and the split is
    // asked for exactly these.
    SCOPED_TRACE("semaines 1 à 10 d'un cours de 6 semaines");
    const uint32_t cours = B.Cours([&](TypeCours& c) {
      c.Etat = E::APoser;
      c.Place = int32_t(NonPlace());
      c.Duree = 2;
      c.DomainePotentiel = SemainesDeA(1, 12);
      c.NombreSemaines = 6;
    });
    const TypeResultatPose r = Poser(cours, E::Pose, uint32_t(B.PlaceGrille(4, 0)), SemainesDeA(1, 10));
    EXPECT_EQ(r.Refus, R::rpAucun);
    EXPECT_EQ(B->XiCours()->Lire(cours).DomaineCours, SemainesDeA(1, 6));
    // The order matters as much as the content: the split comes before the writing, and the
    // compaction comes last, on the course finally posed.
    EXPECT_EQ(Service->Appels, (QStringList{QStringLiteral("Fractionner %1 [1..6] 6").arg(cours),
                                            QStringLiteral("CompacterTableau %1").arg(cours)}));
  }
}

// Family 5 is the mark of a moved course. It is judged against AnciennePlace and not against the
// place held just before, so both start equal to p here. Moving away sets the mark, and coming
// back to p on the full 4 weeks clears it.
TEST_F(PoseCoursTest, MarqueDeDeplacement) {
  const int32_t p = B.PlaceGrille(2, 0);
  const uint32_t cours = B.Cours([&](TypeCours& c) {
    c.Etat = E::Pose;
    c.Place = p;
    c.AnciennePlace = p;
    c.Duree = 2;
    c.DomaineCours = c.DomainePotentiel = SemainesDeA(1, 4);
    c.NombreSemaines = 4;
  });
  Poser(cours, E::Pose, uint32_t(B.PlaceGrille(2, 8)), SemainesDeA(1, 4));
  EXPECT_TRUE(B->XiCours()->Lire(cours).Familles.Contient(5));
  Poser(cours, E::Pose, uint32_t(p), SemainesDeA(1, 4));
  EXPECT_FALSE(B->XiCours()->Lire(cours).Familles.Contient(5));
  // Back at its place on fewer weeks: marked.
  Poser(cours, E::Pose, uint32_t(p), SemainesDeA(1, 2));
  EXPECT_TRUE(B->XiCours()->Lire(cours).Familles.Contient(5));
}

// Both courses belong to one teacher and want place p on weeks 1 to 10. The first attempt may not
// take the other course out and must leave everything as it was, so the second one starts from the
// same situation.
TEST_F(PoseCoursTest, GenantsRetiresPuisCompactes) {
  const int32_t p = B.PlaceGrille(1, 4);
  const uint32_t genant = CoursProf(E::Pose, p, SemainesDeA(1, 10));
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 10));
  {
    SCOPED_TRACE("sans les retirer");
    const TypeResultatPose r = Poser(cours, E::Pose, uint32_t(p), SemainesDeA(1, 10), false, false);
    EXPECT_EQ(r.Refus, R::rpGenants);
    EXPECT_TRUE(Ecritures.isEmpty());
  }
  const TypeResultatPose r = Poser(cours, E::Pose, uint32_t(p), SemainesDeA(1, 10), false, true);
  EXPECT_EQ(r.Refus, R::rpAucun);
  EXPECT_EQ(B->XiCours()->Lire(genant).Etat, E::APoser);
  EXPECT_EQ(B->XiCours()->Lire(genant).Place, int32_t(NonPlace()));
  EXPECT_EQ(B->XiCours()->Lire(cours).Etat, E::Pose);
  EXPECT_EQ(B->XiCours()->Lire(cours).Place, p);
  // Each course: its state and place, then its moved mark.
  EXPECT_EQ(Ecritures, (QStringList{QStringLiteral("Modification %1").arg(genant),
                                    QStringLiteral("Modification %1").arg(genant),
                                    QStringLiteral("Modification %1").arg(cours),
                                    QStringLiteral("Modification %1").arg(cours)}));
  // The genant's father (itself) compacted once the pose is over, then the posed course.
  EXPECT_EQ(Service->Appels.filter(QStringLiteral("CompacterTableau")),
            (QStringList{QStringLiteral("CompacterTableau %1").arg(genant),
                         QStringLiteral("CompacterTableau %1").arg(cours)}));
  // The placement level is raised for the length of a pose. If it stayed up, later poses would not
  // count as the outermost one and their compactions would be held back.
  EXPECT_FALSE(EtatMoteurPlacement().PlacementEnCours());
}

// The father is asked for weeks 1 to 10, which its two children share as 1 to 5 and 6 to 10. Both
// must end posed. The result still names the father, whose own state is worked out from that of
// its children.
TEST_F(PoseCoursTest, PereParSesFils) {
  const uint32_t pere = B.Pere(SemainesDeA(1, 10));
  const uint32_t f1 = B.Fils(pere, E::APoser, SemainesDeA(1, 5));
  const uint32_t f2 = B.Fils(pere, E::APoser, SemainesDeA(6, 10));
  // Each child is given its potential weeks as its actual ones, so that together they cover the
  // ten weeks asked.
  for (uint32_t f : {f1, f2}) {
    TypeCours c = B->XiCours()->Lire(f);
    c.DomaineCours = c.DomainePotentiel;
    B->XiCours()->ModifierArticle(f, c);
  }
  const TypeResultatPose r = Poser(pere, E::Pose, uint32_t(B.PlaceGrille(0, 4)), SemainesDeA(1, 10));
  EXPECT_EQ(r.NumCoursPose, pere);
  EXPECT_EQ(B->XiCours()->Lire(f1).Etat, E::Pose);
  EXPECT_EQ(B->XiCours()->Lire(f2).Etat, E::Pose);
  EXPECT_EQ(B->XiCours()->Lire(pere).Etat, E::Pose);
}

TEST_F(PoseCoursTest, UneTransactionParPose) {
  // The pose opens a transaction only when the base has a manager, so this object has to stay
  // alive for the whole test.
  auto gestionnaire = NouveauDetenu<essai::TGestionnaireTransactionsEssai>(B.Base.get());
  const int32_t p = B.PlaceGrille(1, 4);
  const uint32_t genant = CoursProf(E::Pose, p, SemainesDeA(1, 4));
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 4));
  // Tells whether a transaction is still open on the base. It must be false after a pose, whether
  // it ended normally or raised.
  auto transactionCourante = [&] {
    Ptr<ITransactionBase> courante;
    B->TransactionBase()->GetTransactionCourante(courante);
    return bool(courante);
  };
  // The posed course's write fails once the genant was taken out: the genant is back.
  Hook->Refuse = cours;
  // The course in the way is written first, then the write of the posed course is refused and
  // raises. Only a rollback can bring the first course back to its state and place, which the next
  // checks look for.
  EXPECT_THROW(Poser(cours, E::Pose, uint32_t(p), SemainesDeA(1, 4), false, true), EExceptionModificationImpossible);
  EXPECT_FALSE(transactionCourante());
  EXPECT_EQ(B->XiCours()->Lire(genant).Etat, E::Pose);
  EXPECT_EQ(B->XiCours()->Lire(genant).Place, p);
  EXPECT_EQ(B->XiCours()->Lire(cours).Etat, E::APoser);
  // The exception passed through the pose, so the level was lowered while the stack unwound and
  // not by a normal return.
  EXPECT_FALSE(EtatMoteurPlacement().PlacementEnCours());
  // Without the refusal the pose is committed.
  Hook->Refuse = 0;
  // Exactly the same call as the one that raised: its success also shows that the failed pose left
  // nothing behind to hinder the next.
  const TypeResultatPose r = Poser(cours, E::Pose, uint32_t(p), SemainesDeA(1, 4), false, true);
  EXPECT_EQ(r.Refus, R::rpAucun);
  EXPECT_FALSE(transactionCourante());
  EXPECT_EQ(B->XiCours()->Lire(cours).Etat, E::Pose);
  EXPECT_EQ(B->XiCours()->Lire(genant).Etat, E::APoser);
}

TEST_F(PoseCoursTest, TraceDesPosesSurLaSortieDuDebogueur) {
  QStringList lignes;
  // The receiver writes into a local list, so the previous one is kept and put back at the end.
  // Left in place, it would refer to a list that no longer exists.
  const TSortieDebogueur avant = DefinirSortieDebogueur([&lignes](const QString& l) { lignes << l; });
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 4));
  const uint32_t autre = CoursProf(E::APoser, 0, SemainesDeA(10, 12));
  const int32_t p = B.PlaceGrille(1, 4);
  // The option off: nothing written.
  EXPECT_EQ(Poser(cours, E::Pose, uint32_t(p), SemainesDeA(1, 4)).Refus, R::rpAucun);
  EXPECT_TRUE(lignes.isEmpty());
  OptionsDebug.TracerPoseCours = true;
  EXPECT_EQ(Poser(cours, E::Pose, uint32_t(p + 2), SemainesDeA(1, 3)).Refus, R::rpAucun);
  EXPECT_EQ(lignes, QStringList{QStringLiteral("Pose cours %1 place %2 dom [1..3]").arg(cours).arg(p + 2)});
  // Compaction answering another course: that one too.
  lignes.clear();
  // From here on compaction answers a course other than the one asked. That is the condition for
  // the second trace line, and NumCoursPose follows the answer too.
  Service->CompacteEn = autre;
  const TypeResultatPose r = Poser(cours, E::APoser, NonPlace(), SemainesDeA(1, 4));
  EXPECT_EQ(r.NumCoursPose, autre);
  EXPECT_EQ(lignes, (QStringList{QStringLiteral("Pose cours %1 place %2 dom [1..4]").arg(cours).arg(NonPlace()),
                                 QStringLiteral("    -> après placement %1").arg(autre)}));
  // A missing course is not traced.
  lignes.clear();
  Poser(999, E::Pose, uint32_t(p), SemainesDeA(1, 4));
  EXPECT_TRUE(lignes.isEmpty());
  OptionsDebug.TracerPoseCours = false;
  DefinirSortieDebogueur(avant);
}

// --- place evaluation ---

class EvaluationPlacementTest : public PoseCoursTest {
 protected:
  // The result starts with 77 and true, values that an evaluation of these courses would not
  // produce by itself. A test can then tell a field that was written from one that was left alone.
  TypeEvaluationCours Evaluer(uint32_t ACours, const TypeDomaine& ADomaine, bool AManuel, bool AChercher,
                              std::unique_ptr<TEvaluationCours>& AEvaluation, TDiagnostics* ADiagnostics = nullptr,
                              TValPlaces* AValPlaces = nullptr) {
    TypeEvaluationCours r;
    r.NumeroCours = 77;
    r.PereNonDeplacable = true;
    EvaluerPlacesCours(*B, ACours, ADomaine, r, false, cPonderationsCalculateurParDefaut, cDomaineVide, cDomaineVide,
                       false, false, AManuel, AChercher, AEvaluation, ADiagnostics, AValPlaces, 0);
    return r;
  }
};

// The course may only take place in weeks 1 to 5 and weeks 10 to 12 are asked. An automatic
// evaluation stops there: the result is reset, no evaluation object is made, and the best place is
// the number of places, one past the last valid one, meaning none was found.
TEST_F(EvaluationPlacementTest, SemainesPotentiellesHorsDesSemainesDemandees) {
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 5));
  std::unique_ptr<TEvaluationCours> evaluation;
  TypeEvaluationCours r = Evaluer(cours, SemainesDeA(10, 12), false, true, evaluation);
  EXPECT_EQ(r.NumeroCours, cours);
  EXPECT_EQ(r.MeilleurePlace, B->ParametresTemps()->GetNbPlacesSemaine());
  EXPECT_TRUE(r.MeilleurDomaine.EstVide());
  EXPECT_FALSE(r.MeilleurePlacePossible || r.PlacePossibleToutesSemaines || r.CoursAReplacer || r.PereNonDeplacable);
  EXPECT_FALSE(evaluation);
  // By hand: evaluated over the asked weeks.
  r = Evaluer(cours, SemainesDeA(10, 12), true, true, evaluation);
  ASSERT_TRUE(evaluation);
  EXPECT_EQ(evaluation->Contexte().DomaineEvalue(), SemainesDeA(10, 12));
}

// The first search finds a place for an unplaced course and reports that it has to be placed. The
// course is then written at that very place and weeks, and the second search must choose the same
// place and find nothing to move.
TEST_F(EvaluationPlacementTest, TroisSemainesLibresPourUnCoursDeTrois) {
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 3));
  std::unique_ptr<TEvaluationCours> evaluation;
  TypeEvaluationCours r = Evaluer(cours, SemainesDeA(1, 3), false, true, evaluation);
  EXPECT_TRUE(r.MeilleurePlacePossible);
  EXPECT_TRUE(r.PlacePossibleToutesSemaines);
  EXPECT_EQ(r.MeilleurDomaine, SemainesDeA(1, 3));
  EXPECT_TRUE(r.CoursAReplacer);
  EXPECT_FALSE(r.PereNonDeplacable);
  // Already there: nothing to move.
  TypeCours c = B->XiCours()->Lire(cours);
  c.Etat = E::Pose;
  c.Place = r.MeilleurePlace;
  c.DomaineCours = SemainesDeA(1, 3);
  B->XiCours()->ModifierArticle(cours, c);
  r = Evaluer(cours, SemainesDeA(1, 3), false, true, evaluation);
  EXPECT_TRUE(r.PlacePossibleToutesSemaines);
  EXPECT_EQ(r.MeilleurePlace, c.Place);
  EXPECT_FALSE(r.CoursAReplacer);
}

// Without the search, the flag about the father is still cleared and the evaluation object is
// still made, but the course number keeps its marker 77. A caller must not rely on NumeroCours in
// that mode.
TEST_F(EvaluationPlacementTest, SansRechercheNiTables) {
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 3));
  std::unique_ptr<TEvaluationCours> evaluation;
  const TypeEvaluationCours r = Evaluer(cours, SemainesDeA(1, 3), false, false, evaluation);
  EXPECT_FALSE(r.PereNonDeplacable);
  EXPECT_EQ(r.NumeroCours, 77u);
  EXPECT_TRUE(evaluation);
}

// The teacher's other course starts at p on weeks 2 and 3. A course of the same length starting at
// p - 1 would still run into it, while one starting at p + 2 begins after its end. The tables keep
// this detail week by week, even though other places remain free on all four weeks.
TEST_F(EvaluationPlacementTest, TablesDuPlacementManuel) {
  const int32_t p = B.PlaceGrille(1, 4);
  CoursProf(E::Pose, p, SemainesDeA(2, 3));
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 4));
  std::unique_ptr<TEvaluationCours> evaluation;
  TDiagnostics diagnostics(*B, uint32_t(B->ParametresTemps()->GetNbPlacesSemaine()));
  TValPlaces valeurs(B->ParametresTemps()->GetNbPlacesSemaine());
  const TypeEvaluationCours r = Evaluer(cours, SemainesDeA(1, 4), true, true, evaluation, &diagnostics, &valeurs);
  EXPECT_TRUE(r.PlacePossibleToutesSemaines);
  // The teacher's other course refuses weeks 2 and 3 at its place and the place before it.
  EXPECT_EQ(valeurs.DomaineImpossible(p), SemainesDeA(2, 3));
  EXPECT_EQ(valeurs.DomaineImpossible(p - 1), SemainesDeA(2, 3));
  EXPECT_TRUE(valeurs.DomaineImpossible(p + 2).EstVide());
  EXPECT_EQ(diagnostics.CumulDiagnosticsRessources().DomaineCause(p, TypeDiagnostic::DOccupe), SemainesDeA(2, 3));
  EXPECT_FALSE(valeurs.Place(p)->PlacePossible);
  EXPECT_TRUE(valeurs.Place(p + 2)->PlacePossible);
}

TEST_F(EvaluationPlacementTest, LesValeursDesPlacesSontCellesDeLaRecherche) {
  // The teacher's other courses make the free runs of the days uneven, so
  // that the places carry different values; the screen's values with the
  // search (taken from the search) and without it (computed afresh) agree,
  // whatever coefficients the search ran under.
  CoursProf(E::Pose, B.PlaceGrille(1, 4), SemainesDeA(2, 3));
  CoursProf(E::Pose, B.PlaceGrille(1, 30), SemainesDeA(1, 4));
  CoursProf(E::Pose, B.PlaceGrille(3, 12), SemainesDeA(1, 2));
  const uint32_t cours = CoursProf(E::APoser, 0, SemainesDeA(1, 4));
  const int32_t places = B->ParametresTemps()->GetNbPlacesSemaine();
  using Valeurs = std::array<int32_t, 52>;
  auto valeurs = [&](bool AChercher) {
    std::unique_ptr<TEvaluationCours> evaluation;
    TDiagnostics diagnostics(*B, uint32_t(places));
    TValPlaces v(places);
    Evaluer(cours, SemainesDeA(1, 4), true, AChercher, evaluation, &diagnostics, &v);
    // Places without an entry keep their zeros, so both runs must also agree on which places have
    // one. The copy is unchecked: ValInt must not hold more than the 52 values of Valeurs.
    std::vector<Valeurs> resultat(std::size_t(places), Valeurs{});
    for (int32_t p = 0; p < places; ++p)
      if (const TypeValPlace* place = v.Place(p))
        std::copy(std::begin(place->ValInt), std::end(place->ValInt), resultat[std::size_t(p)].begin());
    return resultat;
  };
  const std::vector<Valeurs> attendues = valeurs(false);
  std::set<int32_t> differentes;
  for (const Valeurs& v : attendues) differentes.insert(v[0]);
  // Guards the comparison that follows: if the places all had the same value, the two ways of
  // computing would agree without proving anything.
  ASSERT_GT(differentes.size(), 3u);
  for (bool autresCoefficients : {false, true}) {
    SCOPED_TRACE(autresCoefficients);
    // These coefficients are engine state and not a parameter of the evaluation. The values shown
    // must not depend on them, so the second round changes them before searching again.
    if (autresCoefficients) EtatMoteurPlacement().DeclarerCoefs(7, 3, 11, 2);
    const std::vector<Valeurs> obtenues = valeurs(true);
    for (int32_t p = 0; p < places; ++p) ASSERT_EQ(obtenues[std::size_t(p)], attendues[std::size_t(p)]) << "place " << p;
  }
}

// The course has weeks 1 to 4 and the other one weeks 2 and 3, so at place p they overlap on 2 and
// 3 only. Imposing the other course leaves these weeks unchanged and turns the symptom into its
// locked form. The set starts with an unrelated symptom to show that a call on an ordinary course
// replaces its content instead of adding to it.
TEST_F(EvaluationPlacementTest, DomaineDeSuperposition) {
  const int32_t p = B.PlaceGrille(1, 4);
  const uint32_t autre = CoursProf(E::Pose, p, SemainesDeA(2, 3));
  const uint32_t cours = CoursProf(E::Pose, B.PlaceGrille(1, 20), SemainesDeA(1, 4));
  TypeSymptomes symptomes{TypeSymptome::_DIndispoCours};
  EXPECT_TRUE(TEvaluationUtilitaire::GetDomaineDeSuperposition(*B, cours, B.PlaceGrille(1, 20), 0, symptomes).EstVide());
  EXPECT_TRUE(symptomes.EstVide());
  EXPECT_EQ(TEvaluationUtilitaire::GetDomaineDeSuperposition(*B, cours, p, 0, symptomes), SemainesDeA(2, 3));
  EXPECT_EQ(symptomes, TypeSymptomes{TypeSymptome::_DOccupe});
  TypeCours a = B->XiCours()->Lire(autre);
  a.Etat = E::Impose;
  B->XiCours()->ModifierArticle(autre, a);
  EXPECT_EQ(TEvaluationUtilitaire::GetDomaineDeSuperposition(*B, cours, p, 0, symptomes), SemainesDeA(2, 3));
  EXPECT_EQ(symptomes, TypeSymptomes{TypeSymptome::_DOccupeVerrouille});
  // A father or a missing course: nothing, the symptoms untouched.
  const uint32_t pere = B.Pere(SemainesDeA(1, 4));
  EXPECT_TRUE(TEvaluationUtilitaire::GetDomaineDeSuperposition(*B, pere, p, 0, symptomes).EstVide());
  EXPECT_TRUE(TEvaluationUtilitaire::GetDomaineDeSuperposition(*B, 999, p, 0, symptomes).EstVide());
  EXPECT_EQ(symptomes, TypeSymptomes{TypeSymptome::_DOccupeVerrouille});
}

// --- room protection ---

TEST(ProtectionSallesTest, SalleProtegeeSelonLUtilisateur) {
  // Two numberings meet here: 50, 100 and the like identify groups and users for the connection,
  // while g50 and u1 are the numbers of their copies in this base. Owners and granted rows use the
  // latter.
  test::TBasePlacementTest b;
  const uint32_t g50 = b.CopieGroupe(50, QStringLiteral("Secrétariat"));
  const uint32_t u1 = b.CopieUtilisateur(100, QStringLiteral("Propriétaire"));
  b.CopieUtilisateur(200, QStringLiteral("Administrateur"));
  b.CopieUtilisateur(400, QStringLiteral("Du groupe"));
  b.CopieUtilisateur(500, QStringLiteral("Personne"));
  // User 600 is known to the connection but gets no copy in the base, so no row can grant it
  // anything: the room must be protected against it.
  b.Gestion->Utilisateurs->Utilisateurs.insert(600);
  b.Gestion->Utilisateurs->Administrateurs.insert(200);
  b.Gestion->Utilisateurs->Affectations[400] = 50;
  auto proteger = [&](uint32_t ARessource) {
    TypeRessource r = b->XiRessource()->Lire(ARessource);
    r.Protection = TypeProtectionAcces::AccesProtege;
    r.Proprietaire = u1;
    b->XiRessource()->ModifierArticle(ARessource, r);
  };
  const uint32_t salle = b.Salle(QStringLiteral("B12"));
  proteger(salle);
  b.CreerDepuisDefauts(b->XiProtectionRessource(), [&](TypeProtectionRessource& p) {
    p.GenreRessource = TypeGenreRessource::Salle;
    p.NumeroRessource = salle;
    p.Administre = {TypeGenreAdministre::Grp, g50};
  });
  const uint32_t libre = b.Salle(QStringLiteral("B13"));
  const uint32_t prof = b.Professeur(QStringLiteral("Martin"));
  proteger(prof);
  struct Cas {
    const char* Nom;
    uint32_t Connecte;
    uint32_t Ressource;
    bool Protegee;
  };
  const Cas cas[] = {
      {"propriétaire", 100, salle, false},   {"administrateur", 200, salle, false},
      {"par son groupe", 400, salle, false}, {"sans droit", 500, salle, true},
      {"sans copie locale", 600, salle, true}, {"salle libre", 500, libre, false},
      {"ressource protégée qui n'est pas une salle", 500, prof, false},
      {"ressource absente", 500, 999, false},
  };
  // The current row of the resource table is placed on a known room, and each check must leave it
  // there. Callers may be in the middle of reading that table when they ask about a room.
  b->XiRessource()->GestionCourant()->Acceder(libre);
  for (const Cas& c : cas) {
    b.Gestion->UtilisateurConnecte = c.Connecte;
    EXPECT_EQ(SalleProtegeeContreUtilisateurCourant(*b, c.Ressource), c.Protegee) << c.Nom;
    EXPECT_EQ(b->XiRessource()->GestionCourant()->NumeroArticleCourant(), libre) << c.Nom;
  }
  // The rows of the room, and the row of an administre found by name.
  EXPECT_EQ(ListeAdministresProtectionRessource(*b, salle, TypeGenreAdministre::Grp), TCardinalDynArray{g50});
  EXPECT_TRUE(ListeAdministresProtectionRessource(*b, salle, TypeGenreAdministre::User).empty());
  EXPECT_TRUE(ListeAdministresProtectionRessource(*b, 999, TypeGenreAdministre::Grp).empty());
  const uint32_t rangee = b->XiProtectionRessource()->Index(0)->Premier(
      TypeProtectionRessource{0, TypeGenreRessource::Salle, salle, {TypeGenreAdministre::Grp, g50}}, 3);
  // 0 is the answer for no row. Without this check, the comparison that follows would also succeed
  // if neither search found anything.
  ASSERT_NE(rangee, 0u);
  EXPECT_EQ(ProtectionRessourcePourAdministre(*b, salle, {TypeGenreAdministre::Grp, g50}), rangee);
  // A group after the granted one in the index: no row of it.
  const uint32_t autreGroupe = b.CopieGroupe(51, QStringLiteral("Vacataires"));
  EXPECT_EQ(ProtectionRessourcePourAdministre(*b, salle, {TypeGenreAdministre::Grp, autreGroupe}), 0u);
  EXPECT_EQ(ProtectionRessourcePourAdministre(*b, salle, {TypeGenreAdministre::User, u1}), 0u);
  EXPECT_EQ(ProtectionRessourcePourAdministre(*b, libre, {TypeGenreAdministre::Grp, g50}), 0u);
  // A simulation protects the room as the real call does; a base that
  // grants every right by itself (the server's own auxiliary base) opens it.
  auto gestionnaire = NouveauDetenu<essai::TGestionnaireTransactionsEssai>(b.Base.get());
  Ptr<ITransactionBase> simulation;
  b->DebuterTransaction(true, simulation);
  b.Gestion->UtilisateurConnecte = 500;
  EXPECT_TRUE(SalleProtegeeContreUtilisateurCourant(*b, salle));
  simulation->Rollback();
  EXPECT_TRUE(SalleProtegeeContreUtilisateurCourant(*b, salle));
  // This switch is tested last because it opens the room even to user 500, whom the checks above
  // refuse; set earlier, it would hide their outcome.
  gestionnaire->FTousDroits = true;
  EXPECT_FALSE(SalleProtegeeContreUtilisateurCourant(*b, salle));
}

}  // namespace
}  // namespace ks
