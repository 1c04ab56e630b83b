/*
 * Checks the text routines, the encodings and the string list TypeListeString against fixed
 * expected values. Most tests walk a table of cases and stream the case into the failure message,
 * so that a failing row can be recognised. Accented texts are written as UTF-8 literals and go
 * through one conversion helper. The list tests start from a small list built by another helper,
 * then look at its strings, its count or its capacity after each operation. They also pin the
 * conventions callers rely on, such as negative positions and the value returned when nothing is
 * found.
 */
#include "core/text/Chaines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "core/text/Collation.h"

namespace ks {
namespace {

// The literals must reach this call as UTF-8 bytes. It stops at the first zero byte, so the cases
// with embedded zeros build a QByteArray with an explicit size instead.
QString Utf8(const char* ATexte) { return QString::fromUtf8(ATexte); }

// ---------------------------------------------------------------------------
// Text routines

TEST(Chaines, DecouperChaineEtAssemblerChaines) {
  // A positive maximum bounds the number of pieces and the last piece keeps the rest unsplit:
  // "a;b;c" with 2 gives "a" and "b;c". -1 sets no bound and 0 gives no piece. A trailing
  // separator adds an empty piece, an empty text is one empty piece, and an empty separator splits
  // nothing.
  const struct {
    const char* Texte;
    const char* Separateur;
    int32_t Maximum;
    QStringList Pieces;
  } cas[] = {
      {"a;b;c", ";", 2, {"a", "b;c"}},
      {"a;b;c", ";", -1, {"a", "b", "c"}},
      {"a;b;c", ";", 1, {"a;b;c"}},
      {"a;b", ";", 5, {"a", "b"}},
      {"a;", ";", -1, {"a", ""}},
      {"a;b", ";", 0, {}},
      {"", ";", -1, {""}},
      {"a::b::", "::", -1, {"a", "b", ""}},
      {"abc", "", -1, {"abc"}},
  };
  for (const auto& c : cas)
    EXPECT_EQ(DecouperChaine(Utf8(c.Texte), Utf8(c.Separateur), c.Maximum), c.Pieces)
        << c.Texte << " by " << c.Separateur << " max " << c.Maximum;

  // An empty string still takes its place between two separators, so the number of pieces survives
  // the joining.
  EXPECT_EQ(AssemblerChaines(QStringLiteral(", "), {"a", "", "b"}), QStringLiteral("a, , b"));
  EXPECT_EQ(AssemblerChaines(QStringLiteral(";"), {}), QString());
}

TEST(Chaines, ExtraireJusquACaractereEtJusquASousChaine) {
  const struct {
    const char* Texte;
    const char* Separateur;
    const char* Partie;
    const char* Reste;
  } cas[] = {
      {"a;b;c", ";", "a", "b;c"},
      {"abc", ";", "abc", ""},
      {";x", ";", "", "x"},
      {"x;", ";", "x", ""},
      {"", ";", "", ""},
      {"a--b--c", "--", "a", "b--c"},
      {"abc", "--", "abc", ""},
      {"abc", "", "abc", ""},
  };
  for (const auto& c : cas) {
    const QString separateur = Utf8(c.Separateur);
    QString texte = Utf8(c.Texte);
    // Both routines change the text passed to them: the part before the separator is returned, and
    // the text keeps what follows it, without the separator. When none is found, the whole text is
    // returned and nothing remains. The empty separator has size 0, so it goes to the substring
    // routine.
    const QString partie = separateur.size() == 1 ? ExtraireJusquACaractere(texte, separateur[0])
                                                  : ExtraireJusquASousChaine(texte, separateur);
    EXPECT_EQ(partie, Utf8(c.Partie)) << c.Texte << " by " << c.Separateur;
    EXPECT_EQ(texte, Utf8(c.Reste)) << c.Texte << " by " << c.Separateur;
  }
}

TEST(Chaines, SupprimerBlancsNeRetireQueLesEspacesEtTabulations) {
  // The numbers are the counts of characters removed. Line breaks aren't blanks here, and they
  // shield the spaces behind them: "\n a \r" stays whole. A text made of three blanks counts 3 in
  // total, not 3 for each side.
  const struct {
    const char* Texte;
    int32_t Gauche, Droite, Total;
    const char* Resultat;
  } cas[] = {
      {" \t a b \t", 3, 2, 5, "a b"},
      {"a", 0, 0, 0, "a"},
      {"\n a \r", 0, 0, 0, "\n a \r"},
      {" \t ", 3, 3, 3, ""},
      {"", 0, 0, 0, ""},
  };
  for (const auto& c : cas) {
    // Each routine edits its argument in place, so each gets its own copy of the text.
    QString gauche = Utf8(c.Texte), droite = Utf8(c.Texte), deux = Utf8(c.Texte);
    EXPECT_EQ(SupprimerBlancsAGauche(gauche), c.Gauche) << c.Texte;
    EXPECT_EQ(SupprimerBlancsADroite(droite), c.Droite) << c.Texte;
    EXPECT_EQ(SupprimerBlancs(deux), c.Total) << c.Texte;
    EXPECT_EQ(deux, Utf8(c.Resultat)) << c.Texte;
  }
}

TEST(Chaines, PetitesRoutinesDeCaracteres) {
  // Positions count from 1, which leaves 0 free to mean absent: the last slash of "a/b/c" is the
  // fourth character.
  EXPECT_EQ(DernierePositionCaractere(u'/', QStringLiteral("a/b/c")), 4);
  EXPECT_EQ(DernierePositionCaractere(u'x', QStringLiteral("abc")), 0);
  EXPECT_EQ(DernierePositionCaractere(u'a', QString()), 0);

  // The width is a minimum. A longer text comes back whole instead of being cut.
  EXPECT_EQ(CompleterAvecEspaces(QStringLiteral("ab"), 4), QStringLiteral("ab  "));
  EXPECT_EQ(CompleterAvecEspaces(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));

  QString texte = QStringLiteral("a-b_c-");
  SupprimerCaracteres(texte, QStringLiteral("-_"));
  EXPECT_EQ(texte, QStringLiteral("abc"));
  texte = QStringLiteral("a-b_c");
  // The third argument is one replacement text, not a table matched character by character: both
  // "-" and "_" become "<>".
  RemplacerCaracteres(texte, QStringLiteral("-_"), QStringLiteral("<>"));
  EXPECT_EQ(texte, QStringLiteral("a<>b<>c"));

  for (char16_t c : {u'0', u'5', u'9'}) EXPECT_TRUE(EstChiffre(QChar(c)));
  // The slash and the colon stand just before '0' and just after '9' in ASCII, so they catch a
  // range that is off by one. The Arabic-Indic digit is one for Unicode but must be refused here.
  for (char16_t c : {u'a', u'/', u':', u'\u0663' /* Arabic-Indic three */}) EXPECT_FALSE(EstChiffre(QChar(c)));
  EXPECT_TRUE(CaractereDansEnsemble(u'b', QStringLiteral("abc")));
  EXPECT_FALSE(CaractereDansEnsemble(u'B', QStringLiteral("abc")));

  // 0x7F is the last ASCII code, so it must still count as ASCII.
  EXPECT_FALSE(ContientCaractereNonAscii(QStringLiteral("abc\x7F")));
  EXPECT_TRUE(ContientCaractereNonAscii(Utf8("abcé")));
  EXPECT_FALSE(ContientCaractereNonAscii(QString()));
}

TEST(Chaines, SerialiserTableauChainesEchappeSeparateurEtEchappement) {
  // The separator ends each string instead of standing between two. That is what tells an empty
  // array, written as "", from an array of one empty string, written as ";". Separators and
  // escapes inside a string get the escape in front, so each row can be read back to the same
  // array.
  const struct {
    QStringList Tableau;
    const char* Texte;
  } cas[] = {
      {{"a", "b;c", "d"}, "a;b\\;c;d;"},
      {{"c:\\x"}, "c:\\\\x;"},
      {{""}, ";"},
      {{"", ""}, ";;"},
      {{}, ""},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(SerialiserTableauChaines(c.Tableau, u';', u'\\'), Utf8(c.Texte)) << c.Texte;
    EXPECT_EQ(DeserialiserTableauChaines(Utf8(c.Texte), u';', u'\\'), c.Tableau) << c.Texte;
  }
  // Any escaped character is taken as it is.
  EXPECT_EQ(DeserialiserTableauChaines(QStringLiteral("\\x\\y;"), u';', u'\\'), QStringList{"xy"});
}

TEST(Chaines, DeserialiserTableauChainesRefuseUneChaineTronquee) {
  // Each text stops before the separator that should close its last string. In "a;b\\;" the final
  // separator is escaped, so it belongs to the string and closes nothing; "a;b\\" and "\\" stop
  // right after an escape.
  for (const char* texte : {"a;b", "a;b\\", "\\", "a;b\\;"}) {
    try {
      DeserialiserTableauChaines(Utf8(texte), u';', u'\\');
      ADD_FAILURE() << texte << " was accepted";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), Utf8("Chaîne de caractères tronquée")) << texte;
    }
  }
}

