// The stored assessments, marks, appraisals, decisions and their links: the
// bytes of each current and older layout (written by hand from the field
// tables) read through the descriptors and written back, the references and
// their rules, the kinds older assessments receive, the decisions of a new
// base, the SQL declarations and the values of marks.
#include "model/stockage/NetTableKS_Devoir.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Decision.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_ModuleNotation.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_ServiceNotation.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace devoir_stocke_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;

// A base at a data version, the grading tables empty but for these rows
// (the table ASauf left empty): subject 31, class 22, service 41, kind 51,
// calendar 10, its period 20, the service in the period 25, student 71,
// assessment 81 (service 41, kind 51), decision 91; with the decisions' service.
struct TStandDevoirs : essai::TStandStockage {
  Ptr<essai::TServiceDecisionEssai> Decisions;
  uint32_t Classe = 0, Service41 = 0, Genre51 = 0, Calendrier10 = 0, Periode20 = 0, Lien25 = 0, Eleve71 = 0,
           Devoir81 = 0, Decision91 = 0;

  explicit TStandDevoirs(const TypeVersion& AVersion, const char* ASauf = "") : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiServiceNotation(), b.XiGenreNotation(), b.XiRelationServiceNotationGenreNotation(),
             b.XiCalendrierNotation(), b.XiPeriodeNotation(), b.XiRelationPeriodeNotationServiceNotation(),
             b.XiDevoir(), b.XiNoteDEleve(), b.XiAppreciation(), b.XiDecision(),
             b.XiRelationDevoirRessourcePeriodeNotation(), b.XiRelationEleveServiceNotation(),
             b.XiRelationEleveRessourcePeriodeNotation()})
      t->Vider();
    Decisions = Nouveau<essai::TServiceDecisionEssai>(b.XiDecision());
    essai::InstallerServiceEssai<IServiceDecision>(Proxies, Decisions.get());
    const QByteArray sauf(ASauf);
    const uint32_t matiere = AjouterBrutEssai(b.XiMatiere(), 31, [](TypeMatiere& r) { r.Libelle = QStringLiteral("M"); });
    Classe = AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Classe;
      r.Nom = QStringLiteral("C");
    });
    Service41 = AjouterBrutEssai(b.XiServiceNotation(), 41, [&](TypeServiceNotation& r) { r.NumeroMatiere = matiere; });
    if (sauf != "GENRENOTATION")
      Genre51 = AjouterBrutEssai(b.XiGenreNotation(), 51, [](TypeGenreNotation& r) { r.Libelle = QStringLiteral("G"); });
    Calendrier10 = AjouterBrutEssai(b.XiCalendrierNotation(), 10, [](TypeCalendrierNotation& r) { r.Libelle = "K"; });
    Periode20 = AjouterBrutEssai(b.XiPeriodeNotation(), 20, [&](TypePeriodeNotation& r) {
      r.Libelle = QStringLiteral("P");
      r.NumeroCalendrierNotation = Calendrier10;
    });
    Lien25 = AjouterBrutEssai(b.XiRelationPeriodeNotationServiceNotation(), 25,
                              [&](TypeRelationPeriodeNotationServiceNotation& r) {
                                r.NumeroServiceNotation = Service41;
                                r.NumeroPeriodeNotation = Periode20;
                              });
    Eleve71 = AjouterBrutEssai(b.XiEleve(), 71, [](auto& r) { r.Nom = QStringLiteral("E"); });
    if (sauf != "DEVOIR")
      Devoir81 = AjouterBrutEssai(b.XiDevoir(), 81, [&](TypeDevoir& r) {
        r.NumeroServiceNotation = Service41;
        r.NumeroGenreNotation = Genre51;
      });
    if (sauf != "DECISION")
      Decision91 = AjouterBrutEssai(b.XiDecision(), 91, [](TypeDecision& r) { r.Libelle = QStringLiteral("D"); });
  }
  TBaseXiKS& B() const { return *Base.Base; }
};

const QString cUneLigneNTDT = QStringLiteral("07000000 01000000 41725469 ");

