/*
 * Exercises the frames and the panel as live widgets and checks what they report. Frames write
 * their events into a string journal, so one list comparison proves both the events and their
 * order; the panel is checked through recorded handler calls and through pixels of a captured
 * image. A second fixture builds a small tree of nested controls and follows how disabling and
 * enabling the outer panel spreads through it. Skin data comes from the shared fixture, with the
 * Caramel colours as the starting set.
 */
#include "ecran/controles/Cadres.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QtTest/QTest>

#include "ecran/controles/GestionSkin.h"
#include "ecran/controles/TransmetteurActivation.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuiteCadres = QStringLiteral("Cadres");

// A frame that counts its resize events and records its life.
class CadreEssai : public TQSSkinFrame {
 public:
  // The base constructor has only stored the skin data, so events assigned in this body still
  // catch its first application. Journal refers to the caller's list, which must outlive the
  // frame.
  CadreEssai(QWidget* AOwner, TQSbsSkinData* ASkin, QStringList& AJournal) : TQSSkinFrame(AOwner, ASkin), Journal(AJournal) {
    // Writes the colour held at that moment as six lower-case hex digits, so 0xA0B gives 000a0b.
    OnCreate = [this] { Journal << QStringLiteral("OnCreate %1").arg(uint(Color()), 6, 16, QLatin1Char('0')); };
    OnShowingChanged = [this] { Journal << (isVisible() ? QStringLiteral("montré") : QStringLiteral("caché")); };
    OnPostInitSkinData = [this](TQSbsSkinData*) { Journal << QStringLiteral("OnPostInitSkinData"); };
    OnDestroy = [this] { Journal << QStringLiteral("OnDestroy"); };
    OnLoaded = [this] { Journal << QStringLiteral("OnLoaded"); };
  }
  int Retaillages = 0;
  QStringList& Journal;

 protected:
  void ApresCreation() override { Journal << QStringLiteral("ApresCreation"); }
  void resizeEvent(QResizeEvent* AEvenement) override {
    ++Retaillages;
    TQSSkinFrame::resizeEvent(AEvenement);
  }
};

// A frame whose class sets its size.
class CadreDimensionne : public TQSFrame {
 public:
  explicit CadreDimensionne(QWidget* AOwner) : TQSFrame(AOwner) { resize(418, 279); }
  // Without this, TerminerCreation would replace 418 × 279 by 320 × 240.
  bool ChargerRessource() override { return true; }
};

class CadresEssai : public test::TEssaiEcran {
 protected:
  CadresEssai() {
    Skin.Charger(QStringLiteral(":/skin/ESSAI"));
    Skin.SetSkinJeuxCouleurs(JeuCouleursReference());
    Skin.SetSkinJeuxCouleurs(JeuCouleursCaramel());
  }
  // Widgets are given its address. As a member of the base fixture it outlives both the widgets
  // local to a test and those of TransmetteurEssai.
  TQSbsSkinData Skin;
};

