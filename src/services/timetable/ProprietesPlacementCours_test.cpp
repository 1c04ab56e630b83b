// The placement properties of courses: the tests of a change (which
// mobilities a course may take, whether a change may be made) by case, the
// change of one course by case (weeks, mobility and fractionability after
// it, or its refusal leaving the row as it was), the effects on a father's
// children and their relations, the checks every change makes, the bulk
// methods, and the compaction reasons a family shares.
#include "services/timetable/ProprietesPlacementCours.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/DomainesTest.h"
#include "placement/cours/RequetesCoursRessources.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace proprietes_placement_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using F = TypeGenreFractionnement;
using M = TypeMobiliteCours;

const QString cEchecs = QStringLiteral("Erreur sur traitement comptabilisée dans les Echecs");

// A planning base with its services, a subject, two resources, and a user
// (7) connected with the course modification right; the courses and their
// relations journalled as "cours" and "rel".
struct TStandProprietes {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Prof = 0, Salle = 0, Moi = 0;

  explicit TStandProprietes(bool ADroit = true) {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, ADroit ? TypeEnsembleDroits::De({Droit::ModifierCours}) : TypeEnsembleDroits{});
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Prof = Ressource(TypeGenreRessource::Professeur, QStringLiteral("Prof"));
    Salle = Ressource(TypeGenreRessource::Salle, QStringLiteral("Salle"));
    Moi = Stand.CopieUtilisateur(7, Stand.CopieGroupe(1007));
    Stand.Journaliser(B.XiCours(), QStringLiteral("cours"));
    Stand.Journaliser(B.XiRelationCours(), QStringLiteral("rel"));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    B.XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return B.XiRessource()->CreerArticle(r);
  }
  // A course: placed (state Pose, place 0) or not (APoser), on its weeks.
  uint32_t Cours(TypeParenteCours AParente, bool AMobile, F AFractionnement, bool APlace, const TypeDomaine& ACours,
                 const TypeDomaine& APotentiel, int32_t ALecons) {
    const int32_t nonPlace = B.ParametresTemps()->GetNonPlace();
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = Maths;
      c.Duree = 2;
      c.CoursMobile = AMobile;
      c.Fractionnement = AFractionnement;
      c.Etat = APlace ? E::Pose : E::APoser;
      c.Place = APlace ? 0 : nonPlace;
      c.DomaineCours = ACours;
      c.DomainePotentiel = APotentiel;
      c.NombreSemaines = ALecons;
    });
  }
  void Parente(uint32_t APere, uint32_t AFils) {
    test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationParenteCours(), [&](TypeRelationParenteCours& p) {
      p.NumeroCoursPere = APere;
      p.NumeroCoursFils = AFils;
    });
  }
  uint32_t Relation(uint32_t ACours, uint32_t ARessource, const TypeDomaine& ASemaines) {
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiRelationCours(), [&](TypeRelationCours& l) {
      l.NumeroCours = ACours;
      l.NumeroRessource = ARessource;
      l.NumeroOrdre = 1;
      l.DomaineRelation = ASemaines;
    });
  }
  TypeCours Lire(uint32_t ACours) { return B.XiCours()->Lire(ACours); }
  // The course's relations as "resource:weeks" in index order (P teacher, S room).
  QString Relations(uint32_t ACours) {
    QStringList l;
    for (const uint32_t n : B.XiRelationCours()->IdentsParCours(ACours)) {
      const TypeRelationCours r = B.XiRelationCours()->Lire(n);
      l << QStringLiteral("%1%2:%3")
               .arg(r.NumeroRessource == Prof ? QStringLiteral("P") : QStringLiteral("S"))
               .arg(r.NumeroOrdre)
               .arg(TexteSemaines(r.DomaineRelation));
    }
    return l.join(' ');
  }
  static QString TexteSemaines(const TypeDomaine& D) {
    QStringList l;
    for (int32_t s = 1; s <= 52; ++s)
      if (D.Contient(s)) l << QString::number(s);
    return l.join(',');
  }
};

