// The resources of courses: additions by case (already there on the weeks,
// on a part of them, a room group present), a child's change rebuilding its
// father's relations, removals (the last resource kept), replacements (a
// busy new teacher skips the course, a refusal reported under its course),
// rooms replaced by their group, the public of a course named, and what a
// client may not do.
#include <gtest/gtest.h>

#include <QString>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/StandCoursEssai.h"

namespace ks {
namespace ressources_cours_test {
using test::ClasseLevee;
using test::MessageLeve;
using test::Semaines;
using test::TStandCours;
using PC = TypeParenteCours;

const QString cDroits = QStringLiteral("Droits insuffisants");

TypeParametresDiagnostic Diagnostic(bool ATotalementLibres = false) {
  TypeParametresDiagnostic p;
  p.Clear();
  p.TotalementLibres = ATotalementLibres;
  return p;
}

// Additions to a fixed course placed on weeks 1 to 5: what it holds after,
// and the refusal (by class: the two "Modification impossible" differ).
TEST(RessourcesCours, LesAjouts) {
  struct Cas {
    const char* Quoi;
    char Avant;  // 'P' the teacher on AvantSemaines, 'R' the room group, ' ' nothing
    TypeDomaine AvantSemaines;
    char Ajout;
    TypeDomaine Semaines;
    const char* Apres;
    const char* Leve;
  };
  const Cas cas[] = {
      {"deja sur les semaines: rien ne change", 'P', Semaines({1, -5}), 'P', Semaines({1, -5}), "P1:1,2,3,4,5", ""},
      {"sur une partie: les semaines manquantes", 'P', Semaines({1, -3}), 'P', Semaines({1, -5}), "P1:1,2,3,4,5",
       ""},
      {"deja la sur plus de semaines", 'P', Semaines({1, -5}), 'P', Semaines({2, -3}), "P1:1,2,3,4,5",
       "TResultatBaseModificationElementImpossible"},
      {"un groupe de salles deja la", 'R', Semaines({1, -5}), 'R', Semaines({1, -5}), "R1:1,2,3,4,5",
       "TResultatBaseModificationElementImpossible"},
      {"nouvelle ressource coupee au cours", ' ', {}, 'P', Semaines({4, -8}), "P1:4,5", ""},
      {"aucune semaine", ' ', {}, 'P', {}, "", "TResultatBaseModificationImpossible"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TStandCours s;
    const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -5}));
    const auto ressource = [&](char AQui) { return AQui == 'P' ? s.Prof : s.Groupe; };
    if (c.Avant != ' ') s.Relation(cours, ressource(c.Avant), c.AvantSemaines);
    const QString leve = ClasseLevee([&] {
      s.Service().AjouterRessource(cours, ressource(c.Ajout), c.Semaines, Diagnostic());
    });
    EXPECT_EQ(leve, QString::fromLatin1(c.Leve));
    EXPECT_EQ(s.Relations(cours), QString::fromLatin1(c.Apres));
  }
}

// A resource added to a child: the father's relations are the union of
// its children's, rank by rank (two children that differ in duration stay
// apart).
TEST(RessourcesCours, UnFilsRefaitLesRelationsDuPere) {
  TStandCours s;
  const uint32_t pere = s.Cours(PC::CoursPere, false, Semaines({1, -4}));
  const uint32_t f1 = s.Cours(PC::CoursFils, false, Semaines({1, -2}), 3, 2);
  const uint32_t f2 = s.Cours(PC::CoursFils, false, Semaines({3, -4}), 3, 4);
  s.Parente(pere, f1);
  s.Parente(pere, f2);
  s.Service().AjouterRessource(f1, s.Prof, Semaines({1, -2}), Diagnostic());
  EXPECT_EQ(s.Relations(f1), "P1:1,2");
  EXPECT_EQ(s.Relations(pere), "P1:1,2");
  s.Service().AjouterRessource(f2, s.Prof, Semaines({3, -4}), Diagnostic());
  EXPECT_EQ(s.Relations(pere), "P1:1,2,3,4");
  s.Service().AjouterRessource(f1, s.Groupe, Semaines({1}), Diagnostic());
  s.Service().AjouterRessource(f2, s.Groupe, Semaines({3}), Diagnostic());
  EXPECT_EQ(s.Relations(pere), "P1:1,2,3,4 R1:1,3");
  s.Service().SoustraireRessource(f1, s.Prof, Semaines({1, -2}), cDomaineComplet, false);
  EXPECT_EQ(s.Relations(f1), "R1:1");
  EXPECT_EQ(s.Relations(pere), "P1:3,4 R1:1,3");
}

