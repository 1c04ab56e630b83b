/*
 * Moves parameter values and records between C++ memory and formatters, and keeps the descriptions
 * that tell where a value lies and which serialiser handles it. A record travels in one of two
 * ways: field by field through the formatter, or straight to and from a byte buffer once its type
 * has been flattened into a list of entries. The descriptions pass container work on to their
 * serialiser, and lists of them can be written to a stream and rebuilt from it. A container's
 * value follows a fixed cycle (zeroed storage, construction, reset, destruction, release of the
 * storage), and the order of these steps matters wherever values are managed C++ objects.
 */
#include "core/serialisation/SerialisateurParametre.h"

#include <QByteArrayView>
#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <utility>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"

namespace ks {

// A record is its fields in declaration order, each as the formatter writes
// its type; a field that is itself a record is walked the same way.
int32_t EcrireRecordParChamps(IFormatter* AFormateur, const void* AValeur, const TTypeInfo* AType) {
  int32_t total = 0;
  for (const TChampInfo& champ : AType->Champs) {
    const void* adresse = static_cast<const uint8_t*>(AValeur) + champ.Offset;
    const int32_t n = champ.Type->Kind == TTypeKind::tkRecord ? EcrireRecordParChamps(AFormateur, adresse, champ.Type)
                                                               : AFormateur->Write(adresse, champ.Type);
    // A negative answer, from the formatter or from a nested record, ends the walk at once; the
    // total so far is dropped, but what the earlier fields wrote stays in the stream.
    if (n < 0) return -1;
    total += n;
  }
  return total;
}

int32_t LireRecordParChamps(IFormatter* AFormateur, void* AValeur, const TTypeInfo* AType) {
  int32_t total = 0;
  for (const TChampInfo& champ : AType->Champs) {
    void* adresse = static_cast<uint8_t*>(AValeur) + champ.Offset;
    const int32_t n = champ.Type->Kind == TTypeKind::tkRecord ? LireRecordParChamps(AFormateur, adresse, champ.Type)
                                                               : AFormateur->Read(adresse, champ.Type);
    // The fields before the refused one already hold their new values, so after -1 the record is
    // partly overwritten.
    if (n < 0) return -1;
    total += n;
  }
  return total;
}

// --- records in a memory image -------------------------------------------------

namespace {
// The comparison is unsigned, so an ordinal stored as -1 arrives as 0xFFFFFFFF and fails the upper
// bound. With bounds 0 and 2, the ordinals 0 to 2 pass and 3 is refused.
bool ImageRecordHorsIntervalle(const TTypeInfo* AType, uint32_t AOrdinal) {
  return AOrdinal < uint32_t(AType->MinValue) || AOrdinal > uint32_t(AType->MaxValue);
}
}  // namespace

// A null type or one that is not a record leaves the entry list empty and FDirect false; Direct()
// must therefore be asked before Lire, Taille or Ecrire is used.
TImageRecordBinaire::TImageRecordBinaire(const TTypeInfo* AType) {
  if (!AType || AType->Kind != TTypeKind::tkRecord) {
    FDirect = false;
    return;
  }
  Ajouter(AType, 0);
}

// Flattens nested records by adding up offsets: a record at offset 16 with a field at 8 gives one
// entry at 24. Entries keep the declaration order, which is also the order of the bytes in the
// image.
void TImageRecordBinaire::Ajouter(const TTypeInfo* AType, std::size_t AOffset) {
  for (const TChampInfo& champ : AType->Champs) {
    const TTypeInfo* type = champ.Type;
    const std::size_t offset = AOffset + champ.Offset;
    // Zero stands for "no fixed width found"; kinds that the switch does not resolve keep it and
    // are refused after the switch.
    uint8_t largeur = 0;
    switch (type->Kind) {
      case TTypeKind::tkRecord: Ajouter(type, offset); continue;
      case TTypeKind::tkUString:
        FChamps.push_back({TypeChampImage::Chaine, 4, offset, type});
        // Just the count is fixed; Taille adds the text. A record of a 4-byte integer, a string
        // and a Double has a fixed size of 4 + 4 + 8 = 16, and with the text "abc" its image takes
        // 19 bytes.
        FTailleFixe += 4;
        continue;
      case TTypeKind::tkEnumeration:
        // An enumeration takes four bytes in the image whatever its size in the record, which is
        // why it goes through the type's ordinal accessors and not through a plain copy.
        FChamps.push_back({TypeChampImage::Enumeration, 4, offset, type});
        FTailleFixe += 4;
        continue;
      case TTypeKind::tkInteger:
        switch (type->OrdType) {
          case TOrdType::otSByte:
          case TOrdType::otUByte: largeur = 1; break;
          case TOrdType::otSWord:
          case TOrdType::otUWord: largeur = 2; break;
          case TOrdType::otSLong:
          case TOrdType::otULong: largeur = 4; break;
        }
        break;
      case TTypeKind::tkInt64: largeur = 8; break;
      case TTypeKind::tkDynArray:
        // An array of one-byte integers (a vector's bytes lie together): its
        // count, then its bytes, as the formatter writes them one by one.
        if (type->TypeElement && type->TypeElement->Kind == TTypeKind::tkInteger &&
            (type->TypeElement->OrdType == TOrdType::otUByte || type->TypeElement->OrdType == TOrdType::otSByte) &&
            type->LongueurTableau && type->SetLongueurTableau && type->ElementTableau) {
          // Lire, Taille and Ecrire call the three array accessors without testing them, so an
          // array type that lacks one must not get an entry.
          FChamps.push_back({TypeChampImage::TableauOctets, 4, offset, type});
          FTailleFixe += 4;
          continue;
        }
        break;
      case TTypeKind::tkFloat:
        switch (type->FloatType) {
          case TFloatType::ftSingle: largeur = 4; break;
          case TFloatType::ftDouble: largeur = 8; break;
          // Ten bytes are copied each way; whatever follows them in the record's storage is left
          // as it is.
          case TFloatType::ftExtended: largeur = 10; break;
          default: break;
        }
        break;
      default: break;
    }
    if (largeur == 0) {
      // Nothing sets FDirect back to true, so a refusal inside a nested record holds for the whole
      // type even though the outer walk goes on. The list is then incomplete and must not be used.
      FDirect = false;
      return;
    }
    FChamps.push_back({TypeChampImage::Octets, largeur, offset, type});
    FTailleFixe += largeur;
  }
}

// AValeur must be a live record, because strings and arrays are assigned into existing objects.
// The returned byte count lets the caller move its own position forward.
int64_t TImageRecordBinaire::Lire(const uint8_t* ADebut, const uint8_t* AFin, void* AValeur) const {
  auto* valeur = static_cast<uint8_t*>(AValeur);
  const uint8_t* p = ADebut;
  for (const TChampImage& champ : FChamps) {
    // Checks the fixed part of the entry, which for strings and arrays is their count. Comparing
    // the remaining distance avoids forming a pointer beyond the end of the buffer.
    if (AFin - p < champ.Largeur) throw TCustomFormateur::ErreurLecture();
    uint8_t* cible = valeur + champ.Offset;
    switch (champ.Sorte) {
      case TypeChampImage::Octets: std::memcpy(cible, p, champ.Largeur); break;
      case TypeChampImage::Enumeration: {
        uint32_t ordinal;
        // Copied with memcpy because p may have any alignment after a text or an array of odd
        // length.
        std::memcpy(&ordinal, p, 4);
        if (ImageRecordHorsIntervalle(champ.Type, ordinal)) throw ERangeError(Exception_RS_ErreurLectureFlux());
        // Reached after the range check, so an ordinal out of range leaves the field with its
        // previous value.
        champ.Type->SetOrdinal(cible, ordinal);
        break;
      }
      case TypeChampImage::Chaine: {
        int32_t n;
        std::memcpy(&n, p, 4);
        auto& texte = *reinterpret_cast<QString*>(cible);
        if (n == 0) {
          texte.clear();
          break;
        }
        // A count that the rest cannot hold is a forged or truncated stream.
        if (n < 0 || n > AFin - p - 4) throw TCustomFormateur::ErreurLecture();
        texte = QString::fromUtf8(QByteArrayView(p + 4, n));
        // Moves past the text here and past the count at the end of the loop. A count of 5 thus
        // consumes 9 bytes; with 8 bytes left it is refused, since 5 > 8 - 4.
        p += n;
        break;
      }
      case TypeChampImage::TableauOctets: {
        int32_t n;
        std::memcpy(&n, p, 4);
        // As the formatter's own check: each byte must be there.
        if (n < 0 || n > AFin - p - 4) throw TCustomFormateur::ErreurLecture();
        // The length is set before the element address is asked for, as resizing may move the
        // storage. An empty array has no element 0, hence the test before the copy.
        champ.Type->SetLongueurTableau(cible, n);
        if (n > 0) std::memcpy(champ.Type->ElementTableau(cible, 0), p + 4, std::size_t(n));
        p += n;
        break;
      }
    }
    p += champ.Largeur;
  }
  return p - ADebut;
}

// Besides measuring, this is the pass that checks enumerations: Ecrire writes ordinals without
// testing them again.
int64_t TImageRecordBinaire::Taille(const void* AValeur) const {
  const auto* valeur = static_cast<const uint8_t*>(AValeur);
  int64_t taille = FTailleFixe;
  for (const TChampImage& champ : FChamps) {
    const uint8_t* source = valeur + champ.Offset;
    if (champ.Sorte == TypeChampImage::Enumeration) {
      if (ImageRecordHorsIntervalle(champ.Type, champ.Type->OrdinalNonSigne(source)))
        throw ERangeError(Exception_RS_ErreurEcritureFlux());
    } else if (champ.Sorte == TypeChampImage::Chaine) {
      const auto& texte = *reinterpret_cast<const QString*>(source);
      const int64_t n = LongueurUtf8(texte);
      // A negative length from LongueurUtf8 leads to measuring a real conversion, the same one
      // Ecrire falls back on. Both methods must agree on the size, or the buffer would not fit
      // what is written.
      taille += n >= 0 ? n : texte.toUtf8().size();
    } else if (champ.Sorte == TypeChampImage::TableauOctets) {
      // Elements are one byte wide, so the element count is also the byte count.
      taille += champ.Type->LongueurTableau(source);
    }
  }
  return taille;
}

// Has no end pointer and checks no bounds: the destination must hold the bytes Taille returned,
// and the record must not change between the two calls.
uint8_t* TImageRecordBinaire::Ecrire(uint8_t* ADestination, const void* AValeur) const {
  const auto* valeur = static_cast<const uint8_t*>(AValeur);
  uint8_t* d = ADestination;
  for (const TChampImage& champ : FChamps) {
    const uint8_t* source = valeur + champ.Offset;
    switch (champ.Sorte) {
      case TypeChampImage::Octets: std::memcpy(d, source, champ.Largeur); d += champ.Largeur; break;
      case TypeChampImage::Enumeration: {
        const uint32_t ordinal = champ.Type->OrdinalNonSigne(source);
        std::memcpy(d, &ordinal, 4);
        d += 4;
        break;
      }
      case TypeChampImage::Chaine: {
        const auto& texte = *reinterpret_cast<const QString*>(source);
        // The place of the count is kept and filled after the text, when its UTF-8 length is
        // known. That length can differ from the QString size: "é" is one unit but gives a count
        // of 2.
        uint8_t* compte = d;
        d += 4;
        if (uint8_t* finTexte = EcrireUtf8(d, texte)) {
          d = finTexte;
        } else {
          // The cursor d has not moved when EcrireUtf8 returns null, so the converted bytes start
          // right after the count, over anything written there.
          const QByteArray octets = texte.toUtf8();
          std::memcpy(d, octets.constData(), std::size_t(octets.size()));
          d += octets.size();
        }
        const int32_t n = int32_t(d - compte - 4);
        std::memcpy(compte, &n, 4);
        break;
      }
      case TypeChampImage::TableauOctets: {
        const int32_t n = int32_t(champ.Type->LongueurTableau(source));
        std::memcpy(d, &n, 4);
        d += 4;
        if (n > 0) {
          // The element accessor is shared with reading.
          std::memcpy(d, champ.Type->ElementTableau(const_cast<uint8_t*>(source), 0), std::size_t(n));
          d += n;
        }
        break;
      }
    }
  }
  return d;
}

TMemoryStream* ImageEnPlace(IFormatter* AFormateur) {
  // The cast gives null for a null formatter as well as for one of another class, and both end in
  // a null result.
  auto* binaire = dynamic_cast<TBinaryFormatter*>(AFormateur);
  if (!binaire || binaire->TailleEnteteValeur() != 0 || binaire->GetEncodage() != TypeEncodageFormateur::UTF8 ||
      !binaire->GetAvecExceptions())
    return nullptr;
  TStream* flux = binaire->GetFlux();
  // Exactly a memory stream: a derived one may refuse bytes its own way.
  return flux && typeid(*flux) == typeid(TMemoryStream) ? static_cast<TMemoryStream*>(flux) : nullptr;
}

// --- parameter descriptions ------------------------------------------------------

namespace {
// The most descriptions a list read from a stream may announce: each takes
// at least its name's count, its offset, its modes and its two flags.
constexpr int64_t TailleMinimaleInfoParametre = 4 + 4 + 1 + 4 + 1 + 1;
}  // namespace

TypeListeInfoParametresServiceInvocable::TypeListeInfoParametresServiceInvocable(
    TypeListeInfoParametresServiceInvocable&& AAutre) noexcept
    : FInfoParametres(std::move(AAutre.FInfoParametres)), FProprietaireInfoParametres(AAutre.FProprietaireInfoParametres) {
  // The source may still own its entries by its flag, so its list must be empty before its
  // destructor calls Vider; otherwise the descriptions would be deleted twice.
  AAutre.FInfoParametres.clear();
}

TypeListeInfoParametresServiceInvocable& TypeListeInfoParametresServiceInvocable::operator=(
    TypeListeInfoParametresServiceInvocable&& AAutre) noexcept {
  // Moving a list onto itself would otherwise free the descriptions it is meant to keep.
  if (this != &AAutre) {
    // Runs before the flag is replaced, because the old entries are freed or left alone according
    // to the old flag.
    Vider();
    FInfoParametres = std::move(AAutre.FInfoParametres);
    FProprietaireInfoParametres = AAutre.FProprietaireInfoParametres;
    AAutre.FInfoParametres.clear();
  }
  return *this;
}

// Entries may be nil, which delete accepts. The ownership flag is kept, and pointers to owned
// descriptions obtained earlier become invalid.
void TypeListeInfoParametresServiceInvocable::Vider() {
  if (FProprietaireInfoParametres)
    for (TInfoParametreServiceInvocable* info : FInfoParametres) delete info;
  FInfoParametres.clear();
}

// With 3 entries present, Creer(2) returns 3 and the new ones sit at 3 and 4. ANombre must not be
// negative, since it is converted to an unsigned size.
int32_t TypeListeInfoParametresServiceInvocable::Creer(int32_t ANombre) {
  const int32_t premier = Nombre();
  // Reserving first means that push_back does not reallocate, so it cannot throw and lose a
  // description just made.
  FInfoParametres.reserve(FInfoParametres.size() + std::size_t(ANombre));
  for (int32_t i = 0; i < ANombre; ++i) FInfoParametres.push_back(new TInfoParametreServiceInvocable);
  return premier;
}

// Nil entries, which ListeDeNom can add, are skipped.
TInfoParametreServiceInvocable* TypeListeInfoParametresServiceInvocable::DeNom(const QString& ANom) const {
  // Names equal without regard to case have the same length (case folded
  // unit by unit): the length rules most names out without comparing.
  for (TInfoParametreServiceInvocable* info : FInfoParametres)
    if (info && info->Nom.size() == ANom.size() && info->Nom.compare(ANom, Qt::CaseInsensitive) == 0) return info;
  return nullptr;
}

void TypeListeInfoParametresServiceInvocable::Serialiser(IFormatter* AFormateur,
                                                         const TCustomFormatSerialisationClass& AFormat) const {
  AFormateur->EcrireInteger(Nombre());
  // Unlike the trace below, this needs a list without nil entries.
  for (const TInfoParametreServiceInvocable* info : FInfoParametres) info->Serialiser(AFormateur, AFormat);
}

void TypeListeInfoParametresServiceInvocable::Deserialiser(IFormatter* AFormateur,
                                                           const TCustomFormatSerialisationClass& AFormat) {
  Vider();
  // Set after Vider, so that descriptions the list merely referred to are not deleted by the
  // emptying.
  FProprietaireInfoParametres = true;
  int32_t nombre = 0;
  AFormateur->LireInteger(nombre);
  // Asks for 15 bytes per announced description, so a count of 1000 asks for 15000. The product is
  // taken in 64 bits so that a large count cannot wrap to a small or negative one.
  if (nombre < 0 || !AFormateur->VerifierReste(int64_t(nombre) * TailleMinimaleInfoParametre))
    throw EReadError(Exception_RS_ErreurLectureFlux());
  for (int32_t i = 0; i < nombre; ++i) {
    // The description joins the owning list before it is read; if reading throws, the list still
    // frees it. The descriptions read before the failure stay in the list.
    Creer(1);
    FInfoParametres.back()->Deserialiser(AFormateur, AFormat);
  }
}

void TypeListeInfoParametresServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                                  const TCustomFormatSerialisationClass& AFormat,
                                                                  const QString& ANomElement) const {
  for (const TInfoParametreServiceInvocable* info : FInfoParametres)
    EcrireSectionTrace(AFormateur, ANomElement, [&] {
      // A nil entry gives an empty section, so the trace keeps one section per position.
      if (info) info->SerialiserPourTrace(AFormateur, AFormat);
    });
}

