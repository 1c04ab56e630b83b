// The stored grading services, sub-services, kinds, kinds of a service,
// modules and their links: the bytes of each current and older layout
// (written by hand from the field tables) read through the descriptors and
// written back, the references and their rules, the older services'
// threshold at half the scale, the four kinds of a new base, the kind links
// an older base gets, the SQL declarations and values.
#include "model/stockage/NetTableKS_ServiceNotation.h"

#include <gtest/gtest.h>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace service_notation_stocke_test {

using essai::AjouterBrutEssai;
using essai::EcrireBlocEssai;
using essai::HexaEssai;
using essai::LireBlocEssai;

// A base at a data version, the grading tables empty, with the rows they
// refer to: subject 31, class 22, services 41 and 42, kind 51, module 61.
struct TStandServices : essai::TStandStockage {
  uint32_t Matiere = 0, Classe = 0, Service41 = 0, Service42 = 0, Genre51 = 0, Module61 = 0;

  explicit TStandServices(const TypeVersion& AVersion, const char* ASauf = "") : TStandStockage(AVersion) {
    TBaseXiKS& b = *Base.Base;
    for (TXiClientServeur_* t : std::initializer_list<TXiClientServeur_*>{
             b.XiServiceNotation(), b.XiRelationServicesNotation(), b.XiGenreNotation(),
             b.XiRelationServiceNotationGenreNotation(), b.XiModuleNotation(), b.XiRelationRessourceServiceNotation(),
             b.XiRelationServiceNotationModuleNotation()})
      t->Vider();
    const QByteArray sauf(ASauf);
    Matiere = AjouterBrutEssai(b.XiMatiere(), 31, [](TypeMatiere& r) { r.Libelle = QStringLiteral("Maths"); });
    Classe = AjouterBrutEssai(b.XiRessource(), 22, [](TypeRessource& r) {
      r.Genre = TypeGenreRessource::Classe;
      r.Nom = QStringLiteral("C");
    });
    if (sauf != "SERVICENOTATION") {
      Service41 = AjouterBrutEssai(b.XiServiceNotation(), 41, [&](TypeServiceNotation& r) { r.NumeroMatiere = Matiere; });
      Service42 = AjouterBrutEssai(b.XiServiceNotation(), 42, [&](TypeServiceNotation& r) { r.NumeroMatiere = Matiere; });
    }
    if (sauf != "GENRENOTATION")
      Genre51 = AjouterBrutEssai(b.XiGenreNotation(), 51, [](TypeGenreNotation& r) { r.Libelle = QStringLiteral("G"); });
    if (sauf != "MODULENOTATION")
      Module61 = AjouterBrutEssai(b.XiModuleNotation(), 61, [&](TypeModuleNotation& r) {
        r.Libelle = QStringLiteral("M");
        r.NumeroRessource = Classe;
      });
  }
  TBaseXiKS& B() const { return *Base.Base; }
};

// The head of a block of one row of ident 7 (the counter, the count, the marker).
const QString cUneLigneNTSNT = QStringLiteral("07000000 01000000 41725469 ");

// --- current layouts: the bytes, read and written back -------------------------------------

