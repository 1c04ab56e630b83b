// The groups' service: the composition check and its codes, a component
// added to and taken from a group with the group's courses and grading
// services following, the transfer that stays in place when the destination
// refuses. The course and grading services are test doubles that write
// down what they are asked.
#include "services/timetable/ServiceGroupe.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <initializer_list>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsNetBase.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/calendrier/Domaine.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/interfaces/ServiceKS_ServiceNotation.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/DomainesTest.h"
#include "model/testing/ServiceKS_Cours_Refus.h"
#include "model/testing/ServiceKS_ServiceNotation_Refus.h"
#include "model/testing/StockageEssai.h"
#include "services/testing/ServicesKSEssai.h"

namespace ks {
namespace service_groupe_test {
using G = TypeGenreRessource;
using test::Semaines;
using test::TStandServicesKS;

// The course service as the groups' service calls it: a resource added to
// (taken from) a course, the call written.
class TServiceCoursGroupeEssai : public TObjetInterfacable, public TRefusEssai<IServiceCours> {
  KS_CLASSE(TServiceCoursGroupeEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceCours)
 public:
  TServiceCoursGroupeEssai() : TObjetInterfacable(true) {}
  void AjouterRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine& ADomaine,
                        const TypeParametresDiagnostic&) override {
    Appels << QStringLiteral("AjouterRessource %1 %2 %3").arg(ANumeroCours).arg(ANumeroRessource).arg(ADomaine == Semaines({1, 2}));
  }
  void SoustraireRessource(uint32_t ANumeroCours, uint32_t ANumeroRessource, const TypeDomaine&, const TypeDomaine&,
                           bool ARemplacement) override {
    Appels << QStringLiteral("SoustraireRessource %1 %2 %3").arg(ANumeroCours).arg(ANumeroRessource).arg(ARemplacement);
  }
  QStringList Appels;
};

// The grading services' service as the groups' service calls it.
class TServiceNotationGroupeEssai : public TObjetInterfacable, public TRefusEssai<IServiceServiceNotation> {
  KS_CLASSE(TServiceNotationGroupeEssai, TObjetInterfacable)
  KS_INTERFACES(IServiceServiceNotation)
 public:
  TServiceNotationGroupeEssai() : TObjetInterfacable(true) {}
  Ptr<IResultat> AjouterRessources(std::span<const uint32_t> AServices, std::span<const uint32_t> ARessources,
                                   TypeOptionOperationTableau) override {
    Appels << QStringLiteral("AjouterRessources %1 %2").arg(AServices[0]).arg(ARessources[0]);
    return nullptr;
  }
  Ptr<IResultat> EnleverRessources(std::span<const uint32_t> AServices, std::span<const uint32_t> ARessources,
                                   TypeOptionOperationTableau) override {
    Appels << QStringLiteral("EnleverRessources %1 %2").arg(AServices[0]).arg(ARessources[0]);
    return nullptr;
  }
  QStringList Appels;
};

struct TStandGroupes {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0;
  Ptr<TServiceCoursGroupeEssai> Cours_ = Nouveau<TServiceCoursGroupeEssai>();
  Ptr<TServiceNotationGroupeEssai> Notation = Nouveau<TServiceNotationGroupeEssai>();

