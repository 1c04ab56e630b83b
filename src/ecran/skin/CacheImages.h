// Pictures read from the program's resources by name, the treatments that
// make a picture from one and something else (a letter written on it), and
// the image cache that keeps one picture per class and name.
//
// Resources: a picture of name N and class C (its extension E: "bmp", "ico",
// "png", "jpg") is the Qt resource ":/lang/<locale>/img/N.E" of the current
// language (the locale its texts name, "fr-FR" for the built-in ones), else
// the common ":/img/N.E". A picture that is missing or unreadable never
// raises: it comes back as a blank 2 × 2 picture. With the colour-blind
// switch on, a picture whose key was registered as having a colour-blind
// variant is read from the name "Daltonien" + N.
//
// The cache (TGestionCacheImages, registered under IGestionCacheImages by
// the screen layer's start, ecran/Ecran.h) keys its pictures by
// FabriquerCleImage ("TQSPngImage-#CocheVerte"), makes a missing one by the
// treatment registered under its key or from the resources, serves the
// cached picture or a copy, knows which cached pictures stand for a short
// text (the check marks "X" and "(X)"), and empties itself when the language
// changes, so pictures are read again from the new language's resources.
//
// Threads: the interface thread. Ownership: the cache owns its pictures
// (until it is emptied) and its treatments; a copy belongs to the caller.
#pragma once

#include <QString>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/translation/ChangementDeLangue.h"
#include "impression/moteur/Graphiques.h"

namespace ks {

// A new picture of AClasse read from the resource ANom (above); never nil for
// a class that makes pictures.
std::unique_ptr<TGraphic> CreerGraphiqueDepuisRessource(const TGraphicClass& AClasse, const QString& ANom);
// The key of the picture ANom of AClasse: "<class name>-#<name>", the class
// TQSPngImage when AClasse is nil.
QString FabriquerCleImage(const QString& ANom, const TGraphicClass* AClasse);

// The program-wide list of the pictures that have a colour-blind variant, and
// the switch that reads them (off at start; nothing here turns it on).
class TVariantesDaltonien : public TClasseFinalisable {
  KS_CLASSE_DECLAREE(TVariantesDaltonien, TClasseFinalisable)
 public:
  // Registers the key of (AClasse, ANom).
  static void InscrireVarianteDaltonien(const TGraphicClass* AClasse, const QString& ANom);
  // Whether ACle is registered (any case).
  static bool AUneVarianteDaltonien(const QString& ACle);
  static bool ModeDaltonien();
  static void DefinirModeDaltonien(bool AValeur);
  // Frees the list and puts the switch off.
  static void Finaliser();
};

inline void InscrireVarianteDaltonien(const TGraphicClass* AClasse, const QString& ANom) {
  TVariantesDaltonien::InscrireVarianteDaltonien(AClasse, ANom);
}

// A treatment makes a picture of its own.
class TTraitementImage : public TObject {
  KS_CLASSE_DECLAREE(TTraitementImage, TObject)
 public:
  // A new picture (the caller owns it); nil when none can be made.
  virtual std::unique_ptr<TGraphic> Traitement() = 0;
};

// The picture of a resource with a text written in its middle.
class TTraitementImageEcriture : public TTraitementImage {
  KS_CLASSE_DECLAREE(TTraitementImageEcriture, TTraitementImage)
 public:
  // AFontSize in points.
  TTraitementImageEcriture(const TGraphicClass& AClassGraphic, const QString& ANomRessource, const QString& ATexte,
                           const QString& AFontName, uint32_t AFontSize, TColor AFontColor, TFontStyles AFontStyle);

  // The resource's picture with the text centred on it (a picture other than
  // a bitmap is drawn on fuchsia first, and a PNG takes fuchsia as its
  // transparent colour afterwards).
  std::unique_ptr<TGraphic> Traitement() override;

 private:
  const TGraphicClass* FClassGraphic;
  QString FTexte;
  QString FNomRessource;
  QString FFontName;
  uint32_t FFontSize;
  TColor FFontColor;
  TFontStyles FFontStyle;
};

// A picture the cache answers: the cached one, lent (it lives until the
// cache is emptied), or a copy, owned by this reference.
class TReferenceGraphique {
 public:
  TReferenceGraphique() = default;
  static TReferenceGraphique Pretee(TGraphic* AGraphic) {
    TReferenceGraphique r;
    r.FGraphique = AGraphic;
    return r;
  }
  static TReferenceGraphique Copie(std::unique_ptr<TGraphic> ACopie) {
    TReferenceGraphique r;
    r.FGraphique = ACopie.get();
    r.FCopie = std::move(ACopie);
    return r;
  }

  TGraphic* get() const { return FGraphique; }
  TGraphic* operator->() const { return FGraphique; }
  TGraphic& operator*() const { return *FGraphique; }
  explicit operator bool() const { return FGraphique != nullptr; }
  bool EstCopie() const { return FCopie != nullptr; }
  // Hands the copy on (nil for a lent picture, which stays the cache's).
  std::unique_ptr<TGraphic> Liberer() {
    if (FCopie) FGraphique = nullptr;
    return std::move(FCopie);
  }

