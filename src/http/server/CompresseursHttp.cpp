/*
 * Chooses a coding for a response body from the formats the client accepts and produces the bytes
 * to send. CompresserStream and CompresserCorps both settle an empty body first, then ask
 * ChoisirCodage, then pass the bytes on unchanged or through the chosen compressor. The stream
 * path compresses again at each call, while a shared body looks in FFormes first and adds one
 * entry per new coding. A zlib failure leaves as an exception; false means that no acceptable
 * coding was found.
 */
#include "http/server/CompresseursHttp.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Stream.h"
#include "http/server/EchangeConnexionHttp.h"
#include "http/server/UtilitaireConnexionHttp.h"

namespace ks {

KS_CHAINE_RESSOURCE(CompresseursHttp, ErreurZLib, "Erreur de compression.")

namespace {

QByteArray LireFluxEntier(TStream& AFlux) {
  AFlux.SetPosition(0);
  QByteArray octets(qsizetype(AFlux.Size()), Qt::Uninitialized);
  qsizetype lus = 0;
  while (lus < octets.size()) {
    // Read counts in int32_t, so one request is capped at 1 << 30 bytes and a larger stream takes
    // several turns.
    const int32_t n = AFlux.Read(octets.data() + lus, int32_t(std::min<qsizetype>(octets.size() - lus, 1 << 30)));
    if (n <= 0) break;
    lus += n;
  }
  // A stream that ends before its announced size leaves uninitialized bytes at the tail, cut off
  // here.
  octets.truncate(lus);
  return octets;
}

}  // namespace

bool TCompresseurHttp::Accepte(const QString&, const QString&) { return false; }

bool TCompresseurHttp::AccepteEtoile(const TListeFormatsCompressionHttp& aFormats, const QString& aUserAgent) {
  // The "*" entry itself is passed over, since a compressor that accepts "*" would otherwise rule
  // itself out. With "deflate;q=0, *" the deflate compressor finds its own coding named and
  // answers false.
  for (const TFormatCompressionHttp& format : aFormats)
    if (format.Nom() != QLatin1String("*") && Accepte(format.Nom(), aUserAgent)) return false;
  return true;
}

bool TZCompresseurHttp::Accepte(const QString& aNomFormat, const QString& aUserAgent) {
  const QString ua = aUserAgent.toLower();
  if (ua.contains(QLatin1String("msie")) && ua.contains(QLatin1String("msie 6.0"))) return false;
  // Both marks are needed: "Version/4.0.5 Safari/531.22.7" is refused, but a user agent with
  // "safari" alone is not.
  if (ua.contains(QLatin1String("safari")) && ua.contains(QLatin1String("version/4"))) return false;
  return aNomFormat.compare(QLatin1String("deflate"), Qt::CaseInsensitive) == 0 || aNomFormat == QLatin1String("*");
}

// qCompress puts a four-byte length before the zlib data; mid(4) drops it to leave a plain zlib
// stream.
void TZCompresseurHttp::CompresserChaine(QByteArray& aTexte) { aTexte = qCompress(aTexte).mid(4); }

void TZCompresseurHttp::Compresser(QByteArray& aOctets) {
  z_stream flux{};
  if (deflateInit2(&flux, 1, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw Exception(CompresseursHttp_RS_ErreurZLib());
  // deflateBound gives the worst-case size for these settings, so a single deflate call with
  // Z_FINISH can take all the input and end the stream.
  QByteArray sortie(qsizetype(deflateBound(&flux, uLong(aOctets.size()))), Qt::Uninitialized);
  flux.next_in = reinterpret_cast<Bytef*>(aOctets.data());
  flux.avail_in = uInt(aOctets.size());
  flux.next_out = reinterpret_cast<Bytef*>(sortie.data());
  flux.avail_out = uInt(sortie.size());
  const int resultat = deflate(&flux, Z_FINISH);
  const uLong total = flux.total_out;
  deflateEnd(&flux);
  // Tested after deflateEnd so that zlib's state is released on failure too. aOctets is replaced
  // only below, so a failed call leaves the caller's bytes as they were.
  if (resultat != Z_STREAM_END) throw Exception(CompresseursHttp_RS_ErreurZLib());
  sortie.truncate(qsizetype(total));
  aOctets = std::move(sortie);
}

void TGestionnaireCompresseursHttp::AjouterCompresseur(ICompresseurHttp* aCompresseur) {
  // The order of registration is the order in which ChoisirCodage asks the compressors. The Ptr
  // kept here holds the compressor after the caller's own Ptr is gone; a null pointer is ignored.
  if (aCompresseur) FCompresseurs.emplace_back(aCompresseur);
}

// Walks the formats in list order and stops at the first that settles the matter. True with
// aCompresseur null means the body as it is; false means nothing can be given. For "gzip, deflate"
// with only the deflate compressor, gzip is refused, then deflate is chosen.
bool TGestionnaireCompresseursHttp::ChoisirCodage(IConnexionHttp* aConnexion, ICompresseurHttp*& aCompresseur,
                                                  QString& aNomFormat) {
  aCompresseur = nullptr;
  aNomFormat.clear();
  const TListeFormatsCompressionHttp formats = aConnexion->GetFormatsCompressionAcceptes();
  const QString userAgent = aConnexion->GetUserAgent();
  const bool identiteListee = formats.Contient(QStringLiteral("identity"));
  for (const TFormatCompressionHttp& format : formats) {
    // Weight 0 is a refusal by the client, so such an entry never chooses anything; it still
    // counts in AccepteEtoile, which sees the whole list.
    if (!(format.Poids() > 0)) continue;
    if (format.Nom().compare(QLatin1String("identity"), Qt::CaseInsensitive) == 0) return true;
    const bool etoile = format.Nom() == QLatin1String("*");
    for (const Ptr<ICompresseurHttp>& compresseur : FCompresseurs) {
      const bool choisi =
          FActif && (etoile ? compresseur->AccepteEtoile(formats, userAgent) : compresseur->Accepte(format.Nom(), userAgent));
      if (choisi) {
        aCompresseur = compresseur.get();
        // "*" names no coding: the one the compressor produces.
        aNomFormat = etoile ? compresseur->NomFormatProduit() : format.Nom();
        return true;
      }
      // When the list has no identity entry to reach later, a named coding that is refused settles
      // for the unchanged body here. A refused "*" goes on to the next compressor instead.
      if (!etoile && !identiteListee) return true;
    }
  }
  return false;
}

bool TGestionnaireCompresseursHttp::CompresserStream(TStream& aStreamIn, std::unique_ptr<TMemoryStream>& aStreamOut,
                                                     IConnexionHttp* aConnexion, QString& aNomFormat,
                                                     bool& aCompresse) {
  aNomFormat.clear();
  aCompresse = false;
  // Made before any return, so the caller can read aStreamOut even when the answer is false.
  aStreamOut = std::make_unique<TMemoryStream>();
  if (aStreamIn.Size() == 0) return true;
  ICompresseurHttp* compresseur = nullptr;
  if (!ChoisirCodage(aConnexion, compresseur, aNomFormat)) return false;
  if (!compresseur) {
    // A memory stream is copied straight from its buffer, without the intermediate array and
    // whatever its position.
    if (auto* memoire = dynamic_cast<TMemoryStream*>(&aStreamIn)) {
      aStreamOut->Write(memoire->Memory(), int32_t(memoire->Size()));
    } else {
      const QByteArray octets = LireFluxEntier(aStreamIn);
      aStreamOut->Write(octets.constData(), int32_t(octets.size()));
    }
    return true;
  }
  QByteArray octets = LireFluxEntier(aStreamIn);
  compresseur->Compresser(octets);
  aStreamOut->Write(octets.constData(), int32_t(octets.size()));
  // Set only once the compressed bytes are written: if Compresser throws, aCompresse is still
  // false.
  aCompresse = true;
  return true;
}

bool TGestionnaireCompresseursHttp::CompresserCorps(TCorpsReponsePartage& aCorps, IConnexionHttp* aConnexion,
                                                    QByteArray& aOctets, QString& aNomFormat, bool& aCompresse) {
  aNomFormat.clear();
  aCompresse = false;
  aOctets.clear();
  if (aCorps.Octets().isEmpty()) return true;
  ICompresseurHttp* compresseur = nullptr;
  if (!ChoisirCodage(aConnexion, compresseur, aNomFormat)) return false;
  if (!compresseur) {
    aOctets = aCorps.Octets();
    return true;
  }
  // aOctets takes its own QByteArray, not the reference, which a later coding added to FFormes
  // could invalidate.
  aOctets = aCorps.Compresse(*compresseur);
  aCompresse = true;
  return true;
}

// ---------------------------------------------------------------------------

const QByteArray& TCorpsReponsePartage::Compresse(ICompresseurHttp& ACompresseur) {
  const QString codage = ACompresseur.NomFormatProduit();
  for (const auto& [nom, octets] : FFormes)
    if (nom == codage) return octets;
  // The compressor works in place on this copy, so FOctets stays intact for clients that take the
  // body unchanged or in another coding.
  QByteArray octets = FOctets;
  ACompresseur.Compresser(octets);
  // Reached only when Compresser did not throw. The reference returned below holds until the next
  // new coding, since growing the vector can move its elements.
  FFormes.emplace_back(codage, std::move(octets));
  return FFormes.back().second;
}

int64_t TCorpsReponsePartage::Taille() const {
  int64_t taille = FOctets.size();
  for (const auto& forme : FFormes) taille += forme.second.size();
  return taille;
}

int32_t TFluxCorpsPartage::Read(void* Buffer, int32_t Count) {
  const QByteArray& octets = FCorps->Octets();
  if (Count <= 0 || FPosition >= octets.size()) return 0;
  // The minimum is taken in 64 bits before narrowing, so n never exceeds Count. With "abc" at
  // position 1 and a Count of 8, n is 2.
  const int32_t n = int32_t(std::min<int64_t>(Count, octets.size() - FPosition));
  std::memcpy(Buffer, octets.constData() + FPosition, std::size_t(n));
  FPosition += n;
  return n;
}

int64_t TFluxCorpsPartage::Seek(int64_t Offset, TSeekOrigin Origin) {
  switch (Origin) {
    case TSeekOrigin::soBeginning: FPosition = Offset; break;
    case TSeekOrigin::soCurrent: FPosition += Offset; break;
    case TSeekOrigin::soEnd: FPosition = FCorps->Octets().size() + Offset; break;
  }
  // A position before the start becomes 0, but one past the end is kept, and Read then gives 0. On
  // three bytes, soEnd with -1 gives 2.
  if (FPosition < 0) FPosition = 0;
  return FPosition;
}

KS_CLASSE_DEFINIE(TCompresseurHttp)
KS_CLASSE_DEFINIE(TZCompresseurHttp)
KS_CLASSE_DEFINIE(TGestionnaireCompresseursHttp)
KS_CLASSE_DEFINIE(TFluxCorpsPartage)

}  // namespace ks
