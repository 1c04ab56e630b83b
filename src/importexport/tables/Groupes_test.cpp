// The groups table exported and imported on a planning base with its real
// services.
#include "importexport/tables/Groupes.h"

#include <gtest/gtest.h>

#include "importexport/product/FormatsImportExport.h"
#include "importexport/tables/RegistreTables.h"
#include "importexport/tables/RessourcesImport.h"
#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/tables/TableKS_RelationRessources.h"

namespace ks {
namespace groupes_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportGroupe>;
using Import = essai::TImportTableEssai<TImportGroupe>;
using G = TypeGenreRessource;

const QStringList cColonnes{"NUMERO", "CODE", "NOM", "COULEUR", "COMPOS~NOM_COMPOS", "COMPOS~CODE_COMPOS", "ID_EXT"};

// Group G1 holding promotion P1 and the TD T1 of P2 (partition Q).
struct TGroupes {
  TPlanningImportEssai P;
  uint32_t Promotion = P.Promotion(QStringLiteral("P1"), QStringLiteral("CP1"));
  uint32_t TD = P.TD(P.Partition(P.Promotion(QStringLiteral("P2"), QStringLiteral("CP2")), QStringLiteral("Q")),
                     QStringLiteral("T1"), QStringLiteral("CT1"));
  uint32_t Groupe = P.Groupe(QStringLiteral("G1"), QStringLiteral("CG1"));
  TGroupes() {
    P.Service<IServiceGroupe>()->AjouterComposante(Promotion, Groupe);
    P.Service<IServiceGroupe>()->AjouterComposante(TD, Groupe);
    P.Identifiant(TD, QStringLiteral("u-t1"));
  }
};

// Rows 1, 1.001, 1.002 with the group's CODE, NOM and COULEUR on every row,
// the components in the promotion notation; without "Déployer les
// ressources" the group row alone.
TEST(Groupes, ExportDesComposantes) {
  TGroupes g;
  Export e(g.P.B, cColonnes);
  e.Options.DeployerLesRessources = true;
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  const QString couleur = QString::number(g.P.Ressource(g.Groupe).Couleur);
  EXPECT_EQ(lignes[0], (QStringList{"1", "CG1", "G1", couleur, "", "", ""}));
  EXPECT_EQ(lignes[1].mid(0, 5), (QStringList{"1.001", "CG1", "G1", couleur, "P1"}));
  EXPECT_EQ(lignes[2].mid(0, 4), (QStringList{"1.002", "CG1", "G1", couleur}));
  EXPECT_TRUE(lignes[2][4].contains(QStringLiteral("P2")) && lignes[2][4].contains(QStringLiteral("Q")) &&
              lignes[2][4].contains(QStringLiteral("T1")))
      << lignes[2][4].toStdString();
  EXPECT_TRUE(lignes[2][5].contains(QStringLiteral("CT1"))) << lignes[2][5].toStdString();
  EXPECT_EQ(lignes[2][6], QStringLiteral("u-t1"));

  Export f(g.P.B, cColonnes);
  EXPECT_EQ(f.Lignes().size(), 1u);
}

// Outside an automatic export a group whose own relation is not extracted
// is skipped with its components.
TEST(Groupes, GroupeNonExtrait) {
  TGroupes g;
  g.P.Groupe(QStringLiteral("G2"));
  TXiRelationRessources& relations = *g.P.B.XiRelationRessources();
  const uint32_t propre = relations.IdentParNumerosRessources(g.Groupe, g.Groupe);
  ASSERT_NE(propre, 0u);
  TypeRelationRessources r = relations.Lire(propre);
  r.EstVisualisable = false;
  ASSERT_TRUE(relations.ModifierArticle(propre, r));
  struct Cas {
    bool Automatique;
    QStringList Noms;
  } const cas[] = {{true, {"G1", "G1", "G1", "G2"}}, {false, {"G2"}}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Automatique);
    Export e(g.P.B, {"NOM"}, c.Automatique);
    e.Options.DeployerLesRessources = true;
    QStringList noms;
    for (const QStringList& ligne : e.Lignes()) noms.append(ligne.value(0));
    EXPECT_EQ(noms, c.Noms);
  }
}

