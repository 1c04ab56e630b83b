// The verbs and the known headers of HTTP, numbered as the handlers and the
// stored journals of the console number them: a request's verb is one of
// HTTP_VERB (GET 4, HEAD 5, POST 6, ...), and a known header is addressed by
// its HTTP_HEADER_ID (request headers 0 to 40, response headers 0 to 29; the
// first twenty, general and entity headers, are shared by both).
//
// Threads: any (constant tables).
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace ks {

enum class HTTP_VERB : uint8_t {
  HttpVerbUnparsed,
  HttpVerbUnknown,
  HttpVerbInvalid,
  HttpVerbOPTIONS,
  HttpVerbGET,
  HttpVerbHEAD,
  HttpVerbPOST,
  HttpVerbPUT,
  HttpVerbDELETE,
  HttpVerbTRACE,
  HttpVerbCONNECT,
  HttpVerbTRACK,
  HttpVerbMOVE,
  HttpVerbCOPY,
  HttpVerbPROPFIND,
  HttpVerbPROPPATCH,
  HttpVerbMKCOL,
  HttpVerbLOCK,
  HttpVerbUNLOCK,
  HttpVerbSEARCH,
  HttpVerbMaximum
};

enum class HTTP_HEADER_ID : uint8_t {
  HttpHeaderCacheControl = 0,
  HttpHeaderConnection = 1,
  HttpHeaderDate = 2,
  HttpHeaderKeepAlive = 3,
  HttpHeaderPragma = 4,
  HttpHeaderTrailer = 5,
  HttpHeaderTransferEncoding = 6,
  HttpHeaderUpgrade = 7,
  HttpHeaderVia = 8,
  HttpHeaderWarning = 9,
  HttpHeaderAllow = 10,
  HttpHeaderContentLength = 11,
  HttpHeaderContentType = 12,
  HttpHeaderContentEncoding = 13,
  HttpHeaderContentLanguage = 14,
  HttpHeaderContentLocation = 15,
  HttpHeaderContentMd5 = 16,
  HttpHeaderContentRange = 17,
  HttpHeaderExpires = 18,
  HttpHeaderLastModified = 19,
  // Request headers.
  HttpHeaderAccept = 20,
  HttpHeaderAcceptCharset = 21,
  HttpHeaderAcceptEncoding = 22,
  HttpHeaderAcceptLanguage = 23,
  HttpHeaderAuthorization = 24,
  HttpHeaderCookie = 25,
  HttpHeaderExpect = 26,
  HttpHeaderFrom = 27,
  HttpHeaderHost = 28,
  HttpHeaderIfMatch = 29,
  HttpHeaderIfModifiedSince = 30,
  HttpHeaderIfNoneMatch = 31,
  HttpHeaderIfRange = 32,
  HttpHeaderIfUnmodifiedSince = 33,
  HttpHeaderMaxForwards = 34,
  HttpHeaderProxyAuthorization = 35,
  HttpHeaderReferer = 36,
  HttpHeaderRange = 37,
  HttpHeaderTe = 38,
  HttpHeaderTranslate = 39,
  HttpHeaderUserAgent = 40,
  HttpHeaderRequestMaximum = 41,
  // Response headers (the same numbers, another meaning).
  HttpHeaderAcceptRanges = 20,
  HttpHeaderAge = 21,
  HttpHeaderEtag = 22,
  HttpHeaderLocation = 23,
  HttpHeaderProxyAuthenticate = 24,
  HttpHeaderRetryAfter = 25,
  HttpHeaderServer = 26,
  HttpHeaderSetCookie = 27,
  HttpHeaderVary = 28,
  HttpHeaderWwwAuthenticate = 29,
  HttpHeaderResponseMaximum = 30
};

inline constexpr int cNombreEntetesRequeteConnus = int(HTTP_HEADER_ID::HttpHeaderRequestMaximum);
inline constexpr int cNombreEntetesReponseConnus = int(HTTP_HEADER_ID::HttpHeaderResponseMaximum);

// The headers a response may carry besides the known ones, sent under the
// names "Proxy-Connection" and "Content-Disposition".
enum class TypeAutreEnteteReponseHttp : uint8_t { erhProxyConnection, erhContentDisposition };
inline constexpr int cNombreAutresEntetesReponse = 2;

// The verb of a request line's method (exact case); HttpVerbUnknown for a
// method that is none of them, HttpVerbInvalid for an empty one.
HTTP_VERB VerbeDeMethode(const QByteArray& AMethode);
// The name of a verb value ("HttpVerbPUT").
QString NomValeurVerbe(HTTP_VERB AVerbe);
// The header names of the known request headers (AId below 41) and of the
// known response headers (AId below 30); "" beyond.
const char* NomEnteteRequete(int AId);
const char* NomEnteteReponse(int AId);
const char* NomAutreEnteteReponse(TypeAutreEnteteReponseHttp AGenre);
// The id of a known request header named ANom (any case); -1 for any other.
int IdEnteteRequete(const char* ANom);
inline int IdEnteteRequete(const QByteArray& ANom) { return IdEnteteRequete(ANom.constData()); }

}  // namespace ks
