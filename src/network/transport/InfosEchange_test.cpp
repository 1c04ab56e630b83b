// The exchange information: its description matches its 5 packed bytes.
#include "network/transport/InfosEchange.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace ks {
namespace {

TEST(InfosEchange, LaDescriptionSuitLesCinqOctets) {
  const TTypeInfo* info = TypeInfo<TypeInfosEchange>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Taille, sizeof(TypeInfosEchange));
  ASSERT_EQ(info->Champs.size(), 2u);
  EXPECT_EQ(info->Champs[0].Offset, offsetof(TypeInfosEchange, IdentConnexion));
  EXPECT_EQ(info->Champs[1].Offset, 4u);
  EXPECT_EQ(TypeInfo<TypeGenreEchange>()->Taille, 1u);
}

}  // namespace
}  // namespace ks
