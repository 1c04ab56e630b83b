// The orals' service: an oral made on a placed course (locked through the
// course service), its students ranked by name or drawn at random, drawn
// again, the courses unfit for an oral, the course made for an oral, the
// publication and the leaving student.
#include "services/grading/ServiceOral.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <set>

#include "core/objects/Exception.h"
#include "model/interfaces/ServiceKS_Oral.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Oral.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourceEleve.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseRequetesTest.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_oral_test {
using O = TypeOptionOperationTableau;
using R = TypeRepartitionOral;
using test::SemainesRequetes;

struct TStandOraux {
  test::TStandServicesKSSur<test::TBaseRequetesTest> Stand{TypeVersion{12, 0, 2, 0}};
  test::TBaseRequetesTest& T = Stand.Base;
  TBaseXiKS& B = *Stand.Base;
  Ptr<IServiceOral> Service = Stand.Local<IServiceOral>();
  IServiceOral& S() { return *Service; }
  uint32_t Classe = 0, Matiere = 0, Cours = 0;
  TCardinalDynArray Eleves;

  TStandOraux() {
    Accorder();
    Classe = T.Ressource(TypeGenreRessource::Classe, "C1");
    Matiere = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Anglais"; });
    Cours = CoursDe(Classe, SemainesRequetes({3}));
    for (const char* nom : {"Martin", "alice", "Bernard", "zoé"}) {
      Eleves.push_back(T.Eleve(nom));
      T.Inscrire(Eleves.back(), Classe);
    }
  }
  void Accorder() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif,
                                           TypeEnsembleDroits::De({Droit::ModifierCours, Droit::CreerCours}));
  }
  // A course of the subject placed (Pose) for 4 places in the weeks, given to the resource.
  uint32_t CoursDe(uint32_t ARessource, const TypeDomaine& ASemaines) {
    const uint32_t c = T.CoursPose(T.Place(1), 4, ASemaines);
    TypeCours cours = B.XiCours()->Lire(c);
    cours.NumeroMatiere = Matiere;
    B.XiCours()->ModifierArticle(c, cours);
    T.Lier(c, ARessource, ASemaines);
    return c;
  }
  uint32_t Creer(uint32_t ACours, R ARepartition = R::ro_alphabetique) {
    TCardinalDynArray crees;
    const uint32_t un[] = {ACours};
    Stand.AppelDistant([&] { S().CreerAvecCoursExistant(un, 20, ARepartition, crees); });
    return crees.size() == 1 ? crees.front() : 0;
  }
  // The oral's students by rank, by name.
  QString Ordre(uint32_t AOral) {
    std::vector<std::pair<int32_t, QString>> rangs;
    for (const uint32_t n : B.XiRelationOralEleve()->IdentsParOral(AOral)) {
      const TypeRelationOralEleve& r = B.XiRelationOralEleve()->Lire(n);
      rangs.emplace_back(r.NumeroOrdreOral, B.XiEleve()->Lire(r.NumeroEleve).Nom);
    }
    std::sort(rangs.begin(), rangs.end());
    QStringList l;
    for (int32_t i = 0; i < int32_t(rangs.size()); ++i)
      l << (rangs[size_t(i)].first == i ? rangs[size_t(i)].second : QStringLiteral("?"));
    return l.join(' ');
  }
  // The class of the result AAppel raised, or "<class>: <message>" of another exception; empty when it went through.
  template <class F>
  QString Refus(F&& AAppel) {
    try {
      Stand.AppelDistant(AAppel);
    } catch (const EResultat& e) {
      Ptr<IResultat> r = e.ResultatPorte();
      while (r && r->NbResultats() > 0) r = r->GetResultats()[0];
      const TObject* objet = dynamic_cast<const TObject*>(r.get());
      return objet ? objet->ClassName() : r ? r->GetMessage() : QString();
    } catch (const Exception& e) {
      return e.ClassName() + QStringLiteral(": ") + e.Message();
    }
    return {};
  }
};

