// The deletion of courses: who may delete which course (the deletion right
// that no forcing flag replaces, locked and protected courses, a period of
// locked weeks only) by case through the bulk method, locally and as a
// client's call, each refusal leaving the courses and the cancellations as
// they were; Supprimer's checks; the roll calls and booking requests of a
// deleted course through their own services.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "core/objects/Exception.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/Administre.h"
#include "model/tables/TableKS_AbsenceEleve.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_DemandeReservation.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace suppression_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using O = TypeOptionOperationTableau;

const QString cSuppression = QStringLiteral("Erreur(s) lors de la suppression d'un article");
const QString cDroits = QStringLiteral("Droits insuffisants");

// A planning base with its services, a subject, a cancellation reason, and
// a user (7) connected with the course modification right; the courses and
// the cancellations journalled as "cours" and "annul".
struct TStandSuppression {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Motif = 0;

  TStandSuppression() {
    Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, TypeEnsembleDroits::De({Droit::ModifierCours}));
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Motif = test::TBaseKSTest::CreerDepuisDefauts(B.XiMotifAnnulation(), [](TypeMotifAnnulation&) {});
    Stand.CopieUtilisateur(7);
    Stand.Journaliser(B.XiCours(), QStringLiteral("cours"));
    Stand.Journaliser(B.XiAnnulationCours(), QStringLiteral("annul"));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  uint32_t Cours(E AEtat, const TypeDomaine& ASemaines) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& k) {
      k.ParenteCours = TypeParenteCours::CoursSimple;
      k.NumeroMatiere = Maths;
      k.Duree = 2;
      k.Etat = AEtat;
      k.Place = AEtat == E::APoser ? B.ParametresTemps()->GetNonPlace() : 0;
      k.DomaineCours = ASemaines;
      k.DomainePotentiel = ASemaines;
      k.NombreSemaines = ASemaines.NombreSemaines();
    });
  }
};

// Every message of a result and of its descendants.
QStringList Messages(const Ptr<IResultat>& AResultat) {
  QStringList m;
  if (!AResultat) return m;
  m << AResultat->GetMessage();
  for (const Ptr<IResultat>& e : AResultat->GetTousLesResultats()) m << e->GetMessage();
  return m;
}

