/*
 * Pins down the bytes and answers of the binary formatters, first the plain one, then the one that
 * puts a size in front of values. Most tests write through a bench's formatter, compare the stream
 * in hexadecimal, rewind with Relire and read back. The plain layout carries no tags, so reads
 * have to repeat the order of the writes. Answers are byte counts, or -1 for a failure while
 * AvecExceptions is off; the failure tests flip that switch to see both behaviours over the same
 * bytes.
 */
#include "core/serialisation/BinaryFormatter.h"

#include <gtest/gtest.h>

#include "core/testing/FormateursTest.h"

#include <functional>

#include "core/serialisation/Resultat.h"
#include "core/system/Stream.h"

namespace ks::essai {
// Ordinals run from 0 to 2 over one byte of storage, yet the stream holds them in four: ttC is 02
// 00 00 00.
enum class TypeTrois : uint8_t { ttA, ttB, ttC };
KS_TYPE_ENUM(TypeTrois, ttA, ttB, ttC)
struct TypeNonEcrivable {
  int32_t A;
};
// The registration gives the record the kind tkRecord, which the refusal messages quote.
KS_TYPE_RECORD(TypeNonEcrivable, A)
}  // namespace ks::essai

namespace ks {
namespace {

using namespace essai;

using BancBinaire = test::Banc<TBinaryFormatter>;
using BancTaille = test::Banc<TBinaryFormatterWithSize>;

// fromHex skips whatever is not a hexadecimal digit, so spaced and packed texts give the same
// bytes.
QByteArray Hexa(const char* texte) { return QByteArray::fromHex(texte); }

// One row of the layout table: ecrire runs on a fresh formatter, and attendu is all that the
// stream then holds, in spaced capitals.
struct CasOctets {
  const char* nom;
  // Answers the bytes written; 0 and 7 switch the size check off for the row.
  std::function<int32_t(TBinaryFormatter*)> ecrire;
  const char* attendu;
};

// Over a plain memory stream, UTF-8 strings are encoded and decoded where
// the bytes lie: the same bytes as toUtf8, lone surrogates included, written
// over bytes already there or past the end.
TEST(BinaryFormatter, UneChaineUtf8EnMemoireALesOctetsDeToUtf8) {
  // The last three texts hold half a surrogate pair: a high half at the end, a low half at the
  // start, and a high half followed by an ordinary letter.
  const QString textes[] = {QString(),
                            QStringLiteral("Salle 12"),
                            QStringLiteral("été ß € 中文 😀"),
                            QStringLiteral("a") + QChar(0xD83D),
                            QString(QChar(0xDE00)) + QStringLiteral("b"),
                            QString(QChar(0xD83D)) + QStringLiteral("c")};
  for (const QString& texte : textes) {
    SCOPED_TRACE(texte.toStdString());
    const QByteArray utf8 = texte.toUtf8();
    const int32_t n = int32_t(utf8.size());
    // The count is in bytes, not characters, and stands in front of the text. "Salle 12" gives 08
    // 00 00 00 and eight bytes, so 14 with the leading "ab".
    const QByteArray attendu = QByteArray("ab") + QByteArray(reinterpret_cast<const char*>(&n), 4) + utf8;
    // With "ab" the write starts at the end and the stream has to grow; with the 36 bytes it falls
    // wholly inside what is there.
    for (const char* avant : {"ab", "abcdefghijklmnopqrstuvwxyz0123456789"}) {
      BancBinaire b;
      b.Charger(avant);
      b.flux->SetPosition(2);
      EXPECT_EQ(b.formateur->EcrireString(texte), 4 + n);
      EXPECT_EQ(b.flux->Position(), 2 + 4 + n);
      const QByteArray ecrit(reinterpret_cast<const char*>(b.flux->Memory()), qsizetype(b.flux->Size()));
      EXPECT_EQ(ecrit.left(attendu.size()), attendu);
      // For "Salle 12" over the long content, 14 bytes are replaced and the other 22 must survive.
      // Over "ab" both sides are empty.
      EXPECT_EQ(ecrit.mid(attendu.size()), QByteArray(avant).mid(attendu.size()));
      b.flux->SetPosition(2);
      // Preset, so that reading the empty text is seen to replace the target's content.
      QString lu = QStringLiteral("avant");
      EXPECT_EQ(b.formateur->LireString(lu), 4 + n);
      // Compared with the decoded bytes and not with texte: a lone surrogate has no UTF-8 form and
      // does not come back as itself.
      EXPECT_EQ(lu, QString::fromUtf8(utf8));
      EXPECT_EQ(b.flux->Position(), 2 + 4 + n);
    }
  }
}

// The UTF-8 size and bytes of a text are toUtf8's whatever stands where an
// ASCII run ends: runs of every length around the blocks taken at once (8 and
// 16 units), then a unit on either side of 0x80 and of the byte range, a
// pair, a lone surrogate (-1 and nil), then more ASCII. The bytes past the
// text's end are left as they were.
TEST(BinaryFormatter, LeUtf8DUnTexteEstCeluiDeToUtf8OuQueFinisseUnAscii) {
  // The units cover each encoded length: one byte for 0x7F, two from 0x80 to 0x7FF, three from
  // 0x800 to 0xFFFF, four for the pair.
  const QString intrus[] = {QString(QChar(0x7F)),  QString(QChar(0x80)),   QString(QChar(0xFF)),
                            QString(QChar(0x100)), QString(QChar(0x7FF)),  QString(QChar(0x800)),
                            QString(QChar(0xFFFF)), QStringLiteral("😀"), QString(QChar(0xD83D)),
                            QString(QChar(0xDE00))};
  // Lengths 0 to 40 put the unit at every offset of the first two 16-unit blocks and in the
  // remainder after them.
  for (int avant = 0; avant <= 40; ++avant)
    for (const QString& unite : intrus)
      for (int apres : {0, 1, 8, 17}) {
        QString texte;
        // The letters change from one place to the next, so a block copied to the wrong offset
        // shows in the comparison.
        for (int i = 0; i < avant; ++i) texte.append(QChar(u'A' + i % 26));
        texte += unite;
        for (int i = 0; i < apres; ++i) texte.append(QChar(u'0' + i % 10));
        SCOPED_TRACE(testing::Message() << avant << " " << int(unite.front().unicode()) << " " << apres);
        // The emoji also begins with a surrogate, but its size is 2, so it does not count as
        // alone.
        const bool seul = unite.size() == 1 && unite.front().isSurrogate();
        const QByteArray utf8 = texte.toUtf8();
        EXPECT_EQ(LongueurUtf8(texte), seul ? -1 : utf8.size());
        // The 32 spare bytes catch a block store that runs past the text; 0xAA is neither ASCII
        // nor zero, so such a store changes them.
        QByteArray ecrit(utf8.size() + 32, '\xAA');
        uint8_t* debut = reinterpret_cast<uint8_t*>(ecrit.data());
        uint8_t* fin = EcrireUtf8(debut, texte);
        // After a nil answer the buffer's content is not tested, as part of the text may already
        // stand in it.
        if (seul) {
          EXPECT_EQ(fin, nullptr);
          continue;
        }
        ASSERT_NE(fin, nullptr);
        EXPECT_EQ(fin - debut, utf8.size());
        EXPECT_EQ(ecrit.left(utf8.size()), utf8);
        EXPECT_EQ(ecrit.mid(utf8.size()), QByteArray(32, '\xAA'));
      }
}

// A formatter of another class (the base file's) writes through its blocks:
// short texts are encoded on the stack, long ones through toUtf8; the bytes
// and the writes are the same either way.
class TFormateurBlocsCompte : public TBinaryFormatter {
  KS_CLASSE(TFormateurBlocsCompte, TBinaryFormatter)
 public:
  using TBinaryFormatter::TBinaryFormatter;
  // Counts from the formatter's making and is not reset, so each text below takes a new bench.
  int32_t Blocs = 0;
  int32_t EcrireBloc(const void* Donnees, int32_t Taille) override {
    // Counted before the call, so a write that fails counts too.
    ++Blocs;
    return TBinaryFormatter::EcrireBloc(Donnees, Taille);
  }
};

TEST(BinaryFormatter, UneChaineParLesBlocsALesOctetsDeToUtf8) {
  // Lengths of 256 and 257 units are both present, with three-byte units and with pairs. In the
  // text of 128 high halves then 128 low ones, only the two in the middle form a pair; the other
  // 254 are alone.
  const QString textes[] = {QString(),
                            QStringLiteral("SALLES"),
                            QStringLiteral("été ß € 中文 😀"),
                            QStringLiteral("a") + QChar(0xD83D),
                            QString(QChar(0xDE00)) + QStringLiteral("b"),
                            QString(256, QChar(0x4E2D)),
                            QString(128, QChar(0xD83D)) + QString(128, QChar(0xDE00)),
                            QStringLiteral("😀").repeated(128),
                            QStringLiteral("😀").repeated(128) + QStringLiteral("x"),
                            QString(257, QChar(0x4E2D)),
                            QString(5000, QLatin1Char('z'))};
  for (const QString& texte : textes) {
    SCOPED_TRACE(texte.left(8).toStdString());
    test::Banc<TFormateurBlocsCompte> b;
    const QByteArray utf8 = texte.toUtf8();
    const int32_t n = int32_t(utf8.size());
    EXPECT_EQ(b.formateur->EcrireString(texte), 4 + n);
    // One block for the count and one for the bytes; an empty text stops after its count.
    EXPECT_EQ(b.formateur->Blocs, n > 0 ? 2 : 1);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(b.flux->Memory()), qsizetype(b.flux->Size())),
              QByteArray(reinterpret_cast<const char*>(&n), 4) + utf8);
  }
}

