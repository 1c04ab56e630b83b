#include "core/text/Chaines.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/objects/ChainesRessources.h"
#include "core/text/PageCodeAnsi.h"
#include "core/containers/TriRapide.h"

namespace ks {

KS_CHAINE_RESSOURCE(Chaines, ChaineTronquee, "Chaîne de caractères tronquée")

// ---------------------------------------------------------------------------
// Text routines

int32_t DernierePositionCaractere(QChar ACaractere, const QString& ATexte) {
  return int32_t(ATexte.lastIndexOf(ACaractere)) + 1;
}

QString CompleterAvecEspaces(const QString& ATexte, int32_t ALargeur) {
  return ATexte.leftJustified(ALargeur, u' ');
}

void SupprimerCaracteres(QString& ATexte, const QString& ACaracteres) {
  ATexte.removeIf([&](QChar c) { return ACaracteres.contains(c); });
}

void RemplacerCaracteres(QString& ATexte, const QString& ACaracteres, const QString& ARemplacement) {
  QString resultat;
  resultat.reserve(ATexte.size());
  for (QChar c : ATexte) {
    if (ACaracteres.contains(c))
      resultat += ARemplacement;
    else
      resultat += c;
  }
  ATexte = resultat;
}

namespace {
inline bool EstBlanc(QChar c) { return c == u' ' || c == u'\t'; }
}  // namespace

int32_t SupprimerBlancsAGauche(QString& ATexte) {
  qsizetype n = 0;
  while (n < ATexte.size() && EstBlanc(ATexte[n])) ++n;
  ATexte.remove(0, n);
  return int32_t(n);
}

int32_t SupprimerBlancsADroite(QString& ATexte) {
  qsizetype n = 0;
  while (n < ATexte.size() && EstBlanc(ATexte[ATexte.size() - 1 - n])) ++n;
  ATexte.chop(n);
  return int32_t(n);
}

int32_t SupprimerBlancs(QString& ATexte) { return SupprimerBlancsAGauche(ATexte) + SupprimerBlancsADroite(ATexte); }

namespace {
QString ExtraireJusqua(QString& ATexte, qsizetype APos, qsizetype ALongueurSeparateur) {
  QString partie;
  if (APos < 0) {
    partie = std::exchange(ATexte, QString());
  } else {
    partie = ATexte.left(APos);
    ATexte.remove(0, APos + ALongueurSeparateur);
  }
  return partie;
}
}  // namespace

QString ExtraireJusquACaractere(QString& ATexte, QChar ACaractere) {
  return ExtraireJusqua(ATexte, ATexte.indexOf(ACaractere), 1);
}

QString ExtraireJusquASousChaine(QString& ATexte, const QString& ASeparateur) {
  return ExtraireJusqua(ATexte, ASeparateur.isEmpty() ? -1 : ATexte.indexOf(ASeparateur), ASeparateur.size());
}

bool EstChiffre(QChar ACaractere) { return ACaractere >= u'0' && ACaractere <= u'9'; }

bool CaractereDansEnsemble(QChar ACaractere, const QString& ACaracteres) { return ACaracteres.contains(ACaractere); }

QStringList DecouperChaine(const QString& ATexte, const QString& ASeparateur, int32_t AMaximum) {
  QStringList pieces;
  if (AMaximum == 0) return pieces;
  qsizetype debut = 0;
  while (AMaximum < 0 || pieces.size() < AMaximum - 1) {
    const qsizetype p = ASeparateur.isEmpty() ? -1 : ATexte.indexOf(ASeparateur, debut);
    if (p < 0) break;
    pieces += ATexte.mid(debut, p - debut);
    debut = p + ASeparateur.size();
  }
  pieces += ATexte.mid(debut);
  return pieces;
}

QString AssemblerChaines(const QString& ASeparateur, const QStringList& ATableau) { return ATableau.join(ASeparateur); }

int32_t ComparerChainesSansCasseNiAccents(const QString& A, const QString& B) {
  return ComparerChainesLocale(A, B, cmpIgnorerCasse | cmpIgnorerAccents);
}

QString SerialiserTableauChaines(const QStringList& ATableau, QChar ASeparateur, QChar AEchappement) {
  QString resultat;
  for (const QString& s : ATableau) {
    for (QChar c : s) {
      if (c == ASeparateur || c == AEchappement) resultat += AEchappement;
      resultat += c;
    }
    resultat += ASeparateur;
  }
  return resultat;
}

QStringList DeserialiserTableauChaines(const QString& ATexte, QChar ASeparateur, QChar AEchappement) {
  auto tronquee = [] { return Exception(Chaines_RS_ChaineTronquee()); };
  QStringList resultat;
  QString courante;
  bool commencee = false;  // characters since the last separator
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    const QChar c = ATexte[i];
    if (c == ASeparateur) {
      resultat += std::exchange(courante, QString());
      commencee = false;
      continue;
    }
    if (c == AEchappement) {
      if (++i == ATexte.size()) throw tronquee();
      courante += ATexte[i];
    } else {
      courante += c;
    }
    commencee = true;
  }
  if (commencee) throw tronquee();
  return resultat;
}

