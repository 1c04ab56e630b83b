// The family definitions table on a planning base with its real services:
// kinds matched without case or accents, the family made for one kind and
// given the next, the rubric made once, one row per rubric exported, and a
// round trip through delimited text.
#include "importexport/tables/Familles.h"

#include <gtest/gtest.h>

#include "importexport/engine/CorrespondanceImportExport.h"
#include "importexport/engine/StatutsImport.h"
#include "importexport/product/FormatsImportExport.h"
#include "importexport/testing/ImportExportEssai.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/ReglagesChampsEssai.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {
namespace familles_test {
using test::TPlanningImportEssai;
using G = TypeGenreFamilles;

// Exports the family, kinds and rubric columns into a test target and returns the rows it
// collected. The columns come in the order Importer expects, so the result can be fed straight
// back to it.
std::vector<QStringList> Exporter(TBaseXiKS& ABase) {
  essai::TReglagesChampsEssai reglages;
  QStringList journal;
  TOptionsFormatExportKS options;
  options.SetSeparateurListe(u',');
  auto export_ = CreerImportExport<TExportFamille>(&ABase);
  export_->SetNombreTuple(-1);
  TCorrespondanceExport correspondance(QStringLiteral("Familles"));
  for (const char* chemin : {"FAMILLES", "genres", "Rub"})
    correspondance.AjouterChampAExporter(dynamic_cast<TChampExport*>(export_->ChercherChampParPath(QString::fromLatin1(chemin))));
  essai::TCibleEssai cible(journal, options);
  export_->LancerExport(cible, correspondance, {}, nullptr);
  return cible.Lignes;
}

// Runs the tuples through a real import and returns the number of lines accepted. Columns are
// keyed by their rank as text, "1" for FAMILLES, "2" for genres and "3" for Rub, so each tuple
// must keep that order. ARapport, when given, is replaced by the final report as a single entry.
int32_t Importer(TBaseXiKS& ABase, std::vector<QStringList> ATuples, QStringList* ARapport = nullptr) {
  essai::TReglagesChampsEssai reglages;
  QStringList journal;
  TOptionsFormatImportExport options;
  options.SetSeparateurListe(u',');
  auto import = CreerImportExportPrepare<TImportFamille>([](TImportFamille& AImport) { AImport.SetSurImportAutomatique(true); },
                                                         &ABase);
  essai::TSourceEssai source(journal, std::move(ATuples), options);
  std::unique_ptr<TCorrespondanceImport> correspondance;
  source.InitialiserCorrespondance(correspondance);
  correspondance->SetAutoCorrection(false);
  int32_t colonne = 1;
  for (const char* chemin : {"FAMILLES", "genres", "Rub"})
    correspondance->Associer(QString::number(colonne++), import->ChercherChampParPath(QString::fromLatin1(chemin)));
  const int32_t acceptes = import->LancerImport(source, *correspondance, {});
  if (ARapport) *ARapport = QStringList{import->RecupererRapportFinal()};
  return acceptes;
}

// A name matches as a whole: case, accents and surrounding spaces are ignored, but the singular
// "Etudiant" and an empty text are refused.
TEST(Familles, NomsDesGenresSansCasseNiAccents) {
  const struct {
    const char* Valeur;
    bool Reconnu;
    G Genre;
  } cas[] = {{"Étudiants", true, G::GF_Eleves},          {"etudiants", true, G::GF_Eleves},
             {" ENSEIGNANTS ", true, G::GF_Professeurs}, {"maitres de stage", true, G::GF_MaitresDeStage},
             {"Etudiant", false, G::GF_Professeurs},     {"", false, G::GF_Professeurs}};
  for (const auto& c : cas) {
    G genre = G::GF_Professeurs;
    EXPECT_EQ(TChampImportListeGenre::GenreDeNom(QString::fromUtf8(c.Valeur), genre), c.Reconnu) << c.Valeur;
    // For a refused name only the return value is checked; the kind in its row is a filler.
    if (c.Reconnu) {
      EXPECT_EQ(genre, c.Genre) << c.Valeur;
    }
  }
  // The field names every value it refuses.
  essai::TReglagesChampsEssai reglages;
  TOptionsFormatImportExport options;
  options.SetSeparateurListe(u',');
  TChampImportListeGenre champ(QStringLiteral("genres"), true);
  try {
    // One good value between two bad ones must have the list refused by an exception that quotes
    // the two bad ones and leaves "Salles" out.
    champ.SetFrom(QStringLiteral("Salles,Etudiant,Profs"), options, false);
    ADD_FAILURE() << "accepted";
  } catch (const EExceptionImportStatut& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("La valeur \"Etudiant\" ne correspond pas à un utilisateur de famille")));
    EXPECT_TRUE(e.Message().contains(QStringLiteral("\"Profs\"")));
    EXPECT_FALSE(e.Message().contains(QStringLiteral("\"Salles\"")));
  }
  // The same field is used again after the refusal, so a failed SetFrom must not prevent a later
  // valid list from being read.
  champ.SetFrom(QStringLiteral("Salles,cours"), options, false);
  // Positions count from 0: in "Salles,cours" position 1 is cours. Position 5, past the end, gives
  // GF_Professeurs instead of failing.
  EXPECT_EQ(champ.GetGenreFamille(1), G::GF_Cours);
  EXPECT_EQ(champ.GetGenreFamille(5), G::GF_Professeurs);
}

