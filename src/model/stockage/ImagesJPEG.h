// The JPEG images of letterheads and signatures: a picture read from a file
// of the five kinds the letterheads accept (".jpg", ".jpeg", ".bmp", ".gif",
// ".png", compared without case) and turned into a JPEG.
//
//  - ConvertirFluxEnJPEG: the bytes of AFlux from its position to its end;
//    a JPEG is kept as it is (once it decodes), a bitmap is encoded at
//    AQualite, a GIF or PNG is first drawn at (0, 0) on a white picture of
//    its size. ATaille receives the JPEG's byte count. Any failure (another
//    extension: "Extension non gérée", a picture that does not decode) gives
//    nil and raises nothing.
//  - ConvertirOctetsEnJPEG: the same over AOctets at quality 90.
// The caller owns the image. The picture codecs are the platform's (no
// window system needed); this unit alone sees them.
//
// Threads: any.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "core/objects/TypesDeBase.h"

namespace ks {

class TStream;

// An encoded JPEG picture: its bytes and its size in pixels (not the
// drawing's picture class TJPEGImage, impression/moteur/Graphiques.h).
class TJPEGImageConvertie {
 public:
  TJPEGImageConvertie(QByteArray AOctets, int32_t ALargeur, int32_t AHauteur)
      : FOctets(std::move(AOctets)), FLargeur(ALargeur), FHauteur(AHauteur) {}
  const QByteArray& Octets() const { return FOctets; }
  TByteDynArray OctetsDyn() const { return TByteDynArray(FOctets.begin(), FOctets.end()); }
  int32_t Largeur() const { return FLargeur; }
  int32_t Hauteur() const { return FHauteur; }

 private:
  QByteArray FOctets;
  int32_t FLargeur;
  int32_t FHauteur;
};

std::unique_ptr<TJPEGImageConvertie> ConvertirFluxEnJPEG(TStream* AFlux, const QString& AExtension, int64_t& ATaille,
                                                int32_t AQualite);
std::unique_ptr<TJPEGImageConvertie> ConvertirOctetsEnJPEG(const TByteDynArray& AOctets, const QString& AExtension);

}  // namespace ks
