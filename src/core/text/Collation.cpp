#include "core/text/Collation.h"

#include <unicode/ucol.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace ks {

namespace {
struct FermerCollateur {
  void operator()(UCollator* c) const { ucol_close(c); }
};
using TCollateur = std::unique_ptr<UCollator, FermerCollateur>;

// The collator of one variant of the collation, opened on first use; nil
// when the system can open none.
UCollator* Collateur(bool ASansCasse, bool ASansAccents, bool ATriMots) {
  thread_local std::array<TCollateur, 8> collateurs;
  thread_local std::array<bool, 8> ouverts{};
  const std::size_t k = std::size_t(ASansCasse) | std::size_t(ASansAccents) << 1 | std::size_t(ATriMots) << 2;
  if (!ouverts[k]) {
    ouverts[k] = true;
    UErrorCode erreur = U_ZERO_ERROR;
    TCollateur c(ucol_open("fr_FR", &erreur));
    if (U_FAILURE(erreur)) {
      erreur = U_ZERO_ERROR;
      c.reset(ucol_open("", &erreur));  // the root collation still sorts sensibly
    }
    if (U_FAILURE(erreur)) return nullptr;
    UColAttributeValue force;
    if (ASansAccents)
      force = UCOL_PRIMARY;
    else if (ASansCasse)
      force = UCOL_SECONDARY;
    else  // Shifted signs come last, at the fourth level, so that only identical texts are equal.
      force = ATriMots ? UCOL_QUATERNARY : UCOL_TERTIARY;
    ucol_setStrength(c.get(), force);
    // Accents ignored but case counted: the case level, above the primary one.
    if (ASansAccents && !ASansCasse) ucol_setAttribute(c.get(), UCOL_CASE_LEVEL, UCOL_ON, &erreur);
    if (ATriMots) ucol_setAttribute(c.get(), UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, &erreur);
    if (U_SUCCESS(erreur)) collateurs[k] = std::move(c);
  }
  return collateurs[k].get();
}
}  // namespace

namespace {
// The primary weights of the characters whose order the collation gives
// plainly: space, then digits, then letters without case. 0: any other.
constexpr std::array<uint8_t, 128> TablePoids = [] {
  std::array<uint8_t, 128> t{};
  t[' '] = 1;
  for (int c = '0'; c <= '9'; ++c) t[std::size_t(c)] = uint8_t(2 + c - '0');
  for (int c = 'a'; c <= 'z'; ++c) t[std::size_t(c)] = t[std::size_t(c - 'a' + 'A')] = uint8_t(12 + c - 'a');
  return t;
}();

inline uint8_t Poids(char16_t c) { return c < 128 ? TablePoids[c] : 0; }

// Compares without the collator while the texts are made of such characters,
// or have the same character at the same place (whatever it is, it weighs
// the same on both sides at every level): the first different weight
// decides, a text that is a prefix of the other comes first. Answers false
// (undecided) where the texts differ by any other character.
bool ComparerSimplement(const QString& A, const QString& B, int32_t& AResultat) {
  const QChar* a = A.constData();
  const QChar* b = B.constData();
  const qsizetype na = A.size(), nb = B.size();
  // One text shared by both (a record and its copy): equal without reading it.
  if (a == b && na == nb) {
    AResultat = 0;
    return true;
  }
  const qsizetype n = std::min(na, nb);
  for (qsizetype i = 0; i < n; ++i) {
    if (a[i] == b[i]) continue;
    const uint8_t pa = Poids(a[i].unicode()), pb = Poids(b[i].unicode());
    if (pa == 0 || pb == 0) return false;
    if (pa != pb) {
      AResultat = pa < pb ? -1 : 1;
      return true;
    }
  }
  if (na == nb) {
    AResultat = 0;
    return true;
  }
  // The longer text goes after only if what follows has a weight of its own.
  if (Poids(na < nb ? b[n].unicode() : a[n].unicode()) == 0) return false;
  AResultat = na < nb ? -1 : 1;
  return true;
}
}  // namespace

int32_t ComparerTextes(const QString& A, const QString& B, bool SensibleCasse) {
  int32_t resultat;
  if (!SensibleCasse && ComparerSimplement(A, B, resultat)) return resultat;
  return ComparerTextesParCollateur(A, B, SensibleCasse);
}

int32_t ComparerTextesParCollateur(const QString& A, const QString& B, bool SensibleCasse) {
  return ComparerTextesVariante(A, B, !SensibleCasse, false, false);
}

