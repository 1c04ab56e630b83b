// The frame every parameter set of a planning base follows, over the
// engine's TParametresBase (database/base/ParametresBase.h).
//
// A set X is two classes: TParametresX_ holds the values as fields, their
// getters and setters, Serialiser, Deserialiser and AppliquerParametreModifie,
// and answers IParametresX (the getters) and IParametresXRW (the setters);
// TParametresX adds the defaults of a new base, the SQL description
// (IGestionStructureParam) and the values computed from the others. Both
// derive from TParametresBaseKS, which routes the engine's operations to the
// set's own ones: the rollback selection to SerialiserRollback /
// DeserialiserRollback, the persistence selection to DeserialiserPersistance,
// a replayed change to AppliquerParametreModifie.
//
// Names that peers and files rely on, never derived from C++ names:
//  - a set's class name (KS_CLASSE of TParametresX, "TParametresTemps"): the
//    second element of its event paths;
//  - a setter's number: its position in IParametresXRW, from 0;
//  - the name of a recorded argument: the setter's argument ("APremiereDate");
//    a selector argument's name followed by the value's name ("ATypeRepertoire");
//  - the event key of a value ("PREMDATE").
//
// Values on the wire and in images: enumerations are one byte in memory and
// a 32-bit Integer in the bytes (read back as an Integer, low byte kept);
// small sets are the Cardinal of their bits; week sets the Int64 of their
// 64 bits; dates a Double.
//
// Threads: the base's (main) thread, like the engine's sets.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/objects/Exception.h"
#include "core/serialisation/Formatter.h"
#include "core/serialisation/Parametres.h"
#include "core/types/TypeInfo.h"
#include "database/base/ParametresBase.h"
#include "model/calendrier/Domaine.h"
#include "model/sql/StructureSQL.h"

namespace ks {

// --- the SQL description ---------------------------------------------------------

// The structures already declared, by class name (the sets do not use it).
using TAssociationStructuresSQL = QHash<QString, TStructureTable*>;

// A parameter set as one table of the SQL export.
struct IGestionStructureParam : virtual IInterface {
  KS_INTERFACE(IGestionStructureParam, "{6B0E5A3C-2F1D-4C8E-9A47-8D3B1E6F2C05}")
  // Names AStructure ("KAL_PARAM_" and the set's name) and adds its columns
  // in order; False for a set without table.
  virtual bool DeclarerStructureSQL(const TAssociationStructuresSQL& AAssociation, TStructureTable* AStructure) = 0;
  // Gives each column of ADictionnaire its value for row ALigne (from 1); a
  // column the set does not fill is left as it is.
  virtual void RemplirValeursSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne) = 0;
  // The number of rows (1 for a set of single values).
  virtual int32_t NombreLignesSQL() = 0;

 protected:
  ~IGestionStructureParam() = default;
};

// One column of a set's table: its declaration and its value for a row.
struct TColonneParametreSQL {
  QString Nom;
  std::function<std::unique_ptr<TStructureChamp>()> Creer;
  std::function<void(TStructureChamp& AChamp, int32_t ALigne)> Remplir;
};
// Helpers that make the columns of the kinds the sets use.
TColonneParametreSQL ColonneChaineSQL(const QString& ANom, int32_t ATaille, std::function<QString(int32_t)> AValeur);
TColonneParametreSQL ColonneBooleenSQL(const QString& ANom, std::function<bool(int32_t)> AValeur);
TColonneParametreSQL ColonneDateSQL(const QString& ANom, std::function<TDateTime(int32_t)> AValeur);
TColonneParametreSQL ColonneIntegerSQL(const QString& ANom, std::function<int32_t(int32_t)> AValeur);
TColonneParametreSQL ColonneCardinalSQL(const QString& ANom, std::function<uint32_t(int32_t)> AValeur);
TColonneParametreSQL ColonneDomaineSQL(const QString& ANom, std::function<TypeDomaine(int32_t)> AValeur);
// Names AStructure and adds the columns in order; True.
bool DeclarerColonnesSQL(TStructureTable* AStructure, const QString& ANomTable,
                         const std::vector<TColonneParametreSQL>& AColonnes);
// Fills the columns of ADictionnaire found by name for row ALigne.
void RemplirColonnesSQL(const TDictionnaireStructureChamp& ADictionnaire, int32_t ALigne,
                        const std::vector<TColonneParametreSQL>& AColonnes);

// --- values in the bytes -----------------------------------------------------------

// An enumeration as an Integer, and back (the low byte kept).
template <class E>
int32_t SerialiserEnumeration(E AValeur, IFormatterTypesSimples* AFormateur,
                              const TCustomFormatSerialisationClass& AFormat) {
  static_assert(std::is_enum_v<E> && sizeof(E) == 1);
  return TMethodesInteger::Serialiser(int32_t(AValeur), AFormateur, AFormat);
}
template <class E>
int32_t DeserialiserEnumeration(E& AValeur, IFormatterTypesSimples* AFormateur,
                                const TCustomFormatSerialisationClass& AFormat) {
  static_assert(std::is_enum_v<E> && sizeof(E) == 1);
  int32_t lu = 0;
  const int32_t n = TMethodesInteger::Deserialiser(lu, AFormateur, AFormat);
  if (n >= 0) AValeur = E(uint8_t(lu));
  return n;
}

