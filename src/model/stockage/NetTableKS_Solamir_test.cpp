// The stored online-service accounts, import reports and runs of the
// automatic imports: their bytes (written by hand from the field tables), the
// accounts' SQL export without the password, the import sources' unstored
// fields, the report's required file, and the versions from which each
// product kind's files hold the two import tables.
#include "model/stockage/NetTableKS_Solamir.h"

#include <gtest/gtest.h>

#include "core/testing/ChiffreurValeursEssai.h"
#include "model/stockage/NetTableKS_RapportDImport.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/testing/StockageEssai.h"

namespace ks {
namespace solamir_stocke_test {

using essai::TStandStockage;

QStringList LireNTSO(TStandStockage& AStand, const char* ANom, const QString& AHexa) {
  const QString messages = essai::LireBlocEssai(AStand, ANom, essai::HexaEssai(AHexa));
  return messages.isEmpty() ? QStringList() : messages.split(u'\n');
}

// Account 3, "a@b.fr", an enciphered block 01 02 03 in the exact mode, "G1",
// normal, "ok".
const char* const cSolamirNTSO =
    "03000000 01000000 41725469"
    "03000000 06000000 6140622E6672 03000000 010203 00000000 02000000 4731 02 02000000 6F6B";
// Report 4 "R" of 2024-01-01, creator 7, file 40, seen by this product's users.
const char* const cRapportNTSO =
    "04000000 01000000 41725469"
    "04000000 01000000 52 00000000801DE640 07000000 28000000 10";
// Run 5 of "Eleves" without error on 2024-01-01, "/imp" "e.csv" of
// 2024-02-28, seen by the users of products 1 and 4.
const char* const cSourceNTSO =
    "05000000 01000000 41725469"
    "05000000 06000000 456C65766573 01 00000000801DE640 04000000 2F696D70 05000000 652E637376 00000000C024E640 12";

TEST(NetTableKS_Solamir, EnregistrementCourant) {
  TStandStockage s({12, 0, 1, 0});
  TXiSolamir* comptes = s.Base->XiSolamir();
  essai::AjouterBrutEssai(comptes, 3, [](TypeSolamir& r) {
    EXPECT_TRUE(r.Synchronise);  // a new row
    r.Email = QStringLiteral("a@b.fr");
    r.MotDePasse.FValeurChiffree = QByteArray::fromHex("010203");
    r.MotDePasse.FModeComparaison = ModeComparaisonExact;
    r.Guid = QStringLiteral("G1");
    r.Etat = TypeEtatSolamir::ESO_Normal;
    r.Details = QStringLiteral("ok");
    r.Synchronise = false;  // never stored
  });
  EXPECT_EQ(essai::EcrireBlocEssai(s, "SOLAMIR"), essai::HexaEssai(QString::fromLatin1(cSolamirNTSO)));

  TStandStockage t({12, 0, 1, 0});
  ASSERT_EQ(LireNTSO(t, "SOLAMIR", QString::fromLatin1(cSolamirNTSO)), QStringList());
  const uint32_t n = t.Base->XiSolamir()->NumeroDepuisIdent(3);
  ASSERT_NE(n, 0u);
  const TypeSolamir r = t.Base->XiSolamir()->Lire(n);
  EXPECT_EQ(r.Email, "a@b.fr");
  EXPECT_EQ(r.MotDePasse.FValeurChiffree, QByteArray::fromHex("010203"));
  EXPECT_EQ(r.Guid, "G1");
  EXPECT_EQ(r.Etat, TypeEtatSolamir::ESO_Normal);
  EXPECT_EQ(r.Details, "ok");
  EXPECT_TRUE(r.Synchronise);
  EXPECT_EQ(essai::EcrireBlocEssai(t, "SOLAMIR"), essai::HexaEssai(QString::fromLatin1(cSolamirNTSO)));
  // Not in files below 10.0.0.
  t.NetBase->SetVersions({9, 5, 0, 0}, true);
  EXPECT_EQ(t.Descripteur("SOLAMIR"), nullptr);
}

// The export declares the password's column and leaves it empty: a password
// that deciphers is not written, nor is one that does not.
TEST(NetTableKS_Solamir, SQLSansMotDePasse) {
  test::TChiffreurValeursEssai chiffreur;
  TStandStockage s({12, 0, 1, 0});
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("SOLAMIR"), {}),
            "TABLE KAL_SOLAMIR\n"
            "IDENT INTEGER NOT NULL\nEMAIL VARCHAR (255)\nMOTDEPASSE VARCHAR (255)\nGUID VARCHAR (255)\n"
            "ETAT INTEGER\nDETAILS VARCHAR (255)\n"
            "PK PK_KAL_SOLAMIR (IDENT)");
  ASSERT_EQ(LireNTSO(s, "SOLAMIR", QString::fromLatin1(cSolamirNTSO)), QStringList());
  essai::AjouterBrutEssai(s.Base->XiSolamir(), 8, [](TypeSolamir& r) {
    r.Email = QStringLiteral("x@y.fr");
    r.MotDePasse.SetValeurEnClair(QStringLiteral("secret"));
    r.Etat = TypeEtatSolamir::ESO_DemandeSuppression;
  });
  EXPECT_EQ(essai::LignesSQL(s.Descripteur("SOLAMIR")),
            (QStringList{"3, 'a@b.fr', '', 'G1', 2, 'ok'", "8, 'x@y.fr', '', '', 6, ''"}));
  EXPECT_FALSE(essai::DeclarationsSQL(*s.NetBase).isEmpty());
}

