#include "model/calendrier/ParametreDomaine.h"

#include <gtest/gtest.h>

#include "core/objects/MetaInfo.h"
#include "core/testing/FormateursTest.h"

namespace ks {
namespace {

using BancDomaine = test::Banc<TBinaryFormatter>;

TypeDomaine SemainesParametreDomaine(std::initializer_list<int32_t> ASemaines) {
  TypeDomaine d;
  for (int32_t s : ASemaines) d.AjouterSemaine(s);
  return d;
}

TEST(ParametreDomaine, UnTableauDeSemainesEcritOctetParOctet) {
  Ptr<TArrayOfDomaine> t = Nouveau<TArrayOfDomaine>(true);
  t->Ajouter(SemainesParametreDomaine({1, 2}));
  t->Ajouter(SemainesParametreDomaine({52}));
  BancDomaine b;
  TFSTout::Class().SerialiserObjet(t.get(), b.formateur);
  // Capacity 100, step 100, not freed, not sorted, mode 0, "NIL", not kept
  // sorted, duplicates, two elements of 8 bytes each.
  EXPECT_EQ(b.Hexa(),
            "64 00 00 00 64 00 00 00 00 00 00 00 00 00 03 00 00 00 4E 49 4C 00 01 "
            "02 00 00 00 06 00 00 00 00 00 00 00 00 00 00 00 00 00 10 00");
  b.Relire();
  Ptr<TArrayOfDomaine> relu = Nouveau<TArrayOfDomaine>(true);
  TFSTout::Class().DeserialiserObjet(relu.get(), b.formateur);
  ASSERT_EQ(relu->GetNombreElements(), 2);
  EXPECT_EQ(relu->GetElement(0), SemainesParametreDomaine({1, 2}));
  EXPECT_EQ(relu->GetElement(1), SemainesParametreDomaine({52}));
}

TEST(ParametreDomaine, UnParametreDeSemainesEcritOctetParOctet) {
  Ptr<IParametreDomaine> p = TParametreDomaine::Creer(SemainesParametreDomaine({1, 2}), QStringLiteral("ADomaine"));
  BancDomaine b;
  TFSTout::Class().SerialiserObjet(p.get(), b.formateur);
  // The name, the liberation flag, the value.
  EXPECT_EQ(b.Hexa(), "08 00 00 00 41 44 6F 6D 61 69 6E 65 00 06 00 00 00 00 00 00 00");
  b.Relire();
  Ptr<IParametreDomaine> relu = TParametreDomaine::Creer(TypeDomaine(), QString());
  TFSTout::Class().DeserialiserObjet(relu.get(), b.formateur);
  EXPECT_EQ(relu->GetNom(), "ADomaine");
  EXPECT_EQ(relu->GetValeur(), SemainesParametreDomaine({1, 2}));
  // Assign takes the value through the typed interface; another type is refused.
  Ptr<IParametreDomaine> copie = TParametreDomaine::Creer(TypeDomaine(), QString());
  copie->Assign(relu.get());
  EXPECT_EQ(copie->GetValeur(), SemainesParametreDomaine({1, 2}));
  EXPECT_THROW(copie->Assign(TParametreCardinal::Creer(1, QStringLiteral("X")).get()), EIntfCastError);
  // Read by name.
  TVerrouMetaInfo verrou;
  EXPECT_TRUE(TSingletonMetaInfo::GetMetaInfoParNom(QStringLiteral("IParametreDomaine")));
}

TEST(ParametreDomaine, OrdreEtBornesDuTableau) {
  const TypeDomaine un = SemainesParametreDomaine({1});
  // Mode 1: {1} above the empty set; any other mode the opposite.
  EXPECT_EQ(TMethodesDomaine_::Comparer(un, TypeDomaine(), nullptr, 1), 1);
  EXPECT_EQ(TMethodesDomaine_::Comparer(un, TypeDomaine(), nullptr, 0), -1);
  // Kept sorted in the default mode: descending images.
  Ptr<TArrayOfDomaine> t = Nouveau<TArrayOfDomaine>(true);
  t->SetToujoursTrie(true);
  t->SetDoublonsAutorises(false);
  t->Ajouter(un);
  t->Ajouter(SemainesParametreDomaine({3}));
  EXPECT_EQ(t->Ajouter(un), 1);
  ASSERT_EQ(t->GetNombreElements(), 2);
  EXPECT_EQ(t->GetElement(0), SemainesParametreDomaine({3}));
  // Out of bounds: the empty set; positional writes and moves change nothing.
  EXPECT_TRUE(t->GetElement(-1).EstVide());
  EXPECT_TRUE(t->GetElement(2).EstVide());
  EXPECT_TRUE(t->EstNul(2));
  t->SetElement(0, un);
  t->Deplacer(0, 1);
  EXPECT_EQ(t->GetElement(0), SemainesParametreDomaine({3}));
  EXPECT_EQ(t->GetElement(1), un);
  // A capacity below the count changes nothing.
  t->SetTaille(1);
  EXPECT_EQ(t->GetTaille(), 100);
  // Through a parameter.
  Ptr<IParametreDomaine> p = TParametreDomaine::Creer(TypeDomaine(), QString());
  t->GetElementParametre(1, p.get());
  EXPECT_EQ(p->GetValeur(), un);
}

}  // namespace
}  // namespace ks
