// Curricula, modules, their links to courses and resources, and the
// subjects and contributions they bring, in a planning base.
#include "model/tables/TableKS_Cursus.h"

#include <gtest/gtest.h>

#include "core/testing/Affichage.h"
#include "model/base/BaseXiKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_MatiereCursus.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace {

using enum TypeGenreApport;

// A planning base whose connected user (12) has a copy, with a subject, a
// class and a calendar of two periods.
struct BaseCursus {
  // This member comes first because the table pointers below are initialised from it, in
  // declaration order.
  test::TBaseKSTest base;
  TXiCursus* cursus = base->XiCursus();
  TXiModule* modules = base->XiModule();
  TXiRelationCursusModule* cursusModules = base->XiRelationCursusModule();
  TXiRelationCoursCursus* coursCursus = base->XiRelationCoursCursus();
  TXiRessourceCursus* ressourcesCursus = base->XiRessourceCursus();
  TXiMatiereCursus* matieresCursus = base->XiMatiereCursus();
  uint32_t copie = 0;
  uint32_t maths = 0;
  uint32_t classe = 0;
  uint32_t p1 = 0;
  uint32_t p2 = 0;

  BaseCursus() {
    TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin", .Prenom = "Anne"};
    copie = base->XiCopieUtilisateur()->CreerArticle(u);
    // The connection is made by original number once the copy exists, so that curricula and
    // modules created later can find their owner.
    base.Gestion->UtilisateurConnecte = 12;
    maths = test::TBaseKSTest::CreerDepuisDefauts(base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
    classe = Ressource("6A");
    const uint32_t calendrier =
        test::TBaseKSTest::CreerDepuisDefauts(base->XiCalendrier(), [](TypeCalendrier& c) { c.Libelle = "Semestres"; });
    p1 = Periode(calendrier, "S1", 1);
    p2 = Periode(calendrier, "S2", 2);
  }
  uint32_t Ressource(const QString& ANom) {
    TypeRessource r;
    base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Classe);
    r.Nom = ANom;
    return base->XiRessource()->CreerArticle(r);
  }
  uint32_t Periode(uint32_t ACalendrier, const QString& ALibelle, uint32_t AOrdre) {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiPeriode(), [&](TypePeriode& p) {
      p.NumeroCalendrier = ACalendrier;
      p.Libelle = ALibelle;
      p.Ordre = AOrdre;
    });
  }
  // The owner is deliberately left out, so the rows keep the one their initialisation chose and
  // the tests can check it.
  uint32_t Cursus(const QString& ALibelle, const QString& ACode) {
    return test::TBaseKSTest::CreerDepuisDefauts(cursus, [&](TypeCursus& c) {
      c.Libelle = ALibelle;
      c.Code = ACode;
    });
  }
  uint32_t Module(const QString& ALibelle, const QString& ACode) {
    return test::TBaseKSTest::CreerDepuisDefauts(modules, [&](TypeModule& m) {
      m.Libelle = ALibelle;
      m.Code = ACode;
    });
  }
  // The subject is named explicitly, so these courses do not depend on the default subject number.
  uint32_t Cours() {
    return test::TBaseKSTest::CreerDepuisDefauts(base->XiCours(), [&](TypeCours& c) { c.NumeroMatiere = maths; });
  }
  // AModule 0 attaches the course to the curriculum directly, without going through a module.
  uint32_t CoursCursus(uint32_t ACours, uint32_t ACursus, uint32_t AModule) {
    TypeRelationCoursCursus l{.NumeroCours = ACours, .NumeroCursus = ACursus, .NumeroModule = AModule};
    return coursCursus->CreerArticle(l);
  }
  // APeriode 0 records that the resource follows the curriculum without a given period.
  uint32_t RessourceCursus(uint32_t ARessource, uint32_t ACursus, uint32_t APeriode) {
    TypeRessourceCursus r{.NumeroRessource = ARessource, .NumeroCursus = ACursus, .NumeroPeriode = APeriode};
    return ressourcesCursus->CreerArticle(r);
  }
  // AElement is a curriculum number or a module number according to AGenre, and a wrong pairing is
  // refused when no such element exists. ALibelle 0 means no label.
  uint32_t MatiereCursus(TypeGenreApport AGenre, uint32_t AElement, uint32_t AMatiere, uint32_t ALibelle = 0) {
    TypeMatiereCursus m{.NumeroMatiere = AMatiere, .GenreApport = AGenre, .NumeroElement = AElement,
                        .NumeroLibelle = ALibelle};
    return matieresCursus->CreerArticle(m);
  }
};

