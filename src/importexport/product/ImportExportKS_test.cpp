// The product's import and export bases: the report records, the connected
// administrator, the automatic flag and the journal of reserved changes.
#include "importexport/product/ImportExportKS.h"

#include <gtest/gtest.h>

#include <set>

#include "core/objects/ChainesRessources.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "model/testing/ArchivesEssai.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {
namespace import_export_ks_test {
using test::TPlanningImportEssai;

class TImportKSEssai : public TImportKS {
  KS_CLASSE(TImportKSEssai, TImportKS)
 public:
  explicit TImportKSEssai(TBaseXi* ABase) : TImportKS(ABase) {}
  void Initialiser() {
    TCorrespondanceImport correspondance(false);
    InitialiserImport(correspondance);
  }
  void Declarer() { DeclarerChamps(); }

 protected:
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}
};

class TExportKSEssai : public TExportKS {
  KS_CLASSE(TExportKSEssai, TExportKS)
 public:
  explicit TExportKSEssai(TBaseXi* ABase) : TExportKS(ABase) {}
  void GetNomRefChampsParNomColonneAffichage(const QString&, QStringList&) override {}
  void Declarer() { DeclarerChamps(); }

 protected:
  void InitialiserExport(TCibleExport&) override {}
  bool ProchainTupleExport(TCibleExport&, TCorrespondanceExport&) override { return false; }
};

// The 53 records, each entity once, the modification texts only where the
// product has them; the room texts as users read them.
TEST(ImportExportKS, LesTextesDuRapport) {
  TPlanningImportEssai p;
  auto import = CreerImportExport<TImportKSEssai>(&p.B);
  import->Initialiser();
  const auto messages = TImportKS::MessagesRapportProduit();
  ASSERT_EQ(messages.size(), 53u);
  std::set<QString> entites;
  int32_t avecModification = 0;
  for (const TypeMessageRapportImport& m : messages) {
    EXPECT_TRUE(entites.insert(m.Entite).second) << m.Entite.toStdString();
    ASSERT_NE(m.Cree, nullptr);
    ASSERT_NE(m.Crees, nullptr);
    EXPECT_TRUE(m.Crees->TexteIntegre().contains(QStringLiteral("%d"))) << m.Entite.toStdString();
    EXPECT_EQ(m.Modif == nullptr, m.Modifs == nullptr);
    if (m.Modif) ++avecModification;
  }
  EXPECT_EQ(avecModification, 21);
  EXPECT_EQ(import->TexteCreation(QStringLiteral("Salle"), 1), QStringLiteral("Une salle a été ajoutée"));
  EXPECT_EQ(import->TexteCreation(QStringLiteral("Salle"), 3), QStringLiteral("3 salles ont été ajoutées"));
  EXPECT_EQ(import->TexteModification(QStringLiteral("Salle"), 1), QStringLiteral("Une salle a été modifiée"));
  EXPECT_EQ(import->TexteModification(QStringLiteral("Salle"), 2), QStringLiteral("2 salles ont été modifiées"));
  EXPECT_EQ(import->TexteCreation(QStringLiteral("Parente"), 1), QStringLiteral("Un lien de parenté à été ajouté"));
  EXPECT_EQ(import->TexteModification(QStringLiteral("Calendrier"), 1), QString());
  EXPECT_EQ(import->TexteCreation(QStringLiteral("ErrUid"), 2),
            QStringLiteral("2 erreurs pendant la création : Identifiants UID existent déjà"));
}

// The administrator is the connected user's profile on this data server.
TEST(ImportExportKS, EstAdministrateurSuitLUtilisateurConnecte) {
  TPlanningImportEssai p;
  auto import = CreerImportExport<TImportKSEssai>(&p.B);
  EXPECT_FALSE(import->EstAdministrateur());  // nobody connected
  p.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, {});
  EXPECT_FALSE(import->EstAdministrateur());
  EXPECT_FALSE(import->ChangementsReservesPermis());
  // The users base names the administrators of this data server.
  p.Stand.Base.Gestion->ConnecterAvecProfil(8, GA_Admin, {});
  EXPECT_FALSE(import->EstAdministrateur());
  p.Stand.Base.Gestion->Utilisateurs->Administrateurs = {8};
  EXPECT_TRUE(import->EstAdministrateur());
  EXPECT_TRUE(import->ChangementsReservesPermis());
  p.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Modif, {});
  import->SetSurImportAutomatique(true);
  EXPECT_TRUE(import->ChangementsReservesPermis());
  // Declaring the fields clears the automatic flag, of imports and exports.
  import->Declarer();
  EXPECT_FALSE(import->SurImportAutomatique());
  auto exportation = CreerImportExport<TExportKSEssai>(&p.B);
  exportation->SetSurExportAutomatique(true);
  exportation->Declarer();
  EXPECT_FALSE(exportation->SurExportAutomatique());
  EXPECT_EQ(&exportation->GetFXiBase(), &p.B);
  // Without a planning base there is no base to give.
  auto sansBase = CreerImportExport<TImportKSEssai>(static_cast<TBaseXi*>(nullptr));
  EXPECT_FALSE(test::MessageLeve([&] { sansBase->GetFXiBase(); }).isEmpty());
}

// A reserved change is one line of the "Import" journal naming the record
// and the column, never the value.
TEST(ImportExportKS, UnChangementReserveEstJournaliseSansSaValeur) {
  TPlanningImportEssai p;
  const Ptr<essai::TJournauxArchiveEssai> journaux = Nouveau<essai::TJournauxArchiveEssai>();
  const essai::TInscriptionJournauxArchiveEssai inscription(journaux.get());
  auto import = CreerImportExport<TImportKSEssai>(&p.B);
  import->SetSurImportAutomatique(true);
  import->JournaliserChangementReserve(QStringLiteral("Enseignant"), 12, QStringLiteral("ID_CAS"));
  ASSERT_EQ(journaux->Evenements.size(), 1);
  EXPECT_EQ(journaux->Evenements.front(),
            QStringLiteral("Import | Informations | Modification réservée par import | Enseignant n° 12 : colonne "
                           "ID_CAS modifiée (import automatique)"));
}

TEST(ImportExportKS, LeCompteurDesEnumerations) {
  int32_t compteur = 0;
  const TProcedureEnumeration compter = CompteurEnumeration(compteur);
  EXPECT_EQ(compter(), 0);
  EXPECT_EQ(compter(), 0);
  EXPECT_EQ(compteur, 2);
  std::function<int32_t()> f;
  AffecterProcedure(f, +[]() -> int32_t { return 7; });
  EXPECT_EQ(f(), 7);
  EXPECT_EQ(ProcedureEnMethode(+[](int32_t A) { return A + 1; })(1), 2);
}

}  // namespace import_export_ks_test
}  // namespace ks
