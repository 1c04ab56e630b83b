#include "model/tables/TableKS_Lieu.h"

#include <gtest/gtest.h>

#include "model/testing/BaseTablesTest.h"

namespace ks::essai_lieu {
// A row whose address points at a place.
struct TypeDomicile {
  uint32_t Ident = 0;
  TypeAdresse Adresse;
};
KS_TYPE_RECORD(TypeDomicile, Ident, Adresse)
}  // namespace ks::essai_lieu

namespace ks {
namespace {

using essai_lieu::TypeDomicile;

class TXiDomicileEssai : public TXiSchema<TypeDomicile> {
  KS_CLASSE(TXiDomicileEssai, TXiSchema<TypeDomicile>)
 public:
  static const TSchemaTable& Schema() {
    static const TSchemaTable schema{.Classe = "TXiDomicileEssai",
                                     .References = {Reference("Adresse.Ville", "TXiLieu", ZeroAutorise)}};
    return schema;
  }
  explicit TXiDomicileEssai(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}
};

struct BaseLieux {
  std::unique_ptr<test::TBaseTablesTest> base = test::NouvelleBaseTablesTest([](test::TBaseTablesTest& b) {
    b.NouvelleTable<TXiLieu>(&b);
    b.NouvelleTable<TXiDomicileEssai>(&b);
  });
  TXiLieu* lieux = base->Table<TXiLieu>();
  TXiDomicileEssai* domiciles = base->Table<TXiDomicileEssai>();

  uint32_t Lieu(const QString& ALibelle, uint32_t APays = 0) {
    TypeLieu l;
    l.NumeroPays = APays;
    l.Libelle = ALibelle;
    return lieux->CreerArticle(l);
  }
};

TEST(TableKS_Lieu, DeuxLieuxNePartagentPasUnNom) {
  BaseLieux b;
  const uint32_t brest = b.Lieu("Brest", 4);
  EXPECT_THROW(b.Lieu("BREST"), EExceptionCreationImpossible);
  EXPECT_EQ(b.lieux->NombreArticles(), 1);
  EXPECT_EQ(b.lieux->Libelle(brest), "Brest");
  EXPECT_EQ(b.lieux->Libelle(5), "");
  EXPECT_EQ(b.lieux->IdentsParLibelle("brest"), brest);
  const uint32_t quimper = b.Lieu("Quimper", 4);
  b.Lieu("Rome", 2);
  EXPECT_EQ(b.lieux->IdentsParPays(4), TCardinalDynArray({brest, quimper}));
}

// The countries are not in this base yet: the reference waits for them.
TEST(TableKS_Lieu, LesPaysSontAttendus) {
  BaseLieux b;
  EXPECT_EQ(b.lieux->ReferencesEnAttente(), QStringList({"NumeroPays -> TXiPays"}));
  EXPECT_EQ(b.lieux->TableGardee(0), nullptr);
  EXPECT_NO_THROW(b.Lieu("Oslo", 12));
  const TSchemaTable& schema = TXiLieu_Base::Schema();
  ASSERT_EQ(schema.Correcteurs.size(), 1u);
  EXPECT_EQ(schema.Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
}

// A place an address points to is not deletable, nor can it be deleted.
TEST(TableKS_Lieu, UnLieuReferenceNEstPasSupprimable) {
  BaseLieux b;
  const uint32_t vannes = b.Lieu("Vannes"), lorient = b.Lieu("Lorient");
  TypeDomicile d;
  d.Adresse.Ville = vannes;
  b.domiciles->CreerArticle(d);
  EXPECT_FALSE(b.lieux->ArticleSupprimable(vannes));
  EXPECT_TRUE(b.lieux->ArticleSupprimable(lorient));
  EXPECT_THROW(b.lieux->SupprimerArticle(vannes), EExceptionReferencementArticleSurSuppression);
  d.Adresse.Ville = 9;
  EXPECT_THROW(b.domiciles->CreerArticle(d), EExceptionReferencementInvalide);
}

}  // namespace
}  // namespace ks
