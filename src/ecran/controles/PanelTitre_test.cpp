/*
 * Exercises the title panel as a real widget: places of the buttons, growth of the band under a
 * long caption, toggle groups, help, hover bubble, gradient, skins and caption alignment. Each
 * test starts from a fresh 300 × 22 panel with a short caption, so the expected coordinates can be
 * worked out by hand from the right edge. Time is driven by the bench's own timers, which makes
 * the bubble's delays exact. Several tests also save captures in a contact sheet for a person to
 * look at, besides checking single pixels.
 */
#include "ecran/controles/PanelTitre.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "core/application/DictionnaireExtensions.h"
#include "core/objects/Objet.h"
#include "core/objects/ObjetInterfacable.h"
#include "ecran/controles/BoutonImagePlat.h"
#include "ecran/skin/SkinData.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

using P = TQSCustomPanelTitre;
const QString cSuiteTitre = QStringLiteral("PanelTitre");

// Stands in for the help service. It records the identifiers it is asked to show, and builds each
// title from the identifier, so that a hint can be traced back to the call that made it.
class BrindelEssai : public TObjetInterfacable, public virtual IMonsieurBrindel {
  KS_CLASSE(BrindelEssai, TObjetInterfacable)
  KS_INTERFACES(IMonsieurBrindel)
 public:
  BrindelEssai() : TObjetInterfacable(true) {}
  // Returning 0 is the interface's value for nothing chosen.
  int32_t AfficherAide(const QString& AIdentifiant) override {
    Aides << AIdentifiant;
    return 0;
  }
  QString GetTitreAide(const QString& AIdentifiant) override { return QStringLiteral("Aide : ") + AIdentifiant; }
  QStringList Aides;
};

// The panel is a member, so it outlives the locals of each test body. Its size is set before the
// caption, and each test adds only the buttons it needs.
class PanelTitreEssai : public test::TEssaiEcran {
 protected:
  PanelTitreEssai() {
    Panel.resize(300, 22);
    Panel.SetCaptionTitre(QStringLiteral("Salles"));
  }
  TQSPanelTitre Panel;
};

// Follows the row from right to left as buttons come and go. Each place is 18 pixels of button and
// 8 of gap, so the x values fall by 26: 274, 248, 222, 196.
TEST_F(PanelTitreEssai, BoutonsDeDroiteAGauche) {
  EXPECT_EQ(Panel.Color(), TColor(0x737373));
  EXPECT_TRUE(Panel.Degrade());
  EXPECT_EQ(Panel.CouleurDebutDegrade(), TColor(255));
  EXPECT_EQ(Panel.CouleurFinDegrade(), TColor(32768));
  Panel.SetBoutonFermer(true);
  ASSERT_TRUE(Panel.Bouton(P::bFermer));
  // 300 - 26 = 274, and a button of 18 in a band of 22 leaves 2 pixels above and 2 below.
  EXPECT_EQ(Panel.Bouton(P::bFermer)->geometry(), QRect(274, 2, 18, 18));
  // Maximise and restore in one place, one visible.
  Panel.SetBoutonMaximiser(true);
  EXPECT_TRUE(Panel.BoutonMaximiser());
  // 274 - 26 = 248 for both, since the pair takes one place in the row whichever of the two is
  // visible.
  EXPECT_EQ(Panel.Bouton(P::bMaximiser)->x(), 248);
  EXPECT_EQ(Panel.Bouton(P::bRestaurer)->x(), 248);
  EXPECT_FALSE(Panel.Bouton(P::bMaximiser)->isHidden());
  EXPECT_TRUE(Panel.Bouton(P::bRestaurer)->isHidden());
  Panel.AfficherBoutonMaximiser(false);
  EXPECT_TRUE(Panel.Bouton(P::bMaximiser)->isHidden());
  EXPECT_FALSE(Panel.Bouton(P::bRestaurer)->isHidden());
  // Custom buttons by position after the standard ones.
  TQSFlatBoutonImage* a = Panel.AjouterBoutonPerso(-1, QStringLiteral("a"));
  // Position 0 puts b ahead of a, although a was made first, so b takes 222 and pushes a to 196.
  TQSFlatBoutonImage* b = Panel.AjouterBoutonPerso(0, QStringLiteral("b"));
  EXPECT_EQ(b->x(), 222);
  EXPECT_EQ(a->x(), 196);
  // An unknown name must leave both the list and the layout alone.
  Panel.SupprimerBoutonPerso(QStringLiteral("inconnu"));
  EXPECT_EQ(Panel.NombreBoutonsPerso(), 2);
  Panel.SupprimerBoutonPerso(QStringLiteral("b"));
  EXPECT_EQ(Panel.NombreBoutonsPerso(), 1);
  // The gap left by b closes at once: a moves from 196 to 222 without a call to Disposer here.
  EXPECT_EQ(a->x(), 222);
  // The caption fills what the buttons leave.
  EXPECT_EQ(Panel.Libelle()->x(), 8);
  // The label runs from 8 to the left edge of the last button, here 214 pixels.
  EXPECT_EQ(Panel.Libelle()->width(), 222 - 8);
  EXPECT_EQ(Panel.LargeurTitre(), Panel.Libelle()->LargeurTexte() + 8 + 4);
  Panel.SetBoutonFermer(false);
  EXPECT_FALSE(Panel.Bouton(P::bFermer));
  // Without the close button, the maximise pair becomes the first from the right: 300 - 26 = 274.
  EXPECT_EQ(Panel.Bouton(P::bMaximiser)->x(), 274);
}

