/*
 * Moves parameter values between C++ memory and a formatter, with one serialiser class per kind of
 * value: raw bytes, strings, interfaces, objects, records and arrays. Two sizes run through all of
 * it: the 32-bit size, computed from type descriptors, and the C++ size that containers allocate
 * and array steps use. A container is created, filled from a formatter or written to one, then
 * recycled or destroyed by the serialiser that made it; records and arrays pass the work on to
 * their fields or elements. A serialiser may itself be read from a stream. Records, arrays and
 * interfaces then depend on a local type for their C++ layout, and TypeRequis raises when there is
 * none.
 */
#include "core/serialisation/SerialisateursParametres.h"

#include <QMutex>
#include <QMutexLocker>
#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <typeinfo>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ConversionElements.h"
#include "core/serialisation/Resultat.h"

namespace ks {

// Reading an enumeration relies on this too: its bytes are copied to the start of a zeroed
// uint32_t, which gives the ordinal only in this byte order.
static_assert(std::endian::native == std::endian::little, "raw values are written as they lie in memory");

namespace {

// Being [[noreturn]], it can stand alone as the body of a check: nothing after it runs.
[[noreturn]] void SerialisateursErreurLecture() { throw EReadError(Exception_RS_ErreurLectureFlux()); }

// The section name of the class of a serialiser, as traces write it.
void SerialisateursTraceClasse(IFormatter* AFormateur, const TObject* AObjet) {
  EcrireSectionTrace(AFormateur, QStringLiteral("Classe"), [&] { AFormateur->EcrireString(AObjet->ClassName()); });
}

// Rounds up to a multiple of AAlignement, which must be at least 1: 13 at alignment 4 gives (13 +
// 3) / 4 * 4 = 16, and 16 stays 16.
int32_t Aligner32(int32_t AValeur, int32_t AAlignement) { return (AValeur + AAlignement - 1) / AAlignement * AAlignement; }

// Compares descriptor addresses. TGUID has a fixed size and alignment below and never goes through
// the layout of its fields.
bool EstTGUID(const TTypeInfo* AType) { return AType == TypeInfo<TGUID>(); }

// The first index in the record's fields and the 32-bit layout of the fields.
std::vector<int32_t> DisposerChamps32(const TTypeInfo* AType, int32_t& ATaille, int32_t& AAlignement) {
  // Fields of 1, 8 and 2 bytes aligned on 1, 8 and 2 get offsets 0, 8 and 16; the end, 18, is
  // rounded up to 24. In a compact record each alignment is 1, so the offsets are 0, 1 and 9 and
  // the size is 11.
  const bool compact = AType->Attribut<TAttributRecordCompact>() != nullptr;
  std::vector<int32_t> offsets;
  int32_t position = 0;
  AAlignement = 1;
  for (const TChampInfo& champ : AType->Champs) {
    const int32_t alignement = compact ? 1 : AlignementType32(champ.Type);
    position = Aligner32(position, alignement);
    offsets.push_back(position);
    position += TailleType32(champ.Type);
    // The record takes the widest alignment of its fields, which then rounds its size so that
    // records in a row stay aligned.
    AAlignement = std::max(AAlignement, alignement);
  }
  ATaille = Aligner32(position, AAlignement);
  return offsets;
}

}  // namespace

// --- 32-bit sizes ----------------------------------------------------------------

int32_t TailleType32(const TTypeInfo* AType) {
  // Gives the size in the 32-bit layout, not sizeof: a string counts 4 here whatever a QString
  // takes. Calls itself for array elements and, through DisposerChamps32, for record fields.
  switch (AType->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
    case TTypeKind::tkEnumeration: return AType->TailleOrdinal();
    case TTypeKind::tkFloat: return AType->FloatType == TFloatType::ftSingle ? 4 : AType->FloatType == TFloatType::ftExtended ? 10 : 8;
    case TTypeKind::tkInt64: return 8;
    case TTypeKind::tkSet: {
      const TTypeInfo* e = AType->TypeElement;
      // Divides rounding down, also below zero where C++ rounds towards zero: -1 gives -1 and -9
      // gives -2.
      const auto div8 = [](int64_t v) { return v >= 0 ? v / 8 : -((-v + 7) / 8); };
      // Counts the bytes from the one holding the lowest value to the one holding the highest. 0
      // to 40 takes 5 - 0 + 1 = 6 bytes, and 5 to 12 takes 2, as 12 falls in the second byte. A
      // set of 3 bytes is widened to 4.
      const int32_t n = int32_t(div8(e->MaxValue) - div8(e->MinValue) + 1);
      return n == 3 ? 4 : n;
    }
    case TTypeKind::tkArray: return int32_t(AType->NombreElements) * TailleType32(AType->TypeElement);
    case TTypeKind::tkRecord: {
      if (EstTGUID(AType)) return 16;
      int32_t taille = 0, alignement = 1;
      DisposerChamps32(AType, taille, alignement);
      return taille;
    }
    case TTypeKind::tkVariant: return 16;
    case TTypeKind::tkMethod: return 8;
    default: return 4;  // strings, interfaces, objects, class references, pointers, dynamic arrays
  }
}

int32_t AlignementType32(const TTypeInfo* AType) {
  switch (AType->Kind) {
    // An Extended is aligned on 8 though it takes 10 bytes: two of them in a record that is not
    // compact lie at 0 and 16, but only 10 apart in an array.
    case TTypeKind::tkFloat: return AType->FloatType == TFloatType::ftSingle ? 4 : 8;
    case TTypeKind::tkSet: {
      const int32_t n = TailleType32(AType);
      // A set is aligned on its size only when that is 1, 2 or 4; one of 6 bytes may start
      // anywhere.
      return n == 1 || n == 2 || n == 4 ? n : 1;
    }
    case TTypeKind::tkArray: return AlignementType32(AType->TypeElement);
    case TTypeKind::tkRecord: {
      if (EstTGUID(AType)) return 4;
      int32_t taille = 0, alignement = 1;
      DisposerChamps32(AType, taille, alignement);
      return alignement;
    }
    case TTypeKind::tkVariant: return 8;
    default: return std::min(TailleType32(AType), 8);
  }
}

// Offsets in the 32-bit layout, in the order of the type's fields. They are not offsets into the
// C++ record.
std::vector<int32_t> OffsetsChamps32(const TTypeInfo* AType) {
  int32_t taille = 0, alignement = 1;
  return DisposerChamps32(AType, taille, alignement);
}

// --- raw ----------------------------------------------------------------------------

TSerialisateurParametreRaw::TSerialisateurParametreRaw(int32_t ATaille, const TTypeInfo* AType) : FTaille(ATaille) {
  // FTaille is what travels and FTailleValeur what lies in C++ memory. Without a type they are
  // equal and no control is made on reading.
  FTailleValeur = ATaille;
  if (!AType) return;
  FTailleValeur = AType->Kind == TTypeKind::tkFloat && AType->FloatType == TFloatType::ftExtended
                      ? int32_t(sizeof(Extended))
                      : int32_t(AType->Taille);
  // Tested before the enumeration kind: a bool must take its own control, where any non-zero byte
  // is true, and not the one that refuses an ordinal out of range.
  if (AType == TypeInfo<bool>()) {
    FControle = TypeControle::Booleen;
  } else if (AType->Kind == TTypeKind::tkEnumeration) {
    FControle = TypeControle::Enumeration;
    FMaximum = uint32_t(AType->MaxValue);
  }
}

void TSerialisateurParametreRaw::CopierMemoire(const void* ASource, void* ADestination, bool) {
  // The test keeps a value from being copied onto itself, as memcpy does not allow overlapping
  // ranges.
  if (ASource != ADestination) std::memcpy(ADestination, ASource, std::size_t(FTailleValeur));
}

void TSerialisateurParametreRaw::ReinitialiserMemoire(void* AValeur, bool) {
  std::memset(AValeur, 0, std::size_t(FTailleValeur));
}

bool TSerialisateurParametreRaw::RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  // A derived class may reset its values its own way.
  if (typeid(*this) != typeid(TSerialisateurParametreRaw))
    return TSerialisateurParametre::RecyclerConteneur(AConteneur, ALibererValeur);
  // Only the exact container class is reused. On false the container has not been touched.
  if (!AConteneur || typeid(*AConteneur) != typeid(TConteneurParametreBloc)) return false;
  std::memset(AConteneur->AdresseValeur(), 0, std::size_t(FTailleValeur));
  return true;
}

