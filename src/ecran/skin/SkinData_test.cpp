/*
 * Checks the fonts, the built-in colour sets and the recolouring of TQSbsSkinData, mostly by
 * reading single pixels after a change of set. The fixture loads a test skin and picks three sets:
 * Olive, applied first as the set the pictures are drawn in, then Caramel and Menthe as targets.
 * Named images are mostly one-row bitmaps made of known tints, so the expected result is the same
 * tint in the target set.
 */
#include "ecran/skin/SkinData.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "core/application/StockageParThread.h"
#include "core/objects/Exception.h"
#include "ecran/skin/CacheImages.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "ecran/testing/BancEcran.h"
#include "impression/moteur/Graphiques.h"

namespace ks {
namespace {

// A bitmap of one row of colours.
std::unique_ptr<TBitmap> BitmapRangee(const std::vector<TColor>& ACouleurs) {
  // Colour number i lands at x = i in row 0, so Pixel(bitmap, i) reads it back.
  auto bitmap = std::make_unique<TBitmap>();
  bitmap->SetSize(int(ACouleurs.size()), 1);
  for (size_t i = 0; i < ACouleurs.size(); ++i) bitmap->Image().setPixelColor(int(i), 0, CouleurQt(ACouleurs[i]));
  return bitmap;
}

TColor Pixel(const TBitmap& ABitmap, int X, int Y = 0) { return test::CouleurPixel(ABitmap.Image(), X, Y); }

// The skin data of the test skin, and what its pictures hold.
class SkinDataEssai : public ::testing::Test {
 protected:
  SkinDataEssai() {
    Skin.Charger(QStringLiteral(":/skin/ESSAI"));
    Caramel = Jeu("Caramel");
    Menthe = Jeu("Menthe");
  }

  // An unknown name is reported as a test failure and gives an empty set, so the fixture can still
  // be built.
  static TJeuxCouleurs Jeu(const char* ANom) {
    for (const TJeuxCouleurs& jeu : JeuxCouleursIntegres())
      if (jeu.Nom == QLatin1String(ANom)) return jeu;
    ADD_FAILURE() << ANom;
    return {};
  }

  // The skin's pictures and the named images, as they are now.
  std::vector<QImage> Instantane() {
    // The skin's pictures come first, then the named images, each as a deep copy: a list taken
    // before a change can be compared as a whole with one taken after it.
    std::vector<QImage> images;
    for (int i = 0; i < Skin.Images().Nombre(); ++i) images.push_back(Skin.Image(i)->Image().copy());
    for (int i = 0; i < Skin.ImagesNommees().Nombre(); ++i) images.push_back(Skin.ImagesNommees().Image(i)->Image().copy());
    return images;
  }

  // The name must exist in the skin: indexOf gives -1 for an unknown one, which is no valid
  // picture index.
  TBitmap& ImageSkin(const char* ANom) { return *Skin.Image(int(Skin.NomsImages().indexOf(QLatin1String(ANom)))); }