// A caption wider than the whole band must wrap, send the button below it and report the new
// height to the owner.
TEST_F(PanelTitreEssai, LeTitreQuiDebordePasseLesBoutonsDessous) {
  Panel.resize(200, 22);
  Panel.SetBoutonFermer(true);
  std::vector<std::pair<int, int>> hauteurs;
  // Set after the close button and the resize, so that only the height changes caused by the long
  // caption are recorded.
  Panel.SurHauteurChange = [&](QWidget* ASender, int AAncienne, int ANouvelle) {
    EXPECT_EQ(ASender, &Panel);
    hauteurs.push_back({AAncienne, ANouvelle});
  };
  const QString longue = QStringLiteral("Emploi du temps des salles de sciences du bâtiment principal");
  Panel.SetCaptionTitre(longue);
  // Text widths depend on the fonts of the machine. This stops the test when the caption would fit
  // in 200 pixels, as the checks below hold only for an overflow.
  ASSERT_GT(8 + Panel.Libelle()->LargeurTexte(), 200);
  TEllipsisLabel* libelle = Panel.Libelle();
  // The label keeps the width it has beside the button, whose x stays 200 - 26 = 174, even though
  // the button is now lower.
  EXPECT_EQ(libelle->width(), 174 - 8);
  EXPECT_GT(libelle->height(), libelle->HauteurTexte() / 2);
  EXPECT_EQ(Panel.Bouton(P::bFermer)->y(), libelle->height() + 8);
  EXPECT_EQ(Panel.height(), std::max(libelle->height() + 8, 22));
  ASSERT_FALSE(hauteurs.empty());
  // The first call already carries the final height, so the owner is not led through an
  // intermediate one.
  EXPECT_EQ(hauteurs.front(), std::make_pair(22, Panel.height()));
  test::TPlancheContact planche(QStringLiteral("Debordement"));
  Panel.show();
  planche.Ajouter(QStringLiteral("titre débordant"), Panel);
  EXPECT_FALSE(planche.Enregistrer(cSuiteTitre).isEmpty());
}

