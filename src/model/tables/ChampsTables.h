// The field types that the rows of many planning tables share: the Boolean
// that keeps its stored byte, who created or changed a row, access
// protection, persistence of working copies, small sets, addresses and
// mobile numbers, the kinds of resources. The course enumerations rows also
// use (states, splitting, export status, kinds of modifier) are in
// model/sql/TextesCours.h.
//
// Threads: values only.
#pragma once

#include <QString>
#include <concepts>
#include <cstdint>

#include "core/types/TypeInfo.h"
#include "model/conteneurs/RessourcesEx.h"  // TypeGenreRessource
#include "model/sql/TextesCours.h"

namespace ks {

// A Boolean field of a row: one byte, kept as it was stored. A row read from
// a base file may carry a byte other than 0 and 1, which the verifiers look
// for and repair; a C++ bool holding such a byte would be undefined, so a
// row keeps the byte, reads as true for any byte but 0, and orders and
// compares by the byte (an index sorts a stray byte after True).
struct Boolean {
  uint8_t Octet = 0;

  constexpr Boolean() = default;
  constexpr Boolean(bool AValeur) : Octet(AValeur ? 1 : 0) {}  // NOLINT: rows are written `r.Champ = true`
  // An integer is not a Boolean: say DepuisOctet when a byte is meant.
  template <std::integral I>
    requires(!std::same_as<I, bool>)
  Boolean(I) = delete;
  // The field holding exactly AOctet (what a base file reader stores).
  static constexpr Boolean DepuisOctet(uint8_t AOctet) {
    Boolean b;
    b.Octet = AOctet;
    return b;
  }

  constexpr explicit operator bool() const { return Octet != 0; }
  // The byte is 0 or 1.
  constexpr bool EstValide() const { return Octet <= 1; }
  friend constexpr bool operator==(Boolean, Boolean) = default;
};
static_assert(sizeof(Boolean) == 1 && alignof(Boolean) == 1);
// Described as the enumeration "Boolean" (False, True) of one byte, compared
// by its byte; a formatter writes and reads it as a Boolean (0 or 1).
const TTypeInfo* DescriptionType(Boolean*);

// A colour: 0x00BBGGRR, or a system colour 0xFF0000nn (n its index).
using TColor = int32_t;
// The colour of buttons' faces, a system colour.
inline constexpr TColor clBtnFace = TColor(0xFF00000F);

// Who created or changed a row: a user of the planning (an article of the
// users table) or a resource (an article of the resources table).
struct TypeModifiant {
  TypeGenreModifiant Genre = TypeGenreModifiant::dmUtilisateur;
  uint32_t Numero = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeModifiant)

// Open to every user, or limited to the row's owner and its protection list.
enum class TypeProtectionAcces : uint8_t { AccesLibre, AccesProtege };
KS_TYPE_ENUM(TypeProtectionAcces, AccesLibre, AccesProtege)

// An ordinary row of the base, or a working copy a service makes and deletes again.
enum class TypePersistance : uint8_t { epBase, epLocale };
KS_TYPE_ENUM(TypePersistance, epBase, epLocale)

// Up to eight small numbers (0 to 7) in one byte; each table says what they stand for.
using TypeBitsInterval = uint8_t;
using TypeSmallSet = TSet<TypeBitsInterval, 0, 7>;
static_assert(sizeof(TypeSmallSet) == 1);

// A postal address; Ville is a place (the places table), NumeroPays a
// country, NumeroProvince a province.
struct TypeAdresse {
  QString Adresse1;
  QString Adresse2;
  QString Adresse3;
  QString Adresse4;
  QString CodePostal;
  uint32_t Ville = 0;
  uint32_t NumeroPays = 0;
  uint32_t NumeroProvince = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeAdresse)

// A mobile number: its dialling prefix and the number.
struct TypeTelephonePortable {
  QString Indicatif;
  QString Numero;
};
KS_TYPE_RECORD_DECLAREE(TypeTelephonePortable)

// (TypeGenreRessource, the kinds of resources, is in conteneurs/RessourcesEx.h.)
// A set of resource kinds, one byte (values 0 to 7).
using TypeGenresRessources = TSet<TypeGenreRessource, 0, 7>;

// Why the consistency checks repaired a course or a resource: a set of 37
// causes stored in five bytes (bit i of the 40 is the cause of ordinal i).
enum class TypeCauseReparation : uint8_t {
  ParenteInvalide,
  PlaceInvalide,
  PlacePereInvalide,
  DureeInvalide,
  EtatInvalide,
  EtatPereInvalide,
  CompactageInvalide,
  CompactabiliteInvalide,
  DomaineHorsPlein,
  DomaineCoursInvalide,
  DomainePotentielInvalide,
  MobiliteInvalide,
  FractionnementInvalide,
  NombreSeancesInvalide,
  MatiereCoursInvalide,
  ProtectionInvalide,
  CoursSansRessource,
  CoursPereMonoFils,
  Superposition,
  DomaineRelationInvalide,
  DomaineRelationFilsInvalide,
  RelationFilsManquante,
  RelationRessourceInvalide,
  RelationParenteInvalide,
  DoublonRelationCours,
  NumeroPartitionInvalide,
  NomRessourceVide,
  PrenomInvalide,
  RelationCoursInvalide,
  NumeroCoursPereNul,
  NumeroCoursPereInvalide,
  PartitionOptionManquante,
  GenreInvalide,
  LiensPartieInvalide,
  IndisponibiliteInvalide,
  ProctectionCoursSurCoursFils,
  ProtectionCoursSansCours
};
KS_TYPE_ENUM(TypeCauseReparation, ParenteInvalide, PlaceInvalide, PlacePereInvalide, DureeInvalide, EtatInvalide,
             EtatPereInvalide, CompactageInvalide, CompactabiliteInvalide, DomaineHorsPlein, DomaineCoursInvalide,
             DomainePotentielInvalide, MobiliteInvalide, FractionnementInvalide, NombreSeancesInvalide,
             MatiereCoursInvalide, ProtectionInvalide, CoursSansRessource, CoursPereMonoFils, Superposition,
             DomaineRelationInvalide, DomaineRelationFilsInvalide, RelationFilsManquante, RelationRessourceInvalide,
             RelationParenteInvalide, DoublonRelationCours, NumeroPartitionInvalide, NomRessourceVide, PrenomInvalide,
             RelationCoursInvalide, NumeroCoursPereNul, NumeroCoursPereInvalide, PartitionOptionManquante,
             GenreInvalide, LiensPartieInvalide, IndisponibiliteInvalide, ProctectionCoursSurCoursFils,
             ProtectionCoursSansCours)
using TypeCausesReparation = TSet<TypeCauseReparation, 0, 36>;
static_assert(sizeof(TypeCausesReparation) == 5);

}  // namespace ks
