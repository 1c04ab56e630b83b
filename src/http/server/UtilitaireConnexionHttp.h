// The HTTP operations the exchange and the handlers share: dates in the
// RFC 1123 form, the reason phrase and the explanation of a status, a part of
// a multipart/form-data body, a parameter of a form body, the proxies a
// request went through, the "." and ".." segments of a path, and the codings
// a client accepts (Accept-Encoding) in its order of preference.
//
// Threads: any (no state).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/objects/ClasseFinalisable.h"
#include "core/objects/TypesDeBase.h"

namespace ks {

// One coding of Accept-Encoding: its name as the client wrote it ("deflate",
// "identity", "*") and its weight (the q-value).
class TFormatCompressionHttp {
 public:
  TFormatCompressionHttp(QString aNom, Extended aPoids) : FNom(std::move(aNom)), FPoids(aPoids) {}
  const QString& Nom() const { return FNom; }
  Extended Poids() const { return FPoids; }

 private:
  QString FNom;
  Extended FPoids;
};

// The codings a client accepts, in decreasing weight (equal weights in the
// order of the header).
class TListeFormatsCompressionHttp {
 public:
  int Count() const { return int(FFormats.size()); }
  const TFormatCompressionHttp& operator[](int AIndice) const { return FFormats[std::size_t(AIndice)]; }
  auto begin() const { return FFormats.begin(); }
  auto end() const { return FFormats.end(); }
  // True when an entry is named aNomFormat, ignoring case.
  bool Contient(const QString& aNomFormat) const;
  // Inserts AFormat before the first entry of a strictly lower weight.
  void InsererParPoids(TFormatCompressionHttp AFormat);

 private:
  std::vector<TFormatCompressionHttp> FFormats;
};

class TUtilitaireConnexionHttp : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TUtilitaireConnexionHttp, TClasseNonInstanciable)
 public:
  // aDate (local time) in universal time, as "Sun, 06 Nov 1994 08:49:37 GMT"
  // (English names whatever the locale).
  static QString RFC1123_Date(TDateTime aDate);
  // The fields of such a text read at their fixed places (a number that
  // cannot be read counts as 0), converted from universal to local time when
  // the text holds "GMT" anywhere. EConvertError for an impossible date.
  static TDateTime RFC1123_StrToDate(const QString& aDate);
  // The reason phrase of a status ("Not Found"), and the sentence that
  // explains it; empty texts for a status not listed.
  static QString DescriptionStatut(uint16_t AStatut);
  static QString MessageStatut(uint16_t AStatut);
  // The part named aNomArg (in fact: the first part whose name begins with
  // aNomArg, ignoring case) of the multipart body ABuffer whose boundary is
  // AFrontiereRequete: its file name (from filename="...", else empty) and its
  // bytes. False, both empty, when no part answers.
  static bool ExtraireDonneeFormulaireMultiPartie(const QString& aNomArg, const QString& AFrontiereRequete,
                                                  const QByteArray& ABuffer, QString& aNomFichier,
                                                  QByteArray& aValeur);
  // The value, not decoded, of the first "&"-separated parameter of
  // AParametres named ANomParametre (ignoring case); false when none is.
  static bool ExtraireParametreHttp(const QString& AParametres, const QString& ANomParametre,
                                    QString& AValeurParametre);
  // The proxies a request went through, the nearest last: empty without
  // AXForwardedFor; APeerAddr when it names one address; else what follows
  // its first comma, ", " and APeerAddr.
  static QString ExtraireChaineProxy(const QString& APeerAddr, const QString& AXForwardedFor);
  // Path (with "\" separators) without its "." and ".." segments, never above
  // its root (a drive "C:" or a server "\\name").
  static QString AbsolutisePath(const QString& Path);
  // The codings of the Accept-Encoding text ARequestAcceptEncoding, by
  // decreasing weight; "identity" is added at half the lowest positive weight
  // unless the client named "identity" or "*" (an empty header gives
  // identity at 0.5 alone).
  static TListeFormatsCompressionHttp GetFormatsCompressionAcceptes(const QString& ARequestAcceptEncoding);
};

}  // namespace ks