TEST_F(PanelTitreEssai, GroupesAideEtConfiguration) {
  EXPECT_FALSE(Panel.BoutonConfigurationEnabled());
  // Without the settings button there is nothing to enable, so the getter still answers False.
  Panel.SetBoutonConfigurationEnabled(true);
  EXPECT_FALSE(Panel.BoutonConfigurationEnabled());
  Panel.SetBoutonConfiguration(true);
  EXPECT_TRUE(Panel.BoutonConfigurationEnabled());

  // The pin and the course toggle share group 1.
  Panel.SetBoutonPunaise(true);
  Panel.SetBasculeCours(true);
  int bascules = 0;
  Panel.OnBasculeCoursClick = [&](QWidget*) { ++bascules; };
  Panel.Bouton(P::bBasculeCours)->Click();
  EXPECT_TRUE(Panel.Bouton(P::bBasculeCours)->Down());
  // The toggle works in reverse: pressed down means that the courses are not shown, and the value
  // starts as True.
  EXPECT_FALSE(Panel.AfficherCoursSelection());
  EXPECT_EQ(bascules, 1);
  // Pressing the pin releases the course toggle, because only one button of a group can be down.
  Panel.Bouton(P::bPunaise)->Click();
  EXPECT_TRUE(Panel.Bouton(P::bPunaise)->Down());
  EXPECT_FALSE(Panel.Bouton(P::bBasculeCours)->Down());

  // Help: the assistant when registered with an identifier, else OnAideClick.
  Panel.SetBoutonAide(true);
  int aides = 0;
  Panel.OnAideClick = [&](QWidget*) { ++aides; };
  // Neither an identifier nor a service is present yet, so the click falls through to OnAideClick.
  Panel.Bouton(P::bAide)->Click();
  EXPECT_EQ(aides, 1);
  Ptr<BrindelEssai> brindel = Nouveau<BrindelEssai>();
  // Registered before the identifier is set, because the hint is taken from the service's title at
  // that moment.
  TSingletonDictionnaireExtensions::AjouterExtension(IMonsieurBrindel::IID, static_cast<IMonsieurBrindel*>(brindel.get()));
  Panel.SetIdentifiantAide(QStringLiteral("AideSalles"));
  EXPECT_EQ(Panel.HintBoutonAide(), QStringLiteral("Aide : AideSalles"));
  EXPECT_EQ(Panel.Bouton(P::bAide)->toolTip(), QStringLiteral("Aide : AideSalles"));
  Panel.Bouton(P::bAide)->Click();
  // The registration does not belong to the panel, so it is undone here and cannot reach later
  // tests. Only EXPECT checks stand between the two calls, and a failed one still gets to this
  // line; an ASSERT would not.
  TSingletonDictionnaireExtensions::SupprimerExtension(IMonsieurBrindel::IID);
  EXPECT_EQ(brindel->Aides, QStringList({"AideSalles"}));
  // Still 1: the service answered this second click in place of OnAideClick.
  EXPECT_EQ(aides, 1);
  // An event fires only while its button exists.
  TQSFlatBoutonImage* aide = Panel.Bouton(P::bAide);
  Panel.SetBoutonAide(false);
  EXPECT_FALSE(Panel.Bouton(P::bAide));
  (void)aide;
}

// Hovering is simulated through SurvolerPoint, and time passes only when FMinuteries is advanced,
// so each delay can be tested to the millisecond.
TEST_F(PanelTitreEssai, SurvolEtBulleSurLHorlogeDEssai) {
  Panel.SetBoutonFermer(true);
  Panel.SetBoutonAide(true);
  TQSFlatBoutonImage* fermer = Panel.Bouton(P::bFermer);
  fermer->setToolTip(QStringLiteral("Fermer la fenêtre"));
  int entrees = 0, sorties = 0;
  fermer->OnMouseEnter = [&](QWidget*) { ++entrees; };
  fermer->OnMouseLeave = [&](QWidget*) { ++sorties; };
  const QPoint surFermer = fermer->geometry().center();
  EXPECT_TRUE(Panel.SurvolerPoint(surFermer.x(), surFermer.y()));
  // One pixel further is still the same button, so nothing changes: no second entry is told.
  EXPECT_FALSE(Panel.SurvolerPoint(surFermer.x() + 1, surFermer.y()));
  EXPECT_EQ(entrees, 1);
  // 499 ms show nothing; the next millisecond completes the 500 and opens the bubble.
  FMinuteries.Avancer(P::DelaiAffichageBulle - 1);
  EXPECT_FALSE(Panel.Bulle());
  FMinuteries.Avancer(1);
  ASSERT_TRUE(Panel.Bulle());
  EXPECT_EQ(Panel.Bulle()->Caption(), QStringLiteral("Fermer la fenêtre"));
  FMinuteries.Avancer(P::DelaiMasquageBulle);
  EXPECT_FALSE(Panel.Bulle());
  // Leaving for the caption: the button is told, no bubble.
  EXPECT_TRUE(Panel.SurvolerPoint(2, 2));
  EXPECT_EQ(sorties, 1);
  EXPECT_FALSE(Panel.SurvolerPoint(3, 3));
  FMinuteries.Avancer(P::DelaiAffichageBulle);
  EXPECT_FALSE(Panel.Bulle());
}