TEST(NetTableKS_RapportDImport, EnregistrementsCourants) {
  TStandStockage s({12, 0, 1, 0});
  const uint32_t fichier =
      essai::AjouterBrutEssai(s.Base->XiFichierExterne(), 40, [](auto& r) { r.CheminRelatif = QStringLiteral("r.xml"); });
  essai::AjouterBrutEssai(s.Base->XiRapportDImport(), 4, [fichier](TypeRapportDImport& r) {
    r.Libelle = QStringLiteral("R");
    r.Date = 45292;
    r.Createur = 7;
    r.NumeroFichierExterne = fichier;
    r.ProduitsUtilisateurs = TypeProduitsMessage{TypeProduitQuarnSolvane::PQS_KS};
  });
  essai::AjouterBrutEssai(s.Base->XiSourceImportAuto(), 5, [](TypeSourceImportAuto& r) {
    r.TypeDonnees = QStringLiteral("Eleves");
    r.SansErreur = true;
    r.DateDImport = 45292;
    r.LignesOK = 12;                       // not stored
    r.CauseErreur = QStringLiteral("x");  // not stored
    r.CheminFichier = QStringLiteral("/imp");
    r.NomFichier = QStringLiteral("e.csv");
    r.DateModifFichier = 45350;
    r.ProduitsUtilisateurs = TypeProduitsMessage{TypeProduitQuarnSolvane::PQS_BRIVOLA, TypeProduitQuarnSolvane::PQS_KS};
  });
  EXPECT_EQ(essai::EcrireBlocEssai(s, "RAPPORTDIMPORT"), essai::HexaEssai(QString::fromLatin1(cRapportNTSO)));
  EXPECT_EQ(essai::EcrireBlocEssai(s, "SOURCEIMPORTAUTO"), essai::HexaEssai(QString::fromLatin1(cSourceNTSO)));
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("RAPPORTDIMPORT"), {}), "non exportée");
  EXPECT_EQ(essai::DeclarationTableSQLEssai(s.Descripteur("SOURCEIMPORTAUTO"), {}), "non exportée");

  TStandStockage t({12, 0, 1, 0});
  essai::AjouterBrutEssai(t.Base->XiFichierExterne(), 40, [](auto& r) { r.CheminRelatif = QStringLiteral("r.xml"); });
  // A row of the same Ident already there with counts: reading replaces it whole.
  ASSERT_EQ(LireNTSO(t, "RAPPORTDIMPORT", QString::fromLatin1(cRapportNTSO)), QStringList());
  ASSERT_EQ(LireNTSO(t, "SOURCEIMPORTAUTO", QString::fromLatin1(cSourceNTSO)), QStringList());
  const TypeRapportDImport rapport = t.Base->XiRapportDImport()->Lire(t.Base->XiRapportDImport()->NumeroDepuisIdent(4));
  EXPECT_EQ(rapport.NumeroFichierExterne, t.Base->XiFichierExterne()->NumeroDepuisIdent(40));
  EXPECT_EQ(rapport.Createur, 7u);
  EXPECT_TRUE(rapport.ProduitsUtilisateurs.Contient(TypeProduitQuarnSolvane::PQS_KS));
  const TypeSourceImportAuto source =
      t.Base->XiSourceImportAuto()->Lire(t.Base->XiSourceImportAuto()->NumeroDepuisIdent(5));
  EXPECT_TRUE(bool(source.SansErreur));
  EXPECT_EQ(source.LignesOK, 0);
  EXPECT_TRUE(source.CauseErreur.isEmpty());
  EXPECT_EQ(source.NomFichier, "e.csv");
  EXPECT_EQ(double(source.DateModifFichier), 45350.0);
  EXPECT_EQ(essai::EcrireBlocEssai(t, "RAPPORTDIMPORT"), essai::HexaEssai(QString::fromLatin1(cRapportNTSO)));
  EXPECT_EQ(essai::EcrireBlocEssai(t, "SOURCEIMPORTAUTO"), essai::HexaEssai(QString::fromLatin1(cSourceNTSO)));
}

