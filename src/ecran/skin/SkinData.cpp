/*
 * Recolours the pictures of a skin and the images registered by name when the colour set changes.
 * The first set is stored together with copies of the pictures; a later one puts the copies back,
 * then maps the tints of the first set to its own. The public recolouring methods fill a
 * TBitmapChangeColor with pairs of colours and hand it to ChangerListe, which finds the bitmaps in
 * the object it is given. The saved named images run parallel to the live ones, index by index, so
 * additions must go to both lists.
 */
#include "ecran/skin/SkinData.h"

#include <algorithm>

#include "core/application/StockageParThread.h"
#include "core/objects/Exception.h"
#include "core/text/Collation.h"
#include "core/text/ReglagesRegionaux.h"
#include "ecran/skin/CacheImages.h"
#include "ecran/skin/UtilitairesCouleur.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

KS_CLASSE_DEFINIE(TListeImagesNommees)
KS_CLASSE_DEFINIE(TQSbsSkinData)

namespace {
constexpr int NombrePolicesSkin = 7;

std::unique_ptr<TBitmap> CopieBitmap(const TBitmap& ABitmap) {
  auto copie = std::make_unique<TBitmap>();
  copie->Assign(ABitmap);
  return copie;
}

void RendreTransparentEnMagenta(TBitmap& ABitmap) {
  ABitmap.SetTransparentColor(clFuchsia);
  ABitmap.SetTransparent(true);
}

// The skin's masks, which recolouring leaves alone.
bool EstMasqueSkin(const QString& ANomImage) {
  // Capitals first, then a search anywhere in the name: "Fond_Mask" becomes "FOND_MASK" and
  // matches "MASK", "CI_decor" becomes "CI_DECOR" and matches "CI_".
  const QString nom = MajusculesUtilisateur(ANomImage);
  return nom.contains(QLatin1String("MASK")) || nom.contains(QLatin1String("CI_"));
}
}  // namespace

TListeImagesNommees::TListeImagesNommees() = default;
TListeImagesNommees::~TListeImagesNommees() = default;

void TListeImagesNommees::Ajouter(const QString& ANom, std::unique_ptr<TBitmap> ABitmap) {
  FImages.push_back({ANom, std::move(ABitmap)});
}

int TListeImagesNommees::IndexOf(const QString& ANom) const {
  for (size_t i = 0; i < FImages.size(); ++i)
    if (ComparerTextes(FImages[i].Nom, ANom) == 0) return int(i);
  return -1;
}

std::unique_ptr<TListeImagesNommees> TListeImagesNommees::Copie() const {
  auto copie = std::make_unique<TListeImagesNommees>();
  for (const TImageNommee& image : FImages) copie->Ajouter(image.Nom, CopieBitmap(*image.Image));
  return copie;
}

// ---------------------------------------------------------------------------

TQSbsSkinData::TQSbsSkinData() : FImagesNommees(std::make_unique<TListeImagesNommees>()) {
  for (int slot = 0; slot < NombrePolicesSkin; ++slot) {
    auto police = std::make_unique<TFont>(QStringLiteral("Arial"), 0, clBlack);
    police->SetSize(8);
    if (slot == 3 || slot == 5 || slot == 6) police->SetStyle({TFontStyle::fsBold});
    if (slot == 3) police->SetColor(clWhite);
    if (slot == 6) police->SetColor(TFont().Color());
    FPolices.push_back(std::move(police));
  }
}

TQSbsSkinData::~TQSbsSkinData() = default;

TFont* TQSbsSkinData::GetPolice(int ASlot) {
  if (ASlot < 0) throw ERangeError::VerificationEtendue();
  // Slot 9 on the initial seven fonts grows the list to ten; 7 and 8 stay empty until they are
  // asked for. The fonts are held by pointer, so growing the list leaves the pointers already
  // given out valid.
  if (size_t(ASlot) >= FPolices.size()) FPolices.resize(size_t(ASlot) + 1);
  if (!FPolices[size_t(ASlot)]) FPolices[size_t(ASlot)] = std::make_unique<TFont>();
  return FPolices[size_t(ASlot)].get();
}

