// A URL split into its parts and built again from them.
//
// The scheme is kept as written (Protocole) but the URL is split as HTTP or
// HTTPS: any scheme other than "https" (any case) is split as "http", and a
// URL rebuilt from its parts gets its written scheme back ("ftp://h/x" splits
// as HTTP and rebuilds as "ftp://h/x").
#pragma once

#include <QString>
#include <cstdint>

namespace ks {

struct TypeUrlDecomposee {
  bool Https = false;
  QString Protocole;   // the scheme as written, empty when none
  QString NomServeur;  // host
  uint16_t PortTcp = 0;
  QString Identifiant;
  QString MotDePasse;
  QString ParamUrl;   // path, percent-encoded
  QString ExtraInfo;  // "?query" and "#fragment", percent-encoded

  // Splits AUrl into the fields; false when it is not an absolute HTTP(S) URL
  // with a host (the fields are then unspecified, Protocole aside).
  bool TrySetUrlComplete(const QString& AUrl);
  // The same, raising EExceptionWinhttp "URL invalide : <url>" on failure.
  void SetUrlComplete(const QString& AUrl);
  // The URL of the fields (the port only when it is not the scheme's
  // default); false, AUrl empty, without a host.
  bool TryGetUrlComplete(QString& AUrl) const;
  QString GetUrlComplete() const;
  // "Authorization: Basic " and the Base64 form of the UTF-8 bytes of
  // Identifiant ":" MotDePasse; empty without Identifiant.
  QString AutentificationBasique() const;
};

}  // namespace ks