// With IndiceTrame at 2 the result is the third pointer of the frame; with -1 and OffsetValeur at
// 24 it is the address 24 bytes into ABase.
void* TInfoParametreServiceInvocable::GetAdresseValeurSurPile(const void* ABase) const {
  if (IndiceTrame >= 0) return static_cast<void* const*>(ABase)[IndiceTrame];
  return const_cast<uint8_t*>(static_cast<const uint8_t*>(ABase)) + OffsetValeur;
}

// For parameters only: IndiceTrame must be 0 or more, as -1 would store in front of the frame.
void TInfoParametreServiceInvocable::SetAdresseValeurSurPile(void** ATrame, void* AAdresse) const {
  ATrame[IndiceTrame] = AAdresse;
}

void TInfoParametreServiceInvocable::RecyclerConteneurEx(TConteneurParametre*& AConteneur, bool ALiberer) const {
  if (AConteneur && Serialisateur->RecyclerConteneur(AConteneur, ALiberer)) return;
  // The caller's pointer is cleared before the old container is freed, so that if a later step
  // throws it holds nil and not a freed address.
  TConteneurParametre* ancien = std::exchange(AConteneur, nullptr);
  Serialisateur->DetruireConteneur(ancien, ALiberer);
  AConteneur = Serialisateur->CreerConteneur(Nom);
}

