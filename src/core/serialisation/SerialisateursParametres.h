// The kinds of parameter serialisers (see SerialisateurParametre.h), and the
// 32-bit sizes of types that descriptions carry.
//
//   raw           a fixed-size value (numbers, enumerations, sets, GUIDs)
//                 written as its Taille little-endian bytes, with no length
//   string        a QString: 32-bit byte count, then the text in the
//   wide string   formatter's encoding
//   interface     a Ptr<I>: an object section (format TFSTout), nil allowed;
//                 kept when it answers Guid, else nil
//   object        a TObject*: an instance section; in place its fields only
//   record        its fields in order, each with its own serialiser
//   dynamic array a std::vector: 32-bit count, then the elements
//   open array    a TypeTableauOuvert: 32-bit last element number (count - 1),
//                 then the elements
//   fixed array   NombreElements elements, no count
// Arrays of raw elements whose C++ size is their size on the wire are
// written and read as one block.
//
// A serialiser built from a type (SerialisateurDeType, core/invocation) works
// on C++ values of that type; one read from a stream (a description from a
// peer) carries only what the wire says, and its value operations refuse to
// run (Exception) where the C++ form cannot be known without the type
// (interfaces not described locally, objects, records, arrays of those).
//
// Counts read from a stream are refused (EReadError "Erreur de lecture du
// flux") when negative or when count × the fewest bytes of an element exceeds
// what remains to be read, before anything is allocated.
//
// Threads: the owner's. Ownership: serialisers are counted and shared; a
// record owns its field descriptions, an array its element description.
#pragma once

#include <QString>
#include <span>

#include "core/serialisation/SerialisateurParametre.h"

namespace ks {

// A record type marked packed: its fields lie end to end in the 32-bit form.
class TAttributRecordCompact : public TAttribut {};

// The size of a value of AType in the 32-bit form that descriptions carry:
// ordinals 1, 2 or 4; Single 4, Double, Comp, Currency, TDateTime 8, Extended
// 10; Int64 8; strings, interfaces, objects, class references, pointers and
// dynamic arrays 4; sets (highest div 8) - (lowest div 8) + 1 bytes, 3 taken
// as 4; static arrays the element count times the element size; TGUID 16;
// records field by field, each field at the next multiple of its alignment
// (its own alignment up to 8), the whole rounded up to the largest, unless
// the record is marked TAttributRecordCompact (no gaps).
int32_t TailleType32(const TTypeInfo* AType);
// The alignment of AType in that form (1, 2, 4 or 8).
int32_t AlignementType32(const TTypeInfo* AType);
// The 32-bit position of each field of the record AType, in field order.
std::vector<int32_t> OffsetsChamps32(const TTypeInfo* AType);

// The most bytes a fixed-size value read from a description may take
// (raw sizes, fixed-size arrays): larger ones are refused with EReadError.
constexpr int32_t TailleValeurFixeMaximum = 1 << 20;

class TSerialisateurParametreRaw : public TSerialisateurParametre {
  KS_CLASSE_DECLAREE(TSerialisateurParametreRaw, TSerialisateurParametre)
 public:
  explicit TSerialisateurParametreRaw(bool AutoLiberation = true) : TSerialisateurParametre(AutoLiberation) {}
  // ATaille bytes on the wire; AType (optional) the C++ type of the values:
  // Boolean values read as true for any byte but 0, enumeration values past
  // the last name are refused (EReadError).
  explicit TSerialisateurParametreRaw(int32_t ATaille, const TTypeInfo* AType = nullptr);

  int32_t Taille() const { return FTaille; }

  void CopierMemoire(const void* ASource, void* ADestination, bool) override;
  void ReinitialiserMemoire(void* AValeur, bool) override;
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return FTaille; }
  int32_t TailleValeur() override { return FTailleValeur; }
  // Whether values are copied byte for byte, with the C++ size on the wire
  // (arrays of them go as one block).
  bool EnBloc() const { return FControle == TypeControle::Aucun && FTailleValeur == FTaille; }
  bool ValeursEnBloc() override { return EnBloc(); }
  // A value reset in place (the container's plain bytes).
  bool RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;

  // Taille (Integer); reading refuses a size below 0 or above TailleValeurFixeMaximum.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 private:
  enum class TypeControle : uint8_t { Aucun, Booleen, Enumeration };
  int32_t FTaille = 0;
  int32_t FTailleValeur = 0;
  TypeControle FControle = TypeControle::Aucun;
  uint32_t FMaximum = 0;
};

class TSerialisateurParametreString : public TSerialisateurParametre {
  KS_CLASSE_DECLAREE(TSerialisateurParametreString, TSerialisateurParametre)
 public:
  explicit TSerialisateurParametreString(bool AutoLiberation = true) : TSerialisateurParametre(AutoLiberation) {}