int32_t TSerialisateurParametreRaw::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  // Extended: its ten bytes; a set of 3 bytes goes as 4, the fourth zero.
  if (FTailleValeur >= FTaille) return AFormateur->EcrireOctets(AValeur, FTaille);
  // The value is shorter than its stream form, so it goes through a zeroed buffer. Writing FTaille
  // bytes from AValeur would read past its end.
  QByteArray octets(FTaille, '\0');
  std::memcpy(octets.data(), AValeur, std::size_t(FTailleValeur));
  return AFormateur->EcrireOctets(octets.constData(), FTaille);
}

int32_t TSerialisateurParametreRaw::LireValeur(IFormatter* AFormateur, void* AValeur) {
  // Values that need no control or change of size are read straight into their place. The others
  // pass through a buffer, so a refused or failed read leaves AValeur as it was.
  if (EnBloc()) return AFormateur->LireOctets(AValeur, FTaille);
  uint8_t court[16];
  QByteArray long_;
  uint8_t* octets = court;
  // Up to 16 bytes fit the local buffer; only longer values cost an allocation.
  if (FTaille > int32_t(sizeof(court))) {
    long_.resize(FTaille);
    octets = reinterpret_cast<uint8_t*>(long_.data());
  }
  const int32_t lus = AFormateur->LireOctets(octets, FTaille);
  if (lus < 0) return lus;
  switch (FControle) {
    case TypeControle::Booleen:
      // A C++ bool holds 0 or 1: any other byte is true.
      *static_cast<bool*>(AValeur) = octets[0] != 0;
      return lus;
    case TypeControle::Enumeration: {
      uint32_t ordinal = 0;
      // Copies at most 4 bytes into a zeroed ordinal, so narrower enumerations are zero-extended.
      // With three names FMaximum is 2: a byte of 3, or of 0xFF read as 255, is refused.
      std::memcpy(&ordinal, octets, std::size_t(std::min(FTaille, 4)));
      // Values are indexes into tables per value: one past the last name is refused.
      if (ordinal > FMaximum) SerialisateursErreurLecture();
      break;
    }
    case TypeControle::Aucun: break;
  }
  // Takes the smaller size: the fourth byte sent for a 3-byte set is dropped, and for an Extended
  // only ten bytes are written, any further bytes of its C++ form keeping their content.
  std::memcpy(AValeur, octets, std::size_t(std::min(FTaille, FTailleValeur)));
  return lus;
}

void TSerialisateurParametreRaw::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  // Only the size travels. The control on Booleans and enumerations stays behind, as Deserialiser
  // shows.
  AFormateur->EcrireInteger(FTaille);
}

void TSerialisateurParametreRaw::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  int32_t taille = 0;
  AFormateur->LireInteger(taille);
  // Checked before the fields change, so a refused size leaves the serialiser as it was. The upper
  // limit matters because containers are allocated from this size.
  if (taille < 0 || taille > TailleValeurFixeMaximum) SerialisateursErreurLecture();
  // With no local type the C++ size is taken to be the stream size, and values are copied as plain
  // bytes without control.
  FTaille = FTailleValeur = taille;
  FControle = TypeControle::Aucun;
}

void TSerialisateurParametreRaw::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  SerialisateursTraceClasse(AFormateur, this);
  EcrireSectionTrace(AFormateur, QStringLiteral("Taille"), [&] { AFormateur->EcrireInteger(FTaille); });
}

// --- strings --------------------------------------------------------------------------

void TSerialisateurParametreString::ConstruireValeur(void* AValeur) { new (AValeur) QString(); }
// Pairs with ConstruireValeur, which makes the QString by placement new in raw storage. The other
// methods assign to the value, so they need it constructed.
void TSerialisateurParametreString::DetruireValeur(void* AValeur) { static_cast<QString*>(AValeur)->~QString(); }

// The release flag goes unused, as a string owns no object to free.
void TSerialisateurParametreString::CopierMemoire(const void* ASource, void* ADestination, bool) {
  *static_cast<QString*>(ADestination) = *static_cast<const QString*>(ASource);
}

void TSerialisateurParametreString::ReinitialiserMemoire(void* AValeur, bool) { *static_cast<QString*>(AValeur) = QString(); }

bool TSerialisateurParametreString::RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  // The wide string class is let through because it is handled as the same QString; further
  // derived classes take the general path.
  if (typeid(*this) != typeid(TSerialisateurParametreString) && typeid(*this) != typeid(TSerialisateurParametreWideString))
    return TSerialisateurParametre::RecyclerConteneur(AConteneur, ALibererValeur);
  if (!AConteneur || typeid(*AConteneur) != typeid(TConteneurParametreBloc)) return false;
  *static_cast<QString*>(AConteneur->AdresseValeur()) = QString();
  return true;
}

void TSerialisateurParametreString::DeplacerMemoire(void* ASource, void* ADestination, bool) {
  // Without this test, moving a value onto itself would end with the last assignment clearing it.
  if (ASource == ADestination) return;
  *static_cast<QString*>(ADestination) = std::move(*static_cast<QString*>(ASource));
  *static_cast<QString*>(ASource) = QString();
}

int32_t TSerialisateurParametreString::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  // The encoding and the count are the formatter's business; its result is passed on as it is.
  return AFormateur->EcrireString(*static_cast<const QString*>(AValeur));
}

int32_t TSerialisateurParametreString::LireValeur(IFormatter* AFormateur, void* AValeur) {
  return AFormateur->LireString(*static_cast<QString*>(AValeur));
}

// --- values of a local type -------------------------------------------------------------

int32_t TSerialisateurParametreTypeLocal::TailleValeur() { return int32_t(TypeRequis()->Taille); }

const TTypeInfo* TSerialisateurParametreTypeLocal::TypeRequis() const {
  // Reached without a type after a record or an array has been read from a stream, or for an
  // interface whose GUID has no registered type. Raising here keeps the value methods from working
  // with an unknown C++ layout.
  if (!FType)
    throw Exception(QStringLiteral("%1 : valeurs sans type local").arg(ClassName()));
  return FType;
}

void TSerialisateurParametreTypeLocal::ConstruireValeur(void* AValeur) {
  // A type without Operations is plain bytes and nothing is made: the storage keeps its content,
  // so a caller wanting zeros must set them itself.
  if (const TOperationsValeur* o = TypeRequis()->Operations) o->Construire(AValeur);
}

void TSerialisateurParametreTypeLocal::DetruireValeur(void* AValeur) {
  // Plain types have nothing to end, which makes this the exact counterpart of ConstruireValeur.
  if (const TOperationsValeur* o = TypeRequis()->Operations) o->Detruire(AValeur);
}

void TSerialisateurParametreTypeLocal::Affecter(void* ADestination, const void* ASource) const {
  // Tested before TypeRequis, so copying a value onto itself works even without a local type.
  if (ASource == ADestination) return;
  if (const TOperationsValeur* o = TypeRequis()->Operations)
    o->Affecter(ADestination, ASource);
  else
    std::memcpy(ADestination, ASource, FType->Taille);
}

void TSerialisateurParametreTypeLocal::Vider(void* AValeur) const {
  if (const TOperationsValeur* o = TypeRequis()->Operations) {
    // Destroys then makes the value again, so it must be constructed on entry and is constructed,
    // and empty, on return. It frees no object that is held by a bare pointer;
    // ReinitialiserMemoire does that beforehand.
    o->Detruire(AValeur);
    o->Construire(AValeur);
  } else {
    std::memset(AValeur, 0, FType->Taille);
  }
}

// --- interfaces -------------------------------------------------------------------------