bool TInfoParametreServiceInvocable::RetourSurPlace() const {
  // This is an exact match: adding mpParReference to the two modes makes it false.
  return Modes == TypeModesParametre{TypeModeParametre::mpEntrant, TypeModeParametre::mpSortant};
}

// A non-empty rest on a serialiser without sub-parameters gives a nil entry followed by this
// description, so a caller can tell that the name was not fully resolved.
void TInfoParametreServiceInvocable::ListeDeNom(const QString& AReste, TypeListeInfoParametresServiceInvocable& AListe) {
  if (!AReste.isEmpty()) {
    if (auto sous = Supports<ISerialisateurAvecSousParametres>(static_cast<IInterface*>(Serialisateur.get())))
      sous->GetListeInfoParametreDeNom(AReste, AListe);
    else
      AListe.FInfoParametres.push_back(nullptr);
  }
  // Added after the deeper descriptions, which is what puts the innermost one first.
  AListe.FInfoParametres.push_back(this);
}

// The order of the writes is the stream format, and Deserialiser reads in the same order; the two
// must change together.
void TInfoParametreServiceInvocable::Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) const {
  AFormateur->EcrireString(Nom);
  AFormateur->EcrireInteger(Offset);
  AFormateur->EcrireByte(Modes.Octets()[0]);
  AFormateur->EcrireObjet(Serialisateur.get(), AFormat);
  AFormateur->EcrireBoolean(NePasLibererLaValeur);
  AFormateur->EcrireBoolean(PlusieursParametres);
}

