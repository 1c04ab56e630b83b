/*
 * Checks the tables of companies, supervisors and internships against a fresh test base: who owns
 * a new row, which duplicates are refused, which references block a deletion, and what the schemas
 * declare for lost references. Each test builds its own BaseStages, so rows and numbers never
 * carry over from one test to the next. Rows are created through the fixture's helpers or the test
 * base's creation functions, then read back or looked up by key. Refusals are checked by exception
 * type, often followed by a lookup showing that the earlier rows are still found.
 */
#include "model/tables/TableKS_Stage.h"

#include <gtest/gtest.h>

#include "core/system/CheminsSousRacine.h"
#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base with two students, two companies and a connected user
// (number 12 of the users base) who has a copy.
struct BaseStages {
  // Must stay the first member: the three table pointers below are initialised from it, and
  // members are initialised in the order of their declaration.
  test::TBaseKSTest base;
  TXiEntreprise* entreprises = base->XiEntreprise();
  TXiMaitreDeStage* maitres = base->XiMaitreDeStage();
  TXiStage* stages = base->XiStage();
  uint32_t copieConnectee = 0;
  uint32_t lea = 0, tom = 0;
  uint32_t acme = 0, brico = 0;

  // The user copy and the connected user come before the companies, because a company takes its
  // owner when it is created. Created earlier, Acme and Brico would have owner 0 and the first
  // test's check on Proprietaire would fail.
  BaseStages() {
    TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
    copieConnectee = base->XiCopieUtilisateur()->CreerArticle(u);
    base.Gestion->UtilisateurConnecte = 12;
    lea = Eleve("Lea");
    tom = Eleve("Tom");
    acme = Entreprise("Acme");
    brico = Entreprise("Brico");
  }
  // Both students are named "Durand" and differ by first name only; the tests tell them apart by
  // the numbers kept in lea and tom.
  uint32_t Eleve(const QString& APrenom) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiEleve(), [&](TypeEleve& e) {
      e.Nom = "Durand";
      e.Prenom = APrenom;
    });
  }
  uint32_t Entreprise(const QString& ANom) {
    return test::TBaseKSTest::CreerDepuisDefauts(entreprises, [&](TypeEntreprise& e) { e.Nom = ANom; });
  }
  // AEntreprise is passed on unchecked, so that a test can give 0 and see the table itself refuse
  // it.
  uint32_t Maitre(const QString& ANom, const QString& APrenoms, uint32_t AEntreprise) {
    return test::TBaseKSTest::CreerDepuisDefauts(maitres, [&](TypeMaitreDeStage& m) {
      m.Nom = ANom;
      m.Prenoms = APrenoms;
      m.NumeroEntreprise = AEntreprise;
    });
  }
  // 0 for AMaitre means an internship without a supervisor, which is accepted; 0 for AEleve is
  // refused by the table.
  uint32_t Stage(uint32_t AEleve, uint32_t AEntreprise, uint32_t AMaitre) {
    return test::TBaseKSTest::CreerDepuisDefauts(stages, [&](TypeStage& s) {
      s.NumeroEtudiant = AEleve;
      s.NumeroEntreprise = AEntreprise;
      s.NumeroMaitreDeStage = AMaitre;
    });
  }
};

// Company names may repeat, whereas a supervisor is unique by the triple of name, first names and
// company. The owner is read from the connected user at each creation, so changing
// UtilisateurConnecte midway affects the later rows only.
TEST(TableKS_Entreprise, ProprietaireEtUnicite) {
  BaseStages b;
  // New companies and supervisors belong to the connected user's copy...
  EXPECT_EQ(b.entreprises->Lire(b.acme).Proprietaire, b.copieConnectee);
  const uint32_t dupont = b.Maitre("Dupont", "Jean", b.acme);
  EXPECT_EQ(b.maitres->Lire(dupont).Proprietaire, b.copieConnectee);
  // ... and to none when that user has no copy.
  b.base.Gestion->UtilisateurConnecte = 13;
  EXPECT_EQ(b.entreprises->Lire(b.Entreprise("Acme")).Proprietaire, 0u);  // a second "Acme" is accepted
  EXPECT_EQ(b.entreprises->IdentsParNom("Acme").size(), 2u);

  // One supervisor of a name in a company; the same name in another company.
  b.Maitre("Dupont", "Jean", b.brico);
  // Jean Dupont now exists at Acme and at Brico; only the second one at Acme repeats a whole key.
  // The lookup that follows must still give the first row.
  EXPECT_THROW(b.Maitre("Dupont", "Jean", b.acme), EExceptionCreationImpossible);
  EXPECT_EQ(b.maitres->NumeroParNomPrenomsEntreprise("Dupont", "Jean", b.acme), dupont);
  // A supervisor needs a company, which then cannot be deleted.
  EXPECT_THROW(b.Maitre("Petit", "Luc", 0), EExceptionReferencementInvalide);
  // Acme is held by dupont alone: the duplicate and the supervisor without a company were both
  // refused, as the list read next confirms.
  EXPECT_THROW(b.entreprises->SupprimerArticle(b.acme), EExceptionReferencementArticleSurSuppression);
  EXPECT_EQ(b.maitres->IdentsParEntreprise(b.acme), TCardinalDynArray({dupont}));
}

