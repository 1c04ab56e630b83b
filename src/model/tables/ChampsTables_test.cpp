/*
 * Checks the shared field types of the tables in three ways: their runtime descriptions against
 * the C++ layout, the in-memory behaviour of Boolean, and its passage through a formatter. The
 * descriptions are compared with literal field lists, so adding, renaming or reordering a field
 * means changing the list here too. The Boolean tests fetch the default comparer and serialiser
 * from the type description, as generic code would, and feed them bytes other than 0 and 1.
 */
#include "model/tables/ChampsTables.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/Comparateurs.h"
#include "core/serialisation/InfosChamps.h"
#include "core/testing/FormateursTest.h"

namespace ks {
namespace {

// Each shared record's description against its C++ layout.
template <class R>
void VerifierDescriptionChampsTables(std::initializer_list<std::pair<const char*, std::size_t>> AChamps) {
  const TTypeInfo* info = TypeInfo<R>();
  // An ASSERT leaves only this helper, so after a failure for one record the calling test still
  // goes on to the next.
  ASSERT_EQ(info->Taille, sizeof(R));
  // Equal counts are required before the loop, which indexes Champs by the position in AChamps.
  ASSERT_EQ(info->Champs.size(), AChamps.size());
  std::size_t i = 0;
  for (const auto& [nom, offset] : AChamps) {
    EXPECT_EQ(info->Champs[i].Nom, QString::fromLatin1(nom));
    EXPECT_EQ(info->Champs[i].Offset, offset) << nom;
    ++i;
  }
}

TEST(ChampsTables, LesRecordsPartagesSontDecritsCommeIlsSontFaits) {
  VerifierDescriptionChampsTables<TypeModifiant>(
      {{"Genre", offsetof(TypeModifiant, Genre)}, {"Numero", offsetof(TypeModifiant, Numero)}});
  VerifierDescriptionChampsTables<TypeAdresse>({{"Adresse1", offsetof(TypeAdresse, Adresse1)},
                                                {"Adresse2", offsetof(TypeAdresse, Adresse2)},
                                                {"Adresse3", offsetof(TypeAdresse, Adresse3)},
                                                {"Adresse4", offsetof(TypeAdresse, Adresse4)},
                                                {"CodePostal", offsetof(TypeAdresse, CodePostal)},
                                                {"Ville", offsetof(TypeAdresse, Ville)},
                                                {"NumeroPays", offsetof(TypeAdresse, NumeroPays)},
                                                {"NumeroProvince", offsetof(TypeAdresse, NumeroProvince)}});
  VerifierDescriptionChampsTables<TypeTelephonePortable>(
      {{"Indicatif", offsetof(TypeTelephonePortable, Indicatif)}, {"Numero", offsetof(TypeTelephonePortable, Numero)}});
  EXPECT_EQ(TypeInfo<TypeSmallSet>()->Taille, 1u);
  // The names are compared in ordinal order, so inserting or swapping a kind fails here.
  EXPECT_EQ(TypeInfo<TypeGenreRessource>()->NomsEnum,
            QStringList({"Professeur", "Groupe", "Classe", "TD", "Option", "Salle"}));
  EXPECT_EQ(uint32_t(clBtnFace), 0xFF00000Fu);
}

// A Boolean keeps the byte a file gave it: it reads as true for any byte
// but 0, says whether the byte is sound, and orders by the byte.
TEST(ChampsTables, UnBooleanGardeSonOctet) {
  const TTypeInfo* info = TypeInfo<Boolean>();
  EXPECT_EQ(info->Nom, "Boolean");
  EXPECT_EQ(info->Kind, TTypeKind::tkEnumeration);
  EXPECT_EQ(info->Taille, 1u);

  struct Cas {
    uint8_t octet;
    bool vrai;
    bool valide;
  };
  // 2 and 255 are the stray bytes: both read as true, yet EstValide refuses them because they
  // exceed 1.
  for (const Cas& c : {Cas{0, false, true}, Cas{1, true, true}, Cas{2, true, false}, Cas{255, true, false}}) {
    const Boolean b = Boolean::DepuisOctet(c.octet);
    EXPECT_EQ(bool(b), c.vrai) << int(c.octet);
    EXPECT_EQ(b.EstValide(), c.valide) << int(c.octet);
    EXPECT_EQ(b.Octet, c.octet);
  }
  EXPECT_EQ(Boolean(true).Octet, 1);
  EXPECT_EQ(Boolean{}.Octet, 0);
  EXPECT_FALSE(Boolean::DepuisOctet(2) == Boolean(true)) << "compared by the byte, as the indexes do";

  const TComparateur_ comparer = GetComparateurParDefaut(info, 1);
  ASSERT_NE(comparer, nullptr);
  const Boolean faux, vrai = true, errone = Boolean::DepuisOctet(2);
  EXPECT_LT(comparer(&faux, &vrai), 0);
  // Comparing by truth would make bytes 1 and 2 equal; by byte, 2 sorts after True.
  EXPECT_LT(comparer(&vrai, &errone), 0);
  EXPECT_EQ(comparer(&errone, &errone), 0);
}

// Through a formatter a Boolean is the formatter's Boolean: one byte 0 or 1
// in the binary format, whatever the byte held.
TEST(ChampsTables, UnBooleanSeSerialiseCommeUnBooleen) {
  const TSerialiseur_ serialiser = GetSerialiseurParDefaut(TypeInfo<Boolean>(), 1);
  ASSERT_NE(serialiser, nullptr);
  test::Banc<TBinaryFormatter> banc;
  // 7 is written through bool(champ) and so comes out as 01, while the default field gives 00.
  Boolean errone = Boolean::DepuisOctet(7), faux;
  EXPECT_EQ(serialiser(TypeModeSerialisation::mSerialise, &errone, banc.formateur), 1);
  EXPECT_EQ(serialiser(TypeModeSerialisation::mSerialise, &faux, banc.formateur), 1);
  EXPECT_EQ(banc.Hexa(), "01 00");
  banc.Relire();
  // Starting from 9 shows that the read replaces the byte: a field left untouched would keep 9,
  // not 1.
  Boolean lu = Boolean::DepuisOctet(9);
  EXPECT_EQ(serialiser(TypeModeSerialisation::mDeserialise, &lu, banc.formateur), 1);
  EXPECT_EQ(lu.Octet, 1);
  // The same variable goes from 1 to 0, so a false value must be stored too.
  EXPECT_EQ(serialiser(TypeModeSerialisation::mDeserialise, &lu, banc.formateur), 1);
  EXPECT_EQ(lu.Octet, 0);
}

}  // namespace
}  // namespace ks
