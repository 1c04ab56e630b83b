// What objects see of a formatter: IFormatterTypesSimples (one write and one
// read per elementary type, the generic Write/Read of described values, named
// sections) and IFormatter (objects, class references, the serialisation
// context).
//
// Every write and read answers the number of bytes moved, or -1 when the
// formatter's AvecExceptions flag is off and the stream refused; with the flag
// on (the default) a refusal raises EReadError "Erreur de lecture du flux" or
// EWriteError "Erreur d'écriture dans le flux". A read stores into its target
// only when it succeeds.
#pragma once

#include <QString>

#include "core/objects/Interface.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"

namespace ks {

class TStream;
class TClass;
class TObject;
class TCustomFormatSerialisationClass;

// Text encodings of the strings a formatter writes (UTF-8 in every use but
// one: base files of the earlier planning format hold ANSI texts, Windows-1252,
// each character one byte, '?' for what the page cannot hold).
enum class TypeEncodageFormateur : uint8_t { UTF8, UTF16LE, ANSI };
QByteArray Encoder(TypeEncodageFormateur AEncodage, const QString& ATexte);
QString Decoder(TypeEncodageFormateur AEncodage, const QByteArray& AOctets);

struct IFormatterTypesSimples : virtual IInterface {
  KS_INTERFACE(IFormatterTypesSimples, "{2A0C4E71-93B5-4D6A-8F12-7C3E5B9D0A14}")
  virtual int32_t EcrireBoolean(bool Valeur) = 0;
  virtual int32_t LireBoolean(bool& Valeur) = 0;
  virtual int32_t EcrireChar(char16_t Valeur) = 0;
  virtual int32_t LireChar(char16_t& Valeur) = 0;
  virtual int32_t EcrireShortInt(int8_t Valeur) = 0;
  virtual int32_t LireShortInt(int8_t& Valeur) = 0;
  virtual int32_t EcrireSmallInt(int16_t Valeur) = 0;
  virtual int32_t LireSmallInt(int16_t& Valeur) = 0;
  virtual int32_t EcrireInteger(int32_t Valeur) = 0;
  virtual int32_t LireInteger(int32_t& Valeur) = 0;
  virtual int32_t EcrireInt64(int64_t Valeur) = 0;
  virtual int32_t LireInt64(int64_t& Valeur) = 0;
  virtual int32_t EcrireLongInt(int32_t Valeur) = 0;
  virtual int32_t LireLongInt(int32_t& Valeur) = 0;
  virtual int32_t EcrireByte(uint8_t Valeur) = 0;
  virtual int32_t LireByte(uint8_t& Valeur) = 0;
  virtual int32_t EcrireWord(uint16_t Valeur) = 0;
  virtual int32_t LireWord(uint16_t& Valeur) = 0;
  virtual int32_t EcrireCardinal(uint32_t Valeur) = 0;
  virtual int32_t LireCardinal(uint32_t& Valeur) = 0;
  virtual int32_t EcrireLongWord(uint32_t Valeur) = 0;
  virtual int32_t LireLongWord(uint32_t& Valeur) = 0;
  virtual int32_t EcrireSingle(float Valeur) = 0;
  virtual int32_t LireSingle(float& Valeur) = 0;
  virtual int32_t EcrireDouble(double Valeur) = 0;
  virtual int32_t LireDouble(double& Valeur) = 0;
  virtual int32_t EcrireExtended(Extended Valeur) = 0;
  virtual int32_t LireExtended(Extended& Valeur) = 0;
  virtual int32_t EcrireReal(double Valeur) = 0;
  virtual int32_t LireReal(double& Valeur) = 0;
  virtual int32_t EcrireDateTime(TDateTime Valeur) = 0;
  virtual int32_t LireDateTime(TDateTime& Valeur) = 0;
  virtual int32_t EcrireString(const QString& Valeur) = 0;
  virtual int32_t LireString(QString& Valeur) = 0;
  virtual int32_t EcrireClasse(const TClass* Classe) = 0;
  virtual int32_t LireClasse(const TClass*& Classe) = 0;
  virtual int32_t EcrireGUID(const TGUID& Valeur) = 0;
  virtual int32_t LireGUID(TGUID& Valeur) = 0;
  // Raw bytes: the reader knows the length.
  virtual int32_t EcrireOctets(const void* Donnees, int32_t Taille) = 0;
  virtual int32_t LireOctets(void* Donnees, int32_t Taille) = 0;
  // Any described value (see TTypeInfo).
  virtual int32_t Write(const void* Valeur, const TTypeInfo* Type) = 0;
  virtual int32_t Read(void* Valeur, const TTypeInfo* Type) = 0;
  // Named sections group what is written; what they become is the formatter's.
  virtual int32_t DebutSectionEcriture(const QString& Nom) = 0;
  virtual int32_t DebutSectionLecture(const QString& Nom) = 0;
  virtual int32_t FinSectionEcriture() = 0;
  virtual int32_t FinSectionLecture() = 0;
  virtual TStream* GetFlux() = 0;
  virtual TypeEncodageFormateur GetEncodage() = 0;
  virtual void SetEncodage(TypeEncodageFormateur Encodage) = 0;
  virtual bool GetAvecExceptions() = 0;
  virtual void SetAvecExceptions(bool AvecExceptions) = 0;
  // Before allocating for a count read from the stream: true when at least
  // Octets bytes remain; otherwise a read error (raised with AvecExceptions,
  // else the answer false).
  virtual bool VerifierReste(int64_t Octets) = 0;

 protected:
  ~IFormatterTypesSimples() = default;
};

struct IFormatter : virtual IFormatterTypesSimples {
  KS_INTERFACE(IFormatter, "{03B3C2B2-448B-47A7-AFA5-9D3654E25CDF}")
  // Named objects available while reading or writing (opaque here).
  virtual Ptr<IInterface> GetContexteSerialisation() = 0;
  virtual void SetContexteSerialisation(IInterface* Contexte) = 0;
  // An object: its meta-information name ("NIL" for nil), then the fields
  // that Format governs.
  virtual void EcrireObjet(IInterface* Objet, const TCustomFormatSerialisationClass& Format) = 0;
  // The object read, made by the instantiator of the name read; nil for "NIL".
  virtual Ptr<IInterface> LireObjet(const TCustomFormatSerialisationClass& Format) = 0;
  // The same for bytes from outside where only one family is expected: a name
  // whose class does not derive from Racine is refused before anything is
  // made (an Exception). Objects read inside it are not filtered.
  virtual Ptr<IInterface> LireObjetDerive(const TCustomFormatSerialisationClass& Format, const TClass& Racine) = 0;
  // As EcrireObjet for any object of the class tree (it must have IInterface).
  virtual void EcrireInstance(TObject* Instance, const TCustomFormatSerialisationClass& Format) = 0;
  // The object read, owned by the caller (freed here when reading fails).
  virtual TObject* LireInstance(const TCustomFormatSerialisationClass& Format) = 0;

 protected:
  ~IFormatter() = default;
};

// Typed shortcuts over Write and Read.
template <class T>
int32_t Ecrire(IFormatterTypesSimples* Formateur, const T& Valeur) {
  return Formateur->Write(&Valeur, TypeInfo<T>());
}
template <class T>
int32_t Lire(IFormatterTypesSimples* Formateur, T& Valeur) {
  return Formateur->Read(&Valeur, TypeInfo<T>());
}

}  // namespace ks
