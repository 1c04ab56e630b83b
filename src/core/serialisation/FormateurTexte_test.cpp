/*
 * Checks the text formatters by comparing the exact bytes they write and the values, counts and
 * errors their reads give. Two formatters share the work: the fixture's line formatter shows
 * indents, line ends and the header, while TFormateurLignes writes bare texts and reads from a
 * list it is given. A round trip takes the texts out of one such formatter's stream and hands them
 * to a second as its list. Reads take that list from the front, so they must follow the order of
 * the writes.
 */
#include "core/serialisation/FormateurTexte.h"

#include <gtest/gtest.h>

#include "core/testing/FormateursTest.h"

#include <QStringList>
#include <functional>

#include "core/serialisation/ObjetSerialisable.h"
#include "core/system/Mathematique.h"
#include "core/system/Stream.h"

namespace ks::essai {
// The ordinals run from 0 to 2, so 3 is the first one outside the type; the refusal test near the
// end relies on that.
enum class TypeSaison : uint8_t { tsHiver, tsPrintemps, tsEte };
KS_TYPE_ENUM(TypeSaison, tsHiver, tsPrintemps, tsEte)
}  // namespace ks::essai

namespace ks {
namespace {

using namespace essai;
using test::MessageDe;

// Copies the bytes from the start of the stream's memory without moving its position, so a test
// can look between two writes. Being a copy, the result outlives a Clear or the stream itself.
QByteArray Contenu(TMemoryStream* flux) {
  return QByteArray(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
}

// A text formatter that reads its text units from a list, as the reading
// descendants do from their documents.
class TFormateurLignes : public TCustomFormateurTexte {
  KS_CLASSE(TFormateurLignes, TCustomFormateurTexte)
 public:
  // With no stream given, the formatter makes a memory stream and owns it even though PossedeFlux
  // is false. The tests rely on this when they cast GetFlux() to TMemoryStream.
  explicit TFormateurLignes(QStringList ALignes = {}, const QString& AEntete = {},
                            TypeEncodageFormateur AEncodage = TypeEncodageFormateur::UTF8)
      : TCustomFormateurTexte(AEncodage, AEntete, false, nullptr), FLignes(std::move(ALignes)) {}
  // Takes one unit off the list per call, so a unit that a conversion then refuses is gone all the
  // same. Once the list is empty the inherited read answers 0 with an empty text. The answer
  // counts UTF-8 bytes, not characters: "€" gives 3.
  int32_t LireTexte(QString& ATexte) override {
    if (FLignes.isEmpty()) return TCustomFormateurTexte::LireTexte(ATexte);
    ATexte = FLignes.takeFirst();
    return int32_t(ATexte.toUtf8().size());
  }
  // Sections leave no trace here, so the stream holds the header and the value texts alone.
  int32_t DebutSectionEcriture(const QString&) override { return 0; }
  int32_t DebutSectionLecture(const QString&) override { return 0; }
  int32_t FinSectionEcriture() override { return 0; }
  int32_t FinSectionLecture() override { return 0; }

 private:
  QStringList FLignes;
};

// A line formatter (unit "  ") over its own memory stream, freed with the fixture.
class FormateurTexte : public ::testing::Test {
 protected:
  QByteArray Texte() { return Contenu(flux); }

  // The formatter is made with PossedeFlux true and frees this stream, so the fixture must not.
  // The pointer is declared first because the formatter's initialiser uses it.
  TMemoryStream* flux = new TMemoryStream;
  Detenu<TFormateurTexte> formateur = NouveauDetenu<TFormateurTexte>(TypeEncodageFormateur::UTF8, "  ", "H", true, flux);
};


// The counts include the header and the line end: "H" + "true" + CR LF is 1 + 4 + 2 = 7, then "12"
// gives 2 + 2 = 4 and "abc" 3 + 2 = 5.
TEST_F(FormateurTexte, LEnteteNePrecedeQueLaPremiereLigne) {
  EXPECT_EQ(formateur->EcrireBoolean(true), 7);
  EXPECT_EQ(formateur->EcrireInteger(12), 4);
  EXPECT_EQ(formateur->EcrireString("abc"), 5);
  EXPECT_EQ(Texte(), QByteArray("Htrue\r\n12\r\nabc\r\n"));
}

// An empty text leaves the raw formatter's stream at position 0, so its header still waits for a
// first real text. The line formatter writes the indent and line end regardless: 2 spaces + CR LF
// = 4 bytes.
TEST_F(FormateurTexte, UneChaineVideDonneUneLigneMaisUnTexteVideRien) {
  Detenu<TFormateurLignes> brut = NouveauDetenu<TFormateurLignes>(QStringList(), "H");
  EXPECT_EQ(brut->EcrireString(""), 0);
  EXPECT_EQ(brut->GetFlux()->Size(), 0) << "not even the header";
  brut.reset();

  formateur->DebutSectionEcriture("Objet");
  EXPECT_EQ(formateur->EcrireString(""), 4);
  EXPECT_EQ(Texte(), QByteArray("HObjet\r\n  \r\n"));
}

// Two sections are opened and four ends are called, two of them on an indent that is already
// empty. Reading and writing sections move the same indent, which is why FinSectionLecture counts
// here too.
TEST_F(FormateurTexte, LesSectionsIndententEtNeDescendentPasSousZero) {
  formateur->DebutSectionEcriture("Objet");
  formateur->EcrireInteger(1);
  formateur->DebutSectionEcriture("Sous");
  formateur->EcrireChar(u'é');
  formateur->FinSectionEcriture();
  formateur->EcrireInteger(-2);
  formateur->FinSectionEcriture();
  formateur->FinSectionEcriture();
  formateur->FinSectionLecture();
  EXPECT_EQ(formateur->Indentation(), "");
  formateur->EcrireInteger(3);
  EXPECT_EQ(QString::fromUtf8(Texte()), "HObjet\r\n  1\r\n  Sous\r\n    é\r\n  -2\r\n3\r\n");
  formateur->DebutSectionLecture("x");
  EXPECT_EQ(formateur->Indentation(), "  ");
}

// A serialisable object with a nested one, as the journals dump them.
class TCelluleTexte : public TObjetSerialisable {
  KS_CLASSE(TCelluleTexte, TObjetSerialisable)
 public:
  using TObjetSerialisable::TObjetSerialisable;
  // Writes the object's own number before the nested object, and the expected dump depends on that
  // order. A null Suivante ends the recursion.
  void Serialiser(IFormatter* F, const TCustomFormatSerialisationClass& Format) override {
    F->EcrireInteger(Valeur);
    if (Suivante) F->EcrireObjet(Suivante.get(), Format);
  }
  int32_t Valeur = 0;
  Ptr<IInterface> Suivante;
};

// The class name sits in a section of its own, closed before the fields are written, so "1" comes
// back to the indent of NomMetaInfo. The nested object repeats the same layout one unit deeper.
TEST_F(FormateurTexte, UnObjetSEcritNomPuisChampsIndentes) {
  Ptr<TCelluleTexte> interne = Nouveau<TCelluleTexte>(true);
  interne->Valeur = 2;
  Ptr<TCelluleTexte> externe = Nouveau<TCelluleTexte>(true);
  externe->Valeur = 1;
  externe->Suivante = interne;
  formateur->EcrireObjet(externe.get(), TFSTout::Class());
  EXPECT_EQ(Texte(), QByteArray("HObjet\r\n"
                                "  NomMetaInfo\r\n"
                                "    TCELLULETEXTE\r\n"
                                "  1\r\n"
                                "  Objet\r\n"
                                "    NomMetaInfo\r\n"
                                "      TCELLULETEXTE\r\n"
                                "    2\r\n"));
}

// Each row gives one write and its exact text. The date row has 600 ms, which are dropped and not
// rounded up: the text ends in 07, not 08. A Boolean sent through Write comes out as "True", the
// name of its enumeration value, where EcrireBoolean gives "true".
TEST_F(FormateurTexte, LesValeursOntLeurFormeTexte) {
  struct Cas {
    const char* nom;
    std::function<int32_t(TCustomFormateurTexte*)> ecrire;
    QString attendu;
  };
  const Cas cas[] = {
      {"false", [](auto* f) { return f->EcrireBoolean(false); }, "false"},
      {"ShortInt", [](auto* f) { return f->EcrireShortInt(-128); }, "-128"},
      {"Cardinal", [](auto* f) { return f->EcrireCardinal(4294967295u); }, "4294967295"},
      {"Int64", [](auto* f) { return f->EcrireInt64(INT64_MIN); }, "-9223372036854775808"},
      {"0.5", [](auto* f) { return f->EcrireDouble(0.5); }, "0.5"},
      {"no thousands", [](auto* f) { return f->EcrireDouble(1234567.25); }, "1234567.25"},
      {"15 digits", [](auto* f) { return f->EcrireDouble(1.0 / 3); }, "0.333333333333333"},
      {"large", [](auto* f) { return f->EcrireExtended(1e20L); }, "1E20"},
      {"beyond a double", [](auto* f) { return f->EcrireExtended(-1.5e4000L); }, "-1.5E4000"},
      {"below a double", [](auto* f) { return f->EcrireExtended(2e-4000L); }, "2E-4000"},
      {"Single", [](auto* f) { return f->EcrireSingle(0.25f); }, "0.25"},
      {"date",
       [](auto* f) { return f->EcrireDateTime(EncodeDate(2015, 2, 2) + EncodeTime(13, 45, 7, 600)); },
       "2015-02-02T13:45:07"},
      {"GUID",
       [](auto* f) { return f->EcrireGUID(TGUID::Lire("{0b325c63-ca36-42ab-a33f-60a3514733ac}")); },
       "{0B325C63-CA36-42AB-A33F-60A3514733AC}"},
      {"enumeration", [](auto* f) { return Ecrire(f, TypeSaison::tsEte); }, "tsEte"},
      {"Boolean through Write", [](auto* f) { return Ecrire(f, true); }, "True"},
  };
  for (const Cas& c : cas) {
    // A new formatter per row keeps one text in each stream, so the write's answer can be compared
    // with the stream's whole size.
    Detenu<TFormateurLignes> f = NouveauDetenu<TFormateurLignes>();
    const int32_t r = c.ecrire(f.get());
    const QByteArray octets = Contenu(static_cast<TMemoryStream*>(f->GetFlux()));
    EXPECT_EQ(QString::fromUtf8(octets), c.attendu) << c.nom;
    EXPECT_EQ(r, octets.size()) << c.nom;
  }
}

// "H" and "é" take 2 bytes each, so the answer of 4 includes the header and leaves no room for a
// byte-order mark. The expected array is given its length because it contains zero bytes.
TEST_F(FormateurTexte, UTF16SansMarque) {
  Detenu<TFormateurLignes> f = NouveauDetenu<TFormateurLignes>(QStringList(), "H", TypeEncodageFormateur::UTF16LE);
  EXPECT_EQ(f->EcrireString("é"), 4);
  EXPECT_EQ(Contenu(static_cast<TMemoryStream*>(f->GetFlux())), QByteArray("H\0\xE9\0", 4));
}

TEST_F(FormateurTexte, CeQuiSEcritSeRelit) {
  Detenu<TFormateurLignes> ecrivain = NouveauDetenu<TFormateurLignes>();
  QStringList lignes;
  // The write is the argument of this lambda, so it has finished before the body copies its text
  // and clears the stream. Each entry of the list is therefore exactly one text unit.
  auto ligne = [&](int32_t) {
    auto* m = static_cast<TMemoryStream*>(ecrivain->GetFlux());
    lignes << QString::fromUtf8(Contenu(m));
    m->Clear();
  };
  const TDateTime date = EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 58, 0);
  const TGUID guid = TGUID::Lire("{0B325C63-CA36-42AB-A33F-60A3514733AC}");
  ligne(ecrivain->EcrireBoolean(false));
  ligne(ecrivain->EcrireChar(u'€'));
  ligne(ecrivain->EcrireShortInt(-128));
  ligne(ecrivain->EcrireWord(65535));
  ligne(ecrivain->EcrireInt64(INT64_MIN));
  ligne(ecrivain->EcrireCardinal(4294967295u));
  ligne(ecrivain->EcrireExtended(0.1L));
  ligne(ecrivain->EcrireDouble(-2.5e-7));
  ligne(ecrivain->EcrireDateTime(date));
  ligne(ecrivain->EcrireString("a b"));
  ligne(ecrivain->EcrireGUID(guid));
  ligne(Ecrire(ecrivain.get(), TypeSaison::tsPrintemps));
  ecrivain.reset();

  Detenu<TFormateurLignes> lecteur = NouveauDetenu<TFormateurLignes>(lignes);
  // The starting values differ from those expected, so a read that left its target alone would
  // show.
  bool b = true;
  char16_t c = 0;
  int8_t si = 0;
  uint16_t w = 0;
  int64_t i64 = 0;
  uint32_t card = 0;
  Extended e = 0;
  double d = 0;
  TDateTime dt;
  QString s = "avant";
  TGUID g;
  TypeSaison saison = TypeSaison::tsHiver;
  EXPECT_GT(lecteur->LireBoolean(b), 0);
  lecteur->LireChar(c);
  lecteur->LireShortInt(si);
  lecteur->LireWord(w);
  lecteur->LireInt64(i64);
  lecteur->LireCardinal(card);
  lecteur->LireExtended(e);
  lecteur->LireDouble(d);
  lecteur->LireDateTime(dt);
  lecteur->LireString(s);
  lecteur->LireGUID(g);
  // The answer is the length of the name read: "tsPrintemps" has 11 characters.
  EXPECT_EQ(Lire(lecteur.get(), saison), 11);
  EXPECT_FALSE(b);
  EXPECT_EQ(c, u'€');
  EXPECT_EQ(si, -128);
  EXPECT_EQ(w, 65535);
  EXPECT_EQ(i64, INT64_MIN);
  EXPECT_EQ(card, 4294967295u);
  EXPECT_EQ(e, 0.1L) << "read at the precision of an Extended";
  EXPECT_EQ(d, -2.5e-7);
  EXPECT_EQ(double(dt), double(date));
  EXPECT_EQ(s, "a b");
  EXPECT_EQ(g, guid);
  EXPECT_EQ(saison, TypeSaison::tsPrintemps);
}

// The digits are taken by count, 4 then five times 2, so "h" and "m" serve as well as ":" and no
// separator is needed after the seconds.
TEST_F(FormateurTexte, LesDatesSeLisentQuelsQueSoientLesSeparateurs) {
  const TDateTime attendu = EncodeDate(2015, 2, 2) + EncodeTime(13, 45, 7, 0);
  for (const char* texte : {"2015-02-02T13:45:07", "2015/02/02 13h45m07"}) {
    Detenu<TFormateurLignes> f = NouveauDetenu<TFormateurLignes>(QStringList{texte});
    TDateTime lu;
    f->LireDateTime(lu);
    EXPECT_EQ(double(lu), double(attendu)) << texte;
  }
}

// What a text read refuses, and how: one case per conversion rule.
TEST_F(FormateurTexte, LesTextesIncorrectsSontRefusesAvecLeurMessage) {
  // The message tells which step refused an integer. 4294967296 reads well as a 64-bit value and
  // then fails the Cardinal range, giving "Débordement d'entier"; 9223372036854775808 is one above
  // the 64-bit maximum, so the conversion itself refuses it.
  struct Cas {
    const char* texte;
    std::function<void(TCustomFormateurTexte*)> lire;
    const char* classe;
    QString message;
  };
  const Cas cas[] = {
      {"300", [](auto* f) { uint8_t v; f->LireByte(v); }, "EConvertError", "Débordement d'entier"},
      {"-1", [](auto* f) { uint32_t v; f->LireCardinal(v); }, "EConvertError", "Débordement d'entier"},
      {"4294967296", [](auto* f) { uint32_t v; f->LireCardinal(v); }, "EConvertError", "Débordement d'entier"},
      {"-129", [](auto* f) { int8_t v; f->LireShortInt(v); }, "EConvertError", "Débordement d'entier"},
      {"2147483648", [](auto* f) { int32_t v; f->LireInteger(v); }, "EConvertError", "Débordement d'entier"},
      {"12a", [](auto* f) { int32_t v; f->LireInteger(v); }, "EConvertError",
       "'12a' n'est pas une valeur entière correcte"},
      {"9223372036854775808", [](auto* f) { int64_t v; f->LireInt64(v); }, "EConvertError",
       "'9223372036854775808' n'est pas une valeur entière correcte"},
      {"TRUE", [](auto* f) { bool v; f->LireBoolean(v); }, "EConvertError", "'TRUE' n'est pas une valeur booléenne"},
      {"ab", [](auto* f) { char16_t v; f->LireChar(v); }, "EConvertError",
       "L'expression \"ab\" n'a pas le nombre de caractères attendu."},
      {"2015-02", [](auto* f) { TDateTime v; f->LireDateTime(v); }, "Exception", "Mauvais format"},
      {"2015-0x-02T13:45:07", [](auto* f) { TDateTime v; f->LireDateTime(v); }, "EConvertError",
       "'0x' n'est pas une valeur entière correcte"},
      {"1,5", [](auto* f) { double v; f->LireDouble(v); }, "EConvertError",
       "'1,5' n'est pas une valeur en virgule flottante correcte"},
      {"1e39", [](auto* f) { float v; f->LireSingle(v); }, "EOverflow", ""},
      {"{0B325C63-CA36-42AB-A33F}", [](auto* f) { TGUID v; f->LireGUID(v); }, "EConvertError",
       "'{0B325C63-CA36-42AB-A33F}' n'est pas une valeur de GUID correcte"},
      {"tsAutomne", [](auto* f) { TypeSaison v; Lire(f, v); }, "ERangeError", "Erreur de lecture du flux"},
  };
  for (const Cas& c : cas) {
    Detenu<TFormateurLignes> f = NouveauDetenu<TFormateurLignes>(QStringList{c.texte});
    QString classe;
    const QString message = MessageDe([&] { c.lire(f.get()); }, &classe);
    EXPECT_EQ(classe, c.classe) << c.texte;
    // The overflow row is judged by its class alone; its message column is not compared.
    if (classe != "EOverflow") {
      EXPECT_EQ(message, c.message) << c.texte;
    }
  }
}

// "1E400" is listed twice because the refused Double read has already used up its unit; the second
// copy shows that an Extended accepts the same text.
TEST_F(FormateurTexte, UnExtendedSeLitSurToutSonDomaine) {
  // Beyond a double, only the narrowing to a Double or a Single refuses it.
  Detenu<TFormateurLignes> f = NouveauDetenu<TFormateurLignes>(QStringList{"-1.5E4000", "2E-4000", "1E400", "1E400"});
  Extended e = 0;
  // The answer counts the 9 characters of "-1.5E4000".
  EXPECT_EQ(f->LireExtended(e), 9);
  EXPECT_EQ(e, -1.5e4000L);
  f->LireExtended(e);
  EXPECT_EQ(e, 2e-4000L);
  double d = 7;
  QString classe;
  MessageDe([&] { f->LireDouble(d); }, &classe);
  EXPECT_EQ(classe, "EOverflow");
  EXPECT_EQ(d, 7);
  f->LireExtended(e);
  EXPECT_EQ(e, 1e400L);
}

TEST_F(FormateurTexte, UneDateAvant1900GardeSonHeure) {
  // Before 30 December 1899 the time of day counts away from the (negative) day.
  const TDateTime date = -1.25;  // 29 December 1899, 06:00
  Detenu<TFormateurLignes> ecrivain = NouveauDetenu<TFormateurLignes>();
  ecrivain->EcrireDateTime(date);
  const QString texte = QString::fromUtf8(Contenu(static_cast<TMemoryStream*>(ecrivain->GetFlux())));
  ecrivain.reset();
  EXPECT_EQ(texte, "1899-12-29T06:00:00");
  Detenu<TFormateurLignes> lecteur = NouveauDetenu<TFormateurLignes>(QStringList{texte, "1899-12-30T18:00:00"});
  TDateTime lu;
  lecteur->LireDateTime(lu);
  // 06:00 is 0.25 of a day and must be subtracted from day -1, giving -1.25; adding it would give
  // -0.75. Day 0 counts forwards, so 18:00 reads as 0.75.
  EXPECT_EQ(double(lu), -1.25);
  lecteur->LireDateTime(lu);
  EXPECT_EQ(double(lu), 0.75);
}

// The second text also shows that blanks around a number are accepted; -325 is exact as a float,
// so it can be compared directly.
TEST_F(FormateurTexte, UnReelOrdinaireSeLitEnSingle) {
  // Only an overflow is refused: 0.1 has no exact float, and is rounded.
  Detenu<TFormateurLignes> f = NouveauDetenu<TFormateurLignes>(QStringList{"0.1", " -3.25E2 "});
  float v = 0;
  EXPECT_EQ(f->LireSingle(v), 3);
  EXPECT_EQ(v, 0.1f);
  f->LireSingle(v);
  EXPECT_EQ(v, -325.0f);
}

// 300 fits the 64-bit value read first but not a byte, and the range is checked before the target
// is assigned.
TEST_F(FormateurTexte, UnEntierRefuseLaisseLaCibleIntacte) {
  Detenu<TFormateurLignes> f = NouveauDetenu<TFormateurLignes>(QStringList{"300"});
  uint8_t v = 7;
  EXPECT_ANY_THROW(f->LireByte(v));
  EXPECT_EQ(v, 7);
}

// An empty text is a valid string but no valid Boolean, so the first read empties its target and
// the second raises.
TEST_F(FormateurTexte, LaLectureParLigneRendDesTextesVides) {
  // This formatter only writes: its reads take empty texts.
  QString s = "avant";
  EXPECT_EQ(formateur->LireString(s), 0);
  EXPECT_EQ(s, "");
  bool b;
  EXPECT_EQ(MessageDe([&] { formateur->LireBoolean(b); }), "'' n'est pas une valeur booléenne");
  TypeSaison saison = TypeSaison::tsEte;
  EXPECT_EQ(Lire(formateur.get(), saison), 0) << "an enumeration read that moved nothing stops there";
  EXPECT_EQ(saison, TypeSaison::tsEte);
}

// The ordinal is checked before anything goes out, so the stream lacks even the waiting header.
TEST_F(FormateurTexte, UneEnumerationHorsDuTypeNeSEcritPas) {
  const auto horsType = static_cast<TypeSaison>(3);
  QString classe;
  EXPECT_EQ(MessageDe([&] { Ecrire(formateur.get(), horsType); }, &classe), "Erreur d'écriture dans le flux");
  EXPECT_EQ(classe, "ERangeError");
  EXPECT_EQ(flux->Size(), 0);
}

// The range error of the previous test has the same message, so the class is what identifies a
// write error. Without exceptions the same failure is answered as -1.
TEST_F(FormateurTexte, UnFluxQuiRefuseDonneLErreurOuMoinsUn) {
  Detenu<TFormateurTexte> f = NouveauDetenu<TFormateurTexte>(TypeEncodageFormateur::UTF8, "  ", QString(), true, new TFluxDefaillant(3));
  QString classe;
  EXPECT_EQ(MessageDe([&] { f->EcrireInteger(12345); }, &classe), "Erreur d'écriture dans le flux");
  EXPECT_EQ(classe, "EWriteError");
  f->SetAvecExceptions(false);
  EXPECT_EQ(f->EcrireString("abc"), -1);
}

}  // namespace
}  // namespace ks