// Each block, written by hand from the field tables, reads without error and
// writes back to the same bytes.
TEST(NetTableKS_ServiceNotation, OctetsLusEtRecrits) {
  struct Cas {
    const char* Table;
    const char* Octets;  // the row of ident 7
  };
  const Cas cas[] = {
      // Ident, Libelle "CC", Abreviation "C", Couleur 0xFF8000 (BBGGRR)
      {"GENRENOTATION", "07000000 02000000 4343 01000000 43 0080FF00"},
      // Ident, subject 31, Facultatif, AvecParamParDefaut, the seven options,
      // eliminating average 10.00 (0x0A00), 5 credits, threshold 12.50 (0x0C32)
      {"SERVICENOTATION", "07000000 1F000000 01 00 01000100010001 000A 05000000 320C"},
      // Ident, parent 41, child 42
      {"RELATIONSERVICENOTATION", "07000000 29000000 2A000000"},
      // Ident, service 41, kind 51, coefficient 1.50 (0x0132), Defaut
      {"RELATIONSERVICENOTATIONGENRENOTATION", "07000000 29000000 33000000 3201 01"},
      // Ident, Libelle "UE1", class 22, coefficient 0x0200, Ordre 3, 6 credits, threshold 10.00
      {"MODULENOTATION", "07000000 03000000 554531 16000000 0002 03000000 06000000 000A"},
      // Ident, service 41, class 22
      {"RELATIONRESSOURCESERVICENOTATION", "07000000 29000000 16000000"},
      // Ident, service 42, module 61, parent 41, Ordre 2
      {"RELATIONSERVICENOTATIONMODULENOTATION", "07000000 2A000000 3D000000 29000000 02000000"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Table);
    TStandServices s({12, 0, 1, 0}, c.Table);
    const QString bloc = cUneLigneNTSNT + QString::fromLatin1(c.Octets);
    EXPECT_EQ(LireBlocEssai(s, c.Table, bloc), "");
    EXPECT_EQ(EcrireBlocEssai(s, c.Table), HexaEssai(bloc));
  }
}

// What the rows read hold: the references as article numbers, parent and
// child paired by name, the words as stored.
TEST(NetTableKS_ServiceNotation, LignesLues) {
  TStandServices s({12, 0, 1, 0}, "SERVICENOTATION");
  ASSERT_EQ(LireBlocEssai(s, "SERVICENOTATION",
                          "2A000000 02000000"
                          "41725469 29000000 1F000000 01 00 01000100010001 000A 05000000 320C"
                          "41725469 2A000000 1F000000 00 01 00000000000000 FEFF 00000000 0000"),
            "");
  const uint32_t s41 = essai::PremierNumeroEssai(s.B().XiServiceNotation());
  const TypeServiceNotation r = s.B().XiServiceNotation()->Lire(s41);
  EXPECT_EQ(r.NumeroMatiere, s.Matiere);
  EXPECT_TRUE(r.Facultatif && !r.AvecParamParDefaut);
  EXPECT_TRUE(r.OptionsBulletin.AfficherSousServices && !r.OptionsBulletin.AfficherMoyennesSousServices &&
              r.OptionsBulletin.AfficherMatieresSousServices);
  EXPECT_EQ(r.MoyenneEliminatoireECTS, 0x0A00);
  EXPECT_EQ(r.NombrePointsECTS, 5);
  EXPECT_EQ(r.MoyenneSeuilECTS, 0x0C32);
  uint32_t s42 = 0;
  for (uint32_t n : s.B().XiServiceNotation()->Numeros())
    if (s.B().XiServiceNotation()->Lire(n).Ident == 42) s42 = n;
  ASSERT_NE(s42, 0u);
  ASSERT_EQ(LireBlocEssai(s, "RELATIONSERVICENOTATION", cUneLigneNTSNT + "07000000 29000000 2A000000"), "");
  const TypeRelationServicesNotation lien =
      s.B().XiRelationServicesNotation()->Lire(essai::PremierNumeroEssai(s.B().XiRelationServicesNotation()));
  EXPECT_EQ(lien.NumeroPere, s41);
  EXPECT_EQ(lien.NumeroFils, s42);
}

