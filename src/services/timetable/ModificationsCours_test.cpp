// The property changes of courses: the weightings, typology and site by case
// (the second weighting following the first, site 0, a mobile course not
// placed changed whole, missing references, rights and protection, each
// refusal leaving the row as it was), the headcount and export status
// through a family, the grouping left by its last course, the duration
// growing upward, the subject of a mobile course not placed, and the
// roll-call obligation.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RegroupementCours.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace modifications_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using O = TypeOptionOperationTableau;

// A planning base with its services, a subject, three weightings, two
// typologies, a site, and a user (7) connected with the course
// modification right; the courses journalled as "cours".
struct TStandModifications {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, P1 = 0, P2 = 0, P3 = 0, T1 = 0, T2 = 0, Site = 0;

  TStandModifications() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    Stand.CopieUtilisateur(7);
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    for (uint32_t* p : {&P1, &P2, &P3})
      *p = test::TBaseKSTest::CreerDepuisDefauts(B.XiPonderation(), [&](TypePonderation& x) {
        x.Numerateur = 7 + (p == &P1 ? 1 : p == &P2 ? 2 : 3);
        x.Denominateur = 7;
      });
    for (uint32_t* t : {&T1, &T2})
      *t = test::TBaseKSTest::CreerDepuisDefauts(
          B.XiTypologieCours(), [&](TypeTypologieCours& x) { x.Nom = QStringLiteral("T%1").arg(t == &T1 ? 1 : 2); });
    Site = test::TBaseKSTest::CreerDepuisDefauts(B.XiSite(), [](TypeSite& x) { x.Nom = QStringLiteral("Nord"); });
    Stand.Journaliser(B.XiCours(), QStringLiteral("cours"));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  int32_t NonPlace() { return B.ParametresTemps()->GetNonPlace(); }
  // A simple course on weeks 1 to 10: fixed and placed at place 4, or
  // mobile (3 lessons among them) and not placed.
  uint32_t Cours(bool AMobile = false, TypeParenteCours AParente = TypeParenteCours::CoursSimple) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& k) {
      k.ParenteCours = AParente;
      k.NumeroMatiere = Maths;
      k.Duree = 4;
      k.CoursMobile = AMobile;
      k.Etat = AMobile ? E::APoser : E::Pose;
      k.Place = AMobile ? NonPlace() : 4;
      k.DomaineCours = AMobile ? TypeDomaine() : Semaines({1, -10});
      k.DomainePotentiel = Semaines({1, -10});
      k.NombreSemaines = AMobile ? 3 : 10;
      k.NumeroPonderationAvantApport = P1;
      k.NumeroPonderationApresApport = P1;
      k.NumeroPonderationT2 = P1;
      k.NumeroTypologie = T1;
    });
  }
  void Parente(uint32_t APere, uint32_t AFils) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = APere;
      p.NumeroCoursFils = AFils;
    });
  }
  TypeCours Lire(uint32_t ACours) { return B.XiCours()->Lire(ACours); }
};

// Every message of a bulk result and its descendants.
QString MessagesDe(const Ptr<IResultat>& AResultat) {
  QStringList m;
  if (AResultat) {
    m << AResultat->GetMessage();
    for (const Ptr<IResultat>& e : AResultat->GetTousLesResultats()) m << e->GetMessage();
  }
  return m.join('|');
}

// What AAppel raised, with the results it carries (a bulk result's per
// course), joined by "|"; empty when nothing was raised.
QString MessagesLeves(const std::function<void()>& AAppel) {
  try {
    AAppel();
  } catch (const EResultat& e) {
    QStringList m{e.ResultatPorte()->GetMessage()};
    for (const Ptr<IResultat>& r : e.ResultatPorte()->GetTousLesResultats()) m << r->GetMessage();
    return m.join('|');
  }
  return {};
}

