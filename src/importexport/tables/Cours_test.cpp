// The courses table's export on a planning base with its real services.
#include "importexport/tables/Cours.h"

#include <gtest/gtest.h>

#include "importexport/testing/PlanningImportEssai.h"
#include "importexport/testing/TableImportEssai.h"
#include "model/interfaces/ServiceKS_Cours.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {
namespace cours_test {
using test::TPlanningImportEssai;
using Export = essai::TExportTableEssai<TExportCours>;

// A course row as the placement leaves it: placed at APlace on its weeks.
void Placer(TPlanningImportEssai& p, uint32_t ACours, int32_t APlace) {
  TypeCours k = p.B.XiCours()->Lire(ACours);
  k.Etat = TypeEtatCours::Pose;
  k.Place = APlace;
  k.DomaineCours = k.DomainePotentiel;
  p.B.XiCours()->ModifierArticle(ACours, k);
}

TEST(Cours, VueDe48EntreesEtLesSousColonnes) {
  const auto vue = TExportCours::ConstruireListeViewChamps();
  EXPECT_GT(vue.size(), 48u);
  EXPECT_EQ(vue[0].NomAffichage, QStringLiteral("N° cours"));
  EXPECT_EQ(vue.back().NomRef, QStringLiteral("CURSUS"));
  EXPECT_TRUE(std::any_of(vue.begin(), vue.end(), [](const auto& v) { return v.NomRef == QStringLiteral("NOM_ENS"); }));
}

// A parent course is never written, its children are; an unplaced course has
// no day nor hours and spans the working days of its weeks; the memo's line
// breaks become "§"; the period of the same weeks is named.
TEST(Cours, UneLigneParCours) {
  TPlanningImportEssai p;
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
  const uint32_t prof = p.Professeur(QStringLiteral("Durand"));
  const uint32_t calendrier = p.Calendrier(QStringLiteral("Annuel"));
  p.Periode(calendrier, QStringLiteral("Bloc"), test::Semaines({1, 2}), 90);
  const uint32_t place = p.Cours(maths, {prof}, test::Semaines({1, 2}));
  const uint32_t pere = p.Cours(maths, {prof}, test::Semaines({3}));
  const uint32_t libre = p.Cours(maths, {prof}, test::Semaines({4}));
  Placer(p, place, 3);
  TypeCours k = p.B.XiCours()->Lire(pere);
  k.ParenteCours = TypeParenteCours::CoursPere;
  p.B.XiCours()->ModifierArticle(pere, k);
  k = p.B.XiCours()->Lire(libre);
  k.Memo = QStringLiteral("un\r\ndeux");
  p.B.XiCours()->ModifierArticle(libre, k);

  Export e(p.B, {"NUMERO", "Matiere~NOM_MAT", "Profs~NOM_ENS", "JOUR", "HRDEBUT", "DTDEBUT", "DTFIN", "CAL_DOMAINE",
                 "CAL_PERIODE", "MEMO", "NBSEANCES"});
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0].mid(0, 3), (QStringList{"1", "Maths", "Durand"}));
  EXPECT_FALSE(lignes[0][3].isEmpty());
  EXPECT_FALSE(lignes[0][4].contains(u' '));  // the test base's grid has no hour labels
  EXPECT_NE(lignes[0][5], lignes[0][6]);  // its day in weeks 1 and 2
  EXPECT_EQ(lignes[0][7], QStringLiteral("[1..2]"));
  EXPECT_EQ(lignes[0][8], QStringLiteral("<Annuel>Bloc"));
  EXPECT_EQ(lignes[0][10], QStringLiteral("2"));
  EXPECT_EQ(lignes[1][0], QStringLiteral("2"));
  EXPECT_TRUE(lignes[1][3].isEmpty());
  EXPECT_TRUE(lignes[1][4].isEmpty());
  EXPECT_NE(lignes[1][5], lignes[1][6]);  // first and last working days of week 4
  EXPECT_TRUE(lignes[1][8].isEmpty());
  EXPECT_EQ(lignes[1][9], QStringLiteral("un§deux"));
}