void TQSbsSkinData::SetSkinJeuxCouleurs(const TJeuxCouleurs& AJeu) {
  if (FSkinJeuxCouleurs.EstVide()) {
    // The pictures are taken as drawn in this set: kept as they are.
    FSkinJeuxCouleurs = AJeu;
    FJeuInitial = AJeu;
    // This list owns its items, hence the release of each copy into it.
    FImagesSauvegardees = std::make_unique<TListeObjets>(true);
    for (int i = 0; i < Images().Nombre(); ++i) FImagesSauvegardees->Ajouter(CopieBitmap(*Image(i)).release());
    FImagesNommeesSauvegardees = FImagesNommees->Copie();
    return;
  }
  // While the pictures are being put back, the current set is the one they were drawn in. It
  // serves as the source of the recolouring below, and AJeu becomes current once that is done.
  FSkinJeuxCouleurs = FJeuInitial;
  const int images = std::min(FImagesSauvegardees->Nombre(), Images().Nombre());
  // Assigned into the existing bitmap and not replaced by a new one, so a pointer obtained from
  // Image or GetImageParNom stays valid across a change of set.
  for (int i = 0; i < images; ++i) Image(i)->Assign(*static_cast<TBitmap*>(FImagesSauvegardees->Objet(i)));
  const int nommees = std::min(FImagesNommeesSauvegardees->Nombre(), FImagesNommees->Nombre());
  for (int i = 0; i < nommees; ++i) {
    FImagesNommees->SetNom(i, FImagesNommeesSauvegardees->Nom(i));
    FImagesNommees->Image(i)->Assign(*FImagesNommeesSauvegardees->Image(i));
  }
  // Does not own its items: both lists belong to this object and are grouped here just to be
  // recoloured in one call.
  TListeObjets listes(false);
  listes.Ajouter(&Images());
  listes.Ajouter(FImagesNommees.get());
  // The target is passed explicitly, since without it the current set would be used, which at this
  // point is still the source.
  ChangerCouleursImages(&listes, FSkinJeuxCouleurs, false, &AJeu);
  FSkinJeuxCouleurs = AJeu;
}

bool TQSbsSkinData::ChangerListe(TBitmapChangeColor& AChangeur, TObject* AObjet, bool ASauterMasques) {
  if (auto* liste = dynamic_cast<TListeObjets*>(AObjet)) {
    // The skin's own list is recognised by its address, as its names match its pictures by index.
    // The same mask picture in another list, or among the named images, is recoloured.
    const bool imagesDuSkin = ASauterMasques && liste == &Images();
    for (int i = 0; i < liste->Nombre(); ++i) {
      if (imagesDuSkin && i < NomsImages().size() && EstMasqueSkin(NomsImages()[i])) continue;
      auto* bitmap = dynamic_cast<TBitmap*>(liste->Objet(i));
      // An item that is not a bitmap ends the pass like a failed recolouring; the items before it
      // keep their new colours.
      if (!bitmap || !AChangeur.ChangeImage(*bitmap)) return false;
    }
    return true;
  }
  if (auto* nommees = dynamic_cast<TListeImagesNommees*>(AObjet)) {
    for (int i = 0; i < nommees->Nombre(); ++i)
      if (!AChangeur.ChangeImage(*nommees->Image(i))) return false;
    return true;
  }
  if (auto* bitmap = dynamic_cast<TBitmap*>(AObjet)) return AChangeur.ChangeImage(*bitmap);
  return false;
}

