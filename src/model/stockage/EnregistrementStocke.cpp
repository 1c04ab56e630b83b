/*
 * Compiles a described type into a flat list of copy steps, then runs that list to turn values
 * into bytes and back. The plan is built once, in the constructor of
 * TDispositionEnregistrementStocke, and only read afterwards by the writing and reading walks.
 * Writing gathers bytes in a vector; reading draws them from a memory range or from a formatter,
 * through two source classes with the same methods. TSerialisateurEnregistrementStocke sits on top
 * and goes straight to a formatter's memory image when it has one. Both walks must treat each step
 * alike, or stored data can no longer be read.
 */
#include "model/stockage/EnregistrementStocke.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/CustomFormateur.h"
#include "core/serialisation/FinLecture.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/system/Stream.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

KS_CHAINE_RESSOURCE(EnregistrementStocke, TypeNonStockable, "Type %s non stockable dans un enregistrement (%s)")

// One step of a compiled layout. Fields of fixed width whose memory and
// stored images are the same bytes are merged into one raw copy.
struct TEtapeStockee {
  // Brut, Ordinal and Ensemble steps have a stored size known from the plan; Texte and
  // TableauDynamique begin with a 4-byte count; TableauFixe stores no count, since the plan holds
  // it in Nombre.
  enum Sorte : uint8_t { Brut, Ordinal, Ensemble, Texte, TableauFixe, TableauDynamique };
  TEtapeStockee(Sorte ASorte, std::size_t AOffset, int32_t ATailleMemoire, int32_t ATailleStockee)
      : SorteEtape(ASorte), Offset(AOffset), TailleMemoire(ATailleMemoire), TailleStockee(ATailleStockee) {}
  Sorte SorteEtape;
  std::size_t Offset;
  int32_t TailleMemoire;  // Brut: the bytes; Ordinal, Ensemble: the value's bytes in memory
  int32_t TailleStockee;  // Ordinal, Ensemble: the bytes stored
  int64_t Nombre = 0;     // TableauFixe: elements
  int32_t Pas = 0;        // TableauFixe: the element's memory size
  const TTypeInfo* Type = nullptr;                    // TableauDynamique: the array's description
  std::shared_ptr<TPlanEnregistrementStocke> Element;  // tableaux: the element's plan
};

// The steps for one value, with offsets relative to that value's start. An array's element has a
// plan of its own, so the structure is a tree in which nested records are flattened and arrays are
// not.
class TPlanEnregistrementStocke {
 public:
  // The order here is the order of the stored bytes: moving or inserting a step changes the
  // format.
  std::vector<TEtapeStockee> Etapes;
  // The smallest stored size of one value (a text or an array counts its 4 count bytes).
  int64_t TailleMinimale = 0;
  // True until a text or a dynamic array is met. While it is true, TailleMinimale is the exact
  // stored size; afterwards it is only a lower bound.
  bool Fixe = true;

  void Ajouter(const TTypeInfo* AType, std::size_t AOffset, const QString& AChemin);
  void AjouterBrut(std::size_t AOffset, int32_t ATaille);
};

namespace {

// The stored size of a set of AType (the rule of the header, 3 bytes stored as 4).
int32_t TailleEnsembleStockee(const TTypeInfo* AType) {
  // A set's bytes start at a multiple of 8, so the lowest value is rounded down first; the double
  // modulo makes this work for negative values too. Values 10 to 17 give base 8 and (17 - 8 + 8) /
  // 8 = 2 bytes; values 0 to 16 give 3 bytes, stored as 4.
  const TTypeInfo* element = AType->TypeElement;
  auto plancher8 = [](int64_t v) { return v - (((v % 8) + 8) % 8); };
  const int64_t base = plancher8(element->MinValue);
  const int32_t taille = int32_t((element->MaxValue - base + 8) / 8);
  return taille == 3 ? 4 : taille;
}

// The stored width of an enumeration: by its number of values.
int32_t TailleOrdinalStockee(const TTypeInfo* AType) {
  // Counts the values rather than looking at the highest one: 0 to 255 is 256 values and takes 1
  // byte, 0 to 256 is 257 values and takes 2.
  const uint64_t nombre = uint64_t(AType->MaxValue - AType->MinValue) + 1;
  if (nombre <= 256) return 1;
  if (nombre <= 65536) return 2;
  return 4;
}

// Both sources and the dynamic array check fail through here, so truncated data and impossible
// counts raise the same exception.
[[noreturn]] void EchecLectureStockee() { throw TCustomFormateur::ErreurLecture(); }

}  // namespace