bool ContientCaractereNonAscii(const QString& ATexte) {
  return std::any_of(ATexte.begin(), ATexte.end(), [](QChar c) { return c.unicode() > 127; });
}

namespace {
QString EnAscii(const QString& ATexte) {
  return QString::fromLatin1(ChaineEnPageCode(ATexte, TypePageCode::pcUsAscii));
}
}  // namespace

QString NomFichierValide(const QString& ATexte) {
  QString nom = EnAscii(ATexte);
  nom.replace(u' ', u'_');
  SupprimerCaracteres(nom, QStringLiteral("?*,\"~/\\<>:|"));
  return nom;
}

QString NormaliserSelonModeComparaison(const QString& ATexte, int32_t AMode) {
  switch (AMode) {
    case 1: return ATexte.toLower();
    case 3: return EnAscii(ATexte.toLower());
    default: return ATexte;
  }
}

void TracerModule(const QString&) {}

// ---------------------------------------------------------------------------
// Character encodings

namespace {
constexpr int32_t cpUtf8 = 65001, cpUtf16LE = 1200, cpUtf16BE = 1201, cpAnsi = 1252, cpOem850 = 850,
                  cpAscii = 20127;
}  // namespace

TEncodage* TEncodage::UTF8() {
  static TEncodage encodage(cpUtf8);
  return &encodage;
}
TEncodage* TEncodage::Unicode() {
  static TEncodage encodage(cpUtf16LE);
  return &encodage;
}
TEncodage* TEncodage::BigEndianUnicode() {
  static TEncodage encodage(cpUtf16BE);
  return &encodage;
}
TEncodage* TEncodage::ANSI() {
  static TEncodage encodage(cpAnsi);
  return &encodage;
}
TEncodage* TEncodage::ASCII() {
  static TEncodage encodage(cpAscii);
  return &encodage;
}

TEncodage* TEncodage::GetEncoding(int32_t APageCode) {
  switch (APageCode) {
    case cpUtf8:
    case cpUtf16LE:
    case cpUtf16BE:
    case cpAnsi:
    case cpOem850:
    case cpAscii: return new TEncodage(APageCode);
    default: return nullptr;
  }
}

bool TEncodage::EstStandard(const TEncodage* AEncodage) {
  return AEncodage == UTF8() || AEncodage == Unicode() || AEncodage == BigEndianUnicode() || AEncodage == ANSI() ||
         AEncodage == ASCII();
}

namespace {
std::optional<QStringConverter::Encoding> EncodageQt(int32_t APageCode) {
  switch (APageCode) {
    case cpUtf8: return QStringConverter::Utf8;
    case cpUtf16LE: return QStringConverter::Utf16LE;
    case cpUtf16BE: return QStringConverter::Utf16BE;
    default: return std::nullopt;
  }
}
}  // namespace

QByteArray TEncodage::GetBytes(const QString& ATexte) const {
  if (const auto e = EncodageQt(FPageCode)) {
    QStringEncoder encodeur(*e);
    return encodeur.encode(ATexte);
  }
  switch (FPageCode) {
    case cpAnsi: return ChaineEnAnsi(ATexte);
    case cpOem850: return ChaineEnPageCode(ATexte, TypePageCode::pcOem850);
    default: return ChaineEnPageCode(ATexte, TypePageCode::pcUsAscii);
  }
}

