/*
 * Turns the unread part of a stream into JPEG bytes plus a size in pixels, choosing the route by
 * file extension. The helpers in images_jpeg throw Exception on a failed decode or encode;
 * ConvertirFluxEnJPEG catches it and answers null, so the message texts do not reach its caller.
 * ConvertirOctetsEnJPEG wraps a byte array in a memory stream and follows the same path.
 */
#include "model/stockage/ImagesJPEG.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"

namespace ks {

KS_CHAINE_RESSOURCE(ImagesJPEG, ExtensionNonGeree, "Extension non gérée")

namespace images_jpeg {

QImage DecoderImageJPG(const QByteArray& AOctets, const char* AFormat) {
  QImage image;
  if (!image.loadFromData(AOctets, AFormat) || image.isNull()) throw Exception(QStringLiteral("image illisible"));
  return image;
}

QByteArray EncoderImageJPG(const QImage& AImage, int32_t AQualite) {
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  if (!AImage.save(&tampon, "JPEG", AQualite)) throw Exception(QStringLiteral("encodage JPEG refusé"));
  return octets;
}

}  // namespace images_jpeg

std::unique_ptr<TJPEGImageConvertie> ConvertirFluxEnJPEG(TStream* AFlux, const QString& AExtension, int64_t& ATaille,
                                                int32_t AQualite) {
  using namespace images_jpeg;
  try {
    const QString extension = AExtension.toLower();
    QByteArray octets;
    // A null stream leaves the bytes empty, so decoding fails and the answer is null.
    if (AFlux) {
      const int64_t reste = AFlux->Size() - AFlux->Position();
      // Read takes a 32-bit count, hence the upper bound. A position past the end, say 120 of 100,
      // gives -20 and is refused too.
      if (reste < 0 || reste > INT32_MAX) throw Exception(QStringLiteral("flux trop grand"));
      octets.resize(qsizetype(reste));
      if (reste > 0 && AFlux->Read(octets.data(), int32_t(reste)) != int32_t(reste))
        throw Exception(QStringLiteral("flux tronqué"));
    }
    std::unique_ptr<TJPEGImageConvertie> jpeg;
    if (extension == QLatin1String(".jpeg") || extension == QLatin1String(".jpg")) {
      const QImage image = DecoderImageJPG(octets, "JPEG");
      // The original bytes are kept without a second lossy encoding, so AQualite has no effect
      // here; decoding only proves them readable and gives the size.
      jpeg = std::make_unique<TJPEGImageConvertie>(octets, image.width(), image.height());
    } else if (extension == QLatin1String(".bmp")) {
      const QImage image = DecoderImageJPG(octets, "BMP");
      jpeg = std::make_unique<TJPEGImageConvertie>(EncoderImageJPG(image, AQualite), image.width(), image.height());
    } else if (extension == QLatin1String(".gif") || extension == QLatin1String(".png")) {
      const QImage image = DecoderImageJPG(octets, extension == QLatin1String(".gif") ? "GIF" : "PNG");
      // JPEG has no transparency: the white fill is what shows through transparent pixels.
      QImage fond(image.size(), QImage::Format_RGB32);
      fond.fill(Qt::white);
      {
        // The inner scope ends the painter before fond is encoded.
        QPainter peintre(&fond);
        peintre.drawImage(0, 0, image);
      }
      jpeg = std::make_unique<TJPEGImageConvertie>(EncoderImageJPG(fond, AQualite), image.width(), image.height());
    } else {
      throw Exception(ImagesJPEG_RS_ExtensionNonGeree());
    }
    // Set on success only; after a failure the caller's value is unchanged.
    ATaille = int64_t(jpeg->Octets().size());
    return jpeg;
  } catch (const Exception&) {
    return nullptr;
  }
}

std::unique_ptr<TJPEGImageConvertie> ConvertirOctetsEnJPEG(const TByteDynArray& AOctets, const QString& AExtension) {
  TMemoryStream flux(std::vector<uint8_t>(AOctets.begin(), AOctets.end()));
  // The conversion reads from the current position, so the stream must stand at its start.
  flux.SetPosition(0);
  int64_t taille = 0;
  return ConvertirFluxEnJPEG(&flux, AExtension, taille, 90);
}

}  // namespace ks
