/*
 * Checks the stored form of records by comparing what the writer yields with bytes worked out by
 * hand, then reading them back. Small record types, each described by a macro, isolate the field
 * kinds; OctetsEnregistrementStocke writes one, HexaDe makes its bytes comparable as text and
 * RelireStocke reads it and checks that nothing is left over. The later tests cover the fixed
 * size, counts that do not fit the data, the serialiser over a binary formatter in two encodings,
 * and a short string whose length exceeds its capacity.
 */
#include "model/stockage/EnregistrementStocke.h"

#include <gtest/gtest.h>

#include "core/objects/Exception.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/ChainesCourtes.h"
#include "core/system/Stream.h"
#include "core/testing/FormateursTest.h"
#include "model/calendrier/Domaine.h"
#include "model/tables/ChampsTables.h"

namespace ks {
namespace enregistrementstocke_test {

// Records of every kind of field, each alone so that its bytes show.
struct RecTexte {
  QString Texte;
};
KS_TYPE_RECORD(RecTexte, Texte)
struct RecCivilite {
  uint32_t Ident = 0;
  QString Nom;
};
KS_TYPE_RECORD(RecCivilite, Ident, Nom)
struct RecDomaine {
  TypeDomaine Domaine;
};
KS_TYPE_RECORD(RecDomaine, Domaine)
struct RecCourte {
  TypeChaineCourte5 Nom;
};
KS_TYPE_RECORD(RecCourte, Nom)
struct RecExtended {
  Extended Valeur = 0;
};
KS_TYPE_RECORD(RecExtended, Valeur)
// An enumeration of 3 values held in 4 bytes is stored in 1.
enum class TypeGenreLarge : uint32_t { glA, glB, glC };
KS_TYPE_ENUM(TypeGenreLarge, glA, glB, glC)
struct RecEnum {
  TypeGenreLarge Genre = TypeGenreLarge::glA;
  // Shows where the enumeration ends: in "02 09" this 9 directly follows the ordinal, whereas a
  // four-byte Genre would push it to offset 4.
  uint8_t Apres = 0;
};
KS_TYPE_RECORD(RecEnum, Genre, Apres)
// Elements 0..23: 3 bytes in memory, 4 stored; elements 8..15: 1 byte.
struct RecEnsembles {
  TSet<uint8_t, 0, 23> Trois;
  // Min 9 is rounded down to 8, so the size is (15 - 8 + 8) div 8 = 1 byte and element 9 is bit 1,
  // not bit 0.
  TSet<uint8_t, 9, 15> Un;
};
KS_TYPE_RECORD(RecEnsembles, Trois, Un)
struct RecGuid {
  TGUID Guid;
};
KS_TYPE_RECORD(RecGuid, Guid)
struct RecTableaux {
  int16_t Fixe[3] = {};
  std::vector<uint8_t> Octets;
  std::vector<QString> Textes;
};
KS_TYPE_RECORD(RecTableaux, Fixe, Octets, Textes)
struct RecScalaires {
  Boolean Drapeau;
  char16_t Caractere = 0;
  int64_t Grand = 0;
  float Simple = 0;
  TDateTime Date = 0;
};
KS_TYPE_RECORD(RecScalaires, Drapeau, Caractere, Grand, Simple, Date)

// Kept as its memory image, padding included.
struct TypeQuantiteViolation {
  // The memory-image rule goes by the record's name: under another name these fields would be
  // stored one by one, in 1 + 4 = 5 bytes.
  uint8_t Genre = 0;
  uint32_t Quantite = 0;
};
KS_TYPE_RECORD(TypeQuantiteViolation, Genre, Quantite)
struct RecViolation {
  uint16_t Avant = 0;
  TypeQuantiteViolation Violation;
};
KS_TYPE_RECORD(RecViolation, Avant, Violation)

QString HexaDe(const std::vector<uint8_t>& AOctets) {
  // Expected strings must therefore be in capitals with one space between bytes.
  return QByteArray(reinterpret_cast<const char*>(AOctets.data()), qsizetype(AOctets.size())).toHex(' ').toUpper();
}

// The layout is static, so it is built once for each T. Comparing the count read with the whole
// size catches a reader that stops early, which the field values alone might not show.
template <class T>
T RelireStocke(const std::vector<uint8_t>& AOctets, TypeEncodageFormateur AEncodage = TypeEncodageFormateur::UTF8) {
  static const TDispositionEnregistrementStocke disposition(TypeInfo<T>());
  T valeur{};
  const int64_t lus = disposition.Lire(AOctets.data(), AOctets.data() + AOctets.size(), AEncodage, &valeur);
  EXPECT_EQ(lus, int64_t(AOctets.size()));
  return valeur;
}


// Every kind of field, its bytes written by hand from the layout, then read back.
TEST(EnregistrementStocke, OctetsDeChaqueSorteDeChamp) {
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(RecCivilite{7, "Mme"})), "07 00 00 00 03 00 00 00 4D 6D 65");
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(RecTexte{})), "00 00 00 00");
  // The count is in bytes, not characters: one "é" counts 2 in UTF-8 and 1 in Windows-1252.
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(RecTexte{QStringLiteral("é")})), "02 00 00 00 C3 A9");
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(RecTexte{QStringLiteral("é")}, TypeEncodageFormateur::ANSI)),
            "01 00 00 00 E9");

  RecDomaine domaine;
  domaine.Domaine.AjouterSemaine(1);
  domaine.Domaine.AjouterSemaine(52);
  // Week w is bit w mod 8 of byte w div 8: week 1 gives 02 in byte 0, week 52 gives bit 4 of byte
  // 6, that is 10.
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(domaine)), "02 00 00 00 00 00 10 00");

  // The length 2 takes two bytes and the five places are all stored, used or not: 2 + 2 * 5 = 12
  // bytes.
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(RecCourte{"M."})), "02 00 4D 00 2E 00 00 00 00 00 00 00");
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(RecExtended{1.0L})), "00 00 00 00 00 00 00 80 FF 3F");
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(RecEnum{TypeGenreLarge::glC, 9})), "02 09");

  RecEnsembles ensembles;
  ensembles.Trois.Inclure(0);
  ensembles.Trois.Inclure(23);
  ensembles.Un.Inclure(9);
  ensembles.Un.Inclure(15);
  // Elements 0 and 23 set bit 0 of byte 0 and bit 7 of byte 2, and the fourth byte is the added 0.
  // In the second set, 9 and 15 are bits 1 and 7: 02 + 80 = 82.
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(ensembles)), "01 00 80 00 82");

  const RecGuid guid{TGUID::Lire("{0B325C63-CA36-42AB-A33F-60A3514733AC}")};
  // The first three groups are little-endian numbers, so 0B325C63 comes out as 63 5C 32 0B; the
  // last eight bytes keep the order of the text.
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(guid)), "63 5C 32 0B 36 CA AB 42 A3 3F 60 A3 51 47 33 AC");

  RecTableaux tableaux;
  tableaux.Fixe[0] = 1;
  tableaux.Fixe[2] = -1;
  tableaux.Octets = {1, 2};
  tableaux.Textes = {QStringLiteral("A"), QString()};
  // Three elements without a count (6 bytes), then count 2 and two bytes, then count 2 and two
  // texts: "A" as 1 + 41, the empty one as a count of 0.
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(tableaux)),
            "01 00 00 00 FF FF 02 00 00 00 01 02 02 00 00 00 01 00 00 00 41 00 00 00 00");

  RecScalaires scalaires;
  scalaires.Drapeau = Boolean::DepuisOctet(1);
  scalaires.Caractere = u'é';
  scalaires.Grand = -2;
  scalaires.Simple = 1.0f;
  scalaires.Date = TDateTime(1.5);
  // No alignment gaps: 1 + 2 + 8 + 4 + 8 = 23 bytes. The WideChar is its 16-bit unit, E9 00,
  // whatever the encoding of texts.
  EXPECT_EQ(HexaDe(OctetsEnregistrementStocke(scalaires)),
            "01 E9 00 FE FF FF FF FF FF FF FF 00 00 80 3F 00 00 00 00 00 00 F8 3F");

  RecViolation violation;
  violation.Avant = 1;
  violation.Violation.Genre = 2;
  violation.Violation.Quantite = 3;
  // Only the size is compared, as the padding bytes inside the image have no defined value.
  EXPECT_EQ(OctetsEnregistrementStocke(violation).size(), 2 + sizeof(TypeQuantiteViolation));
  EXPECT_EQ(RelireStocke<RecViolation>(OctetsEnregistrementStocke(violation)).Violation.Quantite, 3u);

  // Read back, every field as it was written.
  EXPECT_EQ(RelireStocke<RecCivilite>(OctetsEnregistrementStocke(RecCivilite{7, "Mme"})).Nom, "Mme");
  // These bytes are typed in rather than produced by the writer, so a mistake shared by writing
  // and reading cannot hide here.
  EXPECT_EQ(RelireStocke<RecTexte>({1, 0, 0, 0, 0xE9}, TypeEncodageFormateur::ANSI).Texte, QStringLiteral("é"));
  EXPECT_EQ(RelireStocke<RecDomaine>(OctetsEnregistrementStocke(domaine)).Domaine, domaine.Domaine);
  EXPECT_EQ(QString(RelireStocke<RecCourte>(OctetsEnregistrementStocke(RecCourte{"M."})).Nom), "M.");
  EXPECT_EQ(RelireStocke<RecExtended>(OctetsEnregistrementStocke(RecExtended{1.0L})).Valeur, 1.0L);
  EXPECT_EQ(RelireStocke<RecEnum>({2, 9}).Genre, TypeGenreLarge::glC);
  EXPECT_EQ(RelireStocke<RecEnsembles>(OctetsEnregistrementStocke(ensembles)).Trois, ensembles.Trois);
  EXPECT_EQ(RelireStocke<RecGuid>(OctetsEnregistrementStocke(guid)).Guid, guid.Guid);
  const RecTableaux relu = RelireStocke<RecTableaux>(OctetsEnregistrementStocke(tableaux));
  EXPECT_EQ(relu.Fixe[2], -1);
  EXPECT_EQ(relu.Octets, tableaux.Octets);
  EXPECT_EQ(relu.Textes, tableaux.Textes);
  const RecScalaires s = RelireStocke<RecScalaires>(OctetsEnregistrementStocke(scalaires));
  EXPECT_EQ(s.Grand, -2);
  EXPECT_EQ(double(s.Date), 1.5);
}

