// The string list's column registry: numbers, ranks, display ranks, warnings.
#include <gtest/gtest.h>

#include <QApplication>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/testing/ApplicationTest.h"
#include "database/xi/Xi.h"
#include "ecran/listes/grille/ListeZoL.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

// Checks how the string list keeps its columns under four kinds of index: a number given at
// creation from 1, a rank from 1 that also counts hidden columns, a display rank from 1 over the
// shown ones, and a grid index from 0. The fixture puts a message stack in the extension
// dictionary, so the list's warnings end up in Messages->Appels. The tests add columns, then hide,
// move, resize or paint them and read the result back.
class ListeZoLColonnes : public test::TEssaiEcran {
 protected:
  void SetUp() override {
    TSingletonDictionnaireExtensions::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                                                 Pile.get());
  }
  // Runs before the fixture's members are destroyed, so the dictionary does not keep the raw Pile
  // pointer past its life.
  void TearDown() override { TSingletonDictionnaireExtensions::SupprimerExtension(IPileGestionMessageSimple::IID); }
  // Columns A..E (widths 40, 41, ...).
  void Remplir(TZoLStringList& AListe, int ANombre = 5) {
    // Column number i + 1 gets the letter 'A' + i and the width 40 + i: number 3 is C, 42 wide.
    for (int i = 0; i < ANombre; ++i)
      AListe.AjouterColonneProcedures(QString(QChar('A' + i)), 40 + i, nullptr, nullptr, nullptr, nullptr, {});
  }
  QStringList Affichees(const TZoLStringList& AListe) {
    QStringList noms;
    for (int32_t r = 1; r <= AListe.ColCount(); ++r) noms << AListe.GetNomColParRangAffiche(r);
    return noms;
  }
  Ptr<test::TGestionMessagesTest> Messages = Nouveau<test::TGestionMessagesTest>();
  Ptr<TPileGestionMessageSimple> Pile = Nouveau<TPileGestionMessageSimple>(Messages.get());
};

TEST_F(ListeZoLColonnes, AjouterNumeroteEtAfficheDansLOrdre) {
  TZoLStringList liste;
  Remplir(liste);
  EXPECT_EQ(liste.GetNombreColonnes(), 5);
  EXPECT_EQ(liste.ColCount(), 5);
  EXPECT_EQ(Affichees(liste), (QStringList{"A", "B", "C", "D", "E"}));
  EXPECT_EQ(liste.GetColWidths(2), 42);
  EXPECT_EQ(liste.GetRangColParNum(3), 3);
  EXPECT_EQ(liste.OrdreCreation(4), 4);
  // Rank or number 9 of 5 gives -1, an empty name or false, and no message is raised for it.
  EXPECT_EQ(liste.GetNumColParRang(9), -1);
  EXPECT_EQ(liste.GetNomColParNum(9), QString());
  EXPECT_FALSE(liste.GetColVisibleParNum(9));
  EXPECT_EQ(liste.HintCursor, 2);
  EXPECT_TRUE(Messages->Appels.empty());
}

TEST_F(ListeZoLColonnes, CacherPuisMontrerApresUnChangementDeRang) {
  TZoLStringList liste;
  Remplir(liste);
  liste.SetColVisibleParNom(QStringLiteral("B"), false);
  EXPECT_EQ(Affichees(liste), (QStringList{"A", "C", "D", "E"}));
  // B moves to rank 4 (after D) while hidden; shown again it lands after D.
  liste.SetRangColParNum(2, 4);
  // Ranks count hidden columns too: taking B out of rank 2 pulls C and D up to 2 and 3, so the
  // order is A, C, D, B, E.
  EXPECT_EQ(liste.GetRangColParNum(2), 4);
  liste.SetColVisibleParNum(2, true);
  EXPECT_EQ(Affichees(liste), (QStringList{"A", "C", "D", "B", "E"}));
  // A shown column moved to a later rank follows in the display.
  liste.SetRangColParNum(1, 5);
  EXPECT_EQ(Affichees(liste), (QStringList{"C", "D", "B", "E", "A"}));
  // A column not available is never shown.
  liste.SetColVisibleParNum(3, false);
  // Colonne takes a 0-based creation index, whatever the ranks: 2 is column number 3, C, although
  // C now has rank 1.
  liste.Colonne(2)->Autorisee = false;
  liste.SetColVisibleParNum(3, true);
  EXPECT_FALSE(liste.GetColVisibleParNum(3));
}

TEST_F(ListeZoLColonnes, UnNomEnDoubleOuVideEstSignaleEtLaColonneAjoutee) {
  TZoLStringList liste;
  liste.AjouterColonneProcedures(QStringLiteral("Nom"), 50, nullptr, nullptr, nullptr, nullptr, {});
  liste.AjouterColonneProcedures(QStringLiteral("Autre"), 50, nullptr, nullptr, nullptr, nullptr, {});
  liste.AjouterColonneProcedures(QStringLiteral("Nom"), 60, nullptr, nullptr, nullptr, nullptr, {});
  liste.AjouterColonneProcedures(QString(), 60, nullptr, nullptr, nullptr, nullptr, {});
  // One warning for the second 'Nom', one for the empty name. ASSERT stops the test here, since
  // the next lines index both entries.
  ASSERT_EQ(Messages->Appels.size(), 2u);
  EXPECT_EQ(Messages->Appels[0].Texte, QStringLiteral("ATTENTION : la colonne nommée 'Nom' existe déjà "));
  EXPECT_EQ(Messages->Appels[1].Texte, QStringLiteral("ATTENTION : impossible de gérer une colonne nommée '' "));
  EXPECT_EQ(liste.GetNombreColonnes(), 4);
  EXPECT_EQ(liste.GetNumColParNom(QStringLiteral("Nom")), 1);
  // By rank: the first in rank order once the second moved ahead.
  liste.SetRangColParNum(3, 1);
  // The rank order is now numbers 3, 1, 2, 4. The rank lookup finds the second 'Nom', while the
  // number and width lookups still answer for the first: number 1, width 50 and not 60.
  EXPECT_EQ(liste.GetRangColParNom(QStringLiteral("Nom")), 1);
  EXPECT_EQ(liste.GetNumColParNom(QStringLiteral("Nom")), 1);
  EXPECT_EQ(liste.GetLargeurColParNom(QStringLiteral("Nom")), 50);
}