bool CleTriTexteParCollateur(const QString& A, uint8_t* ACle, int32_t ATaille) {
  UCollator* c = Collateur(true, false, false);
  if (!c) return false;
  const auto* texte = reinterpret_cast<const UChar*>(A.utf16());
  uint8_t tampon[256];
  int32_t longueur = ucol_getSortKey(c, texte, int32_t(A.size()), tampon, int32_t(sizeof tampon));
  const uint8_t* cle = tampon;
  std::vector<uint8_t> grande;
  if (longueur > int32_t(sizeof tampon)) {
    grande.resize(std::size_t(longueur));
    longueur = ucol_getSortKey(c, texte, int32_t(A.size()), grande.data(), longueur);
    cle = grande.data();
  }
  // No key only when the collator could not allocate its work space.
  if (longueur <= 0) throw std::bad_alloc();
  const int32_t n = std::min(longueur, ATaille);
  std::memcpy(ACle, cle, std::size_t(n));
  std::memset(ACle + n, 0, std::size_t(ATaille - n));
  return true;
}

namespace {
// The sort keys of texts of plain characters (TablePoids) as the collator
// makes them without case: one byte per character, then the secondary level,
// which depends only on the length (the same weight for every such character).
// Read from the collator once and checked against it; Valide is false when the
// collator's keys do not have that shape (every text then goes through it).
struct TClesSimples {
  static constexpr int32_t TailleMax = 32;  // longest key made this way
  bool Valide = false;
  std::array<uint8_t, 128> Primaires{};
  // The bytes after the primary ones of a text of n characters (n < TailleMax),
  // its terminating zero included.
  std::array<std::array<uint8_t, TailleMax>, TailleMax> Fins{};
  std::array<int32_t, TailleMax> LongueursFins{};

  TClesSimples() {
    if (!Collateur(true, false, false)) return;
    uint8_t cle[TailleMax + 8];
    auto cleDe = [&](const QString& ATexte) {
      // A key longer than the buffer is not of the expected shape anyway.
      std::memset(cle, 0xFF, sizeof cle);
      return CleTriTexteParCollateur(ATexte, cle, int32_t(sizeof cle));
    };
    auto longueurCle = [&] { return int32_t(std::find(cle, cle + sizeof cle, uint8_t(0)) - cle) + 1; };
    for (int32_t n = 0; n < TailleMax; ++n) {
      cleDe(QString(n, QLatin1Char('a')));
      const int32_t longueur = longueurCle();
      if (longueur <= n || longueur > int32_t(sizeof cle) || std::count(cle, cle + n, cle[0]) != n) return;
      if (n > 0) Primaires['a'] = cle[0];
      LongueursFins[std::size_t(n)] = longueur - n;
      if (longueur - n > TailleMax) return;
      std::memcpy(Fins[std::size_t(n)].data(), cle + n, std::size_t(longueur - n));
    }
    for (int c = 0; c < 128; ++c) {
      if (TablePoids[std::size_t(c)] == 0) continue;
      cleDe(QString(QChar(char16_t(c))));
      if (longueurCle() != 1 + LongueursFins[1] || cle[0] <= 1 ||
          std::memcmp(cle + 1, Fins[1].data(), std::size_t(LongueursFins[1])) != 0)
        return;
      Primaires[std::size_t(c)] = cle[0];
    }
    Valide = true;
    // Mixed texts, as a last check of the shape.
    for (const char* texte : {"enfant 12345", "Zoe 9 a", " 0zA", "AbCdEfGhIjKlMnOpQrStUvWxYz 0123456789"}) {
      uint8_t simple[TailleMax];
      uint8_t parCollateur[TailleMax];
      const QString t = QString::fromLatin1(texte);
      if (!Cle(t, simple, TailleMax) || !CleTriTexteParCollateur(t, parCollateur, TailleMax) ||
          std::memcmp(simple, parCollateur, TailleMax) != 0) {
        Valide = false;
        return;
      }
    }
  }

  // False when the text has another character (or the key is too long).
  bool Cle(const QString& A, uint8_t* ACle, int32_t ATaille) const {
    if (!Valide || ATaille > TailleMax) return false;
    const QChar* t = A.constData();
    const int32_t n = int32_t(std::min<qsizetype>(A.size(), ATaille));
    for (int32_t i = 0; i < n; ++i) {
      const char16_t c = t[i].unicode();
      if (c >= 128 || Primaires[c] == 0) return false;
      ACle[i] = Primaires[c];
    }
    if (A.size() >= ATaille) {
      // The rest must be plain too for the prefix to be the collator's.
      for (qsizetype i = n; i < A.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c >= 128 || Primaires[c] == 0) return false;
      }
      return true;
    }
    const int32_t fin = std::min(LongueursFins[std::size_t(n)], ATaille - n);
    std::memcpy(ACle + n, Fins[std::size_t(n)].data(), std::size_t(fin));
    std::memset(ACle + n + fin, 0, std::size_t(ATaille - n - fin));
    return true;
  }
};
}  // namespace

