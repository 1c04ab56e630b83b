/*
 * Carries values between memory and the formatter's current stream in a fixed little-endian
 * layout. Scalars, GUIDs and sets go through the virtual EcrireOctets and LireOctets, while
 * strings and stream copies use EcrireBloc and LireBloc or, on a plain memory stream, touch its
 * bytes directly. The sized formatter overrides the first pair to prefix a size, and overrides
 * GetFlux so that inherited code lands in the buffer of the innermost open section. Results are
 * the bytes written or consumed, headers included, and a negative result means failure. The UTF-8
 * helpers at the end measure, encode and compare text without an intermediate QByteArray.
 */
#include "core/serialisation/BinaryFormatter.h"

#include <QByteArrayView>
#include <algorithm>
#include <bit>
#include <cstring>
#include <typeinfo>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/objects/ChainesRessources.h"
#include "core/system/Stream.h"

namespace ks {

KS_CHAINE_RESSOURCE(BinaryFormatter, ElementsSansTypeInfo,
                    "Les éléments d'un tableau de type %1 n'ont pas d'informations de type à l'exécution")

static_assert(std::endian::native == std::endian::little, "the binary layout is the little-endian memory image");

// An empty or negative size touches no stream and answers 0, so callers must test for a result
// below zero, not for zero, to detect a failure.
int32_t TBinaryFormatter::EcrireBloc(const void* Donnees, int32_t Taille) {
  if (Taille <= 0) return 0;
  if (GetFlux()->Write(Donnees, Taille) != Taille) return EchecEcriture();
  return Taille;
}

int32_t TBinaryFormatter::LireBloc(void* Donnees, int32_t Taille) {
  if (Taille <= 0) return 0;
  if (GetFlux()->Read(Donnees, Taille) != Taille) return EchecLecture();
  return Taille;
}

int32_t TBinaryFormatter::EcrireFlux(TStream* Flux) {
  // The whole stream is counted, wherever its position stands, so both branches below must start
  // from its first byte.
  const int64_t taille = Flux->Size();
  if (taille > INT32_MAX) return EchecEcriture();  // a counted block stays below 2 GiB
  const int32_t n = int32_t(taille);
  if (EcrireBloc(&n, 4) < 0) return -1;
  // The exact type is tested because a derived stream could serve its bytes differently. Copying a
  // stream into itself is kept out of this branch, since growing the target may move the memory
  // being read.
  if (n > 0 && typeid(*Flux) == typeid(TMemoryStream) && Flux != GetFlux()) {
    // A block of memory (a record's snapshot) goes in one write from where it lies.
    if (EcrireBloc(static_cast<TMemoryStream*>(Flux)->Memory(), n) < 0) return -1;
    // Leaves the source at its end, where the copying loop below also leaves it.
    Flux->SetPosition(n);
  } else if (n > 0) {
    Flux->SetPosition(0);
    uint8_t tampon[16 * 1024];
    // A content of 40000 bytes goes out in pieces of 16384, 16384 and 7232.
    for (int32_t reste = n; reste > 0;) {
      const int32_t morceau = std::min<int32_t>(reste, int32_t(sizeof tampon));
      if (Flux->Read(tampon, morceau) != morceau) return EchecEcriture();
      if (EcrireBloc(tampon, morceau) < 0) return -1;
      reste -= morceau;
    }
  }
  return 4 + n;
}

int32_t TBinaryFormatter::LireFlux(TStream* Flux) {
  int32_t n;
  if (LireBloc(&n, 4) < 0) return -1;
  // A zero or negative count is taken as an empty block: the four bytes are consumed and the
  // target stays untouched.
  if (n <= 0) return 4;
  // The copy fails in both modes; checked before anything grows.
  if (n > GetFlux()->Restant()) throw ErreurLecture();
  // From a plain memory stream: its bytes written where they lie, in one
  // piece (no copy through a buffer, the target grown once).
  if (TStream* source = GetFlux(); typeid(*source) == typeid(TMemoryStream)) {
    auto* memoire = static_cast<TMemoryStream*>(source);
    const int64_t position = memoire->Position();
    if (Flux->Write(memoire->Memory() + position, n) != n) throw ErreurEcriture();
    // Taking the bytes through Memory() does not move the source's position, so it is moved past
    // the block here.
    memoire->Seek(position + n, TSeekOrigin::soBeginning);
    return 4 + n;
  }
  uint8_t tampon[16 * 1024];
  for (int32_t reste = n; reste > 0;) {
    const int32_t morceau = std::min<int32_t>(reste, int32_t(sizeof tampon));
    if (GetFlux()->Read(tampon, morceau) != morceau) throw ErreurLecture();
    if (Flux->Write(tampon, morceau) != morceau) throw ErreurEcriture();
    reste -= morceau;
  }
  return 4 + n;
}

int32_t TBinaryFormatter::EcrireBoolean(bool Valeur) {
  const uint8_t octet = Valeur ? 1 : 0;
  return EcrireOctets(&octet, 1);
}

int32_t TBinaryFormatter::LireBoolean(bool& Valeur) {
  uint8_t octet;
  const int32_t r = LireOctets(&octet, 1);
  // A byte other than 0 reads as true, so a stored 2 would be written back as 1. After a failed
  // read the target keeps its value.
  if (r >= 0) Valeur = octet != 0;
  return r;
}

int32_t TBinaryFormatter::EcrireExtended(Extended Valeur) {
  uint8_t octets[sizeof(Extended)] = {};
  std::memcpy(octets, &Valeur, sizeof(Extended));
  return EcrireOctets(octets, 10);
}

int32_t TBinaryFormatter::LireExtended(Extended& Valeur) {
  // Ten bytes come from the stream. When Extended is wider in memory, the zero fill gives its
  // padding a defined value before the copy into Valeur.
  uint8_t octets[sizeof(Extended)] = {};
  const int32_t r = LireOctets(octets, 10);
  if (r >= 0) std::memcpy(&Valeur, octets, sizeof(Extended));
  return r;
}

namespace {
// The UTF-8 room of a text encoded on the stack (3 bytes at most per UTF-16 unit).
constexpr int32_t cLongueurStringCourte = 768;
}  // namespace

int32_t TBinaryFormatter::EcrireString(const QString& Valeur) {
  // UTF-8 into a plain memory stream: encoded where the bytes go.
  TStream* flux = GetFlux();
  // This path bypasses the virtual EcrireBloc, so it is limited to the exact formatter class: a
  // derived class may have its own block writing or its own stream.
  if (GetEncodage() == TypeEncodageFormateur::UTF8 && typeid(*this) == typeid(TBinaryFormatter) &&
      typeid(*flux) == typeid(TMemoryStream)) {
    const int64_t longueur = LongueurUtf8(Valeur);
    // The margin of 4 keeps the returned 4 + n within int32_t. A length of -1, from a lone
    // surrogate, falls through to the general encoder.
    if (longueur >= 0 && longueur <= INT32_MAX - 4) {
      auto* memoire = static_cast<TMemoryStream*>(flux);
      const int64_t position = memoire->Position();
      // The stream grows when needed but is not cut when writing in its middle. At position 10,
      // "été" takes 4 + 5 bytes, so the size must reach 19.
      if (position + 4 + longueur > memoire->Size()) memoire->SetSize(position + 4 + longueur);
      // The pointer is taken after SetSize, because growing may move the memory.
      uint8_t* d = memoire->MemoireModifiable() + position;
      const int32_t n = int32_t(longueur);
      std::memcpy(d, &n, 4);
      EcrireUtf8(d + 4, Valeur);
      memoire->Seek(position + 4 + n, TSeekOrigin::soBeginning);
      return 4 + n;
    }
  }
  // 768 / 3 admits up to 256 UTF-16 units. A surrogate pair gives 4 bytes for two units, so it
  // stays under the bound of three per unit.
  if (GetEncodage() == TypeEncodageFormateur::UTF8 && Valeur.size() <= cLongueurStringCourte / 3) {
    // A short text (names, tags, a record's fields) is encoded on the stack:
    // the same bytes and the same writes, without a buffer made per string.
    uint8_t octets[cLongueurStringCourte];
    if (const uint8_t* fin = EcrireUtf8(octets, Valeur)) {
      const int32_t n = int32_t(fin - octets);
      if (EcrireBloc(&n, 4) < 0) return -1;
      if (n > 0 && EcrireBloc(octets, n) < 0) return -1;
      return 4 + n;
    }
  }
  // Reached for other encodings, for longer texts not handled above, and for texts with a lone
  // surrogate.
  const QByteArray octets = Encoder(GetEncodage(), Valeur);
  const int32_t n = int32_t(octets.size());
  if (EcrireBloc(&n, 4) < 0) return -1;
  if (n > 0 && EcrireBloc(octets.constData(), n) < 0) return -1;
  return 4 + n;
}

int32_t TBinaryFormatter::LireString(QString& Valeur) {
  int32_t n;
  if (LireBloc(&n, 4) < 0) return -1;
  if (n == 0) {
    Valeur.clear();
    return 4;
  }
  // A count that the stream cannot hold is a forged or truncated stream.
  if (!VerifierReste(n)) return -1;
  // UTF-8 in a plain memory stream: decoded where the bytes lie.
  TStream* flux = GetFlux();
  if (GetEncodage() == TypeEncodageFormateur::UTF8 && typeid(*this) == typeid(TBinaryFormatter) &&
      typeid(*flux) == typeid(TMemoryStream)) {
    auto* memoire = static_cast<TMemoryStream*>(flux);
    const int64_t position = memoire->Position();
    Valeur = QString::fromUtf8(QByteArrayView(memoire->Memory() + position, n));
    memoire->Seek(position + n, TSeekOrigin::soBeginning);
    return 4 + n;
  }
  QByteArray octets(n, Qt::Uninitialized);
  if (LireBloc(octets.data(), n) < 0) return -1;
  Valeur = Decoder(GetEncodage(), octets);
  return 4 + n;
}

// The fields are copied one by one so that the stored order does not depend on the struct's
// layout. A D1 of 0x01020304 is stored as 04 03 02 01.
int32_t TBinaryFormatter::EcrireGUID(const TGUID& Valeur) {
  uint8_t octets[16];
  std::memcpy(octets, &Valeur.D1, 4);
  std::memcpy(octets + 4, &Valeur.D2, 2);
  std::memcpy(octets + 6, &Valeur.D3, 2);
  std::memcpy(octets + 8, Valeur.D4, 8);
  return EcrireOctets(octets, 16);
}

int32_t TBinaryFormatter::LireGUID(TGUID& Valeur) {
  // Read aside first, so that a failed read leaves Valeur whole.
  uint8_t octets[16];
  const int32_t r = LireOctets(octets, 16);
  if (r < 0) return r;
  std::memcpy(&Valeur.D1, octets, 4);
  std::memcpy(&Valeur.D2, octets + 4, 2);
  std::memcpy(&Valeur.D3, octets + 6, 2);
  std::memcpy(Valeur.D4, octets + 8, 8);
  return r;
}

// --- described values ----------------------------------------------------------

namespace {
// The comparison is unsigned: with bounds 0 and 2, both 3 and 0xFFFFFFFF are above the maximum.
bool HorsIntervalle(const TTypeInfo* Type, uint32_t Ordinal) {
  return Ordinal < uint32_t(Type->MinValue) || Ordinal > uint32_t(Type->MaxValue);
}

// Where a set's elements lie in its storage. The bytes start at a multiple of 8, so the first and
// last may hold bits that belong to no element.
struct DispositionEnsemble {
  int64_t Base;
  int32_t Octets;
  int BitsAvantMin;   // bits of the first byte below the minimum
  int DernierBitMax;  // highest allowed bit of the last byte
};

// For elements 3 to 12 the base is 0, the maximum rounds down to 8, and the result is 2 bytes, 3
// unused low bits and a last allowed bit of 4.
DispositionEnsemble Disposition(const TTypeInfo* Type) {
  const TTypeInfo* element = Type->TypeElement;
  // Rounds down to a multiple of 8 for negative values too, where the remainder is negative in
  // C++: -3 gives -8, not 0.
  auto arrondi = [](int64_t v) { return v - (((v % 8) + 8) % 8); };
  const int64_t base = arrondi(element->MinValue);
  const int32_t octets = int32_t((arrondi(element->MaxValue) - base) / 8 + 1);
  return {base, octets, int(element->MinValue - base), int(element->MaxValue - arrondi(element->MaxValue))};
}

// For elements 3 to 12 the forbidden masks are 0x07 in the first byte and 0xE0 in the last. With a
// single byte, both masks apply to it.
bool BitsHorsIntervalle(const DispositionEnsemble& d, const uint8_t* octets) {
  const uint8_t basInterdits = uint8_t((1u << d.BitsAvantMin) - 1);
  // Shifting 2 rather than 1 includes the last allowed bit itself; when that bit is 7, the mask is
  // empty.
  const uint8_t hautInterdits = uint8_t(~((2u << d.DernierBitMax) - 1));
  return (octets[0] & basInterdits) || (octets[d.Octets - 1] & hautInterdits);
}
}  // namespace

int32_t TBinaryFormatter::Write(const void* Valeur, const TTypeInfo* Type) {
  switch (Type->Kind) {
    case TTypeKind::tkEnumeration: {
      const uint32_t ordinal = Type->OrdinalNonSigne(Valeur);
      // Without exceptions an ordinal outside the range is written as it is, whereas Read refuses
      // it in both modes.
      if (GetAvecExceptions() && HorsIntervalle(Type, ordinal))
        throw ERangeError(Exception_RS_ErreurEcritureFlux());
      return EcrireLongWord(ordinal);
    }
    case TTypeKind::tkSet: return EcrireEnsemble(Valeur, Type);
    case TTypeKind::tkDynArray: return EcrireTableau(Valeur, Type);
    default: return TCustomFormateur::Write(Valeur, Type);
  }
}

int32_t TBinaryFormatter::Read(void* Valeur, const TTypeInfo* Type) {
  switch (Type->Kind) {
    case TTypeKind::tkEnumeration: {
      uint32_t ordinal = 0;
      const int32_t r = LireLongWord(ordinal);
      // Checked before SetOrdinal, so a refused ordinal leaves the target unchanged.
      if (r > 0 && HorsIntervalle(Type, ordinal)) throw ERangeError(Exception_RS_ErreurLectureFlux());
      if (r >= 0) Type->SetOrdinal(Valeur, ordinal);
      return r;
    }
    case TTypeKind::tkSet: return LireEnsemble(Valeur, Type);
    case TTypeKind::tkDynArray: return LireTableau(Valeur, Type);
    default: return TCustomFormateur::Read(Valeur, Type);
  }
}

int32_t TBinaryFormatter::EcrireEnsemble(const void* Valeur, const TTypeInfo* Type) {
  const DispositionEnsemble d = Disposition(Type);
  const auto* octets = static_cast<const uint8_t*>(Valeur);
  if (GetAvecExceptions() && BitsHorsIntervalle(d, octets))
    throw ERangeError(Exception_RS_ErreurEcritureFlux());
  return EcrireOctets(octets, d.Octets);
}

int32_t TBinaryFormatter::LireEnsemble(void* Valeur, const TTypeInfo* Type) {
  const DispositionEnsemble d = Disposition(Type);
  // The bytes are checked in a separate buffer, so a failed read or a forbidden bit does not alter
  // the caller's set.
  std::vector<uint8_t> octets(std::size_t(d.Octets));
  const int32_t r = LireOctets(octets.data(), d.Octets);
  if (r > 0 && BitsHorsIntervalle(d, octets.data())) throw ERangeError(Exception_RS_ErreurLectureFlux());
  if (r >= 0) std::memcpy(Valeur, octets.data(), octets.size());
  return r;
}

int32_t TBinaryFormatter::EcrireTableau(const void* Valeur, const TTypeInfo* Type) {
  // Tested before the count is written, so that a refusal leaves no partial array in the stream.
  if (!Type->TypeElement)
    throw Exception(BinaryFormatter_RS_ElementsSansTypeInfo()
                        .arg(Type->Nom));
  const int64_t longueur = Type->LongueurTableau(Valeur);
  int32_t total = EcrireLongInt(int32_t(longueur));
  void* tableau = const_cast<void*>(Valeur);  // the element accessor is shared with reading
  // Elements go through the virtual Write, which makes arrays of arrays recursive. The loop stops
  // as soon as the total becomes -1.
  for (int64_t i = 0; i < longueur && total != -1; ++i)
    CumulerResultat(total, Write(Type->ElementTableau(tableau, i), Type->TypeElement));
  return total;
}

int32_t TBinaryFormatter::LireTableau(void* Valeur, const TTypeInfo* Type) {
  if (!Type->TypeElement)
    throw Exception(BinaryFormatter_RS_ElementsSansTypeInfo()
                        .arg(Type->Nom));
  int32_t longueur = 0;
  int32_t total = LireLongInt(longueur);
  if (total < 0) return -1;
  // Every element takes at least one byte: a larger count, or a negative
  // one, is forged.
  if (!VerifierReste(longueur)) return -1;
  // The array takes its new length before its elements are read: a failure midway leaves it
  // resized, with the later elements unread.
  Type->SetLongueurTableau(Valeur, longueur);
  for (int32_t i = 0; i < longueur && total != -1; ++i)
    CumulerResultat(total, Read(Type->ElementTableau(Valeur, i), Type->TypeElement));
  return total;
}

// --- sized formatter -----------------------------------------------------------

TBinaryFormatterWithSize::TBinaryFormatterWithSize(TypeEncodageFormateur Encodage, bool PossedeFlux, TStream* Flux)
    : TBinaryFormatter(Encodage, PossedeFlux, Flux) {
  SansSections();
}

TBinaryFormatterWithSize::~TBinaryFormatterWithSize() = default;

// At depth 2 this is buffer 1, and at depth 0 the real stream. Changing FProfondeur is therefore
// what redirects reads and writes, and its order relative to them matters.
TStream* TBinaryFormatterWithSize::GetFlux() {
  return FProfondeur > 0 ? FTamponsSections[std::size_t(FProfondeur - 1)].get() : TBinaryFormatter::GetFlux();
}

// A 4-byte integer becomes 04 00 00 00 and its four bytes, for a result of 8. An empty value still
// writes its size and answers 4.
int32_t TBinaryFormatterWithSize::EcrireOctets(const void* Donnees, int32_t Taille) {
  if (EcrireBloc(&Taille, 4) < 0) return -1;
  if (EcrireBloc(Donnees, Taille) < 0) return -1;
  return 4 + Taille;
}

int32_t TBinaryFormatterWithSize::LireOctets(void* Donnees, int32_t Taille) {
  // This is the size found in the stream; the parameter Taille is the width the caller expects.
  int32_t taille;
  if (LireBloc(&taille, 4) < 0) return -1;
  if (taille == Taille) {
    if (LireBloc(Donnees, Taille) < 0) return -1;
    return 4 + Taille;
  }
  if (GetAvecExceptions()) throw ErreurLecture();
  // Steps over the value of another width (as far as the stream goes).
  TStream* flux = GetFlux();
  // A negative size skips nothing and an excessive one stops at the end. When 2 is stored for a
  // 4-byte value, the stream moves on by 2 and the next value can still be read.
  flux->Seek(std::clamp<int64_t>(taille, 0, flux->Restant()), TSeekOrigin::soCurrent);
  return -1;
}

// Depth may be at most the number of buffers, so the list grows one level at a time. Buffers are
// held by pointer, so their addresses survive growth of the list.
TMemoryStream* TBinaryFormatterWithSize::TamponSection(int32_t Profondeur) {
  if (FTamponsSections.size() == std::size_t(Profondeur)) {
    FTamponsSections.push_back(std::make_unique<TMemoryStream>());
  } else {
    FTamponsSections[std::size_t(Profondeur)]->Clear();
  }
  return FTamponsSections[std::size_t(Profondeur)].get();
}

int32_t TBinaryFormatterWithSize::DebutSectionEcriture(const QString& Nom) {
  // The buffer is prepared while FProfondeur still counts the outer sections, as its index is the
  // old depth. Nothing reaches the outer stream until the section ends.
  TamponSection(FProfondeur);
  ++FProfondeur;
  return 0;
}

int32_t TBinaryFormatterWithSize::FinSectionEcriture() {
  if (FProfondeur == 0) return -1;
  // Lowered before EcrireFlux so that the block goes to the enclosing section or stream instead of
  // into itself. A section holding one sized 4-byte integer has 8 bytes of content and answers 12.
  --FProfondeur;
  return EcrireFlux(FTamponsSections[std::size_t(FProfondeur)].get());
}

int32_t TBinaryFormatterWithSize::DebutSectionLecture(const QString& Nom) {
  TMemoryStream* tampon = TamponSection(FProfondeur);
  // The depth is still the outer one, so the block is read from the enclosing stream. If this
  // fails or throws, no section has been opened.
  const int32_t r = LireFlux(tampon);
  if (r == -1) return -1;
  // LireFlux leaves the buffer at its end; reading the section must start at its beginning.
  tampon->SetPosition(0);
  ++FProfondeur;
  return r;
}

int32_t TBinaryFormatterWithSize::FinSectionLecture() {
  if (FProfondeur == 0) return -1;
  // The outer stream already stands past the whole block, so content left unread in the section is
  // simply passed over.
  --FProfondeur;
  return 0;
}

Ptr<IFormatter> CreerFormateurAvecTaille(TypeEncodageFormateur Encodage, TStream* Flux, bool PossedeFlux) {
  return Compter(NouveauDetenu<TBinaryFormatterWithSize>(Encodage, PossedeFlux, Flux));
}

namespace {

// The ASCII run that starts at AC (*AC below 0x80), up to AFin: its end.
// Those units are one byte each in UTF-8, their low byte; with ADestination
// the bytes are written there (ADestination moved past them). Sixteen, then
// eight units at a time where the processor has SSE2, the rest one by one.
const char16_t* RunAsciiUtf8(const char16_t* AC, const char16_t* AFin, uint8_t** ADestination) {
  const char16_t* c = AC;
#if defined(__SSE2__)
  // Keeps the bits that an ASCII unit has clear: 0x0041 gives 0, while 0x00E9 gives 0x0080.
  const __m128i hors = _mm_set1_epi16(int16_t(0xFF80));
  const __m128i zero = _mm_setzero_si128();
  while (AFin - c >= 16) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + 8));
    // The two blocks are merged and tested at once. A non-ASCII unit among the sixteen ends this
    // loop, and the steps below find the exact end of the run.
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_or_si128(a, b), hors), zero)) != 0xFFFF) break;
    if (ADestination) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(*ADestination), _mm_packus_epi16(a, b));
      *ADestination += 16;
    }
    c += 16;
  }
  // One test is enough: either fewer than 16 units remain, or the next 16 hold a non-ASCII unit,
  // so two blocks of eight cannot both pass.
  if (AFin - c >= 8) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(a, hors), zero)) == 0xFFFF) {
      if (ADestination) {
        // Stores just the low eight bytes, since the destination may have no room beyond the
        // text's exact length.
        _mm_storel_epi64(reinterpret_cast<__m128i*>(*ADestination), _mm_packus_epi16(a, a));
        *ADestination += 8;
      }
      c += 8;
    }
  }
