// Serialisers of parameter values: how a value of a described type is kept in
// a container, cleared, written to a formatter and read back.
//
// ISerialisateurParametre is the contract; the service-call layer adds its
// parameter descriptions and serialisers of other kinds on top of it. The
// stored tables use the record serialiser below: one value buffer per table
// descriptor, the stored record written and read field by field through the
// formatter's generic Write/Read of the record's type description.
//
// Threads: the thread of the owner. Ownership: a serialiser is counted
// (Nouveau); a container is freed by the serialiser that made it
// (DetruireConteneur), never directly.
#pragma once

#include <QString>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "core/serialisation/Formatter.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TMemoryStream;
class TImageRecordBinaire;

// The container of one parameter value: its name and the address of its value.
class TConteneurParametre : public TObject {
  KS_CLASSE(TConteneurParametre, TObject)
 public:
  TConteneurParametre(const QString& ANom, void* AAdresseValeur) : FNom(ANom), FAdresseValeur(AAdresseValeur) {}
  const QString& Nom() const { return FNom; }
  void* AdresseValeur() const { return FAdresseValeur; }

 protected:
  QString FNom;
  void* FAdresseValeur;
};

struct ISerialisateurParametre : virtual IInterface {
  KS_INTERFACE(ISerialisateurParametre, "{2A43E748-0D95-43BB-B714-E356A9057AB7}")
  // A new container under ANom whose value is one empty value of the layout.
  virtual TConteneurParametre* CreerConteneur(const QString& ANom) = 0;
  // Frees a container made by CreerConteneur (nil is ignored); its value is
  // cleared first when ALibererValeur.
  virtual void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) = 0;
  // Releases what the value holds and leaves the empty value.
  virtual void ViderValeur(void* AValeur) = 0;
  // Writes, then reads, the value; the bytes moved (or -1, as the formatter answers).
  virtual int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) = 0;
  virtual int32_t LireValeur(IFormatter* AFormateur, void* AValeur) = 0;
  // The byte size of the value's layout.
  virtual int32_t TailleMemoire() = 0;
  // The value's layout compiled to be read and written in place in a memory
  // image (see TImageRecordBinaire); nil when the serialiser has none.
  virtual const TImageRecordBinaire* ImageRecord() { return nullptr; }

 protected:
  ~ISerialisateurParametre() = default;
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
// enumerations, strings, and records inside walked the same way; a record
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
  enum class TypeChampImage : uint8_t { Octets, Enumeration, Chaine };
  struct TChampImage {
    TypeChampImage Sorte;
    uint8_t Largeur;  // bytes of a fixed value (Octets; 4 for an enumeration)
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

// The serialiser of a value of the record type T (a described record).
template <class T>
class TSerialisateurParametreRecord : public TObjetInterfacable, public virtual ISerialisateurParametre {
  KS_CLASSE(TSerialisateurParametreRecord, TObjetInterfacable)
  KS_INTERFACES(ISerialisateurParametre)
 public:
  TSerialisateurParametreRecord() : TObjetInterfacable(true) {}

  TConteneurParametre* CreerConteneur(const QString& ANom) override { return new TConteneurValeur(ANom); }
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override {
    if (!AConteneur) return;
    if (ALibererValeur) ViderValeur(AConteneur->AdresseValeur());
    delete static_cast<TConteneurValeur*>(AConteneur);
  }
  void ViderValeur(void* AValeur) override { *static_cast<T*>(AValeur) = T{}; }
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override {
    return EcrireRecordParChamps(AFormateur, AValeur, TypeInfo<T>());
  }
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override {
    return LireRecordParChamps(AFormateur, AValeur, TypeInfo<T>());
  }
  int32_t TailleMemoire() override { return int32_t(sizeof(T)); }
  const TImageRecordBinaire* ImageRecord() override {
    static const TImageRecordBinaire image(TypeInfo<T>());
    return image.Direct() ? &image : nullptr;
  }

 private:
  class TConteneurValeur : public TConteneurParametre {
   public:
    explicit TConteneurValeur(const QString& ANom) : TConteneurParametre(ANom, nullptr) { FAdresseValeur = &FValeur; }

   private:
    T FValeur{};
  };
};

// The serialiser of the stored record type T, as the serialiser factory builds it.
template <class T>
Ptr<ISerialisateurParametre> SerialisateurEnregistrement() {
  static_assert(std::is_standard_layout_v<T>, "a stored record is a standard-layout record");
  return Nouveau<TSerialisateurParametreRecord<T>>();
}

}  // namespace ks
