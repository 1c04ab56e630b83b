/*
 * Checks that a record written and read in place through its compiled image behaves as the
 * field-by-field path over a binary formatter, which serves as the reference. The helpers run one
 * value or one byte array down both paths, and the tests compare bytes, values and exception
 * classes. One test pins the stream form of a small record byte by byte, and the last one fixes
 * which records and which formatters may use the image. A kind of field added to the image belongs
 * in TypeMesure too, or no test here covers it.
 */
#include "core/serialisation/SerialisateurParametre.h"
#include "core/serialisation/SerialisateursParametres.h"

#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"

namespace ks {
namespace serialisateurparametre_test {
struct TypeCoordonnee {
  int16_t X;
  int16_t Y;
};
KS_TYPE_RECORD(TypeCoordonnee, X, Y)

struct TypePoste {
  // A string makes the C++ size of this record differ from its 32-bit size, so the first test can
  // tell the two apart.
  uint32_t Ident;
  QString Libelle;
  TypeCoordonnee Position;
  bool Actif;
};
KS_TYPE_RECORD(TypePoste, Ident, Libelle, Position, Actif)

enum class TypeCouleur : uint8_t { coRouge, coVert, coBleu };
KS_TYPE_ENUM(TypeCouleur, coRouge, coVert, coBleu)

// Every kind a record image takes.
struct TypeMesure {
  int8_t Signe;
  uint8_t Octet;
  int16_t Court;
  uint16_t Mot;
  int32_t Entier;
  uint32_t Cardinal;
  int64_t Grand;
  float Simple;
  double Double;
  // Travels as ten bytes whatever sizeof(Extended) is, which is why the offset of the name's count
  // adds 10 for it.
  Extended Etendu;
  TypeCouleur Couleur;
  bool Actif;
  QString Nom;
  TypeCoordonnee Position;
  QString Note;
  TByteDynArray Bloc;
};
KS_TYPE_RECORD(TypeMesure, Signe, Octet, Court, Mot, Entier, Cardinal, Grand, Simple, Double, Etendu, Couleur,
               Actif, Nom, Position, Note, Bloc)

struct TypeAvecEnsemble {
  uint32_t Ident;
  // A set is a kind the image does not take: this one field is enough to leave the record without
  // an image.
  TSet<uint8_t, 0, 40> Valeurs;
};
KS_TYPE_RECORD(TypeAvecEnsemble, Ident, Valeurs)

QByteArray EcritParChamps(const TypeMesure& AValeur) {
  // The reference bytes: each expected value of the in-place tests comes from this path, so a
  // change to the formatter moves the expectation with it.
  test::Banc<TBinaryFormatter> banc;
  EcrireRecordParChamps(banc.formateur, &AValeur, TypeInfo<TypeMesure>());
  return QByteArray(reinterpret_cast<const char*>(banc.flux->Memory()), qsizetype(banc.flux->Size()));
}

QByteArray EcritEnPlace(const TImageRecordBinaire& AImage, const TypeMesure& AValeur) {
  // Filled with 0xEE rather than zero: a byte that Ecrire skips then differs from the formatter's
  // zero instead of matching it by chance.
  QByteArray octets(qsizetype(AImage.Taille(&AValeur)), '\xEE');
  auto* debut = reinterpret_cast<uint8_t*>(octets.data());
  // Ecrire returns the address after its last byte. Comparing it with the size given by Taille
  // proves that the sizing pass and the writing pass agree.
  EXPECT_EQ(AImage.Ecrire(debut, &AValeur), debut + octets.size());
  return octets;
}

// The exception class a read of AOctets raises, in place then field by field ("" for none).
std::pair<QString, QString> RefusDe(const TImageRecordBinaire& AImage, const QByteArray& AOctets) {
  const auto* debut = reinterpret_cast<const uint8_t*>(AOctets.constData());
  // Both reads fill the same value, and a refused read may leave it half filled. That does no harm
  // here, since only the exception classes are compared.
  TypeMesure valeur{};
  QString enPlace;
  test::MessageDe([&] { AImage.Lire(debut, debut + AOctets.size(), &valeur); }, &enPlace);
  test::Banc<TBinaryFormatter> banc;
  banc.Charger(AOctets);
  QString parChamps;
  test::MessageDe([&] { LireRecordParChamps(banc.formateur, &valeur, TypeInfo<TypeMesure>()); }, &parChamps);
  return {enPlace, parChamps};
}
}  // namespace serialisateurparametre_test

using serialisateurparametre_test::TypeMesure;
using serialisateurparametre_test::TypePoste;

TEST(SerialisateurParametre, UnRecordSEcritChampParChampEtSeRelit) {
  const Ptr<ISerialisateurParametre> s = SerialisateurEnregistrement<TypePoste>();
  // The 32-bit size: Ident 0, Libelle 4, Position (two SmallInt) 8, Actif 12, rounded to 16.
  EXPECT_EQ(s->TailleMemoire(), 16);
  // The size in C++ memory, the one a container allocates; it is not the 32-bit size tested above.
  EXPECT_EQ(s->TailleValeur(), int32_t(sizeof(TypePoste)));
  TConteneurParametre* c = s->CreerConteneur(QStringLiteral("TPoste"));
  EXPECT_EQ(c->Nom(), "TPoste");
  // The container owns the value at this address, so the reference must not be used after
  // DetruireConteneur below.
  auto& poste = *static_cast<TypePoste*>(c->AdresseValeur());
  EXPECT_EQ(poste.Ident, 0u);  // the empty value
  poste = TypePoste{7, QStringLiteral("é"), {-1, 2}, true};

  test::Banc<TBinaryFormatter> banc;
  // 4 for Ident, 4 + 2 for the count and the two UTF-8 bytes of é, 2 + 2 for Position and 4 for
  // Actif make 18.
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

  // The value must stay a constructed record after the reset: its string is read on the next line
  // and destroyed at the end of the test.
  s->ReinitialiserMemoire(&relu, true);
  EXPECT_TRUE(relu.Libelle.isEmpty());
  EXPECT_EQ(relu.Ident, 0u);
  s->DetruireConteneur(c, true);
}

TEST(SerialisateurParametre, UnRecordEnPlaceAExactementLesOctetsDuFormateurChampParChamp) {
  using serialisateurparametre_test::EcritEnPlace;
  using serialisateurparametre_test::EcritParChamps;
  // The pointer outlives the temporary serialiser reference because images are kept per type for
  // the whole process.
  const TImageRecordBinaire* image = SerialisateurEnregistrement<TypeMesure>()->ImageRecord();
  ASSERT_TRUE(image);
  // Texts of every UTF-8 width, a pair of surrogates, and lone surrogates
  // (which toUtf8 writes its own way) at the end, alone and before another character.
  const QString textes[] = {QString(),
                            QStringLiteral("Salle 12"),
                            QStringLiteral("été ß"),
                            QStringLiteral("€ 中文"),
                            QStringLiteral("😀 x"),
                            QStringLiteral("a") + QChar(0xD83D),
                            QString(QChar(0xDE00)) + QStringLiteral("b"),
                            QString(QChar(0xD83D)) + QStringLiteral("c"),
                            QString(QChar(0xDE00))};
  // Varies the other fields with the text. At rank 4, Octet is 204, Note is the text with "!" and
  // Bloc holds 28 bytes of 0xF4; at rank 3, Note is null and Bloc is empty.
  int32_t rang = 0;
  for (const QString& texte : textes) {
    SCOPED_TRACE(rang);
    TypeMesure valeur{int8_t(-1 - rang), uint8_t(200 + rang), -300, 60000, INT32_MIN + rang, 0xFFFFFFF0u,
                      INT64_MIN, -1.5f, 1e300, 3.25L, serialisateurparametre_test::TypeCouleur::coBleu, true,
                      texte, {int16_t(-rang), 7}, rang % 2 ? QString() : texte + QStringLiteral("!"),
                      TByteDynArray(std::size_t(rang % 3 == 0 ? 0 : rang * 7), uint8_t(0xF0 + rang))};
    const QByteArray attendu = EcritParChamps(valeur);
    EXPECT_EQ(EcritEnPlace(*image, valeur), attendu);

    TypeMesure relu{};
    // A text already in place must be replaced, even when the string read is empty, as at rank 0.
    relu.Nom = QStringLiteral("avant");
    const auto* debut = reinterpret_cast<const uint8_t*>(attendu.constData());
    EXPECT_EQ(image->Lire(debut, debut + attendu.size(), &relu), attendu.size());
    TypeMesure parChamps{};
    test::Banc<TBinaryFormatter> banc;
    banc.Charger(attendu);
    LireRecordParChamps(banc.formateur, &parChamps, TypeInfo<TypeMesure>());
    EXPECT_EQ(relu.Signe, parChamps.Signe);
    EXPECT_EQ(relu.Octet, parChamps.Octet);
    EXPECT_EQ(relu.Court, parChamps.Court);
    EXPECT_EQ(relu.Mot, parChamps.Mot);
    EXPECT_EQ(relu.Entier, parChamps.Entier);
    EXPECT_EQ(relu.Cardinal, parChamps.Cardinal);
    EXPECT_EQ(relu.Grand, parChamps.Grand);
    // Plain equality is enough for the reals, as no value of this test is a NaN.
    EXPECT_EQ(relu.Simple, parChamps.Simple);
    EXPECT_EQ(relu.Double, parChamps.Double);
    EXPECT_EQ(relu.Etendu, parChamps.Etendu);
    EXPECT_EQ(relu.Couleur, parChamps.Couleur);
    EXPECT_EQ(relu.Actif, parChamps.Actif);
    EXPECT_EQ(relu.Nom, parChamps.Nom);
    // Checked apart because a null QString compares equal to an empty one, so the line above
    // cannot tell them apart.
    EXPECT_EQ(relu.Nom.isNull(), parChamps.Nom.isNull());
    EXPECT_EQ(relu.Position.X, parChamps.Position.X);
    EXPECT_EQ(relu.Position.Y, parChamps.Position.Y);
    EXPECT_EQ(relu.Note, parChamps.Note);
    EXPECT_EQ(relu.Bloc, parChamps.Bloc);
    // Also compared with the source, so that two reads wrong in the same way do not pass.
    EXPECT_EQ(relu.Bloc, valeur.Bloc);
    ++rang;
  }
}

TEST(SerialisateurParametre, UneImageCourteOuForgeeEstRefuseeCommeChampParChamp) {
  using serialisateurparametre_test::RefusDe;
  const TImageRecordBinaire& image = *SerialisateurEnregistrement<TypeMesure>()->ImageRecord();
  TypeMesure valeur{};
  valeur.Nom = QStringLiteral("Bé");
  valeur.Bloc = {1, 2, 3};
  const QByteArray octets = serialisateurparametre_test::EcritParChamps(valeur);
  // Cut anywhere: the bytes run out inside a field.
  for (qsizetype n = 0; n < octets.size(); ++n) {
    // Starts at no bytes at all and stops one short of the full record, so each strict prefix must
    // be refused by both paths.
    SCOPED_TRACE(n);
    EXPECT_EQ(RefusDe(image, octets.left(n)), std::make_pair(QString("EReadError"), QString("EReadError")));
  }
  // The offset of the name's count: the fixed fields before it.
  const qsizetype compte = 1 + 1 + 2 + 2 + 4 + 4 + 8 + 4 + 8 + 10 + 4 + 4;
  // The sum above is 52. The enumeration and the Boolean before the name take 4 bytes each, so
  // Couleur starts at 44 and Actif at 48.
  const qsizetype couleur = compte - 8;
  // The byte array's count: the last field, before its three bytes.
  const qsizetype bloc = octets.size() - 4 - 3;
  // Overwrites four bytes of a copy. The call to data() detaches the copy from octets, so each
  // case starts from the good record.
  auto avec = [&](qsizetype AOffset, uint32_t AValeur) {
    QByteArray forge = octets;
    std::memcpy(forge.data() + AOffset, &AValeur, 4);
    return forge;
  };
  // The record takes 74 bytes. A name count of 74 at offset 52 leaves only 18 bytes after it, and
  // a Bloc count of 4 at offset 67 leaves only 3. TypeCouleur ends at 2, so 3 is the first ordinal
  // refused.
  const struct {
    const char* Nom;
    QByteArray Octets;
    QString Classe;
  } cas[] = {
      {"un compte négatif", avec(compte, 0xFFFFFFFFu), "EReadError"},
      {"un compte au-delà des octets", avec(compte, uint32_t(octets.size())), "EReadError"},
      {"une énumération hors de ses valeurs", avec(couleur, 3), "ERangeError"},
      {"un booléen hors de ses valeurs", avec(couleur + 4, 2), "ERangeError"},
      {"un tableau d'octets au compte négatif", avec(bloc, 0xFFFFFFFFu), "EReadError"},
      {"un tableau d'octets au-delà des octets", avec(bloc, 4), "EReadError"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(RefusDe(image, c.Octets), std::make_pair(c.Classe, c.Classe));
  }
  // Written: an enumeration out of its values is refused before any byte.
  std::memset(&valeur.Couleur, 5, 1);
  QString classe;
  // Taille alone has to raise: it is called before the buffer is allocated, so the refusal comes
  // before there is a place to write.
  test::MessageDe([&] { image.Taille(&valeur); }, &classe);
  EXPECT_EQ(classe, "ERangeError");
}

TEST(SerialisateurParametre, SeulsLesRecordsDeSortesConnuesSontEnPlace) {
  using serialisateurparametre_test::TypeAvecEnsemble;
  // A nested record and a string do not prevent an image; the set of the next type does.
  EXPECT_TRUE(SerialisateurEnregistrement<TypePoste>()->ImageRecord());
  EXPECT_FALSE(SerialisateurEnregistrement<TypeAvecEnsemble>()->ImageRecord());
  // The image goes only with a plain binary formatter over a plain memory
  // stream, UTF-8 and raising its refusals.
  test::Banc<TBinaryFormatter> simple;
  EXPECT_EQ(ImageEnPlace(simple.formateur), simple.flux);
  // The same formatter loses the image once it stops raising, so the answer depends on its present
  // state and must not be kept across such a change.
  simple.formateur->SetAvecExceptions(false);
  EXPECT_EQ(ImageEnPlace(simple.formateur), nullptr);
  // A formatter derived from TBinaryFormatter is refused.
  test::Banc<TBinaryFormatterWithSize> avecTaille;
  EXPECT_EQ(ImageEnPlace(avecTaille.formateur), nullptr);
  // Only the encoding differs from the accepted case.
  Detenu<TBinaryFormatter> ansi =
      NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::ANSI, true, new TMemoryStream);
  EXPECT_EQ(ImageEnPlace(ansi.get()), nullptr);
  // Here the formatter is plain and the stream is not: a class other than the plain memory stream
  // is enough to refuse the image.
  Detenu<TBinaryFormatter> defaillant =
      NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, new TFluxDefaillant(-1));
  EXPECT_EQ(ImageEnPlace(defaillant.get()), nullptr);
}

}  // namespace ks
