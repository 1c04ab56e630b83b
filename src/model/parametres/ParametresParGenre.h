// What the parameter sets whose values are held per kind share (the
// automatic exports and imports: one value per resource kind, per text
// export kind, per import kind): the arrays over an enumeration, the setter
// of one element, the kind read back from a replayed change, and the
// arrays in the bytes.
//
// A per-kind setter records two parameters: the kind, a TParametreInteger
// named by the selector ("AType" followed by the value's name:
// "ATypeRepertoire"), then the value under the setter's argument
// ("ARepertoire"); it announces the value's key with the address of the
// element changed. In the bytes an array is its elements in the order of
// the enumeration, each as a single value of its kind is written.
//
// Threads: the base's (main) thread.
#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>

#include "model/parametres/CadreParametresKS.h"

namespace ks {

// One value per value of the enumeration E.
template <class E, class T>
using TValeursParGenre = std::array<T, NombreValeursEnum(static_cast<E*>(nullptr))>;

class TParametresParGenreKS : public TParametresBaseKS {
  KS_CLASSE_DECLAREE(TParametresParGenreKS, TParametresBaseKS)
 public:
  // A per-kind setter: the setter's number, argument and key, and the
  // recorded name of its kind.
  struct TSetterParGenre {
    TSetter Setter;
    QString Selecteur;  // "ATypeRepertoire"
  };

 protected:
  // The setter protocol for the element of kind AType (a programming error
  // when AType is outside the enumeration).
  template <class TParametre, class E, class TValeur>
  bool ModifierParametreParGenre(TValeursParGenre<E, TValeur>& ATableau, E AType, const TValeur& AValeur,
                                 const TSetterParGenre& ASetter) {
    return ModifierParametre<TParametre>(ATableau.at(std::size_t(AType)), AValeur, ASetter.Setter,
                                         {TParametreInteger::Creer(int32_t(AType), ASetter.Selecteur)});
  }

  // The kind a replayed change names; EExceptionLectureFichier "Genre de
  // paramètre inconnu" when it is outside the enumeration (nothing is
  // applied).
  template <class E>
  static E GenreRejoue(const TDictionnaireParametres& AParametres, const QString& ASelecteur) {
    const int32_t genre = AParametres.GetInteger(ASelecteur);
    VerifierGenreRejoue(genre, int32_t(NombreValeursEnum(static_cast<E*>(nullptr))));
    return E(genre);
  }

  // An array in the bytes, element after element.
  template <class T, std::size_t N>
  static void SerialiserTableau(const std::array<T, N>& ATableau, IFormatter* AFormateur,
                                const TCustomFormatSerialisationClass& AFormat) {
    for (const T& valeur : ATableau) SerialiserValeurParGenre(valeur, AFormateur, AFormat);
  }
  template <class T, std::size_t N>
  static void DeserialiserTableau(std::array<T, N>& ATableau, IFormatter* AFormateur,
                                  const TCustomFormatSerialisationClass& AFormat) {
    for (T& valeur : ATableau) DeserialiserValeurParGenre(valeur, AFormateur, AFormat);
  }

 private:
  static void VerifierGenreRejoue(int32_t AGenre, int32_t ANombre);

  template <class T>
  static void SerialiserValeurParGenre(const T& AValeur, IFormatter* AFormateur,
                                       const TCustomFormatSerialisationClass& AFormat) {
    if constexpr (std::is_enum_v<T>)
      SerialiserEnumeration(AValeur, AFormateur, AFormat);
    else if constexpr (std::is_same_v<T, QString>)
      TMethodesString::Serialiser(AValeur, AFormateur, AFormat);
    else if constexpr (std::is_same_v<T, bool>)
      TMethodesBooleen::Serialiser(AValeur, AFormateur, AFormat);
    else if constexpr (std::is_same_v<T, TDateTime>)
      TMethodesDateTime::Serialiser(AValeur, AFormateur, AFormat);
    else
      TMethodesInteger::Serialiser(AValeur, AFormateur, AFormat);
  }
  template <class T>
  static void DeserialiserValeurParGenre(T& AValeur, IFormatter* AFormateur,
                                         const TCustomFormatSerialisationClass& AFormat) {
    if constexpr (std::is_enum_v<T>)
      DeserialiserEnumeration(AValeur, AFormateur, AFormat);
    else if constexpr (std::is_same_v<T, QString>)
      TMethodesString::Deserialiser(AValeur, AFormateur, AFormat);
    else if constexpr (std::is_same_v<T, bool>)
      TMethodesBooleen::Deserialiser(AValeur, AFormateur, AFormat);
    else if constexpr (std::is_same_v<T, TDateTime>)
      TMethodesDateTime::Deserialiser(AValeur, AFormateur, AFormat);
    else
      TMethodesInteger::Deserialiser(AValeur, AFormateur, AFormat);
  }
};

}  // namespace ks
