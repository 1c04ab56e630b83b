/*
 * Drives option pages from end to end, both a page whose options are bound one by one and pages
 * described by a record, and checks how options are numbered, shown, edited, saved and read back.
 * A page takes its values from static or global variables when Initialiser runs, edits its own
 * copies, and writes them back on Valider; ToFile saves the page, and ChargerDepuisFichier carries
 * a file through to the variables. Those variables outlive each page, so the fixture puts them,
 * the file location and the message extension back around each test. Two pages serve as fixtures
 * with known values, while the library and product pages are compared with full tables of type,
 * default and description.
 */
#include "core/application/OptionsWrapper.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "core/application/DictionnaireExtensions.h"
#include "core/application/MessagesSimples.h"
#include "core/system/Fichiers.h"
#include "core/testing/ApplicationTest.h"
#include "core/testing/FichiersTest.h"
#include "core/text/RoutinesTexte.h"

namespace ks {

// A test enumeration with names, and the record of a test page.
enum class TypeTestCouleur : uint8_t { tcRouge, tcVert, tcBleu };
// These names come back as text in the tests: StrValeur shows tcVert for a bound value, and the
// value-entry service receives the three of them as its list.
KS_TYPE_ENUM(TypeTestCouleur, tcRouge, tcVert, tcBleu)
using TypeTestCouleurs = TSet<TypeTestCouleur, 0, 2>;

// A nested group whose described field appears in the page under a dotted path, groupe.niveau. The
// field without a description text is left out of the listing.
struct TypeTestGroupe {
  int32_t niveau = 3;
  bool cache = false;  // a plain field: no declaration
};

// One field for each kind the record page has to tell apart. The initialisers are also the
// expected defaults, so changing one changes what the record tests must show.
struct TypeTestRecord {
  bool actif = true;
  int64_t grand = 5;  // listed, not bound
  TypeTestCouleurs couleurs{TypeTestCouleur::tcVert};
  TypeTestCouleur couleur = TypeTestCouleur::tcBleu;
  // A plain double is presented as a TDateTime by the page, while the Extended below it is
  // presented as a number.
  double quand = 45000.25;
  Extended precis = 0.5;
  uint32_t taille = 7;
  TypeTestGroupe groupe;
  int16_t petit = 2;  // an integer type the pages do not bind
};

// The pointer has no name and is never read: its type alone selects this overload for the record.
const TDescriptionOptions* DescriptionOptions(TypeTestRecord*) {
  // Both descriptions are function statics initialised in order, so the group exists by the time
  // the record's description refers to it.
  static const TDescriptionOptions groupe{{}, {KS_CHAMP_OPTION(TypeTestGroupe, niveau, "le niveau"),
                                               KS_CHAMP_OPTION(TypeTestGroupe, cache)}};
  using R = TypeTestRecord;
  // Of the two names given, the page reports the last one, "Options Test", as its NomOptions.
  static const TDescriptionOptions info{
      {"Premier nom", "Options Test"},
      {KS_CHAMP_OPTION(R, actif, "actif"), KS_CHAMP_OPTION(R, grand, "un Int64"),
       KS_CHAMP_OPTION(R, couleurs, "des couleurs"), KS_CHAMP_OPTION(R, couleur, "une couleur"),
       KS_CHAMP_OPTION(R, quand, "une date"), KS_CHAMP_OPTION(R, precis, "un réel"),
       KS_CHAMP_OPTION(R, taille, "une taille"), KS_GROUPE_OPTIONS(R, groupe, groupe),
       KS_CHAMP_OPTION(R, petit, "un petit")}};
  // The address stays valid for the rest of the run because the description is static.
  return &info;
}

namespace {

using D = TSingletonDictionnaireExtensions;
using enum TypeTypeProp;

// Shared by each instance of the record page, so an edit validated in one test would be seen by
// the next; SetUp copies the constant defaults back over it.
TypeTestRecord ValeursTest;
const TypeTestRecord ValeursTestParDefaut{};

// A page over ValeursTest. Its options come from the record's description rather than from a
// BindOptions of its own, and they can be listed as soon as it is constructed.
class TOptionsWrapperRecordTest : public TOptionsWrapperRTTI<TypeTestRecord> {
  KS_CLASSE(TOptionsWrapperRecordTest, TOptionsWrapperRTTI<TypeTestRecord>)
 public:
  TOptionsWrapperRecordTest() { InitialiserRTTI(&ValeursTest, ValeursTestParDefaut); }
};

// The variables of the page bound by hand.
struct TypeVariablesMain {
  // The initialisers serve twice, as current values and as defaults, because Variables and Defauts
  // are both of this type. The numbers are chosen to strain the conversions: the Cardinal lies
  // above the signed 32-bit maximum of 2147483647, and the Int64 lies below the 32-bit range.
  bool NotreBool = true;
  int32_t NotreInt = -7;
  QString MaChaine = QStringLiteral("été");
  TypeTestCouleur MonEnum = TypeTestCouleur::tcVert;
  // Element n is bit n % 8 of byte n / 8. Here 0x2E is 0010 1110 in binary, so bits 1, 2, 3 and 5
  // are set; seven bytes leave room for elements 0 to 55.
  uint8_t MesSemaines[7] = {0x2E, 0, 0, 0, 0, 0, 0};  // 1, 2, 3, 5
  uint32_t UnCardinal = 4000000000u;
  int64_t UnInt64 = -5000000000LL;
  Extended UnExtended = 2.5L;
  TypeTestCouleurs TonSetOfType{TypeTestCouleur::tcRouge, TypeTestCouleur::tcBleu};
  // Same layout across several bytes: 0x06 in byte 1 gives 8 + 1 and 8 + 2, that is 9 and 10, and
  // 0x80 in byte 3 gives 24 + 7, that is 31.
  uint8_t TonSetOfNonType[4] = {0x01, 0x06, 0, 0x80};  // 0, 9, 10, 31
  // Has no fixed value here; SetUp gives the same date to the variable and to its default.
  TDateTime UneDate;
};

// A page bound by hand, in binding order unlike the sorted order.
class TOptionsWrapperMain : public TOptionsWrapper {
  KS_CLASSE(TOptionsWrapperMain, TOptionsWrapper)
 public:
  // A page bound by hand has no record description to take a name from, so it sets its own.
  TOptionsWrapperMain() { FNomOptions = QStringLiteral("Test"); }

