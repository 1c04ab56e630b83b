/*
 * Drives the option editor window through its public methods and compares the places where an
 * option's value can stand: the list cell, the page and the program's variables. A window test
 * hands demonstration pages to a window and shows it, so that the list is filled, before rows are
 * read or edited. The demonstration values and the installed value-entry dialog belong to the
 * whole process, so the fixture's destructor resets both after a test.
 */
#include "ecran/FicheParametrage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "core/application/OptionsWrapper.h"
#include "ecran/PageDemonstration.h"

namespace ks {
namespace {

// The demonstration page, its options in sorted order (1-based rows):
//  1 MesOptions.MaChaine      5 MesOptions.UnExtended  9 TesOptions.TonSetOfNonType
//  2 MesOptions.MesSemaines   6 MesOptions.UnInt64    10 TesOptions.TonSetOfType
//  3 MesOptions.MonEnum       7 NotreBool             11 TesOptions.UneDate
//  4 MesOptions.UnCardinal    8 NotreInt
constexpr int NumeroNotreBool = 6;
// Table rows and option numbers count from 0 while the list above counts from 1: MaChaine, row 1
// there, is 0 here, and NotreBool, row 7, is 6.
constexpr int NumeroMaChaine = 0;

// Puts the demonstration values, the value-entry dialog and the remembered
// widths back as they were.
class FicheParametrageEssai : public ::testing::Test {
 protected:
  ~FicheParametrageEssai() override {
    OptionsParametrablesTest() = OptionsParametrablesTestParDefaut;
    // The dialog installed by a test keeps a pointer to a counter local to that test, so it must
    // not stay installed once the test body has ended.
    DefinirDialogueSaisieValeur({});
  }

  // A dialog that answers AReponse, giving a string value ATexte.
  static void InstallerDialogue(bool AReponse, const QString& ATexte, int* AAppels) {
    DefinirDialogueSaisieValeur([=](TypeValeurProp& AValeur, const QString&, int32_t, const TypeListeString&,
                                    QWidget*) {
      ++*AAppels;
      // The answer is a string whatever kind of value came in; the last test relies on this to
      // offer an integer a value of the wrong kind.
      if (AReponse) AValeur = TypeValeurProp(ATexte);
      return AReponse;
    });
  }

