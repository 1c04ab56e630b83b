// Random texts for generated identifiers and passwords, drawn from character
// classes that leave out look-alike characters (0, 1, i, l, o and their
// capitals are in none of them).
//
// Every draw comes from the system's cryptographic generator (OpenSSL
// RAND_bytes) and is uniform (rejection sampling, no modulo bias), so the
// texts may serve as secrets. A text has exactly the length asked for, or an
// Exception is raised.
//
// Threads: any.
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/objects/ClasseFinalisable.h"
#include "core/types/TypeInfo.h"

namespace ks {

// ATaille bytes from the system's cryptographic generator; raises Exception
// "Le générateur aléatoire du système a échoué" when it fails.
void OctetsAleatoires(void* ADonnees, int32_t ATaille);
// A uniform integer in [0, ABorne), ABorne > 0, from the same generator.
int32_t EntierAleatoire(int32_t ABorne);
// A source of uniform integers in [0, ABorne), ABorne > 0: EntierAleatoire,
// or a fixed sequence in tests.
using TTirageAleatoire = std::function<int32_t(int32_t ABorne)>;

// Character classes, in class order.
enum class TypePwdChar : uint8_t {
  tcNum,  // "23456789"
  tcLet,  // the letters of tcMin followed by those of tcMaj
  tcMin,  // "abcdefghjkmnpqrstuvwxyz"
  tcMaj,  // "ABCDEFGHJKMNPQRSTUVWXYZ"
  tcSpe   // "&$*%!?#@+="
};

// A set of character classes, on one byte.
using TypesPwdChar = TSet<TypePwdChar, 0, 4>;
static_assert(sizeof(TypesPwdChar) == 1);

// At most how many characters of each class a text holds, in class order;
// -1 (or any negative count) means no limit, the default for every class.
struct TypeOccurences {
  int32_t Elements[5] = {-1, -1, -1, -1, -1};

  int32_t& operator[](TypePwdChar AClasse) { return Elements[std::size_t(AClasse)]; }
  const int32_t& operator[](TypePwdChar AClasse) const { return Elements[std::size_t(AClasse)]; }
};

class TCustomCodage : public TClasseNonInstanciable {
  KS_CLASSE_DECLAREE(TCustomCodage, TClasseNonInstanciable)
 public:
  // A random text of ANombreCaracteres characters (empty when <= 0).
  //
  // Without obligatory classes: each character is drawn from the characters
  // of the classes of APossibles, concatenated in class order; with
  // ASansRepetition the drawn character leaves that pool (tcLet shares its
  // letters with tcMin and tcMaj, so together they may give a letter twice).
  // AOccurencesMax is not used.
  //
  // With obligatory classes: the candidates are the classes of APossibles and
  // AObligatoires whose limit in AOccurencesMax is not 0. Each character
  // comes from a candidate drawn at random, from that class's own pool (which
  // ASansRepetition empties as it draws); a class stops being a candidate when
  // its limit is reached or its pool is empty. When as many obligatory classes
  // remain undrawn as characters remain to produce, one character of each of
  // them ends the text, in class order. With more obligatory classes than
  // characters, some may be missing.
  //
  // Raises Exception when the pool or the candidates run out before the text
  // has its length.
  static QString GetRandomString(int32_t ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                 TypesPwdChar AObligatoires, const TypeOccurences& AOccurencesMax = {});
  // The same without obligatory classes, every character drawn by ATirage
  // (a draw outside [0, ABorne) raises Exception): for callers whose tests
  // fix the draws.
  static QString GetRandomStringTiree(int32_t ANombreCaracteres, bool ASansRepetition, TypesPwdChar APossibles,
                                      const TTirageAleatoire& ATirage);
};

}  // namespace ks