  TStandGroupes() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif,
                                            TypeEnsembleDroits::De({Droit::ModifierDiplome, Droit::ModifierTD}));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    essai::InstallerServiceEssai<IServiceCours>(*Stand.Proxies, Cours_.get());
    essai::InstallerServiceEssai<IServiceServiceNotation>(*Stand.Proxies, Notation.get());
    Stand.Journaliser(B.XiRelationRessources(), QStringLiteral("rel"));
  }
  TServiceGroupe& Service() { return *dynamic_cast<TServiceGroupe*>(Stand.Local<IServiceGroupe>().get()); }
  QString Appel(const std::function<void()>& AAppel) {
    return test::ClasseLevee([&] { Stand.AppelDistant(AAppel); });
  }
  uint32_t Ressource(G AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  void Composition(uint32_t ATout, uint32_t APartie) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessources(), [&](TypeRelationRessources& r) {
      r.GenreRessource1 = B.XiRessource()->Lire(ATout).Genre;
      r.NumeroRessource1 = ATout;
      r.GenreRessource2 = B.XiRessource()->Lire(APartie).Genre;
      r.NumeroRessource2 = APartie;
      r.EstVisualisable = true;
    });
  }
  // A TD of AClasse in a partition of its own.
  uint32_t TD(uint32_t AClasse, const QString& ANom) {
    const uint32_t partition = test::TBaseKSTest::CreerDepuisDefauts(B.XiPartition(), [&](TypePartition& p) {
      p.Nom = ANom;
      p.NumeroClasse = AClasse;
    });
    const uint32_t td = Ressource(G::TD, ANom);
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePartition(), [&](TypeRelationRessourcePartition& l) {
      l.NumeroRessource = td;
      l.NumeroPartition = partition;
    });
    Composition(AClasse, td);
    return td;
  }
  // A placed course of AParenté at APlace for the resources, weeks 1 and 2.
  uint32_t Cours(std::initializer_list<uint32_t> ARessources, int32_t APlace = 0,
                 TypeParenteCours AParente = TypeParenteCours::CoursSimple) {
    const uint32_t cours = test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = Maths;
      c.Etat = TypeEtatCours::Pose;
      c.Place = APlace;
      c.Duree = 2;
      c.DomaineCours = Semaines({1, 2});
      c.DomainePotentiel = Semaines({1, 2});
    });
    int32_t ordre = 0;
    for (const uint32_t r : ARessources)
      test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = cours;
        l.NumeroRessource = r;
        l.NumeroOrdre = ++ordre;
        l.DomaineRelation = Semaines({1, 2});
      });
    return cours;
  }
  uint32_t ServiceNotation(uint32_t ARessource) {
    const uint32_t service =
        test::TBaseKSTest::CreerDepuisDefauts(B.XiServiceNotation(), [&](TypeServiceNotation& s) { s.NumeroMatiere = Maths; });
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourceServiceNotation(),
                                          [&](TypeRelationRessourceServiceNotation& r) {
                                            r.NumeroServiceNotation = service;
                                            r.NumeroRessource = ARessource;
                                          });
    return service;
  }
  // A grading period for the resource.
  void Periode(uint32_t ARessource) {
    const uint32_t periode = test::TBaseKSTest::CreerDepuisDefauts(
        B.XiPeriodeNotation(), [&](TypePeriodeNotation& p) { p.Libelle = QStringLiteral("P%1").arg(ARessource); });
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationRessourcePeriodeNotation(),
                                          [&](TypeRelationRessourcePeriodeNotation& r) {
                                            r.NumeroRessource = ARessource;
                                            r.NumeroPeriodeNotation = periode;
                                          });
  }
  bool EstComposante(uint32_t AGroupe, uint32_t ARessource) {
    for (const uint32_t c : B.Requetes().Ressources->ListeComposantesDeRessource(AGroupe))
      if (c == ARessource) return true;
    return false;
  }
};

