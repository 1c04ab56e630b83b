// The personalised subjects table exported and imported on a planning base
// with its real services.
#include "importexport/tables/MatieresPerso.h"

#include <gtest/gtest.h>

#include "importexport/tables/RessourcesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationRessourceMatiere.h"

namespace ks {
namespace matieres_perso_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportMatierePerso>;
using Import = essai::TImportTableEssai<TImportMatierePerso>;
using G = TypeGenreRessource;

const QStringList cColonnes{"NUMERO", "Promos~NOMO_DIP", "Matiere~NOM_MAT", "MatPerso~NOM_Map"};

// Promotion L1 with courses in three subjects, Maths shown as Algèbre; its
// TD with a course in Chimie.
struct TMatieres {
  TPlanningImportEssai P;
  uint32_t Maths = P.Matiere(QStringLiteral("Maths"));
  uint32_t Physique = P.Matiere(QStringLiteral("Physique"));
  uint32_t Chimie = P.Matiere(QStringLiteral("Chimie"));
  uint32_t Algebre = P.Matiere(QStringLiteral("Algèbre"));
  uint32_t L1 = P.Promotion(QStringLiteral("L1"));
  uint32_t TD = P.TD(P.Partition(L1, QStringLiteral("P1")), QStringLiteral("TD1"));
  TMatieres() {
    for (const uint32_t m : {Maths, Physique, Chimie}) P.Cours(m, {L1}, test::Semaines({1, 2}));
    P.Cours(Chimie, {TD}, test::Semaines({3}));
    Personnaliser(L1, Maths, Algebre);
  }
  // The relation of the resource to the subject takes APerso (made when none).
  void Personnaliser(uint32_t ARessource, uint32_t AMatiere, uint32_t APerso) {
    if (!Relation(ARessource, AMatiere)) P.AjouterMatiere(ARessource, AMatiere);
    P.Service<IServiceRessource>()->ModifierMatierePerso(ARessource, AMatiere, APerso, true);
  }
  uint32_t Relation(uint32_t ARessource, uint32_t AMatiere) {
    return P.B.XiRelationRessourceMatiere()->NumeroParRessourceEtMatiere(P.Ressource(ARessource).Genre, ARessource,
                                                                         AMatiere);
  }
  uint32_t Perso(uint32_t ARessource, uint32_t AMatiere) {
    const uint32_t r = Relation(ARessource, AMatiere);
    return r ? P.B.XiRelationRessourceMatiere()->Lire(r).NumeroMatierePerso : 0;
  }
};

// Three subjects give three rows, the last included, in the (label, code)
// order; without personalisation the subject's columns are empty. Outside an
// automatic export the promotions only.
TEST(MatieresPerso, ExportDesMatieresDesCours) {
  TMatieres m;
  Export e(m.P.B, cColonnes);
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 4u);
  EXPECT_EQ(lignes[0], (QStringList{"1", "L1", "Chimie", ""}));
  EXPECT_EQ(lignes[1], (QStringList{"2", "L1", "Maths", "Algèbre"}));
  EXPECT_EQ(lignes[2], (QStringList{"3", "L1", "Physique", ""}));
  EXPECT_EQ(lignes[3][2], QStringLiteral("Chimie"));
  EXPECT_EQ(lignes[3][0], QStringLiteral("4"));

  Export f(m.P.B, cColonnes, false);
  EXPECT_EQ(f.Lignes().size(), 3u);
}

// The list is built at the first run and reused by the next, even when the
// base changed in between.
TEST(MatieresPerso, ListeConstruiteUneFois) {
  TMatieres m;
  Export e(m.P.B, cColonnes);
  const auto premiere = e.Lignes();
  m.P.Cours(m.Algebre, {m.L1}, test::Semaines({4}));
  const auto seconde = e.Lignes();
  EXPECT_EQ(seconde, premiere);
  EXPECT_EQ(e.Export->NombreConstructions(), 1);
  EXPECT_EQ(e.Export->ListeRessources().size(), 4u);
}

const QStringList cChemins{"CLA~CLAIDNOM~CLANOM", "CLA~CLAIDNOM~CLAID_EXT", "Matiere~NomUid_MAT~Libelle_MAT",
                           "Matiere~NomUid_MAT~UID_MAT", "MatPerso~NomUid_Map~Libelle_Map"};

// A relation of another personalisation is modified; without a relation one
// is made with the personalisation; a line without the personalised subject
// makes the resource and the subject and personalises nothing; no resource
// gives code 190, no subject code 150.
TEST(MatieresPerso, Import) {
  TMatieres m;
  const uint32_t geometrie = m.P.Matiere(QStringLiteral("Géométrie"));
  struct Cas {
    const char* Titre;
    QStringList Ligne;
    int32_t Acceptees;
    std::vector<int32_t> Codes;
    const char* Rapport;
  } const cas[] = {
      {"another personalisation", {"L1", "", "Maths", "", "Géométrie"}, 1, {},
       "Une personnalisation de matière a été modifiée"},
      {"no relation yet", {"<L1><P1>TD1", "", "Physique", "", "Algèbre"}, 1, {},
       "Une personnalisation de matière a été ajoutée"},
      {"no personalised subject", {"L9", "", "Nouvelle", "", ""}, 1, {}, "Une matière a été ajoutée"},
      {"no resource", {"", "u-inconnu", "Maths", "", "Algèbre"}, 0, {190, 32}, ""},
      {"no subject", {"L1", "", "", "m-inconnu", "Algèbre"}, 0, {150, 32}, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Titre);
    Import i(m.P.B);
    EXPECT_EQ(i.Importer(cChemins, {c.Ligne}), c.Acceptees) << i.Rapport().toStdString();
    EXPECT_EQ(i.CodesDe(1), c.Codes);
    EXPECT_TRUE(i.Rapport().contains(QString::fromUtf8(c.Rapport))) << i.Rapport().toStdString();
  }
  EXPECT_EQ(m.Perso(m.L1, m.Maths), geometrie);
  EXPECT_EQ(m.Perso(m.TD, m.Physique), m.Algebre);
  bool cree = false;
  const uint32_t l9 = ChercherOuCreerRessourcePromotionDeGenre(m.P.B, G::Classe, QStringLiteral("L9"), {}, 0, cree);
  EXPECT_FALSE(cree);
  EXPECT_TRUE(m.P.B.XiRelationRessourceMatiere()->IdentsParRessource(l9).empty());
  EXPECT_NE(m.P.B.XiMatiere()->NumeroParLibelleEtCode(QStringLiteral("Nouvelle"), {}), 0u);
}

}  // namespace matieres_perso_test
}  // namespace ks
