/*
 * Checks how typed parameters are stored, read, copied and found by name. A selection (TFSTout,
 * TFSElements or TFSPourTrace) walks a parameter and sends its fields to the formatter held by a
 * Banc, whose bytes are then compared as hexadecimal text or read back. Two tables carry most of
 * the cases: ValeursTypees gives a factory and the expected bytes for each value, and MetaInfos
 * ties type names to their parameter class and interface. Other tests call the methods classes
 * directly, below the parameter objects, to check the byte counts they answer. The last tests
 * follow the two-way link between a data type's meta-information and its parameter class,
 * including what happens when the class goes away.
 */
#include "core/serialisation/Parametres.h"

#include <gtest/gtest.h>

#include "core/testing/FormateursTest.h"

#include <functional>

#include "core/serialisation/BinaryFormatter.h"
#include "core/serialisation/FormateurTexte.h"
#include "core/system/Stream.h"

namespace ks {

// A second parameter class for the Boolean type: the type must stay linked to the first.
class TParametreBooleenBis
    : public TParametreType<TParametreBooleenBis, bool, IParametreBooleen, TMethodesBooleen> {
  KS_CLASSE(TParametreBooleenBis, TCustomParametre)
  KS_INTERFACES(IParametreBooleen)
 public:
  using TParametreType::TParametreType;
};

namespace {

using test::MessageDe;

// The default argument lets tests write "Banc b;" and get the plain binary formatter, while the
// size-prefixed one is asked for by name.
template <class TFormateur = TBinaryFormatter>
struct Banc : test::Banc<TFormateur> {};


// --- stored forms --------------------------------------------------------------------

struct CasForme {
  // Printed when a check fails, since the loops would otherwise not tell which row was at fault.
  const char* nom;
  // A factory and not a ready object: the tests change the flag of what they get, so each pass
  // must start from a new parameter.
  std::function<Ptr<ICustomParametre>()> creer;
  const char* valeur;  // the value alone (elements selection)
};

// Numbers are stored low byte first: 258 is 0x0102, hence 02 01 00 00. Strings and arrays start
// with a 4-byte count. For a string it counts UTF-8 bytes and not characters, so the single letter
// "é" gives 2, then C3 A9. For an integer array it counts elements, so {1, -1} gives 2 followed by
// 8 bytes. An empty value is still written, as a count of zero.
const CasForme ValeursTypees[] = {
    {"Booleen True", [] { return Ptr<ICustomParametre>(TParametreBooleen::Creer(true, "P")); }, "01"},
    {"Booleen False", [] { return Ptr<ICustomParametre>(TParametreBooleen::Creer(false, "P")); }, "00"},
    {"ByteArray empty", [] { return Ptr<ICustomParametre>(TParametreByteArray::Creer({}, "P")); }, "00 00 00 00"},
    {"ByteArray 1 255", [] { return Ptr<ICustomParametre>(TParametreByteArray::Creer({1, 255}, "P")); },
     "02 00 00 00 01 FF"},
    {"Cardinal max", [] { return Ptr<ICustomParametre>(TParametreCardinal::Creer(4294967295u, "P")); },
     "FF FF FF FF"},
    {"DateTime 1.5", [] { return Ptr<ICustomParametre>(TParametreDateTime::Creer(1.5, "P")); },
     "00 00 00 00 00 00 F8 3F"},
    {"Int64 -2", [] { return Ptr<ICustomParametre>(TParametreInt64::Creer(-2, "P")); }, "FE FF FF FF FF FF FF FF"},
    {"Integer 258", [] { return Ptr<ICustomParametre>(TParametreInteger::Creer(258, "P")); }, "02 01 00 00"},
    {"IntegerArray empty", [] { return Ptr<ICustomParametre>(TParametreIntegerArray::Creer({}, "P")); },
     "00 00 00 00"},
    {"IntegerArray 1 -1", [] { return Ptr<ICustomParametre>(TParametreIntegerArray::Creer({1, -1}, "P")); },
     "02 00 00 00 01 00 00 00 FF FF FF FF"},
    {"Real 1.0", [] { return Ptr<ICustomParametre>(TParametreReal::Creer(1.0, "P")); }, "00 00 00 00 00 00 F0 3F"},
    {"String e acute", [] { return Ptr<ICustomParametre>(TParametreString::Creer(QStringLiteral("é"), "P")); },
     "02 00 00 00 C3 A9"},
    {"String empty", [] { return Ptr<ICustomParametre>(TParametreString::Creer({}, "P")); }, "00 00 00 00"},
};

TEST(Parametres, ToutLesChampsDUnBooleen) {
  Ptr<IParametreBooleen> p = TParametreBooleen::Creer(true, "AArchivageActif");
  Banc b;
  TFSTout::Class().SerialiserObjet(p.get(), b.formateur);
  // 0F is 15, the length of "AArchivageActif"; its letters follow, then 00 for the flag and 01 for
  // the value true.
  EXPECT_EQ(b.Hexa(), "0F 00 00 00 41 41 72 63 68 69 76 61 67 65 41 63 74 69 66 00 01")
      << "the name, the flag (False), the value";
}

TEST(Parametres, ValeurSeuleOctetParOctet) {
  for (const CasForme& c : ValeursTypees) {
    Ptr<ICustomParametre> p = c.creer();
    Banc b;
    // The elements selection leaves out the name and the flag, so the bytes must match the table
    // with no prefix.
    TFSElements::Class().SerialiserObjet(p.get(), b.formateur);
    EXPECT_EQ(b.Hexa(), c.valeur) << c.nom;
  }
}

TEST(Parametres, ToutLesChampsSontLeNomLeDrapeauPuisLaValeur) {
  for (const CasForme& c : ValeursTypees) {
    Ptr<ICustomParametre> p = c.creer();
    // A new parameter has the flag at false; raising it makes the flag byte 01, which shows that
    // the byte follows the field and is not a constant.
    p->SetLiberer(true);
    Banc b;
    TFSTout::Class().SerialiserObjet(p.get(), b.formateur);
    // The prefix is a name length of 1, the letter P (50), then the raised flag (01).
    EXPECT_EQ(b.Hexa(), QString("01 00 00 00 50 01 ") + c.valeur) << c.nom;
  }
}

TEST(Parametres, LeFormateurAvecTailleEncadreChaqueElement) {
  Ptr<IParametreIntegerArray> p = TParametreIntegerArray::Creer({7}, "P");
  Banc<TBinaryFormatterWithSize> b;
  TFSElements::Class().SerialiserObjet(p.get(), b.formateur);
  // Each written item is preceded by its own 4-byte size, and the array's count is an item like
  // the others: size 4, count 1, size 4, value 7.
  EXPECT_EQ(b.Hexa(), "04 00 00 00 01 00 00 00 04 00 00 00 07 00 00 00");
}

// Writes the parameter as an object, reads it back, and compares both forms.
TEST(Parametres, AllerRetourSousChaqueSelection) {
  // Addresses are kept so that the loop can tell which selection is in use by comparing pointers.
  const TCustomFormatSerialisationClass* selections[] = {&TFSTout::Class(), &TFSElements::Class()};
  for (const TCustomFormatSerialisationClass* selection : selections) {
    for (const CasForme& c : ValeursTypees) {
      Ptr<ICustomParametre> p = c.creer();
      p->SetLiberer(true);
      Banc b;
      b.formateur->EcrireObjet(p.get(), *selection);
      const QString ecrit = b.Hexa();
      // From here the bench reads the bytes it has just written, so the text to compare with must
      // be taken before this call.
      b.Relire();
      Ptr<ICustomParametre> lu = Supports<ICustomParametre>(b.formateur->LireObjet(*selection));
      ASSERT_TRUE(lu) << c.nom;
      // Nothing may be left over: a reader that stops early would give a good value here but would
      // shift whatever follows in a longer stream.
      EXPECT_EQ(b.flux->Restant(), 0) << c.nom;
      // The elements selection stores neither name nor flag, so the object read keeps those of a
      // newly created one: an empty name and false.
      const bool tout = selection == &TFSTout::Class();
      EXPECT_EQ(lu->GetNom(), tout ? "P" : "") << c.nom;
      EXPECT_EQ(lu->GetLiberer(), tout) << c.nom;
      Banc relu;
      // The loop only knows the common interface, which serves every value type, so values are
      // compared by writing the copy again rather than through a typed getter.
      relu.formateur->EcrireObjet(lu.get(), *selection);
      EXPECT_EQ(relu.Hexa(), ecrit) << c.nom << ": the value read is the value written";
    }
  }
}

TEST(Parametres, LaTraceEcritTroisSections) {
  Ptr<IParametreInteger> p = TParametreInteger::Creer(-3, "ANombre");
  auto* flux = new TMemoryStream;
  Detenu<TFormateurTexte> f = NouveauDetenu<TFormateurTexte>(TypeEncodageFormateur::UTF8, "  ", QString(), true, flux);
  TFSPourTrace::Class().SerialiserObjet(p.get(), f.get());
  const QByteArray texte(reinterpret_cast<const char*>(flux->Memory()), qsizetype(flux->Size()));
  // Each section name stands on its own line, and its content is indented by the two spaces given
  // to the formatter. Lines end with CR LF, the last one included, and the boolean is written as a
  // word.
  EXPECT_EQ(texte, "Nom\r\n  ANombre\r\nLibererValeur\r\n  false\r\nValeur\r\n  -3\r\n");
}

// --- reading outside bytes --------------------------------------------------------------

struct CasLecture {
  const char* nom;
  std::function<Ptr<ICustomParametre>()> creer;
  // What the reader is given in place of a valid value; the parameter made by creer holds
  // something else, so an overwrite would show.
  const char* octets;
};

// Counts come from the stream and must be checked before they are used. 00 00 00 40 announces
// 1073741824 integers: at 4 bytes each that is 2^32, which wraps to 0 in 32-bit arithmetic and
// would look as if it fitted. FF FF FF FF is -1 as a signed count. In the last row the count of 2
// calls for 8 bytes and only 6 follow, so the first element is readable but must not reach the
// parameter.
TEST(Parametres, UnFluxTronqueOuForgeEstUneErreurDeLectureSansRienChanger) {
  const CasLecture cas[] = {
      {"truncated Integer", [] { return Ptr<ICustomParametre>(TParametreInteger::Creer(5, "P")); }, "01 02"},
      {"truncated Int64", [] { return Ptr<ICustomParametre>(TParametreInt64::Creer(5, "P")); }, "01 02 03 04"},
      {"empty Booleen", [] { return Ptr<ICustomParametre>(TParametreBooleen::Creer(true, "P")); }, ""},
      {"string count past the end", [] { return Ptr<ICustomParametre>(TParametreString::Creer("x", "P")); },
       "05 00 00 00 41"},
      {"byte count past the end", [] { return Ptr<ICustomParametre>(TParametreByteArray::Creer({9}, "P")); },
       "03 00 00 00 01 02"},
      {"huge byte count", [] { return Ptr<ICustomParametre>(TParametreByteArray::Creer({9}, "P")); },
       "FF FF FF 7F 01"},
      {"negative byte count", [] { return Ptr<ICustomParametre>(TParametreByteArray::Creer({9}, "P")); },
       "FF FF FF FF 01"},
      {"huge integer count", [] { return Ptr<ICustomParametre>(TParametreIntegerArray::Creer({9}, "P")); },
       "00 00 00 40 01 00 00 00"},
      {"negative integer count", [] { return Ptr<ICustomParametre>(TParametreIntegerArray::Creer({9}, "P")); },
       "FE FF FF FF"},
      {"elements cut short", [] { return Ptr<ICustomParametre>(TParametreIntegerArray::Creer({9}, "P")); },
       "02 00 00 00 01 00 00 00 FF FF"},
  };
  for (const CasLecture& c : cas) {
    // Both modes must leave the value alone; they differ only in whether the caller learns of the
    // failure through an exception.
    for (const bool avecExceptions : {true, false}) {
      Ptr<ICustomParametre> p = c.creer();
      // The state before the read is kept as bytes, which works for every type in the table.
      Banc avant;
      TFSElements::Class().SerialiserObjet(p.get(), avant.formateur);
      Banc b;
      b.ChargerHexa(c.octets);
      b.formateur->SetAvecExceptions(avecExceptions);
      QString classe;
      // MessageDe runs the call and answers the text of the exception, or "pas d'exception" when
      // none came out; the exception's class name goes into classe.
      const QString message = MessageDe([&] { TFSElements::Class().DeserialiserObjet(p.get(), b.formateur); }, &classe);
      if (avecExceptions) {
        EXPECT_EQ(message, "Erreur de lecture du flux") << c.nom;
        EXPECT_EQ(classe, "EReadError") << c.nom;
      } else {
        EXPECT_EQ(message, "pas d'exception") << c.nom;
      }
      Banc apres;
      TFSElements::Class().SerialiserObjet(p.get(), apres.formateur);
      EXPECT_EQ(apres.Hexa(), avant.Hexa()) << c.nom << ": the value is unchanged";
    }
  }
}

TEST(Parametres, UnNomIllisibleArreteLaLectureSansException) {
  Ptr<IParametreInteger> p = TParametreInteger::Creer(5, "P");
  Banc b;
  // The name announces 9 bytes and a single one follows, so reading fails on the very first field
  // and the name, like the value, stays as it was.
  b.ChargerHexa("09 00 00 00 41");
  b.formateur->SetAvecExceptions(false);
  TFSTout::Class().DeserialiserObjet(p.get(), b.formateur);
  EXPECT_EQ(p->GetNom(), "P");
  EXPECT_EQ(p->GetValeur(), 5);

  // The name and the flag read, the value cut short: the value stays.
  b.ChargerHexa("01 00 00 00 51 01 07 00");
  TFSTout::Class().DeserialiserObjet(p.get(), b.formateur);
  // A failed read is not undone as a whole: fields read before the failure keep their new content,
  // here the name going from P to Q and the flag to true. Only the field that fails is left alone,
  // as 07 00 is half of a 4-byte integer. The same formatter was refused a read just before, so an
  // earlier failure does not block the next read.
  EXPECT_EQ(p->GetNom(), "Q");
  EXPECT_TRUE(p->GetLiberer());
  EXPECT_EQ(p->GetValeur(), 5);
}

// --- values, Assign ---------------------------------------------------------------------

TEST(Parametres, CreerDonneLaValeurPuisLeNom) {
  Ptr<IParametreString> p = TParametreString::Creer("valeur", "ANom");
  EXPECT_EQ(p->GetValeur(), "valeur");
  EXPECT_EQ(p->GetNom(), "ANom");
  EXPECT_FALSE(p->GetLiberer());
  p->SetValeur(p->GetValeur() + "2");
  EXPECT_EQ(p->GetValeur(), "valeur2");
}

// The array is copied on the way in and on the way out: neither the 99 put in the caller's array
// nor the 3 added to the array obtained reaches the parameter. Changing the content takes a call
// to SetValeur.
TEST(Parametres, UnTableauEstTenuParValeur) {
  TIntegerDynArray tableau{1, 2};
  Ptr<IParametreIntegerArray> p = TParametreIntegerArray::Creer(tableau, "P");
  tableau[0] = 99;
  EXPECT_EQ(p->GetValeur(), (TIntegerDynArray{1, 2}));
  TIntegerDynArray lu = p->GetValeur();
  lu.push_back(3);
  EXPECT_EQ(p->GetValeur(), (TIntegerDynArray{1, 2}));
}

TEST(Parametres, AssignCopieNomDrapeauEtValeur) {
  Ptr<IParametreCardinal> source = TParametreCardinal::Creer(42, "ASource");
  source->SetLiberer(true);
  Ptr<IParametreCardinal> cible = TParametreCardinal::Creer(1, "ACible");
  cible->Assign(source.get());
  EXPECT_EQ(cible->GetNom(), "ASource");
  EXPECT_TRUE(cible->GetLiberer());
  EXPECT_EQ(cible->GetValeur(), 42u);
  // Source and target are the same object here, so Assign must not clear the target before it
  // reads the source.
  cible->Assign(cible.get());
  EXPECT_EQ(cible->GetValeur(), 42u) << "assigning a parameter to itself keeps it";
}

TEST(Parametres, AssignDUnAutreTypeEchoueSansRienChanger) {
  Ptr<IParametreInteger> autre = TParametreInteger::Creer(42, "AAutre");
  autre->SetLiberer(true);
  Ptr<IParametreCardinal> cible = TParametreCardinal::Creer(1, "ACible");
  // Two refused sources: a parameter of another value type, then null. The first has a different
  // name and a raised flag, so copying the common fields before checking the type would show in
  // the checks below.
  for (ICustomParametre* source : {static_cast<ICustomParametre*>(autre.get()), static_cast<ICustomParametre*>(nullptr)}) {
    QString classe;
    EXPECT_EQ(MessageDe([&] { cible->Assign(source); }, &classe), "Interface non supportée");
    EXPECT_EQ(classe, "EIntfCastError");
    EXPECT_EQ(cible->GetNom(), "ACible");
    EXPECT_FALSE(cible->GetLiberer());
    EXPECT_EQ(cible->GetValeur(), 1u);
  }
}

// --- methods classes ----------------------------------------------------------------------

TEST(Parametres, ComparerEtValeurNulle) {
  struct CasCardinal {
    uint32_t a, b;
    int32_t mode, attendu;
  };
  // Mode 1 reverses the order and leaves equality at 0. The pair 1 and 4294967295 needs an
  // unsigned comparison: as a signed 32-bit number the second would be -1 and the result would
  // change sign.
  const CasCardinal cardinaux[] = {
      {1, 4294967295u, 0, -1}, {1, 4294967295u, 1, 1}, {7, 7, 0, 0}, {7, 7, 1, 0}, {8, 7, 0, 1}, {8, 7, 1, -1},
  };
  for (const CasCardinal& c : cardinaux)
    EXPECT_EQ(TMethodesCardinal::Comparer(c.a, c.b, nullptr, c.mode), c.attendu) << c.a << " " << c.b << " " << c.mode;
  struct CasTexte {
    const char* a;
    const char* b;
    int32_t mode, attendu;
  };
  // Letter case is ignored in both modes. "é" must come before "f" although its code (E9) is
  // higher than that of "f" (66), so comparing character codes is not enough.
  const CasTexte textes[] = {
      {"abc", "ABC", 0, 0}, {"abc", "ABC", 1, 0}, {"a", "b", 0, -1}, {"a", "b", 1, 1}, {"é", "f", 0, -1},
  };
  for (const CasTexte& c : textes)
    EXPECT_EQ(TMethodesString::Comparer(QString::fromUtf8(c.a), QString::fromUtf8(c.b), nullptr, c.mode), c.attendu)
        << c.a << " " << c.b << " " << c.mode;
  // Zero is an ordinary value for a Cardinal, not a null one. For a string only the empty text
  // among these two is null; a single space counts as content.
  EXPECT_FALSE(TMethodesCardinal::EstValeurNulle(0));
  EXPECT_TRUE(TMethodesString::EstValeurNulle(""));
  EXPECT_FALSE(TMethodesString::EstValeurNulle(" "));
}

TEST(Parametres, ViderRemetLaValeurParDefaut) {
  bool b = true;
  TMethodesBooleen::Vider(b, true);
  EXPECT_FALSE(b);
  TByteDynArray octets{1};
  TMethodesByteArray::Vider(octets, false);
  EXPECT_TRUE(octets.empty());
  TDateTime d = 3.5;
  TMethodesDateTime::Vider(d, false);
  EXPECT_EQ(double(d), 0.0);
  QString s = "x";
  TMethodesString::Vider(s, false);
  EXPECT_TRUE(s.isEmpty());
}

// Parameter sets write and read their fields through the methods classes and
// add up the answers: the bytes moved, or -1 once something failed.
TEST(Parametres, LesMethodesRepondentLesOctetsDeplaces) {
  Banc b;
  const auto& tout = TFSTout::Class();
  // Counts take in the 4-byte prefix: "ab" gives 4 + 2 = 6, three bytes give 4 + 3 = 7, two
  // integers give 4 + 2 * 4 = 12, and an empty array still gives 4.
  EXPECT_EQ(TMethodesBooleen::Serialiser(true, b.formateur, tout), 1);
  EXPECT_EQ(TMethodesCardinal::Serialiser(7, b.formateur, tout), 4);
  EXPECT_EQ(TMethodesInt64::Serialiser(7, b.formateur, tout), 8);
  EXPECT_EQ(TMethodesString::Serialiser("ab", b.formateur, tout), 6);
  EXPECT_EQ(TMethodesByteArray::Serialiser({1, 2, 3}, b.formateur, tout), 7);
  EXPECT_EQ(TMethodesIntegerArray::Serialiser({1, -1}, b.formateur, tout), 12);
  EXPECT_EQ(TMethodesIntegerArray::Serialiser({}, b.formateur, tout), 4);
  // The stream holds no type marks, so the reads below must follow the order of the writes
  // exactly.
  b.Relire();
  bool booleen = false;
  uint32_t cardinal = 0;
  int64_t int64 = 0;
  QString texte;
  TByteDynArray octets;
  // Starts with an element so that a read which appended instead of replacing would be seen.
  TIntegerDynArray entiers{5};
  EXPECT_EQ(TMethodesBooleen::Deserialiser(booleen, b.formateur, tout), 1);
  EXPECT_EQ(TMethodesCardinal::Deserialiser(cardinal, b.formateur, tout), 4);
  EXPECT_EQ(TMethodesInt64::Deserialiser(int64, b.formateur, tout), 8);
  EXPECT_EQ(TMethodesString::Deserialiser(texte, b.formateur, tout), 6);
  EXPECT_EQ(TMethodesByteArray::Deserialiser(octets, b.formateur, tout), 7);
  EXPECT_EQ(TMethodesIntegerArray::Deserialiser(entiers, b.formateur, tout), 12);
  EXPECT_TRUE(booleen);
  EXPECT_EQ(cardinal, 7u);
  EXPECT_EQ(int64, 7);
  EXPECT_EQ(texte, "ab");
  EXPECT_EQ(octets, (TByteDynArray{1, 2, 3}));
  EXPECT_EQ(entiers, (TIntegerDynArray{1, -1}));
  // Reads the empty array written last, while entiers still holds {1, -1}.
  EXPECT_EQ(TMethodesIntegerArray::Deserialiser(entiers, b.formateur, tout), 4);
  EXPECT_TRUE(entiers.empty()) << "an empty array read replaces the value";

  // Without exceptions, a refused read answers -1 and leaves the value.
  const char* refuses[] = {"", "02 00 00 00 01 00 00 00", "FF FF FF FF", "01 00"};
  for (const char* octetsLus : refuses) {
    Banc r;
    r.ChargerHexa(octetsLus);
    r.formateur->SetAvecExceptions(false);
    TIntegerDynArray valeur{9};
    EXPECT_EQ(TMethodesIntegerArray::Deserialiser(valeur, r.formateur, tout), -1) << octetsLus;
    EXPECT_EQ(valeur, (TIntegerDynArray{9})) << octetsLus;
  }
}

// Binary formatters ignore sections: the trace is the name, the flag and the value.
TEST(Parametres, LaTraceBinaireEstLeNomLeDrapeauPuisLaValeur) {
  for (const CasForme& c : ValeursTypees) {
    Ptr<ICustomParametre> p = c.creer();
    Banc b;
    TFSPourTrace::Class().SerialiserObjet(p.get(), b.formateur);
    // Same layout as the full selection, but the flag byte is 00 because nothing raised it here.
    EXPECT_EQ(b.Hexa(), QString("01 00 00 00 50 00 ") + c.valeur) << c.nom;
  }
}

// --- meta-information ------------------------------------------------------------------------

struct CasMeta {
  const char* nomLu;      // any of the type's names
  const char* nomPrincipal;
  const char* guid;
  // Compared by address with the class the meta-information answers.
  const TCustomParametreClass* classe;
  const char* nomInterface;
  TGUID iid;
};

// A type known under several names has one row for each, with the same main name, GUID and class:
// LONGWORD, LONGCARD and UINT32 all lead to CARDINAL, and DOUBLE leads to REAL. The main name
// keeps its own spelling, so asking for TDATETIME answers TDateTime.
const CasMeta MetaInfos[] = {
    {"BOOLEAN", "BOOLEAN", "{D5381AE6-CC50-4DE4-A078-91796D74706F}", &TParametreBooleen::Class(), "IParametreBooleen",
     IParametreBooleen::IID},
    {"TBYTEDYNARRAY", "TBYTEDYNARRAY", "{CF6E2D22-3BF4-4CC6-8AF9-BBE5E0682370}", &TParametreByteArray::Class(),
     "IParametreByteArray", IParametreByteArray::IID},
    {"TBytes", "TBYTEDYNARRAY", "{CF6E2D22-3BF4-4CC6-8AF9-BBE5E0682370}", &TParametreByteArray::Class(),
     "IParametreByteArray", IParametreByteArray::IID},
    {"CARDINAL", "CARDINAL", "{D4B4E294-DF27-413D-9616-D75D69765B60}", &TParametreCardinal::Class(),
     "IParametreCardinal", IParametreCardinal::IID},
    {"LONGWORD", "CARDINAL", "{D4B4E294-DF27-413D-9616-D75D69765B60}", &TParametreCardinal::Class(),
     "IParametreCardinal", IParametreCardinal::IID},
    {"LONGCARD", "CARDINAL", "{D4B4E294-DF27-413D-9616-D75D69765B60}", &TParametreCardinal::Class(),
     "IParametreCardinal", IParametreCardinal::IID},
    {"UINT32", "CARDINAL", "{D4B4E294-DF27-413D-9616-D75D69765B60}", &TParametreCardinal::Class(),
     "IParametreCardinal", IParametreCardinal::IID},
    {"TDATETIME", "TDateTime", "{C975B4F3-007D-4FC7-BC86-0EF14028FD5D}", &TParametreDateTime::Class(),
     "IParametreDateTime", IParametreDateTime::IID},
    {"INT64", "INT64", "{D15B85B0-D6DE-4430-BC7C-300B6B69116C}", &TParametreInt64::Class(), "IParametreInt64",
     IParametreInt64::IID},
    {"INTEGER", "INTEGER", "{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}", &TParametreInteger::Class(),
     "IParametreInteger", IParametreInteger::IID},
    {"LongInt", "INTEGER", "{E1964C5D-A1DE-4C43-B074-B4E5071FCDA2}", &TParametreInteger::Class(),
     "IParametreInteger", IParametreInteger::IID},
    {"TINTEGERDYNARRAY", "TINTEGERDYNARRAY", "{E60715E5-D9CB-49C8-804A-4D3EEBEE38BE}",
     &TParametreIntegerArray::Class(), "IParametreIntegerArray", IParametreIntegerArray::IID},
    {"REAL", "REAL", "{D7216D02-09B3-4B38-9C83-F7435A77B025}", &TParametreReal::Class(), "IParametreReal",
     IParametreReal::IID},
    {"DOUBLE", "REAL", "{D7216D02-09B3-4B38-9C83-F7435A77B025}", &TParametreReal::Class(), "IParametreReal",
     IParametreReal::IID},
    {"STRING", "STRING", "{D1A6AC12-502B-45F7-ACB9-66CBE41680B7}", &TParametreString::Class(), "IParametreString",
     IParametreString::IID},
};

// Follows the links both ways, from a type name to its parameter class and back to the same type
// object, then checks that the class and its interface can also be found by name.
TEST(Parametres, ChaqueNomDeTypeMeneASaClasseDeParametre) {
  for (const CasMeta& c : MetaInfos) {
    Ptr<IMetaInfo> type = TSingletonMetaInfo::GetMetaInfoParNom(c.nomLu);
    ASSERT_TRUE(type) << c.nomLu;
    EXPECT_EQ(type->GetNom(), c.nomPrincipal) << c.nomLu;
    TGUID attendu;
    ASSERT_TRUE(TGUID::Analyser(c.guid, attendu));
    EXPECT_EQ(Supports<ICacheGuid4>(type)->GetGuid(), attendu) << c.nomLu;
    Ptr<IAvecClasseParametre> lien = Supports<IAvecClasseParametre>(type);
    ASSERT_TRUE(lien) << c.nomLu;
    Ptr<IMetaInfoClasse> classe = lien->GetClasseParametre();
    ASSERT_TRUE(classe) << c.nomLu;
    EXPECT_EQ(classe->GetClasse(), c.classe) << c.nomLu;
    // GetNom answers the class name in capitals, yet the lookup further down takes it as ClassName
    // spells it.
    EXPECT_EQ(classe->GetNom(), c.classe->ClassName().toUpper()) << c.nomLu;
    EXPECT_TRUE(Supports<IInstanciateur>(classe)) << c.nomLu;
    Ptr<IAvecMetaInfoTypeDonnee> versType = Supports<IAvecMetaInfoTypeDonnee>(classe);
    ASSERT_TRUE(versType) << c.nomLu;
    // Identity is checked and not just equal names: an alias must lead to the one object its class
    // points back to.
    EXPECT_EQ(versType->GetMetaInfoTypeDonnee(), type) << c.nomLu;
    EXPECT_EQ(TSingletonMetaInfo::GetMetaInfoParNom(c.classe->ClassName()), Ptr<IMetaInfo>(classe)) << c.nomLu;
    Ptr<IMetaInfo> interface = TSingletonMetaInfo::GetMetaInfoParNom(c.nomInterface);
    ASSERT_TRUE(interface) << c.nomInterface;
    EXPECT_EQ(Supports<ICacheGuid4>(interface)->GetGuid(), c.iid) << c.nomInterface;
  }
  // These interfaces belong to no single value type, so they have no row in the table and are
  // checked apart.
  const std::pair<const char*, TGUID> interfaces[] = {{"IAvecMetaInfoTypeDonnee", IAvecMetaInfoTypeDonnee::IID},
                                                      {"IAvecClasseParametre", IAvecClasseParametre::IID},
                                                      {"ICustomParametre", ICustomParametre::IID}};
  for (const auto& [nom, iid] : interfaces) {
    Ptr<IMetaInfo> interface = TSingletonMetaInfo::GetMetaInfoParNom(nom);
    ASSERT_TRUE(interface) << nom;
    EXPECT_EQ(Supports<ICacheGuid4>(interface)->GetGuid(), iid) << nom;
  }
}

TEST(Parametres, UnObjetLuParSonNomEstUnParametreAutoLibere) {
  Ptr<IMetaInfo> meta = TSingletonMetaInfo::GetMetaInfoParNom("TPARAMETRESTRING");
  Ptr<IInstanciateur> instanciateur = Supports<IInstanciateur>(meta);
  ASSERT_TRUE(instanciateur);
  // Asked not self-freeing, it is self-freeing all the same: the reference frees it.
  Ptr<IParametreString> p = Supports<IParametreString>(instanciateur->InstancierInterface());
  ASSERT_TRUE(p);
  EXPECT_EQ(p->GetValeur(), "");
  EXPECT_EQ(p->GetNom(), "");
}

// Several parameter classes may point to one type, but the type points to one class only.
// Declaring the second class gives it its own link to the type without moving the type's link away
// from TParametreBooleen.
TEST(Parametres, LeTypeResteLieALaPremiereClasseDeclaree) {
  Ptr<IMetaInfoClasse> bis = TParametreBooleenBis::Class().DeclarerMetaInfoClasse();
  Ptr<IMetaInfo> type = TMethodesBooleen::Class().DeclarerMetaInfo();
  EXPECT_EQ(Supports<IAvecMetaInfoTypeDonnee>(bis)->GetMetaInfoTypeDonnee(), type);
  EXPECT_EQ(Supports<IAvecClasseParametre>(type)->GetClasseParametre()->GetClasse(), &TParametreBooleen::Class());
  EXPECT_EQ(TParametreBooleenBis::Class().DeclarerMetaInfoClasse(), bis) << "declared once";
}

TEST(Parametres, LeLienDuTypeSEffaceAvecLaClasseQuIlNomme) {
  Ptr<IMetaInfo> type = Nouveau<TMetaInfo>(TGUID::Lire("{0B325C63-CA36-42AB-A33F-60A3514733AC}"), "ESSAI", true);
  // Declared outside the inner block so that it outlives classe and can take its place afterwards.
  Ptr<IMetaInfoClasse> autre = Nouveau<TMetaInfoClasse>("TAUTRE", nullptr, &TParametreBooleenBis::Class());
  {
    Ptr<IMetaInfoClasse> classe = Nouveau<TMetaInfoClasse>("TESSAI", nullptr, &TParametreBooleen::Class());
    // The temporary Ptr keeps the new extension alive during the call only; the extension is still
    // found through Supports later, so the meta-information holds it from then on.
    ASSERT_TRUE(classe->DeclarerExtension(IAvecMetaInfoTypeDonnee::IID,
                                          Ptr<IAvecConteneur>(Nouveau<TAvecMetaInfoTypeDonnee>(type.get())).get()));
    ASSERT_TRUE(type->DeclarerExtension(IAvecClasseParametre::IID,
                                        Ptr<IAvecConteneur>(Nouveau<TAvecClasseParametre>(classe.get())).get()));
    // autre also points to the type, yet the type must go on naming classe, as the check below
    // shows.
    ASSERT_TRUE(autre->DeclarerExtension(IAvecMetaInfoTypeDonnee::IID,
                                         Ptr<IAvecConteneur>(Nouveau<TAvecMetaInfoTypeDonnee>(type.get())).get()));
    EXPECT_EQ(Supports<IAvecClasseParametre>(type)->GetClasseParametre(), classe);
  }
  // The type's link does not keep the class alive: leaving the block drops the last reference to
  // classe, and the link then answers null instead of a dangling pointer.
  EXPECT_FALSE(Supports<IAvecClasseParametre>(type)->GetClasseParametre()) << "cleared with the class it named";
  Supports<IAvecClasseParametre>(type)->SetClasseParametre(autre.get());
  {
    // Points to the type without being named by it. When it ends, the link may be cleared only if
    // it names the class that is ending; clearing it regardless would lose autre.
    Ptr<IMetaInfoClasse> troisieme = Nouveau<TMetaInfoClasse>("TTROISIEME", nullptr, &TParametreBooleen::Class());
    troisieme->DeclarerExtension(IAvecMetaInfoTypeDonnee::IID,
                                 Ptr<IAvecConteneur>(Nouveau<TAvecMetaInfoTypeDonnee>(type.get())).get());
  }
  EXPECT_EQ(Supports<IAvecClasseParametre>(type)->GetClasseParametre(), autre) << "another class's end leaves it";
  // Drops the last reference to the class now named, so a link set through SetClasseParametre is
  // cleared just like the first one.
  autre = nullptr;
  EXPECT_FALSE(Supports<IAvecClasseParametre>(type)->GetClasseParametre());
}

}  // namespace
}  // namespace ks
