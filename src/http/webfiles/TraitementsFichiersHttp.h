// The request handlers that answer GET requests with file content: a file of
// one folder on disk, a declared web file reached through a URL that carries
// its space and integrity value ("/E_<space>_C_<value>/<name>"), and a
// response preloaded from a resource (the WSDL, with the host the client used
// put into it). The translations script's handler, on the same URLs and
// caching, is http/traduction/TraitementRequeteFichierTraduction.h.
//
// Caching of the console: in resource mode a declared script or style sheet
// is cached for a year after the program's file date and revalidated
// against that date and the integrity value (If-None-Match, If-Modified-
// Since: 304); other declared files carry an ETag of their value; in disk
// mode (development) every request gets the whole file and nothing is
// cached.
//
// Names outside the declarations (or not publishable) and files that cannot
// be opened answer 404; a file handler never
// serves a name that leaves its folder.
//
// Threads: the main thread. Handlers keep no state per request.
#pragma once

#include <QString>
#include <cstdint>

#include "core/objects/TypesDeBase.h"
#include "http/server/AiguilleurHttp.h"

namespace ks {

class TDeclarationFichiersInternet;
class TStream;

// A file of the folder ARacine, by the routing URL percent-decoded.
class TTraitementRequeteHttpFichier : public TTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteHttpFichier, TTraitementRequeteHttp)
 public:
  // ARacine: the folder served; empty serves nothing.
  explicit TTraitementRequeteHttpFichier(QString ARacine);

  void ComposerReponse(IConnexionHttp* aConnexion) override;

  // The whole path of the file of ANom within the root; empty when ANom
  // leaves it (or holds a NUL), or without a root.
  QString CheminDansRacine(const QString& ANom) const;

 protected:
  // The folder served (the one given, unless a subclass serves another).
  virtual QString Racine() const { return FRacine; }
  // The routing URL, "\" made "/", percent-decoded.
  virtual QString GetNomFichier(IConnexionHttp* aConnexion);
  // No If-Modified-Since, one that cannot be read, or the file is newer.
  virtual bool EstModifie(IConnexionHttp* aConnexion, TDateTime ADateFichier);
  virtual QString GetTypeMime(const QString& AExtension);
  virtual void DefinirTypeMime(IConnexionHttp* aConnexion, const QString& AType);
  virtual void ReponseCachable(IConnexionHttp* aConnexion, const QString& aNomFichier);

  // The extension of AUrl without its dot, at most 20 characters.
  static QString ExtensionUrl(const QString& AUrl);

 private:
  QString FRacine;
};

// What declared files and translations share: the URL's parts, the program's
// date and the revalidation.
class TTraitementRequeteFichierHttp : public TTraitementRequeteHttpFichier {
  KS_CLASSE_DECLAREE(TTraitementRequeteFichierHttp, TTraitementRequeteHttpFichier)
 public:
  // The program's file date (whole seconds).
  TTraitementRequeteFichierHttp();

  // AUrl "/E_<space>_C_<value>/<name>": the name with "\", the space and the
  // value; otherwise the whole URL as the name (its first "\" dropped), space
  // 0 and value "0". A space that is not a number of 0..255 counts as none.
  static void DecomposerUrl(const QString& AUrl, QString& ANom, QString& ACRC, uint8_t& AEspace);
  // False when the client's copy is still good (answer 304): never in disk
  // mode; with ACRC, an If-None-Match that does not name it sends; an
  // If-Modified-Since absent, unreadable or earlier than the program sends.
  bool ReponseAEnvoyer(IConnexionHttp* aConnexion, const QString& ACRC) const;
  TDateTime DateApplication() const { return FDateApplication; }

 protected:
  // Resource mode, a script or style sheet: a year after the program's
  // date; otherwise no cache.
  void ReponseCachable(IConnexionHttp* aConnexion, const QString& aNomFichier) override;

  TDateTime FDateApplication;
};

// The declared web files (the console's default GET handler).
class TTraitementRequeteFichierHttpPublie : public TTraitementRequeteFichierHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteFichierHttpPublie, TTraitementRequeteFichierHttp)
 public:
  // ADeclarationFichiers: not owned (the console's TDeclarationFichiersHttp).
  explicit TTraitementRequeteFichierHttpPublie(TDeclarationFichiersInternet* ADeclarationFichiers)
      : FDeclarationFichiers(ADeclarationFichiers) {}

  // The base check, then 404 for a name that is not a publishable declared file.
  bool Verifier(IConnexionHttp* aConnexion) override;
  void ComposerReponse(IConnexionHttp* aConnexion) override;

 private:
  TDeclarationFichiersInternet* FDeclarationFichiers;
};

// A response made once, answered as it stands.
class TTraitementRequeteHttpAvecReponsePrechargee : public TTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TTraitementRequeteHttpAvecReponsePrechargee, TTraitementRequeteHttp)
 public:
  TTraitementRequeteHttpAvecReponsePrechargee() = default;
  void ComposerReponse(IConnexionHttp* aConnexion) override;
  const QString& Reponse() const { return FReponse; }

 protected:
  QString FReponse;
};

// The response read from the program's resource ":/rcdata/<aNomRessource>"
// as text (a mark chooses the encoding, else the system's); EResNotFound when
// it is missing.
class TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource : public TTraitementRequeteHttpAvecReponsePrechargee {
  KS_CLASSE_DECLAREE(TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource,
                     TTraitementRequeteHttpAvecReponsePrechargee)
 public:
  explicit TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource(const QString& aNomRessource);

 protected:
  // The response given as text (for a subclass or a test).
  struct TContenu {
    QString Texte;
  };
  explicit TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource(TContenu AContenu) {
    FReponse = std::move(AContenu.Texte);
  }
};

// The WSDL as text/xml in UTF-8, every "{RequestHost}" made the request's
// Host when that is a host name or address with an optional port, else the
// local address and port of the exchange.
class TTraitementRequeteWsdl : public TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource {
  KS_CLASSE_DECLAREE(TTraitementRequeteWsdl, TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource)
 public:
  using TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource::
      TTraitementRequeteHttpAvecReponsePrechargeeDepuisRessource;
  void ComposerReponse(IConnexionHttp* aConnexion) override;

  // AHote is letters, digits, ".", "-", ":", "[" and "]" only (not empty).
  static bool HoteAcceptable(const QString& AHote);
};

}  // namespace ks