// --- curricula and modules ----------------------------------------------------------------

// Curricula and modules have one shape: unique on name and code together,
// owned by the connected user's copy (none when the user has no copy).
TEST(TableKS_Cursus, NomEtCodeUniquesEtProprietaireConnecte) {
  BaseCursus b;
  const uint32_t licence = b.Cursus("Licence", "L1");
  EXPECT_NO_THROW(b.Cursus("Licence", "L2"));
  EXPECT_THROW(b.Cursus("Licence", "L1"), EExceptionCreationImpossible);
  EXPECT_EQ(b.cursus->Lire(licence).Proprietaire, b.copie);
  // Two rows, L1 and L2: the refused duplicate must not appear in the index.
  EXPECT_EQ(b.cursus->IdentsParProprietaire(b.copie).size(), 2u);

  const uint32_t algebre = b.Module("Algèbre", "ALG");
  EXPECT_NO_THROW(b.Module("Algèbre", "ALG2"));
  EXPECT_THROW(b.Module("Algèbre", "ALG"), EExceptionCreationImpossible);
  // The second module takes the number after the first. Its creation comes before the refused
  // duplicate, so the refusal cannot disturb that numbering.
  EXPECT_EQ(b.modules->IdentsParProprietaire(b.copie), TCardinalDynArray({algebre, algebre + 1}));

  // User 13 has no copy. The owner is looked up again at each creation, so new rows get 0 while
  // the earlier ones keep theirs.
  b.base.Gestion->UtilisateurConnecte = 13;
  EXPECT_EQ(b.cursus->Lire(b.Cursus("Master", "M1")).Proprietaire, 0u);
  EXPECT_EQ(b.modules->Lire(b.Module("Analyse", "AN")).Proprietaire, 0u);
}

// An owner that no longer exists is set to none by the verifier, for
// curricula and modules alike; the rows are kept.
TEST(TableKS_Cursus, UnProprietairePerduEstMisAZero) {
  // Both tables go through the same checks, so a change to the corrector of one that is not made
  // to the other is caught here. The class name is printed to tell which one failed.
  for (const TSchemaTable* schema : {&TXiCursus_Base::Schema(), &TXiModule_Base::Schema()}) {
    ASSERT_EQ(schema->Correcteurs.size(), 1u) << schema->Classe.toStdString();
    EXPECT_EQ(schema->Correcteurs[0].Champ, "Proprietaire");
    EXPECT_EQ(schema->Correcteurs[0].Correction, TypeCorrectionSchema::ccZero);
  }
  BaseCursus b;
  // At creation an unknown owner is refused, not replaced by 0; setting it to 0 is left to the
  // verifier's correction.
  EXPECT_THROW(test::TBaseKSTest::CreerDepuisDefauts(b.cursus, [](TypeCursus& c) { c.Proprietaire = 77; }),
               EExceptionReferencementInvalide);
  // The refused creation must not leave its owner 77 among the references still to be resolved.
  EXPECT_TRUE(b.cursus->ReferencesEnAttente().isEmpty());
  EXPECT_TRUE(b.matieresCursus->ReferencesEnAttente().isEmpty());
}

