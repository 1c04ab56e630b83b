/*
 * Checks the translation dictionary at three levels: texts read into a bare table, a dictionary
 * instance switched between modules, and the process-wide dictionary behind the resource strings.
 * The strings declared below join the test program's own list, so each name serves both for a
 * built-in text and for a lookup in the English test module. The process-wide dictionary and the
 * module attached to the program outlive a test; the tests that use them therefore declare a
 * TRetablirDictionnaire first, whose destructor runs after those of the later locals.
 */
#include "core/translation/Traduction.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/system/Fichiers.h"
#include "core/system/ModulesRessources.h"
#include "core/testing/FichiersTest.h"

namespace ks {

// Each string stands for one outcome under the English module: Entites has a translation with XML
// entities, Vide an empty element that hides the built-in text, Lignes a line break, and
// NonTraduite no entry, so its built-in text remains. The name used as key is built from both
// arguments, as in "TraductionTest_RS_Lignes".
KS_CHAINE_RESSOURCE(TraductionTest, Entites, "Poisson et frites")
KS_CHAINE_RESSOURCE(TraductionTest, Vide, "Texte intégré caché par un élément vide")
KS_CHAINE_RESSOURCE(TraductionTest, Lignes, "première\nseconde")
KS_CHAINE_RESSOURCE(TraductionTest, NonTraduite, "Texte sans traduction")

namespace {

// The module of test beside the test program (copied there by the build).
QString FichierModuleAnglais() { return RepertoireExecutable() + QStringLiteral("testdata/anglais.chaines"); }

// Puts the process-wide dictionary and the program's resource module back
// as the test found them: no module attached, the dictionary made again on
// next request.
struct TRetablirDictionnaire {
  // Being a destructor, it also runs when a failed ASSERT returns early from the test.
  ~TRetablirDictionnaire() {
    TSingletonDictionnaireTraductions::Finaliser();
    // DefinirModuleRessources answers the module attached until then, which the program no longer
    // refers to and which is released here; 0 means none was attached.
    if (const THandleModule attache = DefinirModuleRessources(HInstance(), 0)) LibererModule(attache);
  }
};

// Switches the process-wide dictionary to AFichier's texts, as a language
// change does.
void PasserAuModule(const QString& AFichier) {
  // A failed ASSERT returns from this helper only, and the calling test goes on. The ASSERT macros
  // also require the function to return void.
  const THandleModule module = ChargerModuleDonnees(AFichier);
  ASSERT_NE(module, 0u);
  IDictionnaireTraductions* dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
  ASSERT_NE(dictionnaire, nullptr);
  // Without a pending table ChangerDeLangue would change nothing, so a refusal has to be caught
  // here.
  ASSERT_TRUE(dictionnaire->PreparerChangementDeLangue(module));
  dictionnaire->ChangerDeLangue();
  // Attaching the module to the program matters beyond this switch: a dictionary made anew after
  // Finaliser takes its table from the attached module. The module stays attached until
  // TRetablirDictionnaire releases it.
  LibererModule(DefinirModuleRessources(HInstance(), module));
}

}  // namespace

TEST(Traduction, LireChainesDecodeChaqueFormeDElement) {
  struct TCas {
    const char* Document;
    const char* Cle;
    QString Attendu;
  };
  // Cle is the decoded name, hence "A&B" for an attribute written with an entity. In the line
  // break case the lone LF becomes CR LF while the existing CR LF is not doubled. In the last case
  // "a" is the same name as "A", so "second" is dropped. QString() as expected text matches any
  // empty string, since Qt compares null and empty as equal.
  const TCas cas[] = {
      {R"(<chaine cle="A">Texte</chaine>)", "A", QStringLiteral("Texte")},
      {R"(<chaine cle="A"/>)", "A", QString()},
      {R"(<chaine cle="A">x &amp; &lt;y&gt; &#233;&#x20AC; &quot;&apos;</chaine>)", "A", QStringLiteral("x & <y> é€ \"'")},
      {"<chaine cle=\"A\">un\ndeux\r\ntrois</chaine>", "A", QStringLiteral("un\r\ndeux\r\ntrois")},
      {R"(<chaine cle="A&amp;B">nom décodé</chaine>)", "A&B", QStringLiteral("nom décodé")},
      {R"(<chaine cle="A">premier</chaine><chaine cle="a">second</chaine>)", "A", QStringLiteral("premier")},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Document);
    TTableTraductions table;
    LireChaines(table, QByteArray(c.Document));
    const TTraduction* traduction = table.ChercherTraduction(QString::fromUtf8(c.Cle));
    ASSERT_NE(traduction, nullptr);
    EXPECT_EQ(traduction->FValeur, c.Attendu);
    // Names read from a document have no number until the program's strings are joined to them.
    EXPECT_EQ(traduction->FIdRessource, 0);
  }
  // An element is closed on itself only by a "/" right after the name's
  // quote: otherwise its text runs from the next ">" to the next end tag.
  TTableTraductions table;
  // After A's quote comes a space, so A's text starts after the ">" of "/>" and runs to the only
  // end tag. It is therefore the whole of B's opening tag followed by "b", and B never becomes an
  // entry: one article, not two.
  LireChaines(table, QByteArray(R"(<chaine cle="A" /><chaine cle="B">b</chaine>)"));
  EXPECT_EQ(table.NombreArticles(), 1);
}