QString TEncodage::GetString(const QByteArray& AOctets) const {
  if (const auto e = EncodageQt(FPageCode)) {
    QStringDecoder decodeur(*e, QStringConverter::Flag::ConvertInitialBom);
    return decodeur.decode(AOctets);
  }
  switch (FPageCode) {
    case cpAnsi: return AnsiEnChaine(AOctets);
    case cpOem850: return PageCodeEnChaine(AOctets, TypePageCode::pcOem850);
    default: return PageCodeEnChaine(AOctets, TypePageCode::pcUsAscii);
  }
}

QByteArray TEncodage::GetPreamble() const {
  switch (FPageCode) {
    case cpUtf8: return QByteArray("\xEF\xBB\xBF", 3);
    case cpUtf16LE: return QByteArray("\xFF\xFE", 2);
    case cpUtf16BE: return QByteArray("\xFE\xFF", 2);
    default: return {};
  }
}

void LibererEncodage(TEncodage*& AEncodage) {
  if (!TEncodage::EstStandard(AEncodage)) delete AEncodage;
  AEncodage = nullptr;
}

int32_t DetecterEncodageTampon(const QByteArray& AOctets, TEncodage*& AEncodage, TEncodage* ADefaut) {
  for (TEncodage* e : {TEncodage::UTF8(), TEncodage::Unicode(), TEncodage::BigEndianUnicode()}) {
    const QByteArray marque = e->GetPreamble();
    if (AOctets.startsWith(marque)) {
      AEncodage = e;
      return int32_t(marque.size());
    }
  }
  AEncodage = ADefaut;
  return 0;
}

QString ConvertirParEncodage(const QString& ATexte, const TEncodage* AEncodage) {
  return AEncodage->GetString(AEncodage->GetBytes(ATexte));
}

// ---------------------------------------------------------------------------
// TypeListeString