  void CopierMemoire(const void* ASource, void* ADestination, bool) override;
  void ReinitialiserMemoire(void* AValeur, bool) override;
  void DeplacerMemoire(void* ASource, void* ADestination, bool) override;
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return 4; }
  int32_t TailleValeur() override { return int32_t(sizeof(QString)); }
  int32_t TailleMinimaleFlux() override { return 4; }

  void ConstruireValeur(void* AValeur) override;
  void DetruireValeur(void* AValeur) override;
  // A value reset in place (a null string).
  bool RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
};

// The same values and wire form as a string (QString holds both).
class TSerialisateurParametreWideString : public TSerialisateurParametreString {
  KS_CLASSE_DECLAREE(TSerialisateurParametreWideString, TSerialisateurParametreString)
 public:
  explicit TSerialisateurParametreWideString(bool AutoLiberation = true) : TSerialisateurParametreString(AutoLiberation) {}
};

// Values whose C++ form comes from a type description (TOperationsValeur).
class TSerialisateurParametreTypeLocal : public TSerialisateurParametre {
  KS_CLASSE_DECLAREE(TSerialisateurParametreTypeLocal, TSerialisateurParametre)
 public:
  explicit TSerialisateurParametreTypeLocal(bool AutoLiberation = true) : TSerialisateurParametre(AutoLiberation) {}
  explicit TSerialisateurParametreTypeLocal(const TTypeInfo* AType) : FType(AType) {}
  // The C++ type of the values; nil for a serialiser read from a stream.
  const TTypeInfo* TypeValeur() const { return FType; }
  int32_t TailleValeur() override;
  void ConstruireValeur(void* AValeur) override;
  void DetruireValeur(void* AValeur) override;

 protected:
  // The type, or Exception when the serialiser has none.
  const TTypeInfo* TypeRequis() const;
  // Assigns through the type's operations (bytes for plain types).
  void Affecter(void* ADestination, const void* ASource) const;
  // Ends then remakes the value (the empty value).
  void Vider(void* AValeur) const;

  const TTypeInfo* FType = nullptr;
};

class TSerialisateurParametreInterface : public TSerialisateurParametreTypeLocal {
  KS_CLASSE_DECLAREE(TSerialisateurParametreInterface, TSerialisateurParametreTypeLocal)
 public:
  explicit TSerialisateurParametreInterface(bool AutoLiberation = true) : TSerialisateurParametreTypeLocal(AutoLiberation) {}
  // AType: the type of Ptr<I> (its GUID is the serialiser's Guid).
  explicit TSerialisateurParametreInterface(const TTypeInfo* AType, const TGUID& AGuid)
      : TSerialisateurParametreTypeLocal(AType), FGuid(AGuid) {}

  const TGUID& Guid() const { return FGuid; }

  void CopierMemoire(const void* ASource, void* ADestination, bool) override;
  void ReinitialiserMemoire(void* AValeur, bool) override;
  void DeplacerMemoire(void* ASource, void* ADestination, bool) override;
  void ConteneurVersFormateur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) override;
  void FormateurVersConteneur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) override;
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return 4; }
  int32_t TailleValeur() override { return int32_t(sizeof(void*)); }
  int32_t TailleMinimaleFlux() override { return 4; }

  // Guid (16 bytes); reading finds the local type of the interface when one
  // is described (see EnregistrerTypeInterface).
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 private:
  IInterface* Objet(const void* AValeur) const;
  TGUID FGuid;
};

// Registers the type of Ptr<I> under I's GUID, so that interface serialisers
// read from a stream find their C++ form (done by the type's description).
void EnregistrerTypeInterface(const TGUID& AGuid, const TTypeInfo* AType);
// The type registered under AGuid, or nil.
const TTypeInfo* TrouverTypeInterface(const TGUID& AGuid);

class TSerialisateurParametreObject : public TSerialisateurParametre {
  KS_CLASSE_DECLAREE(TSerialisateurParametreObject, TSerialisateurParametre)
 public:
  explicit TSerialisateurParametreObject(bool AutoLiberation = true) : TSerialisateurParametre(AutoLiberation) {}
  // AClasse (optional): the class the values belong to; an object of another
  // class read from a stream is freed and refused (EReadError).
  explicit TSerialisateurParametreObject(const TClass* AClasse) : FClasse(AClasse) {}

  void CopierMemoire(const void* ASource, void* ADestination, bool ALibererDestination) override;
  void ReinitialiserMemoire(void* AValeur, bool ALiberer) override;
  void ConteneurVersFormateur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) override;
  void FormateurVersConteneur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) override;
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return 4; }
  int32_t TailleValeur() override { return int32_t(sizeof(void*)); }
  int32_t TailleMinimaleFlux() override { return 4; }
  bool PossedeObjets() override { return true; }

 private:
  const TClass* FClasse = nullptr;
};

