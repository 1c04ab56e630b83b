#include "core/serialisation/ComparaisonLoginsChiffres.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/text/Collation.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

namespace {

// The key of a clear login: the collation's primary strength (case and
// accents ignored). Unreadable when no collator opens.
std::shared_ptr<TCleTriLogin> CleDeLoginEnClair(const QByteArray& ABloc, const QString& AClair) {
  auto cle = std::make_shared<TCleTriLogin>();
  cle->Bloc = ABloc;
  // Written in place: a key up to the object's room takes no other block.
  cle->Cle.resize(cle->Cle.capacity());
  auto* octets = reinterpret_cast<uint8_t*>(cle->Cle.data());
  int32_t longueur = CleTriTexteVarianteDans(AClair, true, true, false, octets, int32_t(cle->Cle.size()));
  if (longueur > cle->Cle.size()) {
    cle->Cle.resize(longueur);
    longueur = CleTriTexteVarianteDans(AClair, true, true, false, reinterpret_cast<uint8_t*>(cle->Cle.data()), longueur);
  }
  cle->Cle.resize(longueur);
  cle->Lisible = longueur > 0;
  return cle;
}

// Bytes in order: the first difference decides, a prefix first.
int32_t ComparerOctetsLogin(const char* A, qsizetype ATailleA, const char* B, qsizetype ATailleB) {
  const int r = std::memcmp(A, B, std::size_t(std::min(ATailleA, ATailleB)));
  if (r != 0) return r < 0 ? -1 : 1;
  return ATailleA == ATailleB ? 0 : (ATailleA < ATailleB ? -1 : 1);
}

// The key ALogin keeps for its present block; nil when it has none.
const TCleTriLogin* CleGardeeLogin(const TypeLoginChiffre& ALogin) {
  // The key holds a shared copy of its block: the same bytes in the same
  // place are the usual case, checked without reading them.
  const TCleTriLogin* gardee = ALogin.FCleTri.get();
  if (gardee && ((gardee->Bloc.constData() == ALogin.FValeurChiffree.constData() &&
                  gardee->Bloc.size() == ALogin.FValeurChiffree.size()) ||
                 gardee->Bloc == ALogin.FValeurChiffree))
    return gardee;
  return nullptr;
}

thread_local TPlageClesLogins* tPlageClesLogins = nullptr;

}  // namespace

TPlageClesLogins::TPlageClesLogins(std::vector<const TypeLoginChiffre*> ALogins)
    : FLogins(std::move(ALogins)), FPrecedente(tPlageClesLogins) {
  tPlageClesLogins = this;
}

TPlageClesLogins::~TPlageClesLogins() { tPlageClesLogins = FPrecedente; }

TPlageClesLogins* TPlageClesLogins::Courante() { return tPlageClesLogins; }

const TypeLoginChiffre* TPlageClesLogins::Suivant(const QByteArray& ABloc) {
  // The next one, or a few further on (rows the received base no longer has).
  constexpr std::size_t cFenetre = 8;
  for (std::size_t i = FSuivant, fin = std::min(FLogins.size(), FSuivant + cFenetre); i < fin; ++i) {
    const TCleTriLogin* gardee = CleGardeeLogin(*FLogins[i]);
    if (gardee && !gardee->Recherche && gardee->Bloc == ABloc) {
      FSuivant = i + 1;
      return FLogins[i];
    }
  }
  return nullptr;
}

const TCleTriLogin* TPlageClesLogins::Prendre(const QByteArray& ABloc) {
  const TypeLoginChiffre* login = Suivant(ABloc);
  return login ? CleGardeeLogin(*login) : nullptr;
}

bool TPlageClesLogins::PartagerAvec(TypeLoginChiffre& ALogin) {
  if (ALogin.FValeurChiffree.isEmpty()) return false;
  const TypeLoginChiffre* login = Suivant(ALogin.FValeurChiffree);
  if (!login) return false;
  // The given login's key is over its own block (CleGardeeLogin): the block
  // shared with it keeps the key found by its place.
  ALogin.FCleTri = login->FCleTri;
  ALogin.FValeurChiffree = ALogin.FCleTri->Bloc;
  return true;
}