// --- current layouts: the bytes, read and written back -------------------------------------

TEST(NetTableKS_Devoir, OctetsLusEtRecrits) {
  struct Cas {
    const char* Table;
    const char* Octets;  // the row of ident 7
  };
  const Cas cas[] = {
      // Ident, service 41, date 45000.0, coefficient 2.00, locked, not
      // optional, no bonus, "Ok", scale 20.00, brought to 20, published
      // 45001.0, kind 51
      {"DEVOIR",
       "07000000 29000000 0000000000F9E540 0002 01 00 00 02000000 4F6B 0014 01 0000000020F9E540 33000000"},
      // Ident, mark 15.50 (0x0F32), student 71, assessment 81
      {"NOTEDELEVE", "07000000 320F 47000000 51000000"},
      // Ident, student 71, "Bien", the service in its period 25
      {"APPRECIATION", "07000000 47000000 04000000 4269656E 19000000"},
      // Ident, "Année validée" in UTF-8
      {"DECISION", "07000000 0F000000 416E6EC3A9652076616C6964C3A965"},
      // Ident, assessment 81, class 22, period 20
      {"RELATIONDEVOIRRESSOURCEPERIODENOTATION", "07000000 51000000 16000000 14000000"},
      // Ident, student 71, the service in its period 25, bonus 1.50
      {"RELATIONELEVESERVICENOTATION", "07000000 47000000 19000000 3201"},
      // Ident, student 71, class 22, period 20, decision 91, "Obs", correction 12.00
      {"RELATIONELEVERESSOURCEPERIODENOTATION", "07000000 47000000 16000000 14000000 5B000000 03000000 4F6273 000C"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Table);
    TStandDevoirs s({12, 0, 1, 0}, c.Table);
    const QString bloc = cUneLigneNTDT + QString::fromLatin1(c.Octets);
    EXPECT_EQ(LireBlocEssai(s, c.Table, bloc), "");
    EXPECT_EQ(EcrireBlocEssai(s, c.Table), HexaEssai(bloc));
  }
}

// What the rows read hold: the references as article numbers, the derived
// calendar of an assessment's link.
TEST(NetTableKS_Devoir, LignesLues) {
  TStandDevoirs s({12, 0, 1, 0});
  ASSERT_EQ(LireBlocEssai(s, "RELATIONDEVOIRRESSOURCEPERIODENOTATION",
                          cUneLigneNTDT + "07000000 51000000 16000000 14000000"),
            "");
  const TypeRelationDevoirRessourcePeriodeNotation l = s.B().XiRelationDevoirRessourcePeriodeNotation()->Lire(
      essai::PremierNumeroEssai(s.B().XiRelationDevoirRessourcePeriodeNotation()));
  EXPECT_EQ(l.NumeroDevoir, s.Devoir81);
  EXPECT_EQ(l.NumeroRessource, s.Classe);
  EXPECT_EQ(l.NumeroPeriodeNotation, s.Periode20);
  EXPECT_EQ(l.NumeroCalendrierNotation, s.Calendrier10);
  ASSERT_EQ(LireBlocEssai(s, "APPRECIATION", cUneLigneNTDT + "07000000 47000000 04000000 4269656E 19000000"), "");
  const TypeAppreciation a = s.B().XiAppreciation()->Lire(essai::PremierNumeroEssai(s.B().XiAppreciation()));
  EXPECT_EQ(a.NumeroEleve, s.Eleve71);
  EXPECT_EQ(a.NumeroRelationPeriodeNotationServiceNotation, s.Lien25);
  EXPECT_EQ(a.Intitule, QStringLiteral("Bien"));
}

