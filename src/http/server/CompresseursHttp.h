// Response compression: the compressor manager turns a response body into
// the bytes to send, after the codings the client accepts in their order of
// preference: the body unchanged, the body compressed by the first registered
// compressor that produces a coding the client asks for, or nothing when no
// acceptable coding exists (the server answers 406). TZCompresseurHttp is raw
// deflate through zlib (level 1, window bits -15, memory level 9); it refuses
// two browsers known to mishandle it.
//
// A body made once and answered many times (TCorpsReponsePartage, handed to
// the connection server as the response stream TFluxCorpsPartage) keeps each
// compressed form the first client that takes it made: the next responses
// send those bytes, under the same rules of choice.
//
// Threads: the main thread (with the exchange it reads).
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"
#include "core/system/Stream.h"

namespace ks {

class TListeFormatsCompressionHttp;
struct IConnexionHttp;

KS_CHAINE_RESSOURCE_EXTERNE(CompresseursHttp, ErreurZLib)

struct ICompresseurHttp : virtual IInterface {
  KS_INTERFACE(ICompresseurHttp, "{1FA5FC8D-A3C6-46DD-BABD-8DDBFF95BA0B}")
  // This compressor produces aNomFormat for the client of aUserAgent.
  virtual bool Accepte(const QString& aNomFormat, const QString& aUserAgent) = 0;
  // This compressor may serve the client's "*": no entry of aFormats other
  // than "*" names a coding it accepts (a coding the client named, whatever
  // its weight, is never chosen through "*").
  virtual bool AccepteEtoile(const TListeFormatsCompressionHttp& aFormats, const QString& aUserAgent) = 0;
  // aTexte compressed in place in the zlib format.
  virtual void CompresserChaine(QByteArray& aTexte) = 0;
  // aOctets replaced by their compressed form.
  virtual void Compresser(QByteArray& aOctets) = 0;
  // The coding it produces, named when it serves the client's "*".
  virtual QString NomFormatProduit() = 0;

 protected:
  ~ICompresseurHttp() = default;
};

// A compressor that accepts nothing; descendants say what they accept.
class TCompresseurHttp : public TObjetInterfacable, public virtual ICompresseurHttp {
  KS_CLASSE_DECLAREE(TCompresseurHttp, TObjetInterfacable)
  KS_INTERFACES(ICompresseurHttp)
 public:
  explicit TCompresseurHttp(bool AutoLiberation = true) : TObjetInterfacable(AutoLiberation) {}
  bool Accepte(const QString& aNomFormat, const QString& aUserAgent) override;
  bool AccepteEtoile(const TListeFormatsCompressionHttp& aFormats, const QString& aUserAgent) override;
  void CompresserChaine(QByteArray&) override {}
  void Compresser(QByteArray&) override {}
  QString NomFormatProduit() override { return {}; }
};

class TZCompresseurHttp : public TCompresseurHttp {
  KS_CLASSE_DECLAREE(TZCompresseurHttp, TCompresseurHttp)
 public:
  using TCompresseurHttp::TCompresseurHttp;
  // "deflate" or "*" (any case), but for MSIE 6.0 and Safari's version 4.
  bool Accepte(const QString& aNomFormat, const QString& aUserAgent) override;
  void CompresserChaine(QByteArray& aTexte) override;
  // Raw deflate in one pass; Exception "Erreur de compression." when zlib fails.
  void Compresser(QByteArray& aOctets) override;
  QString NomFormatProduit() override { return QStringLiteral("deflate"); }
};

// The bytes of a response made once, and their compressed forms by coding,
// each made at the first ask. The bytes never change: a changed content is a
// new body.
class TCorpsReponsePartage {
 public:
  explicit TCorpsReponsePartage(QByteArray AOctets) : FOctets(std::move(AOctets)) {}
  const QByteArray& Octets() const { return FOctets; }
  // The bytes compressed by ACompresseur, kept under the coding it produces
  // (an exception of the compressor keeps nothing).
  const QByteArray& Compresse(ICompresseurHttp& ACompresseur);
  // The bytes held: the body and its compressed forms.
  int64_t Taille() const;

 private:
  QByteArray FOctets;
  std::vector<std::pair<QString, QByteArray>> FFormes;
};

// A response stream over a shared body: reads its bytes, refuses writes (a
// short answer) and sizes. The connection server sends the body's
// compressed form kept with it instead of compressing again.
class TFluxCorpsPartage : public TStream {
  KS_CLASSE_DECLAREE(TFluxCorpsPartage, TStream)
 public:
  explicit TFluxCorpsPartage(std::shared_ptr<TCorpsReponsePartage> ACorps) : FCorps(std::move(ACorps)) {}

  int32_t Read(void* Buffer, int32_t Count) override;
  int32_t Write(const void*, int32_t) override { return 0; }
  int64_t Seek(int64_t Offset, TSeekOrigin Origin) override;
  int64_t Size() override { return FCorps->Octets().size(); }
  void SetSize(int64_t) override {}

  TCorpsReponsePartage& Corps() const { return *FCorps; }

 private:
  std::shared_ptr<TCorpsReponsePartage> FCorps;
  int64_t FPosition = 0;
};

class TGestionnaireCompresseursHttp : public TObject {
  KS_CLASSE_DECLAREE(TGestionnaireCompresseursHttp, TObject)
 public:
  void AjouterCompresseur(ICompresseurHttp* aCompresseur);
  void Vider() { FCompresseurs.clear(); }
  // Compression allowed (False at creation).
  bool Actif() const { return FActif; }
  void SetActif(bool AValeur) { FActif = AValeur; }

  // The bytes to send of aStreamIn (read from its start) for the client of
  // aConnexion: in aStreamOut (a new stream), compressed when aCompresse,
  // with the coding's name in aNomFormat (as the client wrote it; the
  // compressor's own coding for "*"). False, aStreamOut empty, when no coding
  // the client accepts can be given. An empty body answers True at once.
  bool CompresserStream(TStream& aStreamIn, std::unique_ptr<TMemoryStream>& aStreamOut, IConnexionHttp* aConnexion,
                        QString& aNomFormat, bool& aCompresse);
  // The same choice for a shared body: in aOctets its bytes, or its form
  // compressed by the chosen compressor (made once, kept in aCorps).
  bool CompresserCorps(TCorpsReponsePartage& aCorps, IConnexionHttp* aConnexion, QByteArray& aOctets,
                       QString& aNomFormat, bool& aCompresse);

 private:
  // The coding for the client of aConnexion: a compressor and the coding's
  // name, or no compressor for the body as it is; false when none can do.
  bool ChoisirCodage(IConnexionHttp* aConnexion, ICompresseurHttp*& aCompresseur, QString& aNomFormat);

  std::vector<Ptr<ICompresseurHttp>> FCompresseurs;
  bool FActif = false;
};

}  // namespace ks
