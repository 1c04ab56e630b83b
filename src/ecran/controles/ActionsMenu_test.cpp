/*
 * Builds real menus from small action lists and checks captions, images, counts and visibility,
 * then the drawing panel and the silent setters. The fixture gives each test its own empty list
 * and menu; tests fill the list through Action, call ConstruireMenu and read the menu back with
 * Captions and Entree. No menu is opened on screen: the aboutToShow signal is emitted by hand and
 * OnClick is called directly.
 */
#include "ecran/controles/ActionsMenu.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QtTest/QTest>
#include <stdexcept>

#include "ecran/controles/CaseACocher.h"
#include "ecran/testing/BancEcran.h"
#include "impression/testing/PixelsEssai.h"

namespace ks {
namespace {

using U = TUtilAffichageListeActions;

// A separator reads as "-" whether Qt marks it as one or it is an entry with that text.
QStringList Captions(const QMenu* AMenu) {
  QStringList captions;
  for (const QAction* a : AMenu->actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return captions;
}

// The caption must match exactly, case included, unlike the search made while building. Null when
// no entry has it, or when the first that does is not a TQSMenuItem.
TQSMenuItem* Entree(const QMenu* AMenu, const QString& ACaption) {
  for (QAction* a : AMenu->actions())
    if (a->text() == ACaption) return dynamic_cast<TQSMenuItem*>(a);
  return nullptr;
}

class ActionsMenuEssai : public test::TEssaiEcran {
 protected:
  TActionMenu* Action(const QString& ACaption, const QString& ACategorie) {
    // The category can follow the insertion, as it is only read when the menu is built.
    auto* action = Liste.Ajouter(new TActionMenu(ACaption));
    action->SetCategory(ACategorie);
    return action;
  }
  // Declared before Menu and so destroyed after it: the entries go first, while their actions
  // still exist.
  TListeActions Liste;
  TQSPopupMenu Menu;
};

TEST_F(ActionsMenuEssai, ExtraireIndiceImage) {
  struct Cas {
    const char* Partie;
    const char* Titre;
    int Indice;
  };
  // The title loses its "<" part in all the cases that have one, including those without a usable
  // number.
  const Cas cas[] = {{"Export<12>", "Export", 12}, {"Export<>", "Export", -1}, {"Export", "Export", -1},
                     {"Export<", "Export", -1},    {"Export<a>", "Export", -1}};
  for (const Cas& c : cas) {
    QString titre = QString::fromUtf8(c.Partie);
    EXPECT_EQ(U::ExtraireIndiceImage(titre), c.Indice) << c.Partie;
    EXPECT_EQ(titre, QString::fromUtf8(c.Titre)) << c.Partie;
  }
  EXPECT_TRUE(U::DecouperCategorie(QStringLiteral("Menu")).empty());
  EXPECT_TRUE(U::DecouperCategorie(QStringLiteral("Menu/")).empty());
  const auto niveaux = U::DecouperCategorie(QStringLiteral("Menu/Outils<3>/Export"));
  // "Menu" is dropped, which leaves "Outils<3>" and "Export" as the two levels.
  ASSERT_EQ(niveaux.size(), 2u);
  EXPECT_EQ(niveaux[0].FTitre, QStringLiteral("Outils"));
  EXPECT_EQ(niveaux[0].FIndiceImage, 3);
  EXPECT_EQ(niveaux[1].FIndiceImage, -1);
}

TEST_F(ActionsMenuEssai, SousMenusParCategorie) {
  TListeImagesMenu images(16, 16);
  Liste.SetImages(&images);
  Action(QStringLiteral("Copier"), QStringLiteral("Menu"));
  TActionMenu* trier = Action(QStringLiteral("Trier"), QStringLiteral("Menu/Outils<3>"));
  Action(QStringLiteral("Filtrer"), QStringLiteral("Menu/outils"));
  Action(QStringLiteral("-"), QStringLiteral("Menu/Outils"));
  Action(QStringLiteral("PDF"), QStringLiteral("Menu/Export<12>/Formats<>"));
  // The four are Copier, Outils, the "-" action and Export. Filtrer adds nothing to the count,
  // since "outils" finds the sub-menu Trier has just made.
  EXPECT_EQ(U::ConstruireMenu(Liste, &Menu, true), 4);  // no separator in an empty menu
  EXPECT_EQ(Menu.Images(), &images);
  // The "-" action stands in the menu itself although its category names Outils.
  EXPECT_EQ(Captions(&Menu), (QStringList{"Copier", "Outils", "-", "Export"}));
  TQSMenuItem* outils = Entree(&Menu, QStringLiteral("Outils"));
  ASSERT_TRUE(outils && outils->menu());
  EXPECT_EQ(Captions(outils->menu()), (QStringList{"Trier", "Filtrer"}));
  EXPECT_EQ(outils->ImageIndex(), 3);
  EXPECT_TRUE(dynamic_cast<THackedAction*>(outils->Action()));
  TQSMenuItem* exporter = Entree(&Menu, QStringLiteral("Export"));
  EXPECT_EQ(exporter->ImageIndex(), 12);
  TQSMenuItem* formats = Entree(exporter->menu(), QStringLiteral("Formats"));
  ASSERT_TRUE(formats);
  EXPECT_EQ(formats->ImageIndex(), -1);
  EXPECT_EQ(Captions(formats->menu()), QStringList{"PDF"});

  // A click on an entry runs its action.
  int tris = 0;
  QObject::connect(trier, &QAction::triggered, [&] { ++tris; });
  // The handler ignores its argument, so null will do.
  Entree(outils->menu(), QStringLiteral("Trier"))->OnClick(nullptr);
  EXPECT_EQ(tris, 1);

  // A second build with a separator: after the last entry, once.
  TListeActions autre;
  // This list dies at the end of the test, before Menu. Its action's destroyed signal then clears
  // the pointer held by the Coller entry.
  autre.Ajouter(new TActionMenu(QStringLiteral("Coller")))->SetCategory(QStringLiteral("Menu"));
  // The last entry, Export, is no separator, so one is appended after it, then Coller: two entries
  // gained.
  EXPECT_EQ(U::ConstruireMenu(autre, &Menu, true), 2);
  EXPECT_EQ(Captions(&Menu).mid(4), (QStringList{"-", "Coller"}));
  // The menu now has six entries, so this is position 3. Entry 2, just before it, is the "-" of
  // the first build, and a second one is refused.
  EXPECT_FALSE(U::AjouterSeparateur(&Menu, int(Menu.actions().size()) - 3));
}

TEST_F(ActionsMenuEssai, SousMenuVisibleAvecSesEntrees) {
  TActionMenu* a = Action(QStringLiteral("Imprimer"), QStringLiteral("Menu/Fichier"));
  TActionMenu* b = Action(QStringLiteral("Aperçu"), QStringLiteral("Menu/Fichier"));
  bool visibles = false;
  a->OnUpdate = b->OnUpdate = [&](TActionMenu* AAction) { AAction->setVisible(visibles); };
  U::ConstruireMenu(Liste, &Menu, false);
  TQSMenuItem* fichier = Entree(&Menu, QStringLiteral("Fichier"));
  ASSERT_TRUE(fichier);
  // Both actions were hidden by their OnUpdate during the build, so the closing pass found no
  // visible entry.
  EXPECT_FALSE(fichier->isVisible());
  // Shown again once an entry is visible: updated when the menu opens.
  visibles = true;
  // Fichier is hidden, so its update looks through its entries again: Imprimer turns visible and
  // the search ends there.
  emit Menu.aboutToShow();
  EXPECT_TRUE(fichier->isVisible());
  // A visible sub-menu stays so.
  visibles = false;
  // Only the outer menu's signal is sent. Fichier is visible, so its update does not look at the
  // entries, although their OnUpdate would now hide them.
  emit Menu.aboutToShow();
  EXPECT_TRUE(fichier->isVisible());
}

TEST_F(ActionsMenuEssai, PanneauGraphiqueEtModificationsSansEvenement) {
  TGraphicPanel panneau;
  panneau.resize(40, 20);
  // Without OnPaint nothing is drawn, so no pixel differs from the corner one.
  const QImage vide = test::CaptureWidget(panneau);
  EXPECT_EQ(test::EtenduePixelsDifferents(vide, test::CouleurPixel(vide, 0, 0)), QRect());
  int peintures = 0;
  panneau.OnPaint = [&](TGraphicPanel* ASender) {
    ++peintures;
    // ASSERT_TRUE leaves the lambda by a plain return, which works because the lambda returns
    // nothing.
    ASSERT_TRUE(ASender->Canvas());
    ASender->Canvas()->Brush().Color = clRed;
    ASender->Canvas()->FillRect(QRect(0, 0, 10, 10));
  };
  const QImage peint = test::CaptureWidget(panneau);
  EXPECT_EQ(peintures, 1);
  EXPECT_EQ(test::CouleurPixel(peint, 5, 5), clRed);
  // The canvas is only there during OnPaint.
  EXPECT_EQ(panneau.Canvas(), nullptr);

  TQSSkinCheckBox boite;
  int clics = 0;
  boite.OnClick = [&](QWidget*) { ++clics; };
  ModifierEtatSansEvenement(&boite, true);
  EXPECT_EQ(boite.State(), TCheckBoxState::cbChecked);
  EXPECT_EQ(clics, 0);
  // A plain change does fire OnClick, which shows that the handler was given back.
  boite.SetChecked(false);
  EXPECT_EQ(clics, 1);
  TQSSkinRadioButton radio;
  radio.OnClick = [&](QWidget*) { ++clics; };
  ModifierCheckedSansEvenement(&radio, true);
  EXPECT_TRUE(radio.Checked());
  EXPECT_EQ(clics, 1);
  // The count alone would not notice a lost handler, as a radio button without one adds no click
  // either.
  ASSERT_TRUE(radio.OnClick);
}

}  // namespace
}  // namespace ks
