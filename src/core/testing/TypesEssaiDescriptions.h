// Types of the service-description tests: one of each kind a description
// holds (enumerations, sets, records, raw records, static and dynamic
// arrays, objects), and a record that counts its copies.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "core/serialisation/ObjetSerialisable.h"
#include "core/serialisation/SerialisateursParametres.h"
#include "core/types/TypeInfo.h"

namespace ks {

enum class TypeCouleurEssai : uint8_t { ceRouge, ceVert, ceBleu };
KS_TYPE_ENUM(TypeCouleurEssai, ceRouge, ceVert, ceBleu)

// Weeks 1 to 52: 7 bytes; 0 to 23: 3 bytes in memory, 4 on the wire.
using TypeSemainesEssai = TSet<uint8_t, 1, 52>;
using TypeHeuresEssai = TSet<uint8_t, 0, 23>;

struct TypeFicheEssai {
  uint32_t Numero;
  QString Nom;
  double Note;
  TypeCouleurEssai Couleur;
};
KS_TYPE_RECORD(TypeFicheEssai, Numero, Nom, Note, Couleur)

// Four bytes, no managed field: comes back in the result register.
struct TypePetitEssai {
  int16_t A;
  int16_t B;
};
KS_TYPE_RECORD(TypePetitEssai, A, B)

// Written as its raw bytes.
struct TypeQuantiteViolation {
  int32_t Nombre;
  int32_t Poids;
};
KS_TYPE_RECORD(TypeQuantiteViolation, Nombre, Poids)

using TFichesEssai = std::vector<TypeFicheEssai>;
using TTroisTextesEssai = QString[3];

// An element that counts the copies made of it (moves are not copies).
struct TypeCompteEssai {
  uint32_t Valeur = 0;
  QString Texte;
  static inline int Copies = 0;
  TypeCompteEssai() = default;
  TypeCompteEssai(const TypeCompteEssai& A) : Valeur(A.Valeur), Texte(A.Texte) { ++Copies; }
  TypeCompteEssai(TypeCompteEssai&&) noexcept = default;
  TypeCompteEssai& operator=(const TypeCompteEssai& A) {
    Valeur = A.Valeur;
    Texte = A.Texte;
    ++Copies;
    return *this;
  }
  TypeCompteEssai& operator=(TypeCompteEssai&&) noexcept = default;
};
KS_TYPE_RECORD(TypeCompteEssai, Valeur, Texte)
using TComptesEssai = std::vector<TypeCompteEssai>;

// An object passed by value.
class TObjetEssai : public TObjetSerialisable {
  KS_CLASSE(TObjetEssai, TObjetSerialisable)
 public:
  explicit TObjetEssai(bool AutoLiberation = false) : TObjetSerialisable(AutoLiberation) {}
  int32_t Valeur = 0;
  void Serialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) override {
    AFormateur->EcrireInteger(Valeur);
  }
  void Deserialiser(IFormatter* AFormateur, const TCustomFormatSerialisationClass&) override {
    AFormateur->LireInteger(Valeur);
  }
};

}  // namespace ks