  TQSbsSkinData Skin;
  const TJeuxCouleurs Olive = JeuCouleursReference();
  TJeuxCouleurs Caramel, Menthe;
};

TEST(SkinData, PolicesDesSlots) {
  TQSbsSkinData skin;
  struct Cas {
    int Slot;
    bool Gras;
    TColor Couleur;
  };
  // Slot 6 is compared with the colour of a default TFont and not with a fixed one, since that is
  // where the constructor takes it from.
  const Cas cas[] = {{0, false, clBlack}, {1, false, clBlack}, {2, false, clBlack}, {3, true, clWhite},
                     {4, false, clBlack}, {5, true, clBlack},  {6, true, TFont().Color()}};
  for (const Cas& c : cas) {
    const TFont* police = skin.GetPolice(c.Slot);
    ASSERT_NE(police, nullptr);
    EXPECT_EQ(police->Name(), "Arial") << c.Slot;
    EXPECT_EQ(police->Size(), 8) << c.Slot;
    EXPECT_EQ(police->Style().Contient(TFontStyle::fsBold), c.Gras) << c.Slot;
    EXPECT_EQ(police->Color(), c.Couleur) << c.Slot;
  }
  // Asking twice gives the same object, so a change made to a slot's font is seen by the next
  // caller.
  EXPECT_EQ(skin.GetPolice(3), skin.GetPolice(3));
  TFont* nouvelle = skin.GetPolice(9);  // a slot without font gets one
  ASSERT_NE(nouvelle, nullptr);
  // A font made on demand is a default TFont, not the Arial 8 of the first seven slots.
  EXPECT_EQ(*nouvelle, TFont());
  EXPECT_THROW(skin.GetPolice(-1), ERangeError);
  EXPECT_TRUE(skin.SkinJeuxCouleurs().EstVide());
  EXPECT_TRUE(skin.JeuCouleursInitial().EstVide());
  EXPECT_EQ(skin.ImagesSauvegardees(), nullptr);
}

TEST(SkinData, JeuxIntegres) {
  const std::vector<TJeuxCouleurs> jeux = JeuxCouleursIntegres();
  ASSERT_EQ(jeux.size(), 22u);
  EXPECT_EQ(jeux[0].Nom, "Souris");
  EXPECT_EQ(jeux[1].Nom, "Dauphin");
  EXPECT_EQ(jeux[6].Nom, "Givré");
  EXPECT_EQ(jeux[21].Nom, "Azur");
  EXPECT_EQ(jeux[21].CouleurSombre, 0xD46300);
  // The reference set sits at index 3 of the built-in sets; the checks of GetCouleur below use
  // that entry.
  EXPECT_EQ(jeux[3], JeuCouleursReference());
  EXPECT_EQ(JeuCouleursSouris().CouleurMoyen1, 0xB3B3B3);
  const TJeuxCouleurs& olive = jeux[3];
  EXPECT_EQ(olive.GetCouleur(TypeEnumFlagCouleurs::fcLight), 0xE5FFFE);
  EXPECT_EQ(olive.GetCouleur(TypeEnumFlagCouleurs::fcLegere), 0xD9FFFE);
  EXPECT_EQ(olive.GetCouleur(TypeEnumFlagCouleurs::fcClaire), 0x8DD9D6);
  EXPECT_EQ(olive.GetCouleur(TypeEnumFlagCouleurs::fcMoyen1), 0x66CCC9);
  EXPECT_EQ(olive.GetCouleur(TypeEnumFlagCouleurs::fcMoyen2), 0x3EB3AF);
  EXPECT_EQ(olive.GetCouleur(TypeEnumFlagCouleurs::fcFoncee), 0x1C8C89);
  EXPECT_EQ(olive.GetCouleur(TypeEnumFlagCouleurs::fcSombre), 0x0A6663);
  TJeuxCouleurs vide;
  vide.CouleurLegere2 = 0x123456;  // neither the second light tint nor the name counts
  vide.Nom = QStringLiteral("x");
  EXPECT_TRUE(vide.EstVide());
  // One mapped tint other than zero is enough for a set to count as filled.
  vide.CouleurSombre = 1;
  EXPECT_FALSE(vide.EstVide());
}

TEST_F(SkinDataEssai, LePremierJeuNeChangeAucunPixel) {
  // Taken before any set is applied, so the comparison covers the pixels as they were loaded.
  const std::vector<QImage> avant = Instantane();
  Skin.SetSkinJeuxCouleurs(Olive);
  EXPECT_EQ(Instantane(), avant);
  EXPECT_EQ(Skin.SkinJeuxCouleurs(), Olive);
  EXPECT_EQ(Skin.JeuCouleursInitial(), Olive);
  ASSERT_NE(Skin.ImagesSauvegardees(), nullptr);
  EXPECT_EQ(Skin.ImagesSauvegardees()->Nombre(), Skin.Images().Nombre());
}

TEST_F(SkinDataEssai, UnAutreJeuRecoloreDepuisLesCopiesSansDerive) {
  Skin.SetSkinJeuxCouleurs(Olive);
  const std::vector<QImage> olive = Instantane();
  Skin.SetSkinJeuxCouleurs(Caramel);
  const std::vector<QImage> caramel = Instantane();
  EXPECT_NE(caramel, olive);
  EXPECT_EQ(Skin.SkinJeuxCouleurs(), Caramel);
  EXPECT_EQ(Skin.JeuCouleursInitial(), Olive);
  // The button's looks: border Sombre, middle Claire (normal), Moyen1 (hot).
  const TBitmap& bouton = ImageSkin("button");
  EXPECT_EQ(Pixel(bouton, 1, 1), Caramel.CouleurSombre);
  EXPECT_EQ(Pixel(bouton, 4, 4), Caramel.CouleurClaire);
  EXPECT_EQ(Pixel(bouton, 14, 4), Caramel.CouleurMoyen1);
  // Magenta is the transparent colour and not one of the tints, so it must come through unchanged.
  EXPECT_EQ(Pixel(bouton, 0, 0), clFuchsia);
  EXPECT_EQ(Pixel(bouton, 34, 4), 0xC0C0C0);  // the grey disabled look stays
  // Applying the same set again, or after another, gives the same pixels.
  Skin.SetSkinJeuxCouleurs(Caramel);
  EXPECT_EQ(Instantane(), caramel);
  Skin.SetSkinJeuxCouleurs(Menthe);
  EXPECT_EQ(Pixel(bouton, 4, 4), Menthe.CouleurClaire);
  Skin.SetSkinJeuxCouleurs(Caramel);
  EXPECT_EQ(Instantane(), caramel);
  // The reference set again: its tints come back.
  Skin.SetSkinJeuxCouleurs(Olive);
  EXPECT_EQ(Pixel(bouton, 1, 1), Olive.CouleurSombre);
  EXPECT_EQ(Pixel(bouton, 4, 4), Olive.CouleurClaire);
}

TEST_F(SkinDataEssai, UnJeuQuiNeDiffereQueParLaSecondeTeinteLegereRestaure) {
  // Pixel 0 holds the tint that is never mapped, pixel 1 one that is.
  auto legere2 = BitmapRangee({Olive.CouleurLegere2, Olive.CouleurClaire});
  Skin.AjouterImageNommee(std::move(legere2), QStringLiteral("Legere2"), nullptr, false);
  Skin.SetSkinJeuxCouleurs(Olive);
  Skin.SetSkinJeuxCouleurs(Caramel);
  // Differs from Olive by CouleurLegere2 alone, so the seven mapped pairs change nothing. Without
  // the restoring step the pictures would keep the tints of Caramel.
  TJeuxCouleurs oliveBis = Olive;
  oliveBis.CouleurLegere2 = 0x123456;
  Skin.SetSkinJeuxCouleurs(oliveBis);
  const TBitmap& image = *Skin.GetImageParNom(QStringLiteral("Legere2"));
  EXPECT_EQ(Pixel(image, 1), Olive.CouleurClaire);  // restored from the copy, not from Caramel
  EXPECT_NE(Pixel(image, 0), 0x123456);             // that tint is never mapped
  EXPECT_EQ(Pixel(ImageSkin("button"), 4, 4), Olive.CouleurClaire);
  EXPECT_EQ(Skin.SkinJeuxCouleurs(), oliveBis);
}

TEST_F(SkinDataEssai, LesMasquesDuSkinNeSontPasRecolores) {
  // The same picture registered as a named image is recoloured.
  auto copieMasque = std::make_unique<TBitmap>();
  // A separate bitmap with the same pixels and the same name: what protects a mask is being in the
  // skin's own list, not its name alone.
  copieMasque->Assign(ImageSkin("Fond_Mask"));
  Skin.AjouterImageNommee(std::move(copieMasque), QStringLiteral("Fond_Mask"), nullptr, false);
  Skin.SetSkinJeuxCouleurs(Olive);
  Skin.SetSkinJeuxCouleurs(Caramel);
  EXPECT_EQ(Pixel(ImageSkin("Fond_Mask"), 1, 1), Olive.CouleurClaire);  // "mask" in any case
  EXPECT_EQ(Pixel(ImageSkin("CI_decor"), 1, 1), Olive.CouleurMoyen1);   // "CI_"
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("fond_mask")), 1, 1), Caramel.CouleurClaire);
}

