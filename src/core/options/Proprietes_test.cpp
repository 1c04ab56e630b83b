/*
 * Checks property trees through their public interface: paths, typed values, sets and blobs,
 * deletion, enumeration, copying, variable bindings and the XML form. Each test builds its own
 * trees, so no state passes from one test to another and their order does not matter. Most tables
 * pair an action or a value with the exact text expected, and one loop runs them, naming the
 * failing case. Feuilles gives the shape of a tree as text, MessageDe turns a raised exception
 * into a text to compare, and EnXml gives the written bytes that the reading tests load again.
 */
#include "core/options/Proprietes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "core/text/RoutinesTexte.h"

namespace ks {
namespace {

using enum TypeTypeProp;

// The message of the exception of class E that AAction raises; a text saying
// what happened otherwise.
template <class E>
QString MessageDe(const std::function<void()>& AAction) {
  // The handler of E must come before the one of Exception, its base, which would otherwise catch
  // everything. One comparison of the answer thus checks the class and the message together; a
  // class derived from E is accepted as E. An exception outside the Exception family goes through
  // to the test framework.
  try {
    AAction();
  } catch (const E& e) {
    return e.Message();
  } catch (const Exception& e) {
    // The class name goes into the text so that a failed comparison shows what was raised in place
    // of E.
    return "autre exception : " + e.ClassName() + " " + e.Message();
  }
  return QStringLiteral("aucune exception");
}

// The leaves of a tree, as "path=kind".
QStringList Feuilles(const TProprietes& AProprietes) {
  // Kinds appear as their ordinals: an Integer stored at "A.B" gives "A.B=0". Values are not part
  // of the text, and an empty sub-tree leaves no trace in it, so the tests check those two
  // separately.
  QStringList feuilles;
  for (auto& couple : AProprietes) feuilles << couple.PathProp + "=" + QString::number(int(couple.ValeurProp.TypeProp));
  return feuilles;
}

// Member m is bit m mod 8 of byte m div 8: {0, 9} gives the bytes 01 02 and then zeros, which the
// set and XML tests rely on.
TypeByteSet Ensemble(std::initializer_list<uint8_t> AMembres) {
  TypeByteSet ensemble;
  for (uint8_t m : AMembres) ensemble.Inclure(m);
  return ensemble;
}

// The line feed at the end belongs to the expected output: the writer puts the root element on the
// line after the declaration.
const QByteArray cDeclarationXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// ---------------------------------------------------------------------------
// Paths

TEST(ProprietesChemins, LesNomsIgnorentLaCasseEtRefusentLesDoublons) {
  TProprietes p;
  p.Ajouter("A.B", 1);
  EXPECT_EQ(p.Get("a.b", 0), 1);
  // "a" finds the existing sub-tree "A" and "B" is then a duplicate inside it, so the refusal
  // comes from the second level, and the value 1 must survive it.
  EXPECT_EQ(MessageDe<EListError>([&] { p.Ajouter("a.B", 2); }), "Doublons non autorisés");
  EXPECT_EQ(p.Get("A.B", 0), 1);
  p.Affecter("a.B", 2);
  EXPECT_EQ(p.Get("A.B", 0), 2);
  // The names keep the spelling of their first storing.
  EXPECT_EQ(Feuilles(p), QStringList{"A.B=0"});
  // A path ending with a point names the part before it.
  p.Ajouter("A.C.", 3);
  // "A.C." is cut into "A" and "C.", then "C." into "C" and an empty rest, which ends the path
  // there instead of opening a further level.
  EXPECT_EQ(p.Get("A.C", 0), 3);
  EXPECT_TRUE(p.ProprieteExiste("a.c."));
  // Names sort without case, accents counting.
  p.Ajouter("é", 4);
  p.Ajouter("b", 5);
  // "E" is accepted beside "é": the accent makes them two names, where a difference of case alone
  // would be a duplicate.
  p.Ajouter("E", 6);
  QString nom;
  TypeValeurProp valeur;
  QStringList noms;
  for (int32_t i = 0; i < p.NbProprietes(); ++i) {
    p.GetPropNumero(i, nom, valeur);
    noms << nom;
  }
  EXPECT_EQ(noms, (QStringList{"A", "b", "E", "é"}));
}

TEST(ProprietesChemins, SeparateursMalPlacesEtValeursQuiNeSontPasDesSousArbres) {
  TProprietes p;
  // The kinds chosen here show up in the messages below: "A" is an Integer, ordinal 0, and "S.T" a
  // Boolean, ordinal 5.
  p.Ajouter("A", 1);
  p.Ajouter("S.T", true);
  // Storing and reading raise texts that differ by one accent ("propriete", "propriété"). The
  // comparison is exact, so each case must name the side it goes through.
  const QString ecriture = "Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)";
  const QString lecture = "Path invalide : sous-propriété de type 0 et non 6 (tvProprietes)";
  struct Cas {
    const char* Nom;
    std::function<void()> Action;
    QString Message;
  } cas[] = {
      {"point en tête", [&] { p.Ajouter(".A", 1); }, "Séparateur \".\" mal placé dans \".A\""},
      {"point doublé", [&] { p.Ajouter("S..T", 1); }, "Séparateur \".\" mal placé dans \".T\""},
      {"lecture point en tête", [&] { p.Get(".S", 0); }, "Séparateur \".\" mal placé dans \".S\""},
      {"ajout sous un entier", [&] { p.Ajouter("A.B", 2); }, ecriture},
      {"affectation sous un entier", [&] { p.Affecter("A.B.C", 2); }, ecriture},
      {"lecture sous un entier", [&] { p.Get("A.B", 0); }, lecture},
      {"lecture sous un booléen", [&] { p.GetAvecException("S.T.U"); },
       "Path invalide : sous-propriété de type 5 et non 6 (tvProprietes)"},
  };
  // The message quotes the path as the refusing level received it, not the whole one: "S..T" is
  // cut into "S" and ".T", and the sub-tree "S" refuses ".T". With "A.B.C" the walk already stops
  // at "A", so the kind reported is that of "A".
  for (const Cas& c : cas) EXPECT_EQ(MessageDe<EExceptionProprietePathInvalide>(c.Action), c.Message) << c.Nom;
  // Existence and deletion answer False instead.
  EXPECT_FALSE(p.ProprieteExiste("A.B"));
  // The integer "A" is on the way, not at the end of the path, so it stays even though removal of
  // empty sub-trees is asked for.
  EXPECT_FALSE(p.Supprimer("A.B", true));
  // A refused storing leaves the tree as it was: no sub-tree made on the way.
  EXPECT_EQ(Feuilles(p), (QStringList{"A=0", "S.T=5"}));
  // Here the misplaced point is met only after two absent names. "N" and "N.M" must not remain as
  // empty sub-trees, and since Feuilles would not show them, the existence of "N" and the count of
  // names are tested instead.
  EXPECT_EQ(MessageDe<EExceptionProprietePathInvalide>([&] { p.Ajouter("N.M..X", 1); }),
            "Séparateur \".\" mal placé dans \".X\"");
  EXPECT_FALSE(p.ProprieteExiste("N"));
  // The two names are "A" and "S".
  EXPECT_EQ(p.NbProprietes(), 2);
}

// ---------------------------------------------------------------------------
// Values

TEST(ProprietesValeurs, LesLecturesTypeesVerifientLeGenre) {
  TProprietes p;
  p.Ajouter("b", true);
  p.Ajouter("i", 7);
  p.Ajouter("s", "texte");
  // A default value is an Integer of 0; replacing it by a Cardinal shows that Affecter may change
  // the kind under a name. The message for "blob" therefore reports kind 1.
  p.Ajouter("blob", TypeValeurProp());
  p.Affecter("blob", TypeValeurProp(uint32_t(3)));
  struct Cas {
    const char* Nom;
    std::function<void()> Action;
    QString Message;
  } cas[] = {
      {"entier sur booléen", [&] { p.Get("b", 0); }, "Type mismatch : 0 attendu 5 trouvé"},
      {"texte sur entier", [&] { p.Get("i", QString()); }, "Type mismatch : 4 attendu 0 trouvé"},
      {"booléen sur texte", [&] { p.Get("s", false); }, "Type mismatch : 5 attendu 4 trouvé"},
      {"ensemble sur entier",
       [&] {
         uint8_t e[4];
         p.GetSet("i", e, 4);
       },
       "Type mismatch : 7 attendu 0 trouvé"},
      {"blob sur cardinal", [&] { p.GetBlob("blob"); }, "Type mismatch : 8 attendu 1 trouvé"},
      {"date sur entier", [&] { (void)static_cast<double>(p.GetAvecException("i")); },
       "Type mismatch : 9 attendu 0 trouvé"},
      {"sous-arbre sur entier", [&] { (void)static_cast<TProprietes*>(p.GetAvecException("i")); },
       "Type mismatch : 6 attendu 0 trouvé"},
  };
  // In the messages the first number is the kind asked for and the second the kind stored: reading
  // an Integer default at "b" gives 0 expected, 5 found.
  for (const Cas& c : cas) EXPECT_EQ(MessageDe<EExceptionProprieteTypeMismatch>(c.Action), c.Message) << c.Nom;

  EXPECT_EQ(p.Get("i", 0), 7);
  EXPECT_EQ(p.Get("s", "défaut"), "texte");
  EXPECT_TRUE(p.Get("b", false));
  EXPECT_EQ(p.Get("absent", -1), -1);
  // An absent name on the way counts as an absent value and gives the default, unlike a name that
  // is present but holds no sub-tree, which raises.
  EXPECT_EQ(p.Get("absent.x", "défaut"), "défaut");
  EXPECT_EQ(MessageDe<EExceptionProprieteInexistante>([&] { p.GetAvecException("x.y"); }),
            "Propriété non trouvée : x.y");
  QString nom;
  TypeValeurProp valeur;
  // The first level holds b, blob, i and s, at positions 0 to 3, so -1 and 4 are the nearest
  // positions outside the range.
  for (int32_t numero : {-1, 4})
    EXPECT_EQ(MessageDe<EExceptionProprieteInexistante>([&] { p.GetPropNumero(numero, nom, valeur); }),
              QString("Propriété numéro %1 inexistante").arg(numero));
}

TEST(ProprietesValeurs, EgaliteSelonLeGenre) {
  TProprietes p;
  p.Ajouter("S.x", 1);
  p.Ajouter("T", std::make_unique<TProprietes>());
  // s1 and s2 are two copies of one stored value and refer to the same sub-tree. t refers to
  // another one; sub-trees compare by identity, so their contents play no part.
  const TypeValeurProp s1 = p.GetAvecException("S"), s2 = p.GetAvecException("s"), t = p.GetAvecException("T");
  // No conversion makes a blob or a set value, so the kind and its payload are set by hand. blobC
  // begins with the bytes of blobA, which leaves the length to tell them apart.
  TypeValeurProp blobA, blobB, blobC;
  blobA.TypeProp = blobB.TypeProp = blobC.TypeProp = tvBlob;
  blobA.VBuffer = "ab";
  blobB.VBuffer = "ab";
  blobC.VBuffer = "abc";
  TypeValeurProp set1, set2;
  set1.TypeProp = set2.TypeProp = tvSet;
  set1.VSet = Ensemble({0, 9});
  // Member 255 is the last bit of byte 31, so the comparison must reach the end of the 32 bytes to
  // see the difference.
  set2.VSet = Ensemble({0, 9, 255});
  struct Cas {
    const char* Nom;
    TypeValeurProp A, B;
    bool Egaux;
  } cas[] = {
      {"entiers", 5, 5, true},
      {"entier et cardinal", 5, uint32_t(5), false},
      {"int64", int64_t(1) << 40, (int64_t(1) << 40) + 1, false},
      {"réels dans la tolérance", Extended(0.1L), Extended(0.1L + 1E-18L), true},
      {"réels hors tolérance", Extended(1), Extended(1 + 1E-15L), false},
      {"réels grands, tolérance relative", Extended(1E20L), Extended(1E20L + 1000), true},
      {"infinis", Extended(std::numeric_limits<Extended>::infinity()),
       Extended(std::numeric_limits<Extended>::infinity()), true},
      {"dates exactes", 45000.5, 45000.5 + 1E-9, false},
      {"textes égaux", "été", QStringLiteral("été"), true},
      {"textes de casse différente", "abc", "ABC", false},
      {"booléens", true, true, true},
      {"ensembles", set1, set1, true},
      {"ensembles différents", set1, set2, false},
      {"blobs", blobA, blobB, true},
      {"blobs de longueurs différentes", blobA, blobC, false},
      {"même sous-arbre", s1, s2, true},
      {"sous-arbres distincts", s1, t, false},
  };
  // The tolerance on reals is max(1E-16, 1E-16 × the smaller magnitude). Near 0.1 the floor of
  // 1E-16 covers a gap of 1E-18; near 1 a gap of 1E-15 is too wide; at 1E20 the tolerance grows to
  // 10000, which covers 1000. Two infinities need a test of plain equality, as their difference is
  // not a number. Dates have no tolerance, so 1E-9 of a day separates them.
  for (const Cas& c : cas) EXPECT_EQ(c.A == c.B, c.Egaux) << c.Nom;
}

TEST(ProprietesValeurs, UneCopieLuePartageLeSousArbreQuUnStockageCopie) {
  TProprietes p;
  p.Ajouter("A.X", 1);
  TypeValeurProp a;
  // From here on "a" shares the sub-tree "A" with the tree; the steps below depend on it being
  // this same sub-tree.
  ASSERT_TRUE(p.TrouverValeur("A", a));
  EXPECT_TRUE(a.SeraFinalise);
  EXPECT_FALSE(TypeValeurProp(1).SeraFinalise);
  // Changes through the copy reach the tree.
  static_cast<TProprietes*>(a)->Ajouter("Y", 2);
  EXPECT_EQ(p.Get("A.Y", 0), 2);

  // Storing a stored sub-tree elsewhere stores a copy of it, never the same one.
  p.Affecter("B", a);
  // "a" is marked SeraFinalise, so storing it makes a deep copy, and the identity comparison must
  // fail.
  EXPECT_FALSE(p.GetAvecException("B") == a);
  p.Affecter("B.X", 10);
  EXPECT_EQ(p.Get("A.X", 0), 1);
  // "Y" was added through "a" before the copy was made, so the copy has it too, while the 10
  // written to "B.X" did not reach "A.X".
  EXPECT_EQ(p.Get("B.Y", 0), 2);
  // Even inside itself.
  p.Affecter("A.Z", a);
  // "A.Z" holds "A" as it was before "Z" went in: X and Y, but no further Z. Storing the shared
  // sub-tree itself would make a tree that contains itself, which an enumeration could never
  // finish.
  EXPECT_EQ(Feuilles(p), (QStringList{"A.X=0", "A.Y=0", "A.Z.X=0", "A.Z.Y=0", "B.X=0", "B.Y=0"}));

  // A converted sub-tree is taken over as it is.
  auto nouveau = std::make_unique<TProprietes>();
  // The address is taken before the move, which leaves the unique pointer empty; it serves only
  // for the identity check.
  TProprietes* brut = nouveau.get();
  p.Ajouter("C", std::move(nouveau));
  EXPECT_EQ(static_cast<TProprietes*>(p.GetAvecException("C")), brut);

  // The copy keeps its sub-tree when the tree lets it go.
  ASSERT_TRUE(p.Supprimer("A", false));
  // Emptying the whole tree after the deletion leaves "a" as the holder of the sub-tree, and its
  // values must still be readable.
  p.Vider();
  EXPECT_EQ(static_cast<TProprietes*>(a)->Get("Y", 0), 2);
}

TEST(ProprietesValeurs, EnsemblesEtBlobs) {
  TProprietes p;
  // The members fall in three different bytes: 0 in byte 0, 9 in byte 1 and 17 in byte 2. A size
  // of 2 therefore keeps the first two and drops 17.
  const TypeByteSet ensemble = Ensemble({0, 9, 17});
  p.AjouterSet("court", ensemble.Octets(), 2);
  p.AjouterSet("long", ensemble.Octets(), 32);
  uint8_t lu[32];
  // 0xEE differs from the bytes expected below, so a byte that GetSet did not write shows up.
  std::fill(std::begin(lu), std::end(lu), 0xEE);
  ASSERT_TRUE(p.GetSet("court", lu, 32));
  EXPECT_EQ(TypeByteSet(p.GetAvecException("court")), Ensemble({0, 9}));  // the bytes after the size are empty
  EXPECT_EQ(lu[2], 0);
  std::fill(std::begin(lu), std::end(lu), 0xEE);
  ASSERT_TRUE(p.GetSet("long", lu, 3));
  // 17 is 2 × 8 + 1, so it appears as bit 1 of byte 2, whose value is 2.
  EXPECT_EQ(lu[2], 2);
  EXPECT_EQ(lu[3], 0xEE);  // only the size asked for is copied
  EXPECT_FALSE(p.GetSet("absent", lu, 32));
  // A set holds 32 bytes: a larger size is refused before anything is copied.
  for (int32_t taille : {-1, 33})
    EXPECT_EQ(MessageDe<EExceptionPropriete>([&] { p.AjouterSet("x", lu, taille); }),
              QString("Taille d'ensemble incorrecte : %1 (de 0 à 32 octets)").arg(taille));
  // The buffer has 32 bytes; the size must be refused before the copy, or 64 bytes would be
  // written over it.
  EXPECT_THROW(p.GetSet("long", lu, 64), EExceptionPropriete);
  EXPECT_FALSE(p.ProprieteExiste("x"));

  // The zero byte comes first on purpose: the length is given with the bytes, so it must not end
  // the blob as it would end a C string.
  const char octets[] = {'\0', '\xFF', 'a'};
  p.SetValeur("b", TValeurProp::CreateBlob(octets, 3), false);
  p.SetValeur("vide", TValeurProp::CreateBlobVide(), false);
  EXPECT_EQ(p.GetBlob("b"), QByteArray(octets, 3));
  EXPECT_EQ(p.GetBlob("vide"), QByteArray());
  // GetBlob answers empty bytes both for an empty blob and for an absent path; the kind of the
  // stored value tells the two apart.
  EXPECT_EQ(p.GetAvecException("vide").TypeProp, tvBlob);
  EXPECT_EQ(p.GetBlob("absent"), QByteArray());
  EXPECT_THROW(TValeurProp::CreateBlob(octets, -1), EExceptionPropriete);
}

TEST(ProprietesSupprimer, LesSousArbresVidesPartentSurDemande) {
  struct Cas {
    bool SupprimerVides;
    QStringList Reste;
  } cas[] = {{true, {"Z=0"}}, {false, {"Z=0"}}};
  // Both cases leave the same leaves, since empty sub-trees give none. The difference is visible
  // only through ProprieteExiste on "A" and "A.B".
  for (const Cas& c : cas) {
    TProprietes p;
    p.Ajouter("A.B.C", 1);
    p.Ajouter("Z", 2);
    // A deletion that finds nothing answers False whether the last name or the first one is
    // absent.
    EXPECT_FALSE(p.Supprimer("A.B.D", c.SupprimerVides));
    EXPECT_FALSE(p.Supprimer("Q", c.SupprimerVides));
    ASSERT_TRUE(p.Supprimer("a.b.c", c.SupprimerVides));
    EXPECT_EQ(Feuilles(p), c.Reste);
    // Removing "C" empties "A.B", and removing that empties "A", so the clean-up has to climb
    // level by level. Without the option both stay as empty sub-trees.
    EXPECT_EQ(p.ProprieteExiste("A"), !c.SupprimerVides);
    EXPECT_EQ(p.ProprieteExiste("A.B"), !c.SupprimerVides);
  }
  // A sub-tree that keeps another property stays.
  TProprietes p;
  p.Ajouter("A.B", 1);
  p.Ajouter("A.C", 2);
  ASSERT_TRUE(p.Supprimer("A.B", true));
  // The climb stops at "A", which still holds "C".
  EXPECT_EQ(Feuilles(p), QStringList{"A.C=0"});
  // A whole sub-tree goes with its name.
  ASSERT_TRUE(p.Supprimer("A", true));
  EXPECT_EQ(p.NbProprietes(), 0);
}

// ---------------------------------------------------------------------------
// Enumeration and copy

TEST(ProprietesEnumeration, LesFeuillesEnProfondeurDansLOrdreDesNoms) {
  TProprietes p;
  // On an empty tree begin must already equal end; a body that runs once is a failure.
  for (auto& couple : p) ADD_FAILURE() << couple.PathProp.toStdString();
  p.Ajouter("B", 1);
  p.Ajouter("A.Y", "texte");
  p.Ajouter("A.X", 2);
  p.Ajouter("C", std::make_unique<TProprietes>());
  p.Ajouter("A.D.E.F", true);
  p.Ajouter("A.D.Vide", std::make_unique<TProprietes>());
  // Each level is sorted by itself: D, X, Y inside "A", then "B". The sub-trees "C" and "A.D.Vide"
  // are empty and are passed over, so the walk must go on past them rather than end there.
  EXPECT_EQ(Feuilles(p), (QStringList{"A.D.E.F=5", "A.X=0", "A.Y=4", "B=0"}));

  // The enumerator itself, with copies of the values.
  auto enumerateur = p.GetEnumerator();
  QStringList valeurs;
  while (enumerateur->MoveNext()) {
    const TypeCoupleEnumere couple = enumerateur->Current();
    EXPECT_TRUE(couple.ValeurProp.SeraFinalise);
    // VInteger is the payload of Integers only. The Boolean "A.D.E.F" keeps its value in VBoolean,
    // so it prints 0 here although it is True.
    valeurs << couple.PathProp + ":" +
                   (couple.ValeurProp.TypeProp == tvString ? static_cast<QString>(couple.ValeurProp)
                                                           : QString::number(couple.ValeurProp.VInteger));
  }
  EXPECT_EQ(valeurs, (QStringList{"A.D.E.F:0", "A.X:2", "A.Y:texte", "B:1"}));
  // Once at the end, a further step answers False again.
  EXPECT_FALSE(enumerateur->MoveNext());
}

TEST(ProprietesEnumeration, UnSousArbreRetireEnCoursDeParcoursResteLisible) {
  TProprietes p;
  p.Ajouter("A.X", 1);
  p.Ajouter("A.Y", 2);
  p.Ajouter("B", 3);
  auto enumerateur = p.GetEnumerator();
  // This step puts the top enumerator on position 0, "A", and opens an enumerator inside that
  // sub-tree.
  ASSERT_TRUE(enumerateur->MoveNext());
  EXPECT_EQ(enumerateur->Current().PathProp, "A.X");
  // Each step reads the tree as it is: the sub-tree being visited is kept
  // alive by the enumerator, the first level has moved under it.
  ASSERT_TRUE(p.Supprimer("A", false));
  ASSERT_TRUE(enumerateur->MoveNext());
  EXPECT_EQ(enumerateur->Current().PathProp, "A.Y");
  // "B" is not visited: the deletion moved it from position 1 to position 0, where the top
  // enumerator already stands, and the next step goes to position 1, past the end.
  EXPECT_FALSE(enumerateur->MoveNext());
  // Before the first MoveNext the position is -1, which is outside the tree even though "B" is
  // still there.
  EXPECT_THROW(p.GetEnumerator()->Current(), ERangeError);
}

TEST(ProprietesCopie, CreerCopieEstProfonde) {
  TProprietes p;
  p.Ajouter("A.B", 1);
  p.Ajouter("A.S", "é");
  const char octets[] = {'\x01', '\x02'};
  p.SetValeur("Blob", TValeurProp::CreateBlob(octets, 2), false);
  p.Ajouter("R", Extended(2.5L));
  const std::unique_ptr<TProprietes> copie = p.CreerCopie();
  EXPECT_EQ(Feuilles(*copie), Feuilles(p));
  // Sub-trees compare by identity, so inequality is what proves that "A" was copied. The text and
  // the real below compare by value and must be equal.
  EXPECT_FALSE(copie->GetAvecException("A") == p.GetAvecException("A"));
  EXPECT_TRUE(copie->GetAvecException("A.S") == p.GetAvecException("A.S"));
  EXPECT_TRUE(copie->GetAvecException("R") == p.GetAvecException("R"));
  EXPECT_EQ(copie->GetBlob("Blob"), p.GetBlob("Blob"));
  // A write inside the copied sub-tree is the practical check of depth: the source keeps 1.
  copie->Affecter("A.B", 5);
  EXPECT_EQ(p.Get("A.B", 0), 1);
}

// ---------------------------------------------------------------------------
// Bindings

enum class TypeCouleur : uint8_t { cRouge, cVert, cBleu };

TEST(ProprietesLier, EcrirepuisLireChaqueGenreDeVariable) {
  int32_t i = -3;
  // 4000000000 is above the greatest Integer, 2147483647, so it comes back intact only if the
  // unsigned kind is kept; likewise -2^50 below needs all of an Int64.
  uint32_t c = 4000000000u;
  int64_t i64 = -(int64_t(1) << 50);
  Extended e = 0.1L;
  double d = 45000.25;
  TDateTime dt(45001.5);
  QString s = "chaîne";
  bool b = true;
  TypeCouleur couleur = TypeCouleur::cBleu;
  TypeByteSet ensemble = Ensemble({1, 200});

  TProprietes p;
  // The first writing makes the sub-tree "G"; the following ones add to it.
  p.Lier("G.i", i, TypeSensLiaison::sEcrire);
  p.Lier("G.c", c, TypeSensLiaison::sEcrire);
  p.Lier("G.i64", i64, TypeSensLiaison::sEcrire);
  p.Lier("G.e", e, TypeSensLiaison::sEcrire);
  p.Lier("G.d", d, TypeSensLiaison::sEcrire);
  p.Lier("G.dt", dt, TypeSensLiaison::sEcrire);
  p.Lier("G.s", s, TypeSensLiaison::sEcrire);
  p.Lier("G.b", b, TypeSensLiaison::sEcrire);
  // The template passes the one-byte enumeration on as a byte, which is stored as an Integer:
  // cBleu gives 2, of kind 0 in the list below.
  p.LierEnum("G.couleur", couleur, TypeSensLiaison::sEcrire);
  p.LierSet("G.ensemble", ensemble.Octets(), 32, TypeSensLiaison::sEcrire);
  // The double and the TDateTime both show kind 9, since a plain double is taken as a date and
  // time. "c" sorts before "couleur" and "i" before "i64", the shorter name first.
  EXPECT_EQ(Feuilles(p), (QStringList{"G.b=5", "G.c=1", "G.couleur=0", "G.d=9", "G.dt=9", "G.e=3", "G.ensemble=7",
                                      "G.i=0", "G.i64=2", "G.s=4"}));
  // A second writing is a duplicate.
  EXPECT_THROW(p.Lier("G.i", i, TypeSensLiaison::sEcrire), EListError);

  // These variables start with values other than the stored ones, because a reading that finds
  // nothing leaves its variable alone and would otherwise go unnoticed.
  int32_t i2 = 0;
  uint32_t c2 = 0;
  int64_t i642 = 0;
  Extended e2 = 0;
  double d2 = 0;
  TDateTime dt2;
  QString s2;
  bool b2 = false;
  TypeCouleur couleur2 = TypeCouleur::cRouge;
  TypeByteSet ensemble2;
  p.Lier("g.I", i2, TypeSensLiaison::sLire);
  p.Lier("G.c", c2, TypeSensLiaison::sLire);
  p.Lier("G.i64", i642, TypeSensLiaison::sLire);
  p.Lier("G.e", e2, TypeSensLiaison::sLire);
  p.Lier("G.d", d2, TypeSensLiaison::sLire);
  p.Lier("G.dt", dt2, TypeSensLiaison::sLire);
  p.Lier("G.s", s2, TypeSensLiaison::sLire);
  p.Lier("G.b", b2, TypeSensLiaison::sLire);
  p.LierEnum("G.couleur", couleur2, TypeSensLiaison::sLire);
  p.LierSet("G.ensemble", ensemble2.Octets(), 32, TypeSensLiaison::sLire);
  EXPECT_EQ(i2, i);
  EXPECT_EQ(c2, c);
  EXPECT_EQ(i642, i64);
  // Equality is exact: the real goes through the tree in memory, without the rounding to 15 digits
  // of the XML form.
  EXPECT_EQ(e2, e);
  EXPECT_EQ(d2, d);
  EXPECT_EQ(dt2.Valeur, dt.Valeur);
  EXPECT_EQ(s2, s);
  EXPECT_EQ(b2, b);
  EXPECT_EQ(couleur2, couleur);
  EXPECT_EQ(ensemble2, ensemble);

  // Reading a kind that is not the variable's raises.
  EXPECT_THROW(p.Lier("G.i", c2, TypeSensLiaison::sLire), EExceptionProprieteTypeMismatch);
  // An enumeration takes the low byte of the stored Integer.
  p.Affecter("G.couleur", 258);
  p.LierEnum("G.couleur", couleur2, TypeSensLiaison::sLire);
  EXPECT_EQ(couleur2, TypeCouleur::cBleu);
}

TEST(ProprietesLier, LireUnCheminAbsentLaisseLaVariable) {
  TProprietes p;
  p.Ajouter("A.B", 1);
  int32_t i = 11;
  uint32_t c = 12;
  int64_t i64 = 13;
  Extended e = 14;
  double d = 15;
  QString s = "seize";
  bool b = true;
  uint8_t o = 17;
  TypeByteSet ensemble = Ensemble({18});
  // The three paths miss at different depths: at the first level, inside an existing sub-tree, and
  // already at the first of several names.
  for (const QString path : {"absent", "A.absent", "X.Y.Z"}) {
    p.Lier(path, i, TypeSensLiaison::sLire);
    p.Lier(path, c, TypeSensLiaison::sLire);
    p.Lier(path, i64, TypeSensLiaison::sLire);
    p.Lier(path, e, TypeSensLiaison::sLire);
    p.Lier(path, d, TypeSensLiaison::sLire);
    p.Lier(path, s, TypeSensLiaison::sLire);
    p.Lier(path, b, TypeSensLiaison::sLire);
    p.LierEnum(path, o, TypeSensLiaison::sLire);
    p.LierSet(path, ensemble.Octets(), 32, TypeSensLiaison::sLire);
  }
  EXPECT_EQ(i, 11);
  EXPECT_EQ(c, 12u);
  EXPECT_EQ(i64, 13);
  EXPECT_EQ(e, 14);
  EXPECT_EQ(d, 15);
  EXPECT_EQ(s, "seize");
  EXPECT_TRUE(b);
  EXPECT_EQ(o, 17);
  EXPECT_EQ(ensemble, Ensemble({18}));
  // Reading must not make sub-trees on the way either: "X" and "X.Y" leave nothing behind.
  EXPECT_EQ(Feuilles(p), QStringList{"A.B=0"});
}

// ---------------------------------------------------------------------------
// XML

QByteArray EnXml(const TProprietes& AProprietes) {
  // The saver writes into a node owned by this document, so the document has to live until its
  // bytes are taken. The name of the root is free: the saver deals only with what is below it.
  TDocumentXml document;
  TSauvegardeurXML::EcrireXML(AProprietes, document.CreerElementDocument("Options"));
  return document.EnOctets();
}

TEST(ProprietesXml, LeFormatEcritEstExact) {
  // The names run in alphabetical order, so the elements, written in name order, follow the order
  // of the calls below.
  TProprietes p;
  p.Ajouter("a.i", -5);
  p.Ajouter("a.vide", std::make_unique<TProprietes>());
  p.Ajouter("b", uint32_t(4294967295u));
  p.Ajouter("c", std::numeric_limits<int64_t>::min());
  p.Ajouter("d", Extended(0.1L));
  p.Ajouter("e", true);
  p.Ajouter("f", false);
  p.Ajouter("g", "x < y & \"z\"\nfin");
  p.Ajouter("h", "");
  // Bytes 0 and 1 are 01 and 02; the 30 empty bytes after them make the 60 zeros of the expected
  // text.
  const TypeByteSet ensemble = Ensemble({0, 9});
  p.AjouterSet("i", ensemble.Octets(), 32);
  const char octets[] = {'\x0A', '\xFF'};
  p.SetValeur("j", TValeurProp::CreateBlob(octets, 2), false);
  p.SetValeur("k", TValeurProp::CreateBlobVide(), false);
  p.Ajouter("l", 45000.5);
  EXPECT_EQ(EnXml(p), cDeclarationXml +
                          "<Options>"
                          "<Proprietes nom=\"a\"><Integer nom=\"i\" val=\"-5\"/><Proprietes nom=\"vide\"/></Proprietes>"
                          "<Cardinal nom=\"b\" val=\"4294967295\"/>"
                          "<Int64 nom=\"c\" val=\"-9223372036854775808\"/>"
                          "<Extended nom=\"d\" val=\"0.1\"/>"
                          "<Boolean nom=\"e\" val=\"-1\"/>"
                          "<Boolean nom=\"f\" val=\"0\"/>"
                          "<String nom=\"g\">x &lt; y &amp; \"z\"\nfin</String>"
                          "<String nom=\"h\"/>"
                          "<Set nom=\"i\">0102" +
                          QByteArray(60, '0') +
                          "</Set>"
                          "<Blob nom=\"j\">0AFF</Blob>"
                          "<Blob nom=\"k\"/>"
                          "<TDateTime nom=\"l\" val=\"45000.5\"/>"
                          "</Options>\n");
}

TEST(ProprietesXml, LesReelsSontEcritsAvecQuinzeChiffresEtUnPoint) {
  struct Cas {
    Extended Valeur;
    const char* Texte;
  } cas[] = {
      {0.1L, "0.1"},
      {-2.5L, "-2.5"},
      {0, "0"},
      {1.0L / 3, "0.333333333333333"},
      {2.0L / 3, "0.666666666666667"},
      {123456789012345.0L, "123456789012345"},
      {1E15L, "1E15"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {-1.5E-300L, "-1.5E-300"},
      {0.9999999999999999L, "1"},
      {1E4000L, "1E4000"},  // beyond a Double
      {std::numeric_limits<Extended>::infinity(), "INF"},
  };
  // Rounding to 15 significant digits comes first: sixteen nines after the point become 1. The
  // notation then depends on size: 123456789012345 has 15 digits and is written in full, while
  // 1E15 would need 16 and takes an exponent. On the small side 0.0001 is still plain and 0.00001
  // becomes 1E-5.
  for (const Cas& c : cas) {
    TProprietes p;
    p.Ajouter("r", c.Valeur);
    TDocumentXml document;
    TNoeudXml racine = document.CreerElementDocument("Options");
    TSauvegardeurXML::EcrireXML(p, racine);
    EXPECT_EQ(racine.PremierElementEnfant("Extended").Attribut("val"), c.Texte);
  }
  // The same texts as the general format of the text routines, on Doubles.
  TFormatSettings point;
  // The separator is set explicitly, because the XML form uses "." and the expected text must not
  // depend on the regional settings.
  point.DecimalSeparator = u'.';
  // The values lie around the changes of notation and at the ends of the Double range:
  // 999999999999999.4 rounds to 15 digits, while 999999999999999.6 rounds up to 1E15.
  for (double v : {1.0 / 7, 1E-4, 9.87654321E-5, 1E14, 999999999999999.4, 999999999999999.6, -6.02214076E23, 4.9E-324,
                   1.7976931348623157E308, 45123.999999999996}) {
    TProprietes p;
    // A double becomes a tvTDateTime value, hence the TDateTime element looked up below.
    p.Ajouter("d", v);
    TDocumentXml document;
    TNoeudXml racine = document.CreerElementDocument("Options");
    TSauvegardeurXML::EcrireXML(p, racine);
    EXPECT_EQ(racine.PremierElementEnfant("TDateTime").Attribut("val"),
              FloatToStrF(v, TFloatFormat::ffGeneral, 15, 0, point))
        << v;
  }
}

TEST(ProprietesXml, UnArbreEcritPuisLuEstEgalValeurParValeur) {
  TProprietes p;
  p.Ajouter("Entiers.i", std::numeric_limits<int32_t>::min());
  p.Ajouter("Entiers.c", uint32_t(4294967295u));
  p.Ajouter("Entiers.i64", std::numeric_limits<int64_t>::max());
  p.Ajouter("Reels.e", Extended(0.1L));
  p.Ajouter("Reels.grand", Extended(1.5E4000L));
  p.Ajouter("Reels.infini", -std::numeric_limits<Extended>::infinity());
  p.Ajouter("Reels.date", 45000.125);
  p.Ajouter("Textes.accents", "été « œuvre »");
  p.Ajouter("Textes.vide", "");
  // The line end is already a carriage return and line feed, the form that reading gives back, so
  // this text can be compared unchanged.
  p.Ajouter("Textes.crlf", "a\r\nb");
  p.Ajouter("Oui", true);
  p.Ajouter("Non", false);
  const TypeByteSet ensemble = Ensemble({0, 9, 128, 255});
  p.AjouterSet("Ensemble", ensemble.Octets(), 32);
  const char octets[] = {'\0', '\x7F', '\x80', '\xFF'};
  p.SetValeur("Blob", TValeurProp::CreateBlob(octets, 4), false);
  p.SetValeur("BlobVide", TValeurProp::CreateBlobVide(), false);
  p.Ajouter("Vide", std::make_unique<TProprietes>());

  // The document is kept in a variable because its nodes are read through it; it has to outlive
  // the reading.
  const auto document = TDocumentXml::ChargerOctets(EnXml(p));
  TProprietes relu;
  relu.Ajouter("ancien", 1);  // reading empties the tree first
  TSauvegardeurXML::LireXML(relu, document->ElementDocument());
  // The comparison below steps through both trees together, so the same paths and kinds must be
  // established first.
  ASSERT_EQ(Feuilles(relu), Feuilles(p));
  auto attendu = p.GetEnumerator();
  for (auto& couple : relu) {
    ASSERT_TRUE(attendu->MoveNext());
    EXPECT_TRUE(couple.ValeurProp == attendu->Current().ValeurProp) << couple.PathProp.toStdString();
  }
  // An empty sub-tree gives no leaf and escapes the comparison above; its presence and its
  // emptiness are checked apart.
  EXPECT_TRUE(relu.ProprieteExiste("Vide"));
  EXPECT_EQ(static_cast<TProprietes*>(relu.GetAvecException("Vide"))->NbProprietes(), 0);

  // A line feed comes back as carriage return and line feed.
  TProprietes lignes;
  lignes.Ajouter("s", "un\ndeux\rtrois\r\n");
  const auto documentLignes = TDocumentXml::ChargerOctets(EnXml(lignes));
  // The tree read into is the one that was written. Its bytes were taken before, and reading
  // empties it first; otherwise "s" would be refused as a duplicate.
  TSauvegardeurXML::LireXML(lignes, documentLignes->ElementDocument());
  // A line feed, a lone carriage return and the pair each come back as one pair; the existing pair
  // is not doubled.
  EXPECT_EQ(lignes.Get("s", QString()), "un\r\ndeux\r\ntrois\r\n");
}

TEST(ProprietesXml, LaLectureAccepteLesFormesDuTexte) {
  const QByteArray texte = cDeclarationXml +
                           "<Options>\n"
                           "  <Boolean nom=\"b1\" val=\"1\"/>\n"
                           "  <Boolean nom=\"b2\" val=\"TRUE\"/>\n"
                           "  <Boolean nom=\"b3\" val=\"false\"/>\n"
                           "  <Boolean nom=\"b4\" val=\"0.0\"/>\n"
                           "  <Cardinal nom=\"c\" val=\"-1\"/>\n"
                           "  <Cardinal nom=\"c2\" val=\"4294967297\"/>\n"
                           "  <Int64 nom=\"i64\" val=\"$10\"/>\n"
                           "  <Integer nom=\"A.B.i\" val=\" 42\"/>\n"
                           "  <q:Integer xmlns:q=\"urn:q\" nom=\"A.j\" val=\"7\"/>\n"
                           "  <Set nom=\"s\">01ff</Set>\n"
                           "  <String nom=\"t\"/>\n"
                           "  <Extended nom=\"e\" val=\"1e3\"/>\n"
                           "</Options>\n";
  const auto document = TDocumentXml::ChargerOctets(texte);
  TProprietes p;
  EXPECT_EQ(TSauvegardeurXML(document->ElementDocument()).Lire(p), 0);
  // The defaults given to these four readings are the opposite of the expected answers, so a
  // property that was not read would fail the test.
  EXPECT_TRUE(p.Get("b1", false));
  EXPECT_TRUE(p.Get("b2", false));
  EXPECT_FALSE(p.Get("b3", true));
  EXPECT_FALSE(p.Get("b4", true));
  // -1 as a 64-bit integer has all its bits set; its low 32 bits are 4294967295.
  EXPECT_EQ(static_cast<uint32_t>(p.GetAvecException("c")), 4294967295u);
  // A Cardinal is read as a 64-bit integer whose low 32 bits are kept.
  EXPECT_EQ(static_cast<uint32_t>(p.GetAvecException("c2")), 1u);
  // The "$" marks a hexadecimal number, so $10 is 16.
  EXPECT_EQ(static_cast<int64_t>(p.GetAvecException("i64")), 16);
  EXPECT_EQ(p.Get("A.B.i", 0), 42);  // a name with points makes the sub-trees
  // The element has a namespace prefix, yet its local name Integer decides the kind. "A" already
  // exists from the line before it and is reused.
  EXPECT_EQ(p.Get("A.j", 0), 7);
  // Lower-case digits are accepted and a short text fills only the first bytes: 01 gives member 0,
  // ff in byte 1 gives members 8 to 15, and the remaining bytes stay empty.
  EXPECT_EQ(TypeByteSet(p.GetAvecException("s")), Ensemble({0, 8, 9, 10, 11, 12, 13, 14, 15}));
  // The property is present with an empty text, so the default is not used.
  EXPECT_EQ(p.Get("t", "défaut"), "");
  EXPECT_EQ(static_cast<Extended>(p.GetAvecException("e")), 1000);
}

TEST(ProprietesXml, LaLectureRefuseCeQuElleNeComprendPasEtGardeCeQuiPrecede) {
  struct Cas {
    const char* Nom;
    QByteArray Element;
    QString Classe;
    QString Message;
  } cas[] = {
      {"type inconnu", "<Double nom=\"x\" val=\"1\"/>", "EExceptionSauvegardeurXML", "Tag de type inconnu : Double"},
      {"casse du type", "<integer nom=\"x\" val=\"1\"/>", "EExceptionSauvegardeurXML", "Tag de type inconnu : integer"},
      {"texte entre les éléments", "du texte", "EExceptionSauvegardeurXML", "Tag de type inconnu : #text"},
      {"commentaire", "<!-- note -->", "EExceptionSauvegardeurXML", "Tag de type inconnu : #comment"},
      {"sans nom", "<Integer val=\"1\"/>", "EExceptionSauvegardeurXML", "Propriété sans nom : Integer"},
      {"nom vide dans un sous-arbre", "<Proprietes nom=\"S\"><String nom=\"\">x</String></Proprietes>",
       "EExceptionSauvegardeurXML", "Propriété sans nom : String"},
      {"doublon", "<Integer nom=\"PREMIER\" val=\"2\"/>", "EListError", "Doublons non autorisés"},
      {"entier sans valeur dans un sous-arbre", "<Proprietes nom=\"S\"><Integer nom=\"a\"/></Proprietes>",
       "EConvertError", "'' n'est pas une valeur entière correcte"},
      {"entier", "<Integer nom=\"x\" val=\"1.5\"/>", "EConvertError", "'1.5' n'est pas une valeur entière correcte"},
      {"cardinal au-delà de 64 bits", "<Cardinal nom=\"x\" val=\"18446744073709551616\"/>", "EConvertError",
       "'18446744073709551616' n'est pas une valeur entière correcte"},
      {"int64 trop grand", "<Int64 nom=\"x\" val=\"9223372036854775808\"/>", "EConvertError",
       "'9223372036854775808' n'est pas une valeur entière correcte"},
      {"réel", "<Extended nom=\"x\" val=\"0,5\"/>", "EConvertError",
       "'0,5' n'est pas une valeur en virgule flottante correcte"},
      {"date trop grande", "<TDateTime nom=\"x\" val=\"1E400\"/>", "EConvertError",
       "'1E400' n'est pas une valeur en virgule flottante correcte"},
      {"booléen", "<Boolean nom=\"x\" val=\"oui\"/>", "EConvertError", "'oui' n'est pas une valeur booléenne"},
      {"ensemble de longueur impaire", "<Set nom=\"x\">010</Set>", "EExceptionSauvegardeurXML",
       "Valeur hexadécimale incorrecte pour \"x\""},
      {"ensemble de plus de 32 octets", "<Set nom=\"x\">" + QByteArray(66, '0') + "</Set>", "EExceptionSauvegardeurXML",
       "Valeur hexadécimale incorrecte pour \"x\""},
      {"blob avec un chiffre incorrect", "<Blob nom=\"x\">0G</Blob>", "EExceptionSauvegardeurXML",
       "Valeur hexadécimale incorrecte pour \"x\""},
      {"blob de longueur impaire", "<Blob nom=\"x\">ABC</Blob>", "EExceptionSauvegardeurXML",
       "Valeur hexadécimale incorrecte pour \"x\""},
      {"chemin sous un entier", "<Integer nom=\"premier.x\" val=\"1\"/>", "EExceptionProprietePathInvalide",
       "Path invalide : sous-propriete de type 0 et non 6 (tvProprietes)"},
  };
  // Several texts sit just past a limit: 66 digits make 33 bytes for a set of 32,
  // 18446744073709551616 is 2^64, 9223372036854775808 is 2^63, one above the greatest Int64, and
  // 1E400 is beyond a Double though within an Extended.
  for (const Cas& c : cas) {
    // The element under test stands between two valid ones: "premier" must still be there after
    // the failure, and "dernier" must not have been read.
    const auto document = TDocumentXml::ChargerOctets(cDeclarationXml + "<Options><Integer nom=\"premier\" val=\"1\"/>" +
                                                      c.Element + "<Integer nom=\"dernier\" val=\"3\"/></Options>");
    TProprietes p;
    // Both texts stay empty when nothing is raised, so a reading that wrongly succeeds fails the
    // comparisons below.
    QString classe, message;
    try {
      TSauvegardeurXML::LireXML(p, document->ElementDocument());
    } catch (const Exception& e) {
      // The class name is compared as text because the class expected varies from case to case,
      // and it must be the exact class rather than one of its bases.
      classe = e.ClassName();
      message = e.Message();
    }
    EXPECT_EQ(classe, c.Classe) << c.Nom;
    EXPECT_EQ(message, c.Message) << c.Nom;
    EXPECT_EQ(Feuilles(p), QStringList{"premier=0"}) << c.Nom;
  }
}

}  // namespace
}  // namespace ks