TEST(BinaryFormatter, DispositionOctetParOctet) {
  // Integers and counts are little-endian. A GUID has its first three fields reversed and its last
  // eight bytes in reading order. Extended takes ten bytes, the leading mantissa bit being stored.
  // A set has one bit per value: {0,3} is 1 + 8 = 09. A Boolean takes one byte through
  // EcrireBoolean but four through Write, like an enumeration. A class is laid out as a string
  // holding its name in capitals, and nil takes the same shape.
  const CasOctets cas[] = {
      {"empty string", [](auto* f) { return f->EcrireString(""); }, "00 00 00 00"},
      {"e acute", [](auto* f) { return f->EcrireString(QStringLiteral("é")); }, "02 00 00 00 C3 A9"},
      {"nil object", [](auto* f) { f->EcrireObjet(nullptr, TFSTout::Class()); return 7; }, "03 00 00 00 4E 49 4C"},
      {"Extended 1.0", [](auto* f) { return f->EcrireExtended(1.0L); }, "00 00 00 00 00 00 00 80 FF 3F"},
      {"TDateTime 1.5", [](auto* f) { return f->EcrireDateTime(1.5); }, "00 00 00 00 00 00 F8 3F"},
      {"GUID",
       [](auto* f) { return f->EcrireGUID(TGUID::Lire("{0B325C63-CA36-42AB-A33F-60A3514733AC}")); },
       "63 5C 32 0B 36 CA AB 42 A3 3F 60 A3 51 47 33 AC"},
      {"Boolean", [](auto* f) { return f->EcrireBoolean(true); }, "01"},
      {"Boolean through Write", [](auto* f) { return Ecrire(f, true); }, "01 00 00 00"},
      {"Char", [](auto* f) { return f->EcrireChar(u'é'); }, "E9 00"},
      {"SmallInt -2", [](auto* f) { return f->EcrireSmallInt(-2); }, "FE FF"},
      {"Int64", [](auto* f) { return f->EcrireInt64(0x0102030405060708); }, "08 07 06 05 04 03 02 01"},
      {"Single 1.0", [](auto* f) { return f->EcrireSingle(1.0f); }, "00 00 80 3F"},
      {"set of 0..7 {0,3}", [](auto* f) { return Ecrire(f, TSet<uint8_t, 0, 7>{0, 3}); }, "09"},
      {"int16 array", [](auto* f) { return Ecrire(f, std::vector<int16_t>{1, 2, 3}); },
       "03 00 00 00 01 00 02 00 03 00"},
      {"empty array", [](auto* f) { return Ecrire(f, std::vector<int16_t>{}); }, "00 00 00 00"},
      {"enumeration", [](auto* f) { return Ecrire(f, TypeTrois::ttC); }, "02 00 00 00"},
      {"class reference", [](auto* f) { return f->EcrireClasse(&TErreur::Class()); },
       "07 00 00 00 54 45 52 52 45 55 52"},
      {"nil class", [](auto* f) { return f->EcrireClasse(nullptr); }, "03 00 00 00 4E 49 4C"},
      {"error x as an object",
       [](auto* f) {
         // The row begins with the same eleven bytes as the class reference above and ends with
         // the message, a count of 1 and its single byte.
         Ptr<IResultat> erreur = Nouveau<TErreur>("x");
         f->EcrireObjet(erreur.get(), TFSTout::Class());
         return 0;
       },
       "07 00 00 00 54 45 52 52 45 55 52 00 00 00 00 01 00 00 00 78"},
  };
  for (const CasOctets& c : cas) {
    // A new bench for each row, so that Hexa shows that row's bytes alone.
    BancBinaire b;
    const int32_t r = c.ecrire(b.formateur);
    EXPECT_EQ(b.Hexa(), c.attendu) << c.nom;
    // The object rows answer a constant instead of a count, hence the two exceptions; the nil
    // class, which really writes 7 bytes, is passed over with them.
    if (r != 0 && r != 7) {
      EXPECT_EQ(r, b.flux->Size()) << c.nom << ": the answer is the bytes written";
    }
  }
}

