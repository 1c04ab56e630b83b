// Serialisers of parameter values, and the descriptions of parameters that
// hold them.
//
// A serialiser knows one kind of value: its size in a call frame of the
// 32-bit form that descriptions carry (TailleMemoire), how to hold it in a
// container while a call is marshalled, how to copy, reset and move it, and
// how to write it to a formatter and read it back. Values are C++ values: a
// string is a QString, a dynamic array a std::vector, an interface a Ptr<I>,
// an object a TObject*; copies and resets go through the type's description
// (managed kinds by assignment, never byte by byte). The release flags of the
// contract concern objects only (raw references that a container may own);
// counted and managed values are always released by C++ assignment.
//
// A parameter description (TInfoParametreServiceInvocable) names a value in a
// call frame, a record field or an array's elements, with its serialiser.
// The call frame is the neutral one of core/invocation/Invocable.h: one slot
// per parameter, each holding the address of a live C++ value.
//
// The stored tables use the record serialiser through SerialisateurEnregistrement<T>:
// one value buffer per table descriptor, the stored record written and read
// through the formatter's generic Write/Read of the record's type description
// (the form of the base files, which differs from the form of a service call).
//
// Threads: the thread of the owner. Ownership: a serialiser is counted and
// shared by the descriptions that hold it; a container is freed by the
// serialiser that made it (DetruireConteneur), never directly; parameter
// descriptions belong to the list that owns them.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/ObjetSerialisable.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TMemoryStream;
class TImageRecordBinaire;
class TInfoParametreServiceInvocable;
class TSerialisateurParametre;
struct ISerialisateurParametre;

// How a parameter travels: to the callee, back to the caller, its frame slot
// holding the value's address. Stored in one byte (bits 0, 1, 2).
enum class TypeModeParametre : uint8_t { mpEntrant, mpSortant, mpParReference };
KS_TYPE_ENUM(TypeModeParametre, mpEntrant, mpSortant, mpParReference)
using TypeModesParametre = TSet<TypeModeParametre, 0, 2>;

// The container of one parameter value: its name and the address of its value.
class TConteneurParametre : public TObject {
  KS_CLASSE_DECLAREE(TConteneurParametre, TObject)
 public:
  TConteneurParametre(const QString& ANom, void* AAdresseValeur) : FNom(ANom), FAdresseValeur(AAdresseValeur) {}
  const QString& Nom() const { return FNom; }
  void* AdresseValeur() const { return FAdresseValeur; }

 protected:
  QString FNom;
  void* FAdresseValeur;
};

// An ordered list of parameter descriptions; it frees them when it owns them.
struct TypeListeInfoParametresServiceInvocable {
  std::vector<TInfoParametreServiceInvocable*> FInfoParametres;
  bool FProprietaireInfoParametres = false;

  TypeListeInfoParametresServiceInvocable() = default;
  explicit TypeListeInfoParametresServiceInvocable(bool AProprietaire) : FProprietaireInfoParametres(AProprietaire) {}
  TypeListeInfoParametresServiceInvocable(const TypeListeInfoParametresServiceInvocable&) = delete;
  TypeListeInfoParametresServiceInvocable& operator=(const TypeListeInfoParametresServiceInvocable&) = delete;
  TypeListeInfoParametresServiceInvocable(TypeListeInfoParametresServiceInvocable&& AAutre) noexcept;
  TypeListeInfoParametresServiceInvocable& operator=(TypeListeInfoParametresServiceInvocable&& AAutre) noexcept;
  ~TypeListeInfoParametresServiceInvocable() { Vider(); }

  int32_t Nombre() const { return int32_t(FInfoParametres.size()); }
  TInfoParametreServiceInvocable* operator[](int32_t AIndice) const { return FInfoParametres[std::size_t(AIndice)]; }
  // Empties the list (freeing the descriptions it owns).
  void Vider();
  // Appends ANombre new empty descriptions (the list must own them); the position of the first.
  int32_t Creer(int32_t ANombre);
  // The first description whose Nom equals ANom ignoring case, or nil.
  TInfoParametreServiceInvocable* DeNom(const QString& ANom) const;

  // Count (Integer), then each description. Reading empties the list, makes
  // it owning, then reads AMaximum descriptions at most (a larger count
  // raises EReadError before anything is made).
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) const;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  // One section ANomElement per description.
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat,
                           const QString& ANomElement) const;
};