TEST(EnregistrementStocke, TailleFixeDesEnregistrementsSansTexte) {
  EXPECT_EQ(TDispositionEnregistrementStocke(TypeInfo<RecCourte>()).TailleFixe(), 12);
  // 4 bytes for the first set, widened from 3, and 1 for the second.
  EXPECT_EQ(TDispositionEnregistrementStocke(TypeInfo<RecEnsembles>()).TailleFixe(), 5);
  EXPECT_EQ(TDispositionEnregistrementStocke(TypeInfo<RecCivilite>()).TailleFixe(), -1);
}

// Counts are checked against what is left before anything is allocated.
TEST(EnregistrementStocke, ComptesForgesRefuses) {
  const TDispositionEnregistrementStocke texte(TypeInfo<RecTexte>());
  const TDispositionEnregistrementStocke tableaux(TypeInfo<RecTableaux>());
  // The first six bytes of the array cases fill Fixe, so the count under test comes next: in the
  // fifth case it is 3 with one byte left. In the third case two bytes stand where a count needs
  // four.
  const struct {
    const char* nom;
    const TDispositionEnregistrementStocke* disposition;
    QByteArray octets;
  } cas[] = {
      {"texte de compte négatif", &texte, QByteArray::fromHex("FFFFFFFF")},
      {"texte plus long que le reste", &texte, QByteArray::fromHex("0500000041")},
      {"octets qui manquent", &texte, QByteArray::fromHex("0100")},
      {"tableau de compte négatif", &tableaux, QByteArray::fromHex("000000000000FFFFFFFF")},
      {"tableau plus grand que le reste", &tableaux, QByteArray::fromHex("0000000000000300000001")},
      // Two texts need at least 8 bytes: 4 are left.
      {"textes plus nombreux que le reste", &tableaux, QByteArray::fromHex("0000000000000000000002000000FFFFFFFF")},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    RecTableaux valeur;  // large enough for either layout's fields
    RecTexte valeurTexte;
    // Lire takes an untyped pointer, so the target must be the record the layout describes:
    // RecTexte has a QString where RecTableaux has its integers.
    void* cible = c.disposition == &texte ? static_cast<void*>(&valeurTexte) : static_cast<void*>(&valeur);
    const auto* debut = reinterpret_cast<const uint8_t*>(c.octets.constData());
    try {
      c.disposition->Lire(debut, debut + c.octets.size(), TypeEncodageFormateur::UTF8, cible);
      // Reached only if the read raised nothing; an exception of another type leaves the handler
      // aside and fails the test as well.
      ADD_FAILURE() << "lu";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), Exception_RS_ErreurLectureFlux());
    }
  }
}