TEST(Chaines, NomFichierValideEtNormalisation) {
  // Spaces become underscores, accents are removed and the ligature is spelled out as OE.
  // Characters refused in a name, and those with no plain equivalent, are dropped without a
  // substitute, so a name can lose everything but its extension.
  const struct {
    const char* Texte;
    const char* Nom;
  } noms[] = {
      {"Emploi du temps: été?", "Emploi_du_temps_ete"},
      {"a/b\\c*d\"e<f>g|h~i,j:k", "abcdefghijk"},
      {"Œuvre d'art", "OEuvre_d'art"},
      {"日本.txt", ".txt"},
      {"", ""},
  };
  for (const auto& c : noms) EXPECT_EQ(NomFichierValide(Utf8(c.Texte)), Utf8(c.Nom)) << c.Texte;

  const QString texte = Utf8("ÉtÉ Œ");
  // Mode 1 lowers the case but keeps accents and ligature. Mode 3 also removes the accents and
  // expands the ligature. The other modes tried give the text back unchanged.
  EXPECT_EQ(NormaliserSelonModeComparaison(texte, 1), Utf8("été œ"));
  EXPECT_EQ(NormaliserSelonModeComparaison(texte, 3), Utf8("ete oe"));
  for (int mode : {0, 2, 4}) EXPECT_EQ(NormaliserSelonModeComparaison(texte, mode), texte) << mode;
}