// The modules of a curriculum and the curricula of a module, ascending.
TEST(TableKS_RelationCursusModule, ModulesDuCursusEtCursusDuModule) {
  BaseCursus b;
  const uint32_t licence = b.Cursus("Licence", "L"), master = b.Cursus("Master", "M");
  const uint32_t algebre = b.Module("Algèbre", "A"), analyse = b.Module("Analyse", "B");
  // The link to analyse is created before the link to algebre, whose number is lower, so the
  // ascending list expected below cannot be mere order of creation.
  for (auto [c, m] : {std::pair{licence, analyse}, {licence, algebre}, {master, algebre}}) {
    TypeRelationCursusModule l{.NumeroCursus = c, .NumeroModule = m};
    b.cursusModules->CreerArticle(l);
  }
  TypeRelationCursusModule doublon{.NumeroCursus = licence, .NumeroModule = algebre};
  EXPECT_THROW(b.cursusModules->CreerArticle(doublon), EExceptionCreationImpossible);
  EXPECT_EQ(b.cursusModules->NumerosModulesDuCursus(licence), TCardinalDynArray({algebre, analyse}));
  EXPECT_EQ(b.cursusModules->NumerosCursusDuModule(algebre), TCardinalDynArray({licence, master}));
  EXPECT_EQ(b.cursusModules->IdentsParModule(algebre).size(), 2u);
  // An unknown curriculum gives an empty list, not an exception.
  EXPECT_TRUE(b.cursusModules->NumerosModulesDuCursus(99).empty());
  // A curriculum or a module in a link cannot be deleted.
  EXPECT_THROW(b.cursus->SupprimerArticle(master), EExceptionReferencementArticleSurSuppression);
  // Analyse is linked to the licence alone: a single link is enough to prevent the deletion.
  EXPECT_THROW(b.modules->SupprimerArticle(analyse), EExceptionReferencementArticleSurSuppression);
}

// A course is attached once per curriculum and module; with module 0 and
// with a module it has two rows, listed in parallel.
TEST(TableKS_RelationCoursCursus, CursusEtModulesDUnCours) {
  BaseCursus b;
  const uint32_t licence = b.Cursus("Licence", "L"), master = b.Cursus("Master", "M");
  const uint32_t algebre = b.Module("Algèbre", "A");
  const uint32_t cours = b.Cours(), autre = b.Cours();
  // This row and the next share course and curriculum and differ only by module, which is why the
  // module is part of the unique key.
  const uint32_t direct = b.CoursCursus(cours, licence, 0);
  const uint32_t parModule = b.CoursCursus(cours, licence, algebre);
  b.CoursCursus(cours, master, 0);
  EXPECT_THROW(b.CoursCursus(cours, licence, algebre), EExceptionCreationImpossible);
  // Module 0 is allowed but module 55 does not exist; the next line shows that the course, unlike
  // the module, may not be 0.
  EXPECT_THROW(b.CoursCursus(cours, licence, 55), EExceptionReferencementInvalide);
  EXPECT_THROW(b.CoursCursus(0, licence, 0), EExceptionReferencementInvalide);

  // Both lists start with a stray 7, so the call must replace their content and not append to it.
  TCardinalDynArray cursus{7}, modules{7};
  b.coursCursus->CursusEtModulesDeCours(cours, cursus, modules);
  EXPECT_EQ(cursus, TCardinalDynArray({licence, licence, master}));
  // Equal positions in the two lists describe one row: (licence, 0), (licence, algebre), (master,
  // 0). Sorting or filtering one list alone would break the pairs.
  EXPECT_EQ(modules, TCardinalDynArray({0, algebre, 0}));
  // The lists still hold three entries each; a course with no link must empty both.
  b.coursCursus->CursusEtModulesDeCours(autre, cursus, modules);
  EXPECT_TRUE(cursus.empty());
  EXPECT_TRUE(modules.empty());

  EXPECT_EQ(b.coursCursus->IdentParCoursCursusModule(cours, licence, algebre), parModule);
  // The master is attached with module 0 only. An exact search must not fall back on that row when
  // asked for algebre.
  EXPECT_EQ(b.coursCursus->IdentParCoursCursusModule(cours, master, algebre), 0u);
  EXPECT_EQ(b.coursCursus->IdentsParCoursEtCursus(cours, licence), TCardinalDynArray({direct, parModule}));
  EXPECT_EQ(b.coursCursus->IdentsParCursus(licence).size(), 2u);
  EXPECT_THROW(b.base->XiCours()->SupprimerArticle(cours), EExceptionReferencementArticleSurSuppression);
}