// Each case deletes course X (placed on weeks 1 to 10 unless said) over the
// treatment weeks, with history and the reason: the message the bulk result
// carries for it; nothing is left of the attempt (no course row written,
// no cancellation kept).
TEST(SuppressionCours, QuiSupprimeQuoi) {
  struct Cas {
    const char* Quoi;
    E Etat;
    bool DroitSupprimer;
    bool Forcer;
    bool Distant;
    TypeDomaine Traitement;
    TypeDomaine Verrouillees;
    bool Protege;
    const char* Message;  // a text one of the result's messages contains
  };
  const Cas cas[] = {
      {"sans le droit de supprimer", E::Pose, false, false, false, cDomaineComplet, {}, false, "Droits insuffisants"},
      {"forcer les droits ne remplace pas le droit",
       E::Pose,
       false,
       true,
       false,
       cDomaineComplet,
       {},
       false,
       "Droits insuffisants"},
      {"forcer les droits d'un client", E::Pose, false, true, true, cDomaineComplet, {}, false, "Droits insuffisants"},
      {"un cours impose, meme en forcant",
       E::Impose,
       true,
       true,
       true,
       cDomaineComplet,
       {},
       false,
       "Erreur(s) lors de la suppression d'un article"},
      {"un cours toujours pose",
       E::TjsPose,
       true,
       false,
       false,
       cDomaineComplet,
       {},
       false,
       "Erreur(s) lors de la suppression d'un article"},
      {"un cours protege contre l'appelant",
       E::Pose,
       true,
       false,
       false,
       cDomaineComplet,
       {},
       true,
       "Erreur(s) lors de la suppression d'un article"},
      {"seulement des semaines verrouillees", E::Pose, true, false, false, Semaines({5, -6}), Semaines({5, -6}), false,
       "Erreur(s) lors de la suppression d'un article"},
      {"rien a retirer d'un cours a poser",
       E::APoser,
       true,
       false,
       false,
       Semaines({20, -30}),
       {},
       false,
       "Erreur(s) lors de la suppression d'un article"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSuppression s;
    const uint32_t x = s.Cours(c.Etat, Semaines({1, -10}));
    if (c.Protege) {
      TypeCours k = s.B.XiCours()->Lire(x);
      k.Protection = TypeProtectionAcces::AccesProtege;
      k.Proprietaire = s.Stand.CopieUtilisateur(30);
      s.B.XiCours()->ModifierArticle(x, k);
    }
    if (c.DroitSupprimer) s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    s.Stand.Base.Temps()->FDomaineVerrouillage = c.Verrouillees;
    const TypeCours avant = s.B.XiCours()->Lire(x);
    s.Stand.Journal.clear();
    Ptr<IResultat> r;
    const auto appel = [&] {
      r = s.Service().SupprimerTableau(std::vector<uint32_t>{x}, c.Traitement, c.Forcer, true, true, s.Motif,
                                       O::OOT_ContinuerSiErreur);
    };
    if (c.Distant)
      s.Stand.AppelDistant(appel);
    else
      appel();
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->EstErreur());
    const QStringList messages = Messages(r);
    EXPECT_TRUE(messages.join('|').contains(QString::fromUtf8(c.Message))) << messages.join('|').toStdString();
    EXPECT_EQ(s.Stand.Journal, QStringList());
    EXPECT_EQ(s.B.XiCours()->Lire(x).Etat, avant.Etat);
    EXPECT_EQ(s.B.XiCours()->Lire(x).DomaineCours, avant.DomaineCours);
  }
}