 private:
  TGraphic* FGraphique = nullptr;
  std::unique_ptr<TGraphic> FCopie;
};

struct IGestionCacheImages : virtual IInterface {
  KS_INTERFACE(IGestionCacheImages, "{61D38BE1-8361-4210-A72C-F5B20F6DD396}")
  // The picture ANom of AClasse (TQSPngImage when nil): the cached one, made
  // at the first request; with ACopie, a new copy of it.
  virtual TReferenceGraphique GetGraphique(const TGraphicClass* AClasse, const QString& ANom, bool ACopie) = 0;
  // Registers ATraitement (owned) under ACle (any case); the first one
  // registered under a key stays in force.
  virtual void AjouterTraitement(const QString& ACle, std::unique_ptr<TTraitementImage> ATraitement) = 0;
  // FabriquerCleImage.
  virtual void FabriquerCle(const QString& ANom, const TGraphicClass* AClasse, QString& ACle) = 0;
  // Takes out of the cache every picture whose key has a colour-blind variant.
  virtual void RetirerVariantesDaltonien() = 0;

 protected:
  ~IGestionCacheImages() = default;
};

struct IFournisseurTexteRemplacementImage : virtual IInterface {
  KS_INTERFACE(IFournisseurTexteRemplacementImage, "{B268A32E-2232-4E78-A41A-84C91F311B9D}")
  // The text AGraphic stands for, when it is a cached picture whose key has
  // one; else empty.
  virtual void GetTexteRemplacement(const TGraphic* AGraphic, QString& ATexte) = 0;
  // Sets the text the picture ANom of AClasse stands for.
  virtual void AjouterTexteRemplacement(const QString& ATexte, const QString& ANom, const TGraphicClass* AClasse) = 0;

 protected:
  ~IFournisseurTexteRemplacementImage() = default;
};

class TGestionCacheImages;

// The cache's party in the language change: both steps empty it.
class TNotifiableGestionCacheImages : public TObjetInterfacable, public virtual INotifiableChangementDeLangue {
  KS_CLASSE_DECLAREE(TNotifiableGestionCacheImages, TObjetInterfacable)
  KS_INTERFACES(INotifiableChangementDeLangue)
 public:
  // ACache is not counted: the cache unregisters this party before it goes.
  explicit TNotifiableGestionCacheImages(TGestionCacheImages* ACache) : TObjetInterfacable(true), FCache(ACache) {}
  bool PreparerChangementDeLangue(THandleModule AModule) override;
  void ChangerDeLangue() override;
  void OublierCache() { FCache = nullptr; }

 private:
  TGestionCacheImages* FCache;
};

class TGestionCacheImages : public TObjetInterfacable,
                            public virtual IGestionCacheImages,
                            public virtual IFournisseurTexteRemplacementImage {
  KS_CLASSE_DECLAREE(TGestionCacheImages, TObjetInterfacable)
  KS_INTERFACES(IGestionCacheImages, IFournisseurTexteRemplacementImage)
 public:
  // Self-freeing; the check marks' texts: "X" for CocheVerte and
  // CocheCroixRouge, "(X)" for CocheGrise and CocheCroixGrise (PNG pictures).
  TGestionCacheImages();

  TReferenceGraphique GetGraphique(const TGraphicClass* AClasse, const QString& ANom, bool ACopie) override;
  void AjouterTraitement(const QString& ACle, std::unique_ptr<TTraitementImage> ATraitement) override;
  void FabriquerCle(const QString& ANom, const TGraphicClass* AClasse, QString& ACle) override;
  void RetirerVariantesDaltonien() override;
  void GetTexteRemplacement(const TGraphic* AGraphic, QString& ATexte) override;
  void AjouterTexteRemplacement(const QString& ATexte, const QString& ANom, const TGraphicClass* AClasse) override;

  // Empties the cache: the records of the pictures' keys, then the pictures.
  void Vider();
  int NombreImages() const { return int(FCache.size()); }

  // Registers the language party, which Destroy unregisters.
  void AfterConstruction() override;

 protected:
  void Destroy() override;

 private:
  TTraitementImage* Traitement(const QString& ACle) const;

  std::unordered_map<QString, std::unique_ptr<TGraphic>> FCache;
  std::vector<std::pair<QString, std::unique_ptr<TTraitementImage>>> FTraitements;
  std::unordered_map<QString, QString> FTextesRemplacement;
  std::unordered_map<const TGraphic*, QString> FClesGraphiques;
  Ptr<TNotifiableGestionCacheImages> FNotifiable;
};

// The picture ANom of AClasse (TQSPngImage when nil) from the registered
// cache; raises the extension dictionary's error when none is registered.
TReferenceGraphique ObtenirImageCache(const QString& ANom, const TGraphicClass* AClasse = nullptr, bool ACopie = false);

}  // namespace ks