TEST(Traduction, LireChainesSArreteAUnElementSansFinEtRefuseUneEntiteInconnue) {
  TTableTraductions table;
  // B has no end tag anywhere after it, so the reading stops there without raising. A, already
  // created, is kept, and C is not reached although its own element is complete.
  LireChaines(table, QByteArray(R"(<chaine cle="A">a</chaine><chaine cle="B">sans fin <chaine cle="C"/>)"));
  EXPECT_EQ(table.NombreArticles(), 1);
  EXPECT_EQ(table.ChercherTraduction(QStringLiteral("C")), nullptr);

  TTableTraductions refusee;
  EXPECT_THROW(LireChaines(refusee, QByteArray(R"(<chaine cle="A">&inconnue;</chaine>)")), EConvertError);
}

TEST(Traduction, RechercheParNomSansCasseEtParNumeroEtModule) {
  TTableTraductions table;
  // The modules 7, 8 and 3 of this test are only parts of keys; nothing is loaded under them. The
  // refused second creation must leave no trace, which is why number 65001 is looked up further
  // down.
  EXPECT_TRUE(table.CreerTraduction(QStringLiteral("Unite_RS_Nom"), 65000, QStringLiteral("texte"), 7));
  EXPECT_FALSE(table.CreerTraduction(QStringLiteral("UNITE_rs_nom"), 65001, QStringLiteral("autre"), 7));
  EXPECT_TRUE(table.CreerTraduction(QStringLiteral("Sans_RS_Numero"), 0, QStringLiteral("n"), 0));
  EXPECT_EQ(table.NombreArticles(), 2);
  EXPECT_EQ(table.ChercherTraduction(QStringLiteral("unite_rs_NOM"))->FValeur, QStringLiteral("texte"));
  EXPECT_EQ(table.ChercherTraduction(65000, 7)->FCle, QStringLiteral("Unite_RS_Nom"));
  EXPECT_EQ(table.ChercherTraduction(65000, 8), nullptr);
  EXPECT_EQ(table.ChercherTraduction(65001, 7), nullptr);
  EXPECT_EQ(table.ChercherTraduction(0, 0), nullptr);  // a name without number is not filed by number

  // This translation starts without a number, so the first change files it and the second has to
  // remove the key (64000, 3) before filing it under (64001, 3). The object itself stays the same,
  // which the pointer comparisons check.
  TTraduction* traduction = table.ChercherTraduction(QStringLiteral("Sans_RS_Numero"));
  table.ModifierTraduction(traduction, 64000, 3);
  EXPECT_EQ(table.ChercherTraduction(64000, 3), traduction);
  table.ModifierTraduction(traduction, 64001, 3);
  EXPECT_EQ(table.ChercherTraduction(64000, 3), nullptr);
  EXPECT_EQ(table.ChercherTraduction(64001, 3), traduction);
}

