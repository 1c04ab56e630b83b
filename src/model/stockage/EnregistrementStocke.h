// The stored form of a planning table's record: the bytes a base file holds
// for one row, produced from the record's type description.
//
// The one place that states these bytes. A stored record is its fields in
// declaration order, no padding, no names, no tags, every multi-byte value
// little-endian:
//
//   Boolean, Byte, ShortInt, AnsiChar             1 byte
//   Word, SmallInt, WideChar                      2 bytes
//   Integer, Cardinal, TColor                     4 bytes
//   Int64, Comp, Currency                         8 bytes
//   Single                                        4 bytes (IEEE single)
//   Double, TDateTime                             8 bytes (IEEE double)
//   Extended                                      10 bytes (x87 extended)
//   enumeration                                   its ordinal: 1 byte up to 256 values,
//                                                 2 bytes up to 65,536, else 4
//   set of Min..Max                               its bit image: bit k of byte b is the
//                                                 element 8*floor(Min/8) + 8b + k; the size is
//                                                 (Max - 8*floor(Min/8) + 8) div 8 bytes, and a
//                                                 size of 3 is stored as 4 (the last byte 0)
//   text                                          a signed 32-bit byte count, then the text in
//                                                 the file's encoding (UTF-8, or Windows-1252 for
//                                                 the older formats); empty: the count 0 alone
//   record                                        its fields by these rules, except TGUID (16 raw
//                                                 bytes) and a record named TypeQuantiteViolation
//                                                 (its memory image)
//   fixed-size array                              its elements, no count
//   dynamic array                                 a signed 32-bit element count, then the elements
//
// So a week set (TypeDomaine) is 8 bytes and a TypeChaineCourteN 2 + 2N: the
// attributes that make formatters write short strings as counted texts do
// not apply here.
//
// Reading checks every count against the bytes left before anything is
// allocated: a negative count, a text longer than what is left, or a
// dynamic array whose elements (each at least its smallest stored size)
// cannot fit in what is left is the read error (EReadError, "Erreur de
// lecture du flux"), as are bytes that run out.
//
// Threads: a serialiser belongs to the descriptor that built it (main thread).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/serialisation/SerialisateurParametre.h"

namespace ks {

class IFinLecture;
class TMemoryStream;
class TPlanEnregistrementStocke;

// The layout of a described record compiled once: what reads and writes its
// stored form. A type that cannot be stored (class, interface, method...)
// raises Exception when the plan is built.
class TDispositionEnregistrementStocke {
 public:
  explicit TDispositionEnregistrementStocke(const TTypeInfo* AType);
  ~TDispositionEnregistrementStocke();
  TDispositionEnregistrementStocke(const TDispositionEnregistrementStocke&) = delete;
  TDispositionEnregistrementStocke& operator=(const TDispositionEnregistrementStocke&) = delete;

  // The stored bytes of AValeur appended to AOctets in AEncodage.
  void Ecrire(const void* AValeur, TypeEncodageFormateur AEncodage, std::vector<uint8_t>& AOctets) const;
  // AValeur read from [ADebut, AFin) in AEncodage; the bytes read. Raises
  // EReadError as the header says (the fields before the failing one are read).
  int64_t Lire(const uint8_t* ADebut, const uint8_t* AFin, TypeEncodageFormateur AEncodage, void* AValeur) const;
  // The same through a formatter (its encoding, its bytes one field at a time).
  void Lire(IFormatter* AFormateur, void* AValeur) const;
  // The stored size when the record holds neither text nor dynamic array; -1 otherwise.
  int64_t TailleFixe() const;

 private:
  std::unique_ptr<TPlanEnregistrementStocke> FPlan;
};

// The record serialiser of the stored record T: its stored form through any
// formatter; in place in a memory image when the formatter lies over one
// (UTF-8 binary formatter over a plain memory stream).
class TSerialisateurEnregistrementStocke : public TSerialisateurParametre {
  KS_CLASSE_DECLAREE(TSerialisateurEnregistrementStocke, TSerialisateurParametre)
 public:
  // AType: the stored record's description; AVider clears a value, ATaille its byte size;
  // ACreer / ADetruire make and free a value, ACopier assigns one.
  TSerialisateurEnregistrementStocke(const TTypeInfo* AType, int32_t ATaille, void* (*ACreer)(),
                                     void (*ADetruire)(void*), void (*AVider)(void*),
                                     void (*ACopier)(void*, const void*));

  TConteneurParametre* CreerConteneur(const QString& ANom) override;
  void DetruireConteneur(TConteneurParametre* AConteneur, bool ALibererValeur) override;
  void ReinitialiserMemoire(void* AValeur, bool) override { FVider(AValeur); }
  void CopierMemoire(const void* ASource, void* ADestination, bool) override {
    if (ASource != ADestination) FCopier(ADestination, ASource);
  }
  int32_t EcrireValeur(IFormatter* AFormateur, const void* AValeur) override;
  int32_t LireValeur(IFormatter* AFormateur, void* AValeur) override;
  // The record's size in the 32-bit form of descriptions; TailleValeur the C++ one.
  int32_t TailleMemoire() override { return FTaille32; }
  int32_t TailleValeur() override { return FTaille; }
  int32_t TailleMinimaleFlux() override { return 0; }
  const TDispositionEnregistrementStocke& Disposition() const { return FDisposition; }
  const TTypeInfo* TypeStocke() const { return FType; }
  // For the time of a table's records read or written whole under
  // AFormateur (nil: that time is over): whether they go in place in a
  // memory image, and where the piece being read ends, are found once
  // instead of at every record.
  void FixerFormateur(IFormatter* AFormateur);

 private:
  // The memory image under AFormateur (nil: field by field) and its bound.
  TMemoryStream* ImageDe(IFormatter* AFormateur, const IFinLecture*& ABorne);

  TDispositionEnregistrementStocke FDisposition;
  const TTypeInfo* FType = nullptr;
  int32_t FTaille;
  int32_t FTaille32;
  void* (*FCreer)();
  void (*FDetruire)(void*);
  void (*FVider)(void*);
  void (*FCopier)(void*, const void*);
  std::vector<uint8_t> FOctets;  // the record being written, reused
  IFormatter* FFormateurFixe = nullptr;  // FixerFormateur's, and what was found for it
  TMemoryStream* FImageFixee = nullptr;
  const IFinLecture* FBorneFixee = nullptr;
};

// The serialiser of the stored record T (a described standard-layout record).
template <class T>
Ptr<ISerialisateurParametre> SerialisateurEnregistrementStocke() {
  static_assert(std::is_standard_layout_v<T>, "a stored record is a standard-layout record");
  return Nouveau<TSerialisateurEnregistrementStocke>(
      TypeInfo<T>(), int32_t(sizeof(T)), []() -> void* { return new T{}; },
      [](void* AValeur) { delete static_cast<T*>(AValeur); }, [](void* AValeur) { *static_cast<T*>(AValeur) = T{}; },
      [](void* ADestination, const void* ASource) { *static_cast<T*>(ADestination) = *static_cast<const T*>(ASource); });
}

// The stored bytes of one record T in AEncodage (tests, fixtures).
template <class T>
std::vector<uint8_t> OctetsEnregistrementStocke(const T& AValeur,
                                                TypeEncodageFormateur AEncodage = TypeEncodageFormateur::UTF8) {
  static const TDispositionEnregistrementStocke disposition(TypeInfo<T>());
  std::vector<uint8_t> octets;
  disposition.Ecrire(&AValeur, AEncodage, octets);
  return octets;
}

}  // namespace ks