// Whole deletions by case over a family (father F of children C1 on weeks
// 1 to 5 and C2 on weeks 6 to 10, C2 two places longer so that the two
// never merge) and a simple course S on weeks 1 to 10, each course with
// the teacher on its weeks: the courses left afterwards, and none of the
// deleted ones leaves a relation or a kinship row behind.
TEST(SuppressionCours, SuppressionsEntieres) {
  struct Cas {
    const char* Quoi;
    std::vector<int> Supprimes;  // 0 F, 1 C1, 2 C2, 3 S
    TypeDomaine Traitement;
    bool Distant;
    const char* Restent;  // "F C2 S" as in Supprimes; F marked "F(simple)" when it became simple
  };
  const Cas cas[] = {
      {"un cours simple sur toutes ses semaines", {3}, Semaines({1, -10}), false, "F C1 C2"},
      {"le meme par un client", {3}, cDomaineComplet, true, "F C1 C2"},
      {"un fils : le pere garde l'autre et devient simple", {1}, cDomaineComplet, false, "F(simple) S"},
      {"les deux fils : le pere part avec le dernier", {1, 2}, cDomaineComplet, false, "S"},
      {"le pere et ses fils", {0}, cDomaineComplet, false, "S"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSuppression s;
    s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    const uint32_t prof = test::TBaseKSTest::CreerDepuisDefauts(
        s.B.XiRessource(), [](TypeRessource& r) { r.Genre = TypeGenreRessource::Professeur; });
    const auto lier = [&](uint32_t ACours) {
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& l) {
        l.NumeroCours = ACours;
        l.NumeroRessource = prof;
        l.NumeroOrdre = 1;
        l.DomaineRelation = s.B.XiCours()->Lire(ACours).DomaineCours;
      });
    };
    const auto famille = [&](uint32_t ACours, TypeParenteCours AParente, int32_t ADuree) {
      TypeCours k = s.B.XiCours()->Lire(ACours);
      k.ParenteCours = AParente;
      k.Duree = ADuree;
      s.B.XiCours()->ModifierArticle(ACours, k);
    };
    const uint32_t f = s.Cours(E::Pose, Semaines({1, -10}));
    const uint32_t c1 = s.Cours(E::Pose, Semaines({1, -5}));
    const uint32_t c2 = s.Cours(E::Pose, Semaines({6, -10}));
    const uint32_t x = s.Cours(E::Pose, Semaines({1, -10}));
    famille(f, TypeParenteCours::CoursPere, 2);
    famille(c1, TypeParenteCours::CoursFils, 2);
    famille(c2, TypeParenteCours::CoursFils, 4);
    for (const uint32_t fils : {c1, c2})
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
        p.NumeroCoursPere = f;
        p.NumeroCoursFils = fils;
      });
    for (const uint32_t k : {c1, c2, x}) lier(k);
    s.Service().MAJRelationsCoursPourPere(f);
    const uint32_t numeros[] = {f, c1, c2, x};
    const char* const noms[] = {"F", "C1", "C2", "S"};
    std::vector<uint32_t> tableau;
    for (const int i : c.Supprimes) tableau.push_back(numeros[i]);

    Ptr<IResultat> r;
    const auto appel = [&] {
      r = s.Service().SupprimerTableau(tableau, c.Traitement, false, true, false, 0, O::OOT_AnnulerSiErreur);
    };
    if (c.Distant)
      s.Stand.AppelDistant(appel);
    else
      appel();
    EXPECT_TRUE(!r || !r->EstErreur()) << Messages(r).join('|').toStdString();
    QStringList restent;
    for (int i = 0; i < 4; ++i) {
      if (!s.B.XiCours()->ArticleExiste(numeros[i])) {
        EXPECT_TRUE(s.B.XiRelationCours()->IdentsParCours(numeros[i]).empty()) << noms[i];
        EXPECT_TRUE(s.B.XiRelationParenteCours()->IdentsParFils(numeros[i]).empty()) << noms[i];
        EXPECT_TRUE(s.B.XiRelationParenteCours()->IdentsParPere(numeros[i]).empty()) << noms[i];
        continue;
      }
      QString nom = QString::fromLatin1(noms[i]);
      if (i == 0 && s.B.XiCours()->Lire(f).ParenteCours == TypeParenteCours::CoursSimple) nom += "(simple)";
      restent << nom;
    }
    EXPECT_EQ(restent.join(' '), QString::fromLatin1(c.Restent));
  }
}