namespace {

[[noreturn]] void ErreurEtendue() { throw ERangeError::VerificationEtendue(); }

// The array length after growth from a full array of ALongueur places.
int32_t LongueurApresCroissance(int32_t ALongueur) { return ALongueur < 8 ? 8 : ALongueur + ALongueur / 2; }

// Ordinal order of the UTF-16 code units.
int32_t ComparerOrdinal(const QString& A, const QString& B) {
  const int r = std::u16string_view(reinterpret_cast<const char16_t*>(A.utf16()), std::size_t(A.size()))
                    .compare(std::u16string_view(reinterpret_cast<const char16_t*>(B.utf16()), std::size_t(B.size())));
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

}  // namespace

TypeListeString::TypeListeString(std::vector<QString> ATableau)
    : FCount(int32_t(ATableau.size())),
      FItems(ATableau.empty() ? nullptr : std::make_shared<std::vector<QString>>(std::move(ATableau))) {}

TypeListeString::TypeListeString(TypeListeString&& A) noexcept
    : FCount(std::exchange(A.FCount, 0)), FItems(std::move(A.FItems)) {}

TypeListeString& TypeListeString::operator=(TypeListeString&& A) noexcept {
  if (this != &A) {
    FCount = std::exchange(A.FCount, 0);
    FItems = std::move(A.FItems);
  }
  return *this;
}

QStringList TypeListeString::Items() const {
  QStringList resultat;
  resultat.reserve(FCount);
  for (int32_t i = 0; i < FCount; ++i) resultat += (*FItems)[std::size_t(i)];
  return resultat;
}

int32_t TypeListeString::Verifier(int32_t APos) const {
  if (APos < 0 || APos >= FCount) ErreurEtendue();
  return APos;
}

void TypeListeString::RendreUnique() {
  if (FItems && FItems.use_count() > 1) FItems = std::make_shared<std::vector<QString>>(*FItems);
}

void TypeListeString::PreparerAjout() {
  if (FCount < Capacite()) {
    RendreUnique();
    return;
  }
  const std::size_t longueur = std::size_t(LongueurApresCroissance(Capacite()));
  if (FItems && FItems.use_count() == 1) {
    FItems->resize(longueur);
  } else {
    // Only the strings in use are worth copying.
    auto tableau = std::make_shared<std::vector<QString>>(longueur);
    if (FCount > 0) std::copy_n(FItems->begin(), FCount, tableau->begin());
    FItems = std::move(tableau);
  }
}

QString TypeListeString::GetVal(int32_t N) const {
  const int32_t p = Verifier(Normaliser(N));
  return (*FItems)[std::size_t(p)];
}

void TypeListeString::SetItem(int32_t N, const QString& X) {
  const int32_t p = Verifier(Normaliser(N));
  RendreUnique();
  (*FItems)[std::size_t(p)] = X;
}

void TypeListeString::Append(const QString& X) {
  const QString valeur = X;  // X may be one of our own strings
  PreparerAjout();
  (*FItems)[std::size_t(FCount++)] = valeur;
}

void TypeListeString::Append(std::span<const QString> ATableau) {
  // A span over our own array would not survive its growth: copy it first.
  const std::vector<QString> copie(ATableau.begin(), ATableau.end());
  for (const QString& s : copie) Append(s);
}

void TypeListeString::Append(const TypeListeString& AListe) {
  // A copy shares the array: appending a list to itself stays safe.
  const TypeListeString source = AListe;
  for (const QString& s : source) Append(s);
}

void TypeListeString::Insert(int32_t APos, const QString& X) {
  const int32_t p = Normaliser(APos);
  if (p < 0 || p > FCount) ErreurEtendue();
  const QString valeur = X;
  PreparerAjout();
  QString* d = FItems->data();
  std::move_backward(d + p, d + FCount, d + FCount + 1);
  d[p] = valeur;
  ++FCount;
}

QString TypeListeString::Delete(int32_t APos) {
  const int32_t p = Verifier(Normaliser(APos));
  RendreUnique();
  QString* d = FItems->data();
  QString valeur = std::move(d[p]);
  std::move(d + p + 1, d + FCount, d + p);
  --FCount;
  d[FCount] = QString();
  return valeur;
}

void TypeListeString::MovePos(int32_t APos1, int32_t APos2) {
  Verifier(APos1);
  Verifier(APos2);
  if (APos1 == APos2) return;
  RendreUnique();
  QString* d = FItems->data();
  if (APos1 < APos2)
    std::rotate(d + APos1, d + APos1 + 1, d + APos2 + 1);
  else
    std::rotate(d + APos2, d + APos1, d + APos1 + 1);
}

int32_t TypeListeString::IndexOf(const QString& X, int32_t ADebut) const {
  for (int32_t i = std::max(Normaliser(ADebut), int32_t(0)); i < FCount; ++i)
    if ((*FItems)[std::size_t(i)] == X) return i;
  return -(FCount + 1);
}

int32_t TypeListeString::LastIndexOf(const QString& X, int32_t AApresFin) const {
  const int32_t fin = AApresFin <= 0 ? AApresFin + FCount : std::min(AApresFin, FCount);
  for (int32_t i = fin - 1; i >= 0; --i)
    if ((*FItems)[std::size_t(i)] == X) return i;
  return -(FCount + 1);
}

int32_t TypeListeString::RemoveOnce(const QString& X, bool AFromEnd) {
  const int32_t p = AFromEnd ? LastIndexOf(X) : IndexOf(X);
  if (p >= 0) Delete(p);
  return p;
}

void TypeListeString::Assign(std::span<const QString> ATableau) {
  const std::vector<QString> copie(ATableau.begin(), ATableau.end());
  Clear();
  Append(std::span<const QString>(copie));
}

void TypeListeString::Assign(const TypeListeString& AListe) {
  FItems = AListe.FItems ? std::make_shared<std::vector<QString>>(*AListe.FItems) : nullptr;
  FCount = AListe.FCount;
}

void TypeListeString::SortInPlace(const TypeMethodeComparaisonListe& AComp) {
  if (FCount <= 1) return;
  RendreUnique();
  TriRapide(FItems->data(), 0, FCount - 1, AComp ? AComp : TypeMethodeComparaisonListe(&ComparerOrdinal));
}

QString TypeListeString::JoindreListe(const QString& ASeparateur) const {
  QString resultat;
  for (int32_t i = 0; i < FCount; ++i) {
    if (i > 0) resultat += ASeparateur;
    resultat += (*FItems)[std::size_t(i)];
  }
  return resultat;
}

KS_CLASSE_DEFINIE(TEncodage)

}  // namespace ks