TEST(Chaines, ComparerChainesSansCasseNiAccents) {
  const struct {
    const char* A;
    const char* B;
    int32_t Attendu;
  } cas[] = {
      {"ELEVE", "élève", 0}, {"Noël", "noel", 0}, {"a", "b", -1}, {"côte", "COTES", -1}, {"Zoé", "zoe", 0},
      {"œuvre", "OEUVRE", 0},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(ComparerChainesSansCasseNiAccents(Utf8(c.A), Utf8(c.B)), c.Attendu) << c.A << " / " << c.B;
    // Swapping the texts must give the opposite sign, or 0 again; a sort relies on that symmetry.
    // Results are compared as exactly -1, 0 or 1.
    EXPECT_EQ(ComparerChainesSansCasseNiAccents(Utf8(c.B), Utf8(c.A)), -c.Attendu) << c.B << " / " << c.A;
  }
}

// ---------------------------------------------------------------------------
// Encodings

TEST(Chaines, DetecterEncodageTamponLitLaMarqueDOrdreDesOctets) {
  TEncodage* const defaut = TEncodage::ANSI();
  // The length is that of the byte-order mark, which the caller has to skip; 0 goes with the
  // default encoding. An incomplete mark, as in EF BB followed by another byte, counts as none.
  // The literals are split because a hexadecimal escape would swallow the letters a to f after it,
  // and the size 4 keeps the zero bytes.
  const struct {
    QByteArray Octets;
    TEncodage* Encodage;
    int32_t Longueur;
  } cas[] = {
      {QByteArray("\xEF\xBB\xBF" "abc"), TEncodage::UTF8(), 3},
      {QByteArray("\xFF\xFE" "a\0", 4), TEncodage::Unicode(), 2},
      {QByteArray("\xFE\xFF\0a", 4), TEncodage::BigEndianUnicode(), 2},
      {QByteArray("\xEF\xBB" "a"), defaut, 0},
      {QByteArray("abc"), defaut, 0},
      {QByteArray(), defaut, 0},
  };
  for (const auto& c : cas) {
    TEncodage* e = nullptr;
    EXPECT_EQ(DetecterEncodageTampon(c.Octets, e, defaut), c.Longueur) << c.Octets.toHex(' ').toStdString();
    // Pointers are compared, not contents: the routine must hand back the very object that the
    // accessor returns.
    EXPECT_EQ(e, c.Encodage) << c.Octets.toHex(' ').toStdString();
  }
}

