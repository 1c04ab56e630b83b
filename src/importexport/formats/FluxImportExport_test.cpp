#include "importexport/formats/FluxImportExport.h"

#include <gtest/gtest.h>

#include "importexport/formats/FichierDBase.h"

namespace ks {
namespace flux_import_export_test {

Ptr<IFluxImportExport> Fichier(const QString& ANom) { return CreerExportDBase(ANom)->Terminer(); }

TEST(CollectionFluxImportExport, ClesSansCasseAsciiEtOrdreDAjout) {
  Ptr<ICollectionFluxImportExport> collection = Nouveau<TCollectionFluxImportExport>();
  const Ptr<IFluxImportExport> eleves = Fichier(QStringLiteral("Eleves.DBF"));
  const Ptr<IFluxImportExport> majuscule = Fichier(QStringLiteral("É.dbf"));
  const Ptr<IFluxImportExport> minuscule = Fichier(QStringLiteral("é.dbf"));
  EXPECT_TRUE(collection->Ajouter(eleves.get()));
  // Twins in ASCII case are one file; the first stays.
  EXPECT_FALSE(collection->Ajouter(Fichier(QStringLiteral("ELEVES.dbf")).get()));
  EXPECT_EQ(collection->Count(), 1);
  // Accented capitals are not folded: two files.
  EXPECT_TRUE(collection->Ajouter(majuscule.get()));
  EXPECT_TRUE(collection->Ajouter(minuscule.get()));
  EXPECT_FALSE(collection->Ajouter(nullptr));
  EXPECT_EQ(collection->Count(), 3);

  EXPECT_EQ(collection->Chercher(QStringLiteral("eleves.dbf")).get(), eleves.get());
  EXPECT_EQ(collection->Chercher(QStringLiteral("É.DBF")).get(), majuscule.get());
  EXPECT_EQ(collection->Chercher(QStringLiteral("é.dbf")).get(), minuscule.get());
  EXPECT_EQ(collection->Chercher(QStringLiteral("profs.dbf")), nullptr);
  EXPECT_TRUE(collection->Contient(QStringLiteral("ELEVES.DBF")));
  EXPECT_FALSE(collection->Contient(QStringLiteral("eleves")));

  EXPECT_EQ(collection->GetElement(0).get(), eleves.get());
  EXPECT_EQ(collection->GetElement(2).get(), minuscule.get());
  EXPECT_EQ(collection->GetElement(collection->Count()), nullptr);
  EXPECT_EQ(collection->GetElement(-1), nullptr);

  std::vector<QString> noms;
  const auto enumerateur = collection->GetEnumerator();
  while (enumerateur->MoveNext()) noms.push_back(enumerateur->Current()->GetNom());
  EXPECT_EQ(noms, (std::vector<QString>{"Eleves.DBF", "É.dbf", "é.dbf"}));
}

TEST(CollectionFluxImportExport, LesFichiersVontAvecLaCollection) {
  Ptr<IFluxImportExport> fichier = Fichier(QStringLiteral("a.dbf"));
  IFluxImportExport* brut = fichier.get();
  {
    Ptr<ICollectionFluxImportExport> collection = Nouveau<TCollectionFluxImportExport>();
    collection->Ajouter(fichier.get());
    fichier = nullptr;
    // The collection's reference keeps the file and its stream alive.
    EXPECT_EQ(collection->Chercher(QStringLiteral("A.DBF")).get(), brut);
    EXPECT_NE(collection->Chercher(QStringLiteral("A.DBF"))->GetFlux(), nullptr);
  }
}

}  // namespace flux_import_export_test
}  // namespace ks