// Extends the previous raw step when the new bytes follow it directly in memory. Two 4-byte fields
// at offsets 0 and 4 become one 8-byte copy; a 1-byte field at 0 followed by one at 4 stays two
// steps, so the 3 padding bytes between them are not stored.
void TPlanEnregistrementStocke::AjouterBrut(std::size_t AOffset, int32_t ATaille) {
  TailleMinimale += ATaille;
  if (!Etapes.empty()) {
    TEtapeStockee& dernier = Etapes.back();
    if (dernier.SorteEtape == TEtapeStockee::Brut && dernier.Offset + std::size_t(dernier.TailleMemoire) == AOffset) {
      dernier.TailleMemoire += ATaille;
      return;
    }
  }
  Etapes.push_back({TEtapeStockee::Brut, AOffset, ATaille, ATaille});
}

// Appends the steps for AType at AOffset, calling itself for record fields and array elements.
// AChemin only serves the refusal message: it grows with each level, as in "Type.Champ[]", to show
// which nested field cannot be stored.
void TPlanEnregistrementStocke::Ajouter(const TTypeInfo* AType, std::size_t AOffset, const QString& AChemin) {
  auto refuser = [&]() {
    throw Exception(Format(EnregistrementStocke_RS_TypeNonStockable(), AType->Nom, AChemin));
  };
  switch (AType->Kind) {
    case TTypeKind::tkInteger:
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
      AjouterBrut(AOffset, AType->TailleOrdinal());
      return;
    case TTypeKind::tkInt64: AjouterBrut(AOffset, 8); return;
    case TTypeKind::tkFloat:
      switch (AType->FloatType) {
        case TFloatType::ftSingle: AjouterBrut(AOffset, 4); return;
        // Only the 10 significant bytes are stored. If the type takes more room in memory, the
        // next field does not touch this one and starts a new step, and an array of them is not
        // merged either.
        case TFloatType::ftExtended: AjouterBrut(AOffset, 10); return;
        default: AjouterBrut(AOffset, 8); return;
      }
    case TTypeKind::tkEnumeration: {
      const int32_t memoire = AType->TailleOrdinal();
      const int32_t stockee = TailleOrdinalStockee(AType);
      if (memoire == stockee) {
        // The byte as it is: a value out of the enumeration's range is kept.
        AjouterBrut(AOffset, memoire);
        return;
      }
      // Reached when the memory and stored widths differ, for example 3 values held in 4 bytes of
      // memory but stored in 1.
      Etapes.push_back({TEtapeStockee::Ordinal, AOffset, memoire, stockee});
      TailleMinimale += stockee;
      return;
    }
    case TTypeKind::tkSet: {
      const int32_t memoire = int32_t(AType->Taille);
      const int32_t stockee = TailleEnsembleStockee(AType);
      if (memoire == stockee) {
        AjouterBrut(AOffset, memoire);
        return;
      }
      Etapes.push_back({TEtapeStockee::Ensemble, AOffset, memoire, stockee});
      TailleMinimale += stockee;
      return;
    }
    case TTypeKind::tkUString:
      Etapes.push_back({TEtapeStockee::Texte, AOffset, 0, 4});
      TailleMinimale += 4;
      Fixe = false;
      return;
    case TTypeKind::tkRecord:
      // These records are copied whole, with any gap between their fields. Walking their fields
      // instead would leave such gaps out and change the stored size.
      if (AType == TypeInfo<TGUID>() || AType->Nom == QLatin1String("TypeQuantiteViolation")) {
        // The record's memory image, as it is.
        AjouterBrut(AOffset, int32_t(AType->Taille));
        return;
      }
      // The fields go into this same plan at absolute offsets, so raw bytes can merge across the
      // border of a nested record.
      for (const TChampInfo& champ : AType->Champs) Ajouter(champ.Type, AOffset + champ.Offset, AChemin + '.' + champ.Nom);
      return;
    case TTypeKind::tkArray: {
      auto element = std::make_shared<TPlanEnregistrementStocke>();
      element->Ajouter(AType->TypeElement, 0, AChemin + QStringLiteral("[]"));
      const int32_t pas = int32_t(AType->TypeElement->Taille);
      // An element made of one raw copy that fills its whole memory size has no gaps, so the array
      // is one block: 10 elements of 8 bytes become a single 80-byte copy. An element with
      // padding, or with a text in it, fails this test and is walked one by one.
      if (element->Etapes.size() == 1 && element->Etapes[0].SorteEtape == TEtapeStockee::Brut &&
          element->Etapes[0].TailleMemoire == pas) {
        AjouterBrut(AOffset, int32_t(pas * AType->NombreElements));
        return;
      }
      // An empty array of composite elements stores nothing and leaves Fixe as it was, even if its
      // elements hold texts.
      if (AType->NombreElements == 0) return;
      TEtapeStockee etape{TEtapeStockee::TableauFixe, AOffset, 0, 0};
      etape.Nombre = AType->NombreElements;
      etape.Pas = pas;
      etape.Element = element;
      TailleMinimale += element->TailleMinimale * AType->NombreElements;
      Fixe = Fixe && element->Fixe;
      Etapes.push_back(std::move(etape));
      return;
    }
    case TTypeKind::tkDynArray: {
      if (!AType->TypeElement) refuser();
      auto element = std::make_shared<TPlanEnregistrementStocke>();
      element->Ajouter(AType->TypeElement, 0, AChemin + QStringLiteral("[]"));
      TEtapeStockee etape{TEtapeStockee::TableauDynamique, AOffset, 0, 4};
      etape.Type = AType;
      etape.Element = element;
      // Only the count is certain, since the array may be empty. The element's own minimum stays
      // in its plan, where the reading uses it to check the count.
      TailleMinimale += 4;
      Fixe = false;
      Etapes.push_back(std::move(etape));
      return;
    }
    default: refuser();
  }
}