void TInfoParametreServiceInvocable::Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) {
  // Everything is read into locals and assigned after the last read, so an exception on the way
  // leaves the members untouched.
  QString nom;
  int32_t offset = 0;
  uint8_t modes = 0;
  bool nePasLiberer = false, plusieurs = false;
  AFormateur->LireString(nom);
  AFormateur->LireInteger(offset);
  AFormateur->LireByte(modes);
  // Serialiser classes only: a description from a peer makes nothing else.
  Ptr<IInterface> lu = AFormateur->LireObjetDerive(AFormat, TSerialisateurParametre::Class());
  Ptr<ISerialisateurParametre> serialisateur = Supports<ISerialisateurParametre>(lu.get());
  // A nil object is accepted and leaves the description without a serialiser; an object that lacks
  // the interface is refused.
  if (lu && !serialisateur) throw EReadError(Exception_RS_ErreurLectureFlux());
  AFormateur->LireBoolean(nePasLiberer);
  AFormateur->LireBoolean(plusieurs);
  Nom = nom;
  Offset = offset;
  Modes = {};
  // Keeps the three bits the modes use: a byte of 0x0B becomes 3, mpEntrant with mpSortant.
  // IndiceTrame and OffsetValeur are not in the stream, so they must be set apart before value
  // addresses are computed.
  Modes.Octets()[0] = uint8_t(modes & 7);
  Serialisateur = std::move(serialisateur);
  NePasLibererLaValeur = nePasLiberer;
  PlusieursParametres = plusieurs;
}