// By meeting, a course of three weeks gives n.01 to n.03, one week each and
// one meeting, its cumulated duration unchanged; with the resources
// deployed, two teachers and three rooms give n.1 to n.3.
TEST(Cours, LignesParSeanceEtParRessource) {
  TPlanningImportEssai p;
  const uint32_t maths = p.Matiere(QStringLiteral("Maths"));
  const uint32_t a = p.Professeur(QStringLiteral("Alpha")), b = p.Professeur(QStringLiteral("Beta"));
  const uint32_t s1 = p.Salle(QStringLiteral("S1")), s2 = p.Salle(QStringLiteral("S2")), s3 = p.Salle(QStringLiteral("S3"));
  const uint32_t cours = p.Cours(maths, {a, b, s1, s2, s3}, test::Semaines({5, 6, 7}));
  Placer(p, cours, 3);
  {
    Export e(p.B, {"NUMERO", "CAL_DOMAINE", "NBSEANCES", "CUMUL", "DTDEBUT", "DTFIN"});
    e.Options.DetailParSeance = true;
    const auto lignes = e.Lignes();
    ASSERT_EQ(lignes.size(), 3u);
    const char* semaines[] = {"[5]", "[6]", "[7]"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(lignes[std::size_t(i)][0], QStringLiteral("1.0%1").arg(i + 1));
      EXPECT_EQ(lignes[std::size_t(i)][1], QString::fromLatin1(semaines[i]));
      EXPECT_EQ(lignes[std::size_t(i)][2], QStringLiteral("1"));
      EXPECT_EQ(lignes[std::size_t(i)][3], lignes[0][3]);
      EXPECT_EQ(lignes[std::size_t(i)][4], lignes[std::size_t(i)][5]);
    }
    EXPECT_NE(lignes[0][4], lignes[1][4]);
  }
  Export e(p.B, {"NUMERO", "Profs~NOM_ENS", "Salles~NOMO_SAL"});
  e.Options.DeployerLesRessources = true;
  const auto lignes = e.Lignes();
  ASSERT_EQ(lignes.size(), 3u);
  EXPECT_EQ(lignes[0], (QStringList{"1.1", "Alpha", "S1"}));
  EXPECT_EQ(lignes[1], (QStringList{"1.2", "Beta", "S2"}));
  EXPECT_EQ(lignes[2], (QStringList{"1.3", "", "S3"}));
}

// --- import ---

using Import = essai::TImportTableEssai<TImportCours>;

// The courses made by an import: those the base did not hold before.
struct TCoursCrees {
  TPlanningImportEssai& P;
  TCardinalDynArray Avant = P.B.XiCours()->GetNumerosArticles();
  TCardinalDynArray Numeros() const {
    TCardinalDynArray cours;
    for (const uint32_t n : P.B.XiCours()->GetNumerosArticles())
      if (std::find(Avant.begin(), Avant.end(), n) == Avant.end()) cours.push_back(n);
    return cours;
  }
  std::vector<TypeCours> Nouveaux() const {
    std::vector<TypeCours> cours;
    for (const uint32_t n : Numeros()) cours.push_back(P.B.XiCours()->Lire(n));
    return cours;
  }
  // The names of the resources of the course, in link order.
  QStringList Ressources(uint32_t ACours) const {
    QStringList noms;
    for (const uint32_t l : P.B.XiRelationCours()->IdentsParCours(ACours))
      noms.append(P.B.XiRessource()->Lire(P.B.XiRelationCours()->Lire(l).NumeroRessource).Nom);
    return noms;
  }
};

