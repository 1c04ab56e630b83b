// The binary formatters: the layout of everything stored or sent in binary.
//
// TBinaryFormatter writes each value as its little-endian memory image, with
// no tags, no alignment and no names; strings are a 32-bit byte count and the
// encoded bytes. The reader must read exactly what was written, in order.
// The layout, byte for byte:
//   Boolean 1 (0/1) · Char 2 (UTF-16 unit) · ShortInt, Byte 1 · SmallInt, Word 2
//   Integer, Cardinal 4 · Int64 8 · Single 4 · Double, Real, TDateTime 8
//   Extended 10 (x87) · string: count N (4) + N bytes · GUID 16 (D1, D2, D3
//   little-endian, then D4) · class reference and object: the meta-information
//   name as a string ("NIL" for nil), then the object's fields · byte buffer:
//   the bytes, no count · through Write: enumerations as 4-byte ordinals, sets
//   as their storage bytes, dynamic arrays as a count then each element.
//
// TBinaryFormatterWithSize puts a 4-byte size before every value that goes
// through the byte-buffer pair (every scalar, GUID, enumeration, set, array
// count and byte buffer; not strings), so that a reader can step over a value
// whose width changed; its sections are nested length-prefixed blocks.
#pragma once

#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/serialisation/CustomFormateur.h"

namespace ks {

class TMemoryStream;

struct IBinaryFormatter : virtual IFormatter {
  KS_INTERFACE(IBinaryFormatter, "{4B6E8A13-2C7D-4F95-B0A1-6E3D9C52F7B8}")
  // The size of Flux (4 bytes), then its content from its beginning.
  virtual int32_t EcrireFlux(TStream* Flux) = 0;
  // A count, then that many bytes appended to Flux at its position.
  virtual int32_t LireFlux(TStream* Flux) = 0;

 protected:
  ~IBinaryFormatter() = default;
};

class TBinaryFormatter : public TCustomFormateur, public virtual IBinaryFormatter {
  KS_CLASSE_DECLAREE(TBinaryFormatter, TCustomFormateur)
  KS_INTERFACES(IBinaryFormatter)
 public:
  using TCustomFormateur::TCustomFormateur;

  // Taille bytes to the stream; a short write is a write error.
  virtual int32_t EcrireBloc(const void* Donnees, int32_t Taille);
  // Taille bytes from the stream; a short read is a read error.
  virtual int32_t LireBloc(void* Donnees, int32_t Taille);
  int32_t EcrireFlux(TStream* Flux) override;
  int32_t LireFlux(TStream* Flux) override;

  int32_t EcrireBoolean(bool Valeur) override;
  int32_t LireBoolean(bool& Valeur) override;
  int32_t EcrireChar(char16_t Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireChar(char16_t& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireShortInt(int8_t Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireShortInt(int8_t& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireSmallInt(int16_t Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireSmallInt(int16_t& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireInteger(int32_t Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireInteger(int32_t& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireInt64(int64_t Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireInt64(int64_t& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireByte(uint8_t Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireByte(uint8_t& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireWord(uint16_t Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireWord(uint16_t& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireCardinal(uint32_t Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireCardinal(uint32_t& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireSingle(float Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireSingle(float& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireDouble(double Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireDouble(double& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireExtended(Extended Valeur) override;
  int32_t LireExtended(Extended& Valeur) override;
  int32_t EcrireDateTime(TDateTime Valeur) override { return EcrireScalaire(Valeur); }
  int32_t LireDateTime(TDateTime& Valeur) override { return LireScalaire(Valeur); }
  int32_t EcrireString(const QString& Valeur) override;
  int32_t LireString(QString& Valeur) override;
  int32_t EcrireGUID(const TGUID& Valeur) override;
  int32_t LireGUID(TGUID& Valeur) override;
  int32_t EcrireOctets(const void* Donnees, int32_t Taille) override { return EcrireBloc(Donnees, Taille); }
  int32_t LireOctets(void* Donnees, int32_t Taille) override { return LireBloc(Donnees, Taille); }
  int32_t Write(const void* Valeur, const TTypeInfo* Type) override;
  int32_t Read(void* Valeur, const TTypeInfo* Type) override;
  // Sections are ignored here.
  int32_t DebutSectionEcriture(const QString& Nom) override { return 0; }
  int32_t DebutSectionLecture(const QString& Nom) override { return 0; }
  int32_t FinSectionEcriture() override { return 0; }
  int32_t FinSectionLecture() override { return 0; }

 private:
  template <class T>
  int32_t EcrireScalaire(T Valeur) {
    return EcrireOctets(&Valeur, sizeof(T));
  }
  template <class T>
  int32_t LireScalaire(T& Valeur) {
    T lu;
    const int32_t r = LireOctets(&lu, sizeof(T));
    if (r >= 0) Valeur = lu;
    return r;
  }
  int32_t EcrireEnsemble(const void* Valeur, const TTypeInfo* Type);
  int32_t LireEnsemble(void* Valeur, const TTypeInfo* Type);
  int32_t EcrireTableau(const void* Valeur, const TTypeInfo* Type);
  int32_t LireTableau(void* Valeur, const TTypeInfo* Type);
};

class TBinaryFormatterWithSize : public TBinaryFormatter {
  KS_CLASSE_DECLAREE(TBinaryFormatterWithSize, TBinaryFormatter)
 public:
  // As TBinaryFormatter; the object operations make no section calls.
  TBinaryFormatterWithSize(TypeEncodageFormateur Encodage, bool PossedeFlux, TStream* Flux);
  ~TBinaryFormatterWithSize() override;

  // The innermost open section's buffer, or the stream.
  TStream* GetFlux() override;
  int32_t TailleEnteteValeur() override { return 4; }
  // The 4-byte size, then the bytes.
  int32_t EcrireOctets(const void* Donnees, int32_t Taille) override;
  // Reads the size; a value of another size is a read error, or is skipped
  // (answer -1, target unchanged) without AvecExceptions.
  int32_t LireOctets(void* Donnees, int32_t Taille) override;
  int32_t DebutSectionEcriture(const QString& Nom) override;
  int32_t DebutSectionLecture(const QString& Nom) override;
  // -1 when no section is open.
  int32_t FinSectionEcriture() override;
  int32_t FinSectionLecture() override;

  int32_t Profondeur() const { return FProfondeur; }

 private:
  TMemoryStream* TamponSection(int32_t Profondeur);

  std::vector<std::unique_ptr<TMemoryStream>> FTamponsSections;  // reused from section to section
  int32_t FProfondeur = 0;
};

// A sized formatter handed over to counting: it goes with its last reference.
Ptr<IFormatter> CreerFormateurAvecTaille(TypeEncodageFormateur Encodage, TStream* Flux, bool PossedeFlux);

// The UTF-8 size of ATexte as QString::toUtf8 makes it when the text holds
// no lone surrogate; -1 when it does.
int64_t LongueurUtf8(QStringView ATexte);
// ATexte in UTF-8 at ADestination (room for its LongueurUtf8 bytes); the
// end, or nil at a lone surrogate (toUtf8 then gives the bytes).
uint8_t* EcrireUtf8(uint8_t* ADestination, QStringView ATexte);
// Whether the ANombre bytes at AOctets are exactly ATexte's UTF-8 (the bytes
// EcrireUtf8 writes), compared where they lie: then QString::fromUtf8 of
// them gives ATexte back. False for a text with a lone surrogate, or that
// begins with a byte-order mark (no promise there), whatever the bytes.
bool Utf8EgalA(const uint8_t* AOctets, int64_t ANombre, QStringView ATexte);

}  // namespace ks
