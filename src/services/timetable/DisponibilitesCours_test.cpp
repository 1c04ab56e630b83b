// The availabilities of courses (whole days as one range, day by day
// otherwise, a child's held by its father, places outside the grid
// refused), their bulk forms (a protected course counted, the
// all-or-nothing option leaving nothing), the break rule in bulk, and the
// lessons made again from a cancellation.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include "core/objects/Exception.h"
#include "database/distant/ResultatsTableau.h"
#include "database/resultats/ResultatsOperations.h"
#include "model/tables/TableKS_AnnulationCours.h"
#include "model/tables/TableKS_DisponibiliteCours.h"
#include "model/testing/DomainesTest.h"
#include "services/testing/StandCoursEssai.h"

namespace ks {
namespace disponibilites_cours_test {
using test::MessageLeve;
using test::Semaines;
using test::TStandCours;
using PC = TypeParenteCours;
using GD = TypeGenreDisponibilite;
using RD = TypeResultatModificationDisponibilite;

// The unavailability rows of the course as "first-last".
QString Rangees(TStandCours& s, uint32_t ACours) {
  QStringList l;
  for (const uint32_t n : s.B.XiDisponibiliteCours()->IdentsParCoursEtGenre(ACours, GD::GRDisponibilite)) {
    const TypeDisponibiliteCours d = s.B.XiDisponibiliteCours()->Lire(n);
    l << QStringLiteral("%1-%2").arg(d.PlaceDebut).arg(d.PlaceFin);
  }
  return l.join(' ');
}

// Days 1 to 3 from the first to the last place of the day: one range; places
// 2 to 4 of those days: one range a day; a child's go to its father.
TEST(DisponibilitesCours, LesPlagesParJour) {
  TStandCours s;
  const int32_t p = s.B.ParametresTemps()->GetPlacesParJour();
  const uint32_t cours = s.Cours(PC::CoursSimple, false, Semaines({1, -3}));
  RD r = RD::RMI_Erreur;
  s.Service().AjouterUneDisponibilite(cours, GD::GRDisponibilite, Semaines({1, -3}), 1, 3, 0, p - 1, r);
  EXPECT_EQ(r, RD::RMI_OK);
  EXPECT_EQ(Rangees(s, cours), QStringLiteral("%1-%2").arg(p).arg(4 * p - 1));
  const uint32_t autre = s.Cours(PC::CoursSimple, false, Semaines({1, -3}));
  s.Service().AjouterUneDisponibilite(autre, GD::GRDisponibilite, Semaines({1, -3}), 1, 3, 2, 4, r);
  EXPECT_EQ(Rangees(s, autre), QStringLiteral("%1-%2 %3-%4 %5-%6")
                                   .arg(p + 2).arg(p + 4).arg(2 * p + 2).arg(2 * p + 4).arg(3 * p + 2).arg(3 * p + 4));
  s.Service().EnleverUneDisponibilite(autre, GD::GRDisponibilite, Semaines({1, -3}), 2, 2, 0, p - 1, r);
  EXPECT_EQ(Rangees(s, autre), QStringLiteral("%1-%2 %3-%4").arg(p + 2).arg(p + 4).arg(3 * p + 2).arg(3 * p + 4));

  TCardinalDynArray fils;
  const uint32_t pere = s.Famille({Semaines({5})}, fils);
  s.Service().AjouterUneDisponibilite(fils[0], GD::GRDisponibilite, Semaines({5}), 0, 0, 1, 1, r);
  EXPECT_EQ(Rangees(s, fils[0]), "");
  EXPECT_EQ(Rangees(s, pere), "1-1");
  // Places outside the day and days outside the week are refused.
  EXPECT_EQ(MessageLeve([&] {
              s.Service().AjouterUneDisponibilite(cours, GD::GRDisponibilite, Semaines({1}), 0, 0, 0, p, r);
            }),
            "Contexte d'appel incorrect");
  EXPECT_EQ(MessageLeve([&] {
              s.Service().AjouterUneDisponibilite(cours, GD::GRDisponibilite, Semaines({1}), 0, 99, 0, 1, r);
            }),
            "Contexte d'appel incorrect");
}

// The bulk forms: a protected course counted among the protected ones with
// its error recorded while the others are processed; under the
// all-or-nothing option the call raises and keeps nothing.
TEST(DisponibilitesCours, LesFormesEnTableau) {
  for (const bool toutOuRien : {false, true}) {
    SCOPED_TRACE(toutOuRien ? "tout ou rien" : "on continue");
    TStandCours s;
    const uint32_t a = s.Cours(PC::CoursSimple, false, Semaines({1, -3}));
    const uint32_t protege = s.Cours(PC::CoursSimple, false, Semaines({1, -3}));
    const uint32_t c = s.Cours(PC::CoursSimple, false, Semaines({1, -3}));
    s.ProtegerCours(protege);
    const uint32_t cours[] = {a, protege, c};
    int32_t totaux = 0, partiels = 0, proteges = 0;
    Ptr<IResultat> resultat;
    const QString leve = MessageLeve([&] {
      resultat = s.Service().AjouterUneDisponibiliteTableau(
          cours, GD::GRDisponibilite, Semaines({1}), 0, 0, 1, 1, totaux, partiels, proteges,
          toutOuRien ? TypeOptionOperationTableau::OOT_AnnulerSiErreur
                     : TypeOptionOperationTableau::OOT_ContinuerSiErreur);
    });
    EXPECT_EQ(proteges, 1);
    EXPECT_EQ(Rangees(s, protege), "");
    if (toutOuRien) {
      EXPECT_FALSE(leve.isEmpty());
      EXPECT_EQ(Rangees(s, a), "");
      EXPECT_EQ(Rangees(s, c), "");
      continue;
    }
    EXPECT_EQ(totaux, 2);
    EXPECT_EQ(Rangees(s, a), "1-1");
    EXPECT_EQ(Rangees(s, c), "1-1");
    const Ptr<IResultatOperationTableau> bilan = Supports<IResultatOperationTableau>(resultat);
    ASSERT_TRUE(bilan);
    EXPECT_EQ(bilan->NumerosEnErreur(), TCardinalDynArray{protege});
  }
}

// The break rule through a family; a child alone refused.
TEST(DisponibilitesCours, LesPausesEnTableau) {
  TStandCours s;
  TCardinalDynArray fils;
  const uint32_t pere = s.Famille({Semaines({1})}, fils);
  const uint32_t tableau[] = {pere, fils[0]};
  const Ptr<IResultat> r = s.Service().ModifierRespecterPausesTableau(
      tableau, true, TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  EXPECT_TRUE(bool(s.B.XiCours()->Lire(pere).RespecterPauses));
  EXPECT_TRUE(bool(s.B.XiCours()->Lire(fils[0]).RespecterPauses));
  const Ptr<IResultatOperationTableau> bilan = Supports<IResultatOperationTableau>(r);
  ASSERT_TRUE(bilan);
  EXPECT_EQ(bilan->NumerosEnErreur(), TCardinalDynArray{fils[0]});
}

// Lessons made again from a cancellation: for a course deleted since, a
// simple course with the cancellation's subject, duration and resources;
// for a course that still exists, grouped with it (merged when alike).
TEST(DisponibilitesCours, LesSeancesDeRattrapage) {
  TStandCours s;
  const uint32_t motif = test::TBaseKSTest::CreerDepuisDefauts(
      s.B.XiMotifAnnulation(), [](TypeMotifAnnulation& m) { m.Libelle = QStringLiteral("Grève"); });
  const uint32_t parti = s.Cours(PC::CoursSimple, false, Semaines({1, -3}), 3, 3);
  s.Relation(parti, s.Prof, Semaines({1, -3}));
  const uint32_t annulation = s.Service().EnregistrerAnnulationCours(parti, Semaines({2}), motif);
  s.Service().DetruireCours(parti, true);
  uint32_t cree = 0;
  EXPECT_FALSE(s.Service().CreerAPartirAnnulationSeanceRattrapage(annulation, cDomaineComplet, cree));
  ASSERT_NE(cree, 0u);
  const TypeCours k = s.B.XiCours()->Lire(cree);
  EXPECT_EQ(k.ParenteCours, PC::CoursSimple);
  EXPECT_EQ(k.NumeroMatiere, s.Maths);
  EXPECT_EQ(k.Duree, 3);
  EXPECT_EQ(k.DomaineCours, Semaines({2}));
  EXPECT_EQ(s.Relations(cree), "P1:2");
  // No week left of the cancellation: refused, nothing made.
  const int32_t avant = s.B.XiCours()->NombreArticles();
  EXPECT_EQ(MessageLeve([&] { s.Service().CreerAPartirAnnulationSeanceRattrapage(annulation, Semaines({9}), cree); }),
            "Erreur sur traitement comptabilisée dans les Echecs");
  EXPECT_EQ(cree, 0u);
  EXPECT_EQ(s.B.XiCours()->NombreArticles(), avant);

  // A course still there: the recovery lesson joins it.
  const uint32_t reste = s.Cours(PC::CoursSimple, false, Semaines({5, -7}), 40, 2);
  const uint32_t lien = s.Relation(reste, s.Prof2, Semaines({5, -7}));
  const uint32_t annule = s.Service().EnregistrerAnnulationCours(reste, Semaines({7}), motif);
  // The course taken off its cancelled week, as a cancellation does.
  TypeCours r = s.B.XiCours()->Lire(reste);
  r.DomaineCours = r.DomainePotentiel = Semaines({5, -6});
  r.NombreSemaines = 2;
  s.B.XiCours()->ModifierArticle(reste, r);
  TypeRelationCours l = s.B.XiRelationCours()->Lire(lien);
  l.DomaineRelation = Semaines({5, -6});
  s.B.XiRelationCours()->ModifierArticle(lien, l);
  s.Service().CreerAPartirAnnulationSeanceRattrapage(annule, cDomaineComplet, cree);
  ASSERT_NE(cree, 0u);
  EXPECT_EQ(s.B.XiCours()->Lire(cree).ParenteCours, PC::CoursFils);
  EXPECT_EQ(s.B.XiCours()->Lire(reste).ParenteCours, PC::CoursPere);
  EXPECT_EQ(s.Relations(cree), "Q1:7");
}

// A cancelled lesson re-established: the new course placed at the former
// place on the weeks asked, those weeks taken out of the cancellation.
TEST(DisponibilitesCours, UneSeanceRetablie) {
  TStandCours s;
  const uint32_t motif = test::TBaseKSTest::CreerDepuisDefauts(
      s.B.XiMotifAnnulation(), [](TypeMotifAnnulation& m) { m.Libelle = QStringLiteral("Grève"); });
  const uint32_t parti = s.Cours(PC::CoursSimple, false, Semaines({1, -3}), 5, 2);
  s.Relation(parti, s.Prof, Semaines({1, -3}));
  const uint32_t annulation = s.Service().EnregistrerAnnulationCours(parti, Semaines({2, -3}), motif);
  s.Service().DetruireCours(parti, true);
  uint32_t cree = 0;
  s.Service().CreerAPartirAnnulationRetablirSeance(annulation, Semaines({2}), TypeEtatCours::Pose, false, false,
                                                   cree);
  ASSERT_NE(cree, 0u);
  const TypeCours k = s.B.XiCours()->Lire(cree);
  EXPECT_EQ(k.Place, 5);
  EXPECT_EQ(k.Etat, TypeEtatCours::Pose);
  EXPECT_EQ(k.DomaineCours, Semaines({2}));
  EXPECT_EQ(s.B.XiAnnulationCours()->Lire(annulation).DomaineAnnulation, Semaines({3}));
}

}  // namespace disponibilites_cours_test
}  // namespace ks