// The curriculum of a resource in a period: the first row met on the index
// by resource; period 0 finds the row without period.
TEST(TableKS_RessourceCursus, CursusDeRessourceEnPeriode) {
  BaseCursus b;
  const uint32_t licence = b.Cursus("Licence", "L"), master = b.Cursus("Master", "M"), bts = b.Cursus("BTS", "B");
  const uint32_t autreClasse = b.Ressource("6B");
  // For the same class and period the master is linked before the licence, although the licence
  // has the lower number. The expected master therefore shows that the first row wins, not the
  // lowest curriculum.
  b.RessourceCursus(b.classe, master, b.p2);
  b.RessourceCursus(b.classe, licence, b.p2);
  b.RessourceCursus(b.classe, bts, 0);
  b.RessourceCursus(autreClasse, licence, b.p1);
  EXPECT_THROW(b.RessourceCursus(b.classe, master, b.p2), EExceptionCreationImpossible);
  // Period 0 is accepted as no period, but 99 must name an existing one.
  EXPECT_THROW(b.RessourceCursus(b.classe, master, 99), EExceptionReferencementInvalide);

  EXPECT_EQ(b.ressourcesCursus->CursusDeRessourceEnPeriode(b.classe, b.p2), master);
  EXPECT_EQ(b.ressourcesCursus->CursusDeRessourceEnPeriode(b.classe, 0), bts);
  // The class has a row without period, yet a search in p1 gives 0: that row is not used as a
  // default for other periods.
  EXPECT_EQ(b.ressourcesCursus->CursusDeRessourceEnPeriode(b.classe, b.p1), 0u);
  EXPECT_EQ(b.ressourcesCursus->CursusDeRessourceEnPeriode(autreClasse, b.p1), licence);
  // The count covers all resources: one row for each of the two classes.
  EXPECT_EQ(b.ressourcesCursus->NombreParCursus(licence), 2);
  EXPECT_EQ(b.ressourcesCursus->IdentsParRessourceEtPeriode(b.classe, b.p2).size(), 2u);
  EXPECT_EQ(b.ressourcesCursus->IdentsParRessourceEtCursus(b.classe, bts).size(), 1u);
  // Period 0 is an ordinary part of the key here, so the row without period is found by an exact
  // search.
  EXPECT_NE(b.ressourcesCursus->IdentParRessourceCursusPeriode(b.classe, bts, 0), 0u);
  // In period order: the row without period first.
  const TCardinalDynArray parPeriode = b.ressourcesCursus->IdentsParRessource(b.classe);
  // The size is checked first because the next line reads element 0. The bts row was created
  // third, but its period 0 places it before the two rows of p2.
  ASSERT_EQ(parPeriode.size(), 3u);
  EXPECT_EQ(b.ressourcesCursus->Lire(parPeriode[0]).NumeroCursus, bts);
  EXPECT_THROW(b.cursus->SupprimerArticle(bts), EExceptionReferencementArticleSurSuppression);
}

// --- subjects and contributions -----------------------------------------------------------