// An oral on a placed course locks the course and ranks its students by
// name (case ignored), the same on every generation; a course unfit for an
// oral (not placed, two weeks, an oral already) is refused and nothing is left.
TEST(ServiceOral, CreerAvecCoursExistantEtOrdreAlphabetique) {
  TStandOraux t;
  const uint32_t oral = t.Creer(t.Cours);
  ASSERT_NE(oral, 0u);
  const TypeOral o = t.B.XiOral()->Lire(oral);
  EXPECT_EQ(o.NumeroCours, t.Cours);
  EXPECT_EQ(o.DureeOralParEleve, 20);
  EXPECT_EQ(o.NumeroLettreType, 0u) << "no convocation template in the base";
  EXPECT_EQ(t.B.XiCours()->Lire(t.Cours).Etat, TypeEtatCours::Impose) << "locked through the course service";
  EXPECT_EQ(t.Ordre(oral), "alice Bernard Martin zoé");
  t.Stand.AppelDistant([&] { t.S().Generer(oral, 15, R::ro_alphabetique); });
  EXPECT_EQ(t.Ordre(oral), "alice Bernard Martin zoé");
  EXPECT_EQ(t.B.XiOral()->Lire(oral).DureeOralParEleve, 15);

  const uint32_t nonPose = t.T.Cours([&](TypeCours& c) { c.DomainePotentiel = SemainesRequetes({3}); });
  t.T.Lier(nonPose, t.Classe, SemainesRequetes({3}));
  const uint32_t deuxSemaines = t.CoursDe(t.Classe, SemainesRequetes({4, 5}));
  for (const uint32_t c : {nonPose, deuxSemaines, t.Cours}) {
    SCOPED_TRACE(c);
    const uint32_t un[] = {c};
    TCardinalDynArray crees{99};
    EXPECT_EQ(t.Refus([&] { t.S().CreerAvecCoursExistant(un, 20, R::ro_alphabetique, crees); }),
              "TResultatBaseContexteIncorrect");
    EXPECT_TRUE(crees.empty());
  }
  EXPECT_EQ(t.B.XiOral()->GetNumerosArticles().size(), 1u);
  EXPECT_EQ(t.B.XiCours()->Lire(deuxSemaines).Etat, TypeEtatCours::Pose) << "an unfit course is not locked";

  t.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::CreerCours}));
  const uint32_t autre = t.CoursDe(t.Classe, SemainesRequetes({6}));
  const uint32_t un[] = {autre};
  TCardinalDynArray crees;
  EXPECT_EQ(t.Refus([&] { t.S().CreerAvecCoursExistant(un, 20, R::ro_alphabetique, crees); }),
            "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(t.Refus([&] { t.S().Generer(oral, 20, R::ro_aleatoire); }), "TResultatBaseDroitsInsuffisants");
  EXPECT_EQ(t.Ordre(oral), "alice Bernard Martin zoé");
}

// The random order is a permutation of the course's students, repeated for
// the same seed and varying between draws; a course left without students
// leaves its oral without rows.
TEST(ServiceOral, OrdreAleatoireEtCoursSansEleve) {
  TStandOraux t;
  auto* service = dynamic_cast<TServiceOral*>(t.Service.get());
  ASSERT_NE(service, nullptr);
  service->FixerGraine(7);
  const uint32_t oral = t.Creer(t.Cours, R::ro_aleatoire);
  ASSERT_NE(oral, 0u);
  const QString premier = t.Ordre(oral);
  std::set<QString> ordres;
  for (int i = 0; i < 12; ++i) {
    t.Stand.AppelDistant([&] { t.S().Generer(oral, 20, R::ro_aleatoire); });
    QStringList noms = t.Ordre(oral).split(' ');
    ordres.insert(noms.join(' '));
    noms.sort(Qt::CaseInsensitive);
    EXPECT_EQ(noms.join(' '), "alice Bernard Martin zoé") << "each student once";
  }
  EXPECT_GE(ordres.size(), 3u) << "a new order on each draw";
  service->FixerGraine(7);
  const uint32_t un[] = {t.Cours};
  // The same seed draws the same first order on a new oral of a copy of the course.
  TStandOraux u;
  dynamic_cast<TServiceOral*>(u.Service.get())->FixerGraine(7);
  EXPECT_EQ(u.Ordre(u.Creer(u.Cours, R::ro_aleatoire)), premier);
  (void)un;

  for (const uint32_t n : t.B.XiRelationRessourceEleve()->GetNumerosArticles())
    t.B.XiRelationRessourceEleve()->SupprimerArticle(n);
  t.Stand.AppelDistant([&] { t.S().Generer(oral, 20, R::ro_alphabetique); });
  EXPECT_TRUE(t.B.XiRelationOralEleve()->IdentsParOral(oral).empty());
  EXPECT_TRUE(t.B.XiOral()->ArticleExiste(oral));
  EXPECT_TRUE(t.Refus([&] { t.S().Generer(oral + 40, 20, R::ro_alphabetique); }).contains("inexistant"));
}