// Activities and functions are named lists: a name is unique, an unknown name gives number 0, and
// an entry can be deleted only while no company or supervisor uses it.
TEST(TableKS_Entreprise, ListesQualifiantes) {
  BaseStages b;
  TypeActiviteEntreprise a{.Nom = "Industrie"};
  const uint32_t industrie = b.base->XiActiviteEntreprise()->CreerArticle(a);
  TypeFonctionDansEntreprise f{.Nom = "Directeur"};
  const uint32_t directeur = b.base->XiFonctionDansEntreprise()->CreerArticle(f);
  const uint32_t gerant = test::TBaseKSTest::Creer(b.base->XiFonctionDansEntreprise(), TypeFonctionDansEntreprise{.Nom = "Gérant"});
  EXPECT_THROW(b.base->XiActiviteEntreprise()->CreerArticle(a), EExceptionCreationImpossible);
  EXPECT_EQ(b.base->XiFonctionDansEntreprise()->NumeroParNom("Directeur"), directeur);
  EXPECT_EQ(b.base->XiFonctionDansEntreprise()->NumeroParNom("Stagiaire"), 0u);

  // Checked before anything refers to the entries, so that the refusals at the end can only come
  // from the references added in between.
  EXPECT_TRUE(b.base->XiActiviteEntreprise()->ArticleSupprimable(industrie));
  EXPECT_TRUE(b.base->XiFonctionDansEntreprise()->ArticleSupprimable(directeur));
  TypeEntreprise e = b.entreprises->Lire(b.acme);
  e.NumeroActiviteEntreprise = industrie;
  e.Responsable.NumeroFonction = directeur;  // through the contact person
  b.entreprises->ModifierArticle(b.acme, e);
  // This supervisor is the only user of gerant, while directeur is used only by the company's
  // contact person. Each of the two paths to a function is thus proved separately.
  const uint32_t dupont = b.Maitre("Dupont", "Jean", b.brico);
  TypeMaitreDeStage m = b.maitres->Lire(dupont);
  m.NumeroFonction = gerant;  // through a supervisor
  b.maitres->ModifierArticle(dupont, m);
  EXPECT_FALSE(b.base->XiActiviteEntreprise()->ArticleSupprimable(industrie));
  EXPECT_FALSE(b.base->XiFonctionDansEntreprise()->ArticleSupprimable(directeur));
  EXPECT_FALSE(b.base->XiFonctionDansEntreprise()->ArticleSupprimable(gerant));
  // Once both modifications have succeeded, neither table may keep a reference waiting to be
  // resolved.
  EXPECT_TRUE(b.entreprises->ReferencesEnAttente().isEmpty());
  EXPECT_TRUE(b.maitres->ReferencesEnAttente().isEmpty());
}