// The weightings, typology and site by case: course X (weightings P1, P1,
// P1, typology T1, no site) changed over the treatment weeks; the fields
// after ("avant/apres/t2/typologie/site" as P1..P3, T1..T2, S or 0), and the
// message of the refusal when there is one (the row then as it was).
TEST(ModificationsCours, PonderationsTypologieSite) {
  using Appel = std::function<Ptr<IResultat>(TStandModifications&, uint32_t, TCardinalDynArray&)>;
  struct Cas {
    const char* Quoi;
    bool Mobile;
    std::function<void(TStandModifications&, TypeCours&)> Avant;
    Appel Faire;
    const char* Apres;
    const char* Refus;  // "" none
  };
  const TypeDomaine tout = cDomaineComplet;
  const Cas cas[] = {
      {"premiere ponderation egale a la seconde: les deux changent", false, nullptr,
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierPonderationAvantApportTableau(std::vector<uint32_t>{x}, s.P2, tout, d,
                                                                  O::OOT_ContinuerSiErreur);
       },
       "P2/P2/P1/T1/0", ""},
      {"premiere ponderation differente de la seconde: elle seule change", false,
       [](TStandModifications& s, TypeCours& k) { k.NumeroPonderationApresApport = s.P3; },
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierPonderationAvantApportTableau(std::vector<uint32_t>{x}, s.P2, tout, d,
                                                                  O::OOT_ContinuerSiErreur);
       },
       "P2/P3/P1/T1/0", ""},
      {"seconde ponderation", false, nullptr,
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierPonderationApresApportTableau(std::vector<uint32_t>{x}, s.P3, tout, d,
                                                                  O::OOT_ContinuerSiErreur);
       },
       "P1/P3/P1/T1/0", ""},
      {"ponderation T2", false, nullptr,
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierPonderationT2Tableau(std::vector<uint32_t>{x}, s.P2, tout, d,
                                                         O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P2/T1/0", ""},
      {"ponderation 0 refusee", false, nullptr,
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierPonderationT2Tableau(std::vector<uint32_t>{x}, 0, tout, d,
                                                         O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P1/T1/0", "?"},
      {"typologie", false, nullptr,
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierTypologieTableau(std::vector<uint32_t>{x}, s.T2, tout, d, O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P1/T2/0", ""},
      {"typologie d'un cours mobile non place sur une partie de ses semaines: tout le cours", true, nullptr,
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierTypologieTableau(std::vector<uint32_t>{x}, s.T2, Semaines({2, -3}), d,
                                                     O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P1/T2/0", ""},
      {"typologie hors des semaines du cours", false, nullptr,
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierTypologieTableau(std::vector<uint32_t>{x}, s.T2, Semaines({20, -30}), d,
                                                     O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P1/T1/0", "Modification impossible"},
      {"site", false, nullptr,
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierSiteTableau(std::vector<uint32_t>{x}, s.Site, tout, d, O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P1/T1/S", ""},
      {"site 0 enleve le site", false, [](TStandModifications& s, TypeCours& k) { k.NumeroSite = s.Site; },
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierSiteTableau(std::vector<uint32_t>{x}, 0, tout, d, O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P1/T1/0", ""},
      {"sans le droit de modifier", false,
       [](TStandModifications& s, TypeCours&) { s.Stand.Base.Gestion->Refuser(Droit::ModifierCours); },
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierTypologieTableau(std::vector<uint32_t>{x}, s.T2, tout, d, O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P1/T1/0", "Droits insuffisants"},
      {"un cours protege contre l'appelant", false,
       [](TStandModifications& s, TypeCours& k) {
         k.Protection = TypeProtectionAcces::AccesProtege;
         k.Proprietaire = s.Stand.CopieUtilisateur(30);
       },
       [&](TStandModifications& s, uint32_t x, TCardinalDynArray& d) {
         return s.Service().ModifierSiteTableau(std::vector<uint32_t>{x}, s.Site, tout, d, O::OOT_ContinuerSiErreur);
       },
       "P1/P1/P1/T1/0", "Droits insuffisants"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandModifications s;
    const uint32_t x = s.Cours(c.Mobile);
    if (c.Avant) {
      TypeCours k = s.Lire(x);
      c.Avant(s, k);
      s.B.XiCours()->ModifierArticle(x, k);
    }
    const TypeCours avant = s.Lire(x);
    s.Stand.Journal.clear();
    TCardinalDynArray dest;
    const Ptr<IResultat> r = c.Faire(s, x, dest);
    const TypeCours k = s.Lire(x);
    const auto p = [&](uint32_t n) {
      return n == s.P1 ? QStringLiteral("P1") : n == s.P2 ? QStringLiteral("P2") : QStringLiteral("P3");
    };
    EXPECT_EQ(QStringLiteral("%1/%2/%3/%4/%5")
                  .arg(p(k.NumeroPonderationAvantApport), p(k.NumeroPonderationApresApport), p(k.NumeroPonderationT2),
                       k.NumeroTypologie == s.T1 ? QStringLiteral("T1") : QStringLiteral("T2"),
                       k.NumeroSite == 0 ? QStringLiteral("0") : QStringLiteral("S")),
              QString::fromUtf8(c.Apres));
    EXPECT_EQ(dest, (TCardinalDynArray{x}));
    if (QString::fromUtf8(c.Refus).isEmpty()) {
      EXPECT_EQ(r, nullptr) << MessagesDe(r).toStdString();
      EXPECT_EQ(k.Place, avant.Place);
    } else {
      ASSERT_TRUE(r);
      EXPECT_TRUE(r->EstErreur());
      if (QString::fromUtf8(c.Refus) != "?")
        EXPECT_TRUE(MessagesDe(r).contains(QString::fromUtf8(c.Refus))) << MessagesDe(r).toStdString();
      EXPECT_EQ(s.Stand.Journal, QStringList());
    }
  }
}

// The headcount reaches a father's children and a child's father; the
// export status reaches a father's children and leaves a child alone (a
// success); a course whose potential weeks are all locked keeps its
// headcount.
TEST(ModificationsCours, EffectifEtStatutDansUneFamille) {
  TStandModifications s;
  const uint32_t pere = s.Cours(false, TypeParenteCours::CoursPere);
  const uint32_t f1 = s.Cours(false, TypeParenteCours::CoursFils);
  const uint32_t f2 = s.Cours(false, TypeParenteCours::CoursFils);
  s.Parente(pere, f1);
  s.Parente(pere, f2);
  const auto effectifs = [&] {
    return QStringLiteral("%1/%2/%3")
        .arg(s.Lire(pere).EffectifCours)
        .arg(s.Lire(f1).EffectifCours)
        .arg(s.Lire(f2).EffectifCours);
  };
  EXPECT_EQ(s.Service().ModifierEffectifTableau(std::vector<uint32_t>{pere}, 30, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(effectifs(), QStringLiteral("30/30/30"));
  EXPECT_EQ(s.Service().ModifierEffectifTableau(std::vector<uint32_t>{f1}, 12, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(effectifs(), QStringLiteral("12/12/30"));

  using V = TypeStatusExportationVelmara;
  EXPECT_EQ(s.Service().ModifierStatusExportVelmaraTableau(std::vector<uint32_t>{f2}, V::SPN_NonExporte,
                                                           O::OOT_AnnulerSiErreur),
            nullptr);
  EXPECT_EQ(s.Lire(f2).StatusExportationVelmara, V::SPN_ExporterNotation);
  EXPECT_EQ(s.Service().ModifierStatusExportVelmaraTableau(std::vector<uint32_t>{pere}, V::SPN_NonExporte,
                                                           O::OOT_AnnulerSiErreur),
            nullptr);
  for (const uint32_t c : {pere, f1, f2}) EXPECT_EQ(s.Lire(c).StatusExportationVelmara, V::SPN_NonExporte);
  EXPECT_EQ(MessageLeve([&] {
              s.Service().ModifierStatusExportVelmaraTableau(std::vector<uint32_t>{pere}, V(9), O::OOT_AnnulerSiErreur);
            }),
            QStringLiteral("Contexte d'appel incorrect"));

  const uint32_t x = s.Cours();
  s.Stand.Base.Temps()->FDomaineVerrouillage = Semaines({1, -10});
  EXPECT_TRUE(
      MessagesLeves([&] { s.Service().ModifierEffectifTableau(std::vector<uint32_t>{x}, 5, O::OOT_AnnulerSiErreur); })
          .contains(QStringLiteral("La modification demandée est inefficace sur le domaine")));
  EXPECT_EQ(s.Lire(x).EffectifCours, 0u);
}

// A father's memo: its children take it on the treatment weeks (a child
// wholly inside them whole, one outside refusing the father), then the
// father is made again from them. The children differ in duration, so
// that they stay apart.
TEST(ModificationsCours, LeMemoDUnPere) {
  struct Cas {
    const char* Quoi;
    TypeDomaine Traitement;
    const char* Memos;  // "father/child 1/child 2" after; the refusal leaves them as they were
    bool Refuse;
  };
  const Cas cas[] = {
      {"toutes les semaines", cDomaineComplet, "Nouveau/Nouveau/Nouveau", false},
      {"des semaines d'un seul fils", Semaines({11, -20}), "//", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandModifications s;
    const uint32_t pere = s.Cours(false, TypeParenteCours::CoursPere);
    const uint32_t f1 = s.Cours(false, TypeParenteCours::CoursFils);
    const uint32_t f2 = s.Cours(false, TypeParenteCours::CoursFils);
    TypeCours k = s.Lire(f2);
    k.Duree = 2;
    k.DomaineCours = k.DomainePotentiel = Semaines({11, -20});
    s.B.XiCours()->ModifierArticle(f2, k);
    k = s.Lire(pere);
    k.DomaineCours = k.DomainePotentiel = Semaines({1, -20});
    s.B.XiCours()->ModifierArticle(pere, k);
    s.Parente(pere, f1);
    s.Parente(pere, f2);
    TCardinalDynArray dest;
    const Ptr<IResultat> r = s.Service().ModifierMemoTableau(std::vector<uint32_t>{pere}, QStringLiteral("Nouveau"),
                                                             c.Traitement, dest, O::OOT_ContinuerSiErreur);
    EXPECT_EQ(r && r->EstErreur(), c.Refuse) << MessagesDe(r).toStdString();
    EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(s.Lire(pere).Memo, s.Lire(f1).Memo, s.Lire(f2).Memo),
              QString::fromLatin1(c.Memos));
    EXPECT_EQ(dest, TCardinalDynArray{pere});
    EXPECT_EQ(s.Lire(pere).DomainePotentiel, Semaines({1, -20}));
  }
}

// A grouping that its last course leaves is deleted; one another course
// still names stays.
TEST(ModificationsCours, RegroupementQuitte) {
  TStandModifications s;
  const uint32_t g1 =
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRegroupementCours(), [](TypeRegroupementCours& g) { g.Nom = "G1"; });
  const uint32_t g2 =
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRegroupementCours(), [](TypeRegroupementCours& g) { g.Nom = "G2"; });
  const uint32_t a = s.Cours(), b = s.Cours();
  for (const uint32_t c : {a, b}) {
    TypeCours k = s.Lire(c);
    k.NumeroRegroupement = g1;
    s.B.XiCours()->ModifierArticle(c, k);
  }
  EXPECT_EQ(s.Service().ModifierRegroupementTableau(std::vector<uint32_t>{a}, g2, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(s.Lire(a).NumeroRegroupement, g2);
  EXPECT_TRUE(s.B.XiRegroupementCours()->ArticleExiste(g1)) << "b still names it";
  EXPECT_EQ(s.Service().ModifierRegroupementTableau(std::vector<uint32_t>{b}, 0, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_EQ(s.Lire(b).NumeroRegroupement, 0u);
  EXPECT_FALSE(s.B.XiRegroupementCours()->ArticleExiste(g1));
  EXPECT_TRUE(s.B.XiRegroupementCours()->ArticleExiste(g2));
}

// The duration: growing upward moves a placed course's place by the
// difference; otherwise the place stays; 0 is refused.
TEST(ModificationsCours, Duree) {
  struct Cas {
    const char* Quoi;
    int32_t Duree;
    bool ParLeHaut;
    int32_t Place;  // after (the course is at 4, 4 places long)
    int32_t DureeApres;
    bool Refus;
  };
  const Cas cas[] = {
      {"par le haut, de 4 a 2: deux places plus tard", 2, true, 6, 2, false},
      {"par le bas, de 4 a 2: la place reste", 2, false, 4, 2, false},
      {"duree 0", 0, false, 4, 4, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandModifications s;
    const uint32_t x = s.Cours();
    TCardinalDynArray dest;
    const Ptr<IResultat> r = s.Service().ModifierDureeTableau(std::vector<uint32_t>{x}, c.Duree, c.ParLeHaut, false,
                                                              cDomaineComplet, dest, O::OOT_ContinuerSiErreur);
    EXPECT_EQ(r != nullptr, c.Refus) << MessagesDe(r).toStdString();
    EXPECT_EQ(s.Lire(x).Place, c.Place);
    EXPECT_EQ(s.Lire(x).Duree, c.DureeApres);
    EXPECT_EQ(dest, (TCardinalDynArray{x}));
  }
}

// The subject of a mobile course not placed changes whole; a missing
// subject is refused; the roll-call obligation is written on the course.
TEST(ModificationsCours, MatiereEtAppel) {
  TStandModifications s;
  const uint32_t x = s.Cours(true);
  const uint32_t physique =
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Physique"; });
  TCardinalDynArray dest;
  EXPECT_EQ(s.Service().ModifierMatiereTableau(std::vector<uint32_t>{x}, physique, Semaines({2}),
                                               TypeParametresDiagnostic{}, dest, O::OOT_ContinuerSiErreur),
            nullptr);
  EXPECT_EQ(s.Lire(x).NumeroMatiere, physique);
  EXPECT_EQ(dest, (TCardinalDynArray{x}));
  const Ptr<IResultat> r = s.Service().ModifierMatiereTableau(
      std::vector<uint32_t>{x}, 0, Semaines({2}), TypeParametresDiagnostic{}, dest, O::OOT_ContinuerSiErreur);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->EstErreur());
  EXPECT_EQ(s.Lire(x).NumeroMatiere, physique);
  EXPECT_TRUE(dest.empty()) << "a failed course is not reported";

  s.Service().ModifierAppelOblig(x, true);
  EXPECT_TRUE(s.Lire(x).AppelOblig);
  EXPECT_EQ(s.Service().ModifierAppelObligTableau(std::vector<uint32_t>{x}, false, O::OOT_AnnulerSiErreur), nullptr);
  EXPECT_FALSE(s.Lire(x).AppelOblig);
  s.Stand.Base.Gestion->Refuser(Droit::ModifierCours);
  EXPECT_EQ(MessageLeve([&] { s.Service().ModifierAppelOblig(x, true); }), QStringLiteral("Droits insuffisants"));
  EXPECT_FALSE(s.Lire(x).AppelOblig);
}

// The subject of a placed course asked over weeks 2 to 4 goes on the weeks
// it leaves free at the course's place: the course's class already has the
// subject's weekly maximum on week 3, so the course is split and only weeks
// 2 and 4 take it; with that maximum accepted weeks 2 to 4 do; asked on
// week 3 alone it is refused and nothing changes.
TEST(ModificationsCours, LaMatiereSurLesSemainesQuElleLaisseLibres) {
  struct Cas {
    const char* Quoi;
    bool MaximumAccepte;
    TypeDomaine Demande;
    TypeDomaine Physique;  // empty: refused
  };
  const Cas cas[] = {
      {"la semaine 3 passerait le maximum", false, Semaines({2, -4}), Semaines({2, 4})},
      {"le maximum accepte", true, Semaines({2, -4}), Semaines({2, -4})},
      {"aucune semaine libre: refuse", false, Semaines({3}), TypeDomaine()},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandModifications s;
    const uint32_t physique = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiMatiere(), [](TypeMatiere& m) {
      m.Libelle = "Physique";
      m.MaxHeuresHebdo = 4;
    });
    TypeRessource r;
    s.B.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    r.Nom = "6A";
    const uint32_t classe = s.B.XiRessource()->CreerArticle(r);
    const auto lier = [&](uint32_t ACours, const TypeDomaine& ASemaines) {
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = ACours;
        l.NumeroRessource = classe;
        l.NumeroOrdre = 1;
        l.DomaineRelation = ASemaines;
      });
    };
    const uint32_t x = s.Cours();
    lier(x, Semaines({1, -10}));
    // The class's four places of the subject on week 3, the next day.
    const uint32_t y = s.Cours();
    TypeCours k = s.Lire(y);
    k.NumeroMatiere = physique;
    k.Place = 30;
    k.DomaineCours = k.DomainePotentiel = Semaines({3});
    k.NombreSemaines = 1;
    s.B.XiCours()->ModifierArticle(y, k);
    lier(y, Semaines({3}));

    TypeParametresDiagnostic parametres;
    if (c.MaximumAccepte) parametres.FSymptomesAcceptes.Inclure(TypeSymptome::_DMaxHeureHebdoMatiere);
    TCardinalDynArray dest;
    const Ptr<IResultat> resultat = s.Service().ModifierMatiereTableau(std::vector<uint32_t>{x}, physique, c.Demande,
                                                                       parametres, dest, O::OOT_ContinuerSiErreur);
    // The weeks of x's courses (x, or its children once split) by subject.
    TypeDomaine enPhysique, enMaths;
    for (const uint32_t n : s.B.XiCours()->GetNumerosArticles()) {
      const TypeCours l = s.Lire(n);
      if (n == y || l.ParenteCours == TypeParenteCours::CoursPere) continue;
      TypeDomaine& semaines = l.NumeroMatiere == physique ? enPhysique : enMaths;
      semaines = semaines + l.DomaineCours;
    }
    EXPECT_EQ(enPhysique, c.Physique);
    EXPECT_EQ(enMaths, Semaines({1, -10}) - c.Physique);
    if (c.Physique.EstVide()) {
      ASSERT_TRUE(resultat);
      EXPECT_TRUE(resultat->EstErreur());
      EXPECT_EQ(s.Lire(x).ParenteCours, TypeParenteCours::CoursSimple);
    } else {
      EXPECT_EQ(resultat, nullptr) << MessagesDe(resultat).toStdString();
      ASSERT_EQ(dest.size(), 1u);
      EXPECT_EQ(s.Lire(dest[0]).DomaineCours, c.Physique);
    }
  }
}

}  // namespace modifications_cours_test
}  // namespace ks