// The key's first 16 bytes, zero-padded (a key ends with its only 0 byte,
// so a last byte 0 is a whole key); an undecipherable block all 0xFF.
void AbregerLoginChiffre(const void* AValeur, uint8_t (&AOctets)[16]) {
  const TCleTriLogin& cle = CleTriLogin(*static_cast<const TypeLoginChiffre*>(AValeur));
  if (!cle.Lisible) {
    std::memset(AOctets, 0xFF, sizeof AOctets);
    return;
  }
  const std::size_t n = std::min(sizeof AOctets, std::size_t(cle.Cle.size()));
  std::memcpy(AOctets, cle.Cle.constData(), n);
  std::memset(AOctets + n, 0, sizeof AOctets - n);
}

const TCleTriLogin& CleTriLogin(const TypeLoginChiffre& ALogin) {
  if (const TCleTriLogin* gardee = CleGardeeLogin(ALogin)) return *gardee;
  if (tPlageClesLogins && !ALogin.FValeurChiffree.isEmpty())
    if (const TCleTriLogin* donnee = tPlageClesLogins->Prendre(ALogin.FValeurChiffree)) {
      // A copy over its own block: its kept key is then found without
      // reading the bytes (CleGardeeLogin).
      auto cle = std::make_shared<TCleTriLogin>(*donnee);
      cle->Bloc = ALogin.FValeurChiffree;
      ALogin.FCleTri = std::move(cle);
      return *ALogin.FCleTri;
    }
  QString clair;
  if (ALogin.FValeurChiffree.isEmpty()) {
    ALogin.FCleTri = CleDeLoginEnClair(ALogin.FValeurChiffree, clair);
  } else if (TryDechiffrerValeur(ALogin.FValeurChiffree, clair)) {
    ALogin.FCleTri = CleDeLoginEnClair(ALogin.FValeurChiffree, clair);
    EffacerTexteClair(clair);
  } else {
    auto cle = std::make_shared<TCleTriLogin>();
    cle->Bloc = ALogin.FValeurChiffree;
    ALogin.FCleTri = std::move(cle);
  }
  return *ALogin.FCleTri;
}

int32_t ComparerLoginsChiffres(const void* A, const void* B) {
  const auto& a = *static_cast<const TypeLoginChiffre*>(A);
  const auto& b = *static_cast<const TypeLoginChiffre*>(B);
  if (&a == &b) return 0;
  const TCleTriLogin* cleA = CleGardeeLogin(a);
  const TCleTriLogin* cleB = CleGardeeLogin(b);
  // Both keys kept (the usual case in an index): they decide alone, equal
  // blocks giving equal keys. Otherwise equal blocks are equal logins
  // without deciphering, then the missing keys are made.
  if (!cleA || !cleB) {
    const bool recherche = (a.FCleTri && a.FCleTri->Recherche) || (b.FCleTri && b.FCleTri->Recherche);
    if (!recherche && a.FValeurChiffree == b.FValeurChiffree) return 0;
    cleA = &CleTriLogin(a);
    cleB = &CleTriLogin(b);
  }
  if (cleA->Lisible != cleB->Lisible) return cleA->Lisible ? -1 : 1;
  if (!cleA->Lisible)
    return ComparerOctetsLogin(a.FValeurChiffree.constData(), a.FValeurChiffree.size(), b.FValeurChiffree.constData(),
                               b.FValeurChiffree.size());
  return ComparerOctetsLogin(cleA->Cle.constData(), cleA->Cle.size(), cleB->Cle.constData(), cleB->Cle.size());
}

void DefinirLoginRecherche(TypeLoginChiffre& ALogin, const QString& AClair) {
  QString texte = Trim(AClair);
  ALogin.FValeurChiffree.clear();
  ALogin.FModeComparaison = ModeComparaisonSansCasse;
  std::shared_ptr<TCleTriLogin> cle = CleDeLoginEnClair(ALogin.FValeurChiffree, texte);
  cle->Recherche = true;
  ALogin.FCleTri = std::move(cle);
  EffacerTexteClair(texte);
}

}  // namespace ks
