// Request handlers and their router.
//
// TTraitementRequeteHttp is the base of every handler: it checks the
// client's address against its allowed ranges (none: every address), may
// refuse a POST when its headers arrive (VerifierPost, and the largest body it
// takes, 10485760 bytes by default), and composes the response.
//
// The router keeps, for each kind of request (GET and HEAD are routed as
// GRH_Get, POST as GRH_Post; the other kinds have tables no verb reaches), the
// entries of exact URLs, sorted, the filters that decide for themselves, in
// the order added, and a default handler. A URL is sought percent-decoded
// among the exact entries, then as given among the filters, then the default
// handler answers. URLs compare in their normal form (TransformerUrl: "/"
// separators, lower case, a leading "/") without regard to case.
//
// Ownership: an entry owns its handler, the router its entries and default
// handlers. Threads: the main thread.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "http/server/PlagesAdressesIp.h"

namespace ks {

struct IConnexionHttp;

class TTraitementRequeteHttp : public TObject {
  KS_CLASSE_DECLAREE(TTraitementRequeteHttp, TObject)
 public:
  static constexpr int64_t cTailleMaxContentLengthDefaut = 10485760;

  TTraitementRequeteHttp();
  ~TTraitementRequeteHttp() override;

  // True without allowed ranges, for a client address in them (IPv6 "::1"
  // counting as 127.0.0.1), or, from a trusted proxy only, for the first
  // address of X-Forwarded-For in them; else answers 403 and False.
  virtual bool Verifier(IConnexionHttp* aConnexion);
  virtual void ComposerReponse(IConnexionHttp* aConnexion) = 0;
  // The extra check of a POST when its headers arrive; True in the base.
  virtual bool VerifierPost(IConnexionHttp* aConnexion);
  // ComposerReponse when Verifier passes.
  virtual void VerifierEtComposerReponse(IConnexionHttp* aConnexion);

  // The allowed ranges made when absent, and read from aPlagesStr when it is
  // not empty (an empty list allows nothing).
  void DefinirIpsAutorisees(const QString& aPlagesStr);
  const TPlagesAdressesIp* IpsAutorisees() const { return FIpsAutorisees.get(); }
  // The largest Content-Length (and received body) a POST may have.
  int64_t TailleMaxContentLength() const { return FTailleMaxContentLength; }
  void SetTailleMaxContentLength(int64_t AValeur) { FTailleMaxContentLength = AValeur; }

 protected:
  std::unique_ptr<TPlagesAdressesIp> FIpsAutorisees;
  int64_t FTailleMaxContentLength = cTailleMaxContentLengthDefaut;
};

enum class TypeGenreRequeteHttp : uint8_t { GRH_Get, GRH_Post, GRH_Put, GRH_Delete };
inline constexpr int cNombreGenresRequeteHttp = 4;

// One entry of the router: a kind of request and its handler.
class TAiguillageTraitementRequeteHttp : public TObject {
  KS_CLASSE_DECLAREE(TAiguillageTraitementRequeteHttp, TObject)
 public:
  TAiguillageTraitementRequeteHttp(TypeGenreRequeteHttp aGenreRequete,
                                   std::unique_ptr<TTraitementRequeteHttp> aTraitement);
  ~TAiguillageTraitementRequeteHttp() override;
  TypeGenreRequeteHttp GenreRequete() const { return FGenreRequete; }
  TTraitementRequeteHttp* TraitementRequeteHttp() const { return FTraitementRequeteHttp.get(); }
  // Answers the handler it replaces (no longer owned).
  std::unique_ptr<TTraitementRequeteHttp> SetTraitementRequeteHttp(std::unique_ptr<TTraitementRequeteHttp> aTraitement);

 private:
  TypeGenreRequeteHttp FGenreRequete;
  std::unique_ptr<TTraitementRequeteHttp> FTraitementRequeteHttp;
};

// The entry of one exact URL.
class TLienUrlTraitementRequeteHttp : public TAiguillageTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TLienUrlTraitementRequeteHttp, TAiguillageTraitementRequeteHttp)
 public:
  TLienUrlTraitementRequeteHttp(TypeGenreRequeteHttp aGenreRequete, const QString& aUrl,
                                std::unique_ptr<TTraitementRequeteHttp> aTraitement);
  // The URL normalised.
  const QString& Url() const { return FUrl; }
  // "\" made "/", lower case (the user's locale), "/" in front when missing.
  static QString TransformerUrl(const QString& aUrl);

 private:
  QString FUrl;
};

// An entry that decides which URLs it takes.
class TFiltreTraitementRequeteHttp : public TAiguillageTraitementRequeteHttp {
  KS_CLASSE_DECLAREE(TFiltreTraitementRequeteHttp, TAiguillageTraitementRequeteHttp)
 public:
  explicit TFiltreTraitementRequeteHttp(TypeGenreRequeteHttp aGenreRequete)
      : TAiguillageTraitementRequeteHttp(aGenreRequete, nullptr) {}
  virtual bool EstConcernePar(const QString& aUrl) = 0;
};

class TAiguilleurHttp : public TObjetInterfacable {
  KS_CLASSE_DECLAREE(TAiguilleurHttp, TObjetInterfacable)
 public:
  explicit TAiguilleurHttp(bool AutoLiberation = false);
  ~TAiguilleurHttp() override;

  // An exact URL's entry; a URL the kind has already keeps its first entry
  // (the new one, and its handler, are freed).
  void AjouterLienUrl(TypeGenreRequeteHttp aGenreRequete, const QString& aUrl,
                      std::unique_ptr<TTraitementRequeteHttp> aTraitement);
  // The filter, given its handler, after the filters of its kind.
  void AjouterFiltre(std::unique_ptr<TFiltreTraitementRequeteHttp> aFiltre,
                     std::unique_ptr<TTraitementRequeteHttp> aTraitement);
  // An exact URL's entry to the URLs of its kind, any other to its filters.
  void AjouterAiguillage(std::unique_ptr<TAiguillageTraitementRequeteHttp> aAiguillage);
  // Answers the default handler it replaces (no longer owned).
  std::unique_ptr<TTraitementRequeteHttp> SetTraitementParDefaut(TypeGenreRequeteHttp aGenre,
                                                                  std::unique_ptr<TTraitementRequeteHttp> aTraitement);
  // The handler of aUrl for aGenre (see above); True when an entry or a
  // default answered, also when it has no handler (aTraitement nil then).
  bool TrouverTraitement(TypeGenreRequeteHttp aGenre, const QString& aUrl, TTraitementRequeteHttp*& aTraitement);

 private:
  struct TTablesGenre {
    std::vector<std::unique_ptr<TLienUrlTraitementRequeteHttp>> Liens;     // sorted by URL
    std::vector<std::unique_ptr<TFiltreTraitementRequeteHttp>> Filtres;  // in the order added
    std::unique_ptr<TTraitementRequeteHttp> ParDefaut;
  };
  // The place of aUrl (normalised) among the sorted entries, or where it belongs.
  static bool IndiceLien(const TTablesGenre& ATables, const QString& aUrl, int32_t& aIndice);

  std::array<TTablesGenre, cNombreGenresRequeteHttp> FTables;
};

}  // namespace ks