// A curriculum or a module brings a subject once; the kind chooses where the
// element is looked up, so the same number may name a curriculum and a module.
TEST(TableKS_MatiereCursus, UnElementApporteUneMatiereUneFois) {
  BaseCursus b;
  const uint32_t licence = b.Cursus("Licence", "L");
  const uint32_t algebre = b.Module("Algèbre", "A");
  const uint32_t analyse = b.Module("Analyse", "B");
  // The rest of the test rests on this equality: if the numbers differed, it would no longer prove
  // that the kind separates a curriculum from a module. It holds because each is the first row of
  // its own table.
  ASSERT_EQ(licence, algebre);  // the same article number in both tables

  TypeMatiereCursus nouvelle;
  b.matieresCursus->InitialiserNouvelArticle(nouvelle);
  // A new row is a compulsory subject brought by a curriculum; changing either default changes
  // what callers get when they leave these fields alone.
  EXPECT_EQ(nouvelle.GenreApport, ApportCursus);
  EXPECT_EQ(nouvelle.Nature, TypeNatureApport::NA_Obligatoire);

  const uint32_t parCursus = b.MatiereCursus(ApportCursus, licence, b.maths);
  EXPECT_THROW(b.MatiereCursus(ApportCursus, licence, b.maths), EExceptionCreationImpossible);
  // Same element number and same subject as the curriculum's row, but another kind, so this is no
  // duplicate.
  const uint32_t parModule = b.MatiereCursus(ApportModule, algebre, b.maths);
  // Element 2 exists among the modules only; 0 names nothing; subject 0 is refused.
  EXPECT_THROW(b.MatiereCursus(ApportCursus, analyse, b.maths), EExceptionReferencementInvalide);
  // The number just refused as a curriculum is accepted as a module, which shows that only the
  // kind made the difference.
  EXPECT_NO_THROW(b.MatiereCursus(ApportModule, analyse, b.maths));
  EXPECT_THROW(b.MatiereCursus(ApportModule, 0, b.maths), EExceptionReferencementInvalide);
  EXPECT_THROW(b.MatiereCursus(ApportModule, algebre, 0), EExceptionReferencementInvalide);
  // Three rows remain, one for the curriculum and one for each module; the four refused attempts
  // have added nothing.
  EXPECT_EQ(b.matieresCursus->NombreArticles(), 3);

  // Element and subject are the same in this search and the next, so the kind alone leads to two
  // different rows.
  EXPECT_EQ(b.matieresCursus->IdentParGenreElementMatiere(ApportModule, algebre, b.maths), parModule);
  EXPECT_EQ(b.matieresCursus->IdentParGenreElementMatiere(ApportCursus, licence, b.maths), parCursus);
  EXPECT_EQ(b.matieresCursus->IdentsParElementEtGenreApport(licence, ApportCursus), TCardinalDynArray({parCursus}));
  // The count by subject spans both kinds: one curriculum row and two module rows.
  EXPECT_EQ(b.matieresCursus->NombreParMatiere(b.maths), 3);
  EXPECT_EQ(b.matieresCursus->NombreParMatiere(99), 0);
  // The curriculum and the module are kept while they bring a subject.
  EXPECT_THROW(b.cursus->SupprimerArticle(licence), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.modules->SupprimerArticle(analyse), EExceptionReferencementArticleSurSuppression);
}

