#include "impression/rendu/ListeRessourceImp.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ks {
namespace {

using GI = TypeGenreRessourceImp;

TypeRessourceImp Res(uint32_t ANumero, GI AGenre = GI::ClasseImp) {
  TypeRessourceImp r;
  r.Init(ANumero, AGenre);
  return r;
}

TEST(ListeRessourceImp, CroissanceEtPositions) {
  TypeListeRessourceImp liste;
  std::vector<int32_t> capacites;
  for (uint32_t i = 1; i <= 19; ++i) {
    liste.Append(Res(i));
    if (capacites.empty() || capacites.back() != liste.Capacite()) capacites.push_back(liste.Capacite());
  }
  EXPECT_EQ(capacites, (std::vector<int32_t>{8, 12, 18, 27}));
  EXPECT_EQ(liste.Count(), 19);
  EXPECT_EQ(liste[0], Res(1));
  EXPECT_EQ(liste[-1], Res(19));
  EXPECT_EQ(liste[-19], Res(1));
  EXPECT_THROW(liste[19], std::out_of_range);
  EXPECT_THROW(liste[-20], std::out_of_range);
  // The same number of another kind is another item.
  EXPECT_EQ(liste.Chercher(Res(5)), 4);
  EXPECT_EQ(liste.Chercher(Res(5), 5), ~19);
  EXPECT_LT(liste.Chercher(Res(5, GI::TDImp)), 0);
  EXPECT_FALSE(liste.Contains(Res(20)));
  liste.Clear();
  EXPECT_EQ(liste.Count(), 0);
  EXPECT_EQ(liste.Capacite(), 27);
  EXPECT_EQ(liste.Chercher(Res(1)), -1);
  EXPECT_THROW(liste[0], std::out_of_range);
}

TEST(ListeRessourceImp, CopiesIndependantesEtSansDoublons) {
  TypeListeRessourceImp a;
  a.Append(Res(1));
  a.Append(Res(2, GI::TDImp));
  TypeListeRessourceImp b = a;
  b.Append(Res(3));
  a.Append(Res(4));
  EXPECT_EQ(a.Items(), (std::vector<TypeRessourceImp>{Res(1), Res(2, GI::TDImp), Res(4)}));
  EXPECT_EQ(b.Items(), (std::vector<TypeRessourceImp>{Res(1), Res(2, GI::TDImp), Res(3)}));
  // Appending a list to itself doubles it.
  b.Append(b);
  EXPECT_EQ(b.Count(), 6);
  EXPECT_EQ(b[3], Res(1));
  const std::vector<TypeRessourceImp> doublons{Res(3), Res(1), Res(3), Res(1, GI::OptionImp), Res(1)};
  EXPECT_EQ(ListeSansDoublons(doublons), (std::vector<TypeRessourceImp>{Res(3), Res(1), Res(1, GI::OptionImp)}));
  a.Assign(ListeSansDoublons(b.Items()));
  EXPECT_EQ(a.Items(), (std::vector<TypeRessourceImp>{Res(1), Res(2, GI::TDImp), Res(3)}));
  std::vector<uint32_t> numeros;
  for (const TypeRessourceImp& r : a) numeros.push_back(r.Numero);
  EXPECT_EQ(numeros, (std::vector<uint32_t>{1, 2, 3}));
}

}  // namespace
}  // namespace ks