// Through a formatter: the same bytes, in place over a memory image or not.
TEST(EnregistrementStocke, SerialisateurParFormateur) {
  const Ptr<ISerialisateurParametre> s = SerialisateurEnregistrementStocke<RecCivilite>();
  test::Banc<TBinaryFormatter> banc;
  const RecCivilite ecrit{7, QStringLiteral("Mmé")};
  // 4 for Ident, 4 for the count and 4 for the text, whose "é" takes two bytes; the ANSI case
  // below gives 11.
  EXPECT_EQ(s->EcrireValeur(banc.formateur, &ecrit), 12);
  EXPECT_EQ(banc.Hexa(), "07 00 00 00 04 00 00 00 4D 6D C3 A9");
  banc.Relire();
  TConteneurParametre* conteneur = s->CreerConteneur(QStringLiteral("Essai"));
  EXPECT_EQ(s->LireValeur(banc.formateur, conteneur->AdresseValeur()), 12);
  EXPECT_EQ(static_cast<RecCivilite*>(conteneur->AdresseValeur())->Nom, QStringLiteral("Mmé"));
  // Comes after the last look at Nom, since true asks for the value to be freed along with its
  // container.
  s->DetruireConteneur(conteneur, true);

  // A formatter in the older files' encoding goes field by field.
  test::Banc<TBinaryFormatter> ansi;
  ansi.formateur->SetEncodage(TypeEncodageFormateur::ANSI);
  EXPECT_EQ(s->EcrireValeur(ansi.formateur, &ecrit), 11);
  EXPECT_EQ(ansi.Hexa(), "07 00 00 00 03 00 00 00 4D 6D E9");
  ansi.Relire();
  RecCivilite relu;
  s->LireValeur(ansi.formateur, &relu);
  EXPECT_EQ(relu.Nom, QStringLiteral("Mmé"));
}

TEST(EnregistrementStocke, ChaineCourteTropLongueIllisibleEnTexte) {
  RecCourte courte{"M."};
  // Set by hand to one more than the five places, a state to which the conversion to text must
  // answer with an exception rather than a cut string.
  courte.Nom.FLongueur = 6;
  try {
    (void)QString(courte.Nom);
    ADD_FAILURE();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "Une chaîne courte de taille 6 ne peut être traitée en tant que TypeChaineCourte5");
  }
}

}  // namespace enregistrementstocke_test
}  // namespace ks