// The rules: a subject, a kind, a resource, a module unknown or 0 reads as 0
// with an error, the row kept; a module's parent service 0 reads without
// error (optional), an unknown one with an error; writing a service of
// subject 0 is refused.
TEST(NetTableKS_ServiceNotation, ReglesDesReferences) {
  struct Cas {
    const char* Table;
    const char* Octets;
    bool Erreur;
  };
  const Cas cas[] = {
      {"SERVICENOTATION", "07000000 63000000 00 00 00000000000000 0000 00000000 0000", true},
      {"SERVICENOTATION", "07000000 00000000 00 00 00000000000000 0000 00000000 0000", true},
      {"RELATIONSERVICENOTATIONGENRENOTATION", "07000000 29000000 63000000 0001 01", true},
      {"MODULENOTATION", "07000000 01000000 58 63000000 0001 00000000 00000000 0000", true},
      {"RELATIONRESSOURCESERVICENOTATION", "07000000 29000000 00000000", true},
      {"RELATIONSERVICENOTATIONMODULENOTATION", "07000000 29000000 3D000000 00000000 00000000", false},
      {"RELATIONSERVICENOTATIONMODULENOTATION", "07000000 29000000 3D000000 63000000 00000000", true},
      {"RELATIONSERVICENOTATION", "07000000 29000000 63000000", true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.Table) + " " + c.Octets);
    TStandServices s({12, 0, 1, 0}, c.Table);
    const QString erreurs = LireBlocEssai(s, c.Table, cUneLigneNTSNT + QString::fromLatin1(c.Octets));
    EXPECT_EQ(erreurs.contains(QStringLiteral("IDENT = ")), c.Erreur) << erreurs.toStdString();
  }
  TStandServices s({12, 0, 1, 0}, "SERVICENOTATION");
  AjouterBrutEssai(s.B().XiServiceNotation(), 7, [](TypeServiceNotation& r) { r.NumeroMatiere = 0; });
  EXPECT_ANY_THROW(EcrireBlocEssai(s, "SERVICENOTATION"));
}

// --- older layouts, read from synthetic files ------------------------------------------------

// An 11.x service loses its kind, reads without default parameters nor
// credits, its threshold half the grading scale: 10.00 for 20, 7.50 for 15.
// An 11.x teacher link loses its coordinator flag. Both are read only and
// write back in the current layout.
TEST(NetTableKS_ServiceNotation, DispositionsAvant12_0_0) {
  for (const auto& [bareme, seuil] : {std::pair{20, 0x0A00}, std::pair{15, 0x0732}}) {
    SCOPED_TRACE(bareme);
    TStandServices s({11, 5, 0, 0}, "SERVICENOTATION");
    s.Base.Notation()->FBaremeNotation = bareme;
    EXPECT_EQ(s.Descripteur("SERVICENOTATION")->ClassName(), "TNetServiceNotationAvant12_0_0");
    EXPECT_TRUE(s.Descripteur("SERVICENOTATION")->LectureSeule());
    // Ident, subject 31, GenreService GS_Matiere, Facultatif, the seven options, eliminating 8.00
    ASSERT_EQ(LireBlocEssai(s, "SERVICENOTATION", cUneLigneNTSNT + "07000000 1F000000 01 01 00010001000100 0008"), "");
    const TypeServiceNotation r = s.B().XiServiceNotation()->Lire(essai::PremierNumeroEssai(s.B().XiServiceNotation()));
    EXPECT_EQ(r.NumeroMatiere, s.Matiere);
    EXPECT_TRUE(r.Facultatif);
    EXPECT_FALSE(r.AvecParamParDefaut);
    EXPECT_TRUE(!r.OptionsBulletin.AfficherSousServices && r.OptionsBulletin.AfficherMoyennesSousServices);
    EXPECT_EQ(r.MoyenneEliminatoireECTS, 0x0800);
    EXPECT_EQ(r.NombrePointsECTS, 0);
    EXPECT_EQ(r.MoyenneSeuilECTS, seuil);
  }
  TStandServices s({11, 5, 0, 0}, "");
  EXPECT_EQ(s.Descripteur("RELATIONRESSOURCESERVICENOTATION")->ClassName(),
            "TNetRelationRessourceServiceNotationAvant12_0_0");
  ASSERT_EQ(LireBlocEssai(s, "RELATIONRESSOURCESERVICENOTATION", cUneLigneNTSNT + "07000000 29000000 16000000 01"), "");
  const TypeRelationRessourceServiceNotation r = s.B().XiRelationRessourceServiceNotation()->Lire(
      essai::PremierNumeroEssai(s.B().XiRelationRessourceServiceNotation()));
  EXPECT_EQ(r.NumeroServiceNotation, s.Service41);
  EXPECT_EQ(r.NumeroRessource, s.Classe);
  // The kinds and their links are new in 12.0.0.0 files.
  EXPECT_EQ(s.Descripteur("GENRENOTATION"), nullptr);
  EXPECT_EQ(s.Descripteur("RELATIONSERVICENOTATIONGENRENOTATION"), nullptr);
  // Back in the current layout.
  TStandServices courant({12, 0, 1, 0}, "");
  AjouterBrutEssai(courant.B().XiRelationRessourceServiceNotation(), 7,
                   [&](TypeRelationRessourceServiceNotation& x) { x = r; });
  EXPECT_EQ(EcrireBlocEssai(courant, "RELATIONRESSOURCESERVICENOTATION"),
            HexaEssai(cUneLigneNTSNT + "07000000 29000000 16000000"));
}

