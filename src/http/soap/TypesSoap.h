// The values SOAP carries beyond the described records, enumerations and
// arrays: a date-time and a time with their offset from UTC (TXSDateTime,
// xsd:dateTime; TXSTime, xsd:time), and the fault classes whose name and
// published properties travel in a fault's detail (ERemotableException).
//
// Remotable classes are described records (core/types/TypeInfo.h): their
// fields, in order, are the published properties. A byte array is a
// TByteDynArray (xsd:base64Binary).
//
// A fault class derives from ERemotableException; one with properties holds
// them in a described record member and says so inside the class with
// KS_PROPRIETES_FAUTE(member); after the class, KS_TYPE_FAUTE(class) gives the
// description a definition file's "raises" names (its class and the record of
// its properties):
//
//   struct TProprietesFichierAvecDate { TXSDateTime DateFichier; };
//   KS_TYPE_RECORD(TProprietesFichierAvecDate, DateFichier)
//   class REFichierAvecDate : public ERemotableException {
//     KS_CLASSE(REFichierAvecDate, ERemotableException)
//     KS_PROPRIETES_FAUTE(Proprietes)
//    public:
//     using ERemotableException::ERemotableException;
//     TProprietesFichierAvecDate Proprietes;
//   };
//   KS_TYPE_FAUTE(REFichierAvecDate)
//
// Threads: values and descriptions are plain data, usable anywhere.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

#include "core/objects/Exception.h"
#include "core/objects/TypesDeBase.h"
#include "core/types/TypeInfo.h"

namespace ks {

// An xsd:dateTime: the date and time as written (the clock of its offset)
// and, when it has one, its offset from UTC in minutes (east positive).
struct TXSDateTime {
  TDateTime DateHeure;
  int32_t DecalageMinutes = 0;
  bool AvecDecalage = false;

  // The same instant in UTC (DateHeure less the offset); DateHeure without one.
  TDateTime EnUTC() const;
  // The instant AUtc seen at the offset ADecalageMinutes.
  static TXSDateTime DepuisUTC(TDateTime AUtc, int32_t ADecalageMinutes);
  friend bool operator==(const TXSDateTime&, const TXSDateTime&) = default;
};
KS_TYPE_RECORD_DECLAREE(TXSDateTime)

// An xsd:time: the time of day (the fraction of a day, 0 <= Heure < 1) and
// its offset as TXSDateTime's.
struct TXSTime {
  TDateTime Heure;
  int32_t DecalageMinutes = 0;
  bool AvecDecalage = false;
  friend bool operator==(const TXSTime&, const TXSTime&) = default;
};
KS_TYPE_RECORD_DECLAREE(TXSTime)

// The lexical forms: "2024-03-01T10:30:00", ".250" when there are
// milliseconds, then "Z" for a zero offset or "+02:00"; "10:30:00" likewise.
// The readers take the forms of XML Schema (fractions of any length rounded
// to the millisecond, "-05:30", surrounding blanks) and raise EConvertError
// for anything else (a day the month has not, 24:00:00, an offset past 14 h).
QString TexteXSDateTime(const TXSDateTime& AValeur);
// The same forms written into ATampon (at least cTailleMaxTexteXsd bytes);
// their length. The writers of messages use these.
inline constexpr std::size_t cTailleMaxTexteXsd = 40;
std::size_t EcrireXSDateTime(const TXSDateTime& AValeur, char* ATampon);
std::size_t EcrireXSTime(const TXSTime& AValeur, char* ATampon);
TXSDateTime LireXSDateTime(const QString& ATexte);
QString TexteXSTime(const TXSTime& AValeur);
TXSTime LireXSTime(const QString& ATexte);

// A fault whose class and published properties reach the SOAP caller (in
// the detail of the fault), so that it can tell the cases apart.
class ERemotableException : public Exception {
  KS_CLASSE_DECLAREE(ERemotableException, Exception)
 public:
  using Exception::Exception;
  // The described record of its published properties; nil when it has none.
  virtual const TTypeInfo* TypeProprietes() const { return nullptr; }
  // Their values (a record of TypeProprietes()); nil when it has none.
  virtual const void* ValeurProprietes() const { return nullptr; }
};

#define KS_PROPRIETES_FAUTE(Membre_)                                                                    \
 public:                                                                                                \
  const ::ks::TTypeInfo* TypeProprietes() const override { return ::ks::TypeInfo<decltype(Membre_)>(); } \
  const void* ValeurProprietes() const override { return &Membre_; }                                   \
                                                                                                        \
 private:

namespace detail {
// The description of fault class AClasse: tkClass, its name, ClasseBase the
// class, TypeElement the record of its properties (nil: none).
TTypeInfo DecrireFaute(const TClass& AClasse, std::size_t ATaille, const TTypeInfo* AProprietes);
}  // namespace detail

#define KS_TYPE_FAUTE(E_)                                                                                   \
  inline const ::ks::TTypeInfo* DescriptionType(E_*) {                                                     \
    static_assert(std::is_base_of_v<::ks::ERemotableException, E_>, #E_ ": a fault is an ERemotableException"); \
    static const ::ks::TTypeInfo info = ::ks::detail::DecrireFaute(E_::Class(), sizeof(E_), E_().TypeProprietes()); \
    return &info;                                                                                           \
  }

}  // namespace ks