TEST_F(SkinDataEssai, ImagesNommees) {
  Skin.AjouterImageNommee(BitmapRangee({Olive.CouleurFoncee}), QStringLiteral("Image"), nullptr, false);
  // The same name in capitals is accepted as a second entry, but a search by name stops at the
  // first.
  Skin.AjouterImageNommee(BitmapRangee({Olive.CouleurSombre}), QStringLiteral("IMAGE"), nullptr, false);
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("image")), 0), Olive.CouleurFoncee);  // the first one
  EXPECT_EQ(Skin.GetImageParNom(QStringLiteral("absente")), nullptr);
  EXPECT_TRUE(Skin.GetImageParNom(QStringLiteral("Image"))->Transparent());
  EXPECT_EQ(Skin.GetImageParNom(QStringLiteral("Image"))->TransparentColor(), clFuchsia);
  // Before any set there is nothing to recolour to: kept as given.
  Skin.AjouterImageNommee(BitmapRangee({Olive.CouleurFoncee}), QStringLiteral("Avant"), nullptr, true);
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("Avant")), 0), Olive.CouleurFoncee);

  Skin.SetSkinJeuxCouleurs(Olive);
  // Registered after the first set: its copy is kept as given; the next set
  // restores it, then recolours it.
  Skin.AjouterImageNommee(BitmapRangee({Olive.CouleurMoyen2}), QStringLiteral("Tardive"), nullptr, false);
  Skin.SetSkinJeuxCouleurs(Caramel);
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("Tardive")), 0), Caramel.CouleurMoyen2);
  // Recoloured at once from the reference set, or from the set given.
  Skin.AjouterImageNommee(BitmapRangee({Olive.CouleurLight}), QStringLiteral("Changee"), nullptr, true);
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("Changee")), 0), Caramel.CouleurLight);
  // The source is given, so CouleurFoncee of Menthe is matched with that of Caramel, the current
  // set. Without it the tints would be looked up in "Olive".
  Skin.AjouterImageNommee(BitmapRangee({Menthe.CouleurFoncee}), QStringLiteral("DeMenthe"), &Menthe, true);
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("DeMenthe")), 0), Caramel.CouleurFoncee);
  Skin.SetSkinJeuxCouleurs(Menthe);
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("Tardive")), 0), Menthe.CouleurMoyen2);
  // "Changee" was recoloured to Caramel when it was added, but its copy still holds the "Olive"
  // tint; that copy is what leads to the tint of Menthe here.
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("Changee")), 0), Menthe.CouleurLight);
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("image")), 0), Menthe.CouleurFoncee);
}