// The rules: a mark whose assessment is unknown reads with assessment 0 and
// an error, the row still inserted; a result's decision 0 reads without
// error (optional), an unknown one with an error; writing an assessment of
// kind 0 is refused (the kind is required).
TEST(NetTableKS_Devoir, ReglesDesReferences) {
  {
    TStandDevoirs s({12, 0, 1, 0});
    EXPECT_TRUE(LireBlocEssai(s, "NOTEDELEVE", cUneLigneNTDT + "07000000 320F 47000000 63000000")
                    .contains(QStringLiteral("IDENT = 99")));
    ASSERT_EQ(s.B().XiNoteDEleve()->NombreArticles(), 1);
    EXPECT_EQ(s.B().XiNoteDEleve()->Lire(essai::PremierNumeroEssai(s.B().XiNoteDEleve())).NumeroDevoir, 0u);
  }
  {
    TStandDevoirs s({12, 0, 1, 0});
    EXPECT_EQ(LireBlocEssai(s, "RELATIONELEVERESSOURCEPERIODENOTATION",
                            cUneLigneNTDT + "07000000 47000000 16000000 14000000 00000000 00000000 0000"),
              "");
    TStandDevoirs inconnue({12, 0, 1, 0});
    EXPECT_TRUE(LireBlocEssai(inconnue, "RELATIONELEVERESSOURCEPERIODENOTATION",
                              cUneLigneNTDT + "07000000 47000000 16000000 14000000 63000000 00000000 0000")
                    .contains(QStringLiteral("IDENT = 99")));
  }
  {
    // The in-memory table refuses a kind 0 itself: the row is added as it is.
    TStandDevoirs s({12, 0, 1, 0}, "DEVOIR");
    AjouterBrutEssai(s.B().XiDevoir(), 7, [&](TypeDevoir& r) { r.NumeroServiceNotation = s.Service41; });
    EXPECT_ANY_THROW(EcrireBlocEssai(s, "DEVOIR"));
  }
}

// --- older layouts -----------------------------------------------------------------------------

// The assessments' threshold has four numbers: a 12.0.0 file still holds the
// older layout. An 11.x appraisal loses its kind, its text and links stay.
TEST(NetTableKS_Devoir, DispositionsAnciennes) {
  TStandDevoirs s({12, 0, 0}, "DEVOIR");
  EXPECT_EQ(s.Descripteur("DEVOIR")->ClassName(), "TNetDevoirAvant12_0_0");
  EXPECT_EQ(s.Descripteur("APPRECIATION")->ClassName(), "TNetAppreciation");
  TStandDevoirs ancien({11, 5, 0, 0});
  EXPECT_EQ(ancien.Descripteur("APPRECIATION")->ClassName(), "TNetAppreciationAvant12_0_0");
  // Ident, student 71, "Bien", GAppr_ServiceBulletin, the service in its period 25
  ASSERT_EQ(LireBlocEssai(ancien, "APPRECIATION", cUneLigneNTDT + "07000000 47000000 04000000 4269656E 01 19000000"),
            "");
  const TypeAppreciation a = ancien.B().XiAppreciation()->Lire(essai::PremierNumeroEssai(ancien.B().XiAppreciation()));
  EXPECT_EQ(a.Intitule, QStringLiteral("Bien"));
  EXPECT_EQ(a.NumeroEleve, ancien.Eleve71);
  EXPECT_EQ(a.NumeroRelationPeriodeNotationServiceNotation, ancien.Lien25);
  EXPECT_EQ(ancien.Descripteur("DECISION"), nullptr);
  EXPECT_EQ(ancien.Descripteur("RELATIONELEVERESSOURCEPERIODENOTATION"), nullptr);
}