// Partial deletions by case over the family of SuppressionsEntieres (F of
// C1 on weeks 1 to 5 and C2 on weeks 6 to 10) and the simple course S on
// weeks 1 to 10, with history: each course deleted keeps its other weeks,
// its teacher's relation follows them, and a cancellation of the weeks it
// lost is recorded for the reason given.
TEST(SuppressionCours, SuppressionsPartielles) {
  struct Cas {
    const char* Quoi;
    int Supprime;  // 0 F, 1 C1, 3 S
    TypeDomaine Traitement;
    const char* Apres;        // "F:weeks C1:weeks C2:weeks S:weeks", each with its relation's weeks
    const char* Annulations;  // the weeks of each cancellation recorded
    bool FilsImposes = false;  // C1 and C2 imposed: nothing may be removed, the father refused
  };
  const Cas cas[] = {
      {"un cours simple sur deux semaines", 3, Semaines({5, -6}), "F:1-10 C1:1-5/1-5 C2:6-10/6-10 S:1-4,7-10/1-4,7-10",
       "5-6"},
      {"le pere: chaque fils perd les siennes", 0, Semaines({5, -6}),
       "F:1-4,7-10 C1:1-4/1-4 C2:7-10/7-10 S:1-10/1-10", "5 6"},
      {"un fils: le pere suit", 1, Semaines({4, -5}), "F:1-3,6-10 C1:1-3/1-3 C2:6-10/6-10 S:1-10/1-10", "4-5"},
      {"le pere de fils imposes: refuse, rien ne change", 0, Semaines({5, -6}),
       "F:1-10 C1:1-5/1-5 C2:6-10/6-10 S:1-10/1-10", "", true},
  };
  const auto semaines = [](const TypeDomaine& D) {
    QStringList l;
    for (int32_t w = 1; w <= 52; ++w) {
      if (!D.Contient(w)) continue;
      int32_t fin = w;
      while (fin < 52 && D.Contient(fin + 1)) ++fin;
      l << (fin == w ? QString::number(w) : QStringLiteral("%1-%2").arg(w).arg(fin));
      w = fin;
    }
    return l.join(',');
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSuppression s;
    s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    const uint32_t prof = test::TBaseKSTest::CreerDepuisDefauts(
        s.B.XiRessource(), [](TypeRessource& r) { r.Genre = TypeGenreRessource::Professeur; });
    const auto cours = [&](TypeParenteCours AParente, const TypeDomaine& ASemaines, int32_t ADuree) {
      const uint32_t k = s.Cours(E::Pose, ASemaines);
      TypeCours r = s.B.XiCours()->Lire(k);
      r.ParenteCours = AParente;
      r.Duree = ADuree;
      s.B.XiCours()->ModifierArticle(k, r);
      if (AParente != TypeParenteCours::CoursPere)
        test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& l) {
          l.NumeroCours = k;
          l.NumeroRessource = prof;
          l.NumeroOrdre = 1;
          l.DomaineRelation = ASemaines;
        });
      return k;
    };
    const uint32_t f = cours(TypeParenteCours::CoursPere, Semaines({1, -10}), 2);
    const uint32_t c1 = cours(TypeParenteCours::CoursFils, Semaines({1, -5}), 2);
    const uint32_t c2 = cours(TypeParenteCours::CoursFils, Semaines({6, -10}), 4);
    const uint32_t x = cours(TypeParenteCours::CoursSimple, Semaines({1, -10}), 2);
    if (c.FilsImposes)
      for (const uint32_t fils : {c1, c2}) {
        TypeCours r = s.B.XiCours()->Lire(fils);
        r.Etat = E::Impose;
        s.B.XiCours()->ModifierArticle(fils, r);
      }
    for (const uint32_t fils : {c1, c2})
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
        p.NumeroCoursPere = f;
        p.NumeroCoursFils = fils;
      });
    const uint32_t numeros[] = {f, c1, c2, x};
    const Ptr<IResultat> r = s.Service().SupprimerTableau(std::vector<uint32_t>{numeros[c.Supprime]}, c.Traitement,
                                                          false, true, true, s.Motif, O::OOT_ContinuerSiErreur);
    if (c.FilsImposes) {
      ASSERT_TRUE(r);
      EXPECT_TRUE(Messages(r).join('|').contains(cSuppression)) << Messages(r).join('|').toStdString();
    } else {
      EXPECT_TRUE(!r || !r->EstErreur()) << Messages(r).join('|').toStdString();
    }
    const char* const noms[] = {"F", "C1", "C2", "S"};
    QStringList apres;
    for (int i = 0; i < 4; ++i) {
      ASSERT_TRUE(s.B.XiCours()->ArticleExiste(numeros[i])) << noms[i];
      QString t = QStringLiteral("%1:%2").arg(noms[i], semaines(s.B.XiCours()->Lire(numeros[i]).DomaineCours));
      if (i > 0)
        for (const uint32_t l : s.B.XiRelationCours()->IdentsParCours(numeros[i]))
          t += QLatin1Char('/') + semaines(s.B.XiRelationCours()->Lire(l).DomaineRelation);
      apres << t;
    }
    EXPECT_EQ(apres.join(' '), QString::fromLatin1(c.Apres));
    QStringList annulations;
    for (const uint32_t n : s.B.XiAnnulationCours()->Numeros()) {
      const TypeAnnulationCours a = s.B.XiAnnulationCours()->Lire(n);
      EXPECT_EQ(a.NumeroMotifAnnulation, s.Motif);
      annulations << semaines(a.DomaineAnnulation);
    }
    EXPECT_EQ(annulations.join(' '), QString::fromLatin1(c.Annulations));
  }
}

