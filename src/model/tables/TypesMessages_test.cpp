/*
 * Checks the integer conversions of the message enumerations, their labels, the text for the media
 * of a sent letter, and the byte layout of a set of products. The conversions are tried on the
 * last value of an enumeration and just past it, where writing must throw and reading back must
 * answer nothing.
 */
#include "model/tables/TypesMessages.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "core/testing/Affichage.h"

namespace ks {
namespace {

// An enumeration held in two bytes, needed to reach the branch of EnumereEnEntier that answers 0
// for wide types.
enum class TypeLargeEssai : uint16_t { leA, leB };
KS_TYPE_ENUM(TypeLargeEssai, leA, leB)

TEST(TypesMessages, LesConversionsEnEntierVerifientLaPlage) {
  // The last value of each enumeration: this also fixes its length, since a value inserted before
  // it would shift the ordinal.
  EXPECT_EQ(CategorieMessageEnEntier(TypeCategorieMessage::CM_Cours), 7);
  EXPECT_EQ(GenreIndividuEnEntier(TypeGenreIndividu::GI_MaitreDeStage), 5);
  EXPECT_EQ(OrigineCreationLettreTypeEnEntier(TypeOrigineCreationLettreType::OCLT_Pre_ParMotDePasse), 11);
  EXPECT_EQ(CategorieModeleMailEnEntier(TypeCategorieModeleMail::CMM_Annulation), 3);
  try {
    // 8 is one past CM_Cours. The cast itself is valid, as the underlying type is uint8_t, so the
    // refusal must come from the conversion.
    CategorieMessageEnEntier(TypeCategorieMessage(8));
    // Reached only when nothing was thrown. The explicit try block is there to read the message,
    // which EXPECT_THROW does not give.
    FAIL();
  } catch (const ERangeError& e) {
    EXPECT_EQ(e.Message(), "Valeur hors limites");
  }
  EXPECT_THROW(GenreIndividuEnEntier(TypeGenreIndividu(6)), ERangeError);
  // int32_t has a type description but is no enumeration, so the kind is refused before the
  // ordinal is looked at.
  EXPECT_THROW(EnumereEnEntier(0, TypeInfo<int32_t>()), EConvertError);
  // The ordinal 1 is valid for leB, yet the answer is 0 because of the size.
  EXPECT_EQ(EnumereEnEntier(1, TypeInfo<TypeLargeEssai>()), 0);  // wider than a byte

  // Read back: a value outside the kinds is nothing, never cast.
  EXPECT_EQ(EntierEnGenreIndividu(1), TypeGenreIndividu::GI_Etudiant);
  // 256 and 257 would become the valid kinds 0 and 1 if they were cut to one byte before the range
  // check.
  for (int32_t v : {-1, 6, 256, 257})
    EXPECT_FALSE(EntierEnGenreIndividu(v).has_value()) << v;
}

TEST(TypesMessages, LesLibelles) {
  EXPECT_EQ(LibelleCategorieMessage(6), "Stage > Absence");
  EXPECT_EQ(LibelleCategorieMessage(8), "");
  EXPECT_EQ(LibelleCategorieMessage(-1), "");
  EXPECT_EQ(LibelleGenreIndividu(4), "Responsable d'entreprise");
  // Ordinal 3 shares its text with ordinal 2.
  EXPECT_EQ(LibelleOrigineCreationLettreType(3), "Relevé d'absences");
  EXPECT_EQ(LibelleOrigineCreationLettreType(10), "Convocation oral");
  EXPECT_EQ(LibelleOrigineCreationLettreType(12), "");
  EXPECT_EQ(LibelleCategorieModeleMail(1), "Demande Réservation");
  using enum TypeOptionVisibiliteMessage;
  EXPECT_EQ(LibelleOptionsVisibiliteMessage({}), "");
  EXPECT_EQ(LibelleOptionsVisibiliteMessage({OVM_Client}), "");
  EXPECT_EQ(LibelleOptionsVisibiliteMessage({OVM_Etudiants}), "Etudiants");
  // OVM_Client has no label but still brings its separator, hence the trailing comma and space.
  EXPECT_EQ(LibelleOptionsVisibiliteMessage({OVM_Etudiants, OVM_Client}), "Etudiants, ");

  // The set in the low byte of a Cardinal, the other bytes ignored.
  const TypeOptionsVisibiliteMessage deux{OVM_Etudiants, OVM_Client};
  // Bit 0 for OVM_Etudiants and bit 1 for OVM_Client: 1 + 2 = 3.
  EXPECT_EQ(TMethodesEnsembleOptionVisibiliteMessage::EnsembleEnCardinal(deux), 3u);
  // The byte 0xFF above is dropped, and 0x02 has only bit 1 set.
  EXPECT_EQ(TMethodesEnsembleOptionVisibiliteMessage::CardinalEnEnsemble(0xFF02),
            TypeOptionsVisibiliteMessage{OVM_Client});
}

TEST(TypesMessages, LeMediaDUneLettreEnvoyee) {
  using enum TypeMediaMessage;
  struct Cas {
    TypeMediaLettreEnvoyee media;
    bool courrier, courriel, maileva;
    const char* attendu;
  };
  // A word needs both its switch and its medium. The first row has the letter switch on without a
  // letter, the third a letter with its switch off, and the fourth has all three words.
  const Cas cas[] = {
      {{MLE_Courriel, MLE_MailevaDelivre}, true, true, true, "e-mail et Maileva"},
      {{MLE_Courriel, MLE_MailevaDelivre}, true, false, true, "Maileva"},
      {{MLE_Lettre}, false, true, true, ""},
      {{MLE_Lettre, MLE_Courriel, MLE_MailevaErreur}, true, true, true, "Courrier et e-mail et Maileva"},
      {{}, true, true, true, ""},
      {{MLE_Lettre, MLE_MailevaEnvoye}, true, true, false, "Courrier"},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(LibelleMediaLettreEnvoyee(c.media, c.courrier, c.courriel, c.maileva), c.attendu) << c.attendu;
}

TEST(TypesMessages, LesProduitsDUnMessageTiennentDansUnOctet) {
  TypeProduitsMessage produits{TypeProduitQuarnSolvane::PQS_KS, TypeProduitQuarnSolvane::PQS_BRIVOLA};
  EXPECT_EQ(sizeof produits, 1u);
  // 0x12 has bits 1 and 4 set, for PQS_BRIVOLA and PQS_KS. The set starts at 1, but its bits are
  // not shifted down, so bit 0 stays unused.
  EXPECT_EQ(produits.Octets()[0], 0x12);
  EXPECT_EQ(TypeInfo<TypeProduitsMessage>()->Taille, 1u);
  // The names are indexed by ordinal from 0, so index 4 is the product whose bit is 4.
  EXPECT_EQ(TypeInfo<TypeProduitQuarnSolvane>()->NomsEnum[4], "PQS_KS");
}

}  // namespace
}  // namespace ks