namespace {
// Shared by all threads: both functions below take Verrou for the whole time they use Types.
struct TTypesInterfaces {
  QMutex Verrou;
  std::map<QByteArray, const TTypeInfo*> Types;  // by the GUID's 16 bytes
};
TTypesInterfaces& TypesInterfaces() {
  // Made at the first call, so a registration run during static initialisation finds the map ready
  // whatever the order of the units.
  static TTypesInterfaces types;
  return types;
}
}  // namespace

void EnregistrerTypeInterface(const TGUID& AGuid, const TTypeInfo* AType) {
  QMutexLocker verrou(&TypesInterfaces().Verrou);
  // emplace keeps the first type registered for a GUID; a second registration is ignored. The key
  // is a copy of the bytes, so AGuid need not live on.
  TypesInterfaces().Types.emplace(QByteArray(reinterpret_cast<const char*>(&AGuid), sizeof(TGUID)), AType);
}

const TTypeInfo* TrouverTypeInterface(const TGUID& AGuid) {
  QMutexLocker verrou(&TypesInterfaces().Verrou);
  const auto it = TypesInterfaces().Types.find(QByteArray(reinterpret_cast<const char*>(&AGuid), sizeof(TGUID)));
  // Null means unknown, which Deserialiser stores as it is; the error is raised later, when a
  // value is handled.
  return it == TypesInterfaces().Types.end() ? nullptr : it->second;
}

IInterface* TSerialisateurParametreInterface::Objet(const void* AValeur) const {
  const TOperationsValeur* o = TypeRequis()->Operations;
  // A type that cannot give an interface counts as holding none, so callers treat it like an empty
  // value.
  return o && o->InterfaceDe ? o->InterfaceDe(AValeur) : nullptr;
}

void TSerialisateurParametreInterface::CopierMemoire(const void* ASource, void* ADestination, bool) {
  // The assignment is the local type's own, so the counting of references is left to it.
  Affecter(ADestination, ASource);
}

void TSerialisateurParametreInterface::ReinitialiserMemoire(void* AValeur, bool) { Vider(AValeur); }

void TSerialisateurParametreInterface::DeplacerMemoire(void* ASource, void* ADestination, bool) {
  if (ASource == ADestination) return;
  // Emptying the destination first means the swap leaves ASource empty. Swapping alone would leave
  // the old reference of the destination there.
  Vider(ADestination);
  TypeRequis()->Operations->Echanger(ASource, ADestination);
}

void TSerialisateurParametreInterface::ConteneurVersFormateur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                                                              bool ASurPlace) {
  // Two stream forms: the whole value through EcrireValeur, or, in place, only the state of the
  // object already held.
  if (!ASurPlace) {
    EcrireValeur(AFormateur, AConteneur->AdresseValeur());
    return;
  }
  // An empty value writes nothing in place, and the read below takes nothing for one. Both ends
  // must agree on whether an object is there, or the rest of the stream is read out of step.
  if (IInterface* objet = Objet(AConteneur->AdresseValeur())) TFSTout::Class().SerialiserObjet(objet, AFormateur);
}

void TSerialisateurParametreInterface::FormateurVersConteneur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                                                              bool ASurPlace) {
  if (!ASurPlace) {
    LireValeur(AFormateur, AConteneur->AdresseValeur());
    return;
  }
  // Fills the object already in the container instead of creating one, so the references held
  // elsewhere stay good.
  if (IInterface* objet = Objet(AConteneur->AdresseValeur())) TFSTout::Class().DeserialiserObjet(objet, AFormateur);
}

int32_t TSerialisateurParametreInterface::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  AFormateur->EcrireObjet(Objet(AValeur), TFSTout::Class());
  // Zero means success, not a count of bytes: a record that adds up its fields counts nothing for
  // an interface.
  return 0;
}

int32_t TSerialisateurParametreInterface::LireValeur(IFormatter* AFormateur, void* AValeur) {
  // Called for its check alone: a missing type raises before the formatter is read.
  TypeRequis();
  Ptr<IInterface> lu = AFormateur->LireObjet(TFSTout::Class());
  // Done after the read, so a read that raises leaves the old interface in place.
  Vider(AValeur);
  // Stays null if the object does not support FGuid. The value is then left empty and no error is
  // raised.
  void* interface = nullptr;
  // The counted reference of the query goes into the Ptr<I> (laid out as the I* it holds).
  if (lu && lu->QueryInterface(FGuid, &interface) == S_OK && interface) *static_cast<void**>(AValeur) = interface;
  return 0;
}

void TSerialisateurParametreInterface::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  // The C++ type does not travel; the reading side finds it again from the GUID.
  AFormateur->EcrireGUID(FGuid);
}

void TSerialisateurParametreInterface::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  TGUID guid;
  AFormateur->LireGUID(guid);
  FGuid = guid;
  // May be null for a GUID that has not been registered: the serialiser is read, but handling a
  // value raises.
  FType = TrouverTypeInterface(guid);
}

void TSerialisateurParametreInterface::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  SerialisateursTraceClasse(AFormateur, this);
  EcrireSectionTrace(AFormateur, QStringLiteral("Guid"), [&] { AFormateur->EcrireGUID(FGuid); });
}

// --- objects -----------------------------------------------------------------------------

void TSerialisateurParametreObject::CopierMemoire(const void* ASource, void* ADestination, bool ALibererDestination) {
  // Copies the pointer and not the object: afterwards both places hold the same instance, and only
  // one of them may release it.
  auto* destination = static_cast<TObject**>(ADestination);
  TObject* source = *static_cast<TObject* const*>(ASource);
  // When both places hold the same object, freeing the destination would also free the source.
  if (source == *destination) return;
  if (ALibererDestination) LibererObjet(*destination);
  *destination = source;
}

void TSerialisateurParametreObject::ReinitialiserMemoire(void* AValeur, bool ALiberer) {
  auto* valeur = static_cast<TObject**>(AValeur);
  // Without ALiberer the pointer is only forgotten; the object must then have another owner.
  if (ALiberer) LibererObjet(*valeur);
  *valeur = nullptr;
}

void TSerialisateurParametreObject::ConteneurVersFormateur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                                                           bool ASurPlace) {
  if (!ASurPlace) {
    EcrireValeur(AFormateur, AConteneur->AdresseValeur());
    return;
  }
  // A null object writes nothing in place, so the reader must also hold null there to stay in
  // step.
  if (TObject* objet = *static_cast<TObject**>(AConteneur->AdresseValeur()))
    TFSTout::Class().SerialiserInstance(objet, AFormateur);
}

void TSerialisateurParametreObject::FormateurVersConteneur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                                                           bool ASurPlace) {
  if (!ASurPlace) {
    LireValeur(AFormateur, AConteneur->AdresseValeur());
    return;
  }
  // Reads into the existing instance: the pointer in the container does not change.
  if (TObject* objet = *static_cast<TObject**>(AConteneur->AdresseValeur()))
    TFSTout::Class().DeserialiserInstance(objet, AFormateur);
}

int32_t TSerialisateurParametreObject::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  // Writes the whole instance, null included, as the formatter represents it.
  AFormateur->EcrireInstance(*static_cast<TObject* const*>(AValeur), TFSTout::Class());
  return 0;
}

int32_t TSerialisateurParametreObject::LireValeur(IFormatter* AFormateur, void* AValeur) {
  // The pointer already in AValeur will be overwritten without being freed, so a caller that owns
  // the old object has to release it first.
  TObject* lu = AFormateur->LireInstance(TFSTout::Class());
  // A value of the parameter's type only: another class would be used as one.
  if (lu && FClasse && !lu->InheritsFrom(*FClasse)) {
    // The refused object belongs to nobody yet, so it is freed before raising. With no FClasse, an
    // object of any class is accepted.
    LibererObjet(lu);
    SerialisateursErreurLecture();
  }
  *static_cast<TObject**>(AValeur) = lu;
  return 0;
}

// --- records ------------------------------------------------------------------------------

