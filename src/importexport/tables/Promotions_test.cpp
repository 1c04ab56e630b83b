// The promotions table's export on a planning base with its real services.
#include "importexport/tables/Promotions.h"

#include <gtest/gtest.h>

#include <array>

#include "database/distant/ResultatsTableau.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/RessourcesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_Cursus.h"
#include "model/interfaces/ServiceKS_RessourceCursus.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Decision.h"
#include "model/testing/BaseKSTest.h"
#include "model/tables/TableKS_RelationRessources.h"

namespace ks {
namespace promotions_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportPromotion>;
using Import = essai::TImportTableEssai<TImportPromotion>;

// A row shorter than AColonne gives an empty text here, because value() tolerates an index out of
// range, so a missing cell shows up as a mismatch in the comparison.
QStringList Colonne(const std::vector<QStringList>& ALignes, qsizetype AColonne) {
  QStringList colonne;
  for (const QStringList& ligne : ALignes) colonne.append(ligne.value(AColonne));
  return colonne;
}

// Marks the resource's relation with itself as not extracted.
void NonExtraite(TPlanningImportEssai& p, uint32_t ARessource) {
  // The relation is searched with the same resource on both sides. The two ASSERT_ lines leave
  // only this helper when they fail: the calling test goes on, with the failure recorded.
  TXiRelationRessources* relations = p.B.XiRelationRessources();
  const uint32_t n = relations->IdentParNumerosRessources(ARessource, ARessource);
  ASSERT_NE(n, 0u);
  TypeRelationRessources r = relations->Lire(n);
  r.EstExtrait = false;
  ASSERT_TRUE(relations->ModifierArticle(n, r));
}

TEST(Promotions, VueDe33PlacesDontHuitVidesPourUnExportAutomatique) {
  const auto brute = VueChampsPromotions();
  ASSERT_EQ(brute.size(), 33u);
  EXPECT_EQ(brute[0].NomAffichage, QStringLiteral("N° de la promotion"));
  EXPECT_EQ(brute[32].NomRef, QStringLiteral("CoordPrenom"));
  // The flag is the automatic export. Both lists must have the same length, since the loop below
  // compares them place by place.
  const auto vue = TExportPromotion::ConstruireListeViewChamps(false);
  const auto automatique = TExportPromotion::ConstruireListeViewChamps(true);
  ASSERT_EQ(vue.size(), automatique.size());
  EXPECT_GT(vue.size(), brute.size());
  // Collects the reference names that the ordinary view has and the automatic one blanks. A
  // blanked field keeps its place, so the positions of the other columns do not move, and the
  // expected list is in column order.
  QStringList vides;
  for (std::size_t i = 0; i < vue.size(); ++i)
    if (automatique[i].NomRef.isEmpty() && !vue[i].NomRef.isEmpty()) vides.append(vue[i].NomRef);
  EXPECT_EQ(vides, (QStringList{"AN_TAUX", "AN_DUREE", "AN_VOL", "PER_TAUX", "PER_DUREE", "PER_VOL", "CAnnuel",
                                "CPeriode"}));
}

// Promotion 2 with P1 (TD A, TD B) and P2 (option X); the numbering in both
// layouts, the parts after their promotion, the coordinator on the promotion
// row only.
TEST(Promotions, NumerotationHierarchiqueEtCoordinateur) {
  TPlanningImportEssai p;
  // A1 has no partition and so gives a single row, which makes B2 the second promotion.
  p.Promotion(QStringLiteral("A1"), QStringLiteral("CA1"));
  const uint32_t b2 = p.Promotion(QStringLiteral("B2"), QStringLiteral("CB2"));
  const uint32_t p1 = p.Partition(b2, QStringLiteral("P1"));
  const uint32_t p2 = p.Partition(b2, QStringLiteral("P2"));
  // TD B is created before TD A on purpose: the row numbered 2.1.1 is expected to hold TA, so the
  // numbering cannot simply follow the order of creation.
  p.TD(p1, QStringLiteral("TD B"), QStringLiteral("TB"));
  p.TD(p1, QStringLiteral("TD A"), QStringLiteral("TA"));
  p.Option(p2, QStringLiteral("X"), QStringLiteral("OX"));
  const uint32_t prof = p.Professeur(QStringLiteral("Durand"), QStringLiteral("Anne"));
  const std::array<uint32_t, 1> classes{b2};
  p.Service<IServiceClasse>()->ModifierCoordinateurDuTableau(classes, prof,
                                                              TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  // The stored relation is checked before the export, so that an empty coordinator column further
  // down can only come from the export itself.
  ASSERT_EQ(p.B.XiRelationCoordinateurPromotion()->NumeroCoordinateurDePromotion(b2), prof);

  Export e(p.B, {"NUMERO", "Promotion~CODE_DIP", "Coordinateur~NOM_ENS"});
  const auto lignes = e.Lignes();
  // A number reads promotion, partition, part: 2.1.2 is the second promotion, its first partition
  // P1, and the second TD in it. The partitions count in the numbering but have no row of their
  // own, hence five rows for two promotions, two TD and one option.
  EXPECT_EQ(Colonne(lignes, 0), (QStringList{"1", "2", "2.1.1", "2.1.2", "2.2.1"}));
  EXPECT_EQ(Colonne(lignes, 2), (QStringList{"", "Durand", "", "", ""}));
  // Stops the test before rows 2 and 4 are indexed if the export gave another number of rows.
  ASSERT_EQ(lignes.size(), 5u);
  EXPECT_TRUE(lignes[2][1].contains(QStringLiteral("TA"))) << lignes[2][1].toStdString();
  EXPECT_TRUE(lignes[4][1].contains(QStringLiteral("OX"))) << lignes[4][1].toStdString();

  Export f(p.B, {"NUMERO"});
  // The list option has to be set before Lignes() is called. In this layout each number gains a
  // three-digit suffix, so 2.1.1 becomes 2.1.1.001.
  f.Options.SetOptionListe(TypeFormatExportListe::tfelUneParLigne);
  EXPECT_EQ(Colonne(f.Lignes(), 0), (QStringList{"1.001", "2.001", "2.1.1.001", "2.1.2.001", "2.2.1.001"}));
}

// Outside an automatic export a promotion (or part) whose relation with
// itself is not extracted is skipped; an automatic export keeps it.
TEST(Promotions, RelationNonExtraite) {
  TPlanningImportEssai p;
  const uint32_t a1 = p.Promotion(QStringLiteral("A1"));
  const uint32_t b2 = p.Promotion(QStringLiteral("B2"));
  const uint32_t td = p.TD(p.Partition(b2, QStringLiteral("P1")), QStringLiteral("TD A"));
  // Only the promotion A1 and the TD are marked; B2 keeps its extracted relation and so remains in
  // both exports.
  NonExtraite(p, a1);
  NonExtraite(p, td);
  struct Cas {
    bool Automatique;
    // The numbers are given to the rows kept, not to the promotions of the base: without A1, B2
    // moves from 2 to 1, and its TD, also marked, has no row at all.
    QStringList Numeros;
  } const cas[] = {{true, {"1", "2", "2.1.1"}}, {false, {"1"}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Automatique);
    Export e(p.B, {"NUMERO"}, c.Automatique);
    EXPECT_EQ(Colonne(e.Lignes(), 0), c.Numeros);
  }
}

// A line's resource: by UID as a promotion, then a TD, then an option; by
// the promotion notation, created with its partition; refused with neither,
// or when the UID designates nothing and the names a resource with another.
TEST(Promotions, ImportTrouveOuCreeLaRessource) {
  TPlanningImportEssai p;
  const uint32_t l1 = p.Promotion(QStringLiteral("L1"), QStringLiteral("C1"));
  // Only P1 exists at the start. The last case names P2, which the import therefore has to create
  // before the TD.
  const uint32_t part = p.Partition(l1, QStringLiteral("P1"));
  const uint32_t td = p.TD(part, QStringLiteral("TDA"));
  const uint32_t opt = p.Option(part, QStringLiteral("OX"));
  p.Identifiant(l1, QStringLiteral("u-l1"));
  p.Identifiant(td, QStringLiteral("u-td"));
  p.Identifiant(opt, QStringLiteral("u-opt"));
  // The paths match the cells of Ligne by position: 0 is the UID, 1 the name, 2 the headcount that
  // shows which resource the line reached.
  const QStringList chemins{"CLE~ID_EXT", "CLE~NOM", "EFF_SAISI"};
  struct Cas {
    const char* Titre;
    QStringList Ligne;
    int32_t Acceptees;
    uint32_t Ressource;  // 0: the one the names give
  } const cas[] = {
      {"promotion by UID", {"u-l1", "", "11"}, 1, l1},
      {"TD by UID", {"u-td", "", "12"}, 1, td},
      {"option by UID", {"u-opt", "", "13"}, 1, opt},
      {"an unknown UID whose names give a resource with another UID", {"u-autre", "L1", "14"}, 0, l1},
      {"nothing named", {"", "", "15"}, 0, l1},
      {"a new TD by names, its partition created", {"", "<L1><P2>TDN", "16"}, 1, 0},
  };
  // The cases share one base and run in order, so each sees what the earlier ones wrote. Each
  // carries its own headcount, from 11 to 16, so a value left by another case cannot pass for the
  // expected one.
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    // Read again for each case, because the first one changes it: when the refused lines with 14
    // and 15 come, L1 already holds 11 and must still hold it afterwards.
    const int32_t avant = p.B.XiRessource()->Lire(l1).EffectifSaisi;
    Import i(p.B);
    ASSERT_EQ(i.Importer(chemins, {c.Ligne}), c.Acceptees);
    // A refused line is judged on L1 alone, the one resource its names could have reached, and the
    // search for a target below is skipped.
    if (c.Acceptees == 0) {
      EXPECT_EQ(p.B.XiRessource()->Lire(l1).EffectifSaisi, avant);
      continue;
    }
    uint32_t r = c.Ressource;
    // Only the case that creates its TD has no number known in advance. It is found again by the
    // three names that the notation <L1><P2>TDN carries, which also proves the TD landed in the
    // new partition.
    if (!r) {
      r = ChercherTDOptionDansPartition(p.B, TypeGenreRessource::TD, QStringLiteral("L1"), QStringLiteral("P2"),
                                        QStringLiteral("TDN"));
      ASSERT_NE(r, 0u);
      EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Une partition a été ajoutée"))) << i.Rapport().toStdString();
    }
    EXPECT_EQ(p.B.XiRessource()->Lire(r).EffectifSaisi, c.Ligne[2].toInt());
  }
}

// The coordinator: set on a promotion by name and first name; in a
// simulation a first name alone gives code 2, an unknown teacher or a TD's
// coordinator code 33, and nothing changes.
TEST(Promotions, ImportDuCoordinateur) {
  TPlanningImportEssai p;
  const uint32_t l1 = p.Promotion(QStringLiteral("L1"));
  p.TD(p.Partition(l1, QStringLiteral("P1")), QStringLiteral("TDA"));
  const uint32_t prof = p.Professeur(QStringLiteral("Durand"), QStringLiteral("Anne"));
  const QStringList chemins{"CLE~NOM", "Coordinateur~CoordNom", "Coordinateur~CoordPrenom"};
  struct Cas {
    const char* Titre;
    QStringList Ligne;
    // Codes expected for the single line, in the order they arrive. A filled name and first name
    // that are refused give code 33 twice, not once.
    std::vector<int32_t> Codes;
    QString Message;
  } const cas[] = {
      {"first name alone", {"L1", "", "Anne"}, {2}, {}},
      {"unknown teacher", {"L1", "Martin", "Paul"}, {33, 33}, QStringLiteral("Cet enseignant n'existe pas")},
      {"coordinator of a TD",
       {"<L1><P1>TDA", "Durand", "Anne"},
       {33, 33},
       QStringLiteral("Seules les promotions ont un coordinateur pédagogique")},
      {"a known teacher", {"L1", "Durand", "Anne"}, {}, {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    Import i(p.B);
    // Simulation must be switched on before the import runs. It is what lets the four cases share
    // one base: even the valid coordinator of the last case is not stored, so the check for 0 at
    // the end of the loop holds for all of them.
    i.Import->SetEnSimulation(true);
    i.Importer(chemins, {c.Ligne});
    std::vector<int32_t> codes;
    // Codes other than 2 and 33 are passed over, so further messages from the import do not
    // disturb the comparison.
    for (const essai::TCodeEssai& code : i.Codes)
      if (code.Code == 2 || code.Code == 33) {
        codes.push_back(code.Code);
        // An empty Message means that the text is not checked, only the code.
        if (!c.Message.isEmpty()) EXPECT_EQ(code.Textes.value(0), c.Message);
      }
    EXPECT_EQ(codes, c.Codes);
    EXPECT_EQ(p.B.XiRelationCoordinateurPromotion()->NumeroCoordinateurDePromotion(l1), 0u);
  }
  // Outside simulation, the second line names an unknown teacher but still counts among the two
  // accepted ones. It neither refuses the promotion nor removes the coordinator that the first
  // line has just set.
  Import i(p.B);
  ASSERT_EQ(i.Importer(chemins, {{"L1", "Durand", "Anne"}, {"L1", "Martin", "Paul"}}), 2);
  EXPECT_EQ(p.B.XiRelationCoordinateurPromotion()->NumeroCoordinateurDePromotion(l1), prof);
}

// Modules and curricula switched on in the base's configuration.
void AvecCursus(TPlanningImportEssai& p) {
  // The cast is not checked at run time: it relies on the test base holding its configuration
  // parameters in this test class. The tests call this right after building a base, before any
  // curriculum is created or imported.
  static_cast<test::TParametresConfigurationKSTest*>(p.B.Parametres(TypeParametresKS::pkConfiguration))
      ->FModulesEtCursusActives = true;
}
// Returns the number the service hands back through n, or 0 if it leaves n untouched.
uint32_t Cursus(TPlanningImportEssai& p, const QString& ALibelle, const QString& ACode = {}) {
  uint32_t n = 0;
  p.Service<IServiceCursus>()->Creer(ALibelle, ACode, n);
  return n;
}
// A period of 0 assigns the curriculum without any period; CursusDe then shows its name alone,
// without the slash.
void Affecter(TPlanningImportEssai& p, uint32_t ARessource, uint32_t ACursus, uint32_t APeriode) {
  uint32_t n = 0;
  p.Service<IServiceRessourceCursus>()->AffecterUnCursusALaRessource(ARessource, ACursus, APeriode, n);
}
// The resource's curricula as (name, period name) texts.
QStringList CursusDe(TPlanningImportEssai& p, uint32_t ARessource) {
  QStringList textes;
  for (const uint32_t ligne : p.B.XiRessourceCursus()->IdentsParRessource(ARessource)) {
    const TypeRessourceCursus r = p.B.XiRessourceCursus()->Lire(ligne);
    QString texte = p.B.XiCursus()->Lire(r.NumeroCursus).Libelle;
    if (r.NumeroPeriode) texte += QLatin1Char('/') + p.B.XiPeriode()->Lire(r.NumeroPeriode).Libelle;
    textes.append(texte);
  }
  // Sorted so that the expected lists do not depend on the order in which the rows are stored:
  // Doctorat/S1 comes before Licence even though it was added later.
  textes.sort();
  return textes;
}

// The curricula of a line: without period they replace all the resource's;
// with a period named in the line's calendar, the one of that period; lists
// of different lengths change nothing; a new curriculum is reported.
TEST(Promotions, ImportDesCursus) {
  const QStringList chemins{"CLE~NOM", "CALENDRIER", "CURSUS~NOMCURSUS", "CURSUS~CODECURSUS", "CURSUS~CALCURSUS"};
  struct Cas {
    const char* Titre;
    QStringList Ligne;
    QStringList Attendus;
  } const cas[] = {
      {"without period: the imported one only", {"L1", "", "Master", "M", ""}, {"Master"}},
      {"three names, two codes: untouched", {"L1", "", "Master,Doctorat,Licence", "M,D", ""}, {"Licence", "Master/S1"}},
      {"three names, one period: untouched", {"L1", "", "Master,Doctorat,Licence", "", "S1"}, {"Licence", "Master/S1"}},
      {"the period's curriculum replaced", {"L1", "Annee", "Doctorat", "D", "S1"}, {"Doctorat/S1", "Licence"}},
      {"a new period's curriculum added", {"L1", "Annee", "Doctorat", "D", "S2"}, {"Doctorat/S2", "Licence", "Master/S1"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    // A base for each case, as every case starts from the same two curricula and some of them
    // replace one or both.
    TPlanningImportEssai p;
    AvecCursus(p);
    const uint32_t annee = p.Calendrier(QStringLiteral("Annee"));
    const uint32_t s1 = p.Periode(annee, QStringLiteral("S1"), test::Semaines({1, 2}), 11);
    p.Periode(annee, QStringLiteral("S2"), test::Semaines({3, 4}), 12);
    const uint32_t l1 = p.Promotion(QStringLiteral("L1"));
    TypeRessource r = p.Ressource(l1);
    // L1 is given the calendar that owns S1 and S2 before a curriculum is assigned to it for S1,
    // so the period belongs to the resource's own calendar.
    r.NumeroCalendrier = annee;
    p.Service<IServiceRessource>()->Modifier(l1, r);
    Affecter(p, l1, Cursus(p, QStringLiteral("Licence"), QStringLiteral("L")), 0);
    Affecter(p, l1, Cursus(p, QStringLiteral("Master"), QStringLiteral("M")), s1);
    // Checks the starting state, without which the cases that expect nothing to change would prove
    // little.
    ASSERT_EQ(CursusDe(p, l1), (QStringList{"Licence", "Master/S1"}));
    Import i(p.B);
    // The line counts as accepted in every case, including those whose lists differ in length:
    // there only the curricula are left aside.
    ASSERT_EQ(i.Importer(chemins, {c.Ligne}), 1) << i.Rapport().toStdString();
    EXPECT_EQ(CursusDe(p, l1), c.Attendus);
    // Doctorat is not in the base beforehand, so importing it must be reported as a creation. The
    // comparison is with the whole cell, which leaves out the lines where Doctorat is one name of
    // a longer list.
    if (c.Ligne[2] == QLatin1String("Doctorat"))
      EXPECT_TRUE(i.Rapport().contains(QStringLiteral("Un cursus a été ajouté"))) << i.Rapport().toStdString();
  }
}

// Promotions with partitions and TD, exported then imported into an empty
// base, give the same rows (an option's row names no partition: it needs
// one in the base already).
TEST(Promotions, AllerRetour) {
  TPlanningImportEssai source;
  const uint32_t l1 = source.Promotion(QStringLiteral("L1"), QStringLiteral("C1"));
  const uint32_t p1 = source.Partition(l1, QStringLiteral("P1"));
  source.TD(p1, QStringLiteral("TDA"), QStringLiteral("TA"));
  source.Promotion(QStringLiteral("L2"), QStringLiteral("C2"));
  Export e(source.B, {"NUMERO", "Promotion~NOMO_DIP", "Promotion~CODE_DIP", "EFF_SAISI"});
  const auto lignes = e.Lignes();
  // Three rows: L1, its TD and L2. The partition appears only inside the notation of the TD.
  ASSERT_EQ(lignes.size(), 3u);

  TPlanningImportEssai cible;
  std::vector<QStringList> tuples;
  // The number in column 0 is left out because the export works it out. Comparing the whole rows
  // at the end then checks that the hierarchy and its order were rebuilt, not only the texts.
  for (const QStringList& ligne : lignes) tuples.push_back({ligne[1], ligne[2], ligne[3]});
  Import i(cible.B);
  ASSERT_EQ(i.Importer({"CLE~NOM", "CODE", "EFF_SAISI"}, tuples), 3) << i.Rapport().toStdString();
  Export retour(cible.B, {"NUMERO", "Promotion~NOMO_DIP", "Promotion~CODE_DIP", "EFF_SAISI"});
  EXPECT_EQ(retour.Lignes(), lignes);
}

// With curricula and a coordinator: exported, then imported into an empty
// base that knows the teacher, the same rows come back.
TEST(Promotions, AllerRetourAvecCursusEtCoordinateur) {
  // The order of these columns matters: the rows are cut by position below, and the import paths
  // must follow the same sequence.
  const QStringList colonnes{"NUMERO",     "Promotion~NOMO_DIP",   "Promotion~CODE_DIP",       "CODECURSUS",
                             "NOMCURSUS", "Coordinateur~NOM_ENS", "Coordinateur~PRENOM_ENS"};
  TPlanningImportEssai source;
  AvecCursus(source);
  const uint32_t l1 = source.Promotion(QStringLiteral("L1"), QStringLiteral("C1"));
  Affecter(source, l1, Cursus(source, QStringLiteral("Licence"), QStringLiteral("L")), 0);
  // A TD made afterwards follows its promotion's curricula, as the import's will.
  source.TD(source.Partition(l1, QStringLiteral("P1")), QStringLiteral("TDA"), QStringLiteral("TA"));
  const uint32_t prof = source.Professeur(QStringLiteral("Durand"), QStringLiteral("Anne"));
  const std::array<uint32_t, 1> classes{l1};
  source.Service<IServiceClasse>()->ModifierCoordinateurDuTableau(classes, prof,
                                                                   TypeOptionOperationTableau::OOT_ContinuerSiErreur);
  Export e(source.B, colonnes);
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  // Skipping the number, the name and the code leaves the curriculum code, its name, and the
  // teacher's name and first name.
  EXPECT_EQ(lignes[0].mid(3), (QStringList{"L", "Licence", "Durand", "Anne"}));

  TPlanningImportEssai cible;
  AvecCursus(cible);
  // The teacher has to exist first, since an unknown coordinator is refused with a code and not
  // created. The curriculum Licence is deliberately absent: the import creates it.
  cible.Professeur(QStringLiteral("Durand"), QStringLiteral("Anne"));
  std::vector<QStringList> tuples;
  for (const QStringList& ligne : lignes) tuples.push_back(ligne.mid(1));
  Import i(cible.B);
  // These six paths pair one by one with ligne.mid(1), the curriculum code before its name.
  // Swapping two of them would put texts in the wrong fields without any error on the number of
  // cells.
  ASSERT_EQ(i.Importer({"CLE~NOM", "CODE", "CURSUS~CODECURSUS", "CURSUS~NOMCURSUS", "Coordinateur~CoordNom",
                        "Coordinateur~CoordPrenom"},
                       tuples),
            2)
      << i.Rapport().toStdString();
  Export retour(cible.B, colonnes);
  // Covers the TD row as well, so the curriculum it takes from its promotion must come back in the
  // target base.
  EXPECT_EQ(retour.Lignes(), lignes);
}

}  // namespace promotions_test
}  // namespace ks