TEST(Chaines, LesEncodagesEcriventEtRelisent) {
  const QString texte = Utf8("Été € œ 日");
  // The nine characters take 18 bytes in both UTF-16 orders. The last two encodings lose
  // something: ANSI writes the euro sign as 80 and the ligature as 9C but has no Japanese
  // character, while ASCII drops accents, spells the ligature as "oe" and writes "?" for the rest.
  // Relu is the text after that loss.
  const struct {
    TEncodage* Encodage;
    QByteArray Octets;
    const char* Relu;
  } cas[] = {
      {TEncodage::UTF8(), QByteArray("\xC3\x89t\xC3\xA9 \xE2\x82\xAC \xC5\x93 \xE6\x97\xA5"), "Été € œ 日"},
      {TEncodage::Unicode(), QByteArray("\xC9\0t\0\xE9\0 \0\xAC\x20 \0\x53\x01 \0\xE5\x65", 18), "Été € œ 日"},
      {TEncodage::BigEndianUnicode(), QByteArray("\0\xC9\0t\0\xE9\0 \x20\xAC\0 \x01\x53\0 \x65\xE5", 18),
       "Été € œ 日"},
      {TEncodage::ANSI(), QByteArray("\xC9t\xE9 \x80 \x9C ?"), "Été € œ ?"},
      {TEncodage::ASCII(), QByteArray("Ete ? oe ?"), "Ete ? oe ?"},
  };
  for (const auto& c : cas) {
    EXPECT_EQ(c.Encodage->GetBytes(texte).toHex(' '), c.Octets.toHex(' ')) << c.Encodage->PageCode();
    EXPECT_EQ(c.Encodage->GetString(c.Octets), Utf8(c.Relu)) << c.Encodage->PageCode();
    // The conversion has to show the same losses as writing the bytes and reading them back.
    EXPECT_EQ(ConvertirParEncodage(texte, c.Encodage), Utf8(c.Relu)) << c.Encodage->PageCode();
  }
  // A byte-order mark read is a character of the text.
  EXPECT_EQ(TEncodage::UTF8()->GetString(QByteArray("\xEF\xBB\xBF" "a")), QChar(0xFEFF) + QStringLiteral("a"));
  EXPECT_TRUE(TEncodage::ANSI()->GetPreamble().isEmpty());
}

TEST(Chaines, LibererEncodageNeLibereQueLesEncodagesObtenus) {
  TEncodage* oem = TEncodage::GetEncoding(850);
  ASSERT_NE(oem, nullptr);
  EXPECT_FALSE(TEncodage::EstStandard(oem));
  // In code page 850 é is the byte 82 and 9C is the pound sign, whereas ANSI above reads 9C as œ.
  // The page has no euro sign, hence the "?".
  EXPECT_EQ(oem->GetBytes(Utf8("é€")), QByteArray("\x82?"));
  EXPECT_EQ(oem->GetString(QByteArray("\x82\x9C")), Utf8("é£"));
  LibererEncodage(oem);  // freed: the leak checker of the asan build would see it otherwise
  EXPECT_EQ(oem, nullptr);

  TEncodage* utf8 = TEncodage::UTF8();
  // The caller's pointer is set to null in this case as well, but the shared object must survive,
  // since later calls to UTF8() return it. The next lines check both.
  LibererEncodage(utf8);
  EXPECT_EQ(utf8, nullptr);
  EXPECT_EQ(TEncodage::UTF8()->GetBytes(Utf8("é")), QByteArray("\xC3\xA9")) << "a shared encoding stays";

  // An unknown page number gives a null pointer, not an exception, so the result has to be tested
  // before use.
  EXPECT_EQ(TEncodage::GetEncoding(1234), nullptr);
}

// ---------------------------------------------------------------------------
// TypeListeString

