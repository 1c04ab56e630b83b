// The splitting of courses: splits made (a simple course becoming a father
// of two children, a child split beside its siblings, a placed part left
// without weeks), splits refused (returned or raised, the base as it was),
// and the copy of a course's protections onto a new course.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "core/objects/Exception.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/base/BaseXiKS.h"
#include "model/requetes/RequetesCours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ProtectionCours.h"
#include "model/tables/TableKS_RelationParenteCours.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/ServicesKSEssai.h"
#include "services/timetable/ServiceCours.h"

namespace ks {
namespace fractionnement_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandServicesKS;
using E = TypeEtatCours;
using F = TypeGenreFractionnement;

// A planning base with its services, a subject, and a user (7) connected
// with the course modification right, whose copy is Moi; the courses and
// their kinship journalled as "cours" and "parente".
struct TStandFraction {
  TStandServicesKS Stand{TypeVersion{12, 0, 2, 0}};
  TBaseXiKS& B = *Stand.Base;
  uint32_t Maths = 0, Moi = 0;

  explicit TStandFraction(bool ADroit = true) {
    Stand.Base.Gestion->ConnecterAvecProfil(
        7, GA_Modif, ADroit ? TypeEnsembleDroits::De({Droit::ModifierCours}) : TypeEnsembleDroits{});
    Maths = test::TBaseKSTest::CreerDepuisDefauts(B.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    Moi = Stand.CopieUtilisateur(7, Stand.CopieGroupe(1007));
    Stand.Journaliser(B.XiCours(), QStringLiteral("cours"));
    Stand.Journaliser(B.XiRelationParenteCours(), QStringLiteral("parente"));
  }
  TServiceCours& Service() { return *dynamic_cast<TServiceCours*>(Stand.Local<IServiceCours>().get()); }
  // A course placed at place 3 (state Pose) or not (APoser).
  uint32_t Cours(TypeParenteCours AParente, bool AMobile, bool APlace, const TypeDomaine& ACours,
                 const TypeDomaine& APotentiel, int32_t ALecons) {
    const int32_t nonPlace = B.ParametresTemps()->GetNonPlace();
    return test::TBaseKSTest::CreerDepuisDefauts(B.XiCours(), [&](TypeCours& c) {
      c.ParenteCours = AParente;
      c.NumeroMatiere = Maths;
      c.Duree = 2;
      c.CoursMobile = AMobile;
      c.Fractionnement = F::SansSuperposition;
      c.Etat = APlace ? E::Pose : E::APoser;
      c.Place = APlace ? 3 : nonPlace;
      c.DomaineCours = ACours;
      c.DomainePotentiel = APotentiel;
      c.NombreSemaines = ALecons;
      c.Memo = QStringLiteral("ligne 1\nligne 2");
    });
  }
  TypeCours Lire(uint32_t ACours) { return B.XiCours()->Lire(ACours); }
  // "state lessons course-weeks/potential-weeks" of a course.
  QString Texte(uint32_t ACours) {
    const TypeCours c = Lire(ACours);
    return QStringLiteral("%1 %2 %3/%4")
        .arg(c.Etat == E::Pose ? QStringLiteral("Pose") : QStringLiteral("APoser"))
        .arg(c.NombreSemaines)
        .arg(Semaines(c.DomaineCours), Semaines(c.DomainePotentiel));
  }
  static QString Semaines(const TypeDomaine& D) {
    QStringList l;
    for (int32_t s = 1; s <= 52; ++s)
      if (D.Contient(s)) l << QString::number(s);
    return l.join(',');
  }
};

// A fixed course of 10 weeks split on 3 of them: it becomes the father of
// a child of 7 lessons without those weeks and a child of 3 lessons on
// them, both at its place in its state, with its memo on one line; the
// father keeps its weeks. Then the first child split on 2 of its weeks
// keeps them, and a new sibling takes the rest.
TEST(FractionnementCours, UnCoursSimplePuisUnFils) {
  TStandFraction s;
  const TypeDomaine un10 = Semaines({1, -10});
  const uint32_t cours = s.Cours(TypeParenteCours::CoursSimple, false, true, un10, un10, 10);
  uint32_t dans = 99, hors = 99;
  EXPECT_EQ(s.Service().Fractionner(cours, Semaines({2, 5, 8}), 3, dans, hors), Ptr<IResultat>());
  ASSERT_NE(dans, 0u);
  ASSERT_NE(hors, 0u);
  EXPECT_EQ(s.Lire(cours).ParenteCours, TypeParenteCours::CoursPere);
  EXPECT_EQ(s.Texte(cours), QStringLiteral("Pose 10 1,2,3,4,5,6,7,8,9,10/1,2,3,4,5,6,7,8,9,10"));
  EXPECT_EQ(s.Texte(hors), QStringLiteral("Pose 7 1,3,4,6,7,9,10/1,3,4,6,7,9,10"));
  EXPECT_EQ(s.Texte(dans), QStringLiteral("Pose 3 2,5,8/2,5,8"));
  for (const uint32_t fils : {dans, hors}) {
    EXPECT_EQ(s.Lire(fils).ParenteCours, TypeParenteCours::CoursFils);
    EXPECT_EQ(s.Lire(fils).Place, 3);
    EXPECT_EQ(s.Lire(fils).Memo, QStringLiteral("ligne 1 ligne 2"));
  }
  EXPECT_EQ(s.B.Requetes().Cours->ListeCoursFils(cours), (TCardinalDynArray{hors, dans}));

  // The child out of the fraction split on weeks 1 and 3.
  uint32_t dans2 = 0, hors2 = 0;
  EXPECT_EQ(s.Service().Fractionner(hors, Semaines({1, 3}), 2, dans2, hors2), Ptr<IResultat>());
  EXPECT_EQ(dans2, hors);
  EXPECT_EQ(s.Texte(hors), QStringLiteral("Pose 2 1,3/1,3"));
  EXPECT_EQ(s.Texte(hors2), QStringLiteral("Pose 5 4,6,7,9,10/4,6,7,9,10"));
  EXPECT_EQ(s.B.Requetes().Cours->ListeCoursFils(cours), (TCardinalDynArray{hors, dans, hors2}));
}

// A mobile course placed on 2 of its 4 lessons split on those 2 weeks: the
// part out of the fraction keeps no week and waits to be placed.
TEST(FractionnementCours, UnePartiePlaceeSansSemaine) {
  TStandFraction s;
  const uint32_t cours = s.Cours(TypeParenteCours::CoursSimple, true, true, Semaines({1, 2}), Semaines({1, -10}), 4);
  uint32_t dans = 0, hors = 0;
  EXPECT_EQ(s.Service().Fractionner(cours, Semaines({1, 2}), 2, dans, hors), Ptr<IResultat>());
  EXPECT_EQ(s.Texte(hors), QStringLiteral("APoser 2 /3,4,5,6,7,8,9,10"));
  EXPECT_EQ(s.Texte(dans), QStringLiteral("Pose 2 1,2/1,2,3,4,5,6,7,8,9,10"));
}

// Splits refused: returned as the result (TResultatBaseFractionnementImpossible)
// or raised; the base as it was and both numbers 0.
TEST(FractionnementCours, LesRefus) {
  const QString impossible = TResultatBaseFractionnementImpossible().GetMessage();
  struct Cas {
    const char* Quoi;
    TypeParenteCours Parente;
    bool Mobile;
    bool Place;
    TypeDomaine Cours, Potentiel;
    int32_t Lecons;
    TypeDomaine Scission;
    int32_t NbScission;
    QString Resultat;  // the message of the result returned
    QString Leve;      // the message raised
    bool Droit = true;
  };
  const TypeDomaine un10 = Semaines({1, -10});
  const Cas cas[] = {
      {"toutes les semaines d'un cours fixe", TypeParenteCours::CoursSimple, false, true, un10, un10, 10, un10, 10,
       impossible, {}},
      {"autant de lecons que le cours", TypeParenteCours::CoursSimple, true, false, {}, un10, 4, un10, 4, impossible,
       {}},
      {"aucune lecon", TypeParenteCours::CoursSimple, true, false, {}, un10, 4, un10, 0, impossible, {}},
      {"un pere", TypeParenteCours::CoursPere, false, true, un10, un10, 10, Semaines({2}), 1, {},
       QStringLiteral("Contexte d'appel incorrect")},
      {"aucune semaine", TypeParenteCours::CoursSimple, false, true, un10, un10, 10, {}, 1, {},
       QStringLiteral("Contexte d'appel incorrect")},
      {"hors des semaines du cours", TypeParenteCours::CoursSimple, false, true, un10, un10, 10, Semaines({20}), 1, {},
       TResultatBaseModificationHorsDomaine().GetMessage()},
      {"sans le droit", TypeParenteCours::CoursSimple, false, true, un10, un10, 10, Semaines({2}), 1, {},
       QStringLiteral("Droits insuffisants"), false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandFraction s(c.Droit);
    const uint32_t cours = s.Cours(c.Parente, c.Mobile, c.Place, c.Cours, c.Potentiel, c.Lecons);
    s.Stand.Journal.clear();
    uint32_t dans = 99, hors = 99;
    Ptr<IResultat> resultat;
    EXPECT_EQ(MessageLeve([&] {
                resultat = s.Service().Fractionner(cours, c.Scission, c.NbScission, dans, hors);
              }),
              c.Leve);
    EXPECT_EQ(resultat ? resultat->GetMessage() : QString(), c.Resultat);
    if (c.Leve.isEmpty()) {
      EXPECT_EQ(dans, 0u);
      EXPECT_EQ(hors, 0u);
    }
    EXPECT_TRUE(s.Stand.Journal.isEmpty()) << s.Stand.Journal.join(' ').toStdString();
  }
}

// A new course given the grants of its source: not the one of its own
// owner, and one for the source's owner, who has no access to it otherwise.
TEST(FractionnementCours, LesProtectionsCopiees) {
  TStandFraction s;
  const TypeDomaine un10 = Semaines({1, -10});
  const uint32_t autre = s.Stand.CopieUtilisateur(8), invite = s.Stand.CopieUtilisateur(9);
  const uint32_t source = s.Cours(TypeParenteCours::CoursSimple, false, true, un10, un10, 10);
  const uint32_t copie = s.Cours(TypeParenteCours::CoursSimple, false, true, un10, un10, 10);
  const auto proteger = [&](uint32_t ACours, uint32_t AProprietaire) {
    TypeCours c = s.Lire(ACours);
    c.Protection = TypeProtectionAcces::AccesProtege;
    c.Proprietaire = AProprietaire;
    s.B.XiCours()->ModifierArticle(ACours, c);
  };
  proteger(source, autre);
  proteger(copie, s.Moi);
  for (const uint32_t u : {invite, s.Moi})
    test::TBaseKSTest::CreerDepuisDefauts(s.B.XiProtectionCours(), [&](TypeProtectionCours& p) {
      p.NumeroCours = source;
      p.Administre = TypeAdministre{TypeGenreAdministre::User, u};
    });
  s.Service().CopierProtectionsCours(source, copie);
  std::vector<uint32_t> accordes;
  for (const uint32_t n : s.B.XiProtectionCours()->IdentsParCours(copie))
    accordes.push_back(s.B.XiProtectionCours()->Lire(n).Administre.NumeroAdministre);
  EXPECT_EQ(accordes, (std::vector<uint32_t>{invite, autre}));

  // The kinship of two courses that exist, never of a missing one.
  EXPECT_FALSE(MessageLeve([&] { s.Service().CreerRelationParente(source, 0); }).isEmpty());
}

}  // namespace fractionnement_cours_test
}  // namespace ks