void TInfoParametreServiceInvocable::SerialiserPourTrace(IFormatter* AFormateur,
                                                         const TCustomFormatSerialisationClass& AFormat) const {
  EcrireSectionTrace(AFormateur, QStringLiteral("Classe"), [&] { AFormateur->EcrireString(ClassName()); });
  EcrireSectionTrace(AFormateur, QStringLiteral("Nom"), [&] { AFormateur->EcrireString(Nom); });
  EcrireSectionTrace(AFormateur, QStringLiteral("Offset"), [&] { AFormateur->EcrireInteger(Offset); });
  // The set as the language writes one: "[mpEntrant,mpSortant]" (traces are text).
  EcrireSectionTrace(AFormateur, QStringLiteral("Modes"), [&] {
    QStringList noms;
    for (const auto mode : {TypeModeParametre::mpEntrant, TypeModeParametre::mpSortant, TypeModeParametre::mpParReference})
      if (Modes.Contient(mode)) noms << TypeInfo<TypeModeParametre>()->NomsEnum[int(mode)];
    AFormateur->EcrireString(QLatin1Char('[') + noms.join(QLatin1Char(',')) + QLatin1Char(']'));
  });
  // The section is written in any case and stays empty when no trace interface is obtained.
  EcrireSectionTrace(AFormateur, QStringLiteral("Serialisateur"), [&] {
    if (auto trace = Supports<IFSPourTrace>(static_cast<IInterface*>(Serialisateur.get())))
      trace->SerialiserPourTrace(AFormateur, AFormat);
  });
  EcrireSectionTrace(AFormateur, QStringLiteral("NePasLibererLaValeur"), [&] { AFormateur->EcrireBoolean(NePasLibererLaValeur); });
  EcrireSectionTrace(AFormateur, QStringLiteral("PlusieursParametres"), [&] { AFormateur->EcrireBoolean(PlusieursParametres); });
}