TEST(Traduction, TextesDuProgrammeJointsAuxTraductions) {
  TTableTraductions table;
  LireChaines(table, QByteArray(R"(<chaine cle="u_rs_traduite">translated</chaine><chaine cle="U_RS_Videe"/>)"));
  const TypeChaineDrc drc[] = {{QStringLiteral("U_RS_Traduite"), 65535, QStringLiteral("traduite")},
                               {QStringLiteral("U_RS_Videe"), 65534, QStringLiteral("intégré")},
                               {QStringLiteral("U_RS_Seule"), 65533, QStringLiteral("seule")},
                               {QStringLiteral("U_RS_SansTexte"), 65532, QString()}};
  // One entry for each way of joining: a translated name found despite its case, a name translated
  // by an empty text, a name the module lacks, and a name lacking there whose built-in text is
  // empty too. The last is not created, so the table ends with 3 articles: two from the document
  // and U_RS_Seule.
  AjouterTextesDrc(table, drc, 1);
  EXPECT_EQ(table.ChercherTraduction(65535, 1)->FValeur, QStringLiteral("translated"));
  EXPECT_EQ(table.ChercherTraduction(65534, 1)->FValeur, QString());  // the empty element hides the built-in text
  EXPECT_EQ(table.ChercherTraduction(65533, 1)->FValeur, QStringLiteral("seule"));
  EXPECT_EQ(table.ChercherTraduction(QStringLiteral("U_RS_SansTexte")), nullptr);
  EXPECT_EQ(table.NombreArticles(), 3);

  // A name given a number twice (its case aside) is refused with its name.
  const TypeChaineDrc doublon[] = {{QStringLiteral("u_rs_seule"), 65000, QStringLiteral("encore")}};
  // U_RS_Seule already holds number 65533 from the first call, so a second number for it raises.
  // The message carries the name as the refused entry spells it. FAIL returns from the test
  // instead of throwing, so the handler below does not catch it.
  try {
    AjouterTextesDrc(table, doublon, 1);
    FAIL() << "duplicate accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Chaîne de ressource dupliquée u_rs_seule"));
  }
}

TEST(Traduction, LesChainesDuProgrammeSontNumeroteesParNom) {
  const std::vector<TypeChaineDrc> drc = DrcDuProgramme();
  // This file alone declares four strings. Stopping here also keeps front() from being called on
  // an empty list.
  ASSERT_GE(drc.size(), 4u);
  EXPECT_EQ(drc.front().Numero, cNumeroPremiereChaineRessource);
  for (size_t i = 1; i < drc.size(); ++i) {
    // Strictly less, because two names equal but for case would meet in AjouterTextesDrc, which
    // raises on the second and so prevents any dictionary from being made.
    EXPECT_LT(drc[i - 1].Nom.compare(drc[i].Nom, Qt::CaseInsensitive), 0) << "names equal but for case: "
                                                                            << drc[i].Nom.toStdString();
    EXPECT_EQ(drc[i].Numero, drc[i - 1].Numero - 1);
  }
  const auto lignes = std::find_if(drc.begin(), drc.end(), [](const TypeChaineDrc& C) {
    return C.Nom == QStringLiteral("TraductionTest_RS_Lignes");
  });
  ASSERT_NE(lignes, drc.end());
  EXPECT_EQ(lignes->Texte, QStringLiteral("première\nseconde"));  // built-in texts are kept as written
}