bool TQSbsSkinData::ChangerCouleursImages(TObject* AObjet, const TJeuxCouleurs& ASource, bool AUniquementCouleursDuJeu,
                                          const TJeuxCouleurs* ACible) {
  TBitmapChangeColor changeur;
  const TJeuxCouleurs& cible = ACible ? *ACible : FSkinJeuxCouleurs;
  // Greys are normally left alone. When the target's darkest tint is itself a grey, as in the
  // "Souris" set, they are recoloured too.
  if (TUtilitairesCouleur::EstUnNiveauDeGris(cible.CouleurSombre)) changeur.SetIgnoreGris(false);
  changeur.SetChangeSeulementCouleursDuJeuDeCouleur(AUniquementCouleursDuJeu);
  // One list of members read in both sets, so a tint is paired with its own counterpart: from
  // "Olive" to "Azur", CouleurSombre gives the pair 0x0A6663 to 0xD46300.
  const TColor TJeuxCouleurs::* const teintes[] = {&TJeuxCouleurs::CouleurSombre, &TJeuxCouleurs::CouleurFoncee,
                                                    &TJeuxCouleurs::CouleurMoyen2, &TJeuxCouleurs::CouleurMoyen1,
                                                    &TJeuxCouleurs::CouleurClaire, &TJeuxCouleurs::CouleurLegere,
                                                    &TJeuxCouleurs::CouleurLight};
  for (const auto teinte : teintes) changeur.AjouterCouleursEnCorrespondance(ASource.*teinte, cible.*teinte);
  auto* liste = dynamic_cast<TListeObjets*>(AObjet);
  // The first item alone decides whether this is a list of lists. An empty list goes to
  // ChangerListe, which finds nothing to do and returns True.
  if (liste && liste->Nombre() > 0 &&
      (dynamic_cast<TListeObjets*>(liste->Objet(0)) || dynamic_cast<TListeImagesNommees*>(liste->Objet(0)))) {
    for (int i = 0; i < liste->Nombre(); ++i)
      if (!ChangerListe(changeur, liste->Objet(i), true)) return false;
    return true;
  }
  return ChangerListe(changeur, AObjet, true);
}

bool TQSbsSkinData::ChangerCouleurImage(TObject* AObjet, TColor ASource, bool AUniquementCouleursDuJeu,
                                        TColor ADestination) {
  TBitmapChangeColor changeur;
  changeur.SetChangeSeulementCouleursDuJeuDeCouleur(AUniquementCouleursDuJeu);
  changeur.AjouterCouleursEnCorrespondance(ASource, ADestination);
  // Masks are not skipped here, even when AObjet is the skin's own picture list.
  return ChangerListe(changeur, AObjet, false);
}

void TQSbsSkinData::AjouterImageNommee(std::unique_ptr<TBitmap> ABitmap, const QString& ANom,
                                       const TJeuxCouleurs* ASource, bool AChanger) {
  RendreTransparentEnMagenta(*ABitmap);
  // Copied before any recolouring, and added at the same time as the live image below, so that the
  // two lists keep the same indexes.
  if (FImagesNommeesSauvegardees) FImagesNommeesSauvegardees->Ajouter(ANom, CopieBitmap(*ABitmap));
  // Before any set is applied there is nothing to recolour to: the picture is
  // taken as drawn in the set that will come first.
  if (AChanger && !FSkinJeuxCouleurs.EstVide())
    ChangerCouleursImages(ABitmap.get(), ASource ? *ASource : JeuCouleursReference(), false);
  FImagesNommees->Ajouter(ANom, std::move(ABitmap));
}

void TQSbsSkinData::RechargerImagesNommees() {
  QStringList noms;
  for (int i = 0; i < FImagesNommees->Nombre(); ++i) noms.append(FImagesNommees->Nom(i));
  for (const QString& nom : noms) {
    std::unique_ptr<TGraphic> graphique = CreerGraphiqueDepuisRessource(TBitmap::Class(), nom);
    auto* frais = dynamic_cast<TBitmap*>(graphique.get());
    // A name with no bitmap in the resources keeps its present picture and its copy.
    if (!frais) continue;
    RendreTransparentEnMagenta(*frais);
    if (FImagesNommeesSauvegardees) {
      const int sauvee = FImagesNommeesSauvegardees->IndexOf(nom);
      // The copy takes the picture as read, before the tints are mapped, because the next change
      // of set starts from it.
      if (sauvee >= 0) FImagesNommeesSauvegardees->Image(sauvee)->Assign(*frais);
    }
    const int index = FImagesNommees->IndexOf(nom);
    if (index >= 0) {
      TBitmap* image = FImagesNommees->Image(index);
      image->Assign(*frais);
      if (!FSkinJeuxCouleurs.EstVide()) ChangerCouleursImages(image, JeuCouleursReference(), false);
    }
  }
}

TBitmap* TQSbsSkinData::GetImageParNom(const QString& ANom) const {
  const int index = FImagesNommees->IndexOf(ANom);
  return index >= 0 ? FImagesNommees->Image(index) : nullptr;
}

QString TQSbsSkinData::FeuilleStyle(const QString& ANom) const {
  return RemplirModeleFeuille(ModeleFeuille(ANom), FSkinJeuxCouleurs);
}

}  // namespace ks
