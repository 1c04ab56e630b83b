// Teaching progressions, their contents, associations and web addresses,
// and the documents attached to resources and linked to contents.
#include "model/tables/TableKS_Programme.h"

#include <gtest/gtest.h>

#include "core/system/CheminsSousRacine.h"
#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableKS_DocumentJoint.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

// A planning base with two teachers and a subject.
struct BaseProgrammes {
  // base comes first because the members below are initialised from it, in declaration order: the
  // table pointers, then the two teachers and the subject, whose rows are created through base.
  // Declaring one of them above base would use it before it exists.
  test::TBaseKSTest base;
  TXiProgramme* programmes = base->XiProgramme();
  TXiProgrammeContenu* contenus = base->XiProgrammeContenu();
  TXiRelationProgrammeRessource* associations = base->XiRelationProgrammeRessource();
  TXiURL* urls = base->XiURL();
  TXiRelationURLProgrammeContenu* liensURL = base->XiRelationURLProgrammeContenu();
  uint32_t durand = Professeur("Durand");
  uint32_t dupont = Professeur("Dupont");
  uint32_t maths = test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });

  uint32_t Professeur(const QString& ANom) {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
    r.Nom = ANom;
    return base->XiRessource()->CreerArticle(r);
  }
  uint32_t Programme(uint32_t ARessource, const QString& ANom) {
    TypeProgramme p{.Nom = ANom, .NoRessource = ARessource};
    return programmes->CreerArticle(p);
  }
  uint32_t Contenu(uint32_t AProgramme, const QString& ANom, int32_t AOrdre) {
    TypeProgrammeContenu c{.NoProgramme = AProgramme, .Nom = ANom, .NoOrdre = AOrdre};
    return contenus->CreerArticle(c);
  }
  // The subject is always maths, so two associations made here can differ by progression, resource
  // or AIdentRPR.
  uint32_t Association(uint32_t AProgramme, uint32_t ARessource, uint32_t AIdentRPR) {
    TypeRelationProgrammeRessource r{.NumeroProgramme = AProgramme, .NumeroMatiere = maths,
                                     .NumeroRessource = ARessource, .IdentRPR = AIdentRPR};
    return associations->CreerArticle(r);
  }
  uint32_t URL(const QString& AAdresse) {
    TypeURL u{.Nom = AAdresse};
    return urls->CreerArticle(u);
  }
  uint32_t LienURL(uint32_t AContenu, uint32_t AURL) {
    TypeRelationURLProgrammeContenu l{.NumeroProgrammeContenu = AContenu, .NumeroURL = AURL};
    return liensURL->CreerArticle(l);
  }
};

// A resource has one progression of a name; another resource may use it.
TEST(TableKS_Programme, NomUniqueParRessource) {
  BaseProgrammes b;
  const uint32_t algebre = b.Programme(b.durand, "Algèbre");
  const uint32_t analyse = b.Programme(b.durand, "Analyse");
  EXPECT_THROW(b.Programme(b.durand, "Algèbre"), EExceptionCreationImpossible);
  EXPECT_NO_THROW(b.Programme(b.dupont, "Algèbre"));
  EXPECT_THROW(b.Programme(0, "Géométrie"), EExceptionReferencementInvalide);
  EXPECT_EQ(b.programmes->IdentsParRessource(b.durand), TCardinalDynArray({algebre, analyse}));
  EXPECT_EQ(b.programmes->NoRessourceDe(analyse), b.durand);
  EXPECT_EQ(b.programmes->NoRessourceDe(99), 0u);
  EXPECT_THROW(b.base->XiRessource()->SupprimerArticle(b.durand), EExceptionReferencementArticleSurSuppression);
}

