/*
 * Checks the live grading tables: default values, owners, unique indexes, refused references, the
 * order of lists and the answers given for missing rows. BaseNotation supplies a subject, a class,
 * a group and a teacher, and its helpers return the number of the row they create. The tests chain
 * these numbers from calendar to period to link, or from service to assessment to mark. Many rows
 * are created out of order on purpose, so that an expected list shows its sort key. Defaults
 * depend on state held by the base, such as the connected user, the grading scale and the clock,
 * so a test sets that state before the call that reads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "core/testing/Affichage.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Devoir.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A base with a subject, a class, a group and a teacher, and helpers that
// make grading rows from their defaults.
struct BaseNotation {
  // Declared first because the initialisers below, and the helpers they call, already use it.
  test::TBaseKSTest base;
  uint32_t matiere = test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
  uint32_t classe = Ressource(TypeGenreRessource::Classe, "6A");
  uint32_t groupe = Ressource(TypeGenreRessource::Groupe, "G1");
  uint32_t prof = Ressource(TypeGenreRessource::Professeur, "Durand");

  // The kind has to be known when the row is initialised, since the defaults are prepared for it;
  // the name is added after that step so that it survives.
  uint32_t Ressource(TypeGenreRessource AGenre, const QString& ANom) {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, AGenre);
    r.Nom = ANom;
    return base->XiRessource()->CreerArticle(r);
  }
  uint32_t Calendrier(const QString& ALibelle) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiCalendrierNotation(),
                                                 [&](TypeCalendrierNotation& c) { c.Libelle = ALibelle; });
  }
  // Starts from the table's own defaults, so the owner is filled from the user connected at the
  // time of the call. Only the three fields set here are replaced.
  uint32_t Periode(uint32_t ACalendrier, const QString& ALibelle, TDateTime ADebut = 0) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiPeriodeNotation(), [&](TypePeriodeNotation& p) {
      p.NumeroCalendrierNotation = ACalendrier;
      p.Libelle = ALibelle;
      p.DateDebut = ADebut;
    });
  }
  // The link stores its own calendar number beside the period. The helper does not derive one from
  // the other, so the caller must pass the calendar that goes with the period, or 0.
  uint32_t RessourcePeriode(uint32_t ARessource, uint32_t APeriode, uint32_t ACalendrier, bool ACloture = false) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiRelationRessourcePeriodeNotation(),
                                                 [&](TypeRelationRessourcePeriodeNotation& r) {
                                                   r.NumeroRessource = ARessource;
                                                   r.NumeroPeriodeNotation = APeriode;
                                                   r.NumeroCalendrierNotation = ACalendrier;
                                                   r.EstCloture = ACloture;
                                                 });
  }
  // Sets the subject because a service without one is refused; every other field keeps its
  // default.
  uint32_t Service() {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiServiceNotation(),
                                                 [&](TypeServiceNotation& s) { s.NumeroMatiere = matiere; });
  }
  uint32_t Genre(const QString& ALibelle) {
    return test::TBaseKSTest::Creer(base->XiGenreNotation(), TypeGenreNotation{.Libelle = ALibelle});
  }
  // Built from an empty row and not from the table's defaults, so fields not named here are zero
  // or empty. A publication date of 0 counts as already published.
  uint32_t Devoir(uint32_t AService, uint32_t AGenre, TDateTime APublication = 0) {
    return test::TBaseKSTest::Creer(base->XiDevoir(), TypeDevoir{.NumeroServiceNotation = AService,
                                                                 .Bareme = 5120,
                                                                 .DatePublication = APublication,
                                                                 .NumeroGenreNotation = AGenre});
  }
  uint32_t Eleve(const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiEleve(), [&](TypeEleve& e) { e.Nom = ANom; });
  }
  // Leaves the calendar at 0, which this table accepts, whereas the assessment, the resource and
  // the period must all exist.
  uint32_t DevoirPeriode(uint32_t ADevoir, uint32_t ARessource, uint32_t APeriode) {
    return test::TBaseKSTest::Creer(base->XiRelationDevoirRessourcePeriodeNotation(),
                                    TypeRelationDevoirRessourcePeriodeNotation{.NumeroDevoir = ADevoir,
                                                                               .NumeroRessource = ARessource,
                                                                               .NumeroPeriodeNotation = APeriode});
  }
};

// The correctors of the grading tables' verifiers, in order: "d" deletes the
// row, "0" clears the field. A lost owner never deletes a calendar or a period.
TEST(TableKS_Notation, LesCorrecteursDesTablesDeNotation) {
  struct Cas {
    const TSchemaTable& schema;
    // Pairs a field with a character code. Note that the second code is the character '0', not the
    // number zero.
    std::vector<std::pair<QString, char>> attendus;
  };
  // The order of these fifteen rows matters beyond this loop: the array of tables further down is
  // matched to them by index. A row added here needs its table at the same position there.
  const Cas cas[] = {
      {TXiCalendrierNotation_Base::Schema(), {{"Proprietaire", '0'}}},
      {TXiPeriodeNotation_Base::Schema(), {{"NumeroCalendrierNotation", 'd'}, {"Proprietaire", '0'}}},
      {TXiRelationRessourcePeriodeNotation_Base::Schema(),
       {{"NumeroRessource", 'd'}, {"NumeroPeriodeNotation", 'd'}, {"NumeroCalendrierNotation", 'd'}}},
      {TXiGenreNotation_Base::Schema(), {}},
      {TXiServiceNotation_Base::Schema(), {{"NumeroMatiere", 'd'}}},
      {TXiRelationServicesNotation_Base::Schema(), {{"NumeroFils", 'd'}, {"NumeroPere", 'd'}}},
      {TXiRelationServiceNotationGenreNotation_Base::Schema(),
       {{"NumeroServiceNotation", 'd'}, {"NumeroGenreNotation", 'd'}}},
      {TXiRelationRessourceServiceNotation_Base::Schema(), {{"NumeroServiceNotation", 'd'}, {"NumeroRessource", 'd'}}},
      {TXiModuleNotation_Base::Schema(), {{"NumeroRessource", 'd'}}},
      {TXiRelationServiceNotationModuleNotation_Base::Schema(),
       {{"NumeroServiceNotation", 'd'}, {"NumeroModuleNotation", 'd'}, {"NumeroServicePere", 'd'}}},
      {TXiRelationPeriodeNotationModuleNotation_Base::Schema(),
       {{"NumeroModuleNotation", 'd'}, {"NumeroPeriodeNotation", 'd'}, {"NumeroCalendrierNotation", 'd'}}},
      {TXiRelationPeriodeNotationServiceNotation_Base::Schema(),
       {{"NumeroServiceNotation", 'd'}, {"NumeroPeriodeNotation", 'd'}, {"NumeroCalendrierNotation", 'd'}}},
      {TXiDevoir_Base::Schema(), {{"NumeroServiceNotation", 'd'}, {"NumeroGenreNotation", 'd'}}},
      {TXiNoteDEleve_Base::Schema(), {{"NumeroEleve", 'd'}, {"NumeroDevoir", 'd'}}},
      {TXiRelationDevoirRessourcePeriodeNotation_Base::Schema(),
       {{"NumeroDevoir", 'd'}, {"NumeroRessource", 'd'}, {"NumeroPeriodeNotation", 'd'}, {"NumeroCalendrierNotation", 'd'}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.schema.Classe.toStdString());
    ASSERT_EQ(c.schema.Correcteurs.size(), c.attendus.size());
    for (std::size_t i = 0; i < c.attendus.size(); ++i) {
      EXPECT_EQ(c.schema.Correcteurs[i].Champ, c.attendus[i].first);
      // Any code other than 'd' is read as clearing the field, so a mistyped letter would silently
      // expect ccZero.
      EXPECT_EQ(c.schema.Correcteurs[i].Correction, c.attendus[i].second == 'd' ? TypeCorrectionSchema::ccSuppression
                                                                                : TypeCorrectionSchema::ccZero);
    }
  }
  // Every grading table is in the base, and every reference it declares found its target.
  BaseNotation b;
  // Same order as the cases above, because the loop pairs tables[i] with cas[i]. Its bound is the
  // size of this array.
  const TXiClientServeur_* tables[] = {
      b.base->XiCalendrierNotation(), b.base->XiPeriodeNotation(), b.base->XiRelationRessourcePeriodeNotation(),
      b.base->XiGenreNotation(), b.base->XiServiceNotation(), b.base->XiRelationServicesNotation(),
      b.base->XiRelationServiceNotationGenreNotation(), b.base->XiRelationRessourceServiceNotation(),
      b.base->XiModuleNotation(), b.base->XiRelationServiceNotationModuleNotation(),
      b.base->XiRelationPeriodeNotationModuleNotation(), b.base->XiRelationPeriodeNotationServiceNotation(),
      b.base->XiDevoir(), b.base->XiNoteDEleve(), b.base->XiRelationDevoirRessourcePeriodeNotation()};
  for (std::size_t i = 0; i < std::size(tables); ++i) {
    // Fatal on a null table, since the comparison below would otherwise accept a null pointer if
    // the lookup by name also returned null.
    ASSERT_NE(tables[i], nullptr) << i;
    EXPECT_EQ(TableDeNomClasse(&*b.base, cas[i].schema.Classe), tables[i]);
  }
  EXPECT_TRUE(b.base->XiDevoir()->ReferencesEnAttente().isEmpty());
  EXPECT_TRUE(b.base->XiRelationDevoirRessourcePeriodeNotation()->ReferencesEnAttente().isEmpty());
  EXPECT_TRUE(b.base->XiRelationPeriodeNotationServiceNotation()->ReferencesEnAttente().isEmpty());
}

TEST(TableKS_Notation, CalendriersEtPeriodes) {
  BaseNotation b;
  // The copy has its own row number, and NoOriginal holds the number of the user it was made from.
  // The owner stored in calendars and periods is the copy's number, not 5.
  TypeCopieUtilisateur u{.NoOriginal = 5, .Nom = "Durand"};
  const uint32_t copie = b.base->XiCopieUtilisateur()->CreerArticle(u);
  // No connected user's copy: no owner.
  const uint32_t sansProprio = b.Calendrier("Sans");
  EXPECT_EQ(b.base->XiCalendrierNotation()->Proprietaire(sansProprio), 0u);
  // From here on new rows receive an owner. The copy already existed when the first calendar was
  // made, so it is this assignment alone that makes the difference between owner 0 and owner
  // copie.
  b.base.Gestion->UtilisateurConnecte = 5;
  const uint32_t semestres = b.Calendrier("Semestres");
  const uint32_t trimestres = b.Calendrier("Trimestres");
  EXPECT_EQ(b.base->XiCalendrierNotation()->Proprietaire(semestres), copie);
  EXPECT_EQ(b.base->XiCalendrierNotation()->Proprietaire(999), 0u);

  // Starts from a row with leftover text to show that the initialisation clears old values and
  // does not merely fill empty fields.
  TypePeriodeNotation p{.Libelle = "reste", .Abrev = "X"};
  b.base->XiPeriodeNotation()->InitialiserNouvelArticle(p);
  EXPECT_EQ(p.Libelle, "");
  EXPECT_EQ(p.Abrev, "");
  EXPECT_EQ(p.Couleur, 8421504);
  EXPECT_EQ(p.Proprietaire, copie);

  // By start date, then label; a label is unique over every calendar.
  const uint32_t s2 = b.Periode(semestres, "Semestre 2", EncodeDate(2025, 2, 1));
  const uint32_t s1 = b.Periode(semestres, "Semestre 1", EncodeDate(2024, 9, 1));
  const uint32_t t1 = b.Periode(trimestres, "Trimestre 1", EncodeDate(2024, 9, 1));
  EXPECT_THROW(b.Periode(trimestres, "Semestre 1"), EExceptionCreationImpossible);
  EXPECT_EQ(b.base->XiPeriodeNotation()->IdentsParCalendrierNotation(semestres), (TCardinalDynArray{s1, s2}));
  EXPECT_EQ(b.base->XiPeriodeNotation()->NumeroCalendrierNotation(t1), trimestres);
  EXPECT_EQ(b.base->XiPeriodeNotation()->DateDebut(s2), EncodeDate(2025, 2, 1));
  // Accessors on an unknown period answer zero and do not throw, so a zero date does not tell
  // whether the period is missing or just undated.
  EXPECT_EQ(b.base->XiPeriodeNotation()->DateFin(999), 0.0);
  EXPECT_EQ(b.base->XiPeriodeNotation()->Proprietaire(999), 0u);
  // A calendar that periods point to cannot go.
  EXPECT_THROW(b.base->XiCalendrierNotation()->SupprimerArticle(semestres), EExceptionReferencementArticleSurSuppression);
}

TEST(TableKS_Notation, AbreviationParDefautComparaisonExacte) {
  // The rejected labels sit next to accepted ones: rank 9 after Semestre 8, rank 4 after Trimestre
  // 3, a lower-case initial, and a trailing space. The match is on the entire label, with no
  // trimming and no case folding.
  const std::pair<QString, QString> cas[] = {
      {"Semestre 1", "S1"}, {"Semestre 3", "S3"}, {"Semestre 8", "S8"},  {"Trimestre 1", "T1"}, {"Trimestre 3", "T3"},
      {"semestre 3", ""},   {"Semestre 9", ""},   {"Trimestre 4", ""},   {"Semestre 3 ", ""},   {"", ""},
  };
  for (const auto& [libelle, abreviation] : cas)
    EXPECT_EQ(TXiPeriodeNotation::AbreviationParDefaut(libelle), abreviation) << libelle.toStdString();
}

TEST(TableKS_Notation, RessourcesEtPeriodes) {
  BaseNotation b;
  TXiRelationRessourcePeriodeNotation* rp = b.base->XiRelationRessourcePeriodeNotation();
  // Preset to values that differ from the defaults, closed and coefficient 7, so the checks below
  // prove that the initialisation overwrites them with open and 256.
  TypeRelationRessourcePeriodeNotation defaut{.EstCloture = true, .Coefficient = 7};
  rp->InitialiserNouvelArticle(defaut);
  EXPECT_FALSE(defaut.EstCloture);
  EXPECT_TRUE(defaut.EstClotureAuto);
  EXPECT_EQ(defaut.Coefficient, 256);
  EXPECT_EQ(defaut.Arrondi, TypeArrondiNote::PasDArrondi);

  const uint32_t c3 = b.Calendrier("C3");
  const uint32_t c5 = b.Calendrier("C5");
  const uint32_t p31 = b.Periode(c3, "P31");
  const uint32_t p51 = b.Periode(c5, "P51");
  const uint32_t p52 = b.Periode(c5, "P52");
  const uint32_t p0 = b.Periode(0, "P0");
  // The period must exist; the resource and the calendar may be 0.
  EXPECT_THROW(b.RessourcePeriode(b.classe, 0, c3), EExceptionReferencementInvalide);
  // This row stays in the table for the rest of the test: it is the source of the 0 in the list of
  // resources of p31 below.
  EXPECT_NE(b.RessourcePeriode(0, p31, 0), 0u);

  // The class gets four links in mixed order: two closed ones in c5, an open one in c3 and an open
  // one without calendar. The group gets a single closed link.
  b.RessourcePeriode(b.classe, p52, c5, true);
  const uint32_t r31 = b.RessourcePeriode(b.classe, p31, c3);
  b.RessourcePeriode(b.classe, p51, c5, true);
  b.RessourcePeriode(b.classe, p0, 0);
  b.RessourcePeriode(b.groupe, p31, c3, true);
  EXPECT_THROW(b.RessourcePeriode(b.classe, p31, c3), EExceptionCreationImpossible);

  EXPECT_EQ(rp->NumeroParRessourceEtPeriode(b.classe, p31), r31);
  // Ascending by period number. p0 comes last because it was created last, although its calendar
  // is 0, so the calendar plays no part in the order.
  EXPECT_EQ(rp->NumerosPeriodesDeRessource(b.classe), (TCardinalDynArray{p31, p51, p52, p0}));
  EXPECT_EQ(rp->NumerosRessourcesDePeriode(p31), (TCardinalDynArray{0, b.classe, b.groupe}));
  // The link with resource 0 is absent here although its period belongs to c3: the search uses the
  // calendar stored in the link, and that link has 0.
  EXPECT_EQ(rp->NumerosRessourcesDuCalendrier(c3), (TCardinalDynArray{b.classe, b.groupe}));
  // A class: the highest calendar of its rows, calendar 0 left out; a group: none.
  EXPECT_EQ(rp->NumeroCalendrierNotationDeClasse(b.classe), c5);
  // The periods are not limited to the highest calendar: p31 of c3 is kept beside those of c5.
  // Only p0 is dropped, because its link has calendar 0.
  EXPECT_EQ(rp->NumerosPeriodesDeClasse(b.classe), (TCardinalDynArray{p31, p51, p52}));
  // The group does have a link in c3, yet it answers 0 because it is not a class. An unknown
  // resource gives the same answer.
  EXPECT_EQ(rp->NumeroCalendrierNotationDeClasse(b.groupe), 0u);
  EXPECT_TRUE(rp->NumerosPeriodesDeClasse(b.groupe).empty());
  EXPECT_EQ(rp->NumeroCalendrierNotationDeClasse(999), 0u);
  // Period first, then resource.
  EXPECT_TRUE(rp->EstCloturee(p51, b.classe));
  EXPECT_FALSE(rp->EstCloturee(p31, b.classe));
  // Without a link the answer is false, so "not closed" also covers a resource that has nothing to
  // do with the period.
  EXPECT_FALSE(rp->EstCloturee(p31, b.prof));
  EXPECT_TRUE(rp->APeriodeNonCloturee(b.classe));
  EXPECT_FALSE(rp->APeriodeNonCloturee(b.groupe));
  // The teacher has no link and therefore no open period. For such a resource this method and
  // EstCloturee both answer false, so neither can be deduced by negating the other.
  EXPECT_FALSE(rp->APeriodeNonCloturee(b.prof));
}

TEST(TableKS_Notation, UnNouveauServiceEtLeSeuilDuBareme) {
  BaseNotation b;
  struct Cas {
    int32_t bareme;
    uint16_t seuil;
  };
  // The threshold is not proportional to the scale. Scale 20 gives 2560, or 128 per point; at that
  // rate 15 and 9 would give 1920 and 1152, but both expect 78 less, 1842 and 1074.
  for (const Cas c : {Cas{20, 2560}, Cas{15, 1842}, Cas{9, 1074}}) {
    // Must be set before the rows are initialised, because the threshold is computed from the
    // scale at that moment and then stored in the row.
    b.base.Notation()->FBaremeNotation = c.bareme;
    TypeServiceNotation s;
    b.base->XiServiceNotation()->InitialiserNouvelArticle(s);
    EXPECT_EQ(s.MoyenneSeuilECTS, c.seuil) << c.bareme;
    EXPECT_EQ(s.MoyenneEliminatoireECTS, 65534);
    EXPECT_TRUE(s.AvecParamParDefaut);
    EXPECT_FALSE(s.Facultatif);
    // Only a reference into s, which is declared anew in each pass, so it must not be kept beyond
    // the loop body.
    const TypeOptionsAffichageServicesPourBulletin& o = s.OptionsBulletin;
    EXPECT_TRUE(o.AfficherSousServices && o.AfficherMoyennesSousServices && o.AfficherMoyenneMatiere &&
                o.AfficherProfService && o.AfficherProfsSousServices && o.AfficherMatieresSousServices);
    EXPECT_FALSE(o.AppreciationParSousService);
    TypeModuleNotation m;
    b.base->XiModuleNotation()->InitialiserNouvelArticle(m);
    EXPECT_EQ(m.MoyenneSeuilECTS, c.seuil);
    EXPECT_EQ(m.Coefficient, 256);
    // The class's threshold reads the same scale.
    TypeRessource classe;
    b.base->XiRessource()->InitialiserArticle(classe, TypeGenreRessource::Classe);
    EXPECT_EQ(classe.ECTSNoteSeuilRattrapage, c.seuil);
  }
  // The loop leaves the scale at 9; this sets it back to 20 for the rows created below.
  b.base.Notation()->FBaremeNotation = 20;
  TypeServiceNotation sansMatiere;
  // The defaults leave the subject at 0. Initialising such a row works, but creating it is
  // refused, so a caller has to set a subject between the two calls.
  b.base->XiServiceNotation()->InitialiserNouvelArticle(sansMatiere);
  EXPECT_THROW(b.base->XiServiceNotation()->CreerArticle(sansMatiere), EExceptionReferencementInvalide);
  const uint32_t s = b.Service();
  EXPECT_EQ(b.base->XiServiceNotation()->NumeroMatiere(s), b.matiere);
  EXPECT_EQ(b.base->XiServiceNotation()->NumeroMatiere(999), 0u);
  EXPECT_EQ(b.base->XiServiceNotation()->IdentsParMatiere(b.matiere), TCardinalDynArray{s});
}

TEST(TableKS_Notation, SousServicesUnSeulPere) {
  BaseNotation b;
  TXiRelationServicesNotation* rs = b.base->XiRelationServicesNotation();
  // Ten services so that the indexes used below can be spread out; the ones left unlinked serve as
  // services without father or sons.
  uint32_t s[10];
  for (uint32_t& n : s) n = b.Service();
  // Takes the father first although the row is written son first; the named fields keep the two
  // from being swapped.
  const auto Relier = [&](uint32_t APere, uint32_t AFils) {
    TypeRelationServicesNotation r{.NumeroFils = AFils, .NumeroPere = APere};
    return rs->CreerArticle(r);
  };
  // The sons are attached in the order 9, 4, 7, while the list at the end expects 4, 7, 9, which
  // is the order of their numbers.
  const uint32_t l9 = Relier(s[1], s[9]);
  const uint32_t l4 = Relier(s[1], s[4]);
  const uint32_t l7 = Relier(s[1], s[7]);
  // The uniqueness is on the son alone: s[7] already hangs under s[1], so a different father is
  // refused too and not only an exact repeat.
  EXPECT_THROW(Relier(s[2], s[7]), EExceptionCreationImpossible);
  EXPECT_THROW(Relier(s[2], 999), EExceptionReferencementInvalide);
  EXPECT_EQ(rs->NumeroParPereEtFils(s[1], s[7]), l7);
  EXPECT_EQ(rs->NumeroParPereEtFils(s[1], s[9]), l9);
  EXPECT_EQ(rs->NumeroParPereEtFils(s[1], s[5]), 0u);
  // The pair is directional; with father and son exchanged nothing is found.
  EXPECT_EQ(rs->NumeroParPereEtFils(s[7], s[1]), 0u);
  EXPECT_EQ(rs->NumeroParFils(s[4]), l4);
  EXPECT_EQ(rs->NumeroPere(s[4]), s[1]);
  // A service at the top of the tree answers 0, so code that climbs from son to father can stop
  // there.
  EXPECT_EQ(rs->NumeroPere(s[1]), 0u);
  EXPECT_EQ(rs->NumerosFils(s[1]), (TCardinalDynArray{s[4], s[7], s[9]}));
}

TEST(TableKS_Notation, GenreParDefautDuService) {
  struct Cas {
    std::vector<int> marques;  // ranks among the kinds 2, 5, 8
    uint32_t attendu;          // rank of the answer
  };
  // Without any mark the kind with the lowest number wins; with several marks the marked kind with
  // the highest number wins. So {} gives rank 0, and {0, 2} gives rank 2.
  const Cas cas[] = {{{1}, 1}, {{}, 0}, {{0, 2}, 2}, {{0}, 0}, {{0, 1, 2}, 2}};
  for (const Cas& c : cas) {
    // A new base for each case, so that the links and marks of one case cannot influence the next.
    BaseNotation b;
    TXiRelationServiceNotationGenreNotation* sg = b.base->XiRelationServiceNotationGenreNotation();
    const uint32_t service = b.Service();
    EXPECT_EQ(sg->NumeroGenreParDefaut(service), 0u);
    uint32_t genres[9];
    for (int i = 0; i < 9; ++i) genres[i] = b.Genre(QStringLiteral("G%1").arg(i));
    // Linked in the order 8, 2, 5, so that neither the first nor the last link created coincides
    // with the kind expected when no mark is set.
    const uint32_t kinds[3] = {genres[8], genres[2], genres[5]};  // created out of order
    for (uint32_t g : kinds) {
      // Turns the kind into its rank (2 to 0, 5 to 1, 8 to 2) and counts that rank among the
      // marks. With marks {0, 2}, kinds 2 and 8 get 1, hence true, and kind 5 gets 0, hence false.
      const bool marque = std::count(c.marques.begin(), c.marques.end(), g == genres[2] ? 0 : g == genres[5] ? 1 : 2);
      TypeRelationServiceNotationGenreNotation r{.NumeroServiceNotation = service, .NumeroGenreNotation = g,
                                                 .Defaut = marque};
      sg->CreerArticle(r);
    }
    const uint32_t ordre[3] = {genres[2], genres[5], genres[8]};
    EXPECT_EQ(sg->NumeroGenreParDefaut(service), ordre[c.attendu]);
    EXPECT_EQ(sg->NumerosGenresDuService(service), (TCardinalDynArray{genres[2], genres[5], genres[8]}));
    // This reads the mark on the link itself and not the elected kind. With marks {0, 1, 2} kind 5
    // answers true although NumeroGenreParDefaut returns kind 8, so several kinds of one service
    // may answer true.
    EXPECT_EQ(sg->EstGenreParDefaut(service, genres[5]), std::count(c.marques.begin(), c.marques.end(), 1) == 1);
    EXPECT_FALSE(sg->EstGenreParDefaut(service, genres[3]));
    EXPECT_FALSE(sg->EstDefaut(999));
  }
  // A kind a service still uses cannot be deleted.
  BaseNotation b;
  const uint32_t genre = b.Genre("Écrit");
  TypeRelationServiceNotationGenreNotation r{.NumeroServiceNotation = b.Service(), .NumeroGenreNotation = genre};
  b.base->XiRelationServiceNotationGenreNotation()->CreerArticle(r);
  EXPECT_THROW(b.base->XiGenreNotation()->SupprimerArticle(genre), EExceptionReferencementArticleSurSuppression);
}

TEST(TableKS_Notation, RessourcesDuServiceParGenres) {
  BaseNotation b;
  TXiRelationRessourceServiceNotation* rs = b.base->XiRelationRessourceServiceNotation();
  const uint32_t service = b.Service();
  const uint32_t td = b.Ressource(TypeGenreRessource::TD, "TD1");
  // The class is linked last although its number is lower than that of the TD, which lets the two
  // listings below show different orders.
  for (uint32_t r : {b.prof, b.groupe, td, b.classe}) {
    TypeRelationRessourceServiceNotation lien{.NumeroServiceNotation = service, .NumeroRessource = r};
    rs->CreerArticle(lien);
  }
  // Fills the first byte of the set, where each bit admits one kind. The value 28 is 16 + 8 + 4,
  // bits 2 to 4, and lets the class and the TD through; 2 is bit 1 and lets the group through.
  const auto Genres = [](uint8_t AOctet) {
    TypeGenresRessources g;
    g.Octets()[0] = AOctet;
    return g;
  };
  // The filtered list is ascending by resource number, so the class precedes the TD. The
  // unfiltered list below keeps the order of the links instead.
  EXPECT_EQ(rs->NumerosRessourcesDuServiceParGenres(service, Genres(28)), (TCardinalDynArray{b.classe, td}));
  EXPECT_EQ(rs->NumerosRessourcesDuServiceParGenres(service, Genres(2)), TCardinalDynArray{b.groupe});
  // An empty set admits nothing; it does not mean "no filter".
  EXPECT_TRUE(rs->NumerosRessourcesDuServiceParGenres(service, Genres(0)).empty());
  EXPECT_EQ(rs->NumerosRessourcesDuService(service), (TCardinalDynArray{b.prof, b.groupe, td, b.classe}));
  EXPECT_EQ(rs->NumerosServicesDeRessource(td), TCardinalDynArray{service});
  EXPECT_NE(rs->NumeroParRessourceEtService(td, service), 0u);
  // Resource comes first, then service. Both are plain numbers, so an exchange compiles and simply
  // finds nothing.
  EXPECT_EQ(rs->NumeroParRessourceEtService(service, td), 0u);
}

TEST(TableKS_Notation, ModulesEtServicesDesModules) {
  BaseNotation b;
  TXiModuleNotation* modules = b.base->XiModuleNotation();
  const auto Module = [&](const QString& ALibelle, uint32_t AOrdre) {
    return test::TBaseKSTest::CreerDepuisDefauts(modules, [&](TypeModuleNotation& m) {
      m.Libelle = ALibelle;
      m.NumeroRessource = b.classe;
      m.Ordre = AOrdre;
    });
  };
  const uint32_t ue1 = Module("UE 1", 0);
  // Order 0 counts as a rank like any other, not as "unset", so two modules of one resource cannot
  // both keep it.
  EXPECT_THROW(Module("UE 2", 0), EExceptionCreationImpossible);  // both left at order 0
  const uint32_t ue2 = Module("UE 2", 1);
  // Rank 2 is free, so this refusal is due to the label alone, while the earlier one was due to
  // the rank alone.
  EXPECT_THROW(Module("UE 1", 2), EExceptionCreationImpossible);
  EXPECT_EQ(modules->NumeroParRessourceEtLibelle(b.classe, "UE 2"), ue2);
  EXPECT_EQ(modules->NumeroParRessourceEtLibelle(b.classe, "ue 2"), 0u);  // exactly that label
  EXPECT_EQ(modules->IdentsParRessource(b.classe), (TCardinalDynArray{ue1, ue2}));
  EXPECT_EQ(modules->Libelle(ue2), "UE 2");
  EXPECT_EQ(modules->Libelle(999), "");
  EXPECT_EQ(modules->NumeroRessource(ue1), b.classe);

  TXiRelationServiceNotationModuleNotation* sm = b.base->XiRelationServiceNotationModuleNotation();
  for (int i = 0; i < 5; ++i) b.Service();  // service numbers apart from module numbers
  // Declarators are evaluated from left to right, so a gets a lower number than c. The lists below
  // expect c before a, which rules out a sort by service number.
  const uint32_t pere = b.Service(), a = b.Service(), c = b.Service();
  // Rank is unique per module and father: pere at the top and c under pere both hold rank 0 in ue1
  // without clashing.
  const auto Placer = [&](uint32_t AService, uint32_t AModule, uint32_t APere, uint32_t AOrdre) {
    TypeRelationServiceNotationModuleNotation r{.NumeroServiceNotation = AService, .NumeroModuleNotation = AModule,
                                                .NumeroServicePere = APere, .Ordre = AOrdre};
    return sm->CreerArticle(r);
  };
  Placer(pere, ue1, 0, 0);
  const uint32_t lc = Placer(c, ue1, pere, 0);
  Placer(a, ue1, pere, 1);
  Placer(a, ue2, 0, 0);  // in another module too
  // Rank 1 at the top of ue1 is free; the refusal comes from the service already being in that
  // module under pere. The next attempt is the reverse, a service new to ue2 but a rank already
  // taken by a.
  EXPECT_THROW(Placer(a, ue1, 0, 1), EExceptionCreationImpossible);
  EXPECT_THROW(Placer(pere, ue2, 0, 0), EExceptionCreationImpossible);
  EXPECT_EQ(sm->NumeroParModulePereEtOrdre(ue1, pere, 0), lc);
  // The service without father comes first, then the sons by rank, c at 0 and a at 1.
  EXPECT_EQ(sm->NumerosServicesDuModule(ue1), (TCardinalDynArray{pere, c, a}));
  EXPECT_EQ(sm->NumerosServicesDuModuleEtDuPere(ue1, pere), (TCardinalDynArray{c, a}));
  EXPECT_EQ(sm->NumerosModulesDuService(a), (TCardinalDynArray{ue1, ue2}));
  EXPECT_EQ(sm->Ordre(ue1, a), 1u);
  // A link that is not found gives 0, which is also the valid rank of pere and c, so the result
  // alone does not show whether the service is in the module.
  EXPECT_EQ(sm->Ordre(a, ue1), 0u);  // the module comes first
}

TEST(TableKS_Notation, PeriodesDesServicesEtDesModules) {
  BaseNotation b;
  TXiRelationPeriodeNotationServiceNotation* ps = b.base->XiRelationPeriodeNotationServiceNotation();
  TypeRelationPeriodeNotationServiceNotation d;
  ps->InitialiserNouvelArticle(d);
  EXPECT_FALSE(d.PeriodeActive);
  EXPECT_TRUE(d.MoyenneParSousMatiere);
  EXPECT_FALSE(d.AvecBonus);
  EXPECT_EQ(d.CoefficientService, 256);
  EXPECT_EQ(d.CoefficientNoteBasse, 256);
  EXPECT_EQ(d.CoefficientNoteHaute, 256);

  const uint32_t cal = b.Calendrier("Année");
  const uint32_t p1 = b.Periode(cal, "P1"), p2 = b.Periode(cal, "P2");
  const uint32_t s1 = b.Service(), s2 = b.Service();
  const auto Lier = [&](uint32_t APeriode, uint32_t AService, bool AActive, bool AParSousMatiere, uint16_t ACoef) {
    return test::TBaseKSTest::CreerDepuisDefauts(ps, [&](TypeRelationPeriodeNotationServiceNotation& r) {
      r.NumeroPeriodeNotation = APeriode;
      r.NumeroServiceNotation = AService;
      // A row without period gets no calendar either, so it stays out of the listing by calendar.
      r.NumeroCalendrierNotation = APeriode ? cal : 0;
      r.PeriodeActive = AActive;
      r.MoyenneParSousMatiere = AParSousMatiere;
      r.CoefficientService = ACoef;
    });
  };
  // The only row whose three settings all differ from the defaults, so the readings below cannot
  // be confused with the answers for a missing row.
  const uint32_t l = Lier(p2, s1, true, false, 512);
  Lier(p1, s1, false, true, 256);
  Lier(p1, s2, false, true, 256);
  Lier(0, s2, false, true, 256);  // period 0 is allowed, the service must exist
  EXPECT_THROW(Lier(p2, 0, false, true, 256), EExceptionReferencementInvalide);
  EXPECT_TRUE(ps->EstPeriodeActive(p2, s1));
  EXPECT_TRUE(ps->SansMoyenneParSousMatiere(p2, s1));
  EXPECT_EQ(ps->CoefficientService(p2, s1), 512);
  // No row links p2 and s2. The answers are then those of a default row: inactive, average by
  // sub-subject kept, coefficient 256 and not 0, so a missing row does not cancel a service's
  // weight.
  EXPECT_FALSE(ps->EstPeriodeActive(p2, s2));
  EXPECT_FALSE(ps->SansMoyenneParSousMatiere(p2, s2));
  EXPECT_EQ(ps->CoefficientService(p2, s2), 256);
  EXPECT_FALSE(ps->SansMoyenneParSousMatiere(p1, s1));
  EXPECT_EQ(ps->NumeroParPeriodeEtService(p2, s1), l);
  EXPECT_EQ(ps->NumeroPeriodeNotation(l), p2);
  EXPECT_EQ(ps->NumeroServiceNotation(l), s1);
  EXPECT_EQ(ps->NumeroServiceNotation(999), 0u);
  EXPECT_EQ(ps->NumerosServicesDePeriode(p1), (TCardinalDynArray{s1, s2}));
  // Ascending by period number: the row for p2 was created first, yet p1 leads.
  EXPECT_EQ(ps->NumerosPeriodesDuService(s1), (TCardinalDynArray{p1, p2}));
  // s1 has two rows in this calendar but is listed once. The period-less row of s2 has calendar 0
  // and adds nothing.
  EXPECT_EQ(ps->NumerosServicesDuCalendrier(cal), (TCardinalDynArray{s1, s2}));
  EXPECT_EQ(ps->IdentsParPeriode(p1).size(), 2u);

  // A period-module row accepts 0 everywhere.
  TXiRelationPeriodeNotationModuleNotation* pm = b.base->XiRelationPeriodeNotationModuleNotation();
  // All references are zero in this row and it is still accepted, whereas the service relation
  // above insists on its service.
  TypeRelationPeriodeNotationModuleNotation vide;
  EXPECT_NE(pm->CreerArticle(vide), 0u);
  const uint32_t m = test::TBaseKSTest::CreerDepuisDefauts(b.base->XiModuleNotation(), [&](TypeModuleNotation& r) {
    r.Libelle = "UE";
    r.NumeroRessource = b.classe;
  });
  for (uint32_t p : {p2, p1}) {
    TypeRelationPeriodeNotationModuleNotation r{.NumeroModuleNotation = m, .NumeroPeriodeNotation = p,
                                                .NumeroCalendrierNotation = cal};
    pm->CreerArticle(r);
  }
  EXPECT_NE(pm->NumeroParPeriodeEtModule(p1, m), 0u);
  EXPECT_EQ(pm->NumerosModulesDePeriode(p1), TCardinalDynArray{m});
  // Here the order is that of creation, p2 then p1, unlike NumerosPeriodesDuService, which sorts.
  // A caller that needs sorted periods has to sort this list itself.
  EXPECT_EQ(pm->NumerosPeriodesDuModule(m), (TCardinalDynArray{p2, p1}));
  EXPECT_EQ(pm->NumerosModulesDuCalendrier(cal), TCardinalDynArray{m});
  // Both rows of the module are counted, while the list of modules above shows it once. The empty
  // row has calendar 0 and is left out.
  EXPECT_EQ(pm->IdentsParCalendrierNotation(cal).size(), 2u);
}

TEST(TableKS_Notation, DevoirsPubliesAujourdhui) {
  BaseNotation b;  // today: 14 March 2024
  const TDateTime aujourdhui = EncodeDate(2024, 3, 14);
  const uint32_t service = b.Service();
  const uint32_t genre = b.Genre("Écrit");
  struct Cas {
    TDateTime publication;
    bool publie;
  };
  // A date counts days, so 10.0 / 24 adds ten hours. A date of 0 means no restriction, today at
  // midnight is already published, and a later hour of the same day is not.
  const Cas cas[] = {{0, true},
                     {aujourdhui, true},
                     {aujourdhui - 10, true},
                     {aujourdhui + 10.0 / 24, false},
                     {aujourdhui + 1, false}};
  const uint32_t cal = b.Calendrier("Année");
  const uint32_t periode = b.Periode(cal, "P1");
  TCardinalDynArray tous, publies;
  for (const Cas& c : cas) {
    // Assessments are created in the order of the cases, so the two vectors filled here are also
    // in the ascending order the listings return.
    const uint32_t d = b.Devoir(service, genre, c.publication);
    EXPECT_EQ(b.base->XiDevoir()->EstPublie(d), c.publie) << double(c.publication);
    b.DevoirPeriode(d, b.classe, periode);
    tous.push_back(d);
    if (c.publie) publies.push_back(d);
  }
  // An unknown assessment is not published, although an existing one with date 0 is; the method
  // therefore tells a missing row from an undated one.
  EXPECT_FALSE(b.base->XiDevoir()->EstPublie(999));
  EXPECT_EQ(b.base->XiRelationDevoirRessourcePeriodeNotation()->NumerosDevoirsDePeriode(periode, false), tous);
  EXPECT_EQ(b.base->XiRelationDevoirRessourcePeriodeNotation()->NumerosDevoirsDePeriode(periode, true), publies);
  // The next day, tomorrow's is published.
  b.base.Horloge.FMaintenant = QDateTime(QDate(2024, 3, 15), QTime(0, 0));
  EXPECT_EQ(b.base->XiRelationDevoirRessourcePeriodeNotation()->NumerosDevoirsDePeriode(periode, true), tous);
}

TEST(TableKS_Notation, DevoirsEtNotes) {
  BaseNotation b;
  TXiDevoir* devoirs = b.base->XiDevoir();
  const uint32_t service = b.Service(), autre = b.Service();
  const uint32_t ecrit = b.Genre("Écrit"), oral = b.Genre("Oral");
  EXPECT_THROW(b.Devoir(service, 0), EExceptionReferencementInvalide);  // no kind
  EXPECT_THROW(b.Devoir(0, ecrit), EExceptionReferencementInvalide);    // no service
  const uint32_t d1 = b.Devoir(service, ecrit), d2 = b.Devoir(service, oral), d3 = b.Devoir(service, ecrit);
  // Same kind but another service, so the lists by service and kind below must leave it out.
  b.Devoir(autre, ecrit);
  // v is a copy: the changes below reach the table only through ModifierArticle.
  TypeDevoir v = devoirs->Lire(d1);
  v.DateDevoir = EncodeDate(2024, 3, 20);
  v.Verrouille = true;
  devoirs->ModifierArticle(d1, v);
  // Sorted by date and then by number: d2 and d3 have date 0, and d1, now dated 20 March, moves to
  // the end. The list by service and kind below ignores the date and keeps d1 before d3.
  EXPECT_EQ(devoirs->IdentsParServiceNotation(service), (TCardinalDynArray{d2, d3, d1}));
  EXPECT_EQ(devoirs->NumerosDevoirsDuServiceEtDuGenre(service, ecrit), (TCardinalDynArray{d1, d3}));
  EXPECT_EQ(devoirs->IdentsParGenreNotation(oral), TCardinalDynArray{d2});
  EXPECT_EQ(devoirs->Bareme(d1), 5120);
  // A missing assessment gives 65534 here, not 0 as the other numeric accessors do, so testing the
  // result against zero would not detect it.
  EXPECT_EQ(devoirs->Bareme(999), 65534);
  EXPECT_EQ(devoirs->NumeroServiceNotation(999), 0u);
  EXPECT_EQ(devoirs->DateDevoir(d1), EncodeDate(2024, 3, 20));
  EXPECT_TRUE(devoirs->EstVerrouille(d1));
  EXPECT_FALSE(devoirs->EstVerrouille(999));

  TXiNoteDEleve* notes = b.base->XiNoteDEleve();
  const uint32_t alice = b.Eleve("Alice"), bruno = b.Eleve("Bruno");
  // Argument order is assessment, student, mark. Special cases such as NoteAbsent go into the same
  // field as an ordinary mark, so code that computes with marks has to tell them apart first.
  const auto Noter = [&](uint32_t ADevoir, uint32_t AEleve, uint16_t ANote) {
    TypeNoteDEleve n{.Note = ANote, .NumeroEleve = AEleve, .NumeroDevoir = ADevoir};
    return notes->CreerArticle(n);
  };
  const uint32_t n1 = Noter(d3, bruno, 3840);
  const uint32_t n2 = Noter(d3, alice, NoteAbsent);
  const uint32_t n3 = Noter(d1, bruno, NoteNonRendu);
  // The mark differs from the one in n1 and the row is still refused: there is one mark per
  // student and assessment, and a change has to go through the existing row.
  EXPECT_THROW(Noter(d3, bruno, 2560), EExceptionCreationImpossible);
  EXPECT_THROW(Noter(d3, 999, 2560), EExceptionReferencementInvalide);
  EXPECT_EQ(notes->NumeroParDevoirEtEleve(d3, bruno), n1);
  EXPECT_EQ(notes->NumeroParDevoirEtEleve(bruno, d3), 0u);
  // Alice comes first although her mark was entered after Bruno's, so the list follows the
  // students. Likewise Bruno's own list follows the assessments, d1 before d3, and not the order
  // of entry.
  EXPECT_EQ(notes->IdentsParDevoir(d3), (TCardinalDynArray{n2, n1}));
  EXPECT_EQ(notes->IdentsParEleve(bruno), (TCardinalDynArray{n3, n1}));
  // An assessment that has marks cannot go.
  EXPECT_THROW(devoirs->SupprimerArticle(d3), EExceptionReferencementArticleSurSuppression);

  // Where an assessment counts.
  TXiRelationDevoirRessourcePeriodeNotation* dp = b.base->XiRelationDevoirRessourcePeriodeNotation();
  const uint32_t cal = b.Calendrier("Année");
  const uint32_t p1 = b.Periode(cal, "P1"), p2 = b.Periode(cal, "P2");
  const uint32_t l = b.DevoirPeriode(d1, b.classe, p2);
  b.DevoirPeriode(d1, b.classe, p1);
  b.DevoirPeriode(d1, b.groupe, p1);
  EXPECT_THROW(b.DevoirPeriode(d1, b.classe, p1), EExceptionCreationImpossible);
  // Resource 0 is refused here, whereas the relation between resources and periods accepts it.
  EXPECT_THROW(b.DevoirPeriode(d1, 0, p1), EExceptionReferencementInvalide);
  EXPECT_EQ(dp->NumeroParDevoirRessourceEtPeriode(d1, b.classe, p2), l);
  // Three rows but two periods: p1 is reached through both the class and the group and is listed
  // once. The order is by number, although the row for p2 was created first.
  EXPECT_EQ(dp->NumerosPeriodesDuDevoir(d1), (TCardinalDynArray{p1, p2}));
  // The filter, a resource here and a period in the calls below, comes before the assessment in
  // the argument list.
  EXPECT_EQ(dp->NumerosPeriodesDuDevoirPourRessource(b.classe, d1), (TCardinalDynArray{p1, p2}));
  EXPECT_TRUE(dp->NumerosPeriodesDuDevoirPourRessource(b.prof, d1).empty());
  EXPECT_EQ(dp->NumerosRessourcesDuDevoirPourPeriode(p1, d1), (TCardinalDynArray{b.classe, b.groupe}));
  EXPECT_EQ(dp->NumerosRessourcesDuDevoirPourPeriode(p2, d1), TCardinalDynArray{b.classe});
  EXPECT_EQ(dp->IdentsParPeriode(p1).size(), 2u);
  EXPECT_EQ(dp->IdentsParDevoir(d1).size(), 3u);
}

}  // namespace
}  // namespace ks