// The meetings decide a fixed or a mobile course; the period wins over the
// weeks; a period that does not exist refuses the line with its name, in a
// simulation too; a simulation makes nothing.
TEST(Cours, ImportDesSemainesEtDesSeances) {
  TPlanningImportEssai p;
  p.Matiere(QStringLiteral("Maths"));
  const uint32_t calendrier = p.Calendrier(QStringLiteral("Annuel"));
  p.Periode(calendrier, QStringLiteral("Huit"), test::Semaines({1, 2, 3, 4, 5, 6, 7, 8}), 90);
  const QStringList chemins{"Matiere~NomUid_MAT~Libelle_MAT", "CAL_PERIODE", "CAL_DOMAINE", "NBSEANCES",
                            "Ressource~Salle~SAL_IDOUNOM~SAL_NOM"};
  Import simulation(p.B);
  simulation.Import->SetEnSimulation(true);
  TCoursCrees rien{p};
  EXPECT_EQ(simulation.Importer(chemins, {{"Maths", "", "", "", "S1"}, {"Maths", "<Annuel>Neuf", "", "", "S1"}}), 1);
  EXPECT_EQ(simulation.CodesDe(2), (std::vector<int32_t>{33, CIE_TupleRefuse}));
  EXPECT_TRUE(rien.Nouveaux().empty());

  TCoursCrees crees{p};
  Import i(p.B);
  EXPECT_EQ(i.Importer(chemins, {{"Maths", "<Annuel>Huit", "[20..22]", "10", "S1"},
                                 {"Maths", "<Annuel>Huit", "", "8", "S1"},
                                 {"Maths", "", "[20..22]", "", "S1"},
                                 {"Maths", "<Annuel>Neuf", "", "", "S1"}}),
            3);
  ASSERT_EQ(i.Codes.size(), 2u);
  EXPECT_EQ(i.Codes[0].Textes, QStringList{QStringLiteral("La période \"<Annuel>Neuf\" n'existe pas")});
  const auto cours = crees.Nouveaux();
  ASSERT_EQ(cours.size(), 3u);
  const TypeDomaine huit = test::Semaines({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_TRUE(cours[0].CoursMobile);
  EXPECT_EQ(cours[0].NombreSemaines, 10);
  EXPECT_TRUE(cours[0].DomainePotentiel == huit);
  EXPECT_FALSE(cours[1].CoursMobile);
  EXPECT_TRUE(cours[1].DomainePotentiel == huit);
  EXPECT_EQ(cours[1].NombreSemaines, 8);
  EXPECT_TRUE(cours[2].DomainePotentiel == test::Semaines({20, 21, 22}));
  EXPECT_EQ(cours[2].NombreSemaines, 3);
  EXPECT_TRUE(i.Rapport().contains(QStringLiteral("cours"))) << i.Rapport().toStdString();
}

// Lists of unequal lengths leave the teachers out; designations make the
// promotion, its partition and the TD; a room given with its room group is
// made and attached to it; a new type is counted; an unknown curriculum
// is skipped.
TEST(Cours, ImportDesRessourcesEtDesAttributs) {
  TPlanningImportEssai p;
  p.Matiere(QStringLiteral("Maths"));
  p.Professeur(QStringLiteral("Alpha"));
  p.Professeur(QStringLiteral("Beta"));
  const uint32_t gamma = p.Professeur(QStringLiteral("Gamma"), QStringLiteral("Léa"), QStringLiteral("G1"));
  const QStringList chemins{"Matiere~NomUid_MAT~Libelle_MAT", "Ressource~Enseignant~PROF_IDOUNOM~PROF_NOM",
                            "Ressource~Enseignant~PROF_CODE", "Ressource~Diplome~DIP_IDOUNOM~DIP_NOM",
                            "Ressource~Salle~SAL_IDOUNOM~SAL_NOM", "TYPOLOGIE", "CURSUS"};
  TCoursCrees crees{p};
  Import i(p.B);
  i.Options.SetSeparateurListe(u',');
  EXPECT_EQ(i.Importer(chemins, {{"Maths", "Alpha,Beta", "A1", "<P1><G1>TD1", "<Bâtiment>A101", "CM", "Inconnu"}}),
            1);
  const TCardinalDynArray cours = crees.Numeros();
  ASSERT_EQ(cours.size(), 1u);
  const QStringList ressources = crees.Ressources(cours[0]);
  EXPECT_FALSE(ressources.contains(QStringLiteral("Alpha")));
  EXPECT_TRUE(ressources.contains(QStringLiteral("TD1")));
  EXPECT_TRUE(ressources.contains(QStringLiteral("A101")));
  const QString rapport = i.Rapport();
  for (const char* texte : {"Une promotion a été ajoutée", "Une partition a été ajoutée", "Un TD a été ajouté",
                            "Une typologie de cours a été ajoutée", "Un groupe de salles a été ajouté"})
    EXPECT_TRUE(rapport.contains(QString::fromUtf8(texte))) << texte << rapport.toStdString();
  EXPECT_TRUE(p.B.XiRelationCoursCursus()->IdentsParCours(cours[0]).empty());
  // A teacher named alone keeps the first name and the code the line leaves out.
  Import j(p.B);
  EXPECT_EQ(j.Importer({"Matiere~NomUid_MAT~Libelle_MAT", "Ressource~Enseignant~PROF_IDOUNOM~PROF_NOM"}, {{"Maths", "Gamma"}}),
            1);
  EXPECT_EQ(p.Ressource(gamma).Prenom, QStringLiteral("Léa"));
  EXPECT_EQ(p.Ressource(gamma).Code, QStringLiteral("G1"));
}

// The courses of one base exported and read into another holding the same
// subjects and resources: the same subject, duration, weeks and resources.
TEST(Cours, AllerRetourDesCours) {
  const auto peupler = [](TPlanningImportEssai& ABase) {
    const uint32_t maths = ABase.Matiere(QStringLiteral("Maths"));
    const uint32_t prof = ABase.Professeur(QStringLiteral("Durand"));
    const uint32_t salle = ABase.Salle(QStringLiteral("S1"));
    const uint32_t promo = ABase.Promotion(QStringLiteral("P1"));
    return std::tuple{maths, prof, salle, promo};
  };
  TPlanningImportEssai source;
  const auto [maths, prof, salle, promo] = peupler(source);
  source.Cours(maths, {prof, salle, promo}, test::Semaines({3, 4, 5}));
  source.Cours(maths, {prof}, test::Semaines({10}), false, 4);
  const QStringList colonnes{"Matiere~NOM_MAT", "DUREE", "CAL_DOMAINE", "NBSEANCES", "Profs~NOM_ENS",
                             "Promos~NOMO_DIP", "Salles~NOMO_SAL"};
  const auto lignes = Export(source.B, colonnes).Lignes();
  ASSERT_EQ(lignes.size(), 2u);

  TPlanningImportEssai cible;
  peupler(cible);
  TCoursCrees crees{cible};
  Import i(cible.B);
  EXPECT_EQ(i.Importer({"Matiere~NomUid_MAT~Libelle_MAT", "DUREE", "CAL_DOMAINE", "NBSEANCES",
                        "Ressource~Enseignant~PROF_IDOUNOM~PROF_NOM", "Ressource~Diplome~DIP_IDOUNOM~DIP_NOM",
                        "Ressource~Salle~SAL_IDOUNOM~SAL_NOM"},
                       lignes),
            2);
  ASSERT_EQ(crees.Nouveaux().size(), 2u);
  EXPECT_EQ(Export(cible.B, colonnes).Lignes(), lignes);
}

}  // namespace cours_test
}  // namespace ks