TEST_F(ListeZoLColonnes, UnTitreGlisseEnPositionZeroPrendLeRangUn) {
  TZoLStringList liste;
  Remplir(liste, 4);
  // Both arguments are grid positions from 0: C goes from position 2 to 0.
  liste.ColumnMoved(2, 0);
  EXPECT_EQ(Affichees(liste), (QStringList{"C", "A", "B", "D"}));
  EXPECT_EQ(liste.GetRangColParNum(3), 1);
  liste.ColumnMoved(0, 3);
  EXPECT_EQ(Affichees(liste), (QStringList{"A", "B", "D", "C"}));
  EXPECT_EQ(liste.GetRangColParNum(3), liste.GetRangColParNum(4) + 1);
}

TEST_F(ListeZoLColonnes, UneLargeurChangeeParLUtilisateurEstSignaleeParNumero) {
  TZoLStringList liste;
  Remplir(liste, 3);
  liste.Colonne(2)->LargeurMM = 12;
  // With A hidden the grid holds B at 0 and C at 1, so grid index and column number differ.
  liste.SetColVisibleParNum(1, false);
  std::vector<int32_t> numeros;
  struct TRecu {
    std::vector<int32_t>* N;
    void Taille(QObject*, int32_t ANumero) { N->push_back(ANumero); }
  } recu{&numeros};
  liste.SurTailleColonneChangee = Methode<&TRecu::Taille>(&recu);
  // Grid column 1 shows column 3.
  liste.SetColWidths(1, 77);
  EXPECT_EQ(numeros, std::vector<int32_t>{3});
  EXPECT_EQ(liste.Colonne(2)->Largeur, 77);
  EXPECT_EQ(liste.Colonne(2)->LargeurMM, 0);
  // The list's own width copies are not signalled.
  numeros.clear();
  // Number 2 is B, at grid index 0: the new width reaches the grid without a call to
  // SurTailleColonneChangee.
  liste.SetLargeurColParNum(2, 55);
  EXPECT_TRUE(numeros.empty());
  EXPECT_EQ(liste.GetColWidths(0), 55);
}

TEST_F(ListeZoLColonnes, LesPositionsDesColonnes) {
  TZoLStringList liste;
  Remplir(liste, 3);  // widths 40, 41, 42, lines 1
  EXPECT_EQ(liste.GetPositionColParNom(QStringLiteral("A")), 3);
  // A column takes its width plus one line pixel: 3 + 40 + 1 = 44.
  EXPECT_EQ(liste.GetPositionColParNom(QStringLiteral("B")), 3 + 41);
  EXPECT_EQ(liste.GetNomColParPosition(1), QStringLiteral("A"));
  // A covers 3 to 42; the line pixel at 43 still belongs to it, as does position 1 before its
  // start.
  EXPECT_EQ(liste.GetNomColParPosition(43), QStringLiteral("A"));
  EXPECT_EQ(liste.GetNomColParPosition(44), QStringLiteral("B"));
  EXPECT_EQ(liste.GetNomColParPosition(9999), QStringLiteral("C"));
  EXPECT_EQ(liste.GetNomColParPosition(-1), QString());
  liste.SetBorderStyle(TBorderStyle::bsNone);
  // Without the border the columns start 2 pixels earlier: A with its line covers 1 to 41, B
  // starts at 42.
  EXPECT_EQ(liste.GetPositionColParNom(QStringLiteral("A")), 1);
  EXPECT_EQ(liste.GetNomColParPosition(41), QStringLiteral("A"));
  EXPECT_EQ(liste.GetNomColParPosition(42), QStringLiteral("B"));
}

TEST_F(ListeZoLColonnes, UnArticleSupprimeRemplitSaCelluleEtLaPeintureContinue) {
  TZoLStringList liste;
  struct TPeintre {
    static void Cellule(TZoLStringList*, int32_t ACol, int32_t ARow, QRect&, TListZoLDrawState) {
      // A single cell of the 3 x 4 grid throws; the capture must still complete and give an image.
      if (ACol == 1 && ARow == 2) throw EExceptionArticleInexistant(nullptr, 7);
    }
  };
  for (int i = 0; i < 3; ++i)
    liste.AjouterColonneProcedures(QString::number(i), 50, nullptr, nullptr, &TPeintre::Cellule, nullptr, {});
  liste.SetRowCount(4);
  liste.resize(200, 100);
  const QImage image = test::CaptureWidget(liste);
  test::EnregistrerArtefact(image, QStringLiteral("ListeZoLColonnes"), QStringLiteral("article_supprime"));
  EXPECT_FALSE(image.isNull());
  liste.SetHintColParRangAffiche(2, QStringLiteral("  aide  "));
  EXPECT_TRUE(liste.AvecHintColParRangAffiche(2));
  // Display rank 2 is Colonne(1) while no column is hidden or moved; the hint comes back without
  // its outer spaces.
  EXPECT_EQ(liste.Colonne(1)->HintCelluleTitre(), QStringLiteral("aide"));
  EXPECT_FALSE(liste.AvecHintColParRangAffiche(1));
}

}  // namespace
}  // namespace ks