// Labels are optional and shared; a label, a curriculum subject and a
// contribution are kept while something points to them.
TEST(TableKS_MatiereCursus, LibellesApportsEtPersonnalisations) {
  BaseCursus b;
  TXiLibelleMatiereCursus* libelles = b.base->XiLibelleMatiereCursus();
  TXiApportCursus* apports = b.base->XiApportCursus();
  TXiPersonnalisationCursus* perso = b.base->XiPersonnalisationCursus();
  // Two labels with the same text are both kept: labels are told apart by number, and a search by
  // text can return several.
  TypeLibelleMatiereCursus l1{.Libelle = "Tronc commun"}, l2{.Libelle = "Tronc commun"};
  const uint32_t libelle = libelles->CreerArticle(l1);
  libelles->CreerArticle(l2);
  EXPECT_EQ(libelles->IdentsParLibelle("Tronc commun").size(), 2u);

  const uint32_t licence = b.Cursus("Licence", "L");
  const uint32_t matiere = b.MatiereCursus(ApportCursus, licence, b.maths, libelle);
  // A second subject is needed because the licence already brings maths: reusing maths below would
  // also break the unique key, and the unknown label 99 would no longer be the sole cause of the
  // refusal.
  const uint32_t physique =
      test::TBaseKSTest::CreerDepuisDefauts(b.base->XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Physique"; });
  EXPECT_THROW(b.MatiereCursus(ApportCursus, licence, physique, 99), EExceptionReferencementInvalide);
  EXPECT_EQ(b.matieresCursus->IdentsParLibelle(libelle), TCardinalDynArray({matiere}));
  EXPECT_THROW(libelles->SupprimerArticle(libelle), EExceptionReferencementArticleSurSuppression);

  const uint32_t typologie = b.base->XiTypologieCours()->NumeroTypologieParDefaut();
  // A contribution is unique for one curriculum subject and one course type, so storing the same
  // pair again is refused.
  TypeApportCursus a{.NumeroMatiereCursus = matiere, .NumeroType = typologie, .QuotiteMatiere = 30};
  const uint32_t apport = apports->CreerArticle(a);
  EXPECT_THROW(apports->CreerArticle(a), EExceptionCreationImpossible);
  EXPECT_EQ(apports->IdentParMatiereCursusEtType(matiere, typologie), apport);
  EXPECT_EQ(apports->IdentsParMatiereCursus(matiere), TCardinalDynArray({apport}));
  // The rows form a chain: label, curriculum subject, contribution, personalisation. Each deletion
  // is tried once the next link exists, so the refusal comes from that link.
  EXPECT_THROW(b.matieresCursus->SupprimerArticle(matiere), EExceptionReferencementArticleSurSuppression);

  // A personalisation points to the row that ties the class to the curriculum, not to the class
  // itself, so this row must be created first.
  const uint32_t suivi = b.RessourceCursus(b.classe, licence, 0);
  TypePersonnalisationCursus p{.NoRessourceCursus = suivi, .NoApportCursus = apport};
  const uint32_t choix = perso->CreerArticle(p);
  EXPECT_THROW(perso->CreerArticle(p), EExceptionCreationImpossible);
  EXPECT_EQ(perso->IdentParRessourceCursusEtApport(suivi, apport), choix);
  EXPECT_EQ(perso->IdentsParRessourceCursus(suivi), TCardinalDynArray({choix}));
  EXPECT_EQ(perso->IdentsParApportCursus(apport), TCardinalDynArray({choix}));
  // The personalisation holds both of its ends: neither the contribution nor the row of the class
  // can go while it exists.
  EXPECT_THROW(apports->SupprimerArticle(apport), EExceptionReferencementArticleSurSuppression);
  EXPECT_THROW(b.ressourcesCursus->SupprimerArticle(suivi), EExceptionReferencementArticleSurSuppression);
}

// The correctors of the verifiers: every broken link deletes its row, but a
// lost typology of a contribution takes the initial typology.
TEST(TableKS_MatiereCursus, LesCorrecteurs) {
  struct TCasCorrecteursCursus {
    // Points to the table's own schema, which this structure does not own; Champs gives the
    // expected fields in the order of the correctors.
    const TSchemaTable* Schema;
    std::vector<QString> Champs;
  };
  const TCasCorrecteursCursus cas[] = {
      {&TXiRelationCursusModule_Base::Schema(), {"NumeroCursus", "NumeroModule"}},
      {&TXiRelationCoursCursus_Base::Schema(), {"NumeroCours", "NumeroCursus", "NumeroModule"}},
      {&TXiRessourceCursus_Base::Schema(), {"NumeroRessource", "NumeroCursus", "NumeroPeriode"}},
      {&TXiMatiereCursus_Base::Schema(), {"NumeroMatiere", "NumeroElement", "NumeroLibelle"}},
      {&TXiApportCursus_Base::Schema(), {"NumeroMatiereCursus", "NumeroType"}},
      {&TXiPersonnalisationCursus_Base::Schema(), {"NoRessourceCursus", "NoApportCursus"}},
  };
  for (const TCasCorrecteursCursus& c : cas) {
    const std::vector<TCorrecteurSchema>& correcteurs = c.Schema->Correcteurs;
    // Equal sizes keep Champs[i] in range in the loop below. A mismatch ends the whole test, so
    // the tables after it are not checked in that run.
    ASSERT_EQ(correcteurs.size(), c.Champs.size()) << c.Schema->Classe.toStdString();
    for (std::size_t i = 0; i < correcteurs.size(); ++i) {
      EXPECT_EQ(correcteurs[i].Champ, c.Champs[i]);
      // NumeroType is the one exception: losing a typology must not delete the contribution, so it
      // takes the initial typology while every other listed field deletes its row.
      const bool typologie = correcteurs[i].Champ == "NumeroType";
      EXPECT_EQ(correcteurs[i].Correction,
                typologie ? TypeCorrectionSchema::ccTypologieInitiale : TypeCorrectionSchema::ccSuppression);
    }
  }
  // The label table has no correctors at all, so the verifier has no link to repair there.
  EXPECT_TRUE(TXiLibelleMatiereCursus_Base::Schema().Correcteurs.empty());
}

}  // namespace
}  // namespace ks
