/*
 * Tests the image cache and the reading of resources by comparing picture sizes, a few chosen
 * pixels and the addresses of the pictures answered. The fixture's tests work on a cache of their
 * own, while the last test goes through the one registered in the extension dictionary. An equal
 * address means the cached picture was served again; a lent address is good only until that
 * picture leaves the cache. The colour-blind switch and the resource module are program-wide, so
 * the tests that change them put them back through a local object's destructor.
 */
#include "ecran/skin/CacheImages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/application/DictionnaireExtensions.h"
#include "core/system/ModulesRessources.h"
#include "core/testing/FichiersTest.h"
#include "core/translation/Traduction.h"
#include "ecran/testing/BancEcran.h"

namespace ks {
namespace {

const QString cSuiteCacheImages = QStringLiteral("CacheImages");

// The tests' resources (testing/ressources): CocheVerte.png 12 x 12 green
// with a transparent top-left pixel, its colour-blind variant blue,
// CocheGrise.png grey, Drapeau.png white in common, blue for fr-FR and red
// for en-GB, Essai.bmp 5 x 3 yellow, Essai.ico 16 x 16, Essai.jpg 8 x 8.
class CacheImagesEssai : public ::testing::Test {
 protected:
  // Built anew for each test and separate from the registered cache, so the counts of pictures
  // start at zero and emptying it disturbs nothing else.
  Ptr<TGestionCacheImages> Cache = Nouveau<TGestionCacheImages>();
};

// The middle pixel by integer division: (6, 6) for a 12 x 12 picture, (2, 1) for a 5 x 3 one. It
// is enough to tell which resource was read, as the test pictures differ by their colour there.
QColor CouleurCentre(const TGraphic& AImage) { return AImage.Image().pixelColor(AImage.Width() / 2, AImage.Height() / 2); }

TEST_F(CacheImagesEssai, CleDUneImage) {
  QString cle;
  Cache->FabriquerCle(QStringLiteral("CocheVerte"), nullptr, cle);
  EXPECT_EQ(cle, QStringLiteral("TQSPngImage-#CocheVerte"));
  // The class name is part of the key, so pictures of one name and two classes never share an
  // entry.
  Cache->FabriquerCle(QStringLiteral("Essai"), &TBitmap::Class(), cle);
  EXPECT_EQ(cle, QStringLiteral("TBitmap-#Essai"));
}

TEST_F(CacheImagesEssai, ChaqueClasseLueDeSesRessources) {
  struct Cas {
    const TGraphicClass* Classe;
    const char* Nom;
    QSize Taille;
    // An invalid colour means the centre is not checked, as for the JPEG, whose lossy compression
    // does not promise an exact colour.
    QColor Centre;
  };
  const Cas cas[] = {{&TQSPngImage::Class(), "CocheVerte", QSize(12, 12), QColor(0, 128, 0)},
                     {&TBitmap::Class(), "Essai", QSize(5, 3), QColor(255, 255, 0)},
                     {&TIcon::Class(), "Essai", QSize(16, 16), QColor(0, 255, 255)},
                     {&TJPEGImage::Class(), "Essai", QSize(8, 8), QColor()}};
  for (const Cas& c : cas) {
    const std::unique_ptr<TGraphic> image = CreerGraphiqueDepuisRessource(*c.Classe, QString::fromLatin1(c.Nom));
    // Stops the test here, since the lines below dereference the picture.
    ASSERT_NE(image, nullptr) << c.Nom;
    EXPECT_EQ(image->ClassType().ClassName(), c.Classe->ClassName());
    EXPECT_EQ(image->Image().size(), c.Taille) << c.Nom;
    if (c.Centre.isValid()) {
      EXPECT_EQ(CouleurCentre(*image), c.Centre) << c.Nom;
    }
  }
  const std::unique_ptr<TGraphic> coche = CreerGraphiqueDepuisRessource(TQSPngImage::Class(), QStringLiteral("CocheVerte"));
  // The transparency must survive the reading; the writing treatment's test relies on this same
  // corner.
  EXPECT_EQ(coche->Image().pixelColor(0, 0).alpha(), 0);
  // The current language's picture before the common one.
  EXPECT_EQ(CouleurCentre(*CreerGraphiqueDepuisRessource(TQSPngImage::Class(), QStringLiteral("Drapeau"))),
            QColor(0, 0, 255));
}

TEST_F(CacheImagesEssai, ImageAbsenteVierge2x2EtGardee) {
  for (const TGraphicClass* classe : {&TQSPngImage::Class(), &TBitmap::Class(), &TIcon::Class(), &TJPEGImage::Class()}) {
    // The class chooses the extension looked for. "CocheGrise" exists as a PNG only, so
    // TQSPngImage gets its 12 x 12 picture while the three other classes fall back to the blank 2
    // x 2 one.
    const std::unique_ptr<TGraphic> image = CreerGraphiqueDepuisRessource(*classe, QStringLiteral("Absente"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Image().size(), QSize(2, 2)) << classe->ClassNameAscii();
    // A picture of the wrong format is missing too.
    EXPECT_EQ(CreerGraphiqueDepuisRessource(*classe, QStringLiteral("CocheGrise"))->Image().size(),
              classe == &TQSPngImage::Class() ? QSize(12, 12) : QSize(2, 2));
  }
  // The blank picture is cached like a real one: the second request answers the same address
  // instead of searching the resources again.
  const TReferenceGraphique absente = Cache->GetGraphique(nullptr, QStringLiteral("Absente"), false);
  EXPECT_EQ(absente->Image().size(), QSize(2, 2));
  EXPECT_EQ(Cache->GetGraphique(nullptr, QStringLiteral("Absente"), false).get(), absente.get());
}

TEST_F(CacheImagesEssai, MemeImageDeuxFoisUneCopieDistincte) {
  const TReferenceGraphique premiere = Cache->GetGraphique(&TQSPngImage::Class(), QStringLiteral("CocheVerte"), false);
  ASSERT_TRUE(premiere);
  EXPECT_FALSE(premiere.EstCopie());
  // A nil class and TQSPngImage make the same key, hence the same picture.
  EXPECT_EQ(Cache->GetGraphique(nullptr, QStringLiteral("CocheVerte"), false).get(), premiere.get());
  TReferenceGraphique copie = Cache->GetGraphique(nullptr, QStringLiteral("CocheVerte"), true);
  ASSERT_TRUE(copie.EstCopie());
  EXPECT_NE(copie.get(), premiere.get());
  // The copy has the same pixels at another address, and keeps the class of the cached picture.
  EXPECT_EQ(copie->Image(), premiere->Image());
  EXPECT_EQ(copie->ClassType().ClassName(), QStringLiteral("TQSPngImage"));
  // Another class is another picture.
  EXPECT_NE(Cache->GetGraphique(&TBitmap::Class(), QStringLiteral("CocheVerte"), false).get(), premiere.get());
  // The two entries are the PNG and the TBitmap of the same name, the latter blank as there is no
  // such bitmap. The copy is not counted.
  EXPECT_EQ(Cache->NombreImages(), 2);
  // Liberer moves the ownership out and clears the reference's bare pointer, so the reference
  // tests false afterwards and cannot reach a picture it no longer owns.
  const std::unique_ptr<TGraphic> gardee = copie.Liberer();
  EXPECT_NE(gardee, nullptr);
  EXPECT_FALSE(copie);
}

TEST_F(CacheImagesEssai, TextesDeRemplacementDesImagesDuCache) {
  const TReferenceGraphique grise = Cache->GetGraphique(nullptr, QStringLiteral("CocheGrise"), false);
  // Replacement texts are found by the picture's address, so a copy has none even though it comes
  // from the key of a picture that has one.
  const TReferenceGraphique copie = Cache->GetGraphique(nullptr, QStringLiteral("CocheGrise"), true);
  const TReferenceGraphique verte = Cache->GetGraphique(nullptr, QStringLiteral("CocheVerte"), false);
  const TReferenceGraphique drapeau = Cache->GetGraphique(nullptr, QStringLiteral("Drapeau"), false);
  struct Cas {
    const TGraphic* Image;
    const char* Texte;
  };
  for (const Cas& c : {Cas{grise.get(), "(X)"}, Cas{copie.get(), ""}, Cas{verte.get(), "X"}, Cas{drapeau.get(), ""},
                       Cas{nullptr, ""}}) {
    // Starts with an old value to show that the call clears the text when there is none to give,
    // for a nil picture too.
    QString texte = QStringLiteral("ancien");
    Cache->GetTexteRemplacement(c.Image, texte);
    EXPECT_EQ(texte, QString::fromUtf8(c.Texte));
  }
  // A text given for a picture counts from its next loading.
  Cache->AjouterTexteRemplacement(QStringLiteral("[FR]"), QStringLiteral("Drapeau"), nullptr);
  // Frees the cached pictures: grise, verte and drapeau must not be read past this line. Only
  // copie, which owns its picture, stays valid.
  Cache->Vider();
  QString texte;
  Cache->GetTexteRemplacement(Cache->GetGraphique(nullptr, QStringLiteral("Drapeau"), false).get(), texte);
  EXPECT_EQ(texte, QStringLiteral("[FR]"));
}

TEST_F(CacheImagesEssai, TraitementEcritureSurUneImage) {
  // Registered under its key in another case; the first one registered stays.
  Cache->AjouterTraitement(QStringLiteral("tqspngimage-#pastille"),
                           std::make_unique<TTraitementImageEcriture>(TQSPngImage::Class(), QStringLiteral("CocheVerte"),
                                                                      QStringLiteral("A"), QStringLiteral("Arial"), 8,
                                                                      clWhite, TFontStyles{TFontStyle::fsBold}));
  // The same key in another case. Were this second treatment to win, the pixel checked at (11, 0)
  // would be grey instead of green.
  Cache->AjouterTraitement(QStringLiteral("TQSPngImage-#Pastille"),
                           std::make_unique<TTraitementImageEcriture>(TQSPngImage::Class(), QStringLiteral("CocheGrise"),
                                                                      QStringLiteral("B"), QStringLiteral("Arial"), 8,
                                                                      clWhite, TFontStyles{}));
  Cache->AjouterTraitement(QStringLiteral("TBitmap-#Pastille"),
                           std::make_unique<TTraitementImageEcriture>(TBitmap::Class(), QStringLiteral("Essai"),
                                                                      QStringLiteral("C"), QStringLiteral("Arial"), 6,
                                                                      clBlack, TFontStyles{}));
  // The 12 x 12 size shows that the treatment made the picture: a name with neither treatment nor
  // resource would give a blank 2 x 2 one.
  const TReferenceGraphique pastille = Cache->GetGraphique(nullptr, QStringLiteral("Pastille"), false);
  ASSERT_EQ(pastille->Image().size(), QSize(12, 12));
  // Drawn on fuchsia then made transparent there: the corner the PNG left
  // transparent is transparent again; the green is kept where no letter is.
  EXPECT_EQ(pastille->Image().pixelColor(0, 0).alpha(), 0);
  // The top right corner, which the centred letter does not reach.
  EXPECT_EQ(pastille->Image().pixelColor(11, 0), QColor(0, 128, 0));
  const TReferenceGraphique bitmap = Cache->GetGraphique(&TBitmap::Class(), QStringLiteral("Pastille"), false);
  EXPECT_EQ(bitmap->Image().size(), QSize(5, 3));
  // The sheet is for looking at, enlarged 4 times for the PNG and 8 times for the bitmap; the test
  // only checks that saving it answers a name.
  test::TPlancheContact planche(QStringLiteral("Traitements"), 4);
  planche.Ajouter(QStringLiteral("CocheVerte + A"), pastille->Image().scaled(48, 48));
  planche.Ajouter(QStringLiteral("Essai.bmp + C"), bitmap->Image().scaled(40, 24));
  EXPECT_FALSE(planche.Enregistrer(cSuiteCacheImages).isEmpty());
}

TEST_F(CacheImagesEssai, VarianteDaltonien) {
  // Turns the switch off however the test ends, or the tests that follow would read the blue
  // variant. The key stays registered, which changes no reading while the switch is off.
  struct TRetablir {
    ~TRetablir() { TVariantesDaltonien::DefinirModeDaltonien(false); }
  } retablir;
  InscrireVarianteDaltonien(nullptr, QStringLiteral("CocheVerte"));
  // The bare address may outlive the temporary reference because the picture is lent, not copied.
  const TGraphic* verte = Cache->GetGraphique(nullptr, QStringLiteral("CocheVerte"), false).get();
  const TGraphic* grise = Cache->GetGraphique(nullptr, QStringLiteral("CocheGrise"), false).get();
  EXPECT_EQ(CouleurCentre(*verte), QColor(0, 128, 0));
  TVariantesDaltonien::DefinirModeDaltonien(true);
  // The switch acts at reading time: this call goes past the cache and reads "DaltonienCocheVerte"
  // at once.
  EXPECT_EQ(CouleurCentre(*CreerGraphiqueDepuisRessource(TQSPngImage::Class(), QStringLiteral("CocheVerte"))),
            QColor(0, 0, 255));
  // The cache keeps the picture it has until its variants are taken out.
  EXPECT_EQ(Cache->GetGraphique(nullptr, QStringLiteral("CocheVerte"), false).get(), verte);
  // Frees the green picture, so verte dangles from here on. CocheGrise has no registered variant
  // and keeps its place and address.
  Cache->RetirerVariantesDaltonien();
  EXPECT_EQ(Cache->NombreImages(), 1);
  EXPECT_EQ(Cache->GetGraphique(nullptr, QStringLiteral("CocheGrise"), false).get(), grise);
  const TReferenceGraphique variante = Cache->GetGraphique(nullptr, QStringLiteral("CocheVerte"), false);
  EXPECT_EQ(CouleurCentre(*variante), QColor(0, 0, 255));
  // Its replacement text stays with the new picture.
  QString texte;
  // The text is kept by key and not by picture, which is why it is found again for the one just
  // read.
  Cache->GetTexteRemplacement(variante.get(), texte);
  EXPECT_EQ(texte, QStringLiteral("X"));
}

TEST_F(CacheImagesEssai, UnChangementDeLangueRechargeLesImagesDeLaNouvelleLangue) {
  const TGraphic* avant = Cache->GetGraphique(nullptr, QStringLiteral("Drapeau"), false).get();
  EXPECT_EQ(CouleurCentre(*avant), QColor(0, 0, 255));  // fr-FR
  QTemporaryDir dossier;
  // The module only has to name its locale: with "en-GB" the cache reads from that language's
  // folder of resources.
  const QString module = dossier.filePath(QStringLiteral("anglais.chaines"));
  test::EcrireFichier(module,
                      "<chaines><chaine cle=\"ChangementDeLangue_RS_LocaleModuleDeRessources\">en-GB</chaine></chaines>");
  // Declared after dossier, so it is destroyed first: the module is detached and freed before the
  // temporary folder that holds its file is removed.
  struct TRetablir {
    ~TRetablir() {
      TSingletonDictionnaireTraductions::Finaliser();
      if (const THandleModule attache = DefinirModuleRessources(HInstance(), 0)) LibererModule(attache);
    }
  } retablir;
  ASSERT_NE(TSingletonDictionnaireTraductions::GetDictionnaire(), nullptr);
  ASSERT_TRUE(TChangementDeLangue::ChargerModuleDeRessources(module));
  // The cache was emptied by the language change itself, through its registered party. The picture
  // behind avant is gone.
  EXPECT_EQ(Cache->NombreImages(), 0);
  // Only the colours are compared, not the addresses: the new picture may well be allocated where
  // the freed one was.
  const TGraphic* apres = Cache->GetGraphique(nullptr, QStringLiteral("Drapeau"), false).get();
  EXPECT_EQ(CouleurCentre(*apres), QColor(255, 0, 0));  // en-GB
}

TEST(CacheImagesRecense, ObtenirImageCacheParLeDictionnaire) {
  const TReferenceGraphique png = ObtenirImageCache(QStringLiteral("CocheVerte"));
  EXPECT_EQ(ObtenirImageCache(QStringLiteral("CocheVerte"), &TQSPngImage::Class()).get(), png.get());
  EXPECT_EQ(ObtenirImageCache(QStringLiteral("Essai"), &TBitmap::Class())->Image().size(), QSize(5, 3));
  EXPECT_TRUE(ObtenirImageCache(QStringLiteral("CocheVerte"), nullptr, true).EstCopie());
  // Without a registered cache, the dictionary's error.
  Ptr<IGestionCacheImages> cache = TSingletonDictionnaireExtensions::GetParTypeInfo<IGestionCacheImages>();
  TSingletonDictionnaireExtensions::SupprimerExtension(IGestionCacheImages::IID);
  // An EXPECT and not an ASSERT: the test must go on to the next line, or the program would be
  // left without a registered cache.
  EXPECT_THROW(ObtenirImageCache(QStringLiteral("CocheVerte")), Exception);
  TSingletonDictionnaireExtensions::AjouterExtension(IGestionCacheImages::IID, cache.get());
}

}  // namespace
}  // namespace ks