// Named contents of one progression have distinct names; unnamed contents
// are not in that index, so any number of them is accepted, and a content
// enters or leaves the index as its name is given or emptied.
TEST(TableKS_ProgrammeContenu, LesContenusSansNomEchappentALUnicite) {
  BaseProgrammes b;
  const uint32_t algebre = b.Programme(b.durand, "Algèbre");
  const uint32_t autre = b.Programme(b.dupont, "Algèbre");
  // The contents are created with orders 2, 3 and 1; the list read back below starts with
  // sansNom2, so it follows NoOrdre and not creation.
  const uint32_t groupes = b.Contenu(algebre, "Groupes", 2);
  const uint32_t sansNom1 = b.Contenu(algebre, "", 3);
  const uint32_t sansNom2 = b.Contenu(algebre, "", 1);
  EXPECT_THROW(b.Contenu(algebre, "Groupes", 4), EExceptionCreationImpossible);
  EXPECT_NO_THROW(b.Contenu(autre, "Groupes", 1));
  EXPECT_EQ(b.contenus->IdentsParProgramme(algebre), TCardinalDynArray({sansNom2, groupes, sansNom1}));
  EXPECT_EQ(b.contenus->IdentParProgrammeEtOrdre(algebre, 3), sansNom1);
  EXPECT_EQ(b.contenus->IdentParProgrammeEtOrdre(algebre, 9), 0u);
  EXPECT_EQ(b.contenus->NoOrdreDe(groupes), 2);
  EXPECT_EQ(b.contenus->NoProgrammeDe(groupes), algebre);
  EXPECT_EQ(b.contenus->NoOrdreDe(99), 0);
  // The count covers the whole table, not one progression: "Groupes" of algebre and "Groupes" of
  // autre. The two unnamed contents and the refused one are absent.
  EXPECT_EQ(b.contenus->Index(0)->NbNumeros(), 2);  // the two named contents

  // Naming an unnamed content after an existing name is refused and changes nothing.
  TypeProgrammeContenu c = b.contenus->Lire(sansNom1);
  // c is a copy, so this does not touch the table until ModifierArticle is called; it is kept and
  // used again once the name is free.
  c.Nom = "Groupes";
  EXPECT_ANY_THROW(b.contenus->ModifierArticle(sansNom1, c));
  EXPECT_EQ(b.contenus->Lire(sansNom1).Nom, "");
  // Emptying the name frees it; naming the other content then takes it.
  TypeProgrammeContenu g = b.contenus->Lire(groupes);
  g.Nom.clear();
  b.contenus->ModifierArticle(groupes, g);
  EXPECT_EQ(b.contenus->Index(0)->NbNumeros(), 1);
  // The same modification that was refused above now passes, as groupes no longer holds the name.
  // The index goes from 1 entry back to 2.
  b.contenus->ModifierArticle(sansNom1, c);
  EXPECT_EQ(b.contenus->Index(0)->NbNumeros(), 2);
  // "Groupes" is taken again, this time by sansNom1.
  EXPECT_THROW(b.Contenu(algebre, "Groupes", 5), EExceptionCreationImpossible);
  // The two refused creations left no row in this progression: groupes, sansNom1 and sansNom2
  // remain.
  EXPECT_EQ(b.contenus->IdentsParProgramme(algebre).size(), 3u);
  EXPECT_THROW(b.programmes->SupprimerArticle(algebre), EExceptionReferencementArticleSurSuppression);
}

// The progressions of a subject, each once however many associations name it.
TEST(TableKS_RelationProgrammeRessource, ProgrammesDeMatiereSansDoublon) {
  BaseProgrammes b;
  const uint32_t algebre = b.Programme(b.durand, "Algèbre");
  const uint32_t analyse = b.Programme(b.durand, "Analyse");
  // a2 differs from a1 by its resource alone, and a4 by its AIdentRPR alone; both are accepted, so
  // both values belong to the key. Repeating a1 value for value is refused.
  const uint32_t a1 = b.Association(analyse, b.durand, 1);
  const uint32_t a2 = b.Association(analyse, b.dupont, 1);
  const uint32_t a3 = b.Association(algebre, b.durand, 2);
  const uint32_t a4 = b.Association(analyse, b.durand, 3);
  EXPECT_THROW(b.Association(analyse, b.durand, 1), EExceptionCreationImpossible);
  EXPECT_THROW(b.Association(analyse, 0, 4), EExceptionReferencementInvalide);

  TypeEnsembleCardinal numeros;
  // 77 is an old entry that must disappear: the method fills the set anew.
  numeros.Add(77);
  b.associations->NumerosProgrammesDeMatiere(b.maths, numeros);
  // analyse has three associations with the subject and algebre one, so four rows give two
  // numbers.
  EXPECT_TRUE(numeros.IsEqual({algebre, analyse}));
  b.associations->NumerosProgrammesDeMatiere(99, numeros);
  EXPECT_EQ(numeros.Count(), 0);
  EXPECT_EQ(b.associations->IdentsParMatiere(b.maths), TCardinalDynArray({a1, a2, a3, a4}));
  EXPECT_EQ(b.associations->IdentsParProgramme(analyse), TCardinalDynArray({a1, a2, a4}));  // by association
  EXPECT_EQ(b.associations->IdentsParIdentRPR(1), TCardinalDynArray({a1, a2}));
  EXPECT_TRUE(b.associations->IdentsParIdentRPR(9).empty());
}

