// The seven reference lists of people rows, tested as one table of cases.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Assurance.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_ModaliteAdmission.h"
#include "model/tables/TableKS_MotifCotisation.h"
#include "model/tables/TableKS_Mutuelle.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Province.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// One list: how to make a row of a name, read its label, and whether a row
// in use is kept from deletion.
struct CasListePersonnelle {
  const char* Nom;
  // The three functions take the base as an argument because the cases are built when the suite is
  // registered, before a test body has made its own base.
  std::function<TXiClientServeur_*(TBaseXiKS&)> Table;
  // Gives the number of the new row, which Libelle then takes; a refused row comes out as an
  // exception, not as a number.
  std::function<uint32_t(TBaseXiKS&, const QString&)> Creer;
  std::function<QString(TBaseXiKS&, uint32_t)> Libelle;
};

// Turns member pointers into closures that no longer name the table's type, so that tables of
// different classes fit in one array of cases. X is the table class and T its row type, both
// deduced from the arguments. ALibelle must read back the field AChamp designates, since the test
// compares the two.
template <class X, class T>
CasListePersonnelle CasListe(const char* ANom, X* (TBaseXiKS::*AAcces)() const, QString T::*AChamp,
                             QString (X::*ALibelle)(uint32_t) const) {
  return {ANom, [AAcces](TBaseXiKS& b) -> TXiClientServeur_* { return (b.*AAcces)(); },
          [AAcces, AChamp](TBaseXiKS& b, const QString& n) {
            T r{};
            r.*AChamp = n;
            // Countries also refuse a nationality already there, so each name brings its own:
            // "Premier" gives "Premier-nationalite" and "" gives "-nationalite". Without this,
            // "Premier" would take the empty nationality and the row named "" would be refused for
            // the wrong reason.
            if constexpr (std::is_same_v<T, TypePays>) r.Nationalite = n + "-nationalite";
            return (b.*AAcces)()->CreerArticle(r);
          },
          [AAcces, ALibelle](TBaseXiKS& b, uint32_t a) { return ((b.*AAcces)()->*ALibelle)(a); }};
}

class ListesPersonnelles : public ::testing::TestWithParam<CasListePersonnelle> {};

// A second row with a name already there is refused, two empty names
// included; the label getter answers "" for a missing row.
TEST_P(ListesPersonnelles, DeuxRangeesNePartagentPasUnNom) {
  test::TBaseKSTest base;
  const CasListePersonnelle& cas = GetParam();
  const uint32_t a = cas.Creer(*base, "Premier");
  EXPECT_EQ(cas.Libelle(*base, a), "Premier");
  EXPECT_THROW(cas.Creer(*base, "Premier"), EExceptionCreationImpossible);
  cas.Creer(*base, "");
  EXPECT_THROW(cas.Creer(*base, ""), EExceptionCreationImpossible);
  // The rows "Premier" and ""; the two refused creations left nothing behind.
  EXPECT_EQ(cas.Table(*base)->NombreArticles(), 2);
  // 0 is no row's number, and 99 lies beyond the two rows made.
  EXPECT_EQ(cas.Libelle(*base, 0), "");
  EXPECT_EQ(cas.Libelle(*base, 99), "");
  // A new row is cleared.
  TypeCivilite nouveau;
  // Set beforehand, so that the empty name below shows a clearing and not just a fresh record.
  nouveau.Nom = "x";
  base->XiCivilite()->InitialiserNouvelArticle(nouveau);
  EXPECT_EQ(nouveau.Nom, "");
}