// --- the base of the serialisers -----------------------------------------------------

TConteneurParametreBloc::TConteneurParametreBloc(const QString& ANom, int32_t ATaille)
    : TConteneurParametre(ANom, nullptr) {
  // A size of zero is raised to one byte. RefaireValeur computes the size it zeroes in the same
  // way, so the two must stay in step.
  const std::size_t taille = std::max<std::size_t>(std::size_t(ATaille), 1);
  FAdresseValeur = ::operator new(taille, std::align_val_t(16));
  std::memset(FAdresseValeur, 0, taille);
}

// Storage obtained with an explicit alignment must be released with the same one. The value itself
// is not ended here: the serialiser does that beforehand in DetruireConteneur.
TConteneurParametreBloc::~TConteneurParametreBloc() { ::operator delete(FAdresseValeur, std::align_val_t(16)); }

TConteneurParametre* TSerialisateurParametre::CreerConteneur(const QString& ANom) {
  // The unique_ptr frees the container if ConstruireValeur throws; on success the caller takes
  // ownership.
  auto conteneur = std::make_unique<TConteneurParametreBloc>(ANom, TailleValeur());
  ConstruireValeur(conteneur->AdresseValeur());
  return conteneur.release();
}

void TSerialisateurParametre::DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  if (!AConteneur) return;
  // The reset comes first because it needs a live value to reach an object held by it; the value
  // is then ended, and last its storage goes with the container.
  ReinitialiserMemoire(AConteneur->AdresseValeur(), ALibererValeur);
  DetruireValeur(AConteneur->AdresseValeur());
  delete AConteneur;
}