TypeListeString Liste(std::initializer_list<QString> AChaines) {
  TypeListeString l;
  l.Assign(AChaines);
  return l;
}

TEST(ListeChaines, LesPositionsNegativesComptentDepuisLaFin) {
  const TypeListeString l = Liste({"a", "b", "c"});
  // A negative position has the count added to it: with three strings, -1 is 2 and -3 is 0.
  const struct {
    int32_t Position;
    const char* Chaine;
  } cas[] = {{0, "a"}, {2, "c"}, {-1, "c"}, {-3, "a"}};
  for (const auto& c : cas) EXPECT_EQ(l.GetVal(c.Position), Utf8(c.Chaine)) << c.Position;

  TypeListeString m = l;
  m.SetItem(-2, QStringLiteral("x"));
  EXPECT_EQ(m.Items(), (QStringList{"a", "x", "c"}));
}

TEST(ListeChaines, LireOuEcrireHorsDeLaListeLeveERangeError) {
  TypeListeString l = Liste({"a", "b", "c"});
  // With three strings the valid positions run from -3 to 2, so 3 and -4 are the first ones
  // outside on either side.
  for (int32_t p : {3, -4, 100}) {
    try {
      l.GetVal(p);
      ADD_FAILURE() << p << " was read";
    } catch (const ERangeError& e) {
      EXPECT_EQ(e.Message(), Utf8("Erreur de vérification d'étendue"));
    }
    EXPECT_THROW(l.SetItem(p, QStringLiteral("x")), ERangeError) << p;
  }
  EXPECT_THROW(TypeListeString().GetVal(0), ERangeError);
  // Inserting at 3, just after the last string, would be allowed, so the first refused position is
  // 4.
  EXPECT_THROW(l.Insert(4, QStringLiteral("x")), ERangeError);
  EXPECT_THROW(l.Insert(-4, QStringLiteral("x")), ERangeError);
  EXPECT_THROW(l.Delete(3), ERangeError);
  EXPECT_THROW(l.MovePos(-1, 0), ERangeError) << "MovePos takes no position from the end";
  EXPECT_THROW(l.MovePos(0, 3), ERangeError);
  EXPECT_EQ(l.Items(), (QStringList{"a", "b", "c"})) << "nothing changed";
}

TEST(ListeChaines, IndexOfEtLastIndexOf) {
  const TypeListeString l = Liste({"a", "b", "a"});
  // Not found is -(count + 1), here -4, so it can't be mistaken for a position. For IndexOf the
  // bound is where the search starts, and -10 is brought back to 0. For LastIndexOf it is an upper
  // bound left out of the search: 2 looks at positions 0 and 1 and finds the first "a". There, 0
  // stands for the whole list and 10 is brought back to its end.
  const struct {
    bool DepuisLaFin;
    const char* Chaine;
    int32_t Borne, Attendu;
  } cas[] = {
      {false, "a", 0, 0},   {false, "a", 1, 2},  {false, "a", -1, 2}, {false, "b", -1, -4},
      {false, "x", 0, -4},  {false, "A", 0, -4}, {false, "a", 3, -4}, {false, "a", -10, 0},
      {true, "a", 0, 2},    {true, "a", 2, 0},   {true, "a", -1, 0},  {true, "b", 1, -4},
      {true, "x", 0, -4},   {true, "a", 10, 2},
  };
  for (const auto& c : cas) {
    const int32_t p = c.DepuisLaFin ? l.LastIndexOf(Utf8(c.Chaine), c.Borne) : l.IndexOf(Utf8(c.Chaine), c.Borne);
    EXPECT_EQ(p, c.Attendu) << (c.DepuisLaFin ? "LastIndexOf " : "IndexOf ") << c.Chaine << " " << c.Borne;
  }
  EXPECT_TRUE(l.Contains(QStringLiteral("b")));
  EXPECT_FALSE(l.Contains(QStringLiteral("B")));
}

