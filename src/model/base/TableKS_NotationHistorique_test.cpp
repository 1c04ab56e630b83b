/*
 * Checks how the archived grading tables accept, refuse, list and delete rows. The first two tests
 * read the kind-to-table map and the schemas; the others build a fresh base per test, so no rows
 * carry over between them. Helpers create a row and hand back its number, which then feeds further
 * rows and lookups, so a target has to exist before anything points to it. Several links hold a
 * kind beside a number, and the kind picks the table, live or archived, in which the number is
 * looked up. Three exceptions separate the refusals: a clash on a unique index, a reference
 * without a target, and the deletion of a row still referred to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/GenreTableHistorique.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_NotationHistorique.h"
#include "model/tables/TableKS_RelationsHistorique.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

using enum TypeGenreTableHistorique;

// A base with a live student, class and group, two archived students, an
// archived class and an archived group, two archived years of periods and
// an archived service.
struct BaseHistorique {
  // Must stay the first member: members are initialised in declaration order, and the initialisers
  // below create their rows through this base.
  test::TBaseKSTest base;
  uint32_t eleve = test::TBaseKSTest::CreerDepuisDefauts(base->XiEleve(), [](TypeEleve& e) { e.Nom = "Martin"; });
  uint32_t classe = Ressource(TypeGenreRessource::Classe, "6A");
  uint32_t groupe = Ressource(TypeGenreRessource::Groupe, "G1");
  // Both archived students get the same first name from the helper, so they differ by last name
  // and by birth date, 40001 and 40002.
  uint32_t ancien1 = EleveHistorique("Durand", 1);
  uint32_t ancien2 = EleveHistorique("Bernard", 2);
  uint32_t classeH = RessourceHistorique(TypeGenreRessource::Classe, "5B");
  uint32_t groupeH = RessourceHistorique(TypeGenreRessource::Groupe, "G2");
  // Has to come before p2023, whose initialiser stores this number as its calendar.
  uint32_t calendrier = test::TBaseKSTest::Creer(base->XiCalendrierNotationHistorique(),
                                                 TypeCalendrierNotationHistorique{.Annee = 2023, .Libelle = "Trimestres"});
  uint32_t p2023 = Periode(2023, "Trimestre 1", calendrier);
  // Calendar 0 means the period belongs to no calendar, which the table accepts. The label repeats
  // that of p2023, which is allowed because the year differs.
  uint32_t p2024 = Periode(2024, "Trimestre 1", 0);
  uint32_t service = test::TBaseKSTest::Creer(base->XiServiceNotationHistorique(),
                                              TypeServiceNotationHistorique{.LibelleMatiere = "Maths", .Coefficient = 512});

  // The kind is given to InitialiserArticle, which prepares the row for that kind. The name is set
  // afterwards so that the preparation cannot overwrite it.
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return base->XiRessource()->CreerArticle(r);
  }
  // AJour is added to a base date of 40000, so a caller can repeat a name and still get a distinct
  // student: 1 gives 40001 and 3 gives 40003.
  uint32_t EleveHistorique(const QString& ANom, int AJour) {
    return test::TBaseKSTest::Creer(base->XiEleveHistorique(),
                                    TypeEleveHistorique{.Nom = ANom, .Prenom = "Léa", .DateNaissance = 40000.0 + AJour});
  }
  uint32_t RessourceHistorique(TypeGenreRessource AGenre, const QString& ANom) {
    return test::TBaseKSTest::Creer(base->XiRessourceHistorique(), TypeRessourceHistorique{.Genre = AGenre, .Nom = ANom});
  }
  // With ADebut left at 0, several periods of one calendar share the same start. Tests that check
  // the date order pass distinct values.
  uint32_t Periode(int32_t AAnnee, const QString& ALibelle, uint32_t ACalendrier, double ADebut = 0) {
    return test::TBaseKSTest::Creer(base->XiPeriodeNotationHistorique(),
                                    TypePeriodeNotationHistorique{.Annee = AAnnee,
                                                                  .Libelle = ALibelle,
                                                                  .NumeroCalendrierNotationHistorique = ACalendrier,
                                                                  .DateDebut = ADebut});
  }
  // AGenre and ARessource work as a pair: the same number may stand for a live resource under
  // TH_Promo and for another one under TH_PromoHistorique.
  uint32_t Module(int32_t AAnnee, const QString& ALibelle, TypeGenreTableHistorique AGenre, uint32_t ARessource,
                  uint32_t AOrdre) {
    return test::TBaseKSTest::Creer(base->XiModuleNotationHistorique(),
                                    TypeModuleNotationHistorique{.Annee = AAnnee,
                                                                 .Libelle = ALibelle,
                                                                 .GenreRessourceHistorique = AGenre,
                                                                 .NumeroRessource = ARessource,
                                                                 .Ordre = AOrdre});
  }
  // Takes two kind and number pairs, the resource first and then the student, and either side may
  // be live or archived independently of the other.
  uint32_t LienEleve(int32_t AAnnee, TypeGenreTableHistorique AGenreRessource, uint32_t ARessource,
                     TypeGenreTableHistorique AGenreEleve, uint32_t AEleve) {
    return test::TBaseKSTest::Creer(base->XiRelationHistoriqueRessourceEleve(),
                                    TypeRelationHistoriqueRessourceEleve{.Annee = AAnnee,
                                                                         .GenreRessourceHistorique = AGenreRessource,
                                                                         .NumeroRessource = ARessource,
                                                                         .GenreEleveHistorique = AGenreEleve,
                                                                         .NumeroEleve = AEleve});
  }
  uint32_t RessourcePeriode(TypeGenreTableHistorique AGenre, uint32_t ARessource, uint32_t APeriode) {
    return test::TBaseKSTest::Creer(base->XiRelationHistoriqueRessourcePeriodeNotation(),
                                    TypeRelationHistoriqueRessourcePeriodeNotation{
                                        .GenreRessourceHistorique = AGenre,
                                        .NumeroRessource = ARessource,
                                        .NumeroPeriodeNotationHistorique = APeriode});
  }
};

// Each kind of history reference maps to its table.
TEST(TableKS_NotationHistorique, LaCarteDesGenresDeTablesHistoriques) {
  test::TBaseKSTest base;
  const std::vector<TXiClientServeur_*>& tables = base->AssocParGenre().Tables(TypeInfo<TypeGenreTableHistorique>());
  // Stops the test on a wrong size, because the lines below index the vector with the enum values
  // and would otherwise read past its end.
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(tables[std::size_t(TH_Eleve)], base->XiEleve());
  EXPECT_EQ(tables[std::size_t(TH_EleveHistorique)], base->XiEleveHistorique());
  // Live classes and groups share a single resource table, so one kind covers both, and the
  // archived kind does the same with its own table.
  EXPECT_EQ(tables[std::size_t(TH_Promo)], base->XiRessource());
  EXPECT_EQ(tables[std::size_t(TH_PromoHistorique)], base->XiRessourceHistorique());
}

// The correctors of the history tables, in order: each deletes the row.
TEST(TableKS_NotationHistorique, LesCorrecteursDesTablesHistoriques) {
  struct Cas {
    const TSchemaTable& schema;
    // Field names in the order the schema lists its correctors. An empty list means that the table
    // has no corrector at all.
    std::vector<QString> attendus;
  };
  const Cas cas[] = {
      {TXiCalendrierNotationHistorique_Base::Schema(), {}},
      {TXiPeriodeNotationHistorique_Base::Schema(), {"NumeroCalendrierNotationHistorique"}},
      {TXiServiceNotationHistorique_Base::Schema(), {}},
      {TXiModuleNotationHistorique_Base::Schema(), {"NumeroRessource"}},
      {TXiEleveHistorique_Base::Schema(), {}},
      {TXiRessourceHistorique_Base::Schema(), {}},
      {TXiRelationHistoriquePeriodeNotationModuleNotation_Base::Schema(),
       {"NumeroModuleNotationHistorique", "NumeroPeriodeNotationHistorique", "NumeroCalendrierNotationHistorique"}},
      {TXiRelationHistoriquePeriodeNotationServiceNotation_Base::Schema(),
       {"NumeroServiceNotationHistorique", "NumeroPeriodeNotationHistorique", "NumeroCalendrierNotationHistorique"}},
      {TXiRelationHistoriqueRessourceEleve_Base::Schema(), {"NumeroRessource", "NumeroEleve"}},
      {TXiMoyenneHistorique_Base::Schema(),
       {"NumeroServiceNotationHistorique", "NumeroPeriodeNotationHistorique", "NumeroRelationHistoriqueRessourceEleve"}},
      {TXiRelationHistoriqueRessourcePeriodeNotation_Base::Schema(),
       {"NumeroRessource", "NumeroPeriodeNotationHistorique", "NumeroCalendrierNotationHistorique"}},
      {TXiRelationHistoriqueServiceNotationModuleNotation_Base::Schema(),
       {"NumeroServiceNotationHistorique", "NumeroModuleNotationHistorique"}},
  };
  test::TBaseKSTest base;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.schema.Classe.toStdString());
    // Protects the indexing in the loop below. As a fatal check it leaves the whole test, so the
    // tables after a mismatch are not examined in that run.
    ASSERT_EQ(c.schema.Correcteurs.size(), c.attendus.size());
    for (std::size_t i = 0; i < c.attendus.size(); ++i) {
      EXPECT_EQ(c.schema.Correcteurs[i].Champ, c.attendus[i]);
      EXPECT_EQ(c.schema.Correcteurs[i].Correction, TypeCorrectionSchema::ccSuppression);
    }
    // Looks the table up by the class name written in its schema, then compares the name the table
    // itself reports, which ties the schema and the live object together in both directions.
    TXiClientServeur_* table = TableDeNomClasse(&*base, c.schema.Classe);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->ClassType().ClassName(), c.schema.Classe);
  }
}

TEST(TableKS_NotationHistorique, CalendriersPeriodesEleves) {
  BaseHistorique b;
  // One name per year; the same name in another year is accepted.
  EXPECT_THROW(test::TBaseKSTest::Creer(b.base->XiCalendrierNotationHistorique(),
                                        TypeCalendrierNotationHistorique{.Annee = 2023, .Libelle = "Trimestres"}),
               EExceptionCreationImpossible);
  EXPECT_THROW(b.Periode(2023, "Trimestre 1", 0), EExceptionCreationImpossible);
  // The fixture creates a single calendar, so 77 has no target. Compare with 0 on the line above,
  // which gets past the reference check and is refused only for its repeated year and label.
  EXPECT_THROW(b.Periode(2025, "T", 77), EExceptionReferencementInvalide);
  // The third term is created before the second, so the expected list p2023, p2, p3 can only come
  // from the start dates 0, 200 and 300, not from the order of creation.
  const uint32_t p3 = b.Periode(2023, "Trimestre 3", b.calendrier, 300);
  const uint32_t p2 = b.Periode(2023, "Trimestre 2", b.calendrier, 200);
  TXiPeriodeNotationHistorique* periodes = b.base->XiPeriodeNotationHistorique();
  EXPECT_EQ(periodes->IdentsParCalendrier(b.calendrier), (TCardinalDynArray{b.p2023, p2, p3}));
  // Calendar 0 can be queried like any other and returns the periods that have none.
  EXPECT_EQ(periodes->IdentsParCalendrier(0), TCardinalDynArray{b.p2024});
  EXPECT_EQ(periodes->Annee(p3), 2023);
  // Number 0 and an unknown number such as 999 do not throw in these accessors; both come back as
  // 0.
  EXPECT_EQ(periodes->Annee(0), 0);
  EXPECT_EQ(periodes->NumeroCalendrier(p2), b.calendrier);
  EXPECT_EQ(periodes->NumeroCalendrier(999), 0u);
  // Three periods still name this calendar: p2023, p2 and p3.
  EXPECT_THROW(b.base->XiCalendrierNotationHistorique()->SupprimerArticle(b.calendrier),
               EExceptionReferencementArticleSurSuppression);

  // Students: unique on name, first name, birth date and national number.
  EXPECT_THROW(b.EleveHistorique("Durand", 1), EExceptionCreationImpossible);
  // Name and first name repeat those of ancien1, but the birth date is 40003 instead of 40001, and
  // that is enough to make the key distinct.
  EXPECT_NE(b.EleveHistorique("Durand", 3), 0u);
  // Resources: the index is not unique; a missing one is a class.
  EXPECT_NE(b.RessourceHistorique(TypeGenreRessource::Groupe, "G2"), 0u);
  EXPECT_EQ(b.base->XiRessourceHistorique()->Genre(b.groupeH), TypeGenreRessource::Groupe);
  EXPECT_EQ(b.base->XiRessourceHistorique()->Genre(999), TypeGenreRessource::Classe);
  // No row of this test refers to the group, so its deletion goes through. Afterwards its kind
  // reads as a class, the answer for a missing row, so that answer does not prove that the
  // resource exists.
  b.base->XiRessourceHistorique()->SupprimerArticle(b.groupeH);
  EXPECT_EQ(b.base->XiRessourceHistorique()->Genre(b.groupeH), TypeGenreRessource::Classe);
}

// A module's resource is found in the table its kind names; ranks and names
// are unique per resource and year.
TEST(TableKS_NotationHistorique, ModulesParGenreDeRessource) {
  BaseHistorique b;
  TXiModuleNotationHistorique* modules = b.base->XiModuleNotationHistorique();
  // Labels and ranks run in opposite directions here, UE1 at rank 1 and UE0 at rank 2, so that the
  // listing below reveals which of them it sorts by.
  const uint32_t m1 = b.Module(2023, "UE1", TH_Promo, b.classe, 1);
  const uint32_t m2 = b.Module(2023, "UE0", TH_Promo, b.classe, 2);
  const uint32_t m3 = b.Module(2024, "UE1", TH_Promo, b.classe, 1);  // same name, another year
  // Same year, label and rank as m1. It is accepted because the resource it belongs to is a
  // different one.
  const uint32_t mh = b.Module(2023, "UE1", TH_PromoHistorique, b.classeH, 1);
  // A number held by an archived resource only: accepted for that kind, refused for the live one.
  const uint32_t seulementArchive = b.RessourceHistorique(TypeGenreRessource::Classe, "4C");
  // Checks the premise of the next lines: the archive table now holds one resource more than the
  // live table. If a live resource had this number, the refusal under TH_Promo would not occur.
  ASSERT_FALSE(b.base->XiRessource()->ArticleExiste(seulementArchive));
  EXPECT_NE(b.Module(2023, "UE1", TH_PromoHistorique, seulementArchive, 1), 0u);
  EXPECT_THROW(b.Module(2023, "UE1", TH_Promo, seulementArchive, 1), EExceptionReferencementInvalide);
  // The number lies ten past the last archived resource created, so the lookup fails under the
  // archived kind too.
  EXPECT_THROW(b.Module(2023, "X", TH_PromoHistorique, seulementArchive + 10, 5), EExceptionReferencementInvalide);
  // The resource is mandatory for a module: 0 is treated as a missing target and not as "none".
  EXPECT_THROW(b.Module(2023, "X", TH_Promo, 0, 5), EExceptionReferencementInvalide);
  // This row and the next each break one rule only. Here the label is new but m1 holds rank 1;
  // below, rank 9 is free but m2 holds the label UE0.
  EXPECT_THROW(b.Module(2023, "UE9", TH_Promo, b.classe, 1), EExceptionCreationImpossible);
  EXPECT_THROW(b.Module(2023, "UE0", TH_Promo, b.classe, 9), EExceptionCreationImpossible);
  EXPECT_EQ(modules->IdentsParRessource(b.classe, TH_Promo), (TCardinalDynArray{m1, m2, m3}));
  EXPECT_EQ(modules->IdentsParRessource(b.classeH, TH_PromoHistorique), TCardinalDynArray{mh});
  // Within one year the modules come by label, so UE0 (m2) precedes UE1 (m1) despite its higher
  // rank. Code that needs the ranks in order cannot rely on this list.
  EXPECT_EQ(modules->IdentsParAnneeEtRessource(2023, b.classe, TH_Promo), (TCardinalDynArray{m2, m1}));
  EXPECT_EQ(modules->Notation(), b.base->NotationModele());
  // A live class with an archived module cannot go.
  EXPECT_THROW(b.base->XiRessource()->SupprimerArticle(b.classe), EExceptionReferencementArticleSurSuppression);
}

TEST(TableKS_NotationHistorique, ElevesDesRessourcesParAnnee) {
  BaseHistorique b;
  TXiRelationHistoriqueRessourceEleve* liens = b.base->XiRelationHistoriqueRessourceEleve();
  // The student with the later number is linked first, so that a list in link order would differ
  // from the ascending list expected further down.
  const uint32_t l1 = b.LienEleve(2023, TH_Promo, b.classe, TH_EleveHistorique, b.ancien2);
  const uint32_t l2 = b.LienEleve(2023, TH_Promo, b.classe, TH_EleveHistorique, b.ancien1);
  const uint32_t l3 = b.LienEleve(2023, TH_Promo, b.classe, TH_Eleve, b.eleve);
  const uint32_t l4 = b.LienEleve(2021, TH_Promo, b.classe, TH_EleveHistorique, b.ancien1);
  const uint32_t l5 = b.LienEleve(2023, TH_PromoHistorique, b.classeH, TH_EleveHistorique, b.ancien1);
  // Repeats l2 exactly. The same student was accepted for 2021 (l4) and in the archived class
  // (l5), so the year and the resource both count in the key.
  EXPECT_THROW(b.LienEleve(2023, TH_Promo, b.classe, TH_EleveHistorique, b.ancien1), EExceptionCreationImpossible);
  EXPECT_THROW(b.LienEleve(2023, TH_Promo, b.classe, TH_EleveHistorique, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(b.LienEleve(2023, TH_PromoHistorique, 999, TH_Eleve, b.eleve), EExceptionReferencementInvalide);

  // Each year appears once and in rising order: 2023 comes from three links and 2021 from one link
  // created after them.
  EXPECT_EQ(liens->AnneesDeRessource(b.classe, TH_Promo).Items(), (std::vector<int32_t>{2021, 2023}));
  // The student's kind comes before the resource's kind in this call, the reverse of LienEleve.
  // The expected value uses min and max to state the ascending order without assuming which
  // student has the lower number.
  EXPECT_EQ(liens->ElevesDeRessource(2023, b.classe, TH_EleveHistorique, TH_Promo).Items(),
            (TCardinalDynArray{std::min(b.ancien1, b.ancien2), std::max(b.ancien1, b.ancien2)}));
  // Live and archived students are asked for separately, since a bare list of numbers could not
  // tell which table each one belongs to.
  EXPECT_EQ(liens->ElevesDeRessource(2023, b.classe, TH_Eleve, TH_Promo).Items(), TCardinalDynArray{b.eleve});
  EXPECT_TRUE(liens->ElevesDeRessource(2022, b.classe, TH_Eleve, TH_Promo).Items().empty());
  // The list keeps the order in which the links were made and is not sorted by year: l4 is from
  // 2021 yet stands between two links of 2023.
  EXPECT_EQ(liens->IdentsParEleve(b.ancien1, TH_EleveHistorique), (TCardinalDynArray{l2, l4, l5}));
  EXPECT_EQ(liens->IdentsParRessource(b.classeH, TH_PromoHistorique), TCardinalDynArray{l5});
  // Counts l1, l2 and l3, whatever the student's kind. l4 falls out by its year and l5 by its
  // resource.
  EXPECT_EQ(liens->IdentsParAnneeEtRessource(2023, b.classe, TH_Promo).size(), 3u);
  EXPECT_EQ(liens->Annee(l4), 2021);
  EXPECT_EQ(liens->Annee(999), 0);
  (void)l1;
  (void)l3;
}

TEST(TableKS_NotationHistorique, MoyennesEtLiensDesPeriodes) {
  BaseHistorique b;
  const uint32_t lien = b.LienEleve(2023, TH_Promo, b.classe, TH_Eleve, b.eleve);
  TXiMoyenneHistorique* moyennes = b.base->XiMoyenneHistorique();
  // Year and average are fixed, so only the three references vary. The order here is period,
  // service, link, whereas ArticleMoyenne expects year, service, period, link; all are plain
  // integers, so the compiler would not catch a swap.
  auto moyenne = [&](uint32_t APeriode, uint32_t AService, uint32_t ALien) {
    return test::TBaseKSTest::Creer(moyennes, TypeMoyenneHistorique{.Annee = 2023,
                                                                     .Moyenne = 3122,
                                                                     .NumeroServiceNotationHistorique = AService,
                                                                     .NumeroPeriodeNotationHistorique = APeriode,
                                                                     .NumeroRelationHistoriqueRessourceEleve = ALien});
  };
  const uint32_t m = moyenne(b.p2023, b.service, lien);
  EXPECT_THROW(moyenne(b.p2023, b.service, lien), EExceptionCreationImpossible);
  // An average needs its period and its link: 0 is refused for both, unlike the period of the
  // service and module relations further down.
  EXPECT_THROW(moyenne(0, b.service, lien), EExceptionReferencementInvalide);
  EXPECT_THROW(moyenne(b.p2023, b.service, 0), EExceptionReferencementInvalide);
  EXPECT_EQ(moyennes->ArticleMoyenne(2023, b.service, b.p2023, lien), m);
  EXPECT_EQ(moyennes->ArticleMoyenne(2023, b.service, b.p2024, lien), 0u);  // a period of another year
  EXPECT_EQ(moyennes->IdentsParPeriode(b.p2023), TCardinalDynArray{m});
  EXPECT_EQ(moyennes->IdentsParRelationRessourceEleve(lien), TCardinalDynArray{m});
  EXPECT_EQ(moyennes->IdentsParServiceNotation(b.service), TCardinalDynArray{m});
  // What an average points to cannot go.
  EXPECT_THROW(b.base->XiRelationHistoriqueRessourceEleve()->SupprimerArticle(lien),
               EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.base->XiServiceNotationHistorique()->SupprimerArticle(b.service),
               EExceptionReferencementArticleSurSuppression);

  // Services and modules graded in periods: period, calendar may be 0 (not the service).
  TXiRelationHistoriquePeriodeNotationServiceNotation* ps = b.base->XiRelationHistoriquePeriodeNotationServiceNotation();
  const uint32_t ps1 = test::TBaseKSTest::Creer(
      ps, TypeRelationHistoriquePeriodeNotationServiceNotation{.NumeroServiceNotationHistorique = b.service,
                                                               .NumeroPeriodeNotationHistorique = b.p2023,
                                                               .NumeroCalendrierNotationHistorique = b.calendrier});
  // Leaves period and calendar at 0, the case that must be accepted; the attempt that follows
  // leaves the service at 0 instead and is refused.
  const uint32_t ps0 = test::TBaseKSTest::Creer(
      ps, TypeRelationHistoriquePeriodeNotationServiceNotation{.NumeroServiceNotationHistorique = b.service});
  EXPECT_THROW(test::TBaseKSTest::Creer(ps, TypeRelationHistoriquePeriodeNotationServiceNotation{
                                                .NumeroPeriodeNotationHistorique = b.p2023}),
               EExceptionReferencementInvalide);
  EXPECT_EQ(ps->IdentsParPeriode(b.p2023), TCardinalDynArray{ps1});
  // ps0 has period 0 and would come first in a list sorted by period. It comes second, so the
  // order is that of creation.
  EXPECT_EQ(ps->IdentsParServiceNotation(b.service), (TCardinalDynArray{ps1, ps0}));

  const uint32_t module = b.Module(2023, "UE1", TH_Promo, b.classe, 1);
  TXiRelationHistoriquePeriodeNotationModuleNotation* pm = b.base->XiRelationHistoriquePeriodeNotationModuleNotation();
  const uint32_t pm1 = test::TBaseKSTest::Creer(
      pm, TypeRelationHistoriquePeriodeNotationModuleNotation{
              .Annee = 2023, .NumeroModuleNotationHistorique = module, .NumeroPeriodeNotationHistorique = b.p2023});
  // The year is left at 0 here while pm1 has 2023, and the row is still refused: module and period
  // alone decide that it is a duplicate.
  EXPECT_THROW(test::TBaseKSTest::Creer(pm, TypeRelationHistoriquePeriodeNotationModuleNotation{
                                                .NumeroModuleNotationHistorique = module,
                                                .NumeroPeriodeNotationHistorique = b.p2023}),
               EExceptionCreationImpossible);
  EXPECT_EQ(pm->IdentsParModule(module), TCardinalDynArray{pm1});
  EXPECT_EQ(pm->IdentsParPeriode(b.p2023), TCardinalDynArray{pm1});
}

// Only a class was graded in periods: a live group answers nothing even
// with links; a missing archived resource counts as a class, a missing
// live one does not.
TEST(TableKS_NotationHistorique, PeriodesDUneRessource) {
  BaseHistorique b;
  TXiRelationHistoriqueRessourcePeriodeNotation* rp = b.base->XiRelationHistoriqueRessourcePeriodeNotation();
  // Created after p2024, so its number does not follow the order of the years. This is why the
  // expected lists below are sorted by number.
  const uint32_t p2 = b.Periode(2023, "Trimestre 2", b.calendrier);
  const uint32_t r1 = b.RessourcePeriode(TH_Promo, b.classe, p2);
  const uint32_t r2 = b.RessourcePeriode(TH_Promo, b.classe, b.p2024);
  const uint32_t r3 = b.RessourcePeriode(TH_Promo, b.classe, b.p2023);
  // The table accepts this link for a group, and the one for the archived group below. The
  // restriction to classes applies when periods are read, not when links are written.
  b.RessourcePeriode(TH_Promo, b.groupe, b.p2023);
  const uint32_t rh = b.RessourcePeriode(TH_PromoHistorique, b.classeH, b.p2023);
  b.RessourcePeriode(TH_PromoHistorique, b.groupeH, b.p2024);
  EXPECT_THROW(b.RessourcePeriode(TH_Promo, b.classe, p2), EExceptionCreationImpossible);
  EXPECT_THROW(b.RessourcePeriode(TH_Promo, b.classe, 0), EExceptionReferencementInvalide);
  EXPECT_THROW(b.RessourcePeriode(TH_PromoHistorique, 999, b.p2023), EExceptionReferencementInvalide);

  // Puts the expected period numbers in ascending order, the order in which the methods under test
  // return them, so callers can list them in any order.
  auto trie = [](std::initializer_list<uint32_t> A) {
    TCardinalDynArray v(A);
    std::sort(v.begin(), v.end());
    return v;
  };
  EXPECT_EQ(rp->PeriodesDeRessource(b.classe, TH_Promo).Items(), trie({b.p2023, p2, b.p2024}));
  // The helper writes no year into the link. The 2024 link drops out because of the year of the
  // period it points to.
  EXPECT_EQ(rp->PeriodesDeRessourceEtAnnee(2023, b.classe, TH_Promo).Items(), trie({b.p2023, p2}));
  EXPECT_TRUE(rp->PeriodesDeRessource(b.groupe, TH_Promo).Items().empty());
  EXPECT_TRUE(rp->PeriodesDeRessource(b.groupeH, TH_PromoHistorique).Items().empty());
  EXPECT_EQ(rp->PeriodesDeRessource(b.classeH, TH_PromoHistorique).Items(), TCardinalDynArray{b.p2023});
  EXPECT_EQ(rp->ArticleRelation(TH_Promo, b.classe, b.p2024), r2);
  // The kind is part of the key: the same number and period under the archived kind find nothing,
  // and 0 is returned.
  EXPECT_EQ(rp->ArticleRelation(TH_PromoHistorique, b.classe, b.p2024), 0u);
  EXPECT_EQ(rp->IdentsParRessource(b.classe, TH_Promo).size(), 3u);
  // Counts the links of the live class, the live group and the archived class. The raw index does
  // not leave groups out as PeriodesDeRessource does.
  EXPECT_EQ(rp->IdentsParPeriode(b.p2023).size(), 3u);

  // An archived class that links point to cannot go.
  EXPECT_THROW(b.base->XiRessourceHistorique()->SupprimerArticle(b.classeH),
               EExceptionReferencementArticleSurSuppression);
  (void)r1;
  (void)r3;
  (void)rh;
}

// A module holds each rank once; its services come by rank.
TEST(TableKS_NotationHistorique, ServicesDUnModule) {
  BaseHistorique b;
  const uint32_t module = b.Module(2023, "UE1", TH_Promo, b.classe, 1);
  const uint32_t autreModule = b.Module(2023, "UE2", TH_Promo, b.classe, 2);
  const uint32_t physique = test::TBaseKSTest::Creer(b.base->XiServiceNotationHistorique(),
                                                     TypeServiceNotationHistorique{.LibelleMatiere = "Physique"});
  TXiRelationHistoriqueServiceNotationModuleNotation* sm = b.base->XiRelationHistoriqueServiceNotationModuleNotation();
  // Argument order is service, module, rank. Rank and service are each unique within a module, so
  // a test of one rule has to keep the other free.
  auto lier = [&](uint32_t AService, uint32_t AModule, uint32_t AOrdre) {
    return test::TBaseKSTest::Creer(sm, TypeRelationHistoriqueServiceNotationModuleNotation{
                                            .NumeroServiceNotationHistorique = AService,
                                            .NumeroModuleNotationHistorique = AModule,
                                            .Ordre = AOrdre});
  };
  // Rank 2 is created before rank 1, so that order by rank and order of creation give different
  // lists.
  const uint32_t s2 = lier(b.service, module, 2);
  const uint32_t s1 = lier(physique, module, 1);
  const uint32_t s3 = lier(b.service, autreModule, 1);
  EXPECT_THROW(lier(physique, autreModule, 1), EExceptionCreationImpossible);  // rank taken
  EXPECT_THROW(lier(b.service, module, 5), EExceptionCreationImpossible);     // service already there
  // Rank 6 is free in this module, so the refusal can only come from service 0.
  EXPECT_THROW(lier(0, module, 6), EExceptionReferencementInvalide);
  EXPECT_EQ(sm->ArticleRelation(b.service, autreModule), s3);
  EXPECT_EQ(sm->ArticleRelation(physique, autreModule), 0u);
  EXPECT_EQ(sm->IdentsParModule(module), (TCardinalDynArray{s1, s2}));
  // Gives the services in the same rank order as the links above, so the two lists match position
  // by position: s1 with physique, s2 with the maths service.
  EXPECT_EQ(sm->ServicesNotationDeModule(module), (TCardinalDynArray{physique, b.service}));
  // Not sorted by rank: the service holds rank 2 in the first module listed and rank 1 in the
  // second.
  EXPECT_EQ(sm->ModulesDeServiceNotation(b.service), (TCardinalDynArray{module, autreModule}));
  EXPECT_EQ(sm->IdentsParServiceNotation(physique), TCardinalDynArray{s1});
}

}  // namespace
}  // namespace ks