TEST_F(SkinDataEssai, ImagesNommeesRelues) {
  // "Essai" is a bitmap of the tests' resources.
  const std::unique_ptr<TGraphic> ressource = CreerGraphiqueDepuisRessource(TBitmap::Class(), QStringLiteral("Essai"));
  Skin.AjouterImageNommee(BitmapRangee({Olive.CouleurFoncee}), QStringLiteral("Essai"), nullptr, false);
  Skin.SetSkinJeuxCouleurs(Olive);
  Skin.RechargerImagesNommees();
  const TBitmap& relue = *Skin.GetImageParNom(QStringLiteral("Essai"));
  EXPECT_EQ(relue.Image().size(), ressource->Image().size());
  EXPECT_TRUE(relue.Transparent());
  EXPECT_EQ(relue.TransparentColor(), clFuchsia);
  // Its copy took the fresh picture too: the next set starts from it.
  Skin.SetSkinJeuxCouleurs(Caramel);
  // Restoring from a copy left as it was would bring back the 1 by 1 picture.
  EXPECT_EQ(Skin.GetImageParNom(QStringLiteral("Essai"))->Image().size(), ressource->Image().size());
}

TEST_F(SkinDataEssai, UnJeuAuSombreGrisRecoloreLesGris) {
  // Pixel 0 is a pure grey and pixel 1 a mapped tint, to tell the handling of greys from the
  // ordinary mapping.
  Skin.AjouterImageNommee(BitmapRangee({0x808080, Olive.CouleurClaire}), QStringLiteral("Gris"), nullptr, false);
  Skin.SetSkinJeuxCouleurs(Olive);
  Skin.SetSkinJeuxCouleurs(Caramel);
  // The darkest tint of Caramel is not a grey, so greys are left alone.
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("Gris")), 0), 0x808080);
  Skin.SetSkinJeuxCouleurs(JeuCouleursSouris());  // its darkest tint is a grey
  // What matters is that the grey has moved; the exact new shade is not fixed here.
  EXPECT_NE(Pixel(*Skin.GetImageParNom(QStringLiteral("Gris")), 0), 0x808080);
  EXPECT_EQ(Pixel(*Skin.GetImageParNom(QStringLiteral("Gris")), 1), JeuCouleursSouris().CouleurClaire);
}

