/*
 * Checks the resource labels of TImpChoixRendu and the identifying texts of TCleUnique on articles
 * that each test creates through its fixture. Code, name and long label differ wherever they are
 * filled in, so the text returned shows which element was used. Some results are compared whole;
 * others are only searched for their parts, which leaves the rest of the text free. Googletest
 * builds a new fixture, and so a new F, for each test, so no article passes from one to the next.
 */
#include "impression/rendu/SupImpressionChoixRendu.h"

#include <gtest/gtest.h>

#include "core/text/RoutinesTexte.h"
#include "model/testing/BaseRequetesTest.h"

namespace ks {
namespace {

using R = TRenduCoursKS;
using G = TypeGenreRessource;
using E = R::TypeEltRendu;
using EP = R::TypeEltRenduProf;

class ChoixRenduEssai : public ::testing::Test {
 protected:
  // Returns the article number that the label methods take. The first name is Jean for each
  // teacher, so the tests vary only the name and the code; an empty ACode gives a teacher without
  // one.
  uint32_t Professeur(const QString& ANom, const QString& ACode) {
    return F.Ressource(G::Professeur, ANom, [&](TypeRessource& r) {
      r.Code = ACode;
      r.Prenom = QStringLiteral("Jean");
    });
  }
  // Fills the three texts a subject label can draw on, over the default record; an empty one lets
  // a test provoke the fallback on the name.
  uint32_t Matiere(const QString& ALibelle, const QString& ACode, const QString& ANomComplet) {
    return test::TBaseKSTest::CreerDepuisDefauts(F.Base->XiMatiere(), [&](TypeMatiere& m) {
      m.Libelle = ALibelle;
      m.CodeMatiere = ACode;
      m.NomComplet = ANomComplet;
    });
  }
  test::TBaseRequetesTest F;
};

TEST_F(ChoixRenduEssai, EnseignantsMatieresSallesGroupes) {
  const TBaseXiKS& base = *F.Base;
  const uint32_t sansCode = Professeur(QStringLiteral("Dupont"), QString());
  const uint32_t avecCode = Professeur(QStringLiteral("Durand"), QStringLiteral("DUR"));
  const R::TypeRenduProf prenom{EP::impAffProfPrenom};
  // Without a code the name is added; with one, the first name alone.
  const QString texteSansCode = TImpChoixRendu::StrEnseignantSelonRendu(base, sansCode, prenom);
  EXPECT_TRUE(texteSansCode.contains(QStringLiteral("Dupont")) && texteSansCode.contains(QStringLiteral("Jean")))
      << texteSansCode.toStdString();
  // Whole equality also shows that nothing surrounds the first name: no name, no civility, no
  // stray separator.
  EXPECT_EQ(TImpChoixRendu::StrEnseignantSelonRendu(base, avecCode, prenom), QStringLiteral("Jean"));
  // The capitals element only changes how the name is written, so impAffProfNom has to be asked
  // with it.
  const QString majuscules =
      TImpChoixRendu::StrEnseignantSelonRendu(base, avecCode, {EP::impAffProfNom, EP::impAffProfNomMajuscule});
  EXPECT_TRUE(majuscules.contains(QStringLiteral("DURAND"))) << majuscules.toStdString();
  // Upper case alone, with a code: the name is not shown.
  EXPECT_FALSE(TImpChoixRendu::StrEnseignantSelonRendu(base, avecCode, {EP::impAffProfCode, EP::impAffProfNomMajuscule})
                   .contains(QStringLiteral("DURAND"), Qt::CaseInsensitive));

  struct TCasMatiere {
    const char* Libelle;
    const char* Code;
    const char* NomComplet;
    R::TypeRenduMatiere Rendu;
    const char* Attendu;
  };
  // Physique has no code, so asking for the code gives the name, while Chimie gives CHI alone.
  // Biologie has no long label and gives its name, not its code. Musique asks for two elements and
  // gets both, joined by " - "; its long label stays out because it was not asked for.
  const TCasMatiere matieres[] = {
      {"Physique", "", "", {E::impAffCode}, "Physique"},
      {"Chimie", "CHI", "", {E::impAffCode}, "CHI"},
      {"Biologie", "BIO", "", {E::impAffLibLong}, "Biologie"},
      {"Histoire", "HIS", "Histoire contemporaine", {E::impAffLibLong}, "Histoire contemporaine"},
      {"Musique", "MUS", "Éducation musicale", {E::impAffCode, E::impAffLibelle}, "MUS - Musique"},
  };
  // Each row adds its subject to the same base; the trace names the expected label, so a failure
  // points to its row.
  for (const TCasMatiere& c : matieres) {
    SCOPED_TRACE(c.Attendu);
    const uint32_t matiere =
        Matiere(QString::fromUtf8(c.Libelle), QString::fromUtf8(c.Code), QString::fromUtf8(c.NomComplet));
    EXPECT_EQ(TImpChoixRendu::StrMatiereSelonRendu(base, matiere, c.Rendu), QString::fromUtf8(c.Attendu));
  }

  // Only the code is asked for and the name comes back, the same fallback as for Physique.
  const uint32_t salle = F.Salle(QStringLiteral("Labo"));
  EXPECT_EQ(TImpChoixRendu::StrSalleSelonRendu(base, salle, {R::TypeEltRenduSalle::impAffSalleCode}),
            QStringLiteral("Labo"));
  // A group without code gets its name asked; with one, the display query's
  // default is its name all the same.
  const uint32_t groupe = F.Ressource(G::Groupe, QStringLiteral("Chorale"));
  const uint32_t groupeCode =
      F.Ressource(G::Groupe, QStringLiteral("Orchestre"), [](TypeRessource& r) { r.Code = QStringLiteral("ORC"); });
  EXPECT_TRUE(TImpChoixRendu::StrRegroupementSelonRendu(base, groupe, {E::impAffLibLong}).contains(QStringLiteral("Chorale")));
  EXPECT_TRUE(
      TImpChoixRendu::StrRegroupementSelonRendu(base, groupeCode, {E::impAffLibLong}).contains(QStringLiteral("Orchestre")));
  EXPECT_TRUE(TImpChoixRendu::StrRegroupementSelonRendu(base, groupeCode, {E::impAffCode}).contains(QStringLiteral("ORC")));

  // Nothing for an article that names nothing.
  EXPECT_EQ(TImpChoixRendu::StrEnseignantSelonRendu(base, 9999, prenom), QString());
  EXPECT_EQ(TImpChoixRendu::StrMatiereSelonRendu(base, 9999, {E::impAffCode}), QString());
  EXPECT_EQ(TImpChoixRendu::StrSalleSelonRendu(base, 0, {}), QString());
  EXPECT_EQ(TImpChoixRendu::StrRegroupementSelonRendu(base, 9999, {}), QString());
}

// Renders the same option with two opposite pairs of sets, to show that APourAutrePublic decides
// which pair applies.
TEST_F(ChoixRenduEssai, PromotionsTDEtOptionsSelonLePublic) {
  const TBaseXiKS& base = *F.Base;
  const uint32_t classe =
      F.Ressource(G::Classe, QStringLiteral("Terminale"), [](TypeRessource& r) { r.Code = QStringLiteral("TLE"); });
  const uint32_t option = F.PartieDeClasse(classe, G::Option, QStringLiteral("Latin"));
  R rendu;
  // TLE or Terminale tells which class set was applied. Latin appears under both option sets, the
  // second time only because the option has no code.
  rendu.FRenduDiplome = {E::impAffCode};
  rendu.FRenduOption = {E::impAffLibelle};
  rendu.FRenduAutreDiplome = {E::impAffLibelle};
  rendu.FRenduAutreOption = {E::impAffCode};
  const TypeParametresAffichage avecClasse{TypeParametreAffichage::PAI_Diplome};

  // The class itself needs no PAI_Diplome: with empty parameters, FRenduDiplome still gives its
  // code.
  const QString classeSeule = TImpChoixRendu::StrDiplomeTDOptionSelonRenduEtParams(base, classe, rendu, {}, false);
  EXPECT_TRUE(classeSeule.contains(QStringLiteral("TLE"))) << classeSeule.toStdString();
  EXPECT_FALSE(classeSeule.contains(QStringLiteral("Terminale"))) << classeSeule.toStdString();

  // PAI_Diplome brings the class into the option's label, where it follows FRenduDiplome and not
  // the option's own set.
  const QString pourLeCours = TImpChoixRendu::StrDiplomeTDOptionSelonRenduEtParams(base, option, rendu, avecClasse, false);
  EXPECT_TRUE(pourLeCours.contains(QStringLiteral("TLE")) && pourLeCours.contains(QStringLiteral("Latin")))
      << pourLeCours.toStdString();
  // As another public of the course: the other sets (the class by its name,
  // the option by its empty code, so by its name).
  const QString autre = TImpChoixRendu::StrDiplomeTDOptionSelonRenduEtParams(base, option, rendu, avecClasse, true);
  EXPECT_TRUE(autre.contains(QStringLiteral("Terminale")) && autre.contains(QStringLiteral("Latin")))
      << autre.toStdString();
  // Finding TLE here would mean that the class still followed FRenduDiplome instead of
  // FRenduAutreDiplome.
  EXPECT_FALSE(autre.contains(QStringLiteral("TLE"))) << autre.toStdString();
  // Another kind of resource gives nothing.
  EXPECT_EQ(TImpChoixRendu::StrDiplomeTDOptionSelonRenduEtParams(base, F.Salle(QStringLiteral("B1")), rendu, {}, false),
            QString());
  EXPECT_EQ(TImpChoixRendu::StrDiplomeTDOptionSelonRenduEtParams(base, 9999, rendu, {}, false), QString());
}

// The separators used occur in none of the names or codes, so finding one proves that the method
// put it there.
TEST_F(ChoixRenduEssai, ClesUniques) {
  const TBaseXiKS& base = *F.Base;
  const uint32_t sansDate = test::TBaseKSTest::CreerDepuisDefauts(F.Base->XiEleve(), [](TypeEleve& e) {
    e.Nom = QStringLiteral("Martin");
    e.Prenom = QStringLiteral("Léa");
  });
  const uint32_t avecDate = test::TBaseKSTest::CreerDepuisDefauts(F.Base->XiEleve(), [](TypeEleve& e) {
    e.Nom = QStringLiteral("Bernard");
    e.Prenom = QStringLiteral("Hugo");
    e.InfoNaissance.Date = EncodeDate(2008, 3, 15);
  });
  const QString eleve = TCleUnique::StrEleve(base, sansDate, QStringLiteral("|"));
  EXPECT_TRUE(eleve.contains(QStringLiteral("Martin")) && eleve.contains(QString::fromUtf8("Léa"))) << eleve.toStdString();
  EXPECT_FALSE(eleve.contains(u'|')) << eleve.toStdString();
  const QString date = TCleUnique::StrEleve(base, avecDate, QStringLiteral("|"));
  EXPECT_TRUE(date.contains(QStringLiteral("Bernard")) && date.contains(QStringLiteral("Hugo"))) << date.toStdString();
  // The date follows the user's short date format, so this ending supposes day, month and
  // four-digit year with slashes.
  EXPECT_TRUE(date.endsWith(QStringLiteral("|15/03/2008"))) << date.toStdString();

  const uint32_t matiere = Matiere(QStringLiteral("Géographie"), QStringLiteral("GEO"), QString());
  EXPECT_EQ(TCleUnique::StrMatiere(base, matiere, QStringLiteral("#")), QString::fromUtf8("GEO#Géographie"));
  const uint32_t professeur = Professeur(QStringLiteral("Petit"), QStringLiteral("PET"));
  const QString cle = TCleUnique::StrRessource(base, professeur, QStringLiteral("#"));
  EXPECT_TRUE(cle.contains(QStringLiteral("PET#")) && cle.contains(QStringLiteral("Petit"))) << cle.toStdString();
  EXPECT_EQ(TCleUnique::StrRessource(base, 9999, QStringLiteral("#")), QString());
  EXPECT_EQ(TCleUnique::StrMatiere(base, 9999, QStringLiteral("#")), QString());
}

}  // namespace
}  // namespace ks