// A whole deletion with its history: the cancellation of the weeks asked is
// recorded for the reason given and keeps its record once the course is
// gone; without the history none is made.
TEST(SuppressionCours, AvecHistorique) {
  for (const bool historique : {true, false}) {
    SCOPED_TRACE(historique);
    TStandSuppression s;
    s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    const uint32_t x = s.Cours(E::Pose, Semaines({1, -10}));
    const Ptr<IResultat> r = s.Service().SupprimerTableau(std::vector<uint32_t>{x}, Semaines({1, -10}), false, true,
                                                          historique, s.Motif, O::OOT_ContinuerSiErreur);
    EXPECT_TRUE(!r || !r->EstErreur()) << Messages(r).join('|').toStdString();
    EXPECT_FALSE(s.B.XiCours()->ArticleExiste(x));
    const qsizetype annulations = s.B.XiAnnulationCours()->NombreArticles();
    ASSERT_EQ(annulations, historique ? 1 : 0);
    if (historique) {
      uint32_t a = 0;
      for (const uint32_t n : s.B.XiAnnulationCours()->Numeros()) a = n;
      const TypeAnnulationCours annulation = s.B.XiAnnulationCours()->Lire(a);
      EXPECT_EQ(annulation.NumeroMotifAnnulation, s.Motif);
      EXPECT_EQ(annulation.DomaineAnnulation, Semaines({1, -10}));
      EXPECT_EQ(annulation.NumeroCours, 0u);
    }
  }
}

// Under the all-or-nothing option the first refusal raises and the courses
// before it keep their rows; weeks outside the year or an option outside
// the three are refused before anything.
TEST(SuppressionCours, OptionsEtEntrees) {
  TStandSuppression s;
  s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
  const uint32_t a = s.Cours(E::Impose, Semaines({1, -10}));
  s.Stand.Journal.clear();
  EXPECT_EQ(MessageLeve([&] {
              s.Service().SupprimerTableau(std::vector<uint32_t>{a}, cDomaineComplet, false, true, false, 0,
                                           O::OOT_AnnulerSiErreur);
            }).isEmpty(),
            false);
  TypeDomaine horsAnnee;
  horsAnnee.FValeur = int64_t(1) << 62;
  EXPECT_EQ(MessageLeve([&] {
              s.Service().SupprimerTableau(std::vector<uint32_t>{a}, horsAnnee, false, true, false, 0,
                                           O::OOT_ContinuerSiErreur);
            }),
            QStringLiteral("Contexte d'appel incorrect"));
  EXPECT_EQ(MessageLeve([&] {
              s.Service().SupprimerTableau(std::vector<uint32_t>{a}, cDomaineComplet, false, true, false, 0,
                                           TypeOptionOperationTableau(7));
            }),
            QStringLiteral("Contexte d'appel incorrect"));
  EXPECT_EQ(s.Stand.Journal, QStringList());
}