TEST_F(CadresEssai, TailleParDefautEtVieDuCadreSkinne) {
  std::unique_ptr<TQSFrame> nu(NouveauCadre<TQSFrame>(nullptr));
  EXPECT_EQ(nu->size(), QSize(320, 240));
  std::unique_ptr<CadreDimensionne> dimensionne(NouveauCadre<CadreDimensionne>(nullptr));
  EXPECT_EQ(dimensionne->size(), QSize(418, 279));

  QStringList journal;
  auto* cadre = NouveauCadre<CadreEssai>(nullptr, &Skin, journal);
  EXPECT_EQ(cadre->size(), QSize(320, 240));
  // Built hidden: no resize event yet; the colour came before OnCreate.
  EXPECT_EQ(cadre->Retaillages, 0);
  const QString caramel = QStringLiteral("%1").arg(uint(JeuCouleursCaramel().CouleurLight), 6, 16, QLatin1Char('0'));
  EXPECT_EQ(journal, QStringList({"OnPostInitSkinData", "ApresCreation", "OnCreate " + caramel}));
  EXPECT_TRUE(cadre->objectName().isEmpty());
  journal.clear();
  cadre->show();
  cadre->Loaded();
  cadre->hide();
  Skin.SetSkinJeuxCouleurs(JeuCouleursSouris());
  // Detaching and giving the same data back makes the frame take up the Souris colours; changing
  // the set, detaching and reattaching add one OnPostInitSkinData in all.
  cadre->SetQSSkinData(nullptr);
  cadre->SetQSSkinData(&Skin);
  EXPECT_EQ(cadre->Color(), JeuCouleursSouris().CouleurLight);
  delete cadre;
  EXPECT_EQ(journal, QStringList({"montré", "OnLoaded", "caché", "OnPostInitSkinData", "OnDestroy"}));

  // Without skin data the frame keeps its colour; a child looks it up later.
  journal.clear();
  std::unique_ptr<CadreEssai> sansSkin(NouveauCadre<CadreEssai>(nullptr, nullptr, journal));
  // No fill character is given here, so the match needs clBtnFace to take at least six hex digits.
  EXPECT_EQ(journal, QStringList({"ApresCreation", QStringLiteral("OnCreate %1").arg(uint(clBtnFace), 6, 16)}));
}

// A panel holding an edit, a plain widget holding an edit, a label, and a
// panel that does not pass its state on, holding edits.
class TransmetteurEssai : public CadresEssai {
 protected:
  TransmetteurEssai() {
    Externe.SetGestionActivation(true);
    Externe.SetSurActivationB([this](QWidget* ASender) { Activations.push_back(ASender); });
    Interne->SetSurActivationB([this](QWidget* ASender) { Activations.push_back(ASender); });
    Externe.show();
  }
  // Declared first, since the widgets below are made as its children or further down its tree. It
  // deletes them, so the bare pointers are not freed here.
  TQSSkinPanel Externe;
  QLineEdit* EditExterne = new QLineEdit(&Externe);
  QWidget* Groupe = new QWidget(&Externe);
  QLineEdit* EditGroupe = new QLineEdit(Groupe);
  QLabel* Label = new QLabel(&Externe);
  QLineEdit* SousLabel = new QLineEdit(Label);
  TQSSkinPanel* Interne = new TQSSkinPanel(&Externe);
  QLineEdit* EditInterne1 = new QLineEdit(Interne);
  QLineEdit* EditInterne2 = new QLineEdit(Interne);
  std::vector<QWidget*> Activations;
};

TEST_F(TransmetteurEssai, LEtatPasseAuxDescendantsJusquAuPanelQuiNeTransmetPas) {
  EXPECT_FALSE(TQSSkinPanel().GestionActivation());
  Externe.SetEnabled(false);
  // isEnabled would be false under any disabled parent; EstActiveSoiMeme tells whether the
  // widget's own state was changed.
  for (QWidget* w : std::initializer_list<QWidget*>{EditExterne, Groupe, EditGroupe, Label, Interne})
    EXPECT_FALSE(EstActiveSoiMeme(w)) << w->metaObject()->className();
  // A label has no window: nothing passes under it. The inner panel keeps
  // its edits as they were (Qt shows them disabled under a disabled parent).
  EXPECT_TRUE(EstActiveSoiMeme(SousLabel));
  EXPECT_TRUE(EstActiveSoiMeme(EditInterne1));
  EXPECT_TRUE(EstActiveSoiMeme(EditInterne2));
  EXPECT_FALSE(EditInterne1->isEnabled());
  // Disabling fires no SurActivation: both handlers stay silent.
  EXPECT_TRUE(Activations.empty());

  Externe.SetEnabled(true);
  // Here isEnabled is enough, as it is true only when the widget and its ancestors are all
  // enabled.
  for (QWidget* w : std::initializer_list<QWidget*>{EditExterne, Groupe, EditGroupe, Label, Interne, EditInterne1})
    EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
  // Once per container that passes its state, after its children.
  EXPECT_EQ(Activations, std::vector<QWidget*>{&Externe});

  // With GestionActivation the inner panel passes it on too.
  Activations.clear();
  Interne->SetGestionActivation(true);
  Externe.SetEnabled(false);
  EXPECT_FALSE(EstActiveSoiMeme(EditInterne1));
  Externe.SetEnabled(true);
  EXPECT_TRUE(EstActiveSoiMeme(EditInterne2));
  // Interne lies inside Externe, so it finishes its own children and reports first.
  EXPECT_EQ(Activations, (std::vector<QWidget*>{Interne, &Externe}));

  // Controls to leave alone, and a container without a window.
  TQSTransmetteurActivation::TransmettreActivation(&Externe, false, {EditExterne, Groupe});
  EXPECT_TRUE(EstActiveSoiMeme(EditExterne));
  // EditGroupe is not in the list, yet keeps its state: leaving Groupe alone also leaves what it
  // holds.
  EXPECT_TRUE(EstActiveSoiMeme(EditGroupe));
  EXPECT_FALSE(EstActiveSoiMeme(Interne));
  TQSTransmetteurActivation::TransmettreActivation(Label, false);
  EXPECT_TRUE(EstActiveSoiMeme(SousLabel));
}