// --- initial rows ------------------------------------------------------------------------------

// An empty kinds' table gets the four kinds, in order; a second run finds
// rows and makes none. A stream received from a peer (the flag) gets none:
// it keeps the peer's rows.
TEST(NetTableKS_ServiceNotation, GenresInitiaux) {
  TStandServices s({12, 0, 1, 0}, "GENRENOTATION");
  s.B().CreerArticlesInitiaux(&TXiGenreNotation::Class(), true);
  EXPECT_EQ(s.B().XiGenreNotation()->NombreArticles(), 0);
  s.B().CreerArticlesInitiaux(&TXiGenreNotation::Class(), false);
  s.B().CreerArticlesInitiaux(&TXiGenreNotation::Class(), false);
  QStringList genres;
  for (uint32_t n : s.B().XiGenreNotation()->Numeros()) {
    const TypeGenreNotation& g = s.B().XiGenreNotation()->Lire(n);
    genres << QStringLiteral("%1 %2 %3").arg(g.Libelle, g.Abreviation).arg(uint32_t(g.Couleur), 6, 16, QChar(u'0'));
  }
  EXPECT_EQ(genres, (QStringList{QStringLiteral("Contrôle continu CC ff8000"), "Partiel PT 80ff00", "Projet PJ ff0080",
                                 "Stage ST 0000ff"}));
}

// Reading an 11.x base, each service gets the link to the first kind in
// Ident order (1.00, the default) unless it has it; with the flag, or
// without kinds, nothing is made. A 12.x base declares no such rows.
TEST(NetTableKS_ServiceNotation, GenresDesServicesAvant12_0_0) {
  TStandServices s({11, 5, 0, 0}, "GENRENOTATION");
  const uint32_t g52 = AjouterBrutEssai(s.B().XiGenreNotation(), 52, [](TypeGenreNotation& r) { r.Libelle = "B"; });
  const uint32_t g51 = AjouterBrutEssai(s.B().XiGenreNotation(), 51, [](TypeGenreNotation& r) { r.Libelle = "A"; });
  ASSERT_NE(g52, g51);
  TXiRelationServiceNotationGenreNotation* liens = s.B().XiRelationServiceNotationGenreNotation();
  AjouterBrutEssai(liens, 3, [&](TypeRelationServiceNotationGenreNotation& r) {
    r.NumeroServiceNotation = s.Service42;
    r.NumeroGenreNotation = g51;
    r.Coefficient = 0x0200;
  });
  s.B().CreerArticlesInitiaux(&TXiRelationServiceNotationGenreNotation::Class(), true);
  EXPECT_EQ(liens->NombreArticles(), 1);
  s.B().CreerArticlesInitiaux(&TXiRelationServiceNotationGenreNotation::Class(), false);
  s.B().CreerArticlesInitiaux(&TXiRelationServiceNotationGenreNotation::Class(), false);
  QStringList lignes;
  for (uint32_t n : liens->Numeros()) {
    const TypeRelationServiceNotationGenreNotation& l = liens->Lire(n);
    lignes << QStringLiteral("%1 %2 %3 %4")
                  .arg(l.NumeroServiceNotation == s.Service41 ? "41" : "42")
                  .arg(l.NumeroGenreNotation == g51 ? "51" : "52")
                  .arg(l.Coefficient, 4, 16, QChar(u'0'))
                  .arg(bool(l.Defaut));
  }
  lignes.sort();
  EXPECT_EQ(lignes, (QStringList{"41 51 0100 1", "42 51 0200 0"}));
  // Without kinds: nothing.
  TStandServices vide({11, 5, 0, 0}, "GENRENOTATION");
  vide.B().CreerArticlesInitiaux(&TXiRelationServiceNotationGenreNotation::Class(), false);
  EXPECT_TRUE(vide.B().XiRelationServiceNotationGenreNotation()->NombreArticles() == 0);
  // A current base: the table is not new, its services are left as they are.
  TStandServices courant({12, 0, 1, 0});
  courant.B().CreerArticlesInitiaux(&TXiRelationServiceNotationGenreNotation::Class(), false);
  EXPECT_TRUE(courant.B().XiRelationServiceNotationGenreNotation()->NombreArticles() == 0);
}

