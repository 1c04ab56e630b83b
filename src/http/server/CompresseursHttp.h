// Response compression: the compressor manager turns a response body into
// the bytes to send, after the codings the client accepts in their order of
// preference: the body unchanged, the body compressed by the first registered
// compressor that produces a coding the client asks for, or nothing when no
// acceptable coding exists (the server answers 406). TZCompresseurHttp is raw
// deflate through zlib (level 1, window bits -15, memory level 9); it refuses
// two browsers known to mishandle it.
//
// Threads: the main thread (with the exchange it reads).
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

#include "core/objects/ChainesRessources.h"
#include "core/objects/ObjetInterfacable.h"

namespace ks {

class TListeFormatsCompressionHttp;
class TMemoryStream;
class TStream;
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

 private:
  std::vector<Ptr<ICompresseurHttp>> FCompresseurs;
  bool FActif = false;
};

}  // namespace ks