#endif
  // Finishes the run, and does all the work where SSE2 is absent.
  if (ADestination) {
    uint8_t* d = *ADestination;
    while (c < AFin && *c < 0x80) *d++ = uint8_t(*c++);
    *ADestination = d;
  } else {
    while (c < AFin && *c < 0x80) ++c;
  }
  return c;
}

}  // namespace

// Must agree with EcrireUtf8, because EcrireString reserves exactly this many bytes. For "aé€" the
// sum is 1 + 2 + 3 = 6.
int64_t LongueurUtf8(QStringView ATexte) {
  const char16_t* c = ATexte.utf16();
  const char16_t* fin = c + ATexte.size();
  int64_t n = 0;
  while (c < fin) {
    const char16_t u = *c;
    if (u < 0x80) {
      const char16_t* apres = RunAsciiUtf8(c, fin, nullptr);
      n += apres - c;
      c = apres;
      continue;
    }
    ++c;
    if (u < 0x800) {
      n += 2;
    } else if (!QChar::isSurrogate(u)) {
      n += 3;
    } else if (QChar::isHighSurrogate(u) && c < fin && QChar::isLowSurrogate(*c)) {
      ++c;
      n += 4;
    } else {
      // A high surrogate with no low one after it, or a low one met on its own.
      return -1;
    }
  }
  return n;
}