// --- SQL -----------------------------------------------------------------------------------------

TEST(NetTableKS_ServiceNotation, DeclarationsSQL) {
  TStandServices s({12, 0, 1, 0});
  const std::initializer_list<const char*> classes{"TXiMatiere", "TXiRessource", "TXiServiceNotation",
                                                   "TXiModuleNotation", "TXiGenreNotation"};
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("GENRENOTATION"), classes),
            "TABLE KAL_GENRENOTATION\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (80) NOT NULL\nABREVIATION VARCHAR (30)\n"
            "COULEUR INTEGER\nPK PK_KAL_GENRENOTATION (IDENT)\nINDEX IX_KAL_GENRENOTATIONLIB UNIQUE (LIBELLE)");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("SERVICENOTATION"), classes),
            "TABLE KAL_SERVICENOTATION\nIDENT INTEGER NOT NULL\nIDENTMATIERE INTEGER NOT NULL\n"
            "GENRESERVICE VARCHAR (15)\nFACULTATIF VARCHAR (3)\nAVECPARAMPARDEFAUT VARCHAR (3)\nIDENTPERE INTEGER\n"
            "OPT_SOUSSERVICE VARCHAR (3)\nOPT_MOYENNESSOUSSERV VARCHAR (3)\nOPT_MOYENNEMATIERE VARCHAR (3)\n"
            "OPT_APPRECIATIONSOUSSERV VARCHAR (3)\nOPT_PROFSERV VARCHAR (3)\nOPT_PROFSOUSSERV VARCHAR (3)\n"
            "OPT_MATIERESOUSSERV VARCHAR (3)\nPK PK_KAL_SERVICENOTATION (IDENT)\n"
            "FK FK_SERVICENOTATIONMATIERE (IDENTMATIERE) T_Matiere");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONSERVICENOTATION"), classes),
            "TABLE KAL_REL_ServiceNotation\nIDENT INTEGER NOT NULL\nIDENTPERE INTEGER NOT NULL\n"
            "IDENTFILS INTEGER NOT NULL\nPK PK_KAL_REL_ServiceNotation (IDENT)\n"
            "FK FK_REL_ServiceNotPere (IDENTPERE) T_ServiceNotation\n"
            "FK FK_REL_ServiceNotFils (IDENTFILS) T_ServiceNotation");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONSERVICENOTATIONGENRENOTATION"), classes),
            "non exportée");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("MODULENOTATION"), classes),
            "TABLE KAL_MODULENOTATION\nIDENT INTEGER NOT NULL\nLIBELLE VARCHAR (30)\nIDENTRESSOURCE INTEGER\n"
            "COEFFICIENT INTEGER\nORDRE INTEGER\nNOMBREPOINTSECTS INTEGER\nMOYENNESEUILECTS DOUBLE PRECISION\n"
            "PK PK_KAL_MODULENOTATION (IDENT)\nINDEX IX_KAL_MODULENOTATION UNIQUE (LIBELLE, IDENTRESSOURCE)\n"
            "FK FK_MODULENOTATIONRESSOURCE (IDENTRESSOURCE) T_Ressource");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONRESSOURCESERVICENOTATION"), classes),
            "TABLE KAL_REL_RESSOURCESERVICENOTATION\nIDENT INTEGER NOT NULL\nIDENTSERVICENOTATION INTEGER NOT NULL\n"
            "IDENTRESSOURCE INTEGER NOT NULL\nESTCOORDINATEUR VARCHAR (3)\nPK PK_KAL_REL_RESSOURCESERVICENOT (IDENT)\n"
            "FK FK_REL_RESSERVNOTSERVICE (IDENTSERVICENOTATION) T_ServiceNotation\n"
            "FK FK_REL_RESSERVNOTRESSOURCE (IDENTRESSOURCE) T_Ressource");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RELATIONSERVICENOTATIONMODULENOTATION"), classes),
            "TABLE KAL_REL_SERVICENOTATIONMODULENOTATION\nIDENT INTEGER NOT NULL\n"
            "IDENTSERVICENOTATION INTEGER NOT NULL\nIDENTMODULENOTATION INTEGER NOT NULL\nIDENTSERVICEPERE INTEGER\n"
            "ORDRE INTEGER\nPK PK_KAL_REL_SERVICEMODULE (IDENT)\n"
            "FK FK_REL_SERVICEMODULESERVICE (IDENTSERVICENOTATION) T_ServiceNotation\n"
            "FK FK_REL_SERVICEMODULEMODULE (IDENTMODULENOTATION) T_ModuleNotation\n"
            "FK FK_REL_SERVICEMODULESERVPERE (IDENTSERVICEPERE) T_ServiceNotation");
}

