/*
 * Keeps a tree of named, typed values reached by dotted paths such as "A.B", and saves it to XML
 * and back. Each TProprietes holds one level of entries sorted by name; a value of kind
 * tvProprietes holds the next level. Writes go through SetValeur, which works down one level per
 * path segment; typed reads go through TrouverValeur and then insist on the exact kind. The
 * enumerator flattens the tree into full paths, while the XML saver recurses with one element per
 * entry. Searches rest on the sort order, so a new entry must enter at the place Chercher gives.
 */
#include "core/options/Proprietes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/containers/Dichotomie.h"
#include "core/objects/ChainesRessources.h"
#include "core/text/Collation.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// The code below reads these through functions named Proprietes_RS_ plus the second argument.
// Placeholders must match, in kind and order, the arguments of the Format call: TypeMismatch takes
// the expected kind and then the kind found, the two PathInvalide texts take the kind found first.
KS_CHAINE_RESSOURCE(Proprietes, TypeMismatch, "Type mismatch : %d attendu %d trouvé")
KS_CHAINE_RESSOURCE(Proprietes, TailleEnsembleIncorrecte, "Taille d'ensemble incorrecte : %d (de 0 à 32 octets)")
KS_CHAINE_RESSOURCE(Proprietes, SeparateurMalPlace, "Séparateur \"%s\" mal placé dans \"%s\"")
KS_CHAINE_RESSOURCE(Proprietes, PathInvalideSansAccent,
                    "Path invalide : sous-propriete de type %d et non %d (tvProprietes)")
KS_CHAINE_RESSOURCE(Proprietes, PathInvalide, "Path invalide : sous-propriété de type %d et non %d (tvProprietes)")
KS_CHAINE_RESSOURCE(Proprietes, FlottantIncorrect, "'%s' n'est pas une valeur en virgule flottante correcte")
KS_CHAINE_RESSOURCE(Proprietes, BooleenIncorrect, "'%s' n'est pas une valeur booléenne")
KS_CHAINE_RESSOURCE(Proprietes, HexadecimalIncorrect, "Valeur hexadécimale incorrecte pour \"%s\"")
KS_CHAINE_RESSOURCE(Proprietes, TailleBlobIncorrecte, "Taille de blob incorrecte : %d")
KS_CHAINE_RESSOURCE(Proprietes, ValeurAbsente, "Valeur de propriété absente")
KS_CHAINE_RESSOURCE(Proprietes, ProprieteNonTrouvee, "Propriété non trouvée : %s")
KS_CHAINE_RESSOURCE(Proprietes, NumeroInexistant, "Propriété numéro %d inexistante")
KS_CHAINE_RESSOURCE(Proprietes, TagTypeInconnu, "Tag de type inconnu : %s")
KS_CHAINE_RESSOURCE(Proprietes, ProprieteSansNom, "Propriété sans nom : %s")