TEST(Traduction, ChangementDeLanguePrepareePuisAppliquee) {
  TRetablirDictionnaire retablir;
  // A dictionary of its own, apart from the process-wide one, which starts on the program's own
  // module and so shows the built-in texts.
  auto dictionnaire = Nouveau<TDictionnaireTraductions>(ChargerTableTraductions(HInstance()), HInstance());
  const QString cle = TraductionTest_RS_Entites.CleChaine();
  EXPECT_EQ(dictionnaire->GetTraduction(cle), QStringLiteral("Poisson et frites"));
  EXPECT_FALSE(dictionnaire->ModuleRessourcesValide());

  const THandleModule module = ChargerModuleDonnees(FichierModuleAnglais());
  ASSERT_NE(module, 0u);
  ASSERT_TRUE(dictionnaire->PreparerChangementDeLangue(module));
  EXPECT_EQ(dictionnaire->GetTraduction(cle), QStringLiteral("Poisson et frites"));  // prepared, not applied
  dictionnaire->ChangerDeLangue();
  EXPECT_EQ(dictionnaire->Module(), module);
  EXPECT_EQ(dictionnaire->GetTraduction(cle), QStringLiteral("Fish & chips <é> \"ok\""));
  // The key in upper case shows that lookup ignores case, and the module's line break comes out as
  // CR LF, unlike the built-in text's.
  EXPECT_EQ(dictionnaire->GetTraduction(TraductionTest_RS_Lignes.CleChaine().toUpper()), QStringLiteral("first\r\nsecond"));
  EXPECT_EQ(dictionnaire->GetTraduction(TraductionTest_RS_NonTraduite.CleChaine()), QStringLiteral("Texte sans traduction"));
  EXPECT_EQ(dictionnaire->GetTraduction(QStringLiteral("Inconnue_RS_Nom")), QString());
  EXPECT_TRUE(dictionnaire->ModuleRessourcesValide());
  // The program's strings keep their numbers in the module's table.
  for (const TypeChaineDrc& chaine : DrcDuProgramme()) {
    // The number depends on every resource string linked into the program, so it is found by name
    // rather than written here.
    if (chaine.Nom != TraductionTest_RS_Entites.CleChaine()) continue;
    // The number belongs to the program's module, not to the language module the text came from.
    EXPECT_EQ(dictionnaire->GetTraductionRessource(chaine.Numero, HInstance()), QStringLiteral("Fish & chips <é> \"ok\""));
  }

  // A module without texts is refused, and the language stays.
  QTemporaryDir dossier;
  const QString vide = dossier.filePath(QStringLiteral("vide.chaines"));
  test::EcrireFichier(vide, "<chaines></chaines>");
  const THandleModule moduleVide = ChargerModuleDonnees(vide);
  ASSERT_NE(moduleVide, 0u);
  EXPECT_FALSE(dictionnaire->PreparerChangementDeLangue(moduleVide));
  // The refusal left nothing pending, so applying must keep both module and texts.
  dictionnaire->ChangerDeLangue();
  EXPECT_EQ(dictionnaire->Module(), module);
  EXPECT_EQ(dictionnaire->GetTraduction(cle), QStringLiteral("Fish & chips <é> \"ok\""));
  // Neither module was attached to the program, so TRetablirDictionnaire would not release them.
  LibererModule(moduleVide);
  LibererModule(module);
}