// An address is stored once; an address or a content in a link cannot be deleted.
TEST(TableKS_URL, AdressesUniquesEtLiens) {
  BaseProgrammes b;
  const uint32_t contenu = b.Contenu(b.Programme(b.durand, "Algèbre"), "Groupes", 1);
  const uint32_t wiki = b.URL("https://fr.wikipedia.org/wiki/Groupe");
  const uint32_t cours = b.URL("https://exemple.fr/cours");
  EXPECT_THROW(b.URL("https://exemple.fr/cours"), EExceptionCreationImpossible);
  EXPECT_EQ(b.urls->NomURL(wiki), "https://fr.wikipedia.org/wiki/Groupe");
  EXPECT_EQ(b.urls->NomURL(99), "");

  const uint32_t lien = b.LienURL(contenu, wiki);
  b.LienURL(contenu, cours);
  // The pair is the key: contenu may have a second address, as the line above shows, but not the
  // same one twice.
  EXPECT_THROW(b.LienURL(contenu, wiki), EExceptionCreationImpossible);
  EXPECT_EQ(b.liensURL->IdentParContenuEtURL(contenu, wiki), lien);
  EXPECT_EQ(b.liensURL->IdentParContenuEtURL(contenu, 99), 0u);
  TCardinalDynArray adresses{5};
  b.liensURL->NumerosURLsDuContenu(contenu, adresses);
  EXPECT_EQ(adresses, TCardinalDynArray({wiki, cours}));
  EXPECT_THROW(b.urls->SupprimerArticle(cours), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.contenus->SupprimerArticle(contenu), EExceptionReferencementArticleSurSuppression);
}

// Compares the schema declarations of six tables without opening a base: a table must declare as
// many correctors as references, and each corrector must use ccSuppression. A reference added to
// one of these tables without its corrector makes the two counts differ.
TEST(TableKS_Programme, LesCorrecteursSuppriment) {
  for (const TSchemaTable* schema :
       {&TXiProgramme_Base::Schema(), &TXiProgrammeContenu_Base::Schema(), &TXiRelationProgrammeRessource_Base::Schema(),
        &TXiRelationURLProgrammeContenu_Base::Schema(), &TXiDocumentJoint_Base::Schema(),
        &TXiRelationDocumentJoint_Base::Schema()}) {
    // The class name goes into the message because the same check runs for several schemas, and a
    // failure would not show which one it concerns.
    EXPECT_EQ(schema->Correcteurs.size(), schema->References.size()) << schema->Classe.toStdString();
    for (const TCorrecteurSchema& c : schema->Correcteurs)
      EXPECT_EQ(c.Correction, TypeCorrectionSchema::ccSuppression) << c.Champ.toStdString();
  }
  // These checks fix the position too: the named field must be that of the first corrector in its
  // table.
  EXPECT_EQ(TXiRelationProgrammeRessource_Base::Schema().Correcteurs[0].Champ, "NumeroProgramme");
  EXPECT_EQ(TXiRelationDocumentJoint_Base::Schema().Correcteurs[0].Champ, "NumeroProgrammeContenu");
  EXPECT_EQ(TXiDocumentJoint_Base::Schema().Correcteurs[0].Champ, "NumeroRessource");
  // The address table is left out of the loop above and checked apart: it declares no corrector at
  // all.
  EXPECT_TRUE(TXiURL_Base::Schema().Correcteurs.empty());
}

// --- attached documents -----------------------------------------------------------------