TEST(ListeChaines, LaCapaciteDevient8Puis12AuNeuviemeAjout) {
  TypeListeString l;
  EXPECT_EQ(l.Capacite(), 0);
  std::vector<int32_t> capacites;
  for (int i = 0; i < 13; ++i) {
    l.Append(QString::number(i));
    capacites.push_back(l.Capacite());
  }
  // The first string reserves 8 places, then a full array grows by half: 12 at the ninth string,
  // 18 at the thirteenth. Thirteen turns are just enough to see both steps.
  EXPECT_EQ(capacites, (std::vector<int32_t>{8, 8, 8, 8, 8, 8, 8, 8, 12, 12, 12, 12, 18}));
  l.Clear();
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.Capacite(), 18) << "Clear keeps the array";
}

TEST(ListeChaines, UneCopieNeVoitPasLesChangementsDeLAutre) {
  const TypeListeString original = Liste({"a", "b"});
  TypeListeString copie = original;
  copie.Append(QStringLiteral("c"));
  copie.SetItem(0, QStringLiteral("z"));
  EXPECT_EQ(original.Items(), (QStringList{"a", "b"}));
  EXPECT_EQ(copie.Items(), (QStringList{"z", "b", "c"}));

  TypeListeString autre = original;
  TypeListeString source = original;
  // The changes leave source with "y" alone: {b}, {y, b}, {b, y}, the same once sorted, then {y}.
  // Neither of the other two lists may see any of them.
  source.Delete(0);
  source.Insert(0, QStringLiteral("y"));
  source.MovePos(0, 1);
  source.SortInPlace();
  source.RemoveOnce(QStringLiteral("b"));
  EXPECT_EQ(autre.Items(), (QStringList{"a", "b"}));
  EXPECT_EQ(original.Items(), (QStringList{"a", "b"}));

  TypeListeString assignee;
  assignee.Assign(copie);
  EXPECT_EQ(assignee.Capacite(), copie.Capacite()) << "Assign copies the whole array";
  assignee.SetItem(0, QStringLiteral("q"));
  EXPECT_EQ(copie.GetVal(0), QStringLiteral("z"));
}

TEST(ListeChaines, InsertDeleteEtMovePosDecalentLesChaines) {
  // A and B are the arguments of the operation; Insert and Delete use A alone. Inserting at -1
  // puts the string before the last one, not after it. For MovePos, B is the position the string
  // has once moved: 0 to 2 turns a, b, c, d into b, c, a, d.
  const struct {
    const char* Operation;
    int32_t A, B;
    QStringList Attendu;
  } cas[] = {
      {"Insert", 0, 0, {"x", "a", "b", "c", "d"}},  {"Insert", 4, 0, {"a", "b", "c", "d", "x"}},
      {"Insert", -1, 0, {"a", "b", "c", "x", "d"}}, {"Delete", 1, 0, {"a", "c", "d"}},
      {"Delete", -1, 0, {"a", "b", "c"}},           {"MovePos", 0, 2, {"b", "c", "a", "d"}},
      {"MovePos", 3, 1, {"a", "d", "b", "c"}},      {"MovePos", 1, 1, {"a", "b", "c", "d"}},
  };
  for (const auto& c : cas) {
    TypeListeString l = Liste({"a", "b", "c", "d"});
    const QString operation = Utf8(c.Operation);
    if (operation == u"Insert") {
      l.Insert(c.A, QStringLiteral("x"));
    } else if (operation == u"Delete") {
      // Read from a fresh list, because Delete returns the string it removes and l no longer holds
      // it afterwards.
      const QString attendue = Liste({"a", "b", "c", "d"}).GetVal(c.A);
      EXPECT_EQ(l.Delete(c.A), attendue);
    } else {
      l.MovePos(c.A, c.B);
    }
    EXPECT_EQ(l.Items(), c.Attendu) << c.Operation << " " << c.A << " " << c.B;
    EXPECT_EQ(l.Count(), c.Attendu.size());
  }
}

TEST(ListeChaines, RemoveOnceRetireLaPremiereOuLaDerniereOccurrence) {
  TypeListeString l = Liste({"a", "b", "a"});
  EXPECT_EQ(l.RemoveOnce(QStringLiteral("a")), 0);
  EXPECT_EQ(l.Items(), (QStringList{"b", "a"}));
  l = Liste({"a", "b", "a"});
  EXPECT_EQ(l.RemoveOnce(QStringLiteral("a"), true), 2);
  EXPECT_EQ(l.Items(), (QStringList{"a", "b"}));
  // Two strings are left, so not found is -3 by the same rule as IndexOf, and the list stays as it
  // was.
  EXPECT_EQ(l.RemoveOnce(QStringLiteral("x")), -3);
  EXPECT_EQ(l.Count(), 2);
}

