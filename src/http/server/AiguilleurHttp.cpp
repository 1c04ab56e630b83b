/*
 * Finds the handler of a request and lets it answer if the client's address is allowed. Entries
 * are filed under their request kind, exact URLs in sorted order so that a lookup can bisect them.
 * Stored and sought URLs pass through the same normalisation, without which the two would not
 * meet. The handler found comes back as a plain pointer, still owned by its entry or table; its
 * VerifierEtComposerReponse then either composes the answer or leaves the 403 that Verifier has
 * already sent.
 */
#include "http/server/AiguilleurHttp.h"

#include <algorithm>

#include "core/containers/Dichotomie.h"
#include "core/text/Collation.h"
#include "core/text/ReglagesRegionaux.h"
#include "http/server/CodageUrl.h"
#include "http/server/EchangeConnexionHttp.h"

namespace ks {

TTraitementRequeteHttp::TTraitementRequeteHttp() = default;
TTraitementRequeteHttp::~TTraitementRequeteHttp() = default;

bool TTraitementRequeteHttp::Verifier(IConnexionHttp* aConnexion) {
  // No list at all means no restriction, whereas a list that was made but holds no range lets
  // nobody through.
  if (!FIpsAutorisees) return true;
  const QString adresse = aConnexion->GetAdresseIp();
  if (FIpsAutorisees->Contient(adresse)) return true;
  if (aConnexion->EstAdresseIPv6() && adresse == QLatin1String("::1") &&
      FIpsAutorisees->Contient(QStringLiteral("127.0.0.1")))
    return true;
  // Anyone can write X-Forwarded-For: it names the client only when the
  // connection comes from one of the server's trusted proxies.
  if (aConnexion->EstProxyConfiance()) {
    QString transmise = aConnexion->GetXForwardedFor();
    const qsizetype virgule = transmise.indexOf(u',');
    if (virgule >= 0) transmise.truncate(virgule);
    if (FIpsAutorisees->Contient(transmise)) return true;
  }
  // The refusal is answered here, so a caller that gets False must send nothing more.
  aConnexion->RepondreInterdit();
  return false;
}

bool TTraitementRequeteHttp::VerifierPost(IConnexionHttp*) { return true; }

void TTraitementRequeteHttp::VerifierEtComposerReponse(IConnexionHttp* aConnexion) {
  if (Verifier(aConnexion)) ComposerReponse(aConnexion);
}

void TTraitementRequeteHttp::DefinirIpsAutorisees(const QString& aPlagesStr) {
  if (!FIpsAutorisees) FIpsAutorisees = std::make_unique<TPlagesAdressesIp>();
  // An empty text keeps the ranges of an earlier call. A malformed one leaves nothing allowed, so
  // a typing mistake closes the handler instead of opening it.
  if (!aPlagesStr.isEmpty()) FIpsAutorisees->Initialiser(aPlagesStr);
}

TAiguillageTraitementRequeteHttp::TAiguillageTraitementRequeteHttp(TypeGenreRequeteHttp aGenreRequete,
                                                                   std::unique_ptr<TTraitementRequeteHttp> aTraitement)
    : FGenreRequete(aGenreRequete), FTraitementRequeteHttp(std::move(aTraitement)) {}

TAiguillageTraitementRequeteHttp::~TAiguillageTraitementRequeteHttp() = default;

std::unique_ptr<TTraitementRequeteHttp> TAiguillageTraitementRequeteHttp::SetTraitementRequeteHttp(
    std::unique_ptr<TTraitementRequeteHttp> aTraitement) {
  // Dropping the result destroys the old handler, and pointers obtained earlier from
  // TrouverTraitement then dangle.
  std::unique_ptr<TTraitementRequeteHttp> precedent = std::move(FTraitementRequeteHttp);
  FTraitementRequeteHttp = std::move(aTraitement);
  return precedent;
}

TLienUrlTraitementRequeteHttp::TLienUrlTraitementRequeteHttp(TypeGenreRequeteHttp aGenreRequete, const QString& aUrl,
                                                             std::unique_ptr<TTraitementRequeteHttp> aTraitement)
    : TAiguillageTraitementRequeteHttp(aGenreRequete, std::move(aTraitement)), FUrl(TransformerUrl(aUrl)) {}

// "\Sous\Page.html" becomes "/sous/page.html", "Log.HTML" becomes "/log.html", and an empty text
// becomes "/".
QString TLienUrlTraitementRequeteHttp::TransformerUrl(const QString& aUrl) {
  QString url = aUrl;
  if (url.contains(u'\\')) url.replace(u'\\', u'/');
  // ASCII without capitals is the same in lower case under every locale.
  const bool minusculesAscii =
      std::all_of(url.cbegin(), url.cend(), [](QChar c) { return c.unicode() < 0x80 && !(c >= u'A' && c <= u'Z'); });
  if (!minusculesAscii) url = LocaleUtilisateur().toLower(url);
  if (!url.startsWith(u'/')) url.prepend(u'/');
  return url;
}

TAiguilleurHttp::TAiguilleurHttp(bool AutoLiberation) : TObjetInterfacable(AutoLiberation) {}
TAiguilleurHttp::~TAiguilleurHttp() = default;

bool TAiguilleurHttp::IndiceLien(const TTablesGenre& ATables, const QString& aUrl, int32_t& aIndice) {
  const QString url = TLienUrlTraitementRequeteHttp::TransformerUrl(aUrl);
  // On a miss aIndice is the place where the URL belongs, and AjouterAiguillage inserts there.
  // Search and insertion must share this one comparison, or the order the bisection relies on
  // breaks.
  return Dichotomie(
      0, int32_t(ATables.Liens.size()),
      [&](int32_t APlace) { return ComparerTextes(ATables.Liens[std::size_t(APlace)]->Url(), url); }, aIndice);
}

void TAiguilleurHttp::AjouterLienUrl(TypeGenreRequeteHttp aGenreRequete, const QString& aUrl,
                                     std::unique_ptr<TTraitementRequeteHttp> aTraitement) {
  AjouterAiguillage(std::make_unique<TLienUrlTraitementRequeteHttp>(aGenreRequete, aUrl, std::move(aTraitement)));
}

void TAiguilleurHttp::AjouterFiltre(std::unique_ptr<TFiltreTraitementRequeteHttp> aFiltre,
                                    std::unique_ptr<TTraitementRequeteHttp> aTraitement) {
  aFiltre->SetTraitementRequeteHttp(std::move(aTraitement));
  AjouterAiguillage(std::move(aFiltre));
}

void TAiguilleurHttp::AjouterAiguillage(std::unique_ptr<TAiguillageTraitementRequeteHttp> aAiguillage) {
  TTablesGenre& tables = FTables[std::size_t(aAiguillage->GenreRequete())];
  if (auto* lien = dynamic_cast<TLienUrlTraitementRequeteHttp*>(aAiguillage.get())) {
    int32_t place = 0;
    // aAiguillage still owns the duplicate here, so returning frees it together with its handler.
    if (IndiceLien(tables, lien->Url(), place)) return;
    // lien is the same object seen as its own type. The table takes it over, and without the
    // release it would be freed twice.
    aAiguillage.release();
    tables.Liens.emplace(tables.Liens.begin() + place, lien);
    return;
  }
  // An entry of neither type is freed on return. Filters are not compared with each other: two may
  // claim the same URL, and the earlier one wins.
  if (auto* filtre = dynamic_cast<TFiltreTraitementRequeteHttp*>(aAiguillage.get())) {
    aAiguillage.release();
    tables.Filtres.emplace_back(filtre);
  }
}

std::unique_ptr<TTraitementRequeteHttp> TAiguilleurHttp::SetTraitementParDefaut(
    TypeGenreRequeteHttp aGenre, std::unique_ptr<TTraitementRequeteHttp> aTraitement) {
  std::unique_ptr<TTraitementRequeteHttp>& parDefaut = FTables[std::size_t(aGenre)].ParDefaut;
  std::unique_ptr<TTraitementRequeteHttp> precedent = std::move(parDefaut);
  parDefaut = std::move(aTraitement);
  return precedent;
}

bool TAiguilleurHttp::TrouverTraitement(TypeGenreRequeteHttp aGenre, const QString& aUrl,
                                        TTraitementRequeteHttp*& aTraitement) {
  aTraitement = nullptr;
  const TTablesGenre& tables = FTables[std::size_t(aGenre)];
  int32_t place = 0;
  // "/%6Cog.html" is decoded to "/log.html" for this search; aUrl itself stays as it came for the
  // filters below.
  if (IndiceLien(tables, aUrl.contains(u'%') ? DecoderUrl(aUrl) : aUrl, place)) {
    // This may be null: an entry without a handler still ends the search, so callers must test the
    // pointer as well as the result.
    aTraitement = tables.Liens[std::size_t(place)]->TraitementRequeteHttp();
    return true;
  }
  for (const auto& filtre : tables.Filtres)
    if (filtre->EstConcernePar(aUrl)) {
      aTraitement = filtre->TraitementRequeteHttp();
      return true;
    }
  aTraitement = tables.ParDefaut.get();
  return aTraitement != nullptr;
}

KS_CLASSE_DEFINIE(TTraitementRequeteHttp)
KS_CLASSE_DEFINIE(TAiguillageTraitementRequeteHttp)
KS_CLASSE_DEFINIE(TLienUrlTraitementRequeteHttp)
KS_CLASSE_DEFINIE(TFiltreTraitementRequeteHttp)
KS_CLASSE_DEFINIE(TAiguilleurHttp)

}  // namespace ks