// A new list needs one more line here. Its first argument ends the test's name, as in
// "Tables/ListesPersonnelles.DeuxRangeesNePartagentPasUnNom/Pays", so it must be unique and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Tables, ListesPersonnelles,
    ::testing::Values(CasListe("Civilite", &TBaseXiKS::XiCivilite, &TypeCivilite::Nom, &TXiCivilite::Nom),
                      CasListe("Pays", &TBaseXiKS::XiPays, &TypePays::Nom, &TXiPays::Nom),
                      CasListe("Province", &TBaseXiKS::XiProvince, &TypeProvince::Nom, &TXiProvince::Nom),
                      CasListe("Assurance", &TBaseXiKS::XiAssurance, &TypeAssurance::Nom, &TXiAssurance::Nom),
                      CasListe("ModaliteAdmission", &TBaseXiKS::XiModaliteAdmission, &TypeModaliteAdmission::Libelle,
                               &TXiModaliteAdmission::Libelle),
                      CasListe("MotifCotisation", &TBaseXiKS::XiMotifCotisation, &TypeMotifCotisation::Nom,
                               &TXiMotifCotisation::Nom),
                      CasListe("Mutuelle", &TBaseXiKS::XiMutuelle, &TypeMutuelle::Nom, &TXiMutuelle::Nom)),
    [](const ::testing::TestParamInfo<CasListePersonnelle>& info) { return std::string(info.param.Nom); });

// Outside the table of cases: it runs once, on countries alone, as they have a second field that
// must be unique.
TEST(ListesPersonnelles, DeuxPaysPartagentUnCodeMaisPasUneNationalite) {
  test::TBaseKSTest base;
  TXiPays* pays = base->XiPays();
  auto creer = [&](const QString& code, const QString& nom, const QString& nationalite) {
    TypePays p;
    p.Code = code;
    p.Nom = nom;
    p.Nationalite = nationalite;
    return pays->CreerArticle(p);
  };
  const uint32_t france = creer("FR", "France", "Française");
  EXPECT_NO_THROW(creer("FR", "Polynésie", "Polynésienne"));
  // Code and name are both new here, so the nationality alone can cause the refusal.
  EXPECT_THROW(creer("MC", "Monaco", "Française"), EExceptionCreationImpossible);
  // An empty nationality counts as a value like another: one row may have it, the second is
  // refused.
  creer("XA", "Sans nationalité", "");
  EXPECT_THROW(creer("XB", "Autre", ""), EExceptionCreationImpossible);
  // France, Polynésie and "Sans nationalité".
  EXPECT_EQ(pays->NombreArticles(), 3);
  EXPECT_EQ(pays->Nationalite(france), "Française");
  EXPECT_EQ(pays->Nationalite(0), "");
}

// A country a place points to is kept; once the place lets it go, it can be
// deleted. An insurance keeps the engine's answer.
TEST(ListesPersonnelles, UnPaysReferenceNEstPasSupprimable) {
  test::TBaseKSTest base;
  TypePays p;
  p.Nom = "Italie";
  p.Nationalite = "Italienne";
  const uint32_t italie = base->XiPays()->CreerArticle(p);
  TypeLieu l;
  l.Libelle = "Rome";
  l.NumeroPays = italie;
  const uint32_t rome = base->XiLieu()->CreerArticle(l);
  // The place found its country at creation, so no reference is left waiting to be resolved.
  EXPECT_TRUE(base->XiLieu()->ReferencesEnAttente().isEmpty());
  EXPECT_FALSE(base->XiPays()->ArticleSupprimable(italie));
  EXPECT_THROW(base->XiPays()->SupprimerArticle(italie), EExceptionReferencementArticleSurSuppression);
  // The whole row is written back with its label unchanged; country 0 means that it points to
  // none.
  l.NumeroPays = 0;
  base->XiLieu()->ModifierArticle(rome, l);
  EXPECT_TRUE(base->XiPays()->ArticleSupprimable(italie));
  TypeAssurance a;
  a.Nom = "Mutuelle du Nord";
  const uint32_t assurance = base->XiAssurance()->CreerArticle(a);
  EXPECT_TRUE(base->XiAssurance()->ArticleSupprimable(assurance));
}

}  // namespace
}  // namespace ks