TEST(Traduction, LesChainesRessourcesPassentParLeDictionnaire) {
  TRetablirDictionnaire retablir;
  EXPECT_EQ(TraductionTest_RS_Entites(), QStringLiteral("Poisson et frites"));
  EXPECT_EQ(TraductionTest_RS_Lignes(), QStringLiteral("première\nseconde"));
  try {
    // The dictionary exists here, but its current module is the program's own, which
    // ModuleRessourcesValide answers with False.
    VerifierModuleDeRessources();
    FAIL() << "no module, yet the check passed";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Installation incorrecte : impossible de charger le module de ressources."));
  }

  PasserAuModule(FichierModuleAnglais());
  EXPECT_EQ(TraductionTest_RS_Entites(), QStringLiteral("Fish & chips <é> \"ok\""));
  // An empty translation is still an answer: the loader reports it through ADonne, so the built-in
  // text does not take its place.
  EXPECT_EQ(TraductionTest_RS_Vide(), QString());
  EXPECT_EQ(TraductionTest_RS_NonTraduite(), QStringLiteral("Texte sans traduction"));
  EXPECT_EQ(TraductionTest_RS_Entites.TexteIntegre(), QStringLiteral("Poisson et frites"));
  EXPECT_NO_THROW(VerifierModuleDeRessources());
  // Another thread reads the same dictionary.
  QString lueAilleurs;
  // Joining at once lets lueAilleurs be read without a lock.
  std::thread([&] { lueAilleurs = TraductionTest_RS_Entites(); }).join();
  EXPECT_EQ(lueAilleurs, QStringLiteral("Fish & chips <é> \"ok\""));

  // Without a loader (after the end), the built-in texts.
  const TChargeurChaineRessource chargeur = DefinirChargeurChainesRessources(nullptr);
  EXPECT_EQ(TraductionTest_RS_Entites(), QStringLiteral("Poisson et frites"));
  // The loader is shared by the whole process; left unset, later tests would read built-in texts
  // only.
  DefinirChargeurChainesRessources(chargeur);
}

TEST(Traduction, UnAutreThreadAvantLeDictionnaireLitLeTexteIntegre) {
  TRetablirDictionnaire retablir;
  // Finaliser frees the dictionary but leaves the English module attached. The built-in text read
  // by the other thread can thus only mean that no dictionary answered, and the English text
  // afterwards that the main thread made one.
  PasserAuModule(FichierModuleAnglais());
  TSingletonDictionnaireTraductions::Finaliser();  // gone; the next request on the main thread makes it again

  // A non-null start value, never dereferenced, so that nullptr afterwards proves what
  // GetDictionnaire answered.
  IDictionnaireTraductions* vu = reinterpret_cast<IDictionnaireTraductions*>(1);
  QString texte;
  std::thread([&] {
    vu = TSingletonDictionnaireTraductions::GetDictionnaire();
    texte = TraductionTest_RS_Entites();
  }).join();
  EXPECT_EQ(vu, nullptr);
  EXPECT_EQ(texte, QStringLiteral("Poisson et frites"));

  // The main thread makes it, from the module attached to the program.
  EXPECT_EQ(TraductionTest_RS_Entites(), QStringLiteral("Fish & chips <é> \"ok\""));
  std::thread([&] { texte = TraductionTest_RS_Entites(); }).join();
  EXPECT_EQ(texte, QStringLiteral("Fish & chips <é> \"ok\""));
}

namespace {
// Works on the text through the reference it is handed, so the table's own copy changes.
class TMajuscules : public TObjetInterfacable, public virtual IPersonnalisationTraductions {
  KS_CLASSE(TMajuscules, TObjetInterfacable)
  KS_INTERFACES(IPersonnalisationTraductions)
 public:
  TMajuscules() : TObjetInterfacable(true) {}
  void PersonnaliserTraduction(QString& AValeur) override { AValeur = AValeur.toUpper(); }
};
}  // namespace

TEST(Traduction, PersonnalisationDeChaqueTexte) {
  TRetablirDictionnaire retablir;
  IDictionnaireTraductions* dictionnaire = TSingletonDictionnaireTraductions::GetDictionnaire();
  ASSERT_NE(dictionnaire, nullptr);
  auto majuscules = Nouveau<TMajuscules>();
  // The texts of the current table stay in capitals from here on; only dropping the dictionary, as
  // retablir does, brings the originals back.
  dictionnaire->Personnaliser(majuscules.get());
  EXPECT_EQ(TraductionTest_RS_Entites(), QStringLiteral("POISSON ET FRITES"));
}

}  // namespace ks