// "Niveau" for students and teachers with the rubric "Master": the family
// made for students, given the teachers' kind, the rubric made once.
TEST(Familles, ImportDUneFamilleDeDeuxGenres) {
  TPlanningImportEssai p;
  QStringList rapport;
  // The second line names the family the first one made, with one of its two kinds and a new
  // rubric. It must be accepted without taking the teachers' kind away, which the checks below
  // verify.
  EXPECT_EQ(Importer(p.B, {{"Niveau", "Étudiants,Enseignants", "Master"}, {"Niveau", "etudiants", "Licence"}}, &rapport), 2);
  const uint32_t niveau = p.B.XiFamille()->NumeroParNom(QStringLiteral("Niveau"));
  // Fatal on purpose: the reads below need a valid family number.
  ASSERT_NE(niveau, 0u);
  const TypeFamille famille = p.B.XiFamille()->Lire(niveau);
  EXPECT_TRUE(famille.Genres.Contient(G::GF_Eleves));
  EXPECT_TRUE(famille.Genres.Contient(G::GF_Professeurs));
  EXPECT_FALSE(famille.Genres.Contient(G::GF_Salles));
  EXPECT_NE(p.B.XiSousFamille()->NumeroParFamilleEtNom(niveau, QStringLiteral("Master")), 0u);
  EXPECT_EQ(p.B.XiSousFamille()->IdentsParFamille(niveau).size(), 2u) << "Master once, Licence";
  EXPECT_TRUE(rapport.join(QString()).contains(QStringLiteral("Une famille a été ajoutée"))) << qPrintable(rapport.join(QString()));
  // A line whose kinds are refused changes nothing.
  EXPECT_EQ(Importer(p.B, {{"Autre", "Etudiant", "X"}}), 0);
  // The family must not be left behind by a line whose kinds were refused.
  EXPECT_EQ(p.B.XiFamille()->NumeroParNom(QStringLiteral("Autre")), 0u);
}

// One row per rubric; a family without rubric gives none; the rows read
// back into an empty base give the same rows.
TEST(Familles, ExportParRubriqueEtAllerRetour) {
  std::vector<QStringList> lignes;
  {
    // This base lives only in the block; the rows alone leave it, so the later import cannot lean
    // on its contents.
    TPlanningImportEssai p;
    const uint32_t etage = p.Famille(QStringLiteral("Etage"), {G::GF_Salles, G::GF_Cours});
    p.SousFamille(etage, QStringLiteral("1er"));
    p.SousFamille(etage, QStringLiteral("2e"));
    p.Famille(QStringLiteral("Vide"), {G::GF_Matieres});
    lignes = Exporter(p.B);
  }
  // The count is a fatal check because the next lines index both rows.
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0], (QStringList{"Etage", "Salles, Cours", "1er"}));
  EXPECT_EQ(lignes[1], (QStringList{"Etage", "Salles, Cours", "2e"}));
  TPlanningImportEssai q;
  // The kinds come back as "Salles, Cours" although the separator is a bare comma, so the reading
  // must tolerate the space. Both rows name "Etage": the second has to add its rubric to the
  // family made by the first.
  EXPECT_EQ(Importer(q.B, lignes), 2);
  EXPECT_EQ(Exporter(q.B), lignes);
}

}  // namespace familles_test
}  // namespace ks
