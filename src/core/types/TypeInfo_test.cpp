/*
 * Checks the descriptions returned by TypeInfo<T>() against the C++ types they stand for. Expected
 * offsets come from offsetof, and sizes from sizeof where they depend on the platform. Values are
 * also written through a description's functions and read back through the C++ type. The sample
 * types live in ks::essai with their macros beside them, so that argument-dependent lookup finds
 * each DescriptionType hook from TypeInfo.
 */
#include "core/types/TypeInfo.h"

#include <gtest/gtest.h>

namespace ks::essai {

// The explicit uint16_t storage exercises the two-byte ordinal path, which neither Boolean nor a
// default int enumeration would reach. The values must stay 0..n-1 in order, or the macro's
// static_assert stops the build.
enum class TypeCouleur : uint16_t { coRouge, coVert, coBleu };
KS_TYPE_ENUM(TypeCouleur, coRouge, coVert, coBleu)

struct TypeInterne {
  // A short before a double leaves padding: on common 64-bit ABIs Reel sits at offset 8, not 2, so
  // adding up field sizes would give a wrong offset.
  int16_t Petit;
  double Reel;
};
KS_TYPE_RECORD(TypeInterne, Petit, Reel)

struct TypeFiche {
  uint8_t Octet;
  uint32_t Numero;
  QString Nom;
  TypeCouleur Couleur;
  TypeInterne Interne;
  int32_t Tableau[3];
  std::vector<int16_t> Liste;
  TSet<TypeCouleur, 0, 2> Couleurs;
  TGUID Guid;
};
// The order given here becomes the order of Champs, which the record test indexes by position.
// QString and std::vector make the record not trivially copyable, so the macro sets AFinaliser and
// fills Operations.
KS_TYPE_RECORD(TypeFiche, Octet, Numero, Nom, Couleur, Interne, Tableau, Liste, Couleurs, Guid)

struct TypeBrut {
  // Plain scalars only: the record is trivially copyable, so AFinaliser stays false and Operations
  // stays null.
  int32_t A;
  char16_t B;
};
KS_TYPE_RECORD(TypeBrut, A, B)

}  // namespace ks::essai

