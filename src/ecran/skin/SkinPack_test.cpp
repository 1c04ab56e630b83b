/*
 * Loads skins into TSkinPack and checks what its lookups, looks, refusals and round trip give
 * back. Good skins come from resource folders; broken ones are written by SkinEcrit into a
 * temporary folder and handed to Charger by path. The index reader and the template functions are
 * also called directly, without a pack. A last test drives TControleSkinPack through a counting
 * subclass to see when a control forgets its object's number. No test shares a pack with another,
 * but several rely on the exact content of the same trial skin.
 */
#include "ecran/skin/SkinPack.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "core/application/StockageParThread.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

// Tests below pin this skin's content: ten pictures, seven objects, "button" at 0, "case" at 4,
// "gauge" at 6. Adding or reordering entries in its index means updating those numbers too.
const QString DossierSkinEssai = QStringLiteral(":/skin/ESSAI");

// A file that can't be opened gives the same empty array as an empty file, so the caller must
// check for emptiness before it parses.
QByteArray LireFichier(const QString& AChemin) {
  QFile fichier(AChemin);
  return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// A skin written in a temporary folder: its index, pictures of given sizes
// (magenta) and files of given texts.
class SkinEcrit {
 public:
  // The folder goes away with this object, so it must still be alive when Charger reads Chemin().
  SkinEcrit(const QByteArray& AIndex, const std::vector<std::pair<QString, QSize>>& AImages,
            const std::vector<std::pair<QString, QByteArray>>& AFichiers = {}) {
    Ecrire(QStringLiteral("index.json"), AIndex);
    for (const auto& [nom, taille] : AImages) {
      // RGB32 has no alpha: the pictures are opaque, and magenta alone marks what is not drawn.
      QImage image(taille, QImage::Format_RGB32);
      image.fill(QColor(255, 0, 255));
      image.save(Dossier.filePath(nom), "PNG");
    }
    // Texts are written under whatever name is given, which lets a case put plain text in
    // "texte.png" to get a picture that exists but can't be decoded.
    for (const auto& [nom, texte] : AFichiers) Ecrire(nom, texte);
  }
  QString Chemin() const { return Dossier.path(); }

 private:
  void Ecrire(const QString& ANom, const QByteArray& ATexte) {
    QFile fichier(Dossier.filePath(ANom));
    // ASSERT_TRUE returns from the function it stands in, which must return void; a constructor
    // can't hold it, hence this separate method. A failure here marks the test failed but does not
    // stop the constructor.
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    fichier.write(ATexte);
  }
  QTemporaryDir Dossier;
};

TEST(SkinPack, ChargementDuSkinDEssai) {
  TSkinPack skin;
  EXPECT_TRUE(skin.EstVide());
  skin.Charger(DossierSkinEssai);
  EXPECT_FALSE(skin.EstVide());
  EXPECT_EQ(skin.NomsImages(), QStringList({"CI_decor", "Fond_Mask", "button", "button_mask", "tuile", "bande", "puce", "case", "tab",
                                            "gauge"}));
  ASSERT_EQ(skin.Images().Nombre(), 10);
  // Number 2 is the third name of the list above. Its 40 x 10 pixels hold the four looks of
  // "button" side by side, 10 x 10 each.
  const TBitmap* bouton = skin.Image(2);
  ASSERT_NE(bouton, nullptr);
  EXPECT_EQ(bouton->Image().size(), QSize(40, 10));
  EXPECT_TRUE(bouton->Transparent());
  EXPECT_EQ(bouton->TransparentColor(), clFuchsia);
  // Ten pictures are numbered 0 to 9, so 10 is the first number outside the list.
  EXPECT_EQ(skin.Image(10), nullptr);
  EXPECT_EQ(skin.Image(-1), nullptr);
  EXPECT_EQ(skin.NombreObjets(), 7);
  EXPECT_EQ(skin.IndexObjet(QStringLiteral("button")), 0);
  EXPECT_EQ(skin.IndexObjet(QStringLiteral("BUTTON")), 0);  // any case
  EXPECT_EQ(skin.IndexObjet(QStringLiteral("gauge")), 6);
  EXPECT_EQ(skin.IndexObjet(QStringLiteral("absent")), -1);
  // An unknown name becomes -1 in IndexObjet, and Objet must turn that into nil rather than index
  // with it.
  EXPECT_EQ(skin.ChercherObjet(QStringLiteral("absent")), nullptr);
  EXPECT_EQ(skin.Objet(7), nullptr);
  EXPECT_EQ(skin.NomsFeuilles(), QStringList{"general"});
  EXPECT_TRUE(skin.ModeleFeuille(QStringLiteral("GENERAL")).contains(QLatin1String("@CouleurSombre@")));
  EXPECT_TRUE(skin.ModeleFeuille(QStringLiteral("autre")).isEmpty());
}

TEST(SkinPack, AspectsRepliEtEtirements) {
  TSkinPack skin;
  skin.Charger(DossierSkinEssai);
  struct Cas {
    const char* Objet;
    TypeEtatSkin Etat;
    QRect Attendu;
  };
  // The four looks of "button" differ only in x (0, 10, 20, 30), so a mix-up of states shows. The
  // other rows follow the fallback chain: "puce" pressed goes to hot, then to normal, while "case"
  // pressed stops at its hot look, x = 6.
  const Cas cas[] = {
      {"button", TypeEtatSkin::etNormal, {0, 0, 10, 10}},
      {"button", TypeEtatSkin::etSurvol, {10, 0, 10, 10}},
      {"button", TypeEtatSkin::etEnfonce, {20, 0, 10, 10}},
      {"button", TypeEtatSkin::etInactif, {30, 0, 10, 10}},
      {"puce", TypeEtatSkin::etSurvol, {0, 0, 5, 5}},   // no hot look: the normal one
      {"puce", TypeEtatSkin::etEnfonce, {0, 0, 5, 5}},  // no pressed: the hot one, so normal
      {"puce", TypeEtatSkin::etInactif, {}},            // no disabled look: none
      {"case", TypeEtatSkin::etEnfonce, {6, 0, 6, 6}},  // no pressed: the hot one
      {"tab", TypeEtatSkin::etInactif, {}},
  };
  for (const Cas& c : cas) {
    const TObjetSkin* objet = skin.ChercherObjet(QLatin1String(c.Objet));
    // Stops the test before the pointer is used; the name tells which row failed.
    ASSERT_NE(objet, nullptr) << c.Objet;
    EXPECT_EQ(objet->RectangleEtat(c.Etat), c.Attendu) << c.Objet << " " << int(c.Etat);
  }
  const TObjetSkin& bouton = *skin.ChercherObjet(QStringLiteral("button"));
  EXPECT_EQ(bouton.Etirement, TypeEtirementSkin::esDeux);
  EXPECT_TRUE(bouton.EtireHorizontalement() && bouton.EtireVerticalement());
  EXPECT_EQ(bouton.Client, QRect(2, 2, 6, 6));
  EXPECT_EQ(bouton.ImageMasque, 3);
  EXPECT_EQ(bouton.Masque, QRect(0, 0, 10, 10));
  EXPECT_TRUE(bouton.AvecPolice);
  EXPECT_EQ(bouton.Police.Name(), "Arial");
  EXPECT_EQ(bouton.Police.Height(), -11);
  EXPECT_EQ(bouton.Police.Style(), TFontStyles{TFontStyle::fsBold});
  // The index writes red first, but a TColor holds red in its low byte, so the two ends swap. The
  // grey below reads the same either way; only this blue proves the swap.
  EXPECT_EQ(bouton.CouleurTexte(TypeEtatSkin::etSurvol), 0xFF0000);  // "#0000FF", blue
  EXPECT_EQ(bouton.CouleurTexte(TypeEtatSkin::etInactif), 0x808080);
  const TObjetSkin& bande = *skin.ChercherObjet(QStringLiteral("bande"));
  EXPECT_EQ(bande.Etirement, TypeEtirementSkin::esHorizontal);
  EXPECT_TRUE(bande.EtireHorizontalement() && !bande.EtireVerticalement());
  // The strip is 12 pixels wide for 3 glyphs, so each is 4 wide.
  EXPECT_EQ(bande.NombreGlyphes, 3);
  EXPECT_EQ(bande.Glyphes, QRect(0, 6, 12, 4));
  EXPECT_EQ(bande.ImageGlyphes, bande.Image);
  const TObjetSkin& caseSkin = *skin.ChercherObjet(QStringLiteral("case"));
  EXPECT_EQ(caseSkin.Etirement, TypeEtirementSkin::esAucun);
  EXPECT_EQ(caseSkin.Client, QRect(0, 0, 6, 6));  // by default the whole look
  EXPECT_EQ(caseSkin.Contenu, QRect(0, 0, 6, 6));
  EXPECT_FALSE(caseSkin.AvecPolice);
  const TObjetSkin& jauge = *skin.ChercherObjet(QStringLiteral("gauge"));
  const TPartieSkin* barre = jauge.Partie(QStringLiteral("BARRE"));
  ASSERT_NE(barre, nullptr);
  EXPECT_EQ(barre->Image, jauge.Image);  // a part's picture is its object's
  // A part's rectangle is counted from the corner of the picture, not from its object's look: the
  // bar starts at y = 6 of the picture.
  EXPECT_EQ(barre->Normal, QRect(0, 6, 4, 4));
  EXPECT_EQ(jauge.Partie(QStringLiteral("pouce")), nullptr);
}

TEST(SkinPack, LeSkinDuProgrammeALesObjetsDesControles) {
  TSkinPack skin;
  // Controls find their object by name, and loading does not require these names: the trial skin,
  // with seven objects, loads without at least six of the thirteen. A name lost from the program's
  // index would show only as a nil ObjetSkin, so it is caught here. EXPECT rather than ASSERT
  // reports each missing name in one run.
  skin.Charger(TSkinPack::DossierSkinCommun());
  for (const char* nom : {"button", "edit", "Calendar", "QSCalendar", "puce", "tab", "hscrollbar", "vscrollbar", "gauge",
                          "slider", "updown", "listbox", "panel"})
    EXPECT_NE(skin.ChercherObjet(QLatin1String(nom)), nullptr) << nom;
  EXPECT_NE(skin.ChercherObjet(QStringLiteral("hscrollbar"))->Partie(QStringLiteral("pouce")), nullptr);
  EXPECT_NE(skin.ChercherObjet(QStringLiteral("gauge"))->Partie(QStringLiteral("barre")), nullptr);
  EXPECT_FALSE(skin.ModeleFeuille(QStringLiteral("general")).isEmpty());
}

TEST(SkinPack, LIndexRelitCeQuIlEcrit) {
  // Read straight from the resource, since a TSkinPack does not give out its index.
  const QByteArray octets = LireFichier(DossierSkinEssai + QStringLiteral("/index.json"));
  ASSERT_FALSE(octets.isEmpty());
  const TIndexSkin index = TIndexSkin::Lire(octets, QStringLiteral("index.json"));
  const TIndexSkin relu = TIndexSkin::Lire(index.EnJson(), QStringLiteral("index.json"));
  EXPECT_TRUE(relu == index);
  // The second writing is compared with the first, not with the file, whose layout and omitted
  // defaults need not match what EnJson writes.
  EXPECT_EQ(relu.EnJson(), index.EnJson());
}

TEST(SkinPack, UnSkinIncorrectEchoueEnNommantFichierEtEntree) {
  // Its normal look fills the 4 x 4 picture "a.png" exactly, so a shift or growth by one pixel
  // leaves the picture.
  const QByteArray objetCorrect = R"({"nom": "button", "image": 0, "normal": [0, 0, 4, 4]})";
  // AObjets comes without brackets so that objects can be joined with a comma, as the duplicate
  // name case does; AImages and AFeuilles are whole JSON values.
  auto index = [](const QByteArray& AObjets, const QByteArray& AImages = R"(["a.png"])",
                  const QByteArray& AFeuilles = "{}") {
    return "{\"images\": " + AImages + ", \"objets\": [" + AObjets + "], \"feuilles\": " + AFeuilles + "}";
  };
  struct Cas {
    const char* Nom;
    QByteArray Index;
    std::vector<std::pair<QString, QByteArray>> Fichiers;
    QStringList Attendus;  // in the message
  };
  // The sizes are the smallest that break a rule on a 4 x 4 picture: normal [1, 0, 4, 4] ends at x
  // = 5, and the bar [0, 2, 4, 4], which takes its object's picture, ends at y = 6. Three glyphs
  // in a strip 2 wide would get less than a pixel each. The unknown key "survole" must be refused,
  // because taken as absent it would silently fall back to the normal look.
  const std::vector<Cas> cas = {
      {"pas du JSON", "{\"images\": [", {}, {"index.json", "illisible"}},
      {"image absente", index(objetCorrect, R"(["a.png", "absente.png"])"), {}, {"index.json", "images[1]", "absente.png"}},
      {"image illisible", index(objetCorrect, R"(["a.png", "texte.png"])"), {{"texte.png", "pas une image"}},
       {"images[1]", "texte.png", "illisible"}},
      {"nom de fichier avec dossier", index(objetCorrect, R"(["../a.png"])"), {}, {"images[0]", "sans dossier"}},
      {"rectangle hors de l'image", index(R"({"nom": "button", "image": 0, "normal": [1, 0, 4, 4]})"), {},
       {"button.normal", "hors de son image", "4 x 4"}},
      {"aspect d'une autre taille",
       index(R"({"nom": "button", "image": 0, "normal": [0, 0, 4, 4], "survol": [0, 0, 2, 2]})"), {},
       {"button.survol", "taille"}},
      {"aspect normal vide", index(R"({"nom": "button", "image": 0, "normal": [0, 0, 0, 4]})"), {},
       {"button.normal", "vide"}},
      {"client hors de l'aspect", index(R"({"nom": "button", "image": 0, "normal": [0, 0, 4, 4], "client": [1, 1, 4, 1]})"),
       {}, {"button.client"}},
      {"numéro d'image absent", index(R"({"nom": "button", "image": 3, "normal": [0, 0, 4, 4]})"), {},
       {"button.image", "numéro"}},
      {"clé inconnue", index(R"({"nom": "button", "image": 0, "normal": [0, 0, 4, 4], "survole": [0, 0, 4, 4]})"), {},
       {"button", "survole"}},
      {"étirement inconnu", index(R"({"nom": "button", "image": 0, "normal": [0, 0, 4, 4], "etirement": "oblique"})"), {},
       {"button.etirement", "oblique"}},
      {"entier décimal", index(R"({"nom": "button", "image": 0, "normal": [0, 0, 4.5, 4]})"), {}, {"button.normal"}},
      {"couleur mal écrite",
       index(R"({"nom": "button", "image": 0, "normal": [0, 0, 4, 4], "couleursTexte": {"normal": "rouge"}})"), {},
       {"button.couleursTexte.normal"}},
      {"nom en double", index(objetCorrect + "," + objetCorrect), {}, {"button", "déjà pris"}},
      {"partie hors de l'image",
       index(R"({"nom": "gauge", "image": 0, "normal": [0, 0, 4, 4], "parties": [{"nom": "barre", "normal": [0, 2, 4, 4]}]})"),
       {}, {"gauge.barre.normal", "hors de son image"}},
      {"glyphes plus nombreux que la bande",
       index(R"({"nom": "button", "image": 0, "normal": [0, 0, 4, 4], "glyphes": {"rect": [0, 0, 2, 2], "nombre": 3}})"),
       {}, {"button.glyphes.nombre"}},
      {"feuille absente", index(objetCorrect, R"(["a.png"])", R"({"general": "general.qss"})"), {}, {"general.qss"}},
      {"feuille qui dessine", index(objetCorrect, R"(["a.png"])", R"({"general": "general.qss"})"),
       {{"general.qss", "QPushButton { color: @CouleurFoncee@; border: 1px solid red; }"}},
       {"general.qss", "feuilles.general", "border", "QPushButton"}},
      {"teinte inconnue", index(objetCorrect, R"(["a.png"])", R"({"general": "general.qss"})"),
       {{"general.qss", "QLineEdit { color: @CouleurRouge@; }"}}, {"general.qss", "feuilles.general", "CouleurRouge"}},
  };
  // One pack goes through all the cases, so a failed load always has an earlier skin to damage.
  TSkinPack skin;
  skin.Charger(DossierSkinEssai);
  for (const Cas& c : cas) {
    const SkinEcrit ecrit(c.Index, {{QStringLiteral("a.png"), QSize(4, 4)}}, c.Fichiers);
    // Caught by hand rather than with EXPECT_THROW because the message itself is checked.
    try {
      skin.Charger(ecrit.Chemin());
      ADD_FAILURE() << c.Nom << ": loaded";
    } catch (const EChargementSkin& erreur) {
      for (const QString& attendu : c.Attendus)
        EXPECT_TRUE(erreur.Message().contains(attendu)) << c.Nom << ": " << erreur.Message().toStdString();
    }
    // Nothing half made: the skin is the one loaded before.
    EXPECT_EQ(skin.NombreObjets(), 7) << c.Nom;
    // Pictures are kept apart from the index, so both counts are needed to show that neither was
    // replaced alone.
    EXPECT_EQ(skin.Images().Nombre(), 10) << c.Nom;
  }
  // The same helper with nothing broken must load, which shows that the refusals above come from
  // what each case changes. Going from 7 objects to 1 also shows that a load replaces the skin and
  // does not add to it.
  const SkinEcrit correct(index(objetCorrect), {{QStringLiteral("a.png"), QSize(4, 4)}});
  skin.Charger(correct.Chemin());
  EXPECT_EQ(skin.NombreObjets(), 1);
  // A first load that fails must leave the pack empty, not partly filled.
  TSkinPack sansIndex;
  EXPECT_THROW(sansIndex.Charger(QStringLiteral(":/skin/ABSENT")), EChargementSkin);
  EXPECT_TRUE(sansIndex.EstVide());
}

TEST(SkinPack, FeuillesDeCouleursSeulement) {
  struct Cas {
    const char* Modele;
    bool Accepte;
  };
  // The selector decides what is allowed. One skinned class in a list is enough to refuse the
  // drawing property, and "*" or "#nom", which could match a skinned control, are held to colours
  // as well. Text without braces counts as bare declarations. Values are not judged: "x" passes as
  // a colour. Words inside a comment must not be taken for a property.
  const Cas cas[] = {
      {"QPushButton { color: @CouleurFoncee@; selection-color: #fff }", true},
      {"QAbstractItemView { alternate-background-color: red; gridline-color: blue; selection-background-color: x }",
       true},
      {"QLabel { background-color: @CouleurLight@; border: 1px solid black }", true},  // labels are left to sheets
      {"QDialog QToolTip { border: 1px }", true},
      {"/* no border: here */ QLineEdit { color: black }", true},
      {"QToolTip, QPushButton { background: red }", false},
      {"* { border: 0 }", false},
      {"#nom { padding: 2px }", false},
      {"QTabBar::tab:selected { background: white }", false},
      {"color: red", true},  // a widget's own declarations, colours only
      {"border: 1px", false},
      {"QLineEdit { color: red", false},
      {"QLineEdit color: red }", false},
  };
  for (const Cas& c : cas) {
    if (c.Accepte) {
      EXPECT_NO_THROW(VerifierModeleFeuille(QString::fromUtf8(c.Modele), QStringLiteral("f.qss"), QStringLiteral("e")))
          << c.Modele;
    } else {
      EXPECT_THROW(VerifierModeleFeuille(QString::fromUtf8(c.Modele), QStringLiteral("f.qss"), QStringLiteral("e")),
                   EChargementSkin)
          << c.Modele;
    }
  }
  TJeuxCouleurs jeu = JeuCouleursReference();
  // The two adjoining markers check that a match takes only its own pair of "@" and leaves the
  // next marker whole. Filling does not apply the property rules: "b" is kept as it is.
  EXPECT_EQ(RemplirModeleFeuille(QStringLiteral("a { color: @CouleurFoncee@; b: @CouleurLight@@CouleurSombre@ }"), jeu),
            QStringLiteral("a { color: #898c1c; b: #feffe5#63660a }"));
}

// Stands in for a skinned widget class, without a widget, and counts the calls of
// SurChangementSkin.
class ControleSansWidgetEssai : public TControleSkinPack {
 public:
  ControleSansWidgetEssai() : TControleSkinPack(TypeGenreControleSkinPack::gcsControle, QStringLiteral("case")) {}
  int Changements = 0;

 protected:
  void SurChangementSkin() override { ++Changements; }
};

TEST(SkinPack, UnControleDuPackTrouveSonObjetParSonNom) {
  // Declared before the control so that it is destroyed after it: the control keeps only a pointer
  // to the skin.
  TSkinPack skin;
  skin.Charger(DossierSkinEssai);
  ControleSansWidgetEssai controle;
  EXPECT_EQ(controle.ObjetSkin(), nullptr);  // no skin yet
  controle.SetSkinData(&skin);
  EXPECT_EQ(controle.Changements, 1);
  ASSERT_NE(controle.ObjetSkin(), nullptr);
  EXPECT_EQ(controle.ObjetSkin()->Nom, "case");
  // Filled in by the ObjetSkin calls above; setting the skin alone does not look the object up.
  EXPECT_EQ(controle.SkinIndex(), 4);
  controle.SetSkinData(&skin);  // the same: nothing
  EXPECT_EQ(controle.Changements, 1);
  controle.SetSkinDataName(QStringLiteral("absent"));
  // A new name must drop the number 4 found before, or ObjetSkin would go on giving "case".
  EXPECT_EQ(controle.SkinIndex(), -1);
  EXPECT_EQ(controle.ObjetSkin(), nullptr);
  controle.SetSkinDataName(QStringLiteral("puce"));
  EXPECT_EQ(controle.ObjetSkin()->Nom, "puce");
  controle.SetSkinData(nullptr);
  // Removing the skin drops the number of "puce" too, so it can't be used as an index into a skin
  // set later.
  EXPECT_EQ(controle.SkinIndex(), -1);
  EXPECT_EQ(controle.ObjetSkin(), nullptr);
}

}  // namespace
}  // namespace ks