TEST(BinaryFormatter, ChaqueValeurSeRelitTelleQuelle) {
  BancBinaire b;
  auto* f = b.formateur;
  const TGUID guid = TGUID::Lire("{0B325C63-CA36-42AB-A33F-60A3514733AC}");
  f->EcrireBoolean(true);
  f->EcrireChar(u'ç');
  f->EcrireShortInt(-5);
  // From here each signed value is too large for the next narrower width: -300 for 8 bits, -70000
  // for 16, -(2^40) for 32. A truncated write could not read back right.
  f->EcrireSmallInt(-300);
  f->EcrireInteger(-70000);
  f->EcrireInt64(-(int64_t(1) << 40));
  // 250, 65000 and 4000000000 lie above the signed maximum of their widths, so a read through the
  // signed type would come back negative.
  f->EcrireByte(250);
  f->EcrireWord(65000);
  f->EcrireCardinal(4000000000u);
  f->EcrireSingle(0.5f);
  f->EcrireDouble(3.25);
  // One third has no exact binary form, so where long double is wider than double, a passage
  // through double would lose bits and break the equality.
  f->EcrireExtended(1.0L / 3);
  f->EcrireDateTime(45000.75);
  f->EcrireString(QStringLiteral("Emploi du temps : été"));
  f->EcrireGUID(guid);
  f->EcrireClasse(&TErreurAnnulation::Class());
  Ecrire(f, TypeTrois::ttB);
  // The members are the two bounds of the range, where an error of one in the limits would show.
  Ecrire(f, TSet<uint8_t, 3, 20>{3, 20});
  Ecrire(f, std::vector<QString>{"a", "", "é"});

  // From here the reads must follow the writes one for one: a single skipped or resized value
  // would shift all that come after it.
  b.Relire();
  // The explicit starting values differ from those written, so a read that leaves its target alone
  // is noticed.
  bool bo = false;
  char16_t ch = 0;
  int8_t si = 0;
  int16_t sm = 0;
  int32_t in = 0;
  int64_t i6 = 0;
  uint8_t by = 0;
  uint16_t wo = 0;
  uint32_t ca = 0;
  float sg = 0;
  double db = 0;
  TDateTime dt;
  Extended ex = 0;
  QString st;
  TGUID gu;
  const TClass* cl = nullptr;
  TypeTrois en = TypeTrois::ttA;
  TSet<uint8_t, 3, 20> ens;
  std::vector<QString> tab;
  f->LireBoolean(bo);
  f->LireChar(ch);
  f->LireShortInt(si);
  f->LireSmallInt(sm);
  f->LireInteger(in);
  f->LireInt64(i6);
  f->LireByte(by);
  f->LireWord(wo);
  f->LireCardinal(ca);
  f->LireSingle(sg);
  f->LireDouble(db);
  f->LireExtended(ex);
  f->LireDateTime(dt);
  f->LireString(st);
  f->LireGUID(gu);
  f->LireClasse(cl);
  Lire(f, en);
  Lire(f, ens);
  Lire(f, tab);
  EXPECT_TRUE(bo);
  EXPECT_EQ(ch, u'ç');
  EXPECT_EQ(si, -5);
  EXPECT_EQ(sm, -300);
  EXPECT_EQ(in, -70000);
  EXPECT_EQ(i6, -(int64_t(1) << 40));
  EXPECT_EQ(by, 250);
  EXPECT_EQ(wo, 65000);
  EXPECT_EQ(ca, 4000000000u);
  EXPECT_EQ(sg, 0.5f);
  EXPECT_EQ(db, 3.25);
  EXPECT_EQ(ex, 1.0L / 3);
  EXPECT_EQ(dt, 45000.75);
  EXPECT_EQ(st, QStringLiteral("Emploi du temps : été"));
  EXPECT_EQ(gu, guid);
  // Compares addresses: the name read has to lead back to the one class object.
  EXPECT_EQ(cl, &TErreurAnnulation::Class());
  EXPECT_EQ(en, TypeTrois::ttB);
  EXPECT_EQ(ens, (TSet<uint8_t, 3, 20>{3, 20}));
  EXPECT_EQ(tab, (std::vector<QString>{"a", "", "é"}));
  // Nothing is left over, so the reads consumed exactly what the writes produced.
  EXPECT_EQ(b.flux->Restant(), 0);
}