bool CleTriTexte(const QString& A, uint8_t* ACle, int32_t ATaille) {
  static const TClesSimples simples;
  if (simples.Cle(A, ACle, ATaille)) return true;
  return CleTriTexteParCollateur(A, ACle, ATaille);
}

int32_t ComparerTextesVariante(const QString& A, const QString& B, bool ASansCasse, bool ASansAccents,
                               bool ATriMots) {
  UCollator* c = Collateur(ASansCasse, ASansAccents, ATriMots);
  if (!c) return -2;
  const UCollationResult r = ucol_strcoll(c, reinterpret_cast<const UChar*>(A.utf16()), int32_t(A.size()),
                                          reinterpret_cast<const UChar*>(B.utf16()), int32_t(B.size()));
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

namespace {
// The whole sort keys without case nor accents of texts of printable US-ASCII
// characters as the collator makes them: one byte per character, then the
// terminating zero. Each character's byte is read from the collator once,
// kept only when the character alone and doubled gives that shape, and every
// pair of kept characters is checked against the collator (no contraction
// among them); Valide is false when a pair differs (every text then goes
// through the collator). A character without a byte of its own (ignorable)
// is not kept.
struct TClesPrimaires {
  bool Valide = false;
  std::array<uint8_t, 128> Poids{};

  TClesPrimaires() {
    UCollator* c = Collateur(true, true, false);
    if (!c) return;
    auto cleDe = [c](const char16_t* ATexte, int32_t ANombre, uint8_t (&ACle)[8]) {
      return ucol_getSortKey(c, reinterpret_cast<const UChar*>(ATexte), ANombre, ACle, int32_t(sizeof ACle));
    };
    std::vector<char16_t> gardes;
    for (char16_t ch = 0x20; ch < 0x7F; ++ch) {
      const char16_t double_[2] = {ch, ch};
      uint8_t un[8], deux[8];
      if (cleDe(double_, 1, un) != 2 || un[0] == 0 || un[1] != 0) continue;
      if (cleDe(double_, 2, deux) != 3 || deux[0] != un[0] || deux[1] != un[0] || deux[2] != 0) continue;
      Poids[ch] = un[0];
      gardes.push_back(ch);
    }
    for (char16_t a : gardes)
      for (char16_t b : gardes) {
        const char16_t paire[2] = {a, b};
        uint8_t cle[8];
        if (cleDe(paire, 2, cle) != 3 || cle[0] != Poids[a] || cle[1] != Poids[b] || cle[2] != 0) return;
      }
    Valide = true;
  }

  // The key's length (the text's length + 1) with its bytes written up to
  // ATaille; 0 (nothing written) when the text has another character.
  int32_t Cle(const QString& A, uint8_t* ACle, int32_t ATaille) const {
    if (!Valide) return 0;
    const QChar* t = A.constData();
    const qsizetype n = A.size();
    for (qsizetype i = 0; i < n; ++i) {
      const char16_t ch = t[i].unicode();
      if (ch >= 128 || Poids[ch] == 0) return 0;
    }
    const qsizetype ecrits = std::min<qsizetype>(n, ATaille);
    for (qsizetype i = 0; i < ecrits; ++i) ACle[i] = Poids[t[i].unicode()];
    if (n < ATaille) ACle[n] = 0;
    return int32_t(n + 1);
  }
};
}  // namespace

int32_t CleTriTexteVarianteDans(const QString& A, bool ASansCasse, bool ASansAccents, bool ATriMots, uint8_t* ACle,
                                int32_t ATaille) {
  if (ASansCasse && ASansAccents && !ATriMots) {
    static const TClesPrimaires primaires;
    if (const int32_t longueur = primaires.Cle(A, ACle, ATaille)) return longueur;
  }
  UCollator* c = Collateur(ASansCasse, ASansAccents, ATriMots);
  if (!c) return 0;
  const int32_t longueur =
      ucol_getSortKey(c, reinterpret_cast<const UChar*>(A.utf16()), int32_t(A.size()), ACle, ATaille);
  // No key only when the collator could not allocate its work space.
  if (longueur <= 0) throw std::bad_alloc();
  return longueur;
}

QByteArray CleTriTexteVariante(const QString& A, bool ASansCasse, bool ASansAccents, bool ATriMots) {
  QByteArray cle(64, Qt::Uninitialized);
  int32_t longueur =
      CleTriTexteVarianteDans(A, ASansCasse, ASansAccents, ATriMots, reinterpret_cast<uint8_t*>(cle.data()), 64);
  if (longueur > 64) {
    cle.resize(longueur);
    longueur = CleTriTexteVarianteDans(A, ASansCasse, ASansAccents, ATriMots, reinterpret_cast<uint8_t*>(cle.data()),
                                       longueur);
  }
  cle.resize(longueur);
  return cle;
}

}  // namespace ks