  // One list of bindings serves whatever the mode: AMode is handed on unchanged to each call, so
  // an option added here takes part in all directions at once. Path, variable, default and
  // description must stay matched on each line.
  void BindOptions(TypeModeLiaison AMode) override {
    TypeVariablesMain& v = Variables;
    const TypeVariablesMain& d = Defauts;
    Bind("NotreBool", v.NotreBool, d.NotreBool, "ce que fait ce booleen", AMode);
    Bind("NotreInt", v.NotreInt, d.NotreInt, "une valeur entière", AMode);
    // The subtree is added before the options whose paths start with its name.
    AddSubTree("MesOptions");
    Bind("MesOptions.MaChaine", v.MaChaine, d.MaChaine, "chaine pour test", AMode);
    BindEnum("MesOptions.MonEnum", v.MonEnum, d.MonEnum, "enum pour test", TypeInfo<TypeTestCouleur>(), AMode);
    // The set is passed as raw bytes, so its length has to be given: 7 is the size of the array in
    // bytes, not the number of elements.
    BindSet("MesOptions.MesSemaines", v.MesSemaines, d.MesSemaines, "des semaines", 7, AMode);
    Bind("MesOptions.UnCardinal", v.UnCardinal, d.UnCardinal, "un cardinal", AMode);
    Bind("MesOptions.UnInt64", v.UnInt64, d.UnInt64, "un Int64", AMode);
    Bind("MesOptions.UnExtended", v.UnExtended, d.UnExtended, "un Extended", AMode);
    AddSubTree("TesOptions");
    // A typed set is passed by address with its size, one byte for elements 0 to 2, and with its
    // type information, which is what lets the page show names instead of numbers.
    BindSet("TesOptions.TonSetOfType", &v.TonSetOfType, &d.TonSetOfType, "set of typé", 1,
            TypeInfo<TypeTestCouleurs>(), AMode);
    // Without type information the elements are shown as numbers. The length is again the array's
    // four bytes.
    BindSet("TesOptions.TonSetOfNonType", v.TonSetOfNonType, d.TonSetOfNonType, "set of non typé", 4, AMode);
    Bind("TesOptions.UneDate", v.UneDate, d.UneDate, "une date", AMode);
  }

  // Static, so that a page created elsewhere, or a load made through Class() with no instance at
  // hand, reaches the same variables as the test.
  static inline TypeVariablesMain Variables;
  static inline TypeVariablesMain Defauts;
};

// A value-entry service that records what it is asked and answers FReponse
// with FValeur.
class TSaisieEnregistreuse : public TObjetInterfacable, public virtual IOptionSaisiesDiverses {
  KS_CLASSE(TSaisieEnregistreuse, TObjetInterfacable)
  KS_INTERFACES(IOptionSaisiesDiverses)
 public:
  TSaisieEnregistreuse(bool AReponse, TypeValeurProp AValeur)
      : TObjetInterfacable(true), FReponse(AReponse), FValeur(std::move(AValeur)) {}

  // Records the request before answering, so a refused entry is still visible to the test. AValeur
  // is both input and output: it is overwritten only when the answer is yes, and the caller learns
  // which case applies from the result.
  bool SaisirValeur(TypeValeurProp& AValeur, const QString& ATitre, int32_t AMinEnum,
                    const TypeListeString& AListeEnum, QObject*) override {
    Titres << ATitre;
    MinEnum = AMinEnum;
    Noms = AListeEnum.Items();
    if (FReponse) AValeur = FValeur;
    return FReponse;
  }

  QStringList Titres;
  // Starts at -1 so that a recorded minimum of 0 can be told from a service that was not called.
  int32_t MinEnum = -1;
  QStringList Noms;

 private:
  bool FReponse;
  TypeValeurProp FValeur;
};

using TGestionQuestions = test::TGestionMessagesTest;

// The option number of APath; -1 when the page has none.
int32_t Numero(const TOptionsWrapper& APage, const QString& APath) {
  // A linear search with an exact, case-sensitive comparison. The number is a position in the
  // page's sorted order, so it must be looked up again if the set of options changes.
  for (int32_t n = 0; n < APage.NbOptions(); ++n)
    if (APage.StrIdentifiant(n) == APath) return n;
  return -1;
}

// Lists the paths in number order, which lets a test compare numbering and contents in one go.
QStringList Chemins(const TOptionsWrapper& APage) {
  QStringList chemins;
  for (int32_t n = 0; n < APage.NbOptions(); ++n) chemins << APage.StrIdentifiant(n);
  return chemins;
}

// Every test works with its options files in a temporary folder, a program
// named KsServeur.exe there, and a command line with a parameter (no
// question); the global records get their defaults back.
class Options : public ::testing::Test {
 protected:
  // Runs before each test. The global library and product records are not reset here: TearDown
  // does that, so each test finds them as the previous one left them after cleaning.
  void SetUp() override {
    ASSERT_TRUE(FDossier.isValid());
    // No such program is created; only its path is used, for its folder and its base name.
    Programme = FDossier.path() + "/KsServeur.exe";
    TEmplacementFichiersOptions::Definir(Programme);
    ValeursTest = ValeursTestParDefaut;
    // Both copies restart from the initialisers, so a default changed by one test does not leak
    // into another.
    TOptionsWrapperMain::Variables = TOptionsWrapperMain::Defauts = TypeVariablesMain();
    // Noon on 15 March 2024: the whole part is the day and 0.5 is half a day. The time part lets a
    // test see that only the date is displayed.
    TOptionsWrapperMain::Defauts.UneDate = EncodeDate(2024, 3, 15) + 0.5;
    TOptionsWrapperMain::Variables.UneDate = TOptionsWrapperMain::Defauts.UneDate;
  }
  // Undoes the process-wide state, including what a test that stopped early left behind. The
  // extension is removed here even though the test that installs it also removes it.
  void TearDown() override {
    D::SupprimerExtension(IPileGestionMessageSimple::IID);
    // Returns to deriving the location from the running executable, so nothing later looks into
    // the temporary folder once it is gone.
    TEmplacementFichiersOptions::Definir(std::nullopt);
    InitialiserOptionsLibrairies();
    InitialiserOptionsCommunProduits();
    InitialiserOptionsCommunProduitsFichiersInternet();
  }

  QString Dossier() const { return FDossier.path() + "/"; }