TEST(BinaryFormatter, EnumerationHorsIntervalle) {
  // The underlying type is fixed as uint8_t, so this cast is defined and keeps the value 5.
  TypeTrois cinq = static_cast<TypeTrois>(5);
  {
    BancBinaire b;
    EXPECT_THROW(Ecrire(b.formateur, cinq), ERangeError);
    EXPECT_EQ(b.flux->Size(), 0) << "nothing is written";
  }
  {
    BancBinaire b;
    b.formateur->SetAvecExceptions(false);
    // Without exceptions the value goes out whole, and the answer is a normal count, not -1.
    EXPECT_EQ(Ecrire(b.formateur, cinq), 4);
    EXPECT_EQ(b.Hexa(), "05 00 00 00");
    // Reading it back raises whatever AvecExceptions says.
    b.Relire();
    TypeTrois lu = TypeTrois::ttA;
    try {
      Lire(b.formateur, lu);
      // FAIL returns from the test and does not throw, so the catch below cannot hide it.
      FAIL();
    } catch (const ERangeError& e) {
      // The class tells a range error, while the text is that of an ordinary read error.
      EXPECT_EQ(e.Message(), "Erreur de lecture du flux");
    }
    // The range is checked before the target is assigned.
    EXPECT_EQ(lu, TypeTrois::ttA);
  }
}