TEST_F(CadresEssai, PanelSkinneRetaillageEtPeinture) {
  TQSSkinPanel panel;
  std::vector<QString> evenements;
  panel.OnPreResize = [&](QWidget*) { evenements.push_back(QStringLiteral("avant ") + QString::number(panel.width())); };
  panel.OnPostResize = [&](QWidget*) { evenements.push_back(QStringLiteral("après ") + QString::number(panel.width())); };
  panel.OnPaint = [&](QWidget* ASender) {
    // A failed ASSERT in this lambda leaves only the handler; the test body goes on.
    ASSERT_EQ(ASender, &panel);
    ASSERT_TRUE(panel.Canvas());
    panel.Canvas()->Brush().Color = clRed;
    // Covers pixels 2 to 5 each way, so (3, 3) is red and (40, 20) keeps the background.
    panel.Canvas()->FillRect(QRect(2, 2, 4, 4));
  };
  TQSbsSkinData* recu = nullptr;
  panel.OnPostInitSkinData = [&](TQSbsSkinData* ASkin) { recu = ASkin; };
  panel.resize(60, 30);
  EXPECT_TRUE(evenements.empty());  // hidden: Qt holds the event until shown
  panel.SetQSSkinData(&Skin);
  EXPECT_EQ(recu, &Skin);
  EXPECT_EQ(panel.Color(), JeuCouleursCaramel().CouleurLight);
  panel.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  // Drops what was recorded when showing delivered the held resize, leaving only the events of the
  // step to 80.
  evenements.clear();
  panel.resize(80, 30);
  QApplication::processEvents();
  EXPECT_EQ(evenements, (std::vector<QString>{"avant 80", "après 80"}));
  const QImage image = test::CaptureWidget(panel);
  EXPECT_EQ(test::CouleurPixel(image, 3, 3), clRed);
  EXPECT_EQ(test::CouleurPixel(image, 40, 20), JeuCouleursCaramel().CouleurLight);
  test::TPlancheContact planche(QStringLiteral("PanelSkinne"));
  planche.Ajouter(QStringLiteral("Caramel, OnPaint"), image);
  Skin.SetSkinJeuxCouleurs(JeuCouleursSouris());
  panel.SetQSSkinData(nullptr);
  panel.SetQSSkinData(&Skin);
  planche.Ajouter(QStringLiteral("Souris"), panel);
  // Only the saving is checked, not how the sheet looks.
  EXPECT_FALSE(planche.Enregistrer(cSuiteCadres).isEmpty());
}

}  // namespace
}  // namespace ks
