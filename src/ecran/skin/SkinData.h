// The skin data of a skinned window: a skin of the pack, to which the
// program adds its current colour set, seven fonts and images registered by
// name, all recoloured together when the colour set changes.
//
// Colour sets: the first set applied is taken as the one the pictures are
// drawn in (the skin manager always gives the reference set "Olive" first);
// copies of the skin's pictures and of the named images are kept then, and
// every later set recolours from those copies, never from a previous result,
// so colour changes do not drift. Recolouring maps the seven tints of the
// sets, darkest first (CouleurLegere2 is never mapped), and leaves the skin's
// masks (pictures whose name, in capitals, holds "MASK" or "CI_") alone.
//
// Threads: the interface thread. Ownership: a skin data owns its pictures,
// fonts, named images and copies; the controls that draw with it do not own
// it (the skin manager does).
#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "ecran/skin/JeuxCouleurs.h"
#include "ecran/skin/SkinPack.h"

namespace ks {

class TBitmap;
class TBitmapChangeColor;
class TFont;
class TListeObjets;

// Pictures by name, in registration order; names compared without regard to
// case, a name may be registered twice (the first one is found).
class TListeImagesNommees : public TObject {
  KS_CLASSE_DECLAREE(TListeImagesNommees, TObject)
 public:
  TListeImagesNommees();
  ~TListeImagesNommees() override;
  TListeImagesNommees(const TListeImagesNommees&) = delete;
  TListeImagesNommees& operator=(const TListeImagesNommees&) = delete;

  int Nombre() const { return int(FImages.size()); }
  const QString& Nom(int AIndex) const { return FImages[size_t(AIndex)].Nom; }
  void SetNom(int AIndex, const QString& ANom) { FImages[size_t(AIndex)].Nom = ANom; }
  TBitmap* Image(int AIndex) const { return FImages[size_t(AIndex)].Image.get(); }
  // Appends ABitmap (owned) under ANom.
  void Ajouter(const QString& ANom, std::unique_ptr<TBitmap> ABitmap);
  // The position of the first picture named ANom (any case), or -1.
  int IndexOf(const QString& ANom) const;
  // A new list of copies of the pictures, with their names.
  std::unique_ptr<TListeImagesNommees> Copie() const;

 private:
  struct TImageNommee {
    QString Nom;
    std::unique_ptr<TBitmap> Image;
  };
  std::vector<TImageNommee> FImages;
};

class TQSbsSkinData : public TSkinPack {
  KS_CLASSE_DECLAREE(TQSbsSkinData, TSkinPack)
 public:
  // No skin loaded, both colour sets empty, the seven fonts of the slots:
  // Arial 8 in black (0 radio buttons, 1 check boxes, 2 bullet titles, 4 group
  // boxes), bold white (3 dark title panels), bold black (5 medium title
  // panels), bold in the font's own colour (6 dialog title panels).
  TQSbsSkinData();
  ~TQSbsSkinData() override;

  const TJeuxCouleurs& SkinJeuxCouleurs() const { return FSkinJeuxCouleurs; }
  // Applies AJeu (above).
  void SetSkinJeuxCouleurs(const TJeuxCouleurs& AJeu);
  // The set given at the first application; empty before.
  const TJeuxCouleurs& JeuCouleursInitial() const { return FJeuInitial; }

  // The font of ASlot (0..6); a slot without font gets a new one.
  // ERangeError for a negative slot.
  TFont* GetPolice(int ASlot);

  // Recolours AObjet from ASource to ACible (nil: the current set): a
  // TBitmap, a TListeObjets of bitmaps (the skin's own pictures less their
  // masks), a TListeImagesNommees, or a TListeObjets whose first item is one
  // of these lists (each item recoloured). False when a recolouring failed
  // (what follows it is left as it is) or AObjet is none of these.
  bool ChangerCouleursImages(TObject* AObjet, const TJeuxCouleurs& ASource, bool AUniquementCouleursDuJeu,
                             const TJeuxCouleurs* ACible = nullptr);
  // Recolours AObjet (exactly a TListeObjets, a TListeImagesNommees or a
  // TBitmap) with the one pair ASource to ADestination; greys stay. False
  // at the first failure or for another class.
  bool ChangerCouleurImage(TObject* AObjet, TColor ASource, bool AUniquementCouleursDuJeu, TColor ADestination);

  // Registers ABitmap (owned from now on) under ANom, transparent in magenta;
  // with AChanger, recoloured at once from ASource (nil: "Olive") to the
  // current set. Once a set was applied, a copy is kept as it was given.
  void AjouterImageNommee(std::unique_ptr<TBitmap> ABitmap, const QString& ANom, const TJeuxCouleurs* ASource,
                          bool AChanger);
  // Reads every named image again from the program's resources, recoloured
  // from "Olive" to the current set (its copy takes the fresh picture).
  void RechargerImagesNommees();
  // The first image registered under ANom (any case); nil when none.
  TBitmap* GetImageParNom(const QString& ANom) const;
  TListeImagesNommees& ImagesNommees() { return *FImagesNommees; }
  // The copies kept at the first application (nil before).
  const TListeObjets* ImagesSauvegardees() const { return FImagesSauvegardees.get(); }
  const TListeImagesNommees* ImagesNommeesSauvegardees() const { return FImagesNommeesSauvegardees.get(); }

  // The template ANom of the skin filled with the current set; empty when
  // the skin has none.
  QString FeuilleStyle(const QString& ANom) const;

 private:
  // Recolours a bitmap or each bitmap of a list; with ASauterMasques, the
  // skin's masks are left alone when AObjet is the skin's picture list.
  bool ChangerListe(TBitmapChangeColor& AChangeur, TObject* AObjet, bool ASauterMasques);

  TJeuxCouleurs FSkinJeuxCouleurs;
  TJeuxCouleurs FJeuInitial;
  std::vector<std::unique_ptr<TFont>> FPolices;
  std::unique_ptr<TListeObjets> FImagesSauvegardees;  // nil before the first application
  std::unique_ptr<TListeImagesNommees> FImagesNommees;
  std::unique_ptr<TListeImagesNommees> FImagesNommeesSauvegardees;  // nil before the first application
};

}  // namespace ks