  QString Programme;
  QTemporaryDir FDossier;
  // The second argument is what allows a file to be read without a question. The confirmation test
  // replaces this line with the program name alone.
  test::TLigneDeCommandeTest FLigneDeCommande{{"KsServeur", "-Serveur"}};
};

// ---------------------------------------------------------------------------
// A page bound by hand

TEST_F(Options, UnePageLieeALaMainNumeroteSesOptionsDansLOrdreTrieEnProfondeur) {
  // Sorting happens level by level, and a subtree takes its place among the plain options of its
  // level. MesOptions therefore fills numbers 0 to 5, NotreBool is 6, NotreInt is 7, and
  // TesOptions fills 8 to 10, although NotreBool is bound first.
  TOptionsWrapperMain page;
  page.Initialiser();
  EXPECT_EQ(Chemins(page), (QStringList{"MesOptions.MaChaine", "MesOptions.MesSemaines", "MesOptions.MonEnum",
                                        "MesOptions.UnCardinal", "MesOptions.UnExtended", "MesOptions.UnInt64",
                                        "NotreBool", "NotreInt", "TesOptions.TonSetOfNonType",
                                        "TesOptions.TonSetOfType", "TesOptions.UneDate"}));
  QString path;
  TypeValeurProp valeur;
  EXPECT_TRUE(page.TrouverOption(7, path, valeur));
  EXPECT_EQ(path, "NotreInt");
  EXPECT_EQ(static_cast<int32_t>(valeur), -7);
  // The two numbers just outside the valid range 0 to 10. A failed search also overwrites its
  // outputs: path still held "NotreInt" before the loop and must come back empty.
  for (int32_t n : {-1, 11}) {
    EXPECT_FALSE(page.TrouverOption(n, path, valeur));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(valeur.TypeProp, tvInteger);
    EXPECT_EQ(page.StrIdentifiant(n), "");
  }
  // Initialiser again starts from empty trees (no duplicate).
  page.Initialiser();
  EXPECT_EQ(page.NbOptions(), 11);
}

TEST_F(Options, ChaqueOptionSAfficheSelonSonGenre) {
  TOptionsWrapperMain::Variables.TonSetOfType = {};  // an empty set
  TOptionsWrapperMain page;
  page.Initialiser();
  // Expected texts for each kind. Numbered sets write neighbours as a range, even just two of
  // them: 9 and 10 give 9..10. The decimal separator is a comma, and the date appears without its
  // half day.
  const struct {
    const char* Path;
    const char* Type;
    const char* Valeur;
    const char* Description;
  } cas[] = {
      {"MesOptions.MaChaine", "STRING", "été", "chaine pour test"},
      {"MesOptions.MesSemaines", "Set", "[1..3,5]", "des semaines"},
      {"MesOptions.MonEnum", "TypeTestCouleur", "tcVert", "enum pour test"},
      {"MesOptions.UnCardinal", "Cardinal", "4000000000", "un cardinal"},
      {"MesOptions.UnExtended", "Extended", "2,5", "un Extended"},
      {"MesOptions.UnInt64", "Int64", "-5000000000", "un Int64"},
      {"NotreBool", "Boolean", "TRUE", "ce que fait ce booleen"},
      {"NotreInt", "Integer", "-7", "une valeur entière"},
      {"TesOptions.TonSetOfNonType", "Set", "[0,9..10,31]", "set of non typé"},
      {"TesOptions.TonSetOfType", "TypeTestCouleur", "[]", "set of typé"},
      {"TesOptions.UneDate", "TDateTime", "15/03/2024", "une date"},
  };
  for (const auto& c : cas) {
    const int32_t n = Numero(page, c.Path);
    ASSERT_GE(n, 0) << c.Path;
    EXPECT_EQ(page.StrType(n), c.Type) << c.Path;
    EXPECT_EQ(page.StrValeur(n), QString::fromUtf8(c.Valeur)) << c.Path;
    EXPECT_EQ(page.StrDescription(n), QString::fromUtf8(c.Description)) << c.Path;
    // The typed set was emptied before the page was initialised and so differs from its default;
    // the second condition exempts it.
    EXPECT_TRUE(page.EstValeurParDefaut(n) || QByteArray(c.Path) == "TesOptions.TonSetOfType") << c.Path;
  }
  // The names of a typed set; an enumeration value beyond its names.
  TOptionsWrapperMain::Variables.TonSetOfType = {TypeTestCouleur::tcRouge, TypeTestCouleur::tcBleu};
  // Writes the underlying byte directly to obtain a value that no enumerator has. The page then
  // falls back to showing the number.
  reinterpret_cast<uint8_t&>(TOptionsWrapperMain::Variables.MonEnum) = 7;
  TOptionsWrapperMain::Variables.NotreBool = false;
  // The page works on copies, so changes made to the variables show only after it is initialised
  // again.
  page.Initialiser();
  EXPECT_EQ(page.StrValeur(Numero(page, "TesOptions.TonSetOfType")), "[tcRouge, tcBleu]");
  EXPECT_EQ(page.StrValeur(Numero(page, "MesOptions.MonEnum")), "7");
  EXPECT_EQ(page.StrValeur(Numero(page, "NotreBool")), "FALSE");
  // An Extended beyond the range of a Double is shown as it is.
  TOptionsWrapperMain::Variables.UnExtended = 1.5E4000L;
  // 1.5E4000 is far above the largest Double, about 1.8E308, so any passage through a Double would
  // lose it.
  page.Initialiser();
  EXPECT_EQ(page.StrValeur(Numero(page, "MesOptions.UnExtended")), "1,5E4000");
  EXPECT_FALSE(page.EstValeurParDefaut(Numero(page, "NotreBool")));
  // The path is given in lower case on purpose: this lookup ignores case, unlike the helper
  // Numero.
  const TAutreInfo* info = page.AutreInfo("mesoptions.monenum");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->ListeEnum.Items(), (QStringList{"tcRouge", "tcVert", "tcBleu"}));
  EXPECT_EQ(info->MinEnum, 0);
}

TEST_F(Options, ValiderDonneAuxVariablesLesValeursDeLaPage) {
  TOptionsWrapperMain page;
  page.Initialiser();
  // The same service answers both edits below, which is why NotreInt and MonEnum each hold 42
  // after Valider.
  Ptr<TSaisieEnregistreuse> saisie = Nouveau<TSaisieEnregistreuse>(true, TypeValeurProp(int32_t(42)));
  // The page is given a plain pointer, while the Ptr held by the test keeps the service alive and
  // its records readable.
  page.SetOptionSaisiesDiverses(saisie.get());
  // A Boolean is inverted without asking.
  EXPECT_TRUE(page.EditerOptionNumero(Numero(page, "NotreBool"), nullptr));
  // An empty list of titles proves that the service was not consulted for the Boolean.
  EXPECT_TRUE(saisie->Titres.isEmpty());
  // Any other value goes to the value-entry service.
  EXPECT_TRUE(page.EditerOptionNumero(Numero(page, "NotreInt"), nullptr));
  // The title is built from the full path and the type name, the same text that StrType returns.
  EXPECT_EQ(saisie->Titres, QStringList{"Modification de NotreInt (Integer)"});
  EXPECT_TRUE(page.EditerOptionNumero(Numero(page, "MesOptions.MonEnum"), nullptr));
  EXPECT_EQ(saisie->Titres.last(), "Modification de MesOptions.MonEnum (TypeTestCouleur)");
  EXPECT_EQ(saisie->Noms, (QStringList{"tcRouge", "tcVert", "tcBleu"}));
  EXPECT_EQ(saisie->MinEnum, 0);
  // Nothing changes in the variables before Valider.
  EXPECT_TRUE(TOptionsWrapperMain::Variables.NotreBool);
  // Still -7 although the entry of 42 was accepted: until Valider runs, the new value exists only
  // in the page.
  EXPECT_EQ(TOptionsWrapperMain::Variables.NotreInt, -7);
  page.Valider();
  EXPECT_FALSE(TOptionsWrapperMain::Variables.NotreBool);
  EXPECT_EQ(TOptionsWrapperMain::Variables.NotreInt, 42);
  EXPECT_EQ(int(TOptionsWrapperMain::Variables.MonEnum), 42);

  // The default comes back.
  const int32_t n = Numero(page, "NotreInt");
  // The number stays usable for the rest of the test because no option is added to or removed from
  // the page.
  EXPECT_FALSE(page.EstValeurParDefaut(n));
  EXPECT_TRUE(page.AffecterValeurParDefautAOptionNumero(n));
  EXPECT_TRUE(page.EstValeurParDefaut(n));
  EXPECT_EQ(page.StrValeur(n), "-7");

  // A refused entry keeps the value; without a service nothing is edited.
  Ptr<TSaisieEnregistreuse> refus = Nouveau<TSaisieEnregistreuse>(false, TypeValeurProp(int32_t(1)));
  page.SetOptionSaisiesDiverses(refus.get());
  // The result is true even when the entry is refused, and also when there is no service, so it
  // does not tell the caller that the value changed. Only the value itself shows that.
  EXPECT_TRUE(page.EditerOptionNumero(n, nullptr));
  EXPECT_EQ(page.StrValeur(n), "-7");
  page.SetOptionSaisiesDiverses(nullptr);
  EXPECT_TRUE(page.EditerOptionNumero(n, nullptr));
  EXPECT_EQ(page.StrValeur(n), "-7");
}

// ---------------------------------------------------------------------------
// Record pages

TEST_F(Options, UnePageDeRecordListeSesOptionsEtNeLiePasLesTypesQuElleIgnore) {
  // The listing is ready before Initialiser, in declaration order; the numbered options exist only
  // after it, in sorted order.
  TOptionsWrapperRecordTest page;
  EXPECT_EQ(page.NomOptions(), "Options Test");
  QStringList listees;
  for (const TypeInfoOpt& opt : page.Opts()) listees << opt.Name;
  EXPECT_EQ(listees,
            (QStringList{"actif", "grand", "couleurs", "couleur", "quand", "precis", "taille", "groupe.niveau", "petit"}));
  // The offset of a nested field counts from the start of the outer record: the position of the
  // group plus the position of the field within it. A single base pointer is then enough to reach
  // it.
  EXPECT_EQ(page.Opts()[7].Offset, int32_t(offsetof(TypeTestRecord, groupe) + offsetof(TypeTestGroupe, niveau)));
  // Elements 0 to 2 need three bits, so the set occupies one byte.
  EXPECT_EQ(page.Opts()[2].Taille, 1);

  page.Initialiser();
  // The Int64 and the 16-bit integer are listed but not bound.
  EXPECT_EQ(Chemins(page),
            (QStringList{"actif", "couleur", "couleurs", "groupe.niveau", "precis", "quand", "taille"}));
  EXPECT_EQ(page.StrType(Numero(page, "couleurs")), "TypeTestCouleur");
  EXPECT_EQ(page.StrValeur(Numero(page, "couleurs")), "[tcVert]");
  EXPECT_EQ(page.StrValeur(Numero(page, "couleur")), "tcBleu");
  EXPECT_EQ(page.StrType(Numero(page, "quand")), "TDateTime");
  EXPECT_EQ(page.StrType(Numero(page, "precis")), "Extended");
  EXPECT_EQ(page.StrType(Numero(page, "taille")), "Cardinal");

  // A Boolean is inverted without a service, so this page can be edited although none was set.
  page.EditerOptionNumero(Numero(page, "actif"), nullptr);
  page.Valider();
  EXPECT_FALSE(ValeursTest.actif);
  // An option that is listed but not bound passes through Initialiser and Valider without being
  // touched.
  EXPECT_EQ(ValeursTest.grand, 5);
}

// One expected line of a page, with the default written as the page displays it: FALSE or 443 as
// text, not as a value.
struct CasOption {
  QString Path;
  QString Type;
  QString Defaut;
  QString Description;
};

// Checks that APage lists exactly ACas, in declaration order, each with its
// type, default and description, and that the page shows the defaults.
void VerifierOptions(TOptionsWrapperRTTIBase& APage, const QString& ANom, const std::vector<CasOption>& ACas) {
  EXPECT_EQ(APage.NomOptions(), ANom);
  // The sizes must match before the loop indexes Opts() with positions from ACas. A failed ASSERT
  // leaves only this helper, not the test that called it.
  ASSERT_EQ(APage.Opts().size(), ACas.size()) << ANom.toStdString();
  APage.Initialiser();
  // Requires as many bound options as declared ones, so a page checked here cannot declare a kind
  // of field that is listed but not bound.
  EXPECT_EQ(APage.NbOptions(), int32_t(ACas.size()));
  for (std::size_t i = 0; i < ACas.size(); ++i) {
    const CasOption& c = ACas[i];
    EXPECT_EQ(APage.Opts()[i].Name, c.Path);
    // The index i follows declaration order and n follows sorted order, so the option has to be
    // found by its path.
    const int32_t n = Numero(APage, c.Path);
    ASSERT_GE(n, 0) << c.Path.toStdString();
    EXPECT_EQ(APage.StrType(n), c.Type) << c.Path.toStdString();
    EXPECT_EQ(APage.StrValeur(n), c.Defaut) << c.Path.toStdString();
    EXPECT_EQ(APage.StrDescription(n), c.Description) << c.Path.toStdString();
    EXPECT_TRUE(APage.EstValeurParDefaut(n)) << c.Path.toStdString();
  }
}

// Compares the page with the global library record. The table repeats the declaration order, so
// moving an option in the record's description means moving it here too. An enumeration shows its
// type name and the name of its value.
TEST_F(Options, LaPageDesOptionsLibrairies) {
  TOptionsWrapperLibrairies page;
  VerifierOptions(
      page, "Options Librairies",
      {
          {"debug", "Boolean", "FALSE", "active le mode de debug (accès aux menus + infos détaillées)"},
          {"trace.actif", "Boolean", "FALSE", "activation des traces"},
          {"xi.debugxi", "Boolean", "FALSE", "debug des xi"},
          {"xi.decalagenumeros", "Boolean", "FALSE",
           "décalage numéros articles des xi (désactivez pour cacher les bugs)"},
          {"xi.verifximodifie", "Boolean", "FALSE", "vérification de non validation"},
          {"xi.verifindexes", "Boolean", "FALSE", "vérification des indexes"},
          {"xi.IgnoreCheckCurrent", "Boolean", "TRUE", "ignore interdiction usage article \"courant\""},
          {"assertions.asm_int_3", "TypeOptionAssert", "cAssertStd", "Point d'arrêt automatique sur assertion fausse"},
          {"netbase.affichageTrace", "Boolean", "FALSE", "Affichage du compte rendu de la lecture et écriture"},
          {"netbase.verificationpostlecture", "Boolean", "FALSE", "Déclenche une vérification postlecture"},
          {"netbase.boitechecktransactionclient", "Boolean", "FALSE",
           "Boite si création transaction pas en simulation côté client"},
          {"netbase.NouvelleBaseCommeExemple", "Boolean", "FALSE", "Nouvelle base considérée comme base exemple"},
          {"database.coutVerificateurs", "Boolean", "FALSE",
           "trace la durée des vérificateurs les plus coûteux dans le journal des outils de développement"},
          {"resultatbase.tracer", "Boolean", "FALSE",
           "trace chaque déclenchement d'un résultat de base dans le journal des outils de développement"},
          {"resultatbase.tracerpileappel", "Boolean", "FALSE",
           "trace la pile d'appels après chaque déclenchement d'un résultat de base dans le journal des outils de "
           "développement"},
          {"resultatbase.profondeurpileappels", "Integer", "-1",
           "Profondeur pile d'appels (-1 pour tracer la pile complète)"},
          {"serveurhttp.TracesThreadEcoute", "Boolean", "FALSE",
           "Active les traces du thread d'écoute du TServeurHttp"},
          {"serveurhttp.ActiverKeepAlive", "Boolean", "TRUE", "Activer le keep-alive"},
          {"reseau.TaillePaquetsFlux", "Cardinal", "64", "Taille des \"paquets\" lors de l'envoi de flux (en Ko)"},
          {"reseau.TraceChargementBase", "Cardinal", "0", "Trace des temps de transfert de flux"},
          {"reseau.TraceEvenementsCommunication", "Boolean", "FALSE", "Trace des évènements reseau"},
          {"GestionTransfertFlux.CalculEmpreinteFluxComplet", "Boolean", "FALSE",
           "Calcule une empreinte du flux complet côté serveur"},
          {"GestionTransfertFlux.TraceCalculFluxMinimal", "Boolean", "FALSE",
           "Activation trace de la fabrication du flux minimum"},
          {"GuiQuarn.DelaiEditabiliteDoubleClicMultilignes", "Cardinal", "160",
           "Pour que l'édition de cellule fonctionne avec élément multilignes"},
          {"LancementADistance.PauseAvantLancementCopieLocale", "Boolean", "FALSE",
           "Debug du lancement à distance (pour afficher une pause avant le lancement de la copie locale)"},
          {"LancementADistance.Simuler", "Boolean", "FALSE",
           "Test du lancement à distance (pour simuler un lancement à distance)"},
      });
}

TEST_F(Options, LaPageDesOptionsCommunProduits) {
  TOptionsWrapperCommunProduits page;
  // Addresses are compared with the default record instead of being copied into the table, so
  // changing one does not break the table; the loop after it checks that the test addresses use
  // https.
  const TypeOptionsCommunProduits& d = OptionsCommunProduitsParDefaut;
  VerifierOptions(
      page, "Options CommunProduits",
      {
          {"debug", "Boolean", "FALSE", "active le mode de debug"},
          {"autoriserlancementserveursansservicent", "Boolean", "FALSE",
           "autoriser lancement serveur sans interface graphique hors service windows"},
          {"autoriser_mdpSPR_vide", "Boolean", "FALSE", "autorise un mot de passe vide pour SPR"},
          {"tracetacheauto.compactagebase", "Boolean", "FALSE", "active les traces de la tache de compactage"},
          {"tracetacheauto.niveauarchivagebase", "Integer", "1",
           "Niveau des traces de la tache d'archivage (1 = normal, 2 = détaillé"},
          {"tracetacheauto.niveausauvegardebase", "Integer", "1",
           "Niveau des traces de la tache de sauvegarde (1 = normal, 2 = détaillé"},
          {"autoriser_motdepasseadminvide", "Boolean", "FALSE",
           "supprime le contrôle sur la taille du mot de passe administrateur"},
          {"demandeexportsts.urltestactive", "Boolean", "FALSE",
           "activation url de test de demande d'export ZOL vers STS"},
          {"demandeexportsts.urltest", "STRING", d.demandeexportsts.urltest,
           "url de test de demande d'export ZOL vers STS"},
          {"demandeexportent.urltestactive", "Boolean", "FALSE",
           "activation url de test de demande d'export ZOL vers les ENT"},
          {"demandeexportent.urltest", "STRING", d.demandeexportent.urltest,
           "url de test de demande d'export ZOL vers les ENT"},
          {"infosdynserviceweb.urltestactive", "Boolean", "FALSE",
           "activation url de test du service web des infos dynamiques"},
          {"infosdynserviceweb.urltest", "STRING", d.infosdynserviceweb.urltest,
           "url de test du service web des infos dynamiques"},
          {"infosdynserviceweb.url", "STRING", "", "url du service web des infos dynamiques"},
          {"infosdynserviceweb.MagicKey", "STRING", "", "clé d'accès au service web des infos dynamiques"},
          {"EspaceClientTest.urlactive", "Boolean", "FALSE", "activation url de test de l'espace client"},
          {"EspaceClientTest.url", "STRING", d.EspaceClientTest.url, "url de test de l'espace client"},
          {"RapportErreurTest.urlactive", "Boolean", "FALSE", "activation url de test du rapport d'erreur"},
          {"RapportErreurTest.url", "STRING", d.RapportErreurTest.url, "url de test du rapport d'erreur"},
          {"SMS.Envoyer", "Boolean", "TRUE", "Désactiver cette option pour tests"},
          {"SMS.TracerEnvoi", "Boolean", "FALSE", "Tracer la requête émise"},
          {"SMS.TracerReponse", "Boolean", "FALSE", "Tracer la réponse"},
          {"SMS.ModeTest", "Boolean", "FALSE", "Utiliser le serveur sms de test"},
          {"SMS.NomServeurTest", "STRING", d.SMS.NomServeurTest, "Nom du Serveur SMS de test"},
          {"SMS.PortServeurTest", "Integer", "443", "Port du Serveur SMS de test"},
          {"SMS.VersionGestionnaireSMS", "Integer", "0", "Numero de version du gestionnaire de SMS (0 = par défaut)"},
          {"SMS.NbSMSEnvoyesParPaquet", "Integer", "100",
           "Taille des paquets (en nombre de SMS) pour l'envoi des SMS"},
          {"SMS.NbSMSIDEnvoyesParPaquet", "Integer", "50",
           "Taille des paquets (en nombre de SMSID) pour la mise à jour des SMS"},
          {"SMS.NomServeur", "STRING", "", "Nom du Serveur SMS"},
          {"SMS.PortServeur", "Integer", "443", "Port du Serveur SMS"},
          {"SMS.AutoriteServeurTest", "STRING", "",
           "Fichier PEM des autorités de certification du Serveur SMS de test"},
          {"SMS.PageEtats", "STRING", "", "Page des états du Serveur SMS"},
          {"SMS.PageFacture", "STRING", "", "Page des factures du Serveur SMS"},
          {"VerifRegistreMenuQuarn", "Boolean", "TRUE",
           "Spécifie s'il faut vérifier dans le registre Windows qu'on peut afficher le menu quarn"},
          {"NotifiantReseau.Seuil", "Integer", "20", "Seuil de déclenchement d'envoi des notifications"},
          {"NotifiantReseau.NbNotifications", "Integer", "10", "Nombre de notifications simultanné"},
          {"serveurhttp.TracesThreadEcoute", "Boolean", "FALSE", ""},
          {"serveurhttp.SddlListeReservationsUrl", "Boolean", "FALSE",
           "Affiche le contenu SDDL dans la liste des réservations d'URL"},
          {"sauvegardeserveur.changementinterdit", "Boolean", "FALSE",
           "Les paramètres de sauvegarde et d'archivage écrits sont tels qu'ils ont été lus"},
          {"sauvegardeserveur.enminutes", "Boolean", "FALSE", "fréquence sauvegarde en minutes"},
          {"ActiverMaileva", "Boolean", "FALSE", "Active ou non les fonctionnalités Maileva"},
          {"UrlExportAutoHebergement", "STRING", "",
           "Url de test d'esport automatique vers VELMARA hébergé (vide pour utiliser celle de prod)"},
          {"BackupAutoActif", "Boolean", "TRUE",
           "Permet de désactiver le backup auto (celui qui va à côté de la base)"},
      });
  // The test addresses are addresses.
  for (const QString& adresse : {d.demandeexportsts.urltest, d.demandeexportent.urltest, d.infosdynserviceweb.urltest,
                                 d.EspaceClientTest.url, d.RapportErreurTest.url})
    EXPECT_TRUE(adresse.startsWith("https://")) << adresse.toStdString();
  // The gateways are configuration: none by default.
  EXPECT_TRUE(d.SMS.NomServeurTest.isEmpty());
  EXPECT_TRUE(d.SMS.NomServeur.isEmpty());
}

// Options in the nested Offuscateur group are listed after the plain ones, in declaration order,
// each under its dotted path.
TEST_F(Options, LaPageDesOptionsFichiersInternet) {
  TOptionsWrapperCommunProduitsFichiersInternet page;
  VerifierOptions(
      page, "Options CommunProduits Fichiers Internet",
      {
          {"ActiverRegroupementJS", "Boolean", "TRUE", "Activer le regroupement des fichiers internet"},
          {"ActiverRegroupementCss", "Boolean", "TRUE", "Activer le regroupement des fichiers css"},
          {"ActiverLectureRessource", "Boolean", "TRUE",
           "Activer la lecture des fichiers internet dans un fichier ressource"},
          {"InclureFichiersDebug", "Boolean", "FALSE", "Inclure les fichiers de debug"},
          {"ActiverStrictMode", "Boolean", "FALSE", "Activer Strict mode (js)"},
          {"Offuscateur.ActiverOffuscateurJs", "Boolean", "FALSE", "Activer offuscateur Javascript"},
          {"Offuscateur.ActiverOffuscateurCss", "Boolean", "FALSE", "Activer offuscateur Css"},
          {"Offuscateur.ActiverTrace", "Boolean", "FALSE", "Activer trace offuscateur"},
          {"Offuscateur.SupprimerCommentaires", "Boolean", "FALSE", "Supprimer les commentaires"},
          {"Offuscateur.SupprimerCaracteresInutile", "Boolean", "FALSE",
           "Supprimer les caracteres inutiles (fichiers Js)"},
          {"Offuscateur.SupprimerAssert", "Boolean", "FALSE", "Supprimer les assert (fichiers Js)"},
          {"Offuscateur.SupprimerZonesDebug", "Boolean", "FALSE", "Supprimer les zones DEBUG \"/*[IF DEBUG]*/\""},
          {"Offuscateur.MaxCaracteresLigne", "Integer", "0",
           "Nombre Max de caracteres par ligne (0 : pas de contrôle)"},
      });
}

// ---------------------------------------------------------------------------
// The saved file

TEST_F(Options, LeFichierEstNommeDApresLaPageEtLeProgramme) {
  // The name joins the page name, the program's base name and the suffix _POD.xml, in the
  // program's folder. KsServeur.exe loses its extension, and pages with different names get
  // separate files.
  EXPECT_EQ(TOptionsWrapperLibrairies().FichierSauvegarde(), Dossier() + "Options Librairies_KsServeur_POD.xml");
  EXPECT_EQ(TOptionsWrapperCommunProduitsFichiersInternet().FichierSauvegarde(),
            Dossier() + "Options CommunProduits Fichiers Internet_KsServeur_POD.xml");
  TEmplacementFichiersOptions::Definir(std::nullopt);
  // Without a defined location the running test program takes its place. completeBaseName drops
  // only the last suffix, so a program called a.b.exe gives a.b.
  const QFileInfo programme(QCoreApplication::applicationFilePath());
  EXPECT_EQ(TOptionsWrapperLibrairies().FichierSauvegarde(),
            RepertoireExecutable() + "Options Librairies_" + programme.completeBaseName() + "_POD.xml");
}

TEST_F(Options, UnFichierSauveEstAppliqueAuxVariablesAuDemarrage) {
  TOptionsWrapperLibrairies page;
  // The record is changed before Initialiser because ToFile writes what the page holds, not what
  // the record holds.
  OptionsLibrairies.debug = true;
  OptionsLibrairies.xi.verifindexes = true;
  OptionsLibrairies.reseau.TaillePaquetsFlux = 128;
  OptionsLibrairies.assertions.asm_int_3 = TypeOptionAssert::cAssertDialogue;
  page.Initialiser();
  page.ToFile();
  // An enumeration is stored as its number, here 2 for cAssertDialogue, so renumbering its values
  // would change the meaning of files already saved. A true Boolean is stored as -1.
  const QByteArray contenu = test::LireFichier(page.FichierSauvegarde());
  EXPECT_TRUE(contenu.startsWith("<?xml")) << contenu.constData();
  // One element per line, indented.
  EXPECT_TRUE(contenu.contains("<Options>\n  <Proprietes nom=\"assertions\">\n    <Integer nom=\"asm_int_3\" "
                               "val=\"2\"/>\n  </Proprietes>"))
      << contenu.constData();
  EXPECT_TRUE(contenu.contains("<Boolean nom=\"debug\" val=\"-1\"/>"));

  InitialiserOptionsLibrairies();
  // The record was reset just before, so the values found afterwards can only come from the file.
  // The load is made through the class, with no page in the test's hands.
  TOptionsWrapperLibrairies::Class().ChargerDepuisFichier();
  EXPECT_TRUE(OptionsLibrairies.debug);
  EXPECT_TRUE(OptionsLibrairies.xi.verifindexes);
  EXPECT_EQ(OptionsLibrairies.reseau.TaillePaquetsFlux, 128u);
  EXPECT_EQ(OptionsLibrairies.assertions.asm_int_3, TypeOptionAssert::cAssertDialogue);
  // An option left at its default must come back as TRUE too, not as an empty value.
  EXPECT_TRUE(OptionsLibrairies.xi.IgnoreCheckCurrent);
  // A file that was applied stays in place and will be applied again at the next load; only a
  // refused one is deleted.
  EXPECT_TRUE(TFile::Exists(page.FichierSauvegarde()));

  page.DeleteFile();
  EXPECT_FALSE(TFile::Exists(page.FichierSauvegarde()));
  // No file: nothing changes.
  InitialiserOptionsLibrairies();
  TOptionsWrapperLibrairies::Class().ChargerDepuisFichier();
  EXPECT_FALSE(OptionsLibrairies.debug);
}

TEST_F(Options, UnFichierRendChaqueGenreDeValeurAuxVariables) {
  // A reference to the static variables, so each assignment below changes what the page will read.
  // Each kind gets a value different from its initial one, otherwise a value lost on the way would
  // go unnoticed.
  TypeVariablesMain& v = TOptionsWrapperMain::Variables;
  v.NotreBool = false;
  v.NotreInt = 99;
  v.MaChaine = QStringLiteral("  deux\nlignes  ");
  // Spaces at both ends and a line break are what an XML reader is most likely to alter.
  v.MonEnum = TypeTestCouleur::tcBleu;
  // Sets bit 7 of byte 6, element 55, the last one the array can hold. It would be lost if fewer
  // than seven bytes were saved.
  v.MesSemaines[6] = 0x80;
  v.UnCardinal = 1;
  // 2 to the power 40, 1099511627776, which does not fit in 32 bits.
  v.UnInt64 = int64_t(1) << 40;
  v.UnExtended = 1.5E4000L;
  v.TonSetOfType = {TypeTestCouleur::tcVert};
  // Clears element 0 and leaves 9, 10 and 31, so the file also has to carry a set whose first byte
  // is empty.
  v.TonSetOfNonType[0] = 0;
  v.UneDate = TDateTime(1.25);
  TOptionsWrapperMain page;
  page.Initialiser();
  page.ToFile();
  // A copy, not a reference: v is reset on the next line and then filled by the load, so the
  // expected values must be kept apart.
  const TypeVariablesMain ecrites = v;
  v = TypeVariablesMain();
  TOptionsWrapperMain::Class().ChargerDepuisFichier();
  EXPECT_TRUE(TFile::Exists(page.FichierSauvegarde()));
  EXPECT_EQ(v.NotreBool, ecrites.NotreBool);
  EXPECT_EQ(v.NotreInt, ecrites.NotreInt);
  // The line break comes back as carriage return and line feed; the spaces stay.
  EXPECT_EQ(v.MaChaine, "  deux\r\nlignes  ");
  EXPECT_EQ(v.MonEnum, ecrites.MonEnum);
  EXPECT_TRUE(std::equal(std::begin(v.MesSemaines), std::end(v.MesSemaines), std::begin(ecrites.MesSemaines)));
  EXPECT_EQ(v.UnCardinal, ecrites.UnCardinal);
  EXPECT_EQ(v.UnInt64, ecrites.UnInt64);
  // An exact comparison: the saved text must carry enough digits to give back the same Extended.
  EXPECT_EQ(v.UnExtended, ecrites.UnExtended);
  EXPECT_EQ(v.TonSetOfType, ecrites.TonSetOfType);
  EXPECT_TRUE(
      std::equal(std::begin(v.TonSetOfNonType), std::end(v.TonSetOfNonType), std::begin(ecrites.TonSetOfNonType)));
  // Exact equality is sound here because 1.25 has an exact binary form.
  EXPECT_EQ(v.UneDate.Valeur, ecrites.UneDate.Valeur);
}

TEST_F(Options, UnFichierNePermetPasDeMotsDePasseVides) {
  // The record is filled with both password options on, together with two ordinary options that
  // act as witnesses that the file was really applied.
  TOptionsWrapperCommunProduits page;
  OptionsCommunProduits.debug = true;
  OptionsCommunProduits.autoriser_mdpSPR_vide = true;
  OptionsCommunProduits.autoriser_motdepasseadminvide = true;
  OptionsCommunProduits.SMS.NomServeurTest = QStringLiteral("sms.exemple");
  page.Initialiser();
  page.ToFile();
  // Shows that the saved file does contain the option as true. The false value found after the
  // load therefore comes from the reading, not from the saving.
  EXPECT_TRUE(test::LireFichier(page.FichierSauvegarde()).contains("autoriser_mdpSPR_vide\" val=\"-1\""));

  InitialiserOptionsCommunProduits();
  TOptionsWrapperCommunProduits::Class().ChargerDepuisFichier();
  // These two come from the same file, so the password options stay false in a load that otherwise
  // succeeded.
  EXPECT_TRUE(OptionsCommunProduits.debug);
  EXPECT_EQ(OptionsCommunProduits.SMS.NomServeurTest, "sms.exemple");
  EXPECT_FALSE(OptionsCommunProduits.autoriser_mdpSPR_vide);
  EXPECT_FALSE(OptionsCommunProduits.autoriser_motdepasseadminvide);
}

TEST_F(Options, UnFichierIllisibleOuInapplicableEstSupprimeEtLesVariablesGardentLeursValeurs) {
  // A temporary page is enough, since only the file name is needed.
  const QString fichier = TOptionsWrapperLibrairies().FichierSauvegarde();
  const QByteArray debut = "<?xml version=\"1.0\"?>\n<Options>";
  // In the first two files a valid debug value precedes the faulty part. If values were applied as
  // they are read, debug would already be true by the time the fault is met.
  const QByteArray fichiers[] = {
      // An element that is no value kind, after a value that would apply.
      debut + "<Boolean nom=\"debug\" val=\"-1\"/><Inconnu nom=\"x\"/></Options>",
      // A value of the wrong kind, after one that applies.
      debut + "<Boolean nom=\"debug\" val=\"-1\"/><Proprietes nom=\"trace\"><Integer nom=\"actif\" val=\"1\"/>"
              "</Proprietes></Options>",
      // Not XML.
      "<Options><Boolean",
  };
  for (const QByteArray& contenu : fichiers) {
    // Written again on each turn because the previous refusal deleted the file.
    test::EcrireFichier(fichier, contenu);
    // Set to a value other than its default: it reveals a refusal that resets the record, while
    // debug and trace.actif reveal one that applies part of the file.
    OptionsLibrairies.xi.verifindexes = true;
    TOptionsWrapperLibrairies::Class().ChargerDepuisFichier();
    EXPECT_FALSE(TFile::Exists(fichier)) << contenu.constData();
    EXPECT_FALSE(OptionsLibrairies.debug) << contenu.constData();
    EXPECT_TRUE(OptionsLibrairies.xi.verifindexes) << contenu.constData();
    EXPECT_FALSE(OptionsLibrairies.trace.actif) << contenu.constData();
  }
}

TEST_F(Options, UneValeurLueSansLiaisonNAPasDeValeurParDefaut) {
  // Here the element kind is valid and only the name is unknown. That does not refuse the file,
  // unlike an unknown kind of element.
  test::EcrireFichier(TOptionsWrapperLibrairies().FichierSauvegarde(),
                      "<Options><Boolean nom=\"debug\" val=\"-1\"/><Integer nom=\"inconnu\" val=\"3\"/></Options>");
  TOptionsWrapperLibrairies page;
  page.FromFile();
  EXPECT_TRUE(OptionsLibrairies.debug);
  // The page holds what the file held.
  EXPECT_EQ(Chemins(page), (QStringList{"debug", "inconnu"}));
  // Number 1 is inconnu. Its description and its default would come from a binding, and it has
  // none, so the text is empty and the comparison with the default throws.
  EXPECT_EQ(page.StrDescription(1), "");
  EXPECT_THROW(page.EstValeurParDefaut(1), EExceptionProprieteInexistante);
}

TEST_F(Options, SansParametreLaLectureDemandeConfirmation) {
  // Leaves the program name alone on the command line, which is the condition for the question to
  // be asked.
  FLigneDeCommande.Definir({"KsServeur"});
  const QString fichier = TOptionsWrapperLibrairies().FichierSauvegarde();
  test::EcrireFichier(fichier, "<Options><Boolean nom=\"debug\" val=\"-1\"/></Options>");

  // Nobody to answer: not read, and the file stays.
  TOptionsWrapperLibrairies::Class().ChargerDepuisFichier();
  EXPECT_FALSE(OptionsLibrairies.debug);
  EXPECT_TRUE(TFile::Exists(fichier));

  // No comes before Yes because debug must still be false when the refusal is checked. The second
  // turn also relies on the file being there, so a refusal must not delete it.
  for (const int32_t reponse : {ResultatModalNon, ResultatModalOui}) {
    Ptr<TGestionQuestions> gestion = Nouveau<TGestionQuestions>(reponse);
    D::AjouterExtension<IPileGestionMessageSimple>(IPileGestionMessageSimple::IID,
                                                   Nouveau<TPileGestionMessageSimple>(gestion.get()).get());
    TOptionsWrapperLibrairies::Class().ChargerDepuisFichier();
    // Removed before the checks, so a failed ASSERT does not leave the message handler installed.
    D::SupprimerExtension(IPileGestionMessageSimple::IID);
    // One load asks one question. The ASSERT also protects the reads of Appels[0] that follow.
    ASSERT_EQ(gestion->Appels.size(), 1u);
    EXPECT_EQ(gestion->Appels[0].Texte,
              "Voulez-vous lire le fichier xml (TOptionsWrapperLibrairies) d'options alors que le logiciel a été "
              "compilé en mode release\r\net que le fichier xml ne contient pas forcément les options de production ?");
    EXPECT_EQ(gestion->Appels[0].Titre, "");
    EXPECT_EQ(gestion->Appels[0].Type, TypeMessageSimple::tmsErreur);
    EXPECT_EQ(gestion->Appels[0].Boutons, (TypeBoutonsMessage{TypeBoutonMessage::bmOui, TypeBoutonMessage::bmNon}));
    // Covers both turns: the value from the file is applied only when the answer was Yes.
    EXPECT_EQ(OptionsLibrairies.debug, reponse == ResultatModalOui);
  }
}

TEST_F(Options, UnEchecDeSauvegardeEstIgnore) {
  // The folder absent is not created, so the file cannot be opened for writing.
  TEmplacementFichiersOptions::Definir(Dossier() + "absent/KsServeur.exe");
  TOptionsWrapperLibrairies page;
  page.Initialiser();
  // The failure must stay inside the call: an exception escaping from it would fail the test.
  page.ToFile();
  EXPECT_FALSE(TFile::Exists(page.FichierSauvegarde()));
}

}  // namespace
}  // namespace ks
