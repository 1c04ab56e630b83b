// Pictures of the screens: the graphic classes the controls name (bitmap,
// icon, PNG, JPEG), each a picture in a QImage, made from its class reference
// and read from the bytes of its format.
//
// Every picture keeps its pixels as QImage::Format_ARGB32 (bytes B, G, R, A
// in memory, the 32-bit layout the colour walks expect); a JPEG picture is
// opaque. A bitmap may be transparent: its transparent colour (by default the
// colour of its bottom-left pixel) is then not drawn. A PNG picture has its
// alpha channel, and a transparent colour given to it clears the alpha of
// the pixels of that colour.
//
// Threads: the interface thread. Ownership: a picture is a plain object,
// owned by whoever made it (std::unique_ptr from TGraphicClass::Creer).
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>
#include <type_traits>

#include "core/objects/Objet.h"
#include "impression/moteur/Canevas.h"

class QByteArray;

namespace ks {

class TGraphic;

// The class reference of the pictures: makes an empty one of its class.
class TGraphicClass : public TClass {
 public:
  using TClass::TClass;

  // A new empty picture of this class; nullptr for an abstract class.
  std::unique_ptr<TGraphic> Creer() const;

  template <class T>
  static void Lier(TGraphicClass& m) {
    TClass::Lier<T>(m);
    if constexpr (!std::is_abstract_v<T>) m.FCreer = []() -> TGraphic* { return new T(); };
  }

 private:
  TGraphic* (*FCreer)() = nullptr;
};

// How a class's pictures are stored as resources: the file extension and the
// Qt image format read.
struct TFormatRessourceGraphique {
  const char* Extension;
  const char* Format;
};

class TGraphic : public TObject {
  KS_CLASSE_META(TGraphic, TObject, TGraphicClass)
 public:
  TGraphic() = default;
  TGraphic(const TGraphic&) = delete;
  TGraphic& operator=(const TGraphic&) = delete;

  int Width() const { return FImage.width(); }
  int Height() const { return FImage.height(); }
  bool Empty() const { return FImage.isNull(); }
  // The pixels (Format_ARGB32).
  const QImage& Image() const { return FImage; }
  QImage& Image() { return FImage; }
  // Takes AImage's pixels, in this class's form.
  virtual void SetImage(const QImage& AImage);
  // A blank picture of AWidth × AHeight: white, or transparent for a class
  // with an alpha channel.
  virtual void SetSize(int AWidth, int AHeight);
  // Takes ASource's picture.
  virtual void Assign(const TGraphic& ASource);
  // Reads the picture from AData, bytes of this class's format; false, the
  // picture unchanged, when they are not a picture of it.
  bool ChargerDepuisDonnees(const QByteArray& AData);
  virtual TFormatRessourceGraphique FormatRessource() const = 0;
  // Draws the picture with its top-left corner at (X, Y), with its transparency.
  virtual void Dessiner(QPainter& APeintre, int X, int Y) const;

 protected:
  virtual bool AvecAlpha() const { return true; }

  QImage FImage;
};

class TBitmap : public TGraphic {
  KS_CLASSE_DECLAREE(TBitmap, TGraphic)
 public:
  TFormatRessourceGraphique FormatRessource() const override { return {"bmp", "BMP"}; }
  // Also takes a bitmap's transparency.
  void Assign(const TGraphic& ASource) override;
  void Dessiner(QPainter& APeintre, int X, int Y) const override;

  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool AValeur) { FTransparent = AValeur; }
  // The colour not drawn when transparent: the one given, else (clDefault)
  // the bottom-left pixel's.
  TColor TransparentColor() const;
  void SetTransparentColor(TColor ACouleur) { FTransparentColor = ACouleur; }

 protected:
  bool AvecAlpha() const override { return false; }

 private:
  bool FTransparent = false;
  TColor FTransparentColor = clDefault;
};

class TIcon : public TGraphic {
  KS_CLASSE_DECLAREE(TIcon, TGraphic)
 public:
  TFormatRessourceGraphique FormatRessource() const override { return {"ico", "ICO"}; }
};

class TPngImage : public TGraphic {
  KS_CLASSE_DECLAREE(TPngImage, TGraphic)
 public:
  TFormatRessourceGraphique FormatRessource() const override { return {"png", "PNG"}; }
  // The pixels of ACouleur become fully transparent.
  void SetTransparentColor(TColor ACouleur);
  // Records the PNG colour type of AImage's format (below).
  void SetImage(const QImage& AImage) override;
  // Also takes a PNG picture's colour type.
  void Assign(const TGraphic& ASource) override;
  // The PNG colour type of the picture as read: 0 grey, 2 RGB, 3 palette,
  // 4 grey with alpha, 6 RGB with alpha (the pixels are ARGB32 whatever it is).
  int TypeCouleur() const { return FTypeCouleur; }

 private:
  int FTypeCouleur = 6;
};

class TQSPngImage : public TPngImage {
  KS_CLASSE_DECLAREE(TQSPngImage, TPngImage)
 public:
  // ABitmap takes the picture's size, filled with ATransparentColor, the
  // picture drawn over it with its transparency; ABitmap becomes transparent
  // with ATransparentColor.
  void InitTransparentBitmap(TBitmap& ABitmap, TColor ATransparentColor) const;
};

class TJPEGImage : public TGraphic {
  KS_CLASSE_DECLAREE(TJPEGImage, TGraphic)
 public:
  TFormatRessourceGraphique FormatRessource() const override { return {"jpg", "JPEG"}; }

 protected:
  bool AvecAlpha() const override { return false; }
};

namespace detail {
struct TPeintreSurImage {
  explicit TPeintreSurImage(QImage& AImage) : FPeintreImage(&AImage) {}
  QPainter FPeintreImage;
};
}  // namespace detail

// A canvas that draws on a picture's pixels while it lives (the picture must
// not be drawn or changed otherwise meanwhile).
class TCanvasImage : private detail::TPeintreSurImage, public TCanvas {
 public:
  explicit TCanvasImage(TGraphic& AGraphic)
      : detail::TPeintreSurImage(AGraphic.Image()), TCanvas(&FPeintreImage) {}
};

}  // namespace ks