bool TSerialisateurParametre::RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  // A derived class's own container is not ours to recycle.
  if (!AConteneur || typeid(*AConteneur) != typeid(TConteneurParametreBloc)) return false;
  // AConteneur must come from this serialiser: TailleValeur bytes are zeroed without any check
  // against the size of the block.
  RefaireValeur(AConteneur->AdresseValeur(), ALibererValeur);
  return true;
}

// The value is ended before its bytes are zeroed, since zeroing a live managed value would lose
// what it holds, and ConstruireValeur expects zeroed storage.
void TSerialisateurParametre::RefaireValeur(void* AValeur, bool ALiberer) {
  ReinitialiserMemoire(AValeur, ALiberer);
  DetruireValeur(AValeur);
  std::memset(AValeur, 0, std::max<std::size_t>(std::size_t(TailleValeur()), 1));
  ConstruireValeur(AValeur);
}

void TSerialisateurParametre::SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) {
  EcrireSectionTrace(AFormateur, QStringLiteral("Classe"), [&] { AFormateur->EcrireString(ClassName()); });
}

KS_CLASSE_DEFINIE(TConteneurParametre)
KS_CLASSE_DEFINIE(TInfoParametreServiceInvocable)
KS_CLASSE_DEFINIE(TSerialisateurParametre)
KS_CLASSE_DEFINIE(TConteneurParametreBloc)

}  // namespace ks
