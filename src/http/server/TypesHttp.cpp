/*
 * Looks up the fixed tables that turn a method text into its verb value, a verb value into its
 * name, and header ids into header names and back. The tables are indexed by the numbers of
 * HTTP_VERB and HTTP_HEADER_ID, so their order is part of the contract. No lookup changes any
 * state, and a value outside its table gives a neutral answer: an empty text, -1 or one of the
 * special verbs.
 */
#include "http/server/TypesHttp.h"

#include <array>

namespace ks {

namespace {

// The size follows the enum but the names do not: a verb added there needs its name at the same
// place here, or the names after it shift.
constexpr std::array<const char*, int(HTTP_VERB::HttpVerbMaximum) + 1> NomsValeursVerbes = {
    "HttpVerbUnparsed", "HttpVerbUnknown",  "HttpVerbInvalid",  "HttpVerbOPTIONS",   "HttpVerbGET",
    "HttpVerbHEAD",     "HttpVerbPOST",     "HttpVerbPUT",      "HttpVerbDELETE",    "HttpVerbTRACE",
    "HttpVerbCONNECT",  "HttpVerbTRACK",    "HttpVerbMOVE",     "HttpVerbCOPY",      "HttpVerbPROPFIND",
    "HttpVerbPROPPATCH", "HttpVerbMKCOL",   "HttpVerbLOCK",     "HttpVerbUNLOCK",    "HttpVerbSEARCH",
    "HttpVerbMaximum"};

// The methods of the verbs from OPTIONS to SEARCH, in the order of the values.
constexpr std::array<const char*, 17> MethodesDesVerbes = {"OPTIONS",   "GET",   "HEAD", "POST",   "PUT",   "DELETE",
                                                           "TRACE",     "CONNECT", "TRACK", "MOVE", "COPY", "PROPFIND",
                                                           "PROPPATCH", "MKCOL", "LOCK", "UNLOCK", "SEARCH"};

// Indexed by request header id ("Host" at 28). The first twenty also serve NomEnteteReponse, so
// their order binds both numberings.
constexpr std::array<const char*, cNombreEntetesRequeteConnus> NomsEntetesRequete = {
    "Cache-Control",     "Connection",     "Date",          "Keep-Alive",         "Pragma",
    "Trailer",           "Transfer-Encoding", "Upgrade",    "Via",                "Warning",
    "Allow",             "Content-Length", "Content-Type",  "Content-Encoding",   "Content-Language",
    "Content-Location",  "Content-MD5",    "Content-Range", "Expires",            "Last-Modified",
    "Accept",            "Accept-Charset", "Accept-Encoding", "Accept-Language",  "Authorization",
    "Cookie",            "Expect",         "From",          "Host",               "If-Match",
    "If-Modified-Since", "If-None-Match",  "If-Range",      "If-Unmodified-Since", "Max-Forwards",
    "Proxy-Authorization", "Referer",      "Range",         "TE",                 "Translate",
    "User-Agent"};

// Starts at response id 20, the first one not shared with requests: "Set-Cookie", id 27, is at
// index 7.
constexpr std::array<const char*, cNombreEntetesReponseConnus - 20> NomsEntetesReponsePropres = {
    "Accept-Ranges", "Age", "ETag", "Location", "Proxy-Authenticate",
    "Retry-After",   "Server", "Set-Cookie", "Vary", "WWW-Authenticate"};

}  // namespace

// "PUT" is at index 4 and OPTIONS is 3, which gives 7, HttpVerbPUT. The comparison is exact, so
// "get" gives HttpVerbUnknown.
HTTP_VERB VerbeDeMethode(const QByteArray& AMethode) {
  if (AMethode.isEmpty()) return HTTP_VERB::HttpVerbInvalid;
  for (std::size_t i = 0; i < MethodesDesVerbes.size(); ++i)
    if (AMethode == MethodesDesVerbes[i]) return HTTP_VERB(int(HTTP_VERB::HttpVerbOPTIONS) + int(i));
  return HTTP_VERB::HttpVerbUnknown;
}

QString NomValeurVerbe(HTTP_VERB AVerbe) {
  const auto i = std::size_t(AVerbe);
  return i < NomsValeursVerbes.size() ? QString::fromLatin1(NomsValeursVerbes[i]) : QString();
}

const char* NomEnteteRequete(int AId) {
  return AId >= 0 && AId < cNombreEntetesRequeteConnus ? NomsEntetesRequete[std::size_t(AId)] : "";
}

const char* NomEnteteReponse(int AId) {
  if (AId < 0 || AId >= cNombreEntetesReponseConnus) return "";
  return AId < 20 ? NomsEntetesRequete[std::size_t(AId)] : NomsEntetesReponsePropres[std::size_t(AId - 20)];
}

const char* NomAutreEnteteReponse(TypeAutreEnteteReponseHttp AGenre) {
  return AGenre == TypeAutreEnteteReponseHttp::erhProxyConnection ? "Proxy-Connection" : "Content-Disposition";
}

// The result is in the request numbering: 25 is "Cookie" here, but "Retry-After" among the
// response ids.
int IdEnteteRequete(const char* ANom) {
  for (int i = 0; i < cNombreEntetesRequeteConnus; ++i)
    if (qstricmp(ANom, NomsEntetesRequete[std::size_t(i)]) == 0) return i;
  return -1;
}

}  // namespace ks