class TSerialisateurParametreRecord : public TSerialisateurParametreTypeLocal,
                                      public virtual ISerialisateurAvecSousParametres,
                                      public virtual IFSJustePourTailleMemoire {
  KS_CLASSE_DECLAREE(TSerialisateurParametreRecord, TSerialisateurParametreTypeLocal)
  KS_INTERFACES(ISerialisateurAvecSousParametres, IFSJustePourTailleMemoire)
 public:
  explicit TSerialisateurParametreRecord(bool AutoLiberation = true) : TSerialisateurParametreTypeLocal(AutoLiberation) {}
  // ATaille: the record's 32-bit size; AChamps: one description per field
  // (Nom, 32-bit Offset, serialiser, OffsetValeur in the C++ record); owning.
  TSerialisateurParametreRecord(const TTypeInfo* AType, int32_t ATaille, TypeListeInfoParametresServiceInvocable AChamps);

  const TypeListeInfoParametresServiceInvocable& InfoChamps() const { return FChamps; }

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  bool RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  void LireAutresParametresSurPile(void* const* ATrame, int32_t ANombre, TConteneurParametre* AConteneur) override;
  void EcrireAutresParametresSurPile(void* const* ATrame, int32_t ANombre, TConteneurParametre* AConteneur) override;
  void CopierMemoire(const void* ASource, void* ADestination, bool ALibererDestination) override;
  void ReinitialiserMemoire(void* AValeur, bool ALiberer) override;
  void DeplacerMemoire(void* ASource, void* ADestination, bool ALibererDestination) override;
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return FTaille; }
  int32_t TailleMinimaleFlux() override;
  bool PossedeObjets() override;

  void GetListeInfoParametreDeNom(const QString& ANom, TypeListeInfoParametresServiceInvocable& AListe) override;

  // Taille (Integer), then the field list; reading replaces the fields and
  // refuses a negative size.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserTailleMemoire(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void DeserialiserTailleMemoire(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 protected:
  int32_t FTaille = 0;
  TypeListeInfoParametresServiceInvocable FChamps{true};
};

// The record serialiser of the stored tables: values written and read as the
// base files hold them (the formatter's generic Write/Read of the record's
// description, in place in a memory image when it can), not field by field.
class TSerialisateurEnregistrement : public TSerialisateurParametreRecord {
  KS_CLASSE_DECLAREE(TSerialisateurEnregistrement, TSerialisateurParametreRecord)
 public:
  explicit TSerialisateurEnregistrement(bool AutoLiberation = true) : TSerialisateurParametreRecord(AutoLiberation) {}
  explicit TSerialisateurEnregistrement(const TTypeInfo* AType);

  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  const TImageRecordBinaire* ImageRecord() override;

 private:
  const TImageRecordBinaire* FImage = nullptr;  // one per type, kept for the process
};

// The serialiser of the stored record type T.
template <class T>
Ptr<ISerialisateurParametre> SerialisateurEnregistrement() {
  static_assert(std::is_standard_layout_v<T>, "a stored record is a standard-layout record");
  return Nouveau<TSerialisateurEnregistrement>(TypeInfo<T>());
}

// The base of the array kinds: one element description named "Elements".
class TSerialisateurParametreTableau : public TSerialisateurParametreTypeLocal,
                                       public virtual ISerialisateurAvecSousParametres {
  KS_CLASSE_DECLAREE(TSerialisateurParametreTableau, TSerialisateurParametreTypeLocal)
  KS_INTERFACES(ISerialisateurAvecSousParametres)
 public:
  explicit TSerialisateurParametreTableau(bool AutoLiberation = true);
  // AType: the C++ type of the array values (nil for open arrays).
  TSerialisateurParametreTableau(const TTypeInfo* AType, Ptr<ISerialisateurParametre> AElements);

  ISerialisateurParametre* SerialisateurElements() const { return FElements[0]->Serialisateur.get(); }
  TInfoParametreServiceInvocable* InfoElements() const { return FElements[0]; }
  void SetSerialisateurElements(Ptr<ISerialisateurParametre> ASerialisateur);
  // The element container of an array container.
  static TConteneurParametre* GetConteneurElement(TConteneurParametre* AConteneur);

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  bool RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  void LireAutresParametresSurPile(void* const* ATrame, int32_t ANombre, TConteneurParametre* AConteneur) override;
  void EcrireAutresParametresSurPile(void* const* ATrame, int32_t ANombre, TConteneurParametre* AConteneur) override;
  bool PossedeObjets() override { return SerialisateurElements() && Elements()->PossedeObjets(); }

  void GetListeInfoParametreDeNom(const QString& ANom, TypeListeInfoParametresServiceInvocable& AListe) override;

  // The element description (as a parameter description); reading replaces it.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 protected:
  // The element serialiser as the base class (Exception when it is not one).
  TSerialisateurParametre* Elements() const;
  // The C++ size of one element.
  int32_t PasElement() const { return Elements()->TailleValeur(); }
  // Elements written, resp. read, from ADebut on (ANombre of them, PasElement apart).
  void EcrireElements(IFormatter* AFormateur, const uint8_t* ADebut, int64_t ANombre);
  void LireElements(IFormatter* AFormateur, uint8_t* ADebut, int64_t ANombre);
  // Refuses ANombre elements (EReadError) when negative or when they cannot
  // fit in what remains of the stream.
  void VerifierNombreLu(IFormatter* AFormateur, int64_t ANombre);

  TypeListeInfoParametresServiceInvocable FElements{true};
};