// Supprimer asks what any deletion asks: the deletion right, a course
// neither protected against the caller nor locked; then the course goes
// with its rows, and its family stays whole.
TEST(SuppressionCours, SupprimerUnCours) {
  struct Cas {
    const char* Quoi;
    E Etat;
    bool Droit;
    const char* Leve;  // a text the message contains; empty: deleted
  };
  const Cas cas[] = {
      {"sans le droit", E::Pose, false, "Droits insuffisants"},
      {"un cours impose", E::Impose, true, "Erreur(s) lors de la suppression d'un article"},
      {"un cours toujours pose", E::TjsPose, true, "Erreur(s) lors de la suppression d'un article"},
      {"un cours pose", E::Pose, true, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandSuppression s;
    if (c.Droit) s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    const uint32_t x = s.Cours(c.Etat, Semaines({1, -10}));
    s.Stand.Journal.clear();
    const QString leve = MessageLeve([&] { s.Service().Supprimer(x); });
    EXPECT_TRUE(leve.contains(QString::fromUtf8(c.Leve))) << leve.toStdString();
    EXPECT_EQ(s.B.XiCours()->ArticleExiste(x), *c.Leve != 0);
    if (*c.Leve) EXPECT_EQ(s.Stand.Journal, QStringList());
  }

  // A father goes with its children; a locked child keeps the whole family.
  // The last child of a father takes it along.
  for (const E etatFils : {E::Pose, E::Impose}) {
    SCOPED_TRACE(int(etatFils));
    TStandSuppression s;
    s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    const uint32_t pere = s.Cours(E::Pose, Semaines({1, -10}));
    const uint32_t fils = s.Cours(etatFils, Semaines({1, -10}));
    TypeCours k = s.B.XiCours()->Lire(pere);
    k.ParenteCours = TypeParenteCours::CoursPere;
    s.B.XiCours()->ModifierArticle(pere, k);
    k = s.B.XiCours()->Lire(fils);
    k.ParenteCours = TypeParenteCours::CoursFils;
    s.B.XiCours()->ModifierArticle(fils, k);
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = pere;
      p.NumeroCoursFils = fils;
    });
    const bool libre = etatFils == E::Pose;
    EXPECT_EQ(MessageLeve([&] { s.Service().Supprimer(pere); }).isEmpty(), libre);
    EXPECT_EQ(s.B.XiCours()->ArticleExiste(pere), !libre);
    EXPECT_EQ(s.B.XiCours()->ArticleExiste(fils), !libre);
    if (libre) continue;
    k = s.B.XiCours()->Lire(fils);
    k.Etat = E::Pose;
    s.B.XiCours()->ModifierArticle(fils, k);
    EXPECT_EQ(MessageLeve([&] { s.Service().Supprimer(fils); }), QString());
    EXPECT_FALSE(s.B.XiCours()->ArticleExiste(fils));
    EXPECT_FALSE(s.B.XiCours()->ArticleExiste(pere));
  }
}