TEST(BinaryFormatter, EnsembleAvecDesBitsHorsIntervalle) {
  using TEnsemble = TSet<uint8_t, 2, 5>;  // one byte: bits 0, 1, 6 and 7 are outside
  TEnsemble faux;
  // Members 2 to 5 take the mask 0x3C; 0x40 is bit 6, the first above them. It is set in the raw
  // byte to go round the set's own operations.
  faux.Octets()[0] = 0x40;
  BancBinaire b;
  EXPECT_THROW(Ecrire(b.formateur, faux), ERangeError);
  b.formateur->SetAvecExceptions(false);
  EXPECT_EQ(Ecrire(b.formateur, faux), 1);
  b.Relire();
  TEnsemble lu;
  // AvecExceptions is still off here: as for enumerations, reading a value out of range raises in
  // both modes.
  EXPECT_THROW(Lire(b.formateur, lu), ERangeError);
}

TEST(BinaryFormatter, UnTypeNonPrisEnChargeEstRefuseAvecSonGenre) {
  BancBinaire b;
  TypeNonEcrivable r{1};
  try {
    Ecrire(b.formateur, r);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TBinaryFormatter.Write () ne sait pas écrire une donnée de type tkRecord");
  }
  try {
    Lire(b.formateur, r);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "TBinaryFormatter.Read () ne sait pas lire une donnée de type tkRecord");
  }
  // A local copy is altered, so the shared description of the vector type stays whole for other
  // users.
  TTypeInfo sansElement = *TypeInfo<std::vector<int16_t>>();
  sansElement.TypeElement = nullptr;
  sansElement.Nom = "TypeTableauOpaque";
  std::vector<int16_t> v;
  try {
    // The vector is empty, so the refusal comes from the description alone and not from an
    // element.
    b.formateur->Write(&v, &sansElement);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(),
              "Les éléments d'un tableau de type TypeTableauOpaque n'ont pas d'informations de type à l'exécution");
  }
}