class TSerialisateurParametreTableauDynamique : public TSerialisateurParametreTableau {
  KS_CLASSE_DECLAREE(TSerialisateurParametreTableauDynamique, TSerialisateurParametreTableau)
 public:
  explicit TSerialisateurParametreTableauDynamique(bool AutoLiberation = true)
      : TSerialisateurParametreTableau(AutoLiberation) {}
  TSerialisateurParametreTableauDynamique(const TTypeInfo* AType, Ptr<ISerialisateurParametre> AElements)
      : TSerialisateurParametreTableau(AType, std::move(AElements)) {}

  void CopierMemoire(const void* ASource, void* ADestination, bool ALibererDestination) override;
  void ReinitialiserMemoire(void* AValeur, bool ALiberer) override;
  void DeplacerMemoire(void* ASource, void* ADestination, bool ALibererDestination) override;
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return 4; }
  int32_t TailleMinimaleFlux() override { return 4; }
};

// An open array in a frame: the address of the first element and the count
// (the layout of std::span<const T>, which the interfaces take).
struct TypeTableauOuvert {
  const void* PtrValeurs = nullptr;
  std::size_t Nombre = 0;
  // The number of the last element (count - 1; -1 when empty).
  int64_t TailleMoinsUn() const { return int64_t(Nombre) - 1; }
};
static_assert(sizeof(TypeTableauOuvert) == sizeof(std::span<const int>));

class TSerialisateurParametreTableauOuvert : public TSerialisateurParametreTableau {
  KS_CLASSE_DECLAREE(TSerialisateurParametreTableauOuvert, TSerialisateurParametreTableau)
 public:
  explicit TSerialisateurParametreTableauOuvert(bool AutoLiberation = true) : TSerialisateurParametreTableau(AutoLiberation) {}
  explicit TSerialisateurParametreTableauOuvert(Ptr<ISerialisateurParametre> AElements)
      : TSerialisateurParametreTableau(nullptr, std::move(AElements)) {}

  // The container also holds the storage of the elements read.
  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  bool RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  void CopierMemoire(const void* ASource, void* ADestination, bool) override;
  void ReinitialiserMemoire(void* AValeur, bool ALiberer) override;
  void FormateurVersConteneur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) override;
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  // Only into a container (which holds the storage): Exception here.
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return 8; }
  int32_t TailleValeur() override { return int32_t(sizeof(TypeTableauOuvert)); }
  int32_t TailleMinimaleFlux() override { return 4; }
};

class TSerialisateurParametreTableauTailleFixe : public TSerialisateurParametreTableau {
  KS_CLASSE_DECLAREE(TSerialisateurParametreTableauTailleFixe, TSerialisateurParametreTableau)
 public:
  explicit TSerialisateurParametreTableauTailleFixe(bool AutoLiberation = true) : TSerialisateurParametreTableau(AutoLiberation) {}
  TSerialisateurParametreTableauTailleFixe(const TTypeInfo* AType, Ptr<ISerialisateurParametre> AElements,
                                           int32_t ANombreElements)
      : TSerialisateurParametreTableau(AType, std::move(AElements)), FNombreElements(ANombreElements) {}

  int32_t NombreElements() const { return FNombreElements; }

  void CopierMemoire(const void* ASource, void* ADestination, bool ALibererDestination) override;
  void ReinitialiserMemoire(void* AValeur, bool ALiberer) override;
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  int32_t TailleMemoire() override { return FNombreElements * SerialisateurElements()->TailleMemoire(); }
  int32_t TailleValeur() override;
  int32_t TailleMinimaleFlux() override { return FNombreElements * SerialisateurElements()->TailleMinimaleFlux(); }

  // The element description, then NombreElements (Integer); reading refuses
  // a count below 0 or values above TailleValeurFixeMaximum.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

 private:
  int32_t FNombreElements = 0;
};

// Declares every serialiser class under its name (start-up of the core).
void DeclarerMetaInfoSerialisateurs();

}  // namespace ks