// A placed course with two roll calls and two waiting booking requests
// (each with a recipient) deleted whole by a user who deletes courses but
// administers nothing: the roll calls go through their service, the
// requests are refused through theirs (forced by the deletion) with their
// history written and the deleting user as who answered. When the requests'
// service refuses one (a request answered already that still names the
// course), the whole deletion goes back: the course, its roll calls and the
// other request as they were.
TEST(SuppressionCours, AppelsEtDemandesParLeursServices) {
  for (const bool refus : {false, true}) {
    SCOPED_TRACE(refus ? "une demande refusee par son service" : "deux demandes en attente");
    TStandSuppression s;
    s.Stand.Base.Gestion->Accorder(Droit::SupprimerCours);
    const uint32_t moi = s.B.XiCopieUtilisateur()->GetNumerosArticles().front();
    const uint32_t prof = test::TBaseKSTest::CreerDepuisDefauts(
        s.B.XiRessource(), [](TypeRessource& r) { r.Genre = TypeGenreRessource::Professeur; });
    const uint32_t x = s.Cours(E::Pose, Semaines({1, -10}));
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = x;
      l.NumeroRessource = prof;
      l.NumeroOrdre = 1;
      l.DomaineRelation = Semaines({1, -10});
    });
    std::vector<uint32_t> appels, demandes;
    for (const uint32_t semaine : {2u, 3u})
      appels.push_back(test::TBaseKSTest::CreerDepuisDefauts(s.B.XiAppel(), [&](TypeAppel& a) {
        a.NumeroCours = x;
        a.Semaine = semaine;
      }));
    for (int i = 0; i < 2; ++i) {
      const uint32_t d = test::TBaseKSTest::CreerDepuisDefauts(s.B.XiDemandeReservation(), [&](TypeDemandeReservation& r) {
        r.GenreDemandeur = TypeDemandeurDemandeReservation::ddrProfesseur;
        r.NumeroDemandeur = prof;
        r.NumeroCours = x;
        r.DomaineDemande = Semaines({1, -10});
        if (refus && i == 1) r.EtatDemande = TypeEtatDemandeReservation::tdrDemandeValidee;
      });
      test::TBaseKSTest::CreerDepuisDefauts(s.B.XiRelationDemandeReservationDestinataire(),
                                            [&](TypeRelationDemandeReservationDestinataire& r) {
                                              r.NumeroDemandeReservation = d;
                                              r.Destinataire = TypeAdministre{TypeGenreAdministre::User, moi};
                                            });
      demandes.push_back(d);
    }
    Ptr<IResultat> r;
    s.Stand.AppelDistant([&] {
      r = s.Service().SupprimerTableau(std::vector<uint32_t>{x}, cDomaineComplet, false, true, false, 0,
                                       O::OOT_ContinuerSiErreur);
    });
    TXiDemandeReservation& table = *s.B.XiDemandeReservation();
    if (refus) {
      ASSERT_TRUE(r && r->EstErreur());
      EXPECT_TRUE(Messages(r).contains(QStringLiteral("Suppression impossible"))) << Messages(r).join('|').toStdString();
      EXPECT_TRUE(s.B.XiCours()->ArticleExiste(x));
      for (const uint32_t a : appels) EXPECT_TRUE(s.B.XiAppel()->ArticleExiste(a));
      EXPECT_EQ(table.Lire(demandes[0]).EtatDemande, TypeEtatDemandeReservation::tdrDemandeAttente);
      EXPECT_EQ(table.Lire(demandes[0]).NumeroCours, x);
      EXPECT_EQ(s.B.XiDemandeReservationHistoriqueCours()->NumeroParDemande(demandes[0]), 0u);
      EXPECT_EQ(s.B.XiRelationCours()->IdentsParCours(x).size(), 1u);
      continue;
    }
    EXPECT_TRUE(!r || !r->EstErreur()) << Messages(r).join('|').toStdString();
    EXPECT_FALSE(s.B.XiCours()->ArticleExiste(x));
    for (const uint32_t a : appels) EXPECT_FALSE(s.B.XiAppel()->ArticleExiste(a));
    for (const uint32_t d : demandes) {
      const TypeDemandeReservation lue = table.Lire(d);
      EXPECT_EQ(lue.EtatDemande, TypeEtatDemandeReservation::tdrDemandeRefusee);
      EXPECT_EQ(lue.NumeroCours, 0u);
      EXPECT_EQ(lue.GenreTraiterPar, TypeDemandeurDemandeReservation::ddrUtilisateur);
      EXPECT_EQ(lue.TraiteePar, moi);
      EXPECT_NE(double(lue.DateReponse), 0.0);
      const uint32_t historique = s.B.XiDemandeReservationHistoriqueCours()->NumeroParDemande(d);
      ASSERT_NE(historique, 0u);
      EXPECT_EQ(s.B.XiDemandeReservationHistoriqueCours()->Lire(historique).NumeroMatiere, s.Maths);
      // Its recipients stay with it: the request is answered, not deleted.
      EXPECT_EQ(s.B.XiRelationDemandeReservationDestinataire()
                    ->IdentsParDemandeEtGenres(d, TypeGenresAdministre{TypeGenreAdministre::Grp, TypeGenreAdministre::User})
                    .size(),
                1u);
    }
  }
}

}  // namespace suppression_cours_test
}  // namespace ks