// An 11.x assessment reads with kind 0; once the assessments are read (the
// converter runs as the table's reading ends), the four kinds and the
// service's link to the first are made, and the assessment takes it. A
// service that already has a default kind gives that one.
TEST(NetTableKS_Devoir, GenresDesDevoirsAvant12_0_0) {
  // Two assessments of service 41 (Ident, service, date, coefficient, the
  // three flags, no comment, the scale, the flag, the publication date).
  const QString devoirs = QStringLiteral(
      "08000000 02000000"
      "41725469 07000000 29000000 0000000000F9E540 0001 00 00 00 00000000 0014 00 0000000000000000"
      "41725469 08000000 29000000 0000000020F9E540 0001 00 00 00 00000000 0014 00 0000000000000000");
  TStandDevoirs sans({11, 5, 0, 0}, "DEVOIR");
  ASSERT_EQ(LireBlocEssai(sans, "DEVOIR", devoirs), "");
  for (uint32_t n : sans.B().XiDevoir()->Numeros()) EXPECT_EQ(sans.B().XiDevoir()->Lire(n).NumeroGenreNotation, 0u);

  TStandDevoirs s({12, 0, 1, 0}, "GENRENOTATION");
  s.NetBase->SetVersions({11, 5, 0, 0}, true);
  ASSERT_NE(s.NetBase->Convertisseurs(), nullptr);
  s.B().XiDevoir()->Vider();
  ASSERT_EQ(LireBlocEssai(s, "DEVOIR", devoirs), "");
  ASSERT_EQ(s.B().XiGenreNotation()->NombreArticles(), 4);
  uint32_t controle = 0;
  for (uint32_t n : s.B().XiGenreNotation()->Numeros())
    if (s.B().XiGenreNotation()->Lire(n).Libelle == QString::fromUtf8("Contrôle continu")) controle = n;
  ASSERT_NE(controle, 0u);
  EXPECT_NE(s.B().XiRelationServiceNotationGenreNotation()->NumeroParServiceEtGenre(s.Service41, controle), 0u);
  EXPECT_EQ(s.B().XiDevoir()->NombreArticles(), 2);
  for (uint32_t n : s.B().XiDevoir()->Numeros()) EXPECT_EQ(s.B().XiDevoir()->Lire(n).NumeroGenreNotation, controle);

  // With kinds and a default link already there.
  TStandDevoirs avecGenres({12, 0, 1, 0});
  avecGenres.NetBase->SetVersions({11, 5, 0, 0}, true);
  avecGenres.B().XiDevoir()->Vider();
  const uint32_t g52 = AjouterBrutEssai(avecGenres.B().XiGenreNotation(), 52, [](TypeGenreNotation& r) { r.Libelle = "B"; });
  for (const auto& lien : {std::pair{avecGenres.Genre51, false}, std::pair{g52, true}})
    AjouterBrutEssai(avecGenres.B().XiRelationServiceNotationGenreNotation(), lien.first + 100,
                     [&](TypeRelationServiceNotationGenreNotation& r) {
                       r.NumeroServiceNotation = avecGenres.Service41;
                       r.NumeroGenreNotation = lien.first;
                       r.Defaut = lien.second;
                     });
  ASSERT_EQ(LireBlocEssai(avecGenres, "DEVOIR",
                          cUneLigneNTDT +
                              "07000000 29000000 0000000000F9E540 0001 00 00 00 00000000 0014 00 0000000000000000"),
            "");
  EXPECT_EQ(avecGenres.B().XiGenreNotation()->NombreArticles(), 2);
  EXPECT_EQ(avecGenres.B().XiRelationServiceNotationGenreNotation()->NombreArticles(), 2);
  EXPECT_EQ(avecGenres.B().XiDevoir()->Lire(essai::PremierNumeroEssai(avecGenres.B().XiDevoir())).NumeroGenreNotation,
            g52);
  // A current file registers no converter.
  TStandDevoirs courant({12, 0, 0, 0});
  courant.NetBase->SetVersions({12, 0, 1, 0}, true);
  ASSERT_NE(courant.NetBase->Convertisseurs(), nullptr);
  EXPECT_EQ(courant.NetBase->Convertisseurs()->Get(QStringLiteral("AssignerGenreNotationDevoirsAvant12_0_0")), nullptr);
}

// --- initial rows ------------------------------------------------------------------------------