TEST(ListeChaines, AppendEtAssignDesTableauxEtDesListes) {
  TypeListeString l;
  l.Append(QStringLiteral("a"));
  l.Append({"b", "c"});
  l.Append(QStringList{"d"});
  EXPECT_EQ(l.Items(), (QStringList{"a", "b", "c", "d"}));
  // The list is both source and target, so the strings to copy must be settled before the count
  // changes: four become eight, no more.
  l.Append(l);
  EXPECT_EQ(l.Items(), (QStringList{"a", "b", "c", "d", "a", "b", "c", "d"})) << "a list appended to itself";
  l.Append(l.GetVal(0));
  EXPECT_EQ(l.GetVal(-1), QStringLiteral("a"));
  l.Assign({"x"});
  EXPECT_EQ(l.Items(), (QStringList{"x"}));
  // The list held nine strings before this Assign, which had taken the capacity to 12. Replacing
  // them by a single string doesn't give the places back.
  EXPECT_EQ(l.Capacite(), 12) << "Assign of an array keeps the array";
}

TEST(ListeChaines, SortInPlaceOrdinalOuParLaComparaisonDonnee) {
  TypeListeString l = Liste({"b", "a", "B", "é", "A", "ab", ""});
  const TypeListeString avant = l;
  l.SortInPlace();
  EXPECT_EQ(l.Items(), (QStringList{"", "A", "B", "a", "ab", "b", "é"})) << "UTF-16 code units";
  EXPECT_EQ(avant.Items(), (QStringList{"b", "a", "B", "é", "A", "ab", ""})) << "a copy is not sorted";

  l = Liste({"b", "é", "a", "f", "E"});
  // By code units é sorted after every ASCII letter. With the collation it stands among the e's,
  // after E because of its accent and before f.
  l.SortInPlace([](const QString& A, const QString& B) { return ComparerTextes(A, B); });
  EXPECT_EQ(l.Items(), (QStringList{"a", "b", "E", "é", "f"}));
}

TEST(ListeChaines, SortInPlaceTrieDeNombreusesChainesAvecDoublons) {
  // The fixed seed gives the same strings in each run, so a failure can be reproduced. 2000 draws
  // among 300 values are bound to repeat. The numbers are sorted as text, "10" before "9", on both
  // sides.
  std::mt19937 alea(7);
  TypeListeString l;
  QStringList attendu;
  for (int i = 0; i < 2000; ++i) {
    const QString s = QString::number(alea() % 300);
    l.Append(s);
    attendu += s;
  }
  l.SortInPlace();
  std::sort(attendu.begin(), attendu.end());
  EXPECT_EQ(l.Items(), attendu);
}

TEST(ListeChaines, LeParcoursVoitLesChainesPresentesAuDebut) {
  TypeListeString l = Liste({"a", "b", "c"});
  QStringList vues;
  // The end of the walk must be fixed when it starts: each turn appends a string, so a loop that
  // followed the current count would not end. The added strings are in the list afterwards but
  // were not visited.
  for (const QString& s : l) {
    vues += s;
    l.Append(s + s);
    l.SetItem(0, QStringLiteral("z"));
  }
  EXPECT_EQ(vues, (QStringList{"a", "b", "c"}));
  EXPECT_EQ(l.Items(), (QStringList{"z", "b", "c", "aa", "bb", "cc"}));

  vues.clear();
  for (const QString& s : TypeListeString()) vues += s;
  EXPECT_TRUE(vues.isEmpty());
}

TEST(ListeChaines, JoindreListeEtEnChaineListe) {
  const TypeListeString l = Liste({"a", "b", "c"});
  EXPECT_EQ(l.JoindreListe(QStringLiteral("|")), QStringLiteral("a|b|c"));
  EXPECT_EQ(l.EnChaineListe(), QStringLiteral("a, b, c"));
  // An empty list gives an empty text, with no separator left in it.
  EXPECT_EQ(TypeListeString().EnChaineListe(), QString());
}

}  // namespace
}  // namespace ks