// ---------------------------------------------------------------------------
// Writing.

namespace {

// Appends to AOctets without clearing it, which lets the recursive calls for array elements add to
// the same buffer. AValeur must point to the start of a value of the type the plan was compiled
// from.
void EcrirePlanStocke(const TPlanEnregistrementStocke& APlan, const uint8_t* AValeur, TypeEncodageFormateur AEncodage,
                      std::vector<uint8_t>& AOctets) {
  for (const TEtapeStockee& etape : APlan.Etapes) {
    const uint8_t* champ = AValeur + etape.Offset;
    switch (etape.SorteEtape) {
      case TEtapeStockee::Brut: AOctets.insert(AOctets.end(), champ, champ + etape.TailleMemoire); break;
      case TEtapeStockee::Ordinal: {
        uint32_t ordinal = 0;
        std::memcpy(&ordinal, champ, std::size_t(etape.TailleMemoire));  // little-endian host
        // The low bytes come first, so cutting the value to TailleStockee keeps its low part: 3
        // held as 03 00 00 00 is stored in one byte as 03.
        const auto* octets = reinterpret_cast<const uint8_t*>(&ordinal);
        AOctets.insert(AOctets.end(), octets, octets + etape.TailleStockee);
        break;
      }
      case TEtapeStockee::Ensemble:
        // Copies the bytes both sizes have in common, then pads with zeros. A 3-byte set stored as
        // 4 gets one zero byte; the min keeps the copy from running past the field in memory.
        AOctets.insert(AOctets.end(), champ, champ + std::min(etape.TailleMemoire, etape.TailleStockee));
        if (etape.TailleStockee > etape.TailleMemoire)
          AOctets.insert(AOctets.end(), std::size_t(etape.TailleStockee - etape.TailleMemoire), uint8_t(0));
        break;
      case TEtapeStockee::Texte: {
        const QString& texte = *reinterpret_cast<const QString*>(champ);
        if (texte.isEmpty()) {
          AOctets.insert(AOctets.end(), 4, uint8_t(0));
          break;
        }
        const QByteArray octets = Encoder(AEncodage, texte);
        if (octets.size() > std::numeric_limits<int32_t>::max()) throw TCustomFormateur::ErreurEcriture();
        // The count is in encoded bytes, not characters: a single accented letter in UTF-8 gives
        // 2. Reading relies on this to know how far to advance.
        const int32_t n = int32_t(octets.size());
        const auto* compte = reinterpret_cast<const uint8_t*>(&n);
        AOctets.insert(AOctets.end(), compte, compte + 4);
        AOctets.insert(AOctets.end(), octets.constBegin(), octets.constEnd());
        break;
      }
      case TEtapeStockee::TableauFixe:
        for (int64_t i = 0; i < etape.Nombre; ++i)
          EcrirePlanStocke(*etape.Element, champ + i * etape.Pas, AEncodage, AOctets);
        break;
      case TEtapeStockee::TableauDynamique: {
        const int64_t longueur = etape.Type->LongueurTableau(champ);
        if (longueur > std::numeric_limits<int32_t>::max()) throw TCustomFormateur::ErreurEcriture();
        const int32_t n = int32_t(longueur);
        const auto* compte = reinterpret_cast<const uint8_t*>(&n);
        AOctets.insert(AOctets.end(), compte, compte + 4);
        void* tableau = const_cast<uint8_t*>(champ);  // the element accessor is shared with reading
        for (int64_t i = 0; i < longueur; ++i)
          EcrirePlanStocke(*etape.Element, static_cast<const uint8_t*>(etape.Type->ElementTableau(tableau, i)),
                           AEncodage, AOctets);
        break;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Reading: from a memory image, or through a formatter.

class TSourceMemoireStockee {
 public:
  // The range is borrowed, not copied, so the buffer must outlive this object.
  TSourceMemoireStockee(const uint8_t* ADebut, const uint8_t* AFin, TypeEncodageFormateur AEncodage)
      : FPosition(ADebut), FFin(AFin), FEncodage(AEncodage) {}
  int64_t Reste() const { return FFin - FPosition; }
  void Lire(void* ADestination, int32_t ATaille) {
    // The size is checked before the copy, and the position moves only after it, so a failed read
    // leaves the position where it was.
    if (Reste() < ATaille) EchecLectureStockee();
    std::memcpy(ADestination, FPosition, std::size_t(ATaille));
    FPosition += ATaille;
  }
  int32_t LireCompte() {
    int32_t n = 0;
    Lire(&n, 4);
    return n;
  }
  void LireTexte(QString& ATexte) {
    const int32_t n = LireCompte();
    // A count is data and may be anything: 5 with only 3 bytes left, or a negative number, fails
    // before the text is touched.
    if (n < 0 || n > Reste()) EchecLectureStockee();
    if (n == 0) {
      ATexte.clear();
    } else if (FEncodage == TypeEncodageFormateur::UTF8) {
      ATexte = QString::fromUtf8(reinterpret_cast<const char*>(FPosition), n);
    } else {
      // fromRawData makes a view on the source bytes without copying them; it is a temporary that
      // ends with this statement.
      ATexte = Decoder(FEncodage, QByteArray::fromRawData(reinterpret_cast<const char*>(FPosition), n));
    }
    FPosition += n;
  }
  const uint8_t* Position() const { return FPosition; }

 private:
  const uint8_t* FPosition;
  const uint8_t* FFin;
  TypeEncodageFormateur FEncodage;
};

class TSourceFormateurStockee {
 public:
  explicit TSourceFormateurStockee(IFormatter* AFormateur) : FFormateur(AFormateur) {}
  // Bounded by the end of the piece being read (a data item), not only the stream's.
  int64_t Reste() const {
    TStream* flux = FFormateur->GetFlux();
    // Without a stream nothing is left, so reading even one byte fails. The max turns a position
    // already past the bound into 0 instead of a negative size.
    return flux ? std::max<int64_t>(0, FinLectureFormateur(FFormateur, flux) - flux->Position()) : 0;
  }
  void Lire(void* ADestination, int32_t ATaille) {
    // Lire must deliver exactly the size asked for: a short read by the formatter is a failure
    // too, even when Reste announced enough bytes.
    if (Reste() < ATaille || FFormateur->LireOctets(ADestination, ATaille) != ATaille) EchecLectureStockee();
  }
  int32_t LireCompte() {
    int32_t n = 0;
    Lire(&n, 4);
    return n;
  }
  void LireTexte(QString& ATexte) {
    const int32_t n = LireCompte();
    if (n < 0 || n > Reste()) EchecLectureStockee();
    if (n == 0) {
      ATexte.clear();
      return;
    }
    QByteArray octets(n, Qt::Uninitialized);
    Lire(octets.data(), n);
    ATexte = Decoder(FFormateur->GetEncodage(), octets);
  }

 private:
  IFormatter* FFormateur;
};

// The mirror of EcrirePlanStocke, for any source offering Lire, LireCompte, LireTexte and Reste.
// AValeur must be an already constructed value, because texts and arrays are assigned in place.
// When a read fails midway, the fields before it keep their new content.
template <class S>
void LirePlanStocke(const TPlanEnregistrementStocke& APlan, S& ASource, uint8_t* AValeur) {
  for (const TEtapeStockee& etape : APlan.Etapes) {
    uint8_t* champ = AValeur + etape.Offset;
    switch (etape.SorteEtape) {
      case TEtapeStockee::Brut: ASource.Lire(champ, etape.TailleMemoire); break;
      case TEtapeStockee::Ordinal: {
        uint32_t ordinal = 0;
        ASource.Lire(&ordinal, etape.TailleStockee);
        // The stored bytes fill the low end of a zeroed integer, so a value stored in 1 byte
        // widens to 4 with zeros above it.
        std::memcpy(champ, &ordinal, std::size_t(etape.TailleMemoire));  // little-endian host
        break;
      }
      case TEtapeStockee::Ensemble: {
        // 32 bytes hold a set of 256 values. The zeros fill the memory bytes that were not stored;
        // when 4 bytes are stored for a 3-byte set, the fourth is read to keep the position right,
        // then dropped.
        uint8_t octets[32] = {};
        ASource.Lire(octets, etape.TailleStockee);
        std::memcpy(champ, octets, std::size_t(etape.TailleMemoire));
        break;
      }
      case TEtapeStockee::Texte: ASource.LireTexte(*reinterpret_cast<QString*>(champ)); break;
      case TEtapeStockee::TableauFixe:
        for (int64_t i = 0; i < etape.Nombre; ++i) LirePlanStocke(*etape.Element, ASource, champ + i * etape.Pas);
        break;
      case TEtapeStockee::TableauDynamique: {
        const int32_t n = ASource.LireCompte();
        // Checked against the bytes left before the array is sized: every
        // element takes at least its smallest stored size.
        const int64_t minimum = std::max<int64_t>(1, etape.Element->TailleMinimale);
        // With a smallest element of 8 bytes and 20 bytes left, 20 / 8 allows 2 elements, so a
        // count of 3 fails here. Dividing rather than multiplying avoids an overflow, and the
        // floor of 1 avoids a division by zero for elements that store nothing.
        if (n < 0 || int64_t(n) > ASource.Reste() / minimum) EchecLectureStockee();
        etape.Type->SetLongueurTableau(champ, n);
        for (int32_t i = 0; i < n; ++i)
          LirePlanStocke(*etape.Element, ASource, static_cast<uint8_t*>(etape.Type->ElementTableau(champ, i)));
        break;
      }
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------

TDispositionEnregistrementStocke::TDispositionEnregistrementStocke(const TTypeInfo* AType)
    : FPlan(std::make_unique<TPlanEnregistrementStocke>()) {
  // A type that cannot be stored throws here, when the layout is built, and not at the first
  // write.
  FPlan->Ajouter(AType, 0, AType->Nom);
}

// Defined here because destroying FPlan needs the complete TPlanEnregistrementStocke, which only
// this source defines.
TDispositionEnregistrementStocke::~TDispositionEnregistrementStocke() = default;

void TDispositionEnregistrementStocke::Ecrire(const void* AValeur, TypeEncodageFormateur AEncodage,
                                              std::vector<uint8_t>& AOctets) const {
  EcrirePlanStocke(*FPlan, static_cast<const uint8_t*>(AValeur), AEncodage, AOctets);
}

// Returns the number of bytes used, which may be less than the range given; what follows the value
// is left to the caller.
int64_t TDispositionEnregistrementStocke::Lire(const uint8_t* ADebut, const uint8_t* AFin,
                                               TypeEncodageFormateur AEncodage, void* AValeur) const {
  TSourceMemoireStockee source(ADebut, AFin, AEncodage);
  LirePlanStocke(*FPlan, source, static_cast<uint8_t*>(AValeur));
  return source.Position() - ADebut;
}

void TDispositionEnregistrementStocke::Lire(IFormatter* AFormateur, void* AValeur) const {
  TSourceFormateurStockee source(AFormateur);
  LirePlanStocke(*FPlan, source, static_cast<uint8_t*>(AValeur));
}

// A 4-byte integer and a 1-byte enumeration give 5; a text or a dynamic array among the steps
// gives -1.
int64_t TDispositionEnregistrementStocke::TailleFixe() const { return FPlan->Fixe ? FPlan->TailleMinimale : -1; }

// ---------------------------------------------------------------------------

namespace {
// Adds nothing to its base. CreerConteneur allocates this type and DetruireConteneur casts back to
// it before the delete, so the two must change together.
class TConteneurEnregistrementStocke : public TConteneurParametre {
 public:
  TConteneurEnregistrementStocke(const QString& ANom, void* AValeur) : TConteneurParametre(ANom, AValeur) {}
};
}  // namespace

// The four functions do what needs the concrete C++ type: creating, destroying, emptying and
// copying a value known here only by its address.
TSerialisateurEnregistrementStocke::TSerialisateurEnregistrementStocke(const TTypeInfo* AType, int32_t ATaille,
                                                                       void* (*ACreer)(), void (*ADetruire)(void*),
                                                                       void (*AVider)(void*),
                                                                       void (*ACopier)(void*, const void*))
    : FDisposition(AType),
      FType(AType),
      FTaille(ATaille),
      FTaille32(TailleType32(AType)),
      FCreer(ACreer),
      FDetruire(ADetruire),
      FVider(AVider),
      FCopier(ACopier) {}

TConteneurParametre* TSerialisateurEnregistrementStocke::CreerConteneur(const QString& ANom) {
  return new TConteneurEnregistrementStocke(ANom, FCreer());
}

// A null container is ignored. FVider runs only on request and must come before FDetruire, and the
// container goes last because the value's address is read from it. The value itself is destroyed
// in both cases.
void TSerialisateurEnregistrementStocke::DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) {
  if (!AConteneur) return;
  if (ALibererValeur) FVider(AConteneur->AdresseValeur());
  FDetruire(AConteneur->AdresseValeur());
  delete static_cast<TConteneurEnregistrementStocke*>(AConteneur);
}

// The whole value is encoded into FOctets before anything is output, so a failure while encoding
// leaves the formatter untouched. FOctets is a member reused from one call to the next, so two
// writes on the same object must not overlap.
int32_t TSerialisateurEnregistrementStocke::EcrireValeur(IFormatter* AFormateur, const void* AValeur) {
  FOctets.clear();
  FDisposition.Ecrire(AValeur, AFormateur->GetEncodage(), FOctets);
  if (FOctets.size() > std::size_t(std::numeric_limits<int32_t>::max())) throw TCustomFormateur::ErreurEcriture();
  const auto taille = int32_t(FOctets.size());
  const IFinLecture* borne = nullptr;
  if (TMemoryStream* image = ImageDe(AFormateur, borne)) {
    if (image->Write(FOctets.data(), taille) != taille) throw TCustomFormateur::ErreurEcriture();
    return taille;
  }
  return AFormateur->EcrireOctets(FOctets.data(), taille);
}

// Looks up the image and the read bound once, so that ImageDe need not repeat the lookup and the
// cast for each value. Nothing is checked again later: call this again, with null to forget, when
// the formatter or its image changes.
void TSerialisateurEnregistrementStocke::FixerFormateur(IFormatter* AFormateur) {
  FFormateurFixe = AFormateur;
  FImageFixee = AFormateur ? ImageEnPlace(AFormateur) : nullptr;
  FBorneFixee = FImageFixee ? dynamic_cast<const IFinLecture*>(AFormateur) : nullptr;
}

TMemoryStream* TSerialisateurEnregistrementStocke::ImageDe(IFormatter* AFormateur, const IFinLecture*& ABorne) {
  // The null test keeps a null formatter from matching an empty cache. A fixed formatter without
  // an image is a valid match too: null is returned and the caller takes the formatter route.
  if (AFormateur && AFormateur == FFormateurFixe) {
    ABorne = FBorneFixee;
    return FImageFixee;
  }
  TMemoryStream* image = ImageEnPlace(AFormateur);
  ABorne = image ? dynamic_cast<const IFinLecture*>(AFormateur) : nullptr;
  return image;
}

int32_t TSerialisateurEnregistrementStocke::LireValeur(IFormatter* AFormateur, void* AValeur) {
  const IFinLecture* borne = nullptr;
  if (TMemoryStream* image = ImageDe(AFormateur, borne)) {
    const uint8_t* debut = image->Memory();
    // A position past the end is brought back to the size, and the max below keeps the range from
    // being negative: with size 100, position 120 and bound 90, the range is 100 to 100, empty.
    const int64_t position = std::min(image->Position(), image->Size());
    const int64_t fin = FinLectureBorne(borne, image);
    const int64_t lus = FDisposition.Lire(debut + position, debut + std::max(fin, position),
                                          TypeEncodageFormateur::UTF8, AValeur);
    // The image's position moves only once the value is fully read; if Lire throws, the stream
    // stays at the start of the value.
    image->SetPosition(position + lus);
    return int32_t(lus);
  }
  // Reading through a formatter returns no size, so it is measured by how far the stream has
  // moved.
  const int64_t avant = AFormateur->GetFlux() ? AFormateur->GetFlux()->Position() : 0;
  FDisposition.Lire(AFormateur, AValeur);
  return AFormateur->GetFlux() ? int32_t(AFormateur->GetFlux()->Position() - avant) : 0;
}

KS_CLASSE_DEFINIE(TSerialisateurEnregistrementStocke)

}  // namespace ks