// The same row twice creates the group and the link once; an option
// without its promotion is refused and creates nothing.
TEST(Groupes, ImportDuGroupeEtDeSaComposante) {
  TPlanningImportEssai p;
  const QStringList chemins{"IDOUNOM~NOM", "CODE", "COMPOS~NOM_COMPOS", "COMPOS~CODE_COMPOS"};
  Import i(p.B);
  ASSERT_EQ(i.Importer(chemins, {{"G1", "CG", "<L1><P1>TD1", "<C1><Q1>T1"}, {"G1", "CG", "<L1><P1>TD1", "<C1><Q1>T1"}}),
            2)
      << i.Rapport().toStdString();
  bool cree = false;
  const uint32_t g1 = ChercherOuCreerGroupe(p.B, QStringLiteral("G1"), QStringLiteral("CG"), cree);
  EXPECT_FALSE(cree);
  const uint32_t td = ChercherTDOptionDansPartition(p.B, G::TD, QStringLiteral("L1"), QStringLiteral("P1"),
                                                    QStringLiteral("TD1"));
  ASSERT_NE(td, 0u);
  EXPECT_NE(p.B.XiRelationRessources()->IdentParNumerosRessources(g1, td), 0u);
  const QString rapport = i.Rapport();
  EXPECT_TRUE(rapport.contains(QStringLiteral("Un regroupement a été ajouté"))) << rapport.toStdString();
  EXPECT_TRUE(rapport.contains(QStringLiteral("Une composante de regroupement a été ajoutée"))) << rapport.toStdString();
  EXPECT_FALSE(rapport.contains(QStringLiteral("regroupements ont été ajoutés"))) << rapport.toStdString();

  const int32_t ressources = TPlanningImportEssai::Nombre(p.B.XiRessource());
  Import j(p.B);
  EXPECT_EQ(j.Importer(chemins, {{"G2", "", "<>OX", ""}}), 0);
  EXPECT_EQ(TPlanningImportEssai::Nombre(p.B.XiRessource()), ressources);
  EXPECT_EQ(j.CodesDe(1), (std::vector<int32_t>{32}));
}

// A UID naming no group while the name gives a group with another UID is
// refused; a row naming nothing is refused.
TEST(Groupes, ImportRefuse) {
  TPlanningImportEssai p;
  const uint32_t g1 = p.Groupe(QStringLiteral("G1"));
  p.Identifiant(g1, QStringLiteral("u-g1"));
  Import i(p.B);
  EXPECT_EQ(i.Importer({"IDOUNOM~ID_EXT", "IDOUNOM~NOM", "EFF_SAISI"}, {{"u-autre", "G1", "5"}, {"", "", "6"}}), 0);
  EXPECT_EQ(p.Ressource(g1).EffectifSaisi, 0);
  Import j(p.B);
  EXPECT_EQ(j.Importer({"IDOUNOM~ID_EXT", "IDOUNOM~NOM", "EFF_SAISI"}, {{"u-g1", "", "7"}}), 1);
  EXPECT_EQ(p.Ressource(g1).EffectifSaisi, 7);
}

// Groups with components exported and imported into an empty base give the
// same rows.
TEST(Groupes, AllerRetour) {
  TGroupes g;
  const QStringList colonnes{"NUMERO", "CODE", "NOM", "COMPOS~NOM_COMPOS", "COMPOS~CODE_COMPOS"};
  Export e(g.P.B, colonnes);
  e.Options.DeployerLesRessources = true;
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  TPlanningImportEssai cible;
  std::vector<QStringList> tuples;
  for (const QStringList& ligne : lignes) tuples.push_back(ligne.mid(1));
  Import i(cible.B);
  ASSERT_EQ(i.Importer({"CODE", "IDOUNOM~NOM", "COMPOS~NOM_COMPOS", "COMPOS~CODE_COMPOS"}, tuples), 3)
      << i.Rapport().toStdString();
  Export retour(cible.B, colonnes);
  retour.Options.DeployerLesRessources = true;
  EXPECT_EQ(retour.Lignes(), lignes);
}

// The registry offers the groups (export and import), the links (import)
// and the personalised subjects (both), each view row backed by a field.
TEST(Groupes, TablesDuRegistre) {
  TPlanningImportEssai p;
  struct Cas {
    const char* NomRef;
    bool Export;
    const char* Champ;
  } const cas[] = {
      {"Groupes", true, "COMPOS~NOM_COMPOS"},           {"Groupes", false, "COMPOS~COUL_Compos"},
      {"LiensTDOptions", false, "PARTIE2~PART2_CLE~PART2_ID"}, {"MatieresPerso.", true, "MatPerso~NOM_Map"},
      {"MatieresPerso.", false, "CLA~CLACODE"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.NomRef) + (c.Export ? " export" : " import"));
    std::unique_ptr<TViewImportExportBase> vue;
    if (c.Export)
      vue = CreerViewBase<TViewExportBaseKS>(&p.B, true);
    else
      vue = CreerViewBase<TViewImportBaseKS>(&p.B, true);
    const int32_t position = vue->GetPositionParNomRefTable(QString::fromLatin1(c.NomRef));
    ASSERT_GE(position, 0);
    vue->SetTableActive(position);
    ASSERT_NE(vue->Table(), nullptr);
    EXPECT_NE(vue->Table()->ChercherChampParPath(QString::fromLatin1(c.Champ)), nullptr);
    EXPECT_GE(vue->ViewTable()->GetPositionChampParNom(QString::fromLatin1(c.Champ)), 0);
  }
}

}  // namespace groupes_test
}  // namespace ks