// --- failures -----------------------------------------------------------------

TEST(BinaryFormatter, UnFluxQuiRefuseDonneLErreurOuMoinsUn) {
  auto* flux = new TFluxDefaillant(3);
  Detenu<TBinaryFormatter> f = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
  try {
    f->EcrireInteger(1);
    FAIL();
  } catch (const EWriteError& e) {
    EXPECT_EQ(e.Message(), "Erreur d'écriture dans le flux");
  }
  f->SetAvecExceptions(false);
  // The refusal turns into -1, not into a count of the bytes that got through.
  EXPECT_EQ(f->EcrireInteger(1), -1);
  EXPECT_EQ(f->EcrireString("abc"), -1);
}

TEST(BinaryFormatter, LireAuDelaDeLaFinLaisseLesCiblesIntactes) {
  BancBinaire b;
  // Two bytes are fewer than the four that an integer or a string's count needs.
  b.Charger(Hexa("0102"));
  b.formateur->SetAvecExceptions(false);
  int32_t entier = 77;
  EXPECT_EQ(b.formateur->LireLongInt(entier), -1);
  EXPECT_EQ(entier, 77);
  QString texte = "inchangé";
  EXPECT_EQ(b.formateur->LireString(texte), -1);
  EXPECT_EQ(texte, "inchangé");
  b.formateur->SetAvecExceptions(true);
  // Rewound so that the strict read starts from the same two bytes as the tolerant one.
  b.Relire();
  try {
    b.formateur->LireInteger(entier);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_EQ(e.Message(), "Erreur de lecture du flux");
  }
}

TEST(BinaryFormatter, UnCompteForgeNAllouePasEtDonneLErreurDeLecture) {
  // 2^31 - 1 announced, 3 bytes present: for a string, a counted block and an array.
  const QByteArray forge = Hexa("FFFFFF7F616263");
  {
    BancBinaire b;
    b.Charger(forge);
    QString s;
    // An attempt to allocate the announced length that failed would surface as another exception,
    // such as std::bad_alloc, and not satisfy this line.
    EXPECT_THROW(b.formateur->LireString(s), EReadError);
    b.Relire();
    b.formateur->SetAvecExceptions(false);
    EXPECT_EQ(b.formateur->LireString(s), -1);
  }
  {
    BancBinaire b;
    b.Charger(forge);
    b.formateur->SetAvecExceptions(false);  // the block copy fails in both modes
    TMemoryStream cible;
    EXPECT_THROW(b.formateur->LireFlux(&cible), EReadError);
    // The three bytes that are present are not copied either: the target gets the whole block or
    // nothing.
    EXPECT_EQ(cible.Size(), 0);
  }
  {
    BancBinaire b;
    b.Charger(forge);
    // The 9 shows whether a refused read has cleared or resized the target.
    std::vector<int16_t> v{9};
    EXPECT_THROW(Lire(b.formateur, v), EReadError);
    b.Relire();
    b.formateur->SetAvecExceptions(false);
    EXPECT_EQ(Lire(b.formateur, v), -1);
    EXPECT_EQ(v, std::vector<int16_t>{9});
  }
  {
    // A negative array count is as forged as a large one.
    BancBinaire b;
    // The count is -1 here. An array refuses it, whereas LireFlux takes a negative count as an
    // empty block.
    b.Charger(Hexa("FFFFFFFF0100"));
    std::vector<int16_t> v{9};
    EXPECT_THROW(Lire(b.formateur, v), EReadError);
    b.Relire();
    b.formateur->SetAvecExceptions(false);
    EXPECT_EQ(Lire(b.formateur, v), -1);
    EXPECT_EQ(v, std::vector<int16_t>{9});
  }
}