// A double column's text for a value.
QString ReelSQLNTSNT(double AValeur) {
  TStructureChampDouble champ(QStringLiteral("D"));
  champ.SetValeur(AValeur);
  return champ.GetValeur();
}

// The values: GENRESERVICE and IDENTPERE of a service, ESTCOORDINATEUR of a
// teacher link never filled; a module's threshold the real of its mark word
// (0x8A32 is -10.50, the empty mark 0xFFFE is 0), its coefficient the word.
TEST(NetTableKS_ServiceNotation, ValeursSQL) {
  TStandServices s({12, 0, 1, 0}, "SERVICENOTATION");
  ASSERT_EQ(LireBlocEssai(s, "SERVICENOTATION", cUneLigneNTSNT + "07000000 1F000000 01 00 01000000000000 000A 05000000 320C"),
            "");
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("SERVICENOTATION")),
            QStringList{"7, 31, '', 'oui', 'non', NULL, 'oui', 'non', 'non', 'non', 'non', 'non', 'non'"});
  TStandServices m({12, 0, 1, 0}, "MODULENOTATION");
  ASSERT_EQ(LireBlocEssai(m, "MODULENOTATION",
                          "08000000 02000000"
                          "41725469 07000000 01000000 41 16000000 3201 01000000 06000000 328A"
                          "41725469 08000000 01000000 42 16000000 0001 02000000 00000000 FEFF"),
            "");
  EXPECT_EQ(essai::LignesSQL(m.Descripteur("MODULENOTATION")),
            (QStringList{QStringLiteral("7, 'A', 22, 306, 1, 6, %1").arg(ReelSQLNTSNT(-10.5)),
                         QStringLiteral("8, 'B', 22, 256, 2, 0, %1").arg(ReelSQLNTSNT(0))}));
  ASSERT_EQ(LireBlocEssai(m, "RELATIONRESSOURCESERVICENOTATION", cUneLigneNTSNT + "07000000 29000000 16000000"), "");
  // ESTCOORDINATEUR is never filled: the column's own value, false.
  EXPECT_EQ(essai::LignesSQL(m.Descripteur("RELATIONRESSOURCESERVICENOTATION")), QStringList{"7, 41, 22, 'non'"});
}

}  // namespace service_notation_stocke_test
}  // namespace ks
