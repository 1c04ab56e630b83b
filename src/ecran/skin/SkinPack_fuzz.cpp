// Fuzz target of the skin index and of the style-sheet templates: any bytes
// read as an index either are refused with EChargementSkin or give an index
// that, written back, reads the same and writes the same bytes, whose
// rectangles are then checked against pictures of a given size; read as a
// template, they are refused or, once filled, keep no tint marker.
#include <QFile>
#include <QRegularExpression>

#include "core/testing/Fuzz.h"
#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinPack.h"

KS_FUZZ(SkinPack) {
  using namespace ks;
  const QByteArray octets = fuzz::Octets(Donnees, Taille);
  const QString fichier = QStringLiteral("index.json");
  bool lu = false;
  TIndexSkin index;
  try {
    index = TIndexSkin::Lire(octets, fichier);
    lu = true;
  } catch (const EChargementSkin& erreur) {
    KS_FUZZ_VERIFIER(erreur.Message().contains(fichier));
  }
  if (lu) {
    const QByteArray ecrit = index.EnJson();
    const TIndexSkin relu = TIndexSkin::Lire(ecrit, fichier);
    KS_FUZZ_VERIFIER(relu == index);
    KS_FUZZ_VERIFIER(relu.EnJson() == ecrit);
    try {
      index.VerifierRectangles(QList<QSize>(index.Images.size(), QSize(64, 64)), fichier);
    } catch (const EChargementSkin& erreur) {
      KS_FUZZ_VERIFIER(erreur.Message().contains(fichier));
    }
  }
  const QString modele = QString::fromUtf8(octets);
  try {
    VerifierModeleFeuille(modele, QStringLiteral("f.qss"), QStringLiteral("feuilles.f"));
    static const QRegularExpression teinte(QStringLiteral("@Couleur(Light|Legere|Legere2|Claire|Moyen1|Moyen2|Foncee|Sombre)@"));
    KS_FUZZ_VERIFIER(!RemplirModeleFeuille(modele, JeuCouleursReference()).contains(teinte));
  } catch (const EChargementSkin& erreur) {
    KS_FUZZ_VERIFIER(erreur.Message().contains(QStringLiteral("f.qss")));
  }
}

KS_FUZZ_GRAINES(SkinPack) {
  using namespace ks;
  // The program's skin, and an index of every kind of entry.
  QFile commun(TSkinPack::DossierSkinCommun() + QStringLiteral("/index.json"));
  if (commun.open(QIODevice::ReadOnly)) Graines.append(commun.readAll());
  QFile feuille(TSkinPack::DossierSkinCommun() + QStringLiteral("/general.qss"));
  if (feuille.open(QIODevice::ReadOnly)) Graines.append(feuille.readAll());
  TIndexSkin index;
  index.Images = {QStringLiteral("a.png"), QStringLiteral("a_mask.png")};
  TObjetSkin objet;
  objet.Nom = QStringLiteral("button");
  objet.Image = 0;
  objet.Normal = QRect(0, 0, 8, 8);
  objet.Survol = QRect(8, 0, 8, 8);
  objet.Etirement = TypeEtirementSkin::esDeux;
  objet.Client = QRect(2, 2, 4, 4);
  objet.Contenu = QRect(1, 1, 6, 6);
  objet.ImageMasque = 1;
  objet.Masque = QRect(0, 0, 8, 8);
  objet.ImageGlyphes = 0;
  objet.Glyphes = QRect(0, 8, 12, 4);
  objet.NombreGlyphes = 3;
  objet.AvecPolice = true;
  objet.Police = TFont(QStringLiteral("Arial"), -11, clBlack, {TFontStyle::fsBold});
  TPartieSkin partie;
  partie.Nom = QStringLiteral("pouce");
  partie.Image = 0;
  partie.Normal = QRect(0, 12, 4, 4);
  partie.Client = partie.Contenu = QRect(0, 0, 4, 4);
  objet.Parties.push_back(partie);
  index.Objets.push_back(objet);
  index.Feuilles.emplace_back(QStringLiteral("general"), QStringLiteral("general.qss"));
  Graines.append(index.EnJson());
}