bool Utf8EgalA(const uint8_t* AOctets, int64_t ANombre, QStringView ATexte) {
  const char16_t* c = ATexte.utf16();
  const char16_t* fin = c + ATexte.size();
  // A unit is one to three bytes, a pair of surrogates four.
  if (ANombre < ATexte.size() || ANombre > 3 * int64_t(ATexte.size())) return false;
  if (c < fin && *c == 0xFEFF) return false;
  const uint8_t* o = AOctets;
  const uint8_t* oFin = AOctets + ANombre;
  while (c < fin) {
    const char16_t u = *c++;
    if (u < 0x80) {
      if (o == oFin || *o != u) return false;
      ++o;
      continue;
    }
    // Holds the encoding of one character: é (0xE9) gives C3 A9, € (0x20AC) gives E2 82 AC, and
    // the pair D83D DE00 gives F0 9F 98 80.
    uint8_t image[4];
    int n = 0;
    if (u < 0x800) {
      image[0] = uint8_t(0xC0 | (u >> 6));
      image[1] = uint8_t(0x80 | (u & 0x3F));
      n = 2;
    } else if (!QChar::isSurrogate(u)) {
      image[0] = uint8_t(0xE0 | (u >> 12));
      image[1] = uint8_t(0x80 | ((u >> 6) & 0x3F));
      image[2] = uint8_t(0x80 | (u & 0x3F));
      n = 3;
    } else if (QChar::isHighSurrogate(u) && c < fin && QChar::isLowSurrogate(*c)) {
      const char32_t p = QChar::surrogateToUcs4(u, *c++);
      image[0] = uint8_t(0xF0 | (p >> 18));
      image[1] = uint8_t(0x80 | ((p >> 12) & 0x3F));
      image[2] = uint8_t(0x80 | ((p >> 6) & 0x3F));
      image[3] = uint8_t(0x80 | (p & 0x3F));
      n = 4;
    } else {
      return false;
    }
    // The remaining length is tested first, so that memcmp does not read past the given bytes.
    if (oFin - o < n || std::memcmp(o, image, std::size_t(n)) != 0) return false;
    o += n;
  }
  // Bytes left over mean a difference: 61 62 against "a" matches in the loop but is refused here.
  return o == oFin;
}

