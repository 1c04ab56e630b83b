#include "model/tables/TableKS_Periode.h"

#include <gtest/gtest.h>

#include "model/tables/TableKS_Calendrier.h"
#include "model/testing/BaseTablesTest.h"

namespace ks::essai_periode {
// A row that points at a period.
struct TypeReservationPeriode {
  uint32_t Ident = 0;
  uint32_t NumeroPeriode = 0;
};
KS_TYPE_RECORD(TypeReservationPeriode, Ident, NumeroPeriode)
}  // namespace ks::essai_periode

namespace ks {
namespace {

using essai_periode::TypeReservationPeriode;

class TXiReservationPeriodeEssai : public TXiSchema<TypeReservationPeriode> {
  KS_CLASSE(TXiReservationPeriodeEssai, TXiSchema<TypeReservationPeriode>)
 public:
  static const TSchemaTable& Schema() {
    static const TSchemaTable schema{.Classe = "TXiReservationPeriodeEssai",
                                     .References = {Reference("NumeroPeriode", "TXiPeriode", ZeroAutorise)}};
    return schema;
  }
  explicit TXiReservationPeriodeEssai(TBaseXi* ABase) : TXiSchema(ABase, Schema()) {}
};

// A period that a row points to cannot be deleted, nor is it deletable;
// deleting its calendar is refused while it exists.
TEST(TableKS_Periode, UnePeriodeReferenceeNEstPasSupprimable) {
  std::unique_ptr<test::TBaseTablesTest> base = test::NouvelleBaseTablesTest([](test::TBaseTablesTest& b) {
    b.NouvelleTable<TXiCalendrier>(&b);
    b.NouvelleTable<TXiPeriode>(&b);
    b.NouvelleTable<TXiReservationPeriodeEssai>(&b);
  });
  TXiCalendrier* calendriers = base->Table<TXiCalendrier>();
  TXiPeriode* periodes = base->Table<TXiPeriode>();
  TypeCalendrier c{.Libelle = "Année"};
  const uint32_t annee = calendriers->CreerArticle(c);
  TypePeriode p{.Libelle = "P1", .NumeroCalendrier = annee, .Ordre = 1};
  const uint32_t p1 = periodes->CreerArticle(p);
  p = {.Libelle = "P2", .NumeroCalendrier = annee, .Ordre = 2};
  const uint32_t p2 = periodes->CreerArticle(p);
  TypeReservationPeriode r{.NumeroPeriode = p1};
  base->Table<TXiReservationPeriodeEssai>()->CreerArticle(r);

  EXPECT_FALSE(periodes->ArticleSupprimable(p1));
  EXPECT_TRUE(periodes->ArticleSupprimable(p2));
  EXPECT_THROW(periodes->SupprimerArticle(p1), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(calendriers->SupprimerArticle(annee), EExceptionReferencementArticleSurSuppression);
  EXPECT_EQ(periodes->TableGardee(0), calendriers);
  // Without the user copies, the owner's reference waits and a new calendar has no owner.
  EXPECT_EQ(calendriers->ReferencesEnAttente(), QStringList({"Proprietaire -> TXiCopieUtilisateur"}));
  TypeCalendrier nouveau;
  calendriers->InitialiserNouvelArticle(nouveau);
  EXPECT_EQ(nouveau.Proprietaire, 0u);
}

}  // namespace
}  // namespace ks