namespace {
// Adds one container per field to the block that holds the record's value.
class TConteneurParametreRecord : public TConteneurParametreBloc {
  KS_CLASSE(TConteneurParametreRecord, TConteneurParametreBloc)
 public:
  using TConteneurParametreBloc::TConteneurParametreBloc;
  // Runs parallel to FChamps: entry i belongs to field i, and the methods below depend on it. The
  // list of fields must not change while such a container lives.
  std::vector<TConteneurParametre*> FConteneursChamps;
};
}  // namespace

// ATaille is the 32-bit size of the record. The C++ size comes from AType instead, so the two may
// differ.
TSerialisateurParametreRecord::TSerialisateurParametreRecord(const TTypeInfo* AType, int32_t ATaille,
                                                             TypeListeInfoParametresServiceInvocable AChamps)
    : TSerialisateurParametreTypeLocal(AType), FTaille(ATaille), FChamps(std::move(AChamps)) {}

TConteneurParametre* TSerialisateurParametreRecord::CreerConteneur(const QString& ANom) {
  auto* conteneur = new TConteneurParametreRecord(ANom, TailleValeur());
  // The block is raw storage until this call; the record must be constructed before anything is
  // assigned to it.
  ConstruireValeur(conteneur->AdresseValeur());
  for (int32_t i = 0; i < FChamps.Nombre(); ++i) conteneur->FConteneursChamps.push_back(FChamps[i]->CreerConteneurEx());
  return conteneur;
}

void TSerialisateurParametreRecord::DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  if (!AConteneur) return;
  // The cast is not checked: the container must come from CreerConteneur of this class.
  auto* conteneur = static_cast<TConteneurParametreRecord*>(AConteneur);
  for (std::size_t i = 0; i < conteneur->FConteneursChamps.size(); ++i)
    FChamps[int32_t(i)]->DetruireConteneurEx(conteneur->FConteneursChamps[i], ALibererValeur);
  // Releases what the fields own and leaves an empty but still constructed record, so
  // DetruireValeur must follow before the storage goes.
  ReinitialiserMemoire(conteneur->AdresseValeur(), ALibererValeur);
  DetruireValeur(conteneur->AdresseValeur());
  delete conteneur;
}

bool TSerialisateurParametreRecord::RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  // On false nothing has been changed, and the container is still whole.
  if (!AConteneur || typeid(*AConteneur) != typeid(TConteneurParametreRecord)) return false;
  auto* conteneur = static_cast<TConteneurParametreRecord*>(AConteneur);
  // The field containers are recycled too, so none keeps data from the previous call.
  for (std::size_t i = 0; i < conteneur->FConteneursChamps.size(); ++i)
    FChamps[int32_t(i)]->RecyclerConteneurEx(conteneur->FConteneursChamps[i], ALibererValeur);
  RefaireValeur(conteneur->AdresseValeur(), ALibererValeur);
  return true;
}

void TSerialisateurParametreRecord::LireAutresParametresSurPile(void* const* ATrame, int32_t ANombre,
                                                                TConteneurParametre* AConteneur) {
  auto* conteneur = static_cast<TConteneurParametreRecord*>(AConteneur);
  // The record has nothing of its own to take from the frame; each field looks up the extra
  // parameters it depends on.
  for (int32_t i = 0; i < FChamps.Nombre(); ++i)
    FChamps[i]->LireAutresParametresSurPileEx(ATrame, ANombre, conteneur->FConteneursChamps[std::size_t(i)]);
}

void TSerialisateurParametreRecord::EcrireAutresParametresSurPile(void* const* ATrame, int32_t ANombre,
                                                                 TConteneurParametre* AConteneur) {
  auto* conteneur = static_cast<TConteneurParametreRecord*>(AConteneur);
  // The same walk as for reading, so a field finds its data in the container that reading filled.
  for (int32_t i = 0; i < FChamps.Nombre(); ++i)
    FChamps[i]->EcrireAutresParametresSurPileEx(ATrame, ANombre, conteneur->FConteneursChamps[std::size_t(i)]);
}

void TSerialisateurParametreRecord::CopierMemoire(const void* ASource, void* ADestination, bool ALibererDestination) {
  if (ASource == ADestination) return;
  // Without owned objects one assignment of the whole record is enough. With them, each field's
  // serialiser must be able to release the object it replaces.
  if (!PossedeObjets()) {
    Affecter(ADestination, ASource);
    return;
  }
  for (int32_t i = 0; i < FChamps.Nombre(); ++i) {
    const TInfoParametreServiceInvocable* champ = FChamps[i];
    champ->CopierMemoireEx(champ->GetAdresseValeurSurPile(ASource), champ->GetAdresseValeurSurPile(ADestination),
                           ALibererDestination);
  }
}

void TSerialisateurParametreRecord::ReinitialiserMemoire(void* AValeur, bool ALiberer) {
  // Emptying the record destroys its C++ members but does not free objects held by pointer, so the
  // fields release those first.
  if (ALiberer && PossedeObjets())
    for (int32_t i = 0; i < FChamps.Nombre(); ++i)
      FChamps[i]->ReinitialiserMemoireEx(FChamps[i]->GetAdresseValeurSurPile(AValeur), true);
  Vider(AValeur);
}

void TSerialisateurParametreRecord::DeplacerMemoire(void* ASource, void* ADestination, bool ALibererDestination) {
  if (ASource == ADestination) return;
  // Must come before the swap, while the old objects can still be reached from ADestination.
  if (ALibererDestination && PossedeObjets()) ReinitialiserMemoire(ADestination, true);
  if (const TOperationsValeur* o = TypeRequis()->Operations) {
    o->Echanger(ASource, ADestination);
    // After the swap ASource holds the old value of the destination, which is dropped here so that
    // the move leaves an empty source.
    Vider(ASource);
  } else {
    Affecter(ADestination, ASource);
    Vider(ASource);
  }
}

int32_t TSerialisateurParametreRecord::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  // The fields are addressed through the C++ layout, so a record whose fields came from a stream
  // is refused before a byte is written.
  TypeRequis();
  int32_t total = 0;
  for (int32_t i = 0; i < FChamps.Nombre(); ++i) {
    const TInfoParametreServiceInvocable* champ = FChamps[i];
    const int32_t n = champ->Serialisateur->EcrireValeur(AFormateur, champ->GetAdresseValeurSurPile(AValeur));
    // Stops at the first failure and passes its code on; the fields already written stay in the
    // stream. Fields that return 0 for success, such as interfaces, are missing from the total.
    if (n < 0) return n;
    total += n;
  }
  return total;
}

int32_t TSerialisateurParametreRecord::LireValeur(IFormatter* AFormateur, void* AValeur) {
  TypeRequis();
  int32_t total = 0;
  for (int32_t i = 0; i < FChamps.Nombre(); ++i) {
    const TInfoParametreServiceInvocable* champ = FChamps[i];
    const int32_t n = champ->Serialisateur->LireValeur(AFormateur, champ->GetAdresseValeurSurPile(AValeur));
    // The fields read before the failure keep their new values, so the record may then be a mix of
    // old and new.
    if (n < 0) return n;
    total += n;
  }
  return total;
}

int32_t TSerialisateurParametreRecord::TailleMinimaleFlux() {
  // Added up in 64 bits and capped, so a record with many fields cannot turn negative.
  // VerifierNombreLu multiplies this minimum by a count read from the stream.
  int64_t total = 0;
  for (int32_t i = 0; i < FChamps.Nombre(); ++i)
    if (FChamps[i]->Serialisateur) total += FChamps[i]->Serialisateur->TailleMinimaleFlux();
  return int32_t(std::min<int64_t>(total, INT32_MAX));
}

bool TSerialisateurParametreRecord::PossedeObjets() {
  for (int32_t i = 0; i < FChamps.Nombre(); ++i)
    if (auto* s = dynamic_cast<TSerialisateurParametre*>(FChamps[i]->Serialisateur.get()); s && s->PossedeObjets())
      return true;
  return false;
}