// The file of a document attached to a resource goes under the resource's
// Ident; the name comes from a client and must be a bare file name.
TEST(TableKS_DocumentJoint, CheminRelatifSousLIdentDeLaRessource) {
  BaseProgrammes b;
  TXiDocumentJoint* documents = b.base->XiDocumentJoint();
  EXPECT_EQ(TXiDocumentJoint_Base::CheminRelatifDocumentJoint(37, "cours 1.pdf"), "37\\cours 1.pdf");
  QString chemin = "reste";
  documents->CheminRelatifDuFichier(b.dupont, "plan.odt", chemin);
  // The folder is the Ident read from the resource row, not the number b.dupont: the caller passes
  // the number and the method looks the Ident up.
  EXPECT_EQ(chemin, QString::number(b.base->XiRessource()->Lire(b.dupont).Ident) + "\\plan.odt");
  EXPECT_THROW(documents->CheminRelatifDuFichier(99, "plan.odt", chemin), EExceptionArticleInexistant);
  // 0 is treated as a resource that does not exist, not as a document without a resource.
  EXPECT_THROW(documents->CheminRelatifDuFichier(0, "plan.odt", chemin), EExceptionArticleInexistant);
  // The refused names are the empty one, the parent folder, and names holding a slash, a backslash
  // or a colon. "c:x" contains no separator, so a check on slashes alone would let it through.
  for (const char* nom : {"", "..", "..\\..\\base.ks", "../x", "C:\\x.doc", "\\\\hote\\p\\x", "a\\b.doc", "c:x"})
    EXPECT_THROW(documents->CheminRelatifDuFichier(b.durand, QString::fromUtf8(nom), chemin), ENomFichierRefuse) << nom;
}

// Documents need a resource and an external file; a document and a content
// may be linked once, each to several of the other.
TEST(TableKS_RelationDocumentJoint, DocumentsDUnContenu) {
  BaseProgrammes b;
  TXiDocumentJoint* documents = b.base->XiDocumentJoint();
  TXiRelationDocumentJoint* liens = b.base->XiRelationDocumentJoint();
  // Follows the order the references need: the path is computed from the resource, the external
  // file row is created with it, and the document then refers to that row. A document without its
  // file is refused, as sansFichier shows below.
  auto document = [&](uint32_t ARessource, const QString& ANom) {
    QString chemin;
    documents->CheminRelatifDuFichier(ARessource, ANom, chemin);
    TypeFichierExterne f{.Genre = cGenreFichierExterneDocumentJoint, .CheminRelatif = chemin};
    TypeDocumentJoint d{.NumeroRessource = ARessource, .NumeroFichierExterne = b.base->XiFichierExterne()->CreerArticle(f),
                        .PathOriginalSurClient = "C:\\Documents\\" + ANom};
    return documents->CreerArticle(d);
  };
  const uint32_t plan = document(b.durand, "plan.odt");
  const uint32_t exercices = document(b.durand, "exercices.pdf");
  // NumeroFichierExterne keeps its default and names no file, so the creation fails although the
  // resource is valid.
  TypeDocumentJoint sansFichier{.NumeroRessource = b.durand};
  EXPECT_THROW(documents->CreerArticle(sansFichier), EExceptionReferencementInvalide);
  // In creation order, not by name: "exercices.pdf" would sort before "plan.odt".
  EXPECT_EQ(documents->IdentsParRessource(b.durand), TCardinalDynArray({plan, exercices}));

  const uint32_t programme = b.Programme(b.durand, "Algèbre");
  const uint32_t c1 = b.Contenu(programme, "Groupes", 1), c2 = b.Contenu(programme, "Anneaux", 2);
  auto lier = [&](uint32_t ADocument, uint32_t AContenu) {
    TypeRelationDocumentJoint l{.NumeroProgrammeContenu = AContenu, .NumeroDocumentJoint = ADocument};
    return liens->CreerArticle(l);
  };
  // exercices is linked first though it was created second. The list for c1 keeps the order of the
  // links: exercices, then plan.
  lier(exercices, c1);
  lier(plan, c1);
  lier(plan, c2);
  EXPECT_THROW(lier(plan, c1), EExceptionCreationImpossible);
  TCardinalDynArray numeros{9};
  liens->DocumentsJointsDuProgrammeContenu(c1, numeros);
  EXPECT_EQ(numeros, TCardinalDynArray({exercices, plan}));
  // The new content has no document; the two numbers left by the previous call must be cleared.
  liens->DocumentsJointsDuProgrammeContenu(b.Contenu(programme, "", 3), numeros);
  EXPECT_TRUE(numeros.empty());
  EXPECT_THROW(documents->SupprimerArticle(plan), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.contenus->SupprimerArticle(c2), EExceptionReferencementArticleSurSuppression);
  // The document row refers to its external file, which therefore cannot be deleted while plan
  // exists.
  EXPECT_THROW(b.base->XiFichierExterne()->SupprimerArticle(documents->Lire(plan).NumeroFichierExterne), Exception);
}

}  // namespace
}  // namespace ks