// Removals: the weeks asked within the treatment weeks; the last resource
// of a course is not removed (the course left as it was).
TEST(RessourcesCours, LesRetraits) {
  TStandCours s;
  const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -5}));
  s.Relation(cours, s.Prof, Semaines({1, -5}));
  s.Relation(cours, s.Salle, Semaines({1, -5}));
  s.Service().SoustraireRessource(cours, s.Prof, Semaines({3, -5}), Semaines({1, -4}), false);
  EXPECT_EQ(s.Relations(cours), "P1:1,2,5 S1:1,2,3,4,5");
  s.Service().SoustraireRessource(cours, s.Salle, cDomaineComplet, cDomaineComplet, false);
  EXPECT_EQ(s.Relations(cours), "P1:1,2,5");
  EXPECT_EQ(ClasseLevee([&] {
              s.Service().SoustraireRessource(cours, s.Prof, cDomaineComplet, cDomaineComplet, false);
            }),
            "TResultatBaseModificationImpossible");
  EXPECT_EQ(s.Relations(cours), "P1:1,2,5");
}

// Replacing teacher P by Q in three courses: Q is busy at A's place (C holds
// him there), free for B; D does not have P. With Q required free on every
// week, A is skipped; D's refusal is reported under D, never as a success;
// under the all-or-nothing option that refusal leaves nothing.
TEST(RessourcesCours, LesRemplacements) {
  for (const bool toutOuRien : {false, true}) {
    SCOPED_TRACE(toutOuRien ? "tout ou rien" : "on continue");
    TStandCours s;
    const uint32_t a = s.Cours(PC::CoursSimple, false, Semaines({1, -5}), 3);
    const uint32_t b = s.Cours(PC::CoursSimple, false, Semaines({1, -5}), 20);
    const uint32_t c = s.Cours(PC::CoursSimple, false, Semaines({1, -5}), 3);
    const uint32_t d = s.Cours(PC::CoursSimple, false, Semaines({1, -5}), 30);
    s.Relation(a, s.Prof, Semaines({1, -5}));
    s.Relation(b, s.Prof, Semaines({1, -5}));
    s.Relation(c, s.Prof2, Semaines({1, -5}));
    s.Relation(d, s.Salle, Semaines({1, -5}));
    const uint32_t cours[] = {a, b, d};
    const uint32_t nouvelles[] = {s.Prof2};
    TCardinalDynArray dest;
    const auto option = toutOuRien ? TypeOptionOperationTableau::OOT_AnnulerSiErreur
                                   : TypeOptionOperationTableau::OOT_ContinuerSiErreur;
    Ptr<IResultat> resultat;
    const QString leve = MessageLeve([&] {
      resultat = s.Service().RemplacerRessourcesPourTableau(cours, dest, s.Prof, 0, nouvelles, cDomaineComplet,
                                                            Diagnostic(true), option);
    });
    EXPECT_EQ(s.Relations(a), "P1:1,2,3,4,5");
    EXPECT_EQ(s.Relations(d), "S1:1,2,3,4,5");
    if (toutOuRien) {
      EXPECT_FALSE(leve.isEmpty());
      EXPECT_EQ(s.Relations(b), "P1:1,2,3,4,5");
      continue;
    }
    EXPECT_EQ(leve, "");
    EXPECT_EQ(s.Relations(b), "Q1:1,2,3,4,5");
    EXPECT_EQ(dest, TCardinalDynArray{b});
    const Ptr<IResultatOperationTableau> bilan = Supports<IResultatOperationTableau>(resultat);
    ASSERT_TRUE(bilan);
    EXPECT_EQ(bilan->NumerosEnErreur(), TCardinalDynArray{d});
    EXPECT_EQ(bilan->NombreSucces(), 1);
  }
}