void TSerialisateurParametreRecord::GetListeInfoParametreDeNom(const QString& ANom,
                                                               TypeListeInfoParametresServiceInvocable& AListe) {
  const qsizetype point = ANom.indexOf(QLatin1Char('.'));
  // For "Position.X" the field searched is Position, and "X" is passed on to it; without a dot the
  // rest is an empty string.
  TInfoParametreServiceInvocable* champ = FChamps.DeNom(point < 0 ? ANom : ANom.left(point));
  if (!champ) {
    // An unknown name still adds an entry, a null one, so a caller must test the entries and not
    // only their number.
    AListe.FInfoParametres.push_back(nullptr);
    return;
  }
  champ->ListeDeNom(point < 0 ? QString() : ANom.mid(point + 1), AListe);
}

void TSerialisateurParametreRecord::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // The size comes first and the fields after it; Deserialiser reads in the same order.
  AFormateur->EcrireInteger(FTaille);
  FChamps.Serialiser(AFormateur, AFormat);
}

void TSerialisateurParametreRecord::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  int32_t taille = 0;
  AFormateur->LireInteger(taille);
  if (taille < 0) SerialisateursErreurLecture();
  // Reads into a local list and assigns it at the end, so a stream refused halfway leaves the
  // present fields whole.
  TypeListeInfoParametresServiceInvocable champs(true);
  champs.Deserialiser(AFormateur, AFormat);
  FTaille = taille;
  FChamps = std::move(champs);
  // The C++ layout is the local type's; fields from a stream have none.
  FType = nullptr;
}

void TSerialisateurParametreRecord::SerialiserTailleMemoire(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  // A shorter form that carries the 32-bit size alone, for a reader that already has the fields.
  AFormateur->EcrireInteger(FTaille);
}

void TSerialisateurParametreRecord::DeserialiserTailleMemoire(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  int32_t taille = 0;
  AFormateur->LireInteger(taille);
  if (taille < 0) SerialisateursErreurLecture();
  // Changes the 32-bit size only; the local type and the fields stay as they are.
  FTaille = taille;
}

void TSerialisateurParametreRecord::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  SerialisateursTraceClasse(AFormateur, this);
  EcrireSectionTrace(AFormateur, QStringLiteral("Taille"), [&] { AFormateur->EcrireInteger(FTaille); });
  EcrireSectionTrace(AFormateur, QStringLiteral("InfoChamps"),
                     [&] { FChamps.SerialiserPourTrace(AFormateur, AFormat, QStringLiteral("Parametre")); });
}

// --- stored records ---------------------------------------------------------------------

namespace {
// The compiled image of each stored record type, made once and kept for the
// process (callers keep the pointer beyond the serialiser).
const TImageRecordBinaire* ImageDuType(const TTypeInfo* AType) {
  // The lock also covers making the image, so two threads asking for a new type do not build it
  // twice.
  static QMutex verrou;
  static std::map<const TTypeInfo*, std::unique_ptr<TImageRecordBinaire>> images;
  QMutexLocker garde(&verrou);
  std::unique_ptr<TImageRecordBinaire>& image = images[AType];
  if (!image) image = std::make_unique<TImageRecordBinaire>(AType);
  // A type whose image is not direct stays in the map as well: the next request gets null without
  // compiling it again.
  return image->Direct() ? image.get() : nullptr;
}
}  // namespace

// No field is added to the list here: values are read and written from the descriptor in FType,
// not from FChamps. Asking for the image now means later calls only return a pointer.
TSerialisateurEnregistrement::TSerialisateurEnregistrement(const TTypeInfo* AType)
    : TSerialisateurParametreRecord(AType, TailleType32(AType), TypeListeInfoParametresServiceInvocable(true)),
      FImage(ImageDuType(AType)) {}

int32_t TSerialisateurEnregistrement::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  return EcrireRecordParChamps(AFormateur, AValeur, FType);
}

int32_t TSerialisateurEnregistrement::LireValeur(IFormatter* AFormateur, void* AValeur) {
  // Takes the same field order as EcrireValeur from the same descriptor, so the two stay in step
  // when the type gains a field.
  return LireRecordParChamps(AFormateur, AValeur, FType);
}

// Null when the type has no direct image; the caller must then go through EcrireValeur and
// LireValeur.
const TImageRecordBinaire* TSerialisateurEnregistrement::ImageRecord() { return FImage; }

// --- arrays ---------------------------------------------------------------------------------

namespace {
class TConteneurParametreTableau : public TConteneurParametreBloc {
  KS_CLASSE(TConteneurParametreTableau, TConteneurParametreBloc)
 public:
  using TConteneurParametreBloc::TConteneurParametreBloc;
  // A single container serves for all the elements, as a place to work in; the array's own values
  // are in the block.
  TConteneurParametre* FConteneurElement = nullptr;
};
}  // namespace

// Leaves the elements without a serialiser until SetSerialisateurElements or Deserialiser gives
// one. Until then Elements() raises.
TSerialisateurParametreTableau::TSerialisateurParametreTableau(bool AutoLiberation)
    : TSerialisateurParametreTypeLocal(AutoLiberation) {
  FElements.Creer(1);
  FElements[0]->Nom = QStringLiteral("Elements");
  FElements[0]->PlusieursParametres = true;
}

TSerialisateurParametreTableau::TSerialisateurParametreTableau(const TTypeInfo* AType,
                                                               Ptr<ISerialisateurParametre> AElements)
    : TSerialisateurParametreTypeLocal(AType) {
  // One entry describes all the elements. Its name, Elements, is what GetListeInfoParametreDeNom
  // compares with.
  FElements.Creer(1);
  FElements[0]->Nom = QStringLiteral("Elements");
  FElements[0]->PlusieursParametres = true;
  FElements[0]->Serialisateur = std::move(AElements);
}

void TSerialisateurParametreTableau::SetSerialisateurElements(Ptr<ISerialisateurParametre> ASerialisateur) {
  FElements[0]->Serialisateur = std::move(ASerialisateur);
}

TConteneurParametre* TSerialisateurParametreTableau::GetConteneurElement(TConteneurParametre* AConteneur) {
  // Also right for open arrays, whose container derives from this one.
  return static_cast<TConteneurParametreTableau*>(AConteneur)->FConteneurElement;
}

TSerialisateurParametre* TSerialisateurParametreTableau::Elements() const {
  ISerialisateurParametre* elements = SerialisateurElements();
  // Works on the base serialiser, since the container and block methods belong to the class and
  // not to the interface. Raises when there is none, so callers use the result without testing it.
  TSerialisateurParametre* s = elements ? elements->SerialisateurDeBase() : nullptr;
  if (!s) throw Exception(QStringLiteral("%1 : éléments sans sérialisateur").arg(ClassName()));
  return s;
}

TConteneurParametre* TSerialisateurParametreTableau::CreerConteneur(const QString& ANom) {
  auto* conteneur = new TConteneurParametreTableau(ANom, TailleValeur());
  // The array value is made in the raw block first, since the methods that fill or reset it expect
  // a constructed value.
  ConstruireValeur(conteneur->AdresseValeur());
  conteneur->FConteneurElement = InfoElements()->CreerConteneurEx();
  return conteneur;
}

void TSerialisateurParametreTableau::DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  if (!AConteneur) return;
  auto* conteneur = static_cast<TConteneurParametreTableau*>(AConteneur);
  // The element container is a working place: its value is never released.
  InfoElements()->DetruireConteneurEx(conteneur->FConteneurElement, false);
  // The elements are released through the value itself. The reset leaves an empty constructed
  // array, which DetruireValeur then ends.
  ReinitialiserMemoire(conteneur->AdresseValeur(), ALibererValeur);
  DetruireValeur(conteneur->AdresseValeur());
  delete conteneur;
}

bool TSerialisateurParametreTableau::RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  // An open array container is refused here despite its base class, because the comparison is on
  // the exact type.
  if (!AConteneur || typeid(*AConteneur) != typeid(TConteneurParametreTableau)) return false;
  auto* conteneur = static_cast<TConteneurParametreTableau*>(AConteneur);
  // False again for the element container: what it holds is not its own to release.
  InfoElements()->RecyclerConteneurEx(conteneur->FConteneurElement, false);
  RefaireValeur(conteneur->AdresseValeur(), ALibererValeur);
  return true;
}