// An empty decisions' table gets "Année validée" then "Semestre validé"
// once; a refusal leaves the other; a table with rows makes none.
TEST(NetTableKS_Devoir, DecisionsInitiales) {
  TStandDevoirs s({12, 0, 1, 0}, "DECISION");
  s.B().CreerArticlesInitiaux(&TXiDecision::Class(), false);
  s.B().CreerArticlesInitiaux(&TXiDecision::Class(), false);
  QStringList libelles;
  for (uint32_t n : s.B().XiDecision()->Numeros()) libelles << s.B().XiDecision()->Libelle(n);
  EXPECT_EQ(libelles, (QStringList{QString::fromUtf8("Année validée"), QString::fromUtf8("Semestre validé")}));
  TStandDevoirs refus({12, 0, 1, 0}, "DECISION");
  refus.Decisions->Refuses << QString::fromUtf8("Année validée");
  refus.B().CreerArticlesInitiaux(&TXiDecision::Class(), false);
  EXPECT_EQ(refus.B().XiDecision()->NombreArticles(), 1);
  TStandDevoirs pleine({12, 0, 1, 0});
  pleine.B().CreerArticlesInitiaux(&TXiDecision::Class(), false);
  EXPECT_TRUE(pleine.Decisions->Appels.isEmpty());
}

// --- SQL -----------------------------------------------------------------------------------------

TEST(NetTableKS_Devoir, DeclarationsSQL) {
  TStandDevoirs s({12, 0, 1, 0});
  const std::initializer_list<const char*> classes{"TXiServiceNotation", "TXiGenreNotation", "TXiEleve",
                                                   "TXiDevoir", "TXiRessource", "TXiPeriodeNotation",
                                                   "TXiRelationPeriodeNotationServiceNotation"};
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("DEVOIR"), classes),
            "TABLE KAL_DEVOIR\nIDENT INTEGER NOT NULL\nIDENTSERVICENOTATION INTEGER NOT NULL\n"
            "IDENTGENRENOTATION INTEGER NOT NULL\nDATEDEVOIR DATETIME\nCOEFFICIENT DOUBLE PRECISION\n"
            "VERROUILLE VARCHAR (3)\nFACULTATIF VARCHAR (3)\nBONUS VARCHAR (3)\nCOMMENTAIRE VARCHAR (255)\n"
            "BAREME DOUBLE PRECISION\nRAMENERSUR20 VARCHAR (3)\nDATEPUBLICATION DATETIME\nPK PK_KAL_DEVOIR (IDENT)\n"
            "FK FK_DEVOIRSERVICENOTATION (IDENTSERVICENOTATION) T_ServiceNotation\n"
            "FK FK_DEVOIRGENRENOTATION (IDENTGENRENOTATION) T_GenreNotation");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("NOTEDELEVE"), classes),
            "TABLE KAL_NOTEDELEVE\nIDENT INTEGER NOT NULL\nNOTE DOUBLE PRECISION\nIDENTELEVE INTEGER NOT NULL\n"
            "IDENTDEVOIR INTEGER NOT NULL\nPK PK_KAL_NOTEDELEVE (IDENT)\n"
            "FK FK_NOTEDELEVEELEVE (IDENTELEVE) T_Eleve\nFK FK_NOTEDELEVEDEVOIR (IDENTDEVOIR) T_Devoir");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("APPRECIATION"), classes),
            "TABLE KAL_APPRECIATION\nIDENT INTEGER NOT NULL\nIDENTELEVE INTEGER NOT NULL\nINTITULE VARCHAR (255)\n"
            "IDENTRELPERIODESERVICE INTEGER NOT NULL\nPK PK_KAL_APPRECIATION (IDENT)\n"
            "FK FK_APPRECIATIONELEVE (IDENTELEVE) T_Eleve\n"
            "FK FK_APPRECIATIONPERIODESERVICE (IDENTRELPERIODESERVICE) T_RelationPeriodeNotationServiceNotation");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("DECISION"), classes),
            "TABLE KAL_DECISION\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (80) NOT NULL\nPK PK_KAL_DECISION (IDENT)");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONDEVOIRRESSOURCEPERIODENOTATION"), classes),
            "TABLE KAL_REL_DEVOIRRESSOURCEPERIODENOTATION\nIDENT INTEGER NOT NULL\nIDENTDEVOIR INTEGER NOT NULL\n"
            "IDENTRESSOURCE INTEGER NOT NULL\nIDENTPERIODENOTATION INTEGER NOT NULL\n"
            "PK PK_KAL_REL_DEVOIRRESPERIODE (IDENT)\nFK FK_REL_DEVOIRRESPERIODEDEVOIR (IDENTDEVOIR) T_Devoir\n"
            "FK FK_REL_DEVOIRRESPERIODERES (IDENTRESSOURCE) T_Ressource\n"
            "FK FK_REL_DEVOIRRESPERIODEPERIODE (IDENTPERIODENOTATION) T_PeriodeNotation");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONELEVESERVICENOTATION"), classes),
            "TABLE KAL_REL_ELEVESERVICENOTATION\nIDENT INTEGER NOT NULL\nIDENTELEVE INTEGER NOT NULL\n"
            "IDENTPERIODESERVICENOTE INTEGER NOT NULL\nBONUS DOUBLE PRECISION\nPK PK_KAL_REL_ELEVESERVICENOTE (IDENT)\n"
            "FK FK_REL_ELEVESERVICEELEVE (IDENTELEVE) T_Eleve\n"
            "FK FK_REL_ELVSERVPERIODESERVNOT (IDENTPERIODESERVICENOTE) T_RelationPeriodeNotationServiceNotation");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONELEVERESSOURCEPERIODENOTATION"), classes),
            "non exportée");
}