// A plain removal through the replacement that would leave a course without
// resources is refused under that course; the course keeps its resource.
TEST(RessourcesCours, LeDernierRetraitRemplaceEstRefuse) {
  TStandCours s;
  const uint32_t a = s.Cours(PC::CoursSimple, false, Semaines({1, -5}));
  s.Relation(a, s.Prof, Semaines({1, -5}));
  const uint32_t cours[] = {a};
  TCardinalDynArray dest;
  const Ptr<IResultat> resultat = s.Service().RemplacerRessourcesPourTableau(
      cours, dest, s.Prof, 0, {}, cDomaineComplet, Diagnostic(), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  EXPECT_EQ(s.Relations(a), "P1:1,2,3,4,5");
  EXPECT_TRUE(dest.empty());
  ASSERT_TRUE(resultat);
  EXPECT_TRUE(resultat->EstErreur());
}

// A teacher replaced while the course moves: the new teacher at the new place.
TEST(RessourcesCours, RemplacerEtDeplacer) {
  TStandCours s;
  const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -5}), 3);
  s.Relation(cours, s.Prof, Semaines({1, -5}));
  uint32_t dest = 0;
  EXPECT_FALSE(s.Service().RemplacerRessourcesEtModifierPlace(cours, dest, s.Prof, s.Prof2, cDomaineComplet, 20, false,
                                                              false, Diagnostic()));
  ASSERT_TRUE(s.B.XiCours()->ArticleExiste(dest));
  EXPECT_EQ(s.B.XiCours()->Lire(dest).Place, 20);
  EXPECT_EQ(s.Relations(dest), "Q1:1,2,3,4,5");
}

// A room of a group replaced by its group; a father refused.
TEST(RessourcesCours, LesSallesRemplaceesParLeurGroupe) {
  TStandCours s;
  const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -5}), 40);
  s.Relation(cours, s.Prof, Semaines({1, -5}));
  s.Relation(cours, s.SalleDuGroupe, Semaines({1, -5}));
  s.Relation(cours, s.Salle, Semaines({1, -5}));
  TCardinalDynArray fils;
  const uint32_t pere = s.Famille({Semaines({8})}, fils);
  const uint32_t tableau[] = {cours, pere};
  const uint32_t salles[] = {s.SalleDuGroupe, s.Salle};
  const Ptr<IResultat> resultat = s.Service().RemplacerSallesParGroupeDeSalle(
      tableau, salles, cDomaineComplet, Diagnostic(), TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  EXPECT_EQ(s.Relations(cours), "P1:1,2,3,4,5 S1:1,2,3,4,5 R1:1,2,3,4,5");
  const Ptr<IResultatOperationTableau> bilan = Supports<IResultatOperationTableau>(resultat);
  ASSERT_TRUE(bilan);
  EXPECT_EQ(bilan->NumerosEnErreur(), TCardinalDynArray{pere});
}

// The public of a course named: fewer than two classes refused; two give a
// group of both, added to the course on their common weeks.
TEST(RessourcesCours, LeRegroupementNomme) {
  TStandCours s;
  const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -5}), 40);
  s.Relation(cours, s.ClasseA, Semaines({1, -5}));
  uint32_t groupe = 0;
  EXPECT_EQ(MessageLeve([&] {
              s.Service().NommerRegroupement(cours, cDomaineComplet, QStringLiteral("AB"), TColor(0), groupe);
            }),
            "Ce cours n'a pas au moins 2 promotions, TD ou options simultanément sur la période active.");
  s.Relation(cours, s.ClasseB, Semaines({3, -6}));
  s.Service().NommerRegroupement(cours, cDomaineComplet, QStringLiteral("AB"), TColor(0), groupe);
  ASSERT_NE(groupe, 0u);
  EXPECT_EQ(s.B.XiRessource()->Lire(groupe).Genre, TypeGenreRessource::Groupe);
  EXPECT_EQ(s.Relations(cours), "A1:1,2,3,4,5 B1:3,4,5 AB1:3,4,5");
}

// What a client may not do: add a teacher without the course modification
// right, or change a course protected against him; nothing is written.
TEST(RessourcesCours, LesRefusDeDroits) {
  {
    TStandCours s({Droit::CreerCours});
    const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -5}));
    EXPECT_EQ(MessageLeve([&] { s.Service().AjouterRessource(cours, s.Prof, Semaines({1}), Diagnostic()); }),
              cDroits);
    EXPECT_EQ(s.Relations(cours), "");
  }
  {
    TStandCours s;
    const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -5}));
    s.Relation(cours, s.Prof, Semaines({1, -5}));
    s.ProtegerCours(cours);
    EXPECT_EQ(MessageLeve([&] { s.Service().AjouterRessource(cours, s.Prof2, Semaines({1}), Diagnostic()); }),
              cDroits);
    EXPECT_EQ(MessageLeve([&] {
                s.Service().SoustraireRessource(cours, s.Prof, Semaines({1}), cDomaineComplet, false);
              }),
              cDroits);
    EXPECT_EQ(s.Relations(cours), "P1:1,2,3,4,5");
  }
}

}  // namespace ressources_cours_test
}  // namespace ks