// The composition check, code by code, in its order.
TEST(ServiceGroupe, VerificationDeComposition) {
  TStandGroupes s;
  const uint32_t groupe = s.Ressource(G::Groupe, "G"), autreGroupe = s.Ressource(G::Groupe, "G2");
  const uint32_t prof = s.Ressource(G::Professeur, "P");
  const uint32_t classeA = s.Ressource(G::Classe, "A"), classeB = s.Ressource(G::Classe, "B");
  const uint32_t classeC = s.Ressource(G::Classe, "C"), classeD = s.Ressource(G::Classe, "D");
  const uint32_t tdA = s.TD(classeA, "TDA");
  s.Composition(groupe, classeA);
  // B's course and the group's meet at place 0 on the same weeks.
  s.Cours({classeB}, 0);
  s.Cours({groupe}, 1);
  // The other group is graded; D has no grading period.
  s.ServiceNotation(autreGroupe);
  struct Cas {
    const char* Quoi;
    uint32_t Composante;
    uint32_t Groupe;
    int32_t Code;
  };
  const Cas cas[] = {
      {"lui-même", groupe, groupe, 6},
      {"un enseignant", prof, groupe, 1},
      {"une classe dans une classe", classeB, classeC, 1},
      {"déjà composante", classeA, groupe, 2},
      {"TD d'une classe composante", tdA, groupe, 2},
      {"emplois du temps incompatibles", classeB, groupe, 3},
      {"groupe noté, classe sans période", classeD, autreGroupe, 5},
      {"possible", classeC, groupe, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    EXPECT_EQ(s.Service().VerifierAjoutComposante(c.Composante, c.Groupe), c.Code);
  }
  // The additions that follow: the kinds refused as a context, the others as a creation.
  const Ptr<IServiceGroupe> distant = s.Stand.Distant<IServiceGroupe>();
  EXPECT_EQ(test::ClasseLevee([&] { distant->AjouterComposante(prof, groupe); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(test::ClasseLevee([&] { distant->AjouterComposante(classeB, classeC); }), "TResultatBaseContexteIncorrect");
  EXPECT_EQ(test::ClasseLevee([&] { distant->AjouterComposante(classeB, groupe); }), "TResultatBaseCreationImpossible");
  EXPECT_EQ(test::ClasseLevee([&] { distant->SoustraireComposante(prof, groupe); }), "TResultatBaseContexteIncorrect");
  EXPECT_FALSE(s.EstComposante(groupe, classeB));
}

// Adding and removing a component: the group's simple and child courses
// take it on the group's weeks (a course that already has it on them asks
// nothing, a father is left), the grading services without assessments
// follow; removing undoes both. Through a client's proxy.
TEST(ServiceGroupe, AjoutEtRetraitDeComposante) {
  TStandGroupes s;
  const uint32_t groupe = s.Ressource(G::Groupe, "G"), classe = s.Ressource(G::Classe, "A");
  const uint32_t simple = s.Cours({groupe}, 0);
  const uint32_t dejaLa = s.Cours({groupe, classe}, 10);
  s.Cours({groupe}, 20, TypeParenteCours::CoursPere);
  const uint32_t fils = s.Cours({groupe}, 30, TypeParenteCours::CoursFils);
  const uint32_t service = s.ServiceNotation(groupe);
  s.Periode(classe);
  const Ptr<IServiceGroupe> distant = s.Stand.Distant<IServiceGroupe>();
  ASSERT_EQ(test::ClasseLevee([&] { distant->AjouterComposante(classe, groupe); }), "");
  EXPECT_TRUE(s.EstComposante(groupe, classe));
  EXPECT_EQ(s.Cours_->Appels, (QStringList{QStringLiteral("AjouterRessource %1 %2 1").arg(simple).arg(classe),
                                           QStringLiteral("AjouterRessource %1 %2 1").arg(fils).arg(classe)}));
  EXPECT_EQ(s.Notation->Appels, QStringList{QStringLiteral("AjouterRessources %1 %2").arg(service).arg(classe)});
  (void)dejaLa;

  s.Cours_->Appels.clear();
  s.Notation->Appels.clear();
  ASSERT_EQ(test::ClasseLevee([&] { distant->SoustraireComposante(classe, groupe); }), "");
  EXPECT_FALSE(s.EstComposante(groupe, classe));
  EXPECT_EQ(s.Cours_->Appels.size(), 3);  // the simple, the one it had and the child, not the father
  for (const QString& a : s.Cours_->Appels) EXPECT_TRUE(a.startsWith("SoustraireRessource")) << a.toStdString();
  EXPECT_EQ(s.Notation->Appels, QStringList{QStringLiteral("EnleverRessources %1 %2").arg(service).arg(classe)});
}

// A grading service with assessments keeps its publics: the group leaves it
// when a component that is not among them joins, and a component leaving
// the group stays in it. A service without assessments follows both ways.
TEST(ServiceGroupe, ServicesNotesEtComposition) {
  TStandGroupes s;
  const uint32_t groupe = s.Ressource(G::Groupe, "G"), classe = s.Ressource(G::Classe, "A");
  s.Periode(classe);
  const uint32_t libre = s.ServiceNotation(groupe), note = s.ServiceNotation(groupe);
  const uint32_t genre =
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiGenreNotation(), [](TypeGenreNotation& g) { g.Libelle = "Devoir"; });
  test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDevoir(), [&](TypeDevoir& d) {
    d.NumeroServiceNotation = note;
    d.NumeroGenreNotation = genre;
  });
  const Ptr<IServiceGroupe> distant = s.Stand.Distant<IServiceGroupe>();
  ASSERT_EQ(test::ClasseLevee([&] { distant->AjouterComposante(classe, groupe); }), "");
  EXPECT_EQ(s.Notation->Appels, (QStringList{QStringLiteral("AjouterRessources %1 %2").arg(libre).arg(classe),
                                             QStringLiteral("EnleverRessources %1 %2").arg(note).arg(groupe)}));
  s.Notation->Appels.clear();
  ASSERT_EQ(test::ClasseLevee([&] { distant->SoustraireComposante(classe, groupe); }), "");
  EXPECT_EQ(s.Notation->Appels, QStringList{QStringLiteral("EnleverRessources %1 %2").arg(libre).arg(classe)});
}

// A course of the group protected against the caller refuses the addition:
// no relation is left and the course service is not asked.
TEST(ServiceGroupe, CoursProtegeRefuseLAjout) {
  TStandGroupes s;
  const uint32_t groupe = s.Ressource(G::Groupe, "G"), classe = s.Ressource(G::Classe, "A");
  const uint32_t protege = s.Cours({groupe}, 10, TypeParenteCours::CoursFils);
  s.Cours({groupe}, 0);
  TypeCours ligne = s.B.XiCours()->Lire(protege);
  ligne.Protection = TypeProtectionAcces::AccesProtege;
  s.B.XiCours()->ModifierArticle(protege, ligne);
  s.Stand.Journal.clear();
  EXPECT_EQ(test::ClasseLevee([&] { s.Stand.Distant<IServiceGroupe>()->AjouterComposante(classe, groupe); }),
            "TResultatBaseCreationImpossible");
  EXPECT_FALSE(s.EstComposante(groupe, classe));
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  EXPECT_TRUE(s.Cours_->Appels.isEmpty()) << s.Cours_->Appels.join(' ').toStdString();
}

// A transfer whose destination refuses leaves the component in its origin.
TEST(ServiceGroupe, TransfertRefuseResteEnPlace) {
  TStandGroupes s;
  const uint32_t origine = s.Ressource(G::Groupe, "O"), destination = s.Ressource(G::Groupe, "D");
  const uint32_t classe = s.Ressource(G::Classe, "A"), autre = s.Ressource(G::Classe, "B");
  s.Composition(origine, classe);
  s.Composition(destination, classe);  // already there: the check refuses
  s.Composition(origine, autre);
  s.Stand.Journal.clear();
  EXPECT_EQ(s.Appel([&] { s.Service().TransfererComposante(origine, classe, destination); }),
            "TResultatBaseCreationImpossible");
  EXPECT_TRUE(s.EstComposante(origine, classe));
  EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  const uint32_t libre = s.Ressource(G::Groupe, "L");
  ASSERT_EQ(s.Appel([&] { s.Service().TransfererComposante(origine, autre, libre); }), "");
  EXPECT_FALSE(s.EstComposante(origine, autre));
  EXPECT_TRUE(s.EstComposante(libre, autre));
}

}  // namespace service_groupe_test
}  // namespace ks