// A small set (at most 4 bytes) as the Cardinal of its bits, and back (bits
// past the set's bytes dropped).
template <class E, int Min, int Max>
uint32_t EnsembleEnCardinal(const TSet<E, Min, Max>& AEnsemble) {
  static_assert(TSet<E, Min, Max>::NombreOctets <= 4);
  uint32_t valeur = 0;
  for (int i = 0; i < TSet<E, Min, Max>::NombreOctets; ++i) valeur |= uint32_t(AEnsemble.Octets()[i]) << (8 * i);
  return valeur;
}
template <class E, int Min, int Max>
void CardinalEnEnsemble(uint32_t AValeur, TSet<E, Min, Max>& AEnsemble) {
  static_assert(TSet<E, Min, Max>::NombreOctets <= 4);
  for (int i = 0; i < TSet<E, Min, Max>::NombreOctets; ++i) AEnsemble.Octets()[i] = uint8_t(AValeur >> (8 * i));
}

// --- indexes of per-place and per-kind values ------------------------------------

// A place, hour, break or kind outside the bounds of a set's array (from a
// caller or a replayed command): refused before anything changes.
class EIndiceParametreInvalide : public Exception {
  KS_CLASSE_DECLAREE(EIndiceParametreInvalide, Exception)
 public:
  using Exception::Exception;
};
// Raises EIndiceParametreInvalide, naming ANom and the bounds, unless AIndice
// lies in AMin..AMax.
void VerifierIndiceParametre(int64_t AIndice, int64_t AMin, int64_t AMax, const QString& ANom);

// --- the frame -----------------------------------------------------------------------

class TParametresBaseKS : public TParametresBase {
  KS_CLASSE_DECLAREE(TParametresBaseKS, TParametresBase)
 public:
  // The image of a transaction rollback: Serialiser and Deserialiser unless a set adds to them.
  virtual void SerialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  virtual void DeserialiserRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  // A stored block that holds the whole set: Deserialiser.
  virtual void DeserialiserPersistance(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat);
  // Replays a recorded change: the setter of number ANumeroSetter with its
  // arguments read by name from AParametres (EExceptionLectureFichier "Nom de
  // paramètres inconnu" for a name missing); a number out of range does nothing.
  virtual void AppliquerParametreModifie(uint32_t ANumeroSetter, const TDictionnaireParametres& AParametres) = 0;

  void EcrirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) final;
  void LirePourRollback(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) final;
  void LirePourPersistance(IFormatter* AFormateur, const TCustomFormatSerialisationClass& AFormat) final;
  void AppliquerModification(uint32_t ANumeroModification, const TDictionnaireParametres& AParametres) final;

  // The recorded name of a selector argument: its own name then the value's
  // ("AType", "Repertoire" give "ATypeRepertoire").
  static QString NomArgumentSelecteur(const QString& ASelecteur, const QString& ANomValeur) {
    return ASelecteur + ANomValeur;
  }

  // What a setter records and announces.
  struct TSetter {
    uint32_t Numero;
    QString Argument;   // the recorded argument's name ("APremiereDate")
    QString Cle;        // the event key; empty: no event
    bool Enregistre = true;  // False: no command (values kept for the clients only)
  };

 protected:
  // The setter protocol for AChamp: the same value does nothing (False);
  // else the rollback image, the value, the command (selector parameters
  // first, then the value's, typed as TParametre) unless the base records
  // none, then the event with the address of the stored value.
  template <class TParametre, class TValeur>
  bool ModifierParametre(TValeur& AChamp, const TValeur& AValeur, const TSetter& ASetter,
                         std::initializer_list<Ptr<ICustomParametre>> ASelecteurs = {}) {
    if (ValeursEgales(AChamp, AValeur)) return false;
    MemoriserPourRollback();
    AChamp = AValeur;
    if (ASetter.Enregistre && !SansCommandeModification()) {
      std::vector<Ptr<ICustomParametre>> parametres(ASelecteurs);
      parametres.push_back(TParametre::Creer(ValeurEnregistree(AChamp), ASetter.Argument));
      EnregistrerModification(ASetter.Numero, parametres, false);
    }
    if (!ASetter.Cle.isEmpty() && Publisher())
      Publisher()->NotifierParametreBase(this, TypeOperation::cNotifApresModification, &AChamp, ASetter.Cle);
    return true;
  }

 private:
  // Texts exactly, Booleans and enumerations as bytes, dates as exact doubles,
  // week sets on weeks 1 to 52.
  template <class T>
  static bool ValeursEgales(const T& A, const T& B) {
    if constexpr (std::is_same_v<T, TDateTime>)
      return double(A) == double(B);
    else
      return A == B;
  }
  template <class T>
  static auto ValeurEnregistree(const T& AValeur) {
    if constexpr (std::is_enum_v<T>)
      return int32_t(AValeur);
    else if constexpr (std::is_same_v<T, TypeDomaine>)
      return int64_t(AValeur.FValeur);
    else
      return AValeur;
  }
};

}  // namespace ks
