#include "core/serialisation/SerialisateurParametre.h"

#include <gtest/gtest.h>

#include "core/serialisation/BinaryFormatter.h"
#include "core/testing/FormateursTest.h"

namespace ks {
namespace serialisateurparametre_test {
struct TypeCoordonnee {
  int16_t X;
  int16_t Y;
};
KS_TYPE_RECORD(TypeCoordonnee, X, Y)

struct TypePoste {
  uint32_t Ident;
  QString Libelle;
  TypeCoordonnee Position;
  bool Actif;
};
KS_TYPE_RECORD(TypePoste, Ident, Libelle, Position, Actif)
}  // namespace serialisateurparametre_test

using serialisateurparametre_test::TypePoste;

TEST(SerialisateurParametre, UnRecordSEcritChampParChampEtSeRelit) {
  const Ptr<ISerialisateurParametre> s = SerialisateurEnregistrement<TypePoste>();
  EXPECT_EQ(s->TailleMemoire(), int32_t(sizeof(TypePoste)));
  TConteneurParametre* c = s->CreerConteneur(QStringLiteral("TPoste"));
  EXPECT_EQ(c->Nom(), "TPoste");
  auto& poste = *static_cast<TypePoste*>(c->AdresseValeur());
  EXPECT_EQ(poste.Ident, 0u);  // the empty value
  poste = TypePoste{7, QStringLiteral("é"), {-1, 2}, true};

  test::Banc<TBinaryFormatter> banc;
  EXPECT_EQ(s->EcrireValeur(banc.formateur, &poste), 18);
  // Ident, the string (count, UTF-8), the inner record's fields, the Boolean
  // (through Write, an enumeration: a 4-byte ordinal).
  EXPECT_EQ(banc.Hexa(), "07 00 00 00 02 00 00 00 C3 A9 FF FF 02 00 01 00 00 00");

  TypePoste relu{};
  banc.Relire();
  EXPECT_EQ(s->LireValeur(banc.formateur, &relu), 18);
  EXPECT_EQ(relu.Libelle, "é");
  EXPECT_EQ(relu.Position.X, -1);
  EXPECT_EQ(relu.Position.Y, 2);
  EXPECT_TRUE(relu.Actif);

  s->ViderValeur(&relu);
  EXPECT_TRUE(relu.Libelle.isEmpty());
  EXPECT_EQ(relu.Ident, 0u);
  s->DetruireConteneur(c, true);
}

}  // namespace ks