void TSerialisateurParametreTableau::LireAutresParametresSurPile(void* const* ATrame, int32_t ANombre,
                                                                 TConteneurParametre* AConteneur) {
  InfoElements()->LireAutresParametresSurPileEx(ATrame, ANombre, GetConteneurElement(AConteneur));
}

void TSerialisateurParametreTableau::EcrireAutresParametresSurPile(void* const* ATrame, int32_t ANombre,
                                                                   TConteneurParametre* AConteneur) {
  InfoElements()->EcrireAutresParametresSurPileEx(ATrame, ANombre, GetConteneurElement(AConteneur));
}

void TSerialisateurParametreTableau::GetListeInfoParametreDeNom(const QString& ANom,
                                                                TypeListeInfoParametresServiceInvocable& AListe) {
  const qsizetype point = ANom.indexOf(QLatin1Char('.'));
  // The first part of the name must be Elements, in any case: "elements.Nom" passes "Nom" on to
  // the element, while another name gives a null entry.
  if ((point < 0 ? ANom : ANom.left(point)).compare(InfoElements()->Nom, Qt::CaseInsensitive) != 0) {
    AListe.FInfoParametres.push_back(nullptr);
    return;
  }
  InfoElements()->ListeDeNom(point < 0 ? QString() : ANom.mid(point + 1), AListe);
}

namespace {
// The run conversion of AElements' 32-bit values when AFormateur writes them
// as the element calls would (ConversionElements.h); nil otherwise.
Ptr<IConversionElements32> ConversionEnBloc(TSerialisateurParametre* AElements, IFormatter* AFormateur,
                                            int64_t ANombre) {
  // Requires exactly TBinaryFormatter, as a derived formatter may write each element in its own
  // way. The limit on the count keeps ANombre * 4 within the int32_t that EcrireOctets takes:
  // 536870911 elements make 2147483644 bytes.
  if (AElements->TailleValeur() != 4 || ANombre > INT32_MAX / 4 || typeid(*AFormateur) != typeid(TBinaryFormatter))
    return {};
  return Supports<IConversionElements32>(AElements);
}
}  // namespace

void TSerialisateurParametreTableau::EcrireElements(IFormatter* AFormateur, const uint8_t* ADebut, int64_t ANombre) {
  // Tested first, so an empty run needs neither an element serialiser nor a valid address.
  if (ANombre == 0) return;
  TSerialisateurParametre* elements = Elements();
  // The product is computed in 64 bits. 300 million elements of 8 bytes make 2.4 billion, beyond
  // an int32_t, and go one by one instead.
  if (elements->ValeursEnBloc() && ANombre * elements->TailleValeur() <= INT32_MAX) {
    AFormateur->EcrireOctets(ADebut, int32_t(ANombre * elements->TailleValeur()));
    return;
  }
  if (const Ptr<IConversionElements32> conversion = ConversionEnBloc(elements, AFormateur, ANombre)) {
    // Every value converted, then one block: a value that cannot travel writes nothing of the run.
    const auto envoyes = std::make_unique_for_overwrite<uint32_t[]>(std::size_t(ANombre));
    // Converts into a separate buffer because the caller's values must not change.
    conversion->VersFlux(reinterpret_cast<const uint32_t*>(ADebut), envoyes.get(), ANombre);
    AFormateur->EcrireOctets(envoyes.get(), int32_t(ANombre * 4));
    return;
  }
  const int32_t pas = elements->TailleValeur();
  // Steps by the C++ size of an element, not its stream size: the two differ for strings, for
  // instance.
  for (int64_t i = 0; i < ANombre; ++i) elements->EcrireValeur(AFormateur, ADebut + i * pas);
}

void TSerialisateurParametreTableau::LireElements(IFormatter* AFormateur, uint8_t* ADebut, int64_t ANombre) {
  // The elements must already be constructed when they are not plain bytes, as the loop at the end
  // assigns to them.
  if (ANombre == 0) return;
  TSerialisateurParametre* elements = Elements();
  if (elements->ValeursEnBloc() && ANombre * elements->TailleValeur() <= INT32_MAX) {
    if (AFormateur->LireOctets(ADebut, int32_t(ANombre * elements->TailleValeur())) < 0) SerialisateursErreurLecture();
    return;
  }
  if (const Ptr<IConversionElements32> conversion = ConversionEnBloc(elements, AFormateur, ANombre)) {
    if (AFormateur->LireOctets(ADebut, int32_t(ANombre * 4)) < 0) SerialisateursErreurLecture();
    // Read straight into place and converted there: stream and C++ forms both take 4 bytes, so no
    // second buffer is needed.
    conversion->DepuisFlux(reinterpret_cast<uint32_t*>(ADebut), ANombre);
    return;
  }
  const int32_t pas = elements->TailleValeur();
  // A negative result becomes an exception, so a caller never takes a partly read array for a good
  // one.
  for (int64_t i = 0; i < ANombre; ++i)
    if (elements->LireValeur(AFormateur, ADebut + i * pas) < 0) SerialisateursErreurLecture();
}

void TSerialisateurParametreTableau::VerifierNombreLu(IFormatter* AFormateur, int64_t ANombre) {
  // Refused before the multiplication: a negative product would say nothing about the bytes
  // needed.
  if (ANombre < 0) SerialisateursErreurLecture();
  // Each element takes at least its fewest bytes: a count that the rest of
  // the stream cannot hold is refused before anything is allocated.
  const int64_t minimum = std::max<int64_t>(Elements()->TailleMinimaleFlux(), 1);
  // A count of 1000 with elements of at least 4 bytes needs 4000 bytes left. The minimum of 1
  // above keeps a limit for elements that report none. A count up to 2147483648 times an int32_t
  // fits in 64 bits.
  if (!AFormateur->VerifierReste(ANombre * minimum)) SerialisateursErreurLecture();
}

void TSerialisateurParametreTableau::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // The element description is all that travels at this level; the fixed-size array adds its count
  // after it.
  InfoElements()->Serialiser(AFormateur, AFormat);
}

void TSerialisateurParametreTableau::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  InfoElements()->Deserialiser(AFormateur, AFormat);
  // The elements may no longer match the local C++ type, so it is dropped. Methods that call
  // TypeRequis raise from then on.
  FType = nullptr;
}

void TSerialisateurParametreTableau::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  SerialisateursTraceClasse(AFormateur, this);
  EcrireSectionTrace(AFormateur, QStringLiteral("SousParametreElements"),
                     [&] { InfoElements()->SerialiserPourTrace(AFormateur, AFormat); });
}

// Dynamic arrays: std::vector values, assigned and swapped through their type.

void TSerialisateurParametreTableauDynamique::CopierMemoire(const void* ASource, void* ADestination,
                                                            bool ALibererDestination) {
  // Needed before the release below, which would otherwise free the objects of the very array
  // being copied.
  if (ASource == ADestination) return;
  if (ALibererDestination && PossedeObjets()) ReinitialiserMemoire(ADestination, true);
  Affecter(ADestination, ASource);
}

void TSerialisateurParametreTableauDynamique::ReinitialiserMemoire(void* AValeur, bool ALiberer) {
  // Taken first, so a missing type raises before an object is freed.
  const TTypeInfo* type = TypeRequis();
  if (ALiberer && PossedeObjets()) {
    TSerialisateurParametre* elements = Elements();
    // Frees the objects while the length and the elements can still be reached; Vider then ends
    // the array itself.
    for (int64_t i = 0, n = type->LongueurTableau(AValeur); i < n; ++i)
      elements->ReinitialiserMemoire(type->ElementTableau(AValeur, i), true);
  }
  Vider(AValeur);
}

void TSerialisateurParametreTableauDynamique::DeplacerMemoire(void* ASource, void* ADestination,
                                                              bool ALibererDestination) {
  if (ASource == ADestination) return;
  // Empties the destination even without release, so that the swap hands an empty array back to
  // ASource.
  ReinitialiserMemoire(ADestination, ALibererDestination);
  TypeRequis()->Operations->Echanger(ASource, ADestination);
}