namespace ks {
namespace {

using namespace essai;

struct CasScalaire {
  const TTypeInfo* type;
  const char* nom;
  TTypeKind kind;
  std::size_t taille;
};

TEST(TypeInfo, LesTypesDeBaseOntLeurGenreEtLeurTaille) {
  // Int64 has its own kind instead of tkInteger, and Boolean is an enumeration with two value
  // names.
  const CasScalaire cas[] = {
      {TypeInfo<bool>(), "Boolean", TTypeKind::tkEnumeration, sizeof(bool)},
      {TypeInfo<int8_t>(), "ShortInt", TTypeKind::tkInteger, 1},
      {TypeInfo<uint8_t>(), "Byte", TTypeKind::tkInteger, 1},
      {TypeInfo<int16_t>(), "SmallInt", TTypeKind::tkInteger, 2},
      {TypeInfo<uint16_t>(), "Word", TTypeKind::tkInteger, 2},
      {TypeInfo<int32_t>(), "Integer", TTypeKind::tkInteger, 4},
      {TypeInfo<uint32_t>(), "Cardinal", TTypeKind::tkInteger, 4},
      {TypeInfo<int64_t>(), "Int64", TTypeKind::tkInt64, 8},
      {TypeInfo<char16_t>(), "Char", TTypeKind::tkWChar, 2},
      {TypeInfo<float>(), "Single", TTypeKind::tkFloat, 4},
      {TypeInfo<double>(), "Double", TTypeKind::tkFloat, 8},
      {TypeInfo<Extended>(), "Extended", TTypeKind::tkFloat, 10},
      {TypeInfo<TDateTime>(), "TDateTime", TTypeKind::tkFloat, 8},
      {TypeInfo<char>(), "AnsiChar", TTypeKind::tkChar, 1},
      {TypeInfo<QString>(), "string", TTypeKind::tkUString, sizeof(QString)},
      {TypeInfo<const TClass*>(), "TClass", TTypeKind::tkClassRef, sizeof(void*)},
  };
  for (const CasScalaire& c : cas) {
    EXPECT_EQ(c.type->Nom, c.nom);
    EXPECT_EQ(c.type->Kind, c.kind) << c.nom;
    EXPECT_EQ(c.type->Taille, c.taille) << c.nom;
  }
  EXPECT_EQ(TypeInfo<int16_t>()->OrdType, TOrdType::otSWord);
  EXPECT_EQ(TypeInfo<uint32_t>()->OrdType, TOrdType::otULong);
  // MaxValue is 64-bit signed, so the top of Cardinal, 4294967295, is held without wrapping to -1.
  EXPECT_EQ(TypeInfo<uint32_t>()->MaxValue, int64_t(UINT32_MAX));
  EXPECT_EQ(TypeInfo<bool>()->NomsEnum, (QStringList{"False", "True"}));
  EXPECT_EQ(NomTypeKind(TTypeKind::tkRecord), "tkRecord");
}

TEST(TypeInfo, UneEnumerationDonneSesNomsSonIntervalleEtSonStockage) {
  const TTypeInfo* t = TypeInfo<TypeCouleur>();
  EXPECT_EQ(t->Kind, TTypeKind::tkEnumeration);
  EXPECT_EQ(t->Nom, "TypeCouleur");
  EXPECT_EQ(t->Taille, sizeof(TypeCouleur));
  EXPECT_EQ(t->TailleOrdinal(), 2);
  EXPECT_EQ(t->MinValue, 0);
  EXPECT_EQ(t->MaxValue, 2);
  EXPECT_EQ(t->NomsEnum, (QStringList{"coRouge", "coVert", "coBleu"}));
  TypeCouleur c = TypeCouleur::coRouge;
  // The write goes through an untyped pointer, so its width must match the two bytes of c. Ordinal
  // 2 turns coRouge into coBleu.
  t->SetOrdinal(&c, 2);
  EXPECT_EQ(c, TypeCouleur::coBleu);
  EXPECT_EQ(t->OrdinalNonSigne(&c), 2u);
}

TEST(TypeInfo, UnRecordDecritSesChampsCommeLeTypeCpp) {
  const TTypeInfo* t = TypeInfo<TypeFiche>();
  EXPECT_EQ(t->Kind, TTypeKind::tkRecord);
  EXPECT_EQ(t->Taille, sizeof(TypeFiche));
  EXPECT_TRUE(t->AFinaliser) << "it holds a string and a dynamic array";
  EXPECT_FALSE(TypeInfo<TypeBrut>()->AFinaliser);

  struct Attendu {
    const char* nom;
    std::size_t offset;
    const TTypeInfo* type;
  };
  const Attendu attendus[] = {
      {"Octet", offsetof(TypeFiche, Octet), TypeInfo<uint8_t>()},
      {"Numero", offsetof(TypeFiche, Numero), TypeInfo<uint32_t>()},
      {"Nom", offsetof(TypeFiche, Nom), TypeInfo<QString>()},
      {"Couleur", offsetof(TypeFiche, Couleur), TypeInfo<TypeCouleur>()},
      {"Interne", offsetof(TypeFiche, Interne), TypeInfo<TypeInterne>()},
      {"Tableau", offsetof(TypeFiche, Tableau), TypeInfo<int32_t[3]>()},
      {"Liste", offsetof(TypeFiche, Liste), TypeInfo<std::vector<int16_t>>()},
      {"Couleurs", offsetof(TypeFiche, Couleurs), TypeInfo<TSet<TypeCouleur, 0, 2>>()},
      {"Guid", offsetof(TypeFiche, Guid), TypeInfo<TGUID>()},
  };
  // ASSERT rather than EXPECT: a shorter Champs must end the test here, before the loop indexes
  // past its end.
  ASSERT_EQ(t->Champs.size(), std::size(attendus));
  for (std::size_t i = 0; i < std::size(attendus); ++i) {
    EXPECT_EQ(t->Champs[i].Nom, attendus[i].nom);
    EXPECT_EQ(t->Champs[i].Offset, attendus[i].offset) << attendus[i].nom;
    // Comparing addresses is enough because a description is a static object, returned again on
    // each request for the same type.
    EXPECT_EQ(t->Champs[i].Type, attendus[i].type) << attendus[i].nom;
  }
  // Champ returns a pointer into Champs, not a copy; Numero is the second field, hence index 1.
  EXPECT_EQ(t->Champ("numero"), &t->Champs[1]) << "field names are found in any case";
  EXPECT_EQ(t->Champ("Absent"), nullptr);
  EXPECT_EQ(TypeInfo<TypeInterne>()->Champs[1].Offset, offsetof(TypeInterne, Reel));
}

TEST(TypeInfo, TableauxEtEnsembles) {
  const TTypeInfo* statique = TypeInfo<int32_t[3]>();
  EXPECT_EQ(statique->Kind, TTypeKind::tkArray);
  EXPECT_EQ(statique->NombreElements, 3);
  EXPECT_EQ(statique->Taille, sizeof(int32_t[3]));
  EXPECT_EQ(statique->TypeElement, TypeInfo<int32_t>());

  const TTypeInfo* dynamique = TypeInfo<std::vector<int16_t>>();
  EXPECT_EQ(dynamique->Kind, TTypeKind::tkDynArray);
  EXPECT_EQ(dynamique->TypeElement, TypeInfo<int16_t>());
  std::vector<int16_t> v;
  // The length must be set first: ElementTableau indexes the vector without a bounds check, and 3
  // is the last valid index once the length is 4.
  dynamique->SetLongueurTableau(&v, 4);
  *static_cast<int16_t*>(dynamique->ElementTableau(&v, 3)) = 9;
  EXPECT_EQ(dynamique->LongueurTableau(&v), 4);
  EXPECT_EQ(v[3], 9);

  using TEnsemble = TSet<uint8_t, 3, 20>;
  // Minimum 3 rounds down to 0 and maximum 20 to 16, giving (16 - 0) / 8 + 1 = 3 bytes.
  static_assert(TEnsemble::Base == 0 && TEnsemble::NombreOctets == 3 && sizeof(TEnsemble) == 3);
  static_assert(TypeByteSet::NombreOctets == 32);
  const TTypeInfo* ensemble = TypeInfo<TEnsemble>();
  EXPECT_EQ(ensemble->Kind, TTypeKind::tkSet);
  EXPECT_EQ(ensemble->Taille, 3u);
  // The element type is a separate description of Byte narrowed to the set's bounds, so its range
  // is 3..20 and not 0..255.
  EXPECT_EQ(ensemble->TypeElement->MinValue, 3);
  EXPECT_EQ(ensemble->TypeElement->MaxValue, 20);

  TEnsemble e{3, 9, 20};
  EXPECT_TRUE(e.Contient(9));
  EXPECT_FALSE(e.Contient(10));
  EXPECT_EQ(e.Octets()[0], 0x08);  // element 3 is bit 3 of the first byte
  EXPECT_EQ(e.Octets()[1], 0x02);  // element 9
  EXPECT_EQ(e.Octets()[2], 0x10);  // element 20
  e.Exclure(9);
  EXPECT_FALSE(e.Contient(9));
  using TDecale = TSet<uint8_t, 9, 12>;
  // Both 9 and 12 round down to 8, so one byte suffices and element 9 is stored as bit 1.
  static_assert(TDecale::Base == 8 && TDecale::NombreOctets == 1);
}

}  // namespace
}  // namespace ks
