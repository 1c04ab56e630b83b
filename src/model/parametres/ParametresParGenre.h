// What the parameter sets of the automatic exports and imports share
// (ParametresKS_Exports.h, ParametresKS_Imports.h): a task's schedule (whether
// it runs, its frequency, hour and interval) as a new set has it, the
// enumerations read back from a replayed change; and, for the sets whose
// values are held per kind (one value per resource kind, per text export
// kind, per import kind), the arrays over an enumeration, the schedules of
// each kind's task, the setter of one element, the kind read back from a
// replayed change, and the arrays in the bytes.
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
#include <vector>

#include "model/parametres/CadreParametresKS.h"
#include "model/parametres/TypesParametres.h"

namespace ks {

// A new set's schedule of a task: inactive, when the base is closed
// (FE_Fermeture), at 18:00, every 12 hours.
inline constexpr double cHeureTacheAutoParDefaut = 0.75;  // 18:00
inline constexpr int32_t cIntervalleTacheAutoParDefaut = 12;

// An enumeration a replayed change records (its low byte, as in the bytes).
template <class E>
E EnumerationRejouee(const TDictionnaireParametres& AParametres, const QString& ANom) {
  return E(uint8_t(AParametres.GetInteger(ANom)));
}

// One value per value of the enumeration E.
template <class E, class T>
using TValeursParGenre = std::array<T, NombreValeursEnum(static_cast<E*>(nullptr))>;

// The schedule of each kind's task: four arrays, in this order in the bytes
// (TParametresParGenreKS::SerialiserTableaux).
template <class E>
struct TPlanificationsParGenre {
  TValeursParGenre<E, bool> Actif{};
  TValeursParGenre<E, TypeFrequenceImportExport> Frequence{};
  TValeursParGenre<E, TDateTime> Heure{};
  TValeursParGenre<E, int32_t> Intervalle{};

  // Every kind's schedule as a new set has it.
  void ParDefaut() {
    Actif.fill(false);
    Frequence.fill(TypeFrequenceImportExport::FE_Fermeture);
    Heure.fill(cHeureTacheAutoParDefaut);
    Intervalle.fill(cIntervalleTacheAutoParDefaut);
  }
  // The schedule of kind AType into the record AValeurs (its fields Actif,
  // Frequence, Heure, Intervalle).
  template <class R>
  void Lire(E AType, R& AValeurs) const {
    const std::size_t genre = std::size_t(AType);
    AValeurs.Actif = Actif.at(genre);
    AValeurs.Frequence = Frequence.at(genre);
    AValeurs.Heure = Heure.at(genre);
    AValeurs.Intervalle = Intervalle.at(genre);
  }
  // Adds the columns ACTIF, FREQUENCE (its value's name), HEURE and
  // INTERVALLE of the SQL export to AColonnes, row r describing kind r - 1.
  // The columns read this object, which must outlive them.
  void AjouterColonnesSQL(std::vector<TColonneParametreSQL>& AColonnes) const {
    auto k = [](int32_t ALigne) { return std::size_t(ALigne - 1); };
    AColonnes.push_back(ColonneBooleenSQL(QStringLiteral("ACTIF"), [this, k](int32_t l) { return Actif.at(k(l)); }));
    AColonnes.push_back(ColonneChaineSQL(QStringLiteral("FREQUENCE"), 50,
                                         [this, k](int32_t l) { return NomValeurEnumeration(Frequence.at(k(l))); }));
    AColonnes.push_back(ColonneDateSQL(QStringLiteral("HEURE"), [this, k](int32_t l) { return Heure.at(k(l)); }));
    AColonnes.push_back(
        ColonneIntegerSQL(QStringLiteral("INTERVALLE"), [this, k](int32_t l) { return Intervalle.at(k(l)); }));
  }
};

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

  // Arrays (and schedules) in the bytes, one after the other in the order given.
  template <class... T>
  static void SerialiserTableaux(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat,
                                 const T&... ATableaux) {
    (SerialiserTableau(ATableaux, AFormateur, AFormat), ...);
  }
  template <class... T>
  static void DeserialiserTableaux(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat,
                                   T&... ATableaux) {
    (DeserialiserTableau(ATableaux, AFormateur, AFormat), ...);
  }
  template <class E>
  static void SerialiserTableau(const TPlanificationsParGenre<E>& APlanifications, IFormatter* AFormateur,
                                const TCustomFormatSerialisationClass& AFormat) {
    SerialiserTableaux(AFormateur, AFormat, APlanifications.Actif, APlanifications.Frequence, APlanifications.Heure,
                       APlanifications.Intervalle);
  }
  template <class E>
  static void DeserialiserTableau(TPlanificationsParGenre<E>& APlanifications, IFormatter* AFormateur,
                                  const TCustomFormatSerialisationClass& AFormat) {
    DeserialiserTableaux(AFormateur, AFormat, APlanifications.Actif, APlanifications.Frequence, APlanifications.Heure,
                         APlanifications.Intervalle);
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