TEST(BinaryFormatter, EcrireEtLireUnFlux) {
  BancBinaire b;
  TMemoryStream source;
  source.Write("abc", 3);
  source.SetPosition(2);  // written from its beginning whatever its position
  EXPECT_EQ(b.formateur->EcrireFlux(&source), 7);
  TMemoryStream vide;
  // An empty stream still writes its count, without which a reader would take the next value for a
  // length.
  EXPECT_EQ(b.formateur->EcrireFlux(&vide), 4);
  EXPECT_EQ(b.Hexa(), "03 00 00 00 61 62 63 00 00 00 00");
  b.Relire();
  TMemoryStream cible;
  // Leaves the target at position 1, so the three bytes read land behind the "x".
  cible.Write("x", 1);
  EXPECT_EQ(b.formateur->LireFlux(&cible), 7);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(cible.Memory()), 4), "xabc") << "appended at its position";

  BancBinaire negatif;
  negatif.Charger(Hexa("FBFFFFFF99"));
  // The answer covers the count alone, and the byte 99 stays for the next read.
  EXPECT_EQ(negatif.formateur->LireFlux(&cible), 4);
  EXPECT_EQ(negatif.flux->Restant(), 1) << "a count of -5 reads nothing more";
}

TEST(BinaryFormatter, LesTextesSuiventLEncodageDuFormateur) {
  // The count measures the encoded bytes: the same four characters give 6, 8 and 4.
  const struct {
    TypeEncodageFormateur encodage;
    const char* hexa;
  } cas[] = {
      {TypeEncodageFormateur::UTF8, "06 00 00 00 C3 89 74 C3 A9 3F"},
      {TypeEncodageFormateur::UTF16LE, "08 00 00 00 C9 00 74 00 E9 00 3F 00"},
      {TypeEncodageFormateur::ANSI, "04 00 00 00 C9 74 E9 3F"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(int(c.encodage));
    BancBinaire b;
    b.formateur->SetEncodage(c.encodage);
    b.formateur->EcrireString(QStringLiteral("Été?"));
    // Decoded and encoded again to get the spacing and capitals that Hexa answers.
    EXPECT_EQ(b.Hexa(), QByteArray::fromHex(c.hexa).toHex(' ').toUpper());
    b.Relire();
    QString lu;
    // The stream does not record the encoding; this works because the formatter still has the one
    // it wrote with.
    b.formateur->LireString(lu);
    EXPECT_EQ(lu, QStringLiteral("Été?"));
  }
  // ANSI: what Windows-1252 cannot hold is written '?'.
  BancBinaire ansi;
  ansi.formateur->SetEncodage(TypeEncodageFormateur::ANSI);
  // The euro sign has a code in Windows-1252, 0x80, so only the sum sign is replaced.
  ansi.formateur->EcrireString(QStringLiteral("€ ∑"));
  EXPECT_EQ(ansi.Hexa(), "03 00 00 00 80 20 3F");
}

// --- sized formatter ------------------------------------------------------------

TEST(BinaryFormatterWithSize, ChaqueValeurPorteSaTaille) {
  BancTaille b;
  // Four bytes of size and four of value.
  EXPECT_EQ(b.formateur->EcrireInteger(5), 8);
  EXPECT_EQ(b.Hexa(), "04 00 00 00 05 00 00 00");
  BancTaille texte;
  EXPECT_EQ(texte.formateur->EcrireString("ab"), 6);
  EXPECT_EQ(texte.Hexa(), "02 00 00 00 61 62") << "strings keep their own count";
  BancTaille tableau;
  Ecrire(tableau.formateur, std::vector<uint8_t>{7});
  // The array's count is a sized value, and so is its element: size 4 and count 1, then size 1 and
  // value 7.
  EXPECT_EQ(tableau.Hexa(), "04 00 00 00 01 00 00 00 01 00 00 00 07");
  EXPECT_EQ(b.formateur->TailleEnteteValeur(), 4);
}

TEST(BinaryFormatterWithSize, UneSectionEstUnBlocPrefixeDeSaLongueur) {
  BancTaille b;
  b.formateur->DebutSectionEcriture("S");
  b.formateur->EcrireInteger(7);
  // The answer is the whole block, 4 bytes of length and 8 of content; the section's name is not
  // written.
  EXPECT_EQ(b.formateur->FinSectionEcriture(), 12);
  EXPECT_EQ(b.Hexa(), "08 00 00 00 04 00 00 00 07 00 00 00");
  b.Relire();
  // Like the writing side, the answer includes the length's own four bytes.
  EXPECT_EQ(b.formateur->DebutSectionLecture("S"), 12);
  int32_t v = 0;
  b.formateur->LireInteger(v);
  EXPECT_EQ(v, 7);
  EXPECT_EQ(b.formateur->FinSectionLecture(), 0);
}

TEST(BinaryFormatterWithSize, LesSectionsSImbriquentEtLeNonLuEstSaute) {
  BancTaille b;
  auto* f = b.formateur;
  f->DebutSectionEcriture("externe");
  f->EcrireByte(1);
  f->DebutSectionEcriture("interne");
  f->EcrireWord(2);
  f->EcrireWord(3);
  f->FinSectionEcriture();
  f->EcrireByte(4);
  f->FinSectionEcriture();
  f->EcrireByte(5);
  // Lengths add up from the inside: two words of 4 + 2 bytes make 12, 0C. The outer block holds 5
  // for the first byte, 4 + 12 for the inner block and 5 for the last byte, so 26, 1A.
  EXPECT_EQ(b.Hexa(),
            "1A 00 00 00 "                             // outer block
            "01 00 00 00 01 "                          // byte 1
            "0C 00 00 00 02 00 00 00 02 00 02 00 00 00 03 00 "  // inner block
            "01 00 00 00 04 "                          // byte 4
            "01 00 00 00 05");
  b.Relire();
  uint8_t o = 0;
  uint16_t w = 0;
  f->DebutSectionLecture("externe");
  f->LireByte(o);
  EXPECT_EQ(o, 1);
  f->DebutSectionLecture("interne");
  f->LireWord(w);
  EXPECT_EQ(w, 2);
  f->FinSectionLecture();  // the second word is left unread
  // The close has passed the six unread bytes of the second word; without that, this read would
  // meet a size of 2 instead of 1.
  f->LireByte(o);
  EXPECT_EQ(o, 4);
  f->FinSectionLecture();
  f->LireByte(o);
  EXPECT_EQ(o, 5);
  EXPECT_EQ(f->Profondeur(), 0);
}

TEST(BinaryFormatterWithSize, UneValeurDUneAutreTailleEstSauteeOuRefusee) {
  BancTaille b;
  b.formateur->EcrireWord(2);
  b.formateur->EcrireInteger(9);
  b.Relire();
  b.formateur->SetAvecExceptions(false);
  int32_t v = 77;
  // The size read is 2 where 4 is expected, so the two bytes of the word are skipped and the
  // stream stands at 6.
  EXPECT_EQ(b.formateur->LireInteger(v), -1);
  EXPECT_EQ(v, 77);
  EXPECT_EQ(b.formateur->LireInteger(v), 8);
  EXPECT_EQ(v, 9) << "the next value reads right";

  b.Relire();
  b.formateur->SetAvecExceptions(true);
  EXPECT_THROW(b.formateur->LireInteger(v), EReadError);
  // A raise does not skip the value: a caller that catches it still has the word's two bytes
  // ahead.
  EXPECT_EQ(b.flux->Position(), 4) << "the stream stands just after the size";
}

TEST(BinaryFormatterWithSize, FermerUneSectionJamaisOuverteDonneMoinsUn) {
  BancTaille b;
  // Closing with nothing open answers -1 without AvecExceptions having been turned off.
  EXPECT_EQ(b.formateur->FinSectionEcriture(), -1);
  EXPECT_EQ(b.formateur->FinSectionLecture(), -1);
  BancTaille vide;
  vide.formateur->SetAvecExceptions(false);
  // An empty stream cannot supply the four bytes of the section's length.
  EXPECT_EQ(vide.formateur->DebutSectionLecture("S"), -1);
  EXPECT_EQ(vide.formateur->Profondeur(), 0) << "nothing was opened";
}

TEST(BinaryFormatterWithSize, LesObjetsSEcriventSansSections) {
  // No stream is given, and the unchecked cast below relies on the formatter then holding a
  // TMemoryStream.
  Ptr<IFormatter> f = CreerFormateurAvecTaille(TypeEncodageFormateur::UTF8, nullptr, true);
  Ptr<IResultat> erreur = Nouveau<TErreur>("x");
  f->EcrireObjet(erreur.get(), TFSTout::Class());
  auto* flux = static_cast<TMemoryStream*>(f->GetFlux());
  // 24 bytes against 20 in the plain layout: the one addition is the size in front of the four
  // zero bytes. The class name and the message keep their own counts, and no block length comes
  // first.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size())).toHex(' ').toUpper(),
            "07 00 00 00 54 45 52 52 45 55 52 04 00 00 00 00 00 00 00 01 00 00 00 78");
}

}  // namespace
}  // namespace ks