// The destination is not bounded here: the caller provides either the exact measured length or
// three bytes per unit.
uint8_t* EcrireUtf8(uint8_t* ADestination, QStringView ATexte) {
  const char16_t* c = ATexte.utf16();
  const char16_t* fin = c + ATexte.size();
  uint8_t* d = ADestination;
  while (c < fin) {
    const char16_t u = *c;
    if (u < 0x80) {
      c = RunAsciiUtf8(c, fin, &d);
      continue;
    }
    ++c;
    if (u < 0x800) {
      *d++ = uint8_t(0xC0 | (u >> 6));
      *d++ = uint8_t(0x80 | (u & 0x3F));
    } else if (!QChar::isSurrogate(u)) {
      *d++ = uint8_t(0xE0 | (u >> 12));
      *d++ = uint8_t(0x80 | ((u >> 6) & 0x3F));
      *d++ = uint8_t(0x80 | (u & 0x3F));
    } else if (QChar::isHighSurrogate(u) && c < fin && QChar::isLowSurrogate(*c)) {
      const char32_t p = QChar::surrogateToUcs4(u, *c++);
      *d++ = uint8_t(0xF0 | (p >> 18));
      *d++ = uint8_t(0x80 | ((p >> 12) & 0x3F));
      *d++ = uint8_t(0x80 | ((p >> 6) & 0x3F));
      *d++ = uint8_t(0x80 | (p & 0x3F));
    } else {
      // Bytes already written stay in the destination. EcrireString then abandons its stack buffer
      // and uses the general encoder.
      return nullptr;
    }
  }
  return d;
}

KS_CLASSE_DEFINIE(TBinaryFormatter)
KS_CLASSE_DEFINIE(TBinaryFormatterWithSize)

}  // namespace ks