namespace {

using enum TypeTypeProp;

// In bytes: 256 bits, one for each value a byte can take. In XML a set is therefore written as 64
// hexadecimal digits, whatever size it was stored with.
constexpr int32_t TailleEnsemble = 32;

// The element names of the kinds in XML, by ordinal.
constexpr const char16_t* NomsTypes[] = {u"Integer", u"Cardinal",   u"Int64", u"Extended", u"String",
                                         u"Boolean", u"Proprietes", u"Set",   u"Blob",     u"TDateTime"};

[[noreturn]] void ErreurType(TypeTypeProp AAttendu, TypeTypeProp ATrouve) {
  throw EExceptionProprieteTypeMismatch(
      Format(Proprietes_RS_TypeMismatch(), int32_t(AAttendu), int32_t(ATrouve)));
}

// No conversion is made between kinds: an Integer asked for as an Int64 is refused, although its
// value would fit.
void VerifierType(const TypeValeurProp& AValeur, TypeTypeProp AAttendu) {
  if (AValeur.TypeProp != AAttendu) ErreurType(AAttendu, AValeur.TypeProp);
}

// A set holds 32 bytes: a larger size would read or write past it.
void VerifierTailleEnsemble(int32_t ATaille) {
  // Zero passes; the callers then skip their memcpy, so the pointer they were given is not read.
  if (ATaille < 0 || ATaille > TailleEnsemble)
    throw EExceptionPropriete(Format(Proprietes_RS_TailleEnsembleIncorrecte(), ATaille));
}

// Cuts APath at its first point.
void DecouperPath(const QString& APath, QString& ANom, QString& AReste) {
  // Also catches an empty segment further on: "A..B" is cut into "A" and ".B", and the next call,
  // made on ".B", throws here.
  if (APath.startsWith(u'.'))
    throw EExceptionProprietePathInvalide(
        Format(Proprietes_RS_SeparateurMalPlace(), QStringLiteral("."), APath));
  const qsizetype point = APath.indexOf(u'.');
  // Without a point the whole path is a name of this level, and an empty AReste tells the caller
  // that it has reached the last segment.
  if (point < 0) {
    ANom = APath;
    AReste.clear();
  } else {
    ANom = APath.left(point);
    AReste = APath.mid(point + 1);
  }
}

// A path going through a value that is no sub-tree. Storing and reading have
// each their own spelling of the message.
[[noreturn]] void ErreurPasSousArbre(TypeTypeProp ATrouve, bool AEnEcriture) {
  const QString format = AEnEcriture
                             ? Proprietes_RS_PathInvalideSansAccent()
                             : Proprietes_RS_PathInvalide();
  throw EExceptionProprietePathInvalide(Format(format, int32_t(ATrouve), int32_t(tvProprietes)));
}

// ---------------------------------------------------------------------------
// Texts of the XML saver

// Reals are written and read with ".", as the text routines write them
// (FloatToStr: 15 significant digits, fixed for a decimal exponent in -3..15,
// else d.dddE[-]x) on the whole range of Extended.
TFormatSettings FormatReels() {
  TFormatSettings format;
  format.DecimalSeparator = u'.';
  return format;
}

// The text of an Extended or TDateTime: a real, or one of the texts written
// for what is not a number ("NAN", "INF", "-INF"), so that every value saved
// reads back.
Extended LireTexteReel(const QString& S) {
  // These three spellings are matched exactly and before the number parser is tried; any other
  // text must parse as a number.
  if (S == u"NAN") return std::numeric_limits<Extended>::quiet_NaN();
  if (S == u"INF") return std::numeric_limits<Extended>::infinity();
  if (S == u"-INF") return -std::numeric_limits<Extended>::infinity();
  Extended valeur;
  if (!TryStrToFloat(S, valeur, FormatReels()))
    throw EConvertError(Format(Proprietes_RS_FlottantIncorrect(), S));
  return valeur;
}

// A finite text can fit an Extended and still overflow a Double: "1E400" would become infinity in
// the conversion and is refused, while the text "INF" is accepted as an infinity.
double LireTexteDate(const QString& S) {
  const Extended valeur = LireTexteReel(S);
  const double date = double(valeur);
  if (std::isinf(date) && !std::isinf(valeur))
    throw EConvertError(Format(Proprietes_RS_FlottantIncorrect(), S));
  return date;
}

// A Boolean: a number (not 0 is True), or "True" / "False" in any case.
bool LireBooleen(const QString& S) {
  Extended nombre;
  // The number is tried first, so the "-1" and "0" that Ecrire produces are settled here; "0.5" is
  // True as well.
  if (TryStrToFloat(S, nombre, FormatReels())) return nombre != 0;
  if (S.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  if (S.compare(u"False", Qt::CaseInsensitive) == 0) return false;
  throw EConvertError(Format(Proprietes_RS_BooleenIncorrect(), S));
}

// Every line break (CR LF, lone LF, lone CR) as CR LF.
QString AjusterSautsDeLigne(const QString& ATexte) {
  QString resultat;
  resultat.reserve(ATexte.size());
  for (qsizetype i = 0; i < ATexte.size(); ++i) {
    const QChar c = ATexte[i];
    if (c == u'\r' || c == u'\n') {
      resultat += QStringLiteral("\r\n");
      // Skips the LF of a CR LF pair, which would otherwise give a second break. "a", CR, LF, "b"
      // stays one break, whereas LF followed by CR counts as two.
      if (c == u'\r' && i + 1 < ATexte.size() && ATexte[i + 1] == u'\n') ++i;
    } else {
      resultat += c;
    }
  }
  return resultat;
}

// fromRawData does not copy the bytes, which is enough here because toHex builds a new array
// before the caller's buffer can go away.
QString EnHexadecimal(const char* AOctets, qsizetype ATaille) {
  return QString::fromLatin1(QByteArray::fromRawData(AOctets, ATaille).toHex().toUpper());
}

// Two hexadecimal digits per byte, high nibble first; false for a text of odd
// length or with another character.
bool DepuisHexadecimal(const QString& ATexte, QByteArray& AOctets) {
  // An empty text has an even length and succeeds with an empty array. After a failure further
  // down, AOctets has its final size but only part of its content, so callers must not use it.
  if (ATexte.size() % 2) return false;
  AOctets.resize(ATexte.size() / 2);
  auto chiffre = [](QChar c) -> int {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    return -1;
  };
  for (qsizetype i = 0; i < AOctets.size(); ++i) {
    const int fort = chiffre(ATexte[2 * i]), faible = chiffre(ATexte[2 * i + 1]);
    if (fort < 0 || faible < 0) return false;
    // For "4A", fort is 4 and faible is 10, which gives 4 * 16 + 10 = 74. Both are known to be in
    // 0..15 at this point, so the two halves cannot overlap.
    AOctets[i] = char(fort << 4 | faible);
  }
  return true;
}

[[noreturn]] void ErreurHexadecimal(const QString& ANom) {
  throw EExceptionSauvegardeurXML(Format(Proprietes_RS_HexadecimalIncorrect(), ANom));
}

// An empty text counts as blank too, since all_of is true on an empty range.
bool EstBlanc(const QString& ATexte) {
  return std::all_of(ATexte.begin(), ATexte.end(),
                     [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
}

}  // namespace

// ---------------------------------------------------------------------------
// TypeValeurProp

TypeValeurProp::TypeValeurProp(int32_t AValeur) : TypeProp(tvInteger), VInteger(AValeur) {}
TypeValeurProp::TypeValeurProp(uint32_t AValeur) : TypeProp(tvCardinal), VCardinal(AValeur) {}
TypeValeurProp::TypeValeurProp(int64_t AValeur) : TypeProp(tvInt64), VInt64(AValeur) {}
TypeValeurProp::TypeValeurProp(Extended AValeur) : TypeProp(tvExtended), VExtended(AValeur) {}
// A double makes a date, not a real: 3.5 becomes a tvTDateTime and 3.5L a tvExtended. A caller
// that wants a real must pass an Extended, or reading it back as one raises a type mismatch.
TypeValeurProp::TypeValeurProp(double AValeur) : TypeProp(tvTDateTime), VTDateTime(AValeur) {}
TypeValeurProp::TypeValeurProp(TDateTime AValeur) : TypeProp(tvTDateTime), VTDateTime(AValeur.Valeur) {}
TypeValeurProp::TypeValeurProp(const QString& AValeur) : VString(AValeur.toUtf8()), TypeProp(tvString) {}
// The bytes are stored as they come and later decoded as UTF-8, so AValeur must already be in that
// encoding.
TypeValeurProp::TypeValeurProp(const char* AValeur) : VString(AValeur), TypeProp(tvString) {}
TypeValeurProp::TypeValeurProp(bool AValeur) : TypeProp(tvBoolean), VBoolean(AValeur) {}
// A null pointer gives an empty sub-tree, so a value built here has a VProprietes that can be
// dereferenced.
TypeValeurProp::TypeValeurProp(std::unique_ptr<TProprietes> AValeur)
    : TypeProp(tvProprietes),
      VProprietes(AValeur ? std::shared_ptr<TProprietes>(std::move(AValeur)) : std::make_shared<TProprietes>()) {}

// This conversion and those that follow check the kind before touching a field, as only the field
// that belongs to TypeProp is meaningful.
TypeValeurProp::operator int32_t() const {
  VerifierType(*this, tvInteger);
  return VInteger;
}
TypeValeurProp::operator uint32_t() const {
  VerifierType(*this, tvCardinal);
  return VCardinal;
}
TypeValeurProp::operator int64_t() const {
  VerifierType(*this, tvInt64);
  return VInt64;
}
TypeValeurProp::operator Extended() const {
  VerifierType(*this, tvExtended);
  return VExtended;
}
TypeValeurProp::operator double() const {
  VerifierType(*this, tvTDateTime);
  return VTDateTime;
}
TypeValeurProp::operator QString() const {
  VerifierType(*this, tvString);
  return QString::fromUtf8(VString);
}
TypeValeurProp::operator bool() const {
  VerifierType(*this, tvBoolean);
  return VBoolean;
}
// The pointer is borrowed: it stays valid only while some value still shares the sub-tree, and the
// caller must not delete it.
TypeValeurProp::operator TProprietes*() const {
  VerifierType(*this, tvProprietes);
  return VProprietes.get();
}
TypeValeurProp::operator TypeByteSet() const {
  VerifierType(*this, tvSet);
  return VSet;
}

// Values of different kinds are unequal even when their numbers agree: Integer 1 is not equal to
// Int64 1.
bool operator==(const TypeValeurProp& A, const TypeValeurProp& B) {
  if (A.TypeProp != B.TypeProp) return false;
  switch (A.TypeProp) {
    case tvInteger:
      return A.VInteger == B.VInteger;
    case tvCardinal:
      return A.VCardinal == B.VCardinal;
    case tvInt64:
      return A.VInt64 == B.VInt64;
    case tvExtended: {
      if (A.VExtended == B.VExtended) return true;  // infinities too
      // The tolerance is relative to the smaller magnitude, with a floor of 1E-16 below 1. Around
      // 100 it is 1E-14, so 100 and 100 + 5E-15 are equal; around 0.5 it stays at 1E-16.
      const Extended tolerance = std::max(1E-16L, 1E-16L * std::min(std::fabs(A.VExtended), std::fabs(B.VExtended)));
      return std::fabs(A.VExtended - B.VExtended) <= tolerance;
    }
    case tvString:
      return ComparerTextes(QString::fromUtf8(A.VString), QString::fromUtf8(B.VString), true) == 0;
    case tvBoolean:
      return A.VBoolean == B.VBoolean;
    case tvProprietes:
      // Compares the pointers, not the contents: two sub-trees with the same entries are unequal
      // unless they are the same object.
      return A.VProprietes == B.VProprietes;
    case tvSet:
      return A.VSet == B.VSet;
    case tvBlob:
      return A.VBuffer == B.VBuffer;
    case tvTDateTime:
      return A.VTDateTime == B.VTDateTime;
  }
  return false;
}

// Drops this value's share of the sub-tree; the sub-tree itself goes only with its last holder.
// TypeProp is left as it was, so the value must not be read as a tree afterwards.
void TypeValeurProp::Finaliser() {
  if (TypeProp == tvProprietes) VProprietes.reset();
  if (TypeProp == tvBlob) VBuffer.clear();
}

// ---------------------------------------------------------------------------
// TValeurProp

std::unique_ptr<TValeurProp> TValeurProp::Create(TypeValeurProp AValeur) {
  // A value not yet marked SeraFinalise hands over its own sub-tree, without a copy. A marked one
  // comes from a stored value: sharing its sub-tree would make a change under one path appear
  // under the other, and could even place a tree inside itself.
  if (AValeur.TypeProp == tvProprietes) {
    if (!AValeur.VProprietes)
      AValeur.VProprietes = std::make_shared<TProprietes>();
    else if (AValeur.SeraFinalise)
      // The sub-tree of a stored value stays where it is; this value gets its own.
      AValeur.VProprietes = std::shared_ptr<TProprietes>(AValeur.VProprietes->CreerCopie());
  }
  std::unique_ptr<TValeurProp> valeur(new TValeurProp);
  valeur->FValeur = std::move(AValeur);
  // Set after the move, which would otherwise overwrite it. The mark is what makes a later Create
  // from this value copy the sub-tree.
  valeur->FValeur.SeraFinalise = true;
  return valeur;
}

// Only the first ATaille bytes are copied; the others keep what a new value holds. With a size of
// 0, ASet is not read and may be null.
std::unique_ptr<TValeurProp> TValeurProp::CreateSet(int32_t ATaille, const void* ASet) {
  VerifierTailleEnsemble(ATaille);
  std::unique_ptr<TValeurProp> valeur(new TValeurProp);
  valeur->FValeur.TypeProp = tvSet;
  if (ATaille > 0) std::memcpy(valeur->FValeur.VSet.Octets(), ASet, std::size_t(ATaille));
  valeur->FValeur.SeraFinalise = true;
  return valeur;
}

std::unique_ptr<TValeurProp> TValeurProp::CreateBlob(const void* ABuffer, int32_t ATaille) {
  // Must come before the QByteArray is built: given a negative length, its constructor would
  // measure the buffer as a zero-terminated string.
  if (ATaille < 0) throw EExceptionPropriete(Format(Proprietes_RS_TailleBlobIncorrecte(), ATaille));
  std::unique_ptr<TValeurProp> valeur(new TValeurProp);
  valeur->FValeur.TypeProp = tvBlob;
  if (ATaille > 0) valeur->FValeur.VBuffer = QByteArray(static_cast<const char*>(ABuffer), ATaille);
  valeur->FValeur.SeraFinalise = true;
  return valeur;
}

std::unique_ptr<TValeurProp> TValeurProp::CreateBlobVide() { return CreateBlob(nullptr, 0); }

TValeurProp::~TValeurProp() { FValeur.Finaliser(); }

// ---------------------------------------------------------------------------
// TEnumerateurProprietes

TEnumerateurProprietes::TEnumerateurProprietes(const TProprietes* AProps) : Props(AProps) {}

// Props is taken from the pointer before it is moved into FGardien, and members are initialised in
// declaration order, so Props must stay declared first. FGardien keeps the sub-tree alive even if
// its entry is removed during the enumeration.
TEnumerateurProprietes::TEnumerateurProprietes(std::shared_ptr<TProprietes> ASousArbre, QString APrefixe)
    : Props(ASousArbre.get()), Prefixe(std::move(APrefixe)), FGardien(std::move(ASousArbre)) {}

TEnumerateurProprietes::~TEnumerateurProprietes() = default;

// Walks depth first and stops only on values that are not sub-trees. With A holding B and C,
// followed by D, the successive calls stop on "A.B", "A.C" and "D". While Fils is active, Indice
// stays on the entry that Fils is walking through.
bool TEnumerateurProprietes::MoveNext() {
  bool trouve = false;
  if (Fils) {
    trouve = Fils->MoveNext();
    if (!trouve) Fils.reset();
  }
  while (!trouve) {
    // Tested before the increment, so calls made after the end keep returning false without moving
    // Indice.
    if (Indice >= Props->NbProprietes() - 1) return false;
    ++Indice;
    const TProprietes::TEntree& entree = Props->FProps[std::size_t(Indice)];
    const TypeValeurProp& valeur = entree.Valeur->Valeur();
    if (valeur.TypeProp != tvProprietes) {
      trouve = true;
    } else {
      // The child receives the full path down to its level and adds its own names to it: prefix
      // "A" and entry "B" give "A.B". A sub-tree without any leaf yields nothing, and the loop
      // goes on to the next entry.
      Fils.reset(
          new TEnumerateurProprietes(valeur.VProprietes, Prefixe.isEmpty() ? entree.Nom : Prefixe + u'.' + entree.Nom));
      trouve = Fils->MoveNext();
      if (!trouve) Fils.reset();
    }
  }
  return true;
}

TypeCoupleEnumere TEnumerateurProprietes::Current() const {
  if (Fils) return Fils->Current();
  // Refuses a call made before the first MoveNext. The upper bound also catches a level that has
  // shrunk since then.
  if (Indice < 0 || Indice >= Props->NbProprietes()) throw ERangeError::VerificationEtendue();
  const TProprietes::TEntree& entree = Props->FProps[std::size_t(Indice)];
  return {Prefixe.isEmpty() ? entree.Nom : Prefixe + u'.' + entree.Nom, entree.Valeur->Valeur()};
}

// ---------------------------------------------------------------------------
// TProprietes

TProprietes::TIterateur::TIterateur(std::unique_ptr<TEnumerateurProprietes> AEnumerateur)
    : FEnumerateur(std::move(AEnumerateur)) {
  // Reads the first couple at once, so a new iterator is either on a value or already invalid when
  // the tree has no leaf.
  Lire();
}

TProprietes::TIterateur& TProprietes::TIterateur::operator++() {
  Lire();
  return *this;
}

// Current is asked only after a successful MoveNext; at the end the couple is reset, so that the
// last value is not kept.
void TProprietes::TIterateur::Lire() {
  FValide = FEnumerateur->MoveNext();
  FCourant = FValide ? FEnumerateur->Current() : TypeCoupleEnumere{};
}

TProprietes::TProprietes() = default;

TProprietes::~TProprietes() { Vider(); }

// Binary search over FProps, which must be sorted by the same ComparerTextes. When the name is
// absent, APosition has to be the place that keeps the order, as SetValeur inserts there.
bool TProprietes::Chercher(const QString& ANom, int32_t& APosition) const {
  return Dichotomie(
      0, NbProprietes(), [&](int32_t APlace) { return ComparerTextes(FProps[std::size_t(APlace)].Nom, ANom); },
      APosition);
}

// Handles the first segment and recurses for the rest, creating missing sub-trees on the way.
// AModifiable matters only for the last segment: adding "A.C" is allowed when "A" exists, while
// adding "A.B" a second time is not.
void TProprietes::SetValeur(const QString& APath, std::unique_ptr<TValeurProp> AValeur, bool AModifiable) {
  if (!AValeur) throw EExceptionPropriete(Proprietes_RS_ValeurAbsente());
  QString nom, reste;
  DecouperPath(APath, nom, reste);
  int32_t position;
  const bool present = Chercher(nom, position);

  if (!reste.isEmpty()) {
    TProprietes* sousArbre;
    if (present) {
      const TypeValeurProp& valeur = FProps[std::size_t(position)].Valeur->Valeur();
      if (valeur.TypeProp != tvProprietes) ErreurPasSousArbre(valeur.TypeProp, true);
      sousArbre = valeur.VProprietes.get();
    } else {
      auto nouveau = std::make_unique<TProprietes>();
      sousArbre = nouveau.get();
      // sousArbre remains valid after this call because Create keeps the sub-tree of an unmarked
      // value instead of copying it.
      Affecter(nom, TypeValeurProp(std::move(nouveau)));
    }
    // The new sub-tree is already in place when the rest of the path is handled, so a failure
    // below has to undo it. Each level of the recursion removes only what it created; a sub-tree
    // that was there before is left alone.
    try {
      sousArbre->SetValeur(reste, std::move(AValeur), AModifiable);
    } catch (...) {
      // A sub-tree made for this value goes again ("A..B" must not leave "A").
      if (!present && Chercher(nom, position)) FProps.erase(FProps.begin() + position);
      throw;
    }
    return;
  }

  if (present) {
    // Thrown before anything changes: the existing value stays, and the new one is freed with
    // AValeur.
    if (!AModifiable) throw EListError(Exception_RS_DoublonsNonAutorises());
    FProps[std::size_t(position)].Valeur = std::move(AValeur);  // the previous value is freed
    return;
  }
  // Inserting at the position found by Chercher keeps the level sorted; appending instead would
  // break later searches.
  FProps.insert(FProps.begin() + position, TEntree{nom, std::move(AValeur)});
}

// For new paths only: an existing one raises EListError. Affecter is the variant that replaces.
void TProprietes::Ajouter(const QString& APath, TypeValeurProp AValeur) {
  SetValeur(APath, TValeurProp::Create(std::move(AValeur)), false);
}

void TProprietes::AjouterSet(const QString& APath, const void* ASet, int32_t ATaille) {
  SetValeur(APath, TValeurProp::CreateSet(ATaille, ASet), false);
}

// Replaces whatever the path holds, whatever its kind: assigning an Integer to "A" drops a whole
// sub-tree stored there.
void TProprietes::Affecter(const QString& APath, TypeValeurProp AValeur) {
  SetValeur(APath, TValeurProp::Create(std::move(AValeur)), true);
}

// Returns false and leaves AValeur untouched when a segment is missing. A path that goes on below
// a value that is not a sub-tree throws instead: with "A" an Integer, "A.B" is an error and not an
// absence.
bool TProprietes::TrouverValeur(const QString& APath, TypeValeurProp& AValeur) const {
  const TProprietes* niveau = this;
  QString path = APath, nom, reste;
  for (;;) {
    DecouperPath(path, nom, reste);
    int32_t position;
    if (!niveau->Chercher(nom, position)) return false;
    const TypeValeurProp& valeur = niveau->FProps[std::size_t(position)].Valeur->Valeur();
    if (reste.isEmpty()) {
      AValeur = valeur;
      return true;
    }
    if (valeur.TypeProp != tvProprietes) ErreurPasSousArbre(valeur.TypeProp, false);
    niveau = valeur.VProprietes.get();
    path = reste;
  }
}

// The default covers an absent path only; a value of another kind raises a type mismatch. The same
// holds for the other two overloads.
int32_t TProprietes::Get(const QString& APath, int32_t ADefaut) const {
  TypeValeurProp valeur;
  return TrouverValeur(APath, valeur) ? static_cast<int32_t>(valeur) : ADefaut;
}

QString TProprietes::Get(const QString& APath, const QString& ADefaut) const {
  TypeValeurProp valeur;
  return TrouverValeur(APath, valeur) ? static_cast<QString>(valeur) : ADefaut;
}

bool TProprietes::Get(const QString& APath, bool ADefaut) const {
  TypeValeurProp valeur;
  return TrouverValeur(APath, valeur) ? static_cast<bool>(valeur) : ADefaut;
}

// When the path is absent, ASet keeps its content, which lets a caller fill in its default first.
// A size below 32 copies only the first bytes: with 4, elements 0 to 31.
bool TProprietes::GetSet(const QString& APath, void* ASet, int32_t ATaille) const {
  VerifierTailleEnsemble(ATaille);
  TypeValeurProp valeur;
  if (!TrouverValeur(APath, valeur)) return false;
  VerifierType(valeur, tvSet);
  if (ATaille > 0) std::memcpy(ASet, valeur.VSet.Octets(), std::size_t(ATaille));
  return true;
}

// An absent path and an empty blob give the same result; ProprieteExiste tells them apart.
QByteArray TProprietes::GetBlob(const QString& APath) const {
  TypeValeurProp valeur;
  if (!TrouverValeur(APath, valeur)) return {};
  VerifierType(valeur, tvBlob);
  return valeur.VBuffer;
}

TypeValeurProp TProprietes::GetAvecException(const QString& APath) const {
  TypeValeurProp valeur;
  if (!TrouverValeur(APath, valeur))
    throw EExceptionProprieteInexistante(Format(Proprietes_RS_ProprieteNonTrouvee(), APath));
  return valeur;
}

// Same descent as TrouverValeur, but a path through a value that is not a sub-tree answers false
// instead of throwing. A path starting with a point still throws.
bool TProprietes::ProprieteExiste(const QString& APath) const {
  const TProprietes* niveau = this;
  QString path = APath, nom, reste;
  for (;;) {
    DecouperPath(path, nom, reste);
    int32_t position;
    if (!niveau->Chercher(nom, position)) return false;
    if (reste.isEmpty()) return true;
    const TypeValeurProp& valeur = niveau->FProps[std::size_t(position)].Valeur->Valeur();
    if (valeur.TypeProp != tvProprietes) return false;
    niveau = valeur.VProprietes.get();
    path = reste;
  }
}

// Returns true only if something was removed. Removing a path that ends on a sub-tree takes
// everything below it.
bool TProprietes::Supprimer(const QString& APath, bool ASupprimerSousProprietesVides) {
  QString nom, reste;
  DecouperPath(APath, nom, reste);
  int32_t position;
  if (!Chercher(nom, position)) return false;
  if (reste.isEmpty()) {
    FProps.erase(FProps.begin() + position);
    return true;
  }
  const TypeValeurProp& valeur = FProps[std::size_t(position)].Valeur->Valeur();
  if (valeur.TypeProp != tvProprietes) return false;
  TProprietes& sousArbre = *valeur.VProprietes;
  const bool supprime = sousArbre.Supprimer(reste, ASupprimerSousProprietesVides);
  // Runs on the way back up, so emptiness spreads: if C is alone in B and B alone in A, removing
  // "A.B.C" also removes B and then A. A sub-tree that was already empty is kept when nothing was
  // removed. The references into the entry must not be used after this erase.
  if (supprime && ASupprimerSousProprietesVides && sousArbre.NbProprietes() == 0)
    FProps.erase(FProps.begin() + position);
  return supprime;
}

// Numbers follow the sort order of this level only, from 0; an insertion or a removal shifts those
// after it.
void TProprietes::GetPropNumero(int32_t ANumero, QString& ANom, TypeValeurProp& AValeur) const {
  if (ANumero < 0 || ANumero >= NbProprietes())
    throw EExceptionProprieteInexistante(Format(Proprietes_RS_NumeroInexistant(), ANumero));
  const TEntree& entree = FProps[std::size_t(ANumero)];
  ANom = entree.Nom;
  AValeur = entree.Valeur->Valeur();
}

void TProprietes::Vider() { FProps.clear(); }

// Copies sub-trees at every depth, so the two trees can then change independently. Walking the
// entries in order and appending them keeps the copy sorted without any search.
std::unique_ptr<TProprietes> TProprietes::CreerCopie() const {
  auto copie = std::make_unique<TProprietes>();
  copie->FProps.reserve(FProps.size());
  for (const TEntree& entree : FProps) {
    const TypeValeurProp& valeur = entree.Valeur->Valeur();
    std::unique_ptr<TValeurProp> copieValeur;
    if (valeur.TypeProp == tvProprietes)
      copieValeur = TValeurProp::Create(TypeValeurProp(valeur.VProprietes->CreerCopie()));
    else if (valeur.TypeProp == tvBlob)
      copieValeur = TValeurProp::CreateBlob(valeur.VBuffer.constData(), valeur.VTaille());
    else
      copieValeur = TValeurProp::Create(valeur);
    copie->FProps.push_back(TEntree{entree.Nom, std::move(copieValeur)});
  }
  return copie;
}

namespace {

// The type of the variable picks the kind written and the conversion used to read, so both
// directions agree. Writing goes through Ajouter: binding the same path twice raises EListError.
// When reading, an absent path leaves the variable as it is, so its initial value serves as the
// default.
template <class T>
void LierValeur(TProprietes& AProprietes, const QString& APath, T& AVariable, TypeSensLiaison ASens) {
  if (ASens == TypeSensLiaison::sEcrire) {
    AProprietes.Ajouter(APath, TypeValeurProp(AVariable));
    return;
  }
  TypeValeurProp valeur;
  if (AProprietes.TrouverValeur(APath, valeur)) AVariable = static_cast<T>(valeur);
}

}  // namespace

void TProprietes::Lier(const QString& APath, int32_t& AVariable, TypeSensLiaison ASens) {
  LierValeur(*this, APath, AVariable, ASens);
}
void TProprietes::Lier(const QString& APath, uint32_t& AVariable, TypeSensLiaison ASens) {
  LierValeur(*this, APath, AVariable, ASens);
}
void TProprietes::Lier(const QString& APath, int64_t& AVariable, TypeSensLiaison ASens) {
  LierValeur(*this, APath, AVariable, ASens);
}
void TProprietes::Lier(const QString& APath, Extended& AVariable, TypeSensLiaison ASens) {
  LierValeur(*this, APath, AVariable, ASens);
}
void TProprietes::Lier(const QString& APath, double& AVariable, TypeSensLiaison ASens) {
  LierValeur(*this, APath, AVariable, ASens);
}
// Goes through the double overload, which already stores the kind tvTDateTime.
void TProprietes::Lier(const QString& APath, TDateTime& AVariable, TypeSensLiaison ASens) {
  Lier(APath, AVariable.Valeur, ASens);
}
void TProprietes::Lier(const QString& APath, QString& AVariable, TypeSensLiaison ASens) {
  LierValeur(*this, APath, AVariable, ASens);
}
void TProprietes::Lier(const QString& APath, bool& AVariable, TypeSensLiaison ASens) {
  LierValeur(*this, APath, AVariable, ASens);
}

// Stored as an Integer holding the ordinal, so the saved value depends on the order of the
// enumeration: inserting a name in the middle changes the meaning of values already saved.
void TProprietes::LierEnum(const QString& APath, uint8_t& AVariable, TypeSensLiaison ASens) {
  if (ASens == TypeSensLiaison::sEcrire) {
    Ajouter(APath, TypeValeurProp(int32_t(AVariable)));
    return;
  }
  TypeValeurProp valeur;
  if (TrouverValeur(APath, valeur)) AVariable = uint8_t(static_cast<int32_t>(valeur));
}

// The result of GetSet is ignored on purpose: an absent path leaves the set of the caller
// unchanged, as with the other bindings.
void TProprietes::LierSet(const QString& APath, void* ASet, int32_t ATaille, TypeSensLiaison ASens) {
  if (ASens == TypeSensLiaison::sEcrire)
    AjouterSet(APath, ASet, ATaille);
  else
    GetSet(APath, ASet, ATaille);
}

// The enumerator points to this tree without owning it, so the tree must outlive it.
std::unique_ptr<TEnumerateurProprietes> TProprietes::GetEnumerator() const {
  return std::make_unique<TEnumerateurProprietes>(this);
}

// ---------------------------------------------------------------------------
// TSauvegardeurXML

void TSauvegardeurXML::Ecrire(const TProprietes& AProprietes) {
  // Appends one element per entry to FNode, in sort order; elements already in the node are not
  // removed first.
  for (int32_t i = 0; i < AProprietes.NbProprietes(); ++i) {
    QString nom;
    TypeValeurProp valeur;
    AProprietes.GetPropNumero(i, nom, valeur);
    // The kind is used as an index, so NomsTypes must follow the order of TypeTypeProp. Lire makes
    // the reverse search in the same table.
    TNoeudXml element = FNode.AjouterElement(QString::fromUtf16(NomsTypes[int32_t(valeur.TypeProp)]));
    QString texteValeur;
    switch (valeur.TypeProp) {
      case tvInteger:
        texteValeur = QString::number(valeur.VInteger);
        break;
      case tvCardinal:
        texteValeur = QString::number(valeur.VCardinal);
        break;
      case tvInt64:
        texteValeur = QString::number(valeur.VInt64);
        break;
      case tvExtended:
        texteValeur = FloatToStr(valeur.VExtended, FormatReels());
        break;
      case tvTDateTime:
        texteValeur = FloatToStr(Extended(valeur.VTDateTime), FormatReels());
        break;
      case tvBoolean:
        texteValeur = valeur.VBoolean ? QStringLiteral("-1") : QStringLiteral("0");
        break;
      case tvString:
        element.SetTexte(QString::fromUtf8(valeur.VString));
        break;
      case tvSet:
        element.SetTexte(EnHexadecimal(reinterpret_cast<const char*>(valeur.VSet.Octets()), TailleEnsemble));
        break;
      case tvBlob:
        element.SetTexte(EnHexadecimal(valeur.VBuffer.constData(), valeur.VBuffer.size()));
        break;
      case tvProprietes:
        EcrireXML(*valeur.VProprietes, element);
        break;
    }
    element.SetAttribut(QStringLiteral("nom"), nom);
    // Only the numbers, dates and Booleans fill texteValeur. Strings, sets and blobs are carried
    // by the element's text and sub-trees by child elements, so those get no "val".
    if (!texteValeur.isEmpty()) element.SetAttribut(QStringLiteral("val"), texteValeur);
  }
}

// Empties the tree before reading, so nothing is merged with the previous content. An exception on
// the way leaves the properties read up to that point.
int32_t TSauvegardeurXML::Lire(TProprietes& AProprietes) {
  AProprietes.Vider();
  for (const TNoeudXml& enfant : FNode.Enfants()) {
    // The kind is the element's name without its prefix. Whitespace between
    // the elements (the indentation of the file) is no property; any other
    // node is refused under its DOM name.
    QString nomType;
    switch (enfant.Genre()) {
      case TypeNoeudXml::nxElement:
        // Without a prefix indexOf returns -1, and mid(0) keeps the whole name; "x:Integer" is cut
        // after position 1 and gives "Integer".
        nomType = enfant.Nom().mid(enfant.Nom().indexOf(u':') + 1);
        break;
      case TypeNoeudXml::nxTexte:
        if (EstBlanc(enfant.Texte())) continue;
        nomType = QStringLiteral("#text");
        break;
      case TypeNoeudXml::nxCommentaire:
        nomType = QStringLiteral("#comment");
        break;
      case TypeNoeudXml::nxAutre:
        break;
    }
    const auto trouve = std::find_if(std::begin(NomsTypes), std::end(NomsTypes),
                                     [&](const char16_t* ANomType) { return nomType == QStringView(ANomType); });
    // A node of genre nxAutre leaves nomType empty and is refused here as well.
    if (nomType.isEmpty() || trouve == std::end(NomsTypes))
      throw EExceptionSauvegardeurXML(Format(Proprietes_RS_TagTypeInconnu(), nomType));
    const auto type = TypeTypeProp(trouve - std::begin(NomsTypes));
    const QString nom = enfant.Attribut(QStringLiteral("nom"));
    // Stored under an empty name, the value would be listed under a path that
    // can be neither found nor removed.
    if (nom.isEmpty()) throw EExceptionSauvegardeurXML(Format(Proprietes_RS_ProprieteSansNom(), nomType));
    const QString texteValeur = enfant.Attribut(QStringLiteral("val"));

    TypeValeurProp valeur;
    switch (type) {
      case tvInteger:
        valeur = StrToInt(texteValeur);
        break;
      case tvCardinal:
        // Read as a 64-bit integer of which the low 32 bits are kept (so a
        // negative text keeps its bit pattern).
        valeur = uint32_t(uint64_t(StrToInt64(texteValeur)));
        break;
      case tvInt64:
        valeur = StrToInt64(texteValeur);
        break;
      case tvExtended:
        valeur = LireTexteReel(texteValeur);
        break;
      case tvTDateTime:
        valeur = LireTexteDate(texteValeur);
        break;
      case tvBoolean:
        valeur = LireBooleen(texteValeur);
        break;
      case tvString:
        // XML parsers turn line breaks into a single LF, so they are put back as CR LF here.
        valeur = AjusterSautsDeLigne(enfant.Texte());
        break;
      case tvSet: {
        QByteArray octets;
        const QString texte = enfant.Texte();
        // The length is checked first because the memcpy below trusts it: at most 64 digits, hence
        // 32 bytes. A shorter text is accepted and fills only the first bytes.
        if (texte.size() > 2 * TailleEnsemble || !DepuisHexadecimal(texte, octets)) ErreurHexadecimal(nom);
        valeur.TypeProp = tvSet;
        std::memcpy(valeur.VSet.Octets(), octets.constData(), std::size_t(octets.size()));
        break;
      }
      case tvBlob: {
        QByteArray octets;
        if (!DepuisHexadecimal(enfant.Texte(), octets)) ErreurHexadecimal(nom);
        valeur.TypeProp = tvBlob;
        valeur.VBuffer = octets;
        break;
      }
      case tvProprietes: {
        auto sousArbre = std::make_unique<TProprietes>();
        // Reads into a tree of its own, attached only once complete, so a failure inside it leaves
        // no half-read sub-tree in AProprietes.
        LireXML(*sousArbre, enfant);
        valeur = TypeValeurProp(std::move(sousArbre));
        break;
      }
    }
    // Not modifiable, so two elements with the same name under one parent raise EListError. The
    // name is taken as a path: a point in it would create sub-trees.
    AProprietes.SetValeur(nom, TValeurProp::Create(std::move(valeur)), false);
  }
  return 0;
}

// Each level gets a saver bound to its own node. Ecrire calls back here for a sub-tree, so the
// recursion goes as deep as the tree.
void TSauvegardeurXML::EcrireXML(const TProprietes& AProprietes, TNoeudXml ANode) {
  TSauvegardeurXML(ANode).Ecrire(AProprietes);
}

void TSauvegardeurXML::LireXML(TProprietes& AProprietes, TNoeudXml ANode) { TSauvegardeurXML(ANode).Lire(AProprietes); }

KS_CLASSE_DEFINIE(EExceptionPropriete)
KS_CLASSE_DEFINIE(EExceptionProprieteTypeMismatch)
KS_CLASSE_DEFINIE(EExceptionProprieteInexistante)
KS_CLASSE_DEFINIE(EExceptionProprietePathInvalide)
KS_CLASSE_DEFINIE(EExceptionSauvegardeur)
KS_CLASSE_DEFINIE(EExceptionSauvegardeurXML)
KS_CLASSE_DEFINIE(TValeurProp)
KS_CLASSE_DEFINIE(TEnumerateurProprietes)
KS_CLASSE_DEFINIE(TProprietes)
KS_CLASSE_DEFINIE(TSauvegardeur)
KS_CLASSE_DEFINIE(TSauvegardeurXML)

}  // namespace ks
