/*
 * Checks that the print settings of a course survive a trip through a TProprietes tree, and that
 * an empty, spoilt or wrongly typed tree leaves them in a known state. EcrireProps fills a tree
 * and LireProps reads it into a second object, which ComparerSansStyles sets against the first.
 * Other tests build or inspect trees by hand to pin the key names, the stored bytes and the rules
 * on a stored order. The last test covers the conversion between two resource enumerations. Each
 * test builds its own objects, so they do not depend on their order.
 */
#include "impression/rendu/SupImpressionUtilCommun.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <vector>

#include "core/options/Proprietes.h"
#include "model/conteneurs/RessourcesEx.h"

namespace ks {
namespace {

using R = TRenduCoursKS;
using C = R::TypeContenu;

// The order 0, 1, 2 and so on, which a settings object holds as long as nothing has moved an
// element or supplied a valid stored order.
std::vector<int32_t> Identite() {
  std::vector<int32_t> ordre;
  for (int32_t i = 0; i < R::cNombreContenus; ++i) ordre.push_back(i);
  return ordre;
}

// Every element record and way of writing of A and B, styles apart.
void ComparerSansStyles(const R& A, const R& B) {
  // The index is streamed into the message, since the loop would otherwise not tell which element
  // differs.
  for (int32_t i = 0; i < R::cNombreContenus; ++i)
    EXPECT_EQ(A.Info(C(i)).Actif, B.Info(C(i)).Actif) << i;
  EXPECT_EQ(A.FRenduMatiere, B.FRenduMatiere);
  EXPECT_EQ(A.FRenduProf, B.FRenduProf);
  EXPECT_EQ(A.FRenduDiplome, B.FRenduDiplome);
  EXPECT_EQ(A.FRenduGroupe, B.FRenduGroupe);
  EXPECT_EQ(A.FRenduTD, B.FRenduTD);
  EXPECT_EQ(A.FRenduOption, B.FRenduOption);
  EXPECT_EQ(A.FRenduSalle, B.FRenduSalle);
  EXPECT_EQ(A.FRenduSite, B.FRenduSite);
  EXPECT_EQ(A.FRenduDateSeance, B.FRenduDateSeance);
  EXPECT_EQ(A.FRenduMemo, B.FRenduMemo);
  EXPECT_EQ(A.FRenduAutreDiplome, B.FRenduAutreDiplome);
  EXPECT_EQ(A.FRenduAutreTD, B.FRenduAutreTD);
  EXPECT_EQ(A.FRenduAutreOption, B.FRenduAutreOption);
  EXPECT_EQ(A.FRenduAutreRegroupement, B.FRenduAutreRegroupement);
  EXPECT_EQ(A.FRenduSalleDemandee, B.FRenduSalleDemandee);
  EXPECT_EQ(A.OrdreContenu().Items(), B.OrdreContenu().Items());
}

// Reading an empty node comes first, so the values below are both the defaults and what LireProps
// leaves when it finds no key.
TEST(RenduCoursKS, DefautsEtNoeudVide) {
  R rendu;
  TProprietes vide;
  rendu.LireProps(vide);
  EXPECT_EQ(rendu.FMatiere, (TypeRenduInfoCours{true, {TFontStyle::fsBold}}));
  EXPECT_EQ(rendu.FSalle, (TypeRenduInfoCours{true, {TFontStyle::fsItalic}}));
  EXPECT_EQ(rendu.FSite, (TypeRenduInfoCours{false, {TFontStyle::fsItalic}}));
  EXPECT_EQ(rendu.FDateSeance, (TypeRenduInfoCours{false, {TFontStyle::fsUnderline}}));
  EXPECT_EQ(rendu.FEnseignant, (TypeRenduInfoCours{true, {}}));
  EXPECT_EQ(rendu.FDiplome, (TypeRenduInfoCours{true, {}}));
  EXPECT_EQ(rendu.FMemo, TypeRenduInfoCours{});
  EXPECT_EQ(rendu.FRenduAutreRegroupement, R::TypeRenduGroupe{R::TypeEltRendu::impAffLibelle});
  EXPECT_EQ(rendu.FRenduSalleDemandee, R::TypeRenduSalle{R::TypeEltRenduSalle::impAffSalleNom});
  EXPECT_EQ(rendu.FRenduProf,
            (R::TypeRenduProf{R::TypeEltRenduProf::impAffProfNom, R::TypeEltRenduProf::impAffProfCivilite}));
  EXPECT_TRUE(rendu.FRenduDateSeance.EstVide());
  EXPECT_EQ(rendu.FRenduMemo, R::TypeRenduMemo{R::TypeEltRenduMemo::impAffMemoPremiereLigne});
  EXPECT_EQ(rendu.OrdreContenu().Items(), Identite());
  EXPECT_FALSE(rendu.InsertSessions());
  // Each setter reaches its own set.
  rendu.MettreRenduGroupe(R::TypeEltRendu::impAffCode, true);
  // The set holds impAffLibelle alone by default, so taking it out must leave it empty; a setter
  // wired to FRenduGroupe would leave it filled.
  rendu.MettreRenduAutreRegroupement(R::TypeEltRendu::impAffLibelle, false);
  rendu.MettreRenduSalleDemandee(R::TypeEltRenduSalle::impAffSalleCapacite, true);
  EXPECT_TRUE(rendu.FRenduGroupe.Contient(R::TypeEltRendu::impAffCode));
  EXPECT_TRUE(rendu.FRenduAutreRegroupement.EstVide());
  EXPECT_TRUE(rendu.FRenduSalleDemandee.Contient(R::TypeEltRenduSalle::impAffSalleCapacite));
  // The counterpart of the previous check: the capacity must not have leaked into the set of the
  // ordinary room.
  EXPECT_FALSE(rendu.FRenduSalle.Contient(R::TypeEltRenduSalle::impAffSalleCapacite));
}

// A full round trip, with values moved away from their defaults so that a key forgotten on either
// side shows up as a difference.
TEST(RenduCoursKS, EcritPuisRelu) {
  R ecrit;
  // Activates 0, 3, 6 and so on up to 21, eight elements of the 22, so that both Boolean values
  // get written.
  for (int32_t i = 0; i < R::cNombreContenus; ++i) ecrit.Info(C(i)).Activer(i % 3 == 0);
  // No default style has strike-out, so a style that was stored by mistake would be visible in the
  // object read back.
  for (int32_t i = 0; i < R::cNombreContenus; ++i) ecrit.Info(C(i)).Style = {TFontStyle::fsStrikeOut};
  ecrit.MettreRenduProf(R::TypeEltRenduProf::impAffProfInitialePrenom, true);
  ecrit.MettreRenduMatiere(R::TypeEltRendu::impAffLibLong, true);
  ecrit.MettreRenduDateSeance(R::TypeEltRenduDateSeance::impAffDateSeancesDuServiceNET, true);
  ecrit.MettreRenduSite(R::TypeEltRenduSite::impAffSiteTous, false);
  ecrit.MettreRenduMemo(R::TypeEltRenduMemo::impAffMemoToutesLesLignes, true);
  ecrit.MettreRenduAutreOption(R::TypeEltRendu::impAffCode, true);
  ecrit.SetInsertSessions(true);
  // Asserted, not expected: with the order left unchanged, comparing the two orders would pass
  // even if none were stored.
  ASSERT_TRUE(ecrit.OrdreContenu().Inserer(21, 0, true));
  TProprietes arbre;
  ecrit.EcrireProps(arbre);

  R lu;
  lu.LireProps(arbre);
  ComparerSansStyles(ecrit, lu);
  // Styles and the insertion of sessions are not stored.
  EXPECT_EQ(lu.FMatiere.Style, TFontStyles{TFontStyle::fsBold});
  EXPECT_EQ(lu.FDateSeance.Style, TFontStyles{TFontStyle::fsUnderline});
  EXPECT_EQ(lu.FTD.Style, TFontStyles{});
  EXPECT_FALSE(lu.InsertSessions());
  // Writing twice into one node is a duplicate.
  EXPECT_ANY_THROW(ecrit.EcrireProps(arbre));
}

// Pins the whole set of keys: 15 groups with two keys each, 7 lone keys and 22 order entries, 59
// in all. An added, lost or renamed key fails here, as it would make settings already stored
// unreadable.
TEST(RenduCoursKS, ClesEcrites) {
  TProprietes arbre;
  R().EcrireProps(arbre);
  QStringList cles;
  for (const TypeCoupleEnumere& couple : arbre) cles << couple.PathProp;
  QStringList attendues;
  for (const char* groupe : {"Matiere", "Enseignant", "Regroupement", "Salle", "Diplome", "Option", "TD", "Site",
                             "DateSeance", "MemoLigne", "AutreDiplome", "AutreTD", "AutreOption", "SalleDemandee",
                             "AutreRegroupement"})
    attendues << QString::fromLatin1(groupe) + ".Actif" << QString::fromLatin1(groupe) + ".Rendu";
  for (const char* seul : {"NumeroSeance", "Typologie", "Ponderation", "Memo", "Effectif", "Duree", "DureePonderee"})
    attendues << QString::fromLatin1(seul);
  for (int32_t i = 0; i < R::cNombreContenus; ++i) attendues << QStringLiteral("OrdreContenu.Elt_%1").arg(i);
  // Both lists are sorted, so only the names count and not the order in which the tree is walked.
  cles.sort();
  attendues.sort();
  EXPECT_EQ(cles, attendues);
  uint8_t octet = 0;
  ASSERT_TRUE(arbre.GetSet(QStringLiteral("Enseignant.Rendu"), &octet, 1));
  // Bits 1 and 3 are set, one for each of the two members of the default teacher set. Renumbering
  // that enumeration would change the stored byte.
  EXPECT_EQ(octet, 0x0A);
  ASSERT_TRUE(arbre.GetSet(QStringLiteral("Salle.Rendu"), &octet, 1));
  EXPECT_EQ(octet, 0x02);
  // The fallback is -1, which no element has, so a missing key cannot pass for a stored one.
  EXPECT_EQ(arbre.Get(QStringLiteral("OrdreContenu.Elt_7"), -1), 7);
  EXPECT_TRUE(arbre.Get(QStringLiteral("Matiere.Actif"), false));
}

// A stored order is taken whole or not at all: it needs exactly the 22 names, each element once
// and each value within the list.
TEST(RenduCoursKS, OrdreStockeIncompletIgnore) {
  // A stored order: the reverse, spoilt as each case says.
  const auto arbreAvec = [](int32_t ANombre, int32_t AManquant, int32_t ADouble) {
    // The value -1 switches a defect off, as the loop index never reaches it.
    auto arbre = std::make_unique<TProprietes>();
    arbre->Ajouter(QStringLiteral("OrdreContenu"), std::make_unique<TProprietes>());
    for (int32_t i = 0; i < ANombre; ++i) {
      const QString cle = QStringLiteral("OrdreContenu.Elt_%1").arg(i);
      // Another key takes the missing one's place, so the node still has 22 entries and only the
      // name is wrong. For the double, index 3 gets 0 instead of 18, and 0 is also the value of
      // index 21.
      if (i == AManquant)
        arbre->Ajouter(QStringLiteral("OrdreContenu.Autre"), 0);
      else
        arbre->Ajouter(cle, i == ADouble ? 0 : R::cNombreContenus - 1 - i);
    }
    return arbre;
  };
  struct TCas {
    const char* Nom;
    int32_t Nombre, Manquant, Double;
    bool Pris;
  };
  const TCas cas[] = {
      {"entier", 22, -1, -1, true},   {"21 entrees", 21, -1, -1, false}, {"23 entrees", 23, -1, -1, false},
      {"Elt_7 absent", 22, 7, -1, false}, {"un element deux fois", 22, -1, 3, false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    R rendu;
    // Starts from an order that was changed, so that keeping it can be told from falling back on
    // the default order.
    ASSERT_TRUE(rendu.OrdreContenu().Inserer(5, 0, true));
    const std::vector<int32_t> avant = rendu.OrdreContenu().Items();
    rendu.LireProps(*arbreAvec(c.Nombre, c.Manquant, c.Double));
    if (c.Pris) {
      // In the reversed order Elt_0 holds 21 and Elt_21 holds 0.
      EXPECT_EQ(rendu.OrdreContenu().GetElement(0), 21);
      EXPECT_EQ(rendu.OrdreContenu().GetElement(21), 0);
    } else {
      EXPECT_EQ(rendu.OrdreContenu().Items(), avant);
    }
  }
  // An element outside the list.
  auto arbre = arbreAvec(22, -1, -1);
  // Valid elements run from 0 to 21, so 22 is the first value out of range.
  arbre->Affecter(QStringLiteral("OrdreContenu.Elt_4"), 22);
  R rendu;
  rendu.LireProps(*arbre);
  EXPECT_EQ(rendu.OrdreContenu().Items(), Identite());
}

// A value of the wrong type raises in the middle of the reading, without undoing what was already
// read. The result relies on Matiere being read before Salle.
TEST(RenduCoursKS, ValeurDUnAutreGenre) {
  TProprietes arbre;
  arbre.Ajouter(QStringLiteral("Matiere.Actif"), false);
  arbre.Ajouter(QStringLiteral("Salle.Actif"), QStringLiteral("oui"));
  R rendu;
  EXPECT_THROW(rendu.LireProps(arbre), EExceptionProprieteTypeMismatch);
  // What came before was read; what follows keeps its value.
  EXPECT_FALSE(rendu.FMatiere.Actif);
  // True is the default, kept because the exception came before any assignment.
  EXPECT_TRUE(rendu.FSalle.Actif);
}

TEST(ConvertGenreImp, DansLesDeuxSens) {
  using G = TypeGenreRessource;
  using I = TypeGenreRessourceImp;
  EXPECT_EQ(TConvertGenreImp::GenreRessourceToGenreImp(G::Salle), I::SalleImp);
  // The number itself is pinned, not only the name.
  EXPECT_EQ(int(I::SalleImp), 6);
  EXPECT_EQ(TConvertGenreImp::GenreRessourceToGenreImp(G::Professeur), I::ProfesseurImp);
  EXPECT_EQ(TConvertGenreImp::GenreRessourceToGenreImp(G::TD), I::TDImp);
  // Several print kinds fall back on Professeur, so the conversion cannot be inverted for them;
  // the round trip below is limited to five kinds that come back unchanged.
  EXPECT_EQ(TConvertGenreImp::GenreImpToGenreRessource(I::PartieImp), G::Professeur);
  EXPECT_EQ(TConvertGenreImp::GenreImpToGenreRessource(I::EleveImp), G::Professeur);
  for (G genre : {G::Groupe, G::Classe, G::TD, G::Option, G::Salle})
    EXPECT_EQ(TConvertGenreImp::GenreImpToGenreRessource(TConvertGenreImp::GenreRessourceToGenreImp(genre)), genre);
}

}  // namespace
}  // namespace ks
