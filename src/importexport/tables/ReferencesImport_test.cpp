// The reference records an import finds or creates, on a planning base with
// its real services.
#include "importexport/tables/ReferencesImport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "importexport/engine/ChampsImport.h"
#include "importexport/product/ImportExportKS.h"
#include "importexport/testing/BaseFichierImportEssai.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/testing/NetBaseKSEssai.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_LienParente.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Profession.h"
#include "model/tables/TableKS_Province.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_Situation.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/utilisateurs/DroitsProfil.h"

namespace ks {
namespace references_import_test {
using test::TPlanningImportEssai;

// A user connected with no right at all: every creation is refused.
void SansDroits(TPlanningImportEssai& P) { P.Stand.Base.Gestion->ConnecterAvecProfil(7, GA_Consult, {}); }

// One routine per row: the first call creates, the second finds what the
// first made; a refused creation answers 0, not created, and adds nothing.
TEST(ReferencesImport, ChaqueReferenceCreeeUneFoisPuisRetrouvee) {
  using Routine = uint32_t (*)(TBaseXiKS&, const QString&, bool&);
  struct Cas {
    const char* Quoi;
    Routine Chercher;
    TCustomXi* (*Table)(TBaseXiKS&);
    bool RefusSansDroits = true;  // the course typologies and the sites ask for none
  };
  const Cas cas[] = {
      {"civilite", &ChercherOuCreerCivilite, [](TBaseXiKS& B) -> TCustomXi* { return B.XiCivilite(); }},
      {"lieu", &ChercherOuCreerLieu, [](TBaseXiKS& B) -> TCustomXi* { return B.XiLieu(); }},
      {"province", &ChercherOuCreerProvince, [](TBaseXiKS& B) -> TCustomXi* { return B.XiProvince(); }},
      {"pays", &ChercherOuCreerPays, [](TBaseXiKS& B) -> TCustomXi* { return B.XiPays(); }},
      {"lien de parente", &ChercherOuCreerLienParente, [](TBaseXiKS& B) -> TCustomXi* { return B.XiLienParente(); }},
      {"profession", &ChercherOuCreerProfession, [](TBaseXiKS& B) -> TCustomXi* { return B.XiProfession(); }},
      {"situation", &ChercherOuCreerSituation, [](TBaseXiKS& B) -> TCustomXi* { return B.XiSituation(); }},
      {"admission", &ChercherOuCreerModaliteAdmission,
       [](TBaseXiKS& B) -> TCustomXi* { return B.XiModaliteAdmission(); }},
      {"typologie", &ChercherOuCreerTypologieCours, [](TBaseXiKS& B) -> TCustomXi* { return B.XiTypologieCours(); },
       false},
      {"site", &ChercherOuCreerSite, [](TBaseXiKS& B) -> TCustomXi* { return B.XiSite(); }, false},
      {"calendrier", &ChercherOuCreerCalendrier, [](TBaseXiKS& B) -> TCustomXi* { return B.XiCalendrier(); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    {
      TPlanningImportEssai p;
      TCustomXi* table = c.Table(p.B);
      const int32_t avant = table->NombreArticles();
      bool cree = false;
      const uint32_t premier = c.Chercher(p.B, QStringLiteral("Nouveau nom"), cree);
      EXPECT_NE(premier, 0u);
      EXPECT_TRUE(cree);
      bool recree = true;
      EXPECT_EQ(c.Chercher(p.B, QStringLiteral("Nouveau nom"), recree), premier);
      EXPECT_FALSE(recree);
      EXPECT_EQ(table->NombreArticles(), avant + 1);
    }
    if (c.RefusSansDroits) {
      TPlanningImportEssai p;
      SansDroits(p);
      TCustomXi* table = c.Table(p.B);
      const int32_t avant = table->NombreArticles();
      bool cree = true;
      EXPECT_EQ(c.Chercher(p.B, QStringLiteral("Refus"), cree), 0u);
      EXPECT_FALSE(cree);
      EXPECT_EQ(table->NombreArticles(), avant);
    }
  }
  // A course typology without name is refused by its service.
  TPlanningImportEssai p;
  bool cree = true;
  EXPECT_EQ(ChercherOuCreerTypologieCours(p.B, QString(), cree), 0u);
  EXPECT_FALSE(cree);
}

// A country made from a nationality column bears the text as both name and
// nationality, and the code " "; a later line naming it by name finds it.
TEST(ReferencesImport, UnPaysCreeDepuisUneNationalite) {
  TPlanningImportEssai p;
  bool cree = false;
  const uint32_t pays = ChercherOuCreerNationalite(p.B, QStringLiteral("Islande"), cree);
  ASSERT_NE(pays, 0u);
  EXPECT_TRUE(cree);
  const TypePays ligne = p.B.XiPays()->Lire(pays);
  EXPECT_EQ(ligne.Nom, QStringLiteral("Islande"));
  EXPECT_EQ(ligne.Nationalite, QStringLiteral("Islande"));
  EXPECT_EQ(ligne.Code, QStringLiteral(" "));
  EXPECT_EQ(ChercherOuCreerPays(p.B, QStringLiteral("Islande"), cree), pays);
  EXPECT_FALSE(cree);
}

// A family found with other genres gains the importing one; a family that
// cannot gain it yields no family; the sub-families and links follow.
TEST(ReferencesImport, LesFamilles) {
  TPlanningImportEssai p;
  const uint32_t famille = p.Famille(QStringLiteral("Niveau"), {TypeGenreFamilles::GF_Matieres});
  bool cree = true;
  EXPECT_EQ(ChercherOuCreerFamille(p.B, QStringLiteral("Niveau"), TypeGenreFamilles::GF_Salles, cree), famille);
  EXPECT_FALSE(cree);
  EXPECT_TRUE(GenresFamillesContient(p.B.XiFamille()->Lire(famille).Genres, TypeGenreFamilles::GF_Salles));

  const uint32_t nouvelle = ChercherOuCreerFamille(p.B, QStringLiteral("Batiment"), TypeGenreFamilles::GF_Salles, cree);
  ASSERT_NE(nouvelle, 0u);
  EXPECT_TRUE(cree);
  const TypeFamille ligne = p.B.XiFamille()->Lire(nouvelle);
  EXPECT_TRUE(GenresFamillesContient(ligne.Genres, TypeGenreFamilles::GF_Salles));
  EXPECT_FALSE(GenresFamillesContient(ligne.Genres, TypeGenreFamilles::GF_Matieres));

  // A sub-family needs a family that holds the genre.
  EXPECT_EQ(ChercherOuCreerSousFamille(p.B, QStringLiteral("A"), nouvelle, TypeGenreFamilles::GF_Matieres, cree), 0u);
  EXPECT_EQ(ChercherOuCreerSousFamille(p.B, QString(), nouvelle, TypeGenreFamilles::GF_Salles, cree), 0u);
  EXPECT_EQ(ChercherOuCreerSousFamille(p.B, QStringLiteral("A"), 0, TypeGenreFamilles::GF_Salles, cree), 0u);
  const uint32_t sous = ChercherOuCreerSousFamille(p.B, QStringLiteral("A"), nouvelle, TypeGenreFamilles::GF_Salles, cree);
  ASSERT_NE(sous, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(ChercherOuCreerSousFamille(p.B, QStringLiteral("A"), nouvelle, TypeGenreFamilles::GF_Salles, cree), sous);
  EXPECT_FALSE(cree);

  const uint32_t salle = p.Salle(QStringLiteral("S1"));
  const uint32_t lien = ChercherOuCreerRelationFamille(p.B, nouvelle, sous, salle, cree, TypeGenreFamilles::GF_Salles);
  ASSERT_NE(lien, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(ChercherOuCreerRelationFamille(p.B, nouvelle, sous, salle, cree, TypeGenreFamilles::GF_Salles), lien);
  EXPECT_FALSE(cree);

  // A consulting user cannot change families: the genre cannot be added.
  SansDroits(p);
  EXPECT_EQ(ChercherOuCreerFamille(p.B, QStringLiteral("Niveau"), TypeGenreFamilles::GF_Professeurs, cree), 0u);
  EXPECT_FALSE(cree);
  EXPECT_FALSE(GenresFamillesContient(p.B.XiFamille()->Lire(famille).Genres, TypeGenreFamilles::GF_Professeurs));
}

// A curriculum named without code matches only the one curriculum of that
// name; with two homonyms a new one is made.
TEST(ReferencesImport, UnCursusSansCodeNeRetrouveQuUnHomonymeUnique) {
  TPlanningImportEssai p;
  bool cree = false;
  const uint32_t licence = ChercherOuCreerCursus(p.B, QStringLiteral("Licence"), QStringLiteral("L1"), cree);
  ASSERT_NE(licence, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(ChercherOuCreerCursus(p.B, QStringLiteral("Licence"), QString(), cree), licence);
  EXPECT_FALSE(cree);
  EXPECT_EQ(ChercherCursus(p.B, QStringLiteral("Licence"), QString(), false), 0u);

  const uint32_t autre = ChercherOuCreerCursus(p.B, QStringLiteral("Licence"), QStringLiteral("L2"), cree);
  ASSERT_NE(autre, 0u);
  EXPECT_NE(autre, licence);
  EXPECT_EQ(ChercherCursus(p.B, QStringLiteral("Licence"), QString(), true), 0u);
  const uint32_t sansCode = ChercherOuCreerCursus(p.B, QStringLiteral("Licence"), QString(), cree);
  EXPECT_TRUE(cree);
  EXPECT_NE(sansCode, licence);
  EXPECT_NE(sansCode, autre);
  EXPECT_EQ(p.B.XiCursus()->Lire(sansCode).Code, QString());

  // The modules follow the same rule; their links are made once.
  const uint32_t module = ChercherOuCreerModule(p.B, QStringLiteral("Algebre"), QString(), cree);
  ASSERT_NE(module, 0u);
  EXPECT_EQ(ChercherOuCreerModule(p.B, QStringLiteral("Algebre"), QString(), cree), module);
  EXPECT_FALSE(cree);
  const uint32_t lien = ChercherOuCreerRelationCursusModule(p.B, licence, module, cree);
  ASSERT_NE(lien, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(ChercherOuCreerRelationCursusModule(p.B, licence, module, cree), lien);
  EXPECT_FALSE(cree);
}

// A calendar the import creates starts without period, whatever the
// service gave it; one that exists keeps its periods; the periods are then
// created in it and found by label.
TEST(ReferencesImport, UnCalendrierCreeSansPeriode) {
  TPlanningImportEssai p;
  const uint32_t existant = p.Calendrier(QStringLiteral("Annuel"));
  p.Periode(existant, QStringLiteral("Trimestre"), test::Semaines({1, -10}), 4);
  const auto periodes = [&](uint32_t C) { return p.B.XiPeriode()->IdentsParCalendrier(C).size(); };
  const std::size_t avant = periodes(existant);
  bool cree = true;
  EXPECT_EQ(ChercherOuCreerCalendrier(p.B, QStringLiteral("Annuel"), cree), existant);
  EXPECT_FALSE(cree);
  EXPECT_EQ(periodes(existant), avant);

  const uint32_t nouveau = ChercherOuCreerCalendrier(p.B, QStringLiteral("Semestriel"), cree);
  ASSERT_NE(nouveau, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(periodes(nouveau), 0u);

  const uint32_t periode =
      ChercherOuCreerPeriode(p.B, QStringLiteral("P1"), nouveau, test::Semaines({1, -10}), cree, 1);
  ASSERT_NE(periode, 0u);
  EXPECT_TRUE(cree);
  EXPECT_EQ(p.B.XiPeriode()->GestionCourant()->NumeroArticleCourant(), periode);
  EXPECT_EQ(ChercherPeriode(p.B, QStringLiteral("P1"), nouveau), periode);
  EXPECT_EQ(ChercherOuCreerPeriode(p.B, QStringLiteral("P1"), nouveau, test::Semaines({2}), cree, 2), periode);
  EXPECT_FALSE(cree);
}

// Insurances, mutual insurers and contribution reasons: created once, and a
// failure of the service reaches the caller.
TEST(ReferencesImport, LesAssurancesLaissentPasserLeRefus) {
  using Routine = uint32_t (*)(TBaseXiKS&, const QString&, bool&);
  for (const Routine r : {Routine(&ChercherOuCreerAssurance), Routine(&ChercherOuCreerMutuelle),
                          Routine(&ChercherOuCreerMotifCotisation)}) {
    TPlanningImportEssai p;
    bool cree = false;
    const uint32_t n = r(p.B, QStringLiteral("Mutuelle du Nord"), cree);
    EXPECT_NE(n, 0u);
    EXPECT_TRUE(cree);
    EXPECT_EQ(r(p.B, QStringLiteral("Mutuelle du Nord"), cree), n);
    EXPECT_FALSE(cree);
    SansDroits(p);
    EXPECT_FALSE(test::MessageLeve([&] { r(p.B, QStringLiteral("Autre"), cree); }).isEmpty());
  }
}

// A base whose proxy list holds no service: every creation counts as
// failed (0, not created), but the three that let the failure through.
TEST(ReferencesImport, UnServiceNonRecenseEstUneCreationEchouee) {
  test::TBaseKSTest base;
  bool cree = true;
  EXPECT_EQ(ChercherOuCreerCivilite(*base, QStringLiteral("Docteur"), cree), 0u);
  EXPECT_FALSE(cree);
  EXPECT_EQ(ChercherOuCreerCalendrier(*base, QStringLiteral("Annuel"), cree), 0u);
  EXPECT_EQ(ChercherOuCreerCursus(*base, QStringLiteral("Licence"), QString(), cree), 0u);
  EXPECT_EQ(ChercherOuCreerFamille(*base, QStringLiteral("Niveau"), TypeGenreFamilles::GF_Salles, cree), 0u);
  uint32_t libelle = 1;
  EXPECT_EQ(ChercherOuCreerLibelleMatiereCursus(*base, QStringLiteral("Option"), 1, cree, libelle), 0u);
  EXPECT_FALSE(cree);
  EXPECT_THAT(test::MessageLeve([&] { ChercherOuCreerAssurance(*base, QStringLiteral("MAIF"), cree); }).toStdString(),
              ::testing::HasSubstr("Service non recens"));
}

// An import of civilities by name: each line finds or creates its civility
// and counts the creation in the report; LeverAuTuple ends the run with an
// exception after that tuple's creation.
class TImportCivilitesEssai : public TImportKS {
  KS_CLASSE(TImportCivilitesEssai, TImportKS)
 public:
  explicit TImportCivilitesEssai(TBaseXi* ABase) : TImportKS(ABase) {}
  int32_t LeverAuTuple = 0;

 protected:
  void DeclarerChamps() override {
    TImportKS::DeclarerChamps();
    FNom = Declarer(std::make_unique<TChampImportString>(QStringLiteral("CIVILITE"), true));
  }
  bool ValiderTuple(int32_t ANumero, TCorrespondanceImport&, const TypeHandlerImportExport&) override {
    bool cree = false;
    const uint32_t civilite = ChercherOuCreerCivilite(GetFXiBase(), FNom->Val(), cree);
    if (cree) AjouterCreationEntite(QStringLiteral("Civilite"), false);
    if (ANumero == LeverAuTuple) throw EConvertError(QStringLiteral("panne"));
    return civilite != 0;
  }
  void ValiderEtTransfererImport(TCorrespondanceImport&, const TypeHandlerImportExport&) override {}

 private:
  TChampImportString* FNom = nullptr;
};

// The creations of a run are kept with it, counted once in its report; a
// run ended by an exception leaves none of them (the run's transaction
// takes the services' calls back).
TEST(ReferencesImport, LesCreationsSuiventLaTransactionDeLImport) {
  for (const int32_t lever : {0, 3}) {
    SCOPED_TRACE(lever);
    TPlanningImportEssai p;
    p.Stand.Journaliser(p.B.XiCivilite(), QStringLiteral("civilite"));
    auto import = CreerImportExport<TImportCivilitesEssai>(&p.B);
    import->LeverAuTuple = lever;
    QStringList etapes;
    TOptionsFormatImportExport options;
    essai::TSourceEssai source(etapes, {{"Docteur"}, {"Docteur"}, {"Maitre"}}, options);
    std::unique_ptr<TCorrespondanceImport> correspondance;
    source.InitialiserCorrespondance(correspondance);
    correspondance->Associer("1", import->ChercherChampParNomRef("CIVILITE"));
    const int32_t avant = p.B.XiCivilite()->NombreArticles();
    if (lever) {
      EXPECT_THROW(import->LancerImport(source, *correspondance, {}), EConvertError);
      EXPECT_EQ(p.B.XiCivilite()->NombreArticles(), avant);
      EXPECT_TRUE(p.Stand.Journal.isEmpty()) << p.Stand.Journal.join(' ').toStdString();
      continue;
    }
    EXPECT_EQ(import->LancerImport(source, *correspondance, {}), 3);
    EXPECT_EQ(p.B.XiCivilite()->NombreArticles(), avant + 2);
    EXPECT_EQ(p.Stand.Journal.size(), 2);
    EXPECT_EQ(import->RecupererRapportFinal(), QStringLiteral("\r\n\r\n- 2 civilités ont été ajoutées"));
  }
}

// The same runs over a base file: the base saved after the run and opened
// again as the server opens it holds what a finished run created, and
// nothing of a run an exception ended.
TEST(ReferencesImport, LaBaseRouverteGardeCeQueLImportAValide) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  for (const int32_t lever : {3, 0}) {
    SCOPED_TRACE(lever);
    const QString chemin = dossier.filePath(QStringLiteral("Import%1.kal").arg(lever));
    {
      essai::TBaseFichierImportEssai fichier(chemin);
      TBaseXiKS& base = fichier.Base();
      fichier.Creer();
      auto import = CreerImportExport<TImportCivilitesEssai>(&base);
      import->LeverAuTuple = lever;
      QStringList etapes;
      TOptionsFormatImportExport options;
      essai::TSourceEssai source(etapes, {{"Docteur"}, {"Docteur"}, {"Maitre"}}, options);
      std::unique_ptr<TCorrespondanceImport> correspondance;
      source.InitialiserCorrespondance(correspondance);
      correspondance->Associer("1", import->ChercherChampParNomRef("CIVILITE"));
      if (lever)
        EXPECT_THROW(import->LancerImport(source, *correspondance, {}), EConvertError);
      else
        EXPECT_EQ(import->LancerImport(source, *correspondance, {}), 3);
      ASSERT_EQ(fichier.Enregistrer(), QString());
    }
    essai::TStandNetBaseKS relu;
    ASSERT_EQ(essai::TBaseFichierImportEssai::Relire(chemin, relu), QString());
    TXiCivilite& civilites = *relu.Base->XiCivilite();
    const auto existe = [&](const char* ANom) {
      TypeCivilite cle{};
      cle.Nom = QString::fromUtf8(ANom);
      return civilites.IndexNom()->Premier(cle, 1) != 0;
    };
    EXPECT_EQ(existe("Docteur"), lever == 0);
    EXPECT_EQ(existe("Maitre"), lever == 0);
  }
}

}  // namespace references_import_test
}  // namespace ks