struct ISerialisateurParametre : virtual IInterface {
  KS_INTERFACE(ISerialisateurParametre, "{2A43E748-0D95-43BB-B714-E356A9057AB7}")
  // A new container under ANom whose value is one empty value.
  virtual TConteneurParametre* CreerConteneur(const QString& ANom) = 0;
  // Resets the container's value (ReinitialiserMemoire with the same flag),
  // then frees the container (nil is ignored).
  virtual void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) = 0;
  // Reads from, resp. writes back into, the call frame ATrame (ANombreEmplacements
  // slots) what the value of AConteneur depends on; nothing for most kinds.
  virtual void LireAutresParametresSurPile(void* const* ATrame, int32_t ANombreEmplacements,
                                           TConteneurParametre* AConteneur) = 0;
  virtual void EcrireAutresParametresSurPile(void* const* ATrame, int32_t ANombreEmplacements,
                                             TConteneurParametre* AConteneur) = 0;
  // Copies the value at ASource onto the one at ADestination; an object held
  // by the destination is freed first when ALibererDestination.
  virtual void CopierMemoire(const void* ASource, void* ADestination, bool ALibererDestination) = 0;
  // Sets the value to empty; an object it holds is freed when ALiberer.
  virtual void ReinitialiserMemoire(void* AValeur, bool ALiberer) = 0;
  // Writes, resp. reads, the container's value; ASurPlace: an object passed
  // by value goes as its fields only, read into the object already held.
  virtual void ConteneurVersFormateur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) = 0;
  virtual void FormateurVersConteneur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) = 0;
  // The value's size in a 32-bit call frame or array, as descriptions carry it.
  virtual int32_t TailleMemoire() = 0;

  // The bytes of the C++ value (its storage in a container or an array).
  virtual int32_t TailleValeur() = 0;
  // Moves the value at ASource onto ADestination (managed contents handed
  // over, not copied); ASource is left empty. An object held by the
  // destination is freed first when ALibererDestination.
  virtual void DeplacerMemoire(void* ASource, void* ADestination, bool ALibererDestination) = 0;
  // Writes, resp. reads, a value (not in place); the bytes moved (or -1, as
  // the formatter answers).
  virtual int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) = 0;
  virtual int32_t LireValeur(IFormatter* AFormateur, void* AValeur) = 0;
  // The fewest bytes one value takes in a binary stream (bounds the counts read).
  virtual int32_t TailleMinimaleFlux() = 0;
  // The value's layout compiled to be read and written in place in a memory
  // image (see TImageRecordBinaire); nil when the serialiser has none.
  virtual const TImageRecordBinaire* ImageRecord() { return nullptr; }
  // Readies AConteneur, made by CreerConteneur, for another use without
  // freeing it: its value reset (ReinitialiserMemoire with the same flag) and
  // left as a new container's. False, with nothing done, when the serialiser
  // cannot: the caller then frees it (DetruireConteneur). A class that makes
  // or frees containers its own way recycles them itself, or answers false.
  virtual bool RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) { return false; }
  // The serialiser as the base class of serialisers (nil when it is not one),
  // without a cast through the interface's virtual bases.
  virtual TSerialisateurParametre* SerialisateurDeBase() { return nullptr; }

 protected:
  ~ISerialisateurParametre() = default;
};

// Serialisers with sub-parameters (records: their fields; arrays: their one
// "Elements" description).
struct ISerialisateurAvecSousParametres : virtual IInterface {
  KS_INTERFACE(ISerialisateurAvecSousParametres, "{6E0B8F31-4C27-4A9D-9B1E-2D5F7A3C8E64}")
  // The descriptions that ANom designates, innermost first (see
  // TInfoParametreServiceInvocable::ListeDeNom); the list does not own them.
  virtual void GetListeInfoParametreDeNom(const QString& ANom, TypeListeInfoParametresServiceInvocable& AListe) = 0;

 protected:
  ~ISerialisateurAvecSousParametres() = default;
};

// A serialiser bound to a table whose values are the table's whole rows. A
// peer's description sets it in place of a record parameter only when its
// rows are that record's C++ type (a row of another table never stands for it).
struct ISerialisateurRangee : virtual IInterface {
  KS_INTERFACE(ISerialisateurRangee, "{B4D27C15-8E3A-4F61-9C02-5A7E1D48F3B9}")
  // The C++ type of the rows; nil when the table's rows are not described.
  virtual const TTypeInfo* TypeRangee() = 0;

 protected:
  ~ISerialisateurRangee() = default;
};

// One parameter, record field or array element description.
class TInfoParametreServiceInvocable : public TObject {
  KS_CLASSE_DECLAREE(TInfoParametreServiceInvocable, TObject)
 public:
  QString Nom;
  // Position in the 32-bit frame (parameters), in the record (fields).
  int32_t Offset = 0;
  TypeModesParametre Modes;
  Ptr<ISerialisateurParametre> Serialisateur;
  bool NePasLibererLaValeur = false;
  bool PlusieursParametres = false;
  // In memory (not written): the slot of a parameter in the neutral frame,
  // -1 for a field or an element; the byte position of a field in the C++ record.
  int32_t IndiceTrame = -1;
  int32_t OffsetValeur = 0;