int32_t TSerialisateurParametreTableauDynamique::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  const TTypeInfo* type = TypeRequis();
  const int64_t nombre = type->LongueurTableau(AValeur);
  // Checked before the count is written, so an array too long leaves the stream untouched.
  if (nombre > INT32_MAX) throw EWriteError(QStringLiteral("Erreur d'écriture dans le flux"));
  AFormateur->EcrireInteger(int32_t(nombre));
  // An empty array is its count alone; the address of element 0 is not asked for when there is
  // none.
  if (nombre > 0)
    EcrireElements(AFormateur, static_cast<const uint8_t*>(type->ElementTableau(const_cast<void*>(AValeur), 0)), nombre);
  return 0;
}

int32_t TSerialisateurParametreTableauDynamique::LireValeur(IFormatter* AFormateur, void* AValeur) {
  const TTypeInfo* type = TypeRequis();
  // The old content goes first: after a refused count the array is empty, not left with its
  // previous elements.
  Vider(AValeur);
  int32_t nombre = 0;
  if (AFormateur->LireInteger(nombre) < 0) SerialisateursErreurLecture();
  // Must come before the array is resized, as the count comes from the stream and sets the
  // allocation.
  VerifierNombreLu(AFormateur, nombre);
  if (nombre == 0) return 0;
  type->SetLongueurTableau(AValeur, nombre);
  LireElements(AFormateur, static_cast<uint8_t*>(type->ElementTableau(AValeur, 0)), nombre);
  return 0;
}

// Open arrays: the container holds the elements read.

namespace {
// Owns the memory of the elements, since an open array value is just an address and a count.
class TConteneurParametreTableauOuvert : public TConteneurParametreTableau {
  KS_CLASSE(TConteneurParametreTableauOuvert, TConteneurParametreTableau)
 public:
  using TConteneurParametreTableau::TConteneurParametreTableau;
  // Frees the memory but does not end the elements: ViderStockageOuvert must have run before. The
  // alignment has to match the one given to operator new in FormateurVersConteneur.
  ~TConteneurParametreTableauOuvert() override { ::operator delete(FStockage, std::align_val_t(16)); }
  void* FStockage = nullptr;
  int64_t FCapacite = 0;  // bytes of FStockage
  // The elements actually constructed, kept up to date one by one, so that after an exception
  // halfway only those are ended.
  int64_t FNombreStockes = 0;
};

// The most bytes of element storage a container keeps from one value to the
// next (a container reused call after call); larger storage is freed.
constexpr int64_t TailleMaximaleStockageOuvertGarde = 64 * 1024;
}  // namespace

TConteneurParametre* TSerialisateurParametreTableauOuvert::CreerConteneur(const QString& ANom) {
  auto* conteneur = new TConteneurParametreTableauOuvert(ANom, TailleValeur());
  // No element storage yet: it is allocated by the first read that brings elements.
  conteneur->FConteneurElement = InfoElements()->CreerConteneurEx();
  return conteneur;
}

namespace {
// Ends the elements held in the container's storage and frees it.
// Plain values read and written as one block of bytes (integers, reals of
// the C++ size): nothing to make or end element by element.
bool ElementsEnBloc(TSerialisateurParametre* AElements) { return AElements->ValeursEnBloc(); }

// AGarder: storage within TailleMaximaleStockageOuvertGarde stays for the next value.
void ViderStockageOuvert(TSerialisateurParametre* AElements, TConteneurParametreTableauOuvert* AConteneur, bool ALiberer,
                         bool AGarder = false) {
  if (!AConteneur->FStockage) return;
  const int32_t pas = AElements->TailleValeur();
  auto* debut = static_cast<uint8_t*>(AConteneur->FStockage);
  // Elements read as a block were not constructed, so there is nothing to end for them and the
  // loop is skipped.
  const int64_t aFinir = ElementsEnBloc(AElements) ? 0 : AConteneur->FNombreStockes;
  for (int64_t i = 0; i < aFinir; ++i) {
    // Resets then destroys each element: the reset releases owned objects if asked, and the
    // destructor frees the rest.
    AElements->ReinitialiserMemoire(debut + i * pas, ALiberer);
    AElements->DetruireValeur(debut + i * pas);
  }
  // Set to zero even when the memory is kept, or the next call would end the same elements twice.
  AConteneur->FNombreStockes = 0;
  // The limit is 65536 bytes, so storage for 16384 elements of 4 bytes is kept and anything larger
  // is freed.
  if (AGarder && AConteneur->FCapacite <= TailleMaximaleStockageOuvertGarde) return;
  ::operator delete(AConteneur->FStockage, std::align_val_t(16));
  AConteneur->FStockage = nullptr;
  AConteneur->FCapacite = 0;
}
}  // namespace

void TSerialisateurParametreTableauOuvert::DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  if (!AConteneur) return;
  auto* conteneur = static_cast<TConteneurParametreTableauOuvert*>(AConteneur);
  InfoElements()->DetruireConteneurEx(conteneur->FConteneurElement, false);
  // Ends the elements before the container goes, and sets FStockage to null, so the destructor
  // then has nothing left to free.
  ViderStockageOuvert(Elements(), conteneur, ALibererValeur);
  delete conteneur;
}

bool TSerialisateurParametreTableauOuvert::RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  if (!AConteneur || typeid(*AConteneur) != typeid(TConteneurParametreTableauOuvert)) return false;
  auto* conteneur = static_cast<TConteneurParametreTableauOuvert*>(AConteneur);
  InfoElements()->RecyclerConteneurEx(conteneur->FConteneurElement, false);
  // Keeps moderate storage for the next call. The value is cleared after it, as its address would
  // still point at elements that have been ended.
  ViderStockageOuvert(Elements(), conteneur, ALibererValeur, true);
  *static_cast<TypeTableauOuvert*>(conteneur->AdresseValeur()) = {};
  return true;
}

void TSerialisateurParametreTableauOuvert::CopierMemoire(const void* ASource, void* ADestination, bool) {
  // The address and the count: the elements stay where they are.
  *static_cast<TypeTableauOuvert*>(ADestination) = *static_cast<const TypeTableauOuvert*>(ASource);
}

void TSerialisateurParametreTableauOuvert::ReinitialiserMemoire(void* AValeur, bool ALiberer) {
  auto* valeur = static_cast<TypeTableauOuvert*>(AValeur);
  // Resets the elements where they lie without destroying them or freeing their memory, which
  // belongs to whoever made the array.
  if (ALiberer && PossedeObjets()) {
    TSerialisateurParametre* elements = Elements();
    auto* debut = static_cast<uint8_t*>(const_cast<void*>(valeur->PtrValeurs));
    for (std::size_t i = 0; i < valeur->Nombre; ++i)
      elements->ReinitialiserMemoire(debut + i * std::size_t(elements->TailleValeur()), true);
  }
  *valeur = {};
}

void TSerialisateurParametreTableauOuvert::FormateurVersConteneur(TConteneurParametre* AConteneur, IFormatter* AFormateur,
                                                                  bool) {
  auto* conteneur = static_cast<TConteneurParametreTableauOuvert*>(AConteneur);
  auto* valeur = static_cast<TypeTableauOuvert*>(conteneur->AdresseValeur());
  TSerialisateurParametre* elements = Elements();
  // Releases the previous elements but keeps the memory if it is small enough. Clearing the value
  // next means a refused read leaves an empty array.
  ViderStockageOuvert(elements, conteneur, true, true);
  *valeur = {};
  int32_t dernier = 0;
  if (AFormateur->LireInteger(dernier) < 0) SerialisateursErreurLecture();
  // The stream carries the index of the last element: -1 gives 0 elements and 2 gives 3. The sum
  // is done in 64 bits, so 2147483647 does not overflow, and -2 gives -1, which is refused.
  const int64_t nombre = int64_t(dernier) + 1;
  VerifierNombreLu(AFormateur, nombre);
  if (nombre == 0) return;
  const int32_t pas = elements->TailleValeur();
  // FCapacite counts bytes, so storage left by the previous value serves again whenever it is
  // large enough.
  if (!conteneur->FStockage || conteneur->FCapacite < nombre * pas) {
    // Frees the smaller block before allocating. Its pointer and capacity are cleared too, so if
    // the allocation throws the container stays consistent.
    ViderStockageOuvert(elements, conteneur, true);
    conteneur->FStockage = ::operator new(std::size_t(nombre * pas), std::align_val_t(16));
    conteneur->FCapacite = nombre * pas;
  }
  auto* debut = static_cast<uint8_t*>(conteneur->FStockage);
  if (ElementsEnBloc(elements)) {
    // Every byte is read over before it is used; nothing to make.
    conteneur->FNombreStockes = nombre;
  } else {
    // Zeros come first because ConstruireValeur does nothing for plain types.
    std::memset(conteneur->FStockage, 0, std::size_t(nombre * pas));
    for (int64_t i = 0; i < nombre; ++i) {
      elements->ConstruireValeur(debut + i * pas);
      conteneur->FNombreStockes = i + 1;
    }
  }
  // The value receives its address and count only after this read succeeds. If it raises, the
  // elements stay recorded in the container and are ended at the next reset.
  LireElements(AFormateur, debut, nombre);
  *valeur = {conteneur->FStockage, std::size_t(nombre)};
}