// A course made for an oral: one week only (two are refused before anything
// is made), created, placed and locked through the course service.
TEST(ServiceOral, CreerSansCoursExistant) {
  TStandOraux t;
  const size_t cours = t.B.XiCours()->GetNumerosArticles().size();
  const uint32_t ressources[] = {t.Classe};
  uint32_t cree = 0;
  EXPECT_EQ(t.Refus([&] {
              t.S().CreerSansCoursExistant(t.Matiere, 2, t.T.Place(2), ressources, SemainesRequetes({7, 8}), false,
                                           false, false, 20, R::ro_alphabetique, 0, cree);
            }),
            "TResultatBaseContexteIncorrect");
  EXPECT_EQ(t.B.XiCours()->GetNumerosArticles().size(), cours);
  EXPECT_EQ(cree, 0u);
  t.Stand.AppelDistant([&] {
    t.S().CreerSansCoursExistant(t.Matiere, 2, t.T.Place(2), ressources, SemainesRequetes({7}), false, false, false,
                                 20, R::ro_alphabetique, 0, cree);
  });
  ASSERT_NE(cree, 0u);
  const TypeCours c = t.B.XiCours()->Lire(t.B.XiOral()->NumeroCoursDe(cree));
  EXPECT_EQ(c.Etat, TypeEtatCours::Impose);
  EXPECT_EQ(c.Place, t.T.Place(2));
  EXPECT_EQ(c.NumeroMatiere, t.Matiere);
  EXPECT_EQ(t.Ordre(cree), "alice Bernard Martin zoé");
}

// Publishing needs the subject published and every student passing within
// the course: a student outside the course refuses it; withdrawing skips
// the test. A letter template must exist (0 accepted).
TEST(ServiceOral, PublicationEtLettreType) {
  TStandOraux t;
  const uint32_t oral = t.Creer(t.Cours);
  const TCardinalDynArray un{oral};
  EXPECT_EQ(t.Refus([&] { t.S().ModifierPublication(un, true, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseModificationElementImpossible")
      << "subject not published";
  TypeMatiere m = t.B.XiMatiere()->Lire(t.Matiere);
  m.EstPublie = true;
  t.B.XiMatiere()->ModifierArticle(t.Matiere, m);
  // Four students of 20 minutes in a course of 4 places: the places must hold them.
  t.Stand.AppelDistant([&] { t.S().Generer(oral, 1, R::ro_alphabetique); });
  t.Stand.AppelDistant([&] { t.S().ModifierPublication(un, true, O::OOT_AnnulerSiErreur); });
  EXPECT_TRUE(bool(t.B.XiOral()->Lire(oral).EstPublie));
  const uint32_t dehors = t.T.Eleve("Dehors");
  test::TBaseKSTest::CreerDepuisDefauts(t.B.XiRelationOralEleve(), [&](TypeRelationOralEleve& r) {
    r.NumeroOral = oral;
    r.NumeroEleve = dehors;
    r.NumeroOrdreOral = 4;
  });
  t.Stand.AppelDistant([&] { t.S().ModifierPublication(un, false, O::OOT_AnnulerSiErreur); });
  EXPECT_FALSE(bool(t.B.XiOral()->Lire(oral).EstPublie));
  EXPECT_EQ(t.Refus([&] { t.S().ModifierPublication(un, true, O::OOT_AnnulerSiErreur); }),
            "TResultatBaseModificationElementImpossible")
      << "a student outside the course";
  EXPECT_FALSE(bool(t.B.XiOral()->Lire(oral).EstPublie));

  EXPECT_TRUE(t.Refus([&] { t.S().ModifierLettreType(oral, 77); }).contains("inexistant"));
  t.Stand.AppelDistant([&] { t.S().ModifierLettresTypesTableau(un, 0, O::OOT_AnnulerSiErreur); });
  EXPECT_EQ(t.B.XiOral()->Lire(oral).NumeroLettreType, 0u);
}

// A leaving student's rows go; an oral left without students goes with its
// last one (management by students off in this base).
TEST(ServiceOral, SupprimerRelationOralEleve) {
  TStandOraux t;
  const uint32_t oral = t.Creer(t.Cours);
  for (size_t i = 0; i + 1 < t.Eleves.size(); ++i) {
    t.Stand.AppelDistant([&] { t.S().SupprimerRelationOralEleve(t.Eleves[i]); });
    EXPECT_TRUE(t.B.XiOral()->ArticleExiste(oral));
  }
  const TCardinalDynArray reste = t.B.XiRelationOralEleve()->IdentsParOral(oral);
  ASSERT_EQ(reste.size(), 1u);
  EXPECT_EQ(t.B.XiRelationOralEleve()->Lire(reste[0]).NumeroEleve, t.Eleves.back());
  t.Stand.AppelDistant([&] { t.S().SupprimerRelationOralEleve(t.Eleves.back()); });
  EXPECT_FALSE(t.B.XiOral()->ArticleExiste(oral));
}

}  // namespace service_oral_test
}  // namespace ks