QString TexteMobilites(const TypeMobilitesCours& AMobilites) {
  QString t;
  if (AMobilites.Contient(M::Determine)) t += 'D';
  if (AMobilites.Contient(M::Mobile)) t += 'M';
  if (AMobilites.Contient(M::Cumulable)) t += 'C';
  return t;
}

// Which mobilities a course may take, and whether a change may be made,
// by case of course (a father's children placed on weeks that meet or not).
TEST(ProprietesPlacementCours, LesChangementsPermis) {
  struct Cas {
    const char* Quoi;
    TypeParenteCours Parente;
    bool Mobile;
    F Fractionnement;
    bool Place;
    TypeDomaine Cours, Potentiel;
    int32_t Lecons;
    std::vector<TypeDomaine> FilsPlaces;  // children placed on these weeks (a father)
    int32_t FilsNonPlaces;
    const char* Mobilites;
    const char* Permis;  // one char per (f, mobility) in order fD fM fC tD tM tC: '1' or '0'
  };
  const TypeDomaine un5 = Semaines({1, -5}), un10 = Semaines({1, -10});
  const Cas cas[] = {
      {"fixe non fractionnable", TypeParenteCours::CoursSimple, false, F::NonFractionnable, true, un5, un5, 5, {}, 0,
       "M", "010111"},
      {"fixe sans superposition", TypeParenteCours::CoursSimple, false, F::SansSuperposition, true, un5, un5, 5, {}, 0,
       "MC", "110011"},
      // A course's lessons fewer than its potential weeks may still become fixed on its first weeks.
      {"mobile non place, 3 sur 10", TypeParenteCours::CoursSimple, true, F::SansSuperposition, false, {}, un10, 3, {},
       0, "DC", "110101"},
      {"mobile, moins de semaines que de lecons", TypeParenteCours::CoursSimple, true, F::SansSuperposition, false, {},
       Semaines({1, 2}), 3, {}, 0, "C", "110101"},
      {"cumulable simple", TypeParenteCours::CoursSimple, true, F::Superposable, true, Semaines({1, -3}), un10, 3, {},
       0, "DM", "110110"},
      {"cumulable, fils places sur une meme semaine", TypeParenteCours::CoursPere, true, F::Superposable, true, un5,
       un10, 4, {Semaines({1, 2}), Semaines({2, 3})}, 0, "", "000000"},
      {"cumulable, fils places sur des semaines distinctes", TypeParenteCours::CoursPere, true, F::Superposable, true,
       un5, un10, 4, {Semaines({1, 2}), Semaines({3, 4})}, 0, "DM", "000110"},
      {"pere mobile non place, deux fils non places", TypeParenteCours::CoursPere, true, F::SansSuperposition, false, {},
       un10, 4, {}, 2, "C", "000101"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandProprietes s;
    const uint32_t cours = s.Cours(c.Parente, c.Mobile, c.Fractionnement, c.Place, c.Cours, c.Potentiel, c.Lecons);
    for (const TypeDomaine& d : c.FilsPlaces)
      s.Parente(cours, s.Cours(TypeParenteCours::CoursFils, c.Mobile, c.Fractionnement, true, d, c.Potentiel, 2));
    for (int32_t i = 0; i < c.FilsNonPlaces; ++i)
      s.Parente(cours, s.Cours(TypeParenteCours::CoursFils, c.Mobile, c.Fractionnement, false, {}, c.Potentiel, 2));
    EXPECT_EQ(TexteMobilites(MobilitesAutorisees(s.B, cours)), QString::fromLatin1(c.Mobilites));
    QString permis;
    for (const bool f : {false, true})
      for (const M m : {M::Determine, M::Mobile, M::Cumulable})
        permis += PeutModifierProprietesPlacement(s.B, cours, f, m) ? '1' : '0';
    EXPECT_EQ(permis, QString::fromLatin1(c.Permis));
  }
}

// One simple course changed: its mobility, fractionability and weeks
// afterwards, or the refusal (the row as it was).
TEST(ProprietesPlacementCours, UnCoursSimple) {
  struct Cas {
    const char* Quoi;
    bool Mobile;
    F Fractionnement;
    bool Place;
    TypeDomaine Cours, Potentiel;
    int32_t Lecons;
    bool DemandeFractionnable;
    M DemandeMobilite;
    QString Leve;  // empty: done
    // afterwards
    bool MobileApres;
    F FractionnementApres;
    TypeDomaine CoursApres, PotentielApres;
  };
  const TypeDomaine un5 = Semaines({1, -5}), un10 = Semaines({1, -10}), un3 = Semaines({1, -3});
  const Cas cas[] = {
      {"mobile non place rendu fixe", true, F::SansSuperposition, false, {}, un10, 3, true, M::Determine, {}, false,
       F::SansSuperposition, un3, un3},
      {"mobile place rendu fixe", true, F::NonFractionnable, true, Semaines({2, 4, 6}), un10, 3, false, M::Determine, {},
       false, F::NonFractionnable, Semaines({2, 4, 6}), Semaines({2, 4, 6})},
      {"fixe place rendu mobile", false, F::NonFractionnable, true, un5, un5, 5, false, M::Mobile, {}, true,
       F::NonFractionnable, un5, un5},
      {"fixe non place rendu mobile", false, F::NonFractionnable, false, un5, un5, 5, false, M::Mobile, {}, true,
       F::NonFractionnable, {}, un5},
      {"rendu fractionnable", false, F::NonFractionnable, true, un5, un5, 5, true, M::Determine, {}, false,
       F::SansSuperposition, un5, un5},
      {"rendu fractionnable et cumulable", false, F::NonFractionnable, false, un5, un5, 5, true, M::Cumulable, {}, true,
       F::Superposable, {}, un5},
      {"rendu non fractionnable et mobile", false, F::SansSuperposition, true, un5, un5, 5, false, M::Mobile, {}, true,
       F::NonFractionnable, un5, un5},
      {"rien ne change", false, F::NonFractionnable, true, un5, un5, 5, false, M::Determine, cEchecs, false,
       F::NonFractionnable, un5, un5},
      {"cumulable sans etre fractionnable", false, F::NonFractionnable, true, un5, un5, 5, false, M::Cumulable, cEchecs,
       false, F::NonFractionnable, un5, un5},
      {"plus de lecons que de semaines", true, F::SansSuperposition, false, {}, Semaines({1, 2}), 3, true,
       M::Determine, TResultatBaseModificationImpossible().GetMessage(), true, F::SansSuperposition, {},
       Semaines({1, 2})},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandProprietes s;
    const uint32_t cours =
        s.Cours(TypeParenteCours::CoursSimple, c.Mobile, c.Fractionnement, c.Place, c.Cours, c.Potentiel, c.Lecons);
    s.Stand.Journal.clear();
    EXPECT_EQ(MessageLeve([&] {
                s.Service().ModifierProprietesPlacementCours(cours, c.DemandeFractionnable, c.DemandeMobilite);
              }),
              c.Leve);
    const TypeCours apres = s.Lire(cours);
    EXPECT_EQ(bool(apres.CoursMobile), c.MobileApres);
    EXPECT_EQ(apres.Fractionnement, c.FractionnementApres);
    EXPECT_EQ(apres.DomaineCours, c.CoursApres) << TStandProprietes::TexteSemaines(apres.DomaineCours).toStdString();
    EXPECT_EQ(apres.DomainePotentiel, c.PotentielApres)
        << TStandProprietes::TexteSemaines(apres.DomainePotentiel).toStdString();
    EXPECT_EQ(apres.NombreSemaines, c.Lecons);
    if (!c.Leve.isEmpty()) EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// A fixed father placed on its two children's weeks made cumulable: the
// father and its children mobile and superposable, each child free on all
// the father's weeks and holding the relations of both; then asked fixed
// again, the compaction that would follow is not built: the call fails
// and the family stays as it was.
TEST(ProprietesPlacementCours, UnPereRenduCumulable) {
  TStandProprietes s;
  const TypeDomaine un6 = Semaines({1, -6}), un3 = Semaines({1, -3}), quatre6 = Semaines({4, -6});
  const uint32_t pere = s.Cours(TypeParenteCours::CoursPere, false, F::SansSuperposition, true, un6, un6, 6);
  const uint32_t a = s.Cours(TypeParenteCours::CoursFils, false, F::SansSuperposition, true, un3, un3, 3);
  const uint32_t b = s.Cours(TypeParenteCours::CoursFils, false, F::SansSuperposition, true, quatre6, quatre6, 3);
  s.Parente(pere, a);
  s.Parente(pere, b);
  s.Relation(a, s.Prof, un3);
  s.Relation(b, s.Prof, quatre6);
  s.Relation(b, s.Salle, Semaines({5}));

  EXPECT_EQ(MessageLeve([&] { s.Service().ModifierProprietesPlacementCours(pere, true, M::Cumulable); }), QString());
  const TypeCours p = s.Lire(pere);
  EXPECT_TRUE(p.CoursMobile);
  EXPECT_EQ(p.Fractionnement, F::Superposable);
  EXPECT_EQ(p.DomaineCours, un6);
  EXPECT_EQ(p.DomainePotentiel, un6);
  for (const uint32_t fils : {a, b}) {
    const TypeCours c = s.Lire(fils);
    EXPECT_TRUE(c.CoursMobile);
    EXPECT_EQ(c.Fractionnement, F::Superposable);
    EXPECT_EQ(c.DomainePotentiel, un6);
    EXPECT_EQ(c.Etat, E::Pose);
  }
  EXPECT_EQ(s.Lire(a).DomaineCours, un3);
  EXPECT_EQ(s.Lire(b).DomaineCours, quatre6);
  // Each child holds the relations of both, matched by resource and rank.
  EXPECT_EQ(s.Relations(a), QStringLiteral("P1:1,2,3,4,5,6 S1:5"));
  EXPECT_EQ(s.Relations(b), QStringLiteral("P1:1,2,3,4,5,6 S1:5"));

  // Fixed again: the superposition undone, the family compacted (the two
  // children now hold the same resources: one simple course is left).
  EXPECT_EQ(MessageLeve([&] { s.Service().ModifierProprietesPlacementCours(pere, true, M::Determine); }), QString());
  const TypeCours simple = s.Lire(pere);
  EXPECT_FALSE(simple.CoursMobile);
  EXPECT_EQ(simple.ParenteCours, TypeParenteCours::CoursSimple);
  EXPECT_EQ(simple.Fractionnement, F::SansSuperposition);
  EXPECT_EQ(simple.DomaineCours, un6);
  EXPECT_EQ(simple.NombreSemaines, 6);
  EXPECT_FALSE(s.B.XiCours()->ArticleExiste(a));
  EXPECT_FALSE(s.B.XiCours()->ArticleExiste(b));
}

// A mobile father (without superposition) made fixed: its children's
// potential weeks become their course weeks, their relations are cut to
// them, and the father's weeks are those its children take.
TEST(ProprietesPlacementCours, UnPereMobileRenduFixe) {
  TStandProprietes s;
  const TypeDomaine un10 = Semaines({1, -10}), un6 = Semaines({1, -6}), un3 = Semaines({1, -3}),
                    quatre6 = Semaines({4, -6});
  const uint32_t pere = s.Cours(TypeParenteCours::CoursPere, true, F::SansSuperposition, true, un6, un10, 6);
  const uint32_t a = s.Cours(TypeParenteCours::CoursFils, true, F::SansSuperposition, true, un3,
                             Semaines({1, -3, 7, -10}), 3);
  const uint32_t b = s.Cours(TypeParenteCours::CoursFils, true, F::SansSuperposition, true, quatre6,
                             Semaines({4, -10}), 3);
  s.Parente(pere, a);
  s.Parente(pere, b);
  s.Relation(a, s.Prof, un10);
  s.Relation(b, s.Prof, un10);

  EXPECT_EQ(MessageLeve([&] { s.Service().ModifierProprietesPlacementCours(pere, true, M::Determine); }), QString());
  const TypeCours p = s.Lire(pere);
  EXPECT_FALSE(p.CoursMobile);
  EXPECT_EQ(p.DomaineCours, un6);
  EXPECT_EQ(p.DomainePotentiel, un6);
  EXPECT_FALSE(s.Lire(a).CoursMobile);
  EXPECT_EQ(s.Lire(a).DomainePotentiel, un3);
  EXPECT_EQ(s.Lire(b).DomainePotentiel, quatre6);
  EXPECT_EQ(s.Relations(a), QStringLiteral("P1:1,2,3"));
  EXPECT_EQ(s.Relations(b), QStringLiteral("P1:4,5,6"));
  // Every course of the family carries the same compaction reasons.
  const TypeEnsembleCompactabilite raisons = s.Lire(pere).Compactabilite;
  EXPECT_EQ(s.Lire(a).Compactabilite, raisons);
  EXPECT_EQ(s.Lire(b).Compactabilite, raisons);

  // Fractionability asked as it is: refused by the one-property step.
  EXPECT_EQ(MessageLeve([&] { s.Service().ModifierFractionnabiliteCours(pere, true); }),
            TResultatBaseModificationImpossible().GetMessage());
}

// The checks every change makes, each leaving the course as it was: the
// right, the protection, a child, a mobility outside its enumeration. (The
// test base's time parameters lock no week.)
TEST(ProprietesPlacementCours, LesRefus) {
  struct Cas {
    const char* Quoi;
    bool Droit = true;
    bool Protege = false;
    bool Fils = false;
    M Mobilite = M::Mobile;
    QString Leve;
  };
  const Cas cas[] = {
      {"sans le droit", false, false, false, M::Mobile, QStringLiteral("Droits insuffisants")},
      {"protege contre l'utilisateur", true, true, false, M::Mobile, QStringLiteral("Droits insuffisants")},
      {"un fils", true, false, true, M::Mobile, cEchecs},
      {"mobilite hors enumeration", true, false, false, M(7), QStringLiteral("Contexte d'appel incorrect")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandProprietes s(c.Droit);
    const TypeDomaine un5 = Semaines({1, -5});
    const uint32_t cours = s.Cours(c.Fils ? TypeParenteCours::CoursFils : TypeParenteCours::CoursSimple, false,
                                   F::NonFractionnable, true, un5, un5, 5);
    if (c.Protege) {
      TypeCours r = s.Lire(cours);
      r.Protection = TypeProtectionAcces::AccesProtege;
      r.Proprietaire = s.Stand.CopieUtilisateur(8);
      s.B.XiCours()->ModifierArticle(cours, r);
    }
    s.Stand.Journal.clear();
    EXPECT_EQ(MessageLeve([&] { s.Service().ModifierProprietesPlacementCours(cours, false, c.Mobilite); }), c.Leve);
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
    // The bulk form refuses a mobility outside the enumeration before any course.
    if (c.Mobilite == M(7))
      EXPECT_EQ(MessageLeve([&] {
                  const uint32_t tableau[] = {cours};
                  s.Service().ModifierProprietesPlacementTableau(tableau, false, c.Mobilite,
                                                                 TypeOptionOperationTableau::OOT_ContinuerSiErreur);
                }),
                QStringLiteral("Contexte d'appel incorrect"));
  }
}

// The bulk methods: each course in its own transaction, a failure counted
// and the others changed; ModifierMobiliteTableau keeps each course's
// fractionability.
TEST(ProprietesPlacementCours, LesTableaux) {
  TStandProprietes s;
  const TypeDomaine un5 = Semaines({1, -5});
  const uint32_t fixe = s.Cours(TypeParenteCours::CoursSimple, false, F::SansSuperposition, true, un5, un5, 5);
  const uint32_t fils = s.Cours(TypeParenteCours::CoursFils, false, F::NonFractionnable, true, un5, un5, 5);
  const uint32_t deja = s.Cours(TypeParenteCours::CoursSimple, true, F::NonFractionnable, true, un5, un5, 5);
  const uint32_t tableau[] = {fixe, fils, deja, 999};
  Ptr<IResultat> r = s.Service().ModifierMobiliteTableau(tableau, true, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  Ptr<IResultatOperationTableau> t = Supports<IResultatOperationTableau>(r);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->NombreSucces(), 1);
  EXPECT_EQ(t->NumerosEnErreur(), (TCardinalDynArray{fils, deja, 999}));
  EXPECT_TRUE(s.Lire(fixe).CoursMobile);
  EXPECT_EQ(s.Lire(fixe).Fractionnement, F::SansSuperposition);
  EXPECT_FALSE(s.Lire(fils).CoursMobile);

  // All or nothing: the failure of the child undoes the first course's change.
  const uint32_t autre = s.Cours(TypeParenteCours::CoursSimple, false, F::NonFractionnable, true, un5, un5, 5);
  const uint32_t tableau2[] = {autre, fils};
  EXPECT_FALSE(MessageLeve([&] {
                 s.Service().ModifierProprietesPlacementTableau(tableau2, true, M::Determine,
                                                                TypeOptionOperationTableau::OOT_AnnulerSiErreur);
               }).isEmpty());
  EXPECT_EQ(s.Lire(autre).Fractionnement, F::NonFractionnable);
}

// The compaction reasons of a family: those of its children taken pair by
// pair, written in the father and every child; a simple course is left alone.
TEST(ProprietesPlacementCours, LaCompactabiliteDUneFamille) {
  TStandProprietes s;
  const TypeDomaine un3 = Semaines({1, -3}), quatre6 = Semaines({4, -6});
  const uint32_t pere =
      s.Cours(TypeParenteCours::CoursPere, false, F::SansSuperposition, true, un3 + quatre6, un3 + quatre6, 6);
  const uint32_t a = s.Cours(TypeParenteCours::CoursFils, false, F::SansSuperposition, true, un3, un3, 3);
  const uint32_t b = s.Cours(TypeParenteCours::CoursFils, false, F::SansSuperposition, true, quatre6, quatre6, 3);
  s.Parente(pere, a);
  s.Parente(pere, b);
  TypeCours rb = s.Lire(b);
  rb.Duree = 3;  // the children differ in their duration
  s.B.XiCours()->ModifierArticle(b, rb);
  const TypeEnsembleCompactabilite attendu = CompactabiliteEntreCours(s.B, a, b, 0xCDFF);
  ASSERT_FALSE(attendu.EstVide());
  EXPECT_EQ(s.Service().MettreAJourCompactabilite(a), Ptr<IResultat>());
  for (const uint32_t c : {pere, a, b}) EXPECT_EQ(s.Lire(c).Compactabilite, attendu);

  const uint32_t simple =
      s.Cours(TypeParenteCours::CoursSimple, false, F::SansSuperposition, true, un3, un3, 3);
  s.Stand.Journal.clear();
  s.Service().MettreAJourCompactabilite(simple);
  EXPECT_TRUE(s.Stand.Journal.isEmpty());
}

}  // namespace proprietes_placement_test
}  // namespace ks
