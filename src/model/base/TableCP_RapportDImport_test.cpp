// The journals of imports: reports and runs of the automatic imports.
#include "model/tables/TableCP_RapportDImport.h"

#include <gtest/gtest.h>

#include "core/system/CheminsSousRacine.h"
#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A report's file is "<name>.xml"; the name must be a bare file name. Two
// reports may share a name and a date; a report without a file is accepted.
TEST(TableCP_RapportDImport, FichierEtDoublons) {
  test::TBaseKSTest base;
  TXiRapportDImport* rapports = base->XiRapportDImport();
  EXPECT_EQ(TXiRapportDImport_Base::CheminRelatifDuFichier("Import élèves 2024"), "Import élèves 2024.xml");
  for (const char* nom : {"", ".", "..", "..\\rapport", "/tmp/x", "C:x", "a\\b"})
    EXPECT_THROW(TXiRapportDImport_Base::CheminRelatifDuFichier(QString::fromUtf8(nom)), ENomFichierRefuse) << nom;

  TypeFichierExterne f{.CheminRelatif = TXiRapportDImport_Base::CheminRelatifDuFichier("rapport")};
  const uint32_t fichier = base->XiFichierExterne()->CreerArticle(f);
  TypeRapportDImport r{.Libelle = "Import", .Date = 45000.5, .NumeroFichierExterne = fichier};
  const uint32_t r1 = rapports->CreerArticle(r);
  const uint32_t r2 = rapports->CreerArticle(r);
  r.NumeroFichierExterne = 0;
  EXPECT_NO_THROW(rapports->CreerArticle(r));
  r.NumeroFichierExterne = 99;
  EXPECT_THROW(rapports->CreerArticle(r), EExceptionReferencementInvalide);
  EXPECT_EQ(rapports->IdentsParFichierExterne(fichier), TCardinalDynArray({r1, r2}));
  EXPECT_THROW(base->XiFichierExterne()->SupprimerArticle(fichier), EExceptionReferencementArticleSurSuppression);
  // A lost file leaves the report without file.
  const TSchemaTable& schema = TXiRapportDImport_Base::Schema();
  ASSERT_EQ(schema.Correcteurs.size(), 1u);
  EXPECT_EQ(schema.Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
}

// The last error-free run of a type of data is the most recent one, whatever
// the order the runs were written in; a type with only failures has none.
TEST(TableCP_SourceImportAuto, DerniereSourceSansErreur) {
  test::TBaseKSTest base;
  TXiSourceImportAuto* sources = base->XiSourceImportAuto();
  auto run = [&](const QString& AType, TDateTime ADate, bool ASansErreur) {
    TypeSourceImportAuto s{.TypeDonnees = AType, .DateDImport = ADate, .SansErreur = ASansErreur};
    return sources->CreerArticle(s);
  };
  const uint32_t recente = run("Eleves", 45010, true);
  run("Eleves", 45000, true);
  run("Eleves", 45020, false);
  const uint32_t plusRecente = run("Eleves", 45015, true);
  run("Professeurs", 45030, false);
  EXPECT_THROW(run("Eleves", 45015, true), EExceptionCreationImpossible);
  EXPECT_NO_THROW(run("Eleves", 45015, false));

  EXPECT_EQ(sources->DerniereSourceSansErreur("Eleves"), plusRecente);
  EXPECT_EQ(sources->DerniereSourceSansErreur("ELEVES"), plusRecente);  // compared as the index compares texts
  EXPECT_EQ(sources->DerniereSourceSansErreur("Professeurs"), 0u);
  EXPECT_EQ(sources->DerniereSourceSansErreur("Salles"), 0u);
  sources->SupprimerArticle(plusRecente);
  EXPECT_EQ(sources->DerniereSourceSansErreur("Eleves"), recente);
}

}  // namespace
}  // namespace ks