  // Runs the pending deferred deletions at once; otherwise they would wait for an event loop,
  // which these tests do not start.
  static void Detruire() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(FicheParametrageEssai, LeChoixDePageNApparaitQuAvecPlusieursPages) {
  // Both pages are declared before the windows and so outlive them: a waiting window does not own
  // its pages, yet it clears the service it gave them.
  TOptionsWrapperTest premiere(QStringLiteral("Premiere"));
  TOptionsWrapperTest seconde(QStringLiteral("Seconde"));
  {
    std::unique_ptr<TQSFicheParametrageQuarn> fiche(CreerFicheParametrage(QStringLiteral("Une"), false));
    fiche->AjouterPage(&premiere);
    fiche->show();
    EXPECT_FALSE(fiche->PanelChoix()->isVisible());
    EXPECT_EQ(fiche->windowTitle(), QStringLiteral("Une"));
    EXPECT_FALSE(fiche->BtnDemo()->isVisible());
    EXPECT_EQ(fiche->ListeParam()->rowCount(), 11);
    EXPECT_EQ(premiere.OptionSaisiesDiverses(), fiche->SaisieValeurs());
    fiche->close();
  }
  // The window cleared the service it gave the page.
  EXPECT_EQ(premiere.OptionSaisiesDiverses(), nullptr);

  std::unique_ptr<TQSFicheParametrageQuarn> fiche(CreerFicheParametrage(QStringLiteral("Deux"), true));
  fiche->AjouterPage(&premiere);
  fiche->AjouterPage(&seconde);
  fiche->show();
  EXPECT_TRUE(fiche->PanelChoix()->isVisible());
  EXPECT_TRUE(fiche->BtnDemo()->isVisible());
  ASSERT_EQ(fiche->ComboOptions()->count(), 2);
  EXPECT_EQ(fiche->ComboOptions()->itemText(1), QStringLiteral("Seconde"));
  EXPECT_EQ(fiche->PageChoisie(), &premiere);
  fiche->ChoisirPage(1);
  EXPECT_EQ(fiche->PageChoisie(), &seconde);
  // Shown again, the choice stays.
  fiche->hide();
  fiche->show();
  EXPECT_EQ(fiche->PageChoisie(), &seconde);
  EXPECT_EQ(fiche->ListeParam()->horizontalHeaderItem(3)->text(), QStringLiteral("Valeur"));
  fiche->close();
}

TEST_F(FicheParametrageEssai, UneNouvelleFenetrePartDesLargeursDeLaDerniereFermee) {
  TOptionsWrapperTest page;
  {
    std::unique_ptr<TQSFicheParametrageQuarn> fiche(CreerFicheParametrage(QStringLiteral("A"), false));
    fiche->AjouterPage(&page);
    fiche->show();
    fiche->ListeParam()->setColumnWidth(1, 777);
    fiche->close();
  }
  EXPECT_EQ(TQSFicheParametrageQuarn::LargeursColonnes()[1], 777);
  std::unique_ptr<TQSFicheParametrageQuarn> fiche(CreerFicheParametrage(QStringLiteral("B"), false));
  // The second window is never shown: its widths must already be in place when
  // CreerFicheParametrage returns.
  EXPECT_EQ(fiche->ListeParam()->columnWidth(1), 777);
}

TEST_F(FicheParametrageEssai, LaFrappeChoisitLaPremiereLigneQuiNeTriePasAvant) {
  TOptionsWrapperTest page;
  std::unique_ptr<TQSFicheParametrageQuarn> fiche(CreerFicheParametrage(QStringLiteral("A"), false));
  fiche->AjouterPage(&page);
  fiche->show();
  EXPECT_EQ(fiche->LigneRecherche(QStringLiteral("a")), 1);
  // Rows 1 to 6 start with MesOptions and sort before the text, so NotreBool in row 7 is the first
  // that does not.
  EXPECT_EQ(fiche->LigneRecherche(QStringLiteral("notre")), 7);
  // NotreBool sorts before notrei because b comes before i, which leaves NotreInt in row 8.
  EXPECT_EQ(fiche->LigneRecherche(QStringLiteral("NOTREI")), 8);
  EXPECT_EQ(fiche->LigneRecherche(QStringLiteral("mesoptions.mo")), 3);
  EXPECT_EQ(fiche->LigneRecherche(QStringLiteral("zzz")), 12);  // the row after the last

  fiche->ListeParam()->keyboardSearch(QStringLiteral("n"));
  // The keystrokes add up to notrei, whose row is 8 counted from 1, so 7 in the table. Searched
  // alone, otrei would stop at row 9, the first TesOptions path.
  fiche->ListeParam()->keyboardSearch(QStringLiteral("otrei"));
  EXPECT_EQ(fiche->ListeParam()->currentRow(), 7);
  fiche->close();
}

TEST_F(FicheParametrageEssai, EnModeImmediatUnBooleenChangeLaVariableAussitot) {
  auto page = std::make_unique<TOptionsWrapperTest>();
  int appels = 0;
  InstallerDialogue(true, QStringLiteral("ignorée"), &appels);
  // The window deletes itself, so a QPointer is used: it turns null at that moment, where a plain
  // pointer would dangle.
  QPointer<TQSFicheParametrageQuarn> fiche =
      AfficherFicheParametrage([&] {
        std::vector<std::unique_ptr<TOptionsWrapper>> pages;
        pages.push_back(std::move(page));
        return pages;
      }(), QStringLiteral("Options dynamiques"), true);
  ASSERT_TRUE(fiche);
  EXPECT_TRUE(fiche->ModeImmediat());
  EXPECT_FALSE(fiche->BtnAnnuler()->isVisible());
  EXPECT_EQ(fiche->BtnFermer()->text(), QStringLiteral("Fermer"));
  EXPECT_EQ(fiche->ListeParam()->item(NumeroNotreBool, 0)->text(), QStringLiteral("NotreBool"));
  EXPECT_EQ(fiche->ListeParam()->item(NumeroNotreBool, 3)->text(), QStringLiteral("TRUE"));
  EXPECT_FALSE(fiche->ListeParam()->item(NumeroNotreBool, 3)->font().bold());

  fiche->EditerLigne(NumeroNotreBool);
  EXPECT_EQ(appels, 0);  // no dialog for a Boolean
  EXPECT_FALSE(OptionsParametrablesTest().NotreBool);
  EXPECT_EQ(fiche->ListeParam()->item(NumeroNotreBool, 3)->text(), QStringLiteral("FALSE"));
  EXPECT_TRUE(fiche->ListeParam()->item(NumeroNotreBool, 3)->font().bold());

  fiche->EditerLigne(NumeroMaChaine);
  EXPECT_EQ(appels, 1);
  EXPECT_EQ(OptionsParametrablesTest().MaChaine, QStringLiteral("ignorée"));

  // Back to the defaults, at once in the variables.
  fiche->ValeursParDefaut();
  EXPECT_TRUE(OptionsParametrablesTest().NotreBool);
  EXPECT_EQ(OptionsParametrablesTest().MaChaine, OptionsParametrablesTestParDefaut.MaChaine);
  EXPECT_FALSE(fiche->ListeParam()->item(NumeroNotreBool, 3)->font().bold());

  // Closing frees the window and its pages.
  fiche->BtnFermer()->click();
  // The click only schedules the deletion; it has to be carried out before the pointer is tested.
  Detruire();
  EXPECT_TRUE(fiche.isNull());
}

TEST_F(FicheParametrageEssai, EnAttenteLesEditionsRestentDansLaPage) {
  TOptionsWrapperTest page;
  int appels = 0;
  InstallerDialogue(true, QStringLiteral("nouvelle"), &appels);
  std::unique_ptr<TQSFicheParametrageQuarn> fiche(CreerFicheParametrage(QStringLiteral("A"), false));
  fiche->AjouterPage(&page);
  fiche->show();
  fiche->EditerLigne(NumeroNotreBool);
  fiche->EditerLigne(NumeroMaChaine);
  // Both edits were accepted, yet the variables keep their old values: a waiting window changes
  // only the page.
  EXPECT_TRUE(OptionsParametrablesTest().NotreBool);
  EXPECT_EQ(OptionsParametrablesTest().MaChaine, OptionsParametrablesTestParDefaut.MaChaine);
  EXPECT_EQ(page.StrValeur(NumeroMaChaine), QStringLiteral("nouvelle"));
  fiche->BtnFermer()->click();
  EXPECT_EQ(fiche->result(), QDialog::Accepted);
  // The window reports Accepted and applies nothing itself; this call by the owner of the page
  // carries the edits to the variables.
  page.Valider();
  EXPECT_FALSE(OptionsParametrablesTest().NotreBool);
  EXPECT_EQ(OptionsParametrablesTest().MaChaine, QStringLiteral("nouvelle"));
}

TEST_F(FicheParametrageEssai, SaisirValeurPropRefuseBooleensSousArbresEtBlobs) {
  int appels = 0;
  InstallerDialogue(true, QStringLiteral("x"), &appels);
  TypeValeurProp booleen(true);
  TypeValeurProp sousArbre(std::unique_ptr<TProprietes>{});
  TypeValeurProp blob;
  blob.TypeProp = TypeTypeProp::tvBlob;
  blob.VBuffer = QByteArray("\x01\x02", 2);
  for (TypeValeurProp* valeur : {&booleen, &sousArbre, &blob})
    EXPECT_FALSE(SaisirValeurProp(*valeur, QStringLiteral("t"), 0, TypeListeString(), nullptr));
  EXPECT_EQ(appels, 0);
  EXPECT_EQ(blob.VBuffer, QByteArray("\x01\x02", 2));

  // A dialog that answers another kind than the value's is refused.
  TypeValeurProp entier(int32_t(5));
  // The dialog answers true and overwrites what it is given with a string, yet the integer must
  // still be 5 afterwards.
  EXPECT_FALSE(SaisirValeurProp(entier, QStringLiteral("t"), 0, TypeListeString(), nullptr));
  EXPECT_EQ(entier.VInteger, 5);
  TypeValeurProp texte(QStringLiteral("avant"));
  EXPECT_TRUE(SaisirValeurProp(texte, QStringLiteral("t"), 0, TypeListeString(), nullptr));
  EXPECT_EQ(texte.VString, QByteArray("x"));

  // Without a dialog nothing is edited.
  DefinirDialogueSaisieValeur({});
  EXPECT_FALSE(SaisirValeurProp(texte, QStringLiteral("t"), 0, TypeListeString(), nullptr));
}

}  // namespace
}  // namespace ks