  // The value's address: the frame's slot for a parameter (ABase is the
  // frame), ABase plus OffsetValeur for a field or an element (ABase is the
  // enclosing value).
  void* GetAdresseValeurSurPile(const void* ABase) const;
  // Stores AAdresse in the parameter's slot of the frame ATrame.
  void SetAdresseValeurSurPile(void** ATrame, void* AAdresse) const;
  // Modes exactly mpEntrant + mpSortant (an object passed by value).
  bool RetourSurPlace() const;
  int32_t TailleMemoireEx() const { return Serialisateur->TailleMemoire(); }
  // TailleMemoireEx rounded up to a multiple of 4.
  int32_t TailleSurPile() const { return (TailleMemoireEx() + 3) & ~3; }

  TConteneurParametre* CreerConteneurEx() const { return Serialisateur->CreerConteneur(Nom); }
  void DetruireConteneurEx(TConteneurParametre* AConteneur, bool ALiberer) const {
    Serialisateur->DetruireConteneur(AConteneur, ALiberer);
  }
  // AConteneur readied for another use: recycled, else freed and made anew.
  void RecyclerConteneurEx(TConteneurParametre*& AConteneur, bool ALiberer) const;
  void CopierMemoireEx(const void* ASource, void* ADestination, bool ALibererDestination) const {
    Serialisateur->CopierMemoire(ASource, ADestination, ALibererDestination);
  }
  void ReinitialiserMemoireEx(void* AValeur, bool ALiberer) const { Serialisateur->ReinitialiserMemoire(AValeur, ALiberer); }
  void LireAutresParametresSurPileEx(void* const* ATrame, int32_t ANombre, TConteneurParametre* AConteneur) const {
    Serialisateur->LireAutresParametresSurPile(ATrame, ANombre, AConteneur);
  }
  void EcrireAutresParametresSurPileEx(void* const* ATrame, int32_t ANombre, TConteneurParametre* AConteneur) const {
    Serialisateur->EcrireAutresParametresSurPile(ATrame, ANombre, AConteneur);
  }
  void ConteneurVersFormateurEx(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) const {
    Serialisateur->ConteneurVersFormateur(AConteneur, AFormateur, ASurPlace);
  }
  void FormateurVersConteneurEx(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) const {
    Serialisateur->FormateurVersConteneur(AConteneur, AFormateur, ASurPlace);
  }

  // The descriptions a dotted name designates from this one's serialiser
  // ("Elements.Champ"), innermost first, this one last. ANom without a dot
  // designates this one alone. A part that matches nothing adds a nil entry.
  void ListeDeNom(const QString& AReste, TypeListeInfoParametresServiceInvocable& AListe);

  // Nom (String), Offset (Integer), Modes (Byte), the serialiser as an object
  // section (nil allowed), NePasLibererLaValeur, PlusieursParametres (Boolean).
  // Reading makes serialiser classes only (anything else is refused before
  // it is made) and leaves the description as it was on a failure.
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) const;
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) const;
};

// Writes a named section: ANom, then what AEcrire writes.
template <class F>
void EcrireSectionTrace(IFormatter* AFormateur, const QString& ANom, F AEcrire) {
  AFormateur->DebutSectionEcriture(ANom);
  AEcrire();
  AFormateur->FinSectionEcriture();
}