// A report whose file is unknown or 0 is read with no file and an error,
// the row still kept.
TEST(NetTableKS_RapportDImport, FichierObligatoire) {
  TStandStockage s({12, 0, 1, 0});
  TypeNetRapportDImport inconnu;
  inconnu.Ident = 4;
  inconnu.IdentFichierExterne = 99;
  TypeNetRapportDImport sans;
  sans.Ident = 6;
  const QStringList lu = LireNTSO(s, "RAPPORTDIMPORT", essai::BlocEnregistrementsEssai(std::vector{inconnu, sans}));
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 99")).size(), 1) << lu.join(u'\n').toStdString();
  EXPECT_EQ(lu.filter(QStringLiteral("IDENT = 0")).size(), 1) << lu.join(u'\n').toStdString();
  ASSERT_EQ(s.Base->XiRapportDImport()->NombreArticles(), 2);
  EXPECT_EQ(s.Base->XiRapportDImport()->Lire(s.Base->XiRapportDImport()->NumeroDepuisIdent(4)).NumeroFichierExterne,
            0u);
}

// From which data version each product kind's files hold the import reports
// and the import sources.
TEST(NetTableKS_RapportDImport, VersionsParProduit) {
  struct Cas {
    uint8_t Produit;
    TypeVersion Version;
    bool Rapports, Sources;
  };
  const Cas cas[] = {
      {4, {10, 0, 0, 0}, true, true},   {4, {9, 5, 0, 0}, false, false}, {3, {21, 5, 0, 0}, true, false},
      {3, {22, 0, 0, 0}, true, true},   {3, {19, 0, 0, 0}, false, false}, {1, {20, 5, 0, 0}, true, false},
      {2, {21, 0, 0, 0}, true, true},   {0, {1, 0, 0, 0}, true, true},    {7, {2, 0, 0, 0}, true, true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::PrintToString(std::pair{int(c.Produit), c.Version.Numeros}));
    TStandStockage s({12, 0, 1, 0});
    s.NetBase->SetProduitFormat(c.Produit);
    s.NetBase->SetVersions(c.Version, true);
    EXPECT_EQ(s.Descripteur("RAPPORTDIMPORT") != nullptr, c.Rapports);
    EXPECT_EQ(s.Descripteur("SOURCEIMPORTAUTO") != nullptr, c.Sources);
  }
  EXPECT_EQ(VersionMinimaleImportKS(3, true), (TypeVersion{22, 0, 0, 0}));
  EXPECT_EQ(VersionMinimaleImportKS(1, false), (TypeVersion{20, 0, 0, 0}));
  EXPECT_TRUE(VersionMinimaleImportKS(5, false).Numeros.empty());
}

}  // namespace solamir_stocke_test
}  // namespace ks
