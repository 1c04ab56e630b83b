#include "model/base/FabriqueParametresKS.h"

#include <gtest/gtest.h>

#include "core/testing/FormateursTest.h"
#include "model/base/ParametrageCreationBase.h"
#include "model/testing/ParametresKSEssai.h"

namespace ks {
namespace {

using test::CoteParametresKS;

TEST(FabriqueParametresKS, LesJeuxConstruitsSontLesVraisLesAutresAttendent) {
  CoteParametresKS cote;
  for (std::size_t i = 0; i < NombreParametresKS; ++i) {
    const auto slot = TypeParametresKS(i);
    TParametresBase* p = cote.base->Parametres(slot);
    ASSERT_TRUE(p) << i;
    // Every set built so far is the product's class of its slot.
    if (dynamic_cast<TParametresBaseKS*>(p)) {
      // The class name must match the slot, which catches two cases swapped in the maker even
      // though both give a real set.
      EXPECT_EQ(p->ClassName(), NomClasseParametresKS(slot));
      EXPECT_TRUE(Supports<IGestionStructureParam>(p)) << i;
    } else {
      EXPECT_EQ(p->ClassName(), "TParametresKSTest");
    }
  }
  for (TypeParametresKS construit :
       {TypeParametresKS::pkArchivage, TypeParametresKS::pkExportICAL, TypeParametresKS::pkExportVelmara,
        TypeParametresKS::pkExportSQL, TypeParametresKS::pkExportTexte, TypeParametresKS::pkImportSQL,
        TypeParametresKS::pkImportTexte, TypeParametresKS::pkModificationTraduction, TypeParametresKS::pkNotation,
        TypeParametresKS::pkProprietes, TypeParametresKS::pkSauvegarde, TypeParametresKS::pkSauvegardeMonoposte,
        TypeParametresKS::pkStatutProfesseur})
    EXPECT_TRUE(dynamic_cast<TParametresBaseKS*>(cote.base->Parametres(construit))) << NomClasseParametresKS(construit).toStdString();
  // The cast moves the pointer to the interface part of the object, so that both sides compare the
  // same address type.
  EXPECT_EQ(cote.base->ParametresTemps(), static_cast<ITempsGrille*>(cote.Temps()));
  EXPECT_TRUE(Supports<IGestionStructureParam>(cote.Configuration()));
  EXPECT_TRUE(Supports<IParametresConfiguration>(cote.Configuration()));

  // Without stand-ins, the product leaves the slots still to come empty.
  Ptr<TFabriqueParametresKS> produit = Nouveau<TFabriqueParametresKS>();
  // This base uses the plain maker but borrows the manager of cote, which therefore has to outlive
  // it.
  std::unique_ptr<TBaseXiKS> base = NouvelleBaseXiKS(0, cote.gestion.get(), produit.get());
  int32_t construits = 0;
  for (std::size_t i = 0; i < NombreParametresKS; ++i) {
    const bool construit = dynamic_cast<TParametresBaseKS*>(cote.base->Parametres(TypeParametresKS(i))) != nullptr;
    EXPECT_EQ(base->Parametres(TypeParametresKS(i)) != nullptr, construit) << i;
    construits += construit ? 1 : 0;
  }
  EXPECT_EQ(base->NombreParametres(), construits);
  EXPECT_TRUE(base->ParametresTemps());
}

TEST(FabriqueParametresKS, UneNouvelleBaseDonneSesDefautsAChaqueJeuDansLOrdreSaufALImportSQL) {
  CoteParametresKS cote(TypePaysDistribution::FRANCE, QDateTime(QDate(2024, 3, 14), QTime(8, 30)), true);
  test::TParametresKSTest* importSQL =
      static_cast<test::TParametresKSTest*>(cote.base->Parametres(TypeParametresKS::pkImportSQL));
  // A value set by hand shows whether the reset touches this slot; it must still be 7 afterwards.
  importSQL->SetValeur(7);
  // Drops what was written while the base was being made, leaving only the entries of the call
  // under test.
  cote.fabrique->Journal.clear();
  TypeParametresCreationTemps creation;
  creation.PremiereDate = 45362.0;
  // 62 has bits 1 to 5 set; the default checked in the next test, 126, has bit 6 as well.
  creation.JoursOuvres = 62;
  creation.PlacesParHeure = 4;
  creation.HeuresParJour = 12;
  cote.base->InitialiserParametresNouvelleBase(creation);

  QStringList attendu;
  for (TypeParametresKS p : ReinitialisationParametresKS())
    if (dynamic_cast<test::TParametresKSTest*>(cote.base->Parametres(p))) attendu << NomClasseParametresKS(p) + " defaut";
  EXPECT_EQ(cote.fabrique->Journal, attendu);
  EXPECT_EQ(importSQL->Valeur(), 7) << "the SQL import settings are not in the list";
  // 4 places per hour times 12 hours per day.
  EXPECT_EQ(cote.Temps()->GetPlacesParJour(), 48);
  EXPECT_EQ(cote.Temps()->GetHeuresParJour(), 12);
  EXPECT_EQ(cote.Temps()->JoursOuvres().GetValeur(), 62);
  EXPECT_EQ(cote.Configuration()->GetIndicatifSMSDefaut(), "+33");
  EXPECT_EQ(cote.Configuration()->GetTailleMaximalePieceJointe(), 5000);
}

TEST(FabriqueParametresKS, LeParametrageDeCreationSAppliqueEtSeRelit) {
  CoteParametresKS cote(TypePaysDistribution::FRANCE, QDateTime(QDate(2024, 3, 14), QTime(8, 30)), true);  // Thursday
  Ptr<TSupParametrageCreationBase> parametrage = Nouveau<TSupParametrageCreationBase>();
  const TypeParametresCreationTemps defaut = parametrage->GetParametresCreation();
  // Counted in days from 30 December 1899, this is Monday 11 March 2024, the start of the week of
  // the Thursday given above.
  EXPECT_EQ(double(defaut.PremiereDate), 45362.0);
  EXPECT_EQ(defaut.JoursOuvres, 126);
  EXPECT_EQ(defaut.PlacesParHeure, 2);
  EXPECT_EQ(defaut.HeuresParJour, 10);

  // Only the two grid sizes change in the copy, so the first date read back below must still be
  // the default one.
  TypeParametresCreationTemps creation = defaut;
  creation.PlacesParHeure = 3;
  creation.HeuresParJour = 8;
  parametrage->SetParametresCreation(creation);
  cote.fabrique->Journal.clear();
  parametrage->AppliquerABase(*cote.base);
  const QStringList& journal = cote.fabrique->Journal;
  // With fewer than three entries the start index of mid would be negative, so the test stops
  // here.
  ASSERT_GE(journal.size(), 3);
  EXPECT_EQ(journal.mid(journal.size() - 3),
            (QStringList{"TParametresArchivage defaut", "TParametresSauvegarde defaut",
                         "TParametresSauvegardeMonoposte defaut"}))
      << "the administration gives the archive and backup defaults again";

  // A fresh object holds only defaults (2 and 10), so 3 and 8 can come only from the base.
  Ptr<TSupParametrageCreationBase> relu = Nouveau<TSupParametrageCreationBase>();
  relu->LireDepuisBase(*cote.base);
  EXPECT_EQ(relu->GetParametresCreation().PlacesParHeure, 3);
  EXPECT_EQ(relu->GetParametresCreation().HeuresParJour, 8);
  EXPECT_EQ(double(relu->GetParametresCreation().PremiereDate), 45362.0);

  // An unsound grid leaves every set as it was.
  creation.HeuresParJour = 30;
  parametrage->SetParametresCreation(creation);
  cote.fabrique->Journal.clear();
  QString classe;
  test::MessageDe([&] { parametrage->AppliquerABase(*cote.base); }, &classe);
  EXPECT_EQ(classe, "EGrilleTempsInvalide");
  EXPECT_TRUE(cote.fabrique->Journal.isEmpty());
  // 8 is the value of the earlier successful call, neither the refused 30 nor the default 10.
  EXPECT_EQ(cote.Temps()->GetHeuresParJour(), 8);
}

}  // namespace
}  // namespace ks