TEST_F(SkinDataEssai, CeQueLesRecolorationsAcceptent) {
  Skin.SetSkinJeuxCouleurs(Olive);
  // A list of bitmaps, stopped at the first failure (an empty bitmap).
  auto premiere = BitmapRangee({Olive.CouleurClaire});
  // The order of the three matters: the empty bitmap in the middle fails, so the first is already
  // in the tint of Caramel and the last still in that of Olive.
  auto vide = std::make_unique<TBitmap>();
  auto derniere = BitmapRangee({Olive.CouleurClaire});
  // Does not own its items, which stay with the unique_ptr variables above.
  TListeObjets liste(false);
  liste.Ajouter(premiere.get());
  liste.Ajouter(vide.get());
  liste.Ajouter(derniere.get());
  EXPECT_FALSE(Skin.ChangerCouleursImages(&liste, Olive, false, &Caramel));
  EXPECT_EQ(Pixel(*premiere, 0), Caramel.CouleurClaire);
  EXPECT_EQ(Pixel(*derniere, 0), Olive.CouleurClaire);
  // A list of lists: each one.
  auto dansListe = BitmapRangee({Olive.CouleurSombre});
  TListeObjets bitmaps(false);
  bitmaps.Ajouter(dansListe.get());
  TListeImagesNommees nommees;
  nommees.Ajouter(QStringLiteral("n"), BitmapRangee({Olive.CouleurLight}));
  // The first item is itself a list, which makes ChangerCouleursImages go through the items one by
  // one, whichever of the two list classes they are.
  TListeObjets listes(false);
  listes.Ajouter(&bitmaps);
  listes.Ajouter(&nommees);
  EXPECT_TRUE(Skin.ChangerCouleursImages(&listes, Olive, false, &Caramel));
  EXPECT_EQ(Pixel(*dansListe, 0), Caramel.CouleurSombre);
  EXPECT_EQ(Pixel(*nommees.Image(0), 0), Caramel.CouleurLight);
  // Without target: the current set; anything else than pictures refused.
  auto seule = BitmapRangee({Olive.CouleurFoncee});
  Skin.SetSkinJeuxCouleurs(Menthe);
  EXPECT_TRUE(Skin.ChangerCouleursImages(seule.get(), Olive, false));
  EXPECT_EQ(Pixel(*seule, 0), Menthe.CouleurFoncee);
  // A TObject that is neither a list nor a bitmap.
  TPoint2D autre;
  EXPECT_FALSE(Skin.ChangerCouleursImages(&autre, Olive, false));

  // One pair: only that colour (greys stay even to a grey target).
  auto paire = BitmapRangee({0x3366CC, 0x808080, 0x3366CD});
  EXPECT_TRUE(Skin.ChangerCouleurImage(paire.get(), 0x3366CC, true, 0x808080));
  EXPECT_EQ(Pixel(*paire, 0), 0x808080);
  EXPECT_EQ(Pixel(*paire, 2), 0x3366CD);
  TListeObjets videListe(false);
  // An empty list has nothing that can fail, so the answer is True.
  EXPECT_TRUE(Skin.ChangerCouleurImage(&videListe, 0x3366CC, false, 0x808080));
  // The source is CouleurLight of Caramel, because the list of lists above already moved this
  // picture there from Olive.
  EXPECT_TRUE(Skin.ChangerCouleurImage(&nommees, Caramel.CouleurLight, true, 0x112233));
  EXPECT_EQ(Pixel(*nommees.Image(0), 0), 0x112233);
  EXPECT_FALSE(Skin.ChangerCouleurImage(&autre, 0x3366CC, false, 0x808080));
  // An empty bitmap passed directly fails just as it does inside a list.
  EXPECT_FALSE(Skin.ChangerCouleurImage(vide.get(), 0x3366CC, false, 0x808080));
}

TEST_F(SkinDataEssai, FeuilleRempliesDuJeuCourant) {
  Skin.SetSkinJeuxCouleurs(Olive);
  Skin.SetSkinJeuxCouleurs(Caramel);
  const QString feuille = Skin.FeuilleStyle(QStringLiteral("general"));
  // The sheet holds the tint in the "#rrggbb" form of QColor::name, and it must be that of
  // Caramel, the last set applied.
  EXPECT_TRUE(feuille.contains(QStringLiteral("QPushButton { color: ") + CouleurQt(Caramel.CouleurSombre).name()))
      << feuille.toStdString();
  // Not one "@" may remain once the template has been filled.
  EXPECT_FALSE(feuille.contains(u'@'));
  EXPECT_TRUE(Skin.FeuilleStyle(QStringLiteral("absente")).isEmpty());
}

}  // namespace
}  // namespace ks