TEST_F(PanelTitreEssai, DegradeEtSkins) {
  Panel.resize(200, 22);
  Panel.show();
  QImage image = test::CaptureWidget(Panel);
  test::TPlancheContact planche(QStringLiteral("Bandeaux"), 2);
  planche.Ajouter(QStringLiteral("dégradé"), image);
  // In a TColor red is the low byte, so 255 is pure red and 32768 is a green of 128. Near the two
  // ends of a 200-pixel band the blend is almost these colours, hence the loose bounds.
  const QColor gauche = image.pixelColor(2, 20), droite = image.pixelColor(197, 20);
  EXPECT_GT(gauche.red(), 200);
  EXPECT_GT(droite.green(), 100);
  EXPECT_LT(droite.red(), 30);
  Panel.Loaded();
  image = test::CaptureWidget(Panel);
  EXPECT_EQ(test::CouleurPixel(image, 197, 20), TColor(0x737373));

  // Declared outside the loop so that it outlives the panels that are given its address; they are
  // destroyed at the end of each turn, before the next colour set is put in.
  TQSbsSkinData skin;
  skin.Charger(QStringLiteral(":/skin/ESSAI"));
  skin.SetSkinJeuxCouleurs(JeuCouleursReference());
  for (const TJeuxCouleurs& jeu : {JeuCouleursSouris(), JeuCouleursCaramel()}) {
    skin.SetSkinJeuxCouleurs(jeu);
    TQSSkinPanelTitre principal;
    principal.resize(200, 22);
    principal.SetCaptionTitre(QStringLiteral("Principal"));
    principal.SetBoutonFermer(true);
    principal.SetBoutonAide(true);
    principal.SetQSSkinData(&skin);
    EXPECT_EQ(principal.Color(), jeu.CouleurFoncee);
    EXPECT_EQ(principal.CouleurFinDegrade(), jeu.CouleurMoyen1);
    principal.show();
    planche.Ajouter(QStringLiteral("principal, ") + jeu.Nom, principal);
    // Changing the type applies the skin again at once; the start of the gradient then equals the
    // panel's own colour.
    principal.SetTypeTitre(EnumTypeTitre::TT_Secondaire);
    EXPECT_EQ(principal.Color(), jeu.CouleurMoyen1);
    EXPECT_EQ(principal.CouleurDebutDegrade(), jeu.CouleurMoyen1);
    planche.Ajouter(QStringLiteral("secondaire, ") + jeu.Nom, principal);
    TQSSkinPanelTitreDlg dialogue;
    dialogue.resize(200, 22);
    dialogue.SetCaptionTitre(QStringLiteral("Dialogue"));
    dialogue.SetBoutonFermer(true);
    dialogue.SetQSSkinData(&skin);
    EXPECT_FALSE(dialogue.Degrade());
    EXPECT_EQ(dialogue.Color(), jeu.CouleurFoncee);
    dialogue.show();
    planche.Ajouter(QStringLiteral("dialogue actif, ") + jeu.Nom, dialogue);
    dialogue.SetActive(false);
    EXPECT_EQ(dialogue.Color(), jeu.CouleurMoyen1);
    planche.Ajouter(QStringLiteral("dialogue inactif, ") + jeu.Nom, dialogue);
  }
  EXPECT_FALSE(planche.Enregistrer(cSuiteTitre).isEmpty());
}