// The base of the serialisers: a self-freeing serialisable object registered
// by class name. The contract's defaults: nothing read from or written to the
// frame; containers made and written through the value operations.
class TSerialisateurParametre : public TObjetSerialisable,
                                public virtual ISerialisateurParametre,
                                public virtual IFSPourTrace {
  KS_CLASSE_DECLAREE(TSerialisateurParametre, TObjetSerialisable)
  KS_INTERFACES(ISerialisateurParametre, IFSPourTrace)
 public:
  explicit TSerialisateurParametre(bool AutoLiberation = true) : TObjetSerialisable(AutoLiberation) {}

  // A container holding one empty value of TailleValeur bytes.
  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  // The containers CreerConteneur makes here (exactly TConteneurParametreBloc).
  bool RecyclerConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  TSerialisateurParametre* SerialisateurDeBase() override { return this; }
  void LireAutresParametresSurPile(void* const*, int32_t, TConteneurParametre*) override {}
  void EcrireAutresParametresSurPile(void* const*, int32_t, TConteneurParametre*) override {}
  void ConteneurVersFormateur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) override {
    EcrireValeur(AFormateur, AConteneur->AdresseValeur());
  }
  void FormateurVersConteneur(TConteneurParametre* AConteneur, IFormatter* AFormateur, bool ASurPlace) override {
    LireValeur(AFormateur, AConteneur->AdresseValeur());
  }
  // As a copy followed by a reset of the source.
  void DeplacerMemoire(void* ASource, void* ADestination, bool ALibererDestination) override {
    CopierMemoire(ASource, ADestination, ALibererDestination);
    ReinitialiserMemoire(ASource, false);
  }
  int32_t TailleValeur() override { return TailleMemoire(); }
  int32_t TailleMinimaleFlux() override { return TailleMemoire(); }
  // Whether values may hold objects (what the release flags free).
  virtual bool PossedeObjets() { return false; }
  // Whether values are copied byte for byte with their C++ size on the wire
  // (arrays of them go as one block).
  virtual bool ValeursEnBloc() { return false; }

  // "Classe" (the class name).
  void SerialiserPourTrace(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) override;

  // Makes, resp. ends, the C++ value in zeroed storage of TailleValeur bytes
  // (zero bytes are the empty value of plain kinds: nothing to do).
  virtual void ConstruireValeur(void* AValeur) {}
  virtual void DetruireValeur(void* AValeur) {}

 protected:
  // The value in a container's storage reset, ended, zeroed and made anew.
  void RefaireValeur(void* AValeur, bool ALiberer);
};

// A container whose value lies in its own zeroed storage, aligned for any
// C++ value, made and ended by its serialiser.
class TConteneurParametreBloc : public TConteneurParametre {
  KS_CLASSE_DECLAREE(TConteneurParametreBloc, TConteneurParametre)
 public:
  TConteneurParametreBloc(const QString& ANom, int32_t ATaille);
  ~TConteneurParametreBloc() override;
};

// A described record written, then read, field by field in declaration
// order, each field as the formatter writes its type (records inside are
// walked the same way). The bytes moved, or -1 when the formatter refused.
int32_t EcrireRecordParChamps(IFormatter* AFormateur, const void* AValeur, const TTypeInfo* AType);
int32_t LireRecordParChamps(IFormatter* AFormateur, void* AValeur, const TTypeInfo* AType);

// The plain binary layout of a described record, compiled once, to read and
// write whole records in a memory image: the bytes are exactly those
// TBinaryFormatter reads and writes field by field (Read, Write) with UTF-8
// strings, without a call per field or a copy of a string's bytes. Fields of
// these kinds only: integers, Int64, floats (Single, Double, Extended),
// enumerations, strings, arrays of one-byte integers (TByteDynArray), and
// records inside walked the same way; a record
// with a field of another kind is not Direct (its reader goes field by field).
class TImageRecordBinaire {
 public:
  explicit TImageRecordBinaire(const TTypeInfo* AType);

  bool Direct() const { return FDirect; }
  // The record read from the bytes [ADebut, AFin) into AValeur: the bytes
  // read. As field by field: bytes that run out, or a string count the rest
  // cannot hold (or a negative one), raise EReadError, an enumeration out of
  // its range ERangeError; the fields before the failing one are read.
  int64_t Lire(const uint8_t* ADebut, const uint8_t* AFin, void* AValeur) const;
  // The byte size of AValeur's image; an enumeration out of its range raises
  // ERangeError here, before anything is written.
  int64_t Taille(const void* AValeur) const;
  // AValeur's image at ADestination (Taille bytes, Taille asked first); the
  // end of what was written.
  uint8_t* Ecrire(uint8_t* ADestination, const void* AValeur) const;

 private:
  enum class TypeChampImage : uint8_t { Octets, Enumeration, Chaine, TableauOctets };
  struct TChampImage {
    TypeChampImage Sorte;
    uint8_t Largeur;  // bytes of a fixed value (Octets; 4 for an enumeration, a string's or an array's count)
    std::size_t Offset;
    const TTypeInfo* Type;
  };
  void Ajouter(const TTypeInfo* AType, std::size_t AOffset);

  std::vector<TChampImage> FChamps;
  int64_t FTailleFixe = 0;  // the bytes of every field but the strings' texts
  bool FDirect = true;
};

// The memory stream under AFormateur when its records can be read and
// written in place (TImageRecordBinaire): a binary formatter whose values
// carry nothing in front of them, with UTF-8 strings and refusals raised,
// over a plain TMemoryStream. Nil otherwise (the records go field by field).
TMemoryStream* ImageEnPlace(IFormatter* AFormateur);

}  // namespace ks