// Losing an owner's user copy sets the owner to none: the company and its
// supervisors stay.
TEST(TableKS_Entreprise, CorrecteursDesProprietaires) {
  // One table's schema with the pairs of field and correction expected from it, in the schema's
  // own order, since the comparison goes by position.
  struct Cas {
    const TSchemaTable& Schema;
    std::vector<std::pair<QString, TypeCorrectionSchema>> Attendu;
  };
  using enum TypeCorrectionSchema;
  // The references that other tests see refused when they are 0 (a supervisor's company, an
  // internship's student, a document's external file) carry ccSuppression here. Those that may be
  // empty, such as an internship's supervisor, carry ccZero. A new reference field in one of these
  // tables needs its line at the right place.
  const Cas cas[] = {
      {TXiEntreprise_Base::Schema(),
       {{"Adresse.Ville", ccZero}, {"Adresse.NumeroPays", ccZero}, {"Adresse.NumeroProvince", ccZero},
        {"NumeroActiviteEntreprise", ccZero}, {"Responsable.NumeroCivilite", ccZero},
        {"Responsable.NumeroFonction", ccZero}, {"Proprietaire", ccZero}}},
      {TXiMaitreDeStage_Base::Schema(),
       {{"NumeroCivilite", ccZero}, {"NumeroEntreprise", ccSuppression}, {"NumeroFonction", ccZero},
        {"Proprietaire", ccZero}}},
      {TXiStage_Base::Schema(),
       {{"NumeroEtudiant", ccSuppression}, {"NumeroEntreprise", ccZero}, {"NumeroMaitreDeStage", ccZero},
        {"NumeroEnseignantTuteur", ccZero}, {"NumeroEnseignantResponsable", ccZero}}},
      {TXiDocumentDeStage_Base::Schema(), {{"NumeroStage", ccSuppression}, {"NumeroFichierExterne", ccSuppression}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Schema.Classe.toStdString());
    // An ASSERT and not an EXPECT: the loop below indexes both lists by the same i and would read
    // past the end of the shorter one.
    ASSERT_EQ(c.Schema.Correcteurs.size(), c.Attendu.size());
    for (std::size_t i = 0; i < c.Attendu.size(); ++i) {
      EXPECT_EQ(c.Schema.Correcteurs[i].Champ, c.Attendu[i].first);
      EXPECT_EQ(c.Schema.Correcteurs[i].Correction, c.Attendu[i].second);
    }
  }
}

TEST(TableKS_Stage, DeviseEtUnicite) {
  BaseStages b;
  // Set before any internship is created, as a new internship takes its currency from the
  // configuration at that moment.
  b.base.Configuration()->FDeviseCoutHoraire = TypeDevise::DCH_FrancSuisse;
  const uint32_t dupont = b.Maitre("Dupont", "Jean", b.acme);
  const uint32_t petit = b.Maitre("Petit", "Luc", b.acme);
  const uint32_t s1 = b.Stage(b.lea, b.acme, 0);
  EXPECT_EQ(b.stages->Lire(s1).Devise, TypeDevise::DCH_FrancSuisse);
  // No supervisor counts as a value: a second such internship is refused.
  EXPECT_THROW(b.Stage(b.lea, b.acme, 0), EExceptionCreationImpossible);
  const uint32_t s2 = b.Stage(b.lea, b.acme, dupont);
  // Lea now has three internships at Acme, with supervisors 0, dupont and petit. The key is the
  // triple of student, company and supervisor, so Tom's internship without a supervisor does not
  // clash with s1 either.
  const uint32_t s3 = b.Stage(b.lea, b.acme, petit);
  b.Stage(b.tom, b.acme, 0);
  EXPECT_EQ(b.stages->NumeroParEtudiantEntrepriseMaitre(b.lea, b.acme, petit), s3);
  EXPECT_EQ(b.stages->IdentsParEtudiant(b.lea), TCardinalDynArray({s1, s2, s3}));
  EXPECT_EQ(b.stages->IdentsParMaitreDeStage(dupont), TCardinalDynArray({s2}));
  // An intern is required; teachers are resources.
  EXPECT_THROW(b.Stage(0, b.acme, 0), EExceptionReferencementInvalide);
  TypeStage s = b.stages->Lire(s1);
  // No resource has the number 999, so the modification must fail, and the refused reference must
  // not stay among those waiting.
  s.NumeroEnseignantTuteur = 999;
  EXPECT_THROW(b.stages->ModifierArticle(s1, s), EExceptionReferencementInvalide);
  EXPECT_TRUE(b.stages->ReferencesEnAttente().isEmpty());
}

TEST(TableKS_Stage, PeriodesDocumentsEtAvantages) {
  BaseStages b;
  // A second internship, left without benefits, shows further down that the list of benefits is
  // filtered by internship.
  const uint32_t autre = b.Stage(b.tom, b.brico, 0);
  const uint32_t stage = b.Stage(b.lea, b.acme, 0);
  TXiDatesDeStage* dates = b.base->XiDatesDeStage();
  // The period with the later start is created first and is still expected first in
  // IdentsParStage: the list is not sorted by start date.
  const uint32_t juin = test::TBaseKSTest::Creer(dates, TypeDatesDeStage{.NumeroStage = stage, .DateDebut = 45444, .DateFin = 45473});
  const uint32_t mai = test::TBaseKSTest::Creer(dates, TypeDatesDeStage{.NumeroStage = stage, .DateDebut = 45413, .DateFin = 45440});
  EXPECT_EQ(dates->IdentsParStage(stage), TCardinalDynArray({juin, mai}));

  TypeFichierExterne f{.Genre = 1, .CheminRelatif = "2\\convention.pdf"};
  const uint32_t fichier = b.base->XiFichierExterne()->CreerArticle(f);
  TXiDocumentDeStage* documents = b.base->XiDocumentDeStage();
  const uint32_t document = test::TBaseKSTest::Creer(documents, TypeDocumentDeStage{.NumeroStage = stage, .NumeroFichierExterne = fichier});
  // NumeroFichierExterne is left out and so is 0, which a document may not have. The list read
  // next must hold the first document alone.
  EXPECT_THROW(test::TBaseKSTest::Creer(documents, TypeDocumentDeStage{.NumeroStage = stage}), EExceptionReferencementInvalide);
  EXPECT_EQ(documents->IdentsParStage(stage), TCardinalDynArray({document}));

  TXiAvantageEnNature* avantages = b.base->XiAvantageEnNature();
  const uint32_t repas = test::TBaseKSTest::Creer(avantages, TypeAvantageEnNature{.Libelle = "Repas"});
  const uint32_t logement = test::TBaseKSTest::Creer(avantages, TypeAvantageEnNature{.Libelle = "Logement"});
  EXPECT_EQ(avantages->NumeroParLibelle("Logement"), logement);
  TXiRelationStageAvantageEnNature* liens = b.base->XiRelationStageAvantageEnNature();
  const uint32_t lienRepas = test::TBaseKSTest::Creer(liens, TypeRelationStageAvantageEnNature{.NumeroStage = stage, .NumeroAvantageEnNature = repas});
  const uint32_t lienLogement =
      test::TBaseKSTest::Creer(liens, TypeRelationStageAvantageEnNature{.NumeroStage = stage, .NumeroAvantageEnNature = logement});
  // The pair of internship and benefit is unique: meals are already linked to this internship by
  // lienRepas.
  EXPECT_THROW(test::TBaseKSTest::Creer(liens, TypeRelationStageAvantageEnNature{.NumeroStage = stage, .NumeroAvantageEnNature = repas}),
               EExceptionCreationImpossible);
  EXPECT_EQ(liens->NumeroParStageEtAvantage(stage, logement), lienLogement);
  EXPECT_EQ(liens->IdentsParStage(stage), TCardinalDynArray({lienRepas, lienLogement}));
  EXPECT_EQ(liens->IdentsParAvantage(repas), TCardinalDynArray({lienRepas}));
  // Gives the numbers of the benefits themselves, where IdentsParStage gives those of the link
  // rows.
  EXPECT_EQ(liens->NumerosAvantagesDuStage(stage), TCardinalDynArray({repas, logement}));
  EXPECT_TRUE(liens->NumerosAvantagesDuStage(autre).empty());
  EXPECT_THROW(avantages->SupprimerArticle(repas), EExceptionReferencementArticleSurSuppression);

  // The internship goes only once its periods, documents and benefits are gone.
  for (auto [table, numeros] : {std::pair<TXiClientServeur_*, TCardinalDynArray>{dates, {juin, mai}},
                                {documents, {document}},
                                {liens, {lienRepas, lienLogement}}}) {
    // Tried before each table is emptied: first with all three kinds of rows present, then with
    // documents and links, last with the links alone. The deletion after the loop succeeds because
    // nothing refers to the internship any more.
    EXPECT_THROW(b.stages->SupprimerArticle(stage), EExceptionReferencementArticleSurSuppression);
    for (uint32_t n : numeros) table->SupprimerArticle(n);
  }
  b.stages->SupprimerArticle(stage);
  EXPECT_FALSE(b.stages->ArticleExiste(stage));
}

// A document's path is the internship's Ident, "\", then a bare file name;
// any other name (from the client) is refused.
TEST(TableKS_Stage, CheminDocument) {
  BaseStages b;
  // Creating and deleting eleven internships uses up eleven Idents but frees the row number each
  // time. The next internship has Ident 12 and number 1, so the expected path "12\convention.pdf"
  // can only come from the Ident.
  for (int i = 0; i < 11; ++i) b.stages->SupprimerArticle(b.Stage(b.tom, b.brico, 0));  // Ident 12 next
  const uint32_t stage = b.Stage(b.lea, b.acme, 0);
  ASSERT_EQ(b.stages->IdentDepuisNumero(stage), 12u);
  ASSERT_EQ(stage, 1u);
  QString chemin;
  b.base->XiDocumentDeStage()->CheminDocument(stage, "convention.pdf", chemin);
  EXPECT_EQ(chemin, "12\\convention.pdf");
  // The names cover parent folders with either slash, a drive, a network path, a subfolder, ".."
  // alone and the empty name.
  for (const char* nom : {"..\\..\\x", "../x", "C:\\x", "\\\\hote\\p\\x", "a\\b", "..", ""}) {
    SCOPED_TRACE(nom);
    EXPECT_THROW(b.base->XiDocumentDeStage()->CheminDocument(stage, nom, chemin), ENomFichierRefuse);
    // On the first pass chemin still holds the path computed above, so this also proves that a
    // refusal empties the output.
    EXPECT_TRUE(chemin.isEmpty());
  }
  // The name is acceptable here; it is the internship 77 that does not exist, which has its own
  // exception.
  EXPECT_THROW(b.base->XiDocumentDeStage()->CheminDocument(77, "a.pdf", chemin), EExceptionArticleInexistant);
}

}  // namespace
}  // namespace ks