int32_t TSerialisateurParametreTableauOuvert::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  const auto* valeur = static_cast<const TypeTableauOuvert*>(AValeur);
  // Refused before the count is written, as the stream holds it in an int32_t.
  if (valeur->Nombre > std::size_t(INT32_MAX)) throw EWriteError(QStringLiteral("Erreur d'écriture dans le flux"));
  // Writes the last index, to which FormateurVersConteneur adds 1: an empty array goes as -1.
  AFormateur->EcrireInteger(int32_t(valeur->TailleMoinsUn()));
  EcrireElements(AFormateur, static_cast<const uint8_t*>(valeur->PtrValeurs), int64_t(valeur->Nombre));
  return 0;
}

int32_t TSerialisateurParametreTableauOuvert::LireValeur(IFormatter*, void*) {
  // The elements need storage that outlives the call, and only the container owns some; AValeur
  // alone has no room for it.
  throw Exception(QStringLiteral("%1 : lecture dans un conteneur seulement").arg(ClassName()));
}

// Fixed-size arrays: NombreElements values in a row.

int32_t TSerialisateurParametreTableauTailleFixe::TailleValeur() {
  // With a local type the size is the C++ one. After Deserialiser it is computed from the count
  // and the step of an element.
  return FType ? int32_t(FType->Taille) : FNombreElements * PasElement();
}

void TSerialisateurParametreTableauTailleFixe::CopierMemoire(const void* ASource, void* ADestination,
                                                             bool ALibererDestination) {
  if (ASource == ADestination) return;
  TSerialisateurParametre* elements = Elements();
  const int32_t pas = elements->TailleValeur();
  // Goes through the element serialiser so that each replaced object can be released when asked.
  for (int32_t i = 0; i < FNombreElements; ++i)
    elements->CopierMemoire(static_cast<const uint8_t*>(ASource) + i * pas, static_cast<uint8_t*>(ADestination) + i * pas,
                            ALibererDestination);
}

void TSerialisateurParametreTableauTailleFixe::ReinitialiserMemoire(void* AValeur, bool ALiberer) {
  TSerialisateurParametre* elements = Elements();
  const int32_t pas = elements->TailleValeur();
  // Resets each element in place. The array has no length to change, so the elements stay
  // constructed.
  for (int32_t i = 0; i < FNombreElements; ++i)
    elements->ReinitialiserMemoire(static_cast<uint8_t*>(AValeur) + i * pas, ALiberer);
}

int32_t TSerialisateurParametreTableauTailleFixe::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  // No count goes before the elements, unlike a dynamic array: the reader must already have the
  // same FNombreElements.
  EcrireElements(AFormateur, static_cast<const uint8_t*>(AValeur), FNombreElements);
  return 0;
}

int32_t TSerialisateurParametreTableauTailleFixe::LireValeur(IFormatter* AFormateur, void* AValeur) {
  // Reads exactly FNombreElements elements into place; a failure raises and may leave the first
  // ones already replaced.
  LireElements(AFormateur, static_cast<uint8_t*>(AValeur), FNombreElements);
  return 0;
}

void TSerialisateurParametreTableauTailleFixe::Serialiser(IFormatter* AFormateur,
                                                          const TCustomFormatSerialisationClass& AFormat) {
  TSerialisateurParametreTableau::Serialiser(AFormateur, AFormat);
  // The count follows the element description, because Deserialiser needs the size of an element
  // to check it.
  AFormateur->EcrireInteger(FNombreElements);
}

void TSerialisateurParametreTableauTailleFixe::Deserialiser(IFormatter* AFormateur,
                                                            const TCustomFormatSerialisationClass& AFormat) {
  TSerialisateurParametreTableau::Deserialiser(AFormateur, AFormat);
  int32_t nombre = 0;
  AFormateur->LireInteger(nombre);
  // The container of a value is allocated from this count.
  const int64_t pas = SerialisateurElements() ? std::max<int64_t>(SerialisateurElements()->TailleValeur(), 1) : 1;
  // The product is in 64 bits, and an element counts for at least one byte, so the limit also
  // holds for a count whose elements report no size. FNombreElements changes only once the count
  // is accepted.
  if (nombre < 0 || nombre * pas > TailleValeurFixeMaximum) SerialisateursErreurLecture();
  FNombreElements = nombre;
}

void TSerialisateurParametreTableauTailleFixe::SerialiserPourTrace(IFormatter* AFormateur,
                                                                   const TCustomFormatSerialisationClass& AFormat) {
  // The base writes the class and the elements; only the count is added here.
  TSerialisateurParametreTableau::SerialiserPourTrace(AFormateur, AFormat);
  EcrireSectionTrace(AFormateur, QStringLiteral("NombreElements"), [&] { AFormateur->EcrireInteger(FNombreElements); });
}

// --- registration ---------------------------------------------------------------------------

void DeclarerMetaInfoSerialisateurs() {
  // Declares the two interfaces and nine classes. TSerialisateurParametreTypeLocal,
  // TSerialisateurParametreTableau and TSerialisateurEnregistrement are defined below but not
  // declared here, so a new class has to be considered for each of the two lists.
  DeclarerMetaInfoInterface<ISerialisateurParametre>();
  DeclarerMetaInfoInterface<ISerialisateurAvecSousParametres>();
  TSerialisateurParametreRaw::Class().DeclarerMetaInfoClasse();
  TSerialisateurParametreString::Class().DeclarerMetaInfoClasse();
  TSerialisateurParametreWideString::Class().DeclarerMetaInfoClasse();
  TSerialisateurParametreInterface::Class().DeclarerMetaInfoClasse();
  TSerialisateurParametreObject::Class().DeclarerMetaInfoClasse();
  TSerialisateurParametreRecord::Class().DeclarerMetaInfoClasse();
  TSerialisateurParametreTableauDynamique::Class().DeclarerMetaInfoClasse();
  TSerialisateurParametreTableauOuvert::Class().DeclarerMetaInfoClasse();
  TSerialisateurParametreTableauTailleFixe::Class().DeclarerMetaInfoClasse();
}

KS_CLASSE_DEFINIE(TSerialisateurParametreRaw)
KS_CLASSE_DEFINIE(TSerialisateurParametreString)
KS_CLASSE_DEFINIE(TSerialisateurParametreWideString)
KS_CLASSE_DEFINIE(TSerialisateurParametreTypeLocal)
KS_CLASSE_DEFINIE(TSerialisateurParametreInterface)
KS_CLASSE_DEFINIE(TSerialisateurParametreObject)
KS_CLASSE_DEFINIE(TSerialisateurParametreRecord)
KS_CLASSE_DEFINIE(TSerialisateurEnregistrement)
KS_CLASSE_DEFINIE(TSerialisateurParametreTableau)
KS_CLASSE_DEFINIE(TSerialisateurParametreTableauDynamique)
KS_CLASSE_DEFINIE(TSerialisateurParametreTableauOuvert)
KS_CLASSE_DEFINIE(TSerialisateurParametreTableauTailleFixe)

}  // namespace ks