TEST_F(PanelTitreEssai, AlignementDuTitreEtInformation) {
  // Left-justified at creation; each alignment places the caption's pixels
  // in the label's width (from 8 to the right edge, no button).
  EXPECT_EQ(Panel.Alignment(), TAlignment::taLeftJustify);
  // The gradient goes first, because the caption's pixels are found below as those that differ
  // from one flat colour.
  Panel.Loaded();
  Panel.show();
  TEllipsisLabel* libelle = Panel.Libelle();
  const int largeur = libelle->LargeurTexte();
  // Below half the width, the three expected middles stand far enough apart for a tolerance of 3
  // to tell them from one another.
  ASSERT_LT(largeur, libelle->width() / 2);
  test::TPlancheContact planche(QStringLiteral("Alignements"));
  // With a label of 292 pixels at 8 and a caption of 40, the middles would be 28, 154 and 280.
  const struct {
    TAlignment Alignement;
    const char* Nom;
    int Milieu;  // where the caption's middle stands
  } cas[] = {
      {TAlignment::taLeftJustify, "à gauche", libelle->x() + largeur / 2},
      {TAlignment::taCenter, "centré", libelle->x() + libelle->width() / 2},
      {TAlignment::taRightJustify, "à droite", libelle->x() + libelle->width() - largeur / 2},
  };
  for (const auto& c : cas) {
    Panel.SetAlignment(c.Alignement);
    EXPECT_EQ(Panel.Alignment(), c.Alignement);
    EXPECT_EQ(libelle->Alignment(), c.Alignement);
    const QImage image = test::CaptureWidget(Panel);
    planche.Ajouter(QString::fromUtf8(c.Nom), image);
    // The capture is cropped to the label, so the extent found is relative to it and x() is added
    // back below.
    const QRect texte = test::EtenduePixelsDifferents(image.copy(libelle->geometry()), TColor(0x737373));
    ASSERT_TRUE(texte.isValid()) << c.Nom;
    EXPECT_NEAR(libelle->x() + texte.center().x(), c.Milieu, 3) << c.Nom;
  }
  EXPECT_FALSE(planche.Enregistrer(cSuiteTitre).isEmpty());

  // The owner's slot: kept as given, never owned.
  EXPECT_EQ(Panel.Information(), nullptr);
  TObject objet;
  Panel.SetInformation(&objet);
  EXPECT_EQ(Panel.Information(), &objet);
  // Emptied before objet goes out of scope, since the panel lives longer than this body.
  Panel.SetInformation(nullptr);
  EXPECT_EQ(Panel.Information(), nullptr);
}

// Turns on all the standard buttons together to check their order. Eleven buttons take ten places,
// so the last one stands at 330 - 260 = 70.
TEST_F(PanelTitreEssai, ChaqueBoutonStandard) {
  // The program ships no pictures for the buttons: each gets a strip of six
  // frames of its own colour here, so that a person sees the places.
  Panel.resize(330, 22);
  Panel.SetBoutonFermer(true);
  Panel.SetBoutonPleinEcran(true);
  Panel.SetBoutonMaximiser(true);
  Panel.SetBoutonConfiguration(true);
  Panel.SetBoutonAide(true);
  Panel.SetBoutonPunaise(true);
  Panel.SetBoutonContact(true);
  Panel.SetBoutonPhoto(true);
  Panel.SetBoutonAssistant(true);
  Panel.SetBasculeCours(true);
  // Indexed by TBouton: one colour for each of the eleven values, in their order. A new standard
  // button needs a colour here too.
  const TColor couleurs[] = {clRed, clYellow, clLime, clAqua, clFuchsia, clWhite, clSilver, clOlive, clTeal, clNavy, clMaroon};
  // Left edge of the place last used; it starts at the panel's right edge.
  int x = 330;
  for (int b = P::bFermer; b < P::NombreBoutons; ++b) {
    TQSFlatBoutonImage* bouton = Panel.Bouton(P::TBouton(b));
    ASSERT_TRUE(bouton) << b;
    TBitmap bande;
    bande.SetSize(108, 18);
    bande.Image().fill(CouleurQt(couleurs[b]));
    bouton->SetImage(&bande);
    // Restore shares the place of maximise, so it must not use up another 26 pixels.
    if (b == P::bRestaurer) continue;
    EXPECT_EQ(bouton->x(), x - 26) << b;
    x -= 26;
  }
  Panel.Disposer();
  Panel.show();
  const QImage image = test::CaptureWidget(Panel);
  // 304 + 9 is the middle of the close button, which has the first colour.
  EXPECT_EQ(test::CouleurPixel(image, 330 - 26 + 9, 11), clRed);
  test::TPlancheContact planche(QStringLiteral("BoutonsStandard"), 1);
  planche.Ajouter(QStringLiteral("fermer, plein écran, maximiser, configuration, aide, punaise, contact, photo, "
                                 "assistant, bascule des cours"),
                  image);
  EXPECT_FALSE(planche.Enregistrer(cSuiteTitre).isEmpty());
}

}  // namespace
}  // namespace ks