QString ReelSQLNTDT(double AValeur) {
  TStructureChampDouble champ(QStringLiteral("D"));
  champ.SetValeur(AValeur);
  return champ.GetValeur();
}

// A mark 0x0F32 exports 15.5, a negative one its sign; the empty mark
// 0xFFFE and the six other special marks export 0. An assessment's
// coefficient and scale export their reals, its kind after its service.
TEST(NetTableKS_Devoir, ValeursSQL) {
  TStandDevoirs s({12, 0, 1, 0});
  const char* notes[] = {"320F", "3281", "FEFF", "F9FF", "FAFF", "FBFF", "FCFF", "FDFF", "FFFF"};
  // Mark i of student 70 + i (one mark a student and assessment).
  QString bloc = QStringLiteral("09000000 09000000");
  for (int i = 1; i <= 9; ++i) {
    if (i > 1) AjouterBrutEssai(s.B().XiEleve(), 70 + i, [i](auto& r) { r.Nom = QStringLiteral("E%1").arg(i); });
    bloc += QStringLiteral(" 41725469 0%1 000000 %2 %3 000000 51000000")
                .arg(i)
                .arg(QString::fromLatin1(notes[i - 1]))
                .arg(70 + i, 2, 16, QChar(u'0'));
  }
  ASSERT_EQ(LireBlocEssai(s, "NOTEDELEVE", bloc), "");
  QStringList attendu{QStringLiteral("1, %1, 71, 81").arg(ReelSQLNTDT(15.5)),
                      QStringLiteral("2, %1, 72, 81").arg(ReelSQLNTDT(-1.5))};
  for (int i = 3; i <= 9; ++i) attendu << QStringLiteral("%1, %2, %3, 81").arg(i).arg(ReelSQLNTDT(0)).arg(70 + i);
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("NOTEDELEVE")), attendu);
  TStandDevoirs d({12, 0, 1, 0}, "DEVOIR");
  ASSERT_EQ(LireBlocEssai(d, "DEVOIR",
                          cUneLigneNTDT +
                              "07000000 29000000 0000000000000000 3201 01 00 01 01000000 58 0014 00 0000000000000000 "
                              "33000000"),
            "");
  TStructureChampDate date(QStringLiteral("D"));
  date.SetValeur(0.0);
  EXPECT_EQ(essai::LignesSQL(d.Descripteur("DEVOIR")),
            QStringList{QStringLiteral("7, 41, 51, %1, %2, 'oui', 'non', 'oui', 'X', %3, 'non', %1")
                            .arg(date.GetValeur(), ReelSQLNTDT(1.5), ReelSQLNTDT(20))});
}

}  // namespace devoir_stocke_test
}  // namespace ks
